// The cash-flow body's rules: the view a position block draws, the row flags and amount texts of its
// tables, and the follow-up question of every tappable line with the answer's own period.
#include "reports/sql_fmt.h"
#include "screens/ask/answer_screen_support.h"
#include "screens/ask/bodies/rav_oze_cash_flow_rules.h"

#include <gtest/gtest.h>

namespace zuvo::test {

namespace cash_flow_rules_test {

using R = RavOzeCashFlowRules;

// The three binds meet different fates in a follow-up: _cf_view is replaced, party is replaced
// only when the follow-up names one, and keep must come through untouched. The period is a full
// year, so it can't be mistaken for the quarter in kMeta.
AskZuvoDecoded base()
{
    return questionOf("cash_flow", {{"_cf_view", "identity"}, {"party", "Old Party"}, {"keep", 7}},
                      QString("20240401"), QString("20250331"));
}

// Binds compare as sets of keys: the order they were added in does not matter.
::testing::AssertionResult sameBinds(const Json &a, const Json &b)
{
    // Parsing the dumped text into plain nlohmann::json gives objects sorted by key, so equality
    // ignores insertion order. Value types still count: 7 and "7" differ.
    if (nlohmann::json::parse(a.dump()) == nlohmann::json::parse(b.dump()))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a.dump() << " vs " << b.dump();
}

// The dates fall inside the year of base() but match neither end, so a result shows which of the
// two periods it took. ledgerTap also reads nature and direction from here, because a ledger row
// carries neither.
const Json kMeta{{"from", "20241001"}, {"to", "20241231"}, {"nature", "Rent"}, {"direction", "out"}};

} // namespace cash_flow_rules_test

using namespace cash_flow_rules_test;

// Matching is exact and case-sensitive, so "Nature" falls back to identity, as do null and a
// missing view. Two block views, activity and indirect, share the one statement view.
TEST(CashFlowBodyTest, TheViewComesFromTheBlockAndAnythingElseIsTheIdentity)
{
    const std::pair<Json, const char *> cases[] = {
        {{{"view", "nature"}}, "nature"},
        {{{"view", "nature_ledgers"}}, "nature_ledgers"},
        {{{"view", "bucket_parties"}}, "bucket_parties"},
        {{{"view", "activity"}}, "statement"},
        {{{"view", "indirect"}}, "statement"},
        {{{"view", "bridge"}}, "bridge"},
        {{{"view", "identity"}}, "identity"},
        {{{"view", "Nature"}}, "identity"},
        {{{"view", nullptr}}, "identity"},
        {Json::object(), "identity"},
    };
    for (const auto &[block, view] : cases)
        EXPECT_EQ(R::viewOf(block), view) << block.dump();
}

// The dates are taken as a pair. In the second case "20241231" is well formed, but "2024-10-01"
// has ten characters, so both ends fall back to the question's own 20240401 to 20250331.
TEST(CashFlowBodyTest, ADrillAddsItsBindsAndTakesTheMetasPeriodOnlyWhenBothDatesAreEightCharacters)
{
    const struct
    {
        Json meta;
        const char *from, *to;
    } cases[] = {
        {kMeta, "20241001", "20241231"},
        {{{"from", "2024-10-01"}, {"to", "20241231"}}, "20240401", "20250331"},
        {{{"from", "20241001"}}, "20240401", "20250331"},
        {Json::object(), "20240401", "20250331"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.meta.dump());
        const AskZuvoDecoded d =
            R::cfDrillDecoded(base(), c.meta, {{"_cf_view", "party_vouchers"}, {"party", "New"}});
        EXPECT_EQ(d.builtin.fromDate, QString(c.from));
        EXPECT_EQ(d.builtin.toDate, QString(c.to));
        // The drill's binds win over those of the question: "Old Party" becomes "New" and the old
        // view is gone, while keep, which the drill doesn't mention, survives.
        EXPECT_TRUE(sameBinds(d.binds, {{"_cf_view", "party_vouchers"}, {"party", "New"}, {"keep", 7}}));
        EXPECT_EQ(d.builtin.reportKey, "cash_flow");
    }
}

TEST(CashFlowBodyTest, EveryTappableLineAsksItsFollowUpAndTotalsAskNothing)
{
    // The row has a name in each column the taps read, so a tap that yields nothing does so
    // because of the TOTAL flag and not for want of a name.
    const Json total{
        {"TOTAL", 1}, {"Head", "Total"}, {"Nature", "Total"}, {"Ledger", "Total"}, {"Party", "Total"}};
    // Head and Nature are filled for the same reason: only the Less flag can stop these taps.
    const Json less{{"Less", 1}, {"Head", "Refunds"}, {"Nature", "Refunds"}};
    struct Case
    {
        const char *name;
        // The taps run while the table is being built, so each case already holds its result when
        // the loop starts.
        std::optional<RavOzeFollowUp> up;
        // A null title marks a line that must give no follow-up; its binds are then not looked at.
        const char *title;
        // Only what the tap itself sets is listed here; the loop adds what is inherited from
        // base().
        Json binds;
    } cases[] = {
        {"head in",
         R::headTap(base(), kMeta, {{"Head", "Sales receipts"}}, "in"),
         "Sales receipts",
         {{"_cf_view", "bucket_parties"},
          {"_cf_bucket", "custom"},
          {"_cf_bucket_head", "Sales receipts"},
          {"_cf_direction", "in"}}},
        {"statement line without Dir",
         R::statementTap(base(), kMeta, {{"Head", "Rent"}, {"Particulars", "Rent paid"}}),
         "Rent",
         {{"_cf_view", "bucket_parties"},
          {"_cf_bucket", "custom"},
          {"_cf_bucket_head", "Rent"},
          {"_cf_direction", "out"}}},
        {"statement line in",
         R::statementTap(base(), kMeta, {{"Head", "Loans"}, {"Dir", "in"}}),
         "Loans",
         {{"_cf_view", "bucket_parties"},
          {"_cf_bucket", "custom"},
          {"_cf_bucket_head", "Loans"},
          {"_cf_direction", "in"}}},
        {"nature",
         R::natureTap(base(), kMeta, {{"Nature", "Rent"}}, "out"),
         "Rent · ledger-wise",
         {{"_cf_view", "nature_ledgers"}, {"_cf_nature", "Rent"}, {"_cf_direction", "out"}}},
        {"ledger",
         R::ledgerTap(base(), kMeta, {{"Ledger", "Office Rent"}}),
         "Office Rent · vouchers",
         {{"_cf_view", "nature_vouchers"},
          {"_cf_nature", "Rent"},
          {"_cf_ledger", "Office Rent"},
          {"_cf_direction", "out"}}},
        {"ledger, no direction in meta",
         R::ledgerTap(base(), {{"nature", "Rent"}, {"from", "20241001"}, {"to", "20241231"}},
                      {{"Ledger", "Office Rent"}}),
         "Office Rent · vouchers",
         {{"_cf_view", "nature_vouchers"},
          {"_cf_nature", "Rent"},
          {"_cf_ledger", "Office Rent"},
          {"_cf_direction", "out"}}},
        {"party",
         R::partyTap(base(), kMeta, {{"Party", "Mehta Traders"}}),
         "Mehta Traders · payments",
         {{"_cf_view", "party_vouchers"}, {"party", "Mehta Traders"}}},
        {"strip", R::natureView(base(), kMeta), "What the money was for", {{"_cf_view", "nature"}}},
        {"transfers",
         R::transfersView(base(), kMeta),
         "Own-account transfers · cash ↔ bank",
         {{"_cf_view", "transfers"}}},
        // Totals, less rows, sub-totals and headless lines ask nothing.
        {"head total", R::headTap(base(), kMeta, total, "in"), nullptr, {}},
        {"head less", R::headTap(base(), kMeta, less, "out"), nullptr, {}},
        {"nature total", R::natureTap(base(), kMeta, total, "out"), nullptr, {}},
        {"nature less", R::natureTap(base(), kMeta, less, "out"), nullptr, {}},
        {"ledger total", R::ledgerTap(base(), kMeta, total), nullptr, {}},
        {"party total", R::partyTap(base(), kMeta, total), nullptr, {}},
        {"statement total", R::statementTap(base(), kMeta, {{"Head", "Rent"}, {"TOTAL", 1}}), nullptr, {}},
        {"statement sub", R::statementTap(base(), kMeta, {{"Head", "Rent"}, {"SUB", 1}}), nullptr, {}},
        {"statement no head", R::statementTap(base(), kMeta, {{"Particulars", "Operating"}}), nullptr, {}},
    };
    for (Case &c : cases) {
        SCOPED_TRACE(c.name);
        // This both checks that a follow-up is present or absent as expected and guards the
        // dereferences below. A mismatch ends the whole test, so later cases don't run.
        ASSERT_EQ(c.up.has_value(), c.title != nullptr);
        if (!c.up)
            continue;
        EXPECT_EQ(c.up->title, QString::fromUtf8(c.title));
        // The expected binds are the case's own plus what base() leaves behind. For "nature" that
        // makes _cf_view, _cf_nature and _cf_direction, then keep 7 and party "Old Party"; for
        // "party" the tapped name "Mehta Traders" stands in place of the old one.
        Json expected = c.binds;
        expected["keep"] = 7;
        if (!expected.contains("party"))
            expected["party"] = "Old Party";
        expected.merge_patch(c.binds);
        EXPECT_TRUE(sameBinds(c.up->decoded.binds, expected));
        // One date serves for all cases because each meta used above starts on 20241001, whereas
        // the question starts on 20240401.
        EXPECT_EQ(c.up->decoded.builtin.fromDate, QString("20241001")); // the answer's own period
    }
}

// Rows are read in order and a total is passed over even when it has a Ledger text. With nothing
// but totals, or no rows, there is no ledger to open.
TEST(CashFlowBodyTest, TheOpenLedgerButtonTakesTheFirstLedgerThatIsNotATotal)
{
    EXPECT_EQ(R::openLedgerOf(Json::array({{{"Ledger", "Total"}, {"TOTAL", 1}}})), std::nullopt);
    EXPECT_EQ(R::openLedgerOf(Json::array()), std::nullopt);
    EXPECT_EQ(R::openLedgerOf(Json::array({{{"Ledger", "Rent A"}}, {{"Ledger", "Rent B"}}, {{"TOTAL", 1}}})),
              QString("Rent A"));
}

// The type matters as well as the value. nlohmann::json treats 1 and 1.0 as equal, so a bare
// comparison with 1 would let the 1.0 case through.
TEST(CashFlowTablesTest, OnlyTheIntegerOneIsAFlag)
{
    const std::pair<Json, bool> cases[] = {{1, true},    {1u, true}, {true, false}, {"1", false},
                                           {1.0, false}, {2, false}, {0, false},    {nullptr, false}};
    for (const auto &[value, isFlag] : cases) {
        EXPECT_EQ(R::flag(Json{{"TOTAL", value}}, "TOTAL"), isFlag) << value.dump();
        EXPECT_EQ(R::isTotal(Json{{"TOTAL", value}}), isFlag) << value.dump();
    }
    // A row without the key is an ordinary row, not an error.
    EXPECT_FALSE(R::flag(Json::object(), "TOTAL"));
}

TEST(CashFlowTablesTest, AmountsReadInBracketsOrWithTheMinusSignAsTheRowSays)
{
    // The sign is judged after rounding to the paisa: -0.004 rounds to zero and loses its
    // brackets, while -0.006 rounds to 0.01 and keeps them. Whole rupees show no decimals, others
    // show two.
    const std::pair<double, const char *> paren[] = {{-250, "(₹250)"},    {-1234.5, "(₹1,234.50)"},
                                                     {-0.004, "₹0"},      {0, "₹0"},
                                                     {-0.006, "(₹0.01)"}, {980, "₹980"}};
    for (const auto &[x, text] : paren)
        EXPECT_EQ(R::_cfParen(x), QString::fromUtf8(text)) << x;
    // NaN is neither negative nor positive, so it gets no brackets and must read just as the money
    // formatter writes it.
    EXPECT_EQ(R::_cfParen(std::nan("")), SqlFmt::money(std::nan("")));

    // A Less row shows the magnitude behind one minus sign, so 1200 and -1200 both read −₹1,200.
    // An amount sent as text is read as a number, a missing one as zero, and Less set to true
    // isn't a flag, so that row stays plain.
    const std::pair<Json, const char *> section[] = {
        {{{"Amount", 1200}, {"Less", 1}}, "−₹1,200"},
        {{{"Amount", -1200}, {"Less", 1}}, "−₹1,200"},
        {{{"Amount", "1200"}}, "₹1,200"},
        {{{"Amount", 1200}, {"Less", true}}, "₹1,200"},
        {Json::object(), "₹0"},
    };
    for (const auto &[row, text] : section)
        EXPECT_EQ(R::sectionAmount(row), QString::fromUtf8(text)) << row.dump();

    // A missing share reads as a dash, which keeps it apart from a real share of zero.
    EXPECT_EQ(R::shareText(Json::object()), "—");
    EXPECT_EQ(R::shareText({{"Share", 12.345}}), "12.3%");
}

TEST(CashFlowTablesTest, TheTransfersNoteShowsAboveAPaisaAndCountsItsEntries)
{
    // The limit itself is excluded: 0.01 hides the note and 0.02 shows it. The amount may also
    // arrive as text, and a missing one hides the note.
    const std::pair<Json, bool> shown[] = {{{{"transfers_amt", 0.01}}, false},
                                           {{{"transfers_amt", 0.02}}, true},
                                           {{{"transfers_amt", "5000"}}, true},
                                           {Json::object(), false}};
    for (const auto &[meta, on] : shown)
        EXPECT_EQ(R::showsTransfers(meta), on) << meta.dump();

    // The count is cut to a whole number, not rounded, so 3.9 gives 3. Only 1 takes the singular
    // "entry"; zero and a missing count take "entries".
    const std::pair<Json, const char *> counts[] = {
        {{{"transfers_n", 1}}, " in 1 contra entry · not counted above."},
        {{{"transfers_n", 0}}, " in 0 contra entries · not counted above."},
        {{{"transfers_n", 3.9}}, " in 3 contra entries · not counted above."},
        {Json::object(), " in 0 contra entries · not counted above."},
    };
    for (const auto &[meta, tail] : counts)
        EXPECT_EQ(R::transfersTail(R::transfersCount(meta)), QString::fromUtf8(tail)) << meta.dump();
}

} // namespace zuvo::test
