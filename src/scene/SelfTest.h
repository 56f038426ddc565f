// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QStringList>

namespace Tobrin::Pelmora::RC {

// Loads the window over a scene of fakes, shows every screen, popup and notification, compiles every view file, and
// returns every QML warning and binding error met on the way (none: the views are sound). Needs a QGuiApplication.
QStringList RunViewSelfTest();

}  // namespace Tobrin::Pelmora::RC
