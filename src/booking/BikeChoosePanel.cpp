// SPDX-License-Identifier: Apache-2.0
#include "booking/BikeChoosePanel.h"

#include "booking/BookingPanelsManager.h"
#include "navigation/DefaultScreen.h"
#include "platform/Logging.h"
#include "web/WebExecutor.h"

#include <algorithm>

namespace UIScreens::Panels {

namespace Models = Tobrin::Pelmora::RC::Web::Models;

// The action waits in _onYes until the question is answered: OnConfirm runs it, OnDiscard drops
// it. A second call before an answer replaces the earlier action.
void BikeRebookPopup::ShowRebookPanel(std::function<void()> onYes)
{
    _onYes = std::move(onYes);
    Show();
}

void BikeRebookPopup::SetBikeNumber(int number)
{
    if (number == _bikeNumber)
        return;
    _bikeNumber = number;
    Q_EMIT bikeNumberChanged();
}

void BikeRebookPopup::OnConfirm()
{
    // Emptying _onYes before the call means the action runs at most once, even when it reaches
    // back into this popup, as the one from ShowRebookBikePopup does through SetBikeID.
    auto action = std::exchange(_onYes, {});
    if (action)
        action();
    Hide();
}

void BikeRebookPopup::OnDiscard()
{
    _onYes = {};
    Hide();
}

}  // namespace UIScreens::Panels

namespace UIElements {

QColor BikeHolder::reservedColor() const
{
    QColor c = color();
    c.setAlphaF(0.8f);
    return c;
}

void BikeHolder::Init(const Bike &bike, UIScreens::Panels::BikeChoosePanel *bikeChoosePanel)
{
    _bikeModel = bike;
    _bikeChoosePanel = bikeChoosePanel;
    SetActive(true);
}

// A free bike is chosen at once. A reserved one goes through the rebook question first, whose
// "yes" ends in the same SetBikeID call.
void BikeHolder::OnClick()
{
    qCDebug(Platform::lcBooking) << "Clicked on Bike " << _bikeModel.Number;
    if (!_bikeChoosePanel)
        return;
    if (_bikeModel.IsReserved) {
        qCDebug(Platform::lcBooking) << "Rebook popup show";
        _bikeChoosePanel->ShowRebookBikePopup(_bikeModel.Id, _bikeModel.Number, _bikeModel.WattBike);
    } else {
        _bikeChoosePanel->SetBikeID(_bikeModel.Id, _bikeModel.Number, _bikeModel.WattBike);
    }
}

}  // namespace UIElements

namespace UIScreens::Panels {

int BikeButtonsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(_holders.size());
}

