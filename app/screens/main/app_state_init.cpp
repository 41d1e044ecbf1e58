#include "screens/main/app_state_init.h"

#include "database/database_helper.h"
#include "state/app_state.h"
#include "utils/secure_storage.h"
#include "utils/user_messages.h"

#include <QDebug>

namespace zuvo {

namespace {
struct CompanyQuery
{
    bool withDeleted;
    bool byName;
};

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

// Publishes the list, then the saved company if it is in it, else the first one, else none; a
// selection is saved.
QCoro::Task<> publish(QList<Company> companies)
{
    AppState::setCompanies(companies);
    const QString saved = (co_await SecureStorage::getSelectedCompanyGuid()).value_or(QString());
    std::optional<Company> selected;
    if (!saved.isEmpty())
        for (const Company &company : companies)
            if (company.company_guid == saved) {
                selected = company;
                break;
            }
    if (!selected && !companies.isEmpty())
        selected = companies.first();
    AppState::setSelectedCompany(selected);
    if (selected)
        co_await SecureStorage::saveCompanyGuid(selected->company_guid);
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
    } catch (...) {
        qWarning().noquote() << QStringLiteral("Failed to init AppState: ") +
                                    UserMessages::errorText(std::current_exception());
        publishNothing();
    }
}

QCoro::Task<> refreshCompaniesFromLocal()
{
    try {
        const CompanyQuery liveByName{.withDeleted = false, .byName = true};
        QList<Company> companies = co_await readCompanies(liveByName);
        co_await publish(std::move(companies));
    } catch (...) {
        publishNothing();
    }
}

} // namespace zuvo
