#pragma once
// The Burn page's two charts as plain rules: the pace chart's running totals, the cell where this
// window overtook the comparison window's whole burn, its text, scale and labels; the day map's
// cell side, shading and cell names.

#include "decks/onb_burn_repository.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <optional>

namespace zuvo {

struct OnbBurnPace
{
    static QList<double> runningTotals(const QList<OnbBurnCell> &cells);
    // The first cell at which `totals` reached the comparison's whole burn, when it ended above it.
    static std::optional<int> crossing(const QList<double> &totals,
                                       const std::optional<QList<double>> &compare);
    // The comparison's running totals, or none under two cells.
    static std::optional<QList<double>> compareTotals(const OnbBurnSnapshot &s);
    static QString text(const OnbBurnSnapshot &s, bool compareOn);
    // "01-Apr" of the crossing cell; none without a crossing.
    static std::optional<QString> crossingLabel(const OnbBurnSnapshot &s, std::optional<int> crossing);

    // The painter's geometry: the top value with its headroom (none: draw nothing), and positions.
    static std::optional<double> top(const QList<double> &totals,
                                     const std::optional<QList<double>> &compare);
    static double baseline(double height) { return height - 6; }
    static double x(int i, int n, double width) { return n > 1 ? double(i) / double(n - 1) * width : 0; }
    static double y(double value, double top, double height);
    // Where the end label's bottom-right corner sits: above-left of the point, below it near the top.
    static QPointF endLabelAnchor(QPointF end);
    static bool crossingLabelRightAligned(double x, double width) { return x > 0.6 * width; }
};

struct OnbBurnHeat
{
    static constexpr double kGap = 3;
    // None when no cell is above zero.
    static std::optional<double> largest(const QList<OnbBurnCell> &cells);
    static int shownCell(const QList<OnbBurnCell> &cells, std::optional<int> selected);
    static double cellSide(double width, int cells);
    // The fill's opacity, or none for a cell drawn in the track colour.
    static std::optional<double> opacity(double amount, double largest);
    static QString cellName(const OnbBurnCell &cell, bool cellsAreDays, qint64 spanDays);
};

} // namespace zuvo
