// SPDX-License-Identifier: Apache-2.0
// The small shared widgets: keypad, swipe detector, option numbers, time texts, clock bar, switch and movers.
#include "platform/DeviceFacts.h"
#include "platform/Logging.h"
#include "platform/VirtualScheduler.h"
#include "widgets/AgeSelector.h"
#include "widgets/DragDetector.h"
#include "widgets/DropdownOption.h"
#include "widgets/ExitButton.h"
#include "widgets/InfoPanel.h"
#include "widgets/Keypad.h"
#include "widgets/TimeConvert.h"
#include "widgets/ToggleAnimation.h"

#include <QSignalSpy>
#include <QtTest>

#include <limits>
#include <memory>

using namespace Tobrin::Pelmora::RC;

namespace {

// Drives the small widget classes through their public methods and compares the texts, values and
// signals that come out. A slot ending in _data fills a table, and Qt Test runs the slot of the
// same name once per row. Nodes that need a running scene are started through Started or
// StartScene, and the pointer tests hold a Clock, so that time passes on a virtual scheduler
// instead of by waiting. The clock bar tests read their time and battery from a FakeDeviceFacts
// that the test sets before an update.
struct Clock {
    Platform::VirtualScheduler scheduler;
    // Declared after the scheduler because it takes its address. Members are destroyed in reverse
    // order, so the scope ends before the scheduler it points to.
    Platform::CurrentSchedulerScope scope{&scheduler};
};

// Starts the scene on the raw pointer and hands the ownership back, so a test can build and start
// a node in one expression. The node's address does not change on the way.
template <typename T> std::unique_ptr<T> Started(std::unique_ptr<T> node)
{
    Platform::SceneNode::StartScene(node.get());
    return node;
}

}  // namespace

class TestWidgets : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void keypad_data();
    void keypad();
    void keypadValidityFollowsKeysAndActivation();
    void swipe_data();
    void swipe();
    void dragMovesThePopupKeepingTheGrab();
    void optionNumber_data();
    void optionNumber();
    void optionClickRaisesTheSharedEvent();
    void secondsToHours_data();
    void secondsToHours();
    void secondsToMinutes_data();
    void secondsToMinutes();
    void parseDateTime();
    void clock_data();
    void clock();
    void battery_data();
    void battery();
    void readOncePerMinute();
    void toggleKnob();
    void exitButtonLogsAndQuits();
    void ageSelector_data();
    void ageSelector();
};

// The rows pin the typing rule: a digit d turns the value v into v * 10 + d, and is dropped when
// that would exceed max. Delete gives v / 10 in whole numbers. The minimum does not hold typing
// back, it just decides valid.
void TestWidgets::keypad_data()
{
    QTest::addColumn<quint64>("min");
    QTest::addColumn<quint64>("max");
    QTest::addColumn<QString>("keys");  // digits; '<' delete; 'x' a key outside 0-9
    QTest::addColumn<quint64>("value");
    QTest::addColumn<bool>("valid");

    constexpr quint64 top = std::numeric_limits<quint64>::max();  // 18446744073709551615
    QTest::newRow("max 200: 2 0 0") << quint64(0) << quint64(200) << "200" << quint64(200) << true;
    QTest::newRow("max 200: a fourth digit is dropped") << quint64(0) << quint64(200) << "2000" << quint64(200) << true;
    // The values go 2, 20, 200, then 2000 is refused and one delete gives 20. Had the refused
    // digit been stored, the delete would leave 200.
    QTest::newRow("max 200: delete") << quint64(0) << quint64(200) << "2000<" << quint64(20) << true;
    // The limit is on the value and not on the number of digits: 21 is kept, 210 is above 200.
    QTest::newRow("max 200: 2 1 0 drops the 0") << quint64(0) << quint64(200) << "210" << quint64(21) << true;
    // 12, 1, 0 and again 0: a delete at zero stays there, and 0 is valid because the minimum is 0.
    QTest::newRow("delete down to zero and past it") << quint64(0) << quint64(200) << "12<<<" << quint64(0) << true;
    QTest::newRow("min 40: 4 is not valid") << quint64(40) << quint64(300) << "4" << quint64(4) << false;
    QTest::newRow("min 40: 4 5 is") << quint64(40) << quint64(300) << "45" << quint64(45) << true;
    QTest::newRow("a key outside 0-9 changes nothing") << quint64(0) << quint64(99) << "4x" << quint64(4) << true;
    QTest::newRow("max below the digit") << quint64(0) << quint64(5) << "7" << quint64(0) << true;
    QTest::newRow("largest max: up to the top") << quint64(0) << top << "18446744073709551615" << top << true;
    // 1844674407370955161 * 10 + 6 is 2^64, one more than the type holds, and would wrap to 0. A
    // plain comparison with max after the arithmetic would accept that 0, so the keypad has to
    // notice the overflow itself.
    QTest::newRow("largest max: a digit that would wrap is dropped")
        << quint64(0) << top << "18446744073709551616" << quint64(1844674407370955161) << true;
    // Here the multiplication alone overflows: top * 10 wraps to 2^64 - 10, which is again below
    // max and would pass a plain comparison.
    QTest::newRow("largest max: one more digit at the top is dropped")
        << quint64(0) << top << "184467440737095516150" << top << true;
}

