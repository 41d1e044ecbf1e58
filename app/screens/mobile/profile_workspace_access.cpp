// The profile tab's Workspace Access card: the workspace shown, its actions sheet, rename, Team &
// Roles, delete and the switch to another workspace.

#include "screens/main/app_navigator.h"
#include "screens/main/workspace_entry.h"
#include "screens/mobile/mobile_profile_tab_state.h"
#include "services/api/account_service.h"
#include "utils/log.h"
#include "utils/screen_task.h"
#include "utils/user_messages.h"

using namespace Qt::StringLiterals;

namespace zuvo {

// Collects what the card needs in two separate attempts, so a failure to read the cached workspace
// does not prevent listing, and a failed listing still leaves the cached one to show.
QCoro::Task<MobileProfileTabState::AccountLoad> MobileProfileTabState::loadAccount()
{
    AccountLoad load;
    std::optional<AccountMembership> cached;
    try {
        cached = co_await AccountService::instance().loadCachedSelectedAccount();
    } catch (const std::exception &e) {
        log::line(u"Cached workspace not read: "_s +
                  log::redactedWhat(e)); // the list below may still give one
    }
    try {
        const QList<AccountMembership> accounts = co_await AccountService::instance().loadAccounts();
        load.workspaceCount = int(accounts.size());
    } catch (const std::exception &e) {
        log::line(u"Workspaces not listed: "_s + log::redactedWhat(e)); // the count stays as it was
    }
    // Read after loadAccounts, which may have changed the selection. The service's selection wins;
    // the cached membership fills in when there is none.
    const std::optional<AccountMembership> &selected = AccountService::instance().selectedAccount();
    load.membership = selected ? selected : cached;
    co_return load;
}

void MobileProfileTabState::applyAccount(const AccountLoad &load)
{
    m_membership = load.membership;
    // The count is absent when listing failed, and the number from an earlier load is then kept. A
    // membership, by contrast, is replaced even by none.
    if (load.workspaceCount)
        m_workspaceCount = *load.workspaceCount;
    emit changed();
}

// Until a load has supplied a membership, or when it found none, the card follows the service's
// current selection. The three text getters below share this choice, so title, role and access
// describe the same workspace.
const std::optional<AccountMembership> &MobileProfileTabState::shownMembership() const
{
    return m_membership ? m_membership : AccountService::instance().selectedAccount();
}

QString MobileProfileTabState::workspaceTitle() const
{
    const auto &m = shownMembership();
    return m ? m->accountName : u"No workspace selected"_s;
}

QString MobileProfileTabState::workspaceRoleLine() const
{
    const auto &m = shownMembership();
    return m ? m->roleLabel() + u" - "_s + m->roleSummary() : u"Choose or create a workspace to continue."_s;
}

QString MobileProfileTabState::workspaceAccessLine() const
{
    const auto &m = shownMembership();
    return m ? m->simpleAccessLine() : QString();
}

// Also handed to runScreenTask by renameWorkspace as its busy function. Setting the value it
// already has emits nothing.
void MobileProfileTabState::setWorkspaceBusy(bool busy)
{
    if (m_workspaceBusy == busy)
        return;
    m_workspaceBusy = busy;
    emit changed();
}

void MobileProfileTabState::openWorkspaceSheet()
{
    // A copy, so a reload that changes the shown membership does not swap the workspace under an
    // open sheet. Rename, team and delete all act on this copy, which makes opening the sheet the
    // first step for them.
    m_sheetMembership = shownMembership();
    emit changed();
}

// Permissions come from the copied membership, but the busy flag and the workspace count are read
// fresh. An owner with one workspace gets canDelete false; with two it is true.
QVariantMap MobileProfileTabState::workspaceSheet() const
{
    const auto &m = m_sheetMembership;
    const bool rename = m && m->canManageWorkspace();
    const bool team = m && m->canManageMembers();
    return {
        {u"title"_s, m ? m->accountName : u"Workspace"_s},
        {u"role"_s, m ? m->roleLabel() : u"No workspace selected."_s},
        {u"hasMembership"_s, m.has_value()},
        {u"canRename"_s, rename},
        {u"renameTappable"_s, rename && !m_workspaceBusy},
        {u"renameSubtitle"_s, rename ? u"Change only the workspace display name."_s
                                     : u"Only Owner or Admin can rename this workspace."_s},
        {u"canManageTeam"_s, team},
        {u"teamSubtitle"_s, team ? u"Add members and choose their access role."_s
                                 : u"Only Owner or Admin can manage team access."_s},
        {u"canDelete"_s, m && m->canDeleteWorkspace() && m_workspaceCount > 1},
    };
}

// Both outcomes open the selection page: a failed listing gives it an empty list and the error
// text to show.
void MobileProfileTabState::switchWorkspace()
{
    runScreenTask<MobileProfileTabState, QList<AccountMembership>>(
        this, nullptr, AccountService::instance().loadAccounts(),
        [](MobileProfileTabState &s, QList<AccountMembership> accounts) {
            s.openAccountSelection(accounts, {});
        },
        [](MobileProfileTabState &s, ScreenTaskError e) {
            s.openAccountSelection({}, UserMessages::friendly(e, u"load workspaces"_s));
        });
}

void MobileProfileTabState::openAccountSelection(const QList<AccountMembership> &accounts,
                                                 const QString &error)
{
    // Noted before the push so that screenClosed can tell which page has returned.
    m_opened = Opened::Selection;
    AppNavigator::instance()->push(u"accountSelection"_s,
                                   {{u"accounts"_s, WorkspaceEntry::membershipList(accounts)},
                                    {u"initialError"_s, error},
                                    {u"closeWhenDone"_s, true}});
}

void MobileProfileTabState::manageWorkspace()
{
    // Checked here as well as in the sheet's canManageTeam, so the page is not opened without a
    // membership that allows it.
    if (!m_sheetMembership || !m_sheetMembership->canManageMembers())
        return;
    m_opened = Opened::TeamAndRoles;
    AppNavigator::instance()->push(u"accountSettings"_s);
}

void MobileProfileTabState::screenClosed(const QVariant &result)
{
    // Takes the note and clears it in one step, so a further close without a new opening reloads
    // nothing. Team and Roles reloads whatever its result, while the selection page does so when
    // its result has a "selected" entry; backing out of it leaves the tab alone.
    const Opened opened = std::exchange(m_opened, Opened::None);
    // A "Sign in again" there replaces every screen, this tab included.
    if (opened == Opened::TeamAndRoles ||
        (opened == Opened::Selection && result.toMap().contains(u"selected"_s)))
        reload();
}

// A missing right is explained to the user, but a rename already running is ignored silently.
// Passing both checks just asks for the name; renameWorkspace does the work.
void MobileProfileTabState::requestRename()
{
    const auto &m = m_sheetMembership;
    if (!m || !m->canManageWorkspace()) {
        showSnack(AccountService::restrictionMessageFor(m, u"rename this workspace"_s), true);
        return;
    }
    if (m_workspaceBusy)
        return;
    emit renameSheetRequested(m->accountName);
}

void MobileProfileTabState::renameWorkspace(const QString &name)
{
    // Copied because the callbacks and the reload run later, when the sheet may hold another
    // membership.
    const std::optional<AccountMembership> m = m_sheetMembership;
    const QString trimmed = name.trimmed();
    // The name is compared after trimming: for a workspace called "Acme", the input " Acme " is
    // unchanged and sends nothing, and so does a blank one.
    if (!m || !m->canManageWorkspace() || m_workspaceBusy || trimmed.isEmpty() || trimmed == m->accountName)
        return;
    // Raised before the request is made, so a second rename is turned away by the check above
    // while this one runs.
    setWorkspaceBusy(true);
    runScreenTask<MobileProfileTabState, std::optional<AccountMembership>>(
        this, &MobileProfileTabState::setWorkspaceBusy,
        AccountService::instance().updateAccount(m->accountId, trimmed),
        [](MobileProfileTabState &s, std::optional<AccountMembership>) {
            s.reload();
            s.showSnack(u"Workspace renamed"_s, false);
        },
        [](MobileProfileTabState &s, ScreenTaskError e) { s.showFailure(e, u"rename workspace"_s); });
}

// Refuses with a reason or asks for confirmation; nothing is deleted here. The right is tested
// before the count, so a member who may not delete is told that and not to create another
// workspace.
void MobileProfileTabState::requestDeleteWorkspace()
{
    const auto &m = m_sheetMembership;
    if (!m || !m->canDeleteWorkspace()) {
        showSnack(u"Only an owner can delete a workspace."_s, true);
        return;
    }
    if (m_workspaceCount <= 1) {
        showSnack(u"Keep at least one workspace. Create another workspace before deleting this one."_s, true);
        return;
    }
    emit confirmRequested(u"deleteWorkspace"_s, u"Delete Workspace?"_s,
                          m->accountName +
                              u" will disappear for all team members.\n\n"
                              "This removes workspace access. Company cloud data is not deleted here."_s,
                          u"Delete"_s);
}

QCoro::Task<MobileProfileTabState::DeleteResult> MobileProfileTabState::deleteWorkspaceTask(QString accountId)
{
    DeleteResult result;
    co_await AccountService::instance().deleteAccount(accountId);
    // Must be read between the two calls: loadAccounts can select a remaining workspace by itself,
    // which would hide that the deleted one was in use.
    result.selectionCleared = !AccountService::instance().selectedAccount().has_value();
    result.accounts = co_await AccountService::instance().loadAccounts();
    co_return result;
}

void MobileProfileTabState::runDeleteWorkspace()
{
    const std::optional<AccountMembership> m = m_sheetMembership;
    // Repeats the conditions of requestDeleteWorkspace, since the membership or the count can have
    // changed while the question was open.
    if (!m || !m->canDeleteWorkspace() || m_workspaceCount <= 1)
        return;
    runScreenTask<MobileProfileTabState, DeleteResult>(
        this, nullptr, deleteWorkspaceTask(m->accountId),
        [](MobileProfileTabState &s, DeleteResult result) {
            // Set from the fresh list at once, without waiting for the reload. Going from two
            // workspaces to one thus turns canDelete off immediately.
            s.m_workspaceCount = int(result.accounts.size());
            s.reload();
            s.showSnack(u"Workspace deleted"_s, false);
            // The deleted workspace was the one in use: the user chooses where to go on, even when
            // only one is left and the list already picked it.
            if (result.selectionCleared)
                s.openAccountSelection(result.accounts, {});
        },
        [](MobileProfileTabState &s, ScreenTaskError e) { s.showFailure(e, u"delete workspace"_s); });
}

} // namespace zuvo
