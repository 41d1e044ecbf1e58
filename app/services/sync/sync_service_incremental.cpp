// The incremental sync: only what Tally altered after the highest alteration number stored.

#include "database/database_helper.h"
#include "services/api/cached_api_client.h"
#include "services/cloud/aws_sync_service.h"
#include "services/sync/stock_closing_refetch.h"
#include "services/sync/sync_ports.h"
#include "services/sync/sync_service.h"
#include "services/tally/parser/tally_xml_parser.h"
#include "services/tally/preflight/tally_sync_preflight_service.h"
#include "utils/log.h"

#include <QElapsedTimer>

namespace zuvo {

// The running flag lives with the full sync; both runs set and clear it through these.
bool syncRunningTestAndSet();
void syncRunningClear();

QCoro::Task<SyncResult> SyncService::syncIncrementalData(SyncProgressCallback progress)
{
    co_await _ensureCanSyncData();
    if (!syncRunningTestAndSet()) {
        m_lastOutcome = SyncRunOutcome::busy;
        co_return zeroResult();
    }
    struct Clear
    {
        ~Clear() { syncRunningClear(); }
    } clearOnExit;
    QElapsedTimer started;
    started.start();
    m_writes = {};
    m_lostClosingMonths.clear();
    m_changedSince.reset();
    m_closingSettled = false;

    const SelectedCompany company = co_await readSelectedCompany();
    if (!company.guid || !company.name) {
        syncRunningClear();
        m_lastOutcome = SyncRunOutcome::noCompany;
        co_await logSync(company.guid, company.name.value_or(QStringLiteral("(none)")),
                         QStringLiteral("incremental, no active company selected"), QStringLiteral("FAILED"));
        co_return zeroResult();
    }
    const QString guid = *company.guid;
    const QString name = *company.name;
    SyncProgressReporter report(std::move(progress));
    report(0.01, QStringLiteral("Connecting to Tally & cloud…"));
    m_cloud.resetPendingUdfDescriptions();

    std::exception_ptr failure;
    try {
        co_await m_preflight.ensureSelectedCompanyReady(guid, name);
        const qint64 voucherTypesMax = co_await m_cloud.getMaxAlterId(guid, QStringLiteral("voucher_types"));
        const qint64 groupsMax = co_await m_cloud.getMaxAlterId(guid, QStringLiteral("groups"));
        const qint64 ledgersMax = co_await m_cloud.getMaxAlterId(guid, QStringLiteral("ledgers"));
        const qint64 stockItemsMax = co_await m_cloud.getMaxAlterId(guid, QStringLiteral("stock_items"));
        const qint64 stockGroupsMax = co_await m_cloud.getMaxAlterId(guid, QStringLiteral("stock_groups"));
        const qint64 godownsMax = co_await m_cloud.getMaxAlterId(guid, QStringLiteral("godowns"));
        const qint64 vouchersMax = co_await m_cloud.getMaxAlterId(guid, QStringLiteral("vouchers"));
        report(0.03, QStringLiteral("Checking what changed since last sync…"));

        int mastersChanged = 0;
        report(0.04, QStringLiteral("Syncing godowns…"));
        mastersChanged += co_await _syncGodowns(name, guid, godownsMax);
        report(0.06, QStringLiteral("Syncing groups…"));
        mastersChanged += co_await _syncGroups(name, guid, groupsMax);
        report(0.08, QStringLiteral("Syncing ledgers…"));
        mastersChanged += co_await _syncLedgers(name, guid, company.startDate, company.endDate, ledgersMax);
        report(0.1, QStringLiteral("Syncing stock items…"));
        const QSet<QString> changedItems = co_await _syncStockItems(name, guid, stockItemsMax);
        mastersChanged += int(changedItems.size());
        report(0.12, QStringLiteral("Syncing stock groups…"));
        mastersChanged += co_await _syncStockGroups(name, guid, stockGroupsMax);
        report(0.14, QStringLiteral("Syncing voucher types…"));
        mastersChanged += co_await _syncVoucherTypes(name, guid, voucherTypesMax);
        const QString booksStart = TallyService::toTallyDate(company.startDate);
        if (mastersChanged > 0)
            noteBooksChanged(booksStart);

        report(0.15, QStringLiteral("Syncing vouchers…"));
        const NewVouchers fresh =
            co_await _syncNewVouchersByAlterId(name, guid, vouchersMax, [&report](double f, const QString &m) {
                report(0.15 + 0.7 * f, QStringLiteral("Syncing vouchers · ") + m);
            });

        if (fresh.count > 0)
            noteBooksChanged(fresh.earliestDate ? TallyService::toTallyDate(*fresh.earliestDate) : booksStart);

        const NewVouchers deleted = co_await _syncDeletedVouchers(name, guid, company.startDate);

        // Months an earlier run could not fetch are fetched again, even when nothing else changed.
        const std::optional<QString> refetchSince = StockClosingRefetch::pendingSince(guid);
        if (fresh.count > 0 || mastersChanged > 0 || deleted.count > 0 || refetchSince) {
            log::line(log::kIncr, QStringLiteral("refreshing derived data — newVouchers=") +
                                      QString::number(fresh.count) + QStringLiteral(", mastersChanged=") +
                                      QString::number(mastersChanged));
            report(0.87, QStringLiteral("Syncing stock closing balances…"));
            const QSet<QString> items = changedItems + fresh.stockItemGuids + deleted.stockItemGuids;
            std::optional<QString> earliest = fresh.earliestDate;
            if (deleted.earliestDate && (!earliest || *deleted.earliestDate < *earliest))
                earliest = deleted.earliestDate;
            QString since =
                TallyService::toTallyDate((!changedItems.isEmpty() || !earliest) ? company.startDate : *earliest);
            if (refetchSince) {
                // Every item from the earlier of the two dates: that covers the changed ones too.
                log::line(log::kIncr, QStringLiteral("stock closing from ") + *refetchSince +
                                          QStringLiteral(" was not fetched by an earlier sync — fetching it again"));
                if (*refetchSince < since)
                    since = *refetchSince;
                co_await refreshAllClosing(name, guid, since, since);
            } else {
                co_await _refreshClosingIncremental(name, guid, items, since);
            }
            report(0.92, QStringLiteral("Syncing reports…"));
            if (auto &reports = SyncPorts::instance().syncReports)
                count(co_await reports(name, guid, company.startDate));
        } else {
            log::line(log::kIncr,
                      QStringLiteral("no new vouchers and no master changes — skipping stock closing balances + "
                                     "reports"));
            report(0.95, QStringLiteral("No changes to refresh"));
        }
        report(0.97, QStringLiteral("Linking references…"));
        try {
            co_await m_cloud.resolveForeignKeys(guid);
        } catch (...) {
        }
        count(co_await m_cloud.flushUdfDescriptions(guid));
        requireNothingLost();
        report(1.0, QStringLiteral("Sync complete"));
        co_await logSync(guid, name,
                         QStringLiteral("incremental, duration=") + QString::number(started.elapsed() / 1000) +
                             QStringLiteral("s, groups=0, ledgers=0, stock=0"),
                         QStringLiteral("OK"));
        co_await CachedApiClient::instance().invalidateForCompany(guid);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // What this run already changed would otherwise read as unchanged to the next run.
        if (m_changedSince && !m_closingSettled)
            StockClosingRefetch::rememberSince(guid, *m_changedSince);
        co_await logSync(guid, name, QStringLiteral("incremental, error=") + log::errorText(failure),
                         QStringLiteral("FAILED"));
        std::rethrow_exception(failure);
    }
    m_lastOutcome = SyncRunOutcome::completed;
    co_return zeroResult();
}

QCoro::Task<SyncService::NewVouchers> SyncService::_syncNewVouchersByAlterId(QString companyName, QString companyGuid,
                                                                             qint64 alterId,
                                                                             SyncProgressCallback progress)
{
    progress(0.1, QStringLiteral("Fetching new vouchers…"));
    const QString reply = co_await m_tally.getNewVouchers(companyName, alterId);
    std::vector<Voucher> vouchers = TallyXmlParser::parseVouchers(reply);
    const int n = int(vouchers.size());
    log::line(log::kIncr, QStringLiteral("fetched ") + QString::number(n) +
                              QStringLiteral(" new voucher(s) with alter_id > ") + QString::number(alterId));
    NewVouchers result;
    if (n == 0) {
        progress(1.0, QStringLiteral("No new vouchers"));
        co_return result;
    }
    for (const Voucher &v : vouchers)
        if (!v.date.isEmpty() && (!result.earliestDate || v.date < *result.earliestDate))
            result.earliestDate = v.date;
    const std::map<QString, QString> itemGuids = co_await m_cloud.getStockItemGuidByNameMap(companyGuid);
    for (const Voucher &v : vouchers)
        for (const auto &line : v.inventory_entries)
            if (auto it = itemGuids.find(line.stock_item_name); it != itemGuids.end())
                result.stockItemGuids.insert(it->second);
    progress(0.8, QStringLiteral("Saving ") + QString::number(n) + QStringLiteral(" new vouchers…"));
    count(co_await m_cloud.syncVoucherModels(std::move(vouchers), companyGuid));
    progress(1.0, QStringLiteral("Saved ") + QString::number(n) + QStringLiteral(" new vouchers"));
    log::line(log::kIncr, QStringLiteral("incremental vouchers done — ") + QString::number(n) +
                              QStringLiteral(" saved (alter_id > ") + QString::number(alterId) + QLatin1Char(')'));
    result.count = n;
    co_return result;
}

QCoro::Task<> SyncService::_refreshClosingIncremental(QString companyName, QString companyGuid,
                                                      QSet<QString> itemGuids, QString sinceDate)
{
    if (itemGuids.isEmpty())
        co_return;
    QStringList guids(itemGuids.begin(), itemGuids.end());
    guids.sort();
    sinceDate = TallyService::toTallyDate(sinceDate);
    TallyService::StockClosingBalances closing =
        co_await m_tally.getStockClosingBalancesByGuids(companyName, guids, sinceDate);
    if (!closing.items.empty())
        count(co_await m_cloud.syncStockItemClosingModels(guids, std::move(closing.items), companyGuid, sinceDate,
                                                          closing.failedMonths));
    co_await _saveGodown(std::move(closing.godowns), companyGuid, sinceDate, closing.failedMonths);
    noteClosingMonths(companyGuid, closing.failedMonths);
}

} // namespace zuvo
