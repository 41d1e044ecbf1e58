// The export operations of TallyService: build the request, send it with the default time limit,
// hand back the reply text unchanged.

#include "services/tally/tally_requests.h"
#include "services/tally/tally_service.h"

namespace zuvo {

// Like every call here, this keeps its parameters by value, so the strings live in the coroutine's
// own frame while the reply is awaited. There is no retry: an exception from getTallyData goes
// straight to the caller.
QCoro::Task<QString> TallyService::getAllGroups(QString companyName, qint64 alterId)
{
    co_return co_await getTallyData(TallyRequests::groups(companyName, alterId));
}

QCoro::Task<QString> TallyService::getAllLedgers(QString companyName, qint64 alterId, QString fromDate,
                                                 QString toDate)
{
    // Both dates lose their dashes on the way in, so 2024-04-01 goes out as 20240401, and a date
    // already in that form passes unchanged.
    co_return co_await getTallyData(
        TallyRequests::ledgers(companyName, alterId, toTallyDate(fromDate), toTallyDate(toDate)));
}

QCoro::Task<QString> TallyService::getAllStockItems(QString companyName, qint64 alterId)
{
    co_return co_await getTallyData(TallyRequests::stockItems(companyName, alterId));
}

QCoro::Task<QString> TallyService::getAllStockGroups(QString companyName, qint64 alterId)
{
    co_return co_await getTallyData(TallyRequests::stockGroups(companyName, alterId));
}

QCoro::Task<QString> TallyService::getAllGodowns(QString companyName, qint64 alterId)
{
    co_return co_await getTallyData(TallyRequests::godowns(companyName, alterId));
}

QCoro::Task<QString> TallyService::getVoucherTypes(QString companyName, qint64 alterId)
{
    co_return co_await getTallyData(TallyRequests::voucherTypes(companyName, alterId));
}

QCoro::Task<QString> TallyService::getCompanies()
{
    co_return co_await getTallyData(TallyRequests::companies());
}

QCoro::Task<QString> TallyService::getTrialBalance(QString companyName, QString fromDate, QString toDate)
{
    // The dates are handed to reportEnvelope as the caller gave them, without the toTallyDate step
    // of getAllLedgers.
    co_return co_await getTallyData(
        TallyRequests::reportEnvelope(QStringLiteral("Trial Balance"), companyName, fromDate, toDate));
}

QCoro::Task<QString> TallyService::getProfitAndLoss(QString companyName, QString fromDate, QString toDate)
{
    // The three report calls differ only in this name, which selects the report, so changing the
    // text changes what is requested.
    co_return co_await getTallyData(
        TallyRequests::reportEnvelope(QStringLiteral("Profit and Loss"), companyName, fromDate, toDate));
}

QCoro::Task<QString> TallyService::getBalanceSheet(QString companyName, QString fromDate, QString toDate)
{
    co_return co_await getTallyData(
        TallyRequests::reportEnvelope(QStringLiteral("Balance Sheet"), companyName, fromDate, toDate));
}

} // namespace zuvo
