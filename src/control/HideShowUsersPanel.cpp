// SPDX-License-Identifier: Apache-2.0
#include "control/HideShowUsersPanel.h"

#include "platform/Logging.h"
#include "web/WebExecutor.h"

namespace Tobrin::Pelmora::RC {

using Web::Models::HideShowResponse;

// The panel's commands tell one pendingChanged for the whole panel. Each switch passes it on as
// its own, and pending() then looks up the switch's own control name, such as "rider3" for index
// 3.
HideShowUserToggle::HideShowUserToggle(HideShowUsersPanel *panel, int index)
    : SceneNode(panel), _panel(panel), _index(index)
{
    connect(panel->Commands(), &PendingCommands::pendingChanged, this, &HideShowUserToggle::pendingChanged);
}

bool HideShowUserToggle::pending() const
{
    return _panel->Commands()->IsPending(ControlName());
}

void HideShowUserToggle::Toggle()
{
    if (_index >= _panel->Users().size() || !_panel->services.web || pending())
        return;
    // Kept before the send, because send flips the switch and answered needs the old state to go
    // back to.
    const bool before = _isOn;
    auto send = [this](PendingCommands::Answer done) {
        // While this is set, SetState leaves out its own request, so the tap sends once, with the
        // answer that ends the pending mark.
        _sending = true;
        SetState(!_isOn);
        _sending = false;
        Send(done);
    };
    // Nothing to undo when the machine took the change, or when the switch is back at the old
    // state already. Tapped on, then set off by hide all: a late failure finds _isOn equal to
    // before and leaves it.
    auto answered = [this, before](const QString &, bool ok) {
        if (ok || _isOn == before)
            return;
        // Written directly and not through SetState, which would send another request for the
        // rollback.
        _isOn = before;
        _panel->User(_index).IsActive = before;
        Q_EMIT isOnChanged();
    };
    _panel->Commands()->Send(_panel->services, ControlName(), nickName(), PendingCommands::UntilAnswer, send, answered);
}

QString HideShowUserToggle::nickName() const
{
    // value() gives a default record for an index past the list, where the indexing in User()
    // would be out of bounds.
    return _panel->Users().value(_index).NickName;
}

// Changes the switch first, then the record, then sends. The signal needs a real change but the
// request does not: a switch that already has the state still sends.
void HideShowUserToggle::SetState(bool state)
{
    if (state != _isOn) {
        _isOn = state;
        Q_EMIT isOnChanged();
    }
    if (_index >= _panel->Users().size())
        return;
    _panel->User(_index).IsActive = state;
    // From a tap the answer is Toggle's; from opening or show all it is only logged.
    if (!_sending)
        Send([name = nickName()](const QString &, bool ok) {
            // The name was copied when the request left, so the log does not index a list that may
            // have been replaced since.
            qCDebug(Platform::lcControl).noquote() << "SetHideShowUser" << name << ok;
        });
}

// The index must be in range, as User() does not check it; Toggle and SetState test it before they
// come here. Without the web service the answer is not called.
void HideShowUserToggle::Send(const PendingCommands::Answer &answer)
{
    if (_panel->services.web)
        _panel->services.web->SetHideShowUser(_panel->User(_index), _panel->services.Token(), this,
                                              [answer](bool ok) { answer(QString(), ok); });
}

const QString HideShowUsersPanel::ListFailure = QStringLiteral(
    "The studio machine did not send the riders. Check that it is in \"Remote\" mode, then close this window and "
    "open it again.");

void HideShowUsersPanel::SetLoading(bool loading, bool listed, const QString &failure)
{
    // Runs on each call, ahead of the test for a change, which holds back just the signal. Since
    // failure defaults to empty, a call without it also clears an earlier failure text.
    ShowLoadingAnimation(loading);
    if (loading == _loading && listed == _listed && failure == _failureText)
        return;
    _loading = loading;
    _listed = listed;
    _failureText = failure;
    Q_EMIT loadingChanged();
}

void HideShowUsersPanel::OnEnable()
{
    DefaultPopup::OnEnable();
    // Set before the service is tested, so a popup without one keeps its loading look.
    SetLoading(true, false);
    if (!services.web)
        return;
    services.web->GetHideShowUsers(services.Token(), this,
                                   _opening.Fetch(
                                       [this](const HideShowResponse &list) {
                                           if (!activeSelf())
                                               return;
                                           SetLoading(false, true);
                                           // Stored before the switches are made: SetState checks
                                           // its index against this list and writes into its
                                           // record.
                                           _users = list.Data;
                                           for (int i = 0; i < _users.size(); ++i) {
                                               auto *toggle = new HideShowUserToggle(this, i);
                                               _toggles << toggle;
                                               toggle->SetState(_users[i].IsActive);
                                           }
                                           Q_EMIT togglesChanged();
                                       },
                                       [this](const Web::Answer<HideShowResponse> &) {
                                           if (activeSelf())
                                               SetLoading(true, false, ListFailure);
                                       }));
}

void HideShowUsersPanel::OnDisable()
{
    _opening.Renew();
    // The switches go; the next opening shows what the machine holds.
    _commands->EndAll();
    for (HideShowUserToggle *toggle : std::as_const(_toggles))
        toggle->Destroy();
    // Emptied before togglesChanged, so that whoever reads the property again finds no destroyed
    // switches.
    _toggles.clear();
    SetLoading(false, false);
    Q_EMIT togglesChanged();
    DefaultPopup::OnDisable();
}

void HideShowUsersPanel::SendShowAllRequest(bool showall)
{
    if (!services.web)
        return;
    auto send = [this, showall](PendingCommands::Answer done) {
        services.web->SetHideShowUsers(showall, services.Token(), this, std::move(done));
    };
    if (!_commands->Send(services, showall ? QStringLiteral("showAll") : QStringLiteral("hideAll"),
                         showall ? tr("Show all riders") : tr("Hide all riders"), PendingCommands::UntilAnswer, send))
        return;
    // Reached once the group request is accepted. Each switch then changes its record and sends
    // its own request too, whose answer is logged.
    for (HideShowUserToggle *toggle : std::as_const(_toggles))
        toggle->SetState(showall);
}

}  // namespace Tobrin::Pelmora::RC
