/*
 * Checks how a Tally voucher reply becomes Voucher records with their ledger lines, inventory
 * lines, batches, bills and user-defined fields. Many tests parse the same stored reply through
 * fixtureVouchers() and look at one part of it; others build a small reply from the string helpers
 * further down, so that the case stands in the test itself. Two tests also capture the log,
 * because what the parser leaves out is reported there. The sink they set is global state and must
 * be taken off again after parsing. The last test builds a reply of several megabytes to show that
 * order and contents survive reading in pieces.
 */
#include "services/tally/parser/tally_xml_parse_exception.h"
#include "services/tally/parser/tally_xml_parser.h"
#include "support/test_env.h"
#include "utils/log.h"

#include <gtest/gtest.h>

using namespace zuvo;

namespace {

// Parses the stored reply afresh on every call and returns the result by value. Callers keep the
// vector in a local before they take references into it.
std::vector<Voucher> fixtureVouchers()
{
    return TallyXmlParser::parseVouchers(
        QString::fromUtf8(test::readFixture(QStringLiteral("tally_vouchers/vouchers.xml"))));
}

} // namespace

TEST(VoucherParser, ReadsTheVoucherHeaderAndDropsOneWithoutGuid)
{
    const std::vector<Voucher> vouchers = fixtureVouchers();
    ASSERT_EQ(vouchers.size(), 2u);
    const Voucher &v = vouchers[0];
    EXPECT_EQ(v.voucher_guid, QStringLiteral("5d6b0c1e-2f3a-4b5c-8d9e-0a1b2c3d4e5f-00000101"));
    EXPECT_EQ(v.master_id, 257);
    EXPECT_EQ(v.alter_id, 1204);
    // This key does not fit in 32 bits, so the field has to stay a 64-bit integer.
    EXPECT_EQ(v.voucher_key, 190000000008);
    EXPECT_EQ(v.voucher_retain_key, std::nullopt);
    EXPECT_EQ(v.date, QStringLiteral("20240415"));
    EXPECT_EQ(v.effective_date, std::nullopt);
    EXPECT_EQ(v.voucher_number, QStringLiteral("S/12"));
    // XML can't carry a bare ampersand in text, so this name also shows that escapes are decoded.
    EXPECT_EQ(v.party_ledger_name, QStringLiteral("Sharma & Sons"));
    EXPECT_EQ(v.consignee_ledger_name, QStringLiteral("Sharma Depot"));
    EXPECT_EQ(v.is_delivery_same_consignee, true);
    // Optional flags keep "not stated" apart from "No": this one is nullopt, while is_optional
    // below is a definite false. is_invoice and is_cancelled have no such third state.
    EXPECT_EQ(v.is_dispatch_same_consignor, std::nullopt);
    EXPECT_TRUE(v.is_invoice);
    EXPECT_FALSE(v.is_cancelled);
    EXPECT_EQ(v.is_optional, false);
    EXPECT_EQ(v.has_discounts, std::nullopt);
    // The voucher's amount stays unset although its ledger lines have amounts; parsing doesn't
    // work out a total from them.
    EXPECT_EQ(v.amount, std::nullopt);
    // A cancelled voucher is kept and flagged, not dropped.
    EXPECT_TRUE(vouchers[1].is_cancelled);
}

TEST(VoucherParser, ChoosesTheLastLiveEwayBillElseTheLastOne)
{
    const std::vector<Voucher> vouchers = fixtureVouchers();
    // Number and date belong to the one bill that was chosen. Bills that are no longer live are
    // passed over while a live one exists.
    EXPECT_EQ(vouchers[0].e_way_bill_no, QStringLiteral("EWB-1"));
    EXPECT_EQ(vouchers[0].e_way_bill_date, QStringLiteral("20240415"));
    EXPECT_EQ(vouchers[1].e_way_bill_no, QStringLiteral("EWB-4"));
    // The fallback to the last bill leaves the date nullopt when there is none to give.
    EXPECT_EQ(vouchers[1].e_way_bill_date, std::nullopt);
}

