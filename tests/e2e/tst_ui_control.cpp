// SPDX-License-Identifier: Apache-2.0
// The main screen offscreen over the scene, against the studio simulator on loopback (127.0.5.91 to .99): both class
// modes at every size, the controls tapped as an instructor taps them, a screenshot of every popup of the live class,
// a long script note, the connection dot through a loss, a screen that no fresh state reaches, and the keyboard in
// the modal views.
#include "app/AppManager.h"
#include "app/MainScreen.h"
#include "control/AutoEndSessionPopup.h"
#include "control/ButtonsControllerCompetition.h"
#include "control/ButtonsControllerProfile.h"
#include "control/GaugeSelectPanel.h"
#include "control/HcpPopup.h"
#include "control/HideShowUsersPanel.h"
#include "control/MainPanelUpdate.h"
#include "control/ScriptPopup.h"
#include "control/TeamBikeUI.h"
#include "control/TeamBikesPopup.h"
#include "control/TeamButtonUI.h"
#include "login/ConnectionLostPanel.h"
#include "login/LoginSetup.h"
#include "mirror/ShowSecondScreenPanel.h"
#include "navigation/DefaultPopup.h"
#include "navigation/ScreenNavigationManager.h"
#include "platform/QtHttpTransport.h"
#include "scene/SceneControl.h"
#include "scene/SceneMirror.h"
#include "sim/StudioMachine.h"
#include "sim/StudioSimulator.h"
#include "ui/StudioViews.h"
#include "ui/UiHarness.h"
#include "web/WebExecutor.h"
#include "widgets/AgeSelector.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QQmlProperty>
#include <QQuickItem>
#include <QRegularExpression>
#include <QtTest>

#include <functional>
#include <memory>

using namespace Tobrin::Pelmora::RC;

namespace {

struct UiClass : StudioViews {
    UiClass(int address, const QString &scenario, int riders = 12)
    {
        Sim::SimConfig config;
        config.studios = {QHostAddress(QStringLiteral("127.0.5.%1").arg(address))};
        config.scenario = scenario;
        config.riders = riders;
        Start(config);
    }
    ControlScene &Control() { return *ui->Scene().control(); }
    // Closed, and the keyboard focus not left on a control of it (or any other hidden one).
    bool Closed(Lorvik::SceneNavigation::DefaultHolder *holder)
    {
        if (!WaitFor([&] { return !holder->activeInHierarchy(); }))
            return false;
        ui->Advance(0.1);
        QQuickItem *focused = ui->Focused();
        if (focused && !focused->isVisible())
            qWarning() << "focus rests on a hidden control:" << focused->objectName() << focused;
        return !focused || focused->isVisible();
    }
    bool Shot(const QString &name) { return !ui->Screenshot(name).isEmpty(); }
    // As WaitFor, with the views' clock following the real one as the transport's time-outs do (in steps of at most
    // 0.2 s, so that a slow frame on a loaded machine does not leave it behind).
    bool WaitInRealTime(const std::function<bool()> &cond, int timeoutMs)
    {
        QElapsedTimer round;
        round.start();
        return QTest::qWaitFor(
            [&] {
                ui->Advance(std::min(0.2, double(round.restart()) / 1000.0));
                return cond();
            },
            timeoutMs);
    }
    double Now() { return ui->Scheduler().Now(); }
    // Connected with this time-out for every request.
    bool ConnectWithTimeout(double timeout)
    {
        if (!ConnectAndShowMain(MainPanelUpdate::IntensityProfile))
            return false;
        ui->Scene().WebExecutor()->SetTimeouts({timeout, timeout, timeout, timeout});
        return true;
    }
    // The fault ends and Retry is tapped: the panel goes and fresh state shows again.
    bool Recovered()
    {
        auto *lost = ui->Scene().login()->connectionLostPanel;
        sim->ClearFaults();
        if (!WaitFor([&] { return lost->retryInteractable(); }) || !ui->Tap(QStringLiteral("retryButton")) ||
            !WaitInRealTime([&] { return !lost->activeSelf() && !Control().mainPanel->stale(); }, 10000))
            return false;
        ui->Advance(0.05);
        return LooksStale(false);
    }
    QString AccessibleName(const char *name)
    {
        QQuickItem *item = ui->Find(QString::fromLatin1(name));
        QAccessibleInterface *a = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
        return a ? a->text(QAccessible::Name) : QString();
    }
    // The timers as the instructor sees them: dimmed under the notice, or as usual.
    bool LooksStale(bool stale)
    {
        QQuickItem *countdown = ui->Find(QStringLiteral("countdown"));
        const bool dimmed = countdown && countdown->parentItem()->opacity() < 0.9;
        return dimmed == stale && (ui->Find(QStringLiteral("staleNotice")) != nullptr) == stale &&
               (AccessibleName("connectionDot") == u"No fresh state from the studio machine") == stale;
    }
    // A popup at the tablet's size and again at the phone's, then back; at each, every button of it has a name.
    bool ShotPopup(const QString &name)
    {
        if (!Shot(name) || !AllNamed(name))
            return false;
        ui->Resize(390, 844);
        ui->Advance(0.1);
        const bool phone = Shot(name + QStringLiteral("-390x844")) && AllNamed(name + QStringLiteral("-390x844"));
        ui->Resize(1280, 800);
        ui->Advance(0.1);
        return phone;
    }
    bool AllNamed(const QString &where)
    {
        const QStringList unnamed = UnnamedButtons();
        if (!unnamed.isEmpty())
            qWarning().noquote() << where << "has buttons without a name:" << unnamed.join(QStringLiteral(", "));
        return unnamed.isEmpty();
    }
    QString Text(const char *name)
    {
        QQuickItem *item = ui->Find(QString::fromLatin1(name));
        return item ? item->property("text").toString() : QString();
    }
    bool Enabled(const char *name)
    {
        QQuickItem *item = ui->Find(QString::fromLatin1(name));
        return item && item->isEnabled();
    }
    // Connects as the login would and shows the main screen; true once the first answer is applied.
    bool ConnectAndShowMain(int mode)
    {
        if (!ui || !ui->Load())
            return false;
        Web::WebExecutor *web = ui->Scene().WebExecutor();
        bool done = false;
        web->Connect(sim->StudioAddresses().first().toString(), nullptr, [&](const QString &answer, bool ok) {
            if (ok)
                ui->Scene().appManager()->SetToken(TokenFromAnswer(answer));
            done = true;
        });
        if (!WaitFor([&] { return done; }) || !ui->Scene().appManager()->HasToken())
            return false;
        ui->Scene().appManager()->SetLastSavedLocation(QStringLiteral("Pelmora Studio Harbour"));
        ui->Scene().navigation()->SetNextScreen(ui->Scene().mainScreen(), 0);
        return WaitFor([&] { return Control().mainPanel->mode() == mode; });
    }
    static QString TokenFromAnswer(QString answer)
    {
        while (answer.startsWith(u'"'))
            answer.remove(0, 1);
        while (answer.endsWith(u'"'))
            answer.chop(1);
        return answer;
    }
    // The visible buttons of the window whose accessible name is empty or an abbreviation ("TT", "HCP").
    QStringList UnnamedButtons()
    {
        QStringList out;
        const QRegularExpression abbreviation(QStringLiteral("^[A-Z]{2,4}$"));
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            if (!item->isVisible())
                return;
            if (QAccessibleInterface *a = QAccessible::queryAccessibleInterface(item);
                a && a->role() == QAccessible::Button) {
                const QString name = a->text(QAccessible::Name);
                if (name.trimmed().isEmpty() || abbreviation.match(name).hasMatch())
                    out << item->objectName() + QStringLiteral(": \"") + name + u'"';
            }
            const auto children = item->childItems();
            for (QQuickItem *child : children)
                walk(child);
        };
        walk(ui->Window()->contentItem());
        return out;
    }
    QString FocusedName() const
    {
        QQuickItem *item = ui->Focused();
        return item ? item->objectName() : QStringLiteral("(none)");
    }
    // The focus is on a visible, enabled control inside the visible item of that name.
    bool FocusInside(const QString &name) const
    {
        QQuickItem *focused = ui->Focused();
        if (!focused || !focused->isVisible() || !focused->isEnabled())
            return false;
        for (QQuickItem *item = focused; item; item = item->parentItem())
            if (item->objectName() == name)
                return item->isVisible();
        return false;
    }
    bool FocusRingOn(const QString &name) const
    {
        return FocusedName() == name && QQmlProperty::read(ui->Focused(), QStringLiteral("visualFocus")).toBool();
    }
    // The class commands the machine has received.
    int Commands() const
    {
        return int(sim->RequestsNamed(QStringLiteral("ipclick")).size() +
                   sim->RequestsNamed(QStringLiteral("coclick")).size());
    }
    Lorvik::SceneNavigation::DefaultHolder *HolderOf(const QString &view) const
    {
        QQuickItem *item = ui->Find(view, false);
        if (!item)
            return nullptr;
        return qobject_cast<Lorvik::SceneNavigation::DefaultHolder *>(item->property("holder").value<QObject *>());
    }
    // Starts the class and skips the countdown before it, so that every transport control takes taps.
    bool StartClass()
    {
        if (!WaitFor([&] { return Enabled("start"); }) || !ui->Tap(QStringLiteral("start")))
            return false;
        if (!WaitFor([&] { return ui->Find(QStringLiteral("pause")) != nullptr; }))
            return false;
        sim->Advance(11);
        return WaitFor([&] { return Enabled("next"); });
    }
    void Sizes(const QString &prefix)
    {
        for (const QSize size : {QSize(800, 1280), QSize(390, 844), QSize(1280, 800)}) {
            ui->Resize(size.width(), size.height());
            ui->Advance(0.1);
            Shot(QStringLiteral("%1-%2x%3").arg(prefix).arg(size.width()).arg(size.height()));
        }
    }
};

}  // namespace

