// The forms in which Tally writes its books, one small reply each, through the parsers.

#include "models/tally/voucher_type.h"
#include "services/tally/parser/tally_xml_parse_exception.h"
#include "services/tally/parser/tally_xml_parser.h"
#include "services/tally/tally_reply_text.h"
#include "support/fake_clock.h"
#include "support/test_env.h"
#include "utils/log.h"

#include <QStringList>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using namespace zuvo;

namespace {

// Wraps records in the frame of a collection reply. Records belong inside COLLECTION; elements of
// the same name under DESC are not records, as the header_counters_are_no_records case shows.
QByteArray envelope(const QByteArray &records)
{
    return "<ENVELOPE><HEADER><STATUS>1</STATUS></HEADER><BODY><DESC></DESC><DATA><COLLECTION>" + records +
           "</COLLECTION></DATA></BODY></ENVELOPE>";
}

// Date, type and number are the same for each voucher, so a test varies only the GUID and the
// lines. Both are pasted in unescaped, which means a caller writes & as &amp;. The UDF prefix is
// declared on this element, and lines may use UDF: tags because of it.
QByteArray voucher(const QByteArray &guid, const QByteArray &lines)
{
    return "<VOUCHER VCHTYPE=\"Sales\" xmlns:UDF=\"TallyUDF\"><GUID>" + guid +
           "</GUID><DATE>20240415</DATE><VOUCHERTYPENAME>Sales</VOUCHERTYPENAME><VOUCHERNUMBER>S/1</"
           "VOUCHERNUMBER>" +
           lines + "</VOUCHER>";
}

// The list tag is a parameter because the same posting can stand in ALLLEDGERENTRIES.LIST,
// LEDGERENTRIES.LIST or, within a stock line, ACCOUNTINGALLOCATIONS.LIST. Bills and user-defined
// fields go in through inner, which lands inside the list after the amount.
QByteArray ledgerLine(const char *list, const char *name, const char *amount, const QByteArray &inner = {})
{
    // The first operand has to be a QByteArray, since two plain char pointers cannot be joined
    // with +.
    return QByteArray("<") + list + "><LEDGERNAME>" + name + "</LEDGERNAME><AMOUNT>" + amount + "</AMOUNT>" +
           inner + "</" + list + ">";
}

// Rate and quantity are fixed and do not follow the amount: the Widget line of 600.00 still says 1
// Nos at 100/Nos. A test that checks rates or quantities needs a line of its own.
QByteArray stockLine(const char *list, const char *item, const char *amount, const QByteArray &inner = {})
{
    return QByteArray("<") + list + "><STOCKITEMNAME>" + item +
           "</STOCKITEMNAME><RATE>100/Nos</RATE><AMOUNT>" + amount + "</AMOUNT><ACTUALQTY>1 Nos</ACTUALQTY>" +
           inner + "</" + list + ">";
}

// An item invoice in the invoice view: party and tax in LEDGERENTRIES.LIST, the sales ledger's share
// inside each stock line.
QByteArray invoiceView()
{
    // The postings balance: -1180 + 180 + 600 + 400 = 0. The leading ALLLEDGERENTRIES.LIST holds
    // only blanks; it must give no line and must not count as the ALL- form, because a filled one
    // makes the parser pass over the LEDGERENTRIES.LIST lines.
    return voucher(
        "inv-1",
        "<ALLLEDGERENTRIES.LIST>      </ALLLEDGERENTRIES.LIST>" +
            ledgerLine("LEDGERENTRIES.LIST", "Sharma &amp; Sons", "-1180.00",
                       "<ISPARTYLEDGER>Yes</ISPARTYLEDGER><BILLALLOCATIONS.LIST><NAME>S/1</NAME>"
                       "<BILLTYPE>New Ref</BILLTYPE><AMOUNT>-1180.00</AMOUNT></BILLALLOCATIONS.LIST>") +
            ledgerLine("LEDGERENTRIES.LIST", "Output IGST", "180.00") +
            stockLine("INVENTORYENTRIES.LIST", "Widget", "600.00",
                      ledgerLine("ACCOUNTINGALLOCATIONS.LIST", "Sales", "600.00")) +
            stockLine("INVENTORYENTRIES.LIST", "Gadget", "400.00",
                      ledgerLine("ACCOUNTINGALLOCATIONS.LIST", "Sales", "400.00")));
}

// Amounts are signed, so the lines of a complete voucher add up to zero. Callers compare with a
// tolerance of 0.005, as the sum is made of doubles.
double sumOf(const std::vector<LedgerEntry> &lines)
{
    double sum = 0;
    for (const LedgerEntry &e : lines)
        sum += e.amount;
    return sum;
}

std::vector<Voucher> vouchers(const QByteArray &records)
{
    return TallyXmlParser::parseVouchers(envelope(records));
}

// One form and its check. The name becomes part of the test name, so it has to be unique in the
// table and hold only letters, digits and underscores.
struct FormCase
{
    const char *name;
    // The return type has to be void, because the ASSERT_ macros leave the function with a plain
    // return. A failed one ends only this check, which is the whole body of its test.
    std::function<void()> check;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of FormCase. Without it a failure would print the bytes of the struct.
void PrintTo(const FormCase &c, std::ostream *os)
{
    *os << c.name;
}

class TallyForms : public ::testing::TestWithParam<FormCase>
{
};

TEST_P(TallyForms, GivesTheRecordsTheBooksHold)
{
    GetParam().check();
}

const FormCase kForms[] = {
    {"utf16_le_with_mark",
     [] {
         const QByteArray utf8 =
             envelope(voucher("u-1", ledgerLine("ALLLEDGERENTRIES.LIST", "Café ₹", "-5.00")));
         QByteArray le("\xFF\xFE", 2);
         // After the mark FF FE each UTF-16 unit goes out low byte first: the rupee sign U+20B9
         // becomes B9 20.
         for (const QChar c : QString::fromUtf8(utf8)) {
             le += char(c.unicode() & 0xFF);
             le += char(c.unicode() >> 8);
         }
         // Decoding is a step of its own: toUtf8 turns the raw bytes into UTF-8 and the parser
         // then reads that result.
         const std::vector<Voucher> v = TallyXmlParser::parseVouchers(TallyReplyText::toUtf8(le));
         ASSERT_EQ(v.size(), 1u);
         // at(0) throws when the list is empty, which fails the test instead of reading past the
         // end.
         EXPECT_EQ(v[0].ledger_entries.at(0).ledger_name, QString::fromUtf8("Café ₹"));
     }},
    {"utf16_be_mark_utf8_mark_and_charset_header",
     [] {
         const QString text = QString::fromUtf8("<A>₹</A>");
         // Two encodings of the same text are built in one loop: be is high byte first with its
         // mark, bare is low byte first without any. The rupee sign is 20 B9 in the first and B9
         // 20 in the second.
         QByteArray be("\xFE\xFF", 2), bare;
         for (const QChar c : text) {
             be += char(c.unicode() >> 8);
             be += char(c.unicode() & 0xFF);
             bare += char(c.unicode() & 0xFF);
             bare += char(c.unicode() >> 8);
         }
         EXPECT_EQ(TallyReplyText::decode(be), text);
         EXPECT_EQ(TallyReplyText::decode("\xEF\xBB\xBF" + text.toUtf8()), text);
         // The charset name is accepted in quotes, and UTF-16 without a mark is read as low byte
         // first.
         EXPECT_EQ(TallyReplyText::decode(bare, "text/xml; charset=\"UTF-16\""), text);
         EXPECT_EQ(TallyReplyText::decode(bare), text); // no mark, no header: "<" then a zero byte
         const QByteArray plain = text.toUtf8();
         // These are char pointers, so EXPECT_EQ compares addresses and not text. constData() does
         // not detach, which is why equal addresses prove a shared buffer.
         EXPECT_EQ(TallyReplyText::toUtf8(plain).constData(), plain.constData()); // shared, not copied
     }},
    {"ledger_entries_list_with_bills",
     [] {
         const std::vector<Voucher> v = vouchers(invoiceView());
         ASSERT_EQ(v.size(), 1u);
         // The party is the first entry, so the blank ALL- list ahead of it has left no empty line
         // behind.
         const LedgerEntry &party = v[0].ledger_entries.at(0);
         EXPECT_EQ(party.ledger_name, QStringLiteral("Sharma & Sons"));
         EXPECT_TRUE(party.is_party_ledger);
         EXPECT_FALSE(party.is_accounting_allocation);
         ASSERT_EQ(party.bill_allocations.size(), 1u);
         // The line itself repeats the name of its one bill, next to the full list in
         // bill_allocations.
         EXPECT_EQ(party.bill_name, QStringLiteral("S/1"));
     }},
    {"accounting_allocations_after_the_own_lines_and_balanced",
     [] {
         const std::vector<Voucher> v = vouchers(invoiceView());
         ASSERT_EQ(v.size(), 1u);
         // The voucher's own lines come first, party at 0 and tax at 1, followed by the
         // allocations in the order of their stock lines. The two Sales shares, 600 and 400, stay
         // separate lines although the ledger is the same.
         const std::vector<LedgerEntry> &lines = v[0].ledger_entries;
         ASSERT_EQ(lines.size(), 4u);
         EXPECT_EQ(lines[2].ledger_name, QStringLiteral("Sales"));
         EXPECT_DOUBLE_EQ(lines[2].amount, 600);
         EXPECT_TRUE(lines[2].is_accounting_allocation);
         EXPECT_DOUBLE_EQ(lines[3].amount, 400);
         EXPECT_TRUE(lines[3].is_accounting_allocation);
         // The zero sum is reached only with the allocations: the two own lines alone leave -1180
         // + 180 = -1000.
         EXPECT_LT(std::abs(sumOf(lines)), 0.005);
         ASSERT_EQ(v[0].inventory_entries.size(), 2u);
         EXPECT_EQ(v[0].inventory_entries[1].stock_item_name, QStringLiteral("Gadget"));
     }},
    {"both_forms_give_each_posting_once",
     [] {
         // The ALL- lists hold every posting, the invoice view repeats them, and the stock lines
         // carry the sales share once more.
         const QByteArray sales = ledgerLine("ACCOUNTINGALLOCATIONS.LIST", "Sales", "100.00");
         // Reading every list would give five ledger lines with a sum of 100: the two ALL- lines,
         // the repeated party and a Sales share from each of the two stock lines. With ALL- ledger
         // lines present, neither LEDGERENTRIES.LIST nor the allocations add any.
         const std::vector<Voucher> v =
             vouchers(voucher("both-1", ledgerLine("ALLLEDGERENTRIES.LIST", "Party", "-100.00") +
                                            ledgerLine("ALLLEDGERENTRIES.LIST", "Sales", "100.00") +
                                            ledgerLine("LEDGERENTRIES.LIST", "Party", "-100.00") +
                                            stockLine("ALLINVENTORYENTRIES.LIST", "Widget", "100.00", sales) +
                                            stockLine("INVENTORYENTRIES.LIST", "Widget", "100.00", sales)));
         ASSERT_EQ(v.size(), 1u);
         ASSERT_EQ(v[0].ledger_entries.size(), 2u);
         EXPECT_FALSE(v[0].ledger_entries[1].is_accounting_allocation);
         // The same choice holds for stock: Widget stands in both inventory lists and is kept
         // once.
         EXPECT_EQ(v[0].inventory_entries.size(), 1u);
         EXPECT_LT(std::abs(sumOf(v[0].ledger_entries)), 0.005);
     }},
    {"reserved_value_marker",
     [] {
         // Character 4 marks a reserved value. The parser takes off the marker and the blank after
         // it, so "Primary Batch" keeps its words, while a "Not Applicable" order number becomes
         // absent.
         const QByteArray batch =
             "<BATCHALLOCATIONS.LIST><GODOWNNAME>Main</GODOWNNAME><BATCHNAME>&#4; Primary Batch"
             "</BATCHNAME><ORDERNO>&#4; Not Applicable</ORDERNO><TRACKINGNUMBER>&#4; Not "
             "Applicable</TRACKINGNUMBER><AMOUNT>100.00</AMOUNT></BATCHALLOCATIONS.LIST>";
         // Here the marker is a raw byte, where the batch above has it as the reference &#4;. XML
         // 1.0 allows neither, yet both have to be read. The blank after \x04 also ends the C++
         // escape, which would otherwise take in any hex digits that follow.
         const std::vector<Voucher> v = vouchers(
             voucher("m-1", "<CLASSNAME>\x04 Invoice</CLASSNAME><NARRATION>\x04 Checked</NARRATION>" +
                                stockLine("ALLINVENTORYENTRIES.LIST", "Widget", "100.00", batch)));
         ASSERT_EQ(v.size(), 1u);
         EXPECT_EQ(v[0].narration, QStringLiteral("Checked"));
         const BatchAllocation &b = v[0].inventory_entries.at(0).batch_allocations.at(0);
         EXPECT_EQ(b.batch_name, QStringLiteral("Primary Batch"));
         EXPECT_EQ(b.order_number, std::nullopt);
         // An absent tracking number and an empty one both pass.
         EXPECT_TRUE(b.tracking_number.value_or(QString()).isEmpty());

         // What "Not Applicable" turns into depends on the field, so the two unit fields of this
         // one item come out differently.
         const std::vector<StockItem> items = TallyXmlParser::parseStockItems(
             envelope("<STOCKITEM NAME=\"Widget\"><GUID>si-1</GUID><PARENT>&#4; "
                      "Primary</PARENT><GSTAPPLICABLE>&#4; Applicable"
                      "</GSTAPPLICABLE><BASEUNITS>&#4; Not Applicable</BASEUNITS><ADDITIONALUNITS>&#4; Not "
                      "Applicable</ADDITIONALUNITS></STOCKITEM>"));
         ASSERT_EQ(items.size(), 1u);
         EXPECT_EQ(items[0].parent, QStringLiteral("Primary"));
         EXPECT_EQ(items[0].gst_applicable, QStringLiteral("Applicable")); // a fixed set keeps its word
         EXPECT_EQ(items[0].additional_units, std::nullopt);               // a unit name: absent
         EXPECT_EQ(items[0].base_units, QStringLiteral("Not Applicable")); // no unit: valued by amounts
         // The marker is also taken off inside a nested list, and "Unknown" is kept as a value
         // rather than treated as absent.
         const std::vector<Ledger> ledgers = TallyXmlParser::parseLedgers(envelope(
             "<LEDGER NAME=\"Cash\"><GUID>l-1</GUID><LEDGSTREGDETAILS.LIST><GSTREGISTRATIONTYPE>&#4; Unknown"
             "</GSTREGISTRATIONTYPE></LEDGSTREGDETAILS.LIST></LEDGER>"));
         ASSERT_EQ(ledgers.size(), 1u);
         EXPECT_EQ(ledgers[0].gst.gst_registration_type, QStringLiteral("Unknown"));
     }},
    {"batch_fields_numbered_by_the_stored_batch_row",
     [] {
         // One batch with one user-defined field. Repeating it gives several batch rows whose
         // values are alike, so value_seq alone tells them apart.
         const QByteArray batch = "<BATCHALLOCATIONS.LIST><GODOWNNAME>Main</GODOWNNAME><AMOUNT>50.00</AMOUNT>"
                                  "<UDF:BATCHQC.LIST DESC=\"`BatchQC`\" INDEX=\"1040\"><UDF:BATCHQC>Passed"
                                  "</UDF:BATCHQC></UDF:BATCHQC.LIST></BATCHALLOCATIONS.LIST>";
         // value_seq counts batch rows through the whole voucher: Widget's two batches are 0 and 1
         // and Gadget's is 2. If the count began again at each stock line, Gadget's value would
         // carry 0 and point to Widget's first batch.
         const std::vector<Voucher> v = vouchers(
             voucher("b-1", stockLine("ALLINVENTORYENTRIES.LIST", "Widget", "100.00", batch + batch) +
                                stockLine("ALLINVENTORYENTRIES.LIST", "Gadget", "50.00", batch)));
         ASSERT_EQ(v.size(), 1u);
         std::vector<qint64> seqs;
         for (const UdfValue &u : v[0].udf_values) {
             EXPECT_EQ(u.parent_table, QStringLiteral("voucher_batch_allocations"));
             EXPECT_EQ(u.udf_value, QStringLiteral("Passed"));
             seqs.push_back(u.value_seq);
         }
         EXPECT_EQ(seqs, (std::vector<qint64>{0, 1, 2})); // as the three batch rows are written
     }},
    {"line_fields_numbered_by_the_stored_line",
     [] {
         // The same field is put on the party line and on the Sales allocation within the stock
         // line. Both become rows of voucher_ledger_entries, so they have to share one numbering.
         const QByteArray udf = "<UDF:NOTE.LIST DESC=\"Note\"><UDF:NOTE>x</UDF:NOTE></UDF:NOTE.LIST>";
         const std::vector<Voucher> v = vouchers(
             voucher("l-1", ledgerLine("LEDGERENTRIES.LIST", "Party", "-100.00", udf) +
                                stockLine("INVENTORYENTRIES.LIST", "Widget", "100.00",
                                          ledgerLine("ACCOUNTINGALLOCATIONS.LIST", "Sales", "100.00", udf))));
         ASSERT_EQ(v.size(), 1u);
         ASSERT_EQ(v[0].udf_values.size(), 2u);
         EXPECT_EQ(v[0].udf_values[0].parent_table, QStringLiteral("voucher_ledger_entries"));
         EXPECT_EQ(v[0].udf_values[0].value_seq, 0);
         EXPECT_EQ(v[0].udf_values[1].parent_table, QStringLiteral("voucher_ledger_entries"));
         EXPECT_EQ(v[0].udf_values[1].value_seq, 1); // the allocation is the second ledger row
     }},
    {"empty_closing_scaffolds",
     [] {
         // Three closing lists go in and one comes out. The list of blanks and the one with empty
         // DATE and AMOUNT elements carry no balance and must not become rows.
         const std::vector<Ledger> ledgers = TallyXmlParser::parseLedgers(envelope(
             "<LEDGER "
             "NAME=\"Cash\"><GUID>l-1</GUID><LEDGERCLOSINGVALUES.LIST><DATE>20240430</DATE><AMOUNT>-10.00"
             "</AMOUNT></LEDGERCLOSINGVALUES.LIST><LEDGERCLOSINGVALUES.LIST>      </LEDGERCLOSINGVALUES.LIST>"
             "<LEDGERCLOSINGVALUES.LIST><DATE/><AMOUNT/></LEDGERCLOSINGVALUES.LIST></LEDGER>"));
         ASSERT_EQ(ledgers.size(), 1u);
         ASSERT_EQ(ledgers[0].closing_balances.size(), 1u);
         EXPECT_EQ(ledgers[0].closing_balances[0].date, QStringLiteral("20240430"));
     }},
    {"balance_sheet_sub_and_main_column",
     [] {
         // Capital Account has the same figure in both columns, and adding them would give 10000.
         // Reserves has an empty main cell, so its sub figure 700 is used and the line is marked
         // as a sub line.
         const std::vector<TallyReportLine> lines = TallyXmlParser::parseReport(
             "<ENVELOPE><DSPDISPNAME>Capital Account</DSPDISPNAME><BSAMT><BSSUBAMT>5000.00</BSSUBAMT>"
             "<BSMAINAMT>5000.00</BSMAINAMT></BSAMT><DSPDISPNAME>Reserves</"
             "DSPDISPNAME><BSAMT><BSSUBAMT>700.00"
             "</BSSUBAMT><BSMAINAMT></BSMAINAMT></BSAMT></ENVELOPE>",
             QStringLiteral("BalanceSheet"));
         ASSERT_EQ(lines.size(), 2u);
         EXPECT_DOUBLE_EQ(lines[0].amount, 5000); // counted once, from the main column
         EXPECT_FALSE(lines[0].isSub);
         EXPECT_DOUBLE_EQ(lines[1].amount, 700);
         EXPECT_TRUE(lines[1].isSub);
     }},
    {"prefix_from_the_numbering_series",
     [] {
         // The current prefix depends on today's date, so the clock is set before parsing. The
         // reference is kept to move the clock later on.
         test::FakeClock &clock = test::installFakeClock(QDateTime(QDate(2025, 6, 15), QTime(10, 0)));
         // The entries are not in date order. On 15 June 2025 those of 2024 and 2025 have begun,
         // and the later one, S/25-26/, applies. A search that stopped at the first future date
         // would stop at 2026 and return S/24-25/.
         const QByteArray series =
             "<VOUCHERNUMBERSERIES.LIST><NAME>Default</NAME>"
             "<PREFIXLIST.LIST><DATE>20240401</DATE><NAME>S/24-25/</NAME></PREFIXLIST.LIST>"
             "<PREFIXLIST.LIST><DATE>20260401</DATE><NAME>S/26-27/</NAME></PREFIXLIST.LIST>"
             "<PREFIXLIST.LIST><DATE>20250401</DATE><NAME>S/25-26/</NAME></PREFIXLIST.LIST>"
             "</VOUCHERNUMBERSERIES.LIST>";
         // Sales has a prefix list of its own as well as one in its series, and the series wins.
         // Journal's series holds no prefix, so the type's own list is used, even though its entry
         // has no date.
         const QByteArray reply = envelope(
             "<VOUCHERTYPE "
             "NAME=\"Sales\"><GUID>vt-1</GUID><PREFIXLIST.LIST><DATE>20240401</DATE><NAME>S/24-25/"
             "</NAME></PREFIXLIST.LIST>" +
             series +
             "</VOUCHERTYPE><VOUCHERTYPE NAME=\"Journal\"><GUID>vt-2</GUID><PREFIXLIST.LIST><NAME>J/</NAME>"
             "</PREFIXLIST.LIST><VOUCHERNUMBERSERIES.LIST><NAME>Default</NAME></VOUCHERNUMBERSERIES.LIST>"
             "</VOUCHERTYPE>");
         std::vector<VoucherType> types = TallyXmlParser::parseVoucherTypes(reply);
         ASSERT_EQ(types.size(), 2u);
         EXPECT_EQ(types[0].current_prefix, QStringLiteral("S/25-26/"));
         EXPECT_EQ(types[1].current_prefix, QStringLiteral("J/")); // no prefix in the series
         // On 1 January 2024 no prefix has begun yet. The same reply is parsed again because the
         // prefix is settled during the parse and does not follow the clock afterwards.
         clock.setNow(QDateTime(QDate(2024, 1, 1), QTime(10, 0)));
         types = TallyXmlParser::parseVoucherTypes(reply);
         EXPECT_EQ(types[0].current_prefix, QStringLiteral("S/24-25/")); // before the first: the earliest
     }},
    {"opening_bill_credit_period",
     [] {
         // The second bill has only a name. It is still kept, with its credit period absent rather
         // than empty and without taking over the 30 Days of the bill before it.
         const std::vector<Ledger> ledgers = TallyXmlParser::parseLedgers(envelope(
             "<LEDGER "
             "NAME=\"Ravi\"><GUID>l-1</GUID><BILLALLOCATIONS.LIST><NAME>INV-1</NAME><BILLDATE>20240110"
             "</BILLDATE><OPENINGBALANCE>-250.00</OPENINGBALANCE><BILLCREDITPERIOD>30 Days</BILLCREDITPERIOD>"
             "</BILLALLOCATIONS.LIST><BILLALLOCATIONS.LIST><NAME>INV-2</NAME></BILLALLOCATIONS.LIST></"
             "LEDGER>"));
         ASSERT_EQ(ledgers.size(), 1u);
         ASSERT_EQ(ledgers[0].bill_allocations.size(), 2u);
         EXPECT_EQ(ledgers[0].bill_allocations[0].bill_credit_period, QStringLiteral("30 Days"));
         EXPECT_EQ(ledgers[0].bill_allocations[1].bill_credit_period, std::nullopt);
     }},
    {"header_counters_are_no_records",
     [] {
         // The counters under CMPINFO have the same tag names as real records. If they were read
         // as such, the closing list would have two entries, and the voucher and ledger lists one
         // each instead of none.
         const QByteArray reply =
             "<ENVELOPE><HEADER><STATUS>1</STATUS></HEADER><BODY><DESC><CMPINFO><STOCKITEM>12</STOCKITEM>"
             "<VOUCHER>40</VOUCHER><LEDGER>9</LEDGER></CMPINFO></DESC><DATA><COLLECTION><STOCKITEM "
             "NAME=\"Widget\">"
             "<GUID>si-1</GUID><CLOSINGBALANCE>3 Nos</CLOSINGBALANCE></STOCKITEM></COLLECTION></DATA></BODY>"
             "</ENVELOPE>";
         const std::vector<StockItemClosingData> closing =
             TallyXmlParser::parseStockItemClosingBalances(reply);
         ASSERT_EQ(closing.size(), 1u);
         EXPECT_EQ(closing[0].stock_item_guid, QStringLiteral("si-1"));
         EXPECT_TRUE(TallyXmlParser::parseVouchers(reply).empty());
         EXPECT_TRUE(TallyXmlParser::parseLedgers(reply).empty());
     }},
    {"master_without_master_id",
     [] {
         // A missing MASTERID does not drop the master. The id is 0 in the record and also in the
         // map, where it is a number and not null.
         const std::vector<VoucherType> types = TallyXmlParser::parseVoucherTypes(
             envelope("<VOUCHERTYPE NAME=\"Sales\"><GUID>vt-1</GUID><ALTERID> 7</ALTERID></VOUCHERTYPE>"));
         ASSERT_EQ(types.size(), 1u);
         EXPECT_EQ(types[0].master_id, 0);
         EXPECT_EQ(types[0].toMap(QStringLiteral("c-1"))["master_id"], 0);
     }},
    {"user_defined_order_types_by_parent_chain",
     [] {
         // The check climbs from type to parent: Urgent Export Order, then Export Order, then
         // Sales Order, which is an order type.
         std::vector<VoucherType> types(4);
         types[0].name = types[0].reserved_name = types[0].parent = QStringLiteral("Sales Order");
         types[1].name = QStringLiteral("Export Order");
         types[1].parent = QStringLiteral("Sales Order");
         types[2].name = QStringLiteral("Urgent Export Order");
         types[2].parent = QStringLiteral("Export Order");
         // This type is its own parent, so the climb has to notice that it gets no further;
         // otherwise the call would never return.
         types[3].name = QStringLiteral("Loop");
         types[3].parent = QStringLiteral("Loop");
         EXPECT_TRUE(VoucherType::isOrderType(QStringLiteral("Urgent Export Order"), types));
         // With an empty list there is no chain to climb, so a built-in order name has to be
         // recognised by itself.
         EXPECT_TRUE(VoucherType::isOrderType(QStringLiteral("Purchase Order"), {}));
         EXPECT_FALSE(VoucherType::isOrderType(QStringLiteral("Loop"), types));
         EXPECT_FALSE(VoucherType::isOrderType(QStringLiteral("Sales"), types));
     }},
};

INSTANTIATE_TEST_SUITE_P(EveryForm, TallyForms, ::testing::ValuesIn(kForms),
                         [](const ::testing::TestParamInfo<FormCase> &info) {
                             // Gives each test the name of its form in place of an index, so a
                             // failure or a test filter names the form directly.
                             return std::string(info.param.name);
                         });

// A reply nested 100,000 deep, well-formed or cut off, is refused by name in every entry point.
TEST(TallyDeepReplies, EveryEntryPointRefusesThemByName)
{
    // 100,000 open tags, about 800 kB. A reader that used one stack frame per level without a
    // limit could exhaust the stack on them and crash, where a catchable exception is wanted.
    QByteArray deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<A.LIST>";
    QByteArray closed = "<ENVELOPE>" + deep;
    for (int i = 0; i < 100000; ++i)
        closed += "</A.LIST>";
    closed += "</ENVELOPE>";
    // This reply is both too deep and cut off. The expected message is the one about depth, so the
    // limit has to take effect before the missing end tags are reported.
    const QByteArray cut = "<ENVELOPE><VOUCHER>" + deep;
    // The results are thrown away, as each call is expected to throw. An entry point added to the
    // parser needs a row here to be held to the same limit.
    const std::vector<std::pair<const char *, std::function<void(const TallyXmlReply &)>>> entries = {
        {"groups", [](const TallyXmlReply &r) { TallyXmlParser::parseGroups(r, "c"); }},
        {"godowns", [](const TallyXmlReply &r) { TallyXmlParser::parseGodowns(r, "c"); }},
        {"ledgers", [](const TallyXmlReply &r) { TallyXmlParser::parseLedgers(r); }},
        {"stock groups", [](const TallyXmlReply &r) { TallyXmlParser::parseStockGroups(r, "c"); }},
        {"stock items", [](const TallyXmlReply &r) { TallyXmlParser::parseStockItems(r); }},
        {"voucher types", [](const TallyXmlReply &r) { TallyXmlParser::parseVoucherTypes(r); }},
        {"vouchers", [](const TallyXmlReply &r) { TallyXmlParser::parseVouchers(r); }},
        {"udfs",
         [](const TallyXmlReply &r) { TallyXmlParser::parseEntityUdfs(r, "LEDGER", "ledgers", "c"); }},
        {"report", [](const TallyXmlReply &r) { TallyXmlParser::parseReport(r, "BalanceSheet"); }},
        {"godown closing", [](const TallyXmlReply &r) { TallyXmlParser::parseGodownStockClosing(r); }},
        {"item closing", [](const TallyXmlReply &r) { TallyXmlParser::parseStockItemClosingBalances(r); }},
        {"companies", [](const TallyXmlReply &r) { TallyXmlParser::parseCompanies(r); }},
    };
    for (const QByteArray &reply : {closed, cut}) {
        for (const auto &[name, parse] : entries) {
            try {
                parse(reply);
                ADD_FAILURE() << name << " read a reply 100,000 deep";
            } catch (const TallyXmlParseException &e) {
                EXPECT_STREQ(e.what(), "Tally reply too deeply nested") << name;
            }
        }
    }
    // As deep as a Tally reply gets is read as usual.
    QByteArray fine = "<ENVELOPE>";
    // Together with the 100,000 above this brackets the limit: 200 levels and the voucher inside
    // them have to pass.
    for (int i = 0; i < 200; ++i)
        fine += "<A.LIST>";
    // The voucher is found under the nested lists, although it stands in no DATA or COLLECTION
    // element.
    fine += voucher("deep-ok", {});
    for (int i = 0; i < 200; ++i)
        fine += "</A.LIST>";
    fine += "</ENVELOPE>";
    EXPECT_EQ(TallyXmlParser::parseVouchers(fine).size(), 1u);
}

// What a parser drops it counts and names in one line per reply; a reply without loss says nothing.
TEST(TallyDropLog, ABrokenRecordIsCountedAndNamedInOneLine)
{
    QStringList lines;
    // The sink writes into a local list by reference, so it has to be removed before this function
    // ends.
    log::setSink([&](const QString &l) { lines << l; });
    // This voucher loses one line but is not lost itself: the line without a ledger name is
    // dropped and the Cash line stays.
    const QByteArray broken = voucher("v-2", ledgerLine("ALLLEDGERENTRIES.LIST", "", "-5.00") +
                                                 ledgerLine("ALLLEDGERENTRIES.LIST", "Cash", "5.00"));
    const QByteArray nameless = "<VOUCHER><VOUCHERNUMBER>S/9</VOUCHERNUMBER><DATE>20240401</DATE></VOUCHER>";
    // Four voucher elements go in. v-1 is whole, v-2 is kept without its bad line, the one without
    // a GUID is dropped, and the blank one counts neither as parsed nor as dropped.
    const std::vector<Voucher> parsed =
        vouchers(voucher("v-1", ledgerLine("ALLLEDGERENTRIES.LIST", "Cash", "1.00")) + broken + nameless +
                 "<VOUCHER>   </VOUCHER>");
    // The lines are copied and the list cleared between parses, so each reply is judged by its own
    // output. After the last clear, lines holds only what parseGroups wrote.
    const QStringList vouchersLines = lines;
    lines.clear();
    TallyXmlParser::parseVouchers(
        envelope(voucher("v-3", ledgerLine("ALLLEDGERENTRIES.LIST", "Cash", "1.00"))));
    const QStringList quiet = lines;
    lines.clear();
    TallyXmlParser::parseGroups(
        envelope("<GROUP NAME=\"A\"><GUID>g-1</GUID></GROUP><GROUP NAME=\"B\"><PARENT>A</PARENT></GROUP>"),
        QStringLiteral("c"));
    // The sink is removed before the first ASSERT_. A failed one returns at once and would leave
    // the logger with a reference to a list that no longer exists.
    log::setSink(nullptr);

    ASSERT_EQ(parsed.size(), 2u);
    EXPECT_EQ(parsed[1].ledger_entries.size(), 1u);
    ASSERT_EQ(vouchersLines.size(), 1);
    // The two drops are one ledger line of v-2 and one whole voucher, so a record can count as
    // parsed and be named among the drops too. Without a GUID the voucher number identifies the
    // record.
    EXPECT_EQ(vouchersLines[0].toStdString(),
              "[TALLY] vouchers: parsed 2, dropped 2 (GUID v-2, no GUID, number S/9): a ledger line without "
              "LEDGERNAME; a voucher without GUID");
    EXPECT_TRUE(quiet.isEmpty()) << quiet.join('\n').toStdString();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].toStdString(), "[TALLY] groups: parsed 1, dropped 1 (no GUID): a master without GUID");
}

} // namespace

