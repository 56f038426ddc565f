// SPDX-License-Identifier: Apache-2.0
#include "control/ScriptPopup.h"

#include "platform/Logging.h"
#include "web/WebExecutor.h"
#include "widgets/DragDetector.h"

#include <cmath>

namespace Tobrin::Pelmora::RC {

// Mirrors the polled script note into texts, a countdown and a motion phase. Each Show refreshes
// the texts and restarts the countdown from the received value, but opens the popup just when it
// is inactive. Tick then wakes itself at each change of the shown second until the note closes.
// Hide is the common end for the machine, the countdown and the swipe; the latter two also send
// the close request. Two task handles keep the countdown and the motion apart, so each can be
// cancelled alone.
ScriptPopup::ScriptPopup(QObject *parent) : SceneNode(parent), _dragDetector(new DragDetector(this))
{
    _dragDetector->setObjectName(QStringLiteral("scriptDragDetector"));
}

// A base of 3500 ms received at 10.0 s gives 2300 at 11.2 s. A base of zero or less does not run
// and is returned as it is; a running count may fall below zero.
double ScriptPopup::countdown() const
{
    if (_countdownBase <= 0)
        return _countdownBase;
    return _countdownBase - (Platform::Scheduler::CurrentNow() - _countdownSince) * 1000.0;
}

void ScriptPopup::Show(const Web::Models::PopupScript *popupScript)
{
    if (!popupScript) {
        qCWarning(Platform::lcControl) << "ERROR - popupScript = NUll";
        return;
    }
    const QString amount =
        QString::number(popupScript->CurrentNumber) + u'/' + QString::number(popupScript->TotalCount);
    if (_title != popupScript->Heading || _content != popupScript->Body || _scriptsAmount != amount) {
        _title = popupScript->Heading;
        _content = popupScript->Body;
        _scriptsAmount = amount;
        Q_EMIT textsChanged();
    }
    // Number, total and heading identify the note; a changed body alone does not. A repeat keeps
    // _selfClosed, so a note still polled after closing itself sends no second request at zero.
    const QString key = amount + u'\n' + popupScript->Heading;
    if (key != _noteKey) {
        _noteKey = key;
        _selfClosed = false;
    }
    _countdownBase = popupScript->CountdownSeconds;
    _countdownSince = Platform::Scheduler::CurrentNow();
    Tick();
    if (!activeSelf()) {
        SetActive(true);
        _swipe = connect(_dragDetector, &DragDetector::SwipeToClose, this, [this](bool toLeft) {
            if (!isHiding())
                HideManual(toLeft);
        });
        SetPhase(Phase::FadingIn);
        _motionEnd.Cancel();
        // Without a scheduler there is nothing to time the fade, so the phase goes straight to
        // Shown.
        if (auto *scheduler = Platform::Scheduler::Current())
            _motionEnd = scheduler->After(
                FadeSeconds, [this] { SetPhase(Phase::Shown); }, this);
        else
            SetPhase(Phase::Shown);
    }
}

void ScriptPopup::Hide()
{
    if (!activeSelf())
        return;
    _title.clear();
    _content.clear();
    _scriptsAmount.clear();
    Q_EMIT textsChanged();
    _countdownBase = 0;
    _tick.Cancel();
    // Also when the machine closed the note while it flew away: back in place for the next one.
    _motionEnd.Cancel();
    SetPhase(Phase::Hidden);
    // Show connects anew at each opening; a connection left here would handle one swipe twice.
    disconnect(_swipe);
    SetActive(false);
}

// Shows the whole seconds left and wakes when they change; at zero the note closes itself, once.
void ScriptPopup::Tick()
{
    _tick.Cancel();
    const double left = countdown();
    const QString text = QString::number(std::trunc(std::max(0.0, left) * 0.001), 'f', 0);
    if (text != _timer) {
        _timer = text;
        Q_EMIT timerChanged();
    }
    if (_countdownBase <= 0)
        return;
    if (left <= 0) {
        if (!_selfClosed) {
            // _noteKey and this flag outlast Hide, which is how a later Show of the same note
            // still counts as closed.
            _selfClosed = true;
            Hide();
            SendClose();
        }
        return;
    }
    auto *scheduler = Platform::Scheduler::Current();
    if (!scheduler)
        return;
    // The whole seconds shown change as soon as the count goes below the next whole second.
    const double toNextSecond = std::fmod(left, 1000.0);
    // With 2300 ms left the text is "2" and the next wake comes after 0.3 s.
    _tick = scheduler->After(
        toNextSecond / 1000.0, [this] { Tick(); }, this);
}

void ScriptPopup::HideManual(bool toLeftSide)
{
    if (isHiding() || !activeSelf())
        return;
    // Set before the phase, whose signal also tells the view to read the side.
    _swipeToLeft = toLeftSide;
    SetPhase(Phase::Swiping);
    _motionEnd.Cancel();
    // Runs after the flight. If Hide comes first it cancels this task, and no close request is
    // sent for a note already gone.
    auto flown = [this] {
        Hide();
        SendClose();
    };
    if (auto *scheduler = Platform::Scheduler::Current())
        _motionEnd = scheduler->After(SwipeSeconds, flown, this);
    else
        flown();
}

void ScriptPopup::OnExitButton()
{
    // The popup stays up until Hide is called.
    SendClose();
}

void ScriptPopup::SendClose()
{
    if (services.web)
        services.web->GetPopupScriptClosed(services.Token(), nullptr, [](const QString &answer, bool ok) {
            LogAnswer("IPCloseScriptPopup", answer, ok);
        });
}

void ScriptPopup::SetPhase(Phase phase)
{
    if (phase == _phase)
        return;
    _phase = phase;
    Q_EMIT motionChanged();
}

}  // namespace Tobrin::Pelmora::RC
