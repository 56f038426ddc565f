// SPDX-License-Identifier: Apache-2.0
// Estimates of the FTP and the maximum heart rate from a few simple inputs.
#pragma once

#include "booking/BookingPopup.h"

namespace Tobrin::Pelmora::RC {
class AgeSelector;
}

namespace UIScreens::Panels {

class EstimatePanel : public UIScreens::Panels::BookingPopup {
    Q_OBJECT
    Q_MOC_INCLUDE("widgets/AgeSelector.h")
    Q_PROPERTY(Tobrin::Pelmora::RC::AgeSelector *ageSelector READ ageSelector CONSTANT)
  public:
    EstimatePanel(BookingFlow::Step step, QObject *parent);

    Tobrin::Pelmora::RC::AgeSelector *ageSelector() const { return _ageSelector; }
    Q_INVOKABLE void BackButtonPressed();
    void MoveToPreviousScreen() override { BackButtonPressed(); }

  protected:
    const BookingFlow::Step _step;
    Tobrin::Pelmora::RC::AgeSelector *_ageSelector = nullptr;
};

class EstimateFTPPanel : public UIScreens::Panels::EstimatePanel {
    Q_OBJECT
    Q_PROPERTY(int FTP READ FTP NOTIFY changed)
    Q_PROPERTY(QString ftpText READ ftpText NOTIFY changed)
    Q_PROPERTY(int selectedGender READ selectedGender NOTIFY changed)
    Q_PROPERTY(int fitnessLevel READ fitnessLevel NOTIFY changed)
    Q_PROPERTY(QString weightText READ weightText NOTIFY changed)
  public:
    enum gender { male = 0, female = 1 };
    explicit EstimateFTPPanel(QObject *parent = nullptr);

    // Watts per kilogram for a gender and fitness level; nullopt outside the table.
    static std::optional<float> Factor(int gender, int fitnessLevel);
    // Never below 0: an old rider at a low level would otherwise get a negative FTP.
    static int Estimate(float weightKg, float factor, int age);

    void SetWeight(float weight, bool isMetric);
    Q_INVOKABLE void SetSelectedGender(int selected);
    Q_INVOKABLE void SetFitnessLevel(int selectedFitnessLevel);
    Q_INVOKABLE void ConfirmButtonPressed();

    int FTP() const { return _ftp; }
    QString ftpText() const { return QString::number(_ftp) + QStringLiteral(" W"); }
    int selectedGender() const { return _selectedGender; }
    int fitnessLevel() const { return _fitnessLevel; }
    float Weight() const { return _weight; }
    // The weight the estimate works from, in whole kilograms.
    QString weightText() const { return QString::number(double(_weight), 'f', 0) + QStringLiteral(" kg"); }

  Q_SIGNALS:
    void changed();

  private:
    void Recompute();

    int _ftp = 0;
    int _selectedGender = male;
    int _fitnessLevel = 3;
    int _age = 30;
    float _weight = 0;
    float _koefFTP = 0;
};

class EstimateMaxHRPanel : public UIScreens::Panels::EstimatePanel {
    Q_OBJECT
    Q_PROPERTY(int BPM READ BPM NOTIFY changed)
    Q_PROPERTY(QString bpmText READ bpmText NOTIFY changed)
  public:
    explicit EstimateMaxHRPanel(QObject *parent = nullptr);

    Q_INVOKABLE void ConfirmButtonPressed();
    int BPM() const;
    QString bpmText() const { return QString::number(BPM()) + QStringLiteral(" BPM"); }

  Q_SIGNALS:
    void changed();
};

}  // namespace UIScreens::Panels
