// The cash-flow statement over the company of tests/fixtures/books/cash_flow.sql (worked in
// cash_flow.md): the legs and buckets, the identity, the bridge and the AS-3 statements, each case a
// window holding the vouchers it is about.
#include "books_fixture.h"
#include "reports/cash_flow/cash_flow_core.h"
#include "reports/cash_flow/cash_flow_report.h"
#include "reports/report_context.h"

#include <cmath>
#include <tuple>

namespace zuvo::test {

namespace {

// Builds a question for the cash-flow report over the window from..to, both ends included. A null
// view leaves _cf_view out of the binds, so the report picks its own default, which the dispatch
// test shows to be "identity". That also lets a caller place _cf_view in the binds itself.
AskZuvoDecoded cfQuestion(const char *view, const char *from, const char *to, Json binds = Json::object())
{
    if (view)
        binds["_cf_view"] = view;
    AskZuvoDecoded d = question(QStringLiteral("cash_flow"), std::move(binds));
    d.builtin.fromDate = QLatin1String(from);
    d.builtin.toDate = QLatin1String(to);
    return d;
}

// The run gets its end date before its start date, both strings in the same form, so swapping them
// would still compile. They span the whole financial year, while the window under test travels
// inside the question. The run's dates matter only where the question's own cannot be read, as the
// loose date in the dispatch test shows.
AskZuvoResult runCf(const AskZuvoDecoded &d)
{
    return zuvo::waitFor(
        fixtureEngine().run(d, kCfCompany, QStringLiteral("20250331"), QStringLiteral("20240401")));
}

// The rows of the two money sections as "Section|Head|Amount".
QStringList moneyRows(const AskZuvoResult &r)
{
    QStringList out;
    // The balances share the result with the money rows, so they are dropped here and the cases
    // list only MONEY IN and MONEY OUT. The order of the report is kept, which makes the order of
    // heads and totals part of what a case checks.
    for (const QString &row : project(r.rows, {"Section", "Head", "Amount"}))
        if (!row.startsWith(QLatin1String("WHERE IT STANDS")))
            out << row;
    return out;
}

// One line of a voucher in the shape _cfProcess reads. univ is 1 for a line on a cash or bank
// account and 0 for the other side. The sign follows the books: a negative amount is a debit, so a
// rent payment has its counter line at -1000 and its bank line near +1000.
Json leg(const char *voucher, double amount, int univ, const char *name = "X", const char *reserved = "")
{
    // The voucher's name serves as both its GUID and its number, so lines given the same name fold
    // into one voucher. Date and type are the same for each line, which leaves amount, univ and
    // name to decide the outcome.
    return Json{{"voucher_guid", voucher},   {"date", "20240501"}, {"voucher_type", "Payment"},
                {"voucher_number", voucher}, {"party", nullptr},   {"leg_guid", nullptr},
                {"leg_name", name},          {"amount", amount},   {"is_univ", univ},
                {"reserved", reserved},      {"grp", ""}};
}

} // namespace

class CashFlowReport : public ::testing::Test
{
protected:
    // GoogleTest calls this before each test and each parameter case, so the books are loaded anew
    // every time. The last test of this suite drops a table, so loading once for the suite would
    // make the results depend on the order of the tests.
    void SetUp() override { loadCashFlowBooks(); }
};

// One window with the outcome expected of the identity view: the money rows in report order, then
// the number and the sum of the own-account transfers. Transfers are held apart because they move
// money between own accounts and appear in no money row.
struct IdentityCase
{
    const char *name;
    const char *from, *to;
    Json binds;
    // Written as "Section|Head|Amount". Both totals belong in the list even when they are 0,
    // because the report prints them for an empty window too.
    QStringList money;
    int transfers;
    double transfersAmount;
};

class CashFlowIdentity : public CashFlowReport, public ::testing::WithParamInterface<IdentityCase>
{
};

// Checks the printed rows first and then the arithmetic in the meta, so a case fails both when a
// head is wrong and when the heads no longer explain the change in the balances.
TEST_P(CashFlowIdentity, HeadsAndTotalsTieOpeningToClosing)
{
    const IdentityCase &c = GetParam();
    const AskZuvoResult r = runCf(cfQuestion(nullptr, c.from, c.to, c.binds));
    EXPECT_EQ(moneyRows(r), c.money);
    EXPECT_EQ(r.meta["transfers_n"], c.transfers);
    // The nets read below carry the books' sign, where money held is negative. On 1 May 2024 the
    // net goes from -51000 to -52000, so the negated difference is +1000, equal to the 1000
    // received less 0 paid.
    EXPECT_DOUBLE_EQ(metaNumber(r, "transfers_amt"), c.transfersAmount);
    // Opening + money in - money out = closing, to the paisa.
    EXPECT_NEAR(-(metaNumber(r, "closing_net") - metaNumber(r, "opening_net")),
                metaNumber(r, "in_total") - metaNumber(r, "out_total"), 0.001);
    // money_net must be the difference of the two totals as well, so the figure shown as the net
    // cannot drift from the sections above it.
    EXPECT_NEAR(metaNumber(r, "money_net"), metaNumber(r, "in_total") - metaNumber(r, "out_total"), 0.001);
}

// The contra shows what scope does: by default its 5000 is one transfer and both totals stay 0,
// but with scope "cash" the bank is outside, so the same voucher is 5000 of other payments and no
// transfer. The TDS case shows a less line: 1000 of expense less 100 withheld is the 900 that left
// the bank. Case names become test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, CashFlowIdentity,
    ::testing::Values(
        IdentityCase{"ReceiptIsOneCollection",
                     "20240501",
                     "20240501",
                     Json::object(),
                     {"MONEY IN|Collections from customers|1000", "MONEY IN|Total money in|1000",
                      "MONEY OUT|Total money out|0"},
                     0,
                     0},
        IdentityCase{"TdsIsALessLineAgainstThePayment",
                     "20240502",
                     "20240502",
                     Json::object(),
                     {"MONEY IN|Total money in|0", "MONEY OUT|Expenses paid directly|1000",
                      "MONEY OUT|Less: TDS withheld from payments (payable later)|-100",
                      "MONEY OUT|Total money out|900"},
                     0,
                     0},
        IdentityCase{"ContraIsATransfer",
                     "20240503",
                     "20240503",
                     Json::object(),
                     {"MONEY IN|Total money in|0", "MONEY OUT|Total money out|0"},
                     1,
                     5000},
        IdentityCase{
            "ContraWithScopeCashPaysTheBank",
            "20240503",
            "20240503",
            Json{{"_cf_scope", "cash"}},
            {"MONEY IN|Total money in|0", "MONEY OUT|Other payments|5000", "MONEY OUT|Total money out|5000"},
            0,
            0},
        IdentityCase{
            "LoanIntoTheSubGroupBank",
            "20240504",
            "20240504",
            Json::object(),
            {"MONEY IN|Loan taken|200000", "MONEY IN|Total money in|200000", "MONEY OUT|Total money out|0"},
            0,
            0},
        IdentityCase{"SalaryThroughThePayable",
                     "20240505",
                     "20240506",
                     Json::object(),
                     {"MONEY IN|Total money in|0", "MONEY OUT|Salaries & wages paid|30000",
                      "MONEY OUT|Total money out|30000"},
                     0,
                     0},
        IdentityCase{"LineWithoutGuidMatchedByName",
                     "20240520",
                     "20240520",
                     Json::object(),
                     {"MONEY IN|Collections from customers|500", "MONEY IN|Total money in|500",
                      "MONEY OUT|Total money out|0"},
                     0,
                     0},
        IdentityCase{"SmallLineMakesNoLeg",
                     "20240521",
                     "20240521",
                     Json::object(),
                     {"MONEY IN|Total money in|0", "MONEY OUT|Expenses paid directly|200",
                      "MONEY OUT|Total money out|200"},
                     0,
                     0},
        // The legs see the unknown-GUID cash line by its name, the balances do not: the gap shows.
        IdentityCase{"GapIsOtherPayments",
                     "20240525",
                     "20240525",
                     Json::object(),
                     {"MONEY IN|Collections from customers|700", "MONEY IN|Total money in|700",
                      "MONEY OUT|Other payments|700", "MONEY OUT|Total money out|700"},
                     0,
                     0},
        // The same line paying out: the positive gap is "Other receipts".
        IdentityCase{"GapIsOtherReceipts",
                     "20240526",
                     "20240526",
                     Json::object(),
                     {"MONEY IN|Other receipts|300", "MONEY IN|Total money in|300",
                      "MONEY OUT|Expenses paid directly|300", "MONEY OUT|Total money out|300"},
                     0,
                     0},
        IdentityCase{"SalesOrderCountsNowhere",
                     "20240601",
                     "20240601",
                     Json::object(),
                     {"MONEY IN|Total money in|0", "MONEY OUT|Total money out|0"},
                     0,
                     0},
        IdentityCase{"EmptyWindow",
                     "20230101",
                     "20230131",
                     Json::object(),
                     {"MONEY IN|Total money in|0", "MONEY OUT|Total money out|0"},
                     0,
                     0}),
    [](const auto &info) { return std::string(info.param.name); });

