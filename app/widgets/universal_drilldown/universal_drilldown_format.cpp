/*
 * Turns amounts, quantities, dates and type names into the text the views print, keeping no state
 * between calls. Numbers are stripped of their sign before AuditNumberFormatter groups them, and
 * the signed forms add the mark from _drCr. The dense forms measure the full text in the font of
 * _stockNumericFitStyle and take the compact form when it is too wide. Text that does not parse as
 * a date falls back to the input, a dash or formatMonthLabel.
 */
#include "widgets/universal_drilldown/universal_drilldown_format.h"

#include "utils/audit_number_formatter.h"
#include "utils/period_label.h"
#include "widgets/universal_drilldown/universal_drilldown_views.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLocale>
#include <QTimeZone>
#include <cmath>

namespace zuvo::drilldown {

namespace {

const QString kRupee = QStringLiteral("₹");

// Whole when within `tolerance` of the nearest whole number, else `decimals` places.
QString sizeText(double value, int decimals, double tolerance, bool trim)
{
    // With a tolerance of 0.001, 12.0004 is 0.0004 from 12 and prints as a whole number, while
    // 12.5 is 0.5 away and keeps its decimals.
    const double size = std::fabs(value);
    const double whole = std::round(size);
    if (std::fabs(size - whole) > tolerance)
        return AuditNumberFormatter::indianNumber(size, decimals, trim);
    return AuditNumberFormatter::indianNumber(whole, 0);
}

QString dateIn(const QString &key, const QString &pattern)
{
    // A month key has no day, so the first is added to make a full date: 202404 becomes 20240401.
    const std::optional<QDate> d = parseTallyDate(key + QStringLiteral("01"));
    if (!d)
        return formatMonthLabel(key);
    // The C locale keeps month names in English whatever the system language.
    return QLocale::c().toString(*d, pattern);
}

} // namespace

QString labelFamily()
{
    return QGuiApplication::font().family();
}

QString figureFamily()
{
    return QStringLiteral("DejaVu Sans Mono");
}

QString _formatMoney(double value, bool compact)
{
    if (compact)
        return _formatCompactMoney(value);
    // The sign goes before rounding, so -1234.5 and 1234.5 both give 1,235.
    return kRupee + AuditNumberFormatter::indianNumber(std::round(std::fabs(value)), 0);
}

QString _formatCompactMoney(double value)
{
    return AuditNumberFormatter::compactIndianNumber(std::fabs(value), kRupee);
}

QString _drCr(double value)
{
    // Credit is the positive side, so callers must pass balances with that sign. Zero and amounts
    // up to 0.01 read as Dr.
    return value > 0.01 ? QStringLiteral("Cr") : QStringLiteral("Dr");
}

QString _formatSignedMoney(double value, bool compact)
{
    return _formatMoney(value, compact) + QLatin1Char(' ') + _drCr(value);
}

QString _formatRate(double value)
{
    // A rate this close to zero prints as a bare 0 instead of going through the two-decimal form.
    if (std::fabs(value) <= 0.0001)
        return kRupee + QLatin1Char('0');
    return kRupee + AuditNumberFormatter::indianNumber(std::fabs(value), 2);
}

QString _formatQty(const QString &unit, double value)
{
    const QString qty = sizeText(value, 3, 0.0001, true);
    return unit.trimmed().isEmpty() ? qty : qty + QLatin1Char(' ') + unit;
}

QString _formatNumber(double value)
{
    return sizeText(value, 2, 0.001, false);
}

QString _formatSignedNumber(double value)
{
    return _formatNumber(value) + QLatin1Char(' ') + _drCr(value);
}

QFont _stockNumericFitStyle()
{
    QFont font(figureFamily());
    // Set in pixels, not points, so that the measured width can be compared with a cell width.
    font.setPixelSize(12);
    font.setWeight(QFont::DemiBold);
    font.setStyleHint(QFont::Monospace); // the toolkit's fixed face where the family is missing
    return font;
}

bool _textFitsTableCell(const QString &text, const QFont &style, double cellWidth)
{
    const double width = QFontMetricsF(style).horizontalAdvance(text);
    // In a cell 180 wide the text may measure up to 156.5; the extra half absorbs small measuring
    // differences.
    return width <= cellWidth - 24 + 0.5;
}

QString _formatDenseAmountForWidth(double value, double cellWidth, bool currency)
{
    const QString full = currency ? _formatRate(value) : _formatNumber(value);
    if (_textFitsTableCell(full, _stockNumericFitStyle(), cellWidth))
        return full;
    // The compact form is returned without being measured in turn.
    return AuditNumberFormatter::compactIndianNumber(std::fabs(value), currency ? kRupee : QString());
}

QString _formatDenseSignedAmountForWidth(double value)
{
    const QString full = _formatSignedNumber(value);
    // The mark is part of the measured text, so an amount that would fit alone can still turn
    // compact.
    if (_textFitsTableCell(full, _stockNumericFitStyle(), kRunningBalanceWidth))
        return full;
    return AuditNumberFormatter::compactIndianNumber(std::fabs(value)) + QLatin1Char(' ') + _drCr(value);
}

QString _formatTallyDate(const QString &text, bool mobile, bool shortYear)
{
    const std::optional<QDate> d = parseTallyDate(text);
    if (!d)
        return text.isEmpty() ? QStringLiteral("—") : text;
    // The mobile pattern wins when both flags are set.
    const QString pattern = mobile      ? QStringLiteral("dd-MMM")
                            : shortYear ? QStringLiteral("dd-MMM-yy")
                                        : QStringLiteral("dd-MMM-yyyy");
    return QLocale::c().toString(*d, pattern);
}

QString _shortValuation(const QString &method)
{
    const QString m = method.toLower();
    // Matches part of the name in any letter case, and the first match wins; an unknown method is
    // shown as given.
    if (m.contains(QLatin1String("weighted")))
        return QStringLiteral("Wtd Avg");
    if (m.contains(QLatin1String("fifo")))
        return QStringLiteral("FIFO");
    if (m.contains(QLatin1String("lifo")))
        return QStringLiteral("LIFO");
    return method.isEmpty() ? QStringLiteral("Valuation") : method;
}

QString _valuationPill(const QString &method)
{
    // Empty is tested here because _shortValuation would answer with the word Valuation, which the
    // prefix already says.
    return QStringLiteral("Valuation · ") +
           (method.isEmpty() ? QStringLiteral("Not declared") : _shortValuation(method));
}

QString _shortType(const QString &voucherType)
{
    const QString t = voucherType.toLower();
    // Tested in order, so a type containing both credit and stock becomes Cr Note.
    if (t.contains(QLatin1String("credit")))
        return QStringLiteral("Cr Note");
    if (t.contains(QLatin1String("debit")))
        return QStringLiteral("Dr Note");
    if (t.contains(QLatin1String("stock")))
        return QStringLiteral("Stk Jrnl");
    return voucherType.isEmpty() ? QStringLiteral("—") : voucherType;
}

QString _monthLabel(const QString &key)
{
    return dateIn(key, QStringLiteral("MMMM yyyy"));
}

QString _shortMonthLabel(const QString &key)
{
    return dateIn(key, QStringLiteral("MMM yyyy"));
}

QString _asOnText(const QDateTime &dataAsOn)
{
    // The zone is fixed, not the machine's own, which is what makes the IST suffix true.
    return formatDisplayDateTime(dataAsOn.toTimeZone(QTimeZone(QByteArrayLiteral("Asia/Kolkata")))) +
           QStringLiteral(" IST");
}

QString orDash(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("—") : text;
}

} // namespace zuvo::drilldown
