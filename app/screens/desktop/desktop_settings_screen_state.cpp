/*
 * Holds what the desktop Settings tab shows and runs its actions as coroutine tasks whose results
 * come back in callbacks. A load reads workspaces, local company rows, the stored selection and
 * the cloud's synced list into one Loaded value; apply() installs it, restarts the page fade and
 * starts a second task for business types. Getters mix that loaded state with live answers from
 * AccountService and DemoMode, so a change in either of those only needs `changed`. Destructive
 * actions check permission, park their continuation in m_pendingConfirm through askDanger(), and
 * go on only when answerDanger(true) arrives.
 */
#include "screens/desktop/desktop_settings_screen_state.h"

#include "database/database_helper.h"
#include "models/api/api_reading.h"
#include "screens/main/workspace_entry.h"
#include "services/api/account_service.h"
#include "services/api/companies_api.h"
#include "services/api/company_type_resolver.h"
#include "services/auth/auth_service.h"
#include "services/cloud/aws_sync_service.h"
#include "services/cloud/company_data_guard.h"
#include "services/session/company_selection.h"
#include "services/session/demo_mode.h"
#include "services/session/secure_storage.h"
#include "services/sync/background_sync_service.h"
#include "utils/screen_task.h"
#include "utils/user_messages.h"
#include "widgets/message_helper.h"
#include "widgets/snack_bar_queue.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace zuvo {

namespace {

// An absent row, an absent column and a NULL value all come out as an empty string, so callers
// need only one isEmpty() check.
QString rowText(const std::optional<SqlRow> &row, const char *column)
{
    return row ? row->value(QLatin1String(column)).toString() : QString();
}

// Prefers company_address and falls back to address. Trimming comes before the test, so a
// company_address of only spaces also falls back.
QString rowAddress(const SqlRow &row)
{
    const QString address = row.value(u"company_address"_s).toString().trimmed();
    return address.isEmpty() ? row.value(u"address"_s).toString().trimmed() : address;
}

// Gathers one page load in sequence. Failures of the workspace and cloud reads are caught here and
// leave their optional empty; an exception from the local rows or the stored GUID escapes and
// fails the whole load, which reload() handles by keeping the old page.
QCoro::Task<DesktopSettingsScreenState::Loaded> readSettingsPage()
{
    DesktopSettingsScreenState::Loaded loaded;
    try {
        const QList<AccountMembership> accounts = co_await AccountService::instance().loadAccounts();
        loaded.workspaceCount = int(accounts.size());
    } catch (const std::exception &e) {
        // The page still shows its companies; the count keeps its last value.
        log::line(u"Settings: workspaces not loaded: "_s + log::redactedWhat(e));
    }
    loaded.rows = co_await DatabaseHelper::instance().getAllCompanies();
    const std::optional<QString> stored = co_await SecureStorage::getSelectedCompanyGuid();
    // No stored selection and an empty stored one both become an empty string, which apply()
    // treats as nothing selected.
    loaded.selectedGuid = stored.value_or(QString());
    try {
        const Json cloud = co_await CompaniesApi::instance().listMyCompanies();
        // Filled in a local set and moved out only once complete, so a failure halfway leaves
        // `synced` as nullopt, not as a partial list. The two differ for businessTypes(): nullopt
        // hides nothing, while an empty set hides every company that is not a sample one.
        QSet<QString> synced;
        for (const Json &company : cloud)
            synced.insert(api::text(company, "company_guid"));
        loaded.synced = std::move(synced);
    } catch (const std::exception &e) {
        // Without the cloud's word every local row keeps its business type row.
        log::line(u"Settings: synced companies not read: "_s + log::redactedWhat(e));
    }
    co_return loaded;
}

// Resolves one company after another. The list is taken by value because the coroutine outlives
// the call that started it, and a reference to the caller's local would dangle after the first
// suspension.
QCoro::Task<QHash<QString, std::optional<CompanyType>>> resolveTypes(QStringList guids)
{
    QHash<QString, std::optional<CompanyType>> types;
    for (const QString &guid : guids) {
        const std::optional<QString> key = guid;
        const std::optional<CompanyType> type = co_await CompanyTypeResolver::resolve(key);
        // A company without a type is stored too, as nullopt, so merging the result overwrites an
        // older type with none.
        types.insert(guid, type);
    }
    co_return types;
}

// The cloud copy goes first: if that call throws, the local purge is not reached and the books on
// this device stay.
QCoro::Task<> dropCloudCopy(QString guid)
{
    co_await CompanyDataGuard::deleteCloudData(guid);
    co_await purgeCompanyLocally(guid);
}

// Returns the memberships as they stand after the deletion, so the caller can take the new
// workspace count and the choices for the selection page from one answer.
QCoro::Task<QList<AccountMembership>> deleteThenReload(QString accountId)
{
    co_await AccountService::instance().deleteAccount(accountId);
    QList<AccountMembership> accounts = co_await AccountService::instance().loadAccounts();
    co_return accounts;
}

} // namespace