// Covers the third section of the identity view, which moneyRows leaves out, together with the
// meta and the texts shown around the table.
TEST_F(CashFlowReport, BalancesReadTheirSideAndTotals)
{
    const AskZuvoResult r = runCf(cfQuestion(nullptr, "20240501", "20240501"));
    QStringList stands;
    // The prefix "WHERE IT STANDS" and its bar take 16 characters, so mid(16) leaves the account
    // and its figures. A change to the section's title has to change this number as well.
    for (const QString &row : project(r.rows, {"Section", "Account", "Balance", "Side", "SideWord"}))
        if (row.startsWith(QLatin1String("WHERE IT STANDS")))
            stands << row.mid(16);
    // The side of the balance decides the group, not the kind of account: ICICI OD stands 3000 in
    // debit and counts as own money, giving 50000 + 3000 + 1000 = 54000, while SBI's credit of
    // 2000 counts as borrowed. Accounts at zero stay listed as "nil" on the debit side.
    EXPECT_EQ(stands,
              (QStringList{"HDFC Current|50000|Dr|yours", "ICICI OD|3000|Dr|yours (OD in credit)",
                           "Cash|1000|Dr|yours", "Petty Cash|0|Dr|nil", "Axis Bank|0|Dr|nil",
                           "TOTAL · money you have|54000|Dr|<missing>", "SBI|2000|Cr|overdrawn (owed)",
                           "TOTAL · OD / CC used (borrowed, not yours)|2000|Cr|<missing>"}));
    EXPECT_DOUBLE_EQ(metaNumber(r, "own_cash"), 54000);
    EXPECT_DOUBLE_EQ(metaNumber(r, "od_used"), 2000);
    // Own money of 54000 less 2000 borrowed leaves 52000 at the close. The 1000 collected on this
    // day came on top of 51000, which is negative here because a debit net is.
    EXPECT_DOUBLE_EQ(metaNumber(r, "opening_net"), -51000);
    EXPECT_EQ(r.meta["data_end"], "20240501");
    EXPECT_EQ(r.ui.title, QStringLiteral("Cash flow"));
    EXPECT_EQ(r.ui.family, QStringLiteral("cash_flow"));
    EXPECT_EQ(r.ui.valueColumns, (QStringList{"Amount", "Balance"}));
    // An ASSERT, because the next check reads the first element and must not run on an empty list.
    ASSERT_EQ(r.assumptions.size(), 4);
    EXPECT_EQ(r.assumptions[0],
              QStringLiteral("Actual money moved through Cash + Bank + OD/CC between 01-May-2024 "
                             "and 01-May-2024. Credit (udhaar) sales and purchases are not "
                             "counted until money moves."));
    // A window before the vouchers has no last date, so data_end is an empty string and not the
    // window's end, and the opening and closing nets are the same.
    const AskZuvoResult empty = runCf(cfQuestion(nullptr, "20230101", "20230131"));
    EXPECT_EQ(empty.meta["data_end"], "");
    EXPECT_DOUBLE_EQ(metaNumber(empty, "opening_net"), metaNumber(empty, "closing_net"));
}

