// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "platform/SceneNode.h"

#include <functional>

namespace Tobrin::Pelmora::RC {

// The quit control: logs "Quitting application" and asks the platform to quit.
class ExitButton : public Platform::SceneNode {
    Q_OBJECT
  public:
    using SceneNode::SceneNode;

    // How the platform is asked to quit; by default the application's event loop is told to end.
    std::function<void()> quit;

    Q_INVOKABLE void Click();
};

}  // namespace Tobrin::Pelmora::RC
