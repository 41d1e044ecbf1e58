// The deck's sales repository over the real read path (ApiClient, the stand-in's runReadQuery, the
// company's reading login) on a small hand-worked set of books dated where nothing else is.
#include "decks/onb_sales_repository.h"
#include "services/api/api_client.h"
#include "support/standin_fixture.h"
#include "utils/wait_for.h"

#include <gtest/gtest.h>
#include <vector>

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

// A later sale on Wednesday 9 April 2031, as large as Bharat's net, ends the books inside a window of weeks
// that starts on Thursday 3 April; a window after the books reads one day and compares one day.
TEST_F(DeckSalesStandinTest, BooksEndingInsideOrBeforeTheWindow)
{
    const QString s = world->schema;
    sql(QStringLiteral("INSERT INTO %1.vouchers (voucher_guid, company_guid, master_id, date, voucher_type, "
                       "voucher_type_guid, voucher_number, party_ledger_name) VALUES "
                       "('dk-5', $1, 9005, '20310409', 'Sales', 'dk-vt-s', 'D/3', 'Aarav')")
            .arg(s),
        {world->companyGuid});
    sql(QStringLiteral(
            "INSERT INTO %1.voucher_ledger_entries (voucher_guid, company_guid, ledger_name, amount, "
            "is_party_ledger) VALUES ('dk-5', $1, 'Deck Sales 18%', 1300, 0), "
            "('dk-5', $1, 'Deck Party', -1300, 1)")
            .arg(s),
        {world->companyGuid});
    actAs(world->owner, world->accountA);
    // Every statement's arguments, on their way to the stand-in.
    auto sent = std::make_shared<std::vector<Json>>();
    const ApiClient::Rpc inner = ApiClient::instance().callable();
    const ApiClient::Rpc recording = [sent, inner](QString method, Json params) {
        sent->push_back(params.at("args"));
        return inner(std::move(method), std::move(params));
    };
    OnbSalesRepository repo(std::make_shared<OnbRemoteDb>(world->companyGuid, recording));

    const OnbSalesSnapshot weeks = zuvo::waitFor(
        repo.load(world->companyGuid, false, OnbPeriod::custom(QDate(2031, 4, 3), QDate(2031, 4, 30))));
    EXPECT_EQ(weeks.booksEndYmd, QStringLiteral("20310409"));
    EXPECT_TRUE(weeks.truncatedByBooks());
    ASSERT_EQ(weeks.series.size(), 2);
    EXPECT_EQ(weeks.series[0].key, QStringLiteral("20310331")); // the week from Monday 31 March
    EXPECT_EQ(weeks.series[0].label, QStringLiteral("3 Apr"));  // labelled with the window's start
    EXPECT_DOUBLE_EQ(weeks.series[0].value, 1300);              // D/2 less the credit note
    const OnbPoint &last = weeks.series[1];
    EXPECT_TRUE(last.partial);
    EXPECT_EQ(last.elapsedDays, 3); // Monday 7 to Wednesday 9 April
    EXPECT_EQ(last.totalDays, 7);
    ASSERT_TRUE(last.projected.has_value());
    EXPECT_DOUBLE_EQ(*last.projected, 1300.0 / 3 * 7);
    // Aarav and Bharat both come to 1,300 and rank by name.
    ASSERT_EQ(weeks.parties.size(), 2);
    EXPECT_EQ(weeks.parties[0].name, QStringLiteral("Aarav"));
    EXPECT_EQ(weeks.parties[1].name, QStringLiteral("Bharat"));

    sent->clear();
    const OnbSalesSnapshot after = zuvo::waitFor(
        repo.load(world->companyGuid, false, OnbPeriod::custom(QDate(2031, 5, 1), QDate(2031, 5, 28))));
    EXPECT_TRUE(after.truncatedByBooks());
    EXPECT_EQ(after.endYmd, QStringLiteral("20310501"));
    EXPECT_EQ(after.vouchers, 0);
    // The comparison total (the sixth statement) covers 1 May 2030 alone.
    ASSERT_GE(sent->size(), 6u);
    EXPECT_EQ((*sent)[5][7], "20300501");
    EXPECT_EQ((*sent)[5][8], "20300501");
}

} // namespace zuvo::test::deck_sales
