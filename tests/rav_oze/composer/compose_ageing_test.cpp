// The ageing family: reconciliation lines, age buckets and the custom filters, the routes of the
// ageing answer, its general answer, the heat map, the due-soon list and the call list.

#include "composer_fixture.h"
#include "rav_oze/composer/age_buckets.h"
#include "rav_oze/composer/ageing_answer.h"
#include "rav_oze/composer/reco_block.h"
#include "reports/sql_fmt.h"

namespace zuvo::composer_test {
namespace {

// The reco block is set last, so it replaces a "reco" key in extra. The rows stay empty because
// these tests read the metadata alone.
AskZuvoResult recoResult(const Json &reco, const Json &extra = Json::object())
{
    Json meta = extra;
    meta["reco"] = reco;
    return result(Json::array(), {}, meta);
}

// Negative amounts are what the party owes. The figures tie: -50000 - 30000 + 45000 = -35000. The
// blanks around the party name are there on purpose, because the drills below must carry it
// trimmed.
const Json kReceivablesReco = {{"party", " Asha Traders "},
                               {"from", "20240401"},
                               {"as_on", "20250331"},
                               {"window_opening", -50000},
                               {"movement", {{"Sales", -30000}, {"Receipt", 45000}}},
                               {"closing", -35000}};

TEST(ComposeAgeingTest, ReconciliationWalksFromOpeningToToday)
{
    // The last argument picks the side: true words the lines for receivables, false for payables.
    const RecoBlock block = _buildReco(recoResult(kReceivablesReco, {{"reco_ties", true}}), true);
    // Signs turn into words and symbols, and the amounts are shown by size: 50,000 + 30,000 −
    // 45,000 = 35,000. A line gets its plus or minus from whether it raises or lowers what is
    // owed.
    const std::vector<AmountLine> expected = {{S("Opening, 01-Apr-2024"), S("₹50,000 (they owed you)")},
                                              {S("+ Sales"), S("₹30,000")},
                                              {S("− Receipts"), S("₹45,000")},
                                              {S("= Still to collect today"), S("₹35,000")}};
    EXPECT_EQ(block.recoLines, expected);
    EXPECT_EQ(block.recoNote,
              S("Receipts are set against the oldest bills first · the bills below are what remains "
                "unpaid."));
    // Drills are looked up by the exact label of their line, so a change to the wording of a label
    // must reach both places. The receipts drill keeps the voucher type "Receipt" for filtering
    // and the plural for display.
    EXPECT_EQ(block.drills.at(S("Opening, 01-Apr-2024")),
              (RecoDrill{"ledger_till", "Asha Traders", "20240401", "20250331", {}, "Opening"}));
    EXPECT_EQ(block.drills.at(S("− Receipts")),
              (RecoDrill{"vouchers", "Asha Traders", "20240401", "20250331", {"Receipt"}, "Receipts"}));
    EXPECT_EQ(block.drills.at(S("= Still to collect today")).kind, QStringLiteral("ledger_window"));
}

TEST(ComposeAgeingTest, ReconciliationThatDoesNotTieSaysSo)
{
    // Only a real boolean true counts as tying. The null entry stands for a missing key, and the
    // text "true" is refused just like false, so an unclear flag leads to the warning.
    for (const Json &ties : {Json(), Json("true"), Json(false)}) {
        Json meta = Json::object();
        if (!ties.is_null())
            meta["reco_ties"] = ties;
        const RecoBlock block = _buildReco(recoResult(kReceivablesReco, meta), true);
        // The warning comes last, after the closing line, and carries no amount.
        EXPECT_EQ(block.recoLines.back(), AmountLine(S("does not tie · needs a data check"), QString()));
    }
}

TEST(ComposeAgeingTest, ReconciliationWithoutMovementSaysNothingHappened)
{
    Json reco = kReceivablesReco;
    // Less than half a paisa counts as no movement, so one sentence takes the place of the
    // movement lines.
    reco["movement"] = {{"Sales", 0.004}};
    reco["party"] = "";
    const RecoBlock block = _buildReco(recoResult(reco, {{"reco_ties", true}}), true);
    ASSERT_EQ(block.recoLines.size(), 3u);
    EXPECT_EQ(block.recoLines[1].first, S("No sales or receipts between 01-Apr-2024 and 31-Mar-2025"));
    // A drill needs a party to open, so a blank name leaves the map empty while the lines are
    // still written.
    EXPECT_TRUE(block.drills.empty());
}

// Journal movement is split voucher type by voucher type only above a fifth of all movement.
TEST(ComposeAgeingTest, JournalSplitsAboveAFifthOfTheMovement)
{
    Json reco = kReceivablesReco;
    // Movement by size is 70,000 + 10,000 + 20,000 = 100,000. Contra Adj and Journal make up
    // 30,000 of it, or 30%, so each gets its own line. Contra Adj comes out first although it is
    // entered last here.
    reco["movement"] = {{"Sales", -70000}, {"Journal", 10000}, {"Contra Adj", 20000}};
    QStringList labels;
    for (const AmountLine &line : _buildReco(recoResult(reco, {{"reco_ties", true}}), true).recoLines)
        labels << line.first;
    EXPECT_EQ(labels, (QStringList{S("Opening, 01-Apr-2024"), S("+ Sales"), S("− Contra Adj"), S("− Journal"),
                                   S("= Still to collect today")}));
    // The two now make 20,000 of 100,000, exactly a fifth. That is not above the limit, so they
    // share one line.
    reco["movement"] = {{"Sales", -80000}, {"Journal", 10000}, {"Contra Adj", 10000}};
    labels.clear();
    for (const AmountLine &line : _buildReco(recoResult(reco, {{"reco_ties", true}}), true).recoLines)
        labels << line.first;
    EXPECT_EQ(labels, (QStringList{S("Opening, 01-Apr-2024"), S("+ Sales"), S("− Journal & others"),
                                   S("= Still to collect today")}));
}

TEST(ComposeAgeingTest, PayablesAdvanceShowsInBothBlocks)
{
    // On the payables side a negative closing means the supplier holds your money, so the closing
    // line speaks of an advance instead of a debt. No movement still leaves a sentence at index 1,
    // which puts the closing line at index 2.
    const Json reco = {{"party", "Kiran Steel"}, {"from", "20240401"},         {"as_on", "20250331"},
                       {"window_opening", 0},    {"movement", Json::object()}, {"closing", -12000}};
    const RecoBlock block =
        _buildReco(recoResult(reco, {{"reco_ties", true}, {"tally_total", 20000}, {"fifo_total", 0}}), false);
    EXPECT_EQ(block.recoLines[2].first, S("= You hold with them"));
    // The last figure agrees with fifo_total, 0, and not with 20,000 − 12,000. The note therefore
    // has to mention payments that were never linked.
    EXPECT_EQ(block.whyLines, (std::vector<AmountLine>{{S("Open bills as entered in Tally"), S("₹20,000")},
                                                       {S("− Held as advance"), S("₹12,000")},
                                                       {S("= Actually left to pay"), S("₹0")}}));
    EXPECT_TRUE(block.whyNote.contains(S("some payments were never linked")));
}

TEST(ComposeAgeingTest, NoOpenBillsInTallyMeansNoWhyLines)
{
    // A Tally total of 0 suppresses the explanation even though 5,000 sits on account, since there
    // are no open bills to explain. With no reco metadata the walk is empty too.
    const RecoBlock block = _buildReco(result({}, {}, {{"tally_total", 0}, {"on_account", 5000}}), true);
    EXPECT_TRUE(block.whyLines.empty());
    EXPECT_TRUE(block.whyNote.isEmpty());
    EXPECT_TRUE(block.recoLines.empty());
}

// Index 0 holds what is not yet overdue and 8 the oldest money.
struct BucketCase
{
    double age;
    int index;
};

class ComposeAgeingBucketTest : public ::testing::TestWithParam<BucketCase>
{
};

TEST_P(ComposeAgeingBucketTest, PutsAnAgeInItsBucket)
{
    Json rows = Json::array();
    // The amount is negative on purpose: buckets add sizes, so 25000 is expected.
    rows.push_back({{"Party", "A"}, {"Age Days", GetParam().age}, {"Amt", -25000}});
    const std::vector<AgeBucket> buckets = computeAgeBuckets(rows, QStringLiteral("Amt"));
    // All nine buckets come back, including the empty ones, so a view can draw them without
    // checking for gaps.
    ASSERT_EQ(buckets.size(), 9u);
    for (const AgeBucket &b : buckets) {
        EXPECT_EQ(b.amount, b.index == GetParam().index ? 25000 : 0) << "bucket " << b.index;
        // The flag belongs to the bucket and not to its content, so it must hold for empty buckets
        // as well.
        EXPECT_EQ(b.pastNinety, b.index >= 4);
    }
}

// Upper limits are inclusive: 30 is still in bucket 1 and 31 starts bucket 2; likewise 90 and 91,
// 365 and 366, 730 and 731. Ages are rounded before they are placed, so 90.4 counts as 90 and
// stays in bucket 3, while 90.5 becomes 91 and moves to 4. Zero and negative ages share bucket 0.
INSTANTIATE_TEST_SUITE_P(ComposeAgeingTest, ComposeAgeingBucketTest,
                         ::testing::Values(BucketCase{0, 0}, BucketCase{30, 1}, BucketCase{31, 2},
                                           BucketCase{90, 3}, BucketCase{91, 4}, BucketCase{365, 6},
                                           BucketCase{366, 7}, BucketCase{730, 7}, BucketCase{731, 8},
                                           BucketCase{90.4, 3}, BucketCase{90.5, 4}, BucketCase{-12, 0}));

TEST(ComposeAgeingTest, PartyBucketsSkipTotalsAndDustAndRankByTotal)
{
    // Only two parties survive: the dust amount, the name starting with "Total" and the blank name
    // are left out. Big comes first with 10,000, read from text, although Small is listed earlier
    // and sums to 3 × 1000 = 3,000.
    const Json rows = Json::parse(R"j([
      {"Party": "Small", "Age Days": 10, "Amt": 1000}, {"Party": "Small", "Age Days": 50, "Amt": 1000},
      {"Party": "Small", "Age Days": 100, "Amt": 1000}, {"Party": "Big", "Age Days": 200, "Amt": "10,000"},
      {"Party": "Dust", "Age Days": 10, "Amt": 0.004}, {"Party": "Total receivables", "Age Days": 10, "Amt": 99999},
      {"Party": "", "Age Days": 10, "Amt": 500}])j");
    const auto parties = computePartyAgeBuckets(rows, QStringLiteral("Amt"));
    ASSERT_EQ(parties.size(), 2u);
    EXPECT_EQ(parties[0].party, QStringLiteral("Big"));
    EXPECT_EQ(parties[0].total, 10000);
    EXPECT_EQ(parties[1].party, QStringLiteral("Small"));
    EXPECT_EQ(parties[1].total, 3000);
}

// The same text goes through both parsers, so a case also shows that an amount is not taken for
// days, or the other way round.
struct ParseCase
{
    const char *text;
    std::optional<qint64> amount;
    std::optional<qint64> days;
};

class ComposeAgeingParseTest : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(ComposeAgeingParseTest, AcceptsOnlyWholeNumbersInRange)
{
    EXPECT_EQ(parseCustomMinAmount(S(GetParam().text)), GetParam().amount);
    EXPECT_EQ(parseCustomAgeingDays(S(GetParam().text)), GetParam().days);
}

// Amounts run from 1,00,000 to 10,00,00,000 and days up to 3650, both ends included, with 0 days
// refused. The rupee sign, commas and outer blanks are accepted. Words such as "5 lakh" and
// decimals are refused, not rounded, so nobody gets a filter they did not type.
INSTANTIATE_TEST_SUITE_P(
    ComposeAgeingTest, ComposeAgeingParseTest,
    ::testing::Values(
        ParseCase{"₹ 5,00,000", 500000, std::nullopt}, ParseCase{"99999", std::nullopt, std::nullopt},
        ParseCase{"100000", 100000, std::nullopt}, ParseCase{"100000000", 100000000, std::nullopt},
        ParseCase{"100000001", std::nullopt, std::nullopt}, ParseCase{"5 lakh", std::nullopt, std::nullopt},
        ParseCase{"150000.50", std::nullopt, std::nullopt}, ParseCase{" 45 ", std::nullopt, 45},
        ParseCase{"0", std::nullopt, std::nullopt}, ParseCase{"3650", std::nullopt, 3650},
        ParseCase{"3651", std::nullopt, std::nullopt}, ParseCase{"30.5", std::nullopt, std::nullopt},
        ParseCase{"", std::nullopt, std::nullopt}));

TEST(ComposeAgeingTest, GeneralAnswerComparesActualDuesWithTallysOpenBills)
{
    const ComposedAnswer a = composeAnswer(fixtureResult("receivables_bills.json"), decoded(), context());
    EXPECT_EQ(a.kind, QStringLiteral("ageing"));
    EXPECT_EQ(a.caption, S("To collect (Sundry Debtors) · as on 31-Mar-2025 · Actual dues"));
    // The hero rounds to lakhs while the two figures below it and the shared text keep the full
    // amounts.
    EXPECT_EQ(a.hero, S("₹9.40 L"));
    EXPECT_EQ(a.heroUnit, QStringLiteral("to collect"));
    EXPECT_EQ(kpiLabels(a), (QStringList{S("Actual dues (ties to ledger)=₹9,40,000"),
                                         S("Open bills in Tally (as entered)=₹10,00,000")}));
    ASSERT_FALSE(a.meaning.isEmpty());
    // The on-account amount is the gap between the two views: 10,00,000 − 9,40,000 = 60,000.
    EXPECT_EQ(a.meaning[0],
              S("Tally's bill-wise view shows ₹10.00 L of open bills; ₹60,000 of receipts sit on-account "
                "(not linked to a bill), which the payment-adjusted view nets off oldest-first."));
    // The share is taken of actual dues: 5,40,000 / 9,40,000 = 57.4%.
    EXPECT_EQ(a.meaning.value(1), S("Asha Traders is the largest · ₹5.40 L (57.4% of the total)."));
    EXPECT_TRUE(a.shareText.startsWith(S("Sales by customer\nCustomers owe you ₹9.40 L as on 31-Mar-2025.\n\n"
                                         "1. Asha Traders · ₹5,40,000\n2. Bharat Stores · ₹4,00,000\n")));
    EXPECT_EQ(a.recoLines.back().first, S("= Still to collect today"));
    EXPECT_EQ(a.whyLines.back(), AmountLine(S("= Actually left to collect"), S("₹9,40,000")));
}

TEST(ComposeAgeingTest, TallyLineNeedsMoreThanARupeeOfDifference)
{
    AskZuvoResult r = fixtureResult("receivables_bills.json");
    // Leaves 60 paise between this amount and the 9,40,000 of actual dues, which is within the
    // rupee that is tolerated. Both figures remain in the KPIs; only the sentence about the
    // difference goes.
    r.rows[5]["Receivable Outstanding"] = 940000.60;
    const ComposedAnswer a = composeAnswer(r, decoded(), context());
    EXPECT_EQ(a.kpis.size(), 2u);
    ASSERT_FALSE(a.meaning.isEmpty());
    EXPECT_FALSE(a.meaning[0].startsWith(S("Tally's bill-wise view")));
}

TEST(ComposeAgeingTest, EmptyMainViewWritesNoBucketOrLargestLine)
{
    // The actual-dues view exists but holds just its total row, so it stays the main view with ₹0
    // and the answer does not switch to the Tally rows. The whole 1,200 then counts as on account,
    // and the bucket and largest lines have nothing to report.
    const Json rows = Json::parse(R"j([
      {"View": "Payment-adjusted FIFO", "Party": "TOTAL", "0-30": 0, "31-60": 0, "Total": 0},
      {"View": "Tally bill-wise", "Party": "A", "0-30": 500, "31-60": 700, "Total": 1200}])j");
    const ComposedAnswer a = composeAnswer(result(rows), decoded({{"_ageing_rule", "all"}}), context());
    EXPECT_EQ(a.hero, S("₹0"));
    EXPECT_EQ(a.meaning,
              QStringList{S("Tally's bill-wise view shows ₹1,200 of open bills; ₹1,200 of receipts sit "
                            "on-account (not linked to a bill), which the payment-adjusted view nets off "
                            "oldest-first.")});
    // The rule "all" is already an answer to the follow-up question, which leaves sharing as the
    // one action.
    EXPECT_TRUE(a.actions.size() == 1 && a.actions[0].share);
}

