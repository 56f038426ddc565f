// SPDX-License-Identifier: Apache-2.0
// The login screen's flow: the cloud login, the three starting situations, the bottom bar, the PIN panels, erasing
// stored data and logging out.
#include "LoginFixture.h"

#include "platform/Logging.h"

#include <QtTest>

using namespace LoginTest;
using UIScreens::Panels::LoginPanel;

namespace {

// The fixed places shared by the tests below. Each lies in a network of its own, and Harbour and
// Hill carry one address each. Several tests address list entries by position, so the order in
// which these are stored or answered matters: with {Harbour, Hill}, index 1 is Hill.
const LocationItem Harbour = Location(QStringLiteral("net-1"), QStringLiteral("loc-harbour"), QStringLiteral("Harbour"),
                                      {QStringLiteral("10.0.0.1")});
const LocationItem Hill =
    Location(QStringLiteral("net-2"), QStringLiteral("loc-hill"), QStringLiteral("Hill"), {QStringLiteral("10.0.1.1")});
// Has no addresses on purpose: the "three locations" row expects its list entry to be shown but
// not pressable.
const LocationItem Unwired = Location(QStringLiteral("net-3"), QStringLiteral("loc-x"), QStringLiteral("Unwired"), {});

// The expected texts are spelled out here and compared in full, so a change of wording in the
// login panel must be repeated here.
const QString WrongCredentials = QStringLiteral("Wrong email and/or password. Please try again.");
const QString ServersFailed =
    QStringLiteral("Connection to servers failed. Check your internet connection and try again.");

// Fills both fields through the panel's setters, because with either one empty the panel sends
// nothing. loginAnswers compares the request's query and the kept fields with these same two
// values, so they have to be changed together.
void TypeCredentials(LoginPanel *panel)
{
    panel->SetEmailField(QStringLiteral("coach@example.org"));
    panel->SetPasswordField(QStringLiteral("s3cret-pw"));
}

// A secure store that answers only when the test says so, as a keychain does.
class SlowSecureStore : public Platform::SecureStore {
  public:
    // Queues the request and returns without calling back, which leaves the caller in the "not
    // known yet" state until AnswerReads runs. The QObject argument is not used, so a queued
    // callback runs whatever has become of that object.
    void Read(const QString &key, QObject *, Done done) override { reads.append({key, std::move(done)}); }
    // Takes effect at once, unlike Read. Since AnswerReads looks values up only when it answers, a
    // read queued before a write still gets the newly written value. The callback is optional.
    void Write(const QString &key, const QString &secret, QObject *, Done done) override
    {
        values.insert(key, secret);
        if (done)
            done(Ok());
    }
    // Answers Ok even when the key was not there.
    void Delete(const QString &key, QObject *, Done done) override
    {
        values.remove(key);
        if (done)
            done(Ok());
    }
    bool IsPersistent() const override { return true; }
    // Answers the queued reads in the order they came in, with the values held at this moment.
    void AnswerReads()
    {
        // The queue is moved to a local list first, because a callback may ask for another read.
        // That read is appended to the emptied member and waits for the next AnswerReads, instead
        // of changing the list being walked here.
        const auto pending = std::move(reads);
        reads.clear();
        for (const auto &[key, done] : pending) {
            Platform::SecureResult r = Ok();
            // A missing key is reported as NotFound, which a caller can tell apart from a key
            // stored with an empty value.
            if (values.contains(key))
                r.value = values.value(key);
            else
                r.status = Platform::SecureResult::Status::NotFound;
            done(r);
        }
    }
    static Platform::SecureResult Ok()
    {
        Platform::SecureResult r;
        r.status = Platform::SecureResult::Status::Ok;
        return r;
    }
    // Public so that a test can count the reads still waiting for an answer.
    QList<std::pair<QString, Done>> reads;
    QHash<QString, QString> values;
};

}  // namespace

// Qt Test runs the private slots as tests; a slot ending in _data fills the table for its
// namesake, which then runs once per row. Every test and every row builds its own Fixture, so
// nothing carries over between them. Requests stay open until the test calls f.Answer with an
// index in sending order, which lets a test look at the state in between. The class is declared in
// a .cpp file, hence the .moc include at the end.
class TestLoginFlow : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void firstStart();
    void severalSavedLocations();
    void loginAnswers_data();
    void loginAnswers();
    void oneLoginRequestWhenShownTwice();
    void presetSignInFillsEveryShowing();
    void enterIgnoredWhileLoginRuns();
    void signInNeedsBothFields_data();
    void signInNeedsBothFields();
    void bottomBarActions_data();
    void bottomBarActions();
    void bottomBarAnimation();
    void enterPin_data();
    void enterPin();
    void createPin_data();
    void createPin();
    void forgotPin_data();
    void forgotPin();
    void backKeyFromTheListsPin();
    void pinReadIsAwaited();
    void volatilePinIsAnnouncedOnce();
    void deleteLocationsKeepsTheRest();
    void clearDataErasesEverything();
    void logOutRestartsTheFlow();
};

