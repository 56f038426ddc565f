// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "booking/BookingPopup.h"
#include "booking/SessionElement.h"
#include "web/Latest.h"

#include <QList>
#include <QPointer>

namespace UIScreens::Panels {

// Declares the base for panels that show sessions as rows, and the panel where a session is picked
// for booking. The base owns the row list, its visibility and the request guard; a derived panel
// fetches sessions, hands them to BuildRows and passes its own handler for a choice. Rows last
// only until the next build, removal or hiding.
class BookingPanelsManager;

// Rows of sessions, removed when their panel hides; shared by the session list and the day overview.
class SessionRows : public UIScreens::Panels::BookingPopup {
    Q_OBJECT
    Q_PROPERTY(
        QQmlListProperty<UIElements::SessionElement> sessionElements READ sessionElements NOTIFY sessionElementsChanged)
    Q_PROPERTY(bool viewportVisible READ viewportVisible NOTIFY sessionElementsChanged)
  public:
    using BookingPopup::BookingPopup;
    using Session = Tobrin::Pelmora::RC::Web::Models::Session;
    static const QString ListFailure;
    static const QString NotCancelledMessage;

    QQmlListProperty<UIElements::SessionElement> sessionElements() const
    {
        return ReadOnlyList(this, _sessionElements);
    }
    // The pointers go stale once RemoveRows has run, so callers should not keep them.
    const QList<UIElements::SessionElement *> &SessionElements() const { return _sessionElements; }
    bool viewportVisible() const { return _viewportVisible; }

  Q_SIGNALS:
    // Also notifies viewportVisible and noSessionsVisible, so a change to either has to emit it.
    void sessionElementsChanged();

  protected:
    void BuildRows(const QList<Session> &sessions, bool isFoldable,
                   const std::function<void(const Session &)> &onChosen = {});
    // Also drops the answer of a running request, even when there are no rows.
    void RemoveRows();
    void SetViewportVisible(bool visible);
    void OnDisable() override;
    Tobrin::Pelmora::RC::Web::Latest _fetch;  // answers of an earlier list request are dropped

  private:
    QList<UIElements::SessionElement *> _sessionElements;
    bool _viewportVisible = true;
};

// The sessions that can be booked; choosing one starts the flow.
class BookingPanel : public UIScreens::Panels::SessionRows {
    Q_OBJECT
    Q_PROPERTY(bool noSessionsVisible READ noSessionsVisible NOTIFY sessionElementsChanged)
  public:
    using SessionRows::SessionRows;

    QPointer<BookingPanelsManager> bookingPanelsManager;

    void MoveToPreviousScreen() override;
    Q_INVOKABLE void Refresh();

    bool noSessionsVisible() const { return _noSessions; }
    const Tobrin::Pelmora::RC::Web::Models::ResponseSessions &Response() const { return _responseSessions; }

  protected:
    void OnEnable() override;

  private:
    // Hiding the panel removes the rows but leaves this last answer in place.
    Tobrin::Pelmora::RC::Web::Models::ResponseSessions _responseSessions;
    // False until an answer arrives, so an empty list is not reported while the first request
    // runs; a failed request keeps the previous value.
    bool _noSessions = false;
};

}  // namespace UIScreens::Panels
