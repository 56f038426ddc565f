// SPDX-License-Identifier: Apache-2.0
// pelmora-ctl as a black box: its command line, what it sends and what it prints.
#include "web/models/Records.h"
#include "wire/RecordingServer.h"

#include <QProcess>
#include <QTest>

namespace Models = Tobrin::Pelmora::RC::Web::Models;

namespace {

// What one run left behind. An exitCode of -1 marks a run that never started or that crashed, so
// it can't be mistaken for the codes 0, 1 and 2 the tests expect.
struct Outcome {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

}  // namespace

// Runs the real executable against two servers living in the test process, then compares its exit
// code, its output and the requests the servers recorded. Both servers share one responder and
// keep their request lists from test to test, so tests compare against a count taken beforehand
// instead of a fixed number.
class TestCtl : public QObject {
    Q_OBJECT
  private:
    RecordingServer _studio;  // on the studio port of a loopback address of its own
    // The candidate address the studio server got. It is passed as --ip and put in place of IP in
    // expected output.
    QString _ip;
    RecordingServer _proxy;  // any port

    // Runs pelmora-ctl without blocking the event loop that serves its requests.
    Outcome Ctl(const QStringList &args, const QByteArray &input = {})
    {
        QProcess process;
        process.start(QStringLiteral(PELMORA_CTL_PATH), args);
        if (!process.waitForStarted(5000))
            return {};
        process.write(input);
        // Gives the child end of file on its standard input; a command that reads to the end would
        // otherwise wait until the timeout.
        process.closeWriteChannel();
        // qWaitFor keeps processing events while it polls. A blocking waitForFinished here would
        // leave the servers unable to answer, and the child would wait for a reply that can't
        // come.
        if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 20000))
            process.kill();
        // Qt's exitCode is only meaningful after a normal exit, so a crash is reported as -1.
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
                process.readAllStandardError()};
    }

  private Q_SLOTS:
    void initTestCase()
    {
        // The port is fixed, so only the address can vary: a port taken on one loopback address
        // may still be free on the next. The first address that can be listened on wins.
        for (const char *candidate : {"127.0.0.2", "127.0.0.77", "127.0.0.78", "127.0.0.79"}) {
            if (_studio.Listen(QHostAddress(QString::fromLatin1(candidate)), 8973)) {
                _ip = QString::fromLatin1(candidate);
                break;
            }
        }
        // A failure in initTestCase makes Qt Test skip the test functions, so none runs with an
        // empty address.
        QVERIFY2(!_ip.isEmpty(), "the studio port is taken on every candidate loopback address");
        QVERIFY(_proxy.Listen(QHostAddress::LocalHost));
        // Picks the reply by a case-sensitive substring of the request line, first match first.
        // For example, "POST /setSettings?token=t1 HTTP/1.1" gets 400, while "/getvideos" matches
        // nothing and gets the JSON at the end.
        auto respond = [](const RawRequest &r) {
            const QByteArray line = r.requestLine;
            if (line.contains("/connect"))
                return CannedResponse::Of(200, "\"tok-1\"");
            if (line.contains("/GetCurrentState"))
                return CannedResponse::Of(500, "boom");
            if (line.contains("/img"))
                return CannedResponse::Png();
            if (line.contains("/setSettings"))
                return CannedResponse::Of(400, "no");
            return CannedResponse::Of(200, "{\"Status\":1,\"Data\":[\"é\"]}");
        };
        _studio.SetResponder(respond);
        _proxy.SetResponder(respond);
    }

    // Column names and types must match the QFETCH calls in sendsAndPrints. The args leave out the
    // server address, which the test puts in front.
    void sendsAndPrints_data()
    {
        QTest::addColumn<bool>("viaProxy");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("requestLine");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("out");
        // Must stay byte for byte the same as the responder's fallback reply. The é shows that
        // non-ASCII text comes through unchanged.
        const QByteArray data = "{\"Status\":1,\"Data\":[\"é\"]}";
        QTest::newRow("GetVideos") << false << QStringList{"--token", "t1", "GetVideos", "Coach 7"}
                                   << QByteArray("GET /getvideos?instructor=Coach%207&token=t1 HTTP/1.1")
                                   << QByteArray() << "true\n" + data;
        // The token belongs between instructor and routeName here; as the whole request line is
        // compared, a change of parameter order fails.
        QTest::newRow("SelectRoute order")
            << false << QStringList{"--token", "t1", "SelectRoute", "C", "R 1"}
            << QByteArray("GET /SelectRoute?instructor=C&token=t1&routeName=R%201 HTTP/1.1") << QByteArray()
            << "true\n" + data;
        // IP is a placeholder for the address chosen at run time. The expected address has no
        // query, so the token must not show up in the message, nor does the reply's "boom".
        QTest::newRow("failure prints the description")
            << false << QStringList{"--token", "t1", "GetCurrentState"}
            << QByteArray("GET /GetCurrentState?token=t1 HTTP/1.1") << QByteArray()
            << QByteArray("false\nHTTP error 500: http://IP:8973/GetCurrentState");
        QTest::newRow("LAN connect") << false << QStringList{"Connect"} << QByteArray("GET /connect HTTP/1.1")
                                     << QByteArray() << QByteArray("true\n\"tok-1\"");
        QTest::newRow("proxy connect") << true << QStringList{"--public", "--location-id", "L 9", "Connect"}
                                       << QByteArray("GET /connect?locationId=L%209 HTTP/1.1") << QByteArray()
                                       << QByteArray("true\n\"tok-1\"");
        QTest::newRow("volume") << true << QStringList{"--public", "--token", "t1", "CoSetVolume", "35"}
                                << QByteArray("GET /cosetvolume?volume=35&token=t1 HTTP/1.1") << QByteArray()
                                << "true\n" + data;
        // Leading zeros are dropped from the phone number: 0049151 is sent as 49151.
        QTest::newRow("ConfirmPhone with session and bike")
            << false << QStringList{"--token", "t1", "ConfirmPhone", "0049151", "S1", "7"}
            << QByteArray("GET /ConfirmPhone?phoneNumber=49151&sessionid=S1&bikeid=7&token=t1 HTTP/1.1") << QByteArray()
            << "true\n" + data;
        // A session that isn't given leaves its parameter out altogether, with no empty sessionid
        // in the query.
        QTest::newRow("GetSessionBikes without a session")
            << false << QStringList{"--token", "t1", "GetSessionBikes"}
            << QByteArray("GET /GetSessionBikes?token=t1 HTTP/1.1") << QByteArray() << "true\n" + data;
        // The body is rebuilt from the record, not passed on: the unknown X disappears, a missing
        // HrmBeltId becomes an empty string and a missing PhoneNumber becomes null. The uneven
        // spaces after the colons are part of the expected bytes.
        QTest::newRow("SetHideShowUser")
            << false
            << QStringList{"--token", "t1", "SetHideShowUser",
                           "{\"NickName\":\"A\\\"\",\"IsActive\":true,\"TobrinId\":5,\"X\":1}"}
            << QByteArray("POST /SetHideShowUser?token=t1 HTTP/1.1")
            << QByteArray("{\"HrmBeltId\": \"\",\"IsActive\":true,\"NickName\": \"A\\\"\",\"PhoneNumber\":null,"
                          "\"PowerDevice\": \"\",\"TobrinId\":5}")
            << QByteArray("true\n");
        // The path differs from the command name: SetTeamBikes posts to /COSetTeams.
        QTest::newRow("SetTeamBikes")
            << false
            << QStringList{"--token", "t1", "SetTeamBikes", "{\"Bikes\":[{\"Number\":\"3\"}],\"TeamsCount\":1}"}
            << QByteArray("POST /COSetTeams?token=t1 HTTP/1.1")
            << QByteArray("{\"Bikes\":[{\"Name\":null,\"Number\":\"3\",\"TeamNumber\":null}],\"TeamsCount\":1}")
            << QByteArray("true\n");
        // Setting one field still sends the whole record, the others at false or 0. The 400 reply
        // yields a bare "false", without the description that GetCurrentState prints.
        QTest::newRow("SetSettings refused")
            << false << QStringList{"--token", "t1", "SetSettings", "{\"IsDemoMode\":true}"}
            << QByteArray("POST /setSettings?token=t1 HTTP/1.1")
            << QByteArray(
                   "{\"AutomaticLoginOfBikes\":false,\"AutomaticLoginOfHRSensors\":false,\"IsCompetitionWATT\":false,"
                   "\"IsDemoMode\":true,\"IsIntensityProfileOnBottom\":false,\"IsWaspUSB\":false,"
                   "\"MaximalCountOfEmulatedDevices\":0,\"RandomIntervalGauges\":0,\"RandomIntervalMap\":0,"
                   "\"RandomIntervalZoom\":0}")
            << QByteArray("false\n");
        // The picture path already has a query, so the token is joined with & rather than ?. A
        // one-line summary is printed, not the image bytes.
        QTest::newRow("picture") << false << QStringList{"--token", "t 1", "GetRoutePicture", "/img?name=a.png"}
                                 << QByteArray("GET /img?name=a.png&token=t%201 HTTP/1.1") << QByteArray()
                                 << QByteArray("image 5 4\n");
    }
    void sendsAndPrints()
    {
        QFETCH(bool, viaProxy);
        QFETCH(QStringList, args);
        QFETCH(QByteArray, requestLine);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, out);
        RecordingServer &server = viaProxy ? _proxy : _studio;
        const qsizetype before = server.Requests().size();
        const QStringList address = viaProxy ? QStringList{"--proxy-url", _proxy.BaseUrl()} : QStringList{"--ip", _ip};
        const Outcome o = Ctl(address + args);
        // Also holds for the rows whose request is refused: failure shows as "false" in the
        // output, not in the exit code.
        QCOMPARE(o.exitCode, 0);
        QCOMPARE(o.out, out.replace("IP", _ip.toLatin1()));
        // Exactly one request per run, so a retry or an extra call fails. It also ensures that
        // last() below has an element to return.
        QCOMPARE(server.Requests().size(), before + 1);
        QCOMPARE(server.Requests().last().requestLine, requestLine);
        QCOMPARE(server.Requests().last().body, body);
    }

    void parsePrintsTheWholeRecord()
    {
        const Outcome o = Ctl({"parse", "ResponseGetScreenState"}, "{}\n");
        QCOMPARE(o.exitCode, 0);
        // The literal prefix pins field order and the nested Data object independently of
        // ToJsonBytes, which supplies the expected value of the next check.
        QVERIFY(o.out.startsWith("{\"Exception\":\"\",\"Status\":0,\"Data\":{"));
        QCOMPARE(o.out, Models::ToJsonBytes(Models::ResponseGetScreenState{}) + '\n');

        // With --items a bare array is read and printed wrapped in an Items object. The second
        // element loses its unknown x and gets defaults for the fields it lacks; the leading space
        // is accepted.
        const Outcome items = Ctl({"parse", "--items", "LocationItem"},
                                  " [{\"Name\":\"A\",\"IPs\":[\"10.0.0.1\"]},{\"Id\":\"2\",\"x\":0}]");
        QCOMPARE(items.exitCode, 0);
        QCOMPARE(items.out,
                 QByteArray("{\"Items\":[{\"Id\":\"\",\"LocationId\":\"\",\"Name\":\"A\",\"IPs\":[\"10.0.0.1\"],"
                            "\"AccessStatus\":0},{\"Id\":\"2\",\"LocationId\":\"\",\"Name\":\"\",\"IPs\":[],"
                            "\"AccessStatus\":0}]}\n"));
    }

    // Exit code 2 stands for a command line that is refused, including an unknown record name, and
    // 1 for JSON that can't be used, whether it came from standard input or as an argument.
    void badInput_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("no method") << QStringList{} << QByteArray() << 2;
        QTest::newRow("unknown method") << QStringList{"--token", "t", "GetEverything"} << QByteArray() << 2;
        QTest::newRow("unknown option") << QStringList{"--verbose", "GetSessions"} << QByteArray() << 2;
        QTest::newRow("option without value") << QStringList{"--token"} << QByteArray() << 2;
        QTest::newRow("too many arguments") << QStringList{"GetSessions", "x"} << QByteArray() << 2;
        QTest::newRow("too few arguments") << QStringList{"SelectRoute", "x"} << QByteArray() << 2;
        // A session without a bike is refused, whereas sendsAndPrints passes both.
        QTest::newRow("ConfirmPhone with two") << QStringList{"ConfirmPhone", "1", "2"} << QByteArray() << 2;
        QTest::newRow("volume out of range") << QStringList{"IpSetVolume", "101"} << QByteArray() << 2;
        QTest::newRow("volume not a number") << QStringList{"IpSetVolume", "half"} << QByteArray() << 2;
        QTest::newRow("phone not digits") << QStringList{"ConfirmPhone", "+49"} << QByteArray() << 2;
        QTest::newRow("flag not a flag") << QStringList{"SetHideShowUsers", "yes"} << QByteArray() << 2;
        QTest::newRow("bad proxy address")
            << QStringList{"--proxy-url", "ftp://x/", "GetSessions"} << QByteArray() << 2;
        QTest::newRow("parse unknown record") << QStringList{"parse", "Nothing"} << QByteArray("{}") << 2;
        QTest::newRow("parse without record") << QStringList{"parse"} << QByteArray("{}") << 2;
        QTest::newRow("parse not JSON") << QStringList{"parse", "Setting"} << QByteArray("{nope") << 1;
        // 42 is well-formed JSON but not an object, so it fails at a later point than "{nope".
        QTest::newRow("parse wrong kind") << QStringList{"parse", "Setting"} << QByteArray("42") << 1;
        QTest::newRow("POST argument not JSON") << QStringList{"SetSettings", "nope"} << QByteArray() << 1;
    }
    void badInput()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(int, exitCode);
        const qsizetype before = _studio.Requests().size();
        // The address points at the recording server, so a request sent despite the bad input
        // would be counted below.
        const Outcome o = Ctl(QStringList{"--ip", _ip} + args, input);
        QCOMPARE(o.exitCode, exitCode);
        // Errors go to standard error alone, so a caller reading standard output never takes a
        // message for a result.
        QVERIFY(o.out.isEmpty());
        QVERIFY(o.err.startsWith("pelmora-ctl: "));
        QCOMPARE(_studio.Requests().size(), before);
    }

    // Help that was asked for goes to standard output with exit code 0, unlike the usage errors
    // above, and needs no server address.
    void help()
    {
        const Outcome o = Ctl({"--help"});
        QCOMPARE(o.exitCode, 0);
        QVERIFY(o.out.startsWith("Usage:"));
        QVERIFY(o.out.contains("ResetRemoteControlAccess"));
    }
};

// Supplies a main with a QCoreApplication, which gives the servers and QProcess an event loop
// without needing a display.
QTEST_GUILESS_MAIN(TestCtl)
#include "tst_ctl.moc"
