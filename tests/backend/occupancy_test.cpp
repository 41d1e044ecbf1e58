// The places the stand-in shares between workspaces, the bytes of the results it holds, and the
// engines' turns.

#include "occupancy.h"
#include "rav_oze/engine_turns.h"
#include "read_lanes.h"

#include <condition_variable>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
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

// Known to read quickly (the backend keeps its last idle connections for such callers) from a quick
// read on, until a read of it is heavy or it is quiet past kRemembered.
TEST(ReadLanes, AWorkspaceIsKnownQuickFromAQuickReadUntilAHeavyOne)
{
    using std::chrono::hours;
    ReadLanes lanes(8);
    const auto t = ReadLanes::Clock::now();
    EXPECT_FALSE(lanes.quick("honest", t)); // new to the server
    {
        // Started "later" than it ends, so it is quick however long this test takes.
        const ReadLanes::Place quick(lanes, "honest", t + hours(1));
        ASSERT_TRUE(quick.taken());
    }
    EXPECT_TRUE(lanes.quick("honest"));
    EXPECT_FALSE(lanes.quick("other", t));
    EXPECT_FALSE(lanes.quick("honest", ReadLanes::Clock::now() + ReadLanes::kRemembered));
    {
        ReadLanes::Place cut(lanes, "honest", t + hours(1));
        cut.cutOff(); // e.g. its result passed the size cap
    }
    EXPECT_FALSE(lanes.quick("honest", t));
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

// However a workspace is first known to flood (a read of it cut off while its statement still
// runs, a call that only a flood sends, or one more read asked for while it holds its share of the
// quick places with reads each past kSlowRead), its other reads leave the quick places then, not
// each at its own kHeavyRead; an honest workspace's burst beside it (the phone's five figures at
// once, and a sixth asked with them past its share) keeps its quick places and is marked by nothing.
// The places start "later" than the test looks at them, so no read of the test reaches kHeavyRead
// however long it takes.
enum class FirstSign
{
    readCutOff,
    floodOnlyCall,
    slowReadsPastShare,
};

class ReadLanesMark : public ::testing::TestWithParam<FirstSign>
{
};

TEST_P(ReadLanesMark, AWorkspaceKnownToFloodLeavesEveryQuickPlaceAtOnce)
{
    using Place = ReadLanes::Place;
    ReadLanes lanes(30); // ten heavy places, twenty quick ones, fifteen kept
    const auto t = ReadLanes::Clock::now() + std::chrono::hours(1);
    std::vector<std::unique_ptr<Place>> honest, flood, others;
    for (int i = 0; i < 5; ++i) {
        honest.push_back(std::make_unique<Place>(lanes, "honest", t));
        ASSERT_TRUE(honest.back()->taken()) << i;
    }
    // Five workspaces reading: four quick places are a share.
    for (const char *workspace : {"o1", "o2", "o3"}) {
        others.push_back(std::make_unique<Place>(lanes, workspace, t));
        ASSERT_TRUE(others.back()->taken()) << workspace;
    }
    for (int i = 0; i < 4; ++i) {
        flood.push_back(std::make_unique<Place>(lanes, "flood", t));
        ASSERT_TRUE(flood.back()->taken()) << i;
        ASSERT_FALSE(flood.back()->heavy());
    }
    EXPECT_EQ(flood[1]->lightUntil(), t + ReadLanes::kHeavyRead); // nothing known of it yet

    std::optional<Place> more;
    if (GetParam() == FirstSign::readCutOff) {
        flood[0]->cutOff(); // its place still held: the server has not stopped the statement yet
    } else if (GetParam() == FirstSign::floodOnlyCall) {
        lanes.markHeavy("flood");
    } else {
        // Asked with the burst, past its share: refused a place, marked by nothing.
        EXPECT_FALSE(Place(lanes, "honest", t).taken());
        EXPECT_FALSE(Place(lanes, "flood", t + ReadLanes::kSlowRead - std::chrono::milliseconds(1)).taken());
        EXPECT_EQ(flood[1]->lightUntil(), t + ReadLanes::kHeavyRead);
        more.emplace(lanes, "flood", t + ReadLanes::kSlowRead);
        EXPECT_TRUE(more->heavy()); // its reads are a flood's from here
    }
    for (size_t i = 1; i < flood.size(); ++i) {
        EXPECT_LT(flood[i]->lightUntil(), t) << i; // not t + kHeavyRead
        EXPECT_TRUE(flood[i]->moveToHeavy()) << i;
    }
    EXPECT_TRUE(Place(lanes, "flood").heavy());

    for (const auto &p : honest) {
        EXPECT_FALSE(p->heavy());
        EXPECT_EQ(p->lightUntil(), t + ReadLanes::kHeavyRead);
    }
    EXPECT_FALSE(lanes.heavy("honest", ReadLanes::Clock::now()));
    honest.clear();
    EXPECT_TRUE(lanes.quick("honest"));
    EXPECT_FALSE(Place(lanes, "honest", t).heavy());
}

INSTANTIATE_TEST_SUITE_P(Signs, ReadLanesMark,
                         ::testing::Values(FirstSign::readCutOff, FirstSign::floodOnlyCall,
                                           FirstSign::slowReadsPastShare),
                         [](const auto &info) {
                             return info.param == FirstSign::readCutOff      ? "ReadCutOff"
                                    : info.param == FirstSign::floodOnlyCall ? "FloodOnlyCall"
                                                                             : "SlowReadsPastShare";
                         });

// Steps against one budget of 6,400 bytes: 100 is a key's small share, 1,600 the reserve only small
// holders take, 4,800 what the others share equally.
struct BudgetStep
{
    const char *key;
    long bytes; // taken when positive, given back when negative
    bool taken;
};

// Workspaces new to the server take every quick place at once; one whose last read ended quickly
// still finds the places kept for it, until a read of it is heavy.
TEST(ReadLanes, AWorkspaceKnownToReadQuicklyKeepsPlacesBesideNewOnes)
{
    using Place = ReadLanes::Place;
    ReadLanes lanes(8); // two heavy places, six quick ones, four kept
    const auto t = ReadLanes::Clock::now();
    {
        // Started "later" than it ends, so it is quick however long this test takes.
        const Place quick(lanes, "honest", t + std::chrono::hours(1));
        ASSERT_TRUE(quick.taken());
    }
    std::vector<std::unique_ptr<Place>> places;
    for (const char *workspace : {"n0", "n1", "n2", "n3", "n4", "n5"}) {
        places.push_back(std::make_unique<Place>(lanes, workspace, t));
        ASSERT_TRUE(places.back()->taken()) << workspace;
        EXPECT_FALSE(places.back()->kept());
    }
    EXPECT_FALSE(Place(lanes, "stranger", t).taken());
    // Shared as any lane: the last kept place stays for a workspace holding none.
    for (int i = 0; i < 3; ++i) {
        places.push_back(std::make_unique<Place>(lanes, "honest", t));
        ASSERT_TRUE(places.back()->taken()) << i;
        EXPECT_TRUE(places.back()->kept());
        EXPECT_EQ(places.back()->lightUntil(), t + ReadLanes::kHeavyRead);
    }
    EXPECT_FALSE(Place(lanes, "honest", t).taken());

    // A kept read still running at its time leaves for the heavy lane, and the workspace with it.
    const auto due = t + ReadLanes::kHeavyRead;
    EXPECT_TRUE(places.back()->moveToHeavy(due));
    places.pop_back(); // a kept place is free again, but not for a heavy workspace
    const Place next(lanes, "honest", due);
    ASSERT_TRUE(next.taken());
    EXPECT_TRUE(next.heavy());
}

TEST(ByteBudget, AFloodingWorkspaceExhaustsItsOwnShareNeverTheSmallReadsRoom)
{
    const BudgetStep steps[] = {
        {"flood", 4800, true},  // alone past the small share: the whole open part
        {"flood", 1, false},    // the open part is spent
        {"honest", 100, true},  // a small result comes from the reserve
        {"honest", 1, false},   // past the small share the open part counts, and it is spent
        {"other", 1500, false}, // so does a large result of another workspace
        {"flood", -2400, true}, // the flood lets go of half
        {"other", 2400, false}, // two large holders: 2,400 each, but only 2,300 are open
        {"other", 2300, true},  // what is open
        {"flood", 1, false},    // past its equal share beside the other
        {"honest", -100, true}, // all given back
        {"other", -2300, true}, // ...
        {"flood", -2400, true}, // ...
        {"whole", 6400, false}, // never the reserve past the small share
        {"whole", 4800, true},  // the open part, with nobody else holding any
        {"whole", -4800, true}, // given back
    };
    ByteBudget budget(6400);
    for (size_t i = 0; i < std::size(steps); ++i) {
        const BudgetStep &s = steps[i];
        if (s.bytes > 0)
            EXPECT_EQ(budget.take(s.key, size_t(s.bytes)), s.taken) << "step " << i << " " << s.key;
        else
            budget.give(s.key, size_t(-s.bytes));
    }
}

// The reserve holds sixteen small shares: workspaces that each hold one take it whole, past that
// the next small read waits for one to end.
TEST(ByteBudget, SmallHoldersShareTheReserve)
{
    ByteBudget budget(6400);
    ASSERT_TRUE(budget.take("flood", 4800));
    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE(budget.take("small-" + std::to_string(i), 100)) << i;
    EXPECT_FALSE(budget.take("late", 1));
    budget.give("small-3", 100);
    EXPECT_TRUE(budget.take("late", 100));
}

// Turns on three engines, a workspace on two at most. Each take is asked at a time point of the
// table's own and gives up at once (its `until` is already past) when its turn is not there.
TEST(EngineTurns, FloodingWorkspacesLeaveAnEngineToTheOthers)
{
    using Clock = EngineTurns::Clock;
    using std::chrono::milliseconds;
    EngineTurns turns(3, 2);
    const auto t = Clock::now();
    const auto take = [&](const char *workspace, Clock::time_point at) {
        return turns.take(workspace, t, -1, at);
    };
    // A turn that lasts kHeavyTurn, or is stopped at its question's deadline, marks its workspace.
    const auto quick = take("quick", t), slow = take("slow", t), stopped = take("stopped", t);
    ASSERT_TRUE(quick && slow && stopped);
    turns.give("quick", *quick, false, t + EngineTurns::kHeavyTurn - milliseconds(1));
    turns.give("slow", *slow, false, t + EngineTurns::kHeavyTurn);
    turns.give("stopped", *stopped, true, t + milliseconds(1));
    const auto u = t + EngineTurns::kHeavyTurn;
    EXPECT_FALSE(turns.flooding("quick", u));
    EXPECT_TRUE(turns.flooding("slow", u));
    EXPECT_TRUE(turns.flooding("stopped", u));

    // The flooding workspaces run on two engines together, each within its own share; the third
    // stays for the others.
    const auto a = take("slow", u), b = take("stopped", u);
    ASSERT_TRUE(a && b);
    EXPECT_FALSE(take("slow", u));
    EXPECT_FALSE(take("stopped", u));
    const auto c = take("quick", u);
    ASSERT_TRUE(c);
    EXPECT_FALSE(take("other", u)); // every engine taken
    turns.give("quick", *c, false, u);
    const auto d = take("other", u);
    ASSERT_TRUE(d);
    turns.give("other", *d, false, u);

    // Quick turns do not renew the mark, which goes once its time is over.
    turns.give("slow", *a, false, u);
    turns.give("stopped", *b, false, u);
    const auto later = u + EngineTurns::kRemembered;
    EXPECT_FALSE(turns.flooding("slow", later));
    const auto e = take("slow", later), f = take("slow", later);
    ASSERT_TRUE(e && f);
    EXPECT_FALSE(take("slow", later)); // its own share still holds
}

// A workspace whose last turn was quick runs on every engine while nobody else waits; a free engine
// still goes first to a workspace running fewer, and a heavy or stopped turn takes the leave back.
// Three engines, a workspace on two at most; a take that is not given its turn at once gives up.
struct ThreeEngines
{
    EngineTurns turns{3, 2};
    const EngineTurns::Clock::time_point t = EngineTurns::Clock::now();
    std::optional<int> operator()(const char *workspace, EngineTurns::Clock::time_point at)
    {
        return turns.take(workspace, t, -1, at);
    }
};

TEST(EngineTurns, AWorkspaceKnownQuickUsesEveryEngineWhileNoOtherWaits)
{
    using std::chrono::milliseconds;
    ThreeEngines take;
    EngineTurns &turns = take.turns;
    const auto t = take.t;
    // New to the engines: its share only.
    const auto a = take("quick", t), b = take("quick", t);
    ASSERT_TRUE(a && b);
    EXPECT_FALSE(take("quick", t));
    turns.give("quick", *a, false, t + milliseconds(100));
    turns.give("quick", *b, false, t + milliseconds(100));

    const auto u = t + milliseconds(100);
    std::vector<int> held;
    for (int i = 0; i < 3; ++i) {
        const auto e = take("quick", u);
        ASSERT_TRUE(e) << i;
        held.push_back(*e);
    }
    EXPECT_FALSE(take("other", u)); // every engine taken
    turns.give("quick", held.back(), false, u);
    held.pop_back();
    // A heavy turn ends the leave: back to its share, the third engine for the others.
    turns.give("quick", held.back(), false, u + EngineTurns::kHeavyTurn);
    held.pop_back();
    const auto v = u + EngineTurns::kHeavyTurn;
    EXPECT_TRUE(turns.flooding("quick", v));
    const auto c = take("quick", v);
    ASSERT_TRUE(c);
    EXPECT_FALSE(take("quick", v));
    const auto d = take("other", v);
    ASSERT_TRUE(d);
    // Quick turns of a workspace that floods earn no leave until its mark is over.
    turns.give("quick", *c, false, v);
    turns.give("other", *d, false, v);
    turns.give("quick", held.back(), false, v);
    const auto e = take("quick", v), f = take("quick", v);
    ASSERT_TRUE(e && f);
    EXPECT_FALSE(take("quick", v));
    turns.give("quick", *e, false, v);
    turns.give("quick", *f, false, v);
    // A stopped turn ends it too.
    const auto later = v + EngineTurns::kRemembered;
    const auto g = take("quick", later);
    ASSERT_TRUE(g);
    turns.give("quick", *g, false, later + milliseconds(1));
    const auto h = take("quick", later), i = take("quick", later), j = take("quick", later);
    ASSERT_TRUE(h && i && j);
    turns.give("quick", *h, true, later + milliseconds(2));
    turns.give("quick", *i, false, later + milliseconds(2));
    turns.give("quick", *j, false, later + milliseconds(2));
    const auto end = later + milliseconds(2);
    const auto k = take("quick", end), l = take("quick", end);
    ASSERT_TRUE(k && l);
    EXPECT_FALSE(take("quick", end));
}

// The turns handed out, in order, by the threads that asked for them.
struct Grants
{
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::pair<std::string, int>> order;
    void add(const std::string &workspace, int engine)
    {
        {
            const std::lock_guard lock(mutex);
            order.emplace_back(workspace, engine);
        }
        changed.notify_all();
    }
    // Until `n` turns were handed out; the ceiling only ends a test that would hang.
    bool reach(size_t n)
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::minutes(1), [&] { return order.size() >= n; });
    }
    size_t size()
    {
        const std::lock_guard lock(mutex);
        return order.size();
    }
    std::pair<std::string, int> at(size_t i)
    {
        const std::lock_guard lock(mutex);
        return order.at(i);
    }
};

