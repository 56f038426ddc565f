// SPDX-License-Identifier: Apache-2.0
// The operations of the wire records.
#include "web/models/Records.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace Tobrin::Pelmora::RC::Web::Models;

// Checks the small operations that the wire records carry beside their data: whether a state
// counts as empty, the number form of a team, JSON text for a log or a request body, equality, and
// the reading of a time-and-date stamp. Qt Test runs the private slots as tests; a slot whose name
// ends in _data only fills a table, and its namesake then runs once per row and fetches the
// columns by name. The slots share no state, so none relies on another having run. The two Full
// helpers build states that IsEmpty must report as not empty, from which a test can blank one
// button at a time.
class TestRecordOperations : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void intensityProfileIsEmpty_data();
    void intensityProfileIsEmpty();
    void competitionIsEmpty_data();
    void competitionIsEmpty();
    void isEmptyCountsEachButton();
    void teamBikeListIsEmpty();
    void teamIntNumber_data();
    void teamIntNumber();
    void setTeamIntNumber();
    void settingToJsonAndEquality();
    void hideShowUserBody_data();
    void hideShowUserBody();
    void locationEquals();
    void timeAndDate_data();
    void timeAndDate();
    void timeAndDateAcrossClockChanges();
};

// moc reads only the declaration above; it cannot read raw strings inside macro arguments.
#ifndef Q_MOC_RUN

namespace {

// Gives a state to the six buttons that IntensityProfileState::IsEmpty requires and leaves the
// others as constructed. If IsEmpty comes to require another button, it must be added here and to
// the loop in isEmptyCountsEachButton.
IntensityProfileState FullProfileButtons()
{
    IntensityProfileState s;
    // The list holds addresses because a list of QString values would hold copies, and the
    // assignment would then miss the fields of s.
    for (QString *b :
         {&s.BtnBack, &s.BtnGaugePlusVideo, &s.BtnIntervalZoom, &s.BtnNext, &s.BtnOnlyGauges, &s.BtnProfileOverview})
        *b = u"Default"_qs;
    return s;
}

// The counterpart for CompetitionState, where four buttons are required; BtnIntervalZoom and
// BtnProfileOverview are not among them.
CompetitionState FullCompetitionButtons()
{
    CompetitionState s;
    for (QString *b : {&s.BtnBack, &s.BtnGaugePlusVideo, &s.BtnNext, &s.BtnOnlyGauges})
        *b = u"Active"_qs;
    return s;
}

}  // namespace

// Holds five of the six required buttons fixed and varies the sixth, so the expected answer
// depends on BtnProfileOverview alone. An absent key, a null and an empty string must all count as
// no state.
void TestRecordOperations::intensityProfileIsEmpty_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("empty");
    // A fragment without braces or a trailing comma; the rows add the opening brace and, where
    // they need it, the sixth key with its own leading comma.
    const QByteArray all = R"("BtnBack":"Default","BtnGaugePlusVideo":"Active","BtnIntervalZoom":"Pressed",)"
                           R"("BtnNext":"Disabled","BtnOnlyGauges":"Default")";
    QTest::newRow("every button has a state") << "{" + all + R"(,"BtnProfileOverview":"Default"})" << false;
    QTest::newRow("no BtnProfileOverview") << "{" + all + "}" << true;
    QTest::newRow("BtnProfileOverview null") << "{" + all + R"(,"BtnProfileOverview":null})" << true;
    QTest::newRow("BtnProfileOverview empty") << "{" + all + R"(,"BtnProfileOverview":""})" << true;
    QTest::newRow("nothing") << QByteArray("{}") << true;
}

void TestRecordOperations::intensityProfileIsEmpty()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, empty);
    // The result tests false when the text cannot be read, so it is verified before it is
    // dereferenced; a failed QVERIFY leaves the function.
    const auto state = ParseRecord<IntensityProfileState>(QByteArrayView(json));
    QVERIFY(state);
    QCOMPARE(state->IsEmpty(), empty);
}

