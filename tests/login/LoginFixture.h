// SPDX-License-Identifier: Apache-2.0
// The login screen and its panels wired as the scene wires them, over the fake transport, memory stores and the
// virtual scheduler.
#pragma once

#include "app/AppManager.h"
#include "login/ConnectionLostPanel.h"
#include "login/EnterPinPanel.h"
#include "login/LocationButton.h"
#include "login/LocationLists.h"
#include "login/LoginBottomPanel.h"
#include "login/LoginPanel.h"
#include "login/LoginScreen.h"
#include "login/LoginSetup.h"
#include "login/PublicApiToggle.h"
#include "login/SelectLocationPanel.h"
#include "navigation/DefaultScreen.h"
#include "navigation/NotificationPopup.h"
#include "navigation/PopupBlockerController.h"
#include "navigation/ScreenNavigationManager.h"
#include "platform/DeviceFacts.h"
#include "platform/PreferenceStore.h"
#include "platform/SecureStore.h"
#include "platform/VirtualScheduler.h"
#include "support/FakeHttpTransport.h"
#include "web/JsonHelper.h"
#include "web/WebExecutor.h"

#include <QCoreApplication>
#include <QStringList>
#include <QUrlQuery>

#include <memory>

namespace LoginTest {

using namespace Tobrin::Pelmora::RC;
using Lorvik::SceneNavigation::DefaultPopup;
using Lorvik::SceneNavigation::DefaultScreen;
using Lorvik::SceneNavigation::NotificationPopup;
using Lorvik::SceneNavigation::PopupBlockerController;
using Lorvik::SceneNavigation::ScreenNavigationManager;
using Web::Models::LocationItem;

inline const QString ProxyBase = QStringLiteral("http://proxy.test/");
inline const QString CloudBase = QStringLiteral("https://cloud.test/api/apps/");
// Default of both StorePin and EnterPin, so a test that calls them without an argument enters the
// PIN it stored.
inline const QString Pin = QStringLiteral("2468");

// Turns the stored form into the cloud's form, a bare array, by cutting the text. The prefix
// {"Items": has 9 characters (sizeof counts the closing zero, hence the minus 1) and chopped drops
// the last brace, so {"Items":[]} becomes []. This holds only while Items is the sole member and
// is written without spaces.
inline QByteArray ListJson(const QList<LocationItem> &locations)
{
    const QByteArray envelope = Web::Helpers::JsonHelper::ToJsonBytes(locations);
    return envelope.mid(qsizetype(sizeof("{\"Items\":") - 1)).chopped(1);
}

// Every notification shown, in order: a show that only changes the text of a sliding popup counts, as does a show of
// the same text again from hidden. (The same text shown again while it rests on screen is not told from its hiding.)
class ShownMessages : public QObject {
  public:
    explicit ShownMessages(NotificationPopup *popup) : _popup(popup)
    {
        // A new text counts at once. If the popup is at rest, a slide will follow for the same
        // show, and the flag keeps that slide from being counted a second time. If it is already
        // sliding, no further slide is expected.
        connect(popup, &NotificationPopup::textChanged, this, [this] {
            messages << _popup->text();
            errors << _popup->error();
            _slideExpected = !_popup->IsInTransition();
        });
        connect(popup, &NotificationPopup::inTransitionChanged, this, [this] {
            if (!_popup->IsInTransition())
                return;
            // A slide that no text change announced is either the same text coming back or the
            // popup leaving. It is inactive at the start of the first and active at the start of
            // the second, so only the first is added. Showing A, hiding it and showing A again
            // gives two entries.
            if (_slideExpected)
                _slideExpected = false;
            else if (!_popup->activeSelf()) {
                messages << _popup->text();
                errors << _popup->error();
            }
        });
    }
    QStringList messages;
    QList<bool> errors;  // per message: shown as an error

