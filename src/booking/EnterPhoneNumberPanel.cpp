// SPDX-License-Identifier: Apache-2.0
#include "booking/EnterPhoneNumberPanel.h"

#include "platform/Logging.h"
#include "web/WebExecutor.h"
#include "web/models/ClassStateRecords.h"
#include "widgets/Keypad.h"

namespace UIScreens::Panels {

namespace Models = Tobrin::Pelmora::RC::Web::Models;
using Tobrin::Pelmora::RC::Keypad;
using Tobrin::Pelmora::RC::Web::Answer;

// Takes a phone number from a keypad, asks the studio machine about it and passes a known rider to
// the flow. Opening the panel fetches the country code and puts it in the keypad as the starting
// value. Confirming sends the number, and CheckData then either shows the machine's message or
// calls RiderFound. Closing the panel drops a pending check, and the rider can also continue
// unregistered without one.
EnterPhoneNumberPanel::EnterPhoneNumberPanel(QObject *parent) : BookingPopup(parent), _keypad(new Keypad(this))
{
    _keypad->setObjectName(QStringLiteral("phoneNumberKeypad"));
    _keypad->SetPrefix(QStringLiteral("+"));
    _keypad->SetMinValue(10000);
    _keypad->SetMaxValue(999999999999999ULL);
    // Whether confirming is possible depends on the keypad's value, so its signals must refresh
    // this panel's properties too.
    connect(_keypad, &Keypad::textChanged, this, &EnterPhoneNumberPanel::changed);
    connect(_keypad, &Keypad::validValueChanged, this, &EnterPhoneNumberPanel::changed);
}

// Code that is empty after the plus signs, or too large for 64 bits, also gives 0, because the
// conversion reports failure.
quint64 EnterPhoneNumberPanel::ParsePhoneCode(const QString &code)
{
    qsizetype i = 0;
    while (i < code.size() && code[i] == u'+')
        ++i;
    bool ok = false;
    const quint64 value = code.mid(i).toULongLong(&ok);
    return ok ? value : 0;
}

// The prefilled country code alone is not enough: 46 is below the minimum of 10000, so the button
// stays disabled until more digits are typed.
bool EnterPhoneNumberPanel::confirmInteractable() const
{
    return _keypad->GetValue() >= _keypad->MinValue() && !_checking;
}

void EnterPhoneNumberPanel::OnEnable()
{
    GetPhoneCode();
    HideError();
}

void EnterPhoneNumberPanel::OnDisable()
{
    // A check still on its way when the rider is sent back no longer moves the flow on.
    _check.Renew();
    // The dropped answer will not reset this flag, so it is cleared here; otherwise the button
    // would stay disabled when the panel opens again.
    if (_checking) {
        _checking = false;
        Q_EMIT changed();
    }
    SetLoading(false);
}

void EnterPhoneNumberPanel::ResetPhoneValue()
{
    GetPhoneCode();
}

void EnterPhoneNumberPanel::GetPhoneCode()
{
    if (!services.web)
        return;
    services.web->GetCurrentState(Token(), this, [this](const Answer<Models::ResponseGetScreenState> &answer) {
        // Without a record the earlier code and the keypad value stay as they are.
        if (!answer.record)
            return;
        phoneCode = ParsePhoneCode(answer.record->Data.PhoneCode);
        _keypad->SetValue(phoneCode);
    });
}

void EnterPhoneNumberPanel::OnConfirmButtonClicked()
{
    if (!confirmInteractable() || !services.web)
        return;
    // Set before the request goes out, so a second press fails the check above while the first is
    // pending.
    _checking = true;
    SetLoading(true);
    Q_EMIT changed();
    auto checked = [this](const Answer<Models::ResponseConfirmPhone> &answer) {
        qCDebug(Platform::lcBooking).noquote() << answer.text;
        _checking = false;
        SetLoading(false);
        Q_EMIT changed();
        // A refusal with a readable body carries the machine's own message.
        const auto parsed = Tobrin::Pelmora::RC::Web::RecordOrBody(answer);
        if (!parsed) {
            if (answer.Failed())
                ShowError(QStringLiteral("The studio machine did not answer. Check the connection and press Find rider "
                                         "again."));
            return;
        }
        // Stored first because CheckData reads the member, not the answer.
        _response = *parsed;
        CheckData();
    };
    services.web->ConfirmPhone(_keypad->GetValue(), Token(), this, _check.Start(std::move(checked)));
}

void EnterPhoneNumberPanel::CheckData()
{
    const Models::UserResponse &data = _response.Data;
    if (!data.IsSuccess) {
        ShowError(data.Message);
        return;
    }
    if (!flow)
        return;
    HideError();
    flow->RiderFound(data.User);
}

void EnterPhoneNumberPanel::OnContinueUnregisteredPressed()
{
    if (flow)
        flow->RiderUnregistered();
}

// Signals even when an error is already visible, since the text may differ.
void EnterPhoneNumberPanel::ShowError(const QString &text)
{
    _errorVisible = true;
    _errorText = text;
    Q_EMIT changed();
}

void EnterPhoneNumberPanel::HideError()
{
    if (!_errorVisible)
        return;
    _errorVisible = false;
    Q_EMIT changed();
}

}  // namespace UIScreens::Panels
