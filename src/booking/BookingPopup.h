// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "booking/BookingServices.h"
#include "navigation/DefaultPopup.h"

#include <QString>

namespace UIScreens::Panels {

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