class TestUiControl : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void intensityProfileClass();
    void competition();
    void connectionDotShowsTheLoss();
    void unreadableStateMarksTheScreenStale();
    void hangingMachineIsStaleThenLost();
    void longScriptNoteStaysBelowTheTopBar();
    void tapAnsweredAtOnce();
    void mirrorKeepsTheKeys();
    void popupTakesTheKeysAndGivesThemBack_data();
    void popupTakesTheKeysAndGivesThemBack();
    void focusBackInThePopupAfterTheRepair();
    void tabScrollsEveryRowIntoView_data();
    void tabScrollsEveryRowIntoView();
};

void TestUiControl::intensityProfileClass()
{
    UiClass c(91, QStringLiteral("class"));
    QVERIFY2(c.ui, qPrintable(c.error));
    QVERIFY(c.ConnectAndShowMain(MainPanelUpdate::IntensityProfile));
    QVERIFY(c.WaitFor([&] { return c.Enabled("start"); }));
    QVERIFY(c.Text("thisInterval").startsWith(u"1/"));
    c.Sizes(QStringLiteral("control-profile-waiting"));
    QVERIFY2(c.UnnamedButtons().isEmpty(), qPrintable(c.UnnamedButtons().join(u'\n')));

    // Start: the countdown runs and the start control gives way to pause.
    const QString before = c.Text("countdown");
    QVERIFY(c.ui->Tap(QStringLiteral("start")));
    QVERIFY(c.WaitFor([&] { return c.ui->Find(QStringLiteral("pause")) != nullptr; }));
    QVERIFY(c.WaitFor([&] { return c.Text("countdown") != before; }, 4000));
    c.sim->Advance(11);  // past the countdown before the class
    QVERIFY(c.WaitFor([&] { return c.Enabled("next"); }));
    const QString interval = c.Text("thisInterval");
    QVERIFY(c.ui->Tap(QStringLiteral("next")));
    QVERIFY(c.WaitFor([&] { return c.Text("thisInterval") != interval; }));
    QVERIFY(c.Text("thisInterval").startsWith(u"2/"));
    // What a screen reader reads follows the text.
    QQuickItem *countdown = c.ui->Find(QStringLiteral("countdown"));
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(countdown);
    QVERIFY(a);
    QCOMPARE(a->text(QAccessible::Name), c.Text("countdown"));
    QCOMPARE(a->text(QAccessible::Description), QStringLiteral("Countdown"));
    QVERIFY(c.Shot(QStringLiteral("control-profile-running")));

    // The volume slider by the mouse: held, the machine's own changes leave it; released, the level is sent once;
    // 1.5 s after the release the polls move it again.
    {
        ButtonsControllerProfile &b = *c.Control().profileButtons;
        QQuickItem *slider = c.ui->Find(QStringLiteral("volumeSlider"));
        QVERIFY(slider);
        auto at = [&](double level) {
            return slider->mapToScene(QPointF(slider->width() / 2, slider->height() * (1 - level))).toPoint();
        };
        const int sentBefore = int(c.sim->RequestsNamed(QStringLiteral("IpSetVolume")).size());
        QTest::mousePress(c.ui->Window(), Qt::LeftButton, Qt::NoModifier, at(0.3));
        c.ui->Advance(0.05);
        QVERIFY(b.volumeHeld());
        c.sim->Machine().Class().SetVolume(false, 90);
        QTest::mouseMove(c.ui->Window(), at(0.25));
        c.ui->Advance(1.0);
        const double held = slider->property("value").toDouble();
        QVERIFY2(held < 0.5, qPrintable(QString::number(held)));
        QCOMPARE(int(c.sim->RequestsNamed(QStringLiteral("IpSetVolume")).size()), sentBefore);
        QTest::mouseRelease(c.ui->Window(), Qt::LeftButton, Qt::NoModifier, at(0.25));
        const double released = slider->property("value").toDouble();
        QVERIFY(c.WaitFor([&] {
            return c.sim->CurrentState().IntensityProfileState.Volume == Web::WebExecutor::VolumeFromSlider(released);
        }));
        QCOMPARE(int(c.sim->RequestsNamed(QStringLiteral("IpSetVolume")).size()), sentBefore + 1);
        c.sim->Machine().Class().SetVolume(false, 90);
        c.ui->Advance(1.0);
        QCOMPARE(slider->property("value").toDouble(), released);
        QVERIFY(c.WaitFor([&] { return qAbs(slider->property("value").toDouble() - 0.9) < 1e-9; }));
        QCOMPARE(c.Text("volumeLevel"), QStringLiteral("90"));
    }

    // Riding cue and layout: the machine's answer recolours them.
    QVERIFY(c.ui->Tap(QStringLiteral("stand")));
    QVERIFY(c.WaitFor([&] { return c.Control().profileButtons->Look(QStringLiteral("stand")).state == u"Active"; }));

    // The script note, then its close control.
    ScriptPopup *note = c.Control().scriptPopup;
    const auto fading = c.WhenTurns(note, &ScriptPopup::motionChanged,
                                    [note] { return note->phase() == ScriptPopup::Phase::FadingIn; });
    QVERIFY(c.ui->Tap(QStringLiteral("script")));
    {
        // Half way through its fade the card is as opaque as the easing says.
        QVERIFY(c.WaitFor([&] { return *fading >= 0; }));
        const double part = c.AdvanceToHalfWay(*fading, note->FadeMs);
        QVERIFY(part > 0.4 && part < 0.6);
        QQuickItem *card = c.ui->Find(QStringLiteral("scriptNoteCard"));
        QVERIFY(card);
        QCOMPARE(card->opacity(), QEasingCurve(QEasingCurve::Type(note->easingType())).valueForProgress(part));
        // A note that fits has no scroll bar, not even one turned on as it was made and fading out unseen.
        QQuickItem *scroll = c.ui->Find(QStringLiteral("scriptContentScroll"));
        QVERIFY(scroll && !scroll->property("interactive").toBool());
        QQuickItem *bar = nullptr;
        for (QQuickItem *child : scroll->findChildren<QQuickItem *>())
            if (child->inherits("QQuickScrollBar"))
                bar = child;
        QVERIFY(bar && !bar->isVisible());
        QCOMPARE(QQmlProperty::read(bar, QStringLiteral("contentItem")).value<QQuickItem *>()->opacity(), 0.0);
        QVERIFY(c.Shot(QStringLiteral("control-script-note-fading-half-way")));
    }
    QVERIFY(c.WaitFor([&] {
        return c.ui->Find(QStringLiteral("scriptNoteCard")) &&
               c.Control().scriptPopup->phase() == ScriptPopup::Phase::Shown;
    }));
    QVERIFY(c.Text("scriptsAmount").contains(u'/'));
    QVERIFY(c.ShotPopup(QStringLiteral("control-script-note")));
    QCOMPARE(c.ui->Find(QStringLiteral("scriptNoteCard"))->opacity(), 1.0);
    QVERIFY(c.ui->Tap(QStringLiteral("scriptClose")));
    QVERIFY(c.WaitFor([&] { return !c.ui->Find(QStringLiteral("scriptNoteCard")); }));

    // End of class: confirmation, kept riding.
    QVERIFY(c.ui->Tap(QStringLiteral("end")));
    QVERIFY(c.Settled(c.Control().confirmEndProfile));
    QVERIFY(c.ShotPopup(QStringLiteral("control-end-class")));
    QVERIFY(c.ui->Tap(QStringLiteral("cancelEndProfile")));
    QVERIFY(c.Closed(c.Control().confirmEndProfile));

    // Riders and gauge style from the top bar.
    QVERIFY(c.ui->Tap(QStringLiteral("openRiders")));
    QVERIFY(c.WaitFor([&] { return c.Control().ridersPanel->listed() && !c.Control().ridersPanel->IsInTransition(); }));
    QVERIFY(c.ui->Find(QStringLiteral("rider0")));
    QVERIFY(c.ShotPopup(QStringLiteral("control-riders")));
    QVERIFY(c.ui->Tap(QStringLiteral("hideAllRiders")));
    QVERIFY(c.WaitFor([&] { return !c.sim->RequestsNamed(QStringLiteral("SetHideShowUsers")).isEmpty(); }));
    c.ui->Key(Qt::Key_Escape);
    QVERIFY(c.Closed(c.Control().ridersPanel));

    QVERIFY(c.ui->Tap(QStringLiteral("openGaugeStyle")));
    QVERIFY(c.Settled(c.Control().gaugePanel));
    QCOMPARE(c.Control().gaugePanel->gaugeGraphic(), QStringLiteral("Power"));
    QVERIFY(c.ShotPopup(QStringLiteral("control-gauge-style")));
    QVERIFY(c.ui->Tap(QStringLiteral("gaugeRpm")));
    QVERIFY(c.Closed(c.Control().gaugePanel));
    QVERIFY(c.WaitFor([&] { return c.sim->CurrentState().GaugeType == u"Rpm"; }));

    // The video fails: the notice until the machine is told.
    c.sim->SetVideoFailed(true);
    QVERIFY(c.Settled(c.Control().videoFailedPopup));
    // A notice without a close control: the keyboard starts on its button.
    QVERIFY2(c.FocusRingOn(QStringLiteral("videoFailedOkay")), qPrintable(c.FocusedName()));
    QVERIFY(c.ShotPopup(QStringLiteral("control-video-failed")));
    QVERIFY(c.ui->Tap(QStringLiteral("videoFailedOkay")));
    QVERIFY(c.Closed(c.Control().videoFailedPopup));

    // Near the end the machine asks whether to end by itself.
    auto *run = c.sim->Machine().Class().Profile();
    QVERIFY(run);
    c.sim->Advance(run->Plan().TotalDuration() - run->Elapsed(c.sim->Now()) - 20);
    QVERIFY(c.WaitFor([&] { return c.Control().autoEndPopup->machineAsks(); }));
    if (!c.Control().autoEndPopup->activeSelf())
        QSKIP("the class ended before its end question could be seen");
    QVERIFY(c.Settled(c.Control().autoEndPopup));
    QVERIFY2(c.FocusRingOn(QStringLiteral("autoEndCancel")), qPrintable(c.FocusedName()));
    QVERIFY(c.ShotPopup(QStringLiteral("control-auto-end")));
    // "Not now" refused by the machine: the notice stays and says so.
    c.sim->ForceStatusOnce(500, QStringLiteral("ipclick"));
    QVERIFY(c.ui->Tap(QStringLiteral("autoEndCancel")));
    QVERIFY(c.WaitFor([&] { return !c.Text("autoEndFailure").isEmpty(); }));
    QVERIFY(c.Control().autoEndPopup->activeSelf());
    QVERIFY(c.ShotPopup(QStringLiteral("control-auto-end-refused")));
    QVERIFY(c.ui->Tap(QStringLiteral("autoEndConfirm")));
    QVERIFY(c.Closed(c.Control().autoEndPopup));
    QVERIFY2(c.ui->Warnings().isEmpty(), qPrintable(c.ui->Warnings().join('\n')));
}

