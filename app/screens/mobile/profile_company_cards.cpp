// The profile tab's Active Company and Business Type cards, and the company part of its load.

#include "database/database_helper.h"
#include "models/company_model.h"
#include "screens/main/app_state_init.h"
#include "screens/mobile/mobile_profile_tab_state.h"
#include "services/api/account_service.h"
#include "services/api/companies_api.h"
#include "services/api/company_type_resolver.h"
#include "services/session/company_selection.h"
#include "services/session/secure_storage.h"
#include "state/app_state.h"
#include "utils/log.h"
#include "utils/screen_task.h"
#include "utils/user_messages.h"

using namespace Qt::StringLiterals;

namespace zuvo {

namespace {

// A row's value as text; a missing or null value is empty text.
QString profileRowText(const SqlRow &row, const QString &key)
{
    const QVariant value = row.value(key);
    return value.isValid() && !value.isNull() ? value.toString() : QString();
}

// Falls back to "address" when "company_address" is missing or null. An empty but non-null
// "company_address" counts as the row's own value, so a row with "" there and "12 Main Road" in
// "address" gives "".
QString profileRowAddress(const SqlRow &row)
{
    const QVariant own = row.value(u"company_address"_s);
    return own.isValid() && !own.isNull() ? own.toString() : profileRowText(row, u"address"_s);
}

// Gives a copy of the first row with this GUID. An empty GUID is turned away before the search,
// because profileRowText reads a missing GUID as empty text and such a row would otherwise match.
std::optional<SqlRow> profileRowWithGuid(const SqlRows &rows, const QString &guid)
{
    if (!guid.isEmpty())
        for (const SqlRow &row : rows)
            if (profileRowText(row, u"company_guid"_s) == guid)
                return row;
    return std::nullopt;
}

// No row becomes no company, so loadCompanies can hand the result straight to AppState and an
// empty selection clears the selected company there.
std::optional<Company> profileCompanyOf(const std::optional<SqlRow> &row)
{
    return row ? std::optional<Company>(Company::fromMap(*row)) : std::nullopt;
}

} // namespace

// Returns nullopt when the refresh went through, otherwise the text to show the user. A failure
// ends here instead of being rethrown, so loadCompanies goes on to read whatever companies the
// device already holds.
QCoro::Task<std::optional<QString>> MobileProfileTabState::refreshCompaniesFromCloud()
{
    std::exception_ptr failure;
    try {
        const Json cloud = co_await CompaniesApi::instance().listMyCompanies();
        // The replace answers with a list of GUIDs, and the local data of those companies is
        // purged once the list itself has been replaced. A throw from any of these steps ends the
        // loop and becomes the returned text.
        const QStringList gone =
            co_await DatabaseHelper::instance().replaceCompaniesForSelectedAccountFromCloud(cloud);
        for (const QString &guid : gone)
            co_await purgeCompanyLocally(guid);
    } catch (...) {
        failure = std::current_exception(); // kept as the card's text; the local rows are shown
    }
    if (!failure)
        co_return std::nullopt;
    log::line(u"Company list not refreshed from the cloud: "_s + log::errorText(failure));
    co_return UserMessages::friendly(failure, u"load companies from cloud"_s);
}

// Builds the result without touching the tab's members; applyCompanies copies it in afterwards.
// The selection is settled in one of three ways: the saved GUID is among the rows, the application
// picks one from a non-empty list, or the list is empty and nothing is selected.
QCoro::Task<MobileProfileTabState::CompaniesLoad> MobileProfileTabState::loadCompanies(bool refreshFromCloud)
{
    CompaniesLoad load;
    if (refreshFromCloud)
        load.cloudError = co_await refreshCompaniesFromCloud();

    std::exception_ptr unreadable;
    try {
        load.rows = co_await DatabaseHelper::instance().getAllCompanies();
    } catch (...) {
        unreadable = std::current_exception(); // shown on the card; nothing else is known
    }
    // The local read's message replaces one from the cloud refresh. Returning here leaves the
    // saved GUID and AppState as they were, since an unreadable table does not mean that the
    // companies are gone.
    if (unreadable) {
        log::line(u"Local companies not read: "_s + log::errorText(unreadable));
        load.cloudError = UserMessages::friendly(unreadable, u"load companies"_s);
        co_return load;
    }

    const QString saved = (co_await SecureStorage::getSelectedCompanyGuid()).value_or(QString());
    load.selection = profileRowWithGuid(load.rows, saved);
    // With rows A and B, a saved "B" is found and skips this branch, while a saved "C" or no saved
    // GUID enters it. An empty list skips it too, as there is nothing to choose from.
    if (!load.selection && !load.rows.isEmpty()) {
        // The application's own rule chooses and saves the company when none saved is listed; the
        // tab shows its choice, so a fetch that reaches both selects one company, not two.
        co_await refreshCompaniesFromLocal();
        const std::optional<Company> &chosen = AppState::selectedCompany();
        // The choice is looked up in the rows read above, so the selection is one of the listed
        // rows or nothing. AppState is read after the wait because the awaited call is what makes
        // the choice.
        load.selection = chosen ? profileRowWithGuid(load.rows, chosen->company_guid) : std::nullopt;
        co_return load;
    }
    // No selection at this point means the list is empty, so a saved GUID refers to a company that
    // is no longer listed and is blanked.
    if (!load.selection && !saved.isEmpty())
        co_await SecureStorage::saveCompanyGuid(QString());

    // The application state follows even when the tab has closed meanwhile.
    AppState::setCompanies(Company::fromMaps(load.rows));
    AppState::setSelectedCompany(profileCompanyOf(load.selection));
    co_return load;
}

// Takes over a finished load as a whole. A load without an error also clears the message left by
// an earlier one. The rows must be in place before startTypesPass, which reads its GUIDs from
// m_companies.
void MobileProfileTabState::applyCompanies(const CompaniesLoad &load)
{
    m_cloudError = load.cloudError;
    m_companies = load.rows;
    m_selectedCompany = load.selection;
    m_selectedCompanyGuid = load.selection ? profileRowText(*load.selection, u"company_guid"_s) : QString();
    emit changed();
    startTypesPass();
}

// Counts the load in m_runningLoads until one of the two callbacks runs, so both must take it off
// again. When the task itself fails, the message changes but the rows and the selection stay as
// they were.
void MobileProfileTabState::startCompaniesLoad(bool refreshFromCloud)
{
    ++m_runningLoads;
    runScreenTask<MobileProfileTabState, CompaniesLoad>(
        this, nullptr, loadCompanies(refreshFromCloud),
        [](MobileProfileTabState &s, CompaniesLoad load) {
            --s.m_runningLoads;
            s.applyCompanies(load);
        },
        [](MobileProfileTabState &s, ScreenTaskError e) {
            --s.m_runningLoads;
            log::line(u"Profile companies not reloaded: "_s + log::errorText(e));
            s.m_cloudError = UserMessages::friendly(e, u"load companies"_s);
            emit s.changed();
        });
}

void MobileProfileTabState::companiesFetched()
{
    // Passing false reads the local rows alone, without asking the cloud for the list a second
    // time.
    startCompaniesLoad(false);
}

// One company at a time, over the list as it was when the pass started.
void MobileProfileTabState::startTypesPass()
{
    auto guids = std::make_shared<QStringList>();
    for (const SqlRow &row : std::as_const(m_companies))
        guids->append(profileRowText(row, u"company_guid"_s));
    resolveTypeAt(std::move(guids), 0);
}

// Works as a chain: one company is resolved, and its callback calls this again with the next
// index. Both callbacks continue the chain, so one company that fails does not stop those after
// it.
void MobileProfileTabState::resolveTypeAt(std::shared_ptr<const QStringList> guids, qsizetype index)
{
    // Rows without a GUID are stepped over. For the list "", A, "", B the pass resolves index 1,
    // continues from 2, resolves 3, and ends at 4.
    while (index < guids->size() && guids->at(index).isEmpty())
        ++index;
    if (index >= guids->size()) {
        // Reached at the end of the list, or at once when there is nothing to resolve. The flag
        // check avoids a needless changed signal when loading was not being shown.
        if (m_loadingTypes) {
            m_loadingTypes = false;
            emit changed();
        }
        return;
    }
    const QString guid = guids->at(index);
    // Counted per company, not per pass: each callback takes its own step off before the next call
    // adds one.
    ++m_runningLoads;
    runScreenTask<MobileProfileTabState, std::optional<CompanyType>>(
        this, nullptr, CompanyTypeResolver::resolve(guid),
        [guids, index, guid](MobileProfileTabState &s, std::optional<CompanyType> type) {
            --s.m_runningLoads;
            s.m_companyTypes.insert(guid, type);
            emit s.changed();
            s.resolveTypeAt(guids, index + 1);
        },
        [guids, index, guid](MobileProfileTabState &s, ScreenTaskError e) {
            --s.m_runningLoads;
            log::line(u"Business type of "_s + guid + u" not resolved: "_s + log::errorText(e));
            // A failed lookup is stored as no type, so the company is shown and counted as not
            // set, and a type stored earlier for it is overwritten.
            s.m_companyTypes.insert(guid, std::nullopt);
            s.resolveTypeAt(guids, index + 1);
        });
}

// Keeps the order of m_companies, because selectCompany takes a position in this same list.
QVariantList MobileProfileTabState::companies() const
{
    const QString current =
        m_selectedCompany ? profileRowText(*m_selectedCompany, u"company_guid"_s) : QString();
    QVariantList out;
    for (const SqlRow &row : m_companies) {
        const QString guid = profileRowText(row, u"company_guid"_s);
        const QString name = profileRowText(row, u"company_name"_s);
        out << QVariantMap{{u"guid"_s, guid},
                           {u"name"_s, name.isEmpty() ? u"Unnamed"_s : name},
                           {u"address"_s, profileRowAddress(row)},
                           {u"current"_s, guid == current}};
    }
    return out;
}

QString MobileProfileTabState::selectedCompanyTitle() const
{
    const QString name =
        m_selectedCompany ? profileRowText(*m_selectedCompany, u"company_name"_s) : QString();
    return name.isEmpty() ? u"Select Company"_s : name;
}

QString MobileProfileTabState::selectedCompanyAddress() const
{
    return m_selectedCompany ? profileRowAddress(*m_selectedCompany) : QString();
}

// The reason for the empty list comes first: a load error outranks the general advice, which then
// depends on whether this program can sync data itself.
QString MobileProfileTabState::noCompaniesText() const
{
    if (m_cloudError)
        return *m_cloudError;
    // The connector that syncs Tally here is the Linux desktop program.
    if (AccountService::instance().canSyncData())
        return u"No companies found in this workspace. Refresh from cloud or sync from Tally on the desktop."_s;
    return u"No companies found in this workspace. Mobile loads companies from cloud after an Owner, Admin, "
           "or Data Operator syncs Tally data."_s;
}

// An index outside the list is ignored. The row is copied before the task starts, so a reload that
// replaces m_companies meanwhile cannot change which company is stored. The tab's own selection
// moves after the store succeeds; on failure the earlier company stays selected.
void MobileProfileTabState::selectCompany(int index)
{
    if (index < 0 || index >= m_companies.size())
        return;
    const SqlRow row = m_companies.at(index);
    const QString name = profileRowText(row, u"company_name"_s);
    runScreenTask<MobileProfileTabState, void>(
        this, nullptr, storeSelection(row, m_companies),
        [row, name](MobileProfileTabState &s) {
            s.m_selectedCompany = row;
            s.m_selectedCompanyGuid = profileRowText(row, u"company_guid"_s);
            emit s.changed();
            s.showSnack(u"Selected: "_s + name, false);
        },
        [](MobileProfileTabState &s, ScreenTaskError e) { s.showFailure(e, u"select company"_s); });
}

// Takes its arguments by value because a coroutine outlives the call that started it, and
// references could dangle across the wait. The GUID is saved first: if that throws, AppState keeps
// the earlier company. The version is bumped last, when the saved GUID and AppState already agree.
QCoro::Task<> MobileProfileTabState::storeSelection(SqlRow row, SqlRows rows)
{
    co_await SecureStorage::saveCompanyGuid(profileRowText(row, u"company_guid"_s));
    AppState::setSelectedCompany(Company::fromMap(row));
    AppState::setCompanies(Company::fromMaps(rows));
    SecureStorage::bumpCompaniesListVersion();
}

// A company not looked up yet and one found to have no type both give nullopt, so callers cannot
// tell them apart.
std::optional<CompanyType> MobileProfileTabState::typeOf(const QString &guid) const
{
    return m_companyTypes.value(guid, std::nullopt);
}

qsizetype MobileProfileTabState::notSetCount() const
{
    qsizetype n = 0;
    for (const SqlRow &row : m_companies)
        if (!typeOf(profileRowText(row, u"company_guid"_s)))
            ++n;
    return n;
}

// Empty while types are loading, so a half-finished count is not shown. With three companies and
// one typed it reads "2 not set"; with all three typed, "3 set". An empty list reads "0 set".
QString MobileProfileTabState::typeSummary() const
{
    if (m_loadingTypes)
        return QString();
    const qsizetype notSet = notSetCount();
    return notSet > 0 ? QString::number(notSet) + u" not set"_s
                      : QString::number(m_companies.size()) + u" set"_s;
}

void MobileProfileTabState::setTypesExpanded(bool expanded)
{
    // The section cannot be opened or closed while there are no companies, and setting the present
    // value emits nothing.
    if (m_typesExpanded == expanded || m_companies.isEmpty())
        return;
    m_typesExpanded = expanded;
    emit changed();
}

QVariantList MobileProfileTabState::typeRows() const
{
    QVariantList out;
    for (const SqlRow &row : m_companies) {
        const QString guid = profileRowText(row, u"company_guid"_s);
        const QString name = profileRowText(row, u"company_name"_s);
        const std::optional<CompanyType> type = typeOf(guid);
        out << QVariantMap{
            {u"guid"_s, guid},
            {u"name"_s, name.isEmpty() ? u"Unnamed company"_s : name},
            {u"typeId"_s, type ? companyTypeId(*type) : QString()},
            {u"typeText"_s, type ? companyTypeLabel(*type) : u"Not set — figures use the trading set"_s},
            {u"hasType"_s, type.has_value()}};
    }
    return out;
}

QVariantList MobileProfileTabState::businessTypes()
{
    QVariantList out;
    for (const CompanyTypeEntry &entry : allCompanyTypes()) {
        // These two types carry a note in the picker that their figures use the services set.
        const bool closest = entry.value == CompanyType::nbfc || entry.value == CompanyType::trust;
        out << QVariantMap{
            {u"id"_s, QString::fromLatin1(entry.id)},
            {u"label"_s, QString::fromUtf8(entry.label)},
            {u"note"_s, closest ? u"Closest match for now — uses the services set"_s : QString()}};
    }
    return out;
}

void MobileProfileTabState::pickBusinessType(const QString &companyGuid, const QString &typeId)
{
    const std::optional<CompanyType> chosen = companyTypeFromId(typeId);
    // An unknown or empty id yields no type and ends here. The last test compares optionals, so a
    // company without a type differs from any chosen one and goes on.
    if (companyGuid.isEmpty() || !chosen || typeOf(companyGuid) == chosen)
        return;
    QString name;
    for (const SqlRow &row : std::as_const(m_companies))
        if (profileRowText(row, u"company_guid"_s) == companyGuid)
            name = profileRowText(row, u"company_name"_s);
    if (name.isEmpty())
        name = u"Unnamed company"_s;
    const CompanyType type = *chosen;
    runScreenTask<MobileProfileTabState, bool>(
        this, nullptr, CompanyTypeResolver::setType(companyGuid, type),
        [companyGuid, type, name](MobileProfileTabState &s, bool acceptedByServer) {
            // Stored on success whether or not the server accepted it. The flag alters just the
            // message, which adds "on this device" when the server did not.
            s.m_companyTypes.insert(companyGuid, type);
            emit s.changed();
            const QString said = name + u" is set to "_s + companyTypeLabel(type);
            s.showSnack(acceptedByServer ? said + u"."_s : said + u" on this device."_s, false);
        },
        [](MobileProfileTabState &s, ScreenTaskError e) { s.showFailure(e, u"set business type"_s); });
}

} // namespace zuvo
