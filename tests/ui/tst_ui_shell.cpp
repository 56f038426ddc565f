// SPDX-License-Identifier: Apache-2.0
// The shell's views offscreen: the login screen, a notification, the main screen with its popups, portrait and phone
// sizes, the keypad and the switch; no QML warning anywhere, and a screenshot of each for review.
#include "app/AppManager.h"
#include "app/MainScreen.h"
#include "login/EnterPinPanel.h"
#include "login/LoginScreen.h"
#include "login/LoginSetup.h"
#include "navigation/DefaultPopup.h"
#include "navigation/NotificationPopup.h"
#include "navigation/ScreenNavigationManager.h"
#include "scene/Views.h"
#include "settings/SettingsPanel.h"
#include "ui/UiHarness.h"
#include "web/WebExecutor.h"
#include "widgets/Keypad.h"
#include "widgets/ToggleAnimation.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QQmlProperty>
#include <QTcpServer>
#include <QtTest>

using namespace Tobrin::Pelmora::RC;

class TestUiShell : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void loginScreenAndNotification();
    void mainScreenWhenAConnectionIsNear();
    void mainScreenPopupsOpenAndClose();
    void popupViewsExistWhileShown();
    void layoutsAtEverySize_data();
    void layoutsAtEverySize();
    void slidesFollowTheHolderPhase_data();
    void slidesFollowTheHolderPhase();
    void widgetsOverTheirComponents();
    void iconsAreInTheBundledFont();
    void fontMergingOffHoldsThroughFontChanges();
    void harnessCatchesBindingErrors();
    void harnessRunsViewsOnTheVirtualClock_data();
    void harnessRunsViewsOnTheVirtualClock();
};

void TestUiShell::loginScreenAndNotification()
{
    UiHarness ui;
    QVERIFY(ui.Load());
    ui.Advance(0.1);
    QVERIFY(ui.Find("loginCard"));
    QVERIFY(!ui.Find("mainScreen"));
    QVERIFY(!ui.Screenshot("login").isEmpty());

    // Text from outside shows as it is, never as markup.
    const QString message = QStringLiteral("<b>Studio</b> saved & <i>ready</i>");
    ui.Scene().navigation()->ShowNotificationPopup(message);
    ui.Advance(0.6);
    QQuickItem *banner = ui.Find("notificationBanner");
    QVERIFY(banner);
    QCOMPARE(QQmlProperty::read(banner, "y").toDouble(), 8.0);
    QVERIFY(!ui.Screenshot("login-notification").isEmpty());
    const auto labels = banner->findChildren<QQuickItem *>();
    bool shown = false;
    for (QQuickItem *label : labels) {
        if (label->property("text").toString() == message) {
            shown = true;
            QCOMPARE(label->property("textFormat").toInt(), int(Qt::PlainText));
        }
    }
    QVERIFY(shown);

    // It stays while it is read (at least 4 s), then slides back out.
    const double readFor = Lorvik::SceneNavigation::NotificationPopup::ReadingSeconds(message);
    QVERIFY(readFor >= 4.0);
    ui.Advance(readFor - 0.2);
    QVERIFY(ui.Find("notificationBanner"));
    ui.Advance(0.8);
    QVERIFY(!ui.Find("notificationBanner"));
    QVERIFY2(ui.Warnings().isEmpty(), qPrintable(ui.Warnings().join('\n')));
}