// With nothing stored, the flow opens on the cloud login with the bottom bar showing.
void TestLoginFlow::firstStart()
{
    Fixture f;
    f.Start();
    QCOMPARE(f.navigation->CurrentScreen(), f.login);
    QCOMPARE(f.CurrentPopup(), f.parts.loginPanel);
    QVERIFY(f.parts.loginPanel->activeSelf());
    QVERIFY(f.parts.loginPanel->loginInteractable());
    QVERIFY(f.parts.bottomBar->buttonsShown());
    // The list already knows its way back to the login before it is first shown. With saved
    // locations it has no way back, see severalSavedLocations.
    QCOMPARE(f.parts.selectLocationPanel->previousScreen, f.parts.loginPanel);
    QVERIFY(!f.parts.publicApiToggle->isOn());
    // Starting up sends nothing by itself; the first request needs a sign-in.
    QCOMPARE(f.http.Count(), 0);
}

// With two saved locations the list is the first popup, so there is nothing for it to go back to,
// and its entries keep the stored order.
void TestLoginFlow::severalSavedLocations()
{
    Fixture f;
    f.StoreLocations({Harbour, Hill});
    f.Start();
    QCOMPARE(f.CurrentPopup(), f.parts.selectLocationPanel);
    QVERIFY(f.parts.selectLocationPanel->previousScreen.isNull());
    QCOMPARE(f.parts.selectLocationPanel->Entries().size(), 2);
    QCOMPARE(f.parts.selectLocationPanel->Entries().at(1)->text(), QStringLiteral("Hill"));
}

// Each row pairs one server answer with the notifications it must raise, in order, and the number
// of list entries that follow.
void TestLoginFlow::loginAnswers_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("listed");  // -1: the list is not shown

    QTest::newRow("null: wrong credentials") << 200 << QByteArray("null") << QStringList{WrongCredentials} << -1;
    QTest::newRow("server error") << 500 << QByteArray("oops") << QStringList{ServersFailed} << -1;
    // Both checks apply here: the null body reports wrong credentials and the failed status then
    // reports the connection, so two messages are expected in this order.
    QTest::newRow("failed with null body")
        << 400 << QByteArray("null") << QStringList{WrongCredentials, ServersFailed} << -1;
    // A success status is not enough: a body that cannot be read as locations counts as a server
    // failure.
    QTest::newRow("unreadable answer") << 200 << QByteArray("<html>") << QStringList{ServersFailed} << -1;
    // An account without locations is still a successful sign-in, so the list opens with 0 entries
    // rather than staying closed (-1).
    QTest::newRow("empty list") << 200 << QByteArray("[]") << QStringList{} << 0;
    // Cutting the first and last character takes the brackets off the one-element list, which
    // leaves a bare object. It must be accepted like a list of one.
    QTest::newRow("one location as an object") << 200 << ListJson({Harbour}).mid(1).chopped(1) << QStringList{} << 1;
    QTest::newRow("three locations") << 200 << ListJson({Harbour, Unwired, Hill}) << QStringList{} << 3;
}

