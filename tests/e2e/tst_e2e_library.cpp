// SPDX-License-Identifier: Apache-2.0
// The content library's components against the studio simulator over loopback (127.0.12.9x): choosing an instructor,
// a profile, a video and music, stopping them, favourites, and every content update with the lists reloading.
#include "library/LibraryFixture.h"
#include "platform/QtHttpTransport.h"
#include "sim/ContentUpdates.h"
#include "sim/StudioMachine.h"
#include "sim/StudioSimulator.h"

#include <QtTest>

using namespace LibraryTest;
using UIScreens::Panels::SelectInstructorPanel;

namespace {

const QString Mara = QStringLiteral("Mara Lindqvist");

struct Studio {
    std::unique_ptr<Sim::StudioSimulator> sim;
    Platform::QtHttpTransport transport;
    std::unique_ptr<Library> f;
    QString error;

    explicit Studio(int address, double updateSeconds = 5.0)
    {
        Sim::SimConfig config;
        config.studios = {QHostAddress(QStringLiteral("127.0.12.%1").arg(address))};
        config.manualClock = true;
        config.updateSeconds = updateSeconds;
        config.control = false;
        sim = std::make_unique<Sim::StudioSimulator>(config);
        if (!sim->Start(&error))
            return;
        FixtureOptions options;
        options.transport = &transport;
        options.proxyBase = sim->ProxyBaseUrl().toString();
        options.cloudBase = sim->CloudBaseUrl().toString();
        f = std::make_unique<Library>(std::move(options));
        bool done = false;
        f->web->Connect(config.studios.first().toString(), nullptr, [&](const QString &answer, bool ok) {
            if (ok)
                f->app->SetToken(QString(answer).remove(u'"'));
            done = true;
        });
        WaitFor([&] { return done; });
    }
    bool WaitFor(const std::function<bool()> &cond, int ms = 8000)
    {
        return QTest::qWaitFor(
            [&] {
                if (f)
                    f->scheduler.Advance(0.05);
                return cond();
            },
            ms);
    }
    bool Open(int kind, const QString &instructor)
    {
        OpenContent(f->lib, kind);
        if (!WaitFor([&] { return f->lib.instructors->buttons()->count() == 3; }))
            return false;
        for (int i = 0; i < 3; ++i) {
            auto *b = qobject_cast<UIElements::InstructorButton *>(f->lib.instructors->buttons()->At(i));
            if (b->Name() == instructor)
                b->OnClick();
        }
        ContentPanel *panel = Panel(kind);
        if (!WaitFor([&] { return panel->activeSelf() && !panel->IsInTransition() && !panel->SortableButtons().isEmpty(); }))
            return false;
        f->scheduler.Advance(1);  // the rest of a list drawn one row per frame
        return true;
    }
    ContentPanel *Panel(int kind) const
    {
        return kind == 0 ? static_cast<ContentPanel *>(f->lib.routes)
                         : kind == 1 ? static_cast<ContentPanel *>(f->lib.videos) : f->lib.music;
    }
    Models::ScreenState State() { return sim->CurrentState(); }
};

}  // namespace

