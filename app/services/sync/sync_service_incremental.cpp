// The incremental sync: what Tally altered after the highest alteration number stored, and every
// voucher Tally holds that the cloud lacks, whatever its alteration number.

#include "database/database_helper.h"
#include "services/api/cached_api_client.h"
#include "services/cloud/audit_trail_writer.h"
#include "services/cloud/aws_sync_service.h"
#include "services/sync/books_copy_refresh.h"
#include "services/sync/company_sync_access.h"
#include "services/sync/stock_closing_refetch.h"
#include "services/sync/sync_ports.h"
#include "services/sync/sync_service.h"
#include "services/tally/parser/tally_xml_parser.h"
#include "services/tally/preflight/tally_sync_preflight_service.h"
#include "utils/log.h"

namespace zuvo {

QCoro::Task<SyncResult> SyncService::syncIncrementalData(SyncProgressCallback progress)
{
    co_await _ensureCanSyncData();
    RunningFlag running;
    if (!running.held()) {
        m_lastOutcome = SyncRunOutcome::busy;
        co_return zeroResult();
    }
    QElapsedTimer started;
    started.start();
    startRun();

    const SelectedCompany company = co_await readSelectedCompany();
    if (!company.guid || !company.name) {
        running.release();
        m_lastOutcome = SyncRunOutcome::noCompany;
        co_await logSync(company.guid, company.name.value_or(QStringLiteral("(none)")),
                         QStringLiteral("incremental, no active company selected"), QStringLiteral("FAILED"));
        co_return zeroResult();
    }
    const QString guid = *company.guid;
    const QString name = *company.name;
    m_tally.expectCompany(name, guid);
    SyncProgressReporter reporter(std::move(progress));
    const SyncProgressCallback report = [&reporter](double f, const QString &m) { reporter(f, m); };
    report(0.01, QStringLiteral("Connecting to Tally & cloud…"));
    m_cloud.resetPendingUdfDescriptions();

    std::exception_ptr failure;
    try {
        co_await m_preflight.ensureSelectedCompanyReady(guid, name);
        co_await CompanySyncAccess::confirm(guid);
        const ChangedMasters masters =
            co_await incrementalMasters(name, guid, company.startDate, company.endDate, report);
        const ChangedVouchers vouchers =
            co_await incrementalVouchers(name, guid, company.startDate, masters.vouchersMaxAlterId, report);
        co_await incrementalRefresh(name, guid, company.startDate, masters, vouchers, report);
        co_await incrementalFinish(name, guid, started, report);
        co_await closeAuditRun(guid, QStringLiteral("completed"));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        try {
            co_await settleCloudTail();
        } catch (...) {
            // the first failure is the run's
        }
        std::exception_ptr closeFailure;
        try {
            co_await closeAuditRun(guid, QStringLiteral("failed"));
        } catch (...) {
            closeFailure = std::current_exception();
        }
        if (closeFailure) // the next run closes a run left open as failed
            log::line(log::kIncr,
                      QStringLiteral("audit trail: run not closed: ") + log::errorText(closeFailure));
        // What this run already changed would otherwise read as unchanged to the next run.
        if (m_changedSince && !m_closingSettled)
            StockClosingRefetch::rememberSince(guid, *m_changedSince);
        co_await logSync(guid, name, QStringLiteral("incremental, error=") + log::errorText(failure),
                         QStringLiteral("FAILED"));
        std::rethrow_exception(failure);
    }
    m_lastOutcome = SyncRunOutcome::completed;
    startBooksCopyRefresh(guid);
    co_return zeroResult();
}

// What changed among the masters since the highest alteration numbers stored, written.
QCoro::Task<SyncService::ChangedMasters> SyncService::incrementalMasters(QString companyName,
                                                                         QString companyGuid,
                                                                         QString startDate, QString endDate,
                                                                         SyncProgressCallback report)
{
    const std::vector<MasterStep> &steps = masterSteps();
    std::vector<qint64> after;
    for (const MasterStep &step : steps) {
        const QString table = QString::fromLatin1(step.table);
        after.push_back(co_await m_cloud.getMaxAlterId(companyGuid, table));
    }
    const QString vouchersTable = QStringLiteral("vouchers");
    ChangedMasters changed;
    changed.vouchersMaxAlterId = co_await m_cloud.getMaxAlterId(companyGuid, vouchersTable);
    report(0.03, QStringLiteral("Checking what changed since last sync…"));

    for (size_t i = 0; i < steps.size(); ++i) {
        report(steps[i].incrementalBefore, steps[i].syncing);
        const MasterRequest request{companyName, companyGuid, startDate, endDate, after[i]};
        const MasterCount written = co_await runMasterStep(steps[i], request);
        changed.count += written.records;
        changed.stockItemGuids += written.stockItemGuids;
    }
    if (changed.count > 0)
        noteBooksChanged(TallyService::toTallyDate(startDate));
    co_return changed;
}

// The vouchers Tally altered or added since the highest alteration number stored, and those it no
// longer lists.
QCoro::Task<SyncService::ChangedVouchers>
SyncService::incrementalVouchers(QString companyName, QString companyGuid, QString startDate,
                                 qint64 vouchersMaxAlterId, SyncProgressCallback report)
{
    report(0.15, QStringLiteral("Syncing vouchers…"));
    const CompanySchema schema = co_await m_cloud.readyCompanySchema(companyGuid);
    m_auditRun = co_await AuditTrailWriter::beginRun(m_cloud, schema, vouchersMaxAlterId);
    const SyncProgressCallback stage = [report](double f, const QString &m) {
        report(0.15 + 0.7 * f, QStringLiteral("Syncing vouchers · ") + m);
    };
    FetchedVouchers fetched = co_await fetchNewVouchers(companyName, vouchersMaxAlterId, stage);
    // Tally builds its list for the deletion check while the cloud takes the new vouchers: Tally has
    // answered the changes already, so it still serves one request at a time.
    QCoro::Task<TallyService::GuidList> tallyList = _listTallyVoucherGuids(companyName, startDate);
    ChangedVouchers changed;
    std::exception_ptr saveFailure;
    try {
        changed.fresh =
            co_await saveNewVouchers(companyGuid, vouchersMaxAlterId, std::move(fetched.live), stage, true);
    } catch (...) {
        saveFailure = std::current_exception();
    }
    if (saveFailure) {
        try {
            co_await tallyList;
        } catch (...) {
            // the failed save is what ends the run; the list was only to compare with
        }
        std::rethrow_exception(saveFailure);
    }
    m_balance.log();
    if (changed.fresh.count > 0)
        noteBooksChanged(changed.fresh.earliestDate ? TallyService::toTallyDate(*changed.fresh.earliestDate)
                                                    : TallyService::toTallyDate(startDate));
    // The removal reads the cloud's GUIDs first. The run's last linking pass and the field
    // catalogue's flush queue behind that read and go on while Tally builds its list and then
    // answers stock closing: what the run writes after them (removals, stock closing, reports) fills
    // no reference column and adds no field description, and waits for them. Their progress line
    // stays where it was. The pass follows the push at once, so the push does not link its own
    // rows first.
    // Named, not temporaries of the co_await: GCC 12 destroys those wrongly.
    const std::function<void()> startTail = [this, companyGuid] {
        m_cloudTail.emplace(linkAndFlush(companyGuid));
    };
    QCoro::Task<Unlisted> removal =
        _removeUnlistedVouchers(companyGuid, startDate, std::move(tallyList), fetched.deleted, startTail);
    const Unlisted compared = co_await removal;
    changed.deleted = compared.removed;
    // What an earlier run left out (a voucher dated past its windows, say) has an alteration number
    // below the highest stored: Tally's list names it.
    if (!compared.unstored.isEmpty()) {
        // The voucher stage is done by now: its progress stays where it is.
        const SyncProgressCallback done = [stage](double, const QString &m) { stage(1.0, m); };
        const NewVouchers unstored =
            co_await fetchUnstoredVouchers(companyName, companyGuid, startDate, compared.unstored, done);
        changed.fresh.count += unstored.count;
        changed.fresh.stockItemGuids += unstored.stockItemGuids;
        if (unstored.earliestDate &&
            (!changed.fresh.earliestDate || *unstored.earliestDate < *changed.fresh.earliestDate))
            changed.fresh.earliestDate = unstored.earliestDate;
        if (unstored.count > 0)
            noteBooksChanged(TallyService::toTallyDate(unstored.earliestDate.value_or(startDate)));
    }
    co_return changed;
}

QCoro::Task<SyncService::NewVouchers> SyncService::fetchUnstoredVouchers(QString companyName,
                                                                         QString companyGuid,
                                                                         QString startDate, QStringList guids,
                                                                         SyncProgressCallback progress)
{
    // In slices, so a long list is never held as vouchers at once.
    constexpr qsizetype kSlice = 2000;
    log::line(log::kIncr, QString::number(guids.size()) +
                              QStringLiteral(" voucher(s) Tally lists are not in the cloud — fetching them"));
    const QDate start =
        QDate::fromString(TallyService::toTallyDate(startDate).left(8), QStringLiteral("yyyyMMdd"));
    const QString from = _formatDate(QDate(start.year(), start.month(), 1));
    const QString to = booksReachYmd();
    co_await settleCloudTail(); // what is saved here is linked with its own push
    NewVouchers result;
    for (qsizetype at = 0; at < guids.size(); at += kSlice) {
        const QStringList slice = guids.mid(at, kSlice);
        const QStringList replies =
            co_await m_tally.fetchVouchersByGuidsBatched(companyName, slice, from, to);
        std::vector<Voucher> vouchers = parseReplies(replies);
        takeDeletedVouchers(vouchers);
        m_balance.add(vouchers);
        const NewVouchers saved =
            co_await saveNewVouchers(companyGuid, 0, std::move(vouchers), progress, false);
        result.count += saved.count;
        result.stockItemGuids += saved.stockItemGuids;
        if (saved.earliestDate && (!result.earliestDate || *saved.earliestDate < *result.earliestDate))
            result.earliestDate = saved.earliestDate;
    }
    co_return result;
}

QCoro::Task<> SyncService::linkAndFlush(QString companyGuid)
{
    co_await linkReferences(companyGuid);
    count(co_await m_cloud.flushUdfDescriptions(companyGuid));
}

QCoro::Task<> SyncService::closeAuditRun(QString companyGuid, QString status)
{
    if (!m_auditRun)
        co_return;
    const qint64 run = *m_auditRun;
    m_auditRun.reset();
    const CompanySchema schema = co_await m_cloud.readyCompanySchema(companyGuid);
    co_await AuditTrailWriter::completeRun(m_cloud, schema, run, status);
}

QCoro::Task<> SyncService::settleCloudTail()
{
    if (!m_cloudTail)
        co_return;
    QCoro::Task<> tail = std::move(*m_cloudTail);
    m_cloudTail.reset();
    co_await tail;
}

// Stock closing and saved reports, when anything changed or an earlier run left months to fetch.
QCoro::Task<> SyncService::incrementalRefresh(QString companyName, QString companyGuid, QString startDate,
                                              ChangedMasters masters, ChangedVouchers vouchers,
                                              SyncProgressCallback report)
{
    const NewVouchers &fresh = vouchers.fresh;
    const NewVouchers &deleted = vouchers.deleted;
    // Months an earlier run could not fetch are fetched again, even when nothing else changed.
    const std::optional<QString> refetchSince = StockClosingRefetch::pendingSince(companyGuid);
    if (fresh.count == 0 && masters.count == 0 && deleted.count == 0 && !refetchSince) {
        log::line(log::kIncr, QStringLiteral("no new vouchers and no master changes — skipping stock closing "
                                             "balances + reports"));
        report(0.95, QStringLiteral("No changes to refresh"));
        co_return;
    }
    log::line(log::kIncr, QStringLiteral("refreshing derived data — newVouchers=") +
                              QString::number(fresh.count) + QStringLiteral(", mastersChanged=") +
                              QString::number(masters.count));
    report(0.87, QStringLiteral("Syncing stock closing balances…"));
    const QSet<QString> items = masters.stockItemGuids + fresh.stockItemGuids + deleted.stockItemGuids;
    std::optional<QString> earliest = fresh.earliestDate;
    if (deleted.earliestDate && (!earliest || *deleted.earliestDate < *earliest))
        earliest = deleted.earliestDate;
    QString since = startDate;
    if (masters.stockItemGuids.isEmpty() && earliest)
        since = *earliest;
    since = TallyService::toTallyDate(since);
    if (refetchSince) {
        // Every item from the earlier of the two dates: that covers the changed ones too.
        log::line(log::kIncr, QStringLiteral("stock closing from ") + *refetchSince +
                                  QStringLiteral(" was not fetched by an earlier sync — fetching it again"));
        if (*refetchSince < since)
            since = *refetchSince;
        co_await refreshAllClosing(companyName, companyGuid, since, since);
    } else {
        co_await _refreshClosingIncremental(companyName, companyGuid, items, since);
    }
    co_await settleCloudTail();
    report(0.92, QStringLiteral("Syncing reports…"));
    if (auto &reports = SyncPorts::instance().syncReports)
        count(co_await reports(companyName, companyGuid, startDate));
}

// The lost-row check and the log row.
QCoro::Task<> SyncService::incrementalFinish(QString companyName, QString companyGuid, QElapsedTimer started,
                                             SyncProgressCallback report)
{
    co_await settleCloudTail();
    report(0.97, QStringLiteral("Linking references…")); // done with the vouchers (incrementalVouchers)
    requireNothingLost();
    report(1.0, QStringLiteral("Sync complete"));
    co_await logSync(companyGuid, companyName,
                     QStringLiteral("incremental, duration=") + QString::number(started.elapsed() / 1000) +
                         QStringLiteral("s, ") + masterRowsNote(),
                     QStringLiteral("OK"));
    co_await CachedApiClient::instance().invalidateForCompany(companyGuid);
}

QCoro::Task<SyncService::NewVouchers> SyncService::_syncNewVouchersByAlterId(QString companyName,
                                                                             QString companyGuid,
                                                                             qint64 alterId,
                                                                             SyncProgressCallback progress)
{
    FetchedVouchers fetched = co_await fetchNewVouchers(companyName, alterId, progress);
    NewVouchers saved =
        co_await saveNewVouchers(companyGuid, alterId, std::move(fetched.live), progress, false);
    if (!fetched.deleted.isEmpty()) {
        const VoucherRemoval removed = co_await m_cloud.deleteVoucherModels(fetched.deleted, companyGuid);
        saved.count += int(removed.vouchers);
    }
    co_return saved;
}

QCoro::Task<SyncService::FetchedVouchers> SyncService::fetchNewVouchers(QString companyName, qint64 alterId,
                                                                        SyncProgressCallback progress)
{
    progress(0.1, QStringLiteral("Fetching new vouchers…"));
    const QString reply = co_await m_tally.getNewVouchers(companyName, alterId);
    FetchedVouchers fetched;
    fetched.live = TallyXmlParser::parseVouchers(reply);
    fetched.deleted = takeDeletedVouchers(fetched.live);
    m_balance.add(fetched.live);
    log::line(log::kIncr, QStringLiteral("fetched ") + QString::number(fetched.live.size()) +
                              QStringLiteral(" new voucher(s) and ") +
                              QString::number(fetched.deleted.size()) +
                              QStringLiteral(" deleted with alter_id > ") + QString::number(alterId));
    co_return fetched;
}

QCoro::Task<SyncService::NewVouchers> SyncService::saveNewVouchers(QString companyGuid, qint64 alterId,
                                                                   std::vector<Voucher> vouchers,
                                                                   SyncProgressCallback progress,
                                                                   bool linkedByCaller)
{
    const int n = int(vouchers.size());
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
    count(co_await m_cloud.syncVoucherModels(std::move(vouchers), companyGuid, !linkedByCaller));
    progress(1.0, QStringLiteral("Saved ") + QString::number(n) + QStringLiteral(" new vouchers"));
    log::line(log::kIncr, QStringLiteral("incremental vouchers done — ") + QString::number(n) +
                              QStringLiteral(" saved (alter_id > ") + QString::number(alterId) +
                              QLatin1Char(')'));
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
    co_await settleCloudTail();
    if (!closing.items.empty())
        count(co_await m_cloud.syncStockItemClosingModels(guids, std::move(closing.items), companyGuid,
                                                          sinceDate, closing.failedMonths));
    co_await _saveGodown(std::move(closing.godowns), companyGuid, sinceDate, closing.failedMonths);
    noteClosingMonths(companyGuid, closing.failedMonths);
}

} // namespace zuvo
