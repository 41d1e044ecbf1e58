// The balance sheet and the stock valuation over the simulator's synced books, the balance sheet
// against the simulator's own Balance Sheet as on each financial year's end, the stock report
// against the engine's valuer.
#include "rav_oze/rav_oze_db.h"
#include "reports/ask_zuvo_builtin_reports.h"
#include "reports/stock/rav_oze_stock_valuation.h"
#include "support/sim_books_world.h"
#include "utils/wait_for.h"

#include <cmath>
#include <map>

namespace zuvo::test {

namespace {

struct BsYear
{
    QString from, to;
};
const std::vector<BsYear> kBsYears = {{QStringLiteral("20240401"), QStringLiteral("20250331")},
                                      {QStringLiteral("20250401"), QStringLiteral("20260331")}};

AskZuvoResult runKey(const char *key, Json binds, const BsYear &y, const QString &company)
{
    AskZuvoDecoded d;
    d.builtin.reportKey = QLatin1String(key);
    d.binds = std::move(binds);
    AskZuvoBuiltinReports engine(RavOzeDb::instance());
    return zuvo::waitFor(engine.run(d, company, y.to, y.from));
}

// A row's balance in the books' sign.
double signedBalance(const Json &row)
{
    const double b = row["Balance"].get<double>();
    return row["Side"] == "Dr" ? -b : b;
}

// The engine's roots that Tally's primary line holds: the reserved groups that sit under it.
QStringList rootsOf(const QString &primary)
{
    if (primary == QLatin1String("Current Liabilities"))
        return {primary, QStringLiteral("Sundry Creditors"), QStringLiteral("Duties & Taxes"),
                QStringLiteral("Provisions")};
    if (primary == QLatin1String("Loans (Liability)"))
        return {primary, QStringLiteral("Secured Loans"), QStringLiteral("Unsecured Loans"),
                QStringLiteral("Bank OD A/c")};
    return {primary};
}

QString textOf(const Json &v)
{
    return QString::fromStdString(v.get<std::string>());
}

} // namespace

class BalanceSheetSimBooks : public SimBooksTest
{
};

TEST_F(BalanceSheetSimBooks, TheLayoutsShowTheSimulatorsBalanceSheet)
{
    world().refreshBooksCopy();
    const QString g = world().companyGuid();
    for (const BsYear &y : kBsYears) {
        SCOPED_TRACE(y.to.toStdString());
        const AskZuvoResult ledgers = runKey("balance_sheet", Json{{"_bs_view", "ledger"}}, y, g);
        const AskZuvoResult groups = runKey("balance_sheet", Json{{"_bs_view", "group"}}, y, g);
        ASSERT_FALSE(ledgers.error);
        std::map<QString, double> byLedger, byGroup;
        for (const Json &row : ledgers.rows)
            byLedger[textOf(row["Ledger"])] = signedBalance(row);
        for (const Json &row : groups.rows)
            byGroup[textOf(row["Group"])] = signedBalance(row);
        int ledgersChecked = 0, groupsChecked = 0;
        for (const TallyReportLine &line : world().statement(QStringLiteral("BalanceSheet"), y.from, y.to)) {
            SCOPED_TRACE(line.name.toStdString());
            if (line.name == QLatin1String("Closing Stock") ||
                line.name == QLatin1String("Profit & Loss A/c"))
                continue; // the statement's own lines, not ledgers of the books
            if (line.isSub) {
                if (std::fabs(line.amount) > 0.01) {
                    ASSERT_TRUE(byLedger.count(line.name));
                    EXPECT_NEAR(byLedger[line.name], line.amount, 0.005);
                    ++ledgersChecked;
                }
            } else if (line.name != QLatin1String("Current Assets") && std::fabs(line.amount) > 0.01) {
                // Each reserved group is its own root, so a primary line is its roots' sum.
                double sum = 0;
                for (const QString &root : rootsOf(line.name))
                    sum += byGroup[root];
                EXPECT_NEAR(sum, line.amount, 0.005);
                ++groupsChecked;
            }
        }
        EXPECT_GT(ledgersChecked, 5);
        EXPECT_GT(groupsChecked, 2);
    }
}

TEST_F(BalanceSheetSimBooks, TheComparisonOfTheYearEndsGivesEachYearsStatement)
{
    world().refreshBooksCopy();
    const QString g = world().companyGuid();
    const AskZuvoResult p1 = runKey("balance_sheet", Json::object(), kBsYears[1], g);
    const AskZuvoResult p2 = runKey("balance_sheet", Json::object(), kBsYears[0], g);
    AskZuvoDecoded d;
    d.builtin.reportKey = QStringLiteral("balance_sheet");
    d.builtin.compareToDate = kBsYears[0].to;
    AskZuvoBuiltinReports engine(RavOzeDb::instance());
    const AskZuvoResult both = zuvo::waitFor(engine.run(d, g, kBsYears[1].to, kBsYears[1].from));
    ASSERT_FALSE(both.error);
    std::map<QString, double> at1, at2;
    for (const Json &row : p1.rows)
        at1[textOf(row["Line"])] = row["Balance"].get<double>();
    for (const Json &row : p2.rows)
        at2[textOf(row["Line"])] = row["Balance"].get<double>();
    ASSERT_FALSE(both.rows.empty());
    for (const Json &row : both.rows) {
        const QString line = textOf(row["Line"]);
        SCOPED_TRACE(line.toStdString());
        EXPECT_NEAR(row["P1 Balance"].get<double>(), at1[line], 0.005);
        EXPECT_NEAR(row["P2 Balance"].get<double>(), at2[line], 0.005);
    }
}

TEST_F(BalanceSheetSimBooks, TheStockReportHoldsTheEngineValuersFigure)
{
    world().refreshBooksCopy();
    world().storeCompaniesLocally();
    const QString g = world().companyGuid();
    for (const BsYear &y : kBsYears) {
        SCOPED_TRACE(y.to.toStdString());
        // The engine's valuer pools each item over its godowns and batches; Tally values each godown
        // apart, so the two differ by a fraction of a percent on these books: the report is held to
        // the valuer's own figure.
        auto db = zuvo::waitFor(RavOzeDb::instance().database());
        RavOzeStockValuation valuer(db, {});
        double expected = 0;
        for (const RavOzeStockItemValue &item : zuvo::waitFor(valuer.valueAllAsOn(g, y.to)))
            expected += item.value;
        const AskZuvoResult total = runKey("stock_valuation", Json::object(), y, g);
        ASSERT_FALSE(total.error) << total.error->toStdString();
        ASSERT_EQ(total.rows.size(), 1u);
        ASSERT_TRUE(total.rows[0].contains("Closing Stock")) << total.rows[0].dump();
        EXPECT_NEAR(total.rows[0]["Closing Stock"].get<double>(), expected, 1e-6);
        const AskZuvoResult items = runKey("stock_valuation", Json{{"_stock_view", "item"}}, y, g);
        ASSERT_FALSE(items.rows.empty());
        EXPECT_EQ(items.rows.back()["Item"], "TOTAL");
        EXPECT_NEAR(items.rows.back()["Stock Value (\u20B9)"].get<double>(), expected, 1e-6);
    }
}

} // namespace zuvo::test
