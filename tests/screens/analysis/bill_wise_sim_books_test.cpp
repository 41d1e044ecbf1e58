// The bill-wise screens and the voucher list over the simulator's synced books, served by the
// stand-in through the app's report engine: each party's ledger-wise outstanding is its detail's
// total, the sides' sums as on the books' last day are Tally's own Balance Sheet figures, and a
// payment's ledger lines balance.
#include "analysis_sim_company.h"
#include "screens/analysis/bill_wise_outstanding_screen_state.h"
#include "screens/analysis/voucher_list_screen_state.h"
#include "services/api/bill_wise_api.h"
#include "stock_fixture_company.h"
#include "support/fake_clock.h"
#include "utils/wait_for.h"

#include <QSet>
#include <gtest/gtest.h>

namespace zuvo::test {

namespace {

class BillWiseSimBooks : public SimCompanyTest
{
protected:
    void SetUp() override
    {
        SimCompanyTest::SetUp();
        // The books' last day: the screens' current financial year is the books' second.
        installFakeClock(QDateTime(QDate(2026, 3, 31), QTime(11, 0)));
    }
    void TearDown() override
    {
        Clock::setInstance(nullptr);
        SimCompanyTest::TearDown();
    }
    // Tally's own Balance Sheet figures of the group's ledgers as on the books' last day, the owed
    // side positive.
    double tallyFigure(const QString &group, bool payables) const
    {
        QSet<QString> parties;
        for (const Json &r : world().rows(
                 "WITH RECURSIVE g AS (SELECT name FROM {s}.groups WHERE name = $1 UNION SELECT c.name FROM "
                 "{s}.groups c JOIN g ON c.parent = g.name) SELECT name FROM {s}.ledgers WHERE parent IN "
                 "(SELECT name FROM g) AND COALESCE(is_deleted, 0) = 0",
                 {group}))
            parties << QString::fromStdString(r["name"].get<std::string>());
        double sum = 0;
        for (const TallyReportLine &line :
             world().statement(QStringLiteral("BalanceSheet"), QString::fromLatin1(SimBooksWorld::kBooksFrom),
                               QString::fromLatin1(SimBooksWorld::kBooksTo)))
            if (line.isSub && parties.contains(line.name))
                sum += payables ? line.amount : -line.amount;
        return sum;
    }
};

TEST_F(BillWiseSimBooks, EachPartysOutstandingIsItsDetailsTotalAndTheSidesAreTallys)
{
    for (const bool payables : {false, true}) {
        SCOPED_TRACE(payables ? "payables" : "receivables");
        BillWiseOutstandingScreenState s;
        s.setSide(payables ? "Payables" : "Receivables");
        s._loadData();
        ASSERT_TRUE(settleUntil([&] { return !s.loading(); }));
        ASSERT_EQ(s.error(), "");
        EXPECT_EQ(s.toYmd(), SimBooksWorld::kBooksTo);
        const Json rows = s._visibleLedgers();
        ASSERT_GT(rows.size(), 2u);
        double sum = 0;
        for (const Json &row : rows) {
            const QString name = BillWiseRows::text(row, "ledger_name");
            SCOPED_TRACE(name.toStdString());
            const double outstanding = BillWiseRows::_asDouble(row["outstanding"]);
            sum += outstanding;
            const Json bills = zuvo::waitFor(BillWiseApi::instance().getBillWiseDetail(
                world().companyGuid(), name, s.fromYmd(), s.toYmd(), payables ? "Payables" : "Receivables"));
            ASSERT_FALSE(bills.empty());
            // The engine's bill-wise detail leaves out an on-account rest of one paisa or less.
            EXPECT_NEAR(BillWiseRows::_asDouble(bills[0]["total_outstanding"]), outstanding, 0.0101);
            EXPECT_GE(BillWiseRows::_asInt(row["transaction_count"]), 1);
            EXPECT_TRUE(row["oldest_bill_date"].is_string());
        }
        EXPECT_NEAR(sum, tallyFigure(BillWiseRows::group(!payables), payables), 0.01);
        // Bill by bill the total is the same: overpaid bills and advances net it, as in Tally.
        s._setViewMode("Bill Wise");
        ASSERT_TRUE(settleUntil([&] { return !s.billRowsLoading(); }));
        EXPECT_NEAR(s._displayTotal(), sum, 0.0101 * double(rows.size()));
    }
}

TEST_F(BillWiseSimBooks, APaymentsDetailsSheetBalances)
{
    AppDateRange::notifier().setValue({QDate(2024, 4, 1), QDate(2025, 3, 31)});
    VoucherListScreenState s;
    s.setKind("Payment");
    s.start();
    ASSERT_TRUE(settleUntil([&] { return !s.loading(); }));
    ASSERT_EQ(s.error(), "");
    ASSERT_FALSE(s.allRows().empty());
    QVariantMap shown;
    QObject::connect(&s, &VoucherListScreenState::detailsReady, [&](const QVariantMap &d) { shown = d; });
    s._showDetails(0);
    ASSERT_TRUE(settleUntil([&] { return !shown.isEmpty(); }));
    double debit = 0, credit = 0;
    for (const QVariant &v : shown["lines"].toList()) {
        const QVariantMap line = v.toMap();
        const double amount = line["amount"].toString().remove(QStringLiteral("₹")).remove(',').toDouble();
        (line["debit"].toBool() ? debit : credit) += amount;
    }
    EXPECT_GT(debit, 0);
    EXPECT_NEAR(debit, credit, 0.005);
    EXPECT_FALSE(BillWiseRows::text(s.allRows()[0], "party_names").isEmpty());
}

} // namespace

} // namespace zuvo::test
