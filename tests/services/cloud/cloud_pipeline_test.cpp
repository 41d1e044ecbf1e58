// The batches of one write go out in a pipeline: a batch the server refuses fails alone and is
// retried row by row, a lost connection fails the write naming its table, and a connection that
// has just answered is not probed again.

#include "services/cloud/cloud_db_exception.h"
#include "services/cloud/cloud_test_support.h"
#include "services/cloud/voucher_writer.h"
#include "utils/log.h"
#include "utils/sync_threads.h"
#include "utils/wait_for.h"

#include <QRegularExpression>
#include <QTimer>
#include <libpq-fe.h>
#include <map>

using namespace zuvo;
using namespace zuvo::test;
using namespace std::chrono_literals;

namespace {

// Row i carries the GUID "v-i" and the amount i, so a test can find any row in the table again
// from its index. All the rows are acceptable as built; a test makes one bad by clearing its
// ledger name.
std::vector<CloudRow> ledgerLines(const QString &companyGuid, int count)
{
    std::vector<CloudRow> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({{QStringLiteral("voucher_guid"), QStringLiteral("v-%1").arg(i)},
                        {QStringLiteral("company_guid"), companyGuid},
                        {QStringLiteral("ledger_name"), QStringLiteral("Sales")},
                        {QStringLiteral("amount"), double(i)}});
    return rows;
}

// The fixture shared by the tests below. It works on the base fixture's service, schema name and
// company GUID, and adds a ready schema handle plus an optional second session that can lock
// tables or end the writer's session.
class CloudPipeline : public CloudDbTest
{
protected:
    void SetUp() override
    {
        CloudDbTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so it has to be checked
        // here before the service is used.
        if (IsSkipped())
            return;
        m_schema = std::make_unique<CompanySchema>(zuvo::waitFor(service->readyCompanySchema(companyGuid)));
    }
    // The administrator's session; null without its DSN.
    PGconn *adminSession()
    {
        const QByteArray dsn = qgetenv("ZUVO_TEST_PG_ADMIN_DSN");
        if (dsn.isEmpty())
            return nullptr;
        // PQconnectdb hands back an object even when connecting failed, and the EXPECT does not
        // stop the test. Callers therefore check the status again with ASSERT, and they own the
        // session and must close it with PQfinish.
        PGconn *admin = PQconnectdb(dsn.constData());
        EXPECT_EQ(PQstatus(admin), CONNECTION_OK) << PQerrorMessage(admin);
        return admin;
    }
    // Counts the rows in the company's ordinary schema, as text. Tests that write to the aside
    // schema query that one themselves.
    QString lines()
    {
        return scalar(QStringLiteral("SELECT count(*) FROM %1.voucher_ledger_entries").arg(schema));
    }
    // Held by pointer because the schema can only be asked for once SetUp has a service; it stays
    // null when the test is skipped.
    std::unique_ptr<CompanySchema> m_schema;
};

struct BadRowsCase
{
    const char *name;
    int rows;
    std::vector<int> bad; // rows the database refuses (NULL ledger name)
    // Zero-based indexes of the 1000-row batches that hold a bad row. Two bad rows in one batch
    // give one entry: 7001 and 7002 both fall in batch 7.
    std::vector<int> failedBatches;
};

// GoogleTest finds this by argument-dependent lookup and prints the case by its name in failure
// messages.
void PrintTo(const BadRowsCase &c, std::ostream *os)
{
    *os << c.name;
}

class PipelineBadRows : public CloudPipeline, public ::testing::WithParamInterface<BadRowsCase>
{
};

TEST_P(PipelineBadRows, OnlyTheRefusedBatchIsRetriedRowByRowAndOnlyItsBadRowsAreLost)
{
    const BadRowsCase &c = GetParam();
    std::vector<CloudRow> rows = ledgerLines(companyGuid, c.rows);
    // A default CloudValue is NULL, which the ledger_name column refuses. The row keeps its GUID,
    // so its absence can be checked later.
    for (int b : c.bad)
        rows[size_t(b)].set(QStringLiteral("ledger_name"), CloudValue());
    const CloudWriteResult r = zuvo::waitFor(CloudBatchWriter::insert(
        *service, *m_schema, VoucherWriter::lineSpec(VoucherWriter::Lines::Ledger), rows));

    // Lost and written must add up to the rows given: with 2500 rows and one bad one, 1 and 2499.
    // The table's own count is then compared, so the result is not simply taken at its word.
    EXPECT_EQ(r.lost, qint64(c.bad.size()));
    EXPECT_EQ(r.written, c.rows - qint64(c.bad.size()));
    EXPECT_EQ(lines(), QString::number(c.rows - int(c.bad.size())));
    // Every good row is there once: the batches after a refused one ran too.
    EXPECT_EQ(
        scalar(
            QStringLiteral("SELECT count(DISTINCT voucher_guid) FROM %1.voucher_ledger_entries").arg(schema)),
        QString::number(c.rows - int(c.bad.size())));
    // The totals alone would also fit if a wrong row had been dropped, so the bad ones are looked
    // up by GUID.
    for (int b : c.bad)
        EXPECT_EQ(
            scalar(QStringLiteral("SELECT count(*) FROM %1.voucher_ledger_entries WHERE voucher_guid = $1")
                       .arg(schema),
                   {QStringLiteral("v-%1").arg(b)}),
            QStringLiteral("0"));
    for (int f : c.failedBatches) {
        // A batch is labelled by its first row, so batch 7 is "@7000 ". The trailing space
        // matters: without it "@1000" would also match the line of the batch at 10000.
        const QString at = QStringLiteral("[cloud ledger] batch @%1 ").arg(f * 1000);
        EXPECT_EQ(logLines.filter(at + QStringLiteral("ERR: ")).size(), 1) << f;
        EXPECT_EQ(logLines.filter(at + QStringLiteral("retried row by row: ")).size(), 1) << f;
    }
    // No further error lines are allowed. Rows refused during the row-by-row retry must not log
    // one, so four bad rows in three batches still give three lines.
    EXPECT_EQ(logLines.filter(QStringLiteral(" ERR: ")).size(), qsizetype(c.failedBatches.size()));
    // Progress lines for the batches that went in whole, in order.
    QStringList progress = logLines.filter(QStringLiteral("[cloud ledger] inserted "));
    // The division rounds up to count a short last batch. 10500 rows make (10500 + 999) / 1000 =
    // 11 batches; with three refused, 8 progress lines remain.
    EXPECT_EQ(progress.size(), (c.rows + 999) / 1000 - qsizetype(c.failedBatches.size()));
    // Errors are reported exactly when there were bad rows, and the texts must name the column
    // that caused the refusal.
    EXPECT_TRUE(r.errors.isEmpty() == c.bad.empty());
    for (const QString &e : r.errors)
        EXPECT_TRUE(e.contains(QStringLiteral("ledger_name"))) << e.toStdString();
}

// The cases put the bad row in the first, a middle and the short last batch. The largest one also
// takes both sides of a boundary, as row 999 ends batch 0 and row 1000 opens batch 1, and leaves
// good batches between refused ones.
INSTANTIATE_TEST_SUITE_P(
    Cloud, PipelineBadRows,
    ::testing::Values(BadRowsCase{"AllGood", 2500, {}, {}}, BadRowsCase{"FirstBatch", 2500, {10}, {0}},
                      BadRowsCase{"MiddleBatch", 2500, {1500}, {1}},
                      BadRowsCase{"LastShortBatch", 2500, {2499}, {2}},
                      BadRowsCase{"TwoBatchesOfTen", 10500, {999, 1000, 7001, 7002}, {0, 1, 7}}),
    [](const ::testing::TestParamInfo<BadRowsCase> &info) { return std::string(info.param.name); });

// Into a fresh copy a plain insert goes by COPY: every text arrives as it was sent, whatever COPY's
// own marks it holds, and a COPY refused over one bad row is written again by statements, so only
// that row is lost.
TEST_F(CloudPipeline, IntoAFreshCopyRowsGoByCopyWithTheirTextsWholeAndABadRowCostsOnlyItself)
{
    const QString aside = schema + QStringLiteral("_fresh");
    // From here until endAside, asking for this company's schema yields the aside one. The ASSERT
    // on the name confirms it before any row is written.
    CompanySchema::beginAside(companyGuid, aside);
    const CompanySchema fresh = zuvo::waitFor(service->readyCompanySchema(companyGuid));
    ASSERT_EQ(fresh.name(), aside);
    // These texts collide with COPY's text format, where a tab separates columns, a newline ends a
    // row, a backslash escapes, \N means NULL and \. ends the data. The others cover a control
    // character, non-ASCII text, quotes and an empty string, which must not turn into NULL.
    const QStringList texts = {QStringLiteral("tab\there"),
                               QStringLiteral("two\nlines\r\n"),
                               QStringLiteral("back\\slash \\N"),
                               QStringLiteral("\\N"),
                               QStringLiteral("\\."),
                               QStringLiteral("&#4; Not Applicable"),
                               QString(QChar(4)) + QStringLiteral("₹ ledger, \"quoted\" 'x'"),
                               QStringLiteral("")};
    // 2500 rows fit in one chunk, so the bad row at 1700 makes the server refuse the COPY that
    // also carries the special texts. What is read back below was therefore written by the
    // statements that followed.
    std::vector<CloudRow> rows = ledgerLines(companyGuid, 2500);
    for (qsizetype i = 0; i < texts.size(); ++i)
        rows[size_t(i)].set(QStringLiteral("bill_name"), texts[i]);
    rows[1700].set(QStringLiteral("ledger_name"), CloudValue()); // refused: NOT NULL
    const CloudWriteResult r = zuvo::waitFor(CloudBatchWriter::insert(
        *service, fresh, VoucherWriter::lineSpec(VoucherWriter::Lines::Ledger), rows));
    // Ended before the checks, which name the aside schema explicitly and no longer need the
    // redirection.
    CompanySchema::endAside(companyGuid);

    EXPECT_EQ(r.written, 2499);
    EXPECT_EQ(r.lost, 1);
    EXPECT_FALSE(
        statements.filter(QStringLiteral("COPY ") + aside + QStringLiteral(".voucher_ledger_entries"))
            .isEmpty());
    // A COPY is refused as a whole, so there is one error, labelled with the chunk's first row.
    EXPECT_EQ(logLines.filter(QStringLiteral("[cloud ledger] copy @0 ERR: ")).size(), 1);
    // QString compares null and empty as equal, so a NULL is turned into a visible word in SQL.
    // Otherwise an empty text stored as NULL would pass unnoticed.
    for (qsizetype i = 0; i < texts.size(); ++i)
        EXPECT_EQ(
            scalar(QStringLiteral("SELECT COALESCE(bill_name, 'NULL') FROM %1.voucher_ledger_entries WHERE "
                                  "voucher_guid = $1")
                       .arg(aside),
                   {QStringLiteral("v-%1").arg(i)}),
            texts[i].isNull() ? QStringLiteral("NULL") : texts[i])
            << i;
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT count(*) FROM %1.voucher_ledger_entries WHERE voucher_guid = 'v-1700'")
                   .arg(aside)),
        QStringLiteral("0"));
    query(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(aside));
}

