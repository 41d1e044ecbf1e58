// The outstanding components' plain rules: the age shading of both sides, the home card's strip,
// the age bars and readout, the headline size, the open-bill breakdown and the advances held.

#include "decks/onb_fmt.h"
#include "decks/onb_outstanding_widgets.h"

#include <gtest/gtest.h>

using namespace zuvo;

namespace onb_outstanding_components_test {

// Checks the rules behind the outstanding widgets by calling their static functions directly, with
// no widget or window built. Two small builders make buckets and bills, and the colours, weights,
// texts and counts that come back are compared with worked values. Where one function feeds
// another, as a row count does in the bill breakdown, the test passes the result along the same
// way. The tests share nothing but constant colours, so their order does not matter.
OnbAgeBucket bucket(const QString &label, double amount, int count = 1)
{
    OnbAgeBucket b;
    b.label = label;
    b.amount = amount;
    b.count = count;
    return b;
}

// Both ages are taken as given and not derived from the fixed date, so a test can make a bill 10
// days since billing yet 90 days past due and tell the two clocks apart.
OnbOsBill bill(const QString &ref, double amount, int sinceBill, int pastDue)
{
    return {ref, amount, QStringLiteral("20250601"), sinceBill, pastDue};
}

struct ShadeCase
{
    const char *label;
    // Decides the shade when the label is not a known bracket: "120-180" takes the older shade in
    // a list of 3 buckets and the youngest shade in a list of 1.
    int buckets;
    OnbOsSide side;
    QColor expected;
};

class OnbOutstandingComponentsShade : public ::testing::TestWithParam<ShadeCase>
{
};

// The two sides run in opposite directions. Receivables start at the base colour and fade to the
// tint as they age, while payables start at the tint and deepen to the base.
const QColor kIncome = OnbTheme::base(OnbFamily::income);
const QColor kIncomeTint = OnbTheme::lightShade(OnbFamily::income);
const QColor kExpense = OnbTheme::base(OnbFamily::expense);
const QColor kExpenseTint = OnbTheme::lightShade(OnbFamily::expense);

TEST_P(OnbOutstandingComponentsShade, EachLabelTakesItsSidesShade)
{
    const ShadeCase &c = GetParam();
    // The names are plain "#rrggbb" text, so a failure prints readable colours and alpha plays no
    // part in the match.
    EXPECT_EQ(onbAgeShade(QString::fromUtf8(c.label), c.buckets, c.side).name(), c.expected.name());
}

// Both sides meet in the same dark red at "90+", whatever shade they started from. "Not due" and
// "0-30" share a shade on the receivable side.
INSTANTIATE_TEST_SUITE_P(Labels, OnbOutstandingComponentsShade,
                         ::testing::Values(ShadeCase{"Not due", 5, OnbOsSide::receivable, kIncome},
                                           ShadeCase{"0-30", 5, OnbOsSide::receivable, kIncome},
                                           ShadeCase{"61-90", 5, OnbOsSide::receivable, kIncomeTint},
                                           ShadeCase{"90+", 5, OnbOsSide::receivable,
                                                     QColor(0x99, 0x1B, 0x1B)},
                                           ShadeCase{"0-30", 5, OnbOsSide::payable, kExpenseTint},
                                           ShadeCase{"61-90", 5, OnbOsSide::payable, kExpense},
                                           ShadeCase{"90+", 5, OnbOsSide::payable, QColor(0x99, 0x1B, 0x1B)},
                                           ShadeCase{"120-180", 3, OnbOsSide::receivable, kIncomeTint},
                                           ShadeCase{"120-180", 1, OnbOsSide::receivable, kIncome},
                                           ShadeCase{"120-180", 3, OnbOsSide::payable, kExpense},
                                           ShadeCase{"120-180", 1, OnbOsSide::payable, kExpenseTint}));

TEST(OnbOutstandingComponents, TheHalfwayShadeLiesBetweenBaseAndTint)
{
    const QColor mid = onbAgeShade(QStringLiteral("31-60"), 5, OnbOsSide::receivable);
    // A colour channel is a whole number while the average of two can end in .5, so a difference
    // of one step is allowed.
    EXPECT_NEAR(mid.red(), (kIncome.red() + kIncomeTint.red()) / 2.0, 1);
    EXPECT_NEAR(mid.green(), (kIncome.green() + kIncomeTint.green()) / 2.0, 1);
    const QColor owed = onbAgeShade(QStringLiteral("31-60"), 5, OnbOsSide::payable);
    EXPECT_NEAR(owed.red(), (kExpense.red() + kExpenseTint.red()) / 2.0, 1);
}

TEST(OnbOutstandingComponents, AStripSplitsByWeightAndCaptionsItsShares)
{
    // The third bucket holds less than half a paisa, so it must appear neither as a segment nor in
    // the caption.
    const QList<OnbAgeBucket> buckets{bucket("0-30", 90), bucket("31-60", 10), bucket("61-90", 0.004)};
    const QList<OnbAgeStripSegment> segments = OnbAgeStrip::segments(buckets, OnbOsSide::receivable);
    ASSERT_EQ(segments.size(), 2);
    // Weights are shares in thousandths: 90 of 100 gives 900 and 10 of 100 gives 100.
    EXPECT_EQ(segments[0].weight, 900);
    EXPECT_EQ(segments[1].weight, 100);
    EXPECT_EQ(segments[0].color.name(), kIncome.name());
    EXPECT_EQ(OnbAgeStrip::caption(buckets), QStringLiteral("0-30 90.0%  ·  31-60 10.0%"));
}

TEST(OnbOutstandingComponents, ATinyBucketStillGetsASliverAndANearZeroStripIsATrack)
{
    // 0.02 of a million is far below one thousandth and would round to weight 0, which draws
    // nothing. The floor of 1 keeps the bucket visible.
    const QList<OnbAgeStripSegment> sliver =
        OnbAgeStrip::segments({bucket("0-30", 1000000), bucket("90+", 0.02)}, OnbOsSide::payable);
    ASSERT_EQ(sliver.size(), 2);
    EXPECT_EQ(sliver[1].weight, 1);
    // A strip needs more than one paisa in all. With nothing worth dividing there are no segments
    // and no caption, so no shares are worked out from a near-zero total.
    EXPECT_TRUE(OnbAgeStrip::segments({bucket("0-30", 0.01), bucket("31-60", -0.004)}, OnbOsSide::receivable)
                    .isEmpty());
    EXPECT_TRUE(OnbAgeStrip::caption({bucket("0-30", 0.01)}).isEmpty());
}

TEST(OnbOutstandingComponents, AnEmptyBarReadsADashAndCannotBeOpened)
{
    // 0.005 sits exactly on the half-paisa limit and still counts as empty. The last argument to
    // rows is the selected index, here the first bar.
    const QList<OnbAgeBucket> buckets{bucket("0-30", 100000), bucket("31-60", 0.005), bucket("61-90", 10)};
    const QList<OnbAgeBarRow> rows = OnbAgeBars::rows(OnbOsSide::receivable, buckets, 0);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[1].empty);
    EXPECT_EQ(rows[1].amountText, QStringLiteral("—"));
    EXPECT_EQ(rows[1].fill, 0);
    EXPECT_EQ(rows[1].accessibleName, QStringLiteral("31-60, no outstanding balance"));
    // An empty bar has nothing to open, so it gives a screen reader no hint of an action.
    EXPECT_TRUE(rows[1].accessibleHint.isEmpty());
    EXPECT_EQ(rows[0].accessibleName, QStringLiteral("View customers in 0-30"));
    EXPECT_TRUE(rows[0].selected);
    // Fills are measured against the largest bucket, which is 1. The third bar would be 10 /
    // 100000 = 0.0001 and is raised to a minimum of 0.02.
    EXPECT_DOUBLE_EQ(rows[0].fill, 1);
    // Far smaller than the largest, yet still a visible fill.
    EXPECT_DOUBLE_EQ(rows[2].fill, 0.02);
    EXPECT_EQ(rows[2].amountText, OnbFmt::compact(10));
}

