// The profit-and-loss movement and its comparisons over the company of
// tests/fixtures/books/tax_company.sql (worked in tax_company.md).
#include "books_fixture.h"
#include "reports/profit_loss/profit_loss_report.h"

namespace zuvo::test {

namespace {

// Asks one question of the tax company over the financial year 1 April 2024 to 31 March 2025 and
// blocks until the answer is in, so a test can read lastQueries() straight after it. The engine
// takes the end date before the start date, and swapping the two texts would still compile.
AskZuvoResult runPl(const char *key, Json binds = Json::object())
{
    return zuvo::waitFor(fixtureEngine().run(question(QLatin1String(key), std::move(binds)), kTaxCompany,
                                             QStringLiteral("20250331"), QStringLiteral("20240401")));
}

// The columns that follow the key column, in the order of the expected texts: "Office
// Salary|4000|0|4000|Dr|2" is the label, then debit, credit, net amount, net side and the number
// of vouchers.
const std::vector<const char *> kMovement = {"Debit", "Credit", "Net Amount", "Net Side", "Vouchers"};

// Puts the view's own key column in front of the shared ones and turns each row into one text. The
// label must be the column name that the view gives, such as Ledger, because an absent cell reads
// "<missing>" instead of failing by itself.
QStringList movementRows(const AskZuvoResult &r, const char *label)
{
    std::vector<const char *> columns = {label};
    columns.insert(columns.end(), kMovement.begin(), kMovement.end());
    return project(r.rows, columns);
}

} // namespace

// The books are loaded ahead of each test. One test here drops a table, so no test may count on
// what an earlier one left behind.
class ProfitLossReport : public ::testing::Test
{
protected:
    void SetUp() override { loadTaxBooks(); }
};

// The total adds up the listed rows: 4000 + 2600 + 900 + 250 = 7750 debit, less 100 credit, is
// 7650 Dr. It has no voucher count, because one voucher can post to several ledgers and would be
// counted once for each.
TEST_F(ProfitLossReport, ExpensesByLedgerShowEachSideAndATotalWithoutVouchers)
{
    const AskZuvoResult r = runPl("pl_movement");
    ASSERT_FALSE(r.error) << r.error->toStdString();
    EXPECT_EQ(movementRows(r, "Ledger"),
              (QStringList{"Office Salary|4000|0|4000|Dr|2", "Factory Wages|2600|0|2600|Dr|2",
                           "Rent|900|100|800|Dr|2", "Deep Cost|250|0|250|Dr|1",
                           "TOTAL|7750|100|7650|Dr|<missing>"}));
    EXPECT_EQ(r.ui.format, QStringLiteral("bar"));
    EXPECT_EQ(r.ui.title, QStringLiteral("Expenses by ledger \u00B7 01-Apr-2024 to 31-Mar-2025"));
    EXPECT_EQ(r.ui.basis, QStringLiteral("P&L movement \u00B7 Dr/Cr basis"));
    EXPECT_EQ(r.ui.y, QStringList{QStringLiteral("Net Amount")});
    EXPECT_EQ(r.ui.sort, QStringLiteral("Net Amount DESC"));
    // value() gives an empty text when the list is too short, so a lost assumption shows up as a
    // failed comparison and not as a read past the end.
    EXPECT_EQ(r.assumptions.value(2), QStringLiteral("Period: 01-Apr-2024 to 31-Mar-2025."));
}

// The first row's first cells of each view over the same books: the dimension decides the key and
// the format, the filters which lines count.
struct MovementCase
{
    // Becomes the last part of the test's name, so it has to be unique in the list and made of
    // letters and digits.
    const char *name;
    Json binds;
    // The name of the view's key column, which changes with the dimension in the binds.
    const char *label;
    QStringList rows; // label|Debit|Credit|Vouchers, the total row included
    const char *format;
};

// Taking the fixture as a base gives every case freshly loaded books as well as its parameter.
class ProfitLossViews : public ProfitLossReport, public ::testing::WithParamInterface<MovementCase>
{
};

// The lists are compared whole, so the order of the rows and the place of the total are checked
// along with the figures.
TEST_P(ProfitLossViews, GiveTheirRows)
{
    const MovementCase &c = GetParam();
    const AskZuvoResult r = runPl("pl_movement", c.binds);
    ASSERT_FALSE(r.error) << r.error->toStdString();
    QStringList got = project(r.rows, {c.label, "Debit", "Credit", "Vouchers"});
    EXPECT_EQ(got, c.rows);
    EXPECT_EQ(r.ui.format, QLatin1String(c.format));
}

// By group, Deep Cost stands under its own Level 10; by root its 250 joins Indirect Expenses, 5400
// + 250 = 5650. Both views total 8250 against the 7750 by ledger, as they keep the 500 debit and
// credit of Suspense Cost. The SALES filter ignores case and takes in the child type: 80, of which
// Sales SEZ alone is 30. Quarters follow the calendar, so November 2024 falls in 2024-Q4. Months
// and quarters do total their vouchers, since a voucher has one date.
INSTANTIATE_TEST_SUITE_P(
    ProfitLossReport, ProfitLossViews,
    ::testing::Values(
        MovementCase{"AllByMonthInMonthOrder",
                     Json{{"_pl_measure", "all"}, {"_pl_dim", "month"}},
                     "Month",
                     // Every Profit and Loss group, the Sales and Purchase Accounts among them.
                     {"202404|900|0|1", "202405|1000|1100|3", "202406|3500|1000|3", "202407|2000|1000|3",
                      "202408|250|0|1", "202409|11001700|1000|6", "202410|5500000|1280|3", "202411|0|75|1",
                      "TOTAL|16509350|5455|21"},
                     "grouped_bar"},
        MovementCase{"IncomesByLedgerLeaveTheOrderOut",
                     Json{{"_pl_measure", "incomes"}},
                     "Ledger",
                     {"Freight Collected|0|80|2", "Interest Income|0|75|1", "TOTAL|0|155|<missing>"},
                     "bar"},
        MovementCase{"TheTenLevelGroupIsWalked",
                     Json{{"_pl_dim", "group"}, {"_pl_sort", "asc"}},
                     "Group",
                     {"Level 10|250|0|1", "Direct Expenses|2600|0|2", "Indirect Expenses|5400|600|6",
                      "TOTAL|8250|600|<missing>"},
                     "bar"},
        MovementCase{"ByRootTheDeepLedgerIsIndirect",
                     Json{{"_pl_dim", "root"}},
                     "P&L Category",
                     {"Indirect Expenses|5650|600|7", "Direct Expenses|2600|0|2", "TOTAL|8250|600|<missing>"},
                     "bar"},
        MovementCase{"SalesFilterFindsSalesAndItsSezChild",
                     Json{{"_pl_measure", "incomes"}, {"_pl_voucher_type_filter", "SALES"}},
                     "Ledger",
                     {"Freight Collected|0|80|2", "TOTAL|0|80|<missing>"},
                     "bar"},
        MovementCase{"SezFilterFindsItsOwnType",
                     Json{{"_pl_measure", "incomes"}, {"_pl_voucher_type_filter", "Sales SEZ"}},
                     "Ledger",
                     {"Freight Collected|0|30|1", "TOTAL|0|30|<missing>"},
                     "bar"},
        MovementCase{"ParentVoucherTypeGroupsTheSezUnderSales",
                     Json{{"_pl_measure", "incomes"}, {"_pl_dim", "parent_voucher_type"}},
                     "Parent Voucher Type",
                     {"Sales|0|80|2", "Receipt|0|75|1", "TOTAL|0|155|<missing>"},
                     "table"},
        MovementCase{"NarrationOrReferenceSearch",
                     Json{{"_pl_narration_search", "Wg/"}},
                     "Ledger",
                     {"Factory Wages|2000|0|1", "TOTAL|2000|0|<missing>"},
                     "bar"},
        MovementCase{"QuarterKeys",
                     Json{{"_pl_measure", "incomes"}, {"_pl_dim", "quarter"}},
                     "Quarter",
                     {"2024-Q4|0|155|3", "TOTAL|0|155|3"},
                     "table"},
        MovementCase{"GroupFilterOnThePath",
                     Json{{"_pl_group_filter_name", "level 5"}},
                     "Ledger",
                     {"Deep Cost|250|0|1", "TOTAL|250|0|<missing>"},
                     "bar"}),
    [](const ::testing::TestParamInfo<MovementCase> &info) { return std::string(info.param.name); });

// A ledger whose debit equals its credit has no net to rank by, so the default order leaves it
// out. Ranked by credit, its 500 puts it ahead of Rent with 100.
TEST_F(ProfitLossReport, TheCancellingLedgerIsDroppedUnlessCreditRanks)
{
    const QStringList byNet = project(runPl("pl_movement").rows, {"Ledger"});
    EXPECT_FALSE(byNet.contains(QStringLiteral("Suspense Cost")));
    const AskZuvoResult byCredit = runPl("pl_movement", Json{{"_pl_order_by", "credit"}});
    const QStringList rows = project(byCredit.rows, {"Ledger", "Debit", "Credit", "Net Amount"});
    ASSERT_GE(rows.size(), 2);
    EXPECT_EQ(rows.mid(0, 2), (QStringList{"Suspense Cost|500|500|0", "Rent|900|100|800"}));
    // Suspense Cost now counts on both sides, 7750 + 500 and 100 + 500, and the net stays 7650.
    EXPECT_EQ(rows.last(), QStringLiteral("TOTAL|8250|600|7650"));
    EXPECT_EQ(byCredit.ui.y, QStringList{QStringLiteral("Credit")});
    EXPECT_EQ(byCredit.ui.sort, QStringLiteral("Credit DESC"));
}

// The three spellings must give the same rows. A ledger reached through two matching groups would
// be added twice and lift the credit total above 1000 + 600 + 300 = 1900. The net is shown without
// a sign: 400 debit against 1000 credit is 600 on side Cr.
TEST_F(ProfitLossReport, ACustomRootWalksEveryMatchingTreeCountingEachLedgerOnce)
{
    for (const char *root : {"Salary Payable", "SALARY PAYABLE", "salary payable"}) {
        const AskZuvoResult r =
            runPl("pl_movement", Json{{"_pl_custom_root", root}, {"_pl_order_by", "credit"}});
        ASSERT_FALSE(r.error) << root;
        EXPECT_EQ(project(r.rows, {"Ledger", "Debit", "Credit", "Net Amount", "Net Side"}),
                  (QStringList{"Staff Salary Payable|400|1000|600|Cr", "Wages Payable|0|600|600|Cr",
                               "Director Remuneration Due|0|300|300|Cr", "TOTAL|400|1900|1500|Cr"}))
            << root;
        EXPECT_EQ(r.ui.basis, QStringLiteral("Group movement \u00B7 Dr/Cr basis"));
        EXPECT_TRUE(r.assumptions.value(0).startsWith(
            QStringLiteral("Scope: every ledger under group(s) matching \"salary payable\"")));
    }
}

// The text is split at the commas and each part is trimmed. The blank parts have to go, because
// every ledger name contains the empty text and the filter would then let all of them through.
TEST_F(ProfitLossReport, SalaryTermsDropBlanksAndEmptyTerms)
{
    const AskZuvoResult r = runPl("pl_movement", Json{{"_pl_ledger_search_any", "  salar , , wage ,  "}});
    EXPECT_EQ(project(r.rows, {"Ledger"}), (QStringList{"Office Salary", "Factory Wages", "TOTAL"}));
    EXPECT_TRUE(r.assumptions.last().startsWith(
        QStringLiteral("Ledgers whose name contains any of: salar, wage. Name-match nominates")));
}

TEST_F(ProfitLossReport, AnUnknownMeasureAnswersWithoutAQuery)
{
    const AskZuvoResult r = runPl("pl_movement", Json{{"_pl_measure", "foo"}});
    EXPECT_EQ(r.error.value_or(QString()), QStringLiteral("Unknown measure \"foo\"."));
    EXPECT_TRUE(r.rows.empty());
    // The measure is refused before the database is asked. This has to be read before the next
    // run, which makes queries of its own.
    EXPECT_TRUE(fixtureEngine().lastQueries().empty());
    // With a custom root any measure is accepted.
    EXPECT_FALSE(runPl("pl_movement", Json{{"_pl_measure", "foo"}, {"_pl_custom_root", "salary"}}).error);
}

// The quoted search text must not show up in the SQL, only in the arguments bound to it. The
// narration term comes last and is set between two wildcards, so a typed "%" arrives as "%%%".
TEST_F(ProfitLossReport, FilterTextsReachTheQueryOnlyAsArguments)
{
    runPl("pl_movement", Json{{"_pl_ledger_search", "x' OR 1=1 --"}, {"_pl_narration_search", "%"}});
    ASSERT_EQ(fixtureEngine().lastQueries().size(), 1u);
    const AskZuvoCapturedQuery &q = fixtureEngine().lastQueries()[0];
    EXPECT_FALSE(q.sql.contains(QLatin1String("1=1")));
    EXPECT_EQ(q.args.back(), Json("%%%"));
}

// Nets carry a sign here, with expenses below zero. Delta is P1 less P2, and the change is taken
// against the size of P2: -7650 + 1200 = -6450, and 6450 / 1200 gives -537.5 percent. Without a P2
// figure the change is null. Rows run from the largest delta to the smallest, whatever its sign.
TEST_F(ProfitLossReport, ComparePeriodsDefaultsToTheYearBefore)
{
    const AskZuvoResult r = runPl("pl_compare_periods");
    EXPECT_EQ(project(r.rows, {"Ledger", "P1 Net", "P2 Net", "Delta", "Change %"}),
              (QStringList{"TOTAL|-7650|-1200|-6450|-537.5", "Office Salary|-4000|0|-4000|null",
                           "Factory Wages|-2600|0|-2600|null", "Old Repairs|0|-500|500|100",
                           "Deep Cost|-250|0|-250|null", "Rent|-800|-700|-100|-14.2857142857"}));
    EXPECT_EQ(r.ui.format, QStringLiteral("compare"));
    EXPECT_EQ(r.ui.title, QStringLiteral("P&L: 01-Apr-2024 to 31-Mar-2025 vs 01-Apr-2023 to 31-Mar-2024"));
    EXPECT_EQ(r.assumptions.value(1),
              QStringLiteral("P1 = 01-Apr-2024 to 31-Mar-2025; P2 = 01-Apr-2023 to 31-Mar-2024."));
    // The total is ranked along with the ledgers and takes up one of the two places.
    EXPECT_EQ(project(runPl("pl_compare_periods", Json{{"_pl_top_n", 2}}).rows, {"Ledger"}),
              (QStringList{"TOTAL", "Office Salary"}));
}

// Month keys hold the year, so a month of one period never meets a month of the other and each
// month's row has a zero on one side. The top of 0 leaves the list uncut.
TEST_F(ProfitLossReport, ComparePeriodsByMonthShareNoKey)
{
    const AskZuvoResult r = runPl("pl_compare_periods", Json{{"_pl_dim", "month"}, {"_pl_top_n", 0}});
    const QStringList rows = project(r.rows, {"Month", "P1 Net", "P2 Net"});
    EXPECT_TRUE(rows.contains(QStringLiteral("202307|0|-500")));
    EXPECT_TRUE(rows.contains(QStringLiteral("202406|-3500|0")));
    EXPECT_EQ(rows.size(), 6 + 2 + 1); // the year's spending months, the year before's, one TOTAL
}

// The entities arrive as "Salary" and "Rent", yet the columns and the title carry them in lower
// case, so a reader of the rows must use the lower-case names. Each delta is the first entity less
// the second: -4000 + 800 = -3200.
TEST_F(ProfitLossReport, CompareEntitiesNamesItsColumnsAsTheBindsArrive)
{
    const AskZuvoResult r =
        runPl("pl_compare_entities", Json{{"_pl_entity_a", "Salary"}, {"_pl_entity_b", "Rent"}});
    EXPECT_EQ(
        project(r.rows, {"Metric", "salary", "rent", "Delta"}),
        (QStringList{"Net|-4000|-800|-3200", "Debit|4000|900|3100", "Credit|0|100|-100", "Vouchers|2|2|0"}));
    EXPECT_EQ(r.ui.title, QStringLiteral("salary vs rent"));
    EXPECT_EQ(r.ui.valueColumns, (QStringList{"salary", "rent", "Delta", "Change %"}));
    EXPECT_EQ(runPl("pl_compare_entities", Json{{"_pl_entity_a", "Salary"}}).error.value_or(QString()),
              QStringLiteral("Entity comparison needs two entities."));
}

TEST_F(ProfitLossReport, AMissingTableFailsTheMovementWithItsOwnText)
{
    // The table is dropped in the same books copy that the engine reads, after the fixture has
    // loaded it, so the failure comes from the query itself.
    auto db = zuvo::waitFor(LocalBooksCopy::instance().database());
    zuvo::waitFor(db->execute(QStringLiteral("DROP TABLE voucher_ledger_entries")));
    const AskZuvoResult r = runPl("pl_movement");
    EXPECT_TRUE(r.error.value_or(QString()).startsWith(QStringLiteral("P&L movement failed: ")))
        << r.error->toStdString();
    EXPECT_TRUE(r.rows.empty());
    EXPECT_TRUE(r.assumptions.isEmpty());
    // The comparisons catch nothing of their own: a failed movement brings no rows.
    const AskZuvoResult compare = runPl("pl_compare_periods");
    // A caller cannot tell this result from a period without movement by looking at the error
    // alone.
    EXPECT_FALSE(compare.error);
    EXPECT_TRUE(compare.rows.empty());
}

} // namespace zuvo::test
