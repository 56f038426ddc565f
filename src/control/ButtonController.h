// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "control/ControlServices.h"
#include "control/PendingCommands.h"
#include "platform/SceneNode.h"
#include "platform/Scheduler.h"

#include <QHash>
#include <QQmlPropertyMap>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace Tobrin::Pelmora::RC {

// One control's look, from its polled state word; the views colour it from the word.
struct ButtonLook {
    QString state;  // the last state word that applied; empty before the first
    bool interactable = false;
};

// What both class panels share: the looks of their controls from the polled state words, the pending marks of their
// commands, and the volume slider with its release delay. A control's look comes only from the poll; a tapped control
// is marked pending until the poll shows the machine's answer, and its further taps meanwhile send nothing.
class ButtonController : public Platform::SceneNode {
    Q_OBJECT
    // Control name -> its state word ("Default", "Active", "Pressed", "Disabled"); the views draw from it. One property
    // per control, so that a new word re-evaluates only the bindings of that control.
    Q_PROPERTY(QObject *looks READ lookMap CONSTANT)
    // Control name -> true while its command is on its way ("volume" for the slider's release).
    Q_PROPERTY(QObject *pending READ pendingMap CONSTANT)
    // The class is held: the start control resumes it (set by the main panel from the whole state).
    Q_PROPERTY(bool paused READ paused NOTIFY changed)
    Q_PROPERTY(double volume READ volume NOTIFY volumeChanged)
    Q_PROPERTY(bool volumeHeld READ volumeHeld NOTIFY volumeChanged)
    Q_PROPERTY(bool startVisible READ startVisible NOTIFY changed)
    Q_PROPERTY(bool pauseVisible READ pauseVisible NOTIFY changed)
  public:
    using SceneNode::SceneNode;

    static constexpr double ReleaseDelaySeconds = 1.5;

    // ---- Scene set-up
    ControlServices services;
    bool isCompetitionSlider = false;

    Q_INVOKABLE void Show() { SetActive(true); }
    Q_INVOKABLE void Hide() { SetActive(false); }

    // Applies one state word to one control; a word outside the four (or none) changes nothing.
    void SetCorrectButtonState(const QString &button, const QString &setState);
    ButtonLook Look(const QString &button) const { return _looks.value(button); }

    // ---- Volume slider (0..1)
    Q_INVOKABLE void OnVolumeSliderTouchDown();
    // Moves the slider under the finger; nothing is sent.
    Q_INVOKABLE void OnVolumeSliderMoved(double value);
    // Sends the volume once and holds polled values off for 1.5 s. A release while the previous level is on its way
    // sends its level once that one is answered.
    Q_INVOKABLE void OnVolumeSliderTouchUp(double value);
    // A polled volume; outside 0 to 100 it is taken to the nearer end.
    void SetCorrectVolumeSliderState(int volume);
    double volume() const { return _volume; }
    bool volumeHeld() const { return _isTochedVolumeSlider; }

    QVariantMap looks() const { return _lookStates; }
    QQmlPropertyMap *lookMap() const { return _lookMap; }
    QQmlPropertyMap *pendingMap() const { return _commands->Marks(); }
    bool IsPending(const QString &control) const { return _commands->IsPending(control); }
    PendingCommands *Commands() const { return _commands; }
    bool paused() const { return _paused; }
    void SetPaused(bool paused);
    bool startVisible() const { return _startVisible; }
    bool pauseVisible() const { return _pauseVisible; }

  Q_SIGNALS:
    void changed();
    void volumeChanged();

  protected:
    // Sends "ipclick" or "coclick" with the button value for a control, unless its last command is pending; label
    // names the control when the machine does not take it.
    void Click(const QString &control, QLatin1String button, const QString &label);
    // Marks the panel changed; the signal goes out once at the end of an applied state.
    void Changed() { _dirty = true; }
    void Flush();
    // "Play" offers start, "Pause" offers pause; any other word leaves both. Returns the word that applied, if any.
    // Call it after the start control's look.
    QString ApplyStartButtonMode(const QString &startButtonMode);
    void OnDisable() override;

  private:
    void SendVolume(int volume);

    QHash<QString, ButtonLook> _looks;
    QVariantMap _lookStates;
    QQmlPropertyMap *_lookMap = new QQmlPropertyMap(this);
    double _volume = 0.0;
    bool _isTochedVolumeSlider = false;
    Platform::TaskHandle _releaseTimer;
    bool _dirty = false;
    bool _startVisible = true;
    bool _pauseVisible = false;
    bool _paused = false;
    PendingCommands *_commands = new PendingCommands(this);
    std::optional<int> _queuedVolume;  // released while the last level was on its way
};

}  // namespace Tobrin::Pelmora::RC
