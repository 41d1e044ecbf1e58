/*
 * Inserts or updates voucher types, stock groups, groups and godowns in a company's schema, all
 * through one shared path. Each table has a spec for its columns and conflict clause, and a small
 * entry that joins this spec to the key for dropping repeats and the preparation needed. The model
 * methods turn records into rows with an empty parent_guid, write them and then have
 * ReferenceLinker fill in the parents. The row methods take finished rows and do no linking. Both
 * ways meet in writeMasters, which prepares, drops repeats and inserts.
 */
#include "services/cloud/master_writer.h"

#include "services/cloud/reference_linker.h"

namespace zuvo {

namespace {

// Gives each name an empty fallback and no integer rule; setRule then changes the columns that
// need something else.
std::vector<CloudColumn> columns(std::initializer_list<const char *> names)
{
    std::vector<CloudColumn> out;
    for (const char *n : names)
        out.push_back({QString::fromLatin1(n), CloudValue(), false});
    return out;
}

// Sets the fallback and the integer rule together, so a second call for the same column replaces
// both, and leaving out the last argument switches the integer rule off. A name that is not in the
// list is passed over silently, so check the spelling against the column list.
void setRule(std::vector<CloudColumn> &cols, const char *name, CloudValue fallback, bool integerRule = false)
{
    for (auto &c : cols)
        if (c.name == QLatin1String(name)) {
            // The value is moved out at the first match, which is enough because a spec lists each
            // column once.
            c.fallback = std::move(fallback);
            c.integerRule = integerRule;
        }
}

// Builds the conflict clause. The target godown_guid with the name parent and the tail used for
// godowns gives "ON CONFLICT (godown_guid) DO UPDATE SET parent = EXCLUDED.parent, updated_at =
// CURRENT_TIMESTAMP". The tail is for assignments that don't take their value from the incoming
// row.
QString updateSet(const QString &target, std::initializer_list<const char *> names,
                  const QString &tail = QString())
{
    QStringList parts;
    for (const char *n : names)
        parts << QStringLiteral("%1 = EXCLUDED.%1").arg(QLatin1String(n));
    if (!tail.isEmpty())
        parts << tail;
    return QStringLiteral("ON CONFLICT (%1) DO UPDATE SET ").arg(target) + parts.join(QStringLiteral(", "));
}

// created_at is inserted but missing from the update list, so a voucher type sent again keeps its
// first creation time.
CloudInsertSpec makeVoucherTypeSpec()
{
    CloudInsertSpec s;
    s.table = QStringLiteral("voucher_types");
    s.batchSize = 50;
    s.columns = columns(
        {"company_guid",   "name",           "voucher_type_guid", "reserved_name",      "parent",
         "parent_guid",    "alter_id",       "master_id",         "is_deemed_positive", "affects_stock",
         "is_optional",    "is_active",      "is_deleted",        "numbering_method",   "prevent_duplicates",
         "current_prefix", "current_suffix", "restart_period",    "is_tax_invoice",     "print_after_save",
         "created_at",     "updated_at"});
    // An absent alter_id stays empty, while master_id below falls back to 0.
    setRule(s.columns, "alter_id", CloudValue(), true);
    setRule(s.columns, "master_id", 0, true); // file exports carry no MASTERID; the column is NOT NULL
    for (const char *f : {"affects_stock", "is_optional", "is_deleted", "prevent_duplicates",
                          "is_tax_invoice", "print_after_save"})
        setRule(s.columns, f, 0);
    // These two fall back to 1, so a voucher type that says nothing of is_active counts as active.
    // In the groups table is_deemed_positive falls back to 0 instead.
    setRule(s.columns, "is_deemed_positive", 1);
    setRule(s.columns, "is_active", 1);
    // The only conflict target here made of two columns, so the table needs a unique rule on the
    // pair. Dropping repeats by voucher_type_guid alone is still enough, since rows that differ in
    // the guid also differ in the pair.
    s.conflict = updateSet(QStringLiteral("company_guid, voucher_type_guid"),
                           {"name", "reserved_name", "parent", "parent_guid", "alter_id", "master_id",
                            "is_deemed_positive", "affects_stock", "is_optional", "is_active", "is_deleted",
                            "numbering_method", "prevent_duplicates", "current_prefix", "current_suffix",
                            "restart_period", "is_tax_invoice", "print_after_save", "updated_at"});
    return s;
}

// No batch size is set, so the default of CloudInsertSpec applies, as it does for groups and
// godowns.
CloudInsertSpec makeStockGroupSpec()
{
    CloudInsertSpec s;
    s.table = QStringLiteral("stock_groups");
    s.columns =
        columns({"stock_group_guid", "company_guid", "name", "parent", "parent_guid", "costing_method",
                 "valuation_method", "base_units", "additional_units", "is_batch_wise_on", "is_perishable_on",
                 "is_addable", "ignore_negative_stock", "alter_id", "synced_at"});
    for (const char *f : {"is_batch_wise_on", "is_perishable_on", "ignore_negative_stock"})
        setRule(s.columns, f, 0);
    // A stock group falls back to addable, whereas an account group in makeGroupSpec falls back to
    // 0.
    setRule(s.columns, "is_addable", 1);
    setRule(s.columns, "alter_id", CloudValue(), true);
    // updated_at is not among the inserted columns, so the database sets it from its own clock
    // when a row is updated. synced_at does come from the row.
    s.conflict = updateSet(QStringLiteral("stock_group_guid"),
                           {"name", "parent", "parent_guid", "costing_method", "valuation_method",
                            "base_units", "additional_units", "is_batch_wise_on", "is_perishable_on",
                            "is_addable", "ignore_negative_stock", "alter_id", "synced_at"},
                           QStringLiteral("updated_at = CURRENT_TIMESTAMP"));
    return s;
}

// Here updated_at is an ordinary column filled from the row, so no tail is needed. created_at is
// written on insert only.
CloudInsertSpec makeGroupSpec()
{
    CloudInsertSpec s;
    s.table = QStringLiteral("groups");
    s.columns = columns({"group_guid",
                         "company_guid",
                         "name",
                         "reserved_name",
                         "alter_id",
                         "parent",
                         "parent_guid",
                         "narration",
                         "is_billwise_on",
                         "is_addable",
                         "is_deleted",
                         "is_subledger",
                         "is_revenue",
                         "affects_gross_profit",
                         "is_deemed_positive",
                         "track_negative_balances",
                         "is_condensed",
                         "addl_alloc_type",
                         "gst_applicable",
                         "tds_applicable",
                         "tcs_applicable",
                         "sort_position",
                         "language_names",
                         "created_at",
                         "updated_at"});
    setRule(s.columns, "alter_id", CloudValue(), true);
    // sort_position is a number but shares the 0 of the flags. gst_applicable, tds_applicable and
    // tcs_applicable are not in this list and keep the empty fallback.
    for (const char *f :
         {"is_billwise_on", "is_addable", "is_deleted", "is_subledger", "is_revenue", "affects_gross_profit",
          "is_deemed_positive", "track_negative_balances", "is_condensed", "sort_position"})
        setRule(s.columns, f, 0);
    s.conflict = updateSet(QStringLiteral("group_guid"), {"name",
                                                          "reserved_name",
                                                          "alter_id",
                                                          "parent",
                                                          "parent_guid",
                                                          "narration",
                                                          "is_billwise_on",
                                                          "is_addable",
                                                          "is_deleted",
                                                          "is_subledger",
                                                          "is_revenue",
                                                          "affects_gross_profit",
                                                          "is_deemed_positive",
                                                          "track_negative_balances",
                                                          "is_condensed",
                                                          "addl_alloc_type",
                                                          "gst_applicable",
                                                          "tds_applicable",
                                                          "tcs_applicable",
                                                          "sort_position",
                                                          "language_names",
                                                          "updated_at"});
    return s;
}

// The row carries no time columns; only the update branch of the conflict clause stamps
// updated_at, while an insert leaves that column to the table's default.
CloudInsertSpec makeGodownSpec()
{
    CloudInsertSpec s;
    s.table = QStringLiteral("godowns");
    s.columns = columns({"godown_guid", "company_guid", "name", "parent", "parent_guid", "is_deleted",
                         "has_no_space", "has_no_stock", "is_external", "is_internal", "alter_id"});
    for (const char *f : {"is_deleted", "has_no_space", "has_no_stock", "is_external", "is_internal"})
        setRule(s.columns, f, 0);
    setRule(s.columns, "alter_id", CloudValue(), true);
    s.conflict = updateSet(QStringLiteral("godown_guid"),
                           {"name", "parent", "parent_guid", "is_deleted", "has_no_space", "has_no_stock",
                            "is_external", "is_internal", "alter_id"},
                           QStringLiteral("updated_at = CURRENT_TIMESTAMP"));
    return s;
}

// Replaces the parent with its cleaned name and sets parent_guid to null, whatever the map held
// for them. As the update lists include parent_guid, writing such a row also clears a link stored
// earlier, so the linker has to run afterwards.
CloudRow withParent(Json map, const QString &parent)
{
    CloudRow row = CloudRow::fromJson(map);
    row.set(QStringLiteral("parent"), CloudValue(CloudText::cleanValue(parent)));
    row.set(QStringLiteral("parent_guid"), CloudValue());
    return row;
}

// What writeMasters does before inserting: Tables creates the schema's tables, SchemaAndMigrations
// runs the sync migrations, and Schema does nothing more, relying on the schema the caller has
// readied.
enum class Prep
{
    Tables,
    Schema,
    SchemaAndMigrations
};

// The spec and key are taken by value, so the coroutine owns them and they outlive the caller's
// temporaries across each suspension.
QCoro::Task<CloudWriteResult> writeMasters(CloudDatabase &db, std::vector<CloudRow> rows,
                                           CompanySchema schema, CloudInsertSpec spec, QString key, Prep prep)
{
    // Preparation comes before the check for empty rows, so even an empty batch leaves the tables
    // or migrations in place.
    if (prep == Prep::Tables)
        co_await db._createTablesInSchema(schema.name());
    else if (prep == Prep::SchemaAndMigrations)
        co_await db._ensureSyncMigrations(schema.name());
    if (rows.empty())
        co_return CloudWriteResult();
    // Repeats are removed by key because one ON CONFLICT DO UPDATE statement may not change a row
    // twice; PostgreSQL would reject the whole batch.
    co_return co_await CloudBatchWriter::insert(db, schema, spec,
                                                CloudBatchWriter::dedupeBy(std::move(rows), key));
}

// Holds what differs between the tables, so one set of functions can serve all four.
struct MasterTable
{
    // A function rather than the spec itself, so the constants below don't build any spec at
    // program start; that happens on the first write.
    const CloudInsertSpec &(*spec)();
    // The column that tells repeats apart within a batch. It has to belong to the spec's conflict
    // target, or rows that clash could reach the same statement.
    const char *key;
    Prep prep;
};

// Voucher types alone ask for the tables to be created, and groups alone for the migrations. A new
// table needs its entry here, with a key that matches its conflict clause.
const MasterTable kVoucherTypesMaster{&MasterWriter::voucherTypeSpec, "voucher_type_guid", Prep::Tables};
const MasterTable kStockGroupsMaster{&MasterWriter::stockGroupSpec, "stock_group_guid", Prep::Schema};
const MasterTable kGroupsMaster{&MasterWriter::groupSpec, "group_guid", Prep::SchemaAndMigrations};
const MasterTable kGodownsMaster{&MasterWriter::godownSpec, "godown_guid", Prep::Schema};

// Unpacks the entry into the arguments of writeMasters. The shared spec is copied on the way, so
// nothing done to that copy reaches later writes.
QCoro::Task<CloudWriteResult> writeTable(CloudDatabase &db, std::vector<CloudRow> rows, CompanySchema schema,
                                         MasterTable table)
{
    return writeMasters(db, std::move(rows), std::move(schema), table.spec(), QString::fromLatin1(table.key),
                        table.prep);
}

// The path for ready-made rows. Parents are not linked here, so parent_guid is written as the
// caller supplied it.
QCoro::Task<CloudWriteResult> readyAndWrite(CloudDatabase &db, std::vector<CloudRow> rows,
                                            QString companyGuid, MasterTable table)
{
    const CompanySchema schema = co_await db.readyCompanySchema(companyGuid);
    co_return co_await writeTable(db, std::move(rows), schema, table);
}

// The models push: the schema readied once, the rows written, then the parents linked once the
// whole batch is in, so a child may come before its parent.
QCoro::Task<CloudWriteResult> pushAndLink(CloudDatabase &db, std::vector<CloudRow> rows, QString companyGuid,
                                          MasterTable table)
{
    const CompanySchema schema = co_await db.readyCompanySchema(companyGuid);
    // The linker below needs the rows in place, so the write is awaited to its end first; both
    // steps work on the same readied schema.
    CloudWriteResult result = co_await writeTable(db, std::move(rows), schema, table);
    co_await ReferenceLinker::resolve(db, schema);
    co_return result;
}

} // namespace

// Like the other three, this spec is built on first use and then shared, and its reference stays
// valid for later calls.
const CloudInsertSpec &MasterWriter::voucherTypeSpec()
{
    static const CloudInsertSpec s = makeVoucherTypeSpec();
    return s;
}
const CloudInsertSpec &MasterWriter::stockGroupSpec()
{
    static const CloudInsertSpec s = makeStockGroupSpec();
    return s;
}
const CloudInsertSpec &MasterWriter::groupSpec()
{
    static const CloudInsertSpec s = makeGroupSpec();
    return s;
}
const CloudInsertSpec &MasterWriter::godownSpec()
{
    static const CloudInsertSpec s = makeGodownSpec();
    return s;
}

// Empty rows still ready the schema and create the tables, because nothing returns early before
// writeMasters. syncVoucherTypeModels, in contrast, stops at once on an empty list.
QCoro::Task<CloudWriteResult> MasterWriter::syncVoucherTypes(CloudDatabase &db, std::vector<CloudRow> rows,
                                                             QString companyGuid)
{
    return readyAndWrite(db, std::move(rows), std::move(companyGuid), kVoucherTypesMaster);
}

// Takes rows as they are, so the caller has to supply stock_group_guid, the key for both dropping
// repeats and the conflict.
QCoro::Task<CloudWriteResult> MasterWriter::syncStockGroups(CloudDatabase &db, std::vector<CloudRow> rows,
                                                            QString companyGuid)
{
    return readyAndWrite(db, std::move(rows), std::move(companyGuid), kStockGroupsMaster);
}

// This path also runs the sync migrations before the insert, through the entry's Prep value.
QCoro::Task<CloudWriteResult> MasterWriter::syncGroups(CloudDatabase &db, std::vector<CloudRow> rows,
                                                       QString companyGuid)
{
    return readyAndWrite(db, std::move(rows), std::move(companyGuid), kGroupsMaster);
}

// Nothing beyond the readied schema is prepared for godowns.
QCoro::Task<CloudWriteResult> MasterWriter::syncGodowns(CloudDatabase &db, std::vector<CloudRow> rows,
                                                        QString companyGuid)
{
    return readyAndWrite(db, std::move(rows), std::move(companyGuid), kGodownsMaster);
}

namespace {

// Serves record types whose toMap takes no argument. The company guid is not added here, so a row
// has only the company_guid that the record's own map gives it.
template <typename Record> std::vector<CloudRow> parentedRows(const std::vector<Record> &records)
{
    std::vector<CloudRow> rows;
    rows.reserve(records.size());
    for (const auto &r : records)
        rows.push_back(withParent(r.toMap(), r.parent));
    return rows;
}

} // namespace

// The records become rows before any database work starts, and the result returned is that of the
// write, not of the linking.
QCoro::Task<CloudWriteResult>
MasterWriter::syncVoucherTypeModels(CloudDatabase &db, std::vector<VoucherType> records, QString companyGuid)
{
    if (records.empty())
        co_return CloudWriteResult();
    std::vector<CloudRow> rows;
    rows.reserve(records.size());
    // The loop stands apart from parentedRows because this toMap needs the company guid as an
    // argument.
    for (const auto &r : records)
        rows.push_back(withParent(r.toMap(companyGuid), r.parent));
    co_return co_await pushAndLink(db, std::move(rows), companyGuid, kVoucherTypesMaster);
}

QCoro::Task<CloudWriteResult>
MasterWriter::syncStockGroupModels(CloudDatabase &db, std::vector<StockGroup> records, QString companyGuid)
{
    // Returning here skips the linking too, so parents left open by an earlier push stay open
    // until one with records.
    if (records.empty())
        co_return CloudWriteResult();
    std::vector<CloudRow> rows = parentedRows(records);
    co_return co_await pushAndLink(db, std::move(rows), companyGuid, kStockGroupsMaster);
}

// Groups can come in any order: a child listed before its parent is written with an empty
// parent_guid and linked once the whole batch is in.
QCoro::Task<CloudWriteResult> MasterWriter::syncGroupModels(CloudDatabase &db, std::vector<Group> records,
                                                            QString companyGuid)
{
    if (records.empty())
        co_return CloudWriteResult();
    std::vector<CloudRow> rows = parentedRows(records);
    co_return co_await pushAndLink(db, std::move(rows), companyGuid, kGroupsMaster);
}

// companyGuid only picks the schema here; the rows themselves are built from the godown records
// alone.
QCoro::Task<CloudWriteResult> MasterWriter::syncGodownModels(CloudDatabase &db, std::vector<Godown> records,
                                                             QString companyGuid)
{
    if (records.empty())
        co_return CloudWriteResult();
    std::vector<CloudRow> rows = parentedRows(records);
    co_return co_await pushAndLink(db, std::move(rows), companyGuid, kGodownsMaster);
}

} // namespace zuvo