TEST(OnbOutstandingComponents, TappingTheSelectedBarClearsIt)
{
    // The arguments are the tapped index and the current selection. Only a match clears it;
    // another index replaces it, and with no selection the tapped one is taken.
    EXPECT_EQ(OnbAgeBars::tapped(2, 2), std::nullopt);
    EXPECT_EQ(OnbAgeBars::tapped(1, 2), 1);
    EXPECT_EQ(OnbAgeBars::tapped(0, std::nullopt), 0);
}

TEST(OnbOutstandingComponents, TheReadoutNamesTheBracketByItsClock)
{
    const QList<OnbAgeBucket> pastDue{bucket("Not due", 1), bucket("0-30", 1), bucket("31-60", 1)};
    // "Not due" is a state and not a span of days, so it takes no "days overdue" ending.
    EXPECT_EQ(OnbAgeReadout::labelLine(pastDue, 0, OnbAgeClock::pastDue), QStringLiteral("Not due"));
    EXPECT_EQ(OnbAgeReadout::labelLine(pastDue, 2, OnbAgeClock::pastDue),
              QStringLiteral("31-60 days overdue"));
    const QList<OnbAgeBucket> sinceBill{bucket("0-30", 1), bucket("31-60", 1)};
    EXPECT_EQ(OnbAgeReadout::labelLine(sinceBill, 1, OnbAgeClock::sinceBill),
              QStringLiteral("31-60 days old"));
    // Index 2 is one past the end of this two-bucket list. The answer is an empty line, not a read
    // outside the list.
    EXPECT_TRUE(OnbAgeReadout::labelLine(sinceBill, 2, OnbAgeClock::sinceBill).isEmpty());
    EXPECT_EQ(OnbAgeReadout::countText(1), QStringLiteral("1 bill"));
    EXPECT_EQ(OnbAgeReadout::countText(1200), QStringLiteral("1,200 bills"));
}

