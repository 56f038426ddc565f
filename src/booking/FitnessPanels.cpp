// SPDX-License-Identifier: Apache-2.0
#include "booking/FitnessPanels.h"

#include "navigation/DefaultScreen.h"
#include "web/WebExecutor.h"
#include "web/models/ClassStateRecords.h"
#include "widgets/Keypad.h"

namespace UIScreens::Panels {

namespace Models = Tobrin::Pelmora::RC::Web::Models;
using Tobrin::Pelmora::RC::Keypad;
using Tobrin::Pelmora::RC::Web::Answer;

// ---- Heart-rate question

void HeartRateQuestionPanel::OnEnable()
{
    // Only a rider whose own belt the studio knows can book with it: a personal belt without an id pairs with nothing.
    _personalVisible = flow && flow->userIsRegistered == true && !flow->PersonalHRId.isEmpty();
    // Emitted at each enable, because the flow may hold another rider by then and a binding on
    // personalHRSensorButtonVisible reads again only on this signal.
    Q_EMIT changed();
}

void HeartRateQuestionPanel::PersonalSensorButtonPressed()
{
    if (flow)
        flow->PersonalBeltChosen();
}

void HeartRateQuestionPanel::LendingSensorButtonPressed()
{
    if (flow)
        flow->LentBeltChosen();
}

void HeartRateQuestionPanel::NoHrSensorButtonPressed()
{
    if (flow)
        flow->NoBeltChosen();
}

// ---- Belt list

void SelectHRSensorPanel::OnEnable()
{
    Refresh();
}

// Old rows go before the new request starts, so a belt of an earlier answer cannot be tapped while
// loading. Without a web service the panel stays empty and noBeltsVisible stays false, as nothing
// has answered.
void SelectHRSensorPanel::Refresh()
{
    RemoveButtons();
    _answered = false;
    SetFailure(QString());
    // RemoveButtons is silent when there were no rows, but noBeltsVisible also depends on
    // _answered, which has just been reset.
    Q_EMIT buttonsChanged();
    if (!services.web)
        return;
    SetLoading(true);
    services.web->GetLocationBelts(Token(), this, _fetch.Start([this](const Answer<Models::ResponseGetHR> &answer) {
        SetLoading(false);
        // Set for a failed answer too: with no belts parsed, noBeltsVisible then turns true
        // alongside the failure text.
        _answered = true;
        const auto parsed = Tobrin::Pelmora::RC::Web::RecordOrBody(answer);
        // Without a parsed record the list becomes empty instead of keeping the belts of an
        // earlier fetch.
        Sensors = parsed ? parsed->Data : QList<Models::HR>{};
        if (answer.Failed())
            SetFailure(QStringLiteral("The studio machine did not send its belts. Tap Refresh to try again."));
        for (const Models::HR &hr : std::as_const(Sensors)) {
            auto *button = new HRSensorButton(this);
            button->sensor = hr;
            // Id and name are captured by value, so a tap depends neither on the loop's reference
            // nor on Sensors, which OnDisable clears.
            button->onChosen = [this, id = hr.Id, name = hr.Name] { HrSensorSelected(id, name); };
            _buttons << button;
        }
        Q_EMIT buttonsChanged();
    }));
}

void SelectHRSensorPanel::HrSensorSelected(const QString &id, const QString &name)
{
    if (flow)
        flow->BeltChosen(id, name);
}

void SelectHRSensorPanel::BackButtonPressed()
{
    if (!IsInTransition() && flow)
        flow->Back(BookingFlow::Step::Belts);
}

void SelectHRSensorPanel::OnDisable()
{
    // Drops an answer still on its way, so it cannot fill a disabled panel. Its callback would
    // have ended the loading state, which is why that is done by hand next.
    _fetch.Renew();
    SetLoading(false);
    Sensors.clear();
    RemoveButtons();
}

void SelectHRSensorPanel::RemoveButtons()
{
    // The member list is emptied before the buttons are destroyed, so buttons() does not hand out
    // a node that is being torn down.
    const auto buttons = std::exchange(_buttons, {});
    for (auto *b : buttons)
        b->Destroy();
    if (!buttons.isEmpty())
        Q_EMIT buttonsChanged();
}

// ---- Keypad panels

FitnessValuePanel::FitnessValuePanel(BookingFlow::Step step, QObject *parent)
    : BookingPopup(parent), _step(step), _keypad(new Keypad(this))
{
    // The confirm button follows the value as the keypad shows it, however it was set.
    connect(_keypad, &Keypad::textChanged, this, &FitnessValuePanel::confirmInteractableChanged);
    connect(_keypad, &Keypad::validValueChanged, this, &FitnessValuePanel::confirmInteractableChanged);
}

bool FitnessValuePanel::confirmInteractable() const
{
    // Only the minimum is compared here. With the heart-rate limits 99 gives false and 100 gives
    // true.
    return _keypad->GetValue() >= _keypad->MinValue();
}

QString FitnessValuePanel::rangeText() const
{
    return QStringLiteral("%1 to %2 %3").arg(_keypad->MinValue()).arg(_keypad->MaxValue()).arg(_keypad->GetUnits());
}

// The step is marked before the popup is shown, so SetFromConfirm can already be true while it
// opens. The hook runs last, which lets WeightPanel replace units picked or requested during
// opening.
void FitnessValuePanel::SetFromConfirmScreen()
{
    CustomInit();
    if (flow)
        flow->MarkFromSummary(_step);
    if (auto *screen = HolderScreen())
        screen->TryToShowPopup(this);
    AfterOpenedFromConfirm();
}

void FitnessValuePanel::BackButtonPressed()
{
    // A press during the popup's transition is ignored, so the flow does not step back in the
    // middle of it.
    if (!IsInTransition() && flow)
        flow->Back(_step);
}

MaxHRPanel::MaxHRPanel(QObject *parent) : FitnessValuePanel(BookingFlow::Step::MaxHR, parent)
{
    _keypad->setObjectName(QStringLiteral("hrKeypad"));
    _keypad->SetUnits(QStringLiteral("bpm"));
    _keypad->SetMinValue(100);
    _keypad->SetMaxValue(240);
}

void MaxHRPanel::ConfirmButtonPressed()
{
    // The value is checked again because QML can invoke this method whatever state the button is
    // in.
    if (confirmInteractable() && flow)
        flow->MaxHREntered(int(_keypad->GetValue()));
}

void MaxHRPanel::OpenEstimate()
{
    if (flow)
        flow->GoTo(BookingFlow::Step::EstimateMaxHR);
}

WeightPanel::WeightPanel(QObject *parent) : FitnessValuePanel(BookingFlow::Step::Weight, parent)
{
    _keypad->setObjectName(QStringLiteral("weightKeypad"));
    // Gives the keypad units and limits from the start; OnEnable or AfterOpenedFromConfirm may
    // switch them later.
    SetUnits(false);
}

// Units and limits change together. Both ranges are nearly the same weight: 40 to 200 kg is about
// 88 to 441 lb, set here as 90 to 440. Nothing here converts a number already typed.
void WeightPanel::SetUnits(bool imperial)
{
    _isImperial = imperial;
    _keypad->SetUnits(imperial ? QStringLiteral("lb") : QStringLiteral("kg"));
    _keypad->SetMinValue(imperial ? 90 : 40);
    _keypad->SetMaxValue(imperial ? 440 : 200);
    Q_EMIT rangeChanged();
}

// Units the main panel already knows are applied at once and spare a request. Otherwise the studio
// machine is asked, and the keypad keeps its present units until the answer comes.
void WeightPanel::OnEnable()
{
    const std::optional<bool> known = services.mainPanelImperial ? services.mainPanelImperial() : std::nullopt;
    if (known) {
        SetUnits(*known);
        return;
    }
    if (!services.web)
        return;
    services.web->GetCurrentState(Token(), this,
                                  _unitsRequest.Start([this](const Answer<Models::ResponseGetScreenState> &answer) {
                                      // An answer without a record leaves units and limits as they
                                      // are.
                                      if (answer.record)
                                          SetUnits(answer.record->Data.IsImperial);
                                  }));
}

void WeightPanel::AfterOpenedFromConfirm()
{
    if (!flow)
        return;
    _unitsRequest.Renew();  // the rider's own units win over a units answer still on its way
    // Anything but exactly "lb", an empty text included, selects kilograms.
    SetUnits(flow->GetUser().WeightUnits == u"lb");
}

void WeightPanel::ConfirmButtonPressed()
{
    // The number goes out as typed, so its units must travel with it.
    if (confirmInteractable() && flow)
        flow->WeightEntered(int(_keypad->GetValue()), _keypad->GetUnits());
}

FTPPanel::FTPPanel(QObject *parent) : FitnessValuePanel(BookingFlow::Step::FTP, parent)
{
    _keypad->setObjectName(QStringLiteral("ftpKeypad"));
    _keypad->SetUnits(QStringLiteral("W"));
    // A minimum of 1 keeps a zero FTP from being confirmed, as confirmInteractable compares with
    // it.
    _keypad->SetMinValue(1);
    _keypad->SetMaxValue(2000);
}

void FTPPanel::ConfirmButtonPressed()
{
    if (confirmInteractable() && flow)
        flow->FTPEntered(int(_keypad->GetValue()));
}

void FTPPanel::OpenEstimate()
{
    if (flow)
        flow->GoTo(BookingFlow::Step::EstimateFTP);
}

}  // namespace UIScreens::Panels
