#pragma once
// The signed-in user's membership of one workspace: its role, the custom role's permissions, the
// invitation state, and the six rights with their display texts.

#include "utils/json.h"

#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace zuvo {

using Permissions = std::vector<std::pair<QString, bool>>; // the six keys, in their order

class AccountMembership
{
public:
    static const QStringList &permissionKeys();
    // A JSON object, or a text holding one; anything else gives no permissions.
    static Permissions _parsePermissions(const Json &raw);
    // Any JSON value as text: strings as they are, other values encoded; null/absent give "".
    static QString textForm(const Json &object, std::string_view key);
    static std::optional<QString> optionalTextForm(const Json &object, std::string_view key);

    static AccountMembership fromJson(const Json &json);
    Json toJson() const;

    QString accountId;
    QString accountName;
    QString userEmail;
    QString role;
    QString status;
    Permissions permissions;
    QString invitationEmailStatus = QStringLiteral("not_sent");
    std::optional<QString> invitationEmailSentAt;
    std::optional<QString> invitationEmailError;

    bool isCustom() const { return role == QLatin1String("custom"); }
    bool _hasPermission(const QString &key) const;
    bool canSyncData() const;
    bool canReview() const;
    bool canManageMembers() const;
    bool canManageCompanies() const;
    bool canManageWorkspace() const;
    bool canDeleteWorkspace() const;
    bool isReadOnly() const;

    QString roleLabel() const;
    QString roleSummary() const;
    QString simpleAccessLine() const;

    bool operator==(const AccountMembership &) const = default;

private:
    bool roleIn(std::initializer_list<const char *> roles) const;
};

} // namespace zuvo
