#pragma once
// Tally's own statements of a sample company, computed from its books as Tally computes them: an
// income or expense ledger opens each financial year at zero, the Profit & Loss A/c carries the
// profit of every earlier year beside its own opening, the closing stock is valued item by item by
// its costing method (BookTotals::itemValue) and stands under Current Assets, and optional and
// cancelled vouchers post nothing. The XML report replies and GET /_sim/reports both read these.
//
// Amounts are signed as Tally signs them: debit negative, credit positive.

#include "book_totals.h"

#include <string>
#include <vector>

namespace zuvo::sim {

int primaryGroupOf(const MasterData &m, int group);
bool isRevenueLedger(const MasterData &m, int ledger);

class BookReports
{
public:
    BookReports(const MasterData &masters, const BookTotals &totals) : m(masters), t(totals) {}

    // Profit of from..to: revenue movements and the change of the stock on hand.
    Paise profit(int from, int to) const;
    // A ledger's balance at the end of the day, as the trial balance shows it: an income or expense
    // ledger from the start of that day's financial year.
    Paise trialBalance(int ledger, int day) const;
    // The Profit & Loss A/c in the trial balance of the day: its own balance and the profit of the
    // financial years before the day's.
    Paise profitLossAccount(int day) const;
    // The Profit & Loss A/c in the balance sheet of the day: that and the year's profit to the day.
    Paise balanceSheetProfit(int day) const;
    int yearStart(int day) const; // the financial year's first day, not before the books'

    struct Line
    {
        int ledger = -1;
        Paise amount = 0;
    };
    // Per primary group, in the order of the groups: the trial-balance lines of its ledgers
    // (revenue: true for the income and expense groups, false for the balance-sheet ones).
    std::vector<std::pair<int, std::vector<Line>>> byPrimaryGroup(int day, bool revenue) const;
    std::vector<std::pair<int, std::vector<Line>>> movementsByPrimaryGroup(int from, int to) const;

private:
    const MasterData &m;
    const BookTotals &t;
};

} // namespace zuvo::sim
