// What the balance sheet adds to its ledgers, as Tally's Balance Sheet does: the closing stock under
// Current Assets, and in the Profit & Loss A/c the profit of every period before the one shown
// (apart from the period's own), the profit-and-loss ledgers having closed into it.
#include "reports/profit_loss/pl_statement.h"
#include "reports/report_helpers.h"
#include "reports/statements/balance_sheet_report.h"

namespace zuvo {

using namespace reports;
using namespace statements;

namespace {

double totalOf(const std::vector<PlLedgerTotal> &totals)
{
    double sum = 0;
    for (const PlLedgerTotal &t : totals)
        sum += t.amount;
    return sum;
}

} // namespace

QCoro::Task<_BsStatementFigures> BalanceSheetReport::_bsStatementFigures(std::shared_ptr<LocalDatabase>,
                                                                         QString companyGuid,
                                                                         QString periodStart, QString asOn,
                                                                         _BsProfitAndLoss book)
{
    PlStatement pl(m_context);
    const QString booksFrom = co_await pl.booksFrom(companyGuid);
    // The books open on their first day with the items' opening stock; a period that starts later
    // has earlier years, whose profit the Profit & Loss A/c holds as it opens.
    const QString openCut = booksFrom.isEmpty() ? QStringLiteral("00000000") : _dayBefore(booksFrom);
    const bool earlierYears = !booksFrom.isEmpty() && periodStart > booksFrom;
    const QString periodCut = earlierYears ? _dayBefore(periodStart) : openCut;
    const std::vector<PlLedgerTotal> before =
        co_await pl.ledgerTotals(companyGuid, QStringLiteral("00000000"), _dayBefore(periodStart), false);
    const std::vector<PlLedgerTotal> within = co_await pl.ledgerTotals(companyGuid, periodStart, asOn, false);
    const double openings = co_await pl.ledgerOpenings(companyGuid);
    const QStringList dates{openCut, periodCut, asOn};
    const std::vector<double> stock = co_await pl.stockValues(companyGuid, dates);

    _BsStatementFigures f;
    f.closingStock = stock[2];
    const double earlier = totalOf(before) + (earlierYears ? openings : 0) + stock[1] - stock[0];
    const double current = totalOf(within) + (earlierYears ? 0 : openings) + stock[2] - stock[1];
    f.profitAndLoss.openingBalance = book.openingBalance + earlier;
    f.profitAndLoss.currentPeriod = current;
    f.profitAndLoss.transferred = book.transferred;
    co_return f;
}

} // namespace zuvo
