#pragma once
// The pure stages of what the money was for: the nature of a bill's source line, and the three
// views of an allocation list (by nature, the ledgers of a nature, its vouchers).

#include "models/ask/ask_zuvo_result.h"
#include "reports/cash_flow/cash_flow_records.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <utility>
#include <vector>

namespace zuvo::cash_flow {

// (gloss, head) of a source line booked to `ledgerName` under `reserved`; money in is the paying
// leg's side.
std::pair<QString, QString> _cfNatureHead(const QString &reserved, const QString &ledgerName, bool moneyIn);
// A debtors or creditors ledger.
bool _cfIsParty(const QString &reserved);
// The three views of the allocations (by nature, the ledgers of a nature, its vouchers), each summed
// allocation by allocation as the pages of the window are read.
class _CfNatureSummaryFold
{
public:
    void add(const _CfAlloc &a);
    AskZuvoResult finish(const AskZuvoDecoded &decoded, const QString &from, const QString &scope,
                         const QString &to) const;

private:
    struct Side
    {
        CfSums sums;
        QHash<QString, QString> glosses;
        double total = 0, resid = 0;
    };
    Side m_in, m_out;
};

class _CfNatureLedgersFold
{
public:
    explicit _CfNatureLedgersFold(const AskZuvoDecoded &decoded);
    void add(const _CfAlloc &a);
    AskZuvoResult finish(const AskZuvoDecoded &decoded, const QString &from, const QString &scope,
                         const QString &to) const;

private:
    struct Group
    {
        QSet<QString> vouchers;
        QString guid;
    };
    QString m_nature, m_direction;
    CfSums m_sums;
    QHash<QString, Group> m_groups;
    double m_total = 0;
};

// Takes each page's counter legs (addLeg) before its allocations (add): only the headers of the
// vouchers the view keeps outlive their page.
class _CfNatureVouchersFold
{
public:
    explicit _CfNatureVouchersFold(const AskZuvoDecoded &decoded);
    void addLeg(const _CfCounterLeg &leg);
    void add(const _CfAlloc &a);
    AskZuvoResult finish(const AskZuvoDecoded &decoded, const QString &from, const QString &scope,
                         const QString &to) const;

private:
    struct Header
    {
        QString date, voucherType, voucherNumber, party;
        double total = 0; // every counter leg of the voucher, unsigned
        bool seen = false;
    };
    QString m_nature, m_ledger, m_direction;
    QHash<QString, Header> m_page;
    bool m_allocated = false;
    CfSums m_kept;
    QHash<QString, Header> m_headers;
};
// A date cell: dd-Mon-yyyy for a calendar date with or without hyphens, else the text as it came.
QString _cfPretty(const QString &date);

} // namespace zuvo::cash_flow
