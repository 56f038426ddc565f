// SPDX-License-Identifier: Apache-2.0
// The content library's popups on a shown main screen, wired as the scene wires them, over the fake transport and the
// virtual scheduler; connected with token "tok".
#pragma once

#include "library/ContentPanel.h"
#include "library/IntensityProfileSelectButton.h"
#include "library/LibrarySetup.h"
#include "library/SelectInstructorPanel.h"
#include "library/SelectRoutePanel.h"
#include "library/SelectVideoPanel.h"
#include "library/UpdateResultPanel.h"
#include "library/VideoButton.h"
#include "login/LoginFixture.h"
#include "platform/ImageStore.h"
#include "platform/Logging.h"

#include <QAbstractItemModelTester>
#include <QTest>

namespace LibraryTest {

using namespace LoginTest;
using UIElements::SortableButton;
using UIScreens::Panels::ContentPanel;
namespace Models = Tobrin::Pelmora::RC::Web::Models;

// Both parts go in as they stand, so a test can also build a stamp out of range. Stamp("10:00:00",
// "05.01.24") gives "Time: 10:00:00/Date: 05.01.24".
inline QString Stamp(const char *time, const char *date)
{
    return QStringLiteral("Time: %1/Date: %2").arg(QLatin1String(time), QLatin1String(date));
}

// Wraps the data in the Data member of the envelope, the form in which the fake machine's answers
// reach the panels.
template <class T> QByteArray EnvelopeJson(const T &data)
{
    Models::Envelope<T> e;
    e.Data = data;
    return Models::Serialize(Models::WriteValue(e));
}

// The braces fill the record by position, so this order must follow the members of
// RouteResponseData. The fixed "45:00" is what the route test expects back from timerText().
inline Models::RouteResponseData Route(const QString &name, const char *type, const QString &added,
                                       bool favorite = false, const QString &image = {})
{
    return {image, favorite, name, QString::fromLatin1(type), added, QStringLiteral("45:00")};
}
// The order differs from Route(): the length comes first and the type after the stamp. Most of
// these members are strings, so a swap here would compile and only show as odd test results.
inline Models::Video Video(const QString &name, const char *type, const QString &added, bool favorite = false,
                           const QString &image = {})
{
    return {QStringLiteral("30:00"), image, favorite, name, added, QString::fromLatin1(type), QString()};
}
inline Models::Music Music(const QString &name, const QString &added, bool favorite = false)
{
    return {QStringLiteral("40:00"), favorite, name, added};
}

// Members go in reverse order of declaration: the model testers before the library whose models
// they watch, and the library before the image store it was given. The callbacks hold this, so a
// Library must stay where it was built.
struct Library : Fixture {
    Platform::ImageStore images;
    LibraryScene lib;
    QStringList profileTitles, videoTitles, musicTitles;  // "" for the default title
    QStringList notices;                                  // the notifications shown, in order
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;

    // checkModels: every list model runs under QAbstractItemModelTester.
    explicit Library(FixtureOptions options = {}, bool checkModels = true) : Fixture(std::move(options))
    {
        BottomButtonTitles titles;
        titles.SetProfileTitle = [this](const QString &t) { profileTitles << t; };
        titles.SetVideoTitle = [this](const QString &t) { videoTitles << t; };
        titles.SetMusicTitle = [this](const QString &t) { musicTitles << t; };
        LibraryServices services{app, web, &images, [this](const QString &message) { notices << message; }};
        BuildLibraryParts(lib, main, services, titles);
        const QList<QAbstractItemModel *> models{lib.instructorPanel->buttons(), lib.routePanel->buttons(),
                                                 lib.videoPanel->buttons(), lib.musicPanel->buttons()};
        for (QAbstractItemModel *model : models)
            if (checkModels)
                testers.push_back(std::make_unique<QAbstractItemModelTester>(
                    model, QAbstractItemModelTester::FailureReportingMode::QtTest));
        StorePin();
        Start();
        // Address and token are set before a test opens a panel, so the requests can be checked
        // for "tok" and failure notices for 10.0.0.1.
        web->SetBaseIP(QStringLiteral("10.0.0.1"));
        app->SetToken(QStringLiteral("tok"));
        navigation->SetNextScreen(main, 0);
        Settle();
    }

    // Opens the instructor list for kind and answers its request with names, if one was sent.
    void OpenFor(int kind, const QStringList &names = {QStringLiteral("Mara"), QStringLiteral("Jonas")})
    {
        // An instructor list that is already loaded is not asked for again. Without the count,
        // LastNamed() would find the earlier request and it would be answered twice.
        const int before = CountNamed(QStringLiteral("getinstructors"));
        lib.OpenContent(kind);
        if (CountNamed(QStringLiteral("getinstructors")) > before)
            Answer(LastNamed(QStringLiteral("getinstructors")), 200, EnvelopeJson(QList<QString>(names)));
        Settle();
    }
    // The instructor button of that name, tapped.
    void TapInstructor(const QString &name)
    {
        // Returns right after the tap, since the tap may change the list being walked. If no name
        // fits, QFAIL marks the test failed but leaves only this helper; the caller runs on.
        for (int i = 0; i < lib.instructorPanel->buttons()->count(); ++i) {
            auto *b = qobject_cast<UIElements::InstructorButton *>(lib.instructorPanel->buttons()->At(i));
            if (b->Name() == name) {
                b->OnClick();
                Settle();
                return;
            }
        }
        QFAIL("no such instructor button");
    }
    // The panel of kind for instructor, its list answered with json.
    void OpenPanel(int kind, const QByteArray &json, const QString &instructor = QStringLiteral("Mara"))
    {
        // kind is the index into requests: 0 routes, 1 videos, 2 music. The final Settle() lets a
        // list that is drawn row by row finish, so a test that looks at a half-drawn list must
        // take these steps itself.
        OpenFor(kind);
        TapInstructor(instructor);
        static const char *const requests[] = {"getRoutes", "getvideos", "getmusic"};
        const qsizetype i = LastNamed(QString::fromLatin1(requests[kind]));
        QVERIFY(i >= 0);
        Answer(i, 200, json);
        Settle();
    }
    // The names a panel shows, in order.
    static QStringList Shown(const ContentPanel *panel)
    {
        // Reads the model behind the view, so rows that a search hides are missing here.
        QStringList names;
        for (int i = 0; i < panel->buttons()->count(); ++i)
            names << qobject_cast<SortableButton *>(panel->buttons()->At(i))->Name();
        return names;
    }
    // Goes through SortableButtons() instead of the model. The first row of that name wins; the
    // result is null if there is none or if the row is not a T, so callers that ask for a subclass
    // should check it.
    template <class T = SortableButton> static T *Row(const ContentPanel *panel, const QString &name)
    {
        for (SortableButton *b : panel->SortableButtons())
            if (b->Name() == name)
                return qobject_cast<T *>(b);
        return nullptr;
    }
};

}  // namespace LibraryTest
