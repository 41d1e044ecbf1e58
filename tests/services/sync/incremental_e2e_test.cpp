// The incremental sync end to end: vouchers changed, added and deleted in the simulator reach the
// cloud copy, and only those are fetched from Tally. Each test starts from the cloud of one full
// sync of the same books, which the program makes once.

#include "closing_check.h"
#include "services/cloud/aws_sync_service.h"
#include "services/sync/sync_service.h"
#include "sync_fixture.h"
#include "utils/wait_for.h"

#include <QElapsedTimer>
#include <QSet>
#include <QTimer>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <memory>

using namespace zuvo;

namespace {

class IncrementalSync : public test::SyncFixture
{
protected:
    IncrementalSync() { m_ownSharedBooks = true; } // each test changes the books it starts from

    Json change(const char *what, Json body)
    {
        body["company"] = m_company.toStdString();
        return control("POST", std::string("/_sim/") + what, body.dump());
    }

    static QSet<QString> guidsOf(const Json &list)
    {
        QSet<QString> out;
        for (const Json &v : list)
            out.insert(QString::fromStdString(v["guid"].get<std::string>()));
        return out;
    }

    QSet<QString> cloudGuids()
    {
        const PgResult r = exec(QStringLiteral("SELECT voucher_guid FROM ") +
                                AwsSyncService::_getSchemaName(m_guid) + QStringLiteral(".vouchers"));
        QSet<QString> out;
        for (size_t i = 0; i < r.rows.size(); ++i)
            out.insert(r.text(i, 0));
        return out;
    }

    // The Tally requests of that label recorded since the log was last cleared.
    std::vector<Json> requestsLabelled(const std::string &label)
    {
        std::vector<Json> out;
        const Json log = control("GET", "/_sim/requests");
        for (const Json &r : log["requests"])
            if (r["label"].get<std::string>() == label)
                out.push_back(r);
        return out;
    }

    void expectClosingEqualsBooks()
    {
        test::expectClosingEqualsBooks(AwsSyncService::_getSchemaName(m_guid), summary(),
                                       [this](const QString &sql) { return exec(sql); });
    }

    // An incremental run that ends "OK" and leaves the cloud equal to the books, closing included.
    void incrementalSyncConverges(SyncService &sync)
    {
        m_log.clear();
        zuvo::waitFor(sync.syncIncrementalData({}));
        ASSERT_EQ(m_log.size(), 1u);
        EXPECT_EQ(m_log[0].status, "OK") << m_log[0].notes.toStdString();
        expectCloudEqualsBooks();
        expectClosingEqualsBooks();
    }

