// SPDX-License-Identifier: Apache-2.0
#include "booking/EstimatePanels.h"

#include "platform/Logging.h"
#include "widgets/AgeSelector.h"

#include <algorithm>
#include <cmath>

namespace UIScreens::Panels {

using Tobrin::Pelmora::RC::AgeSelector;

// Estimates a rider's FTP or maximum heart rate from simple inputs and hands the confirmed result
// to the flow. The base class supplies the age selector and the back action for its step. The FTP
// panel recomputes on each input, while the heart rate panel derives its value from the age when
// asked.
EstimatePanel::EstimatePanel(BookingFlow::Step step, QObject *parent)
    : BookingPopup(parent), _step(step), _ageSelector(new AgeSelector(this))
{
    _ageSelector->setObjectName(QStringLiteral("ageSelector"));
    _ageSelector->SetBounds(14, 90);
    _ageSelector->SetValue(30);
}

void EstimatePanel::BackButtonPressed()
{
    if (!IsInTransition() && flow)
        flow->Back(_step);
}

EstimateFTPPanel::EstimateFTPPanel(QObject *parent) : EstimatePanel(BookingFlow::Step::EstimateFTP, parent)
{
    connect(_ageSelector, &AgeSelector::ageChanged, this, &EstimateFTPPanel::Recompute);
    // The base constructor set the age before the signal was connected, so the first result is
    // computed explicitly.
    Recompute();
}

std::optional<float> EstimateFTPPanel::Factor(int gender, int fitnessLevel)
{
    static const float table[2][5] = {{1.0f, 1.7f, 2.3f, 3.0f, 4.0f}, {1.0f, 1.5f, 1.8f, 2.2f, 3.0f}};
    if (gender < 0 || gender > 1 || fitnessLevel < 1 || fitnessLevel > 5)
        return std::nullopt;
    return table[gender][fitnessLevel - 1];
}

// Each year above 30 takes off 2 watts: 80 kg with factor 3.0 gives 240 at age 30 and 220 at age
// 40. Results that are negative or not finite become 0, and the cap keeps the conversion to int in
// range.
int EstimateFTPPanel::Estimate(float weightKg, float factor, int age)
{
    float ftp = weightKg * factor;
    if (age > 30)
        ftp = weightKg * factor + float(2 * (30 - age));
    if (!std::isfinite(ftp) || ftp <= 0)
        return 0;
    return int(std::min(ftp, 1e6f));
}

void EstimateFTPPanel::Recompute()
{
    // A gender or level outside the table leaves the previous factor in use.
    if (const auto k = Factor(_selectedGender, _fitnessLevel))
        _koefFTP = *k;
    _age = _ageSelector->GetValue();
    _ftp = Estimate(_weight, _koefFTP, _age);
    Q_EMIT changed();
}

void EstimateFTPPanel::SetWeight(float weight, bool isMetric)
{
    // Stored in kilograms, so 176 pounds become about 79.8.
    _weight = isMetric ? weight : weight * 0.453592f;
    qCDebug(Platform::lcBooking) << "Weight is = " << _weight << " isMetric = " << isMetric;
    Recompute();
}

void EstimateFTPPanel::SetSelectedGender(int selected)
{
    _selectedGender = selected;
    Recompute();
}

void EstimateFTPPanel::SetFitnessLevel(int selectedFitnessLevel)
{
    _fitnessLevel = selectedFitnessLevel;
    Recompute();
}

void EstimateFTPPanel::ConfirmButtonPressed()
{
    if (flow)
        flow->FTPEstimated(_ftp);
}

EstimateMaxHRPanel::EstimateMaxHRPanel(QObject *parent) : EstimatePanel(BookingFlow::Step::EstimateMaxHR, parent)
{
    connect(_ageSelector, &AgeSelector::ageChanged, this, &EstimateMaxHRPanel::changed);
}

int EstimateMaxHRPanel::BPM() const
{
    // The starting age of 30 gives 190.
    return 220 - _ageSelector->GetValue();
}

void EstimateMaxHRPanel::ConfirmButtonPressed()
{
    if (flow)
        flow->MaxHREstimated(BPM());
}

}  // namespace UIScreens::Panels
