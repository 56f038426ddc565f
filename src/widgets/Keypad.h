// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "platform/SceneNode.h"

#include <QString>

namespace Tobrin::Pelmora::RC {

// A numeric keypad: digits append to the value while it stays within max; delete drops the last digit.
class Keypad : public Platform::SceneNode {
    Q_OBJECT
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(bool validValue READ ValidValue NOTIFY validValueChanged)
  public:
    using SceneNode::SceneNode;

    Q_INVOKABLE void DigitPressed(int digit);
    Q_INVOKABLE void DeletePressed();

    quint64 GetValue() const { return _value; }
    void SetValue(quint64 newValue);
    QString GetUnits() const { return _units; }
    void SetUnits(const QString &newUnits);
    void SetPrefix(const QString &newPrefix);
    void SetMaxValue(quint64 newValue) { _max = newValue; }
    void SetMinValue(quint64 newValue) { _min = newValue; }
    quint64 MaxValue() const { return _max; }
    quint64 MinValue() const { return _min; }

    // What outputText shows: prefix, the value, a space and the units.
    QString text() const { return _text; }
    bool ValidValue() const { return _validValue; }

    // Whether value * 10 + digit stays within max, without computing a product that could wrap.
    static bool DigitFits(quint64 value, quint64 digit, quint64 max);

  Q_SIGNALS:
    void textChanged();
    void validValueChanged();

  protected:
    void OnEnable() override;

  private:
    void RebuildText();
    void UpdateValidity();

    quint64 _value = 0;
    quint64 _min = 0;
    quint64 _max = 0;
    QString _units;
    QString _prefix;
    QString _text = QStringLiteral("0 ");
    bool _validValue = false;
};

}  // namespace Tobrin::Pelmora::RC
