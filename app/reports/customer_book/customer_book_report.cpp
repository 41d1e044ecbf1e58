// The customer book's dispatch, its follow-up questions, its failure result and its default view:
// the customers whose first-ever sale falls inside the period.
#include "reports/customer_book/customer_book_report.h"

#include "reports/customer_book/customer_book_cells.h"
#include "reports/customer_book/customer_book_sql.h"
#include "reports/report_helpers.h"
#include "utils/log.h"

namespace zuvo {

using namespace reports;
using namespace customer_book_cells;

namespace {

// The first row that passes wins, so the order is the precedence: with `_cb_detail` "vouchers" and
// `_cb_view` "declining" both bound, the question reaches _cbDetailVouchers. A detail value not
// listed here falls through to the view rows. The row without values takes what is left and must
// stay last, since nothing after it can be reached. The method names are plain text compared in
// _customerBook, so a new row also needs a branch there or it ends in _cbNewCustomers.
const std::vector<CustomerBookReport::Route> kRoutes = {
    {"_cb_detail", {"vouchers"}, "_cbDetailVouchers"},
    {"_cb_detail", {"section_parties"}, "_cbDetailSectionParties"},
    {"_cb_detail", {"settlements"}, "_cbDetailSettlements"},
    {"_cb_detail", {"months", "quarters"}, "_cbDetailMonths"},
    {"_cb_view", {"declining"}, "_cbDeclining"},
    {"_cb_view", {"repeat_share"}, "_cbRepeatShare"},
    {"_cb_view", {"credit_limit"}, "_cbCreditLimit"},
    {"_cb_view", {"days_to_pay"}, "_cbDaysToPay"},
    {"_cb_view", {}, "_cbNewCustomers"},
};

} // namespace

const std::vector<CustomerBookReport::Route> &CustomerBookReport::routes()
{
    return kRoutes;
}

// Compares the bind's text exactly, case included, against the row's values. An absent bind reads
// as a null string, which matches none of the listed values and so moves on to the next row.
const CustomerBookReport::Route &CustomerBookReport::_cbRouteFor(const AskZuvoDecoded &decoded)
{
    for (const Route &route : kRoutes) {
        if (route.values.empty())
            return route;
        const QString value = _bindString(decoded, QLatin1String(route.bind), QString());
        for (const char *v : route.values)
            if (value == QLatin1String(v))
                return route;
    }
    // The loop already returns the row without values, so this line only serves a table that has
    // lost it. It needs at least one row in kRoutes.
    return kRoutes.back();
}

QCoro::Task<AskZuvoResult> CustomerBookReport::_customerBook(AskZuvoDecoded decoded, QString companyGuid,
                                                             QString toYmd, QString fromYmd)
{
    // Each end falls back by itself: a question with a valid start but no valid end keeps its own
    // start and takes the run's end.
    const QString to = _validYmd(decoded.builtin.toDate).value_or(toYmd);
    const QString from = _validYmd(decoded.builtin.fromDate).value_or(fromYmd);
    const QLatin1String method(_cbRouteFor(decoded).method);
    if (method == QLatin1String("_cbDetailVouchers"))
        co_return co_await _cbDetailVouchers(decoded, companyGuid, from, to);
    if (method == QLatin1String("_cbDetailSectionParties"))
        co_return co_await _cbDetailSectionParties(decoded, companyGuid, from, to);
    if (method == QLatin1String("_cbDetailSettlements"))
        co_return co_await _cbDetailSettlements(decoded, companyGuid, from, to);
    if (method == QLatin1String("_cbDetailMonths")) {
        const bool quarters =
            _bindString(decoded, QStringLiteral("_cb_detail"), QString()) == QLatin1String("quarters");
        // Takes both ends: `to` closes the window while toYmd goes in as the balance date, so a
        // question about an old period still gets the balance of the run's own date.
        co_return co_await _cbDetailMonths(decoded, toYmd, companyGuid, from, quarters, to);
    }
    if (method == QLatin1String("_cbDeclining"))
        co_return co_await _cbDeclining(decoded, companyGuid, from, to);
    if (method == QLatin1String("_cbRepeatShare"))
        co_return co_await _cbRepeatShare(decoded, companyGuid, from, to);
    // A balance is built from everything up to one day, so this view gets no start date.
    if (method == QLatin1String("_cbCreditLimit"))
        co_return co_await _cbCreditLimit(decoded, companyGuid, to);
    if (method == QLatin1String("_cbDaysToPay"))
        co_return co_await _cbDaysToPay(decoded, companyGuid, from, to);
    co_return co_await _cbNewCustomers(decoded, companyGuid, from, to);
}

AskZuvoDecoded CustomerBookReport::_cbDetailDecode(const AskZuvoDecoded &decoded, const QString &detail,
                                                   const QString &from, const QString &party,
                                                   const QString &title, const QString &to, const Json &extra)
{
    // The order of writing decides who wins: the question's binds first, then the detail and the
    // party over them, then `extra` over everything. A `_cb_view` left in the copy does no harm to
    // the drill, because the route table tests `_cb_detail` first. An empty `party` still replaces
    // the one the question carried.
    Json binds = Json::object();
    for (auto it = decoded.binds.begin(); it != decoded.binds.end(); ++it)
        binds[it.key()] = it.value();
    binds["_cb_detail"] = detail.toStdString();
    binds["party"] = party.toStdString();
    for (auto it = extra.begin(); it != extra.end(); ++it)
        binds[it.key()] = it.value();
    // _customerBook reads these two dates before the run's own, so the chip keeps the window it
    // was made with when it is opened later.
    AskZuvoBuiltinSpec spec;
    spec.reportKey = QStringLiteral("customer_book");
    spec.entityKey = QStringLiteral("party");
    spec.fromDate = from;
    spec.toDate = to;
    spec.title = title;
    return decoded.copyWith({.binds = binds, .builtin = spec, .assumptions = std::nullopt});
}

// The error's own text goes to the log alone; the reader gets a fixed sentence and a result
// without rows.
AskZuvoResult CustomerBookReport::_cbFailure(std::exception_ptr error)
{
    log::line(QStringLiteral("RAV Oze \u00B7 report failed: ") + errorOf(error));
    AskZuvoResult r;
    r.error = QStringLiteral("We could not work this report out just now. Try again in a moment.");
    return r;
}

// The arguments are taken by value so that the coroutine holds its own copies while it is
// suspended. An exception from either await passes through to the calling view's catch.
QCoro::Task<Json> CustomerBookReport::_q(QString sql, Json args)
{
    auto db = co_await m_context.books().database();
    co_return co_await m_context.query(db, sql, args);
}

QCoro::Task<AskZuvoResult> CustomerBookReport::_cbNewCustomers(AskZuvoDecoded decoded, QString companyGuid,
                                                               QString from, QString to)
{
    const customer_book_sql::Basis basis = customer_book_sql::basisOf(decoded);
    std::exception_ptr failure;
    AskZuvoResult r;
    try {
        // per_voucher is left without a window here because the first sale must be sought over the
        // whole history. A customer with sales on 20230510 and 20240610 has first_ymd 20230510 and
        // is not new for 20240401 to 20240630; with a windowed per_voucher the second date would
        // pass as the first. The basis column fills %1, and the dates compare correctly as text
        // because they are yyyymmdd.
        const QString sql =
            customer_book_sql::salesCtes() +
            QStringLiteral(
                ", first_sale AS (SELECT customer, ledger_guid, MIN(sale_date) AS first_ymd FROM "
                "per_voucher GROUP BY customer, ledger_guid), window_sales AS (SELECT customer, "
                "ledger_guid, ROUND(SUM(%1), 2) AS win_sales, COUNT(*) AS win_bills FROM per_voucher "
                "WHERE sale_date BETWEEN ?6 AND ?7 GROUP BY customer, ledger_guid) SELECT f.customer "
                "AS \"Party\", f.ledger_guid AS ledger_guid, f.first_ymd AS first_ymd, "
                "COALESCE(w.win_sales, 0) AS \"Sales\", COALESCE(w.win_bills, 0) AS \"Bills\" FROM "
                "first_sale f LEFT JOIN window_sales w ON w.customer = f.customer AND w.ledger_guid "
                "= f.ledger_guid WHERE f.first_ymd BETWEEN ?8 AND ?9 ORDER BY f.first_ymd DESC, "
                "\"Sales\" DESC")
                .arg(QLatin1String(basis.column()));
        // The company fills ?1 to ?5 and the window follows twice, as ?6 and ?7 for the sums and
        // ?8 and ?9 for the first-sale test.
        Json args = customer_book_sql::companyArgs(companyGuid, 5);
        for (const QString &d : {from, to, from, to})
            args.push_back(d.toStdString());
        const Json rows = co_await _q(sql, args);

        // Counts the sale vouchers of the window whoever bought, which tells a period without new
        // customers from a period without sales.
        const QString countSql =
            customer_book_sql::saleTypeCtes() +
            QStringLiteral(" SELECT COUNT(*) AS n FROM vouchers v WHERE v.company_guid = ?5 "
                           "AND ") +
            customer_book_sql::isSale("v") + QStringLiteral(" AND v.date BETWEEN ?6 AND ?7");
        Json countArgs = customer_book_sql::companyArgs(companyGuid, 5);
        countArgs.push_back(from.toStdString());
        countArgs.push_back(to.toStdString());
        const Json counted = co_await _q(countSql, countArgs);
        const bool windowHasSales = !counted.empty() && _toInt(counted[0].value("n", Json())) > 0;

        // Starting at -1 lets a customer with sales of 0 become the top one. The strict comparison
        // keeps the earlier row on a tie: with 500, 800 and 800 the second row stays.
        double salesTotal = 0, topSales = -1;
        qint64 billsTotal = 0;
        QString topParty;
        bool hasTop = false;
        for (const Json &row : rows) {
            const double sales = cbNumber(row, "Sales");
            salesTotal += sales;
            billsTotal += _toInt(row.value("Bills", Json()));
            if (sales > topSales) {
                topSales = sales;
                topParty = cbText(row, "Party");
                hasTop = true;
            }
        }
        for (const Json &row : rows) {
            const QString firstYmd = cbText(row, "first_ymd");
            r.rows.push_back(Json{{"Party", partyLabel(row)},
                                  {"ledger_guid", row.value("ledger_guid", Json())},
                                  {"First Sale", _prettyDate(firstYmd).toStdString()},
                                  {"Sales", row.value("Sales", Json())},
                                  {"Bills", row.value("Bills", Json())}});
        }
        // An empty list gets neither a TOTAL row nor a chip, so topParty is only used for the
        // drill when there were rows to choose from.
        if (!rows.empty()) {
            r.rows.push_back(Json{{"Party", QStringLiteral("TOTAL (%1 new)").arg(rows.size()).toStdString()},
                                  {"ledger_guid", ""},
                                  {"First Sale", nullptr},
                                  {"Sales", _round2(salesTotal)},
                                  {"Bills", billsTotal}});
            r.related.push_back(
                {QStringLiteral("New customer bills \u00B7 the first invoices"),
                 _cbDetailDecode(decoded, QStringLiteral("vouchers"), from, topParty,
                                 topParty + QStringLiteral(" \u00B7 bills this period"), to)});
        }
        r.ui = tableSpec(decoded, QStringLiteral("New customers"),
                         QStringLiteral("first-ever sale falls inside the period \u00B7 ") + basis.label(),
                         {QStringLiteral("Sales")}, QStringLiteral("First Sale DESC"));
        r.assumptions = decoded.assumptions;
        r.assumptions
            << QStringLiteral("A customer is \"new\" when their FIRST-EVER sale (over all synced "
                              "history, not just this period) falls between ") +
                   _prettyDate(from) + QStringLiteral(" and ") + _prettyDate(to) + QStringLiteral(".")
            << QStringLiteral("Sales and bills shown are that customer's business inside the window; "
                              "the party-line gross is the same measure as the customer-wise sales "
                              "ranking (credit notes not netted).")
            << QStringLiteral("A welcome list, not a ranking \u00B7 ordered by first-sale date, newest "
                              "first.");
        // The count comes from `rows`, not r.rows, which by now also holds the TOTAL row.
        r.meta = Json{{"cb_view", "new_customers"},
                      {"new_count", qint64(rows.size())},
                      {"new_value", _round2(salesTotal)},
                      {"top_new_party", topParty.toStdString()},
                      {"top_new_value", hasTop && topSales >= 0 ? _round2(topSales) : 0.0},
                      {"window_has_sales", windowHasSales}};
    } catch (...) {
        failure = std::current_exception();
    }
    // A failure part of the way through drops the half-filled `r` as a whole, so no partial table
    // goes out.
    if (failure)
        co_return _cbFailure(failure);
    co_return r;
}

} // namespace zuvo
