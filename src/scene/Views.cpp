// SPDX-License-Identifier: Apache-2.0
#include "scene/Views.h"

#include "platform/ImageStore.h"
#include "scene/AccessibleState.h"
#include "scene/Scene.h"

#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMutexLocker>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTextLayout>
#include <QThreadPool>
#include <QTimer>

#include <chrono>
#include <future>
#include <iterator>

namespace Tobrin::Pelmora::RC::Views {

namespace {
WarningWatch *g_watch = nullptr;
const QString ModuleRoot = QStringLiteral(":/qt/qml/Pelmora");
const QString PreloadName = QStringLiteral("mainWindowPreload");
std::future<bool> g_fontsLoading;

bool IsViewCategory(const char *category)
{
    const QLatin1String name(category ? category : "");
    return name == QLatin1String("qml") || name == QLatin1String("js") || name.startsWith(QLatin1String("qt.qml")) ||
           name.startsWith(QLatin1String("qt.quick"));
}
}  // namespace

QUrl MainViewUrl()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Pelmora/Main.qml"));
}

QList<QUrl> AllViewUrls()
{
    QList<QUrl> urls;
    QDirIterator it(ModuleRoot, {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        urls.append(QUrl(QStringLiteral("qrc") + path));
    }
    std::sort(urls.begin(), urls.end());
    return urls;
}

namespace {
// Adds the bundled fonts to the font database (once). Only the database is touched, so it may run on any thread.
bool AddBundledFonts()
{
    static const bool loaded = [] {
        // The system's fonts are listed first: fonts added to a listed database take the place of the system's copies
        // of the same family and style, while fonts added before the listing stand among those copies in no set order
        // (a system's compressed copy of the icon font took its place, and cost milliseconds to unpack at start).
        QFontDatabase::families();
        bool any = false;
        QDirIterator it(ModuleRoot + QStringLiteral("/fonts"), {QStringLiteral("*.otf"), QStringLiteral("*.ttf")},
                        QDir::Files);
        while (it.hasNext())
            any = QFontDatabase::addApplicationFont(it.next()) >= 0 || any;
        return any;
    }();
    return loaded;
}
}  // namespace

bool LoadBundledFonts()
{
    UseBodyFont();
    return AddBundledFonts();
}

// Font engines are per thread. The faces of the login's first frame (Theme's sizes and weights as the login screen
// uses them) are made and shaped once on the main thread while it waits for the window's files, so that the login's
// texts find them in Qt's font cache. A face missing here is only made later, as before.
struct LoginFace {
    const char *family;
    int pixelSize;
    QFont::Weight weight;
    bool icon;
};
constexpr LoginFace LoginFaces[] = {
    {"Inter", 18, QFont::Normal, false},         {"Inter", 18, QFont::DemiBold, false},
    {"Inter", 24, QFont::DemiBold, false},       {"Inter", 28, QFont::Bold, false},
    {"Material Icons", 24, QFont::Normal, true}, {"Material Icons", 28, QFont::Normal, true},
    {"Material Icons", 40, QFont::Normal, true},
};
constexpr int LoginFaceCount = int(std::size(LoginFaces));
int g_loginFacesMade = 0;

void PrepareLoginFace()
{
    if (g_loginFacesMade >= LoginFaceCount)
        return;
    const LoginFace &face = LoginFaces[g_loginFacesMade++];
    QFont font(QString::fromLatin1(face.family));
    font.setPixelSize(face.pixelSize);
    font.setWeight(face.weight);
    if (face.icon)
        font.setStyleStrategy(QFont::NoFontMerging);
    QTextLayout layout(QStringLiteral("Sign"), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
}

void PrepareLoginFaces()
{
    while (g_loginFacesMade < LoginFaceCount)
        PrepareLoginFace();
}

void BeginLoadingBundledFonts()
{
    UseBodyFont();
    if (g_fontsLoading.valid())
        return;
    g_fontsLoading = std::async(std::launch::async, AddBundledFonts);
}

void UseBodyFont()
{
    static const bool set = [] {
        // The body type of the window (Theme.fontFamily, Theme.bodySize) as the application's font. Every Text
        // compares its font with the default one, which loads the default font's engine for good; this way it is
        // the engine the body text uses anyway. Only a description: nothing is looked up until a text is laid out.
        if (!QFile::exists(ModuleRoot + QStringLiteral("/fonts/Inter-Regular.otf")))
            return false;
        QFont font(QStringLiteral("Inter"));
        font.setPixelSize(18);
        QGuiApplication::setFont(font);
        return true;
    }();
    Q_UNUSED(set);
}

void PrepareEngine(QQmlEngine &engine)
{
    InstallAccessibleState();
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    if (const Scene *scene = Scene::Current(); scene && scene->Images()) {
        const QString provider = scene->Images()->ProviderName();
        if (!engine.imageProvider(provider))
            engine.addImageProvider(provider, scene->Images()->CreateProvider());
    }
}

void BeginLoadingMainWindow(QQmlEngine &engine)
{
    if (engine.findChild<QQmlComponent *>(PreloadName, Qt::FindDirectChildrenOnly))
        return;
    UseAppStyle();
    UseBodyFont();
    PrepareEngine(engine);
    // Held until the window is made: the engine's loader thread resolves the imports and the compiled views
    // meanwhile, and the load that makes the window takes them from it.
    auto *preload = new QQmlComponent(&engine, MainViewUrl(), QQmlComponent::Asynchronous, &engine);
    preload->setObjectName(PreloadName);
}

QQuickWindow *LoadMainWindow(QQmlApplicationEngine &engine)
{
    PrepareEngine(engine);
    if (g_fontsLoading.valid()) {
        // The window's files first: the loader thread asks this thread to set up each plugin it imports, and this
        // thread makes the login's font engines once the fonts are added. Its items then lay out their texts in them.
        const auto *preload = engine.findChild<QQmlComponent *>(PreloadName, Qt::FindDirectChildrenOnly);
        while (preload && preload->isLoading() && g_loginFacesMade < LoginFaceCount) {
            // The loader thread's calls (QQmlThread posts them as QEvent::User), and nothing else before the window.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::User);
            if (g_fontsLoading.wait_for(std::chrono::microseconds(50)) == std::future_status::ready)
                PrepareLoginFace();
        }
        {
            QQmlComponent resolved(&engine, MainViewUrl());
        }
        g_fontsLoading.get();
        PrepareLoginFaces();
    }
    engine.load(MainViewUrl());
    delete engine.findChild<QQmlComponent *>(PreloadName, Qt::FindDirectChildrenOnly);
    auto *window =
        engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    // Drawn in software, Qt's raster engine cuts every fill taller than about 96 lines into slices for the global
    // thread pool and waits for them. The frames of the app are small: one pool thread draws them no slower than a
    // thread a core, with fewer wake-ups and less CPU (the app itself puts nothing into that pool).
    if (window && window->rendererInterface()->graphicsApi() == QSGRendererInterface::Software)
        QThreadPool::globalInstance()->setMaxThreadCount(1);
    return window;
}

bool WaitForViews(QQuickWindow *window, int timeoutMs)
{
    if (!window)
        return false;
    const auto ready = [window] { return window->property("viewsReady").toBool(); };
    if (ready())
        return true;
    QEventLoop loop;
    QObject::connect(window, SIGNAL(viewsReadyChanged()), &loop, SLOT(quit()));
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return ready();
}

void UseAppStyle()
{
    static const bool set = [] {
        QQuickStyle::setStyle(QStringLiteral("Basic"));
        return true;
    }();
    Q_UNUSED(set);
}

WarningWatch::WarningWatch(QQmlEngine &engine, QObject *parent) : QObject(parent)
{
    connect(&engine, &QQmlEngine::warnings, this, [this](const QList<QQmlError> &errors) {
        for (const QQmlError &error : errors)
            Add(error.toString());
    });
    _outer = g_watch;
    g_watch = this;
    _previous = qInstallMessageHandler(&WarningWatch::Handler);
}

WarningWatch::~WarningWatch()
{
    qInstallMessageHandler(_previous);
    g_watch = _outer;
}

QStringList WarningWatch::Warnings() const
{
    QMutexLocker lock(&_mutex);
    return _warnings;
}

void WarningWatch::Clear()
{
    QMutexLocker lock(&_mutex);
    _warnings.clear();
}

void WarningWatch::Add(const QString &warning)
{
    QMutexLocker lock(&_mutex);
    if (!_warnings.contains(warning))
        _warnings.append(warning);
}

void WarningWatch::Handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    WarningWatch *watch = g_watch;
    if (watch && type != QtDebugMsg && type != QtInfoMsg && IsViewCategory(context.category))
        watch->Add(QString::fromLatin1(context.category) + QStringLiteral(": ") + message);
    if (watch && watch->_previous)
        watch->_previous(type, context, message);
    else
        qt_message_output(type, context, message);
}

}  // namespace Tobrin::Pelmora::RC::Views
