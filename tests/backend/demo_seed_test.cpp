// The sample companies' books: seeded once from the Tally simulator's generator through the sync
// pipeline, readable in every workspace, changeable in none.

#include "company_summary.h"
#include "demo_books.h"
#include "demo_spec.h"
#include "demo_tally.h"
#include "sample_company.h"
#include "services/api/api_exception.h"
#include "sim_dates.h"
#include "support/build_paths.h"
#include "support/ceilings.h"
#include "support/standin_fixture.h"
#include "support/test_env.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <functional>
#include <httplib.h>
#include <libpq-fe.h>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// A sample company's books as one seeding leaves them: its voucher count and the last voucher's
// date, which tell two seedings at different sizes apart.
struct WholeBooks
{
    qint64 vouchers = 0;
    std::string lastDate;
};

class DemoSeedTest : public StandinTest
{
protected:
    // It drops and seeds the very books the Ask suites read.
    static void SetUpTestSuite()
    {
        StandinTest::SetUpTestSuite();
        if (!skipReason.isEmpty())
            return;
        sampleLock = std::make_unique<SampleBooksLock>();
        if (!sampleLock->held())
            failReason = QStringLiteral("the sample books stay locked");
    }
    static void TearDownTestSuite()
    {
        sampleLock.reset();
        StandinTest::TearDownTestSuite();
    }
    static inline std::unique_ptr<SampleBooksLock> sampleLock;

    void SetUp() override
    {
        StandinTest::SetUp();
        if (!IsSkipped())
            clearSampleBooks(); // a rerun starts from nothing as well
    }

    static void clearSampleBooks()
    {
        for (const backend::DemoBook &book : backend::demoBooks())
            dropSampleBooks(book);
    }

    Json status() { return call(world->owner, world->accountA, QStringLiteral("demoStatus")); }

    static WholeBooks wholeBooksOf(const backend::DemoBook &book, uint32_t vouchers)
    {
        const sim::SampleCompany generated(
            backend::demoSpec(book, vouchers, *sim::parseRequestDate(kDemoBooksFrom)));
        int last = 0;
        for (uint32_t i = 0; i < generated.slotCount(); ++i)
            if (generated.isLive(i))
                last = std::max(last, generated.voucher(i).day);
        return {qint64(sim::summarize(generated).vouchers.vouchers), sim::yyyymmdd(last)};
    }

    // Polls until every sample company is ready; the ready count never goes back meanwhile.
    // The bound only catches a seeder that hangs: a two-core machine under load needs minutes.
    void waitUntilAllReady()
    {
        QElapsedTimer waited;
        waited.start();
        qint64 last = 0;
        while (waited.elapsed() < 600000) {
            const qint64 ready = status()["readyCount"].get<qint64>();
            EXPECT_GE(ready, last);
            last = ready;
            if (ready == 10)
                return;
            QThread::msleep(300);
        }
        FAIL() << "only " << last << " sample companies ready after 600 s";
    }

    qint64 rows(const backend::DemoBook &book, const char *table)
    {
        return count(
            QStringLiteral("SELECT COUNT(*) FROM %1.%2").arg(sampleSchema(book), QLatin1String(table)));
    }

    // The cloud copy holds what the generator made, as a connector's sync of it would.
    void expectBooksAsGenerated()
    {
        for (const backend::DemoBook &book : backend::demoBooks()) {
            SCOPED_TRACE(book.key);
            const sim::SampleCompany generated(
                backend::demoSpec(book, kDemoVouchers, *sim::parseRequestDate(kDemoBooksFrom)));
            const sim::CompanySummary s = sim::summarize(generated);
            const std::pair<const char *, uint64_t> tables[] = {
                {"groups", s.groups},
                {"ledgers", s.ledgers},
                {"stock_groups", s.stockGroups},
                {"stock_items", s.stockItems},
                {"godowns", s.godowns},
                {"voucher_types", s.voucherTypes},
                {"vouchers", s.vouchers.vouchers},
                {"voucher_ledger_entries", s.vouchers.ledgerLines.rows},
                {"voucher_inventory_entries", s.vouchers.inventoryLines.rows},
            };
            for (const auto &[table, expected] : tables)
                EXPECT_EQ(rows(book, table), qint64(expected)) << table;
            EXPECT_GT(rows(book, "reports"), 0);
            const QString guid = QString::fromStdString(book.guid);
            EXPECT_EQ(
                count(QStringLiteral("SELECT COUNT(*) FROM user_data.companies WHERE company_guid = '%1' AND "
                                     "company_name = '%2' AND replace(starting_from, '-', '') = '%3' AND "
                                     "account_id IS NULL AND sync_process = 'complete'")
                          .arg(guid, QString::fromStdString(book.name),
                               QString::fromStdString(sim::yyyymmdd(generated.masters().company.booksFrom)))),
                1);
            EXPECT_EQ(count(QStringLiteral(
                                "SELECT COUNT(*) FROM user_data.company_access WHERE company_guid = '%1'")
                                .arg(guid)),
                      0);
        }
    }
};