struct CopyChunksCase
{
    const char *name;
    int rows;
    // A row index, not a count. That row is left out of the special texts, since it never arrives
    // to be read back.
    int bad;               // the row the database refuses; -1: none
    // Labels in the log's form, "copy @" and the chunk's first row, in the order they are expected
    // to be logged.
    QStringList fallbacks; // the chunks written again by statements
};

void PrintTo(const CopyChunksCase &c, std::ostream *os)
{
    *os << c.name;
}

class CopyChunks : public CloudPipeline, public ::testing::WithParamInterface<CopyChunksCase>
{
};

// Rows of a fresh copy go in chunks of 10,000, each chunk's text made while the one before is sent:
// every row arrives once with its text as sent, NULL apart from empty, also the rows either side of
// a chunk's edge, and a chunk refused over a bad row is written again by statements alone.
TEST_P(CopyChunks, EveryRowArrivesOnceWithItsTextAndOnlyARefusedChunkGoesByStatements)
{
    const CopyChunksCase &c = GetParam();
    const QString aside = schema + QStringLiteral("_fresh");
    CompanySchema::beginAside(companyGuid, aside);
    const CompanySchema fresh = zuvo::waitFor(service->readyCompanySchema(companyGuid));
    ASSERT_EQ(fresh.name(), aside);
    // Held as CloudValue rather than QString so that a real NULL can stand next to an empty text.
    const std::vector<CloudValue> texts = {CloudValue(QStringLiteral("tab\tand\nnewline\n")),
                                           CloudValue(),
                                           CloudValue(QStringLiteral("")),
                                           CloudValue(QStringLiteral("back\\slash \\N \"quoted\" 'x'")),
                                           CloudValue(QStringLiteral("₹ खाता \r\n")),
                                           CloudValue(QStringLiteral("\\."))};
    std::vector<CloudRow> rows = ledgerLines(companyGuid, c.rows);
    // Remembers which text went to which row, because the rows themselves are moved into the
    // writer and cannot be read afterwards.
    std::map<int, CloudValue> placed;
    size_t next = 0;
    // Rows on both sides of the 10,000 boundaries, plus the first and the last. Rows past the end,
    // the bad row and repeats are passed over: with 20001 rows, the last row is 20000, which is
    // already placed. With 25000 good rows seven rows qualify, so the modulo gives the seventh the
    // first text again.
    for (const int edge : {0, 9999, 10000, 19999, 20000, 20001, c.rows - 1})
        if (edge < c.rows && edge != c.bad && !placed.count(edge)) {
            placed[edge] = texts[next++ % texts.size()];
            rows[size_t(edge)].set(QStringLiteral("bill_name"), placed[edge]);
        }
    if (c.bad >= 0)
        rows[size_t(c.bad)].set(QStringLiteral("ledger_name"), CloudValue()); // refused: NOT NULL
    const CloudWriteResult r = zuvo::waitFor(CloudBatchWriter::insert(
        *service, fresh, VoucherWriter::lineSpec(VoucherWriter::Lines::Ledger), std::move(rows)));
    CompanySchema::endAside(companyGuid);

    const int lost = c.bad >= 0 ? 1 : 0;
    EXPECT_EQ(r.written, c.rows - lost);
    EXPECT_EQ(r.lost, lost);
    // One COPY per chunk, rounded up: 20001 rows give (20001 + 9999) / 10000 = 3. A refused chunk
    // must not be sent by COPY a second time.
    EXPECT_EQ(
        statements.filter(QStringLiteral("COPY ") + aside + QStringLiteral(".voucher_ledger_entries")).size(),
        (c.rows + 9999) / 10000);
    // Cuts the chunk's label out of the longer log line so that it can be compared with the case's
    // list.
    static const QRegularExpression refused(QStringLiteral("copy @\\d+"));
    QStringList fallbacks;
    for (const QString &line : logLines.filter(QStringLiteral(" → written by statements")))
        fallbacks << refused.match(line).captured();
    EXPECT_EQ(fallbacks, c.fallbacks);
    // Total and distinct counts are compared in one text, such as "24999/24999". A chunk written
    // twice would raise the first number and a missing one would lower both.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) || '/' || count(DISTINCT voucher_guid) FROM "
                                    "%1.voucher_ledger_entries")
                         .arg(aside)),
              QStringLiteral("%1/%1").arg(c.rows - lost));
    for (const auto &[row, text] : placed)
        EXPECT_EQ(scalar(QStringLiteral("SELECT COALESCE(bill_name, '<null>') FROM %1.voucher_ledger_entries "
                                        "WHERE voucher_guid = $1")
                             .arg(aside),
                         {QStringLiteral("v-%1").arg(row)}),
                  text.isNull() ? QStringLiteral("<null>") : text.toText())
            << "row " << row;
    query(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(aside));
}

