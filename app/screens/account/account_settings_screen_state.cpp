/*
 * Backs the team-access screen: it turns the service's selected membership and the member list
 * into display properties for QML, and runs the invite, edit, resend and remove requests. load()
 * gets its data through fetch(), and setMembers() keeps the raw members and the display rows in
 * the same order, so a row index from QML addresses both. Add, edit and remove take two steps: a
 * signal asks QML to open a dialog, then submitMember() or answerRemove() starts the request.
 * Requests go through runAction(), which reloads the list on success and shows a message on
 * success or failure.
 */
#include "screens/account/account_settings_screen_state.h"

#include "models/account/team_access.h"
#include "screens/account/account_screen_kit.h"
#include "services/api/account_service.h"
#include "utils/log.h"
#include "utils/screen_task.h"
#include "utils/user_messages.h"

using namespace Qt::StringLiterals;
using namespace zuvo::account_screens;

namespace zuvo {

// An unknown or empty status falls through to the neutral sentence. The tone function below tests
// the same three values, so a new status needs a branch in both to keep wording and tone in step.
QString AccountSettingsScreenState::inviteEmailStatusText(const QString &status)
{
    if (status == QLatin1String("sent"))
        return u"Invite email sent. Waiting for acceptance."_s;
    if (status == QLatin1String("not_configured"))
        return u"Invite saved. We could not email them — send them the app link yourself, and they will see "
               u"the "
               "invite after they sign in."_s;
    if (status == QLatin1String("failed"))
        return u"Invite saved, but the email did not go out. Try resend."_s;
    return u"Invite saved. Waiting for acceptance."_s;
}

AccountSettingsScreenState::Tone AccountSettingsScreenState::inviteEmailStatusTone(const QString &status)
{
    if (status == QLatin1String("sent"))
        return SuccessTone;
    if (status == QLatin1String("not_configured"))
        return WarningTone;
    if (status == QLatin1String("failed"))
        return DangerTone;
    return MutedTone;
}

// The dialog state is a plain member that also has this object as its QObject parent. Members are
// destroyed before the QObject base deletes its children, and the dialog leaves the child list
// then, so it is not deleted twice.
AccountSettingsScreenState::AccountSettingsScreenState(QObject *parent) : QObject(parent), m_dialog(this) {}

void AccountSettingsScreenState::setLoading(bool loading)
{
    // changed() is the notify signal of every property but the dialog, so one emit makes QML read
    // them all again; an unchanged value returns early to spare that.
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit changed();
}

void AccountSettingsScreenState::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit changed();
}

// No copy of the membership is kept in this class: the header, rights and body properties read the
// service's current selection on each call. QML reads them again only when changed() is emitted.
const std::optional<AccountMembership> &AccountSettingsScreenState::account() const
{
    return AccountService::instance().selectedAccount();
}

bool AccountSettingsScreenState::canManage() const
{
    return account() && account()->canManageMembers();
}

AccountSettingsScreenState::Body AccountSettingsScreenState::body() const
{
    // The order of the tests decides: a missing account or a missing right wins over loading. With
    // m_loading true and a member who may not manage the team, the result is Restricted, not
    // Loading.
    if (!account())
        return NoAccount;
    if (!canManage())
        return Restricted;
    if (m_loading)
        return Loading;
    return m_members.isEmpty() ? NoMembers : Members;
}

QString AccountSettingsScreenState::headerName() const
{
    return account() ? account()->accountName : u"No account selected"_s;
}

QString AccountSettingsScreenState::headerRole() const
{
    return account() ? account()->roleLabel() : u"Choose an account first"_s;
}

QString AccountSettingsScreenState::headerSummary() const
{
    return account() ? account()->roleSummary() : QString();
}

QString AccountSettingsScreenState::headerAccessLine() const
{
    return account() ? account()->simpleAccessLine() : QString();
}

QVariantList AccountSettingsScreenState::roleGuide() const
{
    // A user who may not manage the team sees a guide with the viewer role alone; a manager sees
    // the roles that may be given out.
    const QStringList keys = canManage() ? TeamAccess::availableRoles(account()) : QStringList{u"viewer"_s};
    QVariantList out;
    for (const QString &key : keys) {
        const MemberAccessDialogState::RoleInfo info = MemberAccessDialogState::roleInfo(key);
        out.append(
            QVariantMap{{u"key"_s, key}, {u"label"_s, info.label}, {u"description"_s, info.description}});
    }
    return out;
}

