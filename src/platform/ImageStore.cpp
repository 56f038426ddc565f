// SPDX-License-Identifier: Apache-2.0
#include "platform/ImageStore.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace Platform {

namespace Detail {

// Keeps decoded images shared by id and serves them to QML by number. Both maps hold only weak
// references, so an ImageHandle's shared hold is what keeps an entry alive, and the entry's
// destructor clears its own mappings. Store, provider and entries meet in one state: the store and
// its providers own it, while entries refer to it weakly, so handles still work after it is gone.
// Its mutex guards the maps, the counter and each entry's image and number. The last hold on an
// entry must not be dropped under that mutex, because the destructor locks it.
struct ImageStoreState {
    QString providerName;
    mutable QMutex mutex;
    QHash<QString, std::weak_ptr<ImageEntry>> byId;
    QHash<quint64, std::weak_ptr<ImageEntry>> byNumber;
    quint64 nextNumber = 1;
};

struct ImageEntry {
    std::weak_ptr<ImageStoreState> state;
    QString id;
    QString providerName;
    quint64 number = 0;
    QImage image;  // guarded by the state's mutex while the state lives

    // By now weak references to this entry have expired. If Put has already stored a new entry
    // under the same id, that mapping is live and stays. The lock is declared after s, so it is
    // released before s can free the state.
    ~ImageEntry()
    {
        if (auto s = state.lock()) {
            QMutexLocker lock(&s->mutex);
            // The id may meanwhile name a newer entry only if this one was replaced; remove only our own mappings.
            auto it = s->byId.find(id);
            if (it != s->byId.end() && it->expired())
                s->byId.erase(it);
            s->byNumber.remove(number);
        }
    }
};

}  // namespace Detail

namespace {

class StoreProvider : public QQuickImageProvider {
  public:
    explicit StoreProvider(std::shared_ptr<Detail::ImageStoreState> state)
        : QQuickImageProvider(QQuickImageProvider::Image), _state(std::move(state))
    {
    }

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override
    {
        QImage image;
        bool ok = false;
        // Only the part before the first slash counts: "12/x" gives 12. Text that is no number
        // leaves ok false and yields a null image.
        const quint64 number = id.section(QLatin1Char('/'), 0, 0).toULongLong(&ok);
        std::shared_ptr<Detail::ImageEntry> entry;  // released after the lock: its end takes the lock too
        if (ok) {
            QMutexLocker lock(&_state->mutex);
            entry = _state->byNumber.value(number).lock();
            if (entry)
                image = entry->image;
        }
        // Reports the stored size, before any scaling.
        if (size)
            *size = image.size();
        // Scaling works on the local copy, outside the lock. A 400x200 image asked for at 100x100,
        // or at width 100 alone, becomes 100x50.
        if (!image.isNull() && (requestedSize.width() > 0 || requestedSize.height() > 0)) {
            if (requestedSize.width() > 0 && requestedSize.height() > 0)
                image = image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            else if (requestedSize.width() > 0)
                image = image.scaledToWidth(requestedSize.width(), Qt::SmoothTransformation);
            else
                image = image.scaledToHeight(requestedSize.height(), Qt::SmoothTransformation);
        }
        return image;
    }

  private:
    std::shared_ptr<Detail::ImageStoreState> _state;
};

}  // namespace

QImage ImageHandle::Image() const
{
    if (!_entry)
        return {};
    if (auto s = _entry->state.lock()) {
        QMutexLocker lock(&s->mutex);
        return _entry->image;
    }
    return _entry->image;
}

QString ImageHandle::Id() const
{
    return _entry ? _entry->id : QString();
}

QUrl ImageHandle::Url() const
{
    if (!_entry)
        return {};
    quint64 number = _entry->number;
    if (auto s = _entry->state.lock()) {
        // Put may renumber a held entry, so the number is read under the lock.
        QMutexLocker lock(&s->mutex);
        number = _entry->number;
    }
    return QUrl(QStringLiteral("image://%1/%2").arg(_entry->providerName).arg(number));
}

ImageStore::ImageStore(const QString &providerName, QObject *parent)
    : QObject(parent), _state(std::make_shared<Detail::ImageStoreState>())
{
    _state->providerName = providerName;
}

ImageStore::~ImageStore() = default;

ImageHandle ImageStore::Put(const QString &id, const QImage &image)
{
    std::shared_ptr<Detail::ImageEntry> entry;
    bool replaced = false;
    {
        QMutexLocker lock(&_state->mutex);
        entry = _state->byId.value(id).lock();
        if (entry) {
            _state->byNumber.remove(entry->number);
            replaced = true;
        } else {
            entry = std::make_shared<Detail::ImageEntry>();
            entry->state = _state;
            entry->id = id;
            entry->providerName = _state->providerName;
            _state->byId.insert(id, entry);
        }
        // Numbers only go up, so an old address never names another image: replacing the image
        // numbered 1 may give it 2, and 1 is then no longer found.
        entry->number = _state->nextNumber++;
        entry->image = image;
        _state->byNumber.insert(entry->number, entry);
    }
    // Emitted after the lock is released, since a slot that calls back into the store would
    // otherwise deadlock.
    if (replaced)
        Q_EMIT imageChanged(id);
    return ImageHandle(entry);
}

ImageHandle ImageStore::Find(const QString &id) const
{
    QMutexLocker lock(&_state->mutex);
    return ImageHandle(_state->byId.value(id).lock());
}

bool ImageStore::Contains(const QString &id) const
{
    QMutexLocker lock(&_state->mutex);
    return !_state->byId.value(id).expired();
}

int ImageStore::Count() const
{
    QMutexLocker lock(&_state->mutex);
    int count = 0;
    // An entry whose last hold has gone may still be listed until its destructor gets the lock, so
    // it is not counted.
    for (const auto &weak : _state->byId)
        if (!weak.expired())
            ++count;
    return count;
}

QString ImageStore::ProviderName() const
{
    return _state->providerName;
}

QQuickImageProvider *ImageStore::CreateProvider() const
{
    return new StoreProvider(_state);
}

}  // namespace Platform