DesktopSettingsScreenState::DesktopSettingsScreenState(QObject *parent) : QObject(parent)
{
    // The company list and the stored GUID are copied into members by a load, so their changes
    // need a full reload. The account and demo getters ask their services on each call, so for
    // those it is enough to emit `changed`.
    const auto reloadOnChange = [this] { loadData(); };
    connect(&SecureStorage::companiesListVersionNotifier(), &ValueNotifierBase::changed, this,
            reloadOnChange);
    connect(&SecureStorage::selectedCompanyGuidNotifier(), &ValueNotifierBase::changed, this, reloadOnChange);
    connect(&AccountService::instance().selectedAccountNotifier(), &ValueNotifierBase::changed, this,
            &DesktopSettingsScreenState::changed);
    connect(DemoMode::instance(), &DemoMode::activeChanged, this, &DesktopSettingsScreenState::changed);
    // A company's first sync ending puts it among the synced ones that take a business type: the
    // page read during the wizard's sync said "No company has finished its first sync yet." after it.
    BackgroundSyncService::onEachCompletedRun(this, reloadOnChange);
    loadData();
}

DesktopSettingsScreenState::~DesktopSettingsScreenState() = default;

// Emits only on a real change, so setting the same value twice does not make QML read all the
// properties again.
void DesktopSettingsScreenState::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit changed();
}

// Also passed to runScreenTask as its busy setter in deleteCloudData(), so it has to keep this
// one-bool signature.
void DesktopSettingsScreenState::setDeleting(bool deleting)
{
    if (m_deleting == deleting)
        return;
    m_deleting = deleting;
    emit changed();
}

// ---- loading

void DesktopSettingsScreenState::loadData()
{
    reload({});
}

// Runs `after` whether the load succeeded or failed, so a caller may rely on it for cleanup;
// confirmDeleteCloudData() clears the deleting flag there. An empty `after` is allowed. On success
// it runs after apply(), when the new rows are in place but the business types are still being
// resolved.
void DesktopSettingsScreenState::reload(After after)
{
    setLoading(true);
    runScreenTask<DesktopSettingsScreenState, Loaded>(
        this, readSettingsPage(),
        [after](DesktopSettingsScreenState &s, Loaded loaded) {
            s.apply(std::move(loaded));
            if (after)
                after(s);
        },
        [after](DesktopSettingsScreenState &s, ScreenTaskError error) {
            // The page keeps what the previous load showed.
            log::line(u"Settings: companies not loaded: "_s + log::errorText(error));
            if (after)
                after(s);
        });
}

