// SPDX-License-Identifier: Apache-2.0
// The reading and writing rules of the wire records, on literal JSON.
#include "web/models/RecordRegistry.h"
#include "web/models/Records.h"

#include <QFile>
#include <QTest>

#include <cmath>

using namespace Tobrin::Pelmora::RC::Web::Models;

namespace {

// Pins down how JSON text becomes a record and how a record becomes JSON again. The table tests
// send text through RecordRegistry::RoundTrip, which picks the record type by name, reads the
// input and writes the result, so one expected output covers both directions. Other tests call
// ParseRecord and ToJsonBytes directly to check single fields or exact request bodies. Longer
// answers and the table of default values come from fixture files, which have to be present when
// the program runs. Reading is lenient about single fields but strict about the outer text, and
// the tests for rules and for errors cover these two sides.
QByteArray Fixture(const char *name)
{
    // PELMORA_TEST_DATA has to be a string literal supplied by the build, since it is joined with
    // "/" at compile time.
    QFile f(QStringLiteral(PELMORA_TEST_DATA "/") + QLatin1String(name));
    // qFatal ends the whole program, so a missing fixture cannot pass for an empty one and leave a
    // table without rows.
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", name);
    return f.readAll();
}

}  // namespace

// Slots ending in _data fill the table for the slot of the same name and are not tests themselves.
// No fields are kept, so each test builds its own records and can run alone.
class TestRecords : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void readingRules_data();
    void readingRules();
    void defaultsInDeclaredOrder_data();
    void defaultsInDeclaredOrder();
    void currentStateAnswer();
    void externalStateAnswer();
    void requestBodies();
    void teamsBodyWritesEmptyTextAsNull();
    void longDecimalReadsBackWithinOneStep();
    void registryErrors_data();
    void registryErrors();
    void registryItems();
};

// moc reads only the declaration above; it cannot read raw strings inside macro arguments.
#ifndef Q_MOC_RUN

// From a fuzzing find: Boost.JSON 1.81 reads some long decimals with large exponents one double step off, so the text
// written for such a weight reads back as its neighbour. The writing stays JSON and the value stays within that step.
void TestRecords::longDecimalReadsBackWithinOneStep()
{
    // Raw and ordinary literals join into one line of JSON; the long number is split only for
    // width and has no gap in it.
    const QByteArray input = R"({"Data":{"IsSuccess":true,"Message":"","User":{"FTP":250,"Weight":)"
                             "7288888888888888888888888888888888888888888888888888888888888888888888888888888888888"
                             "888888888888888888888888888888888888.5,"
                             R"("WeightUnits":"kg"}}})";
    const auto first = ParseRecord<ResponseConfirmPhone>(QByteArrayView(input));
    QVERIFY(first);
    const double weight = first->Data.User.Weight;
    // Checks the size first, so the comparison below cannot pass with a weight that fell back to
    // zero in both readings.
    QVERIFY(weight > 7.28e120 && weight < 7.29e120);
    // The temporary bytes behind the view live until the end of this statement, which covers the
    // parsing.
    const auto second = ParseRecord<ResponseConfirmPhone>(QByteArrayView(ToJsonBytes(*first)));
    QVERIFY(second);
    const double back = second->Data.User.Weight;
    // nextafter moves one double from weight towards back, so it equals back only if the two are
    // the same or direct neighbours, on either side.
    QVERIFY(back == weight || std::nextafter(weight, back) == back);
    QCOMPARE(second->Data.User.WeightUnits, u"kg"_qs);
    QCOMPARE(second->Data.User.FTP, 250);
}

