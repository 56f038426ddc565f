// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "mirror/ShowSecondScreenPanel.h"

namespace Tobrin::Pelmora::RC {

// The second-screen panel with every component it drives, built under parent (a screen) and wired to each other.
// The panel starts hidden; the caller sets its web client, manager and notification.
struct MirrorParts {
    UIScreens::Panels::ShowSecondScreenPanel *panel = nullptr;
    FTPResultsAutoscroll *ftpAutoscroll = nullptr;
};
MirrorParts BuildSecondScreenPanel(Platform::SceneNode *parent);

}  // namespace Tobrin::Pelmora::RC
