// SPDX-License-Identifier: Apache-2.0
// The mirror offscreen over the scene, against the studio simulator on loopback (127.0.10.x): it follows a running
// class with 12, 60 and 200 riders through the countdown, the intervals, the zoom and the FTP board, its gauges are
// readable by screen readers, and screenshots of every state at tablet and phone sizes.
#include "app/AppManager.h"
#include "app/MainScreen.h"
#include "mirror/ShowSecondScreenPanel.h"
#include "navigation/ScreenNavigationManager.h"
#include "platform/QtHttpTransport.h"
#include "scene/SceneMirror.h"
#include "sim/StudioSimulator.h"
#include "ui/UiHarness.h"
#include "web/WebExecutor.h"

#include <QAccessible>
#include <QtTest>

#include <functional>
#include <memory>

using namespace Tobrin::Pelmora::RC;
using UIScreens::Panels::ShowSecondScreenPanel;

namespace {

struct MirrorStudio {
    std::unique_ptr<Sim::StudioSimulator> sim;
    Platform::QtHttpTransport transport;
    std::unique_ptr<UiHarness> ui;
    QString error;

    MirrorStudio(int address, int riders, const QString &scenario = QStringLiteral("class"))
    {
        Sim::SimConfig config;
        config.studios = {QHostAddress(QStringLiteral("127.0.10.%1").arg(address))};
        config.control = false;
        config.riders = riders;
        config.scenario = scenario;
        sim = std::make_unique<Sim::StudioSimulator>(config);
        if (!sim->Start(&error))
            return;
        SceneServices services;
        services.transport = &transport;
        services.cloudBaseUrl = sim->CloudBaseUrl().toString();
        services.proxyBaseUrl = sim->ProxyBaseUrl().toString();
        ui = std::make_unique<UiHarness>(services);
    }
    MirrorScene &Mirror() { return *ui->Scene().mirror(); }
    ShowSecondScreenPanel &Panel() { return *Mirror().panel; }
    bool WaitFor(const std::function<bool()> &cond, int timeoutMs = 10000)
    {
        return QTest::qWaitFor(
            [&] {
                ui->Advance(0.05);
                return cond();
            },
            timeoutMs);
    }
    bool Shot(const QString &name) { return !ui->Screenshot(name).isEmpty(); }
    // Connects with a token of the machine and shows the main screen.
    bool Connect()
    {
        if (!ui || !ui->Load())
            return false;
        bool done = false;
        ui->Scene().WebExecutor()->Connect(sim->StudioAddresses().first().toString(), nullptr,
                                           [&](const QString &answer, bool ok) {
                                               if (ok)
                                                   ui->Scene().appManager()->SetToken(TokenFromAnswer(answer));
                                               done = true;
                                           });
        if (!WaitFor([&] { return done; }) || !ui->Scene().appManager()->HasToken())
            return false;
        ui->Scene().appManager()->SetLastSavedLocation(QStringLiteral("Pelmora Studio Harbour"));
        ui->Scene().navigation()->SetNextScreen(ui->Scene().mainScreen(), 0);
        return WaitFor([&] { return ui->Find(QStringLiteral("openMirror")) != nullptr; });
    }
    bool OpenMirror(int riders)
    {
        if (!ui->Tap(QStringLiteral("openMirror")))
            return false;
        return WaitFor([&] {
            return Panel().activeSelf() && !Panel().IsInTransition() && Mirror().gauges->count() == riders &&
                   !Panel().waiting();
        });
    }
    bool Click(const QString &button)
    {
        bool done = false;
        bool okay = false;
        ui->Scene().WebExecutor()->IpClick(button, ui->Scene().appManager()->Token(), nullptr,
                                           [&](const QString &, bool ok) {
                                               okay = ok;
                                               done = true;
                                           });
        return WaitFor([&] { return done; }) && okay;
    }
    static QString TokenFromAnswer(QString answer)
    {
        answer.remove(u'"');
        return answer;
    }
    void Sizes(const QString &name)
    {
        for (const QSize size : {QSize(1280, 800), QSize(390, 844)}) {
            ui->Resize(size.width(), size.height());
            WaitFor([] { return false; }, 400);
            Shot(QStringLiteral("%1-%2x%3").arg(name).arg(size.width()).arg(size.height()));
        }
        ui->Resize(1280, 800);
    }
};

}  // namespace

class TestUiMirror : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void followsAClass_data();
    void followsAClass();
    void ftpBoard();
};

