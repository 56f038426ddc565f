// SPDX-License-Identifier: Apache-2.0
#include "control/ScriptPopup.h"

#include "platform/Logging.h"
#include "web/WebExecutor.h"
#include "widgets/DragDetector.h"

#include <cmath>

namespace Tobrin::Pelmora::RC {

using Platform::Tween;

namespace {

// Shows a script note with a countdown that runs locally between polls. Each Show restarts the
// clock from the given value, and Tick wakes itself at every change of the displayed second. A
// note that runs out or is swiped away is hidden and then reported to the machine, whereas a plain
// Hide reports nothing. All times come from the scheduler; without one the clock reads 0 and the
// countdown stands still.
double Now()
{
    auto *scheduler = Platform::Scheduler::Current();
    return scheduler ? scheduler->Now() : 0.0;
}

}  // namespace

ScriptPopup::ScriptPopup(QObject *parent) : SceneNode(parent), _dragDetector(new DragDetector(this))
{
    _dragDetector->setObjectName(QStringLiteral("scriptDragDetector"));
}

double ScriptPopup::countdown() const
{
    // A base of zero or less means no running countdown and is returned as it is.
    if (_countdownBase <= 0)
        return _countdownBase;
    // The base counts in milliseconds while the clock counts in seconds: 5000 after 1.5 s leaves
    // 3500. The result turns negative once overdue.
    return _countdownBase - (Now() - _countdownSince) * 1000.0;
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
    const QString key = amount + u'\n' + popupScript->Heading;
    // Number, total and heading identify a note. The same note shown again keeps its self-closed
    // mark, while a different one may close itself anew.
    if (key != _noteKey) {
        _noteKey = key;
        _selfClosed = false;
    }
    _countdownBase = popupScript->CountdownSeconds;
    _countdownSince = Now();
    Tick();
    // Opening work is done once per showing; a repeated Show would otherwise connect the swipe
    // again and restart the fade.
    if (!activeSelf()) {
        SetActive(true);
        _swipe = connect(_dragDetector, &DragDetector::SwipeToClose, this, [this](bool toLeft) {
            if (!_isHiding)
                HideManual(toLeft);
        });
        _fade.Kill();
        _fade = Tween::Opacity(this, _opacity, 1.0, FadeSeconds, [this](double o) { SetOpacity(o); });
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
    _fade.Kill();
    SetOpacity(0);
    if (_isHiding) {
        // The machine closed the note while it flew away: back in place for the next one.
        _move.Kill();
        _turn.Kill();
        _isHiding = false;
        _position = QPointF();
        _rotation = 0;
        Q_EMIT motionChanged();
    }
    disconnect(_swipe);
    SetActive(false);
}

// Shows the whole seconds left and wakes when they change; at zero the note closes itself, once.
void ScriptPopup::Tick()
{
    _tick.Cancel();
    const double left = countdown();
    // Cuts down to whole seconds, so 2900 ms shows 2, and an overdue countdown shows 0.
    const QString text = QString::number(std::trunc(std::max(0.0, left) * 0.001), 'f', 0);
    if (text != _timer) {
        _timer = text;
        Q_EMIT timerChanged();
    }
    if (_countdownBase <= 0)
        return;
    if (left <= 0) {
        // If the machine still reports the note after it closed itself, it may appear again, but a
        // second run-out neither hides nor reports it.
        if (!_selfClosed) {
            _selfClosed = true;
            Hide();
            SendClose();
        }
        return;
    }
    auto *scheduler = Platform::Scheduler::Current();
    if (!scheduler)
        return;
    // With 2900 ms left it wakes after 0.9 s, just as the next second begins. At exactly 2000 the
    // remainder is 0, so a full second is used instead of no delay.
    const double toNextSecond = std::fmod(left, 1000.0);
    _tick = scheduler->After((toNextSecond > 0 ? toNextSecond : 1000.0) / 1000.0, [this] { Tick(); }, this);
}

void ScriptPopup::HideManual(bool toLeftSide)
{
    // A second swipe during the flight is ignored, so one note starts one pair of tweens and one
    // report.
    if (_isHiding || !activeSelf())
        return;
    _isHiding = true;
    Q_EMIT motionChanged();
    const QPointF target(toLeftSide ? -SwipeDistance : SwipeDistance, 0);
    _move = Tween::Position(this, _position, target, SwipeSeconds, [this](const QPointF &p) {
        _position = p;
        Q_EMIT motionChanged();
    });
    _turn = Tween::Float(this, 0.0, toLeftSide ? 180.0 : -180.0, SwipeSeconds, [this](double r) {
        _rotation = r;
        Q_EMIT motionChanged();
    });
    _turn.OnComplete([this] {
        _rotation = 0;
        Q_EMIT motionChanged();
    });
    _move.OnComplete([this] {
        // Cleared before Hide so that Hide skips its branch for an interrupted flight. The
        // position is reset only after the note is inactive, so it does not jump back into view.
        _isHiding = false;
        _rotation = 0;
        Hide();
        SendClose();
        _position = QPointF();
        _rotation = 0;
        Q_EMIT motionChanged();
    });
}

void ScriptPopup::OnExitButton()
{
    // Leaves the note on screen; it goes when a later state answer no longer contains it.
    SendClose();
}

void ScriptPopup::SendClose()
{
    if (services.web)
        services.web->GetPopupScriptClosed(services.Token(), nullptr, [](const QString &answer, bool ok) {
            LogAnswer("IPCloseScriptPopup", answer, ok);
        });
}

void ScriptPopup::SetOpacity(double opacity)
{
    if (opacity == _opacity)
        return;
    _opacity = opacity;
    Q_EMIT motionChanged();
}

}  // namespace Tobrin::Pelmora::RC