// Without a date of their own the sample books run from a 1 April up to the current month.
TEST(DemoBooks, RunUpToTheCurrentMonthByDefault)
{
    const int today = sim::todayDayNumber();
    for (const backend::DemoBook &book : backend::demoBooks()) {
        const sim::CompanySpec spec = backend::demoSpec(book, 10);
        const sim::SampleCompany generated(spec);
        EXPECT_EQ(sim::financialYearStart(spec.booksFrom), spec.booksFrom) << book.key;
        EXPECT_EQ(generated.masters().company.booksTo, sim::lastDayOfMonth(today)) << book.key;
        EXPECT_GE(spec.months, 24) << book.key;
    }
}

// A seeding run started by a server that has ended since (it sent its end signal before the run
// could hear it) stops before it reads its arguments or the database.
TEST(DemoSeedProgram, RunsOnlyWhileTheServerThatStartedItDoes)
{
    struct Case
    {
        const char *name;
        qint64 parent;
        QStringList args;
        int exitCode;
        const char *says;
    };
    const qint64 self = QCoreApplication::applicationPid();
    const Case cases[] = {
        {"its parent", self, {QStringLiteral("--help")}, 0, "seeds one sample company"},
        {"another process",
         self + 1,
         {QStringLiteral("--help")},
         1,
         "the server that started this run has ended"},
    };
    for (const Case &c : cases) {
        QProcess seed;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("ZUVO_BACKEND_DSN"));
        env.insert(QStringLiteral("ZUVO_DEMO_SEED_PARENT"), QString::number(c.parent));
        seed.setProcessEnvironment(env);
        seed.start(test::binPath("zuvo-demo-seed"), c.args);
        ASSERT_TRUE(seed.waitForFinished(60000)) << c.name;
        EXPECT_EQ(seed.exitCode(), c.exitCode) << c.name;
        const QString said = QString::fromUtf8(seed.readAllStandardOutput() + seed.readAllStandardError());
        EXPECT_TRUE(said.contains(QLatin1String(c.says))) << c.name << ": " << said.toStdString();
    }
}

// Tally answers uncompressed whatever the client accepts, and so does the seeding's own Tally.
TEST(DemoBooks, TheSeedingsTallyAnswersUncompressedAsTallyDoes)
{
    backend::DemoTally tally;
    tally.add(backend::demoBooks().front(), 10, *backend::DemoTally::dayNumber("20240401"));
    httplib::Client client("127.0.0.1", tally.port());
    const httplib::Headers accepts{{"Accept-Encoding", "gzip, deflate, br"}};
    const httplib::Result reply = client.Post(
        "/", accepts,
        "<ENVELOPE><HEADER><VERSION>1</VERSION><TALLYREQUEST>Export</TALLYREQUEST><TYPE>Collection</TYPE>"
        "<ID>MyCompanyList</ID></HEADER></ENVELOPE>",
        "text/xml");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    EXPECT_FALSE(reply->has_header("Content-Encoding")) << reply->get_header_value("Content-Encoding");
    EXPECT_NE(reply->body.find("<ENVELOPE"), std::string::npos) << reply->body.substr(0, 200);
}

