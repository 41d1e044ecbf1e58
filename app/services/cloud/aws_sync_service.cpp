// The cloud sync facade: the company list in the shared schema (company headers, workspace access
// and the syncing user's workspace rows), the company sync state, the lookups the sync reads back
// and the table writers. Every value is a statement parameter.

#include "services/cloud/aws_sync_service.h"

#include "models/tally/company_guid.h"
#include "services/api/api_exception.h"
#include "services/api/api_transport_exception.h"
#include "services/api/companies_api.h"
#include "services/cloud/cloud_db_exception.h"
#include "services/cloud/ledger_writer.h"
#include "services/cloud/master_writer.h"
#include "services/cloud/reference_linker.h"
#include "services/cloud/report_writer.h"
#include "services/cloud/stock_closing_writer.h"
#include "services/cloud/stock_item_writer.h"
#include "services/cloud/udf_writer.h"
#include "services/cloud/voucher_writer.h"
#include "services/session/secure_storage.h"
#include "utils/log.h"

namespace zuvo {

AwsSyncService::~AwsSyncService() = default;

AwsSyncService &AwsSyncService::instance()
{
    // Built at the first call, which C++ guards against concurrent initialisation. Callers share
    // this one object and with it m_udfCatalogue.
    static AwsSyncService service;
    return service;
}

// ---- company list

namespace {

// The column list comes from the keys of a default Company, so a key added to toMap() becomes a
// column of the INSERT and must exist in user_data.companies. company_guid is skipped in the loop
// because it already stands first, and Postgres rejects a column named twice.
const QStringList &companyColumns()
{
    static const QStringList columns = [] {
        QStringList c = {QStringLiteral("company_guid"), QStringLiteral("user_id"),
                         QStringLiteral("account_id")};
        const Json keys = tally::Company{}.toMap();
        for (auto it = keys.begin(); it != keys.end(); ++it) {
            const QString key = QString::fromStdString(it.key());
            if (key != QLatin1String("company_guid"))
                c << key;
        }
        return c;
    }();
    return columns;
}

// An absent address and one that is empty after normalising both become nullopt, so the database
// gets NULL rather than an empty text. The COALESCE expressions in the statements below rely on
// that.
std::optional<QString> normalised(const std::optional<QString> &email)
{
    if (!email)
        return std::nullopt;
    const QString e = SecureStorage::normalizeUserIdentifier(*email);
    return e.isEmpty() ? std::nullopt : std::optional<QString>(e);
}

} // namespace

// Writes the workspace rows first, then the companies one after another. An exception from
// syncCompany ends the loop: companies before it stay written, those after it are not tried.
// Without a user or a workspace id the membership step is skipped, but the companies are still
// written.
QCoro::Task<> AwsSyncService::syncCompanyModels(std::vector<tally::Company> companies, QString accountId,
                                                QString accountName, std::optional<QString> email,
                                                QString role, CompanyAccessCheck allowsAccess,
                                                QSet<QString> claimable)
{
    const std::optional<QString> userId = normalised(email);
    if (userId && !accountId.trimmed().isEmpty()) {
        // The comparison is exact, so any other spelling of the role takes the branch that leaves
        // the rows alone.
        if (role == QLatin1String("owner"))
            co_await ensureAccountMembership(accountId, accountName, *userId);
        else // the backend keeps this member's row; never write one that claims ownership
            log::line(log::kResume, QStringLiteral("syncCompanyModels: role ") + role +
                                        QStringLiteral(" — workspace and member rows left to the backend"));
    }
    for (const tally::Company &company : companies) {
        Json map = company.toMap();
        // These two keys belong to the sync, not to the company model, and an absent user is
        // stored as JSON null, which syncCompany reads back as no user.
        map["user_id"] = userId ? Json(userId->toStdString()) : Json();
        map["account_id"] = accountId.toStdString();
        // The right to claim is settled per company, so one claimable company in the list does not
        // open the others.
        const bool mayClaim = claimable.contains(company.company_guid);
        co_await syncCompany(std::move(map), allowsAccess, mayClaim);
    }
}

// Writes the company header with one upsert whose WHERE clause decides ownership inside the
// database, so no other writer can slip in between a check and the write. An empty result means
// the row was refused. A company that passes, or is shared, goes on to grantCompanyAccess.
QCoro::Task<> AwsSyncService::syncCompany(Json company, CompanyAccessCheck allowsAccess, bool mayClaim)
{
    const CloudRow row = CloudRow::fromJson(company);
    const QString guid = CompanyGuid::require(row.value(QStringLiteral("company_guid")).toText());
    co_await _ensureConnection();
    const CloudValue user = row.value(QStringLiteral("user_id"));
    // The user is normalised here as well, because this method takes a raw map and cannot count on
    // syncCompanyModels having done it.
    const std::optional<QString> userId = user.isNull() ? std::nullopt : normalised(user.toText());
    const QString accountId = row.value(QStringLiteral("account_id")).toText().trimmed();

    const QStringList &columns = companyColumns();
    QStringList markers, updates;
    std::vector<CloudValue> params;
    // Built once from the model's flag keys plus is_selected; the loop uses it to tell which
    // columns must not be NULL.
    static const QSet<QString> flags = [] {
        QSet<QString> f(tally::Company::flagKeys().begin(), tally::Company::flagKeys().end());
        f.insert(QStringLiteral("is_selected"));
        return f;
    }();
    // Markers and values are added in the same pass, one of each per column, so column i always
    // matches $(i + 1). A branch that added no value would shift all later ones.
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
            params.emplace_back(CloudText::parseInt(row.value(c)));
        else if (flags.contains(c)) {
            const CloudValue v = row.value(c);
            // A flag absent from the map is stored as 0, while other columns keep their NULL.
            params.push_back(v.isNull() ? CloudValue(0) : v);
        } else
            params.push_back(row.value(c));
        // The GUID is the conflict key and created_at must keep the time of the first insert, so
        // neither is updated.
        if (c == QLatin1String("company_guid") || c == QLatin1String("created_at"))
            continue;
        // The stored value comes first in COALESCE, so a holder once set is kept: stored A and
        // incoming B stays A, stored NULL and incoming B becomes B. Other columns take the
        // incoming value.
        if (c == QLatin1String("user_id") || c == QLatin1String("account_id"))
            updates << c + QStringLiteral(" = COALESCE(user_data.companies.") + c +
                           QStringLiteral(", EXCLUDED.") + c + QLatin1Char(')');
        else
            updates << c + QStringLiteral(" = EXCLUDED.") + c;
    }
    // A row of no workspace (the sample books' rows are such) is taken only when the backend has
    // just allowed this workspace to write the company; a write under no workspace claims nothing.
    params.emplace_back(mayClaim ? 1 : 0);
    // The claim flag was added after the column values, so its number is the size of the list:
    // with 20 columns it would be $21.
    const QString claim = QLatin1Char('$') + QString::number(params.size());
    // A new GUID is simply inserted. For an existing row, stored A and incoming A updates; stored
    // A and incoming B or NULL does not; stored NULL and incoming NULL updates; stored NULL and
    // incoming B updates only when the claim is 1. RETURNING gives a row only if something was
    // written, which is how the caller tells the cases apart.
    const QString sql =
        QStringLiteral("INSERT INTO user_data.companies (") + columns.join(QStringLiteral(", ")) +
        QStringLiteral(") VALUES (") + markers.join(QStringLiteral(", ")) +
        QStringLiteral(") ON CONFLICT (company_guid) DO UPDATE SET ") + updates.join(QStringLiteral(", ")) +
        QStringLiteral(" WHERE user_data.companies.account_id = EXCLUDED.account_id OR "
                       "(user_data.companies.account_id IS NULL AND (EXCLUDED.account_id IS NULL OR ") +
        claim + QStringLiteral("::int = 1)) RETURNING company_guid");
    const PgResult written = co_await exec(sql, std::move(params));
    if (written.rows.empty()) {
        // Another workspace's row: its header stays theirs, and only a share lets this one go on.
        bool shared = false;
        // A row of no workspace that may not be claimed also arrives here. If the check allows it,
        // grantCompanyAccess then stops at the NULL owner. Without a check or a workspace id the
        // answer stays no.
        if (allowsAccess && !accountId.isEmpty())
            shared = co_await allowsAccess(accountId, guid);
        if (!shared)
            throw CloudDbException(QStringLiteral("The company ") +
                                   row.value(QStringLiteral("company_name")).toText() + QStringLiteral(" (") +
                                   guid +
                                   QStringLiteral(") belongs to another workspace; "
                                                  "its cloud row was not changed."));
    }
    // This asks for the owner again, so for a shared company allowsAccess is called a second time.
    co_await grantCompanyAccess(accountId, guid, userId, std::move(allowsAccess));
}

