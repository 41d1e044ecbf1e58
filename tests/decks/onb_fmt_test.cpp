// The deck's figure and date texts.

#include "decks/onb_fmt.h"

#include <QFont>
#include <QFontMetrics>
#include <QTextLayout>
#include <gtest/gtest.h>
#include <limits>

using namespace zuvo;

namespace onb_fmt_test {

// Checks the deck's text formatting three ways: a table of single calls compared with exact
// strings, a few lists of amounts checked for the unit they share, and phrases laid out by Qt at
// many widths to see where their lines break. A table row keeps its call as a lambda, so one test
// body serves functions with different parameters. The line-break test joins its phrase from
// pieces, works out where the pieces that must stay whole fall in the formatted text, and compares
// those spans with the line starts QTextLayout reports.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct TextCase
{
    const char *name;
    // Runs inside the test body, not while the table is built, so a failure in the call belongs to
    // its own named test.
    std::function<QString()> make;
    // UTF-8 bytes, since the rupee sign, the long dash and the true minus lie outside ASCII; the
    // test body must decode them with fromUtf8.
    const char *expected;
};

class OnbFmtTexts : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(OnbFmtTexts, Gives)
{
    EXPECT_EQ(GetParam().make(), QString::fromUtf8(GetParam().expected));
}

// The lambda at the end makes each row's name part of its test's name, so names must be unique and
// hold only letters, digits and underscores. Several rows pin rounding: 999.6 is below a thousand
// when its scale is chosen, so it gives ₹1,000 and not ₹1 K. The double nearest 1.005 lies just
// under it and rounds to 1.00, trimmed to "1"; 2.675 is likewise stored a little low and gives
// 2.67.
INSTANTIATE_TEST_SUITE_P(
    OnbFmt, OnbFmtTexts,
    ::testing::Values(
        TextCase{"CompactCrore", [] { return OnbFmt::compact(12345678); }, "₹1.23 Cr"},
        TextCase{"CompactLakh", [] { return OnbFmt::compact(250000); }, "₹2.50 L"},
        TextCase{"CompactThousand", [] { return OnbFmt::compact(5000); }, "₹5 K"},
        TextCase{"CompactRoundsBelowK", [] { return OnbFmt::compact(999.6); }, "₹1,000"},
        TextCase{"CompactNegative", [] { return OnbFmt::compact(-150000); }, "₹1.50 L Dr"},
        TextCase{"CompactZero", [] { return OnbFmt::compact(0); }, "₹0"},
        TextCase{"CompactNegativeZero", [] { return OnbFmt::compact(-0.0); }, "₹0"},
        TextCase{"CompactNone", [] { return OnbFmt::compact(std::nullopt); }, "—"},
        TextCase{"CompactNaN", [] { return OnbFmt::compact(kNaN); }, "—"},
        TextCase{"FlowPositive", [] { return OnbFmt::flow(250000); }, "₹2.50 L"},
        TextCase{"FlowNegativeTakesAMinusNotDr", [] { return OnbFmt::flow(-1810); }, "−₹1.81 K"},
        TextCase{"FlowNegativeRoundingToZero", [] { return OnbFmt::flow(-0.2); }, "₹0"},
        TextCase{"FlowNone", [] { return OnbFmt::flow(std::nullopt); }, "—"},
        TextCase{"FlowExactPositive", [] { return OnbFmt::flowExact(1234567.5); }, "₹12,34,567.50"},
        TextCase{"FlowExactNegativeTakesAMinusNotDr", [] { return OnbFmt::flowExact(-1810.25); },
                 "−₹1,810.25"},
        TextCase{"FlowExactNegativeRoundingToZero", [] { return OnbFmt::flowExact(-0.004); }, "₹0.00"},
        TextCase{"FlowExactNone", [] { return OnbFmt::flowExact(kNaN); }, "—"},
        TextCase{"Money", [] { return OnbFmt::money(1234567.5); }, "₹12,34,567.50"},
        TextCase{"MoneyNegative", [] { return OnbFmt::money(-500); }, "₹500.00 Dr"},
        TextCase{"MoneyCrores", [] { return OnbFmt::money(123456789.994); }, "₹12,34,56,789.99"},
        TextCase{"MoneyInfinity", [] { return OnbFmt::money(-kInf); }, "—"},
        TextCase{"CountLosesSign", [] { return OnbFmt::count(-1234567); }, "12,34,567"},
        TextCase{"CountNone", [] { return OnbFmt::count(std::nullopt); }, "—"},
        TextCase{"PctSignedPositive", [] { return OnbFmt::pctSigned(3.21); }, "+3.2%"},
        TextCase{"PctSignedZero", [] { return OnbFmt::pctSigned(0); }, "0.0%"},
        TextCase{"PctSignedNegative", [] { return OnbFmt::pctSigned(-2); }, "-2.0%"},
        TextCase{"PctNaN", [] { return OnbFmt::pct(kNaN); }, "—"},
        TextCase{"Date", [] { return OnbFmt::date(QStringLiteral("20251231")); }, "31-Dec-2025"},
        TextCase{"DateSevenCharacters", [] { return OnbFmt::date(QStringLiteral("2025123")); }, "2025123"},
        TextCase{"DateMonth00", [] { return OnbFmt::date(QStringLiteral("20250001")); }, "20250001"},
        TextCase{"DateMonth13", [] { return OnbFmt::date(QStringLiteral("20251301")); }, "20251301"},
        TextCase{"Month", [] { return OnbFmt::month(QStringLiteral("202504")); }, "Apr 2025"},
        TextCase{"MonthShortOfDate", [] { return OnbFmt::monthShort(QStringLiteral("20250415")); }, "Apr"},
        TextCase{"MonthFiveCharacters", [] { return OnbFmt::month(QStringLiteral("20254")); }, "20254"},
        TextCase{"MonthThirteen", [] { return OnbFmt::month(QStringLiteral("202513")); }, "202513"},
        TextCase{"InLakhTiny", [] { return OnbFmt::inUnit(OnbUnit::lakh, 400); }, "< ₹0.01 L"},
        TextCase{"InLakhTinyNegative", [] { return OnbFmt::inUnit(OnbUnit::lakh, -400); }, "< ₹0.01 L"},
        TextCase{"InLakhZero", [] { return OnbFmt::inUnit(OnbUnit::lakh, 0); }, "₹0.00 L"},
        TextCase{"InLakhNegative", [] { return OnbFmt::inUnit(OnbUnit::lakh, -250000); }, "₹2.50 L Dr"},
        TextCase{"InCroreKeepsDecimals", [] { return OnbFmt::inUnit(OnbUnit::crore, 30000000); }, "₹3.00 Cr"},
        TextCase{"InRupee", [] { return OnbFmt::inUnit(OnbUnit::rupee, 123456.5); }, "₹1,23,457"},
        TextCase{"InUnitNaN", [] { return OnbFmt::inUnit(OnbUnit::lakh, kNaN); }, "—"},
        TextCase{"TrimWhole", [] { return OnbFmt::_trim(2.0); }, "2"},
        TextCase{"TrimHalf", [] { return OnbFmt::_trim(2.5); }, "2.50"},
        TextCase{"TrimRoundsTheStoredValue", [] { return OnbFmt::_trim(1.005); }, "1"},
        TextCase{"TrimRoundsBelowAStoredHalf", [] { return OnbFmt::_trim(2.675); }, "2.67"},
        TextCase{"TrimDown", [] { return OnbFmt::_trim(1.234); }, "1.23"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(OnbFmt, UnitForTakesTheMedianMagnitude)
{
    // In order of size these are 5000, 20000000 and 90000000, so the middle one picks crore and
    // the small 5000 does not pull the unit down.
    EXPECT_EQ(OnbFmt::unitFor({5000, 90000000, 20000000}), OnbUnit::crore);
    // With two amounts the lower one does not decide: 50000 alone would give rupee, as 99999 does
    // below.
    EXPECT_EQ(OnbFmt::unitFor({150000, 50000}), OnbUnit::lakh);
    // An empty list has no middle amount and falls back to rupee.
    EXPECT_EQ(OnbFmt::unitFor({}), OnbUnit::rupee);
    // By signed value the middle would be -5000; by size it is 20000000, which gives crore.
    EXPECT_EQ(OnbFmt::unitFor({-20000000, -5000, 90000000}), OnbUnit::crore);
    // One rupee short of a lakh, so the unit is chosen before any rounding to 1.00 L.
    EXPECT_EQ(OnbFmt::unitFor({99999}), OnbUnit::rupee);
}

} // namespace onb_fmt_test

namespace onb_fmt_test {

// Where the deck's wrapping lines may break: only outside a date or an amount and its unit.
struct Piece
{
    const char *text;
    bool whole; // a date or an amount with its unit
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Piece.
// It makes a failing parameter print as its phrases.
void PrintTo(const Piece &piece, std::ostream *os)
{
    *os << '"' << piece.text << '"';
}

class OnbFmtUnbroken : public ::testing::TestWithParam<std::vector<Piece>>
{
protected:
    // Gives the phrase as a caller would pass it, before any break is taken away; the test
    // compares the formatted text with it.
    static QString joined(const std::vector<Piece> &pieces)
    {
        QString out;
        for (const Piece &r : pieces)
            out += QString::fromUtf8(r.text);
        return out;
    }
};

TEST_P(OnbFmtUnbroken, NoLineEndsInsideADateOrAnAmountWithItsUnitAtAnyWidth)
{
    const std::vector<Piece> &pieces = GetParam();
    const QString plain = joined(pieces);
    // The phrase is formatted in one go here and piece by piece further down; the span positions
    // are right only if both ways give the same lengths.
    const QString drawn = OnbFmt::unbroken(plain);
    // The same characters to the eye: only breaks are taken away.
    QString seen = drawn;
    // U+2060 is the invisible word joiner and U+00A0 the no-break space. Undoing these two must
    // give back the plain phrase, so any other added, lost or changed character fails.
    seen.remove(QChar(0x2060)).replace(QChar(0x00A0), u' ');
    EXPECT_EQ(seen, plain);

    // The spans that must stay whole, in the drawn text's positions.
    std::vector<std::pair<int, int>> whole;
    // Counts UTF-16 units of the formatted text, the unit QTextLine::textStart uses too.
    int at = 0;
    for (const Piece &r : pieces) {
        // Measured after formatting, because word joiners make a piece longer than its plain text.
        const QString part = OnbFmt::unbroken(QString::fromUtf8(r.text));
        // A span is half open: it holds its first position and ends just before the second.
        if (r.whole)
            whole.emplace_back(at, at + int(part.size()));
        at += int(part.size());
    }
    // On a mismatch the spans would point at the wrong characters, so the test stops before laying
    // anything out.
    ASSERT_EQ(at, drawn.size()) << "each run is drawn as it is alone";

    QFont font;
    // A size in pixels keeps the font in step with the pixel widths below, whatever the screen's
    // resolution.
    font.setPixelSize(22); // about Extra Large text
    // A span wider than its line must break somewhere; a few pixels spare the measure's rounding.
    for (int width = 60; width <= 420; width += 7) {
        QTextLayout layout(drawn, font);
        QTextOption option;
        // This mode breaks inside a word when no allowed break fits the line, which is why the
        // check below excuses a span too wide for its line.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        // A line takes its share of the text when its width is set, so each needs its width before
        // the next is created. An invalid line means the text is used up.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
            line.setLineWidth(width);
        layout.endLayout();
        // Starts at the second line, as the first begins at 0 and follows no break.
        for (int i = 1; i < layout.lineCount(); ++i) {
            // A span from 16 to 27 is split by a line starting at 17 to 26. A start at 16 puts the
            // whole span on the new line, and one at 27 comes after it.
            const int start = layout.lineAt(i).textStart();
            for (const auto &[from, to] : whole)
                if (start > from && start < to &&
                    QFontMetrics(font).horizontalAdvance(drawn.mid(from, to - from)) + 4 <= width)
                    ADD_FAILURE() << "at " << width << " px a line starts inside \""
                                  << drawn.mid(from, to - from).toStdString() << "\"";
        }
    }
}

// No name function is given, so these tests are numbered in this order. The empty first piece of
// the second phrase has no length, which puts its date at position 0. The financial year in the
// last phrase is marked as free to break, while short counts such as "12 d" and "791 days" must
// hold together.
INSTANTIATE_TEST_SUITE_P(
    Texts, OnbFmtUnbroken,
    ::testing::Values(
        std::vector<Piece>{{"12 parties · by ", false}, {"16-Jan-2027", true}},
        std::vector<Piece>{{"", false}, {"01-Apr-2026", true}, {" to ", false}, {"19-Dec-2026", true}},
        std::vector<Piece>{
            {"Beyond trend ", false}, {"₹15.41 L", true}, {" where they owe ", false}, {"₹14.85 L", true}},
        std::vector<Piece>{
            {"0-30 3.6%", true}, {" · ", false}, {"61-90 2.4%", true}, {" · ", false}, {"90+ 91.5%", true}},
        std::vector<Piece>{{"Paid ", false}, {"₹1.20 L Dr", true}, {" and ", false}, {"< ₹0.01 Cr", true}},
        std::vector<Piece>{{"billed ", false},
                           {"5 Mar", true},
                           {" · due ", false},
                           {"4 Apr", true},
                           {" · waited ", false},
                           {"12 d", true}},
        std::vector<Piece>{{"30-Jan-2024", true}, {" · ", false}, {"791 days", true}, {" old", false}},
        std::vector<Piece>{{"Best month ", false},
                           {"Aug 2026", true},
                           {" · FY 2025-26 to ", false},
                           {"19 Dec", true},
                           {" was ", false},
                           {"₹5.69 K", true}}));

} // namespace onb_fmt_test
