// The phone form's vouchers as the cloud queue takes them, pinned by golden files in
// tests/fixtures/voucher_queue/: each is built through the form's own state and must balance to
// the paisa. A missing golden file is written from what was built, and the test fails until it is
// looked at and kept.

#include "screens/mobile_form/mobile_form_fixture.h"
#include "services/voucher_entry/voucher_queue_payloads.h"
#include "services/voucher_entry/voucher_totals.h"

#include <QDir>

namespace zuvo::test::mobile_form {

using namespace Qt::StringLiterals;

using namespace zuvo::voucher_entry;

namespace {

class MobileFormPayload : public MobileFormFixture
{
protected:
    // The masters without the tax ledgers (a company that keeps no GST on the phone).
    void withoutTaxLedgers(bool keepRoundOff)
    {
        // Works on the masters reply, so it has to run before loaded(). "GST" is looked for
        // anywhere in the name and so catches CGST, SGST and IGST ledgers alike; the round-off
        // ledgers go too unless the caller keeps them.
        Json kept = Json::array();
        for (const Json &l : reply["ledgers"]) {
            const std::string name = l.value("name", "");
            const bool tax = name.find("GST") != std::string::npos;
            const bool round = name.find("Round") != std::string::npos;
            if (!tax && (keepRoundOff || !round))
                kept.push_back(l);
        }
        reply["ledgers"] = kept;
    }

    static VoucherQueuePayload payloadOf(MobileAddVoucherScreenState &s) { return s.queuePayload(); }

    static void expectGolden(const VoucherQueuePayload &payload, const QString &file)
    {
        // The queue's own check comes first, so a payload it refuses is reported even on the run
        // that writes the golden file.
        EXPECT_NO_THROW(VoucherQueuePayloads::check(u"golden"_s, payload));
        // The comparison is of the whole text, so the indent of two and the closing newline are
        // part of what the golden file pins.
        const QByteArray actual = QByteArray::fromStdString(payload.toJson().dump(2)) + '\n';
        const QString path = test::fixturesDir() + u"/voucher_queue/"_s + file;
        QFile f(path);
        if (!f.exists()) {
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(actual);
            FAIL() << "wrote " << path.toStdString() << "; look at it and keep it";
        }
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(f.readAll()), QString::fromUtf8(actual)) << file.toStdString();
    }

