/*
 * Turns result rows and the model's display spec into a view of ready-made strings, colours,
 * fractions and axis values, then flattens that view into a variant map. build() is the entry
 * point: it handles empty results and picks a layout from the format, and the layout methods rely
 * on it for a non-empty array, because several read rows[0] unchecked. Bar and line charts share
 * chartOf for their data and setAxis for their scale. Colours are assigned by position from one
 * palette, which is what keeps series, slices and legend entries matched. No state is kept between
 * calls.
 */
#include "rav_oze/free_form/ask_zuvo_ui_builder.h"

#include <QColor>
#include <QLocale>
#include <QRegularExpression>
#include <QVariantList>
#include <algorithm>
#include <cmath>

namespace zuvo::free_form {

namespace {

using View = AskZuvoView;

// Columns are taken from the first row only, so a key that first appears in a later row gets no
// column. If the first row is not an object, the list is empty.
QStringList columnsOf(const Json &rows)
{
    QStringList out;
    if (!rows.empty() && rows[0].is_object())
        for (const auto &[key, value] : rows[0].items())
            out.push_back(QString::fromStdString(key));
    return out;
}

// A missing column or a row that is not an object reads as JSON null. The static null lets this
// return a reference in every case; otherwise the reference points into the row, which must
// outlive it.
const Json &cellOf(const Json &row, const QString &column)
{
    static const Json none;
    const std::string key = column.toStdString();
    return row.is_object() && row.contains(key) ? row[key] : none;
}

int shown(const Json &rows, int limit)
{
    return int(std::min<size_t>(rows.size(), size_t(limit)));
}

// The x column named by the spec wins, without a check against the rows: if they lack it, cellOf
// returns null and the labels come out empty.
QString labelColumn(const Json &rows, const AskZuvoUiSpec &ui)
{
    if (ui.x)
        return *ui.x;
    const QStringList columns = columnsOf(rows);
    return columns.isEmpty() ? QString() : columns.front();
}

// Yields at least one entry, guessing a numeric column when the spec names none. Reads rows[0], so
// the rows must not be empty.
QStringList seriesOf(const Json &rows, const AskZuvoUiSpec &ui)
{
    if (!ui.y.isEmpty())
        return ui.y;
    return {AskZuvoUiBuilder::_firstNumericColumn(rows[0], labelColumn(rows, ui))};
}

// A title of spaces only counts as no title; any other title keeps its spacing.
QString trimmedTitle(const AskZuvoUiSpec &ui)
{
    return ui.title.trimmed().isEmpty() ? QString() : ui.title;
}

// A stock answer's quantity columns read as plain grouped quantities, never as money.
bool isQuantityColumn(const QString &column)
{
    static const QStringList names{QStringLiteral("Quantity"), QStringLiteral("In Qty"),
                                   QStringLiteral("Out Qty"), QStringLiteral("Bal Qty")};
    return names.contains(column);
}

// Indian digit grouping (12,34,567) of |value|: exactly two decimals for money, up to three with
// the trailing zeros dropped for a quantity.
QString freeFormGrouped(double value, bool money)
{
    // Works on the absolute value so that the sign does not count as a digit in the grouping; it
    // is put back at the end.
    QString digits = QString::number(std::abs(value), 'f', money ? 2 : 3);
    QString fraction;
    if (const int dot = int(digits.indexOf(QLatin1Char('.'))); dot >= 0) {
        fraction = digits.mid(dot + 1);
        digits.truncate(dot);
        // For a quantity, 12.500 becomes 12.5, and 3.000 loses its whole fraction and with it the
        // decimal point below.
        while (!money && fraction.endsWith(QLatin1Char('0')))
            fraction.chop(1);
    }
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        // A comma follows a digit when three digits remain after it, and then at every second
        // digit further left. For 1234567 that is at left 6 and left 4, giving 12,34,567.
        const int left = n - i; // digits from here to the end
        out.append(digits[i]);
        if (left > 1 && (left == 4 || (left > 4 && (left - 4) % 2 == 0)))
            out.append(QLatin1Char(','));
    }
    if (!fraction.isEmpty())
        out += QLatin1Char('.') + fraction;
    // A small negative can round to zero, and must then not show a minus: -0.001 as money is
    // "0.00", not "-0.00".
    const bool zero = out == QLatin1String("0") || out == QLatin1String("0.00");
    return value < 0 && !zero ? QLatin1Char('-') + out : out;
}

QString grouped(double value)
{
    return freeFormGrouped(value, false);
}

// A month key on a month axis ("202404", "2024-04") as it reads: "Apr 2024". Other axes keep their
// text: a pincode may look like a month key.
QString freeFormAxisLabel(const QString &column, const QString &text)
{
    // Both the column name and the value must fit: the name has to contain "month", and the value
    // needs a year from 1900 to 2099 and a month from 01 to 12. So "202413" stays as it is.
    static const QRegularExpression month(QStringLiteral("^((?:19|20)\\d{2})-?(0[1-9]|1[0-2])$"));
    if (!column.contains(QLatin1String("month"), Qt::CaseInsensitive))
        return text;
    const QRegularExpressionMatch m = month.match(text.trimmed());
    if (!m.hasMatch())
        return text;
    // The C locale gives English month names whatever the system language is.
    return QLocale::c().monthName(m.captured(2).toInt(), QLocale::ShortFormat) + QLatin1Char(' ') +
           m.captured(1);
}

// Left-axis labels: five steps from the lower end, none at the maximum.
std::vector<AskZuvoAxisTick> ticksOf(double low, double high)
{
    // The maximum gets no label because i stops one short of steps. From 0 to 115 the labels stand
    // at 0, 23, 46, 69 and 92.
    std::vector<AskZuvoAxisTick> out;
    const int steps = 5;
    for (int i = 0; i < steps; ++i) {
        const double v = low + (high - low) * i / steps;
        out.push_back({v, AskZuvoUiBuilder::_compact(v)});
    }
    return out;
}

} // namespace