void TestWidgets::keypad()
{
    QFETCH(quint64, min);
    QFETCH(quint64, max);
    QFETCH(QString, keys);
    QFETCH(quint64, value);
    QFETCH(bool, valid);

    auto pad = Started(std::make_unique<Keypad>());
    pad->SetMinValue(min);
    pad->SetMaxValue(max);
    pad->SetUnits("kg");
    for (QChar key : keys) {
        // Everything but the two marker characters has to be a decimal digit in the table, since
        // digitValue gives -1 for other characters.
        if (key == u'<')
            pad->DeletePressed();
        else if (key == u'x')
            pad->DigitPressed(10);
        else
            pad->DigitPressed(key.digitValue());
    }
    QCOMPARE(pad->GetValue(), value);
    QCOMPARE(pad->ValidValue(), valid);
    // The space before the unit comes from the keypad, as "kg" was passed without one. The units
    // were set before the keys, so the text has to be rebuilt as the value changes.
    QCOMPARE(pad->text(), QString::number(value) + " kg");
}

void TestWidgets::keypadValidityFollowsKeysAndActivation()
{
    auto pad = Started(std::make_unique<Keypad>());
    pad->SetMinValue(40);
    pad->SetMaxValue(300);
    pad->SetPrefix("FTP ");
    pad->SetUnits("W");
    pad->DigitPressed(5);
    // 5 is below the minimum of 40, which gives the next steps an invalid state to start from.
    QVERIFY(!pad->ValidValue());

    // SetValue rebuilds the text only; the validity waits for a key or the next activation.
    pad->SetValue(72);
    QCOMPARE(pad->text(), QStringLiteral("FTP 72 W"));
    QVERIFY(!pad->ValidValue());
    // Going inactive and active again makes the keypad judge the stored 72 afresh, and it lies
    // within 40 to 300.
    pad->SetActive(false);
    pad->SetActive(true);
    QVERIFY(pad->ValidValue());

    // A lowered maximum keeps the value above it.
    pad->SetMaxValue(50);
    QCOMPARE(pad->GetValue(), quint64(72));
    // Changing the units rebuilds the text, which shows that the 72 above the new maximum of 50 is
    // also what gets displayed.
    pad->SetUnits("watts");
    QCOMPARE(pad->text(), QStringLiteral("FTP 72 watts"));
}