// Gives a workspace an active access row for a company. Unlike syncCompany, a refusal here is
// logged and returned from quietly, so a caller cannot tell from the result whether access was
// granted.
QCoro::Task<> AwsSyncService::grantCompanyAccess(QString accountId, QString companyGuid,
                                                 std::optional<QString> grantedBy,
                                                 CompanyAccessCheck allowsAccess)
{
    co_await _ensureConnection();
    companyGuid = companyGuid.trimmed();
    accountId = accountId.trimmed();
    grantedBy = normalised(grantedBy);
    if (companyGuid.isEmpty() || accountId.isEmpty())
        co_return;
    // A company that another workspace owns is shared only when the backend allows it.
    const QString ownerSql =
        QStringLiteral("SELECT account_id FROM user_data.companies WHERE company_guid = $1 LIMIT 1");
    std::vector<CloudValue> ownerParams{CloudValue(companyGuid)};
    const PgResult owner = co_await exec(ownerSql, std::move(ownerParams));
    // Tested before the comparison below, so that a NULL owner is not mistaken for another
    // workspace and sent to allowsAccess.
    if (!owner.rows.empty() && owner.isNull(0, 0)) {
        // A row no workspace holds (a sample company's): an access row would let this workspace
        // change it.
        log::line(log::kResume, QStringLiteral("grantCompanyAccess: ") + companyGuid +
                                    QStringLiteral(" is held by no workspace; no access granted to ") +
                                    accountId);
        co_return;
    }
    // The owner needs no permission for its own company. For any other workspace, an unset
    // allowsAccess counts as a refusal.
    if (!owner.rows.empty() && owner.text(0, 0) != accountId) {
        bool allowed = false;
        if (allowsAccess)
            allowed = co_await allowsAccess(accountId, companyGuid);
        if (!allowed) {
            log::line(log::kResume,
                      QStringLiteral("grantCompanyAccess: ") + companyGuid +
                          QStringLiteral(" belongs to another workspace; no access granted to ") + accountId);
            co_return;
        }
    }
    // An existing row is set back to 'active' whatever its status was. Here the incoming
    // granted_by wins and the stored one is kept only when the new one is NULL, the reverse of the
    // company header's COALESCE.
    const QString sql =
        QStringLiteral("INSERT INTO user_data.company_access (company_guid, account_id, granted_by, status) "
                       "VALUES ($1, $2, $3, 'active') ON CONFLICT (company_guid, account_id) DO UPDATE SET "
                       "status = 'active', granted_by = COALESCE(EXCLUDED.granted_by, "
                       "user_data.company_access.granted_by), updated_at = CURRENT_TIMESTAMP");
    std::vector<CloudValue> params{CloudValue(companyGuid), CloudValue(accountId), CloudValue(grantedBy)};
    co_await exec(sql, std::move(params));
}

