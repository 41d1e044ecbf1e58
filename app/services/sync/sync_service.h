#pragma once
// Drives one company's sync from Tally into the cloud: the full sync, the incremental sync and the
// company-list sync, with the master steps, the voucher stage and the stock closing they share.
// Every owner of a sync builds its own instance; all instances share one sync-running flag.

#include "models/tally/godown_stock_closing.h"
#include "models/tally/voucher.h"
#include "services/cloud/cloud_write_result.h"
#include "services/sync/sync_exception.h"
#include "services/sync/sync_progress_reporter.h"
#include "services/sync/voucher_balance_check.h"
#include "services/tally/tally_service.h"

#include <QCoroTask>
#include <QDate>
#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QString>
#include <atomic>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace zuvo {

class AwsSyncService;
class DatabaseHelper;
class TallySyncPreflightService;

using SyncResult = std::map<QString, int>;

// How the last run of an instance ended; a run that did not run says why.
enum class SyncRunOutcome
{
    none,
    completed,
    busy,
    noCompany,
    sampleCompany // a built-in sample company is never synced from Tally
};

class SyncService
{
public:
    SyncService();

    // Works on `companyGuid`'s local row when one is given, else on the selected company's, read
    // once at the start: a selection that changes while the run goes on does not move it.
    QCoro::Task<SyncResult> syncAllData(SyncProgressCallback progress,
                                        std::optional<QString> companyGuid = std::nullopt);
    QCoro::Task<SyncResult> syncIncrementalData(SyncProgressCallback progress);
    QCoro::Task<> syncCompany();

    SyncRunOutcome lastOutcome() const { return m_lastOutcome; }

    // The process-wide flag: true while a full or incremental run is under way.
    static bool isSyncRunning() { return s_running; }

    // The voucher stage of a full sync fetches and parses the next month while it writes one; a
    // benchmark that splits the run's time into its kinds of work watches them here. Replies are
    // parsed on the sync's threads: the parse spans are told from those threads, at the same time as the
    // others.
    enum class VoucherWork
    {
        stage, // the month loop as a whole
        fetch,
        parse,
        write
    };
    using VoucherWorkObserver = std::function<void(VoucherWork work, bool begins)>;
    static void setVoucherWorkObserver(VoucherWorkObserver observer);

    static SyncResult zeroResult();
    // Throws SyncException(shortReply), naming the month and both counts, when a month's replies
    // held fewer vouchers than Tally listed for it.
    static void requireWholeMonth(const QString &month, int listed, const std::vector<Voucher> &vouchers);
    static QString _formatDate(const QDate &date);
    static inline const QString kRoleRestricted = SyncException::kRoleRestricted;

    QCoro::Task<> _ensureCanSyncData();

    QCoro::Task<int> _syncGodowns(QString companyName, QString companyGuid, qint64 alterId);
    QCoro::Task<int> _syncGroups(QString companyName, QString companyGuid, qint64 alterId);
    QCoro::Task<int> _syncLedgers(QString companyName, QString companyGuid, QString startDate,
                                  QString endDate, qint64 alterId);
    QCoro::Task<QSet<QString>> _syncStockItems(QString companyName, QString companyGuid, qint64 alterId);
    QCoro::Task<int> _syncStockGroups(QString companyName, QString companyGuid, qint64 alterId);
    QCoro::Task<int> _syncVoucherTypes(QString companyName, QString companyGuid, qint64 alterId);
    QCoro::Task<> _pushEntityUdfs(QString reply, QString tag, QString table, QString companyGuid);
    // The end every master step shares: write what Tally sent, then its user-defined fields.
    template <typename Record>
    QCoro::Task<int> _writeMasters(QString reply, std::vector<Record> records,
                                   QCoro::Task<CloudWriteResult> (AwsSyncService::*write)(std::vector<Record>,
                                                                                          QString),
                                   QString tag, QString table, QString companyGuid);

