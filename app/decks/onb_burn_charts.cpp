/*
 * Works out what the two burn charts draw, without painting anything. For the pace chart, cell
 * amounts become running totals, which crossing() and text() compare with the previous window's
 * final total and top() and y() turn into positions. For the day map, the largest cell sets the
 * scale for shading, and the cell count and width set the size of a square.
 */
#include "decks/onb_burn_charts.h"

#include "decks/onb_burn_rules.h"
#include "decks/onb_fmt.h"

#include <algorithm>

namespace zuvo {

QList<double> OnbBurnPace::runningTotals(const QList<OnbBurnCell> &cells)
{
    QList<double> out;
    double sum = 0;
    for (const OnbBurnCell &c : cells) {
        // Amounts of 5, 0 and 7 give 5, 5 and 12: one total per cell, so an index into the totals
        // is also an index into the cells.
        sum += c.amount;
        out.append(sum);
    }
    return out;
}

std::optional<QList<double>> OnbBurnPace::compareTotals(const OnbBurnSnapshot &s)
{
    if (s.compareCells.size() < 2)
        return std::nullopt;
    return runningTotals(s.compareCells);
}

std::optional<int> OnbBurnPace::crossing(const QList<double> &totals,
                                         const std::optional<QList<double>> &compare)
{
    // The window must end strictly above the comparison; finishing level is not a crossing.
    if (!compare || compare->isEmpty() || totals.isEmpty() || !(totals.last() > compare->last()))
        return std::nullopt;
    // Totals of 10, 30 and 60 against a comparison ending at 30 give index 1, as reaching the
    // figure is enough here.
    for (int i = 0; i < totals.size(); ++i)
        if (totals[i] >= compare->last())
            return i;
    return std::nullopt;
}

QString OnbBurnPace::text(const OnbBurnSnapshot &s, bool compareOn)
{
    const QList<double> totals = runningTotals(s.cells);
    const std::optional<QList<double>> compare = compareTotals(s);
    const QString &label = s.period.compareLabel;
    if (!compare)
        return compareOn
                   ? QStringLiteral("Nothing in ") + label + QStringLiteral(" to draw against.")
                   : QStringLiteral("Running total through the window. Turn on Compare to lay the previous "
                                    "window beneath it.");
    const double last = totals.isEmpty() ? 0 : totals.last();
    if (const std::optional<int> k = crossing(totals, compare))
        return OnbBurnRules::cap(label) + QStringLiteral(" burned ") + OnbFmt::flow(compare->last()) +
               QStringLiteral(" in total — this window crossed that on ") + OnbFmt::date(s.cells[*k].ymd) +
               QLatin1Char('.');
    // Without a crossing this window ended at or below the comparison, so the difference is not
    // negative: 500 against 420 leaves 80 behind.
    return OnbBurnRules::cap(label) + QStringLiteral(" ended at ") + OnbFmt::flow(compare->last()) +
           QStringLiteral("; this window is at ") + OnbFmt::flow(last) + QStringLiteral(" — ") +
           OnbFmt::flow(compare->last() - last) + QStringLiteral(" behind that pace.");
}

std::optional<QString> OnbBurnPace::crossingLabel(const OnbBurnSnapshot &s, std::optional<int> crossing)
{
    if (!crossing || *crossing < 0 || *crossing >= s.cells.size())
        return std::nullopt;
    const QString date = OnbFmt::date(s.cells[*crossing].ymd);
    return date.size() >= 6 ? date.left(6) : date;
}

std::optional<double> OnbBurnPace::top(const QList<double> &totals,
                                       const std::optional<QList<double>> &compare)
{
    // The last running total stands for the highest one, which holds as long as no cell amount is
    // negative.
    double v = totals.isEmpty() ? 0 : totals.last();
    if (compare && !compare->isEmpty() && compare->last() > v)
        v = compare->last();
    if (!(v > 0))
        return std::nullopt;
    // Six percent of headroom: a highest total of 100 gives a scale up to 106.
    return v * 1.06;
}

double OnbBurnPace::y(double value, double top, double height)
{
    const double y0 = baseline(height);
    // Zero lands on the baseline and top lands 10 units below the upper edge. At a height of 106
    // the baseline is 100, so half of top is drawn at 55.
    return y0 - value / top * (y0 - 10);
}

QPointF OnbBurnPace::endLabelAnchor(QPointF end)
{
    return {end.x() - 8, end.y() >= 26 ? end.y() - 6 : end.y() + 12};
}

std::optional<double> OnbBurnHeat::largest(const QList<OnbBurnCell> &cells)
{
    double m = 0;
    for (const OnbBurnCell &c : cells)
        m = std::max(m, c.amount);
    if (!(m > 0))
        return std::nullopt;
    return m;
}

int OnbBurnHeat::shownCell(const QList<OnbBurnCell> &cells, std::optional<int> selected)
{
    // A selection left over from a longer list is ignored in favour of the largest cell. Ties go
    // to the earliest, and an empty list yields 0, so the caller must check for cells before using
    // the index.
    if (selected && *selected >= 0 && *selected < cells.size())
        return *selected;
    int best = 0;
    for (int i = 1; i < cells.size(); ++i)
        if (cells[i].amount > cells[best].amount)
            best = i;
    return best;
}

double OnbBurnHeat::cellSide(double width, int cells)
{
    const int k = std::max(1, std::min(cells, 16));
    // Up to 16 cells share one line; more wrap at the size computed for 16. A width of 300 with 10
    // cells gives (300 - 27) / 10 = 27.3. Counting at least one cell avoids a division by zero.
    return std::clamp((width - (k - 1) * kGap) / k, 8.0, 30.0);
}

std::optional<double> OnbBurnHeat::opacity(double amount, double largest)
{
    if (!(amount > 0) || !(largest > 0))
        return std::nullopt;
    // The 0.08 floor keeps the smallest positive amount visible; half the largest gives 0.54 and
    // the largest gives 1.
    return 0.08 + 0.92 * std::min(amount / largest, 1.0);
}

QString OnbBurnHeat::cellName(const OnbBurnCell &cell, bool cellsAreDays, qint64 spanDays)
{
    if (cellsAreDays)
        return OnbFmt::date(cell.ymd);
    // A span of exactly 100 days still reads as weeks; only longer ones are named by month.
    if (spanDays > 100)
        return OnbFmt::month(cell.ymd.left(6));
    return QStringLiteral("week of ") + OnbFmt::date(cell.ymd);
}

} // namespace zuvo