TEST(ComposeAgeingTest, HeatMapOfOnePartyDropsTheLargestLine)
{
    // Both bills belong to A, who would hold 400 of 400. Naming the largest of one says nothing,
    // so the meaning must be empty.
    const Json rows = Json::parse(R"j([
      {"View": "Payment-adjusted FIFO", "Party": "A", "Bill No.": "1", "Age Days": 40, "Receivable Outstanding": 300},
      {"View": "Payment-adjusted FIFO", "Party": "A", "Bill No.": "2", "Age Days": 100, "Receivable Outstanding": 100}])j");
    const ComposedAnswer a =
        composeAnswer(result(rows), decoded({{"_c4x_analysis", "age_heatmap"}}), context());
    EXPECT_EQ(a.body, QStringLiteral("age_heatmap"));
    EXPECT_TRUE(a.meaning.isEmpty()) << a.meaning.join('|').toStdString();
    EXPECT_EQ(a.actions.size(), 2u);
}

TEST(ComposeAgeingTest, FollowUpAsksForPartiesPastNinetyDaysOnlyWithoutARule)
{
    const AskZuvoResult r = fixtureResult("receivables_bills.json");
    const ComposedAnswer open = composeAnswer(r, decoded({{"_ageing_side", "receivables"}}), context());
    ASSERT_EQ(open.actions.size(), 2u);
    EXPECT_EQ(open.actions[0].label, S("Who has crossed 90 days? (party-wise)"));
    ASSERT_TRUE(open.actions[0].question);
    // The follow-up keeps the side of the current question and adds party detail, the rule "over"
    // and 90 days, so a tap stays on receivables.
    EXPECT_EQ(open.actions[0].question->binds, Json({{"_ageing_side", "receivables"},
                                                     {"_ageing_detail", "party"},
                                                     {"_ageing_rule", "over"},
                                                     {"_ageing_days", 90}}));
    EXPECT_TRUE(open.actions[1].share);
    // Even a rule that filters nothing counts as a rule and removes the follow-up.
    const ComposedAnswer all = composeAnswer(r, decoded({{"_ageing_rule", "all"}}), context());
    ASSERT_EQ(all.actions.size(), 1u);
    EXPECT_TRUE(all.actions[0].share);
}

