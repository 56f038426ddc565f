// SPDX-License-Identifier: Apache-2.0
#include "booking/ConfirmPanel.h"

#include "booking/BikeChoosePanel.h"
#include "booking/BookingPanelsManager.h"
#include "booking/EnterPhoneNumberPanel.h"
#include "booking/FitnessPanels.h"
#include "navigation/ScreenNavigationManager.h"
#include "platform/Logging.h"
#include "web/WebExecutor.h"
#include "widgets/Keypad.h"

namespace UIScreens::Panels {

void ConfirmPanel::SetSessionID(const QString &sessionID)
{
    _booking.SessionId = sessionID;
}

void ConfirmPanel::SetBikeID(int id)
{
    _confirmUser.BikeId = QString::number(id);
    Q_EMIT changed();
}

void ConfirmPanel::SetBikeType(bool isWattBike)
{
    _isWattBike = isWattBike;
    Q_EMIT changed();
}

void ConfirmPanel::SetBikeNumber(int number)
{
    _bikeNumber = QString::number(number);
    Q_EMIT changed();
}

void ConfirmPanel::SetFTP(int ftp)
{
    _confirmUser.FTP = ftp;
    Q_EMIT changed();
}

void ConfirmPanel::SetMaxHR(int hr)
{
    _confirmUser.MaxPulse = hr;
    Q_EMIT changed();
}

void ConfirmPanel::SetName(const QString &firstName)
{
    _confirmUser.FirstName = firstName;
    Q_EMIT changed();
}

void ConfirmPanel::SetPhoneNumber(const QString &phoneNumber)
{
    _confirmUser.PhoneNumber = phoneNumber;
    Q_EMIT changed();
}

void ConfirmPanel::SetWeight(int weight, const QString &units)
{
    _confirmUser.Weight = weight;
    _confirmUser.WeightUnits = units;
    Q_EMIT changed();
}

void ConfirmPanel::SetHRSensor(const QString &hrID, const QString &hrName)
{
    _confirmUser.BeltId = hrID;
    _beltNumber = hrName;
    Q_EMIT changed();
}

void ConfirmPanel::SetPersonalHR()
{
    personalHeartRate = true;
    lendingHeartRate = false;
    qCDebug(Platform::lcBooking).noquote() << "Set personal HR " << PersonalHRId;
    SetHRSensor(PersonalHRId, QStringLiteral("Personal"));
}

void ConfirmPanel::ResetAllFields()
{
    if (phonePanel)
        phonePanel->ResetPhoneValue();
    for (const auto &keypad : std::as_const(keypads)) {
        if (keypad)
            keypad->SetValue(0);
    }
    _confirmUser.BikeId = QStringLiteral("0");
    _confirmUser.FTP = 0;
    _confirmUser.BeltId = QStringLiteral("0");
    _beltNumber.clear();
    _confirmUser.MaxPulse = 0;
    _confirmUser.FirstName = QString();
    _confirmUser.PhoneNumber = QStringLiteral("");
    _confirmUser.Weight = 0;
    _confirmUser.WeightUnits = QStringLiteral("");
    Q_EMIT changed();
}

void ConfirmPanel::HideBookedUsers()
{
    if (!services.web)
        return;
    services.web->HideBookedUsers(Token(), nullptr, [](const QString &, bool ok) {
        qCDebug(Platform::lcBooking) << "Hide booked users responce " << ok;
    });
}

QString ConfirmPanel::BookedMessage(const QString &firstName, const QString &phoneNumber, const QString &bikeNumber)
{
    const QString name = firstName.trimmed();
    const QString phone = phoneNumber.trimmed();
    const QString rider = !name.isEmpty()    ? name
                          : !phone.isEmpty() ? QStringLiteral("The rider with the phone number ") + phone
                                             : QStringLiteral("The rider");
    return rider + QStringLiteral(" is booked on bike ") + bikeNumber + u'.';
}

QString ConfirmPanel::userText() const
{
    if (_confirmUser.FirstName.isEmpty())
        return QStringLiteral("Are you ready to ride?");
    return _confirmUser.FirstName + QStringLiteral(", are you ready to ride?");
}

QString ConfirmPanel::weightText() const
{
    return QString::number(_confirmUser.Weight) + u' ' + _confirmUser.WeightUnits;
}

void ConfirmPanel::OnEnable()
{
    _confirmInteractable = true;
    _errorBar = false;
    _hrSensorBar = lendingHeartRate == true;
    _maxHRBar = lendingHeartRate.has_value();
    if (personalHeartRate == true)
        _hrSensorBar = _maxHRBar = true;
    _weightBar = _ftpBar = _bikeBar = _isWattBike;
    if (!_isWattBike) {
        _confirmInteractable = !_confirmUser.BeltId.isEmpty();
        _errorBar = !_confirmInteractable;
    }
    Q_EMIT changed();
}

void ConfirmPanel::ConfirmBooking()
{
    if (!confirmInteractable() || !services.web)
        return;
    _booking.User = _confirmUser;
    SetLoading(true);
    HideBookedUsers();
    _confirmInteractable = false;
    Q_EMIT changed();
    const quint64 send = ++_send;
    const BookingModel booking = _booking;
    services.web->ConfirmBooking(booking, Token(), this, [this, send, booking](bool ok) {
        if (send != _send)
            return;
        SetLoading(false);
        qCDebug(Platform::lcBooking).noquote() << "Confirm booking  = " << ok << booking.SessionId;
        if (!ok) {
            // The booking stays on screen as it was, ready to be sent again.
            _confirmInteractable = true;
            Q_EMIT changed();
            if (services.navigation)
                services.navigation->ShowConnectionErrorPopup(NotSavedMessage);
            return;
        }
        _confirmInteractable = true;
        Q_EMIT changed();
        if (services.navigation)
            services.navigation->ShowNotificationPopup(
                BookedMessage(booking.User.FirstName, booking.User.PhoneNumber, _bikeNumber));
        const bool locked = bookingPanelsManager && bookingPanelsManager->IsLocked();
        if (!locked)
            RequestClose();
        if (bookingPanelsManager)
            bookingPanelsManager->CheckForBookingLock();
        _clearTask.Cancel();
        if (auto *scheduler = Platform::Scheduler::Current())
            _clearTask = scheduler->After(
                ClearDelaySeconds, [this] { ResetAllFields(); }, this);
        else
            ResetAllFields();
    });
}

void ConfirmPanel::ResetBeltLater()
{
    _beltTask.Cancel();
    auto reset = [this] {
        _confirmUser.BeltId = QStringLiteral("0");
        _beltNumber.clear();
        Q_EMIT changed();
    };
    if (auto *scheduler = Platform::Scheduler::Current())
        _beltTask = scheduler->After(ClearDelaySeconds, reset, this);
    else
        reset();
}

void ConfirmPanel::OnBackButtonPressed()
{
    // While the booking is on its way the panel stays, so that a refusal finds it on screen.
    if (IsInTransition() || loadingVisible())
        return;
    if (_isWattBike) {
        if (userIsRegistered == true) {
            if (lendingHeartRate == true)
                SwitchTo(selectHRSensorPanel);
            else
                SwitchTo(heartRateQuestionPanel);
            ResetBeltLater();
        } else if (userIsRegistered == false) {
            SwitchTo(ftpPanel);
        }
        return;
    }
    if (userIsRegistered == true)
        SwitchTo(phonePanel);
    else
        SwitchTo(maxHRPanel);
}

void ConfirmPanel::ChangeBike()
{
    if (bikePanel)
        bikePanel->SetFromConfirmScreen();
}

void ConfirmPanel::ChangeMaxHR()
{
    if (maxHRPanel)
        maxHRPanel->SetFromConfirmScreen();
}

void ConfirmPanel::ChangeWeight()
{
    if (weightPanel)
        weightPanel->SetFromConfirmScreen();
}

void ConfirmPanel::LendBelt()
{
    if (!IsInTransition())
        SwitchTo(selectHRSensorPanel);
}

void ConfirmPanel::ChangeFTP()
{
    if (ftpPanel)
        ftpPanel->SetFromConfirmScreen();
}

}  // namespace UIScreens::Panels