// A reply Tally cut short is never read as fewer records: every parser refuses it by name, wherever
// the cut falls, while a whole reply without records is an empty list.
namespace {

QByteArray fixture(const char *name)
{
    return test::readFixture(QString::fromLatin1(name));
}

// One parser: what it reads, a whole reply of it, and the kind its refusal names.
struct ParserCase
{
    const char *name;
    std::function<size_t(const TallyXmlReply &)> parse; // records read
    // A function rather than the bytes themselves, so a fixture file is read when its test runs
    // and not while the table is set up at program start.
    std::function<QByteArray()> whole;
    // The words that the error message uses, which can differ from the test name: Companies is
    // refused as "company list" and MasterUdfs as "ledgers".
    const char *kind;
};

void PrintTo(const ParserCase &c, std::ostream *os)
{
    *os << c.name;
}

// The parsers return vectors of different record types, which do not fit one std::function type.
// This wraps each so that only the number of records comes out. The parser is captured by value,
// so the wrapper can outlive the call.
template <typename F> std::function<size_t(const TallyXmlReply &)> counted(F parse)
{
    return [parse](const TallyXmlReply &r) { return parse(r).size(); };
}

// Both GUIDs are real UUIDs, because a single unreadable one would fail the whole list and the
// test of the uncut reply with it.
QByteArray companies()
{
    return "<ENVELOPE><COMPNAME>A "
           "Traders</COMPNAME><COMPGUID>c2a9b61d-4e7f-4a10-8b2c-0123456789ab</"
           "COMPGUID><COMPSTARTDATE>1-Apr-24"
           "</COMPSTARTDATE><COMPNAME>B "
           "Traders</COMPNAME><COMPGUID>d3b0c72e-5f80-4b21-9c3d-1234567890bc</COMPGUID></ENVELOPE>";
}

// Two names with one amount cell each, in the flat form where a cell belongs to the name before
// it.
QByteArray report()
{
    return "<ENVELOPE><DSPACCNAME><DSPDISPNAME>Capital Account</DSPDISPNAME></DSPACCNAME><DSPACCINFO>"
           "<DSPCLDRAMT><DSPCLDRAMTA>-1500.00</DSPCLDRAMTA></DSPCLDRAMT></DSPACCINFO><DSPACCNAME>"
           "<DSPDISPNAME>Sales</DSPDISPNAME></DSPACCNAME><BSMAINAMT>2,000.00 Dr</BSMAINAMT></ENVELOPE>";
}

// The order matters: item name, godown heading, then quantity. Without the heading before it the
// quantity would give no row, and the uncut reply would seem empty.
QByteArray stockSummary()
{
    return "<ENVELOPE><DSPACCNAME><DSPDISPNAME>Widget</DSPDISPNAME></DSPACCNAME><SSBATCHNAME><SSGODOWN>Main"
           "</SSGODOWN><SSBATCH>B1</SSBATCH></SSBATCHNAME><DSPSTKINFO><DSPSTKCL><DSPCLQTY>5 nos</DSPCLQTY>"
           "<DSPCLRATE>10</DSPCLRATE><DSPCLAMTA>-50</DSPCLAMTA></DSPSTKCL></DSPSTKINFO></ENVELOPE>";
}

QByteArray stockClosing()
{
    return "<ENVELOPE><STOCKITEM><GUID>i-1</GUID><CLOSINGBALANCE>30 "
           "kg</CLOSINGBALANCE><CLOSINGVALUE>-4,500.00"
           "</CLOSINGVALUE></STOCKITEM><STOCKITEM><GUID>i-2</GUID><CLOSINGBALANCE>3 kg</CLOSINGBALANCE>"
           "</STOCKITEM></ENVELOPE>";
}

// One row for each parser: test name, counting call, source of a whole reply, and the kind named
// in its refusal. The first eight take their reply from fixture files, the last four from the
// functions above.
const ParserCase kParsers[] = {
    {"Groups", counted([](const TallyXmlReply &r) { return TallyXmlParser::parseGroups(r, "c"); }),
     [] { return fixture("tally/replies/groups.xml"); }, "groups"},
    {"Godowns", counted([](const TallyXmlReply &r) { return TallyXmlParser::parseGodowns(r, "c"); }),
     [] { return fixture("tally/replies/godowns.xml"); }, "godowns"},
    {"Ledgers", counted([](const TallyXmlReply &r) { return TallyXmlParser::parseLedgers(r); }),
     [] { return fixture("tally/replies/ledgers.xml"); }, "ledgers"},
    {"StockGroups", counted([](const TallyXmlReply &r) { return TallyXmlParser::parseStockGroups(r, "c"); }),
     [] { return fixture("tally/replies/stock_groups.xml"); }, "stock groups"},
    {"StockItems", counted([](const TallyXmlReply &r) { return TallyXmlParser::parseStockItems(r); }),
     [] { return fixture("tally/replies/stock_items.xml"); }, "stock items"},
    {"VoucherTypes", counted([](const TallyXmlReply &r) { return TallyXmlParser::parseVoucherTypes(r); }),
     [] { return fixture("tally/replies/voucher_types.xml"); }, "voucher types"},
    {"Vouchers", counted([](const TallyXmlReply &r) { return TallyXmlParser::parseVouchers(r); }),
     [] { return fixture("tally_vouchers/vouchers.xml"); }, "vouchers"},
    {"MasterUdfs", counted([](const TallyXmlReply &r) {
         // The kind expected for this row is the table name passed here, "ledgers".
         return TallyXmlParser::parseEntityUdfs(r, "LEDGER", "ledgers", "c");
     }),
     [] { return fixture("tally_vouchers/masters_udfs.xml"); }, "ledgers"},
    {"Report", counted([](const TallyXmlReply &r) { return TallyXmlParser::parseReport(r, "TrialBalance"); }),
     report, "TrialBalance"},
    {"StockSummary",
     counted([](const TallyXmlReply &r) { return TallyXmlParser::parseGodownStockClosing(r); }), stockSummary,
     "stock summary"},
    {"StockClosing",
     counted([](const TallyXmlReply &r) { return TallyXmlParser::parseStockItemClosingBalances(r); }),
     stockClosing, "stock closing"},
    {"Companies", counted([](const TallyXmlReply &r) { return TallyXmlParser::parseCompanies(r); }),
     companies, "company list"},
};

class CutReplyParsing : public ::testing::TestWithParam<ParserCase>
{
};

TEST_P(CutReplyParsing, AWholeReplyReadsAndAnyCutOfItIsRefusedByName)
{
    const ParserCase &c = GetParam();
    const QByteArray whole = c.whole();
    // This has to hold before the cuts mean anything. A parser that found no records in the uncut
    // reply would show nothing by refusing part of it.
    ASSERT_GT(c.parse(whole), 0u) << "the whole reply holds records";
    const std::string named = std::string("Malformed Tally XML in the ") + c.kind + " reply: ";
    for (const double fraction : {0.1, 0.5, 0.9}) {
        // The cut is counted in bytes and pays no heed to tags: 1000 bytes are cut to 100, 500 and
        // 900, wherever that falls. Even at 0.9, where earlier records may be complete, nothing
        // may be returned.
        const QByteArray cut = whole.left(qsizetype(double(whole.size()) * fraction));
        try {
            const size_t read = c.parse(cut);
            ADD_FAILURE() << "a reply cut at " << fraction << " read as " << read << " records";
        } catch (const TallyXmlParseException &e) {
            // Only the start of the message is compared, as the reason and the offset after it
            // depend on where the cut falls.
            EXPECT_EQ(std::string(e.what()).substr(0, named.size()), named) << e.what();
            EXPECT_NE(std::string(e.what()).find(" at offset "), std::string::npos) << e.what();
        }
    }
    // A blank body is no reply either.
    EXPECT_THROW(c.parse(QByteArray(" \r\n")), TallyXmlParseException);
    // A whole reply without records is an empty list, not an error.
    EXPECT_EQ(c.parse(QByteArray("<ENVELOPE></ENVELOPE>")), 0u);
    // The XML declaration and the line breaks around the root are neither records nor a sign of a
    // cut.
    EXPECT_EQ(c.parse(QByteArray("<?xml version=\"1.0\"?>\r\n<ENVELOPE>\r\n</ENVELOPE>\r\n")), 0u);
}

INSTANTIATE_TEST_SUITE_P(EveryParser, CutReplyParsing, ::testing::ValuesIn(kParsers),
                         [](const auto &info) { return std::string(info.param.name); });

// The voucher reply is read in pieces; a cut inside any piece, or one that leaves the envelope open,
// names the offset where the reply stops being whole.
TEST(CutVoucherReply, TheOffsetIsWhereTheReplyStopsBeingWhole)
{
    const QByteArray whole = fixture("tally_vouchers/vouchers.xml");
    // lastIndexOf gives -1 when the tag is missing, and the check below stops the test before that
    // value could be used as a length.
    const qsizetype envelopeEnd = whole.lastIndexOf("</ENVELOPE>");
    ASSERT_GT(envelopeEnd, 0);
    try {
        // Only the closing envelope tag, and whatever follows it, is taken away, so each voucher
        // is still complete. The parser must refuse the reply even though all its records could be
        // read.
        TallyXmlParser::parseVouchers(whole.left(envelopeEnd));
        ADD_FAILURE() << "an open envelope read as whole";
    } catch (const TallyXmlParseException &e) {
        EXPECT_NE(std::string(e.what()).find("the reply ends inside <"), std::string::npos) << e.what();
        // left(envelopeEnd) keeps exactly envelopeEnd bytes, so the offset named has to be the
        // length of the cut reply: with the tag at byte 5000 the message says 5000. An offset
        // counted from the start of a piece would be smaller.
        EXPECT_NE(std::string(e.what()).find(" at offset " + std::to_string(envelopeEnd)), std::string::npos)
            << e.what();
    }
}

} // namespace