// The bad row is put right at a chunk's edges, where an index off by one would blame the
// neighbouring chunk: row 10000 belongs to the chunk at 10000, row 9999 to the one at 0.
INSTANTIATE_TEST_SUITE_P(
    Pipeline, CopyChunks,
    ::testing::Values(CopyChunksCase{"OneShortChunk", 2500, -1, {}},
                      CopyChunksCase{"ThreeChunks", 25000, -1, {}},
                      CopyChunksCase{"BadRowOpensTheSecondChunk", 25000, 10000, {"copy @10000"}},
                      CopyChunksCase{"BadRowEndsTheFirstChunk", 20001, 9999, {"copy @0"}},
                      CopyChunksCase{"BadRowInTheLastShortChunk", 25000, 24999, {"copy @20000"}}),
    [](const ::testing::TestParamInfo<CopyChunksCase> &info) { return std::string(info.param.name); });

TEST_F(CloudPipeline, AStatementTheServerRefusesFailsAloneWithItsOwnText)
{
    const QString insert =
        QStringLiteral("INSERT INTO %1.voucher_ledger_entries (voucher_guid, company_guid, ledger_name, "
                       "amount) VALUES ($1, $2, $3, 0)")
            .arg(schema);
    const QString broken = QStringLiteral("INSERT INTO %1.no_such_table (a) VALUES ($1)").arg(schema);
    std::vector<PgStatement> statements;
    // Good and refused statements alternate, good ones at even indexes. In a libpq pipeline an
    // error makes the server skip what follows up to the next sync point, so good statements
    // succeeding after refused ones show that a refusal does not spread.
    for (int i = 0; i < 3; ++i) {
        statements.push_back(
            {insert, {QStringLiteral("ok-%1").arg(i), companyGuid, QStringLiteral("Sales")}, true});
        statements.push_back(
            {broken, {QStringLiteral("x")}, true}); // prepared: the prepare itself is refused
    }
    const std::vector<PgOutcome> outcomes = zuvo::waitFor(service->execPipeline(statements));
    // The loop below reads outcomes in pairs, so a wrong size has to stop the test here.
    ASSERT_EQ(outcomes.size(), 6u);
    for (size_t i = 0; i < outcomes.size(); i += 2) {
        EXPECT_TRUE(outcomes[i].ok()) << i;
        EXPECT_EQ(outcomes[i].affectedRows, 1);
        ASSERT_FALSE(outcomes[i + 1].ok());
        const QString text = zuvo::log::errorText(outcomes[i + 1].failure);
        EXPECT_TRUE(text.contains(QStringLiteral("no_such_table"))) << text.toStdString();
        // A refusal must not be taken for a lost connection. The batch tests depend on the
        // difference: a refused batch is retried, a lost connection ends the write.
        EXPECT_FALSE(CloudDatabase::_isConnectionError(outcomes[i + 1].failure));
    }
    EXPECT_EQ(lines(), QStringLiteral("3"));
    // The connection is fine and the statements that worked stay prepared for the next pipeline.
    EXPECT_TRUE(
        zuvo::waitFor(service->execPipeline(
                          {{insert, {QStringLiteral("ok-3"), companyGuid, QStringLiteral("Sales")}, true}}))
            .front()
            .ok());
    EXPECT_EQ(lines(), QStringLiteral("4"));
}

