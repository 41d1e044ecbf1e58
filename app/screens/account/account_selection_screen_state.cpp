/*
 * Drives the choice of a workspace from the first load to the hand-over to the opener. start()
 * fills the lists from the opener's input and loads invitations; later reloads go through fetch(),
 * which gathers data, and apply(), which writes it to the members. Choosing, creating and
 * accepting run through handOver() and end in the selected signal, while rename, delete and
 * decline run through runAction() and end in a refreshed list. Dialogs take two steps: a method
 * stores what is pending and emits a request, and the answer consumes it.
 */
#include "screens/account/account_selection_screen_state.h"

#include "screens/account/account_screen_kit.h"
#include "screens/main/app_state_init.h"
#include "services/api/account_service.h"
#include "services/auth/auth_service.h"
#include "services/session/secure_storage.h"
#include "utils/json.h"
#include "utils/ports_override.h"
#include "utils/screen_task.h"
#include "utils/user_messages.h"

using namespace Qt::StringLiterals;
using namespace zuvo::account_screens;

namespace zuvo {

namespace {

// A sign-out the keyring refuses leaves the session in place: the user hears it and stays.
QCoro::Task<> signOutOrSaySo()
{
    // The failure is shown and then rethrown, so signInAgain() lands in its error handler and does
    // not emit signedOut.
    std::exception_ptr failure;
    try {
        co_await AuthService::logout();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        account_screens::showError(UserMessages::friendly(failure, u"sign out"_s));
        std::rethrow_exception(failure);
    }
}

} // namespace

AccountSelectionScreenState::Opener AccountSelectionScreenState::startOpener()
{
    // The membership argument is ignored: the state is filled for the account the service has
    // selected, so that selection must come before onSelected.
    return Opener{[](AccountMembership) { return initializeAppStateForSelectedAccount(); },
                  [] { return signOutOrSaySo(); }};
}

void AccountSelectionScreenState::setOpenerForTest(std::optional<Opener> opener)
{
    PortsOverride<Opener>::install(std::move(opener));
}

AccountSelectionScreenState::AccountSelectionScreenState(QObject *parent)
    : QObject(parent), m_opener(PortsOverride<Opener>::current(&startOpener))
{
}

// Stores the input without touching m_workspaces; start() does the conversion, so a list set later
// has no effect on the screen until start() runs again.
void AccountSelectionScreenState::setAccounts(const QVariantList &accounts)
{
    if (m_accountsInput == accounts)
        return;
    m_accountsInput = accounts;
    emit inputsChanged();
}

void AccountSelectionScreenState::setInitialError(const QString &error)
{
    if (m_initialError == error)
        return;
    m_initialError = error;
    emit inputsChanged();
}

void AccountSelectionScreenState::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit changed();
}

void AccountSelectionScreenState::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit changed();
}

void AccountSelectionScreenState::setNameField(const QString &text)
{
    if (m_nameField == text)
        return;
    m_nameField = text;
    emit m_nameDialogField.changed();
}

// Emits even when the value is the same, unlike the setters above.
void AccountSelectionScreenState::setSaved(std::optional<AccountMembership> saved)
{
    m_saved = std::move(saved);
    emit changed();
}

// The order of the checks is the priority. Loading hides an error, and an error hides lists that
// are still filled. With no workspaces, a saved one and two invitations, the result is SavedOnly,
// not InvitationsOnly.
AccountSelectionScreenState::Body AccountSelectionScreenState::body() const
{
    if (m_loading)
        return Loading;
    if (!m_error.isEmpty())
        return ErrorPanel;
    if (m_workspaces.isEmpty()) {
        if (m_saved)
            return SavedOnly;
        return m_invitations.isEmpty() ? Empty : InvitationsOnly;
    }
    return List;
}

QVariantList AccountSelectionScreenState::workspaces() const
{
    QVariantList out;
    const bool deletable = m_workspaces.size() >= 2; // one workspace is never offered for deletion
    for (const AccountMembership &m : m_workspaces) {
        QVariantMap view = membershipView(m);
        // Overrides the value from membershipView, which looks at the role alone. The limit of two
        // matches the check in deleteAccount().
        view[u"canDelete"_s] = deletable && m.canDeleteWorkspace();
        out.append(view);
    }
    return out;
}

