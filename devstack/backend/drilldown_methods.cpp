// The drill-down's two methods: a ledger's master with its group chain, and one voucher whole.
#include "book_sql.h"
#include "rpc.h"

#include <algorithm>
#include <set>

namespace backend {

namespace {

std::string ddText(const Json &row, const char *key)
{
    const Json &v = row.contains(key) ? row[key] : Json();
    return v.is_string() ? v.get<std::string>() : std::string();
}

std::string ddTrimLower(std::string s)
{
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

const char *kDdLedgerColumns =
    "SELECT name, parent, parent_guid, gstin, party_gstin, income_tax_number AS pan, "
    "income_tax_number FROM {s}.ledgers WHERE COALESCE(is_deleted, 0) = 0 AND ";

// The ledger's groups from the top-level group down to its parent; a cycle ends the walk.
Json ddGroupPath(Rpc &rpc, const std::string &s, const Json &ledger)
{
    std::vector<std::string> chain;
    std::set<std::string> seen;
    std::string guid = ddText(ledger, "parent_guid"), name = ddText(ledger, "parent");
    for (int depth = 0; depth < 32 && (!guid.empty() || !name.empty()); ++depth) {
        std::optional<Json> g =
            guid.empty() ? std::nullopt
                         : rpc.db.row(inSchema("SELECT group_guid, name, parent, parent_guid FROM {s}.groups "
                                               "WHERE group_guid = $1",
                                               s),
                                      {guid});
        if (!g && !name.empty())
            g = rpc.db.row(
                inSchema("SELECT group_guid, name, parent, parent_guid FROM {s}.groups WHERE name = "
                         "$1 LIMIT 1",
                         s),
                {name});
        if (!g || !seen.insert(ddText(*g, "group_guid") + "|" + ddText(*g, "name")).second)
            break;
        chain.push_back(ddText(*g, "name"));
        guid = ddText(*g, "parent_guid");
        name = ddText(*g, "parent");
        if (name == "Primary")
            break;
    }
    std::reverse(chain.begin(), chain.end());
    Json out = Json::array();
    for (const std::string &n : chain)
        out.push_back(n);
    return out;
}

} // namespace

void addDrilldownMethods(MethodTable &t)
{
    t["getLedgerMaster"] = [](Rpc &rpc, const Json &p) {
        const std::string s = rpc.companySchema(p);
        const std::string guid = textParam(p, "ledgerGuid", false);
        const std::string name = textParam(p, "ledgerName", false);
        std::optional<Json> ledger;
        if (!guid.empty())
            ledger =
                rpc.db.row(inSchema(std::string(kDdLedgerColumns) + "ledger_guid = $1 LIMIT 1", s), {guid});
        if (!ledger && !ddTrimLower(name).empty())
            ledger = rpc.db.row(
                inSchema(std::string(kDdLedgerColumns) + "lower(btrim(name)) = $1 ORDER BY name LIMIT 1", s),
                {ddTrimLower(name)});
        if (!ledger)
            return Json::object();
        Json path = ddGroupPath(rpc, s, *ledger);
        Json out = *ledger;
        out.erase("parent");
        out.erase("parent_guid");
        return Json{{"ledger", out}, {"groupPath", path}};
    };
    t["getVoucherDetail"] = [](Rpc &rpc, const Json &p) {
        const std::string s = rpc.companySchema(p);
        const std::string guid = textParam(p, "voucherGuid");
        auto voucher = rpc.db.row(
            inSchema(
                "SELECT voucher_guid, voucher_type_guid, voucher_type, voucher_number, date, "
                "party_ledger_name, party_ledger_guid, party_gstin, state_name, reference, place_of_supply, "
                "is_cancelled, is_optional, to_char(created_at, 'YYYY-MM-DD HH24:MI:SS') AS created_at, "
                "to_char(updated_at, 'YYYY-MM-DD HH24:MI:SS') AS updated_at, narration FROM {s}.vouchers "
                "WHERE voucher_guid = $1 AND COALESCE(is_deleted, 0) = 0",
                s),
            {guid});
        if (!voucher)
            throw RpcError(404, "voucher_not_found", "The voucher is not in the synced books");
        auto q = [&](const char *sql) { return rpc.db.rows(inSchema(sql, s), {guid}); };
        const char *partySql = "SELECT gstin, party_gstin, income_tax_number AS pan, income_tax_number, "
                               "mailing_state, mailing_address, mailing_pincode FROM {s}.ledgers WHERE "
                               "COALESCE(is_deleted, 0) = 0 AND ";
        std::optional<Json> party;
        const std::string partyGuid = ddText(*voucher, "party_ledger_guid");
        const std::string partyName = ddText(*voucher, "party_ledger_name");
        if (!partyGuid.empty())
            party = rpc.db.row(inSchema(std::string(partySql) + "ledger_guid = $1 LIMIT 1", s), {partyGuid});
        if (!party && !partyName.empty())
            party = rpc.db.row(inSchema(std::string(partySql) + "name = $1 LIMIT 1", s), {partyName});
        Json v = *voucher;
        v.erase("party_ledger_guid");
        return Json{
            {"voucher", v},
            {"ledgerEntries",
             q("SELECT ledger_name, amount::float8 AS amount, is_party_ledger, transaction_type, "
               "instrument_number, instrument_date FROM {s}.voucher_ledger_entries WHERE "
               "voucher_guid = $1 ORDER BY id")},
            {"inventoryEntries",
             q("SELECT stock_item_name, amount::float8 AS amount, cgst_amount, sgst_amount, igst_amount, "
               "cess_amount, billed_qty, actual_qty, hsn_description, hsn_code, unit, rate FROM "
               "{s}.voucher_inventory_entries WHERE voucher_guid = $1 ORDER BY id")},
            {"batchAllocations", q("SELECT stock_item_name, godown_name, batch_name FROM "
                                   "{s}.voucher_batch_allocations WHERE voucher_guid = $1 ORDER BY id")},
            {"billAllocations",
             q("SELECT bill_name, bill_type, amount::float8 AS amount, bill_credit_period FROM "
               "{s}.voucher_bill_allocations WHERE voucher_guid = $1 ORDER BY id")},
            {"voucherTypes",
             rpc.db.rows(inSchema("SELECT voucher_type_guid, name, reserved_name, parent_guid FROM "
                                  "{s}.voucher_types ORDER BY name",
                                  s))},
            {"partyLedger", party ? *party : Json::object()}};
    };
}

} // namespace backend
