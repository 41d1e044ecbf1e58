/*
 * Declares the chart and comparison models as plain values: texts, fractions, colours and taps.
 * The grouped bars come from one static call and the comparison is static functions only, while
 * the trend chart is an object that setResult fills and the getters then read.
 */
#pragma once
// Grouped in/out bars, the trend chart of months and the comparison table or cards, as models.
// The trend chart's kind follows the result: a new generation decides it again, a rebuild keeps it.

#include "rav_oze/renderer/rav_oze_views.h"

#include <QColor>
#include <optional>
#include <vector>

namespace zuvo {

// The fraction sets only the length, after clamping; the figure carries the real amount.
struct RavOzeGroupedBar
{
    double fraction = 0; // of the bars' width, 0.02 to 1
    QColor color;
    QString figure; // "Out · ₹1,200"
};

struct RavOzeGroupedLine
{
    QString label;
    RavOzeCellTap tap;
    std::vector<RavOzeGroupedBar> bars;
    QString net; // "Net · ₹300 Dr", empty without a "Net Amount"
};

struct RavOzeGroupedBars
{
    // Largest absolute amount over all lines and series, and the divisor of each bar. Starting
    // just above zero keeps the division defined when all amounts are 0.
    double scale = 0.0001;
    std::vector<RavOzeGroupedLine> lines;

    static RavOzeGroupedBars of(const Json &rows, const QString &xColumn, const QStringList &series,
                                const AskZuvoUiSpec &spec, const RavOzeCtx &ctx);
    static QColor colorFor(const QString &series);
    static QString _flowLabel(const QString &series);
};

// Between two setResult calls only the chart's kind can carry over, and m_generation decides
// whether it does. Everything else is computed again.
class RavOzeTrendChart
{
public:
    void setResult(const Json &rows, const QStringList &columns, const AskZuvoUiSpec &spec,
                   quint64 generation);

    bool isColumn() const { return m_isColumn; }
    // Overrides the automatic choice until a result with another generation arrives.
    void setColumn(bool column) { m_isColumn = column; }
    bool fallsBack() const { return m_series.isEmpty() || m_filled.empty(); } // the plain table instead
    const QString &xColumn() const { return m_x; }
    const QStringList &series() const { return m_series; }
    const Json &filled() const { return m_filledJson; }
    const QStringList &labels() const { return m_labels; }
    bool mtd() const { return m_mtd; }
    double axisMin() const { return m_axisMin; }
    double axisMax() const { return m_axisMax; }
    // Rounds up so that at most six labels fit: 12 points give a step of 2, and 13 give 3, which
    // labels points 0, 3, 6, 9 and 12. No points would give 0, so the step is held at 1.
    int labelStep() const { return int(std::max<size_t>(1, (m_filled.size() + 5) / 6)); }
    // Counts the zero-filled months as well.
    bool dots() const { return m_filled.size() <= 18; }
    bool moneyAxis() const { return m_moneyAxis; }
    QColor colorOf(int series) const;
    QString axisText(double value) const
    {
        // The currency sign goes before the minus: -1500 gives "₹-1.5K".
        return (m_moneyAxis ? QStringLiteral("₹") : QString()) + _axisMoney(value);
    }
    QString tooltip(int row, int series) const;

    static QString _xCol(const Json &rows, const QStringList &columns, const AskZuvoUiSpec &spec);
    static bool _autoColumn(const Json &rows, const QString &xColumn);
    static Json _zeroFillMonths(const Json &rows, const QString &xColumn, const QStringList &series);
    static bool _isMtd(const Json &rows, const QString &xColumn);
    static QString _axisMoney(double value);

    static inline const QString kMtdNote =
        QStringLiteral("Last period is the current month · data is month-to-date.");

private:
    // Empty until the first setResult, so any first generation, 0 included, counts as new.
    std::optional<quint64> m_generation;
    bool m_isColumn = false;
    AskZuvoUiSpec m_spec;
    QString m_x;
    QStringList m_series;
    // The same rows as m_filledJson, one per point, kept as a vector for access by index.
    std::vector<Json> m_filled;
    Json m_filledJson = Json::array();
    QStringList m_labels;
    bool m_mtd = false;
    double m_axisMin = 0;
    double m_axisMax = 1;
    bool m_moneyAxis = false;
    RavOzeFamily m_family = RavOzeFamily::neutral;
};

// Holds no state. Cards are built from the same cell function as single cells, so a change to a
// cell's text or tap reaches both.
class RavOzeCompare
{
public:
    static bool _isChangeCol(const QString &column);
    static RavOzeCell _changeCell(const Json &value, const QString &column);
    static RavOzeCell _compareCellWidget(const Json &row, const QString &column, const QStringList &columns,
                                         const AskZuvoUiSpec &spec, const RavOzeCtx &ctx, bool groupTap);
    // A width of exactly 700 no longer gives cards.
    static bool showsCards(double width) { return width < 700; }
    static bool tight(double width) { return RavOzeWidth::isTight(width); }
    static bool rightAligned(const QString &column, const AskZuvoUiSpec &spec);
    static std::vector<RavOzeRecordCard> _compareCards(const Json &rows, const QStringList &columns,
                                                       const AskZuvoUiSpec &spec, const RavOzeCtx &ctx,
                                                       bool groupTap);
};

} // namespace zuvo
