/*
 * Checks that vouchers and their lines are written in bounded batches, that a resend replaces
 * lines instead of adding to them, and that one bad row does not cost the rest of its batch.
 * Vouchers come from makeVoucher and go through syncVoucherModels, except for one test that calls
 * the line writer directly. The tables are then read back with SQL. Recorded statements and log
 * lines show how the work was split, so tests that measure a second call clear them first.
 */
#include "models/tally/voucher.h"
#include "services/cloud/cloud_test_support.h"
#include "services/cloud/voucher_writer.h"
#include "utils/wait_for.h"

using namespace zuvo;
using namespace zuvo::test;

namespace {

// With stock a voucher gives one header, two ledger lines and one row each of bill, inventory,
// batch and field value; without it only the header, the ledger lines and the bill. The GUID
// depends on n alone, so a second call with the same n and no stock serves as an edited version of
// the same voucher.
Voucher makeVoucher(int n, bool withStock = true)
{
    Voucher v;
    v.voucher_guid = QStringLiteral("v-%1").arg(n);
    v.master_id = n;
    v.alter_id = n;
    v.date = QStringLiteral("20240415");
    v.voucher_type = QStringLiteral("Sales");
    v.voucher_number = QString::number(n);
    v.party_ledger_name = QStringLiteral("Acme Traders");
    LedgerEntry party;
    party.ledger_name = QStringLiteral("Acme Traders");
    // The two ledger lines balance, -118 against 118, and the stock line agrees with them: 2 Nos
    // at 59.00.
    party.amount = -118.0;
    party.is_party_ledger = true;
    BillAllocation bill;
    bill.bill_name = QStringLiteral("INV-%1").arg(n);
    bill.bill_amount = -118.0;
    bill.bill_date = QStringLiteral("20240415");
    party.bill_allocations.push_back(bill);
    BillAllocation unnamed; // no name: no row
    unnamed.bill_amount = 5.0;
    party.bill_allocations.push_back(unnamed);
    LedgerEntry sales;
    sales.ledger_name = QStringLiteral("Sales");
    sales.amount = 118.0;
    // The entries are copied here, so the bills have to be attached to the party line before this
    // point.
    v.ledger_entries = {party, sales};
    if (withStock) {
        InventoryEntry line;
        line.stock_item_name = QStringLiteral("Widget");
        line.rate = QStringLiteral("59.00/Nos");
        line.amount = 118.0;
        line.actual_qty = line.billed_qty = QStringLiteral("2 Nos");
        BatchAllocation batch;
        batch.godown_name = QStringLiteral("Main Location");
        batch.batch_name = QStringLiteral("Primary Batch");
        batch.amount = 118.0;
        line.batch_allocations.push_back(batch);
        v.inventory_entries.push_back(line);
        // The field value belongs to the stock variant too, which is why tests that resend without
        // stock also expect udf_values to be emptied.
        UdfValue udf;
        udf.parent_table = QStringLiteral("vouchers");
        udf.udf_name = QStringLiteral("Transport");
        udf.udf_value = QStringLiteral("Road");
        v.udf_values.push_back(udf);
    }
    return v;
}

class CloudVoucherWriter : public CloudDbTest
{
protected:
    QString count(const char *table)
    {
        // The result is text, so it is compared with strings such as "2500".
        return scalar(QStringLiteral("SELECT count(*) FROM %1.%2").arg(schema, QLatin1String(table)));
    }
};

TEST_F(CloudVoucherWriter, TwentyFiveHundredVouchersGoOutInHeaderStatementsOf1000_1000And500)
{
    std::vector<Voucher> vouchers;
    for (int i = 1; i <= 2500; ++i)
        vouchers.push_back(makeVoucher(i));
    const CloudWriteResult r = zuvo::waitFor(service->syncVoucherModels(vouchers, companyGuid));
    EXPECT_EQ(r.lost, 0);
    // 2,500 headers, 5,000 ledger lines, 2,500 each of inventory, batch, bill and field rows.
    EXPECT_EQ(r.written, 2500 + 5000 + 4 * 2500);

    QList<int> headerRows;
    for (const QString &s : statements) {
        if (!s.startsWith(QStringLiteral("INSERT INTO ") + schema + QStringLiteral(".vouchers ")))
            continue;
        // Rows of one statement are separated by "), (", so 1000 rows show 999 separators.
        const int rows = int(s.count(QStringLiteral("), (")) + 1);
        headerRows << rows;
        EXPECT_TRUE(s.contains(QStringLiteral("($1, $2,")));
        // A header row takes 41 parameters, so the last one in a statement of 1000 rows is $41000.
        // PostgreSQL accepts at most 65535 parameters in one statement; a wider row or a larger
        // batch has to stay below that.
        EXPECT_TRUE(s.contains(QStringLiteral("$%1)").arg(rows * 41)))
            << "placeholders run across the statement";
        EXPECT_FALSE(s.contains(QStringLiteral("$%1)").arg(rows * 41 + 1)));
    }
    EXPECT_EQ(headerRows, (QList<int>{1000, 1000, 500}));
    EXPECT_EQ(count("vouchers"), QStringLiteral("2500"));
    EXPECT_EQ(count("voucher_ledger_entries"), QStringLiteral("5000"));
    // Only the party line of each voucher counts: 2500 * -118 = -295000.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT sum(amount) FROM %1.voucher_ledger_entries WHERE is_party_ledger = 1")
                   .arg(schema)),
        QStringLiteral("-295000"));
    EXPECT_EQ(count("voucher_bill_allocations"), QStringLiteral("2500"));
    EXPECT_EQ(
        scalar(QStringLiteral(
                   "SELECT count(*) FROM %1.vouchers WHERE voucher_type_guid IS NULL AND is_optional = 0 "
                   "AND alter_id = master_id")
                   .arg(schema)),
        QStringLiteral("2500"));
    EXPECT_EQ(
        logLines
            .filter(QStringLiteral(
                "[cloud vouchers] counts: headers=2500 ledger=5000 inv=2500 batch=2500 bill=2500 udf=2500"))
            .size(),
        1);
    // One progress line per batch of 1000, so the 5000 ledger lines give five.
    EXPECT_EQ(logLines.filter(QStringLiteral("[cloud ledger] inserted ")).size(), 5);
}