TEST(OnbOutstandingComponents, TheHeadlineShrinksBelowA360WideScreen)
{
    // 360 itself still gets the full size; the smaller one starts at 359.
    EXPECT_EQ(OnbCompactHero::fontSizeFor(360), 34);
    EXPECT_EQ(OnbCompactHero::fontSizeFor(359), 27);
}

TEST(OnbOutstandingComponents, EightBillsListSixWithLoadTwoMore)
{
    // With no row count chosen yet the list starts at 6, and it can't go above the number of
    // bills.
    EXPECT_EQ(OnbOsBillBreakdown::listed(std::nullopt, 8), 6);
    EXPECT_EQ(OnbOsBillBreakdown::loadMore(6, 8), QStringLiteral("Load 2 more"));
    EXPECT_TRUE(OnbOsBillBreakdown::controlsShown(6, 8));
    EXPECT_TRUE(OnbOsBillBreakdown::caption(6, 8, OnbAgeClock::pastDue)
                    .startsWith(QStringLiteral("Showing the 6 oldest of 8. ")));
    // The enlarged count goes back through listed, which brings it to the 8 bills there are. Using
    // it without that step could ask for rows that don't exist.
    const int afterTap = OnbOsBillBreakdown::listed(OnbOsBillBreakdown::afterLoadMore(6), 8);
    EXPECT_EQ(afterTap, 8);
    EXPECT_TRUE(OnbOsBillBreakdown::loadMore(afterTap, 8).isEmpty());
    EXPECT_FALSE(OnbOsBillBreakdown::controlsShown(afterTap, 8));
    // Once every bill is listed the "Showing the 6 oldest" lead is dropped and only the settlement
    // and clock sentences remain.
    EXPECT_EQ(
        OnbOsBillBreakdown::caption(afterTap, 8, OnbAgeClock::pastDue),
        QStringLiteral("Receipts already set against the oldest bill first, so these add up to the balance "
                       "above. Age counted from each bill's due date."));
    // Twelve bills keep the row-count menu even once all are listed.
    EXPECT_TRUE(OnbOsBillBreakdown::controlsShown(12, 12));
    // A step adds at most 6 rows: 6 remain of 12, while above only 2 remained of 8.
    EXPECT_EQ(OnbOsBillBreakdown::loadMore(6, 12), QStringLiteral("Load 6 more"));
    EXPECT_EQ(OnbOsBillBreakdown::header(1), QStringLiteral("1 open bill"));
}

TEST(OnbOutstandingComponents, BillNotesFollowTheClock)
{
    // Under the past-due clock the 5 days since billing are ignored. Zero days past due means not
    // due yet, and lateness starts at 1.
    EXPECT_EQ(OnbOsBillBreakdown::ageNote(bill("A", 1, 5, 0), OnbAgeClock::pastDue),
              QStringLiteral(" · not due yet"));
    EXPECT_EQ(OnbOsBillBreakdown::ageNote(bill("A", 1, 5, 1), OnbAgeClock::pastDue),
              QStringLiteral(" · 1 days late"));
    // A bill raised on the as-on day gets no note at all, so the row does not say "0 days old".
    EXPECT_EQ(OnbOsBillBreakdown::ageNote(bill("A", 1, 0, 0), OnbAgeClock::sinceBill), QString());
    EXPECT_EQ(OnbOsBillBreakdown::ageNote(bill("A", 1, 45, 0), OnbAgeClock::sinceBill),
              QStringLiteral(" · 45 days old"));
}

TEST(OnbOutstandingComponents, WithNoClockBillsSortBySinceBillAndNoClockSentence)
{
    // "young" is the newest bill but the most overdue, so the two clocks must put it at opposite
    // ends. The two 80-day bills differ only in amount, which settles the tie with the larger
    // first.
    const QList<OnbOsBill> bills{bill("young", 500, 10, 90), bill("old", 100, 80, 0),
                                 bill("oldBig", 200, 80, 0)};
    QStringList refs;
    for (const OnbOsBill &b : OnbOsBillBreakdown::ordered(bills, std::nullopt))
        refs << b.reference;
    EXPECT_EQ(refs, (QStringList{"oldBig", "old", "young"}));
    refs.clear();
    for (const OnbOsBill &b : OnbOsBillBreakdown::ordered(bills, OnbAgeClock::pastDue))
        refs << b.reference;
    EXPECT_EQ(refs.first(), QStringLiteral("young"));
    EXPECT_EQ(
        OnbOsBillBreakdown::caption(3, 3, std::nullopt),
        QStringLiteral(
            "Receipts already set against the oldest bill first, so these add up to the balance above."));
}

TEST(OnbOutstandingComponents, AdvancesListThreeAndCountTheRest)
{
    // Three advances are listed by name, so 5 leave 2 others and 4 leave 1, in the singular. At 3
    // nothing is left over and the line is empty.
    EXPECT_EQ(OnbCreditSide::moreLine(5), QStringLiteral("and 2 others"));
    EXPECT_EQ(OnbCreditSide::moreLine(4), QStringLiteral("and 1 other"));
    EXPECT_TRUE(OnbCreditSide::moreLine(3).isEmpty());
}

} // namespace onb_outstanding_components_test
