// The invoice import envelope: golden requests for the shapes Tally is picky about, and a table of
// the small rules.

#include "support/log_capture.h"
#include "writer_fixture.h"

#include <functional>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// A sale of 5 Nos at 120 with CGST and SGST at 9% each, billed to a registered party.
SalesVoucherPayload invoice()
{
    SalesVoucherPayload p;
    // The ampersand and the bracketed suffix both matter to the cases below: one has to be escaped
    // in the XML, the other is cut from the dispatch name.
    p.companyName = QStringLiteral("Writer & Sons (Pune)");
    p.companyState = QStringLiteral("Maharashtra");
    p.companyGstin = QStringLiteral("27AAACW1234F1Z5");
    p.voucherType = QStringLiteral("Sales");
    p.isSales = true;
    p.date = QStringLiteral("20240415");
    p.voucherNumber = QStringLiteral("S/101");
    // The line break in the narration is intended, so the golden files also fix how a text with
    // several lines is written.
    p.narration = QStringLiteral("Two cartons,\nhandle with care");
    p.partyLedgerName = QStringLiteral("Kiran Traders");
    p.partyGstin = QStringLiteral("27AAACK5678M1Z2");
    p.remoteId = QStringLiteral("0f8e7d6c-5b4a-4392-8170-6f5e4d3c2b1a");
    // The party's debit of 708 is the item value of 600 plus two taxes of 54 (9% of 600). The bill
    // reference repeats the full 708, so an amount changed here has to change in all these places.
    LedgerEntry party{QStringLiteral("Kiran Traders"),
                      true,
                      708,
                      {{QStringLiteral("S/101"), QStringLiteral("New Ref"), 708}},
                      true,
                      false};
    LedgerEntry cgst{QStringLiteral("CGST"), false, 54, {}, false, true};
    LedgerEntry sgst{QStringLiteral("SGST"), false, 54, {}, false, true};
    // The cases below reach these entries by index: 0 is the party, 1 and 2 are the taxes. Another
    // order would make them change the wrong line.
    p.ledgerEntries = {party, cgst, sgst};
    p.items = {InventoryItem{QStringLiteral("Steel Rod 12mm"), QStringLiteral("Sales Account"),
                             QStringLiteral("Main Location"), 5, 120, 600, QStringLiteral("Nos"),
                             QStringLiteral("7214")}};
    // The buyer's address and the place the goods go to differ on purpose, so a mix-up of the two
    // shows in the XML.
    p.party = PartyDetails{QStringLiteral("Kiran Traders"),
                           {QStringLiteral("12 MG Road"), QStringLiteral("Pune 411001")},
                           QStringLiteral("27AAACK5678M1Z2"),
                           QStringLiteral("Kiran Site Office"),
                           {QStringLiteral("Plot 4, Hinjewadi")},
                           {},
                           QStringLiteral("Maharashtra"),
                           QStringLiteral("Maharashtra"),
                           QStringLiteral("Regular")};
    return p;
}

// Holds neither a vehicle number nor a distance nor a bill number. The golden cases add just one
// of them, which shows how the envelope looks with only that detail known.
EwayBillDetails eway()
{
    EwayBillDetails e;
    // The second line is blank on purpose: BlankLinesLeaveTheStringLists expects it to be dropped
    // instead of written as an empty element.
    e.consignorAddress = {QStringLiteral("Gate 2, Bhosari MIDC"), QStringLiteral("  ")};
    e.consigneeAddress = {QStringLiteral("Plot 4, Hinjewadi")};
    e.documentType = QStringLiteral("Tax Invoice");
    e.consigneePincode = QStringLiteral("411057");
    e.subType = QStringLiteral("Supply");
    e.consignorPlace = QStringLiteral("Bhosari");
    e.consignorPincode = QStringLiteral("411026");
    e.consigneePlace = QStringLiteral("Hinjewadi");
    e.shippedFromState = QStringLiteral("Maharashtra");
    e.shippedToState = QStringLiteral("Maharashtra");
    return e;
}

struct GoldenCase
{
    const char *file;
    // A function and not a finished payload, so each case builds its own copy and can't change
    // what another one sees.
    std::function<SalesVoucherPayload()> build;
};