void TestLoginFlow::loginAnswers()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, messages);
    QFETCH(int, listed);

    Fixture f;
    f.Start();
    LoginPanel *panel = f.parts.loginPanel;
    TypeCredentials(panel);
    panel->LoginPressed();
    // The panel locks as soon as the request is sent, before any answer has arrived.
    QVERIFY(!panel->loginInteractable());
    QCOMPARE(f.http.Count(), 1);
    QCOMPARE(f.NameAt(0), QStringLiteral("GetLocationNetworks"));
    QCOMPARE(f.Query(0, "instructorEmail"), QStringLiteral("coach@example.org"));
    QCOMPARE(f.Query(0, "password"), QStringLiteral("s3cret-pw"));
    f.Answer(0, status, body);
    f.Settle();

    QCOMPARE(f.notifications->messages, messages);
    // A refused or failed sign-in is shown as an error.
    QCOMPARE(f.notifications->errors, QList<bool>(messages.size(), true));
    // After a refusal the panel unlocks and keeps what was typed, so that the user can correct it.
    // The e-mail is not remembered, since that happens only after a successful sign-in.
    if (listed < 0) {
        QVERIFY(panel->loginInteractable());
        QCOMPARE(panel->emailField(), QStringLiteral("coach@example.org"));
        QCOMPARE(panel->passwordField(), QStringLiteral("s3cret-pw"));
        QVERIFY(!f.prefs.HasKey(QStringLiteral("Email")));
        QCOMPARE(f.CurrentPopup(), panel);
        return;
    }
    // On success the e-mail goes to the preferences but the password does not, and both fields are
    // emptied.
    QCOMPARE(f.prefs.GetString(QStringLiteral("Email")), QStringLiteral("coach@example.org"));
    QVERIFY(!f.prefs.HasKey(QStringLiteral("Password")));
    QVERIFY(panel->emailField().isEmpty());
    QVERIFY(panel->passwordField().isEmpty());
    QCOMPARE(f.CurrentPopup(), f.parts.selectLocationPanel);
    const auto entries = f.parts.selectLocationPanel->Entries();
    QCOMPARE(entries.size(), listed);
    // Only the "three locations" row gets here. Press() is called although the entry is disabled,
    // to show that the press itself is refused: the count stays at 1, the login request.
    if (listed == 3) {
        QCOMPARE(entries[1]->text(), QStringLiteral("Unwired"));
        QVERIFY(entries[0]->interactable());
        QVERIFY(!entries[1]->interactable());
        entries[1]->Press();
        QCOMPARE(f.http.Count(), 1);  // nothing sent for a location without addresses
    }
    // The back key goes back to the login.
    f.navigation->OnBackKey();
    f.Settle();
    QCOMPARE(f.CurrentPopup(), panel);
}

// Shows the login panel repeatedly before signing in. If each showing hooked up the login handler
// once more, a single press would send several requests.
void TestLoginFlow::oneLoginRequestWhenShownTwice()
{
    Fixture f;
    f.Start();
    f.login->OnAddLocationButton();
    f.Settle();
    f.login->BackToLoginStart();
    f.Settle();
    f.login->OnAddLocationButton();
    f.Settle();
    QCOMPARE(f.CurrentPopup(), f.parts.loginPanel);
    TypeCredentials(f.parts.loginPanel);
    f.parts.loginPanel->LoginPressed();
    QCOMPARE(f.CountNamed(QStringLiteral("GetLocationNetworks")), 1);
}

// The demo's sign-in is filled in whenever the panel shows, not only the first time.
void TestLoginFlow::presetSignInFillsEveryShowing()
{
    // The presets have to be set before Start, because the first round already checks the showing
    // that Start causes.
    Fixture f;
    f.parts.loginPanel->presetEmail = QStringLiteral("demo@example.test");
    f.parts.loginPanel->presetPassword = QStringLiteral("demo-pass");
    f.Start();
    // Round 0 checks the panel as opened by Start, round 1 as opened by the add-location button at
    // the end of round 0.
    for (int showing = 0; showing < 2; ++showing) {
        QCOMPARE(f.CurrentPopup(), f.parts.loginPanel);
        QCOMPARE(f.parts.loginPanel->emailField(), QStringLiteral("demo@example.test"));
        QCOMPARE(f.parts.loginPanel->passwordField(), QStringLiteral("demo-pass"));
        f.parts.loginPanel->LoginPressed();
        // The request is looked up by name because its index differs from round to round.
        f.Answer(f.LastNamed(QStringLiteral("GetLocationNetworks")), 200, ListJson({Harbour}));
        f.Settle();
        QCOMPARE(f.CurrentPopup(), f.parts.selectLocationPanel);
        // The sign-in empties the password, so the value found in the next round can only come
        // from a new filling.
        QVERIFY(f.parts.loginPanel->passwordField().isEmpty());
        f.login->OnAddLocationButton();
        f.Settle();
    }
}

// Three submissions in a row, two by Enter and one by the button, give one request.
void TestLoginFlow::enterIgnoredWhileLoginRuns()
{
    Fixture f;
    f.Start();
    TypeCredentials(f.parts.loginPanel);
    f.parts.loginPanel->SubmitPressed();
    f.parts.loginPanel->SubmitPressed();
    f.parts.loginPanel->LoginPressed();
    QCOMPARE(f.http.Count(), 1);
    // The "null" answer refuses the sign-in, which unlocks the panel and keeps the fields, so the
    // next Enter sends the second request without any retyping.
    f.Answer(0, 200, "null");
    f.parts.loginPanel->SubmitPressed();
    QCOMPARE(f.http.Count(), 2);
}

