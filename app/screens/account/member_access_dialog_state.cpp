/*
 * Holds the choices of the add/edit member dialog and turns them into option lists for QML and a
 * permission object for the request. prepare() must run before each opening: it stores the giver's
 * membership, resets the custom permissions and picks a starting role that the giver may assign.
 * The role and the permission switches are kept apart, so the switches survive a change of role
 * and count only while "custom" is selected. Role texts come from roleInfo(), which the team
 * screen's role guide uses too.
 */
#include "screens/account/member_access_dialog_state.h"

#include "models/account/team_access.h"

#include <QHash>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace zuvo {

namespace {

// One row of the permission list: key is matched against the permission keys, and the rest is
// passed on to QML for display.
struct PermissionOption
{
    const char *key, *label, *description, *icon;
    bool danger;
};

const PermissionOption kPermissionOptions[] = {
    {"sync_data", "Fetch / Sync data", "Can refresh companies and sync Tally data.", "cloud_sync", false},
    {"review_data", "Review reports", "Can open reports and do audit review work.", "checklist", false},
    {"manage_team", "Manage team", "Can add or remove members and assign access.", "group_add", false},
    {"manage_company_data", "Manage company data", "Can delete selected company cloud data.", "storage",
     false},
    {"manage_workspace", "Rename workspace", "Can edit the workspace name and settings.", "edit", false},
    {"delete_workspace", "Delete workspace", "Can delete this workspace when another remains.", "delete",
     true},
};

// Starts every known key at false, so later lookups find an entry for each and permissionsToSend()
// can send the full set.
Permissions emptyCustomPermissions()
{
    Permissions out;
    for (const QString &key : AccountMembership::permissionKeys())
        out.emplace_back(key, false);
    return out;
}

} // namespace

MemberAccessDialogState::RoleInfo MemberAccessDialogState::roleInfo(const QString &role)
{
    static const QHash<QString, RoleInfo> known = {
        {u"owner"_s, {u"Owner"_s, u"Full control. Can do everything in this workspace."_s, u"star"_s}},
        {u"admin"_s,
         {u"Admin"_s, u"Can add users, sync data, review reports, and manage company data."_s,
          u"security"_s}},
        {u"auditor"_s,
         {u"Auditor"_s, u"Can review reports and audit data. Cannot sync data or manage users."_s,
          u"checklist"_s}},
        {u"data_operator"_s,
         {u"Data Operator"_s, u"Can fetch companies and sync Tally data. Cannot manage users."_s,
          u"cloud_sync"_s}},
        {u"viewer"_s,
         {u"Viewer"_s, u"Read-only access. Can view company data and reports only."_s, u"visibility"_s}},
        {u"custom"_s,
         {u"Custom"_s, u"Pick exact permissions one by one. View access is included."_s, u"tune"_s}},
    };
    // An unlisted role still gets an entry: "guest" would show "guest" as its label, with the
    // general description and icon.
    const auto it = known.constFind(role);
    return it != known.constEnd() ? *it : RoleInfo{role, u"Member access in this workspace."_s, u"group"_s};
}

bool MemberAccessDialogState::looksLikeEmail(const QString &text)
{
    static const QRegularExpression pattern(u"^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"_s);
    return pattern.match(text).hasMatch();
}

MemberAccessDialogState::MemberAccessDialogState(QObject *parent) : QObject(parent) {}