// The view is matched after trimming and without regard to case, and an empty or unknown name
// falls back to the identity view instead of failing the run.
TEST_F(CashFlowReport, DispatchReadsTheViewAndTheSpecDates)
{
    struct Case
    {
        Json view;
        const char *cfView;
    };
    for (const Case &c : {Case{"  NATURE ", "nature"}, Case{"", "identity"}, Case{"whatever", "identity"},
                          Case{"Bridge", "bridge"}, Case{"indirect", "indirect"}, Case{"months", "months"}}) {
        // The view goes in through the binds while the first argument is null, so cfQuestion does
        // not overwrite the value under test.
        const AskZuvoResult r =
            runCf(cfQuestion(nullptr, "20240501", "20240501", Json{{"_cf_view", c.view}}));
        EXPECT_EQ(r.meta["cf_view"], c.cfView) << c.view.dump();
    }
    // Dates with dashes are accepted and come back in compact form, so 2024-05-01 is reported as
    // 20240501.
    AskZuvoDecoded dashed = cfQuestion(nullptr, "2024-05-01", "2024-05-02");
    EXPECT_EQ(runCf(dashed).meta["from"], "20240501");
    // Month and day need two digits. "2024-5-1" is not read as a date, and the window then starts
    // at the run's own start instead.
    AskZuvoDecoded loose = cfQuestion(nullptr, "2024-5-1", "2024-05-02");
    EXPECT_EQ(runCf(loose).meta["from"], "20240401"); // the run's date
}