    QCoro::Task<> _syncAllVouchers(QString companyName, QString companyGuid, QString startDate,
                                   SyncProgressCallback stage);
    QCoro::Task<QSet<QString>> _reconcileMissingEntries(QString companyName, QString companyGuid,
                                                        QString startDate,
                                                        std::map<QString, QString> stockItemMap);
    QCoro::Task<> _syncStockClosing(QString companyName, QString companyGuid, QString startDate);

    // One master step's input: the company, its books' dates and the alteration number to start after.
    struct MasterRequest
    {
        QString companyName;
        QString companyGuid;
        QString startDate;
        QString endDate;
        qint64 alterId = 0;
    };
    struct MasterCount
    {
        int records = 0;
        QSet<QString> stockItemGuids; // the stock items step's GUIDs
    };
    // The six master steps in the order both runs take them, with their progress texts and fractions.
    struct MasterStep
    {
        const char *table; // whose highest alteration number the incremental run starts after
        QString syncing;
        QString synced;
        double fullBefore;
        double fullAfter;
        double incrementalBefore;
        QCoro::Task<MasterCount> (*run)(SyncService *sync, MasterRequest request);
    };
    static const std::vector<MasterStep> &masterSteps();

    struct NewVouchers
    {
        int count = 0;
        QSet<QString> stockItemGuids;
        std::optional<QString> earliestDate;
    };
    QCoro::Task<NewVouchers> _syncNewVouchersByAlterId(QString companyName, QString companyGuid,
                                                       qint64 alterId, SyncProgressCallback progress);
    // Removes from the cloud the vouchers that Tally no longer lists; gives how many, the stock items
    // they moved and their earliest date.
    QCoro::Task<NewVouchers> _syncDeletedVouchers(QString companyName, QString companyGuid,
                                                  QString startDate);
    // The two halves of the deletion check: Tally's reply listing the window's voucher GUIDs, and
    // the removal of what the cloud holds beyond it, which reads the cloud's list while Tally's is
    // still coming and then reads Tally's against it.
    QCoro::Task<TallyService::GuidList> _listTallyVoucherGuids(QString companyName, QString startDate);
    // What the comparison came to: the vouchers removed, and the GUIDs Tally lists that the cloud
    // lacks (a voucher an earlier run left out, whatever its alteration number).
    struct Unlisted
    {
        NewVouchers removed;
        QStringList unstored;
    };
    // deletedInTally: the GUIDs of tombstones that came with the changed vouchers; they go too.
    QCoro::Task<Unlisted> _removeUnlistedVouchers(QString companyGuid, QString startDate,
                                                  QCoro::Task<TallyService::GuidList> tallyList,
                                                  QStringList deletedInTally = {},
                                                  std::function<void()> afterCloudRead = {});

    QCoro::Task<> _refreshClosingIncremental(QString companyName, QString companyGuid,
                                             QSet<QString> itemGuids, QString sinceDate);
    // keepDates: month ends whose closing request failed; their stored rows stay.
    QCoro::Task<> _saveGodown(std::vector<GodownStockClosing> rows, QString companyGuid,
                              std::optional<QString> deleteSinceYmd = std::nullopt,
                              QStringList keepDates = {});

    // Rows the cloud writers rejected in the current run.
    const CloudWriteResult &writeTotals() const { return m_writes; }

private:
    // Holds the process-wide running flag for one run: taken only when it was clear (no wait lies
    // between the test and the set), given back on every way out.
    class RunningFlag
    {
    public:
        RunningFlag() : m_held(!s_running) { s_running = true; }
        ~RunningFlag() { release(); }
        RunningFlag(const RunningFlag &) = delete;
        RunningFlag &operator=(const RunningFlag &) = delete;
        bool held() const { return m_held; }
        void release()
        {
            if (m_held)
                s_running = false;
            m_held = false;
        }

