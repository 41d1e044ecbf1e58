// The balance sheet and the stock valuation over the simulator's synced books, against the
// simulator's own Balance Sheet and closing stock as on each financial year's end and a date between.
#include "rav_oze/rav_oze_aws_runner.h"
#include "rav_oze/rav_oze_db.h"
#include "rav_oze/rav_oze_question.h"
#include "reports/ask_zuvo_builtin_reports.h"
#include "reports/stock/rav_oze_stock_valuation.h"
#include "support/sim_books_world.h"
#include "utils/wait_for.h"

#include <QDate>
#include <algorithm>
#include <cmath>
#include <map>

namespace zuvo::test {

namespace {

// A period given as its first and last day in yyyyMMdd, the form that the engine and the simulator
// both take.
struct BsYear
{
    QString from, to;
};
// The list of dates below copies its first and last entries from this one. Both are set up at
// program start in the order they are written, so this one has to stay above; below, it would
// still be empty when it is read.
const std::vector<BsYear> kBsYears = {{QStringLiteral("20240401"), QStringLiteral("20250331")},
                                      {QStringLiteral("20250401"), QStringLiteral("20260331")}};
// The year ends and a date between.
const std::vector<BsYear> kBsDates = {
    kBsYears[0], {QStringLiteral("20250401"), QStringLiteral("20250930")}, kBsYears[1]};

// Runs one report over the synced books in RavOzeDb, with a fresh engine for each call. The period
// goes in closing date first. An error is left in the result, so the caller has to check it before
// trusting the rows.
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
    // The reports give a magnitude and a side, while the simulator gives one signed amount with
    // credit positive. So 550 Dr becomes -550 and 1,200 Cr stays 1,200. A zero bank account has a
    // dash for its side and stays 0.
    const double b = row["Balance"].get<double>();
    return row["Side"] == "Dr" ? -b : b;
}

// The engine's roots that Tally's primary line holds: the reserved groups that sit under it.
QStringList rootsOf(const QString &primary)
{
    // The group view lists these reserved groups as rows of their own, while the simulator has
    // them inside one primary line. Comparing that line with the row of the same name alone would
    // miss, for example, what is owed to Sundry Creditors.
    if (primary == QLatin1String("Current Liabilities"))
        return {primary, QStringLiteral("Sundry Creditors"), QStringLiteral("Duties & Taxes"),
                QStringLiteral("Provisions")};
    if (primary == QLatin1String("Loans (Liability)"))
        return {primary, QStringLiteral("Secured Loans"), QStringLiteral("Unsecured Loans"),
                QStringLiteral("Bank OD A/c")};
    return {primary};
}

// The primary lines that are summed into the simulator's total assets. They are matched by exact
// name, so a line under another name is not counted.
const QStringList kAssetHeads = {QStringLiteral("Fixed Assets"), QStringLiteral("Investments"),
                                 QStringLiteral("Current Assets"), QStringLiteral("Misc. Expenses (ASSET)")};

// The value must be a JSON string; get throws on a number or a null. The bytes are read as UTF-8,
// which the middle dot in the line names needs.
QString textOf(const Json &v)
{
    return QString::fromStdString(v.get<std::string>());
}

} // namespace

// Adds nothing to its base, and serves to group these tests under one suite name. The simulator's
// world and its books come from the base fixture.
class BalanceSheetSimBooks : public SimBooksTest
{
};

// The ledger view is checked against the simulator's sub-lines and the group view against its
// primary lines, in a single pass over the simulator's statement for each date.
TEST_F(BalanceSheetSimBooks, TheLayoutsShowTheSimulatorsBalanceSheet)
{
    // The local copy is refreshed first, because the reports read that copy while the expected
    // figures come straight from the simulator.
    world().refreshBooksCopy();
    const QString g = world().companyGuid();
    for (const BsYear &y : kBsDates) {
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
                // A ledger without a balance is passed over, so the report is not required to list
                // it.
                if (std::fabs(line.amount) > 0.01) {
                    // The name must be found before the map is indexed, since indexing a missing
                    // name would quietly insert a zero and hide that the ledger is absent from the
                    // report.
                    ASSERT_TRUE(byLedger.count(line.name));
                    EXPECT_NEAR(byLedger[line.name], line.amount, 0.005);
                    ++ledgersChecked;
                }
            } else if (line.name != QLatin1String("Current Assets") && std::fabs(line.amount) > 0.01) {
                // Each reserved group is its own root, so a primary line is its roots' sum.
                double sum = 0;
                // Here a missing root may read as 0, because a group without a row adds nothing to
                // its primary line. Current Assets is kept out of this branch: the simulator's
                // line includes the closing stock, which the groups do not.
                for (const QString &root : rootsOf(line.name))
                    sum += byGroup[root];
                EXPECT_NEAR(sum, line.amount, 0.005);
                ++groupsChecked;
            }
        }
        // Without these two floors the loop could skip every line and still pass. Each date must
        // have at least six ledgers and three primary lines really compared.
        EXPECT_GT(ledgersChecked, 5);
        EXPECT_GT(groupsChecked, 2);
    }
}

