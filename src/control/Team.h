// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QColor>
#include <QString>

#include <optional>

namespace Tobrin::Pelmora::RC {

// The seven team colours by team number; any other number (no team included) is white.
namespace TeamColors {
inline const QColor Red{237, 28, 36};
inline const QColor Blue{0, 113, 188};
inline const QColor Green{57, 181, 74};
inline const QColor Pink{255, 0, 255};
inline const QColor Yellow{247, 147, 30};
inline const QColor LightBlue{0, 255, 255};
inline const QColor Violet{147, 39, 143};
QColor GetColorByTeamNumber(int index);
}  // namespace TeamColors

// A team of a competition: "Team 1" to "Team 7" for numbers 0 to 6; the empty team (number -1) is no team.
struct Team {
    QString teamName;
    int teamNumber = -1;
    QColor teamColor = Qt::transparent;

    bool IsEmpty() const { return teamNumber == -1; }
    // Name and number decide; the colour plays no part. No team to compare with is false, and logged.
    bool Equals(const std::optional<Team> &other) const;
};

}  // namespace Tobrin::Pelmora::RC
