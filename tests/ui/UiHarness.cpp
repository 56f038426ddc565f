// SPDX-License-Identifier: Apache-2.0
#include "ui/UiHarness.h"

#include "scene/QmlPlugins.h"
#include "scene/Views.h"

#include <QAnimationDriver>
#include <QCoreApplication>
#include <QDir>
#include <QQmlComponent>
#include <QQmlIncubationController>
#include <QTest>

#include <cmath>
#include <private/qabstractanimation_p.h>
#include <private/qabstractanimationjob_p.h>

using namespace Tobrin::Pelmora::RC;

namespace {
// A time of the scheduler as the animations count it, in whole milliseconds.
qint64 AnimationMs(double seconds)
{
    return std::llround(seconds * 1000);
}
}  // namespace

// Qt Quick's animations and QML timers on the virtual clock: they move only when the test advances time, frame by
// frame with it.
//
// Qt reads the wall clock whenever its animation driver is stopped: when nothing animates, and when only timers and
// pauses run (it then waits on a real timer). A job that never ends keeps the driver running, so the virtual clock is
// the only time the views see. Qt also starts every animation through queued calls (the QML animation timer's, then
// the unified timer's); they are delivered after every frame, so that an animation joins the clock in the frame it
// was started in, wherever it was started from.
class UiHarness::AnimationClock : public QAnimationDriver {
  public:
    AnimationClock()
    {
        install();
        _keepRunning.start();
        JoinStartedAnimations();
    }
    ~AnimationClock() override
    {
        _keepRunning.stop();
        uninstall();
    }
    // Moves the animations on to that time (ms of the virtual clock).
    void AdvanceTo(qint64 ms)
    {
        if (ms <= _ms)
            return;
        _ms = ms;
        advance();
    }
    // Counted from the driver's start, as Qt's animation timer expects.
    qint64 elapsed() const override { return _ms - _startMs; }
    void advance() override { advanceAnimation(); }

    static void JoinStartedAnimations()
    {
        // An animation's start may post the next step of it: two rounds.
        for (int round = 0; round < 2; ++round) {
            if (QObject *timer = QQmlAnimationTimer::instance(false))
                QCoreApplication::sendPostedEvents(timer, QEvent::MetaCall);
            if (QObject *timer = QUnifiedTimer::instance(false))
                QCoreApplication::sendPostedEvents(timer, QEvent::MetaCall);
        }
    }

  protected:
    void start() override
    {
        _startMs = _ms;
        QAnimationDriver::start();
    }

  private:
    class Endless : public QAbstractAnimationJob {
      public:
        int duration() const override { return -1; }

      protected:
        void updateCurrentTime(int) override {}
    };

    qint64 _ms = 0;
    qint64 _startMs = 0;
    Endless _keepRunning;
};

UiHarness::UiHarness(SceneServices services) : _animations(std::make_unique<AnimationClock>())
{
    _scheduler.SetAfterFrame([this] {
        _animations->AdvanceTo(AnimationMs(_scheduler.Now()));
        AnimationClock::JoinStartedAnimations();
    });
    if (!services.transport)
        services.transport = &_transport;
    if (!services.preferences)
        services.preferences = &_preferences;
    if (!services.secureStore)
        services.secureStore = &_secureStore;
    if (!services.device) {
        _device.battery = 0.82;
        services.device = &_device;
    }
    if (!services.quit)
        services.quit = [] {};
    Views::UseAppStyle();
    Views::LoadBundledFonts();
    _scene = std::make_unique<Tobrin::Pelmora::RC::Scene>(services);
    Tobrin::Pelmora::RC::Scene::SetCurrent(_scene.get());
    Views::PrepareEngine(_engine);
    _watch = std::make_unique<Views::WarningWatch>(_engine);
}

UiHarness::~UiHarness()
{
    for (const auto &view : std::as_const(_views))
        delete view.data();
    _watch.reset();
    _scheduler.SetAfterFrame(nullptr);
    _animations.reset();
    if (Tobrin::Pelmora::RC::Scene::Current() == _scene.get())
        Tobrin::Pelmora::RC::Scene::SetCurrent(nullptr);
}

bool UiHarness::Load(bool showAndWait)
{
    _scene->Start();
    _engine.load(Views::MainViewUrl());
    // A QML file that fails to load leaves no root object.
    if (_engine.rootObjects().isEmpty())
        return false;
    _window = qobject_cast<QQuickWindow *>(_engine.rootObjects().constFirst());
    if (!_window)
        return false;
    // The window is known by now, so Find works, but no event has been processed.
    if (!showAndWait)
        return true;
    if (!QTest::qWaitForWindowExposed(_window) || !Views::WaitForViews(_window))
        return false;
    Advance(0.05);
    return true;
}

