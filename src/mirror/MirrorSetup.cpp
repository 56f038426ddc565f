// SPDX-License-Identifier: Apache-2.0
#include "mirror/MirrorSetup.h"

namespace Tobrin::Pelmora::RC {

// Builds the panel hidden, hangs each component under it and stores the pointers the panel drives
// them through. Two callbacks complete the wiring: the target asks the panel for its colour, and
// the autoscroll moves the results board. The parts that a poll answer has to call for start
// inactive.
MirrorParts BuildSecondScreenPanel(Platform::SceneNode *parent)
{
    MirrorParts parts;
    auto *panel = new UIScreens::Panels::ShowSecondScreenPanel(parent);
    panel->setObjectName(QStringLiteral("mirrorPopup"));
    panel->SetOverrideOtherPopups(true);
    panel->closeOnBackButton = true;
    panel->coversOtherPopups = true;
    // Showing the panel starts its requests, so it is inactive before its components are attached.
    panel->SetActive(false);
    parts.panel = panel;

    // Returns the pointer with its own type, so each result can be assigned to its member without
    // a cast.
    const auto named = [](auto *node, const char *name) {
        node->setObjectName(QString::fromLatin1(name));
        return node;
    };
    panel->gauges = named(new GaugesController(panel), "gauges");
    panel->chart = named(new IntensityChartController(panel), "chart");
    panel->zoomedChart = named(new ZoomedIntensityChartController(panel), "zoomedChart");
    panel->zoomedChart->SetActive(false);
    panel->guidelines = named(new IntensityZoneGuidelineController(panel), "guidelines");
    panel->target = named(new TargetIntensity(panel), "target");
    // The colour is looked up at call time, so it follows the zones of the latest answer.
    panel->target->targetColor = [panel](int value) { return panel->GetTargetColor(value); };
    panel->subintervalProgress = named(new SubintervalProgressBar(panel), "subintervalProgress");
    panel->subintervalProgress->SetActive(false);
    panel->cyclistAnimation = named(new CyclistAnimation(panel), "cyclistAnimation");
    panel->cyclistAnimation->SetActive(false);
    panel->countdown = named(new Countdown(panel), "countdown");
    panel->countdown->SetActive(false);
    auto *board = named(new FTPResultsScreen(panel), "ftpResultsScreen");
    board->SetActive(false);
    panel->ftpResultsScreen = board;
    // Parented to the board rather than the panel, because the board is what it scrolls.
    parts.ftpAutoscroll = named(new FTPResultsAutoscroll(board), "ftpAutoscroll");
    parts.ftpAutoscroll->ScrollAction = [board] { board->ScrolDown(); };
    return parts;
}

}  // namespace Tobrin::Pelmora::RC
