// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "platform/SceneNode.h"
#include "web/models/ContentRecords.h"

#include <QString>

#include <functional>

namespace UIElements {

// One entry of the location list: the location's name; an entry whose location has no addresses cannot be pressed.
class LocationButton : public Platform::SceneNode {
    Q_OBJECT
    Q_PROPERTY(QString text READ text CONSTANT)
    Q_PROPERTY(bool interactable READ interactable CONSTANT)
  public:
    using LocationItem = Tobrin::Pelmora::RC::Web::Models::LocationItem;

    LocationButton(const LocationItem &location, std::function<void(const LocationItem &)> onClick);

    QString text() const { return _location.Name; }
    bool interactable() const { return !_location.IPs.isEmpty(); }
    const LocationItem &Location() const { return _location; }

    Q_INVOKABLE void Press();

  private:
    LocationItem _location;
    std::function<void(const LocationItem &)> _onClick;
};

}  // namespace UIElements