// Each row names a record, an input and the exact output after reading and writing. The common
// rule is that a field which is missing, null or of the wrong kind takes its default without
// failing the record, and that the fields beside it keep their values. The output holds the
// written fields in their declared order, whatever the input order was.
void TestRecords::readingRules_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("output");

    const QString popup = u"AutoEndPopup"_qs;
    QTest::newRow("missing fields") << popup << QByteArray(R"({})") << QByteArray(R"({"Active":false,"Countdown":0})");
    QTest::newRow("null fields") << popup << QByteArray(R"({"Active":null,"Countdown":null})")
                                 << QByteArray(R"({"Active":false,"Countdown":0})");
    // Kinds are not converted: the text "30" does not become 30, and "true" does not become a
    // flag.
    QTest::newRow("mistyped fields") << popup << QByteArray(R"({"Active":"true","Countdown":"30"})")
                                     << QByteArray(R"({"Active":false,"Countdown":0})");
    QTest::newRow("number as flag, flag as number")
        << popup << QByteArray(R"({"Active":1,"Countdown":true})") << QByteArray(R"({"Active":false,"Countdown":0})");
    QTest::newRow("keys are case-sensitive")
        << popup << QByteArray(R"({"active":true,"COUNTDOWN":4})") << QByteArray(R"({"Active":false,"Countdown":0})");
    QTest::newRow("unknown keys ignored")
        << popup << QByteArray(R"({"Extra":{"a":[1,{"b":null}]},"Active":true,"Countdown":30,"More":"x"})")
        << QByteArray(R"({"Active":true,"Countdown":30})");
    // What counts is the value and not the spelling: 30.0 has no fraction and reads as 30, while
    // 2.5 in the next row is dropped to 0 and not rounded.
    QTest::newRow("integral decimal as integer")
        << popup << QByteArray(R"({"Countdown":30.0})") << QByteArray(R"({"Active":false,"Countdown":30})");
    QTest::newRow("fraction is not an integer")
        << popup << QByteArray(R"({"Countdown":2.5})") << QByteArray(R"({"Active":false,"Countdown":0})");
    // 2147483648 is one above the largest 32-bit integer; it falls back to 0 instead of wrapping
    // round. The next row shows that the lowest value, -2147483648, still fits.
    QTest::newRow("integer beyond 32 bits")
        << popup << QByteArray(R"({"Countdown":2147483648})") << QByteArray(R"({"Active":false,"Countdown":0})");
    QTest::newRow("negative integer") << popup << QByteArray(R"({"Countdown":-2147483648})")
                                      << QByteArray(R"({"Active":false,"Countdown":-2147483648})");
    // CountdownSeconds is a decimal field, so the integer 7 is accepted and written back as 7.0,
    // while the integer field CurrentNumber keeps its plain 1.
    QTest::newRow("integer as decimal")
        << u"PopupScript"_qs << QByteArray(R"({"CountdownSeconds":7,"CurrentNumber":1})")
        << QByteArray(R"({"Body":"","CountdownSeconds":7.0,"CurrentNumber":1,"Heading":"","TotalCount":0})");
    // 1e400 exceeds the range of a double, which ends near 1.8e308. Only that field falls back to
    // 0.0; the text still counts as JSON and TotalCount keeps its 3.
    QTest::newRow("decimal too large for a double")
        << u"PopupScript"_qs << QByteArray(R"({"CountdownSeconds":1e400,"TotalCount":3})")
        << QByteArray(R"({"Body":"","CountdownSeconds":0.0,"CurrentNumber":0,"Heading":"","TotalCount":3})");
    // The shortest decimal that stands for the double is expected, not a long tail of digits.
    QTest::newRow("decimal written exactly")
        << u"User"_qs << QByteArray(R"({"Weight":72.35})")
        << QByteArray(
               R"({"BeltId":"","BikeId":"","FTP":0,"FirstName":"","MaxPulse":0,"PhoneNumber":"","Weight":72.35,"WeightUnits":""})");
    QTest::newRow("escapes and non-ASCII text")
        << u"HR"_qs << QByteArray(R"({"Id":"a\"b\\c\nd\u0001","Name":"Zo\u00eb \u2764"})")
        << QByteArray("{\"Id\":\"a\\\"b\\\\c\\nd\\u0001\",\"Name\":\"Zo\xc3\xab \xe2\x9d\xa4\"}");
    // A decoder may drop a leading byte-order mark as a mere marker, but inside a JSON text it is
    // part of the value. The literals are split after \xbf because a hex escape swallows any hex
    // digits that follow, and both 7 and the B of Belt are such digits.
    QTest::newRow("text beginning with a byte-order mark keeps it") << u"HR"_qs
                                                                    << QByteArray("{\"Id\":\"\xef\xbb\xbf"
                                                                                  "7\",\"Name\":\"\\ufeffBelt\"}")
                                                                    << QByteArray("{\"Id\":\"\xef\xbb\xbf"
                                                                                  "7\",\"Name\":\"\xef\xbb\xbf"
                                                                                  "Belt\"}");
    QTest::newRow("text beginning with several byte-order marks keeps them")
        << u"HR"_qs
        << QByteArray("{\"Id\":\"\xef\xbb\xbf\xef\xbb\xbf\xef\xbb\xbf"
                      "7\"}")
        << QByteArray("{\"Id\":\"\xef\xbb\xbf\xef\xbb\xbf\xef\xbb\xbf"
                      "7\",\"Name\":\"\"}");

    // A User with all defaults as it is written; the three rows below share it, since a missing, a
    // null and a mistyped nested record must all give the same result.
    const QByteArray noUser =
        R"({"BeltId":"","BikeId":"","FTP":0,"FirstName":"","MaxPulse":0,"PhoneNumber":"","Weight":0.0,"WeightUnits":""})";
    QTest::newRow("nested record missing") << u"UserResponse"_qs << QByteArray(R"({"IsSuccess":true})")
                                           << QByteArray(R"({"IsSuccess":true,"Message":"","User":)" + noUser + "}");
    QTest::newRow("nested record null") << u"UserResponse"_qs << QByteArray(R"({"User":null,"Message":"No rider"})")
                                        << QByteArray(R"({"IsSuccess":false,"Message":"No rider","User":)" + noUser +
                                                      "}");
    // The array is not searched for a usable object, so the FTP of 250 inside it is lost.
    QTest::newRow("nested record mistyped") << u"UserResponse"_qs << QByteArray(R"({"User":[{"FTP":250}]})")
                                            << QByteArray(R"({"IsSuccess":false,"Message":"","User":)" + noUser + "}");
    // The fallback works field by field inside a nested record too: the unusable Weight becomes
    // 0.0 while FTP and FirstName survive.
    QTest::newRow("nested record partly given")
        << u"UserResponse"_qs << QByteArray(R"({"User":{"FTP":250,"FirstName":"Ana","Weight":"heavy"}})")
        << QByteArray(
               R"({"IsSuccess":false,"Message":"","User":{"BeltId":"","BikeId":"","FTP":250,"FirstName":"Ana","MaxPulse":0,"PhoneNumber":"","Weight":0.0,"WeightUnits":""}})");

    // An empty object in a list becomes a bike with empty texts. Bikes is written before
    // TeamsCount although the input has them the other way round.
    QTest::newRow("list of records")
        << u"TeamBikeList"_qs
        << QByteArray(R"({"TeamsCount":2,"Bikes":[{"Name":"Ana","Number":"4","TeamNumber":"1"},{}]})")
        << QByteArray(
               R"({"Bikes":[{"Name":"Ana","Number":"4","TeamNumber":"1"},{"Name":"","Number":"","TeamNumber":""}],"TeamsCount":2})");
    // Elements that are not objects keep their place as default records, so three elements stay
    // three and the bike numbered 9 stays last.
    QTest::newRow("list elements of another kind read as defaults")
        << u"TeamBikeList"_qs << QByteArray(R"({"Bikes":[7,null,{"Number":"9"}]})")
        << QByteArray(
               R"({"Bikes":[{"Name":"","Number":"","TeamNumber":""},{"Name":"","Number":"","TeamNumber":""},{"Name":"","Number":"9","TeamNumber":""}],"TeamsCount":0})");
    // A single object is not taken as a list of one; the list is simply empty. RoundTrip with
    // items set behaves differently for the outermost value, as registryItems shows.
    QTest::newRow("list that is not an array") << u"TeamBikeList"_qs << QByteArray(R"({"Bikes":{"Name":"Ana"}})")
                                               << QByteArray(R"({"Bikes":[],"TeamsCount":0})");
    // Five elements in, five out: 200.0 reads as 200, while "300" and null become 0 and are not
    // removed, so later positions do not shift.
    QTest::newRow("integer array") << u"GaugeSetting"_qs << QByteArray(R"({"Zones":[100,200.0,"300",null,400]})")
                                   << QByteArray(R"({"ID":"","Name":"","Zones":[100,200,0,0,400]})");
    // The same holds for texts, where the number 7 becomes an empty string in its place.
    QTest::newRow("text array")
        << u"LocationItem"_qs << QByteArray(R"({"IPs":["10.0.0.5",7,"fe80::1"],"AccessStatus":2,"Name":"Downtown"})")
        << QByteArray(
               R"({"Id":"","LocationId":"","Name":"Downtown","IPs":["10.0.0.5","","fe80::1"],"AccessStatus":2})");
    QTest::newRow("list of texts as data")
        << u"GetInstructorResponse"_qs << QByteArray(R"({"Data":["Coach 7","Mia"],"Status":1})")
        << QByteArray(R"({"Exception":"","Status":1,"Data":["Coach 7","Mia"]})");

    // PhoneNumber is skipped in both directions here, so its value is lost in a round trip. The
    // keys also come in declared order, which differs from the order that HideShowUsers::ToJson
    // writes.
    QTest::newRow("any value neither read nor written")
        << u"HideShowUsers"_qs
        << QByteArray(R"({"PhoneNumber":"+4412345","NickName":"Ana","TobrinId":17,"IsActive":true})")
        << QByteArray(R"({"IsActive":true,"NickName":"Ana","PowerDevice":"","HrmBeltId":"","TobrinId":17})");
    // In this record Exception is not kept at all, whatever its kind; the object given here
    // neither causes an error nor appears in the output.
    QTest::newRow("exception of any value")
        << u"ResponseSchedules"_qs
        << QByteArray(R"({"Exception":{"Message":"x"},"Status":0,"Data":[{"Hours":7,"Minutes":5}]})")
        << QByteArray(
               R"({"Status":0,"Data":[{"Day":"","Hours":7,"Id":"","InstructorName":"","Minutes":5,"Music":"","Route":"","RouteType":"","Video":"","YoutubeVideo":"","Date":""}]})");
    // In this record Exception is an ordinary text field and survives the round trip.
    QTest::newRow("envelope exception text")
        << u"UpdateResponse"_qs << QByteArray(R"({"Exception":"Disk full","Status":500,"Data":"Updated 3 videos"})")
        << QByteArray(R"({"Exception":"Disk full","Status":500,"Data":"Updated 3 videos"})");
    // Status is a text in this record, so the number 200 is of the wrong kind and reads as empty.
    // The absent Data also shows that nested defaults are written out at all levels, down to empty
    // lists.
    QTest::newRow("text status of the external state, given a number")
        << u"SecondScreenResponse"_qs << QByteArray(R"({"Status":200})")
        << QByteArray(R"({"Exception":"","Status":"","Data":)") +
               QByteArray(
                   R"({"Config":{"IntensityProfileConfiguration":{"Countdown":0,"Intervals":[],"IsPowerScale":false,"Name":"","TotalDuration":0,"Zones":[]},"IntensityZones":[],"IsIntensityProfileOnBottom":"","GaugeConfiguration":{"GaugeSettings":[],"GaugeType":0,"IsSpecialLayout":false}},"State":{"IntensityProfileState":{"ActivityStatus":"","IsCompleted":false,"ProfileSwitchState":"","RidingType":"","SecondsFtp":0,"Text":""},"IntensityProfileTimestamp":{"ActivityInvoked":"","CountdownLeft":0,"DurationLeft":0,"IntervalId":0},"GaugesState":{"GaugeStates":[]},"FtpResultPopup":{"Active":false,"FtpResults":[]}}}})");
}

