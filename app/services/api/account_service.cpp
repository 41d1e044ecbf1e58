/*
 * Turns backend calls about workspaces into typed memberships and members, and keeps the current
 * selection in step in three places: the session port, the reply cache and the published
 * m_selected. Loading, creating, renaming and accepting all end in selectAccount when there is a
 * workspace to select, so the rules for switching live there. Calls to the backend come first and
 * local state changes after, so a refused call leaves the selection as it was. Member calls carry
 * no account id, because ApiClient sends the stored one as a header.
 */
#include "services/api/account_service.h"

#include "services/api/api_cache.h"
#include "services/api/api_client.h"
#include "services/api/session_port.h"

namespace zuvo {

namespace {

// Gives nullopt when the key is absent, null or not an object, so callers can tell "no workspace
// in the reply" from a real one and leave the selection alone.
std::optional<AccountMembership> membershipIn(const Json &data, const char *key)
{
    const auto it = data.find(key);
    if (it == data.end() || !it->is_object())
        return std::nullopt;
    return AccountMembership::fromJson(*it);
}

std::optional<AccountMember> memberIn(const Json &data)
{
    const auto it = data.find("member");
    if (it == data.end() || !it->is_object())
        return std::nullopt;
    return AccountMember::fromJson(*it);
}

} // namespace

AccountService &AccountService::instance()
{
    static AccountService service;
    return service;
}

// A missing or non-array list reads as empty, and items that are not objects are passed over, so
// one bad item does not cost the whole list.
QList<AccountMembership> AccountService::readMemberships(const Json &data, std::string_view key)
{
    QList<AccountMembership> out;
    const auto it = data.find(key);
    if (it == data.end() || !it->is_array())
        return out;
    for (const Json &item : *it) {
        if (!item.is_object())
            continue;
        AccountMembership m = AccountMembership::fromJson(item);
        // Selection is matched by accountId, so an entry without one could not be chosen or found
        // again and is dropped.
        if (!m.accountId.isEmpty())
            out.append(std::move(m));
    }
    return out;
}

// Fetches the memberships and settles the selection: the stored id if it is in the list, else the
// sole membership, else none. With "a2" stored and a1, a2 returned, a2 is chosen; with "a9" stored
// and just a1 returned, a1 is chosen, and selectAccount treats that as a switch.
QCoro::Task<QList<AccountMembership>> AccountService::loadAccounts()
{
    const Json data = co_await ApiClient::instance().rpc(QStringLiteral("listMyAccounts"));
    const QList<AccountMembership> accounts = readMemberships(data, "accounts");
    const std::optional<QString> storedId = co_await SessionPort::instance().getSelectedAccountId();
    std::optional<AccountMembership> chosen;
    if (storedId && !storedId->isEmpty())
        for (const AccountMembership &m : accounts)
            if (m.accountId == *storedId) {
                chosen = m;
                break;
            }
    // Two or more memberships without a match leave the choice to the user; picking the first
    // would open a workspace nobody asked for.
    if (!chosen && accounts.size() == 1)
        chosen = accounts.first();
    if (chosen)
        co_await selectAccount(*chosen);
    else
        m_selected.publish(std::nullopt);
    co_return accounts;
}

// Makes a membership the current one. The stored id is read before it is overwritten, since it
// decides whether this is a first selection, a switch, or a refresh of the same workspace, which
// just saves and publishes the newer data.
QCoro::Task<> AccountService::selectAccount(AccountMembership membership)
{
    SessionPort &session = SessionPort::instance();
    const std::optional<QString> stored = co_await session.getSelectedAccountId();
    const bool nothingStored = !stored || stored->isEmpty();
    // Runs only while no id is stored, so it has to come before saveSelectedAccount, after which
    // the condition no longer holds. Roles other than owner skip it.
    if (nothingStored && membership.role == QLatin1String("owner"))
        co_await session.attachLegacyCompaniesToAccount(membership.accountId);
    // Cache keys hold the method and parameters but no account, so replies of the previous
    // workspace would answer for the new one if they stayed. The new id is saved after this
    // cleaning: if a step here throws, the old id is still stored and the next attempt cleans
    // again.
    if (!nothingStored && *stored != membership.accountId) {
        co_await session.saveCompanyGuid(QString());
        co_await ApiCache::instance().invalidateAll();
    }
    co_await session.saveSelectedAccount(membership.accountId,
                                         QString::fromUtf8(json::dump(membership.toJson())));
    // Published last, so listeners that react by reading the session find the new id already
    // saved.
    m_selected.publish(std::move(membership));
}

QCoro::Task<std::optional<AccountMembership>> AccountService::createAccount(QString name)
{
    const Json params = {{"accountName", name.toStdString()}};
    const Json data = co_await ApiClient::instance().rpc(QStringLiteral("createAccount"), params);
    std::optional<AccountMembership> created = membershipIn(data, "account");
    // A reply without an "account" object returns nullopt and leaves the present selection in
    // place.
    if (created)
        co_await selectAccount(*created);
    co_return created;
}

QCoro::Task<std::optional<AccountMembership>> AccountService::updateAccount(QString accountId, QString name)
{
    const Json params = {{"accountId", accountId.toStdString()}, {"accountName", name.toStdString()}};
    const Json data = co_await ApiClient::instance().rpc(QStringLiteral("updateAccount"), params);
    std::optional<AccountMembership> updated = membershipIn(data, "account");
    // Renaming some other workspace must not switch to it, so only a match with the published
    // selection is selected again, which refreshes the saved and published copy.
    if (updated && selectedAccount() && selectedAccount()->accountId == updated->accountId)
        co_await selectAccount(*updated);
    co_return updated;
}

// Deletes on the backend first; if that throws, neither the selection nor the cache is touched.
QCoro::Task<> AccountService::deleteAccount(QString accountId)
{
    const Json params = {{"accountId", accountId.toStdString()}};
    co_await ApiClient::instance().rpc(QStringLiteral("deleteAccount"), params);
    const std::optional<QString> stored = co_await SessionPort::instance().getSelectedAccountId();
    // Both the published and the stored id are compared, because they can differ: before anything
    // has been loaded, m_selected is empty while the session may already hold an id.
    const bool wasSelected =
        (selectedAccount() && selectedAccount()->accountId == accountId) || (stored && *stored == accountId);
    if (wasSelected)
        co_await clearSelectedAccount();
    else
        co_await ApiCache::instance().invalidateAll();
}

QCoro::Task<QList<AccountMembership>> AccountService::listInvitations()
{
    const Json data = co_await ApiClient::instance().rpc(QStringLiteral("listAccountInvitations"));
    co_return readMemberships(data, "invitations");
}

QCoro::Task<std::optional<AccountMembership>> AccountService::acceptInvitation(QString accountId)
{
    const Json params = {{"accountId", accountId.toStdString()}};
    const Json data = co_await ApiClient::instance().rpc(QStringLiteral("acceptAccountInvitation"), params);
    std::optional<AccountMembership> accepted = membershipIn(data, "account");
    // An accepted workspace becomes the current one at once, with the same cleaning as any other
    // switch.
    if (accepted)
        co_await selectAccount(*accepted);
    co_return accepted;
}

QCoro::Task<> AccountService::declineInvitation(QString accountId)
{
    const Json params = {{"accountId", accountId.toStdString()}};
    co_await ApiClient::instance().rpc(QStringLiteral("declineAccountInvitation"), params);
}

// Sends no parameters: the workspace is told by the x-account-id header alone, so the list belongs
// to the id stored at the time of the call.
QCoro::Task<QList<AccountMember>> AccountService::listMembers()
{
    const Json data = co_await ApiClient::instance().rpc(QStringLiteral("listAccountMembers"));
    QList<AccountMember> out;
    const auto it = data.find("members");
    if (it == data.end() || !it->is_array())
        co_return out;
    for (const Json &item : *it)
        if (item.is_object())
            out.append(AccountMember::fromJson(item));
    co_return out;
}

QCoro::Task<std::optional<AccountMember>> AccountService::inviteMember(QString email, QString role,
                                                                       Json permissions)
{
    // Permissions go out as an object in place of null: a caller passing null sends
    // {"permissions": {}}.
    const Json params = {{"email", email.toStdString()},
                         {"role", role.toStdString()},
                         {"permissions", permissions.is_null() ? Json::object() : permissions}};
    const Json data = co_await ApiClient::instance().rpc(QStringLiteral("inviteAccountMember"), params);
    co_return memberIn(data);
}

QCoro::Task<std::optional<AccountMember>> AccountService::resendInvitation(QString email)
{
    const Json params = {{"email", email.toStdString()}};
    const Json data = co_await ApiClient::instance().rpc(QStringLiteral("resendAccountInvitation"), params);
    co_return memberIn(data);
}

QCoro::Task<> AccountService::removeMember(QString email)
{
    const Json params = {{"email", email.toStdString()}};
    co_await ApiClient::instance().rpc(QStringLiteral("removeAccountMember"), params);
}

// The stored selection goes first, then the cached replies, and listeners hear of it last, when
// nothing of the old workspace is left for them to read.
QCoro::Task<> AccountService::clearSelectedAccount()
{
    co_await SessionPort::instance().clearSelectedAccount();
    co_await ApiCache::instance().invalidateAll();
    m_selected.publish(std::nullopt);
}

// Restores the selection from the session's saved JSON without calling the backend. Nothing saved,
// unreadable JSON or a failing session gives nullopt, and m_selected then keeps its value.
QCoro::Task<std::optional<AccountMembership>> AccountService::loadCachedSelectedAccount()
{
    try {
        const std::optional<QString> raw = co_await SessionPort::instance().getSelectedAccountData();
        if (!raw || raw->isEmpty())
            co_return std::nullopt;
        const Json decoded = json::parse(raw->toUtf8());
        if (!decoded.is_object())
            co_return std::nullopt;
        AccountMembership m = AccountMembership::fromJson(decoded);
        m_selected.publish(m);
        co_return m;
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
}

QString AccountService::restrictionMessage(const QString &action) const
{
    return restrictionMessageFor(selectedAccount(), action);
}

QString AccountService::restrictionMessageFor(const std::optional<AccountMembership> &membership,
                                              const QString &action)
{
    const QString who = membership ? membership->roleLabel() : QStringLiteral("this role");
    // The two-argument arg fills both places in one pass, so a "%2" inside the role label is not
    // replaced in turn. Without a membership, "sync data" gives "this role cannot sync data in
    // this account."
    return QStringLiteral("%1 cannot %2 in this account.").arg(who, action);
}

} // namespace zuvo
