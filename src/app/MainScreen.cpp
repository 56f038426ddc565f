// SPDX-License-Identifier: Apache-2.0
#include "app/MainScreen.h"

#include "app/AppManager.h"
#include "platform/Logging.h"
#include "web/WebExecutor.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace UIScreens {

using Tobrin::Pelmora::RC::AppManager;

// Ties the main panel's polling to the screen's visibility through optional hooks, and says
// goodbye to the studio machine on quit. The quit path blocks in a local event loop until the
// answer or the timeout.
void MainScreen::OnEnable()
{
    if (startPolling)
        startPolling();
}

void MainScreen::OnDisable()
{
    if (stopPolling)
        stopPolling();
}

bool MainScreen::OnApplicationQuit(double waitSeconds)
{
    AppManager *manager = AppManager::Instance();
    if (!activeInHierarchy() || !manager || !manager->WebExecutor())
        return false;

    // The answer may come while the loop below runs, or never; the flag outlives both.
    auto answered = std::make_shared<bool>(false);
    QEventLoop loop;
    QPointer<QEventLoop> waiting(&loop);
    manager->WebExecutor()->Disconnect(manager->Token(), nullptr, [answered, waiting](const QString &, bool ok) {
        qCInfo(Platform::lcApp) << "Disconnect answered, success:" << ok;
        *answered = true;
        if (waiting)
            waiting->quit();
    });
    // If the callback has already run, its quit() came before exec() and would not end the loop,
    // so the loop is skipped. A wait of 1.0 becomes a 1000 ms timer.
    if (!*answered && waitSeconds > 0) {
        QTimer::singleShot(int(waitSeconds * 1000), &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (!*answered)
        qCInfo(Platform::lcApp) << "Quitting without the disconnect answer";
    return true;
}

}  // namespace UIScreens
