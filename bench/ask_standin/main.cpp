// The stand-in's question runner in process over a large synced company: the questions a user waits
// on in the ask panel, each run whole (request, decoded question, provider, reply) against the
// company's cloud schema, after one warm-up run that fills the engine's books copy.
//
//   bench_ask_standin [--dsn "host=... user=... password=..."] [--vouchers 50000] [--company-guid GUID]
//                     [--tally-sim PATH]
// Without a database (no --dsn and no ZUVO_TEST_PG_DSN) it says so and exits 0.

#include "pg_books_source.h"
#include "rav_oze/engine_host.h"
#include "rav_oze/question_runner.h"
#include "services/cloud/aws_sync_service.h"
#include "sim_company_sync.h"
#include "utils/log.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QUuid>
#include <cstdio>

using namespace zuvo;
using namespace zuvo::bench;

namespace {

// The runner's reads, straight from the company's schema.
class SchemaRows : public backend::BookRows
{
public:
    explicit SchemaRows(const PgBooksSource &source) : m_source(source) {}
    Json rows(const std::string &sql, const std::vector<backend::SqlParam> &params) override
    {
        std::vector<QString> texts;
        for (const backend::SqlParam &p : params)
            texts.push_back(p ? QString::fromStdString(*p) : QString());
        return m_source.rows(QString::fromStdString(sql), texts);
    }

private:
    const PgBooksSource &m_source;
};

struct BenchQuestion
{
    std::string label; // the id, and the variant when one id is asked several ways
    Json request;
};

std::vector<BenchQuestion> questions(const std::string &guid, const std::string &from, const std::string &to,
                                     const std::string &customer)
{
    const Json base = {{"companyGuid", guid}, {"fromDate", from}, {"toDate", to}};
    const auto ask = [&](const char *id, Json extra) {
        Json r = base;
        r["questionId"] = id;
        r.update(extra);
        return r;
    };
    const auto ageing = [&](Json binds) {
        return ask("ageing_1",
                   {{"decoded", true}, {"reportKey", "party_ageing_outstanding"}, {"binds", binds}});
    };
    return {
        {"sales_1", ask("sales_1", {{"topN", 10}})},
        {"sales_4/party", ask("sales_4", {{"binds", {{"party", customer}}}})},
        {"sales_11", ask("sales_11", Json::object())},
        {"ageing_1/party", ageing({{"_ageing_side", "receivables"}, {"_ageing_detail", "party"}})},
        {"ageing_1/bill",
         ageing({{"_ageing_side", "receivables"}, {"_ageing_detail", "bill"}, {"party", customer}})},
        {"ageing_1/buckets", ageing({{"_ageing_side", "receivables"}, {"_ageing_detail", "buckets"}})},
    };
}

} // namespace

