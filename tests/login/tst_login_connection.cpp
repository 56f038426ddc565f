// SPDX-License-Identifier: Apache-2.0
// Saved locations and their stored forms, the connection race over every address, the proxy path and the token.
#include "LoginFixture.h"

#include "platform/Logging.h"

#include <QtTest>

using namespace LoginTest;

namespace {

// The order matters: connect requests go out in this order, and the race test picks addresses by
// index. It also has to stand before Harbour, which copies it during initialisation.
const QList<QString> ThreeIps{QStringLiteral("10.0.0.1"), QStringLiteral("10.0.0.2"), QStringLiteral("10.0.0.3")};
// The capitals in LocationId are deliberate input: the preference and the proxy request must carry
// it as loc-harbour, while the saved list keeps it as written.
const LocationItem Harbour =
    Location(QStringLiteral("net-1"), QStringLiteral("LOC-Harbour"), QStringLiteral("Harbour"), ThreeIps);
const LocationItem Hill =
    Location(QStringLiteral("net-2"), QStringLiteral("loc-hill"), QStringLiteral("Hill"), {QStringLiteral("10.0.1.1")});

// A started scene with a PIN, the account's list shown and a location chosen; its requests are still unanswered.
struct Chosen : Fixture {
    // PIN and saved list must be stored before Start, since the login screen reads them while it
    // starts. After the choice, the access request and the address refresh are open and the PIN
    // panel is up.
    explicit Chosen(const LocationItem &location = Harbour, const QList<LocationItem> &saved = {})
    {
        StorePin();
        StoreLocations(saved);
        Start();
        QList<LocationItem> list{location};
        ChooseFromList(list, 0);
    }
    void GrantAccess(const QString &id)
    {
        for (qsizetype i : Pending(QStringLiteral("RequestRemoteControlAccess")))
            if (Query(i, "locationId") == id)
                Answer(i, 200, "\"granted\"");
    }
};

}  // namespace

// A choice stores the location's id and addresses, asks for access and refreshes the addresses.
// Entering the PIN then sends connect to each stored address, or once to the proxy if the public
// toggle is on, and the first success sets the token and the base address. A location goes into
// the saved list only if its access was granted before that success. The tests keep the requests
// open and answer them in chosen orders, as most of the rules concern answers that come late.
class TestLoginConnection : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void storedLists_data();
    void storedLists();
    void writtenForm();
    void token_data();
    void token();
    void connectRace_data();
    void connectRace();
    void answersOfAnEarlierAttemptAreIgnored();
    void noStoredAddresses();
    void chosenLocationIsStored();
    void addressRefreshOfAnotherLocationIsIgnored();
    void saveLocation_data();
    void saveLocation();
    void proxy_data();
    void proxy();
    void proxyWithoutLocationId();
    void singleSavedLocation_data();
    void singleSavedLocation();
};

void TestLoginConnection::storedLists_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("locations");

    // A null string, not an empty one: it tells the test to leave the key unset.
    QTest::newRow("missing") << QString() << 0;
    QTest::newRow("{}") << QStringLiteral("{}") << 0;
    QTest::newRow("empty envelope") << QStringLiteral("{\"Items\":[]}") << 0;
    QTest::newRow("null items") << QStringLiteral("{\"Items\":null}") << 0;
    // Broken JSON counts as an empty list, so the user lands at the cloud login and the start does
    // not fail.
    QTest::newRow("damaged") << QStringLiteral("{\"Items\":[{\"Id\":") << 0;
    // A bare array is the form of a cloud answer. Read as a stored list it gives nothing, because
    // the Items envelope is missing.
    QTest::newRow("bare array is not the stored form") << QStringLiteral("[{\"Name\":\"A\"}]") << 0;
    // The second entry lacks LocationId, IPs and AccessStatus and still counts as a location.
    QTest::newRow("two locations")
        << QStringLiteral("{\"Items\":[{\"Id\":\"1\",\"LocationId\":\"a\",\"Name\":\"A\",\"IPs\":[\"10.0.0.1\"],"
                          "\"AccessStatus\":2},{\"Id\":\"2\",\"Name\":\"B\"}]}")
        << 2;
}

