// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "platform/SceneNode.h"

#include <QColor>
#include <QList>
#include <QVariantList>

namespace Tobrin::Pelmora::RC {

// The zone colours of the next interval as a row of markers.
class NextIntervalColorsIndicator : public Platform::SceneNode {
    Q_OBJECT
    // One entry per marker: {"shown": bool, "color": color}.
    Q_PROPERTY(QVariantList indicators READ indicators NOTIFY changed)
  public:
    explicit NextIntervalColorsIndicator(QObject *parent = nullptr, int indicatorCount = 6);

    QColor backgroundColor = QColor(0x1F, 0x33, 0x44);

    // A null or empty list changes nothing; extra colours beyond the last marker are ignored.
    void SetColors(const QList<int> &colors);
    void ClearIndicators();

    int Count() const { return int(_colors.size()); }
    bool Shown(int i) const { return _shown.value(i); }
    QColor Color(int i) const { return _colors.value(i); }
    QVariantList indicators() const;

  Q_SIGNALS:
    void changed();

  private:
    QList<QColor> _colors;
    QList<bool> _shown;
};

}  // namespace Tobrin::Pelmora::RC