int main(int argc, char **argv)
{
    // A home of our own: the local store and the books copy stay out of the user's.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    for (const char *var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        qunsetenv(var);
    QCoreApplication app(argc, argv);
    QCommandLineParser cli;
    cli.setApplicationDescription(
        QStringLiteral("The backend stand-in's question runner over a synced company"));
    cli.addHelpOption();
    cli.addOption({QStringLiteral("dsn"), QStringLiteral("libpq connection text of the database"),
                   QStringLiteral("dsn"), qEnvironmentVariable("ZUVO_TEST_PG_DSN")});
    cli.addOption({QStringLiteral("vouchers"), QStringLiteral("vouchers in the company (50000)"),
                   QStringLiteral("n"), QStringLiteral("50000")});
    cli.addOption({QStringLiteral("company-guid"),
                   QStringLiteral("a company already synced into the database"), QStringLiteral("guid")});
    cli.addOption({QStringLiteral("tally-sim"), QStringLiteral("the simulator program"),
                   QStringLiteral("path"),
                   QCoreApplication::applicationDirPath() + QStringLiteral("/tally-sim")});
    cli.process(app);
    const QString dsn = cli.value(QStringLiteral("dsn"));
    if (dsn.isEmpty()) {
        std::printf("bench_ask_standin: no database (pass --dsn or set ZUVO_TEST_PG_DSN); skipped\n");
        return 0;
    }
    useBenchDatabase(dsn);
    log::setSink([](const QString &) {});

    QString guid = cli.value(QStringLiteral("company-guid"));
    StandInProcess sim;
    SyncService sync;
    if (guid.isEmpty()) {
        const int vouchers = cli.value(QStringLiteral("vouchers")).toInt();
        const QString name =
            QStringLiteral("AskBench ") + QUuid::createUuid().toString(QUuid::Id128).left(10);
        const SimCompanySync synced = syncSimCompany(sim, sync, cli.value(QStringLiteral("tally-sim")), name,
                                                     vouchers, 24, QStringLiteral("20240401"));
        if (!synced.error.isEmpty()) {
            std::fprintf(stderr, "bench_ask_standin: %s\n", qPrintable(synced.error));
            return 1;
        }
        guid = synced.guid;
        std::printf("synced %d vouchers in %.1f s\n", vouchers, synced.seconds);
    }
    PgBooksSource source(dsn, AwsSyncService::_getSchemaName(guid));
    if (!source.ok()) {
        std::fprintf(stderr, "bench_ask_standin: cannot connect to the database\n");
        return 1;
    }
    SchemaRows books(source);
    const Json span = source.rows(QStringLiteral("SELECT MIN(date) AS f, MAX(date) AS t FROM vouchers"), {});
    if (span.empty() || !span[0]["t"].is_string()) {
        std::fprintf(stderr, "bench_ask_standin: the company has no vouchers\n");
        return 1;
    }
    const std::string to = span[0]["t"];
    const int year = std::stoi(to.substr(0, 4)), month = std::stoi(to.substr(4, 2));
    const std::string from = std::to_string(month >= 4 ? year : year - 1) + "0401";
    // The debtor with the most bills, for the questions about one party.
    const Json top = source.rows(
        QStringLiteral(
            "WITH RECURSIVE tree AS (SELECT group_guid FROM groups WHERE name = 'Sundry Debtors' UNION "
            "SELECT g.group_guid FROM groups g JOIN tree t ON g.parent_guid = t.group_guid) SELECT "
            "v.party_ledger_name AS p FROM vouchers v JOIN ledgers l ON l.name = v.party_ledger_name "
            "WHERE l.parent_guid IN (SELECT group_guid FROM tree) GROUP BY 1 ORDER BY COUNT(*) DESC "
            "LIMIT 1"),
        {});
    const std::string customer = top.empty() ? std::string() : top[0].value("p", std::string());

    int status = 0;
    double slowest = 0;
    std::string slowestId;
    try {
        const std::vector<BenchQuestion> asked = questions(guid.toStdString(), from, to, customer);
        QElapsedTimer warm;
        warm.start();
        backend::answerQuestion(books, backend::readQuestionRequest(asked[3].request));
        std::printf("books copy filled and first ageing run in %.1f s\n", warm.elapsed() / 1000.0);
        for (const BenchQuestion &q : asked) {
            QElapsedTimer t;
            t.start();
            const Json reply = backend::answerQuestion(books, backend::readQuestionRequest(q.request));
            const double ms = t.nsecsElapsed() / 1e6;
            std::printf("question %s %.1f ms\n", q.label.c_str(), ms);
            if (!reply["rows"].is_array() || reply["rows"].empty()) {
                std::printf("EMPTY %s\n", q.label.c_str());
                status = 1;
            }
            if (ms > slowest) {
                slowest = ms;
                slowestId = q.label;
            }
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_ask_standin: %s\n", e.what());
        status = 1;
    }
    std::printf("slowest %.1f ms (%s)\n", slowest, slowestId.c_str());
    backend::EngineHost::instance().stop();
    return status;
}
