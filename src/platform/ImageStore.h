// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QImage>
#include <QObject>
#include <QQuickImageProvider>
#include <QString>
#include <QUrl>

#include <memory>

namespace Platform {

namespace Detail {
struct ImageStoreState;
struct ImageEntry;
}  // namespace Detail

// A hold on one image of an ImageStore. Copies share the hold; the image is released when the last hold on it goes.
class ImageHandle {
  public:
    ImageHandle() = default;
    bool IsNull() const { return !_entry; }
    QImage Image() const;
    QString Id() const;
    // The address for QML (image://<provider>/<number>). It names the image by a number, never by its id, so an id
    // that is a download address (with its token) stays out of QML's logs.
    QUrl Url() const;
    void Reset() { _entry.reset(); }
    bool operator==(const ImageHandle &other) const { return _entry == other._entry; }

  private:
    friend class ImageStore;
    explicit ImageHandle(std::shared_ptr<Detail::ImageEntry> entry) : _entry(std::move(entry)) {}
    std::shared_ptr<Detail::ImageEntry> _entry;
};

// Decoded images shared by id (for example the address they were downloaded from). Use on the UI thread; the
// provider may read from QML's image threads.
class ImageStore : public QObject {
    Q_OBJECT
  public:
    static constexpr const char *DefaultProviderName = "pelmora";

    explicit ImageStore(const QString &providerName = QString::fromLatin1(DefaultProviderName),
                        QObject *parent = nullptr);
    ~ImageStore() override;

    // Stores image under id and returns a hold on it. An id already held gets the new image (every hold sees it, under
    // a new Url so QML reloads it).
    ImageHandle Put(const QString &id, const QImage &image);
    // A hold on the image under id, or a null handle.
    ImageHandle Find(const QString &id) const;
    bool Contains(const QString &id) const;
    int Count() const;
    QString ProviderName() const;

    // A provider for QQmlEngine::addImageProvider(store.ProviderName(), store.CreateProvider()); the engine owns it. It
    // may outlive the store (it then serves only the images still held).
    QQuickImageProvider *CreateProvider() const;

  Q_SIGNALS:
    void imageChanged(const QString &id);

  private:
    std::shared_ptr<Detail::ImageStoreState> _state;
};

}  // namespace Platform
