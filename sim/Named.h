// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QList>
#include <QString>

namespace Sim {

// The first item whose `name` is name, or null.
template <class T> const T *FindNamed(const QList<T> &items, const QString &name)
{
    for (const auto &item : items) {
        if (item.name == name)
            return &item;
    }
    return nullptr;
}

}  // namespace Sim
