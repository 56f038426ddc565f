// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QColor>
#include <QEasingCurve>
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QVector3D>

#include "platform/Scheduler.h"

#include <functional>
#include <memory>

namespace Platform {

namespace Detail {
struct TweenCore;
}

// An animation of one value over a duration, driven by Scheduler::Current() (which must be set when it is built).
// A Tween is a handle: copies share the animation, dropping the handle does not stop it. An empty handle is inactive
// and every call on it is a no-op.
//
// Timing: a tween built during frame N (or between frames) plays from frame N+1. Each frame adds the frame's duration
// to the elapsed time and applies ease(elapsed / duration) between the start and end values, so after Advance(t) the
// value is the one at elapsed time t exactly. When elapsed reaches the duration the end value is applied exactly, the
// tween turns inactive and its completion callbacks run in the order they were added. A duration of 0 (or less)
// applies the end value and completes on the first frame it plays, not at once.
// Nothing is applied when the tween is built: the first value is applied on its first frame.
//
// Owner: when the owner is destroyed (or a SceneNode owner is Destroy()ed), the tween stops without applying values or
// calling back. A null owner keeps it running until it ends or is killed.
class Tween {
  public:
    using Done = std::function<void()>;

    Tween() = default;

    // Animates from -> to, applying each value through apply.
    static Tween Float(QObject *owner, double from, double to, double duration, std::function<void(double)> apply,
                       const QEasingCurve &ease = DefaultEase());
    // As Float, with every value clamped to 0..1.
    static Tween Opacity(QObject *owner, double from, double to, double duration, std::function<void(double)> apply,
                         const QEasingCurve &ease = DefaultEase());
    static Tween Position(QObject *owner, QPointF from, QPointF to, double duration,
                          std::function<void(const QPointF &)> apply, const QEasingCurve &ease = DefaultEase());
    static Tween Size(QObject *owner, QSizeF from, QSizeF to, double duration,
                      std::function<void(const QSizeF &)> apply, const QEasingCurve &ease = DefaultEase());
    // Interpolates red, green, blue and alpha (as 0..1 floats) independently.
    static Tween Colour(QObject *owner, QColor from, QColor to, double duration,
                        std::function<void(const QColor &)> apply, const QEasingCurve &ease = DefaultEase());
    // Euler angles in degrees, interpolated component by component (no wrapping).
    static Tween Rotation(QObject *owner, QVector3D from, QVector3D to, double duration,
                          std::function<void(const QVector3D &)> apply, const QEasingCurve &ease = DefaultEase());

    // As the builders above, but the start value is read through get when the tween plays its first frame (so a tween
    // appended to a sequence starts from wherever the value is by then). T: double, QPointF, QSizeF, QColor, QVector3D.
    template <typename T>
    static Tween To(QObject *owner, std::function<T()> get, std::function<void(const T &)> apply, const T &to,
                    double duration, const QEasingCurve &ease = DefaultEase());

    // Calls fn once after seconds (0: on the next frame), as a killable tween.
    static Tween DelayedCall(QObject *owner, double seconds, Done fn);

    // Adds a completion callback; callbacks run in the order added, after the end value is applied.
    Tween &OnComplete(Done fn);
    // Rounds every applied value to whole units.
    Tween &SetSnapping(bool snap);
    // Waits this long before playing (counted from the first frame it plays).
    Tween &SetDelay(double seconds);
    Tween &SetEase(const QEasingCurve &ease);

    // Stops the tween. complete = true first applies the end value (of every remaining part of a sequence) and runs
    // the completion callbacks, as if the time had run out; false calls nothing back.
    void Kill(bool complete = false);
    // Built and neither completed nor killed (nor stopped by its owner's end).
    bool IsActive() const;
    bool IsComplete() const;
    bool IsValid() const { return bool(_core); }
    double Duration() const;
    double Elapsed() const;

    // Kills every active tween and sequence of this owner; returns how many.
    static int KillAll(QObject *owner, bool complete = false);
    // The ease of builders that are given none: quadratic ease-out.
    static QEasingCurve DefaultEase() { return QEasingCurve(QEasingCurve::OutQuad); }

    bool operator==(const Tween &other) const { return _core == other._core; }

  protected:
    explicit Tween(std::shared_ptr<Detail::TweenCore> core) : _core(std::move(core)) {}
    std::shared_ptr<Detail::TweenCore> _core;
    friend class Sequence;
};

// Tweens, pauses and callbacks played one after another (Join: at the same time as the previous item). Build it, then
// append within the same frame: a sequence, and the tweens it takes over, play from the next frame. A tween appended
// to a sequence is driven by the sequence only; its completion callbacks run when it ends inside the sequence.
// The sequence completes after its last item; an empty sequence completes on its first frame.
class Sequence : public Tween {
  public:
    Sequence() = default;
    static Sequence Create(QObject *owner);

    Sequence &Append(const Tween &tween);
    // Plays tween together with the previously appended item (the group ends with the longer of the two).
    Sequence &Join(const Tween &tween);
    Sequence &AppendInterval(double seconds);
    Sequence &AppendCallback(Done fn);

  private:
    explicit Sequence(std::shared_ptr<Detail::TweenCore> core) : Tween(std::move(core)) {}
};

}  // namespace Platform
