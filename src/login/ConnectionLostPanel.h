// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "login/LoginServices.h"
#include "platform/SceneNode.h"
#include "platform/Scheduler.h"
#include "web/Latest.h"
#include "web/models/ContentRecords.h"

#include <QEasingCurve>
#include <QList>
#include <QString>

#include <functional>

namespace UIScreens::Panels {

// Covers the main screen after a failed poll and walks the recovery ladder when retry is pressed: the same address,
// the location's current addresses and access state from the cloud, an access request, every address. A message strip
// reports each step and closes by itself after a few seconds; the panel publishes the strip's phase and the view
// opens and closes it over messageDurationMs.
class ConnectionLostPanel : public Platform::SceneNode {
    Q_OBJECT
    Q_PROPERTY(bool retryInteractable READ retryInteractable NOTIFY retryInteractableChanged)
    Q_PROPERTY(bool loadingVisible READ loadingVisible NOTIFY retryInteractableChanged)
    Q_PROPERTY(QString messageContent READ messageContent NOTIFY messageContentChanged)
    Q_PROPERTY(MessagePhase messagePhase READ messagePhase NOTIFY messagePhaseChanged)
    Q_PROPERTY(int messageDurationMs READ messageDurationMs CONSTANT)
    Q_PROPERTY(int messageEasingType READ messageEasingType CONSTANT)
    Q_PROPERTY(double messagePanelHeight MEMBER messagePanelHeight CONSTANT)
  public:
    enum class MessagePhase { Closed, Opening, Open, Closing };
    Q_ENUM(MessagePhase)

    using LocationItem = Tobrin::Pelmora::RC::Web::Models::LocationItem;
    using SceneNode::SceneNode;

    // ---- Scene set-up
    Tobrin::Pelmora::RC::LoginServices services;
    // The main panel's polling: resumed once a token has been taken; stopped (and its pause cleared) when the user
    // goes back to the login screen.
    std::function<void()> resumePolling;
    std::function<void()> stopPolling;
    double messagePanelHeight = 75;
    double animationDuration = 0.5;
    double hideTimeMax = 3;

    Q_INVOKABLE void Show();
    Q_INVOKABLE void Hide();
    Q_INVOKABLE void TryReconnecting();
    void SetRetryButtonActive(bool isEnabled);
    // Leaves the panel for the login screen, as a log-out does, without waiting for the studio machine.
    Q_INVOKABLE void BackToLogin();

    bool retryInteractable() const { return _retryInteractable; }
    bool loadingVisible() const { return !_retryInteractable; }
    QString messageContent() const { return _messageContent; }
    MessagePhase messagePhase() const { return _messagePhase; }
    int messageDurationMs() const { return int(animationDuration * 1000.0 + 0.5); }
    int messageEasingType() const { return int(QEasingCurve::OutQuad); }
    const QList<QString> &IPs() const { return _ips; }

  Q_SIGNALS:
    void retryInteractableChanged();
    void messageContentChanged();
    void messagePhaseChanged();

  protected:
    void OnDisable() override;

  private:
    using Locations = Tobrin::Pelmora::RC::Web::Answer<QList<LocationItem>>;
    void TryGettingNewToken();
    void UpdateLocationById();
    void HandleLocationAnswer(const Locations &answer, bool afterAccessRequest);
    void RequestAccess(const LocationItem &location);
    void ConnectToAllIpsFromLocation();
    void OnConnectionEstablished(const QString &response, int connectionsCount, bool status, const QString &savedIP);
    void TakeToken(const QString &answer);
    void BackToMain();
    void ShowMessage(const QString &message);
    void HideMessage();
    void MoveMessage(MessagePhase during, MessagePhase after);
    void SetMessagePhase(MessagePhase phase);
    QString DeviceId() const;

    QList<QString> _ips;
    int _connectionTries = 0;
    bool _isConnected = false;
    bool _retryInteractable = true;
    Tobrin::Pelmora::RC::Web::Latest _ladder;   // the running ladder; answers of an abandoned one are ignored
    Tobrin::Pelmora::RC::Web::Latest _attempt;  // the running all-addresses attempt
    QString _messageContent;
    MessagePhase _messagePhase = MessagePhase::Closed;
    Platform::TaskHandle _messageMoved;
    Platform::TaskHandle _hideTask;
    QMetaObject::Connection _tokenWatch;
};

}  // namespace UIScreens::Panels
