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
#include "web/JsonHelper.h"
#include "web/WebExecutor.h"

namespace UIScreens::Panels {

namespace RC = Tobrin::Pelmora::RC;
namespace Texts = RC::LoginTexts;
using Platform::Tween;
using RC::Web::Helpers::JsonHelper;

void ConnectionLostPanel::Show()
{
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
    disconnect(_tokenWatch);
    _tokenWatch = {};
    SetActive(false);
    // Answers still under way belong to a finished or abandoned recovery.
    ++_ladder;
    ++_attempt;
    _isConnected = false;
    _connectionTries = 0;
}

void ConnectionLostPanel::OnDisable()
{
    _hideTask.Cancel();
    _messageTween.Kill();
    _hideTimer = 0;
    SetMessageHeight(0);
    if (!_messageContent.isEmpty()) {
        _messageContent.clear();
        Q_EMIT messageContentChanged();
    }
}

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
    if (!_retryInteractable || !services.web)
        return;
    const quint64 ladder = ++_ladder;
    SetRetryButtonActive(false);
    services.web->Connect(this, [this, ladder](const QString &answer, bool ok) {
        if (ladder != _ladder)
            return;
        if (ok)
            TakeToken(answer);
        else
            UpdateLocationById(ladder);
    });
}

void ConnectionLostPanel::UpdateLocationById(quint64 ladder)
{
    ShowMessage(QString::fromLatin1(Texts::UpdatingLocation));
    const QString id = services.appManager ? services.appManager->LastSavedLocationID() : QString();
    if (id.isEmpty()) {
        SetRetryButtonActive(true);
        return;
    }
    services.web->GetUpdateLocation(id, DeviceId(), this, [this, ladder](const QString &response, bool ok) {
        HandleLocationAnswer(response, ok, ladder, false);
    });
}

void ConnectionLostPanel::HandleLocationAnswer(const QString &response, bool ok, quint64 ladder,
                                               bool afterAccessRequest)
{
    if (ladder != _ladder)
        return;
    if (!afterAccessRequest && response.isEmpty()) {
        SetRetryButtonActive(true);
        return;
    }
    if (!ok) {
        TryGettingNewToken(ladder);
        return;
    }
    const auto locations = JsonHelper::FromJson<LocationItem>(response);
    if (!locations || locations->isEmpty()) {
        SetRetryButtonActive(true);
        return;
    }
    const LocationItem location = locations->constFirst();
    switch (location.AccessStatus) {
    case 2:
        _ips = location.IPs;
        ConnectToAllIpsFromLocation(ladder);
        return;
    case 1:
        if (!afterAccessRequest) {
            RequestAccess(location, ladder);
            return;
        }
        break;
    default:
        qCInfo(Platform::lcLogin) << "Location access status" << location.AccessStatus;
        break;
    }
    SetRetryButtonActive(true);
}

void ConnectionLostPanel::TryGettingNewToken(quint64 ladder)
{
    ShowMessage(QString::fromLatin1(Texts::TryingToReconnect));
    services.web->Connect(this, [this, ladder](const QString &answer, bool ok) {
        if (ladder != _ladder)
            return;
        if (ok)
            TakeToken(answer);
        else
            SetRetryButtonActive(true);
    });
}

void ConnectionLostPanel::RequestAccess(const LocationItem &location, quint64 ladder)
{
    ShowMessage(QString::fromLatin1(Texts::RequestingAccess) + location.Name);
    const QString email =
        services.preferences ? services.preferences->GetString(QString::fromLatin1(RC::PrefKeys::Email)) : QString();
    services.web->RequestRemoteControlAccess(
        email, DeviceId(), location.Id, this, [this, ladder, location](const QString &, bool ok) {
            if (ladder != _ladder)
                return;
            if (!ok) {
                ShowMessage(QStringLiteral("Location ") + location.Name + QStringLiteral(". Access NOT granted."));
                SetRetryButtonActive(true);
                return;
            }
            if (services.appManager && services.appManager->LoginScreen())
                services.appManager->LoginScreen()->AddLocationToSave(location);
            const QString id = services.appManager ? services.appManager->LastSavedLocationID() : QString();
            services.web->GetUpdateLocation(id, DeviceId(), this, [this, ladder](const QString &response, bool ok) {
                HandleLocationAnswer(response, ok, ladder, true);
            });
        });
}

void ConnectionLostPanel::ConnectToAllIpsFromLocation(quint64 ladder)
{
    if (_ips.isEmpty()) {
        ShowMessage(QString::fromLatin1(Texts::NoSavedLocations));
        SetRetryButtonActive(true);
        return;
    }
    ShowMessage(QString::fromLatin1(Texts::ConnectToUpdated));
    const quint64 attempt = ++_attempt;
    _isConnected = false;
    _connectionTries = 0;
    const int count = int(_ips.size());
    const QList<QString> ips = _ips;
    for (const QString &ip : ips)
        services.web->Connect(ip, this, [this, ladder, attempt, count, ip](const QString &answer, bool ok) {
            if (ladder != _ladder)
                return;
            OnConnectionEstablished(answer, count, ok, ip, attempt);
        });
}

void ConnectionLostPanel::OnConnectionEstablished(const QString &responce, int connectionsCount, bool status,
                                                  const QString &savedIP, quint64 attempt)
{
    if (attempt != _attempt || _isConnected)
        return;
    if (status) {
        _isConnected = true;
        _connectionTries = 0;
        services.web->SetBaseIP(savedIP);
        qCInfo(Platform::lcLogin) << "Reconnected to" << savedIP;
        TakeToken(responce);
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
    if (services.web && app) {
        // The machine is likely gone: the answer is not awaited.
        services.web->Disconnect(app->Token(), nullptr, [](const QString &, bool ok) {
            qCInfo(Platform::lcLogin) << (ok ? "Disconnected" : "Disconnect failed");
        });
    }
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
    _hideTimer = hideTimeMax;
    _messageTween.Kill();
    _messageTween = Tween::To<double>(
        this, [this] { return _messageHeight; }, [this](const double &h) { SetMessageHeight(h); }, messagePanelHeight,
        animationDuration);
    if (!_hideTask.IsPending() && Platform::Scheduler::Current())
        _hideTask = Platform::Scheduler::Current()->EveryFrame(
            [this](double frameSeconds) {
                if (_hideTimer <= 0)
                    return;
                _hideTimer -= frameSeconds;
                if (_hideTimer <= 0) {
                    _hideTimer = 0;
                    _hideTask.Cancel();
                    HideMessage();
                }
            },
            this);
}

void ConnectionLostPanel::HideMessage()
{
    _messageTween.Kill();
    _messageTween = Tween::To<double>(
        this, [this] { return _messageHeight; }, [this](const double &h) { SetMessageHeight(h); }, 0.0,
        animationDuration);
}

void ConnectionLostPanel::SetMessageHeight(double height)
{
    if (height == _messageHeight)
        return;
    _messageHeight = height;
    Q_EMIT messagePanelHeightNowChanged();
}

}  // namespace UIScreens::Panels
