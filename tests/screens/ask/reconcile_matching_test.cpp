// The worksheet's suggested matching: exact amounts first, then the oldest bills first, and what
// lands on no bill as an advance.
#include "screens/ask/bodies/rav_oze_reconcile_matching.h"

#include <gtest/gtest.h>

namespace zuvo::test {

namespace reconcile_matching_test {

using M = RavOzeReconcileMatching;
using C = M::Clearance;

} // namespace reconcile_matching_test

using namespace reconcile_matching_test;

// The rows fix the two passes: the whole exact pass runs before any amount is spread, and both
// take the oldest first.
TEST(ReconcileWorksheetTest, ExactAmountsPairFirstAndTheRestClearTheOldestBills)
{
    struct Case
    {
        const char *name;
        std::vector<M::Bill> bills;
        std::vector<M::Money> money;
        // Listed in the order they are made, with money an index into the input list. In the first
        // row the 5000 of 1 April (index 1) takes B2 exactly, then index 0 clears B1 with 3000.
        std::vector<M::Pairing> pairings;
        // What is left of the money after the bills: in the first row 5000 + 5000 − 8000 = 2000.
        double advance;
        // Counts bills cleared in full, not touched. In the small item row B1 gets 1000 + 2000 of
        // its 3000, while B2 gets 500 of 2000 and stays open, so the count is one.
        int cleared;
    } cases[] = {
        {"exact, then FIFO with an advance",
         {{"B1", 3000}, {"B2", 5000}},
         {{"20250402", 5000}, {"20250401", 5000}},
         {{1, true, {C{"B2", 5000}}}, {0, false, {C{"B1", 3000}}}},
         2000,
         2},
        {"two equal bills: the exact pass takes the older",
         {{"Old", 4000}, {"New", 4000}},
         {{"20250401", 4000}},
         {{0, true, {C{"Old", 4000}}}},
         0,
         1},
        {"within half a paisa pairs exactly",
         {{"B", 10000.005}},
         {{"20250401", 10000}},
         {{0, true, {C{"B", 10000}}}},
         0,
         1},
        {"two paise off is FIFO, and leaves the bill open",
         {{"B", 10000.02}},
         {{"20250401", 10000}},
         {{0, false, {C{"B", 10000}}}},
         0,
         0},
        {"a small item leaves the oldest bill open and the next continues on it",
         {{"B1", 3000}, {"B2", 2000}},
         {{"20250401", 1000}, {"20250402", 2500}},
         {{0, false, {C{"B1", 1000}}}, {1, false, {C{"B1", 2000}, C{"B2", 500}}}},
         0,
         1},
        {"no bills: every rupee an advance",
         {},
         {{"", 700}, {"20250401", 300}},
         {{0, false, {}}, {1, false, {}}},
         1000,
         0},
        {"no money: nothing pairs", {{"B", 100}}, {}, {}, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const M::Result r = M::match(c.bills, c.money);
        // Fatal, since the loop below indexes both lists by the expected size.
        ASSERT_EQ(r.pairings.size(), c.pairings.size());
        for (std::size_t i = 0; i < c.pairings.size(); ++i) {
            EXPECT_EQ(r.pairings[i].money, c.pairings[i].money) << i;
            EXPECT_EQ(r.pairings[i].exact, c.pairings[i].exact) << i;
            ASSERT_EQ(r.pairings[i].clearances.size(), c.pairings[i].clearances.size()) << i;
            for (std::size_t k = 0; k < c.pairings[i].clearances.size(); ++k) {
                EXPECT_EQ(r.pairings[i].clearances[k].ref, c.pairings[i].clearances[k].ref);
                // The tolerance only absorbs floating point noise; it is far below the half paisa
                // that decides an exact pair.
                EXPECT_NEAR(r.pairings[i].clearances[k].amount, c.pairings[i].clearances[k].amount, 1e-6);
            }
        }
        EXPECT_NEAR(r.advance, c.advance, 1e-6);
        EXPECT_EQ(r.clearedBills, c.cleared);
    }
}

} // namespace zuvo::test