TEST_F(CloudVoucherWriter, AResentVoucherKeepsCreatedAtAndLosesTheKindsOfLinesItNoLongerHas)
{
    zuvo::waitFor(service->syncVoucherModels({makeVoucher(1), makeVoucher(2)}, companyGuid));
    // An old fixed time makes a resend visible that would overwrite the column; the two calls are
    // otherwise too close together to tell apart reliably.
    query(QStringLiteral("UPDATE %1.vouchers SET created_at = '2020-01-01 00:00:00'").arg(schema));
    Voucher edited = makeVoucher(1, false);
    edited.alter_id = 0; // 0 is no alteration number: stored as NULL
    edited.narration = QStringLiteral("edited");
    const CloudWriteResult r = zuvo::waitFor(service->syncVoucherModels({edited}, companyGuid));
    EXPECT_TRUE(r.ok());
    const auto row = query(
        QStringLiteral("SELECT created_at::text, narration, COALESCE(alter_id::text, 'NULL'), master_id "
                       "FROM %1.vouchers WHERE voucher_guid = 'v-1'")
            .arg(schema));
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0], (QStringList{QStringLiteral("2020-01-01 00:00:00"), QStringLiteral("edited"),
                                   QStringLiteral("NULL"), QStringLiteral("1")}));
    // The resent voucher has no rows of these kinds, so nothing is inserted for them; the old rows
    // must be deleted all the same. Field values point to their voucher through parent_guid, not
    // voucher_guid.
    for (const char *table : {"voucher_inventory_entries", "voucher_batch_allocations", "udf_values"})
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM %1.%2 WHERE %3 = 'v-1'")
                             .arg(schema, QLatin1String(table),
                                  QLatin1String(table) == QLatin1String("udf_values")
                                      ? QStringLiteral("parent_guid")
                                      : QStringLiteral("voucher_guid"))),
                  QStringLiteral("0"))
            << table;
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT count(*) FROM %1.voucher_ledger_entries WHERE voucher_guid = 'v-1'")
                   .arg(schema)),
        QStringLiteral("2"));
    // The second call did not contain v-2, so its lines must be untouched.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT count(*) FROM %1.voucher_inventory_entries WHERE voucher_guid = 'v-2'")
                   .arg(schema)),
        QStringLiteral("1"));
    // Linking filled what it could by name.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT count(*) FROM %1.voucher_ledger_entries WHERE ledger_guid IS NULL")
                   .arg(schema)),
        QStringLiteral("4"));
}

