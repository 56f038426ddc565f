// SPDX-License-Identifier: Apache-2.0
// The content library's views offscreen over the scene, against the studio simulator on loopback (127.0.5.8x):
// every panel with its pictures at the tablet and the phone size, taps through instructor, profile, video and music,
// and the content update, without QML warnings.
#include "app/AppManager.h"
#include "app/MainScreen.h"
#include "booking/BookingPanel.h"
#include "booking/BookingSetup.h"
#include "library/LibrarySetup.h"
#include "library/SelectInstructorPanel.h"
#include "library/SelectRoutePanel.h"
#include "library/SelectVideoPanel.h"
#include "library/UpdateResultPanel.h"
#include "login/EnterPinPanel.h"
#include "login/LoginPanel.h"
#include "login/LoginScreen.h"
#include "login/LoginSetup.h"
#include "login/SelectLocationPanel.h"
#include "mirror/ShowSecondScreenPanel.h"
#include "navigation/ScreenNavigationManager.h"
#include "platform/ImageStore.h"
#include "platform/QtHttpTransport.h"
#include "scene/SceneMirror.h"
#include "sim/ContentUpdates.h"
#include "sim/StudioMachine.h"
#include "sim/StudioSimulator.h"
#include "ui/StudioViews.h"
#include "ui/UiHarness.h"
#include "web/WebExecutor.h"

#include <QtTest>

#include <memory>

using namespace Tobrin::Pelmora::RC;

namespace {

struct UiLibrary : StudioViews {
    // demo: set up as pelmora-remote --demo sets up its studio and its scene (running clock, standard content, the
    // demo login filled in); otherwise a manual clock and the awkward items.
    explicit UiLibrary(int address, bool demo = false)
    {
        Sim::SimConfig config;
        config.studios = {QHostAddress(QStringLiteral("127.0.5.%1").arg(address))};
        config.manualClock = !demo;
        if (Start(config, demo) && !demo)
            sim->Machine().Content().SetShelf(Sim::ContentLibrary::Shelf::EdgeCases);
    }
    LibraryScene &Library() { return *ui->Scene().library(); }
    bool Shot(const QString &name) { return !ui->Screenshot(name).isEmpty(); }
    QString Text(const char *name)
    {
        QQuickItem *item = ui->Find(QString::fromLatin1(name));
        return item ? item->property("text").toString() : QString();
    }

    // Connected to the simulator's machine, on the main screen.
    bool Connect()
    {
        if (!ui->Load())
            return false;
        auto done = std::make_shared<bool>(false);
        Web::WebExecutor *web = ui->Scene().WebExecutor();
        web->Connect(sim->StudioAddresses().first().toString(), nullptr, [this, done](const QString &answer, bool ok) {
            if (ok)
                ui->Scene().appManager()->SetToken(QString(answer).remove(u'"'));
            *done = true;
        });
        if (!WaitFor([&] { return *done; }) || !ui->Scene().appManager()->HasToken())
            return false;
        ui->Scene().navigation()->SetNextScreen(ui->Scene().mainScreen(), 0);
        return WaitFor([&] { return ui->Find(QStringLiteral("mainScreen")) != nullptr; });
    }
    // The video list of 300 items at the tablet's size, loaded; null when it did not open.
    QQuickItem *LongVideoList()
    {
        sim->Machine().Content().SetShelf(Sim::ContentLibrary::Shelf::Large, 300);
        if (!Connect())
            return nullptr;
        ui->Resize(1280, 800);
        if (!Open(1, QStringLiteral("Rowan Archive"), Library().videoPanel, 300))
            return nullptr;
        return ui->Find(QStringLiteral("selectVideoPopupList"));
    }
    // Opens the instructor list for kind and taps instructor; waits for the panel's rows and their pictures.
    bool Open(int kind, const QString &instructor, Lorvik::SceneNavigation::DefaultHolder *panel, int rows)
    {
        Library().OpenContent(kind);
        if (!Settled(Library().instructorPanel) || !WaitFor([&] { return ui->Find(QStringLiteral("instructor0")); }))
            return false;
        for (int i = 0; i < Library().instructorPanel->buttons()->count(); ++i)
            if (Library().instructorPanel->buttons()->At(i)->property("name").toString() == instructor)
                if (!ui->Tap(QStringLiteral("instructor%1").arg(i)))
                    return false;
        auto *content = qobject_cast<UIScreens::Panels::ContentPanel *>(panel);
        return Settled(panel) && WaitFor([&] { return content->buttons()->count() >= rows; }) &&
               WaitFor([&] { return ui->Find(QStringLiteral("contentRow0")) != nullptr; });
    }
};

}  // namespace

