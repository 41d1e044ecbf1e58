// What each membership may hand out in its team, and which rows it may change or remove.

#include "models/account/team_access.h"

#include <gtest/gtest.h>

using namespace zuvo;

namespace {

// Sends the permission text through _parsePermissions, so the cases use the model's own reading of
// the JSON. The default address matters: a giver and a member both made without one would count as
// the same person, so a member meant to be someone else needs its own address.
AccountMembership teamMembership(const char *role, const char *permissions = "{}",
                                 const char *email = "me@firm.in", const char *status = "active")
{
    AccountMembership m;
    m.role = QString::fromLatin1(role);
    m.userEmail = QString::fromLatin1(email);
    m.status = QString::fromLatin1(status);
    m.permissions = AccountMembership::_parsePermissions(Json::parse(permissions));
    return m;
}

// Leaves out delete_workspace on purpose; the cases rely on that key not being covered by these
// five.
constexpr const char *kAllFive =
    R"({"sync_data":true,"review_data":true,"manage_team":true,"manage_company_data":true,"manage_workspace":true})";

// Both lists are compared with their order, so a row also fixes the sequence in which roles and
// permissions are offered.
struct OfferCase
{
    const char *role, *permissions;
    QStringList roles, permissionKeys;
};

class TeamAccessOffers : public ::testing::TestWithParam<OfferCase>
{
};

// Asks for roles and permissions separately, so a row can fail on one and still report on the
// other.
TEST_P(TeamAccessOffers, FollowTheGiversOwnRights)
{
    const OfferCase &c = GetParam();
    const AccountMembership giver = teamMembership(c.role, c.permissions);
    EXPECT_EQ(TeamAccess::availableRoles(giver), c.roles);
    EXPECT_EQ(TeamAccess::offeredPermissions(giver), c.permissionKeys);
}

// What is offered depends on what the giver holds. A custom role with manage_team and
// delete_workspace may offer just the roles viewer and custom and the permission manage_team:
// holding delete_workspace does not let it pass that on. An auditor passes on its own role and
// review_data, and a viewer no permission, even with five keys stored on it.
INSTANTIATE_TEST_SUITE_P(
    TeamAccess, TeamAccessOffers,
    ::testing::Values(
        OfferCase{"owner",
                  "{}",
                  {"owner", "admin", "auditor", "data_operator", "viewer", "custom"},
                  {"sync_data", "review_data", "manage_team", "manage_company_data", "manage_workspace",
                   "delete_workspace"}},
        OfferCase{"admin",
                  "{}",
                  {"admin", "auditor", "data_operator", "viewer", "custom"},
                  {"sync_data", "review_data", "manage_team", "manage_company_data", "manage_workspace"}},
        // All five rights make a custom role an admin-giver; delete_workspace stays the owners'.
        OfferCase{"custom",
                  kAllFive,
                  {"admin", "auditor", "data_operator", "viewer", "custom"},
                  {"sync_data", "review_data", "manage_team", "manage_company_data", "manage_workspace"}},
        OfferCase{"custom",
                  R"({"manage_team":true,"delete_workspace":true})",
                  {"viewer", "custom"},
                  {"manage_team"}},
        OfferCase{"auditor", "{}", {"auditor", "viewer", "custom"}, {"review_data"}},
        // Permissions count only for "custom".
        OfferCase{"viewer", kAllFive, {"viewer", "custom"}, {}}));

// No membership gets the same offer as a viewer: two roles to choose from, but nothing to tick for
// the custom one.
TEST(TeamAccess, WithoutAMembershipOnlyViewerAndCustomWithNoPermissions)
{
    EXPECT_EQ(TeamAccess::availableRoles(std::nullopt), (QStringList{"viewer", "custom"}));
    EXPECT_TRUE(TeamAccess::offeredPermissions(std::nullopt).isEmpty());
}

TEST(TeamAccess, GivingCountsOnlyTheTrueKeysOfACustomRole)
{
    // Holds two rights, which decide the cases below: data_operator may be given, while auditor
    // may not, as review_data is missing here.
    const AccountMembership manager = teamMembership("custom", R"({"manage_team":true,"sync_data":true})");
    struct Case
    {
        const char *role, *permissions;
        bool allowed;
    };
    // A key set to false asks for nothing, so custom with review_data false passes although the
    // giver lacks that right. An unknown role such as "root" is refused even with an empty
    // permission map.
    for (const Case &c :
         {Case{"viewer", "{}", true}, Case{"data_operator", "{}", true}, Case{"auditor", "{}", false},
          Case{"admin", "{}", false}, Case{"owner", "{}", false},
          Case{"custom", R"({"sync_data":true,"review_data":false})", true},
          Case{"custom", R"({"delete_workspace":true})", false},
          // Rights the role does not read are not handed out.
          Case{"viewer", R"({"delete_workspace":true})", true}, Case{"root", "{}", false}})
        EXPECT_EQ(TeamAccess::mayGive(manager, QString::fromLatin1(c.role),
                                      AccountMembership::_parsePermissions(Json::parse(c.permissions))),
                  c.allowed)
            << c.role << " " << c.permissions;
}

TEST(TeamAccess, RowsOfferWhatTheRoleMayChange)
{
    const AccountMembership owner = teamMembership("owner");
    const AccountMembership admin = teamMembership("admin");
    // The mixed case of "Active" and "PENDING" is deliberate: the status must be recognised
    // whatever its capitals.
    const AccountMembership activeOwner = teamMembership("owner", "{}", "co@firm.in", "Active");
    const AccountMembership pendingOwner = teamMembership("owner", "{}", "new@firm.in", "PENDING");
    const AccountMembership deleter = teamMembership("custom", R"({"delete_workspace":true})", "d@firm.in");
    const AccountMembership me = teamMembership("admin", "{}", "ME@Firm.in");
    const AccountMembership otherAdmin = teamMembership("admin", "{}", "a@firm.in");
    const AccountMembership teamManager = teamMembership("custom", R"({"manage_team":true})", "tm@firm.in");
    const AccountMembership viewer = teamMembership("viewer", "{}", "v@firm.in");
    struct Case
    {
        // Giver and member are references, so the memberships above must outlive the table.
        const char *what;
        const AccountMembership &giver, &member;
        int activeOwners;
        bool edit, remove;
    };
    // The number is the count of active owners, passed in and not worked out from the row. At 1
    // the active owner must stay; at 2 one may go. A pending owner may go even at 1, because the
    // active one remains. Editing and removing are separate answers: a team manager may edit an
    // admin but not remove them, and an owner may remove another owner but not edit them.
    const Case cases[] = {
        {"own row", admin, me, 1, false, false},
        {"last active owner", owner, activeOwner, 1, false, false},
        {"one of two active owners", owner, activeOwner, 2, false, true},
        {"pending owner", owner, pendingOwner, 1, false, true},
        {"an owner, by an admin", admin, pendingOwner, 2, false, false},
        // Only an owner removes a member who may delete the workspace, and no one a member whose
        // access they could not have given (the backend refuses that edit as well).
        {"a deleter, by an admin", admin, deleter, 1, false, false},
        {"a deleter, by an owner", owner, deleter, 1, true, true},
        {"an admin, by a team manager", teamManager, otherAdmin, 1, true, false},
        {"an admin, by an owner", owner, otherAdmin, 1, true, true},
        {"a viewer, by a team manager", teamManager, viewer, 1, true, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TeamAccess::mayEdit(c.giver, c.member), c.edit) << c.what;
        EXPECT_EQ(TeamAccess::mayRemove(c.giver, c.member, c.activeOwners), c.remove) << c.what;
    }
}

} // namespace
