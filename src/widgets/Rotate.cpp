// SPDX-License-Identifier: Apache-2.0
#include "widgets/Rotate.h"

namespace Tobrin::Pelmora::RC {

// Advances the y angle once per scheduler frame between OnEnable and OnDisable; without a current
// scheduler it stands still.
void Rotate::SetAngle(QVector3D angle)
{
    if (angle == _angle)
        return;
    _angle = angle;
    Q_EMIT angleChanged();
}

void Rotate::OnEnable()
{
    // Ends an earlier task first, so that two never turn the element at once.
    _turning.Cancel();
    if (auto *scheduler = Platform::Scheduler::Current())
        _turning = scheduler->EveryFrame(
            [this](double frameSeconds) {
                QVector3D a = _angle;
                // Scaled by the frame's length, so the speed does not depend on the frame rate:
                // 0.02 s adds 2 degrees.
                a.setY(float(a.y() + DegreesPerSecond * frameSeconds));
                SetAngle(a);
            },
            this);
}

void Rotate::OnDisable()
{
    _turning.Cancel();
}

}  // namespace Tobrin::Pelmora::RC
