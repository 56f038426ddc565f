// SPDX-License-Identifier: Apache-2.0
#include "library/SortableButton.h"

#include "app/AppManager.h"
#include "navigation/ScreenNavigationManager.h"
#include "platform/Logging.h"
#include "web/WebExecutor.h"
#include "web/models/TimeAndDate.h"

#include <QCoreApplication>

namespace Tobrin::Pelmora::RC {

// Implements what all content rows share: the fields for sorting and searching, the picture, the
// favourite request and the comparison functions, along with two helpers for the library services.
// SetSortFields fills the fields that MatchesSearch and the sorters read. Pictures come from the
// shared store or a download, and both end in SetPicture, which tells the view. Compare picks the
// sorter for a SortOrder.
QString LibraryServices::Token() const
{
    return appManager ? appManager->Token() : QString();
}

// Makes a short reason for a message from a raw answer. Only the first line is used, so "Timeout"
// followed by further lines gives "Timeout", and a blank first line gives "no answer".
QString FailureReason(const QString &answer)
{
    constexpr qsizetype MaxLength = 120;
    // An address in it shows as its host, as in every other failure the app shows.
    QString reason =
        Lorvik::SceneNavigation::ScreenNavigationManager::ShownMessage(answer.section(u'\n', 0, 0).trimmed());
    if (reason.isEmpty())
        return QCoreApplication::translate("ContentLibrary", "no answer");
    // The ellipsis counts towards the limit: a reason of 130 characters becomes 119 plus the
    // ellipsis, exactly 120.
    if (reason.size() > MaxLength)
        reason = reason.left(MaxLength - 1) + QChar(0x2026);
    return reason;
}

}  // namespace Tobrin::Pelmora::RC

