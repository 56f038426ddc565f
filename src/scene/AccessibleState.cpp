// SPDX-License-Identifier: Apache-2.0
#include "scene/AccessibleState.h"

#include <QAccessible>
#include <QQuickItem>
#include <private/qaccessiblequickitem_p.h>
#include <private/qquickaccessibleattached_p.h>
#include <private/qquickitem_p.h>

namespace Tobrin::Pelmora::RC::Views {

namespace {

bool IsButton(const QObject *object)
{
    return object->inherits("QQuickAbstractButton");
}

// Behind a shown popup: the part of the window that holds it says so.
bool Covered(const QQuickItem *item)
{
    for (; item; item = item->parentItem()) {
        if (item->property("coveredByModal").toBool())
            return true;
    }
    return false;
}

class QuickItemWithEnabledState : public QAccessibleQuickItem {
  public:
    using QAccessibleQuickItem::QAccessibleQuickItem;

    QAccessible::Role role() const override
    {
        // The controls report their own role (a button, or a check box when checkable) over the one set in QML.
        if (const auto *attached = QQuickAccessibleAttached::attachedProperties(item());
            attached && attached->role() != QAccessible::NoRole)
            return attached->role();
        return QAccessibleQuickItem::role();
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleQuickItem::state();
        const auto *quick = qobject_cast<const QQuickItem *>(object());
        if (!quick)
            return state;
        if (!quick->isEnabled())
            state.disabled = true;
        const QAccessible::Role r = role();
        if (r == QAccessible::CheckBox || r == QAccessible::RadioButton)
            state.checkable = true;
        if (Covered(quick)) {
            state.invisible = true;
            state.offscreen = true;
        }
        return state;
    }
    QStringList actionNames() const override
    {
        if (!IsButton(object()))
            return QAccessibleQuickItem::actionNames();
        QStringList names{QAccessibleActionInterface::pressAction()};
        if (state().checkable)
            names << QAccessibleActionInterface::toggleAction();
        if (state().focusable)
            names << QAccessibleActionInterface::setFocusAction();
        return names;
    }
    // A button pressed or toggled by assistive technology does what a tap does: its click, which alone sends what
    // the button sends (its checked look follows the state it reports, never the other way round).
    void doAction(const QString &actionName) override
    {
        QObject *button = object();
        const bool press = actionName == QAccessibleActionInterface::pressAction() ||
                           actionName == QAccessibleActionInterface::toggleAction();
        if (!button || !IsButton(button) || !press) {
            QAccessibleQuickItem::doAction(actionName);
            return;
        }
        const auto *quick = static_cast<const QQuickItem *>(button);
        if (!quick->isEnabled() || !quick->isVisible() || Covered(quick))
            return;
        if (button->property("checkable").toBool())
            QMetaObject::invokeMethod(button, "toggle");
        QMetaObject::invokeMethod(button, "clicked");
    }
};

// Qt Quick's own rule for which items are accessible, with the interface above.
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
