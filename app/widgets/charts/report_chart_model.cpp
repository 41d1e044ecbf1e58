/*
 * Turns a report series into a ChartScene of the kind it names. ReportChartModel::build gathers
 * the series, its size, its largest magnitude and its colours in a ReportContext and hands that to
 * one builder. Builders with axes take their scale from reportFrame, add bars, lines or dots, and
 * label the axes from the finished scale. The pie and candlestick builders decide for themselves
 * when there is nothing to draw; the others run after build has ruled out an all-zero series. Some
 * kinds draw signed values and others magnitudes, and the lower end of the frame has to match.
 */
#include "widgets/charts/report_chart_model.h"

#include "utils/amount_formatter.h"
#include "widgets/chart_period_grouping.h"
#include "widgets/charts/chart_scale_rules.h"

#include <cmath>

namespace zuvo {

namespace {
// Decides whether zero is named on the value axis.
enum class LabelRule
{
    a, // bar, line: 0 only when there are negative values
    b, // never 0
};

enum class CategoryRule
{
    barKinds,   // more than 10 points: even ones only
    everyPoint, // no thinning
};

// What the builders need, worked out once. It holds a reference to the series, so it must not
// outlive the call to build that made it.
struct ReportContext
{
    const ReportChartData &series;
    double height;
    bool dark;
    int n;
    // A magnitude: -900 counts above 400.
    double largest;
    QColor seriesColor;
    // True when the legend has one entry for each point; colorAt indexes the legend by point and
    // relies on that.
    bool perPoint;

