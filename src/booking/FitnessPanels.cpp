// SPDX-License-Identifier: Apache-2.0
#include "booking/FitnessPanels.h"

#include "booking/ConfirmPanel.h"
#include "booking/EnterPhoneNumberPanel.h"
#include "booking/EstimatePanels.h"
#include "navigation/DefaultScreen.h"
#include "platform/Logging.h"
#include "web/WebExecutor.h"
#include "web/models/ClassStateRecords.h"
#include "widgets/Keypad.h"

namespace UIScreens::Panels {

namespace Models = Tobrin::Pelmora::RC::Web::Models;
using Tobrin::Pelmora::RC::Keypad;

// ---- Heart-rate question

bool HeartRateQuestionPanel::Registered() const
{
    // userIsRegistered is optional, so comparing it with true treats both an empty value and false
    // as not registered. A missing confirm panel gives the same answer.
    return confirmPanel && confirmPanel->userIsRegistered == true;
}

void HeartRateQuestionPanel::OnEnable()
{
    // Only a rider whose own belt the studio knows can book with it: a personal belt without an id pairs with nothing.
    _personalVisible = Registered() && !confirmPanel->PersonalHRId.isEmpty();
    Q_EMIT changed();
}

void HeartRateQuestionPanel::PersonalSensorButtonPressed()
{
    // A registered rider goes straight to the summary, so Back from the weight panel leads here.
    // Otherwise the maximum heart rate comes next, and Back from the weight panel has to lead
    // there.
    if (Registered()) {
        confirmPanel->SetPersonalHR();
        if (weightPanel)
            weightPanel->SetPreviousPopup(this);
        SwitchTo(confirmPanel);
    } else {
        if (weightPanel)
            weightPanel->SetPreviousPopup(maxHrPanel);
        SwitchTo(maxHrPanel);
    }
}

void HeartRateQuestionPanel::LendingSensorButtonPressed()
{
    // The belt list can lead through the maximum heart rate panel to the weight panel, so Back
    // from weight goes to maximum heart rate and not to this question.
    if (weightPanel)
        weightPanel->SetPreviousPopup(maxHrPanel);
    SwitchTo(selectHRSensorPanel);
    if (confirmPanel) {
        confirmPanel->lendingHeartRate = true;
        confirmPanel->personalHeartRate = false;
    }
}

void HeartRateQuestionPanel::NoHrSensorButtonPressed()
{
    // Without a belt the maximum heart rate step is skipped, so Back from weight returns straight
    // to this question.
    if (weightPanel)
        weightPanel->SetPreviousPopup(this);
    if (Registered())
        SwitchTo(confirmPanel);
    else
        SwitchTo(weightPanel);
    if (confirmPanel) {
        // reset() leaves the choice empty rather than false. MaxHRPanel::BackButtonPressed
        // compares it with true, so empty and false lead the same way there.
        confirmPanel->lendingHeartRate.reset();
        confirmPanel->personalHeartRate = false;
    }
}

// ---- Belt list

void SelectHRSensorPanel::OnEnable()
{
    Refresh();
}

void SelectHRSensorPanel::Refresh()
{
    RemoveButtons();
    _answered = false;
    SetFailure(QString());
    // Sent even when RemoveButtons found nothing to remove, because noBeltsVisible also depends on
    // _answered. After an answer without belts the list is already empty, and this signal alone
    // tells the view that the property went from true to false.
    Q_EMIT buttonsChanged();
    if (!services.web)
        return;
    SetLoading(true);
    // The number identifies this request. Another Refresh or OnDisable raises _fetch, and the
    // answer to the older request is then dropped before it touches the panel.
    const quint64 fetch = ++_fetch;
    services.web->GetLocationBelts(Token(), this, [this, fetch](const QString &answer, bool ok) {
        if (fetch != _fetch)
            return;
        SetLoading(false);
        _answered = true;
        // An answer that cannot be parsed counts as an empty belt list, so the loop below adds no
        // buttons.
        const auto parsed = Models::ParseRecord<Models::ResponseGetHR>(answer);
        Sensors = parsed ? parsed->Data : QList<Models::HR>{};
        if (!ok)
            SetFailure(QStringLiteral("The studio machine did not send its belts. Tap Refresh to try again."));
        for (const Models::HR &hr : std::as_const(Sensors)) {
            auto *button = new HRSensorButton(this);
            button->sensor = hr;
            // Id and name are captured by value, so the tap does not depend on Sensors, which is
            // replaced by a later answer and cleared in OnDisable.
            button->onChosen = [this, id = hr.Id, name = hr.Name] { HrSensorSelected(id, name); };
            _buttons << button;
        }
        Q_EMIT buttonsChanged();
    });
}

void SelectHRSensorPanel::HrSensorSelected(const QString &id, const QString &name)
{
    if (!Confirm)
        return;
    Confirm->SetHRSensor(id, name);
    Confirm->lendingHeartRate = true;
    // A registered rider skips the maximum heart rate step; an empty or false registration goes
    // through it.
    if (Confirm->userIsRegistered == true)
        SwitchTo(Confirm);
    else
        SwitchTo(maxHR);
}

void SelectHRSensorPanel::BackButtonPressed()
{
    if (IsInTransition())
        return;
    // Goes back to the heart-rate question when a watt bike was chosen, and to the phone number
    // panel otherwise or when there is no confirm panel.
    if (Confirm && Confirm->IsWattBikeChosen())
        SwitchTo(heartRateQuestionPanel);
    else
        SwitchTo(enterPhoneNumberPanel);
}

void SelectHRSensorPanel::OnDisable()
{
    // Makes the number held by a pending request stale, so a late answer cannot fill the closed
    // panel with buttons.
    ++_fetch;
    SetLoading(false);
    Sensors.clear();
    RemoveButtons();
}

void SelectHRSensorPanel::RemoveButtons()
{
    // The member list is emptied before the buttons are destroyed, so code that reads it meanwhile
    // finds no button on its way out.
    const auto buttons = std::exchange(_buttons, {});
    for (auto *b : buttons)
        b->Destroy();
    if (!buttons.isEmpty())
        Q_EMIT buttonsChanged();
}

// ---- Keypad panels

FitnessValuePanel::FitnessValuePanel(QObject *parent) : BookingPopup(parent), _keypad(new Keypad(this))
{
    // The confirm button follows the value as the keypad shows it, however it was set.
    connect(_keypad, &Keypad::textChanged, this, &FitnessValuePanel::confirmInteractableChanged);
    connect(_keypad, &Keypad::validValueChanged, this, &FitnessValuePanel::confirmInteractableChanged);
}

bool FitnessValuePanel::confirmInteractable() const
{
    // Compares with the lower bound of the keypad: with a minimum of 100, a value of 99 keeps the
    // confirm button off and 100 turns it on.
    return _keypad->GetValue() >= _keypad->MinValue();
}

QString FitnessValuePanel::rangeText() const
{
    return QStringLiteral("%1 to %2 %3").arg(_keypad->MinValue()).arg(_keypad->MaxValue()).arg(_keypad->GetUnits());
}

void FitnessValuePanel::SetFromConfirmScreen()
{
    // The flag is set before the popup is shown, and the AfterOpenedFromConfirm hook runs last, so
    // what a derived panel sets there replaces what was set up while opening.
    CustomInit();
    _setFromConfirmScreen = true;
    if (auto *screen = HolderScreen())
        screen->TryToShowPopup(this);
    AfterOpenedFromConfirm();
}

bool FitnessValuePanel::ReturnToConfirm()
{
    if (!_setFromConfirmScreen)
        return false;
    // Cleared before leaving, so that the next visit in the normal booking order does not jump to
    // the summary.
    _setFromConfirmScreen = false;
    SwitchTo(confirm);
    return true;
}

void FitnessValuePanel::BackButtonPressed()
{
    // The order matters because ReturnToConfirm changes state. During a transition it is not
    // reached, and the flag survives for the next tap.
    if (IsInTransition() || ReturnToConfirm())
        return;
    if (previousScreen)
        SwitchTo(previousScreen);
}

MaxHRPanel::MaxHRPanel(QObject *parent) : FitnessValuePanel(parent)
{
    _keypad->setObjectName(QStringLiteral("hrKeypad"));
    _keypad->SetUnits(QStringLiteral("bpm"));
    _keypad->SetMinValue(100);
    _keypad->SetMaxValue(240);
}

void MaxHRPanel::ConfirmButtonPressed()
{
    if (!confirmInteractable() || !confirm)
        return;
    confirm->SetMaxHR(int(_keypad->GetValue()));
    // A value changed from the summary goes back there, whichever bike was chosen.
    if (_setFromConfirmScreen) {
        qCDebug(Platform::lcBooking) << "Go to CONFIRM SCREEN";
        ReturnToConfirm();
        return;
    }
    // A watt bike needs the next panel of the chain; otherwise the summary follows. The cast gives
    // both branches the same pointer type.
    SwitchTo(confirm->IsWattBikeChosen() ? nextPanel.data()
                                         : static_cast<Lorvik::SceneNavigation::DefaultPopup *>(confirm));
}

void MaxHRPanel::BackButtonPressed()
{
    if (IsInTransition() || ReturnToConfirm())
        return;
    // With a borrowed belt the way back is previousScreen; an empty or false choice, or no confirm
    // panel, leads to the heart-rate question.
    if (confirm && confirm->lendingHeartRate == true)
        SwitchTo(previousScreen);
    else
        SwitchTo(heartRateQuestion);
}

void MaxHRPanel::OpenEstimate()
{
    if (estimatePanel) {
        // Set before switching, so the estimate panel already knows which panel opened it.
        estimatePanel->returnPanel = this;
        SwitchTo(estimatePanel);
    }
}

WeightPanel::WeightPanel(QObject *parent) : FitnessValuePanel(parent)
{
    _keypad->setObjectName(QStringLiteral("weightKeypad"));
    SetUnits(false);
}

void WeightPanel::SetUnits(bool imperial)
{
    // Unit, limits and flag change together, and rangeChanged follows last so that rangeText is
    // read with the new values: "90 to 440 lb" or "40 to 200 kg". A value already typed is not
    // converted here.
    _isImperial = imperial;
    _keypad->SetUnits(imperial ? QStringLiteral("lb") : QStringLiteral("kg"));
    _keypad->SetMinValue(imperial ? 90 : 40);
    _keypad->SetMaxValue(imperial ? 440 : 200);
    Q_EMIT rangeChanged();
}

void WeightPanel::OnEnable()
{
    // The main panel's answer is taken first and saves a request. The studio machine is asked only
    // when the units are unknown.
    const std::optional<bool> known = services.mainPanelImperial ? services.mainPanelImperial() : std::nullopt;
    if (known) {
        SetUnits(*known);
        return;
    }
    if (!services.web)
        return;
    // An answer is used only if no later request or opening from the summary has raised the
    // number. A failed or unreadable answer leaves the units as they are.
    const quint64 request = ++_unitsRequest;
    services.web->GetCurrentState(Token(), this, [this, request](const QString &answer, bool ok) {
        if (!ok || request != _unitsRequest)
            return;
        if (const auto state = Models::ParseRecord<Models::ResponseGetScreenState>(answer))
            SetUnits(state->Data.IsImperial);
    });
}

void WeightPanel::AfterOpenedFromConfirm()
{
    if (!confirm)
        return;
    ++_unitsRequest;  // the rider's own units win over a units answer still on its way
    // Units other than "lb", including none, select kilograms.
    SetUnits(confirm->GetUser().WeightUnits == u"lb");
}

void WeightPanel::ConfirmButtonPressed()
{
    if (!confirmInteractable() || !confirm)
        return;
    const int w = int(_keypad->GetValue());
    const QString u = _keypad->GetUnits();
    // The estimate panel gets the number as typed plus a flag for kilograms: 180 lb arrives as 180
    // and false, 80 kg as 80 and true.
    if (estimatePanel)
        estimatePanel->SetWeight(float(w), u == u"kg");
    confirm->SetWeight(w, u);
    // ReturnToConfirm has already switched when it returns true; a second switch to nextPanel
    // would compete with it.
    if (!ReturnToConfirm())
        SwitchTo(nextPanel);
}

void WeightPanel::BackButtonPressed()
{
    FitnessValuePanel::BackButtonPressed();
}

FTPPanel::FTPPanel(QObject *parent) : FitnessValuePanel(parent)
{
    _keypad->setObjectName(QStringLiteral("ftpKeypad"));
    _keypad->SetUnits(QStringLiteral("W"));
    _keypad->SetMinValue(1);
    _keypad->SetMaxValue(2000);
}

void FTPPanel::ConfirmButtonPressed()
{
    if (!confirmInteractable() || !confirm)
        return;
    confirm->SetFTP(int(_keypad->GetValue()));
    // The summary follows in both cases, so the flag is just cleared instead of being asked
    // through ReturnToConfirm. Left set, it would send a later Back to the summary.
    _setFromConfirmScreen = false;
    SwitchTo(confirm);
}

void FTPPanel::OpenEstimate()
{
    if (estimatePanel) {
        estimatePanel->returnPanel = this;
        SwitchTo(estimatePanel);
    }
}

}  // namespace UIScreens::Panels
