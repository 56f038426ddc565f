// SPDX-License-Identifier: Apache-2.0
#include "platform/Logging.h"
#include "support/FakeHttpTransport.h"
#include "web/IDs.h"
#include "web/WebExecutor.h"

#include <QTest>

#include <functional>
#include <memory>

using Platform::FakeHttpTransport;
using Tobrin::Pelmora::RC::IDs;
using Tobrin::Pelmora::RC::Web::WebExecutor;
namespace Models = Tobrin::Pelmora::RC::Web::Models;

using Invoke = std::function<void(WebExecutor &)>;
// Drives WebExecutor against a fake transport that records requests and answers them when the test
// says so, which lets addresses, bodies, timeouts and callbacks be checked without a network. A
// test usually builds a Fixture, calls a request method, then reads or answers the recorded
// request by its index. The index is the order of sending, counted from 0. Requests that fail
// before sending get no index, and their callbacks arrive through the event loop, so those tests
// have to let it run. The table tests take their rows from the _data method of the same name.
Q_DECLARE_METATYPE(Invoke)
Q_DECLARE_METATYPE(FakeHttpTransport::Method)

namespace {

// Like the two addresses below, this one ends in a slash because request names are appended to it
// without a separator.
const QString Proxy = QStringLiteral("http://proxy.test/");
const QString Cloud = QStringLiteral("https://cloud.test/api/apps/");
const QString Studio = QStringLiteral("http://10.0.0.5:8973/");

// The body is compared byte for byte, so key order, spacing and number format all count. Fields
// the test leaves unset still have to appear, as false or 0.
const QByteArray SettingsBody = "{\"AutomaticLoginOfBikes\":true,\"AutomaticLoginOfHRSensors\":false,"
                                "\"IsCompetitionWATT\":false,\"IsDemoMode\":false,\"IsIntensityProfileOnBottom\":false,"
                                "\"IsWaspUSB\":true,\"MaximalCountOfEmulatedDevices\":12,\"RandomIntervalGauges\":0,"
                                "\"RandomIntervalMap\":0,\"RandomIntervalZoom\":30}";
// Spacing is part of the expected bytes: the quoted texts here follow a colon and a blank, the
// other values a colon alone. The two texts left unset differ as well, HrmBeltId going out as ""
// and PhoneNumber as null.
const QByteArray HideShowUserBody = "{\"HrmBeltId\": \"\",\"IsActive\":true,\"NickName\": \"Ann \\\"The Rocket\\\"\","
                                    "\"PhoneNumber\":null,\"PowerDevice\": \"P-1\",\"TobrinId\":77}";
// Unlike HrmBeltId above, an empty Name or TeamNumber is written as null here. The bike {"", "3",
// ""} therefore becomes Name null, Number "3", TeamNumber null.
const QByteArray TeamsBody = "{\"Bikes\":[{\"Name\":\"Ann\",\"Number\":\"1\",\"TeamNumber\":\"0\"},"
                             "{\"Name\":\"Bob \\\"B\\\"\",\"Number\":\"2\",\"TeamNumber\":null},"
                             "{\"Name\":null,\"Number\":\"3\",\"TeamNumber\":null}],\"TeamsCount\":2}";
// The user is a nested object. The belt left unset is sent as "" rather than null, and the weight
// keeps its fraction without quotes.
const QByteArray BookingBody =
    "{\"SessionId\":\"S-1\",\"User\":{\"BeltId\":\"\",\"BikeId\":\"12\",\"FTP\":250,\"FirstName\":\"Ann\","
    "\"MaxPulse\":182,\"PhoneNumber\":\"4917612345\",\"Weight\":61.5,\"WeightUnits\":\"kg\"}}";

// For tests that look just at the request sent and not at its answer.
WebExecutor::GetCallback IgnoreText()
{
    return [](const QString &, bool) {};
}
WebExecutor::PostCallback IgnoreFlag()
{
    return [](bool) {};
}

// Keeps the latest answer and counts the calls, so a test can tell a callback that never came from
// one that came twice.
struct GetAnswer {
    int calls = 0;
    QString text;
    bool ok = false;
    // The lambda holds a pointer to this object, so the GetAnswer must stay in place and outlive
    // the request it was passed to.
    WebExecutor::GetCallback Callback()
    {
        return [this](const QString &t, bool o) {
            ++calls;
            text = t;
            ok = o;
        };
    }
};

struct Fixture {
    FakeHttpTransport transport;
    WebExecutor web{transport, Proxy, Cloud};
    Fixture() { web.SetBaseIP("10.0.0.5"); }
};

}  // namespace

