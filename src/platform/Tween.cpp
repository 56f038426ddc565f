// SPDX-License-Identifier: Apache-2.0
#include "platform/Tween.h"

#include "platform/Logging.h"
#include "platform/Scheduler.h"

#include <QPointer>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Platform {

namespace Detail {

// Animates values over time and chains animations into sequences. Tween handles share a TweenCore,
// whose frame callback adds the frame's seconds to playTime and calls Update. A value core turns
// that time into an eased fraction for apply; a sequence core passes its time, less each item's
// start, down to its items. A core stops through Finish, Kill or the loss of its owner, and
// completion callbacks run only from Finish. A static list of weak references lets KillAll find
// cores by owner. Time comparisons allow the tolerance below, in seconds.
constexpr double kEpsilon = 1e-9;

// When the owner dies, active stays true, so ask IsPlaying() to learn whether the tween can still
// move. complete is set only by Finish, never by a plain kill.
struct TweenCore {
    enum class Kind { Value, Sequence };

    struct Item {
        // Seconds counted from the end of the sequence's own delay. Starts never decrease along
        // items, which lets Update stop at the first one not yet due.
        double start = 0;
        std::shared_ptr<TweenCore> tween;  // or
        Tween::Done callback;
        bool done = false;
    };

    Kind kind = Kind::Value;
    QPointer<QObject> owner;
    // Tells a tween built without an owner from one whose owner has gone; the guarded pointer is
    // null in both cases.
    bool hadOwner = false;
    double duration = 0;
    double delay = 0;
    double playTime = 0;  // seconds played, delay included
    QEasingCurve ease = Tween::DefaultEase();
    bool snap = false;
    bool active = true;
    bool complete = false;
    bool valueStarted = false;
    bool inSequence = false;
    std::vector<Tween::Done> onComplete;
    TaskHandle frameTask;

    // Value tweens: capture reads the start value, apply sets the value at an eased fraction, applyEnd the end value.
    std::function<void()> capture;
    // DelayedCall leaves these functions empty, so each is tested before it is called.
    std::function<void(double fraction, bool snap)> apply;
    std::function<void(bool snap)> applyEnd;

    // Sequences.
    std::vector<Item> items;
    // Where the next appended item starts, and the earliest time the sequence can finish by
    // itself. lastStart is where a joined item starts.
    double cursor = 0;
    double lastStart = 0;

    bool OwnerAlive() const { return Scheduler::OwnerAlive(owner, hadOwner); }
    bool IsPlaying() const { return active && OwnerAlive(); }

    // A delay of 0.5 and a duration of 1 give 1.5. A sequence reads this once, when the item is
    // added, so changing the delay afterwards does not move later items.
    double Length() const { return delay + (kind == Kind::Sequence ? cursor : std::max(0.0, duration)); }

    // The state is settled before the callbacks run, so they see a completed tween and killing it
    // from inside one does nothing.
    void Finish()
    {
        active = false;
        complete = true;
        frameTask.Cancel();
        auto callbacks = std::move(onComplete);
        onComplete.clear();
        for (auto &fn : callbacks)
            if (fn)
                fn();
    }

    // A value tween reads its start value once, when it first plays.
    void StartValue()
    {
        if (valueStarted)
            return;
        valueStarted = true;
        if (capture)
            capture();
    }

    // Moves the tween to t seconds after it began playing (delay included).
    void Update(double t)
    {
        if (!IsPlaying())
            return;
        const double local = t - delay;
        if (local < -kEpsilon)
            return;
        if (kind == Kind::Value) {
            StartValue();
            // A zero or negative duration ends here, ahead of the division below. The tolerance
            // absorbs rounding: 0.3 - 0.1 is slightly under 0.2 in doubles and would otherwise
            // cost another frame.
            if (duration <= 0 || local >= duration - kEpsilon) {
                // The end value is set directly, so the tween lands on it whatever the curve
                // yields at 1.
                if (applyEnd)
                    applyEnd(snap);
                Finish();
            } else if (apply) {
                apply(ease.valueForProgress(std::clamp(local / duration, 0.0, 1.0)), snap);
            }
            return;
        }
        // One long step can pass several items. With 0.2 second tweens starting at 0 and 0.2, a
        // step to 0.5 finishes the first and hands the second 0.3, so it finishes too.
        for (auto &item : items) {
            if (item.done)
                continue;
            if (local < item.start - kEpsilon)
                break;
            if (item.tween) {
                item.tween->Update(local - item.start);
                // Also true for an item killed on its own or whose owner has gone, so neither
                // holds the sequence up.
                if (!item.tween->IsPlaying())
                    item.done = true;
            } else {
                item.done = true;
                if (item.callback)
                    item.callback();
            }
            // An item may have killed the sequence or destroyed its owner; the remaining items
            // must then not run.
            if (!IsPlaying())
                return;
        }
        const bool allDone = std::all_of(items.begin(), items.end(), [](const Item &i) { return i.done; });
        // The time test makes an interval at the end count, although it has no item.
        if (allDone && local >= cursor - kEpsilon)
            Finish();
    }