void TestRecords::readingRules()
{
    QFETCH(QString, record);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, output);
    const RecordText result = RecordRegistry::RoundTrip(record, input);
    // Checked before the JSON so that a failed reading shows the registry's own message and not
    // just a difference in bytes.
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(result.json, output);
}

// Builds one row per record from the fixture, whose lines hold a record name, one blank and the
// expected JSON. A new record is covered by adding a line there, without a change to the code.
void TestRecords::defaultsInDeclaredOrder_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QByteArray>("expected");
    for (const QByteArray &line : Fixture("record-defaults.txt").split('\n')) {
        // Passes over comment lines and empty lines, including the empty piece that split gives
        // after a final newline.
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        // Only the first blank separates the two parts, so the JSON after it may contain blanks of
        // its own.
        const qsizetype blank = line.indexOf(' ');
        const QByteArray name = line.left(blank);
        QTest::newRow(name.constData()) << QString::fromLatin1(name) << line.mid(blank + 1);
    }
}

void TestRecords::defaultsInDeclaredOrder()
{
    QFETCH(QString, record);
    QFETCH(QByteArray, expected);
    // A name that the registry does not know fails here, apart from any fault in reading or
    // writing.
    QVERIFY(RecordRegistry::Contains(record));
    // Reading an empty object leaves all fields at their defaults, so the output shows the field
    // names, their order and the default values together.
    const RecordText result = RecordRegistry::RoundTrip(record, "{}");
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(result.json, expected);
}

