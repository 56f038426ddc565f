// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "library/LibraryServices.h"
#include "library/ListPopup.h"
#include "library/SortableButton.h"
#include "platform/Scheduler.h"
#include "web/Latest.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

namespace UIScreens::Panels {

class SelectInstructorPanel;

// What the three content panels share: the list of one instructor's items as sortable buttons, the search, the sort
// choice, the loading state and the update listener. A panel requests its list each time it is shown (unless the
// same list is still on its way) and destroys its buttons each time it is hidden.
class ContentPanel : public UIScreens::Panels::ListPopup {
    Q_OBJECT
    Q_PROPERTY(QString searchText READ searchText NOTIFY searchTextChanged)
    Q_PROPERTY(int sortChoice READ sortChoice NOTIFY sortChoiceChanged)
    // The list is in its first order (favourites first, then newest), which none of the sort choices names.
    Q_PROPERTY(bool favouritesFirst READ favouritesFirst NOTIFY sortChoiceChanged)
    Q_PROPERTY(bool loadingBlockerVisible READ loadingBlockerVisible NOTIFY loadingBlockerChanged)
    Q_PROPERTY(QString instructor READ instructor NOTIFY instructorChanged)
    // The item chosen last while the studio machine has not answered the choice yet (empty: none).
    Q_PROPERTY(QString pendingChoice READ pendingChoice NOTIFY pendingChoiceChanged)
  public:
    explicit ContentPanel(QObject *parent = nullptr);

    // ---- Scene set-up
    Tobrin::Pelmora::RC::LibraryServices services;
    QPointer<SelectInstructorPanel> selectInstructorPanel;

    Q_INVOKABLE void RefreshList();
    Q_INVOKABLE void OnSearchValueChange(const QString &searchText);
    Q_INVOKABLE virtual void OnSortingChange(int sortingIndex);
    // The view's sort choice: told to every panel listening to the dropdown options.
    Q_INVOKABLE void ChooseSortOption(int option);
    void MoveToPreviousScreen() override;
    void RequestedUpdate();
    void ClearButtons();
    void StopDrawing() { _drawing.Cancel(); }

    QString searchText() const { return _searchInput; }
    int sortChoice() const { return _sortChoice; }
    bool favouritesFirst() const { return _comparerSelected == UIElements::SortOrder::FavoriteDate; }
    bool loadingBlockerVisible() const { return _loadingBlockerVisible; }
    QString instructor() const { return _instructor; }
    QString pendingChoice() const { return _pendingChoice; }
    // The item's choice is on its way: a tap on it again sends nothing.
    bool IsChoicePending(const QString &item) const { return !_pendingChoice.isEmpty() && _pendingChoice == item; }
    bool IsLoadingList() const { return _isLoadingList; }
    UIElements::SortOrder ComparerSelected() const { return _comparerSelected; }
    // Every drawn button in the current order, hidden ones included.
    const QList<UIElements::SortableButton *> &SortableButtons() const { return _sortableButtons; }
    // The main screen's content buttons, through the instructor panel.
    Tobrin::Pelmora::RC::BottomButtonTitles BottomButtons() const;

  Q_SIGNALS:
    void searchTextChanged();
    void sortChoiceChanged();
    void instructorChanged();
    void loadingBlockerChanged();
    void pendingChoiceChanged();

  protected:
    using Callback = std::function<void(const QString &, bool)>;

    // The list request of this panel for instructor.
    virtual void SendListRequest(const QString &instructor, Callback callback) = 0;
    // Reads one answer and keeps its items; the number of items, or nullopt when the answer does not read.
    virtual std::optional<int> ReadList(const QString &answer) = 0;
    // The button of item index of the list read last, created under this panel.
    virtual UIElements::SortableButton *CreateButton(int index) = 0;
    // The order of a sort option, or nullopt for an unknown one (sorted by name and logged).
    virtual std::optional<UIElements::SortOrder> OrderOfOption(int option) const;
    // Route lists are drawn one button per frame; the others at once.
    virtual bool DrawOneButtonPerFrame() const { return false; }
    virtual QString ItemsWord() const = 0;    // "profiles and routes", "videos", "music"
    virtual const char *LogWord() const = 0;  // the same in the log: "routes", "videos", "music"

    void OnEnable() override;
    void OnDisable() override;
    void RetryList() override { RefreshList(); }

    void ShowLoadingBlocker(bool show);
    // Tells the user that the studio machine did not take the chosen item (its words, quoted name included), and why.
    void ChoiceFailed(const QString &item, const QString &answer) const;
    // Sends a choice through send(done): the item is pending until done runs with the answer, then answered runs.
    using ChoiceCallback = std::function<void(const QString &answer, bool ok)>;
    void SendChoice(const QString &item, const std::function<void(ChoiceCallback done)> &send, ChoiceCallback answered);
    void SetSortChoice(int choice);
    void CloseSelf();

  private:
    void RequestList();
    void OnList(const QString &answer, bool ok);
    void DrawFrom(int index, int count);
    void Place(UIElements::SortableButton *button);
    void Sort(UIElements::SortOrder order, bool reverse);
    void ShowButtons();
    int Order(const UIElements::SortableButton &x, const UIElements::SortableButton &y) const;

    QList<UIElements::SortableButton *> _sortableButtons;
    UIElements::SortOrder _comparerSelected = UIElements::SortOrder::None;
    bool _reversed = false;
    bool _isSortingEnabled = false;
    bool _isLoadingList = false;
    Tobrin::Pelmora::RC::Web::Latest _attempt;
    QString _loadingFor;
    QString _pendingChoice;
    Tobrin::Pelmora::RC::Web::Latest _choice;  // only the last choice's answer ends the wait
    QString _instructor;
    QString _searchText;   // lower-cased
    QString _searchInput;  // as typed
    int _sortChoice = 2;
    bool _loadingBlockerVisible = false;
    Platform::TaskHandle _drawing;
    QMetaObject::Connection _sortListener;
};

}  // namespace UIScreens::Panels
