// SPDX-License-Identifier: Apache-2.0
// The content library in the app's scene against the studio simulator over loopback (127.0.12.9x), the main screen
// shown and polling: choosing an instructor, a profile, a video and music from the main screen's content buttons and
// seeing their titles follow the machine, stopping them, favourites, and every content update with the lists reloading.
#include "SceneStudio.h"
#include "app/AppManager.h"
#include "app/MainScreen.h"
#include "control/BottomButtons.h"
#include "library/LibrarySetup.h"
#include "library/SelectInstructorPanel.h"
#include "library/SelectRoutePanel.h"
#include "library/SelectVideoPanel.h"
#include "library/UpdateResultPanel.h"
#include "navigation/ScreenNavigationManager.h"
#include "platform/VirtualScheduler.h"
#include "scene/Scene.h"
#include "scene/SceneControl.h"
#include "sim/ContentUpdates.h"
#include "sim/StudioMachine.h"
#include "sim/StudioSimulator.h"
#include "web/WebExecutor.h"

#include <QtTest>

#include <memory>

using namespace Tobrin::Pelmora::RC;
using UIElements::SortableButton;
using UIScreens::Panels::ContentPanel;

namespace {

// The instructor whose lists the tests open. The same text must match a button name in Open and is
// also passed to SelectVideo and SelectMusic as the owner of the item.
const QString Mara = QStringLiteral("Mara Lindqvist");

// Fixture that each test builds on its stack: a simulator and the app's scene, connected, holding
// a token and moved to the main screen. Kinds are numbered alike in its helpers: 0 is the profile,
// 1 the video and any other value the music, so the 3 that one test uses for the instructor list
// must not be passed to them.
struct Studio : SceneStudio {
    // The address becomes the last octet of the simulator's loopback address. A failed Build or a
    // missing token ends the constructor early, so a test has to check Ready() before it touches
    // the scene.
    explicit Studio(int address, double updateSeconds = 5.0)
    {
        Sim::SimConfig config;
        config.studios = {QHostAddress(QStringLiteral("127.0.12.%1").arg(address))};
        // Simulator time moves through sim->Advance, apart from the scheduler that WaitFor drives.
        // That lets a test place an update at exactly 199 of its 200 seconds.
        config.manualClock = true;
        config.updateSeconds = updateSeconds;
        config.control = false;
        if (!Build(config))
            return;
        scene->Start();
        bool done = false;
        scene->WebExecutor()->Connect(config.studios.first().toString(), nullptr, [&](const QString &answer, bool ok) {
            // The answer carries the token in double quotes, which are removed before it is
            // stored. A failed answer stores nothing but still sets done, so the wait below ends
            // either way and HasToken() decides.
            if (ok)
                scene->appManager()->SetToken(QString(answer).remove(u'"'));
            done = true;
        });
        WaitFor([&] { return done; });
        if (!scene->appManager()->HasToken())
            return;
        // The main screen polls the machine from here on.
        scene->navigation()->SetNextScreen(scene->mainScreen(), 0);
        WaitFor([&] { return scene->mainScreen()->activeSelf() && !scene->mainScreen()->IsInTransition(); });
    }
    // True once Build has made a scene and the token is stored; it does not tell whether the main
    // screen has finished its transition.
    bool Ready() const { return scene && scene->appManager()->HasToken(); }
    // Runs the app until cond holds or ms of real time pass, and returns whether it held. Qt
    // handles network events between the checks.
    bool WaitFor(const std::function<bool()> &cond, int ms = 8000)
    {
        return QTest::qWaitFor(
            [&] {
                // Each check first moves the app's virtual time on by 0.05 s, so transitions and
                // polling progress only while something waits. Virtual time therefore depends on
                // the number of checks, not on ms.
                scheduler.Advance(0.05);
                return cond();
            },
            ms);
    }
    LibraryScene &Lib() { return *scene->library(); }
    BottomButtons &Bottom() { return *scene->control()->bottomButtons; }
    // What the main screen's content button of kind shows.
    QString Title(int kind)
    {
        return kind == 0 ? Bottom().profileTitle() : kind == 1 ? Bottom().videoTitle() : Bottom().musicTitle();
    }
    bool Chosen(int kind)
    {
        return kind == 0 ? Bottom().profileChosen() : kind == 1 ? Bottom().videoChosen() : Bottom().musicChosen();
    }
    // What the machine has chosen of kind.
    QString Machine(int kind)
    {
        // Read straight from the simulator, so a test can tell a change on the machine from the
        // later moment when the screen shows it.
        const auto state = sim->CurrentState();
        return kind == 0 ? state.Route : kind == 1 ? state.Video : state.Music;
    }
    ContentPanel *Panel(int kind)
    {
        // The casts give the branches of the conditional one common pointer type, as the panels
        // are of different classes.
        return kind == 0   ? static_cast<ContentPanel *>(Lib().routePanel)
               : kind == 1 ? static_cast<ContentPanel *>(Lib().videoPanel)
                           : Lib().musicPanel;
    }
    // The main screen's content button of kind, then instructor in the list; waits for the panel's whole list.
    bool Open(int kind, const QString &instructor)
    {
        Bottom().ContentButtonPressed(kind);
        UIScreens::Panels::SelectInstructorPanel *list = Lib().instructorPanel;
        // The list must be complete, with its three instructors, and at rest before a button is
        // clicked.
        if (!WaitFor([&] { return list->activeSelf() && !list->IsInTransition() && list->buttons()->count() == 3; }))
            return false;
        // If no button has the name, nothing is clicked and the wait for the content panel below
        // runs out, so Open returns false.
        for (int i = 0; i < list->buttons()->count(); ++i) {
            auto *b = qobject_cast<UIElements::InstructorButton *>(list->buttons()->At(i));
            if (b->Name() == instructor)
                b->OnClick();
        }
        ContentPanel *panel = Panel(kind);
        if (!WaitFor(
                [&] { return panel->activeSelf() && !panel->IsInTransition() && !panel->SortableButtons().isEmpty(); }))
            return false;
        scheduler.Advance(1);  // the rest of a list drawn one row per frame
        return true;
    }
    // Finds a row by the name it displays, which can differ from the machine's: "Hill Climb
    // Classic" finds the item the machine calls " Hill Climb Classic ". Returns null when there is
    // no such row, which the update test uses to show that a title is not listed yet.
    static SortableButton *Row(const ContentPanel *panel, const QString &name)
    {
        for (SortableButton *b : panel->SortableButtons())
            if (b->Name() == name)
                return b;
        return nullptr;
    }
};

}  // namespace

