// SPDX-License-Identifier: Apache-2.0
#include "widgets/Keypad.h"

namespace Tobrin::Pelmora::RC {

// Edits an unsigned number digit by digit and derives a display text and a validity flag from it.
// Each key press changes the value first and then rebuilds both, and their signals go out only
// when the result differs from the last one.
bool Keypad::DigitFits(quint64 value, quint64 digit, quint64 max)
{
    // With max 255, value 25 takes a 5 (250 / 10 is 25) but refuses a 6 (249 / 10 is 24). Testing
    // digit <= max first keeps the unsigned subtraction from wrapping.
    return digit <= max && value <= (max - digit) / 10;
}

void Keypad::DigitPressed(int digit)
{
    if (digit < 0 || digit > 9)
        return;
    if (DigitFits(_value, quint64(digit), _max))
        _value = _value * 10 + quint64(digit);
    RebuildText();
    UpdateValidity();
}

void Keypad::DeletePressed()
{
    // Integer division drops the last digit: 123 becomes 12, a single digit becomes 0, and 0 stays
    // 0.
    _value /= 10;
    RebuildText();
    UpdateValidity();
}

void Keypad::SetValue(quint64 newValue)
{
    _value = newValue;
    RebuildText();
}

void Keypad::SetUnits(const QString &newUnits)
{
    _units = newUnits;
    RebuildText();
}

void Keypad::SetPrefix(const QString &newPrefix)
{
    _prefix = newPrefix;
    RebuildText();
}

void Keypad::OnEnable()
{
    RebuildText();
    UpdateValidity();
}

void Keypad::RebuildText()
{
    const QString text = _prefix + QString::number(_value) + u' ' + _units;
    if (text == _text)
        return;
    _text = text;
    Q_EMIT textChanged();
}

void Keypad::UpdateValidity()
{
    const bool valid = _value >= _min;
    if (valid == _validValue)
        return;
    _validValue = valid;
    Q_EMIT validValueChanged();
}

}  // namespace Tobrin::Pelmora::RC
