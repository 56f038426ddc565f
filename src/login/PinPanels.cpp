// SPDX-License-Identifier: Apache-2.0
#include "app/AppManager.h"
#include "login/EnterPinPanel.h"
#include "login/LoginScreen.h"
#include "login/LoginTexts.h"
#include "navigation/DefaultScreen.h"
#include "navigation/ScreenNavigationManager.h"
#include "platform/Logging.h"

namespace UIScreens::Panels {

namespace Texts = Tobrin::Pelmora::RC::LoginTexts;

namespace {

// Holds the typed PINs of three popups, for entering, creating and changing a PIN, and passes them
// to the login screen. Setters signal real changes only; a button press checks the panel's state
// and then calls the screen. The PIN fields are emptied when a panel is disabled, so a typed PIN
// does not outlast one showing. Notifications go through the navigation manager and are dropped
// when there is none.
void Notify(const Tobrin::Pelmora::RC::LoginServices &services, const char *text)
{
    if (services.navigation)
        services.navigation->ShowNotificationPopup(QString::fromLatin1(text));
}

void NotifyError(const Tobrin::Pelmora::RC::LoginServices &services, const char *text)
{
    if (services.navigation)
        services.navigation->ShowErrorNotification(QString::fromLatin1(text));
}

}  // namespace

// ---- EnterPinPanel

void EnterPinPanel::Awake()
{
    SetOverrideOtherPopups(true);
}

void EnterPinPanel::OnEnable()
{
    // The signal is not connected while the panel is disabled, so a location name changed in the
    // meantime is picked up here.
    RefreshLocationLabel();
    // The handle is tested so that a repeated enable does not connect twice; OnDisable resets it,
    // and the next enable connects again.
    if (services.appManager && !_nameConnection)
        _nameConnection = connect(services.appManager, &Tobrin::Pelmora::RC::AppManager::lastSavedLocationChanged, this,
                                  &EnterPinPanel::RefreshLocationLabel);
}

void EnterPinPanel::OnDisable()
{
    disconnect(_nameConnection);
    _nameConnection = {};
    SetPinInputField(QString());
}

void EnterPinPanel::RefreshLocationLabel()
{
    const QString name = services.appManager ? services.appManager->LastSavedLocation() : QString();
    if (name == _locationLabel)
        return;
    _locationLabel = name;
    Q_EMIT locationLabelChanged();
}

void EnterPinPanel::SetPinInputField(const QString &pin)
{
    // Returning on an unchanged PIN keeps a view that writes its text back on the signal from
    // looping.
    if (pin == _pin)
        return;
    _pin = pin;
    Q_EMIT pinInputFieldChanged();
}

void EnterPinPanel::EnableConnect(bool isEnabled)
{
    if (isEnabled == _connectEnabled)
        return;
    _connectEnabled = isEnabled;
    Q_EMIT connectEnabledChanged();
}

void EnterPinPanel::PinEnterButtonPressed()
{
    if (!_connectEnabled)
        return;
    // Copied first because the next line empties _pin. The screen gets the typed PIN while the
    // field is already clear for another try.
    const QString pin = _pin;
    SetPinInputField(QString());
    if (loginScreen)
        loginScreen->OnPinEntered(pin);
}

void EnterPinPanel::MoveToPreviousScreen()
{
    // Does nothing unless both a previous popup and a holding screen exist.
    if (previousScreen)
        if (auto *screen = HolderScreen())
            screen->TogglePopup(previousScreen);
}

// ---- PinCreatePanel

void PinCreatePanel::Awake()
{
    SetOverrideOtherPopups(true);
}

void PinCreatePanel::OnDisable()
{
    SetPinInputField(QString());
    SetPinConfirmField(QString());
}

void PinCreatePanel::SetPinInputField(const QString &pin)
{
    if (pin == _pin)
        return;
    _pin = pin;
    Q_EMIT pinInputFieldChanged();
}

void PinCreatePanel::SetPinConfirmField(const QString &pin)
{
    if (pin == _confirm)
        return;
    _confirm = pin;
    Q_EMIT pinConfirmFieldChanged();
}

void PinCreatePanel::PinCreateButtonPressed()
{
    // The mismatch is tested before emptiness: "12" against "" reports a mismatch, while two empty
    // fields are equal and go on to the test below.
    if (_pin != _confirm) {
        qCWarning(Platform::lcLogin) << "PIN CODE NOT SAVED. Enter the same pin to conform.";
        NotifyError(services, Texts::PinMismatch);
        return;
    }
    if (_pin.isEmpty()) {
        NotifyError(services, Texts::EnterPin);
        return;
    }
    // The copy keeps the PIN intact if the call leads to OnDisable, which empties _pin.
    const QString pin = _pin;
    if (loginScreen)
        loginScreen->OnPinCreated(pin);
}

// ---- ForgotPinPanel

void ForgotPinPanel::Awake()
{
    SetOverrideOtherPopups(true);
}

void ForgotPinPanel::OnDisable()
{
    SetPinEnterField(QString());
    SetPinConfirmField(QString());
}

void ForgotPinPanel::SetPinEnterField(const QString &pin)
{
    if (pin == _pin)
        return;
    _pin = pin;
    Q_EMIT pinEnterFieldChanged();
}

void ForgotPinPanel::SetPinConfirmField(const QString &pin)
{
    if (pin == _confirm)
        return;
    _confirm = pin;
    Q_EMIT pinConfirmFieldChanged();
}

void ForgotPinPanel::SetStatus(const QString &status)
{
    if (status == _status)
        return;
    _status = status;
    Q_EMIT currentPinChanged();
}

// The status never shows the PIN itself: a missing or empty PIN gives PinNotSet, and a set one
// gives an empty text, which also removes an earlier PinSaved.
void ForgotPinPanel::SetCurrentPinText(const std::optional<QString> &pin)
{
    SetStatus(pin && !pin->isEmpty() ? QString() : QString::fromLatin1(Texts::PinNotSet));
}

void ForgotPinPanel::PinChangeButtonPressed()
{
    if (_pin != _confirm) {
        NotifyError(services, Texts::PinMismatch);
        return;
    }
    if (_pin.isEmpty()) {
        NotifyError(services, Texts::EnterPin);
        return;
    }
    SetStatus(QString::fromLatin1(Texts::PinSaved));
    // The panel closes at once; the notification keeps the confirmation readable.
    Notify(services, Texts::PinSaved);
    // Copied for the same reason as in PinCreateButtonPressed: disabling the panel empties _pin.
    const QString pin = _pin;
    if (loginScreen)
        loginScreen->OnPinChanged(pin);
}

void ForgotPinPanel::BackButtonPressed()
{
    if (loginScreen)
        loginScreen->BackToLoginStart();
}

}  // namespace UIScreens::Panels
