// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "platform/SceneNode.h"

namespace Tobrin::Pelmora::RC {
class ToggleAnimation;
namespace Web {
class WebExecutor;
}
}  // namespace Tobrin::Pelmora::RC

namespace UIScreens::Panels {

// The connection path: on, through the remote-control proxy; off (the start), on the local network. Kept in memory
// only.
class PublicApiToggle : public Platform::SceneNode {
    Q_OBJECT
    Q_MOC_INCLUDE("widgets/ToggleAnimation.h")
    Q_PROPERTY(bool isOn READ isOn NOTIFY isOnChanged)
    Q_PROPERTY(Tobrin::Pelmora::RC::ToggleAnimation *toggle READ toggle CONSTANT)
  public:
    // Builds its switch (with the switch animation) as a child; the switch's changes set the path.
    explicit PublicApiToggle(QObject *parent = nullptr);

    Tobrin::Pelmora::RC::Web::WebExecutor *webExecutor = nullptr;

    Q_INVOKABLE void SetPublicToggle(bool isOn);
    bool isOn() const;
    Tobrin::Pelmora::RC::ToggleAnimation *toggle() const { return _toggle; }

  Q_SIGNALS:
    void isOnChanged();

  private:
    Tobrin::Pelmora::RC::ToggleAnimation *_toggle = nullptr;
};

}  // namespace UIScreens::Panels
