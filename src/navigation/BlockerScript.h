// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "platform/SceneNode.h"
#include "platform/Scheduler.h"

#include <QList>
#include <QPointer>

namespace Lorvik::SceneNavigation {

// A blocker that closes itself once none of its panels is open (checked on the frame after a change).
class BlockerScript : public Platform::SceneNode {
    Q_OBJECT
  public:
    using SceneNode::SceneNode;

    void SetPanels(const QList<Platform::SceneNode *> &panels);
    bool IsAnyPanelOpened() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void ScheduleCheck();

    QList<QPointer<Platform::SceneNode>> _panels;
    Platform::TaskHandle _check;
};

}  // namespace Lorvik::SceneNavigation