// Covers none and several. Exactly one saved location skips the list and has its own test,
// singleSavedLocation.
void TestLoginConnection::storedLists()
{
    QFETCH(QString, stored);
    QFETCH(int, locations);
    Fixture f;
    f.StorePin();
    if (!stored.isNull())
        f.prefs.SetString(QStringLiteral("Locations"), stored);
    f.Start();
    QCOMPARE(f.login->savedLocationCount(), locations);
    // No saved location: the cloud login; several: their list.
    QCOMPARE(f.CurrentPopup(), locations == 0 ? static_cast<DefaultPopup *>(f.parts.loginPanel)
                                              : static_cast<DefaultPopup *>(f.parts.selectLocationPanel));
}

void TestLoginConnection::writtenForm()
{
    // Id is a null string and IPs an empty list. They must be written as "" and [], not as null or
    // left out.
    const LocationItem bare{{}, QStringLiteral("x"), QStringLiteral("Bare"), {}, 0};
    QCOMPARE(WriteLocationList({Harbour, bare}),
             QStringLiteral("{\"Items\":[{\"Id\":\"net-1\",\"LocationId\":\"LOC-Harbour\",\"Name\":\"Harbour\","
                            "\"IPs\":[\"10.0.0.1\",\"10.0.0.2\",\"10.0.0.3\"],\"AccessStatus\":2},"
                            "{\"Id\":\"\",\"LocationId\":\"x\",\"Name\":\"Bare\",\"IPs\":[],\"AccessStatus\":0}]}"));
    QCOMPARE(WriteIpList(ThreeIps), QStringLiteral("{\"Items\":[\"10.0.0.1\",\"10.0.0.2\",\"10.0.0.3\"]}"));
    QCOMPARE(ReadIpList(WriteIpList(ThreeIps)), ThreeIps);
    QCOMPARE(ReadIpList(QStringLiteral("{}")), QList<QString>{});

    // Found by fuzzing: addresses beginning with byte-order marks lost one at each reading.
    const QString stored =
        QString::fromUtf8("{\"Items\":[\"\xef\xbb\xbf\xef\xbb\xbf\xef\xbb\xbf\xf9\xf9+\xf9\xf9\xf9\xf9\","
                          "\"\xbf"
                          "1\xef\xbb[d\"]}");
    const QList<QString> ips = ReadIpList(stored);
    QCOMPARE(ips.size(), 2);
    QVERIFY(ips.first().startsWith(QString(3, QChar(0xFEFF)) + QChar(QChar::ReplacementCharacter)));
    // One more round trip must change nothing. A reader that dropped one mark at each pass would
    // be left with two of the three here.
    QCOMPARE(ReadIpList(WriteIpList(ips)), ips);
}

void TestLoginConnection::token_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("token");

    QTest::newRow("JSON string") << QStringLiteral("\"a1b2\"") << QStringLiteral("a1b2");
    QTest::newRow("no quotes") << QStringLiteral("a1b2") << QStringLiteral("a1b2");
    // Quotes are removed from the ends for as long as there are any, so two pairs vanish like one.
    QTest::newRow("doubled quotes") << QStringLiteral("\"\"a1b2\"\"") << QStringLiteral("a1b2");
    // Only the ends are trimmed: the quote between a and b belongs to the token, even though the
    // answer is not valid JSON.
    QTest::newRow("inner quote kept") << QStringLiteral("\"a\"b\"") << QStringLiteral("a\"b");
    QTest::newRow("only quotes") << QStringLiteral("\"\"") << QString();
}