// These functions work on plain values, so they are checked directly, where an edge is easier to
// reach than through the vouchers of the fixture books.
TEST_F(CashFlowReport, PureStagesOfTheLegs)
{
    namespace R = zuvo::cash_flow;
    // A match has to be a whole word. Here PF first occurs inside PFC, and the later separate PF
    // does not turn the answer to true.
    EXPECT_FALSE(R::_cfHasWord(QStringLiteral("PFC PF"), QStringLiteral("PF")));
    EXPECT_FALSE(R::_cfHasWord(QStringLiteral("SALARIES"), QStringLiteral("SALAR")));
    // A space or a hyphen ends a word, as in "SALARY A/C" and "TDS-194C", but a digit continues
    // it, so "IGST2" does not hold the word IGST.
    EXPECT_TRUE(R::_cfHasWord(QStringLiteral("SALARY A/C"), QStringLiteral("SALARY")));
    EXPECT_TRUE(R::_cfHasWord(QStringLiteral("TDS-194C"), QStringLiteral("TDS")));
    EXPECT_FALSE(R::_cfHasWord(QStringLiteral("IGST2"), QStringLiteral("IGST")));
    EXPECT_TRUE(R::_cfIsCwipGroup(QStringLiteral("CAPITAL WIP")));
    // The dash in this group name is an en dash and not a hyphen. LAND counts when a separate word
    // follows it, but not as the beginning of LANDSCAPING.
    EXPECT_TRUE(R::_cfIsCwipGroup(QStringLiteral("LAND \u2013 PLOT 4")));
    EXPECT_FALSE(R::_cfIsCwipGroup(QStringLiteral("LANDSCAPING")));
    // The list has one mark per value to bind, with commas only between them, so no values give an
    // empty string.
    EXPECT_EQ(R::_cfInPlaceholders(0), QString());
    EXPECT_EQ(R::_cfInPlaceholders(3), QStringLiteral("?,?,?"));
    // The label follows the kind of tax found in the name: deduction at source and GST have their
    // own wording, and a name that is neither, such as DISCOUNT, gets the general one.
    EXPECT_EQ(R::_cfLessLabel(QStringLiteral("TAX DEDUCTED AT SOURCE")),
              QStringLiteral("Less: TDS withheld from payments (payable later)"));
    EXPECT_EQ(R::_cfLessLabel(QStringLiteral("CGST INPUT")),
              QStringLiteral("Less: GST adjusted within the payment"));
    EXPECT_EQ(R::_cfLessLabel(QStringLiteral("DISCOUNT")), QStringLiteral("Less: contra within the voucher"));

    // A line of 0.004 is no leg and makes no money voucher, but counts in the counter total.
    const Json legs =
        Json::array({leg("a", 0.004, 0), leg("a", -0.004, 1), leg("b", -1000, 0, "RENT"), leg("b", 0.004, 0),
                     leg("b", 999.996, 1), leg("c", 500, 0), leg("c", -500, 0), leg("c", 0, 1)});
    // Voucher "a" loses its only counter line to the size limit, so just its money line is left
    // and it becomes the one transfer. "b" keeps RENT, and "c" keeps both of its 500 lines, which
    // makes three counter legs in the order of the input.
    const _CfProcessed p = R::_cfProcess(legs);
    EXPECT_EQ(p.transfersCount, 1);
    EXPECT_TRUE(p.transferVouchers.contains("a"));
    ASSERT_EQ(p.counterLegs.size(), 3u);
    EXPECT_EQ(p.counterLegs[0].legName, QStringLiteral("RENT"));
    EXPECT_FALSE(p.counterLegs[0].voucherIn); // -1000 + 0.004
    // A counter total of exactly 0 is money in.
    EXPECT_TRUE(p.counterLegs[1].voucherIn);
    // Voucher "c" counts as money in, so its +500 runs with the voucher and its -500 against it.
    // The second leg is the kind that the identity view prints as a "Less:" line.
    EXPECT_FALSE(p.counterLegs[1].isAgainst);
    EXPECT_TRUE(p.counterLegs[2].isAgainst);
}