// The window is made with the login screen alone. The main screen is made once a connection is near (the PIN is asked
// for), at once when it is shown before then, and it goes when the login no longer leads to it.
void TestUiShell::mainScreenWhenAConnectionIsNear()
{
    {
        UiHarness ui;
        QVERIFY(ui.Load(false));
        QVERIFY(ui.Find("loginCard"));
        QVERIFY(!ui.Find("mainScreen", false));
        QVERIFY(QTest::qWaitForWindowExposed(ui.Window()));
        QVERIFY(Views::WaitForViews(ui.Window()));
        ui.Advance(0.5);
        QVERIFY(!ui.Find("mainScreen", false));

        auto *pin = ui.Scene().login()->enterPinPanel;
        ui.Scene().loginScreen()->TryToShowPopup(pin, {});
        QVERIFY(Views::WaitForViews(ui.Window()));
        QVERIFY(ui.Find("mainScreen", false));
        QVERIFY(!ui.Find("mainScreen"));

        QVERIFY(QTest::qWaitFor(
            [&] {
                ui.Advance(0.1);
                return !pin->IsInTransition();
            },
            5000));
        ui.Scene().loginScreen()->TogglePopup(pin);
        QVERIFY(QTest::qWaitFor(
            [&] {
                ui.Advance(0.1);
                return !pin->activeInHierarchy() && !ui.Find("mainScreen", false);
            },
            5000));
        QVERIFY2(ui.Warnings().isEmpty(), qPrintable(ui.Warnings().join('\n')));
    }
    UiHarness ui;
    QVERIFY(ui.Load(false));
    ui.Scene().navigation()->SetNextScreen(ui.Scene().mainScreen(), 0);
    QVERIFY(ui.Find("mainScreen"));
    QVERIFY(ui.Window()->property("viewsReady").toBool());
    QVERIFY(QTest::qWaitForWindowExposed(ui.Window()));
    ui.Advance(0.1);
    QVERIFY(ui.Find("volumePanel"));
    QVERIFY2(ui.Warnings().isEmpty(), qPrintable(ui.Warnings().join('\n')));
}

namespace {
// A studio machine that takes connections and never answers: the popups stay open, waiting.
struct SilentMachine {
    static constexpr const char *Address = "127.0.13.2";
    QTcpServer server;
    bool Listen() { return server.listen(QHostAddress(QString::fromLatin1(Address)), 8973); }
    // The main screen shown, connected to this machine.
    bool ShowMain(UiHarness &ui)
    {
        if (!Listen())
            return false;
        ui.Scene().WebExecutor()->SetBaseIP(Address);
        ui.Scene().appManager()->SetToken(QStringLiteral("tok-1"));
        ui.Scene().navigation()->SetNextScreen(ui.Scene().mainScreen(), 0);
        ui.Advance(0.1);
        return true;
    }
};
}  // namespace

void TestUiShell::mainScreenPopupsOpenAndClose()
{
    UiHarness ui;
    QVERIFY(ui.Load());
    SilentMachine silent;
    QVERIFY(silent.ShowMain(ui));
    QVERIFY(ui.Find("mainScreen"));
    QVERIFY(!ui.Find("loginCard"));
    QVERIFY(!ui.Find("start")->isEnabled());  // no poll yet: controls disabled
    QVERIFY(!ui.Screenshot("main").isEmpty());

    const QList<QPair<QString, QString>> buttons = {{"openMirror", "mirrorPopup"},
                                                    {"openRiders", "ridersPopup"},
                                                    {"openGaugeStyle", "gaugeStylePopup"},
                                                    {"openBooking", "bookingPopup"},
                                                    {"openSettings", "settingsPopup"}};
    for (const auto &[button, popup] : buttons) {
        QVERIFY2(ui.Tap(button), qPrintable(button));
        ui.Advance(0.6);
        QVERIFY2(ui.Find(popup), qPrintable(popup));
        QVERIFY(!ui.Screenshot("main-" + popup).isEmpty());
        // Escape is the back key: the popup closes.
        ui.Key(Qt::Key_Escape);
        ui.Advance(0.6);
        QVERIFY2(!ui.Find(popup), qPrintable(popup));
    }

    // The close control does the same; the screen behind an open popup is disabled and a tap on it reaches nothing.
    QVERIFY(ui.Tap("openSettings"));
    ui.Advance(0.6);
    QQuickItem *behind = ui.Find("openRiders");
    QVERIFY(behind && !behind->isEnabled());
    QTest::mouseClick(ui.Window(), Qt::LeftButton, Qt::NoModifier,
                      behind->mapToScene(QPointF(behind->width() / 2, behind->height() / 2)).toPoint());
    ui.Advance(0.6);
    QVERIFY(!ui.Find("ridersPopup"));
    QVERIFY(ui.Tap("settingsPopupClose"));
    ui.Advance(0.6);
    QVERIFY(!ui.Find("settingsPopup"));
    QVERIFY2(ui.Warnings().isEmpty(), qPrintable(ui.Warnings().join('\n')));
}

