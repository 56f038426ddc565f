// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "platform/SceneNode.h"
#include "web/models/ClassStateRecords.h"

#include <QColor>
#include <QVariantList>

namespace Tobrin::Pelmora::RC {

// One row of the zone legend: the zone's number, its colour and its description.
struct IntensityZoneGuideline {
    Q_GADGET
    Q_PROPERTY(QString numberText MEMBER numberText)
    Q_PROPERTY(QString zoneText MEMBER zoneText)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(bool textVisible MEMBER textVisible)
  public:
    QString numberText;
    QString zoneText;
    QColor color;
    bool textVisible = true;
};

// The zone legend beside the chart, the top zone first.
class IntensityZoneGuidelineController : public Platform::SceneNode {
    Q_OBJECT
    Q_PROPERTY(QVariantList guidelines READ guidelinesForView NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)
  public:
    using SceneNode::SceneNode;

    void CreateGuidelines(const QList<Web::Models::IntensityZone> &zones);
    void ClearGuidelines();
    void ShowTexts() { SetTexts(true); }
    void HideTexts() { SetTexts(false); }

    const QList<IntensityZoneGuideline> &Guidelines() const { return _guidelines; }
    QVariantList guidelinesForView() const;
    int count() const { return int(_guidelines.size()); }

  Q_SIGNALS:
    void changed();

  private:
    void SetTexts(bool enabled);

    QList<IntensityZoneGuideline> _guidelines;
};

}  // namespace Tobrin::Pelmora::RC
