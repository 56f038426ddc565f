// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "login/LoginServices.h"
#include "navigation/DefaultPopup.h"
#include "web/Answer.h"
#include "web/models/ContentRecords.h"

#include <QString>

#include <functional>

namespace UIScreens {
class LoginScreen;
}

namespace UIScreens::Panels {

// The instructor's cloud login: e-mail and password, sent as the cloud request "GetLocationNetworks".
class LoginPanel : public Lorvik::SceneNavigation::DefaultPopup {
    Q_OBJECT
    Q_PROPERTY(QString emailField READ emailField WRITE SetEmailField NOTIFY emailFieldChanged)
    Q_PROPERTY(QString passwordField READ passwordField WRITE SetPasswordField NOTIFY passwordFieldChanged)
    Q_PROPERTY(bool loginInteractable READ loginInteractable NOTIFY loginInteractableChanged)
    // No sign-in is running and both the e-mail and the password are filled in.
    Q_PROPERTY(bool canSignIn READ canSignIn NOTIFY canSignInChanged)
    // Why a fresh sign-in is asked for (the bottom bar's actions); empty at the start of the flow.
    Q_PROPERTY(QString reason READ reason NOTIFY reasonChanged)
  public:
    using LoginAction = std::function<void(const QString &response)>;
    using DefaultPopup::DefaultPopup;

    Tobrin::Pelmora::RC::LoginServices services;
    UIScreens::LoginScreen *loginScreen = nullptr;
    // When set (the demo), every showing of the panel fills in this sign-in.
    QString presetEmail;
    QString presetPassword;

    void SetOnLoginAction(LoginAction onLogin) { onLoginAction = std::move(onLogin); }
    void TryLogin(const QString &email, const QString &password);
    // The login control.
    Q_INVOKABLE void LoginPressed();
    // The submit key: a press of the login control while it is usable.
    Q_INVOKABLE void SubmitPressed();

    QString emailField() const { return _email; }
    void SetEmailField(const QString &email);
    QString passwordField() const { return _password; }
    void SetPasswordField(const QString &password);
    bool loginInteractable() const { return _loginInteractable; }
    bool canSignIn() const;
    QString reason() const { return _reason; }
    void SetReason(const QString &reason);

  Q_SIGNALS:
    void emailFieldChanged();
    void passwordFieldChanged();
    void loginInteractableChanged();
    void canSignInChanged();
    void reasonChanged();

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    void ReceiveLoginResponse(
        const Tobrin::Pelmora::RC::Web::Answer<QList<Tobrin::Pelmora::RC::Web::Models::LocationItem>> &answer);
    void LoginSuccessful(const QString &response);
    void SetLoginInteractable(bool interactable);

    LoginAction onLoginAction;
    QString _email;
    QString _password;
    QString _reason;
    bool _loginInteractable = true;
};

}  // namespace UIScreens::Panels
