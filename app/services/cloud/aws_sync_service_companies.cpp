// The company list in the shared schema: company headers, workspace access and the syncing
// user's workspace rows. Every value is a statement parameter.

#include "services/cloud/aws_sync_service.h"
#include "services/sync/sync_ports.h"
#include "utils/log.h"
#include "services/session/secure_storage.h"

namespace zuvo {

namespace {

// Upserts a company list and its access rows into the shared user_data tables. For an owner the
// workspace rows come first; then each company passes through syncCompany, which writes the header
// row and ends in grantCompanyAccess. That order matters, because the grant reads the owning
// account back from the header row just written. Column names, markers and parameters all follow
// one list, built once here from the keys of a default company.
const QStringList &companyColumns()
{
    static const QStringList columns = [] {
        QStringList c = {QStringLiteral("company_guid"), QStringLiteral("user_id"), QStringLiteral("account_id")};
        const Json keys = tally::Company{}.toMap();
        for (auto it = keys.begin(); it != keys.end(); ++it) {
            const QString key = QString::fromStdString(it.key());
            // Only company_guid is filtered out, so toMap must not emit user_id or account_id:
            // PostgreSQL refuses an INSERT that names a column twice.
            if (key != QLatin1String("company_guid"))
                c << key;
        }
        return c;
    }();
    return columns;
}

// Turns an identifier that normalises to nothing into nullopt, so it is bound as NULL. An empty
// string would count as a value in the COALESCE updates below and block a later real one.
std::optional<QString> normalised(const std::optional<QString> &email)
{
    if (!email)
        return std::nullopt;
    const QString e = SecureStorage::normalizeUserIdentifier(*email);
    return e.isEmpty() ? std::nullopt : std::optional<QString>(e);
}

} // namespace

QCoro::Task<> AwsSyncService::syncCompanyModels(std::vector<tally::Company> companies, QString accountId,
                                                QString accountName, std::optional<QString> email, QString role)
{
    const std::optional<QString> userId = normalised(email);
    if (userId && !accountId.trimmed().isEmpty()) {
        // The match is exact and case-sensitive: any other role text, an empty one included, takes
        // the logging branch. The companies below are written either way.
        if (role == QLatin1String("owner"))
            co_await ensureAccountMembership(accountId, accountName, *userId);
        else // the backend keeps this member's row; never write one that claims ownership
            log::line(log::kResume, QStringLiteral("syncCompanyModels: role ") + role +
                                        QStringLiteral(" — workspace and member rows left to the backend"));
    }
    for (const tally::Company &company : companies) {
        Json map = company.toMap();
        map["user_id"] = userId ? Json(userId->toStdString()) : Json();
        map["account_id"] = accountId.toStdString();
        co_await syncCompany(std::move(map));
    }
}

QCoro::Task<> AwsSyncService::syncCompany(Json company)
{
    co_await _ensureConnection();
    const CloudRow row = CloudRow::fromJson(company);
    const QString guid = row.value(QStringLiteral("company_guid")).toText();
    const CloudValue user = row.value(QStringLiteral("user_id"));
    const std::optional<QString> userId = user.isNull() ? std::nullopt : normalised(user.toText());
    const QString accountId = row.value(QStringLiteral("account_id")).toText().trimmed();

    const QStringList &columns = companyColumns();
    QStringList markers, updates;
    std::vector<CloudValue> params;
    static const QSet<QString> flags = [] {
        QSet<QString> f(tally::Company::flagKeys().begin(), tally::Company::flagKeys().end());
        f.insert(QStringLiteral("is_selected"));
        return f;
    }();
    // Each pass adds one marker and one parameter, so column i is always bound to $(i+1):
    // company_guid is $1, user_id $2, account_id $3. A branch that pushed no value, or two, would
    // shift every later column.
    for (int i = 0; i < columns.size(); ++i) {
        const QString &c = columns[i];
        markers << QLatin1Char('$') + QString::number(i + 1);
        if (c == QLatin1String("company_guid"))
            params.emplace_back(guid);
        else if (c == QLatin1String("user_id"))
            params.emplace_back(userId);
        else if (c == QLatin1String("account_id"))
            params.emplace_back(accountId.isEmpty() ? std::nullopt : std::optional<QString>(accountId));
        else if (c == QLatin1String("alter_id"))
            params.emplace_back(parseInt(row.value(c)));
        else if (flags.contains(c)) {
            // A flag missing from the company is stored as 0 rather than NULL; a flag that is
            // present keeps its value.
            const CloudValue v = row.value(c);
            params.push_back(v.isNull() ? CloudValue(0) : v);
        } else
            params.push_back(row.value(c));
        // These two still have their marker and parameter for the INSERT; they are only left out
        // of the update, so an existing row keeps its creation time.
        if (c == QLatin1String("company_guid") || c == QLatin1String("created_at"))
            continue;
        // The stored value wins here: a row with account A synced by account B stays with A, while
        // a row whose account is NULL takes B. Every other updated column is overwritten, even by
        // NULL.
        if (c == QLatin1String("user_id") || c == QLatin1String("account_id"))
            updates << c + QStringLiteral(" = COALESCE(user_data.companies.") + c + QStringLiteral(", EXCLUDED.") + c +
                           QLatin1Char(')');
        else
            updates << c + QStringLiteral(" = EXCLUDED.") + c;
    }
    const QString sql = QStringLiteral("INSERT INTO user_data.companies (") + columns.join(QStringLiteral(", ")) +
                        QStringLiteral(") VALUES (") + markers.join(QStringLiteral(", ")) +
                        QStringLiteral(") ON CONFLICT (company_guid) DO UPDATE SET ") +
                        updates.join(QStringLiteral(", "));
    co_await exec(sql, std::move(params));
    // Must follow the upsert: for a new company the row now carries this account, so the owner
    // check passes without asking the backend. A blank account makes this call return without
    // writing.
    co_await grantCompanyAccess(accountId, guid, userId);
}

QCoro::Task<> AwsSyncService::grantCompanyAccess(QString accountId, QString companyGuid,
                                                 std::optional<QString> grantedBy)
{
    co_await _ensureConnection();
    companyGuid = companyGuid.trimmed();
    accountId = accountId.trimmed();
    grantedBy = normalised(grantedBy);
    if (companyGuid.isEmpty() || accountId.isEmpty())
        co_return;
    // A company that another workspace owns is shared only when the backend allows it.
    const QString ownerSql = QStringLiteral("SELECT account_id FROM user_data.companies WHERE company_guid = $1 LIMIT 1");
    std::vector<CloudValue> ownerParams{CloudValue(companyGuid)};
    const PgResult owner = co_await exec(ownerSql, std::move(ownerParams));
    // No row, or a row with a NULL account, counts as unowned and goes straight to the grant. Only
    // a different, non-null account needs the backend's consent.
    if (!owner.rows.empty() && !owner.isNull(0, 0) && owner.text(0, 0) != accountId) {
        const auto &allows = SyncPorts::instance().backendAllowsCompanyAccess;
        bool allowed = false;
        // With no check installed, allowed stays false and the grant is refused. A refusal is
        // logged and returns normally, so the caller carries on with its next company.
        if (allows)
            allowed = co_await allows(accountId, companyGuid);
        if (!allowed) {
            log::line(log::kResume, QStringLiteral("grantCompanyAccess: ") + companyGuid +
                                        QStringLiteral(" belongs to another workspace; no access granted to ") +
                                        accountId);
            co_return;
        }
    }
    // A repeated grant sets an existing row back to active whatever its status was. The COALESCE
    // order is the reverse of the one for companies: a new granted_by replaces the stored one, and
    // the stored one stays only when the new one is NULL.
    const QString sql =
        QStringLiteral("INSERT INTO user_data.company_access (company_guid, account_id, granted_by, status) "
                       "VALUES ($1, $2, $3, 'active') ON CONFLICT (company_guid, account_id) DO UPDATE SET "
                       "status = 'active', granted_by = COALESCE(EXCLUDED.granted_by, "
                       "user_data.company_access.granted_by), updated_at = CURRENT_TIMESTAMP");
    std::vector<CloudValue> params{CloudValue(companyGuid), CloudValue(accountId), CloudValue(grantedBy)};
    co_await exec(sql, std::move(params));
}

QCoro::Task<> AwsSyncService::ensureAccountMembership(QString accountId, QString accountName, QString email)
{
    co_await _ensureConnection();
    email = SecureStorage::normalizeUserIdentifier(email);
    accountId = accountId.trimmed();
    if (accountId.isEmpty() || email.isEmpty())
        co_return;
    // On conflict only the name and the timestamp change; owner_email and status keep what the
    // first insert or another writer put there.
    const QString accountSql =
        QStringLiteral("INSERT INTO user_data.accounts (account_id, account_name, owner_email, status) "
                       "VALUES ($1, $2, $3, 'active') ON CONFLICT (account_id) DO UPDATE SET "
                       "account_name = EXCLUDED.account_name, updated_at = CURRENT_TIMESTAMP");
    std::vector<CloudValue> accountParams{CloudValue(accountId), CloudValue(accountName), CloudValue(email)};
    co_await exec(accountSql, std::move(accountParams));
    // Runs after the account row, which it refers to by account_id. DO NOTHING keeps an existing
    // member's role and status, so 'owner' is written only for a member who has no row yet. $2
    // serves as both the member and the inviter.
    const QString memberSql =
        QStringLiteral("INSERT INTO user_data.account_members (account_id, user_email, role, status, "
                       "invited_by) VALUES ($1, $2, 'owner', 'active', $2) ON CONFLICT (account_id, "
                       "user_email) DO NOTHING");
    std::vector<CloudValue> memberParams{CloudValue(accountId), CloudValue(email)};
    co_await exec(memberSql, std::move(memberParams));
}

} // namespace zuvo