// Callers index this with a modulo of its size, so a ninth series takes the first colour again.
// The order matters, since it decides which colour a position gets.
const QStringList &AskZuvoUiBuilder::palette()
{
    static const QStringList colours{QStringLiteral("#0E7490"), QStringLiteral("#6366F1"),
                                     QStringLiteral("#16A34A"), QStringLiteral("#F59E0B"),
                                     QStringLiteral("#EF4444"), QStringLiteral("#8B5CF6"),
                                     QStringLiteral("#0891B2"), QStringLiteral("#DB2777")};
    return colours;
}

// A string is returned without JSON quotes; other values go through their JSON text form.
QString AskZuvoUiBuilder::plainText(const Json &value)
{
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : json::textForm(value);
}

// Accepts numbers and also strings holding one, with or without grouping commas, so "1,234.50"
// passes. Null, an empty string and text such as "12 pcs" do not.
bool AskZuvoUiBuilder::_looksNumeric(const Json &value)
{
    if (value.is_number())
        return true;
    if (value.is_null())
        return false;
    bool ok = false;
    plainText(value).remove(QLatin1Char(',')).trimmed().toDouble(&ok);
    return ok;
}

double AskZuvoUiBuilder::_toDouble(const Json &value)
{
    return json::numberOf(value);
}

QString AskZuvoUiBuilder::_money(double value)
{
    return freeFormGrouped(value, true);
}

QString AskZuvoUiBuilder::_moneyRupee(double value)
{
    return QStringLiteral("₹") + _money(value);
}