// Reads a whole answer with a populated intensity profile and checks samples from each level: the
// envelope, the screen state, and the records and lists nested in it.
void TestRecords::currentStateAnswer()
{
    const auto answer = ParseRecord<ResponseGetScreenState>(QByteArrayView(Fixture("GetCurrentState.intensity.json")));
    QVERIFY(answer);
    QCOMPARE(answer->Status, 200);
    QCOMPARE(answer->Exception, QString());  // null reads as empty
    const ScreenState &s = answer->Data;
    QCOMPARE(s.BlackBoxState.ElapsedTime, u"00:12:40"_qs);
    QCOMPARE(s.ClubDefaultGaugeState.RingType, u"Power"_qs);
    QCOMPARE(s.GaugeType, u"PowerHr"_qs);
    QVERIFY(s.IsImperial);
    QVERIFY(s.IsIntensityProfile);
    QCOMPARE(s.Route, u"Hill Repeats 45"_qs);
    QCOMPARE(s.PhoneCode, u"+44"_qs);
    // The parentheses keep the commas in the braces from splitting the macro argument; the same
    // goes for the comparisons with braces further down.
    QCOMPARE(s.AutoEndPopup, (AutoEndPopup{false, 30}));
    QVERIFY(!s.VideoFailed);

    const IntensityProfileState &ip = s.IntensityProfileState;
    QCOMPARE(ip.BtnIntervalZoom, u"Pressed"_qs);
    QCOMPARE(ip.BtnTT, u"Disabled"_qs);
    QCOMPARE(ip.StartButtonMode, u"Pause"_qs);
    QCOMPARE(ip.Volume, 65);
    // The values stand in declared order: body, seconds, current number, heading and total.
    QCOMPARE(ip.PopupScript, (PopupScript{u"Sit back, relax the shoulders."_qs, 7.5, 2, u"Posture"_qs, 9}));
    QVERIFY(ip.IsSubIntervalVisible);
    QCOMPARE(ip.NextIntervalZones, (QList<int>{1, 3, 4}));
    QVERIFY(!ip.IsEmpty());
    // The profile has its buttons and the competition none, so IsEmpty tells the two apart. The
    // comparison with a default record is stricter, since it covers the other fields as well.
    QVERIFY(s.CompetitionState.IsEmpty());
    QCOMPARE(s.CompetitionState, CompetitionState{});
}