void TestUiControl::competition()
{
    UiClass c(92, QStringLiteral("competition"));
    QVERIFY2(c.ui, qPrintable(c.error));
    QVERIFY(c.ConnectAndShowMain(MainPanelUpdate::Competition));
    QVERIFY(c.WaitFor([&] { return c.Control().competitionButtons->teamsAvailable(); }));
    QVERIFY(c.ui->Find(QStringLiteral("elapsed")));
    c.Sizes(QStringLiteral("control-race"));
    QVERIFY2(c.UnnamedButtons().isEmpty(), qPrintable(c.UnnamedButtons().join(u'\n')));

    // Teams: two teams, a bike for each, saved.
    QVERIFY(c.ui->Tap(QStringLiteral("team")));
    TeamBikesPopup *teams = c.Control().teamsPopup;
    QVERIFY(c.WaitFor([&] { return !teams->loadingVisible() && !teams->IsInTransition(); }));
    while (teams->TeamButtons().size() < 2) {
        QVERIFY(c.ui->Tap(QStringLiteral("addTeam")));
        c.ui->Advance(0.05);
    }
    QVERIFY(c.ui->Tap(QStringLiteral("teamButtonTeam1")));
    c.ui->Advance(0.05);
    QVERIFY(teams->CurrentTeam().teamNumber == 0);
    const QString firstBike = QStringLiteral("bike") + teams->BikeTiles().first()->bikeNumber();
    QVERIFY(c.ui->Tap(firstBike));
    c.ui->Advance(0.05);
    QCOMPARE(teams->BikeTiles().first()->teamNumber(), 0);
    // The tile names its team as well as wearing its colour; the count reads in the singular for one.
    QCOMPARE(c.Text(qPrintable(QStringLiteral("bikeTeam") + teams->BikeTiles().first()->bikeNumber())),
             QStringLiteral("Team 1"));
    QCOMPARE(c.Text("teamsCount"), QStringLiteral("%1 teams").arg(teams->TeamButtons().size()));
    QVERIFY(c.ShotPopup(QStringLiteral("control-teams")));
    // While the save is on its way, Save teams takes no second tap.
    c.sim->Delay(1.5, QStringLiteral("COSetTeams"));
    QVERIFY(c.ui->Tap(QStringLiteral("confirmTeams")));
    c.ui->Advance(0.05);
    QVERIFY(!c.Enabled("confirmTeams"));
    QVERIFY(!c.ui->Tap(QStringLiteral("confirmTeams")));
    QVERIFY(c.Closed(teams));
    QCOMPARE(c.sim->RequestsNamed(QStringLiteral("COSetTeams")).size(), 1);
    c.sim->ClearFaults();
    QVERIFY(c.sim->Machine().Class().Race()->TeamsCount() >= 1);

    // HCP: the Elite preset.
    QVERIFY(c.ui->Tap(QStringLiteral("hcp")));
    QVERIFY(c.Settled(c.Control().hcpPopup));
    QVERIFY(c.ui->Tap(QStringLiteral("hcpElite")));
    QCOMPARE(c.Control().hcpPopup->selectFtpSelector()->GetValue(), 400);
    QVERIFY(c.ShotPopup(QStringLiteral("control-hcp")));
    // The machine takes its time: the popup closes at once, the HCP control is pending, and the popup opened again
    // meanwhile shows its confirm pending and sends nothing more.
    c.sim->Delay(2.0, QStringLiteral("COSetHCPMode"));
    QVERIFY(c.ui->Tap(QStringLiteral("hcpConfirm")));
    QVERIFY(c.Closed(c.Control().hcpPopup));
    QVERIFY(c.ui->Find(QStringLiteral("hcpPending")));
    QVERIFY(c.ui->Tap(QStringLiteral("hcp")));
    QVERIFY(c.Settled(c.Control().hcpPopup));
    QVERIFY(c.ui->Find(QStringLiteral("hcpConfirmPending")));
    QVERIFY(c.ShotPopup(QStringLiteral("control-hcp-pending")));
    QVERIFY(c.ui->Tap(QStringLiteral("hcpConfirm")));
    c.ui->Key(Qt::Key_Escape);
    QVERIFY(c.Closed(c.Control().hcpPopup));
    QVERIFY(c.WaitFor([&] { return c.sim->Machine().Class().Race()->HcpFtp() == 400; }));
    QCOMPARE(c.sim->RequestsNamed(QStringLiteral("COSetHCPMode")).size(), 1);
    QVERIFY(c.WaitFor([&] { return !c.ui->Find(QStringLiteral("hcpPending")); }));
    c.sim->ClearFaults();

    // Start the race; teams are closed then.
    QVERIFY(c.ui->Tap(QStringLiteral("start")));
    QVERIFY(c.WaitFor([&] { return c.ui->Find(QStringLiteral("pause")) != nullptr; }));
    QVERIFY(!c.Control().competitionButtons->teamsAvailable());
    QVERIFY(c.ui->Tap(QStringLiteral("end")));
    QVERIFY(c.Settled(c.Control().confirmEndCompetition));
    QVERIFY(c.ShotPopup(QStringLiteral("control-end-race")));
    QVERIFY(c.ui->Tap(QStringLiteral("confirmEndCompetitionButton")));
    QVERIFY(c.Closed(c.Control().confirmEndCompetition));
    QVERIFY2(c.ui->Warnings().isEmpty(), qPrintable(c.ui->Warnings().join('\n')));
}

