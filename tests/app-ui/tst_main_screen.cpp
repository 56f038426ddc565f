// SPDX-License-Identifier: Apache-2.0
// The main screen in its scene: polling starts with every activation, and a quit on it says "disconnect" and waits
// for the answer at most the given time.
#include "app/AppManager.h"
#include "app/MainScreen.h"
#include "navigation/ScreenNavigationManager.h"
#include "platform/DeviceFacts.h"
#include "platform/Logging.h"
#include "platform/PreferenceStore.h"
#include "platform/SecureStore.h"
#include "platform/VirtualScheduler.h"
#include "scene/Scene.h"
#include "support/FakeHttpTransport.h"
#include "web/WebExecutor.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

using namespace Tobrin::Pelmora::RC;

namespace {

// Runs the main screen inside a whole scene built on fakes, to check that each activation starts
// polling and how a quit ends. The fixture hands in-memory stores, a fake device and a fake
// transport to the scene, and frames of the virtual scheduler carry screen changes out. The wait
// at quit, by contrast, is measured in real time.
struct SceneFixture {
    // The members above the scene must stay above it: they are destroyed in reverse order, and the
    // scene was given pointers to them.
    Platform::VirtualScheduler scheduler;
    Platform::CurrentSchedulerScope scope{&scheduler};
    Platform::FakeHttpTransport transport;
    Platform::MemoryPreferenceStore preferences;
    Platform::MemorySecureStore secureStore;
    Platform::FakeDeviceFacts device;
    std::unique_ptr<Scene> scene;

    SceneFixture()
    {
        SceneServices services;
        services.transport = &transport;
        services.preferences = &preferences;
        services.secureStore = &secureStore;
        services.device = &device;
        scene = std::make_unique<Scene>(services);
        scene->Start();
        // This address and the token below reappear in the disconnect URL that
        // quitWaitsForTheDisconnect expects.
        scene->WebExecutor()->SetBaseIP(QStringLiteral("127.0.0.2"));
        scene->appManager()->SetToken(QStringLiteral("tok-1"));
        scheduler.RunFrames(2);
    }
    void ShowMain()
    {
        scene->navigation()->SetNextScreen(scene->mainScreen(), 0);
        // The frames complete the change of screen, so callers can check its effects right after
        // ShowMain returns.
        scheduler.RunFrames(2);
    }
};

}  // namespace

class TestMainScreen : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void pollingStartsWithEveryActivation();
    void quitOffTheMainScreenSendsNothing();
    void quitWaitsForTheDisconnect_data();
    void quitWaitsForTheDisconnect();
};

void TestMainScreen::pollingStartsWithEveryActivation()
{
    SceneFixture f;
    int starts = 0;
    // A counter takes the place of the polling, so the test sees activations alone.
    f.scene->mainScreen()->startPolling = [&] { ++starts; };
    f.ShowMain();
    QCOMPARE(starts, 1);
    // Goes to another screen first, because the count may rise only when the main screen is
    // activated again.
    f.scene->navigation()->SetNextScreen(f.scene->navigation()->screensList.at(0), 0);
    f.scheduler.RunFrames(2);
    f.ShowMain();
    QCOMPARE(starts, 2);
}

void TestMainScreen::quitOffTheMainScreenSendsNothing()
{
    SceneFixture f;
    // The main screen was never shown, so the quit returns false and sends no request at all.
    QVERIFY(!f.scene->mainScreen()->OnApplicationQuit(0.05));
    QCOMPARE(f.transport.Count(), 0);
}

void TestMainScreen::quitWaitsForTheDisconnect_data()
{
    QTest::addColumn<bool>("answered");
    QTest::newRow("answered: ends at the answer") << true;
    QTest::newRow("no answer: ends after the wait") << false;
}

void TestMainScreen::quitWaitsForTheDisconnect()
{
    QFETCH(bool, answered);
    SceneFixture f;
    f.ShowMain();
    Platform::LogCapture log;
    // Requests are indexed from 0, so the count before the quit is also the index of the
    // disconnect request: after two polls it is request 2.
    const qsizetype before = f.transport.Count();  // the polls the screen started
    // Set up before the quit, because OnApplicationQuit blocks; the timer fires while that call
    // waits, when the request to answer exists.
    if (answered)
        QTimer::singleShot(10, [&] { f.transport.Answer(before, 200, "\"bye\""); });

    QElapsedTimer clock;
    clock.start();
    // True in both rows: the result does not depend on whether an answer came, which only the log
    // lines below tell apart.
    QVERIFY(f.scene->mainScreen()->OnApplicationQuit(answered ? 30.0 : 0.05));
    QCOMPARE(f.transport.Count(), before + 1);
    QCOMPARE(f.transport.UrlAt(before), QStringLiteral("http://127.0.0.2:8973/disconnect?token=tok-1"));
    QCOMPARE(log.Contains("Disconnect answered"), answered);
    QCOMPARE(log.Contains("Quitting without the disconnect answer"), !answered);
    // Far below the limit of 30 s, so the wait ended with the answer and did not run out, yet with
    // room for a slow machine.
    if (answered)
        QVERIFY(clock.elapsed() < 10000);
    // The token is part of the request URL but must not appear in the log.
    QVERIFY(!log.Contains("tok-1"));
}

QTEST_GUILESS_MAIN(TestMainScreen)
#include "tst_main_screen.moc"