void MemberAccessDialogState::prepare(const std::optional<AccountMembership> &giver,
                                      const std::optional<AccountMember> &member)
{
    m_giver = giver;
    m_editing = member.has_value();
    m_email = member ? member->userEmail : QString();
    m_custom = emptyCustomPermissions();
    // Values are copied only for keys already in m_custom. Keys the member lacks stay false, and
    // keys unknown here are dropped.
    if (member)
        for (auto &[key, on] : m_custom)
            for (const auto &[k, v] : member->permissions)
                if (k == key)
                    on = v;
    // A new member starts as auditor if that role is offered, else with the first offered one, or
    // "custom" if the list is empty.
    m_offered = TeamAccess::availableRoles(giver);
    if (member)
        m_role = member->role;
    else if (m_offered.contains(u"auditor"_s))
        m_role = u"auditor"_s;
    else
        m_role = m_offered.value(0, u"custom"_s);
    // An edited member may hold a role the giver cannot assign. With "owner" held and viewer and
    // custom offered, the dialog opens on viewer.
    if (!m_offered.contains(m_role))
        m_role = m_offered.value(0, u"custom"_s);
    // Both signals are needed because the e-mail has its own notify signal. That split lets typing
    // an address leave the role and permission lists alone.
    emit emailChanged();
    emit changed();
}

QString MemberAccessDialogState::title() const
{
    return m_editing ? u"Edit Member Access"_s : u"Add Team Member"_s;
}

QString MemberAccessDialogState::line() const
{
    return m_editing ? u"Change what this member can do in this workspace."_s
                     : u"Add the email they use for login. They must accept the invitation before they get "
                       "access."_s;
}

QString MemberAccessDialogState::confirmText() const
{
    return m_editing ? u"Save"_s : u"Send Invite"_s;
}

void MemberAccessDialogState::setEmail(const QString &email)
{
    if (m_email == email)
        return;
    m_email = email;
    emit emailChanged();
}

void MemberAccessDialogState::selectRole(const QString &role)
{
    if (m_role == role)
        return;
    // m_custom is left as it is: ticks made under "custom" are still there after switching to
    // another role and back.
    m_role = role;
    emit changed();
}

QVariantList MemberAccessDialogState::roles() const
{
    QVariantList out;
    for (const QString &key : m_offered) {
        const RoleInfo info = roleInfo(key);
        out.append(QVariantMap{{u"key"_s, key},
                               {u"label"_s, info.label},
                               {u"description"_s, info.description},
                               {u"icon"_s, info.icon},
                               {u"selected"_s, key == m_role}});
    }
    return out;
}

QVariantList MemberAccessDialogState::permissionOptions() const
{
    // Computed anew on every read: the options follow the current user's rights now.
    const QStringList offered = TeamAccess::offeredPermissions(m_giver);
    QVariantList out;
    // The fixed table sets the display order, and permissions the giver may not pass on are left
    // out rather than shown disabled.
    for (const PermissionOption &o : kPermissionOptions) {
        const QString key = QString::fromLatin1(o.key);
        if (!offered.contains(key))
            continue;
        bool checked = false;
        for (const auto &[k, on] : m_custom)
            if (k == key)
                checked = on;
        out.append(QVariantMap{{u"key"_s, key},
                               {u"label"_s, QString::fromUtf8(o.label)},
                               {u"description"_s, QString::fromUtf8(o.description)},
                               {u"icon"_s, QString::fromLatin1(o.icon)},
                               {u"danger"_s, o.danger},
                               {u"checked"_s, checked}});
    }
    return out;
}

void MemberAccessDialogState::setPermission(const QString &key, bool on)
{
    // Emits only when a stored value really changes; an unknown key has no effect.
    for (auto &[k, value] : m_custom)
        if (k == key && value != on) {
            value = on;
            emit changed();
        }
}

void MemberAccessDialogState::togglePermission(const QString &key)
{
    for (const auto &[k, value] : m_custom)
        if (k == key) {
            setPermission(key, !value);
            return;
        }
}

Json MemberAccessDialogState::permissionsToSend() const
{
    // For a named role the object is empty, so the role alone describes the access.
    if (m_role != QLatin1String("custom"))
        return Json::object();
    const QStringList offered = TeamAccess::offeredPermissions(m_giver);
    Json out = Json::object();
    // Each value needs both the tick and the giver's right to offer it. If an edited member has
    // delete_workspace but the giver is not offered it, the dialog does not show that switch and
    // false is sent.
    for (const auto &[key, on] : m_custom)
        out[key.toStdString()] = on && offered.contains(key);
    return out;
}

} // namespace zuvo
