/*
 * Turns answer rows into drawing models: grouped in/out bars, a trend with its axis range, and
 * comparison cells or cards. Column names drive many choices: words in a series name pick its
 * colour and label, and words in a column name mark it as a difference. Total rows are dropped
 * from the bars and the trend, where they would dwarf the other figures, while the comparison
 * keeps them in bold. Only the trend chart holds state: its setResult fills the fields that
 * colorOf and tooltip read, so it runs before them.
 */
#include "rav_oze/renderer/rav_oze_charts.h"

#include "rav_oze/composer/compose_helpers.h"
#include "rav_oze/fmt/rav_oze_fmt.h"
#include "rav_oze/theme/answer_family_tones.h"
#include "reports/sql_fmt.h"
#include "utils/clock.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace zuvo {

namespace {

enum class Flow
{
    out,
    in,
    other
};

// Matches words anywhere in the name, ignoring case. The outgoing words are tested first, so a
// name holding both kinds, such as "Credit Payment", counts as out.
Flow flowOf(const QString &series)
{
    const QString l = series.toLower();
    if (l.contains("debit") || l.contains("expense") || l.contains("payment"))
        return Flow::out;
    if (l.contains("credit") || l.contains("income") || l.contains("receipt"))
        return Flow::in;
    return Flow::other;
}

// The (year, month) a period key starts with; none for other texts or a month outside 1-12.
std::optional<std::pair<int, int>> ymOf(const QString &text)
{
    // Anchored at the start only, with the hyphen optional: "2024-04-15" and "202404" both give
    // (2024, 4), while "202413" matches and is then turned down by the month check.
    static const QRegularExpression re(QStringLiteral("^(\\d{4})-?(\\d{2})"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const int month = m.captured(2).toInt();
    if (month < 1 || month > 12)
        return std::nullopt;
    return std::pair{m.captured(1).toInt(), month};
}

// Drops a zero decimal after rounding: 2.54 gives "2.5", and 2.0 or 1.98 gives "2".
QString oneDecimal(double v)
{
    QString s = QString::number(v, 'f', 1);
    if (s.endsWith(".0"))
        s.chop(2);
    return s;
}

} // namespace

QColor RavOzeGroupedBars::colorFor(const QString &series)
{
    switch (flowOf(series)) {
    case Flow::out:
        return AnswerFamilyTones::base(RavOzeFamily::expense);
    case Flow::in:
        return AnswerFamilyTones::base(RavOzeFamily::income);
    default:
        return AnswerFamilyTones::base(RavOzeFamily::neutral);
    }
}

QString RavOzeGroupedBars::_flowLabel(const QString &series)
{
    switch (flowOf(series)) {
    case Flow::out:
        return QStringLiteral("Out");
    case Flow::in:
        return QStringLiteral("In");
    default:
        return series;
    }
}

RavOzeGroupedBars RavOzeGroupedBars::of(const Json &rows, const QString &xColumn, const QStringList &series,
                                        const AskZuvoUiSpec &spec, const RavOzeCtx &ctx)
{
    RavOzeGroupedBars out;
    // Pointers into `rows`, which stays unchanged for the whole call, so no row is copied.
    std::vector<const Json *> data;
    for (const Json &row : rows)
        if (!_isTotalLabel(cell(row, xColumn)))
            data.push_back(&row);
    // The scale must be final before any bar is built: it is shared by all lines and series, so
    // that bar lengths compare across the chart.
    for (const Json *row : data)
        for (const QString &s : series)
            out.scale = std::max(out.scale, std::abs(_num(*row, s)));
    for (const Json *row : data) {
        RavOzeGroupedLine line;
        const Json &x = cell(*row, xColumn);
        line.label = xColumn == "Month" ? SqlFmt::month(x) : x.is_null() ? QStringLiteral("—") : valueText(x);
        line.tap = RavOzeRenderer::_tapFor(ctx, *row, xColumn, valueText(x));
        for (const QString &s : series) {
            const double v = _num(*row, s);
            // With a scale of 1000, an amount of 250 gives 0.25, and 5 gives 0.005, which is
            // raised to 0.02 so that a sliver stays visible. Zero gets the same sliver. The sign
            // is lost in the length, so the figure text is built from the cell itself.
            line.bars.push_back({std::clamp(std::abs(v) / out.scale, 0.02, 1.0), colorFor(s),
                                 _flowLabel(s) + " · " + RavOzeRenderer::_fmtCell(cell(*row, s), s, spec)});
        }
        if (hasKey(*row, "Net Amount"))
            line.net = "Net · " + RavOzeRenderer::_fmtCell(cell(*row, "Net Amount"), "Net Amount", spec) +
                       " " + cellText(*row, "Net Side");
        out.lines.push_back(std::move(line));
    }
    return out;
}

QString RavOzeTrendChart::_xCol(const Json &rows, const QStringList &columns, const AskZuvoUiSpec &spec)
{
    return RavOzeViews::xColumnOf(rows, columns, spec);
}

// Six points or fewer start as columns, seven or more do not. setResult passes the rows as they
// came, before the gaps are filled, so January and December alone count as two points and not
// twelve.
bool RavOzeTrendChart::_autoColumn(const Json &rows, const QString &xColumn)
{
    int points = 0;
    for (const Json &row : rows)
        if (cellText(row, xColumn).toUpper() != "TOTAL")
            ++points;
    return points <= 6;
}

// Adds a zero row for each month missing between two neighbouring rows: 2024-11 followed by
// 2025-02 gains 2024-12 and 2025-01. One key that doesn't start with a year and month returns the
// rows unchanged, so weekly or named periods pass through. Nothing is added before the first row
// or after the last.
Json RavOzeTrendChart::_zeroFillMonths(const Json &rows, const QString &xColumn, const QStringList &series)
{
    if (rows.size() < 2)
        return rows;
    std::vector<std::pair<int, int>> yms;
    for (const Json &row : rows) {
        const auto ym = ymOf(cellText(row, xColumn).trimmed());
        if (!ym)
            return rows;
        yms.push_back(*ym);
    }
    Json out = Json::array();
    // Counted over the whole result, not per gap. Once 120 fillers are in, the remaining rows are
    // still copied, just without fillers between them.
    int fillers = 0; // a run of years between two rows stops at ten years of months
    for (size_t i = 0; i < rows.size(); ++i) {
        out.push_back(rows[i]);
        if (i + 1 == rows.size())
            continue;
        auto [y, m] = yms[i];
        const auto next = yms[i + 1];
        for (;;) {
            if (++m > 12) {
                m = 1;
                ++y;
            }
            // The month has already been stepped forward here, so neighbouring, repeated or
            // descending months stop at once and add nothing.
            if (std::pair{y, m} >= next || fillers >= 120)
                break;
            ++fillers;
            // A filler holds only the x column and the charted series, so a reader of any other
            // column must cope with the missing key.
            Json filler = Json::object();
            filler[xColumn.toStdString()] =
                QStringLiteral("%1-%2").arg(y).arg(m, 2, 10, QLatin1Char('0')).toStdString();
            for (const QString &s : series)
                filler[s.toStdString()] = 0;
            out.push_back(std::move(filler));
        }
    }
    return out;
}

// Looks at the last row alone, so it relies on total rows being removed beforehand and on the
// newest period coming last. The current month is taken in local time, which can differ from UTC
// around midnight on the first.
bool RavOzeTrendChart::_isMtd(const Json &rows, const QString &xColumn)
{
    if (rows.empty())
        return false;
    const auto ym = ymOf(cellText(rows.back(), xColumn));
    const QDate today = Clock::instance().now().toLocalTime().date();
    return ym && ym->first == today.year() && ym->second == today.month();
}

// Shortens by lakh and crore steps: 1,500 gives "1.5K", 150,000 gives "1.5L" and 20,000,000 gives
// "2Cr". The unit is chosen before rounding, so 99,960 reads "100K" and not "1L". Amounts below
// 1,000 are rounded to whole numbers.
QString RavOzeTrendChart::_axisMoney(double value)
{
    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    const double a = std::abs(value);
    if (a >= 10'000'000)
        return sign + oneDecimal(a / 10'000'000) + "Cr";
    if (a >= 100'000)
        return sign + oneDecimal(a / 100'000) + "L";
    if (a >= 1'000)
        return sign + oneDecimal(a / 1'000) + "K";
    return sign + QString::number(a, 'f', 0);
}

void RavOzeTrendChart::setResult(const Json &rows, const QStringList &columns, const AskZuvoUiSpec &spec,
                                 quint64 generation)
{
    m_spec = spec;
    m_x = _xCol(rows, columns, spec);
    // Runs before m_generation is overwritten. The same generation skips it, which keeps a kind
    // set through setColumn.
    if (!m_generation || *m_generation != generation)
        m_isColumn = _autoColumn(rows, m_x);
    m_generation = generation;

    m_series.clear();
    // Accepts a column only if the result has it, it isn't the x column and it isn't listed yet,
    // so names in the spec that the rows lack are passed over.
    const auto add = [&](const QString &c) {
        if (columns.contains(c) && c != m_x && !m_series.contains(c))
            m_series << c;
    };
    for (const QString &c : spec.y)
        add(c);
    for (const QString &c : spec.valueColumns)
        if (!spec.y.contains(c))
            add(c);
    // With no usable column named by the spec, the first numeric-looking one is charted, judged by
    // the first row only. If there is none, the series stay empty and fallsBack() turns true.
    if (m_series.isEmpty() && !rows.empty())
        for (const QString &c : columns)
            if (c != m_x && RavOzeRenderer::_looksNumeric(cell(rows.front(), c))) {
                m_series << c;
                break;
            }
    // Three series at most, with the spec's y columns ahead of its value columns.
    m_series = m_series.mid(0, 3);

    // Totals go before the filling: a label such as "TOTAL" has no year and month, and would make
    // _zeroFillMonths give up on the whole result.
    Json data = Json::array();
    for (const Json &row : rows)
        if (!_isTotalLabel(cell(row, m_x)))
            data.push_back(row);
    m_filledJson = m_series.isEmpty() ? Json::array() : _zeroFillMonths(data, m_x, m_series);
    m_filled.assign(m_filledJson.begin(), m_filledJson.end());
    m_labels.clear();
    for (const Json &row : m_filled)
        m_labels << SqlFmt::label(cell(row, m_x), std::nullopt, true);
    m_mtd = _isMtd(m_filledJson, m_x);
    // The title and the first series alone decide the colour family, and the first series alone
    // decides whether the axis shows rupees.
    m_family =
        m_series.isEmpty() ? RavOzeFamily::neutral : ravOzeFamilyFor(spec.title + " " + m_series.front());
    m_moneyAxis = !m_series.isEmpty() && RavOzeRenderer::_isMoneyColumn(m_series.front(), spec);

    // Starting both ends at 0 keeps the zero line inside the axis, even when all values lie on one
    // side of it.
    double lo = 0, hi = 0;
    for (const Json &row : m_filled)
        for (const QString &s : m_series) {
            lo = std::min(lo, _num(row, s));
            hi = std::max(hi, _num(row, s));
        }
    // All-zero or empty data would leave a range of no height, so the top becomes 1.
    if (lo == 0 && hi == 0)
        hi = 1;
    // The margin of 8% goes only to ends that moved off zero: values from -200 to 1000 span 1200
    // and give -296 to 1096, while 0 to 1000 gives 0 to 1080.
    const double margin = (hi - lo) * 0.08;
    m_axisMin = lo == 0 ? 0 : lo - margin;
    m_axisMax = hi == 0 ? 0 : hi + margin;
}

QColor RavOzeTrendChart::colorOf(int series) const
{
    return AnswerFamilyTones::base(series == 0 ? m_family : RavOzeFamily::neutral);
}

QString RavOzeTrendChart::tooltip(int row, int series) const
{
    // An index outside the data, such as -1 for no hit, gives an empty text. The row index counts
    // fillers too, as m_labels and m_filled run in step.
    if (row < 0 || row >= int(m_filled.size()) || series < 0 || series >= m_series.size())
        return {};
    const QString &s = m_series[series];
    return m_labels[row] + "\n" + s + ": " +
           RavOzeRenderer::_fmtCell(cell(m_filled[size_t(row)], s), s, m_spec);
}

// "delta" must be the whole name, while "change" and "vs" match anywhere in it.
bool RavOzeCompare::_isChangeCol(const QString &column)
{
    const QString l = column.toLower();
    return l == "delta" || l.contains("change") || l.contains("vs");
}

// Puts the direction in words: -12.5 under "Change %" reads "down 12.50%". Null, non-numeric
// values and differences within 0.005 of zero become a muted dash, so rounding dust is not shown
// as a movement.
RavOzeCell RavOzeCompare::_changeCell(const Json &value, const QString &column)
{
    RavOzeCell c;
    c.numeric = true;
    if (value.is_null() || !RavOzeRenderer::_looksNumeric(value) || std::abs(_num(value)) <= 0.005) {
        c.text = QStringLiteral("—");
        c.muted = true;
        return c;
    }
    const double v = _num(value);
    c.semiBold = true;
    c.text = (v > 0 ? QStringLiteral("up ") : QStringLiteral("down ")) +
             (column.toLower().contains('%') ? QString::number(std::abs(v), 'f', 2) + "%" : SqlFmt::money(v));
    return c;
}

RavOzeCell RavOzeCompare::_compareCellWidget(const Json &row, const QString &column,
                                             const QStringList &columns, const AskZuvoUiSpec &spec,
                                             const RavOzeCtx &ctx, bool groupTap)
{
    const Json &value = cell(row, column);
    // Difference columns leave here, so they get neither a tap nor the bold of a total row.
    if (_isChangeCol(column))
        return _changeCell(value, column);
    const QString text = valueText(value);
    const bool totalRow = !columns.isEmpty() && _isTotalLabel(cell(row, columns.front()));
    RavOzeCell c;
    // The caller's group drill wins over the general tap rule, and a label that isn't drillable
    // falls through to that rule. Total rows get no tap from either branch.
    if (groupTap && (column == "Group" || column == "Line") && !totalRow &&
        RavOzeRenderer::isDrillableGroupLabel(text))
        c.tap = {RavOzeCellTap::Kind::group, text.trimmed(), {}};
    else if (!totalRow)
        c.tap = RavOzeRenderer::_tapFor(ctx, row, column, text);
    const RavOzeMoneyText money = RavOzeRenderer::_moneyWithPill(value, column, spec);
    c.text = money.text;
    c.semiBold = money.semiBold;
    c.link = c.tap.opens();
    c.bold = totalRow;
    c.numeric = RavOzeRenderer::_isMoneyColumn(column, spec);
    return c;
}

bool RavOzeCompare::rightAligned(const QString &column, const AskZuvoUiSpec &spec)
{
    return RavOzeRenderer::_isMoneyColumn(column, spec) || _isChangeCol(column);
}

std::vector<RavOzeRecordCard> RavOzeCompare::_compareCards(const Json &rows, const QStringList &columns,
                                                           const AskZuvoUiSpec &spec, const RavOzeCtx &ctx,
                                                           bool groupTap)
{
    std::vector<RavOzeRecordCard> out;
    if (columns.isEmpty())
        return out;
    // The title is the first column that is neither money nor a difference. If all columns are one
    // or the other, the first column serves.
    QString titleCol = columns.front();
    for (const QString &c : columns)
        if (!RavOzeRenderer::_isMoneyColumn(c, spec) && !_isChangeCol(c)) {
            titleCol = c;
            break;
        }
    int index = 0;
    for (const Json &row : rows) {
        RavOzeRecordCard card;
        card.rowIndex = index++;
        card.title = _compareCellWidget(row, titleCol, columns, spec, ctx, groupTap);
        for (const QString &c : columns)
            if (c != titleCol)
                card.lines.emplace_back(c, _compareCellWidget(row, c, columns, spec, ctx, groupTap));
        // Judged by the first column, as in _compareCellWidget, even when the title comes from
        // another one.
        card.total = _isTotalLabel(cell(row, columns.front()));
        out.push_back(std::move(card));
    }
    return out;
}

} // namespace zuvo
