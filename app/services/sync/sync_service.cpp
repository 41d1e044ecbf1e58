/*
 * Runs a company's full sync from Tally to the cloud: masters, vouchers month by month, reference
 * links, stock closing and reports. syncAllData drives it, and the run writes into a fresh copy
 * that is published only after requireNothingLost has found no lost rows or closing months. The
 * steps take XML replies from m_tally, TallyXmlParser turns them into records, m_cloud writes them
 * and count takes the write results. The members cleared by startRun collect what the steps
 * report. The voucher stage overlaps its work: a month is written while the next is fetched, and
 * replies are parsed on a thread pool.
 */
#include "services/sync/sync_service.h"

#include "database/database_helper.h"
#include "services/api/cached_api_client.h"
#include "services/cloud/audit_trail_writer.h"
#include "services/cloud/aws_sync_service.h"
#include "services/cloud/cloud_row.h"
#include "services/sync/books_copy_refresh.h"
#include "services/sync/company_sync_access.h"
#include "services/sync/stock_closing_refetch.h"
#include "services/sync/sync_exception.h"
#include "services/sync/sync_ports.h"
#include "services/tally/parser/tally_xml_parse_exception.h"
#include "services/tally/parser/tally_xml_parser.h"
#include "services/tally/preflight/tally_sync_preflight_service.h"
#include "utils/date_utils.h"
#include "utils/log.h"
#include "utils/sync_threads.h"
#include "utils/tally_dates.h"

#include <QCoroFuture>
#include <QDate>
#include <QPromise>
#include <QtConcurrent>
#include <iterator>
#include <optional>
#include <utility>

