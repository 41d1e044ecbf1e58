/*
 * Turns a known sign-in into loaded workspaces and, when one is selected, a filled application
 * state; the same record also lists the memberships for QML.
 */
#include "screens/main/workspace_entry.h"

#include "utils/json.h"
#include "utils/user_messages.h"

#include <QVariantMap>

namespace zuvo {

QVariantList WorkspaceEntry::membershipList() const
{
    return membershipList(memberships);
}

QVariantList WorkspaceEntry::membershipList(const QList<AccountMembership> &memberships)
{
    QVariantList list;
    // The first three values are for display; the full record under "membership" is what
    // WorkspacePickerState::choose turns back into an AccountMembership.
    for (const auto &membership : memberships)
        list.append(QVariantMap{{QStringLiteral("accountId"), membership.accountId},
                                {QStringLiteral("accountName"), membership.accountName},
                                {QStringLiteral("role"), membership.roleLabel()},
                                {QStringLiteral("membership"), json::toVariant(membership.toJson())}});
    return list;
}

QCoro::Task<WorkspaceEntry>
WorkspaceEntry::enter(std::function<QCoro::Task<QList<AccountMembership>>()> loadAccounts,
                      std::function<bool()> hasSelectedAccount, std::function<QCoro::Task<>()> initAppState)
{
    WorkspaceEntry entry;
    try {
        entry.memberships = co_await loadAccounts();
        // Asked after the load, so the answer reflects the accounts just loaded.
        entry.selectionNeeded = !hasSelectedAccount();
    } catch (...) {
        entry.selectionNeeded = true;
        entry.message = UserMessages::friendly(std::current_exception(), QStringLiteral("load accounts"));
    }
    // Skipped without a selected account, since the state is filled for that account; the picker
    // fills it after the choice.
    if (!entry.selectionNeeded)
        co_await initAppState();
    co_return entry;
}

} // namespace zuvo
