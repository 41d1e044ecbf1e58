// The balance sheet over the statements company of tests/fixtures/books/statements.sql (worked in
// statements.md): the refusals in their order, the fetch's edge cases, the layouts, the comparison
// of 31-Mar-2025 with 31-Mar-2024 and the bank position.
#include "books_fixture.h"
#include "compose_year.h"
#include "reports/report_helpers.h"
#include "reports/statements/balance_sheet_fetch.h"

namespace zuvo::test {

namespace {

// Most cases run on this company, whose books are out of balance by 25,446 and so reach the
// difference line. The other company supplies the balanced, all-zero cases.
const QString kBs = QStringLiteral("bs-co");
const QString kBsZero = QStringLiteral("bsz-co");

// A question with no binds asks for the default layout, the statement of heads. Each bind then
// changes one choice, such as the view, the side or a lens, and the dates are left to the runner
// below.
AskZuvoDecoded bs(Json binds = Json::object())
{
    return question(QStringLiteral("balance_sheet"), std::move(binds));
}

// The engine takes the closing date before the opening one, so the period here is 01-Apr-2024 to
// 31-Mar-2025. Dates set in the question's own builtin fields win over these two, which the
// layouts test uses to reach 15-Feb-2025.
AskZuvoResult runBs(const AskZuvoDecoded &d, const QString &company = kBs)
{
    return zuvo::waitFor(
        fixtureEngine().run(d, company, QStringLiteral("20250331"), QStringLiteral("20240401")));
}

// The compared date is the day before the period that runBs asks for. The second balance of a
// comparison is therefore also the opening of the plain report: Asha Traders opens at 100 there,
// and Sundry Debtors shows 100 as its P2 balance here.
AskZuvoDecoded compare(Json binds = Json::object())
{
    AskZuvoDecoded d = bs(std::move(binds));
    d.builtin.compareToDate = QStringLiteral("20240331");
    return d;
}

// How many times the last run read the balance-sheet ledgers.
int ledgerReads()
{
    // A ledger read is known by the first words of its SQL, and each match adds 1 to the count. If
    // the fetch query began differently this would return 0 and fail the tests that use it. Only
    // the latest run is seen, so call it before the next runBs.
    int n = 0;
    for (const AskZuvoCapturedQuery &q : fixtureEngine().lastQueries())
        n += q.sql.startsWith(QLatin1String("WITH RECURSIVE cg AS"));
    return n;
}

// Gives the first row whose field equals the value, or null when none does. A row without the
// field compares as JSON null and cannot match a string. The pointer leads into the rows of the
// result passed in, so that result must be a named variable that outlives it, not a temporary.
const Json *rowWhere(const AskZuvoResult &r, const char *key, const char *value)
{
    for (const Json &row : r.rows)
        if (row.value(key, Json()) == value)
            return &row;
    return nullptr;
}

} // namespace

// Both companies are in the local books for every test on this fixture, so a test picks one only
// by the company it passes to runBs.
class BalanceSheetReport : public ::testing::Test
{
protected:
    // GoogleTest calls this before each test, so every test loads its books again instead of
    // building on what an earlier test left behind. That matters because one test below drops a
    // table.
    void SetUp() override
    {
        loadBooksSql(QString::fromUtf8(readFixture(QStringLiteral("books/statements.sql"))), kBs);
        loadBooksSql(QString(), kBsZero);
    }
};

TEST_F(BalanceSheetReport, NoBindsGiveTheStatementOfHeads)
{
    // Fifteen rows is the bare statement: five asset lines, six equity lines, three liability
    // lines and the grand total. The other company's 18 add the two lines for other top-level
    // groups and the difference line.
    const AskZuvoResult zero = runBs(bs(), kBsZero);
    EXPECT_EQ(zero.ui.format, QStringLiteral("table"));
    // Balanced books: no difference line.
    EXPECT_EQ(zero.rows.size(), 15u);
    EXPECT_EQ(zero.rows.back()["Line"], "Liabilities + Equity");

    const AskZuvoResult r = runBs(bs());
    ASSERT_FALSE(r.error);
    EXPECT_EQ(r.ui.title, QStringLiteral("Balance Sheet as on 31-Mar-2025"));
    // The totals can be worked from the lines. Assets are 10,000 + 2,015 + 4,495.01 + 250 =
    // 16,760.01; the closing stock of 1,500 is a detail of Current Assets and is not added again.
    // Equity is 20,530 + 0 + 11,110 = 31,640, where the two lines under the profit are details
    // too. Liabilities are 9,000 + 1,266.01 + 300 = 10,566.01. Equity and liabilities make
    // 42,206.01, which is 25,446 more than the assets, so the difference stands on the Dr side.
    EXPECT_EQ(
        project(r.rows, {"Section", "Line", "Balance", "Side"}),
        (QStringList{
            "ASSETS|Fixed Assets|10000|Dr", "ASSETS|Investments|2015|Dr", "ASSETS|Current Assets|4495.01|Dr",
            "ASSETS|Current Assets \u00B7 Closing Stock|1500|Dr", "ASSETS|Other top-level groups (Dr)|250|Dr",
            "ASSETS|TOTAL ASSETS|16760.01|Dr", "EQUITY|Capital Account|20530|Cr",
            "EQUITY|Reserves & Surplus|0|Cr", "EQUITY|Profit & Loss A/c|11110|Cr",
            "EQUITY|Profit & Loss A/c \u00B7 Opening Balance|11110|Cr",
            "EQUITY|Profit & Loss A/c \u00B7 Current Period|0|Cr", "EQUITY|TOTAL EQUITY|31640|Cr",
            "LIABILITIES|Loans|9000|Cr", "LIABILITIES|Current Liabilities|1266.01|Cr",
            "LIABILITIES|Other top-level groups (Cr)|300|Cr", "LIABILITIES|TOTAL LIABILITIES|10566.01|Cr",
            "TOTAL|Liabilities + Equity|42206.01|Cr", "TOTAL|Difference in opening balances|25446|Dr"}));
    // The cash line without a ledger GUID; the one naming no ledger is not counted.
    EXPECT_TRUE(r.assumptions.contains(QStringLiteral(
        "1 voucher line (\u20B925.00 Dr) carry no ledger_guid \u00B7 matched by ledger name.")));
    EXPECT_TRUE(r.assumptions.contains(QStringLiteral("1 duplicate ledger name(s) found (likely repeated "
                                                      "imports) \u00B7 deduplicated, larger balance kept.")));
    EXPECT_TRUE(r.meta.empty());
    EXPECT_TRUE(r.related.empty());
    // One read of the ledgers; the closing stock and the profit take their own.
    EXPECT_EQ(ledgerReads(), 1);

    // A ledger search is no statement of the whole books: no stock, no profit, the two reads only.
    const AskZuvoResult searched = runBs(bs(Json{{"_bs_ledger_search", "cash"}}));
    EXPECT_EQ(fixtureEngine().lastQueries().size(), 2u);
    EXPECT_EQ(rowWhere(searched, "Line", "Current Assets \u00B7 Closing Stock"), nullptr);
}

// Most questions here break more than one rule at once, and the expected text tells which check
// comes first. A change in the order of the checks therefore fails this test even when each
// refusal still exists.
TEST_F(BalanceSheetReport, RefusalsComeInTheirOrder)
{
    // One refused question and the exact message it must get. The text is a narrow literal holding
    // UTF-8 for the middle dot, so it has to be read with fromUtf8 before it is compared.
    struct Case
    {
        AskZuvoDecoded d;
        const char *text;
    };
    // The activity value is also invalid and is asked outside the ledger view, yet the refusal
    // must be the one about the basis.
    AskZuvoDecoded basis = bs(Json{{"_bs_activity", "idle"}});
    basis.builtin.valueBasis = QStringLiteral("invoice");
    // This breaks two rules as well: a comparison does not take the ledger view, and the report
    // does not take a party. The party refusal has to win.
    AskZuvoDecoded entity = compare(Json{{"_bs_view", "ledger"}});
    entity.builtin.entityKey = QStringLiteral("party");
    // The date is written with dashes while runBs passes 20250331, so the two are found equal only
    // if both are brought to one form first. The bank lens is set as well, to show that equal
    // dates are refused before the clash of bank view and comparison.
    AskZuvoDecoded same = bs(Json{{"_bs_bank", "true"}});
    same.builtin.compareToDate = QStringLiteral("2025-03-31");
    // Some pairs show the view being checked before the value: an activity of "idle" is refused
    // for the view without the ledger view, and for its value with it. The sort does the same with
    // "balance". In the last case "Dormant" with a capital gets the refusal about two lenses, not
    // the one about its value.
    const std::vector<Case> cases = {
        {basis,
         "The Balance Sheet has no invoice/taxable basis \u00B7 did you mean a sales or purchase report?"},
        {entity,
         "The Balance Sheet is company-wide. For one party's balance or outstanding, use Outstanding & "
         "ageing."},
        {compare(Json{{"_bs_view", "ledger"}, {"_bs_zero_only", "true"}}),
         "Year-on-year compare shows the statement or group view. For one ledger's history, use the ledger "
         "view with movement."},
        {compare(Json{{"_bs_with_movement", "TRUE"}}),
         "Year-on-year compare and lens filters can't combine \u00B7 run one at a time."},
        {same, "Both dates are the same \u00B7 pick two different dates."},
        {compare(Json{{"_bs_bank", "true"}}),
         "The bank view and year-on-year compare can't combine \u00B7 run one at a time."},
        {bs(Json{{"_bs_bank", "true"}, {"_bs_sort", "movement"}, {"_bs_group_filter", "bank"}}),
         "The bank view is its own lens \u00B7 it does not combine with activity, reversals, zero-balance, "
         "sort "
         "or movement."},
        {bs(Json{{"_bs_bank", "true"}, {"_bs_ledger_search", "hdfc"}}),
         "The bank view picks its own groups (Bank Accounts + Bank OD) \u00B7 drop the group/ledger filter."},
        {bs(Json{{"_bs_activity", "idle"}}), "Activity filters work on the ledger view."},
        {bs(Json{{"_bs_view", "ledger"}, {"_bs_activity", "idle"}}),
         "Activity must be one of: dormant, new, settled."},
        {bs(Json{{"_bs_view", "group"}, {"_bs_zero_only", "true"}, {"_bs_reversals_only", "true"}}),
         "Zero-balance filter works on the ledger view."},
        {bs(Json{{"_bs_sort", "balance"}}), "Movement sort works on the ledger view."},
        {bs(Json{{"_bs_view", "ledger"}, {"_bs_sort", "balance"}}), "Sort supports one value: movement."},
        {bs(Json{{"_bs_view", "ledger"}, {"_bs_activity", "Dormant"}, {"_bs_zero_only", "true"}}),
         "One lens at a time \u00B7 activity, reversals, or zero-balance."},
    };
    for (const Case &c : cases) {
        const AskZuvoResult r = runBs(c.d);
        // This must stop the test rather than only record a failure, because the next line
        // dereferences the optional error.
        ASSERT_TRUE(r.error) << c.text;
        EXPECT_EQ(*r.error, QString::fromUtf8(c.text));
        EXPECT_TRUE(r.rows.empty());
        // A refused answer carries nothing but its error: no rows, a default ui spec and no
        // assumptions, so nothing half-built reaches the reader.
        EXPECT_EQ(r.ui, AskZuvoUiSpec());
        EXPECT_TRUE(r.assumptions.isEmpty());
        // No query may have run, which shows that a refusal is decided from the question alone,
        // before the books are read.
        EXPECT_TRUE(fixtureEngine().lastQueries().empty()) << c.text;
    }
}

// The ledger view is used because it shows what the fetch returned for each ledger, before any
// summing into heads could hide a wrong side, nature or opening.
TEST_F(BalanceSheetReport, TheFetchPlacesEachLedgerOnceAndClassifiesIt)
{
    const AskZuvoResult r = runBs(bs(Json{{"_bs_view", "ledger"}, {"_bs_with_movement", "true"}}));
    ASSERT_FALSE(r.error);
    // The lambda holds the result by reference and hands out pointers into its rows, so both are
    // good only while r is in scope.
    const auto ledger = [&r](const char *name) { return rowWhere(r, "Ledger", name); };
    // Only under profit and loss, or in a cycle: not returned; the duplicate once, the larger kept.
    for (const char *absent : {"Sales", "Counter Sale", "Loop Ledger"})
        EXPECT_EQ(ledger(absent), nullptr) << absent;
    ASSERT_NE(ledger("Duplicate Co"), nullptr);
    EXPECT_EQ((*ledger("Duplicate Co"))["Balance"], 60.0);
    EXPECT_EQ(r.rows.size(), 52u); // 50 ledgers and the two totals
    // Balance and opening are magnitudes, with the direction in side. In each entry opening and
    // movement add up to the balance, as with Mutual Fund: 2,000 + 15 = 2,015. On a Dr ledger a
    // movement further into debit is shown as positive.
    struct Expect
    {
        const char *ledger, *side, *nature;
        double balance, opening, movement;
        bool reversal;
    };
    for (const Expect &e : std::vector<Expect>{
             {"Ravi Partner", "Cr", "Liability", 300, 300, 0, false},  // own top-level group
             {"Furniture Misc", "Dr", "Asset", 250, 250, 0, false},    // "Fixed Assets" by name only
             {"Staff Advance", "Cr", "Asset", 5, 5, 0, true},          // an asset in credit
             {"Petty Deposit", "Dr", "Asset", 0.01, 0.01, 0, false},   // -0.01 is zero
             {"GST Payable", "Cr", "Liability", 0.01, 0.01, 0, false}, // +0.01 is zero
             {"Mutual Fund", "Dr", "Asset", 2015, 2000, 15, false},    // vouchers on both period ends
             {"Asha Traders", "Dr", "Asset", 150, 100, 50, false},     // the sales order moves nothing
             {"Cash", "Dr", "Asset", 510, 500, 10, false},             // a line matched by name
             {"Deep Ledger", "Dr", "Asset", 40, 40, 0, false},         // ten levels down
         }) {
        const Json *row = ledger(e.ledger);
        ASSERT_NE(row, nullptr) << e.ledger;
        // The figures are sums of doubles, so they are compared within a tiny tolerance and not
        // for exact equality.
        EXPECT_NEAR((*row)["Balance"].get<double>(), e.balance, 1e-9) << e.ledger;
        EXPECT_EQ((*row)["Side"], e.side) << e.ledger;
        EXPECT_EQ((*row)["Nature"], e.nature) << e.ledger;
        EXPECT_NEAR((*row)["Opening"].get<double>(), e.opening, 1e-9) << e.ledger;
        EXPECT_NEAR((*row)["Movement"].get<double>(), e.movement, 1e-9) << e.ledger;
        // The Flag field is present only on a reversal and left out otherwise. The test is
        // therefore on the field being there, not on its value; Staff Advance, an asset standing
        // at 5 Cr, is the one entry here that has it.
        EXPECT_EQ(row->contains("Flag"), e.reversal) << e.ledger;
    }
    EXPECT_EQ(r.rows.back()["Ledger"], "TOTAL (Cr balances)");
    EXPECT_DOUBLE_EQ(r.rows.back()["Balance"].get<double>(), 32801);

    // Both ledgers found stand in credit, so there is a Cr total and no Dr total at all. The total
    // row is not a ledger and has no Flag, which project writes as <missing>.
    const AskZuvoResult reversals = runBs(bs(Json{{"_bs_view", "ledger"}, {"_bs_reversals_only", "true"}}));
    EXPECT_EQ(
        project(reversals.rows, {"Ledger", "Flag"}),
        (QStringList{"SBI Current|Reversal", "Staff Advance|Reversal", "TOTAL (Cr balances)|<missing>"}));
}

TEST_F(BalanceSheetReport, TheLayoutsKeepTheirTotalsAndSections)
{
    // Twenty ledgers and two totals make 22 rows. The limit cuts only the list: the Cr total is
    // still the 32,801 of the full ledger view, so the totals are taken over all the ledgers and
    // not over the twenty shown.
    const AskZuvoResult top = runBs(bs(Json{{"_bs_view", "ledger"}, {"_bs_top_n", 20}}));
    ASSERT_EQ(top.rows.size(), 22u);
    EXPECT_EQ(project(Json::array({top.rows[20], top.rows[21]}), {"Ledger", "Balance", "Side"}),
              (QStringList{"TOTAL (Dr balances)|17465|Dr", "TOTAL (Cr balances)|32801|Cr"}));

    // The side is given with a capital here and in lower case in the composing test, and both are
    // accepted. One side gives its own lines and its section total, without the grand total, which
    // would have nothing to balance against.
    const AskZuvoResult equity = runBs(bs(Json{{"_bs_side", "Equity"}}));
    EXPECT_EQ(project(equity.rows, {"Section", "Line"}),
              (QStringList{"EQUITY|Capital Account", "EQUITY|Reserves & Surplus", "EQUITY|Profit & Loss A/c",
                           "EQUITY|Profit & Loss A/c \u00B7 Opening Balance",
                           "EQUITY|Profit & Loss A/c \u00B7 Current Period", "EQUITY|TOTAL EQUITY"}));

    // The opening date asked for, 01-Jun-2025, is after the closing date, so it cannot start the
    // period. The report falls back to 01-Apr-2024, which is both the date runBs passes and the
    // start of the April-to-March year that holds 15-Feb-2025. The closing date also shows that
    // dashes are read.
    AskZuvoDecoded later = bs(Json{{"_bs_with_movement", "true"}});
    later.builtin.fromDate = QStringLiteral("20250601");
    later.builtin.toDate = QStringLiteral("2025-02-15");
    const AskZuvoResult l = runBs(later);
    EXPECT_TRUE(
        l.assumptions.contains(QStringLiteral("Opening = balance as on 01-Apr-2024 (books opening rolled "
                                              "forward); Movement = 01-Apr-2024 to 15-Feb-2025.")));

    // The bank lens is chosen by _bs_bank and not by the view, so this value still gives the whole
    // statement, with its 18 rows and Fixed Assets first. What changes is the format, a bar
    // instead of a table.
    const AskZuvoResult bank = runBs(bs(Json{{"_bs_view", "bank"}}));
    EXPECT_EQ(bank.ui.format, QStringLiteral("bar"));
    EXPECT_EQ(bank.rows.size(), 18u);
    EXPECT_EQ(bank.rows[0]["Line"], "Fixed Assets");

    // Groups are ranked by size whichever side they are on, so a Cr, a Dr and a Cr group follow
    // each other. Fixed Assets is 10,250 here against 10,000 in the statement: the 250 of the
    // group that only shares the name is shown under that name here, while the statement keeps it
    // with the other top-level groups. The totals again cover all groups, not the three listed.
    const AskZuvoResult groups = runBs(bs(Json{{"_bs_view", "group"}, {"_bs_top_n", 3}}));
    EXPECT_EQ(project(groups.rows, {"Group", "Balance", "Side"}),
              (QStringList{"Capital Account|20530|Cr", "Fixed Assets|10250|Dr", "Secured Loans|5000|Cr",
                           "TOTAL (Dr balances)|17465|Dr", "TOTAL (Cr balances)|32801|Cr"}));
}

// P1 is the date of the report and P2 the date it is compared with. Change is what P1 has more or
// less than P2, with its direction in a field of its own.
TEST_F(BalanceSheetReport, TheComparisonSetsBothDatesSideBySide)
{
    const AskZuvoResult g = runBs(compare(Json{{"_bs_view", "group"}}));
    ASSERT_FALSE(g.error);
    EXPECT_EQ(g.ui.title, QStringLiteral("Balance Sheet: 31-Mar-2025 vs 31-Mar-2024"));
    // A group with a balance only on the earlier date must keep its row. Its P1 cell is a dash
    // with a note, not a zero, so the reader can tell a group that is gone from one that stands at
    // nil.
    const Json *branch = rowWhere(g, "Line", "Branch / Divisions");
    ASSERT_NE(branch, nullptr);
    EXPECT_EQ(project(Json::array({*branch}), {"P1 Balance", "P2 Balance", "P2 Side", "Note"}),
              QStringList{"\u2014|500|Cr|no balance now"});
    // A group present on both dates gets a plain change: 150 less 100 is 50, up. It is the same 50
    // that the ledger view shows as the movement of Asha Traders.
    const Json *debtors = rowWhere(g, "Line", "Sundry Debtors");
    ASSERT_NE(debtors, nullptr);
    EXPECT_EQ(
        project(Json::array({*debtors}), {"P1 Balance", "P1 Side", "P2 Balance", "Change", "Change Dir"}),
        QStringList{"150|Dr|100|50|up"});

    // The limit applies to the groups and the two totals come on top, so a limit of 5 gives seven
    // rows.
    const AskZuvoResult top = runBs(compare(Json{{"_bs_view", "group"}, {"_bs_top_n", 5}}));
    EXPECT_EQ(project(top.rows, {"Line"}),
              (QStringList{"Capital Account", "Fixed Assets", "Secured Loans", "Bank OD A/c", "Bank Accounts",
                           "TOTAL (Dr balances)", "TOTAL (Cr balances)"}));

    // The statement form takes the lines of both dates together. The suspense line is not in the
    // plain statement of 31-Mar-2025, but it had 70 on the earlier date, so it appears here.
    // Unlike in the group view, its missing side is 0 and not a dash.
    const AskZuvoResult st = runBs(compare());
    const Json *suspense = rowWhere(st, "Line", "Suspense / Branch (Dr)");
    ASSERT_NE(suspense, nullptr);
    EXPECT_EQ(project(Json::array({*suspense}), {"Section", "P1 Balance", "P2 Balance", "Change Dir"}),
              QStringList{"ASSETS|0|70|down"});
    EXPECT_NE(rowWhere(st, "Line", "Suspense / Branch (Cr)"), nullptr);
    EXPECT_EQ(st.rows.back()["Line"], "Difference in opening balances");
    // This counts the queries of the run just above, so another run must not be put between the
    // two.
    EXPECT_EQ(ledgerReads(), 2); // one fetch per date
}

// Money and overdrafts are kept in separate sections with separate totals. SBI Current sits under
// Bank Accounts but is 700 in credit, so it is listed with ICICI OD, and 4,000 + 700 makes the
// 4,700 used. Netting it would show 2,300 in the bank instead of 3,000. Axis Bank has no balance,
// so it has a dash for its side and its section has no total.
TEST_F(BalanceSheetReport, TheBankViewNeverNetsMoneyAgainstOverdrafts)
{
    const AskZuvoResult r = runBs(bs(Json{{"_bs_bank", "true"}}));
    ASSERT_FALSE(r.error);
    EXPECT_EQ(
        project(r.rows, {"Section", "Ledger", "Balance", "Side"}),
        (QStringList{"MONEY IN BANK|HDFC Bank|3000|Dr", "MONEY IN BANK|TOTAL \u00B7 money in bank|3000|Dr",
                     "OD / CC USED \u00B7 OWED TO BANK|ICICI OD|4000|Cr",
                     "OD / CC USED \u00B7 OWED TO BANK|SBI Current|700|Cr",
                     "OD / CC USED \u00B7 OWED TO BANK|TOTAL \u00B7 OD / CC used|4700|Cr",
                     "NOT IN USE (ZERO BALANCE)|Axis Bank|0|\u2014"}));
    // The row noun is checked because the composer tells this view from the statement by it.
    EXPECT_EQ(r.ui.rowNoun, QStringLiteral("bank account"));
    EXPECT_TRUE(r.assumptions.contains(
        QStringLiteral("SBI Current: credit balance under Bank Accounts \u00B7 an overdraft/CC in use, money "
                       "owed to the bank. If "
                       "this is a CC/OD facility, its natural Tally home is the Bank OD group.")));

    // The asset side must leave out an account under the Bank OD group, since that group is a
    // liability.
    const AskZuvoResult assets = runBs(bs(Json{{"_bs_bank", "true"}, {"_bs_side", "assets"}}));
    EXPECT_EQ(rowWhere(assets, "Ledger", "ICICI OD"), nullptr);

    // When no account holds a balance, the two other sections disappear together with their
    // totals, and only the accounts not in use are listed.
    const AskZuvoResult zero = runBs(bs(Json{{"_bs_bank", "true"}}), kBsZero);
    EXPECT_EQ(
        project(zero.rows, {"Section", "Ledger"}),
        (QStringList{"NOT IN USE (ZERO BALANCE)|Zero Bank A", "NOT IN USE (ZERO BALANCE)|Zero Bank B"}));
}

TEST_F(BalanceSheetReport, AStoreWithoutTheBooksTablesSaysTheBalanceSheetFailed)
{
    // The table is dropped after SetUp has loaded the books, so the question itself is in order
    // and passes every refusal. The failure then comes from the query.
    auto books = zuvo::waitFor(LocalBooksCopy::instance().database());
    zuvo::waitFor(books->execute(QStringLiteral("DROP TABLE vouchers")));
    // A failed query has to come back as an error in the result, under the report's own prefix.
    // Rows and ui stay as empty as in a refusal, so a caller handles both in the same way.
    const AskZuvoResult r = runBs(bs());
    ASSERT_TRUE(r.error);
    EXPECT_TRUE(r.error->startsWith(QLatin1String("Balance Sheet failed: "))) << r.error->toStdString();
    EXPECT_TRUE(r.rows.empty());
    EXPECT_EQ(r.ui, AskZuvoUiSpec());
}

// This is a plain test without the fixture, because the helpers work on their arguments alone and
// need no books.
TEST(BalanceSheetFormat, RupeesWithTheirSide)
{
    // The sign picks the side: below zero is Dr, while zero and above are Cr. Digits are grouped
    // the Indian way, three and then in twos, and the paise are rounded to two places, so 99.999
    // becomes 100.00.
    EXPECT_EQ(statements::_inrDrCr(-1234567.5), QStringLiteral("\u20B912,34,567.50 Dr"));
    EXPECT_EQ(statements::_inrDrCr(0), QStringLiteral("\u20B90.00 Cr"));
    EXPECT_EQ(statements::_inrDrCr(99.999), QStringLiteral("\u20B9100.00 Cr"));
    // The roots known to the balance sheet include the bank overdraft group but not a revenue
    // group, which belongs to profit and loss.
    EXPECT_TRUE(statements::_isKnownBsRoot(QStringLiteral("Bank OD A/c")));
    EXPECT_FALSE(statements::_isKnownBsRoot(QStringLiteral("Sales Accounts")));
}

// The composer reads the statement's Section column and the bank view's row noun, not the table.
TEST_F(BalanceSheetReport, EachViewComposesAsItsOwnAnswer)
{
    const ComposeContext ctx = closedYearContext();
    // The bank rows have a Section column too, so that column alone cannot tell the two kinds
    // apart. The equity case has just one section left and must still compose as a statement.
    const std::vector<std::pair<AskZuvoDecoded, const char *>> cases = {
        {bs(), "statement"},
        {compare(), "statement"},
        {bs(Json{{"_bs_side", "equity"}}), "statement"},
        {bs(Json{{"_bs_bank", "true"}}), "bank"},
    };
    for (const auto &[d, kind] : cases) {
        const AskZuvoResult r = runBs(d);
        ASSERT_FALSE(r.error) << kind;
        // The composer gets the same question that was run, along with its result, so the two must
        // not be mixed between cases.
        const ComposedAnswer a = composeAnswer(r, d, ctx);
        EXPECT_EQ(a.kind, QLatin1String(kind)) << d.binds.dump();
        EXPECT_FALSE(a.headline.isEmpty()) << d.binds.dump();
    }
}

} // namespace zuvo::test