// A swipe is told by its speed, length over time: the rows expect none at 600 px/s and one at 1111
// px/s. Where no swipe is expected, toLeft is a filler that the test does not look at.
void TestWidgets::swipe_data()
{
    QTest::addColumn<QPointF>("move");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<bool>("swipe");
    QTest::addColumn<bool>("toLeft");
    QTest::newRow("300 px in 0.2 s to the left (1500 px/s)") << QPointF(-300, 0) << 0.2 << true << true;
    QTest::newRow("300 px in 0.2 s to the right") << QPointF(300, 0) << 0.2 << true << false;
    QTest::newRow("300 px in 0.5 s (600 px/s)") << QPointF(-300, 0) << 0.5 << false << false;
    // The length is taken along the diagonal, sqrt(300^2 + 400^2) = 500 px, and 500 / 0.45 is 1111
    // px/s. The negative x makes it a swipe to the left.
    QTest::newRow("diagonal 500 px in 0.45 s (1111 px/s)") << QPointF(-300, 400) << 0.45 << true << true;
    // With no time between press and release the speed has no finite value. A move of 10 px then
    // counts as a swipe, while the next row, with no move, does not.
    QTest::newRow("same frame, moved") << QPointF(-10, 0) << 0.0 << true << true;
    QTest::newRow("same frame, not moved") << QPointF(0, 0) << 0.0 << false << false;
}

void TestWidgets::swipe()
{
    QFETCH(QPointF, move);
    QFETCH(double, seconds);
    QFETCH(bool, swipe);
    QFETCH(bool, toLeft);

    // Created before the detector, so the scope is in place when the detector starts and outlives
    // it.
    Clock clock;
    auto detector = Started(std::make_unique<DragDetector>());
    QSignalSpy spy(detector.get(), &DragDetector::SwipeToClose);
    const QPointF start(600, 400);
    detector->OnPointerDown(start);
    // The time between press and release comes from this step alone, so the speed in a row is
    // exact on a slow machine too.
    clock.scheduler.Advance(seconds);
    detector->OnPointerUP(start + move);
    QCOMPARE(spy.size(), swipe ? 1 : 0);
    if (swipe)
        QCOMPARE(spy.at(0).at(0).toBool(), toLeft);
    // The release puts the touch time back to zero, whether or not it was a swipe.
    QCOMPARE(detector->TimeTouched(), 0.0);

    // A release without a press is no swipe.
    detector->OnPointerUP(start + move);
    QCOMPARE(spy.size(), swipe ? 1 : 0);
}

void TestWidgets::dragMovesThePopupKeepingTheGrab()
{
    Clock clock;
    auto detector = Started(std::make_unique<DragDetector>());
    // The position has to be set before the press, which fixes the grab: (130, 60) lies (30, 10)
    // inside a popup at (100, 50).
    detector->SetPosition(QPointF(100, 50));
    detector->OnPointerDown(QPointF(130, 60));
    detector->OnDrag(QPointF(200, 200));
    QCOMPARE(detector->popupPosition(), QPointF(0, 0));  // no popup to move
    detector->SetMovesPopup(true);
    // The same point as before and no new press, so the flag is the one difference. The grab taken
    // at the press is still in force.
    detector->OnDrag(QPointF(200, 200));
    // The pointer minus the grab: (200 - 30, 200 - 10).
    QCOMPARE(detector->popupPosition(), QPointF(170, 190));
}

// The number is the first unbroken run of digits in the name, read as decimal, so "Row12 of 40"
// gives 12 and "007" gives 7.
void TestWidgets::optionNumber_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("number");  // -1: none
    QTest::newRow("Option 3") << "Option 3" << 3;
    QTest::newRow("first run of digits") << "Row12 of 40" << 12;
    QTest::newRow("leading zeros") << "Option 007" << 7;
    QTest::newRow("digits only") << "15" << 15;
    QTest::newRow("no digits") << "Option" << -1;
    QTest::newRow("empty") << "" << -1;
    // 99999999999 is more than an int can hold (2147483647), and gives no number rather than a
    // truncated one.
    QTest::newRow("too long for a number") << "Option 99999999999" << -1;
}

void TestWidgets::optionNumber()
{
    QFETCH(QString, name);
    QFETCH(int, number);
    const auto found = DropdownOption::OptionNumber(name);
    // -1 can stand for "none" because a run of digits has no sign and so cannot yield it.
    QCOMPARE(found.value_or(-1), number);
}

