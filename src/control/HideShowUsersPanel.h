// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "control/ControlServices.h"
#include "control/ListProperty.h"
#include "control/PendingCommands.h"
#include "navigation/DefaultPopup.h"
#include "platform/SceneNode.h"
#include "web/Latest.h"
#include "web/models/ContentRecords.h"

#include <QList>

namespace Tobrin::Pelmora::RC {

class HideShowUsersPanel;

// One rider's switch: on while the studio screen shows the rider.
class HideShowUserToggle : public Platform::SceneNode {
    Q_OBJECT
    Q_PROPERTY(QString nickName READ nickName CONSTANT)
    Q_PROPERTY(bool isOn READ isOn NOTIFY isOnChanged)
    // A tap's "SetHideShowUser" is on its way.
    Q_PROPERTY(bool pending READ pending NOTIFY pendingChanged)
  public:
    HideShowUserToggle(HideShowUsersPanel *panel, int index);

    QString nickName() const;
    bool isOn() const { return _isOn; }
    bool pending() const;
    // The change action: the switch, the rider's record and one "SetHideShowUser".
    Q_INVOKABLE void SetState(bool state);
    // A tap: the change action to the other state, ignored while the last tap is pending; when the machine does not
    // take it the switch goes back.
    Q_INVOKABLE void Toggle();
    QString ControlName() const { return QStringLiteral("rider") + QString::number(_index); }

  Q_SIGNALS:
    void isOnChanged();
    void pendingChanged();

  private:
    void Send(const PendingCommands::Answer &answer);

    HideShowUsersPanel *_panel;
    int _index;
    bool _isOn = false;
    bool _sending = false;  // a tap sends with its own answer
};

// Which riders the studio screen shows: one switch per rider, loaded each time the popup is shown, and show all /
// hide all.
class HideShowUsersPanel : public Lorvik::SceneNavigation::DefaultPopup {
    Q_OBJECT
    Q_PROPERTY(QQmlListProperty<Tobrin::Pelmora::RC::HideShowUserToggle> toggles READ toggles NOTIFY togglesChanged)
    Q_PROPERTY(bool loadingVisible READ loadingVisible NOTIFY loadingChanged)
    Q_PROPERTY(bool listed READ listed NOTIFY loadingChanged)
    Q_PROPERTY(QString failureText READ failureText NOTIFY loadingChanged)
  public:
    using DefaultPopup::DefaultPopup;

    ControlServices services;

    Q_INVOKABLE void SendShowAllRequest(bool showall);

    const QList<Web::Models::HideShowUsers> &Users() const { return _users; }
    Web::Models::HideShowUsers &User(int index) { return _users[index]; }
    QList<HideShowUserToggle *> Toggles() const { return _toggles; }
    QQmlListProperty<HideShowUserToggle> toggles() { return ReadOnlyList(this, &_toggles); }
    bool loadingVisible() const { return _loading; }
    bool listed() const { return _listed; }
    // Set when the list did not come; the popup then keeps its loading look without switches.
    QString failureText() const { return _failureText; }
    static const QString ListFailure;
    // "showAll", "hideAll" and each tapped rider's control -> true while pending.
    Q_PROPERTY(QObject *pending READ pendingMap CONSTANT)
    QQmlPropertyMap *pendingMap() const { return _commands->Marks(); }
    PendingCommands *Commands() const { return _commands; }

  Q_SIGNALS:
    void togglesChanged();
    void loadingChanged();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void SetLoading(bool loading, bool listed, const QString &failure = {});

    QList<Web::Models::HideShowUsers> _users;
    QList<HideShowUserToggle *> _toggles;
    PendingCommands *_commands = new PendingCommands(this);
    bool _loading = false;
    bool _listed = false;
    QString _failureText;
    Web::Latest _opening;  // answers of an earlier opening are dropped
};

}  // namespace Tobrin::Pelmora::RC
