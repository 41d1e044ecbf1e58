/*
 * Checks what the master writers store for voucher types, groups, godowns, ledgers, stock items,
 * closings and user-defined fields, and what the lookups read back. Models or rows go in through
 * the service, or through MasterWriter where a row must lack a column, and the result is read with
 * plain SQL. Where batching matters, the recorded INSERT statements are counted as well. Several
 * tests write the same records twice, because a second write has to replace child rows rather than
 * add to them. The last tests cover lookups, which must tell "nothing there" from "could not be
 * read".
 */
#include "models/tally/godown.h"
#include "models/tally/group.h"
#include "models/tally/ledger.h"
#include "models/tally/stock_group.h"
#include "models/tally/stock_item.h"
#include "models/tally/stock_item_closing_data.h"
#include "models/tally/voucher_type.h"
#include "services/cloud/cloud_test_support.h"
#include "services/cloud/master_writer.h"
#include "services/cloud/stock_item_writer.h"
#include "support/log_capture.h"
#include "utils/wait_for.h"

using namespace zuvo;
using namespace zuvo::test;

namespace {

class CloudMasterWriters : public CloudDbTest
{
protected:
    // Looks through the recorded statements for INSERTs into one table of this schema and can also
    // give the number of rows in each, in sending order. It covers everything since the list was
    // last cleared.
    int statementsInto(const char *table, QList<int> *rows = nullptr)
    {
        int n = 0;
        // The space after the table name keeps "ledgers" from also matching a longer table name
        // that starts the same way.
        for (const QString &s : statements)
            if (s.startsWith(QStringLiteral("INSERT INTO ") + schema + QLatin1Char('.') +
                             QLatin1String(table) + QLatin1Char(' '))) {
                ++n;
                // Rows are parted by "), (", so a statement with 50 rows has 49 of them, and one
                // is added.
                if (rows)
                    *rows << int(s.count(QStringLiteral("), (")) + 1);
            }
        return n;
    }
};

// Callers count from 1, since an alter_id of 0 would be stored as NULL and the row refused.
VoucherType voucherType(int n)
{
    VoucherType t;
    t.name = QStringLiteral("Type %1").arg(n);
    t.voucher_type_guid = QStringLiteral("vt-%1").arg(n);
    t.parent = QStringLiteral("Sales");
    t.alter_id = n;
    t.master_id = n;
    t.numbering_method = QStringLiteral("Automatic");
    t.is_active = true;
    return t;
}

TEST_F(CloudMasterWriters, VoucherTypesGoFiftyToAStatementAndABadOneCostsOnlyItself)
{
    std::vector<VoucherType> types;
    for (int i = 1; i <= 120; ++i)
        types.push_back(voucherType(i));
    // Index 60 is the 61st type, which falls into the second statement with types 51 to 100.
    types[60].alter_id = 0; // a NOT NULL column gets NULL: only this row is refused
    const CloudWriteResult r = zuvo::waitFor(service->syncVoucherTypeModels(types, companyGuid));
    QList<int> rows;
    statementsInto("voucher_types", &rows);
    // 50, 50 (refused, then its 50 rows one at a time), 20.
    ASSERT_EQ(rows.size(), 53);
    EXPECT_EQ(rows.first(), 50);
    EXPECT_EQ(rows[1], 50);
    EXPECT_EQ(rows.count(1), 50);
    EXPECT_EQ(rows.last(), 20);
    // The 49 good rows of the refused statement are saved by the one-by-one pass: 50 + 49 + 20 =
    // 119.
    EXPECT_EQ(r.written, 119);
    EXPECT_EQ(r.lost, 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM %1.voucher_types").arg(schema)),
              QStringLiteral("119"));
}

TEST_F(CloudMasterWriters, GroupsStockGroupsAndGodownsRoundTripWithDefaultsAndLinkedParents)
{
    Group root;
    root.group_guid = QStringLiteral("g-root");
    root.company_guid = companyGuid;
    root.name = QStringLiteral("Current Assets");
    Group child = root;
    child.group_guid = QStringLiteral("g-child");
    child.name = QStringLiteral("Cash-in-Hand");
    // The entity at the end must be gone from the stored parent, and the cleaned name must find
    // g-root.
    child.parent = QStringLiteral("Current Assets&#4;");
    child.language_names = {QStringLiteral("Cash-in-Hand")};
    EXPECT_TRUE(zuvo::waitFor(service->syncGroupModels({root, child}, companyGuid)).ok());
    // Both groups came in one call, so the parent link has to be made after the rows are written.
    // A missing part would turn the whole joined text into NULL.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT parent || '|' || parent_guid || '|' || language_names FROM %1.groups "
                              "WHERE group_guid = 'g-child'")
                   .arg(schema)),
        QStringLiteral("Current Assets|g-root|[\"Cash-in-Hand\"]"));

    StockGroup sg;
    sg.stock_group_guid = QStringLiteral("sg-1");
    sg.company_guid = companyGuid;
    sg.name = QStringLiteral("Finished Goods");
    std::vector<CloudRow> rows = {CloudRow::fromJson(sg.toMap())};
    // The copy leaves the is_addable key out altogether, which a row built from the model would
    // not do.
    CloudRow noFlag;
    for (const auto &[k, v] : rows[0].cells())
        if (k != QLatin1String("is_addable"))
            noFlag.set(k, v);
    noFlag.set(QStringLiteral("stock_group_guid"), QStringLiteral("sg-2"));
    // Handed to MasterWriter directly, because the row is not a complete model. The absent flag
    // has to be stored as 1.
    EXPECT_TRUE(zuvo::waitFor(MasterWriter::syncStockGroups(*service, {noFlag}, companyGuid)).ok());
    EXPECT_EQ(scalar(QStringLiteral("SELECT is_addable FROM %1.stock_groups WHERE stock_group_guid = 'sg-2'")
                         .arg(schema)),
              QStringLiteral("1"));

    std::vector<Godown> godowns;
    // One more than fits into a statement of 100, so a second statement with a single row must
    // follow.
    for (int i = 0; i < 101; ++i) {
        Godown g;
        g.godown_guid = QStringLiteral("gd-%1").arg(i);
        g.company_guid = companyGuid;
        g.name = QStringLiteral("Godown %1").arg(i);
        // True for the first godown alone, which makes the sum below 1.
        g.has_no_stock = i == 0;
        godowns.push_back(g);
    }
    EXPECT_TRUE(zuvo::waitFor(service->syncGodownModels(godowns, companyGuid)).ok());
    QList<int> godownRows;
    statementsInto("godowns", &godownRows);
    EXPECT_EQ(godownRows, (QList<int>{100, 1}));
    // A sum over nothing but NULLs is NULL and would blank the whole text, so "1/0" also shows
    // that is_deleted was stored as 0.
    EXPECT_EQ(
        scalar(
            QStringLiteral("SELECT sum(has_no_stock) || '/' || sum(is_deleted) FROM %1.godowns").arg(schema)),
        QStringLiteral("1/0"));
    statements.clear();
    EXPECT_EQ(zuvo::waitFor(service->syncGodownModels({}, companyGuid)).written, 0);
    EXPECT_TRUE(statements.isEmpty()); // an empty list writes nothing and links nothing
}

