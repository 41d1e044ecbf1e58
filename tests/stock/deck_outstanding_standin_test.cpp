// The deck's outstanding repository over the real read path (ApiClient, the stand-in's runReadQuery,
// the company's reading login) on a small hand-worked set of books dated where nothing else is: an
// opening bill, a sale and a receipt matched by ledger GUID, a sale matched by name only, and a
// Sales Order that posts nothing.
#include "decks/onb_outstanding_repository.h"
#include "services/api/api_client.h"
#include "support/standin_fixture.h"
#include "utils/wait_for.h"

#include <gtest/gtest.h>

namespace zuvo::test::deck_outstanding {

class DeckOutstandingStandinTest : public StandinTest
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
                "VALUES ('do-g-sd', $1, 'Deck Debtors', 'Sundry Debtors', NULL)")
                .arg(s),
            {c});
        sql(QStringLiteral(
                "INSERT INTO %1.ledgers (ledger_guid, company_guid, name, parent_guid, opening_balance, "
                "is_deleted) VALUES ('do-l-a', $1, 'Asha Deck', 'do-g-sd', -1000, 0), "
                "('do-l-b', $1, 'Bharat Deck', 'do-g-sd', 0, 0)")
                .arg(s),
            {c});
        sql(QStringLiteral("INSERT INTO %1.ledger_bill_allocations (ledger_guid, company_guid, bill_name, "
                           "opening_amount, bill_date) VALUES ('do-l-a', $1, 'OB-1', '-1000', '20300301')")
                .arg(s),
            {c});
        sql(QStringLiteral(
                "INSERT INTO %1.voucher_types (voucher_type_guid, company_guid, name, reserved_name, "
                "alter_id, "
                "master_id, numbering_method) VALUES ('do-vt-s', $1, 'Sales', 'Sales', 1, 1, 'Automatic'), "
                "('do-vt-so', $1, 'Sales Order', 'Sales Order', 2, 2, 'Automatic'), "
                "('do-vt-r', $1, 'Receipt', 'Receipt', 3, 3, 'Automatic')")
                .arg(s),
            {c});
        sql(QStringLiteral(
                "INSERT INTO %1.vouchers (voucher_guid, company_guid, master_id, date, voucher_type, "
                "voucher_type_guid, voucher_number, party_ledger_name, is_deleted, is_cancelled, "
                "is_optional) "
                "VALUES ('do-1', $1, 9101, '20320402', 'Sales', 'do-vt-s', 'DO/1', 'Asha Deck', 0, 0, 0), "
                "('do-2', $1, 9102, '20320403', 'Sales Order', 'do-vt-so', 'SO/9', 'Asha Deck', 0, 0, 0), "
                "('do-3', $1, 9103, '20320405', 'Receipt', 'do-vt-r', 'R/1', 'Asha Deck', 0, 0, 0), "
                "('do-4', $1, 9104, '20320406', 'Sales', 'do-vt-s', 'DO/2', 'Bharat Deck', 0, 0, 0)")
                .arg(s),
            {c});
        sql(QStringLiteral("INSERT INTO %1.voucher_ledger_entries (voucher_guid, company_guid, ledger_name, "
                           "ledger_guid, amount, bill_name) VALUES "
                           "('do-1', $1, 'Asha Deck', 'do-l-a', -500, 'DO/1'), "
                           "('do-2', $1, 'Asha Deck', 'do-l-a', -9999, NULL), "
                           "('do-3', $1, 'Asha Deck', 'do-l-a', 300, NULL), "
                           "('do-4', $1, E'Bharat Deck\\r\\n', NULL, -200, NULL)")
                .arg(s),
            {c});
        // Tally's bill references of the sale and the receipt: 30 days' credit on DO/1.
        sql(QStringLiteral(
                "INSERT INTO %1.voucher_bill_allocations (voucher_guid, company_guid, ledger_guid, "
                "ledger_name, bill_name, bill_type, amount, bill_date, bill_credit_period) VALUES "
                "('do-1', $1, 'do-l-a', 'Asha Deck', 'DO/1', 'New Ref', -500, '20320402', '30 Days'), "
                "('do-3', $1, 'do-l-a', 'Asha Deck', 'DO/1', 'Agst Ref', 300, NULL, NULL)")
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
        sql(QStringLiteral("DELETE FROM %1.voucher_types WHERE voucher_type_guid LIKE 'do-%'").arg(s));
        sql(QStringLiteral("DELETE FROM %1.voucher_ledger_entries WHERE voucher_guid LIKE 'do-%'").arg(s));
        sql(QStringLiteral("DELETE FROM %1.vouchers WHERE voucher_guid LIKE 'do-%'").arg(s));
        sql(QStringLiteral("DELETE FROM %1.ledger_bill_allocations WHERE ledger_guid LIKE 'do-%'").arg(s));
        sql(QStringLiteral("DELETE FROM %1.voucher_bill_allocations WHERE voucher_guid LIKE 'do-%'").arg(s));
        sql(QStringLiteral("DELETE FROM %1.ledgers WHERE ledger_guid LIKE 'do-%'").arg(s));
        sql(QStringLiteral("DELETE FROM %1.groups WHERE group_guid LIKE 'do-%'").arg(s));
    }
};

