#include "models/account/team_access.h"

namespace zuvo {

namespace {

bool permissionHeld(const Permissions &permissions, const QString &key)
{
    for (const auto &[k, on] : permissions)
        if (k == key)
            return on;
    return false;
}

bool isOwnerRole(const AccountMembership &m)
{
    return m.role == QLatin1String("owner");
}

} // namespace

const QStringList &TeamAccess::roleKeys()
{
    static const QStringList keys = {QStringLiteral("owner"),   QStringLiteral("admin"),
                                     QStringLiteral("auditor"), QStringLiteral("data_operator"),
                                     QStringLiteral("viewer"),  QStringLiteral("custom")};
    return keys;
}

QStringList TeamAccess::availableRoles(const std::optional<AccountMembership> &giver)
{
    if (giver && isOwnerRole(*giver))
        return roleKeys();
    QStringList roles;
    if (giver) {
        const AccountMembership &g = *giver;
        if (g.canManageMembers() && g.canManageCompanies() && g.canManageWorkspace() && g.canSyncData() &&
            g.canReview())
            roles << QStringLiteral("admin");
        if (g.canReview())
            roles << QStringLiteral("auditor");
        if (g.canSyncData())
            roles << QStringLiteral("data_operator");
    }
    roles << QStringLiteral("viewer") << QStringLiteral("custom");
    return roles;
}

QStringList TeamAccess::offeredPermissions(const std::optional<AccountMembership> &giver)
{
    if (!giver)
        return {};
    const AccountMembership &g = *giver;
    const bool owner = isOwnerRole(g);
    const bool offered[] = {owner || g.canSyncData(),        owner || g.canReview(),
                            owner || g.canManageMembers(),   owner || g.canManageCompanies(),
                            owner || g.canManageWorkspace(), owner};
    QStringList keys;
    const QStringList &all = AccountMembership::permissionKeys();
    for (qsizetype i = 0; i < all.size(); ++i)
        if (offered[i])
            keys << all.at(i);
    return keys;
}

bool TeamAccess::mayGive(const AccountMembership &giver, const QString &role, const Permissions &permissions)
{
    if (!availableRoles(giver).contains(role))
        return false;
    if (role != QLatin1String("custom"))
        return true;
    const QStringList offered = offeredPermissions(giver);
    for (const auto &[key, on] : permissions)
        if (on && !offered.contains(key))
            return false;
    return true;
}

bool TeamAccess::isSelf(const AccountMembership &giver, const AccountMembership &member)
{
    return member.userEmail.compare(giver.userEmail, Qt::CaseInsensitive) == 0;
}

bool TeamAccess::isPending(const QString &status)
{
    return status.toLower() == QLatin1String("pending");
}

bool TeamAccess::isActive(const QString &status)
{
    return status.toLower() == QLatin1String("active");
}

namespace {

// A member who may delete the workspace is within an owner's reach only.
bool withinReach(const AccountMembership &giver, const AccountMembership &member)
{
    return isOwnerRole(giver) || !permissionHeld(member.permissions, QStringLiteral("delete_workspace"));
}

} // namespace

bool TeamAccess::mayEdit(const AccountMembership &giver, const AccountMembership &member)
{
    return !isSelf(giver, member) && !isOwnerRole(member) && withinReach(giver, member);
}

bool TeamAccess::mayRemove(const AccountMembership &giver, const AccountMembership &member, int activeOwners)
{
    if (isSelf(giver, member))
        return false;
    if (isOwnerRole(member))
        return isOwnerRole(giver) && (isPending(member.status) || activeOwners > 1);
    // As far as an edit reaches, which the backend also refuses for a member whose access the giver
    // could not have given (an admin, for a member with the team right alone).
    return withinReach(giver, member) && mayGive(giver, member.role, member.permissions);
}

} // namespace zuvo