// Searches depth first, the item before its children, and the first match wins when names repeat.
// A hidden item of that name does not end the search.
QQuickItem *UiHarness::FindIn(QQuickItem *item, const QString &objectName, bool visibleOnly) const
{
    if (!item)
        return nullptr;
    if (item->objectName() == objectName && (!visibleOnly || item->isVisible()))
        return item;
    const auto children = item->childItems();
    for (QQuickItem *child : children)
        if (QQuickItem *found = FindIn(child, objectName, visibleOnly))
            return found;
    return nullptr;
}

void UiHarness::FinishViews() const
{
    QQmlIncubationController *controller = _engine.incubationController();
    while (controller && controller->incubatingObjectCount() > 0)
        controller->incubateFor(1000);
}

QQuickItem *UiHarness::Find(const QString &objectName, bool visibleOnly) const
{
    FinishViews();
    return _window ? FindIn(_window->contentItem(), objectName, visibleOnly) : nullptr;
}

bool UiHarness::Tap(const QString &objectName)
{
    QQuickItem *item = Find(objectName);
    if (!item || !item->isEnabled())
        return false;
    // Maps the middle to window coordinates: an unscaled item of 100 x 40 at (10, 20) is clicked
    // at (60, 40). A middle outside the window, as in a scrolled list, counts as a failed tap.
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    if (!QRectF(QPointF(0, 0), _window->size()).contains(centre))
        return false;
    QTest::mouseClick(_window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    QCoreApplication::processEvents();
    return true;
}

bool UiHarness::Type(const QString &objectName, const QString &text)
{
    QQuickItem *item = Find(objectName);
    if (!item)
        return false;
    item->forceActiveFocus();
    TypeKeys(text);
    return true;
}

void UiHarness::TypeKeys(const QString &text)
{
    // Each character travels as the event's text with no real key code, so keys such as Return or
    // Backspace need Key instead.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, _window, Qt::Key_unknown, c, Qt::NoModifier);
    QCoreApplication::processEvents();
}

QQuickItem *UiHarness::Focused() const
{
    return _window ? _window->activeFocusItem() : nullptr;
}

void UiHarness::Key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(_window, key, modifiers);
    QCoreApplication::processEvents();
}

void UiHarness::Advance(double seconds)
{
    Step([&] { _scheduler.Advance(seconds); });
}

void UiHarness::AdvanceFrames(int frames)
{
    Step([&] { _scheduler.RunFrames(frames); });
}

double UiHarness::AnimatedSince(double since) const
{
    return double(AnimationMs(_scheduler.Now()) - AnimationMs(since)) / 1000.0;
}

void UiHarness::Step(const std::function<void()> &moveClock)
{
    // Animations started since the last call join the clock at the time they were started.
    QCoreApplication::processEvents();
    AnimationClock::JoinStartedAnimations();
    moveClock();
    QCoreApplication::processEvents();
    FinishViews();
    // Views released meanwhile are gone, as they would be after the event loop's turn.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (_window)
        _window->grabWindow();
}

void UiHarness::Resize(int width, int height)
{
    if (!_window)
        return;
    _window->resize(width, height);
    Advance(0.05);
}

QQuickItem *UiHarness::CreateView(const QString &moduleRelativePath, const QVariantMap &properties)
{
    if (!_window)
        return nullptr;
    QQmlComponent component(&_engine, QUrl(QStringLiteral("qrc:/qt/qml/Pelmora/") + moduleRelativePath));
    // Load errors join the recorded warnings, so Warnings tells why a view came back null.
    for (const QQmlError &error : component.errors())
        _watch->Add(error.toString());
    auto *item = qobject_cast<QQuickItem *>(component.createWithInitialProperties(properties));
    if (!item)
        return nullptr;
    // This sets only the visual parent, not the owner, so the view is also listed in _views for
    // the destructor to delete.
    item->setParentItem(_window->contentItem());
    _views.append(item);
    Advance(0.05);
    return item;
}

QString UiHarness::ScreenshotDir()
{
    return QStringLiteral(PELMORA_SCREENSHOT_DIR);
}

QString UiHarness::Screenshot(const QString &name)
{
    if (!_window)
        return {};
    QDir().mkpath(ScreenshotDir());
    const QString path = ScreenshotDir() + u'/' + name + QStringLiteral(".png");
    // The name "home" gives home.png in that directory; an existing file is overwritten.
    return _window->grabWindow().save(path) ? path : QString();
}

QStringList UiHarness::Warnings() const
{
    return _watch ? _watch->Warnings() : QStringList();
}
