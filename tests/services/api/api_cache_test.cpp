/*
 * Exercises a reply cache with two levels, memory and a database file, through both the cache
 * itself and the client that fills it. The number of requests the scripted server has seen tells
 * whether a reply came from the cache. A fake clock moves entries past their lifetime without
 * waiting. resetForTest() drops the memory level and leaves the file's rows, so the tests also use
 * it to stand for a restart.
 */
#include "api_test_fixture.h"
#include "database/local_database.h"
#include "platform/app_directories.h"
#include "services/api/api_cache.h"
#include "services/api/api_exception.h"
#include "services/api/cached_api_client.h"
#include "support/fake_clock.h"
#include "utils/wait_for.h"

#include <QDir>

using namespace zuvo;
using namespace zuvo::test;
using namespace std::chrono_literals;

namespace {

class ApiCacheTest : public ApiTestBase
{
protected:
    void SetUp() override
    {
        ApiTestBase::SetUp();
        zuvo::waitFor(ApiCache::instance().resetForTest());
        clock = &installFakeClock();
        signIn();
    }
    void TearDown() override
    {
        zuvo::waitFor(ApiCache::instance().resetForTest());
        ApiTestBase::TearDown();
    }

    // The method and date are fixed, so two calls with the same guid in the same workspace share a
    // cache key and differ from a call with another guid.
    Json ageing(const QString &guid = QStringLiteral("g-1"))
    {
        return zuvo::waitFor(CachedApiClient::instance().rpc(
            QStringLiteral("getDebtorsAgeing"),
            Json{{"companyGuid", guid.toStdString()}, {"asOfDate", "20250331"}}));
    }

    // Opens the database file directly, past the cache, so it also counts expired rows that a
    // lookup would not return. COUNT(*) yields one row even for an empty table, so first() has
    // something to read.
    qint64 fileRows()
    {
        auto db = zuvo::waitFor(LocalDatabase::open(QDir(zuvo::waitFor(AppDirectories::applicationSupport()))
                                                        .filePath(QStringLiteral("api_cache.db")),
                                                    1));
        const qint64 n = zuvo::waitFor(db->query(QStringLiteral("SELECT COUNT(*) AS n FROM api_cache")))
                             .first()
                             .value(QStringLiteral("n"))
                             .toLongLong();
        zuvo::waitFor(db->close());
        return n;
    }

