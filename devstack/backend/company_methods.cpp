// Companies of a workspace, their sync state and business type, notifications, sample data, and
// the assistant's read-only query.
#include "demo_seeder.h"
#include "models/company_type.h"
#include "read_query.h"
#include "read_query_placeholders.h"
#include "rpc.h"

#include <algorithm>

namespace backend {

namespace {

// The only values setCompanySyncProcess stores. 'complete' is also compared literally in the SQL
// of demoStatus and listMyCompanies, so renaming it here means changing those too.
const char *kStates[] = {"not_start", "in_progress", "complete"};
constexpr size_t kNotificationPage = 200; // listed at once, and marked read at once

// Checks the request, then hands the query to the configured reader. The result goes into
// rpc.rawData, and the method's own return value stays null.
Json readQuery(Rpc &rpc, const Json &p)
{
    const std::string schema = rpc.companySchema(p);
    // Gets all of p, not just the text, because the placeholders are judged together with the
    // other parameters.
    const std::string sql = positionalSqlOrRefuse(textParam(p, "sql"), p);
    std::vector<Param> args;
    const auto a = p.find("args");
    if (a != p.end() && !a->is_null()) {
        if (!a->is_array())
            throw RpcError(400, "bad_request", "Parameter args must be a list");
        // Values are bound as text: the number 5 becomes "5", true becomes "true", a string goes
        // in without JSON quotes, and null becomes SQL NULL. Lists and objects have no such single
        // text and are refused.
        for (const Json &v : *a) {
            if (v.is_structured())
                throw RpcError(400, "bad_request", "Query arguments are texts, numbers, true/false or null");
            args.push_back(v.is_null() ? Param() : Param(v.is_string() ? v.get<std::string>() : v.dump()));
        }
    }
    // Tested after the arguments, so a malformed list is reported as bad_request even where no
    // reader is configured.
    if (!rpc.settings.reads)
        throw RpcError(400, "query_failed", "Queries are not available on this server.");
    rpc.rawData = rpc.settings.reads->run(rpc.caller.email, rpc.accountId, schema, sql, args);
    return nullptr;
}

// Each sample company and whether its cloud copy is complete, in the order of the sample list.
Json demoStatus(Rpc &rpc)
{
    Json companies = Json::array();
    int ready = 0;
    // EXISTS makes a sample with no row in user_data.companies count as not ready instead of
    // dropping it from the list, so totalCount covers every row of demo_companies.
    for (const Json &row : rpc.db.rows("SELECT d.company_guid, d.sample_key, EXISTS (SELECT 1 FROM "
                                       "user_data.companies c WHERE c.company_guid = d.company_guid AND "
                                       "c.sync_process = 'complete') AS ready FROM backend.demo_companies d "
                                       "ORDER BY d.position")) {
        ready += row["ready"].get<bool>() ? 1 : 0;
        companies.push_back(
            {{"companyGuid", row["company_guid"]}, {"key", row["sample_key"]}, {"ready", row["ready"]}});
    }
    return Json{{"companies", companies}, {"readyCount", ready}, {"totalCount", companies.size()}};
}

} // namespace

// Fills the table with one handler per method name. A handler makes its access checks before its
// own statements, and reports a refusal by throwing RpcError.
void addCompanyMethods(MethodTable &t)
{
    t["listMyCompanies"] = [](Rpc &rpc, const Json &p) {
        rpc.workspaceMember();
        // Only a JSON true switches the filter on; a missing value, null or the text "true" lists
        // companies in every sync state.
        const auto only = p.find("only_fully_synced");
        const bool onlyComplete = only != p.end() && only->is_boolean() && only->get<bool>();
        // A company appears if the workspace owns it or has an active access row for it. EXISTS
        // rather than a join keeps a company with several access rows from being listed twice. The
        // flag is bound as the text 'true' or 'false', since parameters travel as text.
        Json rows = rpc.db.rows(
            "SELECT c.* FROM user_data.companies c WHERE (c.account_id = $1 OR EXISTS (SELECT 1 FROM "
            "user_data.company_access x WHERE x.company_guid = c.company_guid AND x.account_id = $1 AND "
            "x.status = "
            "'active')) AND ($2 = 'false' OR c.sync_process = 'complete') ORDER BY c.company_name",
            {rpc.accountId, std::string(onlyComplete ? "true" : "false")});
        for (Json &r : rows)
            for (const char *k : {"created_at", "updated_at"})
                if (r.contains(k) && !r[k].is_null())
                    r[k] = r[k].get<std::string>();
        return Json{{"companies", rows}};
    };
    t["checkCompanySyncAccess"] = [](Rpc &rpc, const Json &p) {
        rpc.requireCompanySync(p);
        return Json{{"allowed", true}};
    };
    t["checkCompanyDeleteAccess"] = [](Rpc &rpc, const Json &p) {
        rpc.requireCompanyDelete(p);
        return Json{{"allowed", true}};
    };
    // Both the company and the member's right to sync are checked before the state is looked at,
    // so the update is reached only with a state from kStates.
    t["setCompanySyncProcess"] = [](Rpc &rpc, const Json &p) {
        rpc.companySchema(p, true);
        Rpc::require(rpc.workspaceMember().canSyncData(), "sync data");
        const std::string state = textParam(p, "state");
        if (std::find(std::begin(kStates), std::end(kStates), state) == std::end(kStates))
            throw RpcError(400, "bad_request", "Unknown sync state " + state);
        rpc.db.exec("UPDATE user_data.companies SET sync_process = $1, updated_at = CURRENT_TIMESTAMP WHERE "
                    "company_guid = $2",
                    {state, textParam(p, "companyGuid")});
        return Json::object();
    };
    t["getCompanyType"] = [](Rpc &rpc, const Json &p) {
        rpc.companySchema(p);
        auto row = rpc.db.row("SELECT company_type FROM backend.company_types WHERE company_guid = $1",
                              {textParam(p, "companyGuid")});
        // A company whose type was never set answers null, not an error.
        return Json{{"companyType", row ? (*row)["company_type"] : Json(nullptr)}};
    };
    t["setCompanyType"] = [](Rpc &rpc, const Json &p) {
        rpc.companySchema(p, true);
        Rpc::require(rpc.workspaceMember().canManageCompanies(), "change the business type");
        const std::string type = textParam(p, "companyType");
        // Checked against the app's own list of types, so an id the app cannot map back is never
        // stored.
        if (!zuvo::companyTypeFromId(QString::fromStdString(type)))
            throw RpcError(400, "bad_request", "Unknown company type " + type);
        // One row per company: the first call inserts it and later calls overwrite the type, so
        // repeating a call is harmless.
        rpc.db.exec(
            "INSERT INTO backend.company_types (company_guid, company_type) VALUES ($1, $2) ON CONFLICT "
            "(company_guid) DO UPDATE SET company_type = EXCLUDED.company_type, updated_at = "
            "CURRENT_TIMESTAMP",
            {textParam(p, "companyGuid"), type});
        return Json::object();
    };
    t["listNotifications"] = [](Rpc &rpc, const Json &) {
        // Highest ids come first, so beyond the page size the oldest notifications are left out.
        // The time is written as text like 2024-05-01T09:30:00, without a zone.
        Json rows = rpc.db.rows("SELECT id, kind, title, body, company_guid, read, to_char(created_at, "
                                "'YYYY-MM-DD\"T\"HH24:MI:SS') AS created_at FROM backend.notifications WHERE "
                                "user_email = $1 ORDER BY id DESC LIMIT " +
                                    std::to_string(kNotificationPage),
                                {rpc.caller.email});
        return Json{{"notifications", rows}};
    };
    t["markNotificationsRead"] = [](Rpc &rpc, const Json &p) {
        const auto ids = p.find("ids");
        if (ids == p.end() || !ids->is_array())
            throw RpcError(400, "bad_request", "Parameter ids must be a list");
        // The limit equals the list's page size, so everything listNotifications returns can be
        // marked in one call.
        if (ids->size() > kNotificationPage)
            throw RpcError(400, "bad_request",
                           "At most " + std::to_string(kNotificationPage) + " notifications at a time");
        for (const Json &id : *ids) {
            if (!id.is_number_integer())
                throw RpcError(400, "bad_request", "Notification ids are integers");
            // The email condition confines the update to the caller's own notifications; an id
            // belonging to someone else matches no row and raises no error.
            rpc.db.exec("UPDATE backend.notifications SET read = true WHERE id = $1 AND user_email = $2",
                        {std::to_string(id.get<long long>()), rpc.caller.email});
        }
        return Json::object();
    };
    t["demoStatus"] = [](Rpc &rpc, const Json &) { return demoStatus(rpc); };
    t["demoSeed"] = [](Rpc &rpc, const Json &p) {
        // Seeding again over complete books is the server's own command (--seed-demo --force).
        const auto force = p.find("force");
        // Absent, null and a literal false pass. Anything else is refused, including 0 and the
        // text "false", because the comparison is by JSON type as well as value.
        if (force != p.end() && !force->is_null() && *force != Json(false))
            throw RpcError(400, "bad_request",
                           "Sample books are seeded again only from the server's command line.");
        if (!rpc.settings.demo)
            throw RpcError(503, "demo_seed_unavailable", "Sample books cannot be seeded on this server.");
        // Taken before seeding starts, so the counts returned describe the books as they were when
        // the request came.
        Json status = demoStatus(rpc);
        // Complete books are not seeded again; a run under way is not started twice.
        std::vector<std::string> keys;
        for (const Json &c : status["companies"])
            if (!c["ready"].get<bool>())
                keys.push_back(c["key"].get<std::string>());
        // Books that are all complete are not being seeded, even while the last child is exiting.
        const bool toSeed = !keys.empty();
        // Returns without waiting for the books, which detached threads seed. With 7 of 10 samples
        // ready, 3 keys are passed; those already queued or being seeded are skipped there. toSeed
        // is computed earlier because the keys are moved away here.
        rpc.settings.demo->start(std::move(keys), false);
        status["seeding"] = toSeed && rpc.settings.demo->running();
        return status;
    };
    t["runReadQuery"] = readQuery;
    t["getCompanyMeta"] = [](Rpc &rpc, const Json &p) {
        const std::string s = rpc.companySchema(p);
        // The flag is compared as text, so a column holding 1 or true gives true, and NULL gives
        // false.
        auto company = rpc.db.row(
            "SELECT company_guid, company_name, starting_from, ending_at, books_from, state, "
            "gsttin, sync_process, updated_at, COALESCE(maintain_inventory::text IN ('1', 'true'), false) AS "
            "maintain_inventory FROM user_data.companies WHERE company_guid = $1",
            {textParam(p, "companyGuid")});
        // One statement, so the counts and the dates come from one snapshot of the books, also while
        // a fresh copy of them is swapped in.
        const char *tables[] = {"ledgers", "groups", "stock_items", "vouchers"};
        // Table names cannot be bound as parameters, so the schema from companySchema and the
        // fixed table names are joined into the text.
        std::string sql = "SELECT ";
        for (const char *table : tables)
            sql += "(SELECT COUNT(*) FROM " + s + "." + table + ") AS " + table + ", ";
        // The counts include vouchers marked deleted, while the date range leaves them out. MIN
        // and MAX without GROUP BY give one row even for empty books, so range always holds a row,
        // with null dates when no voucher qualifies.
        sql += "v.first_voucher_date, v.last_voucher_date FROM (SELECT MIN(date) AS first_voucher_date, "
               "MAX(date) AS last_voucher_date FROM " +
               s + ".vouchers WHERE COALESCE(is_deleted, 0) = 0) v";
        const auto range = rpc.db.row(sql);
        Json counts = Json::object();
        for (const char *table : tables)
            counts[table] = (*range)[table];
        // The company's name, books span and inventory flag also at the top level, where the stock
        // screens and the assistant's stock lane read them.
        const Json facts = company ? *company : Json::object();
        // With no company row, facts is an empty object and the fallbacks apply: null for the name
        // and dates, false for the inventory flag.
        return Json{{"company", facts},
                    {"company_name", facts.value("company_name", Json(nullptr))},
                    {"starting_from", facts.value("starting_from", Json(nullptr))},
                    {"ending_at", facts.value("ending_at", Json(nullptr))},
                    {"maintain_inventory", facts.value("maintain_inventory", Json(false))},
                    {"counts", counts},
                    {"first_voucher_date", (*range)["first_voucher_date"]},
                    {"last_voucher_date", (*range)["last_voucher_date"]}};
    };
}

} // namespace backend
