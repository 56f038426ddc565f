// SPDX-License-Identifier: Apache-2.0
// The rider's heart-rate belt, maximum heart rate, weight and FTP.
#pragma once

#include "booking/BookingPopup.h"
#include "platform/SceneNode.h"
#include "web/Latest.h"
#include "web/models/BookingRecords.h"

#include <QList>
#include <QPointer>

#include <optional>

namespace Tobrin::Pelmora::RC {
class Keypad;
}

namespace UIScreens::Panels {

// Asks which belt the rider will use and hands the choice to the flow. Whether the personal belt
// is offered is worked out in OnEnable and stays fixed until the next enable.
class HeartRateQuestionPanel : public UIScreens::Panels::BookingPopup {
    Q_OBJECT
    Q_PROPERTY(bool personalHRSensorButtonVisible READ personalHRSensorButtonVisible NOTIFY changed)
  public:
    using BookingPopup::BookingPopup;

    std::optional<bool> isRegistered;

    void SetIsRegistered(std::optional<bool> registered) { isRegistered = registered; }
    Q_INVOKABLE void PersonalSensorButtonPressed();
    Q_INVOKABLE void LendingSensorButtonPressed();
    Q_INVOKABLE void NoHrSensorButtonPressed();
    void MoveToPreviousScreen() override { StepBack(BookingFlow::Step::HeartRateQuestion); }

    bool personalHRSensorButtonVisible() const { return _personalVisible; }

  Q_SIGNALS:
    void changed();

  protected:
    void OnEnable() override;

  private:
    bool _personalVisible = false;
};

// One belt of the studio's list.
class HRSensorButton : public Platform::SceneNode {
    Q_OBJECT
    Q_PROPERTY(QString text READ text CONSTANT)
  public:
    using SceneNode::SceneNode;
    // Assign it before the button joins the list: text is a CONSTANT property, so a binding would
    // not notice a later change.
    Tobrin::Pelmora::RC::Web::Models::HR sensor;
    // May be empty, in which case a click does nothing.
    std::function<void()> onChosen;

    QString text() const { return sensor.Name; }
    Q_INVOKABLE void OnClick()
    {
        if (onChosen)
            onChosen();
    }
};

// Lets the rider pick one of the belts the studio machine reports. The list is fetched at each
// enable and dropped at each disable; a tap passes the belt's id and name to the flow.
class SelectHRSensorPanel : public UIScreens::Panels::BookingPopup {
    Q_OBJECT
    Q_PROPERTY(QQmlListProperty<UIScreens::Panels::HRSensorButton> buttons READ buttons NOTIFY buttonsChanged)
    Q_PROPERTY(bool noBeltsVisible READ noBeltsVisible NOTIFY buttonsChanged)
  public:
    using BookingPopup::BookingPopup;

    // Belts of the latest answer, in the same order as the buttons. Refresh removes the buttons at
    // once, but this list is replaced only when the answer arrives.
    QList<Tobrin::Pelmora::RC::Web::Models::HR> Sensors;

    void HrSensorSelected(const QString &id, const QString &name);
    Q_INVOKABLE void BackButtonPressed();
    void MoveToPreviousScreen() override { BackButtonPressed(); }
    Q_INVOKABLE void Refresh();

    QQmlListProperty<HRSensorButton> buttons() const { return ReadOnlyList(this, _buttons); }
    const QList<HRSensorButton *> &Buttons() const { return _buttons; }
    // Waits for an answer, so a list that is empty because it is still loading does not read as a
    // studio without belts.
    bool noBeltsVisible() const { return _answered && _buttons.isEmpty(); }

