// SPDX-License-Identifier: Apache-2.0
#include "scene/SelfTest.h"

#include "navigation/DefaultPopup.h"
#include "navigation/DefaultScreen.h"
#include "navigation/ScreenNavigationManager.h"
#include "platform/DeviceFacts.h"
#include "platform/HttpTransport.h"
#include "platform/PreferenceStore.h"
#include "platform/SecureStore.h"
#include "platform/VirtualScheduler.h"
#include "scene/Scene.h"
#include "scene/Views.h"

#include <QCoreApplication>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlIncubationController>
#include <QQuickWindow>

namespace Tobrin::Pelmora::RC {

using namespace Lorvik::SceneNavigation;

namespace {
// The self-test runs without a network: every request stays unanswered, as on a studio that does not answer yet.
class UnansweredTransport : public Platform::HttpTransport {
  public:
    // The completion is stored and not called, so a caller that waits for its answer stays in its
    // waiting state for the whole run. The held callbacks are destroyed with the transport.
    void Get(const QUrl &, double, Completion done) override { _held.append(std::move(done)); }
    void Post(const QUrl &, const QByteArray &, const QByteArray &, double, Completion done) override
    {
        _held.append(std::move(done));
    }
    void GetImage(const QUrl &, double, ImageCompletion done) override { _heldImages.append(std::move(done)); }

  private:
    QList<Completion> _held;
    QList<ImageCompletion> _heldImages;
};
}  // namespace

QStringList RunViewSelfTest()
{
    // The scheduler, the transport and the fakes are declared before the scene, which is given
    // their addresses through the services, so they are destroyed after it.
    Platform::VirtualScheduler scheduler;
    Platform::CurrentSchedulerScope scope(&scheduler);
    UnansweredTransport transport;
    Platform::MemoryPreferenceStore preferences;
    Platform::MemorySecureStore secureStore;
    Platform::FakeDeviceFacts device;
    device.battery = 0.8;

    SceneServices services;
    services.transport = &transport;
    services.preferences = &preferences;
    services.secureStore = &secureStore;
    services.device = &device;
    // Not empty, so WireLogin hands it to the settings panel in place of the default that quits
    // the application: closing the app from a view cannot end the test.
    services.quit = [] {};
    Scene scene(services);
    // Must come before PrepareEngine, which looks up the current scene to register its image
    // provider.
    Scene::SetCurrent(&scene);
    scene.Start();

    Views::LoadBundledFonts();
    QQmlApplicationEngine engine;
    Views::PrepareEngine(engine);
    // Made after the engine and before the load, so that warnings raised while the window is being
    // made are recorded too.
    Views::WarningWatch watch(engine);
    engine.load(Views::MainViewUrl());
    auto *window =
        engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!window) {
        watch.Add(QStringLiteral("The window did not load: ") + Views::MainViewUrl().toString());
        return watch.Warnings();
    }
    if (!Views::WaitForViews(window))
        watch.Add(QStringLiteral("The main screen did not load"));

    // Views made in slices between frames are finished at once, so that every view is made while it is shown.
    auto settle = [&](double seconds) {
        // Virtual time goes first, as its timers may change state; then the posted events, then
        // the unfinished views. The grab draws a frame, so that errors which only show while
        // drawing are met as well; its picture is dropped.
        scheduler.Advance(seconds);
        QCoreApplication::processEvents();
        // One call may stop after its 1000 ms with objects left, hence the loop until none is
        // incubating. An engine without a controller skips it.
        for (QQmlIncubationController *c = engine.incubationController(); c && c->incubatingObjectCount() > 0;)
            c->incubateFor(1000);
        window->grabWindow();
    };
    settle(0.1);
    for (DefaultScreen *screen : scene.navigation()->screensList) {
        scene.navigation()->SetNextScreen(screen, 0);
        settle(0.1);
        // Each step gets a virtual second and a drawn frame of its own, so that the views pass
        // through both the shown and the toggled state.
        for (DefaultPopup *popup : screen->predefinedPopups) {
            screen->TryToShowPopup(popup, {});
            settle(1.0);
            screen->TogglePopup(popup);
            settle(1.0);
        }
    }
    scene.navigation()->ShowNotificationPopup(QStringLiteral("<b>Plain</b> text only"));
    settle(1.0);
    scene.navigation()->ShowConnectionErrorPopup(QStringLiteral("Connection lost"));
    settle(4.0);
    // Two upright sizes, one of them narrow, and a wide one: layout bindings are evaluated again
    // at each.
    for (const QSize size : {QSize(800, 1280), QSize(390, 844), QSize(1280, 800)}) {
        window->resize(size);
        settle(0.1);
    }

    // Reaches view files that none of the steps above used. They are compiled here, not
    // instantiated. An error the watch already holds in the same words is not added twice.
    for (const QUrl &url : Views::AllViewUrls()) {
        QQmlComponent component(&engine, url);
        for (const QQmlError &error : component.errors())
            watch.Add(error.toString());
    }
    Scene::SetCurrent(nullptr);
    return watch.Warnings();
}

}  // namespace Tobrin::Pelmora::RC
