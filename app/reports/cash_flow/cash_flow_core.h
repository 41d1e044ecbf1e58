#pragma once
// The pure stages under every cash-flow view: the money universe of a scope, a window's legs split
// into counter legs and own-account transfers, the bucket table that names each leg's head, and the
// word tests the tables use. Callers pass ledger names upper-cased.

#include "reports/cash_flow/cash_flow_records.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

namespace zuvo::cash_flow {

// The reserved names of the scope's root groups ("cash", "bank", anything else for both).
QStringList _cfScopeRoots(const QString &scope);
// The scope as the texts name it.
QString _cfScopeLabel(const QString &scope);
// The legs of a window grouped by voucher: counter legs of the vouchers that moved money, and the
// vouchers that only moved money between the company's own money ledgers.
_CfProcessed _cfProcess(const Json &legs);
// The same split folded as the legs are read, a voucher's legs together: each counter leg goes to
// the sink as its voucher ends (none: they are kept in the split), and the transfer vouchers and
// their legs are kept only when asked for, so that the window's rows are never held.
using _CfLegSink = std::function<void(const _CfCounterLeg &)>;
class _CfLegFold
{
public:
    explicit _CfLegFold(_CfLegSink sink = {}, bool keepTransferLegs = true)
        : m_sink(std::move(sink)), m_keepTransferLegs(keepTransferLegs)
    {
    }
    void add(const Json &row);
    _CfProcessed finish();

private:
    void flush();
    QString intern(const QString &text);

    _CfLegSink m_sink;
    bool m_keepTransferLegs;
    QString m_voucher;
    std::vector<Json> m_lines; // the voucher being read
    _CfProcessed m_out;
    double m_transfers = 0;
    QSet<QString> m_texts; // names that repeat over legs, held once
};
// The first rule of the bucket table that fits the leg; `grpUpper` (the ledger's parent group)
// reaches only the capital-work rule.
_CfBucket _cfBucket(const QString &reserved, const QString &nameUpper, bool moneyIn,
                    const QString &grpUpper = QString());
bool _cfIsCwipGroup(const QString &upper);
// Only the word's first occurrence is looked at.
bool _cfHasWord(const QString &upper, const QString &word);
bool _cfAnyWord(const QString &upper, const QStringList &words);
// The label of a leg that runs against its voucher.
QString _cfLessLabel(const QString &nameUpper);
// The latest leg date, compared as text; empty without legs.
QString _cfDataEnd(const Json &legs);
// n "?" marks joined by ",".
QString _cfInPlaceholders(int n);

} // namespace zuvo::cash_flow
