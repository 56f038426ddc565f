// SPDX-License-Identifier: Apache-2.0
// Items of the mirror that each draw as one scene-graph node: a gauge's dial or bar, and the pieces of a profile
// chart. Each paints its picture only when what it shows changes, so a poll that changes nothing paints nothing.
#pragma once

#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace Tobrin::Pelmora::RC {
class GaugeGraphic;

// Shared by the two: an image painted on demand and shown as one texture node.
class PaintedNodeItem : public QQuickItem {
    Q_OBJECT
    QML_ANONYMOUS
    // Paint on every frame of a 60 Hz display (to compare against painting on change), each time afresh: nothing
    // painted before serves again, unless keepCaches.
    Q_PROPERTY(bool redrawEveryFrame READ redrawEveryFrame WRITE SetRedrawEveryFrame NOTIFY redrawEveryFrameChanged)
    Q_PROPERTY(bool keepCaches MEMBER _keepCaches NOTIFY redrawEveryFrameChanged)
  public:
    explicit PaintedNodeItem(QQuickItem *parent = nullptr);
    ~PaintedNodeItem() override;
    bool redrawEveryFrame() const { return _everyFrame; }
    void SetRedrawEveryFrame(bool on);
    void SetKeepCaches(bool keep) { _keepCaches = keep; }
    // Pictures painted since the start (for benchmarks).
    static quint64 PaintCount();

  Q_SIGNALS:
    void redrawEveryFrameChanged();

  protected:
    void MarkDirty();
    virtual void Paint(QPainter &painter, const QSizeF &size) = 0;
    // Whether a picture painted earlier may serve again.
    bool MayReuse() const { return !_everyFrame || _keepCaches; }
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

  private:
    bool _dirty = true;
    bool _everyFrame = false;
    bool _keepCaches = false;
    QMetaObject::Connection _frames;
};

class GaugeFace : public Tobrin::Pelmora::RC::PaintedNodeItem {  // qualified for the QML type registrar
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Tobrin::Pelmora::RC::GaugeGraphic *graphic READ graphic WRITE SetGraphic NOTIFY graphicChanged)
    Q_PROPERTY(QColor trackColor MEMBER _track NOTIFY graphicChanged)
  public:
    using PaintedNodeItem::PaintedNodeItem;
    GaugeGraphic *graphic() const { return _graphic; }
    void SetGraphic(GaugeGraphic *graphic);

  Q_SIGNALS:
    void graphicChanged();

  protected:
    void Paint(QPainter &painter, const QSizeF &size) override;

  private:
    // The dial's ring of sectors, painted again only when the current sector, the sectors or the size change.
    const QImage &Ring(const QSizeF &size, qreal dpr);

    QPointer<GaugeGraphic> _graphic;
    QMetaObject::Connection _connection;
    QColor _track = QColor(0x2B4257);
    QImage _ring;
    int _ringSector = -2;
    quint64 _ringBuild = 0;
};

// The pieces of a whole-profile chart (stretched to the item's width) or of the zoomed chart (at their own scale,
// shifted by the chart's scroll).
class ChartPieces : public Tobrin::Pelmora::RC::PaintedNodeItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject *chart READ chart WRITE SetChart NOTIFY chartChanged)
  public:
    using PaintedNodeItem::PaintedNodeItem;
    QObject *chart() const { return _chart; }
    void SetChart(QObject *chart);

  Q_SIGNALS:
    void chartChanged();

  protected:
    void Paint(QPainter &painter, const QSizeF &size) override;

  private:
    QPointer<QObject> _chart;
    QList<QMetaObject::Connection> _connections;
};

}  // namespace Tobrin::Pelmora::RC
