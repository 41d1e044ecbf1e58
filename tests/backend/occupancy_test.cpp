// The places the stand-in shares between workspaces, and the bytes of the results it holds.

#include "occupancy.h"

#include <gtest/gtest.h>

using namespace backend;

namespace {

TEST(FairShare, KeysWithNothingRunningFindAPlaceOthersTheirShare)
{
    FairShare share(8); // the last two places are kept for keys holding none
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(share.enter("a")) << i;
    EXPECT_FALSE(share.enter("a"));
    EXPECT_TRUE(share.enter("b"));
    EXPECT_FALSE(share.enter("b"));
    EXPECT_TRUE(share.enter("c"));
    EXPECT_FALSE(share.enter("d")); // all taken
    // With three keys running, each gets no more than a third.
    for (int i = 0; i < 4; ++i)
        share.leave("a");
    EXPECT_TRUE(share.enter("b"));
    EXPECT_FALSE(share.enter("b"));
    EXPECT_FALSE(share.enter("a"));
    EXPECT_TRUE(share.enter("c"));
    // A key that let go of all its places is new again.
    share.leave("c");
    share.leave("c");
    EXPECT_TRUE(share.enter("d"));
}

TEST(ByteBudget, TakesWhatFitsAndGetsItBack)
{
    ByteBudget budget(100);
    EXPECT_TRUE(budget.take(60));
    EXPECT_FALSE(budget.take(41));
    EXPECT_TRUE(budget.take(40));
    budget.give(60);
    EXPECT_TRUE(budget.take(60));
}

} // namespace
