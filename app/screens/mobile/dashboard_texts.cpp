/*
 * Turns company names, sync moments and dates into the short strings the dashboard shows, and
 * reads a company's year end back out of its stored text. Ages and the year reference are judged
 * against a time the caller passes in. The balance line is put together with fmtDate, while
 * fyReferenceDate depends on parseCompanyDate and falls back to the present day when that finds no
 * date.
 */
#include "screens/mobile/dashboard_texts.h"

#include "reports/ageing/outstanding_figure.h"

#include <QLocale>

namespace zuvo::dashboard {

QString shortCompanyName(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("Select company");
    const QString lower = trimmed.toLower();
    // Longer endings stand before the shorter ones they contain: with " limited" tried first,
    // "Acme Private Limited" would become "Acme Private" instead of "Acme". At most one ending is
    // cut, and the leading space in each keeps a single word that merely ends in "ltd" whole.
    for (const char *suffix : {" private limited", " pvt. ltd.", " pvt ltd", " limited", " ltd.", " ltd"}) {
        const QLatin1String s(suffix);
        if (lower.endsWith(s))
            return trimmed.left(trimmed.size() - s.size()).trimmed();
    }
    return trimmed;
}

QString relativeSince(const QDateTime &when, const QDateTime &now)
{
    // A moment later than now gives a negative count and so also reads "just now".
    const qint64 seconds = when.secsTo(now);
    if (seconds < 60)
        return QStringLiteral("just now");
    // Whole-number division rounds down, so 119 seconds is 1 minute and 47 hours is 1 day, which
    // reads "yesterday".
    const qint64 minutes = seconds / 60;
    const qint64 hours = seconds / 3600;
    const qint64 days = seconds / 86400;
    const auto counted = [](qint64 count, const char *unit) {
        return QString::number(count) + QLatin1Char(' ') + QLatin1String(unit) +
               (count == 1 ? QString() : QStringLiteral("s")) + QStringLiteral(" ago");
    };
    if (minutes < 60)
        return counted(minutes, "minute");
    if (hours < 24)
        return counted(hours, "hour");
    if (days == 1)
        return QStringLiteral("yesterday");
    if (days < 30)
        return QString::number(days) + QStringLiteral(" days ago");
    // 360 to 364 days: past the month rule, short of a whole 365-day year.
    if (days < 365)
        return counted(std::min<qint64>(days / 30, 12), "month");
    return counted(days / 365, "year");
}

QString tallyDate(QDate date)
{
    return QStringLiteral("%1%2%3")
        .arg(date.year())
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QString fmtDate(QDate date)
{
    return QStringLiteral("%1-%2-%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.year());
}

QString periodSubLabel(QDate start, QDate end)
{
    // The C locale keeps the month names English whatever language the device uses.
    const QLocale c = QLocale::c();
    const auto form = [&](QDate d) {
        return QStringLiteral("%1 %2 %3")
            .arg(d.day(), 2, 10, QLatin1Char('0'))
            .arg(c.monthName(d.month(), QLocale::ShortFormat))
            .arg(d.year() % 100, 2, 10, QLatin1Char('0'));
    };
    return form(start) + QStringLiteral(" to ") + form(end);
}

QString balanceAsOnLabel(Balance balance, QDate rangeEnd)
{
    const QDate on = balance == Balance::owed ? outstanding_figure::asOn(rangeEnd) : rangeEnd;
    return QStringLiteral("as on ") + fmtDate(on);
}

std::optional<QDate> parseCompanyDate(const QString &text)
{
    const QString t = text.trimmed();
    if (t.contains(QLatin1Char('-'))) {
        // The first ten characters are enough for a date with a time behind it, such as
        // "2025-03-31T00:00:00".
        QDate d = QDate::fromString(t.left(10), Qt::ISODate);
        if (!d.isValid())
            d = QDateTime::fromString(t, Qt::ISODate).date();
        return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
    }
    if (t.size() < 8)
        return std::nullopt;
    // "20250331" splits into 2025, 03 and 31; text after the eighth character is ignored. Digits
    // that form no real day, such as 20250230, fail the validity check below.
    bool y = false, m = false, dd = false;
    const int year = t.left(4).toInt(&y);
    const int month = t.mid(4, 2).toInt(&m);
    const int day = t.mid(6, 2).toInt(&dd);
    if (!y || !m || !dd)
        return std::nullopt;
    const QDate d(year, month, day);
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

QDate fyReferenceDate(const std::optional<Company> &company, const QDateTime &now)
{
    // The year end counts as past from the midnight that begins it, so on that day itself the end
    // is already returned.
    if (company)
        if (const auto end = parseCompanyDate(company->ending_at); end && QDateTime(*end, QTime(0, 0)) < now)
            return *end;
    return now.date();
}

} // namespace zuvo::dashboard
