/*
 * Covers notifications, the demo status and the company type lookup against the scripted server.
 * The notification tests also install a fake plugin registry and read the banners back from the
 * calls it records. State that would carry over sits in singletons, static members and the
 * preferences store, so the fixtures reset the service and the resolver before each test. Several
 * tests expect a failure to come back as a plain value or a log line instead of an exception.
 */
#include "api_test_fixture.h"
#include "platform/plugin_channels.h"
#include "services/api/company_type_resolver.h"
#include "services/api/demo_api.h"
#include "services/notifications/notifications_api.h"
#include "services/notifications/notifications_service.h"
#include "services/session/secure_storage.h"
#include "support/closed_port.h"
#include "support/fake_plugins.h"
#include "utils/log.h"
#include "utils/wait_for.h"

using namespace zuvo;
using namespace zuvo::test;

namespace {

class NotificationsTest : public ApiTestBase
{
protected:
    void SetUp() override
    {
        ApiTestBase::SetUp();
        signIn();
        plugins = std::make_unique<FakePluginRegistry>();
        banners = &plugins->channel(QString::fromLatin1(channels::kLocalNotifications));
        banners->answer(QStringLiteral("show"), true);
        zuvo::waitFor(service().reset());
    }
    void TearDown() override
    {
        // Reset while the fake channel still exists; the registry goes afterwards.
        zuvo::waitFor(service().reset());
        plugins.reset();
        ApiTestBase::TearDown();
    }
    NotificationsService &service() { return NotificationsService::instance(); }
    QList<qint64> bannered() const
    {
        // Takes the id of every recorded call in call order, whatever its method. A call without
        // an id would show up as 0.
        QList<qint64> ids;
        for (const PluginCall &c : banners->calls)
            ids << c.arguments.toMap().value(QStringLiteral("id")).toLongLong();
        return ids;
    }

    std::unique_ptr<FakePluginRegistry> plugins;
    // Borrowed from plugins: valid from SetUp until plugins.reset() in TearDown.
    FakeChannel *banners = nullptr;
};

TEST_F(NotificationsTest, RecordsAreReadLeniently)
{
    // Three of the six entries survive. The last is id 8, the one entry with a created_at, and the
    // only survivor expected to be read, as it carries a JSON true.
    server.replyOk(
        R"({"notifications":[{"id":"42","read":"true"},{"id":42.0},{"title":"x"},{"id":7,"read":1},{"id":8,"read":true,"created_at":"2025-01-02T03:04:05"},"junk"]})");
    const auto list = zuvo::waitFor(NotificationsApi::instance().list());
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].id, 42);
    EXPECT_FALSE(list[0].read);
    EXPECT_FALSE(list[1].read);
    EXPECT_TRUE(list[2].read);
    EXPECT_TRUE(list[2].createdAt.has_value());
    server.replyOk(R"({"notifications":null})");
    EXPECT_TRUE(zuvo::waitFor(NotificationsApi::instance().list()).isEmpty());
}

TEST_F(NotificationsTest, NewUnreadOnesArebanneredOnceInIdOrder)
{
    // Set after SetUp, because the service's reset clears this mark. With the mark at 10, id 9 is
    // passed over and 13 is already read, which leaves 11 and 12. The mark then rises to 12, not
    // 13. Unread is 3, since 9 still counts there.
    PreferencesStore::instance().setValue(NotificationsService::kLastBanneredKey, 10);
    server.replyOk(
        R"({"notifications":[{"id":12,"title":"a"},{"id":9},{"id":11,"company_guid":"g"},{"id":13,"read":true}]})");
    zuvo::waitFor(service().refresh());
    EXPECT_EQ(bannered(), (QList<qint64>{11, 12}));
    EXPECT_EQ(banners->calls.first().arguments.toMap().value("payload").toString(), "g");
    EXPECT_EQ(PreferencesStore::instance().integer(NotificationsService::kLastBanneredKey), 12);
    EXPECT_EQ(service().unread(), 3);
    // Nothing unread lies above 12 now, so no banner is added. Once the reset has cleared the
    // mark, 9, 11 and 12 are shown: 2 + 3 = 5.
    zuvo::waitFor(service().refresh());
    EXPECT_EQ(bannered().size(), 2);
    // After sign-out the next user's unread ones are bannered again.
    zuvo::waitFor(service().reset());
    zuvo::waitFor(service().refresh());
    EXPECT_EQ(bannered().size(), 5);
}

