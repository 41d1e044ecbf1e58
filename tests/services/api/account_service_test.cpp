/*
 * Checks how loading, selecting, deleting and clearing a workspace change the stored selection,
 * the chosen company and the reply cache, and how a membership's JSON turns into rights and texts.
 * The service tests script a reply on the fixture's server, run the coroutine to its end with
 * waitFor, then read the stores and the recorded request. The service, the cache and the session
 * port are singletons that outlive a test, so the fixture puts them into a known state before each
 * one. The membership tests at the end parse JSON directly and need no server.
 */
#include "api_test_fixture.h"
#include "services/api/account_service.h"
#include "services/api/api_cache.h"
#include "services/api/api_exception.h"
#include "services/session/secure_storage.h"
#include "utils/wait_for.h"

using namespace zuvo;
using namespace zuvo::test;

namespace {

// Joins the text without escaping, so id and role must be free of quotes and backslashes.
// membership("A") names the account "W A" with the role owner and the status active.
QByteArray membership(const char *id, const char *role = "owner")
{
    return QByteArray(R"({"account_id":")") + id + R"(","account_name":"W )" + id + R"(","role":")" + role +
           R"(","status":"active"})";
}

class AccountServiceTest : public ApiTestBase
{
protected:
    void SetUp() override
    {
        ApiTestBase::SetUp();
        zuvo::waitFor(ApiCache::instance().resetForTest());
        // The empty second argument signs in without a selected workspace, so each test starts
        // from no selection.
        signIn(QStringLiteral("a@example.com"), QString());
        // Replaces the session hook with one that records the id, which lets a test see whether a
        // selection triggered it. The id is taken by value so the coroutine holds its own copy.
        SessionPort::instance().attachLegacyCompaniesToAccount = [this](QString id) -> QCoro::Task<> {
            attached << id;
            co_return;
        };
        // The singleton may still hold the selection of an earlier test; without this a first
        // selection would not be a first one.
        zuvo::waitFor(AccountService::instance().clearSelectedAccount());
    }
    void TearDown() override
    {
        zuvo::waitFor(ApiCache::instance().resetForTest());
        ApiTestBase::TearDown();
    }
    AccountService &service() { return AccountService::instance(); }
    // Reads the persisted id, not the service's own selection. The two can differ, as when a
    // stored workspace is missing from the loaded list.
    std::optional<QString> storedId() { return zuvo::waitFor(SecureStorage::getSelectedAccountId()); }

    QStringList attached;
};

TEST_F(AccountServiceTest, OneMembershipIsSelectedTwoAreNot)
{
    server.replyOk("{\"accounts\":[" + membership("A") + "]}");
    EXPECT_EQ(zuvo::waitFor(service().loadAccounts()).size(), 1);
    ASSERT_TRUE(service().selectedAccount());
    EXPECT_EQ(service().selectedAccount()->accountId, "A");
    EXPECT_EQ(storedId(), QStringLiteral("A"));
    EXPECT_EQ(attached, QStringList{"A"}); // an owner's first selection takes the older local companies

    // Without this, A from the first load would still be selected and stored when the second list
    // arrives, and the check for no selection would prove nothing.
    zuvo::waitFor(service().clearSelectedAccount());
    // The list has four entries. The one with an empty account_id and the bare number 7 are
    // dropped, so two are counted.
    server.replyOk("{\"accounts\":[" + membership("A") + "," + membership("B") +
                   ",{\"account_id\":\"\"},7]}");
    EXPECT_EQ(zuvo::waitFor(service().loadAccounts()).size(), 2);
    EXPECT_FALSE(service().selectedAccount());
}

// The stored id matches neither loaded membership. Nothing is selected, since there are two to
// choose from, yet the load leaves the stored id as it was.
TEST_F(AccountServiceTest, AStoredWorkspaceThatLeftKeepsTheStoredId)
{
    zuvo::waitFor(SecureStorage::saveSelectedAccount("gone", "{}"));
    server.replyOk("{\"accounts\":[" + membership("A") + "," + membership("B") + "]}");
    zuvo::waitFor(service().loadAccounts());
    EXPECT_FALSE(service().selectedAccount());
    EXPECT_EQ(storedId(), QStringLiteral("gone"));
}

