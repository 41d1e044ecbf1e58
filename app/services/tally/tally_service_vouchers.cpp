// Vouchers: the incremental request, the GUIDs of a window, and the batched fetch by GUID with its
// retries and pauses. Every wait goes through Clock so tests move time instead of sleeping.

#include "services/tally/tally_service.h"
#include "services/tally/tally_voucher_requests.h"
#include "utils/clock.h"

#include <QRegularExpression>
#include <exception>

namespace zuvo {

namespace {
constexpr int kAttempts = 3;
constexpr int kBatchesPerPause = 10;
constexpr std::chrono::milliseconds kPauseAfterTenBatches{500};
} // namespace

QCoro::Task<QString> TallyService::getNewVouchers(QString companyName, qint64 alterId)
{
    co_return co_await getTallyData(TallyVoucherRequests::newVouchers(companyName, alterId), kLongTimeout);
}

QStringList TallyService::guidsInReply(const QString &reply)
{
    // A start tag and the nearest end tag on the same line ("." stops at line ends).
    static const QRegularExpression guid(QStringLiteral("<GUID(?:\\s[^>]*)?>(.*?)</GUID>"));
    QStringList out;
    auto it = guid.globalMatch(reply);
    while (it.hasNext()) {
        const QString text = it.next().captured(1).trimmed();
        if (!text.isEmpty())
            out << text;
    }
    return out;
}

QCoro::Task<QStringList> TallyService::fetchVoucherGUIDs(QString companyName, QString fromDate,
                                                         QString toDate)
{
    const QString reply =
        co_await getTallyData(TallyVoucherRequests::voucherGuids(companyName, fromDate, toDate));
    co_return guidsInReply(reply);
}

QCoro::Task<QString> TallyService::fetchVoucherBatch(QString companyName, QString fromDate, QString toDate,
                                                     QStringList guids)
{
    const QString request = TallyVoucherRequests::voucherBatch(companyName, fromDate, toDate, guids);
    for (int attempt = 1;; ++attempt) {
        try {
            co_return co_await getTallyData(request, kVoucherBatchTimeout);
        } catch (...) {
            if (attempt == kAttempts)
                throw; // the last error, unchanged
        }
        co_await Clock::instance().sleep(std::chrono::seconds(2 * attempt + 1));
    }
}

QCoro::Task<QStringList> TallyService::fetchBatches(QString companyName, QString fromDate, QString toDate,
                                                    QStringList guids, ProgressCallback progress)
{
    TallyVoucherRequests::requireGuids(guids); // refuse before the first request, not half-way
    QStringList replies;
    const int total = int(guids.size());
    int batch = 0;
    for (int start = 0; start < total; start += kVoucherBatchSize) {
        const QStringList slice = guids.mid(start, kVoucherBatchSize);
        replies << co_await fetchVoucherBatch(companyName, fromDate, toDate, slice);
        ++batch;
        if (batch % kBatchesPerPause == 0)
            co_await Clock::instance().sleep(kPauseAfterTenBatches);
        if (progress)
            progress(start + int(slice.size()), total);
    }
    co_return replies;
}

QCoro::Task<QStringList> TallyService::getAllVouchersBatched(QString companyName, QString fromDate,
                                                             QString toDate, ProgressCallback progress)
{
    const QStringList guids = co_await fetchVoucherGUIDs(companyName, fromDate, toDate);
    if (guids.isEmpty())
        co_return QStringList();
    co_return co_await fetchBatches(companyName, fromDate, toDate, guids, std::move(progress));
}

QCoro::Task<QStringList> TallyService::fetchVouchersByGuidsBatched(QString companyName, QStringList guids,
                                                                   QString fromDate, QString toDate)
{
    if (guids.isEmpty())
        co_return QStringList();
    co_return co_await fetchBatches(companyName, fromDate, toDate, guids, nullptr);
}

} // namespace zuvo
