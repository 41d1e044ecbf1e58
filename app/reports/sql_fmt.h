#pragma once
// The one set of display rules for figures, dates and periods in answers. Money shows the
// magnitude with the rupee sign; fixed decimals round halves away from zero on the double's exact
// value; grouping is Indian (12,34,56,789).

#include "utils/json.h"
#include "utils/period_label.h"

#include <QString>
#include <optional>

namespace zuvo {

class SqlFmt
{
public:
    static QString money(double amount);
    static QString moneyFixed(double amount);
    static QString moneyAbbr(double amount);
    static QString count(double value);
    static QString pct(double x);

    static QString date(const QString &text); // 01-Apr-2025
    static QString month(const Json &value);  // Apr-25
    static QString month(const QString &value);
    static bool isPeriodKey(const QString &text);
    // A cell as a label: period keys become month or day labels unless the column holds codes.
    static QString label(const Json &value, const std::optional<QString> &column = std::nullopt,
                         bool compact = false);
    static QString fy(const QString &text); // FY 2025-26
    static QString window(const QString &from, const QString &to, const QString &dataEnd);

    static QString _inr(double value);  // up to three decimals, trailing zeros dropped
    static QString _inr2(double value); // exactly two decimals
    static QString _digits(const QString &text);
    static std::optional<_Period> _period(const QString &text);
    static bool _isCodeColumn(const QString &column);
    static QString _yy(int year);
};

// "1 bill", "0 bills", "12 bills".
QString countNoun(qint64 n, const QString &singular, const QString &plural);

} // namespace zuvo
