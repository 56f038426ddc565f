// SPDX-License-Identifier: Apache-2.0
#include "widgets/ExitButton.h"

#include "platform/Logging.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace Tobrin::Pelmora::RC {

// Runs the quit function when one is set, and otherwise posts a quit to the application object if
// there is one.
void ExitButton::Click()
{
    qCInfo(Platform::lcWidgets) << "Quitting application";
    if (quit) {
        quit();
        return;
    }
    // Queued, so the application's quit runs from the event loop after this click handler has
    // returned.
    if (auto *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
}

}  // namespace Tobrin::Pelmora::RC
