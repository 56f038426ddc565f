// SPDX-License-Identifier: Apache-2.0
#include "web/models/ClassStateRecords.h"

namespace Tobrin::Pelmora::RC::Web::Models {

// Decides whether a class is loaded from a few button texts; one empty text is enough for true, so
// a default-constructed record counts as empty.
bool IntensityProfileState::IsEmpty() const
{
    return BtnBack.isEmpty() || BtnGaugePlusVideo.isEmpty() || BtnIntervalZoom.isEmpty() || BtnNext.isEmpty() ||
           BtnOnlyGauges.isEmpty() || BtnProfileOverview.isEmpty();
}

bool CompetitionState::IsEmpty() const
{
    // An empty BtnMap or BtnTeam, for example, has no influence here.
    return BtnBack.isEmpty() || BtnGaugePlusVideo.isEmpty() || BtnNext.isEmpty() || BtnOnlyGauges.isEmpty();
}

}  // namespace Tobrin::Pelmora::RC::Web::Models
