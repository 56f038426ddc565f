// SPDX-License-Identifier: Apache-2.0
// The control endpoint's tools for the class controls: one request answered with a given body, answers arriving out
// of order, the unit system switched at run time, the cadence of a request in the log.
#include "WireFixture.h"

#include "sim/StudioMachine.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace SimTest;

namespace {

// A control call over HTTP; the answer's status and body.
std::pair<int, QByteArray> Control(Wire &w, const QString &pathAndQuery, const QByteArray &postBody = {})
{
    // Callers write the path with a leading slash and mid(1) drops it, so the control URL has to
    // bring its own slash at the end for the two to join.
    const QUrl url(w.sim.ControlUrl().toString() + pathAndQuery.mid(1));
    std::optional<Platform::HttpResult> result;
    auto done = [&](const Platform::HttpResult &r) { result = r; };
    // The test is for null, not for empty: leaving the argument out sends a GET, while an empty
    // but non-null body would still be posted.
    if (postBody.isNull())
        w.transport.Get(url, 5, done);
    else
        w.transport.Post(url, postBody, "application/json", 5, done);
    WaitFor([&] { return result.has_value(); });
    // Without an answer the status is 0, which matches neither the 200 nor the 400 the tests
    // expect, so the calling check fails.
    return result ? std::pair{result->httpStatus, result->body} : std::pair{0, QByteArray()};
}

}  // namespace

