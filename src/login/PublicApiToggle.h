// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "platform/SceneNode.h"

namespace Tobrin::Pelmora::RC::Web {
class WebExecutor;
}

namespace UIScreens::Panels {

// The connection path: on, through the remote-control proxy; off (the start), on the local network. Kept in memory only.
class PublicApiToggle : public Platform::SceneNode {
    Q_OBJECT
    Q_PROPERTY(bool isOn READ isOn NOTIFY isOnChanged)
public:
    using SceneNode::SceneNode;

    Tobrin::Pelmora::RC::Web::WebExecutor *webExecutor = nullptr;

    Q_INVOKABLE void SetPublicToggle(bool isOn);
    bool isOn() const;

Q_SIGNALS:
    void isOnChanged();
};

}  // namespace UIScreens::Panels
