#pragma once
// Every read from Tally: one XML request text posted to Tally's XML server, the reply text back.
// In "capture" mode replies are also stored on disk; in "replay" mode stored replies answer
// without contacting Tally. Holds no state but the company a sync's requests are for (expectCompany).

#include "models/tally/godown_stock_closing.h"
#include "models/tally/month_entry.h"
#include "models/tally/stock_item_closing_data.h"
#include "services/tally/tally_guid_set.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zuvo {

class TallyService
{
public:
    static constexpr std::chrono::milliseconds kDefaultTimeout{30'000};

    // Throws TallyUnreachableException (nothing listens), TallyStatusException ("Tally error: " +
    // status) or TallyHttpError (time-out, broken reply).
    QCoro::Task<QString> getTallyData(QString request, std::chrono::milliseconds timeout = kDefaultTimeout);
    // The same reply as it came, for a caller that decodes a large one away from the UI thread.
    struct RawReply
    {
        QByteArray body;
        QByteArray contentType;
    };
    QCoro::Task<RawReply> getTallyReply(QString request, std::chrono::milliseconds timeout = kDefaultTimeout);
    // The same with the body handed to `sink` as it arrives (chunk, Content-Type); the reply keeps
    // only its head. A capture or a replay hands the whole stored body on at once.
    using BodySink = std::function<void(QByteArrayView chunk, QByteArrayView contentType)>;
    QCoro::Task<RawReply> streamTallyReply(QString request, std::chrono::milliseconds timeout, BodySink sink);

    // Masters, companies and saved reports; each returns Tally's reply text unchanged.
    QCoro::Task<QString> getAllGroups(QString companyName, qint64 alterId);
    QCoro::Task<QString> getAllLedgers(QString companyName, qint64 alterId, QString fromDate, QString toDate);
    QCoro::Task<QString> getAllStockItems(QString companyName, qint64 alterId);
    QCoro::Task<QString> getAllStockGroups(QString companyName, qint64 alterId);
    QCoro::Task<QString> getAllGodowns(QString companyName, qint64 alterId);
    QCoro::Task<QString> getVoucherTypes(QString companyName, qint64 alterId);
    QCoro::Task<QString> getCompanies();
    QCoro::Task<QString> getTrialBalance(QString companyName, QString fromDate, QString toDate);
    QCoro::Task<QString> getProfitAndLoss(QString companyName, QString fromDate, QString toDate);
    QCoro::Task<QString> getBalanceSheet(QString companyName, QString fromDate, QString toDate);

    // Vouchers and month-end stock closing. Voucher batches go one at a time, 150 GUIDs each, a batch
    // tried three times; stock closing keeps two months in flight. GUIDs that go into a filter must be
    // GUID-shaped (InvalidTallyGuidException otherwise).
    static constexpr int kVoucherBatchSize = 150;
    static constexpr std::chrono::milliseconds kVoucherBatchTimeout{90'000};
    static constexpr std::chrono::milliseconds kLongTimeout{120'000};
    using ProgressCallback = std::function<void(int done, int total)>;
    using ReplyCallback = std::function<void(QString reply)>;
    struct StockClosingBalances
    {
        std::vector<StockItemClosingData> items;
        std::vector<GodownStockClosing> godowns;
        // Months whose requests failed (their month ends, yyyymmdd): they have no figures here, which
        // is not the same as a month without stock.
        QStringList failedMonths;
    };

    QCoro::Task<QString> getNewVouchers(QString companyName, qint64 alterId);
    QCoro::Task<QStringList> fetchVoucherGUIDs(QString companyName, QString fromDate, QString toDate);
    QCoro::Task<QString> fetchVoucherBatch(QString companyName, QString fromDate, QString toDate,
                                           QStringList guids);
    QCoro::Task<QStringList> getAllVouchersBatched(QString companyName, QString fromDate, QString toDate,
                                                   ProgressCallback progress);
    // The same, each batch's reply handed on as it arrives (before the batch's progress), so a
    // month's replies are never all held at once.
    QCoro::Task<> getAllVouchersBatched(QString companyName, QString fromDate, QString toDate,
                                        ProgressCallback progress, ReplyCallback reply);
    QCoro::Task<QStringList> fetchVouchersByGuidsBatched(QString companyName, QStringList guids,
                                                         QString fromDate, QString toDate);
    QCoro::Task<StockClosingBalances> getStockClosingBalances(QString companyName, QString startDate);
    // guids: the wanted stock items, duplicates ignored, in the order given.
    QCoro::Task<StockClosingBalances> getStockClosingBalancesByGuids(QString companyName, QStringList guids,
                                                                     QString startDate);

    // The month windows from the start date's month up to the current month; a start date shorter than
    // six characters gives none, one whose year or month is not a number throws std::invalid_argument.
    static std::vector<MonthEntry> buildMonthsFrom(const QString &startDate);
    // Every GUID element's text of a voucher-GUID reply, in reply order.
    static QStringList guidsInReply(const QString &reply);
    // A whole voucher-GUID reply as it came, read against the GUIDs the cloud holds, without
    // decoding all of it when it is UTF-8: how many GUIDs it lists and which of `stored` it does
    // not, in their order. A reply that refuses (LINEERROR) or stops before its last element gives
    // a failure instead.
    struct GuidListComparison
    {
        qsizetype listed = 0;
        QStringList unlisted;
        std::string failure; // empty: the list is whole
    };
    static GuidListComparison compareWholeGuidList(const RawReply &reply, const QStringList &stored);
    // A voucher-GUID list read as it arrives into a compact set, never held whole: how many GUIDs
    // it lists, the set, and a failure as compareWholeGuidList gives it.
    struct GuidList
    {
        qsizetype listed = 0;
        std::shared_ptr<TallyGuidSet> guids;
        std::string failure;
    };
    QCoro::Task<GuidList> readVoucherGuidList(QString request);
    // The latest voucher date (yyyymmdd) of the window, none when it holds no voucher.
    QCoro::Task<std::optional<QString>> latestVoucherDate(QString companyName, QString fromDate,
                                                          QString toDate);

    // The company this instance's requests are for. A reply that names no company, to a request
    // that names this one, is read by its records' GUIDs, which Tally forms from the company's own
    // GUID: records of one other company's GUID and none of this one's fail the request.
    void expectCompany(QString name, QString guid);

    // "2024-04-01" -> "20240401"; only "-" is removed.
    static QString toTallyDate(const QString &date);
    // By the byte-order mark and the charset (TallyReplyText); U+FFFD for bad sequences; never fails.
    static QString decodeTally(const QByteArray &bytes, const QByteArray &contentType = {});

private:
    QString m_expectedName, m_expectedGuid;
    QCoro::Task<> fetchBatches(QString companyName, QString fromDate, QString toDate, QStringList guids,
                               ProgressCallback progress, ReplyCallback reply);
    QCoro::Task<StockClosingBalances> fetchSingleMonth(QString companyName, MonthEntry month,
                                                       std::optional<QStringList> guids);
    QCoro::Task<StockClosingBalances> fetchMonthsTwoAtATime(QString companyName,
                                                            std::vector<MonthEntry> months,
                                                            std::optional<QStringList> guids);
    struct MonthQueue;
    // Takes the queue's next month until none is left.
    QCoro::Task<> fetchQueuedMonths(QString companyName, std::shared_ptr<MonthQueue> queue);
};

} // namespace zuvo
