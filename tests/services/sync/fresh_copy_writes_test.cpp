// A full sync writes its fresh copy with shortcuts (no delete of child rows that cannot be there yet,
// references linked as the rows are written, indexes and triggers made after the rows): the copy it
// publishes holds exactly the rows, links included, and the indexes and triggers that the same sync
// writes without them, on the simulator's books in several of the forms Tally writes.

#include "services/cloud/aws_sync_service.h"
#include "services/sync/sync_service.h"
#include "sync_fixture.h"
#include "utils/wait_for.h"

#include <gtest/gtest.h>
#include <utility>

using namespace zuvo;

namespace {

struct FreshWriteCase
{
    const char *name;
    QStringList simArgs;
};

class FreshCopyWrites : public test::SyncFixture, public ::testing::WithParamInterface<FreshWriteCase>
{
protected:
    void SetUp() override
    {
        m_simArgs = GetParam().simArgs;
        test::SyncFixture::SetUp();
    }

    void TearDown() override
    {
        AwsSyncService::instance()._setFreshShortcuts(true);
        AwsSyncService::instance().setStatementObserver(nullptr);
        test::SyncFixture::TearDown();
    }

    // Every row of every table of the published schema, each table's rows sorted, without the
    // columns that differ between any two runs: generated ids, the times of writing, and the books
    // stamp's counts of write statements (readers only see that they change).
    QMap<QString, QStringList> publishedRows()
    {
        const QString schema = AwsSyncService::_getSchemaName(m_guid).toLower();
        const PgResult columns = exec(
            QStringLiteral(
                "SELECT c.table_name, string_agg(quote_ident(c.column_name), ', ' ORDER BY "
                "c.ordinal_position) FROM information_schema.columns c JOIN "
                "information_schema.tables t ON t.table_schema = c.table_schema AND t.table_name "
                "= c.table_name AND t.table_type = 'BASE TABLE' WHERE c.table_schema = '%1' AND "
                "c.column_name <> 'id' AND c.is_identity = 'NO' AND COALESCE(c.column_default, "
                "'') NOT LIKE 'nextval(%%' AND c.data_type NOT LIKE 'timestamp%%' AND "
                "c.column_name NOT LIKE '%%\\_at' AND NOT (c.table_name = 'books_stamp' AND c.column_name IN "
                "('writes', 'deletes', 'since')) GROUP BY 1 ORDER BY 1")
                .arg(schema));
        QMap<QString, QStringList> out;
        for (size_t i = 0; i < columns.rows.size(); ++i) {
            const QString table = columns.text(i, 0);
            const PgResult rows = exec(QStringLiteral("SELECT ROW(%1)::text AS r FROM %2.%3 ORDER BY 1")
                                           .arg(columns.text(i, 1), schema, table));
            QStringList &list = out[table];
            for (size_t r = 0; r < rows.rows.size(); ++r)
                list << rows.text(r, 0);
        }
        return out;
    }

    // Every index and trigger of the published schema, as the server defines them.
    QStringList publishedCatalogue()
    {
        const QString schema = AwsSyncService::_getSchemaName(m_guid).toLower();
        const PgResult r =
            exec(QStringLiteral("SELECT 'index ' || replace(indexdef, '%1.', '') FROM pg_indexes "
                                "WHERE schemaname = '%1' UNION ALL SELECT 'trigger ' || "
                                "c.relname || ' ' || t.tgname || ' ' || t.tgtype FROM pg_trigger t "
                                "JOIN pg_class c ON c.oid = t.tgrelid JOIN pg_namespace n ON n.oid "
                                "= c.relnamespace WHERE n.nspname = '%1' AND NOT t.tgisinternal "
                                "ORDER BY 1")
                     .arg(schema));
        QStringList out;
        for (size_t i = 0; i < r.rows.size(); ++i)
            out << r.text(i, 0);
        return out;
    }

    qint64 linkedLines()
    {
        return scalar(QStringLiteral("SELECT COUNT(ledger_guid) FROM %1.voucher_ledger_entries")
                          .arg(AwsSyncService::_getSchemaName(m_guid)))
            .toLongLong();
    }

