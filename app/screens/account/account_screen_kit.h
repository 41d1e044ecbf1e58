#pragma once
// What the workspace screens share: a membership as the map their QML reads, and the snack bars
// that first hide the one showing.

#include "models/account/account_membership.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace zuvo::account_screens {

// {accountId, accountName, roleLabel, roleSummary, accessLine, canRename, canDelete}.
QVariantMap membershipView(const AccountMembership &membership);
// A membership from an opener's list entry: {membership: {…}} as WorkspaceEntry lists them, or the
// record itself.
AccountMembership membershipFromEntry(const QVariant &entry);

void showInfo(const QString &text);
void showError(const QString &text);

} // namespace zuvo::account_screens
