#pragma once
// After a sign-in is known: load the workspaces, and when one ends up selected fill the
// application state. Shared by the splash and the login screen.

#include "models/account/account_membership.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>

namespace zuvo {

struct WorkspaceEntry
{
    QList<AccountMembership> memberships;
    bool selectionNeeded = false;
    QString message; // for the workspace selection screen, when the load failed

    // [{accountId, accountName, role, membership}] for the selection screen; `membership` is the full record.
    QVariantList membershipList() const;
    static QVariantList membershipList(const QList<AccountMembership> &memberships);

    // Never throws: a failed load asks for a choice with the friendly message.
    static QCoro::Task<WorkspaceEntry>
    enter(std::function<QCoro::Task<QList<AccountMembership>>()> loadAccounts,
          std::function<bool()> hasSelectedAccount, std::function<QCoro::Task<>()> initAppState);
};

} // namespace zuvo