QVariantList AccountSelectionScreenState::invitations() const
{
    QVariantList out;
    for (const AccountMembership &m : m_invitations) {
        QVariantMap view = membershipView(m);
        view[u"roleLine"_s] = m.roleLabel() + u" access"_s;
        out.append(view);
    }
    return out;
}

QString AccountSelectionScreenState::signedInText() const
{
    const QString email = m_signedInEmail.value_or(QString()).trimmed();
    return email.isEmpty() ? u"Not available on this device"_s : email;
}

QVariantMap AccountSelectionScreenState::savedWorkspaceView() const
{
    return m_saved ? membershipView(*m_saved) : QVariantMap();
}

QString AccountSelectionScreenState::currentWorkspaceText() const
{
    return m_saved ? m_saved->accountName : u"No workspace selected"_s;
}

QString AccountSelectionScreenState::currentWorkspaceCaption() const
{
    return m_saved ? m_saved->roleLabel() + u" - "_s + m_saved->simpleAccessLine()
                   : u"Choose a workspace before cloud data can be scoped."_s;
}

QCoro::Task<AccountSelectionScreenState::Snapshot> AccountSelectionScreenState::readSnapshot()
{
    Snapshot snapshot;
    std::optional<QString> email = co_await SecureStorage::getUserEmail();
    if (!email || email->isEmpty()) {
        const std::optional<Json> profile = co_await SecureStorage::getRememberedProfile();
        // Turns a stored but empty address into no address, so a missing or malformed profile does
        // not leave an empty string behind.
        email = std::nullopt;
        if (profile && profile->is_object())
            email = AccountMembership::optionalTextForm(*profile, "email");
    }
    snapshot.email = email;
    AccountService &service = AccountService::instance();
    // The selection held by the service wins; the cached one is read just when there is none.
    snapshot.saved = service.selectedAccount();
    if (!snapshot.saved)
        snapshot.saved = co_await service.loadCachedSelectedAccount();
    co_return snapshot;
}

void AccountSelectionScreenState::start()
{
    // The snapshot and the first invitation load run side by side and touch different members.
    runScreenTask<AccountSelectionScreenState, Snapshot>(
        this, nullptr, readSnapshot(),
        [](AccountSelectionScreenState &s, Snapshot snapshot) {
            s.m_signedInEmail = snapshot.email;
            s.setSaved(snapshot.saved);
        },
        [](AccountSelectionScreenState &, ScreenTaskError e) {
            log::line(u"[ACCOUNT] the session snapshot could not be read: "_s + log::errorText(e));
        });

    // Cleared first so that a second start() does not list the same workspaces twice.
    m_workspaces.clear();
    for (const QVariant &entry : m_accountsInput)
        m_workspaces.append(membershipFromEntry(entry));
    // The opener's error stands just when it brought no workspaces; the invitations are then not
    // requested. With at least one usable entry the error is ignored and the list is shown.
    if (!m_initialError.isEmpty() && m_workspaces.isEmpty()) {
        m_error = m_initialError;
        m_loading = false;
        emit changed();
        return;
    }
    m_loading = true;
    emit changed();
    runScreenTask(
        this, AccountService::instance().listInvitations(),
        [](AccountSelectionScreenState &s, QList<AccountMembership> invitations) {
            s.m_invitations = std::move(invitations);
            s.m_invitationError.clear();
            emit s.changed();
        },
        [](AccountSelectionScreenState &s, ScreenTaskError e) {
            const QString text = UserMessages::friendly(e, u"load invitations"_s);
            // Without workspaces the failure takes the whole screen as ErrorPanel. With some, it
            // goes to the invitations part and the list stays usable.
            if (s.m_workspaces.isEmpty())
                s.m_error = text;
            else
                s.m_invitationError = text;
            emit s.changed();
        });
}

