// N honest callers read a company and ask questions of it through the backend stand-in, first alone
// and then beside M attacking workspaces (each with four heavy reads at once: pg_sleep loops,
// oversized results, a huge cell, list binds of 1,000 names; and 50,000-name binds, WAL writes and
// settings reads, telemetry floods) and slow clients (heads and bodies that never end, from several
// addresses); prints the honest callers' latency percentiles for both runs (of the answered calls,
// and of every call with a refusal counted as failed), the share answered and what refused the
// rest, where the honest calls' time went (each call timed on a client of its own: connect, request
// out, first byte, end, beside the server's own split of its part), what the attackers were
// answered, and the backend's peak memory.
//
//   bench_backend_load [--dsn DSN] [--backend PATH] [--honest 8] [--attackers 9] [--slow-clients 200]
//                      [--seconds 20] [--log FILE] [--backend-arg ARG]...
//
// The database is ZUVO_TEST_PG_DSN unless --dsn is given; it needs the role maker that
// scripts/pg-test-cluster installs, so each company gets its reading login.

#include "services/cloud/company_schema_ddl.h"
#include "support/child_process.h"
#include "support/token_minter.h"
#include "timed_post.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <httplib.h>
#include <libpq-fe.h>
#include <map>
#include <mutex>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace zuvo;
using namespace zuvo::test;
using bench::timedPost;
using bench::TimedReply;
using Clock = std::chrono::steady_clock;

