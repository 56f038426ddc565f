// SPDX-License-Identifier: Apache-2.0
#include "mirror/GaugesController.h"

#include "platform/Logging.h"

#include <algorithm>
#include <cmath>

namespace Tobrin::Pelmora::RC {

// Keeps one gauge per rider in step with the polled states and works out the square grid cell they
// share. UpdateGauges rebuilds the gauges through ClearGauges and CreateGauges when the counts
// differ, then writes each state in place. CreateGauges runs CountSpaceGauges after each gauge,
// and that method uses GerRowCount and GetSize to settle columns and cell side. The area from
// SetSize is read during that count, so it has to be set beforehand.
void GaugesController::SetSize(QSizeF size)
{
    if (size == _size)
        return;
    _size = size;
    Q_EMIT sizeChanged();
}

void GaugesController::UpdateGauges(const QList<GaugeState> &state, const GaugeConfiguration &configuration)
{
    if (_gauges.size() != state.size()) {
        qCInfo(Platform::lcMirror).nospace() << "state.Count: " << state.size() << "; _gauges.Count" << _gauges.size();
        ClearGauges();
        CreateGauges(configuration.GaugeSettings, configuration.IsSpecialLayout);
    }
    // The configuration, not the state list, decides how many gauges are built, so the counts can
    // still differ; then nothing is written and the next update tries again.
    if (_gauges.size() != state.size())
        return;
    for (qsizetype i = 0; i < state.size(); ++i) {
        const GaugeState &e = state.at(i);
        SecondScreenGauge *g = _gauges.at(i);
        g->SetTopType(e.TopMetricType);
        g->SetMiddleType(e.MainMetricType);
        g->SetBottomType(e.BottomMetricType);
        g->SetTopMetricValues(e.TopMetricValue);
        g->SetPrimaryMetricValues(e.PrimaryMetricValue);
        g->SetBottomMetricValues(e.BottomMetricValue);
        g->SetMainMetricValues(e.MainMetricValue);
        g->SetName(e.Name, e.MainMetricType, e.TopMetricType, e.BottomMetricType, e.PrimaryMetricType);
        g->Commit();
    }
    Q_EMIT valuesWritten();
}

SecondScreenGauge *GaugesController::MakeGauge(const GaugeSetting &setting, bool simple)
{
    // The cast gives both branches a common type, since the two graphics do not convert to each
    // other.
    GaugeGraphic *graphic = simple ? static_cast<GaugeGraphic *>(new SimpleGaugeGraphic) : new GaugeArrow;
    auto *gauge = Instantiate<SecondScreenGauge>(this, graphic);
    gauge->setObjectName(setting.Name);
    gauge->CreateGauge(setting.Zones);
    return gauge;
}

void GaugesController::CreateGauges(const QList<GaugeSetting> &zones, bool simpleGauges)
{
    _zones = zones;
    // Drops the pointers without destroying the gauges, so ClearGauges has to run first.
    _gauges.clear();
    for (qsizetype k = 1; k <= zones.size(); ++k) {
        _gauges.append(MakeGauge(zones.at(k - 1), simpleGauges));
        // The grid rule builds on the columns found for smaller counts, so it is stepped through
        // 1, 2, 3 and so on.
        CountSpaceGauges(int(k));
    }
    qCInfo(Platform::lcMirror) << "Creating gaudges" << zones.size();
    Q_EMIT gaugesChanged();
}

void GaugesController::ClearGauges()
{
    const bool had = !_gauges.isEmpty();
    for (SecondScreenGauge *g : std::as_const(_gauges))
        g->Destroy();
    for (Platform::SceneNode *child : ChildNodes())
        child->Destroy();
    _gauges.clear();
    _zones.clear();
    if (had)
        Q_EMIT gaugesChanged();
}

void GaugesController::OnDisable()
{
    // The column count can be non-zero while the grid is not fixed, so both are tested.
    if (!_fixed && _constraintCount == 0)
        return;
    _fixed = false;
    _constraintCount = 0;
    Q_EMIT gridChanged();
}

int GaugesController::GerRowCount(int gaugesCount) const
{
    if (!_fixed || _constraintCount == 0)
        return 1;
    const double n = gaugesCount;
    const double c = _constraintCount;
    // A part row counts as a whole one: 7 gauges in 3 columns give 2 + 1 = 3 rows, 6 give 2.
    return gaugesCount % _constraintCount == 0 ? int(n / c) : int(std::floor(n / c)) + 1;
}

QSizeF GaugesController::GetSize(int rows, int cols) const
{
    rows = std::max(rows, 1);
    cols = std::max(cols, 1);
    const double w = (_size.width() - spacingX * cols - (paddingLeft + paddingRight)) / cols;
    const double h = (_size.height() - spacingY * rows - (paddingTop + paddingBottom)) / rows;
    // The tighter direction decides: 1 row of 4 in 800 by 400 gives 188 wide and 376 high, so 188.
    // An area smaller than its margins gives 0.
    const double side = std::max(0.0, std::min(w, h));
    return {side, side};
}

void GaugesController::CountSpaceGauges(int k)
{
    const double W = _size.width();
    const double H = _size.height();
    const int r = GerRowCount(k);
    const int c = _fixed ? _constraintCount : k;
    double s = GetSize(r, c).width();
    const double hFree = H - (spacingY * r + paddingTop + paddingBottom);
    if (s > hFree)
        s = hFree;
    // Spare height for more than one further row freezes the columns at the previous count. In 400
    // by 1000 the first gauge has side 376 and leaves 600, so the count becomes 0; the width check
    // below raises it to 1.
    if (hFree - s * r > s && !_fixed) {
        _fixed = true;
        _constraintCount = k - 1;
    }
    const double wFree = W - (spacingX * c + paddingLeft + paddingRight);
    const int c2 = _fixed ? _constraintCount : k;
    if (wFree - s * c2 >= s)
        ++_constraintCount;
    const int r2 = GerRowCount(k);
    const int c3 = _fixed ? _constraintCount : k;
    _cellSize = GetSize(r2, c3);
    _cellside = _cellSize.width();
    Q_EMIT gridChanged();
}

}  // namespace Tobrin::Pelmora::RC