// Creates the workspace and its owner's member row; both statements can be repeated. They run
// separately, the account first, so a failure between them leaves an account without a member row
// until the next call adds it.
QCoro::Task<> AwsSyncService::ensureAccountMembership(QString accountId, QString accountName, QString email)
{
    co_await _ensureConnection();
    email = SecureStorage::normalizeUserIdentifier(email);
    accountId = accountId.trimmed();
    if (accountId.isEmpty() || email.isEmpty())
        co_return;
    // A repeated call refreshes the workspace name only; owner_email stays as first inserted.
    const QString accountSql =
        QStringLiteral("INSERT INTO user_data.accounts (account_id, account_name, owner_email, status) "
                       "VALUES ($1, $2, $3, 'active') ON CONFLICT (account_id) DO UPDATE SET "
                       "account_name = EXCLUDED.account_name, updated_at = CURRENT_TIMESTAMP");
    std::vector<CloudValue> accountParams{CloudValue(accountId), CloudValue(accountName), CloudValue(email)};
    co_await exec(accountSql, std::move(accountParams));
    // DO NOTHING leaves an existing member's role and status as they are, so this call never
    // raises someone to owner. The user is also recorded as their own inviter.
    const QString memberSql =
        QStringLiteral("INSERT INTO user_data.account_members (account_id, user_email, role, status, "
                       "invited_by) VALUES ($1, $2, 'owner', 'active', $2) ON CONFLICT (account_id, "
                       "user_email) DO NOTHING");
    std::vector<CloudValue> memberParams{CloudValue(accountId), CloudValue(email)};
    co_await exec(memberSql, std::move(memberParams));
}

// ---- company sync state