// The comparison is held against two separate runs of the same report, one for each year end, so
// it needs no figures of its own: whatever the single statements say, the comparison has to say
// too.
TEST_F(BalanceSheetSimBooks, TheComparisonOfTheYearEndsGivesEachYearsStatement)
{
    world().refreshBooksCopy();
    const QString g = world().companyGuid();
    // The later year is P1, because it is the date of the question, and the earlier year is P2,
    // the date compared with.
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
    // An empty comparison would make the loop below pass without a single check.
    ASSERT_FALSE(both.rows.empty());
    for (const Json &row : both.rows) {
        const QString line = textOf(row["Line"]);
        SCOPED_TRACE(line.toStdString());
        // A line that only one year has is read from the other year's map as 0, and the comparison
        // must show 0 there as well.
        EXPECT_NEAR(row["P1 Balance"].get<double>(), at1[line], 0.005);
        EXPECT_NEAR(row["P2 Balance"].get<double>(), at2[line], 0.005);
    }
}

// The same closing stock is reached in three ways: item by item from the valuer, as the one total
// of the report, and as the last row of its item view. All must meet the simulator's figure.
TEST_F(BalanceSheetSimBooks, TheStockReportIsTheSimulatorsClosingStock)
{
    world().refreshBooksCopy();
    world().storeCompaniesLocally();
    const QString g = world().companyGuid();
    for (const BsYear &y : kBsDates) {
        SCOPED_TRACE(y.to.toStdString());
        std::map<QString, double> own;
        // The simulator gives a row for each godown, and the valuer gives one value for each item.
        // An item kept in two godowns is therefore added up before it is compared.
        for (const GodownStockClosing &row : world().closingStock(y.to))
            own[row.stock_item_name] += row.amount;
        const double expected = world().closingStockValue(y.to);
        auto db = zuvo::waitFor(RavOzeDb::instance().database());
        RavOzeStockValuation valuer(db, {});
        // An item that the simulator does not list reads as 0 here, so the valuer may return it
        // only with no value.
        for (const RavOzeStockItemValue &item : zuvo::waitFor(valuer.valueAllAsOn(g, y.to)))
            EXPECT_NEAR(item.value, own[item.itemName], 0.005) << item.itemName.toStdString();
        const AskZuvoResult total = runKey("stock_valuation", Json::object(), y, g);
        ASSERT_FALSE(total.error) << total.error->toStdString();
        ASSERT_EQ(total.rows.size(), 1u);
        ASSERT_TRUE(total.rows[0].contains("Closing Stock")) << total.rows[0].dump();
        EXPECT_NEAR(total.rows[0]["Closing Stock"].get<double>(), expected, 0.01);
        const AskZuvoResult items = runKey("stock_valuation", Json{{"_stock_view", "item"}}, y, g);
        ASSERT_FALSE(items.rows.empty());
        // The total is taken from the last row, so its place has to be checked before its figure.
        EXPECT_EQ(items.rows.back()["Item"], "TOTAL");
        EXPECT_NEAR(items.rows.back()["Stock Value (\u20B9)"].get<double>(), expected, 0.01);
        // The books begin on the first year's first day, so that year opens on it; later years open
        // on the day before.
        const QString cut = y.from == QLatin1String(SimBooksWorld::kBooksFrom)
                                ? y.from
                                : QDate::fromString(y.from, QStringLiteral("yyyyMMdd"))
                                      .addDays(-1)
                                      .toString(QStringLiteral("yyyyMMdd"));
        // For a year from 20250401 the opening is the simulator's closing stock of 20250331. The
        // date inside the second year shares that opening, as it starts on the same day.
        const double opening = world().closingStockValue(cut);
        const AskZuvoResult both = runKey("stock_valuation", Json{{"_stock_view", "both"}}, y, g);
        ASSERT_EQ(both.rows.size(), 1u);
        EXPECT_NEAR(both.rows[0]["Opening Stock"].get<double>(), opening, 0.01);
        EXPECT_NEAR(both.rows[0]["Closing Stock"].get<double>(), expected, 0.01);
    }
}

