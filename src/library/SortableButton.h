// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "library/LibraryServices.h"
#include "platform/ImageStore.h"
#include "platform/SceneNode.h"

#include <QDateTime>
#include <QString>
#include <QUrl>

#include <optional>

namespace UIElements {

// One row of a content list: the fields the sort orders and the search read, and the row's picture.
class SortableButton : public Platform::SceneNode {
    Q_OBJECT
    Q_PROPERTY(QString name READ Name CONSTANT)
    Q_PROPERTY(QString type READ Type CONSTANT)
    Q_PROPERTY(bool isFavorite READ IsFavorite NOTIFY favoriteChanged)
    Q_PROPERTY(bool favoriteSwitch READ favoriteSwitch NOTIFY favoriteChanged)
    Q_PROPERTY(QUrl pictureUrl READ pictureUrl NOTIFY pictureChanged)
    Q_PROPERTY(bool pictureVisible READ pictureVisible NOTIFY pictureChanged)
    Q_PROPERTY(double pictureAspect READ pictureAspect NOTIFY pictureChanged)
    // What every row shows beside its name, whatever its kind.
    Q_PROPERTY(QString stampText READ StampText CONSTANT)
    Q_PROPERTY(QString lengthText READ LengthText CONSTANT)
    Q_PROPERTY(QString kindText READ Type CONSTANT)
    Q_PROPERTY(QString detailText READ DetailText CONSTANT)
    Q_PROPERTY(bool hasPictureSlot READ HasPictureSlot CONSTANT)
  public:
    using SceneNode::SceneNode;

    // The date stamp; nullopt when the item's stamp could not be read (it then sorts as the oldest).
    std::optional<QDateTime> DateTime() const { return _dateTime; }
    QString Name() const { return _name; }
    QString Type() const { return _type; }
    bool IsFavorite() const { return _isFavorite; }
    // What the row's favourite switch shows.
    bool favoriteSwitch() const { return _switchOn; }
    // Shown by the current search text.
    bool IsShown() const { return _shown; }
    void SetShown(bool shown) { _shown = shown; }
    // Whether the lower-cased name contains searchText (already lower-cased); an empty text matches every row.
    bool MatchesSearch(const QString &searchText) const;

    QUrl pictureUrl() const { return _picture.Url(); }
    bool pictureVisible() const { return !_picture.IsNull(); }
    double pictureAspect() const { return _pictureAspect; }
    const Platform::ImageHandle &Picture() const { return _picture; }

    virtual QString StampText() const = 0;
    virtual QString LengthText() const = 0;
    virtual bool HasPictureSlot() const { return true; }
    // The kind and the length, for the line under the name.
    QString DetailText() const;

    // The row's tap and its favourite switch, as the view sends them.
    Q_INVOKABLE virtual void OnClick() = 0;
    Q_INVOKABLE virtual void SetFavorite() = 0;

  Q_SIGNALS:
    void favoriteChanged();
    void pictureChanged();

  protected:
    void SetSortFields(const QString &name, const QString &type, const QString &timeAndDate, bool favorite);
    void SetFavoriteMark(bool favorite);
    void SetSwitch(bool on);
    // Shows image with its own aspect ratio; a null image hides the picture.
    void SetPicture(const Platform::ImageHandle &image);
    // Takes the picture at address from the shared store, or downloads it into the store; done(false) when there is
    // no picture to show.
    void FetchPicture(const Tobrin::Pelmora::RC::LibraryServices &services, const QString &address,
                      std::function<void(bool found)> done = {});
    // Sends "setFavorite" for name; the answer is only logged, after logLine.
    void SendFavorite(const Tobrin::Pelmora::RC::LibraryServices &services, const QString &instructor,
                      const QString &name, QLatin1String type, const char *logLine);
    void OnDestroy() override;

  private:
    std::optional<QDateTime> _dateTime;
    QString _name;
    QString _type;
    bool _isFavorite = false;
    bool _switchOn = false;
    bool _shown = true;
    Platform::ImageHandle _picture;
    double _pictureAspect = 16.0 / 9.0;
};

// The sort orders: a negative number when x comes first.
int NameSorter(const SortableButton &x, const SortableButton &y);
int TypeSorter(const SortableButton &x, const SortableButton &y);
int DateSorter(const SortableButton &x, const SortableButton &y);
int FavoriteDateSorter(const SortableButton &x, const SortableButton &y);

enum class SortOrder { None, Name, Type, Date, FavoriteDate };
int Compare(SortOrder order, const SortableButton &x, const SortableButton &y);

}  // namespace UIElements