  Q_SIGNALS:
    void buttonsChanged();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void RemoveButtons();
    // Owned through RemoveButtons, which destroys the nodes; emit buttonsChanged after changing
    // the list.
    QList<HRSensorButton *> _buttons;
    bool _answered = false;
    // Renewed in OnDisable, so an answer that comes after the panel closed is dropped.
    Tobrin::Pelmora::RC::Web::Latest _fetch;
};

// A keypad panel whose value can also be changed from the confirmation summary, coming back there.
class FitnessValuePanel : public UIScreens::Panels::BookingPopup {
    Q_OBJECT
    Q_MOC_INCLUDE("widgets/Keypad.h")
    Q_PROPERTY(Tobrin::Pelmora::RC::Keypad *keypad READ keypad CONSTANT)
    Q_PROPERTY(bool confirmInteractable READ confirmInteractable NOTIFY confirmInteractableChanged)
    Q_PROPERTY(QString rangeText READ rangeText NOTIFY rangeChanged)
  public:
    // The step names this panel to the flow: going back, marking it as opened from the summary and
    // asking about that mark all use it.
    FitnessValuePanel(BookingFlow::Step step, QObject *parent);

    Q_INVOKABLE void SetFromConfirmScreen();
    // Each panel passes its value to its own flow method and must check confirmInteractable first.
    Q_INVOKABLE virtual void ConfirmButtonPressed() = 0;
    Q_INVOKABLE void BackButtonPressed();
    void MoveToPreviousScreen() override { BackButtonPressed(); }

    Tobrin::Pelmora::RC::Keypad *keypad() const { return _keypad; }
    bool confirmInteractable() const;
    bool SetFromConfirm() const { return flow && flow->FromSummary(_step); }
    // The values the keypad takes, e.g. "100 to 240 bpm".
    QString rangeText() const;

  Q_SIGNALS:
    void confirmInteractableChanged();
    // Emit it whenever units or limits change after construction, as WeightPanel::SetUnits does;
    // rangeText is not refreshed by the keypad's own signals.
    void rangeChanged();

  protected:
    // Called at the end of SetFromConfirmScreen, after the popup was asked to show. WeightPanel
    // uses it to restore the rider's own units.
    virtual void AfterOpenedFromConfirm() {}

    const BookingFlow::Step _step;
    // Created in the constructor with this panel as parent and not replaced afterwards, which the
    // CONSTANT keypad property relies on.
    Tobrin::Pelmora::RC::Keypad *_keypad = nullptr;
};

// Takes a maximum heart rate from 100 to 240 bpm, or sends the flow to the estimate step for a
// rider who does not know it.
class MaxHRPanel : public UIScreens::Panels::FitnessValuePanel {
    Q_OBJECT
  public:
    explicit MaxHRPanel(QObject *parent = nullptr);

    Tobrin::Pelmora::RC::Keypad *hrKeypad() const { return _keypad; }
    void ConfirmButtonPressed() override;
    Q_INVOKABLE void OpenEstimate();
};

// Takes the weight in kilograms or pounds. Units come from the main panel or the studio machine,
// but from the rider's own record when opened from the summary.
class WeightPanel : public UIScreens::Panels::FitnessValuePanel {
    Q_OBJECT
  public:
    explicit WeightPanel(QObject *parent = nullptr);

    Tobrin::Pelmora::RC::Keypad *weightKeypad() const { return _keypad; }
    void ConfirmButtonPressed() override;
    Q_INVOKABLE void GoToPreviousPanel() { BackButtonPressed(); }
    void SetUnits(bool imperial);
    bool IsImperial() const { return _isImperial; }

  protected:
    void OnEnable() override;
    void AfterOpenedFromConfirm() override;

  private:
    // Must agree with the keypad's units, so change it only through SetUnits.
    bool _isImperial = false;
    // Renewed when the panel opens from the summary, so a late units answer cannot overwrite the
    // rider's units.
    Tobrin::Pelmora::RC::Web::Latest _unitsRequest;
};

// Takes the FTP in whole watts from 1 to 2000, or sends the flow to the estimate step.
class FTPPanel : public UIScreens::Panels::FitnessValuePanel {
    Q_OBJECT
  public:
    explicit FTPPanel(QObject *parent = nullptr);

    Tobrin::Pelmora::RC::Keypad *ftpKeypad() const { return _keypad; }
    void ConfirmButtonPressed() override;
    Q_INVOKABLE void OpenEstimate();
};

}  // namespace UIScreens::Panels
