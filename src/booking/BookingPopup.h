// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "booking/BookingServices.h"
#include "navigation/DefaultPopup.h"

#include <QList>
#include <QQmlListProperty>
#include <QString>

namespace UIScreens::Panels {

// A list of rows as QML sees it: read-only.
template <class T> QQmlListProperty<T> ReadOnlyList(const QObject *owner, const QList<T *> &rows)
{
    using List = QQmlListProperty<T>;
    return List(
        const_cast<QObject *>(owner), const_cast<QList<T *> *>(&rows),
        [](List *l) { return static_cast<QList<T *> *>(l->data)->size(); },
        [](List *l, qsizetype i) { return static_cast<QList<T *> *>(l->data)->at(i); });
}

// A popup of the booking flow: its services, a busy indicator and the switch to another popup of the same screen.
class BookingPopup : public Lorvik::SceneNavigation::DefaultPopup {
    Q_OBJECT
    Q_PROPERTY(bool loadingVisible READ loadingVisible NOTIFY loadingVisibleChanged)
    Q_PROPERTY(QString failureText READ failureText NOTIFY failureTextChanged)
  public:
    explicit BookingPopup(QObject *parent = nullptr);

    Tobrin::Pelmora::RC::BookingServices services;

    bool loadingVisible() const { return _loading; }
    void SetLoading(bool show);
    // What went wrong with the last request and what to do; empty while nothing failed.
    QString failureText() const { return _failure; }
    void SetFailure(const QString &text);
    QString Token() const;
    bool IsImperialLocation() const;
    // Makes popup the current popup of the holder screen; this one slides out.
    void SwitchTo(Lorvik::SceneNavigation::DefaultPopup *popup);

  Q_SIGNALS:
    void loadingVisibleChanged();
    void failureTextChanged();

  private:
    bool _loading = false;
    QString _failure;
};

}  // namespace UIScreens::Panels
