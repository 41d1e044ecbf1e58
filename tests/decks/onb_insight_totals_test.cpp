// The totals the Collections and Outflow pages draw from a snapshot, over small hand-made replies.

#include "decks/onb_collections.h"
#include "decks/onb_outflow.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace zuvo;

namespace onb_insight_totals_test {

// Checks the sums the collections and outflow snapshots derive from their lists, mostly over
// objects filled in by the small builders here. The collections tests go from one party to the
// totals over parties, then to the money left beyond the listed weeks, which never falls below
// zero. The outflow tests check which seven-day week an item falls in, and how money in the week
// totals that no item names is added to the vendors. Each test builds its own snapshot, so their
// order does not matter.
OnbChaseBill bill(double amount, OnbBillStanding standing, bool leftover = false)
{
    OnbChaseBill b;
    b.amount = amount;
    b.standing = standing;
    b.leftover = leftover;
    return b;
}

// Every party gets the same name, and the snapshot sums still count two such parties separately.
OnbChaseParty party(QList<OnbChaseBill> bills, double unbilled = 0)
{
    OnbChaseParty p;
    p.name = QStringLiteral("Party");
    p.bills = std::move(bills);
    p.unbilledAmount = unbilled;
    return p;
}

// Entries carry an amount and nothing else, which is all that the week's total needs.
OnbChaseWeek week(std::initializer_list<double> amounts)
{
    OnbChaseWeek w;
    for (double a : amounts) {
        OnbChaseWeekEntry e;
        e.amount = a;
        w.entries.append(e);
    }
    return w;
}

TEST(OnbInsightTotals, PartySplitsItsBillsByStandingAndLeftover)
{
    // The second late bill is a leftover, so the expected values show whether leftovers are kept
    // out of the figures by standing.
    const OnbChaseParty p = party({bill(100, OnbBillStanding::late), bill(50, OnbBillStanding::late, true),
                                   bill(30, OnbBillStanding::dueNow)},
                                  20);
    // 100 and not 150: the leftover of 50 is late too, but counts only under the leftovers.
    EXPECT_DOUBLE_EQ(p.amountFor(OnbBillStanding::late), 100);
    EXPECT_DOUBLE_EQ(p.amountFor(OnbBillStanding::dueNow), 30);
    // A standing with no bills gives zero.
    EXPECT_DOUBLE_EQ(p.amountFor(OnbBillStanding::veryLate), 0);
    ASSERT_EQ(p.billsFor(OnbBillStanding::late).size(), 1);
    ASSERT_EQ(p.leftovers().size(), 1);
    EXPECT_DOUBLE_EQ(p.leftovers().front().amount, 50);
    EXPECT_DOUBLE_EQ(p.leftoverAmount(), 50);
    // The whole party: 100 + 30 by standing, 50 leftover and 20 unbilled.
    EXPECT_DOUBLE_EQ(p.amount(), 200);
}

TEST(OnbInsightTotals, BillsKeepReplyOrderWithinAStanding)
{
    // Very late bills stand on both sides of a late one, so the filter must skip without
    // reordering. The fourth is a leftover and must not appear.
    OnbChaseParty p = party({bill(1, OnbBillStanding::veryLate), bill(2, OnbBillStanding::late),
                             bill(3, OnbBillStanding::veryLate), bill(4, OnbBillStanding::veryLate, true)});
    const QList<OnbChaseBill> veryLate = p.billsFor(OnbBillStanding::veryLate);
    // Stops here on a wrong size, because the next lines index the list.
    ASSERT_EQ(veryLate.size(), 2);
    EXPECT_DOUBLE_EQ(veryLate[0].amount, 1);
    EXPECT_DOUBLE_EQ(veryLate[1].amount, 3);
}

TEST(OnbInsightTotals, SnapshotSumsOverParties)
{
    OnbCollectionsSnapshot s;
    s.parties = {party({bill(100, OnbBillStanding::late), bill(50, OnbBillStanding::late, true)}, 20),
                 party({bill(300, OnbBillStanding::dueNow)}, 5)};
    s.weeks = {week({100, 20}), week({200})};
    // 100 + 50 + 20 from the first party and 300 + 5 from the second.
    EXPECT_DOUBLE_EQ(s.openTotal(), 475);
    // A leftover counts as an open bill; the unbilled amounts do not.
    EXPECT_EQ(s.billsOpen(), 3);
    EXPECT_DOUBLE_EQ(s.unbilledTotal(), 25);
    EXPECT_DOUBLE_EQ(s.leftoverTotal(), 50);
    EXPECT_DOUBLE_EQ(s.weeks[0].total(), 120);
    // 475 - 320 - 50 - 25
    EXPECT_DOUBLE_EQ(s.beyondWindow(), 80);
}

TEST(OnbInsightTotals, EmptyCollectionsGiveZerosEverywhere)
{
    // A default snapshot and one parsed from an empty JSON object must agree, so a reply without
    // fields reads as zeros.
    for (const OnbCollectionsSnapshot &s :
         {OnbCollectionsSnapshot{}, OnbCollectionsSnapshot::fromJson(Json::object())}) {
        EXPECT_EQ(s.openTotal(), 0);
        EXPECT_EQ(s.billsOpen(), 0);
        EXPECT_EQ(s.unbilledTotal(), 0);
        EXPECT_EQ(s.leftoverTotal(), 0);
        EXPECT_EQ(s.beyondWindow(), 0);
    }
    EXPECT_EQ(party({}).amount(), 0);
    EXPECT_EQ(OnbChaseWeek{}.total(), 0);
}

struct BeyondCase
{
    const char *name;
    // Five doubles filled by position, so two swapped values in a row still compile; the last is
    // the expected result.
    double billAmount, unbilled, leftover, weekTotal, beyond;
};

class OnbInsightBeyondWindow : public ::testing::TestWithParam<BeyondCase>
{
};

TEST_P(OnbInsightBeyondWindow, NeverNegative)
{
    const BeyondCase &c = GetParam();
    OnbCollectionsSnapshot s;
    s.parties = {
        party({bill(c.billAmount, OnbBillStanding::late), bill(c.leftover, OnbBillStanding::late, true)},
              c.unbilled)};
    s.weeks = {week({c.weekTotal})};
    // The leftover and unbilled amounts are part of the open total and are then taken off again,
    // so what remains is the ordinary bill less the week, floored at zero.
    EXPECT_EQ(s.beyondWindow(), c.beyond);
    // Negative zero equals zero in the line above, so the sign bit needs its own check.
    EXPECT_FALSE(std::signbit(s.beyondWindow()));
}

// Inside this namespace the name hides the C library's nan function.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Traced for someBeyond: 100 + 10 + 10 is open, less 60 in the week, 10 leftover and 10 unbilled,
// leaves 40. For weeksExceed the same sum gives 120 - 150 - 20 = -50, floored to 0. An amount that
// is not a number also ends as 0 instead of spreading.
INSTANTIATE_TEST_SUITE_P(OnbInsightTotals, OnbInsightBeyondWindow,
                         ::testing::Values(BeyondCase{"weeksCoverAll", 100, 0, 0, 100, 0},
                                           BeyondCase{"weeksExceed", 100, 10, 10, 150, 0},
                                           BeyondCase{"leftoverAndUnbilledTipIt", 10, 500, 500, 20, 0},
                                           BeyondCase{"notANumber", nan, 0, 0, 0, 0},
                                           BeyondCase{"someBeyond", 100, 10, 10, 60, 40}),
                         [](const auto &info) { return std::string(info.param.name); });

// The class defaults to vendors, so tests about dates can leave it out. The date becomes the start
// of that day in local time.
OnbOutflowItem item(double amount, QDate date, OnbOutflowClass cls = OnbOutflowClass::vendors)
{
    OnbOutflowItem i;
    i.name = date.toString(Qt::ISODate);
    i.amount = amount;
    i.date = date.startOfDay();
    i.cls = cls;
    return i;
}

TEST(OnbInsightTotals, WeeksStartTheDayAfterAsOf)
{
    OnbOutflowSnapshot s;
    // The as-of day belongs to no week: week 0 is 2 to 8 March, week 1 is 9 to 15 March.
    s.asOf = QDate(2024, 3, 1).startOfDay();
    for (int day = 1; day <= 16; ++day)
        s.items.append(item(day, QDate(2024, 3, day)));
    // A day before the as-of date, which must not be counted into week 0.
    s.items.append(item(99, QDate(2024, 2, 28)));
    // Keeps only the day of the month; the loop at the end compares whole dates, so the right day
    // in a wrong month is caught too.
    const auto days = [](const QList<OnbOutflowItem> &items) {
        QList<int> out;
        for (const OnbOutflowItem &i : items)
            out.append(i.date.date().day());
        return out;
    };
    EXPECT_EQ(days(s.itemsInWeek(0)), (QList<int>{2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(days(s.itemsInWeek(1)), (QList<int>{9, 10, 11, 12, 13, 14, 15}));
    // The last item added is on the 16th, so the third week holds one day.
    EXPECT_EQ(days(s.itemsInWeek(2)), QList<int>{16});
    for (int w = 0; w < 3; ++w) {
        for (const OnbOutflowItem &i : s.itemsInWeek(w))
            EXPECT_GT(i.date.date(), QDate(2024, 3, 1)) << w;
    }
}

TEST(OnbInsightTotals, OutflowTotalsAndTheUnnamedRest)
{
    struct Case
    {
        const char *name;
        QList<double> weekTotals;
        double vendors, people;
        double total, unnamed, vendorsTotal, peopleTotal;
    };
    // In weeksAboveNamed the weeks give 13000 and the items 12000, so 1000 is unnamed and lifts
    // vendors from 7000 to 8000. In weeksBelowNamed the items exceed the weeks by 2000; the
    // unnamed part stays 0 and vendors are not reduced. A week total that is not a number passes
    // into the total but leaves the unnamed part at 0.
    const Case cases[] = {
        {"weeksBelowNamed", {4000, 6000}, 7000, 5000, 10000, 0, 7000, 5000},
        {"weeksAboveNamed", {4000, 9000}, 7000, 5000, 13000, 1000, 8000, 5000},
        {"noWeeks", {}, 300, 0, 0, 0, 300, 0},
        {"notANumber", {nan}, 300, 0, nan, 0, 300, 0},
    };
    for (const Case &c : cases) {
        OnbOutflowSnapshot s;
        s.asOf = QDate(2024, 3, 1).startOfDay();
        s.weekTotals = c.weekTotals;
        s.items = {item(c.vendors, QDate(2024, 3, 4)),
                   item(c.people, QDate(2024, 3, 5), OnbOutflowClass::people)};
        // NaN is not equal to itself, so that case needs its own check.
        if (std::isnan(c.total))
            EXPECT_TRUE(std::isnan(s.total())) << c.name;
        else
            EXPECT_DOUBLE_EQ(s.total(), c.total) << c.name;
        EXPECT_EQ(s.unnamed(), c.unnamed) << c.name;
        EXPECT_DOUBLE_EQ(s.totalFor(OnbOutflowClass::vendors), c.vendorsTotal) << c.name;
        EXPECT_DOUBLE_EQ(s.totalFor(OnbOutflowClass::people), c.peopleTotal) << c.name;
        // No item is locked here, and the unnamed money must not land in this class.
        EXPECT_EQ(s.totalFor(OnbOutflowClass::locked), 0) << c.name;
        // Adds up the listed items whatever their class, without the week totals.
        EXPECT_DOUBLE_EQ(OnbOutflowSnapshot::namedIn(s.items), c.vendors + c.people) << c.name;
    }
}

TEST(OnbInsightTotals, OutflowIsEmptyOnlyWithNoItemsAndNoSpread)
{
    struct Case
    {
        bool withItem;
        double spread;
        bool empty;
    };
    // A spread counts as content only above zero, so -5 with no items is still empty. One item is
    // enough even when the spread is 0.
    for (const Case &c :
         {Case{false, 0, true}, Case{false, -5, true}, Case{false, 1500, false}, Case{true, 0, false}}) {
        OnbOutflowSnapshot s;
        s.spread = c.spread;
        if (c.withItem)
            s.items.append(item(10, QDate(2024, 3, 4)));
        EXPECT_EQ(s.isEmpty(), c.empty) << c.withItem << " " << c.spread;
    }
    // The spread arrives as a JSON string and must be read as a number, otherwise the snapshot
    // would look empty.
    const OnbOutflowSnapshot parsed = OnbOutflowSnapshot::fromJson(Json{{"spread", "1500"}});
    EXPECT_FALSE(parsed.isEmpty());
    EXPECT_TRUE(OnbOutflowSnapshot::fromJson(Json::object()).isEmpty());
}

} // namespace onb_insight_totals_test
