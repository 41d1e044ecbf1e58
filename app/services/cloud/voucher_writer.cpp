/*
 * Turns voucher models into rows for the header table, four line tables and the user-defined
 * values, and writes them slice by slice. In syncVoucherModels a pool thread builds the next slice
 * through sliceRows, takeRows and _voucherToPayload, while the coroutine stores the current one
 * through writeSlice. References to masters start as null and are filled on the rows before the
 * write, for a fresh copy, or by ReferenceLinker afterwards. The coroutine and the pool thread
 * share the vector of vouchers, so it has to keep its size and stay alive until the task has
 * ended.
 */
#include "services/cloud/voucher_writer.h"

#include "services/cloud/reference_linker.h"
#include "services/cloud/udf_writer.h"
#include "utils/log.h"
#include "utils/sync_threads.h"

#include <QCoroFuture>
#include <QtConcurrent>

namespace zuvo {

namespace {

// Columns that the header insert names. _voucherToPayload sets its row under the same names, so a
// new column has to be added in both places, and in kHeaderUpdates too if a later write is to
// change it.
const char *const kHeaderColumns[] = {"voucher_guid",
                                      "company_guid",
                                      "master_id",
                                      "alter_id",
                                      "voucher_key",
                                      "voucher_retain_key",
                                      "date",
                                      "effective_date",
                                      "voucher_type",
                                      "voucher_type_guid",
                                      "voucher_number",
                                      "voucher_number_series",
                                      "persisted_view",
                                      "party_ledger_name",
                                      "party_ledger_guid",
                                      "party_gstin",
                                      "party_pincode",
                                      "consignee_ledger_name",
                                      "consignee_pincode",
                                      "consignee_gstin",
                                      "is_delivery_same_consignee",
                                      "is_dispatch_same_consignor",
                                      "amount",
                                      "total_amount",
                                      "discount",
                                      "gst_registration_type",
                                      "place_of_supply",
                                      "state_name",
                                      "country_of_residence",
                                      "e_way_bill_no",
                                      "e_way_bill_date",
                                      "narration",
                                      "reference",
                                      "is_deleted",
                                      "is_cancelled",
                                      "is_invoice",
                                      "is_optional",
                                      "has_discounts",
                                      "is_deemed_positive",
                                      "created_at",
                                      "updated_at"};

// Columns overwritten when the voucher_guid is already stored. A column that is only in
// kHeaderColumns is written with the first insert and then keeps its value, as created_at does.
// voucher_type_guid and party_ledger_guid are in this list, so an unlinked row sets them back to
// null and the voucher has to be linked again after such a write.
const char *const kHeaderUpdates[] = {"alter_id",
                                      "voucher_key",
                                      "voucher_retain_key",
                                      "date",
                                      "effective_date",
                                      "voucher_type",
                                      "voucher_type_guid",
                                      "voucher_number",
                                      "voucher_number_series",
                                      "persisted_view",
                                      "party_ledger_name",
                                      "party_ledger_guid",
                                      "party_gstin",
                                      "amount",
                                      "total_amount",
                                      "discount",
                                      "gst_registration_type",
                                      "place_of_supply",
                                      "state_name",
                                      "country_of_residence",
                                      "e_way_bill_no",
                                      "e_way_bill_date",
                                      "narration",
                                      "reference",
                                      "is_deleted",
                                      "is_cancelled",
                                      "is_invoice",
                                      "is_optional",
                                      "has_discounts",
                                      "is_deemed_positive",
                                      "updated_at"};

CloudInsertSpec makeHeaderSpec()
{
    CloudInsertSpec s;
    s.table = QStringLiteral("vouchers");
    s.batchSize = 1000;
    s.tag = QString::fromLatin1(log::kCloudVouchers);
    for (const char *c : kHeaderColumns) {
        CloudColumn col{QString::fromLatin1(c), CloudValue(), false};
        const QString &n = col.name;
        col.integerRule = n == QLatin1String("alter_id") || n == QLatin1String("voucher_key") ||
                          n == QLatin1String("voucher_retain_key");
        // Flags that a row lacks are stored as 0. The prefix finds is_deleted or is_invoice;
        // has_discounts lacks it and is named by itself, as any further flag outside the pattern
        // would have to be.
        if (n.startsWith(QLatin1String("is_")) || n == QLatin1String("has_discounts"))
            col.fallback = 0;
        s.columns.push_back(col);
    }
    // arg() fills both places of %1, so date becomes "date = EXCLUDED.date", where EXCLUDED is the
    // row PostgreSQL could not insert.
    QStringList updates;
    for (const char *c : kHeaderUpdates)
        updates << QStringLiteral("%1 = EXCLUDED.%1").arg(QLatin1String(c));
    // The target is voucher_guid alone, so the table needs a unique index or primary key on just
    // that column.
    s.conflict =
        QStringLiteral("ON CONFLICT (voucher_guid) DO UPDATE SET ") + updates.join(QStringLiteral(", "));
    s.newInFreshCopy = true;
    return s;
}

// Builds the insert for one kind of line. No conflict clause is set, since syncLines replaces a
// voucher's lines instead of updating them one by one. The columns have to carry the names that
// _voucherToPayload uses for the same kind of row.
CloudInsertSpec makeLineSpec(VoucherWriter::Lines lines)
{
    CloudInsertSpec s;
    s.batchSize = 1000;
    // Adds columns in the order given. Only the prefix is_ is tested, so is_party_ledger falls
    // back to 0 while amount gets no fallback here.
    auto cols = [&](std::initializer_list<const char *> names) {
        for (const char *n : names) {
            CloudColumn c{QString::fromLatin1(n), CloudValue(), false};
            if (c.name.startsWith(QLatin1String("is_")))
                c.fallback = 0;
            s.columns.push_back(c);
        }
    };
    switch (lines) {
    case VoucherWriter::Lines::Ledger:
        s.table = QStringLiteral("voucher_ledger_entries");
        s.tag = QString::fromLatin1(log::kCloudLedger);
        s.progressLines = true;
        cols({"voucher_guid", "company_guid", "ledger_name", "ledger_guid", "amount", "is_party_ledger",
              "is_deemed_positive", "bill_name", "bill_amount", "bill_date", "bill_type", "instrument_number",
              "instrument_date", "transaction_type", "cost_center_name", "cost_center_amount",
              "is_accounting_allocation"});
        break;
    case VoucherWriter::Lines::Inventory:
        s.table = QStringLiteral("voucher_inventory_entries");
        s.tag = QString::fromLatin1(log::kCloudInventory);
        s.progressLines = true;
        cols({"voucher_guid",
              "company_guid",
              "stock_item_name",
              "stock_item_guid",
              "rate",
              "amount",
              "actual_qty",
              "billed_qty",
              "discount",
              "discount_percent",
              "gst_rate",
              "cgst_amount",
              "sgst_amount",
              "igst_amount",
              "cess_amount",
              "hsn_code",
              "hsn_description",
              "unit",
              "alternate_unit",
              "tracking_number",
              "order_number",
              "indent_number",
              "is_deemed_positive"});
        break;
    case VoucherWriter::Lines::Batch:
        s.table = QStringLiteral("voucher_batch_allocations");
        s.tag = QString::fromLatin1(log::kCloudVouchers);
        cols({"voucher_guid",
              "company_guid",
              "godown_name",
              "godown_guid",
              "stock_item_name",
              "stock_item_guid",
              "batch_name",
              "amount",
              "actual_qty",
              "billed_qty",
              "batch_id",
              "tracking_number",
              "mfg_date",
              "expiry_date",
              "batch_rate",
              "destination_godown_name",
              "destination_godown_guid",
              "order_number",
              "order_due_date",
              "is_deemed_positive"});
        break;
    case VoucherWriter::Lines::Bill:
        s.table = QStringLiteral("voucher_bill_allocations");
        s.tag = QString::fromLatin1(log::kCloudVouchers);
        s.parentIndexByCompany = true; // idx_vba_voucher is (company_guid, voucher_guid)
        cols({"voucher_guid", "company_guid", "ledger_guid", "ledger_name", "bill_name", "bill_type",
              "amount", "bill_date", "bill_credit_period"});
        // An allocation that Tally gave no amount is stored as 0: the column is NOT NULL.
        for (auto &c : s.columns)
            if (c.name == QLatin1String("amount"))
                c.fallback = 0.0;
        break;
    }
    return s;
}

// A flag the voucher does not carry is stored as false, so an absent value and a plain No cannot
// be told apart in the database.
CloudValue flagOf(const std::optional<bool> &flag)
{
    return CloudValue::flag(flag.value_or(false));
}

QString stamp()
{
    return CloudText::localStamp();
}

} // namespace

const CloudInsertSpec &VoucherWriter::headerSpec()
{
    // Built on first use and then kept, so references to it stay valid. sliceRows asks for it from
    // a pool thread; C++ lets only one thread run the initialisation while others wait.
    static const CloudInsertSpec s = makeHeaderSpec();
    return s;
}

const CloudInsertSpec &VoucherWriter::lineSpec(Lines lines)
{
    // Indexed by the enum's number, so the entries have to stand in the order of Lines, counted
    // from 0. A new kind needs its place here and a case in makeLineSpec.
    static const CloudInsertSpec specs[] = {makeLineSpec(Lines::Ledger), makeLineSpec(Lines::Inventory),
                                            makeLineSpec(Lines::Batch), makeLineSpec(Lines::Bill)};
    return specs[int(lines)];
}

// Flattens one voucher into rows for all its tables, without changing the voucher or using the
// database. Nested lists become flat ones: a ledger entry with three bills gives one ledger row
// and up to three bill rows, and an inventory entry with two batches gives one inventory row and
// two batch rows. Each row carries the voucher's GUID, the key by which lines are later replaced.
VoucherPayload VoucherWriter::_voucherToPayload(const Voucher &v, const QString &companyGuid)
{
    VoucherPayload p;
    CloudRow &h = p.voucher;
    h.set(QStringLiteral("voucher_guid"), v.voucher_guid);
    h.set(QStringLiteral("company_guid"), companyGuid);
    h.set(QStringLiteral("master_id"), v.master_id);
    h.set(QStringLiteral("alter_id"), v.alter_id);
    h.set(QStringLiteral("voucher_key"), CloudValue(v.voucher_key));
    h.set(QStringLiteral("voucher_retain_key"), CloudValue(v.voucher_retain_key));
    h.set(QStringLiteral("date"), v.date);
    h.set(QStringLiteral("effective_date"), v.effective_date);
    h.set(QStringLiteral("voucher_type"), v.voucher_type);
    // The model gives only names for masters. This column and the GUIDs of the party, ledgers,
    // stock items and godowns start as null; ReferenceNames::link or ReferenceLinker::resolve
    // deals with them later.
    h.set(QStringLiteral("voucher_type_guid"), CloudValue());
    h.set(QStringLiteral("voucher_number"), v.voucher_number);
    h.set(QStringLiteral("voucher_number_series"), v.voucher_number_series);
    h.set(QStringLiteral("persisted_view"), v.persisted_view);
    h.set(QStringLiteral("party_ledger_name"), v.party_ledger_name);
    h.set(QStringLiteral("party_ledger_guid"), CloudValue());
    h.set(QStringLiteral("party_gstin"), v.party_gstin);
    h.set(QStringLiteral("party_pincode"), v.party_pincode);
    h.set(QStringLiteral("consignee_ledger_name"), v.consignee_ledger_name);
    h.set(QStringLiteral("consignee_pincode"), v.consignee_pincode);
    h.set(QStringLiteral("consignee_gstin"), v.consignee_gstin);
    h.set(QStringLiteral("is_delivery_same_consignee"), flagOf(v.is_delivery_same_consignee));
    h.set(QStringLiteral("is_dispatch_same_consignor"), flagOf(v.is_dispatch_same_consignor));
    h.set(QStringLiteral("amount"), CloudValue(v.amount));
    h.set(QStringLiteral("total_amount"), CloudValue(v.total_amount));
    h.set(QStringLiteral("discount"), CloudValue(v.discount));
    h.set(QStringLiteral("gst_registration_type"), v.gst_registration_type);
    h.set(QStringLiteral("place_of_supply"), v.place_of_supply);
    h.set(QStringLiteral("state_name"), v.state_name);
    h.set(QStringLiteral("country_of_residence"), v.country_of_residence);
    h.set(QStringLiteral("e_way_bill_no"), v.e_way_bill_no);
    h.set(QStringLiteral("e_way_bill_date"), v.e_way_bill_date);
    h.set(QStringLiteral("narration"), v.narration);
    h.set(QStringLiteral("reference"), v.reference);
    h.set(QStringLiteral("is_deleted"), CloudValue::flag(v.is_deleted));
    h.set(QStringLiteral("is_cancelled"), CloudValue::flag(v.is_cancelled));
    h.set(QStringLiteral("is_invoice"), CloudValue::flag(v.is_invoice));
    h.set(QStringLiteral("is_optional"), flagOf(v.is_optional));
    h.set(QStringLiteral("has_discounts"), flagOf(v.has_discounts));
    h.set(QStringLiteral("is_deemed_positive"), flagOf(v.is_deemed_positive));
    // Taken when the row is built, which for a slice made ahead can be before its write begins.
    h.set(QStringLiteral("updated_at"), stamp());

    const QString guid = v.voucher_guid;
    for (const LedgerEntry &e : v.ledger_entries) {
        p.ledgerEntries.push_back(
            {{QStringLiteral("voucher_guid"), guid},
             {QStringLiteral("company_guid"), companyGuid},
             {QStringLiteral("ledger_name"), e.ledger_name},
             {QStringLiteral("ledger_guid"), CloudValue()},
             {QStringLiteral("amount"), e.amount},
             {QStringLiteral("is_party_ledger"), CloudValue::flag(e.is_party_ledger)},
             {QStringLiteral("is_deemed_positive"), flagOf(e.is_deemed_positive)},
             {QStringLiteral("bill_name"), e.bill_name},
             {QStringLiteral("bill_amount"), CloudValue(e.bill_amount)},
             {QStringLiteral("bill_date"), e.bill_date},
             {QStringLiteral("bill_type"), e.bill_type},
             {QStringLiteral("instrument_number"), e.instrument_number},
             {QStringLiteral("instrument_date"), e.instrument_date},
             {QStringLiteral("transaction_type"), e.transaction_type},
             {QStringLiteral("cost_center_name"), e.cost_center_name},
             {QStringLiteral("cost_center_amount"), CloudValue(e.cost_center_amount)},
             {QStringLiteral("is_accounting_allocation"), CloudValue::flag(e.is_accounting_allocation)}});
        for (const BillAllocation &b : e.bill_allocations) {
            // An allocation without a bill name gives no bill row; the ledger row above is kept
            // all the same.
            if (b.bill_name.isEmpty())
                continue;
            // The ledger name comes from the enclosing entry. It is what ties the bill to its
            // ledger, as the ledger row has no id to refer to.
            p.billAllocations.push_back({{QStringLiteral("voucher_guid"), guid},
                                         {QStringLiteral("company_guid"), companyGuid},
                                         {QStringLiteral("ledger_guid"), CloudValue()},
                                         {QStringLiteral("ledger_name"), e.ledger_name},
                                         {QStringLiteral("bill_name"), b.bill_name},
                                         {QStringLiteral("bill_type"), b.bill_type},
                                         {QStringLiteral("amount"), CloudValue(b.bill_amount)},
                                         {QStringLiteral("bill_date"), b.bill_date},
                                         {QStringLiteral("bill_credit_period"), b.bill_credit_period}});
        }
    }
    for (const InventoryEntry &i : v.inventory_entries) {
        p.inventoryEntries.push_back({{QStringLiteral("voucher_guid"), guid},
                                      {QStringLiteral("company_guid"), companyGuid},
                                      {QStringLiteral("stock_item_name"), i.stock_item_name},
                                      {QStringLiteral("stock_item_guid"), CloudValue()},
                                      {QStringLiteral("rate"), i.rate},
                                      {QStringLiteral("amount"), i.amount},
                                      {QStringLiteral("actual_qty"), i.actual_qty},
                                      {QStringLiteral("billed_qty"), i.billed_qty},
                                      {QStringLiteral("discount"), CloudValue(i.discount)},
                                      {QStringLiteral("discount_percent"), CloudValue(i.discount_percent)},
                                      {QStringLiteral("gst_rate"), CloudValue(i.gst_rate)},
                                      {QStringLiteral("cgst_amount"), CloudValue(i.cgst_amount)},
                                      {QStringLiteral("sgst_amount"), CloudValue(i.sgst_amount)},
                                      {QStringLiteral("igst_amount"), CloudValue(i.igst_amount)},
                                      {QStringLiteral("cess_amount"), CloudValue(i.cess_amount)},
                                      {QStringLiteral("hsn_code"), i.hsn_code},
                                      {QStringLiteral("hsn_description"), i.hsn_description},
                                      {QStringLiteral("unit"), i.unit},
                                      {QStringLiteral("alternate_unit"), i.alternate_unit},
                                      {QStringLiteral("tracking_number"), i.tracking_number},
                                      {QStringLiteral("order_number"), i.order_number},
                                      {QStringLiteral("indent_number"), i.indent_number},
                                      {QStringLiteral("is_deemed_positive"), flagOf(i.is_deemed_positive)}});
        // A batch row takes the stock item's name from its inventory entry; the godown,
        // quantities, amount and sign flag are the batch's own.
        for (const BatchAllocation &b : i.batch_allocations)
            p.batchAllocations.push_back(
                {{QStringLiteral("voucher_guid"), guid},
                 {QStringLiteral("company_guid"), companyGuid},
                 {QStringLiteral("godown_name"), b.godown_name},
                 {QStringLiteral("godown_guid"), CloudValue()},
                 {QStringLiteral("stock_item_name"), i.stock_item_name},
                 {QStringLiteral("stock_item_guid"), CloudValue()},
                 {QStringLiteral("batch_name"), b.batch_name},
                 {QStringLiteral("amount"), b.amount},
                 {QStringLiteral("actual_qty"), b.actual_qty},
                 {QStringLiteral("billed_qty"), b.billed_qty},
                 {QStringLiteral("batch_id"), b.batch_id},
                 {QStringLiteral("tracking_number"), b.tracking_number},
                 {QStringLiteral("mfg_date"), b.mfg_date},
                 {QStringLiteral("expiry_date"), b.expiry_date},
                 {QStringLiteral("batch_rate"), CloudValue(b.batch_rate)},
                 {QStringLiteral("destination_godown_name"), b.destination_godown_name},
                 {QStringLiteral("destination_godown_guid"), CloudValue()},
                 {QStringLiteral("order_number"), b.order_number},
                 {QStringLiteral("order_due_date"), b.order_due_date},
                 {QStringLiteral("is_deemed_positive"), flagOf(b.is_deemed_positive)}});
    }
    // parent_guid is the voucher's GUID whatever parent_table a value names, because syncUdfs
    // replaces values by parent_guid and writeSlice hands it voucher GUIDs.
    for (const UdfValue &u : v.udf_values)
        p.udfValues.push_back({{QStringLiteral("company_guid"), companyGuid},
                               {QStringLiteral("parent_table"), u.parent_table},
                               {QStringLiteral("parent_guid"), guid},
                               {QStringLiteral("udf_name"), u.udf_name},
                               {QStringLiteral("udf_value"), u.udf_value},
                               {QStringLiteral("udf_index"), CloudValue(u.udf_index)},
                               {QStringLiteral("value_seq"), u.value_seq}});
    return p;
}

QCoro::Task<CloudWriteResult> VoucherWriter::syncVouchers(CloudDatabase &db, std::vector<CloudRow> rows,
                                                          CompanySchema schema)
{
    // Comes before the check for empty input, so a call without rows still runs the migrations.
    co_await db._ensureSyncMigrations(schema.name());
    if (rows.empty())
        co_return CloudWriteResult();
    // Duplicates have to go first: PostgreSQL refuses an ON CONFLICT DO UPDATE that meets the same
    // voucher_guid twice in one statement. syncVoucherModels has already removed them from its
    // models, but this method can also be called directly with rows.
    co_return co_await CloudBatchWriter::insert(
        db, schema, headerSpec(),
        CloudBatchWriter::dedupeBy(std::move(rows), QStringLiteral("voucher_guid")));
}

QCoro::Task<CloudWriteResult> VoucherWriter::syncVouchers(CloudDatabase &db, std::vector<CloudRow> rows,
                                                          QString companyGuid)
{
    const CompanySchema schema = co_await db.readyCompanySchema(companyGuid);
    co_return co_await syncVouchers(db, std::move(rows), schema);
}

// Replaces one kind of line. A GUID in voucherGuids that has no rows loses the lines stored for
// it, which is how a voucher's removed lines disappear. This is no coroutine itself but hands back
// the task of replaceChildren; spec refers to a static object, so it stays valid for as long as
// that task runs.
QCoro::Task<CloudWriteResult> VoucherWriter::syncLines(CloudDatabase &db, Lines lines,
                                                       std::vector<CloudRow> rows, CompanySchema schema,
                                                       QStringList voucherGuids)
{
    const CloudInsertSpec &spec = lineSpec(lines);
    CloudBatchWriter::ChildLines words;
    if (spec.progressLines)
        words = {QStringLiteral("guids"), QStringLiteral("rows")};
    return CloudBatchWriter::replaceChildren(db, std::move(schema), spec, QStringLiteral("voucher_guid"),
                                             std::move(rows), std::move(voucherGuids), std::move(words));
}

QCoro::Task<CloudWriteResult> VoucherWriter::syncLines(CloudDatabase &db, Lines lines,
                                                       std::vector<CloudRow> rows, QString companyGuid,
                                                       QStringList voucherGuids)
{
    const CompanySchema schema = co_await db.readyCompanySchema(companyGuid);
    co_return co_await syncLines(db, lines, std::move(rows), schema, std::move(voucherGuids));
}

namespace {

// One slice's rows of every kind, and the vouchers whose lines they replace.
struct SliceRows
{
    // Holds every voucher of the slice, also those without lines; the rows alone could not tell
    // which vouchers have lost theirs.
    QStringList guids;
    std::vector<CloudRow> headers, ledger, inventory, batch, bill, udf;
};

// Moves the rows out. The source keeps its size but holds moved-from rows, so the caller should
// only drop it afterwards, as takeRows does with each payload.
void append(std::vector<CloudRow> &to, std::vector<CloudRow> &from)
{
    for (auto &r : from)
        to.push_back(std::move(r));
}

// The rows of vouchers [from, to); each voucher is dropped once its rows are made.
SliceRows takeRows(std::vector<Voucher> &vouchers, size_t from, size_t to, const QString &companyGuid)
{
    SliceRows rows;
    rows.headers.reserve(to - from);
    rows.guids.reserve(qsizetype(to - from));
    for (size_t i = from; i < to; ++i) {
        VoucherPayload p = VoucherWriter::_voucherToPayload(vouchers[i], companyGuid);
        rows.guids << vouchers[i].voucher_guid;
        // Releases the voucher's data once it is converted, so that models and rows do not pile up
        // together. The GUID has to be read first. The element is emptied rather than erased, as
        // erasing would shift the indices that this slice and later ones count by.
        vouchers[i] = Voucher();
        rows.headers.push_back(std::move(p.voucher));
        append(rows.ledger, p.ledgerEntries);
        append(rows.inventory, p.inventoryEntries);
        append(rows.batch, p.batchAllocations);
        append(rows.bill, p.billAllocations);
        append(rows.udf, p.udfValues);
    }
    log::line(log::kCloudVouchers,
              QStringLiteral("counts: headers=%1 ledger=%2 inv=%3 batch=%4 bill=%5 udf=%6 %7")
                  .arg(rows.headers.size())
                  .arg(rows.ledger.size())
                  .arg(rows.inventory.size())
                  .arg(rows.batch.size())
                  .arg(rows.bill.size())
                  .arg(rows.udf.size())
                  .arg(stamp()));
    return rows;
}

// A slice's rows, linked to the masters when the names are given; held by pointer, as a future
// hands out copies of its result.
std::shared_ptr<SliceRows> sliceRows(std::vector<Voucher> *vouchers, size_t from, size_t to,
                                     QString companyGuid, const ReferenceNames *names)
{
    using Lines = VoucherWriter::Lines;
    // Runs on a pool thread: the vector has to outlive the task, and nothing else may resize it or
    // touch elements [from, to) meanwhile.
    auto rows = std::make_shared<SliceRows>(takeRows(*vouchers, from, to, companyGuid));
    // Without names the master GUIDs stay null here. The table names come from the specs, so
    // linking and writing use the same ones. The user-defined rows are left out, as they have no
    // master GUID column to fill.
    if (names) {
        names->link(VoucherWriter::headerSpec().table, rows->headers);
        names->link(VoucherWriter::lineSpec(Lines::Ledger).table, rows->ledger);
        names->link(VoucherWriter::lineSpec(Lines::Inventory).table, rows->inventory);
        names->link(VoucherWriter::lineSpec(Lines::Batch).table, rows->batch);
        names->link(VoucherWriter::lineSpec(Lines::Bill).table, rows->bill);
    }
    return rows;
}

// Stores one slice table by table and adds up the results. Headers go last: when writing any kind
// of line throws, the slice's headers are not written, so a stored header does not get its new
// alter_id ahead of its lines.
QCoro::Task<CloudWriteResult> writeSlice(CloudDatabase &db, UdfCatalogue &catalogue, SliceRows rows,
                                         CompanySchema schema)
{
    using Lines = VoucherWriter::Lines;
    // Only the row lists are moved out below; guids has to stay whole, as every call but the last
    // needs it. rows is a by-value parameter, so this reference stays valid through each co_await.
    const QStringList &guids = rows.guids;
    CloudWriteResult result;
    // Every voucher of the slice gets all its kinds of lines replaced, also those it no longer has.
    result += co_await VoucherWriter::syncLines(db, Lines::Ledger, std::move(rows.ledger), schema, guids);
    result +=
        co_await VoucherWriter::syncLines(db, Lines::Inventory, std::move(rows.inventory), schema, guids);
    result += co_await VoucherWriter::syncLines(db, Lines::Batch, std::move(rows.batch), schema, guids);
    result += co_await VoucherWriter::syncLines(db, Lines::Bill, std::move(rows.bill), schema, guids);
    result += co_await UdfWriter::syncUdfs(db, catalogue, std::move(rows.udf), schema, guids);
    result += co_await VoucherWriter::syncVouchers(db, std::move(rows.headers), schema);
    co_return result;
}

} // namespace

// Writes voucher models in slices, with one slice built ahead. linkOwn asks this call to see to
// the references to masters; when it is false, the rows go out with null master GUIDs. An
// exception from a slice ends the work, and later slices are not written.
QCoro::Task<CloudWriteResult> VoucherWriter::syncVoucherModels(CloudDatabase &db, UdfCatalogue &catalogue,
                                                               std::vector<Voucher> vouchers,
                                                               QString companyGuid, bool linkOwn,
                                                               int sliceVouchers)
{
    if (vouchers.empty())
        co_return CloudWriteResult();
    const CompanySchema schema = co_await db.readyCompanySchema(companyGuid);
    // Whole before slicing: a GUID sent twice is written once, in the later record's content.
    vouchers = dedupeRecords(std::move(vouchers), [](const auto &r) { return r.voucher_guid; });
    // Zero or a negative number means one slice with everything. With 2500 vouchers and 1000 per
    // slice, step is 1000 and the slices are [0, 1000), [1000, 2000) and [2000, 2500).
    const size_t step = sliceVouchers > 0 ? size_t(sliceVouchers) : vouchers.size();
    // Into a fresh copy the rows go linked: the masters are all there before the first voucher, and
    // the run's whole linking pass, which comes after the vouchers, links the masters themselves.
    std::optional<ReferenceNames> names;
    if (linkOwn && db.writesAsFresh(schema)) {
        try {
            names = co_await ReferenceNames::read(db, schema);
        } catch (...) {
            // Failing to read the names does not stop the write: names stays empty, and the
            // vouchers are linked after all slices, as for a copy that is not fresh.
            log::line(log::kFkError, QStringLiteral("reference names not read, linking after the write: ") +
                                         log::redact(log::errorText(std::current_exception())));
        }
    }
    CloudWriteResult result;
    // Gathered only when linkOwn is set and the rows go out unlinked; it is the list handed to
    // ReferenceLinker::resolve at the end.
    QStringList linked;
    // The next slice's rows are made on a sync thread while this one is written; it touches only
    // its own vouchers, and is waited for before the vouchers go.
    const ReferenceNames *linking = names ? &*names : nullptr;
    // Starts the task for the slice at from. The vector and the names are passed as pointers into
    // this frame, so the task must end before the coroutine does; companyGuid is copied. min()
    // cuts the last slice: from 2000 with step 1000 it ends at 2500, not 3000.
    const auto ahead = [&vouchers, &companyGuid, linking, step](size_t from) {
        return QtConcurrent::task(&sliceRows)
            .withArguments(&vouchers, from, std::min(vouchers.size(), from + step), companyGuid, linking)
            .onThreadPool(SyncThreads::pool())
            .withPriority(SyncThreads::kWaitedFor)
            .spawn();
    };
    QFuture<std::shared_ptr<SliceRows>> next = ahead(0);
    // The exception is kept here because C++ allows no co_await inside a catch handler, and the
    // slice being built on the pool has to be awaited before leaving.
    std::exception_ptr failure;
    for (size_t from = 0; from < vouchers.size() && !failure; from += step) {
        // The current task is awaited before the next one starts, so a call has at most one
        // running, and holds the rows of at most two slices: one being written and one being
        // built.
        const std::shared_ptr<SliceRows> rows = co_await next;
        // The size is still the one before slicing, as takeRows empties elements without removing
        // them. At 2000 of 2500, 3000 is past the end, so nothing is started and next stays the
        // finished task.
        if (from + step < vouchers.size())
            next = ahead(from + step);
        // Has to come before writeSlice is called, as the GUIDs are moved out with the rest of the
        // rows.
        if (!names && linkOwn)
            linked += rows->guids;
        try {
            result += co_await writeSlice(db, catalogue, std::move(*rows), schema);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (failure) {
        // A running task still uses vouchers and names in this frame, which the exception would
        // destroy. When the last slice failed, next has already finished and there is nothing to
        // wait for.
        co_await next;
        std::rethrow_exception(failure);
    }
    // Reached only when every slice was written. Rows that went through ReferenceNames::link
    // before the write skip this pass.
    if (linkOwn && !names)
        co_await ReferenceLinker::resolve(db, schema, linked);
    co_return result;
}

} // namespace zuvo
