// SPDX-License-Identifier: Apache-2.0
// The connection-lost panel: every rung of the recovery ladder, the message strip and the way back to the login.
#include "LoginFixture.h"

#include <QtTest>

using namespace LoginTest;
using UIScreens::Panels::ConnectionLostPanel;

namespace {

// These texts are compared character by character with what the panel shows, so panel and test
// have to change together.
const QString Updating = QStringLiteral("Updating location information. . .");
const QString Retrying = QStringLiteral("Trying to reconnect. . .");
const QString ConnectUpdated = QStringLiteral("Connect to updated Location address...");
const QString Requesting = QStringLiteral("Requesting access to locaton Harbour");
const QString NotGranted = QStringLiteral("Location Harbour. Access NOT granted.");
const QString AllFailed = QStringLiteral(
    "Connection to Pelmora studio machine has failed. Please make sure the Pelmora is in \"Remote\" mode");

// One location under the id net-1, the id that Lost stores by default. Access and addresses are
// what decide the next rung.
QByteArray Cloud(int access, const QList<QString> &ips)
{
    return ListJson(
        {Location(QStringLiteral("net-1"), QStringLiteral("loc-1"), QStringLiteral("Harbour"), ips, access)});
}

// Connected to 10.0.0.1 with token "old"; the poll has failed and the panel is shown.
struct Lost : Fixture {
    // Texts of the strip in the order they came, without the empty one that is set when the panel
    // hides.
    QStringList messages;

    explicit Lost(const QString &locationNetworkId = QStringLiteral("net-1"))
    {
        // Stored before the ladder runs, because the access request has to carry this address.
        prefs.SetString(QStringLiteral("Email"), QStringLiteral("coach@example.org"));
        Start();
        // The main screen must be the current one, with its slide finished, before the panel that
        // belongs to it is shown.
        navigation->SetNextScreen(main, 0);
        Settle();
        web->SetBaseIP(QStringLiteral("10.0.0.1"));
        app->SetToken(QStringLiteral("old"));
        app->SetLastSavedLocationID(locationNetworkId);
        // Connected before Show, so no message can be missed.
        QObject::connect(lost, &ConnectionLostPanel::messageContentChanged, lost, [this] {
            if (!lost->messageContent().isEmpty())
                messages << lost->messageContent();
        });
        lost->Show();
    }
    // Answers the oldest unanswered request.
    void Next(const QString &answer)
    {
        // Requests are appended as they are sent, so the first open one is the next rung. When
        // several addresses are tried at once, successive calls answer them in the order of the
        // list.
        qsizetype i = 0;
        while (i < http.Count() && http.At(i).answered)
            ++i;
        // A failed check here returns only from Next. The test goes on with the failure recorded,
        // and its later comparisons may fail as well.
        QVERIFY2(i < http.Count(), qPrintable(QStringLiteral("no request for ") + answer));
        if (answer == u"timeout") {
            http.TimeOut(i);
        } else {
            // The first word is the status and all after the first space is the body, with its own
            // spaces kept. "200 " therefore means status 200 with an empty body.
            const int status = answer.section(u' ', 0, 0).toInt();
            http.Answer(i, status, answer.section(u' ', 1).toUtf8());
        }
        QCoreApplication::processEvents();
    }
};

}  // namespace

// The ladder starts with connect at the old address. If that fails, the cloud is asked for the
// location: access 2 leads to its addresses, access 1 to an access request and a second look, and
// an unreachable cloud to one more try at the old address. The tests play the server with Next or
// Answer, so the order of requests, the messages and the final token show which rungs were taken.
class TestConnectionLost : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void ladder_data();
    void ladder();
    void retryIsIgnoredWhileTheLadderRuns();
    void lateAnswersChangeNothing();
    void messageStrip();
    void laterMessageKeepsTheStripOpen();
    void backToLogin();
};

