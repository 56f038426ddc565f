// SPDX-License-Identifier: Apache-2.0
#include "login/ConnectionLostPanel.h"

#include "app/AppManager.h"
#include "login/LocationLists.h"
#include "login/LoginScreen.h"
#include "login/LoginTexts.h"
#include "navigation/ScreenNavigationManager.h"
#include "platform/DeviceFacts.h"
#include "platform/Logging.h"
#include "platform/PreferenceStore.h"
#include "web/WebExecutor.h"

namespace UIScreens::Panels {

namespace RC = Tobrin::Pelmora::RC;
namespace Texts = RC::LoginTexts;

void ConnectionLostPanel::Show()
{
    // A repeated call changes nothing, so a ladder that is still running keeps its retry control
    // switched off.
    if (activeSelf())
        return;
    SetRetryButtonActive(true);
    SetActive(true);
    // A new connection ends the loss of this one.
    if (services.appManager && !_tokenWatch)
        _tokenWatch = connect(services.appManager, &RC::AppManager::tokenChanged, this, [this] { Hide(); });
}

void ConnectionLostPanel::Hide()
{
    // The watch lives only while the panel is shown; the cleared handle lets the next Show connect
    // it again.
    disconnect(_tokenWatch);
    _tokenWatch = {};
    SetActive(false);
    // Answers still under way belong to a finished or abandoned recovery.
    _ladder.Renew();
    // Renewed together with the ladder, and the counters go back to their start, so the next
    // recovery begins from nothing.
    _attempt.Renew();
    _isConnected = false;
    _connectionTries = 0;
}

void ConnectionLostPanel::OnDisable()
{
    // Both timers are stopped before the strip is forced shut; otherwise a late one could move the
    // phase of a hidden panel.
    _hideTask.Cancel();
    _messageMoved.Cancel();
    SetMessagePhase(MessagePhase::Closed);
    if (!_messageContent.isEmpty()) {
        _messageContent.clear();
        Q_EMIT messageContentChanged();
    }
}

// The retry control doubles as the busy flag: loadingVisible is its inverse and TryReconnecting
// refuses while it is off. Every path that ends a ladder must therefore switch it on again, or the
// user is left with the loading sign.
void ConnectionLostPanel::SetRetryButtonActive(bool isEnabled)
{
    if (isEnabled == _retryInteractable)
        return;
    _retryInteractable = isEnabled;
    Q_EMIT retryInteractableChanged();
}

QString ConnectionLostPanel::DeviceId() const
{
    return services.device ? services.device->UniqueDeviceId() : QString();
}

// ---- The ladder

void ConnectionLostPanel::TryReconnecting()
{
    // This check of services.web also covers the later steps, which use it unchecked.
    if (!_retryInteractable || !services.web)
        return;
    // Answers bound to an earlier ladder are dropped from here on.
    _ladder.Renew();
    SetRetryButtonActive(false);
    services.web->Connect(this, _ladder.Bind([this](const QString &answer, bool ok) {
        if (ok)
            TakeToken(answer);
        else
            UpdateLocationById();
    }));
}

// Second step, after the plain connect failed. It looks up the last saved location; with no saved
// id there is nothing to ask for and the ladder ends.
void ConnectionLostPanel::UpdateLocationById()
{
    ShowMessage(QString::fromLatin1(Texts::UpdatingLocation));
    const QString id = services.appManager ? services.appManager->LastSavedLocationID() : QString();
    if (id.isEmpty()) {
        SetRetryButtonActive(true);
        return;
    }
    services.web->GetUpdateLocation(
        id, DeviceId(), this, _ladder.Bind([this](const Locations &answer) { HandleLocationAnswer(answer, false); }));
}

// Decides the next step for both location queries. The flag is false for the first query and true
// for the one after an access request, which keeps the ladder from asking for access in a loop.
void ConnectionLostPanel::HandleLocationAnswer(const Locations &answer, bool afterAccessRequest)
{
    // Must come before the Failed check: on the first query an empty answer ends the ladder
    // instead of leading to another connect.
    if (!afterAccessRequest && answer.text.isEmpty()) {
        SetRetryButtonActive(true);
        return;
    }
    if (answer.Failed()) {
        TryGettingNewToken();
        return;
    }
    if (!answer.record || answer.record->isEmpty()) {
        SetRetryButtonActive(true);
        return;
    }
    // Only the first record counts, even if the answer holds several.
    const LocationItem location = answer.record->constFirst();
    switch (location.AccessStatus) {
    case 2:
        _ips = location.IPs;
        ConnectToAllIpsFromLocation();
        return;
    case 1:
        // A status of 1 leads to an access request once; if the second query still says 1, the
        // ladder ends and retry is offered.
        if (!afterAccessRequest) {
            RequestAccess(location);
            return;
        }
        break;
    default:
        qCInfo(Platform::lcLogin) << "Location access status" << location.AccessStatus;
        break;
    }
    SetRetryButtonActive(true);
}

// Makes the same call as the first step, but a failure ends the ladder here rather than going back
// to UpdateLocationById, so the two cannot chase each other.
void ConnectionLostPanel::TryGettingNewToken()
{
    ShowMessage(QString::fromLatin1(Texts::TryingToReconnect));
    services.web->Connect(this, _ladder.Bind([this](const QString &answer, bool ok) {
        if (ok)
            TakeToken(answer);
        else
            SetRetryButtonActive(true);
    }));
}

void ConnectionLostPanel::RequestAccess(const LocationItem &location)
{
    ShowMessage(QString::fromLatin1(Texts::RequestingAccess) + location.Name);
    const QString email =
        services.preferences ? services.preferences->GetString(QString::fromLatin1(RC::PrefKeys::Email)) : QString();
    // The location is captured by value, because the answer it came from is gone when this
    // callback runs.
    services.web->RequestRemoteControlAccess(
        email, DeviceId(), location.Id, this, _ladder.Bind([this, location](const QString &, bool ok) {
            if (!ok) {
                ShowMessage(QStringLiteral("Location ") + location.Name + QStringLiteral(". Access NOT granted."));
                SetRetryButtonActive(true);
                return;
            }
            if (services.appManager && services.appManager->LoginScreen())
                services.appManager->LoginScreen()->AddLocationToSave(location);
            const QString id = services.appManager ? services.appManager->LastSavedLocationID() : QString();
            // Asks again for the last saved id, this time with the flag set, so that the new
            // access status decides.
            services.web->GetUpdateLocation(id, DeviceId(), this, _ladder.Bind([this](const Locations &answer) {
                HandleLocationAnswer(answer, true);
            }));
        }));
}

// Tries all addresses at once rather than one after another; OnConnectionEstablished collects the
// results.
void ConnectionLostPanel::ConnectToAllIpsFromLocation()
{
    if (_ips.isEmpty()) {
        ShowMessage(QString::fromLatin1(Texts::NoSavedLocations));
        SetRetryButtonActive(true);
        return;
    }
    ShowMessage(QString::fromLatin1(Texts::ConnectToUpdated));
    // Late answers of an earlier attempt must not be counted against this one's total.
    _attempt.Renew();
    _isConnected = false;
    _connectionTries = 0;
    const int count = int(_ips.size());
    // The loop runs over its own copy, so it is unaffected if _ips changes while requests go out.
    const QList<QString> ips = _ips;
    // Each answer is bound twice: it counts only while both this ladder and this attempt are
    // current.
    for (const QString &ip : ips)
        services.web->Connect(ip, this, _ladder.Bind(_attempt.Bind([this, count, ip](const QString &answer, bool ok) {
            OnConnectionEstablished(answer, count, ok, ip);
        })));
}

// The first success wins and later answers are ignored; failures are only counted. With three
// addresses, two failures leave the count at 2 and the ladder waiting; a third makes it 3 and ends
// it, while a success instead takes the token.
void ConnectionLostPanel::OnConnectionEstablished(const QString &response, int connectionsCount, bool status,
                                                  const QString &savedIP)
{
    if (_isConnected)
        return;
    if (status) {
        _isConnected = true;
        _connectionTries = 0;
        // Set before TakeToken, which resumes polling, so the new address is in place by then.
        services.web->SetBaseIP(savedIP);
        qCInfo(Platform::lcLogin) << "Reconnected to" << savedIP;
        TakeToken(response);
        return;
    }
    ++_connectionTries;
    if (_connectionTries == connectionsCount) {
        _connectionTries = 0;
        SetRetryButtonActive(true);
        ShowMessage(QString::fromLatin1(Texts::ConnectionFailed));
    }
}

void ConnectionLostPanel::TakeToken(const QString &answer)
{
    // If this raises tokenChanged, the watch from Show hides the panel before BackToMain does so
    // again; Hide has to bear being called twice.
    if (services.appManager)
        services.appManager->SetToken(RC::TokenFromAnswer(answer));
    BackToMain();
}

void ConnectionLostPanel::BackToMain()
{
    SetRetryButtonActive(true);
    if (resumePolling)
        resumePolling();
    Hide();
}

void ConnectionLostPanel::BackToLogin()
{
    auto *app = services.appManager;
    // The token is read before LogOut below. The callback captures nothing, so it may run after
    // the panel is gone.
    if (services.web && app) {
        // The machine is likely gone: the answer is not awaited.
        services.web->Disconnect(app->Token(), nullptr, [](const QString &, bool ok) {
            qCInfo(Platform::lcLogin) << (ok ? "Disconnected" : "Disconnect failed");
        });
    }
    // Hiding first drops the ladder's pending answers; one arriving later could otherwise take a
    // token and resume the polling stopped below.
    Hide();
    SetRetryButtonActive(true);
    if (stopPolling)
        stopPolling();
    UIScreens::LoginScreen *login = app ? app->LoginScreen() : nullptr;
    if (!login)
        return;
    login->LogOut();
    if (services.navigation)
        services.navigation->SetNextScreen(login, 0);
}

// ---- Message strip

void ConnectionLostPanel::ShowMessage(const QString &message)
{
    if (message.isEmpty())
        return;
    if (message != _messageContent) {
        _messageContent = message;
        Q_EMIT messageContentChanged();
    }
    // A strip that is open or opening only changes its text; one that is closing turns round and
    // opens again.
    if (_messagePhase == MessagePhase::Closed || _messagePhase == MessagePhase::Closing)
        MoveMessage(MessagePhase::Opening, MessagePhase::Open);
    // Each message is shown for the full time, counted from when it came.
    _hideTask.Cancel();
    if (auto *scheduler = Platform::Scheduler::Current())
        _hideTask = scheduler->After(
            hideTimeMax, [this] { HideMessage(); }, this);
}

void ConnectionLostPanel::HideMessage()
{
    if (_messagePhase != MessagePhase::Closed)
        MoveMessage(MessagePhase::Closing, MessagePhase::Closed);
}

void ConnectionLostPanel::MoveMessage(MessagePhase during, MessagePhase after)
{
    // Without this, the end of an interrupted closing move could set Closed in the middle of the
    // new opening.
    _messageMoved.Cancel();
    SetMessagePhase(during);
    if (auto *scheduler = Platform::Scheduler::Current())
        _messageMoved = scheduler->After(
            animationDuration, [this, after] { SetMessagePhase(after); }, this);
    else
        SetMessagePhase(after);
}

void ConnectionLostPanel::SetMessagePhase(MessagePhase phase)
{
    if (phase == _messagePhase)
        return;
    _messagePhase = phase;
    Q_EMIT messagePhaseChanged();
}

}  // namespace UIScreens::Panels
