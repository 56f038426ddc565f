// SPDX-License-Identifier: Apache-2.0
// The booking flow's popups on a main screen, wired as the scene wires them, over the fake transport and the
// virtual scheduler.
#pragma once

#include "app/AppManager.h"
#include "booking/BikeChoosePanel.h"
#include "booking/BookingDetailsPanel.h"
#include "booking/BookingFlow.h"
#include "booking/BookingPanel.h"
#include "booking/BookingPanelsManager.h"
#include "booking/BookingSetup.h"
#include "booking/ConfirmPanel.h"
#include "booking/EnterPhoneNumberPanel.h"
#include "booking/EstimatePanels.h"
#include "booking/FitnessPanels.h"
#include "booking/SchedulePanel.h"
#include "navigation/DefaultScreen.h"
#include "navigation/NotificationPopup.h"
#include "navigation/PopupBlockerController.h"
#include "navigation/ScreenNavigationManager.h"
#include "platform/DeviceFacts.h"
#include "platform/VirtualScheduler.h"
#include "support/FakeHttpTransport.h"
#include "web/WebExecutor.h"
#include "widgets/AgeSelector.h"
#include "widgets/Keypad.h"

#include <QCoreApplication>
#include <QStringList>
#include <QUrlQuery>
#include <QtTest>

#include <memory>

namespace BookingTest {

using namespace Tobrin::Pelmora::RC;
using namespace UIScreens::Panels;
using Lorvik::SceneNavigation::DefaultPopup;
using Lorvik::SceneNavigation::DefaultScreen;

// The data goes in as raw JSON, unquoted: Envelope("[]") ends in "Data":[]}. The Status inside
// stays 200 whatever HTTP status the test answers with.
inline QByteArray Envelope(const QByteArray &data)
{
    return "{\"Exception\":null,\"Status\":200,\"Data\":" + data + "}";
}

// The order of the members matters. The scope takes the scheduler's address, so the scheduler
// comes first, and members are destroyed in reverse, so the scene under root goes before the
// transport, the scope and the scheduler it was built on.
struct Fixture {
    Platform::VirtualScheduler scheduler;
    Platform::CurrentSchedulerScope scope{&scheduler};
    Platform::FakeHttpTransport http;
    Platform::FakeDeviceFacts device;
    std::unique_ptr<Platform::SceneNode> root = std::make_unique<Platform::SceneNode>();
    Lorvik::SceneNavigation::ScreenNavigationManager *navigation = nullptr;
    Lorvik::SceneNavigation::NotificationPopup *notification = nullptr;
    DefaultScreen *main = nullptr;
    AppManager *app = nullptr;
    Web::WebExecutor *web = nullptr;
    BookingScene p;
    // Every change of the notification's text is kept in order, so a test can check a message that
    // has since been replaced.
    QStringList notifications;

    // transport: null for the fake one.
    explicit Fixture(Platform::HttpTransport *transport = nullptr)
    {
        navigation = new Lorvik::SceneNavigation::ScreenNavigationManager(root.get());
        auto *notificationBlocker = new Lorvik::SceneNavigation::PopupBlockerController(root.get());
        notificationBlocker->SetActive(false);
        notification = new Lorvik::SceneNavigation::NotificationPopup(root.get());
        notification->SetActive(false);
        QObject::connect(notification, &Lorvik::SceneNavigation::NotificationPopup::textChanged, notification,
                         [this] { notifications << notification->text(); });
        main = new DefaultScreen(root.get());
        main->setObjectName(QStringLiteral("MainScreen"));
        auto *blocker = new Lorvik::SceneNavigation::PopupBlockerController(main);
        blocker->SetActive(false);
        main->SetBlocker(blocker);
        // The one main screen fills both places of the list.
        navigation->screensList = {main, main};
        navigation->blockerController = notificationBlocker;
        navigation->notificationPopup = notification;
        navigation->connectionErrorPopup = notification;

        app = new AppManager(root.get());
        // Fixed values stand in for the platform's drag threshold and screen density, and writing
        // the threshold does nothing, so results do not depend on the machine.
        app->ReadDragThreshold = [] { return 10; };
        app->WriteDragThreshold = [](int) {};
        app->ReadScreenDpi = [] { return 160.0; };
        // With a transport passed in, requests go there and not to `http`, so the helpers below
        // that read `http` see none of them.
        web = new Web::WebExecutor(transport ? *transport : http, QStringLiteral("http://proxy.test/"),
                                   QStringLiteral("https://cloud.test/api/apps/"), app);
        app->ScreenNavigationManager = navigation;
        app->NavigationInit = [this] { navigation->Init(); };
        BookingServices services{app, web, navigation, &device, {}};
        BuildBookingParts(p, main, services);

        // The scene starts only after the parts are built and wired. The address and the token
        // come last, once the start has settled.
        Platform::SceneNode::StartScene(root.get());
        Settle();
        web->SetBaseIP(QStringLiteral("10.0.0.1"));
        app->SetToken(QStringLiteral("tok"));
    }

    // Events run before the clock moves, to deliver what is already posted, and again after it, to
    // deliver what the timers posted. The time is virtual; nothing waits.
    void Settle(double seconds = 1.0)
    {
        QCoreApplication::processEvents();
        scheduler.Advance(seconds);
        QCoreApplication::processEvents();
    }
    // Moves the clock by n frames at 60 a second, Frames(1) being about 0.017 s. Unlike Settle it
    // does not run the event loop, so posted events stay pending.
    void Frames(int n) { scheduler.Advance(n / 60.0); }

