/*
 * Switches the app in and out of built-in sample companies, which are kept in the companies table
 * as ordinary rows. The stored company GUID decides: a hook and a notifier report its changes, and
 * the active sample is set when the GUID belongs to one and cleared when it does not. enter()
 * writes the row before it stores the selection; exit() removes the sample rows and selects the
 * first company that remains. Picking a real company instead starts a similar removal in the
 * background, so these coroutines can overlap, and the flags below keep them out of each other's
 * way.
 */
#include "services/session/demo_mode.h"

#include "database/database_helper.h"
#include "services/session/secure_storage.h"
#include "state/app_state.h"
#include "utils/log.h"

#include <QJSEngine>
#include <QScopeGuard>
#include <QSet>

namespace zuvo {

namespace {

// Both dates go into the sample rows and are compared again in ensureLocalRow(), so changing one
// causes stored rows to be rewritten. The years named in bannerText() are fixed text and have to
// be changed along with them.
const QString kYearStart = QStringLiteral("20240401");
const QString kYearEnd = QStringLiteral("20260331");

bool g_bound = false;
// Set while exit() runs: it deletes the rows itself, so the selection change it makes must not
// start a second, background removal.
bool g_exiting = false;
// The sample company whose row enter() writes before the selection makes it the active one.
QString g_entering;

const QSet<QString> &sampleGuids()
{
    static const QSet<QString> guids = [] {
        QSet<QString> set;
        for (const DemoCompany &company : DemoCompany::all())
            set.insert(company.companyGuid);
        return set;
    }();
    return guids;
}

// QML binds to `value`: a plain map, or null while no sample company is active.
class ActiveSampleNotifier final : public ValueNotifier<std::optional<DemoCompany>>
{
public:
    QVariant variantValue() const override
    {
        return value() ? QVariant(value()->toVariantMap()) : QVariant();
    }
};

// Samples are compared by GUID; two absent ones compare equal, so moving between real companies
// counts as no change.
std::optional<QString> guidOf(const std::optional<DemoCompany> &company)
{
    return company ? std::optional(company->companyGuid) : std::nullopt;
}

std::optional<QString> selectedGuid()
{
    const auto &selected = AppState::selectedCompany();
    return selected ? std::optional(selected->company_guid) : std::nullopt;
}

} // namespace

ValueNotifier<std::optional<DemoCompany>> &DemoMode::isActiveNotifier()
{
    static auto *notifier = new ActiveSampleNotifier;
    return *notifier;
}

bool DemoMode::isDemoGuid(const QString &guid)
{
    return sampleGuids().contains(guid);
}

// A real company's GUID gives nothing here, and that is what switches the demo off in
// _applySelectedGuid().
std::optional<DemoCompany> DemoMode::byGuid(const std::optional<QString> &guid)
{
    if (!guid)
        return std::nullopt;
    for (const DemoCompany &company : companies())
        if (company.companyGuid == *guid)
            return company;
    return std::nullopt;
}

std::optional<DemoCompany> DemoMode::byKey(const QString &key)
{
    if (key.isEmpty())
        return std::nullopt;
    for (const DemoCompany &company : companies())
        if (company.key == key)
            return company;
    return std::nullopt;
}

bool DemoMode::isActive()
{
    return isActiveNotifier().value().has_value();
}

std::optional<DemoCompany> DemoMode::active()
{
    return isActiveNotifier().value();
}

QString DemoMode::bannerText()
{
    const auto company = active();
    if (!company)
        return {};
    return QStringLiteral("Sample data — ") + company->name + QStringLiteral(" · ") +
           QStringLiteral("FY 2024-25 and FY 2025-26") + QStringLiteral(". Not a real client.");
}

QVariantMap DemoMode::_localRowFor(const DemoCompany &company, const std::optional<QString> &accountId)
{
    // The same map feeds the INSERT and Company::fromMap(), so its keys must be column names, and
    // the row on disk and the handle in memory agree. Without an account, account_id is a null
    // value.
    return {
        {QStringLiteral("company_guid"), company.companyGuid},
        {QStringLiteral("account_id"), accountId ? QVariant(*accountId) : QVariant()},
        {QStringLiteral("master_id"), 0},
        {QStringLiteral("alter_id"), 0},
        {QStringLiteral("company_name"), company.name},
        {QStringLiteral("reserved_name"), company.name},
        {QStringLiteral("starting_from"), kYearStart},
        {QStringLiteral("ending_at"), kYearEnd},
        {QStringLiteral("books_from"), kYearStart},
        {QStringLiteral("books_beginning_from"), kYearStart},
        {QStringLiteral("country"), QStringLiteral("India")},
        {QStringLiteral("currency_name"), QStringLiteral("INR")},
        {QStringLiteral("base_currency_name"), QStringLiteral("INR")},
        {QStringLiteral("is_deleted"), 0},
        {QStringLiteral("is_selected"), 0},
    };
}

QCoro::Task<> DemoMode::_writeLocalRow(DemoCompany company, std::optional<QString> accountId)
{
    const QVariantMap row = _localRowFor(company, accountId);
    // The column names are the fixed ones of the row above; only values are bound.
    QStringList columns;
    QStringList marks;
    QVariantList values;
    // One pass fills all three lists, so each ? stands at the same place as its column and its
    // value.
    for (auto it = row.begin(); it != row.end(); ++it) {
        columns << it.key();
        marks << QStringLiteral("?");
        values << it.value();
    }
    // A row whose unique key is already in the table is replaced instead of causing an error, so a
    // sample can be written again over its old row.
    const QString sql = QStringLiteral("INSERT OR REPLACE INTO companies (%1) VALUES (%2)")
                            .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    auto db = co_await DatabaseHelper::instance().database();
    co_await db->execute(sql, values);
}

QCoro::Task<> DemoMode::_deleteSampleRows(bool keepActive)
{
    auto db = co_await DatabaseHelper::instance().database();
    const QList<DemoCompany> &all = companies();
    // The check is made afresh before each delete, since another coroutine may enter a sample
    // while the previous delete is awaited.
    for (const DemoCompany &company : all) {
        // A sample company entered again while a detached drop still runs keeps its new row.
        if (keepActive && (guidOf(active()) == company.companyGuid || g_entering == company.companyGuid))
            continue;
        const QVariantList values = sqlValues(company.companyGuid);
        co_await db->execute(QStringLiteral("DELETE FROM companies WHERE company_guid = ?"), values);
    }
}

QCoro::Task<QList<Company>> DemoMode::_refreshCompanyList(std::optional<QString> accountId)
{
    auto db = co_await DatabaseHelper::instance().database();
    SqlRows rows;
    // Without a selected account the list takes in the companies of all accounts.
    if (accountId && !accountId->isEmpty()) {
        const QVariantList values = sqlValues(*accountId);
        rows = co_await db->query(QStringLiteral("SELECT * FROM companies WHERE account_id = ?"), values);
    } else {
        rows = co_await db->query(QStringLiteral("SELECT * FROM companies"));
    }
    const QList<Company> list = Company::fromMaps(rows);
    AppState::setCompanies(list);
    co_return list;
}

void DemoMode::_bindToSelection()
{
    // Binding twice would connect the slot twice; with this check enter() and restore() can both
    // call the method.
    if (g_bound)
        return;
    g_bound = true;
    // Both routes end in _applySelectedGuid(), which ignores a GUID that changes nothing, so being
    // told twice has no further effect.
    SecureStorage::setCompanyGuidHook([](const QString &guid) { _applySelectedGuid(guid); });
    QObject::connect(&SecureStorage::selectedCompanyGuidNotifier(), &ValueNotifierBase::changed, instance(),
                     &DemoMode::_onSelectionChanged);
}

void DemoMode::_onSelectionChanged()
{
    _applySelectedGuid(SecureStorage::selectedCompanyGuidNotifier().value());
}

void DemoMode::_applySelectedGuid(const std::optional<QString> &guid)
{
    const std::optional<DemoCompany> company = byGuid(guid);
    if (guidOf(company) == guidOf(active()))
        return;
    const bool wasActive = isActive();
    isActiveNotifier().setValue(company);
    // Moving from one sample to another drops nothing; only going from a sample to a real company
    // or to none does, and not while exit() is at work.
    if (wasActive && !company && !g_exiting)
        _dropSampleHandles(); // runs on by itself and reports its own failure
}

QCoro::Task<> DemoMode::_dropSampleHandles()
{
    try {
        co_await _deleteSampleRows(true);
        const auto accountId = co_await SecureStorage::getSelectedAccountId();
        co_await _refreshCompanyList(accountId);
        SecureStorage::bumpCompaniesListVersion();
    } catch (const std::exception &error) {
        log::line(log::kDemo,
                  QStringLiteral("sample handles not dropped on exit: ") + log::redactedWhat(error));
    }
}

QCoro::Task<> DemoMode::enter(DemoCompany company)
{
    _bindToSelection();
    // From here a detached drop leaves this row alone: its row may be written before the drop's
    // delete of it runs, and the selection below is what would otherwise spare it.
    g_entering = company.companyGuid;
    // Clears the mark when a step throws, too; a mark left behind would keep that row out of later
    // background removals.
    const auto entered = qScopeGuard([] { g_entering.clear(); });
    const auto accountId = co_await SecureStorage::getSelectedAccountId();
    co_await _writeLocalRow(company, accountId);
    // The row is written before this, as the selection would otherwise name a company that the
    // table does not hold.
    co_await SecureStorage::saveCompanyGuid(company.companyGuid);
    isActiveNotifier().setValue(company);
    AppState::setSelectedCompany(Company::fromMap(_localRowFor(company, accountId)));
    co_await _refreshCompanyList(accountId);
    SecureStorage::bumpCompaniesListVersion();
}

QCoro::Task<> DemoMode::exit()
{
    g_exiting = true;
    try {
        // The active sample's row goes as well, so the list read next holds none of them and its
        // first entry can take over the selection. With no company left, an empty GUID is stored.
        co_await _deleteSampleRows(false);
        const auto accountId = co_await SecureStorage::getSelectedAccountId();
        const QList<Company> list = co_await _refreshCompanyList(accountId);
        const std::optional<Company> first = list.isEmpty() ? std::nullopt : std::optional(list.front());
        const QString next = first ? first->company_guid : QString();
        co_await SecureStorage::saveCompanyGuid(next);
        AppState::setSelectedCompany(first);
        isActiveNotifier().setValue(std::nullopt);
        SecureStorage::bumpCompaniesListVersion();
    } catch (...) {
        // A flag left set would stop later switches from removing sample rows. The error itself
        // goes on to the caller.
        g_exiting = false;
        throw;
    }
    g_exiting = false;
}

QCoro::Task<> DemoMode::restore()
{
    _bindToSelection();
    const auto stored = co_await SecureStorage::getSelectedCompanyGuid();
    const std::optional<DemoCompany> company = byGuid(stored);
    isActiveNotifier().setValue(company);
    if (company)
        co_await ensureLocalRow(*company);
}

QCoro::Task<> DemoMode::ensureLocalRow(DemoCompany company)
{
    try {
        const auto accountId = co_await SecureStorage::getSelectedAccountId();
        auto &helper = DatabaseHelper::instance();
        std::optional<SqlRow> row = co_await helper.getCompanyByGuid(company.companyGuid);
        // A row written from other values counts as stale: one ending at 20250331 differs from
        // kYearEnd and is written anew.
        const bool stale = row && (row->value(QStringLiteral("company_name")).toString() != company.name ||
                                   row->value(QStringLiteral("starting_from")).toString() != kYearStart ||
                                   row->value(QStringLiteral("ending_at")).toString() != kYearEnd);
        if (!row || stale) {
            co_await _writeLocalRow(company, accountId);
            row = co_await helper.getCompanyByGuid(company.companyGuid);
            co_await _refreshCompanyList(accountId);
            SecureStorage::bumpCompaniesListVersion();
            log::line(log::kDemoMode, (stale ? QStringLiteral("refreshed") : QStringLiteral("wrote")) +
                                          QStringLiteral(" local handle for ") + company.name);
        }
        if (row) {
            const Company handle = Company::fromMap(*row);
            if (selectedGuid() != handle.company_guid) {
                AppState::setSelectedCompany(handle);
                log::line(log::kDemoMode, QStringLiteral("selection corrected to ") + company.name);
            }
        }
    } catch (const std::exception &error) {
        log::line(log::kDemoMode,
                  QStringLiteral("could not write local handle row: ") + log::redactedWhat(error));
    }
}

QCoro::Task<> DemoMode::ensureSelected(DemoCompany company)
{
    // Failures in there are logged and not thrown, so the selection itself is checked to see
    // whether it worked.
    co_await ensureLocalRow(company);
    if (selectedGuid() == company.companyGuid)
        co_return;
    std::optional<QString> accountId;
    try {
        accountId = co_await SecureStorage::getSelectedAccountId();
    } catch (const std::exception &) {
        accountId.reset(); // the in-memory handle then belongs to no workspace
    }
    const Company handle = Company::fromMap(_localRowFor(company, accountId));
    // From here on only memory is changed; the table and the stored GUID stay as they are.
    AppState::setSelectedCompany(handle);
    QList<Company> list = AppState::companies();
    // Added only when absent, so repeated calls do not list the sample twice.
    const bool listed = std::any_of(list.begin(), list.end(),
                                    [&](const Company &c) { return c.company_guid == handle.company_guid; });
    if (!listed) {
        list.append(handle);
        AppState::setCompanies(list);
    }
    log::line(log::kDemoMode, QStringLiteral("selection forced to ") + company.name +
                                  QStringLiteral(" (no local row available)"));
}

DemoMode::DemoMode()
{
    // Passes each change of the static notifier on as this object's own signal, which QML can
    // listen to.
    connect(&isActiveNotifier(), &ValueNotifierBase::changed, this, &DemoMode::activeChanged);
}

DemoMode *DemoMode::instance()
{
    static DemoMode *single = new DemoMode;
    return single;
}

DemoMode *DemoMode::create(QQmlEngine *, QJSEngine *)
{
    // Without this the QML engine could take ownership and delete the object that the static
    // pointer still names.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

QString DemoMode::activeName()
{
    const auto company = active();
    return company ? company->name : QString();
}

QVariant DemoMode::activeForQml() const
{
    return isActiveNotifier().variantValue();
}

void DemoMode::resetForTest()
{
    g_exiting = false;
    // Only the active sample is cleared: the rows, the stored selection and the binding to it
    // remain.
    isActiveNotifier().setValue(std::nullopt);
}

} // namespace zuvo
