// SPDX-License-Identifier: Apache-2.0
#include "platform/Logging.h"
#include "support/FakeHttpTransport.h"
#include "web/Latest.h"
#include "web/WebExecutor.h"

#include <QTest>

#include <functional>
#include <memory>

using Platform::FakeHttpTransport;
using Tobrin::Pelmora::RC::Web::Answer;
using Tobrin::Pelmora::RC::Web::Latest;
using Tobrin::Pelmora::RC::Web::WebExecutor;
namespace Models = Tobrin::Pelmora::RC::Web::Models;

// Sends one request with a typed callback; the callback writes what it saw into the summary.
struct Seen {
    int calls = 0;
    bool ok = false;
    QString text;
    // Kept apart from record because an empty picture is ambiguous: a state without Data yields a
    // record whose route is "", while an empty array yields no record, and both leave record
    // empty.
    bool hasRecord = false;
    QString record;  // a short picture of the record
};
using TypedInvoke = std::function<void(WebExecutor &, Seen &)>;
using RawInvoke = std::function<void(WebExecutor &)>;
// Both function types travel through QTest table columns, which store values by Qt meta-type. The
// macro specialises a global template, so it has to stay outside the anonymous namespace below.
Q_DECLARE_METATYPE(TypedInvoke)
Q_DECLARE_METATYPE(RawInvoke)

namespace {

const QString Proxy = QStringLiteral("http://proxy.test/");
const QString Cloud = QStringLiteral("https://cloud.test/api/apps/");

// One executor wired to its own fake transport, so request indices start at 0 in each instance and
// two fixtures can be compared side by side.
struct Fixture {
    FakeHttpTransport transport;
    // Initialised from transport, so transport has to stay declared first; members are built in
    // declaration order and destroyed in reverse.
    WebExecutor web{transport, Proxy, Cloud};
    Fixture() { web.SetBaseIP("10.0.0.5"); }
};

// Builds the typed callback for one record type. The result keeps a reference to seen, which must
// therefore outlive the request, but owns a copy of show. Callers name T explicitly because it
// cannot be deduced from a lambda passed as a std::function.
template <class T> std::function<void(const Answer<T> &)> Record(Seen &seen, std::function<QString(const T &)> show)
{
    return [&seen, show](const Answer<T> &a) {
        // A count rather than a flag, so that typedAnswer can tell a callback run twice from one
        // run once.
        ++seen.calls;
        seen.ok = a.ok;
        seen.text = a.text;
        seen.hasRecord = a.record.has_value();
        // show dereferences the record, so it runs only when there is one; otherwise the picture
        // is the empty string that the rows without a record expect.
        seen.record = a.record ? show(*a.record) : QString();
        // Two rules for any record type: a failed answer carries no record, and Unreadable means
        // precisely a success without one. A failing check returns from this lambda alone, so they
        // come last, after seen has been filled for the test body.
        QVERIFY(!(a.Failed() && a.record));
        QCOMPARE(a.Unreadable(), a.ok && !a.record);
    };
}

// Joins without spaces and keeps list order, so Alps and Dales give "Alps,Dales" and an empty list
// gives "".
QString Names(const QList<Models::RouteResponseData> &routes)
{
    QStringList names;
    for (const auto &r : routes)
        names << r.Name;
    return names.join(u',');
}

}  // namespace