  private:
    NotificationPopup *_popup;
    bool _slideExpected = false;
};

// What a fixture may take in place of its fakes.
struct FixtureOptions {
    // Null keeps the fixture's store in memory. The fixture takes ownership of this one, while the
    // two raw pointers below stay with the caller and must outlive the fixture.
    std::unique_ptr<Platform::SecureStore> secureStore;
    Platform::HttpTransport *transport = nullptr;      // null: the fake transport
    Platform::PreferenceStore *preferences = nullptr;  // null: a store in memory
    QString proxyBase = ProxyBase;
    QString cloudBase = CloudBase;
};

// The constructor builds and wires the scene with its screens and popups inactive, Start brings it
// to life, and the helpers then act as user and server. Nothing moves by itself: requests wait in
// http until a test answers them, and time passes only through the scheduler. Members are
// destroyed in reverse order, so the recorders and the scene go before the stores, the transport
// and the scheduler they use.
struct Fixture {
    Platform::VirtualScheduler scheduler;
    Platform::CurrentSchedulerScope scope{&scheduler};
    Platform::FakeHttpTransport http;
    Platform::MemoryPreferenceStore memoryPrefs;
    // Bound in the constructor either to memoryPrefs or to the caller's store, and fixed from then
    // on.
    Platform::PreferenceStore &prefs;
    std::unique_ptr<Platform::SecureStore> secure = std::make_unique<Platform::MemorySecureStore>();
    Platform::FakeDeviceFacts device;
    std::unique_ptr<Platform::SceneNode> root = std::make_unique<Platform::SceneNode>();

    ScreenNavigationManager *navigation = nullptr;
    NotificationPopup *notification = nullptr;
    NotificationPopup *connectionError = nullptr;
    UIScreens::LoginScreen *login = nullptr;
    DefaultScreen *main = nullptr;
    AppManager *app = nullptr;
    Web::WebExecutor *web = nullptr;
    LoginScene parts;
    UIScreens::Panels::ConnectionLostPanel *lost = nullptr;
    std::unique_ptr<ShownMessages> notifications;
    std::unique_ptr<ShownMessages> connectionErrors;
    int resumed = 0;
    int stopped = 0;

    // Builds the scene; stored values may be set before Start.
    explicit Fixture(std::unique_ptr<Platform::SecureStore> secureStore = nullptr)
        : Fixture(FixtureOptions{std::move(secureStore)})
    {
    }
    explicit Fixture(FixtureOptions options)
        : prefs(options.preferences ? *options.preferences : static_cast<Platform::PreferenceStore &>(memoryPrefs))
    {
        if (options.secureStore)
            secure = std::move(options.secureStore);
        navigation = new ScreenNavigationManager(root.get());
        auto *notificationBlocker = new PopupBlockerController(root.get());
        notificationBlocker->SetActive(false);
        notification = MakeNotification("notification");
        connectionError = MakeNotification("connectionError");
        login = new UIScreens::LoginScreen(root.get());
        login->setObjectName(QStringLiteral("LoginScreen"));
        main = new DefaultScreen(root.get());
        main->setObjectName(QStringLiteral("MainScreen"));
        // Each screen gets a blocker of its own, apart from the one for notifications. The cast
        // gives both entries the same type, which a braced list in a range-for needs.
        for (DefaultScreen *screen : {static_cast<DefaultScreen *>(login), main}) {
            screen->SetActive(false);
            auto *blocker = new PopupBlockerController(screen);
            blocker->SetActive(false);
            screen->SetBlocker(blocker);
        }
        navigation->screensList = {login, main};
        navigation->blockerController = notificationBlocker;
        navigation->notificationPopup = notification;
        navigation->connectionErrorPopup = connectionError;
        // Attached before Start, so messages shown while the scene starts are recorded too.
        notifications = std::make_unique<ShownMessages>(notification);
        connectionErrors = std::make_unique<ShownMessages>(connectionError);

        app = new AppManager(root.get());
        // Fixed values in place of the system's, so the result does not depend on the machine the
        // test runs on.
        app->ReadDragThreshold = [] { return 10; };
        app->WriteDragThreshold = [](int) {};
        app->ReadScreenDpi = [] { return 160.0; };
        // With a transport from the caller, http records nothing, and the request helpers below,
        // which read http, find no requests.
        web = new Web::WebExecutor(options.transport ? *options.transport : http, options.proxyBase, options.cloudBase,
                                   app);
        app->ScreenNavigationManager = navigation;
        // Runs when the application manager calls it, not here, because the rest of the scene is
        // not wired yet.
        app->NavigationInit = [this] { navigation->Init(); };
        app->SetLoginScreen(login);
        login->mainScreen = main;
        login->announceVolatilePin = false;
        BuildLoginParts(parts, login, Services());
        BuildConnectionLostPanel(parts, main, Services());
        lost = parts.connectionLostPanel;
        // Counters stand in for the polling, so a test can tell a recovery (resumed) from giving
        // up (stopped).
        lost->resumePolling = [this] { ++resumed; };
        lost->stopPolling = [this] { ++stopped; };
    }