// Collects accounts, invitations and the saved workspace without touching the screen, which lets
// it be static and run after another service call. A failed account load ends it early; a failed
// invitation load keeps the accounts and is reported in its own field.
QCoro::Task<AccountSelectionScreenState::Reload> AccountSelectionScreenState::fetch()
{
    AccountService &service = AccountService::instance();
    Reload r;
    std::exception_ptr failure;
    try {
        r.accounts = co_await service.loadAccounts();
        r.accountsLoaded = true;
    } catch (...) {
        failure = std::current_exception();
    }
    // Handled outside the catch block because C++ does not allow co_await inside a handler, and
    // the cached account has to be awaited.
    if (failure) {
        r.error = UserMessages::friendly(failure, u"load accounts"_s);
        r.saved = service.selectedAccount();
        if (!r.saved)
            r.saved = co_await service.loadCachedSelectedAccount();
        co_return r;
    }
    try {
        r.invitations = co_await service.listInvitations();
    } catch (...) {
        r.invitationError = UserMessages::friendly(std::current_exception(), u"load invitations"_s);
    }
    r.saved = service.selectedAccount();
    co_return r;
}

// A failed reload leaves m_workspaces and m_invitations as they were, yet the screen shows
// ErrorPanel because body() tests m_error before the lists. Members are set directly, not through
// setSaved(), so one changed signal covers the whole update.
void AccountSelectionScreenState::apply(const Reload &reload)
{
    if (reload.accountsLoaded) {
        m_workspaces = reload.accounts;
        m_invitations = reload.invitations;
        m_error.clear();
        m_invitationError = reload.invitationError;
        if (reload.saved)
            m_saved = reload.saved;
    } else {
        m_saved = reload.saved;
        m_error = reload.error;
    }
    m_loading = false;
    emit changed();
}

void AccountSelectionScreenState::reload()
{
    m_loading = true;
    m_error.clear();
    m_invitationError.clear();
    emit changed();
    runScreenTask(
        this, fetch(), [](AccountSelectionScreenState &s, Reload r) { s.apply(r); },
        [](AccountSelectionScreenState &s, ScreenTaskError e) { s.m_error = UserMessages::friendly(e); });
}

// Takes both arguments by value: they live in the coroutine frame, so the screen's list may be
// replaced while the calls are pending.
QCoro::Task<std::optional<AccountMembership>>
AccountSelectionScreenState::selectAndHandOver(Opener opener, AccountMembership membership)
{
    // Must finish before onSelected, which works on the selected account. If it throws, the
    // opener's part does not run.
    co_await AccountService::instance().selectAccount(membership);
    co_await opener.onSelected(membership);
    co_return membership;
}

// Shared end of select, continue, create and accept. The work yields the chosen membership after
// the opener's part has run, or nothing when the service returned none.
void AccountSelectionScreenState::handOver(QCoro::Task<std::optional<AccountMembership>> work,
                                           const QString &whileDoing)
{
    setBusy(true);
    runScreenTask<AccountSelectionScreenState, std::optional<AccountMembership>>(
        this, &AccountSelectionScreenState::setBusy, std::move(work),
        [](AccountSelectionScreenState &s, std::optional<AccountMembership> chosen) {
            if (!chosen) {
                s.reload(); // the reply carried no workspace: show what the backend has now
                return;
            }
            // Saved before the signal, so a listener to selected already reads the new workspace
            // from the screen.
            s.setSaved(chosen);
            emit s.selected(json::toVariant(chosen->toJson()).toMap());
        },
        [whileDoing](AccountSelectionScreenState &, ScreenTaskError e) {
            showError(UserMessages::friendly(e, whileDoing));
        });
}

// The index is a position in m_workspaces, which workspaces() lists in the same order. With two
// workspaces, 0 and 1 are accepted and 2 is ignored, as is any choice while busy.
void AccountSelectionScreenState::select(int index)
{
    if (m_busy || index < 0 || index >= m_workspaces.size())
        return;
    handOver(selectAndHandOver(m_opener, m_workspaces.at(index)), u"select account"_s);
}

