#include "reply_writers.h"
#include "sim_dates.h"
#include "tally_values.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace zuvo::sim {

namespace {

// The primary group that a group rolls up to.
int primaryOf(const MasterData &m, int group)
{
    while (group >= 0 && !m.groups[group].parent.empty())
        group = m.groupIndex(m.groups[group].parent);
    return group;
}

bool isRevenue(const MasterData &m, int ledger)
{
    const int group = m.ledgers[ledger].group;
    return group >= 0 && m.groups[group].revenue;
}

// Balances of one statement: ledgers by primary group, in the order of the groups.
struct GroupLines
{
    std::map<int, std::vector<std::pair<int, Paise>>> byGroup; // primary group -> (ledger, amount)
    Paise total(int group) const
    {
        Paise sum = 0;
        const auto it = byGroup.find(group);
        if (it != byGroup.end())
            for (const auto &[ledger, amount] : it->second)
                sum += amount;
        return sum;
    }
};

void name(XmlWriter &xml, const std::string &text)
{
    xml.open("DSPACCNAME");
    xml.leaf("DSPDISPNAME", text);
    xml.close("DSPACCNAME");
}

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
    if (std::string(box) == "BSAMT") {
        xml.open("BSNAME");
        name(xml, label);
        xml.close("BSNAME");
    } else {
        name(xml, label);
    }
    xml.open(box);
    xml.leaf(subTag, sub ? amountText(amount) : std::string());
    xml.leaf("BSMAINAMT", sub ? std::string() : amountText(amount));
    xml.close(box);
}

struct Figures
{
    const MasterData &m;
    const BookTotals &t;

    // Profit of [from, to]: revenue movements and the change of the stock on hand.
    Paise profit(int from, int to) const
    {
        Paise sum = t.stockValue(to) - t.stockValue(from - 1);
        for (size_t l = 0; l < m.ledgers.size(); ++l)
            if (isRevenue(m, static_cast<int>(l)))
                sum += t.ledgerMovement(static_cast<int>(l), from, to);
        return sum;
    }
};

} // namespace

void writeTrialBalance(const ReplyContext &ctx)
{
    const MasterData &m = ctx.company.masters();
    const auto totals = ctx.company.totals();
    const Figures fig{m, *totals};
    const int to = ctx.toDay();
    const int fy = std::max(financialYearStart(to), m.company.booksFrom);
    GroupLines lines;
    Paise profitAndLoss = 0;
    for (size_t l = 0; l < m.ledgers.size(); ++l) {
        const int ledger = static_cast<int>(l);
        if (ledger == m.profitLoss)
            continue;
        const Paise amount =
            isRevenue(m, ledger) ? totals->ledgerMovement(ledger, fy, to) : totals->ledgerBalance(ledger, to);
        lines.byGroup[primaryOf(m, m.ledgers[l].group)].push_back({ledger, amount});
    }
    // Earlier years' profit sits in the Profit & Loss A/c; the year opens with last year's stock.
    profitAndLoss = fig.profit(m.company.booksFrom, fy - 1);
    XmlWriter &xml = ctx.xml;
    xml.open("ENVELOPE");
    for (size_t g = 0; g < m.groups.size(); ++g) {
        const Paise amount = lines.total(static_cast<int>(g));
        if (lines.byGroup.count(static_cast<int>(g)) && amount != 0)
            trialLine(xml, m.groups[g].name, amount);
    }
    trialLine(xml, m.ledgers[m.profitLoss].name, profitAndLoss);
    trialLine(xml, "Opening Stock", -totals->stockValue(fy - 1));
    xml.close("ENVELOPE");
}

void writeProfitAndLoss(const ReplyContext &ctx)
{
    const MasterData &m = ctx.company.masters();
    const auto totals = ctx.company.totals();
    const int from = ctx.fromDay(), to = ctx.toDay();
    GroupLines lines;
    for (size_t l = 0; l < m.ledgers.size(); ++l)
        if (isRevenue(m, static_cast<int>(l)))
            lines.byGroup[primaryOf(m, m.ledgers[l].group)].push_back(
                {static_cast<int>(l), totals->ledgerMovement(static_cast<int>(l), from, to)});
    XmlWriter &xml = ctx.xml;
    const Paise opening = totals->stockValue(from - 1), closing = totals->stockValue(to);
    Paise profit = closing - opening;
    xml.open("ENVELOPE");
    statementLine(xml, "PLAMT", "PLSUBAMT", "Opening Stock", -opening, false);
    for (const char *group : {"Purchase Accounts", "Direct Expenses", "Sales Accounts", "Direct Incomes",
                              "Indirect Expenses", "Indirect Incomes"}) {
        const int g = m.groupIndex(group);
        if (std::string(group) == "Indirect Expenses") // the trading account ends with the closing stock
            statementLine(xml, "PLAMT", "PLSUBAMT", "Closing Stock", closing, false);
        if (!lines.byGroup.count(g) || lines.total(g) == 0)
            continue;
        statementLine(xml, "PLAMT", "PLSUBAMT", group, lines.total(g), false);
        profit += lines.total(g);
        for (const auto &[ledger, amount] : lines.byGroup[g])
            if (amount != 0)
                statementLine(xml, "PLAMT", "PLSUBAMT", m.ledgers[ledger].name, amount, true);
    }
    statementLine(xml, "PLAMT", "PLSUBAMT", profit >= 0 ? "Nett Profit" : "Nett Loss", profit, false);
    xml.close("ENVELOPE");
}

