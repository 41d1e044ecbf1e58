#pragma once
// The number, month and date texts of the two stock screens. Two-decimal texts come from the one
// fixed-point helper with Indian grouping; nothing here rounds on its own.

#include <QDate>
#include <QString>

namespace zuvo::stock_texts {

// "₹12,34,567.89"; "-₹" in front of a negative amount, even one that rounds to 0.00.
QString _fmt(double x);
// Three decimals without trailing zeros, Indian grouping, "-" when negative: 12.5, 12,34,567.25.
QString _fmtQty(double q);
// "12,34,567.89", "-0.00": the stock summary's text for amounts, quantities and rates alike.
QString _formatAmount(double x);
// "Mar 2025" of "20250331"; a text that is not eight characters long, or whose month is above 12,
// comes back unchanged; month 00 gives an empty name.
QString _formatMonthLabel(const QString &month);
// "FY 2024-25" of a month in that year; empty for a text that is not eight characters long.
QString _getFYLabel(const QString &month);
bool _isMonthEnd(QDate date);
// The last day of the month before the text's month; empty when shorter than eight characters.
QString _priorMonthEndYmd(const QString &ymd);
// 31 March ending the financial year before the text's; empty when shorter than six characters.
QString _priorFyEndYmd(const QString &ymd);
// The digits of characters [from, from + count) as a number, 0 when they are not all digits.
int digitsAt(const QString &text, qsizetype from, qsizetype count);

} // namespace zuvo::stock_texts
