#pragma once
// The records the cash-flow views share: a voucher's counter legs and its own-account transfers, a
// leg's bucket, the book movements sorted into sums, and a payment's allocation to a nature.

#include "utils/json.h"

#include <QHash>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

namespace zuvo {

// Rows read once per company and shared by the engine's cache and its readers, never copied.
using CfRows = std::shared_ptr<const Json>;

// One non-money line of a voucher that moved money: what the money came from or went to.
struct _CfCounterLeg
{
    QString voucherGuid;
    QString date; // yyyymmdd
    QString voucherType;
    QString voucherNumber;
    QString party;   // empty when the voucher has none
    QString legName; // cleaned
    QString legGuid;
    QString reserved;
    QString grp;       // the ledger's parent group name
    double amount = 0; // books' sign: a credit is positive
    bool isCredit = false;
    bool isAgainst = false; // runs against the voucher's net direction (a TDS credit in a payment)
    bool voucherIn = false; // the voucher brought money into the universe
};

// A window's legs split into counter legs and transfers between the company's own money ledgers.
struct _CfProcessed
{
    std::vector<_CfCounterLeg> counterLegs;
    double transfersAmount = 0;
    int transfersCount = 0;
    Json transferVouchers = Json::object(); // voucher GUID -> {date, voucher_type, voucher_number, party}
    Json transferLegs = Json::array();      // the transfer vouchers' legs, in the order read
    QString dataEnd;                        // the latest leg date, compared as text; empty without legs
};

struct _CfBucket
{
    QString activity; // "operating", "investing" or "financing"
    QString gloss;
    QString head;
};

// The window's book movements outside the money universe, sorted into sums (books' sign unless
// the sum is a negated one).
struct _CfDeltaStory
{
    double capital = 0, cwip = 0, fixedAssets = 0, investments = 0, loans = 0, otherCurrent = 0,
           creditors = 0, debtors = 0, stock = 0, customTrade = 0, depreciation = 0, interestPaid = 0,
           interestReceived = 0, other = 0, profit = 0, incomeTax = 0;
};

// One part of a counter leg's money, named by what it was for.
struct _CfAlloc
{
    QString direction; // "in" or "out"
    QString nature;
    QString gloss;
    QString legName;
    QString legGuid;
    QString voucherGuid;
    double amount = 0; // positive, 2 decimals
    bool isLess = false;
};

// Head sums in first-seen order.
class CfSums
{
public:
    void add(const QString &key, double amount)
    {
        const auto it = m_index.constFind(key);
        if (it != m_index.constEnd()) {
            m_entries[*it].second += amount;
            return;
        }
        m_index.insert(key, m_entries.size());
        m_entries.emplace_back(key, amount);
    }
    double value(const QString &key) const
    {
        const auto it = m_index.constFind(key);
        return it == m_index.constEnd() ? 0.0 : m_entries[*it].second;
    }
    const std::vector<std::pair<QString, double>> &entries() const { return m_entries; }
    // Largest first; ties keep their first-seen order.
    std::vector<std::pair<QString, double>> largestFirst(bool byAbsolute = false) const;

private:
    std::vector<std::pair<QString, double>> m_entries;
    QHash<QString, size_t> m_index;
};

} // namespace zuvo
