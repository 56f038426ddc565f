// SPDX-License-Identifier: Apache-2.0
// FontMerging.enabled: false on a text item keeps its font from drawing missing characters from other fonts
// (QFont::NoFontMerging), which Qt Quick 6.4's font value type cannot say. A font that merges costs Qt's font cache a
// second engine, and the cache keeps waking the app while its engines add up to more than it allows.
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace Tobrin::Pelmora::RC {

class FontMerging : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("FontMerging is an attached property")
    QML_ATTACHED(Tobrin::Pelmora::RC::FontMerging)  // qualified for the QML type registrar
    Q_PROPERTY(bool enabled READ enabled WRITE SetEnabled NOTIFY enabledChanged)
  public:
    explicit FontMerging(QObject *item);
    static FontMerging *qmlAttachedProperties(QObject *item) { return new FontMerging(item); }

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);

  Q_SIGNALS:
    void enabledChanged();

  private:
    // Puts the strategy back into the item's font, also after the whole font was set anew.
    Q_SLOT void Apply();

    bool _enabled = true;
};

}  // namespace Tobrin::Pelmora::RC
