/*
 * Derives profit, trial-balance and balance-sheet figures from the daily totals and keeps no
 * figures of its own. The statements rest on one split: revenue ledgers restart with the financial
 * year, the others carry their balance on. What the restart drops comes back through the Profit &
 * Loss account, which takes up the profit of the earlier years.
 */
#include "book_reports.h"

#include "sim_dates.h"

#include <algorithm>
#include <map>

namespace zuvo::sim {

int primaryGroupOf(const MasterData &m, int group)
{
    // A negative index ends the climb and is returned as it is.
    while (group >= 0 && !m.groups[group].parent.empty())
        group = m.groupIndex(m.groups[group].parent);
    return group;
}

bool isRevenueLedger(const MasterData &m, int ledger)
{
    const int group = m.ledgers[ledger].group;
    return group >= 0 && m.groups[group].revenue;
}

int BookReports::yearStart(int day) const
{
    return std::max(financialYearStart(day), m.company.booksFrom);
}

Paise BookReports::profit(int from, int to) const
{
    // profitLossAccount relies on this: in the first year its range ends the day before the books
    // begin.
    if (to < from)
        return 0;
    // With sales of 1000, purchases of -800 and stock going from 100 to 300, the profit is 200 +
    // 200 = 400.
    Paise sum = t.stockValue(to) - t.stockValue(from - 1);
    for (size_t l = 0; l < m.ledgers.size(); ++l)
        if (isRevenueLedger(m, static_cast<int>(l)))
            sum += t.ledgerMovement(static_cast<int>(l), from, to);
    return sum;
}

Paise BookReports::trialBalance(int ledger, int day) const
{
    if (isRevenueLedger(m, ledger))
        return t.ledgerMovement(ledger, yearStart(day), day);
    return t.ledgerBalance(ledger, day);
}

Paise BookReports::profitLossAccount(int day) const
{
    return t.ledgerBalance(m.profitLoss, day) + profit(m.company.booksFrom, yearStart(day) - 1);
}

Paise BookReports::balanceSheetProfit(int day) const
{
    // Equals profitLossAccount plus the profit from yearStart to the day, as the stock values in
    // between cancel.
    return t.ledgerBalance(m.profitLoss, day) + profit(m.company.booksFrom, day);
}

std::vector<std::pair<int, std::vector<BookReports::Line>>> BookReports::byPrimaryGroup(int day,
                                                                                        bool revenue) const
{
    // Keyed by group index, so the map yields the groups in the order of the masters. Ledgers with
    // a zero amount stay in.
    std::map<int, std::vector<Line>> groups;
    for (size_t l = 0; l < m.ledgers.size(); ++l) {
        const int ledger = static_cast<int>(l);
        // The Profit & Loss account is left out here because profitLossAccount and
        // balanceSheetProfit work out its figure.
        if (ledger == m.profitLoss || isRevenueLedger(m, ledger) != revenue)
            continue;
        groups[primaryGroupOf(m, m.ledgers[l].group)].push_back({ledger, trialBalance(ledger, day)});
    }
    return {groups.begin(), groups.end()};
}

std::vector<std::pair<int, std::vector<BookReports::Line>>> BookReports::movementsByPrimaryGroup(int from,
                                                                                                 int to) const
{
    std::map<int, std::vector<Line>> groups;
    for (size_t l = 0; l < m.ledgers.size(); ++l)
        if (isRevenueLedger(m, static_cast<int>(l)))
            groups[primaryGroupOf(m, m.ledgers[l].group)].push_back(
                {static_cast<int>(l), t.ledgerMovement(static_cast<int>(l), from, to)});
    return {groups.begin(), groups.end()};
}

} // namespace zuvo::sim
