// AwsSyncService: vouchers deleted in Tally leave the cloud copy too.

#include "services/cloud/aws_sync_service.h"
#include "services/cloud/cloud_batch_writer.h"
#include "utils/log.h"

namespace zuvo {

namespace {

// A text array literal bound as one parameter, so a list of any length is one statement.
QString textArray(const QStringList &values)
{
    QString out = QStringLiteral("{");
    for (qsizetype i = 0; i < values.size(); ++i) {
        QString v = values[i];
        v.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
            .replace(QLatin1Char('"'), QStringLiteral("\\\""));
        if (i)
            out += QLatin1Char(',');
        out += QLatin1Char('"') + v + QLatin1Char('"');
    }
    return out + QLatin1Char('}');
}

} // namespace

QCoro::Task<QStringList> AwsSyncService::getVoucherGuidsBetween(QString companyGuid, QString fromYmd,
                                                                QString toYmd)
{
    const QString schema = co_await readyCompanySchema(companyGuid);
    const QString sql =
        QStringLiteral("SELECT voucher_guid FROM %1.vouchers WHERE company_guid = $1 AND date >= $2 "
                       "AND date <= $3")
            .arg(schema);
    std::vector<CloudValue> params{CloudValue(companyGuid), CloudValue(fromYmd), CloudValue(toYmd)};
    std::function<QCoro::Task<PgResult>()> read = [this, sql, params]() { return exec(sql, params); };
    const PgResult r = co_await _withRetry<PgResult>(read);
    QStringList out;
    out.reserve(qsizetype(r.rows.size()));
    for (size_t i = 0; i < r.rows.size(); ++i)
        if (const QString g = r.text(i, 0); !g.isEmpty())
            out << g;
    co_return out;
}

QCoro::Task<VoucherRemoval> AwsSyncService::deleteVoucherModels(QStringList voucherGuids, QString companyGuid)
{
    if (voucherGuids.isEmpty())
        co_return VoucherRemoval();
    const QString schema = co_await readyCompanySchema(companyGuid);
    // What the vouchers touched is read before anything goes, so a removal retried after some of
    // their lines are gone still names every stock item. Every delete is by GUID: a retry is harmless.
    std::function<QCoro::Task<VoucherRemoval>()> survey = [this, schema, voucherGuids]() {
        return surveyVouchers(schema, voucherGuids);
    };
    VoucherRemoval removal = co_await _withRetry<VoucherRemoval>(survey);
    std::function<QCoro::Task<>()> remove = [this, schema, voucherGuids]() {
        return removeVoucherRows(schema, voucherGuids);
    };
    co_await _withRetry<void>(remove);
    log::line(log::kCloudVouchers, QStringLiteral("removed %1 voucher(s) deleted in Tally %2")
                                       .arg(removal.vouchers)
                                       .arg(CloudText::localStamp()));
    co_return removal;
}

QCoro::Task<VoucherRemoval> AwsSyncService::surveyVouchers(QString schema, QStringList voucherGuids)
{
    VoucherRemoval removal;
    const std::vector<CloudValue> list(1, CloudValue(textArray(voucherGuids)));
    const QString items = QStringLiteral("SELECT DISTINCT stock_item_name FROM %1.voucher_inventory_entries "
                                         "WHERE voucher_guid = ANY($1::text[])")
                              .arg(schema);
    const PgResult named = co_await exec(items, list);
    for (size_t i = 0; i < named.rows.size(); ++i)
        if (const QString name = named.text(i, 0); !name.isEmpty())
            removal.stockItemNames << name;
    const QString headers = QStringLiteral("SELECT COUNT(*), MIN(NULLIF(date, '')) FROM %1.vouchers "
                                           "WHERE voucher_guid = ANY($1::text[])")
                                .arg(schema);
    const PgResult found = co_await exec(headers, list);
    removal.vouchers = found.text(0, 0).toLongLong();
    if (!found.isNull(0, 1))
        removal.earliestDate = found.text(0, 1);
    co_return removal;
}

// One transaction: a removal cut short leaves every row of its vouchers in place, so the next run
// still finds them, and the stock items they moved, and removes them whole.
QCoro::Task<> AwsSyncService::removeVoucherRows(QString schema, QStringList voucherGuids)
{
    const std::vector<CloudValue> list(1, CloudValue(textArray(voucherGuids)));
    std::vector<std::pair<QString, std::vector<CloudValue>>> statements;
    for (const char *table : {"voucher_ledger_entries", "voucher_inventory_entries",
                              "voucher_batch_allocations", "voucher_bill_allocations"})
        statements.emplace_back(QStringLiteral("DELETE FROM %1.%2 WHERE voucher_guid = ANY($1::text[])")
                                    .arg(schema, QLatin1String(table)),
                                list);
    statements.emplace_back(QStringLiteral("DELETE FROM %1.udf_values WHERE parent_guid = ANY($1::text[])").arg(schema),
                            list);
    statements.emplace_back(QStringLiteral("DELETE FROM %1.vouchers WHERE voucher_guid = ANY($1::text[])").arg(schema),
                            list);
    co_await runInTransaction(std::move(statements));
}

} // namespace zuvo
