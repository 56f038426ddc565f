// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>

namespace Tobrin::Pelmora::RC {

// The colour of each intensity zone, index 0 (the lowest zone) upwards; one instance for the whole app.
class IntensityZoneColors : public QObject {
    Q_OBJECT
  public:
    // The first instance becomes Instance(); a later one stays inert and Instance() keeps the first.
    explicit IntensityZoneColors(QList<QColor> colors = DefaultColors(), QObject *parent = nullptr);
    ~IntensityZoneColors() override;

    static IntensityZoneColors *Instance();
    static QList<QColor> DefaultColors();
    static QColor Magenta() { return QColor(255, 0, 255); }

    QList<QColor> colors;

    // colors[index]; magenta outside the table.
    QColor GetColor(int index) const;
    // Through the instance; without one, the default table.
    static QColor Zone(int index);

  private:
    static QPointer<IntensityZoneColors> _instance;
};

}  // namespace Tobrin::Pelmora::RC
