// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "platform/SceneNode.h"

#include <QString>

namespace Tobrin::Pelmora::RC {

// The name of the profile and the time left before it starts.
class Countdown : public Platform::SceneNode {
    Q_OBJECT
    Q_PROPERTY(QString nameText READ nameText NOTIFY changed)
    Q_PROPERTY(QString countdownText READ countdownText NOTIFY changed)
  public:
    using SceneNode::SceneNode;

    void SetName(const QString &name);
    // Seconds as "HH:MM:SS".
    void SetTimer(int countdown);

    QString nameText() const { return _nameText; }
    QString countdownText() const { return _countdownText; }

  Q_SIGNALS:
    void changed();

  private:
    QString _nameText;
    QString _countdownText;
};

// The figure of the riding position the profile asks for: at most one of four is shown.
class CyclistAnimation : public Platform::SceneNode {
    Q_OBJECT
    Q_PROPERTY(bool sprint READ sprint NOTIFY changed)
    Q_PROPERTY(bool standing READ standing NOTIFY changed)
    Q_PROPERTY(bool seated READ seated NOTIFY changed)
    Q_PROPERTY(bool tt READ tt NOTIFY changed)
    Q_PROPERTY(QString position READ position NOTIFY changed)
  public:
    using SceneNode::SceneNode;

    static constexpr QLatin1StringView _sprint{"Sprint"};
    static constexpr QLatin1StringView _standing{"Standing"};
    static constexpr QLatin1StringView _seated{"Seated"};
    static constexpr QLatin1StringView _tempo{"tempo"};
    static constexpr QLatin1StringView _automatic{"Automatic"};

    // Exact, case-sensitive: "Sprint" or "SprintAutomatic" shows the sprint figure, and so on.
    void SetRidingType(const QString &type);

    bool sprint() const { return _figure == Figure::Sprint; }
    bool standing() const { return _figure == Figure::Standing; }
    bool seated() const { return _figure == Figure::Seated; }
    bool tt() const { return _figure == Figure::TimeTrial; }
    // "sprint", "standing", "seated", "tt" or empty: the figure shown, for views and screen readers.
    QString position() const;

  Q_SIGNALS:
    void changed();

  private:
    enum class Figure { None, Sprint, Standing, Seated, TimeTrial };
    Figure _figure = Figure::None;
};

}  // namespace Tobrin::Pelmora::RC