// Installs a finished load. The members are all set before `changed` goes out, because the getters
// combine them and would otherwise show new rows with an old selection.
void DesktopSettingsScreenState::apply(Loaded loaded)
{
    // A failed workspace read keeps the last count. m_synced below has no such memory: a failed
    // cloud read resets it to nullopt, and the business type list then shows every row again.
    if (loaded.workspaceCount)
        m_workspaceCount = *loaded.workspaceCount;
    m_rows = std::move(loaded.rows);
    m_synced = std::move(loaded.synced);
    m_selectedGuid = loaded.selectedGuid;
    m_selected.reset();
    if (!m_selectedGuid.isEmpty()) {
        // Default for a stored GUID that matches no row. With rows A and B and stored GUID C, A is
        // shown as selected while m_selectedGuid stays C. With no rows the selection is an empty
        // map, which has no GUID, so selectedIndex() gives -1.
        m_selected = m_rows.isEmpty() ? SqlRow{} : m_rows.first();
        for (const SqlRow &row : m_rows)
            if (row.value(u"company_guid"_s).toString() == m_selectedGuid) {
                m_selected = row;
                break;
            }
    } else if (!m_rows.isEmpty()) {
        // Nothing is stored yet: the first row is shown as selected, but the choice is not saved
        // and m_selectedGuid stays empty.
        m_selected = m_rows.first();
    }
    emit changed();
    restartFade();
    // A separate task, so the companies appear without waiting for their types, and a failure
    // there does not undo the load.
    loadCompanyTypes();
}

// Resolves the type of each row that has a GUID. Rows without one are left out because m_types is
// keyed by GUID.
void DesktopSettingsScreenState::loadCompanyTypes()
{
    QStringList guids;
    for (const SqlRow &row : m_rows) {
        const QString guid = row.value(u"company_guid"_s).toString();
        if (!guid.isEmpty())
            guids << guid;
    }
    runScreenTask<DesktopSettingsScreenState, QHash<QString, std::optional<CompanyType>>>(
        this, nullptr, resolveTypes(guids),
        [](DesktopSettingsScreenState &s, QHash<QString, std::optional<CompanyType>> types) {
            // Merged into m_types, not swapped in, so the known types stay visible while a reload
            // is resolving them again.
            for (auto it = types.cbegin(); it != types.cend(); ++it)
                s.m_types.insert(it.key(), it.value());
            // Cleared on failure as well, or the page would stay in its loading state. The flag
            // starts true and is not raised again, so later reloads refresh the types quietly.
            s.m_loadingTypes = false;
            emit s.changed();
        },
        [](DesktopSettingsScreenState &s, ScreenTaskError error) {
            log::line(u"Settings: business types not read: "_s + log::errorText(error));
            s.m_loadingTypes = false;
            emit s.changed();
        });
}

// Starts the page fade from zero after each successful load. Assigning m_fadeTimer drops a timer
// still running from an earlier load, so one fade drives the opacity at a time.
void DesktopSettingsScreenState::restartFade()
{
    m_opacity = 0;
    emit pageOpacityChanged();
    m_fadeStart = Clock::instance().now();
    m_fadeTimer = Clock::instance().every(std::chrono::milliseconds(16), [this] {
        // Progress comes from elapsed time, not from counted ticks, so late ticks do not stretch
        // the fade. At 300 ms of 600, t is 0.5 and the opacity is 1 - 0.5^3 = 0.875; past 600 ms t
        // is held at 1 and the opacity ends at exactly 1.
        const double t = std::min(1.0, double(m_fadeStart.msecsTo(Clock::instance().now())) /
                                           double(kFadeDuration.count()));
        m_opacity = 1.0 - std::pow(1.0 - t, 3); // ease-out
        emit pageOpacityChanged();
        if (t >= 1.0) // the timer is not stopped from inside its own tick
            QMetaObject::invokeMethod(
                this, [this] { m_fadeTimer.reset(); }, Qt::QueuedConnection);
    });
}

// ---- what the page shows

QVariantList DesktopSettingsScreenState::companies() const
{
    QVariantList out;
    for (const SqlRow &row : m_rows)
        out.append(QVariantMap{{u"guid"_s, row.value(u"company_guid"_s).toString()},
                               {u"name"_s, row.value(u"company_name"_s).toString()},
                               {u"address"_s, rowAddress(row)}});
    return out;
}

// Looks up the GUID of m_selected, not m_selectedGuid, so the index follows the row really shown
// when the stored GUID matched nothing. The position is the same as in companies(), since both
// walk m_rows in order.
int DesktopSettingsScreenState::selectedIndex() const
{
    const QString guid = rowText(m_selected, "company_guid");
    if (guid.isEmpty())
        return -1;
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].value(u"company_guid"_s).toString() == guid)
            return int(i);
    return -1;
}

