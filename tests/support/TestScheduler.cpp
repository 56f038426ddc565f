// SPDX-License-Identifier: Apache-2.0
#include "support/TestScheduler.h"

namespace Platform {

void TestScheduler::RunOneFrame()
{
    VirtualScheduler::RunOneFrame();
    if (_afterFrame)
        _afterFrame();
}

}  // namespace Platform
