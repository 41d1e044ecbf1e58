// Customer-wise sales: the customers ranked by their sales in the period, with the whole books'
// total for the period however many rows are shown. Names to leave out are bound, one mark each.
#include "models/ask/ask_zuvo_keys.h"
#include "reports/customer_book/customer_book_report.h"
#include "reports/customer_book/customer_book_sql.h"
#include "reports/customer_profile/customer_profile_report.h"
#include "reports/report_helpers.h"

#include <cmath>

namespace zuvo {

using namespace reports;

// Ranks customers by sales through one SQL text used twice: once capped for the rows on display,
// once wrapped in a sum for the closing total. Both runs share one argument list, whose order
// fixes the numbered marks, so a new argument must go at the end or every later mark shifts. The
// small query helper here fetches the database and runs one statement; the inactive-customers
// report uses it as well. An exception inside the report is kept and turned into a failure result
// once the try block is over.
QCoro::Task<Json> CustomerProfileReport::_q(QString sql, Json args)
{
    // The database is asked for on every call, so callers hold no handle between queries. The text
    // and arguments came in by value and live in the coroutine frame, which keeps them valid while
    // this waits.
    auto db = co_await m_context.books().database();
    co_return co_await m_context.query(db, sql, args);
}

QCoro::Task<AskZuvoResult> CustomerProfileReport::_customerWiseSales(AskZuvoDecoded decoded,
                                                                     QString companyGuid, QString toYmd,
                                                                     QString fromYmd)
{
    std::exception_ptr failure;
    AskZuvoResult r;
    try {
        // A valid date in the question wins over the caller's default, and each end of the period
        // is settled on its own.
        const QString to = _validYmd(decoded.builtin.toDate).value_or(toYmd);
        const QString from = _validYmd(decoded.builtin.fromDate).value_or(fromYmd);
        const customer_book_sql::Basis basis = customer_book_sql::basisOf(decoded);
        const QString column = QLatin1String(basis.column());
        Json args = customer_book_sql::companyArgs(companyGuid, 5);
        args.push_back(from.toStdString());
        args.push_back(to.toStdString());
        QStringList marks;
        for (const QString &name : ask_keys::bindNames(decoded.binds, ask_keys::kC1Exclude)) {
            // Lowered because the query compares against LOWER(customer).
            args.push_back(name.toLower().toStdString());
            // The size after the push is the number of the mark: five company arguments and two
            // dates come first, so the first excluded name is ?8.
            marks << QStringLiteral("?%1").arg(args.size());
        }
        // With no names the whole clause is dropped rather than leaving an empty list. The clause
        // is part of the ranking, so excluded customers are missing from the total too.
        const QString exclude = marks.isEmpty() ? QString()
                                                : QStringLiteral(" AND LOWER(customer) NOT IN (") +
                                                      marks.join(QStringLiteral(", ")) + QStringLiteral(")");
        // The basis column is spliced in as text because a column name cannot be bound. Vouchers
        // worth nothing on that basis are filtered out before grouping, so they do not add to the
        // voucher count.
        const QString ranking =
            customer_book_sql::salesCtes(true) +
            QStringLiteral(" SELECT customer AS \"Customer\", ledger_guid, ROUND(SUM(%1), 2) AS \"Sales "
                           "Value\", COUNT(*) AS \"Vouchers\" FROM per_voucher WHERE ABS(%1) > 0.004")
                .arg(column) +
            exclude +
            QStringLiteral(" GROUP BY customer, ledger_guid ORDER BY \"Sales Value\" DESC, customer");
        // The limit is added only here; inside the shared text it would cap the total at 50
        // customers as well.
        const Json rows = co_await _q(ranking + QStringLiteral(" LIMIT 50"), args);
        // The books' total: the same ranking without its limit, summed.
        const QString totalSql = QStringLiteral("SELECT ROUND(SUM(\"Sales Value\"), 2) AS t, COUNT(*) AS n "
                                                "FROM (") +
                                 ranking + QStringLiteral(")");
        const Json totals = co_await _q(totalSql, args);
        const double t = totals.empty() ? 0.0 : _cellNumber(totals[0].value("t", Json()));
        const qint64 n = totals.empty() ? 0 : qint64(_cellNumber(totals[0].value("n", Json())));

        // Trimming comes before the total row is added, so that row is never counted as a customer
        // or cut off.
        r.rows = _trimToN(decoded, rows);
        // No total row appears when the sum is zero to within half a paisa, as with an empty
        // period.
        if (std::abs(t) > 0.004)
            r.rows.push_back(
                Json{{"Customer", QStringLiteral("TOTAL (%1 customers, books)").arg(n).toStdString()},
                     {"ledger_guid", ""},
                     {"Sales Value", t},
                     {"Vouchers", nullptr}});
        r.ui.format = QStringLiteral("bar");
        r.ui.title = spec0(decoded).value_or(QStringLiteral("Customer-wise sales"));
        r.ui.rowNoun = QStringLiteral("customer");
        r.ui.family = QStringLiteral("income");
        r.ui.basis = basis.label();
        r.ui.x = QStringLiteral("Customer");
        r.ui.y = r.ui.valueColumns = {QStringLiteral("Sales Value")};
        r.ui.sort = QStringLiteral("Sales Value DESC");
        r.assumptions = decoded.assumptions;
        r.assumptions
            << QStringLiteral("Computed by the local customer-wise sales report.")
            << QStringLiteral("Sales gross is computed from each voucher party-ledger line only.")
            << QStringLiteral("SUM(ABS(amount)) across all voucher ledger lines is not used because "
                              "it double-counts debit and credit sides.")
            << QStringLiteral("The report period is %1 to %2.").arg(_prettyDate(from), _prettyDate(to))
            << QStringLiteral("Results are limited to the top 50 customers by sales value.");
        r.related = _basisRelated(decoded, basis.taxable);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        co_return CustomerBookReport::_cbFailure(failure);
    co_return r;
}

} // namespace zuvo
