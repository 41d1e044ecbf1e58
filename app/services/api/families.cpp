// The thin book families: each fixes a method name, its parameter keys in order and the member it
// reads.
#include "models/api/api_reading.h"
#include "services/api/api_client.h"
#include "services/api/ask_zuvo_api.h"
#include "services/api/bill_wise_api.h"
#include "services/api/cached_api_client.h"
#include "services/api/creditors_api.h"
#include "services/api/debtors_api.h"
#include "services/api/duties_taxes_api.h"
#include "services/api/ledger_api.h"
#include "services/api/reports_api.h"
#include "services/api/voucher_api.h"
#include "services/api/voucher_masters_api.h"

namespace zuvo {

namespace {

// Hands back the client's task without awaiting it; the methods below await it and let its errors
// pass to their own callers. They take their strings by value because a coroutine can go on after
// the calling expression has ended, when a reference to a temporary would dangle.
QCoro::Task<Json> rpc(QString method, Json params)
{
    return ApiClient::instance().rpc(std::move(method), std::move(params));
}

} // namespace

// Defines instance() with a function-local static, built on the first call and, by the language's
// rule, only once even when threads race for it. The constructors are private, so the object has
// to be made inside a member.
#define ZUVO_INSTANCE(Cls)                                                                                   \
    Cls &Cls::instance()                                                                                     \
    {                                                                                                        \
        static Cls api;                                                                                      \
        return api;                                                                                          \
    }
ZUVO_INSTANCE(BillWiseApi)
ZUVO_INSTANCE(DebtorsApi)
ZUVO_INSTANCE(CreditorsApi)
ZUVO_INSTANCE(DutiesTaxesApi)
ZUVO_INSTANCE(LedgerApi)
ZUVO_INSTANCE(VoucherApi)
ZUVO_INSTANCE(VoucherMastersApi)
ZUVO_INSTANCE(ReportsApi)
ZUVO_INSTANCE(AskZuvoApi)
#undef ZUVO_INSTANCE

QCoro::Task<Json> BillWiseApi::getBillWiseOutstandingLedgers(QString companyGuid, QString groupName,
                                                             QString fromDate, QString toDate)
{
    // The dates travel as the caller's text; nothing here parses them or checks their order.
    const Json params = Json{{"companyGuid", json::str(companyGuid)},
                             {"groupName", json::str(groupName)},
                             {"fromDate", json::str(fromDate)},
                             {"toDate", json::str(toDate)}};
    const Json data = co_await rpc(QStringLiteral("getBillWiseOutstandingLedgers"), params);
    // The caller gets the ledgers list alone; other members of the reply are dropped.
    co_return api::listOfMaps(data, "ledgers");
}

QCoro::Task<Json> BillWiseApi::getBillWiseDetail(QString companyGuid, QString ledgerName, QString fromDate,
                                                 QString toDate, QString ledgerType)
{
    // Unlike the ledger list above, this call names one ledger and also sends ledgerType, which is
    // passed on unchecked.
    const Json params = Json{{"companyGuid", json::str(companyGuid)},
                             {"ledgerName", json::str(ledgerName)},
                             {"fromDate", json::str(fromDate)},
                             {"toDate", json::str(toDate)},
                             {"ledgerType", json::str(ledgerType)}};
    const Json data = co_await rpc(QStringLiteral("getBillWiseDetail"), params);
    co_return api::listOfMaps(data, "bills");
}

QCoro::Task<DebtorsAgeing> DebtorsApi::getDebtorsAgeing(QString companyGuid, QString asOfDate)
{
    const Json params = Json{{"companyGuid", json::str(companyGuid)}, {"asOfDate", json::str(asOfDate)}};
    // Goes through the reply cache, so a repeated call with the same company, date and account may
    // be answered without a request and show the figures of the earlier reply.
    const Json data = co_await CachedApiClient::instance().rpc(QStringLiteral("getDebtorsAgeing"), params);
    co_return DebtorsAgeing::fromJson(data);
}

QCoro::Task<CreditorsAgeing> CreditorsApi::getCreditorsAgeing(QString companyGuid, QString asOfDate)
{
    const Json params = Json{{"companyGuid", json::str(companyGuid)}, {"asOfDate", json::str(asOfDate)}};
    // Takes the same parameters as the debtors' ageing but bypasses the reply cache.
    const Json data = co_await rpc(QStringLiteral("getCreditorsAgeing"), params);
    co_return CreditorsAgeing::fromJson(data);
}

QCoro::Task<TaxLedgers> DutiesTaxesApi::getTaxLedgers(QString companyGuid, QString asOfDate)
{
    const Json params = Json{{"companyGuid", json::str(companyGuid)}, {"asOfDate", json::str(asOfDate)}};
    const Json data = co_await rpc(QStringLiteral("getTaxLedgers"), params);
    // The whole reply goes to fromJson; this method picks no member itself.
    co_return TaxLedgers::fromJson(data);
}

QCoro::Task<Json> LedgerApi::fetchLedgerNames(QString companyGuid, std::optional<QString> searchQuery,
                                              std::optional<QString> selectedGroup)
{
    // Not const, since the two filters are added only when set. A search with no group sends
    // companyGuid and searchQuery and leaves selectedGroup out, while a filter set to an empty
    // string still gets its key.
    Json params = {{"companyGuid", json::str(companyGuid)}};
    if (selectedGroup)
        params["selectedGroup"] = json::str(*selectedGroup);
    if (searchQuery)
        params["searchQuery"] = json::str(*searchQuery);
    const Json data = co_await rpc(QStringLiteral("getLedgerNames"), params);
    co_return api::listOfMaps(data, "ledgers");
}

QCoro::Task<QStringList> LedgerApi::fetchDistinctGroups(QString companyGuid)
{
    const Json params = Json{{"companyGuid", json::str(companyGuid)}};
    const Json data = co_await rpc(QStringLiteral("getLedgerGroups"), params);
    // Groups are plain strings, so this list is read as texts and not as objects.
    co_return api::listOfTexts(data, "groups");
}

QCoro::Task<Json> LedgerApi::getLedgerVouchers(QString companyGuid, QString ledgerName, QString fromDate,
                                               QString toDate)
{
    const Json params = Json{{"companyGuid", json::str(companyGuid)},
                             {"ledgerName", json::str(ledgerName)},
                             {"fromDate", json::str(fromDate)},
                             {"toDate", json::str(toDate)}};
    const Json data = co_await rpc(QStringLiteral("getLedgerVouchers"), params);
    co_return api::listOfMaps(data, "vouchers");
}

QCoro::Task<double> LedgerApi::getOpeningBalance(QString companyGuid, QString ledgerName, QString fromDate)
{
    // Only a start date is sent, and the answer is a single number read from the member opening.
    const Json params = Json{{"companyGuid", json::str(companyGuid)},
                             {"ledgerName", json::str(ledgerName)},
                             {"fromDate", json::str(fromDate)}};
    const Json data = co_await rpc(QStringLiteral("getLedgerOpeningBalance"), params);
    co_return api::strictNumber(data, "opening");
}

QCoro::Task<Json> VoucherApi::fetchVouchersOfType(QString companyGuid, QString voucherType, QString fromDate,
                                                  QString toDate, QString partySide)
{
    // All five keys are sent on each call; an empty partySide is not left out.
    const Json params = Json{{"companyGuid", json::str(companyGuid)},
                             {"voucherType", json::str(voucherType)},
                             {"fromDate", json::str(fromDate)},
                             {"toDate", json::str(toDate)},
                             {"partySide", json::str(partySide)}};
    const Json data = co_await rpc(QStringLiteral("getVouchersOfType"), params);
    co_return api::listOfMaps(data, "vouchers");
}

QCoro::Task<std::optional<Json>> VoucherApi::getVoucherHeader(QString companyGuid, QString voucherGuid)
{
    const Json params =
        Json{{"companyGuid", json::str(companyGuid)}, {"voucherGuid", json::str(voucherGuid)}};
    const Json data = co_await rpc(QStringLiteral("getVoucherHeader"), params);
    const auto it = data.find("header");
    // A header that is absent, null or not an object gives nullopt, distinct from a failed
    // request, which throws. An empty object still counts as a header.
    if (it == data.end() || !it->is_object())
        co_return std::nullopt;
    co_return *it;
}

QCoro::Task<Json> VoucherApi::fetchVoucherEntries(QString companyGuid, QString voucherGuid)
{
    const Json params =
        Json{{"companyGuid", json::str(companyGuid)}, {"voucherGuid", json::str(voucherGuid)}};
    const Json data = co_await rpc(QStringLiteral("getVoucherEntries"), params);
    // The header is not fetched here; getVoucherHeader takes the same two parameters for that.
    co_return api::listOfMaps(data, "entries");
}

QCoro::Task<VoucherMasters> VoucherMastersApi::fetch(QString companyGuid)
{
    // The company is the only parameter, so one request brings the whole set and nothing narrows
    // it.
    const Json params = Json{{"companyGuid", json::str(companyGuid)}};
    const Json data = co_await rpc(QStringLiteral("getVoucherMasters"), params);
    co_return VoucherMasters::fromJson(data);
}

QCoro::Task<Json> ReportsApi::getReportPeriods(QString companyGuid, QString type)
{
    const Json params = Json{{"companyGuid", json::str(companyGuid)}, {"type", json::str(type)}};
    const Json data = co_await rpc(QStringLiteral("getReportPeriods"), params);
    co_return api::listOfMaps(data, "periods");
}

QCoro::Task<std::vector<Report>> ReportsApi::getReportLines(QString companyGuid, QString type,
                                                            QString startDate, QString endDate)
{
    const Json params = Json{{"companyGuid", json::str(companyGuid)},
                             {"type", json::str(type)},
                             {"startDate", json::str(startDate)},
                             {"endDate", json::str(endDate)}};
    const Json data = co_await rpc(QStringLiteral("getReportLines"), params);
    // The rows are held as JSON first so that their count can size the vector; each row then
    // becomes one Report, in the same order.
    const Json lines = api::listOfMaps(data, "lines");
    std::vector<Report> reports;
    reports.reserve(lines.size());
    for (const Json &line : lines)
        reports.push_back(Report::fromMap(line));
    co_return reports;
}

Json AskZuvoApi::readQueryParams(const QString &companyGuid, const QString &sql, const Json &args)
{
    // Null args become an empty array, so the args key is present and not null on each request:
    // null is sent as [], while an array of two values goes out as those two.
    return Json{{"companyGuid", json::str(companyGuid)},
                {"sql", json::str(sql)},
                {"args", args.is_null() ? Json::array() : args}};
}

QCoro::Task<Json> AskZuvoApi::runReadQuery(QString companyGuid, QString sql, Json args)
{
    const Json params = readQueryParams(companyGuid, sql, args);
    // Not const, because std::move on a const value cannot move from it, and a reply may hold many
    // rows.
    Json data = co_await rpc(QStringLiteral("runReadQuery"), params);
    Json rows = api::listOfMaps(std::move(data), "rows");
    co_return rows;
}

QCoro::Task<Json> AskZuvoApi::getCompanyMeta(QString companyGuid)
{
    const Json params = Json{{"companyGuid", json::str(companyGuid)}};
    // Returned whole: no member is picked and its shape is not checked.
    co_return co_await rpc(QStringLiteral("getCompanyMeta"), params);
}

} // namespace zuvo