// The inputs of one call to _cfBucket with the activity and head it must give. The group, the
// ledger's name, the direction and grp can each change the answer, so the cases vary them one
// against another.
struct BucketCase
{
    const char *reserved, *name;
    bool moneyIn;
    const char *grp, *activity, *head;
};

// The rules need no database, so this suite does not derive from the fixture that loads the books.
class CashFlowBucket : public ::testing::TestWithParam<BucketCase>
{
};

TEST_P(CashFlowBucket, TheFirstFittingRuleNamesTheHead)
{
    const BucketCase &c = GetParam();
    // Read as UTF-8 because some heads hold a middle dot; a Latin-1 conversion would turn that one
    // character into two and the comparison would fail.
    const _CfBucket b = zuvo::cash_flow::_cfBucket(QString::fromUtf8(c.reserved), QString::fromUtf8(c.name),
                                                   c.moneyIn, QString::fromUtf8(c.grp));
    EXPECT_EQ(b.activity, QString::fromUtf8(c.activity));
    EXPECT_EQ(b.head, QString::fromUtf8(c.head));
}

// Pairs of cases show which input decides. Under Indirect Expenses, BANK CHARGES goes to financing
// while SALARIES stays among the direct expenses. JCB is project work with grp "CAPITAL WORK" and
// other payments without it. Without a name function GoogleTest numbers these cases by position,
// so a case put in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Rules, CashFlowBucket,
    ::testing::Values(
        BucketCase{"Current Liabilities", "SALARY PAYABLE", false, "", "operating", "Salaries & wages paid"},
        BucketCase{"Indirect Expenses", "SALARIES", false, "", "operating", "Expenses paid directly"},
        BucketCase{"Indirect Expenses", "BANK CHARGES", false, "", "financing",
                   "Interest & bank charges paid"},
        BucketCase{"Indirect Incomes", "INTEREST ON FD", true, "", "investing", "Interest received"},
        BucketCase{"Provisions", "TDS ON RENT", false, "", "operating", "Taxes paid \u00B7 GST, TDS, duty"},
        BucketCase{"Sundry Debtors", "ASHA", false, "", "operating", "Refunds to customers"},
        BucketCase{"Duties & Taxes", "IGST", true, "", "operating", "GST / tax refunds received"},
        BucketCase{"Unsecured Loans", "X", true, "", "financing", "Loan taken"},
        BucketCase{"", "JCB", false, "CAPITAL WORK", "investing", "Project / capital work paid"},
        BucketCase{"", "JCB", false, "", "operating", "Other payments"},
        BucketCase{"Bank Accounts", "SBI", true, "", "operating", "Other receipts"}));