void writeBalanceSheet(const ReplyContext &ctx)
{
    const MasterData &m = ctx.company.masters();
    const auto totals = ctx.company.totals();
    const Figures fig{m, *totals};
    const int to = ctx.toDay();
    GroupLines lines;
    for (size_t l = 0; l < m.ledgers.size(); ++l) {
        const int ledger = static_cast<int>(l);
        if (!isRevenue(m, ledger) && ledger != m.profitLoss)
            lines.byGroup[primaryOf(m, m.ledgers[l].group)].push_back(
                {ledger, totals->ledgerBalance(ledger, to)});
    }
    XmlWriter &xml = ctx.xml;
    const int currentAssets = m.groupIndex("Current Assets");
    const Paise stock = totals->stockValue(to);
    xml.open("ENVELOPE");
    for (size_t g = 0; g < m.groups.size(); ++g) {
        const int group = static_cast<int>(g);
        if (!lines.byGroup.count(group))
            continue;
        const Paise amount = lines.total(group) - (group == currentAssets ? stock : 0);
        statementLine(xml, "BSAMT", "BSSUBAMT", m.groups[g].name, amount, false);
        if (group == currentAssets)
            statementLine(xml, "BSAMT", "BSSUBAMT", "Closing Stock", -stock, true);
        for (const auto &[ledger, value] : lines.byGroup[group])
            if (value != 0)
                statementLine(xml, "BSAMT", "BSSUBAMT", m.ledgers[ledger].name, value, true);
    }
    statementLine(xml, "BSAMT", "BSSUBAMT", m.ledgers[m.profitLoss].name, fig.profit(m.company.booksFrom, to),
                  false);
    xml.close("ENVELOPE");
}

namespace {

void stockInfo(XmlWriter &xml, Milli openQty, Milli closeQty, const ItemM &item, const UnitM &unit)
{
    const auto qty = [&](Milli q) {
        if (q == 0)
            return std::string();
        return q < 0 ? "(-)" + quantityText(-q, unit).substr(1) : quantityText(q, unit).substr(1);
    };
    xml.open("DSPSTKINFO");
    xml.open("DSPSTKOP");
    xml.leaf("DSPOPQTY", qty(openQty));
    xml.leaf("DSPOPRATE", openQty ? amountText(item.cost) : std::string());
    xml.leaf("DSPOPAMTA", openQty ? amountText(-(openQty * item.cost / 1000)) : std::string());
    xml.close("DSPSTKOP");
    xml.open("DSPSTKCL");
    xml.leaf("DSPCLQTY", qty(closeQty));
    xml.leaf("DSPCLRATE", closeQty ? amountText(item.cost) : std::string());
    xml.leaf("DSPCLAMTA", closeQty ? amountText(-(closeQty * item.cost / 1000)) : std::string());
    xml.close("DSPSTKCL");
    xml.close("DSPSTKINFO");
}

} // namespace

void writeStockSummary(const ReplyContext &ctx)
{
    const MasterData &m = ctx.company.masters();
    const auto totals = ctx.company.totals();
    const int from = ctx.fromDay(), to = ctx.toDay();
    const std::vector<StockKey> &keys = totals->stockKeys();
    XmlWriter &xml = ctx.xml;
    xml.open("ENVELOPE");
    for (size_t i = 0; i < m.items.size(); ++i) {
        const ItemM &item = m.items[i];
        const UnitM &unit = m.units[item.unit];
        std::vector<size_t> own;
        for (size_t k = 0; k < keys.size(); ++k)
            if (keys[k].item == static_cast<int>(i))
                own.push_back(k);
        std::sort(own.begin(), own.end(), [&](size_t a, size_t b) {
            return std::tie(keys[a].godown, keys[a].batch) < std::tie(keys[b].godown, keys[b].batch);
        });
        Milli open = 0, close = 0;
        for (size_t k : own) {
            open += totals->stockQty(k, from - 1);
            close += totals->stockQty(k, to);
        }
        if (open == 0 && close == 0)
            continue;
        name(xml, item.name);
        stockInfo(xml, open, close, item, unit);
        for (size_t k : own) {
            const Milli o = totals->stockQty(k, from - 1), c = totals->stockQty(k, to);
            if (o == 0 && c == 0)
                continue;
            xml.open("SSBATCHNAME");
            xml.leaf("SSGODOWN", m.godowns[keys[k].godown].name);
            xml.leaf("SSBATCH", keys[k].batch < 0 ? std::string() : item.batches[keys[k].batch]);
            xml.close("SSBATCHNAME");
            stockInfo(xml, o, c, item, unit);
        }
    }
    xml.close("ENVELOPE");
}

} // namespace zuvo::sim