namespace zuvo {

namespace {

// "Apr 2024"
QString monthLabel(const QDate &month)
{
    return tally_dates::monthYearLabel(month);
}

// One observer for the whole process, empty until setVoucherWorkObserver fills it. Parse spans
// read it on pool threads without a lock, so set it while no run is under way, and give it a
// function that can be called from several threads at once.
SyncService::VoucherWorkObserver &workObserver()
{
    static SyncService::VoucherWorkObserver observer;
    return observer;
}

// One span of the voucher stage's work, told to the observer when it begins and ends.
class WorkSpan
{
public:
    // The begin is told here and the end in the destructor, so a span left by an exception still
    // reports its end. In a coroutine the span stays open across co_await, which is why a write
    // span and a fetch span can overlap.
    explicit WorkSpan(SyncService::VoucherWork work) : m_work(work) { tell(true); }
    ~WorkSpan() { tell(false); }
    // A copy would report the same end twice.
    WorkSpan(const WorkSpan &) = delete;
    WorkSpan &operator=(const WorkSpan &) = delete;

private:
    void tell(bool begins) const
    {
        if (const auto &observer = workObserver())
            observer(m_work, begins);
    }
    SyncService::VoucherWork m_work;
};

// Enough vouchers for full insert batches of every kind of line, few enough that a slice's rows
// stay a few tens of megabytes.
constexpr int kVouchersPerWrite = 2000;

// Ends the fetch of a month ahead once the month before it failed to be written.
struct FetchStopped
{
};

} // namespace

// Joins the vouchers of several replies in the order of the replies, moving rather than copying
// them. A reply that fails to parse throws out of here, and the vouchers of the earlier replies
// are dropped with it.
std::vector<Voucher> SyncService::parseReplies(const QStringList &replies)
{
    std::vector<Voucher> vouchers;
    for (const QString &reply : replies) {
        std::vector<Voucher> part = TallyXmlParser::parseVouchers(reply);
        vouchers.insert(vouchers.end(), std::make_move_iterator(part.begin()),
                        std::make_move_iterator(part.end()));
    }
    return vouchers;
}

namespace {

// Gives one cloud row per closing, in the same order. The quoted keys are what the cloud write
// sees, so renaming a struct field must leave them alone.
std::vector<CloudRow> godownRows(const std::vector<GodownStockClosing> &rows)
{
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
    return maps;
}

// These small functions give the master steps one signature, so that masterSteps can hold them as
// plain function pointers. The request is taken by value because the coroutine may still need it
// after the caller's argument is gone. This step has no use for the request's dates.
QCoro::Task<SyncService::MasterCount> runGodowns(SyncService *sync, SyncService::MasterRequest r)
{
    const int n = co_await sync->_syncGodowns(r.companyName, r.companyGuid, r.alterId);
    co_return SyncService::MasterCount{n, {}};
}

QCoro::Task<SyncService::MasterCount> runGroups(SyncService *sync, SyncService::MasterRequest r)
{
    const int n = co_await sync->_syncGroups(r.companyName, r.companyGuid, r.alterId);
    co_return SyncService::MasterCount{n, {}};
}

// The one step that passes the request's dates on: getAllLedgers takes a period besides the alter
// id.
QCoro::Task<SyncService::MasterCount> runLedgers(SyncService *sync, SyncService::MasterRequest r)
{
    const int n =
        co_await sync->_syncLedgers(r.companyName, r.companyGuid, r.startDate, r.endDate, r.alterId);
    co_return SyncService::MasterCount{n, {}};
}

// The count here is the number of distinct, non-empty GUIDs, not of records parsed. Five items of
// which one has no GUID and two share one give 3, and that is the number masterRowsNote prints as
// stock.
QCoro::Task<SyncService::MasterCount> runStockItems(SyncService *sync, SyncService::MasterRequest r)
{
    SyncService::MasterCount result;
    result.stockItemGuids = co_await sync->_syncStockItems(r.companyName, r.companyGuid, r.alterId);
    result.records = int(result.stockItemGuids.size());
    co_return result;
}

QCoro::Task<SyncService::MasterCount> runStockGroups(SyncService *sync, SyncService::MasterRequest r)
{
    const int n = co_await sync->_syncStockGroups(r.companyName, r.companyGuid, r.alterId);
    co_return SyncService::MasterCount{n, {}};
}

QCoro::Task<SyncService::MasterCount> runVoucherTypes(SyncService *sync, SyncService::MasterRequest r)
{
    const int n = co_await sync->_syncVoucherTypes(r.companyName, r.companyGuid, r.alterId);
    co_return SyncService::MasterCount{n, {}};
}

} // namespace

SyncService::SyncService()
    : m_db(DatabaseHelper::instance()), m_cloud(AwsSyncService::instance()),
      m_preflight(TallySyncPreflightService::instance())
{
}

void SyncService::setVoucherWorkObserver(VoucherWorkObserver observer)
{
    workObserver() = std::move(observer);
}

const std::vector<SyncService::MasterStep> &SyncService::masterSteps()
{
    static const std::vector<MasterStep> steps = {
        {"godowns", QStringLiteral("Syncing godowns…"), QStringLiteral("Godowns synced"), 0.02, 0.05, 0.04,
         &runGodowns},
        {"groups", QStringLiteral("Syncing groups…"), QStringLiteral("Groups synced"), 0.06, 0.1, 0.06,
         &runGroups},
        {"ledgers", QStringLiteral("Syncing ledgers…"), QStringLiteral("Ledgers synced"), 0.12, 0.2, 0.08,
         &runLedgers},
        {"stock_items", QStringLiteral("Syncing stock items…"), QStringLiteral("Stock items synced"), 0.22,
         0.25, 0.1, &runStockItems},
        {"stock_groups", QStringLiteral("Syncing stock groups…"), QStringLiteral("Stock groups synced"), 0.27,
         0.3, 0.12, &runStockGroups},
        {"voucher_types", QStringLiteral("Syncing voucher types…"), QStringLiteral("Voucher types synced"),
         0.32, 0.4, 0.14, &runVoucherTypes},
    };
    return steps;
}

// Returned by a full sync that completed as well as by one that was busy, met a sample company or
// found no company, so the zeros say nothing about the outcome. m_lastOutcome tells these cases
// apart, and the row counts go into the log row through masterRowsNote.
SyncResult SyncService::zeroResult()
{
    return {{QStringLiteral("ledgers"), 0},
            {QStringLiteral("groups"), 0},
            {QStringLiteral("stock_items"), 0},
            {QStringLiteral("voucher_types"), 0}};
}

// Fixed widths for year, month and day: 5 April 2024 gives "20240405". With eight digits,
// comparing or sorting the texts gives date order, which noteBooksChanged and noteClosingMonths
// build on.
QString SyncService::_formatDate(const QDate &date)
{
    return QString::number(date.year()).rightJustified(4, QLatin1Char('0')) +
           QString::number(date.month()).rightJustified(2, QLatin1Char('0')) +
           QString::number(date.day()).rightJustified(2, QLatin1Char('0'));
}

// Without an installed port the membership stays empty and the sync is refused, the same as when
// no workspace is selected or the role may not sync.
QCoro::Task<> SyncService::_ensureCanSyncData()
{
    std::optional<AccountMembership> membership;
    if (auto &confirm = SyncPorts::instance().confirmedMembership)
        membership = co_await confirm();
    if (!membership || !membership->canSyncData())
        throw SyncException::roleRestricted();
}

// Reads the asked company, or the selected one when no GUID is given, and evens out its fields. A
// missing or empty date leaves getCurrentFyStartDate's value in place, and an empty GUID or name
// becomes none, so syncAllData can spot an unusable company with one check. When no row is found,
// the GUID and the name are both none.
QCoro::Task<SyncService::SelectedCompany> SyncService::readSelectedCompany(std::optional<QString> companyGuid)
{
    std::optional<SqlRow> row;
    if (companyGuid)
        row = co_await m_db.getCompanyByGuid(*companyGuid);
    else
        row = co_await m_db.getSelectedCompanyByGuid();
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
        // An invalid or null value counts as no value, but one of another type throws: QVariant
        // would quietly turn a number into text, and a GUID or date made that way would go on into
        // the sync.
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

// A missing port means no log row, not an error, so callers need not check for it.
QCoro::Task<> SyncService::logSync(std::optional<QString> guid, QString name, QString notes, QString status)
{
    if (auto &port = SyncPorts::instance().logSync)
        co_await port(std::move(guid), std::move(name), std::move(notes), std::move(status));
}

// Wipes what an earlier run on this object collected. Without it, rows or closing months lost last
// time would make requireNothingLost fail a run that lost nothing, and old master counts would be
// added to the new ones. m_freshCopy is not reset here: it is set and cleared along the run
// itself.
void SyncService::startRun()
{
    m_writes = {};
    m_masterRows.clear();
    m_lostClosingMonths.clear();
    m_changedSince.reset();
    m_closingSettled = false;
    m_balance.reset();
    m_auditRun.reset();
}

// Runs one step and adds its records to the table's count. Because it adds rather than assigns, a
// step run twice in one run, say with 40 records and then 5, is reported as 45.
QCoro::Task<SyncService::MasterCount> SyncService::runMasterStep(MasterStep step, MasterRequest request)
{
    MasterCount result = co_await step.run(this, std::move(request));
    // A run that lost rows fails before its log row, so the records sent are the records written.
    m_masterRows[QString::fromLatin1(step.table)] += result.records;
    co_return result;
}

// Reports three of the master tables. value() gives 0 for a step that has not run, so the note can
// be built at any point and reads like "groups=12, ledgers=340, stock=87".
QString SyncService::masterRowsNote() const
{
    return QStringLiteral("groups=") + QString::number(m_masterRows.value(QStringLiteral("groups"))) +
           QStringLiteral(", ledgers=") + QString::number(m_masterRows.value(QStringLiteral("ledgers"))) +
           QStringLiteral(", stock=") + QString::number(m_masterRows.value(QStringLiteral("stock_items")));
}

QCoro::Task<> SyncService::linkReferences(QString companyGuid)
{
    try {
        co_await m_cloud.resolveForeignKeys(companyGuid);
    } catch (...) {
        // Unlinked references are filled in by the next run's linking; the run goes on without them.
        log::line(log::kFkError, QStringLiteral("resolveForeignKeys failed: ") +
                                     log::redact(log::errorText(std::current_exception())));
    }
}

// Adds the month ends whose closing could not be fetched to those already noted in this run, each
// once and in date order, and gives StockClosingRefetch the whole list, an empty one included.
// m_closingSettled looks at the writes counted so far, so this has to run after the results of the
// closing writes are counted.
void SyncService::noteClosingMonths(const QString &companyGuid, const QStringList &failedMonthEnds)
{
    for (const QString &month : failedMonthEnds)
        if (!m_lostClosingMonths.contains(month))
            m_lostClosingMonths << month;
    m_lostClosingMonths.sort();
    StockClosingRefetch::remember(companyGuid, m_lostClosingMonths);
    m_closingSettled = m_writes.ok();
}

// Keeps the earliest date: "20240515" followed by "20240401" leaves "20240401", and a later
// "20240620" changes nothing. The text comparison is a date comparison only while callers pass
// eight digits.
void SyncService::noteBooksChanged(const QString &ymd)
{
    if (!m_changedSince || ymd < *m_changedSince)
        m_changedSince = ymd;
}

// Puts the three kinds of loss into one exception, so the log row names them together. With 3 lost
// rows, the error text "timeout" and the month end 20240430 missing, the message is "lost 3
// row(s): timeout; stock closing not fetched for 1 month(s): Apr 2024".
void SyncService::requireNothingLost() const
{
    if (m_writes.ok() && m_lostClosingMonths.isEmpty())
        return;
    QStringList parts;
    if (!m_writes.unfetched.isEmpty())
        parts << QStringLiteral("not fetched from Tally: ") + m_writes.unfetched.join(QStringLiteral("; "));
    if (m_writes.lost > 0) {
        QString text = QStringLiteral("lost ") + QString::number(m_writes.lost) + QStringLiteral(" row(s)");
        if (!m_writes.errors.isEmpty())
            text += QStringLiteral(": ") + m_writes.errors.join(QStringLiteral("; "));
        parts << text;
    }
    if (!m_lostClosingMonths.isEmpty()) {
        QStringList labels;
        for (const QString &monthEnd : m_lostClosingMonths) {
            const QDate d = QDate::fromString(monthEnd, QStringLiteral("yyyyMMdd"));
            // A month end that is not a valid date is shown as it came, so the number of months in
            // the message still matches the list.
            labels << (d.isValid() ? monthLabel(d) : monthEnd);
        }
        parts << QStringLiteral("stock closing not fetched for ") + QString::number(labels.size()) +
                     QStringLiteral(" month(s): ") + labels.join(QStringLiteral(", "));
    }
    throw SyncException(SyncException::Kind::lostRows, parts.join(QStringLiteral("; ")));
}

// ---- full sync

QCoro::Task<SyncResult> SyncService::syncAllData(SyncProgressCallback progress,
                                                 std::optional<QString> companyGuid)
{
    // The right to sync is settled before the running flag is taken, so a refusal throws with no
    // run started and nothing reset.
    co_await _ensureCanSyncData();
    RunningFlag running;
    // startRun comes only after this check, because clearing the counts while another run on this
    // object is under way would hide that run's losses.
    if (!running.held()) {
        m_lastOutcome = SyncRunOutcome::busy;
        co_return zeroResult();
    }
    QElapsedTimer started;
    started.start();
    startRun();

    const SelectedCompany company = co_await readSelectedCompany(companyGuid);
    const auto &isDemo = SyncPorts::instance().isDemoGuid;
    // An asked GUID counts even when no company row was found for it, so a sample company is
    // recognised and logged as one instead of as no company.
    const std::optional<QString> askedGuid = companyGuid ? companyGuid : company.guid;
    if (askedGuid && isDemo && isDemo(*askedGuid)) {
        // The flag is given up before the log row is awaited, so a slow log write does not keep
        // the next run out.
        running.release();
        m_lastOutcome = SyncRunOutcome::sampleCompany;
        co_await logSync(askedGuid, company.name.value_or(QStringLiteral("(sample)")),
                         QStringLiteral("Sample company, not synced from Tally"), QStringLiteral("FAILED"));
        co_return zeroResult();
    }
    if (!company.guid || !company.name) {
        running.release();
        m_lastOutcome = SyncRunOutcome::noCompany;
        co_await logSync(company.guid, company.name.value_or(QStringLiteral("(none)")),
                         QStringLiteral("No active company selected"), QStringLiteral("FAILED"));
        co_return zeroResult();
    }
    const QString guid = *company.guid;
    const QString name = *company.name;
    // Comes before the run's first fetch, so the expected company is in place for each master and
    // voucher request made through m_tally.
    m_tally.expectCompany(name, guid);
    SyncProgressReporter report(std::move(progress));

    // C++ does not allow co_await inside a catch block. The failure is kept here so that dropping
    // the fresh copy and writing the log row, both awaited, can follow after the try.
    std::exception_ptr failure;
    try {
        // Both checks come before prepareFreshCopy: a company that is not ready, or that the
        // workspace may not write, fails the run before a fresh copy is started, and
        // discardFreshCopy then has nothing to drop.
        co_await m_preflight.ensureSelectedCompanyReady(guid, name);
        co_await CompanySyncAccess::confirm(guid);
        report(0.0, QStringLiteral("Preparing fresh full sync..."));
        // Read before the first fetch, so the time that recordBaseline gets near the end is one
        // from the start of the run.
        const QString auditStarted = AuditTrailWriter::arrivalTime();
        auto &ports = SyncPorts::instance();
        // Has to precede the in_progress state: prepareFreshCopy reads the state to return to
        // after a failure, and in the other order it would read in_progress and later put that
        // back.
        co_await prepareFreshCopy(guid);
        co_await ports.setCompanySyncProcess(guid, QStringLiteral("in_progress"));
        log::line(log::kResume,
                  QStringLiteral("syncAllData START company=\"") + name + QStringLiteral("\" guid=") + guid +
                      QStringLiteral(" start=") + company.startDate +
                      QStringLiteral(" resume=false — FULL: masters + every voucher month pulled "
                                     "from the start date."));
        report(0.0, QStringLiteral("Starting sync…"));
        m_cloud.resetPendingUdfDescriptions();

        // The last value is the alter id; 0 asks for the whole lists, which _syncVoucherTypes
        // relies on when it fills the balance check.
        const MasterRequest masters{name, guid, company.startDate, company.endDate, 0};
        const std::vector<MasterStep> &steps = masterSteps();
        for (const MasterStep &step : steps) {
            report(step.fullBefore, step.syncing);
            co_await runMasterStep(step, masters);
            report(step.fullAfter, step.synced);
        }

        // Maps the voucher stage's own 0..1 onto 0.4..0.88 of the run: a stage half done shows 0.4
        // + 0.48 * 0.5 = 0.64. report is captured by reference, which holds because the stage is
        // awaited before this frame ends.
        const SyncProgressCallback voucherStage = [&report](double f, const QString &m) {
            report(0.4 + 0.48 * f, m);
        };
        co_await _syncAllVouchers(name, guid, company.startDate, voucherStage);

        report(0.9, QStringLiteral("Linking references…"));
        co_await linkReferences(guid);
        report(0.94, QStringLiteral("Building stock closing snapshots…"));
        co_await _syncStockClosing(name, guid, company.startDate);
        report(0.98, QStringLiteral("Syncing reports…"));
        // The reports port is optional, and by its contract it gives refused lines in its result
        // instead of throwing. Counting that result is what lets requireNothingLost see them.
        if (ports.syncReports)
            count(co_await ports.syncReports(name, guid, company.startDate));
        count(co_await m_cloud.flushUdfDescriptions(guid));
        // The gate before publishing. It stands after the last counted write, so a loss noted in a
        // master, voucher, closing or report step throws here, and the copy readers see stays as
        // it was.
        requireNothingLost();
        const CompanySchema built = co_await m_cloud.readyCompanySchema(guid);
        co_await AuditTrailWriter::recordBaseline(m_cloud, built, auditStarted);
        if (m_freshCopy)
            co_await ports.publishFreshCopy(guid);
        // Cleared right after the publish: if the log row or a later step throws, discardFreshCopy
        // finds nothing to drop and leaves the published copy alone.
        m_freshCopy.reset();
        report(1.0, QStringLiteral("All data synced"));
        const qint64 seconds = started.elapsed() / 1000;
        co_await logSync(guid, name,
                         QStringLiteral("full_sync, duration=") + QString::number(seconds) +
                             QStringLiteral("s, ") + masterRowsNote(),
                         QStringLiteral("OK"));
        // Done after the publish, because a cache emptied earlier could fill up again from the
        // copy being replaced.
        co_await CachedApiClient::instance().invalidateAll();
        co_await ports.setCompanySyncProcess(guid, QStringLiteral("complete"));
    } catch (...) {
        failure = std::current_exception();
    }
    // The caller gets the original exception, but only after the copy is dropped and the FAILED
    // row is written. discardFreshCopy swallows its own errors, so they cannot take the place of
    // this one.
    if (failure) {
        co_await discardFreshCopy(guid);
        co_await logSync(guid, name, QStringLiteral("full_sync, error=") + log::errorText(failure),
                         QStringLiteral("FAILED"));
        std::rethrow_exception(failure);
    }
    m_lastOutcome = SyncRunOutcome::completed;
    startBooksCopyRefresh(guid);
    co_return zeroResult();
}

// The ports are checked first, so a run without them ends with a named error before the cloud is
// touched, not with a bad function call half-way. m_freshCopy is set last, which makes it the sign
// that a copy was really started: if startFreshCopy throws, discardFreshCopy does nothing.
QCoro::Task<> SyncService::prepareFreshCopy(QString companyGuid)
{
    auto &ports = SyncPorts::instance();
    if (!ports.setCompanySyncProcess || !ports.startFreshCopy || !ports.publishFreshCopy ||
        !ports.discardFreshCopy)
        throw SyncException(SyncException::Kind::syncStateUnavailable,
                            QStringLiteral("The cloud sync state is not available."));
    // The state the company is put back in when the run fails.
    FreshCopy copy;
    // Knowing the old state is not a condition of the run. With no port, or when the read fails,
    // the sync goes on, and after a failure only the putting back of the state is skipped.
    if (ports.getCompanySyncProcess) {
        try {
            copy.syncProcessBefore = co_await ports.getCompanySyncProcess(companyGuid);
        } catch (...) {
            log::line(log::kResume, QStringLiteral("sync state before the full sync not read: ") +
                                        log::redact(log::errorText(std::current_exception())));
        }
    }
    co_await ports.startFreshCopy(companyGuid);
    m_freshCopy = copy;
}

// Does nothing unless prepareFreshCopy finished and the copy is still unpublished. m_freshCopy is
// cleared before the first co_await, so a second call cannot drop the copy again. The old state is
// put back only after the drop has succeeded, and only if a non-empty one was read.
QCoro::Task<> SyncService::discardFreshCopy(QString companyGuid)
{
    if (!m_freshCopy)
        co_return;
    const FreshCopy copy = *m_freshCopy;
    m_freshCopy.reset();
    auto &ports = SyncPorts::instance();
    try {
        co_await ports.discardFreshCopy(companyGuid);
        if (copy.syncProcessBefore && !copy.syncProcessBefore->isEmpty())
            co_await ports.setCompanySyncProcess(companyGuid, *copy.syncProcessBefore);
        log::line(log::kResume, QStringLiteral("full sync failed: the fresh copy is dropped, the cloud keeps "
                                               "its last good copy"));
    } catch (...) {
        // The copy aside is never read; the next full sync drops it before it builds another.
        log::line(log::kResume, QStringLiteral("fresh copy not dropped: ") +
                                    log::redact(log::errorText(std::current_exception())));
    }
}

// ---- master steps

QCoro::Task<> SyncService::_pushEntityUdfs(QString reply, QString tag, QString table, QString companyGuid)
{
    // Works from the reply the master step already has, so Tally is not asked a second time.
    // Parsing sits inside the try as well, so a malformed field is logged in the same way as a
    // failed write.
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
        // Field values are extras: a master step never fails over them, but says what it left out.
        log::line(log::kSync, QStringLiteral("user-defined fields of ") + table +
                                  QStringLiteral(" not saved: ") +
                                  log::redact(log::errorText(std::current_exception())));
    }
}

// The common end of the master steps whose records differ only in type: write points to the
// AwsSyncService method for this Record and is called on m_cloud.
template <typename Record>
QCoro::Task<int> SyncService::_writeMasters(
    QString reply, std::vector<Record> records,
    QCoro::Task<CloudWriteResult> (AwsSyncService::*write)(std::vector<Record>, QString), QString tag,
    QString table, QString companyGuid)
{
    // Taken before the records are moved into the write. The returned number is therefore what was
    // sent, not what the cloud accepted; refusals travel through count. An empty list skips the
    // write, but the reply is still searched for user-defined fields.
    const int n = int(records.size());
    if (n > 0)
        count(co_await (m_cloud.*write)(std::move(records), companyGuid));
    co_await _pushEntityUdfs(reply, tag, table, companyGuid);
    co_return n;
}

// Shows the path of most master steps: fetch with the alter id, parse, then let _writeMasters save
// rows and fields. The tag and the table are used to find and store the user-defined fields, so
// both have to fit the master being synced.
QCoro::Task<int> SyncService::_syncGodowns(QString companyName, QString companyGuid, qint64 alterId)
{
    const QString reply = co_await m_tally.getAllGodowns(companyName, alterId);
    auto records = TallyXmlParser::parseGodowns(reply, companyGuid);
    co_return co_await _writeMasters(reply, std::move(records), &AwsSyncService::syncGodownModels,
                                     QStringLiteral("GODOWN"), QStringLiteral("godowns"), companyGuid);
}

QCoro::Task<int> SyncService::_syncGroups(QString companyName, QString companyGuid, qint64 alterId)
{
    const QString reply = co_await m_tally.getAllGroups(companyName, alterId);
    auto records = TallyXmlParser::parseGroups(reply, companyGuid);
    co_return co_await _writeMasters(reply, std::move(records), &AwsSyncService::syncGroupModels,
                                     QStringLiteral("GROUP"), QStringLiteral("groups"), companyGuid);
}

QCoro::Task<int> SyncService::_syncLedgers(QString companyName, QString companyGuid, QString startDate,
                                           QString endDate, qint64 alterId)
{
    const QString reply = co_await m_tally.getAllLedgers(companyName, alterId, startDate, endDate);
    auto records = TallyXmlParser::parseLedgers(reply);
    co_return co_await _writeMasters(reply, std::move(records), &AwsSyncService::syncLedgerModels,
                                     QStringLiteral("LEDGER"), QStringLiteral("ledgers"), companyGuid);
}

QCoro::Task<QSet<QString>> SyncService::_syncStockItems(QString companyName, QString companyGuid,
                                                        qint64 alterId)
{
    const QString reply = co_await m_tally.getAllStockItems(companyName, alterId);
    auto records = TallyXmlParser::parseStockItems(reply);
    // Collected before the write below takes the records. The set drops repeats, and items without
    // a GUID are written but not listed. Because the step returns this set and not a count, it
    // does not go through _writeMasters.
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
    co_return co_await _writeMasters(reply, std::move(records), &AwsSyncService::syncStockGroupModels,
                                     QStringLiteral("STOCKGROUP"), QStringLiteral("stock_groups"),
                                     companyGuid);
}

QCoro::Task<int> SyncService::_syncVoucherTypes(QString companyName, QString companyGuid, qint64 alterId)
{
    const QString reply = co_await m_tally.getVoucherTypes(companyName, alterId);
    auto records = TallyXmlParser::parseVoucherTypes(reply);
    // Comes before the records are moved into the write. A list asked for with another alter id is
    // not passed on, since it may hold only some of the types.
    if (alterId == 0)
        m_balance.setVoucherTypes(records); // the whole list: the balance check knows every type
    co_return co_await _writeMasters(reply, std::move(records), &AwsSyncService::syncVoucherTypeModels,
                                     QStringLiteral("VOUCHERTYPE"), QStringLiteral("voucher_types"),
                                     companyGuid);
}

// ---- vouchers

QCoro::Task<> SyncService::_syncAllVouchers(QString companyName, QString companyGuid, QString startDate,
                                            SyncProgressCallback stage)
{
    // The stored books start may be "2024-04-01" (the company list's form) or eight digits.
    startDate = TallyService::toTallyDate(startDate);
    // A text that is still no date after toTallyDate ends the run here, because no month windows
    // can be built from it.
    const QDate start = QDate::fromString(startDate.left(8), QStringLiteral("yyyyMMdd"));
    if (!start.isValid())
        throw SyncException::invalidStartDate(startDate);
    // Through the month of the latest voucher: a voucher dated ahead (a cheque, next quarter's rent)
    // is the books' as much as one dated today.
    const QDate startMonth(start.year(), start.month(), 1);
    const QDate lastMonth = co_await lastVoucherMonth(companyName, startMonth);
    // Windows cover whole calendar months, the first included: books starting on 20240415 begin
    // with 20240401 to 20240430. Each end is the day before the next month's first, which settles
    // month lengths and leap years: February 2024 ends at 20240229. The list stays empty when the
    // start month lies after lastMonth.
    std::vector<MonthWindow> windows;
    for (QDate month = startMonth; month <= lastMonth; month = month.addMonths(1))
        windows.push_back(
            {_formatDate(month), _formatDate(month.addMonths(1).addDays(-1)), monthLabel(month)});
    // writeMonths needs at least one window, since it starts with windows.front(), so the empty
    // case is kept away from it.
    if (windows.empty()) {
        // Books that start after this month, with no voucher dated ahead, have none to pull yet.
        log::line(log::kResume, QStringLiteral("_syncAllVouchers: no month windows (start ") + startDate +
                                    QStringLiteral(" is after the current month and no voucher is dated "
                                                   "after it)"));
    } else {
        log::line(log::kResume,
                  QStringLiteral("_syncAllVouchers: ") + QString::number(windows.size()) +
                      QStringLiteral(" month windows from ") + windows.front().label +
                      QStringLiteral(" to ") + windows.back().label +
                      QStringLiteral(". Every month is fetched from Tally, from the first window on; months "
                                     "already in the cloud are fetched again."));
        co_await writeMonths(companyName, companyGuid, std::move(windows), stage);
    }
    // What follows reads the vouchers' lines by voucher: a fresh copy gets its indexes first.
    co_await m_cloud.indexFreshCopy(companyGuid);
    // The full sync does not use the set of stock items that the call returns, so it passes an
    // empty map.
    const std::map<QString, QString> noStockItems;
    co_await _reconcileMissingEntries(companyName, companyGuid, startDate, noStockItems);
    // Logged last, because vouchers fetched again by _reconcileMissingEntries are added to the
    // balance too.
    m_balance.log();
}

// What the month being written and the month fetched ahead of it share.
struct SyncService::MonthAhead
{
    MonthAhead() { fetched.start(); }
    bool live = false; // every month before it is written: its progress goes straight out
    bool stop = false; // the month before failed: the fetch ends after its current batch
    std::vector<std::pair<double, QString>> held; // progress reported while the month before was written
    // Its requests are done, whatever their outcome, and whether they failed: Tally is free for the
    // month after while this one's last replies are parsed.
    QPromise<void> fetched;
    bool fetchFailed = false;
};

// Fetches, parses and checks one month. Batches are requested while earlier replies are parsed on
// the pool; after the last request the parts are awaited and joined, their number is held against
// Tally's list, and the deleted vouchers are taken out. A failure leaves as an exception, so a
// month that is returned has passed the count check.
QCoro::Task<std::vector<Voucher>> SyncService::fetchMonth(QString companyName, MonthWindow window, int index,
                                                          int months, SyncProgressCallback stage,
                                                          std::shared_ptr<MonthAhead> ahead)
{
    // The progress total is the number of GUIDs Tally listed for the month.
    auto listed = std::make_shared<int>(0);
    const TallyService::ProgressCallback batchDone = [ahead, stage, window, index, months,
                                                      listed](int done, int total) {
        *listed = total;
        if (ahead->stop)
            throw FetchStopped{};
        // A month with no vouchers counts as done, which also avoids dividing by zero. For the
        // third of 12 months (index 2) with 50 of 200 vouchers in, x is 0.25 and the fraction is
        // (2 + 0.25) / 12 = 0.1875.
        const double x = total < 1 ? 1.0 : double(done) / double(total);
        const double fraction = (index + x) / months;
        const QString message = window.label + QStringLiteral(": ") + QString::number(done) +
                                QStringLiteral(" / ") + QString::number(total) + QStringLiteral(" vouchers");
        if (ahead->live)
            stage(fraction, message);
        else
            ahead->held.emplace_back(fraction, message);
    };
    // Each reply is parsed off this thread as it arrives and its text dropped, so the next batch is
    // asked for at once and the month is never held twice; the parts join in the replies' order.
    // A reply that failed to parse ends the fetch as soon as it is seen.
    auto parsing = std::make_shared<std::vector<QFuture<std::shared_ptr<ParsedReply>>>>();
    // Atomic because pool threads set it while the reply callback reads it on another thread.
    auto failed = std::make_shared<std::atomic<bool>>(false);
    const TallyService::ReplyCallback parse = [parsing, failed](QString reply) {
        if (*failed)
            throw FetchStopped{};
        // The futures are stored in the order the replies arrive, whichever parse ends first; the
        // join below depends on that.
        parsing->push_back(
            QtConcurrent::run(&SyncThreads::pool(), &SyncService::parseOffThread, std::move(reply), failed));
    };
    std::exception_ptr failure;
    try {
        WorkSpan fetching(VoucherWork::fetch);
        co_await m_tally.getAllVouchersBatched(companyName, window.start, window.end, batchDone, parse);
    } catch (...) {
        failure = std::current_exception();
    }
    // The flag is set before the promise is finished, because fetchMonthAfter reads it once the
    // future wakes it. finish() is reached after success and failure alike; without it the month
    // after would keep waiting.
    ahead->fetchFailed = failure != nullptr;
    ahead->fetched.finish();
    // A parse failure is the month's, before the stop it caused.
    std::exception_ptr parseFailure;
    std::vector<Voucher> vouchers;
    std::vector<QFuture<std::shared_ptr<ParsedReply>>> parts = std::exchange(*parsing, {});
    // Goes through the parts to the end even after a failure, so no parse of this month is left
    // running when the method returns. The first failure in reply order is the one kept.
    for (QFuture<std::shared_ptr<ParsedReply>> &future : parts) {
        // Held by pointer: a future hands out copies of its result.
        const std::shared_ptr<ParsedReply> part = co_await future;
        if (part->failure && !parseFailure)
            parseFailure = part->failure;
        vouchers.insert(vouchers.end(), std::make_move_iterator(part->vouchers.begin()),
                        std::make_move_iterator(part->vouchers.end()));
        // The future holds on to the part until parts is cleared, so the emptied vouchers are
        // released here and not after the whole month is joined.
        part->vouchers = {};
    }
    parts.clear();
    if (parseFailure)
        failure = parseFailure;
    // Only a parse error is rewritten with the month's label. FetchStopped and other exceptions
    // pass through the rethrow unchanged.
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const TallyXmlParseException &e) {
            // The month is named: a cut reply of any month reads alike.
            throw TallyXmlParseException(window.label.toStdString() + ": " + e.what());
        }
    }
    // Checked before takeDeletedVouchers, while tombstones still count as vouchers received. Taken
    // out first, they would make a month with deletions look short.
    requireWholeMonth(window.label, *listed, vouchers);
    // A full copy has nothing to remove: a tombstone is left out like the voucher it stands for.
    takeDeletedVouchers(vouchers);
    co_return vouchers;
}