Ledger ledger(const QString &guid)
{
    Ledger l;
    l.guid = guid;
    l.name = QStringLiteral("Ledger ") + guid;
    l.parent = QStringLiteral("Sundry Debtors");
    l.alter_id = 3;
    // The dates are deliberately not in order: taking the first entry would give 10, while the
    // latest date gives 42.5.
    l.closing_balances = {{QStringLiteral("20240331"), 10.0},
                          {QStringLiteral("20230331"), 5.0},
                          {QStringLiteral("20240630"), 42.5}};
    ContactDetail c;
    c.name = QStringLiteral("Ravi");
    c.phone_number = QStringLiteral("98450 00000");
    // The same contact twice; both are stored, so a ledger has two contact rows.
    l.contacts = {c, c};
    // No amount is set, and it must arrive as NULL rather than as 0.
    BillAllocation opening;
    opening.bill_name = QStringLiteral("OB-1");
    opening.bill_date = QStringLiteral("20240401");
    l.bill_allocations = {opening};
    return l;
}

TEST_F(CloudMasterWriters, LedgersTakeTheLatestClosingAndReplaceTheirChildRowsOnEveryWrite)
{
    Ledger a = ledger(QStringLiteral("A"));
    Ledger b = ledger(QStringLiteral("B"));
    Ledger c = ledger(QStringLiteral("C"));
    // A ledger without closings gets a closing balance of 0, not NULL.
    c.closing_balances.clear();
    EXPECT_TRUE(zuvo::waitFor(service->syncLedgerModels({a, b, c}, companyGuid)).ok());
    EXPECT_EQ(scalar(QStringLiteral(
                         "SELECT string_agg(ledger_guid || '=' || closing_balance, ',' ORDER BY ledger_guid) "
                         "FROM %1.ledgers")
                         .arg(schema)),
              QStringLiteral("A=42.5,B=42.5,C=0"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT opening_amount IS NULL FROM %1.ledger_bill_allocations LIMIT 1")
                         .arg(schema)),
              QStringLiteral("t"));

    // Written again: C now has no contacts, and nothing piles up.
    c.contacts.clear();
    EXPECT_TRUE(zuvo::waitFor(service->syncLedgerModels({a, b, c}, companyGuid)).ok());
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM %1.ledgers").arg(schema)), QStringLiteral("3"));
    // Two contacts each for A and B. C's earlier rows are gone although the new write brought none
    // for it, so old rows are removed per ledger written and not only where new ones arrive.
    EXPECT_EQ(scalar(QStringLiteral(
                         "SELECT string_agg(ledger_guid, '' ORDER BY ledger_guid) FROM %1.ledger_contacts")
                         .arg(schema)),
              QStringLiteral("AABB"));
    // Three closings each for A and B and none for C make 6; appending on the second write would
    // give 12.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM %1.ledger_closing_balances").arg(schema)),
              QStringLiteral("6"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM %1.ledger_bill_allocations").arg(schema)),
              QStringLiteral("3"));
}

