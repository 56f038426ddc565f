// SPDX-License-Identifier: Apache-2.0
// The real transport against a local server that records the raw bytes of every request.
#include "platform/Logging.h"
#include "platform/QtHttpTransport.h"
#include "web/WebExecutor.h"
#include "wire/RecordingServer.h"
#include "wire/TestCertificate.h"

#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using Platform::QtHttpTransport;
using Tobrin::Pelmora::RC::Web::WebExecutor;
namespace Models = Tobrin::Pelmora::RC::Web::Models;

using Invoke = std::function<void(WebExecutor &, std::function<void()> done)>;
// Sends requests through WebExecutor, or straight through QtHttpTransport, to a RecordingServer on
// a loopback address, and checks the bytes that arrived as well as the results given to the
// callbacks. A typical test starts a server, sets its responder, makes the call and waits with a
// QTRY macro until the callback has run. The tables for whole calls hold them as Invoke values,
// which this declaration lets Qt Test store in a column. Such a call gets a done function and has
// to run it from its callback, or the wait runs out.
Q_DECLARE_METATYPE(Invoke)

namespace {

const QHostAddress Loopback(QStringLiteral("127.0.0.1"));

// The second bike has quotes in its name and an empty team number, to bring out the escaping and
// the null in the body.
Models::TeamBikeList Teams()
{
    Models::TeamBikeList teams;
    teams.TeamsCount = 2;
    teams.Bikes = {{"Ann", "1", "1"}, {"Bob \"B\"", "2", ""}};
    return teams;
}

// Chosen for the edge cases of the body: a letter outside ASCII, a backslash and quotes, an empty
// PowerDevice, a negative id, and a PhoneNumber that is left unset.
Models::HideShowUsers Rider()
{
    Models::HideShowUsers user;
    user.IsActive = false;
    user.NickName = "Zoë \\ \"Z\"";
    user.HrmBeltId = "H7";
    user.PowerDevice = "";
    user.TobrinId = -3;
    return user;
}

// The fields not set here show which defaults go out, false and 0.
Models::Setting Settings()
{
    Models::Setting s;
    s.AutomaticLoginOfHRSensors = true;
    s.IsDemoMode = true;
    s.RandomIntervalGauges = 15;
    s.RandomIntervalMap = 20;
    return s;
}

// FTP and Weight are both whole numbers here, yet Weight is expected as 80.0 in the body and FTP
// as 200.
Models::BookingModel Booking()
{
    Models::BookingModel b;
    b.SessionId = "S 1";
    b.User.BeltId = "B9";
    b.User.BikeId = "4";
    b.User.FTP = 200;
    b.User.FirstName = "Max";
    b.User.MaxPulse = 190;
    b.User.PhoneNumber = "0049";
    b.User.Weight = 80;
    b.User.WeightUnits = "lb";
    return b;
}

// A port on 127.0.0.1 that nothing listens on.
quint16 ClosedPort()
{
    // The system picks a free port for the probe, and the probe gives it up when it is destroyed
    // on return.
    QTcpServer probe;
    probe.listen(Loopback, 0);
    return probe.serverPort();
}

}  // namespace