    // Hands out the pointers as they are at the time of the call, so the constructor may call it
    // only after app, web and navigation have been set.
    LoginServices Services() { return LoginServices{app, web, navigation, &prefs, secure.get(), &device}; }
    NotificationPopup *MakeNotification(const char *name)
    {
        auto *popup = new NotificationPopup(root.get());
        popup->setObjectName(QString::fromLatin1(name));
        popup->defaultAppearancePosition = NotificationPopup::AppearancePosition::Top;
        popup->SetActive(false);
        return popup;
    }

    void Start()
    {
        Platform::SceneNode::StartScene(root.get());
        Settle();
    }
    // Lets queued callbacks run and the slides end.
    void Settle(double seconds = 1.0)
    {
        // The first pass delivers what is already queued, which may start timers; the clock then
        // runs them, and the second pass delivers what they queued in turn.
        QCoreApplication::processEvents();
        scheduler.Advance(seconds);
        QCoreApplication::processEvents();
    }

    // ---- Stored values
    void StoreLocations(const QList<LocationItem> &locations)
    {
        // Writes the stored form with its Items envelope, unlike ListJson, which makes a cloud
        // answer. An empty list is stored as well, so the key then exists.
        prefs.SetString(QStringLiteral("Locations"), WriteLocationList(locations));
    }
    void StorePin(const QString &pin = Pin) { secure->Write(QStringLiteral("Pin"), pin, nullptr, {}); }
    QString StoredPin()
    {
        QString pin;
        bool found = false;
        secure->Read(QStringLiteral("Pin"), nullptr, [&](const Platform::SecureResult &r) {
            found = r.ok();
            pin = r.value;
        });
        return found ? pin : QStringLiteral("<none>");
    }

    // ---- Requests
    // The path's last segment ("connect", "GetLocationNetworks", ...).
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
        // Full decoding lets a test compare plain text, such as an e-mail address with its @ sign.
        // A missing key gives an empty string.
        return QUrlQuery(http.At(i).url).queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
    }
    // Returns positions in the request log, oldest first. They stay valid after an answer, but a
    // second call leaves out what has been answered since, so a test keeps the first result if it
    // wants to answer in its own order.
    QList<qsizetype> Pending(const QString &name) const
    {
        QList<qsizetype> out;
        for (qsizetype i = 0; i < http.Count(); ++i)
            if (!http.At(i).answered && NameAt(i) == name)
                out << i;
        return out;
    }
    // Looks at answered requests too and gives -1 if there is none, which a caller has to check
    // before using it as an index.
    qsizetype LastNamed(const QString &name) const
    {
        for (qsizetype i = http.Count() - 1; i >= 0; --i)
            if (NameAt(i) == name)
                return i;
        return -1;
    }
    int CountNamed(const QString &name) const { return int(Names().count(name)); }
    void Answer(qsizetype i, int status, const QByteArray &body)
    {
        http.Answer(i, status, body);
        QCoreApplication::processEvents();
    }

    // ---- The flow
    DefaultPopup *CurrentPopup() const { return login->CurrentPopup(); }
    // Chooses entry index of the list shown after a cloud answer with these locations.
    void ChooseFromList(const QList<LocationItem> &locations, int index)
    {
        // Skips the cloud login and hands the list straight to the login screen. The panel must
        // have settled before an entry is pressed, and the choice has to settle before the PIN can
        // be entered.
        login->OnLocationListLoaded(QString::fromUtf8(ListJson(locations)));
        Settle();
        parts.selectLocationPanel->Entries().at(index)->Press();
        Settle();
    }
    // Runs events but does not advance the clock, so the connect requests it causes are still open
    // when it returns.
    void EnterPin(const QString &pin = Pin)
    {
        parts.enterPinPanel->SetPinInputField(pin);
        parts.enterPinPanel->PinEnterButtonPressed();
        QCoreApplication::processEvents();
    }
};

// Access defaults to 2. In the connection-lost tests 2 leads straight to connecting, 1 to an
// access request first, and 0 ends the attempt.
inline LocationItem Location(const QString &id, const QString &locationId, const QString &name,
                             const QList<QString> &ips, int access = 2)
{
    return LocationItem{id, locationId, name, ips, access};
}

}  // namespace LoginTest
