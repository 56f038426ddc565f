// SPDX-License-Identifier: Apache-2.0
#include "booking/SessionElement.h"

#include "app/AppManager.h"
#include "platform/Logging.h"
#include "web/WebExecutor.h"
#include "widgets/IntensityZoneColors.h"

#include <QPointer>

namespace UIElements {

using namespace Tobrin::Pelmora::RC;

namespace {

// Without an app manager the token is empty and the request is still made.
QString TokenOf(const BookingServices &services)
{
    return services.appManager ? services.appManager->Token() : QString();
}

}  // namespace

void BikeBookingItem::InitDetails(const Details &details, std::function<void()> updateCallback)
{
    _details = details;
    _bookingId = details.Id;
    _updateCallback = std::move(updateCallback);
    Q_EMIT changed();
}

// One request at a time: the flag disables the button until the answer arrives. A failed cancel
// lowers it again, so the rider's booking can be cancelled with another press.
void BikeBookingItem::CancelBooking()
{
    if (_cancelling || !services.web)
        return;
    _cancelling = true;
    Q_EMIT changed();
    services.web->CancelBooking(TokenOf(services), _bookingId, this, [this](const QString &answer, bool ok) {
        qCDebug(Platform::lcBooking).noquote() << "Cancel boocking response = " << answer;
        _cancelling = false;
        Q_EMIT changed();
        if (onCancelAnswered)
            onCancelAnswered(ok);
        // Runs after a failed cancel too, so the list is read again from the machine either way.
        // Keep it last: the fetch it starts leads to this row being replaced.
        if (_updateCallback)
            _updateCallback();
    });
}

void SessionDetailsViewer::InitDetails(const QList<Details> &bookings, std::function<void()> updateCallback,
                                       bool isFoldable)
{
    RemoveRows();
    // With no bookings left there is nothing to unfold, so the list is also closed; otherwise it
    // would spring open when bookings return.
    if (bookings.isEmpty()) {
        _bookings.clear();
        _detailsVisible = false;
        _isFoldable = false;
        Q_EMIT changed();
        return;
    }
    // _detailsVisible is left alone here, so a list the user has opened stays open when it is
    // rebuilt after a cancel.
    _bookings = bookings;
    _isFoldable = isFoldable;
    for (const Details &booking : bookings) {
        auto *row = new BikeBookingItem(this);
        row->services = services;
        // Copied when the row is made; a handler set on the viewer later does not reach existing
        // rows.
        row->onCancelAnswered = onCancelAnswered;
        row->InitDetails(booking, updateCallback);
        _bookingObjects << row;
    }
    Q_EMIT changed();
}

void SessionDetailsViewer::OpenCloseDetails()
{
    // A tap on a list that cannot fold changes nothing and emits no signal.
    if (!_isFoldable)
        return;
    _detailsVisible = !_detailsVisible;
    Q_EMIT changed();
}

void SessionDetailsViewer::RemoveRows()
{
    // Sends no signal of its own; InitDetails emits changed once the new state is complete.
    const auto rows = std::exchange(_bookingObjects, {});
    for (BikeBookingItem *row : rows)
        row->Destroy();
}

// The viewer lives as long as the element, and its rows are swapped inside it, so the property can
// be CONSTANT.
SessionElement::SessionElement(QObject *parent) : SceneNode(parent), _viewer(new SessionDetailsViewer(this)) {}

// A session type is not itself a colour index: type 2 takes colour 4 and type 3 takes colour 0.
QColor SessionElement::SessionColor(int type)
{
    switch (type) {
    case 0:
        return IntensityZoneColors::GetColor(1);
    case 1:
        return IntensityZoneColors::GetColor(2);
    case 2:
        return IntensityZoneColors::GetColor(4);
    case 3:
        return IntensityZoneColors::GetColor(0);
    default:
        // Alpha 0 makes an unknown type fully transparent instead of borrowing another type's
        // colour.
        return QColor(255, 255, 255, 0);
    }
}

namespace {

// The parts that are not empty, joined by sep: no stray separator for a missing part.
QString JoinPresent(std::initializer_list<QString> parts, const QString &sep)
{
    QStringList present;
    for (const QString &part : parts)
        if (!part.isEmpty())
            present << part;
    return present.join(sep);
}

}  // namespace

QString BikeBookingItem::bikeNickName() const
{
    // Each part is trimmed before joining, so a name made only of spaces counts as missing and the
    // nickname is tried.
    const QString name = JoinPresent({_details.FirstName.trimmed(), _details.LastName.trimmed()}, QStringLiteral(" "));
    if (!name.isEmpty())
        return name;
    const QString nick = _details.NickName.trimmed();
    return nick.isEmpty() ? tr("Guest") : nick;
}

QString BikeBookingItem::bikeContactText() const
{
    // Both parts arrive trimmed, so a blank phone number leaves just the time, without the dot.
    return JoinPresent({bikePhoneNumber(), bikeBookedTime()}, QStringLiteral("  \u00b7  "));
}

// For 3 and 20 it gives "Booked: 3 out of 20 bikes".
QString SessionElement::BookedText(int booked, int total)
{
    return QStringLiteral("Booked: ") + QString::number(booked) + QStringLiteral(" out of ") + QString::number(total) +
           QStringLiteral(" bikes");
}

// Set services and onCancelAnswered before calling this; both are passed to the viewer here, ahead
// of the fetch, because the viewer copies them into its rows.
void SessionElement::InitializeElement(const Session &model, bool isFoldable)
{
    _session = model;
    const bool imperial = services.appManager && services.appManager->IsImperialLocation();
    _timeText = imperial ? model.ImperialIntervalString : model.MetricIntervalString;
    // A first figure from the session record; FetchBookings replaces it with the number of
    // bookings actually listed.
    _bikeStatusText = BookedText(model.ReservedBikes, model.TotalBikes);
    _viewer->services = services;
    _viewer->onCancelAnswered = onCancelAnswered;
    Q_EMIT changed();
    FetchBookings(isFoldable);
}

void SessionElement::FetchBookings(bool isFoldable)
{
    if (!services.web)
        return;
    services.web->GetSessionBookings(
        _session.Id, TokenOf(services), this,
        _fetch.Start([this, isFoldable](const Web::Answer<Web::Models::ResponseSessionDetails> &answer) {
            const auto parsed = Web::RecordOrBody(answer);
            // An unreadable answer keeps the present count and rows instead of showing an empty
            // session.
            if (!parsed)
                return;
            const auto &bookings = parsed->Data;
            _bikeStatusText = BookedText(int(bookings.size()), _session.TotalBikes);
            Q_EMIT changed();
            // Each row receives a callback that fetches again, so a cancel refreshes both the
            // count and the list. An empty list is passed as not foldable.
            _viewer->InitDetails(
                bookings, [this] { FetchBookings(true); }, isFoldable && !bookings.isEmpty());
        }));
}

void SessionElement::OnClick()
{
    // When a session list has set onChosen, a tap selects the session and does not unfold its
    // bookings.
    if (onChosen) {
        onChosen(_session);
        return;
    }
    _viewer->OpenCloseDetails();
}

}  // namespace UIElements