// The old lines of a call's vouchers are deleted in statements of a bounded number of GUIDs: every
// voucher's lines go, also those of the last, short statement, and no statement carries more.
TEST_F(CloudVoucherWriter, MoreVouchersThanOneDeleteTakesAllLoseTheirOldLines)
{
    std::vector<Voucher> vouchers;
    // 100 vouchers more than one DELETE takes, so the last statement is a short one.
    for (int i = 1; i <= 10100; ++i)
        vouchers.push_back(makeVoucher(i));
    ASSERT_TRUE(zuvo::waitFor(service->syncVoucherModels(vouchers, companyGuid)).ok());
    for (Voucher &v : vouchers)
        v = makeVoucher(v.master_id, false);
    statements.clear();
    ASSERT_TRUE(zuvo::waitFor(service->syncVoucherModels(vouchers, companyGuid)).ok());

    QList<int> marks;
    for (const QString &s : statements)
        if (s.startsWith(QStringLiteral("DELETE FROM ") + schema +
                         QStringLiteral(".voucher_inventory_entries ")))
            marks << int(s.count(QLatin1Char('$')));
    EXPECT_EQ(marks, (QList<int>{10000, 100}));
    for (const char *table : {"voucher_inventory_entries", "voucher_batch_allocations", "udf_values"})
        EXPECT_EQ(count(table), QStringLiteral("0")) << table;
    // Two lines for each of the 10100 vouchers; had the old ones stayed, there would be 40400.
    EXPECT_EQ(count("voucher_ledger_entries"), QStringLiteral("20200")); // replaced, not added to
    EXPECT_EQ(count("voucher_bill_allocations"), QStringLiteral("10100"));
}

// Written a slice at a time, a call stores what it stores whole: each slice replaces all the kinds
// of lines of its own vouchers, a GUID sent twice across slices is written once with the later
// content, and the rows of a slice are made only when it is written.
TEST_F(CloudVoucherWriter, InSlicesEachSliceReplacesItsVouchersLinesAndTheCallStoresTheSame)
{
    std::vector<Voucher> vouchers;
    for (int i = 1; i <= 5; ++i)
        vouchers.push_back(makeVoucher(i));
    ASSERT_TRUE(zuvo::waitFor(service->syncVoucherModels(vouchers, companyGuid)).ok());
    for (Voucher &v : vouchers)
        v = makeVoucher(v.master_id, false);
    // The sixth voucher sent repeats v-1, which would otherwise belong to the first slice, while
    // this copy would fall into the last.
    Voucher later = makeVoucher(1, false);
    later.narration = QStringLiteral("later");
    vouchers.push_back(later);
    statements.clear();
    logLines.clear();
    // The last argument is the slice size in vouchers.
    const CloudWriteResult r = zuvo::waitFor(service->syncVoucherModels(vouchers, companyGuid, true, 2));
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.written, 5 + 10 + 5); // headers, ledger lines, bills: v-1 once

    QList<int> deleted;
    for (const QString &s : statements)
        if (s.startsWith(QStringLiteral("DELETE FROM ") + schema +
                         QStringLiteral(".voucher_inventory_entries ")))
            deleted << int(s.count(QLatin1Char('$')));
    // Five distinct vouchers in slices of two. The repeated v-1 is resolved before slicing, or the
    // last slice would hold two vouchers as well.
    EXPECT_EQ(deleted, (QList<int>{2, 2, 1}));
    EXPECT_EQ(logLines.filter(QStringLiteral("[cloud vouchers] counts: headers=2 ledger=4 inv=0")).size(), 2);
    EXPECT_EQ(logLines.filter(QStringLiteral("[cloud vouchers] counts: headers=1 ledger=2 inv=0")).size(), 1);
    for (const char *table : {"voucher_inventory_entries", "voucher_batch_allocations", "udf_values"})
        EXPECT_EQ(count(table), QStringLiteral("0")) << table;
    EXPECT_EQ(count("vouchers"), QStringLiteral("5"));
    EXPECT_EQ(count("voucher_ledger_entries"), QStringLiteral("10"));
    EXPECT_EQ(count("voucher_bill_allocations"), QStringLiteral("5"));
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT narration FROM %1.vouchers WHERE voucher_guid = 'v-1'").arg(schema)),
        QStringLiteral("later"));
}