// Checks the function by itself first and then the same answer on its way through a real connect,
// which shows that the login uses the trimmed form.
void TestLoginConnection::token()
{
    QFETCH(QString, answer);
    QFETCH(QString, token);
    QCOMPARE(TokenFromAnswer(answer), token);

    Chosen f;
    f.EnterPin();
    // One of the three connects is enough, since the first success sets the token.
    f.Answer(f.Pending(QStringLiteral("connect")).first(), 200, answer.toUtf8());
    QCOMPARE(f.app->Token(), token);
}

void TestLoginConnection::connectRace_data()
{
    // Each answer: the index of the address and its outcome, in the order the answers arrive.
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<int>("winner");  // -1: none
    QTest::addColumn<int>("popups");

    // The later success of address 0 must not take over from address 2, so the token stays
    // token-2.
    QTest::newRow("third answers first") << QStringList{"2 ok", "0 ok", "1 fail"} << 2 << 0;
    QTest::newRow("all time out") << QStringList{"0 timeout", "1 timeout", "2 timeout"} << -1 << 1;
    // Failures before the success stay silent as long as an address is still open, so no popup is
    // expected.
    QTest::newRow("two failures then a success") << QStringList{"0 fail", "2 timeout", "1 ok"} << 1 << 0;
    // Failures after a success must neither bring up the error nor undo the connection.
    QTest::newRow("success then late failures") << QStringList{"1 ok", "0 fail", "2 timeout"} << 1 << 0;
    QTest::newRow("refused and server errors") << QStringList{"0 refused", "1 fail", "2 refused"} << -1 << 1;
}

void TestLoginConnection::connectRace()
{
    QFETCH(QStringList, answers);
    QFETCH(int, winner);
    QFETCH(int, popups);

    Chosen f;
    f.EnterPin();
    // Taken once before any answer, so that position n still means address n later on. Calling
    // Pending again would leave out the answered ones and shift the rest.
    const QList<qsizetype> connects = f.Pending(QStringLiteral("connect"));
    QCOMPARE(connects.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(f.http.At(connects[i]).url.host(), ThreeIps[i]);
        // Each address has its own 10 second limit, so one that does not respond does not hold
        // back the others.
        QCOMPARE(f.http.At(connects[i]).timeoutSeconds, 10.0);
    }

    for (int n = 0; n < answers.size(); ++n) {
        // The failure report comes with the last answer, never before.
        QCOMPARE(f.connectionErrors->messages.size(), 0);
        // In "2 ok" the number picks the address and the word the outcome. Any word other than ok,
        // timeout and refused is sent as status 500.
        const QStringList parts = answers[n].split(u' ');
        const qsizetype request = connects[parts[0].toInt()];
        const QString outcome = parts[1];
        if (outcome == u"ok")
            f.Answer(request, 200, "\"token-" + parts[0].toUtf8() + "\"");
        else if (outcome == u"timeout")
            f.http.TimeOut(request);
        else if (outcome == u"refused")
            f.http.Refuse(request);
        else
            f.Answer(request, 500, "busy");
        // TimeOut and Refuse go past the fixture's Answer, which runs the events itself, so they
        // are run here for all outcomes.
        QCoreApplication::processEvents();
    }
    f.Settle();

    QCOMPARE(f.connectionErrors->messages.size(), popups);
    if (popups)
        QCOMPARE(f.connectionErrors->messages.first(),
                 QStringLiteral("Connection to Pelmora studio machine has failed. Please make sure the Pelmora is "
                                "in \"Remote\" mode"));
    // The counter is back at 0 whether the race was won or lost, so the next attempt starts
    // afresh.
    QCOMPARE(f.login->ConnectionTries(), 0);
    QCOMPARE(f.login->IsConnected(), winner >= 0);
    QCOMPARE(f.navigation->CurrentScreen(), winner >= 0 ? f.main : static_cast<DefaultScreen *>(f.login));
    if (winner >= 0) {
        QCOMPARE(f.web->IPBaseUrl(), QStringLiteral("http://%1:8973/").arg(ThreeIps[winner]));
        QCOMPARE(f.app->Token(), QStringLiteral("token-%1").arg(winner));
    } else {
        QVERIFY(f.app->Token().isEmpty());
        QCOMPARE(f.CurrentPopup(), f.parts.enterPinPanel);  // open for another try
    }
}

