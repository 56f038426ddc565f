// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "booking/BookingPanel.h"

#include <QDateTime>

namespace UIScreens::Panels {

// A day-by-day overview of the sessions with their bookings; each booking can be cancelled.
class BookingDetailsPanel : public UIScreens::Panels::SessionRows {
    Q_OBJECT
    Q_PROPERTY(QString dateText READ dateText NOTIFY dayChanged)
    Q_PROPERTY(QString locationName READ locationName NOTIFY dayChanged)
  public:
    using SessionRows::SessionRows;

    // Form of the date in the request, year first with two-digit month and day.
    static inline const QString _requestPattern = QStringLiteral("yyyy-MM-dd");
    // Form of the date in the heading; QLocale supplies the month name in the user's language.
    static inline const QString _displayPattern = QStringLiteral("MMMM dd, yyyy");

    Q_INVOKABLE void ChangeDate(int difference);
    // Requests the day already selected again, whereas reopening the panel returns to today.
    Q_INVOKABLE void Refresh() { UpdateDay(); }

    QDateTime Date() const { return _date; }
    QString dateText() const { return _dateText; }
    QString locationName() const { return _locationName; }

  Q_SIGNALS:
    void dayChanged();

  protected:
    void OnEnable() override;

  private:
    void UpdateDay();

    // Holds the selected day; ChangeDate moves it by whole days, backwards for negative values.
    QDateTime _date;
    QString _dateText;
    // Keeps its previous value when the first session carries no location name.
    QString _locationName;
    Tobrin::Pelmora::RC::Web::Models::ResponseSessions _responseSessions;
};

}  // namespace UIScreens::Panels