// Into a fresh copy every row goes by COPY; a voucher that a later month's reply holds again (Tally
// moved it meanwhile) is still stored once: its header is settled by the statements' conflict clause,
// and its lines of every kind are replaced, not doubled.
TEST_F(CloudVoucherWriter, IntoAFreshCopyAVoucherSentAgainByALaterMonthIsStoredOnceWithItsLaterLines)
{
    const QString aside = schema + QStringLiteral("_fresh");
    // From here until endAside the writes for this company go to the second schema, so the checks
    // below read from that name and not from the fixture's.
    CompanySchema::beginAside(companyGuid, aside);
    ASSERT_TRUE(zuvo::waitFor(
                    service->syncVoucherModels({makeVoucher(1), makeVoucher(2), makeVoucher(3)}, companyGuid))
                    .ok());
    // The later version differs in both directions: one ledger line fewer (2 to 1) and one batch
    // more (1 to 2). Old lines left behind or new ones missing would each change a count below.
    Voucher moved = makeVoucher(2);
    moved.narration = QStringLiteral("moved");
    moved.ledger_entries.pop_back();
    moved.inventory_entries.front().batch_allocations.push_back(
        moved.inventory_entries.front().batch_allocations.front());
    logLines.clear();
    // v-4 is new but v-2 is already there. The copy of the headers therefore fails on the existing
    // row, and the batch is written again by statements.
    const CloudWriteResult r =
        zuvo::waitFor(service->syncVoucherModels({makeVoucher(4), moved}, companyGuid));
    EXPECT_TRUE(r.ok());
    // The flush has to come before endAside, so that the catalogue entries land in the same schema
    // as the vouchers.
    EXPECT_TRUE(zuvo::waitFor(service->flushUdfDescriptions(companyGuid)).ok());
    CompanySchema::endAside(companyGuid);

    EXPECT_EQ(logLines.filter(QStringLiteral("copy @0: a row already there → written by statements")).size(),
              1)
        << logLines.join('\n').toStdString();
    // qstrcmp returns 0 for equal texts, so udf_values is searched by parent_guid and the other
    // tables by voucher_guid.
    const auto rowsOf = [&](const char *table, const char *guid) {
        return scalar(QStringLiteral("SELECT count(*) FROM %1.%2 WHERE %3 = $1")
                          .arg(aside, QLatin1String(table),
                               QLatin1String(qstrcmp(table, "udf_values") ? "voucher_guid" : "parent_guid")),
                      {QString::fromLatin1(guid)});
    };
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT count(*) || ' ' || string_agg(COALESCE(narration, '-'), ',' ORDER BY "
                              "voucher_guid) FROM %1.vouchers")
                   .arg(aside)),
        QStringLiteral("4 -,moved,-,-"));
    EXPECT_EQ(rowsOf("voucher_ledger_entries", "v-2"), QStringLiteral("1"));
    EXPECT_EQ(rowsOf("voucher_ledger_entries", "v-4"), QStringLiteral("2"));
    EXPECT_EQ(rowsOf("voucher_bill_allocations", "v-2"), QStringLiteral("1"));
    EXPECT_EQ(rowsOf("voucher_inventory_entries", "v-2"), QStringLiteral("1"));
    EXPECT_EQ(rowsOf("voucher_batch_allocations", "v-2"), QStringLiteral("2"));
    EXPECT_EQ(rowsOf("udf_values", "v-2"), QStringLiteral("1"));
    // A voucher with one field gives two catalogue entries, one with an empty value and one with
    // "Road"; sending v-2 twice adds no more.
    EXPECT_EQ(
        scalar(
            QStringLiteral("SELECT count(*) FROM %1.udf_descriptions WHERE parent_guid = 'v-2'").arg(aside)),
        QStringLiteral("2"));
    // TearDown drops only the fixture's schema, so the test removes this second one itself.
    query(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(aside));
}

TEST_F(CloudVoucherWriter, ADuplicateGuidInOneCallIsWrittenOnceWithTheLaterContent)
{
    Voucher first = makeVoucher(7);
    Voucher second = makeVoucher(7);
    second.narration = QStringLiteral("later");
    // The earlier copy has two ledger lines and this one has one. A count of 1 shows that the
    // lines of the two copies are not mixed.
    second.ledger_entries.pop_back();
    const CloudWriteResult r =
        zuvo::waitFor(service->syncVoucherModels({first, makeVoucher(8), second}, companyGuid));
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT narration FROM %1.vouchers WHERE voucher_guid = 'v-7'").arg(schema)),
        QStringLiteral("later"));
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT count(*) FROM %1.voucher_ledger_entries WHERE voucher_guid = 'v-7'")
                   .arg(schema)),
        QStringLiteral("1"));
    EXPECT_EQ(count("vouchers"), QStringLiteral("2"));
}