QVariantList DesktopSettingsScreenState::businessTypes() const
{
    QVariantList out;
    for (const SqlRow &row : m_rows) {
        const QString guid = row.value(u"company_guid"_s).toString();
        // A business type picks the figures of books already synced: a company Tally listed but
        // never synced has none yet. Sample companies bring their own books.
        if (m_synced && !m_synced->contains(guid) && !DemoMode::isDemoGuid(guid))
            continue;
        const QString name = row.value(u"company_name"_s).toString();
        // A GUID not resolved yet and one resolved to no type both read as nullopt here, and both
        // give an empty typeLabel.
        const std::optional<CompanyType> type = m_types.value(guid);
        out.append(QVariantMap{{u"guid"_s, guid},
                               {u"name"_s, name.isEmpty() ? u"Unnamed company"_s : name},
                               {u"typeLabel"_s, type ? companyTypeLabel(*type) : QString()},
                               {u"tappable"_s, !guid.isEmpty()}});
    }
    return out;
}

QVariantList DesktopSettingsScreenState::typeOptions()
{
    QVariantList out;
    for (const CompanyTypeEntry &entry : allCompanyTypes()) {
        // These two types carry the note that they are only the closest match; the others get an
        // empty note.
        const bool closest = entry.value == CompanyType::nbfc || entry.value == CompanyType::trust;
        out.append(QVariantMap{
            {u"id"_s, QString::fromLatin1(entry.id)},
            {u"label"_s, QString::fromUtf8(entry.label)},
            {u"note"_s, closest ? u"Closest match for now — uses the services set"_s : QString()}});
    }
    return out;
}

QString DesktopSettingsScreenState::currentTypeId(const QString &guid) const
{
    const std::optional<CompanyType> type = m_types.value(guid);
    return type ? companyTypeId(*type) : QString();
}

bool DesktopSettingsScreenState::demoActive() const
{
    return DemoMode::isActive();
}

QString DesktopSettingsScreenState::demoTitle() const
{
    const auto active = DemoMode::active();
    return active ? u"Viewing: "_s + active->businessType : u"Try Demo Company"_s;
}

QString DesktopSettingsScreenState::demoSubtitle() const
{
    const auto active = DemoMode::active();
    return active
               ? active->name + u" · tap to switch type or exit demo"_s
               : u"Explore the app with realistic sample books — 10 business types, FY 2024-25 and FY 2025-26"_s;
}

// Gives the reason to show beside the delete action. Demo mode is tested first, so its message
// wins over a missing permission. deleteCloudData() makes its own checks and does not depend on
// this text.
QString DesktopSettingsScreenState::cloudDeleteRefusal() const
{
    if (DemoMode::isActive())
        return u"Not available for sample companies"_s;
    if (!AccountService::instance().canManageCompanies())
        return AccountService::instance().restrictionMessage(u"delete company data"_s);
    return {};
}

bool DesktopSettingsScreenState::hasWorkspace() const
{
    return AccountService::instance().selectedAccount().has_value();
}

QString DesktopSettingsScreenState::workspaceName() const
{
    const auto &m = AccountService::instance().selectedAccount();
    return m ? m->accountName : u"No account selected"_s;
}

QString DesktopSettingsScreenState::roleLine() const
{
    const auto &m = AccountService::instance().selectedAccount();
    return m ? m->roleLabel() + u" - "_s + m->roleSummary()
             : u"Choose account - Pick the workspace you want to use."_s;
}

QString DesktopSettingsScreenState::accessLine() const
{
    const auto &m = AccountService::instance().selectedAccount();
    return m ? m->simpleAccessLine() : QString();
}

bool DesktopSettingsScreenState::canRenameWorkspace() const
{
    const auto &m = AccountService::instance().selectedAccount();
    return m && m->canManageWorkspace();
}

// m_workspaceCount starts at 0, so deleting is not offered until a load has counted at least two
// workspaces.
bool DesktopSettingsScreenState::canDeleteWorkspace() const
{
    const auto &m = AccountService::instance().selectedAccount();
    return m && m->canDeleteWorkspace() && m_workspaceCount > 1;
}

