// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "booking/BookingPopup.h"
#include "platform/SceneNode.h"
#include "web/Latest.h"
#include "web/models/BookingRecords.h"

#include <QDateTime>
#include <QList>
#include <optional>

namespace UIElements {

// One scheduled class of the studio machine, with its delete button.
class ScheduleElement : public Platform::SceneNode {
    Q_OBJECT
    Q_PROPERTY(QString weekDayText READ weekDayText NOTIFY changed)
    Q_PROPERTY(QString timeText READ timeText NOTIFY changed)
    Q_PROPERTY(QString typeText READ typeText NOTIFY changed)
    Q_PROPERTY(QString routeText READ routeText NOTIFY changed)
    Q_PROPERTY(QString videoText READ videoText NOTIFY changed)
    Q_PROPERTY(bool deleteInteractable READ deleteInteractable NOTIFY changed)
  public:
    using Schedule = Tobrin::Pelmora::RC::Web::Models::Schedule;
    using SceneNode::SceneNode;

    static inline const QString imperialDateFormat = QStringLiteral("M/d/yyyy h:mm tt");
    static inline const QString notImperialDateFormat = QStringLiteral("dd.MM.yyyy HH:mm");

    Tobrin::Pelmora::RC::BookingServices services;
    std::function<void(ScheduleElement *)> onRemoved;
    // The machine did not delete it: the row stays, ready to be deleted again.
    std::function<void(ScheduleElement *)> onDeleteFailed;

    void InitializeElement(const Schedule *model);
    Q_INVOKABLE void DeleteSchedule();

    // Date as the studio machine writes it, read the way an invariant culture reads dates; nullopt when unreadable.
    static std::optional<QDateTime> ParseDate(const QString &date);
    static QString WeekDayText(const QString &date, bool imperial);
    static QString TimeText(int hours, int minutes);

    QString weekDayText() const { return _weekDay; }
    QString timeText() const { return _time; }
    QString typeText() const { return _model.RouteType; }
    QString routeText() const { return _model.Route; }
    QString videoText() const { return _model.Video; }
    bool deleteInteractable() const { return _hasModel && !_deleting; }

  Q_SIGNALS:
    void changed();

  private:
    Schedule _model;
    QString _weekDay;
    QString _time;
    bool _hasModel = false;
    bool _deleting = false;
};

}  // namespace UIElements

namespace UIScreens::Panels {

// The studio machine's scheduled classes, soonest first; each can be deleted.
class SchedulePanel : public UIScreens::Panels::BookingPopup {
    Q_OBJECT
    Q_PROPERTY(QQmlListProperty<UIElements::ScheduleElement> rows READ rows NOTIFY rowsChanged)
  public:
    using Schedule = Tobrin::Pelmora::RC::Web::Models::Schedule;
    using BookingPopup::BookingPopup;

    static inline const QString NotDeletedMessage =
        QStringLiteral("The studio machine did not delete the schedule. Check the connection and delete it again.");

    QList<Schedule> schedules;

    Q_INVOKABLE void UpdateScheduleElements();

    // Ascending by date; equal dates and unreadable ones keep their order, the unreadable ones first.
    static QList<Schedule> Sorted(QList<Schedule> schedules);

    QQmlListProperty<UIElements::ScheduleElement> rows() const { return ReadOnlyList(this, _rows); }
    const QList<UIElements::ScheduleElement *> &Rows() const { return _rows; }

  Q_SIGNALS:
    void rowsChanged();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Fetch();
    void RemoveRows();

    QList<UIElements::ScheduleElement *> _rows;
    Tobrin::Pelmora::RC::Web::Latest _fetch;
};

}  // namespace UIScreens::Panels