void TestRecordOperations::competitionIsEmpty_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("empty");
    QTest::newRow("the four buttons")
        << QByteArray(
               R"({"BtnBack":"Default","BtnGaugePlusVideo":"Default","BtnNext":"Default","BtnOnlyGauges":"Active"})")
        << false;
    // BtnRace has a state here, yet four filled buttons are not enough: the missing BtnOnlyGauges
    // still makes the state empty.
    QTest::newRow("no BtnOnlyGauges")
        << QByteArray(R"({"BtnBack":"Default","BtnGaugePlusVideo":"Default","BtnNext":"Default","BtnRace":"Active"})")
        << true;
    QTest::newRow("nothing") << QByteArray("{}") << true;
}

void TestRecordOperations::competitionIsEmpty()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, empty);
    const auto state = ParseRecord<CompetitionState>(QByteArrayView(json));
    QVERIFY(state);
    QCOMPARE(state->IsEmpty(), empty);
}

void TestRecordOperations::isEmptyCountsEachButton()
{
    // Each of the required buttons counts on its own; the other buttons do not.
    IntensityProfileState profile = FullProfileButtons();
    QVERIFY(!profile.IsEmpty());
    // Pointers to members let one loop body blank a different field on each pass.
    for (QString IntensityProfileState::*b :
         {&IntensityProfileState::BtnBack, &IntensityProfileState::BtnGaugePlusVideo,
          &IntensityProfileState::BtnIntervalZoom, &IntensityProfileState::BtnNext,
          &IntensityProfileState::BtnOnlyGauges, &IntensityProfileState::BtnProfileOverview}) {
        // A fresh copy per pass keeps the other five buttons set, so a true IsEmpty can only come
        // from the one just cleared.
        IntensityProfileState missing = profile;
        (missing.*b).clear();
        QVERIFY(missing.IsEmpty());
    }
    // These two lie outside the six required buttons, so the state stays non-empty with both of
    // them blank.
    profile.BtnSeated.clear();
    profile.BtnStart.clear();
    QVERIFY(!profile.IsEmpty());

    CompetitionState competition = FullCompetitionButtons();
    QVERIFY(!competition.IsEmpty());
    for (QString CompetitionState::*b : {&CompetitionState::BtnBack, &CompetitionState::BtnGaugePlusVideo,
                                         &CompetitionState::BtnNext, &CompetitionState::BtnOnlyGauges}) {
        CompetitionState missing = competition;
        (missing.*b).clear();
        QVERIFY(missing.IsEmpty());
    }
    competition.BtnHCP.clear();
    competition.BtnTeam.clear();
    QVERIFY(!competition.IsEmpty());
}

void TestRecordOperations::teamBikeListIsEmpty()
{
    QVERIFY(TeamBikeList{}.IsEmpty());
    // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so the
    // comma inside them would split the macro argument.
    QVERIFY(!(TeamBikeList{{}, 2}.IsEmpty()));  // no bikes, two teams
    // Even a bike with no texts counts, because the length of the list matters and not what its
    // entries hold.
    QVERIFY(!(TeamBikeList{{TeamBike{}}, 0}.IsEmpty()));
}

// The whole text has to be an integer that fits 32 bits, otherwise the answer is -1. So "2a" does
// not give 2, and 99999999999, which is above 2147483647, is neither cut off nor wrapped. A
// readable negative number comes back as it is: "-3" gives -3, so callers can meet negative values
// other than -1.
void TestRecordOperations::teamIntNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");
    QTest::newRow("number") << u"3"_qs << 3;
    QTest::newRow("zero") << u"0"_qs << 0;
    QTest::newRow("empty") << QString() << -1;
    QTest::newRow("not a number") << u"Red"_qs << -1;
    QTest::newRow("number and text") << u"2a"_qs << -1;
    QTest::newRow("decimal") << u"1.5"_qs << -1;
    QTest::newRow("negative") << u"-3"_qs << -3;
    QTest::newRow("beyond 32 bits") << u"99999999999"_qs << -1;
}

void TestRecordOperations::teamIntNumber()
{
    QFETCH(QString, text);
    QFETCH(int, number);
    TeamBike bike;
    bike.TeamNumber = text;
    QCOMPARE(bike.TeamIntNumber(), number);
}