void TestLoginFlow::signInNeedsBothFields_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("sent");
    QTest::newRow("both") << "coach@example.org"
                          << "s3cret-pw" << true;
    QTest::newRow("no e-mail") << ""
                               << "s3cret-pw" << false;
    // Blanks alone count as an empty e-mail.
    QTest::newRow("blank e-mail") << "   "
                                  << "s3cret-pw" << false;
    QTest::newRow("no password") << "coach@example.org"
                                 << "" << false;
    QTest::newRow("neither") << ""
                             << "" << false;
}

// With a field empty, Sign in is off and neither the button nor Enter sends anything (nor blames the connection).
void TestLoginFlow::signInNeedsBothFields()
{
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(bool, sent);
    Fixture f;
    f.Start();
    LoginPanel *panel = f.parts.loginPanel;
    QVERIFY(!panel->canSignIn());
    // The spy starts after Start, so it records only what the two setters below cause.
    QSignalSpy changed(panel, &LoginPanel::canSignInChanged);
    panel->SetEmailField(email);
    panel->SetPasswordField(password);
    QCOMPARE(panel->canSignIn(), sent);
    // The signal follows any change of the typed text, not only a change of the result. With "no
    // password" the e-mail alone makes it fire although canSignIn stays false; only "neither",
    // where empty replaces empty, leaves it silent.
    QCOMPARE(changed.isEmpty(), email.isEmpty() && password.isEmpty());
    panel->LoginPressed();
    panel->SubmitPressed();
    // In the "both" row LoginPressed sends the request and SubmitPressed meets a running login, so
    // the count is 1 and not 2.
    QCOMPARE(f.CountNamed(QStringLiteral("GetLocationNetworks")), sent ? 1 : 0);
    // Either place for messages would make the sum positive, so 0 means that both stayed empty.
    QCOMPARE(f.notifications->messages.size() + f.connectionErrors->messages.size(), 0);
    // While it runs, Sign in is off too.
    QVERIFY(!panel->canSignIn());
}

// The popup column holds the object name of the panel that must open after the sign-in, and reason
// the text shown on the login panel until then.
void TestLoginFlow::bottomBarActions_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("popup");
    QTest::addColumn<QString>("reason");

    QTest::newRow("reset locations") << "reset"
                                     << "resetLocationsPanel"
                                     << "Sign in again to reset the locations saved on this device.";
    QTest::newRow("add location") << "add"
                                  << "selectLocationPanel"
                                  << "Sign in to add a location of your account to this device.";
    QTest::newRow("forgot PIN") << "forgot"
                                << "forgotPinPanel"
                                << "Sign in again to choose a new PIN.";
}

void TestLoginFlow::bottomBarActions()
{
    QFETCH(QString, action);
    QFETCH(QString, popup);
    QFETCH(QString, reason);

    Fixture f;
    // A stored PIN and two locations make the flow start on the list, so the login panel seen
    // after the action was opened by the action.
    f.StorePin();
    f.StoreLocations({Harbour, Hill});
    f.Start();
    QCOMPARE(f.CurrentPopup(), f.parts.selectLocationPanel);
    if (action == u"reset")
        f.login->OnResetButton();
    else if (action == u"add")
        f.login->OnAddLocationButton();
    else
        f.login->OnForgotPinButton();
    f.Settle();
    // Every action asks for a fresh cloud login first.
    QCOMPARE(f.CurrentPopup(), f.parts.loginPanel);
    // The bottom bar's buttons are away while the login asked for by an action is open, and return
    // once it has succeeded.
    QVERIFY(!f.parts.bottomBar->buttonsShown());
    QCOMPARE(f.parts.loginPanel->reason(), reason);

    TypeCredentials(f.parts.loginPanel);
    f.parts.loginPanel->LoginPressed();
    f.Answer(0, 200, ListJson({Hill}));
    f.Settle();
    QVERIFY(f.parts.bottomBar->buttonsShown());
    QCOMPARE(f.CurrentPopup()->objectName(), popup);
    // The list shows what the account answered, here Hill alone, and not the two locations saved
    // on the device.
    if (action == u"add")
        QCOMPARE(f.parts.selectLocationPanel->Entries().size(), 1);
    if (action == u"forgot")
        QVERIFY(f.parts.forgotPinPanel->currentPin().isEmpty());
    // Back at the start, the sign-in needs no reason.
    f.login->DeleteLocationsFromDevice();
    // Without saved locations the flow starts at the login panel again, this time not on behalf of
    // an action.
    f.Settle();
    QCOMPARE(f.CurrentPopup(), f.parts.loginPanel);
    QVERIFY(f.parts.loginPanel->reason().isEmpty());
}

