// The drill-down's figures and dates: one table of the edge cases, and the dense cells' fit
// measured against widths on either side of it, so it holds whichever face is installed.

#include "widgets/universal_drilldown/universal_drilldown_format.h"

#include <QFontMetricsF>
#include <functional>
#include <gtest/gtest.h>

using namespace zuvo::drilldown;

namespace {

// One row of the table: the formatter call and the text it must give. The call is wrapped in a
// function so that it runs inside the test body, where a failure is reported under the case's
// name, and not while the table is being built.
struct FormatCase
{
    // Also becomes the test's name through the generator at the end of the table, so it must be
    // unique and made of letters and digits only, as GoogleTest requires.
    const char *name;
    std::function<QString()> make;
    QString expected;
};

// GoogleTest finds this overload by argument lookup and prints the name; without it a failure
// would show the struct's raw bytes.
void PrintTo(const FormatCase &c, std::ostream *os)
{
    *os << c.name;
}

class DrilldownFormatTest : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P(DrilldownFormatTest, Reads)
{
    EXPECT_EQ(GetParam().make(), GetParam().expected);
}

// Plain money drops the sign and groups from five digits up: 2500 stays whole, 1234567 reads
// 12,34,567. Signed figures replace the sign with a mark: anything up to and including 0.01 is Dr,
// so zero and negatives are too, and above it is Cr. Compact steps are 1,000, 1,00,000 and
// 1,00,00,000, so 12345678 becomes 1.23 Cr, where Cr means crore; in "₹1.5 L Cr" it means credit.
// Quantities and numbers very near a whole one lose their decimals. Text that cannot be read as a
// date or month comes back unchanged.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, DrilldownFormatTest,
    ::testing::Values(
        FormatCase{"MoneyNegativeFourDigitsUngrouped", [] { return _formatMoney(-2500.4); }, "₹2500"},
        FormatCase{"MoneyHalfRoundsAway", [] { return _formatMoney(12345.5); }, "₹12,346"},
        FormatCase{"MoneyLakhs", [] { return _formatMoney(1234567); }, "₹12,34,567"},
        FormatCase{"MoneyCompactFlag", [] { return _formatMoney(150000, true); }, "₹1.5 L"},
        FormatCase{"SignedZeroMoney", [] { return _formatSignedMoney(0); }, "₹0 Dr"},
        FormatCase{"SignedZeroNumber", [] { return _formatSignedNumber(0); }, "0 Dr"},
        FormatCase{"SignedAtThresholdIsDebit", [] { return _formatSignedNumber(0.01); }, "0.01 Dr"},
        FormatCase{"SignedAboveThresholdIsCredit", [] { return _formatSignedNumber(0.02); }, "0.02 Cr"},
        FormatCase{"SignedNegativeIsDebitWithoutSign", [] { return _formatSignedMoney(-42500); },
                   "₹42,500 Dr"},
        FormatCase{"CompactBelowThousandKeepsDecimals", [] { return _formatCompactMoney(999.5); }, "₹999.50"},
        FormatCase{"CompactZero", [] { return _formatCompactMoney(0); }, "₹0.00"},
        FormatCase{"CompactThousand", [] { return _formatCompactMoney(1000); }, "₹1 K"},
        FormatCase{"CompactLakh", [] { return _formatCompactMoney(150000); }, "₹1.5 L"},
        FormatCase{"CompactCrore", [] { return _formatCompactMoney(12345678); }, "₹1.23 Cr"},
        FormatCase{"CompactNegativeHasNoSign", [] { return _formatCompactMoney(-150000); }, "₹1.5 L"},
        FormatCase{"SignedCompactCredit", [] { return _formatSignedMoney(150000, true); }, "₹1.5 L Cr"},
        FormatCase{"RateTinyIsZero", [] { return _formatRate(0.00005); }, "₹0"},
        FormatCase{"RateNegativeTwoDecimals", [] { return _formatRate(-7); }, "₹7.00"},
        FormatCase{"RateGrouped", [] { return _formatRate(12345.678); }, "₹12,345.68"},
        FormatCase{"QtyWholeNoUnit", [] { return _formatQty(QString(), 3.0); }, "3"},
        FormatCase{"QtyBlankUnitNoTrailingBlank", [] { return _formatQty(QStringLiteral("  "), 3.0); }, "3"},
        FormatCase{"QtyNegativeWithUnit", [] { return _formatQty(QStringLiteral("kg"), -2.5); }, "2.5 kg"},
        FormatCase{"QtyNearWhole", [] { return _formatQty(QStringLiteral("Nos"), 1.00004); }, "1 Nos"},
        FormatCase{"QtyThreeDecimals", [] { return _formatQty(QString(), 1.23456); }, "1.235"},
        FormatCase{"NumberTwoDecimals", [] { return _formatNumber(12345.678); }, "12,345.68"},
        FormatCase{"NumberNearWhole", [] { return _formatNumber(100.0004); }, "100"},
        FormatCase{"DateEmpty", [] { return _formatTallyDate(QString()); }, "—"},
        FormatCase{"DateSlashesUnchanged", [] { return _formatTallyDate(QStringLiteral("31/03/2024")); },
                   "31/03/2024"},
        FormatCase{"DateIsoShortYear",
                   [] { return _formatTallyDate(QStringLiteral("2024-03-31"), false, true); }, "31-Mar-24"},
        FormatCase{"DateDmyHyphens", [] { return _formatTallyDate(QStringLiteral("31-03-2024")); },
                   "31-Mar-2024"},
        FormatCase{"DateCompact", [] { return _formatTallyDate(QStringLiteral("20240405")); }, "05-Apr-2024"},
        FormatCase{"DateMobileWinsOverShortYear",
                   [] { return _formatTallyDate(QStringLiteral("20240405"), true, true); }, "05-Apr"},
        FormatCase{"TypeCreditNote", [] { return _shortType(QStringLiteral("Credit Note")); }, "Cr Note"},
        FormatCase{"TypeStockJournal", [] { return _shortType(QStringLiteral("Stock Journal")); },
                   "Stk Jrnl"},
        FormatCase{"TypeDebitNoteNamed",
                   [] { return _shortType(QStringLiteral("Debit Note (Purchase Return)")); }, "Dr Note"},
        FormatCase{"TypeOthersInFull", [] { return _shortType(QStringLiteral("Opening")); }, "Opening"},
        FormatCase{"TypeEmpty", [] { return _shortType(QString()); }, "—"},
        FormatCase{"MethodWeighted", [] { return _shortValuation(QStringLiteral("Weighted Average")); },
                   "Wtd Avg"},
        FormatCase{"MethodFifo", [] { return _shortValuation(QStringLiteral("fifo perpetual")); }, "FIFO"},
        FormatCase{"MethodOutsideList", [] { return _shortValuation(QStringLiteral("Std Cost")); },
                   "Std Cost"},
        FormatCase{"MethodEmpty", [] { return _shortValuation(QString()); }, "Valuation"},
        FormatCase{"PillNotDeclared", [] { return _valuationPill(QString()); }, "Valuation · Not declared"},
        FormatCase{"PillShort", [] { return _valuationPill(QStringLiteral("Weighted Average")); },
                   "Valuation · Wtd Avg"},
        FormatCase{"MonthLong", [] { return _monthLabel(QStringLiteral("202404")); }, "April 2024"},
        FormatCase{"MonthShort", [] { return _shortMonthLabel(QStringLiteral("202404")); }, "Apr 2024"},
        FormatCase{"MonthUnreadable", [] { return _monthLabel(QStringLiteral("later")); }, "later"}),
    [](const ::testing::TestParamInfo<FormatCase> &info) { return std::string(info.param.name); });

