// SPDX-License-Identifier: Apache-2.0
#include "library/ButtonListModel.h"

namespace Tobrin::Pelmora::RC {

// Serves a flat list of row objects to Qt views, wrapping each change of _rows in the model's
// begin and end calls so that the views stay in step. Rows that enter are watched for destruction
// and rows that leave are disconnected, so a destroyed object takes itself out of the list.
int ButtonListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(_rows.size());
}

QVariant ButtonListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    QObject *row = _rows.at(index.row());
    if (role == ButtonRole)
        return QVariant::fromValue(row);
    if (role == Qt::DisplayRole)
        return row->property("name");
    return {};
}

QHash<int, QByteArray> ButtonListModel::roleNames() const
{
    return {{ButtonRole, "button"}, {Qt::DisplayRole, "display"}};
}

void ButtonListModel::Reset(const QList<QObject *> &rows)
{
    if (rows == _rows)
        return;
    const bool countChanges = rows.size() != _rows.size();
    beginResetModel();
    // Disconnecting the old rows first leaves a row that is in both lists with one connection
    // instead of two.
    for (QObject *row : std::as_const(_rows))
        disconnect(row, &QObject::destroyed, this, nullptr);
    _rows = rows;
    for (QObject *row : std::as_const(_rows))
        Watch(row);
    endResetModel();
    if (countChanges)
        Q_EMIT countChanged();
}

void ButtonListModel::Insert(int index, QObject *row)
{
    // IndexOf and Remove find only the first match, so an object already listed is not inserted
    // again.
    if (!row || _rows.contains(row))
        return;
    // With 3 rows, index 9 becomes 3 and appends; -1 becomes 0.
    index = std::clamp(index, 0, count());
    beginInsertRows({}, index, index);
    _rows.insert(index, row);
    Watch(row);
    endInsertRows();
    Q_EMIT countChanged();
}

void ButtonListModel::Remove(QObject *row)
{
    const int index = IndexOf(row);
    if (index < 0)
        return;
    beginRemoveRows({}, index, index);
    _rows.removeAt(index);
    disconnect(row, &QObject::destroyed, this, nullptr);
    endRemoveRows();
    Q_EMIT countChanged();
}

void ButtonListModel::Watch(QObject *row)
{
    // QObject sends destroyed from its own destructor, so row serves here only as a pointer to
    // search for and is not read.
    connect(row, &QObject::destroyed, this, [this, row] {
        const int index = IndexOf(row);
        if (index < 0)
            return;
        beginRemoveRows({}, index, index);
        _rows.removeAt(index);
        endRemoveRows();
        Q_EMIT countChanged();
    });
}

}  // namespace Tobrin::Pelmora::RC
