// What the import writer refuses to write: characters XML has no place for are left out and named
// in the voucher's warning, so every request is well-formed XML; figures beyond Tally's own limits
// and negative quantities in an invoice are refused before anything is sent.

#include "services/tally/tally_xml_writer.h"
#include "services/vouchers/tally_voucher_limits.h"
#include "writer_fixture.h"

#include <QXmlStreamReader>
#include <cmath>
#include <limits>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// The reader is driven through every token because QXmlStreamReader reports a fault only when it
// reaches it. atEnd() also turns true after an error, so malformed text ends the loop too. An
// empty result means the text is well-formed.
QString wellFormedError(const QString &xml)
{
    QXmlStreamReader reader(xml);
    while (!reader.atEnd())
        reader.readNext();
    return reader.hasError() ? reader.errorString() : QString();
}

// The input is a QString because some cases hold U+0000 or an unpaired surrogate, which a plain
// UTF-8 C string cannot carry. What is expected back is ordinary text, so UTF-8 literals do for
// it.
struct EscapeCase
{
    const char *name;
    QString text;
    const char *written;
    const char *dropped;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failing case would be shown as raw bytes.
void PrintTo(const EscapeCase &c, std::ostream *os)
{
    *os << c.name;
}

class TallyXmlEscape : public ::testing::TestWithParam<EscapeCase>
{
};

// Each case is checked three ways: the text that is kept, the names of what was dropped, and
// whether a parser accepts the result. The text is wrapped in an element for the parser because a
// document needs a root.
TEST_P(TallyXmlEscape, WritesOnlyWhatXmlAllowsAndNamesWhatItLeftOut)
{
    QList<char32_t> dropped;
    const QString written = TallyXmlWriter::escape(GetParam().text, &dropped);
    EXPECT_EQ(written, QString::fromUtf8(GetParam().written));
    EXPECT_EQ(TallyXmlWriter::characterNames(dropped), QString::fromUtf8(GetParam().dropped));
    EXPECT_EQ(wellFormedError(QStringLiteral("<A>") + written + QStringLiteral("</A>")), QString());
}

// Puts in a single UTF-16 code unit, not a whole code point, so U+D800 goes in without its
// partner. Decoding the same thing from UTF-8 would yield a replacement character instead.
QString withChar(const char *before, char16_t c, const char *after)
{
    return QString::fromUtf8(before) + QChar(c) + QString::fromUtf8(after);
}

// A repeated character is named once: U+0001 twice and U+0002 once leave empty text and "U+0001,
// U+0002". A surrogate is dropped only when unpaired; the emoji, a valid pair, stays whole. The
// case names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Characters, TallyXmlEscape,
    ::testing::Values(
        EscapeCase{"markup", QStringLiteral("A&B <C> \"D\" 'E'"),
                   "A&amp;B &lt;C&gt; &quot;D&quot; &apos;E&apos;", ""},
        EscapeCase{"start_of_heading", withChar("Rent", u'\x01', " paid"), "Rent paid", "U+0001"},
        EscapeCase{"escape", withChar("a", u'\x1B', "[31mb"), "a[31mb", "U+001B"},
        EscapeCase{"nul", withChar("x", u'\0', "y"), "xy", "U+0000"},
        EscapeCase{"non_character", withChar("Cash", u'\xFFFE', ""), "Cash", "U+FFFE"},
        EscapeCase{"lone_surrogate", withChar("a", u'\xD800', "b"), "ab", "U+D800"},
        EscapeCase{"each_named_once", withChar("", u'\x01', "") + QChar(u'\x01') + QChar(u'\x02'), "",
                   "U+0001, U+0002"},
        EscapeCase{"kept_white_space_and_text", QStringLiteral("Tab\there\r\nline ₹ ﬁ �"),
                   "Tab\there\r\nline ₹ ﬁ �", ""},
        EscapeCase{"emoji_pair", QStringLiteral("Diwali 🪔 sale"), "Diwali 🪔 sale", ""}),
    [](const ::testing::TestParamInfo<EscapeCase> &info) { return std::string(info.param.name); });

class TallyWriterCharacters : public WriterTest
{
};