void TestLoginConnection::answersOfAnEarlierAttemptAreIgnored()
{
    {
        Chosen f(Location(QStringLiteral("net-1"), QStringLiteral("loc-1"), QStringLiteral("Two"),
                          {QStringLiteral("10.0.0.1"), QStringLiteral("10.0.0.2")}));
        f.EnterPin();
        const QList<qsizetype> first = f.Pending(QStringLiteral("connect"));
        f.Answer(first[0], 500, "busy");
        f.EnterPin();  // a second attempt while the first still runs
        // The first attempt still has one open connect, and it comes first in the list. Skipping
        // it leaves the two of the second attempt.
        const QList<qsizetype> second = f.Pending(QStringLiteral("connect")).mid(1);
        QCOMPARE(second.size(), 2);

        // The first attempt's last failure neither completes its own count nor starts the second's.
        f.http.TimeOut(first[1]);
        f.Answer(second[0], 500, "busy");
        QCOMPARE(f.connectionErrors->messages.size(), 0);
        // Only the failure of second[0] counts. With the stale time-out it would be 2, the number
        // of addresses, and the failure would be reported while second[1] is still open.
        QCOMPARE(f.login->ConnectionTries(), 1);
        f.Answer(second[1], 200, "\"second\"");
        QCOMPARE(f.app->Token(), QStringLiteral("second"));
        QCOMPARE(f.web->IPBaseUrl(), QStringLiteral("http://10.0.0.2:8973/"));
    }
    // After a log-out, a late success of the old attempt switches nothing.
    {
        Chosen g(Location(QStringLiteral("net-1"), QStringLiteral("loc-1"), QStringLiteral("Two"),
                          {QStringLiteral("10.0.0.1"), QStringLiteral("10.0.0.2")}));
        g.EnterPin();
        const QList<qsizetype> connects = g.Pending(QStringLiteral("connect"));
        g.Answer(connects[0], 200, "\"first\"");
        // The winner has answered and the other connect is still open. After the log-out its
        // success must not connect again, and token and address stay those of the winner.
        g.login->LogOut();
        g.Answer(connects[1], 200, "\"late\"");
        QCOMPARE(g.app->Token(), QStringLiteral("first"));
        QCOMPARE(g.web->IPBaseUrl(), QStringLiteral("http://10.0.0.1:8973/"));
        QVERIFY(!g.login->IsConnected());
    }
}

void TestLoginConnection::noStoredAddresses()
{
    Fixture f;
    f.StorePin();
    f.Start();
    Platform::LogCapture log;
    // Called directly, because without a saved location the PIN panel is not on screen. The
    // attempt has to end with a log line alone, without a request or a popup.
    f.login->OnPinEntered(Pin);
    f.Settle();
    QVERIFY(log.Contains(QStringLiteral("NO SAVED LOCATIONS")));
    QCOMPARE(f.http.Count(), 0);
    QCOMPARE(f.connectionErrors->messages.size() + f.notifications->messages.size(), 0);
}