// One window of the bridge from the books' profit to the cash that moved. The printed lines
// include the closing "= Cash moved" line, and the two figures are checked once more through the
// meta.
struct BridgeCase
{
    const char *name, *from, *to;
    QStringList lines;
    double profit, cashMoved;
};

class CashFlowBridge : public CashFlowReport, public ::testing::WithParamInterface<BridgeCase>
{
};

// The whole list is compared, so a line that ought to be absent, such as a movement of zero, fails
// the case as much as a wrong amount does.
TEST_P(CashFlowBridge, LinesAddUpToTheCashMoved)
{
    const BridgeCase &c = GetParam();
    const AskZuvoResult r = runCf(cfQuestion("bridge", c.from, c.to));
    EXPECT_EQ(project(r.rows, {"Line", "Amount"}), c.lines);
    EXPECT_DOUBLE_EQ(metaNumber(r, "profit"), c.profit);
    EXPECT_DOUBLE_EQ(metaNumber(r, "cash_moved"), c.cashMoved);
}

// The lines above the last one must sum to it: 1000 + 180 = 1180 for the cash sale, -10000 + 10000
// - 50000 = -50000 for the asset, and 0 + 800 - 1500 + 300 = -400 for the custom parties. A loss,
// an asset bought and drawings are negative, while depreciation is added back because no cash left
// for it.
INSTANTIATE_TEST_SUITE_P(
    Cases, CashFlowBridge,
    ::testing::Values(BridgeCase{"CashSale",
                                 "20240510",
                                 "20240510",
                                 {"Net profit for the period (as per books)|1000",
                                  "Advances, deposits & other current items (net)|180",
                                  "= Cash moved (ties to the statement)|1180"},
                                 1000,
                                 1180},
                      BridgeCase{"DepreciationAndAnAssetBought",
                                 "20240515",
                                 "20240516",
                                 {"Net profit for the period (as per books)|-10000",
                                  "Depreciation (booked, not cash)|10000", "Assets bought (book)|-50000",
                                  "= Cash moved (ties to the statement)|-50000"},
                                 -10000,
                                 -50000},
                      // The sales order moves nothing; PROFIT & LOSS A/C is capital; the bill-wise custom
                      // party is custom trade and the other one falls to the other line.
                      BridgeCase{"OrderProfitAndLossAndCustomParties",
                                 "20240601",
                                 "20240611",
                                 {"Net profit for the period (as per books)|0",
                                  "Trade parties under custom groups \u00B7 you owe more (net)|800",
                                  "Owner's drawings|-1500", "Other book movements (net)|300",
                                  "= Cash moved (ties to the statement)|-400"},
                                 0,
                                 -400}),
    [](const auto &info) { return std::string(info.param.name); });

