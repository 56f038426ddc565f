// SPDX-License-Identifier: Apache-2.0
#include "sim/Content.h"

#include "sim/Named.h"
#include "sim/Pictures.h"

#include <QRegularExpression>

#include <algorithm>

namespace Sim {

namespace {

// Builds a studio machine's sample content in memory and answers questions about it. Small
// builders turn literals into routes, videos and music tracks, library functions gather them per
// instructor, and Restock decides which of those libraries are in stock. The look-ups hand out
// pointers into that one list, while the list methods turn an instructor's items into web records,
// working out lengths and picture addresses on the way. Updates extend the same list and a change
// of shelf replaces it, so a pointer must not be kept across either. Pictures are drawn when first
// asked for and then kept by name.
QString Slug(const QString &name)
{
    // A run of other characters becomes one hyphen, so "Club Anthems Vol. 3" gives
    // "club-anthems-vol-3": the dot and the blank after it are one run. Lower-casing has to come
    // before the replacement, or capitals would turn into hyphens too.
    static const QRegularExpression other(QStringLiteral("[^a-z0-9]+"));
    QString s = name.trimmed().toLower();
    s.replace(other, QStringLiteral("-"));
    return s;
}

// Gives text such as "Time: 08:30:00/Date: 14.03.24". The values are not checked, so impossible
// ones pass through, which EdgeCaseLibrary relies on.
QString Stamp(const char *time, const char *date)
{
    return QStringLiteral("Time: %1/Date: %2").arg(QLatin1String(time), QLatin1String(date));
}

// An empty name stays empty, so an item without a picture gets no address instead of one that
// leads nowhere. The name is not escaped; the names built here hold only letters, digits, hyphens
// and a dot, and a new one should keep to that.
QString PictureAddress(const QString &picture)
{
    return picture.isEmpty() ? QString() : QStringLiteral("/picture?name=") + picture;
}

// The plan is the listed name without its outer blanks: " Hill Climb Classic " keeps them in the
// list, yet loads "Hill Climb Classic" and gets the picture "profile-hill-climb-classic.png".
LibraryRoute Profile(const QString &listed, const char *time, const char *date, bool favorite = false)
{
    const QString plan = listed.trimmed();
    const ProfilePlan *p = FindProfile(plan);
    // The kind comes from the plan itself, so callers cannot list an FTP test as an ordinary
    // profile. A name without a plan counts as an ordinary profile.
    const RouteKind kind = p && p->kind == ProfileKind::FtpTest ? RouteKind::FtpTest : RouteKind::Profile;
    return {listed,   plan,
            kind,     Stamp(time, date),
            favorite, QStringLiteral("profile-") + Slug(plan) + QStringLiteral(".png")};
}

// Unlike Profile, this does not look the plan up; a name without one only shows later, when Routes
// gives it a distance of zero.
LibraryRoute Race(const QString &listed, const char *time, const char *date, bool favorite = false)
{
    const QString plan = listed.trimmed();
    return {listed,          plan,
            RouteKind::Race, Stamp(time, date),
            favorite,        QStringLiteral("route-") + Slug(plan) + QStringLiteral(".png")};
}

// With thumbnail false the picture name stays empty; with true it follows from the title, as in
// "video-alpine-lakes.png".
LibraryVideo Clip(const QString &name, const char *duration, const char *type, const char *time, const char *date,
                  bool thumbnail, bool favorite = false, bool broken = false)
{
    return {name,
            QLatin1String(duration),
            QLatin1String(type),
            Stamp(time, date),
            favorite,
            thumbnail ? QStringLiteral("video-") + Slug(name) + QStringLiteral(".png") : QString(),
            broken};
}

LibraryMusic Track(const QString &name, const char *duration, const char *time, const char *date, bool favorite = false)
{
    return {name, QLatin1String(duration), Stamp(time, date), favorite};
}

// The order matters, because StandardLibraries cuts slices out of this list by position. Inserting
// or moving a clip changes what the instructors own.
QList<LibraryVideo> CommonVideos()
{
    return {
        Clip(QStringLiteral("Alpine Lakes"), "45:12", "Scenic", "08:30:00", "14.03.24", true, true),
        Clip(QStringLiteral("Desert Highway"), "38:40", "Scenic", "19:05:10", "02.11.23", true),
        Clip(QStringLiteral("Night City Ride"), "30:05", "Urban", "21:15:00", "20.01.24", false),
        Clip(QStringLiteral("Club Anthems Vol. 3"), "60:00", "Music video", "12:00:00", "05.05.24", true),
        Clip(QStringLiteral("Coastal Sprint 12K Ride"), "24:30", "Route", "07:45:00", "18.04.24", true),
        Clip(QStringLiteral("Glacier Flight"), "41:00", "Scenic", "10:20:30", "09.02.24", true, false, true),
    };
}

// Sliced by position as well, so add new tracks with the slices in mind.
QList<LibraryMusic> CommonMusic()
{
    return {
        Track(QStringLiteral("Sunrise Beats"), "45:00", "06:00:00", "11.03.24", true),
        Track(QStringLiteral("Power Hour Mix"), "60:00", "18:30:00", "22.02.24"),
        Track(QStringLiteral("Deep Focus"), "30:00", "09:10:00", "30.12.23"),
        Track(QStringLiteral("Retro Rides"), "47:30", "17:45:00", "14.08.23"),
        Track(QStringLiteral("Climb Anthems"), "40:00", "16:00:00", "01.05.24"),
    };
}

QList<InstructorLibrary> StandardLibraries()
{
    InstructorLibrary mara;
    mara.name = QStringLiteral("Mara Lindqvist");
    mara.routes = {
        Profile(QStringLiteral("Power Intervals 45"), "09:05:00", "24.04.24", true),
        Profile(QStringLiteral("HIIT Express 30"), "07:30:00", "12.03.24"),
        Profile(QStringLiteral("FTP Test 20"), "10:00:00", "03.01.24"),
        Profile(QStringLiteral(" Hill Climb Classic "), "18:20:00", "15.10.23"),
        Race(QStringLiteral("Coastal Sprint 12K"), "11:11:00", "18.04.24", true),
        Race(QStringLiteral("City Criterium 8K"), "08:00:00", "27.02.24"),
    };
    // Every call builds a new list, so a favourite toggled for one instructor leaves the same
    // title of another alone.
    mara.videos = CommonVideos();
    mara.music = CommonMusic();

    InstructorLibrary jonas;
    jonas.name = QStringLiteral("Jonas Okafor");
    jonas.routes = {
        Profile(QStringLiteral("Endurance Base 60"), "06:45:00", "09.04.24", true),
        Profile(QStringLiteral("Recovery Ride 30"), "20:00:00", "21.03.24"),
        Profile(QStringLiteral("Hill Climb Classic"), "17:00:00", "02.02.24"),
        Profile(QStringLiteral("FTP Test 20"), "10:30:00", "10.01.24", true),
        Race(QStringLiteral("Mountain Pass 18K"), "12:00:00", "29.03.24"),
    };
    // The first four of six clips: this leaves out the broken one, so this instructor has no video
    // marked as failing to play.
    jonas.videos = CommonVideos().mid(0, 4);
    // Drops the first track, the only one that starts as a favourite; the four left all start
    // unmarked.
    jonas.music = CommonMusic().mid(1);

    InstructorLibrary elena;
    elena.name = QStringLiteral("Elena Ruiz");
    elena.routes = {
        Profile(QStringLiteral("HIIT Express 30"), "07:00:00", "02.05.24", true),
        Profile(QStringLiteral("Power Intervals 45"), "19:30:00", "16.04.24"),
        Race(QStringLiteral("City Criterium 8K"), "18:00:00", "05.03.24", true),
        Race(QStringLiteral("Coastal Sprint 12K"), "09:00:00", "20.12.23"),
    };
    // From the third clip on, four remain, the broken one among them; the clip that starts as a
    // favourite is cut off.
    elena.videos = CommonVideos().mid(2);
    elena.music = CommonMusic().mid(0, 3);

    // The order counts here too: ApplyUpdate adds its new profile to the first library only.
    return {mara, jonas, elena};
}

// Items as untidy libraries have them. Pictures named "shape-WxH-..." are drawn at that size; "missing-..." cannot be
// drawn, so its download fails while the others load.
InstructorLibrary EdgeCaseLibrary()
{
    InstructorLibrary quinn;
    quinn.name = QStringLiteral("Quinn Edge");
    // Lets the listed name, the plan and the picture differ freely, where Profile derives the last
    // two from the first. The kind is fixed, so an FTP test plan would need a different builder.
    auto route = [](const char *listed, const char *plan, const QString &added, const char *picture,
                    bool favorite = false) {
        return LibraryRoute{QString::fromUtf8(listed),   QString::fromLatin1(plan), RouteKind::Profile, added, favorite,
                            QString::fromLatin1(picture)};
    };
    // The first two names are equal once trimmed but load different plans, which shows whether a
    // caller mixes them up. The last two carry a stamp without the usual form and one with the
    // right form but an impossible time and date.
    quinn.routes = {
        route(" Sprint Ladder ", "HIIT Express 30", Stamp("08:00:00", "01.05.24"), ""),
        route("Sprint Ladder", "Power Intervals 45", Stamp("09:00:00", "01.05.24"), "shape-180x180-sprint.png"),
        route("Broken Picture Ride", "Recovery Ride 30", Stamp("10:00:00", "02.05.24"), "missing-broken.png"),
        route("Tall Picture Climb", "Hill Climb Classic", QStringLiteral("Added: last week"), "shape-120x200-tall.png",
              true),
        route("Wide Picture Base", "Endurance Base 60", Stamp("25:99:00", "40.13.24"), "shape-480x120-wide.png"),
    };
    quinn.videos = {
        Clip(QStringLiteral("  Harbour Lights  "), "32:00", "Scenic", "07:00:00", "03.05.24", false),
        Clip(QStringLiteral("Harbour Lights"), "32:00", "Scenic", "07:30:00", "03.05.24", false),
        Clip(QStringLiteral("No Thumbnail Ride"), "20:00", "Urban", "08:00:00", "04.05.24", false),
        Clip(QStringLiteral("Undated Canyon"), "44:00", "Scenic", "", "", false),
    };
    // These positions refer to the list just above and must move with it. Clip was told to make no
    // thumbnail, so the picture names are set by hand; the third clip is left without one on
    // purpose.
    quinn.videos[0].picture = QStringLiteral("shape-240x240-harbour.png");
    quinn.videos[1].picture = QStringLiteral("shape-400x100-harbour-wide.png");
    // Replaces the "Time: /Date: " that Clip made from the empty values.
    quinn.videos[3].added = QStringLiteral("Added: unknown");
    quinn.videos[3].picture = QStringLiteral("video-undated-canyon.png");
    // The first two names differ only by outer blanks. Music is toggled by exact name, so each can
    // still be marked on its own.
    quinn.music = {
        Track(QStringLiteral(" Night Drive "), "38:00", "21:00:00", "05.05.24"),
        Track(QStringLiteral("Night Drive"), "38:00", "21:00:00", "05.05.24", true),
        Track(QStringLiteral("Undated Mix"), "50:00", "", ""),
    };
    quinn.music[2].added = QStringLiteral("no date");
    return quinn;
}

// One instructor with count items of each kind; pictures are shared between items, as profile pictures are.
InstructorLibrary LargeLibrary(int count)
{
    static const char *const plans[] = {"Power Intervals 45", "HIIT Express 30",   "FTP Test 20",
                                        "Hill Climb Classic", "Endurance Base 60", "Recovery Ride 30"};
    static const char *const types[] = {"Scenic", "Urban", "Music video", "Route"};
    InstructorLibrary rowan;
    rowan.name = QStringLiteral("Rowan Archive");
    // The limit keeps the lists to a size that can be built at once; a negative count gives an
    // instructor with no items.
    count = std::clamp(count, 0, 5000);
    for (int i = 0; i < count; ++i) {
        // Hours run from 6 to 19 and minutes from 0 to 59, so the stamps stay valid. For i = 400
        // this is 6 + 8 and 40, giving "14:40:00".
        const QByteArray time = QStringLiteral("%1:%2:00")
                                    .arg(6 + i % 14, 2, 10, QLatin1Char('0'))
                                    .arg(i % 60, 2, 10, QLatin1Char('0'))
                                    .toLatin1();
        // Days stop at 28 so that the date exists in any month. The month moves on every 28 items
        // and the year every 336, which is 28 times 12: i = 400 gives day 9, month 3 and year 21,
        // so "09.03.21". Dates repeat after 1680 items.
        const QByteArray date = QStringLiteral("%1.%2.%3")
                                    .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                                    .arg(1 + i / 28 % 12, 2, 10, QLatin1Char('0'))
                                    .arg(20 + i / 336 % 5)
                                    .toLatin1();
        // Padded to at least three digits, so the names up to 999 sort in order; item 1000 simply
        // takes four.
        const QString number = QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0'));
        // Built from a real plan name first, so that kind, length and picture are right; only the
        // listed name is replaced afterwards. The archive's routes therefore share six pictures.
        LibraryRoute r = Profile(QLatin1String(plans[i % 6]), time.constData(), date.constData(), i % 17 == 0);
        r.name = QStringLiteral("Archive Ride ") + number;
        rowan.routes << r;
        LibraryVideo v = Clip(QStringLiteral("Archive Clip ") + number, "30:00", types[i % 4], time.constData(),
                              date.constData(), true, i % 13 == 0);
        // Overrides the picture that Clip derived from the unique title, so that 24 names serve
        // all the clips, however many there are.
        v.picture = QStringLiteral("video-archive-%1.png").arg(i % 24);
        rowan.videos << v;
        rowan.music << Track(QStringLiteral("Archive Mix ") + number, "45:00", time.constData(), date.constData(),
                             i % 11 == 0);
    }
    return rowan;
}

}  // namespace

ContentLibrary::ContentLibrary(bool imperial) : _imperial(imperial)
{
    // The count is only read for the large shelf, so zero has no effect here.
    Restock(Shelf::Standard, 0);
}

// The match is exact and in lower case, so "Edge" gives nullopt, which the control endpoint
// answers with an error.
std::optional<ContentLibrary::Shelf> ContentLibrary::ShelfNamed(const QString &name)
{
    if (name == u"standard")
        return Shelf::Standard;
    if (name == u"empty")
        return Shelf::Empty;
    if (name == u"edge")
        return Shelf::EdgeCases;
    if (name == u"large")
        return Shelf::Large;
    return std::nullopt;
}

void ContentLibrary::SetShelf(Shelf shelf, int count)
{
    Restock(shelf, count);
    // The fresh stock lacks the items that updates had added. If the flags stayed set, the next
    // update would report "up to date" and the items would never come back.
    _routesUpdated = _videosUpdated = _musicUpdated = false;
}

// Leaves the update flags alone; SetShelf resets them. Favourites toggled earlier are lost, since
// the libraries are built anew.
void ContentLibrary::Restock(Shelf shelf, int count)
{
    _libraries.clear();
    if (shelf == Shelf::Empty)
        return;
    _libraries = StandardLibraries();
    // The extra instructor goes after the standard three, so the first library stays the same on
    // both larger shelves.
    if (shelf == Shelf::EdgeCases)
        _libraries << EdgeCaseLibrary();
    else if (shelf == Shelf::Large)
        _libraries << LargeLibrary(count);
}

QList<QString> ContentLibrary::Instructors() const
{
    QList<QString> names;
    for (const auto &l : _libraries)
        names << l.name;
    return names;
}

const InstructorLibrary *ContentLibrary::Find(const QString &instructor) const
{
    return FindNamed(_libraries, instructor);
}

// Gives nullptr for an unknown instructor as well as for an unknown item, so a caller who must
// tell them apart has to call Find first.
const LibraryRoute *ContentLibrary::FindRoute(const QString &instructor, const QString &name) const
{
    const auto *l = Find(instructor);
    return l ? FindNamed(l->routes, name) : nullptr;
}

const LibraryVideo *ContentLibrary::FindVideo(const QString &instructor, const QString &name) const
{
    const auto *l = Find(instructor);
    return l ? FindNamed(l->videos, name) : nullptr;
}

const LibraryMusic *ContentLibrary::FindMusic(const QString &instructor, const QString &name) const
{
    const auto *l = Find(instructor);
    return l ? FindNamed(l->music, name) : nullptr;
}

// Lengths are worked out on each call from the plan and the current unit system, so SetImperial
// shows in the next list without restocking. Names go out with their stray blanks.
QList<Models::RouteResponseData> ContentLibrary::Routes(const InstructorLibrary &library) const
{
    QList<Models::RouteResponseData> out;
    for (const auto &r : library.routes) {
        Models::RouteResponseData d;
        d.ImageURL = PictureAddress(r.picture);
        d.IsFavorite = r.favorite;
        d.Name = r.name;
        d.TimeAndDate = r.added;
        if (r.kind == RouteKind::Race) {
            const RoutePlan *plan = FindRoutePlan(r.plan);
            // A route without a plan is still listed, with "0.0 km" or "0.0 mi".
            const double meters = plan ? plan->TotalMeters() : 0.0;
            d.ProfileRouteType = QStringLiteral("Route");
            // 12000 metres become "12.0 km", or "7.5 mi" since 12000 / 1609.344 is about 7.46.
            d.TimeOrDistance = _imperial ? QString::number(meters / 1609.344, 'f', 1) + QStringLiteral(" mi")
                                         : QString::number(meters / 1000.0, 'f', 1) + QStringLiteral(" km");
        } else {
            const ProfilePlan *plan = FindProfile(r.plan);
            const int s = plan ? plan->TotalDuration() : 0;
            d.ProfileRouteType =
                r.kind == RouteKind::FtpTest ? QStringLiteral("FTP test") : QStringLiteral("Intensity profile");
            // Minutes are not split into hours: 4500 seconds give "75:00", and 65 give "1:05". A
            // missing plan gives "0:00".
            d.TimeOrDistance = QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
        }
        out << d;
    }
    return out;
}

QList<Models::Video> ContentLibrary::Videos(const InstructorLibrary &library) const
{
    QList<Models::Video> out;
    // The values are given by position, so they must follow the field order of Models::Video. The
    // broken mark is not part of the record, so the list alone does not reveal it.
    for (const auto &v : library.videos)
        out << Models::Video{v.duration, PictureAddress(v.picture), v.favorite, v.name, v.added, v.type, QString()};
    return out;
}

QList<Models::Music> ContentLibrary::Music(const InstructorLibrary &library) const
{
    QList<Models::Music> out;
    for (const auto &m : library.music)
        out << Models::Music{m.duration, m.favorite, m.name, m.added};
    return out;
}

ContentLibrary::Favorite ContentLibrary::ToggleFavorite(const QString &instructor, const QString &name,
                                                        const QString &type)
{
    // Checked before the instructor, so a wrong type is reported as such even when the instructor
    // is unknown too. The words are case-sensitive.
    if (type != u"Route" && type != u"Video" && type != u"Music")
        return Favorite::UnknownType;
    for (auto &l : _libraries) {
        if (l.name != instructor)
            continue;
        // The app names a profile or route by its trimmed name.
        auto toggle = [&](auto &items, bool trimmed = false) -> std::optional<Favorite> {
            // Generic because the three item types share no base; each needs only a name and a
            // favorite field. It stops at the first match, so of several equal names only the
            // first is flipped.
            for (auto &item : items) {
                if (trimmed ? item.name.trimmed() == name.trimmed() : item.name == name) {
                    item.favorite = !item.favorite;
                    return item.favorite ? Favorite::Set : Favorite::Cleared;
                }
            }
            return std::nullopt;
        };
        std::optional<Favorite> result = type == u"Route"   ? toggle(l.routes, true)
                                         : type == u"Video" ? toggle(l.videos)
                                                            : toggle(l.music);
        // The instructor was found at this point, so an empty result can only mean the item.
        return result.value_or(Favorite::UnknownItem);
    }
    return Favorite::UnknownInstructor;
}

// Each kind has its own flag, so a second update of the same kind adds nothing and says "up to
// date". Parts are reported in a fixed order and joined by full stops, as in "Update finished.
// Videos: up to date."
QString ContentLibrary::ApplyUpdate(Update what)
{
    QStringList report;
    const bool routes = what == Update::All || what == Update::Routes;
    const bool videos = what == Update::All || what == Update::Videos;
    const bool music = what == Update::All || what == Update::Music;
    if (routes) {
        if (!_routesUpdated) {
            _routesUpdated = true;
            _libraries[0].routes << Profile(QStringLiteral("Threshold Builder 40"), "06:00:00", "20.05.24");
            report << QStringLiteral("Profiles and routes: 1 new (Threshold Builder 40)");
        } else {
            report << QStringLiteral("Profiles and routes: up to date");
        }
    }
    if (videos) {
        if (!_videosUpdated) {
            _videosUpdated = true;
            for (auto &l : _libraries)
                l.videos << Clip(QStringLiteral("Forest Trails"), "35:20", "Scenic", "06:00:00", "20.05.24", true);
            report << QStringLiteral("Videos: 1 new (Forest Trails)");
        } else {
            report << QStringLiteral("Videos: up to date");
        }
    }
    if (music) {
        if (!_musicUpdated) {
            _musicUpdated = true;
            for (auto &l : _libraries)
                l.music << Track(QStringLiteral("Fresh Drops"), "42:00", "06:00:00", "20.05.24");
            report << QStringLiteral("Music: 1 new (Fresh Drops)");
        } else {
            report << QStringLiteral("Music: up to date");
        }
    }
    return QStringLiteral("Update finished. ") + report.join(QStringLiteral(". ")) + u'.';
}

std::optional<QByteArray> ContentLibrary::Picture(const QString &name)
{
    if (const auto it = _pictures.constFind(name); it != _pictures.constEnd())
        return *it;
    // Must come before the search: the route that lists "missing-broken.png" has a real plan, from
    // which a picture would otherwise be drawn.
    if (name.startsWith(u"missing-"))
        return std::nullopt;
    QByteArray png;
    // Such names are drawn even if no item lists them. "shape-120x200-tall.png" gives 120 by 200;
    // four digits cap a side at 9999, and a zero becomes 1 below.
    static const QRegularExpression shape(QStringLiteral("^shape-(\\d{1,4})x(\\d{1,4})-"));
    if (const auto m = shape.match(name); m.hasMatch())
        png = VideoThumbnail(name, QSize(std::max(1, m.captured(1).toInt()), std::max(1, m.captured(2).toInt())));
    for (const auto &l : _libraries) {
        for (const auto &r : l.routes) {
            // The first item that yields a picture wins. If its plan is missing, png stays empty
            // and a later item with the same picture name gets its turn.
            if (r.picture != name || !png.isEmpty())
                continue;
            if (r.kind == RouteKind::Race) {
                if (const RoutePlan *plan = FindRoutePlan(r.plan))
                    png = RoutePicture(*plan);
            } else if (const ProfilePlan *plan = FindProfile(r.plan)) {
                png = ProfilePicture(*plan);
            }
        }
        for (const auto &v : l.videos) {
            // Drawn from the title, not the picture name. Where clips share a name, the first
            // decides: "video-archive-3.png" is drawn for "Archive Clip 004".
            if (v.picture == name && png.isEmpty())
                png = VideoThumbnail(v.name);
        }
    }
    // Failures are not kept, so a name can start to work later: "video-forest-trails.png" has no
    // picture until an update adds that clip.
    if (png.isEmpty())
        return std::nullopt;
    _pictures.insert(name, png);
    return png;
}

}  // namespace Sim
