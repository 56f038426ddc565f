// SPDX-License-Identifier: Apache-2.0
#include "scene/MirrorItems.h"

#include "mirror/GaugeGraphic.h"
#include "mirror/IntensityChartController.h"
#include "mirror/ZoomedIntensityChartController.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QTimer>

#include <atomic>
#include <cmath>

namespace Tobrin::Pelmora::RC {

namespace {
// Paints gauges and profile charts into images on the CPU and shows each as one textured
// scene-graph node. A setter, a change signal, a resize or the frame timer calls MarkDirty, which
// schedules updatePaintNode; that calls the subclass's Paint and uploads the result as a texture.
// GaugeFace also keeps its ring of sectors between paints, so a moving needle costs only a small
// redraw. The timer and its user count are shared by all items. The paint counter is atomic
// because Qt Quick may call updatePaintNode on its render thread while PaintCount is read
// elsewhere.
std::atomic<quint64> paints{0};

// Ticks as a 60 Hz display while any item paints every frame.
QTimer *FrameTimer()
{
    // Made on first use and owned by the application object, which must therefore exist by then.
    // The integer division gives 16 ms.
    static QTimer *timer = [] {
        auto *t = new QTimer(QCoreApplication::instance());
        t->setTimerType(Qt::PreciseTimer);
        t->setInterval(1000 / 60);
        return t;
    }();
    return timer;
}
int frameUsers = 0;
}  // namespace

PaintedNodeItem::PaintedNodeItem(QQuickItem *parent) : QQuickItem(parent)
{
    // Without this flag Qt Quick never calls updatePaintNode for the item.
    setFlag(ItemHasContents, true);
}

PaintedNodeItem::~PaintedNodeItem()
{
    // Only an item that still counts as a user gives its count back; the last one stops the shared
    // timer.
    if (_everyFrame && --frameUsers == 0)
        FrameTimer()->stop();
}

quint64 PaintedNodeItem::PaintCount()
{
    return paints.load();
}

void PaintedNodeItem::SetRedrawEveryFrame(bool on)
{
    // Setting the same value twice must not count this item twice in frameUsers.
    if (on == _everyFrame)
        return;
    _everyFrame = on;
    disconnect(_frames);
    frameUsers += on ? 1 : -1;
    if (on)
        _frames = connect(FrameTimer(), &QTimer::timeout, this, [this] { MarkDirty(); });
    // The timer runs exactly while some item uses it. Calling start() while it runs merely begins
    // the current interval again.
    if (frameUsers > 0)
        FrameTimer()->start();
    else
        FrameTimer()->stop();
    MarkDirty();
    Q_EMIT redrawEveryFrameChanged();
}

void PaintedNodeItem::MarkDirty()
{
    // Several changes before the next frame set the same flag, so they cost one paint.
    _dirty = true;
    update();
}

void PaintedNodeItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A mere move keeps the picture; a new size needs a new image, as the old one would be
    // stretched.
    if (newGeometry.size() != oldGeometry.size())
        MarkDirty();
}

