#include "screens/onboarding/mobile/steps/mob_invite_team_step_state.h"

#include "models/account/team_access.h"
#include "services/api/account_service.h"
#include "services/session/secure_storage.h"
#include "utils/ports_override.h"
#include "utils/screen_task.h"
#include "utils/user_messages.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace zuvo {

namespace {

QCoro::Task<> sendTeamInvite(QString email, QString role, Json permissions)
{
    co_await AccountService::instance().inviteMember(std::move(email), std::move(role),
                                                     std::move(permissions));
}

QString optText(const char *text)
{
    return QString::fromUtf8(text);
}

QVariantMap teamOptionRow(const MobInviteTeamStepState::Option &o)
{
    return QVariantMap{{u"key"_s, optText(o.key)},
                       {u"label"_s, optText(o.label)},
                       {u"description"_s, optText(o.description)},
                       {u"icon"_s, optText(o.icon)},
                       {u"warning"_s, o.warning}};
}

} // namespace

const QList<MobInviteTeamStepState::Option> &MobInviteTeamStepState::roleTable()
{
    static const QList<Option> roles = {
        {"data_operator", "Data Operator", "Can fetch and sync Tally data. Cannot manage team access.",
         "sync"},
        {"owner", "Owner", "Full access: team, company data, sync, review, and the workspace itself.",
         "workspace_premium"},
        {"admin", "Admin", "Can manage team, manage company data, sync, and review.", "admin_panel_settings"},
        {"auditor", "Auditor", "Can view data and do audit review work.", "fact_check"},
        {"viewer", "Viewer", "Can only view reports and company data.", "visibility"},
        {"custom", "Custom", "Pick the exact permissions yourself. Viewing is always included.", "tune"},
    };
    return roles;
}

const QList<MobInviteTeamStepState::Option> &MobInviteTeamStepState::permissionTable()
{
    static const QList<Option> permissions = {
        {"sync_data", "Fetch / Sync data", "Can refresh companies and sync Tally data.", "cloud_sync"},
        {"review_data", "Review reports", "Can open reports and do audit review work.", "fact_check"},
        {"manage_team", "Manage team", "Can add or remove members and assign access.", "group_add"},
        {"manage_company_data", "Manage company data", "Can delete selected company cloud data.", "storage"},
        {"manage_workspace", "Rename workspace", "Can edit the workspace name and settings.", "edit"},
        {"delete_workspace", "Delete workspace", "Can delete this workspace when another remains.", "delete",
         true},
    };
    return permissions;
}

MobInviteTeamStepState::Ports MobInviteTeamStepState::defaultPorts()
{
    return Ports{
        [] { return AccountService::instance().selectedAccount(); },
        [](QString email, QString role, Json permissions) {
            return sendTeamInvite(std::move(email), std::move(role), std::move(permissions));
        },
    };
}

void MobInviteTeamStepState::setPortsForTest(std::optional<Ports> ports)
{
    PortsOverride<Ports>::install(std::move(ports));
}

bool MobInviteTeamStepState::looksLikeEmail(const QString &text)
{
    const QString t = text.trimmed();
    return t.contains(u'@') && t.contains(u'.') && !t.startsWith(u'@') && !t.endsWith(u'.');
}

MobInviteTeamStepState::MobInviteTeamStepState(QObject *parent)
    : QObject(parent), m_ports(PortsOverride<Ports>::current(&defaultPorts))
{
    for (const Option &p : permissionTable())
        m_ticks.insert(optText(p.key), false);
}

void MobInviteTeamStepState::setFlow(MobileOnboardingFlowState *flow)
{
    if (m_flow == flow)
        return;
    m_flow = flow;
    emit changed();
}

void MobInviteTeamStepState::setLoading(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit changed();
}

void MobInviteTeamStepState::setEmail(const QString &email)
{
    if (m_email == email)
        return;
    m_email = email;
    emit changed();
}

QList<MobInviteTeamStepState::Option> MobInviteTeamStepState::roleOptions() const
{
    const std::optional<AccountMembership> m = m_ports.selectedAccount();
    // Without a membership every role is listed; the invitation itself is refused below.
    const QStringList allowed = m ? TeamAccess::availableRoles(m) : TeamAccess::roleKeys();
    QList<Option> out;
    for (const Option &o : roleTable())
        if (allowed.contains(optText(o.key)))
            out.append(o);
    return out;
}

QList<MobInviteTeamStepState::Option> MobInviteTeamStepState::permOptions() const
{
    const std::optional<AccountMembership> m = m_ports.selectedAccount();
    const QStringList allowed = m ? TeamAccess::offeredPermissions(m) : AccountMembership::permissionKeys();
    QList<Option> out;
    for (const Option &o : permissionTable())
        if (allowed.contains(optText(o.key)))
            out.append(o);
    return out;
}

MobInviteTeamStepState::Option MobInviteTeamStepState::selectedRole() const
{
    const QList<Option> offered = roleOptions();
    for (const Option &o : offered)
        if (optText(o.key) == m_roleKey)
            return o;
    return offered.value(0, roleTable().last());
}

bool MobInviteTeamStepState::mayInvite() const
{
    const std::optional<AccountMembership> m = m_ports.selectedAccount();
    return !m || m->canManageMembers();
}

QStringList MobInviteTeamStepState::invitedEmails() const
{
    return m_flow ? m_flow->invitedEmails : QStringList();
}