// QTest calls each slot ending in _data first to fill a table, then runs the slot of the same name
// once per row. The slots without such a partner run once.
class TestAnswers : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // What a typed callback receives, by answer: the record only for a success whose text reads as it; the text as
    // the raw callback has it in every case.
    void typedAnswer_data()
    {
        // Holding the call itself in a column lets rows with different record types share one test
        // body; the record type is hidden inside the callback made by Record.
        QTest::addColumn<TypedInvoke>("invoke");
        QTest::addColumn<int>("status");  // 0: the connection is refused
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("hasRecord");
        QTest::addColumn<QString>("record");

        const TypedInvoke routes = [](WebExecutor &w, Seen &s) {
            w.GetRoutes("Coach", "t1", nullptr,
                        Record<Models::ResponseRoutes>(s, [](const auto &r) { return Names(r.Data); }));
        };
        const TypedInvoke settings = [](WebExecutor &w, Seen &s) {
            w.GetSettings("t1", nullptr, Record<Models::ResponseSettings>(s, [](const auto &r) {
                              return QString::number(r.Data.RandomIntervalZoom);
                          }));
        };
        // The picture is the top-level Status, not something inside Data. That makes the Data null
        // row telling: Status is still "OK" there, yet no record is expected.
        const TypedInvoke external = [](WebExecutor &w, Seen &s) {
            w.GetCurrentExternalState("t1", 1, nullptr,
                                      Record<Models::SecondScreenResponse>(s, [](const auto &r) { return r.Status; }));
        };
        const TypedInvoke state = [](WebExecutor &w, Seen &s) {
            w.GetCurrentState("t1", nullptr,
                              Record<Models::ResponseGetScreenState>(s, [](const auto &r) { return r.Data.Route; }));
        };
        // Here the record is a bare list rather than an envelope with Data, so the rules for
        // arrays, single objects and null differ from those of the other requests.
        const TypedInvoke locations = [](WebExecutor &w, Seen &s) {
            w.GetLocationNetwork("a@b.c", "pw", nullptr,
                                 Record<QList<Models::LocationItem>>(s, [](const QList<Models::LocationItem> &l) {
                                     QStringList names;
                                     for (const auto &x : l)
                                         names << x.Name;
                                     return names.join(u',');
                                 }));
        };
        const QByteArray twoRoutes = R"({"Exception":"","Status":0,"Data":[{"Name":"Alps"},{"Name":"Dales"}]})";

        // QTest stores a plain string literal as a QString, which fits the record column. The body
        // column is QByteArray, so literals there need the explicit wrapping seen in the rows
        // below.
        QTest::newRow("an envelope") << routes << 200 << twoRoutes << true << true << "Alps,Dales";
        // The second envelope names a route "x"; its absence from the expected "Alps,Dales" shows
        // that later array elements are neither merged nor preferred.
        QTest::newRow("an array of envelopes: the first")
            << routes << 200 << QByteArray("[" + twoRoutes + R"(,{"Data":[{"Name":"x"}]}])") << true << true
            << "Alps,Dales";
        // EF BB BF is the UTF-8 byte-order mark, which is not part of JSON's grammar, so it has to
        // be skipped before the text can be read as an envelope.
        QTest::newRow("a leading byte-order mark")
            << routes << 200 << QByteArray("\xEF\xBB\xBF" + twoRoutes) << true << true << "Alps,Dales";
        // Valid JSON, but there is no first envelope to take, so the answer is a success without a
        // record. Compare the locations row with the same body, where an empty list is itself a
        // record.
        QTest::newRow("an empty array") << routes << 200 << QByteArray("[]") << true << false << "";
        QTest::newRow("not JSON") << routes << 200 << QByteArray("<html>") << true << false << "";
        QTest::newRow("an array of numbers") << routes << 200 << QByteArray("[1,2]") << true << false << "";
        // Same body as the first row; the 400 status alone withholds the record.
        QTest::newRow("refused with a readable body") << routes << 400 << twoRoutes << false << false << "";
        QTest::newRow("connection refused") << routes << 0 << QByteArray() << false << false << "";

        // A missing Data is accepted for this type and the route stays empty, whereas the settings
        // rows below treat a missing or null Data as unreadable.
        QTest::newRow("a state without Data reads empty")
            << state << 200 << QByteArray(R"({"Status":0})") << true << true << "";
        QTest::newRow("settings") << settings << 200 << QByteArray(R"({"Data":{"RandomIntervalZoom":30}})") << true
                                  << true << "30";
        QTest::newRow("settings without Data")
            << settings << 200 << QByteArray(R"({"Status":0})") << true << false << "";
        QTest::newRow("settings with Data null")
            << settings << 200 << QByteArray(R"({"Data":null})") << true << false << "";
        QTest::newRow("external state") << external << 200 << QByteArray(R"({"Status":"OK","Data":{}})") << true << true
                                        << "OK";
        QTest::newRow("external state with Data null")
            << external << 200 << QByteArray(R"({"Status":"OK","Data":null})") << true << false << "";

        QTest::newRow("locations") << locations << 200 << QByteArray(R"([{"Name":"A"},{"Name":"B"}])") << true << true
                                   << "A,B";
        // A single object in place of an array counts as a list of one.
        QTest::newRow("one location") << locations << 200 << QByteArray(R"({"Name":"A"})") << true << true << "A";
        QTest::newRow("no locations") << locations << 200 << QByteArray("[]") << true << true << "";
        // null differs from []: the empty list is a readable answer with no locations, while null
        // gives no record although the status is 200.
        QTest::newRow("the refused login's null") << locations << 200 << QByteArray("null") << true << false << "";
    }
    void typedAnswer()
    {
        QFETCH(TypedInvoke, invoke);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, ok);
        QFETCH(bool, hasRecord);
        QFETCH(QString, record);
        Platform::LogCapture log(false);

        // The raw callback of the same request gets the text the typed one carries.
        Fixture raw;
        QString rawText;
        // The path need not match the row's request, because the fake transport is told the answer
        // by index. What matters is that both fixtures get the same status and body.
        raw.web.DefaultGetRequest(QStringLiteral("http://10.0.0.5:8973/x?token=t1"), nullptr,
                                  [&](const QString &t, bool) { rawText = t; });

        Fixture f;
        Seen seen;
        invoke(f.web, seen);
        // Confirms that request 0 exists before it is answered below.
        QCOMPARE(f.transport.Count(), 1);
        // Both transports must end the same way, or the comparison of the two texts further down
        // would mean nothing.
        if (status == 0) {
            f.transport.Refuse(0);
            raw.transport.Refuse(0);
        } else {
            f.transport.Answer(0, status, body);
            raw.transport.Answer(0, status, body);
        }
        QCOMPARE(seen.calls, 1);
        QCOMPARE(seen.ok, ok);
        QCOMPARE(seen.hasRecord, hasRecord);
        QCOMPARE(seen.record, record);
        // With an HTTP answer the typed text must equal the raw text exactly. For a refused
        // connection the check is looser: the text has to mention "refused" in any letter case.
        if (status != 0)
            QCOMPARE(seen.text, rawText);
        else
            QVERIFY(seen.text.contains(u"refused", Qt::CaseInsensitive));
    }

    // A typed callback goes out as the same request as the raw one of that name.
    // A refusal's body is read only when asked for; a success gives its record either way.
    void recordOrBody_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("hasRecord");
        QTest::addColumn<bool>("hasRecordOrBody");
        const QString routes = QStringLiteral(R"({"Data":[{"Name":"Alps"}]})");
        QTest::newRow("success") << true << routes << true << true;
        QTest::newRow("unreadable success") << true << "<html>" << false << false;
        // The row where the two columns differ: MakeAnswer withholds the record because ok is
        // false, while RecordOrBody still reads it from the text.
        QTest::newRow("refused with a readable body") << false << routes << false << true;
        QTest::newRow("refused with an unreadable body") << false << "busy" << false << false;
        QTest::newRow("no answer at all") << false << "" << false << false;
    }
    void recordOrBody()
    {
        QFETCH(bool, ok);
        QFETCH(QString, text);
        QFETCH(bool, hasRecord);
        QFETCH(bool, hasRecordOrBody);
        Platform::LogCapture log(false);
        // Built directly from text and outcome, with no transport involved, so the rows exercise
        // just the reading rules.
        const auto answer = Tobrin::Pelmora::RC::Web::MakeAnswer<Models::ResponseRoutes>(text, ok);
        QCOMPARE(answer.record.has_value(), hasRecord);
        const auto read = Tobrin::Pelmora::RC::Web::RecordOrBody(answer);
        QCOMPARE(read.has_value(), hasRecordOrBody);
        // Dereferencing an empty optional is undefined, hence the guard. Both rows that yield a
        // value use the same body, so one expected name serves for both.
        if (read)
            QCOMPARE(Names(read->Data), QStringLiteral("Alps"));
    }

    void typedRequestIsTheRawOne_data()
    {
        QTest::addColumn<RawInvoke>("raw");
        QTest::addColumn<RawInvoke>("typed");
        // The lambdas below capture this by value with [=]; they are stored in the table and run
        // after this function has returned, so a reference would dangle.
        const QString t = "t1";
        // The parameter types turn each lambda into a RawInvoke before it is streamed. Streaming
        // deduces the type from its argument, so a bare lambda would not match the column.
        auto row = [](const char *name, RawInvoke raw, RawInvoke typed) { QTest::newRow(name) << raw << typed; };
        // Its two-argument signature selects the raw overload, while a lambda taking an Answer
        // selects the typed one. Each row pairs the two with otherwise equal arguments.
        const WebExecutor::GetCallback ignore = [](const QString &, bool) {};
        using Models::ResponseBookingBike;
        using Models::ResponseSessions;
        using Models::UpdateResponse;
        row(
            "GetCurrentState", [=](WebExecutor &w) { w.GetCurrentState(t, nullptr, ignore); },
            [=](WebExecutor &w) {
                w.GetCurrentState(t, nullptr, [](const Answer<Models::ResponseGetScreenState> &) {});
            });
        row(
            "GetSettings", [=](WebExecutor &w) { w.GetSettings(t, nullptr, ignore); },
            [=](WebExecutor &w) { w.GetSettings(t, nullptr, [](const Answer<Models::ResponseSettings> &) {}); });
        row(
            "CoGetTeams", [=](WebExecutor &w) { w.CoGetTeams(t, nullptr, ignore); },
            [=](WebExecutor &w) { w.CoGetTeams(t, nullptr, [](const Answer<Models::ResponseTeamBikeList> &) {}); });
        row(
            "GetHideShowUsers", [=](WebExecutor &w) { w.GetHideShowUsers(t, nullptr, ignore); },
            [=](WebExecutor &w) { w.GetHideShowUsers(t, nullptr, [](const Answer<Models::HideShowResponse> &) {}); });
        row(
            "GetInstructors", [=](WebExecutor &w) { w.GetInstructors(t, nullptr, ignore); },
            [=](WebExecutor &w) {
                w.GetInstructors(t, nullptr, [](const Answer<Models::GetInstructorResponse> &) {});
            });
        // The space in "C 1" puts a character that needs escaping into the request, so a
        // difference in encoding between the overloads would show in the URL.
        row(
            "GetRoutes", [=](WebExecutor &w) { w.GetRoutes("C 1", t, nullptr, ignore); },
            [=](WebExecutor &w) { w.GetRoutes("C 1", t, nullptr, [](const Answer<Models::ResponseRoutes> &) {}); });
        row(
            "GetVideos", [=](WebExecutor &w) { w.GetVideos("C 1", t, nullptr, ignore); },
            [=](WebExecutor &w) { w.GetVideos("C 1", t, nullptr, [](const Answer<Models::GetVideoResponse> &) {}); });
        row(
            "GetMusic", [=](WebExecutor &w) { w.GetMusic("C 1", t, nullptr, ignore); },
            [=](WebExecutor &w) { w.GetMusic("C 1", t, nullptr, [](const Answer<Models::GetMusicResponse> &) {}); });
        row(
            "UpdateAll", [=](WebExecutor &w) { w.UpdateAll(t, nullptr, ignore); },
            [=](WebExecutor &w) { w.UpdateAll(t, nullptr, [](const Answer<UpdateResponse> &) {}); });
        row(
            "UpdateVideos", [=](WebExecutor &w) { w.UpdateVideos(t, nullptr, ignore); },
            [=](WebExecutor &w) { w.UpdateVideos(t, nullptr, [](const Answer<UpdateResponse> &) {}); });
        row(
            "UpdateMusic", [=](WebExecutor &w) { w.UpdateMusic(t, nullptr, ignore); },
            [=](WebExecutor &w) { w.UpdateMusic(t, nullptr, [](const Answer<UpdateResponse> &) {}); });
        row(
            "UpdateRoutes", [=](WebExecutor &w) { w.UpdateRoutes(t, nullptr, ignore); },
            [=](WebExecutor &w) { w.UpdateRoutes(t, nullptr, [](const Answer<UpdateResponse> &) {}); });
        row(
            "GetCurrentExternalState", [=](WebExecutor &w) { w.GetCurrentExternalState(t, 1, nullptr, ignore); },
            [=](WebExecutor &w) {
                w.GetCurrentExternalState(t, 1, nullptr, [](const Answer<Models::SecondScreenResponse> &) {});
            });
        row(
            "GetSchedules", [=](WebExecutor &w) { w.GetSchedules(t, nullptr, ignore); },
            [=](WebExecutor &w) { w.GetSchedules(t, nullptr, [](const Answer<Models::ResponseSchedules> &) {}); });
        row(
            "GetSessions", [=](WebExecutor &w) { w.GetSessions(t, nullptr, ignore); },
            [=](WebExecutor &w) { w.GetSessions(t, nullptr, [](const Answer<ResponseSessions> &) {}); });
        row(
            "GetSessionsDetails", [=](WebExecutor &w) { w.GetSessionsDetails("1/2/2027", t, nullptr, ignore); },
            [=](WebExecutor &w) {
                w.GetSessionsDetails("1/2/2027", t, nullptr, [](const Answer<ResponseSessions> &) {});
            });
        row(
            "GetSessionBookings", [=](WebExecutor &w) { w.GetSessionBookings("42", t, nullptr, ignore); },
            [=](WebExecutor &w) {
                w.GetSessionBookings("42", t, nullptr, [](const Answer<Models::ResponseSessionDetails> &) {});
            });
        // This overload takes a session id before the token; the next row covers the one with the
        // token alone. Both need a row since they share a name.
        row(
            "GetSessionBikes of a session", [=](WebExecutor &w) { w.GetSessionBikes("42", t, nullptr, ignore); },
            [=](WebExecutor &w) { w.GetSessionBikes("42", t, nullptr, [](const Answer<ResponseBookingBike> &) {}); });
        row(
            "GetSessionBikes", [=](WebExecutor &w) { w.GetSessionBikes(t, nullptr, ignore); },
            [=](WebExecutor &w) { w.GetSessionBikes(t, nullptr, [](const Answer<ResponseBookingBike> &) {}); });
        row(
            "ConfirmPhone", [=](WebExecutor &w) { w.ConfirmPhone(49, t, nullptr, ignore); },
            [=](WebExecutor &w) {
                w.ConfirmPhone(49, t, nullptr, [](const Answer<Models::ResponseConfirmPhone> &) {});
            });
        row(
            "ConfirmPhone with session and bike",
            [=](WebExecutor &w) { w.ConfirmPhone(49, "42", "7", t, nullptr, ignore); },
            [=](WebExecutor &w) {
                w.ConfirmPhone(49, "42", "7", t, nullptr, [](const Answer<Models::ResponseConfirmPhone> &) {});
            });
        row(
            "GetLocationBelts", [=](WebExecutor &w) { w.GetLocationBelts(t, nullptr, ignore); },
            [=](WebExecutor &w) { w.GetLocationBelts(t, nullptr, [](const Answer<Models::ResponseGetHR> &) {}); });
        row(
            "GetLocationNetwork", [=](WebExecutor &w) { w.GetLocationNetwork("a@b.c", "p w", nullptr, ignore); },
            [=](WebExecutor &w) {
                w.GetLocationNetwork("a@b.c", "p w", nullptr, [](const Answer<QList<Models::LocationItem>> &) {});
            });
        row(
            "GetUpdateLocation", [=](WebExecutor &w) { w.GetUpdateLocation("N-1", "dev", nullptr, ignore); },
            [=](WebExecutor &w) {
                w.GetUpdateLocation("N-1", "dev", nullptr, [](const Answer<QList<Models::LocationItem>> &) {});
            });
    }
    void typedRequestIsTheRawOne()
    {
        QFETCH(RawInvoke, raw);
        QFETCH(RawInvoke, typed);
        Platform::LogCapture log(false);
        // Separate fixtures keep each request at index 0 of its own transport. No answer is
        // delivered, since only what goes out is compared.
        Fixture a;
        Fixture b;
        raw(a.web);
        typed(b.web);
        QCOMPARE(b.transport.Count(), 1);
        QCOMPARE(b.transport.UrlAt(0), a.transport.UrlAt(0));
        QCOMPARE(b.transport.At(0).timeoutSeconds, a.transport.At(0).timeoutSeconds);
    }

    void typedCallbackOfADestroyedContextIsDropped()
    {
        Fixture f;
        int calls = 0;
        auto context = std::make_unique<QObject>();
        f.web.GetRoutes("C", "t1", context.get(), [&](const Answer<Models::ResponseRoutes> &) { ++calls; });
        // Destroyed after sending and before answering, the moment at which a pending callback
        // could still reach a vanished receiver.
        context.reset();
        f.transport.Answer(0, 200, R"({"Data":[]})");
        QCOMPARE(calls, 0);
    }

    // Rounds: a callback bound in a round runs only while no newer round has begun.
    void latestDropsEarlierRounds()
    {
        Latest latest;
        QStringList ran;
        // Start opens a new round and binds its callback to it; Bind on the next line joins the
        // current round without opening another, so both callbacks are live together.
        const auto first = latest.Start([&](const QString &t, bool) { ran << "first " + t; });
        const auto alsoFirst = latest.Bind([&](const QString &t, bool) { ran << "also first " + t; });
        first("a", true);
        alsoFirst("b", true);
        // Opening the second round retires both earlier callbacks, so "c" and "d" leave no trace
        // in ran.
        const auto second = latest.Start([&](const QString &t, bool) { ran << "second " + t; });
        first("c", true);
        alsoFirst("d", true);
        // The false flag is passed on like any other argument; whether a callback runs depends on
        // its round, not on success.
        second("e", false);
        second("f", true);  // a round's callback may run more than once (one per address of a connect)
        // Begins a round without binding anything, so even the newest callback is stale and "g" is
        // dropped.
        latest.Renew();
        second("g", true);
        QCOMPARE(ran, (QStringList{"first a", "also first b", "second e", "second f"}));

        auto owner = std::make_unique<Latest>();
        const auto orphan = owner->Start([&](const QString &t, bool) { ran << t; });
        // The bound callback outlives its Latest. Calling it afterwards must be harmless and do
        // nothing, so ran stays at its four entries.
        owner.reset();
        orphan("h", true);
        QCOMPARE(ran.size(), 4);
    }

    // The fetch helper: the record to loaded, a failed or unreadable answer to failed, a stale one nowhere; and the
    // request still picks the typed overload.
    void fetchRoutesEachOutcome()
    {
        Fixture f;
        Latest latest;
        QStringList seen;
        // Each call sends a request and begins a new round through Fetch, making the answers to
        // earlier calls stale.
        auto fetch = [&] {
            f.web.GetRoutes("C", "t1", nullptr,
                            latest.Fetch([&](const Models::ResponseRoutes &r) { seen << "loaded " + Names(r.Data); },
                                         [&](const Answer<Models::ResponseRoutes> &a) {
                                             // Failures and unreadable successes arrive at the
                                             // same handler, so the prefix records which of the
                                             // two it was.
                                             seen << (a.Failed() ? "failed " : "unreadable ") + a.text;
                                         }));
        };
        fetch();
        fetch();
        // Two requests are pending and the newer one, index 1, is answered first. The older answer
        // then arrives last and must not overwrite it, so "stale" is missing from the expected
        // list.
        f.transport.Answer(1, 200, R"({"Data":[{"Name":"Alps"}]})");
        f.transport.Answer(0, 200, R"({"Data":[{"Name":"stale"}]})");
        fetch();
        // Indices keep counting across the whole test, answered requests included, so the third
        // fetch is number 2.
        f.transport.Answer(2, 400, "no such instructor");
        fetch();
        f.transport.Answer(3, 200, "<html>");
        fetch();
        latest.Renew();  // the popup hides
        f.transport.Answer(4, 200, R"({"Data":[]})");
        // Five requests leave three entries: index 0 was overtaken by a newer fetch and index 4 by
        // Renew.
        QCOMPARE(seen, (QStringList{"loaded Alps", "failed no such instructor", "unreadable <html>"}));
    }
};

// Runs the slots under a QCoreApplication, without a GUI. The .moc include that follows is needed
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestAnswers)
#include "tst_answers.moc"
