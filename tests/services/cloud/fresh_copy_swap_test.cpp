// A fresh copy of a company's books takes the company's name in one statement: the old books are
// locked only while the server runs the swap, never while it waits on the program between
// statements, where a busy machine kept the company's readers waiting past their lock limit.
#include "services/cloud/cloud_test_support.h"
#include "services/cloud/cloud_text.h"
#include "utils/wait_for.h"

#include <QScopeGuard>
#include <libpq-fe.h>

using namespace zuvo;
using namespace zuvo::test;

namespace {

class FreshCopySwap : public CloudDbTest
{
};

TEST_F(FreshCopySwap, StatementsRunAsOneInOrderAndAllOrNone)
{
    zuvo::waitFor(service->checkSchemaExists(schema));
    const QString t = schema + QStringLiteral(".one_test");
    zuvo::waitFor(service->exec(CloudText::asOneStatement(
        {QStringLiteral("CREATE TABLE %1 (v TEXT)").arg(t),
         QStringLiteral("INSERT INTO %1 VALUES ('it''s'), ($$a 'b'$$), (E'\\\\')").arg(t),
         QStringLiteral("DO $$ BEGIN INSERT INTO %1 VALUES ('in a block'); END $$").arg(t)})));
    EXPECT_EQ(query(QStringLiteral("SELECT v FROM %1 ORDER BY v").arg(t)),
              (std::vector<QStringList>{{QStringLiteral("\\")},
                                        {QStringLiteral("a 'b'")},
                                        {QStringLiteral("in a block")},
                                        {QStringLiteral("it's")}}));

    EXPECT_ANY_THROW(zuvo::waitFor(service->exec(
        CloudText::asOneStatement({QStringLiteral("DELETE FROM %1").arg(t), QStringLiteral("SELECT 1/0")}))));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM %1").arg(t)), QStringLiteral("4"));
}

TEST_F(FreshCopySwap, TheOldBooksAreNeverHeldLockedWhileTheSwapWaitsOnTheProgram)
{
    zuvo::waitFor(service->checkSchemaExists(schema));
    zuvo::waitFor(service->startFreshCopy(companyGuid));
    zuvo::waitFor(service->readyCompanySchema(companyGuid));
    const QByteArray swapper = scalar(QStringLiteral("SELECT pg_backend_pid()")).toUtf8();

    // Each statement is seen just before the program sends it, while the server waits on the
    // program: from a session of its own, the swap's session must not then sit in its transaction
    // with an exclusive lock granted, which is where a reader of the old books would be kept waiting
    // on the program's turns.
    std::unique_ptr<PGconn, decltype(&PQfinish)> watch(PQconnectdb(pgDsn().toUtf8().constData()), &PQfinish);
    ASSERT_EQ(PQstatus(watch.get()), CONNECTION_OK);
    int looks = 0, heldIdle = 0;
    service->setStatementObserver([&](const QString &) {
        const char *values[] = {swapper.constData()};
        PGresult *r = PQexecParams(watch.get(),
                                   "SELECT count(*) FROM pg_stat_activity a JOIN pg_locks l ON l.pid = "
                                   "a.pid WHERE a.pid = $1::int AND a.state = 'idle in transaction' AND "
                                   "l.granted AND l.mode = 'AccessExclusiveLock'",
                                   1, nullptr, values, nullptr, nullptr, 0);
        if (PQresultStatus(r) == PGRES_TUPLES_OK && std::atoi(PQgetvalue(r, 0, 0)) > 0)
            ++heldIdle;
        PQclear(r);
        ++looks;
    });
    const auto unobserved = qScopeGuard([&] { service->setStatementObserver(nullptr); });
    zuvo::waitFor(service->publishFreshCopy(companyGuid));
    service->setStatementObserver(nullptr);
    EXPECT_GT(looks, 0);
    EXPECT_EQ(heldIdle, 0) << "of " << looks << " statements";
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM pg_namespace WHERE nspname = $1"),
                     {CloudValue(AwsSyncService::_freshCopySchemaName(companyGuid))}),
              QStringLiteral("0"));
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT count(*) FROM pg_namespace WHERE nspname = $1"), {CloudValue(schema)}),
        QStringLiteral("1"));
}

// Written from empty, a copy has no planner statistics until autovacuum comes round: the first
// reads of a freshly synced company were planned as over tables of a few rows.
TEST_F(FreshCopySwap, ThePublishedCopyHasPlannerStatisticsForEveryTable)
{
    zuvo::waitFor(service->checkSchemaExists(schema));
    zuvo::waitFor(service->startFreshCopy(companyGuid));
    zuvo::waitFor(service->readyCompanySchema(companyGuid));
    zuvo::waitFor(service->publishFreshCopy(companyGuid));
    const QString tables =
        QStringLiteral("SELECT count(*) FROM pg_class WHERE relnamespace = $1::regnamespace "
                       "AND relkind = 'r'");
    EXPECT_NE(scalar(tables, {CloudValue(schema)}), QStringLiteral("0"));
    // reltuples is -1 on a table never analysed.
    EXPECT_EQ(scalar(tables + QStringLiteral(" AND reltuples < 0"), {CloudValue(schema)}),
              QStringLiteral("0"));
}

} // namespace
