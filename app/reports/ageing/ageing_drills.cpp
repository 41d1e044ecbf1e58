// The drills of the party ageing report: trade position, money not matched to bills, one party's
// vouchers and advances held.
#include "reports/ageing/ageing_dates.h"
#include "reports/ageing/ageing_query.h"
#include "reports/ageing/ageing_sql.h"
#include "reports/ageing/party_ageing_report.h"
#include "reports/report_helpers.h"

#include <algorithm>
#include <cmath>

namespace zuvo {

using namespace reports;

namespace {

using ageing_dates::s;
using ageing_dates::textAt;

// Running totals for one side of the trade position, receivable or payable. Amounts are
// magnitudes, weighted is the sum of amount times age in days, and due7 is what falls due within a
// week.
struct SideRoll
{
    double amount = 0, weighted = 0, over90 = 0, due7 = 0;
    qint64 oldest = 0, parties = 0;
    double avgDays() const { return amount > 0.01 ? weighted / amount : 0; }
};

// Folds a side's open slices into one SideRoll as on the given date. Slices of 100 aged 100 days
// and 50 aged 10 days give amount 150, over90 100, oldest 100 and weighted 10500, hence an average
// of 70 days.
SideRoll roll(const std::vector<PartyAging> &parties, QDate asOn)
{
    SideRoll side;
    for (const PartyAging &p : parties) {
        double amount = 0;
        qint64 oldest = 0;
        for (const AgingSlice &item : p.slices) {
            // The sign is dropped, so both sides come out as positive figures; a slice of a
            // hundredth or less is treated as settled.
            const double m = std::abs(item.amount);
            if (m <= 0.01)
                continue;
            const qint64 age = PartyAgeingReport::_daysBetween(item.date, asOn);
            // A slice without a due date counts as due on its own date.
            const qint64 dueAge = PartyAgeingReport::_daysBetween(item.dueDate.value_or(item.date), asOn);
            amount += m;
            oldest = std::max(oldest, age);
            side.weighted += m * age;
            if (age > 90)
                side.over90 += m;
            // A due age of 0 is due today and -7 is due in seven days; anything overdue has a
            // positive due age and is left out.
            if (dueAge >= -7 && dueAge <= 0)
                side.due7 += m;
        }
        // A slice counted above exceeds 0.01 by itself, so this holds for each party with at least
        // one, and weighted and amount cover the same slices.
        if (amount > 0.01) {
            ++side.parties;
            side.amount += amount;
            side.oldest = std::max(side.oldest, oldest);
        }
    }
    return side;
}

Json positionRow(const char *side, const SideRoll &r)
{
    return Json{{"Side", side}, {"Amount", r.amount}, {"Parties", r.parties}, {"Oldest Days", r.oldest}};
}

Json positionMeta(const SideRoll &recv, const SideRoll &pay)
{
    Json p = Json::object();
    p["recv_total"] = recv.amount;
    p["pay_total"] = pay.amount;
    // Positive when more is owed to the business than it owes.
    p["net"] = recv.amount - pay.amount;
    p["recv_oldest"] = recv.oldest;
    p["pay_oldest"] = pay.oldest;
    p["recv_parties"] = recv.parties;
    p["pay_parties"] = pay.parties;
    p["recv_over90"] = recv.over90;
    p["pay_due7"] = pay.due7;
    p["recv_avg_days"] = recv.avgDays();
    p["pay_avg_days"] = pay.avgDays();
    p["pay_over90"] = pay.over90;
    return Json{{"position", p}};
}

// Binds for the party statements, in this order: ?1 the company, ?2 the root group, ?3 the as-on
// date. The SQL refers to them by number, so the order must stay.
Json rootGroupArgs(const QString &companyGuid, bool payables, const QString &asOn)
{
    return Json::array(
        {json::str(companyGuid), payables ? "Sundry Creditors" : "Sundry Debtors", json::str(asOn)});
}

// A text of the voucher-type root filter bind: a list, or one text.
QStringList rootFilter(const AskZuvoDecoded &decoded)
{
    // Entries are trimmed and lower-cased to match how _ageingMovementVouchers compares voucher
    // roots. An empty result means no filter there, so a missing or null bind, or a list of
    // blanks, lets each voucher through.
    QStringList out;
    const auto it = decoded.binds.find("_ageing_vt_roots");
    if (it == decoded.binds.end())
        return out;
    if (it->is_array()) {
        for (const Json &e : *it)
            out << (e.is_null() ? QString() : json::textForm(e)).trimmed().toLower();
    } else if (!it->is_null()) {
        out << json::textForm(*it).trimmed().toLower();
    }
    out.removeAll(QString());
    return out;
}

// Carries the same keys as an ordinary voucher row, with the type, number and guid blank, so that
// a total can sit in the same table without pointing at a voucher.
Json voucherTotalRow(const char *date, double amount, const char *side)
{
    return Json{{"Date", date},     {"Type", ""},   {"Voucher No.", ""},
                {"Amount", amount}, {"Side", side}, {"voucher_guid", ""}};
}

} // namespace

// Runs the ageing for debtors and then creditors on the same date and condenses each with roll.
// Both rows are returned even when a side is empty, with zeros. The parameters are held by value
// because the coroutine still uses them after it may have been suspended.
QCoro::Task<AskZuvoResult> PartyAgeingReport::_ageingPosition(QDate asOn, QString companyGuid,
                                                              AskZuvoDecoded decoded, QString asOnYmd)
{
    auto books = co_await m_context.books().database();
    const std::vector<PartyAging> debtors =
        co_await AgeingQuery::computeDebtorsAging(books, asOn, companyGuid);
    const std::vector<PartyAging> creditors =
        co_await AgeingQuery::computeCreditorsAging(books, asOn, companyGuid);
    const SideRoll recv = roll(debtors, asOn), pay = roll(creditors, asOn);
    AskZuvoResult r;
    r.rows = Json::array({positionRow("Owed to you", recv), positionRow("You owe", pay)});
    r.meta = positionMeta(recv, pay);
    r.ui.title = QStringLiteral("Trade position · debtors vs creditors");
    r.ui.valueColumns = {QStringLiteral("Amount")};
    r.assumptions = decoded.assumptions;
    r.assumptions << QStringLiteral("Both sides computed by the same payment-adjusted engine as on ") +
                         _prettyDate(asOnYmd) +
                         QStringLiteral("; the net is their difference · the two sides are shown, never "
                                        "silently merged.");
    co_return r;
}

// Fetches the raw items for one side's parties; _onAccountResult then sorts them into open bills
// and unmatched money.
QCoro::Task<AskZuvoResult> PartyAgeingReport::_ageingOnAccountItems(QDate asOn, QString companyGuid,
                                                                    AskZuvoDecoded decoded, bool payables,
                                                                    QString asOnYmd)
{
    // refs nets each bill reference of a ledger and drops those within 0.01 of zero. What the
    // ledger total holds beyond its refs comes back as an extra row with is_residue = 1: a total
    // of 500 against refs of 300 and 150 leaves 50, and a ledger with no refs keeps its whole
    // total. NULLIF keeps blank bill dates from winning the MIN.
    const QString sql =
        QStringLiteral("WITH RECURSIVE ") + ageing_sql::partyCtes(false) + QStringLiteral(", ") +
        ageing_sql::entriesCte() + QStringLiteral(", ") + ageing_sql::totalsCte() +
        QStringLiteral(
            ", refs AS (SELECT ledger_name, ref, ROUND(SUM(amount), 2) AS outstanding, SUM(amount) AS raw, "
            "MIN(NULLIF(bill_date, '')) AS bill_date, MIN(txn_date) AS first_txn, MAX(CASE WHEN bill_type = "
            "'Advance' THEN 1 ELSE 0 END) AS has_advance, MAX(CASE WHEN bill_type = 'New Ref' THEN 1 ELSE 0 "
            "END) AS has_bill, COUNT(DISTINCT voucher_guid) AS voucher_n, MAX(voucher_guid) AS voucher_guid "
            "FROM entries GROUP BY ledger_name, ref HAVING ABS(SUM(amount)) > 0.01), "
            "ref_sums AS (SELECT ledger_name, SUM(outstanding) AS refs FROM refs GROUP BY ledger_name) "
            "SELECT ledger_name, ref, outstanding, bill_date, first_txn, has_advance, has_bill, voucher_n, "
            "voucher_guid, 0 AS is_residue FROM refs UNION ALL SELECT t.ledger_name, 'Unallocated balance', "
            "ROUND(t.total - COALESCE(s.refs, 0), 2), NULL, NULL, 0, 0, 0, NULL, 1 FROM totals t LEFT JOIN "
            "ref_sums s ON s.ledger_name = t.ledger_name WHERE ABS(t.total - COALESCE(s.refs, 0)) > 0.01");
    const Json args = rootGroupArgs(companyGuid, payables, asOnYmd);
    auto db = co_await m_context.books().database();
    const Json rows = co_await m_context.query(db, sql, args);
    co_return _onAccountResult(rows, decoded, asOn, payables, asOnYmd);
}

// Splits the rows into open bills, which are only summed, and money to reconcile, which is listed
// per party and item. The party, when bound, narrows the rows and adds that party's open bills to
// the meta.
AskZuvoResult PartyAgeingReport::_onAccountResult(const Json &rows, const AskZuvoDecoded &decoded, QDate asOn,
                                                  bool payables, const QString &asOnYmd)
{
    const auto partyBind = decoded.binds.find("party");
    const QString filter = partyBind == decoded.binds.end() || partyBind->is_null()
                               ? QString()
                               : json::textForm(*partyBind).trimmed().toUpper();
    struct Party
    {
        QString name;
        Json items = Json::array();
        // sum equals moneyUnset plus untracked; openBills stays outside it, as a plain unpaid bill
        // is not something to reconcile.
        double sum = 0, openBills = 0, moneyUnset = 0, untracked = 0;
    };
    std::vector<Party> parties;
    Json openBillRows = Json::array();
    // Finds a party by its exact name or appends it. The reference points into the vector, so it
    // holds only until the next append; the loop below takes one per row and is done with it when
    // that row ends.
    const auto partyFor = [&](const QString &name) -> Party & {
        for (Party &p : parties)
            if (p.name == name)
                return p;
        parties.push_back({name});
        return parties.back();
    };
    for (const Json &row : rows) {
        const QString ledger = textAt(row, "ledger_name");
        if (ledger.trimmed().isEmpty())
            continue;
        if (!filter.isEmpty() && ledger.trimmed().toUpper() != filter)
            continue;
        const double amount = _cellNumber(row.value("outstanding", Json()));
        const bool residue = std::llround(_cellNumber(row.value("is_residue", Json()))) == 1;
        // The sign tells the side: a customer's unpaid bill of 5000 arrives as -5000 and is owed,
        // while +2000 is money received beyond bills. For payables the signs are reversed.
        const bool owedSide = payables ? amount > 0 : !(amount > 0);
        QString dateText = textAt(row, "bill_date");
        // Residue rows have neither date, so they end up with a blank date and age.
        if (dateText.isEmpty())
            dateText = textAt(row, "first_txn");
        dateText.remove(QLatin1Char('-'));
        Party &p = partyFor(ledger);
        const double m = std::abs(amount);
        // A reference still open on the normal side is a plain unpaid bill. Its row is kept only
        // when one party was asked for.
        if (!residue && owedSide) {
            p.openBills += m;
            if (!filter.isEmpty())
                openBillRows.push_back(Json{{"ref", json::str(textAt(row, "ref"))},
                                            {"date", json::str(dateText)},
                                            {"amount", m},
                                            {"voucher_guid", json::str(textAt(row, "voucher_guid"))}});
            continue;
        }
        QString label;
        if (residue && owedSide) {
            label = QStringLiteral("Bills / opening not tracked bill-wise");
            p.untracked += m;
        } else {
            // What reaches this branch is money on the opposite side. The order of the tests
            // decides the label: a reference with both an advance and a bill is labelled as an
            // advance.
            p.moneyUnset += m;
            if (residue)
                label = payables ? QStringLiteral("Payments on account · unallocated")
                                 : QStringLiteral("Receipts on account · unallocated");
            else if (std::llround(_cellNumber(row.value("has_advance", Json()))) == 1)
                label = payables ? QStringLiteral("Advance paid, unadjusted")
                                 : QStringLiteral("Advance received, unadjusted");
            else if (std::llround(_cellNumber(row.value("has_bill", Json()))) == 1)
                label = payables ? QStringLiteral("Paid beyond the bill")
                                 : QStringLiteral("Received beyond the bill");
            else
                label = payables ? QStringLiteral("Payment not set against a bill")
                                 : QStringLiteral("Receipt not set against a bill");
        }
        Json item = Json::object();
        item["Party"] = json::str(ledger);
        item["Bill / Ref"] = residue ? std::string("Unallocated balance") : json::str(textAt(row, "ref"));
        item["What it is"] = json::str(label);
        item["To reconcile"] = m;
        // Without a readable date both cells are empty text, so Age Days is not a number in every
        // row.
        const std::optional<QDate> date = _parseYmd(dateText);
        item["Date"] = date ? json::str(dateText) : std::string();
        item["Age Days"] = date ? Json(_daysBetween(*date, asOn)) : Json("");
        const QString guid = textAt(row, "voucher_guid").trimmed();
        // The query's voucher_guid is the MAX over the reference, which identifies the voucher
        // only when there is exactly one.
        if (std::llround(_cellNumber(row.value("voucher_n", Json()))) == 1 && !guid.isEmpty())
            item["voucher_guid"] = json::str(guid);
        p.items.push_back(std::move(item));
        p.sum += m;
    }

    std::vector<Party *> listed;
    // The pointers lead into parties, which must not grow from here on. The limit applies to the
    // party's sum, so 600 unset and 400 untracked are listed together, and a party with open bills
    // alone, whose sum is 0, is not.
    for (Party &p : parties)
        if (p.sum >= 1000)
            listed.push_back(&p);
    std::stable_sort(listed.begin(), listed.end(),
                     [](const Party *a, const Party *b) { return a->sum > b->sum; });
    AskZuvoResult r;
    double total = 0;
    Json metaRows = Json::array();
    for (Party *p : listed) {
        // Larger amounts come first, with the unallocated balance last whatever its size: items of
        // 200 and 900 and a balance of 5000 give 900, 200, 5000.
        std::stable_sort(p->items.begin(), p->items.end(), [](const Json &a, const Json &b) {
            const bool ua = a["Bill / Ref"] == "Unallocated balance",
                       ub = b["Bill / Ref"] == "Unallocated balance";
            if (ua != ub)
                return ub;
            return a["To reconcile"].get<double>() > b["To reconcile"].get<double>();
        });
        for (const Json &item : p->items)
            r.rows.push_back(item);
        total += p->sum;
        metaRows.push_back(Json{{"party", json::str(p->name)},
                                {"unmatched", p->sum},
                                {"open_bills", p->openBills},
                                {"money_unset", p->moneyUnset},
                                {"open_with_untracked", p->openBills + p->untracked}});
    }
    // An empty result gets no total, and the "nothing to reconcile" note further down depends on
    // that, as it tests for empty rows again.
    if (!r.rows.empty())
        r.rows.push_back(Json{{"Party", "TOTAL"}, {"To reconcile", total}});
    r.meta["onacc_total"] = total;
    r.meta["onacc_parties"] = listed.size();
    r.meta["onacc_rows"] = metaRows;
    if (!filter.isEmpty()) {
        // Dates are yyyymmdd text here, so comparing them as text gives oldest first; blank dates
        // lead.
        std::stable_sort(openBillRows.begin(), openBillRows.end(), [](const Json &a, const Json &b) {
            return a["date"].get<std::string>() < b["date"].get<std::string>();
        });
        r.meta["onacc_open_bill_rows"] = openBillRows;
    }
    const QString word = payables ? QStringLiteral("payment") : QStringLiteral("receipt");
    const QString pretty = _prettyDate(asOnYmd);
    r.ui.title = (payables ? QStringLiteral("Payments") : QStringLiteral("Receipts")) +
                 QStringLiteral(" not matched to bills · item-wise");
    r.ui.valueColumns = {QStringLiteral("To reconcile")};
    r.assumptions = decoded.assumptions;
    r.assumptions << QStringLiteral("Each row is one unmatched item as maintained in Tally as on ") + pretty +
                         QStringLiteral(": a ") + word +
                         QStringLiteral(" sitting on a bill reference with nothing to net, an unadjusted "
                                        "advance, or an unallocated balance (on-account money, or "
                                        "bills/opening never tracked bill-wise).")
                  << QStringLiteral("Matching these in Tally clears both sides · the open-bill list and the "
                                    "unmatched money reduce together.")
                  << QStringLiteral("Parties with less than ₹1,000 to reconcile are left out.")
                  << QStringLiteral("Deleted, cancelled, and optional vouchers are excluded.");
    if (r.rows.empty())
        r.assumptions << QStringLiteral("Every ") + word + QStringLiteral(" is set against its bill as on ") +
                             pretty + QStringLiteral(" · nothing to reconcile.");
    return r;
}

QCoro::Task<AskZuvoResult> PartyAgeingReport::_ageingMovementVouchers(QString companyGuid,
                                                                      AskZuvoDecoded decoded, QString fromYmd,
                                                                      QString singleParty, QString asOnYmd)
{
    const QString party = singleParty.trimmed();
    AskZuvoResult r;
    // Refused before the database is opened, as the statement below needs one ledger name.
    if (party.isEmpty()) {
        r.error =
            QStringLiteral("This drill lists one party's vouchers · open it from a single-party answer.");
        co_return r;
    }
    const QStringList roots = rootFilter(decoded);
    const auto labelBind = decoded.binds.find("_ageing_vt_label");
    const QString label = labelBind == decoded.binds.end() || labelBind->is_null()
                              ? QString()
                              : json::textForm(*labelBind).trimmed();
    // One row per voucher: several entries on the party's ledger in one voucher are summed, so
    // +1000 and -100 show as 900. The 5 in GROUP BY is the fifth selected column, the root, so
    // moving columns would change the grouping. arg() applies to the literal it is called on, not
    // to the joined text.
    const QString sql =
        QStringLiteral("WITH RECURSIVE ") + ageing_sql::voucherRootsCte() +
        QStringLiteral(
            " SELECT v.date AS d, v.voucher_type AS vt, v.voucher_number AS vno, v.voucher_guid AS "
            "vg, %1 AS root, ROUND(SUM(e.amount), 2) AS amt FROM voucher_ledger_entries e JOIN "
            "ledgers l ON l.company_guid = e.company_guid AND l.ledger_guid = e.ledger_guid JOIN "
            "vouchers v ON v.company_guid = e.company_guid AND v.voucher_guid = e.voucher_guid "
            "WHERE e.company_guid = ?1 AND l.name = ?2 AND v.date BETWEEN ?3 AND ?4 AND ")
            .arg(ageing_sql::rootOf(QStringLiteral("v"))) +
        liveVoucherSql() +
        QStringLiteral(" GROUP BY v.voucher_guid, v.date, v.voucher_type, v.voucher_number, 5 "
                       "ORDER BY v.date, v.voucher_number");
    const Json args =
        Json::array({json::str(companyGuid), json::str(party), json::str(fromYmd), json::str(asOnYmd)});
    auto db = co_await m_context.books().database();
    const Json vouchers = co_await m_context.query(db, sql, args);
    double debit = 0, credit = 0;
    for (const Json &v : vouchers) {
        // The root filter is applied here and not in the SQL, so the totals below add up only the
        // vouchers that are shown.
        if (!roots.isEmpty() && !roots.contains(textAt(v, "root").trimmed().toLower()))
            continue;
        // Positive is credit, negative debit. A voucher that nets to zero is listed as a credit of
        // 0.
        const double a = _cellNumber(v.value("amt", Json()));
        (a >= 0 ? credit : debit) += std::abs(a);
        Json row = Json::object();
        row["Date"] = json::str(textAt(v, "d"));
        row["Type"] = json::str(textAt(v, "vt"));
        row["Voucher No."] = json::str(textAt(v, "vno"));
        row["Amount"] = std::abs(a);
        row["Side"] = a >= 0 ? "Cr" : "Dr";
        row["voucher_guid"] = json::str(textAt(v, "vg"));
        r.rows.push_back(std::move(row));
    }
    if (!r.rows.empty()) {
        // Debit and credit are not netted: 700 Dr and 1200 Cr give two total rows, and a single
        // side gives one. The last branch also takes the case where both are practically zero.
        if (debit > 0.005 && credit > 0.005) {
            r.rows.push_back(voucherTotalRow("TOTAL (Dr)", debit, "Dr"));
            r.rows.push_back(voucherTotalRow("TOTAL (Cr)", credit, "Cr"));
        } else if (debit > 0.005) {
            r.rows.push_back(voucherTotalRow("TOTAL", debit, "Dr"));
        } else {
            r.rows.push_back(voucherTotalRow("TOTAL", credit, "Cr"));
        }
    }
    const QString title = decoded.builtin.title.trimmed();
    // A title from the request wins, then the party with the voucher-type label, then the party
    // alone.
    r.ui.title = !title.isEmpty()   ? decoded.builtin.title
                 : !label.isEmpty() ? party + QStringLiteral(" · ") + label + QStringLiteral(" vouchers")
                                    : party + QStringLiteral(" · vouchers in window");
    r.ui.basis = QStringLiteral("Ledger movement · per-voucher net effect on ") + party;
    r.ui.valueColumns = {QStringLiteral("Amount")};
    r.assumptions = decoded.assumptions;
    r.assumptions
        << QStringLiteral("Window ") + _prettyDate(fromYmd) + QStringLiteral(" → ") + _prettyDate(asOnYmd) +
               QStringLiteral("; voucher types: ") + (label.isEmpty() ? QStringLiteral("all") : label) +
               QStringLiteral(" (custom Tally types resolved to their root via the voucher-type tree).")
        << QStringLiteral("Amount = the voucher's net effect on this party's ledger; the Side column "
                          "carries Dr/Cr.")
        << QStringLiteral("Excluded vouchers: deleted, cancelled, optional.");
    co_return r;
}

// Each ledger's balance is its opening plus its voucher entries up to ?3, and the LEFT JOIN keeps
// ledgers without entries. Only balances on the unusual side pass: for debtors +1500 is an advance
// held and -1500 an ordinary due; for creditors the signs swap. Rows arrive largest first.
QCoro::Task<AskZuvoResult> PartyAgeingReport::_ageingAdvances(QString companyGuid, AskZuvoDecoded decoded,
                                                              bool payables, QString asOnYmd)
{
    // A ledger without an opening balance still has the balance its vouchers give it.
    const QString sql =
        QStringLiteral("WITH RECURSIVE ") + ageing_sql::partyCtes(false) +
        QStringLiteral(
            ", moved AS (SELECT e.ledger_guid, SUM(e.amount) AS amount FROM voucher_ledger_entries e "
            "JOIN vouchers v ON v.company_guid = e.company_guid AND v.voucher_guid = e.voucher_guid "
            "WHERE e.company_guid = ?1 AND e.ledger_guid IN (SELECT ledger_guid FROM party) AND "
            "v.date <= ?3 AND ") +
        liveVoucherSql() +
        QStringLiteral(" GROUP BY e.ledger_guid), bal AS (SELECT p.ledger_name, p.ledger_guid, "
                       "COALESCE(p.opening_balance, 0) + COALESCE(m.amount, 0) AS bal FROM party p LEFT JOIN "
                       "moved m ON m.ledger_guid = p.ledger_guid) "
                       "SELECT ledger_name AS \"Party\", ledger_guid, ROUND(bal, 2) AS bal FROM bal WHERE %1 "
                       "ORDER BY ABS(bal) DESC")
            .arg(payables ? QStringLiteral("bal < -0.01") : QStringLiteral("bal > 0.01"));
    const Json args = rootGroupArgs(companyGuid, payables, asOnYmd);
    auto db = co_await m_context.books().database();
    const Json found = co_await m_context.query(db, sql, args);
    AskZuvoResult r;
    double total = 0;
    for (const Json &f : found) {
        // The sign has done its work in the WHERE, so only the size is shown.
        const double held = std::abs(_cellNumber(f.value("bal", Json())));
        Json row = Json::object();
        row["Party"] = json::str(textAt(f, "Party"));
        row["Advance held"] = held;
        if (!textAt(f, "ledger_guid").isEmpty())
            row["ledger_guid"] = json::str(textAt(f, "ledger_guid"));
        r.rows.push_back(std::move(row));
        total += held;
    }
    if (!r.rows.empty())
        r.rows.push_back(Json{{"Party", "TOTAL"}, {"Advance held", total}});
    r.meta["advances_total"] = total;
    // Counted from the query's rows, since r.rows may have the TOTAL row added by now.
    r.meta["advances_count"] = found.size();
    r.ui.title = payables ? QStringLiteral("Advances you've paid · creditors")
                          : QStringLiteral("Advances held · debtors");
    r.ui.valueColumns = {QStringLiteral("Advance held")};
    r.assumptions = decoded.assumptions;
    r.assumptions << QStringLiteral("Advances are the opposite-side ledger balances on ") +
                         _prettyDate(asOnYmd) +
                         QStringLiteral(" (debtors in credit / creditors in debit); kept separate from the "
                                        "outstanding total, never mixed in.");
    co_return r;
}

} // namespace zuvo
