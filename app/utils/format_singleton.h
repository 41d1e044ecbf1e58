/*
 * Declares the QML-facing object whose invokable methods mirror the C++ formatters. QML obtains it
 * through create(), which hands out the same object as instance(), so C++ and QML share it.
 */
#pragma once
// The formatting functions for screens: `Format.formatIndian(amount)` and friends in QML.

#include <QDateTime>
#include <QObject>
#include <QVariantMap>
#include <qqmlintegration.h>

// Forward declarations are enough, since create() takes only pointers to these types.
class QQmlEngine;
class QJSEngine;

namespace zuvo {

class FormatSingleton : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Format)
    QML_SINGLETON

public:
    static FormatSingleton *instance();
    static FormatSingleton *create(QQmlEngine *, QJSEngine *);

    // Returns the keys "value" and "unit", so a screen can style the two separately; the sign is
    // not included.
    Q_INVOKABLE QVariantMap format(double amount) const;
    Q_INVOKABLE QString shortText(double amount) const;
    Q_INVOKABLE QString shortSpaced(double amount) const;
    Q_INVOKABLE QString shortSigned(double amount) const;
    Q_INVOKABLE QString currencyShort(double amount) const;
    Q_INVOKABLE QString formatIndian(double amount) const;
    Q_INVOKABLE QString applyIndianGrouping(const QString &fixedText) const;

    // The default lets QML leave out the last argument, as in the other methods with defaults.
    Q_INVOKABLE QString indianNumber(double number, int decimals, bool trimTrailingZeros = false) const;
    Q_INVOKABLE QString indianDigits(const QString &text) const;
    Q_INVOKABLE QString compactIndianNumber(double amount, const QString &prefix = {}) const;

    Q_INVOKABLE QString formatPeriodLabel(const QString &key, bool compact = false) const;
    // Takes a QVariant so that a missing key can be told apart from an empty text.
    Q_INVOKABLE QString formatMonthLabel(const QVariant &key) const;
    Q_INVOKABLE bool looksLikePeriodKey(const QString &text) const;
    Q_INVOKABLE QString formatDisplayDate(const QDateTime &date) const;
    Q_INVOKABLE QString formatDisplayDateTime(const QDateTime &date) const;

private:
    // Not default-constructible from outside, so QML takes the one instance from create().
    FormatSingleton() = default;
};

} // namespace zuvo