QCoro::Task<QString> AwsSyncService::getCompanySyncProcess(QString companyGuid)
{
    // No row, an empty value and a blank one all read as "not_start", so the caller has a single
    // value for a company not yet begun.
    co_await _ensureConnection();
    std::vector<CloudValue> params;
    params.emplace_back(companyGuid);
    const PgResult result = co_await exec(
        QStringLiteral("SELECT sync_process FROM user_data.companies WHERE company_guid = $1 LIMIT 1"),
        params);
    if (result.rows.empty()) {
        log::line(log::kResume,
                  QStringLiteral("getCompanySyncProcess(%1): no row → \"not_start\"").arg(companyGuid));
        co_return QStringLiteral("not_start");
    }
    QString value = result.text(0, 0).trimmed();
    if (value.isEmpty())
        value = QStringLiteral("not_start");
    log::line(log::kResume, QStringLiteral("getCompanySyncProcess(%1) = \"%2\"").arg(companyGuid, value));
    co_return value;
}

// Decides whether setCompanySyncProcess may write to the database itself. A transport error or a
// status such as 503 says yes; a 403 says no, and so does any exception of another type.
bool AwsSyncService::_isTransportFailure(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ApiTransportException &) {
        return true;
    } catch (const ApiException &e) {
        // A refusal (signed out, no right, forbidden) must not be bypassed with direct SQL.
        return e.status() >= 500;
    } catch (...) {
        return false;
    }
}

QCoro::Task<> AwsSyncService::setCompanySyncProcess(QString companyGuid, QString value)
{
    log::line(log::kResume, QStringLiteral("setCompanySyncProcess(%1) → \"%2\"").arg(companyGuid, value));
    // C++ forbids co_await inside a catch handler, so the handler only saves the error and the
    // fallback runs after it.
    std::exception_ptr failure;
    QString failureText;
    try {
        co_await CompaniesApi::instance().setSyncProcess(companyGuid, value);
        co_return;
    } catch (const std::exception &e) {
        // The exception and its text are copied out here because neither e nor current_exception()
        // can be used once the handler ends.
        failure = std::current_exception();
        failureText = QString::fromUtf8(e.what());
    }
    // A refusal reaches the caller as the original exception, with its type intact.
    if (!_isTransportFailure(failure))
        std::rethrow_exception(failure);
    log::line(log::kResume,
              QStringLiteral("setCompanySyncProcess via API failed (%1) — falling back to direct SQL")
                  .arg(log::redact(failureText)));
    // If the backend had stored the value before failing, this writes the same value again, so the
    // state does not change.
    co_await _ensureConnection();
    std::vector<CloudValue> params;
    params.emplace_back(value);
    params.emplace_back(companyGuid);
    co_await exec(
        QStringLiteral("UPDATE user_data.companies SET sync_process = $1, updated_at = CURRENT_TIMESTAMP "
                       "WHERE company_guid = $2"),
        params);
}

// ---- reference linking

QCoro::Task<> AwsSyncService::resolveForeignKeys(QString companyGuid)
{
    // The temporary schema lives until the awaited call has finished, because it belongs to the
    // same full expression.
    co_await ReferenceLinker::resolve(*this, CompanySchema::forCompany(companyGuid));
}

// ---- lookups

QCoro::Task<qint64> AwsSyncService::getMaxAlterId(QString companyGuid, QString table)
{
    // Schema and table go into the SQL as text, since a statement parameter can stand only for a
    // value. That is why both names are checked first; a rejected name gives 0 without a read.
    const QString schema = CompanySchema::nameFor(companyGuid);
    if (!CloudText::isSafeIdentifier(schema) || !CloudText::isSafeIdentifier(table))
        co_return 0;
    try {
        const QString sql =
            QStringLiteral("SELECT MAX(alter_id) AS max_alter_id FROM %1.%2 WHERE company_guid = $1")
                .arg(schema, table);
        // The closure holds its own copies and builds a new parameter list per call, so each
        // attempt sends the same statement.
        std::function<QCoro::Task<PgResult>()> read = [this, sql, companyGuid]() {
            return exec(sql, std::vector<CloudValue>(1, CloudValue(companyGuid)));
        };
        const PgResult r = co_await _withRetry<PgResult>(read);
        bool ok = false;
        // MAX returns one row even for an empty table, holding NULL. Text that is not a number
        // becomes 0, which here means that nothing is stored yet.
        const qint64 n = r.text(0, 0).toLongLong(&ok);
        co_return ok ? n : 0;
    } catch (...) {
        // Never 0 for a failed read: 0 would fetch every record again as new.
        log::line(log::kIncr, QStringLiteral("highest alter_id of %1.%2 not read: %3")
                                  .arg(schema, table, log::redact(log::errorText(std::current_exception()))));
        throw;
    }
}