// GoogleTest finds this overload through the type's namespace and uses it in its messages; without
// it a case would be printed as raw bytes.
void PrintTo(const GoldenCase &c, std::ostream *os)
{
    *os << c.file;
}

class TallyInvoiceEnvelopeGolden : public ::testing::TestWithParam<GoldenCase>
{
};

// Compares the whole envelope with the stored file, so element order and layout count here, while
// the rule table below looks only for fragments.
TEST_P(TallyInvoiceEnvelopeGolden, MatchesItsFile)
{
    expectGolden(QString::fromLatin1(GetParam().file),
                 TallyVoucherWriterService::_buildSalesEnvelope(GetParam().build()));
}

INSTANTIATE_TEST_SUITE_P(
    TallyInvoiceEnvelope, TallyInvoiceEnvelopeGolden,
    ::testing::Values(GoldenCase{"invoice_eway_vehicle_only.xml",
                                 [] {
                                     SalesVoucherPayload p = invoice();
                                     p.eway = eway();
                                     p.eway->vehicleNumber = QStringLiteral("MH12AB1234");
                                     return p;
                                 }},
                      GoldenCase{"invoice_eway_distance_only.xml",
                                 [] {
                                     SalesVoucherPayload p = invoice();
                                     p.eway = eway();
                                     p.eway->distance = QStringLiteral("18");
                                     return p;
                                 }},
                      GoldenCase{"invoice_without_party_ledger.xml",
                                 [] {
                                     SalesVoucherPayload p = invoice();
                                     // The party has to be taken out in all three places: the
                                     // ledger name, the GSTIN and the details. The first ledger
                                     // entry then becomes a plain cash line without a bill
                                     // reference, still 708 so that the voucher balances.
                                     p.partyLedgerName.clear();
                                     p.partyGstin.reset();
                                     p.party.reset();
                                     p.ledgerEntries[0] =
                                         LedgerEntry{QStringLiteral("Cash"), true, 708, {}, false, false};
                                     return p;
                                 }},
                      GoldenCase{"invoice_purchase.xml",
                                 [] {
                                     SalesVoucherPayload p = invoice();
                                     p.voucherType = QStringLiteral("Purchase");
                                     p.isSales = false;
                                     p.party.reset();
                                     p.items[0].ledgerName = QStringLiteral("Purchase Account");
                                     // A purchase turns the sides round: the party's 708 becomes
                                     // the credit, and both taxes become debits along with the 600
                                     // of goods. Changing only isSales would leave the voucher out
                                     // of balance.
                                     p.ledgerEntries[0].isDebit = false;
                                     p.ledgerEntries[1].isDebit = true;
                                     p.ledgerEntries[2].isDebit = true;
                                     return p;
                                 }},
                      GoldenCase{"invoice_dispatch_carrier_only.xml",
                                 [] {
                                     SalesVoucherPayload p = invoice();
                                     // The optional needs a value before its member can be set,
                                     // since assigning through an empty one is undefined
                                     // behaviour.
                                     p.dispatch = DispatchDetails{};
                                     p.dispatch->carrierName = QStringLiteral("Blue Dart");
                                     return p;
                                 }}),
    [](const auto &info) {
        // GoogleTest refuses a dot in a parameter's name, so the extension is cut off. Underscores
        // become X: invoice_purchase.xml turns into invoiceXpurchase.
        std::string name = info.param.file;
        name = name.substr(0, name.find('.'));
        for (char &c : name)
            if (c == '_')
                c = 'X';
        return name;
    });

// Each case changes the standard invoice and names pieces of XML that must or must not appear. The
// texts are kept as pointers, which works because they are string literals.
struct RuleCase
{
    const char *name;
    std::function<void(SalesVoucherPayload &)> change;
    std::vector<const char *> present;
    std::vector<const char *> absent;
};

void PrintTo(const RuleCase &c, std::ostream *os)
{
    *os << c.name;
}

class TallyInvoiceEnvelope : public ::testing::TestWithParam<RuleCase>
{
};

const std::vector<const char *> kEwayOnly = {
    "<ADDRESS.LIST", "<DISPATCHFROMADDRESS.LIST", "<VCHSTATUSDATE>",        "<GSTREGISTRATION ",
    "<CMPGSTIN>",    "<ISEWAYBILLAPPLICABLE>",    "<EWAYBILLDETAILS.LIST>", "<VCHSTATUSTAXADJUSTMENT>"};