void AccountSelectionScreenState::continueWithSavedWorkspace()
{
    if (m_busy || !m_saved)
        return;
    handOver(selectAndHandOver(m_opener, *m_saved), u"select account"_s);
}

void AccountSelectionScreenState::signInAgain()
{
    if (m_busy)
        return;
    setBusy(true);
    // A failed sign-out is the opener's to report; the screen only ends its busy state.
    runScreenTask(
        this, &AccountSelectionScreenState::setBusy, m_opener.onSignInAgain(),
        [](AccountSelectionScreenState &s) { emit s.signedOut(); },
        [](AccountSelectionScreenState &, ScreenTaskError e) {
            log::line(u"[ACCOUNT] sign in again failed: "_s + log::errorText(e));
        });
}

void AccountSelectionScreenState::createAccount()
{
    // The pending kind is stored before the request is emitted, so an answer given directly from
    // the signal handler finds it. Resetting m_renaming drops a target left by an earlier rename
    // dialog.
    m_nameDialog = CreateDialog;
    m_renaming.reset();
    setNameField(QString());
    emit nameDialogRequested(CreateDialog, u"Create Workspace"_s,
                             u"Use one workspace for one firm or one client group. Companies, team members, "
                             "and cloud data stay together here."_s,
                             u"ABC & Co."_s, u"Create"_s);
}

void AccountSelectionScreenState::editAccount(int index)
{
    if (index < 0 || index >= m_workspaces.size())
        return;
    m_nameDialog = RenameDialog;
    // Keeps a copy of the membership, not the index, because a reload may reorder the list while
    // the dialog is open.
    m_renaming = m_workspaces.at(index);
    setNameField(m_renaming->accountName);
    emit nameDialogRequested(
        RenameDialog, u"Rename Workspace"_s,
        u"Only the display name changes. Team access, selected companies, and cloud data stay the same."_s,
        u"Test Account"_s, u"Rename"_s);
}

namespace {

QCoro::Task<std::optional<AccountMembership>> createAndHandOver(AccountSelectionScreenState::Opener opener,
                                                                QString name)
{
    std::optional<AccountMembership> created = co_await AccountService::instance().createAccount(name);
    // Without a created workspace the opener is skipped, and the empty result makes handOver()
    // reload the lists.
    if (created)
        co_await opener.onSelected(*created); // the service has selected it already
    co_return created;
}

// Same pattern for an invitation: no selectAccount() call is made here, and an empty reply leads
// to a reload.
QCoro::Task<std::optional<AccountMembership>> acceptAndHandOver(AccountSelectionScreenState::Opener opener,
                                                                QString accountId)
{
    std::optional<AccountMembership> joined = co_await AccountService::instance().acceptInvitation(accountId);
    if (joined)
        co_await opener.onSelected(*joined);
    co_return joined;
}

} // namespace

void AccountSelectionScreenState::finishNameDialog(bool accepted)
{
    // Read before the field is cleared on the next line. A cancelled dialog gives an empty name
    // and so ends at the check below.
    const QString name = accepted ? m_nameField.trimmed() : QString();
    setNameField(QString());
    // Taking the pending values out makes a second answer to the same dialog do nothing.
    const std::optional<NameDialog> kind = std::exchange(m_nameDialog, std::nullopt);
    const std::optional<AccountMembership> renaming = std::exchange(m_renaming, std::nullopt);
    if (!kind || name.isEmpty())
        return;
    if (*kind == CreateDialog) {
        handOver(createAndHandOver(m_opener, name), u"create account"_s);
        return;
    }
    // An unchanged name sends no request: typing "  ABC  " for a workspace called "ABC" trims to
    // the same name and returns.
    if (!renaming || name == renaming->accountName)
        return;
    // The lambda is a coroutine and its closure is a temporary that is gone before the work ends.
    // The values are therefore passed as parameters, which are copied into the coroutine frame;
    // captures would dangle after the first suspension.
    runAction(
        [](QString id, QString newName) -> QCoro::Task<Reload> {
            // If this throws, fetch() is skipped and the error handler of runAction() reports it,
            // with the lists unchanged.
            co_await AccountService::instance().updateAccount(id, newName);
            Reload r = co_await fetch();
            co_return r;
        }(renaming->accountId, name),
        u"Workspace renamed."_s, u"rename workspace"_s);
}

