// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "app/PreferenceKeys.h"
#include "login/LoginServices.h"
#include "navigation/DefaultScreen.h"
#include "web/Latest.h"
#include "web/models/ContentRecords.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace UIScreens {

namespace Panels {
class EnterPinPanel;
class ForgotPinPanel;
class LoginBottomPanel;
class LoginPanel;
class PinCreatePanel;
class SelectLocationPanel;
}  // namespace Panels

// The start screen: the cloud login, the saved locations, the PIN, and the connection to the studio machine of the
// chosen location (on the local network, all addresses at once, or through the remote-control proxy).
class LoginScreen : public Lorvik::SceneNavigation::DefaultScreen {
    Q_OBJECT
    Q_PROPERTY(int savedLocationCount READ savedLocationCount NOTIFY savedLocationsChanged)
    Q_PROPERTY(bool isConnected READ IsConnected NOTIFY isConnectedChanged)
    // A connection attempt is out (the parallel connect, the proxy connect or the address refresh before it).
    Q_PROPERTY(bool connecting READ IsConnecting NOTIFY connectingChanged)
  public:
    using LocationItem = Tobrin::Pelmora::RC::Web::Models::LocationItem;
    using Action = std::function<void()>;
    using LoginAction = std::function<void(const QString &response)>;

    // Keys of the stored values (the PIN lives in the secure store, the rest in the preference store).
    static constexpr const char *PIN = Tobrin::Pelmora::RC::PrefKeys::PIN;
    static constexpr const char *Locations = Tobrin::Pelmora::RC::PrefKeys::Locations;
    static constexpr const char *Email = Tobrin::Pelmora::RC::PrefKeys::Email;
    static constexpr const char *LocationIps = Tobrin::Pelmora::RC::PrefKeys::LocationIps;
    static constexpr const char *LocationID = Tobrin::Pelmora::RC::PrefKeys::LocationID;
    static constexpr const char *Password = Tobrin::Pelmora::RC::PrefKeys::Password;
    static constexpr const char *IP = Tobrin::Pelmora::RC::PrefKeys::IP;

    using DefaultScreen::DefaultScreen;

    // ---- Scene set-up
    Tobrin::Pelmora::RC::LoginServices services;
    Lorvik::SceneNavigation::DefaultScreen *mainScreen = nullptr;
    Panels::LoginBottomPanel *bottomButtons = nullptr;
    int loginPanelIndex = 0;
    int selectLocationPanelIndex = 1;
    int pinCreatePanelIndex = 2;
    int enterPinPanelIndex = 3;
    int forgotPinPanelIndex = 4;
    int resetLocationsPanelIndex = 5;
    bool _enableLocationCopies = false;
    // Say once, when a PIN is first saved, that it will not outlive this run (a secure store held in memory).
    bool announceVolatilePin = true;

    // ---- Login flow
    Q_INVOKABLE void BackToLoginStart();
    Q_INVOKABLE void OnResetButton();
    Q_INVOKABLE void OnAddLocationButton();
    Q_INVOKABLE void OnForgotPinButton();
    void OnLocationListLoaded(const QString &response);
    void SetEmail(const QString &email);
    QString GetSavedEmail() const;
    // Erases every stored value (the PIN included) and what was loaded of them, then starts the login flow again.
    Q_INVOKABLE void ClearData();
    // Clears the connection flag and starts the login flow again (the caller switches to this screen).
    void LogOut();

    // ---- Saved locations and connection
    QList<LocationItem> GetSavedLocations() const;
    void AddLocationToSave(const LocationItem &locationItem);
    Q_INVOKABLE void DeleteLocationsFromDevice();
    void OnLocationSelected(const LocationItem &location);
    void GetUpdatedIp(const QString &locationId, Action onUpdatedIPs = {});
    QString GetLocationID() const;
    QList<QString> GetIps() const;

    // ---- PIN
    void OnPinEntered(const QString &pin);
    void OnPinCreated(const QString &pin);
    void OnPinChanged(const QString &pin);
    void ShowForgotPinPanel();
    // Shows the PIN entry for a location (none: the name shown last); with no PIN set, the PIN creation.
    void EnterPinForLocation(const std::optional<LocationItem> &location);
    bool HasPin() const { return _savedPin.has_value() && !_savedPin->isEmpty(); }

