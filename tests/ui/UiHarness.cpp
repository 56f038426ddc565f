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

using namespace Tobrin::Pelmora::RC;

// Qt Quick's animations on the virtual clock: they move only when the test advances time, frame by frame with it.
class UiHarness::AnimationClock : public QAnimationDriver {
  public:
    void SetElapsed(qint64 ms) { _ms = ms; }
    // Counted from the driver's start, as Qt's animation timer expects.
    qint64 elapsed() const override { return _ms - _startMs; }
    void advance() override { advanceAnimation(); }

  protected:
    void start() override
    {
        _startMs = _ms;
        QAnimationDriver::start();
    }

  private:
    qint64 _ms = 0;
    qint64 _startMs = 0;
};

UiHarness::UiHarness(SceneServices services) : _animations(std::make_unique<AnimationClock>())
{
    _animations->install();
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
    _animations->uninstall();
    if (Tobrin::Pelmora::RC::Scene::Current() == _scene.get())
        Tobrin::Pelmora::RC::Scene::SetCurrent(nullptr);
}

bool UiHarness::Load(bool showAndWait)
{
    _scene->Start();
    _engine.load(Views::MainViewUrl());
    if (_engine.rootObjects().isEmpty())
        return false;
    _window = qobject_cast<QQuickWindow *>(_engine.rootObjects().constFirst());
    if (!_window)
        return false;
    if (!showAndWait)
        return true;
    if (!QTest::qWaitForWindowExposed(_window) || !Views::WaitForViews(_window))
        return false;
    Advance(0.05);
    return true;
}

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
    // Animations started since the last call join the clock first (Qt starts them from the event loop).
    QCoreApplication::processEvents();
    const std::int64_t before = _scheduler.FrameCount();
    _scheduler.Advance(seconds);
    for (std::int64_t frame = before + 1; frame <= _scheduler.FrameCount(); ++frame) {
        _animations->SetElapsed(frame * 1000 / Platform::VirtualScheduler::FramesPerSecond);
        _animations->advance();
    }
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
    for (const QQmlError &error : component.errors())
        _watch->Add(error.toString());
    auto *item = qobject_cast<QQuickItem *>(component.createWithInitialProperties(properties));
    if (!item)
        return nullptr;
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
    return _window->grabWindow().save(path) ? path : QString();
}

QStringList UiHarness::Warnings() const
{
    return _watch ? _watch->Warnings() : QStringList();
}
