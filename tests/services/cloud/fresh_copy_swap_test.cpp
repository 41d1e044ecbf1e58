// A fresh copy of a company's books takes the company's name in one statement: the old books are
// locked only while the server runs the swap, never while it waits on the program between
// statements, where a busy machine kept the company's readers waiting past their lock limit. A swap
// that waits for its locks behind a long read gives way, so the readers after it are not queued
// behind it.
#include "services/cloud/cloud_db_exception.h"
#include "services/cloud/cloud_test_support.h"
#include "services/cloud/cloud_text.h"
#include "support/ceilings.h"
#include "support/wait_until.h"
#include "utils/log.h"
#include "utils/wait_for.h"

#include <QScopeGuard>
#include <QTest>
#include <libpq-fe.h>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// A session of the test's own beside the service's.
class Session
{
public:
    Session() : m_conn(PQconnectdb(pgDsn().toUtf8().constData()), &PQfinish) {}
    bool ok() const { return PQstatus(m_conn.get()) == CONNECTION_OK; }
    PGconn *get() const { return m_conn.get(); }
    // The first value of the statement's answer; empty when it failed or gave no rows.
    QString value(const QString &sql, const QByteArray &param = {})
    {
        const char *values[] = {param.constData()};
        PGresult *r = PQexecParams(m_conn.get(), sql.toUtf8().constData(), param.isNull() ? 0 : 1, nullptr,
                                   values, nullptr, nullptr, 0);
        const QString out = PQntuples(r) > 0 ? QString::fromUtf8(PQgetvalue(r, 0, 0)) : QString();
        PQclear(r);
        return out;
    }

private:
    std::unique_ptr<PGconn, decltype(&PQfinish)> m_conn;
};

class FreshCopySwap : public CloudDbTest
{
protected:
    // A copy aside, ready to swap in, and the service's own server session.
    QByteArray startCopy()
    {
        zuvo::waitFor(service->checkSchemaExists(schema));
        zuvo::waitFor(service->startFreshCopy(companyGuid));
        zuvo::waitFor(service->readyCompanySchema(companyGuid));
        return scalar(QStringLiteral("SELECT pg_backend_pid()")).toUtf8();
    }
    // A long read of the old books: its transaction holds the vouchers table until it ends.
    void holdOldBooks(Session &holder)
    {
        ASSERT_TRUE(holder.ok());
        holder.value(QStringLiteral("BEGIN"));
        ASSERT_EQ(holder.value(QStringLiteral("SELECT count(*) FROM %1.vouchers").arg(schema)),
                  QStringLiteral("0"));
    }
    // Which table readers of the company's vouchers read.
    QString vouchersTable()
    {
        return scalar(QStringLiteral("SELECT to_regclass($1)::oid::text"),
                      {CloudValue(schema + ".vouchers")});
    }
    QString schemaCount(const QString &name)
    {
        return scalar(QStringLiteral("SELECT count(*) FROM pg_namespace WHERE nspname = $1"),
                      {CloudValue(name)});
    }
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
    EXPECT_EQ(schemaCount(AwsSyncService::_freshCopySchemaName(companyGuid)), QStringLiteral("0"));
    EXPECT_EQ(schemaCount(schema), QStringLiteral("1"));
}

TEST_F(FreshCopySwap, AReaderIsNotQueuedBehindASwapThatWaitsOnALongRead)
{
    const QByteArray swapper = startCopy();
    Session holder, reader, watch;
    holdOldBooks(holder);
    ASSERT_TRUE(reader.ok() && watch.ok());

    bool swapped = false;
    std::exception_ptr failure;
    auto swap = [&]() -> QCoro::Task<> {
        try {
            co_await service->publishFreshCopy(companyGuid);
        } catch (...) {
            failure = std::current_exception();
        }
        swapped = true;
    };
    auto swapping = swap();
    const auto ceiling = int(kAnswerCeiling.count());
    // Whatever fails, the long read ends and the swap is over before the test's locals go.
    auto endHold = qScopeGuard([&] {
        holder.value(QStringLiteral("ROLLBACK"));
        waitUntil([&] { return swapped; }, std::chrono::milliseconds(ceiling));
    });
    ASSERT_TRUE(waitUntil(
        [&] {
            return watch.value(
                       QStringLiteral("SELECT count(*) FROM pg_locks WHERE pid = $1::int AND NOT granted"),
                       swapper) == QLatin1String("1");
        },
        std::chrono::milliseconds(ceiling)))
        << "the swap never waited for the long read";

    // Sent while the swap's lock request waits: the server queues it behind that request unless the
    // swap gives way.
    ASSERT_TRUE(PQsendQuery(
        reader.get(), QStringLiteral("SELECT count(*) FROM %1.vouchers").arg(schema).toUtf8().constData()));
    const bool answered = waitUntil([&] { return !PQconsumeInput(reader.get()) || !PQisBusy(reader.get()); },
                                    std::chrono::milliseconds(ceiling));
    EXPECT_TRUE(answered) << "the reader waited behind the swap while the long read went on";
    EXPECT_FALSE(swapped) << "the swap ended while the long read held the old books";
    holder.value(QStringLiteral("COMMIT"));
    for (PGresult *r; (r = PQgetResult(reader.get())) != nullptr; PQclear(r))
        EXPECT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << PQresultErrorMessage(r);

    // Once the long read ends, a later try takes its locks.
    ASSERT_TRUE(waitUntil([&] { return swapped; }, std::chrono::milliseconds(ceiling)));
    if (failure)
        FAIL() << zuvo::log::errorText(failure).toStdString();
    EXPECT_EQ(schemaCount(AwsSyncService::_freshCopySchemaName(companyGuid)), QStringLiteral("0"));
    EXPECT_EQ(schemaCount(schema), QStringLiteral("1"));
}

TEST_F(FreshCopySwap, ASwapThatNeverGetsItsLocksGivesUpAndTheCopyStaysForTheNextTry)
{
    startCopy();
    const QString oldBooks = vouchersTable();
    Session holder;
    holdOldBooks(holder);
    auto endHold = qScopeGuard([&] { holder.value(QStringLiteral("ROLLBACK")); });

    // The pauses between tries pass on a fake clock; each try's own lock wait is the server's.
    auto &clock = installFakeClock();
    std::string error;
    try {
        driveWithFakeClock(clock, service->publishFreshCopy(companyGuid), std::chrono::seconds(10));
    } catch (const CloudDbException &e) {
        error = e.message().toStdString();
    }
    EXPECT_NE(error.find("the fresh copy was not swapped in"), std::string::npos) << error;
    EXPECT_EQ(vouchersTable(), oldBooks);

    endHold.dismiss();
    holder.value(QStringLiteral("COMMIT"));
    driveWithFakeClock(clock, service->publishFreshCopy(companyGuid));
    EXPECT_EQ(schemaCount(AwsSyncService::_freshCopySchemaName(companyGuid)), QStringLiteral("0"));
    EXPECT_NE(vouchersTable(), oldBooks);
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
