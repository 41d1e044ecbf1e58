#pragma once
// Payment-adjusted FIFO ageing of one party: every settlement eats into the oldest open charge,
// whatever bill it names. Amounts are oriented: a charge (what raises the balance owed) is below
// -0.01, a settlement above +0.01.

#include "utils/json.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace zuvo {

struct AgingSlice
{
    QDate date;
    std::optional<QDate> dueDate;
    double amount = 0; // positive on the owed side; bill-wise reconciliation items may be negative
    QString reference;
    std::optional<QString> voucherGuid;
    bool isOpening = false;
    bool operator==(const AgingSlice &) const = default;
};

struct PartyAging
{
    QString ledgerName;
    QString groupName;
    double outstanding = 0; // negative when the party is in advance
    double unappliedCredit = 0;
    std::vector<AgingSlice> slices;
    bool operator==(const PartyAging &) const = default;
};

enum class AgingBucket
{
    b0_30,
    b31_60,
    b61_90,
    b91_120,
    b121_180,
    b181_365,
    b366_730,
    bOver730
};
QString textForm(AgingBucket bucket); // "AgingBucket.b0_30"
AgingBucket agingBucketFor(int ageDays);

class FifoAging
{
public:
    // Ages one party from its movement rows (maps with "id", "date", "amount" oriented, "bill_date",
    // "bill_name", "bill_credit_period", "voucher_number", "voucher_type", "voucher_guid").
    static PartyAging compute(QDate asOn, const QString &groupName, const QString &ledgerName,
                              const Json &rows, double openingBalance);
    // A bill-wise party's open bills as Tally's outstanding leaves them: its credits (on-account
    // receipts, advances, overpaid bills) settle the oldest bills first, so what is left adds up to
    // its balance. Bills keep their order among the same date; `setOff` says whether any was settled.
    static std::vector<AgingSlice> openAfterCredits(const PartyAging &party, bool *setOff = nullptr);

    static std::optional<QDate> _resolveDueDate(const QString &creditPeriod, QDate billDate);
    static std::optional<QDate> _tryCreditPeriodDate(const QString &text);
    static std::optional<int> _parseCreditPeriodDays(const QString &text);
    static std::optional<QDate> _tryDate(const QString &text);
    static QString _sourceForDebitLayer(const Json &row);
};

} // namespace zuvo
