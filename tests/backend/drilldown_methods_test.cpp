// The stand-in's drill-down methods: a ledger's master with its group chain, one voucher whole, and
// statements that leave out vouchers Tally keeps out of the balances (a sales order here).

#include "services/api/api_exception.h"
#include "support/standin_fixture.h"

#include <gtest/gtest.h>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// Runs the drill-down calls against the fixture's seeded books and checks the JSON that comes
// back. The two lookup tests only read: a viewer in account A gets the data, while an outsider in
// account B is refused the same company. The statement test writes rows of its own through in()
// and sql(), keeps both replies, deletes the rows and only then compares.
class BackendDrilldownTest : public StandinTest
{
protected:
    // Fills {s} with the schema and {c} with the company's guid, at each place they occur. The
    // values go in as plain text, so a statement writes the quotes around '{c}' itself.
    QString in(const char *statement) const
    {
        return QString::fromLatin1(statement)
            .replace(QStringLiteral("{s}"), world->schema)
            .replace(QStringLiteral("{c}"), world->companyGuid);
    }
};

TEST_F(BackendDrilldownTest, LedgerMasterByGuidOrNameWithItsGroups)
{
    // The stray spaces and mixed case are deliberate: a name must match whatever its case or outer
    // blanks.
    const Json byName = call(world->viewer, world->accountA, QStringLiteral("getLedgerMaster"),
                             company(Json{{"ledgerName", "  acme TRADERS "}}));
    ASSERT_TRUE(byName["ledger"].is_object());
    EXPECT_EQ(byName["ledger"]["name"], "Acme Traders");
    // Order counts here: the outermost group comes first, the ledger's own group last.
    EXPECT_EQ(byName["groupPath"], Json::parse(R"(["Current Assets", "Sundry Debtors"])"));
    // The two keys disagree on purpose: l7 is Cash, so the guid must win over the name.
    const Json byGuid = call(world->viewer, world->accountA, QStringLiteral("getLedgerMaster"),
                             company(Json{{"ledgerGuid", "l7"}, {"ledgerName", "Acme Traders"}}));
    EXPECT_EQ(byGuid["ledger"]["name"], "Cash");
    // An unknown ledger is no error: the call succeeds and the reply just lacks the "ledger" key.
    const Json none = call(world->viewer, world->accountA, QStringLiteral("getLedgerMaster"),
                           company(Json{{"ledgerName", "Nobody"}}));
    EXPECT_FALSE(none.contains("ledger"));
    EXPECT_EQ(failCode(world->outsider, world->accountB, QStringLiteral("getLedgerMaster"),
                       company(Json{{"ledgerName", "Cash"}})),
              QStringLiteral("forbidden"));
}

TEST_F(BackendDrilldownTest, VoucherDetailWholeOrNotFound)
{
    const Json d = call(world->viewer, world->accountA, QStringLiteral("getVoucherDetail"),
                        company(Json{{"voucherGuid", "v1"}}));
    EXPECT_EQ(d["voucher"]["voucher_number"], "1");
    EXPECT_EQ(d["voucher"]["party_ledger_name"], "Acme Traders");
    ASSERT_EQ(d["ledgerEntries"].size(), 3u);
    EXPECT_EQ(d["ledgerEntries"][0]["ledger_name"], "Acme Traders");
    EXPECT_EQ(d["ledgerEntries"][0]["amount"], -11800.0);
    EXPECT_EQ(d["billAllocations"].size(), 1u);
    // These may be empty for v1, but must still be present as arrays.
    for (const char *key : {"inventoryEntries", "batchAllocations", "voucherTypes"})
        EXPECT_TRUE(d[key].is_array()) << key;
    EXPECT_TRUE(d["partyLedger"].is_object());
    // Unlike an unknown ledger, an unknown voucher fails with a code of its own.
    EXPECT_EQ(failCode(world->viewer, world->accountA, QStringLiteral("getVoucherDetail"),
                       company(Json{{"voucherGuid", "no-such"}})),
              QStringLiteral("voucher_not_found"));
    EXPECT_EQ(failCode(world->outsider, world->accountB, QStringLiteral("getVoucherDetail"),
                       company(Json{{"voucherGuid", "v1"}})),
              QStringLiteral("forbidden"));
}

// Counter Order has an empty reserved_name, so only its parent_guid, vt-so, shows that it is a
// sales order.
TEST_F(BackendDrilldownTest, StatementsCountOnlyVouchersThatPost)
{
    // A sales order to Acme Traders, under a custom type whose root is Sales Order.
    sql(in("INSERT INTO {s}.voucher_types (voucher_type_guid, company_guid, name, reserved_name, "
           "parent_guid, alter_id, "
           "master_id, numbering_method) VALUES ('vt-so', '{c}', 'Sales Order', 'Sales Order', '', 1, 91, "
           "'Manual'), "
           "('vt-so2', '{c}', 'Counter Order', '', 'vt-so', 1, 92, 'Manual')"));
    // One order falls on each side of the 20240401 start: v-so could only disturb the opening
    // balance, v-so2 only the voucher list.
    sql(in("INSERT INTO {s}.vouchers (voucher_guid, company_guid, master_id, date, voucher_type, "
           "voucher_type_guid, "
           "voucher_number, party_ledger_name) VALUES ('v-so', '{c}', 90, '20240301', 'Counter Order', "
           "'vt-so2', 'SO1', "
           "'Acme Traders'), ('v-so2', '{c}', 91, '20240412', 'Counter Order', 'vt-so2', 'SO2', 'Acme "
           "Traders')"));
    sql(in("INSERT INTO {s}.voucher_ledger_entries (voucher_guid, company_guid, ledger_name, amount) VALUES "
           "('v-so', '{c}', 'Acme Traders', -700), ('v-so2', '{c}', 'Acme Traders', -300)"));
    const Json opening = call(world->viewer, world->accountA, QStringLiteral("getLedgerOpeningBalance"),
                              company(Json{{"ledgerName", "Acme Traders"}, {"fromDate", "20240401"}}));
    const Json vouchers =
        call(world->viewer, world->accountA, QStringLiteral("getLedgerVouchers"),
             company(Json{{"ledgerName", "Acme Traders"}, {"fromDate", "20240401"}, {"toDate", "20240531"}}));
    // Both replies are already held, so the rows go before the checks and a failed one leaves none
    // behind.
    sql(in("DELETE FROM {s}.voucher_ledger_entries WHERE voucher_guid IN ('v-so', 'v-so2')"));
    sql(in("DELETE FROM {s}.vouchers WHERE voucher_guid IN ('v-so', 'v-so2')"));
    sql(in("DELETE FROM {s}.voucher_types WHERE voucher_type_guid IN ('vt-so', 'vt-so2')"));

    // Counting v-so would move this by its 700.
    EXPECT_EQ(opening["opening"], 0.0);
    QStringList guids;
    for (const Json &v : vouchers["vouchers"])
        guids << QString::fromStdString(v["voucher_guid"].get<std::string>());
    // The list comparison also fixes the order, v1 before v5.
    EXPECT_EQ(guids, (QStringList{QStringLiteral("v1"), QStringLiteral("v5")}))
        << "no order, no cancelled sale";
}

} // namespace