StockItem item(const QString &guid)
{
    StockItem s;
    s.guid = guid;
    s.name = QStringLiteral("Item ") + guid;
    s.alter_id = 9;
    // The detail from 2024 is the later one, so 2222 becomes the latest code.
    s.hsn_details = {{QStringLiteral("20230401"), QStringLiteral("1111"), QStringLiteral("old"), QString()},
                     {QStringLiteral("20240401"), QStringLiteral("2222"), QStringLiteral("new"), QString()}};
    GSTDetail gst;
    gst.applicable_from = QStringLiteral("20240401");
    gst.taxability = QStringLiteral("Taxable");
    gst.is_reverse_charge_applicable = true;
    StatewiseGSTDetail karnataka{QStringLiteral("Karnataka"),
                                 {{QStringLiteral("IGST"), QString(), 12.0, 0.0}}};
    // The name has spaces around it and comes after Karnataka, so the entry for all states must be
    // found by its trimmed name and not by its position. Its IGST of 18 wins over Karnataka's 12.
    StatewiseGSTDetail any{QStringLiteral(" Any "),
                           {{QStringLiteral("IGST"), QString(), 18.0, 0.0},
                            {QStringLiteral("CGST"), QString(), 9.0, 0.0},
                            {QStringLiteral("CGST"), QString(), 9.5, 0.0}}};
    gst.statewise_details = {karnataka, any};
    s.gst_details = {gst};
    // The price for "Any" is taken although Kerala's comes first: 120, not 99.
    s.mrp_details = {
        {QStringLiteral("20240101"), {{QStringLiteral("Kerala"), 99.0}, {QStringLiteral("Any"), 120.0}}}};
    s.batch_allocations = {
        {QStringLiteral("Main Location"), QStringLiteral("B1"), QString(), 5.0, -500.0, 100.0}};
    return s;
}

