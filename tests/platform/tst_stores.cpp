// SPDX-License-Identifier: Apache-2.0
#include "platform/PreferenceStore.h"
#include "platform/SecureStore.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace Platform;

class TstStores : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void preferenceOperations_data();
    void preferenceOperations();
    void settingsPersistAndSurviveDamage();
    void settingsFileIsTheOwnersOnly_data();
    void settingsFileIsTheOwnersOnly();
    void memorySecureStore();
    void keychainOrFallback();
    void probingStoreWaitsForItsChoice();

  private:
    QTemporaryDir _dir;
};

void TstStores::preferenceOperations_data()
{
    QTest::addColumn<bool>("useSettings");
    QTest::newRow("memory") << false;
    QTest::newRow("settings file") << true;
}

void TstStores::preferenceOperations()
{
    QFETCH(bool, useSettings);
    QVERIFY(_dir.isValid());
    std::unique_ptr<PreferenceStore> store;
    if (useSettings)
        store = std::make_unique<QSettingsPreferenceStore>(_dir.filePath("ops.ini"));
    else
        store = std::make_unique<MemoryPreferenceStore>();

    QCOMPARE(store->GetString("Email"), QString());
    QVERIFY(!store->GetString("Email").isNull());  // the empty text, which a query sends as "key="
    QCOMPARE(store->GetString("Email", "fallback"), QString("fallback"));
    QVERIFY(!store->HasKey("Email"));

    // Text that a naive file format would break: quotes, commas, "=", brackets, line breaks, non-ASCII.
    const QString locations = R"({"Items":[{"Name":"Studio, \"North\"","Id":"a=b;[c]"}]}
line two ü)";
    store->SetString("Locations", locations);
    store->SetString("Email", "coach@example.com");
    store->SetString("LocationID", "");
    QCOMPARE(store->GetString("Locations"), locations);
    QVERIFY(store->HasKey("LocationID"));
    QCOMPARE(store->GetString("LocationID", "x"), QString());  // stored empty text is not absent
    QVERIFY(!store->GetString("LocationID", "x").isNull());
    QVERIFY(!store->HasKey("locationid"));  // keys are case-sensitive

    store->DeleteKey("Email");
    QVERIFY(!store->HasKey("Email"));
    store->DeleteKey("never-there");
    QVERIFY(store->HasKey("Locations"));

    store->SetString("", "ignored");
    QVERIFY(!store->HasKey(""));

    store->DeleteAll();
    QVERIFY(!store->HasKey("Locations"));
    QVERIFY(!store->HasKey("LocationID"));
}

void TstStores::settingsPersistAndSurviveDamage()
{
    const QString path = _dir.filePath("persist.ini");
    {
        QSettingsPreferenceStore store(path);
        store.SetString("LocationIps", R"({"Items":["127.0.0.2","::1"]})");
        QVERIFY(store.LastWriteSucceeded());
    }
    // Written at once, so a second store (as after a restart) reads it.
    QSettingsPreferenceStore reopened(path);
    QCOMPARE(reopened.GetString("LocationIps"), QString(R"({"Items":["127.0.0.2","::1"]})"));

    // A hand-damaged file: values that are not text read as absent, good ones still read, nothing crashes.
    const QString damagedPath = _dir.filePath("damaged.ini");
    QFile file(damagedPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[General]\n"
               "Email=coach@example.com\n"
               "Locations=one, two, three\n"
               "LocationID=@ByteArray(\\0\\x1)\n"
               "LocationIps=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x5QSize)\n"
               "this line is not a pair\n"
               "Pin\n");
    file.close();
    QSettingsPreferenceStore damaged(damagedPath);
    QCOMPARE(damaged.GetString("Email"), QString("coach@example.com"));
    QCOMPARE(damaged.GetString("Locations", "none"), QString("none"));
    QCOMPARE(damaged.GetString("LocationID", "none"), QString("none"));
    QCOMPARE(damaged.GetString("LocationIps", "none"), QString("none"));
    QVERIFY(!damaged.HasKey("Locations"));
    damaged.SetString("Locations", "[]");
    QCOMPARE(damaged.GetString("Locations"), QString("[]"));

    // A store that cannot be written says so.
    QSettingsPreferenceStore unwritable(_dir.filePath("no-such-dir/sub/x.ini"));
    QFile blocker(_dir.filePath("no-such-dir"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));  // a file where the folder would have to be
    blocker.close();
    unwritable.SetString("Email", "a@b.c");
    QVERIFY(!unwritable.LastWriteSucceeded());
}

void TstStores::settingsFileIsTheOwnersOnly_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("folderMode");  // -1: the folder does not exist yet
    QTest::addColumn<int>("fileMode");    // -1: the file does not exist yet
    QTest::addColumn<int>("expectedFolderMode");
    QTest::newRow("new file in a new folder") << "new" << -1 << -1 << 0700;
    QTest::newRow("new file in a shared folder") << "shared" << 0755 << -1 << 0755;
    QTest::newRow("file readable by all, as written before") << "old" << 0755 << 0644 << 0755;
    QTest::newRow("file and folder open to all") << "open" << 0777 << 0666 << 0775;
}

