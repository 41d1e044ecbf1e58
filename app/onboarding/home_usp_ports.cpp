/*
 * Holds the process-wide set of replaceable functions through which the insight decks get their
 * data, and formats amounts, counts, dates and percentages as text. The set is filled on first
 * use: the outstanding and sales reads throw, the company type calls go to CompanyTypeResolver,
 * and forget does nothing. Because instance returns a mutable reference, a function assigned there
 * later serves every caller.
 */
#include "widgets/home_usp_ports.h"

#include "services/api/company_type_resolver.h"
#include "utils/amount_formatter.h"

#include <QLocale>
#include <cmath>
#include <stdexcept>

namespace zuvo {

bool HomeOutstandingSnapshot::isEmpty() const
{
    // Balances can cancel out, so a total near zero counts as empty only when no party is listed
    // either.
    return std::abs(total) <= 0.01 && parties.isEmpty();
}

HomeUspPorts &HomeUspPorts::instance()
{
    static HomeUspPorts ports = [] {
        HomeUspPorts p;
        // Until the decks' data layer is part of the application, a read says so instead of
        // showing made-up figures.
        p.outstanding = [](QString, QString,
                           QDateTime) -> QCoro::Task<std::optional<HomeOutstandingSnapshot>> {
            throw std::runtime_error("the insight decks' data layer is not available");
            // Never reached, but co_return makes the lambda a coroutine: the exception is kept in
            // the task and surfaces when it is awaited, not at the call.
            co_return std::nullopt;
        };
        p.sales = [](QString, QDateTime) -> QCoro::Task<std::optional<HomeSalesSnapshot>> {
            throw std::runtime_error("the insight decks' data layer is not available");
            co_return std::nullopt;
        };
        p.companyType = [](QString guid) { return CompanyTypeResolver::resolve(guid); };
        p.invalidateType = [](QString guid) { CompanyTypeResolver::invalidate(guid); };
        p.forget = [](QString) {};
        return p;
    }();
    return ports;
}

namespace home_usp {

QString compact(double amount)
{
    if (!std::isfinite(amount))
        return QStringLiteral("—");
    const double a = std::abs(amount);
    // Drops the decimals only when both are zero: 3 gives "3", while 2.5 gives "2.50".
    const auto two = [](double v) {
        QString t = QString::number(v, 'f', 2);
        if (t.endsWith(QLatin1String(".00")))
            t.chop(3);
        return t;
    };
    QString text;
    if (a >= 1e7)
        text = two(a / 1e7) + QStringLiteral(" Cr");
    else if (a >= 1e5)
        text = two(a / 1e5) + QStringLiteral(" L");
    else if (a >= 1e3)
        text = two(a / 1e3) + QStringLiteral(" K");
    else
        text = AmountFormatter::groupIndianWhole(QString::number(std::llround(a)));
    // The sign is shown as a suffix, since the text is built from the absolute value: -250000
    // becomes "₹2.50 L Dr".
    return QStringLiteral("₹") + text + (amount < 0 ? QStringLiteral(" Dr") : QString());
}

QString count(qint64 value)
{
    return AmountFormatter::groupIndianWhole(QString::number(std::llabs(value)));
}

QString date(const QString &ymd)
{
    if (ymd.size() != 8)
        return ymd;
    const int month = ymd.mid(4, 2).toInt();
    if (month < 1 || month > 12)
        return ymd;
    // The C locale keeps the month name English whatever the system language, so month digits "04"
    // give "Apr".
    return ymd.mid(6, 2) + QLatin1Char('-') + QLocale::c().monthName(month, QLocale::ShortFormat) +
           QLatin1Char('-') + ymd.left(4);
}

QString pct(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("—");
    return QString::number(value, 'f', 1) + QLatin1Char('%');
}

QString osKey(const QString &guid, const QString &side)
{
    return QStringLiteral("os:") + guid + QLatin1Char(':') + side;
}

QString salesKey(const QString &guid)
{
    return QStringLiteral("sales:") + guid;
}

} // namespace home_usp
} // namespace zuvo
