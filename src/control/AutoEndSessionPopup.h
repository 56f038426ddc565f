// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "control/ControlServices.h"
#include "navigation/DefaultPopup.h"
#include "web/models/ClassStateRecords.h"

#include <QPointer>

#include <functional>

namespace Tobrin::Pelmora::RC {

// The studio machine's notice that the class ends by itself, with its countdown. It follows the polled state and
// never covers an open end confirmation.
class AutoEndSessionPopup : public Lorvik::SceneNavigation::DefaultPopup {
    Q_OBJECT
    Q_PROPERTY(QString countdownText READ countdownText NOTIFY countdownTextChanged)
  public:
    using DefaultPopup::DefaultPopup;

    // ---- Scene set-up
    ControlServices services;
    QPointer<Lorvik::SceneNavigation::DefaultPopup> confirmEndProfile;
    QPointer<Lorvik::SceneNavigation::DefaultPopup> confirmEndCompetition;
    std::function<void()> endSessionCompetition;

    void UpdatePopup(const Web::Models::AutoEndPopup &autoEndPopup, bool isIntensityProfile);
    Q_INVOKABLE void AutoEndConfirmButton();
    Q_INVOKABLE void AutoEndCancelButton();

    QString countdownText() const { return _countdownText; }

  Q_SIGNALS:
    void countdownTextChanged();

  private:
    static bool Shown(const Lorvik::SceneNavigation::DefaultPopup *popup) { return popup && popup->activeSelf(); }

    QString _countdownText;
    bool _isIntensityProfile = false;
};

}  // namespace Tobrin::Pelmora::RC
