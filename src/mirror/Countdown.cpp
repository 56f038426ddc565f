// SPDX-License-Identifier: Apache-2.0
#include "mirror/Countdown.h"

#include "widgets/TimeConvert.h"

namespace Tobrin::Pelmora::RC {

// Holds the texts and the riding figure that the views bind to. Each setter first works out the
// new state, compares it with the stored one and emits changed only when they differ, so it can be
// called repeatedly with the same input at no cost to the views.
void Countdown::SetName(const QString &name)
{
    if (name == _nameText)
        return;
    _nameText = name;
    Q_EMIT changed();
}

void Countdown::SetTimer(int countdown)
{
    const QString text = TimeConvert::SecondsToHours(countdown);
    // The formatted text is compared, not the number, so counts that read alike give no signal.
    if (text == _countdownText)
        return;
    _countdownText = text;
    Q_EMIT changed();
}

void CyclistAnimation::SetRidingType(const QString &type)
{
    const auto is = [&type](QLatin1StringView word) { return type == word || type == word + _automatic; };
    // An unknown or empty type stays at None, which takes away the figure shown before.
    Figure figure = Figure::None;
    if (is(_sprint))
        figure = Figure::Sprint;
    else if (is(_standing))
        figure = Figure::Standing;
    else if (is(_seated))
        figure = Figure::Seated;
    else if (is(_tempo))
        figure = Figure::TimeTrial;
    if (figure == _figure)
        return;
    _figure = figure;
    Q_EMIT changed();
}

QString CyclistAnimation::position() const
{
    switch (_figure) {
    case Figure::Sprint:
        return QStringLiteral("sprint");
    case Figure::Standing:
        return QStringLiteral("standing");
    case Figure::Seated:
        return QStringLiteral("seated");
    case Figure::TimeTrial:
        return QStringLiteral("tt");
    case Figure::None:
        break;
    }
    return {};
}

}  // namespace Tobrin::Pelmora::RC
