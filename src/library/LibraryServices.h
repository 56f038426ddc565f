// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "web/Answer.h"

#include <QString>

#include <functional>
#include <optional>

namespace Platform {
class ImageStore;
}
namespace Tobrin::Pelmora::RC {
class AppManager;
namespace Web {
class WebExecutor;
}

// The main screen's three content buttons as the library sets their titles; an empty title means nothing is chosen
// (the button shows its default title). The scene connects them to the main screen's buttons.
struct BottomButtonTitles {
    std::function<void(const QString &title)> SetProfileTitle;
    std::function<void(const QString &title)> SetVideoTitle;
    std::function<void(const QString &title)> SetMusicTitle;
};

// What the content library uses of the app; the scene fills it in (tests with fakes).
struct LibraryServices {
    AppManager *appManager = nullptr;
    Web::WebExecutor *web = nullptr;
    Platform::ImageStore *images = nullptr;
    // Tells the user something went wrong (the app's notification banner); may be empty.
    std::function<void(const QString &message)> notify;

    QString Token() const;
    void Notify(const QString &message) const
    {
        if (notify)
            notify(message);
    }
};

// A failed request's description as a message shows it: one line, not too long; "no answer" when there is none.
QString FailureReason(const QString &answer);

}  // namespace Tobrin::Pelmora::RC