TEST_F(CloudMasterWriters, StockItemsCarryTheirLatestDetailsAndHistoriesAreReplacedPerItem)
{
    // An item with no details at all, to show what the latest_ columns hold then.
    StockItem plain;
    plain.guid = QStringLiteral("plain");
    plain.name = QStringLiteral("Plain");
    EXPECT_TRUE(
        zuvo::waitFor(service->syncStockItemModels({item(QStringLiteral("s1")), plain}, companyGuid)).ok());
    // There is no SGST rate in the data, so that column stays NULL instead of becoming 0.
    EXPECT_EQ(
        query(QStringLiteral("SELECT latest_hsn_code, latest_igst_rate::text, latest_cgst_rate::text, "
                             "COALESCE(latest_sgst_rate::text, 'NULL'), latest_gst_is_reverse_charge::text, "
                             "latest_mrp_rate::text FROM %1.stock_items WHERE stock_item_guid = 's1'")
                  .arg(schema))[0],
        (QStringList{QStringLiteral("2222"), QStringLiteral("18"), QStringLiteral("9.5"),
                     QStringLiteral("NULL"), QStringLiteral("1"), QStringLiteral("120")}));
    // The code and the price are NULL, but the reverse charge flag falls back to 0.
    EXPECT_EQ(
        query(
            QStringLiteral(
                "SELECT COALESCE(latest_hsn_code, 'NULL'), latest_gst_is_reverse_charge::text, "
                "COALESCE(latest_mrp_rate::text, 'NULL') FROM %1.stock_items WHERE stock_item_guid = 'plain'")
                .arg(schema))[0],
        (QStringList{QStringLiteral("NULL"), QStringLiteral("0"), QStringLiteral("NULL")}));
    // One row for each state entry, Karnataka and Any, and not one for each of the four rates.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM %1.stock_item_gst_history").arg(schema)),
              QStringLiteral("2"));

    // The item comes again without any history: its old history rows go.
    StockItem bare = item(QStringLiteral("s1"));
    bare.hsn_details.clear();
    bare.gst_details.clear();
    bare.batch_allocations.clear();
    // Moved far into the past, so that an update which wrote created_at again would show below.
    query(QStringLiteral("UPDATE %1.stock_items SET created_at = '2020-01-01'").arg(schema));
    EXPECT_TRUE(zuvo::waitFor(service->syncStockItemModels({bare}, companyGuid)).ok());
    // The item itself was written again, and that alone must clear its rows in all three child
    // tables.
    for (const char *t : {"stock_item_hsn_history", "stock_item_gst_history", "stock_item_batch_allocation"})
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM %1.%2").arg(schema, QLatin1String(t))),
                  QStringLiteral("0"))
            << t;
    EXPECT_EQ(scalar(QStringLiteral(
                         "SELECT created_at::date::text FROM %1.stock_items WHERE stock_item_guid = 's1'")
                         .arg(schema)),
              QStringLiteral("2020-01-01"));
}