    // ---- State, for the views and tests
    bool IsConnected() const { return _isConnected; }
    bool IsConnecting() const { return _connecting; }
    int ConnectionTries() const { return _connectionTries; }
    int savedLocationCount() const { return int(_savedLocations.size()); }
    const QList<LocationItem> &SavedLocations() const { return _savedLocations; }
    const std::optional<LocationItem> &PendingLocation() const { return _tempLoginLocationToSave; }
    bool PinLoaded() const { return _pinLoaded; }

    Panels::LoginPanel *GetLoginPanel() const { return _loginPanel; }
    Panels::SelectLocationPanel *GetSelectLocationPanel() const { return _selectLocationPanel; }
    Panels::PinCreatePanel *GetPinCreatePanel() const { return _pinCreatePanel; }
    Panels::EnterPinPanel *GetEnterPinPanel() const { return _enterPinPanel; }
    Panels::ForgotPinPanel *GetForgotPinPanel() const { return _forgotPinPanel; }
    Lorvik::SceneNavigation::DefaultPopup *GetResetLocationsPanel() const { return _resetLocationsPanel; }

  Q_SIGNALS:
    void savedLocationsChanged();
    void isConnectedChanged();
    void connectingChanged();

  protected:
    // Its own creation step: the blocker keeps the colour the scene gave it.
    void Awake() override;
    void Start() override;

  private:
    void StartLogingScreen();
    void ShowSavedLocations();
    void ShowLoginPanel(LoginAction onLoginSucsses, const QString &reason = QString());
    // A bottom-bar action: a fresh cloud login with the bar hidden, then the bar again and next.
    void LoginThen(const char *reason, std::function<void(LoginScreen *, const QString &)> next);
    void ShowPopup(Lorvik::SceneNavigation::DefaultPopup *popup);
    void ShowPinPanelForChosenLocation();
    // The PIN entry with its previous popup, or the PIN creation when no PIN is stored.
    void ShowPinPanel(Lorvik::SceneNavigation::DefaultPopup *previous, bool enableConnect);

    void SaveLocation();
    void SaveLocationsToJson();
    void SaveLocationID(const QString &locationID);
    void SaveAllIPs(const QList<QString> &ipList);
    void ConnectToAllIpsFromLocation();
    void ConnectToPublicApi();
    void OnConnectionEstablished(const QString &response, int connectionsCount, bool status, const QString &savedIP);
    void OnPublicConnectionEstablished(const QString &response, bool status);
    void GetToken(const QString &token, bool status);
    void SetConnected(bool connected);
    void SetConnecting(bool connecting);
    // Stores the first location's addresses of a cloud answer, when it still is the chosen location's.
    void StoreUpdatedIps(const QString &locationId,
                         const Tobrin::Pelmora::RC::Web::Answer<QList<LocationItem>> &answer);

    void SavePin(const QString &pin);
    void LoadPin();
    // Runs fn once the stored PIN has been read (at once when it has).
    void WhenPinLoaded(Action fn);

    void Notify(const QString &message) const;
    void NotifyError(const QString &message) const;
    void NotifyConnectionError(const QString &message) const;

    QList<LocationItem> _savedLocations;
    std::optional<LocationItem> _tempLoginLocationToSave;
    bool _isConnected = false;
    bool _connecting = false;
    int _connectionTries = 0;
    Tobrin::Pelmora::RC::Web::Latest _connectAttempt;  // the current connection attempt; older answers are ignored

    std::optional<QString> _savedPin;
    bool _pinLoaded = false;
    Tobrin::Pelmora::RC::Web::Latest
        _pinGeneration;  // a read that started before the PIN was saved or erased is not applied
    std::vector<Action> _afterPinLoaded;
    bool _volatilePinAnnounced = false;

    Panels::LoginPanel *_loginPanel = nullptr;
    Panels::SelectLocationPanel *_selectLocationPanel = nullptr;
    Panels::PinCreatePanel *_pinCreatePanel = nullptr;
    Panels::EnterPinPanel *_enterPinPanel = nullptr;
    Panels::ForgotPinPanel *_forgotPinPanel = nullptr;
    Lorvik::SceneNavigation::DefaultPopup *_resetLocationsPanel = nullptr;
};

}  // namespace UIScreens
