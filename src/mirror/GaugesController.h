// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "mirror/SecondScreenGauge.h"
#include "platform/ListProperty.h"
#include "platform/SceneNode.h"
#include "web/models/ClassStateRecords.h"

#include <QList>
#include <QSizeF>

namespace Tobrin::Pelmora::RC {

// The riders' gauges: built from the external screen's gauge configuration, laid out as a grid of square cells that
// fills the area, and written in place on every poll answer.
class GaugesController : public Platform::SceneNode {
    Q_OBJECT
    Q_PROPERTY(QQmlListProperty<Tobrin::Pelmora::RC::SecondScreenGauge> gauges READ gauges NOTIFY gaugesChanged)
    Q_PROPERTY(int count READ count NOTIFY gaugesChanged)
    Q_PROPERTY(double cellSide READ cellSide NOTIFY gridChanged)
    Q_PROPERTY(bool fixedColumnCount READ fixedColumnCount NOTIFY gridChanged)
    Q_PROPERTY(int constraintCount READ constraintCount NOTIFY gridChanged)
    Q_PROPERTY(QSizeF size READ size WRITE SetSize NOTIFY sizeChanged)
    Q_PROPERTY(int paddingLeft MEMBER paddingLeft CONSTANT)
    Q_PROPERTY(int paddingRight MEMBER paddingRight CONSTANT)
    Q_PROPERTY(int paddingTop MEMBER paddingTop CONSTANT)
    Q_PROPERTY(int paddingBottom MEMBER paddingBottom CONSTANT)
    Q_PROPERTY(double spacingX MEMBER spacingX CONSTANT)
    Q_PROPERTY(double spacingY MEMBER spacingY CONSTANT)
  public:
    using GaugeSetting = Web::Models::GaugeSetting;
    using GaugeState = Web::Models::GaugeState;
    using GaugeConfiguration = Web::Models::GaugeConfiguration;

    using SceneNode::SceneNode;

    // ---- Layout set-up: the grid's inner margins and spacing.
    int paddingLeft = 8;
    int paddingRight = 8;
    int paddingTop = 8;
    int paddingBottom = 8;
    double spacingX = 8;
    double spacingY = 8;

    // Emits valuesWritten only when the counts match and every gauge was written.
    void UpdateGauges(const QList<GaugeState> &state, const GaugeConfiguration &configuration);
    void CreateGauges(const QList<GaugeSetting> &zones, bool simpleGauges);
    // Destroys the child nodes and empties the lists, but keeps the column rule, which OnDisable
    // resets.
    void ClearGauges();

    // ---- Grid rules
    int GerRowCount(int gaugesCount) const;
    QSizeF GetSize(int rows, int cols) const;
    // Has to be called with rising counts, because each call starts from the columns the last one
    // left.
    void CountSpaceGauges(int gCount);

    // The pointers stay usable until the next ClearGauges; gaugesChanged tells the view to read
    // the list again.
    QQmlListProperty<SecondScreenGauge> gauges() { return ReadOnlyList(this, &_gauges); }
    const QList<SecondScreenGauge *> &Gauges() const { return _gauges; }
    int count() const { return int(_gauges.size()); }
    double cellSide() const { return _cellside; }
    bool fixedColumnCount() const { return _fixed; }
    int constraintCount() const { return _constraintCount; }
    QSizeF CellSize() const { return _cellSize; }
    QSizeF size() const { return _size; }
    // Stores the area only; the cell follows at the next CountSpaceGauges.
    void SetSize(QSizeF size);

  Q_SIGNALS:
    void gaugesChanged();
    // Comes once per gauge while a set is being created, as each one is counted in turn.
    void gridChanged();
    void sizeChanged();
    // Once per written update.
    void valuesWritten();

  protected:
    void OnDisable() override;

  private:
    SecondScreenGauge *MakeGauge(const GaugeSetting &setting, bool simple);

    QList<SecondScreenGauge *> _gauges;
    QList<GaugeSetting> _zones;
    // Once true, the columns stay at _constraintCount and further gauges add rows.
    bool _fixed = false;
    // Read as the column count only while _fixed is true; otherwise all gauges share one row.
    int _constraintCount = 0;
    QSizeF _cellSize;
    // Holds 1 until the first count, then the width of _cellSize.
    double _cellside = 1;
    // A default QSizeF is -1 by -1, for which GetSize returns a side of 0.
    QSizeF _size;
};

}  // namespace Tobrin::Pelmora::RC
