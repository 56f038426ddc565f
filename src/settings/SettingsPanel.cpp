// SPDX-License-Identifier: Apache-2.0
#include "settings/SettingsPanel.h"

#include "app/AppManager.h"
#include "login/LoginScreen.h"
#include "navigation/ScreenNavigationManager.h"
#include "platform/Logging.h"
#include "web/JsonHelper.h"
#include "web/WebExecutor.h"
#include "widgets/ToggleAnimation.h"

#include <QCoreApplication>
#include <QPointer>

namespace UIScreens::Panels {

using Tobrin::Pelmora::RC::ToggleAnimation;
using Tobrin::Pelmora::RC::Web::Helpers::JsonHelper;

namespace {

// Runs the settings popup: it loads the studio's settings into toggles and text fields, sends
// edited values back, and handles log-out, release and quitting. Opening the panel starts a fetch;
// its answer fills the controls and only then marks the settings as loaded, which is what allows
// sending. Requests finish in callbacks, and flags for loading, saving and logging out both drive
// the view and block a second request of that kind. The services and the login screen are set from
// outside after construction, so methods check for them before use.
void SetText(QString &field, const QString &text, SettingsPanel *panel, void (SettingsPanel::*changed)())
{
    if (field == text)
        return;
    // The field changes before the signal goes out, so a handler that reads it gets the new text.
    // Equal text has already returned, which ends a loop between a view and its setter.
    field = text;
    Q_EMIT(panel->*changed)();
}

}  // namespace

SettingsPanel::SettingsPanel(QObject *parent) : DefaultPopup(parent)
{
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
    // This default can be replaced; the scene does so when its services bring their own quit
    // action.
    quitApplication = [] { QCoreApplication::quit(); };
}

// Asked for anew at each request, so a token that changed since the panel opened is picked up.
// Without an app manager it is an empty string.
QString SettingsPanel::Token() const
{
    return services.appManager ? services.appManager->Token() : QString();
}

void SettingsPanel::OnEnable()
{
    ReceiveCorrectSettings();
}

void SettingsPanel::SetLoading(bool v)
{
    // Called before the comparison, so the popup's own animation is told even when the flag does
    // not change.
    ShowLoadingAnimation(v);
    if (v == _loadingVisible)
        return;
    _loadingVisible = v;
    Q_EMIT loadingVisibleChanged();
}

// The two flags form one state: both false is not yet loaded, true and false is loaded, false and
// true is failed. Both are stored before the single signal, so a handler never sees half a change.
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

void SettingsPanel::ReceiveCorrectSettings()
{
    if (!services.web)
        return;
    // The loading flag doubles as the guard: reopening the panel during a fetch waits for the
    // running one.
    if (_loadingVisible)
        return;
    // Dropping the loaded state first blocks SendSettings until the new answer has arrived.
    SetLoadState(false, false);
    SetLoading(true);
    services.web->GetSettings(Token(), this, [this](const QString &response, bool ok) {
        SetLoading(false);
        if (!ok) {
            qCWarning(Platform::lcSettings) << "Settings could not be fetched";
            SetLoadState(false, true);
            return;
        }
        // The answer is a list of which only the first record counts. An unreadable answer and an
        // empty list end in the same failed state as a failed request.
        const auto records = JsonHelper::FromJson<ResponseSettings>(response);
        if (!records || records->isEmpty()) {
            qCWarning(Platform::lcSettings) << "Settings answer could not be read";
            SetLoadState(false, true);
            return;
        }
        _receivedSettings = records->constFirst();
        // The controls are filled before the state becomes loaded, so nothing can be sent from
        // stale fields in between.
        SetCorrectSettings();
        SetLoadState(true, false);
    });
}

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

// Gives 0 for text that is not a whole decimal number or does not fit an int: "12" gives 12, while
// "", "abc" and "99999999999" give 0. A sign is accepted, so "-3" gives -3.
int SettingsPanel::ParseNumber(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

// The reverse of SetCorrectSettings: a setting added to one must be added to the other, or it is
// shown but not sent. The text fields keep what was typed even where 0 is sent for it.
void SettingsPanel::UpdateSettings()
{
    _onScreenSettings.AutomaticLoginOfBikes = automaticBikeLoginOption->isOn();
    _onScreenSettings.AutomaticLoginOfHRSensors = automaticLoginOfHRSensorsOption->isOn();
    _onScreenSettings.IsWaspUSB = waspOption->isOn();
    _onScreenSettings.IsIntensityProfileOnBottom = intensityProfileOption->isOn();
    _onScreenSettings.IsCompetitionWATT = competitionModeOption->isOn();
    _onScreenSettings.IsDemoMode = demoModeOption->isOn();
    _onScreenSettings.RandomIntervalGauges = ParseNumber(_gauges);
    _onScreenSettings.RandomIntervalMap = ParseNumber(_map);
    _onScreenSettings.RandomIntervalZoom = ParseNumber(_zoom);
    _onScreenSettings.MaximalCountOfEmulatedDevices = ParseNumber(_maxEmulatedDevice);
}

void SettingsPanel::SendSettings()
{
    // What was not loaded is never sent: the fields would hold zeros or an earlier opening's values.
    if (!services.web || !_settingsLoaded || _savingVisible) {
        // Only the missing load is logged; a second press during a save is dropped silently.
        if (!_settingsLoaded)
            qCWarning(Platform::lcSettings) << "Settings not sent: they were not loaded";
        return;
    }
    UpdateSettings();
    ShowLoadingOnSaveAnimation(true);
    qCDebug(Platform::lcSettings).noquote() << "Sending settings" << _onScreenSettings.ToJson();
    // The saving flag is also the guard in SendSettings, so it is cleared on success and on
    // failure, or no later save could start.
    services.web->SetSettings(_onScreenSettings, Token(), this, [this](bool ok) {
        ShowLoadingOnSaveAnimation(false);
        qCInfo(Platform::lcSettings) << (ok ? "Settings saved" : "Settings not saved");
    });
}

void SettingsPanel::LogOut()
{
    if (!services.web || _loggingOut)
        return;
    // Set before the request and cleared first in the answer, so that a failed log-out can be
    // tried again.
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
        // Without a login screen the panel has still been closed, but the navigation stays where
        // it is.
        if (!loginScreen)
            return;
        // The login screen handles the log-out before it is shown.
        loginScreen->LogOut();
        if (services.navigation)
            services.navigation->SetNextScreen(loginScreen, 0);
    });
}

// Only the log tells the outcome; unlike LogOut, this changes neither the panel nor the screen.
void SettingsPanel::Release()
{
    if (!services.web)
        return;
    services.web->Release(Token(), this, [](const QString &, bool ok) {
        qCInfo(Platform::lcSettings) << (ok ? "Release successful" : "Release failed");
    });
}

void SettingsPanel::CloseApp()
{
    // The action can be replaced by an empty function, and calling an empty std::function would
    // throw.
    if (quitApplication)
        quitApplication();
}

// Loading uses this setter and the three below too, so a fetched value reaches the view by the
// same signal as an edit.
void SettingsPanel::SetGauges(const QString &text)
{
    SetText(_gauges, text, this, &SettingsPanel::gaugesChanged);
}

void SettingsPanel::SetMap(const QString &text)
{
    SetText(_map, text, this, &SettingsPanel::mapChanged);
}

void SettingsPanel::SetZoom(const QString &text)
{
    SetText(_zoom, text, this, &SettingsPanel::zoomChanged);
}

void SettingsPanel::SetMaxEmulatedDevice(const QString &text)
{
    SetText(_maxEmulatedDevice, text, this, &SettingsPanel::maxEmulatedDeviceChanged);
}

}  // namespace UIScreens::Panels