    void Kill(bool completeIt)
    {
        if (!IsPlaying())
            return;
        if (!completeIt) {
            active = false;
            frameTask.Cancel();
            // The items gave up their own frame tasks when they were taken over, so without this
            // they would report themselves active for good.
            for (auto &item : items)
                if (item.tween)
                    item.tween->Kill(false);
            onComplete.clear();
            return;
        }
        if (kind == Kind::Value) {
            StartValue();
            if (applyEnd)
                applyEnd(snap);
        } else {
            for (auto &item : items) {
                if (item.done)
                    continue;
                // Marked before it runs, so a callback that completes the sequence again continues
                // with the items after this one. The check below then stops the outer loop from
                // finishing a second time.
                item.done = true;
                if (item.tween)
                    item.tween->Kill(true);
                else if (item.callback)
                    item.callback();
                if (!IsPlaying())
                    return;
            }
        }
        Finish();
    }
};

namespace {

std::vector<std::weak_ptr<TweenCore>> &Registry()
{
    static std::vector<std::weak_ptr<TweenCore>> all;
    return all;
}

void Register(const std::shared_ptr<TweenCore> &core)
{
    auto &all = Registry();
    static size_t pruneAt = 64;
    // Expired entries are swept only at a threshold of at least twice the survivors: 64 entries
    // with 40 alive shrink to 40, and the next sweep comes at 80.
    if (all.size() >= pruneAt) {
        all.erase(std::remove_if(all.begin(), all.end(), [](const std::weak_ptr<TweenCore> &w) { return w.expired(); }),
                  all.end());
        pruneAt = std::max<size_t>(64, all.size() * 2);
    }
    all.push_back(core);
}

// With no scheduler the core becomes inactive: OnComplete then ignores new callbacks, and a
// sequence in this state accepts no tweens.
void Play(const std::shared_ptr<TweenCore> &core)
{
    Scheduler *scheduler = Scheduler::Current();
    if (!scheduler) {
        qCCritical(lcPlatform) << "A tween was built with no current scheduler; it will not play";
        core->active = false;
        return;
    }
    core->frameTask = scheduler->EveryFrame(
        [core](double frameSeconds) {
            // A tween inside a sequence gets its time from the sequence; advancing it here as well
            // would drive it twice.
            if (!core->IsPlaying() || core->inSequence)
                return;
            core->playTime += frameSeconds;
            core->Update(core->playTime);
        },
        core->owner);
}

std::shared_ptr<TweenCore> NewCore(QObject *owner, TweenCore::Kind kind, double duration)
{
    auto core = std::make_shared<TweenCore>();
    core->kind = kind;
    core->owner = owner;
    core->hadOwner = owner != nullptr;
    core->duration = duration;
    Register(core);
    Play(core);
    return core;
}

double Snap(double v, bool snap)
{
    return snap ? std::round(v) : v;
}

// Curves that overshoot give fractions outside 0 to 1: from 0 to 100, a fraction of 1.1 yields
// 110.
double Lerp(double a, double b, double f, bool snap)
{
    return Snap(a + (b - a) * f, snap);
}
QPointF Lerp(const QPointF &a, const QPointF &b, double f, bool snap)
{
    return {Lerp(a.x(), b.x(), f, snap), Lerp(a.y(), b.y(), f, snap)};
}
QSizeF Lerp(const QSizeF &a, const QSizeF &b, double f, bool snap)
{
    return {Lerp(a.width(), b.width(), f, snap), Lerp(a.height(), b.height(), f, snap)};
}
QVector3D Lerp(const QVector3D &a, const QVector3D &b, double f, bool snap)
{
    return QVector3D(float(Lerp(a.x(), b.x(), f, snap)), float(Lerp(a.y(), b.y(), f, snap)),
                     float(Lerp(a.z(), b.z(), f, snap)));
}
// Channels are clamped because of such overshoot. Snapping is ignored, since rounding would leave
// each channel only 0 or 1.
QColor Lerp(const QColor &a, const QColor &b, double f, bool)
{
    auto channel = [f](float x, float y) { return std::clamp(double(x) + (double(y) - double(x)) * f, 0.0, 1.0); };
    return QColor::fromRgbF(float(channel(a.redF(), b.redF())), float(channel(a.greenF(), b.greenF())),
                            float(channel(a.blueF(), b.blueF())), float(channel(a.alphaF(), b.alphaF())));
}

double SnapEnd(double v, bool snap)
{
    return Snap(v, snap);
}
QPointF SnapEnd(const QPointF &v, bool snap)
{
    return Lerp(v, v, 0, snap);
}
QSizeF SnapEnd(const QSizeF &v, bool snap)
{
    return Lerp(v, v, 0, snap);
}
QVector3D SnapEnd(const QVector3D &v, bool snap)
{
    return Lerp(v, v, 0, snap);
}
QColor SnapEnd(const QColor &v, bool)
{
    return v;
}

}  // namespace

}  // namespace Detail