// Starts a month once the month before it has no more requests to make, so the two do not ask
// Tally at the same time. If that month failed or a stop was asked for, the promise is still
// finished, with fetchFailed set, so a waiter on this month is let go too, and FetchStopped ends
// the task.
QCoro::Task<std::vector<Voucher>> SyncService::fetchMonthAfter(std::shared_ptr<MonthAhead> before,
                                                               QString companyName, MonthWindow window,
                                                               int index, int months,
                                                               SyncProgressCallback stage,
                                                               std::shared_ptr<MonthAhead> ahead)
{
    const QFuture<void> fetched = before->fetched.future();
    co_await fetched;
    if (before->fetchFailed || ahead->stop) {
        ahead->fetchFailed = true;
        ahead->fetched.finish();
        throw FetchStopped{};
    }
    co_return co_await fetchMonth(std::move(companyName), std::move(window), index, months, std::move(stage),
                                  std::move(ahead));
}

// Runs on a pool thread and works only on its arguments. A parse error is not thrown but handed
// over in the result, so fetchMonth can choose which failure to report; the shared flag makes the
// fetch stop at its next reply.
std::shared_ptr<SyncService::ParsedReply>
SyncService::parseOffThread(QString reply, std::shared_ptr<std::atomic<bool>> failed)
{
    WorkSpan span(VoucherWork::parse);
    auto parsed = std::make_shared<ParsedReply>();
    try {
        parsed->vouchers = TallyXmlParser::parseVouchers(reply);
    } catch (...) {
        parsed->failure = std::current_exception();
        *failed = true;
    }
    return parsed;
}

