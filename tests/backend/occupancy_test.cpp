// The places the stand-in shares between callers: a caller with nothing running always finds one
// while any is free; one already running finds another only while half are free.

#include "occupancy.h"

#include <gtest/gtest.h>

using namespace backend;

namespace {

TEST(FairShare, FirstPlacesTakeTheWholeTotalFurtherOnesHalf)
{
    FairShare share(4);
    EXPECT_TRUE(share.enter(false));
    EXPECT_TRUE(share.enter(false));
    EXPECT_FALSE(share.enter(false)); // half taken: only callers with nothing running now
    EXPECT_TRUE(share.enter(true));
    EXPECT_TRUE(share.enter(true));
    EXPECT_FALSE(share.enter(true)); // all taken
    share.leave();
    EXPECT_FALSE(share.enter(false));
    EXPECT_TRUE(share.enter(true));
    for (int i = 0; i < 3; ++i)
        share.leave();
    EXPECT_TRUE(share.enter(false));
}

TEST(Occupancy, SeatsTellHowManyTheKeyHeldBefore)
{
    Occupancy byUser;
    const Seat first(byUser, "a", 2), second(byUser, "a", 2), other(byUser, "b", 2);
    EXPECT_EQ(first.held(), 0);
    EXPECT_EQ(second.held(), 1);
    EXPECT_EQ(other.held(), 0);
    const Seat third(byUser, "a", 2);
    EXPECT_FALSE(third.taken());
    EXPECT_EQ(third.held(), 2);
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