void TestConnectionLost::ladder_data()
{
    // The answers, in the order of the requests: "<status> <body>" or "timeout".
    QTest::addColumn<QString>("locationNetworkId");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("token");  // empty: no recovery, the panel stays
    QTest::addColumn<QString>("baseUrl");

    const QString net1 = QStringLiteral("net-1");
    const QString connect = QStringLiteral("connect");
    const QString networks = QStringLiteral("GetLocationNetworks");
    const QString access = QStringLiteral("RequestRemoteControlAccess");
    const QString old = QStringLiteral("http://10.0.0.1:8973/");
    const QString moved = QStringLiteral("http://10.0.0.8:8973/");

    // The quick way back: the first connect succeeds, so the cloud is not asked and no message
    // appears.
    QTest::newRow("same address back") << net1 << QStringList{"200 \"t2\""} << QStringList{connect} << QStringList{}
                                       << "t2" << old;
    QTest::newRow("new address from the cloud, access 2")
        << net1 << QStringList{"timeout", "200 " + Cloud(2, {"10.0.0.7", "10.0.0.8"}), "timeout", "200 \"t3\""}
        << QStringList{connect, networks, connect, connect} << QStringList{Updating, ConnectUpdated} << "t3" << moved;
    // The first cloud answer carries no addresses, since only its access value matters at that
    // point. The second look supplies both the new access value and the address.
    QTest::newRow("access 1, request granted")
        << net1
        << QStringList{"timeout", "200 " + Cloud(1, {}), "200 \"ok\"", "200 " + Cloud(2, {"10.0.0.8"}), "200 \"t4\""}
        << QStringList{connect, networks, access, networks, connect}
        << QStringList{Updating, Requesting, ConnectUpdated} << "t4" << moved;
    // A refusal ends the ladder: no second look at the cloud and no further connect.
    QTest::newRow("access 1, request refused")
        << net1 << QStringList{"timeout", "200 " + Cloud(1, {}), "500 no"} << QStringList{connect, networks, access}
        << QStringList{Updating, Requesting, NotGranted} << "" << old;
    // Access is requested once only. The address in the second answer is not tried while access is
    // still 1, and no further message appears.
    QTest::newRow("access 1, still 1 after the request")
        << net1 << QStringList{"timeout", "200 " + Cloud(1, {}), "200 \"ok\"", "200 " + Cloud(1, {"10.0.0.8"})}
        << QStringList{connect, networks, access, networks} << QStringList{Updating, Requesting} << "" << old;
    // Once the cloud fails, the ladder falls back to the old address, even though access has just
    // been requested. The token is new but the base address stays.
    QTest::newRow("access 1, cloud fails after the request")
        << net1 << QStringList{"timeout", "200 " + Cloud(1, {}), "200 \"ok\"", "500 down", "200 \"t5\""}
        << QStringList{connect, networks, access, networks, connect} << QStringList{Updating, Requesting, Retrying}
        << "t5" << old;
    // The cloud does offer an address here, yet with access 0 it is neither tried nor is access
    // requested.
    QTest::newRow("access 0") << net1 << QStringList{"timeout", "200 " + Cloud(0, {"10.0.0.8"})}
                              << QStringList{connect, networks} << QStringList{Updating} << "" << old;
    // Without an id there is nothing to ask the cloud for, so the ladder ends after the first
    // connect. The "Updating" message has been shown by then.
    QTest::newRow("no stored location id")
        << QString() << QStringList{"timeout"} << QStringList{connect} << QStringList{Updating} << "" << old;
    QTest::newRow("cloud unreachable, same address on the second try")
        << net1 << QStringList{"timeout", "timeout", "200 \"t6\""} << QStringList{connect, networks, connect}
        << QStringList{Updating, Retrying} << "t6" << old;
    // The failure of the second try is silent: the text about all addresses failing belongs to the
    // addresses from the cloud.
    QTest::newRow("cloud unreachable, second try fails")
        << net1 << QStringList{"timeout", "timeout", "timeout"} << QStringList{connect, networks, connect}
        << QStringList{Updating, Retrying} << "" << old;
    // An empty answer is not the same as an unreachable cloud: it ends the ladder without a second
    // try at the old address. An empty array, in the next row, does the same.
    QTest::newRow("empty cloud answer") << net1 << QStringList{"timeout", "200 "} << QStringList{connect, networks}
                                        << QStringList{Updating} << "" << old;
    QTest::newRow("no location in the cloud answer")
        << net1 << QStringList{"timeout", "200 []"} << QStringList{connect, networks} << QStringList{Updating} << ""
        << old;
    QTest::newRow("access 2 without addresses")
        << net1 << QStringList{"timeout", "200 " + Cloud(2, {})} << QStringList{connect, networks}
        << QStringList{Updating, QStringLiteral("NO SAVED LOCATIONS.")} << "" << old;
    // Three addresses give three requests but a single failure message after the last answer. None
    // succeeded, and the base address is expected to be the last one of the list.
    QTest::newRow("every address fails") << net1
                                         << QStringList{"timeout",
                                                        "200 " + Cloud(2, {"10.0.0.7", "10.0.0.8", "10.0.0.9"}),
                                                        "timeout", "500 x", "timeout"}
                                         << QStringList{connect, networks, connect, connect, connect}
                                         << QStringList{Updating, ConnectUpdated, AllFailed} << ""
                                         << QStringLiteral("http://10.0.0.9:8973/");
}