// Runs a change followed by a fetch and applies what it found. fetch() returns load errors as
// data, so the success text tells that the change itself went through, even if the refresh behind
// it failed and the screen shows ErrorPanel.
void AccountSelectionScreenState::runAction(QCoro::Task<Reload> work, const QString &success,
                                            const QString &whileDoing)
{
    setBusy(true);
    runScreenTask<AccountSelectionScreenState, Reload>(
        this, &AccountSelectionScreenState::setBusy, std::move(work),
        [success](AccountSelectionScreenState &s, Reload r) {
            s.apply(r);
            showInfo(success);
        },
        [whileDoing](AccountSelectionScreenState &, ScreenTaskError e) {
            showError(UserMessages::friendly(e, whileDoing));
        });
}

void AccountSelectionScreenState::deleteAccount(int index)
{
    if (index < 0 || index >= m_workspaces.size())
        return;
    // Repeats the rule that workspaces() applies to canDelete, so a call that does not come from
    // the button is refused with a message too.
    if (m_workspaces.size() < 2) {
        showError(u"Keep at least one workspace. Create another workspace before deleting this one."_s);
        return;
    }
    m_confirmation = DeleteConfirmation;
    // A copy, so the answer acts on the workspace named in the question even if the list has
    // changed since.
    m_confirming = m_workspaces.at(index);
    emit confirmationRequested(DeleteConfirmation, u"Delete Workspace?"_s,
                               m_confirming->accountName +
                                   u" will disappear for all team members.\n\nThis removes workspace access. "
                                   "Company cloud data is not deleted here."_s,
                               u"Delete"_s);
}

// Starts at once, with no confirmationRequested; of the two answers to an invitation, declining is
// the one that asks.
void AccountSelectionScreenState::acceptInvitation(int index)
{
    if (m_busy || index < 0 || index >= m_invitations.size())
        return;
    handOver(acceptAndHandOver(m_opener, m_invitations.at(index).accountId), u"accept invitation"_s);
}

void AccountSelectionScreenState::declineInvitation(int index)
{
    if (m_busy || index < 0 || index >= m_invitations.size())
        return;
    // Shares the pending pair with deleteAccount(), so a new question replaces one that is still
    // unanswered.
    m_confirmation = DeclineConfirmation;
    m_confirming = m_invitations.at(index);
    emit confirmationRequested(DeclineConfirmation, u"Decline Invitation?"_s,
                               m_confirming->accountName + u" will be removed from your pending requests."_s,
                               u"Decline"_s);
}

void AccountSelectionScreenState::answerConfirmation(bool confirmed)
{
    // Both values are taken before the checks, so a cancelled answer, or one that arrives while
    // busy, also forgets the question and cannot be answered again.
    const std::optional<Confirmation> kind = std::exchange(m_confirmation, std::nullopt);
    const std::optional<AccountMembership> target = std::exchange(m_confirming, std::nullopt);
    if (!confirmed || !kind || !target || m_busy)
        return;
    // Both branches pass the id as a parameter for the same lifetime reason as the rename, and
    // both fetch afterwards so the removed entry leaves the list.
    if (*kind == DeleteConfirmation)
        runAction(
            [](QString id) -> QCoro::Task<Reload> {
                co_await AccountService::instance().deleteAccount(id);
                Reload r = co_await fetch();
                co_return r;
            }(target->accountId),
            u"Workspace deleted."_s, u"delete workspace"_s);
    else
        runAction(
            [](QString id) -> QCoro::Task<Reload> {
                co_await AccountService::instance().declineInvitation(id);
                Reload r = co_await fetch();
                co_return r;
            }(target->accountId),
            u"Invitation declined."_s, u"decline invitation"_s);
}

} // namespace zuvo
