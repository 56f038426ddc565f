// SPDX-License-Identifier: Apache-2.0
// The real transport against a local server that records the raw bytes of every request.
#include "platform/Logging.h"
#include "platform/QtHttpTransport.h"
#include "web/WebExecutor.h"
#include "wire/RecordingServer.h"

#include <QTest>

#include <functional>

using Platform::QtHttpTransport;
using Tobrin::Pelmora::RC::Web::WebExecutor;
namespace Models = Tobrin::Pelmora::RC::Web::Models;

using Invoke = std::function<void(WebExecutor &, std::function<void()> done)>;
Q_DECLARE_METATYPE(Invoke)

namespace
{

const QHostAddress Loopback(QStringLiteral("127.0.0.1"));

Models::TeamBikeList Teams()
{
    Models::TeamBikeList teams;
    teams.TeamsCount = 2;
    teams.Bikes = {{"Ann", "1", "1"}, {"Bob \"B\"", "2", ""}};
    return teams;
}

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

Models::Setting Settings()
{
    Models::Setting s;
    s.AutomaticLoginOfHRSensors = true;
    s.IsDemoMode = true;
    s.RandomIntervalGauges = 15;
    s.RandomIntervalMap = 20;
    return s;
}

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
    QTcpServer probe;
    probe.listen(Loopback, 0);
    return probe.serverPort();
}

}  // namespace

