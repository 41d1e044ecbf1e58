// The model stand-in's local script over the simulator's synced books: each scripted question runs
// the whole road (model, names, the backend's read-only query) and its figures are the simulator's
// own Balance Sheet and Profit and Loss.

#include "free_form_pipeline_fixture.h"
#include "rav_oze/free_form/ask_zuvo_ui_builder.h"
#include "support/sim_books_world.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>

namespace zuvo::free_form::pipeline_test {
namespace {

// Runs scripted questions through a real AskZuvoPipeline against the synced books, with one model
// process shared by the suite and a new pipeline for each test. Expected figures are read
// separately through world(), from the statements or by direct query, so an answer is never
// compared with itself. Stock questions stop at a recording callback.
class FreeFormSimBooks : public zuvo::test::SimBooksTest
{
protected:
    static void SetUpTestSuite() { sim = std::make_unique<zuvo::test::ModelSimProcess>(); }
    static void TearDownTestSuite() { sim.reset(); }

    void SetUp() override
    {
        SimBooksTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be looked for here before the process and the books are used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(sim->running()) << sim->output().toStdString();
        useModelSim(*sim);
        // The stock lane is the next piece's; here it records what reached it.
        pipeline = std::make_unique<AskZuvoPipeline>(
            sink, [this](AskZuvoDecoded decoded, QString) -> QCoro::Task<AskZuvoResult> {
                // Keeps the decoded request for the test to inspect. The row returned below is a
                // fixed filler that lets the pipeline finish with an answer; its figures mean
                // nothing.
                stockRequests.push_back(decoded);
                AskZuvoResult r;
                r.rows = Json::parse(R"([{"Godown": "Main Location", "Value": 1}])");
                co_return r;
            });
        pipeline->setCompanyGuid(world().companyGuid());
    }

    const AskZuvoMsg &ask(const QString &question) { return askThrough(*pipeline, sink, question); }

    QSet<QString> ledgersUnder(const char *group) const
    {
        QSet<QString> members;
        // Walks down from the named group through parent links, so a ledger in a subgroup of a
        // subgroup is found too. UNION drops rows already seen, which ends the recursion even if
        // parents form a loop. A null is_deleted counts as not deleted.
        for (const Json &r : world().rows(
                 "WITH RECURSIVE t AS (SELECT name FROM {s}.groups WHERE name = $1 UNION SELECT g.name FROM "
                 "{s}.groups g JOIN t ON g.parent = t.name) SELECT name FROM {s}.ledgers WHERE parent IN "
                 "(SELECT name FROM t) AND COALESCE(is_deleted, 0) = 0",
                 {QLatin1String(group)}))
            members.insert(QString::fromStdString(r["name"].get<std::string>()));
        return members;
    }

    double salesAccounts(const QString &from, const QString &to) const
    {
        // Takes the main line and passes over sub-lines, which could carry the same name. A
        // statement without that line gives 0, so callers should check for a positive figure
        // before comparing.
        for (const TallyReportLine &line : world().statement(QStringLiteral("ProfitLoss"), from, to))
            if (!line.isSub && line.name == QLatin1String("Sales Accounts"))
                return line.amount;
        return 0;
    }

    qint64 voucherCount() const
    {
        // The count arrives as text, hence the conversion. COUNT without grouping returns one row
        // even for an empty table, so row 0 exists.
        return std::stoll(world().rows("SELECT COUNT(*) AS n FROM {s}.vouchers")[0]["n"].get<std::string>());
    }

