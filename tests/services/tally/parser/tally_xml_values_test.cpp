/*
 * Pins down the small text readers that turn Tally's field texts into numbers, flags and clean
 * strings, and the loading of a pugi document. Amounts, quantities and rates run as tables of text
 * and expected value through parameterised suites; the other readers are checked in plain tests.
 * The main thing to keep is the split on unreadable input: the plain readers fall back to 0 or
 * false, while the OrNull ones answer nullopt. The last test loads XML first and then reads names
 * and texts from its nodes.
 */
#include "services/tally/parser/tally_xml_values.h"

#include <gtest/gtest.h>
#include <optional>

using namespace zuvo;
using V = TallyXmlValues;

namespace {

// A nullopt amount means the text holds no amount at all, which is a different result from an
// amount of 0.
struct AmountCase
{
    const char *text;
    std::optional<double> amount;
};

class TallyAmount : public ::testing::TestWithParam<AmountCase>
{
};

TEST_P(TallyAmount, ReadsSignedAmounts)
{
    const auto got = V::parseTallyAmountOrNull(QString::fromUtf8(GetParam().text));
    // Presence is compared first: once got holds a value the expected side holds one too, so both
    // may be dereferenced below.
    ASSERT_EQ(got.has_value(), GetParam().amount.has_value()) << GetParam().text;
    if (got)
        EXPECT_DOUBLE_EQ(*got, *GetParam().amount) << GetParam().text;
}

// A debit marker before or after the number, "(-)" and enclosing brackets all make the amount
// negative. With an equals sign the figure after it counts, -8250 in the first currency case; with
// nothing behind it the last number before it is taken, 82.5. The 4 in "&#4;" must not be read as
// an amount. In "\x04 1,500.00" the blank also ends the hex escape, which would otherwise swallow
// the digit 1.
INSTANTIATE_TEST_SUITE_P(
    Values, TallyAmount,
    ::testing::Values(AmountCase{"1,00,000.00 Dr", -100000}, AmountCase{"-2,500.50", -2500.5},
                      AmountCase{"(-)250", -250}, AmountCase{"(1,200)", -1200}, AmountCase{"350.00 Cr", 350},
                      AmountCase{"Dr500", -500},
                      AmountCase{"Dr 500", -500}, // a blank after the debit marker still means a debit
                      AmountCase{"dr  1,250.75", -1250.75}, AmountCase{"Cr 500", 500},
                      AmountCase{"100.00 USD at 82.50 = -8,250.00", -8250},
                      AmountCase{"100.00 USD at 82.50 =", 82.5}, AmountCase{"&#4;", std::nullopt},
                      AmountCase{"\x04", std::nullopt}, AmountCase{"   ", std::nullopt},
                      AmountCase{"Not Applicable", std::nullopt}, AmountCase{"\x04 1,500.00", 1500}));

struct NumberCase
{
    const char *text;
    double value;
};

// Quantities and rates share NumberCase but need separate classes, since googletest ties a table
// of values to the suite named after the class.
class TallyQuantity : public ::testing::TestWithParam<NumberCase>
{
};

TEST_P(TallyQuantity, ReadsTheLeadingNumber)
{
    EXPECT_DOUBLE_EQ(V::parseQuantity(QString::fromUtf8(GetParam().text)), GetParam().value)
        << GetParam().text;
}

// A unit has to be set off from the number: "12.5 kg" is 12.5 but "12.5-kg" is 0. Text without a
// number also gives 0, so callers can't tell it from a real zero.
INSTANTIATE_TEST_SUITE_P(Values, TallyQuantity,
                         ::testing::Values(NumberCase{"10 Nos", 10}, NumberCase{"1,200.5 Box", 1200.5},
                                           NumberCase{"-3 Pcs", -3}, NumberCase{"(-)3 Nos", -3},
                                           NumberCase{"12.5 kg", 12.5}, NumberCase{"12.5-kg", 0},
                                           NumberCase{"", 0}, NumberCase{"Nos", 0}));

class TallyRate : public ::testing::TestWithParam<NumberCase>
{
};

TEST_P(TallyRate, ReadsTheNumberBeforeTheUnit)
{
    EXPECT_DOUBLE_EQ(V::parseRate(QString::fromUtf8(GetParam().text)), GetParam().value) << GetParam().text;
}

// Both the slash and a unit behind it are required, so "125.50" and "125.50/" give 0. The sign is
// dropped: "-40.00/Ltr" is 40.
INSTANTIATE_TEST_SUITE_P(Values, TallyRate,
                         ::testing::Values(NumberCase{"125.50/kg", 125.5}, NumberCase{"1,250/KG", 1250},
                                           NumberCase{"₹ 99 / Kg", 99},
                                           // every unit counts, not only kg
                                           NumberCase{"125.50/Nos", 125.5}, NumberCase{"12.50/Box", 12.5},
                                           NumberCase{"-40.00/Ltr", 40}, NumberCase{"125.50", 0},
                                           NumberCase{"125.50/", 0}, NumberCase{"", 0}, NumberCase{"  ", 0}));

TEST(TallyValues, TallyNumTakesTheFirstNumber)
{
    // Reading stops after the first number, so the 3 at the end plays no part.
    EXPECT_DOUBLE_EQ(V::tallyNum(QStringLiteral("(-)1,250.50 Dr 3")), -1250.5);
    EXPECT_DOUBLE_EQ(V::tallyNum(QStringLiteral("1,250")), 1250);
    EXPECT_DOUBLE_EQ(V::tallyNum(std::nullopt), 0);
    EXPECT_DOUBLE_EQ(V::tallyNum(QStringLiteral("none")), 0);
}

TEST(TallyValues, Flags)
{
    EXPECT_TRUE(V::parseBool(QStringLiteral("Yes")));
    EXPECT_TRUE(V::parseBool(QStringLiteral(" TRUE ")));
    EXPECT_FALSE(V::parseBool(QStringLiteral("No")));
    EXPECT_FALSE(V::parseBool(QStringLiteral("1")));
    EXPECT_FALSE(V::parseBool(std::nullopt));
    // The two flag readers disagree on "1": parseBool says false, parseBoolOrNull says true.
    // Swapping one for the other changes results.
    EXPECT_EQ(V::parseBoolOrNull(QStringLiteral("1")), std::optional<bool>(true));
    EXPECT_EQ(V::parseBoolOrNull(QStringLiteral("No")), std::optional<bool>(false));
    EXPECT_EQ(V::parseBoolOrNull(std::nullopt), std::nullopt);
    EXPECT_EQ(V::parseBoolOrNull(QString()), std::nullopt);
}

TEST(TallyValues, WholeNumbers)
{
    EXPECT_EQ(V::parseInt(QStringLiteral("1,234")), 1234);
    EXPECT_EQ(V::parseInt(QStringLiteral(" -12 ")), -12);
    EXPECT_EQ(V::parseInt(QStringLiteral("Yes")), 0);
    // A fraction is not cut down to 1; text that is no whole number counts as unreadable and gives
    // 0.
    EXPECT_EQ(V::parseInt(QStringLiteral("1.5")), 0);
    EXPECT_EQ(V::parseInt(std::nullopt), 0);
    EXPECT_EQ(V::parseIntOrNull(QStringLiteral(" 42 ")), std::optional<qint64>(42));
    // Blanks are trimmed at the ends but not removed inside, so "4 2" does not turn into 42.
    EXPECT_EQ(V::parseIntOrNull(QStringLiteral("4 2")), std::nullopt);
    EXPECT_EQ(V::parseIntOrNull(QString()), std::nullopt);
    // Twenty digits exceed what a qint64 can hold, and the overflow gives nullopt instead of a
    // wrapped number.
    EXPECT_EQ(V::parseIntOrNull(QStringLiteral("99999999999999999999")), std::nullopt);
}

TEST(TallyValues, CleanValueDropsBlankMarkersAndControls)
{
    EXPECT_EQ(V::cleanValue(QStringLiteral("&#4; Primary")), QStringLiteral("Primary"));
    // Tabs and line ends are deleted, not turned into blanks, which joins "Main" and "Store" into
    // one word.
    EXPECT_EQ(V::cleanValue(QStringLiteral("\x04 Main\tStore\n")), QStringLiteral("MainStore"));
    // The character reference is also recognised without its closing semicolon.
    EXPECT_EQ(V::cleanValue(QStringLiteral("&#4Avg. Cost")), QStringLiteral("Avg. Cost"));
}

TEST(TallyValues, DocumentDecodesControlCharacterReferences)
{
    pugi::xml_document doc;
    ASSERT_TRUE(V::load(doc, QStringLiteral("<A NAME=\"&#4; Primary\"><B> x&#4;y <![CDATA[z]]></B></A>")));
    // The node is a handle into doc's tree, so its checks have to come before doc is loaded again
    // below.
    const pugi::xml_node a = doc.child("A");
    EXPECT_EQ(V::masterName(a), QStringLiteral("Primary")); // Tally's reserved-value marker is no text
    // Text and CDATA are joined before the ends are trimmed: " xy " and "z" become "xy z".
    EXPECT_EQ(V::getElementText(a, "B"), QStringLiteral("xy z"));
    EXPECT_EQ(V::getElementTextOrNull(a, "C"), std::nullopt);
    EXPECT_FALSE(V::load(doc, QStringLiteral("<A><B></A>")));
    EXPECT_FALSE(V::load(doc, QString()));
}

} // namespace
