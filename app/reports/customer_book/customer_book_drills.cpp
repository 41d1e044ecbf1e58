// The customer book's drills, opened from another view's chips: one customer's bills with what has
// been received against each, their bill-to-receipt settlements, and the full list of repeat or of
// one-time buyers of a period. The party is always bound.
#include "reports/customer_book/customer_book_cells.h"
#include "reports/customer_book/customer_book_report.h"
#include "reports/customer_book/customer_book_sql.h"
#include "reports/report_helpers.h"

#include <QHash>

namespace zuvo {

using namespace reports;
using namespace customer_book_cells;

namespace {

// Builds the bind array by position: companyArgs takes the first `times` places and `rest` follows
// in the order given. The queries name their places by number, so with times 5 the first value of
// `rest` is ?6. Adding or moving a placeholder in a query means changing `times` or the order of
// `rest` at the call, or values land under the wrong numbers without a compile error.
Json drillArgs(const QString &companyGuid, int times, std::initializer_list<QString> rest)
{
    Json args = customer_book_sql::companyArgs(companyGuid, times);
    for (const QString &v : rest)
        args.push_back(v.toStdString());
    return args;
}

// The title the question carries wins over the drill's own. An empty sort leaves the field at its
// default instead of overwriting it; the bills drill passes none, since its query already orders
// by date and voucher number.
AskZuvoUiSpec drillSpec(const AskZuvoDecoded &decoded, const QString &title, const char *rowNoun,
                        const QString &basis, const char *x, QStringList money,
                        const QString &sort = QString())
{
    AskZuvoUiSpec ui;
    ui.format = QStringLiteral("table");
    ui.title = spec0(decoded).value_or(title);
    ui.rowNoun = QLatin1String(rowNoun);
    ui.family = QStringLiteral("customer_book");
    ui.basis = basis;
    ui.x = QLatin1String(x);
    ui.valueColumns = std::move(money);
    if (!sort.isEmpty())
        ui.sort = sort;
    return ui;
}

// Before any database work: the drill's own title and what is missing.
AskZuvoResult noPartyResult(const char *title, const char *notice)
{
    AskZuvoResult r;
    r.ui.title = QString::fromUtf8(title);
    r.error = QString::fromUtf8(notice);
    return r;
}

// What one voucher's bill references add up to, keyed by voucher guid in the map that holds it.
// `billed` is the sum of the voucher's New Ref amounts, not its Amount on the chosen basis, and
// `received` is capped reference by reference in the query, so it does not exceed `billed`.
struct BillReceived
{
    double billed = 0, received = 0;
};

// Joins two separately read sets in memory: the bills give the rows and their order, and
// `received` is looked up by voucher guid. It runs no query itself, so it needs both sets complete
// before the call.
AskZuvoResult vouchersResult(const AskZuvoDecoded &decoded, const QString &party, const QString &from,
                             const QString &to, const customer_book_sql::Basis &basis, const Json &bills,
                             const QHash<QString, BillReceived> &received)
{
    AskZuvoResult r;
    double amountTotal = 0, receivedTotal = 0, pendingTotal = 0;
    qint64 unbilled = 0;
    for (const Json &row : bills) {
        amountTotal += cbNumber(row, "Amount");
        Json out{{"Date", _prettyDate(cbText(row, "sale_ymd")).toStdString()},
                 {"Vch No", row.value("Vch No", Json())},
                 {"Voucher Type", row.value("Voucher Type", Json())},
                 {"Amount", row.value("Amount", Json())}};
        // A miss means the voucher has no New Ref allocation for this party, which differs from a
        // bill with nothing received. A miss shows null in both columns and carries the note; an
        // unpaid bill is found and shows 0 received with its full reference amount pending.
        const auto it = received.constFind(cbText(row, "voucher_guid"));
        if (it == received.constEnd()) {
            out["Received"] = nullptr;
            out["Pending"] = nullptr;
            out["Note"] = "no bill reference \u00B7 settles on account";
            // Such a bill still counts in the Amount total but adds nothing to the other two, so
            // the TOTAL row's Received and Pending need not add up to its Amount. The count goes
            // out in the meta as unbilled_count.
            ++unbilled;
        } else {
            // Pending comes from the reference amounts, not from the Amount column: with
            // references of 900 and 400 received it is 500, even where Amount reads 1,000. The
            // subtraction is floored at 0, and rounding takes off the binary residue that
            // subtracting two decimals can leave.
            const double pending = it->billed - it->received < 0 ? 0.0 : _round2(it->billed - it->received);
            out["Received"] = _round2(it->received);
            out["Pending"] = pending;
            receivedTotal += it->received;
            pendingTotal += pending;
        }
        out["voucher_guid"] = row.value("voucher_guid", Json());
        r.rows.push_back(std::move(out));
    }
    // With no bills the table stays empty, without a TOTAL of zeros. The bill count is taken from
    // `bills`, so it includes those without a reference and is not raised by the row being added.
    if (!bills.empty())
        r.rows.push_back(Json{{"Date", QStringLiteral("TOTAL (%1 bills)").arg(bills.size()).toStdString()},
                              {"Vch No", nullptr},
                              {"Voucher Type", nullptr},
                              {"Amount", _round2(amountTotal)},
                              {"Received", _round2(receivedTotal)},
                              {"Pending", _round2(pendingTotal)},
                              {"voucher_guid", ""}});
    r.ui = drillSpec(decoded, party + QStringLiteral(" \u00B7 bills"), "voucher", basis.label(), "Date",
                     {QStringLiteral("Amount"), QStringLiteral("Received"), QStringLiteral("Pending")});
    r.assumptions = decoded.assumptions;
    r.assumptions << QStringLiteral("Every sales bill to ") + quoted(party) + QStringLiteral(" between ") +
                         _prettyDate(from) + QStringLiteral(" and ") + _prettyDate(to) +
                         QStringLiteral("; the TOTAL ties to the figure that opened this list. Tap any "
                                        "bill to open the voucher.")
                  << QStringLiteral("Received = receipts matched to the bill (Agst Ref) to date, capped at "
                                    "the bill; Pending = bill \u2212 received. On-account receipts sit "
                                    "against no bill, so a bill can show pending while money waits on "
                                    "account \u00B7 the reconciliation view has that story.");
    // The chip leads from one customer back to the ranking of them all, so the copied binds must
    // lose both the drill's name and the party. The dates are passed on, which keeps the ranking
    // on the window of this list.
    Json binds = decoded.binds;
    binds.erase("_cb_detail");
    binds.erase("party");
    AskZuvoBuiltinSpec top;
    top.reportKey = QStringLiteral("customer_wise_sales");
    top.fromDate = from;
    top.toDate = to;
    top.title = QStringLiteral("Top customers by sales");
    top.topN = 10;
    r.related.push_back({QStringLiteral("Top customers by sales"),
                         decoded.copyWith({.binds = binds, .builtin = top, .assumptions = std::nullopt})});
    r.meta = Json{{"cb_detail", "vouchers"},
                  {"detail_party", party.toStdString()},
                  {"detail_total", _round2(amountTotal)},
                  {"detail_count", qint64(bills.size())},
                  {"received_total", _round2(receivedTotal)},
                  {"pending_total", _round2(pendingTotal)},
                  {"unbilled_count", unbilled}};
    return r;
}

} // namespace

// Runs two queries in turn, the party's bills and then what was received against their references,
// and hands both to vouchersResult. The parameters are taken by value because the coroutine
// suspends at each query and must own what it reads afterwards; references could outlive the
// caller's objects.
QCoro::Task<AskZuvoResult> CustomerBookReport::_cbDetailVouchers(AskZuvoDecoded decoded, QString companyGuid,
                                                                 QString from, QString to)
{
    const QString party = _resolvedLedgerNameForBuiltin(decoded);
    if (party.isEmpty())
        co_return noPartyResult("Customer bills", "No customer supplied for the bills drill.");
    const customer_book_sql::Basis basis = customer_book_sql::basisOf(decoded);
    std::exception_ptr failure;
    AskZuvoResult r;
    try {
        // per_voucher keeps the window's sales that can be the party's: the same bills, read faster.
        const QString billsSql =
            customer_book_sql::salesCtes(true, 9) +
            QStringLiteral(
                " SELECT p.sale_date AS sale_ymd, v.voucher_number AS \"Vch No\", v.voucher_type AS "
                "\"Voucher Type\", ROUND(p.%1, 2) AS \"Amount\", p.voucher_guid AS voucher_guid "
                "FROM per_voucher p JOIN vouchers v ON v.voucher_guid = p.voucher_guid AND "
                "v.company_guid = ?8 WHERE p.customer = ?9 AND p.%1 > 0.004 ORDER BY "
                "sale_ymd, \"Vch No\"")
                .arg(QLatin1String(basis.column()));
        // Fills ?1 to ?5 through companyArgs, then ?6 from, ?7 to, ?8 the company again for the
        // join and ?9 the party. The 9 given to salesCtes is that same last place, so the two must
        // move together. The query drops bills at or below 0.004 on the chosen basis, which would
        // show as 0.00.
        const Json billsArgs = drillArgs(companyGuid, 5, {from, to, companyGuid, party});
        const Json bills = co_await _q(billsSql, billsArgs);

        // The condition is written for the alias `v`, the name vouchers has inside `recs`;
        // renaming it there means renaming it here.
        const QString live = liveVoucherSql(QStringLiteral("v"));
        // `recs` sums the party's receipts per bill name, with no date limit, so money that came
        // after the window counts too. `newrefs` holds what each voucher raised per bill name. The
        // cap is applied per reference before the sum by voucher: references of 600 and 400 with
        // receipts of 700 and 100 give 600 + 100 = 700 received, not 800. The LEFT JOIN keeps
        // references without a receipt, and COALESCE makes those 0.
        const QString receivedSql =
            QStringLiteral("WITH RECURSIVE ") + customer_book_sql::typeTree("receipt_vt", "Receipt", 1, 2) +
            QStringLiteral(
                ", recs AS (SELECT a.bill_name, SUM(ABS(COALESCE(a.amount, 0))) AS rec FROM "
                "voucher_bill_allocations a JOIN vouchers v ON v.company_guid = a.company_guid AND "
                "v.voucher_guid = a.voucher_guid WHERE a.company_guid = ?3 AND a.ledger_name = ?4 "
                "AND a.bill_type = 'Agst Ref' AND v.voucher_type_guid IN (SELECT guid FROM "
                "receipt_vt) AND ") +
            live +
            QStringLiteral(
                " GROUP BY a.bill_name), newrefs AS (SELECT a.voucher_guid AS vg, a.bill_name, "
                "ABS(SUM(COALESCE(a.amount, 0))) AS amt FROM voucher_bill_allocations a WHERE "
                "a.company_guid = ?5 AND a.ledger_name = ?6 AND a.bill_type = 'New Ref' GROUP BY "
                "a.voucher_guid, a.bill_name) SELECT n.vg AS vg, ROUND(SUM(n.amt), 2) AS bill_amt, "
                "ROUND(SUM(MIN(n.amt, COALESCE(r.rec, 0))), 2) AS received FROM newrefs n LEFT "
                "JOIN recs r ON r.bill_name = n.bill_name GROUP BY n.vg");
        // Three leading places serve the receipt type tree (?1, ?2) and the company in `recs`
        // (?3); the party and the company then follow for the two allocation reads, the party as
        // ?4 and ?6.
        const Json refsArgs = drillArgs(companyGuid, 3, {party, companyGuid, party});
        const Json refs = co_await _q(receivedSql, refsArgs);
        // The query groups by voucher, so an insert does not replace an earlier entry. The map can
        // hold vouchers outside the window, as the references are not filtered by date; they do no
        // harm because lookups start from the bills.
        QHash<QString, BillReceived> received;
        for (const Json &row : refs)
            received.insert(cbText(row, "vg"), {cbNumber(row, "bill_amt"), cbNumber(row, "received")});
        r = vouchersResult(decoded, party, from, to, basis, bills, received);
    } catch (...) {
        failure = std::current_exception();
    }
    // The handler just stores the exception, and the result is built here after the try. A failure
    // in either query or while the rows are put together takes this same path, and what `r` held
    // by then is dropped.
    if (failure)
        co_return _cbFailure(failure);
    co_return r;
}

// Lists the pairs of sales bill and receipt for one party, slowest first, with an average of days
// weighted by money. The window is tested on the bill's date alone, so a bill from its last day
// can appear with a receipt dated after it.
QCoro::Task<AskZuvoResult> CustomerBookReport::_cbDetailSettlements(AskZuvoDecoded decoded,
                                                                    QString companyGuid, QString from,
                                                                    QString to)
{
    const QString party = _resolvedLedgerNameForBuiltin(decoded);
    if (party.isEmpty())
        co_return noPartyResult("Matched bills", "No customer supplied for the settlements drill.");
    std::exception_ptr failure;
    AskZuvoResult r;
    try {
        // Days are shown as whole numbers but sorted on the unrounded value. The receipt's guid
        // goes out under the name voucher_guid, so that a tap opens the receipt and not the bill.
        const QString sql = customer_book_sql::billPairCtes() +
                            QStringLiteral(" SELECT p.bill_name AS \"Bill\", p.bill_date AS bill_ymd, "
                                           "p.receipt_date AS receipt_ymd, CAST(ROUND(p.days) AS INTEGER) AS "
                                           "\"Days\", ROUND(p.weight, 2) AS \"Amount\", p.receipt_guid AS "
                                           "voucher_guid FROM pairs p WHERE p.ledger_name = ?7 AND "
                                           "p.bill_date BETWEEN ?8 AND ?9 ORDER BY p.days DESC, p.bill_name, "
                                           "p.receipt_date");
        const Json args = drillArgs(companyGuid, 6, {party, from, to});
        const Json rows = co_await _q(sql, args);
        double amountTotal = 0, weighted = 0;
        for (const Json &row : rows) {
            const double amount = cbNumber(row, "Amount");
            amountTotal += amount;
            // Weights the days by the matched amount, using the rounded figures of the rows. For
            // 1,000 settled in 30 days and 3,000 in 60 the sum is 210,000, and 210,000 / 4,000
            // gives 52.5 days where a plain mean would give 45.
            weighted += cbNumber(row, "Days") * amount;
            r.rows.push_back(Json{{"Bill", row.value("Bill", Json())},
                                  {"Bill Date", _prettyDate(cbText(row, "bill_ymd")).toStdString()},
                                  {"Receipt Date", _prettyDate(cbText(row, "receipt_ymd")).toStdString()},
                                  {"Days", row.value("Days", Json())},
                                  {"Amount", row.value("Amount", Json())},
                                  {"voucher_guid", row.value("voucher_guid", Json())}});
        }
        // The test keeps an empty list, or one whose amounts add up to nothing, from dividing by
        // zero; the average is then 0. In the TOTAL row the Days cell holds this average, not a
        // sum.
        const double avg = amountTotal > 0 ? weighted / amountTotal : 0;
        if (!rows.empty())
            r.rows.push_back(Json{{"Bill", QStringLiteral("TOTAL (%1 bills)").arg(rows.size()).toStdString()},
                                  {"Bill Date", nullptr},
                                  {"Receipt Date", nullptr},
                                  {"Days", _round2(avg)},
                                  {"Amount", _round2(amountTotal)},
                                  {"voucher_guid", ""}});
        r.ui = drillSpec(decoded, party + QStringLiteral(" \u00B7 matched bills"), "bill",
                         QStringLiteral("bill-matched receipts (Agst Ref \u2194 New Ref)"), "Bill",
                         {QStringLiteral("Amount")}, QStringLiteral("Days DESC"));
        r.assumptions = decoded.assumptions;
        r.assumptions << QStringLiteral("One row per matched bill\u2194receipt pair for ") + quoted(party) +
                             QStringLiteral(": the days from the sales bill to the receipt that settled it, "
                                            "weighted by the matched amount. Tap a row to open the receipt "
                                            "voucher.");
        // Unlike the chip of the bills drill, this one leaves a party bind in place and drops the
        // view's name along with the drill's. The two ageing binds choose the receivables side and
        // its on-account detail.
        Json binds = decoded.binds;
        binds["_ageing_side"] = "receivables";
        binds["_ageing_detail"] = "on_account";
        binds.erase("_cb_detail");
        binds.erase("_cb_view");
        AskZuvoBuiltinSpec ageing;
        ageing.reportKey = QStringLiteral("party_ageing_outstanding");
        ageing.title = QStringLiteral("Receipts not matched to bills");
        r.related.push_back(
            {QStringLiteral("Receipts not matched to bills"),
             decoded.copyWith({.binds = binds, .builtin = ageing, .assumptions = std::nullopt})});
        r.meta = Json{{"cb_detail", "settlements"},
                      {"detail_party", party.toStdString()},
                      {"detail_total", _round2(amountTotal)},
                      {"detail_count", qint64(rows.size())},
                      {"detail_avg_days", _round2(avg)}};
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        co_return _cbFailure(failure);
    co_return r;
}

// Needs no party: it reads the whole window and splits the customers by how many bills they have.
QCoro::Task<AskZuvoResult> CustomerBookReport::_cbDetailSectionParties(AskZuvoDecoded decoded,
                                                                       QString companyGuid, QString from,
                                                                       QString to)
{
    const customer_book_sql::Basis basis = customer_book_sql::basisOf(decoded);
    const QString section = _bindString(decoded, QStringLiteral("_cb_section"), QStringLiteral("repeat"));
    // Only the exact text "onetime" picks the one-time buyers; an absent bind or another value
    // gives the repeat buyers. The meta still reports the text as it was received.
    const bool onetime = section == QLatin1String("onetime");
    const QString label = onetime ? QStringLiteral("One-time buyers") : QStringLiteral("Repeat buyers");
    std::exception_ptr failure;
    AskZuvoResult r;
    try {
        // Whether a voucher is a bill is decided on its invoice value, whatever the basis.
        const QString sql =
            customer_book_sql::salesCtes(true) +
            QStringLiteral(" SELECT customer AS \"Party\", ledger_guid, ROUND(SUM(%1), 2) AS "
                           "\"Sales\", COUNT(*) AS \"Bills\" FROM per_voucher WHERE invoice_val "
                           "> 0.004 GROUP BY customer, ledger_guid HAVING %2 ORDER BY "
                           "\"Sales\" DESC, customer")
                .arg(QLatin1String(basis.column()),
                     onetime ? QStringLiteral("COUNT(*) = 1") : QStringLiteral("COUNT(*) >= 2"));
        // Just the two dates follow the company places, as salesCtes is called here without a
        // party place. Sales are summed on the chosen basis while the count rests on invoice
        // value, so a bill worth 0 on that basis still counts. With one bill a customer is in the
        // first list, with two or more in the other, never in both. Grouping by ledger guid as
        // well keeps two ledgers of the same name apart.
        const Json args = drillArgs(companyGuid, 5, {from, to});
        const Json rows = co_await _q(sql, args);
        double total = 0;
        for (const Json &row : rows) {
            total += cbNumber(row, "Sales");
            r.rows.push_back(Json{{"Party", partyLabel(row)},
                                  {"ledger_guid", row.value("ledger_guid", Json())},
                                  {"Sales", row.value("Sales", Json())},
                                  {"Bills", row.value("Bills", Json())}});
        }
        // The number of customers stands in the label, so the Bills cell is left null.
        if (!rows.empty())
            r.rows.push_back(Json{
                {"Party", QStringLiteral("TOTAL (%1 \u00B7 %2)").arg(label).arg(rows.size()).toStdString()},
                {"ledger_guid", ""},
                {"Sales", _round2(total)},
                {"Bills", nullptr}});
        r.ui = drillSpec(decoded, label, "customer",
                         QStringLiteral("buyers in the period \u00B7 ") + basis.label(), "Party",
                         {QStringLiteral("Sales")}, QStringLiteral("Sales DESC"));
        r.assumptions = decoded.assumptions;
        r.assumptions << label + QStringLiteral(" in ") + _prettyDate(from) + QStringLiteral(" to ") +
                             _prettyDate(to) + QStringLiteral(" (") +
                             (onetime ? QStringLiteral("one bill") : QStringLiteral("two or more bills")) +
                             QStringLiteral(
                                 "); the full list behind the \"Others\" roll-up on the split view.");
        r.meta = Json{{"cb_detail", "section_parties"},
                      {"detail_section", section.toStdString()},
                      {"detail_total", _round2(total)},
                      {"detail_count", qint64(rows.size())}};
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        co_return _cbFailure(failure);
    co_return r;
}

} // namespace zuvo
