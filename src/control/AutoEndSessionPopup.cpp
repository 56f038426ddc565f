// SPDX-License-Identifier: Apache-2.0
#include "control/AutoEndSessionPopup.h"

#include "control/ButtonName.h"

namespace Tobrin::Pelmora::RC {

// Keeps a popup in step with the polled end question and carries the instructor's reply back. Each
// UpdatePopup call tests afresh whether to open or close, so a popup held back by an end
// confirmation appears on a later call, once that one is gone. Both buttons go through Answer,
// which lets one request out at a time and closes the popup when it succeeds. The stored class
// kind decides which request a cancel uses.
void AutoEndSessionPopup::UpdatePopup(const Web::Models::AutoEndPopup &autoEndPopup, bool isIntensityProfile)
{
    if (autoEndPopup.Active != _machineAsks) {
        _machineAsks = autoEndPopup.Active;
        Q_EMIT countdownTextChanged();
    }
    if (autoEndPopup.Active && !activeSelf() && !Shown(confirmEndProfile) && !Shown(confirmEndCompetition))
        services.Toggle(this);
    // Passing _answering back unchanged clears only the failure line; a request still on its way
    // keeps its mark until its callback runs.
    if (!autoEndPopup.Active)
        SetAnswer(_answering, QString());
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
    Answer("AutoEndPopupYesClicked",
           [this](Web::WebExecutor::GetCallback done) { services.web->AutoEndPopup(services.Token(), this, done); });
}

void AutoEndSessionPopup::AutoEndCancelButton()
{
    // The machine's own "cancel" of its end question, in the request of the running class's kind: the class goes on
    // and does not end itself.
    Answer("PopupCancel", [this](Web::WebExecutor::GetCallback done) {
        if (_isIntensityProfile)
            services.web->IpClick(ButtonName::PopupCancel, services.Token(), this, done);
        else
            services.web->CoClick(ButtonName::PopupCancel, services.Token(), this, done);
    });
}

void AutoEndSessionPopup::Answer(const char *what, const std::function<void(Web::WebExecutor::GetCallback)> &send)
{
    if (!services.web || _answering)
        return;
    // Marked before sending, so a callback that runs at once still finds the mark to clear.
    SetAnswer(true, QString());
    send([this, what](const QString &answer, bool ok) {
        LogAnswer(what, answer, ok);
        SetAnswer(false, ok ? QString() : tr("The studio machine did not take the answer. Try again."));
        // The poll may have closed the popup while the request was out; toggling it then would
        // open it again.
        if (ok && activeSelf())
            services.Toggle(this);
    });
}

void AutoEndSessionPopup::SetAnswer(bool answering, const QString &failure)
{
    if (answering == _answering && failure == _failure)
        return;
    _answering = answering;
    _failure = failure;
    Q_EMIT answerChanged();
}

}  // namespace Tobrin::Pelmora::RC
