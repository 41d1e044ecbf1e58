// The backend stand-in: "/v1/rpc/" + method on loopback, callers identified only by a user-pool
// token whose signature and expiry check out, answers from the cloud database.
#include "arrival_hold.h"
#include "call_times.h"
#include "demo_books.h"
#include "demo_seeder.h"
#include "guarded_server.h"
#include "json_limits.h"
#include "occupancy.h"
#include "rav_oze/engine_host.h"
#include "rav_oze/question_decode.h"
#include "read_query.h"
#include "rpc.h"
#include "services/cloud/shared_cloud_schema.h"

#include <cstdio>
#include <cstdlib>
#include <httplib.h>
#include <iostream>
#include <malloc.h>
#include <map>
#include <memory>
#include <mutex>
#include <sqlite3.h>
#include <thread>

using namespace backend;

namespace {

const char *kHelp = R"(backend — the local stand-in of the backend JSON-RPC service

  --port N          port on 127.0.0.1 (required; 0 picks a free one, named by the first line
                    printed on standard output)
  --dsn TEXT        libpq connection string of the cloud database; better given in
                    ZUVO_BACKEND_DSN, so its password stays out of the process list
  --jwks-url URL    the user pool's signing keys (…/.well-known/jwks.json) (required)
  --issuer URL      the pool's token issuer, "iss" of every token taken (required)
  --client-id ID    the app client the tokens must be issued to (required)
  --pool-url URL    the pool's API address, asked for the e-mail of an access token's user
                    (default: the issuer's origin)
  --demo-vouchers N seed each sample company with at most N vouchers (optional; tests, quick stacks)
  --demo-books-from YYYYMMDD
                    the sample companies' books start that day (optional; tests); by default they
                    run up to the current month
  --log-arrivals    also log "<email> <method> received" when a signed call arrives (tests)
  --hold-replies METHOD:N
                    calls of METHOD wait until N of them have arrived, for at most 10 s (tests)
  --reader-idle-seconds N
                    close a reading connection unused for N seconds (default 60)
  --read-memory-mb N
                    the results of runReadQuery held at once, in MB (default 192)
  --read-max-rows N the rows one runReadQuery may answer (default 200000; tests lower it)
  --read-max-bytes N
                    the bytes of one runReadQuery's rows (default 33554432; tests lower it)
  --reads-at-once N runReadQuery statements under way at once (default: half the workers), and
                    half as many again kept for the workspaces whose reads end quickly
  --stream-page-rows N
                    the movement lines the stock pass hands over at a time (default 8192; tests
                    lower it)
  --stream-readers N
                    the connections that read one stock pass's lines at once, sharing one
                    snapshot (default 3)
  --stream-snapshot-refused
                    the stock pass's other connections ask for a snapshot the server does not
                    know, so the pass reads on its first alone (tests)
  --read-wall-ms N  a runReadQuery statement still running after N ms is cancelled (default 5000)
  --head-ms N       a connection whose request line and headers have not all arrived N ms after
                    it was let in is closed (default 5000; tests shorten it)
  --body-ms N       the time a body has to arrive, plus a second per 64 KB of it (default 5000;
                    tests shorten it)
  --question-ms N   a runRavOzeQuestion still running N ms after it started (its reads included)
                    is cancelled and answers "busy" (default 10000)
  --engines N       report engines answering questions at once, each with its own books copy
                    (default: half the cores the program may run on, 3 to 8); a workspace's
                    questions run on all but one of them at most
  --engine-stall KEY
                    the engine runs a statement that never ends on its own before each answer of
                    report KEY, so only the question's deadline stops it (tests)
  --readers N       threads reading requests in (default: a quarter of the cores, 2 to 8)
  --reader-boost N  nice steps above the workers for the threads that take requests in, where the
                    system allows it (default 0: the workers')
  --log-readers N   each request reader, and the accepting thread, logs every N seconds what it
                    took in, its time on a core and its wait for one
  --help            this text

  backend --seed-demo [--force] [--company KEY] [--demo-vouchers N] [--demo-books-from YYYYMMDD]
                    seeds the sample companies (or the one named) and ends; --force seeds
                    complete ones again (database from ZUVO_BACKEND_DSN)

Answers POST /v1/rpc/<method> with {"ok":true,"data":{…}} or {"ok":false,"error":{"code","message"}}.
"runReadQuery" logs in as the company's reading role, which the schema set-up makes.
"demoSeed" runs zuvo-demo-seed (beside this program) as `zuvo-demo-seed --company KEY` (database
from ZUVO_BACKEND_DSN), one sample company at a time, a few at once; their progress is in this log.
)";

constexpr int kCallsPerUser = 8; // at once; past it "busy"
constexpr size_t kTelemetryBytes = 8 * 1024 * 1024;
// 200 events of up to 500 result rows each.
const standin::JsonLimits kTelemetryLimits{kTelemetryBytes, 64, 1000, 10000, 4000000};

bool validUtf8(const std::string &text)
{
    const auto *s = reinterpret_cast<const unsigned char *>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > n)
            return false;
        unsigned int cp = len == 1 ? c : c & (0x7F >> len);
        for (size_t k = 1; k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // No overlong forms, surrogates or values past U+10FFFF.
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
            cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

// `backend --seed-demo`: the sample companies named (every one without --company), a few at once.
int seedAll(int argc, char **argv)
{
    bool force = false;
    uint32_t cap = 0;
    std::string booksFrom;
    std::vector<std::string> keys;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--company" && i + 1 < argc)
            keys.push_back(argv[++i]);
        else if (a == "--force")
            force = true;
        else if (a == "--demo-vouchers" && i + 1 < argc)
            cap = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        else if (a == "--demo-books-from" && i + 1 < argc)
            booksFrom = argv[++i];
    }
    const char *dsn = std::getenv("ZUVO_BACKEND_DSN");
    if (!dsn || !*dsn) {
        std::fprintf(stderr, "[DEMO] no database (ZUVO_BACKEND_DSN)\n");
        return 2;
    }
    if (keys.empty())
        for (const DemoBook &book : demoBooks())
            keys.push_back(book.key);
    DemoSeeder seeder(dsn, cap, booksFrom);
    seeder.start(std::move(keys), force);
    while (seeder.running())
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return 0;
}

const char *kOwnSchema[] = {
    "ALTER TABLE user_data.account_members ADD COLUMN IF NOT EXISTS permissions TEXT",
    "ALTER TABLE user_data.account_members ADD COLUMN IF NOT EXISTS invitation_email_status TEXT NOT NULL "
    "DEFAULT "
    "'not_sent'",
    "ALTER TABLE user_data.account_members ADD COLUMN IF NOT EXISTS invitation_email_sent_at TIMESTAMP",
    "ALTER TABLE user_data.account_members ADD COLUMN IF NOT EXISTS invitation_email_error TEXT",
    "CREATE SCHEMA IF NOT EXISTS backend",
    "CREATE TABLE IF NOT EXISTS backend.notifications (id BIGSERIAL PRIMARY KEY, user_email TEXT NOT NULL, "
    "kind TEXT "
    "NOT NULL DEFAULT '', title TEXT NOT NULL DEFAULT '', body TEXT NOT NULL DEFAULT '', company_guid TEXT, "
    "read "
    "BOOLEAN NOT NULL DEFAULT false, created_at TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP)",
    "CREATE TABLE IF NOT EXISTS backend.company_types (company_guid TEXT PRIMARY KEY, company_type TEXT NOT "
    "NULL, "
    "updated_at TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP)",
    "CREATE TABLE IF NOT EXISTS backend.demo_companies (company_guid TEXT PRIMARY KEY, sample_key TEXT NOT "
    "NULL)",
    "ALTER TABLE backend.demo_companies ADD COLUMN IF NOT EXISTS position INT NOT NULL DEFAULT 0",
};

void reply(httplib::Response &res, int status, const Json &body)
{
    res.status = status;
    res.set_content(body.dump(-1, ' ', false, Json::error_handler_t::replace),
                    "application/json; charset=utf-8");
}

void fail(httplib::Response &res, int status, const std::string &code, const std::string &message)
{
    reply(res, status, Json{{"ok", false}, {"error", {{"code", code}, {"message", message}}}});
}

void prepareSchema(Db &db)
{
    // The same lock the sync takes for this schema, so concurrent starts never race on the DDL.
    auto conn = db.acquire();
    conn->exec("SELECT pg_advisory_lock(hashtext('zuvo:user_data'))");
    try {
        for (const QString &sql : zuvo::SharedCloudSchema::statements())
            conn->exec(sql.toStdString());
        for (const char *sql : kOwnSchema)
            conn->exec(sql);
        for (const char *const *sql = kAskTelemetrySchema; *sql; ++sql)
            conn->exec(*sql);
        for (const std::string &sql : ReadQueryRunner::schemaStatements())
            conn->exec(sql);
        int position = 0;
        for (const DemoBook &book : demoBooks())
            conn->exec(
                "INSERT INTO backend.demo_companies (company_guid, sample_key, position) VALUES ($1, $2, $3) "
                "ON CONFLICT (company_guid) DO UPDATE SET sample_key = EXCLUDED.sample_key, position = "
                "EXCLUDED.position",
                {book.guid, book.key, std::to_string(++position)});
    } catch (...) {
        conn->exec("SELECT pg_advisory_unlock(hashtext('zuvo:user_data'))");
        throw;
    }
    conn->exec("SELECT pg_advisory_unlock(hashtext('zuvo:user_data'))");
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::string(argv[1]) == "--seed-demo")
        return seedAll(argc, argv);
    uint32_t demoVouchers = 0;
    std::string demoBooksFrom;
    int port = -1;
    std::string dsn, jwks, issuer, clientId, poolUrl;
    Settings settings;
    bool logArrivals = false;
    ArrivalHold hold;
    ReadLimits readLimits;
    std::chrono::milliseconds questionBudget = QuestionDeadline::kBudget;
    standin::ServerLimits limits;
    // Reads hold their worker while the server works; half of the workers stay for other calls.
    readLimits.atOnce = std::max(2, standin::workersForThisMachine() / 2);
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--help") {
            std::cout << kHelp;
            return 0;
        } else if (a == "--port") {
            port = std::atoi(next().c_str());
        } else if (a == "--dsn") {
            dsn = next();
        } else if (a == "--jwks-url") {
            jwks = next();
        } else if (a == "--issuer") {
            issuer = next();
        } else if (a == "--client-id") {
            clientId = next();
        } else if (a == "--pool-url") {
            poolUrl = next();
        } else if (a == "--demo-vouchers") {
            demoVouchers = static_cast<uint32_t>(std::strtoul(next().c_str(), nullptr, 10));
        } else if (a == "--demo-books-from") {
            demoBooksFrom = next();
        } else if (a == "--log-arrivals") {
            logArrivals = true;
        } else if (a == "--reader-idle-seconds") {
            readLimits.idleClose = std::chrono::seconds(std::max(1, std::atoi(next().c_str())));
        } else if (a == "--reads-at-once") {
            readLimits.atOnce = std::max(2, std::atoi(next().c_str()));
        } else if (a == "--question-ms") {
            questionBudget = std::chrono::milliseconds(std::max(1, std::atoi(next().c_str())));
        } else if (a == "--engines") {
            EngineHost::instance().setEngines(std::max(1, std::atoi(next().c_str())));
        } else if (a == "--engine-stall") {
            EngineHost::instance().stallForTest(next());
        } else if (a == "--read-memory-mb") {
            readLimits.memoryBudget = size_t(std::max(1, std::atoi(next().c_str()))) * 1024 * 1024;
        } else if (a == "--read-max-rows") {
            readLimits.maxRows = size_t(std::max(1L, std::atol(next().c_str())));
        } else if (a == "--read-max-bytes") {
            readLimits.maxBytes = size_t(std::max(1024L, std::atol(next().c_str())));
        } else if (a == "--stream-page-rows") {
            readLimits.streamPageRows = std::max(1, std::atoi(next().c_str()));
        } else if (a == "--stream-readers") {
            readLimits.streamReaders = std::max(1, std::atoi(next().c_str()));
        } else if (a == "--stream-snapshot-refused") {
            readLimits.streamSnapshotRefused = true;
        } else if (a == "--read-wall-ms") {
            readLimits.wallClock = std::chrono::milliseconds(std::max(1, std::atoi(next().c_str())));
        } else if (a == "--head-ms") {
            limits.headerDeadline = std::chrono::milliseconds(std::max(1, std::atoi(next().c_str())));
        } else if (a == "--body-ms") {
            limits.bodyDeadline = std::chrono::milliseconds(std::max(1, std::atoi(next().c_str())));
        } else if (a == "--readers") {
            limits.readers = std::max(1, std::atoi(next().c_str()));
        } else if (a == "--reader-boost") {
            limits.readerBoost = std::clamp(std::atoi(next().c_str()), 0, 19);

        } else if (a == "--log-readers") {
            limits.readerReport = std::chrono::seconds(std::max(1, std::atoi(next().c_str())));
        } else if (a == "--hold-replies") {
            if (!hold.parse(next())) {
                std::cerr << "--hold-replies takes METHOD:N\n" << kHelp;
                return 2;
            }
        } else {
            std::cerr << "unknown argument " << a << "\n" << kHelp;
            return 2;
        }
    }
    if (dsn.empty())
        if (const char *fromEnv = std::getenv("ZUVO_BACKEND_DSN"))
            dsn = fromEnv;
    if (port < 0 || port > 65535 || dsn.empty() || jwks.empty() || issuer.empty() || clientId.empty()) {
        std::cerr << kHelp;
        return 2;
    }

    // Large buffers (a query's reply) go straight back to the system when freed, instead of
    // staying in each worker's heap after an oversized result.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
    // The engines' SQLite threads answer at once; SQLite's count of its memory would make every
    // allocation of theirs take one process-wide lock, which nothing here reads.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    Db db(dsn);
    try {
        prepareSchema(db);
    } catch (const std::exception &e) {
        std::cerr << "[backend] cannot prepare the database: " << e.what() << "\n";
        return 1;
    }
    DemoSeeder demo(dsn, demoVouchers, demoBooksFrom);
    settings.demo = &demo;
    ReadQueryRunner reads(db, readLimits);
    settings.reads = &reads;
    JwtVerifier verifier(jwks, issuer, clientId, poolUrl);
    Occupancy calls; // by caller: calls under way
    MethodTable methods;
    addWorkspaceMethods(methods);
    addCompanyMethods(methods);
    addBookMethods(methods);
    addStockAndVoucherMethods(methods);
    addOnbMethods(methods);
    addRavOzeMethods(methods, questionBudget);
    addAskTelemetryMethods(methods);
    addDrilldownMethods(methods);

    // Telemetry batches may reach 8 MB; other bodies past the JSON limit below get its clear answer.
    limits.maxBody = kTelemetryBytes;
    standin::GuardedServer server(limits);
    server.set_error_handler([](const httplib::Request &, httplib::Response &res) {
        // Only the server's own refusal of a long body: a method's 413 keeps its answer.
        if (res.status == 413 && res.body.empty())
            fail(res, 413, "payload_too_large", "The body is larger than 8 MB.");
    });
    server.Post(R"(/v1/rpc/([A-Za-z0-9_]+))", [&](const httplib::Request &req, httplib::Response &res) {
        const std::string method = req.matches[1];
        const auto found = methods.find(method);
        if (found == methods.end())
            return fail(res, 404, "unknown_method", "No method " + method);
        const std::string auth = req.get_header_value("authorization");
        std::string why;
        const auto caller =
            auth.rfind("Bearer ", 0) == 0 ? verifier.verify(auth.substr(7), &why) : std::nullopt;
        if (!caller) {
            std::fprintf(stderr, "[backend] %s refused: %s\n", method.c_str(),
                         why.empty() ? "no token" : why.c_str());
            return fail(res, 401, "unauthenticated", "Sign in again.");
        }
        // A caller with as many calls under way as it may have is refused before its body is read.
        const Seat slot(calls, caller->email, kCallsPerUser);
        if (!slot.taken())
            return fail(res, 429, "busy", "Too many calls at once. Try again shortly.");
        if (isAskTelemetryMethod(method)) {
            try {
                auto conn = db.acquire();
                Rpc rpc{*caller, {}, *conn, settings, {}};
                askTelemetryRoom(rpc);
            } catch (const RpcError &e) {
                std::fprintf(stderr, "[backend] %s %s %s\n", caller->email.c_str(), method.c_str(),
                             e.code.c_str());
                return fail(res, e.status, e.code, e.what());
            } catch (const std::exception &e) {
                std::fprintf(stderr, "[backend] %s %s failed: %s\n", caller->email.c_str(), method.c_str(),
                             e.what());
                return fail(res, 500, "internal", "The server could not answer.");
            }
        }
        if (const std::string breach = standin::jsonLimitBreach(
                req.body, isAskTelemetryMethod(method) ? kTelemetryLimits : standin::JsonLimits{});
            !breach.empty()) {
            std::fprintf(stderr, "[backend] %s %s refused: %s\n", caller->email.c_str(), method.c_str(),
                         breach.c_str());
            return fail(res, 400, "bad_request", "The body is too large or too deeply nested.");
        }
        // A question's binds may hold megabytes of names: they are parsed by the method once the
        // caller's workspace and company have passed their checks.
        std::string_view deferred;
        std::string rest;
        if (const auto span =
                method == "runRavOzeQuestion" ? standin::topLevelMember(req.body, "binds") : std::nullopt) {
            deferred = std::string_view(req.body).substr(span->first, span->second - span->first);
            rest = req.body.substr(0, span->first) + "null" + req.body.substr(span->second);
        }
        Json params;
        try {
            params = req.body.empty() ? Json::object() : Json::parse(deferred.empty() ? req.body : rest);
        } catch (const std::exception &) {
            return fail(res, 400, "bad_request", "The body is not JSON.");
        }
        if (!params.is_object())
            return fail(res, 400, "bad_request", "The parameters must be an object.");
        const std::string accountId = req.get_header_value("x-account-id");
        if (!validUtf8(accountId))
            return fail(res, 400, "bad_request", "The account header is not UTF-8 text.");
        if (logArrivals)
            std::fprintf(stderr, "[backend] %s %s received\n", caller->email.c_str(), method.c_str());
        hold.arrive(method);
        const auto callStart = std::chrono::steady_clock::now();
        const double callCpu = CallTimes::threadCpuMs(), callQueued = CallTimes::runQueueMs();
        CallTimes::here() = {};
        try {
            // A workspace known to read quickly finds one of the connections kept for such callers.
            auto conn = db.acquire(!accountId.empty() && reads.knownQuick(accountId));
            Rpc rpc{*caller, accountId, *conn, settings, {}, deferred};
            canonicalCompanyGuid(params);
            Json data = found->second(rpc, params);
            // Where the call's time went: its thread's work and its wait for a core, an engine's
            // turn, the books' reads.
            const CallTimes &t = CallTimes::here();
            std::fprintf(stderr,
                         "[backend] %s %s ok in %.1f ms (cpu %.1f ms, waiting for a core %.1f ms; engine "
                         "turn waited %.1f ms, ran %.1f ms; %d reads in %.1f ms)\n",
                         caller->email.c_str(), method.c_str(), msSince(callStart),
                         CallTimes::threadCpuMs() - callCpu, CallTimes::runQueueMs() - callQueued,
                         t.engineWaitMs, t.engineRunMs, t.reads, t.readsMs);
            if (!rpc.rawData.empty()) {
                res.status = 200;
                // Wrapped where it lies: a page of rows is tens of MB, and every copy of it touches
                // fresh memory.
                rpc.rawData.insert(0, "{\"ok\":true,\"data\":");
                rpc.rawData += '}';
                res.body = std::move(rpc.rawData);
                res.set_header("Content-Type", "application/json; charset=utf-8");
            } else {
                reply(res, 200, Json{{"ok", true}, {"data", data}});
            }
        } catch (const RpcError &e) {
            std::fprintf(stderr, "[backend] %s %s %s\n", caller->email.c_str(), method.c_str(),
                         e.code.c_str());
            fail(res, e.status, e.code, e.what());
        } catch (const DbError &e) {
            std::fprintf(stderr, "[backend] %s %s database: %s\n", caller->email.c_str(), method.c_str(),
                         e.what());
            if (e.sqlState() == "42P01" || e.sqlState() == "3F000")
                fail(res, 404, "not_synced", "This company has no cloud data yet.");
            else
                fail(res, 500, "internal", "The server could not answer.");
        } catch (const std::exception &e) {
            std::fprintf(stderr, "[backend] %s %s failed: %s\n", caller->email.c_str(), method.c_str(),
                         e.what());
            fail(res, 500, "internal", "The server could not answer.");
        }
    });
    // Bound before it is named: whoever starts this server with port 0 learns a port it already holds.
    const int bound = port == 0 ? server.bind_to_any_port("127.0.0.1")
                                : (server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) {
        std::fprintf(stderr, "[backend] cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::fprintf(stderr, "[backend] serving %zu methods on 127.0.0.1:%d\n", methods.size(), bound);
    std::printf("[backend] listening on http://127.0.0.1:%d\n", bound);
    std::fflush(stdout);
    return server.listen_after_bind() ? 0 : 1;
}