void TestWidgets::optionClickRaisesTheSharedEvent()
{
    // The spy listens to the object shared by the options, not to one of them, so a click on
    // either would be counted.
    QSignalSpy spy(&DropdownOption::Events(), &DropdownOptionEvents::OptionSelected);
    DropdownOption third, unnamed;
    third.setObjectName("Option 3");
    third.ClickedOnOption();
    // An option without a number in its object name raises no event, hence a count of 1 after two
    // clicks.
    unnamed.ClickedOnOption();
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 3);
}

// 3725 is 1 * 3600 + 2 * 60 + 5. The hours are padded to two digits but neither wrap at 24 nor
// stop at 99: 360000 / 3600 = 100.
void TestWidgets::secondsToHours_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << qint64(0) << "00:00:00";
    QTest::newRow("3725") << qint64(3725) << "01:02:05";
    QTest::newRow("35999, last with a leading zero") << qint64(35999) << "09:59:59";
    QTest::newRow("36000") << qint64(36000) << "10:00:00";
    QTest::newRow("100 hours") << qint64(360000) << "100:00:00";
    QTest::newRow("negative reads as 0") << qint64(-5) << "00:00:00";
}

void TestWidgets::secondsToHours()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    QCOMPARE(TimeConvert::SecondsToHours(seconds), text);
}

// There is no hour part, so the minutes run on: 3600 / 60 = 60. A negative count is taken as 0 as
// a whole, not part by part.
void TestWidgets::secondsToMinutes_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("59") << qint64(59) << "00:59";
    QTest::newRow("125") << qint64(125) << "02:05";
    QTest::newRow("599, last with a leading zero") << qint64(599) << "09:59";
    QTest::newRow("600") << qint64(600) << "10:00";
    QTest::newRow("3600: minutes beyond 59") << qint64(3600) << "60:00";
    QTest::newRow("negative reads as 0") << qint64(-61) << "00:00";
}

void TestWidgets::secondsToMinutes()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    QCOMPARE(TimeConvert::SecondsToMinutes(seconds), text);
}

void TestWidgets::parseDateTime()
{
    const auto stamp = TimeConvert::ParseDateTimeFromString("Time: 14:30:05 / Date: 23.01.24");
    QVERIFY(stamp.has_value());
    // The date reads day, month, two-digit year, and 24 has to mean 2024. Qt's own parsing of a
    // two-digit year defaults to the 1900s.
    QCOMPARE(stamp->date(), QDate(2024, 1, 23));
    QCOMPARE(stamp->time(), QTime(14, 30, 5));
    QVERIFY(!TimeConvert::ParseDateTimeFromString("no stamp").has_value());
    // The hour a daylight-saving zone skips in spring is read as written.
    const auto skipped = TimeConvert::ParseDateTimeFromString("Time: 02:30:00 / Date: 29.03.26");
    QVERIFY(skipped.has_value());
    QCOMPARE(skipped->time(), QTime(2, 30));
    // From 02:30 to 03:00 is 1800 s. Stamps in the local time of a zone that skips this hour could
    // not keep that distance.
    QCOMPARE(skipped->secsTo(*TimeConvert::ParseDateTimeFromString("Time: 03:00:00 / Date: 29.03.26")), 1800);
}

// The imperial flag chooses the en-US form with a 12-hour clock and AM or PM, otherwise the form
// is a 24-hour clock with a padded hour. Midnight shows the difference best: 12:00 AM against
// 00:00.
void TestWidgets::clock_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<bool>("imperial");
    QTest::addColumn<QString>("text");
    const QDateTime afternoon(QDate(2024, 1, 2), QTime(15, 5));
    const QDateTime morning(QDate(2024, 1, 6), QTime(9, 7));
    QTest::newRow("en-US afternoon") << afternoon << true << "Tue 3:05 PM";
    QTest::newRow("en-US morning") << morning << true << "Sat 9:07 AM";
    QTest::newRow("invariant afternoon") << afternoon << false << "Tue 15:05";
    QTest::newRow("invariant morning") << morning << false << "Sat 09:07";
    QTest::newRow("invariant midnight") << QDateTime(QDate(2027, 1, 1), QTime(0, 0)) << false << "Fri 00:00";
    QTest::newRow("en-US midnight") << QDateTime(QDate(2027, 1, 1), QTime(0, 0)) << true << "Fri 12:00 AM";
}