    private:
        bool m_held;
    };
    static inline bool s_running = false;

    struct SelectedCompany
    {
        std::optional<QString> guid;
        std::optional<QString> name;
        QString startDate;
        QString endDate;
    };
    QCoro::Task<SelectedCompany> readSelectedCompany(std::optional<QString> companyGuid = std::nullopt);
    // Clears what one run gathers about itself.
    void startRun();

    // ---- the full sync's fresh copy: built aside and swapped in only when the run succeeds, so a
    // failed run leaves readers the last good copy
    struct FreshCopy
    {
        std::optional<QString> syncProcessBefore;
    };
    QCoro::Task<> prepareFreshCopy(QString companyGuid);
    // After a failed run: the copy aside dropped, the company's sync state as it was.
    QCoro::Task<> discardFreshCopy(QString companyGuid);
    std::optional<FreshCopy> m_freshCopy;

    // Every voucher of a batch fetch's replies, in order.
    static std::vector<Voucher> parseReplies(const QStringList &replies);
    // The last day a voucher window reaches: post-dated vouchers are the books' too.
    static QString booksReachYmd();
    // The first day of the month of the latest voucher Tally holds, or of the current month when
    // none is dated after it.
    QCoro::Task<QDate> lastVoucherMonth(QString companyName, QDate startMonth);

    // ---- voucher stage of the full run
    struct MonthWindow
    {
        QString start, end, label;
    };
    struct MonthAhead;
    // One batch reply's vouchers, or what parsing it threw.
    struct ParsedReply
    {
        std::vector<Voucher> vouchers;
        std::exception_ptr failure;
    };
    // Sets `failed` when it throws, so the fetch stops.
    static std::shared_ptr<ParsedReply> parseOffThread(QString reply,
                                                       std::shared_ptr<std::atomic<bool>> failed);
    QCoro::Task<> writeMonths(QString companyName, QString companyGuid, std::vector<MonthWindow> windows,
                              SyncProgressCallback stage);
    // Builds the fresh copy's indexes, one after another, while the writer has no month to write:
    // until the month is in or none is left. Only in the second half of the months: every row
    // written after an index exists pays for it on its own, where building it once is cheaper.
    QCoro::Task<> indexWhileFetching(QString companyGuid, std::function<bool()> monthIn);
    // A month's vouchers, parsed; a cut reply or fewer vouchers than Tally listed fail the month.
    QCoro::Task<std::vector<Voucher>> fetchMonth(QString companyName, MonthWindow window, int index,
                                                 int months, SyncProgressCallback stage,
                                                 std::shared_ptr<MonthAhead> ahead);
    // The month after `before`, asked of Tally once `before`'s requests are done (its replies may
    // still be parsing); never begun when they failed or the run stopped it.
    QCoro::Task<std::vector<Voucher>> fetchMonthAfter(std::shared_ptr<MonthAhead> before, QString companyName,
                                                      MonthWindow window, int index, int months,
                                                      SyncProgressCallback stage,
                                                      std::shared_ptr<MonthAhead> ahead);

