#pragma once
// The drill-down views' figures and dates: money in whole rupees with Indian grouping and never a
// minus sign (the column or a Dr/Cr mark gives the direction), quantities to three decimals with
// their unit, rates to two; a table cell too narrow for the full amount gets the lakh/crore form,
// decided by measuring the text in the face that draws it.

#include <QDateTime>
#include <QFont>
#include <QString>

namespace zuvo::drilldown {

// The two faces of the drill-down kit: the theme's family for labels and prose, a monospaced one
// for figures.
QString labelFamily();
QString figureFamily();

QString _formatMoney(double value, bool compact = false);
QString _formatCompactMoney(double value);
QString _formatSignedMoney(double value, bool compact = false);
QString _formatRate(double value);
QString _formatQty(const QString &unit, double value);
QString _formatNumber(double value);
QString _formatSignedNumber(double value);
// "Cr" above 0.01, else "Dr".
QString _drCr(double value);

// The face the dense cells are drawn and measured in: the figure family at 12 px, weight 600.
QFont _stockNumericFitStyle();
bool _textFitsTableCell(const QString &text, const QFont &style, double cellWidth);
QString _formatDenseAmountForWidth(double value, double cellWidth, bool currency = false);
inline constexpr double kRunningBalanceWidth = 180;
QString _formatDenseSignedAmountForWidth(double value);

QString _formatTallyDate(const QString &text, bool mobile = false, bool shortYear = false);
QString _shortValuation(const QString &method);
QString _valuationPill(const QString &method);
QString _shortType(const QString &voucherType);
// A yyyymm key as "April 2024" (month cards) or "Apr 2024" (the phone's vouchers heading).
QString _monthLabel(const QString &key);
QString _shortMonthLabel(const QString &key);
// How recent the data is: the date-time in India Standard Time, then " IST".
QString _asOnText(const QDateTime &dataAsOn);

// An empty cell reads as a dash.
QString orDash(const QString &text);

} // namespace zuvo::drilldown
