// Workspaces, memberships and invitations.
#include "rpc.h"

#include <algorithm>

namespace backend {

namespace {

const char *kSelect =
    "SELECT m.account_id, a.account_name, m.user_email, m.role, m.status, m.permissions, "
    "m.invitation_email_status, m.invitation_email_sent_at::text AS invitation_email_sent_at, "
    "m.invitation_email_error FROM user_data.account_members m JOIN user_data.accounts a "
    "ON a.account_id = m.account_id ";

const std::vector<std::string> kInvitableRoles = {"admin", "data_operator", "auditor", "viewer", "custom"};

Json list(Rpc &rpc, const std::string &where, const std::vector<Param> &params)
{
    Json out = Json::array();
    for (const Json &row : rpc.db.rows(std::string(kSelect) + where, params))
        out.push_back(membershipFromRow(row).toJson());
    return out;
}

Json one(Rpc &rpc, const std::string &account, const std::string &email)
{
    Json rows = list(rpc, "WHERE m.account_id = $1 AND lower(m.user_email) = $2", {account, email});
    return rows.empty() ? Json(nullptr) : rows.front();
}

std::string accountName(const Json &params)
{
    std::string name = textParam(params, "accountName");
    if (name.find_first_not_of(" \t\r\n") == std::string::npos)
        throw RpcError(400, "bad_request", "Account name cannot be empty.");
    return name;
}

// The member row to act on in the selected workspace; the owner is never removed or re-invited.
std::string targetEmail(Rpc &rpc, const Json &params)
{
    const std::string email = lowerTrim(textParam(params, "email"));
    if (email.empty() || email.find('@') == std::string::npos)
        throw RpcError(400, "bad_request", "A valid e-mail is required.");
    return email;
}

// The six rights a membership holds, in one order.
std::vector<bool> rightsOf(const zuvo::AccountMembership &m)
{
    return {m.canSyncData(),        m.canReview(),          m.canManageMembers(),
            m.canManageCompanies(), m.canManageWorkspace(), m.canDeleteWorkspace()};
}

// A giver hands out only rights it holds itself.
void requireWithinGiver(const zuvo::AccountMembership &giver, const zuvo::AccountMembership &given)
{
    const std::vector<bool> mine = rightsOf(giver), theirs = rightsOf(given);
    for (size_t i = 0; i < mine.size(); ++i)
        if (theirs[i] && !mine[i])
            throw RpcError(403, "forbidden", "You cannot give a right you do not hold.");
}

} // namespace

void addWorkspaceMethods(MethodTable &t)
{
    t["listMyAccounts"] = [](Rpc &rpc, const Json &) {
        return Json{{"accounts", list(rpc,
                                      "WHERE lower(m.user_email) = $1 AND m.status = 'active' AND a.status = "
                                      "'active' ORDER BY a.created_at, a.account_id",
                                      {rpc.caller.email})}};
    };
    t["createAccount"] = [](Rpc &rpc, const Json &p) {
        const std::string name = accountName(p);
        auto row = rpc.db.row("INSERT INTO user_data.accounts (account_id, account_name, owner_email) VALUES "
                              "(gen_random_uuid()::text, $1, $2) RETURNING account_id",
                              {name, rpc.caller.email});
        const std::string id = (*row)["account_id"];
        rpc.db.exec("INSERT INTO user_data.account_members (account_id, user_email, role, status) VALUES "
                    "($1, $2, 'owner', 'active')",
                    {id, rpc.caller.email});
        return Json{{"account", one(rpc, id, rpc.caller.email)}};
    };
    t["updateAccount"] = [](Rpc &rpc, const Json &p) {
        const std::string id = textParam(p, "accountId");
        Rpc::require(rpc.member(id).canManageWorkspace(), "rename this workspace");
        rpc.db.exec("UPDATE user_data.accounts SET account_name = $1, updated_at = CURRENT_TIMESTAMP WHERE "
                    "account_id = $2",
                    {accountName(p), id});
        return Json{{"account", one(rpc, id, rpc.caller.email)}};
    };
    t["deleteAccount"] = [](Rpc &rpc, const Json &p) {
        const std::string id = textParam(p, "accountId");
        Rpc::require(rpc.member(id).canDeleteWorkspace(), "delete this workspace");
        rpc.db.exec("BEGIN");
        rpc.db.exec("DELETE FROM user_data.company_access WHERE account_id = $1", {id});
        rpc.db.exec("DELETE FROM user_data.account_members WHERE account_id = $1", {id});
        rpc.db.exec("DELETE FROM user_data.accounts WHERE account_id = $1", {id});
        rpc.db.exec("COMMIT");
        return Json::object();
    };
    t["listAccountInvitations"] = [](Rpc &rpc, const Json &) {
        return Json{{"invitations", list(rpc,
                                         "WHERE lower(m.user_email) = $1 AND m.status = 'pending' AND "
                                         "a.status = 'active' ORDER BY m.created_at",
                                         {rpc.caller.email})}};
    };
    t["acceptAccountInvitation"] = [](Rpc &rpc, const Json &p) {
        const std::string id = textParam(p, "accountId");
        const long long n =
            rpc.db.exec("UPDATE user_data.account_members SET status = 'active', updated_at = "
                        "CURRENT_TIMESTAMP WHERE account_id = $1 AND lower(user_email) = $2 AND "
                        "status = 'pending'",
                        {id, rpc.caller.email});
        if (n == 0)
            throw RpcError(404, "invitation_not_found", "There is no open invitation to this account.");
        return Json{{"account", one(rpc, id, rpc.caller.email)}};
    };
    t["declineAccountInvitation"] = [](Rpc &rpc, const Json &p) {
        rpc.db.exec(
            "DELETE FROM user_data.account_members WHERE account_id = $1 AND lower(user_email) = $2 AND "
            "status = 'pending'",
            {textParam(p, "accountId"), rpc.caller.email});
        return Json::object();
    };
    t["listAccountMembers"] = [](Rpc &rpc, const Json &) {
        rpc.workspaceMember();
        Json members = Json::array();
        for (Json m : list(rpc, "WHERE m.account_id = $1 ORDER BY m.created_at, m.id", {rpc.accountId})) {
            m.erase("account_name");
            m.erase("invitation_email_sent_at");
            members.push_back(std::move(m));
        }
        return Json{{"members", members}};
    };
    t["inviteAccountMember"] = [](Rpc &rpc, const Json &p) {
        const zuvo::AccountMembership giver = rpc.workspaceMember();
        Rpc::require(giver.canManageMembers(), "manage team access");
        const std::string email = targetEmail(rpc, p);
        const std::string role = textParam(p, "role");
        if (std::find(kInvitableRoles.begin(), kInvitableRoles.end(), role) == kInvitableRoles.end())
            throw RpcError(400, "bad_request", "Unknown role " + role);
        const auto perms = p.find("permissions");
        zuvo::AccountMembership given;
        given.role = QString::fromStdString(role);
        if (role == "custom" && perms != p.end() && perms->is_object())
            given.permissions = zuvo::AccountMembership::_parsePermissions(*perms);
        requireWithinGiver(giver, given);
        // Stored as the six keys only, whatever else the caller sent.
        Json stored = Json::object();
        for (const auto &[key, on] : given.permissions)
            stored[key.toStdString()] = on;
        const std::string permissions = stored.dump();
        if (!one(rpc, rpc.accountId, email).is_null())
            throw RpcError(409, "already_member", "That person is already in this account.");
        // No mail service here: the invitation is recorded and shows as not configured.
        rpc.db.exec(
            "INSERT INTO user_data.account_members (account_id, user_email, role, status, invited_by, "
            "permissions, invitation_email_status) VALUES ($1, $2, $3, 'pending', $4, $5, 'not_configured')",
            {rpc.accountId, email, role, rpc.caller.email, permissions});
        return Json{{"member", one(rpc, rpc.accountId, email)}};
    };
    t["resendAccountInvitation"] = [](Rpc &rpc, const Json &p) {
        Rpc::require(rpc.workspaceMember().canManageMembers(), "manage team access");
        const std::string email = targetEmail(rpc, p);
        const long long n =
            rpc.db.exec("UPDATE user_data.account_members SET invitation_email_status = "
                        "'not_configured', updated_at = CURRENT_TIMESTAMP WHERE account_id = $1 AND "
                        "lower(user_email) = $2 AND status = 'pending'",
                        {rpc.accountId, email});
        if (n == 0)
            throw RpcError(404, "invitation_not_found", "There is no open invitation for that e-mail.");
        return Json{{"member", one(rpc, rpc.accountId, email)}};
    };
    t["removeAccountMember"] = [](Rpc &rpc, const Json &p) {
        Rpc::require(rpc.workspaceMember().canManageMembers(), "manage team access");
        const std::string email = targetEmail(rpc, p);
        const long long n = rpc.db.exec("DELETE FROM user_data.account_members WHERE account_id = $1 AND "
                                        "lower(user_email) = $2 AND role <> 'owner'",
                                        {rpc.accountId, email});
        if (n == 0)
            throw RpcError(404, "member_not_found", "No removable member has that e-mail.");
        return Json::object();
    };
}

} // namespace backend
