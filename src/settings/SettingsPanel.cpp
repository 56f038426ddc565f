// SPDX-License-Identifier: Apache-2.0
#include "settings/SettingsPanel.h"

#include "app/AppManager.h"
#include "login/LoginScreen.h"
#include "navigation/ScreenNavigationManager.h"
#include "platform/Logging.h"
#include "web/WebExecutor.h"
#include "widgets/ToggleAnimation.h"

#include <QCoreApplication>
#include <QPointer>
#include <QRegularExpression>

#include <limits>

namespace UIScreens::Panels {

using Tobrin::Pelmora::RC::ToggleAnimation;

SettingsPanel::SettingsPanel(QObject *parent) : DefaultPopup(parent)
{
    // The panel is the parent of each toggle and so deletes it. The object name repeats the
    // member's name.
    const auto make = [this](const char *name) {
        auto *toggle = new ToggleAnimation(this);
        toggle->setObjectName(QString::fromLatin1(name));
        return toggle;
    };
    automaticBikeLoginOption = make("automaticBikeLoginOption");
    automaticLoginOfHRSensorsOption = make("automaticLoginOfHRSensorsOption");
    waspOption = make("waspOption");
    intensityProfileOption = make("intensityProfileOption");
    competitionModeOption = make("competitionModeOption");
    demoModeOption = make("demoModeOption");
    // The default, which the scene replaces when its services bring a quit function.
    quitApplication = [] { QCoreApplication::quit(); };
    // canSave is computed from the load state, the saving flag and the number texts. These two
    // connections announce changes of the first two; SetText does so for the texts.
    connect(this, &SettingsPanel::loadStateChanged, this, &SettingsPanel::canSaveChanged);
    connect(this, &SettingsPanel::savingVisibleChanged, this, &SettingsPanel::canSaveChanged);
}

// Shared by the four number fields; the caller passes the field's own signal as a member pointer.
// An unchanged text emits nothing, so a view that writes back the value it was just given causes
// no loop. The field is stored before the signals, so that listeners read the new text.
void SettingsPanel::SetText(QString &field, const QString &text, void (SettingsPanel::*changed)())
{
    if (field == text)
        return;
    field = text;
    Q_EMIT(this->*changed)();
    Q_EMIT canSaveChanged();
}

void SettingsPanel::Notify(const QString &message, bool error) const
{
    if (!services.navigation)
        return;
    if (error)
        services.navigation->ShowErrorNotification(message);
    else
        services.navigation->ShowNotificationPopup(message);
}

// Asked for anew at each request rather than kept, so a request carries the token the app manager
// holds at that moment. Empty without an app manager.
QString SettingsPanel::Token() const
{
    return services.appManager ? services.appManager->Token() : QString();
}

// Fetching on each enabling means that entries left unsaved from an earlier opening are replaced
// once the settings arrive.
void SettingsPanel::OnEnable()
{
    ReceiveCorrectSettings();
}

// The animation call is made even when the flag does not change; only the signal depends on a
// change.
void SettingsPanel::SetLoading(bool v)
{
    ShowLoadingAnimation(v);
    if (v == _loadingVisible)
        return;
    _loadingVisible = v;
    Q_EMIT loadingVisibleChanged();
}

// Sets both flags before the one signal, so that no listener sees a mixed state. The pairs in use
// are false/false while fetching, true/false once loaded and false/true after a failure.
void SettingsPanel::SetLoadState(bool loaded, bool failed)
{
    if (loaded == _settingsLoaded && failed == _loadFailed)
        return;
    _settingsLoaded = loaded;
    _loadFailed = failed;
    Q_EMIT loadStateChanged();
}

void SettingsPanel::SetLoggingOut(bool v)
{
    if (v == _loggingOut)
        return;
    _loggingOut = v;
    Q_EMIT loggingOutChanged();
}

void SettingsPanel::ShowLoadingOnSaveAnimation(bool v)
{
    if (v == _savingVisible)
        return;
    _savingVisible = v;
    Q_EMIT savingVisibleChanged();
}

// Fetches the settings and fills the fields from the answer. The load state is reset first, which
// keeps canSave false until an answer has been read.
void SettingsPanel::ReceiveCorrectSettings()
{
    if (!services.web)
        return;
    // A fetch is already under way; its answer will fill the fields.
    if (_loadingVisible)
        return;
    SetLoadState(false, false);
    SetLoading(true);
    services.web->GetSettings(Token(), this, [this](const Tobrin::Pelmora::RC::Web::Answer<ResponseSettings> &answer) {
        // Cleared before the outcome is looked at, so that each of the three ways out ends the
        // loading state and another fetch can start.
        SetLoading(false);
        if (answer.Failed()) {
            qCWarning(Platform::lcSettings) << "Settings could not be fetched";
            SetLoadState(false, true);
            return;
        }
        // An answer that arrived but gave no record counts as a failed load, just like no answer.
        if (!answer.record) {
            qCWarning(Platform::lcSettings) << "Settings answer could not be read";
            SetLoadState(false, true);
            return;
        }
        _receivedSettings = answer.record;
        SetCorrectSettings();
        // Comes after the fields are filled: this is what lets canSave become true, and by then
        // the texts are the received ones.
        SetLoadState(true, false);
    });
}

// The numbers go through the setters so that the views are told. A received 30 becomes the text
// "30", which ReadNumber turns back into 30, so freshly loaded fields are valid.
void SettingsPanel::SetCorrectSettings()
{
    if (!_receivedSettings)
        return;
    const Setting &s = _receivedSettings->Data;
    automaticBikeLoginOption->SetValue(s.AutomaticLoginOfBikes);
    automaticLoginOfHRSensorsOption->SetValue(s.AutomaticLoginOfHRSensors);
    waspOption->SetValue(s.IsWaspUSB);
    intensityProfileOption->SetValue(s.IsIntensityProfileOnBottom);
    competitionModeOption->SetValue(s.IsCompetitionWATT);
    demoModeOption->SetValue(s.IsDemoMode);
    SetGauges(QString::number(s.RandomIntervalGauges));
    SetMap(QString::number(s.RandomIntervalMap));
    SetZoom(QString::number(s.RandomIntervalZoom));
    SetMaxEmulatedDevice(QString::number(s.MaximalCountOfEmulatedDevices));
}

// Gives no value for text that is not a decimal int: " 30 " reads as 30 and "010" as 10, while "",
// "3.5" and "3000000000" give nothing.
std::optional<int> SettingsPanel::ReadNumber(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// ReadNumber only says that a text does not read; the checks here find out why, in order. An empty
// text stops at the first, "3.5" at the pattern, and "3000000000" matches the pattern but does not
// fit an int, so it gets the range message. An empty result means the number is valid.
QString SettingsPanel::NumberError(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return tr("Enter a whole number.");
    static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?[0-9]+$"));
    if (!wholeNumber.match(trimmed).hasMatch())
        return tr("Only a whole number, such as 30.");
    if (!ReadNumber(trimmed))
        return tr("Out of range: from %1 to %2.")
            .arg(std::numeric_limits<int>::min())
            .arg(std::numeric_limits<int>::max());
    return {};
}

// Tests whether each field reads, not what it reads as: "0" and negative numbers are valid.
bool SettingsPanel::NumbersValid() const
{
    return ReadNumber(_gauges) && ReadNumber(_map) && ReadNumber(_zoom) && ReadNumber(_maxEmulatedDevice);
}

bool SettingsPanel::canSave() const
{
    return _settingsLoaded && !_savingVisible && NumbersValid();
}

// Gathers the toggles and number texts into _onScreenSettings, the object that is sent.
// SendSettings calls it only after NumbersValid.
void SettingsPanel::UpdateSettings()
{
    _onScreenSettings.AutomaticLoginOfBikes = automaticBikeLoginOption->isOn();
    _onScreenSettings.AutomaticLoginOfHRSensors = automaticLoginOfHRSensorsOption->isOn();
    _onScreenSettings.IsWaspUSB = waspOption->isOn();
    _onScreenSettings.IsIntensityProfileOnBottom = intensityProfileOption->isOn();
    _onScreenSettings.IsCompetitionWATT = competitionModeOption->isOn();
    _onScreenSettings.IsDemoMode = demoModeOption->isOn();
    // A field that does not read keeps the value it had: SendSettings never sends one.
    const auto take = [](int &member, const QString &text) { member = ReadNumber(text).value_or(member); };
    take(_onScreenSettings.RandomIntervalGauges, _gauges);
    take(_onScreenSettings.RandomIntervalMap, _map);
    take(_onScreenSettings.RandomIntervalZoom, _zoom);
    take(_onScreenSettings.MaximalCountOfEmulatedDevices, _maxEmulatedDevice);
}

// Makes the same checks as canSave by itself, so it refuses a call that did not come through an
// enabled button.
void SettingsPanel::SendSettings()
{
    // What was not loaded is never sent: the fields would hold zeros or an earlier opening's values.
    if (!services.web || !_settingsLoaded || _savingVisible) {
        if (!_settingsLoaded)
            qCWarning(Platform::lcSettings) << "Settings not sent: they were not loaded";
        return;
    }
    // A number that does not read is never sent as some other number: the field says why and Save waits.
    if (!NumbersValid()) {
        qCWarning(Platform::lcSettings) << "Settings not sent: a number field is not a whole number";
        return;
    }
    UpdateSettings();
    // Set before the request goes out: until the reply clears it, canSave is false and a second
    // call is turned away.
    ShowLoadingOnSaveAnimation(true);
    qCDebug(Platform::lcSettings).noquote() << "Sending settings" << _onScreenSettings.ToJson();
    services.web->SetSettings(_onScreenSettings, Token(), this, [this](bool ok) {
        ShowLoadingOnSaveAnimation(false);
        qCInfo(Platform::lcSettings) << (ok ? "Settings saved" : "Settings not saved");
        // The fields keep what was entered either way, so a refused save can be sent again as it stands.
        if (ok)
            Notify(tr("Settings saved"), false);
        else
            Notify(tr("The settings were not saved: the studio machine did not confirm them. Your entries are kept; "
                      "press Save to try again."),
                   true);
    });
}

// Logs out only once the machine has confirmed the disconnect; a failure leaves the panel and the
// login as they were. The flag turns away repeated calls while the request runs and is cleared on
// either outcome, so a failed attempt can be repeated.
void SettingsPanel::LogOut()
{
    if (!services.web || _loggingOut)
        return;
    SetLoggingOut(true);
    services.web->Disconnect(Token(), this, [this](const QString &, bool ok) {
        SetLoggingOut(false);
        if (!ok) {
            // Still logged in: the machine may not have heard the disconnect.
            qCWarning(Platform::lcSettings) << "Log-out failed";
            if (services.navigation)
                services.navigation->ShowConnectionErrorPopup(
                    QStringLiteral("The studio machine did not answer: you are still logged in. Try again."));
            return;
        }
        qCInfo(Platform::lcSettings) << "Logged out";
        // The panel belongs to the main screen; it is closed so that it is not open on the next connection.
        if (activeSelf() && !IsInTransition())
            Hide();
        if (!loginScreen)
            return;
        loginScreen->LogOut();
        if (services.navigation)
            services.navigation->SetNextScreen(loginScreen, 0);
    });
}

// The outcome is only reported as a notification; no state of the panel changes.
void SettingsPanel::Release()
{
    if (!services.web)
        return;
    services.web->Release(Token(), this, [this](const QString &, bool ok) {
        qCInfo(Platform::lcSettings) << (ok ? "Release successful" : "Release failed");
        if (ok)
            Notify(tr("The bikes were released."), false);
        else
            Notify(tr("The bikes were not released: the studio machine did not confirm it. Try again."), true);
    });
}

void SettingsPanel::CloseApp()
{
    if (quitApplication)
        quitApplication();
}

// Here and in the three setters below, the text is kept as typed, valid or not. Typing "3x" stores
// "3x", which makes canSave false and lets NumberError explain it.
void SettingsPanel::SetGauges(const QString &text)
{
    SetText(_gauges, text, &SettingsPanel::gaugesChanged);
}

void SettingsPanel::SetMap(const QString &text)
{
    SetText(_map, text, &SettingsPanel::mapChanged);
}

void SettingsPanel::SetZoom(const QString &text)
{
    SetText(_zoom, text, &SettingsPanel::zoomChanged);
}

void SettingsPanel::SetMaxEmulatedDevice(const QString &text)
{
    SetText(_maxEmulatedDevice, text, &SettingsPanel::maxEmulatedDeviceChanged);
}

}  // namespace UIScreens::Panels