// The stand-in values the stock as the device does only once it has put the asking company's row
// (which keeps item-wise inventory) in its engine's store; without it the figure would come from the
// Stock-in-Hand ledgers.
TEST_F(BalanceSheetSimBooks, TheStandinsStockFigureIsTheDevicesAndTheSimulators)
{
    world().refreshBooksCopy();
    world().storeCompaniesLocally();
    const QString g = world().companyGuid();
    // Only the year ends are used here, each with the closing figure alone and with the opening
    // beside it.
    for (const BsYear &y : kBsYears) {
        SCOPED_TRACE(y.to.toStdString());
        const double expected = world().closingStockValue(y.to);
        for (const char *view : {"total", "both"}) {
            SCOPED_TRACE(view);
            const AskZuvoDecoded d =
                _b(QStringLiteral("stock_valuation"),
                   {.binds = Json{{"_stock_view", view}}, .fromDate = y.from, .toDate = y.to});
            AskZuvoBuiltinReports engine(RavOzeDb::instance());
            const AskZuvoResult device = zuvo::waitFor(engine.run(d, g, y.to, y.from));
            const RavOzeCtx ctx{g, world().companyName(), y.from, y.to, QString()};
            const RavOzeAwsAttempt remote =
                zuvo::waitFor(RavOzeAwsRunner::instance().tryRun(ctx, d, true, QStringLiteral("stock_1")));
            // The attempt may come back with a reason and no result. That reason is printed on
            // failure, and the test stops before the result is read.
            ASSERT_TRUE(remote.result) << remote.reason.value_or(QString()).toStdString();
            ASSERT_FALSE(remote.result->error);
            ASSERT_EQ(device.rows.size(), 1u);
            ASSERT_EQ(remote.result->rows.size(), 1u);
            EXPECT_NEAR(remote.result->rows[0]["Closing Stock"].get<double>(), expected, 0.01);
            for (auto cell = device.rows[0].begin(); cell != device.rows[0].end(); ++cell)
                EXPECT_NEAR(remote.result->rows[0].value(cell.key(), Json(NAN)).get<double>(),
                            cell->get<double>(), 0.005)
                    << cell.key();
            // The basis names the method used, so a figure that came from the ledgers and happened
            // to agree would still fail.
            EXPECT_EQ(remote.result->ui.basis, QStringLiteral("At cost \u00B7 item-wise valuation"));
        }
    }
}

// The statement is the simulator's Balance Sheet: its closing stock, its Profit & Loss A/c and its
// total assets, and the two sides equal.
TEST_F(BalanceSheetSimBooks, TheStatementIsTheSimulatorsBalanceSheet)
{
    world().refreshBooksCopy();
    world().storeCompaniesLocally();
    const QString g = world().companyGuid();
    for (const BsYear &y : kBsDates) {
        SCOPED_TRACE(y.to.toStdString());
        // Stock and assets are turned to positive by negating the simulator's debit amounts, while
        // the profit keeps the books' sign, credit positive. The checks below negate the report's
        // side to match: a closing stock of 550 Dr is -550 in the map and is compared as 550.
        double stock = 0, profit = 0, assets = 0;
        for (const TallyReportLine &line : world().statement(QStringLiteral("BalanceSheet"), y.from, y.to)) {
            if (line.name == QLatin1String("Profit & Loss A/c"))
                profit = line.amount;
            else if (line.isSub && line.name == QLatin1String("Closing Stock"))
                stock = -line.amount;
            else if (!line.isSub && kAssetHeads.contains(line.name))
                assets -= line.amount; // the simulator's Current Assets line holds the closing stock
        }
        // If the simulator's stock line were not found, its 0 would agree with a report that also
        // lacks the line. Requiring a real stock value rules that out.
        ASSERT_NE(stock, 0);
        const AskZuvoResult r = runKey("balance_sheet", Json::object(), y, g);
        ASSERT_FALSE(r.error);
        std::map<QString, double> lines;
        for (const Json &row : r.rows) {
            const double b = row["Balance"].get<double>();
            lines[textOf(row["Line"])] = row["Side"] == "Dr" ? -b : b;
        }
        EXPECT_NEAR(-lines[QStringLiteral("Current Assets \u00B7 Closing Stock")], stock, 0.01);
        EXPECT_NEAR(lines[QStringLiteral("Profit & Loss A/c")], profit, 0.01);
        EXPECT_NEAR(-lines[QStringLiteral("TOTAL ASSETS")], assets, 0.01);
        // The liabilities side is compared with the simulator's assets, not with the report's own
        // total, so the two sides cannot agree with each other on a wrong figure.
        EXPECT_NEAR(lines[QStringLiteral("Liabilities + Equity")], assets, 0.01);
        // This asks for the count because indexing the map would insert the line it is looking
        // for.
        EXPECT_EQ(lines.count(QStringLiteral("Difference in opening balances")), 0u);
    }
}