// The side is carried by the suffix instead of a minus: -1250 reads "1,250.00 Dr" and 1250 reads
// "1,250.00 Cr". Below 0.005 the amount rounds to 0.00 and belongs to neither side, so it gets no
// suffix.
QString AskZuvoUiBuilder::_moneyDrCr(double value)
{
    const double a = std::abs(value);
    QString out = _money(a);
    if (a >= 0.005)
        out += value > 0 ? QStringLiteral(" Cr") : QStringLiteral(" Dr");
    return out;
}

// Null is tested first, so it shows as a dash in any column. Text in a value column that does not
// look numeric, and everything outside value columns, is shown unchanged, which keeps codes and
// dates from being grouped like amounts. The column name matters only for stock answers, where it
// separates quantities from rupee amounts.
QString AskZuvoUiBuilder::_format(const Json &value, bool valueColumn, bool stockMoney, const QString &column)
{
    if (value.is_null())
        return QStringLiteral("—");
    if (valueColumn && _looksNumeric(value)) {
        if (stockMoney && isQuantityColumn(column))
            return grouped(_toDouble(value));
        return stockMoney ? _moneyRupee(_toDouble(value)) : _moneyDrCr(_toDouble(value));
    }
    return plainText(value);
}

// Shortens axis labels with Indian units, testing the largest first: 25000000 gives 2.5Cr, 150000
// gives 1.5L and 1500 gives 1.5K. The unit is chosen before rounding, so 99999 reads 100.0K and
// not 1.0L.
QString AskZuvoUiBuilder::_compact(double value)
{
    const double a = std::abs(value);
    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    if (a >= 10'000'000)
        return sign + QString::number(a / 10'000'000, 'f', 1) + QStringLiteral("Cr");
    if (a >= 100'000)
        return sign + QString::number(a / 100'000, 'f', 1) + QStringLiteral("L");
    if (a >= 1'000)
        return sign + QString::number(a / 1'000, 'f', 1) + QStringLiteral("K");
    // A value such as -0.3 rounds to "-0", which is shown as plain 0.
    const QString whole = QString::number(value, 'f', 0);
    return whole == QLatin1String("-0") ? QStringLiteral("0") : whole;
}

// The title is tested together with the column, so a title containing "stock" makes every value
// column of that answer read as rupees or quantities instead of Dr and Cr.
bool AskZuvoUiBuilder::_isStockMoney(const AskZuvoUiSpec &ui, const QString &column)
{
    const QString text = (ui.title + QLatin1Char(' ') + column).toLower();
    return text.contains(QLatin1String("stock")) || text.contains(QLatin1String("inventory"));
}

// Prefers the first column other than the label whose value is a number or reads as one. Failing
// that it returns the first column other than the label, then the label itself when it is the only
// column. The result is a null string for a row that is not an object or has no keys.
QString AskZuvoUiBuilder::_firstNumericColumn(const Json &row, const QString &labelColumn)
{
    QString firstOther, first;
    if (!row.is_object())
        return QString();
    for (const auto &[key, value] : row.items()) {
        const QString name = QString::fromStdString(key);
        if (first.isNull())
            first = name;
        if (name == labelColumn)
            continue;
        if (firstOther.isNull())
            firstOther = name;
        if (value.is_number() || (!value.is_null() && _looksNumeric(value)))
            return name;
    }
    return !firstOther.isNull() ? firstOther : first;
}

QString AskZuvoUiBuilder::_rankColor(int index, int count)
{
    // The blend stops at three quarters so that the last bar stays visible: the first is #0E7490
    // and the last #61BBD2. A single bar takes the first colour, which also avoids dividing by
    // zero.
    const double t = count <= 1 ? 0 : 0.75 * index / (count - 1);
    const QColor from(0x0E, 0x74, 0x90), to(0x7D, 0xD3, 0xE8);
    const auto mix = [t](int a, int b) { return int(std::lround(a + (b - a) * t)); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()))
        .name()
        .toUpper();
}

// The ellipsis counts towards max, so the result never exceeds it: "Consolidated" cut to 10
// becomes "Consolida…".
QString AskZuvoUiBuilder::_truncate(const QString &text, int max)
{
    return text.size() > max ? text.left(max - 1) + QStringLiteral("…") : text;
}

// Colours follow the position in the list, so labels must be passed in the same order as the
// series or slices they describe.
std::vector<AskZuvoLegendEntry> AskZuvoUiBuilder::_legend(const QStringList &labels)
{
    std::vector<AskZuvoLegendEntry> out;
    for (int i = 0; i < labels.size(); ++i)
        out.push_back({_truncate(labels[i], 22), palette()[i % palette().size()]});
    return out;
}

// Dispatches on the format name, and a format not listed here falls through to the table, which
// can show any columns. Only the ranked bars need to know about the dark theme, for the colour of
// their notice.
AskZuvoView AskZuvoUiBuilder::build(const Json &rows, const AskZuvoUiSpec &ui, bool dark)
{
    if (!rows.is_array() || rows.empty()) {
        View v;
        v.emptyText = QStringLiteral("No matching records.");
        return v;
    }
    const QString &format = ui.format;
    if (format == QLatin1String("kpi"))
        return _kpi(rows, ui);
    if (format == QLatin1String("bar")) {
        const QStringList series = seriesOf(rows, ui);
        // A plain bar chart of one series becomes horizontal ranked bars, which leave room for
        // long names. The grouped and stacked formats stay vertical even with one series.
        return series.size() < 2 ? _hBars(rows, ui, series.value(0), dark) : _bar(rows, ui, series);
    }
    if (format == QLatin1String("grouped_bar") || format == QLatin1String("stacked_bar"))
        return _bar(rows, ui, seriesOf(rows, ui));
    if (format == QLatin1String("line"))
        return _line(rows, ui, seriesOf(rows, ui));
    if (format == QLatin1String("pie"))
        return _pie(rows, ui);
    return _table(rows, ui);
}

AskZuvoView AskZuvoUiBuilder::_table(const Json &rows, const AskZuvoUiSpec &ui)
{
    View v;
    v.kind = View::Kind::table;
    v.title = trimmedTitle(ui);
    v.columns = columnsOf(rows);
    // Runs parallel to v.columns and v.numeric, worked out once per column because it does not
    // depend on the row.
    std::vector<bool> stock;
    for (const QString &c : v.columns) {
        v.numeric.push_back(ui.valueColumns.contains(c));
        stock.push_back(_isStockMoney(ui, c));
    }
    const int n = shown(rows, kTableRows);
    for (int r = 0; r < n; ++r) {
        QStringList cells;
        for (int c = 0; c < v.columns.size(); ++c)
            cells.push_back(_format(cellOf(rows[size_t(r)], v.columns[c]), v.numeric[size_t(c)],
                                    stock[size_t(c)], v.columns[c]));
        v.cells.push_back(std::move(cells));
    }
    // The footer appears only when rows were cut, so the reader knows the table is not complete.
    if (rows.size() > size_t(kTableRows))
        v.footer = QStringLiteral("Showing first %1 of %2 rows.").arg(kTableRows).arg(rows.size());
    return v;
}

// Uses the first row only and makes one card per column; further rows are ignored.
AskZuvoView AskZuvoUiBuilder::_kpi(const Json &rows, const AskZuvoUiSpec &ui)
{
    View v;
    v.kind = View::Kind::kpi;
    v.title = trimmedTitle(ui);
    if (!rows[0].is_object())
        return v;
    for (const auto &[key, value] : rows[0].items()) {
        const QString name = QString::fromStdString(key);
        // Money only in a value column; a count or another number reads as a grouped number.
        QString text;
        if (ui.valueColumns.contains(name))
            text = _format(value, true, _isStockMoney(ui, name), name);
        else if (value.is_number())
            text = grouped(value.get<double>());
        else
            text = _format(value, false, false);
        v.cards.push_back({name, text});
    }
    return v;
}

// Draws the rows in the order they arrive, without sorting, so the ranking must already be in the
// data.
AskZuvoView AskZuvoUiBuilder::_hBars(const Json &rows, const AskZuvoUiSpec &ui, const QString &series,
                                     bool dark)
{
    View v;
    v.kind = View::Kind::hBars;
    v.title = trimmedTitle(ui);
    const QString label = labelColumn(rows, ui);
    const int n = shown(rows, kRankedBars);
    // The longest bar among the drawn rows sets the scale; rows beyond the limit have no
    // influence.
    double scale = 0;
    for (int i = 0; i < n; ++i)
        scale = std::max(scale, std::abs(_toDouble(cellOf(rows[size_t(i)], series))));
    // With every drawn value at zero there is no scale to divide by, so a notice explains the flat
    // chart and the bars below stay unfilled.
    if (scale == 0) {
        v.notice =
            QStringLiteral("All values are 0 — this company may not be synced yet (closing balances are "
                           "empty).");
        v.noticeColour = dark ? QStringLiteral("#FCD34D") : QStringLiteral("#92400E");
    }
    const bool stock = _isStockMoney(ui, series);
    for (int i = 0; i < n; ++i) {
        const Json &row = rows[size_t(i)];
        const double value = _toDouble(cellOf(row, series));
        View::RankedBar bar;
        const Json &name = cellOf(row, label);
        bar.label = name.is_null() ? QString() : plainText(name);
        bar.value = stock ? _moneyRupee(value) : _moneyDrCr(value);
        bar.filled = scale > 0;
        // Length shows magnitude only, so 200 and -50 give 1.0 and 0.25. The direction is left to
        // the value text, as Dr or Cr, or as a minus for stock amounts.
        bar.fraction = scale > 0 ? std::clamp(std::abs(value) / scale, 0.0, 1.0) : 0;
        // The shade comes from the position and not from the amount, so equal values still get
        // different colours.
        bar.colour = _rankColor(i, n);
        v.rankedBars.push_back(std::move(bar));
    }
    if (n < int(rows.size()))
        v.footer = QStringLiteral("Showing top %1 of %2.").arg(n).arg(rows.size());
    return v;
}

// A bar or line chart's drawn rows: the cut bottom labels, one series per column with its colour
// and values, and a legend when there are two or more.
AskZuvoView AskZuvoUiBuilder::chartOf(const Json &rows, const AskZuvoUiSpec &ui, const QStringList &series,
                                      AskZuvoView::Kind kind, int limit, int labelChars)
{
    View v;
    v.kind = kind;
    v.title = trimmedTitle(ui);
    const QString label = labelColumn(rows, ui);
    // All series are created before the rows are read, so that each row adds one value to every
    // one of them. Values therefore line up with the categories by index, which the stacking in
    // _bar depends on.
    for (int s = 0; s < series.size(); ++s)
        v.series.push_back({series[s], palette()[s % palette().size()], {}});
    const int n = shown(rows, limit);
    for (int i = 0; i < n; ++i) {
        const Json &row = rows[size_t(i)];
        const Json &name = cellOf(row, label);
        // The month key is made readable before the cut, so the limit applies to the text that is
        // shown: "2024-04" becomes "Apr 2024", which fits even the 10 characters of a line chart.
        v.categories.push_back(
            _truncate(name.is_null() ? QString() : freeFormAxisLabel(label, plainText(name)), labelChars));
        for (View::Series &s : v.series)
            s.values.push_back(_toDouble(cellOf(row, s.name)));
    }
    // With a single series a legend would tell nothing apart, so it is left empty.
    if (series.size() >= 2)
        v.legend = _legend(series);
    return v;
}

// Expects the largest magnitude and the lowest value, which both callers start at zero, so the
// axis always includes zero. Each end gets 15% of headroom: 200 and -100 give an axis from -115 to
// 230. Data of zeros only gets a maximum of 1, because an axis of no height could not be scaled.
void AskZuvoUiBuilder::setAxis(AskZuvoView &view, double largest, double lowest)
{
    view.axisMax = largest == 0 ? 1 : 1.15 * largest;
    view.axisMin = lowest < 0 ? 1.15 * lowest : 0;
    view.valueTicks = ticksOf(view.axisMin, view.axisMax);
}

AskZuvoView AskZuvoUiBuilder::_bar(const Json &rows, const AskZuvoUiSpec &ui, const QStringList &series)
{
    View v = chartOf(rows, ui, series, View::Kind::bar, kBarGroups, 16);
    v.stacked = ui.format == QLatin1String("stacked_bar");
    // Stacked or single bars stand alone in their group and can be wider than bars placed side by
    // side.
    v.barWidth = v.stacked || series.size() == 1 ? 14 : 8;
    double largest = 0, lowest = 0;
    // Finds the extremes per category. Side by side, each value counts alone; stacked, the
    // positive and negative parts are summed separately, since they grow away from zero in
    // opposite directions.
    for (size_t i = 0; i < size_t(v.categories.size()); ++i) {
        double positive = 0, negative = 0;
        for (const View::Series &s : v.series) {
            const double value = s.values[i];
            (value < 0 ? negative : positive) += value;
            if (!v.stacked) {
                largest = std::max(largest, std::abs(value));
                lowest = std::min(lowest, value);
            }
        }
        if (v.stacked) {
            // The axis holds the whole stack, not only its largest segment.
            largest = std::max({largest, std::abs(positive + negative), positive});
            // Segments of 100, 50 and -30 need an axis reaching 150 above zero and 30 below,
            // although their net is only 120.
            lowest = std::min(lowest, negative);
        }
    }
    setAxis(v, largest, lowest);
    return v;
}

AskZuvoView AskZuvoUiBuilder::_line(const Json &rows, const AskZuvoUiSpec &ui, const QStringList &series)
{
    View v = chartOf(rows, ui, series, View::Kind::line, kLinePoints, 10);
    double largest = 0, lowest = 0;
    for (const View::Series &s : v.series)
        for (double value : s.values) {
            // Magnitudes are compared here as in _bar, so data with negative values only still
            // gets an upper part of the axis above zero.
            largest = std::max(largest, std::abs(value));
            lowest = std::min(lowest, value);
        }
    setAxis(v, largest, lowest);
    // Aims at about six bottom labels: 24 points label every fourth one, and 6 points or fewer
    // label each. The lower bound of 1 keeps the interval usable as a step.
    v.labelInterval = std::clamp(int(std::ceil(v.categories.size() / 6.0)), 1, 9999);
    return v;
}

AskZuvoView AskZuvoUiBuilder::_pie(const Json &rows, const AskZuvoUiSpec &ui)
{
    View v;
    v.kind = View::Kind::pie;
    v.title = trimmedTitle(ui);
    const QString label = labelColumn(rows, ui);
    // A pie shows one series, so only the first y column counts, and without one a numeric column
    // is looked for.
    const QString value = !ui.y.isEmpty() ? ui.y.front() : _firstNumericColumn(rows[0], label);
    const int n = shown(rows, kSlices);
    QStringList labels;
    for (int i = 0; i < n; ++i) {
        const Json &row = rows[size_t(i)];
        const Json &name = cellOf(row, label);
        const QString text = name.is_null() ? QString() : plainText(name);
        // A slice cannot have a negative size, so the magnitude is used and a negative amount
        // looks like a positive one.
        const double size = std::abs(_toDouble(cellOf(row, value)));
        // A zero becomes a tiny size, which keeps the slice in the list with its legend entry and
        // keeps the total above zero when all values are zero. The slice holds the full label,
        // while the legend cuts its own copy.
        v.slices.push_back({text, palette()[i % palette().size()], size == 0 ? 0.0001 : size});
        labels.push_back(text);
    }
    v.legend = _legend(labels);
    return v;
}

// Copies each field under a fixed string key. A reader of the map finds values by these names, so
// renaming a key here has to be matched there. Lists with no entries are still present, as empty
// lists.
QVariantMap AskZuvoUiBuilder::toVariant(const AskZuvoView &view)
{
    // Indexed by the numeric value of the kind, so the order must follow the enum, and a new kind
    // needs its name here at the same position.
    static const char *const kinds[] = {"empty", "table", "kpi", "hbars", "bar", "line", "pie"};
    QVariantMap m;
    m[QStringLiteral("kind")] = QString::fromLatin1(kinds[int(view.kind)]);
    m[QStringLiteral("title")] = view.title;
    m[QStringLiteral("emptyText")] = view.emptyText;
    m[QStringLiteral("notice")] = view.notice;
    m[QStringLiteral("noticeColour")] = view.noticeColour;
    m[QStringLiteral("footer")] = view.footer;
    m[QStringLiteral("columns")] = view.columns;
    QVariantList numeric, cells, cards, bars, series, ticks, slices, legend;
    for (bool b : view.numeric)
        numeric.push_back(b);
    // Each row goes in as one nested list, so cells stays a list of rows and not one flat run of
    // texts.
    for (const QStringList &row : view.cells)
        cells.push_back(row);
    for (const View::Card &c : view.cards)
        cards.push_back(QVariantMap{{QStringLiteral("label"), c.label}, {QStringLiteral("value"), c.value}});
    for (const View::RankedBar &b : view.rankedBars)
        bars.push_back(QVariantMap{{QStringLiteral("label"), b.label},
                                   {QStringLiteral("value"), b.value},
                                   {QStringLiteral("colour"), b.colour},
                                   {QStringLiteral("fraction"), b.fraction},
                                   {QStringLiteral("filled"), b.filled}});
    // The numbers are wrapped into a variant list per series, so that each series carries its own
    // values next to its name and colour.
    for (const View::Series &s : view.series) {
        QVariantList values;
        for (double d : s.values)
            values.push_back(d);
        series.push_back(QVariantMap{{QStringLiteral("name"), s.name},
                                     {QStringLiteral("colour"), s.colour},
                                     {QStringLiteral("values"), values}});
    }
    for (const AskZuvoAxisTick &t : view.valueTicks)
        ticks.push_back(QVariantMap{{QStringLiteral("value"), t.value}, {QStringLiteral("label"), t.label}});
    for (const View::Slice &s : view.slices)
        slices.push_back(QVariantMap{{QStringLiteral("label"), s.label},
                                     {QStringLiteral("colour"), s.colour},
                                     {QStringLiteral("value"), s.value}});
    for (const AskZuvoLegendEntry &e : view.legend)
        legend.push_back(
            QVariantMap{{QStringLiteral("label"), e.label}, {QStringLiteral("colour"), e.colour}});
    m[QStringLiteral("numeric")] = numeric;
    m[QStringLiteral("cells")] = cells;
    m[QStringLiteral("cards")] = cards;
    m[QStringLiteral("rankedBars")] = bars;
    m[QStringLiteral("series")] = series;
    m[QStringLiteral("categories")] = view.categories;
    m[QStringLiteral("stacked")] = view.stacked;
    m[QStringLiteral("barWidth")] = view.barWidth;
    m[QStringLiteral("axisMin")] = view.axisMin;
    m[QStringLiteral("axisMax")] = view.axisMax;
    m[QStringLiteral("valueTicks")] = ticks;
    m[QStringLiteral("labelInterval")] = view.labelInterval;
    m[QStringLiteral("slices")] = slices;
    m[QStringLiteral("legend")] = legend;
    return m;
}

} // namespace zuvo::free_form
