// The Ask telemetry's three methods: events and incidents in batches, and thumbs verdicts. Each
// stored row keeps the caller's e-mail from the verified token, the time received and the object
// as sent. An entry about a company that none of the caller's active workspaces can see is skipped,
// not refused, so a queue filled under a workspace the user has since left still drains. Only the
// fields the app writes are kept, each capped, and each caller stores within a quota (entries a
// minute, bytes a day), whether or not an entry names a company.
#include "rpc.h"

namespace backend {

namespace {

constexpr size_t kBatchLimit = 200;
constexpr long long kEntriesPerMinute = 600; // per caller, of the three kinds together
constexpr long long kBytesPerDay = 32LL * 1024 * 1024;

struct Field
{
    const char *name;
    size_t cap = 4096; // bytes of its text, or of its JSON when it is a list or an object
};

const Field kEventFields[] = {
    {"eventUuid", 64},
    {"askedAtMs"},
    {"outcome", 256},
    {"surface", 256},
    {"capabilityId", 256},
    {"questionId", 256},
    {"questionText"},
    {"threadId", 256},
    {"turnIndex"},
    {"companyGuid", 256},
    {"companyName", 1024},
    {"fyStartYmd", 16},
    {"referenceYmd", 16},
    {"dataEndYmd", 16},
    {"runSource", 256},
    {"trustTier", 256},
    {"llmProvider", 256},
    {"llmModel", 256},
    {"promptTokens"},
    {"completionTokens"},
    {"cachedTokens"},
    {"costUsdEst"},
    {"knobsJson", 16384},
    {"rawLlmText", 65536},
    {"answerTitle", 1024},
    {"answerAssumptions"},
    {"answerMetaLine", 1024},
    {"answerShape", 256},
    {"rowCount"},
    {"answerRows", 262144},
    {"capturedQuery", 65536},
    {"errorCode", 256},
    {"errorStage", 256},
    {"errorMessage", 8192},
    {"totalMs"},
    {"llmMs"},
    {"sqlMs"},
    {"routeDecision", 256},
    {"routeConfidence"},
    {"routeMargin"},
    {"routeCandidates"},
    {"routeViaChip"},
    {"platform", 64},
    {"appVersion", 64},
};
const Field kIncidentFields[] = {
    {"incidentUuid", 64}, {"eventUuid", 64},     {"occurredAtMs"},
    {"component", 256},   {"kind", 256},         {"provider", 256},
    {"statusCode"},       {"errorCode", 256},    {"errorMessage", 8192},
    {"rawBody", 16384},   {"companyGuid", 256},  {"companyName", 1024},
    {"surface", 256},     {"capabilityId", 256}, {"questionText"},
    {"latencyMs"},        {"retried"},           {"recovered"},
    {"platform", 64},     {"appVersion", 64},
};
const Field kVerdictFields[] = {{"eventUuid", 64}, {"verdict", 64}, {"reason", 1024}, {"note"}};

// A text cut to at most `cap` bytes, at a character's start.
std::string cut(const std::string &text, size_t cap)
{
    if (text.size() <= cap)
        return text;
    size_t end = cap;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

// The entry's known fields in the order the app writes them: texts cut to their cap, a list or an
// object past its cap left out, everything else dropped.
template <size_t N> Json keptFields(const Json &entry, const Field (&fields)[N])
{
    Json out = Json::object();
    for (const Field &f : fields) {
        const auto it = entry.find(f.name);
        if (it == entry.end())
            continue;
        if (it->is_string())
            out[f.name] = cut(it->get<std::string>(), f.cap);
        else if (!it->is_structured())
            out[f.name] = *it;
        else if (it->dump().size() <= f.cap)
            out[f.name] = *it;
    }
    return out;
}

struct QuotaUsed
{
    long long minute = 0, day = 0; // entries this minute, bytes today
};

QuotaUsed quotaUsed(Rpc &rpc)
{
    const auto used = rpc.db.row(
        "SELECT COALESCE(SUM(n), 0)::bigint AS minute, COALESCE(SUM(b), 0)::bigint AS day FROM (SELECT "
        "COUNT(*) "
        "FILTER (WHERE received_at > now() - interval '1 minute') AS n, SUM(octet_length(payload)) AS b FROM "
        "backend.ask_events WHERE user_email = $1 AND received_at > now() - interval '1 day' UNION ALL "
        "SELECT "
        "COUNT(*) FILTER (WHERE received_at > now() - interval '1 minute'), SUM(octet_length(payload)) FROM "
        "backend.ask_incidents WHERE user_email = $1 AND received_at > now() - interval '1 day' UNION ALL "
        "SELECT COUNT(*) FILTER (WHERE received_at > now() - interval '1 minute'), "
        "SUM(octet_length(payload)) "
        "FROM backend.ask_verdicts WHERE user_email = $1 AND received_at > now() - interval '1 day') u",
        {rpc.caller.email});
    return {(*used)["minute"].get<long long>(), (*used)["day"].get<long long>()};
}

void overQuota()
{
    throw RpcError(429, "quota_exceeded", "Too much telemetry for now. Try again later.");
}

// Refuses the batch when it would take the caller past the minute's entries or the day's bytes.
void withinQuota(Rpc &rpc, long long entries, long long bytes)
{
    const QuotaUsed used = quotaUsed(rpc);
    if (used.minute + entries > kEntriesPerMinute || used.day + bytes > kBytesPerDay)
        overQuota();
}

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

// The batch's entries with their known fields only, checked against the caller's quota.
template <size_t N>
std::vector<Json> keptBatch(Rpc &rpc, const Json &params, const char *key, const Field (&fields)[N])
{
    std::vector<Json> kept;
    long long bytes = 0;
    for (const Json &entry : batchOf(params, key)) {
        kept.push_back(keptFields(entry, fields));
        bytes += (long long)kept.back().dump().size();
    }
    withinQuota(rpc, (long long)kept.size(), bytes);
    return kept;
}

Json logEvents(Rpc &rpc, const Json &params)
{
    long long stored = 0, skipped = 0;
    for (const Json &event : keptBatch(rpc, params, "events", kEventFields)) {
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
    for (const Json &incident : keptBatch(rpc, params, "incidents", kIncidentFields)) {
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
    const Json kept = keptFields(params, kVerdictFields);
    const std::string payload = kept.dump();
    withinQuota(rpc, 1, (long long)payload.size());
    rpc.db.exec("INSERT INTO backend.ask_verdicts (user_email, event_uuid, payload) VALUES ($1, $2, $3)",
                {rpc.caller.email, eventUuid, payload});
    return counts(1, 0);
}

} // namespace

const char *const kAskTelemetrySchema[] = {
    "CREATE TABLE IF NOT EXISTS backend.ask_events (id BIGSERIAL PRIMARY KEY, user_email TEXT NOT NULL, "
    "event_uuid TEXT NOT NULL, company_guid TEXT NOT NULL, received_at TIMESTAMPTZ NOT NULL DEFAULT now(), "
    "payload TEXT NOT NULL)",
    "CREATE INDEX IF NOT EXISTS ask_events_uuid ON backend.ask_events (event_uuid, user_email)",
    "CREATE INDEX IF NOT EXISTS ask_events_caller ON backend.ask_events (user_email, received_at)",

    "CREATE TABLE IF NOT EXISTS backend.ask_incidents (id BIGSERIAL PRIMARY KEY, user_email TEXT NOT NULL, "
    "incident_uuid TEXT NOT NULL, event_uuid TEXT NOT NULL, company_guid TEXT NOT NULL, received_at "
    "TIMESTAMPTZ "
    "NOT NULL DEFAULT now(), payload TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS backend.ask_verdicts (id BIGSERIAL PRIMARY KEY, user_email TEXT NOT NULL, "
    "event_uuid TEXT NOT NULL, received_at TIMESTAMPTZ NOT NULL DEFAULT now(), payload TEXT NOT NULL)",
    "CREATE INDEX IF NOT EXISTS ask_incidents_caller ON backend.ask_incidents (user_email, received_at)",
    "CREATE INDEX IF NOT EXISTS ask_verdicts_caller ON backend.ask_verdicts (user_email, received_at)",
    nullptr,
};

void askTelemetryRoom(Rpc &rpc)
{
    const QuotaUsed used = quotaUsed(rpc);
    if (used.minute >= kEntriesPerMinute || used.day >= kBytesPerDay)
        overQuota();
}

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