TEST_F(CloudPipeline, ASessionEndedMidPipelineFailsThatStatementAndEveryLaterOne)
{
    const QString insert =
        QStringLiteral("INSERT INTO %1.voucher_ledger_entries (voucher_guid, company_guid, ledger_name, "
                       "amount) VALUES ($1, $2, 'Sales', 0)")
            .arg(schema);
    std::vector<PgStatement> statements;
    statements.push_back({insert, {QStringLiteral("before"), companyGuid}, true});
    // The session ends itself from inside the pipeline, so the loss always comes at the second
    // statement, whatever the timing.
    statements.push_back({QStringLiteral("SELECT pg_terminate_backend(pg_backend_pid())"), {}, false});
    statements.push_back({insert, {QStringLiteral("after"), companyGuid}, true});
    const std::vector<PgOutcome> outcomes = zuvo::waitFor(service->execPipeline(statements));
    ASSERT_EQ(outcomes.size(), 3u);
    EXPECT_TRUE(outcomes[0].ok());
    // The statement after the loss still gets its own outcome, and that too counts as a connection
    // error, not as a refusal.
    for (size_t i = 1; i < 3; ++i) {
        ASSERT_FALSE(outcomes[i].ok()) << i;
        EXPECT_TRUE(CloudDatabase::_isConnectionError(outcomes[i].failure))
            << zuvo::log::errorText(outcomes[i].failure).toStdString();
    }
    // The next caller gets a new connection, without a probe answering for the dead one.
    zuvo::waitFor(service->_ensureConnection());
    // Aggregating the GUIDs shows in one check that the row before the loss was kept and the one
    // after it was never written.
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(voucher_guid, ',') FROM %1.voucher_ledger_entries")
                         .arg(schema)),
              QStringLiteral("before"));
}