namespace {

struct Options
{
    std::string dsn;
    QString backend = QStringLiteral(ZUVO_BIN_DIR "/backend");
    int honest = 8, attackers = 9, slowClients = 200, seconds = 20; // attackers: workspaces
    std::string log;         // the backend's log; a file in /tmp unless given
    QStringList backendArgs; // more of the backend's own flags
};

bool exec(PGconn *db, const QString &sql)
{
    PGresult *r = PQexec(db, sql.toUtf8().constData());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    if (!ok)
        std::fprintf(stderr, "bench: %s\n  in %s\n", PQresultErrorMessage(r),
                     sql.left(120).toUtf8().constData());
    PQclear(r);
    return ok;
}

// The backend's peak resident memory so far, in MiB.
double peakMiB(qint64 pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return -1;
}

struct World
{
    std::string suffix;
    std::string honestAccount;
    std::vector<std::string> attackAccounts; // each given access to the attack company
    std::string honestCompany, attackCompany;
    QString honestSchema, attackSchema;
    std::vector<QString> honestUsers;
    std::vector<std::vector<QString>> attackUsers; // by attack account
};

QString schemaOf(const std::string &guid)
{
    return QStringLiteral("company_") + QString::fromStdString(guid).replace('-', '_');
}

bool makeCompany(PGconn *db, const std::string &account, const std::string &guid, const std::string &name)
{
    const QString schema = schemaOf(guid);
    bool ok =
        exec(db, QStringLiteral(
                     "INSERT INTO user_data.companies (company_guid, master_id, company_name, starting_from, "
                     "ending_at, account_id, sync_process) VALUES ('%1', 1, '%2', '20240401', '20250331', "
                     "'%3', 'complete')")
                     .arg(QString::fromStdString(guid), QString::fromStdString(name),
                          QString::fromStdString(account)));
    ok = ok && exec(db, QStringLiteral("CREATE SCHEMA ") + schema);
    for (const QString &s : CompanySchemaDdl::tablesBeforeUdfDescriptions(schema) +
                                CompanySchemaDdl::tablesAfterUdfDescriptions(schema) +
                                CompanySchemaDdl::readerRole(schema))
        ok = ok && exec(db, s);
    ok = ok &&
         exec(db, QStringLiteral(
                      "INSERT INTO %1.vouchers (voucher_guid, company_guid, master_id, date, voucher_type, "
                      "voucher_number, is_cancelled) SELECT 'v' || g, '%2', g, '2024' || lpad((4 + g % "
                      "9)::text, 2, '0') "
                      "|| '15', 'Sales', g::text, 0 FROM generate_series(1, 5000) g")
                      .arg(schema, QString::fromStdString(guid)));
    return ok;
}

// Each attack workspace's members: one per kind of attack it runs at once.
constexpr int kAttackersPerWorkspace = 7;

World makeWorld(PGconn *db, const Options &o)
{
    World w;
    w.suffix = QString::number(QRandomGenerator::global()->generate64(), 16)
                   .left(8)
                   .rightJustified(8, '0')
                   .toStdString();
    const QString suffix = QString::fromStdString(w.suffix);
    w.honestAccount = "bench-honest-" + w.suffix;
    w.honestCompany = w.suffix + "-0000-4000-8000-00000000000a";
    w.attackCompany = w.suffix + "-0000-4000-8000-00000000000b";
    w.honestSchema = schemaOf(w.honestCompany);
    w.attackSchema = schemaOf(w.attackCompany);
    auto account = [&](const std::string &id, const char *name) {
        exec(db,
             QStringLiteral("INSERT INTO user_data.accounts (account_id, account_name, owner_email) VALUES "
                            "('%1', '%2', 'owner-%1@example.com')")
                 .arg(QString::fromStdString(id), QLatin1String(name)));
    };
    auto member = [&](const std::string &id, const QString &email, bool owner) {
        exec(db, QStringLiteral(
                     "INSERT INTO user_data.account_members (account_id, user_email, role, status) VALUES "
                     "('%1', '%2', '%3', 'active')")
                     .arg(QString::fromStdString(id), email, owner ? "owner" : "viewer"));
    };
    account(w.honestAccount, "H");
    for (int i = 0; i < o.honest; ++i) {
        w.honestUsers.push_back(QStringLiteral("h%1-%2@example.com").arg(i).arg(suffix));
        member(w.honestAccount, w.honestUsers.back(), i == 0);
    }
    for (int a = 0; a < o.attackers; ++a) {
        w.attackAccounts.push_back("bench-attack-" + std::to_string(a) + "-" + w.suffix);
        account(w.attackAccounts.back(), "A");
        w.attackUsers.emplace_back();
        for (int i = 0; i < kAttackersPerWorkspace; ++i) {
            w.attackUsers.back().push_back(QStringLiteral("a%1-%2-%3@example.com").arg(a).arg(i).arg(suffix));
            member(w.attackAccounts.back(), w.attackUsers.back().back(), i == 0);
        }
    }
    if (!makeCompany(db, w.honestAccount, w.honestCompany, "Honest " + w.suffix) ||
        !makeCompany(db, w.attackAccounts.empty() ? w.honestAccount : w.attackAccounts[0], w.attackCompany,
                     "Attack " + w.suffix))
        std::fprintf(stderr, "bench: the companies could not be made\n");
    for (size_t a = 1; a < w.attackAccounts.size(); ++a)
        exec(db,
             QStringLiteral("INSERT INTO user_data.company_access (company_guid, account_id) VALUES ('%1', "
                            "'%2')")
                 .arg(QString::fromStdString(w.attackCompany), QString::fromStdString(w.attackAccounts[a])));
    return w;
}

void dropWorld(PGconn *db, const World &w)
{
    for (const QString &schema : {w.honestSchema, w.attackSchema}) {
        exec(db, QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(schema));
        for (const QString &s : CompanySchemaDdl::dropReaderRole(schema))
            exec(db, s);
    }
    exec(db, QStringLiteral("DELETE FROM user_data.company_access WHERE company_guid = '%1'")
                 .arg(QString::fromStdString(w.attackCompany)));
    std::vector<std::string> accounts = w.attackAccounts;
    accounts.push_back(w.honestAccount);
    for (const std::string &account : accounts) {
        exec(db, QStringLiteral("DELETE FROM user_data.companies WHERE account_id = '%1'")
                     .arg(QString::fromStdString(account)));
        exec(db, QStringLiteral("DELETE FROM user_data.account_members WHERE account_id = '%1'")
                     .arg(QString::fromStdString(account)));
        exec(db, QStringLiteral("DELETE FROM user_data.accounts WHERE account_id = '%1'")
                     .arg(QString::fromStdString(account)));
    }
}

// Why an honest call was refused, from its answer and, where answers read alike, the backend's log.
enum Source
{
    kQuestionBudget, // 503: the question passed its time (its wait for an engine included)
    kServerBusy,     // 503 "The server is busy": result memory, a quick read's place, or the connection
                     // guard before any method (its queue full, or the address's connections)
    kReadPlaces,     // 429 "The server is busy": no reading place free for the workspace
    kReadCaps,       // 429 "Too many queries at once": the caller's or the workspace's reads
    kCallsPerUser,   // 429 "Too many calls at once"
    kOtherRefusal,   // anything else that is not an answer
    kSources
};

struct Tally
{
    std::mutex mutex;
    std::vector<double> latenciesMs;
    std::map<std::string, int> answers; // "200", "429 busy", ...
    int refusedBy[kSources] = {};
    void add(const std::string &what, double ms = -1, int times = 1)
    {
        std::lock_guard lock(mutex);
        answers[what] += times;
        if (ms >= 0)
            latenciesMs.push_back(ms);
    }
    std::map<std::string, std::vector<double>> byMethod; // answered calls' latencies
    void answeredBy(const std::string &method, double ms)
    {
        std::lock_guard lock(mutex);
        byMethod[method].push_back(ms);
    }
    void refused(Source source)
    {
        std::lock_guard lock(mutex);
        ++refusedBy[source];
    }
    std::vector<std::pair<std::string, TimedReply>> lived; // honest calls by method, bodies dropped
    void keep(const std::string &method, TimedReply reply)
    {
        std::string().swap(reply.body);
        std::lock_guard lock(mutex);
        lived.emplace_back(method, std::move(reply));
    }
    int calls() const
    {
        int n = 0;
        for (const auto &[what, times] : answers)
            n += times;
        return n;
    }
};

Source sourceOf(const TimedReply &r)
{
    if (r.status == 0)
        return kOtherRefusal;
    const bool busy = r.body.find("\"code\":\"busy\"") != std::string::npos;
    const auto says = [&](const char *text) { return r.body.find(text) != std::string::npos; };
    if (r.status == 503 && busy && says("The question took too long"))
        return kQuestionBudget;
    if (r.status == 503 && busy && says("The server is busy"))
        return kServerBusy;
    if (r.status == 429 && says("The server is busy"))
        return kReadPlaces;
    if (r.status == 429 && says("Too many queries at once"))
        return kReadCaps;
    if (r.status == 429 && says("Too many calls at once"))
        return kCallsPerUser;
    return kOtherRefusal;
}

std::string answerOf(const TimedReply &r)
{
    if (r.status == 0)
        return "no answer (" + r.why + ")";
    if (r.status == 200)
        return "200";
    const auto at = r.body.find("\"code\":\"");
    return std::to_string(r.status) +
           (at == std::string::npos ? "" : " " + r.body.substr(at + 8, r.body.find('"', at + 8) - at - 8));
}

struct Caller
{
    int port = 0;
    std::string token, account;
    std::string from; // the loopback address this caller's connections come from
    TimedReply post(const std::string &method, const std::string &body, int timeoutSeconds = 60) const
    {
        return timedPost(from, port, "/v1/rpc/" + method,
                         {{"authorization", "Bearer " + token}, {"x-account-id", account}}, body,
                         timeoutSeconds);
    }
};

std::string plainQuestion(const std::string &company)
{
    return "{\"companyGuid\":\"" + company +
           "\",\"questionId\":\"sales_1\",\"fromDate\":\"20240401\",\"toDate\":\"20250331\"}";
}

void honestLoop(const Caller &c, const std::string &company, Clock::time_point until, Tally &tally)
{
    const std::string read =
        R"({"companyGuid":")" + company +
        R"(","sql":"SELECT voucher_type, COUNT(*) AS n FROM vouchers WHERE date >= $1 GROUP BY 1","args":["20240601"]})";
    const std::string question = plainQuestion(company);
    for (int i = 0; Clock::now() < until; ++i) {
        const auto start = Clock::now();
        const char *method = i % 3 == 0   ? "listAccountMembers"
                             : i % 3 == 1 ? "runReadQuery"
                                          : "runRavOzeQuestion";
        TimedReply r = c.post(method, i % 3 == 0 ? "{}" : i % 3 == 1 ? read : question);
        // Only answered calls count in the latency: a quick refusal is no answer.
        const std::string answer = answerOf(r);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        tally.add(method + std::string(": ") + answer, answer == "200" ? ms : -1.0);
        if (answer == "200")
            tally.answeredBy(method, ms);
        else
            tally.refused(sourceOf(r));
        tally.keep(method, std::move(r));
    }
}