TEST(VoucherParser, LedgerLinesCarryTheirBillsAndFirstBank)
{
    const std::vector<Voucher> vouchers = fixtureVouchers();
    const std::vector<LedgerEntry> &lines = vouchers[0].ledger_entries;
    ASSERT_EQ(lines.size(), 3u); // the nameless line is skipped
    const LedgerEntry &party = lines[0];
    EXPECT_DOUBLE_EQ(party.amount, -1180);
    EXPECT_TRUE(party.is_party_ledger);
    EXPECT_EQ(party.is_deemed_positive, true);
    ASSERT_EQ(party.bill_allocations.size(), 2u); // the one without NAME is left out
    EXPECT_EQ(party.bill_allocations[1].bill_name, QStringLiteral("S/9"));
    // A bill with a name but no amount is kept with nullopt; just the name is required.
    EXPECT_EQ(party.bill_allocations[1].bill_amount, std::nullopt);
    EXPECT_EQ(party.bill_allocations[0].bill_credit_period, QStringLiteral("30 Days"));
    // The line's own bill fields repeat one allocation for direct access. They hold S/12 while the
    // second allocation is S/9, so the first bill is the one used, unlike ledger masters, where
    // the last mailing entry wins.
    EXPECT_EQ(party.bill_name, QStringLiteral("S/12"));
    EXPECT_EQ(party.bill_amount, -1000.0);
    EXPECT_EQ(party.bill_date, QStringLiteral("20240415"));
    EXPECT_EQ(party.bill_type, QStringLiteral("New Ref"));
    EXPECT_EQ(lines[1].bill_name, std::nullopt);
    EXPECT_TRUE(lines[1].bill_allocations.empty());
    // Instrument numbers stay text, since a number type would lose the leading zeros.
    EXPECT_EQ(lines[2].instrument_number, QStringLiteral("000123"));
    EXPECT_EQ(lines[2].transaction_type, QStringLiteral("Cheque"));
}

TEST(VoucherParser, BatchSharesRatesAndOrderDueDates)
{
    const std::vector<Voucher> vouchers = fixtureVouchers();
    const std::vector<InventoryEntry> &lines = vouchers[0].inventory_entries;
    ASSERT_EQ(lines.size(), 3u);
    // The inventory line keeps rate and quantity as Tally's text, unit included. Batch rates below
    // are numbers worked out from such texts.
    EXPECT_EQ(lines[0].rate, QStringLiteral("100.00/Nos"));
    EXPECT_EQ(lines[0].actual_qty, QStringLiteral("10 Nos"));
    EXPECT_EQ(lines[0].discount, 5.0);
    EXPECT_EQ(lines[0].hsn_code, QStringLiteral("1006"));
    // Line and batch are positions in the parsed vectors; the rest is what that batch must hold.
    struct Case
    {
        int line;
        int batch;
        double amount;
        std::optional<double> rate;
        std::optional<QString> due;
    };
    // A batch without an amount gets its share of the line's amount by quantity, as a positive
    // figure: 500 is five tenths of 1000, and 200 is two tenths. When the line has no amount
    // either, quantity times rate steps in, 3 times 20 giving 60.
    const Case cases[] = {
        // Rates read per any unit ("100.00/Nos" is 100), as the value readers do.
        {0, 0, 500, 100.0, QStringLiteral("20250405")}, // share by quantity of -1000 over 10 Nos
        {0, 1, -300, 60.0, QStringLiteral("20250405")}, // own amount kept with its sign, own rate
        {0, 2, 200, 100.0, std::nullopt},               // "5-April-2025" is not a date here
        {1, 0, 60, 20.0, QStringLiteral("20250405")},   // line without amount: 3 kg at 20/kg
        {2, 0, 60, 20.0, std::nullopt},                 // 3 Nos at 20/Nos
    };
    for (const Case &c : cases) {
        // The line index was covered by the size check above; here the batch index is checked
        // before it is used.
        ASSERT_LT(size_t(c.batch), lines[c.line].batch_allocations.size());
        const BatchAllocation &b = lines[c.line].batch_allocations[c.batch];
        EXPECT_DOUBLE_EQ(b.amount, c.amount) << c.line << "/" << c.batch;
        EXPECT_EQ(b.batch_rate, c.rate) << c.line << "/" << c.batch;
        EXPECT_EQ(b.order_due_date, c.due) << c.line << "/" << c.batch;
    }
    const BatchAllocation &first = lines[0].batch_allocations[0];
    EXPECT_EQ(first.is_deemed_positive, false); // the inventory line's flag, not the batch's own
    EXPECT_EQ(first.order_number, QStringLiteral("SO/4"));
    EXPECT_EQ(first.godown_name, QStringLiteral("Main Location"));
    // A voucher batch without a godown stays in the list with an empty name, whereas a stock
    // item's opening batch without one is skipped.
    EXPECT_EQ(lines[0].batch_allocations[2].godown_name, QString());
}

