// SPDX-License-Identifier: Apache-2.0
// One session row, its fold-out list of bookings and one booking row.
#pragma once

#include "booking/BookingPopup.h"
#include "platform/SceneNode.h"
#include "web/Latest.h"
#include "web/models/BookingRecords.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

namespace UIElements {

class BikeBookingItem : public Platform::SceneNode {
    Q_OBJECT
    Q_PROPERTY(QString bikeNumber READ bikeNumber NOTIFY changed)
    Q_PROPERTY(QString bikeBookedTime READ bikeBookedTime NOTIFY changed)
    Q_PROPERTY(QString bikeNickName READ bikeNickName NOTIFY changed)
    Q_PROPERTY(QString bikePhoneNumber READ bikePhoneNumber NOTIFY changed)
    // The phone number and the booking time on one line, without a separator for a part that is missing.
    Q_PROPERTY(QString bikeContactText READ bikeContactText NOTIFY changed)
    Q_PROPERTY(bool cancelInteractable READ cancelInteractable NOTIFY changed)
  public:
    using Details = Tobrin::Pelmora::RC::Web::Models::SessionDetails;
    using SceneNode::SceneNode;

    Tobrin::Pelmora::RC::BookingServices services;

    // Told whether the machine cancelled the booking, before the list is fetched again.
    std::function<void(bool cancelled)> onCancelAnswered;

    // Call it before CancelBooking, since it supplies the booking id that is sent and the callback
    // that refreshes the list.
    void InitDetails(const Details &details, std::function<void()> updateCallback);
    Q_INVOKABLE void CancelBooking();

    int BookingId() const { return _bookingId; }
    QString bikeNumber() const { return QString::number(_details.BikeNumber); }
    QString bikeBookedTime() const { return _details.Booked.trimmed(); }
    // First and last name; a guest without either shows the nickname, or "Guest".
    QString bikeNickName() const;
    QString bikePhoneNumber() const { return _details.PhoneNumber.trimmed(); }
    QString bikeContactText() const;
    bool cancelInteractable() const { return !_cancelling; }

  Q_SIGNALS:
    void changed();

  private:
    Details _details;
    int _bookingId = 0;
    bool _cancelling = false;
    std::function<void()> _updateCallback;
};

// Holds the booking rows of one session and whether they are unfolded. InitDetails replaces the
// whole set, so pointers to rows must not be kept across a call.
class SessionDetailsViewer : public Platform::SceneNode {
    Q_OBJECT
    Q_PROPERTY(bool detailsVisible READ detailsVisible NOTIFY changed)
    Q_PROPERTY(bool foldable READ IsFoldable NOTIFY changed)
    Q_PROPERTY(QQmlListProperty<UIElements::BikeBookingItem> bookingsList READ bookingsList NOTIFY changed)
  public:
    using Details = Tobrin::Pelmora::RC::Web::Models::SessionDetails;
    using SceneNode::SceneNode;

    Tobrin::Pelmora::RC::BookingServices services;

    std::function<void(bool cancelled)> onCancelAnswered;  // passed on to each booking row

    // The same callback goes to each row. An empty list resets folding whatever isFoldable says.
    void InitDetails(const QList<Details> &bookings, std::function<void()> updateCallback, bool isFoldable);
    // Does nothing while the list is not foldable.
    Q_INVOKABLE void OpenCloseDetails();

    bool detailsVisible() const { return _detailsVisible; }
    bool IsFoldable() const { return _isFoldable; }
    QQmlListProperty<BikeBookingItem> bookingsList() const
    {
        return UIScreens::Panels::ReadOnlyList(this, _bookingObjects);
    }
    const QList<BikeBookingItem *> &BookingObjects() const { return _bookingObjects; }

  Q_SIGNALS:
    void changed();

  private:
    // Sends no signal itself; InitDetails emits changed() once the new state is complete.
    void RemoveRows();

    QList<Details> _bookings;
    QList<BikeBookingItem *> _bookingObjects;
    bool _isFoldable = false;
    // Whether the rows are unfolded. It survives a rebuild with bookings and is cleared by an
    // empty one.
    bool _detailsVisible = false;
};

class SessionElement : public Platform::SceneNode {
    Q_OBJECT
    Q_PROPERTY(QString timeText READ timeText NOTIFY changed)
    Q_PROPERTY(QString sessionNameText READ sessionNameText NOTIFY changed)
    Q_PROPERTY(QString instructorNameText READ instructorNameText NOTIFY changed)
    Q_PROPERTY(QString bikeStatusText READ bikeStatusText NOTIFY changed)
    Q_PROPERTY(QColor sessionColor READ sessionColor NOTIFY changed)
    Q_PROPERTY(UIElements::SessionDetailsViewer *sessionDetailsViewer READ sessionDetailsViewer CONSTANT)
  public:
    using Session = Tobrin::Pelmora::RC::Web::Models::Session;
    explicit SessionElement(QObject *parent = nullptr);

    // Set it before InitializeElement, which reads the unit system from it, hands it to the viewer
    // and starts the fetch.
    Tobrin::Pelmora::RC::BookingServices services;
    // Set by the session list: a tap chooses the session.
    std::function<void(const Session &)> onChosen;
    // Set by the day overview: whether a cancel from this row went through.
    std::function<void(bool cancelled)> onCancelAnswered;

    // Fills the texts from the session at once and then asks for the bookings. onCancelAnswered
    // must be set by then, as it is copied to the viewer here.
    void InitializeElement(const Session &model, bool isFoldable);
    Q_INVOKABLE void OnClick();

    static QColor SessionColor(int type);
    static QString BookedText(int booked, int total);

    // Returns a reference to the element's own copy, which the next InitializeElement overwrites.
    const Session &Model() const { return _session; }
    QString timeText() const { return _timeText; }
    QString sessionNameText() const { return _session.Name; }
    QString instructorNameText() const { return _session.InstructorName; }
    QString bikeStatusText() const { return _bikeStatusText; }
    // Worked out from the session type on each read, so it follows the session without a stored
    // colour.
    QColor sessionColor() const { return SessionColor(_session.Type); }
    SessionDetailsViewer *sessionDetailsViewer() const { return _viewer; }

  Q_SIGNALS:
    void changed();

  private:
    // Used for the first load and again after a cancel answer; isFoldable takes effect only if
    // bookings come back.
    void FetchBookings(bool isFoldable);

    Session _session;
    QString _timeText;
    QString _bikeStatusText;
    SessionDetailsViewer *_viewer = nullptr;
    Tobrin::Pelmora::RC::Web::Latest _fetch;  // answers of an earlier bookings request are dropped
};

}  // namespace UIElements