// ---- shared controls

void DesktopSettingsScreenState::showSnack(const QString &text, bool error)
{
    MessageHelper::replaceWith(error ? SnackBarQueue::Error : SnackBarQueue::Success, text,
                               error ? kErrorSnack : kSuccessSnack, error ? u"#E53935"_s : u"#00C9A7"_s);
}

// `whileDoing` is a verb phrase such as "sign out" or "rename workspace", passed to UserMessages
// together with the exception.
void DesktopSettingsScreenState::showFailure(std::exception_ptr error, const QString &whileDoing)
{
    showSnack(UserMessages::friendly(error, whileDoing), true);
}

// There is one slot for the pending action, so a second question replaces the first. It is filled
// before the signal, because a directly connected handler may answer at once.
void DesktopSettingsScreenState::askDanger(const QString &title, const QString &message,
                                           const QString &confirmLabel, std::function<void()> onConfirm)
{
    m_pendingConfirm = std::move(onConfirm);
    emit dangerRequested(title, message, confirmLabel);
}

void DesktopSettingsScreenState::answerDanger(bool confirmed)
{
    // The slot is emptied before the action runs. A repeated answer then finds nothing to run, a
    // refusal discards the action, and an action that asks a new question does not have it wiped
    // afterwards.
    std::function<void()> pending = std::exchange(m_pendingConfirm, {});
    if (confirmed && pending)
        pending();
}

// ---- company and business type

void DesktopSettingsScreenState::selectCompany(const QString &guid)
{
    // A copy of the row, since a reload may replace m_rows while the GUID is being saved. A GUID
    // that is not among the loaded rows is ignored.
    std::optional<SqlRow> row;
    for (const SqlRow &r : m_rows)
        if (r.value(u"company_guid"_s).toString() == guid) {
            row = r;
            break;
        }
    if (!row)
        return;
    runScreenTask<DesktopSettingsScreenState, void>(
        this, nullptr, SecureStorage::saveCompanyGuid(guid),
        [row](DesktopSettingsScreenState &s) {
            // Shown as selected only once the GUID has been stored, so a failed save leaves the
            // old selection. m_selectedGuid is not touched here; it is updated by apply().
            s.m_selected = row;
            emit s.changed();
            showSnack(u"Selected: "_s + rowText(row, "company_name"), false);
        },
        [](DesktopSettingsScreenState &, ScreenTaskError error) {
            showFailure(error, u"select this company"_s);
        });
}

void DesktopSettingsScreenState::chooseBusinessType(const QString &guid, const QString &typeId)
{
    const std::optional<CompanyType> chosen = companyTypeFromId(typeId);
    // An unknown type id and the type already set are ignored. A company with no known type
    // compares as nullopt, which never equals a chosen type, so its first choice always goes
    // through.
    if (guid.isEmpty() || !chosen || m_types.value(guid) == chosen)
        return;
    QString name;
    for (const SqlRow &r : m_rows)
        if (r.value(u"company_guid"_s).toString() == guid)
            name = r.value(u"company_name"_s).toString();
    // Unwrapped here because the callback needs a plain value of its own after this call has
    // returned.
    const CompanyType type = *chosen;
    runScreenTask<DesktopSettingsScreenState, bool>(
        this, nullptr, CompanyTypeResolver::setType(guid, type),
        [guid, name, type](DesktopSettingsScreenState &s, bool accepted) {
            // The new type is kept whichever answer came back; `accepted` only decides whether the
            // message ends in "." or in " on this device.". An exception leaves the old type in
            // place.
            s.m_types.insert(guid, type);
            emit s.changed();
            MessageHelper::replaceWithPlain(name + u" is set to "_s + companyTypeLabel(type) +
                                            (accepted ? u"."_s : u" on this device."_s));
        },
        [](DesktopSettingsScreenState &, ScreenTaskError error) {
            showFailure(error, u"set the business type"_s);
        });
}