    // ---- the incremental run's phases
    struct ChangedMasters
    {
        int count = 0;
        QSet<QString> stockItemGuids;
        qint64 vouchersMaxAlterId = 0;
    };
    struct ChangedVouchers
    {
        NewVouchers fresh;
        NewVouchers deleted;
    };
    QCoro::Task<ChangedMasters> incrementalMasters(QString companyName, QString companyGuid,
                                                   QString startDate, QString endDate,
                                                   SyncProgressCallback report);
    // The two halves of _syncNewVouchersByAlterId.
    // The vouchers altered or added since alterId, and the GUIDs of those Tally wrote as deleted.
    struct FetchedVouchers
    {
        std::vector<Voucher> live;
        QStringList deleted;
    };
    QCoro::Task<FetchedVouchers> fetchNewVouchers(QString companyName, qint64 alterId,
                                                  SyncProgressCallback progress);
    // linkedByCaller: a whole linking pass follows the push at once.
    QCoro::Task<NewVouchers> saveNewVouchers(QString companyGuid, qint64 alterId,
                                             std::vector<Voucher> vouchers, SyncProgressCallback progress,
                                             bool linkedByCaller);
    // Fetches by GUID the vouchers Tally holds and the cloud lacks, and saves them.
    QCoro::Task<NewVouchers> fetchUnstoredVouchers(QString companyName, QString companyGuid,
                                                   QString startDate, QStringList guids,
                                                   SyncProgressCallback progress);
    QCoro::Task<ChangedVouchers> incrementalVouchers(QString companyName, QString companyGuid,
                                                     QString startDate, qint64 vouchersMaxAlterId,
                                                     SyncProgressCallback report);
    QCoro::Task<> incrementalRefresh(QString companyName, QString companyGuid, QString startDate,
                                     ChangedMasters masters, ChangedVouchers vouchers,
                                     SyncProgressCallback report);
    QCoro::Task<> incrementalFinish(QString companyName, QString companyGuid, QElapsedTimer started,
                                    SyncProgressCallback report);
    // Reference linking; a failure is logged and the run goes on.
    QCoro::Task<> linkReferences(QString companyGuid);
    // The incremental run's last linking pass and the field catalogue's flush.
    QCoro::Task<> linkAndFlush(QString companyGuid);
    // Waits for the cloud work left running by the incremental run (its failure comes out here);
    // every later cloud write comes after it.
    QCoro::Task<> settleCloudTail();
    QCoro::Task<> logSync(std::optional<QString> guid, QString name, QString notes, QString status);
    void count(const CloudWriteResult &result) { m_writes += result; }
    // Runs one master step and keeps the rows it wrote for the log row.
    QCoro::Task<MasterCount> runMasterStep(MasterStep step, MasterRequest request);
    // "groups=N, ledgers=N, stock=N" of the rows this run's master steps wrote.
    QString masterRowsNote() const;
    // A closing step's failed months count as lost and are fetched again by a later sync.
    void noteClosingMonths(const QString &companyGuid, const QStringList &failedMonthEnds);
    // Every item's closing figures from the start date's month on; with a since date only the
    // stored figures from that date on are replaced.
    QCoro::Task<> refreshAllClosing(QString companyName, QString companyGuid, QString startDate,
                                    std::optional<QString> deleteSinceYmd);
    // Throws when the run lost rows, so it is logged as failed and never marked complete.
    void requireNothingLost() const;

    TallyService m_tally;
    DatabaseHelper &m_db;
    AwsSyncService &m_cloud;
    TallySyncPreflightService &m_preflight;
    SyncRunOutcome m_lastOutcome = SyncRunOutcome::none;
    CloudWriteResult m_writes;
    QHash<QString, qint64> m_masterRows; // master records written per table in this run
    VoucherBalanceCheck m_balance;
    QStringList m_lostClosingMonths; // month ends (yyyymmdd) whose stock closing Tally did not give
    // The earliest day (yyyymmdd) whose books this run changed in the cloud; a run that fails after
    // changing them leaves their stock closing and reports to be fetched again by the next one.
    std::optional<QString> m_changedSince;
    // Whether this run's closing refresh ended with every row written; its failed months are
    // remembered on their own.
    bool m_closingSettled = false;
    int m_indexesBuilt = 0; // of the fresh copy's indexes, by the voucher stage so far
    // The linking pass and flush of an incremental run, still using the cloud while Tally answers.
    std::optional<QCoro::Task<>> m_cloudTail;
    // The audit trail's run of this incremental sync, once opened.
    std::optional<qint64> m_auditRun;
    QCoro::Task<> closeAuditRun(QString companyGuid, QString status);
    void noteBooksChanged(const QString &ymd);
};

} // namespace zuvo