// Heads that never end (or whole heads whose bodies never end), `atOnce` at once from one loopback
// address, a byte on each every second: the server's head and body deadlines must end them without
// a worker waiting on any.
void slowSenders(const std::string &from, int port, Clock::time_point until, Tally &tally, bool bodies,
                 size_t atOnce)
{
    const std::string kind = bodies ? "slow bodies" : "slow headers";
    const std::string head = "POST /v1/rpc/listMyAccounts HTTP/1.1\r\nHost: x\r\n";
    const std::string request =
        bodies ? head + "Content-Type: application/json\r\nContent-Length: 100000\r\n\r\n"
               : head + "X-Padding: ";
    struct Slow
    {
        int fd = -1;
        size_t sent = 0;
        Clock::time_point opened;
    };
    std::vector<Slow> open;
    auto connectOne = [&]() -> Slow {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in source{}, addr{};
        source.sin_family = addr.sin_family = AF_INET;
        inet_pton(AF_INET, from.c_str(), &source.sin_addr);
        addr.sin_port = htons(uint16_t(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(s, reinterpret_cast<sockaddr *>(&source), sizeof source) != 0 ||
            ::connect(s, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) {
            ::close(s);
            tally.add(kind + ": connect failed");
            return {};
        }
        // A slow body's head arrives at once.
        const size_t sent =
            bodies && ::send(s, request.data(), request.size(), MSG_NOSIGNAL) == ssize_t(request.size())
                ? request.size()
                : 0;
        return {s, sent, Clock::now()};
    };
    while (Clock::now() < until) {
        while (open.size() < atOnce)
            open.push_back(connectOne());
        for (Slow &s : open) {
            const char byte = s.sent < request.size() ? request[s.sent] : 'a';
            if (s.fd >= 0 && ::send(s.fd, &byte, 1, MSG_NOSIGNAL | MSG_DONTWAIT) == 1) {
                ++s.sent;
                continue;
            }
            if (s.fd >= 0) {
                ::close(s.fd);
                tally.add(
                    kind + " cut off after " +
                    std::to_string(
                        std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - s.opened).count()) +
                    " s");
            }
            s.fd = -1;
        }
        std::erase_if(open, [](const Slow &s) { return s.fd < 0; });
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    for (const Slow &s : open)
        ::close(s.fd);
    if (!open.empty())
        tally.add(kind + " still open at the end", -1, int(open.size()));
}

// A list bind of `count` names in one question: 1,000 is the most a company of few ledgers takes,
// 50,000 is refused before the engine runs.
std::string manyNamesQuestion(const std::string &company, int count)
{
    std::string names = "[";
    for (int i = 0; i < count; ++i)
        names += (i ? ", " : "") + std::string("Party ") + std::to_string(i);
    return "{\"companyGuid\":\"" + company +
           "\",\"questionId\":\"sales_1\",\"fromDate\":\"20240401\",\"toDate\":\"20250331\",\"binds\":{"
           "\"party_1\":\"" +
           names + "]\"}}";
}

// 200 events without a company, each with a large member the server does not keep.
std::string telemetryFlood(int round)
{
    std::string events;
    for (int i = 0; i < 200; ++i)
        events += std::string(i ? "," : "") + "{\"eventUuid\":\"flood-" + std::to_string(round) + "-" +
                  std::to_string(i) + "\",\"companyGuid\":\"\",\"questionText\":\"" + std::string(4000, 'q') +
                  "\",\"junk\":\"" + std::string(30000, 'j') + "\"}";
    return "{\"events\":[" + events + "]}";
}

// What each member of an attack workspace runs, over and over: the first four are its heavy reads.
enum Attack
{
    kSleep,
    kLargeResult,
    kLargeCell,
    kThousandNames,
    kFiftyThousandNames,
    kWritesAndSettings,
    kTelemetry,
    kAttackKinds
};
static_assert(kAttackKinds == kAttackersPerWorkspace);

void attackLoop(int kind, const Caller &c, const std::string &company, Clock::time_point until, Tally &tally)
{
    const std::string read = "{\"companyGuid\":\"" + company + "\",\"sql\":\"";
    const std::string sleep = read + "SELECT pg_sleep(30)\",\"args\":[]}";
    const std::string large =
        read + "SELECT repeat('x', 10000) AS w FROM generate_series(1, 100000)\",\"args\":[]}";
    const std::string cell = read + "SELECT repeat(chr(1), 60000000) AS w\",\"args\":[]}";
    const std::string writes[] = {
        read + "SELECT pg_logical_emit_message(false, 'x', repeat('x', 100000000))\",\"args\":[]}",
        read + "SELECT txid_current(), pg_notify('x', 'y')\",\"args\":[]}", read + "SHOW ALL\",\"args\":[]}"};
    const std::string thousand = manyNamesQuestion(company, 1000);
    const std::string fiftyThousand = manyNamesQuestion(company, 50000);
    static const char *names[] = {
        "pg_sleep: ",     "large result: ",        "large cell: ",     "1,000 names: ",
        "50,000 names: ", "writes and settings: ", "telemetry flood: "};
    for (int round = 0; Clock::now() < until; ++round) {
        const auto send = [&]() -> TimedReply {
            switch (kind) {
            case kSleep:
                return c.post("runReadQuery", sleep);
            case kLargeResult:
                return c.post("runReadQuery", large);
            case kLargeCell:
                return c.post("runReadQuery", cell);
            case kThousandNames:
                return c.post("runRavOzeQuestion", thousand);
            case kFiftyThousandNames:
                return c.post("runRavOzeQuestion", fiftyThousand);
            case kWritesAndSettings:
                return c.post("runReadQuery", writes[round % 3]);
            default:
                return c.post("logAskEvent", telemetryFlood(round));
            }
        };
        const TimedReply r = send();
        tally.add(names[kind] + answerOf(r));
    }
}

// Prints the calls' latency percentiles and answers; returns the p99 in ms.
double report(const char *title, Tally &t, int seconds)
{
    std::sort(t.latenciesMs.begin(), t.latenciesMs.end());
    auto pct = [&](double p) {
        return t.latenciesMs.empty() ? 0.0
                                     : t.latenciesMs[std::min(t.latenciesMs.size() - 1,
                                                              size_t(p * double(t.latenciesMs.size())))];
    };
    std::printf("%s: %zu calls (%.0f/s)  p50 %.1f ms  p90 %.1f ms  p99 %.1f ms  max %.1f ms\n", title,
                t.latenciesMs.size(), double(t.latenciesMs.size()) / seconds, pct(0.5), pct(0.9), pct(0.99),
                t.latenciesMs.empty() ? 0.0 : t.latenciesMs.back());
    for (const auto &[what, n] : t.answers)
        std::printf("    %-48s %d\n", what.c_str(), n);
    return pct(0.99);
}

// Lines of the backend's log from `offset` on that hold every one of `words`; moves `offset` past
// what was read when `advance`.
int logLines(const std::string &path, std::streamoff &offset, std::initializer_list<std::string> words,
             bool advance)
{
    std::ifstream log(path);
    log.seekg(offset);
    int n = 0;
    std::string line;
    while (std::getline(log, line))
        if (std::all_of(words.begin(), words.end(),
                        [&](const std::string &w) { return line.find(w) != std::string::npos; }))
            ++n;
    if (advance) {
        log.clear();
        log.seekg(0, std::ios::end);
        offset = log.tellg();
    }
    return n;
}

// The honest callers' share answered, their p99 over every call (a refused call counts as failed),
// and what refused the others, the read refusals that answer alike told apart by the backend's log
// lines for the honest company's reading login. Moves `logOffset` past this run's lines.
void reportHonest(const char *title, Tally &t, const std::string &logPath, std::streamoff &logOffset,
                  const std::string &honestRole)
{
    const int calls = t.calls();
    const int answered = int(t.latenciesMs.size());
    const std::vector<double> &all = t.latenciesMs; // sorted by report()
    const size_t at = calls ? std::min(size_t(calls) - 1, size_t(0.99 * calls)) : 0;
    std::printf("%s: %d calls, %d answered (%.1f %%); p99 over all calls ", title, calls, answered,
                calls ? 100.0 * answered / calls : 0.0);
    if (calls == 0 || at >= all.size())
        std::printf("FAILED (more than 1 %% refused; a refusal counts as failed)\n");
    else
        std::printf("%.1f ms (a refusal counts as failed)\n", all[at]);
    std::printf("    p99 of the answered calls by method:");
    for (auto &[method, ms] : t.byMethod) {
        std::sort(ms.begin(), ms.end());
        std::printf(" %s %.1f ms (%zu)", method.c_str(),
                    ms[std::min(ms.size() - 1, size_t(0.99 * ms.size()))], ms.size());
    }
    std::printf("\n");
    const std::string role = "(" + honestRole + ")";
    const int memory = logLines(logPath, logOffset, {"no memory left for results", role}, false);
    const int quick = logLines(logPath, logOffset, {"too slow for the quick reads' places", role}, true);
    const int *r = t.refusedBy;
    // The guard's refusal reads as the reads' own: what the log does not name came from the door.
    std::printf("    refused: question past its time (503) %d; result memory (503) %d; quick read past 2 s "
                "without a heavy place (503) %d; at the door (503, worker queue full or the address's "
                "connections) %d; reading places (429) %d; caller's or workspace's reads (429) %d; calls "
                "per user (429) %d; other %d\n",
                r[kQuestionBudget], memory, quick, r[kServerBusy] - memory - quick, r[kReadPlaces],
                r[kReadCaps], r[kCallsPerUser], r[kOtherRefusal]);
}

// Where the honest calls' time went: on the caller's side the connect (a SYN sent again waits a
// second, then two more), the request out, the wait for the reply's first byte and the rest of the
// reply; on the server's, from its Server-Timing header, the request read in at the door, the wait
// for a worker and the call served. What the server does not name before the first byte is the
// kernel's accept queue and the reply's way back.
void reportLived(Tally &t, size_t slowest)
{
    struct Split
    {
        double total, connect, send, firstByte, rest, door, queue, serve, unnamed, own, beyond;
        int syns;
        const std::string *method;
        int status;
    };
    std::vector<Split> splits;
    for (const auto &[method, r] : t.lived) {
        if (r.connected < 0)
            continue;
        const double sent = std::max(r.sent, r.connected), first = std::max(r.firstByte, sent);
        const double end = std::max(r.ended, first);
        Split s{end, r.connected, sent - r.connected, first - sent, end - first, 0, 0, 0, 0,
                0,   0,           r.synRetransmits,   &method,      r.status};
        for (const auto &[name, ms] : r.serverTiming)
            (name == "read" ? s.door : name == "queue" ? s.queue : s.serve) += ms;
        s.unnamed = std::max(0.0, first - r.connected - s.door - s.queue - s.serve);
        s.own = std::min(s.unnamed, r.ownWait);
        s.beyond = s.unnamed - s.own;
        splits.push_back(s);
    }
    if (splits.empty())
        return;
    const auto p99 = [&](double Split::*part) {
        std::vector<double> v;
        for (const Split &s : splits)
            v.push_back(s.*part);
        std::sort(v.begin(), v.end());
        return v[std::min(v.size() - 1, size_t(0.99 * double(v.size())))];
    };
    const int withSyns =
        int(std::count_if(splits.begin(), splits.end(), [](const Split &s) { return s.syns > 0; }));
    std::printf(
        "    p99 of each part: connect %.1f ms, request out %.1f ms, to the first byte %.1f ms (the "
        "server's: "
        "door %.1f, waiting for a worker %.1f, serving %.1f; unnamed %.1f: the caller's own wait for a "
        "core %.1f, the rest %.1f), rest of the reply %.1f ms; %d of %zu connects sent a SYN again\n",
        p99(&Split::connect), p99(&Split::send), p99(&Split::firstByte), p99(&Split::door),
        p99(&Split::queue), p99(&Split::serve), p99(&Split::unnamed), p99(&Split::own), p99(&Split::beyond),
        p99(&Split::rest), withSyns, splits.size());
    std::sort(splits.begin(), splits.end(), [](const Split &a, const Split &b) { return a.total > b.total; });
    for (size_t i = 0; i < std::min(slowest, splits.size()); ++i) {
        const Split &s = splits[i];
        std::printf(
            "    %8.1f ms %s %d: connect %.1f (%d SYNs again), out %.1f, first byte after %.1f (door "
            "%.1f, worker wait %.1f, serving %.1f, unnamed %.1f of which the caller's own wait %.1f), rest "
            "%.1f\n",
            s.total, s.method->c_str(), s.status, s.connect, s.syns, s.send, s.firstByte, s.door, s.queue,
            s.serve, s.unnamed, s.own, s.rest);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Options o;
    if (const char *env = std::getenv("ZUVO_TEST_PG_DSN"))
        o.dsn = env;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--help") {
            std::puts("bench_backend_load [--dsn DSN] [--backend PATH] [--honest N] [--attackers M] "
                      "[--slow-clients K] [--seconds S] [--log FILE] [--backend-arg ARG]...\n"
                      "  honest callers' latency alone and beside M attacking workspaces (pg_sleep loops, "
                      "oversized\n"
                      "  results, a huge cell, 1,000- and 50,000-name list binds, WAL writes and settings "
                      "reads,\n"
                      "  telemetry floods) and K slow clients, and the backend's peak memory; the share of\n"
                      "  honest calls answered, their p99 over every call (a refusal counts as failed) and\n"
                      "  what refused the others, and where their time went (connect, request out,\n"
                      "  first byte, end; the server's door, wait for a worker, serving); the\n"
                      "  backend's log goes to FILE (default in /tmp); each --backend-arg is passed on to\n"
                      "  the backend (e.g. --backend-arg --log-readers --backend-arg 5);\n"
                      "  database from ZUVO_TEST_PG_DSN");
            return 0;
        } else if (a == "--dsn") {
            o.dsn = next();
        } else if (a == "--backend") {
            o.backend = QString::fromStdString(next());
        } else if (a == "--honest") {
            o.honest = std::clamp(std::atoi(next().c_str()), 1, 250); // an address each
        } else if (a == "--attackers") {
            o.attackers = std::clamp(std::atoi(next().c_str()), 0, 250);
        } else if (a == "--slow-clients") {
            o.slowClients = std::max(0, std::atoi(next().c_str()));
        } else if (a == "--log") {
            o.log = next();
        } else if (a == "--backend-arg") {
            o.backendArgs << QString::fromStdString(next());
        } else if (a == "--seconds") {
            o.seconds = std::max(1, std::atoi(next().c_str()));
        } else {
            std::fprintf(stderr, "unknown argument %s (see --help)\n", a.c_str());
            return 2;
        }
    }
    if (o.dsn.empty()) {
        std::fprintf(stderr, "no database: give --dsn or ZUVO_TEST_PG_DSN\n");
        return 2;
    }
    PGconn *db = PQconnectdb(o.dsn.c_str());
    if (PQstatus(db) != CONNECTION_OK) {
        std::fprintf(stderr, "cannot connect: %s", PQerrorMessage(db));
        return 1;
    }
    PQsetNoticeProcessor(
        db, [](void *, const char *) {}, nullptr);

    TokenMinter minter;
    httplib::Server keys;
    const std::string jwks = minter.jwks().toStdString();
    keys.Get("/.well-known/jwks.json", [&](const httplib::Request &, httplib::Response &res) {
        res.set_content(jwks, "application/json");
    });
    const int keysPort = keys.bind_to_any_port("127.0.0.1");
    std::thread keysThread([&] { keys.listen_after_bind(); });

    QProcess backend;
    backend.setProcessChannelMode(QProcess::SeparateChannels);
    // The log tells apart the read refusals that answer alike; kept for a look afterwards.
    const std::string logPath =
        o.log.empty() ? "/tmp/bench_backend_load-" + std::to_string(::getpid()) + ".log" : o.log;
    std::streamoff logOffset = 0;
    backend.setStandardErrorFile(QString::fromStdString(logPath));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZUVO_BACKEND_DSN"), QString::fromStdString(o.dsn));
    backend.setProcessEnvironment(env);
    backend.start(o.backend,
                  QStringList{"--port", "0", "--jwks-url",
                              QStringLiteral("http://127.0.0.1:%1/.well-known/jwks.json").arg(keysPort),
                              "--issuer", TokenMinter::kIssuer, "--client-id", TokenMinter::kClientId} +
                      o.backendArgs);
    QByteArray said;
    const quint16 port = backend.waitForStarted() ? zuvo::test::announcedPort(backend, said) : 0;
    if (port == 0) {
        std::fprintf(stderr, "the backend did not start\n");
        return 1;
    }
    const std::string origin = "http://127.0.0.1:" + std::to_string(port);
    const World w = makeWorld(db, o);
    // Each honest caller comes from an address of its own and each attacking workspace from one, as
    // they would from the network: the server's cap on one address's connections is no share of the
    // others'.
    auto caller = [&](const QString &email, const std::string &account, const std::string &from) {
        return Caller{port, minter.token(email, 24 * 3600).toStdString(), account, from};
    };

    // The honest company's engine copy is made before anything is measured.
    caller(w.honestUsers[0], w.honestAccount, "127.0.1.1")
        .post("runRavOzeQuestion", plainQuestion(w.honestCompany));
    std::printf("backend_load: %d honest callers, %d attacking workspaces of %d, %d slow clients, %d s per "
                "run, %u cores\n",
                o.honest, o.attackers, kAttackersPerWorkspace, o.slowClients, o.seconds,
                std::thread::hardware_concurrency());
    std::printf("backend log: %s\n", logPath.c_str());
    for (int run = 0; run < 2; ++run) {
        const bool attacked = run == 1 && (o.attackers > 0 || o.slowClients > 0);
        Tally honest, attacks;
        const auto until = Clock::now() + std::chrono::seconds(o.seconds);
        std::vector<std::thread> threads;
        for (int i = 0; i < o.honest; ++i)
            threads.emplace_back(
                honestLoop,
                caller(w.honestUsers[size_t(i)], w.honestAccount, "127.0.1." + std::to_string(1 + i)),
                w.honestCompany, until, std::ref(honest));
        if (attacked) {
            for (size_t a = 0; a < w.attackAccounts.size(); ++a)
                for (int kind = 0; kind < kAttackKinds; ++kind)
                    threads.emplace_back(attackLoop, kind,
                                         caller(w.attackUsers[a][size_t(kind)], w.attackAccounts[a],
                                                "127.0.2." + std::to_string(1 + a)),
                                         w.attackCompany, until, std::ref(attacks));
            // Slow clients come from addresses of their own, as they would from the network, 32 to
            // an address, heads and bodies in turn.
            for (int left = o.slowClients, i = 0; left > 0; left -= 32, ++i)
                threads.emplace_back(slowSenders, "127.0.0." + std::to_string(2 + i), port, until,
                                     std::ref(attacks), i % 2 == 1, size_t(std::min(left, 32)));
        }
        for (std::thread &t : threads)
            t.join();
        const char *title = attacked ? "honest, attacked" : "honest, alone   ";
        const double p99 = report(title, honest, o.seconds);
        if (attacked)
            report("attackers       ", attacks, o.seconds);
        reportHonest(title, honest, logPath, logOffset, w.honestSchema.toStdString() + "_reader");
        reportLived(honest, 10);
        if (attacked) {
            const int calls = honest.calls();
            const int refused = calls - int(honest.latenciesMs.size());
            std::printf("honest p99 beside the attackers: %.1f ms over the answered calls (goal: under 1000 "
                        "ms); %d of %d calls (%.1f %%) not answered\n",
                        p99, refused, calls, calls ? 100.0 * refused / calls : 0.0);
        }
        std::printf("backend peak memory after this run: %.1f MiB\n", peakMiB(backend.processId()));
        if (run == 0 && o.attackers == 0 && o.slowClients == 0)
            break;
    }

    backend.terminate();
    backend.waitForFinished(5000);
    keys.stop();
    keysThread.join();
    dropWorld(db, w);
    PQfinish(db);
    return 0;
}