TEST(CloudStockItemRules, LatestDetailsParseIntAndTallyDates)
{
    // Two details with the same date: the first one stays the latest, so a tie does not depend on
    // sorting.
    const std::vector<HSNDetail> same = {{QStringLiteral("20240401"), QStringLiteral("A"), {}, {}},
                                         {QStringLiteral("20240401"), QStringLiteral("B"), {}, {}}};
    EXPECT_EQ(StockItemWriter::_latestHsn(same)->hsn_code, QStringLiteral("A"));
    // No details give a null pointer, so a caller has to test the result before using it.
    EXPECT_EQ(StockItemWriter::_latestHsn({}), nullptr);
    EXPECT_EQ(CloudText::parseInt(CloudValue(QStringLiteral("42"))), 42);
    EXPECT_EQ(CloudText::parseInt(CloudValue(QStringLiteral("4.2"))), std::nullopt);
    // Zero counts as no value, just like text that is not a whole number.
    EXPECT_EQ(CloudText::parseInt(CloudValue(0)), std::nullopt);
    EXPECT_EQ(CloudText::parseInt(CloudValue(7)), 7);
    EXPECT_EQ(CloudText::parseInt(CloudValue(QStringLiteral("null"))), std::nullopt);
    // A floating-point value is not taken as an integer, even when it is whole.
    EXPECT_EQ(CloudText::parseInt(CloudValue(2.0)), std::nullopt);
    EXPECT_EQ(CloudText::parseTallyDate(QStringLiteral("2024-04-01")), std::nullopt);
    // Seven digits are refused; the form needed is eight digits without separators.
    EXPECT_EQ(CloudText::parseTallyDate(QStringLiteral("2024041")), std::nullopt);
    EXPECT_EQ(CloudText::parseTallyDate(QStringLiteral("20240401")), QDate(2024, 4, 1));
    // Month 13 is not refused but carried over, which gives January of the next year.
    EXPECT_EQ(CloudText::parseTallyDate(QStringLiteral("20241301")), QDate(2025, 1, 1));
}

TEST_F(CloudMasterWriters, UserDefinedFieldsReplaceValuesAndCatalogueEachEntryOnce)
{
    zuvo::waitFor(service->_ensureConnection());
    auto value = [&](const char *parent, const char *name, const char *v) {
        return CloudRow{{QStringLiteral("company_guid"), companyGuid},
                        {QStringLiteral("parent_table"), QStringLiteral("vouchers")},
                        {QStringLiteral("parent_guid"), QString::fromLatin1(parent)},
                        {QStringLiteral("udf_name"), QString::fromLatin1(name)},
                        {QStringLiteral("udf_value"), QString::fromLatin1(v)}};
    };
    // Two values under one field name for the same voucher, and one value without a name: three
    // rows, none of which may displace another.
    const std::vector<CloudRow> rows = {value("v1", "Transport", "A"), value("v1", "Transport", "B"),
                                        value("v1", "", "x")};
    // The second round sends the same rows again. Values are replaced, so their count stays 3, and
    // the catalogue already holds its entries, so the flush writes 0.
    for (int round = 0; round < 2; ++round) {
        // Empties the pending descriptions first, so the flush below counts those of this round
        // alone.
        service->resetPendingUdfDescriptions();
        EXPECT_TRUE(zuvo::waitFor(service->syncUdfs(rows, companyGuid)).ok());
        const CloudWriteResult flushed = zuvo::waitFor(service->flushUdfDescriptions(companyGuid));
        EXPECT_EQ(flushed.written, round == 0 ? 3 : 0);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM %1.udf_values").arg(schema)), QStringLiteral("3"));
    // The leading comma comes from an entry with an empty value; "x", whose field has no name, is
    // not in the catalogue.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT string_agg(udf_value, ',' ORDER BY udf_value) FROM %1.udf_descriptions")
                   .arg(schema)),
        QStringLiteral(",A,B"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT value_seq FROM %1.udf_values LIMIT 1").arg(schema)),
              QStringLiteral("0"));
}