// Covers the way from number to text: zero and above are stored as decimal digits, while a
// negative number clears the text, which then reads as -1. Zero is a real team number and must not
// be confused with no team.
void TestRecordOperations::setTeamIntNumber()
{
    TeamBike bike;
    QCOMPARE(bike.TeamIntNumber(), -1);  // a new bike has no team
    bike.SetTeamIntNumber(0);
    QCOMPARE(bike.TeamNumber, u"0"_qs);
    bike.SetTeamIntNumber(12);
    QCOMPARE(bike.TeamNumber, u"12"_qs);
    QCOMPARE(bike.TeamIntNumber(), 12);
    bike.SetTeamIntNumber(-5);
    QVERIFY(bike.TeamNumber.isEmpty());
    QCOMPARE(bike.TeamIntNumber(), -1);
    // With emptyTextAsNull the cleared team number is written as null, just like the name and
    // number that were never set.
    QCOMPARE(ToJsonBytes(bike, WriteOptions{.emptyTextAsNull = true}),
             QByteArray(R"({"Name":null,"Number":null,"TeamNumber":null})"));

    // From a fuzzing find: a bike the machine sends with team "-2" keeps it until written; written back, it has none.
    const auto teams = ParseRecord<TeamBikeList>(QByteArrayView(R"({"Bikes":[{"Number":"4","TeamNumber":"-2"}]})"));
    QVERIFY(teams && teams->Bikes.size() == 1);
    // A copy, since teams is const and the setter changes the bike.
    TeamBike read = teams->Bikes.first();
    QCOMPARE(read.TeamIntNumber(), -2);
    // Not a no-op: the getter gives -2, the setter clears the text for it, and the next read gives
    // -1.
    read.SetTeamIntNumber(read.TeamIntNumber());
    QCOMPARE(read.TeamIntNumber(), -1);
    QVERIFY(read.TeamNumber.isEmpty());
}

void TestRecordOperations::settingToJsonAndEquality()
{
    // The values follow the declared order of the fields, six flags and then four numbers, so
    // reordering the fields of Setting would silently change what this line means.
    const Setting a{true, false, false, true, false, true, 4, 10, 20, 30};
    // The log text is compared character by character, including the blank after each comma, which
    // ToJsonBytes does not write. That is why the next check compares parsed objects instead of
    // the two texts.
    QCOMPARE(a.ToJson(),
             u"{\"AutomaticLoginOfBikes\":true, \"AutomaticLoginOfHRSensors\":false, \"IsCompetitionWATT\":false, "
             "\"IsDemoMode\":true, \"IsIntensityProfileOnBottom\":false, \"IsWaspUSB\":true, "
             "\"MaximalCountOfEmulatedDevices\":4, \"RandomIntervalGauges\":10, \"RandomIntervalMap\":20, "
             "\"RandomIntervalZoom\":30}"_qs);
    // The log form holds the same members as the body.
    QCOMPARE(QJsonDocument::fromJson(a.ToJson().toUtf8()).object(), QJsonDocument::fromJson(ToJsonBytes(a)).object());

    QCOMPARE(a, (Setting{true, false, false, true, false, true, 4, 10, 20, 30}));
    // Each change starts again from a copy of a, so each inequality rests on a single field: first
    // the last number, then one flag.
    Setting b = a;
    b.RandomIntervalZoom = 31;
    QVERIFY(a != b);
    b = a;
    b.IsWaspUSB = false;
    QVERIFY(a != b);
}

// The expected bodies fix the exact layout that HideShowUsers::ToJson writes: a blank follows the
// colon of the three text members but not of the others, and PhoneNumber is a constant null.
// PowerDevice and TobrinId are the same in all rows because the test function sets them.
void TestRecordOperations::hideShowUserBody_data()
{
    QTest::addColumn<QString>("nick");
    QTest::addColumn<QString>("belt");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("plain") << u"Ana"_qs << u"HRM-7"_qs << true
                           << QByteArray(R"({"HrmBeltId": "HRM-7","IsActive":true,"NickName": "Ana",)"
                                         R"("PhoneNumber":null,"PowerDevice": "PD-12","TobrinId":4711})");
    // A null QString and an empty one must give the same "", never null.
    QTest::newRow("empty texts are empty strings")
        << QString() << u""_qs << false
        << QByteArray(R"({"HrmBeltId": "","IsActive":false,"NickName": "","PhoneNumber":null,"PowerDevice": "PD-12",)"
                      R"("TobrinId":4711})");
    // The input holds a real newline and a real tab; the raw literal expects each as the two
    // characters of its JSON escape.
    QTest::newRow("quote, backslash, control character")
        << u"The \"Rocket\" \\ 1\n"_qs << u"\t"_qs << true
        << QByteArray(R"({"HrmBeltId": "\t","IsActive":true,"NickName": "The \"Rocket\" \\ 1\n",)"
                      R"("PhoneNumber":null,"PowerDevice": "PD-12","TobrinId":4711})");
    QTest::newRow("non-ASCII") << u"Zo\u00eb"_qs << u"b"_qs << true
                               << QByteArray("{\"HrmBeltId\": \"b\",\"IsActive\":true,\"NickName\": \"Zo\xc3\xab\","
                                             "\"PhoneNumber\":null,\"PowerDevice\": \"PD-12\",\"TobrinId\":4711}");
}

