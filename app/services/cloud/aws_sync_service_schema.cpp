// AwsSyncService: preparing company schemas, once per schema per process.

#include "services/cloud/aws_sync_service.h"

#include "services/cloud/company_schema_ddl.h"
#include "utils/log.h"

namespace zuvo {

// Brings a company's schema to a usable state and remembers that, so later calls can skip the
// work. readyCompanySchema connects, derives and checks the name, then calls checkSchemaExists,
// which creates the schema if needed; new or old, it then goes through _createTablesInSchema. Each
// of the three sets of schema names gains an entry only after its step succeeded, so a failed step
// runs again on the next call. _ensureSyncMigrations stands apart and swallows its failures.
QCoro::Task<> AwsSyncService::checkSchemaExists(QString schema)
{
    if (_readySchemas.contains(schema))
        co_return;
    co_await _ensureConnection();
    std::exception_ptr failure;
    try {
        CloudText::requireSafeSchema(schema);
        const QString sql = QStringLiteral("SELECT EXISTS (SELECT 1 FROM information_schema.schemata WHERE schema_name = $1)");
        std::vector<CloudValue> params(1, CloudValue(schema));
        const PgResult r = co_await exec(sql, params);
        // PostgreSQL writes true as "t". An existing schema gets the table statements too, so
        // those must tolerate tables that are already there.
        if (r.text(0, 0) == QLatin1String("t"))
            co_await _createTablesInSchema(schema);
        else
            co_await createCompanySchema(schema);
        _readySchemas.insert(schema);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        log::line(log::kSchema, schema + QStringLiteral(" is not ready: ") + log::errorText(failure));
        std::rethrow_exception(failure);
    }
}

QCoro::Task<QString> AwsSyncService::readyCompanySchema(QString companyGuid)
{
    // checkSchemaExists returns before connecting when the schema is already known, so the
    // connection is ensured here for the caller's next statement.
    co_await _ensureConnection();
    const QString schema = _getSchemaName(companyGuid);
    CloudText::requireSafeSchema(schema);
    co_await checkSchemaExists(schema);
    co_return schema;
}

QCoro::Task<> AwsSyncService::createCompanySchema(QString schema)
{
    co_await _ensureConnection();
    CloudText::requireSafeSchema(schema);
    // IF NOT EXISTS covers a schema created by another session since the existence check.
    co_await exec(QStringLiteral("CREATE SCHEMA IF NOT EXISTS ") + schema);
    co_await _createTablesInSchema(schema);
}

QCoro::Task<> AwsSyncService::_createTablesInSchema(QString schema)
{
    CloudText::requireSafeSchema(schema);
    // The lock name is in lower case, as PostgreSQL folds unquoted names: Co_A and co_a are one
    // schema and must share the lock "zuvo:co_a".
    const QString lock = QStringLiteral("zuvo:") + schema.toLower();
    // The order is fixed: tables, UDF descriptions, the tables that come after them, and last the
    // reader role, once the tables exist.
    co_await runLocked(lock, CompanySchemaDdl::tablesBeforeUdfDescriptions(schema));
    co_await _ensureCompanyUdfDescriptionsTable(schema);
    co_await runLocked(lock, CompanySchemaDdl::tablesAfterUdfDescriptions(schema));
    co_await runLocked(lock, CompanySchemaDdl::readerRole(schema));
}

QCoro::Task<> AwsSyncService::_ensureCompanyUdfDescriptionsTable(QString schema)
{
    if (_udfDescriptionSchemas.contains(schema))
        co_return;
    CloudText::requireSafeSchema(schema);
    co_await runLocked(QStringLiteral("zuvo:") + schema.toLower(), CompanySchemaDdl::udfDescriptions(schema));
    _udfDescriptionSchemas.insert(schema);
}

// Runs the migrations one by one with no transaction around them. If the third fails, the first
// two stay applied and the next call starts again at the first, so each statement must bear
// repeating.
QCoro::Task<> AwsSyncService::_ensureSyncMigrations(QString schema)
{
    if (_migratedSchemas.contains(schema))
        co_return;
    try {
        CloudText::requireSafeSchema(schema);
        const QStringList migrations = CompanySchemaDdl::syncMigrations(schema);
        for (const QString &statement : migrations)
            co_await exec(statement);
    } catch (...) {
        co_return; // tried again on the next call
    }
    _migratedSchemas.insert(schema);
}

} // namespace zuvo
