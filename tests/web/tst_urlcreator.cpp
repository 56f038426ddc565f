// SPDX-License-Identifier: Apache-2.0
#include "platform/Logging.h"
#include "web/IDs.h"
#include "web/UrlCreator.h"

#include <QTest>

using Tobrin::Pelmora::RC::IDs;
using Tobrin::Pelmora::RC::Web::Helpers::QueryParameters;
using Tobrin::Pelmora::RC::Web::Helpers::UrlCreator;

// Pins down how UrlCreator joins a base address and a list of key/value pairs into a GET address,
// and which texts it accepts as a base address. The _data methods supply rows to the test of the
// same name, which Qt Test runs once per row. The remaining tests stand alone. Where log lines are
// checked, a LogCapture is created before the call so that it is listening when the line is
// written.
class TestUrlCreator : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void escapesValues_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("unreserved kept") << "AZaz09-._~"
                                         << "AZaz09-._~";
        QTest::newRow("blank") << "Coach 7"
                               << "Coach%207";
        QTest::newRow("delimiters") << "a+b@c/d?e#f&g=h%i"
                                    << "a%2Bb%40c%2Fd%3Fe%23f%26g%3Dh%25i";
        QTest::newRow("quotes and brackets") << "\"'[]{}<>\\|^`"
                                             << "%22%27%5B%5D%7B%7D%3C%3E%5C%7C%5E%60";
        QTest::newRow("control characters") << QString::fromLatin1("\t\n\r") << "%09%0A%0D";
        QTest::newRow("two-byte UTF-8") << QString::fromUtf8("Jürgen") << "J%C3%BCrgen";
        QTest::newRow("three-byte UTF-8") << QString::fromUtf8("5€") << "5%E2%82%AC";
        // This character lies outside the 16-bit range, so a QString holds it as a surrogate pair.
        // The escape must come from its four UTF-8 bytes, F0 9F 9A B4, and not from the two
        // halves.
        QTest::newRow("four-byte UTF-8") << QString::fromUtf8("\U0001F6B4") << "%F0%9F%9A%B4";
        QTest::newRow("empty") << ""
                               << "";
    }
    void escapesValues()
    {
        QFETCH(QString, value);
        QFETCH(QString, escaped);
        QCOMPARE(UrlCreator::GetCombinedGetUrl("http://h/x", {{"k", value}}), "http://h/x?k=" + escaped);
    }

    void keepsOrderAndLeavesOutNullValues()
    {
        Platform::LogCapture log(false);
        const QueryParameters params{
            {"instructor", QString("Coach 7")}, {"name", std::nullopt}, {"token", QString("t1")}};
        QCOMPARE(UrlCreator::GetCombinedGetUrl("http://10.0.0.5:8973/getvideos", params),
                 QString("http://10.0.0.5:8973/getvideos?instructor=Coach%207&token=t1"));
        // The dropped pair leaves neither an empty "name=" nor a doubled ampersand in the address;
        // the log line is the one trace of it.
        QVERIFY(log.Contains("Value = NULL key = name"));

        // A null text is no value; an empty one is.
        QCOMPARE(UrlCreator::GetCombinedGetUrl("http://h/x", {{"a", QString()}, {"b", QString("")}, {"c", "1"}}),
                 QString("http://h/x?b=&c=1"));
        QVERIFY(log.Contains("Value = NULL key = a"));
    }

    void noValueIsAFailureNotAThrow()
    {
        Platform::LogCapture log(false);
        // An empty list and a list of nothing but null values end the same way, with nullopt,
        // which callers must check before they send.
        QCOMPARE(UrlCreator::GetCombinedGetUrl("http://h/x", {}), std::nullopt);
        QCOMPARE(UrlCreator::GetCombinedGetUrl("http://h/x", {{"a", std::nullopt}, {"b", std::nullopt}}), std::nullopt);
    }

    void cloudAddressesAreTheBuildSetting()
    {
        using W = IDs::WebRequests;
        const QString domain = PELMORA_CLOUD_URL;
        // Request names are appended directly to this address, so the closing slash has to be part
        // of the setting.
        QVERIFY(domain.endsWith("api/apps/"));
        QCOMPARE(QString(W::Domain), domain);
        QCOMPARE(QString(W::GetRequests::GetLocationNetwork), QString("GetLocationNetworks"));
        QCOMPARE(QString(W::GetRequests::RequestRemoteControlAccess), QString("RequestRemoteControlAccess"));
        QCOMPARE(QString(W::GetRequests::ResetRemoteControlAccess), QString("ResetRemoteControlAccess"));
        // Constants no request method reaches.
        QCOMPARE(QString(W::GetRequests::ShowBookedUsers), QString("showBookedUsers"));
        QCOMPARE(QString(W::Fields::ScheduleID), QString(W::Fields::id));
        QCOMPARE(QString(W::FavouriteType::Profile), QString("Route"));
    }

    void baseUrls_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("base");
        QTest::newRow("cloud") << "http://127.0.0.1:8980/api/apps/" << true;
        QTest::newRow("https proxy") << "https://proxy.example/" << true;
        QTest::newRow("no closing slash") << "http://127.0.0.1:8980/api/apps" << false;
        QTest::newRow("another scheme") << "ftp://127.0.0.1/" << false;
        QTest::newRow("no host") << "http:///" << false;
        QTest::newRow("no scheme") << "127.0.0.1:8980/" << false;
        // This text does end in a slash, but the slash belongs to the query. A request name
        // appended here would become part of the value of "a", so the ending alone cannot decide.
        QTest::newRow("query") << "http://127.0.0.1/?a=1/" << false;
        QTest::newRow("fragment") << "http://127.0.0.1/#a/" << false;
        QTest::newRow("blank inside") << "http://127.0.0.1/a b/" << false;
        QTest::newRow("empty") << "" << false;
    }
    void baseUrls()
    {
        QFETCH(QString, text);
        QFETCH(bool, base);
        QCOMPARE(UrlCreator::IsBaseUrl(text), base);
    }
};

QTEST_GUILESS_MAIN(TestUrlCreator)
#include "tst_urlcreator.moc"