// The admin session holds a lock on the table, so the writer's first batch waits on the server
// with the rest queued behind it; the writer's session is ended while it waits.
TEST_F(CloudPipeline, AConnectionLostInsideTheBatchesStopsTheWriteNamingTheTable)
{
    PGconn *admin = adminSession();
    if (!admin)
        GTEST_SKIP() << "no administrator DSN (ZUVO_TEST_PG_ADMIN_DSN)";
    ASSERT_EQ(PQstatus(admin), CONNECTION_OK);
    // Runs SQL on the admin session and returns the first cell, or an empty string when there are
    // no rows, as with BEGIN or LOCK. The result is freed here, after the value has been copied
    // out.
    auto run = [admin](const QString &sql) {
        PGresult *r = PQexec(admin, sql.toUtf8().constData());
        const QString value = PQntuples(r) > 0 ? QString::fromUtf8(PQgetvalue(r, 0, 0)) : QString();
        PQclear(r);
        return value;
    };
    // Read before the lock is taken, through the service's own session, since that is the session
    // to watch and end.
    const QString pid = scalar(QStringLiteral("SELECT pg_backend_pid()"));
    // LOCK TABLE needs a transaction block, and the lock lasts until that transaction ends. ACCESS
    // EXCLUSIVE conflicts with every other lock mode, so the writer's insert has to wait.
    run(QStringLiteral("BEGIN"));
    run(QStringLiteral("LOCK TABLE %1.voucher_ledger_entries IN ACCESS EXCLUSIVE MODE").arg(schema));

    bool ended = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const QString waiting = run(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = %1 AND "
                                                   "wait_event_type = 'Lock'")
                                        .arg(pid));
        // The timer may fire again before the write has failed, so the session is ended at most
        // once, and not until the server reports it waiting on a lock.
        if (ended || waiting != QLatin1String("1"))
            return;
        ended = true;
        // With a timeout of 5000 ms the call waits for the session to be gone. The lock is
        // released after that, so the waiting batch cannot slip in and write its rows.
        run(QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(pid));
        run(QStringLiteral("COMMIT"));
    });
    watch.start(20);

    std::string error;
    try {
        // 5500 rows make six batches, so five are still behind the first one when the session
        // ends.
        zuvo::waitFor(CloudBatchWriter::insert(*service, *m_schema,
                                               VoucherWriter::lineSpec(VoucherWriter::Lines::Ledger),
                                               ledgerLines(companyGuid, 5500)));
    } catch (const CloudDbException &e) {
        error = e.message().toStdString();
    }
    // The timer's callback uses the admin session, so it is stopped before that session is closed.
    watch.stop();
    // If the writer was never seen waiting, the callback did not commit, and the transaction is
    // closed here instead.
    if (!ended)
        run(QStringLiteral("COMMIT"));
    PQfinish(admin);
    ASSERT_TRUE(ended) << "the writer never waited on the lock";
    // rfind with position 0 tests for a prefix: it returns 0 only if the message starts with this
    // text. The server's own words follow and may vary.
    EXPECT_EQ(error.rfind("Lost the cloud database connection while writing voucher_ledger_entries: ", 0), 0u)
        << error;
    // The message stays recognisable as a connection error even with the table's name put in
    // front.
    EXPECT_TRUE(CloudDatabase::_isConnectionError(QString::fromStdString(error))) << error;
    // No batch went in, and the row-by-row retry must not start, since it is meant for refused
    // rows and not for a lost session.
    EXPECT_TRUE(logLines.filter(QStringLiteral("[cloud ledger] inserted ")).isEmpty());
    EXPECT_TRUE(logLines.filter(QStringLiteral("retried row by row")).isEmpty());
    zuvo::waitFor(service->_ensureConnection());
    EXPECT_EQ(lines(), QStringLiteral("0"));
}

