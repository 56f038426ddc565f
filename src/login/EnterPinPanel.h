// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "login/LoginServices.h"
#include "navigation/DefaultPopup.h"

#include <QString>

#include <optional>

namespace UIScreens {
class LoginScreen;
}

namespace UIScreens::Panels {

// The PIN entry before a connection: the location's name, the PIN field and the connect control.
class EnterPinPanel : public Lorvik::SceneNavigation::DefaultPopup {
    Q_OBJECT
    Q_PROPERTY(QString pinInputField READ pinInputField WRITE SetPinInputField NOTIFY pinInputFieldChanged)
    Q_PROPERTY(QString locationLabel READ locationLabel NOTIFY locationLabelChanged)
    Q_PROPERTY(bool connectEnabled READ connectEnabled NOTIFY connectEnabledChanged)
  public:
    using DefaultPopup::DefaultPopup;

    Tobrin::Pelmora::RC::LoginServices services;
    UIScreens::LoginScreen *loginScreen = nullptr;

    // The connect control (and the submit key): a switched-off control ignores presses.
    Q_INVOKABLE void PinEnterButtonPressed();
    // The back key: back to the previous popup; with none, nothing happens.
    void MoveToPreviousScreen() override;
    void SetPreviousScreen(Lorvik::SceneNavigation::DefaultPopup *previousPopup) { previousScreen = previousPopup; }
    void EnableConnect(bool isEnabled);

    QString pinInputField() const { return _pin; }
    void SetPinInputField(const QString &pin);
    QString locationLabel() const { return _locationLabel; }
    bool connectEnabled() const { return _connectEnabled; }

  Q_SIGNALS:
    void pinInputFieldChanged();
    void locationLabelChanged();
    void connectEnabledChanged();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void RefreshLocationLabel();

    QString _pin;
    QString _locationLabel;
    bool _connectEnabled = true;
    QMetaObject::Connection _nameConnection;
};

// The first PIN: typed twice.
class PinCreatePanel : public Lorvik::SceneNavigation::DefaultPopup {
    Q_OBJECT
    Q_PROPERTY(QString pinInputField READ pinInputField WRITE SetPinInputField NOTIFY pinInputFieldChanged)
    Q_PROPERTY(QString pinConfirmField READ pinConfirmField WRITE SetPinConfirmField NOTIFY pinConfirmFieldChanged)
  public:
    using DefaultPopup::DefaultPopup;

    Tobrin::Pelmora::RC::LoginServices services;
    UIScreens::LoginScreen *loginScreen = nullptr;

    Q_INVOKABLE void PinCreateButtonPressed();

    QString pinInputField() const { return _pin; }
    void SetPinInputField(const QString &pin);
    QString pinConfirmField() const { return _confirm; }
    void SetPinConfirmField(const QString &pin);

  Q_SIGNALS:
    void pinInputFieldChanged();
    void pinConfirmFieldChanged();

  protected:
    void Awake() override;
    void OnDisable() override;

  private:
    QString _pin;
    QString _confirm;
};

// A new PIN after a fresh cloud login. The current PIN is never shown.
class ForgotPinPanel : public Lorvik::SceneNavigation::DefaultPopup {
    Q_OBJECT
    Q_PROPERTY(QString pinEnterField READ pinEnterField WRITE SetPinEnterField NOTIFY pinEnterFieldChanged)
    Q_PROPERTY(QString pinConfirmField READ pinConfirmField WRITE SetPinConfirmField NOTIFY pinConfirmFieldChanged)
    Q_PROPERTY(QString currentPin READ currentPin NOTIFY currentPinChanged)
  public:
    using DefaultPopup::DefaultPopup;

    Tobrin::Pelmora::RC::LoginServices services;
    UIScreens::LoginScreen *loginScreen = nullptr;

    // The status: "PIN hasn't been set" without a PIN, empty with one.
    void SetCurrentPinText(const std::optional<QString> &pin);
    Q_INVOKABLE void PinChangeButtonPressed();
    Q_INVOKABLE void BackButtonPressed();

    QString pinEnterField() const { return _pin; }
    void SetPinEnterField(const QString &pin);
    QString pinConfirmField() const { return _confirm; }
    void SetPinConfirmField(const QString &pin);
    QString currentPin() const { return _status; }

  Q_SIGNALS:
    void pinEnterFieldChanged();
    void pinConfirmFieldChanged();
    void currentPinChanged();

  protected:
    void Awake() override;
    void OnDisable() override;

  private:
    void SetStatus(const QString &status);

    QString _pin;
    QString _confirm;
    QString _status;
};

}  // namespace UIScreens::Panels
