// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "booking/BookingPopup.h"
#include "platform/Scheduler.h"
#include "web/models/BookingRecords.h"

#include <QList>
#include <QPointer>

#include <optional>

namespace Tobrin::Pelmora::RC {
class Keypad;
}

namespace UIScreens::Panels {

class BikeChoosePanel;
class BookingPanelsManager;
class EnterPhoneNumberPanel;
class FTPPanel;
class HeartRateQuestionPanel;
class MaxHRPanel;
class SelectHRSensorPanel;
class WeightPanel;

// Holds the booking under construction for the whole flow, shows its summary and sends it.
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
    using SceneNode = Platform::SceneNode;
    using BookingPopup::BookingPopup;

    static constexpr double ClearDelaySeconds = 0.5;
    // What a saved booking says: who rides which bike (the first name, else the phone number).
    static QString BookedMessage(const QString &firstName, const QString &phoneNumber, const QString &bikeNumber);
    static inline const QString NotSavedMessage = QStringLiteral(
        "The booking was not saved. Check the connection to the studio machine and press Confirm booking again.");

    QPointer<HeartRateQuestionPanel> heartRateQuestionPanel;
    QPointer<SelectHRSensorPanel> selectHRSensorPanel;
    QPointer<MaxHRPanel> maxHRPanel;
    QPointer<WeightPanel> weightPanel;
    QPointer<FTPPanel> ftpPanel;
    QPointer<BikeChoosePanel> bikePanel;
    QPointer<BookingPanelsManager> bookingPanelsManager;
    QPointer<EnterPhoneNumberPanel> phonePanel;
    QList<QPointer<Tobrin::Pelmora::RC::Keypad>> keypads;

    // Tri-state: unset until a step of the flow decides.
    std::optional<bool> userIsRegistered;
    std::optional<bool> lendingHeartRate;
    std::optional<bool> personalHeartRate;
    QString PersonalHRId;

    void SetSessionID(const QString &sessionID);
    QString GetSessionID() const { return _booking.SessionId; }
    void SetBikeID(int id);
    void SetBikeType(bool isWattBike);
    void SetBikeNumber(int number);
    void SetFTP(int ftp);
    void SetMaxHR(int hr);
    void SetName(const QString &firstName);  // a null text: no name
    void SetPhoneNumber(const QString &phoneNumber);
    void SetWeight(int weight, const QString &units);
    void SetHRSensor(const QString &hrID, const QString &hrName);
    void SetPersonalHR();
    void ResetAllFields();
    void HideBookedUsers();
    // Changes one value from the summary; the panel comes back here.
    Q_INVOKABLE void ChangeBike();
    Q_INVOKABLE void ChangeMaxHR();
    Q_INVOKABLE void ChangeWeight();
    Q_INVOKABLE void ChangeFTP();
    // An ordinary bike needs a belt: a rider without one of their own on record borrows one from the studio's list,
    // which brings a registered rider back here.
    Q_INVOKABLE void LendBelt();

    Q_INVOKABLE void ConfirmBooking();
    Q_INVOKABLE void OnBackButtonPressed();
    void MoveToPreviousScreen() override { OnBackButtonPressed(); }

    const User &GetUser() const { return _confirmUser; }
    const BookingModel &Booking() const { return _booking; }
    QString BeltDisplayName() const { return _beltNumber; }
    QString BikeNumber() const { return _bikeNumber; }
    bool IsWattBikeChosen() const { return _isWattBike; }

    QString userText() const;
    QString hrSensorText() const { return _beltNumber + QStringLiteral(" (ID: ") + _confirmUser.BeltId + u')'; }
    QString maxHRText() const { return QString::number(_confirmUser.MaxPulse) + QStringLiteral(" bpm"); }
    QString bikeText() const { return u'#' + _bikeNumber; }
    QString weightText() const;
    QString ftpText() const { return QString::number(_confirmUser.FTP) + QStringLiteral(" W"); }
    bool hrSensorBar() const { return _hrSensorBar; }
    bool maxHRBar() const { return _maxHRBar; }
    bool bikeBar() const { return _bikeBar; }
    bool weightBar() const { return _weightBar; }
    bool ftpBar() const { return _ftpBar; }
    bool errorBar() const { return _errorBar; }
    bool confirmInteractable() const { return _confirmInteractable && !loadingVisible(); }

  Q_SIGNALS:
    void changed();

  protected:
    void OnEnable() override;

  private:
    void ResetBeltLater();

    User _confirmUser;
    BookingModel _booking;
    bool _isWattBike = false;
    QString _bikeNumber;
    QString _beltNumber;
    bool _hrSensorBar = false;
    bool _maxHRBar = false;
    bool _bikeBar = false;
    bool _weightBar = false;
    bool _ftpBar = false;
    bool _errorBar = false;
    bool _confirmInteractable = true;
    quint64 _send = 0;  // identity of the booking being sent
    Platform::TaskHandle _clearTask;
    Platform::TaskHandle _beltTask;
};

}  // namespace UIScreens::Panels