// The catalogue of field names and values is stored once: a later flush adds only what is new, and
// its log line still counts every stored entry of the company.
TEST_F(CloudVoucherWriter, TheFieldCatalogueStoresOnlyEntriesNotStoredBefore)
{
    // Writing vouchers only gathers catalogue entries; they are stored by the flush. Three
    // vouchers with two entries each make the 6 pending ones.
    zuvo::waitFor(service->syncVoucherModels({makeVoucher(1), makeVoucher(2), makeVoucher(3)}, companyGuid));
    EXPECT_TRUE(zuvo::waitFor(service->flushUdfDescriptions(companyGuid)).ok());
    EXPECT_EQ(logLines.filter(QStringLiteral("[cloud udf-flush] pending=6 existing=0 new=6")).size(), 1)
        << logLines.join('\n').toStdString();

    Voucher again = makeVoucher(3);
    again.udf_values.front().udf_value = QStringLiteral("Rail");
    zuvo::waitFor(service->syncVoucherModels({again, makeVoucher(4)}, companyGuid));
    EXPECT_TRUE(zuvo::waitFor(service->flushUdfDescriptions(companyGuid)).ok());
    // Pending are two entries each for v-3 and v-4. The one with the empty value of v-3 is stored
    // already, so "Rail" and the two of v-4 are new: 3, which makes 9 in the table.
    EXPECT_EQ(logLines.filter(QStringLiteral("[cloud udf-flush] pending=4 existing=6 new=3")).size(), 1)
        << logLines.join('\n').toStdString();
    EXPECT_EQ(count("udf_descriptions"), QStringLiteral("9"));
    // The leading comma comes from the entry with the empty value, which sorts first. "Road" is
    // still listed, as the catalogue keeps values a voucher no longer has.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT string_agg(udf_value, ',' ORDER BY udf_value) FROM %1.udf_descriptions "
                              "WHERE parent_guid = 'v-3'")
                   .arg(schema)),
        QStringLiteral(",Rail,Road"));
}

TEST_F(CloudVoucherWriter, ABillAllocationWithoutAnAmountIsStoredWithZero)
{
    Voucher v = makeVoucher(3);
    // The bill keeps its name and so still gets a row, unlike the unnamed bill, which gives none.
    // That leaves a single row for the query to read.
    v.ledger_entries[0].bill_allocations[0].bill_amount.reset();
    EXPECT_TRUE(zuvo::waitFor(service->syncVoucherModels({v}, companyGuid)).ok());
    EXPECT_EQ(scalar(QStringLiteral("SELECT amount FROM %1.voucher_bill_allocations").arg(schema)),
              QStringLiteral("0"));
}

TEST_F(CloudVoucherWriter, ARejectedBatchIsRetriedRowByRowAndOnlyTheBadRowIsLostAndCounted)
{
    std::vector<CloudRow> rows;
    for (int i = 0; i < 1500; ++i) {
        // The rows are made by the writer's own conversion and sent to it directly, so that one of
        // them can be spoilt in between. One ledger line is taken from each voucher.
        VoucherPayload p = VoucherWriter::_voucherToPayload(makeVoucher(i), companyGuid);
        rows.push_back(p.ledgerEntries[0]);
    }
    // Row 1200 lies in the second batch, rows 1000 to 1499, so the first batch must go through
    // untouched.
    rows[1200].set(QStringLiteral("ledger_name"), CloudValue()); // NOT NULL: the database refuses this row
    const CloudWriteResult r = zuvo::waitFor(
        VoucherWriter::syncLines(*service, VoucherWriter::Lines::Ledger, rows, companyGuid, {}));
    // 1000 rows from the first batch and 499 from the row-by-row retry of the second.
    EXPECT_EQ(r.written, 1499);
    EXPECT_EQ(r.lost, 1);
    // Stops the test if the list is empty, because the next check reads its first entry.
    ASSERT_EQ(r.errors.size(), 1);
    EXPECT_TRUE(r.errors[0].contains(QStringLiteral("ledger_name"))) << r.errors[0].toStdString();
    EXPECT_EQ(count("voucher_ledger_entries"), QStringLiteral("1499"));
    EXPECT_EQ(logLines.filter(QStringLiteral("[cloud ledger] batch @1000 ERR: ")).size(), 1);
    EXPECT_EQ(
        logLines.filter(QStringLiteral("[cloud ledger] batch @1000 retried row by row: 1 of 500 rows lost"))
            .size(),
        1);
    EXPECT_EQ(logLines.filter(QStringLiteral("[cloud ledger] inserted 1000/1500")).size(), 1);
}

} // namespace
