// A voucher written into Tally enters its books: the next incremental sync brings it to the cloud.

#include "services/cloud/aws_sync_service.h"
#include "services/sync/sync_service.h"
#include "services/vouchers/tally_voucher_writer_service.h"
#include "sync_fixture.h"
#include "utils/wait_for.h"

#include <QUrl>
#include <gtest/gtest.h>

using namespace zuvo;
using voucher_writer::InventoryItem;
using voucher_writer::SalesVoucherPayload;
using voucher_writer::TallyWriteResult;
using WriterLine = voucher_writer::LedgerEntry;

namespace {

class TallySimImport : public test::SyncFixture
{
protected:
    QString firstLedgerUnder(const Json &masters, const char *parent)
    {
        for (const Json &l : masters["ledgers"])
            if (l["parent"] == parent)
                return QString::fromStdString(l["name"].get<std::string>());
        return {};
    }
};

TEST_F(TallySimImport, APostedInvoiceReachesTheCloudWithTheNextIncrementalSync)
{
    selectCompany();
    {
        SyncService sync;
        zuvo::waitFor(sync.syncAllData({}));
    }
    const std::string company = QUrl::toPercentEncoding(m_company).toStdString();
    const Json masters = control("GET", "/_sim/masters?company=" + company);
    const Json &item = masters["stock_items"][1];
    SalesVoucherPayload p;
    p.companyName = m_company;
    p.voucherType = QStringLiteral("Sales");
    p.date = QStringLiteral("20240620");
    p.partyLedgerName = firstLedgerUnder(masters, "Sundry Debtors");
    ASSERT_FALSE(p.partyLedgerName.isEmpty()) << masters.dump();
    p.remoteId = TallyVoucherWriterService::generateRemoteId();
    p.ledgerEntries = {WriterLine{p.partyLedgerName, true, 472.5, {}, true, false},
                       WriterLine{QStringLiteral("CGST"), false, 36.25, {}, false, true},
                       WriterLine{QStringLiteral("SGST"), false, 36.25, {}, false, true}};
    p.items = {InventoryItem{QString::fromStdString(item["name"].get<std::string>()),
                             QStringLiteral("Sales Account"),
                             QString::fromStdString(masters["godowns"][0]["name"].get<std::string>()),
                             4,
                             100,
                             400,
                             QString::fromStdString(item["unit"].get<std::string>()),
                             {}}};
    const TallyVoucherWriterService writer(m_url, std::chrono::seconds(60));
    const TallyWriteResult posted = zuvo::waitFor(writer.postSalesVoucher(p));
    ASSERT_TRUE(posted.success) << posted.error.value_or(QString()).toStdString();

    const Json imports = control("GET", "/_sim/imports?company=" + company)["imports"];
    ASSERT_EQ(imports.size(), 1u);
    const QString guid = QString::fromStdString(imports[0]["guid"].get<std::string>());

    m_log.clear();
    SyncService sync;
    zuvo::waitFor(sync.syncIncrementalData({}));
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_EQ(m_log[0].status, "OK") << m_log[0].notes.toStdString();
    expectCloudEqualsBooks();

    const QString schema = AwsSyncService::_getSchemaName(m_guid);
    EXPECT_EQ(scalar("SELECT voucher_type FROM " + schema + ".vouchers WHERE voucher_guid = '" + guid + "'"),
              QStringLiteral("Sales"));
    const PgResult lines =
        exec("SELECT ledger_name, amount FROM " + schema + ".voucher_ledger_entries WHERE voucher_guid = '" +
             guid + "' ORDER BY amount, ledger_name");
    std::vector<std::pair<QString, double>> got;
    for (size_t i = 0; i < lines.rows.size(); ++i)
        got.emplace_back(lines.text(i, 0), lines.text(i, 1).toDouble());
    const std::vector<std::pair<QString, double>> expected{{p.partyLedgerName, -472.5},
                                                           {QStringLiteral("CGST"), 36.25},
                                                           {QStringLiteral("SGST"), 36.25},
                                                           {QStringLiteral("Sales Account"), 400}};
    EXPECT_EQ(got, expected);
    EXPECT_EQ(scalar("SELECT stock_item_name FROM " + schema +
                     ".voucher_inventory_entries WHERE voucher_guid = '" + guid + "'"),
              QString::fromStdString(item["name"].get<std::string>()));
}

} // namespace