TEST_F(DeckOutstandingStandinTest, HandWorkedBooksThroughTheReadPath)
{
    actAs(world->owner, world->accountA);
    const OnbOutstandingRepository repo(
        std::make_shared<OnbRemoteDb>(world->companyGuid, ApiClient::instance().callable()),
        OnbOsSide::receivable);
    const OnbOutstandingSnapshot s =
        zuvo::waitFor(repo.load(QDateTime(QDate(2032, 5, 1), QTime(9, 0)), world->companyGuid, false));
    const auto party = [&](const char *name) -> const OnbOsParty * {
        for (const OnbOsParty &p : s.parties)
            if (p.name == QLatin1String(name))
                return &p;
        return nullptr;
    };
    // Opening 1,000 and a sale of 500, less a receipt of 300; the Sales Order posts nothing.
    const OnbOsParty *asha = party("Asha Deck");
    ASSERT_NE(asha, nullptr);
    EXPECT_DOUBLE_EQ(asha->amount, 1200);
    ASSERT_EQ(asha->bills.size(), 2);
    EXPECT_EQ(asha->bills[0].reference, QStringLiteral("OB-1"));
    EXPECT_DOUBLE_EQ(asha->bills[0].amount, 700);
    EXPECT_EQ(asha->bills[0].dateYmd, QStringLiteral("20300301"));
    EXPECT_EQ(asha->bills[1].reference, QStringLiteral("DO/1"));
    EXPECT_DOUBLE_EQ(asha->bills[1].amount, 500);
    // A line without a ledger GUID is matched by its cleaned name; its balance is one opening layer.
    const OnbOsParty *bharat = party("Bharat Deck");
    ASSERT_NE(bharat, nullptr);
    EXPECT_DOUBLE_EQ(bharat->amount, 200);
    ASSERT_EQ(bharat->bills.size(), 1);
    EXPECT_EQ(bharat->bills[0].reference, QStringLiteral("Opening balance"));
}

// The full load reads Tally's bill references too, their due dates worked out from the terms.
TEST_F(DeckOutstandingStandinTest, TheFullLoadDatesTallysBillsOnTheCloud)
{
    actAs(world->owner, world->accountA);
    const OnbOutstandingRepository repo(
        std::make_shared<OnbRemoteDb>(world->companyGuid, ApiClient::instance().callable()),
        OnbOsSide::receivable);
    const OnbOutstandingSnapshot s =
        zuvo::waitFor(repo.load(QDateTime(QDate(2032, 5, 1), QTime(9, 0)), world->companyGuid, true));
    EXPECT_TRUE(s.full);
    EXPECT_EQ(s.asOfYmd, QStringLiteral("20320406")); // the books' last day
    // OB-1's 1,000 has no terms; 200 of DO/1 stays open, due on 2 May.
    EXPECT_DOUBLE_EQ(s.billWiseTotal, 1200);
    EXPECT_DOUBLE_EQ(s.termedValue, 200);
    const OnbOsParty *asha = nullptr;
    for (const OnbOsParty &p : s.parties)
        if (p.name == QLatin1String("Asha Deck"))
            asha = &p;
    ASSERT_NE(asha, nullptr);
    ASSERT_EQ(asha->bills.size(), 2);
    EXPECT_EQ(asha->bills[1].reference, QStringLiteral("DO/1"));
    EXPECT_EQ(asha->bills[1].daysSinceBill, 4);
    EXPECT_EQ(asha->bills[1].daysPastDue, -26);
}

} // namespace zuvo::test::deck_outstanding