class TestWire : public QObject
{
    Q_OBJECT
  private Q_SLOTS:
    void requestOnTheWire_data()
    {
        QTest::addColumn<Invoke>("invoke");
        QTest::addColumn<QByteArray>("requestLine");
        QTest::addColumn<QByteArray>("body");
        auto text = [](std::function<void()> done) { return [done](const QString &, bool) { done(); }; };
        auto flag = [](std::function<void()> done) { return [done](bool) { done(); }; };

        QTest::newRow("GetVideos") << Invoke([=](WebExecutor &w, auto done) {
            w.GetVideos("Coach 7", "t1", nullptr, text(done));
        }) << QByteArray("GET /getvideos?instructor=Coach%207&token=t1 HTTP/1.1")
                                   << QByteArray();
        QTest::newRow("SelectRoute UTF-8 and delimiters")
            << Invoke([=](WebExecutor &w, auto done) {
                   w.SelectRoute("a+b&c", "Jürgen", "Col du Galibier #1 / 100%", nullptr, text(done));
               })
            << QByteArray("GET "
                          "/SelectRoute?instructor=J%C3%BCrgen&token=a%2Bb%26c&routeName=Col%20du%20Galibier%20%231%20%"
                          "2F%20100%25 HTTP/1.1")
            << QByteArray();
        QTest::newRow("SetHideShowUsers")
            << Invoke([=](WebExecutor &w, auto done) { w.SetHideShowUsers(true, "t1", nullptr, text(done)); })
            << QByteArray("GET /SetHideShowUsers?IsActive=True&token=t1 HTTP/1.1") << QByteArray();
        QTest::newRow("connect through the proxy") << Invoke([=](WebExecutor &w, auto done) {
            w.SetLocationID("Loc 9/ä");
            w.Connect(nullptr, text(done));
        }) << QByteArray("GET /connect?locationId=Loc%209%2F%C3%A4 HTTP/1.1")
                                                   << QByteArray();
        QTest::newRow("connect through the proxy before a location id is set")
            << Invoke([=](WebExecutor &w, auto done) { w.Connect(nullptr, text(done)); })
            << QByteArray("GET /connect?locationId= HTTP/1.1") << QByteArray();
        QTest::newRow("connect through the proxy with a null location id")
            << Invoke([=](WebExecutor &w, auto done) {
                   w.SetLocationID(QString());
                   w.Connect(nullptr, text(done));
               })
            << QByteArray("GET /connect?locationId= HTTP/1.1") << QByteArray();
        QTest::newRow("picture") << Invoke([=](WebExecutor &w, auto done) {
            w.GetRoutePicture("/img?name=http.png", "t&1", nullptr, [done](const std::optional<QImage> &) { done(); });
        }) << QByteArray("GET /img?name=http.png&token=t%261 HTTP/1.1")
                                 << QByteArray();
        QTest::newRow("SetHideShowUser hand-built body")
            << Invoke([=](WebExecutor &w, auto done) { w.SetHideShowUser(Rider(), "t1", nullptr, flag(done)); })
            << QByteArray("POST /SetHideShowUser?token=t1 HTTP/1.1")
            << QByteArray("{\"HrmBeltId\": \"H7\",\"IsActive\":false,\"NickName\": \"Zoë \\\\ "
                          "\\\"Z\\\"\",\"PhoneNumber\":null,"
                          "\"PowerDevice\": \"\",\"TobrinId\":-3}");
        QTest::newRow("COSetTeams with nulls")
            << Invoke([=](WebExecutor &w, auto done) { w.SetTeamBikes(Teams(), "t1", nullptr, flag(done)); })
            << QByteArray("POST /COSetTeams?token=t1 HTTP/1.1")
            << QByteArray("{\"Bikes\":[{\"Name\":\"Ann\",\"Number\":\"1\",\"TeamNumber\":\"1\"},"
                          "{\"Name\":\"Bob \\\"B\\\"\",\"Number\":\"2\",\"TeamNumber\":null}],\"TeamsCount\":2}");
        QTest::newRow("setSettings")
            << Invoke([=](WebExecutor &w, auto done) { w.SetSettings(Settings(), "t1", nullptr, flag(done)); })
            << QByteArray("POST /setSettings?token=t1 HTTP/1.1")
            << QByteArray(
                   "{\"AutomaticLoginOfBikes\":false,\"AutomaticLoginOfHRSensors\":true,\"IsCompetitionWATT\":false,"
                   "\"IsDemoMode\":true,\"IsIntensityProfileOnBottom\":false,\"IsWaspUSB\":false,"
                   "\"MaximalCountOfEmulatedDevices\":0,\"RandomIntervalGauges\":15,\"RandomIntervalMap\":20,"
                   "\"RandomIntervalZoom\":0}");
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
        server.SetResponder([](const RawRequest &r) {
            return r.requestLine.startsWith("GET /img") ? CannedResponse::Png() : CannedResponse{};
        });
        QtHttpTransport transport;
        WebExecutor web(transport, server.BaseUrl(), server.BaseUrl() + "api/apps/");
        web.SetIsPublicIP(true);
        bool done = false;
        invoke(web, [&done] { done = true; });
        QTRY_VERIFY_WITH_TIMEOUT(done, 5000);
        QCOMPARE(server.Requests().size(), 1);
        const RawRequest &r = server.Requests().first();
        QCOMPARE(r.requestLine, requestLine);
        QCOMPARE(r.body, body);
        if (requestLine.startsWith("POST")) {
            QCOMPARE(r.Header("Content-Type"), QByteArray("application/json"));
            QCOMPARE(r.Header("Content-Length"), QByteArray::number(body.size()));
            QVERIFY(r.Header("Transfer-Encoding").isEmpty());
        }
    }