// The legs folded as the statement steps split into what the whole read of them splits into, for
// every scope and for windows of one day, of a month and of the year.
TEST_F(CashFlowReport, FoldedLegsSplitAsTheWholeRead)
{
    ReportContext context(RavOzeDb::instance());
    // The namespace is needed: inside this test the bare name CashFlowReport means the fixture
    // class and not the report.
    zuvo::CashFlowReport report(context);
    struct Window
    {
        const char *from, *to;
    };
    for (const char *scope : {"cash", "bank", "all"})
        for (const Window w : {Window{"20240502", "20240502"}, Window{"20240501", "20240531"},
                               Window{"20240401", "20250331"}}) {
            // Names the scope and window in a failure message, since the same checks run for nine
            // combinations.
            SCOPED_TRACE(std::string(scope) + " " + w.from + ".." + w.to);
            const QString from = QLatin1String(w.from), to = QLatin1String(w.to), sc = QLatin1String(scope);
            // The scope stands between the two dates and all of them are QStrings, so a wrong
            // order would compile and read another window.
            const Json legs = zuvo::waitFor(report._cfFetchLegs(kCfCompany, from, sc, to));
            const _CfProcessed whole = cash_flow::_cfProcess(legs);
            const _CfProcessed folded = zuvo::waitFor(report._cfFoldLegs(kCfCompany, from, sc, to));
            // Compared exactly and not within a tolerance: folding has to add the same amounts in
            // the same order as the whole read, or the last bits of the sum may differ.
            EXPECT_EQ(folded.transfersAmount, whole.transfersAmount);
            EXPECT_EQ(folded.transfersCount, whole.transfersCount);
            EXPECT_EQ(folded.transferVouchers, whole.transferVouchers);
            EXPECT_EQ(folded.transferLegs, whole.transferLegs);
            EXPECT_EQ(folded.dataEnd, cash_flow::_cfDataEnd(legs));
            // Stops the test when the sizes differ, because the loop below indexes both vectors by
            // the size of one.
            ASSERT_EQ(folded.counterLegs.size(), whole.counterLegs.size());
            for (size_t i = 0; i < whole.counterLegs.size(); ++i) {
                const _CfCounterLeg &a = folded.counterLegs[i], &b = whole.counterLegs[i];
                // The legs are compared by position, so the folded read must also keep their
                // order. Putting the text fields in one list shows the whole leg when any of them
                // differs.
                EXPECT_EQ(QStringList({a.voucherGuid, a.date, a.voucherType, a.voucherNumber, a.party,
                                       a.legName, a.legGuid, a.reserved, a.grp}),
                          QStringList({b.voucherGuid, b.date, b.voucherType, b.voucherNumber, b.party,
                                       b.legName, b.legGuid, b.reserved, b.grp}));
                EXPECT_EQ(a.amount, b.amount);
                EXPECT_EQ(std::make_tuple(a.isCredit, a.isAgainst, a.voucherIn),
                          std::make_tuple(b.isCredit, b.isAgainst, b.voucherIn));
            }
            // Two empty results would agree as well, so the year's window must yield at least one
            // counter leg in each scope.
            if (std::string(w.from) == "20240401")
                EXPECT_FALSE(whole.counterLegs.empty());
        }
}

TEST_F(CashFlowReport, ActivityPutsTheLoanUnderFinancing)
{
    const AskZuvoResult r = runCf(cfQuestion("activity", "20240504", "20240504"));
    // The opening of 51100 is the 51000 before 1 May plus the 1000 collected that day less the 900
    // paid on 2 May; the contra of 3 May does not alter it. Adding the loan gives 251100. Cash is
    // positive in this view, unlike opening_net in the meta.
    EXPECT_EQ(project(r.rows, {"Particulars", "Amount", "Dir"}),
              (QStringList{"Net Cash from Operating Activities (A)|0|<missing>",
                           "Net Cash from Investing Activities (B)|0|<missing>", "Loan taken|200000|in",
                           "Net Cash from Financing Activities (C)|200000|<missing>",
                           "Net Increase in Cash and Cash Equivalents|200000|<missing>",
                           "Cash and Cash Equivalents at the beginning of the period|51100|<missing>",
                           "Cash and Cash Equivalents at the end of the period|251100|<missing>"}));
    EXPECT_EQ(r.rows[0]["Section"], "A \u00B7 CASH FLOWS FROM OPERATING ACTIVITIES");
    EXPECT_DOUBLE_EQ(metaNumber(r, "fin_net"), 200000);

    // The TDS credit of a payment is its own head; the gap of the unknown-GUID line is operating.
    const AskZuvoResult tds = runCf(cfQuestion("activity", "20240502", "20240502"));
    // The same voucher that the identity view nets as 1000 less 100 appears here as two heads,
    // -1000 and +100. A negative section total also changes its wording from "from" to "used in".
    EXPECT_EQ(project(tds.rows, {"Particulars", "Amount"}).mid(0, 3),
              (QStringList{"Expenses paid directly|-1000", "GST / tax refunds received|100",
                           "Net Cash used in Operating Activities (A)|-900"}));
    // The legs show 700 coming in but the balances do not move, so a line of -700 brings the
    // section back to what the balances say.
    const AskZuvoResult gap = runCf(cfQuestion("activity", "20240525", "20240525"));
    EXPECT_TRUE(
        project(gap.rows, {"Particulars", "Amount"}).contains("Other operating movements (net)|-700"));
}

