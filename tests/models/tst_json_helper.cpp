// SPDX-License-Identifier: Apache-2.0
// JsonHelper: lists of records read from an array or a single object, and the {"Items":[...]} envelope written.
#include "platform/Logging.h"
#include "web/JsonHelper.h"
#include "web/models/Records.h"

#include <QLoggingCategory>
#include <QTest>

using namespace Tobrin::Pelmora::RC::Web;
using Helpers::JsonHelper;
using Models::HR;
using Models::LocationItem;

// The _data slots supply rows of input text and expected outcome. Reading is tested in two forms,
// a bare list and the envelope chosen by a second argument of true, and the last three test slots
// write lists and read them back, so reader and writer have to agree.
class TestJsonHelper : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void fromJson_data();
    void fromJson();
    void fromJsonLogsTheShape_data();
    void fromJsonLogsTheShape();
    void fromJsonEnvelope_data();
    void fromJsonEnvelope();
    void fromJsonTexts();
    void textsReadBackUnchanged_data();
    void textsReadBackUnchanged();
    void toJson();
    void savedLocationsRoundTrip();
};

// moc reads only the declaration above; it cannot read raw strings inside macro arguments.
#ifndef Q_MOC_RUN

namespace {

// "Id" of each record, or "failed"
QString Ids(const std::optional<QList<HR>> &list)
{
    // Keeps a failed read apart from an empty list, which gives "[]".
    if (!list)
        return u"failed"_qs;
    QStringList ids;
    for (const HR &hr : *list)
        ids << hr.Id;
    // A record without an Id leaves an empty place, so three records with the middle one empty
    // give "[a,,b]".
    return u"["_qs + ids.join(u',') + u"]"_qs;
}

}  // namespace

void TestJsonHelper::fromJson_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("ids");

    QTest::newRow("array of two") << QByteArray(R"([{"Id":"a","Name":"Red"},{"Id":"b"}])") << u"[a,b]"_qs;
    QTest::newRow("empty array") << QByteArray("[]") << u"[]"_qs;
    QTest::newRow("single object") << QByteArray(R"({"Id":"a","Name":"Red"})") << u"[a]"_qs;
    // An object without keys counts as no record, not as one empty record.
    QTest::newRow("empty object") << QByteArray("{}") << u"[]"_qs;
    QTest::newRow("array after blanks") << QByteArray(" \r\n\t[{\"Id\":\"a\"},{\"Id\":\"b\"}]") << u"[a,b]"_qs;
    QTest::newRow("array after a byte-order mark") << QByteArray("\xEF\xBB\xBF[{\"Id\":\"a\"}]") << u"[a]"_qs;
    QTest::newRow("object after a byte-order mark and blanks")
        << QByteArray("\xEF\xBB\xBF  {\"Id\":\"a\"}") << u"[a]"_qs;
    QTest::newRow("trailing blanks") << QByteArray("[{\"Id\":\"a\"}] \n") << u"[a]"_qs;
    // A wrong type inside a record costs that field alone: the number 5 leaves Id empty, the array
    // leaves Name empty, and the unknown key X is skipped.
    QTest::newRow("unknown keys, mistyped fields")
        << QByteArray(R"([{"Id":5,"X":1},{"Id":"b","Name":[]}])") << u"[,b]"_qs;

    // From here on the text itself is unusable, and most rows expect no list at all rather than an
    // empty one.
    QTest::newRow("empty text") << QByteArray() << u"failed"_qs;
    QTest::newRow("only blanks") << QByteArray("  \n") << u"failed"_qs;
    QTest::newRow("not JSON") << QByteArray("Error 500: upstream") << u"failed"_qs;
    QTest::newRow("broken array") << QByteArray(R"([{"Id":"a"},)") << u"failed"_qs;
    // The first object is complete, but the text after it makes the whole read fail instead of
    // yielding "[a]".
    QTest::newRow("two objects without brackets") << QByteArray(R"({"Id":"a"},{"Id":"b"})") << u"failed"_qs;
    QTest::newRow("number") << QByteArray("42") << u"failed"_qs;
    QTest::newRow("text") << QByteArray(R"("a")") << u"failed"_qs;
    QTest::newRow("null") << QByteArray("null") << u"failed"_qs;
    // One element of the wrong type fails the whole list, while null in the next row is accepted
    // as an empty record and keeps its position.
    QTest::newRow("array holding a number") << QByteArray(R"([{"Id":"a"},3])") << u"failed"_qs;
    QTest::newRow("array holding null: an empty record")
        << QByteArray(R"([{"Id":"a"},null,{"Id":"b"}])") << u"[a,,b]"_qs;
    QTest::newRow("nested array") << QByteArray(R"([[{"Id":"a"}]])") << u"failed"_qs;
    // Two of the mark's three bytes are not a mark, so they are not skipped and do not parse.
    QTest::newRow("cut inside a byte-order mark") << QByteArray("\xEF\xBB") << u"failed"_qs;
    // 5000 open brackets have to end in an ordinary failure, not in exhausted stack.
    QTest::newRow("deeply nested") << QByteArray(R"({"Id":"a","x":)") + QByteArray(5000, '[') << u"failed"_qs;
}