void DesktopSettingsScreenState::demoPickerClosed(bool result)
{
    // False means there is nothing to reload or announce.
    if (!result)
        return;
    // The message waits for the reload, so it appears with the matching page. Demo mode is read
    // again at that point: an active company means sample data was picked, none means the user
    // left demo mode.
    reload([](DesktopSettingsScreenState &) {
        const auto active = DemoMode::active();
        showSnack(active ? u"Now showing sample data: "_s + active->name
                         : u"Left demo mode — showing your own companies"_s,
                  false);
    });
}

// ---- cloud data

void DesktopSettingsScreenState::deleteCloudData()
{
    // Blocks a second request while a permission check or a deletion is still running.
    if (m_deleting)
        return;
    if (!AccountService::instance().canManageCompanies()) {
        showSnack(AccountService::instance().restrictionMessage(CompanyDataGuard::deleteAction()), true);
        return;
    }
    const QString guid = rowText(m_selected, "company_guid");
    const QString name = rowText(m_selected, "company_name");
    // Tests the selected company itself, so a sample company is refused by its GUID, whatever the
    // demo mode flag says.
    if (DemoMode::isDemoGuid(guid)) {
        showSnack(u"Sample company data cannot be deleted"_s, true);
        return;
    }
    // Covers no selection as well as the empty map that apply() leaves for a stored GUID without
    // rows. The name is required too because the question quotes it.
    if (guid.isEmpty() || name.isEmpty()) {
        showSnack(u"Please select a company first"_s, true);
        return;
    }
    // The cached membership may be older than a role change: the backend decides.
    setDeleting(true);
    // setDeleting is given to the task here, where the other actions pass nullptr, and the
    // callbacks do not reset the flag. It has to be down again before the user confirms, because
    // confirmDeleteCloudData() returns while it is set.
    runScreenTask<DesktopSettingsScreenState, std::optional<QString>>(
        this, &DesktopSettingsScreenState::setDeleting, CompanyDataGuard::refusalToDeleteCompanyData(),
        [guid, name](DesktopSettingsScreenState &s, std::optional<QString> refusal) {
            if (refusal) {
                showSnack(*refusal, true);
                return;
            }
            // The GUID and name are captured now, so the deletion acts on the company named in the
            // question even if the selection changes while the dialog is open. The reference to
            // `s` is held in that object's own m_pendingConfirm, so it does not outlive it.
            s.askDanger(u"Delete Data from Cloud?"_s,
                        u"Are you sure want to delete data of "_s + name + u" from cloud?"_s, u"Yes"_s,
                        [&s, guid, name] { s.confirmDeleteCloudData(guid, name); });
        },
        [](DesktopSettingsScreenState &, ScreenTaskError error) {
            showFailure(error, u"delete cloud data"_s);
        });
}

void DesktopSettingsScreenState::confirmDeleteCloudData(QString guid, QString name)
{
    if (m_deleting)
        return;
    // No busy setter is passed to this task. The flag must stay up past the deletion until the
    // reload has ended, so it is cleared by hand on both paths.
    setDeleting(true);
    runScreenTask<DesktopSettingsScreenState, void>(
        this, nullptr, dropCloudCopy(guid),
        [name](DesktopSettingsScreenState &s) {
            // The success message and the cleared flag wait for the reload, so the page is not
            // released while it still lists the old rows. reload() runs this even when reading
            // fails, so the flag cannot stay stuck.
            s.reload([name](DesktopSettingsScreenState &t) {
                showSnack(u"Cloud data deleted for "_s + name, false);
                t.setDeleting(false);
            });
        },
        [](DesktopSettingsScreenState &s, ScreenTaskError error) {
            showFailure(error, u"delete cloud data"_s);
            s.setDeleting(false);
        });
}

// ---- workspace

