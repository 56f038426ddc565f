// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "navigation/DefaultHolder.h"
#include "platform/SceneNode.h"

#include <QEasingCurve>

namespace PanelManager::Panels {

// A panel that opens by becoming active and closes by becoming inactive.
class DefaultPanel : public Platform::SceneNode {
    Q_OBJECT
  public:
    using SceneNode::SceneNode;

    Q_INVOKABLE virtual void Open() { SetActive(true); }
    Q_INVOKABLE virtual void Close() { SetActive(false); }
};

// A panel with the slide settings of a holder; opening and closing it does nothing by itself.
class TweenablePanel : public PanelManager::Panels::DefaultPanel {
    Q_OBJECT
  public:
    using AppearancePosition = Lorvik::SceneNavigation::DefaultHolder::AppearancePosition;
    using DefaultPanel::DefaultPanel;

    QEasingCurve easeFunc = QEasingCurve(QEasingCurve::InExpo);
    AppearancePosition defaultAppearancePosition = AppearancePosition::Left;
    double animDuration = 0.5;

    void Open() override {}
    void Close() override {}
};

}  // namespace PanelManager::Panels
