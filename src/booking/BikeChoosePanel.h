// SPDX-License-Identifier: Apache-2.0
// The bike plan of a session: square bike buttons on the studio's grid, and the question before rebooking a
// reserved bike.
#pragma once

#include "booking/BookingPopup.h"
#include "platform/SceneNode.h"
#include "platform/Scheduler.h"
#include "web/Latest.h"
#include "web/models/BookingRecords.h"

#include <QAbstractListModel>
#include <QColor>
#include <QList>
#include <QPointF>
#include <QPointer>

#include <functional>
#include <memory>

namespace UIScreens::Panels {
class BikeChoosePanel;
class BookingPanelsManager;

// The plan's look and layout: the two bike colours, the gap between the buttons and around them, and the side of a
// button, which is also the largest it grows to.
namespace BikePlan {
inline const QColor PowerBikeColor = QColor(0xF7931E);
inline const QColor OtherBikeColor = QColor(0x0071BC);
inline constexpr float Gap = 10;
inline constexpr float CellSize = 100;
}  // namespace BikePlan

class BikeRebookPopup : public Platform::SceneNode {
    Q_OBJECT
    Q_PROPERTY(int bikeNumber READ bikeNumber NOTIFY bikeNumberChanged)
  public:
    using SceneNode::SceneNode;

    // Replaces the action of an earlier question; it runs on OnConfirm and is dropped by
    // OnDiscard.
    void ShowRebookPanel(std::function<void()> onYes);
    // The bike the question is about, for its text.
    void SetBikeNumber(int number);
    int bikeNumber() const { return _bikeNumber; }
    Q_INVOKABLE void Show() { SetActive(true); }
    Q_INVOKABLE void Hide() { SetActive(false); }
    Q_INVOKABLE void OnConfirm();
    Q_INVOKABLE void OnDiscard();

  Q_SIGNALS:
    void bikeNumberChanged();

  private:
    std::function<void()> _onYes;
    int _bikeNumber = 0;
};

}  // namespace UIScreens::Panels

namespace UIElements {

class BikeHolder : public Platform::SceneNode {
    Q_OBJECT
    Q_PROPERTY(QString bikeNumber READ bikeNumber CONSTANT)
    Q_PROPERTY(QColor color READ color CONSTANT)
    Q_PROPERTY(QColor reservedColor READ reservedColor CONSTANT)
    Q_PROPERTY(bool reserved READ reserved CONSTANT)
    Q_PROPERTY(bool wattBike READ wattBike CONSTANT)
    Q_PROPERTY(QPointF position READ position CONSTANT)
    Q_PROPERTY(double size READ size CONSTANT)
  public:
    using Bike = Tobrin::Pelmora::RC::Web::Models::Bike;
    using SceneNode::SceneNode;

    QColor powerBikeColor = UIScreens::Panels::BikePlan::PowerBikeColor;
    QColor otherBikeColor = UIScreens::Panels::BikePlan::OtherBikeColor;
    QPointF placedAt;  // centre, from the plan's top-left corner, y up
    double placedSize = UIScreens::Panels::BikePlan::CellSize;

    void Init(const Bike &bike, UIScreens::Panels::BikeChoosePanel *bikeChoosePanel);
    Q_INVOKABLE void OnClick();

    const Bike &Model() const { return _bikeModel; }
    QString bikeNumber() const { return QString::number(_bikeModel.Number); }
    QColor color() const { return _bikeModel.WattBike ? powerBikeColor : otherBikeColor; }
    QColor reservedColor() const;
    bool reserved() const { return _bikeModel.IsReserved; }
    bool wattBike() const { return _bikeModel.WattBike; }
    QPointF position() const { return placedAt; }
    double size() const { return placedSize; }

  private:
    Bike _bikeModel;
    // Guarded, so a click after the panel is gone is ignored.
    QPointer<UIScreens::Panels::BikeChoosePanel> _bikeChoosePanel;
};

}  // namespace UIElements

