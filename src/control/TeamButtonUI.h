// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "control/Team.h"
#include "platform/SceneNode.h"

namespace Tobrin::Pelmora::RC {

class TeamBikesPopup;

// One team button of the teams popup; the chosen one is the popup's current team (at most one is chosen).
class TeamButtonUI : public Platform::SceneNode {
    Q_OBJECT
    Q_PROPERTY(QString teamName READ teamName CONSTANT)
    Q_PROPERTY(QColor teamColor READ teamColor CONSTANT)
    Q_PROPERTY(bool isOn READ isOn NOTIFY isOnChanged)
  public:
    using SceneNode::SceneNode;

    void Init(const Team &team, TeamBikesPopup *teamBikesPopup);
    Q_INVOKABLE void Click();
    void DestroyButton() { Destroy(); }

    const RC::Team &Team() const { return _team; }
    QString teamName() const { return _team.teamName; }
    QColor teamColor() const { return _team.teamColor; }
    bool isOn() const;

  Q_SIGNALS:
    void isOnChanged();

  private:
    RC::Team _team;
    TeamBikesPopup *_teamManager = nullptr;
};

}  // namespace Tobrin::Pelmora::RC