QVariant BikeButtonsModel::data(const QModelIndex &index, int role) const
{
    // Every other role and every index outside the list is turned away here, so at() below stays
    // in range.
    if (role != BikeRole || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    return QVariant::fromValue(static_cast<QObject *>(_holders.at(index.row())));
}

void BikeButtonsModel::Append(QList<UIElements::BikeHolder *> &list, const QList<UIElements::BikeHolder *> &more)
{
    if (more.isEmpty())
        return;
    // The row range is inclusive and counted from the size before the append: 6 holders and 5 more
    // announce rows 6 to 10. An empty batch has no such range, hence the early return.
    beginInsertRows({}, int(list.size()), int(list.size() + more.size() - 1));
    list += more;
    endInsertRows();
}

// Only empties the list and tells the views; the holders live on until RemoveHolders destroys
// them.
void BikeButtonsModel::Clear(QList<UIElements::BikeHolder *> &list)
{
    if (list.isEmpty())
        return;
    beginRemoveRows({}, 0, int(list.size() - 1));
    list.clear();
    endRemoveRows();
}

BikeChoosePanel::BikeChoosePanel(QObject *parent)
    : BookingPopup(parent), rebookPopup(new BikeRebookPopup(this)), _buttons(new BikeButtonsModel(_bikeHolders, this))
{
    rebookPopup->setObjectName(QStringLiteral("BikeRebookPopup"));
    rebookPopup->SetActive(false);
}

void BikeChoosePanel::SetFromConfirmScreen()
{
    if (flow)
        flow->MarkFromSummary(BookingFlow::Step::Bikes);
    if (auto *screen = HolderScreen())
        screen->TryToShowPopup(this);
}

// Rows and columns count from 1, so the largest number is also the count, gaps included: bikes at
// row 1, column 4 and row 3, column 2 give 3 rows and 4 columns. No bikes give 0 and 0, which
// SetBikeButtonsSize turns into a plan of height 0.
QPair<int, int> BikeChoosePanel::PlanSize(const QList<Bike> &bikes)
{
    int rows = 0;
    int columns = 0;
    for (const Bike &b : bikes) {
        rows = std::max(rows, b.RowNumber);
        columns = std::max(columns, b.ColumnNumber);
    }
    return {rows, columns};
}

// Undoes the side paddings that SetBikeButtonsSize may have widened for the previous plan; the
// next cell width is computed from them.
void BikeChoosePanel::ResetGrid()
{
    _gridSpacing = _gridTopPadding = _gridLeftPadding = _gridRightPadding = BikePlan::Gap;
    _gridCellSize = BikePlan::CellSize;
}

void BikeChoosePanel::SetPlanWidth(double width)
{
    if (width == _planWidth)
        return;
    _planWidth = width;
    Q_EMIT planChanged();
}

void BikeChoosePanel::SetBikeButtonsSize()
{
    const float w = float(_planWidth);
    const int c = _columnsCount;
    const int r = _rowsCount;
    if (c <= 0 || r <= 0) {
        _planHeight = 0;
        Q_EMIT planChanged();
        return;
    }
    const float s = _gridSpacing;
    // The width left after paddings and gaps is shared by the columns. Supposing a gap of 10 and a
    // largest cell of 100, 4 columns in a width of 640 would get 147.5 each; the cell is then held
    // at 100 and both side paddings grow to 105, which centres the plan.
    float cell = (w - _gridLeftPadding - _gridRightPadding - s * float(c - 1)) / float(c);
    if (cell > BikePlan::CellSize) {
        _gridLeftPadding = _gridRightPadding = (w - (float(c) * BikePlan::CellSize + s * float(c - 1))) / 2;
        cell = BikePlan::CellSize;
    }
    // A width too small for the gaps alone would give a negative cell.
    _gridCellSize = std::max(cell, 0.0f);
    _planHeight = _gridTopPadding + _gridCellSize * float(r) + s * float(r - 1);
    Q_EMIT planChanged();
}

// Gives the centre of a cell, with y negative downwards. With the gap of 10, cell of 100 and left
// padding of 105 supposed above, row 1, column 2 lies at (265, -60).
QPointF BikeChoosePanel::GetBikePosition(int row, int col) const
{
    const float cell = _gridCellSize;
    const float s = _gridSpacing;
    const float x = _gridLeftPadding + cell / 2 + (cell + s) * float(col - 1);
    const float y = -(_gridTopPadding + cell / 2 + (cell + s) * float(row - 1));
    return {x, y};
}

void BikeChoosePanel::OnEnable()
{
    Refresh();
}

void BikeChoosePanel::Refresh()
{
    if (flow && flow->GetSessionID().isNull())
        flow->SetSessionID(QString(""));
    ++_scrollRequests;
    ResetGrid();
    _answered = false;
    SetFailure(QString());
    SetLoading(true);
    Q_EMIT planChanged();
    if (!services.web)
        return;
    const QString session = flow ? flow->GetSessionID() : QString();
    auto loaded = [this](const Models::ResponseBookingBike &plan) {
        SetLoading(false);
        _answered = true;
        _bikes = plan.Data;
        const auto [rows, columns] = PlanSize(_bikes);
        _rowsCount = rows;
        _columnsCount = columns;
        // Must come before EnableBikes: each holder takes its size and position from the grid when
        // it is made.
        SetBikeButtonsSize();
        // A run still waiting for its next frame is ended through its own flag; the new run gets a
        // separate one, so the old run cannot come alive again.
        StopCreation();
        _creation = std::make_shared<bool>(true);
        EnableBikes(_creation, 0);
    };
    auto failed = [this](const auto &) {
        SetFailure(QStringLiteral(
            "The studio machine did not send the bike plan. Check that it is in \"Remote\" mode and tap Refresh."));
    };
    services.web->GetSessionBikes(session, Token(), this, _fetch.Fetch(loaded, failed));
}

// Spreads the making of buttons over frames: 8 bikes come as 1, 5 and 2. Without a scheduler the
// loop makes them all in one go.
void BikeChoosePanel::EnableBikes(std::shared_ptr<bool> alive, int from)
{
    auto *scheduler = Platform::Scheduler::Current();
    const int count = int(_bikes.size());
    while (*alive && from < count) {
        // Up to the next bike whose index is a multiple of 5 (bike 0 alone, then 1 to 5, 6 to 10, ...).
        const int end = std::min((from + 4) / 5 * 5 + 1, count);
        QList<UIElements::BikeHolder *> batch;
        for (int i = from; i < end; ++i) {
            const Bike &bike = _bikes[i];
            auto *holder = new UIElements::BikeHolder(this);
            holder->powerBikeColor = powerBikeColor;
            holder->otherBikeColor = otherBikeColor;
            holder->placedSize = _gridCellSize;
            holder->placedAt = GetBikePosition(bike.RowNumber, bike.ColumnNumber);
            holder->Init(bike, this);
            batch << holder;
        }
        _buttons->Append(_bikeHolders, batch);
        from = end;
        if (from < count && scheduler) {
            // The waiting call holds its own reference to the flag, so it still sees the false set
            // by StopCreation after the panel has let go of it.
            scheduler->NextFrame([this, alive, from] { EnableBikes(alive, from); }, this);
            return;
        }
    }
    *alive = false;
}

void BikeChoosePanel::StopCreation()
{
    if (_creation)
        *_creation = false;
    _creation.reset();
}

void BikeChoosePanel::OnDisable()
{
    _fetch.Renew();
    _bikes.clear();
    // Creation stops before the buttons are cleared, or a waiting batch would be added to the
    // emptied list.
    StopCreation();
    SetLoading(false);
    if (rebookPopup)
        rebookPopup->Hide();
    if (bookingManager)
        bookingManager->ClearBikesInBackground();
    else
        ClearBikes(this);
}

namespace {

using Holders = std::shared_ptr<QList<QPointer<UIElements::BikeHolder>>>;

// Removes the buttons from index `from` down to 0, twenty a frame.
void RemoveHolders(const Holders &holders, qsizetype from, const QPointer<QObject> &owner, bool hadOwner)
{
    // Pauses after each index above 0 that divides by 20: of 45 buttons, 44 to 40 go first, then
    // 39 to 20, then 19 to 0. Without a scheduler or a live owner, the rest go in the same pass.
    for (qsizetype i = from; i >= 0; --i) {
        // A button destroyed elsewhere between two frames has become null here.
        if (auto &h = (*holders)[i])
            h->Destroy();
        auto *scheduler = Platform::Scheduler::Current();
        if (i % 20 == 0 && i > 0 && scheduler && Platform::Scheduler::OwnerAlive(owner, hadOwner)) {
            scheduler->NextFrame([holders, i, owner, hadOwner] { RemoveHolders(holders, i - 1, owner, hadOwner); },
                                 owner);
            return;
        }
    }
    holders->clear();
}

}  // namespace

void BikeChoosePanel::ClearBikes(QObject *owner)
{
    // The removal works on the buttons of this showing only: a showing that starts meanwhile keeps its own.
    auto holders = std::make_shared<QList<QPointer<UIElements::BikeHolder>>>();
    for (auto *h : std::as_const(_bikeHolders))
        holders->append(h);
    _buttons->Clear(_bikeHolders);

    // With no buttons the start index is -1 and the loop does not run. The last argument keeps "no
    // owner was given" apart from "the owner has since gone", as both leave a null pointer.
    RemoveHolders(holders, holders->size() - 1, owner, owner != nullptr);
}

void BikeChoosePanel::SetBikeID(int id, int number, bool isWatt)
{
    if (rebookPopup)
        rebookPopup->Hide();
    if (flow)
        flow->BikeChosen(id, number, isWatt);
}

void BikeChoosePanel::ShowRebookBikePopup(int id, int number, bool isWatt)
{
    if (!rebookPopup)
        return;
    rebookPopup->SetBikeNumber(number);
    // The bike is captured by value, so "yes" books the one the question was asked about.
    rebookPopup->ShowRebookPanel([this, id, number, isWatt] { SetBikeID(id, number, isWatt); });
}

void BikeChoosePanel::BackButtonPressed()
{
    if (!flow || flow->ReturnToSummary(BookingFlow::Step::Bikes))
        return;
    if (rebookPopup)
        rebookPopup->Hide();
    flow->Back(BookingFlow::Step::Bikes);
}

void BikeChoosePanel::MoveToPreviousScreen()
{
    // The back key on the rebook question answers it "no": the plan stays.
    if (rebookPopup && rebookPopup->activeSelf()) {
        rebookPopup->OnDiscard();
        return;
    }
    // Done here only, so a direct call of BackButtonPressed leaves the booked users as they are.
    if (flow)
        flow->HideBookedUsers();
    BackButtonPressed();
}

}  // namespace UIScreens::Panels