// The writer's session ends as the second of three chunks goes out, while the third's text is being
// made: the write stops naming its table, nothing more is sent, and only the first chunk is there.
TEST_F(CloudPipeline, AConnectionLostBetweenCopyChunksStopsTheWriteAndSendsNoMore)
{
    PGconn *admin = adminSession();
    if (!admin)
        GTEST_SKIP() << "no administrator DSN (ZUVO_TEST_PG_ADMIN_DSN)";
    ASSERT_EQ(PQstatus(admin), CONNECTION_OK);
    // The service's session has to be identified before the write, as the observer below ends it
    // by this number.
    const QString pid = scalar(QStringLiteral("SELECT pg_backend_pid()"));
    const QString aside = schema + QStringLiteral("_fresh");
    CompanySchema::beginAside(companyGuid, aside);
    const CompanySchema fresh = zuvo::waitFor(service->readyCompanySchema(companyGuid));
    const QString copy = QStringLiteral("COPY ") + aside + QStringLiteral(".voucher_ledger_entries");
    int copies = 0;
    // The observer goes on recording statements itself and counts the COPYs into this table. The
    // count rises only when the prefix matches, so other statements do not shift the moment at
    // which the session is ended.
    service->setStatementObserver([&](const QString &sql) {
        statements << sql;
        if (sql.startsWith(copy) && ++copies == 2)
            PQclear(PQexec(admin, QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(pid).toUtf8()));
    });

    std::string error;
    try {
        // 25000 rows make chunks at 0, 10000 and 20000; the session ends at the second.
        zuvo::waitFor(CloudBatchWriter::insert(*service, fresh,
                                               VoucherWriter::lineSpec(VoucherWriter::Lines::Ledger),
                                               ledgerLines(companyGuid, 25000)));
    } catch (const CloudDbException &e) {
        error = e.message().toStdString();
    }
    CompanySchema::endAside(companyGuid);
    PQfinish(admin);
    EXPECT_EQ(error.rfind("Lost the cloud database connection while writing voucher_ledger_entries: ", 0), 0u)
        << error;
    SyncThreads::pool().waitForDone(); // the third chunk's text, made for nothing
    // Checked after the pool is idle, so a text finished late cannot lead to a third COPY after
    // the count was read.
    EXPECT_EQ(copies, 2);
    // Writing again by statements is for a refused chunk; a lost connection must not set it off.
    EXPECT_TRUE(logLines.filter(QStringLiteral("written by statements")).isEmpty());
    zuvo::waitFor(service->_ensureConnection());
    // The first chunk stays although the write failed, so a failed write can leave whole chunks
    // behind. Nothing of the second remains.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM %1.voucher_ledger_entries").arg(aside)),
              QStringLiteral("10000"));
    query(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(aside));
}