QString AccountSettingsScreenState::restrictionText() const
{
    return AccountService::instance().restrictionMessage(u"manage team access"_s) +
           u"\nAsk an Owner or Admin if your role needs to change."_s;
}

void AccountSettingsScreenState::setMembers(QList<AccountMember> members)
{
    // Rows are rebuilt from scratch in list order, so m_rows[i] describes m_members[i]. The index
    // methods rely on this; sorting or filtering just one of the two would make an action hit the
    // wrong member.
    m_members = std::move(members);
    m_rows.clear();
    const std::optional<AccountMembership> &me = account();
    // The active owners are counted in a pass of their own because mayRemove() needs the final
    // total for the first row already. An owner whose status is not active does not count.
    int activeOwners = 0;
    for (const AccountMember &m : m_members)
        if (m.role == QLatin1String("owner") && TeamAccess::isActive(m.status))
            ++activeOwners;
    for (const AccountMember &m : m_members) {
        const AccountMembership row = m.asMembership();
        const bool self = me && TeamAccess::isSelf(*me, row);
        const bool pending = TeamAccess::isPending(m.status);
        // The suffixes add up in a fixed order: a label "Auditor" on the user's own pending row
        // becomes "Auditor - You - Pending".
        QString roleLine = m.roleLabel();
        if (self)
            roleLine += u" - You"_s;
        if (pending)
            roleLine += u" - Pending"_s;
        if (pending && m.invitationEmailError && !m.invitationEmailError->isEmpty())
            log::line(
                u"[Invite] %1 (%2): %3"_s.arg(m.userEmail, m.invitationEmailStatus, *m.invitationEmailError));
        m_rows.append(QVariantMap{
            {u"email"_s, m.userEmail},
            {u"badge"_s, m.userEmail.isEmpty() ? u"?"_s : m.userEmail.left(1).toUpper()},
            {u"roleLine"_s, roleLine},
            {u"pending"_s, pending},
            {u"summary"_s, m.roleSummary()},
            {u"inviteText"_s, pending ? inviteEmailStatusText(m.invitationEmailStatus) : QString()},
            {u"inviteTone"_s, int(inviteEmailStatusTone(m.invitationEmailStatus))},
            {u"canEdit"_s, me && TeamAccess::mayEdit(*me, row)},
            {u"canRemove"_s, me && TeamAccess::mayRemove(*me, row, activeOwners)},
        });
    }
    emit changed();
}

QCoro::Task<AccountSettingsScreenState::Loaded> AccountSettingsScreenState::fetch()
{
    AccountService &service = AccountService::instance();
    Loaded loaded;
    loaded.account = service.selectedAccount();
    // The cached selection is awaited only when the service has none in memory. If that yields
    // nothing either, the result carries neither account nor members.
    if (!loaded.account)
        loaded.account = co_await service.loadCachedSelectedAccount();
    // The right is checked before the request, so members stays nullopt for a user who may not
    // manage. That differs from an empty list, which means the request was made and found nobody.
    if (loaded.account && loaded.account->canManageMembers()) {
        QList<AccountMember> members = co_await service.listMembers();
        loaded.members = std::move(members);
    }
    co_return loaded;
}

void AccountSettingsScreenState::load()
{
    setLoading(true);
    runScreenTask(
        this, fetch(),
        [](AccountSettingsScreenState &s, Loaded loaded) {
            // A present list replaces the old one even when empty. Without an account or the right
            // to manage, the rows are cleared, so members of a previously shown account do not
            // linger.
            if (loaded.members)
                s.setMembers(std::move(*loaded.members));
            else if (!loaded.account || !loaded.account->canManageMembers())
                s.setMembers({});
            emit s.changed();
        },
        [](AccountSettingsScreenState &s, ScreenTaskError e) {
            // On failure the members and rows from the last successful load stay in place.
            showError(UserMessages::friendly(e, u"load team access"_s));
            emit s.changed();
        });
}

void AccountSettingsScreenState::addMember()
{
    m_editing = false;
    // The dialog is prepared before the signal goes out, so it is already filled when QML opens
    // it. nullopt stands for a new member.
    m_dialog.prepare(account(), std::nullopt);
    emit memberDialogRequested();
}

