// The database server ends the sync's session in the middle of its writes (as pg_terminate_backend
// does): the retried operations go on over a new connection, the others fail the run with the
// server's text, and a later run leaves the cloud copy equal to the books.

#include "closing_check.h"
#include "services/cloud/aws_sync_service.h"
#include "services/sync/sync_service.h"
#include "support/fake_clock.h"
#include "sync_fixture.h"
#include "utils/wait_for.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

using namespace zuvo;

namespace {

struct DbFaultCase
{
    const char *name;
    bool incremental;      // the run broken: the incremental one (after a clean full sync) or the full one
    const char *statement; // the statement before which the session ends, %1 the company schema
    int skip;              // matching statements let through first
    bool runFails;
};

void PrintTo(const DbFaultCase &c, std::ostream *os)
{
    *os << c.name;
}

class DbFault : public test::SyncFixture, public ::testing::WithParamInterface<DbFaultCase>
{
protected:
    DbFault() { m_ownSharedBooks = true; } // the incremental cases change the books they start from
    void SetUp() override
    {
        test::SyncFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const QByteArray dsn = qgetenv("ZUVO_TEST_PG_ADMIN_DSN");
        if (dsn.isEmpty())
            GTEST_SKIP() << "no administrator DSN (ZUVO_TEST_PG_ADMIN_DSN)";
        m_admin = PQconnectdb(dsn.constData());
        ASSERT_EQ(PQstatus(m_admin), CONNECTION_OK) << PQerrorMessage(m_admin);
        // Today on a clock of the test's own: a retried operation's pause passes without a wait.
        m_clock = &test::installFakeClock(QDateTime::currentDateTime());
    }

    void TearDown() override
    {
        AwsSyncService::instance().setStatementObserver(nullptr);
        if (m_admin)
            PQfinish(m_admin);
        test::SyncFixture::TearDown();
    }

    // Ends the sync connection's server session just before the chosen statement is sent: the first
    // whose text holds the given part (a linking statement opens with the rows it reads).
    void armTermination(const QString &prefix, int skip)
    {
        const QString pid = scalar(QStringLiteral("SELECT pg_backend_pid()"));
        ASSERT_FALSE(pid.isEmpty());
        m_seen = 0;
        m_terminated = false;
        AwsSyncService::instance().setStatementObserver([this, prefix, skip, pid](const QString &sql) {
            if (m_terminated || !sql.contains(prefix) || m_seen++ < skip)
                return;
            m_terminated = true;
            const QByteArray kill = "SELECT pg_terminate_backend(" + pid.toLatin1() + ", 5000)";
            PGresult *r = PQexec(m_admin, kill.constData());
            EXPECT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << PQerrorMessage(m_admin);
            EXPECT_STREQ(PQgetvalue(r, 0, 0), "t");
            PQclear(r);
        });
    }

    void runSync(SyncService &sync, bool incremental)
    {
        if (incremental)
            test::driveWithFakeClock(*m_clock, sync.syncIncrementalData({}));
        else
            test::driveWithFakeClock(*m_clock, sync.syncAllData({}));
    }

