// The stock screens' number, month and date texts, against golden tables of their edge cases.
#include "screens/analysis/stock_screen_texts.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace zuvo;
using namespace zuvo::stock_texts;

namespace {

// One input and the exact text that each of the three formatters must give for it. Each value
// becomes a test of its own, so one wrong row does not hide the others.
struct NumberCase
{
    double value;
    const char *fmt;       // _fmt
    const char *fmtQty;    // _fmtQty
    const char *formatted; // _formatAmount
};

class StockNumberTexts : public ::testing::TestWithParam<NumberCase>
{
};

// All three start from the same double but differ in form: -1500 gives "-₹1,500.00" from _fmt,
// with the minus before the sign, "-1,500" from _fmtQty and "-1,500.00" from _formatAmount. Both
// sides are compared as UTF-8, which the rupee sign needs.
TEST_P(StockNumberTexts, AmountQuantityAndSummaryTexts)
{
    const NumberCase &c = GetParam();
    EXPECT_EQ(_fmt(c.value).toStdString(), c.fmt);
    EXPECT_EQ(_fmtQty(c.value).toStdString(), c.fmtQty);
    EXPECT_EQ(_formatAmount(c.value).toStdString(), c.formatted);
}

// The minus follows the value before rounding: -0.001 keeps it as "-0.00", while -0.0 shows none.
// 2.675 is held as slightly less than 2.675 and so gives 2.67, but 0.125 is held exactly, a true
// half, and gives 0.13.
INSTANTIATE_TEST_SUITE_P(
    Golden, StockNumberTexts,
    ::testing::Values(NumberCase{0, "₹0.00", "0", "0.00"}, NumberCase{-0.0, "₹0.00", "0", "0.00"},
                      NumberCase{1234567.891, "₹12,34,567.89", "12,34,567.891", "12,34,567.89"},
                      NumberCase{999.999, "₹1,000.00", "999.999", "1,000.00"},
                      NumberCase{-1500, "-₹1,500.00", "-1,500", "-1,500.00"},
                      NumberCase{-0.001, "-₹0.00", "-0.001", "-0.00"},
                      NumberCase{100000, "₹1,00,000.00", "1,00,000", "1,00,000.00"},
                      NumberCase{12.5, "₹12.50", "12.5", "12.50"},
                      NumberCase{1234567.25, "₹12,34,567.25", "12,34,567.25", "12,34,567.25"},
                      NumberCase{-3.1, "-₹3.10", "-3.1", "-3.10"}, NumberCase{0.0004, "₹0.00", "0", "0.00"},
                      // Halves round away from zero on the double's exact value.
                      NumberCase{2.675, "₹2.67", "2.675", "2.67"},
                      NumberCase{0.125, "₹0.13", "0.125", "0.13"}));

TEST(StockQuantityText, DropsTrailingZerosAndThePointWithThem)
{
    // Three decimals is the limit, so 0.0005 rounds up to 0.001. Only zeros after the point go:
    // 12.000 becomes "12", but 100 keeps both of its zeros.
    const std::pair<double, const char *> cases[] = {
        {12.500, "12.5"}, {12.000, "12"}, {100, "100"}, {0.0005, "0.001"}, {1000.1, "1,000.1"}};
    for (const auto &[q, text] : cases)
        EXPECT_EQ(_fmtQty(q).toStdString(), text) << q;
}

// A financial year runs from April to March, so March 2025 and April 2024 share FY 2024-25. A
// month that reads as 0 falls before April, and month 13 falls after it.
TEST(StockMonthTexts, LabelsAndFinancialYears)
{
    struct Case
    {
        const char *month;
        const char *label;
        const char *fy;
    };
    // What follows the dash is the end year from its third digit on: 2025 gives "25", 1000 and
    // 2100 both give "00", and 9 gives nothing.
    const Case cases[] = {
        {"20250331", "Mar 2025", "FY 2024-25"},
        {"20240430", "Apr 2024", "FY 2024-25"},
        {"20250001", " 2025", "FY 2024-25"}, // month 00: empty name
        {"2025-03", "2025-03", ""},          // not eight characters
        {"", "", ""},
        {"20251331", "20251331", "FY 2025-26"}, // no name past December
        {"abcd0331", "Mar 0", "FY -1-"},        // a year that is no number counts as 0
        {"00090331", "Mar 9", "FY 8-"},         // fewer than three digits in s + 1: nothing after "-"
        {"09990430", "Apr 999", "FY 999-00"},
        {"2025xx31", " 2025", "FY 2024-25"},
        {"20991231", "Dec 2099", "FY 2099-00"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(_formatMonthLabel(QString::fromUtf8(c.month)).toStdString(), c.label) << c.month;
        EXPECT_EQ(_getFYLabel(QString::fromUtf8(c.month)).toStdString(), c.fy) << c.month;
    }
}

// The two rows for February 2024 pin the leap year: the 29th ends the month and the 28th does not.
TEST(StockDateTexts, MonthEnds)
{
    const std::pair<QDate, bool> cases[] = {
        {QDate(2025, 3, 31), true},  {QDate(2025, 4, 30), true},  {QDate(2025, 2, 28), true},
        {QDate(2024, 2, 29), true},  {QDate(2024, 2, 28), false}, {QDate(2025, 3, 30), false},
        {QDate(2024, 12, 31), true}, {QDate(2025, 1, 1), false},
    };
    for (const auto &[date, monthEnd] : cases)
        EXPECT_EQ(_isMonthEnd(date), monthEnd) << date.toString(Qt::ISODate).toStdString();
}

// Both answers lie strictly before the month given: 31 March 2025 gives 28 February 2025 and 31
// March 2024, not itself. From April on, the March of the same year counts.
TEST(StockDateTexts, PriorMonthAndFinancialYearEnds)
{
    struct Case
    {
        const char *ymd;
        const char *priorMonthEnd;
        const char *priorFyEnd;
    };
    // The two functions differ on short input: seven characters give no month end but still give a
    // year end, and five give neither.
    const Case cases[] = {
        {"20250315", "20250228", "20240331"},
        {"20250105", "20241231", "20240331"},
        {"20240315", "20240229", "20230331"},
        {"20250515", "20250430", "20250331"},
        {"20250210", "20250131", "20240331"},
        {"20250331", "20250228", "20240331"},
        {"20250415", "20250331", "20250331"},
        {"20250110", "20241231", "20240331"},
        {"2025031", "", "20240331"},
        {"20250", "", ""},
        {"", "", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(_priorMonthEndYmd(QString::fromUtf8(c.ymd)).toStdString(), c.priorMonthEnd) << c.ymd;
        EXPECT_EQ(_priorFyEndYmd(QString::fromUtf8(c.ymd)).toStdString(), c.priorFyEnd) << c.ymd;
    }
}

// Only that some text comes back is fixed here, not its wording.
TEST(StockNumberTexts, NonFiniteNumbersStillGiveAText)
{
    EXPECT_FALSE(_fmt(std::numeric_limits<double>::quiet_NaN()).isEmpty());
    EXPECT_FALSE(_fmtQty(-std::numeric_limits<double>::infinity()).isEmpty());
}

} // namespace
