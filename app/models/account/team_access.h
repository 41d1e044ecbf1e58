#pragma once
// Who may give what in a workspace's team: the roles and custom permissions a membership can hand
// out, and the member rows it may change or remove. The member dialog offers from these and the
// backend refuses by them, so a screen that is bypassed changes nothing more.

#include "models/account/account_membership.h"

#include <QStringList>
#include <optional>

namespace zuvo {

class TeamAccess
{
public:
    // "owner", "admin", "auditor", "data_operator", "viewer", "custom".
    static const QStringList &roleKeys();
    // The roles `giver` may give, in the order the dialog offers them; "viewer" and "custom" alone
    // without a membership.
    static QStringList availableRoles(const std::optional<AccountMembership> &giver);
    // The custom permissions `giver` may tick, in the order of AccountMembership::permissionKeys.
    static QStringList offeredPermissions(const std::optional<AccountMembership> &giver);
    // Whether `giver` could hand out `role` with `permissions` (their true keys count only for
    // "custom").
    static bool mayGive(const AccountMembership &giver, const QString &role, const Permissions &permissions);

    static bool isSelf(const AccountMembership &giver, const AccountMembership &member);
    static bool isPending(const QString &status);
    static bool isActive(const QString &status);
    // The rows a team screen offers to edit and to remove; `activeOwners` counts the listed owners
    // whose status is active. Only an owner reaches a member who may delete the workspace; a
    // member whose access the giver could not have given is not theirs to remove.
    static bool mayEdit(const AccountMembership &giver, const AccountMembership &member);
    static bool mayRemove(const AccountMembership &giver, const AccountMembership &member, int activeOwners);
};

} // namespace zuvo
