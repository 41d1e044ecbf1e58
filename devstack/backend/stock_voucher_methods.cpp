// Ledgers, vouchers, voucher-entry masters, stock closing and the saved reports.
#include "book_sql.h"
#include "engine_rows.h"
#include "rav_oze/engine_host.h"
#include "reader_rows.h"
#include "rpc.h"

#include <algorithm>
#include <map>

namespace backend {

namespace {

// Gives an optional date a bound that leaves that end of the range open: callers pass "00000000"
// for the start and "99999999" for the end, which sort before and after a yyyymmdd text.
std::string dateOr(const Json &p, const char *key, const char *fallback)
{
    const std::string d = textParam(p, key, false);
    return d.empty() ? fallback : d;
}

// DISTINCT ON keeps the first row of each item in the sort order, so the descending date makes
// that the newest closing not after $1. With closings for March and April and a $1 in mid-April,
// March is kept. The sort must begin with the item's GUID, as PostgreSQL requires of DISTINCT ON.
const char *kLatestClosing = "SELECT DISTINCT ON (c.stock_item_guid) c.stock_item_guid, c.closing_balance, "
                             "c.closing_value, c.closing_rate, "
                             "c.closing_date FROM {s}.stock_item_closing_balance c WHERE c.closing_date <= "
                             "$1 ORDER BY c.stock_item_guid, "
                             "c.closing_date DESC";

// The engine's item-wise sales or purchases (the read behind the item-wise questions) over the
// books' whole span, by item name.
std::map<std::string, double> itemTotals(Rpc &rpc, const std::string &s, const std::string &guid,
                                         const char *reportKey)
{
    // Keyed by item name because that is what the engine's rows carry. Values are added up, so
    // rows of 100 and 50 for one name give 150, and a row without a text name or a numeric value
    // is passed over.
    std::map<std::string, double> out;
    for (const Json &row : engineRows(rpc, s, guid, reportKey, Json::object(), "19000101", "99991231"))
        if (row.contains("Item") && row["Item"].is_string() && row.contains("Taxable Value") &&
            row["Taxable Value"].is_number())
            out[row["Item"].get<std::string>()] += row["Taxable Value"].get<double>();
    return out;
}

double numberOr0(const Json &row, const char *key)
{
    // Takes a null as well as an object, which lets callers hand over the empty entry of an item
    // that had no row. The key is looked for before it is read, since reading a missing key of a
    // const Json is undefined.
    return row.is_object() && row.contains(key) && row[key].is_number() ? row[key].get<double>() : 0.0;
}

// The items for voucher entry, each with its latest stored closing on or before a date.
Json stockRows(Rpc &rpc, const std::string &s, const std::string &asOf)
{
    // The left join keeps items that have no closing by that date: their rate, balance and value
    // read 0 and their closing_date is null. Deleted items are left out. The casts to float8 give
    // the numbers one floating-point type.
    const std::string sql =
        "WITH cl AS (" + std::string(kLatestClosing) +
        ") SELECT i.name AS item_name, i.stock_item_guid, COALESCE(i.costing_method, '') AS "
        "costing_method, COALESCE(i.base_units, '') AS unit, COALESCE(i.parent, '') AS "
        "parent_name, COALESCE(cl.closing_rate, 0)::float8 AS closing_rate, "
        "COALESCE(cl.closing_balance, 0)::float8 AS closing_balance, COALESCE(cl.closing_value, "
        "0)::float8 AS closing_value, cl.closing_date FROM {s}.stock_items i LEFT JOIN cl ON "
        "cl.stock_item_guid = i.stock_item_guid WHERE COALESCE(i.is_deleted, 0) = 0 ORDER BY i.name";
    return rpc.db.rows(inSchema(sql, s), {asOf});
}

// A date as yyyymmdd ("2025-03-31" as the stored closing dates read); empty or open: every movement.
std::string ymdOrEnd(std::string date)
{
    date.erase(std::remove(date.begin(), date.end(), '-'), date.end());
    // Emptiness is tested after the dashes are gone. A date already written as 20250331 comes back
    // as it was.
    return date.empty() ? std::string("99999999") : date;
}

// Every item's closing as on a date by the app's stock valuer (the one behind the stock valuation
// report, the Profit & Loss and the Balance Sheet), by item name.
std::vector<EngineStockItem> closingItems(Rpc &rpc, const std::string &s, const Json &p,
                                          const std::string &asOn)
{
    // No deadline is handed over, so these reads are not tied to a question's time limit. The
    // schema must be one that companySchema has let through, because the reader does not check the
    // caller's access to it.
    ReaderRows books(rpc, s);
    std::vector<EngineStockItem> items =
        EngineHost::instance().stockItems(books, textParam(p, "companyGuid"), asOn);
    // Names compare byte by byte, so "Zinc" comes before "bolt". The stable sort keeps items of
    // the same name in the order the valuer gave them.
    std::stable_sort(items.begin(), items.end(),
                     [](const EngineStockItem &a, const EngineStockItem &b) { return a.name < b.name; });
    return items;
}

// Voucher types for entry, each with its parent's names: by the parent's GUID, or by the stored
// parent name when that GUID is not among the types.
const char *kEntryVoucherTypes =
    "SELECT vt.name, vt.voucher_type_guid, vt.reserved_name, vt.parent_guid, vt.parent, "
    "COALESCE(pg.reserved_name, pn.reserved_name) AS parent_reserved_name, "
    "COALESCE(pg.name, pn.name, NULLIF(vt.parent, '')) AS parent_name, vt.numbering_method "
    "FROM {s}.voucher_types vt "
    "LEFT JOIN {s}.voucher_types pg ON pg.voucher_type_guid = vt.parent_guid AND COALESCE(pg.is_deleted, 0) "
    "= 0 "
    "LEFT JOIN LATERAL (SELECT p.name, p.reserved_name FROM {s}.voucher_types p WHERE pg.voucher_type_guid "
    "IS NULL "
    "AND p.name = vt.parent AND COALESCE(p.is_deleted, 0) = 0 ORDER BY p.id LIMIT 1) pn ON true "
    "WHERE COALESCE(vt.is_deleted, 0) = 0 ORDER BY vt.name";

// Ledgers for entry, with the mailing details and GST registration in force last (the ledger's own
// columns when it has no such rows).
const char *kEntryLedgers =
    "SELECT l.name, l.ledger_guid, l.parent, l.parent_guid, COALESCE(NULLIF(l.gstin, ''), l.party_gstin) AS "
    "gstin, "
    "COALESCE(l.is_billwise_on, 0)::int AS is_billwise_on, "
    "COALESCE(md.mailing_name, l.mailing_name) AS mailing_name, "
    "COALESCE(md.address, l.mailing_address) AS mailing_address, "
    "COALESCE(md.state, l.mailing_state) AS mailing_state, "
    "COALESCE(gr.gst_registration_type, l.gst_registration_type) AS gst_registration_type "
    "FROM {s}.ledgers l "
    "LEFT JOIN LATERAL (SELECT d.mailing_name, d.state, d.address FROM {s}.ledger_mailing_details d WHERE "
    "d.ledger_guid = l.ledger_guid ORDER BY d.applicable_from DESC, d.id DESC LIMIT 1) md ON true "
    "LEFT JOIN LATERAL (SELECT g.gst_registration_type FROM {s}.ledger_gst_registrations g WHERE "
    "g.ledger_guid = "
    "l.ledger_guid ORDER BY g.applicable_from DESC, g.id DESC LIMIT 1) gr ON true "
    "WHERE COALESCE(l.is_deleted, 0) = 0 ORDER BY l.name";

} // namespace

// Puts the handlers into the table by method name; one already there under the same name is
// replaced. A handler first gets its schema from companySchema or syncedSchema, which throws when
// the caller has no access, so that call must stay ahead of the queries on the books. The handlers
// hold no state between calls.
void addStockAndVoucherMethods(MethodTable &t)
{
    // Lists ledgers with their group, closing balance and voucher count. The count is matched by
    // ledger name and takes distinct vouchers, so a voucher with three lines on one ledger counts
    // once. A ledger without posted vouchers stays in the list with 0.
    t["getLedgerNames"] = [](Rpc &rpc, const Json &p) {
        const std::string s = rpc.companySchema(p);
        const std::string group = textParam(p, "selectedGroup", false);
        const std::string search = textParam(p, "searchQuery", false);
        // The search text as it came, always bound; the count is of the vouchers that post to the books.
        const std::string sql =
            std::string(kGroupTreeCte) + ", " + nonPostingTypesCte() +
            ", counted AS (SELECT e.ledger_name, COUNT(DISTINCT e.voucher_guid) AS n FROM "
            "{s}.voucher_ledger_entries e JOIN {s}.vouchers v ON v.voucher_guid = e.voucher_guid WHERE " +
            postedVoucher() +
            " GROUP BY e.ledger_name) SELECT l.name AS ledger_name, COALESCE(l.parent, '') AS group_name, "
            "COALESCE(l.closing_balance, 0)::float8 AS closing_balance, COALESCE(c.n, 0)::int AS "
            "voucher_count "
            "FROM {s}.ledgers l LEFT JOIN counted c ON c.ledger_name = l.name WHERE COALESCE(l.is_deleted, "
            "0) = 0 "
            "AND ($1 = '' OR l.parent IN (SELECT name FROM g)) AND ($2 = '' OR strpos(lower(l.name), "
            "lower($2)) "
            "> 0) ORDER BY l.name";
        // Both texts are bound even when empty: an empty $1 or $2 switches off its own condition
        // in the query. The search uses strpos, so a percent sign in it is looked for as a plain
        // character and not as a wildcard.
        return Json{{"ledgers", rpc.db.rows(inSchema(sql, s), {group, search})}};
    };
    // The names come from the ledgers' parents and not from the groups table, so a group that
    // holds only other groups does not appear.
    t["getLedgerGroups"] = [](Rpc &rpc, const Json &p) {
        const std::string s = rpc.companySchema(p);
        Json groups = Json::array();
        for (const Json &r :
             rpc.db.rows(inSchema("SELECT DISTINCT parent FROM {s}.ledgers WHERE COALESCE(parent, '') "
                                  "<> '' ORDER BY parent",
                                  s)))
            groups.push_back(r["parent"]);
        return Json{{"groups", groups}};
    };
    // Works in two passes: the query gives the vouchers and the amounts they move on the ledger,
    // then the engine's statement gives the other side's name, and the two are matched by voucher
    // GUID.
    t["getLedgerVouchers"] = [](Rpc &rpc, const Json &p) {
        const std::string s = rpc.companySchema(p);
        const std::string ledger = textParam(p, "ledgerName");
        const std::string from = dateOr(p, "fromDate", "00000000"), to = dateOr(p, "toDate", "99999999");
        const std::string sql =
            "WITH RECURSIVE " + nonPostingTypesCte() +
            // One row per voucher, as Tally's ledger vouchers: a voucher that moves the ledger on
            // several lines (one per item of a sale) shows their sum, to the paisa.
            ", moved AS (SELECT e.voucher_guid, ROUND(SUM(e.amount)::numeric, 2)::float8 AS amount, "
            "MIN(e.id) AS first_line FROM {s}.voucher_ledger_entries e WHERE e.ledger_name = $1 "
            "GROUP BY e.voucher_guid) "
            "SELECT v.voucher_guid, v.date, v.voucher_type, v.voucher_number, v.party_ledger_name, "
            "v.narration, m.amount, CASE WHEN m.amount < 0 THEN -m.amount ELSE 0 END AS debit, "
            "CASE WHEN m.amount > 0 THEN m.amount ELSE 0 END AS credit FROM moved m JOIN "
            "{s}.vouchers v ON v.voucher_guid = m.voucher_guid WHERE " +
            postedVoucher() + " AND v.date >= $2 AND v.date <= $3 ORDER BY v.date, v.master_id, m.first_line";
        // Lines of -100 and -50 on this ledger come back as one row with amount -150, debit 150
        // and credit 0. Lines that cancel out leave a row with zero on both sides. The rows stay
        // changeable because the loop below adds members to them.
        Json rows = rpc.db.rows(inSchema(sql, s), {ledger, from, to});
        // What each voucher's other side is called, by the engine's statement rule: the counter
        // ledger of the largest amount and the number of distinct counter ledgers.
        std::map<std::string, std::pair<Json, Json>> counters;
        const Json binds = {{"_ledger_name", ledger}};
        // Uses the same dates as the query above, so both passes cover the same period. If the
        // engine gives several rows for a voucher, the last one is kept.
        for (const Json &r :
             engineRows(rpc, s, textParam(p, "companyGuid"), "ledger_statement", binds, from, to))
            if (r.value("voucher_guid", Json()).is_string())
                counters[r["voucher_guid"].get<std::string>()] = {r.value("particulars", Json()),
                                                                  r.value("counter_count", Json(0))};
        for (Json &row : rows) {
            // A voucher without a text GUID is sent straight to end(), since get would throw on a
            // null.
            const auto it = row["voucher_guid"].is_string()
                                ? counters.find(row["voucher_guid"].get<std::string>())
                                : counters.end();
            const bool found = it != counters.end();
            // A voucher the engine did not return still gets both members, as an empty text and 0,
            // so the reply's rows have one shape.
            row["particulars"] = found && it->second.first.is_string() ? it->second.first : Json("");
            row["particulars_count"] = found ? it->second.second : Json(0);
        }
        return Json{{"vouchers", rows}};
    };
    // The period's first day is left out here and included by getLedgerVouchers, so the same
    // fromDate given to both counts no voucher twice. An opening of 1000 and an earlier posting of
    // -300 give 700.
    t["getLedgerOpeningBalance"] = [](Rpc &rpc, const Json &p) {
        const std::string s = rpc.companySchema(p);
        // The balance brought forward to the start of the period: the books' opening plus every
        // posting before it.
        const std::string sql =
            "WITH RECURSIVE " + nonPostingTypesCte() +
            "SELECT (COALESCE((SELECT opening_balance FROM {s}.ledgers WHERE name = $1 LIMIT 1), 0) + "
            "COALESCE((SELECT SUM(e.amount) FROM {s}.voucher_ledger_entries e JOIN {s}.vouchers v ON "
            "v.voucher_guid "
            "= e.voucher_guid WHERE e.ledger_name = $1 AND " +
            postedVoucher() + " AND v.date < $2), 0))::float8 AS opening";
        // Without a start date nothing sorts before "00000000", so the result is the ledger's own
        // opening balance.
        auto row =
            rpc.db.row(inSchema(sql, s), {textParam(p, "ledgerName"), dateOr(p, "fromDate", "00000000")});
        // The row can be read without a test: a SELECT of scalar subqueries with no FROM gives
        // exactly one row, and COALESCE makes it 0 for an unknown ledger.
        return Json{{"opening", (*row)["opening"]}};
    };
    // Finds vouchers of the named type and of types whose direct parent it is; a type two levels
    // below does not match.
    t["getVouchersOfType"] = [](Rpc &rpc, const Json &p) {
        const std::string s = rpc.companySchema(p);
        std::string side = textParam(p, "partySide", false);
        if (side.empty())
            side = "ALL";
        // The values are case-sensitive, so "d" is refused. A missing or empty side has already
        // become ALL.
        if (side != "D" && side != "C" && side != "ALL")
            throw RpcError(400, "invalid_params", "partySide must be D, C or ALL.");
        // The party: the voucher's party ledger, else its lines of that side in line order (Tally's
        // sign: a debit is negative).
        const std::string sideTest = side == "D" ? "e.amount < 0" : side == "C" ? "e.amount > 0" : "TRUE";
        // sideTest is joined into the SQL as text, which works because it is one of three fixed
        // conditions and not the caller's words. NULLIF turns a stored total of 0 into null so
        // that the next source is tried: with both totals 0 and lines of -500, -90 and 590, the
        // amount is 590.
        const std::string sql =
            "WITH RECURSIVE " + nonPostingTypesCte() +
            "SELECT v.voucher_guid, v.date, v.voucher_type, v.voucher_number, v.party_ledger_name, "
            "COALESCE(NULLIF(TRIM(COALESCE(v.party_ledger_name, '')), ''), (SELECT string_agg(e.ledger_name, "
            "', ' ORDER BY e.id) FROM {s}.voucher_ledger_entries e WHERE e.voucher_guid = v.voucher_guid "
            "AND " +
            sideTest +
            ")) AS party_names, "
            // The stored total, else what the voucher's lines debit.
            "COALESCE(NULLIF(v.total_amount, 0), NULLIF(v.amount, 0), (SELECT SUM(-e.amount) FROM "
            "{s}.voucher_ledger_entries e WHERE e.voucher_guid = v.voucher_guid AND e.amount < 0), "
            "0)::float8 AS "
            "amount, v.narration FROM {s}.vouchers v LEFT JOIN {s}.voucher_types vt ON vt.name = "
            "v.voucher_type "
            "WHERE " +
            postedVoucher() +
            " AND (v.voucher_type = $1 OR vt.parent = $1) AND v.date >= $2 AND v.date <= "
            "$3 ORDER BY v.date, v.master_id";
        // Both end dates are included, and leaving them out gives the type's posted vouchers over
        // the whole of the books.
        return Json{{"vouchers", rpc.db.rows(inSchema(sql, s),
                                             {textParam(p, "voucherType"), dateOr(p, "fromDate", "00000000"),
                                              dateOr(p, "toDate", "99999999")})}};
    };
    t["getVoucherHeader"] = [](Rpc &rpc, const Json &p) {
        const std::string s = rpc.companySchema(p);
        auto row = rpc.db.row(
            inSchema("SELECT voucher_guid, date, voucher_type, voucher_number, party_ledger_name, "
                     "amount, total_amount, narration, reference, is_invoice, place_of_supply FROM "
                     "{s}.vouchers WHERE voucher_guid = $1",
                     s),
            {textParam(p, "voucherGuid")});
        // An unknown voucher GUID is not an error: the header is null and the caller has to test
        // for it.
        return Json{{"header", row ? *row : Json(nullptr)}};
    };
    t["getVoucherEntries"] = [](Rpc &rpc, const Json &p) {
        const std::string s = rpc.companySchema(p);
        // The group is looked up by ledger name in a subquery limited to one row, so two ledgers
        // of the same name cannot double a line; a name not found gives a null group. A line of
        // -250 shows debit 250 and credit 0. An unknown voucher gives an empty list.
        return Json{
            // Each line also carries its ledger's group and its Dr/Cr split (credit positive).
            {"entries",
             rpc.db.rows(inSchema("SELECT e.ledger_name, e.ledger_guid, e.amount, e.is_party_ledger, "
                                  "e.is_deemed_positive, e.bill_name, (SELECT l.parent FROM "
                                  "{s}.ledgers l WHERE l.name = e.ledger_name LIMIT 1) AS group_name, "
                                  "(CASE WHEN e.amount < 0 THEN -e.amount ELSE 0 END)::float8 AS debit, "
                                  "(CASE WHEN e.amount > 0 THEN e.amount ELSE 0 END)::float8 AS credit "
                                  "FROM {s}.voucher_ledger_entries e WHERE e.voucher_guid = $1 "
                                  "ORDER BY e.id",
                                  s),
                         {textParam(p, "voucherGuid")})}};
    };
    // Gathers in one reply what voucher entry needs. The items start from stockRows and are then
    // filled in from lookups built beforehand: by GUID for synced rates, opening sums and
    // category, and by name for sales and purchases. Building the lookups first spares a query per
    // item.
    t["getVoucherMasters"] = [](Rpc &rpc, const Json &p) {
        const std::string s = rpc.companySchema(p);
        // This table is shared by the companies, so it is read without the schema. The GUID is
        // compared exactly as it came, which relies on the dispatcher having put it in canonical
        // spelling.
        auto company =
            rpc.db.row("SELECT company_guid, company_name, state, gsttin, starting_from, ending_at FROM "
                       "user_data.companies WHERE company_guid = $1",
                       {textParam(p, "companyGuid")});
        // For statements without parameters. It holds references to this call's rpc and schema, so
        // it must not outlive the handler.
        auto q = [&](const char *sql) { return rpc.db.rows(inSchema(sql, s)); };
        // The open end date makes this the newest stored closing of each item.
        Json stock = stockRows(rpc, s, "99999999");
        // The unit, HSN code and latest GST and MRP rates as synced (null when the item has none),
        // which voucher entry and posting need.
        std::map<std::string, Json> synced;
        for (Json &r :
             q("SELECT stock_item_guid, base_units, latest_hsn_code, latest_cgst_rate::float8 AS "
               "latest_cgst_rate, latest_sgst_rate::float8 AS latest_sgst_rate, latest_igst_rate::float8 "
               "AS latest_igst_rate, latest_mrp_rate::float8 AS latest_mrp_rate FROM {s}.stock_items"))
            synced[r["stock_item_guid"].is_string() ? r["stock_item_guid"].get<std::string>() : ""] = r;
        // The export table's members: category and MRP, the latest rates, the opening allocations'
        // sums, and the posted sales and purchases of the item.
        std::map<std::string, Json> opening;
        // An item may have several opening allocations: balances of 10 and 5 come out as one row
        // of 15.
        for (Json &r : q("SELECT stock_item_guid, SUM(opening_balance)::float8 AS opening_balance, "
                         "SUM(opening_value)::float8 AS opening_value FROM {s}.stock_item_batch_allocation "
                         "GROUP BY stock_item_guid"))
            opening[r["stock_item_guid"].is_string() ? r["stock_item_guid"].get<std::string>() : ""] = r;
        // Holds text categories only, so an item whose category is null has no entry and is given
        // null below.
        std::map<std::string, std::string> category;
        for (Json &r : q("SELECT stock_item_guid, category FROM {s}.stock_items"))
            if (r["stock_item_guid"].is_string() && r["category"].is_string())
                category[r["stock_item_guid"].get<std::string>()] = r["category"].get<std::string>();
        const std::string guid = textParam(p, "companyGuid");
        // Two engine reads over the whole span of the books, done once here and not inside the
        // loop.
        const std::map<std::string, double> sales = itemTotals(rpc, s, guid, "item_wise_sales");
        const std::map<std::string, double> purchases = itemTotals(rpc, s, guid, "item_wise_purchase");
        // Changes the items in place, adding members beside those stockRows set.
        for (Json &i : stock) {
            // The same values are sent under a second name; item_name and parent_name stay in the
            // reply too.
            i["name"] = i["item_name"];
            i["parent"] = i["parent_name"];
            const std::string itemGuid =
                i["stock_item_guid"].is_string() ? i["stock_item_guid"].get<std::string>() : "";
            // Looking up an unknown GUID adds a null entry to the map, which is why the uses below
            // ask is_object first. The reference stays good because a std::map does not move its
            // entries.
            const Json &own = synced[itemGuid];
            // Null is kept here when the item has no unit, while the "unit" member from stockRows
            // turns it into an empty text.
            i["base_units"] = own.is_object() ? own["base_units"] : Json(nullptr);
            for (const char *key : {"latest_hsn_code", "latest_cgst_rate", "latest_sgst_rate",
                                    "latest_igst_rate", "latest_mrp_rate"})
                i[key] = own.is_object() ? own[key] : Json(nullptr);
            i["category"] = category.count(itemGuid) ? Json(category[itemGuid]) : Json(nullptr);
            // These four copy members set by the loop above, so they have to come after it.
            i["mrp_rate"] = i["latest_mrp_rate"];
            i["cgst_rate"] = i["latest_cgst_rate"];
            i["sgst_rate"] = i["latest_sgst_rate"];
            i["igst_rate"] = i["latest_igst_rate"];
            // The item's whole rate: the integrated rate, else the central and state halves.
            const double igst = numberOr0(own, "latest_igst_rate");
            const double halves = numberOr0(own, "latest_cgst_rate") + numberOr0(own, "latest_sgst_rate");
            // An integrated rate of 18 gives 18; without one, halves of 9 and 9 give 18. When the
            // rates are all 0 or missing the result is null, so a stored rate of 0 reads the same
            // as no rate.
            i["gst_rate"] = igst > 0 ? Json(igst) : (halves > 0 ? Json(halves) : Json(nullptr));
            const Json &open = opening[itemGuid];
            // An item without opening allocations has a null entry here, which numberOr0 turns
            // into 0.
            i["opening_balance"] = numberOr0(open, "opening_balance");
            i["opening_value"] = numberOr0(open, "opening_value");
            const std::string name = i["item_name"].is_string() ? i["item_name"].get<std::string>() : "";
            // Matched by name, as itemTotals keys them, so two items of the same name show the
            // same totals. An item without sales or purchases gets 0.
            i["total_sales"] = sales.count(name) ? sales.at(name) : 0.0;
            i["total_purchase"] = purchases.count(name) ? purchases.at(name) : 0.0;
        }
        // A company without a row is sent as an empty object and not as null. Voucher types,
        // groups and godowns marked deleted are left out, as are such ledgers and items.
        return Json{
            {"company", company ? *company : Json::object()},
            {"voucher_types", q(kEntryVoucherTypes)},
            {"ledgers", q(kEntryLedgers)},
            {"groups", q("SELECT name, group_guid, reserved_name, parent_guid, parent FROM {s}.groups WHERE "
                         "COALESCE(is_deleted, 0) = 0 ORDER BY name")},
            {"stock_items", stock},
            {"godowns", q("SELECT name, godown_guid, parent FROM {s}.godowns WHERE COALESCE(is_deleted, 0) "
                          "= 0 ORDER BY name")}};
    };
    // Values the stock through the engine and not from the stored closing balances, and adds up
    // the item values as it builds the list.
    t["getStockClosing"] = [](Rpc &rpc, const Json &p) {
        const std::string s = rpc.companySchema(p);
        const std::string asOn = ymdOrEnd(textParam(p, "asOnDate", false));
        // Another mode, or none, leaves the "godowns" member out of the items altogether.
        const bool byGodown = textParam(p, "mode", false) == "godown";
        Json items = Json::array();
        Json debug = Json::array({"closing of each item: the stock valuation as on " + asOn});
        double total = 0;
        // The total is the plain sum of the item values, unrounded: items of 120.5 and 79.5 give
        // 200. Each step also leaves a line in the debug list, where std::to_string shows six
        // decimals.
        for (const EngineStockItem &i : closingItems(rpc, s, p, asOn)) {
            total += i.value;
            debug.push_back(i.name + ": value=" + std::to_string(i.value));
            items.push_back({{"name", i.name},
                             {"guid", i.guid},
                             {"costing_method", i.costingMethod},
                             {"unit", i.unit},
                             {"stock_group", i.group},
                             {"qty", i.qty},
                             {"value", i.value},
                             {"rate", i.rate}});
            if (byGodown) {
                Json godowns = Json::array();
                for (const EngineStockItem::Godown &g : i.godowns)
                    godowns.push_back({{"godown", g.name}, {"qty", g.qty}, {"value", g.value}});
                // Adds to the item pushed just above, so this must follow that push within the
                // same turn of the loop.
                items.back()["godowns"] = std::move(godowns);
            }
        }
        const size_t count = items.size();
        // The outer as_on_date repeats the caller's text, dashes and all, while the one in meta is
        // the date the valuer was given. For an empty request they are "" and "99999999".
        return Json{{"as_on_date", textParam(p, "asOnDate", false)},
                    {"items", items},
                    {"total", total},
                    {"item_count", count},
                    {"meta", {{"source", "stock_valuation"}, {"as_on_date", asOn}, {"debug", debug}}}};
    };
    // Every item's valuation as on a date from one pass over the movement lines beside the books,
    // by the app's own valuer, in the items' order, each with its godowns as the valuer met them.
    t["getStockValuation"] = [](Rpc &rpc, const Json &p) {
        // syncedSchema is used here, so a company without a vouchers table answers "not_synced"
        // before the valuer runs.
        const std::string s = rpc.syncedSchema(p);
        const std::string asOn = ymdOrEnd(textParam(p, "asOnDate", false));
        ReaderRows books(rpc, s);
        Json items = Json::array();
        // Calls the valuer directly and not through closingItems, which would sort the items by
        // name and lose their order.
        for (const EngineStockItem &i :
             EngineHost::instance().stockItems(books, textParam(p, "companyGuid"), asOn)) {
            Json godowns = Json::array();
            for (const EngineStockItem::Godown &g : i.godowns)
                godowns.push_back({{"godown", g.name}, {"qty", g.qty}, {"value", g.value}});
            // Totals per item are not sent here; quantities and values are given by godown.
            items.push_back(
                {{"stock_item_guid", i.guid}, {"item_name", i.name}, {"godowns", std::move(godowns)}});
        }
        // This as_on_date is the date in the form the valuer was given, so a request without a
        // date is answered with "99999999".
        return Json{{"as_on_date", asOn}, {"items", std::move(items)}};
    };
    // The same valuation and name order as getStockClosing, under the member names that stockRows
    // uses for stored closings.
    t["getClosingStock"] = [](Rpc &rpc, const Json &p) {
        const std::string s = rpc.companySchema(p);
        const std::string asOn = ymdOrEnd(textParam(p, "closingDate", false));
        Json items = Json::array();
        // closing_date is the date asked for and not the date of a stored balance, so it is the
        // same for every item and reads "99999999" when no date was given.
        for (const EngineStockItem &i : closingItems(rpc, s, p, asOn))
            items.push_back({{"item_name", i.name},
                             {"stock_item_guid", i.guid},
                             {"costing_method", i.costingMethod},
                             {"unit", i.unit},
                             {"parent_name", i.group},
                             {"closing_rate", i.rate},
                             {"closing_balance", i.qty},
                             {"closing_value", i.value},
                             {"closing_date", asOn}});
        return Json{{"items", items}};
    };
    // Gives the distinct dates of the stored closing balances as they stand, newest first, so the
    // first entry is the latest closing. Without stored balances the list is empty.
    t["getStockMonths"] = [](Rpc &rpc, const Json &p) {
        const std::string s = rpc.companySchema(p);
        Json months = Json::array();
        for (const Json &r :
             rpc.db.rows(inSchema("SELECT DISTINCT closing_date FROM {s}.stock_item_closing_balance "
                                  "WHERE closing_date IS NOT NULL ORDER BY closing_date DESC",
                                  s)))
            months.push_back(r["closing_date"]);
        return Json{{"months", months}};
    };
    t["getStockGroups"] = [](Rpc &rpc, const Json &p) {
        const std::string s = rpc.companySchema(p);
        // A group without a stored parent gets an empty text, so the caller does not meet a null
        // there.
        return Json{{"groups",
                     rpc.db.rows(inSchema("SELECT name, COALESCE(parent, '') AS parent, stock_group_guid AS "
                                          "guid FROM {s}.stock_groups ORDER BY name",
                                          s))}};
    };
    t["getReportPeriods"] = [](Rpc &rpc, const Json &p) {
        const std::string s = rpc.companySchema(p);
        // The latest end comes first, and among periods with the same end the earliest start:
        // 20240401 to 20250331 is listed before 20250301 to 20250331.
        return Json{{"periods",
                     rpc.db.rows(inSchema("SELECT DISTINCT start_date, end_date FROM {s}.reports WHERE type "
                                          "= $1 ORDER BY end_date DESC, start_date",
                                          s),
                                 {textParam(p, "type")})}};
    };
    // Both dates must equal those of a saved report, so the pairs to send are the ones
    // getReportPeriods returns; a shorter span inside a saved period finds nothing of it. The type
    // and both dates are required, and the lines come in order of their id.
    t["getReportLines"] = [](Rpc &rpc, const Json &p) {
        const std::string s = rpc.companySchema(p);
        return Json{
            {"lines",
             rpc.db.rows(inSchema("SELECT id, company_guid, start_date, end_date, type, name, guid, "
                                  "kind, amount, debit, credit, is_sub, created_at, updated_at FROM "
                                  "{s}.reports WHERE type = $1 AND "
                                  "start_date = $2 AND end_date = $3 ORDER BY id",
                                  s),
                         {textParam(p, "type"), textParam(p, "startDate"), textParam(p, "endDate")})}};
    };
}

} // namespace backend