TEST(ComposeAgeingTest, HeaviestBucketSkipsNotDue)
{
    // Sums are 1700 not due, 200, 300 and 100. Not due is the largest but is not overdue, so 31-60
    // wins. Its share is still of everything, 300 / (1350 + 1050) = 12.5%.
    const Json rows = Json::parse(R"j([
      {"Party": "A", "Not due": 900, "0-30": 100, "31-60": 300, "61-90": 50, "Total": 1350},
      {"Party": "B", "Not due": 800, "0-30": 100, "31-60": 0, "61-90": 50, "Total": 1050}])j");
    const ComposedAnswer a = composeAnswer(result(rows), decoded(), context());
    EXPECT_EQ(a.meaning,
              QStringList{S("The heaviest overdue bucket is 31-60 days · ₹300 (12.5% of the total).")});
    // Rows without a View cannot be compared with Tally's, so there are no KPIs and the caption
    // does not claim actual dues.
    EXPECT_TRUE(a.kpis.empty());
    EXPECT_FALSE(a.caption.contains(S("Actual dues")));
}

// Routes of the ageing answer, with every view recording what it was handed.
struct AgeingRecorder
{
    // Stays empty when no family was called, which tells the route test to look at the body of the
    // composed answer instead.
    QString view;
    qint64 days = -1;
    ComposerFamilies families;