TEST_P(TallyInvoiceEnvelope, FollowsItsRule)
{
    SalesVoucherPayload p = invoice();
    GetParam().change(p);
    const QString xml = TallyVoucherWriterService::_buildSalesEnvelope(p);
    // EXPECT and not ASSERT, so one run reports all the missing or unwanted fragments of a case,
    // each with the full envelope.
    for (const char *text : GetParam().present)
        EXPECT_TRUE(xml.contains(QString::fromUtf8(text))) << text << "\n" << xml.toStdString();
    for (const char *text : GetParam().absent)
        EXPECT_FALSE(xml.contains(QString::fromUtf8(text))) << text << "\n" << xml.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    TallyInvoiceEnvelope, TallyInvoiceEnvelope,
    ::testing::Values(
        RuleCase{"NoEway", [](SalesVoucherPayload &) {}, {"<ISINVOICE>Yes</ISINVOICE>"}, kEwayOnly},
        RuleCase{"AllBlankEway",
                 [](SalesVoucherPayload &p) {
                     // Present but holding nothing except blanks. It must give the same result as
                     // no e-way details at all, so the same absent list is used; spaces, a tab and
                     // a null string all count as blank.
                     p.eway = EwayBillDetails{};
                     p.eway->consigneeAddress = {QStringLiteral(" "), QString()};
                     p.eway->ewayBillNumber = QStringLiteral("  ");
                     p.eway->vehicleNumber = QStringLiteral("\t");
                 },
                 {"<REMOTEID>"},
                 kEwayOnly},
        RuleCase{"BlankCompanyState",
                 [](SalesVoucherPayload &p) {
                     p.eway = eway();
                     // With no state to name it after, the registration is called just "GST
                     // Registration". The GSTIN is still written, while the elements that would
                     // carry the state are left out.
                     p.companyState = QStringLiteral("  ");
                 },
                 {"<GSTREGISTRATION TAXTYPE=\"GST\" TAXREGISTRATION=\"27AAACW1234F1Z5\">GST "
                  "Registration</GSTREGISTRATION>"},
                 {"<VCHSTATUSTAXUNIT>", "<CMPGSTSTATE>"}},
        RuleCase{"CompanyStateNamesTheRegistration",
                 [](SalesVoucherPayload &p) { p.eway = eway(); },
                 {">Maharashtra Registration</GSTREGISTRATION>",
                  "<VCHSTATUSTAXUNIT>Maharashtra Registration</VCHSTATUSTAXUNIT>"},
                 {}},
        RuleCase{"ShortCompanyName",
                 [](SalesVoucherPayload &p) { p.eway = eway(); },
                 {"<DISPATCHFROMNAME>Writer &amp; Sons</DISPATCHFROMNAME>"},
                 {}},
        RuleCase{"NameStartingWithTheSuffixStaysWhole",
                 [](SalesVoucherPayload &p) {
                     p.eway = eway();
                     // Cutting at the bracket would leave an empty name here, so the name stays
                     // whole and only the outer spaces go.
                     p.companyName = QStringLiteral(" (Pune) Traders ");
                 },
                 {"<DISPATCHFROMNAME>(Pune) Traders</DISPATCHFROMNAME>"},
                 {}},
        RuleCase{"ElevenCharacterGstinGivesNoPin",
                 [](SalesVoucherPayload &p) {
                     p.eway = eway();
                     // Both GSTINs in the party details are cleared so that the payload's own
                     // partyGstin is the one used. Its 11 characters are written as they stand,
                     // but no PAN is taken from them.
                     p.party->buyerGstin.reset();
                     p.party->consigneeGstin.reset();
                     p.partyGstin = QStringLiteral("27AAACK5678");
                 },
                 {"<PARTYGSTIN>27AAACK5678</PARTYGSTIN>"},
                 {"<BUYERPINNUMBER>", "<CONSIGNEEPINNUMBER>"}},
        RuleCase{"FifteenCharacterGstinGivesItsPan",
                 [](SalesVoucherPayload &p) {
                     p.eway = eway();
                     p.party->buyerGstin.reset();
                     // Trimming comes before the length check: 17 characters with the spaces, 15
                     // without. The PAN is characters 3 to 12, so 27AAACK5678M1Z2 gives
                     // AAACK5678M, used for the buyer and the consignee alike.
                     p.partyGstin = QStringLiteral(" 27AAACK5678M1Z2 ");
                 },
                 {"<BUYERPINNUMBER>AAACK5678M</BUYERPINNUMBER>",
                  "<CONSIGNEEPINNUMBER>AAACK5678M</CONSIGNEEPINNUMBER>"},
                 {}},
        RuleCase{"QuantitiesWholeAndFractional",
                 [](SalesVoucherPayload &p) {
                     // Copies of the first item, so only the quantity differs. Whole numbers are
                     // written bare (5) and others with three decimals: 2.5 gives 2.500 and 1/3
                     // gives 0.333. The amounts are not adjusted, as this case checks the text of
                     // the quantities and the rate.
                     InventoryItem half = p.items[0];
                     half.quantity = 2.5;
                     InventoryItem third = p.items[0];
                     third.quantity = 1.0 / 3.0;
                     p.items << half << third;
                 },
                 {"<ACTUALQTY>5 Nos</ACTUALQTY>", "<BILLEDQTY>2.500 Nos</BILLEDQTY>",
                  "<ACTUALQTY>0.333 Nos</ACTUALQTY>", "<RATE>120.00/Nos</RATE>"},
                 {"5.000 Nos"}},
        RuleCase{"EmptyBuyerAddressTakesTheConsigneeAddress",
                 [](SalesVoucherPayload &p) {
                     p.eway = eway();
                     // With no buyer address, ADDRESS.LIST falls back to the consignee's line and
                     // the buyer's own list is left out. The expected text includes line breaks
                     // and indentation, so a change of layout fails this case too.
                     p.party->buyerAddress.clear();
                 },
                 {"<ADDRESS.LIST TYPE=\"String\">\n              <ADDRESS>Plot 4, Hinjewadi</ADDRESS>\n      "
                  "      </ADDRESS.LIST>"},
                 {"<BASICBUYERADDRESS.LIST>"}},
        RuleCase{
            "BlankLinesLeaveTheStringLists",
            [](SalesVoucherPayload &p) { p.eway = eway(); },
            {"<DISPATCHFROMADDRESS.LIST TYPE=\"String\">\n              <DISPATCHFROMADDRESS>Gate 2, Bhosari "
             "MIDC</DISPATCHFROMADDRESS>\n            </DISPATCHFROMADDRESS.LIST>"},
            {"<DISPATCHFROMADDRESS></DISPATCHFROMADDRESS>"}},
        RuleCase{"TaxLinesCarryTheirGstElements",
                 [](SalesVoucherPayload &) {},
                 {"<APPROPRIATEFOR>Not Applicable</APPROPRIATEFOR>", "<VATEXPAMOUNT>54.00</VATEXPAMOUNT>",
                  "<ISPARTYLEDGER>Yes</ISPARTYLEDGER>", "<ISPARTYLEDGER>No</ISPARTYLEDGER>",
                  "<AMOUNT>-708.00</AMOUNT>"},
                 {"ALLLEDGERENTRIES.LIST"}}),
    [](const auto &info) { return std::string(info.param.name); });

// A company without a GSTIN doesn't stop the envelope: the registration elements are left out and
// a warning says so.
TEST(TallyInvoiceEnvelopeWarning, ABlankCompanyGstinWithAnEwayIsWarnedAndLeavesOutTheRegistration)
{
    SalesVoucherPayload p = invoice();
    p.eway = eway();
    p.companyGstin = QStringLiteral(" ");
    // Has to exist before the envelope is built, as the warning is logged during that call.
    LogCapture log;
    const QString xml = TallyVoucherWriterService::_buildSalesEnvelope(p);
    EXPECT_TRUE(log.lines.contains(QStringLiteral(
        "E-WAY XML WARNING: company GSTIN is blank, so GSTREGISTRATION and CMPGSTIN were not written.")));
    EXPECT_FALSE(xml.contains(QStringLiteral("GSTREGISTRATION ")));
    EXPECT_FALSE(xml.contains(QStringLiteral("<CMPGSTIN>")));
    // Only the company's registration is dropped; the e-way details themselves are still written.
    EXPECT_TRUE(xml.contains(QStringLiteral("<EWAYBILLDETAILS.LIST>")));
}

} // namespace
