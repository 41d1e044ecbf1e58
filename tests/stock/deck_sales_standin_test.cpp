// The deck's sales repository over the real read path (ApiClient, the stand-in's runReadQuery, the
// company's reading login) on a small hand-worked set of books dated where nothing else is.
#include "onboarding/onb_sales_repository.h"
#include "services/api/api_client.h"
#include "support/standin_fixture.h"
#include "utils/wait_for.h"

#include <gtest/gtest.h>

namespace zuvo::test::deck_sales {

class DeckSalesStandinTest : public StandinTest
{
protected:
    void SetUp() override
    {
        StandinTest::SetUp();
        if (IsSkipped())
            return;
        removeFixture();
        const QString s = world->schema;
        const QString c = world->companyGuid;
        sql(QStringLiteral(
                "INSERT INTO %1.groups (group_guid, company_guid, name, reserved_name, parent_guid) "
                "VALUES ('dk-g-sales', $1, 'Deck Sales Accounts', 'Sales Accounts', NULL), "
                "('dk-g-sub', $1, 'Deck Export Sales', NULL, 'dk-g-sales')")
                .arg(s),
            {c});
        sql(QStringLiteral("INSERT INTO %1.ledgers (ledger_guid, company_guid, name, parent_guid) VALUES "
                           "('dk-l-1', $1, 'Deck Sales 18%', 'dk-g-sales'), ('dk-l-2', $1, 'Deck Export', "
                           "'dk-g-sub'), ('dk-l-3', $1, 'Deck Party', NULL)")
                .arg(s),
            {c});
        sql(QStringLiteral(
                "INSERT INTO %1.voucher_types (voucher_type_guid, company_guid, name, reserved_name, "
                "alter_id, master_id, numbering_method) VALUES ('dk-vt-s', $1, 'Sales', 'Sales', 1, 1, "
                "'Automatic'), ('dk-vt-so', $1, 'Sales Order', 'Sales Order', 2, 2, 'Automatic'), "
                "('dk-vt-cn', $1, 'Credit Note', 'Credit Note', 3, 3, 'Automatic')")
                .arg(s),
            {c});
        sql(QStringLiteral(
                "INSERT INTO %1.vouchers (voucher_guid, company_guid, master_id, date, voucher_type, "
                "voucher_type_guid, voucher_number, party_ledger_name) VALUES "
                "('dk-1', $1, 9001, '20310402', 'Sales', 'dk-vt-s', 'D/1', 'Asha'), "
                "('dk-2', $1, 9002, '20310403', 'Sales', 'dk-vt-s', 'D/2', 'Bharat'), "
                "('dk-3', $1, 9003, '20310404', 'Sales Order', 'dk-vt-so', 'SO/1', 'Asha'), "
                "('dk-4', $1, 9004, '20310405', 'Credit Note', 'dk-vt-cn', 'C/1', 'Bharat')")
                .arg(s),
            {c});
        sql(QStringLiteral(
                "INSERT INTO %1.voucher_ledger_entries (voucher_guid, company_guid, ledger_name, amount, "
                "is_party_ledger) VALUES "
                "('dk-1', $1, 'Deck Sales 18%', 1000, 0), ('dk-1', $1, 'Deck Export', 500, 0), "
                "('dk-1', $1, 'Deck Party', -1500, 1), "
                "('dk-2', $1, 'Deck Sales 18%', 1500, 0), ('dk-2', $1, 'Deck Party', -1500, 1), "
                "('dk-3', $1, 'Deck Sales 18%', 9999, 0), "
                "('dk-4', $1, 'Deck Sales 18%', -200, 0), ('dk-4', $1, 'Deck Party', 200, 1)")
                .arg(s),
            {c});
    }
    void TearDown() override
    {
        if (!IsSkipped())
            removeFixture(); // other suites of the program read the same company
        StandinTest::TearDown();
    }
    void removeFixture()
    {
        const QString s = world->schema;
        sql(QStringLiteral("TRUNCATE %1.voucher_types").arg(s));
        sql(QStringLiteral("DELETE FROM %1.voucher_ledger_entries WHERE voucher_guid LIKE 'dk-%'").arg(s));
        sql(QStringLiteral("DELETE FROM %1.vouchers WHERE voucher_guid LIKE 'dk-%'").arg(s));
        sql(QStringLiteral("DELETE FROM %1.ledgers WHERE ledger_guid LIKE 'dk-%'").arg(s));
        sql(QStringLiteral("DELETE FROM %1.groups WHERE group_guid LIKE 'dk-%'").arg(s));
    }
};

TEST_F(DeckSalesStandinTest, HandWorkedBooksThroughTheReadPath)
{
    actAs(world->owner, world->accountA);
    OnbSalesRepository repo(
        std::make_shared<OnbRemoteDb>(world->companyGuid, ApiClient::instance().callable()));
    const OnbPeriod period = OnbPeriod::custom(QDate(2031, 4, 1), QDate(2031, 4, 10));
    const OnbSalesSnapshot s = zuvo::waitFor(repo.load(world->companyGuid, false, period));
    EXPECT_DOUBLE_EQ(s.gross, 3000); // the Sales Order is left out
    EXPECT_DOUBLE_EQ(s.returns, 200);
    EXPECT_DOUBLE_EQ(s.net, 2800);
    EXPECT_EQ(s.vouchers, 3); // dk-1 has two sales ledgers and counts once
    EXPECT_EQ(s.creditNotes, 1);
    EXPECT_DOUBLE_EQ(s.invoiceValue, 2800);
    ASSERT_EQ(s.parties.size(), 2);
    EXPECT_EQ(s.parties[0].name, QStringLiteral("Asha")); // 1,500 each before Bharat's return
    ASSERT_TRUE(s.biggestBill.has_value());
    EXPECT_EQ(s.biggestBill->party, QStringLiteral("Asha")); // two bills of 1,500: the first met
    double sum = 0;
    for (const OnbPoint &p : s.series)
        sum += p.value;
    EXPECT_DOUBLE_EQ(sum, s.net);
}

} // namespace zuvo::test::deck_sales
