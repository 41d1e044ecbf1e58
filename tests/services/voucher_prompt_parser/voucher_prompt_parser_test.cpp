// The sentence parser as tables of sentences against expected drafts, over a small master set: the
// amount, quantity, rate, date and reference readers, the primary type by the phrase table, and
// the matching of voucher types, parties, counter and line ledgers, stock items and godowns.

#include "services/voucher_prompt_parser/voucher_prompt_parser.h"

#include <gtest/gtest.h>

using namespace zuvo;

namespace {

// Parses sentences against small fixed masters and compares the resulting drafts field by field.
// This date is handed to each parse as the current day, so "yesterday" or a date without a year
// gives the same result whenever the tests run. promptParser() joins the lists of types, ledgers,
// items and godowns, and a test passes its own ledgers or godowns where the choice depends on
// them. The order of the lists matters, since candidates with equal scores keep it. The grocer's
// parser further down serves sentences with several items.
const QDate kToday(2024, 6, 15);

// Two types share the primary "Sales", so inferring the primary does not settle the voucher type:
// the name has to decide between them.
QList<VoucherPromptVoucherType> promptTypes()
{
    return {{"vt-sales", "Sales", "Sales"},
            {"vt-gst-sales", "GST Sales", "Sales"},
            {"vt-purchase", "Purchase", "Purchase"},
            {"vt-payment", "Payment", "Payment"},
            {"vt-receipt", "Receipt", "Receipt"},
            {"vt-journal", "Journal", "Journal"},
            {"vt-credit", "Credit Note", "Credit Note"}};
}

// The order is part of the tests. "Sales GST 18 %" and "Freight Outward" stand before "Sales" and
// "Sales Account", and "Petty Cash" before "Cash", so taking the first ledger of a group would
// give the wrong one. Asha Stores sits in a sub-group and is tied to "Sundry Debtors" only by its
// root group.
QList<VoucherPromptLedger> promptLedgers()
{
    return {
        {"l-sales-gst", "Sales GST 18 %", "Sales Accounts", "Sales Accounts", "Sales Accounts"},
        {"l-freight", "Freight Outward", "Sales Accounts", "Sales Accounts", "Sales Accounts"},
        {"l-sales", "Sales", "Sales Accounts", "Sales Accounts", "Sales Accounts"},
        {"l-sales-ac", "Sales Account", "Sales Accounts", "Sales Accounts", "Sales Accounts"},
        {"l-purchase", "Purchase 18%", "Purchase Accounts", "Purchase Accounts", "Purchase Accounts"},
        {"l-hdfc", "HDFC Bank", "Bank Accounts", "Bank Accounts", "Bank Accounts"},
        {"l-petty", "Petty Cash", "Cash-in-Hand", "Cash-in-Hand", "Cash-in-Hand"},
        {"l-cash", "Cash", "Cash-in-Hand", "Cash-in-Hand", "Cash-in-Hand"},
        {"l-rent", "Rent", "Indirect Expenses", "Indirect Expenses", "Indirect Expenses"},
        {"l-asha", "Asha Stores", "North Customers", "Sundry Debtors", "North Customers > Sundry Debtors"},
        {"l-kumar", "Kumar Traders", "Sundry Creditors", "Sundry Creditors", "Sundry Creditors"},
    };
}

// "Widget" is contained in "Blue Widget", so a sentence about the blue one holds both names whole.
QList<VoucherPromptStockItem> promptItems()
{
    return {{"s-widget", "Widget"}, {"s-blue", "Blue Widget"}, {"s-bolt", "Steel Bolt"}};
}

VoucherPromptParser promptParser(QList<VoucherPromptLedger> ledgers = promptLedgers(),
                                 QList<VoucherPromptGodown> godowns = {{"gd-main", "Main Location"}})
{
    return VoucherPromptParser(promptTypes(), std::move(ledgers), promptItems(), std::move(godowns));
}

// nullptr: not checked; "": absent.
struct SentenceCase
{
    const char *name;
    const char *sentence;
    const char *primary;
    // An empty optional here means that the draft must have no amount, unlike a null primary,
    // which is simply not checked. The same holds for rate and date.
    std::optional<double> amount;
    // Has no "absent" state: a sentence that names no quantity gives 1.
    double quantity;
    std::optional<double> rate;
    std::optional<QDate> date;
    const char *reference = "";
};

class VoucherPromptSentences : public ::testing::TestWithParam<SentenceCase>
{
};

TEST_P(VoucherPromptSentences, ReadsTheDraft)
{
    const SentenceCase &c = GetParam();
    const VoucherPromptDraft d = promptParser().parse(QString::fromUtf8(c.sentence), kToday);
    if (c.primary)
        EXPECT_EQ(d.primaryType.value_or(QString()), QString::fromUtf8(c.primary));
    // Presence is compared first and values only when both exist, so a missing amount is reported
    // as a failure and never dereferenced.
    EXPECT_EQ(d.amount.has_value(), c.amount.has_value());
    if (d.amount && c.amount)
        EXPECT_NEAR(*d.amount, *c.amount, 1e-6);
    EXPECT_NEAR(d.quantity, c.quantity, 1e-9);
    EXPECT_EQ(d.rate.has_value(), c.rate.has_value());
    if (d.rate && c.rate)
        EXPECT_NEAR(*d.rate, *c.rate, 1e-9);
    EXPECT_EQ(d.date, c.date);
    if (c.reference)
        EXPECT_EQ(d.reference.value_or(QString()), QString::fromUtf8(c.reference));
}

// Converts to each of the optional types in the table, so one word serves for amount, rate and
// date.
const auto none = std::nullopt;

// Several rows fix precedence. In "Rs 500 and rs 700" the last match wins, giving 700. Quantity
// times rate beats a stated sum: 10 x 50 = 500, not 900. "at" alone gives no rate, while "@" and
// "rate" do. "sales return" is a Credit Note although it contains "sales". Dates are read day
// first: 13/5 is 13 May, while 5/13 has no such month and 30/2 no such day, so both give no date.
// A cheque number keeps its leading zeros and is not taken for an amount.
INSTANTIATE_TEST_SUITE_P(
    VoucherPromptParser, VoucherPromptSentences,
    ::testing::Values(
        SentenceCase{"lakhAfterNumber", "i sold car for 1 lakh", "Sales", 100000, 1, none, none},
        SentenceCase{"crore", "rs 2.5 cr", nullptr, 25000000, 1, none, none},
        SentenceCase{"indianCommas", "inr 1,20,000", nullptr, 120000, 1, none, none},
        SentenceCase{"lastOfFirstPattern", "Rs 500 and rs 700", nullptr, 700, 1, none, none},
        SentenceCase{"amountWord", "paid rent for 5000", "Payment", 5000, 1, none, none},
        SentenceCase{"rupeeSign", "paid ₹ 450 for tea", "Payment", 450, 1, none, none},
        SentenceCase{"atIsNoRate", "10 pcs at 50", nullptr, none, 10, none, none},
        SentenceCase{"qtyAndRate", "qty 10 rate 50", nullptr, 500, 10, 50, none},
        SentenceCase{"qtyAndRateOverAmount", "sold qty 10 rate 50 for rs 900", "Sales", 500, 10, 50, none},
        SentenceCase{"atSign", "@ 50", nullptr, 50, 1, 50, none},
        SentenceCase{"decimalRate", "rate 12.5", nullptr, 12.5, 1, 12.5, none},
        // A2 reads the same number as an amount.
        SentenceCase{"thousandPieces", "2k pcs", nullptr, 2000, 2000, none, none},
        SentenceCase{"lakhUnits", "5 lakh units", nullptr, 500000, 500000, none, none},
        SentenceCase{"salesReturn", "sales return from a customer", "Credit Note", none, 1, none, none},
        SentenceCase{"receivedGoods", "received goods from a supplier", "Receipt Note", none, 1, none, none},
        SentenceCase{"salesOrder", "sales order for 5 pcs", "Sales Order", 5, 5, none, none},
        SentenceCase{"refund", "refund of 300", nullptr, 300, 1, none, none, "und"},
        SentenceCase{"chequeNumber", "paid kumar by cheque no. 004512", "Payment", none, 1, none, none,
                     "004512"},
        SentenceCase{"yesterdayBeforeToday", "today or yesterday", nullptr, none, 1, none,
                     kToday.addDays(-1)},
        SentenceCase{"tomorrow", "pay tomorrow", "Payment", none, 1, none, kToday.addDays(1)},
        SentenceCase{"dayMonth", "on 13/5", nullptr, none, 1, none, QDate(2024, 5, 13)},
        SentenceCase{"monthThirteen", "on 5/13", nullptr, none, 1, none, none},
        SentenceCase{"noThirtiethFebruary", "30/2/24", nullptr, none, 1, none, none},
        SentenceCase{"threeDigitYear", "on 1-4-024", nullptr, none, 1, none, QDate(2024, 4, 1)},
        // A decimal number is not a date; with a year after it, the points are a date's.
        SentenceCase{"decimalIsNoDate", "paid 2.5 lakh", "Payment", 250000, 1, none, none},
        SentenceCase{"pointsWithYear", "on 2.5.24", nullptr, none, 1, none, QDate(2024, 5, 2)},
        // The amount's unit ends at a word boundary: no "cr" of "credited", no "k" of "kirana".
        SentenceCase{"creditedIsNoCrore", "received Rs 1200 credited to bank", "Receipt", 1200, 1, none,
                     none},
        SentenceCase{"kiranaIsNoThousand", "paid rs 500 kirana", "Payment", 500, 1, none, none},
        // Nor is "now" the unit "no".
        SentenceCase{"nowIsNoUnit", "paid 5000 now", "Payment", none, 1, none, none}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(VoucherPromptParser, EmptyOrPunctuationHasNoSignal)
{
    for (const char *sentence : {"", "   ", "?!.,"}) {
        const VoucherPromptDraft d = promptParser().parse(QString::fromLatin1(sentence), kToday);
        EXPECT_FALSE(d.hasAnySignal()) << sentence;
        // The default quantity of 1 is set even here and does not count as a signal.
        EXPECT_EQ(d.quantity, 1);
        EXPECT_EQ(d.sentence, QString::fromLatin1(sentence).trimmed());
    }
}

// _score(name, sentence) compares a master's name with the sentence. The cases cover its branches:
// a near spelling, the name held whole, some words matching exactly, and a name of stop words
// only.
TEST(VoucherPromptParser, ScoresByTokensAndContainment)
{
    // Six letters against five, no exact token: 0.68 x (1 - 1/6).
    EXPECT_NEAR(VoucherPromptParser::_score(QStringLiteral("Rajesh"), QStringLiteral("paid rajes")),
                0.68 * 5 / 6, 1e-9);
    // Containment goes by letters, not by words: "cash" inside "cashback" gives the full score.
    EXPECT_EQ(VoucherPromptParser::_score(QStringLiteral("Cash"), QStringLiteral("cashback")), 1.0);
    // One exact word of two: at least 0.56 + 0.12 x 0.5.
    EXPECT_NEAR(VoucherPromptParser::_score(QStringLiteral("Asha Zebra"), QStringLiteral("sold to asha")),
                0.62, 1e-9);
    // Stop words only: found by containment alone.
    EXPECT_EQ(VoucherPromptParser::_score(QStringLiteral("Sales Account"), QStringLiteral("sold it")), 0.0);
    // Two replacements, k to s and e to i, and one added g. Against an empty string the distance
    // is the length of the other one, as the next line shows.
    EXPECT_EQ(VoucherPromptParser::_levenshtein(QStringLiteral("kitten"), QStringLiteral("sitting")), 3);
    EXPECT_EQ(VoucherPromptParser::_levenshtein(QString(), QStringLiteral("abc")), 3);
}

TEST(VoucherPromptParser, NearNameIsPickedOnlyWhenAlone)
{
    // "rajes" is one letter away from "Rajesh", which scores 0.68 x 5/6, about 0.57, and that is
    // enough when nothing else comes near.
    QList<VoucherPromptLedger> ledgers{{"l-rajesh", "Rajesh", "Sundry Debtors", "Sundry Debtors", ""}};
    EXPECT_EQ(promptParser(ledgers).parse(QStringLiteral("sold to rajes"), kToday).partyLedgerGuid,
              QStringLiteral("l-rajesh"));
    // "Ramesh" is two edits away from "rajes": by the same formula 0.68 x 4/6, about 0.45.
    // "Rajesh" still leads, but with a rival this close the party is left empty instead of
    // guessed.
    ledgers.append({"l-ramesh", "Ramesh", "Sundry Debtors", "Sundry Debtors", ""});
    EXPECT_FALSE(promptParser(ledgers).parse(QStringLiteral("sold to rajes"), kToday).partyLedgerGuid);
}

TEST(VoucherPromptParser, PaymentNamingNoBankGetsTheFirstCashLedger)
{
    const VoucherPromptDraft d = promptParser().parse(QStringLiteral("paid rent 25000 yesterday"), kToday);
    EXPECT_EQ(d.primaryType, QStringLiteral("Payment"));
    EXPECT_EQ(d.voucherTypeGuid, QStringLiteral("vt-payment"));
    // In a payment the party slot can hold an expense ledger; the cash or bank ledger goes to the
    // counter slot.
    EXPECT_EQ(d.partyLedgerGuid, QStringLiteral("l-rent"));
    // "Petty Cash" comes earlier in the masters, yet "Cash" is the one filled in.
    EXPECT_EQ(d.counterLedgerGuid, QStringLiteral("l-cash"));
    ASSERT_FALSE(d.counterOptions.isEmpty());
    // Searched by id, as the test does not rely on the option's place in the list.
    const auto cash = std::find_if(d.counterOptions.begin(), d.counterOptions.end(),
                                   [](const VoucherPromptCandidate &c) { return c.id == u"l-cash"; });
    ASSERT_NE(cash, d.counterOptions.end());
    // The sentence does not mention cash, so this is the fixed score of the default and not a name
    // match.
    EXPECT_DOUBLE_EQ(cash->score, 0.70);
    EXPECT_EQ(d.date, kToday.addDays(-1));
    // Naming the bank picks it.
    EXPECT_EQ(promptParser().parse(QStringLiteral("paid rent by hdfc bank"), kToday).counterLedgerGuid,
              QStringLiteral("l-hdfc"));
}

// One step in the order of preference: the ledgers taken away and the one that must then be
// chosen.
struct RevenueCase
{
    const char *name;
    QStringList dropped; // ledger GUIDs taken out of the masters
    const char *expected;
};

class VoucherPromptDefaultSalesLedger : public ::testing::TestWithParam<RevenueCase>
{
};

TEST_P(VoucherPromptDefaultSalesLedger, FollowsThePreference)
{
    QList<VoucherPromptLedger> ledgers = promptLedgers();
    ledgers.removeIf([](const VoucherPromptLedger &l) { return GetParam().dropped.contains(l.ledgerGuid); });
    // The sentence names no sales ledger, so the line ledger can come only from the default
    // preference.
    const VoucherPromptDraft d = promptParser(ledgers).parse(QStringLiteral("sold 5 pcs to asha"), kToday);
    EXPECT_EQ(d.lineLedgerGuid, QString::fromLatin1(GetParam().expected));
    const auto found =
        std::find_if(d.lineLedgerOptions.begin(), d.lineLedgerOptions.end(),
                     [&d](const VoucherPromptCandidate &c) { return c.id == d.lineLedgerGuid; });
    // Fatal because found is dereferenced next. The chosen ledger must also be among the options
    // offered.
    ASSERT_NE(found, d.lineLedgerOptions.end());
    // The default's score is the same whichever ledger it falls on, even the last resort.
    EXPECT_DOUBLE_EQ(found->score, 0.68);
}

// Each row also removes the previous row's winner, which walks down the preference: "Sales
// Account", "Sales", another sales ledger, and freight only when nothing else is left. The first
// two stand behind the others in the masters, so list order alone would not give this result.
INSTANTIATE_TEST_SUITE_P(
    VoucherPromptParser, VoucherPromptDefaultSalesLedger,
    ::testing::Values(RevenueCase{"salesAccount", {}, "l-sales-ac"},
                      RevenueCase{"sales", {"l-sales-ac"}, "l-sales"},
                      RevenueCase{"salesGst", {"l-sales-ac", "l-sales"}, "l-sales-gst"},
                      RevenueCase{"freightLast", {"l-sales-ac", "l-sales", "l-sales-gst"}, "l-freight"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(VoucherPromptParser, SalesSentenceFillsPartyItemAndOnlyGodown)
{
    const VoucherPromptDraft d =
        promptParser().parse(QStringLiteral("sold 10 pcs blue widget to asha stores @ 50"), kToday);
    EXPECT_EQ(d.primaryType, QStringLiteral("Sales"));
    EXPECT_EQ(d.voucherTypeGuid, QStringLiteral("vt-sales")) << "the type named like its primary";
    EXPECT_EQ(d.partyLedgerGuid, QStringLiteral("l-asha"));
    EXPECT_EQ(d.stockItemGuid, QStringLiteral("s-blue")) << "the longer name held whole comes first";
    EXPECT_EQ(d.godownGuid, QStringLiteral("gd-main"));
    ASSERT_EQ(d.godownOptions.size(), 1);
    // The sentence names no godown; it is filled because there is just one to choose from, and the
    // subtitle gives that as the reason.
    EXPECT_EQ(d.godownOptions[0].subtitle, QStringLiteral("Only godown"));
    EXPECT_DOUBLE_EQ(d.godownOptions[0].score, 0.70);
    EXPECT_EQ(d.quantity, 10);
    // Quantity times rate, 10 x 50, as the sentence states no total.
    EXPECT_EQ(d.amount, 500.0);
    EXPECT_FALSE(d.counterLedgerGuid) << "a sale has no counter slot";
    // Both types with the primary "Sales" are offered, although only one is filled in.
    EXPECT_EQ(d.voucherTypeOptions.size(), 2);

    // Two godowns, none named: nothing is filled.
    const VoucherPromptDraft two =
        promptParser(promptLedgers(), {{"gd-main", "Main Location"}, {"gd-2", "Annexe"}})
            .parse(QStringLiteral("sold 10 pcs widget"), kToday);
    EXPECT_FALSE(two.godownGuid);
    // A payment has no stock slot: the godown stays empty.
    EXPECT_FALSE(promptParser().parse(QStringLiteral("paid rent"), kToday).godownGuid);
}

TEST(VoucherPromptParser, SalesAccountHintAndWholesaleContainment)
{
    const VoucherPromptDraft hinted =
        promptParser().parse(QStringLiteral("sold to asha from sales account"), kToday);
    EXPECT_EQ(hinted.lineLedgerGuid, QStringLiteral("l-sales-ac"));
    // The name stands whole in the sentence, which gives 1.0 instead of the 0.68 that a default
    // sales ledger gets.
    EXPECT_DOUBLE_EQ(hinted.lineLedgerOptions.first().score, 1.0) << "the name held whole outranks the hint";
    // Phrases are found without word boundaries: "sale" in "wholesale".
    EXPECT_EQ(promptParser().parse(QStringLiteral("wholesale rice"), kToday).primaryType,
              QStringLiteral("Sales"));
}

TEST(VoucherPromptParser, EqualScoresKeepMasterOrderAndListsAreCapped)
{
    QList<VoucherPromptLedger> ledgers;
    // Thirty debtors that differ only in their number, none of them named in the sentence, so they
    // all tie and there are more than the list may hold.
    for (int i = 0; i < 30; ++i)
        ledgers.append({QStringLiteral("l-%1").arg(i), QStringLiteral("Debtor %1").arg(i), "Sundry Debtors",
                        "Sundry Debtors", ""});
    const VoucherPromptDraft d = promptParser(ledgers).parse(QStringLiteral("sold to somebody"), kToday);
    ASSERT_EQ(d.partyOptions.size(), 20);
    for (int i = 0; i < 20; ++i) {
        // The first twenty in master order, l-0 to l-19: ranking has to be stable and the cut must
        // come after it.
        EXPECT_EQ(d.partyOptions[i].id, QStringLiteral("l-%1").arg(i));
        // With no name matched, this is all a debtor gets in a sale, so candidates are listed but
        // the party slot stays empty.
        EXPECT_DOUBLE_EQ(d.partyOptions[i].score, 0.35);
    }
    EXPECT_FALSE(d.partyLedgerGuid);
}

TEST(VoucherPromptParser, NoInferredTypeTakesTheTopRankedVoucherType)
{
    const VoucherPromptDraft d = promptParser().parse(QStringLiteral("gst sales entry"), kToday);
    // "sales" infers the primary type; the GST type scores 1.0 on its one useful word and is kept.
    EXPECT_EQ(d.voucherTypeGuid, QStringLiteral("vt-gst-sales"));
    // The misspelt "noet" matches no phrase, so the primary type cannot come from the phrase
    // table. "credit" is still one exact word of the two in "Credit Note", and the primary type
    // then follows from that voucher type.
    const VoucherPromptDraft credit = promptParser().parse(QStringLiteral("credit noet"), kToday);
    EXPECT_FALSE(credit.primaryType == std::nullopt) << "found through the ranked voucher type";
    EXPECT_EQ(credit.voucherTypeGuid, QStringLiteral("vt-credit"));
}

} // namespace

namespace {

// A grocer's items, for the item lines that carry their own quantity and rate.
VoucherPromptParser grocerParser()
{
    // Extends a copy of the common ledgers, so the other tests keep theirs. With an IGST ledger
    // present, "IGST 5%" in a sentence names a real master and must still produce no item line.
    QList<VoucherPromptLedger> ledgers = promptLedgers();
    ledgers.append({"l-mehta", "Mehta Mart", "Sundry Debtors", "Sundry Debtors", "Sundry Debtors"});
    ledgers.append({"l-igst", "IGST", "Duties & Taxes", "Current Liabilities", "Duties & Taxes"});
    // The items come in pairs sharing a word, two with "Rice" and two with "Dal", so that word
    // alone cannot tell which one is meant.
    return VoucherPromptParser(promptTypes(), ledgers,
                               {{"s-basmati", "Basmati Rice"},
                                {"s-sona", "Sona Masoori Rice"},
                                {"s-toor", "Toor Dal"},
                                {"s-moong", "Moong Dal"}},
                               {{"gd-main", "Main Location"}});
}

struct ItemLinesCase
{
    const char *name;
    const char *sentence;
    // Expected in the order of the sentence; empty means that the parser must produce no lines.
    QList<VoucherPromptItemLine> lines;
};

class VoucherPromptItemLines : public ::testing::TestWithParam<ItemLinesCase>
{
};

TEST_P(VoucherPromptItemLines, KeepEachItemsQuantityAndRate)
{
    const ItemLinesCase &c = GetParam();
    const VoucherPromptDraft d = grocerParser().parse(QString::fromUtf8(c.sentence), kToday);
    // Compares count, order and values together, so swapped rates or a line too many fail here.
    EXPECT_EQ(d.itemLines, c.lines);
    // Without lines there is no first item to compare with; the draft's single-item fields are
    // then left unchecked.
    if (c.lines.isEmpty())
        return;
    // The draft's single-item fields have to repeat the first line, so code that reads only those
    // sees a real item with its own quantity and rate.
    EXPECT_EQ(d.stockItemGuid, c.lines.first().stockItemGuid);
    EXPECT_EQ(d.quantity, c.lines.first().quantity);
    EXPECT_EQ(d.rate, c.lines.first().rate);
    // The amount is the sum over the lines without tax: 10 x 95 + 5 x 130 = 1600, and the "IGST
    // 5%" of that sentence adds nothing.
    double total = 0;
    for (const VoucherPromptItemLine &line : c.lines)
        total += line.quantity * line.rate;
    // Exact comparison works because the quantities and rates in the table, such as 2.5 and 110.5,
    // have exact binary values. A row with 0.1 could differ in the last digit.
    EXPECT_EQ(d.amount, total);
}

// In an item line "at" does introduce a rate, unlike in "10 pcs at 50", where no item is named.
// Lines are split at "and" as well as at a comma, and a unit, "of" or "Rs" may be there or not.
// The empty rows each lack one condition: a known item, a rate, or a voucher type that takes
// stock.
INSTANTIATE_TEST_SUITE_P(
    VoucherPromptParser, VoucherPromptItemLines,
    ::testing::Values(
        ItemLinesCase{"twoItemsAtTheirRates",
                      "Sold 10 kg Basmati Rice at 95 and 5 kg Toor Dal at 130 to Mehta Mart, IGST 5%",
                      {{"s-basmati", 10, 95}, {"s-toor", 5, 130}}},
        ItemLinesCase{"atSignsAndDecimals",
                      "sold 2.5 kg moong dal @ 110.50, 4 kg sona masoori rice @ 62 to mehta mart",
                      {{"s-moong", 2.5, 110.5}, {"s-sona", 4, 62}}},
        ItemLinesCase{
            "ofAndRupees", "Sold 3 bags of Toor Dal at Rs 1200 to Mehta Mart", {{"s-toor", 3, 1200}}},
        ItemLinesCase{"threeItemsNoUnits",
                      "sold 10 basmati rice at 95, 5 toor dal at 130 and 1 moong dal at 99 to mehta mart",
                      {{"s-basmati", 10, 95}, {"s-toor", 5, 130}, {"s-moong", 1, 99}}},
        ItemLinesCase{"rateWord", "sold 6 kg toor dal rate 128 to mehta mart", {{"s-toor", 6, 128}}},
        // Words that name no item make no line; nor does a quantity without a rate.
        ItemLinesCase{"noItemNoLine", "sold 10 pcs at 50 to mehta mart", {}},
        ItemLinesCase{"noRateNoLine", "sold 10 kg basmati rice to mehta mart", {}},
        ItemLinesCase{"paymentHasNoItems", "paid 10 kg toor dal at 130 to kumar traders", {}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
