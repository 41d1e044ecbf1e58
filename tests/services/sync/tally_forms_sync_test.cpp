// Full and incremental syncs over the forms in which Tally writes its books (the simulator's
// realistic mix, its UTF-16 replies, its file-export mode): the cloud holds the books as they are,
// and they balance.

#include "services/cloud/aws_sync_service.h"
#include "services/sync/sync_service.h"
#include "sync_fixture.h"
#include "utils/wait_for.h"

#include <gtest/gtest.h>

using namespace zuvo;

namespace {

struct FormsRun
{
    const char *name;
    QStringList simArgs;
};

class TallyFormsSync : public test::SyncFixture, public ::testing::WithParamInterface<FormsRun>
{
protected:
    TallyFormsSync()
    {
        m_simArgs = GetParam().simArgs;
        m_months = 14;           // two financial years: the numbering series changes its prefix
        m_ownSharedBooks = true; // one full sync per form, kept for the incremental run
    }

    QString schema() const { return AwsSyncService::_getSchemaName(m_guid); }

    // Every text column of the company schema, searched for the reserved-value marker U+0004.
    qint64 rowsWithMarker()
    {
        const PgResult columns =
            exec(QStringLiteral("SELECT table_name, column_name FROM information_schema.columns "
                                "WHERE table_schema = '%1' AND data_type IN ('text', "
                                "'character varying') ORDER BY table_name, column_name")
                     .arg(schema()));
        QStringList probes;
        for (size_t row = 0; row < columns.rows.size(); ++row)
            probes << QStringLiteral("SELECT COUNT(*) AS n FROM %1.%2 WHERE strpos(%3, chr(4)) > 0")
                          .arg(schema(), columns.text(row, 0), columns.text(row, 1));
        EXPECT_GT(probes.size(), 20);
        return scalar(QStringLiteral("SELECT COALESCE(SUM(n), 0) FROM (") +
                      probes.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") AS markers"))
            .toLongLong();
    }
};

TEST_P(TallyFormsSync, TheCloudHoldsTheBooksAndEveryVoucherBalances)
{
    selectCompany();
    SyncService sync;
    const SyncResult result = zuvo::waitFor(sync.syncAllData({}));
    EXPECT_EQ(result, SyncService::zeroResult());
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_EQ(m_log[0].status, "OK") << m_log[0].notes.toStdString();
    expectCloudEqualsBooks();

    const Json books = summary();
    EXPECT_EQ(count("voucher_bill_allocations"), books["bill_lines"]["rows"].get<qint64>());
    EXPECT_EQ(count("voucher_batch_allocations"), books["batch_lines"]["rows"].get<qint64>());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1.udf_values WHERE parent_table LIKE 'voucher%'")
                         .arg(schema()))
                  .toLongLong(),
              books["udf_values"].get<qint64>());

    // Each voucher's ledger lines sum to zero within a paisa.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT v.voucher_guid FROM %1.vouchers v LEFT JOIN "
                              "%1.voucher_ledger_entries e ON e.voucher_guid = v.voucher_guid GROUP BY "
                              "v.voucher_guid HAVING ABS(COALESCE(SUM(e.amount), 0)) >= 0.01) AS unbalanced")
                   .arg(schema())),
        QStringLiteral("0"));
    EXPECT_EQ(rowsWithMarker(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1.ledger_closing_balances WHERE closing_date = ''")
                         .arg(schema())),
              QStringLiteral("0"));
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM %1.stock_item_closing_balance WHERE stock_item_guid IS "
                              "NULL OR stock_item_guid = ''")
                   .arg(schema())),
        QStringLiteral("0"));
    // The sales type's current prefix is the one its latest vouchers are numbered with.
    const QString prefix = scalar(
        QStringLiteral("SELECT current_prefix FROM %1.voucher_types WHERE name = 'Sales'").arg(schema()));
    const QString latest =
        scalar(QStringLiteral(
                   "SELECT voucher_number FROM %1.vouchers WHERE voucher_type = 'Sales' ORDER BY date DESC, "
                   "master_id DESC LIMIT 1")
                   .arg(schema()));
    EXPECT_FALSE(prefix.isEmpty());
    EXPECT_TRUE(latest.startsWith(prefix)) << latest.toStdString() << " / " << prefix.toStdString();
    keepCloud();
}

// The incremental run's deletion check reads Tally's GUID list in each form as well: the deleted
// vouchers leave the cloud, the altered ones are fetched again, and the cloud equals the books.
TEST_P(TallyFormsSync, AnIncrementalRunFindsTheDeletedVouchersInEveryForm)
{
    selectCompany();
    SyncService sync;
    // The full sync of these books that the first test kept; a test run alone syncs them itself.
    if (!restoreKeptCloud())
        zuvo::waitFor(sync.syncAllData({}));
    const Json company = {{"company", m_company.toStdString()}};
    Json deletion = company, alteration = company;
    deletion.update({{"count", 3}, {"salt", 5}});
    alteration.update({{"count", 2}, {"salt", 9}});
    ASSERT_EQ(control("POST", "/_sim/delete", deletion.dump())["deleted"].size(), 3u);
    control("POST", "/_sim/alter", alteration.dump());
    m_log.clear();
    m_lines.clear();
    zuvo::waitFor(sync.syncIncrementalData({}));
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_EQ(m_log[0].status, "OK") << m_log[0].notes.toStdString();
    EXPECT_EQ(m_lines.filter(QStringLiteral(": 3 deleted in Tally")).size(), 1)
        << m_lines.filter("[INCR]").join('\n').toStdString();
    expectCloudEqualsBooks();
}

INSTANTIATE_TEST_SUITE_P(SimulatorForms, TallyFormsSync,
                         ::testing::Values(FormsRun{"default_mix", {}}, FormsRun{"utf16", {"--utf16"}},
                                           FormsRun{"file_export", {"--file-export"}},
                                           FormsRun{"file_export_utf16", {"--file-export", "--utf16"}}),
                         [](const ::testing::TestParamInfo<FormsRun> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