void TestLoginConnection::chosenLocationIsStored()
{
    Chosen f;
    // Two ids are kept apart: LocationId, in lower case, goes to the preferences, while the cloud
    // id net-1 is held by the application manager and used for cloud requests.
    QCOMPARE(f.prefs.GetString(QStringLiteral("LocationID")), QStringLiteral("loc-harbour"));
    QCOMPARE(ReadIpList(f.prefs.GetString(QStringLiteral("LocationIps"))), ThreeIps);
    QCOMPARE(f.app->LastSavedLocation(), QStringLiteral("Harbour"));
    QCOMPARE(f.app->LastSavedLocationID(), QStringLiteral("net-1"));
    QCOMPARE(f.CurrentPopup(), f.parts.enterPinPanel);
    QCOMPARE(f.parts.enterPinPanel->locationLabel(), QStringLiteral("Harbour"));

    // The access request and the address refresh both name the location's cloud id.
    const qsizetype access = f.LastNamed(QStringLiteral("RequestRemoteControlAccess"));
    QCOMPARE(f.Query(access, "locationId"), QStringLiteral("net-1"));
    QCOMPARE(f.Query(access, "deviceId"), f.device.deviceId);
    const qsizetype refresh = f.LastNamed(QStringLiteral("GetLocationNetworks"));
    QCOMPARE(f.Query(refresh, "locationIds"), QStringLiteral("net-1"));
    QCOMPARE(f.Query(refresh, "deviceId"), f.device.deviceId);

    // The refresh replaces the addresses; an answer without a location keeps them.
    f.Answer(refresh, 200, "[]");
    // An empty array is a successful answer without a location. Taking it as an empty address list
    // would leave nothing to connect to.
    QCOMPARE(ReadIpList(f.prefs.GetString(QStringLiteral("LocationIps"))), ThreeIps);
    f.app->SetLastSavedLocationID(QStringLiteral("net-1"));
    f.login->GetUpdatedIp(QStringLiteral("net-1"));
    // This finds the second refresh, as the first one was sent earlier and is already answered.
    f.Answer(f.LastNamed(QStringLiteral("GetLocationNetworks")), 200,
             ListJson({Location(QStringLiteral("net-1"), QStringLiteral("LOC-Harbour"), QStringLiteral("Harbour"),
                                {QStringLiteral("10.0.0.9")})}));
    QCOMPARE(ReadIpList(f.prefs.GetString(QStringLiteral("LocationIps"))), QList<QString>{"10.0.0.9"});

    // A location without LocationId leaves the stored one as it was.
    Platform::LogCapture log;
    f.login->OnLocationSelected(Location(QStringLiteral("net-3"), {}, QStringLiteral("Nameless"), {"10.0.3.1"}));
    QVERIFY(log.Contains(QStringLiteral("LocationId = NULL")));
    QCOMPARE(f.prefs.GetString(QStringLiteral("LocationID")), QStringLiteral("loc-harbour"));
    // One without addresses is refused with a message.
    f.login->OnLocationSelected(Location(QStringLiteral("net-4"), QStringLiteral("x"), QStringLiteral("Empty"), {}));
    // The list holds exactly one message, so the location without LocationId before it caused only
    // a log line.
    QCOMPARE(f.connectionErrors->messages, QStringList{QStringLiteral("Can't connect to Pelmora machine")});
}

void TestLoginConnection::addressRefreshOfAnotherLocationIsIgnored()
{
    Fixture f;
    f.StorePin();
    f.Start();
    f.ChooseFromList({Harbour, Hill}, 0);
    // Remembered now, because after the second choice LastNamed would find the refresh for Hill.
    const qsizetype harbourRefresh = f.LastNamed(QStringLiteral("GetLocationNetworks"));
    f.login->BackToLoginStart();
    f.Settle();
    f.ChooseFromList({Harbour, Hill}, 1);
    f.Answer(harbourRefresh, 200, ListJson({Harbour}));
    QCOMPARE(ReadIpList(f.prefs.GetString(QStringLiteral("LocationIps"))), Hill.IPs);
}