QSGNode *PaintedNodeItem::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    auto *node = static_cast<QSGImageNode *>(old);
    const QSizeF size = boundingRect().size();
    // With nothing to show, the old node is deleted here and null returned, so the scene graph
    // holds no stale pointer.
    if (size.width() < 1 || size.height() < 1 || !window()) {
        delete node;
        return nullptr;
    }
    if (!node) {
        node = window()->createImageNode();
        // The node deletes its previous texture when it gets a new one, so repeated paints don't
        // pile up textures.
        node->setOwnsTexture(true);
        // A new node has no texture yet, so it must be painted even if nothing changed since the
        // last paint.
        _dirty = true;
    }
    if (_dirty || _everyFrame) {
        _dirty = false;
        const qreal dpr = window()->effectiveDevicePixelRatio();
        // The image is in device pixels, while Paint works in item units: 100 x 40 at a ratio of
        // 1.5 gives 150 x 60 pixels.
        QImage image((size * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(dpr);
        // A new QImage holds uninitialised memory, and Paint need not cover all of it.
        image.fill(Qt::transparent);
        {
            // The block ends the painter before the image is turned into a texture.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            Paint(painter, size);
        }
        ++paints;
        node->setTexture(window()->createTextureFromImage(image));
        node->markDirty(QSGNode::DirtyMaterial);
    }
    node->setRect(QRectF(QPointF(0, 0), size));
    return node;
}

// ---- Gauge face

void GaugeFace::SetGraphic(GaugeGraphic *graphic)
{
    if (graphic == _graphic)
        return;
    disconnect(_connection);
    _graphic = graphic;
    if (graphic)
        _connection = connect(graphic, &GaugeGraphic::changed, this, [this] { MarkDirty(); });
    MarkDirty();
    Q_EMIT graphicChanged();
}

const QImage &GaugeFace::Ring(const QSizeF &size, qreal dpr)
{
    auto *dial = qobject_cast<GaugeArrow *>(_graphic.data());
    const QSize pixels = (size * dpr).toSize();
    // The ring serves again only if pixel size, ratio, selected sector and build number all match.
    // The needle is not part of the key, as Paint draws it on top.
    if (MayReuse() && dial && _ring.size() == pixels && _ring.devicePixelRatio() == dpr &&
        _ringSector == dial->selectedSector() && _ringBuild == dial->Build())
        return _ring;
    _ring = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    _ring.setDevicePixelRatio(dpr);
    _ring.fill(Qt::transparent);
    if (!dial)
        return _ring;
    _ringSector = dial->selectedSector();
    _ringBuild = dial->Build();
    QPainter p(&_ring);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min(size.width(), size.height());
    const QPointF c(size.width() / 2, size.height() / 2);
    const qreal ring = side * 0.11;
    // Every band keeps its outer edge a pixel inside the picture; the current sector's wider band grows inwards.
    const auto arc = [&](qreal width) {
        // The pen straddles its line, so the radius gives up half the width. With side 200, a band
        // of 22 gets radius 88 and the selected one of 27.5 gets 85.25; both end at 99.
        const qreal r = side / 2 - 1 - width / 2;
        return QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r);
    };
    // Qt's angles: 1/16 degree, counter-clockwise from three o'clock. Ours: clockwise from twelve.
    const auto qtAngle = [](double turns) { return int(std::lround((90.0 - 360.0 * turns) * 16)); };
    const auto &sectors = dial->Sectors();
    if (sectors.isEmpty()) {
        p.setPen(QPen(_track, ring, Qt::SolidLine, Qt::FlatCap));
        p.drawEllipse(arc(ring));
    }
    for (qsizetype i = 0; i < sectors.size(); ++i) {
        const auto &s = sectors.at(i);
        const bool selected = i == dial->selectedSector();
        QColor color = s.color;
        if (!selected)
            color.setAlphaF(0.38);
        const qreal width = selected ? ring * 1.25 : ring;
        p.setPen(QPen(color, width, Qt::SolidLine, Qt::FlatCap));
        // A rotation of -90 gives 0.25 turns, which qtAngle maps to 0, three o'clock. The negative
        // span below runs clockwise: a fill of 0.25 is -1440, a quarter circle.
        const double start = -s.rotation / 360.0;
        p.drawArc(arc(width), qtAngle(start), -int(std::lround(360.0 * s.fill * 16)));
    }
    return _ring;
}

