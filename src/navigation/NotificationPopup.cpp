// SPDX-License-Identifier: Apache-2.0
#include "navigation/NotificationPopup.h"

#include "platform/Scheduler.h"

#include <algorithm>

namespace Lorvik::SceneNavigation {

// Shows a message in a popup that slides out by itself after a wait suited to the length of the
// text. Show stores the text and wraps the caller's onShowed in a closure that runs it first and
// then schedules the hide, so the wait counts from the moment the popup is fully shown.
// ReadingSeconds sets the lower bound of that wait.
double NotificationPopup::ReadingSeconds(const QString &text)
{
    // About 200 words a minute, and a second to notice the banner.
    return std::max(MinimumShownSeconds, 1.0 + SecondsPerCharacter * double(text.size()));
}

void NotificationPopup::Show(const QString &text, PopupBlockerController *blocker, double autohideTime,
                             AppearancePosition appearancePosition, double animationDuration, bool hideToStartPos,
                             Action onShowed, Action onStartHiding, Action onEndHiding)
{
    // Has to come before the wait is worked out, which reads _text.
    if (text != _text) {
        _text = text;
        Q_EMIT textChanged();
    }
    if (autohideTime > 0) {
        // A request for 2 seconds with a 100-character text waits 1 + 0.06 * 100 = 7 seconds; with
        // 20 characters the formula gives 2.2, which MinimumShownSeconds raises to 4.
        const double wait =
            std::max(autohideTime == UseOwnAutoHideTime ? autoHideTime : autohideTime, ReadingSeconds(_text));
        onShowed = [this, wait, before = std::move(onShowed)] {
            if (before)
                before();
            if (auto *scheduler = Platform::Scheduler::Current())
                scheduler->After(
                    wait,
                    [this] {
                        // A popup hidden meanwhile stays hidden (a slide-out of it would only block the next show).
                        if (!IsInTransition() && activeSelf())
                            Hide();
                    },
                    this);
        };
    }
    DefaultHolder::Show(blocker, appearancePosition, animationDuration, hideToStartPos, std::move(onShowed),
                        std::move(onStartHiding), std::move(onEndHiding));
}

void NotificationPopup::SetError(bool error)
{
    if (error == _error)
        return;
    _error = error;
    Q_EMIT errorChanged();
}

}  // namespace Lorvik::SceneNavigation
