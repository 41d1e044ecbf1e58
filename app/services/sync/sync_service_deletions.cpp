// Vouchers deleted in Tally: Tally keeps no trace of them and their alteration numbers cannot be
// asked for, so the incremental sync compares the GUIDs Tally lists with the GUIDs the cloud holds.

#include "services/cloud/aws_sync_service.h"
#include "services/sync/sync_exception.h"
#include "services/sync/sync_service.h"
#include "services/tally/parser/tally_xml_parse_exception.h"
#include "services/tally/tally_voucher_requests.h"
#include "utils/clock.h"
#include "utils/log.h"

#include <QCoroFuture>
#include <QDate>
#include <QSet>
#include <QtConcurrent>
#include <optional>
#include <utility>

namespace zuvo {

namespace {

// The window of the full sync: the books' first month up to the end of the current one; none when
// the start date does not read as a date.
std::optional<std::pair<QString, QString>> deletionWindow(const QString &startDate)
{
    const QDate start =
        QDate::fromString(TallyService::toTallyDate(startDate).left(8), QStringLiteral("yyyyMMdd"));
    if (!start.isValid())
        return std::nullopt;
    const QDate today = Clock::instance().now().toLocalTime().date();
    return std::make_pair(
        SyncService::_formatDate(QDate(start.year(), start.month(), 1)),
        SyncService::_formatDate(QDate(today.year(), today.month(), 1).addMonths(1).addDays(-1)));
}

} // namespace

QCoro::Task<SyncService::NewVouchers>
SyncService::_syncDeletedVouchers(QString companyName, QString companyGuid, QString startDate)
{
    QCoro::Task<TallyService::RawReply> tallyList = _listTallyVoucherGuids(companyName, startDate);
    co_return co_await _removeUnlistedVouchers(companyGuid, startDate, std::move(tallyList));
}

QCoro::Task<TallyService::RawReply> SyncService::_listTallyVoucherGuids(QString companyName,
                                                                        QString startDate)
{
    const auto window = deletionWindow(startDate);
    if (!window)
        throw SyncException::invalidStartDate(startDate);
    const QString request = TallyVoucherRequests::voucherGuids(companyName, window->first, window->second);
    co_return co_await m_tally.getTallyReply(request, TallyService::kLongTimeout);
}

QCoro::Task<SyncService::NewVouchers>
SyncService::_removeUnlistedVouchers(QString companyGuid, QString startDate,
                                     QCoro::Task<TallyService::RawReply> tallyList,
                                     QStringList deletedInTally, std::function<void()> afterCloudRead)
{
    // The cloud's list is read while Tally builds its own; a failure of Tally's still comes first
    // (an unreadable start date fails Tally's list too), also one found in reading it.
    const auto window = deletionWindow(startDate);
    QCoro::Task<QStringList> storedTask;
    if (window)
        storedTask = m_cloud.getVoucherGuidsBetween(companyGuid, window->first, window->second);
    // What the caller queues behind the read starts before any wait here: every wait below can
    // finish at once (Tally's list and a small comparison are often done), and the removal's
    // transaction must never open before the queued work that it settles first.
    if (afterCloudRead)
        afterCloudRead();
    TallyService::RawReply reply;
    std::exception_ptr tallyFailure;
    try {
        reply = co_await tallyList;
    } catch (...) {
        tallyFailure = std::current_exception();
    }
    QStringList stored;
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
    // Read off the UI thread: a large company's list runs to many megabytes.
    QFuture<TallyService::GuidListComparison> reading =
        QtConcurrent::run(&TallyService::compareWholeGuidList, reply, stored);
    const TallyService::GuidListComparison compared = co_await reading;
    if (!compared.failure.empty())
        throw TallyXmlParseException(compared.failure);
    if (cloudFailure)
        std::rethrow_exception(cloudFailure);
    if (!window)
        throw SyncException::invalidStartDate(startDate);
    const QString from = window->first;
    const QString to = window->second;
    log::line(log::kIncr, QStringLiteral("Tally lists ") + QString::number(compared.listed) +
                              QStringLiteral(" voucher(s) from ") + from + QStringLiteral(" to ") + to +
                              QStringLiteral(", the cloud holds ") + QString::number(stored.size()) +
                              QStringLiteral(": ") + QString::number(compared.unlisted.size()) +
                              QStringLiteral(" deleted in Tally, ") + QString::number(deletedInTally.size()) +
                              QStringLiteral(" written as deleted"));
    QStringList gone;
    if (compared.listed == 0 && !compared.unlisted.isEmpty())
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
    NewVouchers result;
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
                result.stockItemGuids.insert(it->second);
    }
    result.count = int(removed.vouchers);
    result.earliestDate = removed.earliestDate;
    log::line(log::kIncr, QStringLiteral("removed ") + QString::number(removed.vouchers) +
                              QStringLiteral(" voucher(s) deleted in Tally"));
    co_return result;
}

} // namespace zuvo
