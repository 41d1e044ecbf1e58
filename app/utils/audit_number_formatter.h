#pragma once
// Numbers for the drill-down screens. Unlike AmountFormatter, grouping starts at five digits (1234
// stays 1234) and compact forms carry a blank before the unit (" Cr", " L", " K").

#include <QString>

namespace zuvo {

class AuditNumberFormatter
{
public:
    static QString indianNumber(double number, int decimals, bool trimTrailingZeros = false);
    // Only the digits 0-9 of the text, grouped in lakhs and crores from five digits on.
    static QString indianDigits(const QString &text);
    // "₹1.25 Cr", "-1.5 L", "2 K"; below one thousand the full number with two decimals.
    static QString compactIndianNumber(double amount, const QString &prefix = {});
    // At most two decimals, no trailing zeros, no trailing point.
    static QString _trimCompact(double number);
};

} // namespace zuvo
