// Taking rows out of the cloud copy: vouchers deleted in Tally, and a company's whole copy before a
// full sync rebuilds it or when the user deletes it.

#include "services/cloud/audit_trail_writer.h"
#include "services/cloud/aws_sync_service.h"
#include "services/cloud/cloud_db_exception.h"
#include "services/cloud/company_schema_ddl.h"
#include "utils/log.h"

#include <algorithm>
#include <stdexcept>

namespace zuvo {

QCoro::Task<std::shared_ptr<TallyGuidSet>>
AwsSyncService::getVoucherGuidSetBetween(QString companyGuid, QString fromYmd, QString toYmd)
{
    // Pages by the key: each page's rows go into the set before the next is read.
    constexpr int kPage = 50000;
    const CompanySchema schema = co_await readyCompanySchema(companyGuid);
    const QString sql =
        QStringLiteral("SELECT voucher_guid FROM %1 WHERE company_guid = $1 AND date >= $2 AND "
                       "date <= $3 AND voucher_guid > $4 ORDER BY voucher_guid LIMIT %2")
            .arg(schema.table(QStringLiteral("vouchers")))
            .arg(kPage);
    auto guids = std::make_shared<TallyGuidSet>();
    QString after;
    for (;;) {
        std::vector<CloudValue> params{CloudValue(companyGuid), CloudValue(fromYmd), CloudValue(toYmd),
                                       CloudValue(after)};
        std::function<QCoro::Task<PgResult>()> read = [this, sql, params]() { return exec(sql, params); };
        PgResult page = co_await _withRetry<PgResult>(read);
        const size_t n = page.rows.size();
        for (size_t i = 0; i < n; ++i)
            if (const std::optional<QByteArray> &g = page.rows[i][0]; g && !g->isEmpty())
                guids->add(QByteArrayView(*g));
        if (n < size_t(kPage))
            break;
        after = page.text(n - 1, 0);
    }
    guids->seal();
    co_return guids;
}

QCoro::Task<VoucherRemoval> AwsSyncService::deleteVoucherModels(QStringList voucherGuids, QString companyGuid)
{
    if (voucherGuids.isEmpty())
        co_return VoucherRemoval();
    const CompanySchema schema = co_await readyCompanySchema(companyGuid);
    // What the vouchers touched is read before anything goes, so a removal retried after some of
    // their lines are gone still names every stock item. Every delete is by GUID: a retry is harmless.
    std::function<QCoro::Task<VoucherRemoval>()> survey = [this, schema, voucherGuids]() {
        return surveyVouchers(schema, voucherGuids);
    };
    VoucherRemoval removal = co_await _withRetry<VoucherRemoval>(survey);
    // Nothing of them is stored (a tombstone Tally writes again on every later run, say): a removal
    // takes a voucher's rows in one transaction, so none of their lines stays behind either.
    if (removal.vouchers == 0)
        co_return removal;
    std::function<QCoro::Task<>()> remove = [this, schema, voucherGuids]() {
        return removeVoucherRows(schema, voucherGuids);
    };
    co_await _withRetry<void>(remove);
    log::line(log::kCloudVouchers, QStringLiteral("removed %1 voucher(s) deleted in Tally %2")
                                       .arg(removal.vouchers)
                                       .arg(CloudText::localStamp()));
    co_return removal;
}

QCoro::Task<VoucherRemoval> AwsSyncService::surveyVouchers(CompanySchema schema, QStringList voucherGuids)
{
    VoucherRemoval removal;
    const std::vector<CloudValue> list(1, CloudValue(CloudText::textArray(voucherGuids)));
    const QString items =
        QStringLiteral("SELECT DISTINCT stock_item_name FROM %1 WHERE voucher_guid = ANY($1::text[])")
            .arg(schema.table(QStringLiteral("voucher_inventory_entries")));
    const PgResult named = co_await exec(items, list);
    for (size_t i = 0; i < named.rows.size(); ++i)
        if (const QString name = named.text(i, 0); !name.isEmpty())
            removal.stockItemNames << name;
    const QString headers = QStringLiteral("SELECT COUNT(*), MIN(NULLIF(date, '')) FROM %1 "
                                           "WHERE voucher_guid = ANY($1::text[])")
                                .arg(schema.table(QStringLiteral("vouchers")));
    const PgResult found = co_await exec(headers, list);
    removal.vouchers = found.text(0, 0).toLongLong();
    if (!found.isNull(0, 1))
        removal.earliestDate = found.text(0, 1);
    co_return removal;
}

// One transaction: a removal cut short leaves every row of its vouchers in place, so the next run
// still finds them, and the stock items they moved, and removes them whole.
QCoro::Task<> AwsSyncService::removeVoucherRows(CompanySchema schema, QStringList voucherGuids)
{
    const std::vector<CloudValue> list(1, CloudValue(CloudText::textArray(voucherGuids)));
    std::vector<std::pair<QString, std::vector<CloudValue>>> statements;
    // The trail's events and before-images first, while every row of the vouchers is still there.
    statements.emplace_back(AuditTrailWriter::deletionStatement(schema), list);
    for (const char *table :
         {"voucher_ledger_entries", "voucher_inventory_entries", "voucher_batch_allocations"})
        statements.emplace_back(QStringLiteral("DELETE FROM %1 WHERE voucher_guid = ANY($1::text[])")
                                    .arg(schema.table(QLatin1String(table))),
                                list);
    // Its voucher index leads with the company.
    std::vector<CloudValue> withCompany = list;
    withCompany.emplace_back(schema.companyGuid());
    statements.emplace_back(
        QStringLiteral("DELETE FROM %1 WHERE company_guid = $2 AND voucher_guid = ANY($1::text[])")
            .arg(schema.table(QStringLiteral("voucher_bill_allocations"))),
        std::move(withCompany));
    statements.emplace_back(QStringLiteral("DELETE FROM %1 WHERE parent_guid = ANY($1::text[])")
                                .arg(schema.table(QStringLiteral("udf_values"))),
                            list);
    statements.emplace_back(QStringLiteral("DELETE FROM %1 WHERE voucher_guid = ANY($1::text[])")
                                .arg(schema.table(QStringLiteral("vouchers"))),
                            list);
    co_await runInTransaction(std::move(statements));
}

namespace {

// Both refusals come before any statement names the schema.
QString checkedSchemaName(const QString &companyGuid)
{
    if (companyGuid.trimmed().isEmpty())
        throw std::invalid_argument("companyGuid cannot be empty");
    return CompanySchema::publishedFor(companyGuid).name();
}

std::vector<CloudValue> guidParam(const QString &companyGuid)
{
    std::vector<CloudValue> params;
    params.emplace_back(companyGuid);
    return params;
}

} // namespace

QString AwsSyncService::_freshCopySchemaName(const QString &companyGuid)
{
    return checkedSchemaName(companyGuid) + QStringLiteral("_fresh");
}

QCoro::Task<> AwsSyncService::startFreshCopy(QString companyGuid)
{
    const QString aside = _freshCopySchemaName(companyGuid);
    CloudText::requireSafeSchema(aside);
    // No retry here: a broken connection ends the full sync before anything is built.
    co_await _ensureConnection();
    // What an earlier run left aside is no copy of anything.
    co_await exec(QStringLiteral("DROP SCHEMA IF EXISTS ") + aside + QStringLiteral(" CASCADE"));
    forgetSchema(aside);
    CompanySchema::beginAside(companyGuid, aside);
}

namespace {

QString schemaLock(const CompanySchema &schema)
{
    return QStringLiteral("zuvo:") + schema.name().toLower();
}

} // namespace

QCoro::Task<> AwsSyncService::indexFreshCopy(QString companyGuid)
{
    if (!CompanySchema::isAside(_freshCopySchemaName(companyGuid)))
        co_return;
    const CompanySchema schema = co_await readyCompanySchema(companyGuid);
    co_await runLocked(schemaLock(schema), CompanySchemaDdl::indexesAfterRows(schema.name()));
}

QCoro::Task<bool> AwsSyncService::indexFreshCopyPart(QString companyGuid, int part)
{
    if (!CompanySchema::isAside(_freshCopySchemaName(companyGuid)))
        co_return false;
    const CompanySchema schema = co_await readyCompanySchema(companyGuid);
    const QStringList indexes = CompanySchemaDdl::indexesAfterRows(schema.name());
    if (part < 0 || part >= indexes.size())
        co_return false;
    const QStringList one(indexes[part]);
    co_await runLocked(schemaLock(schema), one);
    co_return true;
}

QCoro::Task<> AwsSyncService::publishFreshCopy(QString companyGuid)
{
    const QString schema = checkedSchemaName(companyGuid);
    const QString aside = _freshCopySchemaName(companyGuid);
    // The fresh copy is whole, even when the run had nothing to write: its indexes too, outside the
    // swap's transaction, so readers of the old copy never wait on them. The swap adds its stamp
    // and triggers.
    co_await readyCompanySchema(companyGuid);
    co_await indexFreshCopy(companyGuid);
    QStringList statements;
    // The phone's queued vouchers are not Tally's books: they move to the copy that takes the name.
    statements << QStringLiteral("DO $$ BEGIN IF to_regclass('%1.pending_vouchers') IS NOT NULL THEN "
                                 "DROP TABLE IF EXISTS %2.pending_vouchers; "
                                 "ALTER TABLE %1.pending_vouchers SET SCHEMA %2; END IF; END $$")
                      .arg(schema, aside);
    statements << QStringLiteral("DROP SCHEMA IF EXISTS ") + schema + QStringLiteral(" CASCADE");
    statements << QStringLiteral("ALTER SCHEMA ") + aside + QStringLiteral(" RENAME TO ") + schema;
    // The stamp's and the audit trail's trigger functions still name the schema aside.
    statements << CompanySchemaDdl::booksStamp(schema);
    statements << AuditTrailWriter::triggerStatements(schema);
    // The company's view is made under the name the copy takes.
    statements << CompanySchemaDdl::companiesView(schema);
    // The reading login stays (with its password); its rights follow the schema's new tables.
    statements << CompanySchemaDdl::readerRole(schema);
    // One statement: the old books stay locked only while the server runs the swap, never across
    // the program's turns between statements, which on a busy machine kept readers waiting past
    // their lock limit.
    co_await swapWhenFree(statements);
    // After the swap, so the tables it makes have them too, and outside it: ANALYZE locks out no
    // reader, but inside the swap it would keep the old books locked while it samples.
    co_await _ensureConnection();
    co_await exec(CompanySchemaDdl::statistics(schema));
    CompanySchema::endAside(companyGuid);
    schemaRenamed(aside, schema);
}

namespace {

// A swap's lock request that waits behind a long read holds up every reader after it in the
// server's lock queue. Each try waits for its locks within the reading login's 1 s limit, then
// gives way; the readers it held up go on while the swap pauses. Later tries wait a little longer,
// so reads of a second or so that keep coming on a busy server still let one try through.
constexpr std::chrono::milliseconds kSwapLockWait{200};
constexpr std::chrono::milliseconds kSwapLongestLockWait{500};
constexpr std::chrono::milliseconds kSwapFirstPause{250};
constexpr std::chrono::milliseconds kSwapLongestPause{2000};
constexpr qint64 kSwapPatienceMs = 60000;

bool isLockTimeout(const std::exception_ptr &failure)
{
    return CloudDbException::sqlStateOf(failure) == QLatin1String("55P03");
}

} // namespace

QCoro::Task<> AwsSyncService::swapWhenFree(QStringList statements)
{
    const QDateTime first = Clock::instance().now();
    std::chrono::milliseconds pause = kSwapFirstPause, lockWait = kSwapLockWait;
    for (int attempt = 1;; ++attempt) {
        // SET LOCAL lasts to the end of the one statement's own transaction.
        QStringList bounded = statements;
        bounded.prepend(QStringLiteral("SET LOCAL lock_timeout = '%1ms'").arg(lockWait.count()));
        co_await _ensureConnection();
        std::exception_ptr failure;
        try {
            co_await exec(CloudText::asOneStatement(bounded));
            co_return;
        } catch (...) {
            failure = std::current_exception();
        }
        if (!isLockTimeout(failure))
            std::rethrow_exception(failure);
        if (first.msecsTo(Clock::instance().now()) >= kSwapPatienceMs)
            throw CloudDbException(
                QStringLiteral("The company's books in the cloud stayed in use for a minute, "
                               "so the fresh copy was not swapped in: the cloud keeps its "
                               "last copy, and the next sync tries again"),
                QStringLiteral("55P03"));
        if (attempt == 1)
            log::line(log::kSchema,
                      QStringLiteral("the old books are being read: the fresh copy is swapped in "
                                     "once they are free"));
        co_await Clock::instance().sleep(pause);
        pause = std::min(pause * 2, kSwapLongestPause);
        lockWait = std::min(lockWait * 2, kSwapLongestLockWait);
    }
}

QCoro::Task<> AwsSyncService::discardFreshCopy(QString companyGuid)
{
    const QString aside = _freshCopySchemaName(companyGuid);
    CompanySchema::endAside(companyGuid);
    forgetSchema(aside);
    co_await _ensureConnection();
    co_await exec(QStringLiteral("DROP SCHEMA IF EXISTS ") + aside + QStringLiteral(" CASCADE"));
}

QCoro::Task<> AwsSyncService::deleteCompanyCloudData(QString companyGuid)
{
    const QString schema = checkedSchemaName(companyGuid);
    const QString aside = _freshCopySchemaName(companyGuid);
    const QString guid = companyGuid;
    // Each try sends the whole transaction again on a fresh connection.
    std::function<QCoro::Task<>()> attempt = [this, schema, aside, guid]() -> QCoro::Task<> {
        std::vector<std::pair<QString, std::vector<CloudValue>>> statements;
        // A copy a stopped full sync left aside goes too: left alone, it would keep the GUID taken.
        const QString schemas[] = {schema, aside};
        for (const QString &name : schemas)
            statements.emplace_back(QStringLiteral("DROP SCHEMA IF EXISTS ") + name +
                                        QStringLiteral(" CASCADE"),
                                    std::vector<CloudValue>{});
        const QStringList dropReader = CompanySchemaDdl::dropReaderRole(schema);
        for (const QString &sql : dropReader)
            statements.emplace_back(sql, std::vector<CloudValue>{});
        statements.emplace_back(QStringLiteral("DELETE FROM user_data.companies WHERE company_guid = $1"),
                                guidParam(guid));
        return runInTransaction(std::move(statements));
    };
    co_await _withRetry<void>(std::move(attempt));
    forgetSchema(schema);
}

} // namespace zuvo