class TestE2eLibrary : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void chooseAndStopEachKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("shown");
        QTest::newRow("profile with blanks") << 0 << " Hill Climb Classic " << "Hill Climb Classic";
        QTest::newRow("route") << 0 << "City Criterium 8K" << "City Criterium 8K";
        QTest::newRow("video") << 1 << "Desert Highway" << "Desert Highway";
        QTest::newRow("music") << 2 << "Deep Focus" << "Deep Focus";
    }
    void chooseAndStopEachKind()
    {
        QFETCH(int, kind);
        QFETCH(QString, item);
        QFETCH(QString, shown);
        Studio s(90 + kind);
        QVERIFY2(s.f && s.f->app->HasToken(), qPrintable(s.error));
        QVERIFY(s.Open(kind, Mara));
        ContentPanel *panel = s.Panel(kind);
        SortableButton *row = Library::Row(panel, shown);
        QVERIFY(row);
        row->OnClick();
        QVERIFY(s.WaitFor([&] { return !panel->activeSelf(); }));
        QStringList *titles[] = {&s.f->profileTitles, &s.f->videoTitles, &s.f->musicTitles};
        QVERIFY(s.WaitFor([&] { return !titles[kind]->isEmpty(); }));
        QCOMPARE(titles[kind]->last(), item);
        const auto state = s.State();
        QCOMPARE(kind == 0 ? state.Route.trimmed() : kind == 1 ? state.Video : state.Music, shown);

        OpenContent(s.f->lib, kind);
        QVERIFY(s.WaitFor([&] { return s.f->lib.instructors->activeSelf(); }));
        if (kind == 0)
            s.f->lib.instructors->StopProfile();
        else if (kind == 1)
            s.f->lib.instructors->StopVideo();
        else
            s.f->lib.instructors->StopMusic();
        QVERIFY(s.WaitFor([&] { return titles[kind]->size() == 2; }));
        QCOMPARE(titles[kind]->last(), QString());
        const auto stopped = s.State();
        QVERIFY((kind == 0 ? stopped.Route : kind == 1 ? stopped.Video : stopped.Music).isEmpty());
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
        QVERIFY2(s.f && s.f->app->HasToken(), qPrintable(s.error));
        QVERIFY(s.Open(kind, Mara));
        ContentPanel *panel = s.Panel(kind);
        SortableButton *row = Library::Row(panel, name);
        QVERIFY(row && !row->favoriteSwitch());
        row->SetFavorite();
        QVERIFY(s.WaitFor([&] { return s.sim->RequestsNamed(QStringLiteral("setFavorite")).size() == 1 &&
                                       s.sim->RequestsNamed(QStringLiteral("setFavorite")).first().status != 0; }));
        QCOMPARE(s.sim->RequestsNamed(QStringLiteral("setFavorite")).first().status, 200);
        // Shown again: the machine lists it as a favourite, first among the favourites' order.
        panel->RequestClose();
        QVERIFY(s.WaitFor([&] { return !panel->activeSelf(); }));
        QVERIFY(s.Open(kind, Mara));
        SortableButton *again = Library::Row(s.Panel(kind), name);
        QVERIFY(again && again->IsFavorite() && again->favoriteSwitch());
    }

    void everyUpdateReloadsTheListOnScreen_data()
    {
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
        QVERIFY2(s.f && s.f->app->HasToken(), qPrintable(s.error));
        if (kind == 3) {
            OpenContent(s.f->lib, 0);
            QVERIFY(s.WaitFor([&] { return s.f->lib.instructors->buttons()->count() == 3; }));
            s.f->lib.instructors->RefreshPressed();
            QCOMPARE(s.f->lib.instructors->buttons()->count(), 0);
        } else {
            QVERIFY(s.Open(kind, Mara));
            QVERIFY(!Library::Row(s.Panel(kind), added));
            s.Panel(kind)->RefreshPressed();
            QCOMPARE(s.Panel(kind)->SortableButtons().size(), 0);
        }
        QVERIFY(s.WaitFor([&] { return s.sim->Machine().Updates().Running() == 1; }));
        QCOMPARE(s.f->lib.update->resultText(), QStringLiteral("Downloading..."));
        // A 200-second update completes inside the 300-second time-out.
        s.sim->Advance(199);
        QVERIFY(!s.WaitFor([&] { return s.f->lib.update->closeVisible(); }, 200));
        s.sim->Advance(1);
        QVERIFY(s.WaitFor([&] { return s.f->lib.update->closeVisible(); }));
        QVERIFY(!s.f->lib.update->failed());
        QVERIFY2(s.f->lib.update->resultText().startsWith(u"Update finished."), qPrintable(s.f->lib.update->resultText()));
        if (kind == 3) {
            QVERIFY(s.WaitFor([&] { return s.f->lib.instructors->buttons()->count() == 3; }));
        } else {
            QVERIFY(s.WaitFor([&] { return Library::Row(s.Panel(kind), added) != nullptr; }));
            QCOMPARE(s.sim->RequestsNamed(QString::fromLatin1(kind == 0 ? "getRoutes" : kind == 1 ? "getvideos" : "getmusic")).size(), 2);
        }
    }

    void anUpdatePastItsTimeOutFails()
    {
        // The app's 300 s time-out scaled down to 1.5 s, the update to 2 s of real time.
        Studio s(89, 2.0);
        QVERIFY2(s.f && s.f->app->HasToken(), qPrintable(s.error));
        Web::WebExecutor::Timeouts timeouts;
        timeouts.longGet = 1.5;
        s.f->web->SetTimeouts(timeouts);
        QVERIFY(s.Open(2, Mara));
        s.Panel(2)->RefreshPressed();
        QVERIFY(s.WaitFor([&] { return s.f->lib.update->closeVisible(); }, 5000));
        QVERIFY(s.f->lib.update->failed());
        QVERIFY2(s.f->lib.update->resultText().startsWith(u"Update failed: "), qPrintable(s.f->lib.update->resultText()));
        QVERIFY(!s.f->lib.update->resultText().contains(s.f->app->Token()));
        QCOMPARE(s.sim->RequestsNamed(QStringLiteral("getmusic")).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestE2eLibrary)
#include "tst_e2e_library.moc"
