// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "platform/VirtualScheduler.h"

#include <functional>

namespace Platform {

// The virtual scheduler with what only tests need of it.
class TestScheduler : public VirtualScheduler {
  public:
    using VirtualScheduler::VirtualScheduler;

    // Runs at the end of every frame, after the frame's tasks.
    void SetAfterFrame(std::function<void()> fn) { _afterFrame = std::move(fn); }

  protected:
    void RunOneFrame() override;

  private:
    std::function<void()> _afterFrame;
};

}  // namespace Platform