// Selects three times: A to begin with, A again, which must keep the company and the cached reply,
// then B, which must clear both.
TEST_F(AccountServiceTest, SwitchingWorkspaceClearsCompanyAndCache)
{
    ApiCache &cache = ApiCache::instance();
    zuvo::waitFor(
        service().selectAccount(AccountMembership::fromJson(json::parse(membership("A", "admin")))));
    EXPECT_TRUE(attached.isEmpty()); // an admin's first selection attaches nothing
    zuvo::waitFor(SecureStorage::saveCompanyGuid("company-1"));
    zuvo::waitFor(cache.put("getDebtorsAgeing", QString("company-1"), "k1", Json::object()));

    zuvo::waitFor(
        service().selectAccount(AccountMembership::fromJson(json::parse(membership("A", "admin")))));
    EXPECT_EQ(zuvo::waitFor(SecureStorage::getSelectedCompanyGuid()), QStringLiteral("company-1"));
    EXPECT_EQ(cache.memoryCount(), 1);

    // This membership has the default owner role, but the outcome checked is the change of id: the
    // company is gone, and neither memory nor file holds a cached reply.
    zuvo::waitFor(service().selectAccount(AccountMembership::fromJson(json::parse(membership("B")))));
    EXPECT_EQ(zuvo::waitFor(SecureStorage::getSelectedCompanyGuid()), QString());
    EXPECT_EQ(cache.memoryCount(), 0);
    EXPECT_EQ(zuvo::waitFor(cache.invalidateAll()), 0); // the file is empty too
    EXPECT_EQ(storedId(), QStringLiteral("B"));
}

// Deleting B while A is selected keeps A but still empties the cache, even of an entry tied to no
// company. Deleting A afterwards removes the stored id and the selection as well. The one scripted
// reply serves both calls.
TEST_F(AccountServiceTest, DeletingAnotherWorkspaceKeepsTheSelectionButDropsTheCache)
{
    zuvo::waitFor(service().selectAccount(AccountMembership::fromJson(json::parse(membership("A")))));
    zuvo::waitFor(ApiCache::instance().put("m", std::nullopt, "k", Json::object()));
    server.replyOk("{}");
    zuvo::waitFor(service().deleteAccount("B"));
    EXPECT_EQ(server.requests().last().body, R"({"accountId":"B"})");
    EXPECT_EQ(storedId(), QStringLiteral("A"));
    EXPECT_EQ(ApiCache::instance().memoryCount(), 0);
    zuvo::waitFor(service().deleteAccount("A"));
    EXPECT_FALSE(storedId().has_value());
    EXPECT_FALSE(service().selectedAccount());
}

// Compares whole request bodies as text, so key names and their order both count. Replies whose
// member is null, or whose account is not an object, give an empty result and no exception.
TEST_F(AccountServiceTest, MemberCallsSendTheirKeys)
{
    // The permissions arrive as JSON text inside a string, although the request sends them as an
    // object. The rights must be read from the string form too.
    server.replyOk(
        R"({"member":{"user_email":"b@example.com","role":"custom","permissions":"{\"sync_data\":true}"}})");
    const auto member =
        zuvo::waitFor(service().inviteMember("b@example.com", "custom", Json{{"sync_data", true}}));
    EXPECT_EQ(server.requests().last().body,
              R"({"email":"b@example.com","role":"custom","permissions":{"sync_data":true}})");
    ASSERT_TRUE(member);
    EXPECT_EQ(member->asMembership().canSyncData(), true);
    EXPECT_EQ(member->roleSummary(), "Custom access: Fetch data.");
    server.replyOk(R"({"member":null})");
    EXPECT_FALSE(zuvo::waitFor(service().resendInvitation("b@example.com")));
    server.replyOk(R"({"account":"x"})");
    EXPECT_FALSE(zuvo::waitFor(service().createAccount("Shop")));
    EXPECT_EQ(server.requests().last().body, R"({"accountName":"Shop"})");
}

// A refused call surfaces as ApiException, and the workspace stored before it stays stored.
TEST_F(AccountServiceTest, FailuresChangeNothing)
{
    zuvo::waitFor(service().selectAccount(AccountMembership::fromJson(json::parse(membership("A")))));
    server.reply({403, R"({"ok":false,"error":{"code":"forbidden","message":"No"}})"});
    EXPECT_THROW(zuvo::waitFor(service().acceptInvitation("B")), ApiException);
    EXPECT_EQ(storedId(), QStringLiteral("A"));
}