void TestUiShell::slidesFollowTheHolderPhase_data()
{
    using Pos = Lorvik::SceneNavigation::DefaultHolder::AppearancePosition;
    QTest::addColumn<QSize>("size");
    QTest::addColumn<Pos>("side");
    QTest::addColumn<bool>("hideToStart");
    QTest::addColumn<QPointF>("from");  // the direction the view comes from
    QTest::addColumn<QPointF>("to");    // and the one it leaves to

    QTest::newRow("tablet, left, out to the right")
        << QSize(1280, 800) << Pos::Left << false << QPointF(-1, 0) << QPointF(1, 0);
    QTest::newRow("tablet, right, back") << QSize(1280, 800) << Pos::Right << true << QPointF(1, 0) << QPointF(1, 0);
    QTest::newRow("tablet, top, out at the bottom")
        << QSize(1280, 800) << Pos::Top << false << QPointF(0, -1) << QPointF(0, 1);
    QTest::newRow("phone, bottom, back") << QSize(390, 844) << Pos::Bottom << true << QPointF(0, 1) << QPointF(0, 1);
    QTest::newRow("phone, right, out to the left")
        << QSize(390, 844) << Pos::Right << false << QPointF(1, 0) << QPointF(-1, 0);
    QTest::newRow("phone, center") << QSize(390, 844) << Pos::Center << false << QPointF(0, 0) << QPointF(0, 0);
}

// The view slides itself on the holder's phase: from the side the holder names, over the window's size and its own,
// along the holder's easing and duration, to rest at its place once shown, and out to the exit side.
void TestUiShell::slidesFollowTheHolderPhase()
{
    using Lorvik::SceneNavigation::DefaultHolder;
    QFETCH(QSize, size);
    QFETCH(DefaultHolder::AppearancePosition, side);
    QFETCH(bool, hideToStart);
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);

    UiHarness ui;
    QVERIFY(ui.Load());
    ui.Resize(size.width(), size.height());
    ui.Scene().navigation()->SetNextScreen(ui.Scene().mainScreen(), 0);
    ui.Advance(0.1);
    DefaultHolder *popup = ui.Scene().settingsPanel();
    QSignalSpy phases(popup, &DefaultHolder::phaseChanged);
    double start = ui.Scheduler().Now();
    popup->Show(side, DefaultHolder::UseDefaultAnimationDuration, hideToStart);
    QQuickItem *view = ui.Find("settingsPopup");
    QVERIFY(view);
    const auto offset = [view] {
        return view->mapToScene(QPointF(0, 0)) - view->parentItem()->mapToScene(view->position());
    };
    // The full distance: the window's width and the view's own for a side slide, the heights for top and bottom.
    const QPointF distance(size.width() + view->width(), size.height() + view->height());
    const QEasingCurve easing(QEasingCurve::Type(popup->easingType()));
    const double duration = popup->durationMs() / 1000.0;
    QVERIFY(duration > 0);
    // The view is `share` of the full distance away from its place, in that direction.
    const auto near = [&](const QPointF &direction, double share) {
        const QPointF expected(direction.x() * distance.x() * share, direction.y() * distance.y() * share);
        const QPointF at = offset();
        return QLineF(at, expected).length() <= 1.0 || (qWarning() << "at" << at << "expected" << expected, false);
    };
    // Whole frames into the slide, spread over the easing (in this one a little, a quarter, half and four fifths of the
    // distance; the screenshot shows the last).
    QList<int> frames;
    for (double part : {0.5, 0.8, 0.9, 0.97})
        frames << int(std::lround(part * duration * 60));
    int done = 0;
    for (int frame : frames) {
        ui.AdvanceFrames(frame - done);
        done = frame;
        const double progress = ui.AnimatedSince(start) / duration;
        QVERIFY2(near(from, 1.0 - easing.valueForProgress(progress)), qPrintable(QString::number(frame)));
    }
    QVERIFY(!ui.Screenshot(QStringLiteral("slide-") + QTest::currentDataTag()).isEmpty());
    ui.Advance(duration - done / 60.0 + 0.1);
    QCOMPARE(popup->phase(), DefaultHolder::Phase::Shown);
    QCOMPARE(offset(), QPointF(0, 0));

    start = ui.Scheduler().Now();
    popup->Hide();
    done = 0;
    for (int frame : frames) {
        ui.AdvanceFrames(frame - done);
        done = frame;
        const double progress = ui.AnimatedSince(start) / duration;
        QVERIFY2(near(to, easing.valueForProgress(progress)), qPrintable(QString::number(frame)));
    }
    ui.Advance(duration - done / 60.0 + 0.1);
    QCOMPARE(popup->phase(), DefaultHolder::Phase::Hidden);
    QVERIFY(!ui.Find("settingsPopup"));
    // Four changes in all for the whole slide in and out, however many frames were drawn.
    QCOMPARE(phases.size(), 4);
    QVERIFY2(ui.Warnings().isEmpty(), qPrintable(ui.Warnings().join('\n')));
}

