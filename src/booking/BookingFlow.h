// SPDX-License-Identifier: Apache-2.0
// The booking under construction and the steps that lead to it. Each panel of the flow reports the rider's choices
// here; the flow keeps the draft and decides which panel comes next, forwards and back.
#pragma once

#include "booking/BookingServices.h"
#include "platform/Scheduler.h"
#include "web/models/BookingRecords.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <optional>

namespace Lorvik::SceneNavigation {
class DefaultPopup;
}
namespace Tobrin::Pelmora::RC {
class Keypad;
}

namespace UIScreens::Panels {

class BikeChoosePanel;
class BookingPanel;
class BookingPanelsManager;
class ConfirmPanel;
class EnterPhoneNumberPanel;
class EstimateFTPPanel;
class EstimateMaxHRPanel;
class FTPPanel;
class HeartRateQuestionPanel;
class MaxHRPanel;
class SelectHRSensorPanel;
class WeightPanel;

class BookingFlow : public QObject {
    Q_OBJECT
  public:
    using User = Tobrin::Pelmora::RC::Web::Models::User;
    using BookingModel = Tobrin::Pelmora::RC::Web::Models::BookingModel;
    using DefaultPopup = Lorvik::SceneNavigation::DefaultPopup;

    enum class Step {
        Sessions,
        Bikes,
        Phone,
        HeartRateQuestion,
        Belts,
        MaxHR,
        Weight,
        FTP,
        EstimateFTP,
        EstimateMaxHR,
        Confirm
    };
    Q_ENUM(Step)

    static constexpr double ClearDelaySeconds = 0.5;

    using QObject::QObject;

    Tobrin::Pelmora::RC::BookingServices services;

    // The panel of each step and the manager; the set-up fills them in.
    QPointer<BookingPanel> sessions;
    QPointer<BikeChoosePanel> bikes;
    QPointer<EnterPhoneNumberPanel> phone;
    QPointer<HeartRateQuestionPanel> heartRateQuestion;
    QPointer<SelectHRSensorPanel> belts;
    QPointer<MaxHRPanel> maxHR;
    QPointer<WeightPanel> weight;
    QPointer<FTPPanel> ftp;
    QPointer<EstimateFTPPanel> estimateFTP;
    QPointer<EstimateMaxHRPanel> estimateMaxHR;
    QPointer<ConfirmPanel> confirm;
    QPointer<BookingPanelsManager> manager;
    DefaultPopup *PanelOf(Step step) const;

    // The draft. Tri-state: unset until a step of the flow decides.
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
    // Clears the rider and the bike; the session, the bike number shown, the bike type and the tri-states stay.
    void ResetAllFields();
    void HideBookedUsers();

    const User &GetUser() const { return _confirmUser; }
    const BookingModel &Booking() const { return _booking; }
    QString BeltDisplayName() const { return _beltNumber; }
    QString BikeNumber() const { return _bikeNumber; }
    bool IsWattBikeChosen() const { return _isWattBike; }
    // Puts the rider into the booking, ready to be sent.
    const BookingModel &TakeUser();

    // The rider's choices, step by step; each moves the flow on.
    void SessionListShown();
    void SessionChosen(const QString &sessionId);
    void BikeChosen(int id, int number, bool isWatt);
    void RiderFound(const User &user);
    void RiderUnregistered();
    void PersonalBeltChosen();
    void LentBeltChosen();
    void NoBeltChosen();
    void BeltChosen(const QString &id, const QString &name);
    void MaxHREntered(int hr);
    void WeightEntered(int weight, const QString &units);
    void FTPEntered(int ftp);
    void FTPEstimated(int ftp);
    void MaxHREstimated(int bpm);
    // A saved booking: the flow ends, or goes back to the bike plan when locked; the draft clears a moment later.
    void BookingSent();

    // Opens step's panel to change its value from the summary; the panel comes back there.
    void ChangeFromSummary(Step step);
    void MarkFromSummary(Step step) { _fromSummary |= Bit(step); }
    bool FromSummary(Step step) const { return _fromSummary & Bit(step); }
    // Back to the summary when step's panel was opened from it (clearing the mark); false otherwise.
    bool ReturnToSummary(Step step);
    // The back action of step's panel.
    void Back(Step from);
    void GoTo(Step step);

  Q_SIGNALS:
    void draftChanged();

  private:
    void BackFromConfirm();
    void ResetBeltLater();
    void SetKeypads(int weight, int ftp, int maxPulse);

    User _confirmUser;
    BookingModel _booking;
    bool _isWattBike = false;
    QString _bikeNumber;
    QString _beltNumber;
    static quint32 Bit(Step step) { return 1u << int(step); }

    quint32 _fromSummary = 0;                    // the steps opened from the summary
    Step _weightBack = Step::HeartRateQuestion;  // set by the heart-rate question as it sends the rider on
    Platform::TaskHandle _clearTask;
    Platform::TaskHandle _beltTask;
};

}  // namespace UIScreens::Panels
