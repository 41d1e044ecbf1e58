// The two ageing computations over the books copy: payment-adjusted FIFO (the queue of open charges
// is in FifoAging) and bill-wise by the references kept in the books.
#include "rav_oze/ageing_dates.h"
#include "rav_oze/ageing_sql.h"
#include "rav_oze/audit_query_service.h"
#include "rav_oze/rav_oze_db.h"

#include <algorithm>
#include <map>

namespace zuvo {

namespace {

using ageing_dates::textAt;

double numberAt(const Json &row, const char *key)
{
    const auto it = row.find(key);
    return it == row.end() || !it->is_number() ? 0.0 : it->get<double>();
}

QVariantList params(const QString &companyGuid, const QString &rootGroup, QDate asOn)
{
    return {companyGuid, rootGroup, ageing_dates::ymdText(asOn)};
}

} // namespace

QString AuditQueryService::_partyLedgersSql()
{
    return QStringLiteral("WITH RECURSIVE ") + ageing_sql::partyCtes(true) +
           QStringLiteral(" SELECT ledger_name, group_name, opening_balance, ledger_cp AS bill_credit_period "
                          "FROM party");
}

QString AuditQueryService::_movementsSql()
{
    // Unordered: FifoAging puts each party's movements in date and line order itself.
    const QString pick = QStringLiteral(
        "SELECT e.id, p.ledger_name, e.date, e.voucher_guid, e.voucher_number, e.voucher_type, e.amount, "
        "e.bill_name, e.bill_type, e.bill_amount, e.bill_date AS own_bill_date, e.clean");
    return QStringLiteral("WITH RECURSIVE ") + ageing_sql::partyCtes(true) + QStringLiteral(", ") +
           ageing_sql::partyLinesCte(
               QStringLiteral("lines"),
               QStringLiteral("e.bill_name, e.bill_type, e.bill_amount, e.bill_date, ")) +
           QStringLiteral(
               ", party_lines AS MATERIALIZED (%1), "
               "bills AS MATERIALIZED (SELECT voucher_guid, %2 AS lclean, %3 AS bclean, "
               "MIN(NULLIF(bill_date, '')) AS bill_date, MIN(NULLIF(bill_credit_period, '')) AS cp FROM "
               "voucher_bill_allocations WHERE company_guid = ?1 AND voucher_guid IN (SELECT voucher_guid "
               "FROM party_lines) GROUP BY 1, 2, 3) "
               "SELECT l.id, l.ledger_name, l.date, l.voucher_guid, l.voucher_number, l.voucher_type, "
               "l.amount, l.bill_name, l.bill_type, l.bill_amount, COALESCE(NULLIF(l.own_bill_date, ''), "
               "b.bill_date) AS bill_date, b.cp AS bill_credit_period FROM party_lines l LEFT JOIN bills b "
               "ON b.voucher_guid = l.voucher_guid AND b.lclean = l.clean AND b.bclean = %4")
               .arg(ageing_sql::byParty(pick, QStringLiteral("lines e")),
                    ageing_sql::clean(QStringLiteral("ledger_name")),
                    ageing_sql::clean(QStringLiteral("COALESCE(bill_name, '')")),
                    ageing_sql::clean(QStringLiteral("COALESCE(l.bill_name, '')")));
}

QCoro::Task<std::vector<PartyAging>> AuditQueryService::computeDebtorsAging(QDate asOn, QString companyGuid)
{
    const QString root = QStringLiteral("Sundry Debtors");
    co_return co_await _computePartyAging(asOn, companyGuid, false, root);
}

QCoro::Task<std::vector<PartyAging>> AuditQueryService::computeCreditorsAging(QDate asOn, QString companyGuid)
{
    const QString root = QStringLiteral("Sundry Creditors");
    co_return co_await _computePartyAging(asOn, companyGuid, true, root);
}

QCoro::Task<std::vector<PartyAging>> AuditQueryService::_computePartyAging(QDate asOn, QString companyGuid,
                                                                           bool payables, QString rootGroup)
{
    auto db = co_await RavOzeDb::instance().database();
    const QVariantList args = params(companyGuid, rootGroup, asOn);
    const QVariantList ledgerArgs = args.mid(0, 2); // the ledgers do not depend on the date
    const QString ledgersSql = _partyLedgersSql();
    const Json ledgers = co_await db->queryJson(ledgersSql, ledgerArgs);
    std::vector<PartyAging> out;
    if (ledgers.empty())
        co_return out;
    const QString movesSql = _movementsSql();
    Json moves = co_await db->queryJson(movesSql, args);

    std::map<QString, Json> rowsByLedger;
    std::map<QString, QString> creditPeriodOf;
    for (const Json &l : ledgers) {
        rowsByLedger[textAt(l, "ledger_name")] = Json::array();
        creditPeriodOf[textAt(l, "ledger_name")] = textAt(l, "bill_credit_period");
    }
    for (Json &m : moves) {
        const QString ledger = textAt(m, "ledger_name");
        const double amount = numberAt(m, "amount");
        Json row = std::move(m); // each movement is read once: moved, not copied
        if (!row.contains("bill_credit_period") || row["bill_credit_period"].is_null()) {
            const QString cp = creditPeriodOf[ledger];
            row["bill_credit_period"] = cp.isNull() ? Json() : Json(cp.toStdString());
        }
        if (payables)
            row["amount"] = -amount;
        rowsByLedger[ledger].push_back(std::move(row));
    }
    for (const Json &l : ledgers) {
        const QString name = textAt(l, "ledger_name");
        const QString group = textAt(l, "group_name");
        double opening = numberAt(l, "opening_balance");
        if (payables)
            opening = -opening;
        PartyAging party =
            FifoAging::compute(asOn, group.isEmpty() ? rootGroup : group, name, rowsByLedger[name], opening);
        if (std::abs(party.outstanding) > 0.01 || party.unappliedCredit > 0.01)
            out.push_back(std::move(party));
    }
    co_return out;
}

QString AuditQueryService::_billWiseSql(bool negate)
{
    // Debtors owe on the debit side (negative), creditors are owed on the credit side.
    const QString owed =
        negate ? QStringLiteral("outstanding < -0.005") : QStringLiteral("outstanding > 0.005");
    return QStringLiteral("WITH RECURSIVE ") + ageing_sql::partyCtes(true) + QStringLiteral(", ") +
           ageing_sql::entriesCte() + QStringLiteral(", ") + ageing_sql::totalsCte() +
           QStringLiteral(
               ", refs AS (SELECT ledger_name, group_name, ref, MIN(NULLIF(bill_date, '')) AS bill_date, "
               "MIN(txn_date) AS first_txn, MAX(txn_date) AS last_txn, MIN(NULLIF(own_cp, '')) AS own_cp, "
               "MAX(ledger_cp) AS ledger_cp, MAX(voucher_number) AS voucher_number, MAX(voucher_type) AS "
               "voucher_type, MIN(CASE WHEN bill_type = 'New Ref' THEN voucher_guid END) AS "
               "bill_voucher_guid, SUM(bill_amt) + SUM(pay_amt) AS outstanding FROM entries GROUP BY "
               "ledger_name, group_name, ref HAVING ABS(SUM(bill_amt) + SUM(pay_amt)) > 0.01), "
               "owed AS (SELECT ledger_name, SUM(outstanding) AS owed FROM refs WHERE %1 GROUP BY "
               "ledger_name), "
               "result AS (SELECT ledger_name, group_name, ref AS reference_name, voucher_type, bill_date, "
               "first_txn AS first_transaction_date, last_txn AS last_transaction_date, "
               "COALESCE(NULLIF(own_cp, ''), ledger_cp) AS bill_credit_period, voucher_number, "
               "bill_voucher_guid, outstanding, 0 AS is_recon FROM refs WHERE %1 "
               "UNION ALL SELECT t.ledger_name, t.group_name, 'On Account / Opening', 'Unallocated "
               "balance', NULL, NULL, t.last_date, NULL, NULL, NULL, t.total - COALESCE(o.owed, 0), 1 FROM "
               "totals t LEFT JOIN owed o ON o.ledger_name = t.ledger_name WHERE ABS(t.total - "
               "COALESCE(o.owed, 0)) > 0.01) "
               "SELECT * FROM result WHERE ABS(outstanding) > 0.01 ORDER BY ledger_name, is_recon, "
               "COALESCE(bill_date, first_transaction_date, last_transaction_date), reference_name")
               .arg(owed);
}

QCoro::Task<std::vector<PartyAging>> AuditQueryService::computeDebtorsTallyBillWiseAging(QDate asOn,
                                                                                         QString companyGuid)
{
    const QString root = QStringLiteral("Sundry Debtors");
    co_return co_await _computeTallyBillWiseAging(asOn, companyGuid, true, root);
}

QCoro::Task<std::vector<PartyAging>>
AuditQueryService::computeCreditorsTallyBillWiseAging(QDate asOn, QString companyGuid)
{
    const QString root = QStringLiteral("Sundry Creditors");
    co_return co_await _computeTallyBillWiseAging(asOn, companyGuid, false, root);
}

QCoro::Task<std::vector<PartyAging>>
AuditQueryService::_computeTallyBillWiseAging(QDate asOn, QString companyGuid, bool negate, QString rootGroup)
{
    auto db = co_await RavOzeDb::instance().database();
    const QVariantList args = params(companyGuid, rootGroup, asOn);
    const QString sql = _billWiseSql(negate);
    const Json rows = co_await db->queryJson(sql, args);
    co_return _billWisePartiesFromRows(rows, asOn, negate, rootGroup);
}

std::vector<PartyAging> AuditQueryService::_billWisePartiesFromRows(const Json &rows, QDate asOn, bool negate,
                                                                    const QString &rootGroup)
{
    std::map<QString, _TallyBillWisePartyAccumulator> parties;
    for (const Json &row : rows) {
        double amount = numberAt(row, "outstanding");
        if (negate)
            amount = -amount;
        if (std::abs(amount) <= 0.01)
            continue;
        const auto ledgerIt = row.find("ledger_name");
        if (ledgerIt == row.end() || !ledgerIt->is_string())
            throw JsonTypeError("ledger_name", "string",
                                ledgerIt == row.end() ? "missing" : ledgerIt->type_name());
        const QString ledger = QString::fromStdString(ledgerIt->get<std::string>());
        std::optional<QDate> date;
        for (const char *key : {"bill_date", "first_transaction_date", "last_transaction_date"})
            if (!date)
                date = _parseTallyDate(row.value(key, Json()));
        const QDate itemDate = date.value_or(asOn);
        QString reference = textAt(row, "reference_name").trimmed();
        if (reference.isEmpty())
            reference = QStringLiteral("Bill reference");
        const bool recon = numberAt(row, "is_recon") == 1;
        const QString guid = textAt(row, "bill_voucher_guid");
        auto [it, fresh] = parties.try_emplace(ledger);
        _TallyBillWisePartyAccumulator &acc = it->second;
        if (fresh) {
            acc.ledgerName = ledger;
            const QString group = textAt(row, "group_name");
            acc.groupName = group.isEmpty() ? rootGroup : group;
        }
        if (const std::optional<QDate> last = _parseTallyDate(row.value("last_transaction_date", Json()));
            last && (!acc.latestTransaction || *last > *acc.latestTransaction))
            acc.latestTransaction = last;
        acc.items.push_back({itemDate, _resolveDueDate(textAt(row, "bill_credit_period"), itemDate), amount,
                             reference, recon || guid.isNull() ? std::nullopt : std::optional<QString>(guid),
                             false});
    }
    std::vector<PartyAging> out;
    for (const auto &[name, acc] : parties) { // std::map: ledger names by character codes
        PartyAging p = acc.toPartyAging(asOn);
        if (p.outstanding > 0.01)
            out.push_back(std::move(p));
    }
    return out;
}

PartyAging _TallyBillWisePartyAccumulator::toPartyAging(QDate) const
{
    PartyAging p;
    p.ledgerName = ledgerName;
    p.groupName = groupName;
    for (const AgingSlice &s : items)
        if (std::abs(s.amount) > 0.01) {
            p.outstanding += s.amount;
            p.slices.push_back(s);
        }
    return p;
}

std::optional<QDate> AuditQueryService::_parseTallyDate(const Json &value)
{
    const QString text = value.is_null() ? QString() : json::textForm(value).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return ageing_dates::writtenDate(text);
}

std::optional<QDate> AuditQueryService::_resolveDueDate(const QString &creditPeriod, QDate billDate)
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

std::optional<int> AuditQueryService::_parseCreditPeriodDays(const QString &text)
{
    return ageing_dates::periodDays(text.trimmed().toLower());
}

std::optional<int> AuditQueryService::_monthNumber(const QString &text)
{
    static const char *const kMonths[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                          "jul", "aug", "sep", "oct", "nov", "dec"};
    const QString head = text.trimmed().toLower().left(3);
    for (int i = 0; i < 12; ++i)
        if (head == QLatin1String(kMonths[i]))
            return i + 1;
    return std::nullopt;
}

} // namespace zuvo
