// SPDX-License-Identifier: Apache-2.0
// pelmora-remote: the instructor's app.
#include "navigation/ScreenNavigationManager.h"
#include "platform/DeviceFacts.h"
#include "platform/Logging.h"
#include "platform/PreferenceStore.h"
#include "platform/QtHttpTransport.h"
#include "platform/QtScheduler.h"
#include "platform/SecureStore.h"
#include "scene/QmlPlugins.h"
#include "scene/Scene.h"
#include "scene/SelfTest.h"
#include "scene/Views.h"
#include "web/UrlCreator.h"

#include "DemoStudio.h"
#include "QuitSignals.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

using namespace Tobrin::Pelmora::RC;

namespace {

// Starts the app, or with --self-test loads the views, reports their warnings and exits. After
// checking the command line, main sets up the scheduler, transport and stores, hands them to the
// Scene through SceneServices, and then loads the window. With --demo, a DemoStudio supplies the
// addresses and the sign-in, and separate stores are used. SceneServices carries plain pointers,
// so main owns what they point to and must keep it alive as long as the scene.
bool HasArgument(int argc, char **argv, const char *name)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return true;
    return false;
}

// The path depends on the organization and application names, so call this only after main has set
// them.
QString ConfigFile(const QString &name)
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // The folder may not exist yet on a first run.
    QDir().mkpath(dir);
    return dir + u'/' + name;
}

}  // namespace

