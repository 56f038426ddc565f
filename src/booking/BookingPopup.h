// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "booking/BookingFlow.h"
#include "booking/BookingServices.h"
#include "navigation/DefaultPopup.h"

#include <QList>
#include <QPointer>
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

// A popup of the booking flow: its services, a busy indicator and the flow it reports to.
class BookingPopup : public Lorvik::SceneNavigation::DefaultPopup {
    Q_OBJECT
    Q_PROPERTY(bool loadingVisible READ loadingVisible NOTIFY loadingVisibleChanged)
    Q_PROPERTY(QString failureText READ failureText NOTIFY failureTextChanged)
  public:
    explicit BookingPopup(QObject *parent = nullptr);

    Tobrin::Pelmora::RC::BookingServices services;
    QPointer<BookingFlow> flow;

    bool loadingVisible() const { return _loading; }
    void SetLoading(bool show);
    // What went wrong with the last request and what to do; empty while nothing failed.
    QString failureText() const { return _failure; }
    void SetFailure(const QString &text);
    QString Token() const;
    bool IsImperialLocation() const;

  Q_SIGNALS:
    void loadingVisibleChanged();
    void failureTextChanged();

  protected:
    // The back action of step's panel, ignored while it slides.
    void StepBack(BookingFlow::Step step);

  private:
    bool _loading = false;
    QString _failure;
};

}  // namespace UIScreens::Panels
