// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "navigation/DefaultPopup.h"

#include <QString>

namespace Lorvik::SceneNavigation {

// A message popup that hides itself after a while. Its text is shown as plain text.
class NotificationPopup : public Lorvik::SceneNavigation::DefaultPopup {
    Q_OBJECT
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    // The message reports a failure: the view marks it as an error.
    Q_PROPERTY(bool error READ error NOTIFY errorChanged)
  public:
    using DefaultHolder::Show;
    using DefaultPopup::DefaultPopup;

    static constexpr double AutoHideDefaultValue = 1000.0;
    // Passed as autohideTime, stands for the popup's own autoHideTime.
    static constexpr double UseOwnAutoHideTime = 999.0;

    double autoHideTime = 7.0;
    // However short the time asked for, a message stays long enough to be read: at least this long, and longer by a
    // reading pace for a long text.
    static constexpr double MinimumShownSeconds = 4.0;
    static constexpr double SecondsPerCharacter = 0.06;
    static double ReadingSeconds(const QString &text);

    // autohideTime > 0: slides out that many seconds after the slide-in completes (999: autoHideTime), or after the
    // text's ReadingSeconds when that is longer; 0 or less: stays.
    void Show(const QString &text, PopupBlockerController *blocker, double autohideTime = UseOwnAutoHideTime,
              AppearancePosition appearancePosition = AppearancePosition::Default,
              double animationDuration = UseDefaultAnimationDuration, bool hideToStartPos = true, Action onShowed = {},
              Action onStartHiding = {}, Action onEndHiding = {});

    QString text() const { return _text; }
    bool error() const { return _error; }
    void SetError(bool error);

  Q_SIGNALS:
    void textChanged();
    void errorChanged();

  private:
    QString _text;
    bool _error = false;
};

}  // namespace Lorvik::SceneNavigation
