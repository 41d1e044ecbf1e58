/*
 * Reads month and day keys into a _Period and renders them, as well as date-times, with the month
 * names of tally_dates. The label functions and looksLikePeriodKey share _parse, so they agree on
 * what counts as a key. A text that is no key comes back trimmed instead of failing.
 */
#include "utils/period_label.h"

#include "utils/tally_dates.h"

namespace zuvo {

namespace {
QString monthName(int month)
{
    return tally_dates::monthAbbreviation(month);
}

QString two(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}
} // namespace

const QRegularExpression &_kYm()
{
    // Six digits with an optional separator; eight-digit day keys cannot match, so the two
    // patterns never compete.
    static const QRegularExpression re(QStringLiteral("^([0-9]{4})[-/.]?([0-9]{2})$"));
    return re;
}

const QRegularExpression &_kYmd()
{
    static const QRegularExpression re(QStringLiteral("^([0-9]{4})[-/.]?([0-9]{2})[-/.]?([0-9]{2})$"));
    return re;
}

QString _yy(int year)
{
    return two(year % 100);
}

std::optional<_Period> _parse(const QString &text)
{
    const QString t = text.trimmed();
    if (const auto m = _kYmd().match(t); m.hasMatch()) {
        const int y = m.captured(1).toInt(), mo = m.captured(2).toInt(), d = m.captured(3).toInt();
        if (y >= 1900 && y <= 2099 && mo >= 1 && mo <= 12 && d >= 1 && d <= 31)
            return _Period{y, mo, d};
        // A text shaped like a day key but out of range, such as "20241301", ends here and is not
        // tried as a month.
        return std::nullopt;
    }
    if (const auto m = _kYm().match(t); m.hasMatch()) {
        const int y = m.captured(1).toInt(), mo = m.captured(2).toInt();
        // Month keys start at 2000, day keys at 1900, so "190012" is no key while "19001231" is.
        if (y >= 2000 && y <= 2099 && mo >= 1 && mo <= 12)
            return _Period{y, mo, std::nullopt};
    }
    return std::nullopt;
}

QString formatPeriodLabel(const QString &key, bool compact)
{
    const auto p = _parse(key);
    if (!p)
        return key.trimmed();
    // A month key ignores compact and has a two-digit year either way.
    if (!p->day)
        return monthName(p->month) + QLatin1Char('-') + _yy(p->year);
    return two(*p->day) + QLatin1Char('-') + monthName(p->month) + QLatin1Char('-') +
           (compact ? _yy(p->year) : QString::number(p->year));
}

QString formatMonthLabel(const std::optional<QString> &key)
{
    if (!key)
        return {};
    const auto p = _parse(*key);
    if (!p)
        return key->trimmed();
    // The day of a day key is dropped: "2024-04-05" gives "Apr-24".
    return monthName(p->month) + QLatin1Char('-') + _yy(p->year);
}

bool looksLikePeriodKey(const QString &text)
{
    return _parse(text).has_value();
}

QString formatDisplayDate(const QDateTime &date)
{
    const QDate d = date.date();
    return two(d.day()) + QLatin1Char('-') + monthName(d.month()) + QLatin1Char('-') +
           QString::number(d.year());
}

QString formatDisplayDateTime(const QDateTime &date)
{
    const QTime t = date.time();
    return formatDisplayDate(date) + QLatin1Char(' ') + two(t.hour()) + QLatin1Char(':') + two(t.minute());
}

} // namespace zuvo
