// The decks' shared first reads: one read per key, failed or empty reads read again, every other
// read held back behind the visible page's read, and a change of company empties the cache. Reads
// are held open on a fake clock, so the interleavings are exact.

#include "decks/onb_preload.h"
#include "support/fake_clock.h"
#include "utils/wait_for.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace zuvo;
using namespace std::chrono_literals;

namespace onb_preload_test {

const QString kGuid = QStringLiteral("G");

// Held through a shared_ptr, so the test and a read still in flight look at the same counts. A
// read that has started but not finished is one waiting on the clock.
struct Reads
{
    int started = 0;
    int finished = 0;
};

// A read that starts, waits `delay` on the clock, then yields `value` or fails.
QCoro::Task<std::optional<int>> slowRead(std::shared_ptr<Reads> reads, std::chrono::milliseconds delay,
                                         std::optional<int> value, bool fail)
{
    ++reads->started;
    if (delay.count() > 0) // a zero delay answers at once
        co_await Clock::instance().sleep(delay);
    // Counted before the throw below, so a failed read is finished too. The sales test relies on
    // this when it expects 1 in both of its cases.
    ++reads->finished;
    if (fail)
        throw std::runtime_error("backend refused");
    co_return value;
}

OnbPreload::Load<int> loader(std::shared_ptr<Reads> reads, std::chrono::milliseconds delay,
                             std::optional<int> value = 7, bool fail = false)
{
    // No read starts until the loader is called, and each call starts a new one. The lambda is not
    // a coroutine itself: it passes its captures by value to slowRead, whose frame keeps them, so
    // the read does not depend on the lambda staying alive.
    return [=] { return slowRead(reads, delay, value, fail); };
}

class OnbPreloadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto fake = std::make_unique<zuvo::test::FakeClock>();
        // The raw pointer is taken before the move, since Clock owns the fake afterwards. It is
        // only borrowed, for the tests to advance, and must not be used after TearDown.
        clock = fake.get();
        Clock::setInstance(std::move(fake));
        OnbPreload::resetForTest();
        // Company G is entered here, so the tests start with a current company, and entering G
        // again is no change.
        OnbPreload::enterCompany(kGuid);
    }
    void TearDown() override
    {
        // The preload state goes first, while the clock its reads may be waiting on is still
        // installed.
        OnbPreload::resetForTest();
        Clock::setInstance(nullptr);
    }
    zuvo::test::FakeClock *clock = nullptr;
};

TEST_F(OnbPreloadTest, TwoAsksAtOnceMakeOneRead)
{
    auto reads = std::make_shared<Reads>();
    // The two loaders would give different values, so 41 from both asks proves that the second
    // joined the first read. The later ask has a loader that would answer 99 at once, and still
    // gets 41 from the cache.
    auto first = OnbPreload::once<int>(QStringLiteral("burn:G"), loader(reads, 100ms, 41));
    auto second = OnbPreload::once<int>(QStringLiteral("burn:G"), loader(reads, 100ms, 99));
    clock->advance(100ms);
    EXPECT_EQ(zuvo::waitFor(std::move(first)), 41);
    EXPECT_EQ(zuvo::waitFor(std::move(second)), 41);
    EXPECT_EQ(zuvo::waitFor(OnbPreload::once<int>(QStringLiteral("burn:G"), loader(reads, 0ms, 99))), 41);
    EXPECT_EQ(reads->started, 1);
}

TEST_F(OnbPreloadTest, FailedAndEmptyReadsAreReadAgain)
{
    auto reads = std::make_shared<Reads>();
    auto failing = OnbPreload::once<int>(QStringLiteral("burn:G"), loader(reads, 10ms, 1, true));
    // The read sleeps on the fake clock, so time is moved before the test waits for the result.
    clock->advance(10ms);
    EXPECT_THROW(zuvo::waitFor(std::move(failing)), std::runtime_error);
    EXPECT_EQ(OnbPreload::futureFor(QStringLiteral("burn:G")), nullptr);

    // An empty answer is no error for the one who asked, but it is not kept either. Both keys are
    // then read again, so the count ends at 4: two first reads and two repeats.
    auto empty = OnbPreload::once<int>(QStringLiteral("collect:G:28"), loader(reads, 10ms, std::nullopt));
    clock->advance(10ms);
    EXPECT_EQ(zuvo::waitFor(std::move(empty)), std::nullopt);

    EXPECT_EQ(zuvo::waitFor(OnbPreload::once<int>(QStringLiteral("burn:G"), loader(reads, 0ms, 5))), 5);
    EXPECT_EQ(zuvo::waitFor(OnbPreload::once<int>(QStringLiteral("collect:G:28"), loader(reads, 0ms, 6))), 6);
    EXPECT_EQ(reads->started, 4);
}

