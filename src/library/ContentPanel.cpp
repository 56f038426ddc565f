// SPDX-License-Identifier: Apache-2.0
#include "library/ContentPanel.h"

#include "library/SelectInstructorPanel.h"
#include "library/UpdateResultPanel.h"
#include "platform/Logging.h"
#include "widgets/DropdownOption.h"

#include <algorithm>

namespace UIScreens::Panels {

using UIElements::SortableButton;
using UIElements::SortOrder;

// Loads one instructor's items, turns them into buttons and keeps those filtered and sorted while
// the panel is shown. OnEnable picks up the chosen instructor and requests the list; OnList reads
// the answer and builds the buttons, at once or one per frame. _sortableButtons holds the buttons
// in the current order, hidden ones included, while the model from buttons() holds just the shown
// ones in that same order, so a change of order or filter has to reach both.
ContentPanel::ContentPanel(QObject *parent) : ListPopup(parent) {}

// Without an instructor panel the setters come back empty. Calling an empty std::function throws,
// so a caller must test each one first.
Tobrin::Pelmora::RC::BottomButtonTitles ContentPanel::BottomButtons() const
{
    return selectInstructorPanel ? selectInstructorPanel->BottomButtons() : Tobrin::Pelmora::RC::BottomButtonTitles{};
}

void ContentPanel::OnEnable()
{
    const QString instructor = selectInstructorPanel ? selectInstructorPanel->SelectedInstructor() : QString();
    if (instructor != _instructor) {
        _instructor = instructor;
        Q_EMIT instructorChanged();
    }
    SetState(true, false, QString());
    // The same list already on its way is drawn when it arrives.
    if (!_isLoadingList || _loadingFor != _instructor)
        RequestList();
    UpdateResultPanel::AddUpdateSucssessListener(this, [this] { RefreshList(); });
    _sortListener =
        connect(&Tobrin::Pelmora::RC::DropdownOption::Events(),
                &Tobrin::Pelmora::RC::DropdownOptionEvents::OptionSelected, this, &ContentPanel::OnSortingChange);
}

void ContentPanel::OnDisable()
{
    ClearButtons();
    StopDrawing();
    ShowLoadingBlocker(false);
    UpdateResultPanel::RemoveUpdateSucssessListener(this);
    disconnect(_sortListener);
}

// _loadingFor records whose list is on its way: shown again for the same instructor, the panel
// waits for that answer, but for another one OnEnable starts a new request.
void ContentPanel::RequestList()
{
    _isLoadingList = true;
    _loadingFor = _instructor;
    SendListRequest(_instructor, _attempt.Start([this](const QString &answer, bool ok) { OnList(answer, ok); }));
}

void ContentPanel::RefreshList()
{
    if (_isLoadingList)
        return;
    SetState(true, false, QString());
    RequestList();
}

void ContentPanel::OnList(const QString &answer, bool ok)
{
    _isLoadingList = false;
    // An answer that comes while the panel is hidden is dropped unread. The loading flag is
    // already down, so the next OnEnable requests the list again.
    if (!activeInHierarchy()) {
        qCWarning(Platform::lcLibrary).noquote() << "ERROR loading" << LogWord();
        SetState(false, true, QString());
        return;
    }
    if (!ok) {
        qCWarning(Platform::lcLibrary).noquote() << "FAILED to get" << ItemsWord() << answer;
        SetState(false, true,
                 tr("The list of %1 did not load (%2). Check that the studio machine is on, then try again.")
                     .arg(ItemsWord(), Tobrin::Pelmora::RC::FailureReason(answer)),
                 true);
        return;
    }
    const std::optional<int> count = ReadList(answer);
    if (!count) {
        SetState(false, true,
                 tr("The studio machine's list of %1 could not be read. Try again; if it stays so, update the %1.")
                     .arg(ItemsWord()),
                 true);
        return;
    }
    SetState(false, true, *count == 0 ? tr("%1 has no %2.").arg(_instructor, ItemsWord()) : QString());
    // A list replaces what is drawn.
    ClearButtons();
    _comparerSelected = SortOrder::FavoriteDate;
    _reversed = false;
    _isSortingEnabled = true;
    // A new list comes in its first order (favourites, then newest): the choice goes back to "Date", and the label
    // says what is shown.
    for (int option = 0; OrderOfOption(option); ++option)
        if (*OrderOfOption(option) == SortOrder::Date)
            SetSortChoice(option);
    // Sent even when SetSortChoice stayed quiet because the choice was Date already:
    // favouritesFirst shares this signal and may have changed.
    Q_EMIT sortChoiceChanged();
    if (DrawOneButtonPerFrame()) {
        DrawFrom(0, *count);
    } else {
        for (int i = 0; i < *count; ++i) {
            if (SortableButton *button = CreateButton(i)) {
                button->SetShown(button->MatchesSearch(_searchText));
                _sortableButtons << button;
            }
        }
        Sort(SortOrder::FavoriteDate, false);
    }
}

// Creates one button and books the next frame for the next index; an item without a button is
// skipped and the chain goes on. With a count of 3 it runs for 0, 1 and 2, and the last run books
// nothing.
void ContentPanel::DrawFrom(int index, int count)
{
    if (index >= count)
        return;
    if (SortableButton *button = CreateButton(index))
        Place(button);
    if (index + 1 >= count)
        return;
    if (Platform::Scheduler *scheduler = Platform::Scheduler::Current())
        _drawing = scheduler->NextFrame(_attempt.Bind([this, index, count] { DrawFrom(index + 1, count); }), this);
}

// Negative when x comes before y in the order now in use, a reversed one included. Sort and Place
// must both go by it, or later buttons would land in the wrong place.
int ContentPanel::Order(const SortableButton &x, const SortableButton &y) const
{
    const int c = UIElements::Compare(_comparerSelected, x, y);
    return _reversed ? -c : c;
}

// Adds a button to a list that is already in order, so a sort or search made while drawing goes on
// holds for later buttons too.
void ContentPanel::Place(SortableButton *button)
{
    button->SetShown(button->MatchesSearch(_searchText));
    qsizetype at = _sortableButtons.size();
    if (_isSortingEnabled) {
        const auto it =
            std::upper_bound(_sortableButtons.cbegin(), _sortableButtons.cend(), button,
                             [this](const SortableButton *a, const SortableButton *b) { return Order(*a, *b) < 0; });
        at = it - _sortableButtons.cbegin();
    }
    _sortableButtons.insert(at, button);
    if (!button->IsShown())
        return;
    // The model has no rows for hidden buttons, so the row is counted over shown ones: with at 3
    // and one of the first three hidden, it is 2.
    int shownBefore = 0;
    for (qsizetype i = 0; i < at; ++i)
        shownBefore += _sortableButtons.at(i)->IsShown() ? 1 : 0;
    buttons()->Insert(shownBefore, button);
}

void ContentPanel::ShowButtons()
{
    QList<QObject *> shown;
    shown.reserve(_sortableButtons.size());
    for (SortableButton *button : std::as_const(_sortableButtons))
        if (button->IsShown())
            shown << button;
    buttons()->Reset(shown);
}

// Both lists are emptied before the first Destroy, so neither the view nor _sortableButtons holds
// a button that is being destroyed.
void ContentPanel::ClearButtons()
{
    const QList<SortableButton *> drawn = std::exchange(_sortableButtons, {});
    buttons()->Clear();
    for (SortableButton *button : drawn)
        button->Destroy();
}

// Empties the panel and shows it as loading, leaving the refresh control as it was. The drawing is
// cancelled so that it adds no more buttons to the emptied list.
void ContentPanel::RequestedUpdate()
{
    SetState(true, refreshInteractable(), QString());
    ClearButtons();
    StopDrawing();
}

void ContentPanel::OnSearchValueChange(const QString &searchText)
{
    if (_searchInput != searchText) {
        _searchInput = searchText;
        Q_EMIT searchTextChanged();
    }
    _searchText = searchText.toLower();
    for (SortableButton *button : std::as_const(_sortableButtons))
        button->SetShown(button->MatchesSearch(_searchText));
    ShowButtons();
}

std::optional<SortOrder> ContentPanel::OrderOfOption(int option) const
{
    switch (option) {
    case 0:
        return SortOrder::Name;
    case 1:
        return SortOrder::Type;
    case 2:
        return SortOrder::Date;
    default:
        return std::nullopt;
    }
}

void ContentPanel::OnSortingChange(int sortingIndex)
{
    const std::optional<SortOrder> order = OrderOfOption(sortingIndex);
    if (!order) {
        qCDebug(Platform::lcLibrary) << "Sorting by default " << sortingIndex;
        Sort(SortOrder::Name, false);
    } else {
        // Choosing the current order again turns it round. Right after loading the order is
        // FavoriteDate, so the first choice of Date sorts by date and the second reverses it.
        Sort(*order, _comparerSelected == *order);
        SetSortChoice(sortingIndex);
    }
    _isSortingEnabled = true;
}

void ContentPanel::ChooseSortOption(int option)
{
    Q_EMIT Tobrin::Pelmora::RC::DropdownOption::Events().OptionSelected(option);
}

void ContentPanel::Sort(SortOrder order, bool reverse)
{
    // Reversing compares nothing: the list is turned round as it stands, so a caller must pass the
    // order already in use.
    if (reverse) {
        std::reverse(_sortableButtons.begin(), _sortableButtons.end());
        _reversed = !_reversed;
    } else {
        // Both fields are set before sorting because Order reads them.
        _comparerSelected = order;
        _reversed = false;
        std::sort(_sortableButtons.begin(), _sortableButtons.end(),
                  [this](const SortableButton *a, const SortableButton *b) { return Order(*a, *b) < 0; });
    }
    const bool changed = _comparerSelected != order;
    _comparerSelected = order;
    ShowButtons();
    if (changed)
        Q_EMIT sortChoiceChanged();
}

void ContentPanel::MoveToPreviousScreen()
{
    // Makes this panel the instructor list's target again, so the next instructor tapped there
    // leads back here. During a transition only the base class is called.
    if (!IsInTransition()) {
        if (selectInstructorPanel)
            selectInstructorPanel->InitializeButton(this);
        StopDrawing();
    }
    DefaultPopup::MoveToPreviousScreen();
}

void ContentPanel::ShowLoadingBlocker(bool show)
{
    if (show == _loadingBlockerVisible)
        return;
    _loadingBlockerVisible = show;
    Q_EMIT loadingBlockerChanged();
}

void ContentPanel::SendChoice(const QString &item, const std::function<void(ChoiceCallback)> &send,
                              ChoiceCallback answered)
{
    // If B is chosen while A is pending, B is shown as pending; A's answer then leaves that wait
    // alone, though A's answered callback still runs.
    auto endWait = _choice.Start([this] {
        if (!_pendingChoice.isEmpty()) {
            _pendingChoice.clear();
            Q_EMIT pendingChoiceChanged();
        }
    });
    if (_pendingChoice != item) {
        _pendingChoice = item;
        Q_EMIT pendingChoiceChanged();
    }
    send([endWait = std::move(endWait), answered = std::move(answered)](const QString &answer, bool ok) {
        endWait();
        if (answered)
            answered(answer, ok);
    });
}

void ContentPanel::ChoiceFailed(const QString &item, const QString &answer) const
{
    services.Notify(tr("%1 did not load on the studio machine (%2). Choose it again.")
                        .arg(item, Tobrin::Pelmora::RC::FailureReason(answer)));
}

void ContentPanel::SetSortChoice(int choice)
{
    if (choice == _sortChoice)
        return;
    _sortChoice = choice;
    Q_EMIT sortChoiceChanged();
}

void ContentPanel::CloseSelf()
{
    if (activeSelf())
        RequestClose();
}

}  // namespace UIScreens::Panels