// Goes through nothing stored, stored JSON of the wrong shape ("[1]" parses but is no object), and
// a proper membership. Loading the last one also makes it the service's current selection, which
// is why restrictionMessage() then names the Viewer role.
TEST_F(AccountServiceTest, CachedSelectionIsRead)
{
    EXPECT_FALSE(zuvo::waitFor(service().loadCachedSelectedAccount()));
    zuvo::waitFor(SecureStorage::saveSelectedAccount("A", "[1]"));
    EXPECT_FALSE(zuvo::waitFor(service().loadCachedSelectedAccount()));
    zuvo::waitFor(SecureStorage::saveSelectedAccount("A", QString::fromUtf8(membership("A", "viewer"))));
    const auto m = zuvo::waitFor(service().loadCachedSelectedAccount());
    ASSERT_TRUE(m);
    EXPECT_EQ(service().restrictionMessage("queue vouchers"),
              "Viewer cannot queue vouchers in this account.");
    // With no selection there is no role label to use, so the message falls back to "this role".
    zuvo::waitFor(service().clearSelectedAccount());
    EXPECT_EQ(service().restrictionMessage("queue vouchers"),
              "this role cannot queue vouchers in this account.");
}

// One membership as JSON and the three texts expected from it: label, summary and access line.
struct RoleCase
{
    const char *name;
    const char *json;
    const char *label;
    const char *summary;
    const char *line;
};

class MembershipRoleTest : public ::testing::TestWithParam<RoleCase>
{
};

TEST_P(MembershipRoleTest, TextsFollowTheRights)
{
    const AccountMembership m = AccountMembership::fromJson(Json::parse(GetParam().json));
    EXPECT_EQ(m.roleLabel(), GetParam().label);
    EXPECT_EQ(m.roleSummary(), GetParam().summary);
    EXPECT_EQ(m.simpleAccessLine(), GetParam().line);
}

// The viewer row grants sync_data and still reads "View only", so for that role the permissions
// are ignored. Custom roles follow their permissions, skipping unknown names such as x, and
// unreadable permissions count as no rights. An unknown role is shown under its own name, a
// missing one as "Member".
INSTANTIATE_TEST_SUITE_P(
    Roles, MembershipRoleTest,
    ::testing::Values(
        RoleCase{
            "Owner", R"({"role":"owner"})", "Owner", "Full access: team, company data, sync, and review.",
            "Fetch data | Review | Manage team | Manage company data | Manage workspace | Delete workspace"},
        RoleCase{"Viewer", R"({"role":"viewer","permissions":{"sync_data":true}})", "Viewer",
                 "Can only view reports and company data.", "View only"},
        RoleCase{"CustomSyncOnlyFromText",
                 R"({"role":"custom","permissions":"{\"sync_data\":true,\"x\":true}"})", "Custom",
                 "Custom access: Fetch data.", "Fetch data"},
        RoleCase{"CustomAllFalse", R"({"role":"custom","permissions":{"sync_data":false}})", "Custom",
                 "Custom access: view only.", "View only"},
        RoleCase{"CustomNotJson", R"({"role":"custom","permissions":"not json"})", "Custom",
                 "Custom access: view only.", "View only"},
        RoleCase{"OtherRole", R"({"role":"accountant"})", "accountant", "Member access in this account.",
                 "Limited access"},
        RoleCase{"NoRole", R"({})", "Member", "Member access in this account.", "Limited access"}),
    [](const auto &info) { return std::string(info.param.name); });

// Compares the dumped text, since comparing values might miss a change of order. The number 7
// becomes "7", absent strings become empty, the one given permission grows to all six with the
// rest false, and a null email status becomes "not_sent".
TEST(AccountMembershipTest, ToJsonWritesTheNineKeysInOrder)
{
    const AccountMembership m = AccountMembership::fromJson(Json::parse(
        R"({"account_id":7,"role":"custom","permissions":{"review_data":true},"invitation_email_status":null})"));
    EXPECT_EQ(
        json::dump(m.toJson()),
        R"({"account_id":"7","account_name":"","user_email":"","role":"custom","status":"","permissions":{"sync_data":false,"review_data":true,"manage_team":false,"manage_company_data":false,"manage_workspace":false,"delete_workspace":false},"invitation_email_status":"not_sent","invitation_email_sent_at":null,"invitation_email_error":null})");
}

} // namespace