// A seeding run keeps its local store in a folder of its own. A run that is stopped (its server's
// end, a stop, Ctrl+C) removes it before it ends; a killed run cannot, and the next run removes it.
// The runs wait for the test's hold on their company, so each has its folder while it is stopped.
TEST(DemoSeedProgram, LeavesNoFolderOnceStoppedAndTheNextRunRemovesAKilledOnes)
{
    if (pgDsn().isEmpty())
        GTEST_SKIP() << "no test database (ZUVO_TEST_PG_DSN)";
    const backend::DemoBook &book = backend::demoBooks().back();
    PGconn *holder = PQconnectdb(pgDsn().toUtf8().constData());
    const auto closeHolder = qScopeGuard([holder] { PQfinish(holder); });
    ASSERT_EQ(PQstatus(holder), CONNECTION_OK) << PQerrorMessage(holder);
    const std::string lock = backend::demoSeedLockKey(book);
    const char *lockParam[] = {lock.c_str()};
    PQclear(PQexecParams(holder, "SELECT pg_advisory_lock(hashtext($1))", 1, nullptr, lockParam, nullptr,
                         nullptr, 0));

    const auto folderOf = [](const QProcess &run) {
        return QDir::temp().entryList({QStringLiteral("zuvo-demo-seed-%1-*").arg(run.processId())},
                                      QDir::Dirs | QDir::NoDotAndDotDot);
    };
    // Started and waiting for the hold, with its folder made.
    const auto startWaiting = [&] {
        std::unique_ptr<QProcess> run = startSampleBooksSeeding(
            QString::fromStdString(book.key), 10, QStringLiteral("20240401"), true, QProcess::MergedChannels);
        QByteArray said;
        // Only catches a run that never gets there.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                said += run->readAll();
                return said.contains("waiting for that run") || run->state() == QProcess::NotRunning;
            },
            int(kStartCeiling.count())));
        EXPECT_TRUE(said.contains("waiting for that run")) << said.toStdString();
        EXPECT_EQ(folderOf(*run).size(), 1);
        return run;
    };

    for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(sig);
        const std::unique_ptr<QProcess> run = startWaiting();
        const QStringList folder = folderOf(*run);
        ::kill(pid_t(run->processId()), sig);
        ASSERT_TRUE(run->waitForFinished(int(kStartCeiling.count())));
        EXPECT_EQ(run->exitStatus(), QProcess::CrashExit); // it still ends by the signal
        for (const QString &name : folder)
            EXPECT_FALSE(QDir::temp().exists(name)) << name.toStdString();
    }

    const std::unique_ptr<QProcess> killed = startWaiting();
    const QStringList left = folderOf(*killed);
    killed->kill();
    ASSERT_TRUE(killed->waitForFinished(int(kStartCeiling.count())));
    ASSERT_EQ(left.size(), 1);
    ASSERT_TRUE(QDir::temp().exists(left.front()));
    const std::unique_ptr<QProcess> next = startWaiting();
    EXPECT_FALSE(QDir::temp().exists(left.front()));
    next->terminate();
    ASSERT_TRUE(next->waitForFinished(int(kStartCeiling.count())));
}

TEST_F(DemoSeedTest, SeedsEverySampleCompanyOnceAndReportsReadiness)
{
    const StandinWorld &w = *world;
    const Json before = status();
    ASSERT_EQ(before["totalCount"], 10);
    EXPECT_EQ(before["readyCount"], 0);
    ASSERT_EQ(before["companies"].size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(before["companies"][i]["companyGuid"], backend::demoBooks()[i].guid);
        EXPECT_EQ(before["companies"][i]["ready"], false);
    }

    EXPECT_EQ(call(w.owner, w.accountA, QStringLiteral("demoSeed"), Json{{"force", false}})["seeding"], true);
    // A second request while the first run works joins it rather than starting another.
    EXPECT_EQ(call(w.viewer, w.accountA, QStringLiteral("demoSeed"), Json{{"force", false}})["seeding"],
              true);
    waitUntilAllReady();
    expectBooksAsGenerated();

    // Every books method reads them in any workspace; nobody changes them.
    const std::string lantern = backend::demoBooks().back().guid;
    const Json meta =
        call(w.outsider, w.accountB, QStringLiteral("getCompanyMeta"), Json{{"companyGuid", lantern}});
    EXPECT_EQ(meta["counts"]["vouchers"], kDemoVouchers);
    EXPECT_EQ(failCode(w.owner, w.accountA, QStringLiteral("setCompanySyncProcess"),
                       Json{{"companyGuid", lantern}, {"state", "not_start"}}),
              "forbidden");
    EXPECT_EQ(failCode(w.owner, w.accountA, QStringLiteral("setCompanyType"),
                       Json{{"companyGuid", lantern}, {"companyType", "type_10"}}),
              "forbidden");

    // Complete books are not seeded again.
    const Json again = call(w.owner, w.accountA, QStringLiteral("demoSeed"), Json{{"force", false}});
    EXPECT_EQ(again["seeding"], false);
    EXPECT_EQ(again["readyCount"], 10);

    EXPECT_EQ(failCode(w.owner, w.accountA, QStringLiteral("demoSeed"), Json{{"force", "yes"}}),
              "bad_request");

    // A run cut short leaves its company not ready; the next request seeds that one again, from
    // nothing, and touches no other.
    const backend::DemoBook &cut = backend::demoBooks()[2];
    sql(QStringLiteral(
            "UPDATE user_data.companies SET sync_process = 'in_progress' WHERE company_guid = '%1'")
            .arg(QString::fromStdString(cut.guid)));
    const QString stamp =
        QStringLiteral("SELECT (EXTRACT(EPOCH FROM MAX(created_at)) * 1000000)::bigint FROM %1.vouchers");
    const qint64 untouched = count(stamp.arg(sampleSchema(backend::demoBooks()[0])));
    EXPECT_EQ(status()["readyCount"], 9);
    EXPECT_EQ(call(w.owner, w.accountA, QStringLiteral("demoSeed"), Json{{"force", false}})["seeding"], true);
    waitUntilAllReady();
    expectBooksAsGenerated();
    EXPECT_EQ(count(stamp.arg(sampleSchema(backend::demoBooks()[0]))), untouched);
}