// Follows an answer of the external screen through its two halves, the configuration and the
// current state. Sizes are checked before most indexed reads, because an index past the end of a
// QList is not a recoverable failure.
void TestRecords::externalStateAnswer()
{
    const auto answer = ParseRecord<SecondScreenResponse>(QByteArrayView(Fixture("GetCurrentExternalState.json")));
    QVERIFY(answer);
    QCOMPARE(answer->Status, u"OK"_qs);
    const SecondScreenConfig &config = answer->Data.Config;
    const IntensityProfileConfiguration &profile = config.IntensityProfileConfiguration;
    QCOMPARE(profile.TotalDuration, 390);
    QCOMPARE(profile.Intervals.size(), 2);
    QCOMPARE(profile.Intervals[1].SubIntervals,
             (QList<SubInterval>{SubInterval{60, 90, 90}, SubInterval{30, 120, 60}}));
    QCOMPARE(config.IntensityZones.size(), 4);
    QCOMPARE(config.IntensityZones[2], (IntensityZone{u"Threshold"_qs, u"Z4"_qs, 105}));
    // This setting is a text and not a flag here, so its surrounding blanks must survive the
    // reading; trimming or interpreting it is left to the caller.
    QCOMPARE(config.IsIntensityProfileOnBottom, u" False "_qs);
    QCOMPARE(config.GaugeConfiguration.GaugeSettings[1].Zones, (QList<int>{150, 250, 350}));
    QCOMPARE(config.GaugeConfiguration.GaugeType, 3);

    const SecondScreenState &state = answer->Data.State;
    QCOMPARE(state.IntensityProfileState.RidingType, u"StandingAutomatic"_qs);
    // A negative countdown is kept as sent and not raised to zero.
    QCOMPARE(state.IntensityProfileTimestamp.CountdownLeft, -1);
    QCOMPARE(state.IntensityProfileTimestamp.DurationLeft, 275);
    QCOMPARE(state.GaugesState.GaugeStates.size(), 2);
    // The metric value is a text in this record, so "231.5" is compared as text and not as a
    // number.
    QCOMPARE(state.GaugesState.GaugeStates[0].PrimaryMetricValue, u"231.5"_qs);
    QCOMPARE(state.GaugesState.GaugeStates[1].MainMetricType, u"NUMBER"_qs);
    QVERIFY(state.FtpResultPopup.Active);
    QCOMPARE(state.FtpResultPopup.FtpResults[1], (FTPResultModel{u"Ben"_qs, 198, u"--"_qs, false}));
}

