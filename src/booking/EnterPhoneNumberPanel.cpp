// SPDX-License-Identifier: Apache-2.0
#include "booking/EnterPhoneNumberPanel.h"

#include "booking/ConfirmPanel.h"
#include "booking/EstimatePanels.h"
#include "booking/FitnessPanels.h"
#include "platform/Logging.h"
#include "web/WebExecutor.h"
#include "web/models/ClassStateRecords.h"
#include "widgets/Keypad.h"

#include <cmath>

namespace UIScreens::Panels {

namespace Models = Tobrin::Pelmora::RC::Web::Models;
using Tobrin::Pelmora::RC::Keypad;

EnterPhoneNumberPanel::EnterPhoneNumberPanel(QObject *parent) : BookingPopup(parent), _keypad(new Keypad(this))
{
    _keypad->setObjectName(QStringLiteral("phoneNumberKeypad"));
    _keypad->SetPrefix(QStringLiteral("+"));
    _keypad->SetMinValue(10000);
    _keypad->SetMaxValue(999999999999999ULL);
    connect(_keypad, &Keypad::textChanged, this, &EnterPhoneNumberPanel::changed);
    connect(_keypad, &Keypad::validValueChanged, this, &EnterPhoneNumberPanel::changed);
}

quint64 EnterPhoneNumberPanel::ParsePhoneCode(const QString &code)
{
    qsizetype i = 0;
    while (i < code.size() && code[i] == u'+')
        ++i;
    bool ok = false;
    const quint64 value = code.mid(i).toULongLong(&ok);
    return ok ? value : 0;
}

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
    ++_check;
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
    services.web->GetCurrentState(Token(), this, [this](const QString &answer, bool ok) {
        if (!ok)
            return;
        const auto state = Models::ParseRecord<Models::ResponseGetScreenState>(answer);
        if (!state)
            return;
        phoneCode = ParsePhoneCode(state->Data.PhoneCode);
        _keypad->SetValue(phoneCode);
    });
}

void EnterPhoneNumberPanel::OnConfirmButtonClicked()
{
    if (!confirmInteractable() || !services.web)
        return;
    _checking = true;
    SetLoading(true);
    Q_EMIT changed();
    const quint64 check = ++_check;
    services.web->ConfirmPhone(_keypad->GetValue(), Token(), this, [this, check](const QString &answer, bool ok) {
        if (check != _check)
            return;
        qCDebug(Platform::lcBooking).noquote() << answer;
        _checking = false;
        SetLoading(false);
        Q_EMIT changed();
        const auto parsed = Models::ParseRecord<Models::ResponseConfirmPhone>(answer);
        if (!parsed) {
            if (!ok)
                ShowError(QStringLiteral("The studio machine did not answer. Check the connection and press Find rider "
                                         "again."));
            return;
        }
        _response = *parsed;
        CheckData();
    });
}

void EnterPhoneNumberPanel::CheckData()
{
    const Models::UserResponse &data = _response.Data;
    if (!data.IsSuccess) {
        ShowError(data.Message);
        return;
    }
    if (!confirmPanel)
        return;
    confirmPanel->userIsRegistered = true;
    HideError();
    const Models::User &u = data.User;
    const int weight = std::isfinite(u.Weight) && u.Weight > 0 && u.Weight < 1e6 ? int(u.Weight) : 0;
    if (weightKeypad)
        weightKeypad->SetValue(quint64(weight));
    confirmPanel->SetWeight(weight, u.WeightUnits);
    if (estimateFTP)
        estimateFTP->SetWeight(float(weight), u.WeightUnits == u"kg");
    const int ftp = std::max(0, u.FTP);
    const int maxPulse = std::max(0, u.MaxPulse);
    if (ftpKeypad)
        ftpKeypad->SetValue(quint64(ftp));
    confirmPanel->SetFTP(ftp);
    if (maxHRKeypad)
        maxHRKeypad->SetValue(quint64(maxPulse));
    confirmPanel->SetMaxHR(maxPulse);
    confirmPanel->PersonalHRId = u.BeltId;
    confirmPanel->SetName(u.FirstName);
    confirmPanel->SetPhoneNumber(u.PhoneNumber);
    if (confirmPanel->IsWattBikeChosen()) {
        SwitchTo(nextScreen);
    } else {
        confirmPanel->SetPersonalHR();
        SwitchTo(confirmPanel);
    }
}

void EnterPhoneNumberPanel::OnContinueUnregisteredPressed()
{
    if (!confirmPanel)
        return;
    confirmPanel->userIsRegistered = false;
    confirmPanel->SetPhoneNumber(QString(""));
    for (Keypad *k : {weightKeypad.data(), ftpKeypad.data(), maxHRKeypad.data()}) {
        if (k)
            k->SetValue(0);
    }
    confirmPanel->SetName(QString());
    SwitchTo(confirmPanel->IsWattBikeChosen() ? nextScreen.data()
                                              : static_cast<Lorvik::SceneNavigation::DefaultPopup *>(hrSensorPanel));
}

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
