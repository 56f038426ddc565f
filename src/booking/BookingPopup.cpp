// SPDX-License-Identifier: Apache-2.0
#include "booking/BookingPopup.h"

#include "app/AppManager.h"
#include "platform/Logging.h"

namespace UIScreens::Panels {

// Gives the booking popups their shared busy state, failure text and back action, plus lookups
// that fall back to an empty token and a false imperial flag when no app manager is set.
BookingPopup::BookingPopup(QObject *parent) : DefaultPopup(parent)
{
    SetOverrideOtherPopups(true);
}

void BookingPopup::SetLoading(bool show)
{
    // The animation call is passed on even when the flag is unchanged; only the signal is held
    // back.
    ShowLoadingAnimation(show);
    if (show == _loading)
        return;
    _loading = show;
    Q_EMIT loadingVisibleChanged();
}

void BookingPopup::SetFailure(const QString &text)
{
    if (text == _failure)
        return;
    _failure = text;
    Q_EMIT failureTextChanged();
}

QString BookingPopup::Token() const
{
    return services.appManager ? services.appManager->Token() : QString();
}

bool BookingPopup::IsImperialLocation() const
{
    return services.appManager && services.appManager->IsImperialLocation();
}

void BookingPopup::StepBack(BookingFlow::Step step)
{
    if (IsInTransition()) {
        qCDebug(Platform::lcNavigation) << "Back button is dissabled during the transition";
        return;
    }
    if (flow)
        flow->Back(step);
}

}  // namespace UIScreens::Panels
