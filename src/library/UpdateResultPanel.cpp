// SPDX-License-Identifier: Apache-2.0
#include "library/UpdateResultPanel.h"

#include "library/SelectInstructorPanel.h"
#include "library/SelectRoutePanel.h"
#include "library/SelectVideoPanel.h"
#include "navigation/DefaultScreen.h"
#include "platform/Logging.h"
#include "web/WebExecutor.h"

namespace UIScreens::Panels {

using Tobrin::Pelmora::RC::Web::WebExecutor;

namespace {

// Runs the library updates and shows their progress and result in a popup. Each SendUpdate method
// first tells the matching list panel, then hands a WebExecutor request to StartUpdate, which
// resets the display and shows the popup. The answer goes to SetResultText, which on success also
// calls the registered listeners. Those sit in one list shared by all panels of the process, each
// tied to an owner object whose destruction ends the registration.
struct Listener {
    QPointer<QObject> owner;
    std::function<void()> fn;
};

QList<Listener> &Listeners()
{
    // Built on first use, so registering works even while other static objects are still being set
    // up.
    static QList<Listener> listeners;
    return listeners;
}

void DropGone()
{
    Listeners().removeIf([](const Listener &l) { return !l.owner; });
}

}  // namespace

void UpdateResultPanel::AddUpdateSucssessListener(QObject *owner, std::function<void()> listener)
{
    // Keeps one listener per owner: registering again replaces the earlier function.
    RemoveUpdateSucssessListener(owner);
    Listeners().append({owner, std::move(listener)});
}

void UpdateResultPanel::RemoveUpdateSucssessListener(QObject *owner)
{
    // Entries whose owner is already destroyed go out in the same pass.
    Listeners().removeIf([owner](const Listener &l) { return !l.owner || l.owner == owner; });
}

int UpdateResultPanel::UpdateSucssessListeners()
{
    DropGone();
    return int(Listeners().size());
}

void UpdateResultPanel::RaiseUpdateSucssess()
{
    DropGone();
    // Loops over a copy, because a listener may add or remove entries while it runs. The owner is
    // tested again for each entry, since an earlier listener may have destroyed a later owner.
    const QList<Listener> listeners = Listeners();
    for (const Listener &l : listeners)
        if (l.owner && l.fn)
            l.fn();
}

void UpdateResultPanel::SendUpdateAllRequest()
{
    // The panel is told before the request goes out, so it knows of the update by the time an
    // answer can arrive.
    if (selectInstructorPanel)
        selectInstructorPanel->RequestedUpdate();
    StartUpdate(&WebExecutor::UpdateAll);
}

void UpdateResultPanel::SendUpdateRoutesRequest()
{
    if (selectRoutePanel)
        selectRoutePanel->RequestedUpdate();
    StartUpdate(&WebExecutor::UpdateRoutes);
}

void UpdateResultPanel::SendUpdateVideosRequest()
{
    if (selectVideoPanel)
        selectVideoPanel->RequestedUpdate();
    StartUpdate(&WebExecutor::UpdateVideos);
}

void UpdateResultPanel::SendUpdateMusicRequest()
{
    if (selectMusicPanel)
        selectMusicPanel->RequestedUpdate();
    StartUpdate(&WebExecutor::UpdateMusic);
}

void UpdateResultPanel::StartUpdate(Send send)
{
    // Clears the previous outcome first, so a second update does not open with the old result or
    // its close button.
    _resultText = QString::fromLatin1(Downloading);
    _closeVisible = false;
    _blockerVisible = true;
    _failed = false;
    Q_EMIT changed();
    // A popup already on view is not shown again. Otherwise the holding screen is asked to show
    // it, and without such a screen the panel activates itself.
    if (!activeSelf()) {
        if (Lorvik::SceneNavigation::DefaultScreen *screen = HolderScreen())
            screen->TryToShowPopup(this);
        else
            SetActive(true);
    }
    if (!services.web)
        return;
    (services.web->*send)(
        services.Token(), this,
        [this](const Tobrin::Pelmora::RC::Web::Answer<Tobrin::Pelmora::RC::Web::Models::UpdateResponse> &answer) {
            SetResultText(answer);
        });
}

void UpdateResultPanel::SetResultText(
    const Tobrin::Pelmora::RC::Web::Answer<Tobrin::Pelmora::RC::Web::Models::UpdateResponse> &answer)
{
    const QString &result = answer.text;
    const bool status = answer.ok;
    _closeVisible = true;
    _failed = !status;
    if (status) {
        const auto &report = answer.record;
        // A successful update may still carry an unreadable report. _response is then empty, while
        // the text shown says the update itself finished.
        _response = report ? report->Data : QString();
        _resultText =
            report ? report->Data : tr("The update finished, but the studio machine's report could not be read.");
    } else {
        _response.clear();
        _resultText = QString::fromLatin1(UpdateFailed) + QStringLiteral(": ") +
                      (result.isEmpty() ? tr("no answer") : result) + u'\n' +
                      tr("Check that the studio machine is on and try the update again.");
    }
    Q_EMIT changed();
    qCDebug(Platform::lcLibrary).noquote() << "Response = " << result << " status " << status;
    // Listeners hear of successes only, and after changed(), so the view has the result before
    // they run.
    if (!status)
        return;
    if (UpdateSucssessListeners() > 0)
        RaiseUpdateSucssess();
    else
        qCCritical(Platform::lcLibrary) << "Update Failed";
}

void UpdateResultPanel::DisableBlocker()
{
    if (!_blockerVisible)
        return;
    _blockerVisible = false;
    Q_EMIT changed();
}

void UpdateResultPanel::Close()
{
    // The blocker is taken down before the close is requested, so it is not still set the next
    // time the panel appears.
    DisableBlocker();
    RequestClose();
}

}  // namespace UIScreens::Panels