    // The books in the cloud as a full sync leaves them: the program's first test syncs them, the
    // others start from the cloud it kept.
    void fullSync()
    {
        selectCompany();
        if (!restoreKeptCloud()) {
            SyncService sync;
            zuvo::waitFor(sync.syncAllData({}));
            keepCloud();
        }
        expectCloudEqualsBooks();
        expectClosingEqualsBooks();
        m_log.clear();
        m_lines.clear();
    }
};

TEST_F(IncrementalSync, ChangedAddedAndDeletedVouchersAloneBringTheCloudEqualAgain)
{
    fullSync();
    const qint64 stored = control("GET", "/_sim/companies")["companies"][0]["last_alter_id"].get<qint64>();
    const Json altered = change("alter", {{"count", 5}, {"salt", 3}})["altered"];
    const Json added = change("add", {{"count", 4}, {"salt", 8}})["added"];
    const Json deleted = change("delete", {{"count", 3}, {"salt", 5}})["deleted"];
    // One altered and one added voucher deleted again before the sync sees them.
    const Json alsoDeleted =
        change("delete", {{"guids", Json::array({altered[0]["guid"], added[0]["guid"]})}})["deleted"];
    const QSet<QString> gone = guidsOf(deleted) + guidsOf(alsoDeleted);
    const QSet<QString> fetched = (guidsOf(altered) + guidsOf(added)) - gone;
    const QSet<QString> before = cloudGuids();
    const QSet<QString> removed = gone & before;
    ASSERT_EQ(removed.size(), gone.size() - 1) << "the deleted added voucher never reached the cloud";
    control("DELETE", "/_sim/requests");

    SyncService sync;
    incrementalSyncConverges(sync);
    EXPECT_EQ(cloudGuids(), (before - removed) + fetched);
    for (const Json &v : altered)
        if (const QString g = QString::fromStdString(v["guid"].get<std::string>()); fetched.contains(g))
            EXPECT_EQ(scalar("SELECT alter_id FROM " + AwsSyncService::_getSchemaName(m_guid) +
                             ".vouchers WHERE voucher_guid = '" + g + "'"),
                      QString::number(v["alter_id"].get<qint64>()));

    // From Tally: one request for what changed since the stored alteration number, one GUID list,
    // and no voucher re-export.
    const std::vector<Json> incremental = requestsLabelled("AllVouchers");
    ASSERT_EQ(incremental.size(), 1u);
    EXPECT_NE(incremental[0]["body"].get<std::string>().find("$AlterID > " + std::to_string(stored)),
              std::string::npos)
        << incremental[0]["body"].get<std::string>();
    const std::vector<Json> lists = requestsLabelled("VoucherGUIDs");
    ASSERT_EQ(lists.size(), 1u);
    // The list is asked for once the changes are in: a voucher added between the two would be in
    // the cloud and not in the list, and be removed.
    EXPECT_GE(lists[0]["started_ms"].get<int64_t>(), incremental[0]["finished_ms"].get<int64_t>());
    EXPECT_TRUE(requestsLabelled("VoucherBatch").empty());
    EXPECT_EQ(m_lines.filter(QStringLiteral("[INCR] fetched %1 new voucher(s)").arg(fetched.size())).size(),
              1)
        << m_lines.filter("[INCR]").join('\n').toStdString();
    EXPECT_EQ(
        m_lines.filter(QStringLiteral("[INCR] removed %1 voucher(s) deleted in Tally").arg(removed.size()))
            .size(),
        1)
        << m_lines.filter("[INCR]").join('\n').toStdString();
    // Stock closing only for the items those vouchers move.
    for (const Json &r : requestsLabelled("StockClosing"))
        EXPECT_NE(r["body"].get<std::string>().find("GuidFilter"), std::string::npos);

    // Nothing changed since: the next run fetches no voucher and removes none.
    control("DELETE", "/_sim/requests");
    m_lines.clear();
    zuvo::waitFor(sync.syncIncrementalData({}));
    expectCloudEqualsBooks();
    EXPECT_EQ(m_lines.filter(QStringLiteral("[INCR] fetched 0 new voucher(s)")).size(), 1);
    EXPECT_EQ(m_lines.filter(QStringLiteral(": 0 deleted in Tally")).size(), 1)
        << m_lines.filter("[INCR]").join('\n').toStdString();
    EXPECT_TRUE(m_lines.filter(QStringLiteral("[INCR] removed")).isEmpty());
    EXPECT_TRUE(requestsLabelled("StockClosing").empty());
}

// The run's last linking pass and the field catalogue's flush use the cloud while Tally answers;
// what the run writes after them waits until they are done. A lock held, from the pass's first
// statement, on a table the same pass updates after it (the ledgers' parents) keeps the pass from
// ending: the removal's first read is not sent before the lock goes. The voucher tables are not
// used for this: each push links its own rows, and whether that is before or after the pass begins
// depends on the machine's load.
TEST_F(IncrementalSync, WritesAfterTheLinkingPassWaitForIt)
{
    const QByteArray dsn = qgetenv("ZUVO_TEST_PG_ADMIN_DSN");
    if (dsn.isEmpty())
        GTEST_SKIP() << "no administrator DSN (ZUVO_TEST_PG_ADMIN_DSN)";
    std::unique_ptr<PGconn, void (*)(PGconn *)> admin(PQconnectdb(dsn.constData()), PQfinish);
    ASSERT_EQ(PQstatus(admin.get()), CONNECTION_OK) << PQerrorMessage(admin.get());
    auto run = [&admin](const QString &sql) {
        PGresult *r = PQexec(admin.get(), sql.toUtf8().constData());
        EXPECT_EQ(PQresultStatus(r), PGRES_COMMAND_OK) << PQerrorMessage(admin.get());
        PQclear(r);
    };
    fullSync();
    change("alter", {{"count", 5}, {"salt", 4}});
    change("delete", {{"count", 3}, {"salt", 9}});
    const QString schema = AwsSyncService::_getSchemaName(m_guid);
    const QString passBegins = QStringLiteral("UPDATE %1.groups AS t").arg(schema);
    const QString removal =
        QStringLiteral("SELECT DISTINCT stock_item_name FROM %1.voucher_inventory_entries").arg(schema);
    QElapsedTimer clock;
    clock.start();
    qint64 released = -1, removed = -1;
    AwsSyncService::instance().setStatementObserver([&](const QString &sql) {
        if (sql.startsWith(passBegins) && released < 0) {
            // Held for a while from the pass's first statement: the push has written its rows.
            run(QStringLiteral("BEGIN; LOCK TABLE %1.ledgers IN SHARE MODE").arg(schema));
            QTimer::singleShot(400, [&]() {
                released = clock.elapsed();
                run(QStringLiteral("COMMIT"));
            });
            released = 0;
        }
        if (sql.startsWith(removal) && removed < 0)
            removed = clock.elapsed();
    });
    SyncService sync;
    incrementalSyncConverges(sync);
    AwsSyncService::instance().setStatementObserver(nullptr);
    ASSERT_GT(released, 0) << "the pass never began";
    ASSERT_GE(removed, 0) << "nothing was removed";
    EXPECT_GE(removed, released);
    EXPECT_EQ(
        scalar("SELECT COUNT(*) FROM " + schema + ".voucher_bill_allocations WHERE ledger_guid IS NULL"),
        "0");
}

// Deletions alone still refresh the stock closing of the items the deleted vouchers moved, from
// the earliest of their dates.
TEST_F(IncrementalSync, DeletionsAloneRefreshTheStockClosing)
{
    fullSync();
    const Json closingBefore = summary()["stock_closing"];
    const Json deleted = change("delete", {{"count", 6}, {"salt", 11}})["deleted"];
    ASSERT_EQ(deleted.size(), 6u);
    ASSERT_NE(summary()["stock_closing"], closingBefore) << "the deletions move no stock";
    control("DELETE", "/_sim/requests");
    SyncService sync;
    incrementalSyncConverges(sync);
    EXPECT_FALSE(requestsLabelled("StockClosing").empty());
}

// A GUID list that is not whole must not remove anything: the run fails, and a later run converges.
TEST_F(IncrementalSync, AGuidListCutShortRemovesNothing)
{
    fullSync();
    const QSet<QString> before = cloudGuids();
    change("delete", {{"count", 2}, {"salt", 7}});
    for (const char *kind : {"malformed", "cut"}) {
        control("POST", "/_sim/faults",
                Json{{"faults",
                      Json::array({Json{{"kind", kind}, {"match", "VoucherGUIDs"}, {"cut_after", 300}}})}}
                    .dump());
        m_log.clear();
        SyncService sync;
        EXPECT_ANY_THROW(zuvo::waitFor(sync.syncIncrementalData({}))) << kind;
        ASSERT_EQ(m_log.size(), 1u) << kind;
        EXPECT_EQ(m_log[0].status, "FAILED") << kind;
        EXPECT_TRUE(m_log[0].notes.startsWith("incremental, error=")) << m_log[0].notes.toStdString();
        EXPECT_EQ(cloudGuids(), before) << kind;
    }
    control("DELETE", "/_sim/faults");
    SyncService sync;
    zuvo::waitFor(sync.syncIncrementalData({}));
    expectCloudEqualsBooks();
}

// Every voucher deleted in Tally reads as a wrong answer, not as empty books: the cloud keeps its copy.
TEST_F(IncrementalSync, AnEmptyVoucherListRemovesNothing)
{
    fullSync();
    const QSet<QString> before = cloudGuids();
    change("delete", {{"count", 300}, {"salt", 1}});
    ASSERT_EQ(summary()["vouchers"], 0);
    SyncService sync;
    zuvo::waitFor(sync.syncIncrementalData({}));
    EXPECT_EQ(cloudGuids(), before);
    EXPECT_EQ(m_lines.filter(QStringLiteral("Tally listed no vouchers at all")).size(), 1);
}

} // namespace
