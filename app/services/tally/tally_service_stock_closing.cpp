// Month-end stock closing: per month one collection request (item closing) and one stock summary
// (godown and batch rows), two months in flight at a time.

#include "services/tally/parser/tally_xml_parser.h"
#include "services/tally/tally_service.h"
#include "services/tally/tally_voucher_requests.h"
#include "utils/clock.h"
#include "utils/log.h"

#include <QDate>
#include <stdexcept>

namespace zuvo {

namespace {

// Plain functions, not lambdas in the coroutine frames: see utils/coro.h.
void appendClosing(TallyService::StockClosingBalances &all, TallyService::StockClosingBalances &part)
{
    // Items and rows are moved, not copied, so the part must not be read again after this call.
    for (auto &item : part.items)
        all.items.push_back(std::move(item));
    for (auto &row : part.godowns)
        all.godowns.push_back(std::move(row));
    all.failedMonths += part.failedMonths;
}

// Removes items without a GUID once all months are merged; godown rows and failed months stay as
// they are.
void dropUnnamedItems(TallyService::StockClosingBalances &all)
{
    std::erase_if(all.items, [](const StockItemClosingData &item) { return item.stock_item_guid.isEmpty(); });
}

} // namespace

// Characters 1-4 are the year and 5-6 the month; the day is ignored. With today in April 2024,
// "20240215" gives windows ending 20240229, 20240331 and 20240430. A start after the current month
// gives none.
std::vector<MonthEntry> TallyService::buildMonthsFrom(const QString &startDate)
{
    if (startDate.size() < 6)
        return {};
    bool yearOk = false;
    bool monthOk = false;
    int year = startDate.left(4).toInt(&yearOk);
    int month = startDate.mid(4, 2).toInt(&monthOk);
    if (!yearOk || !monthOk)
        throw std::invalid_argument("Invalid start date: " + startDate.toStdString());
    // The local date decides which month is current, so the last window depends on the machine's
    // time zone.
    const QDate today = Clock::instance().now().toLocalTime().date();
    std::vector<MonthEntry> months;
    while (year < today.year() || (year == today.year() && month <= today.month())) {
        // Each window opens on 1 April of its financial year: February 2024 starts at 20230401,
        // April 2024 at 20240401.
        const int fyStart = month >= 4 ? year : year - 1;
        const int lastDay = QDate(year, month, 1).daysInMonth();
        months.push_back(
            {QString::number(fyStart) + QStringLiteral("0401"), QStringLiteral("%1%2%3")
                                                                    .arg(year)
                                                                    .arg(month, 2, 10, QLatin1Char('0'))
                                                                    .arg(lastDay, 2, 10, QLatin1Char('0'))});
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    return months;
}

QCoro::Task<TallyService::StockClosingBalances>
TallyService::fetchSingleMonth(QString companyName, MonthEntry month, std::optional<QStringList> guids)
{
    try {
        // The GUIDs narrow only this request. The stock summary below takes none, so its godown
        // rows are not limited to the wanted items here.
        const QString closingRequest =
            guids ? TallyVoucherRequests::stockClosingByGuids(companyName, month, *guids)
                  : TallyVoucherRequests::stockClosing(companyName, month);
        const QString closingReply = co_await getTallyData(closingRequest, kLongTimeout);
        const QString summaryRequest = TallyVoucherRequests::stockSummary(companyName, month);
        // Sent only after the first reply is in, so one month never has two requests open. If
        // either fails, neither half is kept.
        const QString summaryReply = co_await getTallyData(summaryRequest, kLongTimeout);
        StockClosingBalances result;
        result.items = TallyXmlParser::parseStockItemClosingBalances(closingReply);
        // Rows from all months end up in one list, so each is stamped with its month end to stay
        // distinguishable.
        for (StockItemClosingData &item : result.items)
            item.closing_date = month.to_date;
        for (const GodownStockClosing &row : TallyXmlParser::parseGodownStockClosing(summaryReply))
            result.godowns.push_back(row.withDate(month.to_date));
        co_return result;
    } catch (const std::exception &e) {
        log::line(log::kClosing, QStringLiteral("month ending ") + month.to_date +
                                     QStringLiteral(" failed: ") + QString::fromUtf8(e.what()));
    } catch (...) {
        // Catches what is not a std::exception too; anything escaping would end the worker in
        // fetchQueuedMonths and leave its remaining months to the other.
        log::line(log::kClosing, QStringLiteral("month ending ") + month.to_date + QStringLiteral(" failed"));
    }
    // The other months go on; this one is named so the caller can tell it from an empty month.
    StockClosingBalances failed;
    failed.failedMonths << month.to_date;
    co_return failed;
}

// Shared by the two workers of one fetch; results has one slot for each month, at the same index.
struct TallyService::MonthQueue
{
    std::vector<MonthEntry> months;
    std::optional<QStringList> guids;
    size_t next = 0;
    std::vector<StockClosingBalances> results; // by month
};

QCoro::Task<> TallyService::fetchQueuedMonths(QString companyName, std::shared_ptr<MonthQueue> queue)
{
    while (queue->next < queue->months.size()) {
        // The index is taken and advanced before the first wait, so the other worker cannot pick
        // the same month. With no lock, this relies on both workers running on one thread.
        const size_t i = queue->next++;
        StockClosingBalances month = co_await fetchSingleMonth(companyName, queue->months[i], queue->guids);
        queue->results[i] = std::move(month);
    }
}

QCoro::Task<TallyService::StockClosingBalances>
TallyService::fetchMonthsTwoAtATime(QString companyName, std::vector<MonthEntry> months,
                                    std::optional<QStringList> guids)
{
    // Two months in flight: the next one starts as soon as either is done (a month never fails, it
    // is named in its result). The results go in month order.
    auto queue = std::make_shared<MonthQueue>();
    // Sized before months is moved away; afterwards its size could no longer be relied on and the
    // workers would write outside results.
    queue->results.resize(months.size());
    queue->months = std::move(months);
    queue->guids = std::move(guids);
    // A QCoro task starts running when called, so both workers have begun before the first
    // co_await below.
    QCoro::Task<> first = fetchQueuedMonths(companyName, queue);
    QCoro::Task<> second = fetchQueuedMonths(companyName, queue);
    co_await first;
    co_await second;
    StockClosingBalances all;
    for (StockClosingBalances &month : queue->results)
        appendClosing(all, month);
    co_return all;
}

QCoro::Task<TallyService::StockClosingBalances> TallyService::getStockClosingBalances(QString companyName,
                                                                                      QString startDate)
{
    // Arguments named first: see utils/coro.h.
    std::vector<MonthEntry> months = buildMonthsFrom(startDate);
    // Left without a value, which means no filter; that differs from a list that is present but
    // empty.
    const std::optional<QStringList> allItems;
    StockClosingBalances all = co_await fetchMonthsTwoAtATime(companyName, std::move(months), allItems);
    log::line(log::kClosing,
              QStringLiteral("godown rows (raw, no carry-forward): ") + QString::number(all.godowns.size()));
    dropUnnamedItems(all);
    co_return all;
}

QCoro::Task<TallyService::StockClosingBalances>
TallyService::getStockClosingBalancesByGuids(QString companyName, QStringList guids, QString startDate)
{
    guids.removeDuplicates();
    // Ends before the start date is read, so an empty list sends no request and a malformed date
    // goes unreported.
    if (guids.isEmpty())
        co_return StockClosingBalances{};
    // Checked here: a month that fails is only named in the result, a refused GUID must fail the call.
    TallyVoucherRequests::requireGuids(guids);
    // Outside any try, so a malformed date fails the whole call before a request is sent.
    std::vector<MonthEntry> months = buildMonthsFrom(startDate);
    const std::optional<QStringList> wanted = guids;
    StockClosingBalances all = co_await fetchMonthsTwoAtATime(companyName, std::move(months), wanted);
    dropUnnamedItems(all);
    co_return all;
}

} // namespace zuvo
