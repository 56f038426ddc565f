// SPDX-License-Identifier: Apache-2.0
#include "sim/Pictures.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace Sim {

namespace {

// Draws PNG pictures from plans or from a title alone, without any image files. Each function
// paints a QImage and hands it to Png for encoding. The profile and route pictures share the fixed
// canvas size below and scale the plan's seconds or metres to its width, while the thumbnail takes
// its size from the caller.
constexpr int Width = 320;
constexpr int Height = 180;

// One colour per zone of StudioZones, in the same order. ProfilePicture limits its index to 0 to
// 5, so a change in the number of colours must be made there too.
const QColor ZoneColors[] = {QColor(0x9E, 0x9E, 0x9E), QColor(0x21, 0x96, 0xF3), QColor(0x4C, 0xAF, 0x50),
                             QColor(0xFF, 0xC1, 0x07), QColor(0xFF, 0x57, 0x22), QColor(0xD3, 0x2F, 0x2F)};

QByteArray Png(const QImage &image)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return out;
}

QImage Canvas(const QColor &background)
{
    QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels until it is filled.
    image.fill(background);
    return image;
}

}  // namespace

QByteArray ProfilePicture(const ProfilePlan &plan)
{
    QImage image = Canvas(QColor(0x1B, 0x26, 0x33));
    // At least 1, so that an empty plan does not divide by zero.
    const double total = std::max(1, plan.TotalDuration());
    const auto zones = StudioZones();
    const double top = zones.isEmpty() ? 150.0 : zones.last().Value;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    double start = 0.0;
    for (const auto &interval : plan.intervals) {
        for (const auto &part : interval.parts) {
            // A margin of 8 pixels leaves 304 by 164 for the plot. In a plan of 2700 seconds, a
            // first part of 300 seconds from 45 to 60 percent spans x 8 to 41.8 and rises from y
            // 122.8 to 106.4 with 150 as the top. Higher targets are capped at the upper margin.
            const double x0 = 8.0 + (Width - 16.0) * start / total;
            const double x1 = 8.0 + (Width - 16.0) * (start + part.Duration) / total;
            const double y0 = Height - 8.0 - (Height - 16.0) * std::min(1.0, part.From / top);
            const double y1 = Height - 8.0 - (Height - 16.0) * std::min(1.0, part.To / top);
            QPainterPath path;
            path.moveTo(x0, Height - 8.0);
            path.lineTo(x0, y0);
            path.lineTo(x1, y1);
            path.lineTo(x1, Height - 8.0);
            path.closeSubpath();
            // The harder end decides the colour: a ramp from 85 to 100 is painted as zone index 3.
            const int zone = std::clamp(ZoneIndex(zones, std::max(part.From, part.To)), 0, 5);
            p.setBrush(ZoneColors[zone]);
            p.drawPath(path);
            start += part.Duration;
        }
    }
    return Png(image);
}

QByteArray RoutePicture(const RoutePlan &route)
{
    QImage image = Canvas(QColor(0x12, 0x2B, 0x3A));
    const double total = std::max(1.0, route.TotalMeters());
    double low = 0.0;
    double high = 1.0;
    // A first pass finds the height range, which the outline below needs before its first point.
    // Starting from 0 and 1 keeps the range at 1 metre or more, so a flat route works too.
    for (int i = 0; i <= 64; ++i) {
        const double h = route.ElevationAt(total * i / 64.0);
        low = std::min(low, h);
        high = std::max(high, h);
    }
    QPainterPath path;
    path.moveTo(0, Height);
    for (int i = 0; i <= 64; ++i) {
        const double h = route.ElevationAt(total * i / 64.0);
        // The lowest point lies at y 168 and the highest at y 28, which leaves room above for the
        // marks at y 8 to 24.
        path.lineTo(Width * i / 64.0, Height - 12.0 - (Height - 40.0) * (h - low) / std::max(1.0, high - low));
    }
    path.lineTo(Width, Height);
    path.closeSubpath();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, Height);
    fill.setColorAt(0.0, QColor(0x66, 0xBB, 0x6A));
    fill.setColorAt(1.0, QColor(0x1B, 0x5E, 0x20));
    p.fillPath(path, fill);
    p.setPen(QPen(Qt::white, 2));
    double start = 0.0;
    for (const auto &seg : route.segments) {
        if (seg.kind == SegmentKind::Sprint || seg.kind == SegmentKind::Kom) {
            // The mark stands where the segment starts: a sprint at 5500 of 12000 metres gets x
            // 146.7.
            const double x = Width * start / total;
            p.drawLine(QPointF(x, 8), QPointF(x, 24));
        }
        start += seg.meters;
    }
    return Png(image);
}

QByteArray VideoThumbnail(const QString &title, QSize size)
{
    // Colours and hills come from this hash, so a title keeps its look between calls while titles
    // differ from each other.
    const uint h = qHash(title);
    const QColor a = QColor::fromHsv(int(h % 360), 160, 200);
    const QColor b = QColor::fromHsv(int((h / 360) % 360), 200, 90);
    // These hide the constants of the same name, so the drawing follows the size asked for.
    const int Width = size.width();
    const int Height = size.height();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(b);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, Height);
    sky.setColorAt(0.0, a);
    sky.setColorAt(1.0, b);
    p.fillRect(image.rect(), sky);
    QPainterPath hills;
    hills.moveTo(0, Height);
    for (int x = 0; x <= Width; x += 20)
        hills.lineTo(x, Height * 0.65 + Height / 10.0 * ((h >> (x / 20 % 16)) & 3));
    hills.lineTo(Width, Height);
    hills.closeSubpath();
    p.fillPath(hills, b.darker(140));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 210));
    QPolygonF play;
    const double r = std::min(Width, Height) / 8.0;
    play << QPointF(Width / 2.0 - r * 0.8, Height / 2.0 - r) << QPointF(Width / 2.0 - r * 0.8, Height / 2.0 + r)
         << QPointF(Width / 2.0 + r * 1.1, Height / 2.0);
    p.drawPolygon(play);
    return Png(image);
}

}  // namespace Sim