void TstStores::settingsFileIsTheOwnersOnly()
{
#ifndef Q_OS_UNIX
    QSKIP("file modes are a POSIX matter");
#else
    QFETCH(QString, folder);
    QFETCH(int, folderMode);
    QFETCH(int, fileMode);
    QFETCH(int, expectedFolderMode);
    const mode_t oldMask = ::umask(022);  // the usual desktop umask, which makes new files 0644
    const auto restore = qScopeGuard([oldMask] { ::umask(oldMask); });
    const QString dir = _dir.filePath(folder);
    const QString path = dir + "/prefs.ini";
    auto mode = [](const QString &p) {
        struct stat st {};
        return ::stat(QFile::encodeName(p).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    };
    if (folderMode >= 0) {
        QVERIFY(QDir().mkpath(dir));
        QCOMPARE(::chmod(QFile::encodeName(dir).constData(), mode_t(folderMode)), 0);
    }
    if (fileMode >= 0) {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("[General]\nEmail=old@example.com\n");
        old.close();
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(fileMode)), 0);
    }
    {
        QSettingsPreferenceStore store(path);
        if (fileMode >= 0) {
            // An existing file is closed to others as soon as it is opened, before anything is written.
            QCOMPARE(mode(path), 0600);
            QCOMPARE(store.GetString("Email"), QString("old@example.com"));
        }
        store.SetString("Email", "coach@example.com");
        store.SetString("LocationID", "loc-1");  // written again: the new file keeps the rights
        QVERIFY(store.LastWriteSucceeded());
        QCOMPARE(mode(path), 0600);
        QCOMPARE(mode(dir), expectedFolderMode);
        store.DeleteAll();
        QCOMPARE(mode(path), 0600);
        store.SetString("Email", "coach@example.com");
    }
    // The place and the format stay: a plain INI file that a new store reads.
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.readAll().contains("Email=coach@example.com"));
    QCOMPARE(QSettingsPreferenceStore(path).GetString("Email"), QString("coach@example.com"));
    QCOMPARE(mode(path), 0600);
#endif
}

void TstStores::memorySecureStore()
{
    MemorySecureStore store;
    QVERIFY(!store.IsPersistent());
    QList<SecureResult> results;
    auto collect = [&](const SecureResult &r) { results << r; };

    store.Read("Pin", nullptr, collect);
    store.Write("Pin", "1234", nullptr, collect);
    store.Read("Pin", nullptr, collect);
    store.Delete("Pin", nullptr, collect);
    store.Delete("Pin", nullptr, collect);
    store.Read("Pin", nullptr, collect);
    QCOMPARE(results.size(), 6);
    QCOMPARE(results[0].status, SecureResult::Status::NotFound);
    QVERIFY(results[1].ok());
    QCOMPARE(results[2].value, QString("1234"));
    QVERIFY(results[3].ok());
    QCOMPARE(results[4].status, SecureResult::Status::NotFound);
    QCOMPARE(results[5].status, SecureResult::Status::NotFound);
    for (const auto &r : results)
        QVERIFY(!r.error.contains("1234"));
}

// This machine may or may not offer a keychain; either way the app gets a working store and knows which one.
void TstStores::keychainOrFallback()
{
    auto store = std::make_unique<ProbingSecureStore>("pelmora-remote-test", 2000);
    QSignalSpy decided(store.get(), &ProbingSecureStore::Decided);
    store->Probe();
    QTRY_COMPARE_WITH_TIMEOUT(decided.count(), 1, 5000);
    const bool fellBack = decided.first().first().toBool();
    QCOMPARE(store->IsPersistent(), !fellBack);
    if (!fellBack)
        QSKIP("A keychain is available here; the fallback path is not exercised");
    bool done = false;
    store->Write("Pin", "4321", nullptr, [&](const SecureResult &r) { done = r.ok(); });
    QTRY_VERIFY_WITH_TIMEOUT(done, 2000);

    // The keychain store itself reports the failure rather than writing anywhere else.
    KeychainSecureStore keychain("pelmora-remote-test");
    std::optional<SecureResult> result;
    bool dropped = true;
    auto gone = std::make_unique<QObject>();
    keychain.Read("Pin", gone.get(), [&](const SecureResult &) { dropped = false; });
    gone.reset();  // its answer must not arrive
    keychain.Write("Pin", "4321", this, [&](const SecureResult &r) { result = r; });
    QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 5000);
    QVERIFY(!result->ok());  // no back end, or a back end that does not answer: a failure, never a silent success
    QVERIFY(!result->error.contains("4321"));
    QVERIFY(dropped);
}

// What is asked of the store before the keychain has answered waits for the answer, then runs in order against the
// store it chose; an operation whose context is gone by then is dropped, and the choice is made once.
void TstStores::probingStoreWaitsForItsChoice()
{
    ProbingSecureStore store("pelmora-remote-test", 500);
    QSignalSpy decided(&store, &ProbingSecureStore::Decided);
    QStringList done;
    store.Write("ProbeOrder", "4321", nullptr, [&](const SecureResult &r) { done << (r.ok() ? "write" : r.error); });
    auto gone = std::make_unique<QObject>();
    store.Read("ProbeOrder", gone.get(), [&](const SecureResult &) { done << "dropped read"; });
    gone.reset();
    store.Read("ProbeOrder", nullptr, [&](const SecureResult &r) { done << "read " + r.value; });
    store.Delete("ProbeOrder", nullptr, [&](const SecureResult &r) { done << (r.ok() ? "delete" : r.error); });
    QTest::qWait(50);
    QVERIFY(done.isEmpty());
    QVERIFY(!store.IsDecided());
    QVERIFY(!store.IsPersistent());

    store.Probe();
    QTRY_COMPARE_WITH_TIMEOUT(decided.count(), 1, 5000);
    QVERIFY(store.IsDecided());
    QCOMPARE(store.IsPersistent(), !decided.first().first().toBool());
    QTRY_COMPARE_WITH_TIMEOUT(done.size(), 3, 5000);
    QCOMPARE(done, (QStringList{"write", "read 4321", "delete"}));

    // Past the probe's time-out, and probed again: still the one choice.
    store.Probe();
    QTest::qWait(600);
    QCOMPARE(decided.count(), 1);
}

QTEST_GUILESS_MAIN(TstStores)
#include "tst_stores.moc"
