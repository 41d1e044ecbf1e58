// The places the stand-in shares between workspaces, and the bytes of the results it holds.

#include "occupancy.h"
#include "read_lanes.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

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

TEST(ReadLanes, AFloodingWorkspaceReadsInItsOwnLaneAndTheOthersKeepTheirs)
{
    using Place = ReadLanes::Place;
    ReadLanes lanes(8); // two places for the heavy lane, six for the others
    {
        Place first(lanes, "flood");
        ASSERT_TRUE(first.taken());
        EXPECT_FALSE(first.heavy());
        first.cutOff(); // e.g. its result passed the size cap
    }
    EXPECT_TRUE(lanes.heavy("flood", ReadLanes::Clock::now()));
    std::vector<std::unique_ptr<Place>> flood, honest;
    for (int i = 0; i < 10; ++i)
        if (auto p = std::make_unique<Place>(lanes, "flood"); p->taken())
            flood.push_back(std::move(p));
    ASSERT_EQ(flood.size(), 2u);
    for (const auto &p : flood)
        EXPECT_TRUE(p->heavy());
    // However many the flood sends, the six others stay: five for one workspace, the last kept for
    // a workspace holding none.
    for (const char *workspace : {"a", "a", "a", "a", "a", "a", "b", "c"})
        if (auto p = std::make_unique<Place>(lanes, workspace); p->taken())
            honest.push_back(std::move(p));
    EXPECT_EQ(honest.size(), 6u);
    for (const auto &p : honest)
        EXPECT_FALSE(p->heavy());
    // The mark goes once the flood has been quiet for its time.
    flood.clear();
    EXPECT_FALSE(
        lanes.heavy("flood", ReadLanes::Clock::now() + ReadLanes::kRemembered + std::chrono::seconds(1)));
}

TEST(ReadLanes, AReadStillRunningPastItsTimeMarksItsWorkspace)
{
    ReadLanes lanes(8);
    const auto now = ReadLanes::Clock::now();
    const ReadLanes::Place slow(lanes, "slow", now - ReadLanes::kHeavyRead - std::chrono::milliseconds(1));
    ASSERT_TRUE(slow.taken());
    EXPECT_TRUE(lanes.heavy("slow", now));
    EXPECT_FALSE(lanes.heavy("quick", now));
    const ReadLanes::Place next(lanes, "slow");
    EXPECT_TRUE(next.heavy());
}

// Workspaces not yet known to flood take every quick place with reads that do not end; a read that
// reaches kHeavyRead there moves to the heavy lane, or must end when that is full, so the quick
// places come back to the others.
TEST(ReadLanes, ReadsPastTheirTimeLeaveTheQuickPlacesToTheOthers)
{
    using Place = ReadLanes::Place;
    ReadLanes lanes(6); // two heavy places, four quick ones
    const auto start = ReadLanes::Clock::now();
    std::vector<std::unique_ptr<Place>> flood;
    for (const char *workspace : {"f0", "f1", "f2", "f3"}) {
        flood.push_back(std::make_unique<Place>(lanes, workspace, start));
        ASSERT_TRUE(flood.back()->taken());
        EXPECT_EQ(flood.back()->lightUntil(), start + ReadLanes::kHeavyRead);
    }
    EXPECT_FALSE(Place(lanes, "honest", start).taken()); // the flood holds every quick place

    const auto due = start + ReadLanes::kHeavyRead;
    EXPECT_TRUE(flood[0]->moveToHeavy(due));
    EXPECT_TRUE(flood[1]->moveToHeavy(due));
    EXPECT_TRUE(flood[1]->heavy());
    EXPECT_EQ(flood[1]->lightUntil(), ReadLanes::Clock::time_point::max());
    EXPECT_FALSE(flood[2]->moveToHeavy(due)); // no heavy place left: that read ends
    flood[2].reset();
    EXPECT_TRUE(lanes.heavy("f2", due));

    // Three quick places are free again, and a flooding workspace's next read is no longer quick.
    std::vector<std::unique_ptr<Place>> honest;
    for (const char *workspace : {"honest", "honest", "other"}) {
        honest.push_back(std::make_unique<Place>(lanes, workspace, due));
        EXPECT_TRUE(honest.back()->taken()) << workspace;
        EXPECT_FALSE(honest.back()->heavy());
    }
    EXPECT_FALSE(Place(lanes, "f0", due).taken()); // the heavy lane is full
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
