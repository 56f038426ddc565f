// SPDX-License-Identifier: Apache-2.0
// The rider: the phone check, the fitness-data panels, the estimates and the confirmation.
#include "BookingFixture.h"

#include "web/models/RecordJson.h"

using namespace BookingTest;

namespace {

// The weight has a fraction so that the tests can see it dropped. BikeId is empty, so a bike
// number in a sent booking has to come from the flow and not from this record.
const QByteArray Ann =
    R"({"BeltId":"HR-7","BikeId":"","FTP":230,"FirstName":"Ann","MaxPulse":188,"PhoneNumber":"46701234","Weight":72.8,"WeightUnits":"kg"})";

// Returns the body of the newest confirmBooking request, so after a second try it is the second
// booking that is read. With no such request the result is a default model, whose fields then fail
// the caller's comparisons.
Web::Models::BookingModel SentBooking(const Fixture &f)
{
    // The index is signed because the loop runs down past zero: with no requests it starts at -1
    // and the body is skipped, where an unsigned index would wrap round.
    for (qsizetype i = f.http.Count() - 1; i >= 0; --i) {
        if (f.NameAt(i) == u"confirmBooking")
            return Web::Models::ParseRecord<Web::Models::BookingModel>(QByteArrayView(f.http.At(i).body)).value();
    }
    return {};
}

}  // namespace

