// The ledger lens over the small company of tests/fixtures/books/ledger_lens.sql: one case per row
// of a table, each a report key, a ledger, a window and the rows it must give.
#include "books_fixture.h"

namespace zuvo::test {

namespace {

// One row of the table: what to ask and what must come back. runLens reads only the key, the
// ledger and the two end dates, while the name, columns and expected rows serve the parameterized
// test.
struct LensCase
{
    // This becomes the last part of the test's name, so in the table it must be unique and hold
    // only letters, digits and underscores. Direct calls to runLens may leave it empty.
    const char *name;
    const char *key;
    // The match ignores surrounding white space, as the pivot case with a leading space and a
    // trailing line feed shows. An empty name asks for the ledger used most, and an unknown name
    // gives no rows.
    const char *ledger;
    std::vector<const char *> columns;
    // One string per row, with the values of the chosen columns in order, joined by a bar; an
    // empty cell shows as null. Amounts that carry a sign are negative for debit, so an opening of
    // -500 and a debit of 200 close at -700.
    QStringList expected;
    // The end date inside the question. When it has eight characters it takes precedence over
    // engineTo.
    const char *specTo = "20250331"; // nullptr: none
    // The end date handed to the engine, which counts when the question's own end is not usable.
    // The last cases set the two apart to show which one wins.
    const char *engineTo = "20250331";
};

// Runs one case over a window that starts on 20240401 and returns the raw result, so that tests
// can look at the view spec as well as the rows. Errors are left for the caller to check.
AskZuvoResult runLens(const LensCase &c)
{
    AskZuvoDecoded d = question(QLatin1String(c.key), Json{{"_ledger_name", c.ledger}});
    d.builtin.fromDate = QStringLiteral("20240401");
    // A null specTo leaves the question without an end date, and the engine's own end is then the
    // only one given.
    if (c.specTo)
        d.builtin.toDate = QLatin1String(c.specTo);
    AskZuvoBuiltinReports engine(RavOzeDb::instance());
    // The engine takes the end date before the start date. Both are plain text, so swapping them
    // would still compile.
    return zuvo::waitFor(engine.run(d, kLlCompany, QLatin1String(c.engineTo), QStringLiteral("20240401")));
}

} // namespace

// Shared by the table-driven test and the plain tests below. GetParam has a value only in the
// TEST_P cases, so a TEST_F on this class must pass its own LensCase to runLens.
class LedgerLens : public ::testing::TestWithParam<LensCase>
{
protected:
    // The books are loaded before each test, and one of the tests below drops a table from them.
    void SetUp() override { loadLedgerLensBooks(); }
};

// The family is checked for each case, also for those that expect no rows: an unknown ledger is an
// empty answer of the same family and not an error.
TEST_P(LedgerLens, GivesTheRowsOfItsCase)
{
    const LensCase c = GetParam();
    const AskZuvoResult r = runLens(c);
    EXPECT_FALSE(r.error) << r.error.value_or(QString()).toStdString();
    EXPECT_EQ(r.ui.family, QStringLiteral("ledger_lens"));
    // Compares whole lists, so an extra row, a missing row or another order fails the case.
    EXPECT_EQ(project(r.rows, c.columns), c.expected);
}

// Three cases are easiest to follow by their sums. Bina Mart closes at -2500 with one open bill of
// -2000, so -500 goes on the on-account row. Ravi Stores paid 200 on 20240501, so a window that
// ends on 20240430 closes at -500 and a later one at -700. Chetan's three vouchers share a day,
// and the running balance of -200, -300 and -600 depends on their order. A residual of one paisa
// is dropped from the bill-wise rows but shown by the pivot, so the two need separate limits.
INSTANTIATE_TEST_SUITE_P(
    Cases, LedgerLens,
    ::testing::Values(
        // Opening -1,000, a purchase of 500 before the window, a payment of 200 inside it.
        LensCase{"SummaryRollsEarlierMovementIntoTheOpening",
                 "ledger_summary",
                 "Ravi Stores",
                 {"opening", "total_dr", "total_cr", "closing", "voucher_count", "first_txn"},
                 {"-500|200|0|-700|1|20240501"}},
        LensCase{"StatementRunsFromTheOpening",
                 "ledger_statement",
                 "Ravi Stores",
                 {"date", "debit", "credit", "running_balance", "particulars", "counter_count"},
                 {"20240501|200|null|-700|Bank|1"}},
        // The name is stored with a line feed; the sales order and the cancelled invoice do not count.
        LensCase{"StatementNamesTheLargestCounterLedger",
                 "ledger_statement",
                 "Asha Traders",
                 {"voucher_no", "particulars", "counter_count", "debit", "running_balance"},
                 {"S/1|Sales|2|1180|-1180"}},
        LensCase{
            "PivotMirrorsTheCounterLedgersWithoutResidual",
            "ledger_movement_pivot",
            " Asha Traders\n",
            {"counter_ledger", "counter_group", "dr_moved", "cr_moved", "net_moved", "vouchers", "is_resid"},
            {"Sales|Sales Accounts|1000|0|-1000|1|0", "Output GST|Duties & Taxes|180|0|-180|1|0"}},
        LensCase{"ByTypeCountsAChildTypeUnderItsRoot",
                 "ledger_movement_by_type",
                 "Asha Traders",
                 {"vch_type", "dr_total", "cr_total", "net", "vouchers"},
                 {"Sales|1180|0|-1180|1"}},
        LensCase{"SameDayVouchersGoByMasterIdThenNumber",
                 "ledger_statement",
                 "Chetan",
                 {"voucher_no", "running_balance"},
                 {"S/10|-200", "S/11|-300", "S/12|-600"}},
        LensCase{"BillsTieToTheClosingThroughOnAccount",
                 "billwise_outstanding_detail",
                 "Bina Mart",
                 {"reference_name", "bill_date", "outstanding", "bill_count", "payment_count",
                  "total_outstanding"},
                 {"INV-1|20240701|-2000|1|1|-2500", "On Account / Opening|null|-500|0|0|-2500"}},
        LensCase{"BillwiseResidualOfOnePaisaIsNotShown",
                 "billwise_outstanding_detail",
                 "Eka",
                 {"reference_name", "outstanding", "total_outstanding"},
                 {"E-1|-100|-100"}},
        LensCase{"PivotShowsAResidualOfOnePaisa",
                 "ledger_movement_pivot",
                 "Dev Traders",
                 {"counter_ledger", "dr_moved", "cr_moved", "net_moved", "gross_moved", "is_resid"},
                 {"Sales|100|0|-100|100|0", "(rounding / unattributed)|0.01|0|-0.01|0.01|1"}},
        LensCase{
            "AnEmptyNameTakesTheMostUsedLedger", "ledger_summary", "", {"ledger", "closing"}, {"Sales|7800"}},
        LensCase{"AnUnknownLedgerHasNoSummary", "ledger_summary", "Nobody", {"ledger"}, {}},
        LensCase{
            "AnUnknownLedgerHasNoBillwiseResidual", "billwise_outstanding_detail", "Nobody", {"ledger"}, {}},
        // An eight-character spec end wins, dashed or not; a ten-character one is ignored.
        LensCase{
            "AnEightDigitSpecEndWins", "ledger_summary", "Ravi Stores", {"closing"}, {"-500"}, "20240430"},
        LensCase{"AnEightCharacterSpecEndIsTakenUnchanged",
                 "ledger_summary",
                 "Ravi Stores",
                 {"closing"},
                 {"-700"},
                 "31-03-25",
                 "20240430"},
        LensCase{"ATenCharacterSpecEndIsIgnored",
                 "ledger_summary",
                 "Ravi Stores",
                 {"closing"},
                 {"-500"},
                 "2025-03-31",
                 "20240430"}),
    [](const ::testing::TestParamInfo<LensCase> &info) { return std::string(info.param.name); });

TEST_F(LedgerLens, ViewSpecsNameTheLedgerAndTheWindow)
{
    // Name, columns and expected rows stay empty because runLens does not read them. Both end
    // dates take their defaults.
    const AskZuvoResult summary = runLens({"", "ledger_summary", "Ravi Stores", {}, {}});
    EXPECT_EQ(summary.ui.format, QStringLiteral("kpi"));
    EXPECT_EQ(summary.ui.title, QStringLiteral("Ravi Stores \u00B7 summary"));
    EXPECT_EQ(summary.ui.basis, QStringLiteral("As on 31-Mar-2025 \u00B7 opening from 01-Apr-2024"));
    // The four figures are both the value columns and the KPI columns of the summary, in this
    // order.
    const QStringList figures{"opening", "total_dr", "total_cr", "closing"};
    EXPECT_EQ(summary.ui.valueColumns, figures);
    EXPECT_EQ(summary.ui.kpiColumns, figures);
    EXPECT_TRUE(summary.assumptions.isEmpty());

    const AskZuvoResult statement = runLens({"", "ledger_statement", "Ravi Stores", {}, {}});
    EXPECT_EQ(statement.ui.format, QStringLiteral("table"));
    EXPECT_EQ(statement.ui.title, QStringLiteral("Ravi Stores \u00B7 statement"));
    EXPECT_EQ(statement.ui.valueColumns, (QStringList{"debit", "credit", "running_balance"}));
    // Only the payment lies inside the window; the earlier purchase is part of the opening. The
    // assertion also guards the access to the first row below.
    ASSERT_EQ(statement.rows.size(), 1u);
    // The columns the statement PDF reads, in order.
    QStringList keys;
    // The keys come out in the order the report wrote them, which is not alphabetical. This relies
    // on Json keeping insertion order, and a column added or moved in the statement fails the
    // check.
    for (auto it = statement.rows[0].begin(); it != statement.rows[0].end(); ++it)
        keys << QString::fromStdString(it.key());
    EXPECT_EQ(keys, (QStringList{"date", "voucher_type", "voucher_no", "particulars", "counter_count",
                                 "narration", "debit", "credit", "running_balance", "voucher_guid"}));

    // An empty name goes through the same choice of ledger as in the summary, and the title then
    // shows the name that was found.
    const AskZuvoResult bills = runLens({"", "billwise_outstanding_detail", "", {}, {}});
    // The most used ledger has no bills: its whole closing is on account.
    EXPECT_EQ(bills.ui.title, QStringLiteral("Sales \u00B7 bill-wise outstanding"));
    // With no bills to subtract, the residual equals the closing of 7800 and the single row
    // carries all of it.
    EXPECT_EQ(project(bills.rows, {"reference_name", "outstanding", "total_outstanding"}),
              QStringList{"On Account / Opening|7800|7800"});
}

TEST_F(LedgerLens, AQueryOnAMissingTableFailsTheRun)
{
    auto db = zuvo::waitFor(LocalBooksCopy::instance().database());
    // The table is dropped through the books copy's own database, which the engine reads. The
    // returned 0 only gives the callback its int result.
    zuvo::waitFor(db->withConnection<int>([](SqliteConnection &c) {
        c.execute(QStringLiteral("DROP TABLE voucher_bill_allocations"));
        return 0;
    }));
    // The ledger exists and has a bill, so the lookup by name is not what ends the run. The
    // failure leaves runLens as an exception and not as a result with its error set.
    EXPECT_ANY_THROW(runLens({"", "billwise_outstanding_detail", "Bina Mart", {}, {}}));
}

} // namespace zuvo::test