TEST_F(TallyWriterCharacters, AVoucherWithControlCharactersGoesInWellFormedAndItsWarningNamesThem)
{
    VoucherPayload p = simJournal();
    p.narration = QStringLiteral("Paid") + QChar(u'\x01') + QStringLiteral(" in cash") + QChar(u'\x1B') +
                  QChar(u'\xFFFE');
    p.reference = QStringLiteral("R") + QChar(u'\0') + QStringLiteral("7");
    // The envelope is built first without posting, so its text can be examined directly; the same
    // payload is then posted to see the warning.
    const TallyVoucherWriterService::Envelope envelope = TallyVoucherWriterService::_writeEnvelope(p);
    EXPECT_EQ(wellFormedError(envelope.xml), QString()) << envelope.xml.toStdString();
    EXPECT_TRUE(envelope.xml.contains(QStringLiteral("<NARRATION>Paid in cash</NARRATION>")));
    EXPECT_TRUE(envelope.xml.contains(QStringLiteral("<REFERENCE>R7</REFERENCE>")));

    const TallyWriteResult r = post(p);
    ASSERT_TRUE(r.success) << r.error.value_or(QString()).toStdString();
    // The names are not sorted by code: the narration's three come first and the reference's
    // U+0000 last.
    EXPECT_EQ(r.warning.value_or(QString()), QStringLiteral("Tally cannot read some characters of this "
                                                            "voucher (U+0001, U+001B, U+FFFE, U+0000): "
                                                            "they were left out."));
    // A voucher that loses nothing must carry no warning at all, not an empty one.
    const TallyWriteResult clean = post(simJournal());
    ASSERT_TRUE(clean.success);
    EXPECT_FALSE(clean.warning.has_value());
}

// Each case changes one valid invoice, so a refusal can only come from that change. The message is
// compared whole, including the ledger or item it names.
struct LimitCase
{
    const char *name;
    std::function<void(SalesVoucherPayload &)> change;
    const char *refusal; // "" when the figure is taken
};

void PrintTo(const LimitCase &c, std::ostream *os)
{
    *os << c.name;
}

// WithParamInterface adds the parameter without a second ::testing::Test base; TestWithParam would
// bring one in beside WriterTest's.
class TallyWriterLimits : public WriterTest, public ::testing::WithParamInterface<LimitCase>
{
protected:
    // One stock line of 2 at 100 under an invoice of 200.
    static SalesVoucherPayload invoice()
    {
        SalesVoucherPayload p;
        p.companyName = kWriterCompany;
        p.voucherType = QStringLiteral("Sales");
        p.date = QStringLiteral("20240510");
        p.partyLedgerName = QStringLiteral("Mehta Mart");
        p.remoteId = QStringLiteral("3f2c9a1e-7b4d-4e21-9c3a-5d6e7f809a1b");
        p.ledgerEntries = {LedgerEntry{p.partyLedgerName, true, 200, {}, true, false}};
        p.items = {InventoryItem{QStringLiteral("Basmati Rice"),
                                 QStringLiteral("Sales Account"),
                                 QStringLiteral("Main Location"),
                                 2,
                                 100,
                                 200,
                                 QStringLiteral("kg"),
                                 {}}};
        return p;
    }
};

// The limits are first asked directly, then through the writer, which must fail with the same
// words and an empty request.
TEST_P(TallyWriterLimits, FiguresBeyondTallysLimitsAreRefusedBeforeAnythingIsSent)
{
    SalesVoucherPayload p = invoice();
    GetParam().change(p);
    const std::optional<QString> refusal = TallyVoucherLimits::check(p);
    const QString expected = QString::fromUtf8(GetParam().refusal);
    EXPECT_EQ(refusal.value_or(QString()), expected);
    // Figures that are taken stop here, so the accepted cases post nothing to the simulator.
    if (expected.isEmpty())
        return;
    const TallyWriteResult r = postSales(p);
    EXPECT_FALSE(r.success);
    EXPECT_EQ(r.error.value_or(QString()), expected);
    EXPECT_TRUE(r.requestXml.isEmpty()) << "nothing is sent";
}