void TestUiControl::connectionDotShowsTheLoss()
{
    UiClass c(93, QStringLiteral("class"));
    QVERIFY2(c.ui, qPrintable(c.error));
    QVERIFY(c.ConnectAndShowMain(MainPanelUpdate::IntensityProfile));
    auto dotName = [&] {
        QQuickItem *dot = c.ui->Find(QStringLiteral("connectionDot"));
        QAccessibleInterface *a = dot ? QAccessible::queryAccessibleInterface(dot) : nullptr;
        return a ? a->text(QAccessible::Name) : QString();
    };
    QCOMPARE(dotName(), QStringLiteral("Connected"));
    // The machine refuses: the connection-lost panel over the main screen, the dot says so.
    c.sim->Refuse();
    auto *lost = c.ui->Scene().login()->connectionLostPanel;
    QVERIFY(c.WaitFor([&] { return lost->activeInHierarchy() && c.ui->Find(QStringLiteral("retryButton")); }));
    c.ui->Advance(0.5);
    QCOMPARE(dotName(), QStringLiteral("Not connected"));
    QVERIFY(c.ShotPopup(QStringLiteral("control-connection-lost")));

    // Back again: the retry finds it, the panel goes and the dot with it.
    c.sim->ClearFaults();
    QVERIFY(c.ui->Tap(QStringLiteral("retryButton")));
    QVERIFY(c.WaitFor([&] { return !lost->activeSelf(); }));
    QVERIFY(c.WaitFor([&] { return dotName() == u"Connected"; }));
    QVERIFY(c.Text("thisInterval").startsWith(u"1/"));
    // A tap tells it in words, as a tip over the dot.
    auto tipShown = [&](const QString &words) {
        std::function<bool(QQuickItem *, bool)> shows = [&](QQuickItem *item, bool inPopup) {
            inPopup = inPopup || item->inherits("QQuickPopupItem");
            if (!item->isVisible())
                return false;
            if (inPopup && item->property("text").toString() == words)
                return true;
            const auto children = item->childItems();
            return std::any_of(children.begin(), children.end(), [&](QQuickItem *c) { return shows(c, inPopup); });
        };
        return shows(c.ui->Window()->contentItem(), false);
    };
    QVERIFY(!tipShown(QStringLiteral("Connected")));
    QVERIFY(c.ui->Tap(QStringLiteral("connectionDot")));
    c.ui->Advance(0.1);
    QVERIFY(tipShown(QStringLiteral("Connected")));

    QVERIFY2(c.ui->Warnings().isEmpty(), qPrintable(c.ui->Warnings().join('\n')));
}