// Another process seeds the first sample company again and again, at two sizes, while this one
// seeds it as the suites over it do and reads it back through the backend: the seeding ends only
// once books are in, and from then on every read finds one seeding's books whole, never none and
// never a count of one beside a date of the other.
TEST_F(DemoSeedTest, ReadersFindTheSampleBooksWholeWhileAnotherProcessSeedsThemAgain)
{
    const backend::DemoBook &book = sampleBook();
    constexpr uint32_t kOurs = 120;
    const uint32_t theirSizes[] = {kDemoVouchers, kOurs}; // the last run leaves the suites' size
    const WholeBooks whole[] = {wholeBooksOf(book, kDemoVouchers), wholeBooksOf(book, kOurs)};
    ASSERT_NE(whole[0].vouchers, whole[1].vouchers);
    ASSERT_NE(whole[0].lastDate, whole[1].lastDate);
    const auto expectWhole = [&](const std::string &when) {
        try {
            const Json meta = call(world->outsider, world->accountB, QStringLiteral("getCompanyMeta"),
                                   Json{{"companyGuid", book.guid}});
            const qint64 vouchers = meta["counts"]["vouchers"].get<qint64>();
            const Json last = meta["last_voucher_date"];
            const std::string lastDate = last.is_string() ? last.get<std::string>() : last.dump();
            EXPECT_TRUE(std::any_of(
                std::begin(whole), std::end(whole),
                [&](const WholeBooks &w) { return w.vouchers == vouchers && w.lastDate == lastDate; }))
                << when << ": " << vouchers << " vouchers, the last dated " << lastDate;
        } catch (const ApiException &e) {
            ADD_FAILURE() << when << ": " << e.toString().toStdString();
        }
    };

    // Every run logs through here, and each line it logs is a moment to read at. Theirs run one
    // after another, each forced.
    std::vector<std::unique_ptr<QProcess>> runs;
    QProcess *ours = nullptr;
    constexpr int kTheirs = int(std::size(theirSizes));
    int theirStarted = 0, theirSeedings = 0, theirEnded = 0, lines = 0;
    std::vector<int> theirExits;
    const QByteArray holdsTheLock = "] seeding " + QByteArray::fromStdString(book.key) + " (";
    const auto start = [&](uint32_t vouchers) {
        runs.push_back(startSampleSeeding(vouchers, QProcess::MergedChannels));
        QProcess *run = runs.back().get();
        QObject::connect(run, &QProcess::readyReadStandardOutput, [&, run] {
            while (run->canReadLine()) {
                const QByteArray line = run->readLine();
                std::fputs(line.constData(), stderr);
                theirSeedings += run != ours && line.contains(holdsTheLock) ? 1 : 0;
                ++lines;
            }
        });
        return run;
    };
    std::function<void()> startTheirs = [&] {
        QProcess *run = start(theirSizes[theirStarted++]);
        QObject::connect(run, &QProcess::finished, [&, run](int code, QProcess::ExitStatus) {
            theirExits.push_back(run->exitStatus() == QProcess::NormalExit ? code : -1);
            if (++theirEnded < kTheirs)
                startTheirs();
        });
    };
    // A run still going when the test ends is stopped unheard: its handlers would outlive this state.
    const auto stopRuns = qScopeGuard([&runs] {
        for (const std::unique_ptr<QProcess> &run : runs) {
            run->disconnect();
            run->kill();
            run->waitForFinished();
        }
    });
    // Only catches a run that hangs: a seeding takes minutes on a loaded machine.
    constexpr int kBound = 600000;
    startTheirs();
    ASSERT_TRUE(QTest::qWaitFor([&] { return theirSeedings == 1; }, kBound))
        << "their first run never seeded";

    // Their first run holds the company, with no books in yet, when ours starts.
    ours = start(kOurs);
    const auto running = [&] { return int(ours->state() != QProcess::NotRunning) + kTheirs - theirEnded; };
    // Books are in once a seeding has ended: ours, which ends only then, or their first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return running() <= kTheirs; }, kBound));
    expectWhole("once the first seeding ended");
    while (running() > 0) {
        const int seen = lines, left = running();
        ASSERT_TRUE(QTest::qWaitFor([&] { return lines > seen || running() < left; }, kBound));
        expectWhole("with " + std::to_string(running()) + " seedings still running, " +
                    std::to_string(lines) + " lines logged");
        if (HasFailure())
            return; // once is enough to say so
    }
    expectWhole("once every seeding ended");
    EXPECT_EQ(ours->exitCode(), 0);
    EXPECT_EQ(theirExits, std::vector<int>(kTheirs, 0));
    EXPECT_EQ(theirSeedings, kTheirs);
}

} // namespace