// A macro, because adjacent string literals are joined at compile time; a const char * variable
// could not be appended to the text before it.
#define TOO_LARGE                                                                                            \
    " is more than Tally takes: at most 13 digits before the decimal point (99,99,99,99,99,999.99)."

// The boundary is tested from both sides: 9,999,999,999,999.99 has 13 digits before the point and
// is taken, while 10,000,000,000,000 has 14 and is refused.
INSTANTIATE_TEST_SUITE_P(
    Figures, TallyWriterLimits,
    ::testing::Values(
        LimitCase{"as_built", [](SalesVoucherPayload &) {}, ""},
        LimitCase{"largest_amount",
                  [](SalesVoucherPayload &p) { p.ledgerEntries[0].amount = 9'999'999'999'999.99; }, ""},
        LimitCase{"amount_of_fourteen_digits",
                  [](SalesVoucherPayload &p) { p.ledgerEntries[0].amount = 10'000'000'000'000; },
                  "The amount of \"Mehta Mart\"" TOO_LARGE},
        LimitCase{"amount_1e300", [](SalesVoucherPayload &p) { p.ledgerEntries[0].amount = 1e300; },
                  "The amount of \"Mehta Mart\"" TOO_LARGE},
        LimitCase{"amount_not_a_number",
                  [](SalesVoucherPayload &p) {
                      // Ordered comparisons with NaN are false, so a check that only asked whether
                      // the amount is above the limit would let it through.
                      p.ledgerEntries[0].amount = std::numeric_limits<double>::quiet_NaN();
                  },
                  "The amount of \"Mehta Mart\"" TOO_LARGE},
        LimitCase{"bill_amount",
                  [](SalesVoucherPayload &p) {
                      // The ledger's own amount stays at 200, so only the bill's figure can cause
                      // this refusal, and the message says so.
                      p.ledgerEntries[0].billAllocations = {
                          {QStringLiteral("INV-1"), QStringLiteral("New Ref"), 1e20}};
                  },
                  "A bill amount of \"Mehta Mart\"" TOO_LARGE},
        LimitCase{"stock_amount", [](SalesVoucherPayload &p) { p.items[0].amount = 1e300; },
                  "The amount of \"Basmati Rice\"" TOO_LARGE},
        LimitCase{"rate", [](SalesVoucherPayload &p) { p.items[0].rate = 1e14; },
                  "The rate of \"Basmati Rice\"" TOO_LARGE},
        LimitCase{"quantity", [](SalesVoucherPayload &p) { p.items[0].quantity = 1e14; },
                  "The quantity of \"Basmati Rice\"" TOO_LARGE},
        LimitCase{"negative_quantity_in_a_sale", [](SalesVoucherPayload &p) { p.items[0].quantity = -2; },
                  "The quantity of \"Basmati Rice\" must not be below 0 in an invoice."},
        LimitCase{"negative_quantity_in_a_purchase",
                  [](SalesVoucherPayload &p) {
                      // Purchases follow the same rule as sales. With -0.5, a check that cut the
                      // quantity to a whole number would see 0 and miss it.
                      p.isSales = false;
                      p.items[0].quantity = -0.5;
                  },
                  "The quantity of \"Basmati Rice\" must not be below 0 in an invoice."}),
    [](const ::testing::TestParamInfo<LimitCase> &info) { return std::string(info.param.name); });

TEST(TallyWriterLimitsAccounting, AnAccountingVoucherIsHeldToTheSameLimit)
{
    VoucherPayload p = journal(kWriterCompany, QStringLiteral("Cash"), QStringLiteral("Rent"));
    EXPECT_EQ(TallyVoucherLimits::check(p), std::nullopt);
    // The limit applies to the size of the figure whatever its sign: -1e300 is below any upper
    // bound, yet must be refused. Entry 1 is the credit ledger, hence "Rent" in the message.
    p.ledgerEntries[1].amount = -1e300;
    EXPECT_EQ(TallyVoucherLimits::check(p).value_or(QString()),
              QStringLiteral("The amount of \"Rent\"" TOO_LARGE));
}

} // namespace