TEST_F(CloudMasterWriters, StockClosingReplacesFromTheSinceDateButKeepsMonthsThatFailed)
{
    zuvo::waitFor(service->syncStockItemModels({item(QStringLiteral("s1"))}, companyGuid));
    auto closing = [](const char *date, double value) {
        StockItemClosingData d;
        d.stock_item_guid = QStringLiteral("s1");
        d.closing_value = value;
        d.closing_date = QString::fromLatin1(date);
        return d;
    };
    // No since date here: this call lays down March, April and May for the next one to work on.
    zuvo::waitFor(service->syncStockItemClosingModels(
        {QStringLiteral("s1")}, {closing("20240331", 1), closing("20240430", 2), closing("20240531", 3)},
        companyGuid));
    // From April on (the books start as the company list writes it), with May's request failed.
    const CloudWriteResult r = zuvo::waitFor(service->syncStockItemClosingModels(
        {QStringLiteral("s1"), QStringLiteral("no-rows")}, {closing("20240430", 20), closing("20240630", 40)},
        companyGuid, QStringLiteral("2024-04-01"), {QStringLiteral("20240531")}));
    EXPECT_TRUE(r.ok());
    // March lies before the since date and keeps 1. April is replaced with 20. May is listed as
    // failed, so its old 3 stays rather than being deleted for want of new data. June is added
    // with 40. The dashes in the since date must not disturb the comparison with the stored
    // eight-digit dates.
    EXPECT_EQ(scalar(QStringLiteral(
                         "SELECT string_agg(closing_date || '=' || closing_value, ',' ORDER BY closing_date) "
                         "FROM %1.stock_item_closing_balance")
                         .arg(schema)),
              QStringLiteral("20240331=1,20240430=20,20240531=3,20240630=40"));

    // The first row names a known item but no batch; the second names an unknown item with a
    // batch. The godown exists for neither.
    std::vector<CloudRow> godownRows = {{{QStringLiteral("stock_item_name"), QStringLiteral("Item s1")},
                                         {QStringLiteral("godown_name"), QStringLiteral("Nowhere")},
                                         {QStringLiteral("quantity"), 5.0},
                                         {QStringLiteral("as_on_date"), QStringLiteral("20240430")}},
                                        {{QStringLiteral("stock_item_name"), QStringLiteral("Unknown")},
                                         {QStringLiteral("godown_name"), QStringLiteral("Nowhere")},
                                         {QStringLiteral("batch_name"), QStringLiteral("B7")},
                                         {QStringLiteral("as_on_date"), QStringLiteral("20240430")}}};
    EXPECT_TRUE(zuvo::waitFor(service->saveGodownStockClosing(godownRows, companyGuid)).ok());
    // Unknown names leave the guid empty and do not cost the row. A missing batch name becomes
    // "Primary Batch", while a given one is kept.
    EXPECT_EQ(
        query(QStringLiteral("SELECT stock_item_guid, godown_guid, batch_name FROM %1.godown_stock_closing "
                             "ORDER BY stock_item_name")
                  .arg(schema)),
        (std::vector<QStringList>{{QStringLiteral("s1"), QString(), QStringLiteral("Primary Batch")},
                                  {QString(), QString(), QStringLiteral("B7")}}));
}

