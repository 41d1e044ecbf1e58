/*
 * Chooses the view for an answer and prepares what some of those views draw. build returns only a
 * plan: it looks for a single party's buckets first, then follows spec.format, with the paged
 * table for formats it does not know. _bucketTranspose, _cards and _kpi turn rows into formatted
 * lines, cards and tiles, and the ledger functions build the map that asks for a ledger to be
 * opened.
 */
#include "rav_oze/renderer/rav_oze_views.h"

#include "rav_oze/composer/compose_helpers.h"
#include "reports/sql_fmt.h"

#include <cmath>

namespace zuvo {

namespace {

// Keeps the order of wanted, not that of the table, so the first entry is the spec's first choice
// that exists.
QStringList presentOf(const QStringList &wanted, const QStringList &columns)
{
    QStringList out;
    for (const QString &c : wanted)
        if (columns.contains(c))
            out << c;
    return out;
}

} // namespace

QString RavOzeViews::xColumnOf(const Json &rows, const QStringList &columns, const AskZuvoUiSpec &spec)
{
    if (spec.x && columns.contains(*spec.x))
        return *spec.x;
    // The conditional makes a temporary copy, which the reference keeps alive to the end of the
    // function. An empty list thus reads as a row with no keys.
    const Json &first = rows.empty() ? Json::object() : rows.front();
    for (const QString &c : columns)
        if (!RavOzeRenderer::_looksNumeric(cell(first, c)))
            return c;
    return columns.isEmpty() ? QString() : columns.front();
}

// Gives the first row with both "0-30" and "Total", provided that every such row has a Parties
// value rounding to 1; a single other value gives null. Rows lacking either key are passed over.
// The result points into rows and must not outlive them.
const Json *RavOzeViews::singlePartyBuckets(const Json &rows)
{
    const Json *first = nullptr;
    for (const Json &row : rows) {
        if (!hasKey(row, "0-30") || !hasKey(row, "Total"))
            continue;
        if (roundHalfAway(_num(row, "Parties")) != 1)
            return nullptr;
        if (!first)
            first = &row;
    }
    return first;
}

RavOzeViewPlan RavOzeRenderer::build(const Json &rows, const AskZuvoUiSpec &spec, RavOzeDrillSet given,
                                     bool expansion)
{
    RavOzeViewPlan b;
    if (!rows.is_array() || rows.empty())
        return b;
    // Tested before the format is read, so a single party's buckets get this view whatever the
    // spec asks for, and the plan carries no columns or title.
    if (RavOzeViews::singlePartyBuckets(rows)) {
        b.kind = RavOzeViewKind::bucketTable;
        return b;
    }
    b.columns = RavOzeRenderer::_columns(rows);
    b.xColumn = RavOzeViews::xColumnOf(rows, b.columns, spec);
    b.title = spec.title;
    b.basis = spec.basis;
    const QStringList ys = presentOf(spec.y, b.columns);
    const QStringList values = presentOf(spec.valueColumns, b.columns);
    // Shared by the branches that end in a table. Expansion needs both the branch and the caller
    // to allow it.
    const auto table = [&](RavOzeDrillSet drills, bool withExpansion) {
        b.kind = RavOzeViewKind::pagedTable;
        b.header = true;
        b.drills = drills;
        b.expansion = withExpansion && expansion;
    };
    // The item and month drills stay off here even when the caller gives them.
    const RavOzeDrillSet groupParty{.party = given.party, .group = given.group};
    const QString &f = spec.format;
    if (f == "kpi") {
        b.kind = RavOzeViewKind::kpi;
        b.header = true;
    } else if (f == "ranked_risk") {
        b.kind = RavOzeViewKind::rankedRisk;
        b.drills.party = given.party;
    } else if (f == "bar" || f == "ranked_bar") {
        b.valueColumn = !ys.isEmpty() ? ys.front() : !values.isEmpty() ? values.front() : QString();
        // Bars need a measure other than their own label column; without one the answer becomes a
        // table with all the given drills.
        if (!b.valueColumn.isEmpty() && b.valueColumn != b.xColumn) {
            b.kind = RavOzeViewKind::rankedBars;
            b.drills = {.party = given.party, .item = given.item};
        } else {
            table(given, true);
        }
    } else if (f == "grouped_bar" || f == "stacked_bar") {
        b.series = !ys.isEmpty() ? ys : values;
        // The x column goes before the count: Month and Sales with Month as x leave one series,
        // too few for groups, so a table is used.
        b.series.removeAll(b.xColumn);
        if (b.series.size() >= 2) {
            b.kind = RavOzeViewKind::groupedBars;
            b.header = true;
        } else {
            table(groupParty, false);
        }
    } else if (f == "line") {
        b.kind = RavOzeViewKind::trend;
        b.header = true;
    } else if (f == "compare" || f == "compare_table") {
        b.kind = RavOzeViewKind::compare;
        b.header = true;
        b.drills.group = given.group;
    } else if (f == "in_out_summary") {
        table(groupParty, false);
    } else {
        table(groupParty, true);
    }
    return b;
}

std::vector<RavOzeBucketLine> RavOzeViews::_bucketTranspose(const Json &row)
{
    const double total = _num(row, "Total");
    const auto line = [&](const QString &label, double amount, bool bold) {
        // An amount of 250 in a total of 1000 reads "25.0%". A total of 0.005 or less, negative
        // ones included, gives a dash, which also avoids dividing by zero.
        const QString share =
            total > 0.005 ? QString::number(amount / total * 100, 'f', 1) + "%" : QStringLiteral("—");
        return RavOzeBucketLine{label, SqlFmt::money(amount), share, bold};
    };
    std::vector<RavOzeBucketLine> out;
    for (const QString &b : kBrackets)
        out.push_back(line(b, _num(row, b), false));
    out.push_back(line(QStringLiteral("TOTAL"), total, true));
    return out;
}

RavOzeCardView RavOzeViews::_cards(const Json &rows, const QStringList &columns, const AskZuvoUiSpec &spec,
                                   const RavOzeCtx &ctx, RavOzeDrillSet drills,
                                   const RavOzeRowExpansion *expansion)
{
    RavOzeCardView view;
    const RavOzeRenderer::Prep prep = RavOzeRenderer::_prep(rows, columns, spec);
    // With no columns to show, front() below would have nothing to return, so the caller gets the
    // plainTable flag and no cards.
    if (prep.columns.isEmpty()) {
        view.plainTable = true;
        return view;
    }
    // The title is the first column that is not money; when all are money, the first column stays.
    QString titleCol = prep.columns.front();
    for (const QString &c : prep.columns)
        if (!RavOzeRenderer::_isMoneyColumn(c, spec)) {
            titleCol = c;
            break;
        }
    QStringList money;
    for (const QString &c : prep.columns)
        if (c != titleCol && RavOzeRenderer::_isMoneyColumn(c, spec))
            money << c;
    QString headCol;
    // The first match in column order wins, else the first money column. If 0-30 and Total are the
    // money columns beside Party, Party is the title, Total the headline and 0-30 a line.
    for (const QString &c : money)
        if (c == "Total" || c.contains("Outstanding")) {
            headCol = c;
            break;
        }
    if (headCol.isEmpty() && !money.isEmpty())
        headCol = money.front();

    const auto cellOf = [&](const Json &row, const QString &c) {
        return RavOzeRenderer::_cellInner(row, c, columns, spec, ctx, prep.paiseCols, drills);
    };
    QString lastSection;
    int index = 0;
    for (const Json &row : rows) {
        RavOzeRecordCard card;
        card.rowIndex = index++;
        if (prep.groupColumn) {
            const QString section = cellText(row, *prep.groupColumn);
            // Only a card that starts a new group carries a section. lastSection starts empty, so
            // a first group with empty text gets none.
            if (section != lastSection)
                card.section = section.toUpper();
            lastSection = section;
        }
        // Tested on the first of the given columns, which need not be among the shown ones.
        card.total = !columns.isEmpty() && _isTotalLabel(cell(row, columns.front()));
        if (!card.total && expansion && expansion->key)
            card.key = expansion->key(row);
        card.expandable = !card.key.isEmpty();
        // A key comes only from expansion, so an expandable card proves the pointer is set. Total
        // rows and rows with an empty key are never expandable.
        card.expanded = card.expandable && expansion->isOpen && expansion->isOpen(card.key);
        card.title = cellOf(row, titleCol);
        if (!headCol.isEmpty())
            card.headline = cellOf(row, headCol);
        for (const QString &c : prep.columns) {
            // Title and headline are already on the card, and a total card also drops its "Age
            // Days" line.
            if (c == titleCol || c == headCol || (card.total && c == "Age Days"))
                continue;
            card.lines.emplace_back(c, cellOf(row, c));
        }
        view.cards.push_back(std::move(card));
    }
    if (prep.billAgeing)
        view.note = RavOzeRenderer::kBillNote;
    return view;
}

std::vector<RavOzeKpiTile> RavOzeViews::_kpi(const Json &rows, const QStringList &columns,
                                             const AskZuvoUiSpec &spec)
{
    if (!rows.is_array() || rows.empty())
        return {};
    const Json &first = rows.front();
    QStringList measures = presentOf(spec.kpiColumns, columns);
    // When none of the spec's KPI columns exist, the columns whose first-row cell looks numeric
    // become the tiles, in table order. Later rows are not read.
    if (measures.isEmpty())
        for (const QString &c : columns)
            if (RavOzeRenderer::_looksNumeric(cell(first, c)))
                measures << c;
    std::vector<RavOzeKpiTile> out;
    for (const QString &c : measures)
        out.push_back({c, RavOzeRenderer::_fmtCell(cell(first, c), c, spec)});
    return out;
}

QVariantMap RavOzeRenderer::openLedgerForWindow(const RavOzeCtx &ctx, const QString &name,
                                                const QString &from, const QString &to)
{
    // The guid is left empty, so the name is what identifies the ledger. The dates go out as
    // given, and only periodLabel holds them formatted.
    return {{"kind", textForm(RavOzeCellTap::Kind::ledger)},
            {"companyGuid", ctx.companyGuid},
            {"companyLabel", ctx.companyName},
            {"guid", QString()},
            {"name", name},
            {"fromDate", from},
            {"toDate", to},
            {"periodLabel", SqlFmt::date(from) + QStringLiteral(" to ") + SqlFmt::date(to)},
            {"originText", RavOzeRenderer::kOrigin}};
}

QVariantMap RavOzeRenderer::openLedgerByName(const RavOzeCtx &ctx, const QString &name)
{
    // Only the period is worked out here; sharing the window function keeps both requests in the
    // same form.
    const RavOzeDrillPeriod p = RavOzeRenderer::_drillPeriod(ctx);
    return openLedgerForWindow(ctx, name, p.fromDate, p.toDate);
}

} // namespace zuvo
