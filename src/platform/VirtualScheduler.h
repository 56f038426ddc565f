// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "platform/Scheduler.h"

#include <QPointer>

#include <cstdint>
#include <vector>

namespace Platform {

// Stepped time, for the tests and the app's self-test: time moves only when told, in frames of exactly 1/60 s.
// Frame k (k = 1, 2, ...) runs at Now() == k / 60. Advance(seconds) runs every frame whose time falls within the
// advanced span, so Advance(0.5) from 0 runs 30 frames and leaves Now() at 0.5; spans shorter than a frame add up
// (two Advance(0.01) run one frame). At the end of every frame, objects whose deletion was deferred (deleteLater,
// SceneNode::Destroy) are deleted, as the app's event loop would.
class VirtualScheduler : public Scheduler {
    Q_OBJECT
  public:
    static constexpr int FramesPerSecond = 60;
    static constexpr double FrameSeconds = 1.0 / FramesPerSecond;

    explicit VirtualScheduler(QObject *parent = nullptr);
    ~VirtualScheduler() override;

    TaskHandle After(double seconds, Task fn, QObject *owner = nullptr) override;
    TaskHandle NextFrame(Task fn, QObject *owner = nullptr) override;
    double Now() const override;

    void Advance(double seconds);
    void RunFrames(int frames);

  protected:
    struct Timed {
        std::int64_t dueFrame;
        double dueTime;
        std::uint64_t order;
        Entry task;
    };
    // Runs the next frame: its due tasks, then the deferred deletions.
    virtual void RunOneFrame();
    std::int64_t Frame() const { return _frame; }
    // The one-shot tasks not yet run, cancelled ones and ones whose owner is gone included until the next frame.
    const std::vector<Timed> &Tasks() const { return _timed; }

  private:
    std::int64_t _frame = 0;
    double _clock = 0.0;  // the advanced time, which may lie up to one frame past the last frame
    std::uint64_t _order = 0;
    std::vector<Timed> _timed;
};

}  // namespace Platform
