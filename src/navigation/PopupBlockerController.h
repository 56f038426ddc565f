// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "platform/SceneNode.h"
#include "platform/Tween.h"

#include <QColor>

namespace Lorvik::SceneNavigation {

// The dimming layer behind popups: a full-screen colour that fades in and out.
class PopupBlockerController : public Platform::SceneNode {
    Q_OBJECT
    Q_PROPERTY(QColor color READ color NOTIFY colorChanged)
  public:
    using SceneNode::SceneNode;

    QColor blockerEnabledColor = QColor::fromRgbF(0, 0, 0, 0.3f);
    QColor blockerDisabledColor = QColor::fromRgbF(0, 0, 0, 0);
    double blockerEnabled = 0.3;
    double blockerDisabled = 0.0;

    // The disabled colour becomes the enabled colour at opacity 0.
    void Init();
    void StartShowingBlocker(double time);
    void StartHidingBlocker(double time);

    QColor color() const { return _color; }
    bool IsFading() const { return _blockerColorTween.IsActive(); }

  Q_SIGNALS:
    void colorChanged();

  private:
    void SetColor(const QColor &color);

    QColor _color = QColor::fromRgbF(0, 0, 0, 0.3f);
    Platform::Tween _blockerColorTween;
};

}  // namespace Lorvik::SceneNavigation
