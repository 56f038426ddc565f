// SPDX-License-Identifier: Apache-2.0
#include "app/AppManager.h"
#include "app/PreferenceKeys.h"
#include "platform/Logging.h"
#include "platform/VirtualScheduler.h"
#include "support/FakeHttpTransport.h"
#include "web/WebExecutor.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>

using Platform::SceneNode;
using Tobrin::Pelmora::RC::AdaptedDragThreshold;
using Tobrin::Pelmora::RC::AppManager;
namespace PrefKeys = Tobrin::Pelmora::RC::PrefKeys;

namespace {
// A manager whose drag threshold and screen density the test controls.
struct Fixture {
    int threshold = 10;
    double dpi = 0;
    // Counts the writes, because the threshold alone cannot tell a write of the same value from no
    // write.
    int writes = 0;
    // The hooks capture this fixture, so it has to outlive their use by the manager. Wire comes
    // before StartScene, since the threshold is read and written during startup.
    void Wire(AppManager *m)
    {
        m->ReadDragThreshold = [this] { return threshold; };
        m->WriteDragThreshold = [this](int t) {
            threshold = t;
            ++writes;
        };
        m->ReadScreenDpi = [this] { return dpi; };
    }
};
}  // namespace

// Covers the scaling of the drag threshold, the rule of a single manager, the change signals of
// its properties and the texts of the preference keys. Each test disposes of the managers it
// creates, because a leftover instance would make the next test's manager a duplicate.
class TstAppManager : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void dragThreshold_data();
    void dragThreshold();
    void startAppliesDragThreshold();
    void singleInstanceAndDuplicate();
    void propertiesAreReplacedNotCleared();
    void preferenceKeys();
};

// The expected values follow threshold * dpi / 160, cut to a whole number and never below the
// threshold passed in. 10 at 480 dpi gives 30; 10 at 120 dpi would give 7.5 and therefore stays
// 10, and zero or negative densities stay for the same reason.
void TstAppManager::dragThreshold_data()
{
    QTest::addColumn<int>("threshold");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<int>("expected");
    QTest::newRow("10 at 480 dpi") << 10 << 480.0 << 30;
    QTest::newRow("10 at 120 dpi stays") << 10 << 120.0 << 10;
    QTest::newRow("10 at 0 dpi stays") << 10 << 0.0 << 10;
    QTest::newRow("10 at 160 dpi") << 10 << 160.0 << 10;
    QTest::newRow("10 at 320 dpi") << 10 << 320.0 << 20;
    QTest::newRow("truncated, not rounded: 10 at 335 dpi") << 10 << 335.0 << 20;  // 20.9375
    QTest::newRow("7 at 401 dpi") << 7 << 401.0 << 17;                            // 17.54375
    QTest::newRow("negative density stays") << 10 << -200.0 << 10;
    QTest::newRow("zero threshold") << 0 << 480.0 << 0;
}

void TstAppManager::dragThreshold()
{
    QFETCH(int, threshold);
    QFETCH(double, dpi);
    QFETCH(int, expected);
    QCOMPARE(AdaptedDragThreshold(threshold, dpi), expected);
}

void TstAppManager::startAppliesDragThreshold()
{
    Fixture f;
    f.dpi = 480;
    auto *m = new AppManager;
    f.Wire(m);
    SceneNode::StartScene(m);
    // 10 * 480 / 160 = 30, and startup writes it exactly once.
    QCOMPARE(f.threshold, 30);
    QCOMPARE(f.writes, 1);
    delete m;

    // With the application's style hints (the defaults), the threshold really changes.
    QGuiApplication::styleHints()->setStartDragDistance(10);
    // Not wired to the fixture: only the density is replaced, so that the default read and write
    // hooks are exercised.
    auto *real = new AppManager;
    real->ReadScreenDpi = [] { return 480.0; };
    SceneNode::StartScene(real);
    QCOMPARE(QGuiApplication::styleHints()->startDragDistance(), 30);
    delete real;
    // Deleting a manager must also clear the static instance, or later code would meet a dangling
    // pointer and later managers would count as duplicates.
    QCOMPARE(AppManager::Instance(), nullptr);
}

