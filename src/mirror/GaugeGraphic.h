// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "platform/SceneNode.h"

#include <QColor>
#include <QList>

namespace Tobrin::Pelmora::RC {

// The graphic of a gauge, driven by the rider's primary value. The base draws nothing.
class GaugeGraphic : public Platform::SceneNode {
    Q_OBJECT
    Q_PROPERTY(bool simple READ IsSimple CONSTANT)
    // The dial's centre disc: the current zone's colour (texts on it pick their colour from it).
    Q_PROPERTY(QColor centerColor READ centerColor NOTIFY centerColorChanged)
    // The zones give a scale: sectors (or a bar) are drawn and values move them.
    Q_PROPERTY(bool scaled READ scaled NOTIFY changed)
  public:
    using SceneNode::SceneNode;

    virtual void UpdateGaugeGraphics(float value);
    virtual void InitializeGaugeGraphics(const QList<int> &intensityZones);
    virtual bool IsSimple() const { return false; }

    // A zone list with no zones, or whose last boundary is 0 or less, scales nothing: no sectors, values ignored.
    static bool UsableZones(const QList<int> &zones);

    QColor centerColor() const { return _center; }
    bool scaled() const { return _scaled; }

  Q_SIGNALS:
    // Once per change of what is drawn.
    void changed();
    void centerColorChanged();

  protected:
    QColor _center = QColor(0x8A9BA8);
    bool _scaled = false;
};

// The dial: one sector per zone over a full turn, the current zone's sector highlighted, a needle and a centre disc
// in the current zone's colour. Angles are in degrees, negative clockwise, 0 at the top.
class GaugeArrow : public GaugeGraphic {
    Q_OBJECT
    Q_PROPERTY(double needleRotation READ needleRotation NOTIFY changed)
    Q_PROPERTY(int selectedSector READ selectedSector NOTIFY changed)
  public:
    struct Sector {
        double fill = 0;      // share of a full turn
        double rotation = 0;  // where it starts
        QColor color;
    };

    using GaugeGraphic::GaugeGraphic;

    void UpdateGaugeGraphics(float value) override;
    void InitializeGaugeGraphics(const QList<int> &intensityZones) override;

    float maxIntensity = 0;
    QList<int> zones;
    const QList<Sector> &Sectors() const { return _sectors; }
    // Counts the builds of the sectors, so that a view can keep its picture of them until the next one.
    quint64 Build() const { return _build; }

    double needleRotation() const { return _needle; }
    int selectedSector() const { return _selected; }

  private:
    QList<Sector> _sectors;
    quint64 _build = 0;
    double _needle = 0;
    int _selected = -1;
};

// The bar of the special layout: it fills with the value and takes the colour of its zone.
class SimpleGaugeGraphic : public GaugeGraphic {
    Q_OBJECT
    Q_PROPERTY(double fill READ fill NOTIFY changed)
    Q_PROPERTY(QColor color READ color NOTIFY changed)
  public:
    static constexpr double _maxStatusBarFillAmout = 0.945;

    using GaugeGraphic::GaugeGraphic;

    void UpdateGaugeGraphics(float value) override;
    void InitializeGaugeGraphics(const QList<int> &intensityZones) override;
    bool IsSimple() const override { return true; }

    float maxIntensity = 0;
    QList<int> zones;

    double fill() const { return _fill; }
    QColor color() const { return _color; }

  private:
    double _fill = 0;
    QColor _color = QColor(0x8A9BA8);
};

}  // namespace Tobrin::Pelmora::RC
