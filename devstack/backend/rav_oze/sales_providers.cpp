// The sales and purchase family over the company's books: sales are the counted vouchers'
// sales-ledger lines (credits positive, purchases negated so both read positive), order and note
// vouchers never count. Column names, display settings and texts are those the composer reads.
#include "rav_oze/ask_zuvo_keys.h"
#include "rav_oze/question_providers.h"
#include "utils/json.h"

#include <algorithm>
#include <cmath>

namespace backend {

namespace {

using zuvo::AskZuvoDecoded;
using zuvo::AskZuvoResult;

// The list is pasted into SQL as a ready IN list, so a new name needs its own single quotes and
// must match the stored spelling. onBooks tests it against the voucher's type and against the
// type's name, reserved name and parent.
const char *kOffBook =
    "('Sales Order', 'Purchase Order', 'Delivery Note', 'Receipt Note', 'Job Work In Order', "
    "'Job Work Out Order')";
// The test is written for a vouchers table aliased v, and each query that uses it must keep that
// alias. COALESCE makes a flag that was never set count as not set; a bare comparison with null
// would drop the voucher.
const char *kLive = "COALESCE(v.is_deleted, 0) = 0 AND COALESCE(v.is_cancelled, 0) = 0 AND "
                    "COALESCE(v.is_optional, 0) = 0";

// Gives one recursive CTE, so the caller must open its statement with WITH RECURSIVE. The root is
// SQL text, either a placeholder such as $1 or a literal with its quotes, and is used twice. UNION
// rather than UNION ALL drops groups already found, which also ends the recursion if groups point
// at each other in a loop. A deleted group is not entered, so groups reachable only through it
// stay out.
std::string groupTree(const char *name, const std::string &root)
{
    return std::string(name) +
           " AS (SELECT group_guid, name FROM groups WHERE COALESCE(is_deleted, 0) = 0 AND " +
           "(name = " + root + " OR reserved_name = " + root +
           ") UNION SELECT c.group_guid, c.name FROM groups c " + "JOIN " + name +
           " t ON c.parent_guid = t.group_guid OR c.parent = t.name WHERE COALESCE(c.is_deleted, " +
           "0) = 0)";
}

// Collects ledger names rather than guids because the queries match voucher lines by ledger_name.
// A ledger belongs when either its parent guid or its parent name is in the tree.
std::string ledgersUnder(const char *name, const char *tree)
{
    return std::string(name) + " AS (SELECT name FROM ledgers WHERE parent_guid IN (SELECT group_guid FROM " +
           tree + ") OR parent IN (SELECT name FROM " + tree + "))";
}

// The voucher's own type text is tested first, then its voucher_types row, found by guid or name.
// The second step catches renamed types: a type called "Web Order" whose parent is "Sales Order"
// is left out although its own name is not in the list.
std::string onBooks()
{
    return std::string(kLive) + " AND v.voucher_type NOT IN " + kOffBook +
           " AND NOT EXISTS (SELECT 1 FROM voucher_types vt WHERE (vt.voucher_type_guid = "
           "v.voucher_type_guid OR "
           "vt.name = v.voucher_type) AND (vt.name IN " +
           kOffBook + " OR vt.reserved_name IN " + kOffBook + " OR vt.parent IN " + kOffBook + "))";
}

// $1 the main group; `when` filters the counted vouchers; with a party ($4) only its vouchers.
std::string kindCtes(const std::string &when, bool party)
{
    // A voucher enters scope as soon as one of its lines hits a ledger under the main group,
    // whatever its voucher type, so a journal posting to a sales ledger counts too. DISTINCT and
    // the IN test keep each voucher once in counted, however many such lines it has.
    std::string sql =
        "WITH RECURSIVE " + groupTree("main_tree", "$1") + ", " + groupTree("tax_tree", "'Duties & Taxes'") +
        ", " + ledgersUnder("main_led", "main_tree") + ", " + ledgersUnder("tax_led", "tax_tree") +
        ", scope AS (SELECT DISTINCT voucher_guid FROM voucher_ledger_entries WHERE ledger_name IN "
        "(SELECT name FROM main_led)), counted AS (SELECT v.* FROM vouchers v WHERE v.voucher_guid IN "
        "(SELECT voucher_guid FROM scope) AND " +
        onBooks() + " AND " + when;
    // The party matches by the voucher header or by a line flagged as the party line, so a voucher
    // with an empty header is still found. $4 appears only in this branch, so the caller must
    // append the party as the fourth parameter exactly when it passes true.
    if (party)
        sql += " AND (v.party_ledger_name = $4 OR v.voucher_guid IN (SELECT voucher_guid FROM "
               "voucher_ledger_entries WHERE COALESCE(is_party_ledger, 0) = 1 AND ledger_name = $4))";
    // The text ends right after a CTE, so a caller may go on with SELECT or add another CTE by
    // starting with a comma, as voucherWise and vendorWise do.
    return sql + ") ";
}

// Holds the side of the books and the period already settled for one question, so the methods
// below can share one query text for sales and purchases.
struct Kind
{
    bool purchase;
    std::string from, to;
    std::string group() const { return purchase ? "Purchase Accounts" : "Sales Accounts"; }
    QString label() const { return purchase ? QStringLiteral("Purchase") : QStringLiteral("Sales"); }
    // Goes straight in front of a SUM in the SQL text. Purchase lines of -1000 and a return of
    // +200 sum to -800, which the minus turns into 800. An ORDER BY on the raw sum needs the same
    // sign, or purchases would be listed smallest first.
    const char *sign() const { return purchase ? "-" : ""; }
};

// Each end of the period falls back separately: a question with a valid end date but no valid
// start keeps its own end and takes the start passed in. The parameters come as to, then from,
// while Kind stores from, then to.
Kind kindOf(const AskZuvoDecoded &d, bool purchase, const std::string &to, const std::string &from)
{
    return {purchase, validYmd(d.builtin.fromDate).value_or(from), validYmd(d.builtin.toDate).value_or(to)};
}

// With trimmed set, a title of blanks gives way to the fallback; without it only an empty title
// does, and the text is kept as given.
QString titleOr(const AskZuvoDecoded &d, const QString &fallback, bool trimmed)
{
    const QString t = trimmed ? d.builtin.title.trimmed() : d.builtin.title;
    return t.isEmpty() ? fallback : t;
}

// Used on sums and differences made here from values SQL has already rounded, because adding
// doubles can bring back stray digits: 0.1 + 0.2 becomes 0.3 again.
double round2(double x)
{
    return std::round(x * 100.0) / 100.0;
}

// A missing key, a null or a value that is not a number reads as 0, so the totals can add rows
// without checking each one first.
double num(const Json &row, const std::string &key)
{
    const auto it = row.find(key);
    return it != row.end() && it->is_number() ? it->get<double>() : 0.0;
}

QString forParty(const std::string &party)
{
    return party.empty() ? QString() : QStringLiteral(" for \"%1\"").arg(zuvo::json::qstr(party));
}

const char *kTaxable = "Taxable value · excl. GST";
const char *kInvoice = "Invoice value · incl. GST";

// The cast to numeric is needed because PostgreSQL's ROUND with a number of places does not take
// float8. The inner parentheses matter too: a cast binds tighter than a leading minus or an
// addition, so without them it would reach only part of the expression.
std::string rounded(const std::string &expr, int places = 2)
{
    return "ROUND((" + expr + ")::numeric, " + std::to_string(places) + ")::float8";
}

AskZuvoResult salesPurchaseValue(BookRows &db, const AskZuvoDecoded &d, const std::string &to,
                                 const std::string &from)
{
    // The two report keys share this method, and the key alone picks the side: "purchase_value"
    // means purchase and anything else means sales.
    const Kind k = kindOf(d, d.builtin.reportKey == QStringLiteral("purchase_value"), to, from);
    const std::string party = restrictedLedger(d);
    // Each voucher line gets the first label that fits. The party line is marked and then dropped,
    // since it is the other side of the rest: a sale with party -1180, sales 1000 and tax 180
    // gives Taxable Value 1000 and GST 180. A tax ledger counts as TCS after dots and spaces are
    // removed, so "T.C.S. Payable" matches; other ledgers under the tax tree become GST. Remaining
    // ledgers keep their own names and sort last, largest first.
    const std::string sql =
        kindCtes("v.date BETWEEN $2 AND $3", !party.empty()) + "SELECT component AS \"Component\", " +
        rounded(std::string(k.sign()) + "SUM(amount)") +
        " AS \"Amount\" FROM (SELECT CASE WHEN COALESCE(e.is_party_ledger, 0) = 1 THEN '__INVOICE__' WHEN "
        "e.ledger_name IN (SELECT name FROM main_led) THEN 'Taxable Value' WHEN e.ledger_name IN (SELECT "
        "name "
        "FROM tax_led) AND upper(replace(replace(e.ledger_name, '.', ''), ' ', '')) LIKE '%TCS%' THEN 'TCS' "
        "WHEN e.ledger_name IN (SELECT name FROM tax_led) THEN 'GST' ELSE COALESCE(NULLIF(e.ledger_name, "
        "''), "
        "'Other') END AS component, e.amount FROM voucher_ledger_entries e JOIN counted v ON v.voucher_guid "
        "= "
        "e.voucher_guid) x WHERE component <> '__INVOICE__' GROUP BY component ORDER BY CASE component WHEN "
        "'Taxable Value' THEN 0 WHEN 'GST' THEN 1 WHEN 'TCS' THEN 2 ELSE 3 END, abs(SUM(amount)) DESC";
    // The order must follow the placeholders: $1 group, $2 and $3 period, then $4 only if the
    // party test was written into the SQL.
    std::vector<SqlParam> params = {k.group(), k.from, k.to};
    if (!party.empty())
        params.push_back(party);
    AskZuvoResult r;
    r.rows = db.rows(sql, params);
    const QString label = k.label(), f = forParty(party);
    // With no rows the reply carries only a fixed title and the note; the question's own title and
    // the column settings are not applied.
    if (r.rows.empty()) {
        r.ui.title = label + QStringLiteral(" value breakdown");
        r.assumptions = withAssumptions(d, {QStringLiteral("No %1%2 in this period.").arg(label, f)});
        return r;
    }
    r.ui.title = titleOr(d, label + QStringLiteral(" value breakdown"), false);
    r.ui.x = QStringLiteral("Component");
    r.ui.valueColumns = {QStringLiteral("Amount")};
    QStringList own = {
        QStringLiteral("%1 value%2 = net movement of the \"%3\" group across all voucher types "
                       "(returns / JV net in); ties to the P&L %1 line.")
            .arg(label, f, zuvo::json::qstr(k.group()))};
    if (!party.empty())
        own << QStringLiteral("Restricted to vouchers where \"%1\" is the party (header or party line).")
                   .arg(zuvo::json::qstr(party));
    own << QStringLiteral("Invoice Value = Taxable + GST + the other charge rows shown (the app sums them).");
    r.assumptions = withAssumptions(d, own);
    return r;
}

AskZuvoResult periodTrend(BookRows &db, const AskZuvoDecoded &d, const std::string &to,
                          const std::string &from, bool purchase)
{
    const Kind k = kindOf(d, purchase, to, from);
    const std::string party = restrictedLedger(d);
    const std::string s = k.sign();
    // Dates are text in year, month, day order, so the first six characters name the month:
    // "20240415" gives "202404", and text order is time order. The join yields one row per line,
    // so bills are counted by distinct voucher. COALESCE turns a month that has only tax lines, or
    // only main ones, into 0 on the other side instead of null.
    const std::string sql =
        kindCtes("v.date BETWEEN $2 AND $3", !party.empty()) + "SELECT substr(v.date, 1, 6) AS \"Month\", " +
        rounded("COALESCE(" + s +
                "SUM(e.amount) FILTER (WHERE e.ledger_name IN (SELECT name FROM main_led)), 0)") +
        " AS \"Taxable Value\", " +
        rounded("COALESCE(" + s +
                "SUM(e.amount) FILTER (WHERE e.ledger_name IN (SELECT name FROM tax_led)), 0)") +
        " AS \"GST\", COUNT(DISTINCT v.voucher_guid) AS \"Bills\" FROM counted v JOIN voucher_ledger_entries "
        "e ON "
        "e.voucher_guid = v.voucher_guid WHERE e.ledger_name IN (SELECT name FROM main_led) OR e.ledger_name "
        "IN "
        "(SELECT name FROM tax_led) GROUP BY 1 ORDER BY 1";
    std::vector<SqlParam> params = {k.group(), k.from, k.to};
    if (!party.empty())
        params.push_back(party);
    AskZuvoResult r;
    r.rows = db.rows(sql, params);
    r.ui.format = QStringLiteral("line");
    r.ui.title = titleOr(d, k.label() + QStringLiteral(" trend"), false);
    r.ui.basis = QString::fromUtf8(kTaxable);
    r.ui.x = QStringLiteral("Month");
    r.ui.y = {QStringLiteral("Taxable Value")};
    r.ui.valueColumns = {QStringLiteral("Taxable Value"), QStringLiteral("GST")};
    r.assumptions =
        withAssumptions(d, {QStringLiteral("%1%2 by month (group-tied, all voucher types net in); ties "
                                           "to the P&L. Months with no activity are absent rows.")
                                .arg(k.label(), forParty(party))});
    return r;
}

// Rows cut to top N, then a TOTAL row over every row found when the total is not nil.
Json withTotal(const AskZuvoDecoded &d, const Json &rows, const std::string &x, const std::string &value,
               const std::string &noun, Json extra = Json::object())
{
    double total = 0;
    for (const Json &row : rows)
        total += std::fabs(num(row, value));
    Json out = trimToN(d, rows);
    // The amounts are already rounded to two places, so the smallest one that is not nil is 0.01
    // and passes this test. The label counts the rows before the cut: 37 ledgers trimmed to 10
    // still read "TOTAL (37 ledgers, books)".
    if (total > 0.004) {
        Json row = {{x, "TOTAL (" + std::to_string(rows.size()) + " " + noun + ", books)"}, {value, total}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            row[it.key()] = it.value();
        out.push_back(row);
    }
    return out;
}

AskZuvoResult ledgerRanking(BookRows &db, const AskZuvoDecoded &d, const std::string &to,
                            const std::string &from, bool purchase)
{
    const Kind k = kindOf(d, purchase, to, from);
    // The same text serves as the SQL column alias, the key withTotal reads and the display
    // column, so the three must stay equal. It goes into the SQL unescaped, which works because it
    // is built from one of the two fixed labels.
    const std::string valueColumn = utf8(k.label()) + " Value";
    const std::string sql =
        kindCtes("v.date BETWEEN $2 AND $3", false) + "SELECT e.ledger_name AS \"Ledger\", " +
        rounded(std::string(k.sign()) + "SUM(e.amount)") + " AS \"" + valueColumn +
        "\", COUNT(DISTINCT v.voucher_guid) AS \"Vouchers\" FROM counted v JOIN "
        "voucher_ledger_entries e ON e.voucher_guid = v.voucher_guid WHERE e.ledger_name IN "
        "(SELECT name FROM main_led) GROUP BY e.ledger_name ORDER BY " +
        k.sign() + "SUM(e.amount) DESC, 1";
    AskZuvoResult r;
    r.rows = withTotal(d, db.rows(sql, {k.group(), k.from, k.to}), "Ledger", valueColumn, "ledgers");
    r.ui.format = QStringLiteral("bar");
    r.ui.title = titleOr(d, k.label() + QStringLiteral(" by ledger"), true);
    r.ui.rowNoun = QStringLiteral("ledger");
    r.ui.x = QStringLiteral("Ledger");
    r.ui.basis = QString::fromUtf8(kTaxable);
    r.ui.y = r.ui.valueColumns = {zuvo::json::qstr(valueColumn)};
    r.assumptions =
        withAssumptions(d, {k.label() + QStringLiteral(" split by revenue ledger (group-tied, P&L).")});
    return r;
}

AskZuvoResult voucherWise(BookRows &db, const AskZuvoDecoded &d, const std::string &to,
                          const std::string &from, bool purchase)
{
    const Kind k = kindOf(d, purchase, to, from);
    // qual drops vouchers whose main-group lines cancel out, such as +500 and -500 on one voucher.
    // The invoice value is the size of the summed party lines, and 0 when no line is flagged as
    // party. ORDER BY 6 means that sixth column, so adding a column before it changes the sort.
    const std::string sql =
        kindCtes("v.date BETWEEN $2 AND $3", false) +
        ", qual AS (SELECT voucher_guid FROM voucher_ledger_entries WHERE ledger_name IN (SELECT name FROM "
        "main_led) GROUP BY voucher_guid HAVING SUM(amount) <> 0) SELECT v.date AS \"Date\", v.voucher_type "
        "AS "
        "\"Type\", v.voucher_number AS \"Voucher No.\", COALESCE(v.party_ledger_name, '(no party)') AS "
        "\"Party\", "
        "v.party_gstin AS \"GSTIN\", " +
        rounded("abs(COALESCE((SELECT SUM(p.amount) FROM voucher_ledger_entries p WHERE p.voucher_guid = "
                "v.voucher_guid AND COALESCE(p.is_party_ledger, 0) = 1), 0))") +
        " AS \"Invoice Value\", v.voucher_guid FROM counted v WHERE v.voucher_guid IN (SELECT voucher_guid "
        "FROM "
        "qual) ORDER BY 6 DESC, v.date, v.voucher_number LIMIT 200";
    AskZuvoResult r;
    r.rows = trimToN(d, db.rows(sql, {k.group(), k.from, k.to}));
    r.ui.title = titleOr(d, k.label() + QStringLiteral(" vouchers"), true);
    r.ui.basis = QString::fromUtf8(kInvoice);
    r.ui.valueColumns = {QStringLiteral("Invoice Value")};
    r.assumptions = withAssumptions(
        d,
        {k.label() + QStringLiteral(" vouchers, invoice value = party-line magnitude; top 200 by value.")});
    return r;
}

AskZuvoResult vendorWise(BookRows &db, const AskZuvoDecoded &d, const std::string &to,
                         const std::string &from)
{
    const Kind k = kindOf(d, true, to, from);
    const bool taxable = d.builtin.valueBasis == QStringLiteral("taxable");
    // Names one of the two columns of the per CTE and is pasted into the SQL, so it is picked from
    // fixed words and never copied from the question.
    const std::string basis = taxable ? "taxable" : "invoice";
    // per holds one row for each counted voucher with both values worked out, and the outer query
    // sums the chosen one by vendor. Vouchers at 0.5 or less on that basis go before grouping, so
    // they are missing from the Vouchers count as well. A blank party is gathered under "(no
    // vendor)".
    const std::string sql =
        kindCtes("v.date BETWEEN $2 AND $3", false) +
        ", per AS (SELECT COALESCE(NULLIF(trim(v.party_ledger_name), ''), '(no vendor)') AS vendor, "
        "abs(COALESCE((SELECT SUM(p.amount) FROM voucher_ledger_entries p WHERE p.voucher_guid = "
        "v.voucher_guid "
        "AND COALESCE(p.is_party_ledger, 0) = 1), 0)) AS invoice, -COALESCE((SELECT SUM(m.amount) FROM "
        "voucher_ledger_entries m WHERE m.voucher_guid = v.voucher_guid AND m.ledger_name IN (SELECT name "
        "FROM "
        "main_led)), 0) AS taxable FROM counted v) SELECT vendor AS \"Vendor\", " +
        rounded("SUM(" + basis + ")") +
        " AS \"Purchase Value\", COUNT(*) AS \"Vouchers\" FROM per WHERE abs(" + basis +
        ") > 0.5 GROUP BY vendor ORDER BY 2 DESC, 1";
    const Json all = db.rows(sql, {k.group(), k.from, k.to});
    double total = 0;
    Json top = Json::array();
    // The total runs over every vendor while only the first 50, already in value order, are kept
    // as rows. With 60 vendors the reply has at most 50 of them and a total covering all 60.
    for (const Json &row : all) {
        total += num(row, "Purchase Value");
        if (top.size() < 50)
            top.push_back(row);
    }
    total = round2(total);
    AskZuvoResult r;
    r.rows = trimToN(d, top);
    if (total != 0 && std::fabs(total) > 0.004)
        r.rows.push_back({{"Vendor", "TOTAL (" + std::to_string(all.size()) + " vendors, books)"},
                          {"Purchase Value", total},
                          {"Vouchers", nullptr}});
    r.ui.format = QStringLiteral("bar");
    r.ui.title = titleOr(d, QStringLiteral("Purchase by vendor"), false);
    r.ui.rowNoun = QStringLiteral("vendor");
    r.ui.family = QStringLiteral("expense");
    r.ui.basis = QString::fromUtf8(taxable ? kTaxable : kInvoice);
    r.ui.x = QStringLiteral("Vendor");
    r.ui.y = r.ui.valueColumns = {QStringLiteral("Purchase Value")};
    r.ui.sort = QStringLiteral("Purchase Value DESC");
    r.assumptions = withAssumptions(
        d, {taxable ? QStringLiteral(
                          "Vendor-wise net Purchase-Accounts value (taxable, excl. GST), P&L-tied; top 50.")
                    : QStringLiteral(
                          "Vendor-wise invoice value (vendor-line gross, incl. GST); top 50 by value.")});
    return r;
}

AskZuvoResult itemWise(BookRows &db, const AskZuvoDecoded &d, const std::string &to, const std::string &from,
                       bool purchase)
{
    const Kind k = kindOf(d, purchase, to, from);
    const std::string party = restrictedLedger(d);
    // The choice changes the SQL order, and so also which items survive the LIMIT of 200.
    // r.ui.sort below makes the same choice and must stay in step with it.
    const bool byQty = zuvo::ask_keys::bindText(d.binds, zuvo::ask_keys::kItemRank) == QStringLiteral("qty");
    const std::string s = k.sign();
    // Quantity is stored as text: "10.5 Nos" gives 10.5 and the unit "Nos", "12" gives 12 and no
    // unit, and text without a leading number gives 0. The outer parentheses in the pattern are
    // needed, because substring returns the first group and would otherwise give only the
    // decimals. Items sold in two units list both, as "Box,Nos". Only the amount takes the
    // purchase sign; the quantity is summed as stored.
    const std::string sql = kindCtes("v.date BETWEEN $2 AND $3", !party.empty()) +
                            "SELECT i.stock_item_name AS \"Item\", " + rounded(s + "SUM(i.amount)") +
                            " AS \"Taxable Value\", " + rounded("SUM(i.qty)", 3) +
                            " AS \"Qty\", string_agg(DISTINCT i.unit, ',') AS \"Unit\", COUNT(DISTINCT "
                            "v.voucher_guid) AS \"Vouchers\" "
                            "FROM counted v JOIN (SELECT voucher_guid, stock_item_name, amount, "
                            "COALESCE(substring(trim(actual_qty) "
                            "FROM '^(-?[0-9]+(\\.[0-9]+)?)')::float8, 0) AS qty, CASE WHEN position(' ' IN "
                            "trim(actual_qty)) > 0 THEN "
                            "NULLIF(trim(substring(trim(actual_qty) FROM position(' ' IN trim(actual_qty)) + "
                            "1)), '') END AS unit FROM "
                            "voucher_inventory_entries) i ON i.voucher_guid = v.voucher_guid GROUP BY "
                            "i.stock_item_name HAVING abs(" +
                            s + "SUM(i.amount)) > 0.5 ORDER BY " +
                            (byQty ? std::string("SUM(i.qty)") : s + "SUM(i.amount)") + " DESC, 1 LIMIT 200";
    std::vector<SqlParam> params = {k.group(), k.from, k.to};
    if (!party.empty())
        params.push_back(party);
    const QString label = k.label(), lower = label.toLower();
    AskZuvoResult r;
    r.rows = trimToN(d, db.rows(sql, params));
    r.ui.format = QStringLiteral("bar");
    r.ui.title = titleOr(d, label + QStringLiteral(" by item"), false);
    r.ui.basis = QString::fromUtf8(kTaxable);
    r.ui.x = QStringLiteral("Item");
    r.ui.y = r.ui.valueColumns = {QStringLiteral("Taxable Value")};
    r.ui.sort = byQty ? QStringLiteral("Qty DESC") : QStringLiteral("Taxable Value DESC");
    r.assumptions = withAssumptions(
        d, {QStringLiteral("%1 by item%2, from inventory lines on %3 vouchers (item value).")
                .arg(label, forParty(party), lower),
            QStringLiteral(
                "Qty is the summed quantity per item in the Unit shown (E-3: unit from the Tally quantity "
                "text); an item listing two units needs a data check. Not netted for returns."),
            QStringLiteral("Item value can be below the ledger taxable when some %1 has no stock line "
                           "(non-inventory).")
                .arg(lower)});
    return r;
}

// The result becomes a column name and a JSON key, so only plain letters, digits and a few marks
// stay: "<Q1>" becomes "Q1". A label with nothing left takes the fallback.
QString safeLabel(const QString &text, const QString &fallback)
{
    QString kept;
    for (const QChar c : text)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            QStringLiteral(" /&().,_-").contains(c))
            kept += c;
    kept = kept.trimmed();
    if (kept.isEmpty())
        return fallback;
    // Trimmed a second time because the cut at 24 characters can leave a space at the end.
    return kept.size() > 24 ? kept.left(24).trimmed() : kept;
}

// Changes only the year digits: "20240401" with -1 gives "20230401". A leap day gives "20230229",
// which still works as a bound because dates are compared as text. Shorter input comes back as it
// is; otherwise the first four characters must be digits, or stoi throws.
std::string shiftYear(const std::string &ymd, int years)
{
    if (ymd.size() < 8)
        return ymd;
    return std::to_string(std::stoi(ymd.substr(0, 4)) + years) + ymd.substr(4);
}

// "20240401" reads "01-Apr-2024". Text that is not eight characters long is shown unchanged.
QString prettyDate(const std::string &ymd)
{
    static const char *months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (ymd.size() != 8)
        return zuvo::json::qstr(ymd);
    int m = std::atoi(ymd.substr(4, 2).c_str());
    // Keeps the index inside the table of names: month "00" or unreadable text becomes Jan, and
    // "13" becomes Dec.
    m = std::clamp(m < 1 ? 1 : m, 1, 12);
    return zuvo::json::qstr(ymd.substr(6, 2) + "-" + months[m - 1] + "-" + ymd.substr(0, 4));
}

AskZuvoResult comparePeriods(BookRows &db, const AskZuvoDecoded &d, const std::string &to,
                             const std::string &from, bool purchase)
{
    const Kind k = kindOf(d, purchase, to, from);
    // Starts from the period already settled in k, so a question that gives no comparison dates is
    // set against the same days one year earlier. Each end falls back by itself.
    const std::string from2 = validYmd(d.builtin.compareFromDate).value_or(shiftYear(k.from, -1));
    const std::string to2 = validYmd(d.builtin.compareToDate).value_or(shiftYear(k.to, -1));
    const QString c1 = safeLabel(d.builtin.compareLabel1, QStringLiteral("This"));
    QString c2 = safeLabel(d.builtin.compareLabel2, QStringLiteral("Prior"));
    // Both labels are keys of the same row object, so equal ones would leave room for only one of
    // the two values.
    if (c2 == c1)
        c2 += QStringLiteral(" (2)");
    // The title and the note show the label as given, or the dates when there is none; c1 and c2
    // are the cleaned forms for the columns.
    const QString l1 = d.builtin.compareLabel1.isEmpty() ? prettyDate(k.from) + " to " + prettyDate(k.to)
                                                         : d.builtin.compareLabel1;
    const QString l2 = d.builtin.compareLabel2.isEmpty() ? prettyDate(from2) + " to " + prettyDate(to2)
                                                         : d.builtin.compareLabel2;
    const std::string s = k.sign();
    // Each sum carries its own date range in its FILTER, which lets one statement return both
    // periods side by side, even when they overlap.
    const auto sumOf = [&](const char *tree, const char *lo, const char *hi) {
        return rounded("COALESCE(" + s + "SUM(e.amount) FILTER (WHERE e.ledger_name IN (SELECT name FROM " +
                       tree + ") AND v.date BETWEEN " + lo + " AND " + hi + "), 0)");
    };
    // The voucher filter is "true" because the dates are tested inside the sums. The party test
    // must stay off here: $4 and $5 are the second period, and kindCtes would read $4 as a party
    // name.
    const std::string sql =
        kindCtes("true", false) + "SELECT " + sumOf("main_led", "$2", "$3") + " AS t1, " +
        sumOf("tax_led", "$2", "$3") + " AS g1, " + sumOf("main_led", "$4", "$5") + " AS t2, " +
        sumOf("tax_led", "$4", "$5") +
        " AS g2 FROM counted v JOIN voucher_ledger_entries e ON e.voucher_guid = v.voucher_guid";
    // An aggregate without GROUP BY returns exactly one row even when no voucher matches, so row 0
    // exists and COALESCE makes its sums 0.
    const Json sums = db.rows(sql, {k.group(), k.from, k.to, from2, to2}).at(0);
    // 1200 against 1000 gives a Delta of 200 and a change of 20. Dividing by the size of b keeps
    // the sign pointing the way the value moved: from -500 to 500 is +200, not -200. When b is 0
    // there is no percentage, so the cell is null.
    const auto row = [&](const char *component, double a, double b) {
        Json r = {{"Component", component}, {utf8(c1), a}, {utf8(c2), b}, {"Delta", round2(a - b)}};
        r["Change %"] = b == 0 ? Json(nullptr) : Json(round2((a - b) * 100 / std::fabs(b)));
        return r;
    };
    const double t1 = num(sums, "t1"), g1 = num(sums, "g1"), t2 = num(sums, "t2"), g2 = num(sums, "g2");
    AskZuvoResult r;
    r.rows = Json::array({row("Taxable Value", t1, t2), row("GST", g1, g2),
                          row("Invoice Value", round2(t1 + g1), round2(t2 + g2))});
    r.ui.format = QStringLiteral("compare");
    r.ui.title = titleOr(d, k.label() + QStringLiteral(": ") + l1 + QStringLiteral(" vs ") + l2, true);
    r.ui.valueColumns = {c1, c2, QStringLiteral("Delta")};
    r.assumptions =
        withAssumptions(d, {QStringLiteral("%1 compared: %2 vs %3 (group-tied; returns net in). % change "
                                           "vs prior.")
                                .arg(k.label(), l1, l2)});
    return r;
}

// Unlike the methods above, this one picks vouchers by voucher type, not by the ledgers they
// touch, so it builds its own CTEs and does not use kindCtes. Its parameters differ as well: $1
// and $2 are the period, and excluded names follow.
AskZuvoResult customerWise(BookRows &db, const AskZuvoDecoded &d, const std::string &to,
                           const std::string &from)
{
    const std::string f = validYmd(d.builtin.fromDate).value_or(from),
                      t = validYmd(d.builtin.toDate).value_or(to);
    const bool taxable = d.builtin.valueBasis == QStringLiteral("taxable");
    const std::string basis = taxable ? "taxable_val" : "invoice_val";
    std::vector<SqlParam> params = {f, t};
    std::string exclude;
    // Each name is bound as a parameter, and its number is read after the push: with the two dates
    // in place, two names give "$3, $4". They are lowercased because the query compares them with
    // lower(customer).
    for (const QString &name : zuvo::ask_keys::bindNames(d.binds, zuvo::ask_keys::kC1Exclude)) {
        params.push_back(utf8(name.toLower()));
        exclude += (exclude.empty() ? "" : ", ") + ("$" + std::to_string(params.size()));
    }
    const std::string party = "COALESCE(e.is_party_ledger, 0) = 1";
    // sales_vt holds the Sales type and the types below it; only if it is empty does the voucher's
    // type text "SALES" decide. per_voucher makes one row per voucher, naming the customer from
    // the header, then the party line, then "Unknown". Grouping by guid as well as name keeps two
    // ledgers with one name apart. The exclusion is left out when no names are given, since an
    // empty NOT IN list is not valid SQL.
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
        total += num(row, "Sales Value");
        if (top.size() < 50)
            top.push_back(row);
    }
    total = round2(total);
    AskZuvoResult r;
    r.rows = trimToN(d, top);
    // The row repeats the query's columns, with an empty ledger_guid and a null voucher count
    // because it stands for no single ledger.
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

// Makes the same two CTEs available outside this unnamed namespace. The text has no WITH, so the
// caller writes WITH RECURSIVE itself, and root follows groupTree's rule of a placeholder or a
// quoted literal.
std::string groupLedgerCtes(const char *tree, const char *ledgers, const std::string &root)
{
    return groupTree(tree, root) + ", " + ledgersUnder(ledgers, tree);
}

// The caller's query must name the vouchers table v.
std::string liveVoucherTest()
{
    return kLive;
}

// Fills the table by question key, and a key already present is replaced. Providers receive to
// before from; both are strings, so swapping them would compile and quietly turn the period round.
void addSalesProviders(std::map<std::string, Provider> &t)
{
    // Registers one method under two keys that differ only in the purchase flag. The stored
    // lambdas copy method and do not hold t, so they stay valid after this function returns.
    const auto pair = [&t](const std::string &sales, const std::string &purchase, auto method) {
        t[sales] = [method](BookRows &db, const AskZuvoDecoded &d, const std::string &, const std::string &to,
                            const std::string &from) { return method(db, d, to, from, false); };
        t[purchase] = [method](BookRows &db, const AskZuvoDecoded &d, const std::string &,
                               const std::string &to,
                               const std::string &from) { return method(db, d, to, from, true); };
    };
    // Both keys get the same provider without a flag, as salesPurchaseValue reads the side from
    // the report key.
    t["sales_value"] = t["purchase_value"] = [](BookRows &db, const AskZuvoDecoded &d, const std::string &,
                                                const std::string &to, const std::string &from) {
        return salesPurchaseValue(db, d, to, from);
    };
    pair("sales_trend", "purchase_trend", periodTrend);
    pair("ledger_wise_sales", "ledger_wise_purchase", ledgerRanking);
    pair("voucher_wise_sales", "voucher_wise_purchase", voucherWise);
    pair("item_wise_sales", "item_wise_purchase", itemWise);
    pair("compare_periods_sales", "compare_periods_purchase", comparePeriods);
    t["vendor_wise_purchase"] = [](BookRows &db, const AskZuvoDecoded &d, const std::string &,
                                   const std::string &to,
                                   const std::string &from) { return vendorWise(db, d, to, from); };
    t["customer_wise_sales"] = [](BookRows &db, const AskZuvoDecoded &d, const std::string &,
                                  const std::string &to,
                                  const std::string &from) { return customerWise(db, d, to, from); };
}

} // namespace backend