// The parameter says whether the sales read fails. The burn read must be released in both cases,
// or one failed page would hold back the others for good.
class OnbPreloadBehindSales : public OnbPreloadTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(OnbPreloadBehindSales, BurnWaitsForTheRunningSalesRead)
{
    const bool salesFails = GetParam();
    // Set before the asks, because this key names the read that the others wait behind.
    OnbPreload::visibleKey = QStringLiteral("sales:G");
    auto sales = std::make_shared<Reads>();
    auto burn = std::make_shared<Reads>();
    auto salesTask = OnbPreload::once<int>(QStringLiteral("sales:G"), loader(sales, 100ms, 1, salesFails));
    auto burnTask = OnbPreload::once<int>(QStringLiteral("burn:G"), loader(burn, 10ms, 2));
    clock->advance(50ms);
    EXPECT_EQ(burn->started, 0) << "burn started while sales was reading";
    // At 100ms in total the sales read ends and burn starts within the same advance. Its own 10ms
    // count from there, so it is done at 110ms.
    clock->advance(50ms);
    EXPECT_EQ(sales->finished, 1);
    EXPECT_EQ(burn->started, 1);
    clock->advance(10ms);
    EXPECT_EQ(zuvo::waitFor(std::move(burnTask)), 2);
    // A sales failure reaches only the one who asked for sales; the burn read has already given
    // its value.
    if (salesFails)
        EXPECT_THROW(zuvo::waitFor(std::move(salesTask)), std::runtime_error);
    else
        EXPECT_EQ(zuvo::waitFor(std::move(salesTask)), 1);
}

INSTANTIATE_TEST_SUITE_P(OnbPreload, OnbPreloadBehindSales, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "SalesFails" : "SalesSucceeds"; });

TEST_F(OnbPreloadTest, TheSalesAskNeverWaits)
{
    OnbPreload::visibleKey = QStringLiteral("sales:G");
    auto burn = std::make_shared<Reads>();
    auto sales = std::make_shared<Reads>();
    // No sales read is running yet, so there is nothing to wait behind and burn starts straight
    // away. The sales ask that follows does not queue behind it.
    auto burnTask = OnbPreload::once<int>(QStringLiteral("burn:G"), loader(burn, 100ms, 2));
    auto salesTask = OnbPreload::once<int>(QStringLiteral("sales:G"), loader(sales, 10ms, 1));
    EXPECT_EQ(sales->started, 1);
    clock->advance(10ms);
    EXPECT_EQ(zuvo::waitFor(std::move(salesTask)), 1);
    // 10ms and 90ms make up exactly burn's 100ms, so burn is ready here only because it started at
    // time zero.
    clock->advance(90ms);
    EXPECT_EQ(zuvo::waitFor(std::move(burnTask)), 2);
}

TEST_F(OnbPreloadTest, EnterCompanyAndForget)
{
    OnbPreload::visibleKey = QStringLiteral("sales:G");
    auto reads = std::make_shared<Reads>();
    EXPECT_EQ(zuvo::waitFor(OnbPreload::once<int>(QStringLiteral("burn:G"), loader(reads, 0ms, 3))), 3);

    // Entering the same company again must keep the cache; only a different one, H below, empties
    // it and clears the visible key.
    OnbPreload::enterCompany(kGuid);
    EXPECT_NE(OnbPreload::futureFor(QStringLiteral("burn:G")), nullptr);

    // forget() gives null for a key that is not held. For a held key, as with burn:H below, it
    // returns the entry and removes it.
    EXPECT_EQ(OnbPreload::forget(QStringLiteral("os:G")), nullptr);
    OnbPreload::enterCompany(QStringLiteral("H"));
    EXPECT_EQ(OnbPreload::futureFor(QStringLiteral("burn:G")), nullptr);
    EXPECT_FALSE(OnbPreload::visibleKey.has_value());
    EXPECT_EQ(OnbPreload::currentCompany(), QStringLiteral("H"));

    EXPECT_EQ(zuvo::waitFor(OnbPreload::once<int>(QStringLiteral("burn:H"), loader(reads, 0ms, 4))), 4);
    EXPECT_NE(OnbPreload::forget(QStringLiteral("burn:H")), nullptr);
    EXPECT_EQ(OnbPreload::futureFor(QStringLiteral("burn:H")), nullptr);
}

// This does not use the fixture, whose SetUp already enters a company. Here a read is made before
// any company is set, and the first enterCompany() must not throw it away. The zero delay means no
// fake clock is needed, and the test resets the shared state itself at both ends.
TEST(OnbPreloadStart, FirstCompanyEmptiesNothing)
{
    OnbPreload::resetForTest();
    auto reads = std::make_shared<Reads>();
    EXPECT_EQ(zuvo::waitFor(OnbPreload::once<int>(QStringLiteral("burn:G"), loader(reads, 0ms, 3))), 3);
    OnbPreload::enterCompany(kGuid);
    EXPECT_NE(OnbPreload::futureFor(QStringLiteral("burn:G")), nullptr);
    OnbPreload::resetForTest();
}

} // namespace onb_preload_test