    test::FakeClock *m_clock = nullptr;
    PGconn *m_admin = nullptr;
    int m_seen = 0;
    bool m_terminated = false;
};

TEST_P(DbFault, SessionEndedMidWriteLosesAndDuplicatesNothing)
{
    const DbFaultCase &c = GetParam();
    selectCompany();
    SyncService sync;
    if (c.incremental) {
        // The program's first incremental case syncs the books in full; the others start from that.
        if (!restoreKeptCloud()) {
            runSync(sync, false);
            keepCloud();
        }
        for (const char *what : {"alter", "add", "delete"})
            control("POST", std::string("/_sim/") + what,
                    Json{{"company", m_company.toStdString()}, {"count", 6}, {"salt", 2}}.dump());
        m_log.clear();
    }
    const QString schema = AwsSyncService::_getSchemaName(m_guid);
    // A full sync writes to its copy aside.
    const QString written = c.incremental ? schema : AwsSyncService::_freshCopySchemaName(m_guid);
    const QMap<QString, QString> before = cloudRows();
    armTermination(QString::fromLatin1(c.statement).arg(written), c.skip);
    std::string error;
    try {
        runSync(sync, c.incremental);
    } catch (const std::exception &e) {
        error = e.what();
    }
    AwsSyncService::instance().setStatementObserver(nullptr);
    ASSERT_TRUE(m_terminated) << "the statement never came";
    ASSERT_EQ(m_log.size(), 1u);
    if (c.runFails) {
        EXPECT_TRUE(AwsSyncService::_isConnectionError(QString::fromStdString(error))) << error;
        const QString table =
            QString::fromLatin1(c.statement).section(QLatin1Char('.'), 1).section(QLatin1Char(' '), 0, 0);
        EXPECT_TRUE(QString::fromStdString(error).startsWith(
            "Lost the cloud database connection while writing " + table + ": "))
            << error;
        EXPECT_EQ(m_log[0].status, "FAILED");
        EXPECT_TRUE(m_log[0].notes.contains(QString::fromStdString(error))) << m_log[0].notes.toStdString();
        if (!c.incremental) {
            EXPECT_EQ(cloudRows(), before);
            EXPECT_EQ(freshCopies(), 0);
        }
        EXPECT_FALSE(SyncService::isSyncRunning());
        m_log.clear();
        runSync(sync, c.incremental); // the next run opens a new connection by itself
        ASSERT_EQ(m_log.size(), 1u);
    } else {
        EXPECT_TRUE(error.empty()) << error;
    }
    EXPECT_EQ(m_log[0].status, "OK") << m_log[0].notes.toStdString();
    expectCloudEqualsBooks();
    test::expectClosingEqualsBooks(schema, summary(), [this](const QString &sql) { return exec(sql); });
    if (!c.incremental)
        EXPECT_EQ(syncProcess(), "complete");
    EXPECT_EQ(scalar("SELECT COUNT(*) - COUNT(DISTINCT voucher_guid) FROM " + schema + ".vouchers"), "0");
}

INSTANTIATE_TEST_SUITE_P(
    Cloud, DbFault,
    ::testing::Values(
        // A table writer is not retried: the run fails, and the next full sync rebuilds the copy.
        // Into the copy aside the lines and the headers go by COPY.
        DbFaultCase{"FullSyncLineInsert", false, "COPY %1.voucher_ledger_entries", 2, true},
        DbFaultCase{"FullSyncHeaderInsert", false, "COPY %1.vouchers (", 1, true},
        // Reference linking is retried on a new connection and the run goes on.
        DbFaultCase{"FullSyncLinking", false, "UPDATE %1.voucher_ledger_entries AS t", 0, false},
        // Headers are written after their lines, so the next incremental run fetches them again.
        DbFaultCase{"IncrementalLineInsert", true, "INSERT INTO %1.voucher_inventory_entries", 0, true},
        // The vouchers are in, their stock closing is not: the next run, with nothing new, still
        // fetches that closing again.
        DbFaultCase{"IncrementalClosingWrite", true, "INSERT INTO %1.stock_item_closing_balance", 0, true},
        // The run's last linking pass goes on while Tally answers stock closing; it is retried on a
        // new connection, and what the run writes after it waits for it.
        DbFaultCase{"IncrementalLinking", true, "UPDATE %1.voucher_ledger_entries AS t", 0, false},
        // The field catalogue's flush runs beside Tally's answers too; its loss fails the run.
        DbFaultCase{"IncrementalUdfFlush", true, "INSERT INTO %1.udf_descriptions", 0, true},
        // Removing deleted vouchers is retried whole on a new connection.
        DbFaultCase{"IncrementalRemoval", true,
                    "DELETE FROM %1.voucher_batch_allocations WHERE voucher_guid = ANY", 0, false}),
    [](const ::testing::TestParamInfo<DbFaultCase> &info) { return std::string(info.param.name); });

} // namespace
