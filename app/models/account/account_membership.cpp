#include "models/account/account_membership.h"

namespace zuvo {

const QStringList &AccountMembership::permissionKeys()
{
    static const QStringList keys = {
        QStringLiteral("sync_data"),        QStringLiteral("review_data"),
        QStringLiteral("manage_team"),      QStringLiteral("manage_company_data"),
        QStringLiteral("manage_workspace"), QStringLiteral("delete_workspace")};
    return keys;
}

Permissions AccountMembership::_parsePermissions(const Json &raw)
{
    Json value = raw;
    if (raw.is_string()) {
        const std::string text = raw.get<std::string>();
        if (QString::fromStdString(text).trimmed().isEmpty())
            return {};
        try {
            value = Json::parse(text);
        } catch (const Json::parse_error &) {
            return {};
        }
    }
    if (!value.is_object())
        return {};
    Permissions out;
    for (const QString &key : permissionKeys()) {
        const auto it = value.find(key.toStdString());
        out.emplace_back(key, it != value.end() && it->is_boolean() && it->get<bool>());
    }
    return out;
}

QString AccountMembership::textForm(const Json &object, std::string_view key)
{
    return optionalTextForm(object, key).value_or(QString());
}

std::optional<QString> AccountMembership::optionalTextForm(const Json &object, std::string_view key)
{
    if (!object.is_object())
        return std::nullopt;
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return std::nullopt;
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    return QString::fromStdString(it->dump());
}

AccountMembership AccountMembership::fromJson(const Json &json)
{
    AccountMembership m;
    m.accountId = textForm(json, "account_id");
    m.accountName = textForm(json, "account_name");
    m.userEmail = textForm(json, "user_email");
    m.role = textForm(json, "role");
    m.status = textForm(json, "status");
    const auto perms = json.find("permissions");
    m.permissions = perms == json.end() ? Permissions{} : _parsePermissions(*perms);
    m.invitationEmailStatus =
        optionalTextForm(json, "invitation_email_status").value_or(QStringLiteral("not_sent"));
    m.invitationEmailSentAt = optionalTextForm(json, "invitation_email_sent_at");
    m.invitationEmailError = optionalTextForm(json, "invitation_email_error");
    return m;
}

Json AccountMembership::toJson() const
{
    Json perms = Json::object();
    for (const auto &[key, on] : permissions)
        perms[key.toStdString()] = on;
    auto optional = [](const std::optional<QString> &t) {
        return t ? Json(t->toStdString()) : Json(nullptr);
    };
    return Json{{"account_id", accountId.toStdString()},
                {"account_name", accountName.toStdString()},
                {"user_email", userEmail.toStdString()},
                {"role", role.toStdString()},
                {"status", status.toStdString()},
                {"permissions", perms},
                {"invitation_email_status", invitationEmailStatus.toStdString()},
                {"invitation_email_sent_at", optional(invitationEmailSentAt)},
                {"invitation_email_error", optional(invitationEmailError)}};
}

bool AccountMembership::roleIn(std::initializer_list<const char *> roles) const
{
    for (const char *r : roles)
        if (role == QLatin1String(r))
            return true;
    return false;
}

bool AccountMembership::_hasPermission(const QString &key) const
{
    if (!isCustom())
        return false;
    for (const auto &[k, on] : permissions)
        if (k == key)
            return on;
    return false;
}

bool AccountMembership::canSyncData() const
{
    return roleIn({"owner", "admin", "data_operator"}) || _hasPermission(QStringLiteral("sync_data"));
}

bool AccountMembership::canReview() const
{
    return roleIn({"owner", "admin", "auditor"}) || _hasPermission(QStringLiteral("review_data"));
}

bool AccountMembership::canManageMembers() const
{
    return roleIn({"owner", "admin"}) || _hasPermission(QStringLiteral("manage_team"));
}

bool AccountMembership::canManageCompanies() const
{
    return roleIn({"owner", "admin"}) || _hasPermission(QStringLiteral("manage_company_data"));
}

bool AccountMembership::canManageWorkspace() const
{
    return roleIn({"owner", "admin"}) || _hasPermission(QStringLiteral("manage_workspace"));
}

bool AccountMembership::canDeleteWorkspace() const
{
    return roleIn({"owner"}) || _hasPermission(QStringLiteral("delete_workspace"));
}

bool AccountMembership::isReadOnly() const
{
    if (role == QLatin1String("viewer"))
        return true;
    if (!isCustom())
        return false;
    return !canSyncData() && !canReview() && !canManageMembers() && !canManageCompanies() &&
           !canManageWorkspace() && !canDeleteWorkspace();
}

QString AccountMembership::roleLabel() const
{
    if (role == QLatin1String("owner"))
        return QStringLiteral("Owner");
    if (role == QLatin1String("admin"))
        return QStringLiteral("Admin");
    if (role == QLatin1String("auditor"))
        return QStringLiteral("Auditor");
    if (role == QLatin1String("data_operator"))
        return QStringLiteral("Data Operator");
    if (role == QLatin1String("viewer"))
        return QStringLiteral("Viewer");
    if (role == QLatin1String("custom"))
        return QStringLiteral("Custom");
    return role.isEmpty() ? QStringLiteral("Member") : role;
}

QString AccountMembership::roleSummary() const
{
    if (role == QLatin1String("owner"))
        return QStringLiteral("Full access: team, company data, sync, and review.");
    if (role == QLatin1String("admin"))
        return QStringLiteral("Can manage team, manage company data, sync, and review.");
    if (role == QLatin1String("auditor"))
        return QStringLiteral("Can view data and do audit review work.");
    if (role == QLatin1String("data_operator"))
        return QStringLiteral("Can fetch and sync Tally data. Cannot manage team access.");
    if (role == QLatin1String("viewer"))
        return QStringLiteral("Can only view reports and company data.");
    if (role == QLatin1String("custom"))
        return isReadOnly() ? QStringLiteral("Custom access: view only.")
                            : QStringLiteral("Custom access: %1.").arg(simpleAccessLine());
    return QStringLiteral("Member access in this account.");
}

QString AccountMembership::simpleAccessLine() const
{
    QStringList parts;
    const std::pair<bool, const char *> rights[] = {{canSyncData(), "Fetch data"},
                                                    {canReview(), "Review"},
                                                    {canManageMembers(), "Manage team"},
                                                    {canManageCompanies(), "Manage company data"},
                                                    {canManageWorkspace(), "Manage workspace"},
                                                    {canDeleteWorkspace(), "Delete workspace"},
                                                    {isReadOnly(), "View only"}};
    for (const auto &[holds, label] : rights)
        if (holds)
            parts << QString::fromLatin1(label);
    return parts.isEmpty() ? QStringLiteral("Limited access") : parts.join(QStringLiteral(" | "));
}

} // namespace zuvo