TEST_F(NotificationsTest, AFailedBannerDoesNotStopTheOthers)
{
    // Replaces the plain answer from SetUp. The mark still reaches 2, so the failed id 1 lies
    // below it and is not offered again by a later refresh.
    banners->answerWith(QStringLiteral("show"), [](const QVariant &args) -> QVariant {
        if (args.toMap().value("id").toInt() == 1)
            throw std::runtime_error("no display");
        return true;
    });
    server.replyOk(R"({"notifications":[{"id":1},{"id":2}]})");
    zuvo::waitFor(service().refresh());
    EXPECT_EQ(PreferencesStore::instance().integer(NotificationsService::kLastBanneredKey), 2);
}

TEST_F(NotificationsTest, FailedRefreshKeepsTheListAndEndsLoading)
{
    QStringList lines;
    log::setSink([&](const QString &l) { lines << l; });
    // refresh() keeps the failure to itself: nothing is thrown to waitFor, both flags are down
    // again and the cause goes to the log.
    server.reply({500, R"({"ok":false,"error":{"code":"boom","message":"down"}})"});
    zuvo::waitFor(service().refresh());
    EXPECT_FALSE(service().loading());
    EXPECT_FALSE(service().refreshing());
    EXPECT_TRUE(service().notifications().isEmpty());
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.last().startsWith("[NOTIFY] refresh failed: ")) << lines.last().toStdString();
}

TEST_F(NotificationsTest, MarkAllReadSendsOnlyUnreadIdsAndNothingWhenNone)
{
    server.replyOk(R"({"notifications":[{"id":3},{"id":4,"read":true},{"id":5}]})");
    zuvo::waitFor(service().refresh());
    // Taken after the refresh, so it leaves only the requests of markAllRead to count: one for 3
    // and 5, then none, as the list was marked locally without a new fetch.
    const int before = int(server.requests().size());
    server.replyOk("{}");
    zuvo::waitFor(service().markAllRead());
    EXPECT_EQ(server.requests().last().body, R"({"ids":[3,5]})");
    EXPECT_EQ(service().unread(), 0);
    zuvo::waitFor(service().markAllRead());
    EXPECT_EQ(int(server.requests().size()), before + 1);
}

class DemoApiTest : public ApiTestBase
{
protected:
    void SetUp() override
    {
        ApiTestBase::SetUp();
        signIn();
    }
};

TEST_F(DemoApiTest, CountsFallBackToTheEntries)
{
    // The reply has no counts. The total comes from the two entries with a GUID, while the ready
    // count is 0 although a is ready. noneReady() follows that count; isReady() follows the
    // entry's flag, which must be a JSON true, not "yes".
    server.replyOk(
        R"({"companies":[{"companyGuid":"a","ready":true},{"companyGuid":"b","ready":"yes"},{"companyGuid":null},5]})");
    const DemoStatus s = zuvo::waitFor(DemoApi::instance().status());
    EXPECT_EQ(s.readyCount, 0);
    EXPECT_EQ(s.totalCount, 2);
    EXPECT_TRUE(s.noneReady());
    EXPECT_TRUE(s.isReady("a"));
    EXPECT_FALSE(s.isReady("b"));
    EXPECT_FALSE(s.isReady("c"));
}

