#pragma once
// Payment-adjusted FIFO over movements read one at a time in date and line order: a party's state is
// its open charges and unapplied money, never its lines, so the reader of every party's lines holds
// no more than what is still open.

#include "reports/ageing/fifo_aging.h"

#include <QHash>
#include <deque>
#include <string>

namespace zuvo {

// One party's queue (FifoAging's rule) while its movements come in.
class FifoQueue
{
public:
    FifoQueue(QDate asOn, QString groupName, QString ledgerName, double openingBalance);
    // A movement row as FifoAging::compute reads it, on or before the date, after every earlier one
    // (by date, then line id).
    void add(const Json &row);
    // Once, at the end: the open charges move into the party.
    PartyAging finish();

private:
    void open(QDate openingDate);

    QDate m_asOn;
    QString m_groupName, m_ledgerName;
    double m_opening;
    bool m_opened = false;
    std::deque<AgingSlice> m_queue;
    double m_unapplied = 0;
};

// Every party ledger's queue while the movement rows of all of them are read together.
class FifoPartiesFold
{
public:
    // `ledgers`: the party ledger rows (ledger_name, group_name, opening_balance, bill_credit_period).
    FifoPartiesFold(QDate asOn, const Json &ledgers, bool payables, const QString &rootGroup);
    // A movement row (ledger_name, date, amount in the books' sign, and the charge's columns).
    void add(Json &&row);
    // The parties with something open or unapplied, in ledger order; with `totals`, each ledger's
    // balance row (ledger_name, group_name, total, last_date) as the bill-wise reconciliation reads it.
    std::vector<PartyAging> finish(Json *totals);

private:
    struct Party
    {
        FifoQueue queue;
        Json ledgerName, groupName;
        double opening = 0; // the books' sign
        double moved = 0;
        std::string lastDate;
    };
    QString m_asOnText;
    bool m_payables;
    std::vector<Party> m_parties;
    // A name may head more than one ledger: each of them takes the name's lines.
    QHash<QString, std::vector<size_t>> m_entriesOf;
    QHash<QString, QString> m_creditPeriodOf;
};

} // namespace zuvo