int main(int argc, char **argv)
{
    // Looked up in the raw arguments because the platform plugin is chosen while QGuiApplication
    // is constructed, and the parser runs only after that.
    const bool selfTest = HasArgument(argc, argv, "--self-test");
    if (selfTest) {
        // Values already set in the environment win over these two defaults.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
            qputenv("QT_QUICK_BACKEND", "software");
    }

    QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("Tobrin"));
    QGuiApplication::setApplicationName(QStringLiteral("Pelmora Remote"));
    QGuiApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tobrin.PelmoraRemote"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Run an indoor-cycling class from a tablet."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption demoOption(QStringLiteral("demo"),
                                        QStringLiteral("Run against a studio simulated in this process, with "
                                                       "preferences and PIN kept apart from the real ones."));
    const QCommandLineOption selfTestOption(QStringLiteral("self-test"),
                                            QStringLiteral("Load every view offscreen, report QML warnings, exit 0 "
                                                           "when there are none."));
    const QCommandLineOption quitAfterOption(
        QStringLiteral("quit-after"), QStringLiteral("Quit cleanly after <seconds>."), QStringLiteral("seconds"));
    const QCommandLineOption cloudUrlOption(
        QStringLiteral("cloud-url"),
        QStringLiteral("The cloud API's base address, ending in \"/\" (default " PELMORA_CLOUD_URL ")."),
        QStringLiteral("URL"));
    const QCommandLineOption proxyUrlOption(
        QStringLiteral("proxy-url"),
        QStringLiteral("The remote-control proxy's base address, ending in \"/\" (default " PELMORA_PROXY_URL ")."),
        QStringLiteral("URL"));
    parser.addOptions({demoOption, selfTestOption, quitAfterOption, cloudUrlOption, proxyUrlOption});
    // Ends the process itself for --help, --version and options it does not know.
    parser.process(app);

    // Both addresses go through the same checks, and only when given. Unlike pelmora-ctl, this
    // program does not add a missing closing "/" but refuses the address.
    for (const QCommandLineOption *option : {&cloudUrlOption, &proxyUrlOption}) {
        if (!parser.isSet(*option))
            continue;
        const QString value = parser.value(*option);
        if (parser.isSet(demoOption)) {
            std::fprintf(stderr, "pelmora-remote: --%s does not go with --demo, which runs its own studio\n",
                         qPrintable(option->names().first()));
            return 2;
        }
        if (!Web::Helpers::UrlCreator::IsBaseUrl(value)) {
            std::fprintf(stderr,
                         "pelmora-remote: --%s needs an http or https address with a host, ending in \"/\" "
                         "(for example http://127.0.0.1:8980/api/apps/), not: %s\n",
                         qPrintable(option->names().first()), qPrintable(value));
            return 2;
        }
    }

    Views::UseAppStyle();
    if (selfTest) {
        // Runs and returns before any store, scene or demo studio exists, so a self-test leaves
        // saved settings alone.
        const QStringList warnings = RunViewSelfTest();
        for (const QString &warning : warnings)
            std::fprintf(stderr, "QML warning: %s\n", qPrintable(warning));
        std::fprintf(stderr, "Self-test: %s\n",
                     warnings.isEmpty() ? "every view loaded without warnings" : "views with warnings");
        return warnings.isEmpty() ? 0 : 1;
    }

    // 0 stands for no time limit, which is why the option itself must be above 0.
    double quitAfter = 0;
    if (parser.isSet(quitAfterOption)) {
        bool ok = false;
        quitAfter = parser.value(quitAfterOption).toDouble(&ok);
        if (!ok || quitAfter <= 0) {
            std::fprintf(stderr, "--quit-after takes a number of seconds above 0\n");
            return 2;
        }
    }

    // The views' imports and compiled files are resolved on the engine's loader thread while the stores and the
    // scene are set up here and the fonts are added on a thread of their own.
    auto engine = std::make_unique<QQmlApplicationEngine>();
    Views::BeginLoadingMainWindow(*engine);

    Platform::QtScheduler scheduler;
    Platform::CurrentSchedulerScope schedulerScope(&scheduler);
    Platform::QtHttpTransport transport;
    Platform::QSettingsPreferenceStore deviceStore(ConfigFile(QStringLiteral("device.ini")));
    Platform::SystemDeviceFacts device(&deviceStore);

    SceneServices services;
    services.transport = &transport;
    services.device = &device;
    services.quit = [] { QGuiApplication::quit(); };

    // Declared before the scene, so they are destroyed after it. The base types let either branch
    // below supply its own kind of store.
    std::unique_ptr<Platform::PreferenceStore> preferences;
    std::unique_ptr<Platform::SecureStore> secureStore;
    // Stays null in a demo, and the first-frame handler tests for that.
    Platform::ProbingSecureStore *probingStore = nullptr;
    std::unique_ptr<DemoStudio> demo;
    if (parser.isSet(demoOption)) {
        demo = std::make_unique<DemoStudio>();
        QString error;
        if (!demo->Start(&error)) {
            std::fprintf(stderr, "The demo studio did not start: %s\n", qPrintable(error));
            return 1;
        }
        // The demo's own settings file and a PIN kept in memory: the demo never touches saved locations.
        preferences = std::make_unique<Platform::QSettingsPreferenceStore>(ConfigFile(QStringLiteral("demo.ini")));
        // Every demo starts at the cloud login: what an earlier demo saved belonged to a PIN that lived in memory.
        preferences->DeleteAll();
        secureStore = std::make_unique<Platform::MemorySecureStore>();
        services.cloudBaseUrl = demo->CloudBaseUrl();
        services.proxyBaseUrl = demo->ProxyBaseUrl();
        services.demo = true;
        services.demoHint = demo->LoginHint();
        services.demoEmail = demo->Email();
        services.demoPassword = demo->Password();
        std::fprintf(stderr, "Demo studio: %s\n", qPrintable(demo->Summary()));
    } else {
        services.cloudBaseUrl = parser.value(cloudUrlOption);
        services.proxyBaseUrl = parser.value(proxyUrlOption);
        preferences = std::make_unique<Platform::QSettingsPreferenceStore>(QGuiApplication::organizationName(),
                                                                           QGuiApplication::applicationName());
        // The keychain is asked once the first frame is shown: the window does not wait for its answer.
        auto store = std::make_unique<Platform::ProbingSecureStore>(QGuiApplication::applicationName());
        // Moving the unique_ptr passes on ownership but leaves the object in place, so this
        // pointer stays valid for the timer and the first-frame handler.
        probingStore = store.get();
        QObject::connect(probingStore, &Platform::ProbingSecureStore::Decided, [](bool fellBack) {
            if (fellBack)
                qCWarning(Platform::lcApp) << "No keychain on this device: the PIN is kept only while the app runs";
        });
        secureStore = std::move(store);
        // A window that draws nothing at first (started minimised, say) still gets its PIN store.
        QTimer::singleShot(1000, probingStore, &Platform::ProbingSecureStore::Probe);
    }
    // Both branches have filled the two stores by now; the scene gets pointers, not ownership.
    services.preferences = preferences.get();
    services.secureStore = secureStore.get();

    Views::BeginLoadingBundledFonts();
    Scene scene(services);
    Scene::SetCurrent(&scene);
    scene.Start();

    QQuickWindow *window = Views::LoadMainWindow(*engine);
    if (!window) {
        std::fprintf(stderr, "The window did not load\n");
        return 1;
    }
    scheduler.AttachWindow(window);
    // Said once, when the first frame is on the screen.
    auto shown = std::make_shared<bool>(false);
    // frameSwapped comes with every frame. The exchange sets the flag and returns its old value:
    // false for the first frame, which goes on, and true for later ones, which return. With the
    // scene as context, the handler runs on the scene's thread even when the signal comes from a
    // render thread.
    QObject::connect(window, &QQuickWindow::frameSwapped, &scene, [shown, &scene, probingStore] {
        if (std::exchange(*shown, true))
            return;
        if (probingStore)
            probingStore->Probe();
        // There may be no navigation or no current screen yet; the log line then has an empty
        // name.
        const auto *screen = scene.navigation() ? scene.navigation()->CurrentScreen() : nullptr;
        qCInfo(Platform::lcApp).noquote() << "Window shown:" << (screen ? screen->objectName() : QString());
    });

    // Signals and --quit-after both go through quit(), so aboutToQuit gives the scene its
    // OnApplicationQuit call in either case. Declared after the scene, this object is destroyed
    // before it.
    QuitSignals quitSignals([] { QGuiApplication::quit(); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &scene, [&scene] { scene.OnApplicationQuit(); });
    // The timer counts whole milliseconds: 1.5 seconds becomes 1500.
    if (quitAfter > 0)
        QTimer::singleShot(int(quitAfter * 1000), &app, [] { QGuiApplication::quit(); });

    const int code = app.exec();
    // The scheduler lets go of the window before the engine destroys it. The explicit reset below
    // is needed because locals are destroyed in reverse order: the scene is declared after the
    // engine and would otherwise go first.
    scheduler.AttachWindow(nullptr);
    // The views go before the scene they show.
    engine.reset();
    qCInfo(Platform::lcApp) << "Quit";
    return code;
}