void TestWidgets::clock()
{
    QFETCH(QDateTime, now);
    QFETCH(bool, imperial);
    QFETCH(QString, text);
    // Declared before the panel, which is given its address, so that it is destroyed after it.
    Platform::FakeDeviceFacts device;
    device.SetNow(now);
    InfoPanel panel(&device);
    panel.UpdateTimeAndBattarey(imperial);
    QCOMPARE(panel.timeText(), text);
}

void TestWidgets::battery_data()
{
    QTest::addColumn<double>("level");  // negative: no battery
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("low");
    QTest::newRow("0.14 is low") << 0.14 << true << "14%" << true;
    QTest::newRow("0.15 is not") << 0.15 << true << "15%" << false;
    QTest::newRow("0.146 rounds to 15 but is low") << 0.146 << true << "15%" << true;
    QTest::newRow("whole percent") << 0.4567 << true << "46%" << false;
    QTest::newRow("full") << 1.0 << true << "100%" << false;
    // An empty battery is a real reading and stays visible, unlike a device without one.
    QTest::newRow("empty") << 0.0 << true << "0%" << true;
    QTest::newRow("no battery: hidden") << -1.0 << false << "" << false;
}

void TestWidgets::battery()
{
    QFETCH(double, level);
    QFETCH(bool, visible);
    QFETCH(QString, text);
    QFETCH(bool, low);
    Platform::FakeDeviceFacts device;
    // A negative level is a marker of the table and is not passed on: the fake keeps its initial
    // state, which the panel has to show as no battery.
    if (level >= 0)
        device.battery = level;
    InfoPanel panel(&device);
    QSignalSpy changed(&panel, &InfoPanel::changed);
    panel.UpdateTimeAndBattarey(false);
    QCOMPARE(panel.batteryVisible(), visible);
    QCOMPARE(panel.batteryText(), text);
    QCOMPARE(panel.batteryLow(), low);
    QCOMPARE(panel.batteryColor(), low ? QColor(0xED, 0x1C, 0x24) : QColor(Qt::white));
    // One notice covers the whole update, although time and battery were both filled in.
    QCOMPARE(changed.size(), 1);
    panel.UpdateTimeAndBattarey(false);
    QCOMPARE(changed.size(), 1);  // nothing new, no notice
}

// Every answer refreshes the bar, but within a minute it asks the device for nothing more than the time.
void TestWidgets::readOncePerMinute()
{
    Platform::FakeDeviceFacts device;
    device.battery = 0.5;
    device.SetNow(QDateTime(QDate(2024, 1, 2), QTime(15, 5, 0)));
    InfoPanel panel(&device);
    QSignalSpy changed(&panel, &InfoPanel::changed);
    panel.UpdateTimeAndBattarey(false);
    QCOMPARE(device.batteryReads, 1);
    // The level drops without a new minute, so the panel must go on showing 50% through the three
    // updates that follow.
    device.battery = 0.4;
    for (int second : {1, 30, 59}) {
        device.SetNow(QDateTime(QDate(2024, 1, 2), QTime(15, 5, second)));
        panel.UpdateTimeAndBattarey(false);
    }
    QCOMPARE(device.batteryReads, 1);
    QCOMPARE(panel.batteryText(), QStringLiteral("50%"));
    QCOMPARE(changed.size(), 1);

    // The next minute: the clock and the battery at once.
    device.SetNow(QDateTime(QDate(2024, 1, 2), QTime(15, 6, 0)));
    panel.UpdateTimeAndBattarey(false);
    QCOMPARE(device.batteryReads, 2);
    QCOMPARE(panel.timeText(), QStringLiteral("Tue 15:06"));
    QCOMPARE(panel.batteryText(), QStringLiteral("40%"));
    // Clock and battery both changed in this update, which still adds a single notice.
    QCOMPARE(changed.size(), 2);

    // The location's units change within the minute: its clock shows at once.
    panel.UpdateTimeAndBattarey(true);
    QCOMPARE(panel.timeText(), QStringLiteral("Tue 3:06 PM"));
    QCOMPARE(changed.size(), 3);
}

