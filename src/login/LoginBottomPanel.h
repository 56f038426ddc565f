// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "platform/SceneNode.h"
#include "platform/Tween.h"

#include <QEasingCurve>

namespace UIScreens::Panels {

// The login screen's bottom bar (reset locations, add location, forgot PIN) and the back control, which take turns:
// while the bar is hidden the back control is in view. Positions are anchored offsets (y up) from their resting places;
// the bar's height and the back control's width come from the view.
class LoginBottomPanel : public Platform::SceneNode {
    Q_OBJECT
    Q_PROPERTY(double opacity READ opacity NOTIFY opacityChanged)
    Q_PROPERTY(double barY READ barY NOTIFY barYChanged)
    Q_PROPERTY(double backX READ backX NOTIFY backXChanged)
    Q_PROPERTY(double barHeight READ barHeight WRITE SetBarHeight NOTIFY barHeightChanged)
    Q_PROPERTY(double backWidth READ backWidth WRITE SetBackWidth NOTIFY backWidthChanged)
    Q_PROPERTY(bool buttonsShown READ buttonsShown NOTIFY buttonsShownChanged)
  public:
    using SceneNode::SceneNode;

    QEasingCurve ease = QEasingCurve(QEasingCurve::OutCubic);
    double _animTime = 0.5;

    Q_INVOKABLE void ShowButtons();
    Q_INVOKABLE void HideButtons();

    double opacity() const { return _opacity; }
    double barY() const { return _barY; }
    double backX() const { return _backX; }
    double barHeight() const { return _barHeight; }
    void SetBarHeight(double height);
    double backWidth() const { return _backWidth; }
    void SetBackWidth(double width);
    bool buttonsShown() const { return _buttonsShown; }

  Q_SIGNALS:
    void opacityChanged();
    void barYChanged();
    void backXChanged();
    void barHeightChanged();
    void backWidthChanged();
    void buttonsShownChanged();

  protected:
    void OnEnable() override;

  private:
    void StopTweens();
    void SetOpacity(double value);
    void SetBarY(double value);
    void SetBackX(double value);
    void SetButtonsShown(bool shown);

    double _opacity = 1.0;
    double _barY = 0.0;
    double _backX = -64.0;  // out of view: the bar is shown first
    double _barHeight = 96.0;
    double _backWidth = 64.0;
    bool _buttonsShown = true;
    Platform::Tween _groupTween;
    Platform::Tween _barTween;
    Platform::Tween _backTween;
};

}  // namespace UIScreens::Panels
