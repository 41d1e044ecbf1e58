/*
 * Builds the breakdown behind a headline figure. showHeroCalcSheet drops total rows, picks the
 * label and value columns from the first row left, adds up magnitudes, sorts the components and
 * attaches a note when their sum differs from the headline. The sheet's own methods then derive
 * the visible rows, the overflow line and the closing totals from that stored data, and toVariant
 * gathers them for the window.
 */
#include "rav_oze/openability/rav_oze_openability.h"

#include "rav_oze/composer/compose_helpers.h"
#include "reports/sql_fmt.h"

#include <algorithm>
#include <cmath>

namespace zuvo {

double RavOzeOpenability::_num(const Json &value)
{
    // The zuvo:: prefix is needed: a bare _num here would name this member and call itself without
    // end.
    return zuvo::_num(value); // the cell rule: commas dropped, text trimmed
}

// Prefers the spec's x column if it is visible, then the first visible column whose cell in the
// first row is not a number, then the first visible one. Empty when there are no rows or all
// columns are hidden.
QString RavOzeOpenability::_labelColumn(const Json &rows, const AskZuvoUiSpec &spec)
{
    if (rows.empty())
        return {};
    const Json &first = rows.front();
    QStringList candidates;
    for (auto it = first.begin(); it != first.end(); ++it) {
        const QString c = QString::fromStdString(it.key());
        if (!RavOzeRenderer::_isHidden(c))
            candidates << c;
    }
    if (spec.x && candidates.contains(*spec.x))
        return *spec.x;
    for (const QString &c : candidates)
        if (!cell(first, c).is_number())
            return c;
    return candidates.isEmpty() ? QString() : candidates.front();
}

// Goes by the first row alone: the spec's value columns, then its y columns, then the first cell
// holding a JSON number. A spec column needs just to exist, so its amounts may be text.
QString RavOzeOpenability::_valueColumn(const Json &rows, const AskZuvoUiSpec &spec)
{
    if (rows.empty())
        return {};
    const Json &first = rows.front();
    for (const QString &c : spec.valueColumns)
        if (hasKey(first, c))
            return c;
    for (const QString &c : spec.y)
        if (hasKey(first, c))
            return c;
    for (auto it = first.begin(); it != first.end(); ++it)
        if (it.value().is_number())
            return QString::fromStdString(it.key());
    return {};
}

// A voucher wins over a ledger when the row could open both. The ledger tap carries the name from
// the label cell, not the guid, so a blank or dash label gives no tap.
RavOzeCellTap RavOzeOpenability::_componentTap(const Json &row, const QString &labelColumn)
{
    const QString voucher = cellText(row, "voucher_guid").trimmed();
    if (!voucher.isEmpty())
        return {RavOzeCellTap::Kind::voucher, {}, voucher};
    if (!cellText(row, "ledger_guid").trimmed().isEmpty() ||
        RavOzeRenderer::_isLedgerNameColumn(labelColumn)) {
        const QString name = labelColumn.isEmpty() ? QString() : cellText(row, labelColumn).trimmed();
        if (!name.isEmpty() && name != QStringLiteral("—"))
            return {RavOzeCellTap::Kind::ledger, name, {}};
    }
    return {};
}

std::optional<RavOzeCalcSheet> RavOzeOpenability::showHeroCalcSheet(const ComposedAnswer &answer,
                                                                    const RavOzeCtx &,
                                                                    const AskZuvoResult &result,
                                                                    const Json &rows)
{
    Json kept = Json::array();
    // A total row left in would double the sum: 100, 200 and a total of 300 would add up to 600.
    for (const Json &row : rows)
        if (!(row.is_object() && !row.empty() && _isTotalLabel(row.begin().value())))
            kept.push_back(row);
    if (kept.empty())
        return std::nullopt;
    const QString labelCol = _labelColumn(kept, result.ui);
    const QString valueCol = _valueColumn(kept, result.ui);
    if (valueCol.isEmpty())
        return std::nullopt;

    RavOzeCalcSheet sheet;
    const Json &first = kept.front();
    // Signs are dropped, so direction lives in the Dr and Cr totals or the side text.
    const auto mag = [&](const Json &row, const QString &c) { return std::abs(_num(cell(row, c))); };
    // Separate Debit and Credit columns take precedence over a Side column. With neither, both
    // totals stay unset and totals() shows a plain sum.
    if (hasKey(first, "Debit") && hasKey(first, "Credit")) {
        double dr = 0, cr = 0;
        for (const Json &row : kept) {
            dr += mag(row, "Debit");
            cr += mag(row, "Credit");
        }
        sheet.drTotal = dr;
        sheet.crTotal = cr;
    } else if (hasKey(first, "Side")) {
        double dr = 0, cr = 0;
        for (const Json &row : kept) {
            const QString side = cellText(row, "Side").trimmed();
            // A row with another side text enters neither total, though it still counts in
            // rowsTotal.
            if (side == "Dr")
                dr += mag(row, valueCol);
            else if (side == "Cr")
                cr += mag(row, valueCol);
        }
        sheet.drTotal = dr;
        sheet.crTotal = cr;
    }
    for (const Json &row : kept) {
        sheet.rowsTotal += mag(row, valueCol);
        RavOzeCalcComponent c;
        const Json &label = labelCol.isEmpty() ? Json() : cell(row, labelCol);
        c.label = label.is_null() ? QStringLiteral("—") : SqlFmt::label(label, labelCol);
        c.value = mag(row, valueCol);
        c.side = cellText(row, "Side").trimmed();
        c.tap = _componentTap(row, labelCol);
        sheet.components.push_back(std::move(c));
    }
    // Stable, so rows of equal value keep their order from the answer.
    std::stable_sort(
        sheet.components.begin(), sheet.components.end(),
        [](const RavOzeCalcComponent &a, const RavOzeCalcComponent &b) { return a.value > b.value; });
    // Compares magnitudes within 0.01: a headline of -1500 agrees with rows of 1000 and 500.
    // Without a headline value there is nothing to contradict.
    const bool agree = !answer.heroValue || std::abs(sheet.rowsTotal - std::abs(*answer.heroValue)) <= 0.01;
    if (!answer.hero.isEmpty())
        sheet.headline = (answer.hero + " " + answer.heroUnit).trimmed();
    if (!agree)
        sheet.note = kNote;
    return sheet;
}

std::vector<RavOzeCalcComponent> RavOzeCalcSheet::shown() const
{
    // The smaller of size and limit keeps the end iterator inside the vector for short lists.
    return {components.begin(), components.begin() + std::min<size_t>(components.size(), kShown)};
}

// Relies on the descending sort: with 34 components it counts 4 and sums those from index 30 on.
QString RavOzeCalcSheet::overflow() const
{
    if (components.size() <= size_t(kShown))
        return {};
    double rest = 0;
    for (size_t i = kShown; i < components.size(); ++i)
        rest += components[i].value;
    return QStringLiteral("+ %1 smaller rows · ").arg(components.size() - kShown) + SqlFmt::money(rest) +
           QStringLiteral(" · all in the table on the answer");
}

std::vector<RavOzeCalcLine> RavOzeCalcSheet::totals() const
{
    // Both sides must exceed 0.005, otherwise a net would say no more than the sum. 1200 Dr and
    // 200 Cr give a net of 1000 Dr; equal sides give zero, marked Dr.
    if (drTotal && crTotal && *drTotal > 0.005 && *crTotal > 0.005) {
        const QString side = *drTotal >= *crTotal ? QStringLiteral(" Dr") : QStringLiteral(" Cr");
        return {{"Total Dr", SqlFmt::money(*drTotal)},
                {"Total Cr", SqlFmt::money(*crTotal)},
                {"Net effect", SqlFmt::money(std::abs(*drTotal - *crTotal)) + side, true}};
    }
    return {{"Sum", SqlFmt::money(rowsTotal), true}};
}

QString RavOzeCalcSheet::componentAmount(const RavOzeCalcComponent &c)
{
    return SqlFmt::money(c.value) + (c.side.isEmpty() ? QString() : " " + c.side);
}

// A drill request is built just for rows whose tap opens something; the others carry an empty map
// and link false.
QVariantMap RavOzeCalcSheet::toVariant(const RavOzeCtx &ctx) const
{
    QVariantList rows;
    for (const RavOzeCalcComponent &c : shown())
        rows << QVariantMap{
            {"label", c.label},
            {"amount", componentAmount(c)},
            {"link", c.tap.opens()},
            {"request", c.tap.opens() ? RavOzeRenderer::drillRequest(ctx, c.tap) : QVariantMap()}};
    QVariantList lines;
    for (const RavOzeCalcLine &l : totals())
        lines << QVariantMap{{"label", l.label}, {"amount", l.amount}, {"bold", l.bold}};
    return {{"title", kTitle},        {"headline", headline}, {"rows", rows},
            {"overflow", overflow()}, {"totals", lines},      {"note", note}};
}

} // namespace zuvo