// A view over the main screen is made when its popup shows, stays while the popup slides out, and is released after
// that; the focus goes back to the control that opened it.
// The view slots that stand in the window and are shown, each with whether it holds its view.
static QList<QPair<QQuickItem *, bool>> ShownSlots(QQuickItem *item)
{
    QList<QPair<QQuickItem *, bool>> found;
    if (!item->isVisible())
        return found;
    if (QByteArray(item->metaObject()->className()).startsWith("ViewSlot_"))
        found.append({item, QQmlProperty::read(item, QStringLiteral("item")).value<QQuickItem *>() != nullptr});
    const auto children = item->childItems();
    for (QQuickItem *child : children)
        found += ShownSlots(child);
    return found;
}

void TestUiShell::popupViewsExistWhileShown()
{
    UiHarness ui;
    QVERIFY(ui.Load());
    SilentMachine silent;
    QVERIFY(silent.ShowMain(ui));
    // A slot that holds nothing is out of the scene the renderer walks each frame.
    const auto noEmptySlotShown = [&] {
        for (const auto &[slot, holds] : ShownSlots(ui.Window()->contentItem()))
            if (!holds)
                return false;
        return true;
    };
    QVERIFY(noEmptySlotShown());

    const QList<QPair<QString, QString>> buttons = {{"openMirror", "mirrorPopup"},
                                                    {"openBooking", "bookingPopup"},
                                                    {"openGaugeStyle", "gaugeStylePopup"},
                                                    {"openRiders", "ridersPopup"},
                                                    {"openSettings", "settingsPopup"}};
    for (const auto &[button, popup] : buttons) {
        QVERIFY2(!ui.Find(popup, false), qPrintable(popup));
        ui.Find(button)->forceActiveFocus(Qt::TabFocusReason);
        ui.Key(Qt::Key_Space);
        ui.Advance(0.2);
        // Made on demand, it still slides in.
        QQuickItem *view = ui.Find(popup);
        QVERIFY2(view, qPrintable(popup));
        QVERIFY2(view->parentItem()->isVisible(), qPrintable(popup));
        QVERIFY(noEmptySlotShown());
        QVERIFY2(view->mapToScene(QPointF(0, 0)) != view->parentItem()->mapToScene(view->position()),
                 qPrintable(popup + " does not slide"));
        ui.Advance(0.4);
        QVERIFY2(ui.Find(popup), qPrintable(popup));
        ui.Key(Qt::Key_Escape);
        ui.Advance(0.25);
        QVERIFY2(ui.Find(popup), qPrintable(popup + " while it slides out"));
        ui.Advance(0.5);
        QVERIFY2(!ui.Find(popup, false), qPrintable(popup + " after its slide"));
        QVERIFY2(noEmptySlotShown(), qPrintable(popup + " after its slide"));
        QVERIFY(ui.Focused());
        QCOMPARE(ui.Focused()->objectName(), button);
    }
    QVERIFY2(ui.Warnings().isEmpty(), qPrintable(ui.Warnings().join('\n')));
}

