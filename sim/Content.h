// SPDX-License-Identifier: Apache-2.0
// The studio machine's content library: per instructor, intensity profiles and routes, videos and music, with
// favourites, pictures and content updates.
#pragma once

#include "sim/Plans.h"
#include "web/models/ContentRecords.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace Sim {

enum class RouteKind { Profile, FtpTest, Race };

struct LibraryRoute {
    QString name;  // as the library lists it (a few names carry stray blanks, as real libraries do)
    QString plan;  // the profile or route plan it loads
    RouteKind kind = RouteKind::Profile;
    QString added;  // "TimeAndDate"
    bool favorite = false;
    QString picture;  // the picture's name
};

struct LibraryVideo {
    QString name;
    QString duration;
    QString type;
    QString added;
    bool favorite = false;
    QString picture;      // empty: no thumbnail
    bool broken = false;  // the file does not play
};

struct LibraryMusic {
    QString name;
    QString duration;
    QString added;
    bool favorite = false;
};

struct InstructorLibrary {
    QString name;
    QList<LibraryRoute> routes;
    QList<LibraryVideo> videos;
    QList<LibraryMusic> music;
};

class ContentLibrary {
  public:
    enum class Update { All, Routes, Videos, Music };
    enum class Favorite { Set, Cleared, UnknownInstructor, UnknownItem, UnknownType };

    // What the machine's library holds: its three instructors; no instructor at all; the three and one whose items
    // are awkward (blanks around names, equal names, unreadable date stamps, pictures missing, failing or not 16:9);
    // the three and one with `count` items of each kind.
    enum class Shelf { Standard, Empty, EdgeCases, Large };

    explicit ContentLibrary(bool imperial);
    void SetImperial(bool imperial) { _imperial = imperial; }

    void SetShelf(Shelf shelf, int count = 300);
    static std::optional<Shelf> ShelfNamed(const QString &name);

    QList<QString> Instructors() const;
    const InstructorLibrary *Find(const QString &instructor) const;
    const LibraryRoute *FindRoute(const QString &instructor, const QString &name) const;
    const LibraryVideo *FindVideo(const QString &instructor, const QString &name) const;
    const LibraryMusic *FindMusic(const QString &instructor, const QString &name) const;

    QList<Models::RouteResponseData> Routes(const InstructorLibrary &library) const;
    QList<Models::Video> Videos(const InstructorLibrary &library) const;
    QList<Models::Music> Music(const InstructorLibrary &library) const;

    Favorite ToggleFavorite(const QString &instructor, const QString &name, const QString &type);
    // Brings the library up to date and reports what changed, as the studio machine words it.
    QString ApplyUpdate(Update what);

    // The PNG of a picture by name (drawn once, then kept); nullopt for an unknown name.
    std::optional<QByteArray> Picture(const QString &name);

  private:
    void Restock(Shelf shelf, int count);

    QList<InstructorLibrary> _libraries;
    QHash<QString, QByteArray> _pictures;
    bool _imperial = false;
    bool _routesUpdated = false;
    bool _videosUpdated = false;
    bool _musicUpdated = false;
};

}  // namespace Sim
