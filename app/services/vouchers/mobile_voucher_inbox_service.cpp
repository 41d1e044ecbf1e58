#include "services/vouchers/mobile_voucher_inbox_service.h"

#include "config/app_config.h"
#include "services/api/voucher_masters_api.h"
#include "services/sync/sync_exception.h"
#include "services/sync/sync_ports.h"
#include "services/vouchers/cloud_voucher_queue_service.h"
#include "utils/clock.h"
#include "utils/log.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace zuvo {

namespace {

QString inboxErrorText(const std::exception_ptr &error)
{
    return log::redact(log::errorText(error));
}

} // namespace

MobileVoucherInboxService::Ports MobileVoucherInboxService::defaultPorts()
{
    auto writer = std::make_shared<TallyVoucherWriterService>(AppConfig::tallyUrl(), kPostTimeout);
    return {
        [](QString deviceId, QString userId) {
            return CloudVoucherQueueService::instance().fetchQueuedAndMarkFetched(deviceId, userId);
        },
        [](QStringList remoteIds, QString deviceId, QString userId) {
            return CloudVoucherQueueService::instance().returnToQueue(remoteIds, deviceId, userId);
        },
        [](QString remoteId, QString companyGuid, std::optional<QString> tallyId, QString userId) {
            return CloudVoucherQueueService::instance().markPosted(remoteId, companyGuid, tallyId, userId);
        },
        [](QString remoteId, QString error, QString companyGuid, QString userId) {
            return CloudVoucherQueueService::instance().markFailed(remoteId, error, companyGuid, userId);
        },
        [](PendingVoucherRow row) {
            return LocalVoucherInboxService::instance().saveFetched(std::move(row));
        },
        [](QString companyGuid) { return VoucherMastersApi::instance().fetch(companyGuid); },
        [writer](SalesVoucherPayload payload) { return writer->postSalesVoucher(std::move(payload)); },
        []() -> QCoro::Task<std::optional<AccountMembership>> {
            const auto confirm = SyncPorts::instance().confirmedMembership;
            if (!confirm)
                co_return std::nullopt;
            std::optional<AccountMembership> membership = co_await confirm();
            co_return membership;
        },
    };
}

MobileVoucherInboxService::MobileVoucherInboxService() : MobileVoucherInboxService(defaultPorts()) {}

MobileVoucherInboxService::MobileVoucherInboxService(Ports ports) : m_ports(std::move(ports)) {}

QCoro::Task<FetchResult> MobileVoucherInboxService::fetchNew(QString userId)
{
    const QString deviceId = u"win-"_s + QString::number(Clock::instance().nowMs());
    std::vector<PendingVoucherRow> claimed;
    std::exception_ptr claimError;
    try {
        claimed = co_await m_ports.claimQueued(deviceId, userId);
    } catch (...) {
        claimError = std::current_exception();
    }
    if (claimError)
        co_return FetchResult::error(u"Cloud fetch failed: "_s + inboxErrorText(claimError));

    LocalVoucherInboxService &inbox = LocalVoucherInboxService::instance();
    int alreadyKnown = 0;
    size_t stored = 0;
    std::exception_ptr storeError;
    try {
        for (; stored < claimed.size(); ++stored) {
            const InboxCounts before = co_await inbox.counts(userId);
            co_await m_ports.saveFetched(claimed[stored]);
            const InboxCounts after = co_await inbox.counts(userId);
            if (after.total() <= before.total())
                ++alreadyKnown;
        }
    } catch (...) {
        storeError = std::current_exception();
    }
    if (storeError) {
        // What this fetch claimed and could not keep goes back to the queue, so no voucher is left
        // "fetched" in the cloud with no inbox holding it.
        QStringList unstored;
        for (size_t i = stored; i < claimed.size(); ++i)
            unstored << claimed[i].remote_id;
        log::line(log::kCloudVouchers,
                  u"storing claimed vouchers failed; returning %1 to the queue: "_s.arg(unstored.size()) +
                      inboxErrorText(storeError));
        std::exception_ptr returnError;
        try {
            co_await m_ports.returnToQueue(unstored, deviceId, userId);
        } catch (...) {
            returnError = std::current_exception();
        }
        if (returnError)
            log::line(log::kCloudVouchers,
                      u"returning claimed vouchers failed: "_s + inboxErrorText(returnError));
        std::rethrow_exception(storeError);
    }
    co_return FetchResult::ok(int(claimed.size()), alreadyKnown);
}

QCoro::Task<VoucherMasters> MobileVoucherInboxService::_mastersFor(QString companyGuid)
{
    if (const auto cached = m_masters.constFind(companyGuid); cached != m_masters.constEnd())
        co_return VoucherMasters(*cached);
    VoucherMasters masters = co_await m_ports.fetchMasters(companyGuid);
    m_masters.insert(companyGuid, masters);
    co_return masters;
}

