// SPDX-License-Identifier: Apache-2.0
#include "login/LoginPanel.h"

#include "login/LoginScreen.h"
#include "login/LoginTexts.h"
#include "navigation/ScreenNavigationManager.h"
#include "platform/Logging.h"
#include "web/WebExecutor.h"

namespace UIScreens::Panels {

namespace Texts = Tobrin::Pelmora::RC::LoginTexts;
using Tobrin::Pelmora::RC::Web::Models::LocationItem;

// Turns the two typed fields into one cloud request and hands the answer's text to the action set
// by the panel's owner. A press runs through LoginPressed and TryLogin to the web executor, and
// ReceiveLoginResponse then ends in LoginSuccessful or unlocks the control and reports the
// failure. The interactable flag is the lock between these steps: it goes down before the request,
// and canSignIn reads it. The owner sets the services and the action before a sign-in starts.
void LoginPanel::Awake()
{
    SetOverrideOtherPopups(true);
}

void LoginPanel::OnEnable()
{
    // A successful sign-in leaves the control locked, so the next showing has to unlock it.
    SetLoginInteractable(true);
    if (!presetEmail.isEmpty()) {
        SetEmailField(presetEmail);
        SetPasswordField(presetPassword);
    }
}

void LoginPanel::SetReason(const QString &reason)
{
    if (reason == _reason)
        return;
    _reason = reason;
    Q_EMIT reasonChanged();
}

void LoginPanel::SetEmailField(const QString &email)
{
    if (email == _email)
        return;
    _email = email;
    Q_EMIT emailFieldChanged();
    // canSignIn is computed from three members, so the setter of each one has to emit this signal
    // as well, or bound views keep a stale value.
    Q_EMIT canSignInChanged();
}

void LoginPanel::SetPasswordField(const QString &password)
{
    if (password == _password)
        return;
    _password = password;
    Q_EMIT passwordFieldChanged();
    Q_EMIT canSignInChanged();
}

void LoginPanel::SetLoginInteractable(bool interactable)
{
    if (interactable == _loginInteractable)
        return;
    _loginInteractable = interactable;
    Q_EMIT loginInteractableChanged();
    Q_EMIT canSignInChanged();
}

bool LoginPanel::canSignIn() const
{
    // Trimming applies to this test alone: an e-mail of two spaces counts as empty, but TryLogin
    // sends the text as typed.
    return _loginInteractable && !_email.trimmed().isEmpty() && !_password.isEmpty();
}

void LoginPanel::LoginPressed()
{
    // An empty field would only come back as a failure that blames the connection.
    if (!canSignIn())
        return;
    TryLogin(_email, _password);
}

void LoginPanel::SubmitPressed()
{
    LoginPressed();
}

void LoginPanel::TryLogin(const QString &email, const QString &password)
{
    // Locked before the request goes out, so a second press during the wait stops at canSignIn.
    SetLoginInteractable(false);
    qCInfo(Platform::lcLogin) << "Attempting login";
    if (!services.web) {
        ReceiveLoginResponse({});
        return;
    }
    services.web->GetLocationNetwork(
        email, password, this,
        [this](const Tobrin::Pelmora::RC::Web::Answer<QList<LocationItem>> &answer) { ReceiveLoginResponse(answer); });
}

void LoginPanel::ReceiveLoginResponse(const Tobrin::Pelmora::RC::Web::Answer<QList<LocationItem>> &answer)
{
    const QString &response = answer.text;
    const bool isSuccessfull = answer.ok;
    // An answer that is neither "null" nor a list of locations is a fault of the servers, not a login.
    const bool readable = isSuccessfull && response != u"null" && answer.record;
    if (readable) {
        LoginSuccessful(response);
        return;
    }
    SetLoginInteractable(true);
    auto *navigation = services.navigation;
    // Refused credentials arrive as a request that succeeded with the text "null": this message is
    // shown and the block below is skipped.
    if (response == u"null") {
        if (navigation)
            navigation->ShowErrorNotification(QString::fromLatin1(Texts::WrongCredentials));
    }
    if (!isSuccessfull || response != u"null") {
        qCWarning(Platform::lcLogin) << "Login failed:" << (isSuccessfull ? "unreadable answer" : "request failed");
        if (navigation)
            navigation->ShowErrorNotification(QString::fromLatin1(Texts::ServersFailed));
    }
}

void LoginPanel::LoginSuccessful(const QString &response)
{
    qCInfo(Platform::lcLogin) << "Login successful";
    // Reads the field, so it has to come before the fields are emptied below.
    if (loginScreen)
        loginScreen->SetEmail(_email);
    // The action may show other popups; it runs with the answer before the fields are emptied.
    if (onLoginAction)
        onLoginAction(response);
    SetEmailField(QString());
    SetPasswordField(QString());
}

}  // namespace UIScreens::Panels