    // The callbacks hold a copy of mark, which in turn holds this. They outlive the constructor,
    // but they write to this very object, so a recorder must not be copied or moved once built,
    // and it has to live as long as its families are in use.
    AgeingRecorder()
    {
        using R = const AskZuvoResult &;
        using D = const AskZuvoDecoded &;
        using C = const ComposeContext &;
        using Cols = const QStringList &;
        // Notes the call and hands back a small answer whose body is the view name. Views that
        // take no days leave d at -1, so a days value can be told from none.
        const auto mark = [this](const char *name, qint64 d = -1) {
            view = QLatin1String(name);
            days = d;
            ComposedAnswer a;
            a.kind = QStringLiteral("ageing");
            a.body = QLatin1String(name);
            a.meaning = {S("Rahul is the largest · ₹1"), S("Kept line")};
            return a;
        };
        families.singleParty = [=](R, D, C, Cols, QStringList, const QString &, bool) {
            return mark("singleParty");
        };
        families.singlePartyBuckets = [=](R, D, C, QStringList, const QString &, bool) {
            return mark("singlePartyBuckets");
        };
        families.forecast = [=](R, C, Cols, qint64 d, bool) { return mark("forecast", d); };
        families.newlyOverdue = [=](R, C, Cols, qint64 d, bool) { return mark("newlyOverdue", d); };
        families.pareto = [=](R, C, Cols, bool) { return mark("pareto"); };
    }
};