// Settings are made through the control endpoint over real HTTP. Their effect is then read either
// by a normal engine request or straight from the simulator object, depending on what the engine
// can see.
class TestSimControl : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void answerOverride()
    {
        Wire w(QStringLiteral("127.0.4.2"));
        QVERIFY(w.started);
        w.token = w.Connect();
        // The posted body becomes the answer as it stands. It is compared as bytes below, so the
        // simulator must not parse and rewrite it.
        const QByteArray state =
            R"({"Data":{"IntensityProfileState":{"BtnBack":"default"},"GaugeType":"Speedometer"}})";
        QCOMPARE(Control(w, QStringLiteral("/answer?name=GetCurrentState"), state).first, 200);
        const Answer a = GET(GetCurrentState(w.token, nullptr, cb));
        QVERIFY(a.ok);
        QCOMPARE(a.text.toUtf8(), state);
        // Other requests answer as before; a bad token is still refused.
        QVERIFY(GET(GetSettings(w.token, nullptr, cb)).text.contains(u"RandomIntervalGauges"));
        QVERIFY(!GET(GetCurrentState(QStringLiteral("nope"), nullptr, cb)).ok);

        // A short answer can be given in the query instead of a posted body, here along with a
        // status that makes the engine report a failure.
        QCOMPARE(Control(w, QStringLiteral("/answer?name=SetGauge&status=500&body=down")).first, 200);
        QVERIFY(!GET(SetGauge(QStringLiteral("Rpm"), w.token, nullptr, cb)).ok);
        QCOMPARE(Control(w, QStringLiteral("/answer?name=SetGauge&status=99")).first, 400);

        QCOMPARE(Control(w, QStringLiteral("/answer/clear")).first, 200);
        const auto real = ReadFirst<Models::ResponseGetScreenState>(GET(GetCurrentState(w.token, nullptr, cb)).text);
        QVERIFY(real.has_value());
        QCOMPARE(real->Data.GaugeType, QStringLiteral("Rpm"));  // the refused-looking SetGauge still took effect
    }

    void externalScreenControl()
    {
        Wire w(QStringLiteral("127.0.4.6"));
        // %20 decodes to a blank, so the position arrives as " NULL". The blank must survive, as
        // the check of the external state below shows.
        QCOMPARE(Control(w, QStringLiteral("/external?values=decimal&types=mixed&position=%20NULL&board=5")).first,
                 200);
        // A reference to the live class, so the checks further down see what later control calls
        // change.
        auto &c = w.sim.Machine().Class();
        QCOMPARE(c.GetGaugeStyle().values, Sim::GaugeStyle::Values::Decimal);
        QVERIFY(c.GetGaugeStyle().mixed);
        QCOMPARE(c.FtpBoardSeconds(), 5.0);
        QCOMPARE(w.sim.CurrentExternalState().Config.IsIntensityProfileOnBottom, u" NULL");
        // "setting" ends the fixed text, and the position follows the machine's setting again,
        // here "true".
        QCOMPARE(Control(w, QStringLiteral("/external?position=setting")).first, 200);
        QCOMPARE(w.sim.CurrentExternalState().Config.IsIntensityProfileOnBottom, u"true");
        for (const char *bad : {"/external?values=many", "/external?types=all", "/external?board=-1"})
            QCOMPARE(Control(w, QString::fromLatin1(bad)).first, 400);
        // Still 5 after a call that did not name the board and after the rejected board=-1:
        // neither may touch the value.
        QCOMPARE(c.FtpBoardSeconds(), 5.0);
    }

    void delayRangeReordersAnswers()
    {
        Wire w(QStringLiteral("127.0.4.3"));
        QVERIFY(w.started);
        w.token = w.Connect();
        // Each getSettings answer gets a delay between 0 and 0.4 s. A range whose end lies below
        // its start, such as 0.5 to 0.1, is refused.
        QCOMPARE(Control(w, QStringLiteral("/fault/delay?seconds=0&max=0.4&name=getSettings")).first, 200);
        QCOMPARE(Control(w, QStringLiteral("/fault/delay?seconds=0.5&max=0.1")).first, 400);
        QList<int> order;
        // All twelve are sent before any answer is awaited, and each callback notes its own
        // number. The list therefore holds the order of arrival: 2, 0, 1 would mean the third
        // request was answered first.
        for (int i = 0; i < 12; ++i)
            w.web->GetSettings(w.token, nullptr, [&order, i](const QString &, bool) { order << i; });
        QVERIFY(WaitFor([&] { return order.size() == 12; }));
        QList<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        // Only for the failure message: time and status of the logged requests, with a limit of 20
        // that leaves room for all twelve.
        QString seen;
        for (const auto &r : w.sim.LastRequestsNamed(QStringLiteral("getSettings"), 20))
            seen += QStringLiteral("%1:%2 ").arg(r.at).arg(r.status);
        QVERIFY2(order != sorted, qPrintable(seen));
    }

    void unitsSwitchAtRunTime()
    {
        Wire w(QStringLiteral("127.0.4.4"));
        QVERIFY(w.started);
        w.token = w.Connect();
        // Asks for the state again on each call. The result is dereferenced at once, so the state
        // has to be readable.
        auto imperial = [&] {
            return ReadFirst<Models::ResponseGetScreenState>(GET(GetCurrentState(w.token, nullptr, cb)).text)
                ->Data.IsImperial;
        };
        QVERIFY(!imperial());
        QCOMPARE(Control(w, QStringLiteral("/units?system=imperial")).first, 200);
        QVERIFY(imperial());
        QCOMPARE(Control(w, QStringLiteral("/units?system=kelvin")).first, 400);
        QCOMPARE(Control(w, QStringLiteral("/units?system=metric")).first, 200);
        QVERIFY(!imperial());
    }

    void requestLogShowsTheCadence()
    {
        Wire w(QStringLiteral("127.0.4.5"));
        QVERIFY(w.started);
        w.token = w.Connect();
        for (int i = 0; i < 3; ++i) {
            GET(GetCurrentState(w.token, nullptr, cb));
            QTest::qWait(100);
        }
        GET(GetSettings(w.token, nullptr, cb));
        const auto [status, body] = Control(w, QStringLiteral("/requests?name=GetCurrentState&count=10"));
        QCOMPARE(status, 200);
        const QJsonArray list = QJsonDocument::fromJson(body).array();
        // The log also holds the getSettings request sent last; three entries show that the name
        // filter left it out.
        QCOMPARE(list.size(), 3);
        // Starts at 1 because the first entry has no earlier one in this list to measure its gap
        // from. Gaps are in seconds: the 100 ms wait should give at least 0.1, and 0.09 leaves 10
        // ms for timer inaccuracy.
        for (int i = 1; i < 3; ++i) {
            QCOMPARE(list[i].toObject().value(QStringLiteral("name")).toString(), QStringLiteral("GetCurrentState"));
            QVERIFY(list[i].toObject().value(QStringLiteral("gap")).toDouble() >= 0.09);
        }
    }
};

QTEST_GUILESS_MAIN(TestSimControl)
#include "tst_sim_control.moc"