using Detail::TweenCore;

template <typename T>
Tween Tween::To(QObject *owner, std::function<T()> get, std::function<void(const T &)> apply, const T &to,
                double duration, const QEasingCurve &ease)
{
    auto core = Detail::NewCore(owner, TweenCore::Kind::Value, duration);
    core->ease = ease;
    // Shared because capture writes the start value and apply reads it later; captured by value,
    // each lambda would have its own copy. Without a getter it stays a default T.
    auto from = std::make_shared<T>();
    core->capture = [from, get = std::move(get)] {
        if (get)
            *from = get();
    };
    core->apply = [from, to, apply](double f, bool snap) {
        if (apply)
            apply(Detail::Lerp(*from, to, f, snap));
    };
    core->applyEnd = [to, apply](bool snap) {
        if (apply)
            apply(Detail::SnapEnd(to, snap));
    };
    return Tween(core);
}

// The template's body is in this source file, so other files can use only the types instantiated
// here. A new type also needs its own Lerp and SnapEnd.
template Tween Tween::To<double>(QObject *, std::function<double()>, std::function<void(const double &)>,
                                 const double &, double, const QEasingCurve &);
template Tween Tween::To<QPointF>(QObject *, std::function<QPointF()>, std::function<void(const QPointF &)>,
                                  const QPointF &, double, const QEasingCurve &);
template Tween Tween::To<QSizeF>(QObject *, std::function<QSizeF()>, std::function<void(const QSizeF &)>,
                                 const QSizeF &, double, const QEasingCurve &);
template Tween Tween::To<QColor>(QObject *, std::function<QColor()>, std::function<void(const QColor &)>,
                                 const QColor &, double, const QEasingCurve &);
template Tween Tween::To<QVector3D>(QObject *, std::function<QVector3D()>, std::function<void(const QVector3D &)>,
                                    const QVector3D &, double, const QEasingCurve &);

Tween Tween::Float(QObject *owner, double from, double to, double duration, std::function<void(double)> apply,
                   const QEasingCurve &ease)
{
    return To<double>(
        owner, [from] { return from; }, [apply = std::move(apply)](const double &v) { apply(v); }, to, duration, ease);
}

// An overshooting curve may yield 1.1, which reaches apply as 1.
Tween Tween::Opacity(QObject *owner, double from, double to, double duration, std::function<void(double)> apply,
                     const QEasingCurve &ease)
{
    return To<double>(
        owner, [from] { return from; }, [apply = std::move(apply)](const double &v) { apply(std::clamp(v, 0.0, 1.0)); },
        to, duration, ease);
}

Tween Tween::Position(QObject *owner, QPointF from, QPointF to, double duration,
                      std::function<void(const QPointF &)> apply, const QEasingCurve &ease)
{
    return To<QPointF>(
        owner, [from] { return from; }, std::move(apply), to, duration, ease);
}

Tween Tween::Size(QObject *owner, QSizeF from, QSizeF to, double duration, std::function<void(const QSizeF &)> apply,
                  const QEasingCurve &ease)
{
    return To<QSizeF>(
        owner, [from] { return from; }, std::move(apply), to, duration, ease);
}

Tween Tween::Colour(QObject *owner, QColor from, QColor to, double duration, std::function<void(const QColor &)> apply,
                    const QEasingCurve &ease)
{
    return To<QColor>(
        owner, [from] { return from; }, std::move(apply), to, duration, ease);
}

