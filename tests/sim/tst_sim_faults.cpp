// SPDX-License-Identifier: Apache-2.0
// Each fault of the simulator as the request engine reports it: a time-out, a refused connection, an HTTP status, an
// answer that does not read.
#include "WireFixture.h"

#include "sim/SimulatorThread.h"

#include <QElapsedTimer>

using namespace SimTest;

using Setup = std::function<void(Sim::StudioSimulator &)>;
// Lets Qt Test keep a std::function in its data table, which stores values by their meta type. The
// macro specialises a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Setup)

namespace {

// Seconds. Must stay between the two delays in the table, 0.1 s and 1.0 s, so that one is answered
// in time and the other is not.
constexpr double ShortTimeout = 0.3;

// Covers gets, long gets, posts and pictures alike. Where a test calls it after Connect(),
// connecting still has the longer default time.
void ShortTimeouts(Wire &w)
{
    WebExecutor::Timeouts t;
    t.get = ShortTimeout;
    t.longGet = ShortTimeout;
    t.post = ShortTimeout;
    t.picture = ShortTimeout;
    w.web->SetTimeouts(t);
}

}  // namespace

// The usual course is to connect, set a fault on the simulator, send a request and look at what
// the engine reports. The token is mostly fetched before the fault is set, since a fault without a
// request name would hit Connect() too.
class TestSimFaults : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // "ok" and "readable" are separate columns because they can differ: a malformed answer arrives
    // with a good status and begins with "{", yet does not parse.
    void faultsReachTheEngine_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("text");  // how the answer text begins
        QTest::addColumn<bool>("readable");

        // Taking the lambda as a Setup turns it into the type of the column. Streamed directly,
        // each lambda would have a type of its own that does not match it.
        auto row = [](const char *name, Setup s, bool ok, const char *text, bool readable) {
            QTest::newRow(name) << s << ok << QString::fromLatin1(text) << readable;
        };
        row(
            "no fault", [](auto &) {}, true, "{", true);
        row(
            "hang", [](auto &s) { s.Hang(); }, false, "Request timeout", false);
        row(
            "hang on this request", [](auto &s) { s.Hang(QStringLiteral("GetCurrentState")); }, false,
            "Request timeout", false);
        // A fault with a request name must leave other requests alone, so GetCurrentState is
        // answered normally here.
        row(
            "hang on another request", [](auto &s) { s.Hang(QStringLiteral("getSettings")); }, true, "{", true);
        row(
            "refused", [](auto &s) { s.Refuse(); }, false, "Connection refused", false);
        row(
            "delay beyond the time-out", [](auto &s) { s.Delay(1.0); }, false, "Request timeout", false);
        row(
            "delay within the time-out", [](auto &s) { s.Delay(0.1); }, true, "{", true);
        row(
            "status 503", [](auto &s) { s.ForceStatus(503); }, false, "HTTP error 503", false);
        // Unlike the 503 above, the 401 is reported with the text of the answer itself and not as
        // "HTTP error".
        row(
            "status 401 on this request", [](auto &s) { s.ForceStatus(401, QStringLiteral("GetCurrentState")); }, false,
            "Status 401 forced", false);
        row(
            "status on another request", [](auto &s) { s.ForceStatus(500, QStringLiteral("getSettings")); }, true, "{",
            true);
        row(
            "malformed JSON", [](auto &s) { s.MalformedJson(); }, true, "{", false);
        row(
            "an answer of 10 MB", [](auto &s) { s.Oversize(10'000'000); }, false, "Answer too large", false);
        row(
            "an answer of 10 MB to another request",
            [](auto &s) { s.Oversize(10'000'000, QStringLiteral("getSettings")); }, true, "{", true);
        row(
            "cut mid-answer", [](auto &s) { s.CutMidAnswer(); }, false, "Remote host closed", false);
        // Several faults are set together and then cleared with one call. If any of them stayed,
        // the request would fail or its answer would not read.
        row(
            "cleared",
            [](auto &s) {
                s.Hang();
                s.ForceStatus(500);
                s.MalformedJson();
                s.Oversize(10'000'000);
                s.CutMidAnswer();
                s.ClearFaults();
            },
            true, "{", true);
    }
    void faultsReachTheEngine()
    {
        QFETCH(Setup, setup);
        QFETCH(bool, ok);
        QFETCH(QString, text);
        QFETCH(bool, readable);
        Wire w(QStringLiteral("127.0.3.2"));
        QVERIFY(w.started);
        w.token = w.Connect();
        ShortTimeouts(w);
        setup(w.sim);
        QElapsedTimer timer;
        timer.start();
        const Answer a = GET(GetCurrentState(w.token, nullptr, cb));
        // A fault must still end in a callback; a request that never completes would leave the app
        // waiting.
        QVERIFY(a.done);
        QCOMPARE(a.ok, ok);
        QVERIFY2(a.text.startsWith(text), qPrintable(a.text.left(120)));
        QCOMPARE(ReadFirst<Models::ResponseGetScreenState>(a.text).has_value(), readable);
        // Proves that the time-out really ran: 0.3 s is 300 ms, less 20 ms for timer inaccuracy.
        // An immediate failure with the same text would not pass.
        if (text == u"Request timeout")
            QVERIFY(timer.elapsed() >= ShortTimeout * 1000 - 20);
        // Error texts may be shown or logged, so the token must not appear in them.
        QVERIFY(!a.text.contains(w.token));
    }

    void clearingEndsHeldRequestsAndServesAgain()
    {
        Wire w(QStringLiteral("127.0.3.3"));
        QVERIFY(w.started);
        w.token = w.Connect();
        w.sim.Hang();
        // Sent by hand instead of through GET, because the test has to act while the request is
        // still open.
        auto held = std::make_shared<Answer>();
        w.web->GetCurrentState(w.token, nullptr, [held](const QString &t, bool ok) {
            held->text = t;
            held->ok = ok;
            held->done = true;
        });
        // 200 ms without an answer show that the request is really being held before the fault is
        // cleared.
        QVERIFY(!WaitFor([&] { return held->done; }, 200));
        w.sim.ClearFaults();
        // The held request ends long before its 10-second time-out (the engine's transport may retry it).
        QVERIFY(WaitFor([&] { return held->done; }, 2000));
        QVERIFY(GET(GetCurrentState(w.token, nullptr, cb)).ok);

        // Refusing closes the way to the machine, and clearing has to open it again at the same
        // address, with the same token still valid.
        w.sim.Refuse();
        QVERIFY(!GET(GetCurrentState(w.token, nullptr, cb)).ok);
        w.sim.ClearFaults();
        QVERIFY(GET(GetCurrentState(w.token, nullptr, cb)).ok);
    }

    void theMachineMovesToAnotherAddress()
    {
        Wire w(QStringLiteral("127.0.3.4"));
        QVERIFY(w.started);
        w.token = w.Connect();
        QVERIFY(GET(GetCurrentState(w.token, nullptr, cb)).ok);  // a kept-alive connection to the old address

        QString error;
        QVERIFY2(w.sim.MoveTo(QHostAddress(QStringLiteral("127.0.3.5")), {}, &error), qPrintable(error));
        // The engine still uses the old address. It may fail on a new connection or on the
        // kept-alive one being closed, so both texts are accepted below.
        const Answer old = GET(GetCurrentState(w.token, nullptr, cb));
        QVERIFY(!old.ok);
        QVERIFY2(old.text.startsWith(u"Connection refused") || old.text.startsWith(u"Remote host closed"),
                 qPrintable(old.text));
        QVERIFY(w.Connect().isEmpty());

        // Asks the cloud where the studio is now. The engine is then pointed at the reported
        // address, the way a client finds a machine that has moved.
        const auto item = ReadFirst<Models::LocationItem>(
            GET(GetUpdateLocation(w.sim.LocationNetworkId(), QStringLiteral("tablet-7"), nullptr, cb)).text);
        QVERIFY(item);
        QCOMPARE(item->IPs, QList<QString>{QStringLiteral("127.0.3.5")});
        w.web->SetBaseIP(item->IPs.first());
        QVERIFY(!w.Connect().isEmpty());
        QVERIFY(GET(GetCurrentState(w.token, nullptr, cb)).ok);  // the token lives on with the machine
        // Moving to the address the machine already has is reported as a failure.
        QVERIFY(!w.sim.MoveTo(QHostAddress(QStringLiteral("127.0.3.5")), {}, &error));
    }

    void oneMachineOnSeveralAddresses()
    {
        Sim::SimConfig config = Wire::Config(QStringLiteral("127.0.3.10"));
        config.studios << QHostAddress(QStringLiteral("127.0.3.11"));
        Wire w(config);
        QVERIFY(w.started);
        w.token = w.Connect();
        // w.token was issued through the first address; from here on the requests go to the
        // second.
        w.web->SetBaseIP(QStringLiteral("127.0.3.11"));
        QVERIFY(!w.Connect().isEmpty());
        QVERIFY(GET(GetCurrentState(w.token, nullptr, cb)).ok);  // one machine: a token of either address serves
        const auto item = ReadFirst<Models::LocationItem>(
            GET(GetUpdateLocation(w.sim.LocationNetworkId(), QStringLiteral("tablet-7"), nullptr, cb)).text);
        QVERIFY(item);
        QCOMPARE(item->IPs, (QList<QString>{QStringLiteral("127.0.3.10"), QStringLiteral("127.0.3.11")}));
        // One token from each Connect(), counted together although they came through different
        // addresses.
        QCOMPARE(w.sim.IssuedTokenCount(), 2);
    }

    void theProxyReportsAMachineThatIsOff()
    {
        Wire w(QStringLiteral("127.0.3.7"));
        QVERIFY(w.started);
        ShortTimeouts(w);
        // With a public address the engine goes through the proxy, which finds the studio by the
        // location ID, so both have to be set before Connect().
        w.web->SetIsPublicIP(true);
        w.web->SetLocationID(w.sim.LocationId());
        w.token = w.Connect();
        QVERIFY(!w.token.isEmpty());
        w.sim.Refuse();
        Answer a = GET(GetCurrentState(w.token, nullptr, cb));
        QVERIFY(!a.ok);
        // The proxy itself is reachable, so the refusal behind it shows as its status 502 and not
        // as "Connection refused".
        QVERIFY2(a.text.startsWith(u"HTTP error 502"), qPrintable(a.text));
        w.sim.ClearFaults();
        w.sim.Hang();
        a = GET(GetCurrentState(w.token, nullptr, cb));
        // A hanging machine gives no 502: the proxy keeps waiting and the engine's own 0.3 s run
        // out first.
        QVERIFY(a.text.startsWith(u"Request timeout"));
    }

    void cloudFaultsGoByName()
    {
        Wire w(QStringLiteral("127.0.3.8"));
        QVERIFY(w.started);
        ShortTimeouts(w);
        w.sim.Hang();  // the studio machine only
        QCOMPARE(GET(GetLocationNetwork(w.sim.DemoEmail(), w.sim.DemoPassword(), nullptr, cb)).ok, true);
        w.sim.ClearFaults();
        // Cloud requests are hit only by a fault that names them. The name is that of the request
        // on the wire, GetLocationNetworks, not that of the engine's method.
        w.sim.ForceStatus(503, QStringLiteral("GetLocationNetworks"));
        const Answer a = GET(GetLocationNetwork(w.sim.DemoEmail(), w.sim.DemoPassword(), nullptr, cb));
        QVERIFY(!a.ok);
        QVERIFY(a.text.startsWith(u"HTTP error 503"));
        QVERIFY(!w.Connect().isEmpty());
    }

    void anAddressInUseIsReported()
    {
        Wire first(QStringLiteral("127.0.3.9"));
        QVERIFY(first.started);
        // "first" has to stay in scope, because its hold on the address is what makes the second
        // start fail.
        Sim::StudioSimulator second(Wire::Config(QStringLiteral("127.0.3.9")));
        QString error;
        QVERIFY(!second.Start(&error));
        QVERIFY2(error.contains(u"127.0.3.9:8973"), qPrintable(error));
        QVERIFY(!second.IsRunning());
    }

    void aSimulatorOnItsOwnThread()
    {
        Sim::SimulatorThread thread;
        Sim::SimConfig config = Wire::Config(QStringLiteral("127.0.3.6"));
        QString error;
        // Gives the endpoints once the simulator is up, or nothing on failure, with the reason in
        // error.
        const auto endpoints = thread.Start(config, &error);
        QVERIFY2(endpoints, qPrintable(error));
        QVERIFY(endpoints->cloud.toString().endsWith(u"api/apps/"));
        QVERIFY(endpoints->proxy.toString().endsWith(u"/"));
        QCOMPARE(endpoints->studios, QList<QHostAddress>{QHostAddress(QStringLiteral("127.0.3.6"))});

        // The engine is built on this transport, so the transport is declared first and destroyed
        // last.
        Platform::QtHttpTransport transport;
        WebExecutor web(transport, endpoints->proxy.toString(), endpoints->cloud.toString());
        auto a = std::make_shared<Answer>();
        web.Connect(QStringLiteral("127.0.3.6"), nullptr, [a](const QString &t, bool ok) {
            a->text = t;
            a->ok = ok;
            a->done = true;
        });
        QVERIFY(WaitFor([&] { return a->done; }));
        QVERIFY(a->ok);
        int issued = 0;
        // "issued" is captured by reference and read right after, so Call() must have run the
        // function before it returns. Inside it the simulator can be used directly.
        thread.Call([&](Sim::StudioSimulator &sim) {
            issued = sim.IssuedTokenCount();
            sim.Advance(5);
        });
        QCOMPARE(issued, 1);
        // A second start while the thread runs is refused and must not disturb the running
        // simulator.
        QVERIFY(!thread.Start(config, &error));
        thread.Stop();
        QVERIFY(!thread.IsRunning());
    }
};

QTEST_GUILESS_MAIN(TestSimFaults)
#include "tst_sim_faults.moc"
