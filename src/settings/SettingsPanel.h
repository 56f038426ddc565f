// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "login/LoginServices.h"
#include "navigation/DefaultPopup.h"
#include "web/models/ContentRecords.h"

#include <QString>

#include <functional>
#include <optional>

namespace Tobrin::Pelmora::RC {
class ToggleAnimation;
}
namespace UIScreens {
class LoginScreen;
}

namespace UIScreens::Panels {

// The studio machine's settings (six switches, four whole numbers, fetched at every opening and saved on request), and
// the controls that end the work with the machine: log out, release the bikes, close the app.
class SettingsPanel : public Lorvik::SceneNavigation::DefaultPopup {
    Q_OBJECT
    Q_MOC_INCLUDE("widgets/ToggleAnimation.h")
    Q_PROPERTY(Tobrin::Pelmora::RC::ToggleAnimation *automaticBikeLoginOption MEMBER automaticBikeLoginOption CONSTANT)
    Q_PROPERTY(Tobrin::Pelmora::RC::ToggleAnimation *automaticLoginOfHRSensorsOption MEMBER
                   automaticLoginOfHRSensorsOption CONSTANT)
    Q_PROPERTY(Tobrin::Pelmora::RC::ToggleAnimation *waspOption MEMBER waspOption CONSTANT)
    Q_PROPERTY(Tobrin::Pelmora::RC::ToggleAnimation *intensityProfileOption MEMBER intensityProfileOption CONSTANT)
    Q_PROPERTY(Tobrin::Pelmora::RC::ToggleAnimation *competitionModeOption MEMBER competitionModeOption CONSTANT)
    Q_PROPERTY(Tobrin::Pelmora::RC::ToggleAnimation *demoModeOption MEMBER demoModeOption CONSTANT)
    Q_PROPERTY(QString gauges READ gauges WRITE SetGauges NOTIFY gaugesChanged)
    Q_PROPERTY(QString map READ map WRITE SetMap NOTIFY mapChanged)
    Q_PROPERTY(QString zoom READ zoom WRITE SetZoom NOTIFY zoomChanged)
    Q_PROPERTY(
        QString maxEmulatedDevice READ maxEmulatedDevice WRITE SetMaxEmulatedDevice NOTIFY maxEmulatedDeviceChanged)
    Q_PROPERTY(bool loadingVisible READ loadingVisible NOTIFY loadingVisibleChanged)
    Q_PROPERTY(bool savingVisible READ savingVisible NOTIFY savingVisibleChanged)
    // The settings of this opening have arrived: only then can they be edited and saved.
    Q_PROPERTY(bool settingsLoaded READ settingsLoaded NOTIFY loadStateChanged)
    Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY loadStateChanged)
    Q_PROPERTY(bool loggingOut READ loggingOut NOTIFY loggingOutChanged)
    // Loaded, not saving, and every number readable: Save can send.
    Q_PROPERTY(bool canSave READ canSave NOTIFY canSaveChanged)
  public:
    using Setting = Tobrin::Pelmora::RC::Web::Models::Setting;
    using ResponseSettings = Tobrin::Pelmora::RC::Web::Models::ResponseSettings;

    // Builds the six switches as its children.
    explicit SettingsPanel(QObject *parent = nullptr);

    // ---- Scene set-up
    Tobrin::Pelmora::RC::LoginServices services;
    UIScreens::LoginScreen *loginScreen = nullptr;
    // Asks the platform to quit (the app sets it; the default quits the application's event loop).
    std::function<void()> quitApplication;

    Tobrin::Pelmora::RC::ToggleAnimation *automaticBikeLoginOption = nullptr;
    Tobrin::Pelmora::RC::ToggleAnimation *automaticLoginOfHRSensorsOption = nullptr;
    Tobrin::Pelmora::RC::ToggleAnimation *waspOption = nullptr;
    Tobrin::Pelmora::RC::ToggleAnimation *intensityProfileOption = nullptr;
    Tobrin::Pelmora::RC::ToggleAnimation *competitionModeOption = nullptr;
    Tobrin::Pelmora::RC::ToggleAnimation *demoModeOption = nullptr;

    Q_INVOKABLE void ReceiveCorrectSettings();
    Q_INVOKABLE void UpdateSettings();
    Q_INVOKABLE void SendSettings();
    Q_INVOKABLE void LogOut();
    Q_INVOKABLE void Release();
    Q_INVOKABLE void CloseApp();

    // A whole number as the studio machine takes it: a signed 32-bit decimal, or nothing.
    static std::optional<int> ReadNumber(const QString &text);
    // Why a number field's text cannot be sent; empty when it can.
    Q_INVOKABLE static QString NumberError(const QString &text);

    const Setting &OnScreenSettings() const { return _onScreenSettings; }
    const std::optional<ResponseSettings> &ReceivedSettings() const { return _receivedSettings; }

    QString gauges() const { return _gauges; }
    void SetGauges(const QString &text);
    QString map() const { return _map; }
    void SetMap(const QString &text);
    QString zoom() const { return _zoom; }
    void SetZoom(const QString &text);
    QString maxEmulatedDevice() const { return _maxEmulatedDevice; }
    void SetMaxEmulatedDevice(const QString &text);
    bool loadingVisible() const { return _loadingVisible; }
    bool savingVisible() const { return _savingVisible; }
    bool settingsLoaded() const { return _settingsLoaded; }
    bool loadFailed() const { return _loadFailed; }
    bool loggingOut() const { return _loggingOut; }
    bool canSave() const;

  Q_SIGNALS:
    void gaugesChanged();
    void mapChanged();
    void zoomChanged();
    void maxEmulatedDeviceChanged();
    void loadingVisibleChanged();
    void savingVisibleChanged();
    void loadStateChanged();
    void loggingOutChanged();
    void canSaveChanged();

  protected:
    void OnEnable() override;

  private:
    void SetCorrectSettings();
    void ShowLoadingOnSaveAnimation(bool v);
    void SetLoading(bool v);
    void SetLoadState(bool loaded, bool failed);
    void SetLoggingOut(bool v);
    void SetText(QString &field, const QString &text, void (SettingsPanel::*changed)());
    bool NumbersValid() const;
    void Notify(const QString &message, bool error) const;
    QString Token() const;

    Setting _onScreenSettings;
    std::optional<ResponseSettings> _receivedSettings;
    QString _gauges = QStringLiteral("0");
    QString _map = QStringLiteral("0");
    QString _zoom = QStringLiteral("0");
    QString _maxEmulatedDevice = QStringLiteral("0");
    bool _loadingVisible = false;
    bool _savingVisible = false;
    bool _loggingOut = false;
    bool _settingsLoaded = false;
    bool _loadFailed = false;
};

}  // namespace UIScreens::Panels