// Components are interpolated as plain numbers with no wrap-around: from 350 to 10, a fraction of
// 0.5 gives 180.
Tween Tween::Rotation(QObject *owner, QVector3D from, QVector3D to, double duration,
                      std::function<void(const QVector3D &)> apply, const QEasingCurve &ease)
{
    return To<QVector3D>(
        owner, [from] { return from; }, std::move(apply), to, duration, ease);
}

// A value tween with nothing to apply: its duration is the wait, and finishing it calls fn.
// Kill(true) therefore calls fn early, and Kill(false) drops it.
Tween Tween::DelayedCall(QObject *owner, double seconds, Done fn)
{
    auto core = Detail::NewCore(owner, TweenCore::Kind::Value, seconds);
    core->onComplete.push_back(std::move(fn));
    return Tween(core);
}

// On a tween that has finished or been killed, fn is discarded, not called at once.
Tween &Tween::OnComplete(Done fn)
{
    if (_core && _core->active)
        _core->onComplete.push_back(std::move(fn));
    return *this;
}

Tween &Tween::SetSnapping(bool snap)
{
    if (_core)
        _core->snap = snap;
    return *this;
}

Tween &Tween::SetDelay(double seconds)
{
    if (_core)
        _core->delay = std::max(0.0, seconds);
    return *this;
}

// Affects value tweens only; a sequence passes its time to its items without easing.
Tween &Tween::SetEase(const QEasingCurve &ease)
{
    if (_core)
        _core->ease = ease;
    return *this;
}

void Tween::Kill(bool complete)
{
    if (_core) {
        auto keep = _core;  // callbacks may drop the last other handle
        keep->Kill(complete);
    }
}

bool Tween::IsActive() const
{
    return _core && _core->IsPlaying();
}

bool Tween::IsComplete() const
{
    return _core && _core->complete;
}

double Tween::Duration() const
{
    return _core ? _core->Length() : 0.0;
}

// Includes the delay. Stays 0 for a tween inside a sequence, which is updated without touching its
// playTime.
double Tween::Elapsed() const
{
    return _core ? _core->playTime : 0.0;
}

// Matches this exact owner, not its children. Tweens inside a sequence are skipped, as they end
// with the sequence.
int Tween::KillAll(QObject *owner, bool complete)
{
    if (!owner)
        return 0;
    // Collected first because callbacks run by Kill may build tweens, and registering those
    // changes the list being walked.
    std::vector<std::shared_ptr<TweenCore>> victims;
    for (const auto &weak : Detail::Registry())
        if (auto core = weak.lock(); core && core->owner == owner && !core->inSequence && core->IsPlaying())
            victims.push_back(core);
    for (auto &core : victims)
        core->Kill(complete);
    return int(victims.size());
}

Sequence Sequence::Create(QObject *owner)
{
    return Sequence(Detail::NewCore(owner, TweenCore::Kind::Sequence, 0));
}

namespace {

// The sequence takes the tween over: from now on only the sequence drives it. False when it cannot.
bool TakeOver(const std::shared_ptr<TweenCore> &sequence, const std::shared_ptr<TweenCore> &t)
{
    // A sequence holding itself would recurse in Update. When a takeover is refused, the tween
    // keeps its own frame task and plays alone.
    if (!sequence || !t || t == sequence || !sequence->active)
        return false;
    t->inSequence = true;
    t->frameTask.Cancel();
    t->playTime = 0;
    return true;
}

}  // namespace

Sequence &Sequence::Append(const Tween &tween)
{
    if (!TakeOver(_core, tween._core))
        return *this;
    auto &t = tween._core;
    _core->lastStart = _core->cursor;
    _core->items.push_back({_core->cursor, t, {}, false});
    _core->cursor += t->Length();
    return *this;
}

// After appending 1 second at 0, joining 1.5 seconds also starts at 0 and moves the cursor to 1.5,
// where the next append begins.
Sequence &Sequence::Join(const Tween &tween)
{
    if (!TakeOver(_core, tween._core))
        return *this;
    auto &t = tween._core;
    _core->items.push_back({_core->lastStart, t, {}, false});
    _core->cursor = std::max(_core->cursor, _core->lastStart + t->Length());
    return *this;
}

// lastStart stays put, so a Join after an interval still starts with the item before it.
Sequence &Sequence::AppendInterval(double seconds)
{
    if (_core)
        _core->cursor += std::max(0.0, seconds);
    return *this;
}

// Takes no time itself, but a following Join starts together with it.
Sequence &Sequence::AppendCallback(Done fn)
{
    if (_core) {
        _core->lastStart = _core->cursor;
        _core->items.push_back({_core->cursor, nullptr, std::move(fn), false});
    }
    return *this;
}

}  // namespace Platform