// An empty view stands for the general answer, which has no body of its own. The rows are kept as
// text and parsed in the test.
struct RouteCase
{
    const char *name;
    const char *rows;
    Json binds;
    const char *view; // the recorded view, or the body of a composed answer
    qint64 days;
};

class ComposeAgeingRouteTest : public ::testing::TestWithParam<RouteCase>
{
};

TEST_P(ComposeAgeingRouteTest, RoutesToTheMostSpecificView)
{
    AgeingRecorder rec;
    const RouteCase &c = GetParam();
    // Going through composeAnswer, not through a single view, tests the order in which the routes
    // are tried.
    const ComposedAnswer a =
        composeAnswer(result(Json::parse(c.rows)), decoded(c.binds), context(), rec.families);
    EXPECT_EQ(rec.view.isEmpty() ? a.body : rec.view, QLatin1String(c.view)) << a.caption.toStdString();
    EXPECT_EQ(rec.days, c.days);
}

// The three row shapes steer the routes: Bill No. marks a bill list, Bills with Oldest Days a
// party list, and range columns the buckets. Changing a column here can send a case down another
// route.
const char *kBillRows =
    R"j([{"Party": "A", "Bill No.": "1", "Age Days": 40, "Receivable Outstanding": 500}])j";
const char *kPartyList = R"j([{"View": "Payment-adjusted FIFO", "Party": "A", "Receivable Outstanding": 500,
                              "Bills": 2, "Oldest Days": 40}])j";
