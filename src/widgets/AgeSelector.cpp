// SPDX-License-Identifier: Apache-2.0
#include "widgets/AgeSelector.h"

#include <algorithm>

namespace Tobrin::Pelmora::RC {

// Steps a number between two bounds, with both step methods going through SetValue, which signals
// only a real change. SetBounds leaves the number alone but still emits ageChanged, because
// canIncrease and canDecrease depend on the bounds and notify through that signal.
void AgeSelector::SetBounds(int minimum, int maximum)
{
    _minAge = minimum;
    _maxAge = std::max(minimum, maximum);
    Q_EMIT boundsChanged();
    Q_EMIT ageChanged();
}

void AgeSelector::IncreaseAge()
{
    if (_age < _maxAge)
        SetValue(_age + 1);
}

void AgeSelector::DecreaseAge()
{
    if (_age > _minAge)
        SetValue(_age - 1);
}

void AgeSelector::SetValue(int newAge)
{
    if (newAge == _age)
        return;
    _age = newAge;
    Q_EMIT ageChanged();
}

}  // namespace Tobrin::Pelmora::RC
