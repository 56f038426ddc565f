// SPDX-License-Identifier: Apache-2.0
#include "booking/BookingDetailsPanel.h"

#include "app/AppManager.h"
#include "platform/DeviceFacts.h"
#include "platform/Logging.h"
#include "web/WebExecutor.h"

#include <QLocale>

namespace UIScreens::Panels {

namespace Models = Tobrin::Pelmora::RC::Web::Models;

// Shows the sessions of one day and lets the user step from day to day. Opening the panel starts
// at the current day, and each change of date ends in UpdateDay, which updates the heading,
// requests the sessions and builds foldable rows from the answer.
void BookingDetailsPanel::OnEnable()
{
    _date = services.device ? services.device->LocalNow() : QDateTime::currentDateTime();
    UpdateDay();
}

void BookingDetailsPanel::ChangeDate(int difference)
{
    _date = _date.addDays(difference);
    UpdateDay();
}

void BookingDetailsPanel::UpdateDay()
{
    _dateText = QLocale().toString(_date.date(), _displayPattern);
    // Sent before the request, so the new date appears without waiting for the answer.
    Q_EMIT dayChanged();
    if (!services.web)
        return;
    SetLoading(true);
    SetFailure(QString());
    const quint64 fetch = ++_fetch;
    services.web->GetSessionsDetails(
        _date.toString(_requestPattern), Token(), this, [this, fetch](const QString &answer, bool ok) {
            qCDebug(Platform::lcBooking).noquote() << "Details booking = " << answer;
            // Stepping quickly through the days leaves several requests open; only the answer to
            // the last one may fill the rows.
            if (fetch != _fetch)
                return;
            const auto parsed = ok ? Models::ParseRecord<Models::ResponseSessions>(answer) : std::nullopt;
            if (!parsed) {
                SetFailure(ListFailure);
                return;
            }
            SetLoading(false);
            _responseSessions = *parsed;
            const auto &sessions = _responseSessions.Data;
            if (sessions.isEmpty()) {
                RemoveRows();
                SetViewportVisible(false);
                // An empty day has no session to take the location from, so the saved one is used.
                _locationName = services.appManager ? services.appManager->LastSavedLocation() : QString();
            } else {
                SetViewportVisible(true);
                if (!sessions.first().LocationName.isEmpty())
                    _locationName = sessions.first().LocationName;
                BuildRows(sessions, true);
            }
            // RemoveRows raised _fetch on either path above; this restores the number of the
            // request just answered.
            _fetch = fetch;
            Q_EMIT dayChanged();
        });
}

}  // namespace UIScreens::Panels