TEST(VoucherParser, OrderDueDatesNormaliseToEightDigits)
{
    // Accepted are eight digits as they stand, or day, three-letter month and year joined by
    // hyphens, in any letter case and with blanks around the parts. "5-Apr-25" pads the day to 05,
    // maps the month to 04 and puts the year in the 2000s, giving 20250405. Full month names,
    // numeric months and three-digit days give nullopt instead of a guess.
    const std::pair<const char *, std::optional<QString>> cases[] = {
        {"5-Apr-25", QStringLiteral("20250405")},
        {"05-apr-2025", QStringLiteral("20250405")},
        {"20250405", QStringLiteral("20250405")},
        {" 5 - APR - 2025 ", QStringLiteral("20250405")},
        {"5-April-2025", std::nullopt},
        {"2025-04-05", std::nullopt},
        {"5/4/2025", std::nullopt},
        {"", std::nullopt},
        {"123-Apr-2025", std::nullopt},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(TallyXmlParser::orderDueDateYmd(QString::fromUtf8(text)), expected) << text;
    EXPECT_EQ(TallyXmlParser::orderDueDateYmd(std::nullopt), std::nullopt);
}

TEST(VoucherParser, UserDefinedFieldsNameTheirTableAndLine)
{
    const std::vector<Voucher> vouchers = fixtureVouchers();
    const std::vector<UdfValue> &udfs = vouchers[0].udf_values;
    // The columns are table, field name, value, optional index and line position within the table.
    // Rows run from the header through ledger lines to batches. The two "Note" rows are equal but
    // for their line, 0 and 1, so equal values on different lines must not be merged.
    const std::vector<UdfValue> expected = {
        {"vouchers", "Delivery Note", "DN-7", 1001, 0},
        {"vouchers", "GSTCLASS", "Class A", std::nullopt, 0},
        {"voucher_ledger_entries", "Note", "same", std::nullopt, 0},
        {"voucher_ledger_entries", "Note", "same", std::nullopt, 1},
        {"voucher_ledger_entries", "Remark", "third line", 7, 2},
        {"voucher_batch_allocations", "Lot", "L1", std::nullopt, 0},
        {"voucher_batch_allocations", "Lot", "L2", std::nullopt, 1},
    };
    // Both vectors are indexed together below, so their sizes have to match first.
    ASSERT_EQ(udfs.size(), expected.size());
    for (size_t i = 0; i < udfs.size(); ++i)
        EXPECT_EQ(udfs[i], expected[i]) << i << ": " << udfs[i].udf_name.toStdString();
}

TEST(VoucherParser, BrokenOrCutRepliesAreRefused)
{
    const QString full = QString::fromUtf8(test::readFixture(QStringLiteral("tally_vouchers/vouchers.xml")));
    EXPECT_THROW(TallyXmlParser::parseVouchers(full.left(full.size() / 2)), TallyXmlParseException);
    // An unfinished voucher makes the whole call throw; it is not passed over as one without a
    // GUID.
    EXPECT_THROW(TallyXmlParser::parseVouchers(QStringLiteral("<ENVELOPE><VOUCHER>")),
                 TallyXmlParseException);
    EXPECT_THROW(TallyXmlParser::parseVouchers(QString()), TallyXmlParseException);
    // Every piece must load: markup the scan passes but the parser refuses is refused where it stands.
    const QString bad = QStringLiteral("<ENVELOPE><VOUCHER><GUID>g-1</GUID><NARRATION x=1>x"
                                       "</NARRATION></VOUCHER></ENVELOPE>");
    // The tags nest correctly here, so the unquoted attribute value alone causes the refusal.
    EXPECT_THROW(TallyXmlParser::parseVouchers(bad), TallyXmlParseException);
}

namespace {

// Wraps the given markup in a complete reply. The GUID is needed because a voucher without one is
// dropped.
QString oneVoucher(const QString &inner)
{
    return QStringLiteral("<ENVELOPE><VOUCHER><GUID>g-1</GUID><VOUCHERTYPENAME>Sales</VOUCHERTYPENAME>") +
           inner + QStringLiteral("</VOUCHER></ENVELOPE>");
}

// Both values go into one arg() call, so a percent sign in the name can't be taken for a
// placeholder, and inner is appended afterwards for the same reason. Nothing is escaped: the name
// must not hold markup characters.
QString ledgerLine(const char *name, const char *amount, const QString &inner = {})
{
    return QStringLiteral("<ALLLEDGERENTRIES.LIST><LEDGERNAME>%1</LEDGERNAME><AMOUNT>%2</AMOUNT>")
               .arg(QString::fromLatin1(name), QString::fromLatin1(amount)) +
           inner + QStringLiteral("</ALLLEDGERENTRIES.LIST>");
}

// Puts all the given centres under a single category, so a list of two makes a ledger line with
// several centres.
QString centres(std::initializer_list<std::pair<const char *, const char *>> list)
{
    QString out = QStringLiteral("<CATEGORYALLOCATIONS.LIST><CATEGORY>Primary Cost Category</CATEGORY>");
    for (const auto &[name, amount] : list)
        out += QStringLiteral("<COSTCENTREALLOCATIONS.LIST><NAME>%1</NAME><AMOUNT>%2</AMOUNT>"
                              "</COSTCENTREALLOCATIONS.LIST>")
                   .arg(QString::fromLatin1(name), QString::fromLatin1(amount));
    return out + QStringLiteral("</CATEGORYALLOCATIONS.LIST>");
}

} // namespace

TEST(VoucherParser, OneCostCentreIsStoredOnItsLineAndSeveralAreCounted)
{
    QStringList lines;
    // The sink holds a reference to the local list, so it must not stay installed once the test
    // ends.
    log::setSink([&lines](const QString &l) { lines << l; });
    const std::vector<Voucher> vouchers = TallyXmlParser::parseVouchers(
        oneVoucher(ledgerLine("Travel", "-300.00", centres({{"Delhi", "-300.00"}})) +
                   ledgerLine("Rent", "-700.00", centres({{"Delhi", "-400.00"}, {"Pune", "-300.00"}})) +
                   ledgerLine("Cash", "1000.00", QStringLiteral("<CATEGORYALLOCATIONS.LIST/>"))));
    // Taken off before the first ASSERT, since a failed one returns at once and would leave the
    // sink pointing at a dead list.
    log::setSink(nullptr);
    ASSERT_EQ(vouchers.size(), 1u);
    const std::vector<LedgerEntry> &entries = vouchers[0].ledger_entries;
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].cost_center_name, QStringLiteral("Delhi"));
    EXPECT_EQ(entries[0].cost_center_amount, -300.0);
    // The two centres of -400 and -300 add up to the line's -700, yet neither is stored: picking
    // one would credit it with the wrong share.
    EXPECT_EQ(entries[1].cost_center_name, std::nullopt);
    EXPECT_EQ(entries[1].cost_center_amount, std::nullopt);
    EXPECT_EQ(entries[2].cost_center_name, std::nullopt); // an empty scaffold names no centre
    // The whole log is compared, so there must be exactly one line. It counts Rent alone, as
    // Travel has one centre and Cash has none.
    EXPECT_EQ(lines, QStringList{QStringLiteral("[TALLY] vouchers: parsed 1; 1 ledger lines with several "
                                                "cost-centre allocations: centres not stored")});
}