TEST_F(CloudMasterWriters, LookupsReadTheHighestAlterIdTheVouchersWithoutLinesAndItemNames)
{
    zuvo::waitFor(service->checkSchemaExists(schema));
    EXPECT_EQ(zuvo::waitFor(service->getMaxAlterId(companyGuid, QStringLiteral("stock_items"))), 0);
    // The rows differ in what may go wrong: "b" has no deleted flag, "c" shares its name with "a"
    // and has no alter_id, and "d" is deleted.
    for (const auto &[guid, alter, name, deleted] :
         std::vector<std::tuple<const char *, CloudValue, const char *, CloudValue>>{
             {"a", 5, "Bolt", 0},
             {"b", 17, "Nut", CloudValue()},
             {"c", CloudValue(), "Bolt", 0},
             {"d", 3, "Gone", 1}})
        query(QStringLiteral(
                  "INSERT INTO %1.stock_items (stock_item_guid, company_guid, name, alter_id, is_deleted) "
                  "VALUES ($1, $2, $3, $4, $5)")
                  .arg(schema),
              {QString::fromLatin1(guid), companyGuid, QString::fromLatin1(name), alter, deleted});
    // The highest of 5, 17 and 3; the NULL of "c" is passed over.
    EXPECT_EQ(zuvo::waitFor(service->getMaxAlterId(companyGuid, QStringLiteral("stock_items"))), 17);
    statements.clear();
    // A space or a leading digit makes no plain table name. Such names give 0 and never reach the
    // server, as the empty statement list shows.
    EXPECT_EQ(zuvo::waitFor(service->getMaxAlterId(companyGuid, QStringLiteral("stock items"))), 0);
    EXPECT_EQ(zuvo::waitFor(service->getMaxAlterId(companyGuid, QStringLiteral("1vouchers"))), 0);
    EXPECT_TRUE(statements.isEmpty());
    const auto names = zuvo::waitFor(service->getStockItemGuidByNameMap(companyGuid));
    // Two entries from four rows: the two Bolts share one, and the deleted item has none.
    EXPECT_EQ(names.size(), 2u);
    EXPECT_EQ(names.count(QStringLiteral("Gone")), 0u);
    // A NULL deleted flag counts as not deleted.
    EXPECT_EQ(names.at(QStringLiteral("Nut")), QStringLiteral("b"));

    for (const char *v : {"with-line", "bare", "bare-cancelled"})
        query(QStringLiteral("INSERT INTO %1.vouchers (voucher_guid, company_guid, master_id, date, "
                             "voucher_type, voucher_number, "
                             "is_cancelled) VALUES ($1, $2, 1, '20240401', 'Sales', '1', $3)")
                  .arg(schema),
              {QString::fromLatin1(v), companyGuid,
               QString::fromLatin1(v).endsWith(QLatin1String("cancelled")) ? 1 : 0});
    query(QStringLiteral(
              "INSERT INTO %1.voucher_ledger_entries (voucher_guid, company_guid, ledger_name, amount) "
              "VALUES ('with-line', $1, 'Cash', 1)")
              .arg(schema),
          {companyGuid});
    // A cancelled voucher without lines is left out, so "bare" is the one reported.
    EXPECT_EQ(zuvo::waitFor(service->getVoucherGuidsMissingEntries(companyGuid)),
              QStringList{QStringLiteral("bare")});
}

TEST_F(CloudMasterWriters, ALookupThatCannotBeReadIsLoggedAndThrownNeverReadAsNothing)
{
    zuvo::waitFor(service->checkSchemaExists(schema));
    // The schema is otherwise complete, so the lookup of vouchers without lines fails on this
    // table alone.
    query(QStringLiteral("DROP TABLE %1.voucher_ledger_entries CASCADE").arg(schema), {});
    // Created after the preparation, so it holds the lines written by the two lookups.
    LogCapture log;
    // 0 would fetch every record again as new, and an empty list would skip the reconciliation.
    EXPECT_ANY_THROW(zuvo::waitFor(service->getMaxAlterId(companyGuid, QStringLiteral("no_such_table"))));
    EXPECT_ANY_THROW(zuvo::waitFor(service->getVoucherGuidsMissingEntries(companyGuid)));
    EXPECT_EQ(log.lines
                  .filter(QStringLiteral("[INCR] highest alter_id of ") + schema +
                          QStringLiteral(".no_such_table not read: "))
                  .size(),
              1)
        << log.lines.join(QLatin1Char('\n')).toStdString();
    // Logged once, with the schema named, in addition to the exception that the caller gets.
    EXPECT_EQ(log.lines
                  .filter(QStringLiteral("[SYNC] vouchers without lines in ") + schema +
                          QStringLiteral(" not read: "))
                  .size(),
              1);
}

} // namespace
