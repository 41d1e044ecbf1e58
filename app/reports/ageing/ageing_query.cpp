// The two ageing computations over the books copy: payment-adjusted FIFO (the queue of open charges
// is in FifoAging) and bill-wise by the references kept in the books.
#include "reports/ageing/ageing_query.h"

#include "reports/ageing/ageing_dates.h"
#include "reports/ageing/ageing_sql.h"
#include "reports/ageing/fifo_fold.h"
#include "utils/tally_dates.h"

#include <QStringList>
#include <algorithm>
#include <map>
#include <tuple>

namespace zuvo {

namespace {

using ageing_dates::numberAt;
using ageing_dates::textAt;

// The order is fixed: the company is bound to ?1 in the statements, and the date has to stay last
// because the ledger query takes just the first two values.
QVariantList params(const QString &companyGuid, const QString &rootGroup, QDate asOn)
{
    return {companyGuid, rootGroup, ageing_dates::ymdText(asOn)};
}

} // namespace

// Gives one row per ledger. The ledger's own credit period comes out under the name
// bill_credit_period, the key the movement rows also use, so the fold can put one in place of the
// other.
QString AgeingQuery::_partyLedgersSql()
{
    return QStringLiteral("WITH RECURSIVE ") + ageing_sql::partyCtes(true) +
           QStringLiteral(" SELECT ledger_name, group_name, opening_balance, ledger_cp AS bill_credit_period "
                          "FROM party");
}

// The text is built for one side at a time, since the side decides which sign is a charge: above
// 0.01 for payables, below -0.01 for receivables. Amounts leave here with the sign of the books;
// the fold turns them.
QString AgeingQuery::_movementsSql(bool payables)
{
    // In date and line order, the order in which each party's queue takes them.
    const QString pick = QStringLiteral(
        "SELECT e.id, p.ledger_name, e.date, e.voucher_guid, e.voucher_number, e.voucher_type, e.amount, "
        "e.bill_name, e.bill_date AS own_bill_date, e.clean");
    // A line's bill date and credit period, where it has none of its own, come from the bill
    // allocations of its voucher, ledger and bill: a few rows sought through the voucher's index.
    const QString fromBills =
        QStringLiteral(
            "(SELECT MIN(NULLIF(b.%1, '')) FROM voucher_bill_allocations b WHERE b.company_guid = ?1 AND "
            "b.voucher_guid = l.voucher_guid AND %2 = l.clean AND %3 = %4)")
            .arg(QStringLiteral("%1"), ageing_sql::clean(QStringLiteral("b.ledger_name")),
                 ageing_sql::clean(QStringLiteral("COALESCE(b.bill_name, '')")),
                 ageing_sql::clean(QStringLiteral("COALESCE(l.bill_name, '')")));
    // Only a charge opens a layer, which is all that reads the voucher and the bill: a settlement
    // comes with its date and amount alone.
    const QString charge = payables ? QStringLiteral("l.amount > 0.01") : QStringLiteral("l.amount < -0.01");
    // With no ELSE, a line that is not a charge gets NULL in these columns, and the subqueries
    // inside the THEN are not evaluated for it.
    const QString ifCharge = QStringLiteral("CASE WHEN %1 THEN %2 END AS %3");
    QStringList chargeOnly;
    for (const char *column : {"voucher_guid", "voucher_number", "voucher_type", "bill_name"})
        chargeOnly << ifCharge.arg(charge, QStringLiteral("l.") + QLatin1String(column),
                                   QLatin1String(column));
    // A bill date on the line wins over one from the allocations, and NULLIF turns empty text into
    // NULL so that MIN and COALESCE pass over it. fromBills still holds an open %1, which lets one
    // subquery text serve both bill_date and bill_credit_period.
    chargeOnly << ifCharge.arg(charge,
                               QStringLiteral("COALESCE(NULLIF(l.own_bill_date, ''), %1)")
                                   .arg(fromBills.arg(QStringLiteral("bill_date"))),
                               QStringLiteral("bill_date"))
               << ifCharge.arg(charge, fromBills.arg(QStringLiteral("bill_credit_period")),
                               QStringLiteral("bill_credit_period"));
    // Both pieces go in through a single arg call, so a percent sign inside one of them is not
    // taken for a placeholder. Ordering by id after date keeps lines of the same day in a
    // repeatable order, which matters because the queue's result depends on the order of arrival.
    return QStringLiteral("WITH RECURSIVE ") + ageing_sql::partyCtes(true) + QStringLiteral(", ") +
           ageing_sql::partyLinesCte(QStringLiteral("lines"), QStringLiteral("e.bill_name, e.bill_date, ")) +
           QStringLiteral(
               ", party_lines AS MATERIALIZED (%1) SELECT l.id, l.ledger_name, l.date, l.amount, %2 "
               "FROM party_lines l ORDER BY l.date, l.id")
               .arg(ageing_sql::byParty(pick, QStringLiteral("lines e")),
                    chargeOnly.join(QStringLiteral(", ")));
}

// Parameters are taken by value because a coroutine keeps its own copies across suspension; a
// reference could dangle by the time the database answers.
QCoro::Task<std::vector<PartyAging>> AgeingQuery::computeDebtorsAging(std::shared_ptr<LocalDatabase> db,
                                                                      QDate asOn, QString companyGuid)
{
    const QString root = QStringLiteral("Sundry Debtors");
    co_return co_await _computePartyAging(db, asOn, companyGuid, false, root);
}

// Creditors run through the same computation with payables set, which flips openings and movements
// on their way into the queue: a purchase of 500 enters as -500, just as a sale to a debtor does.
QCoro::Task<std::vector<PartyAging>> AgeingQuery::computeCreditorsAging(std::shared_ptr<LocalDatabase> db,
                                                                        QDate asOn, QString companyGuid)
{
    const QString root = QStringLiteral("Sundry Creditors");
    co_return co_await _computePartyAging(db, asOn, companyGuid, true, root);
}

// Reads the ledgers first, since the fold needs a queue for each before a movement arrives. totals
// is optional and is written only at the end, so what it points to must outlive the awaited task.
QCoro::Task<std::vector<PartyAging>> AgeingQuery::_computePartyAging(std::shared_ptr<LocalDatabase> db,
                                                                     QDate asOn, QString companyGuid,
                                                                     bool payables, QString rootGroup,
                                                                     Json *totals)
{
    const QVariantList args = params(companyGuid, rootGroup, asOn);
    const QVariantList ledgerArgs = args.mid(0, 2); // the ledgers do not depend on the date
    const QString ledgersSql = _partyLedgersSql();
    const Json ledgers = co_await db->queryJson(ledgersSql, ledgerArgs);
    std::vector<PartyAging> out;
    // Leaves totals untouched, which is how computeAgeingViews learns that there are no party
    // ledgers.
    if (ledgers.empty())
        co_return out;
    // The movements are folded into each party's queue as the statement steps: a party's state is
    // its open charges, never its lines.
    auto fold = std::make_shared<FifoPartiesFold>(asOn, ledgers, payables, rootGroup);
    const QString movesSql = _movementsSql(payables);
    // The statement text and arguments are captured by reference. That holds because they are
    // locals of this coroutine and the walk is awaited before they go; the fold is shared by copy.
    const std::function<int(SqliteConnection &)> walk = [&movesSql, &args, fold](SqliteConnection &c) {
        c.forEachJsonRow(movesSql, args, [&fold](Json &&row) { fold->add(std::move(row)); });
        return 0;
    };
    co_await db->withConnection<int>(walk);
    out = fold->finish(totals);
    co_return out;
}

// Builds one party per ledger row and an index from name to positions in m_parties, as several
// ledgers may carry the same name. For such ledgers the credit period of the last row is the one
// kept.
FifoPartiesFold::FifoPartiesFold(QDate asOn, const Json &ledgers, bool payables, const QString &rootGroup)
    : m_asOnText(ageing_dates::ymdText(asOn)), m_payables(payables)
{
    for (const Json &l : ledgers) {
        const QString name = textAt(l, "ledger_name");
        const QString group = textAt(l, "group_name");
        const double opening = numberAt(l, "opening_balance");
        // The size is read before the party is appended, so it is the position the party is about
        // to take.
        m_entriesOf[name].push_back(m_parties.size());
        m_creditPeriodOf[name] = textAt(l, "bill_credit_period");
        // The queue gets the opening in its own sign, while the last field keeps the sign of the
        // books for the totals. A creditor opening of 1000 starts the queue at -1000 but still
        // counts as 1000 in the balance.
        m_parties.push_back(
            {FifoQueue(asOn, group.isEmpty() ? rootGroup : group, name, payables ? -opening : opening),
             l.value("ledger_name", Json()), l.value("group_name", Json()), opening});
    }
}

// Takes rows in the order of the movements statement. A row whose ledger was not in the list given
// to the constructor is ignored. The balance is updated before the row is changed, because it
// needs the amount as the books have it.
void FifoPartiesFold::add(Json &&row)
{
    const auto entries = m_entriesOf.constFind(textAt(row, "ledger_name"));
    if (entries == m_entriesOf.constEnd())
        return;
    // The balance counts every line listed; the queue only those on or before the date.
    const double amount = numberAt(row, "amount");
    // A missing or non-text date becomes empty text, which sorts below any other and so cannot
    // replace a later last date.
    const auto dateIt = row.find("date");
    const std::string dateText =
        dateIt != row.end() && dateIt->is_string() ? dateIt->get<std::string>() : std::string();
    for (const size_t i : *entries) {
        Party &p = m_parties[i];
        p.moved += amount;
        p.lastDate = std::max(p.lastDate, dateText);
    }
    // Dates are compared as text, which gives calendar order only while both sides are written
    // year first in the same fixed-width form.
    if (textAt(row, "date") > m_asOnText)
        return;
    // The ledger's credit period steps in where neither the line nor its bill gave one. If the
    // ledger has none either, the key is still set, to null.
    if (!row.contains("bill_credit_period") || row["bill_credit_period"].is_null()) {
        const QString cp = m_creditPeriodOf.value(entries.key());
        row["bill_credit_period"] = cp.isNull() ? Json() : Json(cp.toStdString());
    }
    // After this a charge is negative on both sides, so the queue needs no notion of payables.
    if (m_payables)
        row["amount"] = -amount;
    // The row is passed on without being moved, since more than one queue may take it.
    for (const size_t i : *entries)
        m_parties[i].queue.add(row);
}

// Call after the last row. Totals list each ledger, even one that is settled and left out of the
// result, because the bill-wise view must reconcile those too.
std::vector<PartyAging> FifoPartiesFold::finish(Json *totals)
{
    std::vector<PartyAging> out;
    for (Party &p : m_parties) {
        if (totals)
            totals->push_back({{"ledger_name", p.ledgerName},
                               {"group_name", p.groupName},
                               {"total", p.opening + p.moved},
                               {"last_date", p.lastDate.empty() ? Json() : Json(p.lastDate)}});
        PartyAging party = p.queue.finish();
        // The absolute value keeps parties in advance as well as those who owe. A party with
        // nothing outstanding but 250 of unapplied credit also stays; one with 0.005 outstanding
        // and no credit is dropped as rounding.
        if (std::abs(party.outstanding) > 0.01 || party.unappliedCredit > 0.01)
            out.push_back(std::move(party));
    }
    return out;
}

QCoro::Task<AgeingViews> AgeingQuery::computeAgeingViews(std::shared_ptr<LocalDatabase> db, QDate asOn,
                                                         QString companyGuid, bool payables)
{
    // One read of the party lines feeds both views: the FIFO queue, and the ledger balances that
    // the bill-wise references are reconciled to.
    const QString rootGroup =
        payables ? QStringLiteral("Sundry Creditors") : QStringLiteral("Sundry Debtors");
    AgeingViews views;
    Json totals = Json::array();
    views.fifo = co_await _computePartyAging(db, asOn, companyGuid, payables, rootGroup, &totals);
    if (totals.empty()) // no party ledgers
        co_return views;
    // The open references are folded as they are read: a party's state is its open bills, never the
    // rows that named them.
    const QVariantList args = params(companyGuid, rootGroup, asOn);
    const QString refsSql = _billWiseSql(!payables);
    // The flag is the opposite of payables: this fold wants what is owed as positive and so flips
    // debtors, while the FIFO queue wants charges as negative and flips creditors.
    auto fold = std::make_shared<BillWisePartiesFold>(asOn, !payables, rootGroup);
    const std::function<int(SqliteConnection &)> walk = [&refsSql, &args, fold](SqliteConnection &c) {
        c.forEachJsonRow(refsSql, args, [&fold](Json &&row) { fold->add(row); });
        return 0;
    };
    co_await db->withConnection<int>(walk);
    // Must wait for the last reference, as the rest is measured against their complete sum, and
    // must come before finish, which empties the parties.
    fold->reconcile(totals);
    views.billwise = fold->finish(&views.billwiseOtherSide);
    co_return views;
}

// Nets bills and payments per reference and keeps those still open on the owed side. For a debtor,
// a bill of -1000 with 400 paid leaves -600 and is listed. Paid with 1200 it leaves 200, which the
// WHERE drops; that sum returns through reconcile as part of the ledger's rest.
QString AgeingQuery::_billWiseSql(bool negate)
{
    // Debtors owe on the debit side (negative), creditors are owed on the credit side.
    const QString owed =
        negate ? QStringLiteral("outstanding < -0.005") : QStringLiteral("outstanding > 0.005");
    // A reference's own credit period goes before the ledger's. The voucher is taken only from a
    // 'New Ref' row, so a reference without one has a NULL guid. HAVING already demands more than
    // 0.01, so the 0.005 test in effect picks the sign.
    return QStringLiteral("WITH RECURSIVE ") + ageing_sql::partyCtes(true) + QStringLiteral(", ") +
           ageing_sql::entriesCte() +
           QStringLiteral(
               ", refs AS (SELECT ledger_name, group_name, ref, MIN(NULLIF(bill_date, '')) AS bill_date, "
               "MIN(txn_date) AS first_txn, MAX(txn_date) AS last_txn, MIN(NULLIF(own_cp, '')) AS own_cp, "
               "MAX(ledger_cp) AS ledger_cp, MIN(CASE WHEN bill_type = 'New Ref' THEN voucher_guid END) AS "
               "bill_voucher_guid, SUM(bill_amt) + SUM(pay_amt) AS outstanding FROM entries GROUP BY "
               "ledger_name, group_name, ref HAVING ABS(SUM(bill_amt) + SUM(pay_amt)) > 0.01) "
               "SELECT ledger_name, group_name, ref AS reference_name, bill_date, "
               "first_txn AS first_transaction_date, last_txn AS last_transaction_date, "
               "COALESCE(NULLIF(own_cp, ''), ledger_cp) AS bill_credit_period, "
               "bill_voucher_guid, outstanding, 0 AS is_recon FROM refs WHERE %1 ORDER BY ledger_name, "
               "COALESCE(bill_date, first_transaction_date, last_transaction_date), reference_name")
               .arg(owed);
}

// Returns the same columns that FifoPartiesFold::finish writes to its totals, so reconcile can
// read either source.
QString AgeingQuery::_partyTotalsSql()
{
    return QStringLiteral("WITH RECURSIVE ") + ageing_sql::partyCtes(true) + QStringLiteral(", ") +
           ageing_sql::totalsCte() +
           QStringLiteral(" SELECT ledger_name, group_name, total, last_date FROM totals");
}

// Does the same as the streamed path over rows already in memory: all references first, then the
// totals, then the split by side.
std::vector<PartyAging> AgeingQuery::_billWisePartiesWithTotals(Json refs, const Json &totals, QDate asOn,
                                                                bool negate, const QString &rootGroup,
                                                                std::vector<PartyAging> *otherSide)
{
    BillWisePartiesFold fold(asOn, negate, rootGroup);
    for (const Json &r : refs)
        fold.add(r);
    fold.reconcile(totals);
    return fold.finish(otherSide);
}

QCoro::Task<std::vector<PartyAging>>
AgeingQuery::computeDebtorsTallyBillWiseAging(std::shared_ptr<LocalDatabase> db, QDate asOn,
                                              QString companyGuid)
{
    const QString root = QStringLiteral("Sundry Debtors");
    co_return co_await _computeTallyBillWiseAging(db, asOn, companyGuid, true, root);
}

QCoro::Task<std::vector<PartyAging>>
AgeingQuery::computeCreditorsTallyBillWiseAging(std::shared_ptr<LocalDatabase> db, QDate asOn,
                                                QString companyGuid)
{
    const QString root = QStringLiteral("Sundry Creditors");
    co_return co_await _computeTallyBillWiseAging(db, asOn, companyGuid, false, root);
}

// Runs two statements with the same arguments, references and ledger totals. No list is passed for
// the other side, so parties whose balance falls there are left out of the result.
QCoro::Task<std::vector<PartyAging>>
AgeingQuery::_computeTallyBillWiseAging(std::shared_ptr<LocalDatabase> db, QDate asOn, QString companyGuid,
                                        bool negate, QString rootGroup)
{
    const QVariantList args = params(companyGuid, rootGroup, asOn);
    const QString sql = _billWiseSql(negate);
    Json refs = co_await db->queryJson(sql, args);
    const QString totalsSql = _partyTotalsSql();
    const Json totals = co_await db->queryJson(totalsSql, args);
    co_return _billWisePartiesWithTotals(std::move(refs), totals, asOn, negate, rootGroup);
}

// Works without ledger totals, so no on-account item is added and a party's outstanding is the sum
// of its references alone.
std::vector<PartyAging> AgeingQuery::_billWisePartiesFromRows(const Json &rows, QDate asOn, bool negate,
                                                              const QString &rootGroup,
                                                              std::vector<PartyAging> *otherSide)
{
    BillWisePartiesFold fold(asOn, negate, rootGroup);
    for (const Json &row : rows)
        fold.add(row);
    return fold.finish(otherSide);
}

BillWisePartiesFold::BillWisePartiesFold(QDate asOn, bool negate, QString rootGroup)
    : m_asOn(asOn), m_negate(negate), m_rootGroup(std::move(rootGroup))
{
}

// The sum keeps the sign of the books, as the totals do, and includes amounts that take drops as
// too small. Rows made by reconcile go straight to take and so do not alter it.
void BillWisePartiesFold::add(const Json &row)
{
    m_owed[textAt(row, "ledger_name")] += numberAt(row, "outstanding");
    take(row);
}

void BillWisePartiesFold::reconcile(const Json &totals)
{
    // Each rest is of the references alone, however many ledgers share a name.
    for (const Json &t : totals) {
        const QString name = textAt(t, "ledger_name");
        const auto it = m_owed.find(name);
        // A ledger at -1000 with references of -700 leaves -300, which take turns into an
        // on-account item of 300 for debtors. A ledger without references has its whole total as
        // the rest.
        const double rest = numberAt(t, "total") - (it == m_owed.end() ? 0.0 : it->second);
        if (std::abs(rest) > 0.01)
            take({{"ledger_name", t.value("ledger_name", Json())},
                  {"group_name", t.value("group_name", Json())},
                  {"reference_name", "On Account / Opening"},
                  {"last_transaction_date", t.value("last_date", Json())},
                  {"outstanding", rest},
                  {"is_recon", 1}});
    }
}

// Turns one row into an item of its party, for read references and reconciling rows alike. Ledgers
// sharing a name are gathered into one party here, under the group of the first row taken.
void BillWisePartiesFold::take(const Json &row)
{
    double amount = numberAt(row, "outstanding");
    if (m_negate)
        amount = -amount;
    if (std::abs(amount) <= 0.01)
        return;
    // A missing or null ledger name throws instead of gathering amounts under an empty name. Rows
    // within 0.01 of zero have already returned, so their names are not checked.
    const auto ledgerIt = row.find("ledger_name");
    if (ledgerIt == row.end() || !ledgerIt->is_string())
        throw JsonTypeError("ledger_name", "string",
                            ledgerIt == row.end() ? "missing" : ledgerIt->type_name());
    const QString ledger = QString::fromStdString(ledgerIt->get<std::string>());
    std::optional<QDate> date;
    // The first of the three that can be read as a date wins; unreadable text counts as absent.
    // With none, the item is dated on the as-on date. A reconciling row has only the last
    // transaction date to offer.
    for (const char *key : {"bill_date", "first_transaction_date", "last_transaction_date"})
        if (!date)
            date = AgeingQuery::_parseTallyDate(row.value(key, Json()));
    const QDate itemDate = date.value_or(m_asOn);
    QString reference = textAt(row, "reference_name").trimmed();
    if (reference.isEmpty())
        reference = QStringLiteral("Bill reference");
    const bool recon = numberAt(row, "is_recon") == 1;
    const QString guid = textAt(row, "bill_voucher_guid");
    auto [it, fresh] = m_parties.try_emplace(ledger);
    _TallyBillWisePartyAccumulator &acc = it->second;
    if (fresh) {
        acc.ledgerName = ledger;
        const QString group = textAt(row, "group_name");
        acc.groupName = group.isEmpty() ? m_rootGroup : group;
    }
    // Kept apart from the item date, which may come from the bill: this is the latest readable
    // transaction date over the party's rows.
    if (const std::optional<QDate> last =
            AgeingQuery::_parseTallyDate(row.value("last_transaction_date", Json()));
        last && (!acc.latestTransaction || *last > *acc.latestTransaction))
        acc.latestTransaction = last;
    // A credit period in days is counted from the item date just chosen. A reconciling item stands
    // for no single voucher and so carries no guid.
    acc.items.push_back({itemDate, AgeingQuery::_resolveDueDate(textAt(row, "bill_credit_period"), itemDate),
                         amount, reference,
                         recon || guid.isNull() ? std::nullopt : std::optional<QString>(guid), false});
}

// Splits parties by the sign of their net sum. Items of 600 and -900 give -300, which goes to the
// other side with its sign kept, or nowhere if no list was passed. Sums within 0.01 of zero are
// dropped. The parties are used up, so a second call returns nothing.
std::vector<PartyAging> BillWisePartiesFold::finish(std::vector<PartyAging> *otherSide)
{
    std::vector<PartyAging> out;
    for (auto &[name, acc] : m_parties) { // std::map: ledger names by character codes
        PartyAging p = acc.toPartyAging(m_asOn);
        if (p.outstanding > 0.01)
            out.push_back(std::move(p));
        else if (otherSide && p.outstanding < -0.01)
            otherSide->push_back(std::move(p));
    }
    m_parties.clear();
    return out;
}

PartyAging _TallyBillWisePartyAccumulator::toPartyAging(QDate)
{
    // Called once, as the fold ends: the items move into the party.
    PartyAging p;
    p.ledgerName = ledgerName;
    p.groupName = groupName;
    // The amount is added before the item is moved away, and the outstanding is therefore exactly
    // the sum of the slices kept.
    for (AgingSlice &s : items)
        if (std::abs(s.amount) > 0.01) {
            p.outstanding += s.amount;
            p.slices.push_back(std::move(s));
        }
    items.clear();
    return p;
}

// Null, empty and blank values all mean no date, so callers can pass a field as it was read.
std::optional<QDate> AgeingQuery::_parseTallyDate(const Json &value)
{
    const QString text = value.is_null() ? QString() : json::textForm(value).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return ageing_dates::writtenDate(text);
}

// The text is tried as a written date first, which is then the due date whatever the bill date.
// Failing that, it is read as a number of days: 30 days on a bill of 1 April gives 1 May. Text
// that is neither gives no due date.
std::optional<QDate> AgeingQuery::_resolveDueDate(const QString &creditPeriod, QDate billDate)
{
    const QString text = creditPeriod.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    if (const std::optional<QDate> date = _parseTallyDate(Json(text.toStdString())))
        return date;
    if (const std::optional<int> days = _parseCreditPeriodDays(text))
        return billDate.addDays(*days);
    return std::nullopt;
}

// The parser gets trimmed lower-case text, so "30 Days" and "30 days" reach it alike.
std::optional<int> AgeingQuery::_parseCreditPeriodDays(const QString &text)
{
    return ageing_dates::periodDays(text.trimmed().toLower());
}

// Trimming comes before the cut; otherwise a leading space would take one of the three places.
std::optional<int> AgeingQuery::_monthNumber(const QString &text)
{
    // "Sept", "September" and "sep" alike: the first three letters name the month.
    return tally_dates::monthNumber(text.trimmed().left(3));
}

} // namespace zuvo
