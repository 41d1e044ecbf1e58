// The assistant's two methods: "runRavOzeQuestion" answers a catalogue question from the company's
// books through the question layers (request, decoded question, provider, reply); "listRavOzeLedgers"
// lists ledgers for the pickers. Both read as the company's reading login, read-only and bounded.
#include "engine_rows.h"
#include "rav_oze/engine_host.h"
#include "rav_oze/question_runner.h"
#include "read_query.h"
#include "reader_rows.h"

namespace backend {

namespace {

template <typename F> Json asRpc(F work)
{
    try {
        return work();
    } catch (const QuestionError &e) {
        throw RpcError(e.status, e.code, e.what());
    }
}

Json deferredJson(std::string_view text)
{
    try {
        return Json::parse(text);
    } catch (const std::exception &) {
        throw RpcError(400, "bad_request", "The body is not JSON.");
    }
}

Json runQuestion(Rpc &rpc, const Json &p, std::chrono::milliseconds budget)
{
    // One deadline for the whole run: the binds, the wait for the engine and every read it makes.
    const QuestionDeadline deadline(budget);
    return asRpc([&] {
        QuestionRequest request = readQuestionRequest(p);
        const std::string schema = rpc.syncedSchema(p);
        if (!rpc.deferred.empty() && p.contains("binds") && !p["binds"].is_null())
            throw badRequest("Parameter binds is given twice");
        ReaderRows books(rpc, schema, &deadline);
        // Read once, for the bound of the binds' text and for the lists it restores.
        std::optional<std::set<std::string>> ledgers;
        const LedgerNames names = [&] {
            if (!ledgers)
                ledgers = ledgerKeys(books);
            return *ledgers;
        };
        try {
            if (!rpc.deferred.empty()) {
                // A list past its bound is refused from the text, before its names are parsed and
                // copied, where the question is one that restores its lists.
                if ((request.decoded || fixedQuestion(request.questionId)) &&
                    rpc.deferred.find("\"[") != std::string_view::npos) {
                    const LedgerNameIndex index(names());
                    if (const std::optional<std::string> past = listPastBound(rpc.deferred, index))
                        throw listPastItsBound(*past, index);
                }
                request.binds = questionBinds(deferredJson(rpc.deferred));
            }
            rememberCompany(rpc, request.companyGuid);
            return answerQuestion(books, request, deadline, names);
        } catch (const QuestionError &e) {
            // Marked at once, so the rest of its burst already waits behind the others'.
            if (e.flood) {
                EngineHost::instance().markFlooding(books.workspace());
                if (rpc.settings.reads)
                    rpc.settings.reads->markFlooding(books.workspace());
            }
            throw;
        }
    });
}

Json listLedgers(Rpc &rpc, const Json &p)
{
    const std::string scope = textParam(p, "scope");
    std::string root;
    if (scope == "receivables")
        root = "Sundry Debtors";
    else if (scope == "payables")
        root = "Sundry Creditors";
    else if (scope != "all")
        throw RpcError(400, "bad_request", "Unknown scope " + scope);
    const std::string query = textParam(p, "query", false);
    SqlParam limit;
    if (const auto it = p.find("limit"); it != p.end() && !it->is_null()) {
        if (!it->is_number_integer() || it->get<long long>() < 1 || it->get<long long>() > 1000)
            throw RpcError(400, "bad_request", "Parameter limit must be an integer from 1 to 1000");
        limit = std::to_string(it->get<long long>());
    }
    const std::string schema = rpc.syncedSchema(p);
    const std::string sql =
        "WITH RECURSIVE g AS (SELECT group_guid, name FROM groups WHERE COALESCE(is_deleted, 0) = 0 AND "
        "(name = $1 "
        "OR reserved_name = $1) UNION SELECT c.group_guid, c.name FROM groups c JOIN g ON c.parent_guid = "
        "g.group_guid OR c.parent = g.name WHERE COALESCE(c.is_deleted, 0) = 0) SELECT l.name AS "
        "ledger_name, "
        "COALESCE(l.parent, '') AS group_name, COALESCE(l.closing_balance, 0)::float8 AS closing_balance "
        "FROM "
        "ledgers l WHERE COALESCE(l.is_deleted, 0) = 0 AND ($1 = '' OR l.parent_guid IN (SELECT group_guid "
        "FROM g) "
        "OR l.parent IN (SELECT name FROM g)) AND ($2 = '' OR strpos(lower(l.name), lower($2)) > 0) ORDER BY "
        "l.name LIMIT $3::bigint";
    ReaderRows books(rpc, schema);
    return Json{{"ledgers", books.rows(sql, {root, query, limit})}};
}

} // namespace

void addRavOzeMethods(MethodTable &t, std::chrono::milliseconds questionBudget)
{
    t["runRavOzeQuestion"] = [questionBudget](Rpc &rpc, const Json &p) {
        return runQuestion(rpc, p, questionBudget);
    };
    t["listRavOzeLedgers"] = listLedgers;
}

} // namespace backend
