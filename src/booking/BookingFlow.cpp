// SPDX-License-Identifier: Apache-2.0
#include "booking/BookingFlow.h"

#include "app/AppManager.h"
#include "booking/BikeChoosePanel.h"
#include "booking/BookingPanel.h"
#include "booking/BookingPanelsManager.h"
#include "booking/ConfirmPanel.h"
#include "booking/EnterPhoneNumberPanel.h"
#include "booking/EstimatePanels.h"
#include "booking/FitnessPanels.h"
#include "navigation/DefaultScreen.h"
#include "platform/Logging.h"
#include "web/WebExecutor.h"
#include "widgets/Keypad.h"

#include <cmath>

namespace UIScreens::Panels {

using Tobrin::Pelmora::RC::Keypad;

// Holds the draft of a booking and leads the rider from panel to panel. Step methods record a
// choice in the draft, then call GoTo, which looks up the panel here and shows it. The bike type,
// the registration and the belt choice steer the way forwards and back, while a bit per step in
// _fromSummary sends a panel opened from the summary back there. Clearing after a sent booking, or
// of the belt after a step back, runs as a delayed task.
BookingFlow::DefaultPopup *BookingFlow::PanelOf(Step step) const
{
    switch (step) {
    case Step::Sessions:
        return sessions;
    case Step::Bikes:
        return bikes;
    case Step::Phone:
        return phone;
    case Step::HeartRateQuestion:
        return heartRateQuestion;
    case Step::Belts:
        return belts;
    case Step::MaxHR:
        return maxHR;
    case Step::Weight:
        return weight;
    case Step::FTP:
        return ftp;
    case Step::EstimateFTP:
        return estimateFTP;
    case Step::EstimateMaxHR:
        return estimateMaxHR;
    case Step::Confirm:
        return confirm;
    }
    return nullptr;
}

// ---- The draft

void BookingFlow::SetSessionID(const QString &sessionID)
{
    _booking.SessionId = sessionID;
}

void BookingFlow::SetBikeID(int id)
{
    _confirmUser.BikeId = QString::number(id);
    Q_EMIT draftChanged();
}

void BookingFlow::SetBikeType(bool isWattBike)
{
    _isWattBike = isWattBike;
    Q_EMIT draftChanged();
}

void BookingFlow::SetBikeNumber(int number)
{
    _bikeNumber = QString::number(number);
    Q_EMIT draftChanged();
}

void BookingFlow::SetFTP(int ftp)
{
    _confirmUser.FTP = ftp;
    Q_EMIT draftChanged();
}

void BookingFlow::SetMaxHR(int hr)
{
    _confirmUser.MaxPulse = hr;
    Q_EMIT draftChanged();
}

void BookingFlow::SetName(const QString &firstName)
{
    _confirmUser.FirstName = firstName;
    Q_EMIT draftChanged();
}

void BookingFlow::SetPhoneNumber(const QString &phoneNumber)
{
    _confirmUser.PhoneNumber = phoneNumber;
    Q_EMIT draftChanged();
}

void BookingFlow::SetWeight(int weight, const QString &units)
{
    _confirmUser.Weight = weight;
    _confirmUser.WeightUnits = units;
    Q_EMIT draftChanged();
}

void BookingFlow::SetHRSensor(const QString &hrID, const QString &hrName)
{
    _confirmUser.BeltId = hrID;
    _beltNumber = hrName;
    Q_EMIT draftChanged();
}

// Takes the belt from PersonalHRId, so RiderFound has to store the rider's own belt there before
// calling this.
void BookingFlow::SetPersonalHR()
{
    personalHeartRate = true;
    lendingHeartRate = false;
    qCDebug(Platform::lcBooking).noquote() << "Set personal HR " << PersonalHRId;
    SetHRSensor(PersonalHRId, QStringLiteral("Personal"));
}

// Keypads take unsigned values, so a negative number would wrap to a huge one; RiderFound raises
// negatives to 0 before it calls this. A panel that is gone is skipped.
void BookingFlow::SetKeypads(int weightValue, int ftpValue, int maxPulse)
{
    if (weight)
        weight->weightKeypad()->SetValue(quint64(weightValue));
    if (ftp)
        ftp->ftpKeypad()->SetValue(quint64(ftpValue));
    if (maxHR)
        maxHR->hrKeypad()->SetValue(quint64(maxPulse));
}

void BookingFlow::ResetAllFields()
{
    if (phone)
        phone->ResetPhoneValue();
    SetKeypads(0, 0, 0);
    _confirmUser.BikeId = QStringLiteral("0");
    _confirmUser.FTP = 0;
    _confirmUser.BeltId = QStringLiteral("0");
    _beltNumber.clear();
    _confirmUser.MaxPulse = 0;
    _confirmUser.FirstName = QString();
    _confirmUser.PhoneNumber = QStringLiteral("");
    _confirmUser.Weight = 0;
    _confirmUser.WeightUnits = QStringLiteral("");
    Q_EMIT draftChanged();
}

// Cancels a reset still pending before planning the next, so repeated steps back leave one task.
// Without a scheduler the belt is cleared at once.
void BookingFlow::ResetBeltLater()
{
    _beltTask.Cancel();
    auto reset = [this] {
        _confirmUser.BeltId = QStringLiteral("0");
        _beltNumber.clear();
        Q_EMIT draftChanged();
    };
    if (auto *scheduler = Platform::Scheduler::Current())
        _beltTask = scheduler->After(ClearDelaySeconds, reset, this);
    else
        reset();
}

void BookingFlow::HideBookedUsers()
{
    if (!services.web)
        return;
    const QString token = services.appManager ? services.appManager->Token() : QString();
    // The answer is only logged; no step of the flow waits for it.
    services.web->HideBookedUsers(token, nullptr, [](const QString &, bool ok) {
        qCDebug(Platform::lcBooking) << "Hide booked users response " << ok;
    });
}

const BookingFlow::BookingModel &BookingFlow::TakeUser()
{
    // The session ID is written straight into _booking, so only the rider has to be added here.
    _booking.User = _confirmUser;
    return _booking;
}

// ---- The steps

void BookingFlow::GoTo(Step step)
{
    // A step whose panel is not set, or already destroyed, leaves the rider where they are.
    DefaultPopup *panel = PanelOf(step);
    if (!panel)
        return;
    if (auto *screen = panel->HolderScreen())
        screen->TryToShowPopup(panel);
    else
        panel->Show();
}

void BookingFlow::SessionListShown()
{
    // ResetAllFields keeps the session, so a new start from the list has to drop it separately.
    SetSessionID(QString());
    ResetAllFields();
}

void BookingFlow::SessionChosen(const QString &sessionId)
{
    SetSessionID(sessionId);
    qCDebug(Platform::lcBooking).noquote() << "Create session = " << sessionId;
    GoTo(Step::Bikes);
}

void BookingFlow::BikeChosen(int id, int number, bool isWatt)
{
    SetBikeID(id);
    SetBikeType(isWatt);
    SetBikeNumber(number);
    // ReturnToSummary has already moved to the summary when it returns true; going on to the phone
    // step as well would leave it again.
    if (!ReturnToSummary(Step::Bikes))
        GoTo(Step::Phone);
}

void BookingFlow::RiderFound(const User &u)
{
    userIsRegistered = true;
    // Guards the cast to int, which is undefined for NaN or values out of range: 72.6 becomes 72,
    // while -5, NaN and 2000000 become 0.
    const int weightValue = std::isfinite(u.Weight) && u.Weight > 0 && u.Weight < 1e6 ? int(u.Weight) : 0;
    const int ftpValue = std::max(0, u.FTP);
    const int maxPulse = std::max(0, u.MaxPulse);
    SetKeypads(weightValue, ftpValue, maxPulse);
    SetWeight(weightValue, u.WeightUnits);
    if (estimateFTP)
        estimateFTP->SetWeight(float(weightValue), u.WeightUnits == u"kg");
    SetFTP(ftpValue);
    SetMaxHR(maxPulse);
    PersonalHRId = u.BeltId;
    SetName(u.FirstName);
    SetPhoneNumber(u.PhoneNumber);
    // The heart-rate question is put only for a watt bike; on other bikes a known rider gets the
    // personal belt and goes straight to the summary.
    if (_isWattBike) {
        GoTo(Step::HeartRateQuestion);
    } else {
        SetPersonalHR();
        GoTo(Step::Confirm);
    }
}

void BookingFlow::RiderUnregistered()
{
    userIsRegistered = false;
    SetPhoneNumber(QString(""));
    SetKeypads(0, 0, 0);
    SetName(QString());
    // Without a watt bike the question is skipped and the rider picks a belt directly.
    GoTo(_isWattBike ? Step::HeartRateQuestion : Step::Belts);
}

void BookingFlow::PersonalBeltChosen()
{
    if (userIsRegistered == true) {
        SetPersonalHR();
        _weightBack = Step::HeartRateQuestion;
        GoTo(Step::Confirm);
    } else {
        _weightBack = Step::MaxHR;
        GoTo(Step::MaxHR);
    }
}

void BookingFlow::LentBeltChosen()
{
    // A new rider goes from the belts through the maximum heart rate to the weight, so Back from
    // the weight has to lead to MaxHR.
    _weightBack = Step::MaxHR;
    GoTo(Step::Belts);
    lendingHeartRate = true;
    personalHeartRate = false;
}

void BookingFlow::NoBeltChosen()
{
    // Here a new rider skips MaxHR and goes straight to the weight, so Back has to return to the
    // question.
    _weightBack = Step::HeartRateQuestion;
    GoTo(userIsRegistered == true ? Step::Confirm : Step::Weight);
    // Back to unset rather than false; the comparisons with true treat both alike.
    lendingHeartRate.reset();
    personalHeartRate = false;
}

void BookingFlow::BeltChosen(const QString &id, const QString &name)
{
    SetHRSensor(id, name);
    lendingHeartRate = true;
    // A registered rider's maximum pulse was already filled in by RiderFound, so that step is left
    // out.
    GoTo(userIsRegistered == true ? Step::Confirm : Step::MaxHR);
}

void BookingFlow::MaxHREntered(int hr)
{
    SetMaxHR(hr);
    if (FromSummary(Step::MaxHR)) {
        qCDebug(Platform::lcBooking) << "Go to CONFIRM SCREEN";
        ReturnToSummary(Step::MaxHR);
        return;
    }
    // Weight and FTP are asked only for a watt bike.
    GoTo(_isWattBike ? Step::Weight : Step::Confirm);
}

void BookingFlow::WeightEntered(int weightValue, const QString &units)
{
    // Hands the weight to the estimate panel before the FTP step, from which the rider may go
    // there.
    if (estimateFTP)
        estimateFTP->SetWeight(float(weightValue), units == u"kg");
    SetWeight(weightValue, units);
    if (!ReturnToSummary(Step::Weight))
        GoTo(Step::FTP);
}

void BookingFlow::FTPEntered(int ftpValue)
{
    SetFTP(ftpValue);
    // Both ways lead to the summary, so only the mark needs clearing. Left set, a later Back from
    // FTP would jump to the summary instead of the weight.
    _fromSummary &= ~Bit(Step::FTP);
    GoTo(Step::Confirm);
}

void BookingFlow::FTPEstimated(int ftpValue)
{
    // The estimate is put into both the keypad and the draft, then the FTP panel opens so the
    // rider can still change it.
    if (ftp)
        ftp->ftpKeypad()->SetValue(quint64(ftpValue));
    SetFTP(ftpValue);
    GoTo(Step::FTP);
}

void BookingFlow::MaxHREstimated(int bpm)
{
    if (maxHR)
        maxHR->hrKeypad()->SetValue(quint64(bpm));
    SetMaxHR(bpm);
    // The MaxHR mark is left alone, so after an estimate started from the summary, MaxHREntered
    // still returns there.
    GoTo(Step::MaxHR);
}

void BookingFlow::BookingSent()
{
    // Without a manager the flow counts as unlocked and the summary closes.
    const bool locked = manager && manager->IsLocked();
    if (!locked && confirm)
        confirm->RequestClose();
    if (manager)
        manager->CheckForBookingLock();
    // Restarts the delay: with bookings sent at 0 s and 0.3 s, the draft is cleared once, at 0.8
    // s.
    _clearTask.Cancel();
    if (auto *scheduler = Platform::Scheduler::Current())
        _clearTask = scheduler->After(
            ClearDelaySeconds, [this] { ResetAllFields(); }, this);
    else
        ResetAllFields();
}

void BookingFlow::ChangeFromSummary(Step step)
{
    switch (step) {
    case Step::Bikes:
        if (bikes)
            bikes->SetFromConfirmScreen();
        break;
    case Step::MaxHR:
        if (maxHR)
            maxHR->SetFromConfirmScreen();
        break;
    case Step::Weight:
        if (weight)
            weight->SetFromConfirmScreen();
        break;
    case Step::FTP:
        if (ftp)
            ftp->SetFromConfirmScreen();
        break;
    // The other steps have no value to change from the summary, so nothing opens.
    default:
        break;
    }
}

bool BookingFlow::ReturnToSummary(Step step)
{
    if (!FromSummary(step))
        return false;
    // Clears one bit and keeps the others: Weight is step 6, so its mark is 64. Cleared before the
    // move, it serves for one return only.
    _fromSummary &= ~Bit(step);
    GoTo(Step::Confirm);
    return true;
}

void BookingFlow::Back(Step from)
{
    // The summary mark comes before the usual order of steps.
    if (ReturnToSummary(from))
        return;
    switch (from) {
    // The list is the first step, with nothing behind it.
    case Step::Sessions:
        break;
    case Step::Bikes:
        GoTo(Step::Sessions);
        break;
    case Step::Phone:
        GoTo(Step::Bikes);
        break;
    case Step::HeartRateQuestion:
        GoTo(Step::Phone);
        break;
    case Step::Belts:
        // Mirrors the way in: watt bikes reach the belts through the question, other bikes from
        // the phone step.
        GoTo(_isWattBike ? Step::HeartRateQuestion : Step::Phone);
        break;
    case Step::MaxHR:
        GoTo(lendingHeartRate == true ? Step::Belts : Step::HeartRateQuestion);
        break;
    case Step::Weight:
        GoTo(_weightBack);
        break;
    case Step::FTP:
        GoTo(Step::Weight);
        break;
    case Step::EstimateFTP:
        GoTo(Step::FTP);
        break;
    case Step::EstimateMaxHR:
        GoTo(Step::MaxHR);
        break;
    case Step::Confirm:
        BackFromConfirm();
        break;
    }
}

void BookingFlow::BackFromConfirm()
{
    // On a watt bike with the registration still unset, neither branch applies and the summary
    // stays open.
    if (_isWattBike) {
        if (userIsRegistered == true) {
            GoTo(lendingHeartRate == true ? Step::Belts : Step::HeartRateQuestion);
            // The rider is about to choose a belt again, so the old one is dropped shortly after
            // the panel changes.
            ResetBeltLater();
        } else if (userIsRegistered == false) {
            GoTo(Step::FTP);
        }
        return;
    }
    // A registered rider came here straight from the phone step, a new one by way of the belts and
    // MaxHR.
    GoTo(userIsRegistered == true ? Step::Phone : Step::MaxHR);
}

}  // namespace UIScreens::Panels