// Qt Test runs every private slot as a test and calls the matching _data slot first to fill its
// table of rows. A test that needs panels builds its own Fixture, so no rider, request or popup
// carries over. The usual rhythm is to press something, answer the request it made by name and
// status, call Settle so that the panels finish changing, and only then look at which panel shows.
class TestBookingRider : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void countryCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<quint64>("value");
        QTest::newRow("+46") << "+46" << quint64(46);
        // Each leading plus is skipped, not just the first.
        QTest::newRow("++1") << "++1" << quint64(1);
        QTest::newRow("no plus") << "44" << quint64(44);
        QTest::newRow("empty") << "" << quint64(0);
        QTest::newRow("plus only") << "+" << quint64(0);
        // A code must be a number as a whole: the leading 4 is not kept, the result is 0.
        QTest::newRow("not a number") << "+4a" << quint64(0);
        // The result is unsigned, so a minus sign has to give 0 and must not wrap round to a huge
        // number.
        QTest::newRow("negative") << "-46" << quint64(0);
    }
    void countryCode()
    {
        QFETCH(QString, code);
        QFETCH(quint64, value);
        QCOMPARE(EnterPhoneNumberPanel::ParsePhoneCode(code), value);
    }

    void countryCodeFillsTheKeypad()
    {
        Fixture f;
        f.main->TryToShowPopup(f.p.phonePanel);
        f.Settle();
        // The country code comes from the machine's state, so the keypad has its prefix once this
        // request is answered.
        QVERIFY(f.Answer(QStringLiteral("GetCurrentState"), 200, Fixture::State(QStringLiteral("+46"))));
        QCOMPARE(f.p.phonePanel->keypad()->GetValue(), quint64(46));
        // The prefix alone is not a phone number: with 46 in the keypad and no digit typed, the
        // rider cannot confirm.
        QVERIFY(!f.p.phonePanel->confirmInteractable());
        f.p.phonePanel->ResetPhoneValue();
        // A failed state request must not wipe the prefix: after the reset and a status 500 the
        // keypad still holds the 46 from the earlier answer.
        f.Answer(QStringLiteral("GetCurrentState"), 500, "");
        QCOMPARE(f.p.phonePanel->keypad()->GetValue(), quint64(46));
    }

    // Follows a known rider from the phone check straight to the summary, through the sending, and
    // on to the moment when the flow forgets them. The false given to ToPhonePanel means a bike
    // that is not a Watt bike, which is why no weight or FTP step comes between.
    void registeredRiderOnAnOrdinaryBike()
    {
        Fixture f;
        f.ToPhonePanel(false);
        f.Registered(Ann);
        QVERIFY(f.Shows(f.p.confirmPanel));
        ConfirmPanel *c = f.p.confirmPanel;
        QCOMPARE(c->hrSensorText(), QStringLiteral("Personal (ID: HR-7)"));
        QCOMPARE(c->userText(), QStringLiteral("Ann, are you ready to ride?"));
        // The 72.8 kg of the record are cut to 72, not rounded to 73. The same whole number has to
        // reach the keypad, the FTP estimate and the booking that is sent, as the checks below
        // show.
        QCOMPARE(c->weightText(), QStringLiteral("72 kg"));
        QCOMPARE(c->maxHRText(), QStringLiteral("188 bpm"));
        QCOMPARE(c->ftpText(), QStringLiteral("230 W"));
        QVERIFY(c->hrSensorBar());
        QVERIFY(c->maxHRBar());
        // The weight has a text even here, but its bar stays hidden on an ordinary bike; the bars
        // for the belt and the maximum pulse are the ones that show.
        QVERIFY(!c->weightBar());
        QVERIFY(c->confirmInteractable());
        QCOMPARE(f.p.weightPanel->weightKeypad()->GetValue(), quint64(72));
        QCOMPARE(f.p.estimateFTPPanel->Weight(), 72.0f);

        c->ConfirmBooking();
        // While the booking is on its way the button is off, so a second press cannot send it
        // twice.
        QVERIFY(c->loadingVisible());
        QVERIFY(!c->confirmInteractable());
        QCOMPARE(f.CountNamed(QStringLiteral("HideBookedUsers")), 1);
        const auto sent = SentBooking(f);
        QCOMPARE(sent.SessionId, QStringLiteral("S1"));
        QCOMPARE(sent.User.Weight, 72.0);
        QCOMPARE(sent.User.BeltId, QStringLiteral("HR-7"));
        // The record has no bike, so 107 is the bike chosen earlier in the flow, put into the user
        // before sending.
        QCOMPARE(sent.User.BikeId, QStringLiteral("107"));
        QCOMPARE(sent.User.PhoneNumber, QStringLiteral("46701234"));
        QCOMPARE(sent.User.WeightUnits, QStringLiteral("kg"));
        QVERIFY(f.Answer(QStringLiteral("confirmBooking"), 200, ""));
        // The wait is split in two on purpose. After the first 0.3 the blocker is gone but the
        // rider's data are still there; after the second the panel is closed and the data are
        // cleared. One long wait would hide that order.
        f.Settle(0.3);
        QVERIFY(!c->loadingVisible());
        QVERIFY(!f.p.manager->blockerVisible());
        // The booking says who rides which bike.
        QCOMPARE(f.notifications, QStringList{QStringLiteral("Ann is booked on bike %1.").arg(f.p.flow->BikeNumber())});
        QCOMPARE(f.p.flow->GetUser().BeltId, QStringLiteral("HR-7"));
        f.Settle(0.3);
        // A cleared belt or bike is the text "0", not an empty string. Code that tests for a
        // missing belt has to tell the two apart.
        QCOMPARE(f.p.flow->GetUser().BeltId, QStringLiteral("0"));
        QCOMPARE(f.p.flow->GetUser().BikeId, QStringLiteral("0"));
        QVERIFY(!c->activeSelf());
    }

    // A refusal must cost the rider nothing: the panel, the session, the bike and the blocker all
    // stay, so that the same booking can be sent again without going through the flow once more.
    void refusedBookingStaysOnScreen()
    {
        Fixture f;
        f.ToPhonePanel(false);
        f.Registered(Ann);
        ConfirmPanel *c = f.p.confirmPanel;
        c->ConfirmBooking();
        // On its way, the booking keeps the panel: back does nothing.
        c->OnBackButtonPressed();
        // Settle gives a wrongly started change of panel the time to finish, so the check after it
        // would notice if back had been obeyed.
        f.Settle();
        QVERIFY(f.Shows(c));
        QVERIFY(f.Answer(QStringLiteral("confirmBooking"), 500, "Status 500"));
        f.Settle();
        QVERIFY(f.Shows(c));
        QVERIFY(!c->loadingVisible());
        QVERIFY(c->confirmInteractable());
        // The fields are cleared after a success and not after a failure. If the session or the
        // bike were lost here, the second try would have nothing valid to send.
        QCOMPARE(f.p.flow->GetSessionID(), QStringLiteral("S1"));
        QCOMPARE(f.p.flow->GetUser().BikeId, QStringLiteral("107"));
        QVERIFY(f.p.manager->blockerVisible());
        QVERIFY(f.notifications.contains(ConfirmPanel::NotSavedMessage));
        // Sent again, it goes through.
        c->ConfirmBooking();
        QCOMPARE(SentBooking(f).User.BikeId, QStringLiteral("107"));
    }

    // The reply to a phone check can arrive when the rider has already left the phone panel. It
    // must then neither move the flow on to another panel nor register the rider, even though it
    // reports a success.
    void aCheckAnsweredAfterGoingBackIsDropped()
    {
        Fixture f;
        f.ToPhonePanel(false);
        for (int d : {7, 0, 1, 2, 3, 4, 5, 6})
            f.p.phonePanel->keypad()->DigitPressed(d);
        f.p.phonePanel->OnConfirmButtonClicked();
        QVERIFY(f.p.phonePanel->loadingVisible());
        f.p.phonePanel->MoveToPreviousScreen();
        f.Settle();
        QVERIFY(f.Shows(f.p.bikeChoosePanel));
        QVERIFY(f.Answer(QStringLiteral("ConfirmPhone"), 200,
                         Envelope(R"({"IsSuccess":true,"Message":"","User":)" + Ann + "}")));
        f.Settle();
        QVERIFY(f.Shows(f.p.bikeChoosePanel));
        // The flag has three states: true, false and unset. Comparing with true lets both false
        // and unset pass, since either one means that the late answer was not taken.
        QVERIFY(f.p.flow->userIsRegistered != true);
    }

    // The machine's own message is shown whether it comes with a success or with a refusal.
    void unknownNumberShowsTheMachinesMessage_data()
    {
        // Both rows send the same envelope, and the status alone differs. The text must come from
        // the envelope's Message in either case and not from a general text for failed requests.
        QTest::addColumn<int>("status");
        QTest::newRow("answered") << 200;
        QTest::newRow("refused with the message as its body") << 400;
    }
    void unknownNumberShowsTheMachinesMessage()
    {
        QFETCH(int, status);
        Fixture f;
        f.ToPhonePanel(false);
        for (int d : {7, 0, 9, 9, 9})
            f.p.phonePanel->keypad()->DigitPressed(d);
        f.p.phonePanel->OnConfirmButtonClicked();
        QVERIFY(f.p.phonePanel->loadingVisible());
        QVERIFY(!f.p.phonePanel->confirmInteractable());
        // The typed digits follow the country code: 46 and then 70999 make 4670999, sent without a
        // plus sign.
        QCOMPARE(f.Query(f.PendingNamed(QStringLiteral("ConfirmPhone")), "phoneNumber"), QStringLiteral("4670999"));
        f.Answer(QStringLiteral("ConfirmPhone"), status,
                 Envelope(R"({"IsSuccess":false,"Message":"No rider with <b>that</b> number","User":{}})"));
        f.Settle();
        QVERIFY(f.Shows(f.p.phonePanel));
        QVERIFY(f.p.phonePanel->phoneNumberErrorVisible());
        // The tags are expected back unchanged: the panel's text neither strips nor escapes them,
        // so whatever displays it receives the machine's message as it was sent.
        QCOMPARE(f.p.phonePanel->phoneNumberErrorText(), QStringLiteral("No rider with <b>that</b> number"));
        QVERIFY(f.p.phonePanel->confirmInteractable());
    }

    // The rows fix the order of choice: a first name wins over a phone number, the number is used
    // when there is no name, and with neither the text just says "The rider". Blanks around a name
    // are trimmed, so " Ann " reads as "Ann".
    void bookedMessage_data()
    {
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("message");
        QTest::newRow("member") << "Ann"
                                << "46701234"
                                << "Ann is booked on bike 7.";
        QTest::newRow("name with blanks") << " Ann "
                                          << ""
                                          << "Ann is booked on bike 7.";
        QTest::newRow("guest with a number") << ""
                                             << "46701234"
                                             << "The rider with the phone number 46701234 is booked on bike 7.";
        QTest::newRow("nothing known") << ""
                                       << ""
                                       << "The rider is booked on bike 7.";
    }
    void bookedMessage()
    {
        QFETCH(QString, firstName);
        QFETCH(QString, phone);
        QFETCH(QString, message);
        QCOMPARE(ConfirmPanel::BookedMessage(firstName, phone, QStringLiteral("7")), message);
    }

    // A lookup that gets no readable answer says which control tries it again: the phone panel's "Find rider".
    void failedLookupNamesTheControlToPressAgain()
    {
        Fixture f;
        f.ToPhonePanel(false);
        for (int d : {7, 0, 9, 9, 9})
            f.p.phonePanel->keypad()->DigitPressed(d);
        f.p.phonePanel->OnConfirmButtonClicked();
        // The body "busy" is not an envelope, so there is no message of the machine to show and
        // the panel has to use its own text. The 400 above differs in having a readable envelope.
        f.Answer(QStringLiteral("ConfirmPhone"), 503, "busy");
        f.Settle();
        QVERIFY(f.Shows(f.p.phonePanel));
        QVERIFY(f.p.phonePanel->phoneNumberErrorVisible());
        // Only the end of the text is compared, which leaves its beginning free to change. The
        // second argument prints the actual text when the check fails.
        QVERIFY2(f.p.phonePanel->phoneNumberErrorText().endsWith(QStringLiteral("press Find rider again.")),
                 qPrintable(f.p.phonePanel->phoneNumberErrorText()));
        QVERIFY(f.p.phonePanel->confirmInteractable());
    }

    void greeting_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << ""
                               << "Are you ready to ride?";
        // QString() is null while "" is empty but not null. Both must lead to the greeting without
        // a name, and neither may leave a comma at the start.
        QTest::newRow("none") << QString() << "Are you ready to ride?";
        QTest::newRow("Ann") << "Ann"
                             << "Ann, are you ready to ride?";
    }
    void greeting()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        Fixture f;
        f.p.flow->SetName(name);
        QCOMPARE(f.p.confirmPanel->userText(), text);
    }

    // On a Watt bike a registered rider goes back to where the belt was chosen, and that choice is
    // undone: to the belt list if lending is true, otherwise to the question. An unregistered one
    // goes back to the FTP. On an ordinary bike a registered rider returns to the phone number and
    // others to the maximum pulse, and the belt is kept.
    void backFromTheConfirmation_data()
    {
        QTest::addColumn<bool>("watt");
        QTest::addColumn<int>("registered");  // -1 unset
        QTest::addColumn<int>("lending");
        QTest::addColumn<QString>("goesTo");
        QTest::addColumn<bool>("beltReset");
        QTest::newRow("watt, registered, lent belt") << true << 1 << 1 << "selectHRSensorPanel" << true;
        QTest::newRow("watt, registered, own belt") << true << 1 << 0 << "heartRateQuestionPanel" << true;
        QTest::newRow("watt, registered, no belt") << true << 1 << -1 << "heartRateQuestionPanel" << true;
        QTest::newRow("watt, unregistered") << true << 0 << 1 << "ftpPanel" << false;
        // With a Watt bike and no answer yet on registration, back has no panel to go to, so the
        // summary stays. On an ordinary bike the same unset value is treated like unregistered.
        QTest::newRow("watt, registration unset: stays") << true << -1 << 1 << "confirmPanel" << false;
        QTest::newRow("other, registered") << false << 1 << -1 << "enterPhoneNumberPanel" << false;
        QTest::newRow("other, unregistered") << false << 0 << 1 << "maxHRPanel" << false;
        QTest::newRow("other, unset") << false << -1 << -1 << "maxHRPanel" << false;
    }
    void backFromTheConfirmation()
    {
        QFETCH(bool, watt);
        QFETCH(int, registered);
        QFETCH(int, lending);
        QFETCH(QString, goesTo);
        QFETCH(bool, beltReset);
        // Turns the table's number into the three-state flag: -1 gives an empty optional, 0 gives
        // false and 1 gives true.
        auto tri = [](int v) { return v < 0 ? std::optional<bool>() : std::optional<bool>(v == 1); };
        Fixture f;
        ConfirmPanel *c = f.p.confirmPanel;
        f.p.flow->SetBikeType(watt);
        f.p.flow->userIsRegistered = tri(registered);
        f.p.flow->lendingHeartRate = tri(lending);
        f.p.flow->SetHRSensor(QStringLiteral("HRM-1"), QStringLiteral("Studio belt 01"));
        f.main->TryToShowPopup(c);
        f.Settle();
        c->OnBackButtonPressed();
        // Straight after the press the belt is still set in every row. Where it is reset, that
        // happens during the change of panel, so the summary does not lose its belt while it is
        // still on screen.
        QCOMPARE(f.p.flow->GetUser().BeltId, QStringLiteral("HRM-1"));
        f.Settle();
        // Guards the next line, which would otherwise use a null pointer when no popup is showing.
        QVERIFY(f.Current());
        QCOMPARE(f.Current()->objectName(), goesTo);
        QCOMPARE(f.p.flow->GetUser().BeltId, beltReset ? QStringLiteral("0") : QStringLiteral("HRM-1"));
        // The reset clears the two parts differently: the id becomes "0", the display name becomes
        // empty.
        QCOMPARE(f.p.flow->BeltDisplayName(), beltReset ? QString() : QStringLiteral("Studio belt 01"));
    }

    void ordinaryBikeWithoutABeltCannotBeSent()
    {
        Fixture f;
        ConfirmPanel *c = f.p.confirmPanel;
        f.p.flow->SetBikeType(false);
        f.p.flow->SetHRSensor(QString(), QString());
        f.main->TryToShowPopup(c);
        f.Settle();
        QVERIFY(c->errorBar());
        QVERIFY(!c->confirmInteractable());
        // The method is called directly, past the disabled button. It has to check for the belt
        // itself, and the count of 0 shows that no request left.
        c->ConfirmBooking();
        QCOMPARE(f.CountNamed(QStringLiteral("confirmBooking")), 0);
        // The cleared value "0" counts as a belt.
        f.p.flow->ResetAllFields();
        // Closing and opening the panel makes this a fresh activation, so the bars are checked as
        // they stand for the belt the flow has now.
        c->SetActive(false);
        c->SetActive(true);
        QVERIFY(!c->errorBar());
        QVERIFY(c->confirmInteractable());
    }

    // The way out of the missing belt: the summary opens the belt list, and picking a belt leads
    // back to the summary. An unregistered rider on an ordinary bike goes on to the maximum pulse
    // from the same list.
    void registeredRiderWithoutABeltBorrowsOne()
    {
        Fixture f;
        f.ToPhonePanel(false);
        f.Registered(R"({"BeltId":"","FirstName":"","PhoneNumber":"46700000001","WeightUnits":"kg"})");
        ConfirmPanel *c = f.p.confirmPanel;
        QVERIFY(f.Shows(c));
        QVERIFY(c->errorBar());
        QVERIFY(!c->confirmInteractable());
        c->LendBelt();
        f.Settle();
        QVERIFY(f.Shows(f.p.selectHRSensorPanel));
        f.Answer(QStringLiteral("GetLocationBelts"), 200, Envelope(R"([{"Id":"HRM-1","Name":"Studio belt 01"}])"));
        f.p.selectHRSensorPanel->Buttons().first()->OnClick();
        f.Settle();
        QVERIFY(f.Shows(c));
        QVERIFY(!c->errorBar());
        QVERIFY(c->confirmInteractable());
        QVERIFY(c->hrSensorBar());
        // A lent belt is shown by its name and id, whereas the rider's own belt reads "Personal"
        // with the id.
        QCOMPARE(c->hrSensorText(), QStringLiteral("Studio belt 01 (ID: HRM-1)"));
        c->ConfirmBooking();
        QVERIFY(f.Answer(QStringLiteral("confirmBooking"), 200, QByteArray()));
        QCOMPARE(SentBooking(f).User.BeltId, QStringLiteral("HRM-1"));
        // Borrowing a belt replaces the belt alone; the phone number of the rider's record still
        // goes out with the booking.
        QCOMPARE(SentBooking(f).User.PhoneNumber, QStringLiteral("46700000001"));
    }

    void ftpEstimate_data()
    {
        QTest::addColumn<int>("gender");
        QTest::addColumn<int>("level");
        QTest::addColumn<float>("weight");
        QTest::addColumn<bool>("metric");
        QTest::addColumn<int>("age");
        QTest::addColumn<int>("ftp");
        // 161 W for 70 kg is 2.3 W a kilogram, the same rate as in the 50 kg row below, where it
        // gives 115 W.
        QTest::newRow("male 3, 70 kg, 25") << 0 << 3 << 70.0f << true << 25 << 161;
        QTest::newRow("female 5, 60 kg, 40") << 1 << 5 << 60.0f << true << 40 << 160;
        QTest::newRow("male 1, 150 lb, 30") << 0 << 1 << 150.0f << false << 30 << 68;
        // 200 lb are 90.7184 kg. A rougher factor of 0.45 would make them 90 kg and the estimate
        // too low, so this row pins the exact factor.
        QTest::newRow("male 5, 200 lb, 25: 0.453592 kg a pound") << 0 << 5 << 200.0f << false << 25 << 362;
        // In 64-bit arithmetic 2.3 times 50 comes out just under 115, and cutting off the fraction
        // would leave 114. As a 32-bit float the product rounds to exactly 115, so changing the
        // type to double would shift this result by a watt.
        QTest::newRow("male 3, 50 kg, 30: 32-bit arithmetic") << 0 << 3 << 50.0f << true << 30 << 115;
        // A low weight, the lowest level and a high age together would push the estimate under
        // zero; it stops at 0.
        QTest::newRow("male 1, 40 kg, 90: never below 0") << 0 << 1 << 40.0f << true << 90 << 0;
        QTest::newRow("female 2, 50 kg, 31") << 1 << 2 << 50.0f << true << 31 << 73;
    }
    void ftpEstimate()
    {
        QFETCH(int, gender);
        QFETCH(int, level);
        QFETCH(float, weight);
        QFETCH(bool, metric);
        QFETCH(int, age);
        QFETCH(int, ftp);
        Fixture f;
        EstimateFTPPanel *e = f.p.estimateFTPPanel;
        // The second argument says whether the weight is in kilograms; false means pounds, which
        // are converted before the estimate.
        e->SetWeight(weight, metric);
        e->SetSelectedGender(gender);
        e->SetFitnessLevel(level);
        e->ageSelector()->SetValue(age);
        QCOMPARE(e->FTP(), ftp);
        QCOMPARE(e->ftpText(), QString::number(ftp) + QStringLiteral(" W"));
        // A level outside the table keeps the factor.
        e->SetFitnessLevel(9);
        QCOMPARE(e->FTP(), ftp);
    }

    void estimatesConfirm()
    {
        Fixture f;
        f.main->TryToShowPopup(f.p.ftpPanel);
        f.Settle();
        f.p.ftpPanel->OpenEstimate();
        f.Settle();
        EstimateFTPPanel *e = f.p.estimateFTPPanel;
        // Gender and fitness level are left as the panel starts with them. Those defaults have to
        // give the same 161 W as the row for a male of level 3 with 70 kg and an age of 25.
        e->SetWeight(70, true);
        e->ageSelector()->SetValue(25);
        e->ConfirmButtonPressed();
        f.Settle();
        QVERIFY(f.Shows(f.p.ftpPanel));
        QCOMPARE(f.p.ftpPanel->ftpKeypad()->GetValue(), quint64(161));
        // Confirming the estimate does two things: it fills the keypad of the FTP panel and stores
        // the value in the flow's user. The pulse estimate below has to do the same with its own
        // panel and field.
        QCOMPARE(f.p.flow->GetUser().FTP, 161);
        QVERIFY(f.p.ftpPanel->confirmInteractable());

        f.p.maxHRPanel->OpenEstimate();
        f.Settle();
        EstimateMaxHRPanel *hr = f.p.estimateMaxHRPanel;
        hr->ageSelector()->SetValue(35);
        // The estimate is 220 less the age: 220 - 35 = 185.
        QCOMPARE(hr->BPM(), 185);
        QCOMPARE(hr->bpmText(), QStringLiteral("185 BPM"));
        hr->ConfirmButtonPressed();
        f.Settle();
        QVERIFY(f.Shows(f.p.maxHRPanel));
        QCOMPARE(f.p.maxHRPanel->hrKeypad()->GetValue(), quint64(185));
        QCOMPARE(f.p.flow->GetUser().MaxPulse, 185);
    }

    void ageLimits()
    {
        AgeSelector age;
        // Both limits are allowed values: a step beyond 90 or 14 leaves the age where it is, and a
        // step inwards from either still works.
        age.SetBounds(14, 90);
        age.SetValue(90);
        age.IncreaseAge();
        QCOMPARE(age.GetValue(), 90);
        QVERIFY(!age.canIncrease());
        age.DecreaseAge();
        QCOMPARE(age.GetValue(), 89);
        age.SetValue(14);
        age.DecreaseAge();
        QCOMPARE(age.GetValue(), 14);
        age.IncreaseAge();
        QCOMPARE(age.GetValue(), 15);
    }

    // The longest path without a belt: the question, the weight, the FTP and then the summary. It
    // also goes back once in the middle, to show that the weight panel returns to the question and
    // can be entered again with other units.
    void unregisteredWattRiderWithoutABelt()
    {
        Fixture f;
        f.ToPhonePanel(true);
        f.p.phonePanel->OnContinueUnregisteredPressed();
        f.Settle();
        QVERIFY(f.Shows(f.p.heartRateQuestionPanel));
        // A rider who skipped the phone check has no record and so no belt of their own to offer.
        QVERIFY(!f.p.heartRateQuestionPanel->personalHRSensorButtonVisible());
        f.p.heartRateQuestionPanel->NoHrSensorButtonPressed();
        f.Settle();
        QVERIFY(f.Shows(f.p.weightPanel));
        // The second argument of State selects pounds when true and kilograms when false, as the
        // keypad's units show here and the 80 kg show further down.
        f.Answer(QStringLiteral("GetCurrentState"), 200, Fixture::State(QStringLiteral("+46"), true));
        QCOMPARE(f.p.weightPanel->weightKeypad()->GetUnits(), QStringLiteral("lb"));
        QCOMPARE(f.p.weightPanel->weightKeypad()->MinValue(), quint64(90));
        QCOMPARE(f.p.weightPanel->weightKeypad()->MaxValue(), quint64(440));
        QCOMPARE(f.p.weightPanel->rangeText(), QStringLiteral("90 to 440 lb"));
        // Back returns to the question.
        f.p.weightPanel->GoToPreviousPanel();
        f.Settle();
        QVERIFY(f.Shows(f.p.heartRateQuestionPanel));
        f.p.heartRateQuestionPanel->NoHrSensorButtonPressed();
        f.Settle();
        // This answers every waiting state request, so that no older one is left to arrive later
        // and change the units again.
        f.AnswerAll(QStringLiteral("GetCurrentState"), 200, Fixture::State(QStringLiteral("+46"), false));
        QVERIFY(!f.p.weightPanel->confirmInteractable());
        // 80 lies below the 90 lb minimum seen above. It is typed after the units have changed to
        // kilograms, and the summary later shows it as 80 kg.
        for (int d : {8, 0})
            f.p.weightPanel->weightKeypad()->DigitPressed(d);
        QVERIFY(f.p.weightPanel->confirmInteractable());
        f.p.weightPanel->ConfirmButtonPressed();
        f.Settle();
        QVERIFY(f.Shows(f.p.ftpPanel));
        for (int d : {2, 5, 0})
            f.p.ftpPanel->ftpKeypad()->DigitPressed(d);
        f.p.ftpPanel->ConfirmButtonPressed();
        f.Settle();
        QVERIFY(f.Shows(f.p.confirmPanel));
        ConfirmPanel *c = f.p.confirmPanel;
        QVERIFY(c->weightBar() && c->ftpBar() && c->bikeBar());
        // No belt means no belt bar and no maximum pulse bar. Unlike on an ordinary bike, the
        // booking may still go on to the summary.
        QVERIFY(!c->hrSensorBar());
        QVERIFY(!c->maxHRBar());
        QCOMPARE(c->weightText(), QStringLiteral("80 kg"));
        QCOMPARE(c->ftpText(), QStringLiteral("250 W"));
        QCOMPARE(c->userText(), QStringLiteral("Are you ready to ride?"));
        QCOMPARE(f.p.estimateFTPPanel->Weight(), 80.0f);
    }

    void registeredRiderWithALentBelt()
    {
        Fixture f;
        f.ToPhonePanel(true);
        f.Registered(Ann);
        QVERIFY(f.Shows(f.p.heartRateQuestionPanel));
        QVERIFY(f.p.heartRateQuestionPanel->personalHRSensorButtonVisible());
        f.p.heartRateQuestionPanel->LendingSensorButtonPressed();
        f.Settle();
        QVERIFY(f.Shows(f.p.selectHRSensorPanel));
        QVERIFY(f.p.selectHRSensorPanel->loadingVisible());
        f.Answer(QStringLiteral("GetLocationBelts"), 200,
                 Envelope(R"([{"Id":"HRM-1","Name":"Studio belt 01"},{"Id":"HRM-2","Name":"Studio belt 02"}])"));
        // The second belt is picked below, so a list that always took the first one would fail on
        // the name and the id.
        QCOMPARE(f.p.selectHRSensorPanel->Buttons().size(), 2);
        f.p.selectHRSensorPanel->Buttons().last()->OnClick();
        f.Settle();
        QVERIFY(f.Shows(f.p.confirmPanel));
        QCOMPARE(f.p.confirmPanel->hrSensorText(), QStringLiteral("Studio belt 02 (ID: HRM-2)"));
        QVERIFY(f.p.confirmPanel->hrSensorBar());
        // The buttons are gone once the list has been left, so a pointer to one of them must not
        // be kept beyond that point.
        QVERIFY(f.p.selectHRSensorPanel->Buttons().isEmpty());
    }

    void registeredWattRiderWithTheirOwnBelt()
    {
        Fixture f;
        f.ToPhonePanel(true);
        f.Registered(Ann);
        f.p.heartRateQuestionPanel->PersonalSensorButtonPressed();
        f.Settle();
        QVERIFY(f.Shows(f.p.confirmPanel));
        QCOMPARE(f.p.confirmPanel->hrSensorText(), QStringLiteral("Personal (ID: HR-7)"));
        // The weight panel now goes back to the question.
        f.main->TryToShowPopup(f.p.weightPanel);
        f.Settle();
        f.p.weightPanel->GoToPreviousPanel();
        f.Settle();
        QVERIFY(f.Shows(f.p.heartRateQuestionPanel));
    }

    // Being registered is not enough for the button with the own belt: the record must also have a
    // BeltId that is not empty.
    void ownBeltOnlyForARiderWithOne_data()
    {
        QTest::addColumn<QByteArray>("user");
        QTest::addColumn<bool>("offered");
        QTest::newRow("with a belt") << Ann << true;
        QTest::newRow("without") << QByteArray(R"({"BeltId":"","FirstName":"Bo","WeightUnits":"kg"})") << false;
    }
    void ownBeltOnlyForARiderWithOne()
    {
        QFETCH(QByteArray, user);
        QFETCH(bool, offered);
        Fixture f;
        f.ToPhonePanel(true);
        f.Registered(user);
        QVERIFY(f.Shows(f.p.heartRateQuestionPanel));
        QCOMPARE(f.p.heartRateQuestionPanel->personalHRSensorButtonVisible(), offered);
    }

    void unregisteredRiderOnAnOrdinaryBike()
    {
        Fixture f;
        f.ToPhonePanel(false);
        f.p.phonePanel->OnContinueUnregisteredPressed();
        f.Settle();
        QVERIFY(f.Shows(f.p.selectHRSensorPanel));
        // A failed request leaves the list empty and shows the same notice as having no belts.
        // Refresh then asks again, and the next answer fills the list without leaving the panel.
        f.Answer(QStringLiteral("GetLocationBelts"), 500, "");
        QVERIFY(f.p.selectHRSensorPanel->Buttons().isEmpty());
        QVERIFY(f.p.selectHRSensorPanel->noBeltsVisible());
        f.p.selectHRSensorPanel->Refresh();
        f.Answer(QStringLiteral("GetLocationBelts"), 200, Envelope(R"([{"Id":"HRM-1","Name":"Studio belt 01"}])"));
        f.p.selectHRSensorPanel->Buttons().first()->OnClick();
        f.Settle();
        QVERIFY(f.Shows(f.p.maxHRPanel));
        for (int d : {1, 8, 5})
            f.p.maxHRPanel->hrKeypad()->DigitPressed(d);
        f.p.maxHRPanel->ConfirmButtonPressed();
        f.Settle();
        QVERIFY(f.Shows(f.p.confirmPanel));
        QVERIFY(f.p.confirmPanel->confirmInteractable());
        QVERIFY(f.p.confirmPanel->maxHRBar());
        f.p.confirmPanel->ChangeMaxHR();
        f.Settle();
        QVERIFY(f.Shows(f.p.maxHRPanel));
        // The panel opens again with the old value in its keypad: deleting one digit turns 185
        // into 18, and the 0 makes it 180.
        f.p.maxHRPanel->hrKeypad()->DeletePressed();
        f.p.maxHRPanel->hrKeypad()->DigitPressed(0);
        f.p.maxHRPanel->ConfirmButtonPressed();
        f.Settle();
        QVERIFY(f.Shows(f.p.confirmPanel));
        QCOMPARE(f.p.confirmPanel->maxHRText(), QStringLiteral("180 bpm"));
        f.p.confirmPanel->ConfirmBooking();
        const auto sent = SentBooking(f);
        QCOMPARE(sent.User.BeltId, QStringLiteral("HRM-1"));
        QCOMPARE(sent.User.MaxPulse, 180);
        // The rider went on without a number, so none may be sent, not even the country code that
        // the keypad starts with.
        QCOMPARE(sent.User.PhoneNumber, QString());
    }

    void openedFromTheSummaryReturnsThere_data()
    {
        QTest::addColumn<QString>("panel");
        QTest::addColumn<bool>("confirmed");
        // Three panels, each left by confirming and by going back, make six rows.
        for (const char *panel : {"maxHRPanel", "weightPanel", "ftpPanel"}) {
            QTest::addRow("%s, confirmed", panel) << QString::fromLatin1(panel) << true;
            QTest::addRow("%s, back", panel) << QString::fromLatin1(panel) << false;
        }
    }
    void openedFromTheSummaryReturnsThere()
    {
        QFETCH(QString, panel);
        QFETCH(bool, confirmed);
        Fixture f;
        ConfirmPanel *c = f.p.confirmPanel;
        // A Watt bike, so that every value panel would otherwise go on elsewhere.
        f.p.flow->SetBikeType(true);
        f.p.flow->userIsRegistered = false;
        f.main->TryToShowPopup(c);
        f.Settle();
        // The three panels are different classes, so the casts give the branches one common base
        // type. The last one is then converted without a cast.
        FitnessValuePanel *value = panel == u"maxHRPanel"    ? static_cast<FitnessValuePanel *>(f.p.maxHRPanel)
                                   : panel == u"weightPanel" ? static_cast<FitnessValuePanel *>(f.p.weightPanel)
                                                             : f.p.ftpPanel;
        value->SetFromConfirmScreen();
        f.Settle();
        QVERIFY(f.Shows(value));
        for (int d : {1, 5, 0})
            value->keypad()->DigitPressed(d);
        if (confirmed)
            value->ConfirmButtonPressed();
        else
            value->BackButtonPressed();
        f.Settle();
        QVERIFY(f.Shows(c));
        // The mark must go on both ways out. If it stayed, the next ordinary pass through the
        // panel would end at the summary instead of the following step.
        QVERIFY(!value->SetFromConfirm());
        const auto &u = f.p.flow->GetUser();
        // Digits typed before going back are thrown away, so the field keeps its starting 0. The
        // weight is cast to int so that all branches have the type of the expected value.
        QCOMPARE(panel == u"maxHRPanel"    ? u.MaxPulse
                 : panel == u"weightPanel" ? int(u.Weight)
                                           : u.FTP,
                 confirmed ? 150 : 0);
    }

    void weightFromTheSummaryTakesTheRidersUnits()
    {
        Fixture f;
        // The weight is set in pounds while the machine's later answer says kilograms, so the two
        // sources disagree and the check can tell which one won.
        f.p.flow->SetWeight(160, QStringLiteral("lb"));
        f.main->TryToShowPopup(f.p.confirmPanel);
        f.Settle();
        f.p.confirmPanel->ChangeWeight();
        f.Settle();
        QVERIFY(f.Shows(f.p.weightPanel));
        // The units answer that arrives later does not override the rider's.
        f.AnswerAll(QStringLiteral("GetCurrentState"), 200, Fixture::State(QStringLiteral("+46"), false));
        QCOMPARE(f.p.weightPanel->weightKeypad()->GetUnits(), QStringLiteral("lb"));
        f.p.weightPanel->GoToPreviousPanel();
        f.Settle();
        QVERIFY(f.Shows(f.p.confirmPanel));
        QVERIFY(!f.p.weightPanel->SetFromConfirm());
    }

    // A popup from outside the flow: a covering one (the machine's notice) keeps the flow and its blocker under it and
    // hands it back; one that replaces the flow ends it, and its blocker with it.
    void popupOverTheFlow_data()
    {
        QTest::addColumn<bool>("covers");
        QTest::newRow("covering: kept and handed back") << true;
        QTest::newRow("replacing: the flow and its blocker end") << false;
    }
    void popupOverTheFlow()
    {
        QFETCH(bool, covers);
        Fixture f;
        auto *other = new DefaultPopup(f.main);
        // Both rows override other popups; coversOtherPopups alone decides whether the flow is
        // kept below or ended.
        other->SetOverrideOtherPopups(true);
        other->coversOtherPopups = covers;
        other->SetActive(false);
        f.ToPhonePanel(false);
        // The number needs more than 32 bits, whose unsigned limit is 4294967295. Finding it whole
        // after the notice closes also shows that the panel was not reset.
        f.p.phonePanel->keypad()->SetValue(46701234567);
        QVERIFY(f.p.manager->blockerVisible());

        // The spy starts when the blocker is already visible, so it records just the changes that
        // the other popup causes. In the covering row there must be none, which rules out a
        // blocker that goes off and on again.
        QSignalSpy blocker(f.p.manager, &BookingPanelsManager::blockerVisibleChanged);
        f.main->TryToShowPopup(other);
        f.Settle();
        QCOMPARE(f.p.phonePanel->activeSelf(), covers);
        QCOMPARE(f.p.manager->blockerVisible(), covers);
        other->Hide();
        f.Settle();
        QVERIFY(!other->activeSelf());
        if (covers) {
            QVERIFY(f.Shows(f.p.phonePanel));
            QCOMPARE(f.p.phonePanel->keypad()->GetValue(), quint64(46701234567));
            QVERIFY(f.p.manager->blockerVisible());
            QVERIFY(blocker.isEmpty());
        } else {
            QVERIFY(!f.p.manager->blockerVisible());
            // The shared blocker of the main object is checked as well as the manager's own
            // property; if either stayed on, the screen would remain blocked with no flow left to
            // close it.
            QVERIFY(!f.main->Blocker()->activeSelf());
            // Opened again, the flow has its blocker again.
            f.p.manager->ShowBooking();
            f.Settle();
            QVERIFY(f.p.manager->blockerVisible());
        }
    }
};

// This main function starts a QCoreApplication, so the panels are tested as plain objects, with no
// window or display. The moc file included after it is needed because the Q_OBJECT class is
// defined in a source file.
QTEST_GUILESS_MAIN(TestBookingRider)
#include "tst_booking_rider.moc"
