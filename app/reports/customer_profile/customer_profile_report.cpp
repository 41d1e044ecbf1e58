// The customer item profile: one party's dealings in a period, as the stock items they bought, as
// every bill of one kind with the goods on it, or as their sales month by month. The party and the
// bills' GUIDs are bound; the kind and the view only pick fixed statements.
#include "reports/customer_profile/customer_profile_report.h"

#include "reports/customer_book/customer_book_cells.h"
#include "reports/customer_book/customer_book_report.h"
#include "reports/customer_book/customer_book_sql.h"
#include "reports/report_helpers.h"

#include <cmath>

namespace zuvo {

using namespace reports;
using namespace customer_book_cells;

namespace {

// Argument order is placeholder order: the first value answers ?1, the second ?2, and so on. Each
// caller must list the values in exactly the numbering its SQL text uses, repeating the company
// GUID wherever the statement gives it another number.
Json profileArgs(std::initializer_list<QString> values)
{
    Json args = Json::array();
    for (const QString &v : values)
        args.push_back(v.toStdString());
    return args;
}

// Fills the fields all three views share. What only one view needs is set afterwards on the
// returned spec: the period view adds y, the item view adds sort. The money names must equal the
// keys used in the result rows, since they refer to columns by name.
AskZuvoUiSpec profileSpec(const QString &format, const QString &title, const char *rowNoun,
                          const char *family, const QString &basis, const char *x, QStringList money)
{
    AskZuvoUiSpec ui;
    ui.format = format;
    ui.title = title;
    ui.rowNoun = QLatin1String(rowNoun);
    ui.family = QLatin1String(family);
    ui.basis = basis;
    ui.x = QLatin1String(x);
    ui.valueColumns = std::move(money);
    return ui;
}

// A bill kind: its voucher type (none for purchases), amount column, title, family and words.
struct BillKind
{
    const char *kind;
    // Null for purchases, which are recognised by the ledgers they post to. The name goes both to
    // typeTree and, in capitals, straight into a quoted SQL literal, so it has to stay a fixed
    // constant without quotes.
    const char *typeName;
    // Serves twice: as the JSON key of the amount in each bill row and as the money column named
    // in the UI spec. Using one field for both keeps them in step.
    const char *column;
    // A suffix with its own leading separator, appended directly to the party name.
    const char *title;
    const char *family;
};

const BillKind kSalesKind{"sales", "Sales", "Sales", " \u00B7 every sale", "income"};
const BillKind kCreditKind{"credit_note", "Credit Note", "Returned", " \u00B7 credit notes", "income"};
const BillKind kPurchaseKind{"purchase", nullptr, "Purchase", " \u00B7 every purchase", "expense"};

// Returns a reference to one of the three constants, never a copy, because profileBills tells the
// kinds apart by address. A kind that is not recognised, including an empty one, is treated as
// sales, so request text never reaches the SQL through here.
const BillKind &billKindOf(const QString &kind)
{
    if (kind == QLatin1String("purchase"))
        return kPurchaseKind;
    if (kind == QLatin1String("credit_note"))
        return kCreditKind;
    return kSalesKind;
}

// The party amount of the voucher `v`: its party lines, whatever their side.
const char *const kPartyAmount =
    "ABS(COALESCE((SELECT SUM(COALESCE(pe.amount, 0)) FROM voucher_ledger_entries pe WHERE pe.company_guid = "
    "v.company_guid AND pe.voucher_guid = v.voucher_guid AND pe.is_party_ledger = 1), 0))";

// Bills of a kind that has a voucher type, so not for kPurchaseKind, whose typeName is null.
// Binds: ?1 to ?3 the company, ?4 the party, ?5 and ?6 the first and last day, both inclusive.
QString kindBillsSql(const BillKind &k)
{
    // Used only when the type tree comes back empty: the voucher's own type text is then compared
    // in capitals, so "Credit Note" is matched as 'CREDIT NOTE'. When the tree has rows, only the
    // type GUID decides.
    const QString upper = QString::fromLatin1(k.typeName).toUpper();
    // Each arg call applies only to the literal directly before it, so %1 means the party amount
    // in the first part and the type name in the last. The party matches on the voucher's party
    // name, raw or trimmed; only when that name is blank do the party ledger lines decide. The
    // amount sums the party lines before taking ABS, so lines of -600 and -400 give 1000, while a
    // voucher without party lines gives 0 and is dropped by the 0.004 floor.
    return QStringLiteral("WITH RECURSIVE ") + customer_book_sql::typeTree("kind_vt", k.typeName, 1, 2) +
           QStringLiteral(
               " SELECT v.voucher_guid AS voucher_guid, v.date AS ymd, COALESCE(NULLIF(TRIM("
               "v.voucher_number), ''), '\u2014') AS \"Bill No.\", %1 AS \"Amt\" FROM vouchers v WHERE "
               "v.company_guid = ?3 AND ")
               .arg(QLatin1String(kPartyAmount)) +
           liveVoucherSql(QStringLiteral("v")) +
           QStringLiteral(
               " AND v.date BETWEEN ?5 AND ?6 AND (v.party_ledger_name = ?4 OR TRIM(v.party_ledger_name) "
               "= ?4 OR (TRIM(COALESCE(v.party_ledger_name, '')) = '' AND EXISTS (SELECT 1 FROM "
               "voucher_ledger_entries pl WHERE pl.company_guid = v.company_guid AND pl.voucher_guid = "
               "v.voucher_guid AND pl.is_party_ledger = 1 AND TRIM(pl.ledger_name) = ?4))) AND "
               "(v.voucher_type_guid IN (SELECT guid FROM kind_vt) OR (NOT EXISTS (SELECT 1 FROM "
               "kind_vt) AND UPPER(v.voucher_type) = '%1')) AND %2 > 0.004 ORDER BY v.date DESC, "
               "v.rowid DESC LIMIT 200")
               .arg(upper, QLatin1String(kPartyAmount));
}

// Vouchers with a line on a ledger under the tree `groups`, whatever their type.
QString scopeCte(const char *groups, int company)
{
    // The placeholder number is itself a parameter: company 3 turns "?%2" into "?3", so the CTE
    // fits into statements with different numbering. Arguments fill the lowest marker first, hence
    // groups before company. The CTE named by groups must be defined earlier in the same WITH
    // clause. DISTINCT keeps a voucher with several matching lines to one row.
    return QStringLiteral(
               "scope AS (SELECT DISTINCT e.voucher_guid FROM voucher_ledger_entries e JOIN ledgers l ON "
               "l.company_guid = e.company_guid AND l.name = e.ledger_name WHERE e.company_guid = ?%2 "
               "AND l.parent_guid IN (SELECT guid FROM %1))")
        .arg(QLatin1String(groups))
        .arg(company);
}

// Purchases are found by a line on a ledger under Purchase Accounts, not by voucher type. The
// extra scope CTE takes a company bind of its own, so everything after it sits one number higher
// than in kindBillsSql: ?1 to ?4 the company, ?5 the party, ?6 and ?7 the days.
QString purchaseBillsSql()
{
    // The party value '(no vendor)' is a marker that selects vouchers whose party name is blank or
    // null; any other value is compared with the trimmed name. Both outer literals contain %1 and
    // each needs its own arg call. The selected columns must keep the names kindBillsSql uses,
    // because profileBills reads both results with the same code.
    return QStringLiteral("WITH RECURSIVE ") +
           customer_book_sql::groupTree("purGrp", "Purchase Accounts", 1, 2) + QStringLiteral(", ") +
           scopeCte("purGrp", 3) +
           QStringLiteral(
               " SELECT v.voucher_guid AS voucher_guid, v.date AS ymd, COALESCE(NULLIF(TRIM("
               "v.voucher_number), ''), '\u2014') AS \"Bill No.\", %1 AS \"Amt\" FROM vouchers v WHERE "
               "v.company_guid = ?4 AND ")
               .arg(QLatin1String(kPartyAmount)) +
           liveVoucherSql(QStringLiteral("v")) +
           QStringLiteral(
               " AND v.voucher_guid IN (SELECT voucher_guid FROM scope) AND v.date BETWEEN ?6 AND ?7 "
               "AND (TRIM(COALESCE(v.party_ledger_name, '')) = ?5 OR (?5 = '(no vendor)' AND "
               "TRIM(COALESCE(v.party_ledger_name, '')) = '')) AND %1 > 0.5 ORDER BY v.date DESC, "
               "v.rowid DESC LIMIT 200")
               .arg(QLatin1String(kPartyAmount));
}

// "Nos" of " 10 Nos": the text after the first blank of the trimmed quantity.
const char *const kUnitOf =
    "CASE WHEN instr(TRIM(COALESCE(%1, '')), ' ') > 0 THEN NULLIF(TRIM(substr(TRIM(%1), "
    "instr(TRIM(%1), ' ') + 1)), '') END";

} // namespace

// Builds the request behind a link to another view of the same profile. It works on copies, so the
// request being answered stays as it was, and other binds, such as the party or the bill kind,
// travel along with the new view name.
AskZuvoDecoded CustomerProfileReport::_profileDecode(const AskZuvoDecoded &decoded, const QString &view,
                                                     const std::optional<QString> &basis)
{
    Json binds = decoded.binds;
    binds["_profile_view"] = view.toStdString();
    // An explicit basis wins. Otherwise the item view gets an empty one, since its query has no
    // choice of basis, and other views inherit the current one. Going from a taxable month view to
    // "bill" keeps "taxable"; going to "item" clears it.
    const QString valueBasis = basis                           ? *basis
                               : view == QLatin1String("item") ? QString()
                                                               : decoded.builtin.valueBasis;
    const AskZuvoBuiltinSpec spec = decoded.builtin.copyWith({.title = QString(), .valueBasis = valueBasis});
    return decoded.copyWith({.binds = binds, .builtin = spec, .assumptions = std::nullopt});
}

// Entry point that settles party, window and view, then hands over to one of the three loaders.
// Mind the order: the end date comes before the start date here, while the loaders take from
// before to. All are QString, so a swap would compile without complaint. Arguments are taken by
// value because the coroutine may resume after the caller's own objects are gone.
QCoro::Task<AskZuvoResult> CustomerProfileReport::_customerItemProfile(AskZuvoDecoded decoded,
                                                                       QString companyGuid, QString toYmd,
                                                                       QString fromYmd)
{
    const QString party = _resolvedLedgerNameForBuiltin(decoded);
    // Each end of the window falls back separately: a request with a valid start but no usable end
    // date keeps its own start and takes the caller's toYmd.
    const QString to = _validYmd(decoded.builtin.toDate).value_or(toYmd);
    const QString from = _validYmd(decoded.builtin.fromDate).value_or(fromYmd);
    const QString view = _bindString(decoded, QStringLiteral("_profile_view"), QStringLiteral("item"));
    // Checked before any query runs. The problem is reported in the result's error field with no
    // rows, not thrown.
    if (party.isEmpty()) {
        AskZuvoResult none;
        none.ui.title = QStringLiteral("Customer profile");
        none.error = QStringLiteral("No customer supplied for the purchase profile.");
        co_return none;
    }
    if (view == QLatin1String("period"))
        co_return co_await profilePeriod(decoded, companyGuid, party, from, to);
    if (view == QLatin1String("bill"))
        co_return co_await profileBills(decoded, companyGuid, party, from, to);
    // The item view is also the fallback for a view name that is not known.
    co_return co_await profileItems(decoded, companyGuid, party, from, to);
}

// Works in two steps: the pv CTE reduces each voucher to one row with its month and values, then
// the outer query adds those up per month. Summing the joined ledger lines directly would make
// COUNT(*) count lines and not bills. The month is the first six characters of the date, so
// 20240415 falls in 202404. The basis only chooses which of pv's value columns is summed.
QCoro::Task<AskZuvoResult> CustomerProfileReport::profilePeriod(AskZuvoDecoded decoded, QString companyGuid,
                                                                QString party, QString from, QString to)
{
    const customer_book_sql::Basis basis = customer_book_sql::basisOf(decoded);
    std::exception_ptr failure;
    AskZuvoResult r;
    try {
        // The party's sales by the voucher's own party name, exactly as written.
        const QString sql =
            customer_book_sql::saleTypeCtes() +
            QStringLiteral(", pv AS (SELECT v.voucher_guid, substr(v.date, 1, 6) AS ym, ") +
            customer_book_sql::saleValues("e") +
            QStringLiteral(" FROM vouchers v LEFT JOIN voucher_ledger_entries e ON e.company_guid = "
                           "v.company_guid AND e.voucher_guid = v.voucher_guid WHERE v.company_guid "
                           "= ?5 AND ") +
            customer_book_sql::isSale("v") +
            QStringLiteral(" AND v.party_ledger_name = ?6 AND v.date BETWEEN ?7 AND ?8 GROUP BY "
                           "v.voucher_guid) SELECT ym AS \"Month\", ROUND(SUM(%1), 2) AS \"Sales\", "
                           "COUNT(*) AS \"Bills\" FROM pv WHERE ABS(%1) > 0.004 GROUP BY ym ORDER BY "
                           "ym")
                .arg(QLatin1String(basis.column()));
        // The first five binds belong to the company; the party must then land on ?6 and the days
        // on ?7 and ?8. A change in the number of company placeholders has to be made here and in
        // the SQL together.
        Json args = customer_book_sql::companyArgs(companyGuid, 5);
        for (const QString &v : {party, from, to})
            args.push_back(v.toStdString());
        const Json rows = co_await _q(sql, args);
        double total = 0;
        for (const Json &row : rows) {
            total += cbNumber(row, "Sales");
            r.rows.push_back(row);
        }
        // No TOTAL row when the sum is practically zero, which also covers a party without sales,
        // so an empty result stays truly empty. Bills is left null in the total.
        if (std::abs(total) > 0.004)
            r.rows.push_back(Json{{"Month", "TOTAL"}, {"Sales", _round2(total)}, {"Bills", nullptr}});
        r.related.push_back({QStringLiteral("Item-wise \u00B7 what they bought & at what rate"),
                             _profileDecode(decoded, QStringLiteral("item"))});
        // Offered only while another basis is showing; on the taxable basis the link would lead
        // back to the same page.
        if (!basis.taxable)
            r.related.push_back(
                {QStringLiteral("Without GST (taxable value)"),
                 _profileDecode(decoded, QStringLiteral("period"), QStringLiteral("taxable"))});
        r.ui = profileSpec(QStringLiteral("line"), party + QStringLiteral(" \u00B7 month-by-month"), "month",
                           "income", basis.label(), "Month", {QStringLiteral("Sales")});
        r.ui.y = {QStringLiteral("Sales")};
        r.assumptions = decoded.assumptions;
        r.assumptions << QStringLiteral("Month-wise sales to ") + quoted(party) + QStringLiteral(" over ") +
                             _prettyDate(from) + QStringLiteral(" to ") + _prettyDate(to) +
                             QStringLiteral(
                                 ", invoice basis (party-line gross). Credit notes are not netted.")
                      << QStringLiteral("Use the button above to open this party's ledger.");
        r.meta = Json{{"profile_party", party.toStdString()}, {"profile_view", "period"}};
    } catch (...) {
        failure = std::current_exception();
    }
    // The exception is kept and dealt with after the handler has ended. Whatever was already put
    // into r is dropped, so a half-built report is not returned.
    if (failure)
        co_return CustomerBookReport::_cbFailure(failure);
    co_return r;
}

// Runs two queries: first the bills, then the goods of exactly those bills, joined in memory by
// voucher GUID. This keeps one row per bill however many items it has, so the total cannot be
// inflated by a join to inventory lines.
QCoro::Task<AskZuvoResult> CustomerProfileReport::profileBills(AskZuvoDecoded decoded, QString companyGuid,
                                                               QString party, QString from, QString to)
{
    const QString kindRead = _bindString(decoded, QStringLiteral("_profile_kind"), QStringLiteral("sales"));
    const BillKind &kind = billKindOf(kindRead);
    // Compares addresses, which works because billKindOf returns the constants themselves. If kind
    // were a copy, both flags would be false and every request would be handled as sales.
    const bool purchase = &kind == &kPurchaseKind, credit = &kind == &kCreditKind;
    std::exception_ptr failure;
    AskZuvoResult r;
    try {
        const QString billsSql = purchase ? purchaseBillsSql() : kindBillsSql(kind);
        // The purchase statement has one company placeholder more than the other, so the two lists
        // differ in length and must follow whichever SQL was chosen above.
        const Json billsArgs =
            purchase ? profileArgs({companyGuid, companyGuid, companyGuid, companyGuid, party, from, to})
                     : profileArgs({companyGuid, companyGuid, companyGuid, party, from, to});
        const Json rows = co_await _q(billsSql, billsArgs);
        // At most 200 bills, so their GUIDs stay far below SQLite's limit on bound values.
        Json guids = Json::array({companyGuid.toStdString()});
        QStringList marks;
        for (const Json &row : rows) {
            const QString g = cbText(row, "voucher_guid");
            if (g.isEmpty())
                continue;
            guids.push_back(g.toStdString());
            // The company GUID is already in the array as ?1, and the size is read after the push,
            // so the first bill becomes ?2, the second ?3. Rows without a GUID are skipped before
            // the push, which keeps marks and values aligned; they still appear as bills.
            marks << QStringLiteral("?%1").arg(guids.size());
        }
        Json billItems = Json::object();
        // Without any GUID the second query is skipped and bill_items remains an empty object.
        if (!marks.isEmpty()) {
            // Only placeholder marks are joined into the text; the GUIDs themselves are bound.
            // Ordering by the smallest rowid lists the goods in the order their lines were stored.
            const QString goodsSql =
                QStringLiteral(
                    "SELECT voucher_guid, stock_item_name AS item, actual_qty AS qty, ROUND(SUM(amount), "
                    "2) AS val FROM voucher_inventory_entries WHERE company_guid = ?1 AND voucher_guid IN "
                    "(") +
                marks.join(QStringLiteral(", ")) +
                QStringLiteral(") GROUP BY voucher_guid, stock_item_name, actual_qty ORDER BY MIN(rowid)");
            const Json goods = co_await _q(goodsSql, guids);
            for (const Json &g : goods) {
                const std::string vg = cbText(g, "voucher_guid").toStdString();
                // The array is created at a voucher's first line, so a bill without inventory
                // lines has no key at all. Readers of bill_items must treat a missing key as "no
                // goods".
                if (!billItems.contains(vg))
                    billItems[vg] = Json::array();
                billItems[vg].push_back(Json{{"item", cbText(g, "item").toStdString()},
                                             {"qty", cbText(g, "qty").toStdString()},
                                             {"val", cbNumber(g, "val")}});
            }
        }
        const char *column = kind.column;
        double total = 0;
        for (const Json &row : rows) {
            total += cbNumber(row, "Amt");
            // The amount is copied as the query gave it, while the date appears twice: formatted
            // for display and raw as ymd. The voucher_guid in the row is also the key into
            // bill_items.
            r.rows.push_back(Json{{"Date", _prettyDate(cbText(row, "ymd")).toStdString()},
                                  {"Bill No.", row.value("Bill No.", Json())},
                                  {column, row.value("Amt", Json())},
                                  {"voucher_guid", row.value("voucher_guid", Json())},
                                  {"ymd", row.value("ymd", Json())}});
        }
        // The total carries the same keys as a bill, but with empty voucher_guid and ymd, so it
        // points to no voucher. It adds up the rows returned above, and the bill count is taken
        // from those same rows.
        if (std::abs(total) > 0.004)
            r.rows.push_back(Json{{"Date", "TOTAL"},
                                  {"Bill No.", QStringLiteral("%1 bills").arg(rows.size()).toStdString()},
                                  {column, _round2(total)},
                                  {"voucher_guid", ""},
                                  {"ymd", ""}});
        // The item and month views both read sales, so they are linked only from the sales list,
        // not from credit notes or purchases.
        if (!purchase && !credit) {
            r.related.push_back({QStringLiteral("Item-wise \u00B7 what they bought & at what rate"),
                                 _profileDecode(decoded, QStringLiteral("item"))});
            r.related.push_back({QStringLiteral("Month-by-month \u00B7 when they bought"),
                                 _profileDecode(decoded, QStringLiteral("period"))});
        }
        r.ui = profileSpec(QStringLiteral("table"), party + QLatin1String(kind.title), "voucher", kind.family,
                           QStringLiteral("Invoice value \u00B7 incl. GST"), "Date", {QLatin1String(column)});
        r.assumptions = decoded.assumptions;
        const QString window = _prettyDate(from) + QStringLiteral(" to ") + _prettyDate(to);
        if (credit)
            r.assumptions << QStringLiteral("Every credit note to ") + quoted(party) +
                                 QStringLiteral(" over ") + window +
                                 QStringLiteral(
                                     ", newest first, at CN face value (party-line gross, incl. GST) "
                                     "\u2014 the front page's Returns column is the taxable value, so "
                                     "the rupee figures differ by the GST on each note. Each note opens "
                                     "its voucher.")
                          << QStringLiteral(
                                 "The items on each note are the goods sent back (its inventory lines); "
                                 "a note with no lines is a value-only adjustment.");
        else
            r.assumptions << QStringLiteral("Every %1 voucher %2 ")
                                     .arg(purchase ? QStringLiteral("purchase") : QStringLiteral("sales"),
                                          purchase ? QStringLiteral("from") : QStringLiteral("to")) +
                                 quoted(party) + QStringLiteral(" over ") + window +
                                 QStringLiteral(
                                     ", newest first, invoice basis (party-line gross). Each bill opens "
                                     "its voucher.")
                          << QStringLiteral(
                                 "The items on each bill come from its inventory lines; a bill with no "
                                 "lines is a non-inventory %1.")
                                 .arg(purchase ? QStringLiteral("purchase") : QStringLiteral("sale"));
        r.meta = Json{{"profile_party", party.toStdString()},
                      {"profile_view", "bill"},
                      {"profile_kind", kindRead.toStdString()},
                      {"bill_items", billItems}};
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        co_return CustomerBookReport::_cbFailure(failure);
    co_return r;
}

namespace {

// Item totals over vouchers that pass two tests: a line on a ledger under Sales Accounts (scope)
// and a link to the party (partyV), either by the voucher's party name or by a party ledger line.
// UNION removes the duplicates when both links hold. Binds: the company is ?1 to ?3, ?5, ?7 and
// ?8, the party ?4 and ?6, the days ?9 and ?10.
QString profileItemsSql()
{
    // The alias x must match the one in the unit subquery below, where this expression is used
    // both as the selected unit and as the filter that drops quantities without one.
    const QString unit = QString::fromLatin1(kUnitOf).arg(QStringLiteral("x.qty"));
    // Casting the quantity text to REAL reads its leading number, so "10 Nos" counts as 10. The
    // rate is total value over total quantity, not a mean of line rates: 10 Nos for 1000 and 5 Nos
    // for 550 give 1550 / 15 = 103.33. NULLIF makes the rate null when the quantity sums to zero.
    // The unit subquery compares items with IS, since = would find nothing for a null item name.
    // Items whose net value is 0.5 or less either way are left out.
    return QStringLiteral("WITH RECURSIVE ") +
           customer_book_sql::groupTree("revGrp", "Sales Accounts", 1, 2) +
           QStringLiteral(
               ", partyV AS (SELECT voucher_guid FROM vouchers WHERE company_guid = ?3 AND "
               "party_ledger_name = ?4 UNION SELECT voucher_guid FROM voucher_ledger_entries WHERE "
               "company_guid = ?5 AND is_party_ledger = 1 AND ledger_name = ?6), ") +
           scopeCte("revGrp", 7) +
           QStringLiteral(
               ", lines AS (SELECT i.stock_item_name AS item, i.stock_item_guid AS item_guid, "
               "i.actual_qty AS qty, i.amount AS amount, v.date AS ymd, v.voucher_guid AS vg, i.rowid AS rid "
               "FROM "
               "voucher_inventory_entries i JOIN vouchers v ON v.company_guid = i.company_guid AND "
               "v.voucher_guid = i.voucher_guid WHERE i.company_guid = ?8 AND v.voucher_guid IN (SELECT "
               "voucher_guid FROM scope) AND v.voucher_guid IN (SELECT voucher_guid FROM partyV) AND ") +
           liveVoucherSql(QStringLiteral("v")) +
           QStringLiteral(
               " AND v.date BETWEEN ?9 AND ?10) SELECT item AS \"Item\", MAX(item_guid) AS "
               "stock_item_guid, ROUND(SUM(CAST(TRIM(COALESCE(qty, '')) AS REAL)), 3) AS \"Qty\", "
               "(SELECT GROUP_CONCAT(u, ', ') FROM (SELECT %1 AS u, MIN(x.rid) AS first FROM lines x WHERE "
               "x.item IS o.item AND %1 IS NOT NULL GROUP BY u ORDER BY first)) AS \"Unit\", "
               "ROUND(SUM(COALESCE(amount, 0)) / "
               "NULLIF(SUM(CAST(TRIM(COALESCE(qty, '')) AS REAL)), 0), 2) AS \"Avg Rate\", "
               "ROUND(SUM(COALESCE(amount, 0)), 2) AS \"Taxable Value\", MAX(ymd) AS last_sale_ymd, "
               "COUNT(DISTINCT vg) AS \"Bills\" FROM lines o GROUP BY item HAVING "
               "ABS(SUM(COALESCE(amount, 0))) > 0.5 ORDER BY SUM(COALESCE(amount, 0)) DESC LIMIT 200")
               .arg(unit);
}

// Turns the query rows into the result without any further database access. The keys read here
// must match the column aliases in profileItemsSql; a missing one would come through as null.
AskZuvoResult profileItemsResult(const AskZuvoDecoded &decoded, const QString &party, const QString &from,
                                 const QString &to, const Json &rows)
{
    AskZuvoResult r;
    double total = 0;
    for (const Json &row : rows) {
        total += cbNumber(row, "Taxable Value");
        r.rows.push_back(Json{{"Item", row.value("Item", Json())},
                              {"stock_item_guid", row.value("stock_item_guid", Json())},
                              {"Qty", row.value("Qty", Json())},
                              {"Unit", row.value("Unit", Json())},
                              {"Avg Rate", row.value("Avg Rate", Json())},
                              {"Taxable Value", row.value("Taxable Value", Json())},
                              {"Last Sale", _prettyDate(cbText(row, "last_sale_ymd")).toStdString()},
                              {"Bills", row.value("Bills", Json())}});
    }
    // Only the value is totalled. Quantities of different items may be in different units, so
    // their sum and an overall rate would mean nothing, and those cells are null.
    if (std::abs(total) > 0.5)
        r.rows.push_back(Json{{"Item", QStringLiteral("TOTAL (%1 items)").arg(rows.size()).toStdString()},
                              {"stock_item_guid", ""},
                              {"Qty", nullptr},
                              {"Unit", nullptr},
                              {"Avg Rate", nullptr},
                              {"Taxable Value", _round2(total)},
                              {"Last Sale", nullptr},
                              {"Bills", nullptr}});
    r.related.push_back({QStringLiteral("Month-by-month \u00B7 when they bought"),
                         CustomerProfileReport::_profileDecode(decoded, QStringLiteral("period"))});
    r.ui = profileSpec(QStringLiteral("table"), party + QStringLiteral(" \u00B7 items bought"), "item",
                       "income", QStringLiteral("Taxable value \u00B7 excl. GST"), "Item",
                       {QStringLiteral("Taxable Value")});
    // Names the same order the SQL already applies, largest value first, so the two should be
    // changed together.
    r.ui.sort = QStringLiteral("Taxable Value DESC");
    r.assumptions = decoded.assumptions;
    // An empty table does not prove there were no sales: vouchers without inventory lines are
    // missing here but can still count in the month view, and the note says so.
    if (rows.empty())
        r.assumptions << QStringLiteral(
            "No stock-item lines on this party's sales vouchers in the window ; the sales may be booked "
            "without inventory (service / non-inventory), or the item is on a different voucher type. The "
            "month-by-month view still shows the sales.");
    r.assumptions << QStringLiteral("Items sold to ") + quoted(party) + QStringLiteral(" over ") +
                         _prettyDate(from) + QStringLiteral(" to ") + _prettyDate(to) +
                         QStringLiteral(
                             ", from the sales vouchers' inventory lines. Value is taxable "
                             "(pre-GST), so it reads below the invoice figure on the inactive list.")
                  << QStringLiteral("Avg Rate = value \u00F7 quantity in the Unit shown; an item listing two "
                                    "units needs a data check (E-3). Qty is not netted for returns.")
                  << QStringLiteral("Tap an item to open it; use the button above to open the ledger.");
    r.meta = Json{{"profile_party", party.toStdString()}, {"profile_view", "item"}};
    return r;
}

} // namespace

QCoro::Task<AskZuvoResult> CustomerProfileReport::profileItems(AskZuvoDecoded decoded, QString companyGuid,
                                                               QString party, QString from, QString to)
{
    std::exception_ptr failure;
    AskZuvoResult r;
    try {
        // Every voucher of the party with a revenue line counts, whatever its type.
        const QString sql = profileItemsSql();
        // Follows the numbering in profileItemsSql position by position; the company and party
        // recur because each CTE uses its own placeholders.
        const Json args = profileArgs({companyGuid, companyGuid, companyGuid, party, companyGuid, party,
                                       companyGuid, companyGuid, from, to});
        const Json rows = co_await _q(sql, args);
        r = profileItemsResult(decoded, party, from, to, rows);
    } catch (...) {
        failure = std::current_exception();
    }
    // Covers failures both in the query and in building the result, since both steps run inside
    // the try block.
    if (failure)
        co_return CustomerBookReport::_cbFailure(failure);
    co_return r;
}

} // namespace zuvo