// Client and server live in one thread, so a test must not block. It waits with QTRY macros or
// qWait, which keep the event loop turning for both sides.
class TestWire : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void requestOnTheWire_data()
    {
        QTest::addColumn<Invoke>("invoke");
        QTest::addColumn<QByteArray>("requestLine");
        QTest::addColumn<QByteArray>("body");
        // These two turn done into a callback of the shape the call wants and drop the result,
        // since this test looks at the request alone. They copy done because the callback runs
        // after the invoking function has returned.
        auto text = [](std::function<void()> done) { return [done](const QString &, bool) { done(); }; };
        auto flag = [](std::function<void()> done) { return [done](bool) { done(); }; };

        QTest::newRow("GetVideos") << Invoke([=](WebExecutor &w, auto done) {
            w.GetVideos("Coach 7", "t1", nullptr, text(done));
        }) << QByteArray("GET /getvideos?instructor=Coach%207&token=t1 HTTP/1.1")
                                   << QByteArray();
        // Characters that mean something in a query have to be escaped inside a value: + as %2B, &
        // as %26, # as %23, / as %2F and % as %25. A bare + could be read as a space, a bare &
        // would end the token. The ü goes out as its two UTF-8 bytes, C3 BC.
        QTest::newRow("SelectRoute UTF-8 and delimiters")
            << Invoke([=](WebExecutor &w, auto done) {
                   w.SelectRoute("a+b&c", "Jürgen", "Col du Galibier #1 / 100%", nullptr, text(done));
               })
            << QByteArray("GET "
                          "/SelectRoute?instructor=J%C3%BCrgen&token=a%2Bb%26c&routeName=Col%20du%20Galibier%20%231%20%"
                          "2F%20100%25 HTTP/1.1")
            << QByteArray();
        // The flag is written as True, with a capital letter, unlike the lower-case booleans in
        // the JSON bodies.
        QTest::newRow("SetHideShowUsers")
            << Invoke([=](WebExecutor &w, auto done) { w.SetHideShowUsers(true, "t1", nullptr, text(done)); })
            << QByteArray("GET /SetHideShowUsers?IsActive=True&token=t1 HTTP/1.1") << QByteArray();
        // The slash of the location id is escaped as well, so it stays inside the value.
        QTest::newRow("connect through the proxy") << Invoke([=](WebExecutor &w, auto done) {
            w.SetLocationID("Loc 9/ä");
            w.Connect(nullptr, text(done));
        }) << QByteArray("GET /connect?locationId=Loc%209%2F%C3%A4 HTTP/1.1")
                                                   << QByteArray();
        // The parameter is kept with an empty value when no id is known. The next row expects the
        // same for a null string.
        QTest::newRow("connect through the proxy before a location id is set")
            << Invoke([=](WebExecutor &w, auto done) { w.Connect(nullptr, text(done)); })
            << QByteArray("GET /connect?locationId= HTTP/1.1") << QByteArray();
        QTest::newRow("connect through the proxy with a null location id") << Invoke([=](WebExecutor &w, auto done) {
            w.SetLocationID(QString());
            w.Connect(nullptr, text(done));
        }) << QByteArray("GET /connect?locationId= HTTP/1.1") << QByteArray();
        // The path brings its own query, so the token is joined with & and not with a second
        // question mark. The "http" inside the name must not make the path pass for a full
        // address, and its leading slash must not double the one that ends the base.
        QTest::newRow("picture") << Invoke([=](WebExecutor &w, auto done) {
            w.GetRoutePicture("/img?name=http.png", "t&1", nullptr, [done](const std::optional<QImage> &) { done(); });
        }) << QByteArray("GET /img?name=http.png&token=t%261 HTTP/1.1")
                                 << QByteArray();
        // Compared byte for byte, spaces included: a quoted value has a space after its colon,
        // while the booleans, numbers and null have none. An unset PhoneNumber becomes null, but
        // an empty PowerDevice stays an empty string.
        QTest::newRow("SetHideShowUser hand-built body")
            << Invoke([=](WebExecutor &w, auto done) { w.SetHideShowUser(Rider(), "t1", nullptr, flag(done)); })
            << QByteArray("POST /SetHideShowUser?token=t1 HTTP/1.1")
            << QByteArray("{\"HrmBeltId\": \"H7\",\"IsActive\":false,\"NickName\": \"Zoë \\\\ "
                          "\\\"Z\\\"\",\"PhoneNumber\":null,"
                          "\"PowerDevice\": \"\",\"TobrinId\":-3}");
        // The empty team number goes out as null here, unlike the empty PowerDevice in the row
        // above.
        QTest::newRow("COSetTeams with nulls")
            << Invoke([=](WebExecutor &w, auto done) { w.SetTeamBikes(Teams(), "t1", nullptr, flag(done)); })
            << QByteArray("POST /COSetTeams?token=t1 HTTP/1.1")
            << QByteArray("{\"Bikes\":[{\"Name\":\"Ann\",\"Number\":\"1\",\"TeamNumber\":\"1\"},"
                          "{\"Name\":\"Bob \\\"B\\\"\",\"Number\":\"2\",\"TeamNumber\":null}],\"TeamsCount\":2}");
        // Fields left at their defaults are written out too, in alphabetical order, so the body
        // holds the complete settings.
        QTest::newRow("setSettings")
            << Invoke([=](WebExecutor &w, auto done) { w.SetSettings(Settings(), "t1", nullptr, flag(done)); })
            << QByteArray("POST /setSettings?token=t1 HTTP/1.1")
            << QByteArray(
                   "{\"AutomaticLoginOfBikes\":false,\"AutomaticLoginOfHRSensors\":true,\"IsCompetitionWATT\":false,"
                   "\"IsDemoMode\":true,\"IsIntensityProfileOnBottom\":false,\"IsWaspUSB\":false,"
                   "\"MaximalCountOfEmulatedDevices\":0,\"RandomIntervalGauges\":15,\"RandomIntervalMap\":20,"
                   "\"RandomIntervalZoom\":0}");
        // FTP comes before FirstName because capital letters sort before small ones.
        QTest::newRow("confirmBooking")
            << Invoke([=](WebExecutor &w, auto done) { w.ConfirmBooking(Booking(), "t1", nullptr, flag(done)); })
            << QByteArray("POST /confirmBooking?token=t1 HTTP/1.1")
            << QByteArray("{\"SessionId\":\"S "
                          "1\",\"User\":{\"BeltId\":\"B9\",\"BikeId\":\"4\",\"FTP\":200,\"FirstName\":\"Max\","
                          "\"MaxPulse\":190,\"PhoneNumber\":\"0049\",\"Weight\":80.0,\"WeightUnits\":\"lb\"}}");
    }
    void requestOnTheWire()
    {
        QFETCH(Invoke, invoke);
        QFETCH(QByteArray, requestLine);
        QFETCH(QByteArray, body);
        RecordingServer server;
        QVERIFY(server.Listen(Loopback));
        // The picture call gets bytes that decode as an image, the other calls a plain "ok".
        server.SetResponder([](const RawRequest &r) {
            return r.requestLine.startsWith("GET /img") ? CannedResponse::Png() : CannedResponse{};
        });
        QtHttpTransport transport;
        WebExecutor web(transport, server.BaseUrl(), server.BaseUrl() + "api/apps/");
        // Sends the calls to the base address given above. lanConnectHasNoQuery leaves this off
        // and reaches its server by IP and studio port.
        web.SetIsPublicIP(true);
        bool done = false;
        invoke(web, [&done] { done = true; });
        QTRY_VERIFY_WITH_TIMEOUT(done, 5000);
        // One call makes one request, so an extra connect or a repeat would show here.
        QCOMPARE(server.Requests().size(), 1);
        const RawRequest &r = server.Requests().first();
        QCOMPARE(r.requestLine, requestLine);
        QCOMPARE(r.body, body);
        if (requestLine.startsWith("POST")) {
            QCOMPARE(r.Header("Content-Type"), QByteArray("application/json"));
            // The length counts bytes and not characters: the ë in the rider's name takes two.
            QCOMPARE(r.Header("Content-Length"), QByteArray::number(body.size()));
            // The length alone frames the body, it is not sent in chunks as well.
            QVERIFY(r.Header("Transfer-Encoding").isEmpty());
        }
    }

    // The LAN forms need the studio port; a distinct loopback address keeps parallel tests apart.
    void lanConnectHasNoQuery()
    {
        RecordingServer server;
        QString ip;
        for (const char *candidate : {"127.0.0.61", "127.0.0.62", "127.0.0.63"}) {
            // The port is fixed here, so the address has to vary. The first candidate that can be
            // bound is used, and the test is skipped if none can.
            if (server.Listen(QHostAddress(QString::fromLatin1(candidate)), WebExecutor::StudioPort)) {
                ip = QString::fromLatin1(candidate);
                break;
            }
        }
        if (ip.isEmpty())
            QSKIP("the studio port is taken on every candidate loopback address");
        server.SetResponder([](const RawRequest &) { return CannedResponse::Of(200, "\"tok\""); });
        QtHttpTransport transport;
        WebExecutor web(transport);
        QString text;
        bool ok = false;
        web.Connect(ip, nullptr, [&](const QString &t, bool o) {
            text = t;
            ok = o;
        });
        // Waits for success and not just for the call, so a failed connect shows up as a timeout
        // on this line.
        QTRY_VERIFY_WITH_TIMEOUT(ok, 5000);
        // The text arrives as it was sent, with its JSON quotes still on.
        QCOMPARE(text, QString("\"tok\""));
        QCOMPARE(server.Requests().at(0).requestLine, QByteArray("GET /connect HTTP/1.1"));
        // The port is spelled out, so a change of StudioPort would fail here.
        QCOMPARE(server.Requests().at(0).Header("Host"), (ip + ":8973").toLatin1());
    }

    void answersReachTheCallbacks()
    {
        RecordingServer server;
        QVERIFY(server.Listen(Loopback));
        server.SetResponder([](const RawRequest &r) {
            if (r.requestLine.contains("/GetCurrentState"))
                return CannedResponse::Of(200, "{\"Status\":1}");
            if (r.requestLine.contains("/getSettings"))
                return CannedResponse::Of(401, "who are you");
            if (r.requestLine.contains("/GetSessions"))
                return CannedResponse::Of(500, "stack trace token=t1");
            if (r.requestLine.contains("/img"))
                return CannedResponse::Png();
            // The settings POST ends up here: its path has /setSettings, and contains is
            // case-sensitive, so it does not match /getSettings.
            return CannedResponse::Of(404, "no");
        });
        QtHttpTransport transport;
        WebExecutor web(transport, server.BaseUrl());
        web.SetIsPublicIP(true);
        QStringList got;
        web.GetCurrentState("t1", nullptr,
                            [&](const QString &t, bool ok) { got << QString("state %1 %2").arg(ok).arg(t); });
        web.GetSettings("t1", nullptr,
                        [&](const QString &t, bool ok) { got << QString("settings %1 %2").arg(ok).arg(t); });
        web.GetSessions("t1", nullptr,
                        [&](const QString &t, bool ok) { got << QString("sessions %1 %2").arg(ok).arg(t); });
        web.SetSettings({}, "t1", nullptr, [&](bool ok) { got << QString("post %1").arg(ok); });
        web.GetRoutePicture("/img?n=1", "t1", nullptr, [&](const std::optional<QImage> &image) {
            got << QString("picture %1x%2").arg(image ? image->width() : 0).arg(image ? image->height() : 0);
        });
        QTRY_COMPARE_WITH_TIMEOUT(got.size(), 5, 5000);
        // The five requests are under way together and may finish in any order. Sorting puts
        // picture, post, sessions, settings and state in fixed places.
        got.sort();
        QCOMPARE(got.at(0), QString("picture 5x4"));
        QCOMPARE(got.at(1), QString("post 0"));
        // The body of a 500 is not passed on. The text names the status and the address without
        // its query, so the token appears neither from the body nor from the URL.
        QCOMPARE(got.at(2), "sessions 0 HTTP error 500: " + server.BaseUrl() + "GetSessions");
        // A 401 is a failure too, but here the callback gets the body the server sent.
        QCOMPARE(got.at(3), QString("settings 0 who are you"));
        QCOMPARE(got.at(4), QString("state 1 {\"Status\":1}"));
    }

    void silentServerTimesOut()
    {
        Platform::LogCapture log(false);
        RecordingServer server;
        QVERIFY(server.Listen(Loopback));
        server.SetResponder([](const RawRequest &) {
            CannedResponse c;
            c.silent = true;
            return c;
        });
        QtHttpTransport transport;
        WebExecutor web(transport, server.BaseUrl());
        web.SetIsPublicIP(true);
        // Seconds, short enough for three requests to run out well within the 3 s wait below.
        web.SetTimeouts({0.2, 0.2, 0.2, 0.2});
        int calls = 0;
        QString text;
        // This and the picture start with the opposite of what is expected, so a callback that
        // leaves them alone fails the test.
        bool posted = true;
        std::optional<QImage> picture = QImage(1, 1, QImage::Format_RGB32);
        web.GetCurrentState("t1", nullptr, [&](const QString &t, bool ok) {
            ++calls;
            text = t;
            QVERIFY(!ok);
        });
        web.SetSettings({}, "t1", nullptr, [&](bool ok) {
            ++calls;
            posted = ok;
        });
        web.GetRoutePicture("/a.png", "t1", nullptr, [&](const std::optional<QImage> &image) {
            ++calls;
            picture = image;
        });
        QTRY_COMPARE_WITH_TIMEOUT(calls, 3, 3000);
        // The address in the message stops before the query, so the token is not in it.
        QCOMPARE(text, "Request timeout: " + server.BaseUrl() + "GetCurrentState");
        QVERIFY(!posted);
        QVERIFY(!picture);
    }

    // A connection that closes after the request was written fails the request, which is never sent again: the studio's
    // commands are GETs as well as POSTs.
    void closedConnectionSendsOnce_data()
    {
        QTest::addColumn<Invoke>("invoke");
        QTest::addColumn<bool>("post");
        // Unlike the adapters in requestOnTheWire_data, this one also checks that the call is
        // reported as failed.
        auto flag = [](std::function<void()> done) {
            return [done](bool ok) {
                QVERIFY(!ok);
                done();
            };
        };
        QTest::newRow("setSettings") << Invoke([=](WebExecutor &w, auto done) {
            w.SetSettings(Settings(), "t1", nullptr, flag(done));
        }) << true;
        QTest::newRow("COSetTeams") << Invoke([=](WebExecutor &w, auto done) {
            w.SetTeamBikes(Teams(), "t1", nullptr, flag(done));
        }) << true;
        QTest::newRow("SetHideShowUser") << Invoke([=](WebExecutor &w, auto done) {
            w.SetHideShowUser(Rider(), "t1", nullptr, flag(done));
        }) << true;
        QTest::newRow("confirmBooking") << Invoke([=](WebExecutor &w, auto done) {
            w.ConfirmBooking(Booking(), "t1", nullptr, flag(done));
        }) << true;
        // The one GET of the table. A GET may be repeated by HTTP's own rules, so a client could
        // well resend it, and it must not here.
        QTest::newRow("GetCurrentState") << Invoke([=](WebExecutor &w, auto done) {
            w.GetCurrentState("t1", nullptr, [done](const QString &, bool ok) {
                QVERIFY(!ok);
                done();
            });
        }) << false;
    }
    void closedConnectionSendsOnce()
    {
        QFETCH(Invoke, invoke);
        QFETCH(bool, post);
        Platform::LogCapture log(false);
        RecordingServer server;
        QVERIFY(server.Listen(Loopback));
        server.SetResponder([](const RawRequest &) {
            CannedResponse c;
            // The server reads the complete request and then closes without a byte of answer, so
            // the client cannot tell whether the command was carried out.
            c.hangUp = true;
            return c;
        });
        QtHttpTransport transport;
        WebExecutor web(transport, server.BaseUrl());
        web.SetIsPublicIP(true);
        bool done = false;
        invoke(web, [&done] { done = true; });
        QTRY_VERIFY_WITH_TIMEOUT(done, 5000);
        QTest::qWait(100);  // a resent request would arrive now
        QCOMPARE(server.Requests().size(), 1);
        for (const RawRequest &r : server.Requests())
            QCOMPARE(r.requestLine.startsWith("POST"), post);
    }

    void refusedConnection()
    {
        Platform::LogCapture log(false);
        // Nothing listens on this port, so the connect itself fails and no request is written.
        const QString base = QStringLiteral("http://127.0.0.1:%1/").arg(ClosedPort());
        QtHttpTransport transport;
        WebExecutor web(transport, base);
        web.SetIsPublicIP(true);
        QString text;
        bool called = false;
        web.GetCurrentState("t1", nullptr, [&](const QString &t, bool ok) {
            called = true;
            text = t;
            QVERIFY(!ok);
        });
        QTRY_VERIFY_WITH_TIMEOUT(called, 5000);
        // A refusal has its own text, apart from the one for a connection closed later on.
        QCOMPARE(text, "Connection refused: " + base + "GetCurrentState");
    }

    void redirectToAnotherHostIsNotFollowed()
    {
        Platform::LogCapture log(false);
        // The other host is a second server on the same address. Its different port is enough to
        // make it another origin.
        RecordingServer other;
        QVERIFY(other.Listen(Loopback));
        RecordingServer server;
        QVERIFY(server.Listen(Loopback));
        server.SetResponder([&](const RawRequest &) {
            CannedResponse c;
            c.status = 302;
            c.body = {};
            // The Location leads to the second server, which would record the request if the
            // client followed it.
            c.extraHeaders << "Location: " + other.BaseUrl().toLatin1() + "steal";
            return c;
        });
        QtHttpTransport transport;
        WebExecutor web(transport, server.BaseUrl());
        web.SetIsPublicIP(true);
        bool called = false;
        bool ok = true;
        web.GetCurrentState("t1", nullptr, [&](const QString &, bool o) {
            called = true;
            ok = o;
        });
        QTRY_VERIFY_WITH_TIMEOUT(called, 5000);
        // The 302 itself is the final answer and counts as a failure.
        QVERIFY(!ok);
        QCOMPARE(other.Requests().size(), 0);
    }

    // Answers are bounded: past the limit the exchange is aborted and reported as a failure, whatever the status.
    void answerSizeLimits_data()
    {
        QTest::addColumn<QByteArray>("kind");  // "get", "post" or "image"
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<qint64>("answerLimit");
        QTest::addColumn<qint64>("imageLimit");
        QTest::addColumn<bool>("tooLarge");

        // A real picture, because the row at the limit also expects it to decode. The limits are
        // taken from its size, which depends on the PNG encoder.
        const QByteArray png = CannedResponse::Png().body;
        const QByteArray text(1000, 'a');
        // 1000 bytes against a limit of 1000 are accepted, so the limit itself is still allowed.
        // The image limit of 10 shows that it plays no part in a GET.
        QTest::newRow("GET at the limit") << QByteArray("get") << 200 << text << qint64(1000) << qint64(10) << false;
        QTest::newRow("GET one byte over")
            << QByteArray("get") << 200 << text << qint64(999) << qint64(1 << 20) << true;
        QTest::newRow("POST one byte over")
            << QByteArray("post") << 200 << text << qint64(999) << qint64(1 << 20) << true;
        // An error answer is bounded like a good one, so a long error page is cut off too.
        QTest::newRow("error status over")
            << QByteArray("get") << 500 << text << qint64(999) << qint64(1 << 20) << true;
        // The other way round: the answer limit of 10 is far below the picture and must not apply
        // to it.
        QTest::newRow("picture at its own limit")
            << QByteArray("image") << 200 << png << qint64(10) << qint64(png.size()) << false;
        QTest::newRow("picture over its own limit")
            << QByteArray("image") << 200 << png << qint64(1 << 20) << qint64(png.size() - 1) << true;
    }
    void answerSizeLimits()
    {
        QFETCH(QByteArray, kind);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(qint64, answerLimit);
        QFETCH(qint64, imageLimit);
        QFETCH(bool, tooLarge);
        RecordingServer server;
        QVERIFY(server.Listen(Loopback));
        // Answers carry the type image/png even for text, so the limit has to follow the method
        // called and not the type that the server claims.
        server.SetResponder([&](const RawRequest &) { return CannedResponse::Of(status, body, "image/png"); });
        QtHttpTransport transport;
        transport.SetAnswerLimits(answerLimit, imageLimit);
        const QUrl url(server.BaseUrl() + "answer?token=t-secret");

        // Just one of the two is filled, depending on the kind, and tells the checks below which
        // result to look at.
        std::optional<Platform::HttpResult> result;
        std::optional<Platform::HttpImageResult> image;
        if (kind == "image")
            transport.GetImage(url, 5, [&](const Platform::HttpImageResult &r) { image = r; });
        else if (kind == "post")
            transport.Post(url, "{}", "application/json", 5, [&](const Platform::HttpResult &r) { result = r; });
        else
            transport.Get(url, 5, [&](const Platform::HttpResult &r) { result = r; });
        QTRY_VERIFY_WITH_TIMEOUT(result || image, 5000);

        if (image) {
            QCOMPARE(image->failed, tooLarge);
            // A picture over the limit comes back as a null image, not as a partly decoded one.
            QCOMPARE(image->image.isNull(), tooLarge);
            return;
        }
        QCOMPARE(result->tooLarge, tooLarge);
        if (tooLarge) {
            // Too large counts as a network failure even though a status arrived, and the bytes
            // read so far are dropped.
            QVERIFY(result->networkFailure);
            QVERIFY(result->body.isEmpty());
            // The message gives the limit and the address up to the path. The token in the URL
            // must not show up in it.
            QCOMPARE(
                result->errorDescription,
                QStringLiteral("Answer too large (over %1 bytes): %2answer").arg(answerLimit).arg(server.BaseUrl()));
        } else {
            QVERIFY(!result->networkFailure);
            QCOMPARE(result->body, body);
        }
    }

    // Hostile and unusual answers, each served raw on a connection the server leaves open (so that only the framing
    // can end an answer), whole or one byte at a time. After each, a second request shows whether the connection was
    // kept: only a complete HTTP/1.1 answer without "Connection: close" may be reused; a failed exchange is aborted.
    void hostileAnswers_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<bool>("drip");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("failure");  // the error text before the address
        QTest::addColumn<bool>("reused");      // the next request went on the same connection

        const QString closed = QStringLiteral("Remote host closed the connection");
        const QString malformed = QStringLiteral("Malformed answer");
        // The number belongs to the limit of 1000 that hostileAnswers sets on the transport, so
        // the two have to change together.
        const QString tooLarge = QStringLiteral("Answer too large (over 1000 bytes)");
        const QString timeout = QStringLiteral("Request timeout");
        // Adds each case twice, sent whole and sent byte by byte, with the same outcome expected.
        // Dripping puts a break at every position, also inside a line end or a chunk size.
        auto row = [](const char *name, const QByteArray &raw, bool ok, int status, const QByteArray &body,
                      const QString &failure, bool reused) {
            QTest::newRow(name) << raw << false << ok << status << body << failure << reused;
            QTest::addRow("%s, dripped", name) << raw << true << ok << status << body << failure << reused;
        };
        const QByteArray hundred(100, 'x');

        row("by length", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nhi", true, 200, "hi", {}, true);
        row("length in lower case", "HTTP/1.1 200 OK\r\ncontent-length: 2\r\n\r\nhi", true, 200, "hi", {}, true);
        row("length in upper case", "HTTP/1.1 200 OK\r\nCONTENT-LENGTH: 2\r\n\r\nhi", true, 200, "hi", {}, true);
        // Repeating the same length leaves no doubt about the end, so it is accepted. The row with
        // lengths 2 and 3 is refused.
        row("the same length twice", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nContent-Length: 2\r\n\r\nhi", true, 200,
            "hi", {}, true);
        // The chunks are 4 bytes, "Wiki", and 6 bytes, "pedia" with its space. The extension after
        // the semicolon is ignored. The trailer has to be read to its end, or its bytes would be
        // taken for the start of the next answer.
        row("chunked with an extension and a trailer",
            "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nWiki\r\n6;x=1\r\npedia \r\n0\r\nX-Check: "
            "1\r\n\r\n",
            true, 200, "Wikipedia ", {}, true);
        // A line that begins with a space continues the header before it, so " two" must be
        // neither a malformed header nor the end of the headers.
        row("folded header line", "HTTP/1.1 200 OK\r\nX-Note: one\r\n two\r\nContent-Length: 2\r\n\r\nhi", true, 200,
            "hi", {}, true);
        row("no reason phrase", "HTTP/1.1 200\r\nContent-Length: 2\r\n\r\nhi", true, 200, "hi", {}, true);
        row("bare LF line ends", "HTTP/1.1 200 OK\nContent-Length: 2\n\nhi", true, 200, "hi", {}, true);
        // The interim answer ends with its own blank line and is skipped, and the status and body
        // come from the 200 behind it.
        row("a 100 Continue first", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nhi", true,
            200, "hi", {}, true);
        // A 204 ends with its headers, whatever length they claim. A client waiting for the 5
        // bytes would run into the timeout.
        row("204 has no body", "HTTP/1.1 204 No Content\r\nContent-Length: 5\r\n\r\n", true, 204, "", {}, true);
        // The same for a 304 that announces chunks which do not follow.
        row("304 has no body", "HTTP/1.1 304 Not Modified\r\nTransfer-Encoding: chunked\r\n\r\n", true, 304, "", {},
            true);
        row("Connection: close", "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 2\r\n\r\nhi", true, 200, "hi",
            {}, false);
        row("HTTP/1.0", "HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nhi", true, 200, "hi", {}, false);
        // The answer is complete and accepted, but the connection is not used again, even though
        // the server offers to keep it.
        row("HTTP/1.0 asking to keep", "HTTP/1.0 200 OK\r\nConnection: keep-alive\r\nContent-Length: 2\r\n\r\nhi", true,
            200, "hi", {}, false);
        // With 2 the body is "hi", with 3 it is "hi!". Choosing either could leave a byte behind
        // for the next answer, so the whole exchange fails with status 0.
        row("two different lengths", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\nhi!", false, 0,
            "", "Ambiguous answer (two different Content-Length values)", false);
        // Both orders of the two headers are tried, since a parser that lets the later one win
        // would treat them differently.
        row("length, then chunked", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nTransfer-Encoding: chunked\r\n\r\nhi",
            false, 0, "", "Ambiguous answer (Content-Length with Transfer-Encoding)", false);
        row("chunked, then length", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nContent-Length: 2\r\n\r\nhi",
            false, 0, "", "Ambiguous answer (Content-Length with Transfer-Encoding)", false);
        // The body would decode if one of the two codings were ignored, but it is refused. The
        // next row says the same thing with two header lines.
        row("chunked twice in one line",
            "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked, chunked\r\n\r\n2\r\nhi\r\n0\r\n\r\n", false, 0, "",
            "Ambiguous answer (Transfer-Encoding twice)", false);
        row("chunked in two lines",
            "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nhi\r\n0\r\n\r\n",
            false, 0, "", "Ambiguous answer (Transfer-Encoding twice)", false);
        row("compressed body not asked for", "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: 2\r\n\r\nhi",
            false, 0, "", "Compressed answer not asked for", false);
        // The coding is refused as it stands in Transfer-Encoding, although the framing by chunks
        // is intact.
        row("compressed transfer not asked for",
            "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n\r\n2\r\nhi\r\n0\r\n\r\n", false, 0, "",
            "Compressed answer not asked for", false);
        // The header block is complete but has no HTTP status line, so the status stays 0.
        row("not HTTP", "SSH-2.0-OpenSSH_9.2\r\n\r\n", false, 0, "", malformed, false);
        row("negative length", "HTTP/1.1 200 OK\r\nContent-Length: -5\r\n\r\n", false, 0, "", malformed, false);
        // Refused from the header alone, since no byte of the body is sent. The status line was
        // fine, so the 200 is still reported.
        row("length over the limit", "HTTP/1.1 200 OK\r\nContent-Length: 1001\r\n\r\n", false, 200, "", tooLarge,
            false);
        // The size line announces 4294967295 bytes, and that number is enough to refuse the answer
        // before any data comes.
        row("chunk over the limit", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nFFFFFFFF\r\n", false, 200, "",
            tooLarge, false);
        // 1F4 is 500 in hexadecimal, so the chunks add up to 500 + 500 + 1 = 1001. The limit
        // applies to the sum, not to one chunk.
        row("chunks within the limit, the whole over it",
            "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1F4\r\n" + QByteArray(500, 'a') + "\r\n1F4\r\n" +
                QByteArray(500, 'b') + "\r\n1\r\nc\r\n0\r\n\r\n",
            false, 200, "", tooLarge, false);
        // The same two chunks without the last byte make exactly 1000, which is allowed, and the
        // connection can be kept.
        row("chunks up to the limit",
            "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1F4\r\n" + QByteArray(500, 'a') + "\r\n1F4\r\n" +
                QByteArray(500, 'b') + "\r\n0\r\n\r\n",
            true, 200, QByteArray(500, 'a') + QByteArray(500, 'b'), {}, true);
        // The empty raw answer makes the responder stay silent.
        row("the machine never answers", "", false, 0, "", timeout, false);
        row("half a header", "HTTP/1.1 200 OK\r\nContent-", false, 0, "", timeout, false);
        // Five bytes of 100 on a connection that stays open: the timeout has to end it. The status
        // is 0 here although the 200 was received, unlike in the rows that are too large.
        row("short of its length", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nshort", false, 0, "", timeout, false);
        // The answer is the first two bytes and succeeds. The 100 behind them belong to no
        // request, so the connection must not carry another one, where they would pass for its
        // answer.
        row("more than its length", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nhi" + hundred, true, 200, "hi", {},
            false);
    }
    void hostileAnswers()
    {
        QFETCH(QByteArray, raw);
        QFETCH(bool, drip);
        QFETCH(bool, ok);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, failure);
        QFETCH(bool, reused);
        RecordingServer server;
        QVERIFY(server.Listen(Loopback));
        server.SetResponder([&](const RawRequest &r) {
            if (r.requestLine.startsWith("GET /next"))
                return CannedResponse::Of(200, "next");
            CannedResponse c;
            c.raw = raw;
            c.silent = raw.isEmpty();
            // The server does not close by itself, so an answer that the client cannot delimit
            // shows up as a timeout and not as a close.
            c.keepOpen = true;
            c.drip = drip;
            return c;
        });
        QtHttpTransport transport;
        transport.SetAnswerLimits(1000, 1000);
        std::optional<Platform::HttpResult> result;
        // The timeout ends the rows that stay incomplete, and still has to leave room for the
        // dripped ones of more than a thousand bytes, sent one per turn of the event loop.
        transport.Get(QUrl(server.BaseUrl() + "answer?token=t1"), 1.5,
                      [&](const Platform::HttpResult &r) { result = r; });
        QTRY_VERIFY_WITH_TIMEOUT(result, 5000);
        QCOMPARE(!result->networkFailure, ok);
        QCOMPARE(result->body, body);
        QCOMPARE(result->httpStatus, status);
        if (!ok) {
            // The failure text is followed by the address without its query.
            QCOMPARE(result->errorDescription, failure + ": " + server.BaseUrl() + "answer");
            QTRY_COMPARE_WITH_TIMEOUT(server.Closed(), 1, 2000);  // aborted by the client, not left waiting
        }

        // Sent whatever became of the first exchange, so a transport left in a bad state by a
        // failure would show here.
        std::optional<Platform::HttpResult> next;
        transport.Get(QUrl(server.BaseUrl() + "next"), 5, [&](const Platform::HttpResult &r) { next = r; });
        QTRY_VERIFY_WITH_TIMEOUT(next, 5000);
        QCOMPARE(next->body, QByteArray("next"));
        QCOMPARE(server.Requests().size(), 2);
        // The server counts connections from 1, so a 1 on the second request means that it came on
        // the first connection.
        QCOMPARE(server.Requests().at(1).connection, reused ? 1 : 2);
    }

    // The https path (Qt's network manager) keeps the body in one buffer within the same limit, whatever the framing,
    // also when it comes in TLS records of one byte.
    void httpsAnswers_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<bool>("drip");
        QTest::addColumn<QByteArray>("body");  // empty: refused as too large
        const QByteArray thousand(1000, 'a');
        // Two chunks of 500 bytes without an end. The rows add either the closing chunk, for 1000
        // bytes, or one more byte before it, for 1001.
        const QByteArray chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1F4\r\n" +
                                   QByteArray(500, 'a') + "\r\n1F4\r\n" + QByteArray(500, 'a') + "\r\n";
        for (const bool drip : {false, true}) {
            const char *how = drip ? ", one byte per record" : "";
            QTest::addRow("at the limit by length%s", how)
                << "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n" + thousand << drip << thousand;
            QTest::addRow("over the limit by length%s", how)
                << "HTTP/1.1 200 OK\r\nContent-Length: 1001\r\n\r\n" + thousand + "a" << drip << QByteArray();
            QTest::addRow("at the limit chunked%s", how) << chunked + "0\r\n\r\n" << drip << thousand;
            QTest::addRow("over the limit chunked%s", how) << chunked + "1\r\na\r\n0\r\n\r\n" << drip << QByteArray();
            // With neither a length nor chunks the body ends when the connection does, so no
            // header warns of the 1001 bytes and the client has to count them as they come.
            QTest::addRow("over the limit to the close%s", how)
                << "HTTP/1.0 200 OK\r\n\r\n" + thousand + "a" << drip << QByteArray();
        }
    }
    void httpsAnswers()
    {
        QFETCH(QByteArray, raw);
        QFETCH(bool, drip);
        QFETCH(QByteArray, body);
        QTemporaryDir dir;
        if (!MakeTestCertificate(dir.path()))
            QSKIP("the openssl command is needed for a test certificate");
        RecordingServer server;
        // Has to come before BaseUrl is used, which gives https only once a certificate and key
        // are loaded.
        QVERIFY(server.UseTls(dir.path() + "/cert.pem", dir.path() + "/key.pem"));
        QVERIFY(server.Listen(Loopback));
        server.SetResponder([&](const RawRequest &) {
            CannedResponse c;
            c.raw = raw;
            // Without keepOpen the server closes after the last byte. The rows whose body runs to
            // the close depend on that.
            c.drip = drip;
            return c;
        });
        const QSslConfiguration before = QSslConfiguration::defaultConfiguration();
        // The test certificate is self-signed, so the handshake succeeds only if it is added as an
        // authority. The default configuration is shared by the whole process, hence the copy kept
        // in before.
        QSslConfiguration trusting = before;
        trusting.addCaCertificates(dir.path() + "/cert.pem");
        QSslConfiguration::setDefaultConfiguration(trusting);
        QtHttpTransport transport;
        transport.SetAnswerLimits(1000, 1000);
        std::optional<Platform::HttpResult> result;
        transport.Get(QUrl(server.BaseUrl() + "answer?token=t1"), 10,
                      [&](const Platform::HttpResult &r) { result = r; });
        QTRY_VERIFY_WITH_TIMEOUT(result, 10000);
        // Put back ahead of the comparisons, because a failing QCOMPARE leaves the function at
        // once.
        QSslConfiguration::setDefaultConfiguration(before);
        QCOMPARE(server.Requests().size(), 1);
        QCOMPARE(result->body, body);
        // An empty body in the table stands for a refused answer, so it is also the expected value
        // of the flag.
        QCOMPARE(result->tooLarge, body.isEmpty());
        if (body.isEmpty())
            QCOMPARE(result->errorDescription, "Answer too large (over 1000 bytes): " + server.BaseUrl() + "answer");
    }

    // A peer that closes a connection, whenever it does, sees each request exactly once: a kept connection that it
    // closed while idle is not reused (the request goes on a new one and succeeds); a close after the request was
    // written, or during its answer, fails that request, fresh connection or kept.
    void eachRequestOnceWhateverTheClose_data()
    {
        QTest::addColumn<QByteArray>("close");  // "before reuse", "after the request" or "mid-answer"
        QTest::addColumn<bool>("kept");         // the request goes on a connection that has answered before
        QTest::addColumn<bool>("post");
        for (const char *close : {"before reuse", "after the request", "mid-answer"})
            for (const bool kept : {false, true})
                for (const bool post : {false, true}) {
                    // A fresh connection has not been idle, so it cannot have been closed before
                    // reuse. That leaves 10 of the 12 combinations.
                    if (qstrcmp(close, "before reuse") == 0 && !kept)
                        continue;
                    QTest::addRow("%s, %s, %s", close, kept ? "kept" : "fresh", post ? "POST" : "GET")
                        << QByteArray(close) << kept << post;
                }
    }
    void eachRequestOnceWhateverTheClose()
    {
        QFETCH(QByteArray, close);
        QFETCH(bool, kept);
        QFETCH(bool, post);
        Platform::LogCapture log(false);
        RecordingServer server;
        QVERIFY(server.Listen(Loopback));
        // Number of the request under test, counted from 1: with a kept connection a first one
        // goes ahead to open it.
        const int asked = kept ? 2 : 1;  // the request under test
        server.SetResponder([&](const RawRequest &) {
            CannedResponse c = CannedResponse::Of(200, "{}");
            // The server has stored the current request by now, so the count is 1 during the
            // first. With asked at 2 that one gets the preparing answer, with asked at 1 it is
            // already the request under test.
            if (server.Requests().size() < asked) {  // the first of two: answered as if the connection stays
                c.keepAlive = close != "before reuse";
                // The headers promise an open connection and the server closes it anyway, so the
                // client keeps a connection that is already ending.
                c.closeQuietly = close == "before reuse";
            } else if (close == "after the request") {
                c.hangUp = true;
            } else if (close == "mid-answer") {
                // Five bytes of the announced 100, then the close. The client has seen a good
                // status but no complete body.
                c.raw = "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nshort";
            }
            return c;
        });
        QtHttpTransport transport;
        const QUrl url(server.BaseUrl() + "IpClick?button=next&token=t1");
        std::optional<Platform::HttpResult> result;
        auto send = [&] {
            auto done = [&](const Platform::HttpResult &r) { result = r; };
            if (post)
                transport.Post(url, "{}", "application/json", 5, done);
            else
                transport.Get(url, 5, done);
        };
        if (kept) {
            // The second request leaves from the first one's completion, as the next poll would, before the event
            // loop has seen the close.
            std::optional<Platform::HttpResult> first;
            transport.Get(url, 5, [&](const Platform::HttpResult &r) {
                first = r;
                // Called inside the callback of the first request, so the transport has to be able
                // to take a new request while it is still reporting the last one.
                send();
            });
            QTRY_VERIFY_WITH_TIMEOUT(first, 5000);
            QVERIFY(!first->networkFailure);
        } else {
            send();
        }
        QTRY_VERIFY_WITH_TIMEOUT(result, 5000);
        QTest::qWait(100);  // a request sent again would arrive now
        // Compared with the exact number, so a request sent twice and one that was lost both fail.
        QCOMPARE(server.Requests().size(), asked);
        if (close == "before reuse") {
            QVERIFY(!result->networkFailure);
            // The request went out on a second connection and was received there once, as the
            // total above shows.
            QCOMPARE(server.Requests().last().connection, 2);
        } else {
            QVERIFY(result->networkFailure);
            // Both kinds of close give the same text, whether no byte or part of an answer had
            // arrived.
            QCOMPARE(result->errorDescription, "Remote host closed the connection: " + server.BaseUrl() + "IpClick");
        }
    }

    // A request is written on its socket at once where the socket takes it, the rest through Qt's buffer: a body
    // larger than the socket's send buffer, and requests that follow each other on one kept connection, arrive whole,
    // once and in order.
    void requestsArriveWholeOnceAndInOrder()
    {
        RecordingServer server;
        QVERIFY(server.Listen(Loopback));
        server.SetResponder([](const RawRequest &) {
            CannedResponse c = CannedResponse::Of(200, "{}");
            c.keepAlive = true;
            return c;
        });
        QtHttpTransport transport;
        // 8 MiB, more than a socket takes in one write, so part of the body has to go through the
        // buffer.
        QByteArray large(8 * 1024 * 1024, '\0');
        // The letters repeat every 26 bytes, which does not divide the usual block sizes. A lost
        // or doubled block of 4096 bytes would shift the pattern by 14 letters and be seen.
        for (qsizetype i = 0; i < large.size(); ++i)
            large[i] = char('a' + i % 26);
        const QUrl url(server.BaseUrl() + "setSettings?token=t1");
        int answered = 0;
        // Each request leaves from the answer to the one before, as the polls do.
        std::function<void(int)> send = [&](int n) {
            // The large body is second, so that small requests go before and after it on the same
            // connection. The small ones carry their own number as the body, which shows the
            // order.
            const QByteArray body = n == 1 ? large : QByteArray::number(n);
            transport.Post(url, body, "application/json", 10, [&, n](const Platform::HttpResult &r) {
                // A failure here leaves just the callback, not the test. The chain then stops, and
                // the wait for five answers reports it.
                QVERIFY(!r.networkFailure);
                ++answered;
                // Requests 0 to 4, five in all.
                if (n < 4)
                    send(n + 1);
            });
        };
        send(0);
        QTRY_COMPARE_WITH_TIMEOUT(answered, 5, 10000);
        QTest::qWait(100);  // a request sent again would arrive now
        const QList<RawRequest> requests = server.Requests();
        QCOMPARE(requests.size(), 5);
        for (int n = 0; n < 5; ++n) {
            // All five came on the first connection, so none of them was saved by opening a new
            // one.
            QCOMPARE(requests[n].connection, 1);
            if (n == 1)
                QVERIFY(requests[n].body == large);
            else
                QCOMPARE(requests[n].body, QByteArray::number(n));
        }
    }

    // The request engine takes an over-large answer for a failed request.
    void oversizedAnswerFailsTheRequest()
    {
        RecordingServer server;
        QVERIFY(server.Listen(Loopback));
        // The status is 200, so the size alone, 5000 bytes against 4096, has to make the request
        // fail.
        server.SetResponder([](const RawRequest &) { return CannedResponse::Of(200, QByteArray(5000, '{')); });
        QtHttpTransport transport;
        transport.SetAnswerLimits(4096, 4096);
        WebExecutor web(transport, server.BaseUrl());
        web.SetIsPublicIP(true);
        std::optional<std::pair<QString, bool>> got;
        std::optional<bool> posted;
        web.GetCurrentState("t1", nullptr, [&](const QString &t, bool ok) { got = {t, ok}; });
        web.SetSettings({}, "t1", nullptr, [&](bool ok) { posted = ok; });
        // The GET and the POST run side by side, and both have to report before the checks.
        QTRY_VERIFY_WITH_TIMEOUT(got && posted, 5000);
        QVERIFY(!got->second);
        QCOMPARE(got->first, "Answer too large (over 4096 bytes): " + server.BaseUrl() + "GetCurrentState");
        // The POST callback has no text to carry the reason, so the failure shows in its flag
        // alone.
        QVERIFY(!*posted);
    }
};

// A QCoreApplication is enough, as the sockets need an event loop and QImage works without a
// display.
QTEST_GUILESS_MAIN(TestWire)
#include "tst_wire.moc"