    // The last segment of the path names the request: ".../GetSessions?x=1" gives "GetSessions".
    QString NameAt(qsizetype i) const { return http.At(i).url.path().section(u'/', -1); }
    QStringList Names() const
    {
        QStringList names;
        for (qsizetype i = 0; i < http.Count(); ++i)
            names << NameAt(i);
        return names;
    }
    QString Query(qsizetype i, const char *key) const
    {
        // FullyDecoded undoes percent-encoding, so tests compare with the plain value.
        return QUrlQuery(http.At(i).url).queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
    }
    // Gives the oldest unanswered request as an index into `http`, fit for Query, or -1. Answered
    // requests keep their place, so indexes do not shift.
    qsizetype PendingNamed(const QString &name) const
    {
        for (qsizetype i = 0; i < http.Count(); ++i)
            if (!http.At(i).answered && NameAt(i) == name)
                return i;
        return -1;
    }
    // Counts answered and pending requests alike.
    int CountNamed(const QString &name) const { return int(Names().count(name)); }
    // Answers the oldest unanswered request of that name; false when there is none.
    bool Answer(const QString &name, int status, const QByteArray &body)
    {
        const qsizetype i = PendingNamed(name);
        if (i < 0)
            return false;
        http.Answer(i, status, body);
        // Posted reactions to the answer have run when this returns, but the virtual clock has not
        // moved; work staged over frames needs Frames or Settle.
        QCoreApplication::processEvents();
        return true;
    }
    // Answers every pending request of that name.
    void AnswerAll(const QString &name, int status, const QByteArray &body)
    {
        // Ends when none is pending, so a request of that name sent in reaction to an answer is
        // answered too. Having none to begin with is fine.
        while (Answer(name, status, body)) {
        }
    }

    DefaultPopup *Current() const { return main->CurrentPopup(); }
    // Being the current popup is not enough; it must be active as well.
    bool Shows(DefaultPopup *popup) const { return Current() == popup && popup->activeSelf(); }

    // The state answer that carries the country code and the units.
    static QByteArray State(const QString &phoneCode, bool imperial = false)
    {
        return Envelope(QStringLiteral("{\"PhoneCode\":\"%1\",\"IsImperial\":%2}")
                            .arg(phoneCode, imperial ? QStringLiteral("true") : QStringLiteral("false"))
                            .toUtf8());
    }
    static QByteArray Bike(int id, int number, int row, int col, bool watt = false, bool reserved = false)
    {
        // The chained arg calls fill %1 to %6 in turn, so they follow the order of the JSON keys,
        // not that of the parameters.
        return QStringLiteral("{\"ColumnNumber\":%1,\"Id\":%2,\"IsReserved\":%3,\"Number\":%4,\"RowNumber\":%5,"
                              "\"SensorId\":\"\",\"WattBike\":%6}")
            .arg(col)
            .arg(id)
            .arg(reserved ? "true" : "false")
            .arg(number)
            .arg(row)
            .arg(watt ? "true" : "false")
            .toUtf8();
    }
    static QByteArray Bikes(int count, int columns = 4)
    {
        QByteArrayList list;
        // Fills the grid row by row with ids apart from numbers: with 4 columns, bike 6 gets id
        // 106, row 5 / 4 + 1 = 2 and column 5 % 4 + 1 = 2.
        for (int n = 1; n <= count; ++n)
            list << Bike(100 + n, n, (n - 1) / columns + 1, (n - 1) % columns + 1);
        return Envelope('[' + list.join(',') + ']');
    }

    // From the session list to the phone panel on bike `number`, a Watt bike or not, in session "S1".
    void ToPhonePanel(bool watt, int number = 7)
    {
        // Walks the flow as a rider does, by clicks and answers. A failed check returns from this
        // helper only, so the calling test still runs on.
        p.manager->ShowBooking();
        Settle();
        Answer(QStringLiteral("GetSessions"), 200,
               Envelope(R"([{"Id":"S1","Name":"Morning Ride","ReservedBikes":0,"TotalBikes":20,"Type":0}])"));
        Settle();
        QVERIFY(!p.bookingPanel->SessionElements().isEmpty());
        p.bookingPanel->SessionElements().first()->OnClick();
        Settle();
        QVERIFY(Shows(p.bikeChoosePanel));
        // One bike in the plan, so the first button is the one wanted. Its id is 100 + number, 107
        // by default.
        Answer(QStringLiteral("GetSessionBikes"), 200, Envelope('[' + Bike(100 + number, number, 1, 1, watt) + ']'));
        Settle();
        QCOMPARE(p.bikeChoosePanel->BikeHolders().size(), 1);
        p.bikeChoosePanel->BikeHolders().first()->OnClick();
        Settle();
        QVERIFY(Shows(p.phonePanel));
        AnswerAll(QStringLiteral("GetCurrentState"), 200, State(QStringLiteral("+46")));
    }
    // The phone check answered for a registered rider.
    void Registered(const QByteArray &user)
    {
        // Types 70123456 on the keypad, one digit at a time.
        for (int d : {7, 0, 1, 2, 3, 4, 5, 6})
            p.phonePanel->keypad()->DigitPressed(d);
        p.phonePanel->OnConfirmButtonClicked();
        // `user` is raw JSON placed as the User value, so it has to be a whole object or null.
        QVERIFY(Answer(QStringLiteral("ConfirmPhone"), 200,
                       Envelope(R"({"IsSuccess":true,"Message":"","User":)" + user + "}")));
        Settle();
    }
};

}  // namespace BookingTest
