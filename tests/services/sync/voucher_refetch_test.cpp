// Vouchers stored without their ledger lines are fetched from Tally again by GUID: those with no
// lines at all, and those that kept their stock lines but lost every ledger line.

#include "database/database_helper.h"
#include "services/cloud/aws_sync_service.h"
#include "services/sync/sync_service.h"
#include "sync_fixture.h"
#include "utils/wait_for.h"

#include <gtest/gtest.h>

using namespace zuvo;

namespace {

// The read has no order of its own: the rows come back as the table holds them, which a rewrite
// or a vacuum in between may change.
QStringList sorted(QStringList guids)
{
    guids.sort();
    return guids;
}

class VoucherRefetch : public test::SyncFixture
{
protected:
    QString table(const char *name) const
    {
        return AwsSyncService::_getSchemaName(m_guid) + QLatin1Char('.') + QLatin1String(name);
    }

    // The bodies of the by-GUID voucher requests to Tally since the log was cleared, joined.
    std::string batchBodies()
    {
        std::string all;
        const Json log = control("GET", "/_sim/requests");
        for (const Json &r : log["requests"])
            if (r["label"].get<std::string>() == "VoucherBatch")
                all += r["body"].get<std::string>();
        return all;
    }
};

TEST_F(VoucherRefetch, VouchersWithoutLedgerLinesAreFetchedAgainWithOrWithoutStockLines)
{
    selectCompany();
    SyncService sync;
    zuvo::waitFor(sync.syncAllData({}));
    expectCloudEqualsBooks();

    // Vouchers that move stock without money (stock journals) are asked again by every run.
    auto &cloud = AwsSyncService::instance();
    const QStringList stockOnly = sorted(zuvo::waitFor(cloud.getVoucherGuidsMissingEntries(m_guid)));
    // One voucher keeps its stock lines only; one loses every line; the others stay whole.
    const PgResult stocked = exec("SELECT i.voucher_guid, i.stock_item_name FROM " +
                                  table("voucher_inventory_entries") + " i ORDER BY i.voucher_guid LIMIT 1");
    ASSERT_EQ(stocked.rows.size(), 1u);
    const QString withStock = stocked.text(0, 0);
    const QString item = stocked.text(0, 1);
    const QString bare = scalar("SELECT v.voucher_guid FROM " + table("vouchers") +
                                " v WHERE EXISTS (SELECT 1 FROM " + table("voucher_ledger_entries") +
                                " e WHERE e.voucher_guid = v.voucher_guid) AND NOT EXISTS (SELECT 1 FROM " +
                                table("voucher_inventory_entries") +
                                " i WHERE i.voucher_guid = v.voucher_guid) ORDER BY v.voucher_guid LIMIT 1");
    ASSERT_FALSE(bare.isEmpty());
    const QString whole = scalar("SELECT voucher_guid FROM " + table("voucher_ledger_entries") +
                                 " WHERE voucher_guid NOT IN ('" + withStock + "', '" + bare +
                                 "') ORDER BY voucher_guid LIMIT 1");
    exec("DELETE FROM " + table("voucher_bill_allocations") + " WHERE voucher_guid IN ('" + withStock +
         "', '" + bare + "')");
    exec("DELETE FROM " + table("voucher_ledger_entries") + " WHERE voucher_guid IN ('" + withStock + "', '" +
         bare + "')");
    ASSERT_NE(count("voucher_ledger_entries"), summary()["ledger_lines"]["rows"].get<qint64>());
    ASSERT_EQ(zuvo::waitFor(cloud.getVoucherGuidsMissingEntries(m_guid)).size(), stockOnly.size() + 2);

    const std::optional<SqlRow> company =
        zuvo::waitFor(DatabaseHelper::instance().getSelectedCompanyByGuid());
    ASSERT_TRUE(company.has_value());
    const QString start = company->value(QStringLiteral("starting_from")).toString();
    control("DELETE", "/_sim/requests");
    const std::map<QString, QString> items = {{item, QStringLiteral("item-guid")}};
    const QSet<QString> moved = zuvo::waitFor(sync._reconcileMissingEntries(m_company, m_guid, start, items));

    EXPECT_EQ(moved, QSet<QString>{QStringLiteral("item-guid")});
    expectCloudEqualsBooks();
    EXPECT_EQ(sorted(zuvo::waitFor(cloud.getVoucherGuidsMissingEntries(m_guid))), stockOnly);
    const std::string asked = batchBodies();
    EXPECT_NE(asked.find(withStock.toStdString()), std::string::npos);
    EXPECT_NE(asked.find(bare.toStdString()), std::string::npos);
    EXPECT_EQ(asked.find(whole.toStdString()), std::string::npos);
}

} // namespace