// Until `done` holds; the ceiling only ends a test that would hang.
template <typename F> bool eventually(F done)
{
    const auto ceiling = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!done())
        if (std::chrono::steady_clock::now() > ceiling)
            return false;
        else
            std::this_thread::yield();
    return true;
}

// Threads that each ask for a turn and record it in `grants` once they have it.
struct Askers
{
    std::shared_ptr<EngineTurns> turns;
    std::shared_ptr<Grants> grants;
    std::vector<std::thread> threads;
    void ask(const char *workspace)
    {
        threads.emplace_back([turns = turns, grants = grants, workspace] {
            grants->add(workspace, *turns->take(workspace, std::nullopt));
        });
    }
    // False, failing the test, when the turns were not all handed out (`ok` false).
    bool end(bool ok)
    {
        if (!ok) {
            ADD_FAILURE() << "the turns were not all handed out";
            for (std::thread &t : threads)
                t.detach(); // they hold the turns and the grants: nothing here dangles
            return false;
        }
        for (std::thread &t : threads)
            t.join();
        return true;
    }
};

// Waiting for its turn when it is first known to flood (a turn of it stopped at its deadline, or a
// call only a flood sends), a workspace's question goes behind another workspace's that runs more:
// it is no longer the one that runs the fewest. Four engines, a workspace on three at most.
class EngineTurnsMarkWhileWaiting : public ::testing::TestWithParam<bool>
{
};

