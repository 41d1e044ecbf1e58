// A company's own primary groups under Primary (direct and indirect incomes and expenses) over the
// simulator's synced books: the P&L that Home, the P&L screen and the stand-in read, the balance
// sheet's Profit & Loss A/c and the assistant's P&L movement place them as the simulator's own
// Profit & Loss does, in the trading account or below the gross profit.
#include "rav_oze/rav_oze_db.h"
#include "reports/ask_zuvo_builtin_reports.h"
#include "reports/sim_books_cells.h"
#include "screens/analysis/profit_loss_layout.h"
#include "services/api/pnl_api.h"
#include "support/sim_books_world.h"
#include "utils/wait_for.h"

#include <map>

namespace zuvo::test {

namespace {

// Compares three readers of the synced books with the reports the simulator works out itself: the
// detailed P&L reply with the screen cards laid out from it, the balance sheet report and the P&L
// movement report. The expected figures come from tallyReports as JSON in paise, a custom income
// group positive and a custom expense group negative, so paise() turns them into rupees before a
// comparison. The fixture refreshes the books copy and stores the companies before a test body
// asks for a report. Both comparison tests walk the same three date windows.
struct CgYear
{
    QString from, to;
};
// Two full years and a part year. The third window starts on the same day as the second but stops
// on 17-Sep-2025, so a figure that ignored the end date would not fit both.
const std::vector<CgYear> kCgYears = {{QStringLiteral("20240401"), QStringLiteral("20250331")},
                                      {QStringLiteral("20250401"), QStringLiteral("20260331")},
                                      {QStringLiteral("20250401"), QStringLiteral("20250917")}};

// Each custom group of the simulator, the reply list that holds it and the screen card it shows on.
struct CgCase
{
    const char *group, *list;
    // income picks the card's column (credit or debit) and the sign of the expected amount;
    // trading picks the trading card over the profit and loss card.
    bool income, trading;
};
const CgCase kCgCases[] = {
    {"Job Work Income", "extra_direct_incomes", true, true},
    {"Factory Overheads", "extra_direct_expenses", false, true},
    {"Interest & Commission", "extra_incomes", true, false},
    {"Administrative Overheads", "extra_expenses", false, false},
};

// Paise to rupees, so 123456 gives 1234.56. A null or any other value that is not a number reads
// as 0.
double paise(const Json &v)
{
    return v.is_number() ? v.get<double>() / 100.0 : 0.0;
}

// A key that is missing or not a number reads as 0, so a comparison with a simulator figure of 0
// also passes when the reply leaves the key out.
double cgNumber(const Json &reply, const char *key)
{
    const auto it = reply.find(key);
    return it != reply.end() && it->is_number() ? it->get<double>() : 0.0;
}

// The row of `name` in a card's column, null when absent.
QVariantMap rowNamed(const QVariantList &column, const QString &name)
{
    for (const QVariant &row : column)
        if (row.toMap().value(QStringLiteral("label")).toString() == name)
            return row.toMap();
    return {};
}

} // namespace

class CustomGroupsSimBooks : public SimBooksTest
{
protected:
    QStringList simFlags() const override { return {QStringLiteral("--custom-groups")}; }

    void SetUp() override
    {
        SimBooksTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone and control
        // comes back here, so both are checked before world() is used.
        if (!IsSkipped() && !HasFatalFailure()) {
            world().refreshBooksCopy();
            world().storeCompaniesLocally();
        }
    }