TEST_F(DemoApiTest, FailuresReadAsEmptyAndFalse)
{
    // An unreadable status becomes an empty one, which counts as ready for any GUID, whereas an
    // unknown GUID among known entries does not. The 502 still stands for requestSeed, which turns
    // it into false.
    server.reply({502, "<html>down</html>", "text/html"});
    const DemoStatus s = zuvo::waitFor(DemoApi::instance().status());
    EXPECT_TRUE(s.allReady());
    EXPECT_TRUE(s.isReady("anything"));
    EXPECT_FALSE(zuvo::waitFor(DemoApi::instance().requestSeed()));
    EXPECT_EQ(server.requests().last().body, R"({"force":false})");
    server.replyOk("{}");
    EXPECT_TRUE(zuvo::waitFor(DemoApi::instance().requestSeed()));
}

class CompanyTypeResolverTest : public ApiTestBase
{
protected:
    void SetUp() override
    {
        ApiTestBase::SetUp();
        signIn();
        // Resolved types are held in static state that outlives a test. A leftover g-1 would spare
        // the request that the next test counts.
        CompanyTypeResolver::invalidate(QString());
    }
};

TEST_F(CompanyTypeResolverTest, BackendTypeIsSavedOnTheDevice)
{
    // The GUID is trimmed before use, so the request, the stored type and the later cache hit
    // share the key g-1.
    server.replyOk(R"({"company_type":"type_4"})");
    EXPECT_EQ(zuvo::waitFor(CompanyTypeResolver::resolve(QStringLiteral(" g-1 "))), CompanyType::retail);
    EXPECT_EQ(server.requests().last().body, R"({"companyGuid":"g-1"})");
    EXPECT_EQ(zuvo::waitFor(SecureStorage::getCompanyType(QStringLiteral("g-1"))), QStringLiteral("type_4"));
    zuvo::waitFor(CompanyTypeResolver::resolve(QStringLiteral("g-1")));
    EXPECT_EQ(server.requests().size(), 1); // cached
}

TEST_F(CompanyTypeResolverTest, UnreachableBackendFallsBackToTheDevice)
{
    zuvo::waitFor(SecureStorage::saveCompanyType(QStringLiteral("type_2"), QStringLiteral("other")));
    // Replaces the scripted server's address until the next base SetUp sets it again.
    const test::ClosedPort down;
    DeploymentSettings::setOverride(settings::kBackendUrl, down.url());
    EXPECT_EQ(zuvo::waitFor(CompanyTypeResolver::resolve(QStringLiteral("g-2"))), CompanyType::manufacturing);
    // Blank GUIDs ask neither the backend nor the cache.
    EXPECT_EQ(zuvo::waitFor(CompanyTypeResolver::resolve(QStringLiteral("   "))), CompanyType::manufacturing);
}

TEST_F(CompanyTypeResolverTest, SetTypeKeepsTheChoiceWhenTheBackendIsDown)
{
    const test::ClosedPort down;
    DeploymentSettings::setOverride(settings::kBackendUrl, down.url());
    // The revision is shared by the whole program, so only the difference can be checked.
    const int before = CompanyTypeResolver::revision().value();
    // False says that the backend did not take the type. The choice is still kept and announced by
    // one revision step, and resolve() finds it with the backend down. A blank GUID also gives
    // false, but leaves the revision alone.
    EXPECT_FALSE(zuvo::waitFor(CompanyTypeResolver::setType(QStringLiteral("g-3"), CompanyType::trust)));
    EXPECT_EQ(CompanyTypeResolver::revision().value(), before + 1);
    EXPECT_EQ(zuvo::waitFor(CompanyTypeResolver::resolve(QStringLiteral("g-3"))), CompanyType::trust);
    EXPECT_FALSE(zuvo::waitFor(CompanyTypeResolver::setType(QStringLiteral("  "), CompanyType::trust)));
    EXPECT_EQ(CompanyTypeResolver::revision().value(), before + 1);
}

} // namespace
