#pragma once
// The two ageing computations over the books copy: payment-adjusted FIFO (the queue of open charges
// is in FifoAging) and bill-wise by the references kept in the books. The reads run on the books
// connection the caller hands in.

#include "database/local_database.h"
#include "reports/ageing/fifo_aging.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QDate>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace zuvo {

// Both ageing views of one side as on a date.
struct AgeingViews
{
    std::vector<PartyAging> fifo;
    std::vector<PartyAging> billwise;
    // Bill-wise, the parties whose balance stands on the other side (a debtor that paid in advance),
    // the owed side positive so theirs below zero: Tally's bills outstanding lists them ledger wise.
    std::vector<PartyAging> billwiseOtherSide;
};

class AgeingQuery
{
public:
    // Payment-adjusted FIFO: every party with something open or unapplied, in ledger order.
    static QCoro::Task<std::vector<PartyAging>> computeDebtorsAging(std::shared_ptr<LocalDatabase> db,
                                                                    QDate asOn, QString companyGuid);
    static QCoro::Task<std::vector<PartyAging>> computeCreditorsAging(std::shared_ptr<LocalDatabase> db,
                                                                      QDate asOn, QString companyGuid);
    // With `totals`, also each ledger's balance row (ledger_name, group_name, total, last_date) as the
    // bill-wise reconciliation reads it.
    static QCoro::Task<std::vector<PartyAging>> _computePartyAging(std::shared_ptr<LocalDatabase> db,
                                                                   QDate asOn, QString companyGuid,
                                                                   bool payables, QString rootGroup,
                                                                   Json *totals = nullptr);

    // Bill-wise by references: every party with a positive balance, by ledger name.
    static QCoro::Task<std::vector<PartyAging>>
    computeDebtorsTallyBillWiseAging(std::shared_ptr<LocalDatabase> db, QDate asOn, QString companyGuid);
    static QCoro::Task<std::vector<PartyAging>>
    computeCreditorsTallyBillWiseAging(std::shared_ptr<LocalDatabase> db, QDate asOn, QString companyGuid);
    static QCoro::Task<std::vector<PartyAging>> _computeTallyBillWiseAging(std::shared_ptr<LocalDatabase> db,
                                                                           QDate asOn, QString companyGuid,
                                                                           bool negate, QString rootGroup);
    // The bill-wise rows (open references, then reconciliation rows) turned into parties: those with
    // a positive balance, and into `otherSide` when given those whose balance is below zero.
    static std::vector<PartyAging> _billWisePartiesFromRows(const Json &rows, QDate asOn, bool negate,
                                                            const QString &rootGroup,
                                                            std::vector<PartyAging> *otherSide = nullptr);
    // The open references with an "On Account / Opening" row for what each ledger's balance
    // (a `totals` row) holds beyond them, turned into parties.
    static std::vector<PartyAging> _billWisePartiesWithTotals(Json refs, const Json &totals, QDate asOn,
                                                              bool negate, const QString &rootGroup,
                                                              std::vector<PartyAging> *otherSide = nullptr);

    // Both views of receivables, or payables, from one read of the party lines.
    static QCoro::Task<AgeingViews> computeAgeingViews(std::shared_ptr<LocalDatabase> db, QDate asOn,
                                                       QString companyGuid, bool payables);

    static std::optional<QDate> _resolveDueDate(const QString &creditPeriod, QDate billDate);
    static std::optional<QDate> _parseTallyDate(const Json &value);
    static std::optional<int> _parseCreditPeriodDays(const QString &text);
    static std::optional<int> _monthNumber(const QString &text);

    // The SQL of the reads, for their callers' query logs and the benchmarks: the party ledgers,
    // their movements, the open references of the owed side, and each ledger's balance.
    static QString _partyLedgersSql();
    static QString _movementsSql(bool payables);
    static QString _billWiseSql(bool negate);
    static QString _partyTotalsSql();
};

// One party while the bill-wise rows are read.
struct _TallyBillWisePartyAccumulator
{
    QString ledgerName;
    QString groupName;
    std::vector<AgingSlice> items;
    std::optional<QDate> latestTransaction;

    PartyAging toPartyAging(QDate asOn);
};

// Every party's open references while the bill-wise rows are read, one row at a time.
class BillWisePartiesFold
{
public:
    BillWisePartiesFold(QDate asOn, bool negate, QString rootGroup);
    // An open reference row (ledger_name, group_name, reference_name, dates, bill_credit_period,
    // bill_voucher_guid, outstanding, is_recon).
    void add(const Json &row);
    // After the references: an "On Account / Opening" row for what each ledger's balance (a `totals`
    // row) holds beyond them.
    void reconcile(const Json &totals);
    // Every party with a positive balance, by ledger name.
    // The parties whose balance runs the other way (a party in advance) go to otherSide, when given.
    std::vector<PartyAging> finish(std::vector<PartyAging> *otherSide = nullptr);

private:
    void take(const Json &row);

    QDate m_asOn;
    bool m_negate;
    QString m_rootGroup;
    std::map<QString, _TallyBillWisePartyAccumulator> m_parties;
    std::map<QString, double> m_owed; // the references' sum per ledger name
};

} // namespace zuvo