    // Runs a built-in report by its key with ready-made binds. An error is recorded as a failure
    // but does not stop the test; the caller still gets the result and its rows.
    AskZuvoResult run(const char *key, const CgYear &y, Json binds) const
    {
        AskZuvoDecoded d;
        d.builtin.reportKey = QLatin1String(key);
        d.binds = std::move(binds);
        AskZuvoBuiltinReports engine(RavOzeDb::instance());
        // The engine takes the end date before the start date, as tallyReports does, while
        // statement() and getProfitLossDetailed() take the start first. The dates are plain
        // strings, so a swap would still compile.
        AskZuvoResult r = zuvo::waitFor(engine.run(d, world().companyGuid(), y.to, y.from));
        EXPECT_FALSE(r.error) << key << ": " << r.error.value_or(QString()).toStdString();
        return r;
    }
};

// What Tally writes of each group (ISREVENUE, AFFECTSGROSSPROFIT, ISDEEMEDPOSITIVE), a sub-group
// taking its primary's, reaches the cloud's groups table as the engine reads it.
TEST_F(CustomGroupsSimBooks, TheGroupsReachTheCloudWithTheirNature)
{
    // The flags are strings because the query casts the columns to text. Direct Incomes and Sundry
    // Debtors are there for comparison: the first has the same flags as Job Work Income, the
    // second is no revenue group at all.
    const struct
    {
        const char *group, *revenue, *gross, *debit;
    } cases[] = {{"Job Work Income", "1", "1", "0"},
                 {"Factory Overheads", "1", "1", "1"},
                 {"Interest & Commission", "1", "0", "0"},
                 {"Commission Earned", "1", "0", "0"},
                 {"Administrative Overheads", "1", "0", "1"},
                 {"Direct Incomes", "1", "1", "0"},
                 {"Sundry Debtors", "0", "0", "1"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.group);
        const Json rows =
            world().rows(QStringLiteral("SELECT is_revenue::text AS r, affects_gross_profit::text "
                                        "AS g, is_deemed_positive::text AS d FROM {s}.groups "
                                        "WHERE name = $1"),
                         {QLatin1String(c.group)});
        // Stops here unless exactly one group has the name, since the lines below read rows[0].
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0]["r"], c.revenue);
        EXPECT_EQ(rows[0]["g"], c.gross);
        EXPECT_EQ(rows[0]["d"], c.debit);
    }
}

TEST_F(CustomGroupsSimBooks, TheProfitAndLossPlacesEachGroupAsTheSimulatorsDoes)
{
    for (const CgYear &y : kCgYears) {
        SCOPED_TRACE(y.to.toStdString());
        const Json tally = world().tallyReports(y.to, y.from)["profit_loss"];
        const Json &groups = tally["groups"];
        // The simulator's XML statement says what its own report says.
        std::map<QString, double> statement;
        // Sub-lines are left out, so the map holds the statement's main lines by name and a
        // sub-line cannot overwrite a main line of the same name.
        for (const TallyReportLine &line : world().statement(QStringLiteral("ProfitLoss"), y.from, y.to))
            if (!line.isSub)
                statement[line.name] = line.amount;
        const double tallyNet = paise(tally["net_profit_paise"]);
        // The statement names its result by its sign, so the loss line is read when there is no
        // profit line. Either amount must equal the signed net profit, which makes a loss
        // negative.
        EXPECT_NEAR(statement.count(QStringLiteral("Nett Profit")) ? statement[QStringLiteral("Nett Profit")]
                                                                   : statement[QStringLiteral("Nett Loss")],
                    tallyNet, 0.005);

        const Json reply =
            zuvo::waitFor(PnlApi::instance().getProfitLossDetailed(world().companyGuid(), y.from, y.to));
        EXPECT_NEAR(cgNumber(reply, "gross_profit"), paise(tally["gross_profit_paise"]), 0.005);
        EXPECT_NEAR(cgNumber(reply, "net_profit"), tallyNet, 0.005);
        EXPECT_NEAR(cgNumber(reply, "sales"), paise(groups["Sales Accounts"]), 0.005);
        EXPECT_NEAR(cgNumber(reply, "direct_incomes_total"), paise(groups["Direct Incomes"]), 0.005);

        const QVariantMap trading = pnl_layout::tradingCard(reply, {});
        const QVariantMap account = pnl_layout::profitLossCard(reply, {});
        for (const CgCase &c : kCgCases) {
            SCOPED_TRACE(c.group);
            const double tallyAmount = paise(groups[c.group]);
            // With an amount of 0 the sign and value checks below would prove nothing, so the test
            // stops instead.
            ASSERT_NE(tallyAmount, 0.0) << "the simulator books the group every year";
            EXPECT_NEAR(statement[QLatin1String(c.group)], tallyAmount, 0.005);
            // The reply's lists hold incomes and expenses alike as positive totals. A simulator
            // amount of -5000 for Factory Overheads is thus expected as 5000.
            const double expected = c.income ? tallyAmount : -tallyAmount; // on its natural side
            int found = 0;
            // All four lists are searched, not just the expected one, so a group in the wrong list
            // fails on the list name and a group listed twice fails on the count.
            for (const char *list :
                 {"extra_direct_incomes", "extra_direct_expenses", "extra_incomes", "extra_expenses"})
                for (const Json &row : reply.value(list, Json::array()))
                    if (row.value("name", Json()) == c.group) {
                        EXPECT_STREQ(list, c.list);
                        EXPECT_NEAR(cell(row["total"]), expected, 0.005);
                        ++found;
                    }
            EXPECT_EQ(found, 1);
            const QVariantMap &card = c.trading ? trading : account;
            const QVariantList column =
                card.value(c.income ? QStringLiteral("credit") : QStringLiteral("debit")).toList();
            EXPECT_FALSE(rowNamed(column, QLatin1String(c.group)).isEmpty()) << "on the screen's card";
        }
    }
}

