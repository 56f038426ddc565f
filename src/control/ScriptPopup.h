// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "control/ControlServices.h"
#include "platform/SceneNode.h"
#include "platform/Scheduler.h"
#include "web/models/ClassStateRecords.h"

#include <QEasingCurve>

namespace Tobrin::Pelmora::RC {

class DragDetector;

// The script note of an intensity-profile class: heading, body, its number out of the total and a countdown. It
// follows the polled state; the close button and a swipe only ask the studio machine to close it. The countdown
// ("CountdownSeconds", in milliseconds) runs down between polls; when it reaches zero the note closes itself and
// asks the machine once. It publishes the phase of its motion (a fade in, a swipe away to one side) with the
// durations and the distance; the view moves the card.
class ScriptPopup : public Platform::SceneNode {
    Q_OBJECT
    Q_MOC_INCLUDE("widgets/DragDetector.h")
    Q_PROPERTY(QString title READ title NOTIFY textsChanged)
    Q_PROPERTY(QString content READ content NOTIFY textsChanged)
    Q_PROPERTY(QString scriptsAmount READ scriptsAmount NOTIFY textsChanged)
    Q_PROPERTY(QString timer READ timer NOTIFY timerChanged)
    Q_PROPERTY(Phase phase READ phase NOTIFY motionChanged)
    Q_PROPERTY(bool swipeToLeft READ swipeToLeft NOTIFY motionChanged)
    Q_PROPERTY(bool isHiding READ isHiding NOTIFY motionChanged)
    Q_PROPERTY(int fadeMs MEMBER FadeMs CONSTANT)
    Q_PROPERTY(int swipeMs MEMBER SwipeMs CONSTANT)
    Q_PROPERTY(double swipeDistance MEMBER SwipeDistance CONSTANT)
    Q_PROPERTY(int easingType READ easingType CONSTANT)
    Q_PROPERTY(Tobrin::Pelmora::RC::DragDetector *dragDetector READ dragDetector CONSTANT)
  public:
    // Swiping: flying off to swipeToLeft's side, half a turn as it goes.
    enum class Phase { Hidden, FadingIn, Shown, Swiping };
    Q_ENUM(Phase)

    static constexpr double FadeSeconds = 0.25;
    static constexpr double SwipeSeconds = 1.0;
    static constexpr int FadeMs = 250;
    static constexpr int SwipeMs = 1000;
    static constexpr double SwipeDistance = 2000.0;

    explicit ScriptPopup(QObject *parent = nullptr);

    ControlServices services;

    void Show(const Web::Models::PopupScript *popupScript);
    void Hide();
    Q_INVOKABLE void HideManual(bool toLeftSide);
    Q_INVOKABLE void OnExitButton();

    QString title() const { return _title; }
    QString content() const { return _content; }
    QString scriptsAmount() const { return _scriptsAmount; }
    QString timer() const { return _timer; }
    Phase phase() const { return _phase; }
    bool swipeToLeft() const { return _swipeToLeft; }
    bool isHiding() const { return _phase == Phase::Swiping; }
    int easingType() const { return int(QEasingCurve::OutQuad); }
    DragDetector *dragDetector() const { return _dragDetector; }
    // Milliseconds left, as counted down since the last poll.
    double countdown() const;

  Q_SIGNALS:
    void textsChanged();
    void timerChanged();
    void motionChanged();

  private:
    void SendClose();
    void Tick();
    void SetPhase(Phase phase);

    DragDetector *_dragDetector;
    QString _title;
    QString _content;
    QString _scriptsAmount;
    QString _timer;
    double _countdownBase = 0;   // ms, as last received
    double _countdownSince = 0;  // scheduler time of that
    bool _selfClosed = false;    // this note has closed itself already
    QString _noteKey;            // which note is shown, to tell a new one from a repeat
    Phase _phase = Phase::Hidden;
    bool _swipeToLeft = false;
    Platform::TaskHandle _motionEnd;
    Platform::TaskHandle _tick;
    QMetaObject::Connection _swipe;
};

}  // namespace Tobrin::Pelmora::RC
