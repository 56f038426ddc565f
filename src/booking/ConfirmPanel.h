// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "booking/BookingPopup.h"
#include "web/Latest.h"
#include "web/models/BookingRecords.h"

namespace UIScreens::Panels {

// Shows the summary of the booking under construction and sends it.
class ConfirmPanel : public UIScreens::Panels::BookingPopup {
    Q_OBJECT
    Q_PROPERTY(QString userText READ userText NOTIFY changed)
    Q_PROPERTY(QString hrSensorText READ hrSensorText NOTIFY changed)
    Q_PROPERTY(QString maxHRText READ maxHRText NOTIFY changed)
    Q_PROPERTY(QString bikeText READ bikeText NOTIFY changed)
    Q_PROPERTY(QString weightText READ weightText NOTIFY changed)
    Q_PROPERTY(QString ftpText READ ftpText NOTIFY changed)
    Q_PROPERTY(bool hrSensorBar READ hrSensorBar NOTIFY changed)
    Q_PROPERTY(bool maxHRBar READ maxHRBar NOTIFY changed)
    Q_PROPERTY(bool bikeBar READ bikeBar NOTIFY changed)
    Q_PROPERTY(bool weightBar READ weightBar NOTIFY changed)
    Q_PROPERTY(bool ftpBar READ ftpBar NOTIFY changed)
    Q_PROPERTY(bool errorBar READ errorBar NOTIFY changed)
    Q_PROPERTY(bool confirmInteractable READ confirmInteractable NOTIFY changed)
    Q_PROPERTY(bool IsWattBikeChosen READ IsWattBikeChosen NOTIFY changed)
  public:
    using User = Tobrin::Pelmora::RC::Web::Models::User;
    using BookingModel = Tobrin::Pelmora::RC::Web::Models::BookingModel;
    using BookingPopup::BookingPopup;

    // What a saved booking says: who rides which bike (the first name, else the phone number).
    static QString BookedMessage(const QString &firstName, const QString &phoneNumber, const QString &bikeNumber);
    static inline const QString NotSavedMessage = QStringLiteral(
        "The booking was not saved. Check the connection to the studio machine and press Confirm booking again.");

    // Changes one value from the summary; the panel comes back here.
    Q_INVOKABLE void ChangeBike();
    Q_INVOKABLE void ChangeMaxHR();
    Q_INVOKABLE void ChangeWeight();
    Q_INVOKABLE void ChangeFTP();
    // An ordinary bike needs a belt: a rider without one of their own on record borrows one from the studio's list,
    // which brings a registered rider back here.
    Q_INVOKABLE void LendBelt();

    // Does nothing while the button is disabled or without a web executor, so a second press
    // during sending has no effect.
    Q_INVOKABLE void ConfirmBooking();
    Q_INVOKABLE void OnBackButtonPressed();
    void MoveToPreviousScreen() override { OnBackButtonPressed(); }

    QString userText() const;
    QString hrSensorText() const { return BeltName() + QStringLiteral(" (ID: ") + Rider().BeltId + u')'; }
    QString maxHRText() const { return QString::number(Rider().MaxPulse) + QStringLiteral(" bpm"); }
    QString bikeText() const { return u'#' + (flow ? flow->BikeNumber() : QString()); }
    QString weightText() const;
    QString ftpText() const { return QString::number(Rider().FTP) + QStringLiteral(" W"); }
    bool hrSensorBar() const { return _hrSensorBar; }
    bool maxHRBar() const { return _maxHRBar; }
    bool bikeBar() const { return _bikeBar; }
    bool weightBar() const { return _weightBar; }
    bool ftpBar() const { return _ftpBar; }
    bool errorBar() const { return _errorBar; }
    bool confirmInteractable() const { return _confirmInteractable && !loadingVisible(); }
    bool IsWattBikeChosen() const { return flow && flow->IsWattBikeChosen(); }

  Q_SIGNALS:
    void changed();

  protected:
    void OnEnable() override;

  private:
    // The draft's rider as the summary shows it.
    const User &Rider() const;
    QString BeltName() const { return flow ? flow->BeltDisplayName() : QString(); }

    bool _hrSensorBar = false;
    bool _maxHRBar = false;
    bool _bikeBar = false;
    bool _weightBar = false;
    bool _ftpBar = false;
    bool _errorBar = false;
    bool _confirmInteractable = true;
    Tobrin::Pelmora::RC::Web::Latest _send;  // only the answer of the booking sent last counts
};

}  // namespace UIScreens::Panels