class TestWebExecutor : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Qt Test calls this before each test function and each row. With debug output on, the log
    // checks cover the debug lines of these categories too, which matters most where a test
    // demands that a text is absent.
    void init() { QLoggingCategory::setFilterRules(QStringLiteral("pelmora.*.debug=true")); }

    // Each row holds a call to make plus the method, address and timeout it must produce. A new
    // request method of the executor needs a row here to have its address checked.
    void addressOfEveryRequest_data()
    {
        QTest::addColumn<Invoke>("invoke");
        QTest::addColumn<FakeHttpTransport::Method>("method");
        QTest::addColumn<QString>("url");
        QTest::addColumn<double>("timeout");
        using M = FakeHttpTransport::Method;
        // The rows run after this function has returned, so the stored lambdas copy the token
        // through [=]. Capturing it by reference would leave them with a dangling reference.
        const QString t = "t1";
        // Ten seconds is the normal limit. The four Update requests pass 300 instead, and their
        // row names say "long".
        auto get = [&](const char *name, Invoke fn, const QString &url, double timeout = 10) {
            QTest::newRow(name) << fn << M::Get << url << timeout;
        };
        // Capturing by reference is fine in these helpers because they are called just while this
        // function runs.
        auto post = [&](const char *name, Invoke fn, const QString &url) {
            QTest::newRow(name) << fn << M::Post << url << 10.0;
        };
        auto studio = [](const QString &rest) { return Studio + rest; };

        get(
            "Disconnect", [=](WebExecutor &w) { w.Disconnect(t, nullptr, IgnoreText()); },
            studio("disconnect?token=t1"));
        get(
            "Release", [=](WebExecutor &w) { w.Release(t, nullptr, IgnoreText()); }, studio("ReleaseBikes?token=t1"));
        get(
            "GetCurrentState", [=](WebExecutor &w) { w.GetCurrentState(t, nullptr, IgnoreText()); },
            studio("GetCurrentState?token=t1"));
        get(
            "GetSettings", [=](WebExecutor &w) { w.GetSettings(t, nullptr, IgnoreText()); },
            studio("getSettings?token=t1"));
        // Even for a POST the token travels in the query; the body carries the model alone. A
        // default model is enough here because postHeadersAndBodies checks the bodies.
        post(
            "SetSettings", [=](WebExecutor &w) { w.SetSettings({}, t, nullptr, IgnoreFlag()); },
            studio("setSettings?token=t1"));
        get(
            "IpClick", [=](WebExecutor &w) { w.IpClick("next", t, nullptr, IgnoreText()); },
            studio("ipclick?button=next&token=t1"));
        get(
            "CoClick mixed case", [=](WebExecutor &w) { w.CoClick("Script", t, nullptr, IgnoreText()); },
            studio("coclick?button=Script&token=t1"));
        get(
            "IpSetVolume", [=](WebExecutor &w) { w.IpSetVolume(25, t, nullptr, IgnoreText()); },
            studio("IpSetVolume?volume=25&token=t1"));
        get(
            "CoSetVolume", [=](WebExecutor &w) { w.CoSetVolume(100, t, nullptr, IgnoreText()); },
            studio("cosetvolume?volume=100&token=t1"));
        get(
            "CoSetHCPMode", [=](WebExecutor &w) { w.CoSetHCPMode(1250, t, nullptr, IgnoreText()); },
            studio("COSetHCPMode?ftp=1250&token=t1"));
        get(
            "CoGetTeams", [=](WebExecutor &w) { w.CoGetTeams(t, nullptr, IgnoreText()); },
            studio("COGetTeams?token=t1"));
        post(
            "SetTeamBikes", [=](WebExecutor &w) { w.SetTeamBikes({}, t, nullptr, IgnoreFlag()); },
            studio("COSetTeams?token=t1"));
        get(
            "SetGauge", [=](WebExecutor &w) { w.SetGauge("PowerHr", t, nullptr, IgnoreText()); },
            studio("SetGauge?gauge=PowerHr&token=t1"));
        get(
            "GetPopupScriptClosed", [=](WebExecutor &w) { w.GetPopupScriptClosed(t, nullptr, IgnoreText()); },
            studio("IPCloseScriptPopup?token=t1"));
        get(
            "AutoEndPopup", [=](WebExecutor &w) { w.AutoEndPopup(t, nullptr, IgnoreText()); },
            studio("AutoEndPopupYesClicked?token=t1"));
        get(
            "VideoFailedClose", [=](WebExecutor &w) { w.VideoFailedClose(t, nullptr, IgnoreText()); },
            studio("VideoFailPopupClicked?token=t1"));
        get(
            "GetHideShowUsers", [=](WebExecutor &w) { w.GetHideShowUsers(t, nullptr, IgnoreText()); },
            studio("GetHideShowUsers?token=t1"));
        post(
            "SetHideShowUser", [=](WebExecutor &w) { w.SetHideShowUser({}, t, nullptr, IgnoreFlag()); },
            studio("SetHideShowUser?token=t1"));
        get(
            "SetHideShowUsers true", [=](WebExecutor &w) { w.SetHideShowUsers(true, t, nullptr, IgnoreText()); },
            studio("SetHideShowUsers?IsActive=True&token=t1"));
        get(
            "SetHideShowUsers false", [=](WebExecutor &w) { w.SetHideShowUsers(false, t, nullptr, IgnoreText()); },
            studio("SetHideShowUsers?IsActive=False&token=t1"));
        get(
            "HideBookedUsers", [=](WebExecutor &w) { w.HideBookedUsers(t, nullptr, IgnoreText()); },
            studio("HideBookedUsers?token=t1"));
        get(
            "GetInstructors", [=](WebExecutor &w) { w.GetInstructors(t, nullptr, IgnoreText()); },
            studio("getinstructors?token=t1"));
        get(
            "GetRoutes", [=](WebExecutor &w) { w.GetRoutes("Coach 7", t, nullptr, IgnoreText()); },
            studio("getRoutes?instructor=Coach%207&token=t1"));
        get(
            "GetVideos", [=](WebExecutor &w) { w.GetVideos("Coach 7", t, nullptr, IgnoreText()); },
            studio("getvideos?instructor=Coach%207&token=t1"));
        get(
            "GetMusic", [=](WebExecutor &w) { w.GetMusic("Coach 7", t, nullptr, IgnoreText()); },
            studio("getmusic?instructor=Coach%207&token=t1"));
        get(
            "SelectRoute token in the middle",
            [=](WebExecutor &w) { w.SelectRoute(t, "Coach 7", "Hill & Dale", nullptr, IgnoreText()); },
            studio("SelectRoute?instructor=Coach%207&token=t1&routeName=Hill%20%26%20Dale"));
        get(
            "SelectVideo", [=](WebExecutor &w) { w.SelectVideo(t, "Coach 7", "Alps #2", nullptr, IgnoreText()); },
            studio("selectVideo?instructor=Coach%207&token=t1&videoName=Alps%20%232"));
        get(
            "SelectMusic", [=](WebExecutor &w) { w.SelectMusic(t, "Coach 7", "Café", nullptr, IgnoreText()); },
            studio("selectMusic?instructor=Coach%207&token=t1&musicName=Caf%C3%A9"));
        get(
            "SetFavorite",
            [=](WebExecutor &w) {
                // The constant Profile holds the text "Route", so that is what appears after Type=
                // in the address. The capital T of that key is part of the expected text.
                w.SetFavorite("Coach 7", "Ride", IDs::WebRequests::FavouriteType::Profile, t, nullptr, IgnoreText());
            },
            studio("setFavorite?instructor=Coach%207&name=Ride&Type=Route&token=t1"));
        get(
            "StopRoute", [=](WebExecutor &w) { w.StopRoute(t, nullptr, IgnoreText()); }, studio("stopRoute?token=t1"));
        get(
            "StopVideo", [=](WebExecutor &w) { w.StopVideo(t, nullptr, IgnoreText()); }, studio("stopVideo?token=t1"));
        get(
            "StopMusic", [=](WebExecutor &w) { w.StopMusic(t, nullptr, IgnoreText()); }, studio("stopMusic?token=t1"));
        get(
            "UpdateAll long", [=](WebExecutor &w) { w.UpdateAll(t, nullptr, IgnoreText()); },
            studio("UpdateAll?token=t1"), 300);
        get(
            "UpdateVideos long", [=](WebExecutor &w) { w.UpdateVideos(t, nullptr, IgnoreText()); },
            studio("UpdateVideos?token=t1"), 300);
        get(
            "UpdateMusic long", [=](WebExecutor &w) { w.UpdateMusic(t, nullptr, IgnoreText()); },
            studio("UpdateMusic?token=t1"), 300);
        get(
            "UpdateRoutes long", [=](WebExecutor &w) { w.UpdateRoutes(t, nullptr, IgnoreText()); },
            studio("UpdateRoutes?token=t1"), 300);
        get(
            "GetCurrentExternalState", [=](WebExecutor &w) { w.GetCurrentExternalState(t, 1, nullptr, IgnoreText()); },
            studio("GetCurrentExternalState?token=t1&id=1"));
        get(
            "GetExternalScreens", [=](WebExecutor &w) { w.GetExternalScreens(t, nullptr, IgnoreText()); },
            studio("GetExternalScreens?token=t1"));
        get(
            "GetSchedules", [=](WebExecutor &w) { w.GetSchedules(t, nullptr, IgnoreText()); },
            studio("GetSchedules?token=t1"));
        get(
            "DeleteSchedule", [=](WebExecutor &w) { w.DeleteSchedule("s-9", t, nullptr, IgnoreText()); },
            studio("DeleteSchedule?id=s-9&token=t1"));
        get(
            "GetSessions", [=](WebExecutor &w) { w.GetSessions(t, nullptr, IgnoreText()); },
            studio("GetSessions?token=t1"));
        get(
            "GetSessionsDetails", [=](WebExecutor &w) { w.GetSessionsDetails("12/24/2018", t, nullptr, IgnoreText()); },
            studio("GetSessionsDetails?date=12%2F24%2F2018&token=t1"));
        get(
            "GetSessionBookings", [=](WebExecutor &w) { w.GetSessionBookings("42", t, nullptr, IgnoreText()); },
            studio("GetSessionBookings?sessionid=42&token=t1"));
        get(
            "GetSessionBikes of a session", [=](WebExecutor &w) { w.GetSessionBikes("42", t, nullptr, IgnoreText()); },
            studio("GetSessionBikes?sessionid=42&token=t1"));
        get(
            "GetSessionBikes", [=](WebExecutor &w) { w.GetSessionBikes(t, nullptr, IgnoreText()); },
            studio("GetSessionBikes?token=t1"));
        get(
            "CancelBooking", [=](WebExecutor &w) { w.CancelBooking(t, 17, nullptr, IgnoreText()); },
            studio("RemoveBookingById?bookingId=17&token=t1"));
        get(
            "ConfirmPhone", [=](WebExecutor &w) { w.ConfirmPhone(4917612345ULL, t, nullptr, IgnoreText()); },
            studio("ConfirmPhone?phoneNumber=4917612345&token=t1"));
        get(
            "ConfirmPhone with session and bike",
            [=](WebExecutor &w) { w.ConfirmPhone(49, "42", "7", t, nullptr, IgnoreText()); },
            studio("ConfirmPhone?phoneNumber=49&sessionid=42&bikeid=7&token=t1"));
        post(
            "ConfirmBooking", [=](WebExecutor &w) { w.ConfirmBooking({}, t, nullptr, IgnoreFlag()); },
            studio("confirmBooking?token=t1"));
        get(
            "GetLocationBelts", [=](WebExecutor &w) { w.GetLocationBelts(t, nullptr, IgnoreText()); },
            studio("GetLocationBelts?token=t1"));
        get(
            "token escaped", [](WebExecutor &w) { w.GetCurrentState("a&b#c d", nullptr, IgnoreText()); },
            studio("GetCurrentState?token=a%26b%23c%20d"));

        get(
            "Connect on the LAN has no query", [](WebExecutor &w) { w.Connect("10.0.0.7", nullptr, IgnoreText()); },
            "http://10.0.0.7:8973/connect");
        get(
            "Connect again", [](WebExecutor &w) { w.Connect(nullptr, IgnoreText()); }, studio("connect"));
        get(
            "Connect through the proxy",
            [](WebExecutor &w) {
                // With the proxy flag set, the address passed to Connect plays no part in the
                // result. The location ID takes its place in the query, escaped like other values:
                // the slash becomes %2F, the blank %20 and the two UTF-8 bytes of the umlaut
                // %C3%A4.
                w.SetIsPublicIP(true);
                w.SetLocationID("loc/1 ä");
                w.Connect("10.0.0.7", nullptr, IgnoreText());
            },
            Proxy + "connect?locationId=loc%2F1%20%C3%A4");
        get(
            "Connect again through the proxy",
            [](WebExecutor &w) {
                // The overload without an address must lead to the same form of proxy address as
                // the one above.
                w.SetIsPublicIP(true);
                w.SetLocationID("abc");
                w.Connect(nullptr, IgnoreText());
            },
            Proxy + "connect?locationId=abc");
        get(
            "studio request through the proxy",
            [=](WebExecutor &w) {
                // The flag swaps the base address and nothing else. The location ID is expected in
                // connect requests, while this one carries the token alone.
                w.SetIsPublicIP(true);
                w.GetCurrentState(t, nullptr, IgnoreText());
            },
            Proxy + "GetCurrentState?token=t1");
        get(
            "IPv6 studio address",
            [=](WebExecutor &w) {
                // The address is given bare and the executor adds the brackets. Without them the
                // colons of the address could not be told from the one before the port.
                w.SetBaseIP("fd00::5");
                w.GetCurrentState(t, nullptr, IgnoreText());
            },
            "http://[fd00::5]:8973/GetCurrentState?token=t1");
        get(
            "host name studio address",
            [=](WebExecutor &w) {
                // Host names are accepted as well as numeric addresses and get the same fixed
                // port.
                w.SetBaseIP("studio-1.club.example");
                w.GetCurrentState(t, nullptr, IgnoreText());
            },
            "http://studio-1.club.example:8973/GetCurrentState?token=t1");

        get(
            "GetLocationNetwork",
            [](WebExecutor &w) { w.GetLocationNetwork("a+b@x.org", "p&w=1 %", nullptr, IgnoreText()); },
            Cloud + "GetLocationNetworks?instructorEmail=a%2Bb%40x.org&password=p%26w%3D1%20%25");
        get(
            "GetUpdateLocation", [](WebExecutor &w) { w.GetUpdateLocation("N-1", "dev 1", nullptr, IgnoreText()); },
            Cloud + "GetLocationNetworks?deviceId=dev%201&locationIds=N-1");
        get(
            "RequestRemoteControlAccess",
            [](WebExecutor &w) { w.RequestRemoteControlAccess("i@x.org", "dev", "N-1", nullptr, IgnoreText()); },
            Cloud + "RequestRemoteControlAccess?instructorEmail=i%40x.org&deviceId=dev&locationId=N-1");
        get(
            "ResetRemoteControlAccess",
            [](WebExecutor &w) { w.ResetRemoteControlAccess("dev", nullptr, IgnoreText()); },
            Cloud + "ResetRemoteControlAccess?deviceId=dev");
        get(
            "cloud ignores the proxy flag",
            [](WebExecutor &w) {
                // The flag chooses between the studio and the proxy base. Cloud requests are built
                // on their own base address, so setting it must change nothing here.
                w.SetIsPublicIP(true);
                w.ResetRemoteControlAccess("dev", nullptr, IgnoreText());
            },
            Cloud + "ResetRemoteControlAccess?deviceId=dev");
    }
    void addressOfEveryRequest()
    {
        QFETCH(Invoke, invoke);
        QFETCH(FakeHttpTransport::Method, method);
        QFETCH(QString, url);
        QFETCH(double, timeout);
        Platform::LogCapture log(false);
        // A new Fixture for each row keeps a proxy flag or base address set by one row from
        // reaching the next.
        Fixture f;
        invoke(f.web);
        // The count comes first because a failed QCOMPARE leaves the function, so At(0) is not
        // read when nothing was sent. It also catches a call that sends twice.
        QCOMPARE(f.transport.Count(), 1);
        QCOMPARE(f.transport.UrlAt(0), url);
        QCOMPARE(f.transport.At(0).method, method);
        QCOMPARE(f.transport.At(0).timeoutSeconds, timeout);
    }

    // Changes the settings while requests are still open. Request 0 must keep the studio address
    // and request 1 the proxy address, while GetBaseURL already reports the newest setting,
    // 10.0.0.6.
    void addressIsFixedWhenTheCallIsMade()
    {
        Fixture f;
        f.web.GetCurrentState("t1", nullptr, IgnoreText());
        f.web.SetIsPublicIP(true);
        f.web.GetCurrentState("t1", nullptr, IgnoreText());
        f.web.SetIsPublicIP(false);
        f.web.SetBaseIP("10.0.0.6");
        // The answer arrives after both changes, which shows that completing a request does not
        // build its address again.
        f.transport.Answer(0, 200, "{}");
        QCOMPARE(f.transport.UrlAt(0), Studio + "GetCurrentState?token=t1");
        QCOMPARE(f.transport.UrlAt(1), Proxy + "GetCurrentState?token=t1");
        QCOMPARE(f.web.GetBaseURL(), QString("http://10.0.0.6:8973/"));
    }

    void defaultsAreTheBuildSettings()
    {
        FakeHttpTransport transport;
        // Without explicit base addresses the executor takes the proxy and cloud addresses from
        // the build settings.
        WebExecutor web(transport);
        QCOMPARE(web.IPPublicUrl(), QString(PELMORA_PROXY_URL));
        QCOMPARE(web.CloudBaseUrl(), QString(PELMORA_CLOUD_URL));
        // There is no built-in studio address: it stays empty until one is set, whereas the proxy
        // base is usable as soon as the flag is on.
        QVERIFY(web.IPBaseUrl().isEmpty());
        QVERIFY(!web.IsPublicIP());
        web.SetIsPublicIP(true);
        QCOMPARE(web.GetBaseURL(), QString(PELMORA_PROXY_URL));
    }

    void setBaseIPLogsTheAddress()
    {
        // The capture has to exist before the Fixture, because the line it looks for is written by
        // SetBaseIP inside the Fixture's constructor.
        Platform::LogCapture log(false);
        Fixture f;
        QVERIFY(log.Contains("Connect Saved http://10.0.0.5:8973/"));
    }

    // An empty base marks an address that must be refused. The accepted rows show the rule: a bare
    // IPv4 address, IPv6 address or host name, to which scheme, port and closing slash are added.
    void studioAddressIsValidated_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("base");
        QTest::newRow("IPv4") << "192.168.1.20"
                              << "http://192.168.1.20:8973/";
        QTest::newRow("IPv6") << "::1"
                              << "http://[::1]:8973/";
        QTest::newRow("host name") << "studio-pc.local"
                                   << "http://studio-pc.local:8973/";
        QTest::newRow("single label") << "studio"
                                      << "http://studio:8973/";
        // From this row on the text is not a bare, well-formed host. Here the slash would end the
        // host early and push the port into the path.
        QTest::newRow("path") << "10.0.0.5/evil"
                              << "";
        QTest::newRow("query") << "evil.test?x="
                               << "";
        QTest::newRow("user info") << "me@evil.test"
                                   << "";
        // The port is fixed at 8973 and added by the executor, so an address that brings its own
        // is refused rather than merged.
        QTest::newRow("port") << "10.0.0.5:80"
                              << "";
        QTest::newRow("blank inside") << "10.0.0 .5"
                                      << "";
        QTest::newRow("trailing blank") << "10.0.0.5 "
                                        << "";
        QTest::newRow("empty") << ""
                               << "";
        // Brackets are added to IPv6 addresses afterwards, so ::1 is accepted while the form
        // already in brackets is not.
        QTest::newRow("bracketed") << "[::1]"
                                   << "";
        // Made of digits and dots alone, this would pass a simple check for host name characters.
        // Such a text must be a complete IPv4 address, so neither this row nor 10.5 below may fall
        // back to being a host name.
        QTest::newRow("IPv4 out of range") << "10.0.0.256"
                                           << "";
        QTest::newRow("short IPv4") << "10.5"
                                    << "";
        QTest::newRow("fragment") << "h#x"
                                  << "";
        QTest::newRow("scheme") << "http://h"
                                << "";
        QTest::newRow("zone id") << "fe80::1%eth0"
                                 << "";
    }
    void studioAddressIsValidated()
    {
        QFETCH(QString, address);
        QFETCH(QString, base);
        Platform::LogCapture log(false);
        // A refusal comes back as nullopt. It is turned into a null QString, which compares equal
        // to the empty base of the row.
        QCOMPARE(WebExecutor::StudioBaseUrl(address).value_or(QString()), base);

        // A refused address fails the connect through its callback and sends nothing.
        FakeHttpTransport transport;
        // No SetBaseIP here, so the address given to Connect is the single source of the studio
        // address.
        WebExecutor web(transport, Proxy, Cloud);
        GetAnswer answer;
        web.Connect(address, nullptr, answer.Callback());
        if (base.isEmpty()) {
            QCOMPARE(answer.calls, 0);  // never before the call has returned
            // The failure is delivered through the event loop, which QTRY_COMPARE keeps running
            // until the callback has come or the wait times out.
            QTRY_COMPARE(answer.calls, 1);
            QVERIFY(!answer.ok);
            QCOMPARE(transport.Count(), 0);
            QVERIFY(log.Contains("Refused studio address"));
            // A refused address must not be stored either, or later requests would be built on it.
            QVERIFY(web.IPBaseUrl().isEmpty());
        } else {
            QCOMPARE(transport.Count(), 1);
            QCOMPARE(transport.UrlAt(0), base + "connect");
        }
    }

    void badBaseAddressStopsStudioRequests()
    {
        Platform::LogCapture log(false);
        Fixture f;
        // The Fixture had already set a valid address. A refused one does not leave that in force:
        // the next studio request must fail instead of going to 10.0.0.5.
        QVERIFY(!f.web.SetBaseIP("10.0.0.9/x?"));
        GetAnswer answer;
        f.web.GetCurrentState("t1", nullptr, answer.Callback());
        QTRY_COMPARE(answer.calls, 1);
        QVERIFY(!answer.ok);
        QCOMPARE(f.transport.Count(), 0);
    }

    void noParameterValueFailsWithoutSending()
    {
        Platform::LogCapture log(false);
        Fixture f;
        GetAnswer answer;
        // nullopt is what UrlCreator returns when no pair has a value, so this is the path a
        // request takes when its parameters are all null.
        f.web.DefaultGetRequest(std::nullopt, nullptr, answer.Callback());
        // Starts as true, so the wait below can end well just when the callback has really run and
        // reported false.
        bool posted = true;
        f.web.DefaultPostRequest(std::nullopt, "{}", nullptr, [&](bool ok) { posted = ok; });
        QTRY_COMPARE(answer.calls, 1);
        QVERIFY(!answer.ok);
        QTRY_VERIFY(!posted);
        QCOMPARE(f.transport.Count(), 0);
    }

    // Slider positions run from 0 to 1 and volumes from 0 to 100. Exact halves go to the even
    // neighbour, and positions outside the range are held at its ends.
    void volumeRoundsHalfToEven_data()
    {
        QTest::addColumn<double>("position");
        QTest::addColumn<int>("volume");
        QTest::newRow("0.25") << 0.25 << 25;
        QTest::newRow("1.0") << 1.0 << 100;
        QTest::newRow("0") << 0.0 << 0;
        // 0.125 gives 12.5, halfway between 12 and 13, and the even one is 12. Rounding halves up
        // would give 13, so this row tells the two rules apart; 13.5 in the next row gives 14
        // either way.
        QTest::newRow("0.125 half down to even") << 0.125 << 12;
        QTest::newRow("0.135 half up to even") << 0.135 << 14;
        QTest::newRow("0.994") << 0.994 << 99;
        // 1.5 would be 150 without the upper limit, and -0.2 in the next row would be -20 without
        // the lower one.
        QTest::newRow("above 1") << 1.5 << 100;
        QTest::newRow("below 0") << -0.2 << 0;
    }
    void volumeRoundsHalfToEven()
    {
        QFETCH(double, position);
        QFETCH(int, volume);
        QCOMPARE(WebExecutor::VolumeFromSlider(position), volume);
    }

    void getAnswerClassification_data()
    {
        QTest::addColumn<bool>("longGet");
        QTest::addColumn<QString>("outcome");  // HTTP status, "refused" or "timeout"
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("text");  // the body, or a part of the description
        QTest::addColumn<QString>("logLine");
        QTest::newRow("200") << false << "200" << true << "body"
                             << "";
        QTest::newRow("204 empty") << false << "204" << true << ""
                                   << "";
        // The highest status that still counts as success; the next row, 400, is the first
        // failure.
        QTest::newRow("399") << false << "399" << true << "body"
                             << "";
        // For normal requests 400 and 401 hand the server's body to the callback although the flag
        // is false. Other failures replace the body with a description.
        QTest::newRow("400 body") << false << "400" << false << "body"
                                  << "";
        // The one row that expects "Error 401" in the log; the final check of the test relies on
        // this.
        QTest::newRow("401 body") << false << "401" << false << "body"
                                  << "Error 401";
        QTest::newRow("404 description") << false << "404" << false << "HTTP error 404"
                                         << "";
        QTest::newRow("500 description") << false << "500" << false << "HTTP error 500"
                                         << "";
        QTest::newRow("refused") << false << "refused" << false << "Connection refused"
                                 << "";
        QTest::newRow("timeout") << false << "timeout" << false << "timeout"
                                 << "";
        QTest::newRow("long 200") << true << "200" << true << "body"
                                  << "";
        // Long requests treat 400 and 401 like other failures: the callback gets a description
        // instead of the body, and "Request error" is logged.
        QTest::newRow("long 400 description") << true << "400" << false << "HTTP error 400"
                                              << "Request error";
        QTest::newRow("long 401 description") << true << "401" << false << "HTTP error 401"
                                              << "Request error";
        QTest::newRow("long refused") << true << "refused" << false << "Connection refused"
                                      << "Request error";
        QTest::newRow("long timeout") << true << "timeout" << false << "timeout"
                                      << "Request error";
    }
    void getAnswerClassification()
    {
        QFETCH(bool, longGet);
        QFETCH(QString, outcome);
        QFETCH(bool, ok);
        QFETCH(QString, text);
        QFETCH(QString, logLine);
        Platform::LogCapture log(false);
        Fixture f;
        GetAnswer answer;
        // UpdateAll stands for the requests with the 300 second limit and GetCurrentState for the
        // normal ones.
        if (longGet)
            f.web.UpdateAll("SECRET-T", nullptr, answer.Callback());
        else
            f.web.GetCurrentState("SECRET-T", nullptr, answer.Callback());
        // Rows that expect a description send a different body. Were it passed through by mistake,
        // it would not contain the expected words and the check would fail.
        const QByteArray body = text == "body" ? QByteArray("body") : QByteArray("should not be seen");
        if (outcome == "refused")
            f.transport.Refuse(0);
        else if (outcome == "timeout")
            f.transport.TimeOut(0);
        else
            f.transport.Answer(0, outcome.toInt(), outcome == "204" ? QByteArray() : body);
        // No waiting is needed here: for a request that was sent, the callback runs while the fake
        // transport delivers the outcome.
        QCOMPARE(answer.calls, 1);
        QCOMPARE(answer.ok, ok);
        if (text == "body" || text.isEmpty()) {
            QCOMPARE(answer.text, text);
        } else {
            QVERIFY2(answer.text.contains(text, Qt::CaseInsensitive), qPrintable(answer.text));
            // The description names the request by its redacted address, so a reader can see which
            // one failed. The checks below require that both the token's value and the word
            // "token" are gone from it.
            QVERIFY(answer.text.contains(Platform::RedactedUrl(f.transport.At(0).url)));
            QVERIFY(!answer.text.contains("SECRET-T"));
            QVERIFY(!answer.text.contains("token"));
        }
        if (!logLine.isEmpty())
            QVERIFY(log.Contains(logLine));
        // An implication: the line may appear just in the row that asks for it. In "long 401
        // description", for example, logLine is "Request error", so finding "Error 401" fails the
        // test.
        QVERIFY(!log.Contains("Error 401") || logLine == "Error 401");
    }

    void answersArriveInCompletionOrder()
    {
        Fixture f;
        QStringList order;
        f.web.GetCurrentState("t1", nullptr, [&](const QString &t, bool) { order << t; });
        f.web.GetSettings("t1", nullptr, [&](const QString &t, bool) { order << t; });
        f.web.SetSettings({}, "t1", nullptr, [&](bool) { order << "post"; });
        // Answered in reverse, 2, 1, 0. The callbacks must follow the answers and not the order of
        // sending, so callers cannot count on getting replies in the order they asked.
        f.transport.Answer(2, 200);
        f.transport.Answer(1, 200, "second");
        f.transport.Answer(0, 200, "first");
        QCOMPARE(order, (QStringList{"post", "second", "first"}));
    }

    void postHeadersAndBodies()
    {
        Fixture f;
        // Just the fields that differ from their defaults are set. The rest must still show up in
        // SettingsBody, which checks the defaults of the model too.
        Models::Setting settings;
        settings.AutomaticLoginOfBikes = true;
        settings.IsWaspUSB = true;
        settings.MaximalCountOfEmulatedDevices = 12;
        settings.RandomIntervalZoom = 30;
        f.web.SetSettings(settings, "t1", nullptr, IgnoreFlag());

        Models::HideShowUsers user;
        user.IsActive = true;
        // The quotes inside the name check the JSON escaping: they must arrive as \" in the body.
        user.NickName = "Ann \"The Rocket\"";
        user.PowerDevice = "P-1";
        user.TobrinId = 77;
        f.web.SetHideShowUser(user, "t1", nullptr, IgnoreFlag());

        Models::TeamBikeList teams;
        teams.TeamsCount = 2;
        // Three cases in one list: all fields filled, an empty team number beside a name with
        // quotes, and a bike with nothing but its number. Empty texts turn into null in TeamsBody.
        teams.Bikes = {{"Ann", "1", "0"}, {"Bob \"B\"", "2", ""}, {"", "3", ""}};
        f.web.SetTeamBikes(teams, "t1", nullptr, IgnoreFlag());

        Models::BookingModel booking;
        booking.SessionId = "S-1";
        booking.User.BikeId = "12";
        booking.User.FTP = 250;
        booking.User.FirstName = "Ann";
        booking.User.MaxPulse = 182;
        booking.User.PhoneNumber = "4917612345";
        booking.User.Weight = 61.5;
        booking.User.WeightUnits = "kg";
        f.web.ConfirmBooking(booking, "t1", nullptr, IgnoreFlag());

        // The index used below is the order of the four calls above, so a call added or moved
        // there shifts the bodies compared at the end.
        QCOMPARE(f.transport.Count(), 4);
        for (qsizetype i = 0; i < 4; ++i) {
            QCOMPARE(f.transport.At(i).method, FakeHttpTransport::Method::Post);
            QCOMPARE(f.transport.At(i).contentType, QByteArray("application/json"));
            QCOMPARE(f.transport.At(i).timeoutSeconds, 10.0);
        }
        QCOMPARE(f.transport.At(0).body, SettingsBody);
        QCOMPARE(f.transport.At(1).body, HideShowUserBody);
        QCOMPARE(f.transport.At(2).body, TeamsBody);
        QCOMPARE(f.transport.At(3).body, BookingBody);
    }

    void postOutcome_data()
    {
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<bool>("ok");
        QTest::newRow("200") << "200" << true;
        QTest::newRow("400") << "400" << false;
        QTest::newRow("500") << "500" << false;
        QTest::newRow("refused") << "refused" << false;
        QTest::newRow("timeout") << "timeout" << false;
    }
    void postOutcome()
    {
        QFETCH(QString, outcome);
        QFETCH(bool, ok);
        Platform::LogCapture log(false);
        Fixture f;
        int calls = 0;
        // Starts as the opposite of the expected value, so a result that was never written cannot
        // match by chance.
        bool result = !ok;
        // A POST callback gets just the flag. The body of the answer does not reach the caller,
        // not even on failure.
        f.web.SetSettings({}, "SECRET-T", nullptr, [&](bool o) {
            ++calls;
            result = o;
        });
        if (outcome == "refused")
            f.transport.Refuse(0);
        else if (outcome == "timeout")
            f.transport.TimeOut(0);
        else
            f.transport.Answer(0, outcome.toInt(), "echo token=SECRET-T");
        // Checked straight after the outcome is delivered, as for GET requests, and exactly one
        // call is allowed.
        QCOMPARE(calls, 1);
        QCOMPARE(result, ok);
        if (!ok) {
            QVERIFY(log.Contains("Error "));
            // The answer body repeats the token on purpose. Neither that body nor the request
            // address may carry it into the log.
            QVERIFY(!log.Contains("SECRET-T"));
        }
    }

    void pictureAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("url");
        // The leading slash is dropped because the studio address already ends in one. The token
        // is joined with & as the address has a query; without one, as in "/pics/a.png", it is
        // joined with a question mark.
        QTest::newRow("relative with a query") << "/img?name=a.png"
                                               << "t1" << Studio + "img?name=a.png&token=t1";
        // An address is absolute because of how it starts. Searching for "http" anywhere in it
        // would take this file name for a full address and send it without base and token.
        QTest::newRow("http inside a relative address") << "/img?name=http.png"
                                                        << "t1" << Studio + "img?name=http.png&token=t1";
        QTest::newRow("relative without a query") << "/pics/a.png"
                                                  << "t1" << Studio + "pics/a.png?token=t1";
        QTest::newRow("no leading slash") << "img?n=1"
                                          << "t1" << Studio + "img?n=1&token=t1";
        QTest::newRow("token escaped") << "/img?name=a.png"
                                       << "a&b#c" << Studio + "img?name=a.png&token=a%26b%23c";
        // Absolute addresses are used as they are and get no token, so the studio token is not
        // passed to another host.
        QTest::newRow("absolute http") << "http://cdn.test/a.png?x=1"
                                       << "t1"
                                       << "http://cdn.test/a.png?x=1";
        // The scheme is recognised in any case, and the address expected at the transport has it
        // in lower case.
        QTest::newRow("absolute HTTPS any case") << "HTTPS://cdn.test/a.png"
                                                 << "t1"
                                                 << "https://cdn.test/a.png";
    }
    void pictureAddress()
    {
        QFETCH(QString, address);
        QFETCH(QString, token);
        QFETCH(QString, url);
        Fixture f;
        f.web.GetRoutePicture(address, token, nullptr, [](const std::optional<QImage> &) {});
        QCOMPARE(f.transport.Count(), 1);
        QCOMPARE(f.transport.At(0).method, FakeHttpTransport::Method::Image);
        QCOMPARE(f.transport.UrlAt(0), url);
        // Pictures have a limit of their own, 30 seconds, between the 10 of normal requests and
        // the 300 of the long ones.
        QCOMPARE(f.transport.At(0).timeoutSeconds, 30.0);
    }

    void pictureOutcome()
    {
        Fixture f;
        QList<std::optional<QImage>> got;
        auto cb = [&](const std::optional<QImage> &image) { got << image; };
        // Four identical requests, so the difference in results comes from the outcomes below and
        // not from the address.
        for (int i = 0; i < 4; ++i)
            f.web.GetRouteImage("/img?name=a.png", "t1", nullptr, cb);
        QImage image(3, 2, QImage::Format_RGB32);
        image.fill(Qt::red);
        f.transport.AnswerImage(0, image);
        f.transport.Answer(1, 404, "not found");
        // Status 200 is not enough: bytes that cannot be read as a picture also end in nullopt,
        // just like the 404 and the refused connection.
        f.transport.Answer(2, 200, "not an image");
        f.transport.Refuse(3);
        QCOMPARE(got.size(), 4);
        QVERIFY(got[0].has_value());
        QCOMPARE(got[0]->size(), QSize(3, 2));
        QVERIFY(!got[1] && !got[2] && !got[3]);
    }

    void destroyedContextDropsTheCallback()
    {
        Platform::LogCapture log(false);
        Fixture f;
        int calls = 0;
        // Stands for an owner that goes away while its requests are open. The context decides
        // whether a callback may still run, here for GET, POST, picture and unsent requests.
        auto row = std::make_unique<QObject>();
        QObject keeper;
        f.web.GetCurrentState("t1", row.get(), [&](const QString &, bool) { ++calls; });
        f.web.SetSettings({}, "t1", row.get(), [&](bool) { ++calls; });
        f.web.GetRoutePicture("/a.png", "t1", row.get(), [&](const std::optional<QImage> &) { ++calls; });
        // Never reaches the transport and so takes no index. The next two requests are therefore 3
        // and 4.
        f.web.DefaultGetRequest(std::nullopt, row.get(), [&](const QString &, bool) { ++calls; });
        // The weights tell the callers apart: 1 for the destroyed context, 10 for the living one,
        // 100 for none at all.
        f.web.GetCurrentState("t1", &keeper, [&](const QString &, bool) { calls += 10; });
        f.web.GetCurrentState("t1", nullptr, [&](const QString &, bool) { calls += 100; });
        // The failure of the unsent request is still waiting in the event loop at this point, so
        // it has to be dropped as well as the three open ones.
        row.reset();
        f.transport.Answer(0, 200, "{}");
        f.transport.Answer(1, 200);
        f.transport.Answer(2, 404);
        f.transport.Answer(3, 200, "{}");
        f.transport.Answer(4, 200, "{}");
        // Runs the event loop once, so a failure that was wrongly kept would be counted before the
        // check.
        QCoreApplication::processEvents();
        // 10 + 100. A callback of the destroyed context that slipped through would make it 111 or
        // more.
        QCOMPARE(calls, 110);
    }

    // An empty callback is allowed for GET, POST, picture and connect requests. The executor has
    // to test for it on success, on failure and when a request fails before sending.
    void requestsWithoutACallback()
    {
        Platform::LogCapture log(false);
        Fixture f;
        f.web.GetCurrentState("t1", nullptr, WebExecutor::GetCallback());
        f.web.SetSettings({}, "t1", nullptr, {});
        f.web.GetRoutePicture("/a.png", "t1", nullptr, {});
        f.web.DefaultGetRequest(std::nullopt, nullptr, {});
        f.web.Connect(QStringLiteral("not an address!"), nullptr, {});
        f.transport.Answer(0, 200, "{}");
        f.transport.Answer(1, 500);
        f.transport.Answer(2, 404);
        // Lets the two failures that were never sent come through the event loop, where an empty
        // callback must not be called.
        QCoreApplication::processEvents();
        // The request without parameters and the one with the bad address were not sent, which
        // leaves three of the five.
        QCOMPARE(f.transport.Count(), 3);
    }

    void executorGoneBeforeTheAnswer()
    {
        FakeHttpTransport transport;
        int calls = 0;
        {
            // The inner block destroys the executor while its request is open, and the transport
            // outlives it. The context is nullptr, so it is the end of the executor itself that
            // must silence the callback.
            WebExecutor web(transport, Proxy, Cloud);
            web.SetBaseIP("10.0.0.5");
            web.GetCurrentState("t1", nullptr, [&](const QString &, bool) { ++calls; });
        }
        transport.Answer(0, 200, "{}");
        QCOMPARE(calls, 0);
    }

    void noSecretInAnyLogLine()
    {
        Platform::LogCapture log(false);
        {
            // The Fixture lives in an inner block, so lines written while it is being destroyed
            // are searched as well.
            Fixture f;
            const QString token = "TOK-SECRET";
            f.web.GetLocationNetwork("i@x.org", "PW-SECRET", nullptr, IgnoreText());
            f.web.GetCurrentState(token, nullptr, IgnoreText());
            f.web.UpdateAll(token, nullptr, IgnoreText());
            f.web.SetSettings({}, token, nullptr, IgnoreFlag());
            f.web.GetRoutePicture("/img?x=1", token, nullptr, [](const std::optional<QImage> &) {});
            f.web.GetVideos("Coach", token, nullptr, IgnoreText());
            // Set after the studio requests, so that just the connect below goes to the proxy with
            // its location ID.
            f.web.SetIsPublicIP(true);
            f.web.SetLocationID("L-1");
            f.web.Connect(nullptr, IgnoreText());
            // Indexes 0 to 6 follow the calls above. The bodies repeat the secret, so logging
            // either an address or an answer would show up, on failures as well as on the final
            // success.
            f.transport.Answer(0, 500, "PW-SECRET");
            f.transport.Answer(1, 401, "TOK-SECRET");
            f.transport.TimeOut(2);
            f.transport.Answer(3, 500, "bad token TOK-SECRET");
            f.transport.Refuse(4);
            f.transport.Answer(5, 400, "TOK-SECRET");
            // A successful connect whose answer body is itself a token in quotes, so success must
            // not log the body either.
            f.transport.Answer(6, 200, "\"TOK-SECRET\"");
        }
        // Guards against an empty pass: with nothing captured, the loop below would find no secret
        // and prove nothing.
        QVERIFY(log.Lines().size() > 3);
        for (const QString &line : log.Texts()) {
            QVERIFY2(!line.contains("TOK-SECRET"), qPrintable(line));
            QVERIFY2(!line.contains("PW-SECRET"), qPrintable(line));
        }
    }
};

QTEST_GUILESS_MAIN(TestWebExecutor)
#include "tst_webexecutor.moc"
