/*
 * Checks how a queued voucher is written as JSON text and read back. A full invoice is compared
 * with a stored golden text in both directions, and smaller documents then show the fixed key
 * order, the defaults filled in on reading and the difference between unset, empty and null. Two
 * tables follow: one whose documents leave out optional flags or set them, and one whose documents
 * must throw instead of giving a record.
 */
#include "models/voucher_queue/voucher_queue_payload.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

using namespace zuvo;

namespace {

// A sales invoice with every record set, and some members left unset to show they stay out.
VoucherQueuePayload fullInvoice()
{
    // The amounts agree: the party's debit of 1770 equals the credits 1500 + 135 + 135, and the
    // item's 3 at 500 gives the 1500 of sales. Whoever changes a value here must change the golden
    // file too, as both directions are compared with it.
    VoucherQueuePayload p;
    p.voucher_type_guid = QStringLiteral("vt-sales");
    p.date = QStringLiteral("20250405");
    p.effective_date = QStringLiteral("20250406");
    p.voucher_number = QStringLiteral("S-17");
    p.narration = QStringLiteral("Counter sale");
    p.reference = QString(); // set, though empty: still written
    p.party_ledger_guid = QStringLiteral("led-party");
    // place_of_supply unset: absent
    p.entries = {
        {QStringLiteral("led-party"),
         true,
         1770.0,
         {{QStringLiteral("S-17"), QStringLiteral("New Ref"), 1770.0}}},
        {QStringLiteral("led-sales"), false, 1500.0, {}},
        {QStringLiteral("led-cgst"), false, 135.0, {}},
        {QStringLiteral("led-sgst"), false, 135.0, {}},
    };
    p.sales_ledger_guid = QStringLiteral("led-sales");
    p.items = {{QStringLiteral("item-1"), QString(), 3.0, 500.0}};
    p.charges = {{QStringLiteral("led-freight"), 50.5, false}};
    // The third ledger stays unset between set ones, so a writer that mixed up the positions would
    // show in the text.
    p.tax_ledgers = QueueTaxLedgers{QStringLiteral("led-cgst"), QStringLiteral("led-sgst"), std::nullopt,
                                    QStringLiteral("led-round")};
    QueueDispatch dispatch;
    dispatch.dispatched_through = QStringLiteral("Road");
    dispatch.bill_of_lading_date = QStringLiteral("20250406");
    p.dispatch = dispatch;
    QueueEway eway;
    eway.document_type = QStringLiteral("Tax Invoice");
    // The line break inside the address has to be escaped in the JSON text and come back as a real
    // one.
    eway.consignor_address = QStringLiteral("12 Market Road\nPune");
    eway.distance = QStringLiteral("120");
    p.eway = eway;
    QueueParty party;
    party.buyer_name = QStringLiteral("Mehta & Sons");
    party.buyer_address = QStringLiteral("4 Hill Street\nMumbai");
    // False here, like the charge's last member and apply_round_off, is the opposite of what a
    // missing key reads as. If one of these flags were lost in writing, reading back would give
    // true and the records would differ.
    party.ship_same_as_bill = false;
    p.party = party;
    p.party_bill = QueuePartyBill{QStringLiteral("New Ref"), QStringLiteral("S-17")};
    p.apply_round_off = false;
    return p;
}

// The text is compared byte for byte, so a line end after the JSON in the file has to go first.
QByteArray golden()
{
    return test::readFixture(QStringLiteral("voucher_queue/full_invoice_payload.json")).trimmed();
}

} // namespace

// Compares bytes and not parsed JSON, so key order, spacing and the spelling of numbers count as
// well.
TEST(VoucherQueuePayload, FullInvoiceIsWrittenAsTheGoldenText)
{
    EXPECT_EQ(fullInvoice().toText(), golden());
}

// The record check finds a member that is dropped or changed on reading; the text check then shows
// that a read record is written like one built in code.
TEST(VoucherQueuePayload, GoldenTextReadsBackToTheSameRecordAndText)
{
    const VoucherQueuePayload read = VoucherQueuePayload::fromText(golden());
    EXPECT_EQ(read, fullInvoice());
    EXPECT_EQ(read.toText(), golden());
}