void TestJsonHelper::fromJson()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, ids);
    // The default argument, an explicit false and the QString overload must give the same result
    // for the same text.
    QCOMPARE(Ids(JsonHelper::FromJson<HR>(text)), ids);
    QCOMPARE(Ids(JsonHelper::FromJson<HR>(text, false)), ids);
    QCOMPARE(Ids(JsonHelper::FromJson<HR>(QString::fromUtf8(text))), ids);
}

// One message is logged for each bare read: Option1 for an array, Option2 for a single object.
// Blanks in front do not change the choice, and text that is not JSON logs nothing.
void TestJsonHelper::fromJsonLogsTheShape_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("log");
    QTest::newRow("array") << QByteArray(R"([{"Id":"a"}])") << QStringList{u"Option1"_qs};
    QTest::newRow("array after a blank") << QByteArray(R"( [{"Id":"a"}])") << QStringList{u"Option1"_qs};
    QTest::newRow("object") << QByteArray(R"({"Id":"a"})") << QStringList{u"Option2"_qs};
    QTest::newRow("not JSON") << QByteArray("<html>") << QStringList{};
}

void TestJsonHelper::fromJsonLogsTheShape()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, log);
    // Debug output of this category has to be switched on for the messages to reach the capture;
    // the rule applies to the whole process.
    QLoggingCategory::setFilterRules(u"pelmora.web.debug=true"_qs);
    // Declared outside the block so that the messages outlive the capture, which ends before the
    // comparison.
    QStringList captured;
    {
        Platform::LogCapture capture(false);
        JsonHelper::FromJson<HR>(text, false);
        JsonHelper::FromJson<HR>(R"({"Items":[]})", true);  // the envelope form logs nothing
        // Messages of other categories are passed over, so they cannot disturb the expected list.
        for (const auto &line : capture.Lines())
            if (line.category == u"pelmora.web")
                captured << line.message;
    }
    QCOMPARE(captured, log);
}