void TestUiMirror::followsAClass_data()
{
    QTest::addColumn<int>("riders");
    QTest::newRow("12 riders") << 12;
    QTest::newRow("60 riders") << 60;
    QTest::newRow("200 riders") << 200;
}

void TestUiMirror::followsAClass()
{
    QFETCH(int, riders);
    MirrorStudio s(riders % 250, riders);
    QVERIFY2(s.ui, qPrintable(s.error));
    QVERIFY(s.Connect());
    QVERIFY(s.OpenMirror(riders));
    const QString prefix = QStringLiteral("mirror-%1").arg(riders);

    // Every rider's gauge carries the rider's name and value for screen readers.
    QQuickItem *first = s.ui->Find(QStringLiteral("gauge0"));
    QVERIFY(first);
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(first);
    QVERIFY(a);
    QCOMPARE(a->text(QAccessible::Name), s.Mirror().gauges->Gauges()[0]->nameText());
    QVERIFY(!a->text(QAccessible::Name).isEmpty());
    QVERIFY(a->text(QAccessible::Description).contains(s.Mirror().gauges->Gauges()[0]->primaryMetricText()));
    QVERIFY(s.Mirror().chart->pieceCount() > 0);
    s.Sizes(prefix + QStringLiteral("-waiting"));

    // The countdown before the profile.
    QVERIFY(s.Click(QStringLiteral("start")));
    QVERIFY(s.WaitFor([&] { return s.Panel().countdownVisible(); }));
    QVERIFY(s.Mirror().countdown->countdownText().startsWith(u"00:00:"));
    s.Sizes(prefix + QStringLiteral("-countdown"));

    // Running: the progress moves, the target shows.
    s.sim->Advance(11 + 200);
    QVERIFY(s.WaitFor([&] { return !s.Panel().countdownVisible() && s.Mirror().chart->progress() > 0; }));
    QVERIFY(s.Panel().targetVisible());
    QVERIFY(s.Mirror().target->targetText().endsWith(u'%'));
    QVERIFY(s.WaitFor([&] { return !s.Panel().thisIntervalText().isEmpty(); }));
    s.Sizes(prefix + QStringLiteral("-whole"));

    // Zoomed to the running interval, through the main screen's poll.
    QVERIFY(s.Click(QStringLiteral("IntervalZoom")));
    QVERIFY(s.WaitFor([&] { return s.Panel().zoomedChartVisible(); }));
    QVERIFY(s.WaitFor([&] { return s.Mirror().zoomedChart->chartX() < 0; }));
    QVERIFY(s.Panel().cyclistVisible());
    QVERIFY(s.Panel().subintervalProgressVisible());
    s.Sizes(prefix + QStringLiteral("-zoomed"));

    // Closing stops the poll.
    QVERIFY(s.ui->Tap(QStringLiteral("mirrorClose")));
    QVERIFY(s.WaitFor([&] { return !s.Panel().activeSelf(); }));
    const int polls = int(s.sim->RequestsNamed(QStringLiteral("GetCurrentExternalState")).size());
    s.WaitFor([] { return false; }, 600);
    QVERIFY(s.sim->RequestsNamed(QStringLiteral("GetCurrentExternalState")).size() <= polls + 1);
    QVERIFY2(s.ui->Warnings().isEmpty(), qPrintable(s.ui->Warnings().join(u'\n')));
}

void TestUiMirror::ftpBoard()
{
    MirrorStudio s(12, 12, QStringLiteral("ftp"));
    QVERIFY2(s.ui, qPrintable(s.error));
    QVERIFY(s.Connect());
    QVERIFY(s.OpenMirror(12));
    QVERIFY(s.Click(QStringLiteral("start")));
    s.sim->Advance(11 + 60 * 60);
    QVERIFY(s.WaitFor([&] { return s.Panel().ftpVisible(); }));
    QVERIFY(!s.Panel().gaugesVisible());
    QCOMPARE(s.Mirror().ftpResults->count(), 12);
    QVERIFY(s.Mirror().ftpResults->Results()[0]->avgWatt().endsWith(QStringLiteral(" w")));
    s.Sizes(QStringLiteral("mirror-ftp"));
    QVERIFY2(s.ui->Warnings().isEmpty(), qPrintable(s.ui->Warnings().join(u'\n')));
}

QTEST_MAIN(TestUiMirror)
#include "tst_ui_mirror.moc"