// Runs on the fixture's scheduler, so the phases are checked at exact times without waiting.
// Advance takes seconds while durationMs is in milliseconds: 0.55 passes the 500 ms the bar needs
// to appear.
void TestLoginFlow::bottomBarAnimation()
{
    using Phase = UIScreens::Panels::LoginBottomPanel::Phase;
    Fixture f;
    auto *bar = f.parts.bottomBar;
    f.Start();
    f.scheduler.Advance(0.55);
    QCOMPARE(bar->phase(), Phase::BarShown);
    QCOMPARE(bar->durationMs(), 500);
    QCOMPARE(bar->easingType(), int(QEasingCurve::OutCubic));
    QList<Phase> phases;
    // Connected only after the bar has settled, so the list holds just the phases caused by the
    // calls below.
    QObject::connect(bar, &UIScreens::Panels::LoginBottomPanel::phaseChanged, bar, [&] { phases << bar->phase(); });

    // Hiding: the bar fades and slides down; only then does the back control slide in.
    bar->HideButtons();
    QVERIFY(!bar->buttonsShown());
    // The checks stand on either side of the 500 ms steps: at 0.48 s the bar is still hiding and
    // at 0.52 s the back control has begun to enter; at 0.98 s it is still entering and at 1.02 s
    // it is in place.
    f.scheduler.Advance(0.48);
    QCOMPARE(bar->phase(), Phase::HidingBar);
    f.scheduler.Advance(0.04);
    QCOMPARE(bar->phase(), Phase::BackEntering);
    f.scheduler.Advance(0.46);
    QCOMPARE(bar->phase(), Phase::BackEntering);
    f.scheduler.Advance(0.04);
    QCOMPARE(bar->phase(), Phase::BackShown);
    QCOMPARE(phases, (QList<Phase>{Phase::HidingBar, Phase::BackEntering, Phase::BackShown}));

    // Showing again in the middle of a hide takes over: the back control never comes in.
    phases.clear();
    // Hiding again starts with HidingBar even though the back control is in place from the first
    // part.
    bar->HideButtons();
    f.scheduler.Advance(0.1);
    bar->ShowButtons();
    QVERIFY(bar->buttonsShown());
    // Longer than two steps of 500 ms, so a back step left over from the interrupted hide would
    // have shown up in the list.
    f.scheduler.Advance(1.2);
    QCOMPARE(phases, (QList<Phase>{Phase::HidingBar, Phase::ShowingBar, Phase::BarShown}));
}