// apply_round_off comes first in the input and last in the output. The entry is also completed:
// amount 2 is written as 2.0, and the missing bill_allocations as an empty list.
TEST(VoucherQueuePayload, KeyOrderFollowsTheTablesWhateverTheReadOrder)
{
    const QByteArray shuffled =
        R"({"apply_round_off":true,"entries":[{"amount":2,"is_debit":true,"ledger_guid":"a"}],)"
        R"("date":"20250101","voucher_type_guid":"vt","narration":"n"})";
    EXPECT_EQ(VoucherQueuePayload::fromText(shuffled).toText(),
              QByteArray(R"({"voucher_type_guid":"vt","date":"20250101","narration":"n","entries":)"
                         R"([{"ledger_guid":"a","is_debit":true,"amount":2.0,"bill_allocations":[]}],)"
                         R"("apply_round_off":true})"));
}

TEST(VoucherQueuePayload, ReadingThenWritingNormalises)
{
    // Nulls vanish, defaults are written out, an empty eway stays an empty object.
    const QByteArray in =
        R"({"voucher_type_guid":"vt","date":"20250101","narration":null,"entries":[],)"
        R"("items":[{"stock_item_guid":"i","godown_guid":null,"qty":1,"rate":250}],)"
        R"("charges":[{"ledger_guid":"f","amount":5}],"eway":{},"party":{"buyer_name":"B"},)"
        R"("apply_round_off":null})";
    // Null is not treated alike for all members: narration disappears, godown_guid comes back as
    // empty text, and apply_round_off takes its default, true. Quantity 1 and rate 250 are written
    // as 1.0 and 250.0.
    const VoucherQueuePayload p = VoucherQueuePayload::fromText(in);
    // An empty object still sets eway, just without members, so the pointer access is valid and
    // the key is written again.
    EXPECT_FALSE(p.eway->hasAny());
    EXPECT_EQ(p.toText(),
              QByteArray(R"({"voucher_type_guid":"vt","date":"20250101","entries":[],)"
                         R"("items":[{"stock_item_guid":"i","godown_guid":"","qty":1.0,"rate":250.0}],)"
                         R"("charges":[{"ledger_guid":"f","amount":5.0,"include_in_taxable":true}],)"
                         R"("eway":{},"party":{"buyer_name":"B","ship_same_as_bill":true},)"
                         R"("apply_round_off":true})"));
}

// Unlike items and charges, entries is written even when empty. That matches reading, where a
// document without entries fails.
TEST(VoucherQueuePayload, NoItemsOrChargesLeavesTheKeysOutAndReadsAsEmptyLists)
{
    VoucherQueuePayload p;
    p.voucher_type_guid = QStringLiteral("vt");
    p.date = QStringLiteral("20250101");
    const Json map = p.toJson();
    EXPECT_FALSE(map.contains("items"));
    EXPECT_FALSE(map.contains("charges"));
    // at throws when the key is missing, so this checks its presence along with its type.
    EXPECT_TRUE(map.at("entries").is_array());
    const VoucherQueuePayload back = VoucherQueuePayload::fromJson(map);
    EXPECT_TRUE(back.items.empty());
    EXPECT_TRUE(back.charges.empty());
}

TEST(VoucherQueuePayload, EwayHasAnyOnlyWithAValue)
{
    QueueEway eway;
    EXPECT_FALSE(eway.hasAny());
    EXPECT_EQ(eway.toJson(), Json::object());
    // A null string counts as a value: what matters is whether the member is set, not whether it
    // holds text.
    eway.distance = QString();
    EXPECT_TRUE(eway.hasAny());
    // Starts from a fresh record, so the transporter alone has to make hasAny true.
    eway = QueueEway();
    eway.transporter_id = QStringLiteral("T1");
    EXPECT_TRUE(eway.hasAny());
}

// Defaults of the read column.
struct DefaultCase
{
    // Used as the test's name; the document follows, then the values expected from reading it.
    const char *name;
    const char *document;
    bool applyRoundOff;
    bool includeInTaxable;
    bool shipSameAsBill;
    // The documents give 250 without a fraction, and it must arrive as a double.
    double firstAmount;
};

class VoucherQueuePayloadDefaults : public ::testing::TestWithParam<DefaultCase>
{
};

TEST_P(VoucherQueuePayloadDefaults, ReadsTheDefault)
{
    const VoucherQueuePayload p = VoucherQueuePayload::fromText(GetParam().document);
    EXPECT_EQ(p.apply_round_off, GetParam().applyRoundOff);
    // Asserts, because the next line reads element 0: with an empty list an EXPECT would report
    // and then read past the end. The checks on party and entries stop the test for the same
    // reason.
    ASSERT_EQ(p.charges.size(), 1u);
    EXPECT_EQ(p.charges[0].include_in_taxable, GetParam().includeInTaxable);
    ASSERT_TRUE(p.party);
    EXPECT_EQ(p.party->ship_same_as_bill, GetParam().shipSameAsBill);
    ASSERT_EQ(p.entries.size(), 1u);
    EXPECT_EQ(p.entries[0].amount, GetParam().firstAmount);
    EXPECT_TRUE(p.entries[0].bill_allocations.empty());
}