TEST_P(EngineTurnsMarkWhileWaiting, TheMarkedQuestionWaitsBehindTheOthers)
{
    const bool stopped = GetParam();
    auto turns = std::make_shared<EngineTurns>(4, 3);
    auto grants = std::make_shared<Grants>();
    const auto now = EngineTurns::Clock::now();
    const auto o1 = turns->take("other", now), o2 = turns->take("other", now);
    const auto f = turns->take("flood", now), x = turns->take("x", now);
    ASSERT_TRUE(o1 && o2 && f && x);
    Askers askers{turns, grants};
    const auto ask = [&](const char *workspace) { askers.ask(workspace); };
    ask("flood");
    bool ok = eventually([&] { return turns->waiting() == 1; });
    ask("other");
    ok = ok && eventually([&] { return turns->waiting() == 2; });
    if (ok) {
        if (stopped) {
            turns->give("flood", *f, true); // frees an engine and marks the workspace
        } else {
            turns->markFlooding("flood");
            turns->give("x", *x);
        }
        ok = grants->reach(1);
    }
    if (ok) {
        const auto [workspace, engine] = grants->at(0);
        EXPECT_EQ(workspace, "other") << "the marked workspace's question went first";
        turns->give(stopped ? "x" : "flood", stopped ? *x : *f);
        ok = grants->reach(2);
    }
    if (!askers.end(ok))
        return;
    EXPECT_EQ(grants->at(1).first, "flood");
}

