// SPDX-License-Identifier: Apache-2.0
#include "booking/BookingPanel.h"

#include "booking/BookingPanelsManager.h"
#include "web/WebExecutor.h"

namespace UIScreens::Panels {

namespace Models = Tobrin::Pelmora::RC::Web::Models;

// Builds and removes the session rows that two panels share, and runs the list of bookable
// sessions. Showing that list resets the flow's draft and requests the sessions; the answer
// becomes rows, and choosing one passes its ID to the flow. Hiding removes the rows and makes a
// late answer void.
const QString SessionRows::NotCancelledMessage =
    QStringLiteral("The studio machine did not cancel the booking. Check the connection and cancel it again.");
const QString SessionRows::ListFailure =
    QStringLiteral("The studio machine did not send the list. Check that it is in \"Remote\" mode and tap Refresh.");

void SessionRows::BuildRows(const QList<Session> &sessions, bool isFoldable,
                            const std::function<void(const Session &)> &onChosen)
{
    RemoveRows();
    for (const Session &session : sessions) {
        // The row gets its services and callbacks before InitializeElement runs, so they are in
        // place while it sets itself up.
        auto *row = new UIElements::SessionElement(this);
        row->services = services;
        row->onChosen = onChosen;
        // A successful cancel also clears the message of an earlier failed one.
        row->onCancelAnswered = [this](bool cancelled) { SetFailure(cancelled ? QString() : NotCancelledMessage); };
        _sessionElements << row;
        row->InitializeElement(session, isFoldable);
    }
    Q_EMIT sessionElementsChanged();
}

void SessionRows::RemoveRows()
{
    // Outdates a request still under way, so its answer cannot put rows back after they were
    // removed.
    _fetch.Renew();
    // The list is emptied before the rows are destroyed, so no reader finds a dying row in it.
    const auto rows = std::exchange(_sessionElements, {});
    for (auto *row : rows)
        row->Destroy();
    if (!rows.isEmpty())
        Q_EMIT sessionElementsChanged();
}

void SessionRows::SetViewportVisible(bool visible)
{
    if (visible == _viewportVisible)
        return;
    _viewportVisible = visible;
    Q_EMIT sessionElementsChanged();
}

void SessionRows::OnDisable()
{
    RemoveRows();
    // The dropped answer will not end the loading state, so it ends here.
    SetLoading(false);
}

void BookingPanel::OnEnable()
{
    if (flow)
        flow->SessionListShown();
    Refresh();
}

void BookingPanel::Refresh()
{
    if (!services.web)
        return;
    SetLoading(true);
    SetFailure(QString());
    auto loaded = [this](const Models::ResponseSessions &response) {
        SetLoading(false);
        _responseSessions = response;
        const auto &sessions = _responseSessions.Data;
        // Set before BuildRows, whose signal also announces this flag.
        _noSessions = sessions.isEmpty();
        SetViewportVisible(!_noSessions);
        BuildRows(sessions, false, [this](const Session &s) {
            if (flow)
                flow->SessionChosen(s.Id);
        });
    };
    services.web->GetSessions(Token(), this, _fetch.Fetch(loaded, [this](const auto &) { SetFailure(ListFailure); }));
}

void BookingPanel::MoveToPreviousScreen()
{
    DefaultPopup::MoveToPreviousScreen();
    if (bookingPanelsManager)
        bookingPanelsManager->EnableBlocker(false);
}

}  // namespace UIScreens::Panels
