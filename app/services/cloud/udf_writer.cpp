#include "services/cloud/udf_writer.h"

#include "utils/log.h"

#include <QSet>

namespace zuvo {

namespace {

CloudInsertSpec makeValueSpec()
{
    CloudInsertSpec s;
    s.table = QStringLiteral("udf_values");
    s.batchSize = 1500;
    s.tag = QString::fromLatin1(log::kCloudUdf);
    for (const char *c : {"company_guid", "parent_table", "parent_guid", "udf_name", "udf_value", "udf_index", "value_seq"})
        s.columns.push_back({QString::fromLatin1(c), CloudValue(), false});
    s.columns.back().fallback = 0;
    return s;
}

CloudInsertSpec makeDescriptionSpec()
{
    CloudInsertSpec s;
    s.table = QStringLiteral("udf_descriptions");
    s.batchSize = 200;
    s.tag = QString::fromLatin1(log::kCloudUdfFlush);
    for (const char *c : {"company_guid", "parent_table", "parent_guid", "udf_name", "udf_value"})
        s.columns.push_back({QString::fromLatin1(c), CloudValue(), false});
    s.conflict = QStringLiteral("ON CONFLICT (company_guid, parent_table, parent_guid, udf_name, udf_value) DO NOTHING");
    return s;
}

} // namespace

const CloudInsertSpec &UdfWriter::valueSpec()
{
    static const CloudInsertSpec s = makeValueSpec();
    return s;
}

const CloudInsertSpec &UdfWriter::descriptionSpec()
{
    static const CloudInsertSpec s = makeDescriptionSpec();
    return s;
}

QCoro::Task<QString> UdfWriter::_ensureCompanyUdfDescriptionsReady(AwsSyncService &service, QString companyGuid)
{
    const QString schema = co_await service.readyCompanySchema(companyGuid);
    co_await service._ensureCompanyUdfDescriptionsTable(schema);
    co_return schema;
}

QCoro::Task<CloudWriteResult> UdfWriter::syncUdfs(AwsSyncService &service, std::vector<CloudRow> rows, QString companyGuid,
                                                  QStringList parentGuids)
{
    const QString schema = co_await _ensureCompanyUdfDescriptionsReady(service, companyGuid);
    const QStringList parents = CloudBatchWriter::withParentsOf(parentGuids, rows, QStringLiteral("parent_guid"));
    if (parents.isEmpty())
        co_return CloudWriteResult();
    log::line(log::kCloudUdf, QStringLiteral("DELETE %1 parent guids %2").arg(parents.size()).arg(CloudText::localStamp()));
    co_await CloudBatchWriter::deleteWhereIn(service, schema, QStringLiteral("udf_values"), QStringLiteral("parent_guid"), parents);
    log::line(log::kCloudUdf, QStringLiteral("DELETE done → insert %1 values %2").arg(rows.size()).arg(CloudText::localStamp()));
    // Catalogue entries come from every row, also from rows the database refuses.
    for (const CloudRow &row : rows) {
        const QString name = row.value(QStringLiteral("udf_name")).toText();
        if (name.isEmpty())
            continue;
        const QString table = row.value(QStringLiteral("parent_table")).toText();
        const QString parent = row.value(QStringLiteral("parent_guid")).toText();
        const QString value = row.value(QStringLiteral("udf_value")).toText();
        service.addPendingUdfEntry({table, parent, name, QString()});
        if (!value.isEmpty())
            service.addPendingUdfEntry({table, parent, name, value});
    }
    CloudWriteResult result = co_await CloudBatchWriter::insert(service, schema, valueSpec(), std::move(rows));
    log::line(log::kCloudUdf, QStringLiteral("values inserted → building stubs ") + CloudText::localStamp());
    co_return result;
}

QCoro::Task<CloudWriteResult> UdfWriter::flushUdfDescriptions(AwsSyncService &service, QString companyGuid)
{
    if (service.pendingUdfEntries().empty())
        co_return CloudWriteResult();
    const QString schema = co_await _ensureCompanyUdfDescriptionsReady(service, companyGuid);
    QSet<UdfCatalogueEntry> existing;
    try {
        const QString sql = QStringLiteral("SELECT parent_table, parent_guid, udf_name, udf_value FROM %1.udf_descriptions "
                                           "WHERE company_guid = $1").arg(schema);
        std::vector<CloudValue> params(1, CloudValue(companyGuid));
        const PgResult r = co_await service.exec(sql, params);
        for (size_t i = 0; i < r.rows.size(); ++i)
            existing.insert({r.text(i, 0), r.text(i, 1), r.text(i, 2), r.text(i, 3)});
    } catch (const std::exception &e) {
        log::line(log::kCloudUdfFlush, QStringLiteral("read existing FAILED: ") + QString::fromUtf8(e.what()));
    }
    std::vector<CloudRow> fresh;
    for (const UdfCatalogueEntry &e : service.pendingUdfEntries())
        if (!existing.contains(e))
            fresh.push_back({{QStringLiteral("company_guid"), companyGuid}, {QStringLiteral("parent_table"), e.parentTable},
                             {QStringLiteral("parent_guid"), e.parentGuid}, {QStringLiteral("udf_name"), e.udfName},
                             {QStringLiteral("udf_value"), e.udfValue}});
    log::line(log::kCloudUdfFlush, QStringLiteral("pending=%1 existing=%2 new=%3 %4")
                                       .arg(service.pendingUdfEntries().size()).arg(existing.size()).arg(fresh.size())
                                       .arg(CloudText::localStamp()));
    std::exception_ptr failure;
    CloudWriteResult result;
    try {
        result = co_await CloudBatchWriter::insert(service, schema, descriptionSpec(), std::move(fresh));
    } catch (...) {
        failure = std::current_exception();
    }
    log::line(log::kCloudUdfFlush, QStringLiteral("done ") + CloudText::localStamp());
    service.resetPendingUdfDescriptions();
    if (failure)
        std::rethrow_exception(failure);
    co_return result;
}

} // namespace zuvo
