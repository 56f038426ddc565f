// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QPointer>

namespace Tobrin::Pelmora::RC {

// The rows a list view shows, in display order; each row's object is the delegate's "button". The model does not own
// the rows: a row that is destroyed leaves it at once.
class ButtonListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
  public:
    enum Roles { ButtonRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(_rows.size()); }
    QObject *At(int index) const { return _rows.value(index); }
    int IndexOf(QObject *row) const { return int(_rows.indexOf(row)); }

    // Replaces every row.
    void Reset(const QList<QObject *> &rows);
    void Insert(int index, QObject *row);
    void Append(QObject *row) { Insert(count(), row); }
    void Remove(QObject *row);
    void Clear() { Reset({}); }

  Q_SIGNALS:
    void countChanged();

  private:
    void Watch(QObject *row);
    QList<QObject *> _rows;
};

}  // namespace Tobrin::Pelmora::RC
