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
    // Paint on every frame (to compare against painting on change).
    Q_PROPERTY(bool redrawEveryFrame READ redrawEveryFrame WRITE SetRedrawEveryFrame NOTIFY redrawEveryFrameChanged)
  public:
    explicit PaintedNodeItem(QQuickItem *parent = nullptr);
    bool redrawEveryFrame() const { return _everyFrame; }
    void SetRedrawEveryFrame(bool on);
    // Pictures painted since the start (for benchmarks).
    static quint64 PaintCount();

  Q_SIGNALS:
    void redrawEveryFrameChanged();

  protected:
    void MarkDirty();
    virtual void Paint(QPainter &painter, const QSizeF &size) = 0;
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

  private:
    bool _dirty = true;
    bool _everyFrame = false;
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
    QPointer<GaugeGraphic> _graphic;
    QMetaObject::Connection _connection;
    QColor _track = QColor(0x2B4257);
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
