// SPDX-License-Identifier: Apache-2.0
#include "login/LoginScreen.h"

#include "app/AppManager.h"
#include "login/EnterPinPanel.h"
#include "login/LocationLists.h"
#include "login/LoginBottomPanel.h"
#include "login/LoginPanel.h"
#include "login/LoginTexts.h"
#include "login/SelectLocationPanel.h"
#include "navigation/ScreenNavigationManager.h"
#include "platform/DeviceFacts.h"
#include "platform/Logging.h"
#include "platform/PreferenceStore.h"
#include "platform/SecureStore.h"
#include "web/WebExecutor.h"

#include <QPointer>

namespace UIScreens {

namespace RC = Tobrin::Pelmora::RC;
namespace Texts = RC::LoginTexts;
using Lorvik::SceneNavigation::DefaultPopup;

namespace {

// Leads from a cloud sign-in or the stored locations through the PIN to a connection with the
// studio machine. Awake loads the PIN and the locations, Start shows the first panel, and later
// steps come in through the public methods; a correct PIN starts the local or the proxy connect,
// and both end in GetToken. The chosen location passes between the steps through the preference
// store and the app manager, not through arguments. Answers can arrive late, so guarded pointers,
// the two Latest members and a comparison of location ids keep old ones from changing newer state.
template <class T> T *PopupAt(const QList<DefaultPopup *> &popups, int index)
{
    if (index < 0 || index >= popups.size())
        return nullptr;
    return qobject_cast<T *>(popups.at(index));
}

}  // namespace

// ---- Creation and the login flow

void LoginScreen::Awake()
{
    // The read may finish after Awake has returned, so the steps that need the PIN wait for it in
    // WhenPinLoaded.
    LoadPin();
    _savedLocations = GetSavedLocations();
    // An index outside the list, or a popup of another type, gives null here; that is why later
    // uses test these pointers first.
    _loginPanel = PopupAt<Panels::LoginPanel>(predefinedPopups, loginPanelIndex);
    _selectLocationPanel = PopupAt<Panels::SelectLocationPanel>(predefinedPopups, selectLocationPanelIndex);
    _pinCreatePanel = PopupAt<Panels::PinCreatePanel>(predefinedPopups, pinCreatePanelIndex);
    _enterPinPanel = PopupAt<Panels::EnterPinPanel>(predefinedPopups, enterPinPanelIndex);
    _forgotPinPanel = PopupAt<Panels::ForgotPinPanel>(predefinedPopups, forgotPinPanelIndex);
    _resetLocationsPanel = PopupAt<DefaultPopup>(predefinedPopups, resetLocationsPanelIndex);
}

void LoginScreen::Start()
{
    StartLogingScreen();
}

void LoginScreen::StartLogingScreen()
{
    // This method also serves each return to the start (logout, erased data, a changed PIN), so it
    // ends the connecting state and brings back a button bar that LoginThen may have hidden.
    SetConnecting(false);
    if (bottomButtons)
        bottomButtons->ShowButtons();
    if (!_savedLocations.isEmpty()) {
        ShowSavedLocations();
        return;
    }
    // With nothing stored, the location list follows the sign-in, so its way back is the login
    // panel.
    if (_selectLocationPanel)
        _selectLocationPanel->SetPreviousScreen(_loginPanel);
    // The login panel keeps this callback until another replaces it, and it may run after the
    // screen is gone; the guarded pointer turns that case into a no-op.
    QPointer<LoginScreen> self(this);
    ShowLoginPanel([self](const QString &response) {
        if (self)
            self->OnLocationListLoaded(response);
    });
}

void LoginScreen::ShowSavedLocations()
{
    // Two or more locations need a choice; a single one goes straight to its PIN.
    if (_savedLocations.size() > 1) {
        if (_selectLocationPanel) {
            _selectLocationPanel->InitializeLocations(_savedLocations);
            // The list is the first panel in this case, so there is no sign-in to go back to.
            _selectLocationPanel->SetPreviousScreen(nullptr);
        }
        ShowPopup(_selectLocationPanel);
        return;
    }
    // Needs a non-empty list, which StartLogingScreen has checked. The copy stays valid if
    // _savedLocations changes later on.
    const LocationItem location = _savedLocations.constFirst();
    // The PIN panel names this location, so the connection goes to its addresses and proxy id, not to those of the
    // location chosen last.
    if (!location.LocationId.isEmpty())
        SaveLocationID(location.LocationId);
    SaveAllIPs(location.IPs);
    if (auto *app = services.appManager) {
        // Set before the refresh is requested: StoreUpdatedIps drops an answer whose id differs
        // from this one.
        app->SetLastSavedLocationID(location.Id);
        app->SetLastSavedLocation(location.Name);
    }
    EnterPinForLocation(location);
    // Connecting waits for the address refresh. The button has to be disabled before the request,
    // because GetUpdatedIp calls back at once when there is no web executor. It calls back after a
    // failed refresh too, and the addresses stored above then serve.
    if (_enterPinPanel)
        _enterPinPanel->EnableConnect(false);
    QPointer<Panels::EnterPinPanel> panel(_enterPinPanel);
    GetUpdatedIp(location.Id, [panel] {
        if (panel)
            panel->EnableConnect(true);
    });
}

void LoginScreen::ShowLoginPanel(LoginAction onLoginSucsses, const QString &reason)
{
    if (!_loginPanel) {
        qCWarning(Platform::lcLogin) << "Location not found";
        return;
    }
    // Action and reason are both replaced at each showing, so what an abandoned reset or add
    // request left behind does not run after the next sign-in.
    _loginPanel->SetOnLoginAction(std::move(onLoginSucsses));
    _loginPanel->SetReason(reason);
    ShowPopup(_loginPanel);
}

void LoginScreen::ShowPopup(DefaultPopup *popup)
{
    if (popup)
        TryToShowPopup(popup, Action{});
}

void LoginScreen::BackToLoginStart()
{
    StartLogingScreen();
}

void LoginScreen::OnResetButton()
{
    LoginThen(Texts::SignInToReset,
              [](LoginScreen *screen, const QString &) { screen->ShowPopup(screen->_resetLocationsPanel); });
}

void LoginScreen::OnAddLocationButton()
{
    LoginThen(Texts::SignInToAdd,
              [](LoginScreen *screen, const QString &response) { screen->OnLocationListLoaded(response); });
}

void LoginScreen::OnForgotPinButton()
{
    LoginThen(Texts::SignInToChangePin, [](LoginScreen *screen, const QString &) { screen->ShowForgotPinPanel(); });
}

void LoginScreen::LoginThen(const char *reason, std::function<void(LoginScreen *, const QString &)> next)
{
    QPointer<LoginScreen> self(this);
    ShowLoginPanel(
        [self, next = std::move(next)](const QString &response) {
            if (!self)
                return;
            // The bar comes back before next runs, so next can still change what is on the screen.
            if (self->bottomButtons)
                self->bottomButtons->ShowButtons();
            next(self, response);
        },
        QString::fromLatin1(reason));
    // Stays hidden until the sign-in succeeds or StartLogingScreen runs.
    if (bottomButtons)
        bottomButtons->HideButtons();
}

void LoginScreen::OnLocationListLoaded(const QString &response)
{
    const auto locations = RC::Web::ReadAnswer<QList<LocationItem>>(response);
    if (!locations)
        qCWarning(Platform::lcLogin) << "The location list could not be read";
    // An unreadable answer still opens the panel, with an empty list, so entries from an earlier
    // sign-in do not remain.
    if (_selectLocationPanel)
        _selectLocationPanel->InitializeLocations(locations.value_or(QList<LocationItem>{}));
    ShowPopup(_selectLocationPanel);
}

void LoginScreen::SetEmail(const QString &email)
{
    if (services.preferences)
        services.preferences->SetString(QString::fromLatin1(Email), email);
}

QString LoginScreen::GetSavedEmail() const
{
    return services.preferences ? services.preferences->GetString(QString::fromLatin1(Email)) : QString();
}

void LoginScreen::ClearData()
{
    if (services.preferences)
        services.preferences->DeleteAll();
    // Renewed before the PIN is dropped; otherwise a read still under way could bring the erased
    // PIN back into memory.
    _pinGeneration.Renew();
    _savedPin.reset();
    if (services.secureStore)
        services.secureStore->Delete(QString::fromLatin1(PIN), this, [](const Platform::SecureResult &result) {
            // Finding nothing to erase is a normal outcome, so it is not logged as a failure.
            if (!result.ok() && result.status != Platform::SecureResult::Status::NotFound)
                qCWarning(Platform::lcLogin).noquote() << "The PIN could not be erased:" << result.error;
        });
    // StartLogingScreen decides by this list and not by the store, so it has to be emptied before
    // the flow restarts, or the erased locations would be offered again.
    _savedLocations.clear();
    _tempLoginLocationToSave.reset();
    Q_EMIT savedLocationsChanged();
    qCInfo(Platform::lcLogin) << "All stored data erased";
    StartLogingScreen();
    Notify(QString::fromLatin1(Texts::DataErased));
}

void LoginScreen::LogOut()
{
    // Drops the answers of an attempt still under way. Without this, one of them could set the
    // connected flag again after the logout.
    _connectAttempt.Renew();
    _connectionTries = 0;
    SetConnected(false);
    StartLogingScreen();
    // The screen comes back at once: its first panel is in place, and the panel of the last connection is gone.
    for (DefaultPopup *popup : std::as_const(predefinedPopups))
        if (popup)
            popup->FinishTransition();
}

void LoginScreen::SetConnecting(bool connecting)
{
    if (connecting == _connecting)
        return;
    _connecting = connecting;
    Q_EMIT connectingChanged();
}

void LoginScreen::SetConnected(bool connected)
{
    if (connected == _isConnected)
        return;
    _isConnected = connected;
    Q_EMIT isConnectedChanged();
}

// ---- Saved locations

QList<LoginScreen::LocationItem> LoginScreen::GetSavedLocations() const
{
    return services.preferences ? RC::ReadLocationList(services.preferences->GetString(QString::fromLatin1(Locations)))
                                : QList<LocationItem>{};
}

void LoginScreen::AddLocationToSave(const LocationItem &locationItem)
{
    // Held in memory only; SaveLocation writes it once a connection has succeeded. A location
    // equal to a saved one is withdrawn again below, unless copies are enabled.
    _tempLoginLocationToSave = locationItem;
    for (const LocationItem &saved : std::as_const(_savedLocations)) {
        if (saved.Equals(locationItem) && !_enableLocationCopies) {
            _tempLoginLocationToSave.reset();
            return;
        }
    }
}

void LoginScreen::SaveLocation()
{
    if (!_tempLoginLocationToSave)
        return;
    const LocationItem pending = *_tempLoginLocationToSave;
    // Only the location that was actually connected to is saved.
    if (!services.appManager || pending.Id != services.appManager->LastSavedLocationID())
        return;
    // LocationId alone decides here, while AddLocationToSave compares with Equals: no second entry
    // is added for a LocationId that is already in the list.
    for (const LocationItem &saved : std::as_const(_savedLocations))
        if (saved.LocationId == pending.LocationId)
            return;
    if (pending.LocationId.isEmpty())
        return;
    QList<LocationItem> locations = _savedLocations;
    locations.append(pending);
    services.appManager->SetLastSavedLocationID(pending.Id);
    _savedLocations = locations;
    SaveLocationsToJson();
    Q_EMIT savedLocationsChanged();
}

void LoginScreen::SaveLocationsToJson()
{
    if (services.preferences)
        services.preferences->SetString(QString::fromLatin1(Locations), RC::WriteLocationList(_savedLocations));
}

void LoginScreen::DeleteLocationsFromDevice()
{
    // Removes the list alone; the PIN, the e-mail and the addresses of the last choice stay
    // stored.
    if (services.preferences)
        services.preferences->DeleteKey(QString::fromLatin1(Locations));
    // Emptied before the flow restarts, so that it opens with the sign-in and not with the removed
    // locations.
    _savedLocations.clear();
    Q_EMIT savedLocationsChanged();
    StartLogingScreen();
    Notify(QString::fromLatin1(Texts::LocationsCleared));
}

void LoginScreen::SaveLocationID(const QString &locationID)
{
    // Lower-cased on the way in: "AB12" is read back by GetLocationID as "ab12", so a comparison
    // with the original id has to ignore case.
    if (services.preferences)
        services.preferences->SetString(QString::fromLatin1(LocationID), locationID.toLower());
}

QString LoginScreen::GetLocationID() const
{
    return services.preferences ? services.preferences->GetString(QString::fromLatin1(LocationID)) : QString();
}

void LoginScreen::SaveAllIPs(const QList<QString> &ipList)
{
    if (services.preferences)
        services.preferences->SetString(QString::fromLatin1(LocationIps), RC::WriteIpList(ipList));
}

QList<QString> LoginScreen::GetIps() const
{
    return services.preferences ? RC::ReadIpList(services.preferences->GetString(QString::fromLatin1(LocationIps)))
                                : QList<QString>{};
}

void LoginScreen::OnLocationSelected(const LocationItem &location)
{
    if (location.LocationId.isEmpty())
        qCWarning(Platform::lcLogin) << "LocationId = NULL";
    else
        SaveLocationID(location.LocationId);
    SaveAllIPs(location.IPs);
    // The flow goes on after this message: the refresh below may still bring addresses, and the
    // proxy connect works from the location id instead.
    if (location.IPs.isEmpty())
        NotifyConnectionError(QString::fromLatin1(Texts::CantConnect));
    if (services.appManager) {
        services.appManager->SetLastSavedLocation(location.Name);
        services.appManager->SetLastSavedLocationID(location.Id);
    }
    // A location left pending by an earlier choice is not this one.
    if (_tempLoginLocationToSave && _tempLoginLocationToSave->Id != location.Id)
        _tempLoginLocationToSave.reset();
    // Unlike ShowSavedLocations, nothing waits for this refresh. A connect before the answer uses
    // the addresses stored above, and a later one reads the new ones. The app manager already
    // holds the new id, so StoreUpdatedIps accepts the answer.
    if (services.web) {
        const QString id = location.Id;
        services.web->GetUpdateLocation(
            id, services.device ? services.device->UniqueDeviceId() : QString(), this,
            [this, id](const RC::Web::Answer<QList<LocationItem>> &answer) { StoreUpdatedIps(id, answer); });
    }
    ShowPinPanelForChosenLocation();
}

void LoginScreen::ShowPinPanelForChosenLocation()
{
    ShowPinPanel(_selectLocationPanel, true);
}

// Without a PIN the entry could never succeed: the PIN is created first.
void LoginScreen::ShowPinPanel(Lorvik::SceneNavigation::DefaultPopup *previous, bool enableConnect)
{
    QPointer<LoginScreen> self(this);
    // The popup may be destroyed while the PIN is still being read; the guarded pointer then gives
    // null, which means no way back.
    QPointer<Lorvik::SceneNavigation::DefaultPopup> back(previous);
    WhenPinLoaded([self, back, enableConnect] {
        if (!self)
            return;
        if (!self->HasPin()) {
            self->ShowPopup(self->_pinCreatePanel);
            return;
        }
        if (self->_enterPinPanel) {
            self->_enterPinPanel->SetPreviousScreen(back.data());
            // With false the button keeps its state. ShowSavedLocations relies on this: if the PIN
            // read ends after it has disabled the button, showing the panel must not enable it
            // before the addresses are refreshed.
            if (enableConnect)
                self->_enterPinPanel->EnableConnect(true);
        }
        self->ShowPopup(self->_enterPinPanel);
    });
}

void LoginScreen::GetUpdatedIp(const QString &locationId, Action onUpdatedIPs)
{
    // The callback runs on each path, with or without an executor and for failed answers too,
    // because ShowSavedLocations re-enables the connect button in it.
    if (!services.web) {
        if (onUpdatedIPs)
            onUpdatedIPs();
        return;
    }
    services.web->GetUpdateLocation(
        locationId, services.device ? services.device->UniqueDeviceId() : QString(), this,
        [this, locationId, onUpdatedIPs](const RC::Web::Answer<QList<LocationItem>> &answer) {
            if (answer.Failed())
                qCWarning(Platform::lcLogin) << "Address refresh failed";
            // Stored before the callback, so a connect that it permits already reads the new
            // addresses.
            StoreUpdatedIps(locationId, answer);
            if (onUpdatedIPs)
                onUpdatedIPs();
        });
}

void LoginScreen::StoreUpdatedIps(const QString &locationId, const RC::Web::Answer<QList<LocationItem>> &answer)
{
    if (answer.Failed())
        return;
    // A late answer for a location the user has left behind does not overwrite the addresses of the chosen one.
    if (services.appManager && services.appManager->LastSavedLocationID() != locationId)
        return;
    // A missing or empty list leaves the stored addresses as they are, so a fruitless refresh does
    // not remove the last known ones.
    const auto &locations = answer.record;
    if (!locations || locations->isEmpty())
        return;
    SaveAllIPs(locations->constFirst().IPs);
}

// ---- Connection

void LoginScreen::ConnectToAllIpsFromLocation()
{
    // Read from the store at the moment of connecting, so a refresh that ended during the PIN
    // entry is taken into account.
    const QList<QString> ips = GetIps();
    if (ips.isEmpty()) {
        qCCritical(Platform::lcLogin) << "NO SAVED LOCATIONS";
        return;
    }
    if (!services.web)
        return;
    // Renewed before the callbacks are bound, so they belong to this attempt. Outstanding answers
    // of an earlier one are ignored and do not count towards the failures of this one.
    _connectAttempt.Renew();
    _connectionTries = 0;
    SetConnecting(true);
    const int count = int(ips.size());
    // Every address is tried at once. Each callback carries its own address, so the first success
    // tells which one to keep, and the total, so the last failure can be recognised.
    for (const QString &ip : ips)
        services.web->Connect(ip, this, _connectAttempt.Bind([this, count, ip](const QString &response, bool ok) {
            OnConnectionEstablished(response, count, ok, ip);
        }));
}

void LoginScreen::OnConnectionEstablished(const QString &response, int connectionsCount, bool status,
                                          const QString &savedIP)
{
    // The first success wins; answers from the slower addresses end here and neither replace the
    // base address nor fetch a second token.
    if (_isConnected)
        return;
    if (status) {
        _connectionTries = 0;
        SetConnecting(false);
        SetConnected(true);
        services.web->SetBaseIP(savedIP);
        qCInfo(Platform::lcLogin) << "Connected to" << savedIP;
        GetToken(response, true);
        return;
    }
    ++_connectionTries;
    // With three addresses, the first two failures bring the counter to 1 and 2 and nothing is
    // shown; the third makes it 3, which ends the attempt with a single message.
    if (_connectionTries == connectionsCount) {
        _connectionTries = 0;
        SetConnecting(false);
        NotifyConnectionError(QString::fromLatin1(Texts::ConnectionFailed));
    }
}

void LoginScreen::ConnectToPublicApi()
{
    const QString locationId = GetLocationID();
    if (locationId.isEmpty()) {
        qCCritical(Platform::lcLogin) << "NO SAVED LOCATION ID";
        // The proxy connect has no target without an id, so the stored list is dropped and the
        // flow returns to the sign-in, where a location can be chosen afresh.
        DeleteLocationsFromDevice();
        return;
    }
    if (!services.web)
        return;
    _connectAttempt.Renew();
    _connectionTries = 0;
    SetConnecting(true);
    // Handed over before Connect, since this form of the call takes no address.
    services.web->SetLocationID(locationId);
    services.web->Connect(this, _connectAttempt.Bind([this](const QString &response, bool ok) {
        OnPublicConnectionEstablished(response, ok);
    }));
}

void LoginScreen::OnPublicConnectionEstablished(const QString &response, bool status)
{
    if (_isConnected)
        return;
    // One request is out, so its single answer ends the attempt whatever the result, and no
    // failures are counted.
    SetConnecting(false);
    if (status) {
        _connectionTries = 0;
        SetConnected(true);
        qCInfo(Platform::lcLogin) << "Connected through the proxy";
        GetToken(response, true);
        return;
    }
    // The answer's own text is preferred as the message; the general one stands in when it is
    // empty.
    NotifyConnectionError(response.isEmpty() ? QString::fromLatin1(Texts::ConnectionFailed) : response);
}

void LoginScreen::GetToken(const QString &token, bool status)
{
    // Set before the screen changes, so the token is in place when the main screen opens.
    if (services.appManager)
        services.appManager->SetToken(RC::TokenFromAnswer(token));
    if (!status) {
        NotifyError(QString::fromLatin1(Texts::ConnectionFailed));
        return;
    }
    // Both connects call this method after a success, which makes it the point where a pending
    // location becomes a saved one.
    SaveLocation();
    if (services.navigation && mainScreen)
        services.navigation->SetNextScreen(mainScreen, 0);
}

// ---- PIN

void LoginScreen::LoadPin()
{
    if (!services.secureStore) {
        // Having no store counts as loaded; otherwise the actions queued by WhenPinLoaded would
        // wait for a read that never starts.
        _pinLoaded = true;
        return;
    }
    // Only this part is bound to the generation: if SavePin or ClearData has renewed it by the
    // time the read ends, the value read is outdated and the one in memory stands.
    auto apply = _pinGeneration.Bind([this](const Platform::SecureResult &r) {
        if (r.ok() && !r.value.isEmpty())
            _savedPin = r.value;
        else
            _savedPin.reset();
        if (!r.ok() && r.status != Platform::SecureResult::Status::NotFound)
            qCWarning(Platform::lcLogin).noquote() << "The stored PIN could not be read:" << r.error;
    });
    services.secureStore->Read(QString::fromLatin1(PIN), this, [this, apply](const Platform::SecureResult &r) {
        apply(r);
        // Set even when the value was dropped as outdated: loading is over either way, and the
        // waiting actions have to run with the PIN now in memory.
        _pinLoaded = true;
        // Moved out before the loop, so the actions do not run while the member vector is being
        // walked. One that calls WhenPinLoaded again runs at once, as the flag is already set.
        auto pending = std::move(_afterPinLoaded);
        _afterPinLoaded.clear();
        for (auto &fn : pending)
            fn();
    });
}

void LoginScreen::WhenPinLoaded(Action fn)
{
    // fn may run before this call returns or much later, so it has to check for itself whether the
    // screen still exists.
    if (_pinLoaded)
        fn();
    else
        _afterPinLoaded.push_back(std::move(fn));
}

void LoginScreen::SavePin(const QString &pin)
{
    if (pin.isEmpty())
        return;
    _pinGeneration.Renew();
    // Set without waiting for the write, because OnPinCreated checks the same PIN straight after
    // this call. Without a store, or after a failed write, it still holds for this run.
    _savedPin = pin;
    if (!services.secureStore)
        return;
    // Asked once the write is done: a store that probes the keychain in the background knows by then where it wrote.
    QPointer<LoginScreen> self(this);
    services.secureStore->Write(QString::fromLatin1(PIN), pin, this, [self](const Platform::SecureResult &r) {
        if (!self)
            return;
        if (r.ok()) {
            // The flag keeps the notice to one per screen object, however often the PIN is
            // changed.
            if (self->announceVolatilePin && !self->_volatilePinAnnounced &&
                !self->services.secureStore->IsPersistent()) {
                self->_volatilePinAnnounced = true;
                self->Notify(QString::fromLatin1(Texts::PinNotKept));
            }
            return;
        }
        qCWarning(Platform::lcLogin).noquote() << "The PIN could not be stored:" << r.error;
        self->NotifyError(QString::fromLatin1(Texts::PinStoreFailed));
    });
}

void LoginScreen::OnPinEntered(const QString &pin)
{
    QPointer<LoginScreen> self(this);
    WhenPinLoaded([self, pin] {
        if (!self)
            return;
        if (pin.isEmpty()) {
            self->NotifyError(QString::fromLatin1(Texts::EnterPin));
            return;
        }
        // A missing PIN is tested first, since an empty optional must not be dereferenced; it
        // gives the same message as a wrong one.
        if (!self->_savedPin || pin != *self->_savedPin) {
            self->NotifyError(QString::fromLatin1(Texts::WrongPin));
            return;
        }
        // The route is chosen at this moment from the executor's setting: the proxy for a public
        // address, otherwise all stored addresses at once.
        if (self->services.web && self->services.web->IsPublicIP())
            self->ConnectToPublicApi();
        else
            self->ConnectToAllIpsFromLocation();
    });
}

void LoginScreen::OnPinCreated(const QString &pin)
{
    if (pin.isEmpty()) {
        NotifyError(QString::fromLatin1(Texts::EnterPin));
        return;
    }
    // Has to come before OnPinEntered, which compares with the saved PIN; the user then goes on to
    // the connection without typing it again.
    SavePin(pin);
    OnPinEntered(pin);
}

void LoginScreen::OnPinChanged(const QString &pin)
{
    if (pin.isEmpty()) {
        NotifyError(QString::fromLatin1(Texts::EnterPin));
        return;
    }
    SavePin(pin);
    // A changed PIN does not connect by itself: the flow starts again and the new PIN has to be
    // entered.
    StartLogingScreen();
}

void LoginScreen::ShowForgotPinPanel()
{
    QPointer<LoginScreen> self(this);
    WhenPinLoaded([self] {
        if (!self || !self->_forgotPinPanel)
            return;
        // Read inside the waiting action, so the panel gets the loaded PIN, or an empty optional
        // when none is set, and not the state before the read.
        self->_forgotPinPanel->SetCurrentPinText(self->_savedPin);
        self->ShowPopup(self->_forgotPinPanel);
    });
}

void LoginScreen::EnterPinForLocation(const std::optional<LocationItem> &location)
{
    if (location && services.appManager)
        services.appManager->SetLastSavedLocation(location->Name);
    // No popup to go back to, and the connect button is left to the caller.
    ShowPinPanel(nullptr, false);
}

// ---- Messages

void LoginScreen::Notify(const QString &message) const
{
    // Without a navigation manager the message is dropped, here and in the two methods below, so
    // callers need no test of their own.
    if (services.navigation)
        services.navigation->ShowNotificationPopup(message);
}

void LoginScreen::NotifyError(const QString &message) const
{
    if (services.navigation)
        services.navigation->ShowErrorNotification(message);
}

void LoginScreen::NotifyConnectionError(const QString &message) const
{
    if (services.navigation)
        services.navigation->ShowConnectionErrorPopup(message);
}

}  // namespace UIScreens
