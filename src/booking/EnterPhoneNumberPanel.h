// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "booking/BookingPopup.h"
#include "web/Latest.h"
#include "web/models/BookingRecords.h"

namespace Tobrin::Pelmora::RC {
// Declares the phone number step, which links the rider's identity to the rest of the flow. It
// owns its own keypad but also holds pointers to keypads and panels of later steps, so that one
// successful lookup can fill them all in advance. Its view state comes down to the keypad's value,
// a running check and an error, reported through one changed signal.
class Keypad;
}

namespace UIScreens::Panels {

// Identifies the rider by phone number, starting from the studio's country code, and fills the booking with what
// the studio machine knows of a registered rider.
class EnterPhoneNumberPanel : public UIScreens::Panels::BookingPopup {
    Q_OBJECT
    Q_MOC_INCLUDE("widgets/Keypad.h")
    Q_PROPERTY(Tobrin::Pelmora::RC::Keypad *phoneNumberKeypad READ keypad CONSTANT)
    Q_PROPERTY(bool confirmInteractable READ confirmInteractable NOTIFY changed)
    Q_PROPERTY(bool phoneNumberErrorVisible READ phoneNumberErrorVisible NOTIFY changed)
    Q_PROPERTY(QString phoneNumberErrorText READ phoneNumberErrorText NOTIFY changed)
  public:
    explicit EnterPhoneNumberPanel(QObject *parent = nullptr);

    // The last country code received, or 0 before the first one or when it could not be read as a
    // number.
    quint64 phoneCode = 0;

    // "+46" -> 46, "++1" -> 1; anything that is not a number after the plus signs -> 0.
    static quint64 ParsePhoneCode(const QString &code);

    void ResetPhoneValue();
    Q_INVOKABLE void OnConfirmButtonClicked();
    Q_INVOKABLE void OnContinueUnregisteredPressed();
    void MoveToPreviousScreen() override { StepBack(BookingFlow::Step::Phone); }

    Tobrin::Pelmora::RC::Keypad *keypad() const { return _keypad; }
    bool confirmInteractable() const;
    bool phoneNumberErrorVisible() const { return _errorVisible; }
    QString phoneNumberErrorText() const { return _errorText; }
    // The last answer that could be parsed, including refusals; default-constructed before that.
    const Tobrin::Pelmora::RC::Web::Models::ResponseConfirmPhone &Response() const { return _response; }

  Q_SIGNALS:
    void changed();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void GetPhoneCode();
    void CheckData();
    void ShowError(const QString &text);
    void HideError();

    Tobrin::Pelmora::RC::Keypad *_keypad = nullptr;
    Tobrin::Pelmora::RC::Web::Models::ResponseConfirmPhone _response;
    bool _checking = false;
    bool _errorVisible = false;
    QString _errorText;
    Tobrin::Pelmora::RC::Web::Latest _check;
};

}  // namespace UIScreens::Panels
