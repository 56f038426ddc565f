// SPDX-License-Identifier: Apache-2.0
#include "control/Team.h"

#include "platform/Logging.h"

#include <array>

namespace Tobrin::Pelmora::RC {

// Looks up a team's colour by number and compares teams by name and number; 6 gives Violet, while
// -1 and 7 fall outside the table and give white.
QColor TeamColors::GetColorByTeamNumber(int index)
{
    static const std::array<QColor, 7> colors{Red, Blue, Green, Pink, Yellow, LightBlue, Violet};
    return index >= 0 && index < int(colors.size()) ? colors[std::size_t(index)] : QColor(Qt::white);
}

bool Team::Equals(const std::optional<Team> &other) const
{
    // Answered first, as the comparison below reads through the optional.
    if (!other) {
        qCWarning(Platform::lcControl) << "Object to compare is not Team";
        return false;
    }
    return teamName == other->teamName && teamNumber == other->teamNumber;
}

}  // namespace Tobrin::Pelmora::RC
