// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "mirror/GaugeGraphic.h"
#include "platform/SceneNode.h"

#include <QLocale>
#include <QString>

namespace Tobrin::Pelmora::RC {

// One rider's gauge: a name, a main value, a top and a bottom value with their type icons, and a graphic driven by the
// primary value. Values are shown as the studio machine formats them. The setters collect a whole update; Commit()
// tells the view once: valuesChanged for the four values, changed for the name, the types and what is shown.
class SecondScreenGauge : public Platform::SceneNode {
    Q_OBJECT
    Q_PROPERTY(QString nameText READ nameText NOTIFY changed)
    Q_PROPERTY(bool nameVisible READ nameVisible NOTIFY changed)
    Q_PROPERTY(QString mainMetricText READ mainMetricText NOTIFY valuesChanged)
    Q_PROPERTY(bool mainMetricVisible READ mainMetricVisible NOTIFY changed)
    Q_PROPERTY(QString topMetricText READ topMetricText NOTIFY valuesChanged)
    Q_PROPERTY(bool topMetricVisible READ topMetricVisible NOTIFY changed)
    Q_PROPERTY(QString bottomMetricText READ bottomMetricText NOTIFY valuesChanged)
    Q_PROPERTY(bool bottomMetricVisible READ bottomMetricVisible NOTIFY changed)
    Q_PROPERTY(int topType READ topType NOTIFY changed)
    Q_PROPERTY(int bottomType READ bottomType NOTIFY changed)
    Q_PROPERTY(int midType READ midType NOTIFY changed)
    Q_PROPERTY(QString primaryMetricText READ primaryMetricText NOTIFY valuesChanged)
    Q_PROPERTY(Tobrin::Pelmora::RC::GaugeGraphic *gaugeGraphic READ gaugeGraphic CONSTANT)
  public:
    // The words of TopTypes and BottomTypes, in icon order; of MidTypes: "RATE", "RPM".
    static const QStringList &SideTypes();
    static constexpr int SideTypeCount = 8;

    // The graphic becomes a child of the gauge.
    explicit SecondScreenGauge(GaugeGraphic *graphic, QObject *parent = nullptr);

    void CreateGauge(const QList<int> &intensityZones);
    void UpdateGaugeGraphics(float intensity);
    void SetTopType(const QString &type);
    void SetMiddleType(const QString &type);
    void SetBottomType(const QString &type);
    void SetTopMetricValues(const QString &value);
    void SetBottomMetricValues(const QString &value);
    void SetMainMetricValues(const QString &value);
    // Read with "." as the decimal point first, then in the device's number format; 0 when neither reads it.
    void SetPrimaryMetricValues(const QString &value);
    void SetName(const QString &name, const QString &midType = {}, const QString &topType = {},
                 const QString &bottomType = {}, const QString &primaryType = {});
    // Tells the view about the update, when anything changed.
    void Commit();

    static float ParsePrimary(const QString &value, const QLocale &deviceLocale = QLocale::system());

    QString nameText() const { return _name; }
    bool nameVisible() const { return _nameVisible; }
    QString mainMetricText() const { return _main; }
    bool mainMetricVisible() const { return _mainVisible; }
    QString topMetricText() const { return _top; }
    bool topMetricVisible() const { return _topVisible; }
    QString bottomMetricText() const { return _bottom; }
    bool bottomMetricVisible() const { return _bottomVisible; }
    // The icon shown: its index in SideTypes() (or 0 "RATE", 1 "RPM" for the middle), -1 for none.
    int topType() const { return _topType; }
    int bottomType() const { return _bottomType; }
    int midType() const { return _midType; }
    QString primaryMetricText() const { return _primary; }
    GaugeGraphic *gaugeGraphic() const { return _graphic; }

  Q_SIGNALS:
    void changed();
    void valuesChanged();

  private:
    template <typename T> void Set(T &field, const T &value, bool &dirty)
    {
        if (field == value)
            return;
        field = value;
        dirty = true;
    }
    template <typename T> void Set(T &field, const T &value) { Set(field, value, _dirty); }
    void SetValue(QString &field, const QString &value) { Set(field, value, _valuesDirty); }

    GaugeGraphic *_graphic;
    QString _name;
    bool _nameVisible = true;
    QString _main;
    bool _mainVisible = true;
    QString _top;
    bool _topVisible = true;
    QString _bottom;
    bool _bottomVisible = true;
    int _topType = -1;
    int _bottomType = -1;
    int _midType = -1;
    QString _primary;
    bool _dirty = false;
    bool _valuesDirty = false;
};

}  // namespace Tobrin::Pelmora::RC
