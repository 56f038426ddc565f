// SPDX-License-Identifier: Apache-2.0
// The dial's painted face: its ring of zone sectors, the current one wider, all inside the picture.
#include "mirror/GaugeGraphic.h"
#include "scene/MirrorItems.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <cmath>

using namespace Tobrin::Pelmora::RC;

namespace {

struct Face : GaugeFace {
    using GaugeFace::Paint;
};

}  // namespace

class TestGaugeFace : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void currentSectorIsNotClipped_data();
    void currentSectorIsNotClipped();
};

void TestGaugeFace::currentSectorIsNotClipped_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("sector");
    for (int side : {64, 101, 240})
        for (int sector = 0; sector < 4; ++sector)
            QTest::addRow("%d px, sector %d", side, sector) << side << sector;
}

void TestGaugeFace::currentSectorIsNotClipped()
{
    QFETCH(int, side);
    QFETCH(int, sector);
    const QList<int> zones{0, 50, 100, 150, 200};
    GaugeArrow dial;
    dial.InitializeGaugeGraphics(zones);
    const double mid = (zones[sector] + zones[sector + 1]) / 2.0;
    dial.UpdateGaugeGraphics(float(mid));
    QCOMPARE(dial.selectedSector(), sector);
    Face face;
    face.SetGraphic(&dial);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        face.Paint(p, QSizeF(side, side));
    }
    // Nothing on the picture's edge: a band cut there would be a clipped one.
    for (int i = 0; i < side; ++i)
        for (const QPoint at : {QPoint(i, 0), QPoint(i, side - 1), QPoint(0, i), QPoint(side - 1, i)})
            QVERIFY2(qAlpha(image.pixel(at)) == 0,
                     qPrintable(QStringLiteral("painted at %1,%2").arg(at.x()).arg(at.y())));
    // The current sector's band is wider than the others, inwards: solid where theirs has already ended.
    const double ring = side * 0.11;
    const auto alphaAt = [&](double value, double radius) {
        const double a = 2 * M_PI * value / zones.constLast();
        const double c = side / 2.0;
        return qAlpha(image.pixel(QPoint(int(c + radius * std::sin(a)), int(c - radius * std::cos(a)))));
    };
    const double wideOnly = side / 2.0 - 1 - ring * 1.15;
    QVERIFY(alphaAt(mid, wideOnly) > 200);
    QVERIFY(alphaAt(mid, side / 2.0 - 2.5) > 200);  // and it reaches out as far as the others
    const double other = (zones[(sector + 2) % 4] + zones[(sector + 2) % 4 + 1]) / 2.0;
    QCOMPARE(alphaAt(other, wideOnly), 0);
    QVERIFY(alphaAt(other, side / 2.0 - 2.5) > 0);
}

QTEST_MAIN(TestGaugeFace)
#include "tst_gauge_face.moc"