TEST(VoucherParser, ANotApplicableTrackingNumberIsAbsentLikeTheOrderNumber)
{
    const std::vector<Voucher> vouchers = TallyXmlParser::parseVouchers(oneVoucher(QStringLiteral(
        "<ALLINVENTORYENTRIES.LIST><STOCKITEMNAME>Widget</STOCKITEMNAME><AMOUNT>100</AMOUNT>"
        "<BATCHALLOCATIONS.LIST><GODOWNNAME>Main</GODOWNNAME><TRACKINGNUMBER>&#4; Not Applicable"
        "</TRACKINGNUMBER><ORDERNO>&#4; Not Applicable</ORDERNO></BATCHALLOCATIONS.LIST>"
        "<BATCHALLOCATIONS.LIST><GODOWNNAME>Main</GODOWNNAME><TRACKINGNUMBER>DN/7</TRACKINGNUMBER>"
        "</BATCHALLOCATIONS.LIST></ALLINVENTORYENTRIES.LIST>")));
    ASSERT_EQ(vouchers.size(), 1u);
    ASSERT_EQ(vouchers[0].inventory_entries.size(), 1u);
    const std::vector<BatchAllocation> &batches = vouchers[0].inventory_entries[0].batch_allocations;
    ASSERT_EQ(batches.size(), 2u);
    // The marker together with "Not Applicable" counts as absence here, while a real number such
    // as DN/7 passes through.
    EXPECT_EQ(batches[0].tracking_number, std::nullopt);
    EXPECT_EQ(batches[0].order_number, std::nullopt);
    EXPECT_EQ(batches[1].tracking_number, QStringLiteral("DN/7"));
}

