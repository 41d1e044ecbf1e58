// Inactive customers: who bought in the last financial year and has gone silent in the window,
// largest last-year buyers first, each with their top item of last year, and a warning when the
// silence looks like a gap in the synced books rather than lost business.
#include "reports/customer_book/customer_book_cells.h"
#include "reports/customer_book/customer_book_report.h"
#include "reports/customer_book/customer_book_sql.h"
#include "reports/customer_profile/customer_profile_report.h"
#include "reports/report_helpers.h"
#include "utils/date_utils.h"

#include <QHash>
#include <cmath>

namespace zuvo {

using namespace reports;
using namespace customer_book_cells;

namespace {

// The cut-offs of the question, in whole rupees or percent.
struct Silence
{
    // Zero means the cut-off is not set. When both maxThis and maxPct are set, the percentage
    // wins, in the bound and in the wording alike.
    qint64 minLast = 0, maxThis = 0, maxPct = 0;
    bool byPct() const { return maxPct >= 1; }
    // Bound as ?12, and its meaning follows the mode: a fraction of last year's sales, or an
    // amount in rupees. With maxPct 20 it is 0.2, so a customer with 100000 last year is listed
    // when this year is below 20000. With maxThis 0 it is 0.004, which lets a sum that is zero but
    // for floating-point residue still count as silence.
    double bound() const { return byPct() ? double(maxPct) / 100.0 : double(maxThis) + 0.004; }
    QString text() const
    {
        // The cases are tested in the same order as in bound(), so the sentence shown to the user
        // describes the test the query ran.
        if (byPct())
            return QStringLiteral("this-FY sales below %1% of last FY").arg(maxPct);
        if (maxThis >= 1)
            return QStringLiteral("this-FY sales of \u20B9%1 or less").arg(maxThis);
        return QStringLiteral("no sales voucher at all this FY");
    }
};

// Running result for one customer while the item lines are read: the best item so far, its
// absolute value, and how many item lines were seen.
struct TopItem
{
    QString item;
    double value = 0;
    qint64 items = 0;
};

// Each named customer's largest item of last year by value; a tie keeps the earlier row.
Json profilesOf(const QStringList &names, const Json &lines)
{
    QHash<QString, TopItem> top;
    for (const Json &row : lines) {
        TopItem &t = top[cbText(row, "customer")];
        // Counted for every line, not just when the leader changes, so it ends as the number of
        // distinct items the query returned for that customer.
        ++t.items;
        // Compared by size without the sign, so a negative amount ranks the same as a positive
        // one.
        const double value = std::abs(cbNumber(row, "val"));
        // Strictly greater, so of two items at 5000 the first one read stays. The query orders
        // lines by first entry, which makes that the item entered earliest.
        if (value > t.value) {
            t.value = value;
            t.item = cbText(row, "item");
        }
    }
    Json out = Json::object();
    for (const QString &name : names) {
        // A customer with no item lines gets no entry at all, so a reader of the profiles must
        // expect missing names.
        const auto it = top.constFind(name);
        if (it != top.constEnd() && it->value > 0)
            out[name.toStdString()] = Json{{"item", it->item.toStdString()}, {"items", it->items}};
    }
    return out;
}

} // namespace

// One shared by_customer query text feeds two statements: the list of silent customers, and a
// count of all last-year buyers with their latest sale date. The list is then cut for display, and
// only the names still shown are looked up for their top item. The count and the latest date go
// into the total row and into the notes that tell a sync gap from real silence. The item profiles
// travel in meta, keyed by party name, apart from the table rows.
QCoro::Task<AskZuvoResult> CustomerProfileReport::_inactiveCustomers(AskZuvoDecoded decoded,
                                                                     QString companyGuid, QString toYmd,
                                                                     QString fromYmd)
{
    std::exception_ptr failure;
    AskZuvoResult r;
    try {
        const QString to = _validYmd(decoded.builtin.toDate).value_or(toYmd);
        const QString from = _validYmd(decoded.builtin.fromDate).value_or(fromYmd);
        // Last FY is the one before the window's own, so the two never overlap.
        const int y = getFyStartYmd(from).left(4).toInt();
        const QString lastFrom = QString::number(y - 1) + QStringLiteral("0401");
        const QString lastTo = QString::number(y) + QStringLiteral("0331");
        Silence silence;
        silence.minLast = _bindInt(decoded, QStringLiteral("_inactive_min_last"), 0);
        silence.maxThis = _bindInt(decoded, QStringLiteral("_inactive_max_this"), 0);
        silence.maxPct = _bindInt(decoded, QStringLiteral("_inactive_max_pct"), 0);
        const customer_book_sql::Basis basis = customer_book_sql::basisOf(decoded);

        // One scan covers both years, and the CASE terms split it: up to ?8 is last year, from ?9
        // on is the window. The bill count uses ?10, which carries the same date as ?8.
        const QString byCustomer =
            customer_book_sql::salesCtes(true) +
            QStringLiteral(
                ", by_customer AS (SELECT customer, ledger_guid, SUM(CASE WHEN sale_date <= ?8 THEN %1 "
                "ELSE 0 END) AS last_fy, SUM(CASE WHEN sale_date >= ?9 THEN %1 ELSE 0 END) AS this_fy, "
                "SUM(CASE WHEN sale_date <= ?10 THEN 1 ELSE 0 END) AS last_fy_bills, MAX(sale_date) AS "
                "last_sale FROM per_voucher GROUP BY customer, ledger_guid)")
                .arg(QLatin1String(basis.column()));
        // The order here is the numbering of the marks. The five company arguments are ?1 to ?5,
        // then come lastFrom as ?6, to as ?7, lastTo as ?8, from as ?9 and lastTo again as ?10.
        // The range handed to the shared sales query therefore starts at last year's first day,
        // not at the window's.
        Json args = customer_book_sql::companyArgs(companyGuid, 5);
        for (const QString &v : {lastFrom, to, lastTo, from, lastTo})
            args.push_back(v.toStdString());
        // A copy is extended with ?11 and ?12, because the books query below uses no mark beyond
        // ?10 and runs with the shorter list.
        Json listArgs = args;
        listArgs.push_back(silence.minLast);
        listArgs.push_back(silence.bound());
        // The 0.004 floor on last year's sales holds even when the minimum is 0, so a customer
        // without sales last year can never be listed. The percentage test is strict while the
        // amount test includes its limit, matching the words "below" and "or less".
        const QString list =
            byCustomer +
            QStringLiteral(
                " SELECT customer AS \"Party\", ledger_guid, ROUND(last_fy, 2) AS \"Last FY Sales\", "
                "ROUND(this_fy, 2) AS \"This FY Sales\", last_fy_bills AS \"Bills Last FY\", last_sale "
                "AS last_sale_ymd FROM by_customer WHERE last_fy >= ?11 AND last_fy > 0.004 AND ") +
            (silence.byPct() ? QStringLiteral("this_fy < ?12 * last_fy") : QStringLiteral("this_fy <= ?12")) +
            QStringLiteral(" ORDER BY last_fy DESC, customer");
        // Every match in one pass: the first 50 are shown, the total covers them all.
        const Json matches = co_await _q(list, listArgs);
        Json rows = Json::array();
        double lastFySum = 0;
        for (const Json &row : matches) {
            // Added before the cap of 50 is checked, so the sum takes in the matches that are not
            // shown.
            lastFySum += cbNumber(row, "Last FY Sales");
            if (rows.size() < 50)
                rows.push_back(row);
        }
        // Uses the same floor on last year's sales as the list but no silence test, so every
        // listed customer is also in this count and n cannot exceed allN. The latest sale date is
        // likewise taken over last year's buyers.
        const QString booksSql =
            byCustomer + QStringLiteral(" SELECT COUNT(*) AS all_n, MAX(last_sale) AS "
                                        "books_last FROM by_customer WHERE last_fy > 0.004");
        const Json books = co_await _q(booksSql, args);
        const double t = _round2(lastFySum);
        const qint64 n = qint64(matches.size());
        const qint64 allN = books.empty() ? 0 : qint64(cbNumber(books[0], "all_n"));
        const QString booksLast = books.empty() ? QString() : cbText(books[0], "books_last");

        const Json shown = _trimToN(decoded, rows);
        QStringList names;
        // Rows are rebuilt rather than passed through, so the raw date column is replaced by a
        // readable one and the columns keep the report's own names.
        for (const Json &row : shown) {
            const QString party = cbText(row, "Party");
            if (!party.isEmpty())
                names << party;
            r.rows.push_back(Json{{"Party", row.value("Party", Json())},
                                  {"ledger_guid", row.value("ledger_guid", Json())},
                                  {"Last FY Sales", row.value("Last FY Sales", Json())},
                                  {"This FY Sales", row.value("This FY Sales", Json())},
                                  {"Last Sale", _prettyDate(cbText(row, "last_sale_ymd")).toStdString()},
                                  {"Bills Last FY", row.value("Bills Last FY", Json())}});
        }
        // Added after trimming and built from all matches: with 120 matches out of 300 buyers, 50
        // rows at most are shown but the label says 120 of 300. This year's sales stay null
        // because no sum of them is kept.
        if (n > 0)
            r.rows.push_back(
                Json{{"Party",
                      QStringLiteral("TOTAL (%1 of %2 last-FY customers)").arg(n).arg(allN).toStdString()},
                     {"ledger_guid", ""},
                     {"Last FY Sales", t},
                     {"This FY Sales", nullptr},
                     {"Last Sale", nullptr},
                     {"Bills Last FY", nullptr}});

        Json profiles = Json::object();
        // Without names the IN list would be empty, so the query is skipped and the profiles stay
        // an empty object.
        if (!names.isEmpty()) {
            // At most 50 names, one bound value each. No voucher-type test: the party's goods of last year.
            Json itemArgs = Json::array({companyGuid.toStdString()});
            QStringList marks;
            for (const QString &name : names) {
                itemArgs.push_back(name.toStdString());
                // The company is ?1, so names start at ?2. With three names they take ?2 to ?4,
                // and the dates pushed after the loop become ?5 and ?6, which is why the range
                // below reads the last two positions.
                marks << QStringLiteral("?%1").arg(itemArgs.size());
            }
            itemArgs.push_back(lastFrom.toStdString());
            itemArgs.push_back(lastTo.toStdString());
            const QString itemsSql =
                QStringLiteral(
                    "SELECT v.party_ledger_name AS customer, i.stock_item_name AS item, ROUND(SUM(i.amount), "
                    "2) AS val FROM voucher_inventory_entries i JOIN vouchers v ON v.company_guid = "
                    "i.company_guid AND v.voucher_guid = i.voucher_guid WHERE i.company_guid = ?1 AND "
                    "v.party_ledger_name IN (") +
                marks.join(QStringLiteral(", ")) + QStringLiteral(") AND ") +
                liveVoucherSql(QStringLiteral("v")) +
                QStringLiteral(
                    " AND v.date BETWEEN ?%1 AND ?%2 GROUP BY v.party_ledger_name, i.stock_item_name "
                    "HAVING ABS(SUM(i.amount)) > 0.5 ORDER BY v.party_ledger_name, MIN(i.rowid)")
                    .arg(itemArgs.size() - 1)
                    .arg(itemArgs.size());
            const Json lines = co_await _q(itemsSql, itemArgs);
            profiles = profilesOf(names, lines);
        }

        // Dates are yyyymmdd text, so comparing strings compares dates. For a window from 20250401
        // to 20250930, a last sale on 20250331 is a sync gap, while one on 20250815 gives only the
        // milder note further down.
        const bool syncGap = !booksLast.isEmpty() && booksLast < from;
        r.ui.format = QStringLiteral("table");
        r.ui.title = spec0(decoded).value_or(
            QStringLiteral("Inactive customers \u00B7 bought last FY, silent this FY"));
        r.ui.rowNoun = QStringLiteral("customer");
        r.ui.family = QStringLiteral("income");
        r.ui.basis = basis.label();
        r.ui.x = QStringLiteral("Party");
        r.ui.y = r.ui.valueColumns = {QStringLiteral("Last FY Sales"), QStringLiteral("This FY Sales")};
        r.ui.sort = QStringLiteral("Last FY Sales DESC");
        r.assumptions = decoded.assumptions;
        r.assumptions << QStringLiteral(
            "Tap any party to see the items they bought \u00B7 at what rate and when "
            "(item-wise and month-wise), with a button to open the ledger.");
        if (syncGap)
            r.assumptions << QStringLiteral(
                                 "The books have NO sales entry in this FY window at all (they end ") +
                                 _prettyDate(booksLast) +
                                 QStringLiteral(
                                     ") \u00B7 this list is a sync gap, not churn. Sync the company "
                                     "before reading it.");
        // All five values go into a single arg call, which replaces the marks in one pass, so the
        // percent sign that the silence text may contain is not taken for another mark.
        r.assumptions << QStringLiteral(
                             "Bought last FY = sales vouchers dated %1 to %2; silent = %3 (%4 to %5).")
                             .arg(_prettyDate(lastFrom), _prettyDate(lastTo), silence.text(),
                                  _prettyDate(from), _prettyDate(to));
        if (silence.minLast > 0)
            r.assumptions << QStringLiteral("Only customers who bought at least \u20B9%1 last FY are listed.")
                                 .arg(silence.minLast);
        r.assumptions
            << QStringLiteral("%1 of %2 customers who bought last FY match this filter.").arg(n).arg(allN)
            << QStringLiteral("Same per-voucher party-line gross as the customer-wise sales ranking; "
                              "credit notes are not netted.")
            << QStringLiteral("This FY is a partial window \u00B7 a seasonal buyer may simply not be due "
                              "yet. Treat these as leads to call, not verdicts.");
        // Excludes the sync gap case, so the reader gets at most one of the two notes about where
        // the books end.
        if (!syncGap && !booksLast.isEmpty() && booksLast < to)
            r.assumptions << QStringLiteral("Sales entries in the books end ") + _prettyDate(booksLast) +
                                 QStringLiteral(" \u00B7 silence after that date can be a sync gap, not lost "
                                                "business.");
        r.assumptions << QStringLiteral(
                             "Variations only move the cut-offs \u2014 the minimum value, the silence "
                             "window and the drop percentage. How the list is worked out never changes.")
                      << QStringLiteral("Results are limited to the top 50 by last-FY value.");
        r.related = _basisRelated(decoded, basis.taxable);
        r.meta = Json{{"inactive_profiles", profiles}};
    } catch (...) {
        failure = std::current_exception();
    }
    // Reached with a stored exception, this drops whatever was already put into r, so a half-built
    // list is never returned.
    if (failure)
        co_return CustomerBookReport::_cbFailure(failure);
    co_return r;
}

} // namespace zuvo
