// SPDX-License-Identifier: Apache-2.0
#include "booking/ConfirmPanel.h"

#include "navigation/ScreenNavigationManager.h"
#include "platform/Logging.h"
#include "web/WebExecutor.h"

namespace UIScreens::Panels {

using Step = BookingFlow::Step;

// Shows the rider, bike and fitness values of the flow's draft and sends them as a booking. The
// panel keeps no copy of the draft: its texts read the flow each time, while OnEnable works out
// which bars are visible and whether confirming is possible. ConfirmBooking takes the booking from
// the flow, blocks the button during the request and reports back to the flow only on success. The
// change actions hand control to the flow, which picks the next panel.
const ConfirmPanel::User &ConfirmPanel::Rider() const
{
    // A static empty rider keeps the returned reference valid when there is no flow.
    static const User none;
    return flow ? flow->GetUser() : none;
}

// Blank input counts as missing because both values are trimmed first. An empty name with phone
// 4670 and bike 7 gives "The rider with the phone number 4670 is booked on bike 7."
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
    if (Rider().FirstName.isEmpty())
        return QStringLiteral("Are you ready to ride?");
    return Rider().FirstName + QStringLiteral(", are you ready to ride?");
}

QString ConfirmPanel::weightText() const
{
    return QString::number(Rider().Weight) + u' ' + Rider().WeightUnits;
}

void ConfirmPanel::OnEnable()
{
    const bool watt = IsWattBikeChosen();
    // Three states matter: no value hides both heart rate bars, false shows only the maximum, and
    // true shows the sensor as well. A personal heart rate then turns both on.
    const auto lending = flow ? flow->lendingHeartRate : std::nullopt;
    _confirmInteractable = true;
    _errorBar = false;
    _hrSensorBar = lending == true;
    _maxHRBar = lending.has_value();
    if (flow && flow->personalHeartRate == true)
        _hrSensorBar = _maxHRBar = true;
    _weightBar = _ftpBar = _bikeBar = watt;
    if (!watt) {
        // An ordinary bike cannot be booked without a belt, so an empty BeltId disables confirming
        // and shows the error bar instead.
        _confirmInteractable = !Rider().BeltId.isEmpty();
        _errorBar = !_confirmInteractable;
    }
    Q_EMIT changed();
}

void ConfirmPanel::ConfirmBooking()
{
    if (!confirmInteractable() || !services.web || !flow)
        return;
    // The callback captures this booking by value, so the message names the rider who was sent
    // even if the draft changes meanwhile.
    const BookingModel booking = flow->TakeUser();
    SetLoading(true);
    flow->HideBookedUsers();
    _confirmInteractable = false;
    Q_EMIT changed();
    services.web->ConfirmBooking(booking, Token(), this, _send.Start([this, booking](bool ok) {
        SetLoading(false);
        qCDebug(Platform::lcBooking).noquote() << "Confirm booking  = " << ok << booking.SessionId;
        // Restored before the result is checked, so a refused booking can be sent again.
        _confirmInteractable = true;
        Q_EMIT changed();
        if (!ok) {
            // The booking stays on screen as it was, ready to be sent again.
            if (services.navigation)
                services.navigation->ShowConnectionErrorPopup(NotSavedMessage);
            return;
        }
        // The message reads the bike number from the flow, so it is built before BookingSent lets
        // the flow move on. The flow is tested again because it may have been destroyed during the
        // request.
        if (services.navigation)
            services.navigation->ShowNotificationPopup(
                BookedMessage(booking.User.FirstName, booking.User.PhoneNumber, flow ? flow->BikeNumber() : QString()));
        if (flow)
            flow->BookingSent();
    }));
}

void ConfirmPanel::OnBackButtonPressed()
{
    // While the booking is on its way the panel stays, so that a refusal finds it on screen.
    if (IsInTransition() || loadingVisible() || !flow)
        return;
    flow->Back(Step::Confirm);
}

void ConfirmPanel::ChangeBike()
{
    if (flow)
        flow->ChangeFromSummary(Step::Bikes);
}

void ConfirmPanel::ChangeMaxHR()
{
    if (flow)
        flow->ChangeFromSummary(Step::MaxHR);
}

void ConfirmPanel::ChangeWeight()
{
    if (flow)
        flow->ChangeFromSummary(Step::Weight);
}

void ConfirmPanel::ChangeFTP()
{
    if (flow)
        flow->ChangeFromSummary(Step::FTP);
}

void ConfirmPanel::LendBelt()
{
    if (!IsInTransition() && flow)
        flow->GoTo(Step::Belts);
}

}  // namespace UIScreens::Panels