TEST(VoucherParser, RepliesFullOfBlankMarkersStillParse)
{
    const QString reply =
        QStringLiteral("<ENVELOPE><VOUCHER><GUID>&#4;g-1&#4;</GUID><VOUCHERNUMBER>&#4;</VOUCHERNUMBER>"
                       "<ALLLEDGERENTRIES.LIST><LEDGERNAME>Cash</LEDGERNAME><AMOUNT>&#4; "
                       "250.00</AMOUNT></ALLLEDGERENTRIES.LIST>"
                       "<UDF:X.LIST DESC=\"X\"><UDF:X>&#4;</UDF:X></UDF:X.LIST></VOUCHER></ENVELOPE>");
    const std::vector<Voucher> vouchers = TallyXmlParser::parseVouchers(reply);
    ASSERT_EQ(vouchers.size(), 1u);
    ASSERT_EQ(vouchers[0].ledger_entries.size(), 1u);
    // The marker goes before the number is read, so its 4 doesn't end up in the amount and 250
    // remains.
    EXPECT_DOUBLE_EQ(vouchers[0].ledger_entries[0].amount, 250);
    // A user-defined field whose value is just the marker gives no row, not a row with an empty
    // value.
    EXPECT_TRUE(vouchers[0].udf_values.empty());
}

TEST(EntityUdfs, MasterFieldsBelongToTheMasterAtAnyListDepth)
{
    // The arguments name the master element to look for, then the table and company to write into
    // every row.
    const std::vector<Json> rows = TallyXmlParser::parseEntityUdfs(
        QString::fromUtf8(test::readFixture(QStringLiteral("tally_vouchers/masters_udfs.xml"))),
        QStringLiteral("LEDGER"), QStringLiteral("ledgers"), QStringLiteral("co-1"));
    ASSERT_EQ(rows.size(), 3u);
    // Comparing the dumped text pins the order of the keys as well as their values: parent_table
    // stands before parent_guid, which sorting by name would reverse.
    EXPECT_EQ(json::dump(rows[0]),
              QByteArray("{\"company_guid\":\"co-1\",\"parent_table\":\"ledgers\",\"parent_guid\":"
                         "\"led-1\",\"udf_name\":\"Region\",\"udf_value\":\"North\","
                         "\"udf_index\":12,\"value_seq\":0}"));
    EXPECT_EQ(rows[1]["udf_name"], "Pin"); // two lists deep, once: both copies sit on line 0 of the ledger
    EXPECT_TRUE(rows[1]["udf_index"].is_null());
    EXPECT_EQ(rows[2]["parent_guid"], "led-2"); // repeats are dropped per master only
    EXPECT_THROW(TallyXmlParser::parseEntityUdfs(QStringLiteral("<broken"), QStringLiteral("LEDGER"),
                                                 QStringLiteral("ledgers"), QStringLiteral("co-1")),
                 TallyXmlParseException);
}