void TestUiControl::unreadableStateMarksTheScreenStale()
{
    constexpr double timeout = 4.0;
    UiClass c(98, QStringLiteral("class"));
    QVERIFY2(c.ui, qPrintable(c.error));
    QVERIFY(c.ConnectWithTimeout(timeout));
    auto *lost = c.ui->Scene().login()->connectionLostPanel;

    // A held class says so on its card.
    QVERIFY(c.WaitFor([&] { return c.Enabled("start"); }));
    QVERIFY(!c.ui->Find(QStringLiteral("pausedMark")));
    QVERIFY(c.ui->Tap(QStringLiteral("start")));
    c.sim->Advance(11);
    QVERIFY(c.WaitFor([&] { return c.Enabled("next") && c.ui->Find(QStringLiteral("pause")); }));
    QVERIFY(c.ui->Tap(QStringLiteral("pause")));
    QVERIFY(c.WaitFor([&] { return c.ui->Find(QStringLiteral("pausedMark")) != nullptr; }));
    QCOMPARE(c.AccessibleName("pausedText"), QStringLiteral("Paused"));
    QVERIFY(c.ShotPopup(QStringLiteral("control-profile-paused")));
    QVERIFY(c.ui->Tap(QStringLiteral("start")));
    QVERIFY(c.WaitFor([&] { return !c.ui->Find(QStringLiteral("pausedMark")); }));
    QVERIFY(c.LooksStale(false));

    // Unreadable answers: stale two seconds after the last readable one, and nothing else changes.
    c.sim->MalformedJson();
    double from = c.Now();
    QVERIFY(c.WaitInRealTime([&] { return c.Control().mainPanel->stale(); }, 8000));
    const double staleAfter = c.Now() - from;
    QVERIFY2(staleAfter > 1.4 && staleAfter < 2.4, qPrintable(QString::number(staleAfter)));
    c.ui->Advance(0.05);
    QVERIFY(c.LooksStale(true));
    QVERIFY(!lost->activeSelf());
    QVERIFY(c.ShotPopup(QStringLiteral("control-profile-stale")));
    c.ui->Resize(390, 844);
    c.ui->Advance(0.05);
    QQuickItem *notice = c.ui->Find(QStringLiteral("staleText"));
    QVERIFY(notice);
    QVERIFY(!notice->property("truncated").toBool());
    const QRectF onScreen = notice->mapRectToScene(notice->boundingRect());
    QVERIFY2(QRectF(0, 0, 390, 844).contains(onScreen), qPrintable(QStringLiteral("%1 %2 %3 %4")
                                                                       .arg(onScreen.x())
                                                                       .arg(onScreen.y())
                                                                       .arg(onScreen.width())
                                                                       .arg(onScreen.height())));
    c.ui->Resize(1280, 800);

    // Readable again: the next answer brings the screen back.
    c.sim->ClearFaults();
    QVERIFY(c.WaitInRealTime([&] { return !c.Control().mainPanel->stale(); }, 4000));
    c.ui->Advance(0.05);
    QVERIFY(c.LooksStale(false));
    QCOMPARE(c.AccessibleName("connectionDot"), QStringLiteral("Connected"));

    // Unreadable for as long as a request's time-out: the connection-lost panel, as for a failed poll.
    c.sim->MalformedJson();
    from = c.Now();
    QVERIFY(c.WaitInRealTime([&] { return lost->activeSelf(); }, 12000));
    const double lostAfter = c.Now() - from;
    QVERIFY2(lostAfter > timeout - 0.7 && lostAfter < timeout + 0.4, qPrintable(QString::number(lostAfter)));
    QVERIFY(c.WaitFor([&] { return c.ui->Find(QStringLiteral("retryButton")) != nullptr; }));
    QCOMPARE(c.AccessibleName("connectionDot"), QStringLiteral("Not connected"));
    QVERIFY(c.Recovered());
    QVERIFY2(c.ui->Warnings().isEmpty(), qPrintable(c.ui->Warnings().join('\n')));
}

void TestUiControl::hangingMachineIsStaleThenLost()
{
    constexpr double timeout = 4.0;
    UiClass c(99, QStringLiteral("class"));
    QVERIFY2(c.ui, qPrintable(c.error));
    QVERIFY(c.ConnectWithTimeout(timeout));
    auto *lost = c.ui->Scene().login()->connectionLostPanel;

    c.sim->Hang();
    const double from = c.Now();
    QVERIFY(c.WaitInRealTime([&] { return c.Control().mainPanel->stale() || lost->activeSelf(); }, 8000));
    const double staleAfter = c.Now() - from;
    QVERIFY(!lost->activeSelf());
    QVERIFY2(staleAfter > 1.4 && staleAfter < 2.4, qPrintable(QString::number(staleAfter)));
    c.ui->Advance(0.05);
    QVERIFY(c.LooksStale(true));
    // Then the time-out of the polls that hang: the panel, once.
    QSignalSpy shown(lost, &Platform::SceneNode::activeSelfChanged);
    QVERIFY(c.WaitInRealTime([&] { return lost->activeSelf(); }, 12000));
    const double lostAfter = c.Now() - from;
    QVERIFY2(lostAfter > staleAfter && lostAfter < timeout + 1.0, qPrintable(QString::number(lostAfter)));
    c.WaitInRealTime([] { return false; }, 1500);
    QCOMPARE(shown.count(), 1);

    QVERIFY(c.Recovered());
    QVERIFY2(c.ui->Warnings().isEmpty(), qPrintable(c.ui->Warnings().join('\n')));
}

