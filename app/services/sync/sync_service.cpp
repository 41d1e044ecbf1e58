#include "services/sync/sync_service.h"

#include "database/database_helper.h"
#include "services/api/cached_api_client.h"
#include "services/cloud/aws_sync_service.h"
#include "services/cloud/cloud_row.h"
#include "services/sync/stock_closing_refetch.h"
#include "services/sync/sync_ports.h"
#include "services/tally/parser/tally_xml_parser.h"
#include "services/tally/preflight/tally_sync_preflight_service.h"
#include "utils/date_utils.h"
#include "utils/log.h"

#include <QDate>
#include <QElapsedTimer>
#include <stdexcept>

namespace zuvo {

namespace {

bool g_syncRunning = false;

// Clears the shared flag on every way out of a run.
struct RunningFlag
{
    ~RunningFlag() { g_syncRunning = false; }
};

const char *const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// "Apr 2024"
QString monthLabel(const QDate &month)
{
    return QString::fromLatin1(kMonths[month.month() - 1]) + QLatin1Char(' ') + QString::number(month.year());
}

} // namespace

// No wait lies between the test and the set, so two runs cannot both pass.
bool syncRunningTestAndSet()
{
    if (g_syncRunning)
        return false;
    g_syncRunning = true;
    return true;
}

void syncRunningClear()
{
    g_syncRunning = false;
}

SyncService::SyncService()
    : m_db(DatabaseHelper::instance()), m_cloud(AwsSyncService::instance()),
      m_preflight(TallySyncPreflightService::instance())
{
}

bool SyncService::isSyncRunning()
{
    return g_syncRunning;
}

SyncResult SyncService::zeroResult()
{
    return {{QStringLiteral("ledgers"), 0},
            {QStringLiteral("groups"), 0},
            {QStringLiteral("stock_items"), 0},
            {QStringLiteral("voucher_types"), 0}};
}

QString SyncService::_formatDate(const QDate &date)
{
    return QString::number(date.year()).rightJustified(4, QLatin1Char('0')) +
           QString::number(date.month()).rightJustified(2, QLatin1Char('0')) +
           QString::number(date.day()).rightJustified(2, QLatin1Char('0'));
}

QCoro::Task<> SyncService::_ensureCanSyncData()
{
    std::optional<AccountMembership> membership;
    if (auto &confirm = SyncPorts::instance().confirmedMembership)
        membership = co_await confirm();
    if (!membership || !membership->canSyncData())
        throw std::logic_error(kRoleRestricted.toStdString());
}

QCoro::Task<SyncService::SelectedCompany> SyncService::readSelectedCompany()
{
    const std::optional<SqlRow> row = co_await m_db.getSelectedCompanyByGuid();
    SelectedCompany company;
    const QString fyStart = getCurrentFyStartDate();
    company.startDate = fyStart;
    company.endDate = fyStart;
    if (!row)
        co_return company;
    const auto text = [&](const char *key) -> std::optional<QString> {
        const QVariant v = row->value(QLatin1String(key));
        if (!v.isValid() || v.isNull())
            return std::nullopt;
        if (v.typeId() != QMetaType::QString)
            throw std::runtime_error(std::string("companies.") + key + " is not text");
        return v.toString();
    };
    company.guid = text("company_guid");
    company.name = text("company_name");
    if (auto start = text("starting_from"); start && !start->isEmpty())
        company.startDate = *start;
    if (auto end = text("ending_at"); end && !end->isEmpty())
        company.endDate = *end;
    if (company.guid && company.guid->isEmpty())
        company.guid.reset();
    if (company.name && company.name->isEmpty())
        company.name.reset();
    co_return company;
}

QCoro::Task<> SyncService::logSync(std::optional<QString> guid, QString name, QString notes, QString status)
{
    if (auto &port = SyncPorts::instance().logSync)
        co_await port(std::move(guid), std::move(name), std::move(notes), std::move(status));
}

void SyncService::noteClosingMonths(const QString &companyGuid, const QStringList &failedMonthEnds)
{
    for (const QString &month : failedMonthEnds)
        if (!m_lostClosingMonths.contains(month))
            m_lostClosingMonths << month;
    m_lostClosingMonths.sort();
    StockClosingRefetch::remember(companyGuid, m_lostClosingMonths);
    m_closingSettled = m_writes.ok();
}

void SyncService::noteBooksChanged(const QString &ymd)
{
    if (!m_changedSince || ymd < *m_changedSince)
        m_changedSince = ymd;
}

void SyncService::requireNothingLost() const
{
    if (m_writes.ok() && m_lostClosingMonths.isEmpty())
        return;
    QStringList parts;
    if (!m_writes.ok()) {
        QString text = QStringLiteral("lost ") + QString::number(m_writes.lost) + QStringLiteral(" row(s)");
        if (!m_writes.errors.isEmpty())
            text += QStringLiteral(": ") + m_writes.errors.join(QStringLiteral("; "));
        parts << text;
    }
    if (!m_lostClosingMonths.isEmpty()) {
        QStringList labels;
        for (const QString &monthEnd : m_lostClosingMonths) {
            const QDate d = QDate::fromString(monthEnd, QStringLiteral("yyyyMMdd"));
            labels << (d.isValid() ? monthLabel(d) : monthEnd);
        }
        parts << QStringLiteral("stock closing not fetched for ") + QString::number(labels.size()) +
                     QStringLiteral(" month(s): ") + labels.join(QStringLiteral(", "));
    }
    throw std::runtime_error(parts.join(QStringLiteral("; ")).toStdString());
}

// ---- full sync

QCoro::Task<SyncResult> SyncService::syncAllData(SyncProgressCallback progress)
{
    co_await _ensureCanSyncData();
    if (g_syncRunning) {
        m_lastOutcome = SyncRunOutcome::busy;
        co_return zeroResult();
    }
    g_syncRunning = true;
    RunningFlag clearOnExit;
    QElapsedTimer started;
    started.start();
    m_writes = {};
    m_lostClosingMonths.clear();

    const SelectedCompany company = co_await readSelectedCompany();
    if (!company.guid || !company.name) {
        g_syncRunning = false;
        m_lastOutcome = SyncRunOutcome::noCompany;
        co_await logSync(company.guid, company.name.value_or(QStringLiteral("(none)")),
                         QStringLiteral("No active company selected"), QStringLiteral("FAILED"));
        co_return zeroResult();
    }
    const QString guid = *company.guid;
    const QString name = *company.name;
    SyncProgressReporter report(std::move(progress));

    std::exception_ptr failure;
    try {
        co_await m_preflight.ensureSelectedCompanyReady(guid, name);
        report(0.0, QStringLiteral("Preparing fresh full sync..."));
        auto &ports = SyncPorts::instance();
        if (!ports.resetCompanyDataForFreshFullSync || !ports.setCompanySyncProcess)
            throw std::runtime_error("The cloud sync state is not available.");
        co_await ports.resetCompanyDataForFreshFullSync(guid);
        co_await ports.setCompanySyncProcess(guid, QStringLiteral("in_progress"));
        log::line(log::kResume, QStringLiteral("syncAllData START company=\"") + name + QStringLiteral("\" guid=") +
                                    guid + QStringLiteral(" start=") + company.startDate +
                                    QStringLiteral(" resume=false — FULL: masters + every voucher month pulled "
                                                   "from the start date."));
        report(0.0, QStringLiteral("Starting sync…"));
        m_cloud.resetPendingUdfDescriptions();

        report(0.02, QStringLiteral("Syncing godowns…"));
        co_await _syncGodowns(name, guid, 0);
        report(0.05, QStringLiteral("Godowns synced"));
        report(0.06, QStringLiteral("Syncing groups…"));
        co_await _syncGroups(name, guid, 0);
        report(0.1, QStringLiteral("Groups synced"));
        report(0.12, QStringLiteral("Syncing ledgers…"));
        co_await _syncLedgers(name, guid, company.startDate, company.endDate, 0);
        report(0.2, QStringLiteral("Ledgers synced"));
        report(0.22, QStringLiteral("Syncing stock items…"));
        co_await _syncStockItems(name, guid, 0);
        report(0.25, QStringLiteral("Stock items synced"));
        report(0.27, QStringLiteral("Syncing stock groups…"));
        co_await _syncStockGroups(name, guid, 0);
        report(0.3, QStringLiteral("Stock groups synced"));
        report(0.32, QStringLiteral("Syncing voucher types…"));
        co_await _syncVoucherTypes(name, guid, 0);
        report(0.4, QStringLiteral("Voucher types synced"));

        co_await _syncAllVouchers(name, guid, company.startDate,
                                  [&report](double f, const QString &m) { report(0.4 + 0.48 * f, m); });

        report(0.9, QStringLiteral("Linking references…"));
        try {
            co_await m_cloud.resolveForeignKeys(guid);
        } catch (...) {
        }
        report(0.94, QStringLiteral("Building stock closing snapshots…"));
        co_await _syncStockClosing(name, guid, company.startDate);
        report(0.98, QStringLiteral("Syncing reports…"));
        if (ports.syncReports)
            count(co_await ports.syncReports(name, guid, company.startDate));
        count(co_await m_cloud.flushUdfDescriptions(guid));
        requireNothingLost();
        report(1.0, QStringLiteral("All data synced"));
        const qint64 seconds = started.elapsed() / 1000;
        co_await logSync(guid, name,
                         QStringLiteral("full_sync, duration=") + QString::number(seconds) +
                             QStringLiteral("s, groups=0, ledgers=0, stock=0"),
                         QStringLiteral("OK"));
        co_await CachedApiClient::instance().invalidateAll();
        co_await ports.setCompanySyncProcess(guid, QStringLiteral("complete"));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        co_await logSync(guid, name, QStringLiteral("full_sync, error=") + log::errorText(failure),
                         QStringLiteral("FAILED"));
        std::rethrow_exception(failure);
    }
    m_lastOutcome = SyncRunOutcome::completed;
    co_return zeroResult();
}

// ---- master steps

QCoro::Task<> SyncService::_pushEntityUdfs(QString reply, QString tag, QString table, QString companyGuid)
{
    try {
        const std::vector<Json> values = TallyXmlParser::parseEntityUdfs(reply, tag, table, companyGuid);
        if (values.empty())
            co_return;
        std::vector<CloudRow> rows;
        rows.reserve(values.size());
        for (const Json &v : values)
            rows.push_back(CloudRow::fromJson(v));
        co_await m_cloud.syncUdfs(std::move(rows), companyGuid);
    } catch (...) {
        // Field values are extras: a master step never fails over them.
    }
}

template <typename Record>
QCoro::Task<int> SyncService::_writeMasters(QString reply, std::vector<Record> records,
                                            QCoro::Task<CloudWriteResult> (AwsSyncService::*write)(std::vector<Record>,
                                                                                                   QString),
                                            QString tag, QString table, QString companyGuid)
{
    const int n = int(records.size());
    if (n > 0)
        count(co_await (m_cloud.*write)(std::move(records), companyGuid));
    co_await _pushEntityUdfs(reply, tag, table, companyGuid);
    co_return n;
}

QCoro::Task<int> SyncService::_syncGodowns(QString companyName, QString companyGuid, qint64 alterId)
{
    const QString reply = co_await m_tally.getAllGodowns(companyName, alterId);
    auto records = TallyXmlParser::parseGodowns(reply, companyGuid);
    co_return co_await _writeMasters(reply, std::move(records), &AwsSyncService::syncGodownModels, QStringLiteral("GODOWN"),
                                     QStringLiteral("godowns"), companyGuid);
}

QCoro::Task<int> SyncService::_syncGroups(QString companyName, QString companyGuid, qint64 alterId)
{
    const QString reply = co_await m_tally.getAllGroups(companyName, alterId);
    auto records = TallyXmlParser::parseGroups(reply, companyGuid);
    co_return co_await _writeMasters(reply, std::move(records), &AwsSyncService::syncGroupModels, QStringLiteral("GROUP"),
                                     QStringLiteral("groups"), companyGuid);
}

QCoro::Task<int> SyncService::_syncLedgers(QString companyName, QString companyGuid, QString startDate,
                                           QString endDate, qint64 alterId)
{
    const QString reply = co_await m_tally.getAllLedgers(companyName, alterId, startDate, endDate);
    auto records = TallyXmlParser::parseLedgers(reply);
    co_return co_await _writeMasters(reply, std::move(records), &AwsSyncService::syncLedgerModels, QStringLiteral("LEDGER"),
                                     QStringLiteral("ledgers"), companyGuid);
}

QCoro::Task<QSet<QString>> SyncService::_syncStockItems(QString companyName, QString companyGuid, qint64 alterId)
{
    const QString reply = co_await m_tally.getAllStockItems(companyName, alterId);
    auto records = TallyXmlParser::parseStockItems(reply);
    QSet<QString> guids;
    for (const auto &item : records)
        if (!item.guid.isEmpty())
            guids.insert(item.guid);
    if (!records.empty())
        count(co_await m_cloud.syncStockItemModels(std::move(records), companyGuid));
    co_await _pushEntityUdfs(reply, QStringLiteral("STOCKITEM"), QStringLiteral("stock_items"), companyGuid);
    co_return guids;
}

QCoro::Task<int> SyncService::_syncStockGroups(QString companyName, QString companyGuid, qint64 alterId)
{
    const QString reply = co_await m_tally.getAllStockGroups(companyName, alterId);
    auto records = TallyXmlParser::parseStockGroups(reply, companyGuid);
    co_return co_await _writeMasters(reply, std::move(records), &AwsSyncService::syncStockGroupModels, QStringLiteral("STOCKGROUP"),
                                     QStringLiteral("stock_groups"), companyGuid);
}

QCoro::Task<int> SyncService::_syncVoucherTypes(QString companyName, QString companyGuid, qint64 alterId)
{
    const QString reply = co_await m_tally.getVoucherTypes(companyName, alterId);
    auto records = TallyXmlParser::parseVoucherTypes(reply);
    co_return co_await _writeMasters(reply, std::move(records), &AwsSyncService::syncVoucherTypeModels, QStringLiteral("VOUCHERTYPE"),
                                     QStringLiteral("voucher_types"), companyGuid);
}

// ---- vouchers

QCoro::Task<> SyncService::_syncAllVouchers(QString companyName, QString companyGuid, QString startDate,
                                            SyncProgressCallback stage)
{
    // The stored books start may be "2024-04-01" (the company list's form) or eight digits.
    startDate = TallyService::toTallyDate(startDate);
    const QDate start = QDate::fromString(startDate.left(8), QStringLiteral("yyyyMMdd"));
    if (!start.isValid())
        throw std::invalid_argument("Invalid start date: " + startDate.toStdString());
    const QDate today = Clock::instance().now().toLocalTime().date();
    struct Window
    {
        QString start, end, label;
    };
    std::vector<Window> windows;
    for (QDate month(start.year(), start.month(), 1); month <= QDate(today.year(), today.month(), 1);
         month = month.addMonths(1))
        windows.push_back({_formatDate(month), _formatDate(month.addMonths(1).addDays(-1)), monthLabel(month)});
    if (windows.empty()) {
        // Books that start after this month have no vouchers to pull yet.
        log::line(log::kResume, QStringLiteral("_syncAllVouchers: no month windows (start ") + startDate +
                                    QStringLiteral(" is after the current month)"));
    } else {
        const int n = int(windows.size());
        log::line(log::kResume,
                  QStringLiteral("_syncAllVouchers: ") + QString::number(n) + QStringLiteral(" month windows from ") +
                      windows.front().label + QStringLiteral(" to ") + windows.back().label +
                      QStringLiteral(". It ALWAYS starts at window 1 and re-fetches every month from Tally — there "
                                     "is no check against cloud to skip months already synced, so a \"Resume\" "
                                     "effectively restarts the voucher pull from the beginning."));
        for (int i = 0; i < n; ++i) {
            const Window &w = windows[size_t(i)];
            const QStringList replies = co_await m_tally.getAllVouchersBatched(
                companyName, w.start, w.end, [&](int done, int total) {
                    const double x = total < 1 ? 1.0 : double(done) / double(total);
                    stage((i + x) / n, w.label + QStringLiteral(": ") + QString::number(done) + QStringLiteral(" / ") +
                                           QString::number(total) + QStringLiteral(" vouchers"));
                });
            std::vector<Voucher> vouchers;
            for (const QString &reply : replies)
                for (auto &v : TallyXmlParser::parseVouchers(reply))
                    vouchers.push_back(std::move(v));
            log::line(log::kResume,
                      QStringLiteral("month ") + QString::number(i + 1) + QLatin1Char('/') + QString::number(n) +
                          QLatin1Char(' ') + w.label + QStringLiteral(": fetched ") +
                          QString::number(vouchers.size()) + QStringLiteral(" vouchers from Tally → ") +
                          (vouchers.empty() ? QStringLiteral("nothing to save")
                                            : QStringLiteral("saving (no cloud skip-check, re-synced even if "
                                                             "already present)")));
            if (!vouchers.empty())
                count(co_await m_cloud.syncVoucherModels(std::move(vouchers), companyGuid));
            stage(double(i + 1) / n, w.label + QStringLiteral(" done"));
        }
    }
    co_await _reconcileMissingEntries(companyName, companyGuid, startDate, {});
}

QCoro::Task<QSet<QString>> SyncService::_reconcileMissingEntries(QString companyName, QString companyGuid,
                                                                 QString startDate,
                                                                 std::map<QString, QString> stockItemMap)
{
    QSet<QString> items;
    QStringList missing;
    try {
        missing = co_await m_cloud.getVoucherGuidsMissingEntries(companyGuid);
    } catch (...) {
        co_return items;
    }
    if (missing.isEmpty())
        co_return items;
    const QDate start = QDate::fromString(TallyService::toTallyDate(startDate).left(8), QStringLiteral("yyyyMMdd"));
    const QDate today = Clock::instance().now().toLocalTime().date();
    const QString from = _formatDate(QDate(start.year(), start.month(), 1));
    const QString to = _formatDate(QDate(today.year(), today.month(), 1).addMonths(1).addDays(-1));
    for (qsizetype at = 0; at < missing.size(); at += 150) {
        const QStringList replies =
            co_await m_tally.fetchVouchersByGuidsBatched(companyName, missing.mid(at, 150), from, to);
        std::vector<Voucher> vouchers;
        for (const QString &reply : replies)
            for (auto &v : TallyXmlParser::parseVouchers(reply))
                vouchers.push_back(std::move(v));
        if (vouchers.empty())
            continue;
        for (const Voucher &v : vouchers)
            for (const auto &line : v.inventory_entries)
                if (auto it = stockItemMap.find(line.stock_item_name); it != stockItemMap.end())
                    items.insert(it->second);
        count(co_await m_cloud.syncVoucherModels(std::move(vouchers), companyGuid));
    }
    co_return items;
}

// ---- stock closing

QCoro::Task<> SyncService::_syncStockClosing(QString companyName, QString companyGuid, QString startDate)
{
    co_await refreshAllClosing(std::move(companyName), std::move(companyGuid), std::move(startDate), std::nullopt);
}

QCoro::Task<> SyncService::refreshAllClosing(QString companyName, QString companyGuid, QString startDate,
                                             std::optional<QString> deleteSinceYmd)
{
    TallyService::StockClosingBalances closing =
        co_await m_tally.getStockClosingBalances(companyName, TallyService::toTallyDate(startDate));
    if (!closing.items.empty()) {
        QSet<QString> guids;
        for (const auto &item : closing.items)
            if (!item.stock_item_guid.isEmpty())
                guids.insert(item.stock_item_guid);
        count(co_await m_cloud.syncStockItemClosingModels(QStringList(guids.begin(), guids.end()),
                                                          std::move(closing.items), companyGuid, deleteSinceYmd,
                                                          closing.failedMonths));
    }
    co_await _saveGodown(std::move(closing.godowns), companyGuid, deleteSinceYmd, closing.failedMonths);
    noteClosingMonths(companyGuid, closing.failedMonths);
}

QCoro::Task<> SyncService::_saveGodown(std::vector<GodownStockClosing> rows, QString companyGuid,
                                       std::optional<QString> deleteSinceYmd, QStringList keepDates)
{
    if (rows.empty())
        co_return;
    std::vector<CloudRow> maps;
    maps.reserve(rows.size());
    for (const GodownStockClosing &r : rows)
        maps.push_back(CloudRow{{QStringLiteral("stock_item_name"), r.stock_item_name},
                                {QStringLiteral("godown_name"), r.godown_name},
                                {QStringLiteral("batch_name"), r.batch_name},
                                {QStringLiteral("quantity"), r.quantity},
                                {QStringLiteral("rate"), r.rate},
                                {QStringLiteral("amount"), r.amount},
                                {QStringLiteral("as_on_date"), r.as_on_date}});
    count(co_await m_cloud.saveGodownStockClosing(std::move(maps), companyGuid, deleteSinceYmd, keepDates));
}

} // namespace zuvo