// A month's reply is read a piece at a time, several pieces side by side: what comes out must be the
// reply's vouchers in the reply's order, with one drop line for the whole reply.
TEST(VoucherParser, AReplyOfManyPiecesKeepsItsOrderAndItsOneDropLine)
{
    // The filler makes up most of the reply's size and is checked again by its length at the end.
    const QByteArray padding(700, 'x');
    QByteArray records;
    QStringList expected;
    for (int i = 0; i < 9000; ++i) {
        const QByteArray n = QByteArray::number(i);
        // True for i = 7, 1507, 3007, 4507, 6007 and 7507, which makes six dropped vouchers.
        if (i % 1500 == 7) { // no GUID: dropped and named by its number
            records += "<VOUCHER><VOUCHERNUMBER>S/" + n + "</VOUCHERNUMBER></VOUCHER>";
            continue;
        }
        // GUID, number and amount all come from i, so a voucher that received another's ledger
        // line shows up in the comparison below.
        records += "<VOUCHER><GUID>v-" + n + "</GUID><VOUCHERNUMBER>S/" + n + "</VOUCHERNUMBER><NARRATION>" +
                   padding + "</NARRATION><ALLLEDGERENTRIES.LIST><LEDGERNAME>Cash</LEDGERNAME><AMOUNT>" + n +
                   "</AMOUNT></ALLLEDGERENTRIES.LIST>";
        expected << QStringLiteral("v-") + QString::fromLatin1(n);
        // True for i = 1999, 3999, 5999 and 7999. The inner voucher opens before the outer one is
        // closed and is expected right after it, adding four to the result.
        if (i % 2000 == 1999) { // an element named like a voucher inside one is read as one after it
            records += "<VOUCHER><GUID>inner-" + n + "</GUID></VOUCHER>";
            expected << QStringLiteral("inner-") + QString::fromLatin1(n);
        }
        records += "</VOUCHER>";
    }
    const QByteArray reply =
        "<ENVELOPE><BODY><DATA><COLLECTION>" + records + "</COLLECTION></DATA></BODY></ENVELOPE>";
    // 6 << 20 is 6,291,456 bytes. The 8,994 narrations of 700 bytes come to 6,295,800 alone; with
    // a shorter filler the test would stop here instead of passing on a small reply.
    ASSERT_GT(reply.size(), 6 << 20);

    QStringList lines;
    log::setSink([&](const QString &l) { lines << l; });
    const std::vector<Voucher> vouchers = TallyXmlParser::parseVouchers(reply);
    log::setSink(nullptr);

    QStringList guids;
    for (const Voucher &v : vouchers) {
        guids << v.voucher_guid;
        // Inner vouchers have no ledger line and are left out by the prefix. For "v-42", mid(2)
        // gives 42, which must equal the amount. The size is tested first, so an empty list is not
        // indexed.
        if (v.voucher_guid.startsWith(QStringLiteral("v-")) &&
            (v.ledger_entries.size() != 1 || v.ledger_entries[0].amount != v.voucher_guid.mid(2).toDouble() ||
             v.narration->size() != 700))
            ADD_FAILURE() << "voucher " << v.voucher_guid.toStdString() << " came out with another's lines";
    }
    EXPECT_EQ(guids, expected);
    // 9000 vouchers less 6 dropped plus 4 inner ones make 8998. The message names five of the six
    // drops and ends the list with an ellipsis.
    EXPECT_EQ(lines,
              QStringList{QStringLiteral(
                  "[TALLY] vouchers: parsed 8998, dropped 6 (no GUID, number S/7, no GUID, number "
                  "S/1507, no GUID, number S/3007, no GUID, number S/4507, no GUID, number S/6007, …): "
                  "a voucher without GUID")});
}