// Glues string literals together, so the arguments must be literals too. extra and charge follow
// another member and need a leading comma; party opens its object and must not have one. With
// three empty arguments the text ends in "amount":1.5}],"party":{}}.
#define DOC(extra, charge, party)                                                                                  \
    R"({"voucher_type_guid":"vt","date":"20250101","entries":[{"ledger_guid":"l","is_debit":true,"amount":250}],)" \
    R"("charges":[{"ledger_guid":"c","amount":1.5)" charge R"(}],"party":{)" party R"(})" extra R"(})"

// A null round-off reads like a missing one, as true; an explicit false is kept.
INSTANTIATE_TEST_SUITE_P(
    VoucherQueuePayload, VoucherQueuePayloadDefaults,
    ::testing::Values(
        DefaultCase{"AllMissing", DOC("", "", ""), true, true, true, 250.0},
        DefaultCase{"RoundOffFalse", DOC(R"(,"apply_round_off":false)", "", ""), false, true, true, 250.0},
        DefaultCase{"RoundOffNull", DOC(R"(,"apply_round_off":null)", "", ""), true, true, true, 250.0},
        DefaultCase{"FlagsGivenFalse",
                    DOC("", R"(,"include_in_taxable":false)", R"("ship_same_as_bill":false)"), true, false,
                    false, 250.0}),
    [](const auto &info) { return std::string(info.param.name); });

#undef DOC

// Documents that must not read; none gives a partial record.
struct FailureCase
{
    const char *name;
    const char *document;
};

// Separate from the defaults table, because here there is no record to look at afterwards.
class VoucherQueuePayloadFailures : public ::testing::TestWithParam<FailureCase>
{
};

// Takes an exception of any type, as a broken text and a wrong member may fail in different
// places.
TEST_P(VoucherQueuePayloadFailures, FailsToRead)
{
    EXPECT_ANY_THROW(VoucherQueuePayload::fromText(GetParam().document));
}

// Sets the limits of the lenient reading above. An empty entries list reads, but a missing one,
// null or an object in its place does not. Numbers in quotes, such as "250" or "1", are not
// converted, and neither is "yes" for a flag. An empty eway object is accepted, an empty array is
// not.
INSTANTIATE_TEST_SUITE_P(
    VoucherQueuePayload, VoucherQueuePayloadFailures,
    ::testing::Values(
        FailureCase{"EntriesMissing", R"({"voucher_type_guid":"vt","date":"20250101"})"},
        FailureCase{"EntriesNull", R"({"voucher_type_guid":"vt","date":"20250101","entries":null})"},
        FailureCase{"EntriesAnObject", R"({"voucher_type_guid":"vt","date":"20250101","entries":{}})"},
        FailureCase{"DateMissing", R"({"voucher_type_guid":"vt","entries":[]})"},
        FailureCase{
            "TextForAmount",
            R"({"voucher_type_guid":"vt","date":"d","entries":[{"ledger_guid":"l","is_debit":true,"amount":"250"}]})"},
        FailureCase{"TextForQty", R"({"voucher_type_guid":"vt","date":"d","entries":[],)"
                                  R"("items":[{"stock_item_guid":"i","qty":"1","rate":2}]})"},
        FailureCase{"EntryNotAnObject", R"({"voucher_type_guid":"vt","date":"d","entries":[1]})"},
        FailureCase{
            "AllocationNotAnObject",
            R"({"voucher_type_guid":"vt","date":"d","entries":[{"ledger_guid":"l","is_debit":true,"amount":1,"bill_allocations":["x"]}]})"},
        FailureCase{"NumberForNarration",
                    R"({"voucher_type_guid":"vt","date":"d","entries":[],"narration":5})"},
        FailureCase{"TextForRoundOff",
                    R"({"voucher_type_guid":"vt","date":"d","entries":[],"apply_round_off":"yes"})"},
        FailureCase{
            "PartyBillWithoutName",
            R"({"voucher_type_guid":"vt","date":"d","entries":[],"party_bill":{"bill_type":"New Ref"}})"},
        FailureCase{"EwayAnArray", R"({"voucher_type_guid":"vt","date":"d","entries":[],"eway":[]})"},
        FailureCase{"NotJson", "{\"voucher_type_guid\":"}, FailureCase{"TopLevelArray", "[]"}),
    [](const auto &info) { return std::string(info.param.name); });
