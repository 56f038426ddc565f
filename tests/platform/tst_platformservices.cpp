// SPDX-License-Identifier: Apache-2.0
#include "platform/DeviceFacts.h"
#include "platform/ImageStore.h"
#include "platform/Logging.h"
#include "platform/PreferenceStore.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>
#include <thread>

using namespace Platform;

namespace {
// Holds the bare message text as OuterHandler received it, with no category in front, so the log
// test can tell what reached the handler beneath the captures from what the captures recorded
// themselves.
QStringList g_outerSeen;
void OuterHandler(QtMsgType, const QMessageLogContext &, const QString &message)
{
    g_outerSeen << message;
}
// Creates the parent folders first, because QFile does not create them. QVERIFY returns from this
// helper only: a failed open marks the test as failed and skips the write, but the calling test
// carries on.
void WriteFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}
}  // namespace

// Each slot builds its own stores, folders and images, so the slots do not depend on one another.
// The log test is the one that touches process-wide state, the Qt message handler, and puts it
// back at its end.
class TstPlatformServices : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void logCaptureCollectsAndRestores();
    void batteryFromPowerSupplies();
    void deviceId();
    void imageStoreSharesAndReleases();
    void imageProvider();
};

void TstPlatformServices::logCaptureCollectsAndRestores()
{
    // Installed before any capture is made, so it is the handler the captures find, pass lines on
    // to and put back. The previous one is kept for the last line of the test.
    QtMessageHandler testHandler = qInstallMessageHandler(&OuterHandler);
    g_outerSeen.clear();
    {
        LogCapture outer;
        qCInfo(lcWeb) << "outer line";
        {
            // With false, nothing logged in this scope reaches the outer capture or OuterHandler;
            // both are checked below.
            LogCapture inner(false);  // keeps its lines to itself
            qCWarning(lcLogin) << "inner only";
            // Joined before the checks, so the line is surely recorded by then. It also shows that
            // a capture takes messages from every thread, not just the one that created it.
            std::thread([] { qCDebug(lcApp) << "from a thread"; }).join();
            QVERIFY(inner.Contains("inner only"));
            QVERIFY(inner.Contains("from a thread"));
            QVERIFY(inner.Contains("pelmora.login"));
            QCOMPARE(inner.Lines().first().type, QtWarningMsg);
        }
        qCInfo(lcWeb) << "outer again";
        // Texts() puts the category name and a colon before each message. The two lines from the
        // inner scope are missing, and recording resumed once that scope ended.
        QCOMPARE(outer.Texts(), QStringList({"pelmora.web: outer line", "pelmora.web: outer again"}));
        QVERIFY(!outer.Contains("inner only"));
        QCOMPARE(outer.CountContaining("outer"), 2);
        outer.Clear();
        QVERIFY(!outer.Contains("outer"));
    }
    qInfo() << "after";
    // Three entries, each once: the outer capture passed its two lines on, and "after" came
    // directly because both captures had ended.
    QCOMPARE(g_outerSeen, QStringList({"outer line", "outer again", "after"}));
    // qInstallMessageHandler returns the handler it replaces, so this one call restores the test's
    // handler and proves that the captures put OuterHandler back.
    QVERIFY(qInstallMessageHandler(testHandler) == &OuterHandler);
}

void TstPlatformServices::batteryFromPowerSupplies()
{
    QTemporaryDir dir;
    QCOMPARE(SystemDeviceFacts::BatteryLevelFromPowerSupplies(dir.filePath("missing")), std::nullopt);
    WriteFile(dir.filePath("AC/type"), "Mains\n");
    // A valid capacity on a supply that is not a battery must not count: the type file decides.
    WriteFile(dir.filePath("AC/capacity"), "100\n");
    QCOMPARE(SystemDeviceFacts::BatteryLevelFromPowerSupplies(dir.path()), std::nullopt);  // a desktop on mains
    WriteFile(dir.filePath("BAT0/type"), "Battery\n");
    // An unreadable number gives no level at all, rather than a level of 0, which would look like
    // an empty battery.
    WriteFile(dir.filePath("BAT0/capacity"), "garbage");
    QCOMPARE(SystemDeviceFacts::BatteryLevelFromPowerSupplies(dir.path()), std::nullopt);
    WriteFile(dir.filePath("BAT1/type"), "Battery\n");
    WriteFile(dir.filePath("BAT1/capacity"), "14\n");
    // BAT0 still holds garbage here, so the search has to go on past it; BAT1's 14 percent becomes
    // the fraction 0.14.
    QCOMPARE(SystemDeviceFacts::BatteryLevelFromPowerSupplies(dir.path()), std::optional<double>(0.14));
}

