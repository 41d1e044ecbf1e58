#pragma once
// The condensed views of the party ageing bills, each folded from the bills one at a time: over the
// bill rows of a view, or over the bills as they are listed, with no row kept.

#include "utils/json.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

namespace zuvo {

// One open bill as its bill row shows it.
struct AgeingBill
{
    QString party, group;
    double amount = 0;
    double ageDays = 0;
    QString billNo;
    QString billDate, dueDate; // yyyymmdd; empty when none
    std::optional<QString> voucherGuid;
};

// A row per party of one view, largest first.
class AgeingPartyRowsFold
{
public:
    void add(const AgeingBill &bill);
    Json finish(const QString &view, const QString &amountColumn) const;

private:
    struct Party
    {
        double amount = 0, over90 = 0, weighted = 0, oldest = 0;
        size_t bills = 0;
        QString group; // its first bill's
    };
    QStringList m_order;
    std::map<QString, Party> m_parties;
};

// The day bands of one view or one party.
class AgeingBucketFold
{
public:
    AgeingBucketFold();
    void add(const AgeingBill &bill);
    Json finish(const QString &view, const QString &scope, const QString &basisLabel, const QString &asOn,
                const QString &ruleLabel) const;

private:
    std::vector<double> m_bands;
    QSet<QString> m_parties;
    qint64 m_bills = 0;
};

// The summary row of one view.
class AgeingSummaryFold
{
public:
    void add(const AgeingBill &bill);
    double amount() const { return m_sum; }
    Json finish(const QString &view, const QString &basisLabel, const QString &asOn,
                const QString &amountColumn, const QString &ruleLabel, const QString &scopeLabel) const;

private:
    double m_sum = 0;
    QSet<QString> m_parties;
    size_t m_bills = 0;
};

} // namespace zuvo