const char *kBuckets = R"j([{"Party": "A", "0-30": 500, "Total": 500}])j";

// A named party goes first, even before an analysis, and its name may have blanks around it. Days
// of 0 fall back to 7 in the forecast, the text "45" is read as a number, and 29.6 is rounded to
// 30. Pareto over bill rows has no party list to rank, so it ends in the general answer.
INSTANTIATE_TEST_SUITE_P(
    ComposeAgeingTest, ComposeAgeingRouteTest,
    ::testing::Values(
        RouteCase{"NamedPartyBillsBeatPareto",
                  kBillRows,
                  {{"party", " A "}, {"_c4x_analysis", "pareto"}},
                  "singleParty",
                  -1},
        RouteCase{"NamedPartyBuckets", kBuckets, {{"party", "A"}}, "singlePartyBuckets", -1},
        RouteCase{"ForecastDefaultsToAWeek",
                  kBillRows,
                  {{"_c4x_analysis", "forecast"}, {"_ageing_days", 0}},
                  "forecast",
                  7},
        RouteCase{"ForecastTakesTheDays",
                  kBillRows,
                  {{"_c4x_analysis", "forecast"}, {"_ageing_days", "45"}},
                  "forecast",
                  45},
        RouteCase{"NewlyOverdueRoundsTheDays",
                  kBillRows,
                  {{"_c4x_analysis", "newly_overdue"}, {"_ageing_days", 29.6}},
                  "newlyOverdue",
                  30},
        RouteCase{"ParetoNeedsAPartyList", kBillRows, {{"_c4x_analysis", "pareto"}}, "", -1},
        RouteCase{"ParetoOnAPartyList", kPartyList, {{"_c4x_analysis", "pareto"}}, "pareto", -1},
        RouteCase{
            "SpotlightNotBuiltYetIsTheGeneralAnswer", kPartyList, {{"_c4x_analysis", "spotlight"}}, "", -1},
        RouteCase{"HeatMap", kBillRows, {{"_c4x_analysis", "age_heatmap"}}, "age_heatmap", -1}),
    [](const auto &info) { return info.param.name; });

TEST(ComposeAgeingTest, RuleRoutesToCallListAndDueSoon)
{
    // The rule alone is not enough: "over" is tested with a party list and "due_soon" with a bill
    // list, each with matching rows.
    const AskZuvoResult partyList = result(Json::parse(kPartyList));
    EXPECT_TRUE(composeAnswer(partyList, decoded({{"_ageing_rule", "over"}, {"_ageing_days", 90}}), context())
                    .caption.startsWith(S("Crossed 90 days · to collect")));
    const AskZuvoResult bills = result(Json::parse(
        R"j([{"View": "Payment-adjusted FIFO", "Party": "A", "Bill No.": "1", "Age Days": -3, "Receivable Outstanding": 500}])j"));
    EXPECT_TRUE(composeAnswer(bills, decoded({{"_ageing_rule", "due_soon"}, {"_ageing_days", 7}}), context())
                    .caption.startsWith(S("Falling due in the next 7 days")));
    // Bucket rows are neither bills nor a party list, so the due-soon rule gives way to the
    // general caption instead of an empty list.
    const AskZuvoResult neither = result(Json::parse(R"j([{"Party": "A", "0-30": 500, "Total": 500}])j"));
    EXPECT_TRUE(composeAnswer(neither, decoded({{"_ageing_rule", "due_soon"}}), context())
                    .caption.startsWith(S("To collect (Sundry Debtors)")));
}

TEST(ComposeAgeingTest, HeatMapReplacesTheLargestLine)
{
    // The age of C is text, so the heat map leaves that bill out even though it is the largest.
    const Json rows = Json::parse(R"j([
      {"View": "Payment-adjusted FIFO", "Party": "A", "Bill No.": "1", "Age Days": 40, "Receivable Outstanding": 300},
      {"View": "Payment-adjusted FIFO", "Party": "B", "Bill No.": "2", "Age Days": 100, "Receivable Outstanding": 100},
      {"View": "Payment-adjusted FIFO", "Party": "C", "Bill No.": "3", "Age Days": "45", "Receivable Outstanding": 900},
      {"View": "Payment-adjusted FIFO", "Party": "TOTAL", "Bill No.": "", "Age Days": "", "Receivable Outstanding": 1300}])j");
    const ComposedAnswer a = composeAnswer(
        result(rows), decoded({{"_c4x_analysis", "age_heatmap"}, {"_ageing_rule", "all"}}), context());
    EXPECT_EQ(a.body, QStringLiteral("age_heatmap"));
    // The line is worked out from the mapped bills alone: A has 300 of 300 + 100, which is 75.0%.
    EXPECT_EQ(a.meaning, QStringList{S("A is the largest · ₹300 (75.0% of the total).")});
    // The hero still covers every bill, 300 + 100 + 900, so it is larger than the sum behind the
    // share.
    EXPECT_EQ(a.hero, S("₹1,300"));
}

