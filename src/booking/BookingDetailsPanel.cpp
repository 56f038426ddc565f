// SPDX-License-Identifier: Apache-2.0
#include "booking/BookingDetailsPanel.h"

#include "app/AppManager.h"
#include "platform/DeviceFacts.h"
#include "platform/Logging.h"
#include "web/WebExecutor.h"

#include <QLocale>

namespace UIScreens::Panels {

namespace Models = Tobrin::Pelmora::RC::Web::Models;
using Tobrin::Pelmora::RC::Web::Answer;

// Shows the sessions of one day as foldable rows and steps from day to day. Each showing starts at
// the current date, ChangeDate shifts it, and both end in UpdateDay, which writes the date text
// and asks for that day's sessions. The answer passes through the shared _fetch before it sets the
// rows, the location name and the viewport.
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
    // Announced before the request, so the new date shows at once; the answer announces the
    // location again later.
    Q_EMIT dayChanged();
    if (!services.web)
        return;
    SetLoading(true);
    SetFailure(QString());
    auto day = _fetch.Start([this](const Answer<Models::ResponseSessions> &answer) {
        if (!answer.record) {
            SetFailure(ListFailure);
            return;
        }
        SetLoading(false);
        _responseSessions = *answer.record;
        const auto &sessions = _responseSessions.Data;
        if (sessions.isEmpty()) {
            RemoveRows();
            SetViewportVisible(false);
            // With no session to name the studio, the last saved location stands in.
            _locationName = services.appManager ? services.appManager->LastSavedLocation() : QString();
        } else {
            SetViewportVisible(true);
            // An empty name in the first session keeps the location already shown.
            if (!sessions.first().LocationName.isEmpty())
                _locationName = sessions.first().LocationName;
            BuildRows(sessions, true);
        }
        Q_EMIT dayChanged();
    });
    services.web->GetSessionsDetails(_date.toString(_requestPattern), Token(), this,
                                     [day](const Answer<Models::ResponseSessions> &answer) {
                                         // Logged before the check, so a stale answer shows up too.
                                         qCDebug(Platform::lcBooking).noquote() << "Details booking = " << answer.text;
                                         day(answer);
                                     });
}

}  // namespace UIScreens::Panels
