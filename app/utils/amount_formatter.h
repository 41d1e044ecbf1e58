#pragma once
// Rupee amounts for dashboards, charts and analysis screens: short forms in thousands (K), lakhs (L)
// and crores (Cr), and two-decimal texts grouped the Indian way (12,34,567.89).

#include <QString>
#include <QVariantMap>

namespace zuvo {

struct ShortAmount
{
    QString value;
    QString unit; // "Cr", "L", "K" or empty

    QVariantMap toMap() const { return {{QStringLiteral("value"), value}, {QStringLiteral("unit"), unit}}; }
    bool operator==(const ShortAmount &) const = default;
};

class AmountFormatter
{
public:
    // The short form of the absolute amount. The unit is chosen before rounding, so 99 999 gives
    // 100.0 K rather than 1.00 L.
    static ShortAmount format(double amount);
    static QString shortText(double amount);     // "1.23Cr", never a sign
    static QString shortSpaced(double amount);   // "1.23 Cr", never a sign
    static QString shortSigned(double amount);   // "-2.50 L"
    static QString currencyShort(double amount); // "-₹1.5 K"
    // Two decimals, Indian grouping, "-" when the amount is negative (even if it rounds to 0.00).
    static QString formatIndian(double amount);

    // Lakh-crore grouping of a run of digits: the last three, then pairs from the right.
    static QString groupIndianWhole(const QString &digits);
    // The replacement step the screens use on a two-decimal text of an absolute value: a comma after
    // every digit that is followed by one or more digit pairs and one more digit before the point.
    static QString applyIndianGrouping(const QString &fixedText);
};

} // namespace zuvo