    // Points at the clock that installFakeClock() returns by reference; the fixture does not
    // delete it.
    FakeClock *clock = nullptr;
};

// Top-level members are sorted, so callers may pass them in any order, but z keeps b before a.
// Null and empty parameters both give the bare method name.
TEST_F(ApiCacheTest, KeySortsTopLevelMembersAndKeepsNestedOnes)
{
    const Json params =
        Json::parse(R"({"companyGuid":"g","asOfDate":"20250331","__account_id":"a","z":{"b":1,"a":2}})");
    EXPECT_EQ(
        ApiCache::keyFor(QStringLiteral("getDebtorsAgeing"), params),
        QStringLiteral(
            R"(getDebtorsAgeing:{"__account_id":"a","asOfDate":"20250331","companyGuid":"g","z":{"b":1,"a":2}})"));
    EXPECT_EQ(ApiCache::keyFor(QStringLiteral("demoStatus"), nullptr), QStringLiteral("demoStatus"));
    EXPECT_EQ(ApiCache::keyFor(QStringLiteral("demoStatus"), Json::object()), QStringLiteral("demoStatus"));
}

TEST_F(ApiCacheTest, FreshReplyIsServedUntilJustBeforeFiveMinutes)
{
    server.replyOk(R"({"buckets":{"0-30":1}})");
    ageing();
    // One millisecond short of the 300000 that make five minutes, so the entry is still served.
    // The next millisecond reaches the limit, which already counts as expired, and a second
    // request goes out.
    clock->advance(299999ms);
    ageing();
    EXPECT_EQ(server.requests().size(), 1);
    clock->advance(1ms);
    ageing();
    EXPECT_EQ(server.requests().size(), 2);
}

TEST_F(ApiCacheTest, ExpiredFileRowIsDeletedOnLookup)
{
    server.replyOk("{}");
    ageing();
    // The key has to include the signed-in workspace, acc-1, which the caching client adds to the
    // parameters. Without it the lookup would miss for the wrong reason.
    const QString key =
        ApiCache::keyFor(QStringLiteral("getDebtorsAgeing"),
                         Json{{"companyGuid", "g-1"}, {"asOfDate", "20250331"}, {"__account_id", "acc-1"}});
    zuvo::waitFor(ApiCache::instance().resetForTest()); // memory gone: the lookup reads the file
    clock->advance(300000ms);
    EXPECT_FALSE(zuvo::waitFor(ApiCache::instance().get(key)).has_value());
    // Gives work left queued by the lookup a turn before the reset and the count.
    QCoreApplication::processEvents();
    zuvo::waitFor(ApiCache::instance().resetForTest());
    EXPECT_EQ(fileRows(), 0);
}

TEST_F(ApiCacheTest, WorkspaceSeparatesEntriesButIsNotSent)
{
    server.replyOk("{}");
    ageing();
    // Switches workspace by changing the stored preference, with no new sign-in. The same company
    // and date must then miss the cache, while the body sent stays free of the workspace id.
    PreferencesStore::instance().setValue(QStringLiteral("selected_account_id"), QStringLiteral("acc-2"));
    ageing();
    EXPECT_EQ(server.requests().size(), 2);
    EXPECT_EQ(server.requests().last().body, R"({"companyGuid":"g-1","asOfDate":"20250331"})");
    EXPECT_EQ(ApiCache::instance().memoryCount(), 2);
}

// Fills memory with m:0 to m:255, its limit of 256. Adding m:256 pushes out m:0 even though it was
// read just before, so eviction goes by insertion, not by last use.
TEST_F(ApiCacheTest, MemoryIsBoundedByAgeOfFirstInsertion)
{
    ApiCache &cache = ApiCache::instance();
    for (int i = 0; i < 256; ++i)
        zuvo::waitFor(
            cache.put(QStringLiteral("m"), std::nullopt, QStringLiteral("m:%1").arg(i), Json::object()));
    EXPECT_TRUE(zuvo::waitFor(cache.get(QStringLiteral("m:0"))).has_value()); // reading does not renew it
    zuvo::waitFor(cache.put(QStringLiteral("m"), std::nullopt, QStringLiteral("m:256"), Json::object()));
    EXPECT_EQ(cache.memoryCount(), 256);
    EXPECT_FALSE(cache.inMemory(QStringLiteral("m:0")));
    EXPECT_TRUE(cache.inMemory(QStringLiteral("m:1")));
    // The file still holds it; a lookup brings it back.
    EXPECT_TRUE(zuvo::waitFor(cache.get(QStringLiteral("m:0"))).has_value());
}

TEST_F(ApiCacheTest, FreshRowIsServedAfterARestart)
{
    server.replyOk(R"({"buckets":{"0-30":5}})");
    ageing();
    zuvo::waitFor(ApiCache::instance().resetForTest());
    // 60 seconds is within the 300-second lifetime, so the file's row answers and no second
    // request is made.
    clock->advance(60s);
    EXPECT_EQ(ageing(), Json::parse(R"({"buckets":{"0-30":5}})"));
    EXPECT_EQ(server.requests().size(), 1);
}

// The expired key is not looked up here. Opening the file through an invalidation for an unrelated
// company must be enough to remove the row.
TEST_F(ApiCacheTest, RowsExpiredWhileClosedAreSweptAtOpen)
{
    server.replyOk("{}");
    ageing();
    zuvo::waitFor(ApiCache::instance().resetForTest());
    clock->advance(301s);
    zuvo::waitFor(ApiCache::instance().invalidateForCompany(QStringLiteral("none"))); // opens the file
    QCoreApplication::processEvents();
    zuvo::waitFor(ApiCache::instance().resetForTest());
    EXPECT_EQ(fileRows(), 0);
}

// Three calls make three requests. Dropping g-1 makes its next call the fourth, while g-2 is still
// cached. After g-3 is dropped, g-1 and g-2 are left for invalidateAll() to count. The g-3 call
// uses the company_guid spelling, which must tag the entry as companyGuid does.
TEST_F(ApiCacheTest, InvalidationDropsMemoryAndFileRowsOfTheCompany)
{
    server.replyOk(R"({"buckets":{}})"); // no company_guid in the reply: the put's company tags it
    ageing(QStringLiteral("g-1"));
    ageing(QStringLiteral("g-2"));
    zuvo::waitFor(
        CachedApiClient::instance().rpc(QStringLiteral("getDebtorsAgeing"), Json{{"company_guid", "g-3"}}));
    EXPECT_EQ(zuvo::waitFor(CachedApiClient::instance().invalidateForCompany(QStringLiteral("g-1"))), 1);
    ageing(QStringLiteral("g-1"));
    ageing(QStringLiteral("g-2"));
    EXPECT_EQ(server.requests().size(), 4);
    EXPECT_EQ(zuvo::waitFor(CachedApiClient::instance().invalidateForCompany(QStringLiteral("g-3"))), 1);
    EXPECT_EQ(zuvo::waitFor(CachedApiClient::instance().invalidateAll()), 2);
    EXPECT_EQ(ApiCache::instance().memoryCount(), 0);
    EXPECT_EQ(fileRows(), 0);
}

// A failed reply must not be kept, or the second call would be answered from the cache and the
// server would see one request instead of two.
TEST_F(ApiCacheTest, FailedCallStoresNothing)
{
    server.reply({500, R"({"ok":false,"error":{"code":"boom","message":"x"}})"});
    EXPECT_THROW(ageing(), ApiException);
    EXPECT_EQ(ApiCache::instance().memoryCount(), 0);
    server.replyOk("{}");
    ageing();
    EXPECT_EQ(server.requests().size(), 2);
}

} // namespace