namespace zuvo::test {

namespace {

// One row of the table for the two-year company. Unlike LensCase it carries its own start date,
// since the opening depends on where in the financial year the window begins.
struct OpeningCase
{
    // from and to are used for both the question and the engine, so these cases never set the two
    // ends against each other.
    const char *name, *key, *ledger, *from, *to;
    std::vector<const char *> columns;
    QStringList expected;
};

} // namespace

// Over the two-year company (balance_sheet_years.sql): an income or expense ledger opens each
// financial year at zero, as Tally's ledger and trial balance show it; a balance-sheet ledger
// carries every earlier year.
class LedgerLensYears : public ::testing::TestWithParam<OpeningCase>
{
protected:
    // This company has movement in two financial years, which is needed to tell a carried balance
    // from one that starts again.
    void SetUp() override { loadBalanceSheetYearsBooks(); }
};

// Each case fixes a ledger and a window, and the expected rows show whether earlier years are
// carried. The same check serves the summary and the statement.
TEST_P(LedgerLensYears, OpensAsTallyOpens)
{
    const OpeningCase c = GetParam();
    AskZuvoDecoded d = question(QLatin1String(c.key), Json{{"_ledger_name", c.ledger}});
    d.builtin.fromDate = QLatin1String(c.from);
    d.builtin.toDate = QLatin1String(c.to);
    AskZuvoBuiltinReports engine(RavOzeDb::instance());
    // The end date again comes before the start date, as in runLens.
    const AskZuvoResult r =
        zuvo::waitFor(engine.run(d, kBsyCompany, QLatin1String(c.to), QLatin1String(c.from)));
    EXPECT_FALSE(r.error);
    EXPECT_EQ(project(r.rows, c.columns), c.expected);
}

// For a ledger that carries its balance, closing is opening less debits plus credits: Cash goes
// from -23000 with a credit of 1000 to -22000. For an income or expense ledger this holds only
// while the window stays within one financial year.
const std::vector<const char *> kSummary = {"opening", "total_dr", "total_cr", "closing"};

// Rent from 20240901 to 20260331 shows the rule for longer windows. It opens at -15000, the first
// year's rent so far, and has a debit of 1000, yet closes at -1000 and not -16000, because the
// closing counts only the year of the end date. Sales over both years has credits of 4500 and
// closes at 1500, and its statement runs 3000 and then 1500. Cash has no such break: -20000, less
// 3000, plus 1000 is -22000, with the statement passing through -23000.
INSTANTIATE_TEST_SUITE_P(
    Cases, LedgerLensYears,
    ::testing::Values(OpeningCase{"SalesFirstYear",
                                  "ledger_summary",
                                  "Sales Account",
                                  "20240401",
                                  "20250331",
                                  kSummary,
                                  {"0|0|3000|3000"}},
                      // Not 3,000 + 1,500: last year's sales closed into the Profit & Loss A/c.
                      OpeningCase{"SalesSecondYearOpensAtZero",
                                  "ledger_summary",
                                  "Sales Account",
                                  "20250401",
                                  "20260331",
                                  kSummary,
                                  {"0|0|1500|1500"}},
                      OpeningCase{"ExpenseSecondYearOpensAtZero",
                                  "ledger_summary",
                                  "Rent",
                                  "20250401",
                                  "20260331",
                                  kSummary,
                                  {"0|1000|0|-1000"}},
                      // Inside the year the opening is the year's own movement so far.
                      OpeningCase{"ExpenseMidYearOpensWithTheYearSoFar",
                                  "ledger_summary",
                                  "Rent",
                                  "20250801",
                                  "20260331",
                                  kSummary,
                                  {"-1000|0|0|-1000"}},
                      OpeningCase{"CashCarriesEveryYear",
                                  "ledger_summary",
                                  "Cash",
                                  "20250401",
                                  "20260331",
                                  kSummary,
                                  {"-23000|0|1000|-22000"}},
                      OpeningCase{"BankCarriesItsOverdraft",
                                  "ledger_summary",
                                  "HDFC Bank",
                                  "20250401",
                                  "20260331",
                                  kSummary,
                                  {"15000|0|0|15000"}},
                      OpeningCase{"SalesStatementRunsFromZero",
                                  "ledger_statement",
                                  "Sales Account",
                                  "20250401",
                                  "20260331",
                                  {"voucher_no", "credit", "running_balance"},
                                  {"S/2|1500|1500"}},
                      OpeningCase{"CashStatementRunsFromItsOpening",
                                  "ledger_statement",
                                  "Cash",
                                  "20250401",
                                  "20260331",
                                  {"voucher_no", "credit", "running_balance"},
                                  {"PY/2|1000|-22000"}},
                      // A window over two years: the closing of an income or expense ledger is the
                      // as-on date's year alone, its opening that of the window start's year.
                      OpeningCase{"SalesOverTwoYearsClosesWithTheAsOnYear",
                                  "ledger_summary",
                                  "Sales Account",
                                  "20240401",
                                  "20260331",
                                  kSummary,
                                  {"0|0|4500|1500"}},
                      OpeningCase{"RentFromMidFirstYearClosesWithTheAsOnYear",
                                  "ledger_summary",
                                  "Rent",
                                  "20240901",
                                  "20260331",
                                  kSummary,
                                  {"-15000|1000|0|-1000"}},
                      OpeningCase{"CashOverTwoYearsCarriesBoth",
                                  "ledger_summary",
                                  "Cash",
                                  "20240401",
                                  "20260331",
                                  kSummary,
                                  {"-20000|3000|1000|-22000"}},
                      OpeningCase{"SalesStatementOverTwoYearsRunsEachYearFromZero",
                                  "ledger_statement",
                                  "Sales Account",
                                  "20240401",
                                  "20260331",
                                  {"voucher_no", "credit", "running_balance"},
                                  {"S/1|3000|3000", "S/2|1500|1500"}},
                      OpeningCase{"CashStatementOverTwoYearsRunsOn",
                                  "ledger_statement",
                                  "Cash",
                                  "20240401",
                                  "20260331",
                                  {"voucher_no", "running_balance"},
                                  {"S/1|-23000", "PY/2|-22000"}}),
    [](const ::testing::TestParamInfo<OpeningCase> &info) { return std::string(info.param.name); });

} // namespace zuvo::test