void TestUiControl::longScriptNoteStaysBelowTheTopBar()
{
    UiClass c(94, QStringLiteral("short"));
    QVERIFY2(c.ui, qPrintable(c.error));
    QVERIFY(c.ConnectAndShowMain(MainPanelUpdate::IntensityProfile));
    QVERIFY(c.WaitFor([&] { return c.Enabled("start"); }));
    QVERIFY(c.ui->Tap(QStringLiteral("start")));
    QVERIFY(c.WaitFor([&] { return c.ui->Find(QStringLiteral("pause")) != nullptr; }));
    // The note is made on a phone, where its text overflows from the start.
    c.ui->Resize(390, 844);
    c.sim->Advance(10 + 25);  // the countdown before the class, then into the long note
    QVERIFY(c.WaitFor([&] {
        return c.ui->Find(QStringLiteral("scriptNoteCard")) &&
               c.Control().scriptPopup->phase() == ScriptPopup::Phase::Shown;
    }));
    for (const QSize size : {QSize(390, 844), QSize(1280, 800)}) {
        c.ui->Resize(size.width(), size.height());
        c.ui->Advance(0.2);
        QQuickItem *note = c.ui->Find(QStringLiteral("scriptNote"));
        QQuickItem *card = c.ui->Find(QStringLiteral("scriptNoteCard"));
        QQuickItem *scroll = c.ui->Find(QStringLiteral("scriptContentScroll"));
        QVERIFY(note && card && scroll);
        // The top bar's height, a row or two of it by the width.
        const double topBar = note->property("topInset").toDouble();
        QVERIFY(topBar >= 64);
        const double top = card->mapToScene(QPointF(0, 0)).y();
        QVERIFY2(top >= topBar, qPrintable(QStringLiteral("card at %1, top bar to %2").arg(top).arg(topBar)));
        // The text is longer than the card: it scrolls, and its end can be reached.
        const double overflow = scroll->property("contentHeight").toDouble() - scroll->height();
        QVERIFY2(overflow > 0, qPrintable(QString::number(overflow)));
        QVERIFY(scroll->property("interactive").toBool());
        scroll->setProperty("contentY", overflow);
        c.ui->Advance(0.1);
        QVERIFY(c.Shot(QStringLiteral("control-script-note-long-%1x%2").arg(size.width()).arg(size.height())));
    }
    {
        // Swiped to the left: it flies off that side, and is back in place, hidden, once the swipe is over.
        QQuickItem *card = c.ui->Find(QStringLiteral("scriptNoteCard"));
        ScriptPopup *note = c.Control().scriptPopup;
        note->HideManual(true);
        QCOMPARE(note->phase(), ScriptPopup::Phase::Swiping);
        // Half way: that part of the distance and of the half turn, as the easing has it.
        const double part = c.AdvanceToHalfWay(c.ui->Scheduler().Now(), note->SwipeMs);
        const double eased = QEasingCurve(QEasingCurve::Type(note->easingType())).valueForProgress(part);
        QCOMPARE(QQmlProperty::read(card, "shift").toDouble(), -note->SwipeDistance * eased);
        QCOMPARE(QQmlProperty::read(card, "turn").toDouble(), 180 * eased);
        QCOMPARE(card->opacity(), 1.0);
        QVERIFY(c.Shot(QStringLiteral("control-script-note-swipe-half-way")));
        QVERIFY(c.WaitFor([&] { return !note->activeSelf(); }));
        // A card that stays (its view may also go with the note) is back in place for the next note.
        if (QQuickItem *rest = c.ui->Find(QStringLiteral("scriptNoteCard"), false)) {
            QCOMPARE(QQmlProperty::read(rest, "shift").toDouble(), 0.0);
            QCOMPARE(QQmlProperty::read(rest, "turn").toDouble(), 0.0);
        }
    }
    QVERIFY2(c.ui->Warnings().isEmpty(), qPrintable(c.ui->Warnings().join('\n')));
}

// The mirror covers the main screen: the keys stay in it. Space on a control hidden under it (the next interval had
// the focus when the mirror opened) never reaches the machine, and the focus comes back when it closes.
void TestUiControl::mirrorKeepsTheKeys()
{
    UiClass c(94, QStringLiteral("class"));
    QVERIFY2(c.ui, qPrintable(c.error));
    QVERIFY(c.ConnectAndShowMain(MainPanelUpdate::IntensityProfile));
    QVERIFY(c.StartClass());
    c.ui->Find(QStringLiteral("next"))->forceActiveFocus(Qt::TabFocusReason);
    const int commands = c.Commands();

    auto *mirror = c.ui->Scene().mirror()->panel;
    c.ui->Scene().mainScreen()->TogglePopup(mirror);
    QVERIFY(c.WaitFor([&] { return mirror->activeInHierarchy(); }));
    QVERIFY2(c.FocusInside(QStringLiteral("mirrorPopup")), qPrintable(c.FocusedName()));
    QVERIFY(c.Settled(mirror));
    for (int i = 0; i < 12; ++i) {
        c.ui->Key(i < 8 ? Qt::Key_Tab : Qt::Key_Backtab);
        QVERIFY2(c.FocusInside(QStringLiteral("mirrorPopup")), qPrintable(QString::number(i) + c.FocusedName()));
    }
    // A control behind it cannot take the focus, even when asked to.
    QQuickItem *next = c.ui->Find(QStringLiteral("next"));
    QVERIFY(!next->isEnabled());
    next->forceActiveFocus(Qt::TabFocusReason);
    QVERIFY(!next->hasActiveFocus());
    c.ui->Key(Qt::Key_Return);
    c.ui->Key(Qt::Key_Space);
    c.ui->Advance(1.0);
    QCOMPARE(c.Commands(), commands);
    c.ui->Key(Qt::Key_Tab);
    QVERIFY2(c.FocusInside(QStringLiteral("mirrorPopup")), qPrintable(c.FocusedName()));
    QVERIFY(c.Shot(QStringLiteral("focus-mirror")));

    // Space on its close control closes it; the focus is back on the control that had it.
    for (int i = 0; i < 20 && c.FocusedName() != u"mirrorClose"; ++i)
        c.ui->Key(Qt::Key_Tab);
    QCOMPARE(c.FocusedName(), QStringLiteral("mirrorClose"));
    c.ui->Key(Qt::Key_Space);
    QVERIFY(c.Closed(mirror));
    QVERIFY2(c.FocusRingOn(QStringLiteral("next")), qPrintable(c.FocusedName()));
    c.ui->Advance(1.0);
    QCOMPARE(c.Commands(), commands);
    QVERIFY2(c.ui->Warnings().isEmpty(), qPrintable(c.ui->Warnings().join('\n')));
}

// A popup opened from the keyboard takes the focus, keeps Tab and Backtab inside, is a dialog with a name for a
// screen reader, and gives the focus back to its opener when Escape or its close control closes it.
void TestUiControl::popupTakesTheKeysAndGivesThemBack_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("popup");
    QTest::addColumn<QString>("closer");  // empty: Escape
    QTest::newRow("mirror") << "openMirror"
                            << "mirrorPopup"
                            << "mirrorClose";
    QTest::newRow("riders") << "openRiders"
                            << "ridersPopup"
                            << "";
    QTest::newRow("gauge style") << "openGaugeStyle"
                                 << "gaugeStylePopup"
                                 << "gaugeStylePopupClose";
    QTest::newRow("booking") << "openBooking"
                             << "bookingPopup"
                             << "bookingPopupClose";
    QTest::newRow("settings") << "openSettings"
                              << "settingsPopup"
                              << "";
    QTest::newRow("end class") << "end"
                               << "confirmEndProfile"
                               << "cancelEndProfile";
    QTest::newRow("content") << "profileButton"
                             << "selectInstructorPopup"
                             << "";
}

