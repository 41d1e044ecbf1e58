// The Ask telemetry's three methods: events and incidents in batches, and thumbs verdicts. Each
// stored row keeps the caller's e-mail from the verified token, the time received and the object
// as sent. An entry about a company that none of the caller's active workspaces can see is skipped,
// not refused, so a queue filled under a workspace the user has since left still drains.
#include "rpc.h"

namespace backend {

namespace {

constexpr size_t kBatchLimit = 200;

const char *kCompanyVisible =
    "SELECT 1 AS ok FROM user_data.companies c WHERE c.company_guid = $1 AND (EXISTS (SELECT 1 FROM "
    "user_data.account_members m JOIN user_data.accounts a ON a.account_id = m.account_id WHERE "
    "lower(m.user_email) = $2 AND m.status = 'active' AND a.status = 'active' AND (m.account_id = "
    "c.account_id "
    "OR EXISTS (SELECT 1 FROM user_data.company_access x WHERE x.company_guid = c.company_guid AND "
    "x.account_id = m.account_id AND x.status = 'active'))) OR EXISTS (SELECT 1 FROM backend.demo_companies "
    "d "
    "WHERE d.company_guid = c.company_guid))";

const Json &batchOf(const Json &params, const char *key)
{
    const auto it = params.find(key);
    if (it == params.end() || !it->is_array())
        throw RpcError(400, "bad_request", std::string("Parameter ") + key + " must be a list");
    if (it->size() > kBatchLimit)
        throw RpcError(400, "bad_request",
                       std::string("At most ") + std::to_string(kBatchLimit) + " " + key + " in one call");
    for (const Json &entry : *it)
        if (!entry.is_object())
            throw RpcError(400, "bad_request", std::string("Every element of ") + key + " must be an object");
    return *it;
}

std::string textOf(const Json &entry, const char *key)
{
    const auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool visible(Rpc &rpc, const std::string &companyGuid)
{
    return companyGuid.empty() || rpc.db.row(kCompanyVisible, {companyGuid, rpc.caller.email}).has_value();
}

Json counts(long long stored, long long skipped)
{
    return Json{{"stored", stored}, {"skipped", skipped}};
}

Json logEvents(Rpc &rpc, const Json &params)
{
    long long stored = 0, skipped = 0;
    for (const Json &event : batchOf(params, "events")) {
        const std::string company = textOf(event, "companyGuid");
        if (!visible(rpc, company)) {
            ++skipped;
            continue;
        }
        rpc.db.exec(
            "INSERT INTO backend.ask_events (user_email, event_uuid, company_guid, payload) VALUES ($1, "
            "$2, $3, $4)",
            {rpc.caller.email, textOf(event, "eventUuid"), company, event.dump()});
        ++stored;
    }
    return counts(stored, skipped);
}

Json logIncidents(Rpc &rpc, const Json &params)
{
    long long stored = 0, skipped = 0;
    for (const Json &incident : batchOf(params, "incidents")) {
        const std::string company = textOf(incident, "companyGuid");
        if (!visible(rpc, company)) {
            ++skipped;
            continue;
        }
        rpc.db.exec("INSERT INTO backend.ask_incidents (user_email, incident_uuid, event_uuid, company_guid, "
                    "payload) VALUES ($1, $2, $3, $4, $5)",
                    {rpc.caller.email, textOf(incident, "incidentUuid"), textOf(incident, "eventUuid"),
                     company, incident.dump()});
        ++stored;
    }
    return counts(stored, skipped);
}

Json logVerdict(Rpc &rpc, const Json &params)
{
    const std::string eventUuid = textParam(params, "eventUuid");
    textParam(params, "verdict");
    // Only the caller's own events take a verdict.
    if (!rpc.db.row(
            "SELECT 1 AS ok FROM backend.ask_events WHERE event_uuid = $1 AND user_email = $2 LIMIT 1",
            {eventUuid, rpc.caller.email}))
        return counts(0, 1);
    rpc.db.exec("INSERT INTO backend.ask_verdicts (user_email, event_uuid, payload) VALUES ($1, $2, $3)",
                {rpc.caller.email, eventUuid, params.dump()});
    return counts(1, 0);
}

} // namespace

const char *const kAskTelemetrySchema[] = {
    "CREATE TABLE IF NOT EXISTS backend.ask_events (id BIGSERIAL PRIMARY KEY, user_email TEXT NOT NULL, "
    "event_uuid TEXT NOT NULL, company_guid TEXT NOT NULL, received_at TIMESTAMPTZ NOT NULL DEFAULT now(), "
    "payload TEXT NOT NULL)",
    "CREATE INDEX IF NOT EXISTS ask_events_uuid ON backend.ask_events (event_uuid, user_email)",
    "CREATE TABLE IF NOT EXISTS backend.ask_incidents (id BIGSERIAL PRIMARY KEY, user_email TEXT NOT NULL, "
    "incident_uuid TEXT NOT NULL, event_uuid TEXT NOT NULL, company_guid TEXT NOT NULL, received_at "
    "TIMESTAMPTZ "
    "NOT NULL DEFAULT now(), payload TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS backend.ask_verdicts (id BIGSERIAL PRIMARY KEY, user_email TEXT NOT NULL, "
    "event_uuid TEXT NOT NULL, received_at TIMESTAMPTZ NOT NULL DEFAULT now(), payload TEXT NOT NULL)",
    nullptr,
};

bool isAskTelemetryMethod(const std::string &method)
{
    return method == "logAskEvent" || method == "logAskIncident" || method == "logAskVerdict";
}

void addAskTelemetryMethods(MethodTable &table)
{
    table["logAskEvent"] = logEvents;
    table["logAskIncident"] = logIncidents;
    table["logAskVerdict"] = logVerdict;
}

} // namespace backend
