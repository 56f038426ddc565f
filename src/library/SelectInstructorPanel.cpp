// SPDX-License-Identifier: Apache-2.0
#include "library/SelectInstructorPanel.h"

#include "library/ContentPanel.h"
#include "library/UpdateResultPanel.h"
#include "navigation/DefaultScreen.h"
#include "platform/Logging.h"
#include "web/WebExecutor.h"

namespace UIScreens::Panels {

using Tobrin::Pelmora::RC::Web::WebExecutor;
using UIElements::InstructorButton;

// Loads the instructors, draws one button per frame and, on a tap, stores the name and toggles the
// popup last given to InitializeButton. The answer stays in _response, and the number of buttons
// drawn marks how far the drawing got, so a hide can stop it and the next show carries on from
// there. _isButtonsInitialized says that _response may be drawn; RequestedUpdate clears it, and
// the next list that reads well sets it again.
SelectInstructorPanel::SelectInstructorPanel(QObject *parent) : ListPopup(parent) {}

// The target changes on every call, but a request goes out only when no list has been read and
// none is on its way.
void SelectInstructorPanel::InitializeButton(DefaultPopup *popup)
{
    _popupToShow = popup;
    if (_isButtonsInitialized || _isLoadingList)
        return;
    LoadList();
}

void SelectInstructorPanel::RefreshList()
{
    if (_isLoadingList)
        return;
    LoadList();
}

void SelectInstructorPanel::LoadList()
{
    SetState(true, false, QString());
    _isLoadingList = true;
    _attempt.Renew();
    if (!services.web)
        return;
    services.web->GetInstructors(
        services.Token(), this,
        _attempt.Bind(
            [this](const Tobrin::Pelmora::RC::Web::Answer<Tobrin::Pelmora::RC::Web::Models::GetInstructorResponse>
                       &answer) { OnList(answer); }));
}

void SelectInstructorPanel::OnList(
    const Tobrin::Pelmora::RC::Web::Answer<Tobrin::Pelmora::RC::Web::Models::GetInstructorResponse> &answer)
{
    _isLoadingList = false;
    // A failed or unreadable answer returns before _response and the buttons are touched, so
    // instructors drawn earlier stay beside the message.
    if (answer.Failed()) {
        qCCritical(Platform::lcLibrary) << "FAILED to get Instructors!";
        SetState(false, true,
                 tr("The instructors did not load (%1). Check that the studio machine is on, then try again.")
                     .arg(Tobrin::Pelmora::RC::FailureReason(answer.text)),
                 true);
        return;
    }
    if (!answer.record) {
        SetState(false, true,
                 tr("The studio machine's list of instructors could not be read. Try again; if it stays so, update "
                    "all content."),
                 true);
        return;
    }
    _response = *answer.record;
    _isButtonsInitialized = true;
    SetState(false, true, _response.Data.isEmpty() ? tr("The studio machine has no instructors.") : QString());
    qCDebug(Platform::lcLibrary) << "Create Buttons for Instructors!";
    // A list replaces what is drawn; while the popup is hidden it is drawn when it shows again.
    ClearButtons();
    if (activeInHierarchy())
        DrawNext();
}

void SelectInstructorPanel::DrawNext()
{
    // The count of buttons is the index of the next name: with 3 of 5 drawn it is 3, the fourth
    // name, and after the fifth no further frame is booked.
    const int index = int(_instructorButtons.size());
    if (index >= _response.Data.size())
        return;
    auto *button = Platform::SceneNode::Instantiate<InstructorButton>(this);
    if (button) {
        const QString name = _response.Data.at(index);
        button->SetName(name);
        // The lambda keeps its own copy of the name, so a tap does not depend on _response staying
        // as it is.
        button->onClick = [this, name] { OnInstructorTapped(name); };
        _instructorButtons << button;
        buttons()->Append(button);
    }
    if (index + 1 < _response.Data.size()) {
        if (Platform::Scheduler *scheduler = Platform::Scheduler::Current())
            _drawing = scheduler->NextFrame([this] { DrawNext(); }, this);
    }
}

// With no buttons left, the next DrawNext starts again from index 0.
void SelectInstructorPanel::ClearButtons()
{
    const QList<InstructorButton *> drawn = std::exchange(_instructorButtons, {});
    buttons()->Clear();
    for (InstructorButton *button : drawn)
        button->Destroy();
}

void SelectInstructorPanel::RequestedUpdate()
{
    ClearButtons();
    // Keeps OnEnable from drawing the old _response again, and lets InitializeButton send a new
    // request.
    _isButtonsInitialized = false;
    SetState(true, refreshInteractable(), QString());
    _drawing.Cancel();
}

void SelectInstructorPanel::OnInstructorTapped(const QString &name)
{
    // Stored before the popup is toggled, because a content panel reads the selected name in its
    // OnEnable.
    if (_selectedInstructor != name) {
        _selectedInstructor = name;
        Q_EMIT selectedInstructorChanged();
    }
    if (Lorvik::SceneNavigation::DefaultScreen *screen = HolderScreen())
        screen->TogglePopup(_popupToShow);
}

void SelectInstructorPanel::OnEnable()
{
    // A QPointer turns null when its panel is destroyed, so panels that are gone are skipped.
    for (const QPointer<ContentPanel> &field : std::as_const(SearchFields))
        if (field)
            field->OnSearchValueChange(QString());
    UpdateResultPanel::AddUpdateSucssessListener(this, [this] { RefreshList(); });
    // A list that arrived while hidden, or whose drawing was stopped by a hide, is drawn on to its end.
    if (_isButtonsInitialized && !_drawing.IsPending())
        DrawNext();
}

void SelectInstructorPanel::OnDisable()
{
    // Buttons already drawn are kept, and OnEnable continues behind them.
    _drawing.Cancel();
    UpdateResultPanel::RemoveUpdateSucssessListener(this);
}

void SelectInstructorPanel::SetKind(Kind kind)
{
    if (kind == _kind)
        return;
    _kind = kind;
    Q_EMIT kindChanged();
}

// Shared by the three stops: send picks the request, and resetTitle gets an empty title, which
// stands for nothing chosen. The lambda copies the title setter, notify and what, so handling the
// answer reads no fields of the panel.
void SelectInstructorPanel::Stop(void (WebExecutor::*send)(const QString &, QObject *,
                                                           std::function<void(const QString &, bool)>),
                                 const std::function<void(const QString &)> &resetTitle, const QString &what)
{
    if (!services.web)
        return;
    (services.web->*send)(services.Token(), this,
                          [resetTitle, notify = services.notify, what](const QString &answer, bool ok) {
                              qCDebug(Platform::lcLibrary).noquote() << "_response = " << answer;
                              if (resetTitle)
                                  resetTitle(QString());
                              if (!notify)
                                  return;
                              if (ok)
                                  notify(tr("The %1 was stopped.").arg(what));
                              else
                                  notify(tr("The studio machine did not stop the %1 (%2). Try the stop again.")
                                             .arg(what, Tobrin::Pelmora::RC::FailureReason(answer)));
                          });
}

void SelectInstructorPanel::StopProfile()
{
    Stop(&WebExecutor::StopRoute, bottomButtons.SetProfileTitle, tr("profile or route"));
}

void SelectInstructorPanel::StopVideo()
{
    Stop(&WebExecutor::StopVideo, bottomButtons.SetVideoTitle, tr("video"));
}

void SelectInstructorPanel::StopMusic()
{
    Stop(&WebExecutor::StopMusic, bottomButtons.SetMusicTitle, tr("music"));
}

}  // namespace UIScreens::Panels