void TestConnectionLost::ladder()
{
    QFETCH(QString, locationNetworkId);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, sent);
    QFETCH(QStringList, messages);
    QFETCH(QString, token);
    QFETCH(QString, baseUrl);

    Lost f(locationNetworkId);
    QVERIFY(f.lost->retryInteractable());
    QVERIFY(!f.lost->loadingVisible());
    f.lost->TryReconnecting();
    QVERIFY(!f.lost->retryInteractable());
    QVERIFY(f.lost->loadingVisible());
    for (const QString &answer : answers)
        f.Next(answer);
    // The list of names and the empty queue belong together: the row's answers must match the
    // requests one for one, with none missing and none left open.
    QCOMPARE(f.Names(), sent);
    QCOMPARE(f.http.Pending(), 0);
    QCOMPARE(f.messages, messages);
    QCOMPARE(f.web->IPBaseUrl(), baseUrl);

    // Cloud requests name this device and the location; the access request the stored e-mail.
    for (qsizetype i = 0; i < f.http.Count(); ++i) {
        if (f.NameAt(i) == u"GetLocationNetworks") {
            QCOMPARE(f.Query(i, "locationIds"), QStringLiteral("net-1"));
            QCOMPARE(f.Query(i, "deviceId"), f.device.deviceId);
        } else if (f.NameAt(i) == u"RequestRemoteControlAccess") {
            QCOMPARE(f.Query(i, "instructorEmail"), QStringLiteral("coach@example.org"));
            QCOMPARE(f.Query(i, "locationId"), QStringLiteral("net-1"));
        }
    }

    QVERIFY(f.lost->retryInteractable());
    // An empty token column stands for no recovery, so the old token must survive and polling must
    // not resume.
    if (token.isEmpty()) {
        QCOMPARE(f.app->Token(), QStringLiteral("old"));
        QVERIFY(f.lost->activeSelf());
        QCOMPARE(f.resumed, 0);
        // The strip closes by itself; the panel waits for the next retry.
        f.Settle(4.0);
        QCOMPARE(f.lost->messagePhase(), ConnectionLostPanel::MessagePhase::Closed);
        // One more request than the ladder sent shows that the panel is idle again and starts from
        // the first rung.
        f.lost->TryReconnecting();
        QCOMPARE(f.http.Count(), sent.size() + 1);
    } else {
        QCOMPARE(f.app->Token(), token);
        QVERIFY(!f.lost->activeSelf());
        QCOMPARE(f.resumed, 1);
    }
    // A granted access request makes the location pending in the login screen.
    QCOMPARE(f.login->PendingLocation().has_value(),
             sent.contains(QStringLiteral("RequestRemoteControlAccess")) && !messages.contains(NotGranted));
}

// The second press comes while the first connect is open, so only one request may exist.
void TestConnectionLost::retryIsIgnoredWhileTheLadderRuns()
{
    Lost f;
    f.lost->TryReconnecting();
    f.lost->TryReconnecting();
    QCOMPARE(f.http.Count(), 1);
}

void TestConnectionLost::lateAnswersChangeNothing()
{
    Lost f;
    f.lost->TryReconnecting();
    f.Next(QStringLiteral("timeout"));
    f.Next("200 " + Cloud(2, {"10.0.0.7", "10.0.0.8"}));
    // The two connects are kept by position because the second is answered first, while the other
    // stays open for later.
    const QList<qsizetype> connects = f.Pending(QStringLiteral("connect"));
    QCOMPARE(connects.size(), 2);
    f.Answer(connects[1], 200, "\"first\"");
    QCOMPARE(f.app->Token(), QStringLiteral("first"));
    QVERIFY(!f.lost->activeSelf());

    // The connection is lost again before the other address has answered: its late success switches nothing.
    f.lost->Show();
    // The panel is on screen again, so only the end of the earlier attempt can keep this answer
    // out. Accepting it would replace the token and the address that are in use and count a second
    // recovery.
    f.Answer(connects[0], 200, "\"late\"");
    QCOMPARE(f.app->Token(), QStringLiteral("first"));
    QCOMPARE(f.web->IPBaseUrl(), QStringLiteral("http://10.0.0.8:8973/"));
    QCOMPARE(f.resumed, 1);
    QVERIFY(f.lost->activeSelf());
    QVERIFY(f.lost->retryInteractable());
}