// The width the full text takes in the measuring face; the cell's inner margins are 12 a side.
double fitWidth(const QString &text)
{
    // The narrowest cell that still takes the text. A cell fits when the text is no wider than its
    // width less 24 plus half a pixel of tolerance, so a 130-wide cell has 106.5 for text. Solved
    // for the width, that is the text plus 23.5.
    return QFontMetricsF(_stockNumericFitStyle()).horizontalAdvance(text) + 24 - 0.5;
}

// Pins the boundary itself. The font's size and weight are checked first, because every width here
// is measured with it.
TEST(DrilldownFormatTestFit, FitsUpToTheMeasuredWidthAndNoFurther)
{
    const QFont style = _stockNumericFitStyle();
    EXPECT_EQ(style.pixelSize(), 12);
    EXPECT_EQ(style.weight(), QFont::DemiBold);
    const QString text = QStringLiteral("12,34,56,789.50");
    const double edge = fitWidth(text);
    // The limit is inclusive: the exact width fits, and a quarter of a pixel less does not.
    EXPECT_TRUE(_textFitsTableCell(text, style, edge));
    EXPECT_FALSE(_textFitsTableCell(text, style, edge - 0.25));
}

// Measures the full text first and then asks for widths on either side of it, so the switch to the
// compact form is tested without assuming any pixel widths.
TEST(DrilldownFormatTestFit, DenseCellsFallBackToTheCompactForm)
{
    const double debit = 123456789.5;
    const double edge = fitWidth(QStringLiteral("12,34,56,789.50"));
    EXPECT_EQ(_formatDenseAmountForWidth(debit, edge + 1), QStringLiteral("12,34,56,789.50"));
    // 123456789.5 over one crore is 12.3457, shown as 12.35. No rupee sign appears, because the
    // flag for it is not passed.
    EXPECT_EQ(_formatDenseAmountForWidth(debit, edge - 1), QStringLiteral("12.35 Cr"));
    // The 130-wide debit column: whichever the face, the choice follows the measure against 106.5.
    const bool fits = fitWidth(QStringLiteral("12,34,56,789.50")) <= 130;
    // Either text may be right here, depending on the installed font, so the expectation is chosen
    // by the same measurement.
    EXPECT_EQ(_formatDenseAmountForWidth(debit, 130),
              fits ? QStringLiteral("12,34,56,789.50") : QStringLiteral("12.35 Cr"));

    // With the third argument set, the amount is a rate: it gains the rupee sign and keeps two
    // decimals, and 2540 has too few digits to be grouped. The compact form keeps the sign as
    // well.
    const double rateEdge = fitWidth(QStringLiteral("₹2540.00"));
    EXPECT_EQ(_formatDenseAmountForWidth(2540, rateEdge, true), QStringLiteral("₹2540.00"));
    EXPECT_EQ(_formatDenseAmountForWidth(2540, rateEdge - 1, true), QStringLiteral("₹2.54 K"));
}

TEST(DrilldownFormatTestFit, RunningBalanceMeasuresAgainstItsColumn)
{
    // No width is passed, so the running balance column's own applies. The negative amount reads
    // as a debit without its minus sign.
    EXPECT_EQ(_formatDenseSignedAmountForWidth(-42500), QStringLiteral("42,500 Dr"));
    // A credit so large that no face fits it in 180: the compact form keeps both marks, as written.
    EXPECT_EQ(_formatDenseSignedAmountForWidth(1.25e20), QStringLiteral("12500000000000 Cr Cr"));
    // 1.25 crore is near enough to the limit that the font may decide, so both outcomes are
    // spelled out. In the compact one the first Cr is crore and the second is credit.
    const double crore = 12500000;
    const bool fits = fitWidth(_formatSignedNumber(crore)) <= kRunningBalanceWidth;
    EXPECT_EQ(_formatDenseSignedAmountForWidth(crore),
              fits ? QStringLiteral("1,25,00,000 Cr") : QStringLiteral("1.25 Cr Cr"));
}

} // namespace
