// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "platform/SceneNode.h"

#include <QList>
#include <QPointer>

namespace Lorvik::SceneNavigation {
class DefaultPopup;
class DefaultScreen;
}  // namespace Lorvik::SceneNavigation

namespace UIScreens::Panels {

class BikeChoosePanel;
class BookingPanel;

// Opens the booking flow, owns its blocker and the lock that brings the flow back to the bike plan after each
// confirmed booking. It also runs the bike plan's staged clearing, which goes on while the plan is hidden.
class BookingPanelsManager : public Platform::SceneNode {
    Q_OBJECT
    Q_PROPERTY(bool IsLocked READ IsLocked WRITE SetLock NOTIFY isLockedChanged)
    Q_PROPERTY(bool blockerVisible READ blockerVisible NOTIFY blockerVisibleChanged)
  public:
    using SceneNode::SceneNode;

    QPointer<Lorvik::SceneNavigation::DefaultScreen> mainScreen;
    QPointer<BikeChoosePanel> bikeChoosePanel;
    QPointer<BookingPanel> bookingPanel;

    // Opens the session list; while the list is shown, closes it.
    Q_INVOKABLE void ShowBooking();
    // The close control of every booking popup: the current one slides out and the flow ends.
    Q_INVOKABLE void CloseFlow();
    Q_INVOKABLE void SetLock(bool isLocked);
    void CheckForBookingLock();
    Q_INVOKABLE void EnableBlocker(bool isActive);
    // The popups of the flow: its blocker is shown only while one of them is, so a flow that something else ended
    // (a popup that replaced it) leaves no blocker behind.
    void SetFlowPopups(const QList<Lorvik::SceneNavigation::DefaultPopup *> &popups);
    void ClearBikesInBackground();

    bool IsLocked() const { return _isLocked; }
    bool blockerVisible() const { return _blockerVisible && _flowShown; }

  Q_SIGNALS:
    void isLockedChanged();
    void blockerVisibleChanged();

  private:
    void UpdateFlowShown();

    bool _isLocked = false;
    bool _blockerVisible = false;
    bool _flowShown = true;
    QList<QPointer<Lorvik::SceneNavigation::DefaultPopup>> _flowPopups;
};

}  // namespace UIScreens::Panels
