// Workspaces, memberships and invitations.
#include "models/account/team_access.h"
#include "rpc.h"

#include <optional>

namespace backend {

namespace {

// Registers the calls that list, create, rename and delete workspaces and that invite, accept,
// change and remove their members. Each lambda takes its arguments from the JSON params, checks
// the caller's standing, and runs SQL through rpc.db, with refusals leaving as RpcError. Calls
// that must look before they write do both in inTransaction, where row or advisory locks hold off
// a parallel call until the commit. Calls that answer with a workspace or member read the row back
// through one() after the write, so the reply shows what was stored.
constexpr size_t kWorkspacesOwned = 20; // per caller; each holds companies and their schemas

// Callers append their own WHERE and ORDER BY, so the text ends in a space and the aliases m and a
// are part of its contract. The inner join drops a membership whose account row does not exist.
const char *kSelect =
    "SELECT m.account_id, a.account_name, m.user_email, m.role, m.status, m.permissions, "
    "m.invitation_email_status, m.invitation_email_sent_at::text AS invitation_email_sent_at, "
    "m.invitation_email_error FROM user_data.account_members m JOIN user_data.accounts a "
    "ON a.account_id = m.account_id ";

// The where text is pasted into the SQL as it stands, so it must be fixed text from this code;
// values that come from a caller go in params as $1, $2 and so on.
Json list(Rpc &rpc, const std::string &where, const std::vector<Param> &params)
{
    Json out = Json::array();
    for (const Json &row : rpc.db.rows(std::string(kSelect) + where, params))
        out.push_back(membershipFromRow(row).toJson());
    return out;
}

// The e-mail must already be lower-cased, because only the column side is lowered in the
// comparison. With no matching row the result is JSON null, not an error.
Json one(Rpc &rpc, const std::string &account, const std::string &email)
{
    Json rows = list(rpc, "WHERE m.account_id = $1 AND lower(m.user_email) = $2", {account, email});
    return rows.empty() ? Json(nullptr) : rows.front();
}

std::string accountName(const Json &params)
{
    std::string name = textParam(params, "accountName");
    // Only the check ignores blanks; the name is returned untrimmed. "   " is refused, while " Ops
    // " is kept with its spaces.
    if (name.find_first_not_of(" \t\r\n") == std::string::npos)
        throw RpcError(400, "bad_request", "Account name cannot be empty.");
    return name;
}

// The e-mail of the member row to act on in the selected workspace.
std::string targetEmail(Rpc &rpc, const Json &params)
{
    // Normalised here because the queries compare it as it is with lower(user_email); a capital
    // left in would never match a row.
    const std::string email = lowerTrim(textParam(params, "email"));
    if (email.empty() || email.find('@') == std::string::npos)
        throw RpcError(400, "bad_request", "A valid e-mail is required.");
    return email;
}

// Runs `work` inside one transaction; a refusal or a failure rolls it back.
template <typename Work> auto inTransaction(Rpc &rpc, Work work)
{
    // The work must return a value, since it is kept in a variable across the COMMIT; callers with
    // nothing to report return 0. Row locks and the advisory lock taken inside last until the
    // COMMIT or ROLLBACK, so checks that rely on them belong inside the work.
    rpc.db.exec("BEGIN");
    try {
        auto result = work();
        // A COMMIT that fails also lands in the handler below, so the caller never gets a result
        // for work that was not committed.
        rpc.db.exec("COMMIT");
        return result;
    } catch (...) {
        try {
            rpc.db.exec("ROLLBACK");
        } catch (const std::exception &) {
            rpc.db.discard(); // the first error is the one to report; the connection is not reused
        }
        // By now the inner handler has ended, so this rethrows the error that stopped the work,
        // not one from the ROLLBACK.
        throw;
    }
}

// Never returns normally, so code after a call to it runs only when the refusal did not apply.
// Inside inTransaction the throw also undoes what was written.
void refuse(const std::string &why)
{
    throw RpcError(403, "forbidden", why);
}

// The workspace's member row of `email`, locked until the transaction ends; none when absent.
std::optional<zuvo::AccountMembership> lockedMember(Rpc &rpc, const std::string &email)
{
    auto row = rpc.db.row("SELECT account_id, user_email, role, status, permissions FROM "
                          "user_data.account_members WHERE account_id = $1 AND lower(user_email) = $2 "
                          "FOR UPDATE",
                          {rpc.accountId, email});
    if (!row)
        return std::nullopt;
    return membershipFromRow(*row);
}

// Active owners of the selected workspace, their rows locked so two removals cannot both pass.
long long activeOwners(Rpc &rpc)
{
    // Counts the fetched rows instead of asking for count(*), because PostgreSQL does not allow
    // FOR UPDATE together with an aggregate. The member about to be removed is in the count when
    // that member is an active owner.
    return static_cast<long long>(
        rpc.db
            .rows("SELECT id FROM user_data.account_members WHERE account_id = $1 AND role = 'owner' AND "
                  "lower(status) = 'active' FOR UPDATE",
                  {rpc.accountId})
            .size());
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
        // Checked before the transaction opens, so a blank name costs no lock.
        const std::string name = accountName(p);
        const std::string id = inTransaction(rpc, [&] {
            // One caller's creations one at a time, so two at once cannot both pass the count.
            rpc.db.exec("SELECT pg_advisory_xact_lock(hashtext('zuvo:owner:' || lower($1)))",
                        {rpc.caller.email});
            // Must come after the advisory lock: a second creation by the same caller waits there
            // and then counts the workspace the first one committed. Pending or inactive
            // memberships and inactive accounts do not count.
            const Json owned = rpc.db.rows(
                "SELECT m.account_id FROM user_data.account_members m JOIN user_data.accounts a ON "
                "a.account_id "
                "= m.account_id WHERE lower(m.user_email) = lower($1) AND m.role = 'owner' AND m.status = "
                "'active' AND a.status = 'active'",
                {rpc.caller.email});
            // With 19 owned the call goes on and makes the twentieth; with 20 it ends in a 409 and
            // nothing is inserted.
            if (owned.size() >= kWorkspacesOwned)
                throw RpcError(409, "workspace_limit",
                               "You own " + std::to_string(kWorkspacesOwned) +
                                   " workspaces already. Delete one before creating another.");
            auto row = rpc.db.row("INSERT INTO user_data.accounts (account_id, account_name, owner_email) "
                                  "VALUES (gen_random_uuid()::text, $1, $2) RETURNING account_id",
                                  {name, rpc.caller.email});
            const std::string made = (*row)["account_id"];
            // The creator is entered as an active owner in the same transaction, so no workspace
            // is left without an owner if this insert fails.
            rpc.db.exec("INSERT INTO user_data.account_members (account_id, user_email, role, status) VALUES "
                        "($1, $2, 'owner', 'active')",
                        {made, rpc.caller.email});
            return made;
        });
        return Json{{"account", one(rpc, id, rpc.caller.email)}};
    };
    t["updateAccount"] = [](Rpc &rpc, const Json &p) {
        const std::string id = textParam(p, "accountId");
        // The right is checked in the workspace named by the params, which need not be the
        // selected one in rpc.accountId.
        Rpc::require(rpc.member(id).canManageWorkspace(), "rename this workspace");
        rpc.db.exec("UPDATE user_data.accounts SET account_name = $1, updated_at = CURRENT_TIMESTAMP WHERE "
                    "account_id = $2",
                    {accountName(p), id});
        return Json{{"account", one(rpc, id, rpc.caller.email)}};
    };
    t["deleteAccount"] = [](Rpc &rpc, const Json &p) {
        const std::string id = textParam(p, "accountId");
        Rpc::require(rpc.member(id).canDeleteWorkspace(), "delete this workspace");
        inTransaction(rpc, [&] {
            // The caller's active workspaces, locked so two deletions cannot remove the last one.
            const Json mine = rpc.db.rows(
                "SELECT m.account_id FROM user_data.account_members m JOIN user_data.accounts a ON "
                "a.account_id = m.account_id WHERE lower(m.user_email) = $1 AND m.status = 'active' AND "
                "a.status = 'active' FOR UPDATE OF m",
                {rpc.caller.email});
            // Counts active memberships in any role, not just owned workspaces. With two, one may
            // go; a parallel second deletion waits on the row locks, then finds one left and is
            // refused.
            if (mine.size() < 2)
                throw RpcError(
                    409, "last_workspace",
                    "Keep at least one workspace. Create another workspace before deleting this one.");
            // Rows that refer to the account go first and the account last; one transaction covers
            // all three, so a failure part way leaves the workspace whole.
            rpc.db.exec("DELETE FROM user_data.company_access WHERE account_id = $1", {id});
            rpc.db.exec("DELETE FROM user_data.account_members WHERE account_id = $1", {id});
            rpc.db.exec("DELETE FROM user_data.accounts WHERE account_id = $1", {id});
            return 0;
        });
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
        // The pending test sits in the UPDATE itself, so check and change are one step. Accepting
        // twice changes no row the second time and is refused.
        const long long n =
            rpc.db.exec("UPDATE user_data.account_members SET status = 'active', updated_at = "
                        "CURRENT_TIMESTAMP WHERE account_id = $1 AND lower(user_email) = $2 AND "
                        "status = 'pending'",
                        {id, rpc.caller.email});
        // Only the invited login accepts: an invitation addressed to someone else stays theirs.
        if (n == 0)
            refuse("There is no open invitation to this account for this login.");
        return Json{{"account", one(rpc, id, rpc.caller.email)}};
    };
    t["declineAccountInvitation"] = [](Rpc &rpc, const Json &p) {
        // Limited to pending rows, so this call cannot end an active membership. Declining when
        // nothing is open still answers with an empty object.
        rpc.db.exec(
            "DELETE FROM user_data.account_members WHERE account_id = $1 AND lower(user_email) = $2 AND "
            "status = 'pending'",
            {textParam(p, "accountId"), rpc.caller.email});
        return Json::object();
    };
    t["listAccountMembers"] = [](Rpc &rpc, const Json &) {
        rpc.workspaceMember();
        Json members = Json::array();
        // No status filter, so pending invitations are listed beside active members; m.id settles
        // the order of rows created at the same moment.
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
        if (!zuvo::TeamAccess::roleKeys().contains(QString::fromStdString(role)))
            throw RpcError(400, "bad_request", "Unknown role " + role);
        const auto perms = p.find("permissions");
        zuvo::AccountMembership given;
        given.userEmail = QString::fromStdString(email);
        given.role = QString::fromStdString(role);
        // Permissions sent with any role other than custom are ignored, and given keeps its
        // defaults.
        if (role == "custom" && perms != p.end())
            given.permissions = zuvo::AccountMembership::_parsePermissions(*perms);
        // Needs only the giver and the requested access, so it runs before the transaction; the
        // checks on the member's present access wait for the locked row.
        if (!zuvo::TeamAccess::mayGive(giver, given.role, given.permissions))
            refuse("Your role cannot give that access in this account.");
        // Stored as the six keys only, whatever else the caller sent.
        Json stored = Json::object();
        for (const auto &[key, on] : given.permissions)
            stored[key.toStdString()] = on;
        const std::string permissions = stored.dump();
        inTransaction(rpc, [&] {
            if (const auto current = lockedMember(rpc, email)) {
                // The same call changes the access of someone already listed, within the giver's reach.
                if (!zuvo::TeamAccess::mayEdit(giver, *current) ||
                    !zuvo::TeamAccess::mayGive(giver, current->role, current->permissions))
                    refuse("Your role cannot change this member's access in this account.");
                // Status is left alone, so a pending invitee whose role changes stays pending
                // until acceptAccountInvitation.
                rpc.db.exec("UPDATE user_data.account_members SET role = $3, permissions = $4, updated_at = "
                            "CURRENT_TIMESTAMP WHERE account_id = $1 AND lower(user_email) = $2",
                            {rpc.accountId, email, role, permissions});
                return 0;
            }
            // No mail service here: the invitation is recorded and shows as not configured.
            rpc.db.exec(
                "INSERT INTO user_data.account_members (account_id, user_email, role, status, "
                "invited_by, permissions, invitation_email_status) VALUES ($1, $2, $3, 'pending', $4, "
                "$5, 'not_configured')",
                {rpc.accountId, email, role, rpc.caller.email, permissions});
            return 0;
        });
        return Json{{"member", one(rpc, rpc.accountId, email)}};
    };
    t["resendAccountInvitation"] = [](Rpc &rpc, const Json &p) {
        Rpc::require(rpc.workspaceMember().canManageMembers(), "manage team access");
        const std::string email = targetEmail(rpc, p);
        // Touches only a pending row; an active member or an unknown address gives zero rows and
        // the 404.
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
        const zuvo::AccountMembership giver = rpc.workspaceMember();
        Rpc::require(giver.canManageMembers(), "manage team access");
        const std::string email = targetEmail(rpc, p);
        inTransaction(rpc, [&] {
            const auto member = lockedMember(rpc, email);
            if (!member)
                throw RpcError(404, "member_not_found", "No member has that e-mail.");
            // An owner goes only while pending or while another owner stays active.
            const long long owners = member->role == QLatin1String("owner") ? activeOwners(rpc) : 0;
            if (!zuvo::TeamAccess::mayRemove(giver, *member, int(owners)))
                refuse("Your role cannot remove this member from this account.");
            rpc.db.exec(
                "DELETE FROM user_data.account_members WHERE account_id = $1 AND lower(user_email) = $2",
                {rpc.accountId, email});
            return 0;
        });
        return Json::object();
    };
}

} // namespace backend