    // The LAN forms need the studio port; a distinct loopback address keeps parallel tests apart.
    void lanConnectHasNoQuery()
    {
        RecordingServer server;
        QString ip;
        for (const char *candidate : {"127.0.0.61", "127.0.0.62", "127.0.0.63"}) {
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
        QTRY_VERIFY_WITH_TIMEOUT(ok, 5000);
        QCOMPARE(text, QString("\"tok\""));
        QCOMPARE(server.Requests().at(0).requestLine, QByteArray("GET /connect HTTP/1.1"));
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
        got.sort();
        QCOMPARE(got.at(0), QString("picture 5x4"));
        QCOMPARE(got.at(1), QString("post 0"));
        QCOMPARE(got.at(2), "sessions 0 HTTP error 500: " + server.BaseUrl() + "GetSessions");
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
        web.SetTimeouts({0.2, 0.2, 0.2, 0.2});
        int calls = 0;
        QString text;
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
        QCOMPARE(text, "Request timeout: " + server.BaseUrl() + "GetCurrentState");
        QVERIFY(!posted);
        QVERIFY(!picture);
    }

    // Qt sends a request again when its connection closes without an answer; a POST that could apply a command twice
    // is sent once and fails, a GET may be sent again.
    void closedConnectionSendsAPostOnce_data()
    {
        QTest::addColumn<Invoke>("invoke");
        QTest::addColumn<bool>("post");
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
        QTest::newRow("GetCurrentState") << Invoke([=](WebExecutor &w, auto done) {
            w.GetCurrentState("t1", nullptr, [done](const QString &, bool ok) {
                QVERIFY(!ok);
                done();
            });
        }) << false;
    }
    void closedConnectionSendsAPostOnce()
    {
        QFETCH(Invoke, invoke);
        QFETCH(bool, post);
        Platform::LogCapture log(false);
        RecordingServer server;
        QVERIFY(server.Listen(Loopback));
        server.SetResponder([](const RawRequest &) {
            CannedResponse c;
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
        if (post)
            QCOMPARE(server.Requests().size(), 1);
        else
            QVERIFY(server.Requests().size() >= 1);
        for (const RawRequest &r : server.Requests())
            QCOMPARE(r.requestLine.startsWith("POST"), post);
    }

    void refusedConnection()
    {
        Platform::LogCapture log(false);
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
        QCOMPARE(text, "Connection refused: " + base + "GetCurrentState");
    }

    void redirectToAnotherHostIsNotFollowed()
    {
        Platform::LogCapture log(false);
        RecordingServer other;
        QVERIFY(other.Listen(Loopback));
        RecordingServer server;
        QVERIFY(server.Listen(Loopback));
        server.SetResponder([&](const RawRequest &) {
            CannedResponse c;
            c.status = 302;
            c.body = {};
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

        const QByteArray png = CannedResponse::Png().body;
        const QByteArray text(1000, 'a');
        QTest::newRow("GET at the limit") << QByteArray("get") << 200 << text << qint64(1000) << qint64(10) << false;
        QTest::newRow("GET one byte over")
            << QByteArray("get") << 200 << text << qint64(999) << qint64(1 << 20) << true;
        QTest::newRow("POST one byte over")
            << QByteArray("post") << 200 << text << qint64(999) << qint64(1 << 20) << true;
        QTest::newRow("error status over")
            << QByteArray("get") << 500 << text << qint64(999) << qint64(1 << 20) << true;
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
        server.SetResponder([&](const RawRequest &) { return CannedResponse::Of(status, body, "image/png"); });
        QtHttpTransport transport;
        transport.SetAnswerLimits(answerLimit, imageLimit);
        const QUrl url(server.BaseUrl() + "answer?token=t-secret");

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
            QCOMPARE(image->image.isNull(), tooLarge);
            return;
        }
        QCOMPARE(result->tooLarge, tooLarge);
        if (tooLarge) {
            QVERIFY(result->networkFailure);
            QVERIFY(result->body.isEmpty());
            QCOMPARE(
                result->errorDescription,
                QStringLiteral("Answer too large (over %1 bytes): %2answer").arg(answerLimit).arg(server.BaseUrl()));
        } else {
            QVERIFY(!result->networkFailure);
            QCOMPARE(result->body, body);
        }
    }

    // Answers framed every way HTTP/1.1 allows, and ones that break off or are not HTTP.
    void answerFraming_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("failure");  // the error text before the address
        QTest::newRow("chunked with an extension and a trailer")
            << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nWiki\r\n6;x=1\r\npedia "
                          "\r\n0\r\nX-Check: 1\r\n\r\n")
            << true << QByteArray("Wikipedia ") << QString();
        QTest::newRow("up to the close") << QByteArray("HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\nto the end")
                                         << true << QByteArray("to the end") << QString();
        QTest::newRow("an interim answer first")
            << QByteArray("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nhi") << true
            << QByteArray("hi") << QString();
        QTest::newRow("cut mid-answer") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nshort") << false
                                        << QByteArray() << QString("Remote host closed the connection");
        QTest::newRow("cut mid-chunk") << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n10\r\nab")
                                       << false << QByteArray() << QString("Remote host closed the connection");
        QTest::newRow("not HTTP") << QByteArray("SSH-2.0-OpenSSH_9.2\r\n\r\n") << false << QByteArray()
                                  << QString("Malformed answer");
        QTest::newRow("negative length") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: -5\r\n\r\n") << false
                                         << QByteArray() << QString("Malformed answer");
        QTest::newRow("chunk over the limit")
            << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nFFFFFFFF\r\n") << false << QByteArray()
            << QString("Answer too large (over 1000 bytes)");
    }
    void answerFraming()
    {
        QFETCH(QByteArray, raw);
        QFETCH(bool, ok);
        QFETCH(QByteArray, body);
        QFETCH(QString, failure);
        RecordingServer server;
        QVERIFY(server.Listen(Loopback));
        server.SetResponder([&](const RawRequest &) {
            CannedResponse c;
            c.raw = raw;
            return c;
        });
        QtHttpTransport transport;
        transport.SetAnswerLimits(1000, 1000);
        std::optional<Platform::HttpResult> result;
        transport.Get(QUrl(server.BaseUrl() + "answer?token=t1"), 5,
                      [&](const Platform::HttpResult &r) { result = r; });
        QTRY_VERIFY_WITH_TIMEOUT(result, 5000);
        QCOMPARE(!result->networkFailure, ok);
        QCOMPARE(result->body, body);
        if (!ok)
            QCOMPARE(result->errorDescription, failure + ": " + server.BaseUrl() + "answer");
    }

    // Requests one after another share one kept connection. When the machine has closed it meanwhile, a GET is sent
    // again on a new one; a POST fails rather than risk applying a command twice.
    void keptConnections_data()
    {
        QTest::addColumn<bool>("post");
        QTest::newRow("GET") << false;
        QTest::newRow("POST") << true;
    }
    void keptConnections()
    {
        QFETCH(bool, post);
        Platform::LogCapture log(false);
        RecordingServer server;
        QVERIFY(server.Listen(Loopback));
        server.SetResponder([&](const RawRequest &r) {
            CannedResponse c = CannedResponse::Of(200, "{}");
            c.keepAlive = true;
            c.hangUp = r.connection == 1 && server.Requests().size() == 4;
            return c;
        });
        QtHttpTransport transport;
        const QUrl url(server.BaseUrl() + "x");
        auto send = [&](bool asPost) {
            std::optional<Platform::HttpResult> result;
            if (asPost)
                transport.Post(url, "{}", "application/json", 5, [&](const Platform::HttpResult &r) { result = r; });
            else
                transport.Get(url, 5, [&](const Platform::HttpResult &r) { result = r; });
            [&] { QTRY_VERIFY_WITH_TIMEOUT(result, 5000); }();
            if (!result)
                result.emplace().networkFailure = true;
            return *result;
        };
        for (int i = 0; i < 3; ++i)
            QVERIFY(!send(i == 1).networkFailure);
        const Platform::HttpResult fourth = send(post);
        QTest::qWait(100);  // a resent request would arrive now
        QCOMPARE(fourth.networkFailure, post);
        QCOMPARE(server.Requests().size(), post ? 4 : 5);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(server.Requests().at(i).connection, 1);
        if (!post)
            QCOMPARE(server.Requests().at(4).connection, 2);
    }

    // The request engine takes an over-large answer for a failed request.
    void oversizedAnswerFailsTheRequest()
    {
        RecordingServer server;
        QVERIFY(server.Listen(Loopback));
        server.SetResponder([](const RawRequest &) { return CannedResponse::Of(200, QByteArray(5000, '{')); });
        QtHttpTransport transport;
        transport.SetAnswerLimits(4096, 4096);
        WebExecutor web(transport, server.BaseUrl());
        web.SetIsPublicIP(true);
        std::optional<std::pair<QString, bool>> got;
        std::optional<bool> posted;
        web.GetCurrentState("t1", nullptr, [&](const QString &t, bool ok) { got = {t, ok}; });
        web.SetSettings({}, "t1", nullptr, [&](bool ok) { posted = ok; });
        QTRY_VERIFY_WITH_TIMEOUT(got && posted, 5000);
        QVERIFY(!got->second);
        QCOMPARE(got->first, "Answer too large (over 4096 bytes): " + server.BaseUrl() + "GetCurrentState");
        QVERIFY(!*posted);
    }
};

QTEST_GUILESS_MAIN(TestWire)
#include "tst_wire.moc"