void TestJsonHelper::fromJsonEnvelope_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("ids");
    QTest::newRow("envelope") << QByteArray(R"({"Items":[{"Id":"a"},{"Id":"b"}]})") << u"[a,b]"_qs;
    QTest::newRow("envelope after a byte-order mark")
        << QByteArray("\xEF\xBB\xBF{\"Items\":[{\"Id\":\"a\"}]}") << u"[a]"_qs;
    QTest::newRow("empty envelope") << QByteArray(R"({"Items":[]})") << u"[]"_qs;
    // A missing or null Items means an empty list, but a top level that is not an object fails, as
    // the bare array shows.
    QTest::newRow("no Items") << QByteArray("{}") << u"[]"_qs;
    QTest::newRow("Items null") << QByteArray(R"({"Items":null})") << u"[]"_qs;
    QTest::newRow("bare array") << QByteArray(R"([{"Id":"a"}])") << u"failed"_qs;
    // A single object is not wrapped into a list here, as it would be in the bare form.
    QTest::newRow("Items not an array") << QByteArray(R"({"Items":{"Id":"a"}})") << u"failed"_qs;
    QTest::newRow("Items holding a text") << QByteArray(R"({"Items":["a"]})") << u"failed"_qs;
    QTest::newRow("Items holding null") << QByteArray(R"({"Items":[null,{"Id":"b"}]})") << u"[,b]"_qs;
    QTest::newRow("damaged") << QByteArray(R"({"Items":[{"Id":"a"})") << u"failed"_qs;
    QTest::newRow("empty text") << QByteArray() << u"failed"_qs;
}

void TestJsonHelper::fromJsonEnvelope()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, ids);
    QCOMPARE(Ids(JsonHelper::FromJson<HR>(text, true)), ids);
}

void TestJsonHelper::fromJsonTexts()
{
    // The stored address list holds texts.
    QCOMPARE(JsonHelper::FromJson<QString>(R"({"Items":["10.0.0.5","10.0.0.6"]})", true),
             (QList<QString>{u"10.0.0.5"_qs, u"10.0.0.6"_qs}));
    // The number fails the whole list, since it is an element itself and not a field inside a
    // record.
    QCOMPARE(JsonHelper::FromJson<QString>(R"({"Items":["10.0.0.5",7]})", true), std::nullopt);
    // A lone text becomes a list of one when texts are asked for; the same kind of input fails
    // when records are.
    QCOMPARE(JsonHelper::FromJson<QString>(R"("10.0.0.5")"), (QList<QString>{u"10.0.0.5"_qs}));
    // The outer parentheses are needed: the preprocessor would otherwise split the macro's
    // arguments at the comma inside the braces.
    QCOMPARE(JsonHelper::FromJson<int>("[1,2]"), (QList<int>{1, 2}));
    // 2.5 is refused rather than cut to 2.
    QCOMPARE(JsonHelper::FromJson<int>("[1,2.5]"), std::nullopt);
    QCOMPARE(JsonHelper::FromJson<QString>(R"({"Items":["10.0.0.5",null]})", true),
             (QList<QString>{u"10.0.0.5"_qs, QString()}));
}

void TestJsonHelper::textsReadBackUnchanged_data()
{
    // U+FEFF, the character whose UTF-8 form is the three bytes EF BB BF used below.
    const QString bom(1, QChar(0xFEFF));
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QList<QString>>("texts");
    QTest::newRow("three byte-order marks as raw UTF-8")
        << QByteArray("{\"Items\":[\"\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF\"]}") << QList<QString>{bom + bom + bom};
    QTest::newRow("escaped marks before a text")
        << QByteArray(R"({"Items":["\ufeff\ufeffBelt","\ufeff"]})") << QList<QString>{bom + bom + u"Belt"_qs, bom};
    QTest::newRow("marks inside and at the end")
        << QByteArray("{\"Items\":[\"a\xEF\xBB\xBF\xEF\xBB\xBF\",\"\xEF\xBB\xBF\"]}")
        << QList<QString>{u"a"_qs + bom + bom, bom};
    // Only the mark in front of the envelope is dropped; the one inside the quotes belongs to the
    // text. A hex escape takes in every hex digit that follows, so the letter after \xBF must not
    // be one of a to f.
    QTest::newRow("a mark before the envelope is no part of a text")
        << QByteArray("\xEF\xBB\xBF{\"Items\":[\"\xEF\xBB\xBFx\"]}") << QList<QString>{bom + u"x"_qs};
}

