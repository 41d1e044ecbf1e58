/*
 * Writes field values and collects their catalogue on the way. syncUdfs replaces the stored values
 * of the parents and, through a callback run on the rows, adds entries to the caller's
 * UdfCatalogue; udf_descriptions gets no rows at that point. flushUdfDescriptions later compares
 * the pending entries with the stored ones, inserts those it did not find and empties the
 * catalogue. The flush therefore has to be given the same catalogue object as the syncUdfs calls
 * before it.
 */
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
    for (const char *c :
         {"company_guid", "parent_table", "parent_guid", "udf_name", "udf_value", "udf_index", "value_seq"})
        s.columns.push_back({QString::fromLatin1(c), CloudValue(), false});
    // back() is value_seq, so that name must stay last in the list above; it is stored as 0 when a
    // row has none.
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
    // An entry that is already stored, for example one the read in flushUdfDescriptions missed, is
    // skipped instead of failing the batch. The five names must match a unique index of the table,
    // or PostgreSQL rejects the statement.
    s.conflict = QStringLiteral(
        "ON CONFLICT (company_guid, parent_table, parent_guid, udf_name, udf_value) DO NOTHING");
    s.newInFreshCopy = true;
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

// The table is ensured after the schema, whose name it needs. flushUdfDescriptions relies on this;
// syncUdfs already holds a schema and ensures the table itself.
QCoro::Task<CompanySchema> UdfWriter::_ensureCompanyUdfDescriptionsReady(CloudDatabase &db,
                                                                         QString companyGuid)
{
    const CompanySchema schema = co_await db.readyCompanySchema(companyGuid);
    co_await db._ensureCompanyUdfDescriptionsTable(schema.name());
    co_return schema;
}

QCoro::Task<CloudWriteResult> UdfWriter::syncUdfs(CloudDatabase &db, UdfCatalogue &catalogue,
                                                  std::vector<CloudRow> rows, CompanySchema schema,
                                                  QStringList parentGuids)
{
    co_await db._ensureCompanyUdfDescriptionsTable(schema.name());
    // Stays false when replaceChildren never runs the callback, and the log line below is then
    // left out. The callback holds it by reference, which works because this frame outlives the
    // awaited call.
    bool inserting = false;
    // Catalogue entries come from every row, also from rows the database refuses.
    std::function<void(const std::vector<CloudRow> &)> gather =
        [&catalogue, &inserting](const std::vector<CloudRow> &values) {
            inserting = true;
            for (const CloudRow &row : values) {
                const QString name = row.value(QStringLiteral("udf_name")).toText();
                if (name.isEmpty())
                    continue;
                const QString table = row.value(QStringLiteral("parent_table")).toText();
                const QString parent = row.value(QStringLiteral("parent_guid")).toText();
                const QString value = row.value(QStringLiteral("udf_value")).toText();
                // A field gets one entry with an empty value besides one for each distinct value.
                // Two rows of one parent with field Colour and values Red and Blue give three
                // entries: Colour alone, Colour with Red and Colour with Blue. A row without a
                // value gives only the first.
                catalogue.add({table, parent, name, QString()});
                if (!value.isEmpty())
                    catalogue.add({table, parent, name, value});
            }
        };
    const CloudBatchWriter::ChildLines words{QStringLiteral("parent guids"), QStringLiteral("values")};
    CloudWriteResult result = co_await CloudBatchWriter::replaceChildren(
        db, schema, valueSpec(), QStringLiteral("parent_guid"), std::move(rows), std::move(parentGuids),
        words, std::move(gather));
    if (inserting)
        log::line(log::kCloudUdf,
                  QStringLiteral("values inserted → building stubs ") + CloudText::localStamp());
    co_return result;
}

QCoro::Task<CloudWriteResult> UdfWriter::syncUdfs(CloudDatabase &db, UdfCatalogue &catalogue,
                                                  std::vector<CloudRow> rows, QString companyGuid,
                                                  QStringList parentGuids)
{
    const CompanySchema schema = co_await db.readyCompanySchema(companyGuid);
    co_return co_await syncUdfs(db, catalogue, std::move(rows), schema, std::move(parentGuids));
}

