// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QList>
#include <QtQml/qqmllist.h>

namespace Tobrin::Pelmora::RC {

// A list of rows as QML sees it: read-only, in list order.
template <class T> QQmlListProperty<T> ReadOnlyList(QObject *owner, QList<T *> *list)
{
    return {owner, list, [](QQmlListProperty<T> *l) { return static_cast<QList<T *> *>(l->data)->size(); },
            [](QQmlListProperty<T> *l, qsizetype i) { return static_cast<QList<T *> *>(l->data)->at(i); }};
}

}  // namespace Tobrin::Pelmora::RC
