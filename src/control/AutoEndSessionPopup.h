// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "control/ControlServices.h"
#include "navigation/DefaultPopup.h"
#include "web/WebExecutor.h"
#include "web/models/ClassStateRecords.h"

#include <QPointer>

#include <functional>

namespace Tobrin::Pelmora::RC {

// The studio machine's notice that the class ends by itself, with its countdown. It follows the polled state and
// never covers an open end confirmation. The instructor answers it: end now, or not now (the class goes on and the
// machine drops its automatic end). While an answer is on its way, further taps are ignored.
class AutoEndSessionPopup : public Lorvik::SceneNavigation::DefaultPopup {
    Q_OBJECT
    Q_PROPERTY(QString countdownText READ countdownText NOTIFY countdownTextChanged)
    // The studio machine asks whether to end the class (shown or held back behind an end confirmation).
    Q_PROPERTY(bool machineAsks READ machineAsks NOTIFY countdownTextChanged)
    // An answer has been sent and the machine has not replied yet.
    Q_PROPERTY(bool answering READ answering NOTIFY answerChanged)
    // Empty, or the line that says the machine did not take the last answer.
    Q_PROPERTY(QString failure READ failure NOTIFY answerChanged)
  public:
    using DefaultPopup::DefaultPopup;

    // ---- Scene set-up
    ControlServices services;
    QPointer<Lorvik::SceneNavigation::DefaultPopup> confirmEndProfile;
    QPointer<Lorvik::SceneNavigation::DefaultPopup> confirmEndCompetition;

    void UpdatePopup(const Web::Models::AutoEndPopup &autoEndPopup, bool isIntensityProfile);
    Q_INVOKABLE void AutoEndConfirmButton();
    Q_INVOKABLE void AutoEndCancelButton();

    QString countdownText() const { return _countdownText; }
    bool machineAsks() const { return _machineAsks; }
    bool answering() const { return _answering; }
    QString failure() const { return _failure; }

  Q_SIGNALS:
    void countdownTextChanged();
    void answerChanged();

  private:
    static bool Shown(const Lorvik::SceneNavigation::DefaultPopup *popup) { return popup && popup->activeSelf(); }
    // Sends one answer unless another is on its way; on success the popup closes and the next polls decide.
    void Answer(const char *what, const std::function<void(Web::WebExecutor::GetCallback)> &send);
    void SetAnswer(bool answering, const QString &failure);

    QString _countdownText;
    bool _isIntensityProfile = false;
    bool _machineAsks = false;
    bool _answering = false;
    QString _failure;
};

}  // namespace Tobrin::Pelmora::RC