namespace UIScreens::Panels {

// The plan's buttons as the view sees them, in creation order. Each frame of the staged creation appends its buttons
// as one insertion, so the view adds their tiles instead of building every tile again.
class BikeButtonsModel : public QAbstractListModel {
    Q_OBJECT
  public:
    // The only role with data; it yields the whole button object, and QML reads the details from
    // its properties.
    enum Roles { BikeRole = Qt::UserRole + 1 };
    // Keeps a reference to the list instead of a copy, so the list must outlive the model.
    explicit BikeButtonsModel(const QList<UIElements::BikeHolder *> &holders, QObject *parent)
        : QAbstractListModel(parent), _holders(holders)
    {
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override { return {{BikeRole, "bike"}}; }

    // Wraps a change of the panel's list: buttons appended at its end, or all of them taken away.
    void Append(QList<UIElements::BikeHolder *> &list, const QList<UIElements::BikeHolder *> &more);
    void Clear(QList<UIElements::BikeHolder *> &list);

  private:
    // Read access only. Append and Clear receive the same list as a writable argument and change
    // it between the begin and end calls of the model.
    const QList<UIElements::BikeHolder *> &_holders;
};

class BikeChoosePanel : public UIScreens::Panels::BookingPopup {
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel *bikeButtons READ bikeButtons CONSTANT)
    Q_PROPERTY(double planWidth READ planWidth WRITE SetPlanWidth NOTIFY planChanged)
    Q_PROPERTY(double planHeight READ planHeight NOTIFY planChanged)
    Q_PROPERTY(bool noBikesVisible READ noBikesVisible NOTIFY planChanged)
    Q_PROPERTY(int scrollRequests READ scrollRequests NOTIFY planChanged)
    Q_PROPERTY(UIScreens::Panels::BikeRebookPopup *rebookPopup READ rebook CONSTANT)
    Q_PROPERTY(QColor powerBikeColor MEMBER powerBikeColor CONSTANT)
    Q_PROPERTY(QColor otherBikeColor MEMBER otherBikeColor CONSTANT)
  public:
    using Bike = Tobrin::Pelmora::RC::Web::Models::Bike;
    explicit BikeChoosePanel(QObject *parent = nullptr);

    QPointer<BookingPanelsManager> bookingManager;
    BikeRebookPopup *rebookPopup = nullptr;
    QColor powerBikeColor = BikePlan::PowerBikeColor;
    QColor otherBikeColor = BikePlan::OtherBikeColor;

    Q_INVOKABLE void SetFromConfirmScreen();
    void SetBikeID(int id, int number, bool isWatt);
    void ShowRebookBikePopup(int id, int number, bool isWatt);
    Q_INVOKABLE void BackButtonPressed();
    void MoveToPreviousScreen() override;
    Q_INVOKABLE void Refresh();
    // The staged removal of the buttons of the last showing; owner keeps it going while the plan is hidden.
    void ClearBikes(QObject *owner = nullptr);

    // Plan geometry.
    void SetBikeButtonsSize();
    // Valid for the current cell size and paddings, so SetBikeButtonsSize has to run first.
    QPointF GetBikePosition(int row, int col) const;
    static QPair<int, int> PlanSize(const QList<Bike> &bikes);

    BikeRebookPopup *rebook() const { return rebookPopup; }
    QAbstractItemModel *bikeButtons() const { return _buttons; }
    const QList<UIElements::BikeHolder *> &BikeHolders() const { return _bikeHolders; }
    const QList<Bike> &Bikes() const { return _bikes; }
    bool SetFromConfirm() const { return flow && flow->FromSummary(BookingFlow::Step::Bikes); }
    bool CreationRunning() const { return _creation && *_creation; }
    double planWidth() const { return _planWidth; }
    void SetPlanWidth(double width);
    double planHeight() const { return _planHeight; }
    bool noBikesVisible() const { return _answered && _bikes.isEmpty(); }
    int scrollRequests() const { return _scrollRequests; }
    double GridCellSize() const { return _gridCellSize; }
    double GridLeftPadding() const { return _gridLeftPadding; }
    double GridRightPadding() const { return _gridRightPadding; }
    double GridTopPadding() const { return _gridTopPadding; }
    double GridSpacing() const { return _gridSpacing; }
    int RowsCount() const { return _rowsCount; }
    int ColumnsCount() const { return _columnsCount; }
    void SetBikes(const QList<Bike> &bikes) { _bikes = bikes; }

  Q_SIGNALS:
    void planChanged();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void EnableBikes(std::shared_ptr<bool> alive, int from);
    void ResetGrid();
    void StopCreation();

    QList<Bike> _bikes;
    QList<UIElements::BikeHolder *> _bikeHolders;
    BikeButtonsModel *_buttons = nullptr;
    int _rowsCount = 0;
    int _columnsCount = 0;
    std::shared_ptr<bool> _creation;  // true while the running staged creation may go on
    float _gridSpacing = BikePlan::Gap;
    float _gridTopPadding = BikePlan::Gap;
    float _gridLeftPadding = BikePlan::Gap;
    float _gridRightPadding = BikePlan::Gap;
    float _gridCellSize = BikePlan::CellSize;
    double _planWidth = 600;
    double _planHeight = 0;
    bool _answered = false;
    int _scrollRequests = 0;
    Tobrin::Pelmora::RC::Web::Latest _fetch;
};

}  // namespace UIScreens::Panels