void AccountSettingsScreenState::editMember(int index)
{
    if (index < 0 || index >= m_members.size())
        return;
    m_editing = true;
    m_dialog.prepare(account(), m_members.at(index));
    emit memberDialogRequested();
}

namespace {

// An edit gives the same answer whatever the mail status. For a new invite, a missing member
// counts as an empty status and ends at the last sentence.
QString addedMessage(bool editing, const std::optional<AccountMember> &member)
{
    if (editing)
        return u"Member access saved."_s;
    const QString status = member ? member->invitationEmailStatus : QString();
    if (status == QLatin1String("sent"))
        return u"Invitation saved and email sent."_s;
    if (status == QLatin1String("not_configured"))
        return u"Invitation saved. We could not email them — send them the app link yourself."_s;
    if (status == QLatin1String("failed"))
        return u"Invitation saved, but the email did not go out."_s;
    return u"Invitation saved. They will see it after login."_s;
}

QString resentMessage(const std::optional<AccountMember> &member)
{
    const QString status = member ? member->invitationEmailStatus : QString();
    if (status == QLatin1String("sent"))
        return u"Invite email sent."_s;
    if (status == QLatin1String("not_configured"))
        return u"Invite saved. We could not email them — send them the app link yourself."_s;
    if (status == QLatin1String("failed"))
        return u"Invite email did not go out. Try again in a moment."_s;
    return u"Invite is still pending."_s;
}

// The parameters are taken by value on purpose: the coroutine can outlive the call that started
// it, and references would dangle after a suspension. Adding and editing both go through
// inviteMember(); the flag only picks the message.
QCoro::Task<QString> inviteTask(QString email, Json permissions, QString role, bool editing)
{
    const std::optional<AccountMember> member =
        co_await AccountService::instance().inviteMember(email, role, permissions);
    co_return addedMessage(editing, member);
}

QCoro::Task<QString> resendTask(QString email)
{
    const std::optional<AccountMember> member = co_await AccountService::instance().resendInvitation(email);
    co_return resentMessage(member);
}

QCoro::Task<QString> removeTask(QString email)
{
    co_await AccountService::instance().removeMember(email);
    co_return u"Member access removed."_s;
}

} // namespace

void AccountSettingsScreenState::runAction(QCoro::Task<QString> work, const QString &whileDoing)
{
    setBusy(true);
    // setBusy is handed over as the task's flag setter. The error handler captures whileDoing by
    // copy, since the caller's string may be gone when the failure arrives.
    runScreenTask<AccountSettingsScreenState, QString>(
        this, &AccountSettingsScreenState::setBusy, std::move(work),
        [](AccountSettingsScreenState &s, QString success) {
            // The list reloads first; the outcome shows at once, as the reload does not change it.
            s.load();
            showInfo(success);
        },
        [whileDoing](AccountSettingsScreenState &, ScreenTaskError e) {
            showError(UserMessages::friendly(e, whileDoing));
        });
}

void AccountSettingsScreenState::submitMember()
{
    const QString email = m_dialog.normalizedEmail();
    if (!MemberAccessDialogState::looksLikeEmail(email)) {
        showError(u"Enter a valid email address."_s);
        return;
    }
    runAction(inviteTask(email, m_dialog.permissionsToSend(), m_dialog.selectedRole(), m_editing),
              u"add member"_s);
}

void AccountSettingsScreenState::removeMember(int index)
{
    if (index < 0 || index >= m_members.size())
        return;
    // The member itself is kept, not its index, so a list reload while the confirmation is open
    // cannot redirect the removal to another row.
    m_removing = m_members.at(index);
    emit removeConfirmationRequested(m_removing->userEmail + u" will lose access to this account."_s);
}

void AccountSettingsScreenState::answerRemove(bool confirmed)
{
    // The exchange empties m_removing whatever the answer, so a second answer, or one without a
    // prior removeMember(), finds nothing and returns.
    const std::optional<AccountMember> member = std::exchange(m_removing, std::nullopt);
    if (!confirmed || !member)
        return;
    runAction(removeTask(member->userEmail), u"remove member"_s);
}

void AccountSettingsScreenState::resendInvitation(int index)
{
    if (index < 0 || index >= m_members.size())
        return;
    runAction(resendTask(m_members.at(index).userEmail), u"send invite email"_s);
}

} // namespace zuvo
