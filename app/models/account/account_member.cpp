#include "models/account/account_member.h"

namespace zuvo {

AccountMember AccountMember::fromJson(const Json &json)
{
    const AccountMembership m = AccountMembership::fromJson(json);
    AccountMember out;
    out.accountId = m.accountId;
    out.userEmail = m.userEmail;
    out.role = m.role;
    out.status = m.status;
    out.permissions = m.permissions;
    out.invitationEmailStatus = m.invitationEmailStatus;
    out.invitationEmailError = m.invitationEmailError;
    return out;
}

AccountMembership AccountMember::asMembership() const
{
    AccountMembership m;
    m.accountId = accountId;
    m.userEmail = userEmail;
    m.role = role;
    m.status = status;
    m.permissions = permissions;
    m.invitationEmailStatus = QStringLiteral("not_sent");
    m.invitationEmailError = invitationEmailError;
    return m;
}

} // namespace zuvo
