#pragma once
// Workspaces: loading the user's memberships, choosing, creating, renaming and deleting one, the
// invitations and the team list. Failures of the backend reach the caller as ApiException.

#include "models/account/account_member.h"
#include "models/account/account_membership.h"
#include "utils/value_notifier.h"

#include <QCoroTask>
#include <QList>
#include <optional>

namespace zuvo {

class AccountService
{
public:
    static AccountService &instance();

    ValueNotifier<std::optional<AccountMembership>> &selectedAccountNotifier() { return m_selected; }
    const std::optional<AccountMembership> &selectedAccount() const { return m_selected.value(); }

    QCoro::Task<QList<AccountMembership>> loadAccounts();
    QCoro::Task<> selectAccount(AccountMembership membership);
    QCoro::Task<std::optional<AccountMembership>> createAccount(QString name);
    QCoro::Task<std::optional<AccountMembership>> updateAccount(QString accountId, QString name);
    QCoro::Task<> deleteAccount(QString accountId);
    QCoro::Task<QList<AccountMembership>> listInvitations();
    QCoro::Task<std::optional<AccountMembership>> acceptInvitation(QString accountId);
    QCoro::Task<> declineInvitation(QString accountId);
    QCoro::Task<QList<AccountMember>> listMembers();
    QCoro::Task<std::optional<AccountMember>> inviteMember(QString email, QString role, Json permissions);
    QCoro::Task<std::optional<AccountMember>> resendInvitation(QString email);
    QCoro::Task<> removeMember(QString email);
    QCoro::Task<> clearSelectedAccount();
    QCoro::Task<std::optional<AccountMembership>> loadCachedSelectedAccount();

    bool canSyncData() const { return selectedAccount() && selectedAccount()->canSyncData(); }
    bool canManageCompanies() const { return selectedAccount() && selectedAccount()->canManageCompanies(); }
    QString restrictionMessage(const QString &action) const;
    // The same sentence for a given membership: its role label, or "this role" without one.
    static QString restrictionMessageFor(const std::optional<AccountMembership> &membership,
                                         const QString &action);

    static QList<AccountMembership> readMemberships(const Json &data, std::string_view key);

private:
    AccountService() = default;
    ValueNotifier<std::optional<AccountMembership>> m_selected;
};

} // namespace zuvo
