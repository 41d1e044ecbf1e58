// The desktop analysis screens' states over the simulator's books, synced into the test cluster
// and served by the stand-in, against Tally's own reports of the same books: the profit and loss
// groups and stock of both years, every debtor's statement and bill-wise total closing at its
// Balance Sheet figure, the browser listing every live ledger, and every voucher register's rows
// and total as Tally's register of that type; the gross and net profit at every month's end are
// Tally's to the paisa, over books whose stock carries the parts of a paisa that make it differ.
#include "analysis_sim_company.h"
#include "screens/analysis/bill_wise_detail_screen_state.h"
#include "screens/analysis/ledger_detail_screen_state.h"
#include "screens/analysis/ledger_list_screen_state.h"
#include "screens/analysis/profit_loss_screen_state.h"
#include "screens/analysis/voucher_list_screen_state.h"
#include "stock_fixture_company.h"
#include "support/app_date_range_guard.h"
#include "support/sim_books_world.h"

#include <QSet>
#include <cmath>
#include <gtest/gtest.h>
#include <map>

namespace zuvo::test {

namespace {

struct Year
{
    QString from, to;
};
const Year kYears[] = {{QStringLiteral("20240401"), QStringLiteral("20250331")},
                       {QStringLiteral("20250401"), QStringLiteral("20260331")}};

class AnalysisSimBooks : public SimCompanyTest
{
protected:
    AppDateRangeGuard m_window; // restored after every test
    // Tally adds the stock as it states it, to the paisa: summed unrounded, a gross profit of
    // ₹51,157.87 read ₹51,157.86. Every month's end from each year's start, since one period alone
    // may round true.
    void expectMonthEndProfitsAreTallys() const
    {
        for (const Year &y : kYears) {
            const QDate from = QDate::fromString(y.from, "yyyyMMdd");
            for (int month = 0; month < 12; ++month) {
                const QDate to = from.addMonths(month + 1).addDays(-1);
                SCOPED_TRACE(to.toString("yyyyMMdd").toStdString());
                const Json tally = world().tallyReports(to.toString("yyyyMMdd"), y.from)["profit_loss"];
                AppDateRange::notifier().setValue({from, to});
                ProfitLossScreenState s;
                s.start();
                ASSERT_TRUE(settleUntil([&] { return !s.loading(); }));
                const auto paise = [&](const char *key) {
                    return std::llround(pnl_layout::number(s.reply(), key) * 100);
                };
                EXPECT_EQ(paise("closing_stock"), tally["closing_stock_paise"].get<qint64>());
                EXPECT_EQ(paise("gross_profit"), tally["gross_profit_paise"].get<qint64>());
                EXPECT_EQ(paise("net_profit"), tally["net_profit_paise"].get<qint64>());
            }
        }
    }
    std::map<QString, double> sheetFigures(const Year &y) const
    {
        std::map<QString, double> out;
        for (const TallyReportLine &line : world().statement(QStringLiteral("BalanceSheet"), y.from, y.to))
            if (line.isSub)
                out[line.name] = line.amount;
        return out;
    }
    QStringList debtors() const
    {
        QStringList out;
        for (const Json &r :
             world().rows("WITH RECURSIVE g AS (SELECT name FROM {s}.groups WHERE name = 'Sundry Debtors' "
                          "UNION SELECT "
                          "c.name FROM {s}.groups c JOIN g ON c.parent = g.name) SELECT name FROM "
                          "{s}.ledgers WHERE parent "
                          "IN (SELECT name FROM g) AND COALESCE(is_deleted, 0) = 0 ORDER BY name"))
            out << QString::fromStdString(r["name"].get<std::string>());
        return out;
    }
};

TEST_F(AnalysisSimBooks, TheProfitAndLossGroupsAndStockAreTallys)
{
    for (const Year &y : kYears) {
        SCOPED_TRACE(y.from.toStdString());
        std::map<QString, double> tally;
        for (const TallyReportLine &line : world().statement(QStringLiteral("ProfitLoss"), y.from, y.to))
            if (!line.isSub)
                tally[line.name] = line.amount;
        AppDateRange::notifier().setValue(
            {QDate::fromString(y.from, "yyyyMMdd"), QDate::fromString(y.to, "yyyyMMdd")});
        ProfitLossScreenState s;
        s.start();
        ASSERT_TRUE(settleUntil([&] { return !s.loading(); }));
        const Json &r = s.reply();
        ASSERT_TRUE(r.contains("sales")) << r.dump();
        const auto figure = [&](const char *key) { return pnl_layout::number(r, key); };
        // Tally writes credits as they are and debits negative.
        EXPECT_NEAR(figure("sales"), tally["Sales Accounts"], 0.005);
        EXPECT_NEAR(figure("purchase"), -tally["Purchase Accounts"], 0.005);
        EXPECT_NEAR(figure("direct_expenses_total"), -tally["Direct Expenses"], 0.005);
        EXPECT_NEAR(figure("indirect_expenses_total"), -tally["Indirect Expenses"], 0.005);
        EXPECT_NEAR(figure("direct_incomes_total"), tally["Direct Incomes"], 0.005);
        EXPECT_NEAR(figure("indirect_incomes_total"), tally["Indirect Incomes"], 0.005);
        EXPECT_NEAR(figure("closing_stock"), tally["Closing Stock"], 0.005);
        EXPECT_NEAR(figure("opening_stock"), -tally["Opening Stock"], 0.005);
        EXPECT_GT(figure("sales"), 0);
        const double net = tally.count("Nett Profit") ? tally["Nett Profit"] : tally["Nett Loss"];
        EXPECT_NEAR(figure("net_profit"), net, 0.005);
    }
}

TEST_F(AnalysisSimBooks, TheGrossAndNetProfitAtEachMonthsEndAreTallysToThePaisa)
{
    expectMonthEndProfitsAreTallys();
}

// Items of every costing method bought at changing rates: their values carry parts of a paisa.
class AnalysisCostingMixBooks : public AnalysisSimBooks
{
protected:
    bool costingMix() const override { return true; }
};

TEST_F(AnalysisCostingMixBooks, TheGrossAndNetProfitAtEachMonthsEndAreTallysToThePaisa)
{
    expectMonthEndProfitsAreTallys();
}

// Books whose stock, added unrounded, gives another gross profit than Tally's at several month
// ends (the default seed's never do): the books are checked to hold the case, so the test cannot
// pass over books that lost it.
class AnalysisSubPaisaStockBooks : public AnalysisSimBooks
{
protected:
    quint64 companySeed() const override { return 43; }
};

TEST_F(AnalysisSubPaisaStockBooks, TheGrossAndNetProfitAtEachMonthsEndAreTallysToThePaisa)
{
    int held = 0;
    for (const Year &y : kYears) {
        const QDate from = QDate::fromString(y.from, "yyyyMMdd");
        for (int month = 0; month < 12; ++month) {
            const QString to = from.addMonths(month + 1).addDays(-1).toString("yyyyMMdd");
            const Json pl = world().tallyReports(to, y.from)["profit_loss"];
            const double open = -pl["opening_stock_unrounded_paise"].get<double>();
            const double close = pl["closing_stock_unrounded_paise"].get<double>();
            held += std::llround(close - open) != std::llround(close) - std::llround(open);
        }
    }
    ASSERT_GT(held, 0) << "the books no longer hold the case; pick another seed";
    expectMonthEndProfitsAreTallys();
}

TEST_F(AnalysisSimBooks, EveryDebtorsStatementAndBillsCloseAtItsBalanceSheetFigure)
{
    const Year &y = kYears[0];
    const std::map<QString, double> sheet = sheetFigures(y);
    const QStringList parties = debtors();
    ASSERT_FALSE(parties.isEmpty());
    int checked = 0;
    for (const QString &party : parties) {
        SCOPED_TRACE(party.toStdString());
        const auto it = sheet.find(party);
        const double expected = it == sheet.end() ? 0.0 : it->second;
        LedgerDetailScreenState statement;
        statement.setProperty("companyGuid", world().companyGuid());
        statement.setProperty("companyName", world().companyName());
        statement.setProperty("ledgerName", party);
        statement.setProperty("from", y.from);
        statement.setProperty("to", y.to);
        statement.loadVouchers();
        ASSERT_TRUE(settleUntil([&] { return !statement.loading(); }));
        ASSERT_EQ(statement.error(), "");
        EXPECT_NEAR(statement.statement().closing(), expected, 0.005);

        BillWiseDetailScreenState bills;
        bills.setProperty("companyGuid", world().companyGuid());
        bills.setProperty("ledgerName", party);
        bills.setProperty("fromYmd", y.from);
        bills.setProperty("toYmd", y.to);
        bills.setProperty("ledgerType", "Receivables");
        bills.loadBills();
        ASSERT_TRUE(settleUntil([&] { return !bills.loading(); }));
        ASSERT_EQ(bills.error(), "");
        // The engine's bill-wise view leaves out an on-account rest of one paisa or less.
        EXPECT_NEAR(bills.totalOutstanding(), -expected, 0.0101)
            << "the open bills and the on-account rest come to what the debtor owes";
        ++checked;
    }
    EXPECT_EQ(checked, parties.size());
}

TEST_F(AnalysisSimBooks, TheBrowserListsEveryLiveLedger)
{
    QSet<QString> live;
    for (const Json &r : world().rows("SELECT name FROM {s}.ledgers WHERE COALESCE(is_deleted, 0) = 0"))
        live << QString::fromStdString(r["name"].get<std::string>());
    LedgerListScreenState s;
    s.loadData();
    ASSERT_TRUE(settleUntil([&] { return !s.loading(); }));
    ASSERT_EQ(s.error(), "");
    QSet<QString> listed;
    for (const Json &r : s.ledgerRows())
        listed << QString::fromStdString(r["ledger_name"].get<std::string>());
    EXPECT_EQ(listed, live);
    EXPECT_GT(listed.size(), 10);
}

class RegisterSimBooks : public SimCompanyTest, public ::testing::WithParamInterface<const char *>
{
protected:
    AppDateRangeGuard m_window; // restored after every test
};

// Each register lists the vouchers of its type that Tally's register lists with an amount, in its
// order, with their numbers, parties and amounts, and totals them as Tally does, in both years.
TEST_P(RegisterSimBooks, RowsAndTotalAreTallysRegister)
{
    const QString type = QString::fromUtf8(GetParam());
    for (const Year &y : kYears) {
        SCOPED_TRACE(y.from.toStdString());
        const Json tally = world().tallyRegister(type, y.from, y.to);
        ASSERT_TRUE(tally.contains("vouchers")) << tally.dump();
        AppDateRange::notifier().setValue(
            {QDate::fromString(y.from, "yyyyMMdd"), QDate::fromString(y.to, "yyyyMMdd")});
        VoucherListScreenState s;
        s.setKind(type);
        s.start();
        ASSERT_TRUE(settleUntil([&] { return !s.loading(); }));
        ASSERT_EQ(s.error(), "");
        QStringList expected, listed;
        for (const Json &v : tally["vouchers"]) {
            if (v["cancelled"].get<bool>())
                continue; // Tally lists it with no amount; the screen leaves it out
            expected << QStringLiteral("%1 %2 %3 %4")
                            .arg(QString::fromStdString(v["date"].get<std::string>()),
                                 QString::fromStdString(v["number"].get<std::string>()),
                                 QString::fromStdString(v["party"].get<std::string>()))
                            .arg(v["amount_paise"].get<qint64>());
        }
        const auto text = [](const Json &r, const char *key) {
            const auto it = r.find(key);
            return it != r.end() && it->is_string() ? QString::fromStdString(it->get<std::string>())
                                                    : QString();
        };
        for (const Json &r : s.allRows())
            listed << QStringLiteral("%1 %2 %3 %4")
                          .arg(text(r, "date").remove(QLatin1Char('-')), text(r, "voucher_number"),
                               text(r, "party_ledger_name"))
                          .arg(qRound64(r["amount"].get<double>() * 100));
        EXPECT_FALSE(expected.isEmpty()) << "the books hold no " << GetParam();
        EXPECT_EQ(listed, expected);
        EXPECT_EQ(s.totalText(), voucher_list::_formatAmount(tally["total_paise"].get<qint64>() / 100.0));
    }
}

INSTANTIATE_TEST_SUITE_P(Registers, RegisterSimBooks,
                         ::testing::Values("Payment", "Receipt", "Contra", "Sales", "Purchase", "Journal",
                                           "Debit Note", "Credit Note"),
                         [](const auto &info) {
                             std::string name = info.param;
                             std::erase(name, ' ');
                             return name;
                         });

} // namespace

} // namespace zuvo::test