namespace UIElements {

bool SortableButton::MatchesSearch(const QString &searchText) const
{
    return searchText.isEmpty() || _name.toLower().contains(searchText);
}

QString SortableButton::DetailText() const
{
    QStringList parts;
    // Empty parts are left out, so the separator appears only when both kind and length have text.
    for (const QString &part : {Type(), LengthText()})
        if (!part.isEmpty())
            parts << part;
    return parts.join(QStringLiteral("  \u00b7  "));
}

// Emits no signal, so call it before a view reads the row. The switch starts out equal to the
// favourite mark; afterwards SetSwitch and SetFavoriteMark change them separately.
void SortableButton::SetSortFields(const QString &name, const QString &type, const QString &timeAndDate, bool favorite)
{
    _name = name;
    _type = type;
    _dateTime = Tobrin::Pelmora::RC::Web::Models::ReadTimeAndDate(timeAndDate);
    _isFavorite = favorite;
    _switchOn = favorite;
}

void SortableButton::SetFavoriteMark(bool favorite)
{
    if (favorite == _isFavorite)
        return;
    _isFavorite = favorite;
    Q_EMIT favoriteChanged();
}

void SortableButton::SetSwitch(bool on)
{
    // Mark and switch share favoriteChanged, so an unchanged value returns early to spare the view
    // a needless refresh.
    if (on == _switchOn)
        return;
    _switchOn = on;
    Q_EMIT favoriteChanged();
}

void SortableButton::SetPicture(const Platform::ImageHandle &image)
{
    _picture = image;
    const QSize size = image.Image().size();
    // Guards the division: 400 by 200 gives 2.0, while an image without height falls back to 16:9.
    _pictureAspect = size.height() > 0 ? double(size.width()) / size.height() : 16.0 / 9.0;
    Q_EMIT pictureChanged();
}

void SortableButton::FetchPicture(const Tobrin::Pelmora::RC::LibraryServices &services, const QString &address,
                                  std::function<void(bool)> done)
{
    // With no address or no web executor, and likewise when the store already holds the picture,
    // done runs before this function returns. Only a download calls it later, so callers must cope
    // with both.
    if (address.isEmpty() || !services.web) {
        if (done)
            done(false);
        return;
    }
    if (services.images) {
        if (Platform::ImageHandle held = services.images->Find(address); !held.IsNull()) {
            SetPicture(held);
            if (done)
                done(true);
            return;
        }
    }
    services.web->GetRoutePicture(address, services.Token(), this,
                                  [this, address, images = services.images, done](const std::optional<QImage> &image) {
                                      if (image && images) {
                                          // Another row may have brought the same picture meanwhile: share that
                                          // one, since putting it again would renumber what that row shows.
                                          const Platform::ImageHandle held = images->Find(address);
                                          SetPicture(held.IsNull() ? images->Put(address, *image) : held);
                                      }
                                      if (done)
                                          done(image.has_value());
                                  });
}

// logLine is kept as a bare pointer until the answer arrives, so pass a string literal or other
// text that lives that long. A failure reaches the user through notify; a success is only logged.
void SortableButton::SendFavorite(const Tobrin::Pelmora::RC::LibraryServices &services, const QString &instructor,
                                  const QString &name, QLatin1String type, const char *logLine)
{
    if (!services.web)
        return;
    services.web->SetFavorite(instructor, name, QString(type), services.Token(), this,
                              [logLine, notify = services.notify, name](const QString &answer, bool ok) {
                                  qCDebug(Platform::lcLibrary).noquote() << logLine << answer;
                                  if (!ok && notify)
                                      notify(tr("The favourite mark of \u201c%1\u201d was not saved on the studio "
                                                "machine (%2). Tap the star again.")
                                                 .arg(name.trimmed(), Tobrin::Pelmora::RC::FailureReason(answer)));
                              });
}

void SortableButton::OnDestroy()
{
    if (_picture.IsNull())
        return;
    // Reset comes before the signal, because the view reads pictureVisible again in response and
    // has to find it false.
    _picture.Reset();
    // The object itself goes later: a view still showing it drops the picture now, before the store has let it go.
    Q_EMIT pictureChanged();
}

namespace {

// Reduces a 64-bit difference to -1, 0 or 1. Narrowing it to int directly could flip the sign: 30
// days are 2,592,000,000 ms, more than a 32-bit int holds.
int Sign(qint64 v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

// Newest first; a stamp that could not be read counts as older than any other.
int NewestFirst(const SortableButton &x, const SortableButton &y)
{
    const auto a = x.DateTime();
    const auto b = y.DateTime();
    // If only x has a stamp it comes first (-1), if only y has one x comes later (1), and two
    // missing stamps tie (0).
    if (!a || !b)
        return a ? -1 : (b ? 1 : 0);
    // y minus x puts the newer first: x at 2000 and y at 1000 give -1000, hence -1.
    return Sign(b->toMSecsSinceEpoch() - a->toMSecsSinceEpoch());
}

}  // namespace

int NameSorter(const SortableButton &x, const SortableButton &y)
{
    return Sign(QString::localeAwareCompare(x.Name(), y.Name()));
}

// The arguments are swapped, so types run in descending order: for x "A" and y "B" the result is 1
// and B comes first.
int TypeSorter(const SortableButton &x, const SortableButton &y)
{
    return Sign(QString::localeAwareCompare(y.Type(), x.Type()));
}

int DateSorter(const SortableButton &x, const SortableButton &y)
{
    return NewestFirst(x, y);
}

int FavoriteDateSorter(const SortableButton &x, const SortableButton &y)
{
    // Favourites form the first group; dates only decide between two rows with the same mark.
    if (x.IsFavorite() != y.IsFavorite())
        return x.IsFavorite() ? -1 : 1;
    return NewestFirst(x, y);
}

int Compare(SortOrder order, const SortableButton &x, const SortableButton &y)
{
    switch (order) {
    case SortOrder::Name:
        return NameSorter(x, y);
    case SortOrder::Type:
        return TypeSorter(x, y);
    case SortOrder::Date:
        return DateSorter(x, y);
    case SortOrder::FavoriteDate:
        return FavoriteDateSorter(x, y);
    case SortOrder::None:
        break;
    }
    // None makes every pair equal, so a stable sort leaves the rows in their present order.
    return 0;
}

}  // namespace UIElements
