// Wiping a company's cloud copy: before a full sync rebuilds it, or when the user deletes it.
#include "services/cloud/aws_sync_service.h"

#include "services/cloud/company_schema_ddl.h"

#include <stdexcept>

namespace zuvo {

namespace {

// Both refusals come before any statement names the schema.
QString checkedSchemaName(const QString &companyGuid)
{
    // A GUID made only of spaces counts as empty too, and is refused before a schema name is
    // derived from it.
    if (companyGuid.trimmed().isEmpty())
        throw std::invalid_argument("companyGuid cannot be empty");
    const QString schema = AwsSyncService::_getSchemaName(companyGuid);
    CloudText::requireSafeSchema(schema);
    return schema;
}

std::vector<CloudValue> guidParam(const QString &companyGuid)
{
    std::vector<CloudValue> params;
    params.emplace_back(companyGuid);
    return params;
}

} // namespace

// Runs the statements in order between BEGIN and COMMIT, and throws the first failure again after
// trying to roll back. It opens no connection itself. PostgreSQL's schema drops are transactional,
// so a later failure brings a dropped schema back.
QCoro::Task<> AwsSyncService::runInTransaction(std::vector<std::pair<QString, std::vector<CloudValue>>> statements)
{
    co_await exec(QStringLiteral("BEGIN"));
    std::exception_ptr failure;
    try {
        // The parameters are moved out as each statement is sent, so a list can be run only once;
        // a retry has to build a new one.
        for (auto &[sql, params] : statements)
            co_await exec(sql, std::move(params));
        co_await exec(QStringLiteral("COMMIT"));
    } catch (...) {
        // C++ forbids co_await inside a catch handler, so the exception is kept here and ROLLBACK
        // is sent after the handler has ended.
        failure = std::current_exception();
    }
    if (failure) {
        // On a broken connection ROLLBACK fails as well. That second error is dropped so that the
        // caller sees the one that stopped the transaction.
        try {
            co_await exec(QStringLiteral("ROLLBACK"));
        } catch (...) {
        }
        std::rethrow_exception(failure);
    }
}

// Drops the schema and its reader role but keeps the company's row, set back to 'not_start'. All
// of it commits together, so the mark can't say 'not_start' while the old tables remain.
QCoro::Task<> AwsSyncService::resetCompanyDataForFreshFullSync(QString companyGuid)
{
    const QString schema = checkedSchemaName(companyGuid);
    std::vector<std::pair<QString, std::vector<CloudValue>>> statements;
    statements.emplace_back(QStringLiteral("DROP SCHEMA IF EXISTS ") + schema + QStringLiteral(" CASCADE"),
                            std::vector<CloudValue>{});
    const QStringList dropReader = CompanySchemaDdl::dropReaderRole(schema);
    for (const QString &sql : dropReader)
        statements.emplace_back(sql, std::vector<CloudValue>{});
    statements.emplace_back(QStringLiteral("UPDATE user_data.companies SET sync_process = 'not_start', updated_at = "
                                           "CURRENT_TIMESTAMP WHERE company_guid = $1"),
                            guidParam(companyGuid));
    // No retry here: a broken connection ends the full sync instead of half-resetting the company.
    co_await _ensureConnection();
    co_await runInTransaction(std::move(statements));
    // Reached only after COMMIT; a failed reset throws past this line.
    forgetSchema(schema);
}

// Works like the reset, but deletes the company's row instead of updating it, and repeats the
// whole transaction through _withRetry.
QCoro::Task<> AwsSyncService::deleteCompanyCloudData(QString companyGuid)
{
    const QString schema = checkedSchemaName(companyGuid);
    const QString guid = companyGuid;
    // Each try sends the whole transaction again on a fresh connection.
    std::function<QCoro::Task<>()> attempt = [this, schema, guid]() -> QCoro::Task<> {
        // Built inside the attempt because runInTransaction empties the parameters it is given; a
        // list shared between tries would reach the second one without its GUID.
        std::vector<std::pair<QString, std::vector<CloudValue>>> statements;
        statements.emplace_back(QStringLiteral("DROP SCHEMA IF EXISTS ") + schema + QStringLiteral(" CASCADE"),
                                std::vector<CloudValue>{});
        const QStringList dropReader = CompanySchemaDdl::dropReaderRole(schema);
        for (const QString &sql : dropReader)
            statements.emplace_back(sql, std::vector<CloudValue>{});
        statements.emplace_back(QStringLiteral("DELETE FROM user_data.companies WHERE company_guid = $1"),
                                guidParam(guid));
        // A plain return keeps this lambda from being a coroutine: the task owns its statements
        // and doesn't reach back into the captures.
        return runInTransaction(std::move(statements));
    };
    co_await _withRetry<void>(std::move(attempt));
    forgetSchema(schema);
}

} // namespace zuvo