    void runFullSync()
    {
        m_log.clear();
        SyncService sync;
        zuvo::waitFor(sync.syncAllData({}));
        ASSERT_EQ(m_log.size(), 1u);
        ASSERT_EQ(m_log[0].status, "OK") << m_log[0].notes.toStdString();
    }
};

TEST_P(FreshCopyWrites, PublishTheRowsTheSyncWritesWithoutShortcuts)
{
    selectCompany();
    AwsSyncService &cloud = AwsSyncService::instance();
    // The statements that delete a voucher's lines of each kind, or link them, in the copy aside, per
    // run.
    const QString fresh = AwsSyncService::_freshCopySchemaName(m_guid);
    const QStringList lineTables = {"voucher_ledger_entries", "voucher_inventory_entries",
                                    "voucher_batch_allocations", "voucher_bill_allocations", "udf_values"};
    QMap<QString, int> lineDeletes;
    int lineLinks = 0;
    cloud.setStatementObserver([&](const QString &sql) {
        for (const QString &table : lineTables)
            if (sql.startsWith(QStringLiteral("DELETE FROM ") + fresh + QLatin1Char('.') + table +
                               QLatin1Char(' ')))
                ++lineDeletes[table];
        if (sql.contains(QStringLiteral("UPDATE ") + fresh + QStringLiteral(".voucher_ledger_entries AS t")))
            ++lineLinks;
    });
    cloud._setFreshShortcuts(false);
    runFullSync();
    if (HasFatalFailure())
        return;
    const QMap<QString, QStringList> plain = publishedRows();
    const QStringList plainCatalogue = publishedCatalogue();
    ASSERT_GT(linkedLines(), 100) << "the company links little";
    const QMap<QString, int> plainDeletes = std::exchange(lineDeletes, {});
    const int plainLinks = std::exchange(lineLinks, 0);

    cloud._setFreshShortcuts(true);
    runFullSync();
    cloud.setStatementObserver(nullptr);
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(m_lines.filter(QStringLiteral("[FK][ERROR]")).isEmpty())
        << m_lines.filter("[FK]").join('\n').toStdString();
    // No month deletes lines that cannot be there yet, nor links the lines again once written.
    const qint64 months = scalar(QStringLiteral("SELECT COUNT(DISTINCT left(regexp_replace(date::text, "
                                                "'[^0-9]', '', 'g'), 6)) FROM %1.vouchers")
                                     .arg(AwsSyncService::_getSchemaName(m_guid)))
                              .toLongLong();
    // Each kind of line on its own: the ledger lines written say nothing of the inventory lines.
    for (const QString &table : lineTables)
        EXPECT_LE(lineDeletes.value(table) + months, plainDeletes.value(table)) << table.toStdString();
    EXPECT_LE(lineLinks + months, plainLinks);

    // The copy written before its indexes and triggers is published with every one of them.
    EXPECT_EQ(publishedCatalogue(), plainCatalogue);
    const QMap<QString, QStringList> fast = publishedRows();
    ASSERT_EQ(fast.keys(), plain.keys());
    for (auto it = plain.constBegin(); it != plain.constEnd(); ++it) {
        const QStringList &want = it.value();
        const QStringList &got = fast.value(it.key());
        EXPECT_EQ(got.size(), want.size()) << it.key().toStdString();
        int shown = 0;
        for (qsizetype i = 0; i < std::min(want.size(), got.size()) && shown < 3; ++i)
            if (want[i] != got[i]) {
                ADD_FAILURE() << it.key().toStdString() << " row " << i
                              << "\n  without: " << want[i].toStdString()
                              << "\n  with:    " << got[i].toStdString();
                ++shown;
            }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sync, FreshCopyWrites,
    ::testing::Values(
        FreshWriteCase{"EveryForm", {}},
        // Voucher lines whose every name carries the marker: they link only by the cleaned names.
        FreshWriteCase{"MarkedVoucherNames",
                       {QStringLiteral("--fault"), QStringLiteral("kind=ctrl4,match=VoucherBatch")}},
        FreshWriteCase{"TdsAndPostDated", {QStringLiteral("--tds-books"), QStringLiteral("--post-dated")}}),
    [](const ::testing::TestParamInfo<FreshWriteCase> &info) { return std::string(info.param.name); });

} // namespace
