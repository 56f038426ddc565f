// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "platform/SceneNode.h"

namespace Tobrin::Pelmora::RC {

// An age stepper between minAge and maxAge.
class AgeSelector : public Platform::SceneNode {
    Q_OBJECT
    Q_PROPERTY(int age READ GetValue NOTIFY ageChanged)
    Q_PROPERTY(int minAge MEMBER minAge CONSTANT)
    Q_PROPERTY(int maxAge MEMBER maxAge CONSTANT)
    Q_PROPERTY(bool canIncrease READ canIncrease NOTIFY ageChanged)
    Q_PROPERTY(bool canDecrease READ canDecrease NOTIFY ageChanged)
  public:
    using SceneNode::SceneNode;

    int minAge = 10;
    int maxAge = 99;

    Q_INVOKABLE void IncreaseAge();
    Q_INVOKABLE void DecreaseAge();
    int GetValue() const { return _age; }
    void SetValue(int newAge);

    bool canIncrease() const { return _age < maxAge; }
    bool canDecrease() const { return _age > minAge; }

  Q_SIGNALS:
    void ageChanged();

  private:
    int _age = 30;
};

}  // namespace Tobrin::Pelmora::RC