void TestLoginConnection::saveLocation_data()
{
    QTest::addColumn<QList<LocationItem>>("saved");
    QTest::addColumn<QList<LocationItem>>("offered");
    // Each step: "choose N", "grant N" (the access answer for offered[N]), "refuse N", "connect" (PIN and success),
    // "fail" (PIN and every address fails).
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<LocationItem>>("expected");

    // Shares only LocationId with Harbour; id, name and address differ. A rejected copy therefore
    // shows that LocationId alone makes a duplicate.
    const LocationItem harbourCopy = Location(QStringLiteral("net-9"), QStringLiteral("LOC-Harbour"),
                                              QStringLiteral("Harbour Annex"), {QStringLiteral("10.0.9.1")});
    const LocationItem noLocationId = Location(QStringLiteral("net-5"), {}, QStringLiteral("Anon"), {"10.0.5.1"});
    const QList<LocationItem> none;

    QTest::newRow("granted and connected")
        << none << QList<LocationItem>{Harbour} << QStringList{"choose 0", "grant 0", "connect"}
        << QList<LocationItem>{Harbour};
    // Access and connection are separate: the connect succeeds, but without the grant nothing is
    // saved.
    QTest::newRow("access refused") << none << QList<LocationItem>{Harbour}
                                    << QStringList{"choose 0", "refuse 0", "connect"} << none;
    // The save happens at the moment of connecting, so a grant that comes afterwards has no effect
    // on the list.
    QTest::newRow("access answered after the connection")
        << none << QList<LocationItem>{Harbour} << QStringList{"choose 0", "connect", "grant 0"} << none;
    QTest::newRow("no LocationId is never saved")
        << none << QList<LocationItem>{noLocationId} << QStringList{"choose 0", "grant 0", "connect"} << none;
    // The saved list already holds two entries with one LocationId. They are left alone, since
    // only the new location is compared, and it is added at the end.
    QTest::newRow("second location keeps the first unchanged")
        << QList<LocationItem>{Harbour, harbourCopy} << QList<LocationItem>{Harbour, Hill}
        << QStringList{"choose 1", "grant 1", "connect"} << QList<LocationItem>{Harbour, harbourCopy, Hill};
    QTest::newRow("same LocationId is not saved twice")
        << QList<LocationItem>{Hill, Harbour} << QList<LocationItem>{harbourCopy}
        << QStringList{"choose 0", "grant 0", "connect"} << QList<LocationItem>{Hill, Harbour};
    // Id, LocationId and address are all new here, so the name Hill is the only reason to reject
    // it.
    QTest::newRow("same name is not saved twice")
        << QList<LocationItem>{Hill, Harbour}
        << QList<LocationItem>{Location(QStringLiteral("net-7"), QStringLiteral("other"), QStringLiteral("Hill"),
                                        {QStringLiteral("10.0.7.1")})}
        << QStringList{"choose 0", "grant 0", "connect"} << QList<LocationItem>{Hill, Harbour};
    // The grant leaves Harbour pending and the failed attempt does not save it. The success with
    // Hill, whose own access was refused, must save neither of them.
    QTest::newRow("pending location of a failed attempt is not saved for another")
        << none << QList<LocationItem>{Harbour, Hill}
        << QStringList{"choose 0", "grant 0", "fail", "choose 1", "refuse 1", "connect"} << none;
    // The grant for Harbour arrives when Hill is already chosen. Hill's request gets no answer at
    // all, so nothing may be saved.
    QTest::newRow("late grant of an earlier choice is not saved for another")
        << none << QList<LocationItem>{Harbour, Hill} << QStringList{"choose 0", "choose 1", "grant 0", "connect"}
        << none;
}

