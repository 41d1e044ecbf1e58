/*
 * Sums points in two steps: by period, then by neighbours when the result is still too long for
 * the axis. The aggregate functions run both in that order, so the merge step works on labels the
 * grouping has already written, such as FY24 or Q1'24. The grouping and merging code is written
 * once as templates, and the addInto() overloads supply what differs between the two point types.
 * The label functions at the end only format text and do not touch the values.
 */
#include "widgets/chart_period_grouping.h"

#include "utils/period_label.h"

#include <QMap>
#include <QRegularExpression>
#include <cmath>
#include <optional>

namespace zuvo {

namespace {
struct YearMonth
{
    int year;
    int month;
};

// Reads the first six characters and ignores what follows: "202404" gives 2024 and 4, while
// "202413" is refused for its month. Callers can therefore rely on a month from 1 to 12.
std::optional<YearMonth> parseYyyyMm(const QString &label)
{
    if (label.size() < 6)
        return std::nullopt;
    bool yearOk = false, monthOk = false;
    const int year = label.left(4).toInt(&yearOk);
    const int month = label.mid(4, 2).toInt(&monthOk);
    if (!yearOk || !monthOk || month < 1 || month > 12)
        return std::nullopt;
    return YearMonth{year, month};
}

// A financial year is known by the calendar year it starts in: March 2025 belongs to 2024, April
// 2025 to 2025.
int fiscalStartYear(const YearMonth &ym)
{
    return ym.month >= 4 ? ym.year : ym.year - 1;
}

// January to March fall through to 4, the last quarter of the year that began the April before.
int fiscalQuarter(int month)
{
    if (month >= 4 && month <= 6)
        return 1;
    if (month >= 7 && month <= 9)
        return 2;
    if (month >= 10)
        return 3;
    return 4;
}

QString fyShort(int year)
{
    // The added 100 keeps the remainder from 0 to 99 for a negative year too, and the padding
    // turns 2009 into "09".
    return QStringLiteral("%1").arg(((year % 100) + 100) % 100, 2, 10, QLatin1Char('0'));
}

// The one- and two-value points differ only in what a group sums.
void addInto(ChartDataPoint &to, const ChartDataPoint &from)
{
    to.value += from.value;
}

void addInto(SalesPurchaseDataPoint &to, const SalesPurchaseDataPoint &from)
{
    to.sales += from.sales;
    to.purchase += from.purchase;
}

// Works on a copy, so the first point of a group can seed the totals with its own values and other
// fields while the caller's list stays as it was.
template <typename Point> Point relabelled(Point point, const QString &label)
{
    point.label = label;
    return point;
}

// The result runs by year whatever the order of the input. Points whose label holds no year and
// month are left out. For example, 202403 goes to FY23 and 202404 to FY24.
template <typename Point> QList<Point> groupByYear(const QList<Point> &points)
{
    QMap<int, Point> totals; // sorted by start year
    for (const Point &p : points)
        if (const auto ym = parseYyyyMm(p.label)) {
            const int start = fiscalStartYear(*ym);
            auto it = totals.find(start);
            if (it == totals.end())
                totals.insert(start, relabelled(p, QStringLiteral("FY") + fyShort(start)));
            else
                addInto(*it, p);
        }
    return totals.values();
}

template <typename Point> QList<Point> groupByQuarter(const QList<Point> &points)
{
    QList<Point> out; // in order of first appearance
    // Runs parallel to out: the index of a key is the index of its group, so both must be appended
    // together. The key holds the full year, because the two-digit label would make 1924 and 2024
    // look alike.
    QList<QString> keys;
    for (const Point &p : points) {
        const auto ym = parseYyyyMm(p.label);
        if (!ym)
            continue;
        const int start = fiscalStartYear(*ym);
        const int quarter = fiscalQuarter(ym->month);
        const QString key = QStringLiteral("%1Q%2").arg(start).arg(quarter);
        const qsizetype at = keys.indexOf(key);
        if (at >= 0) {
            addInto(out[at], p);
            continue;
        }
        keys.append(key);
        out.append(relabelled(p, QStringLiteral("Q%1'%2").arg(quarter).arg(fyShort(start))));
    }
    return out;
}

// Two months of one year share the year ending: Apr-24 and Jun-24 become Apr-Jun-24, while Nov-24
// and Jan-25 keep both years. Other labels are joined whole and left to _shortenMergedLabel().
QString mergedRangeLabel(const QString &a, const QString &b)
{
    if (looksLikePeriodKey(a) && looksLikePeriodKey(b)) {
        QString first = formatPeriodLabel(a, true);
        const QString second = formatPeriodLabel(b, true);
        if (first.size() > 3 && second.size() > 3 && first.endsWith(second.right(3)))
            first.chop(3);
        return first + QLatin1Char('-') + second;
    }
    return _shortenMergedLabel(a + QLatin1Char('-') + b);
}
} // namespace

ChartPeriod autoSelectPeriod(int periods)
{
    if (periods > 48)
        return ChartPeriod::yearly;
    if (periods < 17)
        return ChartPeriod::monthly;
    return ChartPeriod::quarterly;
}

// Splits at the first dash and drops the part both sides repeat: "FY22-FY23" becomes "FY22-23",
// and "Q1'24-Q2'24" becomes "Q1-Q2'24". Quarters of different years, and text of another form,
// come back unchanged.
QString _shortenMergedLabel(const QString &label)
{
    const qsizetype dash = label.indexOf(QLatin1Char('-'));
    if (dash < 0)
        return label;
    const QString left = label.left(dash).trimmed();
    const QString right = label.mid(dash + 1).trimmed();
    if (left.startsWith(QLatin1String("FY")) && right.startsWith(QLatin1String("FY")))
        return left + QLatin1Char('-') + right.mid(2);
    static const QRegularExpression quarter(QStringLiteral("^Q(\\d)'(\\d+)$"));
    const auto l = quarter.match(left);
    const auto r = quarter.match(right);
    if (l.hasMatch() && r.hasMatch() && l.captured(2) == r.captured(2))
        return QStringLiteral("Q%1-Q%2'%3").arg(l.captured(1), r.captured(1), l.captured(2));
    return label;
}

namespace {
template <typename Point> QList<Point> mergeToFit(const QList<Point> &points)
{
    const qsizetype n = points.size();
    if (n <= 12)
        return points;
    // Group size is n / 12 rounded up: 13 points give pairs and 7 results, 30 points give threes
    // and 10 results. The last group may be shorter, hence the std::min below.
    const qsizetype k = (n + 11) / 12;
    QList<Point> out;
    for (qsizetype start = 0; start < n; start += k) {
        const qsizetype end = std::min(n, start + k);
        Point sum = points[start];
        for (qsizetype i = start + 1; i < end; ++i)
            addInto(sum, points[i]);
        const QString label = end - start == 1 ? points[start].label
                                               : mergedRangeLabel(points[start].label, points[end - 1].label);
        // A label shortened earlier passes through unchanged, since "FY22-23" no longer has FY on
        // both sides.
        out.append(relabelled(sum, _shortenMergedLabel(label)));
    }
    return out;
}

template <typename Point> QList<Point> groupByPeriod(const QList<Point> &points, ChartPeriod period)
{
    if (period == ChartPeriod::yearly)
        return groupByYear(points);
    if (period == ChartPeriod::quarterly)
        return groupByQuarter(points);
    // Monthly keeps points as they are, including those whose labels are not months.
    return points;
}
} // namespace

QList<ChartDataPoint> _mergeChartToFit(const QList<ChartDataPoint> &points)
{
    return mergeToFit(points);
}

QList<SalesPurchaseDataPoint> _mergeComboToFit(const QList<SalesPurchaseDataPoint> &points)
{
    return mergeToFit(points);
}

QList<SalesPurchaseDataPoint> _groupComboByQuarter(const QList<SalesPurchaseDataPoint> &points)
{
    return groupByQuarter(points);
}

QList<SalesPurchaseDataPoint> _groupComboByYear(const QList<SalesPurchaseDataPoint> &points)
{
    return groupByYear(points);
}

ReportChartData aggregateChartData(const ReportChartData &data, ChartPeriod period)
{
    if (data.points.isEmpty())
        return data;
    // The copy carries the record's other fields over; only the points are replaced.
    ReportChartData out = data;
    out.points = mergeToFit(groupByPeriod(data.points, period));
    return out;
}

SalesPurchaseChartData aggregateSalesPurchaseData(const SalesPurchaseChartData &data, ChartPeriod period)
{
    if (data.points.isEmpty())
        return data;
    SalesPurchaseChartData out = data;
    out.points = mergeToFit(groupByPeriod(data.points, period));
    return out;
}

QString formatChartLabel(const QString &label)
{
    const QString name = chartCategoryName(label);
    // A difference means a period key was formatted, and such a name is never cut. For the rest,
    // 14 characters plus two dots come to the same 16 that pass uncut.
    if (name != label || label.size() <= 16)
        return name;
    return label.left(14) + QStringLiteral("..");
}

QString chartCategoryName(const QString &label)
{
    return looksLikePeriodKey(label) ? formatPeriodLabel(label, true) : label;
}

} // namespace zuvo
