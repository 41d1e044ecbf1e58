#include "rav_oze/ageing_dates.h"

#include "rav_oze/audit_query_service.h"

#include <QRegularExpression>

namespace zuvo::ageing_dates {

namespace {

bool eightDigits(const QString &text)
{
    if (text.size() != 8)
        return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

QDate rolled(int year, int month, int day)
{
    return QDate(year, 1, 1).addMonths(month - 1).addDays(day - 1);
}

} // namespace

std::optional<QDate> rolledYmd(const QString &text)
{
    if (!eightDigits(text))
        return std::nullopt;
    return rolled(text.left(4).toInt(), text.mid(4, 2).toInt(), text.mid(6, 2).toInt());
}

std::optional<QDate> strictYmd(const QString &text)
{
    if (!eightDigits(text))
        return std::nullopt;
    const QDate d(text.left(4).toInt(), text.mid(4, 2).toInt(), text.mid(6, 2).toInt());
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

std::optional<QDate> dayMonthYear(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^([0-9]{1,2})[-/ ]([A-Za-z]{3,9})[-/ ]([0-9]{2,4})$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const std::optional<int> month = AuditQueryService::_monthNumber(m.captured(2));
    if (!month)
        return std::nullopt;
    int year = m.captured(3).toInt();
    if (year < 70)
        year += 2000;
    else if (year <= 99)
        year += 1900;
    return rolled(year, *month, m.captured(1).toInt());
}

std::optional<QDate> writtenDate(const QString &text)
{
    const QString digits = QString(text).remove(QLatin1Char('-'));
    if (eightDigits(digits))
        return strictYmd(digits);
    return dayMonthYear(text);
}

std::optional<int> periodDays(const QString &lowerText)
{
    static const QRegularExpression digits(QStringLiteral("[0-9]+"));
    const QRegularExpressionMatch m = digits.match(lowerText);
    if (!m.hasMatch())
        return std::nullopt;
    const int n = m.captured(0).left(9).toInt();
    if (lowerText.contains(QLatin1String("week")))
        return 7 * n;
    if (lowerText.contains(QLatin1String("month")))
        return 30 * n;
    if (lowerText.contains(QLatin1String("year")))
        return 365 * n;
    return n;
}

QString ymdText(QDate date)
{
    return date.toString(QStringLiteral("yyyyMMdd"));
}

QString textAt(const Json &row, const char *key)
{
    const auto it = row.find(key);
    return it == row.end() || it->is_null() ? QString() : json::textForm(*it);
}

std::string s(const QString &text)
{
    return text.toStdString();
}

} // namespace zuvo::ageing_dates
