// SPDX-License-Identifier: Apache-2.0
#include "control/AutoEndSessionPopup.h"

#include "web/WebExecutor.h"

namespace Tobrin::Pelmora::RC {

// Follows the polled end-of-class state: it shows or hides the popup, refreshes the countdown and
// handles the two buttons. Toggle only flips visibility, so UpdatePopup calls it just when the
// wanted and the actual state differ. The last isIntensityProfile it stored decides which end
// confirmation the cancel button opens.
void AutoEndSessionPopup::UpdatePopup(const Web::Models::AutoEndPopup &autoEndPopup, bool isIntensityProfile)
{
    if (autoEndPopup.Active && !activeSelf() && !Shown(confirmEndProfile) && !Shown(confirmEndCompetition))
        services.Toggle(this);
    if (!autoEndPopup.Active && activeSelf()) {
        services.Toggle(this);
        return;
    }
    _isIntensityProfile = isIntensityProfile;
    if (autoEndPopup.Active) {
        const QString text = QString::number(autoEndPopup.Countdown);
        if (text != _countdownText) {
            _countdownText = text;
            Q_EMIT countdownTextChanged();
        }
    }
}

void AutoEndSessionPopup::AutoEndConfirmButton()
{
    if (!services.web)
        return;
    services.web->AutoEndPopup(services.Token(), this, [this](const QString &answer, bool ok) {
        LogAnswer("AutoEndPopupYesClicked", answer, ok);
        // The answer comes later, when a poll may already have closed the popup; toggling then
        // would open it again.
        if (ok && activeSelf())
            services.Toggle(this);
    });
}

void AutoEndSessionPopup::AutoEndCancelButton()
{
    if (_isIntensityProfile) {
        services.Toggle(confirmEndProfile);
        return;
    }
    if (endSessionCompetition)
        endSessionCompetition();
    services.Toggle(confirmEndCompetition);
}

}  // namespace Tobrin::Pelmora::RC