void TestConnectionLost::messageStrip()
{
    using Phase = ConnectionLostPanel::MessagePhase;
    Lost f;
    QList<Phase> phases;
    QObject::connect(f.lost, &ConnectionLostPanel::messagePhaseChanged, f.lost,
                     [&] { phases << f.lost->messagePhase(); });
    f.lost->TryReconnecting();
    f.Next(QStringLiteral("timeout"));  // "Updating ..." opens the strip; the cloud does not answer yet
    QCOMPARE(f.lost->messageContent(), Updating);
    QCOMPARE(f.lost->messagePhase(), Phase::Opening);
    QCOMPARE(f.lost->messageDurationMs(), 500);
    // The steps stay clear of the limits on either side. Opening takes 0.5 s: at 0.48 it is still
    // running and at 0.52 it is over. The close is due at 3.0 s: at 2.92 the strip is open and at
    // 3.12 it is closing, and 0.5 s later, at 3.62, it is closed.
    f.scheduler.Advance(0.48);
    QCOMPARE(f.lost->messagePhase(), Phase::Opening);
    f.scheduler.Advance(0.04);
    QCOMPARE(f.lost->messagePhase(), Phase::Open);
    f.scheduler.Advance(2.4);
    QCOMPARE(f.lost->messagePhase(), Phase::Open);
    // Three seconds after it opened it closes, although the ladder still waits for the cloud.
    f.scheduler.Advance(0.2);
    QCOMPARE(f.lost->messagePhase(), Phase::Closing);
    f.scheduler.Advance(0.5);
    QCOMPARE(f.lost->messagePhase(), Phase::Closed);
    // The strip and the ladder are independent: the message is gone, but retry stays off until the
    // cloud has answered.
    QVERIFY(!f.lost->retryInteractable());
    QCOMPARE(phases, (QList<Phase>{Phase::Opening, Phase::Open, Phase::Closing, Phase::Closed}));

    // A new message reopens it and restarts the wait.
    f.Next(QStringLiteral("timeout"));
    QCOMPARE(f.lost->messageContent(), Retrying);
    QCOMPARE(f.lost->messagePhase(), Phase::Opening);
    // Counted from the second message, 2.9 s is still inside its own three seconds, so nothing
    // left over from the first message may close the strip.
    f.scheduler.Advance(2.9);
    QCOMPARE(f.lost->messagePhase(), Phase::Open);

    // Hiding the panel empties the strip at once.
    f.Next(QStringLiteral("200 \"t\""));
    QVERIFY(!f.lost->activeSelf());
    QCOMPARE(f.lost->messagePhase(), Phase::Closed);
    QVERIFY(f.lost->messageContent().isEmpty());
}

// A message that comes while the strip is open keeps it open and counts its own time from when it came.
void TestConnectionLost::laterMessageKeepsTheStripOpen()
{
    using Phase = ConnectionLostPanel::MessagePhase;
    Lost f;
    f.lost->TryReconnecting();
    f.Next(QStringLiteral("timeout"));
    f.scheduler.Advance(2.0);
    QCOMPARE(f.lost->messagePhase(), Phase::Open);
    // Counted only from here, with the strip already open, so 0 means that the new text did not
    // start another opening.
    int changes = 0;
    QObject::connect(f.lost, &ConnectionLostPanel::messagePhaseChanged, f.lost, [&] { ++changes; });
    f.Next(QStringLiteral("timeout"));  // "Trying to reconnect ..."
    QCOMPARE(f.lost->messageContent(), Retrying);
    QCOMPARE(changes, 0);
    // The first message came at 0 and the second at 2.0 s. This step reaches 4.9, well past the
    // 3.0 at which the first would have closed the strip, and the next one reaches 5.1, just past
    // the 5.0 due for the second.
    f.scheduler.Advance(2.9);
    QCOMPARE(f.lost->messagePhase(), Phase::Open);
    f.scheduler.Advance(0.2);
    QCOMPARE(f.lost->messagePhase(), Phase::Closing);
}

// Leaves in the middle of the ladder: the connect at position 0 is still open when BackToLogin is
// called, and it is answered only at the very end.
void TestConnectionLost::backToLogin()
{
    Lost f;
    f.lost->TryReconnecting();
    f.lost->BackToLogin();
    f.Settle();
    QVERIFY(!f.lost->activeSelf());
    QCOMPARE(f.stopped, 1);
    QCOMPARE(f.navigation->CurrentScreen(), f.login);
    QVERIFY(!f.login->IsConnected());
    QCOMPARE(f.CurrentPopup(), f.parts.loginPanel);
    // "disconnect" is sent with the token, but not awaited; the abandoned ladder's answer is ignored.
    const qsizetype disconnect = f.LastNamed(QStringLiteral("disconnect"));
    QVERIFY(disconnect >= 0);
    QCOMPARE(f.Query(disconnect, "token"), QStringLiteral("old"));
    f.Answer(0, 200, "\"late\"");
    // The old token is still set after the return to the login, so an unchanged value proves that
    // the late answer was dropped.
    QCOMPARE(f.app->Token(), QStringLiteral("old"));
    QCOMPARE(f.resumed, 0);
}

QTEST_GUILESS_MAIN(TestConnectionLost)
#include "tst_connection_lost.moc"