void TestUiShell::layoutsAtEverySize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("tablet-portrait") << QSize(800, 1280);
    QTest::newRow("phone") << QSize(390, 844);
}

void TestUiShell::layoutsAtEverySize()
{
    QFETCH(QSize, size);
    UiHarness ui;
    QVERIFY(ui.Load());
    ui.Resize(size.width(), size.height());
    QVERIFY(!ui.Screenshot(QStringLiteral("login-") + QTest::currentDataTag()).isEmpty());
    QQuickItem *card = ui.Find("loginCard");
    QVERIFY(card);
    const QRectF cardRect = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
    QVERIFY(QRectF(0, 0, size.width(), size.height()).contains(cardRect));

    SilentMachine silent;
    QVERIFY(silent.ShowMain(ui));
    QVERIFY(ui.Tap("openSettings"));
    ui.Advance(0.6);
    QVERIFY(!ui.Screenshot(QStringLiteral("main-") + QTest::currentDataTag()).isEmpty());
    QQuickItem *popup = ui.Find("settingsPopup");
    QVERIFY(popup);
    const QRectF popupRect = popup->mapRectToScene(QRectF(0, 0, popup->width(), popup->height()));
    QVERIFY(QRectF(0, 0, size.width(), size.height()).contains(popupRect));

    // Made when it opens, the card still settles: no text of it is cut, and each setting's row stands below the
    // one before it, its control beside its label.
    QList<QQuickItem *> items{popup};
    for (qsizetype i = 0; i < items.size(); ++i)
        items.append(items[i]->childItems());
    for (QQuickItem *item : std::as_const(items))
        if (item->isVisible() && item->inherits("QQuickText"))
            QVERIFY2(!item->property("truncated").toBool(), qPrintable(item->property("text").toString()));
    const auto sceneRect = [](QQuickItem *item) {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    };
    QRectF above;
    for (const char *name :
         {"automaticBikeLogin", "automaticHrLogin", "waspOption", "profileOnBottom", "competitionWatt",
          "demoModeOption", "gaugesField", "mapField", "zoomField", "maxEmulatedField"}) {
        QQuickItem *control = ui.Find(name);
        QVERIFY2(control, name);
        const QRectF row = sceneRect(control->parentItem()->parentItem());
        QVERIFY2(row.contains(sceneRect(control)), name);
        if (!above.isNull() && row.left() == above.left())
            QVERIFY2(row.top() >= above.bottom(), name);
        above = row;
    }
    QVERIFY2(ui.Warnings().isEmpty(), qPrintable(ui.Warnings().join('\n')));
}

