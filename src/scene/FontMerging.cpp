// SPDX-License-Identifier: Apache-2.0
#include "scene/FontMerging.h"

#include <QFont>
#include <QMetaMethod>
#include <QMetaProperty>

namespace Tobrin::Pelmora::RC {

// Keeps the NoFontMerging flag of an item's font in step with the enabled property. The
// constructor finds "font" by name and, if it has a notify signal, connects that to Apply, so a
// replaced font gets the flag again. SetEnabled calls Apply directly.
FontMerging::FontMerging(QObject *item) : QObject(item)
{
    const QMetaObject *type = item ? item->metaObject() : nullptr;
    const int font = type ? type->indexOfProperty("font") : -1;
    if (font >= 0 && type->property(font).hasNotifySignal())
        connect(item, type->property(font).notifySignal(), this,
                metaObject()->method(metaObject()->indexOfSlot("Apply()")));
}

void FontMerging::SetEnabled(bool enabled)
{
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    Apply();
    emit enabledChanged();
}

void FontMerging::Apply()
{
    QObject *item = parent();
    if (!item)
        return;
    QFont font = item->property("font").value<QFont>();
    const QFont::StyleStrategy strategy = QFont::StyleStrategy(_enabled ? font.styleStrategy() & ~QFont::NoFontMerging
                                                                        : font.styleStrategy() | QFont::NoFontMerging);
    // Writing the font may notify and call Apply again; that second call finds the strategy in
    // place and stops here.
    if (font.styleStrategy() == strategy)
        return;
    font.setStyleStrategy(strategy);
    item->setProperty("font", font);
}

}  // namespace Tobrin::Pelmora::RC