namespace zuvo::test {

namespace {

// One closing date with the whole statement expected on it. The dates are yyyyMMdd, and the name
// becomes part of the test's name, so it may hold only letters, digits and underscores.
struct YearCase
{
    const char *name, *from, *to;
    QStringList statement; // Section|Line|Balance|Side
};

// The case lists its dates as from and to, but the engine takes the closing date first, so they
// are swapped in the call.
AskZuvoResult runYears(const YearCase &c, Json binds = Json::object())
{
    return zuvo::waitFor(fixtureEngine().run(question(QStringLiteral("balance_sheet"), std::move(binds)),
                                             kBsyCompany, QLatin1String(c.to), QLatin1String(c.from)));
}

} // namespace

// The two-year company (worked in balance_sheet_years.sql): every date's statement stands on the
// closing stock and on the profit of each year, a credit under Fixed Assets and an overdrawn bank
// lower the assets, and the two sides are equal as in Tally's Balance Sheet.
class BalanceSheetYears : public ::testing::TestWithParam<YearCase>
{
protected:
    void SetUp() override { loadBalanceSheetYearsBooks(); }
};

// The whole list is compared, so a line that is extra, missing or out of order fails as well as a
// wrong figure. None of the expected lists has a difference line, which makes the balance of the
// two sides part of the check.
TEST_P(BalanceSheetYears, TheStatementBalancesWithStockAndEveryYearsProfit)
{
    const YearCase c = GetParam();
    const AskZuvoResult r = runYears(c);
    ASSERT_FALSE(r.error) << r.error->toStdString();
    EXPECT_EQ(project(r.rows, {"Section", "Line", "Balance", "Side"}), c.statement);
    EXPECT_EQ(r.ui.basis, QStringLiteral("Balance as on ") + reports::_prettyDate(QLatin1String(c.to)) +
                              QStringLiteral(" \u00B7 opening + movement \u00B7 closing stock at cost"));
}

// The cases follow on from each other. The first year turns 5,000 Cr into 8,650 Dr by its loss of
// 13,650, and 8,650 Dr is then the opening of both dates in the second year. In June the profit of
// 950 brings it to 7,700 Dr, so equity is 46,000 - 7,700 = 38,300, and with the 1,200 of
// liabilities it meets the assets of 39,500. By the end of that year the result is a loss of 50,
// which gives 8,700 Dr.
INSTANTIATE_TEST_SUITE_P(
    Dates, BalanceSheetYears,
    ::testing::Values(
        // The first year: the A/c opens with its own 5,000 Cr and takes the year's loss of 13,650.
        YearCase{"FirstYearEnd",
                 "20240401",
                 "20250331",
                 {"ASSETS|Fixed Assets|30000|Dr", "ASSETS|Investments|0|Dr", "ASSETS|Current Assets|8550|Dr",
                  "ASSETS|Current Assets \u00B7 Closing Stock|550|Dr", "ASSETS|TOTAL ASSETS|38550|Dr",
                  "EQUITY|Capital Account|46000|Cr", "EQUITY|Reserves & Surplus|0|Cr",
                  "EQUITY|Profit & Loss A/c|8650|Dr",
                  "EQUITY|Profit & Loss A/c \u00B7 Opening Balance|5000|Cr",
                  "EQUITY|Profit & Loss A/c \u00B7 Current Period|13650|Dr", "EQUITY|TOTAL EQUITY|37350|Cr",
                  "LIABILITIES|Loans|0|Cr", "LIABILITIES|Current Liabilities|1200|Cr",
                  "LIABILITIES|TOTAL LIABILITIES|1200|Cr", "TOTAL|Liabilities + Equity|38550|Cr"}},
        // Inside the second year: the closed year's loss is in the opening, the sale of June in the
        // period (1,500 against the 550 of stock it took).
        YearCase{"InsideTheSecondYear",
                 "20250401",
                 "20250615",
                 {"ASSETS|Fixed Assets|30000|Dr", "ASSETS|Investments|0|Dr", "ASSETS|Current Assets|9500|Dr",
                  "ASSETS|Current Assets \u00B7 Closing Stock|0|Dr", "ASSETS|TOTAL ASSETS|39500|Dr",
                  "EQUITY|Capital Account|46000|Cr", "EQUITY|Reserves & Surplus|0|Cr",
                  "EQUITY|Profit & Loss A/c|7700|Dr",
                  "EQUITY|Profit & Loss A/c \u00B7 Opening Balance|8650|Dr",
                  "EQUITY|Profit & Loss A/c \u00B7 Current Period|950|Cr", "EQUITY|TOTAL EQUITY|38300|Cr",
                  "LIABILITIES|Loans|0|Cr", "LIABILITIES|Current Liabilities|1200|Cr",
                  "LIABILITIES|TOTAL LIABILITIES|1200|Cr", "TOTAL|Liabilities + Equity|39500|Cr"}},
        // The second year's end; the cancelled sale of August counts nowhere.
        YearCase{"SecondYearEnd",
                 "20250401",
                 "20260331",
                 {"ASSETS|Fixed Assets|30000|Dr", "ASSETS|Investments|0|Dr", "ASSETS|Current Assets|8500|Dr",
                  "ASSETS|Current Assets \u00B7 Closing Stock|0|Dr", "ASSETS|TOTAL ASSETS|38500|Dr",
                  "EQUITY|Capital Account|46000|Cr", "EQUITY|Reserves & Surplus|0|Cr",
                  "EQUITY|Profit & Loss A/c|8700|Dr",
                  "EQUITY|Profit & Loss A/c \u00B7 Opening Balance|8650|Dr",
                  "EQUITY|Profit & Loss A/c \u00B7 Current Period|50|Dr", "EQUITY|TOTAL EQUITY|37300|Cr",
                  "LIABILITIES|Loans|0|Cr", "LIABILITIES|Current Liabilities|1200|Cr",
                  "LIABILITIES|TOTAL LIABILITIES|1200|Cr", "TOTAL|Liabilities + Equity|38500|Cr"}}),
    [](const ::testing::TestParamInfo<YearCase> &info) { return std::string(info.param.name); });

// This runs once on the parameterized fixture, only to share its books. It has no parameter, so it
// must not call GetParam and sets its own dates.
TEST_F(BalanceSheetYears, TheComparisonOfTheYearEndsBalancesAtBoth)
{
    AskZuvoDecoded d = question(QStringLiteral("balance_sheet"));
    d.builtin.compareToDate = QStringLiteral("20250331");
    const AskZuvoResult r = zuvo::waitFor(
        fixtureEngine().run(d, kBsyCompany, QStringLiteral("20260331"), QStringLiteral("20250401")));
    ASSERT_FALSE(r.error);
    // P1 is the second year's end and P2 the first's, so the figures are those of the single
    // statements above: total assets of 38,500 and 38,550, and a closing stock of 0 and 550.
    const QStringList rows = project(r.rows, {"Line", "P1 Balance", "P1 Side", "P2 Balance", "P2 Side"});
    for (const char *line :
         {"TOTAL ASSETS|38500|Dr|38550|Dr", "Liabilities + Equity|38500|Cr|38550|Cr",
          "Current Assets \u00B7 Closing Stock|0|Dr|550|Dr", "Profit & Loss A/c|8700|Dr|8650|Dr"})
        EXPECT_TRUE(rows.contains(QString::fromUtf8(line))) << line << "\n" << rows.join('\n').toStdString();
    // Neither date may bring in a difference line. The rows are joined so that one search covers
    // every line name.
    EXPECT_FALSE(rows.join('\n').contains(QLatin1String("Difference")));
}

} // namespace zuvo::test