void TestUiShell::widgetsOverTheirComponents()
{
    // The components outlive the views over them.
    Keypad keypad;
    keypad.SetMaxValue(250);
    keypad.SetMinValue(40);
    keypad.SetUnits("kg");
    ToggleAnimation toggle;
    UiHarness ui;
    QVERIFY(ui.Load());
    Platform::SceneNode::StartScene(&keypad);
    Platform::SceneNode::StartScene(&toggle);

    QQuickItem *pad = ui.CreateView("controls/KeypadView.qml", {{"keypad", QVariant::fromValue<QObject *>(&keypad)}});
    QVERIFY(pad);
    pad->setPosition(QPointF(100, 100));
    QVERIFY(ui.Tap("key7"));
    QVERIFY(ui.Tap("key2"));
    QCOMPARE(keypad.GetValue(), quint64(72));
    QVERIFY(ui.Tap("key9"));  // 729 > 250: dropped
    QCOMPARE(keypad.text(), QStringLiteral("72 kg"));
    QVERIFY(ui.Tap("keyDelete"));
    QCOMPARE(keypad.GetValue(), quint64(7));
    QVERIFY(!keypad.ValidValue());
    // A hardware keyboard types too.
    pad->forceActiveFocus();
    ui.Key(Qt::Key_5);
    QCOMPARE(keypad.GetValue(), quint64(75));
    QVERIFY(keypad.ValidValue());

    QQuickItem *knob =
        ui.CreateView("controls/ToggleSwitch.qml", {{"toggle", QVariant::fromValue<QObject *>(&toggle)}});
    QVERIFY(knob);
    knob->setObjectName("switch");
    knob->setPosition(QPointF(500, 100));
    ui.Advance(0.2);
    QVERIFY(ui.Tap("switch"));
    ui.Advance(0.3);
    QVERIFY(toggle.isOn());
    // At rest on the right, half way there at an eighth of a second (cubic ease-out: well past the middle).
    QQuickItem *knobItem = ui.Find("switchKnob");
    QVERIFY(knobItem);
    QCOMPARE(knobItem->x(), knob->width() - knobItem->width() - 4);
    QVERIFY(ui.Tap("switch"));
    ui.Advance(0.125);
    QVERIFY(knobItem->x() > 4 && knobItem->x() < (knob->width() - knobItem->width()) / 2);
    ui.Advance(0.2);
    QCOMPARE(knobItem->x(), 4.0);
    QVERIFY(ui.Tap("switch"));
    ui.Advance(0.3);

    // The four looks of a class control; only "Disabled" refuses taps.
    int x = 100;
    for (const char *state : {"Default", "Active", "Pressed", "Disabled"}) {
        QQuickItem *chip = ui.CreateView("controls/ClassChip.qml", {{"buttonState", QString::fromLatin1(state)},
                                                                    {"text", QString::fromLatin1(state)},
                                                                    {"objectName", QString::fromLatin1(state)}});
        QVERIFY(chip);
        chip->setPosition(QPointF(x, 560));
        x += 120;
        QCOMPARE(chip->isEnabled(), qstrcmp(state, "Disabled") != 0);
    }
    QVERIFY(!ui.Screenshot("keypad-switch-chips").isEmpty());
    QVERIFY2(ui.Warnings().isEmpty(), qPrintable(ui.Warnings().join('\n')));
}

void TestUiShell::iconsAreInTheBundledFont()
{
    UiHarness ui;
    QVERIFY(ui.Load());
    QVERIFY(QFontDatabase::families().contains("Inter"));
    // Qt quietly substitutes another font for a missing family, so the family is checked before
    // its metrics are used.
    QVERIFY(QFontDatabase::families().contains("Material Icons"));
    QQmlComponent icons(&ui.Engine());
    icons.setData("import QtQuick\nimport Pelmora\nQtObject { property var all: Icons }", QUrl());
    std::unique_ptr<QObject> holder(icons.create());
    QVERIFY2(holder, qPrintable(icons.errorString()));
    auto *set = holder->property("all").value<QObject *>();
    QVERIFY(set);
    const QFontMetrics metrics{QFont("Material Icons")};
    const QMetaObject *meta = set->metaObject();
    // Without this, a set with no icons would pass the loop unseen.
    QVERIFY(meta->propertyCount() > meta->propertyOffset());
    // Starting at the offset skips inherited properties such as objectName, which are not icons.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QString glyph = meta->property(i).read(set).toString();
        // inFont takes a single QChar, so each icon has to be one UTF-16 unit.
        QVERIFY2(glyph.size() == 1 && metrics.inFont(glyph.at(0)), meta->property(i).name());
    }
}

void TestUiShell::fontMergingOffHoldsThroughFontChanges()
{
    UiHarness ui;
    QVERIFY(ui.Load());
    QQmlComponent component(&ui.Engine());
    component.setData("import QtQuick\nimport Pelmora.Scene\n"
                      "Text { property bool merge: false; FontMerging.enabled: merge; font.pixelSize: 20 }",
                      QUrl());
    std::unique_ptr<QObject> text(component.create());
    QVERIFY2(text, qPrintable(component.errorString()));
    // The font carries the negative flag NoFontMerging, hence the inversion.
    const auto merges = [&] { return !(text->property("font").value<QFont>().styleStrategy() & QFont::NoFontMerging); };
    QVERIFY(!merges());
    // Writing one sub-property sets a changed copy of the font, and the strategy has to survive
    // that.
    QVERIFY(QQmlProperty::write(text.get(), "font.pixelSize", 28));
    QCOMPARE(text->property("font").value<QFont>().pixelSize(), 28);
    QVERIFY(!merges());
    // This font comes without the flag, so the attached setting must put it back.
    text->setProperty("font", QFont("Inter"));
    QVERIFY(!merges());
    // Also shows that the lambda can return true, so the negative checks above mean something.
    text->setProperty("merge", true);
    QVERIFY(merges());
    QVERIFY2(ui.Warnings().isEmpty(), qPrintable(ui.Warnings().join('\n')));
}