TEST(ComposeAgeingTest, PayablesCallListCarriesTheMsmeCaveat)
{
    // Both the side and the rule come from the binds; the side turns the wording to suppliers and
    // adds the second note.
    const ComposedAnswer a = composeAnswer(
        fixtureResult("payables_party_list.json"),
        decoded({{"_ageing_side", "payables"}, {"_ageing_rule", "over"}, {"_ageing_days", 45}}), context());
    EXPECT_EQ(a.caption, S("Crossed 45 days · money you've kept waiting 45+ days · as on 31-Mar-2025"));
    EXPECT_EQ(a.headline,
              S("You owe 2 suppliers past 45 days · ₹3.00 L in all. The oldest has waited 75 days."));
    // Bills are summed over the two suppliers, 3 + 2 = 5, while the age is the highest of 75 and
    // 50.
    EXPECT_EQ(kpiLabels(a), (QStringList{S("Suppliers=2"), S("Bills=5"), S("Oldest=75 days")}));
    ASSERT_EQ(a.notes.size(), 2);
    EXPECT_TRUE(a.notes[0].startsWith(S("Amounts here are only the money past 45 days")));
    EXPECT_TRUE(
        a.notes[1].startsWith(S("₹3.00 L of what you owe has crossed 45 days. If any of these suppliers")));
    EXPECT_EQ(a.actions,
              std::vector<ComposedAction>{ComposedAction::shareAction(S("WhatsApp the payment sheet"))});
    // The total is 1,80,000 + 1,20,000 = 3,00,000, and the last line states the basis, so the
    // sheet can be understood once it is forwarded.
    EXPECT_EQ(a.shareText, S("Payment sheet · past 45 days (as on 31-Mar-2025)\n"
                             "1. Kiran Steel · ₹1,80,000 (3 bills, oldest 75d)\n"
                             "2. Mehta Packaging · ₹1,20,000 (2 bills, oldest 50d)\n"
                             "TOTAL past 45 days · ₹3,00,000\n"
                             "Actual dues (ties to ledger) · From the Tally books"));
}

TEST(ComposeAgeingTest, ReceivablesCallListHasNoMsmeCaveat)
{
    // Uses the payables rows again but binds no side, which is then taken as receivables. Anything
    // that differs from the test above thus comes from the binds and not from the data.
    AskZuvoResult r = fixtureResult("payables_party_list.json");
    const ComposedAnswer a =
        composeAnswer(r, decoded({{"_ageing_rule", "over"}, {"_ageing_days", 45}}), context());
    for (const QString &note : a.notes)
        EXPECT_FALSE(note.contains(S("MSME"))) << note.toStdString();
    EXPECT_EQ(a.caption,
              S("Crossed 45 days · to collect (Sundry Debtors) · as on 31-Mar-2025 · Actual dues"));
}

TEST(ComposeAgeingTest, CallListOnOpenBillsSaysSoEverywhere)
{
    const ComposedAnswer a =
        composeAnswer(fixtureResult("receivables_open_bills_only.json"),
                      decoded({{"_ageing_rule", "over"}, {"_ageing_days", 90}}), context());
    // Stops here if there are no notes, because the next check reads the first one. That note
    // explains why the list does not rest on actual dues.
    ASSERT_FALSE(a.notes.isEmpty());
    EXPECT_TRUE(a.notes[0].startsWith(
        S("On actual dues (receipts matched to the oldest bills first) nothing matches")));
    EXPECT_EQ(a.caption,
              S("Crossed 90 days · to collect (Sundry Debtors) · as on 31-Mar-2025 · Open bills in Tally"));
    EXPECT_TRUE(
        a.shareText.startsWith(S("Call sheet · past 90 days (as on 31-Mar-2025)\n1. Nair & Sons · ₹60,000 (2 "
                                 "bills, oldest 140d)\n2. Lakshmi Agencies")));
    // The caption and the end of the shared text must name the same basis; a forwarded sheet would
    // otherwise pass open bills off as actual dues.
    EXPECT_TRUE(a.shareText.endsWith(S("\nOpen bills as entered in Tally · From the Tally books")));
    EXPECT_EQ(a.hero, S("₹85,000"));
}

