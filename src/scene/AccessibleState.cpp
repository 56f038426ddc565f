// SPDX-License-Identifier: Apache-2.0
#include "scene/AccessibleState.h"

#include <QAccessible>
#include <QQuickItem>
#include <private/qaccessiblequickitem_p.h>
#include <private/qquickitem_p.h>

namespace Tobrin::Pelmora::RC::Views {

namespace {

class QuickItemWithEnabledState : public QAccessibleQuickItem {
  public:
    using QAccessibleQuickItem::QAccessibleQuickItem;
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleQuickItem::state();
        if (const auto *quick = qobject_cast<const QQuickItem *>(object()); quick && !quick->isEnabled())
            state.disabled = true;
        return state;
    }
};

// Qt Quick's own rule for which items are accessible, with the enabled state added.
QAccessibleInterface *Factory(const QString &, QObject *object)
{
    if (!object || !object->isQuickItemType())
        return nullptr;
    auto *item = static_cast<QQuickItem *>(object);
    if (!QQuickItemPrivate::get(item)->isAccessible)
        return nullptr;
    return new QuickItemWithEnabledState(item);
}

}  // namespace

void InstallAccessibleState()
{
    QAccessible::removeFactory(&Factory);
    QAccessible::installFactory(&Factory);
}

}  // namespace Tobrin::Pelmora::RC::Views