void TestJsonHelper::textsReadBackUnchanged()
{
    QFETCH(QByteArray, text);
    QFETCH(QList<QString>, texts);
    const auto read = JsonHelper::FromJson<QString>(text, true);
    // Has to come before *read below: on a failed read QCOMPARE leaves the function, so an empty
    // optional is not dereferenced.
    QCOMPARE(read, texts);
    for (const bool pretty : {false, true})
        QCOMPARE(JsonHelper::FromJson<QString>(JsonHelper::ToJsonBytes(*read, pretty), true), texts);
    // The same texts as fields of a record, this time through the QString form of the writer.
    const QList<HR> belts{HR{texts.first(), texts.last()}};
    QCOMPARE(JsonHelper::FromJson<HR>(JsonHelper::ToJson(belts), true), belts);
}

void TestJsonHelper::toJson()
{
    const QList<HR> belts{HR{u"b1"_qs, u"Red \"one\""_qs}, HR{u"b2"_qs, {}}};
    // Quotes inside a name are escaped, and a name that was not set is written as "" rather than
    // left out.
    QCOMPARE(JsonHelper::ToJson(belts), uR"({"Items":[{"Id":"b1","Name":"Red \"one\""},{"Id":"b2","Name":""}]})"_qs);
    QCOMPARE(JsonHelper::ToJson(QList<HR>{}), uR"({"Items":[]})"_qs);
    // The raw string is compared character by character: four blanks a level and no line break at
    // the end. Indenting it along with the code would break the test.
    QCOMPARE(JsonHelper::ToJson(belts, true), uR"({
    "Items": [
        {
            "Id": "b1",
            "Name": "Red \"one\""
        },
        {
            "Id": "b2",
            "Name": ""
        }
    ]
})"_qs);
    QCOMPARE(JsonHelper::ToJson(QList<HR>{}, true), uR"({
    "Items": []
})"_qs);
    // A single record goes under "Item", not "Items", so this output is not the list envelope.
    QCOMPARE(JsonHelper::ToJson(belts[0], false), uR"({"Item":{"Id":"b1","Name":"Red \"one\""}})"_qs);
    QCOMPARE(JsonHelper::ToJson(HR{}, true), uR"({
    "Item": {
        "Id": "",
        "Name": ""
    }
})"_qs);
    QCOMPARE(JsonHelper::ToJson(QList<QString>{u"10.0.0.5"_qs, u"::1"_qs}), uR"({"Items":["10.0.0.5","::1"]})"_qs);

    // Pretty or compact, the text reads back the same.
    QCOMPARE(JsonHelper::FromJson<HR>(JsonHelper::ToJson(belts, true), true), belts);
}

void TestJsonHelper::savedLocationsRoundTrip()
{
    // The second record has an empty address list and a letter outside ASCII, to cover both in
    // writing and reading.
    const QList<LocationItem> saved{
        LocationItem{u"n1"_qs, u"L-1"_qs, u"Downtown"_qs, {u"10.0.0.5"_qs, u"fe80::1"_qs}, 2},
        LocationItem{u"n2"_qs, u"L-2"_qs, u"Harbour \u00e9"_qs, {}, 1},
    };
    const QString text = JsonHelper::ToJson(saved);
    QCOMPARE(text, uR"({"Items":[{"Id":"n1","LocationId":"L-1","Name":"Downtown","IPs":["10.0.0.5","fe80::1"],)"
                   uR"("AccessStatus":2},{"Id":"n2","LocationId":"L-2","Name":"Harbour )"_qs +
                       QChar(0xe9) + uR"(","IPs":[],"AccessStatus":1}]})"_qs);
    QCOMPARE(JsonHelper::FromJson<LocationItem>(text, true), saved);
}

#endif  // Q_MOC_RUN

// Runs without an application object, so the tests here must not depend on an event loop.
QTEST_APPLESS_MAIN(TestJsonHelper)
#include "tst_json_helper.moc"