void TestLoginConnection::saveLocation()
{
    QFETCH(QList<LocationItem>, saved);
    QFETCH(QList<LocationItem>, offered);
    QFETCH(QStringList, steps);
    QFETCH(QList<LocationItem>, expected);

    Fixture f;
    f.StorePin();
    f.StoreLocations(saved);
    f.Start();
    // Filled in by the choose step. A grant or refuse step therefore has to come after the choice
    // it refers to, as -1 is not a request.
    QList<qsizetype> accessRequests(offered.size(), -1);
    for (const QString &step : steps) {
        const QString verb = step.section(u' ', 0, 0);
        // Steps without a number give 0 here, which connect and fail do not use.
        const int n = step.section(u' ', 1).toInt();
        if (verb == u"choose") {
            f.login->BackToLoginStart();
            f.Settle();
            f.ChooseFromList(offered, n);
            // Read straight after the choice, while the newest access request is still the one for
            // this location.
            accessRequests[n] = f.LastNamed(QStringLiteral("RequestRemoteControlAccess"));
        } else if (verb == u"grant") {
            f.Answer(accessRequests[n], 200, "\"ok\"");
        } else if (verb == u"refuse") {
            f.Answer(accessRequests[n], 500, "refused");
        } else if (verb == u"connect" || verb == u"fail") {
            f.Settle();
            f.EnterPin();
            const QList<qsizetype> connects = f.Pending(QStringLiteral("connect"));
            // With no open connect the loop below would do nothing, and a fail step would pass
            // without having tested anything.
            QVERIFY(!connects.isEmpty());
            for (qsizetype c : connects)
                f.Answer(c, verb == u"connect" ? 200 : 500, "\"t\"");
            if (verb == u"connect")
                QCOMPARE(f.navigation->CurrentScreen(), f.main);
        }
    }
    QCOMPARE(f.login->SavedLocations(), expected);
    const QString stored = f.prefs.GetString(QStringLiteral("Locations"));
    // The key holds an empty envelope from the setup when nothing was saved; an empty value is
    // accepted as no locations as well.
    QCOMPARE(stored.isEmpty() ? QList<LocationItem>{} : ReadLocationList(stored), expected);
    if (!expected.isEmpty() && expected != saved)
        QCOMPARE(stored, WriteLocationList(expected));
}

void TestLoginConnection::proxy_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QString>("popup");

    QTest::newRow("success") << 200 << QByteArray("\"via-proxy\"") << true << QString();
    // The body of the error answer itself becomes the popup's text, in place of the general
    // failure message of the direct path.
    QTest::newRow("machine not reachable")
        << 400 << QByteArray("Location is offline") << false << QStringLiteral("Location is offline");
}

void TestLoginConnection::proxy()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, connected);
    QFETCH(QString, popup);

    Chosen f;
    // Switched before the PIN is entered, because entering it sends the requests.
    f.parts.publicApiToggle->SetPublicToggle(true);
    QVERIFY(f.web->IsPublicIP());
    f.EnterPin();
    const QList<qsizetype> connects = f.Pending(QStringLiteral("connect"));
    // Harbour has three addresses, yet one request goes out: the proxy is told the location by its
    // id and not by an address.
    QCOMPARE(connects.size(), 1);
    QCOMPARE(f.http.At(connects[0]).url.toString(QUrl::RemoveQuery), ProxyBase + QStringLiteral("connect"));
    QCOMPARE(f.Query(connects[0], "locationId"), QStringLiteral("loc-harbour"));
    f.Answer(connects[0], status, body);
    f.Settle();
    QCOMPARE(f.login->IsConnected(), connected);
    if (connected) {
        QCOMPARE(f.app->Token(), QStringLiteral("via-proxy"));
        QCOMPARE(f.navigation->CurrentScreen(), f.main);
    } else {
        QCOMPARE(f.connectionErrors->messages, QStringList{popup});
    }
}