    static void fixedHeader(MobileAddVoucherScreenState &s, const QString &type)
    {
        // A fixed date keeps the golden file the same whatever day the test runs.
        chooseType(s, type);
        s.header()->setDate(QDate(2025, 4, 5));
    }
};

TEST_F(MobileFormPayload, ADirectAmountSaleSendsNoItemsAndEmptyBlocks)
{
    withoutTaxLedgers(false);
    auto s = loaded();
    fixedHeader(*s, "Sales");
    pick(*s, "party", "Walk-in Customer");
    s->invoice()->setDirectAmount("1000");
    const VoucherQueuePayload p = payloadOf(*s);
    EXPECT_TRUE(p.items.empty());
    // Without tax and round-off ledgers only two entries remain: the party's debit of 1000 and the
    // sales credit of 1000.
    ASSERT_EQ(p.entries.size(), 2);
    EXPECT_FALSE(p.entries[1].is_debit);
    EXPECT_EQ(p.entries[1].amount, 1000.0);
    // Walk-in Customer takes no bill, unlike Asha Stores in the next test.
    EXPECT_FALSE(p.party_bill);
    expectGolden(p, u"mobile_form_direct_amount.json"_s);
}

TEST_F(MobileFormPayload, AUnitlessStockLineIsCarriedByTheSalesEntry)
{
    auto s = loaded();
    fixedHeader(*s, "Sales");
    pick(*s, "party", "Asha Stores");
    // The typed number names the party's bill; without it the name would come from the remote id,
    // which belongs to this one form and could not be pinned in a golden file.
    s->header()->setVoucherNo("INV-7");
    pickStock(*s, 0, "Loose Rice");
    s->invoice()->setQuantity(0, "2");
    s->invoice()->setRate(0, "50");
    s->invoice()->addItem();
    pickStock(*s, 1, "Soap");
    s->invoice()->setQuantity(1, "1");
    s->invoice()->setRate(1, "100");
    const VoucherQueuePayload p = payloadOf(*s);
    // The goods come to 2 x 50 + 1 x 100 = 200. Only Soap, which has a unit, goes as an item, and
    // the sales entry holds 100, not the whole 200.
    ASSERT_EQ(p.items.size(), 1u);
    EXPECT_EQ(p.items[0].stock_item_guid, "s-soap");
    EXPECT_EQ(p.entries[1].ledger_guid, "l-sales");
    EXPECT_EQ(p.entries[1].amount, 100.0);
    ASSERT_TRUE(p.party_bill);
    EXPECT_EQ(p.party_bill->bill_name, "INV-7");
    expectGolden(p, u"mobile_form_unitless_line.json"_s);
}

TEST_F(MobileFormPayload, RoundOffSendsTheWholePartyAmountAndTheDifference)
{
    withoutTaxLedgers(true);
    auto s = loaded();
    fixedHeader(*s, "Sales");
    pick(*s, "party", "Walk-in Customer");
    s->invoice()->setDirectAmount("1234.40");
    const VoucherQueuePayload p = payloadOf(*s);
    // 1234.40 is rounded to 1234 for the party, so the debit side is 0.40 short of the sales
    // credit and the round-off entry makes it up as a debit: 1234.00 + 0.40 = 1234.40.
    ASSERT_EQ(p.entries.size(), 3);
    EXPECT_EQ(p.entries[0].amount, 1234.0);
    EXPECT_EQ(p.entries[2].ledger_guid, "l-roff");
    EXPECT_TRUE(p.entries[2].is_debit);
    // Compared exactly: 1234.4 - 1234 in doubles is slightly more than 0.4, so the amount has to
    // be rounded to the paisa before it is sent.
    EXPECT_EQ(p.entries[2].amount, 0.4);
    expectGolden(p, u"mobile_form_round_off.json"_s);
}

TEST_F(MobileFormPayload, APurchaseWithFreightAndGstBalancesOnTheOtherSide)
{
    auto s = loaded();
    fixedHeader(*s, "Purchase");
    pick(*s, "party", "Kumar Suppliers"); // Karnataka: IGST
    s->header()->setVoucherNo("P-12");
    pickStock(*s, 0, "Soap");
    s->invoice()->setQuantity(0, "3");
    s->invoice()->setRate(0, "333.33");
    // True puts the charge on the debit side, where a purchase has its goods, so it adds to the
    // bill: 3 x 333.33 + 45.50 = 1045.49 before tax. On a sale the same argument makes a
    // deduction.
    s->invoice()->addCharge(true);
    pick(*s, "charge:0", "Freight Outward");
    s->invoice()->setChargeAmount(0, "45.5");
    const VoucherQueuePayload p = payloadOf(*s);
    // The party of a purchase is credited, the reverse of a sale.
    EXPECT_FALSE(p.entries[0].is_debit);
    expectGolden(p, u"mobile_form_purchase_igst.json"_s);
}

TEST_F(MobileFormPayload, AnOnAccountBillWithoutANameIsSentAsOnAccount)
{
    auto s = loaded();
    fixedHeader(*s, "Receipt");
    pick(*s, "line:0", "HDFC Bank");
    pick(*s, "line:1", "Asha Stores");
    s->entries()->setAmount(0, "500");
    s->entries()->setAmount(1, "500");
    // The bill calls below name no line; they act on the line opened here.
    s->entries()->openBills(1);
    s->entries()->addBill();
    s->entries()->setBillType(0, "On Account");
    s->entries()->addBill(); // nothing remains: an empty amount
    s->entries()->setBillType(1, "Agst Ref");
    const VoucherQueuePayload p = payloadOf(*s);
    EXPECT_EQ(p.party_ledger_guid.value_or(QString()), "l-asha");
    ASSERT_EQ(p.entries[1].bill_allocations.size(), 2u);
    // Only the On Account bill gets its type as its name; the nameless Agst Ref bill keeps an
    // empty one.
    EXPECT_EQ(p.entries[1].bill_allocations[0].name, "On Account");
    EXPECT_EQ(p.entries[1].bill_allocations[1].name, "");
    EXPECT_FALSE(p.dispatch);
    EXPECT_FALSE(p.tax_ledgers);
    expectGolden(p, u"mobile_form_receipt_on_account.json"_s);
}

TEST_F(MobileFormPayload, ABillWisePartyWithoutANumberTakesTheRemoteIdsFirstEight)
{
    auto s = loaded();
    chooseType(*s, "Sales");
    pick(*s, "party", "Asha Stores");
    s->invoice()->setDirectAmount("100");
    // A remote id beginning 3f2a91bc, say, gives the bill name 3F2A91BC.
    const QString expected = s->remoteId().left(8).toUpper();
    EXPECT_EQ(s->header()->billRefName(), expected);
    const VoucherQueuePayload p = payloadOf(*s);
    ASSERT_TRUE(p.party_bill);
    EXPECT_EQ(p.party_bill->bill_name, expected);
    EXPECT_EQ(p.entries[0].bill_allocations.at(0).name, expected);
    // The reference follows the voucher number as long as nobody has typed one. Once INV-7 is
    // typed, the later change to 102 leaves it alone.
    s->header()->setVoucherNo("101");
    EXPECT_EQ(s->header()->billRefName(), "101");
    s->header()->setBillRefName("INV-7");
    s->header()->setVoucherNo("102");
    EXPECT_EQ(s->header()->billRefName(), "INV-7");
}

} // namespace

} // namespace zuvo::test::mobile_form
