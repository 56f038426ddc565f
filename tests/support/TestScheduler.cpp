// SPDX-License-Identifier: Apache-2.0
#include "support/TestScheduler.h"

namespace Platform {

// Counts only live tasks, so the result can be below the size of Tasks().
int TestScheduler::PendingTaskCount() const
{
    int count = 0;
    for (const Timed &t : Tasks())
        if (t.task.Live())
            ++count;
    return count;
}

void TestScheduler::RunOneFrame()
{
    VirtualScheduler::RunOneFrame();
    // Unset by default, and calling an empty std::function throws.
    if (_afterFrame)
        _afterFrame();
}

}  // namespace Platform
