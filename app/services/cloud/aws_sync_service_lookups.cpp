// AwsSyncService: what the sync reads back around its writers.

#include "services/cloud/aws_sync_service.h"

namespace zuvo {

// Three reads against a company's schema, with two ways of dealing with trouble. The
// highest-alter-id and missing-entries lookups check the names first, run under _withRetry and
// turn a failure into 0 or an empty list, so their callers can't tell a failed read from an empty
// one. The stock item map instead prepares the schema through checkSchemaExists, runs its query
// once and lets exceptions reach the caller.
QCoro::Task<qint64> AwsSyncService::getMaxAlterId(QString companyGuid, QString table)
{
    const QString schema = _getSchemaName(companyGuid);
    // Schema and table names can't be bound as parameters, so both are checked before they are put
    // into the SQL text. The GUID travels as $1.
    if (!_isSafeIdentifier(schema) || !_isSafeIdentifier(table))
        co_return 0;
    try {
        const QString sql = QStringLiteral("SELECT MAX(alter_id) AS max_alter_id FROM %1.%2 WHERE company_guid = $1").arg(schema, table);
        std::function<QCoro::Task<PgResult>()> read = [this, sql, companyGuid]() {
            return exec(sql, std::vector<CloudValue>(1, CloudValue(companyGuid)));
        };
        const PgResult r = co_await _withRetry<PgResult>(read);
        bool ok = false;
        // MAX over no matching rows still returns one row, holding NULL. Text that doesn't parse
        // as a number leaves ok false, and the answer is 0.
        const qint64 n = r.text(0, 0).toLongLong(&ok);
        co_return ok ? n : 0;
    } catch (...) {
        co_return 0;
    }
}

QCoro::Task<QStringList> AwsSyncService::getVoucherGuidsMissingEntries(QString companyGuid)
{
    const QString schema = _getSchemaName(companyGuid);
    if (!_isSafeIdentifier(schema))
        co_return QStringList();
    // Picks live, uncancelled vouchers without a ledger line, but leaves out those whose only
    // lines are batch allocations. With no lines at all a voucher is listed; with batch lines
    // alone it is not; with inventory and batch lines it is listed again.
    const QString sql = QStringLiteral(
        "SELECT v.voucher_guid FROM %1.vouchers v WHERE v.is_deleted = 0 AND v.is_cancelled = 0 "
        "AND NOT EXISTS (SELECT 1 FROM %1.voucher_ledger_entries e WHERE e.voucher_guid = v.voucher_guid) "
        "AND (EXISTS (SELECT 1 FROM %1.voucher_inventory_entries i WHERE i.voucher_guid = v.voucher_guid) "
        "OR NOT EXISTS (SELECT 1 FROM %1.voucher_batch_allocations b WHERE b.voucher_guid = v.voucher_guid))").arg(schema);
    QStringList out;
    try {
        std::function<QCoro::Task<PgResult>()> read = [this, sql]() { return exec(sql); };
        const PgResult r = co_await _withRetry<PgResult>(read);
        for (size_t i = 0; i < r.rows.size(); ++i)
            if (const QString g = r.text(i, 0); !g.isEmpty())
                out << g;
    } catch (...) {
        co_return QStringList();
    }
    co_return out;
}

QCoro::Task<std::map<QString, QString>> AwsSyncService::getStockItemGuidByNameMap(QString companyGuid)
{
    co_await _ensureConnection();
    const QString schema = _getSchemaName(companyGuid);
    CloudText::requireSafeSchema(schema);
    co_await checkSchemaExists(schema);
    const QString sql = QStringLiteral("SELECT name, stock_item_guid FROM %1.stock_items WHERE company_guid = $1 "
                                       "AND COALESCE(is_deleted, 0) = 0").arg(schema);
    std::vector<CloudValue> params(1, CloudValue(companyGuid));
    const PgResult r = co_await exec(sql, params);
    std::map<QString, QString> out;
    // Rows lacking a name or a GUID are skipped. If two live items share a name, the row read last
    // takes the entry, and the query sets no order between them.
    for (size_t i = 0; i < r.rows.size(); ++i) {
        const QString name = r.text(i, 0);
        const QString guid = r.text(i, 1);
        if (!name.isEmpty() && !guid.isEmpty())
            out[name] = guid;
    }
    co_return out;
}

} // namespace zuvo