void DesktopSettingsScreenState::renameWorkspace(const QString &name)
{
    const auto &m = AccountService::instance().selectedAccount();
    const QString trimmed = name.trimmed();
    // Compared after trimming, so adding spaces around the current name counts as no change and
    // sends nothing.
    if (!m || trimmed.isEmpty() || trimmed == m->accountName)
        return;
    if (!m->canManageWorkspace()) {
        showSnack(AccountService::instance().restrictionMessage(u"rename workspace"_s), true);
        return;
    }
    runScreenTask<DesktopSettingsScreenState, std::optional<AccountMembership>>(
        this, nullptr, AccountService::instance().updateAccount(m->accountId, trimmed),
        [](DesktopSettingsScreenState &s, std::optional<AccountMembership>) {
            // The returned membership is not used: the reload counts the workspaces again, and the
            // card reads the name from AccountService.
            s.reload([](DesktopSettingsScreenState &) { showSnack(u"Workspace renamed"_s, false); });
        },
        [](DesktopSettingsScreenState &, ScreenTaskError error) {
            showFailure(error, u"rename workspace"_s);
        });
}

void DesktopSettingsScreenState::deleteWorkspace()
{
    // A copy, unlike the references elsewhere, so the checks and the question speak of one
    // membership even if the service changes its own.
    const std::optional<AccountMembership> m = AccountService::instance().selectedAccount();
    if (!m || !m->canDeleteWorkspace()) {
        showSnack(u"Only an owner can delete a workspace."_s, true);
        return;
    }
    // The count is 0 until a load has read the workspaces, so deletion is also refused while it is
    // unknown.
    if (m_workspaceCount <= 1) {
        showSnack(u"Keep at least one workspace. Create another workspace before deleting this one."_s, true);
        return;
    }
    // The confirmed action keeps this id and does not look up the selected account again, so it
    // deletes the workspace the user was asked about.
    const QString id = m->accountId;
    askDanger(u"Delete Workspace?"_s,
              m->accountName + u" will disappear for all team members.\n\n"
                               u"This removes workspace access. Company cloud data is not deleted here."_s,
              u"Delete"_s, [this, id] {
                  runScreenTask<DesktopSettingsScreenState, QList<AccountMembership>>(
                      this, nullptr, deleteThenReload(id),
                      [](DesktopSettingsScreenState &s, QList<AccountMembership> accounts) {
                          // Set from the fresh list at once. If the reload that follows cannot
                          // read the workspaces, apply() keeps this value, so canDeleteWorkspace()
                          // does not work from the old count.
                          s.m_workspaceCount = int(accounts.size());
                          s.reload([accounts](DesktopSettingsScreenState &t) {
                              showSnack(u"Workspace deleted"_s, false);
                              // Several remain and none was chosen for the user.
                              if (!AccountService::instance().selectedAccount())
                                  emit t.accountSelectionRequested(WorkspaceEntry::membershipList(accounts),
                                                                   {});
                          });
                      },
                      [](DesktopSettingsScreenState &, ScreenTaskError error) {
                          showFailure(error, u"delete workspace"_s);
                      });
              });
}

// Fetches the memberships anew before opening the selection page, so the choices are not limited
// to what the last load saw.
void DesktopSettingsScreenState::switchWorkspace()
{
    runScreenTask<DesktopSettingsScreenState, QList<AccountMembership>>(
        this, nullptr, AccountService::instance().loadAccounts(),
        [](DesktopSettingsScreenState &s, QList<AccountMembership> accounts) {
            emit s.accountSelectionRequested(WorkspaceEntry::membershipList(accounts), {});
        },
        [](DesktopSettingsScreenState &s, ScreenTaskError error) {
            // The selection page opens on failure too, with an empty list and the error text, so
            // the error is shown there and not as a snack.
            emit s.accountSelectionRequested({}, UserMessages::friendly(error, u"load accounts"_s));
        });
}

void DesktopSettingsScreenState::workspaceChosen()
{
    loadData();
}

// ---- sign out

void DesktopSettingsScreenState::signOut()
{
    // signedOut is emitted only after logout() has finished. If it throws, the user stays on this
    // page and sees the failure message.
    askDanger(u"Sign Out?"_s, u"Are you sure you want to log out of your account?"_s, u"Sign Out"_s, [this] {
        runScreenTask<DesktopSettingsScreenState, void>(
            this, nullptr, AuthService::logout(), [](DesktopSettingsScreenState &s) { emit s.signedOut(); },
            [](DesktopSettingsScreenState &, ScreenTaskError error) { showFailure(error, u"sign out"_s); });
    });
}

} // namespace zuvo