QCoro::Task<QStringList> AwsSyncService::getVoucherGuidsMissingEntries(QString companyGuid)
{
    const QString schema = CompanySchema::nameFor(companyGuid);
    if (!CloudText::isSafeIdentifier(schema))
        co_return QStringList();
    // Lists live vouchers with no ledger lines, except those whose only detail is batch
    // allocations. With no inventory and no batch rows a voucher is listed; with inventory and
    // batch rows too; with two batch rows and no inventory it is left out.
    const QString sql =
        QStringLiteral(
            "SELECT v.voucher_guid FROM %1.vouchers v WHERE v.is_deleted = 0 AND v.is_cancelled = 0 "
            "AND NOT EXISTS (SELECT 1 FROM %1.voucher_ledger_entries e WHERE e.voucher_guid = "
            "v.voucher_guid) "
            "AND (EXISTS (SELECT 1 FROM %1.voucher_inventory_entries i WHERE i.voucher_guid = "
            "v.voucher_guid) "
            "OR NOT EXISTS (SELECT 1 FROM %1.voucher_batch_allocations b WHERE b.voucher_guid = "
            "v.voucher_guid))")
            .arg(schema);
    QStringList out;
    try {
        std::function<QCoro::Task<PgResult>()> read = [this, sql]() { return exec(sql); };
        const PgResult r = co_await _withRetry<PgResult>(read);
        // The loop skips rows without a GUID, so the list holds only values the caller can look
        // up.
        for (size_t i = 0; i < r.rows.size(); ++i)
            if (const QString g = r.text(i, 0); !g.isEmpty())
                out << g;
    } catch (...) {
        // Never an empty list for a failed read: the caller would take it as nothing to reconcile.
        log::line(log::kSync, QStringLiteral("vouchers without lines in %1 not read: %2")
                                  .arg(schema, log::redact(log::errorText(std::current_exception()))));
        throw;
    }
    co_return out;
}

// Names are matched exactly, including case. If two live items share a name, the row read last
// wins, and the query sets no order.
QCoro::Task<std::map<QString, QString>> AwsSyncService::getStockItemGuidByNameMap(QString companyGuid)
{
    const CompanySchema schema = co_await readyCompanySchema(companyGuid);
    const QString sql = QStringLiteral("SELECT name, stock_item_guid FROM %1 WHERE company_guid = $1 "
                                       "AND COALESCE(is_deleted, 0) = 0")
                            .arg(schema.table(QStringLiteral("stock_items")));
    std::vector<CloudValue> params(1, CloudValue(companyGuid));
    const PgResult r = co_await exec(sql, params);
    std::map<QString, QString> out;
    for (size_t i = 0; i < r.rows.size(); ++i) {
        const QString name = r.text(i, 0);
        const QString guid = r.text(i, 1);
        if (!name.isEmpty() && !guid.isEmpty())
            out[name] = guid;
    }
    co_return out;
}

// Maps balance-sheet groups to their side. Revenue and deleted groups are filtered out, so a name
// absent from the map may still exist as a group and must not be taken for either side.
QCoro::Task<std::map<QString, QString>> AwsSyncService::getGroupSideByNameMap(QString companyGuid)
{
    const CompanySchema schema = co_await readyCompanySchema(companyGuid);
    const QString sql =
        QStringLiteral("SELECT name, COALESCE(is_deemed_positive, 0) FROM %1 WHERE company_guid = $1 "
                       "AND COALESCE(is_deleted, 0) = 0 AND COALESCE(is_revenue, 0) = 0")
            .arg(schema.table(QStringLiteral("groups")));
    std::vector<CloudValue> params(1, CloudValue(companyGuid));
    const PgResult r = co_await exec(sql, params);
    std::map<QString, QString> out;
    // Values are compared as text: "1" gives Assets, and 0 or a NULL turned into 0 gives
    // Liabilities.
    for (size_t i = 0; i < r.rows.size(); ++i)
        if (const QString name = r.text(i, 0); !name.isEmpty())
            out[name] =
                r.text(i, 1) == QLatin1String("1") ? QStringLiteral("Assets") : QStringLiteral("Liabilities");
    co_return out;
}

// ---- table writers

