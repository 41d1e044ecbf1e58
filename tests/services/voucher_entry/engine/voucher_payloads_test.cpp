// The writer's records built from small drafts, pinned as golden JSON: the accounting voucher's
// lines and bills, the invoice's party, stock, sales, charge, tax and round-off lines, the party,
// dispatch and e-way blocks; each payload balances to the paisa as it will be written.

#include "services/voucher_entry/voucher_balance.h"
#include "services/voucher_entry/voucher_payloads.h"
#include "support/build_paths.h"
#include "voucher_entry_fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

using namespace zuvo;
using namespace zuvo::voucher_entry;
using namespace zuvo::voucher_writer;
using namespace zuvo::test::voucher_entry;
using namespace zuvo::test::voucher_entry::policies;

namespace {

// A fixed ID keeps the golden files the same from run to run. Its first eight characters also
// appear as a bill name, so changing it changes the goldens and the test of the blank bill
// reference.
const QString kPayloadRemoteId = QStringLiteral("0a1b2c3d-4e5f-4a6b-8c7d-8e9f0a1b2c3d");

// An unset text becomes a JSON null and not an empty string, so a golden file shows the difference
// between a field left out and one sent empty.
Json payloadText(const std::optional<QString> &t)
{
    return t ? Json(t->toStdString()) : Json();
}

Json payloadLines(const QStringList &list)
{
    Json out = Json::array();
    for (const QString &l : list)
        out.push_back(l.toStdString());
    return out;
}

// Entries keep the order in which the payload holds them, so a golden file pins the sequence of
// the lines as well as their amounts. An entry without bills still shows an empty list.
Json payloadEntriesJson(const QList<LedgerEntry> &entries)
{
    Json out = Json::array();
    for (const LedgerEntry &e : entries) {
        Json bills = Json::array();
        for (const BillAllocation &b : e.billAllocations)
            bills.push_back(
                {{"name", b.name.toStdString()}, {"type", b.billType.toStdString()}, {"amount", b.amount}});
        out.push_back({{"ledger", e.ledgerName.toStdString()},
                       {"debit", e.isDebit},
                       {"amount", e.amount},
                       {"party", e.isPartyLedger},
                       {"tax", e.isGstTaxLedger},
                       {"bills", bills}});
    }
    return out;
}

// The accounting voucher's form of the record. The overload for invoices below shares the helpers,
// so texts and entries look alike in both kinds of golden file.
Json payloadJson(const VoucherPayload &p)
{
    return {{"company", p.companyName.toStdString()},
            {"type", p.voucherType.toStdString()},
            {"date", p.date.toStdString()},
            {"number", payloadText(p.voucherNumber)},
            {"narration", payloadText(p.narration)},
            {"reference", payloadText(p.reference)},
            {"party", payloadText(p.partyLedgerName)},
            {"placeOfSupply", payloadText(p.placeOfSupply)},
            {"remoteId", p.remoteId.toStdString()},
            {"entries", payloadEntriesJson(p.ledgerEntries)}};
}

Json payloadEwayJson(const std::optional<EwayBillDetails> &e)
{
    // No e-way block is written as null, which differs from a block whose fields are all null.
    if (!e)
        return nullptr;
    return {{"consignorAddress", payloadLines(e->consignorAddress)},
            {"consigneeAddress", payloadLines(e->consigneeAddress)},
            {"documentType", payloadText(e->documentType)},
            {"consigneePincode", payloadText(e->consigneePincode)},
            {"number", payloadText(e->ewayBillNumber)},
            {"subType", payloadText(e->subType)},
            {"consignorPlace", payloadText(e->consignorPlace)},
            {"consignorPincode", payloadText(e->consignorPincode)},
            {"consigneePlace", payloadText(e->consigneePlace)},
            {"fromState", payloadText(e->shippedFromState)},
            {"toState", payloadText(e->shippedToState)},
            {"documentDate", payloadText(e->documentDate)},
            {"transporterId", payloadText(e->transporterId)},
            {"transporterName", payloadText(e->transporterName)},
            {"transportMode", payloadText(e->transportMode)},
            {"vehicleNumber", payloadText(e->vehicleNumber)},
            {"vehicleType", payloadText(e->vehicleType)},
            {"distance", payloadText(e->distance)}};
}

// Every field of interest has to be copied here by hand: one added to the payload but not to this
// function would be left out of the golden files, and a change in it would go unnoticed.
Json payloadJson(const SalesVoucherPayload &p)
{
    Json items = Json::array();
    for (const InventoryItem &i : p.items)
        items.push_back({{"item", i.stockItemName.toStdString()},
                         {"ledger", i.ledgerName.toStdString()},
                         {"godown", i.godownName.toStdString()},
                         {"quantity", i.quantity},
                         {"rate", i.rate},
                         {"amount", i.amount},
                         {"unit", i.unit.toStdString()},
                         {"hsn", payloadText(i.hsnCode)}});
    Json out = {{"company", p.companyName.toStdString()},
                {"companyState", payloadText(p.companyState)},
                {"companyGstin", payloadText(p.companyGstin)},
                {"type", p.voucherType.toStdString()},
                {"sales", p.isSales},
                {"date", p.date.toStdString()},
                {"number", payloadText(p.voucherNumber)},
                {"narration", payloadText(p.narration)},
                {"reference", payloadText(p.reference)},
                {"party", p.partyLedgerName.toStdString()},
                {"partyGstin", payloadText(p.partyGstin)},
                {"remoteId", p.remoteId.toStdString()},
                {"entries", payloadEntriesJson(p.ledgerEntries)},
                {"items", items}};
    // The party and dispatch blocks leave out their key when they are absent, unlike the e-way
    // block, whose key is there every time with null for none. A golden file without
    // "partyDetails" thus means that no such block was built.
    if (p.party)
        out["partyDetails"] = {{"buyerName", payloadText(p.party->buyerName)},
                               {"buyerAddress", payloadLines(p.party->buyerAddress)},
                               {"buyerGstin", payloadText(p.party->buyerGstin)},
                               {"consigneeName", payloadText(p.party->consigneeName)},
                               {"consigneeAddress", payloadLines(p.party->consigneeAddress)},
                               {"consigneeGstin", payloadText(p.party->consigneeGstin)},
                               {"consigneeState", payloadText(p.party->consigneeState)},
                               {"placeOfSupply", payloadText(p.party->placeOfSupply)},
                               {"gstRegistrationType", p.party->gstRegistrationType.toStdString()}};
    if (p.dispatch)
        out["dispatch"] = {{"deliveryNote", payloadText(p.dispatch->deliveryNoteNo)},
                           {"dispatchDoc", payloadText(p.dispatch->dispatchDocNo)},
                           {"through", payloadText(p.dispatch->dispatchedThrough)},
                           {"destination", payloadText(p.dispatch->destination)},
                           {"carrier", payloadText(p.dispatch->carrierName)},
                           {"billOfLading", payloadText(p.dispatch->billOfLadingNo)},
                           {"billOfLadingDate", payloadText(p.dispatch->billOfLadingDate)},
                           {"vehicle", payloadText(p.dispatch->motorVehicleNo)}};
    out["eway"] = payloadEwayJson(p.eway);
    return out;
}

// This returns nothing because the fatal ASSERT macros need a void function. They leave only this
// helper: the calling test goes on to its balance check even when the file could not be opened.
void expectGoldenJson(const QString &name, const Json &actual)
{
    const QString path = zuvo::test::fixturesDir() + QStringLiteral("/voucher_entry/payloads/") + name +
                         QStringLiteral(".json");
    const std::string written = actual.dump(2) + "\n";
    QFile file(path);
    // A first run without the golden file writes it and then fails, so new content cannot pass
    // before someone has read it. The next run finds the file and compares with it. To renew a
    // golden, delete it and run the test twice.
    if (!file.exists()) {
        // The folder may not exist yet, and opening a file for writing does not create it.
        QDir().mkpath(QFileInfo(path).absolutePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(written));
        ADD_FAILURE() << "wrote the missing golden file " << path.toStdString() << "; review it";
        return;
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The comparison is of the exact text, so indentation and the closing newline count too. A
    // golden edited by hand must keep the two-space layout of dump(2).
    EXPECT_EQ(written, file.readAll().toStdString()) << path.toStdString();
}

// Name and primary type are the same text, and the GUID is made from it, giving "vt-Sales". That
// is not the fixture's "vt-sales", so this type is a separate row and not one found in the
// masters.
VoucherTypeRow payloadType(const char *primary)
{
    VoucherTypeRow t;
    t.name = QString::fromLatin1(primary);
    t.voucherTypeGuid = QStringLiteral("vt-") + t.name;
    t.primaryType = t.name;
    return t;
}

struct PayloadWorld
{
    // Built once for each world under the form's policy, also for the wizard's case, where only
    // the payload builder gets the other policy.
    LoadedMasters masters = built(mastersReply(), form());

    // An invoice of the fixture company, dated 10 May 2024, to Asha Stores (bill-wise) in the state.
    FormDraft invoice(const char *primary, QList<ItemLine> lines) const
    {
        FormDraft d;
        // The company's details and default ledgers come first. The assignments after it then
        // replace the ledgers, so the draft does not depend on which defaults the policy picks.
        masters.applyTo(d, form());
        d.remoteId = kPayloadRemoteId;
        d.date = QDateTime(QDate(2024, 5, 10), QTime(11, 30));
        d.voucherType = payloadType(primary);
        // Anything other than "Sales" is treated as a purchase and gets the supplier and the
        // purchase ledger.
        const bool sales = QLatin1String(primary) == QLatin1String("Sales");
        d.partyLedger = ledger(sales ? "l-asha" : "l-supplier");
        d.salesLedger = ledger(sales ? "l-sales" : "l-purchase");
        // All three tax ledgers are set whatever the place, so it is the place of supply that
        // decides which heads are posted.
        d.cgstLedger = ledger("l-cgst");
        d.sgstLedger = ledger("l-sgst");
        d.igstLedger = ledger("l-igst");
        d.roundOffLedger = ledger("l-roff");
        // This is the company's own state, so the tax splits into CGST and SGST unless a case
        // names another state.
        d.placeOfSupply = QStringLiteral("Maharashtra");
        d.itemLines = std::move(lines);
        return d;
    }
};

// A case without a policy runs under the form's; only the wizard's twin names its own. The draft
// is a function of the world because the masters have to exist before an invoice can be filled.
struct PayloadInvoiceCase
{
    const char *name;
    std::function<FormDraft(const PayloadWorld &)> draft;
    const VoucherEntryPolicy *policy = &VoucherEntryPolicy::desktopForm();
};

class VoucherPayloadsInvoice : public ::testing::TestWithParam<PayloadInvoiceCase>
{
};

TEST_P(VoucherPayloadsInvoice, MatchesGoldenAndBalances)
{
    const PayloadWorld w;
    const FormDraft d = GetParam().draft(w);
    // The builder gets the draft, the rows and the policy, and its result serves both the golden
    // comparison and the balance check, so both judge the same payload.
    const SalesVoucherPayload p =
        VoucherPayloads(d, w.masters.rows, *GetParam().policy)._buildInventoryPayload();
    // The case's name is also the name of its golden file, so renaming a case makes the helper
    // write a new file and fail once.
    expectGoldenJson(QString::fromLatin1(GetParam().name), payloadJson(p));
    // The check throws when debits and credits differ. It guards against a golden file that was
    // accepted with a wrong sum in it.
    EXPECT_NO_THROW(VoucherBalance::check(p));
}

// In the first case 9% of 1000.34 is 90.0306, posted as 90.03 for each head. The credits are
// 1000.34 + 90.03 + 90.03 = 1180.40, matched by the debits 1180 + 0.40. In the purchase the debits
// 1000.50 + 90.05 + 90.05 + 0.40 make 1181, the supplier's credit. Each head is rounded before the
// total is taken, so the round-off line works on posted amounts.
INSTANTIATE_TEST_SUITE_P(
    VoucherPayloads, VoucherPayloadsInvoice,
    ::testing::Values(
        // 1000.34 and 9% + 9% is a gross of 1180.40: the party is debited 1180, round-off 0.40.
        PayloadInvoiceCase{
            "sales_round_off_down",
            [](const PayloadWorld &w) { return w.invoice("Sales", {widgetLine("1", "1000.34")}); }},
        // 1000.50 and 90.05 twice is 1180.60: the supplier is credited 1181, round-off debited 0.40.
        PayloadInvoiceCase{
            "purchase_round_off_up",
            [](const PayloadWorld &w) { return w.invoice("Purchase", {widgetLine("1", "1000.50")}); }},
        PayloadInvoiceCase{
            "all_lines_without_unit",
            [](const PayloadWorld &w) {
                // Neither line has a unit, so this is the extreme of the case after it: amounts of
                // 100 and 10 with no line that could be a stock line.
                return w.invoice("Sales", {widgetLine("2", "50", ""), widgetLine("1", "10", "")});
            }},
        // The unit-less line's 100 goes on the sales line beside the stock line of 30.
        PayloadInvoiceCase{"one_line_without_unit",
                           [](const PayloadWorld &w) {
                               return w.invoice("Sales", {widgetLine("2", "50", ""), widgetLine("3", "10")});
                           }},
        // The taxable 100.30 at 5%: each head 2.5075 posts 2.51, the party 105 and round-off 0.32.
        PayloadInvoiceCase{"amount_only_100_30",
                           [](const PayloadWorld &w) {
                               // There are no item lines, so the typed amount is the taxable
                               // value. The entries balance at 105.32: the party's 105 and the
                               // round-off's 0.32 against 100.30 and twice 2.51.
                               FormDraft d = w.invoice("Sales", {});
                               d.directAmountText = QStringLiteral("100.30");
                               d.directGstRate = 5;
                               return d;
                           }},
        PayloadInvoiceCase{"inter_state_with_charges",
                           [](const PayloadWorld &w) {
                               FormDraft d = w.invoice("Sales", {widgetLine("2", "500")});
                               // A state other than the company's Maharashtra makes this an
                               // inter-state sale.
                               d.placeOfSupply = QStringLiteral("Karnataka");
                               ChargeLine freight(false);
                               freight.ledger = ledger("l-roff-dash");
                               // The text is finer than a paisa, so this case shows that the
                               // payload still balances when a charge has to be rounded before it
                               // is written.
                               freight.amountText = QStringLiteral("50.005");
                               d.chargeLines = {freight};
                               // The spaces around the name test the trimming, and the type is one
                               // that settles an earlier bill.
                               d.billName = QStringLiteral(" INV-7 ");
                               d.billType = QStringLiteral("Agst Ref");
                               return d;
                           }},
        PayloadInvoiceCase{"eway_without_vehicle",
                           [](const PayloadWorld &w) {
                               FormDraft d = w.invoice("Sales", {widgetLine("1", "100")});
                               // The text has padded lines with an empty one between them;
                               // _splitLines makes "Plot 9" and "MIDC" of such a text.
                               d.consignorAddress = QStringLiteral(" Plot 9\n\n MIDC ");
                               d.consignorPlace = QStringLiteral("Pune");
                               d.ewayNo = QStringLiteral("EWB-1");
                               // A blank document type is not the same as an untouched one: this
                               // case pins what is written once the user has emptied the field.
                               d.docType = QStringLiteral(" ");
                               d.buyerName = QStringLiteral(" Asha Stores ");
                               d.buyerGstin = QStringLiteral("27ABCDE1234F1Z5");
                               // Lower case and spaces in the company's GSTIN are what _gstinText
                               // puts right, giving "27AAAPS1234C1ZV".
                               d.companyGstinText = QStringLiteral(" 27aaaps1234c1zv ");
                               return d;
                           }},
        PayloadInvoiceCase{"eway_with_vehicle",
                           [](const PayloadWorld &w) {
                               FormDraft d = w.invoice("Sales", {widgetLine("1", "100")});
                               d.consignorPlace = QStringLiteral("Pune");
                               // The vehicle number is the difference that matters from the case
                               // before, since it brings the transport fields into the e-way
                               // block. The carrier and the bill of lading beside it go to the
                               // dispatch block.
                               d.vehicleNo = QStringLiteral(" MH12AB1234 ");
                               d.billOfLadingDate = QDate(2024, 5, 11);
                               d.carrierName = QStringLiteral("Blue Dart");
                               return d;
                           }},
        // The wizard's twin: no buyer GSTIN, no e-way number or transporter name.
        PayloadInvoiceCase{"wizard_eway_and_buyer",
                           [](const PayloadWorld &w) {
                               FormDraft d = w.invoice("Sales", {widgetLine("1", "100")});
                               d.consignorPlace = QStringLiteral("Pune");
                               d.ewayNo = QStringLiteral("EWB-1");
                               d.transporterName = QStringLiteral("Road Co");
                               d.buyerGstin = QStringLiteral("27ABCDE1234F1Z5");
                               return d;
                           },
                           &VoucherEntryPolicy::desktopWizard()}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(VoucherPayloads, RoundOffSidesFollowTheInvoice)
{
    const PayloadWorld w;
    // The entries are returned by value, so they outlive the payload that the call creates.
    const auto entries = [&w](const FormDraft &d) {
        return VoucherPayloads(d, w.masters.rows, form())._buildInventoryPayload().ledgerEntries;
    };
    const QList<LedgerEntry> sale = entries(w.invoice("Sales", {widgetLine("1", "1000.34")}));
    // The party is the first entry and the round-off the last. The test reads them by position, so
    // a new entry at either end would break it.
    EXPECT_TRUE(sale.first().isDebit);
    EXPECT_DOUBLE_EQ(sale.first().amount, 1180);
    EXPECT_EQ(sale.last().ledgerName, QStringLiteral("Round Off"));
    EXPECT_TRUE(sale.last().isDebit);
    EXPECT_DOUBLE_EQ(sale.last().amount, 0.40);

    const QList<LedgerEntry> purchase = entries(w.invoice("Purchase", {widgetLine("1", "1000.50")}));
    EXPECT_FALSE(purchase.first().isDebit);
    EXPECT_DOUBLE_EQ(purchase.first().amount, 1181);
    EXPECT_TRUE(purchase.last().isDebit);
    EXPECT_DOUBLE_EQ(purchase.last().amount, 0.40);
}

// The bill's name has a fallback: without a bill name or voucher number it is the first eight
// characters of the remote ID in capitals, so "0a1b2c3d-…" gives "0A1B2C3D". A voucher number,
// once there, takes its place after trimming.
TEST(VoucherPayloads, BlankBillReferenceTakesTheRemoteIdsStart)
{
    const PayloadWorld w;
    FormDraft d = w.invoice("Sales", {widgetLine("1", "100")});
    const SalesVoucherPayload p = VoucherPayloads(d, w.masters.rows, form())._buildInventoryPayload();
    // first() on an empty list is not allowed, so the size is made certain before the bill is
    // read.
    ASSERT_EQ(p.ledgerEntries.first().billAllocations.size(), 1);
    EXPECT_EQ(p.ledgerEntries.first().billAllocations.first().name, QStringLiteral("0A1B2C3D"));
    d.voucherNo = QStringLiteral(" S-12 ");
    EXPECT_EQ(VoucherPayloads(d, w.masters.rows, form())
                  ._buildInventoryPayload()
                  .ledgerEntries.first()
                  .billAllocations.first()
                  .name,
              QStringLiteral("S-12"));
}

// Three stages on one draft: no e-way input gives no block, one field gives a block without
// transport, and a vehicle adds the mode, the vehicle type and the document date.
TEST(VoucherPayloads, EwayTransportOnlyWithAVehicle)
{
    const PayloadWorld w;
    FormDraft d = w.invoice("Sales", {widgetLine("1", "100")});
    EXPECT_FALSE(VoucherPayloads(d, w.masters.rows, form())._buildEwayBillDetails()) << "no e-way input";
    // A single e-way field is enough for the block to be built.
    d.consignorPlace = QStringLiteral("Pune");
    const auto bare = VoucherPayloads(d, w.masters.rows, form())._buildEwayBillDetails();
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->transportMode);
    EXPECT_FALSE(bare->vehicleType);
    EXPECT_FALSE(bare->documentDate);
    d.vehicleNo = QStringLiteral("MH12AB1234");
    const auto withVehicle = VoucherPayloads(d, w.masters.rows, form())._buildEwayBillDetails();
    // The draft sets neither mode nor type, so both values are defaults that the vehicle number
    // calls up.
    EXPECT_EQ(withVehicle->transportMode, QStringLiteral("1 - Road"));
    EXPECT_EQ(withVehicle->vehicleType, QStringLiteral("R - Regular"));
    // The voucher's date, 10 May 2024, written as year, month and day without separators.
    EXPECT_EQ(withVehicle->documentDate, QStringLiteral("20240510"));
}

// The accounting voucher: a bill-wise debtor of 500 "On Account" without a name, bills of nothing
// dropped, and the party guessed from the first bill-wise line.
TEST(VoucherPayloads, JournalWithOnAccountBill)
{
    const PayloadWorld w;
    FormDraft d;
    w.masters.applyTo(d, form());
    d.remoteId = kPayloadRemoteId;
    d.date = QDateTime(QDate(2024, 4, 5), QTime(9, 0));
    d.voucherType = payloadType("Journal");
    // Blank and padded texts together: by the rule of _t the first counts as none and the second
    // as "R-1".
    d.narration = QStringLiteral("  ");
    d.reference = QStringLiteral(" R-1 ");
    // The two entries take opposite sides, as equal amounts of 500 must for the voucher to
    // balance.
    d.entries = {EntryModel(true), EntryModel(false)};
    // Entries refer to ledgers by GUID while the payload carries names, so the rows given to the
    // builder have to contain both.
    d.entries[0].ledgerGuid = QStringLiteral("l-asha");
    d.entries[0].amountText = QStringLiteral("500");
    BillModel onAccount;
    onAccount.billType = QString::fromLatin1(kOnAccount);
    // The bill covers the whole 500 of its line, so nothing of the line is left unallocated.
    onAccount.amountText = QStringLiteral("500");
    BillModel empty; // New Ref of nothing: not sent
    d.entries[0].bills = {onAccount, empty};
    d.entries[1].ledgerGuid = QStringLiteral("l-cash");
    d.entries[1].amountText = QStringLiteral("500");
    // The entries are passed as an argument, so the builder works on the list given to it, here
    // the draft's own.
    const VoucherPayload p = VoucherPayloads(d, w.masters.rows, form())._buildGenericPayload(d.entries);
    expectGoldenJson(QStringLiteral("journal_on_account"), payloadJson(p));
    // Two bills went in and one comes out: the one without an amount is gone. The size is made
    // certain first because the next lines read the bill by index.
    ASSERT_EQ(p.ledgerEntries[0].billAllocations.size(), 1);
    // The user gave no name, so the bill takes the name of its type.
    EXPECT_EQ(p.ledgerEntries[0].billAllocations[0].name, QStringLiteral("On Account"));
    EXPECT_DOUBLE_EQ(p.ledgerEntries[0].billAllocations[0].amount, 500);
    EXPECT_NO_THROW(VoucherBalance::check(p));
}

TEST(VoucherPayloads, TextHelpers)
{
    // Only the ends are trimmed; the space inside stays.
    EXPECT_EQ(VoucherPayloads::_t(QStringLiteral("  a b ")), QStringLiteral("a b"));
    // A text of white space alone becomes unset instead of empty, which is what puts null in the
    // golden files.
    EXPECT_FALSE(VoucherPayloads::_t(QStringLiteral(" \n ")));
    // Each line is trimmed and then dropped if nothing is left, so neither the blank lines nor the
    // final newline leave an empty address line.
    EXPECT_EQ(VoucherPayloads::_splitLines(QStringLiteral(" Shop 4 \n\n  \nMarket Yard\n")),
              QStringList({QStringLiteral("Shop 4"), QStringLiteral("Market Yard")}));
    // Besides trimming, this raises the letters to capitals, and a blank GSTIN is unset, as with
    // _t.
    EXPECT_EQ(VoucherPayloads::_gstinText(QStringLiteral(" 27aaaps1234c1zv ")),
              QStringLiteral("27AAAPS1234C1ZV"));
    EXPECT_FALSE(VoucherPayloads::_gstinText(QStringLiteral("  ")));
}

} // namespace