void TestRecordOperations::hideShowUserBody()
{
    QFETCH(QString, nick);
    QFETCH(QString, belt);
    QFETCH(bool, active);
    QFETCH(QByteArray, body);
    HideShowUsers user;
    user.IsActive = active;
    user.NickName = nick;
    user.HrmBeltId = belt;
    user.PowerDevice = u"PD-12"_qs;
    user.TobrinId = 4711;
    const QString text = user.ToJson();
    QCOMPARE(text.toUtf8(), body);

    // Valid JSON that reads back as the same rider.
    QJsonParseError error{};
    QJsonDocument::fromJson(text.toUtf8(), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    const auto back = ParseRecord<HideShowUsers>(text);
    QVERIFY(back);
    // Holds for the row with a null nickname too, since QString treats null and empty as equal.
    QCOMPARE(*back, user);
}

// LocationItem::Equals looks at the name alone and compares it exactly: a different id, address
// list or status does not matter, while a change of case or a trailing blank does.
void TestRecordOperations::locationEquals()
{
    const LocationItem a{u"id1"_qs, u"L1"_qs, u"Downtown"_qs, {u"10.0.0.5"_qs}, 2};
    const LocationItem sameName{u"id2"_qs, u"L2"_qs, u"Downtown"_qs, {}, 1};
    const LocationItem otherCase{u"id1"_qs, u"L1"_qs, u"downtown"_qs, {u"10.0.0.5"_qs}, 2};
    const LocationItem trailingBlank{u"id1"_qs, u"L1"_qs, u"Downtown "_qs, {u"10.0.0.5"_qs}, 2};
    QVERIFY(a.Equals(a));
    QVERIFY(a.Equals(sameName));
    QVERIFY(sameName.Equals(a));
    QVERIFY(!a.Equals(otherCase));
    QVERIFY(!a.Equals(trailingBlank));
    QVERIFY(LocationItem{}.Equals(LocationItem{}));  // two absent names
    LocationItem emptyName;
    emptyName.Name = u""_qs;
    QVERIFY(LocationItem{}.Equals(emptyName));
    QVERIFY(!LocationItem{}.Equals(a));
    QVERIFY(a != sameName);  // operator== compares every field
}

void TestRecordOperations::timeAndDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("stamp");  // invalid: no date
    const QDateTime xmas(QDate(2018, 12, 24), QTime(9, 5, 0), Qt::UTC);
    QTest::newRow("labels") << u"Time: 09:05:00/Date: 24.12.18"_qs << xmas;
    QTest::newRow("no blanks, empty labels") << u":09:05:00/:24.12.18"_qs << xmas;
    QTest::newRow("blanks around values") << u"Added at:   09:05:00  / on:\t24.12.18 "_qs << xmas;
    QTest::newRow("a further part is ignored") << u"T: 09:05:00/D: 24.12.18/extra"_qs << xmas;
    // Two-digit years belong to 2000 to 2099, so 99 means 2099; QDate by itself would place them
    // in the 1900s.
    QTest::newRow("end of day, century") << u"T: 23:59:59/D: 31.01.99"_qs
                                         << QDateTime(QDate(2099, 1, 31), QTime(23, 59, 59), Qt::UTC);
    QTest::newRow("year 00") << u"T: 00:00:00/D: 01.01.00"_qs << QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC);
    // Stamps carry no zone: the hour that a daylight-saving zone skips or repeats reads like any other.
    QTest::newRow("spring-forward hour") << u"T: 02:30:00/D: 29.03.26"_qs
                                         << QDateTime(QDate(2026, 3, 29), QTime(2, 30), Qt::UTC);
    QTest::newRow("repeated autumn hour")
        << u"T: 02:30:00/D: 25.10.26"_qs << QDateTime(QDate(2026, 10, 25), QTime(2, 30), Qt::UTC);
    QTest::newRow("leap day") << u"T: 12:00:00/D: 29.02.24"_qs << QDateTime(QDate(2024, 2, 29), QTime(12, 0), Qt::UTC);

    QTest::newRow("no slash") << u"Time: 09:05:00 Date: 24.12.18"_qs << QDateTime();
    QTest::newRow("empty") << QString() << QDateTime();
    QTest::newRow("only a slash") << u"/"_qs << QDateTime();
    QTest::newRow("parts swapped") << u"Date: 24.12.18/Time: 09:05:00"_qs << QDateTime();
    // The value starts after the first colon, which leaves "time: 09:05:00", and that is not a
    // time.
    QTest::newRow("label with a colon") << u"At: time: 09:05:00/Date: 24.12.18"_qs << QDateTime();
    QTest::newRow("one-digit hour") << u"Time: 9:05:00/Date: 24.12.18"_qs << QDateTime();
    QTest::newRow("four-digit year") << u"Time: 09:05:00/Date: 24.12.2018"_qs << QDateTime();
    QTest::newRow("hour 24") << u"Time: 24:00:00/Date: 24.12.18"_qs << QDateTime();
    QTest::newRow("31 February") << u"Time: 10:00:00/Date: 31.02.18"_qs << QDateTime();
    QTest::newRow("29 February of a common year") << u"Time: 10:00:00/Date: 29.02.23"_qs << QDateTime();
    // The slashes inside the date split it as well, so the date part is only "Date: 12".
    QTest::newRow("American date") << u"Time: 10:00:00/Date: 12/24/18"_qs << QDateTime();
    QTest::newRow("other separators") << u"Time: 10-00-00/Date: 24-12-18"_qs << QDateTime();
    // U+0660 and U+0669 are the Arabic-Indic digits 0 and 9; only ASCII digits are accepted.
    QTest::newRow("non-ASCII digits") << u"Time: \u0660\u0669:05:00/Date: 24.12.18"_qs << QDateTime();
}