QCoro::Task<CloudWriteResult> AwsSyncService::syncGodownModels(std::vector<Godown> records,
                                                               QString companyGuid)
{
    // This is a plain function, not a coroutine: it hands back the writer's task, and its own
    // parameters are gone once it returns. The arguments are therefore moved into the call, and a
    // writer changed to take them by reference would be left with dangling ones. The same holds
    // for the methods below.
    return MasterWriter::syncGodownModels(*this, std::move(records), std::move(companyGuid));
}

QCoro::Task<CloudWriteResult> AwsSyncService::syncGroupModels(std::vector<Group> records, QString companyGuid)
{
    return MasterWriter::syncGroupModels(*this, std::move(records), std::move(companyGuid));
}

QCoro::Task<CloudWriteResult> AwsSyncService::syncLedgerModels(std::vector<Ledger> records,
                                                               QString companyGuid)
{
    return LedgerWriter::syncLedgerModels(*this, std::move(records), std::move(companyGuid));
}

QCoro::Task<CloudWriteResult> AwsSyncService::syncStockGroupModels(std::vector<StockGroup> records,
                                                                   QString companyGuid)
{
    return MasterWriter::syncStockGroupModels(*this, std::move(records), std::move(companyGuid));
}

QCoro::Task<CloudWriteResult> AwsSyncService::syncVoucherTypeModels(std::vector<VoucherType> records,
                                                                    QString companyGuid)
{
    return MasterWriter::syncVoucherTypeModels(*this, std::move(records), std::move(companyGuid));
}

QCoro::Task<CloudWriteResult> AwsSyncService::syncReportModels(std::vector<Report> reports)
{
    // The reports are turned into generic rows before the task starts. The list is local to this
    // function, so it has to be moved into the writer.
    std::vector<CloudRow> rows;
    rows.reserve(reports.size());
    for (const Report &report : reports)
        rows.push_back(CloudRow::fromJson(report.toMap()));
    return ReportWriter::syncReportRows(*this, std::move(rows));
}

QCoro::Task<CloudWriteResult> AwsSyncService::syncStockItemModels(std::vector<StockItem> items,
                                                                  QString companyGuid)
{
    return StockItemWriter::syncStockItemModels(*this, std::move(items), std::move(companyGuid));
}

QCoro::Task<CloudWriteResult> AwsSyncService::syncVoucherModels(std::vector<Voucher> vouchers,
                                                                QString companyGuid, bool linkOwn,
                                                                int sliceVouchers)
{
    // The service's own m_udfCatalogue goes along here, and the same object goes to syncUdfs and
    // flushUdfDescriptions, so the three work on shared state.
    return VoucherWriter::syncVoucherModels(*this, m_udfCatalogue, std::move(vouchers),
                                            std::move(companyGuid), linkOwn, sliceVouchers);
}

QCoro::Task<CloudWriteResult> AwsSyncService::syncUdfs(std::vector<CloudRow> rows, QString companyGuid,
                                                       QStringList parentGuids)
{
    return UdfWriter::syncUdfs(*this, m_udfCatalogue, std::move(rows), std::move(companyGuid),
                               std::move(parentGuids));
}

QCoro::Task<CloudWriteResult> AwsSyncService::flushUdfDescriptions(QString companyGuid)
{
    // No rows are passed: the writer has only the shared catalogue and the company to work from,
    // so this depends on the catalogue of this same service object.
    return UdfWriter::flushUdfDescriptions(*this, m_udfCatalogue, std::move(companyGuid));
}

QCoro::Task<CloudWriteResult>
AwsSyncService::syncStockItemClosingModels(QStringList itemGuids, std::vector<StockItemClosingData> records,
                                           QString companyGuid, std::optional<QString> deleteSinceYmd,
                                           QStringList keepDates)
{
    // An unset deleteSinceYmd is passed on as unset, not as an empty text, so the writer can still
    // tell the two apart.
    return StockClosingWriter::syncStockItemClosingModels(*this, std::move(itemGuids), std::move(records),
                                                          std::move(companyGuid), std::move(deleteSinceYmd),
                                                          std::move(keepDates));
}

QCoro::Task<CloudWriteResult> AwsSyncService::saveGodownStockClosing(std::vector<CloudRow> rows,
                                                                     QString companyGuid,
                                                                     std::optional<QString> sinceYmd,
                                                                     QStringList keepDates)
{
    return StockClosingWriter::saveGodownStockClosing(*this, std::move(rows), std::move(companyGuid),
                                                      std::move(sinceYmd), std::move(keepDates));
}

} // namespace zuvo