// Compares request bodies byte for byte, so a changed key name, order or number format fails at
// once. Unlike the ToJson texts, ToJsonBytes puts no blanks between members.
void TestRecords::requestBodies()
{
    // "setSettings"
    const Setting setting{true, false, true, false, true, false, 12, 30, 45, 60};
    QCOMPARE(ToJsonBytes(setting),
             QByteArray(R"({"AutomaticLoginOfBikes":true,"AutomaticLoginOfHRSensors":false,"IsCompetitionWATT":true,)"
                        R"("IsDemoMode":false,"IsIntensityProfileOnBottom":true,"IsWaspUSB":false,)"
                        R"("MaximalCountOfEmulatedDevices":12,"RandomIntervalGauges":30,"RandomIntervalMap":45,)"
                        R"("RandomIntervalZoom":60})"));

    // "confirmBooking"
    BookingModel booking;
    booking.SessionId = u"s-17"_qs;
    // The quotes in the first name have to come out as \" in the body, or the text would end
    // early.
    booking.User = User{u"belt 3"_qs, u"12"_qs, 245, u"Ana \"Speedy\""_qs, 188, u"+441234"_qs, 61.5, u"kg"_qs};
    QCOMPARE(ToJsonBytes(booking),
             QByteArray(R"({"SessionId":"s-17","User":{"BeltId":"belt 3","BikeId":"12","FTP":245,)"
                        R"("FirstName":"Ana \"Speedy\"","MaxPulse":188,"PhoneNumber":"+441234","Weight":61.5,)"
                        R"("WeightUnits":"kg"}})"));
    // A whole number in a decimal field keeps its decimal point, so 72 is written as 72.0.
    booking.User.Weight = 72;
    QVERIFY(ToJsonBytes(booking).contains(R"("Weight":72.0,)"));
}

// With emptyTextAsNull set, empty texts are written as null at any depth, here inside the bikes of
// a list, while numbers and filled texts are unchanged.
void TestRecords::teamsBodyWritesEmptyTextAsNull()
{
    TeamBikeList teams;
    teams.TeamsCount = 2;
    // The team number is left empty here and then filled by SetTeamIntNumber, so the body also
    // depends on that conversion.
    TeamBike inTeam{u"Ana"_qs, u"4"_qs, {}};
    inTeam.SetTeamIntNumber(1);
    TeamBike noTeam{u"say \"\""_qs, u""_qs, {}};  // a text ending in an escaped quote stays intact
    noTeam.SetTeamIntNumber(-1);
    teams.Bikes = {inTeam, noTeam, TeamBike{}};

    // The name that ends in two escaped quotes shows why null has to be chosen per value:
    // replacing "" in the finished text would damage this name.
    QCOMPARE(ToJsonBytes(teams, WriteOptions{.emptyTextAsNull = true}),
             QByteArray(R"({"Bikes":[{"Name":"Ana","Number":"4","TeamNumber":"1"},)"
                        R"({"Name":"say \"\"","Number":null,"TeamNumber":null},)"
                        R"({"Name":null,"Number":null,"TeamNumber":null}],"TeamsCount":2})"));

    // What the studio machine sends back reads as the same teams.
    const auto back =
        ParseRecord<TeamBikeList>(QByteArrayView(ToJsonBytes(teams, WriteOptions{.emptyTextAsNull = true})));
    QVERIFY(back);
    // Null reads as an empty text, so the option changes the bytes but not the record that comes
    // back.
    QCOMPARE(*back, teams);
    QCOMPARE(back->Bikes[1].TeamIntNumber(), -1);
}