void TstAppManager::singleInstanceAndDuplicate()
{
    Platform::VirtualScheduler scheduler;
    Platform::FakeHttpTransport transport;
    Fixture f;
    f.dpi = 480;

    auto *first = new AppManager;
    f.Wire(first);
    // Created for the manager before StartScene; once started, the manager has to return this very
    // object from WebExecutor().
    auto *executor = new Tobrin::Pelmora::RC::Web::WebExecutor(transport, "http://127.0.0.1:9/",
                                                               "http://127.0.0.1:9/api/apps/", first);
    int navInits = 0;
    first->NavigationInit = [&] { ++navInits; };
    SceneNode::StartScene(first);
    QCOMPARE(AppManager::Instance(), first);
    QCOMPARE(first->WebExecutor(), executor);
    QCOMPARE(navInits, 1);
    first->SetToken("tok-1");
    first->SetLastSavedLocation("North");

    // A second scene brings its own manager: it is destroyed with its children, the first stays as it was.
    Platform::LogCapture log;
    SceneNode secondScene;
    auto *duplicate = new AppManager(&secondScene);
    f.Wire(duplicate);
    // A QPointer becomes null when its object is destroyed, so this one and guard can be tested
    // after the deletion without touching freed memory.
    QPointer<QObject> duplicateChild = new QObject(duplicate);
    int duplicateNavInits = 0;
    duplicate->NavigationInit = [&] { ++duplicateNavInits; };
    QPointer<AppManager> guard(duplicate);
    // Both managers share the fixture, and the first one's startup has already counted a write.
    f.writes = 0;
    SceneNode::StartScene(&secondScene);
    QVERIFY(log.Contains("Destroyed duplicated AppManager"));
    QCOMPARE(AppManager::Instance(), first);
    QCOMPARE(duplicateNavInits, 0);
    QCOMPARE(f.writes, 0);  // its Start never ran
    // The duplicate has left the node tree already, before the frame below carries out its
    // deletion.
    QVERIFY(secondScene.ChildNodes().isEmpty());
    scheduler.RunFrames(1);  // deferred deletion
    QVERIFY(!guard);
    QVERIFY(!duplicateChild);
    // The token, location and executor of the first manager must come through the duplicate's
    // short life unchanged.
    QCOMPARE(first->Token(), QString("tok-1"));
    QCOMPARE(first->LastSavedLocation(), QString("North"));
    QCOMPARE(first->WebExecutor(), executor);

    // Through Instantiate the duplicate is reported gone at once.
    QCOMPARE(SceneNode::Instantiate<AppManager>(nullptr), nullptr);
    QCOMPARE(AppManager::Instance(), first);

    delete first;
    QCOMPARE(AppManager::Instance(), nullptr);
    // With the first manager gone the place is free: the next one becomes the instance, and it
    // inherits neither executor nor token.
    auto *next = SceneNode::Instantiate<AppManager>(nullptr);
    QCOMPARE(AppManager::Instance(), next);
    QCOMPARE(next->WebExecutor(), nullptr);
    QVERIFY(!next->HasToken());
    delete next;
}

void TstAppManager::propertiesAreReplacedNotCleared()
{
    AppManager m;
    // The spies count emissions, which shows whether a setter signalled a real change or stayed
    // silent on a repeated value.
    QSignalSpy tokenSpy(&m, &AppManager::tokenChanged);
    QSignalSpy imperialSpy(&m, &AppManager::isImperialLocationChanged);
    m.SetToken("old");
    m.SetLastSavedLocation("North");
    m.SetLastSavedLocationID("id-north");
    // Logging out touches none of them; the next connection replaces them.
    QCOMPARE(m.Token(), QString("old"));
    // The same token again emits nothing, so the count is still 1 from the first SetToken.
    m.SetToken("old");
    QCOMPARE(tokenSpy.count(), 1);
    m.SetToken("new");
    m.SetLastSavedLocation("South");
    m.SetLastSavedLocationID("id-south");
    QCOMPARE(m.Token(), QString("new"));
    // Read by property name, as a view does, so the check covers the declared names as well as the
    // values.
    QCOMPARE(m.property("lastSavedLocation").toString(), QString("South"));
    QCOMPARE(m.property("lastSavedLocationID").toString(), QString("id-south"));
    QVERIFY(m.property("hasToken").toBool());
    // For a name that is neither declared nor added at run time, property() returns an invalid
    // QVariant.
    QVERIFY(!m.property("token").isValid());  // the token is not offered to views
    QVERIFY(!m.IsImperialLocation());
    // Were the property not declared, setProperty would merely add a dynamic one, and the getter
    // below would still return false.
    m.setProperty("isImperialLocation", true);
    QVERIFY(m.IsImperialLocation());
    QCOMPARE(imperialSpy.count(), 1);
}

void TstAppManager::preferenceKeys()
{
    // The texts are compared literally, case included: PIN holds "Pin" while IP holds "IP". Values
    // saved under a key are no longer found once its text changes, so a new spelling here means a
    // migration.
    QCOMPARE(QString(PrefKeys::PIN), QString("Pin"));
    QCOMPARE(QString(PrefKeys::Locations), QString("Locations"));
    QCOMPARE(QString(PrefKeys::Email), QString("Email"));
    QCOMPARE(QString(PrefKeys::LocationIps), QString("LocationIps"));
    QCOMPARE(QString(PrefKeys::LocationID), QString("LocationID"));
    QCOMPARE(QString(PrefKeys::Password), QString("Password"));
    QCOMPARE(QString(PrefKeys::IP), QString("IP"));
}

// Not the guiless variant, because startAppliesDragThreshold works on the style hints of a
// QGuiApplication.
QTEST_MAIN(TstAppManager)
#include "tst_appmanager.moc"
