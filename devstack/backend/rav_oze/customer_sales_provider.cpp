// Customer-wise sales over the company's books, a key the report engine has not built: each live
// sales voucher's party line (or its sales-ledger lines, on the taxable basis) by customer. The other
// sales and purchase keys are the engine's. Column names, display settings and texts are those the
// composer reads.
#include "models/ask/ask_zuvo_keys.h"
#include "rav_oze/question_providers.h"
#include "utils/json.h"

#include <algorithm>
#include <cmath>

namespace backend {

namespace {

using zuvo::AskZuvoDecoded;
using zuvo::AskZuvoResult;

// A flag that is null counts as 0, so a voucher with no flags set is live, and any one flag set
// drops it. The query must name its vouchers table v.
const char *kLive = "COALESCE(v.is_deleted, 0) = 0 AND COALESCE(v.is_cancelled, 0) = 0 AND "
                    "COALESCE(v.is_optional, 0) = 0";

// Text of a recursive CTE, so the query around it must open with WITH RECURSIVE. The root is
// pasted in as SQL, not as a value: pass a quoted literal such as 'Sales Accounts'. UNION drops
// rows already found, which ends the walk even where groups are each other's parents. A deleted
// group also cuts off whatever hangs below it alone.
std::string groupTree(const char *name, const std::string &root)
{
    return std::string(name) +
           " AS (SELECT group_guid, name FROM groups WHERE COALESCE(is_deleted, 0) = 0 AND " +
           "(name = " + root + " OR reserved_name = " + root +
           ") UNION SELECT c.group_guid, c.name FROM groups c " + "JOIN " + name +
           " t ON c.parent_guid = t.group_guid OR c.parent = t.name WHERE COALESCE(c.is_deleted, " +
           "0) = 0)";
}

// Gives ledger names, not guids, so entries are matched to it by ledger name. The tree's CTE must
// stand earlier in the same WITH list.
std::string ledgersUnder(const char *name, const char *tree)
{
    return std::string(name) + " AS (SELECT name FROM ledgers WHERE parent_guid IN (SELECT group_guid FROM " +
           tree + ") OR parent IN (SELECT name FROM " + tree + "))";
}

// With trimmed set, a title of spaces alone falls back too; without it such a title is kept.
QString titleOr(const AskZuvoDecoded &d, const QString &fallback, bool trimmed)
{
    const QString t = trimmed ? d.builtin.title.trimmed() : d.builtin.title;
    return t.isEmpty() ? fallback : t;
}

// Takes the binary tail off a sum of doubles: 0.1 + 0.2 comes back as 0.3.
double round2(double x)
{
    return std::round(x * 100.0) / 100.0;
}

// A missing, null or non-numeric column counts as 0, so one odd row cannot break the total.
double num(const Json &row, const std::string &key)
{
    const auto it = row.find(key);
    return it != row.end() && it->is_number() ? it->get<double>() : 0.0;
}

const char *kTaxable = "Taxable value · excl. GST";
const char *kInvoice = "Invoice value · incl. GST";

// ROUND to a number of places takes a numeric in Postgres, hence the first cast; the second brings
// the value back as a double, which num can read.
std::string rounded(const std::string &expr, int places = 2)
{
    return "ROUND((" + expr + ")::numeric, " + std::to_string(places) + ")::float8";
}

// "20250401" becomes "01-Apr-2025".
QString prettyDate(const std::string &ymd)
{
    static const char *months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Text of any other length is shown as it came.
    if (ymd.size() != 8)
        return zuvo::json::qstr(ymd);
    int m = std::atoi(ymd.substr(4, 2).c_str());
    // Keeps the index inside the twelve names: month 00 reads as Jan and 13 as Dec.
    m = std::clamp(m < 1 ? 1 : m, 1, 12);
    return zuvo::json::qstr(ymd.substr(6, 2) + "-" + months[m - 1] + "-" + ymd.substr(0, 4));
}

// Reads every customer's sum in one query, adds them up here, then shows the largest with a total
// row beneath.
AskZuvoResult customerWise(BookRows &db, const AskZuvoDecoded &d, const std::string &to,
                           const std::string &from)
{
    // The question's own dates win where they are valid; otherwise the caller's period stands.
    const std::string f = validYmd(d.builtin.fromDate).value_or(from),
                      t = validYmd(d.builtin.toDate).value_or(to);
    const bool taxable = d.builtin.valueBasis == QStringLiteral("taxable");
    const std::string basis = taxable ? "taxable_val" : "invoice_val";
    // The dates are $1 and $2, so the excluded names are numbered from $3.
    std::vector<SqlParam> params = {f, t};
    std::string exclude;
    for (const QString &name : zuvo::ask_keys::bindNames(d.binds, zuvo::ask_keys::kC1Exclude)) {
        // Lowered here because the query compares lower(customer). The push comes before the
        // number is taken, so size() is already this name's placeholder.
        params.push_back(utf8(name.toLower()));
        exclude += (exclude.empty() ? "" : ", ") + ("$" + std::to_string(params.size()));
    }
    const std::string party = "COALESCE(e.is_party_ledger, 0) = 1";
    // One row per voucher first, then the sums per customer. A party line of 1180 against 1000 of
    // sales and 180 of tax gives 1180 as invoice value and 1000 as taxable value. Grouping by
    // ledger guid as well keeps two ledgers of one name apart. Where no Sales voucher type exists,
    // the voucher's own type text is tested instead. Vouchers worth 0.004 or less on the chosen
    // basis are left out of sum and count.
    const std::string sql =
        "WITH RECURSIVE sales_vt AS (SELECT voucher_type_guid, name FROM voucher_types WHERE "
        "COALESCE(is_deleted, "
        "0) = 0 AND (reserved_name = 'Sales' OR name = 'Sales') UNION SELECT c.voucher_type_guid, c.name "
        "FROM "
        "voucher_types c JOIN sales_vt s ON c.parent_guid = s.voucher_type_guid AND c.voucher_type_guid <> "
        "s.voucher_type_guid WHERE COALESCE(c.is_deleted, 0) = 0), " +
        groupTree("rev_grp", "'Sales Accounts'") + ", " + ledgersUnder("rev_led", "rev_grp") +
        ", per_voucher AS (SELECT COALESCE(NULLIF(trim(v.party_ledger_name), ''), MAX(e.ledger_name) FILTER "
        "(WHERE " +
        party +
        "), 'Unknown') AS customer, COALESCE(NULLIF(trim(v.party_ledger_guid), ''), MAX(e.ledger_guid) "
        "FILTER (WHERE " +
        party + "), '') AS ledger_guid, abs(COALESCE(SUM(e.amount) FILTER (WHERE " + party +
        "), 0)) AS invoice_val, COALESCE(SUM(e.amount) FILTER (WHERE e.ledger_name IN (SELECT name FROM "
        "rev_led)), "
        "0) AS taxable_val FROM vouchers v LEFT JOIN voucher_ledger_entries e ON e.voucher_guid = "
        "v.voucher_guid "
        "WHERE " +
        std::string(kLive) +
        " AND (v.voucher_type_guid IN (SELECT voucher_type_guid FROM sales_vt) OR "
        "v.voucher_type IN (SELECT name FROM sales_vt) OR (NOT EXISTS (SELECT 1 FROM sales_vt) AND "
        "upper(v.voucher_type) = 'SALES')) AND v.date BETWEEN $1 AND $2 GROUP BY v.voucher_guid, "
        "v.party_ledger_name, v.party_ledger_guid) SELECT customer AS \"Customer\", ledger_guid, " +
        rounded("SUM(" + basis + ")") +
        " AS \"Sales Value\", COUNT(*) AS \"Vouchers\" FROM per_voucher WHERE abs(" + basis + ") > 0.004" +
        (exclude.empty() ? "" : " AND lower(customer) NOT IN (" + exclude + ")") +
        " GROUP BY customer, ledger_guid ORDER BY 3 DESC, 1";
    const Json all = db.rows(sql, params);
    double total = 0;
    Json top = Json::array();
    for (const Json &row : all) {
        // Every row counts towards the total, while the query's descending order makes the first
        // 50 the largest.
        total += num(row, "Sales Value");
        if (top.size() < 50)
            top.push_back(row);
    }
    total = round2(total);
    AskZuvoResult r;
    // Trimmed before the total row is added, so that row is never the one cut.
    r.rows = trimToN(d, top);
    // With 80 rows read the label says 80 customers, though at most 50 are listed above it.
    if (std::fabs(total) > 0.004)
        r.rows.push_back({{"Customer", "TOTAL (" + std::to_string(all.size()) + " customers, books)"},
                          {"ledger_guid", ""},
                          {"Sales Value", total},
                          {"Vouchers", nullptr}});
    r.ui.format = QStringLiteral("bar");
    r.ui.title = titleOr(d, QStringLiteral("Customer-wise sales"), false);
    r.ui.rowNoun = QStringLiteral("customer");
    r.ui.family = QStringLiteral("income");
    r.ui.basis = QString::fromUtf8(taxable ? kTaxable : kInvoice);
    // These names must stay equal to the column aliases in the query.
    r.ui.x = QStringLiteral("Customer");
    r.ui.y = r.ui.valueColumns = {QStringLiteral("Sales Value")};
    r.ui.sort = QStringLiteral("Sales Value DESC");
    r.assumptions = withAssumptions(
        d, {QStringLiteral("Computed by the local customer-wise sales report."),
            QStringLiteral("Sales gross is computed from each voucher party-ledger line only."),
            QStringLiteral(
                "SUM(ABS(amount)) across all voucher ledger lines is not used because it double-counts "
                "debit and credit sides."),
            QStringLiteral("The report period is %1 to %2.").arg(prettyDate(f), prettyDate(t)),
            QStringLiteral("Results are limited to the top 50 customers by sales value.")});
    return r;
}

} // namespace

// The tree comes first because the ledgers' CTE reads from it. The caller supplies WITH RECURSIVE.
std::string groupLedgerCtes(const char *tree, const char *ledgers, const std::string &root)
{
    return groupTree(tree, root) + ", " + ledgersUnder(ledgers, tree);
}

std::string liveVoucherTest()
{
    return kLive;
}

void addCustomerSalesProvider(std::map<std::string, Provider> &t)
{
    // The end date comes before the start date here and in customerWise; both are strings, so a
    // swap would compile.
    t["customer_wise_sales"] = [](BookRows &db, const AskZuvoDecoded &d, const std::string &,
                                  const std::string &to,
                                  const std::string &from) { return customerWise(db, d, to, from); };
}

} // namespace backend
