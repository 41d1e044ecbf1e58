/*
 * Builds the scene for two amounts per period. build() reads the series through Combo, which turns
 * amounts into magnitudes, and leaves early with an empty scene when the largest is 0. The pie
 * takes its own path, as it needs no axes. Other kinds start from one axis scene, which
 * addTwoLines() or addBarPairs() fills; addComboLabels() then adds the ticks, period names and
 * legend.
 */
#include "widgets/charts/sales_purchase_combo_model.h"

#include "utils/amount_formatter.h"
#include "widgets/chart_period_grouping.h"
#include "widgets/charts/chart_scale_rules.h"
#include "widgets/charts/report_chart_model.h"

#include <cmath>

namespace zuvo {

namespace {
// Holds a reference to the caller's series, so it must not outlive the build() call. The accessors
// don't check the index; callers stay within 0 to n - 1.
struct Combo
{
    const SalesPurchaseChartData &series;
    int n;

    QString label(int i) const { return formatChartLabel(series.points[i].label); }
    double sales(int i) const { return std::fabs(series.points[i].sales); }
    double purchase(int i) const { return std::fabs(series.points[i].purchase); }
};

QString comboTip(const QString &label, const char *side, double amount)
{
    return label + QLatin1Char('\n') + QLatin1String(side) + QStringLiteral(": ") +
           AmountFormatter::shortSpaced(amount);
}

void addComboLabels(ChartScene &s, const Combo &c)
{
    // Zero gets no label. The 0.01 above the top keeps the label of a position that rounding has
    // pushed just past it.
    for (const double v : chart_rules::intervalPositions(s))
        if (std::fabs(v) > 1e-9 && v <= s.top + 0.01)
            s.valueLabels.append({v, AmountFormatter::shortText(v)});
    for (int i = 0; i < c.n; ++i)
        s.categoryLabels.append({double(i), c.label(i)});
    s.legend.append({QStringLiteral("Sales"), chart_rules::kBlue, false, 12, 3, QString()});
    s.legend.append({QStringLiteral("Purchase"), chart_rules::kAmber, false, 12, 3, QString()});
}

void addBarPairs(ChartScene &s, const Combo &c, double width)
{
    for (int i = 0; i < c.n; ++i) {
        ChartBar sales;
        sales.x = i;
        // The offsets mirror each other: width 12 gives -7 here and 7 for the purchase bar, 14
        // apart, which leaves a gap of 2 between the bars.
        sales.offset = -(width / 2 + 1);
        sales.to = c.sales(i);
        sales.width = width;
        sales.color = chart_rules::kBlue;
        sales.radius = 3;
        sales.roundTop = true;
        sales.tooltip = comboTip(c.label(i), "Sales", c.sales(i));
        // The copy keeps position, width and rounding equal within a pair; what differs is
        // replaced below.
        ChartBar purchase = sales;
        purchase.offset = width / 2 + 1;
        purchase.to = c.purchase(i);
        purchase.color = chart_rules::kAmber;
        purchase.tooltip = comboTip(c.label(i), "Purchase", c.purchase(i));
        s.bars << sales << purchase;
    }
}

void addTwoLines(ChartScene &s, const Combo &c, bool areas)
{
    // Points sit at 0 to n - 1, so five periods give a range of 0 to 4 with the lines reaching
    // both ends.
    s.xMin = 0;
    s.xMax = std::max(0, c.n - 1);
    s.rightPad = 10;
    for (const bool isSales : {true, false}) {
        ChartLine l;
        l.shape = ChartLineShape::curved;
        l.smoothness = 0.3;
        l.color = isSales ? chart_rules::kBlue : chart_rules::kAmber;
        l.width = areas ? 2 : 2.5;
        for (int i = 0; i < c.n; ++i) {
            const double v = isSales ? c.sales(i) : c.purchase(i);
            l.points.append({double(i), v});
            // The tips run parallel to the points, one per period, so both lists must grow
            // together.
            l.tips.append(comboTip(c.label(i), isSales ? "Sales" : "Purchase", v));
            if (!areas)
                s.dots.append({double(i), v, 3, Qt::white, 1, l.color, 2, QString()});
        }
        if (areas) {
            l.fillColor = l.color;
            l.fillTopOpacity = 0.3;
            l.fillBottomOpacity = 0.05;
        }
        s.lines.append(l);
    }
}

ChartScene buildComboPie(const Combo &c, double height, bool dark)
{
    double sales = 0, purchase = 0;
    for (int i = 0; i < c.n; ++i) {
        sales += c.sales(i);
        purchase += c.purchase(i);
    }
    const double total = sales + purchase;
    // The sums are of magnitudes, so this holds only when both are 0, and it keeps the shares
    // below from dividing by zero.
    if (total <= 0)
        return chart_rules::emptyScene(height, dark, ReportChartModel::emptyText());
    ChartScene s = chart_rules::emptyScene(height, dark, QString());
    s.kind = ChartSceneKind::pie;
    s.count = 2;
    s.pieRadius = 55;
    s.shareFontSize = 11;
    // Sales of 300 against purchases of 100 give shares of 75 and 25.
    s.slices.append({sales, chart_rules::kBlue, chart_rules::shareText(sales / total * 100)});
    s.slices.append({purchase, chart_rules::kAmber, chart_rules::shareText(purchase / total * 100)});
    s.legend.append(
        {QStringLiteral("Sales"), chart_rules::kBlue, false, 10, 2, AmountFormatter::shortSpaced(sales)});
    s.legend.append({QStringLiteral("Purchase"), chart_rules::kAmber, false, 10, 2,
                     AmountFormatter::shortSpaced(purchase)});
    return s;
}
} // namespace

ChartScene SalesPurchaseComboModel::build(const SalesPurchaseChartData &series, double height,
                                          ReportChartType type, bool dark)
{
    const Combo c{series, int(series.points.size())};
    // Stays 0 for a series without points, so that case takes the empty scene as well.
    double largest = 0;
    for (int i = 0; i < c.n; ++i)
        largest = std::max({largest, c.sales(i), c.purchase(i)});
    if (largest <= 0)
        return chart_rules::emptyScene(height, dark, ReportChartModel::emptyText());
    if (type == ReportChartType::pie)
        return buildComboPie(c, height, dark);

    ChartScene s = chart_rules::reportAxisScene(c.n, largest, 0, height, dark);
    s.tipInside = false;
    switch (type) {
    case ReportChartType::line:
        addTwoLines(s, c, false);
        break;
    case ReportChartType::area:
        addTwoLines(s, c, true);
        break;
    case ReportChartType::horizontalBar:
        s.horizontal = true;
        s.valueAxisWidth = 55;
        s.categoryAxisHeight = 80;
        s.categoryAngle = 0;
        s.categoryOffset = {-4, 0};
        s.rightPad = 12;
        // Each period holds two bars, so they narrow in steps as periods are added: 5 periods give
        // 10, 6 give 7, 14 give 5 and 15 give 3.5.
        addBarPairs(s, c, c.n <= 5 ? 10 : c.n <= 8 ? 7 : c.n <= 14 ? 5 : 3.5);
        break;
    default:
        addBarPairs(s, c, c.n <= 5 ? 12 : c.n <= 8 ? 8 : c.n <= 14 ? 6 : 4);
        break;
    }
    addComboLabels(s, c);
    return s;
}

} // namespace zuvo