// The connects column is the number of connect requests expected after one entry; only the right
// PIN may give one.
void TestLoginFlow::enterPin_data()
{
    QTest::addColumn<bool>("pinStored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("connects");

    QTest::newRow("empty") << true << QString() << QStringLiteral("Please enter PIN code") << 0;
    QTest::newRow("wrong") << true << QStringLiteral("1357") << QStringLiteral("Wrong Pin code. Please try again.")
                           << 0;
    // One blank after the right PIN makes it wrong: the entry is compared as typed, without
    // trimming.
    QTest::newRow("case and blanks count")
        << true << Pin + u' ' << QStringLiteral("Wrong Pin code. Please try again.") << 0;
    QTest::newRow("right") << true << Pin << QString() << 1;
    // Even the usual PIN is refused when none is stored, with the same message as a wrong one.
    QTest::newRow("no PIN saved") << false << Pin << QStringLiteral("Wrong Pin code. Please try again.") << 0;
}

void TestLoginFlow::enterPin()
{
    QFETCH(bool, pinStored);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(int, connects);

    Fixture f;
    if (pinStored) {
        f.StorePin();
        f.Start();
        f.ChooseFromList({Harbour}, 0);
        QCOMPARE(f.CurrentPopup(), f.parts.enterPinPanel);
        QCOMPARE(f.parts.enterPinPanel->previousScreen, f.parts.selectLocationPanel);
    } else {
        // Without a PIN the single location offers the creation; an entry pressed all the same is refused.
        f.StoreLocations({Harbour});
        f.Start();
        QCOMPARE(f.CurrentPopup(), f.parts.pinCreatePanel);
        // With a single saved location the flow skips the list and has already sent a request for
        // it, which is number 0. Its answer is needed before the entry panel lets the user
        // connect.
        f.Answer(0, 200, ListJson({Harbour}));
        f.Settle();
        QVERIFY(f.parts.enterPinPanel->connectEnabled());
    }
    f.EnterPin(typed);
    QCOMPARE(f.StoredPin(), pinStored ? Pin : QStringLiteral("<none>"));
    // The field is emptied after every attempt, right or wrong.
    QVERIFY(f.parts.enterPinPanel->pinInputField().isEmpty());
    QCOMPARE(f.notifications->messages, message.isEmpty() ? QStringList{} : QStringList{message});
    QCOMPARE(f.CountNamed(QStringLiteral("connect")), connects);
}

void TestLoginFlow::createPin_data()
{
    QTest::addColumn<QString>("pin");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QString>("message");

    QTest::newRow("matching") << QStringLiteral("9876") << QStringLiteral("9876") << QString();
    QTest::newRow("mismatched") << QStringLiteral("9876") << QStringLiteral("9875")
                                << QStringLiteral("PIN does not match");
    QTest::newRow("both empty") << QString() << QString() << QStringLiteral("Please enter PIN code");
}

// Choosing a location with no PIN stored opens the creation panel. A refused pair must leave no
// PIN and no connection behind, while an accepted one does both steps.
void TestLoginFlow::createPin()
{
    QFETCH(QString, pin);
    QFETCH(QString, confirm);
    QFETCH(QString, message);

    Fixture f;
    f.Start();
    f.ChooseFromList({Harbour}, 0);
    auto *panel = f.parts.pinCreatePanel;
    QCOMPARE(f.CurrentPopup(), panel);
    panel->SetPinInputField(pin);
    panel->SetPinConfirmField(confirm);
    // Created just before the press, so that the log searched below belongs to this attempt.
    Platform::LogCapture log;
    panel->PinCreateButtonPressed();
    f.Settle();

    QCOMPARE(f.notifications->messages, message.isEmpty() ? QStringList{} : QStringList{message});
    if (!message.isEmpty()) {
        QCOMPARE(f.StoredPin(), QStringLiteral("<none>"));
        QVERIFY(!f.login->HasPin());
        QCOMPARE(f.CountNamed(QStringLiteral("connect")), 0);
        // Only a mismatch is logged. 9876 against 9875 expects the line; two empty fields are
        // equal, so the "both empty" row expects none.
        QCOMPARE(log.Contains(QStringLiteral("PIN CODE NOT SAVED")), pin != confirm);
        return;
    }
    // Saved in the secure store only, and the connection starts at once.
    QCOMPARE(f.StoredPin(), pin);
    QVERIFY(!f.prefs.HasKey(QStringLiteral("Pin")));
    QCOMPARE(f.CountNamed(QStringLiteral("connect")), 1);
    // The typed PIN must be gone from the fields once the flow has left the panel.
    f.login->BackToLoginStart();
    f.Settle();
    QVERIFY(panel->pinInputField().isEmpty());
    QVERIFY(panel->pinConfirmField().isEmpty());
}

void TestLoginFlow::forgotPin_data()
{
    QTest::addColumn<bool>("pinStored");
    QTest::addColumn<QString>("pin");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("storedAfter");

    QTest::newRow("with a PIN, new one saved")
        << true << QStringLiteral("1111") << QStringLiteral("1111") << QStringLiteral("PIN saved")
        << QStringLiteral("PIN saved") << QStringLiteral("1111");
    QTest::newRow("without a PIN") << false << QStringLiteral("2222") << QStringLiteral("2222")
                                   << QStringLiteral("PIN saved") << QStringLiteral("PIN saved")
                                   << QStringLiteral("2222");
    // The refused change leaves the old PIN stored, and the status stays empty because a PIN
    // exists.
    QTest::newRow("mismatched") << true << QStringLiteral("1111") << QStringLiteral("1112") << QString()
                                << QStringLiteral("PIN does not match") << Pin;
    QTest::newRow("empty") << false << QString() << QString() << QStringLiteral("PIN hasn't been set")
                           << QStringLiteral("Please enter PIN code") << QStringLiteral("<none>");
}

// Changing the PIN takes a fresh cloud login first, so each row signs in before it reaches the
// panel.
void TestLoginFlow::forgotPin()
{
    QFETCH(bool, pinStored);
    QFETCH(QString, pin);
    QFETCH(QString, confirm);
    QFETCH(QString, status);
    QFETCH(QString, message);
    QFETCH(QString, storedAfter);

    Fixture f;
    if (pinStored)
        f.StorePin();
    f.StoreLocations({Harbour, Hill});
    f.Start();
    f.login->OnForgotPinButton();
    f.Settle();
    TypeCredentials(f.parts.loginPanel);
    f.parts.loginPanel->LoginPressed();
    f.Answer(0, 200, ListJson({Harbour}));
    f.Settle();
    auto *panel = f.parts.forgotPinPanel;
    QCOMPARE(f.CurrentPopup(), panel);
    // The current PIN is never shown.
    QCOMPARE(panel->currentPin(), pinStored ? QString() : QStringLiteral("PIN hasn't been set"));

    panel->SetPinEnterField(pin);
    panel->SetPinConfirmField(confirm);
    panel->PinChangeButtonPressed();
    f.Settle();
    QCOMPARE(panel->currentPin(), status.isEmpty() && pinStored ? QString() : status);
    QCOMPARE(f.notifications->messages, message.isEmpty() ? QStringList{} : QStringList{message});
    // The confirmation is information, a refusal an error.
    QCOMPARE(f.notifications->errors, QList<bool>{message != QStringLiteral("PIN saved")});
    QCOMPARE(f.StoredPin(), storedAfter);
    if (status == QStringLiteral("PIN saved")) {
        // The flow starts again: the saved locations; the notification keeps "PIN saved" readable meanwhile.
        QCOMPARE(f.CurrentPopup(), f.parts.selectLocationPanel);
        QVERIFY(panel->pinEnterField().isEmpty());
        QVERIFY(f.login->HasPin());
    } else {
        // A refusal keeps the panel open for another try. Leaving it with Back returns to the list
        // and changes nothing in the store.
        QCOMPARE(f.CurrentPopup(), panel);
        panel->BackButtonPressed();
        f.Settle();
        QCOMPARE(f.CurrentPopup(), f.parts.selectLocationPanel);
        QCOMPARE(f.StoredPin(), storedAfter);
    }
}

// Going back from the PIN entry opened by a list entry returns to the list, and the entry panel
// must be switched off, not merely covered.
void TestLoginFlow::backKeyFromTheListsPin()
{
    Fixture f;
    f.StorePin();
    f.StoreLocations({Harbour, Hill});
    f.Start();
    f.parts.selectLocationPanel->Entries().at(0)->Press();
    f.Settle();
    QCOMPARE(f.CurrentPopup(), f.parts.enterPinPanel);
    f.navigation->OnBackKey();
    f.Settle();
    QCOMPARE(f.CurrentPopup(), f.parts.selectLocationPanel);
    QVERIFY(!f.parts.enterPinPanel->activeSelf());
}

// A secure store may answer late. A location chosen before the PIN has been read has to wait,
// since offering the creation would treat an existing PIN as missing.
void TestLoginFlow::pinReadIsAwaited()
{
    auto store = std::make_unique<SlowSecureStore>();
    // The fixture takes over the store, so this plain pointer is kept for reaching it afterwards
    // and is valid only as long as the fixture holds the store.
    SlowSecureStore *slow = store.get();
    slow->values.insert(QStringLiteral("Pin"), Pin);
    Fixture f(std::move(store));
    f.Start();
    // Start asks for the PIN once, and that read is still unanswered.
    QCOMPARE(slow->reads.size(), 1);
    f.ChooseFromList({Harbour}, 0);
    // Until the PIN is known, neither the creation nor the entry is offered.
    QCOMPARE(f.CurrentPopup(), f.parts.selectLocationPanel);
    // The waiting choice goes on by itself once the PIN is known; the location is not pressed
    // again.
    slow->AnswerReads();
    f.Settle();
    QCOMPARE(f.CurrentPopup(), f.parts.enterPinPanel);
    f.EnterPin();
    QCOMPARE(f.CountNamed(QStringLiteral("connect")), 1);
}

void TestLoginFlow::volatilePinIsAnnouncedOnce()
{
    Fixture f;
    // Nothing is said at the start: the notice belongs to saving a PIN, as the empty message list
    // shows.
    f.login->announceVolatilePin = true;
    f.Start();
    QCOMPARE(f.notifications->messages, QStringList{});
    const QString notice =
        QStringLiteral("This device has no secure store: the PIN is kept only until the app is closed");
    // Two PINs are saved one after the other, with time for a notification after each. The second
    // replaces the first in the store without repeating the notice.
    for (const QString &pin : {QStringLiteral("1111"), QStringLiteral("2222")}) {
        f.login->OnPinChanged(pin);
        f.Settle(3.0);
    }
    QCOMPARE(f.notifications->messages, QStringList{notice});
    QCOMPARE(f.StoredPin(), QStringLiteral("2222"));
}

// Deleting the locations removes the saved list and nothing else: the other keys and the PIN
// survive.
void TestLoginFlow::deleteLocationsKeepsTheRest()
{
    Fixture f;
    f.StorePin();
    f.StoreLocations({Harbour, Hill});
    // Marked with a recognisable value, so that the check below notices both a removed key and an
    // overwritten one.
    for (const char *key : {"Email", "LocationIps", "LocationID"})
        f.prefs.SetString(QString::fromLatin1(key), QStringLiteral("kept"));
    f.Start();
    f.login->DeleteLocationsFromDevice();
    f.Settle();
    QVERIFY(!f.prefs.HasKey(QStringLiteral("Locations")));
    QCOMPARE(f.login->savedLocationCount(), 0);
    for (const char *key : {"Email", "LocationIps", "LocationID"})
        QCOMPARE(f.prefs.GetString(QString::fromLatin1(key)), QStringLiteral("kept"));
    QCOMPARE(f.StoredPin(), Pin);
    QCOMPARE(f.CurrentPopup(), f.parts.loginPanel);
    QCOMPARE(f.notifications->messages, QStringList{QStringLiteral("Locations were cleared from device")});
}

// Unlike deleting the locations, this also removes the e-mail and the PIN. The second half then
// sets up a new location to show that no erased data lives on in memory.
void TestLoginFlow::clearDataErasesEverything()
{
    Fixture f;
    f.StorePin();
    f.StoreLocations({Harbour, Hill});
    f.prefs.SetString(QStringLiteral("Email"), QStringLiteral("coach@example.org"));
    f.Start();
    f.login->ClearData();
    f.Settle();
    // Passing the key as the message names the one that was left over when the check fails.
    for (const char *key : {"Locations", "Email", "LocationIps", "LocationID"})
        QVERIFY2(!f.prefs.HasKey(QString::fromLatin1(key)), key);
    QCOMPARE(f.StoredPin(), QStringLiteral("<none>"));
    QVERIFY(!f.login->HasPin());
    QCOMPARE(f.login->savedLocationCount(), 0);
    QCOMPARE(f.CurrentPopup(), f.parts.loginPanel);

    // The erased PIN no longer opens anything, and the next save does not bring the erased list back.
    f.ChooseFromList({Location(QStringLiteral("net-8"), QStringLiteral("loc-new"), QStringLiteral("New"),
                               {QStringLiteral("10.0.8.1")})},
                     0);
    QCOMPARE(f.CurrentPopup(), f.parts.pinCreatePanel);
    // The access request is answered before the PIN is created; creating it then sends the connect
    // request answered below.
    f.Answer(f.LastNamed(QStringLiteral("RequestRemoteControlAccess")), 200, "\"ok\"");
    f.parts.pinCreatePanel->SetPinInputField(QStringLiteral("5555"));
    f.parts.pinCreatePanel->SetPinConfirmField(QStringLiteral("5555"));
    f.parts.pinCreatePanel->PinCreateButtonPressed();
    f.Answer(f.LastNamed(QStringLiteral("connect")), 200, "\"t\"");
    const QList<LocationItem> saved = ReadLocationList(f.prefs.GetString(QStringLiteral("Locations")));
    // Had the erased list survived in memory, this save would have written Harbour and Hill along
    // with New, three entries instead of one.
    QCOMPARE(saved.size(), 1);
    QCOMPARE(saved.first().Name, QStringLiteral("New"));
}

// Connects to Hill, logs out and connects to Harbour, to show that a second round works like the
// first and replaces its results.
void TestLoginFlow::logOutRestartsTheFlow()
{
    Fixture f;
    f.StorePin();
    f.StoreLocations({Harbour, Hill});
    f.Start();
    f.parts.selectLocationPanel->Entries().at(1)->Press();
    f.Settle();
    f.EnterPin();
    f.Answer(f.LastNamed(QStringLiteral("connect")), 200, "\"t1\"");
    f.Settle();
    QVERIFY(f.login->IsConnected());
    QCOMPARE(f.navigation->CurrentScreen(), f.main);

    f.login->LogOut();
    // Showing the login screen again is what restarts the flow, here at the list because the two
    // locations are still saved.
    f.navigation->SetNextScreen(f.login, 0);
    f.Settle();
    QVERIFY(!f.login->IsConnected());
    QCOMPARE(f.app->Token(), QStringLiteral("t1"));  // kept until the next connection
    QCOMPARE(f.CurrentPopup(), f.parts.selectLocationPanel);
    f.parts.selectLocationPanel->Entries().at(0)->Press();
    f.Settle();
    f.EnterPin();
    // Two connect requests exist by now, so the newest one is picked by name.
    f.Answer(f.LastNamed(QStringLiteral("connect")), 200, "\"t2\"");
    QCOMPARE(f.app->Token(), QStringLiteral("t2"));
    QCOMPARE(f.app->LastSavedLocation(), QStringLiteral("Harbour"));
}

// Runs on a QCoreApplication, without a display: the tests may use the panels' properties and
// signals but nothing that needs a GUI application.
QTEST_GUILESS_MAIN(TestLoginFlow)
#include "tst_login_flow.moc"