TEST_F(CashFlowReport, IndirectStatementsOfTheCashSaleAndTheDepreciation)
{
    const AskZuvoResult sale = runCf(cfQuestion("indirect", "20240510", "20240510"));
    // No adjustment applies to the cash sale, so the profit line is followed at once by the
    // subtotal. The 180 then comes in as a working capital movement: 1000 + 180 = 1180.
    EXPECT_EQ(
        project(sale.rows, {"Particulars", "Amount"}).mid(0, 5),
        (QStringList{"Net Profit for the period (as per books)|1000",
                     "Operating Profit before Working Capital Changes|1000",
                     "Increase / (Decrease) in Other Current Items (net)|180",
                     "Cash Generated from Operations|1180", "Net Cash from Operating Activities (A)|1180"}));
    EXPECT_EQ(sale.rows[0]["Section"], "A \u00B7 CASH FLOW FROM OPERATING ACTIVITIES");

    const AskZuvoResult dep = runCf(cfQuestion("indirect", "20240515", "20240516"));
    const QStringList lines = project(dep.rows, {"Particulars", "Amount"});
    // The heading "Adjustments for:" is a row of its own with a null amount. Adding back 10000 of
    // depreciation brings the loss of 10000 to 0.
    EXPECT_EQ(lines.mid(0, 4), (QStringList{"Net Profit for the period (as per books)|-10000",
                                            "Adjustments for:|null", "Depreciation and Amortisation|10000",
                                            "Operating Profit before Working Capital Changes|0"}));
    EXPECT_TRUE(lines.contains("Assets bought|-50000"));
    // The three sections must add up to the net increase, whatever heads the movements were placed
    // under.
    EXPECT_DOUBLE_EQ(metaNumber(dep, "op_net") + metaNumber(dep, "inv_net") + metaNumber(dep, "fin_net"),
                     metaNumber(dep, "net_increase"));
}

TEST_F(CashFlowReport, TheSalesOrderCountsInNoView)
{
    for (const char *view : {"identity", "bridge", "activity", "indirect"}) {
        const AskZuvoResult r = runCf(cfQuestion(view, "20240601", "20240601"));
        // The views do not share one set of meta keys, so one loop tries them all and checks those
        // that a view has.
        for (const char *key : {"in_total", "out_total", "profit", "net_increase", "pl_bt", "cash_moved"})
            if (r.meta.contains(key))
                EXPECT_DOUBLE_EQ(metaNumber(r, key), 0) << view << " " << key;
    }
}

// A failing query must end the run with an exception that carries the database's message, not with
// an empty report that looks like a period without movements.
TEST_F(CashFlowReport, AStoreWithoutTheBooksTablesFailsTheRun)
{
    auto db = zuvo::waitFor(LocalBooksCopy::instance().database());
    zuvo::waitFor(db->execute(QStringLiteral("DROP TABLE voucher_ledger_entries")));
    try {
        runCf(cfQuestion(nullptr, "20240501", "20240501"));
        // Reached only when the run returns normally. The try block is used in place of
        // EXPECT_THROW because the text of the exception is checked too.
        ADD_FAILURE() << "the run did not fail";
    } catch (const std::exception &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String("no such table"))) << e.what();
    }
    // The failed query must still be recorded, and as the only one: the run stops at its first
    // error. The ASSERT guards the access to element 0 below.
    ASSERT_EQ(fixtureEngine().lastQueries().size(), 1u);
    EXPECT_TRUE(fixtureEngine().lastQueries()[0].sql.contains(QLatin1String("voucher_ledger_entries")));
}

} // namespace zuvo::test