TEST_F(BalanceSheetSimBooks, TheBankViewListsTheSimulatorsBankLedgers)
{
    world().refreshBooksCopy();
    const QString g = world().companyGuid();
    QStringList banks;
    // The expected accounts are found from the groups themselves: start at the two reserved bank
    // groups, take in every group below them, then list their ledgers that are not deleted. UNION
    // drops groups already visited, so the walk ends even if parents form a loop.
    for (const Json &r : world().rows(QStringLiteral(
             "WITH RECURSIVE t(guid) AS (SELECT group_guid FROM {s}.groups WHERE reserved_name IN ('Bank "
             "Accounts', 'Bank OD A/c') UNION SELECT c.group_guid FROM {s}.groups c JOIN t ON c.parent_guid "
             "= "
             "t.guid) SELECT l.name FROM {s}.ledgers l JOIN t ON t.guid = l.parent_guid WHERE "
             "COALESCE(l.is_deleted, 0) = 0 ORDER BY 1")))
        banks << textOf(r["name"]);
    // With fewer than two accounts the comparison of the lists would say little.
    ASSERT_GE(banks.size(), 2);
    for (const BsYear &y : kBsDates) {
        SCOPED_TRACE(y.to.toStdString());
        // Only accounts with a line in the simulator's statement get an entry. One without a line
        // reads as 0 below, so the report must show it with no balance.
        std::map<QString, double> own;
        for (const TallyReportLine &line : world().statement(QStringLiteral("BalanceSheet"), y.from, y.to))
            if (line.isSub && banks.contains(line.name))
                own[line.name] = line.amount;
        const AskZuvoResult r = runKey("balance_sheet", Json{{"_bs_bank", "true"}}, y, g);
        ASSERT_FALSE(r.error);
        QStringList listed;
        double inBank = 0, owed = 0;
        for (const Json &row : r.rows) {
            const QString ledger = textOf(row["Ledger"]);
            // Each total is compared with the sum of the rows read so far, which works only
            // because a section's total comes after its accounts. The total rows are then skipped,
            // so they are neither listed as accounts nor added again.
            if (ledger == QStringLiteral("TOTAL \u00B7 money in bank")) {
                EXPECT_NEAR(row["Balance"].get<double>(), inBank, 0.005);
                continue;
            }
            if (ledger == QStringLiteral("TOTAL \u00B7 OD / CC used")) {
                EXPECT_NEAR(row["Balance"].get<double>(), owed, 0.005);
                continue;
            }
            listed << ledger;
            const double balance = signedBalance(row);
            // In the books' sign money in the bank is negative and an overdraft positive. So
            // -3,000 adds 3,000 to the money and 700 adds 700 to what is owed; a zero account
            // changes neither sum.
            EXPECT_NEAR(balance, own[ledger], 0.005) << ledger.toStdString();
            (balance < 0 ? inBank : owed) += std::fabs(balance);
        }
        // The view lists accounts by section, while the query orders them by name. Sorting makes
        // the two comparable, and the equality then also catches an account that is listed twice
        // or left out.
        listed.sort();
        EXPECT_EQ(listed, banks);
    }
}

} // namespace zuvo::test