    QColor colorAt(int i) const { return perPoint ? QColor::fromRgba(series.legend[i].color) : seriesColor; }
    // Whole: the painter breaks a long name onto two lines where the axis is narrow, where the
    // 14-character cut left a phone's stock items unreadable ("Green Tea 100 ..").
    QString label(int i) const { return chartCategoryName(series.points[i].label); }
    double value(int i) const { return series.points[i].value; }
};

double largestMagnitude(const QList<ChartDataPoint> &points)
{
    double m = 0;
    for (const ChartDataPoint &p : points)
        m = std::max(m, std::fabs(p.value));
    return m;
}

// signedLower is true for kinds that draw below zero; the others draw magnitudes and pass 0, so
// that negative amounts do not stretch an axis they never use. largest is a parameter because
// candle wicks can reach past the largest amount of the series.
ChartScene reportFrame(const ReportContext &c, double largest, bool signedLower)
{
    // Starts at 0, so a series without negatives passes 0 and not its smallest amount.
    double smallest = 0;
    for (const ChartDataPoint &p : c.series.points)
        smallest = std::min(smallest, p.value);
    return chart_rules::reportAxisScene(c.n, largest, signedLower ? smallest : 0, c.height, c.dark);
}

void addValueLabels(ChartScene &s, LabelRule rule)
{
    for (const double v : chart_rules::intervalPositions(s)) {
        const bool zeroOk = rule == LabelRule::a && s.adjustedMin < 0;
        // The 0.01 keeps a limit that floating-point steps land just beside. On a scale from -500
        // to 1000, rule a names 0 and rule b leaves it out.
        if (v > s.top + 0.01 || v < s.adjustedMin - 0.01 || (std::fabs(v) < 1e-9 && !zeroOk))
            continue;
        s.valueLabels.append({v, chart_rules::shortWithSign(v)});
    }
}

void addCategoryLabels(ChartScene &s, const ReportContext &c, CategoryRule rule)
{
    // Under barKinds, 12 points are named at 0, 2, 4, 6, 8 and 10.
    for (int i = 0; i < c.n; ++i)
        if (rule == CategoryRule::everyPoint || c.n <= 10 || i % 2 == 0)
            s.categoryLabels.append({double(i), c.label(i)});
}

// Bars get thinner as the points grow in number: upright ones are 24 wide for 5 points, 16 for 8,
// 10 for 14 and 6 beyond that.
double reportBarWidth(int n, bool horizontal)
{
    if (n <= 5)
        return horizontal ? 20 : 24;
    if (n <= 8)
        return horizontal ? 14 : 16;
    return n <= 14 ? 10 : 6;
}

QString twoLineTip(const QString &label, double amount)
{
    return label + QLatin1Char('\n') + AmountFormatter::shortSpaced(amount);
}

ChartScene buildBar(const ReportContext &c)
{
    ChartScene s = reportFrame(c, c.largest, true);
    s.tipTwoStyles = true;
    s.tipInside = false;
    for (int i = 0; i < c.n; ++i) {
        const double v = c.value(i);
        ChartBar b;
        b.x = i;
        b.to = v;
        b.width = reportBarWidth(c.n, false);
        // Red for a negative amount wins over the legend's colour. The rounded end is the one away
        // from zero, so the bar sits flat on the zero line.
        b.color = v < 0 ? chart_rules::kRed : c.colorAt(i);
        b.radius = 4;
        b.roundTop = v >= 0;
        b.roundBottom = v < 0;
        b.tooltip = twoLineTip(c.label(i), v);
        s.bars.append(b);
    }
    addValueLabels(s, LabelRule::a);
    addCategoryLabels(s, c, CategoryRule::barKinds);
    return s;
}

ChartScene buildGradientBar(const ReportContext &c)
{
    ChartScene s = reportFrame(c, c.largest, false);
    s.tipTwoStyles = true;
    for (int i = 0; i < c.n; ++i) {
        ChartBar b;
        b.x = i;
        // The height is the magnitude, to match a frame that passes 0 as its lowest value; the tip
        // is made from the signed amount.
        b.to = std::fabs(c.value(i));
        b.width = reportBarWidth(c.n, false);
        b.color = c.colorAt(i);
        b.gradientBottomOpacity = 0.3;
        b.radius = 6;
        b.roundTop = true;
        b.tooltip = twoLineTip(c.label(i), c.value(i));
        s.bars.append(b);
    }
    addValueLabels(s, LabelRule::b);
    addCategoryLabels(s, c, CategoryRule::barKinds);
    return s;
}

ChartScene buildLollipop(const ReportContext &c)
{
    ChartScene s = reportFrame(c, c.largest, false);
    s.tipTwoStyles = true;
    const double stemWidth = 2, headWidth = 14, gap = 2;
    // Stem, gap and head are centred on the slot as one group: 18 wide, it starts at -9, which
    // puts the middle of the stem at -8 and that of the head at 2.
    const double groupLeft = -(stemWidth + gap + headWidth) / 2;
    for (int i = 0; i < c.n; ++i) {
        const double m = std::fabs(c.value(i));
        const QString tip = twoLineTip(c.label(i), c.value(i));
        ChartBar stem;
        stem.x = i;
        stem.offset = groupLeft + stemWidth / 2;
        stem.to = m;
        stem.width = stemWidth;
        stem.color = c.colorAt(i);
        stem.opacity = 0.5;
        stem.tooltip = tip;
        // The copy takes over the slot, the upper end, the colour and the tip, so both parts agree
        // on them; the lines below set what differs.
        ChartBar head = stem;
        head.offset = groupLeft + stemWidth + gap + headWidth / 2;
        // The head is 3% of the scale long: with an upper end of 1000, an amount of 400 gives 370
        // to 400. An amount of 20 is shorter than that, so its head starts at 0.
        head.from = m > 0.03 * s.upper ? m - 0.03 * s.upper : 0;
        head.width = headWidth;
        head.opacity = 1;
        head.radius = 7;
        head.roundTop = head.roundBottom = true;
        s.bars << stem << head;
    }
    addValueLabels(s, LabelRule::b);
    addCategoryLabels(s, c, CategoryRule::barKinds);
    return s;
}

ChartScene buildHorizontalBar(const ReportContext &c)
{
    ChartScene s = reportFrame(c, c.largest, false);
    s.horizontal = true;
    s.valueAxisWidth = 50;
    s.categoryAxisHeight = 80;
    s.categoryAngle = 0;
    s.categoryOffset = {-4, 0};
    s.rightPad = 12;
    s.tipInside = false;
    for (int i = 0; i < c.n; ++i) {
        ChartBar b;
        b.x = i;
        b.to = std::fabs(c.value(i));
        b.width = reportBarWidth(c.n, true);
        b.color = c.colorAt(i);
        b.radius = 4;
        b.roundTop = true;
        b.tooltip = twoLineTip(c.label(i), c.value(i));
        s.bars.append(b);
    }
    addValueLabels(s, LabelRule::b);
    // Names are not thinned here as they are for upright bars: 12 bars get 12 names.
    addCategoryLabels(s, c, CategoryRule::everyPoint);
    return s;
}

// Points and tips are filled together, so index i means the same point in both; buildRangeLine
// counts on this when it extends the tips. The line takes the series colour even when the legend
// has one for each point.
ChartLine signedLine(const ReportContext &c, ChartLineShape shape, double width)
{
    ChartLine l;
    l.shape = shape;
    l.smoothness = shape == ChartLineShape::curved ? 0.3 : 0;
    l.color = c.seriesColor;
    l.width = width;
    for (int i = 0; i < c.n; ++i) {
        l.points.append({double(i), c.value(i)});
        l.tips.append(twoLineTip(c.label(i), c.value(i)));
    }
    return l;
}

void addLineDots(ChartScene &s, const ChartLine &l)
{
    // The dots get no tip, since the line already has one for each point. They are read from the
    // line, so its points must be filled first.
    for (qsizetype i = 0; i < l.points.size(); ++i)
        s.dots.append({l.points[i].x(), l.points[i].y(), 3, Qt::white, 1, l.color, 2, QString()});
}

// Line kinds keep the sign, so the frame may reach below zero. The x range ends on the last point:
// 6 points run from 0 to 5.
ChartScene lineFrame(const ReportContext &c)
{
    ChartScene s = reportFrame(c, c.largest, true);
    s.xMin = 0;
    s.xMax = std::max(0, c.n - 1);
    s.rightPad = 10;
    return s;
}

ChartScene buildLine(const ReportContext &c)
{
    ChartScene s = lineFrame(c);
    s.tipInside = false;
    ChartLine l = signedLine(c, ChartLineShape::curved, 2.5);
    l.fillColor = c.seriesColor;
    l.fillTopOpacity = l.fillBottomOpacity = 0.1;
    addLineDots(s, l);
    s.lines.append(l);
    addValueLabels(s, LabelRule::a);
    addCategoryLabels(s, c, CategoryRule::barKinds);
    return s;
}

ChartScene buildArea(const ReportContext &c)
{
    ChartScene s = lineFrame(c);
    s.tipInside = false;
    ChartLine l = signedLine(c, ChartLineShape::curved, 2);
    l.fillColor = c.seriesColor;
    l.fillTopOpacity = 0.4;
    l.fillBottomOpacity = 0.05;
    s.lines.append(l);
    // Under rule b zero goes unnamed even when the area dips below it, unlike in buildLine.
    addValueLabels(s, LabelRule::b);
    addCategoryLabels(s, c, CategoryRule::everyPoint);
    return s;
}

ChartScene buildStepLine(const ReportContext &c)
{
    ChartScene s = lineFrame(c);
    ChartLine l = signedLine(c, ChartLineShape::step, 2.5);
    l.fillColor = c.seriesColor;
    l.fillTopOpacity = 0.3;
    l.fillBottomOpacity = 0.05;
    addLineDots(s, l);
    s.lines.append(l);
    addValueLabels(s, LabelRule::b);
    addCategoryLabels(s, c, CategoryRule::everyPoint);
    return s;
}

ChartScene buildScatter(const ReportContext &c)
{
    ChartScene s = reportFrame(c, c.largest, false);
    s.rightPad = 10;
    for (int i = 0; i < c.n; ++i) {
        const double m = std::fabs(c.value(i));
        // The radius runs from 4 to 16: an amount of 200 beside a largest of 800 gives 4 + 3 = 7.
        // The division needs largest above zero, which build checks before it calls this. Height
        // and tip both use the magnitude.
        s.dots.append({double(i), m, 4 + 12 * m / c.largest, c.colorAt(i), 0.7, c.colorAt(i), 2,
                       twoLineTip(c.label(i), m)});
    }
    addValueLabels(s, LabelRule::b);
    addCategoryLabels(s, c, CategoryRule::everyPoint);
    return s;
}

ChartScene buildPie(const ReportContext &c)
{
    double total = 0;
    for (const ChartDataPoint &p : c.series.points)
        total += std::fabs(p.value);
    // build sends a pie here before its own all-zero check, so this test is what keeps the
    // division by total from meeting 0.
    if (total <= 0)
        return chart_rules::emptyScene(c.height, c.dark, ReportChartModel::emptyText());
    ChartScene s = chart_rules::emptyScene(c.height, c.dark, QString());
    s.kind = ChartSceneKind::pie;
    s.count = c.n;
    s.pieRadius = c.height / 4;
    const QList<QColor> &palette = ReportChartModel::piePalette();
    for (int i = 0; i < c.n; ++i) {
        const double m = std::fabs(c.value(i));
        // Amounts of 50, 45 and -5 take 50, 45 and 5 percent. The last is under 9, so its slice
        // carries no text, but its legend entry still gives the name and the signed amount.
        const double share = m / total * 100;
        // Colours come from the palette, not from the series legend, and start again at the 13th
        // slice.
        const QColor color = palette[i % palette.size()];
        s.slices.append({m, color, share >= 9 ? chart_rules::shareText(share) : QString()});
        s.legend.append({c.label(i) + QLatin1Char(' ') + chart_rules::shortWithSign(c.value(i)), color, false,
                         8, 2, QString()});
    }
    return s;
}

// buildRangeLine repeats 0.66 and 0.33 for its reference lines, so the two places must change
// together. A negative ratio is Low.
QString bandOf(double ratio)
{
    if (ratio >= 0.66)
        return QStringLiteral("High");
    return ratio >= 0.33 ? QStringLiteral("Medium") : QStringLiteral("Low");
}

QColor bandColor(const QString &band)
{
    if (band == QLatin1String("High"))
        return chart_rules::kGreen;
    return band == QLatin1String("Medium") ? chart_rules::kAmber : chart_rules::kRed;
}

ChartScene buildRangeLine(const ReportContext &c)
{
    ChartScene s = lineFrame(c);
    const double m = c.largest;
    const auto ratio = [m](double v) { return m > 0 ? v / m : 0.0; };
    // Each pair of neighbours is a line of its own, so its colour can follow the mean of the two.
    // With a largest of 100, amounts of 40 and 100 average 0.7 and give a green stretch, while the
    // dot at 40 is amber.
    for (int i = 0; i + 1 < c.n; ++i) {
        ChartLine stretch;
        stretch.points = {{double(i), c.value(i)}, {double(i + 1), c.value(i + 1)}};
        stretch.color = bandColor(bandOf(ratio((c.value(i) + c.value(i + 1)) / 2)));
        stretch.width = 3;
        s.lines.append(stretch);
    }
    // The stretches are given no tips and no fill; this one line of width 0 through all the points
    // carries both.
    ChartLine carrier = signedLine(c, ChartLineShape::straight, 0);
    carrier.fillColor = chart_rules::kBlue;
    carrier.fillTopOpacity = carrier.fillBottomOpacity = 0.06;
    for (int i = 0; i < c.n; ++i) {
        const QString band = bandOf(ratio(c.value(i)));
        carrier.tips[i] += QStringLiteral(" (") + band + QLatin1Char(')');
        s.dots.append({double(i), c.value(i), 5, bandColor(band), 1, Qt::white, 2, QString()});
    }
    s.lines.append(carrier);
    s.references.append({0.66 * m, chart_rules::kGreen, 0.4, QStringLiteral("High")});
    s.references.append({0.33 * m, chart_rules::kAmber, 0.4, QStringLiteral("Medium")});
    for (const char *band : {"High", "Medium", "Low"})
        s.legend.append(
            {QString::fromLatin1(band), bandColor(QString::fromLatin1(band)), true, 10, 5, QString()});
    addValueLabels(s, LabelRule::b);
    addCategoryLabels(s, c, CategoryRule::everyPoint);
    return s;
}

// One period as a candle, derived from single amounts rather than from recorded highs and lows.
struct Candle
{
    QString label;
    double open, close, high, low;
};

ChartScene buildCandlestick(const ReportContext &c)
{
    // A candle opens at the amount before it, so one point alone has nothing to be compared with.
    if (c.n < 2)
        return chart_rules::emptyScene(c.height, c.dark, ReportChartModel::notEnoughForCandles());
    QList<Candle> candles;
    double highest = 0;
    for (int i = 0; i < c.n; ++i) {
        const double close = std::fabs(c.value(i));
        // Amounts of 100 and then 200 give a second candle that opens at 100 and closes at 200;
        // its body is 100, so the wick runs from 70 to 230. The first candle has no earlier amount
        // and is flat at 100.
        const double open = i == 0 ? close : std::fabs(c.value(i - 1));
        const double body = std::fabs(open - close);
        const Candle k{c.label(i), open, close, std::max(open, close) + 0.3 * body,
                       std::max(0.0, std::min(open, close) - 0.3 * body)};
        highest = std::max(highest, k.high);
        candles.append(k);
    }
    if (highest <= 0)
        return chart_rules::emptyScene(c.height, c.dark, ReportChartModel::emptyText());
    // The scale must hold the highest wick, 230 in that example, where the largest amount is 200.
    // So the frame can be made only after the loop above.
    ChartScene s = reportFrame(c, highest, false);
    s.tipTwoStyles = true;
    const double bodyWidth = c.n <= 5 ? 16 : c.n <= 8 ? 12 : c.n <= 14 ? 8 : 5;
    const double wickWidth = 1.5, gap = 2;
    // The wick stands beside the body, not behind it. For up to 5 points the group is 19.5 wide,
    // with the middle of the wick at -9 and that of the body at 1.75.
    const double groupLeft = -(wickWidth + gap + bodyWidth) / 2;
    const double minBody = 0.015 * s.upper;
    for (int i = 0; i < c.n; ++i) {
        const Candle &k = candles[i];
        // An equal open and close counts as up, so the first candle is green.
        const QColor color = k.close >= k.open ? chart_rules::kGreen : chart_rules::kRed;
        ChartBar wick;
        wick.x = i;
        wick.offset = groupLeft + wickWidth / 2;
        wick.from = k.low;
        wick.to = k.high;
        wick.width = wickWidth;
        wick.color = color;
        wick.opacity = 0.6;
        ChartBar body = wick;
        body.offset = groupLeft + wickWidth + gap + bodyWidth / 2;
        body.from = std::min(k.open, k.close);
        body.to = std::max(k.open, k.close);
        // A flat candle would have a body of no height, so a short one is set to 1.5% of the scale
        // around its close: with an upper end of 1000, a close of 400 gives 392.5 to 407.5. Near
        // zero the lower edge stops at 0.
        if (body.to - body.from < minBody) {
            body.from = std::max(0.0, k.close - minBody / 2);
            body.to = k.close + minBody / 2;
        }
        body.width = bodyWidth;
        body.opacity = 1;
        body.radius = 1;
        body.roundTop = body.roundBottom = true;
        body.tooltip = k.label + QLatin1Char('\n') + AmountFormatter::shortSpaced(k.close);
        s.bars << wick << body;
    }
    s.legend.append({QStringLiteral("Up"), chart_rules::kGreen, false, 10, 2, QString()});
    s.legend.append({QStringLiteral("Down"), chart_rules::kRed, false, 10, 2, QString()});
    addValueLabels(s, LabelRule::b);
    addCategoryLabels(s, c, CategoryRule::barKinds);
    return s;
}
} // namespace

double ReportChartModel::niceInterval(double largest)
{
    return chart_rules::niceInterval(largest);
}

double ReportChartModel::scaleTop(double largest, double interval)
{
    return chart_rules::scaleTop(largest, interval);
}

double ReportChartModel::adjustedMinY(const QList<ChartDataPoint> &points, double interval)
{
    // Starting from 0 means that only negative amounts can lower the axis.
    double m = 0;
    for (const ChartDataPoint &p : points)
        m = std::min(m, p.value);
    return chart_rules::adjustedMin(m, interval);
}

// The list is built on the first call and kept until the program ends, so the returned reference
// stays valid.
const QList<QColor> &ReportChartModel::piePalette()
{
    static const QList<QColor> palette{
        QColor(0x2D8BE0), QColor(0x16A34A), QColor(0xF59E0B), QColor(0xEF4444),
        QColor(0x8B5CF6), QColor(0x009688), QColor(0x3F51B5), QColor(0xE91E63),
        QColor(0x00BCD4), QColor(0xFF5722), QColor(0xCDDC39), QColor(0x795548),
    };
    return palette;
}

QString ReportChartModel::emptyText()
{
    return QStringLiteral("No data for selected period");
}

QString ReportChartModel::notEnoughForCandles()
{
    return QStringLiteral("Not enough data for candlestick");
}

ChartScene ReportChartModel::build(const ReportChartData &series, double height, bool dark)
{
    const int n = int(series.points.size());
    const double largest = largestMagnitude(series.points);
    // With 4 entries for 4 points each point has its own colour; with 3 entries for 12 points the
    // first entry colours them all.
    const bool perPoint = series.legend.size() >= 2 && series.legend.size() == n;
    const QColor seriesColor =
        series.legend.isEmpty() ? chart_rules::kBlue : QColor::fromRgba(series.legend[0].color);
    const ReportContext c{series, height, dark, n, largest, seriesColor, perPoint};
    if (n == 0)
        return chart_rules::emptyScene(height, dark, emptyText());
    // These two come before the all-zero check because they make their own: a single amount of 0
    // as a candlestick reports too few points, not an empty period.
    switch (series.chartType) {
    case ReportChartType::pie:
        return buildPie(c);
    case ReportChartType::candlestick:
        return buildCandlestick(c);
    default:
        break;
    }
    if (largest <= 0)
        return chart_rules::emptyScene(height, dark, emptyText());
    switch (series.chartType) {
    case ReportChartType::bar:
        return buildBar(c);
    case ReportChartType::line:
        return buildLine(c);
    case ReportChartType::area:
        return buildArea(c);
    case ReportChartType::horizontalBar:
        return buildHorizontalBar(c);
    case ReportChartType::scatter:
        return buildScatter(c);
    case ReportChartType::stepLine:
        return buildStepLine(c);
    case ReportChartType::rangeLine:
        return buildRangeLine(c);
    case ReportChartType::gradientBar:
        return buildGradientBar(c);
    case ReportChartType::lollipop:
        return buildLollipop(c);
    // Both have returned above; naming them lets this switch do without a default.
    case ReportChartType::pie:
    case ReportChartType::candlestick:
        break;
    }
    // A type that matches no case is drawn as bars.
    return buildBar(c);
}

} // namespace zuvo
