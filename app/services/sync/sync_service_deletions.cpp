// Vouchers deleted in Tally: Tally keeps no trace of them and their alteration numbers cannot be
// asked for, so the incremental sync compares the GUIDs Tally lists with the GUIDs the cloud holds.
// The other direction of the same comparison is what Tally holds and the cloud lacks. Both lists
// run from the books' first month to a reach well past today, as post-dated vouchers do.

#include "services/cloud/aws_sync_service.h"
#include "services/sync/sync_exception.h"
#include "services/sync/sync_service.h"
#include "services/tally/parser/tally_xml_parse_exception.h"
#include "services/tally/tally_voucher_requests.h"
#include "utils/clock.h"
#include "utils/log.h"

#include <QCoroFuture>
#include <QDate>
#include <QFuture>
#include <QSet>
#include <QtConcurrent>
#include <algorithm>
#include <optional>
#include <utility>

namespace zuvo {

namespace {

// The window of the full sync: the books' first month up to the last day a voucher window reaches;
// none when the start date does not read as a date.
std::optional<std::pair<QString, QString>> deletionWindow(const QString &startDate, const QString &reach)
{
    const QDate start =
        QDate::fromString(TallyService::toTallyDate(startDate).left(8), QStringLiteral("yyyyMMdd"));
    if (!start.isValid())
        return std::nullopt;
    return std::make_pair(SyncService::_formatDate(QDate(start.year(), start.month(), 1)), reach);
}

// Years past the current month that a window reaches: a cheque or a bill dated ahead is the books'
// too, and Tally answers a window with no voucher in it at once.
constexpr int kPostDatedYears = 25;

} // namespace

QString SyncService::booksReachYmd()
{
    const QDate today = Clock::instance().now().toLocalTime().date();
    const QDate month = QDate(today.year(), today.month(), 1).addYears(kPostDatedYears);
    return _formatDate(month.addMonths(1).addDays(-1));
}

QCoro::Task<QDate> SyncService::lastVoucherMonth(QString companyName, QDate startMonth)
{
    const QDate today = Clock::instance().now().toLocalTime().date();
    const QDate thisMonth(today.year(), today.month(), 1);
    QDate last = thisMonth;
    const QDate after = std::max(thisMonth.addMonths(1), startMonth);
    const std::optional<QString> latest =
        co_await m_tally.latestVoucherDate(companyName, _formatDate(after), booksReachYmd());
    if (latest) {
        const QDate day = QDate::fromString(*latest, QStringLiteral("yyyyMMdd"));
        if (day.isValid() && day >= after)
            last = QDate(day.year(), day.month(), 1);
    }
    co_return last;
}

QCoro::Task<SyncService::NewVouchers>
SyncService::_syncDeletedVouchers(QString companyName, QString companyGuid, QString startDate)
{
    QCoro::Task<TallyService::GuidList> tallyList = _listTallyVoucherGuids(companyName, startDate);
    const Unlisted compared = co_await _removeUnlistedVouchers(companyGuid, startDate, std::move(tallyList));
    co_return compared.removed;
}

QCoro::Task<TallyService::GuidList> SyncService::_listTallyVoucherGuids(QString companyName,
                                                                        QString startDate)
{
    const auto window = deletionWindow(startDate, booksReachYmd());
    if (!window)
        throw SyncException::invalidStartDate(startDate);
    const QString request = TallyVoucherRequests::voucherGuids(companyName, window->first, window->second);
    co_return co_await m_tally.readVoucherGuidList(request);
}

QCoro::Task<SyncService::Unlisted>
SyncService::_removeUnlistedVouchers(QString companyGuid, QString startDate,
                                     QCoro::Task<TallyService::GuidList> tallyList,
                                     QStringList deletedInTally, std::function<void()> afterCloudRead)
{
    // The cloud's list is read while Tally builds its own; a failure of Tally's still comes first
    // (an unreadable start date fails Tally's list too), also one found in reading it.
    const auto window = deletionWindow(startDate, booksReachYmd());
    QCoro::Task<std::shared_ptr<TallyGuidSet>> storedTask;
    if (window)
        storedTask = m_cloud.getVoucherGuidSetBetween(companyGuid, window->first, window->second);
    // What the caller queues behind the read starts before any wait here: every wait below can
    // finish at once (Tally's list and a small comparison are often done), and the removal's
    // transaction must never open before the queued work that it settles first.
    if (afterCloudRead)
        afterCloudRead();
    TallyService::GuidList listed;
    std::exception_ptr tallyFailure;
    try {
        listed = co_await tallyList;
    } catch (...) {
        tallyFailure = std::current_exception();
    }
    std::shared_ptr<TallyGuidSet> stored;
    std::exception_ptr cloudFailure;
    if (window) {
        try {
            stored = co_await storedTask;
        } catch (...) {
            cloudFailure = std::current_exception();
        }
    }
    if (tallyFailure)
        std::rethrow_exception(tallyFailure);
    if (!listed.failure.empty())
        throw TallyXmlParseException(listed.failure);
    if (cloudFailure)
        std::rethrow_exception(cloudFailure);
    if (!window)
        throw SyncException::invalidStartDate(startDate);
    // Sorted and compared off the UI thread: a large company lists a million GUIDs.
    struct Difference
    {
        QStringList unlisted, unstored;
    };
    const std::shared_ptr<TallyGuidSet> tallyGuids = listed.guids;
    const std::function<Difference()> compare = [tallyGuids, stored]() {
        tallyGuids->seal();
        return Difference{stored->notIn(*tallyGuids), tallyGuids->notIn(*stored)};
    };
    QFuture<Difference> comparing = QtConcurrent::run(compare);
    const Difference compared = co_await comparing;
    const QString from = window->first;
    const QString to = window->second;
    log::line(log::kIncr, QStringLiteral("Tally lists ") + QString::number(listed.listed) +
                              QStringLiteral(" voucher(s) from ") + from + QStringLiteral(" to ") + to +
                              QStringLiteral(", the cloud holds ") + QString::number(stored->size()) +
                              QStringLiteral(": ") + QString::number(compared.unlisted.size()) +
                              QStringLiteral(" deleted in Tally, ") + QString::number(deletedInTally.size()) +
                              QStringLiteral(" written as deleted, ") +
                              QString::number(compared.unstored.size()) +
                              QStringLiteral(" not in the cloud"));
    Unlisted result;
    QStringList gone;
    if (listed.listed == 0 && !compared.unlisted.isEmpty())
        // A company emptied in Tally is far less likely than a wrong answer; the full sync settles it.
        log::line(
            log::kIncr,
            QStringLiteral("Tally listed no vouchers at all — nothing unlisted removed from the cloud"));
    else
        gone = compared.unlisted;
    // A tombstone is Tally's own word that the voucher is gone, listed or not.
    const QSet<QString> unlisted(gone.cbegin(), gone.cend());
    for (const QString &guid : deletedInTally)
        if (!unlisted.contains(guid))
            gone << guid;
    const QSet<QString> tombstones(deletedInTally.cbegin(), deletedInTally.cend());
    for (const QString &guid : compared.unstored)
        if (!tombstones.contains(guid))
            result.unstored << guid;
    if (gone.isEmpty())
        co_return result;
    co_await settleCloudTail();
    const VoucherRemoval removed = co_await m_cloud.deleteVoucherModels(gone, companyGuid);
    if (removed.vouchers == 0)
        co_return result;
    noteBooksChanged(removed.earliestDate ? TallyService::toTallyDate(*removed.earliestDate)
                                          : TallyService::toTallyDate(startDate));
    if (!removed.stockItemNames.isEmpty()) {
        const std::map<QString, QString> itemGuids = co_await m_cloud.getStockItemGuidByNameMap(companyGuid);
        for (const QString &name : removed.stockItemNames)
            if (auto it = itemGuids.find(name); it != itemGuids.end())
                result.removed.stockItemGuids.insert(it->second);
    }
    result.removed.count = int(removed.vouchers);
    result.removed.earliestDate = removed.earliestDate;
    log::line(log::kIncr, QStringLiteral("removed ") + QString::number(removed.vouchers) +
                              QStringLiteral(" voucher(s) deleted in Tally"));
    co_return result;
}

} // namespace zuvo
