// SPDX-License-Identifier: Apache-2.0
#include "booking/SchedulePanel.h"

#include "app/AppManager.h"
#include "platform/Logging.h"
#include "web/WebExecutor.h"

#include <QLocale>

#include <algorithm>

namespace UIElements {

using namespace Tobrin::Pelmora::RC;

// Tries ISO with milliseconds, then plain ISO, then the listed formats in turn; the first that
// fits wins. Blank text gives nullopt without any attempt.
std::optional<QDateTime> ScheduleElement::ParseDate(const QString &date)
{
    const QString text = date.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    QDateTime t = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!t.isValid())
        t = QDateTime::fromString(text, Qt::ISODate);
    const QLocale c = QLocale::c();
    // A format must match the whole text, and slashed dates put the month first. "3/4/2025 18:30"
    // fails the AP formats and the one with seconds, then fits "M/d/yyyy H:mm" as 4 March.
    for (const char *f : {"M/d/yyyy h:mm:ss AP", "M/d/yyyy h:mm AP", "M/d/yyyy H:mm:ss", "M/d/yyyy H:mm", "M/d/yyyy",
                          "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"}) {
        // Checked before each attempt, so a date already read as ISO is not overwritten by a
        // failed one.
        if (t.isValid())
            break;
        t = c.toDateTime(text, QString::fromLatin1(f));
    }
    return t.isValid() ? std::optional<QDateTime>(t) : std::nullopt;
}

// Reading "2025-03-04T18:30:00" gives "3/4/2025 6:30 PM" when imperial and "04.03.2025 18:30"
// otherwise. An unreadable date gives an empty text.
QString ScheduleElement::WeekDayText(const QString &date, bool imperial)
{
    const auto t = ParseDate(date);
    if (!t)
        return {};
    return QLocale::c().toString(*t,
                                 imperial ? QStringLiteral("M/d/yyyy h:mm AP") : QStringLiteral("dd.MM.yyyy HH:mm"));
}

QString ScheduleElement::TimeText(int hours, int minutes)
{
    // Both parts are padded to two digits: 9 and 5 give "09:05".
    return QStringLiteral("%1:%2").arg(hours, 2, 10, QLatin1Char('0')).arg(minutes, 2, 10, QLatin1Char('0'));
}

// Set services before calling this, since the date format depends on the location they report. A
// null model leaves the row unchanged, and a row that has had no model cannot be deleted.
void ScheduleElement::InitializeElement(const Schedule *model)
{
    if (!model) {
        qCDebug(Platform::lcBooking) << "Schedule model = null";
        return;
    }
    // Copied, so the row stays valid after the panel replaces its schedules list.
    _model = *model;
    _hasModel = true;
    const bool imperial = services.appManager && services.appManager->IsImperialLocation();
    _weekDay = WeekDayText(_model.Date, imperial);
    _time = TimeText(_model.Hours, _model.Minutes);
    Q_EMIT changed();
}

void ScheduleElement::DeleteSchedule()
{
    if (!_hasModel || _deleting || !services.web)
        return;
    qCDebug(Platform::lcBooking).noquote() << "Deleting schedule: " << _model.Id;
    // Blocks a second request for the same schedule. It is lowered only on failure; after success
    // the row is destroyed with the flag still set.
    _deleting = true;
    Q_EMIT changed();
    const QString token = services.appManager ? services.appManager->Token() : QString();
    services.web->DeleteSchedule(_model.Id, token, this, [this](const QString &answer, bool ok) {
        qCDebug(Platform::lcBooking).noquote() << answer;
        if (!ok) {
            _deleting = false;
            Q_EMIT changed();
            if (onDeleteFailed)
                onDeleteFailed(this);
            return;
        }
        // The owner must forget the row before it is destroyed, or SchedulePanel::RemoveRows would
        // later destroy it again.
        if (onRemoved)
            onRemoved(this);
        Destroy();
    });
}

}  // namespace UIElements

namespace UIScreens::Panels {

namespace Models = Tobrin::Pelmora::RC::Web::Models;
using Tobrin::Pelmora::RC::Web::Answer;

QList<SchedulePanel::Schedule> SchedulePanel::Sorted(QList<Schedule> schedules)
{
    std::stable_sort(schedules.begin(), schedules.end(), [](const Schedule &a, const Schedule &b) {
        const auto da = UIElements::ScheduleElement::ParseDate(a.Date);
        const auto db = UIElements::ScheduleElement::ParseDate(b.Date);
        // Two unreadable dates compare as equal and an unreadable one comes before a readable one.
        // This keeps the strict ordering std::stable_sort requires, which comparing empty results
        // as dates could not give.
        if (!da || !db)
            return !da && db;
        return *da < *db;
    });
    return schedules;
}

void SchedulePanel::OnEnable()
{
    Fetch();
}

void SchedulePanel::OnDisable()
{
    // Also drops an answer still on its way, whose callback can then no longer end the loading
    // state.
    RemoveRows();
    SetLoading(false);
}

void SchedulePanel::UpdateScheduleElements()
{
    // Must come before Fetch: RemoveRows renews _fetch and would discard a request that had just
    // started.
    RemoveRows();
    Fetch();
}

void SchedulePanel::Fetch()
{
    if (!services.web)
        return;
    SetLoading(true);
    SetFailure(QString());
    services.web->GetSchedules(Token(), this, _fetch.Start([this](const Answer<Models::ResponseSchedules> &answer) {
        if (!answer.record) {
            SetFailure(QStringLiteral(
                "The studio machine did not send its schedules. Check that it is in \"Remote\" mode and tap Refresh."));
            return;
        }
        SetLoading(false);
        qCDebug(Platform::lcBooking).noquote() << answer.text;
        schedules = Sorted(answer.record->Data);
        // Fetch leaves existing rows alone, so those of an earlier answer are removed here before
        // new ones are appended.
        RemoveRows();
        for (const Schedule &s : std::as_const(schedules)) {
            auto *row = new UIElements::ScheduleElement(this);
            // Needed before InitializeElement, which reads the location's units from the services.
            row->services = services;
            row->onRemoved = [this](UIElements::ScheduleElement *removed) {
                // A successful delete clears the message an earlier failed one left behind.
                SetFailure(QString());
                // False when RemoveRows has already taken the row out of the list; the view then
                // has nothing new to read.
                if (_rows.removeOne(removed))
                    Q_EMIT rowsChanged();
            };
            row->onDeleteFailed = [this](UIElements::ScheduleElement *) { SetFailure(NotDeletedMessage); };
            row->InitializeElement(&s);
            _rows << row;
        }
        Q_EMIT rowsChanged();
    }));
}

void SchedulePanel::RemoveRows()
{
    _fetch.Renew();
    // Emptied first, so rows() no longer offers nodes that are about to be destroyed.
    const auto rows = std::exchange(_rows, {});
    for (auto *row : rows)
        row->Destroy();
    if (!rows.isEmpty())
        Q_EMIT rowsChanged();
}

}  // namespace UIScreens::Panels
