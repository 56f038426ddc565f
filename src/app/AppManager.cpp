// SPDX-License-Identifier: Apache-2.0
#include "app/AppManager.h"

#include "platform/Logging.h"
#include "web/WebExecutor.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyleHints>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tobrin::Pelmora::RC {

// Holds the single live application manager and the connection state shared between screens. Awake
// claims the instance pointer or destroys a duplicate, Init then finds the web executor and starts
// navigation, and Start later raises the drag threshold on dense screens. The setters emit their
// signal only on a real change.
AppManager *AppManager::_instance = nullptr;

int AdaptedDragThreshold(int threshold, double dpi)
{
    // Written as a negation so that a NaN density also leaves the threshold alone.
    if (!(dpi > 0))
        return threshold;
    // A threshold of 10 at 320 dpi gives 20; at 96 dpi it gives 6, and the max below keeps 10.
    const double scaled = std::trunc(dpi * double(threshold) / 160.0);
    // Must precede the cast, since converting a double beyond the int range is undefined.
    if (!(scaled < double(std::numeric_limits<int>::max())))
        return std::numeric_limits<int>::max();
    return std::max(threshold, int(scaled));
}

AppManager::AppManager(QObject *parent) : Platform::SceneNode(parent)
{
    auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    // Without a QGuiApplication there are no style hints or screens to ask, so the defaults read 0
    // and write nothing.
    ReadDragThreshold = [gui] { return gui ? QGuiApplication::styleHints()->startDragDistance() : 0; };
    WriteDragThreshold = [gui](int threshold) {
        if (gui)
            QGuiApplication::styleHints()->setStartDragDistance(threshold);
    };
    ReadScreenDpi = [gui] {
        QScreen *screen = gui ? QGuiApplication::primaryScreen() : nullptr;
        return screen ? std::max(0.0, screen->physicalDotsPerInch()) : 0.0;
    };
}

AppManager::~AppManager()
{
    // A duplicate being deleted must not clear the pointer to the live manager.
    if (_instance == this)
        _instance = nullptr;
}

AppManager *AppManager::Instance()
{
    return _instance;
}

void AppManager::Awake()
{
    // A manager already marked destroyed does not count, so its successor can take over before it
    // is deleted.
    if (_instance && _instance != this && !_instance->IsDestroyed()) {
        _isDuplicate = true;
        qCInfo(Platform::lcApp) << "Destroyed duplicated AppManager";
        Destroy();
        return;
    }
    _instance = this;
    Init();
}

void AppManager::Init()
{
    // Surviving scene changes needs nothing here: the scene keeps the manager for the life of the app.
    _webExecutor = findChild<Web::WebExecutor *>();
    if (NavigationInit)
        NavigationInit();
}

void AppManager::Start()
{
    // A duplicate must not touch the application-wide threshold.
    if (_isDuplicate || !ReadDragThreshold || !WriteDragThreshold || !ReadScreenDpi)
        return;
    const int current = ReadDragThreshold();
    const int adapted = AdaptedDragThreshold(current, ReadScreenDpi());
    // Scaling starts from the current value, so a second run at 320 dpi would turn 20 into 40.
    if (adapted != current)
        WriteDragThreshold(adapted);
}

void AppManager::SetToken(const QString &token)
{
    if (_token == token)
        return;
    _token = token;
    Q_EMIT tokenChanged();
}

void AppManager::SetLastSavedLocation(const QString &name)
{
    if (_lastSavedLocation == name)
        return;
    _lastSavedLocation = name;
    Q_EMIT lastSavedLocationChanged();
}

void AppManager::SetLastSavedLocationID(const QString &id)
{
    if (_lastSavedLocationID == id)
        return;
    _lastSavedLocationID = id;
    Q_EMIT lastSavedLocationIDChanged();
}

void AppManager::SetIsImperialLocation(bool imperial)
{
    if (_isImperialLocation == imperial)
        return;
    _isImperialLocation = imperial;
    Q_EMIT isImperialLocationChanged();
}

}  // namespace Tobrin::Pelmora::RC