void TstPlatformServices::deviceId()
{
    const QRegularExpression hex40("^[0-9a-f]{40}$");
    // The identifier depends on both arguments alone: equal input gives equal output, another
    // second argument gives another identifier, and the machine's own name does not show in it.
    const QString a = SystemDeviceFacts::DeriveDeviceId("machine-1", "coach");
    QVERIFY(hex40.match(a).hasMatch());
    QCOMPARE(SystemDeviceFacts::DeriveDeviceId("machine-1", "coach"), a);
    QVERIFY(SystemDeviceFacts::DeriveDeviceId("machine-1", "other") != a);
    QVERIFY(!a.contains("machine"));

    // No machine identifier: one random identifier, kept and reused; a damaged kept value is replaced.
    MemoryPreferenceStore store;
    const QString generated = SystemDeviceFacts::ResolveDeviceId({}, "coach", &store);
    QVERIFY(hex40.match(generated).hasMatch());
    QCOMPARE(SystemDeviceFacts::ResolveDeviceId({}, "coach", &store), generated);
    store.SetString(SystemDeviceFacts::StoredIdKey, "not-an-id");
    const QString replaced = SystemDeviceFacts::ResolveDeviceId({}, "coach", &store);
    QVERIFY(hex40.match(replaced).hasMatch());
    // The replacement is also written back to the store; otherwise each later call would produce a
    // different identifier.
    QCOMPARE(store.GetString(SystemDeviceFacts::StoredIdKey), replaced);

    SystemDeviceFacts facts(&store);
    QVERIFY(hex40.match(facts.UniqueDeviceId()).hasMatch());
    // A second object over the same store must agree with the first, whether the identifier came
    // from the machine or from the store.
    QCOMPARE(SystemDeviceFacts(&store).UniqueDeviceId(), facts.UniqueDeviceId());
    QCOMPARE(facts.ScreenDpi(), 0.0);  // no GUI application here: not reported

    FakeDeviceFacts fake;
    fake.SetNow(QDateTime(QDate(2024, 3, 5), QTime(9, 30)));
    QCOMPARE(fake.LocalNow().time(), QTime(9, 30));
}

void TstPlatformServices::imageStoreSharesAndReleases()
{
    ImageStore store;
    QImage red(4, 4, QImage::Format_ARGB32);
    red.fill(Qt::red);
    // The id carries a token in its query, so the address handed out for the image must not be
    // built from its text.
    const QString id = "http://127.0.0.2:8973/img?name=a.png&token=secret";

    ImageHandle first = store.Put(id, red);
    ImageHandle second = store.Find(id);
    QVERIFY(second == first);
    QCOMPARE(second.Image().pixelColor(0, 0), QColor(Qt::red));
    QVERIFY(!first.Url().toString().contains("secret"));
    QCOMPARE(first.Url().scheme(), QString("image"));
    // Two handles, one entry: Find shares what Put stored instead of adding to it.
    QCOMPARE(store.Count(), 1);

    // A new image under the same id reaches every holder, under a new address.
    const QUrl oldUrl = first.Url();
    // QImage shares its pixels until one copy is written to, so filling blue leaves red unchanged.
    QImage blue = red;
    blue.fill(Qt::blue);
    QSignalSpy changed(&store, &ImageStore::imageChanged);
    // The returned handle is dropped at once; first and second keep the entry alive. The address
    // has to change because a QML Image reloads only when its source does.
    store.Put(id, blue);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(first.Image().pixelColor(0, 0), QColor(Qt::blue));
    QVERIFY(first.Url() != oldUrl);

    first.Reset();
    QVERIFY(store.Contains(id));
    second = ImageHandle();
    QVERIFY(!store.Contains(id));  // the last holder gone: released
    QCOMPARE(store.Count(), 0);
    QVERIFY(store.Find(id).IsNull());
    QVERIFY(store.Find("unknown").IsNull());
}

void TstPlatformServices::imageProvider()
{
    auto store = std::make_unique<ImageStore>();
    std::unique_ptr<QQuickImageProvider> provider(store->CreateProvider());
    QImage img(40, 20, QImage::Format_ARGB32);
    img.fill(Qt::green);
    ImageHandle handle = store->Put("pic", img);
    // The path starts with a slash, which is cut off to get the id in the form in which the QML
    // engine passes it to a provider.
    const QString providerId = handle.Url().path().mid(1);

    QSize size;
    QCOMPARE(provider->requestImage(providerId, &size, {}).size(), QSize(40, 20));
    QCOMPARE(size, QSize(40, 20));
    // The image is fitted into the requested box with its proportions kept: 40x20 into 10x10
    // scales by 10/40, giving 10x5. In the next line a width of 0 means no limit, so the height
    // decides: 4/20 of 40x20 is 8x4.
    QCOMPARE(provider->requestImage(providerId, &size, QSize(10, 10)).size(), QSize(10, 5));
    QCOMPARE(provider->requestImage(providerId, &size, QSize(0, 4)).size(), QSize(8, 4));
    QVERIFY(provider->requestImage("999", &size, {}).isNull());
    QVERIFY(provider->requestImage("not a number", &size, {}).isNull());

    // Read from another thread while the GUI thread lets go of the image: no deadlock, no crash.
    std::thread reader([&] {
        QSize s;
        for (int i = 0; i < 200; ++i)
            provider->requestImage(providerId, &s, {});
    });
    // This was the last holder, so the reader may get the image on some passes and a null image on
    // later ones. Its results are therefore not checked; only after the join is the outcome
    // certain.
    handle.Reset();
    reader.join();

    QVERIFY(provider->requestImage(providerId, &size, {}).isNull());

    // The provider may outlive its store: it serves what is still held, then nothing.
    ImageHandle kept = store->Put("kept", img);
    const QString keptId = kept.Url().path().mid(1);
    // From here the kept handle alone holds the image, and its Reset below has to work without a
    // store.
    store.reset();
    QCOMPARE(provider->requestImage(keptId, &size, {}).size(), QSize(40, 20));
    kept.Reset();
    QVERIFY(provider->requestImage(keptId, &size, {}).isNull());
}

// Runs with a QCoreApplication only. The expected screen density of 0.0 in deviceId depends on
// that.
QTEST_GUILESS_MAIN(TstPlatformServices)
#include "tst_platformservices.moc"