// With 200 vouchers listed and 198 received the run fails, since two would otherwise be missing
// without notice. More than listed is accepted, and a month with none listed passes empty.
void SyncService::requireWholeMonth(const QString &month, int listed, const std::vector<Voucher> &vouchers)
{
    if (int(vouchers.size()) >= listed)
        return;
    throw SyncException(SyncException::Kind::shortReply,
                        month + QStringLiteral(": Tally listed ") + QString::number(listed) +
                            QStringLiteral(" vouchers but its replies held ") +
                            QString::number(vouchers.size()) +
                            QStringLiteral("; nothing of the month is kept"));
}

QCoro::Task<> SyncService::writeMonths(QString companyName, QString companyGuid,
                                       std::vector<MonthWindow> windows, SyncProgressCallback stage)
{
    // While one month is written the next is fetched and parsed, so the run waits on Tally and on
    // the cloud at the same time. Months are still written one after another, in order, and each
    // month's progress is told only once the month before it is done.
    WorkSpan whole(VoucherWork::stage);
    m_indexesBuilt = 0;
    const int n = int(windows.size());
    auto ahead = std::make_shared<MonthAhead>();
    ahead->live = true;
    // A QCoro task starts running when it is called, not when it is awaited, so the first month's
    // requests are under way from here. Its MonthAhead is live at once, since no month comes
    // before it.
    QCoro::Task<std::vector<Voucher>> current = fetchMonth(companyName, windows.front(), 0, n, stage, ahead);
    // Take April, May and June: April's turn starts May's task, which waits for April's requests
    // to end. May then becomes current, and its turn starts June's. No more than two months are in
    // hand at a time.
    for (int i = 0; i < n; ++i) {
        const MonthWindow &w = windows[size_t(i)];
        const bool more = i + 1 < n;
        const std::shared_ptr<MonthAhead> fetching = ahead;
        // The month after is asked of Tally as soon as this one's requests are done, while this
        // one's last replies are still parsed: the pacing between batches, not the parse, is what
        // Tally waits on. It is the only month ahead: the one after it begins once this is written.
        std::optional<QCoro::Task<std::vector<Voucher>>> next;
        if (more) {
            ahead = std::make_shared<MonthAhead>();
            next = fetchMonthAfter(fetching, companyName, windows[size_t(i + 1)], i + 1, n, stage, ahead);
        }
        std::exception_ptr failure;
        // Index building begins in the second half of the months: with 12 months at i = 6, with 3
        // at i = 2, while a run of a single month skips it. What is not built here is left to the
        // indexFreshCopy call in _syncAllVouchers.
        if (2 * i >= n) {
            const std::function<bool()> monthIn = [&current] { return current.isReady(); };
            try {
                co_await indexWhileFetching(companyGuid, monthIn);
            } catch (...) {
                // The month under way is dropped after its current batch (it is still awaited), and
                // the month after it is not begun once its requests are done.
                failure = std::current_exception();
                fetching->stop = true;
                ahead->stop = true;
            }
        }
        std::vector<Voucher> vouchers;
        // Awaited even when the indexing failed: letting go of a QCoro task does not stop its
        // coroutine, which would go on using this object. The earlier failure is kept over the one
        // that the stop itself causes.
        try {
            vouchers = co_await current;
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
        if (!failure) {
            log::line(log::kResume,
                      QStringLiteral("month ") + QString::number(i + 1) + QLatin1Char('/') +
                          QString::number(n) + QLatin1Char(' ') + w.label + QStringLiteral(": fetched ") +
                          QString::number(vouchers.size()) + QStringLiteral(" vouchers from Tally → ") +
                          (vouchers.empty() ? QStringLiteral("nothing to save")
                                            : QStringLiteral("saving (no cloud skip-check, re-synced even if "
                                                             "already present)")));
            // Has to come before the write, which moves the vouchers away.
            m_balance.add(vouchers);
        }
        if (!failure && !vouchers.empty()) {
            try {
                WorkSpan writing(VoucherWork::write);
                // In slices: the rows held stay the same however big the month. A month that fails
                // half-way fails the run, whose fresh copy is dropped, so no slice of it is ever read.
                count(co_await m_cloud.syncVoucherModels(std::move(vouchers), companyGuid, true,
                                                         kVouchersPerWrite));
                // The month's field descriptions are stored with it, so the catalogue holds one
                // month and not the whole company.
                count(co_await m_cloud.flushUdfDescriptions(companyGuid));
            } catch (...) {
                failure = std::current_exception();
            }
        }
        // The month ahead still uses this object, so its task has to end before the failure is
        // rethrown. The stop flag is what cuts that wait short.
        if (failure && more) {
            ahead->stop = true;
            try {
                co_await *next;
            } catch (...) {
                // The month ahead is dropped unwritten, never begun or ended after its current
                // batch; this month's failure is the run's.
            }
        }
        if (failure)
            std::rethrow_exception(failure);
        stage(double(i + 1) / n, w.label + QStringLiteral(" done"));
        if (more) {
            // live is set and the held reports are replayed with no co_await between, so older
            // reports go out before the next batch's. They follow this month's (i + 1) / n, which
            // is also where the next month's fractions begin, so the bar does not run backwards.
            ahead->live = true;
            const std::vector<std::pair<double, QString>> held = std::exchange(ahead->held, {});
            for (const std::pair<double, QString> &report : held)
                stage(report.first, report.second);
            current = std::move(*next);
        }
    }
}

// m_indexesBuilt is the place to go on from and outlives the call: if three parts were built
// before one month came in, the next month's turn asks for part 3. A month that is already in
// builds nothing.
QCoro::Task<> SyncService::indexWhileFetching(QString companyGuid, std::function<bool()> monthIn)
{
    // One index at a time, so the month's write waits at most for the one under way when the month
    // comes in. The month ahead is asked of Tally meanwhile: it never waits on the writer.
    bool more = true;
    while (more && !monthIn()) {
        WorkSpan writing(VoucherWork::write);
        more = co_await m_cloud.indexFreshCopyPart(companyGuid, m_indexesBuilt);
        if (more)
            ++m_indexesBuilt;
    }
}

// Takes the vouchers the cloud lists as having no entries, fetches them from Tally again by GUID
// and writes them once more. The returned set holds the stockItemMap values for the item names on
// their lines, so an empty map gives an empty set.
QCoro::Task<QSet<QString>> SyncService::_reconcileMissingEntries(QString companyName, QString companyGuid,
                                                                 QString startDate,
                                                                 std::map<QString, QString> stockItemMap)
{
    QSet<QString> items;
    QStringList missing;
    try {
        missing = co_await m_cloud.getVoucherGuidsMissingEntries(companyGuid);
    } catch (...) {
        // Nothing is written without the list; the vouchers stay for the next run to find.
        log::line(log::kSync, QStringLiteral("vouchers without lines not looked up: ") +
                                  log::redact(log::errorText(std::current_exception())));
        co_return items;
    }
    if (missing.isEmpty())
        co_return items;
    // Goes back to the first day of the start month, the same day the month windows begin with, so
    // a voucher dated earlier in that month than the books' start is still reached.
    const QDate start =
        QDate::fromString(TallyService::toTallyDate(startDate).left(8), QStringLiteral("yyyyMMdd"));
    const QString from = _formatDate(QDate(start.year(), start.month(), 1));
    const QString to = booksReachYmd();
    // Works in rounds of 150 GUIDs: 320 missing give 150, 150 and 20, as mid() stops at the end of
    // the list. A round is written before the next is fetched, so the vouchers of one round are
    // held at a time.
    for (qsizetype at = 0; at < missing.size(); at += 150) {
        const QStringList chunk = missing.mid(at, 150);
        const QStringList replies =
            co_await m_tally.fetchVouchersByGuidsBatched(companyName, chunk, from, to);
        std::vector<Voucher> vouchers = parseReplies(replies);
        takeDeletedVouchers(vouchers);
        // A round can come down to nothing once the deleted vouchers are out; the rounds after it
        // still have to run.
        if (vouchers.empty())
            continue;
        // The item names are read, and the balance is fed, before the write takes the vouchers.
        for (const Voucher &v : vouchers)
            for (const auto &line : v.inventory_entries)
                if (auto it = stockItemMap.find(line.stock_item_name); it != stockItemMap.end())
                    items.insert(it->second);
        m_balance.add(vouchers);
        count(co_await m_cloud.syncVoucherModels(std::move(vouchers), companyGuid));
    }
    co_return items;
}

// ---- stock closing

QCoro::Task<> SyncService::_syncStockClosing(QString companyName, QString companyGuid, QString startDate)
{
    co_await refreshAllClosing(std::move(companyName), std::move(companyGuid), std::move(startDate),
                               std::nullopt);
}

// Fetches the closing balances from startDate on and saves the item rows, then the godown rows.
// Months that could not be fetched do not throw here: they go along with both writes and then to
// noteClosingMonths, and in a full sync requireNothingLost turns them into a failure.
QCoro::Task<> SyncService::refreshAllClosing(QString companyName, QString companyGuid, QString startDate,
                                             std::optional<QString> deleteSinceYmd)
{
    TallyService::StockClosingBalances closing =
        co_await m_tally.getStockClosingBalances(companyName, TallyService::toTallyDate(startDate));
    co_await settleCloudTail();
    if (!closing.items.empty()) {
        // Holds each GUID once. Rows without a GUID are not in this list, but they still go to the
        // write with the other rows.
        QSet<QString> guids;
        for (const auto &item : closing.items)
            if (!item.stock_item_guid.isEmpty())
                guids.insert(item.stock_item_guid);
        const QStringList itemGuids(guids.begin(), guids.end());
        count(co_await m_cloud.syncStockItemClosingModels(itemGuids, std::move(closing.items), companyGuid,
                                                          deleteSinceYmd, closing.failedMonths));
    }
    // Not tied to closing.items: godown rows are saved even when there were no item rows.
    co_await _saveGodown(std::move(closing.godowns), companyGuid, deleteSinceYmd, closing.failedMonths);
    // Comes last, since it reads whether the writes counted above went through.
    noteClosingMonths(companyGuid, closing.failedMonths);
}

QCoro::Task<> SyncService::_saveGodown(std::vector<GodownStockClosing> rows, QString companyGuid,
                                       std::optional<QString> deleteSinceYmd, QStringList keepDates)
{
    // No rows means no cloud call at all, so deleteSinceYmd has no effect in that case.
    if (rows.empty())
        co_return;
    std::vector<CloudRow> maps = godownRows(rows);
    count(co_await m_cloud.saveGodownStockClosing(std::move(maps), companyGuid, deleteSinceYmd, keepDates));
}

} // namespace zuvo