INSTANTIATE_TEST_SUITE_P(Marks, EngineTurnsMarkWhileWaiting, ::testing::Bool(),
                         [](const auto &info) { return info.param ? "TurnStopped" : "FloodOnlyCall"; });

enum class Crowd
{
    fresh,    // new to the engines: its share
    quick,    // its last turn was quick: every engine while nobody else waits
    flooding, // one of its turns was stopped at its deadline: all engines but one
};

class EngineTurnsCrowd : public ::testing::TestWithParam<Crowd>
{
};

// One workspace with many questions queued for the engines never holds another workspace's question
// past one engine turn: the first turn given back after the other's question arrives is its,
// whatever the crowding workspace is known for. Three engines, a workspace on two at most.
TEST_P(EngineTurnsCrowd, AnotherWorkspacesQuestionWaitsAtMostOneTurn)
{
    auto turns = std::make_shared<EngineTurns>(3, 2);
    auto grants = std::make_shared<Grants>();
    // Marked at a time still to come, so the mark holds however long the test takes.
    const auto marked = EngineTurns::Clock::now() + std::chrono::hours(1);
    if (GetParam() != Crowd::fresh) {
        const auto e = turns->take("crowd", std::nullopt, -1, marked);
        ASSERT_TRUE(e);
        turns->give("crowd", *e, GetParam() == Crowd::flooding, marked);
    }
    const size_t running = GetParam() == Crowd::quick ? 3 : 2;
    constexpr int kQueued = 6;
    Askers askers{turns, grants};
    const auto ask = [&](const char *workspace) { askers.ask(workspace); };
    for (size_t i = 0; i < running + kQueued; ++i)
        ask("crowd");
    bool ok = grants->reach(running) && eventually([&] { return turns->waiting() == kQueued; });
    ask("other");
    ok = ok && eventually([&] { return turns->waiting() == kQueued + 1 || grants->size() == running + 1; });
    // The first turn given back after the other's question arrived frees one engine, so exactly one
    // waiter is recorded next: that one must be the other's (in the fresh case it already found an
    // engine free). Then every turn is given back, one at a time, until all have run.
    const size_t all = running + kQueued + 1;
    const size_t before = grants->size();
    if (ok) {
        const auto [workspace, engine] = grants->at(0);
        turns->give(workspace, engine);
        ok = grants->reach(before + 1);
    }
    for (size_t given = 1; ok && given < all; ++given) {
        ok = grants->reach(given + 1);
        if (ok) {
            const auto [workspace, engine] = grants->at(given);
            turns->give(workspace, engine);
        }
    }
    if (!askers.end(ok))
        return;
    size_t other = 0;
    while (grants->at(other).first != "other")
        ++other;
    EXPECT_EQ(other, running) << "the other workspace's question waited behind " << other - running
                              << " of the crowd's queued questions";
}

INSTANTIATE_TEST_SUITE_P(Crowds, EngineTurnsCrowd,
                         ::testing::Values(Crowd::fresh, Crowd::quick, Crowd::flooding),
                         [](const auto &info) {
                             return info.param == Crowd::fresh   ? "Fresh"
                                    : info.param == Crowd::quick ? "KnownQuick"
                                                                 : "Flooding";
                         });

} // namespace