// The balance sheet's Profit & Loss A/c and the assistant's P&L by category carry the groups too.
TEST_F(CustomGroupsSimBooks, TheBalanceSheetAndTheAssistantFollow)
{
    for (const CgYear &y : kCgYears) {
        SCOPED_TRACE(y.to.toStdString());
        const Json tally = world().tallyReports(y.to, y.from);
        const AskZuvoResult bs = run("balance_sheet", y, Json::object());
        std::map<QString, double> lines;
        for (const Json &row : bs.rows) {
            const double b = row["Balance"].get<double>();
            // Balance comes without its direction, so the side gives the sign: 500 Dr becomes -500
            // and 500 on the other side stays 500, the signs the simulator's totals are compared
            // in.
            lines[QString::fromStdString(row["Line"].get<std::string>())] = row["Side"] == "Dr" ? -b : b;
        }
        EXPECT_NEAR(lines[QStringLiteral("Profit & Loss A/c")],
                    paise(tally["balance_sheet"]["profit_loss_account"]["total_paise"]), 0.01);
        EXPECT_NEAR(lines[QStringLiteral("Liabilities + Equity")],
                    paise(tally["balance_sheet"]["total_liabilities_paise"]), 0.01);

        // For each measure, the groups that must appear with the simulator's amount and those that
        // must be absent. Sales and Purchase Accounts belong to the full P&L but to neither the
        // incomes nor the expenses measure.
        const struct
        {
            const char *measure;
            std::vector<const char *> in, out;
        } measures[] = {
            {"all",
             {"Job Work Income", "Factory Overheads", "Interest & Commission", "Administrative Overheads",
              "Sales Accounts", "Purchase Accounts"},
             {}},
            {"incomes",
             {"Job Work Income", "Interest & Commission"},
             {"Factory Overheads", "Administrative Overheads", "Sales Accounts", "Purchase Accounts"}},
            {"expenses",
             {"Factory Overheads", "Administrative Overheads"},
             {"Job Work Income", "Interest & Commission", "Sales Accounts", "Purchase Accounts"}}};
        for (const auto &m : measures) {
            SCOPED_TRACE(m.measure);
            const AskZuvoResult r =
                run("pl_movement", y, Json{{"_pl_measure", m.measure}, {"_pl_dim", "root"}});
            std::map<QString, double> roots;
            // Net Amount is signed by its side as on the balance sheet, a debit turning negative,
            // so expenses compare directly with the simulator's negative amounts.
            for (const Json &row : r.rows)
                roots[QString::fromStdString(row.value("P&L Category", Json("")).get<std::string>())] =
                    (row.value("Net Side", Json()) == "Dr" ? -1 : 1) * cell(row.value("Net Amount", Json()));
            for (const char *group : m.in)
                EXPECT_NEAR(roots[QLatin1String(group)], paise(tally["profit_loss"]["groups"][group]), 0.005)
                    << group;
            // Looking up a missing group in the loop above adds it to the map with 0. That cannot
            // disturb this count, because no group stands in both lists of a measure.
            for (const char *group : m.out)
                EXPECT_EQ(roots.count(QLatin1String(group)), 0u) << group;
        }
    }
}

} // namespace zuvo::test
