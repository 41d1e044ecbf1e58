/*
 * Fills the application state with the companies of the local database and decides which one is
 * selected. Both entry points read the rows with readCompanies and pass them to publish, which
 * matches them against the GUID in secure storage; they differ in whether deleted rows count and
 * in the order. An error at any point is logged and empties both the list and the selection, so
 * callers need not handle it.
 */
#include "screens/main/app_state_init.h"

#include "database/database_helper.h"
#include "services/session/demo_mode.h"
#include "services/session/secure_storage.h"
#include "state/app_state.h"
#include "utils/user_messages.h"

#include <QDebug>

namespace zuvo {

namespace {
struct CompanyQuery
{
    bool withDeleted;
    bool byName;
};

// Conditions and parameters grow in step, so each placeholder meets its value. Live rows by name
// for account "a1" give "WHERE is_deleted = ? AND account_id = ? ORDER BY company_name ASC" with 0
// and "a1". Without a selected account that filter falls away and rows of every account are read.
QCoro::Task<QList<Company>> readCompanies(CompanyQuery query)
{
    auto db = co_await DatabaseHelper::instance().database();
    const QString accountId = (co_await SecureStorage::getSelectedAccountId()).value_or(QString());
    QStringList conditions;
    QVariantList params;
    if (!query.withDeleted) {
        conditions << QStringLiteral("is_deleted = ?");
        params << 0;
    }
    if (!accountId.isEmpty()) {
        conditions << QStringLiteral("account_id = ?");
        params << accountId;
    }
    QString sql = QStringLiteral("SELECT * FROM companies");
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    if (query.byName)
        sql += QStringLiteral(" ORDER BY company_name ASC");
    const SqlRows rows = co_await db->query(sql, params);
    QList<Company> companies;
    companies.reserve(rows.size());
    for (const SqlRow &row : rows)
        companies.append(Company::fromMap(row));
    co_return companies;
}

std::optional<Company> withGuid(const QList<Company> &companies, const QString &guid)
{
    for (const Company &company : companies)
        if (company.company_guid == guid)
            return company;
    return std::nullopt;
}

// Publishes the list, then the selection: a saved sample company stays selected (with a row of its
// own when the list lacks one) and its GUID is not written again; otherwise the saved company if it
// is in the list, else the first one, else none, and a selection is saved.
QCoro::Task<> publish(QList<Company> companies)
{
    AppState::setCompanies(companies);
    const QString saved = (co_await SecureStorage::getSelectedCompanyGuid()).value_or(QString());
    std::optional<Company> match = saved.isEmpty() ? std::nullopt : withGuid(companies, saved);

    const std::optional<DemoCompany> sample = DemoMode::byGuid(saved);
    if (sample) {
        if (!match) {
            co_await DemoMode::ensureSelected(*sample);
            // The selection is read back from the application state, and its row is added only if
            // the list has no such GUID, which avoids a duplicate.
            match = AppState::selectedCompany();
            if (match && !withGuid(companies, match->company_guid)) {
                companies.append(*match);
                AppState::setCompanies(companies);
            }
        }
        AppState::setSelectedCompany(match);
        co_return;
    }

    // The first row depends on the reader: the first by name after a refresh, but in no fixed
    // order at initialization, where the query has no ORDER BY.
    if (!match && !companies.isEmpty())
        match = companies.first();
    AppState::setSelectedCompany(match);
    // With no company to select nothing is written, so the saved GUID stays for a later load.
    if (match)
        co_await SecureStorage::saveCompanyGuid(match->company_guid);
}

void publishNothing()
{
    AppState::setCompanies({});
    AppState::setSelectedCompany(std::nullopt);
}
} // namespace

QCoro::Task<> initializeAppStateForSelectedAccount()
{
    try {
        const CompanyQuery everyRow{.withDeleted = true, .byName = false};
        QList<Company> companies = co_await readCompanies(everyRow);
        co_await publish(std::move(companies));
        // Runs inside the same try, so a failure here also clears the list published just before.
        co_await DemoMode::restore();
    } catch (...) {
        qWarning().noquote() << QStringLiteral("Failed to init AppState: ") +
                                    UserMessages::errorText(std::current_exception());
        publishNothing();
    }
}

QCoro::Task<> refreshCompaniesFromLocal()
{
    try {
        // Deleted rows are left out, so if the saved company has been deleted and is no sample,
        // the first live one by name takes its place and is saved.
        const CompanyQuery liveByName{.withDeleted = false, .byName = true};
        QList<Company> companies = co_await readCompanies(liveByName);
        co_await publish(std::move(companies));
    } catch (...) {
        qWarning().noquote() << QStringLiteral("Failed to refresh companies: ") +
                                    UserMessages::errorText(std::current_exception());
        publishNothing();
    }
}

} // namespace zuvo
