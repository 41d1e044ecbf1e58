/*
 * Exposes the formatting functions to QML through one shared object that keeps no state of its
 * own. Calls go straight to AmountFormatter, AuditNumberFormatter or the period label functions,
 * and the work here is limited to adapting types that QML passes or receives.
 */
#include "utils/format_singleton.h"

#include "utils/amount_formatter.h"
#include "utils/audit_number_formatter.h"
#include "utils/period_label.h"

#include <QQmlEngine>

namespace zuvo {

// Created on the first call and not deleted here, so the pointer stays usable until the process
// ends.
FormatSingleton *FormatSingleton::instance()
{
    static FormatSingleton *single = new FormatSingleton;
    return single;
}

FormatSingleton *FormatSingleton::create(QQmlEngine *, QJSEngine *)
{
    // Without C++ ownership the QML engine could delete the object, and the static pointer in
    // instance() would dangle.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

QVariantMap FormatSingleton::format(double amount) const
{
    // QML reads the result as an object with the properties value and unit.
    return AmountFormatter::format(amount).toMap();
}

QString FormatSingleton::shortText(double amount) const
{
    return AmountFormatter::shortText(amount);
}

QString FormatSingleton::shortSpaced(double amount) const
{
    return AmountFormatter::shortSpaced(amount);
}

QString FormatSingleton::shortSigned(double amount) const
{
    return AmountFormatter::shortSigned(amount);
}

QString FormatSingleton::currencyShort(double amount) const
{
    return AmountFormatter::currencyShort(amount);
}

QString FormatSingleton::formatIndian(double amount) const
{
    return AmountFormatter::formatIndian(amount);
}

QString FormatSingleton::applyIndianGrouping(const QString &fixedText) const
{
    return AmountFormatter::applyIndianGrouping(fixedText);
}

QString FormatSingleton::indianNumber(double number, int decimals, bool trimTrailingZeros) const
{
    // Grouping differs from formatIndian(): 1234 with two decimals gives "1234.00" here and
    // "1,234.00" there.
    return AuditNumberFormatter::indianNumber(number, decimals, trimTrailingZeros);
}

QString FormatSingleton::indianDigits(const QString &text) const
{
    return AuditNumberFormatter::indianDigits(text);
}

QString FormatSingleton::compactIndianNumber(double amount, const QString &prefix) const
{
    return AuditNumberFormatter::compactIndianNumber(amount, prefix);
}

QString FormatSingleton::formatPeriodLabel(const QString &key, bool compact) const
{
    // The zuvo:: qualifier is required here and in the methods below: the bare name would find
    // this member first and call itself without end.
    return zuvo::formatPeriodLabel(key, compact);
}

QString FormatSingleton::formatMonthLabel(const QVariant &key) const
{
    // An undefined or null key from QML must become nullopt, because toString() would turn it into
    // an empty text and hide that there was no key.
    if (!key.isValid() || key.isNull())
        return zuvo::formatMonthLabel(std::nullopt);
    return zuvo::formatMonthLabel(key.toString());
}

bool FormatSingleton::looksLikePeriodKey(const QString &text) const
{
    return zuvo::looksLikePeriodKey(text);
}

QString FormatSingleton::formatDisplayDate(const QDateTime &date) const
{
    return zuvo::formatDisplayDate(date);
}

QString FormatSingleton::formatDisplayDateTime(const QDateTime &date) const
{
    return zuvo::formatDisplayDateTime(date);
}

} // namespace zuvo
