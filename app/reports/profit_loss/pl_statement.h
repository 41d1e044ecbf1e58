#pragma once
// Tally's profit and loss of a period: the ledgers under the profit-and-loss groups with their
// primary group, totalled over the period (or month by month), and the opening and closing stock
// of the one stock valuation. The balance sheet's profit, the stand-in's P&L, metrics and trends
// all stand on it.

#include "reports/report_context.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

namespace zuvo {

// One ledger's (or one month's) total of a period, credit positive, under its primary group.
struct PlLedgerTotal
{
    QString primaryGroup;
    QString ledgerName; // empty for a month's total
    QString month;      // yyyymm; empty for a ledger's total
    double amount = 0;
};

// A primary group a company made under Primary with an income or expense nature (Tally's
// ISREVENUE), on the side of its nature and in the trading account when it affects the gross profit.
struct PlCustomGroup
{
    QString name;
    bool income = false, affectsGrossProfit = false;
};

// The statement's heads, each positive on its natural side (an expense as a debit).
struct PlFigures
{
    double sales = 0, purchase = 0, directExpenses = 0, indirectExpenses = 0, directIncomes = 0,
           indirectIncomes = 0, openingStock = 0, closingStock = 0;
    // The custom primary groups' totals: in the trading account ("extra_direct_…") or below the
    // gross profit.
    double extraDirectExpenses = 0, extraDirectIncomes = 0, extraExpenses = 0, extraIncomes = 0;
    // Each head's ledgers ("direct_expenses" ... "indirect_incomes": {ledger_name, closing_balance})
    // and the custom groups ("extra_direct_expenses", "extra_direct_incomes", "extra_expenses",
    // "extra_incomes": {name, total}).
    Json lists = Json::object();
    double grossProfit() const
    {
        return sales + directIncomes + extraDirectIncomes + closingStock - openingStock - purchase -
               directExpenses - extraDirectExpenses;
    }
    double netProfit() const
    {
        return grossProfit() + indirectIncomes + extraIncomes - indirectExpenses - extraExpenses;
    }
};

class PlStatement
{
public:
    explicit PlStatement(ReportContext &context) : m_context(context) {}

    // The profit-and-loss ledgers' totals of from..to (yyyymmdd), by ledger or by month.
    QCoro::Task<std::vector<PlLedgerTotal>> ledgerTotals(QString companyGuid, QString from, QString to,
                                                         bool byMonth);
    // The period's statement with the stock it opened (the day before `from`) and closed with.
    QCoro::Task<PlFigures> profitAndLoss(QString companyGuid, QString from, QString to);
    // Each month (yyyymm) with posted vouchers in from..to, cut to the period; the stock of each
    // month's ends only when `withStock`.
    QCoro::Task<std::map<QString, PlFigures>> monthly(QString companyGuid, QString from, QString to,
                                                      bool withStock);
    // The company's stock value as on each date (yyyymmdd).
    QCoro::Task<std::vector<double>> stockValues(QString companyGuid, QStringList dates);
    // The books' first day: the company's "starting_from", else its first voucher's date.
    QCoro::Task<QString> booksFrom(QString companyGuid);
    // The sum of the opening balances of the profit-and-loss ledgers.
    QCoro::Task<double> ledgerOpenings(QString companyGuid);

    // The company's own income and expense primary groups, by name.
    QCoro::Task<std::vector<PlCustomGroup>> customGroups(QString companyGuid);

    // The heads of a period's totals, the custom primary groups beside them.
    static PlFigures figuresOf(const std::vector<PlLedgerTotal> &totals,
                               const std::vector<PlCustomGroup> &customGroups);

private:
    struct Company
    {
        bool itemWise = false;
        QString booksFrom;
    };
    QCoro::Task<Company> company(QString companyGuid);

    ReportContext &m_context;
};

} // namespace zuvo
