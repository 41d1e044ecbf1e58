#pragma once
// One row of a workspace's team list; its role texts are those of a membership with the same role.

#include "models/account/account_membership.h"

namespace zuvo {

class AccountMember
{
public:
    static AccountMember fromJson(const Json &json);
    AccountMembership asMembership() const;
    QString roleLabel() const { return asMembership().roleLabel(); }
    QString roleSummary() const { return asMembership().roleSummary(); }

    QString accountId;
    QString userEmail;
    QString role;
    QString status;
    Permissions permissions;
    QString invitationEmailStatus = QStringLiteral("not_sent");
    std::optional<QString> invitationEmailError;
};

} // namespace zuvo
