// SPDX-License-Identifier: Apache-2.0
// Loads the app's window offscreen over a scene, watches for QML warnings and binding errors, taps and types into
// items found by objectName, runs Qt Quick's animations on the virtual clock, and writes screenshots into the build
// tree (tests/ui/screenshots/).
#pragma once

#include "platform/DeviceFacts.h"
#include "platform/PreferenceStore.h"
#include "platform/SecureStore.h"
#include "scene/Scene.h"
#include "support/FakeHttpTransport.h"
#include "support/TestScheduler.h"

#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace Tobrin::Pelmora::RC::Views {
class WarningWatch;
}

class UiHarness {
  public:
    // Services left empty are filled with fakes: a recording transport, memory stores, a fixed device.
    explicit UiHarness(Tobrin::Pelmora::RC::SceneServices services = {});
    ~UiHarness();
    UiHarness(const UiHarness &) = delete;
    UiHarness &operator=(const UiHarness &) = delete;

    // Starts the scene and loads the window, then waits until it is shown and has made every view (the main screen
    // comes after the first frame); false when it did not load. With showAndWait false it returns before any event
    // is processed: no frame drawn, no main screen made.
    bool Load(bool showAndWait = true);

    Tobrin::Pelmora::RC::Scene &Scene() { return *_scene; }
    Platform::TestScheduler &Scheduler() { return _scheduler; }
    Platform::FakeHttpTransport &Transport() { return _transport; }
    Platform::FakeDeviceFacts &Device() { return _device; }
    QQuickWindow *Window() const { return _window; }
    QQmlEngine &Engine() { return _engine; }

    // The first visible item of that name (or, with visibleOnly false, the first of any visibility). Views being made
    // in slices between frames are finished first, here and in Advance: the tests see each view as soon as it is
    // wanted, as if it were made at once.
    QQuickItem *Find(const QString &objectName, bool visibleOnly = true) const;
    // A click in the middle of the visible item; false when there is none.
    bool Tap(const QString &objectName);
    // Gives the visible item the focus and types text into it; false when there is none.
    bool Type(const QString &objectName, const QString &text);
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Types text into whatever has the keyboard focus, as a keyboard would.
    void TypeKeys(const QString &text);
    // The item that has the keyboard focus (null: none).
    QQuickItem *Focused() const;
    // Moves virtual time on, lets queued events run and renders a frame.
    void Advance(double seconds);
    // The same, by a number of whole frames.
    void AdvanceFrames(int frames);
    // The time since `since` (a time of Scheduler()) as the views' animations count it, in whole milliseconds.
    double AnimatedSince(double since) const;
    void Resize(int width, int height);

    // Creates a view of the module over the given properties, inside the window; null on failure.
    QQuickItem *CreateView(const QString &moduleRelativePath, const QVariantMap &properties);

    // Writes the window as tests/ui/screenshots/<name>.png; returns the path (empty on failure).
    QString Screenshot(const QString &name);
    static QString ScreenshotDir();

    QStringList Warnings() const;

  private:
    class AnimationClock;
    void FinishViews() const;
    void Step(const std::function<void()> &moveClock);
    QQuickItem *FindIn(QQuickItem *item, const QString &objectName, bool visibleOnly) const;

    Platform::TestScheduler _scheduler;
    std::unique_ptr<AnimationClock> _animations;
    Platform::CurrentSchedulerScope _scope{&_scheduler};
    Platform::FakeHttpTransport _transport;
    Platform::MemoryPreferenceStore _preferences;
    Platform::MemorySecureStore _secureStore;
    Platform::FakeDeviceFacts _device;
    std::unique_ptr<Tobrin::Pelmora::RC::Scene> _scene;
    QQmlApplicationEngine _engine;
    std::unique_ptr<Tobrin::Pelmora::RC::Views::WarningWatch> _watch;
    QPointer<QQuickWindow> _window;
    QList<QPointer<QQuickItem>> _views;
};