void GaugeFace::Paint(QPainter &p, const QSizeF &size)
{
    if (!_graphic)
        return;
    if (auto *bar = qobject_cast<SimpleGaugeGraphic *>(_graphic.data())) {
        const QRectF track(0, 0, size.width(), size.height());
        const qreal r = size.height() / 2;
        p.setPen(Qt::NoPen);
        p.setBrush(_track);
        p.drawRoundedRect(track, r, r);
        if (bar->fill() > 0) {
            p.setBrush(bar->color());
            // The bar is never shorter than it is high, so its round ends stay whole: at 200 x 10,
            // a fill of 0.02 draws 10 wide instead of 4.
            p.drawRoundedRect(QRectF(0, 0, std::max(size.height(), size.width() * bar->fill()), size.height()), r, r);
        }
        return;
    }
    auto *dial = qobject_cast<GaugeArrow *>(_graphic.data());
    if (!dial)
        return;
    const qreal side = std::min(size.width(), size.height());
    const QPointF c(size.width() / 2, size.height() / 2);
    const qreal ring = side * 0.11;
    p.drawImage(QPointF(0, 0), Ring(size, p.device()->devicePixelRatioF()));
    if (dial->Sectors().isEmpty())
        return;
    // The needle across the ring only, so that it never runs through the top and bottom values; then the disc.
    const double turns = -dial->needleRotation() / 360.0;
    // The same turn as in Ring, but in radians for cos and sin; y is subtracted below because it
    // grows downwards on screen.
    const double a = (90.0 - 360.0 * turns) * M_PI / 180.0;
    const auto at = [&](qreal r) { return QPointF(c.x() + r * std::cos(a), c.y() - r * std::sin(a)); };
    const qreal inner = side / 2 - ring * 1.1;
    const qreal outer = side / 2 - 1;
    const qreal width = std::max(3.0, side * 0.03);
    // A dark line two units wider, and one longer at each end, outlines the light needle drawn
    // over it.
    p.setPen(QPen(QColor(0x0F1A24), width + 2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(at(inner), at(outer));
    p.setPen(QPen(QColor(0xEAF2F8), width, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(at(inner + 1), at(outer - 1));
    p.setPen(Qt::NoPen);
    p.setBrush(dial->centerColor());
    const qreal disc = side * 0.52;
    p.drawEllipse(QRectF(c.x() - disc / 2, c.y() - disc / 2, disc, disc));
}

// ---- Chart pieces

void ChartPieces::SetChart(QObject *chart)
{
    if (chart == _chart)
        return;
    // A zoomed chart has two connections, so all of the former chart's are dropped before the new
    // one's are made.
    for (const auto &c : std::as_const(_connections))
        disconnect(c);
    _connections.clear();
    _chart = chart;
    if (auto *whole = qobject_cast<IntensityChartController *>(chart)) {
        _connections << connect(whole, &IntensityChartController::piecesChanged, this, [this] { MarkDirty(); });
    } else if (auto *zoomed = qobject_cast<ZoomedIntensityChartController *>(chart)) {
        // The zoomed chart also repaints on progress, since Paint reads its scroll offset from
        // chartX().
        _connections << connect(zoomed, &ZoomedIntensityChartController::piecesChanged, this, [this] { MarkDirty(); });
        _connections << connect(zoomed, &ZoomedIntensityChartController::progressChanged, this,
                                [this] { MarkDirty(); });
    }
    MarkDirty();
    Q_EMIT chartChanged();
}

void ChartPieces::Paint(QPainter &p, const QSizeF &size)
{
    const QList<IntensityChartSubinterval> *pieces = nullptr;
    double scale = 1;
    double x = 0;
    if (auto *whole = qobject_cast<IntensityChartController *>(_chart.data())) {
        pieces = &whole->Pieces();
        // A chart built 400 wide in an item 800 wide is scaled by 2. An unbuilt chart keeps 1,
        // which avoids dividing by zero.
        scale = whole->builtWidth() > 0 ? size.width() / whole->builtWidth() : 1;
    } else if (auto *zoomed = qobject_cast<ZoomedIntensityChartController *>(_chart.data())) {
        pieces = &zoomed->Pieces();
        x = zoomed->chartX();
    }
    if (!pieces)
        return;
    const double h = size.height();
    p.setPen(Qt::NoPen);
    for (const auto &piece : *pieces) {
        const double w = piece.width * scale;
        // Pieces wholly outside the item are skipped, but x still advances past them so that later
        // ones land in place.
        if (x + w >= 0 && x <= size.width() && w > 0) {
            // Overlapping by a fraction of a pixel hides the seams between neighbours.
            const QPointF corners[4] = {
                {x, h}, {x + w + 0.5, h}, {x + w + 0.5, h - h * piece.to}, {x, h - h * piece.from}};
            // Each piece is a trapezium whose top runs from one share of the height to another: at
            // height 100, from 0.5 to 0.8 slopes from y 50 up to y 20.
            p.setBrush(piece.color);
            p.drawPolygon(corners, 4);
        }
        x += w;
    }
}

}  // namespace Tobrin::Pelmora::RC
