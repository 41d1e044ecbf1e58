#pragma once
// Request texts for vouchers and month-end stock closing. Built from the same inputs they come out
// byte-identical (capture files are found by a hash of the whole text). GUIDs are checked to be
// GUID-shaped before they go into a filter formula (InvalidTallyGuidException otherwise).

#include "models/tally/month_entry.h"

#include <QString>
#include <QStringList>
#include <chrono>

namespace zuvo {

class TallyVoucherRequests
{
public:
    // The pace of a GUID list's batches: after every tenth, Tally is given half a second before the
    // next is sent.
    static constexpr int kBatchesPerPause = 10;
    static constexpr std::chrono::milliseconds kPauseAfterBatches{500};

    // The 15 properties asked for every voucher.
    static const QStringList &voucherFetch();

    static QString newVouchers(const QString &companyName, qint64 alterId);
    static QString voucherGuids(const QString &companyName, const QString &fromDate, const QString &toDate);
    // The dates of the vouchers of a window: how far the books run past a day.
    static QString voucherDates(const QString &companyName, const QString &fromDate, const QString &toDate);
    static QString voucherBatch(const QString &companyName, const QString &fromDate, const QString &toDate,
                                const QStringList &guids);
    static QString stockClosing(const QString &companyName, const MonthEntry &month);
    static QString stockClosingByGuids(const QString &companyName, const MonthEntry &month,
                                       const QStringList &guids);
    static QString stockSummary(const QString &companyName, const MonthEntry &month);

    // A Tally GUID: a UUID, optionally followed by "-" and hexadecimal groups (the object's master id).
    static bool isGuidShaped(const QString &text);
    static void requireGuids(const QStringList &guids);
};

} // namespace zuvo