Json MobInviteTeamStepState::normalisedPermissions() const
{
    const QList<Option> offered = permOptions();
    Json map = Json::object();
    for (const Option &p : permissionTable()) {
        const bool isOffered =
            std::any_of(offered.cbegin(), offered.cend(), [&](const Option &o) { return o.key == p.key; });
        map[p.key] = isOffered && m_ticks.value(optText(p.key));
    }
    return map;
}

QVariantList MobInviteTeamStepState::roleOptionRows() const
{
    const QString chosen = selectedRoleKey();
    QVariantList rows;
    for (const Option &o : roleOptions()) {
        QVariantMap row = teamOptionRow(o);
        row.insert(u"selected"_s, optText(o.key) == chosen);
        rows.append(row);
    }
    return rows;
}

QVariantList MobInviteTeamStepState::permOptionRows() const
{
    QVariantList rows;
    for (const Option &o : permOptions()) {
        QVariantMap row = teamOptionRow(o);
        row.insert(u"ticked"_s, m_ticks.value(optText(o.key)));
        rows.append(row);
    }
    return rows;
}

QVariantList MobInviteTeamStepState::invitedRows() const
{
    QVariantList rows;
    for (const QString &e : invitedEmails())
        rows.append(QVariantMap{{u"email"_s, e},
                                {u"roleLine"_s, m_labels.value(e, u"Member"_s) + u"  ·  invite sent"_s}});
    return rows;
}

QString MobInviteTeamStepState::lead() const
{
    const int n = invitedCount();
    if (n == 0) {
        const QString workspace = m_flow ? m_flow->workspaceName() : u"Main workspace"_s;
        return u"Pick what they may do in \""_s + workspace +
               u"\", then send the invite. Access can be changed later from Profile → Team."_s;
    }
    if (n == 1)
        return u"One invite is out. Add more people if you need to, or carry on."_s;
    return QString::number(n) + u" invites are out. Add more people if you need to, or carry on."_s;
}

QString MobInviteTeamStepState::sendLabel() const
{
    return u"Send invite as "_s + optText(selectedRole().label);
}

QString MobInviteTeamStepState::continueLabel() const
{
    const int n = invitedCount();
    if (n == 0)
        return u"Continue"_s;
    if (n == 1)
        return u"Continue with 1 member"_s;
    return u"Continue with "_s + QString::number(n) + u" members"_s;
}

void MobInviteTeamStepState::selectRole(const QString &key)
{
    if (m_busy || key == m_roleKey)
        return;
    m_roleKey = key;
    emit changed();
}

void MobInviteTeamStepState::toggle(const QString &permissionKey)
{
    if (m_busy || !m_ticks.contains(permissionKey))
        return;
    m_ticks[permissionKey] = !m_ticks.value(permissionKey);
    emit changed();
}

void MobInviteTeamStepState::invite()
{
    if (m_busy)
        return;
    const QString e = SecureStorage::normalizeUserIdentifier(m_email);
    if (!looksLikeEmail(m_email)) {
        m_error = u"Enter a valid email address."_s;
        emit changed();
        return;
    }
    if (invitedEmails().contains(e)) {
        m_error = u"That email is already on the list."_s;
        emit changed();
        return;
    }
    if (!m_ports.selectedAccount()) {
        // Invitations are sent into a workspace; without one nothing would be checked or stored.
        m_error = u"Choose a workspace before you invite anyone."_s;
        emit changed();
        return;
    }
    if (!mayInvite()) {
        m_error = QString::fromLatin1(kCannotInvite);
        emit changed();
        return;
    }
    const Option role = selectedRole();
    const bool custom = qstrcmp(role.key, "custom") == 0;
    m_busy = true;
    m_error.reset();
    m_success.reset();
    emit changed();
    const Sent invitation{e, optText(role.label), custom};
    runScreenTask<MobInviteTeamStepState>(
        this, m_ports.inviteMember(e, optText(role.key), custom ? normalisedPermissions() : Json::object()),
        [invitation](MobInviteTeamStepState &s) { s.sent(invitation); },
        [](MobInviteTeamStepState &s, ScreenTaskError error) {
            s.m_error = UserMessages::friendly(error, u"send the invite"_s);
            emit s.changed();
        });
}

void MobInviteTeamStepState::sent(const Sent &invitation)
{
    if (m_flow)
        m_flow->invitedEmails.append(invitation.email);
    m_labels.insert(invitation.email, invitation.custom ? u"Custom access"_s : invitation.roleLabel);
    m_email.clear();
    m_addingAnother = false;
    m_roleKey = u"data_operator"_s;
    for (auto it = m_ticks.begin(); it != m_ticks.end(); ++it)
        it.value() = false;
    m_success = u"Invite sent to "_s + invitation.email + u" as "_s + invitation.roleLabel + u"."_s;
    emit changed();
}

void MobInviteTeamStepState::addAnother()
{
    if (m_busy)
        return;
    m_addingAnother = true;
    m_error.reset();
    m_success.reset();
    emit changed();
}

void MobInviteTeamStepState::cancel()
{
    if (m_busy)
        return;
    m_addingAnother = false;
    m_email.clear();
    m_error.reset();
    emit changed();
}

void MobInviteTeamStepState::continueStep()
{
    if (m_busy || invitedCount() == 0 || !m_flow)
        return;
    m_flow->goTo(MobStep::installConnector);
}

void MobInviteTeamStepState::uploadMyself()
{
    if (m_busy || !m_flow)
        return;
    m_flow->goTo(MobStep::installConnector);
}

void MobInviteTeamStepState::back()
{
    if (!m_busy && m_flow)
        m_flow->back();
}

} // namespace zuvo