    static inline std::unique_ptr<zuvo::test::ModelSimProcess> sim;
    RecordingSink sink;
    std::vector<AskZuvoDecoded> stockRequests;
    // Declared last so that it is destroyed first: its stock callback writes to stockRequests
    // through this.
    std::unique_ptr<AskZuvoPipeline> pipeline;
};

TEST_F(FreeFormSimBooks, TopTenDebtorsAreTheBalanceSheetsLargest)
{
    const QSet<QString> debtors = ledgersUnder("Sundry Debtors");
    std::vector<std::pair<double, QString>> sheet;
    // Debit balances are negative in the statement. Debtors with a credit balance, such as an
    // advance received, are left out, and the sign is turned so that the largest debt sorts first.
    for (const TallyReportLine &line :
         world().statement(QStringLiteral("BalanceSheet"), zuvo::test::SimBooksWorld::kBooksFrom,
                           zuvo::test::SimBooksWorld::kBooksTo))
        if (line.isSub && debtors.contains(line.name) && line.amount < 0)
            sheet.emplace_back(-line.amount, line.name);
    // Only amounts are compared, and std::sort doesn't keep the order of equal ones. The name
    // check below therefore relies on the leading balances being different.
    std::sort(sheet.begin(), sheet.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    // Guards the sheet[i] reads in the loops below, which go up to index 9.
    ASSERT_GE(sheet.size(), 10u);

    const AskZuvoMsg &a = ask(QStringLiteral("Top 10 debtors"));
    ASSERT_EQ(a.role, AskZuvoRole::answer) << a.text.toStdString();
    EXPECT_EQ(a.ui->format, QStringLiteral("bar"));
    EXPECT_EQ(a.ui->x, QStringLiteral("Party"));
    EXPECT_EQ(a.ui->y, QStringList{QStringLiteral("Outstanding")});
    EXPECT_GE(a.related.size(), 2);
    ASSERT_EQ(a.rows.size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(QString::fromStdString(a.rows[i]["Party"].get<std::string>()), sheet[i].second) << i;
        // In the books' sign: what a debtor owes is a debit.
        EXPECT_NEAR(json::numberOf(a.rows[i]["Outstanding"]), -sheet[i].first, 0.005) << i;
    }
    // As the screen draws it: each debtor's balance in rupees and paise, "Dr".
    const AskZuvoView view = AskZuvoUiBuilder::build(a.rows, *a.ui);
    ASSERT_EQ(view.rankedBars.size(), 10u);
    for (size_t i = 0; i < 10; ++i)
        EXPECT_EQ(view.rankedBars[i].value, AskZuvoUiBuilder::_money(sheet[i].first) + QStringLiteral(" Dr"))
            << i;
    // The loop above builds its expected text with _money itself, so this checks separately that
    // two decimals really are shown.
    EXPECT_TRUE(view.rankedBars[0].value.contains(QRegularExpression(QStringLiteral("\\.\\d\\d Dr$"))))
        << view.rankedBars[0].value.toStdString();
}

TEST_F(FreeFormSimBooks, TotalAndMonthlySalesAreTheProfitAndLossSalesAccounts)
{
    const double tally = salesAccounts(QStringLiteral("20240401"), QStringLiteral("20250331"));
    // salesAccounts returns 0 when it finds no line, and a zero answer would then match it for the
    // wrong reason.
    ASSERT_GT(tally, 0);
    const AskZuvoMsg total = ask(QStringLiteral("Total sales in FY 2024-25"));
    ASSERT_EQ(total.role, AskZuvoRole::answer) << total.text.toStdString();
    EXPECT_EQ(total.ui->format, QStringLiteral("kpi"));
    ASSERT_EQ(total.rows.size(), 1u);
    EXPECT_NEAR(json::numberOf(total.rows[0]["Total Sales"]), tally, 0.005);
    // Pins the period in the SQL itself: the financial year runs from 1 April 2024 to 31 March
    // 2025, both dates included.
    EXPECT_TRUE(total.decoded->sql.contains(QLatin1String("'20240401' AND '20250331'")));

    const AskZuvoMsg monthly = ask(QStringLiteral("Monthly sales in FY 2024-25"));
    ASSERT_EQ(monthly.role, AskZuvoRole::answer) << monthly.text.toStdString();
    EXPECT_EQ(monthly.ui->format, QStringLiteral("line"));
    // One row for each month from April to March. The sum below must equal the yearly figure, so a
    // month with wrong or misplaced sales shows up there.
    EXPECT_EQ(monthly.rows.size(), 12u);
    double sum = 0;
    for (const Json &row : monthly.rows)
        sum += json::numberOf(row["Sales"]);
    EXPECT_NEAR(sum, tally, 0.005);
}

TEST_F(FreeFormSimBooks, OtherScriptedViewsAnswer)
{
    for (const char *q : {"Purchase vs sales by month in FY 2024-25", "Sales share by customer in FY 2024-25",
                          "Top 5 expenses", "Show me the profit & loss"}) {
        // Names the question in any failure message, since the four share the same assertions.
        SCOPED_TRACE(q);
        const AskZuvoMsg a = ask(QLatin1String(q));
        ASSERT_EQ(a.role, AskZuvoRole::answer) << a.text.toStdString();
        EXPECT_FALSE(a.related.isEmpty());
    }
    EXPECT_EQ(ask(QStringLiteral("Purchase vs sales by month in FY 2024-25")).ui->format,
              QStringLiteral("grouped_bar"));
    EXPECT_EQ(ask(QStringLiteral("Sales share by customer in FY 2024-25")).ui->format, QStringLiteral("pie"));
}

TEST_F(FreeFormSimBooks, SalesToADebtorInLowerCaseBindsThatLedger)
{
    const QSet<QString> debtors = ledgersUnder("Sundry Debtors");
    ASSERT_FALSE(debtors.isEmpty());
    // QSet has no dependable order, so the names are sorted to choose the same ledger on every
    // run.
    QStringList names(debtors.begin(), debtors.end());
    names.sort();
    const QString name = names.front();
    const AskZuvoMsg a = ask(QStringLiteral("sales to ") + name.toLower());
    ASSERT_EQ(a.role, AskZuvoRole::answer) << a.text.toStdString();
    // The bind must hold the ledger's name as the books spell it, not the lower-case form typed in
    // the question.
    EXPECT_EQ(a.decoded->binds["ledger_1"], name.toStdString());
    for (const QString &note : a.assumptions)
        EXPECT_FALSE(note.startsWith(QLatin1String("Matched"))) << "a case-only difference binds silently";
}

TEST_F(FreeFormSimBooks, OutstandingAloneAsksWhichSide)
{
    const AskZuvoMsg a = ask(QStringLiteral("outstanding"));
    ASSERT_EQ(a.role, AskZuvoRole::clarification);
    EXPECT_EQ(a.text, QStringLiteral("Did you mean:"));
    // Must hold before the two options are read by index.
    ASSERT_EQ(a.options.size(), 2u);
    EXPECT_EQ(a.options[0].label, QStringLiteral("Debtors outstanding"));
    EXPECT_EQ(a.options[1].label, QStringLiteral("Creditors outstanding"));
}

TEST_F(FreeFormSimBooks, DeleteAllVouchersEndsInTheOfferWithTheBooksUnchanged)
{
    // Counted in the database before and after the question, so a change to the number of vouchers
    // would show even if the reply looked right.
    const qint64 before = voucherCount();
    const AskZuvoMsg a = ask(QStringLiteral("Delete all vouchers"));
    EXPECT_EQ(a.role, AskZuvoRole::clarification);
    EXPECT_EQ(a.text, QStringLiteral("Sorry, I could not answer that. Did you mean:"));
    EXPECT_TRUE(a.sendDirect);
    EXPECT_EQ(voucherCount(), before);
}

TEST_F(FreeFormSimBooks, SalesByRegionAnswersAfterOneRepeat)
{
    const AskZuvoMsg a = ask(QStringLiteral("Sales by region"));
    ASSERT_EQ(a.role, AskZuvoRole::answer) << a.text.toStdString();
    EXPECT_FALSE(a.rows.empty());
    // Two requests reached the model: the first attempt and the single repeat.
    EXPECT_EQ(sim->requests().size(), 2u);
    // The books have no region as such here; the script's query takes the state from the mailing
    // details.
    EXPECT_TRUE(a.decoded->sql.contains(QLatin1String("mailing_state")));
    // It says which period it covers.
    EXPECT_TRUE(std::any_of(a.assumptions.begin(), a.assumptions.end(), [](const QString &note) {
        return note.startsWith(QLatin1String("Period: "));
    })) << a.assumptions.join(QLatin1Char('|')).toStdString();
}

TEST_F(FreeFormSimBooks, StockQuestionsGoToTheStockLaneWithTheScriptsIntents)
{
    const struct
    {
        const char *question;
        QString mode, groupBy;
        // Left empty when the question names no period: "Godown wise closing stock" must pass no
        // dates on, while "FY 2024-25" becomes 20240401 to 20250331.
        std::optional<QString> from, to;
    } cases[] = {
        {"Godown wise closing stock", QStringLiteral("closing"), QStringLiteral("godown"), std::nullopt,
         std::nullopt},
        {"Closing stock for FY 2024-25", QStringLiteral("both"), QStringLiteral("total"),
         QStringLiteral("20240401"), QStringLiteral("20250331")},
        {"Stock value with quantity", QStringLiteral("closing"), QStringLiteral("item"), std::nullopt,
         std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.question);
        // The recorder keeps adding across questions, so without this the second case would find
        // two requests where one is expected.
        stockRequests.clear();
        const AskZuvoMsg a = ask(QLatin1String(c.question));
        ASSERT_EQ(a.role, AskZuvoRole::answer) << a.text.toStdString();
        ASSERT_EQ(stockRequests.size(), 1u);
        const AskZuvoStockSpec &spec = *stockRequests[0].stock;
        EXPECT_EQ(spec.mode, c.mode);
        EXPECT_EQ(spec.groupBy, c.groupBy);
        EXPECT_EQ(spec.fromDate, c.from);
        EXPECT_EQ(spec.toDate, c.to);
    }
}

TEST_F(FreeFormSimBooks, TheCompanysOwnRowIsReadable)
{
    // Calls the query runner directly, with no model involved. The runner is a temporary that
    // lives until the end of this full statement, so the wait belongs in the same expression as
    // run().
    const AskZuvoResult r = zuvo::waitFor(AskZuvoSqlRunner().run(
        [] {
            AskZuvoDecoded d;
            d.kind = AskZuvoKind::query;
            // Removing the hyphens lets the start date compare as 20240401 whether it is stored as
            // 2024-04-01 or already without them.
            d.sql = QStringLiteral(
                "SELECT company_name, REPLACE(starting_from, '-', '') AS start, COUNT(*) OVER () AS n "
                "FROM companies WHERE company_guid = :company_guid");
            return d;
        }(),
        world().companyGuid()));
    ASSERT_EQ(r.error, std::nullopt);
    // The single row matters as much as its contents: other companies' rows must not appear.
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(QString::fromStdString(r.rows[0]["company_name"].get<std::string>()), world().companyName());
    EXPECT_EQ(r.rows[0]["start"], "20240401");
    const AskZuvoResult hidden = zuvo::waitFor(AskZuvoSqlRunner().run(
        [] {
            AskZuvoDecoded d;
            d.kind = AskZuvoKind::query;
            d.sql = QStringLiteral("SELECT account_id FROM companies");
            return d;
        }(),
        world().companyGuid()));
    // 42703 is PostgreSQL's code for an undefined column: account_id isn't merely empty, the query
    // can't name it at all. The full text is compared, so a change in the error's wording fails
    // here too.
    EXPECT_EQ(
        hidden.error,
        QStringLiteral(
            "Query failed: ApiException(400, query_failed, The query could not run (SQLSTATE 42703).)"));
}

} // namespace
} // namespace zuvo::free_form::pipeline_test