TEST(ComposeAgeingTest, DoubtfulCallListOfOneCustomer)
{
    const Json rows =
        Json::parse(R"j([{"View": "Payment-adjusted FIFO", "Party": "A", "Receivable Outstanding": 90000,
                                       "Bills": 1, "Oldest Days": -3}])j");
    // No ageing rule is bound: the doubtful analysis reaches the call list by itself, and 365 days
    // are worded as a full year.
    const ComposedAnswer a = composeAnswer(
        result(rows), decoded({{"_c4x_analysis", "doubtful"}, {"_ageing_days", 365}}), context());
    EXPECT_TRUE(a.headline.startsWith(S("1 customer with 1 amount that has crossed a full year.")));
    EXPECT_EQ(a.meaning.value(0),
              S("Every name here has money past a full year · each is a decision to settle, "
                "adjust, or accept, not a reminder to send."));
    // A negative age is shown as 0 days. The shared line keeps "bills" for a count of one, unlike
    // the headline, which uses the singular.
    EXPECT_TRUE(a.shareText.contains(S("(1 bills, oldest 0d)")));
}

TEST(ComposeAgeingTest, CallListSharesTenLines)
{
    Json rows = Json::array();
    // Amounts fall from 19,000 to 8,000, so the parties are already in order and P10 has 10,000.
    for (int i = 1; i <= 12; ++i)
        rows.push_back({{"View", "Payment-adjusted FIFO"},
                        {"Party", "P" + std::to_string(i)},
                        {"Receivable Outstanding", 1000 * (20 - i)},
                        {"Bills", 1},
                        {"Oldest Days", 100}});
    const QString text =
        composeAnswer(result(rows), decoded({{"_ageing_rule", "over"}, {"_ageing_days", 90}}), context())
            .shareText;
    EXPECT_TRUE(
        text.contains(S("\n10. P10 · ₹10,000 (1 bills, oldest 100d)\nTOTAL past 90 days · ₹1,62,000\n")))
        << text.toStdString();
}

TEST(ComposeAgeingTest, DueSoonBillListCountsPartiesAndBills)
{
    // A appears twice with B in between, so bills must be grouped by party: 30,000 + 40,000 =
    // 70,000 beats the single 50,000 of B. The total row must not count as a fourth bill or a
    // third customer.
    const Json rows = Json::parse(R"j([
      {"View": "Payment-adjusted FIFO", "Party": "A", "Bill No.": "1", "Age Days": -2, "Receivable Outstanding": 30000},
      {"View": "Payment-adjusted FIFO", "Party": "B", "Bill No.": "2", "Age Days": -2, "Receivable Outstanding": 50000},
      {"View": "Payment-adjusted FIFO", "Party": "A", "Bill No.": "3", "Age Days": -2, "Receivable Outstanding": 40000},
      {"View": "Payment-adjusted FIFO", "Party": "TOTAL", "Bill No.": "", "Age Days": -2, "Receivable Outstanding": 120000}])j");
    const ComposedAnswer a =
        composeAnswer(result(rows), decoded({{"_ageing_rule", "due_soon"}, {"_ageing_days", 7}}), context());
    EXPECT_EQ(a.headline,
              S("₹1.20 L across 3 bills from 2 customers falls due within 7 days · A alone is ₹70,000. A "
                "reminder BEFORE the due date is the cheapest collection you'll ever do."));
    EXPECT_EQ(kpiLabels(a), (QStringList{S("Customers=2"), S("Bills=3")}));
    EXPECT_EQ(a.heroUnit, QStringLiteral("to expect"));
    // A window of 7 days is called "this week" in the shared text, whereas the headline states the
    // days.
    EXPECT_TRUE(a.shareText.startsWith(S("Falling due this week (as on 31-Mar-2025)\n")));
    EXPECT_TRUE(a.shareText.contains(S("TOTAL due this week · ₹1,20,000\n")));
}

TEST(ComposeAgeingTest, DueSoonPartyListRoundsBills)
{
    const Json rows = Json::parse(R"j([
      {"View": "Payment-adjusted FIFO", "Party": "A", "Receivable Outstanding": 30000, "Bills": 2.4, "Oldest Days": 0},
      {"View": "Payment-adjusted FIFO", "Party": "B", "Receivable Outstanding": 20000, "Bills": 3.5, "Oldest Days": 0}])j");
    const ComposedAnswer a =
        composeAnswer(result(rows), decoded({{"_ageing_rule", "due_soon"}, {"_ageing_days", 7}}), context());
    // A party list has no bill rows to count, so the Bills column is summed. 2.4 and 3.5 give 6
    // whether each is rounded first, 2 + 4, or the sum 5.9 is; cutting off the fractions would
    // give 5.
    EXPECT_EQ(kpiLabels(a), (QStringList{S("Customers=2"), S("Bills=6")}));
}

} // namespace
} // namespace zuvo::composer_test
