#pragma once
// The rows every balance-sheet view stands on: each ledger under a balance-sheet group with its
// balance as on a date, classified as asset, liability or equity, and the heads of the statement
// folded from any subset of them. Amounts carry the books' sign: a debit negative, a credit
// positive; a magnitude of 0.01 or less is zero.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace zuvo::statements {

struct _BsRow
{
    QString ledgerGuid;
    QString rootReservedName;
    QString rootName;
    QString ledgerName;
    QString directGroupName;
    double balance = 0;
    double opening = 0;
    double movement = 0;
    QString nature; // "Asset", "Liability" or "Equity"
    bool reversed = false;
};

// The Profit & Loss A/c as Tally's Balance Sheet shows it, credit positive: the ledger's balance
// and every earlier period's profit as on the period's start, the period's profit, and what was
// posted to the ledger within the period.
struct _BsProfitAndLoss
{
    double openingBalance = 0, currentPeriod = 0, transferred = 0;
    double total() const { return openingBalance + currentPeriod + transferred; }
};

// What the whole statement adds to the ledgers: the closing stock and the profit.
struct _BsStatementFigures
{
    double closingStock = 0;
    _BsProfitAndLoss profitAndLoss;
};

struct _BsFetchResult
{
    std::vector<_BsRow> rows; // largest balance magnitude first
    int duplicatesDropped = 0;
    int nameMatchedLines = 0;
    double nameMatchedSum = 0;
    // Only for the whole books (no group filter, ledger search or reversals lens).
    std::optional<_BsStatementFigures> figures;
};

// Each head on its own side: positive is its natural side (an asset head debit, a liability or
// equity head credit), so a head whose balance runs against its side lowers that side.
struct _BsAggregates
{
    double fixedAssets = 0, investments = 0, currentAssets = 0, closingStock = 0;
    double capital = 0, reserves = 0, profitAndLoss = 0, totalEquity = 0;
    _BsProfitAndLoss profitAndLossParts;
    double loans = 0, currentLiabilities = 0;
    double otherDebit = 0, otherCredit = 0, unplacedDebit = 0, unplacedCredit = 0;
    double totalAssets = 0, totalLiabilities = 0, liabilitiesAndEquity = 0, difference = 0;
    double totalDebitBalances = 0, totalCreditBalances = 0;
};

// Tally's reserved names of the balance-sheet roots, and the profit-and-loss primaries that are never roots.
const QStringList &bsAssetRoots();
const QStringList &bsLiabilityRoots();
const QStringList &bsEquityRoots();
const QStringList &bsSuspenseRoots();
const QStringList &bsProfitAndLossGroups();
const QStringList &bsRoots(); // the four lists, asset first

bool _isKnownBsRoot(const QString &name);
// The heads of `rows`; with `figures` the closing stock stands under Current Assets for the
// Stock-in-Hand ledgers and the Profit & Loss A/c takes the profit.
_BsAggregates _bsAggregate(const std::vector<_BsRow> &rows,
                           const std::optional<_BsStatementFigures> &figures = std::nullopt);

// The sign rules: a debit is below -0.01, a credit above 0.01.
inline bool isDebit(double amount)
{
    return amount < -0.01;
}
inline bool isCredit(double amount)
{
    return amount > 0.01;
}
inline bool isZero(double amount)
{
    return !isDebit(amount) && !isCredit(amount);
}

// The rupee number: Indian grouping, two decimals ("12,34,567.50").
QString _inrFormat(double amount);
// "₹12,34,567.50 Dr" for -1234567.5; "Cr" for zero or more.
QString _inrDrCr(double amount);

// Classification of one fetched ledger: its nature and whether its balance runs against it.
QString bsNature(const QString &rootReservedName, double balance);
bool bsReversed(const QString &nature, double balance);
// Whether side "all", "assets", "liabilities" or "equity" keeps a row of this nature.
bool bsSideKeeps(const QString &side, const QString &nature);

} // namespace zuvo::statements
