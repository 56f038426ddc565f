// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "platform/SceneNode.h"
#include "web/models/ContentRecords.h"

#include <QColor>

namespace Tobrin::Pelmora::RC {

class TeamBikesPopup;

// One bike tile of the teams popup, coloured with its team; a tap paints it with the chosen team or clears it.
class TeamBikeUI : public Platform::SceneNode {
    Q_OBJECT
    Q_PROPERTY(QString bikeNumber READ bikeNumber CONSTANT)
    Q_PROPERTY(QColor bikeBackground READ bikeBackground NOTIFY changed)
    Q_PROPERTY(int teamNumber READ teamNumber NOTIFY changed)
    // The number of the team whose colour the tile wears, counted from 1 as the team buttons are; empty when it wears
    // none (no team, or a team number without a colour). Shown with the colour, so colour never tells it alone.
    Q_PROPERTY(QString teamLabel READ teamLabel NOTIFY changed)
  public:
    using SceneNode::SceneNode;

    void Init(const Web::Models::TeamBike &bike, TeamBikesPopup *teamBikesPopup);
    Q_INVOKABLE void OnClick();
    void ClearBike();

    const Web::Models::TeamBike &TeamBike() const { return _bike; }
    QString bikeNumber() const { return _bike.Number; }
    QColor bikeBackground() const { return _background; }
    int teamNumber() const { return _bike.TeamIntNumber(); }
    QString teamLabel() const;

  Q_SIGNALS:
    void changed();

  private:
    void Paint(int team);

    Web::Models::TeamBike _bike;
    TeamBikesPopup *_teamBikesPopup = nullptr;
    QColor _background = Qt::white;
};

}  // namespace Tobrin::Pelmora::RC
