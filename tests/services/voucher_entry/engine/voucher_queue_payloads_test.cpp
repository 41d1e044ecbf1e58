// The GUID-keyed queue payloads of the phone's wizard and form, pinned as golden JSON: the invoice's
// party, stock, sales, charge, tax and round-off lines and its blocks, the accounting voucher's
// lines and bills; every one balances as the desktop inbox will post it.

#include "services/voucher_entry/voucher_queue_payloads.h"
#include "services/voucher_entry/voucher_totals.h"
#include "support/build_paths.h"
#include "voucher_entry_fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

using namespace zuvo;
using namespace zuvo::voucher_entry;
using namespace zuvo::test::voucher_entry;

namespace {

const QString kQueueRemoteId = QStringLiteral("9f8e7d6c-5b4a-4c3d-8e2f-1a0b9c8d7e6f");

const VoucherEntryPolicy &mobile()
{
    return VoucherEntryPolicy::mobileWizard();
}

void expectGoldenQueueJson(const QString &name, const VoucherQueuePayload &payload)
{
    const QString path =
        zuvo::test::fixturesDir() + QStringLiteral("/voucher_queue/") + name + QStringLiteral(".json");
    const std::string written = payload.toJson().dump(2) + "\n";
    QFile file(path);
    if (!file.exists()) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(written));
        ADD_FAILURE() << "wrote the missing golden file " << path.toStdString() << "; review it";
        return;
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(written, file.readAll().toStdString()) << path.toStdString();
}

struct QueueWorld
{
    LoadedMasters masters = built(mastersReply(), mobile());

    LedgerRow row(const char *guid) const
    {
        return *ledgerByGuid(masters.rows.ledgers, QString::fromLatin1(guid));
    }

    // An invoice of the fixture company (Maharashtra), dated 10 May 2024, within the state.
    WizardDraft invoice(const char *primary, QList<ItemLine> lines) const
    {
        WizardDraft d;
        masters.applyTo(d, mobile());
        d.remoteId = kQueueRemoteId;
        d.date = QDateTime(QDate(2024, 5, 10), QTime(11, 30));
        d.voucherType = typeRow(primary);
        const bool sales = QLatin1String(primary) == QLatin1String("Sales");
        d.partyLedger = row(sales ? "l-cash" : "l-supplier");
        d.salesLedger = row(sales ? "l-sales" : "l-purchase");
        d.cgstLedger = row("l-cgst");
        d.sgstLedger = row("l-sgst");
        d.igstLedger = row("l-igst");
        d.roundOffLedger = row("l-roff");
        d.placeOfSupply = QStringLiteral("Maharashtra");
        d.itemLines = std::move(lines);
        return d;
    }

    VoucherQueuePayload invoicePayload(const VoucherFields &d) const
    {
        return VoucherQueuePayloads(d, masters.rows, mobile())._buildInvoicePayload();
    }
};

struct QueueInvoiceCase
{
    const char *name;
    std::function<WizardDraft(const QueueWorld &)> draft;
    // Each entry as "<guid> Dr|Cr <amount>", in order.
    QStringList entries;
    int items = 0;
};

QStringList entryTexts(const VoucherQueuePayload &p)
{
    QStringList out;
    for (const QueueEntry &e : p.entries)
        out << QStringLiteral("%1 %2 %3")
                   .arg(e.ledger_guid, e.is_debit ? QStringLiteral("Dr") : QStringLiteral("Cr"))
                   .arg(e.amount, 0, 'f', 2);
    return out;
}

class MobileWizardPayloadInvoice : public ::testing::TestWithParam<QueueInvoiceCase>
{
};

TEST_P(MobileWizardPayloadInvoice, MatchesGoldenAndBalances)
{
    const QueueWorld w;
    const WizardDraft d = GetParam().draft(w);
    const VoucherQueuePayload p = w.invoicePayload(d);
    EXPECT_EQ(entryTexts(p), GetParam().entries);
    EXPECT_EQ(int(p.items.size()), GetParam().items);
    expectGoldenQueueJson(QStringLiteral("wizard_") + QString::fromLatin1(GetParam().name), p);
    EXPECT_NO_THROW(VoucherQueuePayloads::check(d.remoteId, p));
    // What is queued reads back as written.
    EXPECT_EQ(VoucherQueuePayload::fromText(p.toText()).toJson(), p.toJson());
}

