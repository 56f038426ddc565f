// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QObject>

namespace UIScreens::Panels {
// Gives the views of the studio display direct access to the second-screen panel and the
// controllers inside it. Scene::BuildMirror creates the panel, then this object, and copies the
// pointers over once. The properties are constant, so a controller replaced in the panel later
// would not show up here or in the bindings.
class ShowSecondScreenPanel;
}
namespace Tobrin::Pelmora::RC {

class Countdown;
class CyclistAnimation;
class FTPResultsAutoscroll;
class FTPResultsScreen;
class GaugesController;
class IntensityChartController;
class IntensityZoneGuidelineController;
class SubintervalProgressBar;
class TargetIntensity;
class ZoomedIntensityChartController;

// What the views of the studio display mirror bind to (Scene.mirror).
class MirrorScene : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("mirror/ShowSecondScreenPanel.h")
    Q_PROPERTY(UIScreens::Panels::ShowSecondScreenPanel *panel MEMBER panel CONSTANT)
    Q_PROPERTY(Tobrin::Pelmora::RC::GaugesController *gauges MEMBER gauges CONSTANT)
    Q_PROPERTY(Tobrin::Pelmora::RC::IntensityChartController *chart MEMBER chart CONSTANT)
    Q_PROPERTY(Tobrin::Pelmora::RC::ZoomedIntensityChartController *zoomedChart MEMBER zoomedChart CONSTANT)
    Q_PROPERTY(Tobrin::Pelmora::RC::IntensityZoneGuidelineController *guidelines MEMBER guidelines CONSTANT)
    Q_PROPERTY(Tobrin::Pelmora::RC::TargetIntensity *target MEMBER target CONSTANT)
    Q_PROPERTY(Tobrin::Pelmora::RC::SubintervalProgressBar *subintervalProgress MEMBER subintervalProgress CONSTANT)
    Q_PROPERTY(Tobrin::Pelmora::RC::CyclistAnimation *cyclist MEMBER cyclist CONSTANT)
    Q_PROPERTY(Tobrin::Pelmora::RC::Countdown *countdown MEMBER countdown CONSTANT)
    Q_PROPERTY(Tobrin::Pelmora::RC::FTPResultsScreen *ftpResults MEMBER ftpResults CONSTANT)
    Q_PROPERTY(Tobrin::Pelmora::RC::FTPResultsAutoscroll *ftpAutoscroll MEMBER ftpAutoscroll CONSTANT)
  public:
    using QObject::QObject;

    // Scene::WireMirror uses this pointer without a null check, so BuildMirror has to run first.
    // The hooks installed there also keep the raw pointer, so the panel must outlive them.
    UIScreens::Panels::ShowSecondScreenPanel *panel = nullptr;
    GaugesController *gauges = nullptr;
    IntensityChartController *chart = nullptr;
    ZoomedIntensityChartController *zoomedChart = nullptr;
    IntensityZoneGuidelineController *guidelines = nullptr;
    TargetIntensity *target = nullptr;
    SubintervalProgressBar *subintervalProgress = nullptr;
    // Copied from the panel's cyclistAnimation; ftpResults likewise comes from ftpResultsScreen.
    CyclistAnimation *cyclist = nullptr;
    Countdown *countdown = nullptr;
    FTPResultsScreen *ftpResults = nullptr;
    // The one field taken from the MirrorParts structure and not from the panel itself.
    FTPResultsAutoscroll *ftpAutoscroll = nullptr;
};

}  // namespace Tobrin::Pelmora::RC
