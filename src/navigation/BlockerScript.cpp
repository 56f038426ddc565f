// SPDX-License-Identifier: Apache-2.0
#include "navigation/BlockerScript.h"

namespace Lorvik::SceneNavigation {

// Watches a set of panels and switches the blocker off on the next frame if none is active by
// then. The wait means that a panel closing while another opens in the same frame leaves the
// blocker up.
void BlockerScript::SetPanels(const QList<Platform::SceneNode *> &panels)
{
    // Without this, a panel in both the old and new lists would be connected twice.
    for (const auto &panel : std::as_const(_panels))
        if (panel)
            disconnect(panel, nullptr, this, nullptr);
    _panels.clear();
    for (Platform::SceneNode *panel : panels) {
        if (!panel)
            continue;
        _panels.append(panel);
        connect(panel, &Platform::SceneNode::activeInHierarchyChanged, this, &BlockerScript::ScheduleCheck);
    }
    ScheduleCheck();
}

bool BlockerScript::IsAnyPanelOpened() const
{
    // A destroyed panel leaves a null QPointer and counts as closed.
    for (const auto &panel : _panels)
        if (panel && panel->activeInHierarchy())
            return true;
    return false;
}

void BlockerScript::OnEnable()
{
    ScheduleCheck();
}

void BlockerScript::OnDisable()
{
    _check.Cancel();
}

void BlockerScript::ScheduleCheck()
{
    // One pending check is enough, since it reads the panels only when it runs.
    if (!activeInHierarchy() || _check.IsPending())
        return;
    if (auto *scheduler = Platform::Scheduler::Current())
        _check = scheduler->NextFrame(
            [this] {
                if (activeInHierarchy() && !IsAnyPanelOpened())
                    SetActive(false);
            },
            this);
}

}  // namespace Lorvik::SceneNavigation