void TestUiControl::popupTakesTheKeysAndGivesThemBack()
{
    QFETCH(QString, opener);
    QFETCH(QString, popup);
    QFETCH(QString, closer);
    UiClass c(95, QStringLiteral("class"));
    QVERIFY2(c.ui, qPrintable(c.error));
    QVERIFY(c.ConnectAndShowMain(MainPanelUpdate::IntensityProfile));
    QVERIFY(c.StartClass());
    QQuickItem *button = c.ui->Find(opener);
    QVERIFY(button);
    button->forceActiveFocus(Qt::TabFocusReason);
    c.ui->Key(Qt::Key_Space);
    Lorvik::SceneNavigation::DefaultHolder *holder = c.HolderOf(popup);
    QVERIFY(holder);
    QVERIFY(c.WaitFor([&] { return holder->activeInHierarchy(); }));
    QVERIFY2(c.FocusInside(popup), qPrintable(c.FocusedName()));
    QVERIFY(c.Settled(holder));
    QVERIFY2(c.UnnamedButtons().isEmpty(), qPrintable(c.UnnamedButtons().join(u'\n')));
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(c.ui->Find(popup));
    QVERIFY(a);
    QCOMPARE(a->role(), QAccessible::Dialog);
    QVERIFY(!a->text(QAccessible::Name).isEmpty());

    const int commands = c.Commands();
    QSet<QString> reached;
    for (int i = 0; i < 16; ++i) {
        c.ui->Key(i < 10 ? Qt::Key_Tab : Qt::Key_Backtab);
        QVERIFY2(c.FocusInside(popup), qPrintable(QStringLiteral("Tab %1 left for ").arg(i) + c.FocusedName()));
        reached << c.FocusedName();
    }
    QVERIFY(!reached.contains(opener));
    if (closer.isEmpty()) {
        c.ui->Key(Qt::Key_Escape);
    } else {
        for (int i = 0; i < 40 && c.FocusedName() != closer; ++i)
            c.ui->Key(Qt::Key_Tab);
        QCOMPARE(c.FocusedName(), closer);
        c.ui->Key(Qt::Key_Space);
    }
    QVERIFY(c.Closed(holder));
    QVERIFY2(c.FocusRingOn(opener), qPrintable(c.FocusedName()));
    QCOMPARE(c.Commands(), commands);
    QVERIFY2(c.ui->Warnings().isEmpty(), qPrintable(c.ui->Warnings().join('\n')));
}

// The connection is lost under an open popup: the connection-lost panel over it takes the keys; after the repair the
// focus is back on the popup's control that had it.
void TestUiControl::focusBackInThePopupAfterTheRepair()
{
    UiClass c(96, QStringLiteral("class"));
    QVERIFY2(c.ui, qPrintable(c.error));
    QVERIFY(c.ConnectAndShowMain(MainPanelUpdate::IntensityProfile));
    c.ui->Find(QStringLiteral("openGaugeStyle"))->forceActiveFocus(Qt::TabFocusReason);
    c.ui->Key(Qt::Key_Space);
    auto *gauges = c.Control().gaugePanel;
    QVERIFY(c.Settled(gauges));
    c.ui->Key(Qt::Key_Tab);
    QVERIFY2(c.FocusInside(QStringLiteral("gaugeStylePopup")), qPrintable(c.FocusedName()));
    const QString inPopup = c.FocusedName();

    c.sim->Refuse();
    auto *lost = c.ui->Scene().login()->connectionLostPanel;
    QVERIFY(c.WaitFor([&] { return lost->activeInHierarchy() && c.ui->Find(QStringLiteral("retryButton")); }));
    QVERIFY(c.WaitFor([&] { return c.FocusRingOn(QStringLiteral("retryButton")); }));
    for (int i = 0; i < 4; ++i) {
        c.ui->Key(Qt::Key_Tab);
        QVERIFY2(c.FocusInside(QStringLiteral("connectionLostPanel")), qPrintable(c.FocusedName()));
    }
    QVERIFY(c.Shot(QStringLiteral("focus-connection-lost-over-popup")));
    c.sim->ClearFaults();
    for (int i = 0; i < 4 && c.FocusedName() != u"retryButton"; ++i)
        c.ui->Key(Qt::Key_Tab);
    c.ui->Key(Qt::Key_Space);
    QVERIFY(c.WaitFor([&] { return !lost->activeSelf(); }));
    QVERIFY(gauges->activeInHierarchy());
    QVERIFY2(c.FocusInside(QStringLiteral("gaugeStylePopup")), qPrintable(c.FocusedName()));
    QCOMPARE(c.FocusedName(), inPopup);
    QVERIFY2(c.ui->Warnings().isEmpty(), qPrintable(c.ui->Warnings().join('\n')));
}

// Tab reaches every row of a list that scrolls, in order, and each row it reaches is scrolled into view: the riders
// of a full studio, and the class controls on a phone.
void TestUiControl::tabScrollsEveryRowIntoView_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("opener");  // empty: the main screen itself
    QTest::addColumn<QString>("list");
    QTest::newRow("riders 1280x800") << QSize(1280, 800) << "openRiders"
                                     << "riderList";
    QTest::newRow("riders 390x844") << QSize(390, 844) << "openRiders"
                                    << "riderList";
    QTest::newRow("control grid 390x844") << QSize(390, 844) << ""
                                          << "controlGrid";
}

void TestUiControl::tabScrollsEveryRowIntoView()
{
    QFETCH(QSize, size);
    QFETCH(QString, opener);
    QFETCH(QString, list);
    UiClass c(97, QStringLiteral("class"), 200);
    QVERIFY2(c.ui, qPrintable(c.error));
    QVERIFY(c.ConnectAndShowMain(MainPanelUpdate::IntensityProfile));
    QVERIFY(c.StartClass());
    c.ui->Resize(size.width(), size.height());
    c.ui->Advance(0.1);
    HideShowUsersPanel *riders = c.Control().ridersPanel;
    if (!opener.isEmpty()) {
        QVERIFY(c.ui->Tap(opener));
        QVERIFY(c.WaitFor([&] { return riders->listed() && !riders->IsInTransition(); }));
        QCOMPARE(riders->Toggles().size(), 200);
    }
    QQuickItem *flickable = c.ui->Find(list);
    QVERIFY(flickable);
    auto *content = flickable->property("contentItem").value<QQuickItem *>();
    QVERIFY(content);
    QVERIFY(flickable->property("contentHeight").toDouble() > flickable->height());
    auto inList = [&](QQuickItem *item) {
        for (; item; item = item->parentItem())
            if (item == content)
                return true;
        return false;
    };
    // The rows Tab can reach: enabled, visible, taking the focus on Tab.
    int rows = 0;
    std::function<void(QQuickItem *)> count = [&](QQuickItem *item) {
        if (!item->isVisible() || !item->isEnabled())
            return;
        if (item->activeFocusOnTab())
            ++rows;
        const auto children = item->childItems();
        for (QQuickItem *child : children)
            count(child);
    };
    count(content);
    QVERIFY(rows >= (opener.isEmpty() ? 8 : 200));

    QList<QQuickItem *> reached;
    bool shot = false;
    for (int i = 0; i < rows + 40; ++i) {
        c.ui->Key(Qt::Key_Tab);
        QQuickItem *focused = c.ui->Focused();
        if (!inList(focused)) {
            if (!reached.isEmpty())
                break;
            continue;
        }
        QVERIFY2(!reached.contains(focused), qPrintable(focused->objectName()));
        reached << focused;
        const QRectF r = focused->mapRectToItem(content, QRectF(0, 0, focused->width(), focused->height()));
        const double top = flickable->property("contentY").toDouble();
        QVERIFY2(r.top() >= top - 0.5 && r.bottom() <= top + flickable->height() + 0.5,
                 qPrintable(QStringLiteral("%1 at %2-%3, view %4-%5")
                                .arg(focused->objectName())
                                .arg(r.top())
                                .arg(r.bottom())
                                .arg(top)
                                .arg(top + flickable->height())));
        if (!opener.isEmpty()) {
            // A rider's row is a switch: checked while the rider is shown.
            const int index = int(reached.size()) - 1;
            QCOMPARE(focused->objectName(), QStringLiteral("rider%1").arg(index));
            QAccessibleInterface *a = QAccessible::queryAccessibleInterface(focused);
            QVERIFY(a && a->state().checkable);
            QCOMPARE(bool(a->state().checked), riders->Toggles().at(index)->isOn());
        }
        if (!shot && r.top() > flickable->height()) {
            shot = c.Shot(QStringLiteral("focus-%1-%2x%3").arg(list).arg(size.width()).arg(size.height()));
        }
    }
    QCOMPARE(int(reached.size()), rows);
    QVERIFY(shot);
    // A tap gives the focus without moving the list under the finger.
    flickable->setProperty("contentY", 0.0);
    reached.first()->forceActiveFocus(Qt::MouseFocusReason);
    reached.last()->forceActiveFocus(Qt::MouseFocusReason);
    QCOMPARE(flickable->property("contentY").toDouble(), 0.0);

    if (!opener.isEmpty()) {
        // Space turns the focused rider off, and the row says so.
        QQuickItem *last = reached.last();
        last->forceActiveFocus(Qt::TabFocusReason);
        HideShowUserToggle *toggle = riders->Toggles().last();
        const bool was = toggle->isOn();
        c.ui->Key(Qt::Key_Space);
        QCOMPARE(toggle->isOn(), !was);
        QCOMPARE(bool(QAccessible::queryAccessibleInterface(last)->state().checked), !was);
        QVERIFY(c.ui->Tap(QStringLiteral("hideAllRiders")));
        c.ui->Advance(0.1);
        for (QQuickItem *row : {reached.first(), reached.last()})
            QVERIFY(!QAccessible::queryAccessibleInterface(row)->state().checked);
    }
    QVERIFY2(c.ui->Warnings().isEmpty(), qPrintable(c.ui->Warnings().join('\n')));
}

