// SPDX-License-Identifier: Apache-2.0
// Include once in a program that shows the views (it links pelmora_ui): brings in the static QML modules.
#pragma once

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Pelmora_ScenePlugin)
Q_IMPORT_QML_PLUGIN(PelmoraPlugin)
