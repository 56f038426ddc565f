// SPDX-License-Identifier: Apache-2.0
// The stored location and address lists: what is saved loads back unchanged, through the settings file too.
#include "login/LocationLists.h"
#include "platform/PreferenceStore.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Tobrin::Pelmora::RC;
using Web::Models::LocationItem;

// Guards the round trip of addresses through the writer, the settings file and the reader.
// Byte-order marks get the attention because decoding UTF-8 usually drops one at the start of a
// text.
class TestLocationLists : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void listsSurviveSaveAndLoad_data();
    void listsSurviveSaveAndLoad();
    void storedTextsReadBackUnchanged_data();
    void storedTextsReadBackUnchanged();
};

namespace {

const QString Bom(1, QChar(0xFEFF));

}  // namespace

void TestLocationLists::listsSurviveSaveAndLoad_data()
{
    QTest::addColumn<QList<QString>>("ips");
    QTest::newRow("plain addresses") << QList<QString>{u"10.0.0.5"_qs, u"fe80::1"_qs};
    // A text made of nothing but a mark becomes empty if one reading drops it.
    QTest::newRow("one byte-order mark") << QList<QString>{Bom};
    QTest::newRow("three byte-order marks") << QList<QString>{Bom + Bom + Bom};
    QTest::newRow("entries beginning with several marks")
        << QList<QString>{Bom + Bom + u"10.0.0.5"_qs, Bom + Bom + Bom + u"x"_qs, u"10.0.0.6"_qs};
    QTest::newRow("marks inside and at the end") << QList<QString>{u"10."_qs + Bom + Bom + u"1"_qs + Bom};
    // The list must come back with one empty entry, not as an empty list.
    QTest::newRow("empty entry") << QList<QString>{QString()};
}

void TestLocationLists::listsSurviveSaveAndLoad()
{
    QFETCH(QList<QString>, ips);
    // The first address also fills the ids and the name, so those fields are tested with the same
    // marks.
    const QList<LocationItem> locations{LocationItem{ips.value(0), ips.value(0), ips.value(0), ips, 1}};

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(u"prefs.ini"_qs);
    {
        // The inner scope destroys the writing store before a second one opens the file, so the
        // values compared come from disk.
        Platform::QSettingsPreferenceStore store(file);
        store.SetString(u"LocationIps"_qs, WriteIpList(ips));
        store.SetString(u"Locations"_qs, WriteLocationList(locations));
    }
    const Platform::QSettingsPreferenceStore store(file);
    QCOMPARE(ReadIpList(store.GetString(u"LocationIps"_qs)), ips);
    QCOMPARE(ReadLocationList(store.GetString(u"Locations"_qs)), locations);
}

void TestLocationLists::storedTextsReadBackUnchanged_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("marks");  // leading byte-order marks of the first address read
    QTest::newRow("three marks as raw UTF-8")
        << QByteArray("{\"Items\":[\"\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF\"]}") << 3;
    QTest::newRow("escaped marks before an address") << QByteArray(R"({"Items":["\ufeff\ufeff10.0.0.5"]})") << 2;
    // fromUtf8 drops the mark before the envelope, leaving the two inside the text. The literal is
    // split because "a" would otherwise be read as another digit of the hex escape.
    QTest::newRow("a mark before the envelope, two in the text")
        << QByteArray("\xEF\xBB\xBF{\"Items\":[\"\xEF\xBB\xBF\xEF\xBB\xBF"
                      "a\"]}")
        << 2;
}

void TestLocationLists::storedTextsReadBackUnchanged()
{
    QFETCH(QByteArray, stored);
    QFETCH(int, marks);
    const QList<QString> ips = ReadIpList(QString::fromUtf8(stored));
    QCOMPARE(ips.size(), 1);
    int leading = 0;
    // The size check comes first, as the text may consist of marks alone.
    while (leading < ips.first().size() && ips.first().at(leading) == QChar(0xFEFF))
        ++leading;
    QCOMPARE(leading, marks);
    QCOMPARE(ReadIpList(WriteIpList(ips)), ips);
}

// No application object is needed: nothing here uses an event loop.
QTEST_APPLESS_MAIN(TestLocationLists)
#include "tst_location_lists.moc"