QCoro::Task<std::vector<TargetCompany>> MobileVoucherInboxService::pendingTargetCompanies(QString userId)
{
    const std::vector<LocalInboxVoucher> rows =
        co_await LocalVoucherInboxService::instance().listPending(userId);
    std::vector<TargetCompany> targets;
    QSet<QString> seen;
    for (const LocalInboxVoucher &row : rows) {
        if (seen.contains(row.company_guid))
            continue;
        seen.insert(row.company_guid);
        std::optional<VoucherMasters> masters;
        try {
            masters = co_await _mastersFor(row.company_guid);
        } catch (...) {
            // The company is left out of the check; its vouchers fail resolution with a clear text.
            log::line(log::kTally, u"no masters for company "_s + row.company_guid + u": "_s +
                                       inboxErrorText(std::current_exception()));
        }
        if (!masters)
            continue;
        const auto name = masters->company.find("company_name");
        if (name == masters->company.end() || !name->is_string() || name->get<std::string>().empty())
            continue;
        targets.push_back(TargetCompany{row.company_guid, QString::fromStdString(name->get<std::string>())});
    }
    co_return targets;
}

bool MobileVoucherInboxService::_isTransient(const QString &text)
{
    const QString lower = text.toLower();
    for (const char *word : {"network", "socket", "timeout", "connection", "refused"})
        if (lower.contains(QLatin1String(word)))
            return true;
    return false;
}

QCoro::Task<> MobileVoucherInboxService::_markBothFailed(QString remoteId, QString companyGuid, QString text,
                                                         QString userId)
{
    co_await LocalVoucherInboxService::instance().markFailed(remoteId, text);
    std::exception_ptr cloudError;
    try {
        co_await m_ports.markCloudFailed(remoteId, text, companyGuid, userId);
    } catch (...) {
        cloudError = std::current_exception();
    }
    if (cloudError) // the local row holds the failure; the cloud row is marked at the next write
        log::line(log::kCloudVouchers, u"marking "_s + remoteId + u" failed in the cloud did not work: "_s +
                                           inboxErrorText(cloudError));
}

QCoro::Task<WriteResult>
MobileVoucherInboxService::writePending(QString userId, std::optional<QSet<QString>> companyGuids,
                                        std::function<void(WriteProgress)> onProgress)
{
    const std::optional<AccountMembership> membership = co_await m_ports.confirmedMembership();
    if (!membership || !membership->canSyncData())
        throw SyncException::roleRestricted();

    const std::vector<LocalInboxVoucher> pending =
        co_await LocalVoucherInboxService::instance().listPending(userId);
    std::vector<LocalInboxVoucher> rows;
    for (const LocalInboxVoucher &row : pending)
        if (!companyGuids || companyGuids->contains(row.company_guid))
            rows.push_back(row);

    WriteResult result;
    const int total = int(rows.size());
    for (int i = 0; i < total; ++i) {
        const LocalInboxVoucher row = rows[size_t(i)];
        if (onProgress)
            onProgress(WriteProgress{i + 1, total, row.remote_id});
        const Resolved resolved = co_await _resolve(row);
        if (!resolved.payload) {
            co_await _markBothFailed(row.remote_id, row.company_guid, resolved.error, userId);
            ++result.failed;
            continue;
        }
        _debugDumpBeforePost(row, *resolved.payload);
        std::optional<TallyWriteResult> posted;
        std::exception_ptr postError;
        try {
            posted = co_await m_ports.post(*resolved.payload);
        } catch (...) {
            postError = std::current_exception();
        }
        if (postError) {
            co_await _markBothFailed(row.remote_id, row.company_guid,
                                     u"Post failed: "_s + inboxErrorText(postError), userId);
            ++result.failed;
            continue;
        }
        if (posted->success) {
            if (posted->warning)
                log::line(u"Voucher "_s + row.remote_id + u": "_s + *posted->warning);
            co_await LocalVoucherInboxService::instance().markSuccess(row.remote_id, posted->tallyVoucherId);
            co_await m_ports.markPosted(row.remote_id, row.company_guid, posted->tallyVoucherId, userId);
            ++result.posted;
            continue;
        }
        const QString text = posted->error.value_or(u"Tally rejected the voucher"_s);
        if (_isTransient(text)) {
            ++result.transient;
            continue;
        }
        co_await _markBothFailed(row.remote_id, row.company_guid, text, userId);
        ++result.failed;
    }
    co_return result;
}

} // namespace zuvo
