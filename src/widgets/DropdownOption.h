// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "platform/SceneNode.h"

#include <QString>

#include <optional>

namespace Tobrin::Pelmora::RC {

// The shared event of every dropdown option: connect to OptionSelected to hear which option was chosen.
class DropdownOptionEvents : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
  Q_SIGNALS:
    void OptionSelected(int option);
};

// One option of a dropdown list; its number is the first run of digits in its object name ("Option 3" is 3).
class DropdownOption : public Platform::SceneNode {
    Q_OBJECT
  public:
    using SceneNode::SceneNode;

    Q_INVOKABLE void ClickedOnOption();

    static DropdownOptionEvents &Events();
    // The first run of decimal digits in name; none when there is no digit or the number does not fit an int.
    static std::optional<int> OptionNumber(const QString &name);
};

}  // namespace Tobrin::Pelmora::RC
