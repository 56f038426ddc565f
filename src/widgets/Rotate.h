// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "platform/SceneNode.h"
#include "platform/Scheduler.h"

#include <QVector3D>

namespace Tobrin::Pelmora::RC {

// A spinner: while active it turns its element about the vertical axis at 100 degrees per second.
class Rotate : public Platform::SceneNode {
    Q_OBJECT
    Q_PROPERTY(QVector3D angle READ angle NOTIFY angleChanged)
  public:
    using SceneNode::SceneNode;

    static constexpr double DegreesPerSecond = 100.0;

    QVector3D angle() const { return _angle; }
    void SetAngle(QVector3D angle);

  Q_SIGNALS:
    void angleChanged();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    QVector3D _angle;
    Platform::TaskHandle _turning;
};

}  // namespace Tobrin::Pelmora::RC
