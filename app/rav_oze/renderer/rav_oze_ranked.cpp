/*
 * Ranks an answer's rows by one amount and words what is drawn around them. _bars splits entries
 * from the report's total rows and sorts them, setResult stores that input, and the const readers
 * derive their texts from it on each call. Those readers share two figures: shareTotal, the
 * divisor of the percentages, and gap, the distance between the report's TOTAL and the fetched
 * rows. The stored order matters, since sumOf and lines take the first k rows as the top k.
 */
#include "rav_oze/renderer/rav_oze_ranked.h"

#include "rav_oze/composer/compose_helpers.h"
#include "rav_oze/fmt/rav_oze_fmt.h"
#include "rav_oze/theme/onb_theme.h"
#include "reports/sql_fmt.h"

#include <algorithm>
#include <cmath>

namespace zuvo {

namespace {

// 250 of 400 gives "62.5". A total within 0.0001 of zero gives "0.0" in place of a division by
// zero; a negative total is still divided by.
QString pctText(double part, double total)
{
    return std::abs(total) > 0.0001 ? QString::number(part / total * 100, 'f', 1) : QStringLiteral("0.0");
}

// Keeps the part before the first comma: "Nos, Box" gives "Nos".
QString unitOf(const Json &row)
{
    return cellText(row, "Unit").section(QLatin1Char(','), 0, 0).trimmed();
}

} // namespace

RavOzeRankedInput RavOzeRankedReport::_bars(const Json &rows, const QString &labelColumn,
                                            const QString &valueColumn)
{
    RavOzeRankedInput in;
    std::vector<double> values;
    for (const Json &row : rows) {
        if (_isTotalLabel(cell(row, labelColumn)))
            continue;
        RavOzeRankRow r;
        r.label = hasKey(row, labelColumn) && !cell(row, labelColumn).is_null() ? cellText(row, labelColumn)
                                                                                : QStringLiteral("—");
        r.value = _num(row, valueColumn);
        r.row = row;
        // "Side" wins when a row has both keys. With neither, the side stays unset, which alone
        // makes sided() false for the list.
        if (hasKey(row, "Side"))
            r.side = cellText(row, "Side");
        else if (hasKey(row, "Net Side"))
            r.side = cellText(row, "Net Side");
        values.push_back(r.value);
        in.rows.push_back(std::move(r));
    }
    in.mixedSigns = rankedHasMixedSigns(values);
    bool anyTotal = false;
    double total = 0;
    // Needs a second pass, because whether totals add up signed or as magnitudes depends on
    // mixedSigns, known only once all entries are read. Several total rows are summed.
    for (const Json &row : rows)
        if (_isTotalLabel(cell(row, labelColumn))) {
            anyTotal = true;
            const double v = _num(row, valueColumn);
            total += in.mixedSigns ? v : std::abs(v);
        }
    // Left unset without a total row, so that readers can tell "no TOTAL" from a TOTAL of 0.
    if (anyTotal)
        in.reportTotal = total;
    // With mixed signs the order is by signed value: 500, 100, -300. Otherwise it is by size, so
    // -500 comes before -300. Equal amounts keep the order of the answer.
    std::stable_sort(in.rows.begin(), in.rows.end(), [&](const RavOzeRankRow &a, const RavOzeRankRow &b) {
        return in.mixedSigns ? a.value > b.value : std::abs(a.value) > std::abs(b.value);
    });
    return in;
}

void RavOzeRankedReport::setResult(RavOzeRankedInput input, const Json &rawRows, const QString &labelColumn,
                                   const QString &valueColumn, const AskZuvoUiSpec &spec,
                                   const RavOzeCtx &ctx, quint64 generation, RavOzeDrillSet drills)
{
    // Both flags compare against the previous generation, so they are taken before m_generation is
    // overwritten below.
    const bool fresh = !m_generation;
    const bool changed = m_generation && *m_generation != generation;
    m_in = std::move(input);
    m_raw = rawRows;
    m_labelColumn = labelColumn;
    m_valueColumn = valueColumn;
    m_spec = spec;
    m_ctx = ctx;
    m_drills = drills;
    m_generation = generation;
    if (fresh) {
        m_shown = initialShown();
        m_mixed = m_in.mixedSigns;
        // One amount with a fraction above 0.004, such as 120.50, sets the flag under which
        // lines() gives fixed decimals to rupee figures that lack a point.
        m_paise = std::any_of(m_in.rows.begin(), m_in.rows.end(), [](const RavOzeRankRow &r) {
            const double a = std::abs(r.value);
            return a - std::floor(a) > 0.004;
        });
    } else if (changed) {
        // A count picked in the selector survives a new result, cut to its size: 25 becomes 12
        // when only 12 rows arrive, and All becomes the new count. Rows added through loadMore are
        // no pick, so without one the initial count returns.
        m_shown = m_userPicked ? std::min(m_chosen.value_or(count()), count()) : initialShown();
    }
}

void RavOzeRankedReport::select(int value)
{
    m_userPicked = true;
    // All is stored as "no number" and not as today's count, so that a longer result later is
    // still shown whole.
    m_chosen = value < 0 ? std::nullopt : std::optional<int>(value);
    m_shown = value < 0 ? count() : value;
}

double RavOzeRankedReport::sumOf(int k) const
{
    double s = 0;
    for (int i = 0; i < k && i < count(); ++i)
        s += weight(m_in.rows[size_t(i)].value);
    return s;
}

bool RavOzeRankedReport::sided() const
{
    // all_of is true for an empty list, hence the separate check.
    return !m_in.rows.empty() && std::all_of(m_in.rows.begin(), m_in.rows.end(), [](const RavOzeRankRow &r) {
        return r.side && (*r.side == QLatin1String("Dr") || *r.side == QLatin1String("Cr"));
    });
}

// The report's TOTAL covers rows that were not fetched, so it is preferred. Without it, or with
// sided rows, the shares are of all fetched rows, not just the shown ones.
double RavOzeRankedReport::shareTotal() const
{
    if (m_in.reportTotal && !sided())
        return m_mixed ? *m_in.reportTotal : std::abs(*m_in.reportTotal);
    return sumOf(count());
}

// Positive when the TOTAL holds more than the fetched rows, negative when the rows outgrow it: a
// TOTAL of 1000 gives 100 for rows summing to 900 and -50 for 1050. It is 0 when there is no TOTAL
// to compare with.
double RavOzeRankedReport::gap() const
{
    if (!m_in.reportTotal || sided())
        return 0;
    return (m_mixed ? *m_in.reportTotal : std::abs(*m_in.reportTotal)) - sumOf(count());
}

QString RavOzeRankedReport::subjectWord() const
{
    if (!m_spec.rowNoun.trimmed().isEmpty())
        return m_spec.rowNoun.trimmed().toLower();
    if (!m_labelColumn.trimmed().isEmpty())
        return m_labelColumn.trimmed().toLower();
    return QStringLiteral("entry");
}

// A family named by the spec wins; otherwise it is derived from the words of the value column, row
// noun and title.
RavOzeFamily RavOzeRankedReport::family() const
{
    if (!m_spec.family.isEmpty())
        return ravOzeFamilyFor(m_spec.family);
    return ravOzeFamilyFor(m_valueColumn + " " + m_spec.rowNoun + " " + m_spec.title);
}

QString RavOzeRankedReport::subhead() const
{
    QStringList parts;
    if (!m_spec.basis.trimmed().isEmpty())
        parts << m_spec.basis.trimmed();
    // With 45 rows this reads "top 10 of 45", then "all 45" once all are shown. A list of ten or
    // fewer shown whole adds nothing.
    const int n = count(), k = shown();
    if (k < n)
        parts << QStringLiteral("top %1 of %2").arg(k).arg(n);
    else if (n > 10)
        parts << QStringLiteral("all %1").arg(n);
    return parts.join(QStringLiteral(" · "));
}

std::optional<RavOzePagerFooter> RavOzeRankedReport::footer() const
{
    const int n = count(), k = shown();
    // A long list keeps its footer even when fully shown; only a short one shown whole goes
    // without.
    if (k >= n && n <= 10)
        return std::nullopt;
    return RavOzeRowPager::loadMore(k, n);
}

QString RavOzeRankedReport::coverageLine() const
{
    const int n = count(), k = shown();
    const double total = shareTotal();
    const double g = gap();
    // The amount beyond the fetched rows is mentioned only once all of them are shown, and only
    // from 1 upwards, so rounding differences stay quiet.
    const double beyond = k >= n && g >= 1 ? g : 0;
    QStringList parts;
    const QString p =
        total > 0.0001 ? QString::number(sumOf(k) / total * 100, 'f', 1) : QStringLiteral("0.0");
    if (m_in.reportTotal)
        parts << QStringLiteral("Top %1 = %2% of ").arg(k).arg(p) + SqlFmt::moneyAbbr(total);
    else if (k < n)
        parts << QStringLiteral("Showing %1 of %2 ").arg(k).arg(n) + subjectWord() + "s";
    else
        parts << QStringLiteral("Showing all %1 ").arg(n) + subjectWord() + "s fetched";
    if (beyond >= 1)
        parts << SqlFmt::moneyAbbr(beyond) + QStringLiteral(" more sits beyond the fetched %1").arg(n);
    if (!m_in.reportTotal)
        parts << QStringLiteral("totals cover the fetched rows only");
    return parts.join(QStringLiteral(" · "));
}

QString RavOzeRankedReport::clampWarning() const
{
    // Waits until all rows are shown and tolerates an excess of up to 1, for rounding.
    if (!m_in.reportTotal || shown() < count() || gap() >= -1)
        return {};
    return QStringLiteral("Shown rows exceed the report's TOTAL by ") +
           RavOzeRenderer::_fmtCell(Json(gap()), m_valueColumn, m_spec) +
           QStringLiteral(" · needs a data check");
}

RavOzeCellTap RavOzeRankedReport::tapOf(const RavOzeRankRow &r) const
{
    const QString label = r.label.trimmed();
    // A party column ends here: the party drill, else the row's voucher, else no tap. It does not
    // go on to the general rule, unlike an item column without its drill.
    if (RavOzeRenderer::isPartyGrainColumn(m_labelColumn)) {
        if (m_drills.party)
            return {RavOzeCellTap::Kind::party, label, {}};
        const QString voucher = cellText(r.row, "voucher_guid").trimmed();
        if (!voucher.isEmpty())
            return {RavOzeCellTap::Kind::voucher, {}, voucher};
        return {};
    }
    const QString lc = m_labelColumn.trimmed().toLower();
    if ((lc == "item" || lc == "stock item") && m_drills.item)
        return {RavOzeCellTap::Kind::item, label, {}};
    return RavOzeRenderer::_tapFor(m_ctx, r.row, m_labelColumn, r.label);
}

std::vector<RavOzeRankLine> RavOzeRankedReport::lines() const
{
    std::vector<RavOzeRankLine> out;
    const int n = count(), k = shown();
    double scale = 0.0001;
    // Taken over all rows, not just the shown ones, so bars keep their length as more load. With
    // mixed signs the largest amount may be a negative one at the very end.
    for (const RavOzeRankRow &r : m_in.rows)
        scale = std::max(scale, std::abs(r.value));
    const double total = shareTotal();
    const RavOzeFamily fam = family();
    for (int i = 0; i < k; ++i) {
        const RavOzeRankRow &r = m_in.rows[size_t(i)];
        RavOzeRankLine line;
        line.rank = i + 1;
        line.tap = tapOf(r);
        line.bar = std::clamp(std::abs(r.value) / scale, 0.02, 1.0);
        // In a mixed list, amounts of -1 or lower get one fixed colour; a smaller negative such as
        // -0.5 keeps its rank's shade.
        line.barColor = m_mixed && r.value <= -1 ? QColor(0xFFC2705F) : OnbTheme::shade(fam, i, n);
        line.share = pctText(weight(r.value), total) + "% of " +
                     (m_in.reportTotal ? QStringLiteral("total") : QStringLiteral("the visible total"));
        QString value = RavOzeRenderer::_fmtCell(Json(r.value), m_valueColumn, m_spec);
        const QString unit = unitOf(r.row);
        if (m_valueColumn == "Qty" && !unit.isEmpty())
            value += " " + unit;
        // Keeps the column even: once one amount has paise, whole rupee figures are reformatted
        // too. Values without a leading "₹", such as quantities, are left alone.
        if (m_paise && value.startsWith(QStringLiteral("₹")) && !value.contains('.'))
            value = SqlFmt::moneyFixed(r.value);
        line.value = value;
        QStringList detail;
        // The second line shows what the ranking itself doesn't: the taxable value when ranked by
        // quantity, otherwise the quantity.
        if (m_valueColumn == "Qty") {
            const double taxable = _num(r.row, "Taxable Value");
            if (std::abs(taxable) > 0.004)
                detail << SqlFmt::money(taxable) + " taxable";
        } else if (cell(r.row, "Qty").is_number() && _num(r.row, "Qty") != 0) {
            const double q = _num(r.row, "Qty");
            // A whole quantity is shown as a count, a fractional one with three decimals: 2.5
            // gives "2.500".
            QString qty = q == std::floor(q) ? SqlFmt::count(q) : QString::number(q, 'f', 3);
            if (!unit.isEmpty())
                qty += " " + unit;
            detail << qty;
        }
        if (cell(r.row, "Bills").is_number() && _num(r.row, "Bills") > 0) {
            const double b = _num(r.row, "Bills");
            detail << SqlFmt::count(b) + (b == 1 ? " bill" : " bills");
        }
        line.detail = detail.join(QStringLiteral(" · "));
        QString label = r.label;
        // The star marks a state name that isIndianState doesn't accept; the dash of an empty
        // label is exempt. It goes on before the tap arrow, so both read "Name * ›".
        if (m_labelColumn == "State" && label != QStringLiteral("—") && !isIndianState(label))
            label += " *";
        if (line.tap.opens())
            label += QStringLiteral(" ›");
        line.label = label;
        if (r.side)
            line.pill = RavOzeRenderer::_drCrPill(*r.side == "Dr");
        out.push_back(std::move(line));
    }
    return out;
}

} // namespace zuvo
