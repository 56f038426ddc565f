// SPDX-License-Identifier: Apache-2.0
#include "widgets/AgeSelector.h"

namespace Tobrin::Pelmora::RC {

void AgeSelector::IncreaseAge()
{
    if (_age < maxAge)
        SetValue(_age + 1);
}

void AgeSelector::DecreaseAge()
{
    if (_age > minAge)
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