// Around the clock changes of a daylight-saving zone the stamps keep their order and their distances.
void TestRecordOperations::timeAndDateAcrossClockChanges()
{
    // The days on which many European zones change their clocks in 2026, first forward and then
    // back.
    for (const QString &day : {u"29.03.26"_qs, u"25.10.26"_qs}) {
        const QStringList times{u"01:30:00"_qs, u"01:59:59"_qs, u"02:00:00"_qs, u"02:30:00"_qs,
                                u"02:59:59"_qs, u"03:00:00"_qs, u"03:30:00"_qs};
        // Declared inside the day loop, so the first time of a day has no predecessor and no
        // distance is taken across the two days.
        std::optional<QDateTime> previous;
        QTime previousTime;
        for (const QString &time : times) {
            const auto stamp = ReadTimeAndDate(u"Time: "_qs + time + u"/Date: "_qs + day);
            QVERIFY2(stamp, qPrintable(time + u' ' + day));
            // The plain clock time gives the expected distance: from 01:59:59 to 02:00:00 it is 1
            // second. Stamps placed in a zone that changes its clocks could be an hour off here.
            const QTime clock = QTime::fromString(time, u"HH:mm:ss"_qs);
            if (previous)
                QCOMPARE(previous->secsTo(*stamp), previousTime.secsTo(clock));
            previous = stamp;
            previousTime = clock;
        }
    }
}

void TestRecordOperations::timeAndDate()
{
    QFETCH(QString, text);
    QFETCH(QDateTime, stamp);
    const std::optional<QDateTime> read = ReadTimeAndDate(text);
    // An invalid QDateTime in the table stands for "no result", so presence is compared first and
    // the value only if there is one.
    QCOMPARE(read.has_value(), stamp.isValid());
    if (read)
        QCOMPARE(*read, stamp);

    // Music::AddedAt must agree with the free function on the same text, also when neither gives a
    // stamp.
    Music music;
    music.TimeAndDate = text;
    QCOMPARE(music.AddedAt(), read);
}

#endif  // Q_MOC_RUN

// Supplies a main without an application object, which these tests do not need. The moc output is
// included after the class because the class is declared in a source file and not in a header.
QTEST_APPLESS_MAIN(TestRecordOperations)
#include "tst_record_operations.moc"