class TestUiLibrary : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // In the demo, by taps only: sign in with the filled-in demo login, open the profile button of the main screen,
    // an instructor and a profile; the profile button then shows the profile the studio machine has loaded.
    void aProfileChosenInTheDemoShowsOnTheMainScreen()
    {
        UiLibrary s(82, true);
        QVERIFY2(s.ui, qPrintable(s.error));
        QVERIFY(s.ui->Load());
        LoginScene &login = *s.ui->Scene().login();
        QVERIFY(s.Settled(login.loginPanel));
        QVERIFY(s.ui->Tap(QStringLiteral("loginButton")));
        QVERIFY(s.Settled(login.selectLocationPanel));
        QVERIFY(s.WaitFor([&] { return s.ui->Find(QStringLiteral("location0")) != nullptr; }));
        QVERIFY(s.ui->Tap(QStringLiteral("location0")));
        QVERIFY(s.Settled(login.pinCreatePanel));
        QVERIFY(s.WaitFor([&] { return login.screen->PendingLocation().has_value(); }));
        QVERIFY(s.ui->Type(QStringLiteral("newPinField"), QStringLiteral("1357")));
        QVERIFY(s.ui->Type(QStringLiteral("confirmPinField"), QStringLiteral("1357")));
        QVERIFY(s.ui->Tap(QStringLiteral("createPinButton")));
        QVERIFY(s.WaitFor([&] { return s.ui->Find(QStringLiteral("profileButton")) != nullptr; }));
        QVERIFY(s.WaitFor([&] { return !s.ui->Find(QStringLiteral("notificationBanner")); }));
        // The demo class starts with a profile loaded.
        const QString loaded = s.sim->CurrentState().Route;
        QVERIFY(!loaded.isEmpty());
        QVERIFY(s.WaitFor([&] { return s.Text("profileButtonTitle") == loaded; }));

        LibraryScene &lib = s.Library();
        QVERIFY(s.ui->Tap(QStringLiteral("profileButton")));
        QVERIFY(s.Settled(lib.instructorPanel));
        QVERIFY(s.WaitFor([&] { return s.ui->Find(QStringLiteral("instructor0")) != nullptr; }));
        QCOMPARE(lib.instructorPanel->buttons()->At(0)->property("name").toString(), QStringLiteral("Mara Lindqvist"));
        QVERIFY(s.ui->Tap(QStringLiteral("instructor0")));
        QVERIFY(s.Settled(lib.routePanel));
        QVERIFY(s.WaitFor([&] { return lib.routePanel->buttons()->count() == 6; }));
        QVERIFY(s.WaitFor([&] { return s.ui->Find(QStringLiteral("contentRow2")) != nullptr; }));
        // Favourites first, newest first: the third row is the newest of the others.
        const QString chosen = lib.routePanel->buttons()->At(2)->property("name").toString();
        QCOMPARE(chosen, QStringLiteral("HIIT Express 30"));
        QVERIFY(chosen != loaded);
        s.sim->Delay(1.0, QStringLiteral("SelectRoute"));
        QVERIFY(s.ui->Tap(QStringLiteral("contentRow2")));
        // The panel is covered while the machine loads it; a key press does not choose again.
        QVERIFY(s.ui->Find(QStringLiteral("selectRoutePopupBlocker")));
        s.ui->Key(Qt::Key_Return);
        s.WaitFor([&] { return false; }, 300);  // the spinner's fade-in
        QVERIFY(s.Shot(QStringLiteral("library-demo-profile-loading")));
        QVERIFY(s.WaitFor([&] { return !lib.routePanel->activeInHierarchy(); }));
        QCOMPARE(s.sim->RequestsNamed(QStringLiteral("SelectRoute")).size(), 1);
        QVERIFY(s.WaitFor([&] { return s.Text("profileButtonTitle") == chosen; }));
        QCOMPARE(s.sim->CurrentState().Route, chosen);
        // The poll keeps it so: the title is the machine's, not only the one set by the tap.
        s.WaitFor([&] { return false; }, 1200);
        QCOMPARE(s.Text("profileButtonTitle"), chosen);
        QVERIFY(s.Shot(QStringLiteral("library-demo-profile-chosen")));
        QVERIFY2(s.ui->Warnings().isEmpty(), qPrintable(s.ui->Warnings().join('\n')));
    }

    // Assistive technology alone: the press action of the top bar's booking button opens the booking (its sessions
    // asked of the machine), with the screen behind reported as not showing; the close button closes it. The
    // profile button, an instructor, a favourite star (its "setFavorite" at the machine, then its reported state)
    // and a content row (its "SelectRoute") each do what a tap does.
    void everyControlWorksByThePressAction()
    {
        UiLibrary s(84);
        QVERIFY2(s.ui, qPrintable(s.error));
        QVERIFY(s.Connect());
        s.ui->Resize(1280, 800);
        LibraryScene &lib = s.Library();
        auto access = [&](const char *name) {
            QQuickItem *item = s.ui->Find(QString::fromLatin1(name));
            return item ? QAccessible::queryAccessibleInterface(item) : nullptr;
        };
        auto press = [&](const char *name) {
            QAccessibleInterface *a = access(name);
            if (!a || !a->actionInterface() ||
                !a->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()))
                return false;
            a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            return true;
        };
        auto asked = [&](const char *request) { return s.sim->RequestsNamed(QLatin1String(request)).size(); };

        QVERIFY(s.WaitFor([&] { return access("openBooking") != nullptr; }));
        QVERIFY(!access("openMirror")->state().invisible);
        const auto sessions = asked("GetSessions");
        QVERIFY(press("openBooking"));
        QVERIFY(s.Settled(s.ui->Scene().booking()->bookingPanel));
        QVERIFY(s.WaitFor([&] { return asked("GetSessions") == sessions + 1; }));
        // Behind the popup: not showing, and its buttons do nothing.
        QVERIFY(access("openMirror")->state().invisible);
        QVERIFY(press("openMirror"));
        s.ui->Advance(0.6);
        QVERIFY(!s.ui->Scene().mirror()->panel->activeSelf());
        QCOMPARE(access("bookingPopup")->role(), QAccessible::Dialog);
        QVERIFY(press("bookingPopupClose"));
        QVERIFY(s.WaitFor([&] { return !s.ui->Scene().booking()->bookingPanel->activeInHierarchy(); }));
        QVERIFY(s.WaitFor([&] { return !access("openMirror")->state().invisible; }));

        QVERIFY(press("profileButton"));
        QVERIFY(s.Settled(lib.instructorPanel));
        QVERIFY(s.WaitFor([&] { return s.ui->Find(QStringLiteral("instructor0")) != nullptr; }));
        QVERIFY(press("instructor0"));
        QVERIFY(s.Settled(lib.routePanel));
        QVERIFY(s.WaitFor([&] { return s.ui->Find(QStringLiteral("favourite0")) != nullptr; }));

        // The star is a check box that reads the machine's state, and its press asks the machine.
        QAccessibleInterface *star = access("favourite0");
        QCOMPARE(star->role(), QAccessible::CheckBox);
        QVERIFY(star->state().checkable);
        const QString item = lib.routePanel->buttons()->At(0)->property("name").toString();
        const bool was = star->state().checked;
        QCOMPARE(star->text(QAccessible::Name), QStringLiteral("Favourite: %1").arg(item));
        const auto favourites = asked("setFavorite");
        QVERIFY(press("favourite0"));
        QVERIFY(s.WaitFor([&] { return asked("setFavorite") == favourites + 1; }));
        QVERIFY(s.WaitFor([&] {
            for (int i = 0; i < lib.routePanel->buttons()->count(); ++i) {
                QObject *row = lib.routePanel->buttons()->At(i);
                if (row->property("name").toString() == item)
                    return row->property("favoriteSwitch").toBool() != was;
            }
            return false;
        }));

        const auto chosen = asked("SelectRoute");
        QVERIFY(press("contentRow1"));
        QVERIFY(s.WaitFor([&] { return asked("SelectRoute") == chosen + 1; }));
        QVERIFY(s.WaitFor([&] { return !lib.routePanel->activeInHierarchy(); }));
        QVERIFY2(s.ui->Warnings().isEmpty(), qPrintable(s.ui->Warnings().join('\n')));
    }

    // A list of a few hundred videos: only the rows in view are items, the pictures are shared in the store and go
    // with the panel, and the list scrolls to its last row.
    void aLongListKeepsFewRowItems()
    {
        UiLibrary s(83);
        QVERIFY2(s.ui, qPrintable(s.error));
        QQuickItem *list = s.LongVideoList();
        QVERIFY(list);
        LibraryScene &lib = s.Library();
        auto rowItems = [&] {
            int rows = 0;
            const auto items = qvariant_cast<QQuickItem *>(list->property("contentItem"))->childItems();
            for (QQuickItem *item : items)
                rows += item->objectName().startsWith(u"contentRow") && item->isVisible() ? 1 : 0;
            return rows;
        };
        QVERIFY2(rowItems() < 30, qPrintable(QString::number(rowItems())));
        QVERIFY(QMetaObject::invokeMethod(list, "positionViewAtEnd"));
        QVERIFY(s.WaitFor([&] { return s.ui->Find(QStringLiteral("contentRow299")) != nullptr; }));
        QVERIFY2(rowItems() < 30, qPrintable(QString::number(rowItems())));
        QVERIFY(s.WaitFor([&] { return s.ui->Scene().Images()->Count() == 24; }));
        QVERIFY(s.Shot(QStringLiteral("library-videos-long-end-tablet")));
        lib.videoPanel->RequestClose();
        QVERIFY(s.WaitFor([&] { return s.ui->Scene().Images()->Count() == 0; }));
        QVERIFY2(s.ui->Warnings().isEmpty(), qPrintable(s.ui->Warnings().join('\n')));
    }

    // Every row of a long list by the keyboard, in the order on screen (each row, then its star), the list scrolled to
    // the focused one: Tab from the controls above through all 300 to the close control, Backtab back in at the last
    // star, Home, Page Down and End.
    void aLongListIsWalkedByKeys()
    {
        UiLibrary s(85);
        QVERIFY2(s.ui, qPrintable(s.error));
        QQuickItem *list = s.LongVideoList();
        QVERIFY(list);
        auto focusedName = [&] { return s.ui->Focused() ? s.ui->Focused()->objectName() : QStringLiteral("(none)"); };
        // The focused control lies inside the list's view.
        auto inView = [&] {
            QQuickItem *f = s.ui->Focused();
            const QRectF r = f->mapRectToItem(list, QRectF(0, 0, f->width(), f->height()));
            return r.top() >= -0.5 && r.bottom() <= list->height() + 0.5;
        };
        auto key = [&](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
            s.ui->Key(k, m);
            s.ui->Advance(0.02);
        };
        s.ui->Find(QStringLiteral("selectVideoPopupSort"))->forceActiveFocus(Qt::TabFocusReason);
        for (int i = 0; i < 4 && !focusedName().startsWith(u"contentRow"); ++i)
            key(Qt::Key_Tab);
        for (int i = 0; i < 300; ++i) {
            QCOMPARE(focusedName(), QStringLiteral("contentRow%1").arg(i));
            QVERIFY2(inView(), qPrintable(focusedName()));
            key(Qt::Key_Tab);
            QCOMPARE(focusedName(), QStringLiteral("favourite%1").arg(i));
            key(Qt::Key_Tab);
        }
        QCOMPARE(focusedName(), QStringLiteral("selectVideoPopupClose"));
        key(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(focusedName(), QStringLiteral("favourite299"));
        QVERIFY(inView());
        key(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(focusedName(), QStringLiteral("contentRow299"));
        key(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(focusedName(), QStringLiteral("favourite298"));

        key(Qt::Key_Home);
        QCOMPARE(focusedName(), QStringLiteral("contentRow0"));
        QVERIFY(inView());
        key(Qt::Key_PageDown);
        const int page = focusedName().mid(10).toInt();
        QVERIFY2(page > 2, qPrintable(focusedName()));
        QVERIFY(inView());
        s.ui->Advance(0.1);
        QVERIFY(s.Shot(QStringLiteral("library-videos-page-down-tablet")));
        key(Qt::Key_Down);
        QCOMPARE(focusedName(), QStringLiteral("contentRow%1").arg(page + 1));
        QVERIFY(inView());
        key(Qt::Key_End);
        QCOMPARE(focusedName(), QStringLiteral("contentRow299"));
        QVERIFY(inView());
        // On a phone too, the focused row stays in view.
        s.ui->Resize(390, 844);
        s.ui->Advance(0.1);
        key(Qt::Key_Home);
        key(Qt::Key_PageDown);
        QVERIFY(inView());
        s.ui->Advance(0.1);
        QVERIFY(s.ui->Focused()->property("visualFocus").toBool());
        QVERIFY(s.Shot(QStringLiteral("library-videos-page-down-row-phone")));
        key(Qt::Key_Tab);
        QVERIFY(focusedName().startsWith(u"favourite"));
        s.ui->Advance(0.1);
        QVERIFY(s.Shot(QStringLiteral("library-videos-page-down-phone")));
        QVERIFY2(s.ui->Warnings().isEmpty(), qPrintable(s.ui->Warnings().join('\n')));
    }

    void everyPanel_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("tablet") << QSize(1280, 800);
        QTest::newRow("phone") << QSize(390, 844);
    }
    void everyPanel()
    {
        QFETCH(QSize, size);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        UiLibrary s(size.width() > 1000 ? 80 : 81);
        QVERIFY2(s.ui, qPrintable(s.error));
        QVERIFY(s.Connect());
        s.ui->Resize(size.width(), size.height());
        LibraryScene &lib = s.Library();

        // A list that fails says what happened and what to do; tried again, it loads.
        s.sim->ForceStatusOnce(500, QStringLiteral("getinstructors"));
        lib.OpenContent(0);
        QVERIFY(s.Settled(lib.instructorPanel));
        QVERIFY(s.WaitFor([&] { return s.ui->Find(QStringLiteral("instructorsMessageTryAgain")) != nullptr; }));
        QVERIFY2(s.Text("instructorsMessageText").contains(u"then try again"),
                 qPrintable(s.Text("instructorsMessageText")));
        QVERIFY(s.Shot(QStringLiteral("library-instructors-failed-") + tag));
        QVERIFY(s.ui->Tap(QStringLiteral("instructorsMessageTryAgain")));
        QVERIFY(s.WaitFor([&] { return lib.instructorPanel->buttons()->count() == 4; }));
        QVERIFY(!s.ui->Find(QStringLiteral("instructorsMessageTryAgain")));
        QVERIFY(!s.ui->Focused() || s.ui->Focused()->isVisible());
        QVERIFY(s.ui->Find(QStringLiteral("stopProfileButton")));
        QVERIFY(!s.ui->Find(QStringLiteral("stopVideoButton")));
        QVERIFY(s.Shot(QStringLiteral("library-instructors-") + tag));
        // Stopping the profile: one tap only asks; the second stops it and says so.
        QVERIFY(s.ui->Tap(QStringLiteral("stopProfileButton")));
        s.ui->Advance(0.3);
        QVERIFY(s.sim->RequestsNamed(QStringLiteral("stopRoute")).isEmpty());
        QCOMPARE(s.Text("stopProfileButton"), QStringLiteral("Tap again to stop"));
        QVERIFY(s.Shot(QStringLiteral("library-stop-armed-") + tag));
        QVERIFY(s.ui->Tap(QStringLiteral("stopProfileButton")));
        QVERIFY(s.WaitFor([&] {
            return s.ui->Scene().notificationPopup()->text() == QStringLiteral("The profile or route was stopped.");
        }));
        QCOMPARE(s.sim->RequestsNamed(QStringLiteral("stopRoute")).size(), 1);
        QCOMPARE(s.Text("stopProfileButton"), QStringLiteral("Stop profile / route"));
        QVERIFY(s.WaitFor([&] { return !s.ui->Find(QStringLiteral("notificationBanner")); }));
        QVERIFY(s.ui->Tap(QStringLiteral("selectInstructorPopupClose")));
        QVERIFY(s.WaitFor([&] { return !lib.instructorPanel->activeSelf(); }));

        QVERIFY(s.Open(0, QStringLiteral("Mara Lindqvist"), lib.routePanel, 6));
        QVERIFY(s.WaitFor([&] { return s.ui->Scene().Images()->Count() >= 6; }));
        s.ui->Advance(0.3);
        QVERIFY(s.Shot(QStringLiteral("library-routes-") + tag));
        QVERIFY(s.ui->Type(QStringLiteral("selectRoutePopupSearch"), QStringLiteral("COAST")));
        QCOMPARE(lib.routePanel->buttons()->count(), 1);
        QVERIFY(s.Shot(QStringLiteral("library-routes-search-") + tag));
        // The sort choice from the keyboard: up from "Date" is "Type".
        QVERIFY(s.ui->Type(QStringLiteral("selectRoutePopupSearch"), QString()));
        s.ui->Key(Qt::Key_A, Qt::ControlModifier);
        s.ui->Key(Qt::Key_Backspace);
        QCOMPARE(lib.routePanel->buttons()->count(), 6);
        QQuickItem *sort = s.ui->Find(QStringLiteral("selectRoutePopupSort"));
        QVERIFY(sort);
        sort->forceActiveFocus();
        s.ui->Key(Qt::Key_Up);
        QCOMPARE(lib.routePanel->sortChoice(), 1);
        QCOMPARE(lib.routePanel->ComparerSelected(), UIElements::SortOrder::Type);
        QCOMPARE(lib.routePanel->buttons()->At(0)->property("type").toString(), QStringLiteral("Route"));
        QVERIFY(s.ui->Tap(QStringLiteral("selectRoutePopupBack")));
        QVERIFY(s.Settled(lib.instructorPanel));
        QVERIFY(s.ui->Tap(QStringLiteral("selectInstructorPopupClose")));
        QVERIFY(s.WaitFor([&] { return !lib.instructorPanel->activeSelf(); }));

        QVERIFY(s.Open(0, QStringLiteral("Quinn Edge"), lib.routePanel, 5));
        s.WaitFor([&] { return false; }, 400);
        QVERIFY(s.Shot(QStringLiteral("library-routes-awkward-") + tag));
        lib.routePanel->RequestClose();
        QVERIFY(s.WaitFor([&] { return !lib.routePanel->activeSelf(); }));

        QVERIFY(s.Open(1, QStringLiteral("Quinn Edge"), lib.videoPanel, 4));
        s.WaitFor([&] { return false; }, 400);
        QVERIFY(s.Shot(QStringLiteral("library-videos-") + tag));
        // A chosen video closes its panel at once; the main screen shows the wait until the machine answers.
        s.sim->Delay(2.0, QStringLiteral("selectVideo"));
        QVERIFY(s.ui->Tap(QStringLiteral("contentRow0")));
        QVERIFY(s.WaitFor([&] { return !lib.videoPanel->activeSelf(); }));
        QVERIFY(s.ui->Find(QStringLiteral("choicePendingText")));
        s.WaitFor([&] { return false; }, 300);  // the spinner's fade-in
        QVERIFY(s.Shot(QStringLiteral("library-video-choice-pending-") + tag));
        QVERIFY(s.WaitFor([&] { return !s.ui->Find(QStringLiteral("choicePendingText")); }));
        s.sim->ClearFault(QStringLiteral("selectVideo"));
        QVERIFY(s.WaitFor([&] { return s.ui->Scene().Images()->Count() == 0; }));

        QVERIFY(s.Open(2, QStringLiteral("Mara Lindqvist"), lib.musicPanel, 5));
        QVERIFY(s.Shot(QStringLiteral("library-music-") + tag));

        // The music update, over the music panel.
        s.sim->Machine().Updates().SetDuration(30);
        QVERIFY(s.ui->Tap(QStringLiteral("selectMusicPopupUpdate")));
        QVERIFY(s.Settled(lib.updatePanel));
        QVERIFY(s.ui->Find(QStringLiteral("updateRunning")));
        QVERIFY(s.ui->Find(QStringLiteral("selectMusicPopupLoading")));
        QVERIFY(s.Shot(QStringLiteral("library-update-running-") + tag));
        // No key reaches the controls under the blocker while it runs.
        QVERIFY(s.ui->Focused() && s.ui->Focused()->objectName() == QStringLiteral("updateResultText"));
        QVERIFY(s.WaitFor([&] { return s.sim->Machine().Updates().Running() == 1; }));
        s.sim->Advance(30);
        QVERIFY(s.WaitFor([&] { return lib.updatePanel->closeVisible(); }));
        QCOMPARE(lib.updatePanel->resultText(), QStringLiteral("Update finished. Music: 1 new (Fresh Drops)."));
        QVERIFY(s.WaitFor([&] { return lib.musicPanel->buttons()->count() == 6; }));
        QVERIFY(s.Shot(QStringLiteral("library-update-done-") + tag));
        QVERIFY(s.WaitFor([&] { return s.ui->Focused() && s.ui->Focused()->objectName() == u"updateCloseButton"; }));
        QVERIFY(s.ui->Tap(QStringLiteral("updateCloseButton")));
        QVERIFY(s.WaitFor([&] { return !lib.updatePanel->activeSelf(); }));
        QVERIFY(lib.musicPanel->activeSelf());
        QVERIFY2(s.ui->Warnings().isEmpty(), qPrintable(s.ui->Warnings().join('\n')));
    }
};

QTEST_MAIN(TestUiLibrary)
#include "tst_ui_library.moc"