void TestLoginConnection::proxyWithoutLocationId()
{
    Fixture f;
    f.StorePin();
    // Two locations on purpose: the list waits for a choice, so no location id is stored. A single
    // one would be taken at once and store its id.
    f.StoreLocations({Harbour, Hill});
    f.prefs.SetString(QStringLiteral("Email"), QStringLiteral("coach@example.org"));
    f.Start();
    f.parts.publicApiToggle->SetPublicToggle(true);
    Platform::LogCapture log;
    f.login->OnPinEntered(Pin);
    f.Settle();
    QVERIFY(log.Contains(QStringLiteral("NO SAVED LOCATION ID")));
    QCOMPARE(f.http.Count(), 0);
    QCOMPARE(f.login->savedLocationCount(), 0);
    // The key itself is removed, not just emptied. The e-mail address and the PIN are not part of
    // this clearing and have to survive it.
    QVERIFY(!f.prefs.HasKey(QStringLiteral("Locations")));
    QCOMPARE(f.prefs.GetString(QStringLiteral("Email")), QStringLiteral("coach@example.org"));
    QCOMPARE(f.StoredPin(), Pin);
    QCOMPARE(f.CurrentPopup(), f.parts.loginPanel);
    QCOMPARE(f.notifications->messages, QStringList{QStringLiteral("Locations were cleared from device")});
}

void TestLoginConnection::singleSavedLocation_data()
{
    QTest::addColumn<int>("refreshStatus");
    QTest::addColumn<QList<QString>>("ips");

    QTest::newRow("refreshed") << 200 << QList<QString>{QStringLiteral("10.0.0.7")};
    // The test sends the same body with both statuses. With 500 the address in it must be ignored,
    // and Harbour keeps its three.
    QTest::newRow("refresh failed") << 500 << Harbour.IPs;
}

void TestLoginConnection::singleSavedLocation()
{
    QFETCH(int, refreshStatus);
    QFETCH(QList<QString>, ips);

    Fixture f;
    f.StorePin();
    f.StoreLocations({Harbour});
    // Left behind by a location chosen earlier.
    f.prefs.SetString(QStringLiteral("LocationID"), QStringLiteral("loc-other"));
    f.prefs.SetString(QStringLiteral("LocationIps"), WriteIpList({QStringLiteral("10.9.9.9")}));
    f.Start();

    QCOMPARE(f.CurrentPopup(), f.parts.enterPinPanel);
    QCOMPARE(f.parts.enterPinPanel->locationLabel(), QStringLiteral("Harbour"));
    QCOMPARE(f.app->LastSavedLocationID(), QStringLiteral("net-1"));
    // The single location is treated as chosen at the start, so its id and addresses replace those
    // of loc-other.
    QCOMPARE(f.prefs.GetString(QStringLiteral("LocationID")), QStringLiteral("loc-harbour"));
    QCOMPARE(ReadIpList(f.prefs.GetString(QStringLiteral("LocationIps"))), Harbour.IPs);

    // Connect stays off until the refresh has been handled.
    QVERIFY(!f.parts.enterPinPanel->connectEnabled());
    // Pressing the button in code must not get round the disabled state. A connect sent now would
    // still go to the old addresses.
    f.EnterPin();
    QCOMPARE(f.CountNamed(QStringLiteral("connect")), 0);
    f.Answer(f.LastNamed(QStringLiteral("GetLocationNetworks")), refreshStatus,
             ListJson({Location(QStringLiteral("net-1"), QStringLiteral("LOC-Harbour"), QStringLiteral("Harbour"),
                                {QStringLiteral("10.0.0.7")})}));
    // Holds in both rows: a failed refresh must enable the button too, or the user could not
    // connect with the addresses already stored.
    QVERIFY(f.parts.enterPinPanel->connectEnabled());

    // The back key has nowhere to go.
    f.navigation->OnBackKey();
    f.Settle();
    QCOMPARE(f.CurrentPopup(), f.parts.enterPinPanel);
    QVERIFY(f.parts.enterPinPanel->activeSelf());

    f.EnterPin();
    const QList<qsizetype> connects = f.Pending(QStringLiteral("connect"));
    QCOMPARE(connects.size(), ips.size());
    for (qsizetype i = 0; i < connects.size(); ++i)
        QCOMPARE(f.http.At(connects[i]).url.host(), ips[i]);
}

QTEST_GUILESS_MAIN(TestLoginConnection)
#include "tst_login_connection.moc"