TEST_F(CloudPipeline, AConnectionThatJustAnsweredIsNotProbedAndOneQuietForLongerIs)
{
    // Time moves only when the test advances it, so how long the connection has been quiet is
    // exact and nothing has to be slept through.
    auto &clock = installFakeClock();
    pump(service->_ensureConnection(), clock);
    // This successful answer starts the quiet period. The list is then cleared so that it shows
    // just what the later checks send.
    zuvo::waitFor(service->exec(QStringLiteral("SELECT 2")));
    statements.clear();
    pump(service->_ensureConnection(), clock);
    // Neither a check straight after the answer nor one 5 s later may send anything.
    clock.advance(5s);
    pump(service->_ensureConnection(), clock);
    EXPECT_TRUE(statements.isEmpty()) << statements.join(QLatin1Char('\n')).toStdString();

    // Now 5 + 6 = 11 s have passed since the last statement answered, and exactly one probe is
    // expected.
    clock.advance(6s);
    pump(service->_ensureConnection(), clock);
    EXPECT_EQ(statements, QStringList{QStringLiteral("SELECT 1")});

    // A statement that failed leaves the connection to be probed again.
    EXPECT_ANY_THROW(zuvo::waitFor(service->exec(QStringLiteral("SELEC 1"))));
    // Drops the earlier probe and the failed statement from the list. The clock has not moved
    // since the last probe, so a new one can come only from the failure.
    statements.clear();
    pump(service->_ensureConnection(), clock);
    EXPECT_EQ(statements, QStringList{QStringLiteral("SELECT 1")});
}

} // namespace
