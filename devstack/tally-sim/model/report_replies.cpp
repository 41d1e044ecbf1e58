/*
 * Turns a company's accumulated totals into four report replies: trial balance, profit and loss,
 * balance sheet and stock summary. The writers take the masters, totals and dates from the
 * context, work out the figures and stream them straight to the XML writer, so the order of calls
 * is the order of the reply. Amounts are signed paise with debits negative and credits positive,
 * which is why stock, kept as a positive value, is negated wherever it is shown as a debit.
 * Opening figures are closing figures of the day before the period. The small helpers fix the
 * element nesting, and a figure that does not apply becomes an empty element.
 */
#include "book_reports.h"
#include "reply_writers.h"
#include "sim_dates.h"
#include "tally_values.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <tuple>

namespace zuvo::sim {

namespace {

// The figures follow this element as a sibling rather than inside it, so the name has to be
// written before them.
void name(XmlWriter &xml, const std::string &text)
{
    xml.open("DSPACCNAME");
    xml.leaf("DSPDISPNAME", text);
    xml.close("DSPACCNAME");
}

// The sign picks the column: -2500 fills the debit element and leaves the credit one empty, 2500
// does the reverse, and zero leaves both empty. The sign is passed on to amountText, not stripped.
void trialLine(XmlWriter &xml, const std::string &label, Paise amount)
{
    name(xml, label);
    xml.open("DSPACCINFO");
    xml.open("DSPCLDRAMT");
    xml.leaf("DSPCLDRAMTA", amount < 0 ? amountText(amount) : std::string());
    xml.close("DSPCLDRAMT");
    xml.open("DSPCLCRAMT");
    xml.leaf("DSPCLCRAMTA", amount > 0 ? amountText(amount) : std::string());
    xml.close("DSPCLCRAMT");
    xml.close("DSPACCINFO");
}

// A statement line: the main amount of a group, or the sub amount of one of its ledgers.
void statementLine(XmlWriter &xml, const char *box, const char *subTag, const std::string &label,
                   Paise amount, bool sub)
{
    // The balance sheet wraps the name in one more element than the profit and loss does. The
    // conversion to std::string makes this compare the text and not the pointers.
    if (std::string(box) == "BSAMT") {
        xml.open("BSNAME");
        name(xml, label);
        xml.close("BSNAME");
    } else {
        name(xml, label);
    }
    xml.open(box);
    // Both amount elements are written for every line, and exactly one is filled. The main element
    // keeps its BS name in the profit and loss too; only the sub element's tag varies.
    xml.leaf(subTag, sub ? amountText(amount) : std::string());
    xml.leaf("BSMAINAMT", sub ? std::string() : amountText(amount));
    xml.close(box);
}

// Debits and credits cancel in this sum, so zero can mean no lines or lines that offset each
// other.
Paise total(const std::vector<BookReports::Line> &lines)
{
    Paise sum = 0;
    for (const BookReports::Line &l : lines)
        sum += l.amount;
    return sum;
}

} // namespace

void writeTrialBalance(const ReplyContext &ctx)
{
    const MasterData &m = ctx.company.masters();
    const auto totals = ctx.company.totals();
    const BookReports books(m, *totals);
    const int to = ctx.toDay();
    XmlWriter &xml = ctx.xml;
    xml.open("ENVELOPE");
    std::map<int, Paise> byGroup;
    // Balance sheet groups and revenue groups come from separate calls; collecting them in the map
    // puts both kinds into a single sequence ordered by group index.
    for (const bool revenue : {false, true})
        for (const auto &[group, lines] : books.byPrimaryGroup(to, revenue))
            byGroup[group] = total(lines);
    for (const auto &[group, amount] : byGroup)
        if (amount != 0)
            trialLine(xml, m.groups[group].name, amount);
    // Earlier years' profit sits in the Profit & Loss A/c; the year opens with last year's stock.
    trialLine(xml, m.ledgers[m.profitLoss].name, books.profitLossAccount(to));
    // Valued at the end of the day before the year containing the closing day, not the day before
    // the requested period. The minus puts stock held in the debit column. Unlike the groups, this
    // line is written even at zero.
    trialLine(xml, "Opening Stock", -totals->stockValue(books.yearStart(to) - 1));
    xml.close("ENVELOPE");
}

namespace {

// The Profit & Loss's heads in Tally's order: the trading account's debit heads, then its credit
// heads, then the profit and loss account's; a company's own primary groups follow the reserved
// heads of their nature and part. -1 stands for the closing stock, which ends the trading account.
std::vector<int> profitAndLossHeads(const MasterData &m)
{
    struct Part
    {
        bool gross;
        Nature nature;
        std::vector<const char *> reserved;
    };
    const Part parts[] = {{true, Nature::Expense, {"Purchase Accounts", "Direct Expenses"}},
                          {true, Nature::Income, {"Sales Accounts", "Direct Incomes"}},
                          {false, Nature::Expense, {"Indirect Expenses"}},
                          {false, Nature::Income, {"Indirect Incomes"}}};
    std::vector<int> heads;
    for (const Part &part : parts) {
        // Only one part passes this test, so the marker is added once, after all the heads that
        // affect gross profit and before the indirect ones.
        if (!part.gross && part.nature == Nature::Expense)
            heads.push_back(-1);
        for (const char *group : part.reserved)
            heads.push_back(m.groupIndex(group));
        // Requiring an empty reserved name keeps the heads added just above from being listed
        // twice. Groups that match keep their order in the masters.
        for (size_t g = 0; g < m.groups.size(); ++g) {
            const GroupM &group = m.groups[g];
            if (group.parent.empty() && group.reserved.empty() && group.revenue &&
                group.affectsGrossProfit == part.gross && group.nature == part.nature)
                heads.push_back(static_cast<int>(g));
        }
    }
    return heads;
}

} // namespace

void writeProfitAndLoss(const ReplyContext &ctx)
{
    const MasterData &m = ctx.company.masters();
    const auto totals = ctx.company.totals();
    const BookReports books(m, *totals);
    const int from = ctx.fromDay(), to = ctx.toDay();
    std::map<int, std::vector<BookReports::Line>> lines;
    // These are movements within the period, not balances at its end. Keying them by group lets
    // the output follow the order of the heads instead of the order they arrive in.
    for (auto &[group, own] : books.movementsByPrimaryGroup(from, to))
        lines[group] = std::move(own);
    XmlWriter &xml = ctx.xml;
    const Paise opening = totals->stockValue(from - 1), closing = totals->stockValue(to);
    // Starts with the change in stock, then gains each head's signed total. With opening stock
    // 1000, closing stock 1500, purchases -3000 and sales 5000, it goes 500, -2500, 2500.
    Paise profit = closing - opening;
    xml.open("ENVELOPE");
    statementLine(xml, "PLAMT", "PLSUBAMT", "Opening Stock", -opening, false);
    for (const int g : profitAndLossHeads(m)) {
        if (g < 0) {
            statementLine(xml, "PLAMT", "PLSUBAMT", "Closing Stock", closing, false);
            continue;
        }
        // A head whose ledgers cancel out is dropped together with those ledgers; as its total is
        // zero, the profit is unaffected.
        if (!lines.count(g) || total(lines[g]) == 0)
            continue;
        statementLine(xml, "PLAMT", "PLSUBAMT", m.groups[g].name, total(lines[g]), false);
        profit += total(lines[g]);
        for (const auto &[ledger, amount] : lines[g])
            if (amount != 0)
                statementLine(xml, "PLAMT", "PLSUBAMT", m.ledgers[ledger].name, amount, true);
    }
    // The loop must have finished by now, since the profit is complete only after the last head. A
    // result of exactly zero is labelled as a profit, and a loss keeps its minus sign.
    statementLine(xml, "PLAMT", "PLSUBAMT", profit >= 0 ? "Nett Profit" : "Nett Loss", profit, false);
    xml.close("ENVELOPE");
}

void writeBalanceSheet(const ReplyContext &ctx)
{
    const MasterData &m = ctx.company.masters();
    const auto totals = ctx.company.totals();
    const BookReports books(m, *totals);
    const int to = ctx.toDay();
    XmlWriter &xml = ctx.xml;
    const int currentAssets = m.groupIndex("Current Assets");
    const Paise stock = totals->stockValue(to);
    xml.open("ENVELOPE");
    for (const auto &[group, lines] : books.byPrimaryGroup(to, false)) {
        // Stock is not among the ledger lines, so it is added to Current Assets here as a debit:
        // ledgers of -2000 with stock of 500 give -2500. The sub line below shows the same -500,
        // so the parts add up to the main amount.
        const Paise amount = total(lines) - (group == currentAssets ? stock : 0);
        statementLine(xml, "BSAMT", "BSSUBAMT", m.groups[group].name, amount, false);
        if (group == currentAssets)
            statementLine(xml, "BSAMT", "BSSUBAMT", "Closing Stock", -stock, true);
        for (const auto &[ledger, value] : lines)
            if (value != 0)
                statementLine(xml, "BSAMT", "BSSUBAMT", m.ledgers[ledger].name, value, true);
    }
    // The accumulated profit has no group of its own in the loop, so it closes the sheet as a main
    // line under the ledger's name.
    statementLine(xml, "BSAMT", "BSSUBAMT", m.ledgers[m.profitLoss].name, books.balanceSheetProfit(to),
                  false);
    xml.close("ENVELOPE");
}

namespace {

// Opening and closing quantity, rate and value; an item without a unit shows values alone.
void stockInfo(XmlWriter &xml, const ItemValue &open, const ItemValue &close, const ItemM &item,
               const UnitM &unit)
{
    const auto qty = [&](Milli q) {
        if (q == 0 || item.noUnit)
            return std::string();
        // A negative quantity is made positive before formatting and marked with a leading "(-)"
        // instead. The first character of the formatted text is dropped in both cases.
        return q < 0 ? "(-)" + quantityText(-q, unit).substr(1) : quantityText(q, unit).substr(1);
    };
    const auto rate = [&](const ItemValue &v) {
        // The rate is a fractional number of paise, rounded to a whole paisa only for display.
        // Without a quantity there is no rate to show.
        return v.qty == 0 || item.noUnit ? std::string()
                                         : amountText(static_cast<Paise>(std::llround(v.rate)));
    };
    const auto value = [&](const ItemValue &v) {
        // A value that remains when the quantity is zero is still shown; only when both are zero
        // is the element left empty.
        return v.qty == 0 && v.value == 0 ? std::string() : amountText(-v.value);
    };
    xml.open("DSPSTKINFO");
    xml.open("DSPSTKOP");
    xml.leaf("DSPOPQTY", qty(open.qty));
    xml.leaf("DSPOPRATE", rate(open));
    xml.leaf("DSPOPAMTA", value(open));
    xml.close("DSPSTKOP");
    xml.open("DSPSTKCL");
    xml.leaf("DSPCLQTY", qty(close.qty));
    xml.leaf("DSPCLRATE", rate(close));
    xml.leaf("DSPCLAMTA", value(close));
    xml.close("DSPSTKCL");
    xml.close("DSPSTKINFO");
}

// A null row means the godown and batch had no entry on that date, and gives an empty value.
// Quantities are in thousandths, hence the factor: a value of 50000 paise over a quantity of 2500,
// or 2.5 units, gives 20000 paise per unit. At zero quantity the item's own rate is used, which
// avoids dividing by zero.
ItemValue rowValue(const StockClosingRow *row, const ItemValue &item)
{
    if (!row)
        return {};
    return {row->qty, row->value,
            row->qty != 0 ? static_cast<double>(row->value) * 1000.0 / row->qty : item.rate,
            static_cast<double>(row->value)};
}

} // namespace

void writeStockSummary(const ReplyContext &ctx)
{
    const MasterData &m = ctx.company.masters();
    const auto totals = ctx.company.totals();
    const int from = ctx.fromDay(), to = ctx.toDay();
    // The item comes first in the key, so all rows of one item lie next to each other and can be
    // read as a range below.
    std::map<std::tuple<int, int, int>, StockClosingRow> opening, closing;
    for (const StockClosingRow &row : totals->closingRows(from - 1))
        opening[{row.key.item, row.key.godown, row.key.batch}] = row;
    for (const StockClosingRow &row : totals->closingRows(to))
        closing[{row.key.item, row.key.godown, row.key.batch}] = row;
    // The pointer refers into the map, so it is valid as long as the map is left unchanged.
    const auto find = [](const auto &rows, const std::tuple<int, int, int> &key) -> const StockClosingRow * {
        const auto it = rows.find(key);
        return it == rows.end() ? nullptr : &it->second;
    };
    XmlWriter &xml = ctx.xml;
    xml.open("ENVELOPE");
    for (size_t i = 0; i < m.items.size(); ++i) {
        const ItemM &item = m.items[i];
        const UnitM &unit = m.units[item.unit];
        const ItemValue open = totals->itemValue(static_cast<int>(i), from - 1);
        const ItemValue close = totals->itemValue(static_cast<int>(i), to);
        if (open.qty == 0 && close.qty == 0 && open.value == 0 && close.value == 0)
            continue;
        name(xml, item.name);
        stockInfo(xml, open, close, item, unit);
        std::vector<std::tuple<int, int, int>> keys;
        // The search key sorts ahead of the item's rows, including those with a negative batch,
        // which stands for no batch. The walk stops at the first row of another item.
        for (const auto *rows : {&opening, &closing})
            for (auto it = rows->lower_bound({static_cast<int>(i), -1, -2});
                 it != rows->end() && std::get<0>(it->first) == static_cast<int>(i); ++it)
                keys.push_back(it->first);
        // A godown and batch present on both dates is collected twice. Sorting first matters
        // because unique removes only neighbouring duplicates; rows found on just one date are
        // kept.
        std::sort(keys.begin(), keys.end());
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        for (const auto &key : keys) {
            const ItemValue o = rowValue(find(opening, key), open), c = rowValue(find(closing, key), close);
            xml.open("SSBATCHNAME");
            xml.leaf("SSGODOWN", m.godowns[std::get<1>(key)].name);
            xml.leaf("SSBATCH", std::get<2>(key) < 0 ? std::string() : item.batches[std::get<2>(key)]);
            xml.close("SSBATCHNAME");
            stockInfo(xml, o, c, item, unit);
        }
    }
    xml.close("ENVELOPE");
}

} // namespace zuvo::sim