// Qt Test runs each slot once per row of its _data function. Every run creates its own Studio, so
// no choice, favourite or request count carries over from one row to the next.
class TestE2eLibrary : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void chooseAndStopEachKind_data()
    {
        // The shown name finds the row, while the machine name is what the simulator and then the
        // main screen's title must hold. They differ only in the first row, which proves that the
        // blanks survive the round trip.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("machine");
        QTest::newRow("profile with blanks") << 0 << "Hill Climb Classic"
                                             << " Hill Climb Classic ";
        QTest::newRow("route") << 0 << "City Criterium 8K"
                               << "City Criterium 8K";
        QTest::newRow("video") << 1 << "Desert Highway"
                               << "Desert Highway";
        QTest::newRow("music") << 2 << "Deep Focus"
                               << "Deep Focus";
    }
    void chooseAndStopEachKind()
    {
        QFETCH(int, kind);
        QFETCH(QString, shown);
        QFETCH(QString, machine);
        Studio s(90 + kind);
        QVERIFY2(s.Ready(), qPrintable(s.error));
        QVERIFY(!s.Chosen(kind));
        QVERIFY(s.Open(kind, Mara));
        ContentPanel *panel = s.Panel(kind);
        SortableButton *row = Studio::Row(panel, shown);
        QVERIFY(row);
        row->OnClick();
        // The panel closes by itself after the choice. The machine's state is compared right after
        // that without another wait, so the panel may not close before the machine has taken the
        // choice.
        QVERIFY(s.WaitFor([&] { return !panel->activeSelf(); }));
        QCOMPARE(s.Machine(kind), machine);
        // The main screen shows what the machine reports.
        QVERIFY(s.WaitFor([&] { return s.Chosen(kind) && s.Title(kind) == machine; }));

        // Another device changes the video or the music on the machine: the main screen follows.
        if (kind != 0) {
            const QString other = kind == 1 ? QStringLiteral("Night City Ride") : QStringLiteral("Retro Rides");
            // A pointer to the member function lets one call serve both kinds. It goes directly
            // through the web executor, past the panels, so only polling can bring the new title
            // to the screen.
            auto send = kind == 1 ? &Web::WebExecutor::SelectVideo : &Web::WebExecutor::SelectMusic;
            (s.scene->WebExecutor()->*send)(s.scene->appManager()->Token(), Mara, other, nullptr,
                                            [](const QString &, bool) {});
            QVERIFY(s.WaitFor([&] { return s.Machine(kind) == other; }));
            QVERIFY(s.WaitFor([&] { return s.Title(kind) == other; }));
        }

        // Stopping is done from the instructor panel, which the same content button opens again.
        s.Bottom().ContentButtonPressed(kind);
        QVERIFY(s.WaitFor([&] { return s.Lib().instructorPanel->activeSelf(); }));
        if (kind == 0)
            s.Lib().instructorPanel->StopProfile();
        else if (kind == 1)
            s.Lib().instructorPanel->StopVideo();
        else
            s.Lib().instructorPanel->StopMusic();
        QVERIFY(s.WaitFor([&] { return s.Machine(kind).isEmpty(); }));
        // The machine empties first and the screen follows at a later poll. Once Chosen is false,
        // the default title must already be in place, as it is compared without waiting.
        QVERIFY(s.WaitFor([&] { return !s.Chosen(kind); }));
        QCOMPARE(s.Title(kind), QString::fromLatin1(kind == 0   ? BottomButtons::TITLE_PROFILE_BUTTON
                                                    : kind == 1 ? BottomButtons::TITLE_VIDEO_BUTTON
                                                                : BottomButtons::TITLE_MUSIC_BUTTON));
    }

    void favourites_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::newRow("profile by its trimmed name") << 0 << "Hill Climb Classic";
        QTest::newRow("video") << 1 << "Desert Highway";
        QTest::newRow("music") << 2 << "Deep Focus";
    }
    void favourites()
    {
        QFETCH(int, kind);
        QFETCH(QString, name);
        Studio s(94 + kind);
        QVERIFY2(s.Ready(), qPrintable(s.error));
        QVERIFY(s.Open(kind, Mara));
        ContentPanel *panel = s.Panel(kind);
        SortableButton *row = Studio::Row(panel, name);
        QVERIFY(row && !row->favoriteSwitch());
        row->SetFavorite();
        // Waits for exactly one request with a non-zero status, so that the comparison with 200
        // below reads an answered request.
        QVERIFY(s.WaitFor([&] {
            return s.sim->RequestsNamed(QStringLiteral("setFavorite")).size() == 1 &&
                   s.sim->RequestsNamed(QStringLiteral("setFavorite")).first().status != 0;
        }));
        QCOMPARE(s.sim->RequestsNamed(QStringLiteral("setFavorite")).first().status, 200);
        // Shown again: the machine lists it as a favourite.
        panel->RequestClose();
        QVERIFY(s.WaitFor([&] { return !panel->activeSelf(); }));
        QVERIFY(s.Open(kind, Mara));
        // The row is looked up afresh after reopening, so its favourite mark comes from the newly
        // loaded list and not from the click on the earlier row.
        SortableButton *again = Studio::Row(s.Panel(kind), name);
        QVERIFY(again && again->IsFavorite() && again->favoriteSwitch());
    }

    void everyUpdateReloadsTheListOnScreen_data()
    {
        // The added title is one that only the update brings. The row for kind 3 checks the
        // instructor count instead and does not read it.
        QTest::addColumn<int>("kind");  // 3: the instructor list
        QTest::addColumn<QString>("added");
        QTest::newRow("routes") << 0 << "Threshold Builder 40";
        QTest::newRow("videos") << 1 << "Forest Trails";
        QTest::newRow("music") << 2 << "Fresh Drops";
        QTest::newRow("all") << 3 << "";
    }
    void everyUpdateReloadsTheListOnScreen()
    {
        QFETCH(int, kind);
        QFETCH(QString, added);
        Studio s(97 + kind, 200);
        QVERIFY2(s.Ready(), qPrintable(s.error));
        UIScreens::Panels::UpdateResultPanel *update = s.Lib().updatePanel;
        if (kind == 3) {
            s.Bottom().ContentButtonPressed(0);
            QVERIFY(s.WaitFor([&] { return s.Lib().instructorPanel->buttons()->count() == 3; }));
            s.Lib().instructorPanel->RefreshPressed();
            // Refreshing must empty the list at once: no wait lies between the press and this
            // check. The later count of three thus proves a reload.
            QCOMPARE(s.Lib().instructorPanel->buttons()->count(), 0);
        } else {
            QVERIFY(s.Open(kind, Mara));
            QVERIFY(!Studio::Row(s.Panel(kind), added));
            s.Panel(kind)->RefreshPressed();
            QCOMPARE(s.Panel(kind)->SortableButtons().size(), 0);
        }
        // The update has to be running on the machine before its clock is moved, otherwise the 199
        // seconds would not count towards it.
        QVERIFY(s.WaitFor([&] { return s.sim->Machine().Updates().Running() == 1; }));
        QCOMPARE(update->resultText(), QStringLiteral("Downloading..."));
        // A 200-second update completes inside the 300-second time-out.
        s.sim->Advance(199);
        // One second short of the end, the app gets 200 ms of real time to react and must still
        // offer no close button. The next second makes 199 + 1 = 200 and completes the update.
        QVERIFY(!s.WaitFor([&] { return update->closeVisible(); }, 200));
        s.sim->Advance(1);
        QVERIFY(s.WaitFor([&] { return update->closeVisible(); }));
        QVERIFY(!update->failed());
        QVERIFY2(update->resultText().startsWith(u"Update finished."), qPrintable(update->resultText()));
        if (kind == 3) {
            QVERIFY(s.WaitFor([&] { return s.Lib().instructorPanel->buttons()->count() == 3; }));
        } else {
            QVERIFY(s.WaitFor([&] { return Studio::Row(s.Panel(kind), added) != nullptr; }));
            const char *list = kind == 0 ? "getRoutes" : kind == 1 ? "getvideos" : "getmusic";
            // Two requests in total: one when Open loaded the list and one for the reload after
            // the update.
            QCOMPARE(s.sim->RequestsNamed(QString::fromLatin1(list)).size(), 2);
        }
    }

    void anUpdatePastItsTimeOutFails()
    {
        // The app's 300 s time-out scaled down to 1.5 s, the update to 2 s of real time.
        Studio s(89, 2.0);
        QVERIFY2(s.Ready(), qPrintable(s.error));
        // The whole set is read, changed in one field and written back, so the other time-outs
        // keep their values. This must happen before RefreshPressed starts the request.
        Web::WebExecutor::Timeouts timeouts = s.scene->WebExecutor()->GetTimeouts();
        timeouts.longGet = 1.5;
        s.scene->WebExecutor()->SetTimeouts(timeouts);
        QVERIFY(s.Open(2, Mara));
        s.Panel(2)->RefreshPressed();
        UIScreens::Panels::UpdateResultPanel *update = s.Lib().updatePanel;
        QVERIFY(s.WaitFor([&] { return update->closeVisible(); }, 5000));
        QVERIFY(update->failed());
        QVERIFY2(update->resultText().startsWith(u"Update failed: "), qPrintable(update->resultText()));
        // The failure text is shown to the user, so it must not reveal the session token.
        QVERIFY(!update->resultText().contains(s.scene->appManager()->Token()));
        // The single request is the one from Open: a failed update does not reload the list.
        QCOMPARE(s.sim->RequestsNamed(QStringLiteral("getmusic")).size(), 1);
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestE2eLibrary)
#include "tst_e2e_library.moc"