// With the machine answering 2 s late, a tap on "Next interval" shows its pending look at once (after one turn of
// the event loop, no frame waited for), a second tap a second later sends nothing, and the look ends on the new
// interval. Then what assistive technology reads of the chips: the chosen layout checked, a disabled chip disabled,
// the start of a paused class "Resume class".
void TestUiControl::tapAnsweredAtOnce()
{
    UiClass c(95, QStringLiteral("class"));
    QVERIFY2(c.ui, qPrintable(c.error));
    QVERIFY(c.ConnectAndShowMain(MainPanelUpdate::IntensityProfile));
    ButtonsControllerProfile &b = *c.Control().profileButtons;
    auto access = [&](const char *name) {
        QQuickItem *item = c.ui->Find(QString::fromLatin1(name));
        return item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    };
    // Before the start the previous control is disabled, for the eye and for assistive technology.
    QVERIFY(c.WaitFor([&] { return c.Enabled("start") && b.Look(QStringLiteral("prev")).state == u"Disabled"; }));
    QVERIFY(access("prev") && access("prev")->state().disabled);
    QVERIFY(access("start") && !access("start")->state().disabled);
    QCOMPARE(access("start")->text(QAccessible::Name), QStringLiteral("Start class"));
    // The layout on the studio screen is the chosen one of its group.
    const QString chosen = b.Look(QStringLiteral("onlyGauges")).state == u"Pressed" ? QStringLiteral("onlyGauges")
                                                                                    : QStringLiteral("profile");
    QVERIFY(c.WaitFor([&] { return b.Look(chosen).state == u"Pressed"; }));
    QVERIFY(access(qPrintable(chosen))->state().checkable);
    QVERIFY(access(qPrintable(chosen))->state().checked);
    QVERIFY(!access("stand")->state().checked);

    QVERIFY(c.ui->Tap(QStringLiteral("start")));
    QVERIFY(c.WaitFor([&] { return c.ui->Find(QStringLiteral("pause")) != nullptr; }));
    c.sim->Advance(11);
    QVERIFY(c.WaitFor([&] { return c.Enabled("next") && !b.IsPending(QStringLiteral("start")); }));
    const QString interval = c.Text("thisInterval");
    const int sentBefore = int(c.sim->RequestsNamed(QStringLiteral("ipclick")).size());

    c.sim->Delay(2.0);
    QVERIFY(c.ui->Tap(QStringLiteral("next")));
    QCoreApplication::processEvents();
    QVERIFY(c.ui->Find(QStringLiteral("nextPending")));
    QCOMPARE(access("next")->text(QAccessible::Description), QStringLiteral("Sending…"));
    QVERIFY(c.ShotPopup(QStringLiteral("control-next-pending")));
    QTest::qWait(1000);
    QVERIFY(c.ui->Tap(QStringLiteral("next")));
    // In real time: the views' clock must not run ahead of the late answers to the poll's time-out.
    QVERIFY(c.WaitInRealTime([&] { return !c.ui->Find(QStringLiteral("nextPending")); }, 10000));
    QVERIFY(c.Text("thisInterval") != interval);
    QCOMPARE(int(c.sim->RequestsNamed(QStringLiteral("ipclick")).size()), sentBefore + 1);
    QVERIFY(access("next")->text(QAccessible::Description).isEmpty());
    c.sim->ClearFaults();

    // The pressed look while the finger is down, and the focus rings, for review.
    QQuickItem *stand = c.ui->Find(QStringLiteral("stand"));
    QVERIFY(stand);
    const QPoint middle = stand->mapToScene(QPointF(stand->width() / 2, stand->height() / 2)).toPoint();
    QTest::mousePress(c.ui->Window(), Qt::LeftButton, Qt::NoModifier, middle);
    c.ui->Advance(0.05);
    QVERIFY(access("stand")->state().pressed);
    QVERIFY(c.Shot(QStringLiteral("control-stand-pressed")));
    QTest::mouseRelease(c.ui->Window(), Qt::LeftButton, Qt::NoModifier, middle);
    c.ui->Find(QStringLiteral("next"))->forceActiveFocus(Qt::TabFocusReason);
    c.ui->Advance(0.05);
    QVERIFY(c.ShotPopup(QStringLiteral("control-next-focus")));

    // Paused, the start control resumes.
    QVERIFY(c.ui->Tap(QStringLiteral("pause")));
    QVERIFY(c.WaitFor([&] { return c.ui->Find(QStringLiteral("start")) != nullptr; }));
    QCOMPARE(access("start")->text(QAccessible::Name), QStringLiteral("Resume class"));
    QCOMPARE(c.Text("start"), QStringLiteral("Resume"));
    QVERIFY2(c.ui->Warnings().isEmpty(), qPrintable(c.ui->Warnings().join('\n')));
}

// Supplies main(); the moc output included below is needed because the class with Q_OBJECT is
// declared in this .cpp.
QTEST_MAIN(TestUiControl)
#include "tst_ui_control.moc"