// Stores the pending entries and leaves the catalogue empty, also when the insert throws. An
// exception from getting the schema ready comes earlier and leaves the entries pending.
QCoro::Task<CloudWriteResult> UdfWriter::flushUdfDescriptions(CloudDatabase &db, UdfCatalogue &catalogue,
                                                              QString companyGuid)
{
    if (catalogue.isEmpty())
        co_return CloudWriteResult();
    const CompanySchema schema = co_await _ensureCompanyUdfDescriptionsReady(db, companyGuid);
    QSet<UdfCatalogueEntry> existing;
    qint64 existingCount = 0;
    // A fresh copy holds no entry of the parents pending but for a rare repeat, which the insert's
    // conflict clause drops: nothing is read back (the count grew with every month).
    const bool freshCopy = db.writesAsFresh(schema);
    if (!freshCopy) {
        try {
            // Only the stored entries of the pending parents can match; the rest are only counted.
            QSet<QString> tables, parents;
            // The two sets narrow the read without pairing table and parent: pending (A, 1) and
            // (B, 2) also fetch a stored (A, 2). Such extra rows change nothing, since the check
            // below compares all four fields.
            for (const UdfCatalogueEntry &e : catalogue.entries()) {
                tables.insert(e.parentTable);
                parents.insert(e.parentGuid);
            }
            const QString table = schema.table(QStringLiteral("udf_descriptions"));
            const QString sql =
                QStringLiteral("SELECT parent_table, parent_guid, udf_name, udf_value FROM %1 "
                               "WHERE company_guid = $1 AND parent_table = ANY($2::text[]) "
                               "AND parent_guid = ANY($3::text[])")
                    .arg(table);
            std::vector<CloudValue> params{CloudValue(companyGuid),
                                           CloudValue(CloudText::textArray(tables.values())),
                                           CloudValue(CloudText::textArray(parents.values()))};
            const PgResult r = co_await db.exec(sql, params);
            for (size_t i = 0; i < r.rows.size(); ++i)
                existing.insert({r.text(i, 0), r.text(i, 1), r.text(i, 2), r.text(i, 3)});
            // The count covers the whole company and serves only the log line; the check for new
            // entries uses the set.
            const QString count =
                QStringLiteral("SELECT COUNT(*) FROM %1 WHERE company_guid = $1").arg(table);
            std::vector<CloudValue> company(1, CloudValue(companyGuid));
            const PgResult counted = co_await db.exec(count, company);
            existingCount = counted.text(0, 0).toLongLong();
        } catch (const std::exception &e) {
            // A failed read does not stop the flush: existing stays as far as it was filled, more
            // entries count as new, and the conflict clause skips those already stored.
            log::line(log::kCloudUdfFlush,
                      QStringLiteral("read existing FAILED: ") + QString::fromUtf8(e.what()));
        }
    }
    std::vector<CloudRow> fresh;
    for (const UdfCatalogueEntry &e : catalogue.entries())
        if (!existing.contains(e))
            fresh.push_back({{QStringLiteral("company_guid"), companyGuid},
                             {QStringLiteral("parent_table"), e.parentTable},
                             {QStringLiteral("parent_guid"), e.parentGuid},
                             {QStringLiteral("udf_name"), e.udfName},
                             {QStringLiteral("udf_value"), e.udfValue}});
    log::line(log::kCloudUdfFlush, QStringLiteral("pending=%1 existing=%2 new=%3 %4")
                                       .arg(catalogue.entries().size())
                                       .arg(existingCount)
                                       .arg(fresh.size())
                                       .arg(CloudText::localStamp()));
    std::exception_ptr failure;
    CloudWriteResult result;
    try {
        result = co_await CloudBatchWriter::insert(db, schema, descriptionSpec(), std::move(fresh));
    } catch (...) {
        failure = std::current_exception();
    }
    log::line(log::kCloudUdfFlush, QStringLiteral("done ") + CloudText::localStamp());
    // Runs on both paths, so a failed insert does not carry its entries into the next flush; the
    // exception is held back until this is done.
    catalogue.reset();
    if (failure)
        std::rethrow_exception(failure);
    co_return result;
}

} // namespace zuvo