// The error column holds only a part of the expected message. The items column selects the mode in
// which RoundTrip accepts an array of records as well as a single object.
void TestRecords::registryErrors_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("items");
    QTest::addColumn<QString>("error");

    QTest::newRow("unknown record") << u"NoSuchRecord"_qs << QByteArray("{}") << false << u"unknown record type"_qs;
    // Record names are matched with their case, as keys are.
    QTest::newRow("wrong case of a name") << u"setting"_qs << QByteArray("{}") << false << u"unknown record type"_qs;
    QTest::newRow("not JSON") << u"Setting"_qs << QByteArray("{\"IsDemoMode\":tru") << false << u"not JSON"_qs;
    QTest::newRow("empty input") << u"Setting"_qs << QByteArray("") << false << u"not JSON"_qs;
    // Text after a complete value makes the whole input invalid; the leading object is not used.
    QTest::newRow("trailing garbage") << u"Setting"_qs << QByteArray("{} x") << false << u"not JSON"_qs;
    // Without the items mode even an array that holds one object is refused.
    QTest::newRow("array where an object is expected")
        << u"Setting"_qs << QByteArray("[{}]") << false << u"not a JSON object"_qs;
    QTest::newRow("number where an object is expected")
        << u"Setting"_qs << QByteArray("5") << false << u"not a JSON object"_qs;
    QTest::newRow("items: not JSON") << u"Setting"_qs << QByteArray("[{}") << true << u"not JSON"_qs;
    QTest::newRow("items: number") << u"Setting"_qs << QByteArray("5") << true << u"neither"_qs;
    // Stricter than a list inside a record, where a number would become a default element: here
    // one element that is not an object refuses the whole input.
    QTest::newRow("items: array holding a number") << u"Setting"_qs << QByteArray("[{},3]") << true << u"neither"_qs;
}

void TestRecords::registryErrors()
{
    QFETCH(QString, record);
    QFETCH(QByteArray, input);
    QFETCH(bool, items);
    QFETCH(QString, error);
    const RecordText result = RecordRegistry::RoundTrip(record, input, items);
    QVERIFY(!result.ok);
    // A failure must leave no partial output, so a caller cannot take half a result for a record.
    QVERIFY(result.json.isEmpty());
    QVERIFY2(result.error.contains(error), qPrintable(result.error));
}

// In items mode the result is always an object with an Items array, whether the input was an array
// or a single object.
void TestRecords::registryItems()
{
    // The input starts with a byte-order mark and blanks, which are skipped before the JSON. The
    // key x is unknown and dropped, and the field missing from each element is written as an empty
    // text.
    const RecordText list =
        RecordRegistry::RoundTrip(u"HR"_qs, "\xEF\xBB\xBF [ {\"Id\":\"b1\"}, {\"Name\":\"Red\",\"x\":1} ]", true);
    QVERIFY2(list.ok, qPrintable(list.error));
    QCOMPARE(list.json, QByteArray(R"({"Items":[{"Id":"b1","Name":""},{"Id":"","Name":"Red"}]})"));

    // A lone object is wrapped as a list of one, so readers of the output need only one form.
    const RecordText single = RecordRegistry::RoundTrip(u"HR"_qs, R"({"Id":"b1"})", true);
    QVERIFY2(single.ok, qPrintable(single.error));
    QCOMPARE(single.json, QByteArray(R"({"Items":[{"Id":"b1","Name":""}]})"));

    const QStringList names = RecordRegistry::Names();
    // Only a sample of names is required, so adding records does not break this test; the sorted
    // order is checked for the full list.
    for (const char *name : {"ResponseGetScreenState", "SecondScreenResponse", "ResponseSettings", "LocationItem",
                             "TeamBikeList", "HideShowResponse", "ResponseSessions", "BookingModel", "UserResponse",
                             "FTPResultPopupModel", "SecondScreenIntensityProfileState"})
        QVERIFY2(names.contains(QLatin1String(name)), name);
    QVERIFY(std::is_sorted(names.begin(), names.end()));
}

#endif  // Q_MOC_RUN

// No application object is created, as nothing here needs an event loop. The moc output has to
// follow the class declaration, so its include stands last.
QTEST_APPLESS_MAIN(TestRecords)
#include "tst_records.moc"