void TestUiShell::harnessCatchesBindingErrors()
{
    UiHarness ui;
    QVERIFY(ui.Load());
    QVERIFY(ui.Warnings().isEmpty());
    QQmlComponent broken(&ui.Engine());
    // Both expressions compile and fail only when evaluated, so the item is still created and the
    // errors arrive as warnings.
    broken.setData("import QtQuick\nItem { property int width2: missing.width; property real n: 1 / undefined.x }",
                   QUrl("qrc:/broken.qml"));
    std::unique_ptr<QObject> item(broken.create());
    QVERIFY(item);
    // Retries, so a warning that comes through the event loop is still caught.
    QTRY_VERIFY(!ui.Warnings().isEmpty());
    QVERIFY(ui.Warnings().join('\n').contains("broken.qml"));
}

void TestUiShell::harnessRunsViewsOnTheVirtualClock_data()
{
    QTest::addColumn<bool>("fromTask");    // started by a scheduled task inside Advance, or by the test between calls
    QTest::addColumn<bool>("timerAlone");  // only a QML timer runs before (Qt then waits on the wall clock)
    QTest::addColumn<int>("wallWaitMs");   // real time that passes between the calls
    QTest::newRow("between calls") << false << false << 0;
    QTest::newRow("by a task") << true << false << 0;
    QTest::newRow("between calls, timer alone, slow machine") << false << true << 300;
    QTest::newRow("by a task, timer alone, slow machine") << true << true << 300;
}

// An animation moves with the virtual clock from the frame it starts in, and a QML timer fires on that clock too,
// whatever else runs and however long the machine takes.
void TestUiShell::harnessRunsViewsOnTheVirtualClock()
{
    QFETCH(bool, fromTask);
    QFETCH(bool, timerAlone);
    QFETCH(int, wallWaitMs);
    UiHarness ui;
    QVERIFY(ui.Load());
    QQmlComponent component(&ui.Engine());
    component.setData("import QtQuick\nItem { property bool on: false; property real v: on ? 100 : 0;"
                      " Behavior on v { NumberAnimation { duration: 500 } }"
                      " property alias timing: timer.running; property int fired: 0;"
                      " Timer { id: timer; interval: 1000; onTriggered: fired++ } }",
                      QUrl("qrc:/clock.qml"));
    std::unique_ptr<QObject> item(component.create());
    QVERIFY2(item, qPrintable(component.errorString()));
    item->setProperty("timing", timerAlone);
    ui.Advance(0.1);
    QTest::qWait(wallWaitMs);
    // Started half way through the next call, or before it.
    if (fromTask)
        ui.Scheduler().After(0.05, [&] { item->setProperty("on", true); });
    else
        item->setProperty("on", true);
    ui.Advance(fromTask ? 0.3 : 0.25);
    QCOMPARE(item->property("v").toDouble(), 50.0);
    QTest::qWait(wallWaitMs);
    ui.Advance(0.15);
    QCOMPARE(item->property("v").toDouble(), 80.0);
    ui.Advance(0.1);
    QCOMPARE(item->property("v").toDouble(), 100.0);
    if (timerAlone) {
        const double ranFor = fromTask ? 0.65 : 0.6;
        ui.Advance(1.0 - ranFor - 1.0 / 60);
        QCOMPARE(item->property("fired").toInt(), 0);
        ui.Advance(1.0 / 60);
        QCOMPARE(item->property("fired").toInt(), 1);
    }
}

QTEST_MAIN(TestUiShell)
#include "tst_ui_shell.moc"
