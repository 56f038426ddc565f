// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "platform/SceneNode.h"

#include <QString>

namespace Tobrin::Pelmora::RC {

// A number stepped by one between two bounds and shown as text: the age of the estimate panels, the FTP of the HCP
// popup. SetValue takes any value as given (a preset may lie outside the bounds); the steps stay within them.
class AgeSelector : public Platform::SceneNode {
    Q_OBJECT
    Q_PROPERTY(int age READ GetValue WRITE SetValue NOTIFY ageChanged)
    Q_PROPERTY(int minAge READ minAge NOTIFY boundsChanged)
    Q_PROPERTY(int maxAge READ maxAge NOTIFY boundsChanged)
    Q_PROPERTY(QString text READ text NOTIFY ageChanged)
    Q_PROPERTY(bool canIncrease READ canIncrease NOTIFY ageChanged)
    Q_PROPERTY(bool canDecrease READ canDecrease NOTIFY ageChanged)
  public:
    using SceneNode::SceneNode;

    // Bounds and starting value, as the layout sets them; a maximum below the minimum is raised to it.
    void SetBounds(int minimum, int maximum);
    int minAge() const { return _minAge; }
    int maxAge() const { return _maxAge; }

    Q_INVOKABLE void IncreaseAge();
    Q_INVOKABLE void DecreaseAge();
    int GetValue() const { return _age; }
    Q_INVOKABLE void SetValue(int newAge);
    // What the text field shows.
    QString text() const { return QString::number(_age); }
    bool canIncrease() const { return _age < _maxAge; }
    bool canDecrease() const { return _age > _minAge; }

  Q_SIGNALS:
    void ageChanged();
    void boundsChanged();

  private:
    int _age = 30;
    int _minAge = 0;
    int _maxAge = 100;
};

}  // namespace Tobrin::Pelmora::RC