INSTANTIATE_TEST_SUITE_P(
    MobileWizardPayload, MobileWizardPayloadInvoice,
    ::testing::Values(
        // Two at 500, 18 % within the state: the stock line carries the 1000, so no sales line.
        QueueInvoiceCase{"sales_two_units_intra",
                         [](const QueueWorld &w) { return w.invoice("Sales", {widgetLine("2", "500")}); },
                         {"l-cash Dr 1180.00", "l-cgst Cr 90.00", "l-sgst Cr 90.00"},
                         1},
        QueueInvoiceCase{"amount_only_inter_state",
                         [](const QueueWorld &w) {
                             WizardDraft d = w.invoice("Sales", {});
                             d.amountOnly = true;
                             d.directAmountText = QStringLiteral("1000");
                             d.directGstRate = 5;
                             d.placeOfSupply = QStringLiteral("Karnataka");
                             return d;
                         },
                         {"l-cash Dr 1050.00", "l-sales Cr 1000.00", "l-igst Cr 50.00"},
                         0},
        // 1000.50 and 90.05 twice is 1180.60: the party pays 1181, round-off credited 0.40.
        QueueInvoiceCase{"sales_round_off_up",
                         [](const QueueWorld &w) { return w.invoice("Sales", {widgetLine("1", "1000.50")}); },
                         {"l-cash Dr 1181.00", "l-cgst Cr 90.05", "l-sgst Cr 90.05", "l-roff Cr 0.40"},
                         1},
        // A purchase of gross 1000.40 (no GST): the supplier gets 1000, round-off credited 0.40.
        QueueInvoiceCase{"purchase_round_off_down",
                         [](const QueueWorld &w) {
                             ItemLine line = widgetLine("1", "1000.40");
                             line.cgstRate = line.sgstRate = line.igstRate = 0;
                             return w.invoice("Purchase", {line});
                         },
                         {"l-supplier Cr 1000.00", "l-roff Cr 0.40"},
                         1},
        // A bill-wise party, bill name and voucher number blank: the remote id's start names the bill.
        QueueInvoiceCase{"billwise_party_default_name",
                         [](const QueueWorld &w) {
                             WizardDraft d = w.invoice("Sales", {widgetLine("1", "100")});
                             d.partyLedger = w.row("l-asha");
                             d.billName = QStringLiteral("  ");
                             return d;
                         },
                         {"l-asha Dr 118.00", "l-cgst Cr 9.00", "l-sgst Cr 9.00"},
                         1},
        // The unit-less line's 100 and the direct 20 ride on the sales line beside the stock line.
        QueueInvoiceCase{
            "unitless_line_on_sales_entry",
            [](const QueueWorld &w) {
                WizardDraft d = w.invoice("Sales", {widgetLine("2", "50", ""), widgetLine("3", "10")});
                d.directAmountText = QStringLiteral("20");
                d.roundOff = false;
                return d;
            },
            {"l-cash Dr 177.00", "l-sales Cr 120.00", "l-cgst Cr 13.50", "l-sgst Cr 13.50"},
            1},
        // A freight charge in the GST base and a discount on the party's side.
        QueueInvoiceCase{"charges_and_discount",
                         [](const QueueWorld &w) {
                             WizardDraft d = w.invoice("Sales", {widgetLine("1", "1000")});
                             ChargeLine freight(false);
                             freight.ledger = w.row("l-roff-dash");
                             freight.amountText = QStringLiteral("100");
                             ChargeLine discount(true);
                             discount.ledger = w.row("l-old");
                             discount.amountText = QStringLiteral("50");
                             discount.includeInTaxable = false;
                             d.chargeLines = {freight, discount};
                             return d;
                         },
                         {"l-cash Dr 1248.00", "l-roff-dash Cr 100.00", "l-old Dr 50.00", "l-cgst Cr 99.00",
                          "l-sgst Cr 99.00"},
                         1},
        // Dispatch typed but no e-way field from the consignor address on: no e-way block.
        QueueInvoiceCase{"dispatch_without_eway",
                         [](const QueueWorld &w) {
                             WizardDraft d = w.invoice("Sales", {widgetLine("1", "100")});
                             d.deliveryNote = QStringLiteral(" DN-4 ");
                             d.vehicleNo = QStringLiteral("MH12AB1234");
                             d.billOfLadingDate = QDate(2024, 5, 11);
                             d.companyGstinText = QStringLiteral("27aaaps1234c1zv");
                             return d;
                         },
                         {"l-cash Dr 118.00", "l-cgst Cr 9.00", "l-sgst Cr 9.00"},
                         1},
        // E-way details and a buyer: blank defaults filled, addresses cleaned, the GSTIN upper-cased.
        QueueInvoiceCase{"eway_and_party",
                         [](const QueueWorld &w) {
                             WizardDraft d = w.invoice("Sales", {widgetLine("1", "100")});
                             d.partyLedger = w.row("l-asha");
                             d.billName = QStringLiteral(" INV-7 ");
                             d.billType = QStringLiteral("Agst Ref");
                             d.buyerName = QStringLiteral(" Asha Stores Pvt Ltd ");
                             d.buyerAddress = QStringLiteral("[\"Shop 4\",\"\",\"Market Yard\"]");
                             d.buyerGstin =
                                 QStringLiteral("27ABCDE1234F1Z5"); // the wizard sends the ledger's
                             d.shipToSameAsBuyer = false;
                             d.shipToName = QStringLiteral("Asha Godown");
                             d.shipToAddress = QStringLiteral("not applicable");
                             d.docType = QStringLiteral(" ");
                             d.companyGstinText = QStringLiteral(" 27aaaps1234c1zv ");
                             d.consignorAddress = QStringLiteral(" Plot 9\nMIDC ");
                             d.consignorPlace = QStringLiteral("Pune");
                             d.distance = QStringLiteral(" 120 ");
                             return d;
                         },
                         {"l-asha Dr 118.00", "l-cgst Cr 9.00", "l-sgst Cr 9.00"},
                         1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MobileWizardPayload, InvoiceBlocksAndBillNames)
{
    const QueueWorld w;
    WizardDraft d = w.invoice("Sales", {widgetLine("1", "100")});
    d.partyLedger = w.row("l-asha");
    VoucherQueuePayload p = w.invoicePayload(d);
    ASSERT_TRUE(p.party_bill);
    EXPECT_EQ(p.party_bill->bill_name, QStringLiteral("9F8E7D6C"));
    ASSERT_EQ(p.entries.front().bill_allocations.size(), 1u);
    EXPECT_EQ(p.entries.front().bill_allocations.front().name, QStringLiteral("9F8E7D6C"));
    EXPECT_DOUBLE_EQ(p.entries.front().bill_allocations.front().amount, 118);
    EXPECT_EQ(p.sales_ledger_guid, QStringLiteral("l-sales"));
    EXPECT_FALSE(p.effective_date);
    // The blocks that are always sent, even with nothing in them.
    const Json json = p.toJson();
    EXPECT_TRUE(json.contains("dispatch"));
    EXPECT_TRUE(json.contains("tax_ledgers"));
    EXPECT_TRUE(json.contains("party"));
    EXPECT_FALSE(json.contains("eway"));

    d.voucherNo = QStringLiteral(" S-12 ");
    p = w.invoicePayload(d);
    EXPECT_EQ(p.party_bill->bill_name, QStringLiteral("S-12"));

    d.partyLedger = w.row("l-cash");
    p = w.invoicePayload(d);
    EXPECT_FALSE(p.party_bill) << "a party that is not bill-wise has no bill";
    EXPECT_TRUE(p.entries.front().bill_allocations.empty());
}

WizardDraft accounting(const QueueWorld &w, const char *primary)
{
    WizardDraft d;
    w.masters.applyTo(d, mobile());
    d.remoteId = kQueueRemoteId;
    d.date = QDateTime(QDate(2024, 4, 5), QTime(9, 0));
    d.voucherType = typeRow(primary);
    return d;
}

// The only bill-wise ledger stands on the Cr line: it is the party. An "On Account" bill without a
// name is named so; a "New Ref" without one takes the bill reference name.
TEST(MobileWizardPayload, AccountingPartyAndBills)
{
    const QueueWorld w;
    WizardDraft d = accounting(w, "Receipt");
    d.reference = QStringLiteral(" R-1 ");
    d.entries[0].ledgerGuid = QStringLiteral("l-hdfc");
    d.entries[0].amountText = QStringLiteral("500");
    d.entries[1].ledgerGuid = QStringLiteral("l-asha");
    d.entries[1].billType = QString::fromLatin1(kOnAccount);
    d.entries[1].amountText = QStringLiteral("500");
    VoucherQueuePayload p = VoucherQueuePayloads(d, w.masters.rows, mobile())._buildGenericPayload(d.entries);
    expectGoldenQueueJson(QStringLiteral("wizard_receipt_on_account"), p);
    EXPECT_EQ(p.party_ledger_guid, QStringLiteral("l-asha"));
    EXPECT_TRUE(p.entries[0].bill_allocations.empty());
    ASSERT_EQ(p.entries[1].bill_allocations.size(), 1u);
    EXPECT_EQ(p.entries[1].bill_allocations[0].name, QStringLiteral("On Account"));
    EXPECT_DOUBLE_EQ(p.entries[1].bill_allocations[0].amount, 500);
    EXPECT_NO_THROW(VoucherQueuePayloads::check(d.remoteId, p));
    const Json json = p.toJson();
    for (const char *key : {"place_of_supply", "sales_ledger_guid", "items", "charges", "tax_ledgers",
                            "dispatch", "eway", "party", "party_bill"})
        EXPECT_FALSE(json.contains(key)) << key;
    EXPECT_TRUE(p.apply_round_off);

    d.entries[1].billType = QString::fromLatin1(kNewRef);
    p = VoucherQueuePayloads(d, w.masters.rows, mobile())._buildGenericPayload(d.entries);
    EXPECT_EQ(p.entries[1].bill_allocations[0].name, QStringLiteral("9F8E7D6C"));

    d.entries[1].ledgerGuid = QStringLiteral("l-cash");
    p = VoucherQueuePayloads(d, w.masters.rows, mobile())._buildGenericPayload(d.entries);
    EXPECT_FALSE(p.party_ledger_guid) << "no bill-wise line";
}

// The form's lines: every bill line goes, whatever the ledger, as typed.
TEST(MobileWizardPayload, FormLinesSendEveryBill)
{
    const QueueWorld w;
    FormDraft d;
    w.masters.applyTo(d, mobile());
    d.remoteId = kQueueRemoteId;
    d.voucherType = typeRow("Journal");
    d.entries[0].ledgerGuid = QStringLiteral("l-roff");
    d.entries[0].amountText = QStringLiteral("250");
    BillModel onAccount;
    onAccount.billType = QString::fromLatin1(kOnAccount);
    onAccount.amountText = QStringLiteral("x");
    BillModel typed;
    typed.name = QStringLiteral(" B-1 ");
    typed.amountText = QStringLiteral("250");
    d.entries[0].bills = {onAccount, typed};
    d.entries[1].ledgerGuid = QStringLiteral("l-asha");
    d.entries[1].amountText = QStringLiteral("250");
    const VoucherQueuePayload p =
        VoucherQueuePayloads(d, w.masters.rows, mobile())._buildGenericPayload(d.entries);
    EXPECT_EQ(p.party_ledger_guid, QStringLiteral("l-asha"));
    ASSERT_EQ(p.entries[0].bill_allocations.size(), 2u);
    EXPECT_EQ(p.entries[0].bill_allocations[0].name, QStringLiteral("On Account"));
    EXPECT_DOUBLE_EQ(p.entries[0].bill_allocations[0].amount, 0);
    EXPECT_EQ(p.entries[0].bill_allocations[1].name, QStringLiteral("B-1"));
    EXPECT_TRUE(p.entries[1].bill_allocations.empty());
}

// The check adds each stock line as round(qty x rate) on the side opposite a debited party.
TEST(MobileWizardPayload, CheckRefusesWhatDoesNotMeet)
{
    VoucherQueuePayload p;
    p.party_ledger_guid = QStringLiteral("party");
    p.entries = {{QStringLiteral("party"), true, 1000.01, {}}};
    p.items = {{QStringLiteral("s"), QStringLiteral("g"), 3, 333.3366}}; // 1000.01 once to paise
    EXPECT_NO_THROW(VoucherQueuePayloads::check(QStringLiteral("r"), p));

    p.entries.front().is_debit = false; // a purchase debits its stock
    EXPECT_NO_THROW(VoucherQueuePayloads::check(QStringLiteral("r"), p));
    p.items.front().rate = 333.34; // 1000.02
    EXPECT_THROW(VoucherQueuePayloads::check(QStringLiteral("r"), p), UnbalancedVoucherError);

    // A charge the payload leaves out (no ledger) still counts in the totals: refused.
    const QueueWorld w;
    WizardDraft d = w.invoice("Sales", {widgetLine("1", "100")});
    ChargeLine blank(false);
    blank.amountText = QStringLiteral("5");
    d.chargeLines = {blank};
    EXPECT_THROW(VoucherQueuePayloads::check(d.remoteId, w.invoicePayload(d)), UnbalancedVoucherError);

    p.items.clear();
    p.entries = {{QStringLiteral("a"), true, 100000, {}}, {QStringLiteral("b"), false, 99000, {}}};
    try {
        VoucherQueuePayloads::check(QStringLiteral("r"), p);
        ADD_FAILURE() << "unbalanced";
    } catch (const UnbalancedVoucherError &e) {
        EXPECT_DOUBLE_EQ(e.remainder(), 1000);
    }
}

TEST(MobileWizardPayload, DebugDumpNamesModeAndCounts)
{
    const QueueWorld w;
    WizardDraft d = w.invoice("Sales", {widgetLine("2", "500")});
    d.consignorPlace = QStringLiteral("Pune");
    const QStringList lines = VoucherQueuePayloads::debugDump(d.remoteId, w.invoicePayload(d), true);
    EXPECT_TRUE(lines.first().contains(kQueueRemoteId));
    EXPECT_EQ(lines[1], QStringLiteral("mode: invoice, 1 stock lines, 3 entries"));
    EXPECT_EQ(lines[2], QStringLiteral("e-way block: sent, 4 keys"));
    EXPECT_EQ(lines[3], QStringLiteral("  {"));
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("----")));
}

} // namespace