void TestWidgets::toggleKnob()
{
    // Not built through Started, because the motion spy has to be attached between setting the
    // value and starting the scene to count the first motion.
    auto toggle = std::make_unique<ToggleAnimation>();
    toggle->SetValueWithoutNotify(true);
    QSignalSpy motion(toggle.get(), &ToggleAnimation::motionChanged);
    Platform::SceneNode::StartScene(toggle.get());
    // The motion at the start has its own length and easing, 100 ms with OutQuad. The change of
    // value below switches to 250 ms with OutCubic.
    QCOMPARE(toggle->durationMs(), 100);
    QCOMPARE(toggle->easingType(), int(QEasingCurve::OutQuad));

    QSignalSpy changes(toggle.get(), &ToggleAnimation::ValueChanged);
    QSignalSpy states(toggle.get(), &ToggleAnimation::isOnChanged);
    toggle->SetValue(false);
    QVERIFY(!toggle->isOn());
    QCOMPARE(changes.size(), 1);
    QCOMPARE(toggle->durationMs(), 250);
    QCOMPARE(toggle->easingType(), int(QEasingCurve::OutCubic));
    // Raised again with the same state: the listeners hear it, the knob stays.
    toggle->SetValue(false);
    QCOMPARE(changes.size(), 2);
    QCOMPARE(states.size(), 1);
    // One motion from the scene start and one from the first switch to off. The repeated value
    // adds none.
    QCOMPARE(motion.size(), 2);
}

void TestWidgets::exitButtonLogsAndQuits()
{
    Platform::LogCapture log;
    ExitButton button;
    int quits = 0;
    // Replaces the action behind the button, so the click is counted and the test process goes on.
    button.quit = [&] { ++quits; };
    button.Click();
    QCOMPARE(quits, 1);
    QVERIFY(log.Contains("Quitting application"));
}

void TestWidgets::ageSelector_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("steps");  // '+' increase, '-' decrease
    QTest::addColumn<int>("value");

    // Bounds 18..99.
    QTest::newRow("one up") << 30 << "+" << 31;
    QTest::newRow("two down") << 30 << "--" << 28;
    QTest::newRow("at the maximum increasing stays") << 99 << "++" << 99;
    QTest::newRow("at the minimum decreasing stays") << 18 << "-" << 18;
    // A value above the bounds is not pulled back to 99. At 400 the increase is refused, then the
    // decrease gives 399.
    QTest::newRow("a preset above the maximum steps down only") << 400 << "+-" << 399;
}

void TestWidgets::ageSelector()
{
    QFETCH(int, start);
    QFETCH(QString, steps);
    QFETCH(int, value);
    AgeSelector selector;
    selector.SetBounds(18, 99);
    selector.SetValue(start);
    // Attached after the preset, so that setting the start value is not counted as a change.
    QSignalSpy changed(&selector, &AgeSelector::ageChanged);
    for (QChar c : steps)
        c == u'+' ? selector.IncreaseAge() : selector.DecreaseAge();
    QCOMPARE(selector.GetValue(), value);
    QCOMPARE(selector.text(), QString::number(value));
    // This equation holds while no row returns to its start: "+-" from 30 would raise changes and
    // end at 30 again.
    QCOMPARE(changed.count() > 0, value != start);
}

// Runs on a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestWidgets)
#include "tst_widgets.moc"
