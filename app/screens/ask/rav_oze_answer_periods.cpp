/*
 * Converts between date windows, period names and the wording of titles. Dates travel as yyyyMMdd
 * text, whose fixed width makes plain string comparison follow date order. initialPeriod() names a
 * given window, and presetWindow() goes the other way from a name to a window. Retitling then
 * swaps the date wording already in a title for the new one, using the patterns below. The
 * financial year runs from 1 April to 31 March.
 */
#include "screens/ask/rav_oze_answer_periods.h"

#include "reports/sql_fmt.h"
#include "utils/clock.h"
#include "utils/date_utils.h"

#include <QDate>
#include <QRegularExpression>

namespace zuvo {

namespace {

std::optional<QDate> dateOf(const QString &ymd)
{
    // The length test rejects other forms early, and isValid() rejects impossible days such as
    // 20250230.
    if (ymd.size() != 8)
        return std::nullopt;
    const QDate d = QDate::fromString(ymd, QStringLiteral("yyyyMMdd"));
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

QString ymdOf(const QDate &d)
{
    return _ymd(d.year(), d.month(), d.day());
}

// Calendar months, never a fixed count of seconds: the same day on every clock-change date.
RavOzeWindow lastMonthOf(const QDate &today)
{
    // Stepping back a day from the first of this month gives the right month end in any year. From
    // 15 March 2025 it reaches 28 February, so the window is 20250201 to 20250228; January leads
    // to December of the year before.
    const QDate firstOfThis(today.year(), today.month(), 1);
    const QDate end = firstOfThis.addDays(-1);
    return {ymdOf(QDate(end.year(), end.month(), 1)), ymdOf(end)};
}

const QRegularExpression &periodPattern()
{
    // The guards at both ends keep a phrase from matching inside a longer word, so "last
    // month-end" is left alone. "in fy 2024-25" is matched with its "in", which is replaced along
    // with the year.
    static const QRegularExpression re(
        QStringLiteral(
            "(?<![\\w/-])(last\\s+financial\\s+year|this\\s+financial\\s+year|previous\\s+financial\\s+"
            "year|current\\s+financial\\s+year|in\\s+fy\\s*\\d{2,4}\\s*[-/]\\s*\\d{2,4}|fy\\s*\\d{2,4}\\s*[-/"
            "]\\s*\\d{2,4}|last\\s+fy|this\\s+fy|previous\\s+fy|current\\s+fy|last\\s+quarter|this\\s+"
            "quarter|previous\\s+quarter|current\\s+quarter|last\\s+month|this\\s+month|previous\\s+month|"
            "current\\s+month|last\\s+year|this\\s+year|previous\\s+year|current\\s+year|year\\s+to\\s+"
            "date|ytd)(?![\\w/-])"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

const QRegularExpression &rangePattern()
{
    // Matches a written range such as "1-Apr-2025 to 31-Mar-2026", with hyphens or spaces and
    // short or full month names.
    static const QRegularExpression re(
        QStringLiteral(
            "\\d{1,2}[-\\s](?:jan|feb|mar|apr|may|jun|jul|aug|sep|oct|nov|dec)[a-z]*[-\\s]\\d{4}\\s+to\\s+"
            "\\d{1,2}[-\\s](?:jan|feb|mar|apr|may|jun|jul|aug|sep|oct|nov|dec)[a-z]*[-\\s]\\d{4}"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

const QRegularExpression &asOnPattern()
{
    // Group 1 holds the "as on" words and group 2 the date, so a caller can change the date and
    // keep the title's own wording.
    static const QRegularExpression re(
        QStringLiteral(
            "(as\\s+(?:on|at|of)\\s+)(\\d{1,2}[-\\s](?:jan|feb|mar|apr|may|jun|jul|aug|sep|oct|nov|dec)[a-"
            "z]*[-\\s]\\d{4})"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

// The match must come from this same text, since its offsets are applied directly.
QString replaceFirst(const QString &text, const QRegularExpressionMatch &m, const QString &with)
{
    QString out = text;
    return out.replace(m.capturedStart(0), m.capturedLength(0), with);
}

} // namespace

// Month and day are padded to two digits: 2025, 4, 1 gives 20250401. The year is not padded, so it
// needs four digits for the text to stay comparable.
QString _ymd(int year, int month, int day)
{
    return QString::number(year) + QStringLiteral("%1").arg(month, 2, 10, QChar('0')) +
           QStringLiteral("%1").arg(day, 2, 10, QChar('0'));
}

QString _todayYmd()
{
    return ymdOf(Clock::instance().now().date());
}

// A start after the end is moved to the start of the end's financial year: 20250601 to 20250315
// becomes 20240401 to 20250315. Text that is not eight characters long passes through unchanged.
QString ravOzeCoherentFrom(const QString &from, const QString &to)
{
    if (from.size() == 8 && to.size() == 8 && from > to)
        return getFyStartYmd(to);
    return from;
}

QString RavOzeAnswerPeriods::initialPeriod(const QString &fromYmd, const QString &toYmd, const QString &today)
{
    const std::optional<QDate> t = dateOf(today);
    if (today.size() != 8 || !t)
        return QStringLiteral("custom");
    const QString fy = getFyStartYmd(today);
    const int y = fy.left(4).toInt();
    const auto is = [&](const QString &from, const QString &to) { return fromYmd == from && toYmd == to; };
    // Order decides when windows coincide. On 10 May 2025 a window from 1 April to today is both
    // this FY and this quarter, and the first test makes it this_fy.
    if (is(fy, today))
        return QStringLiteral("this_fy");
    if (is(_ymd(y - 1, 4, 1), _ymd(y, 3, 31)))
        return QStringLiteral("last_fy");
    // Integer division finds the quarter's first month: August gives 7 / 3 * 3 + 1 = 7, so July.
    if (is(_ymd(t->year(), (t->month() - 1) / 3 * 3 + 1, 1), today))
        return QStringLiteral("this_quarter");
    if (is(_ymd(t->year(), t->month(), 1), today))
        return QStringLiteral("this_month");
    const RavOzeWindow last = lastMonthOf(*t);
    if (is(last.fromYmd, last.toYmd))
        return QStringLiteral("last_month");
    return QStringLiteral("custom");
}

// An invalid today, or a key without a branch here such as custom, gives nullopt, so the caller
// must handle having no window.
std::optional<RavOzeWindow> RavOzeAnswerPeriods::presetWindow(const QString &period, const QString &today)
{
    const std::optional<QDate> t = dateOf(today);
    if (!t)
        return std::nullopt;
    if (period == QLatin1String("this_fy"))
        return RavOzeWindow{getFyStartYmd(today), today};
    if (period == QLatin1String("this_month"))
        return RavOzeWindow{_ymd(t->year(), t->month(), 1), today};
    if (period == QLatin1String("last_month"))
        return lastMonthOf(*t);
    if (period == QLatin1String("last_fy")) {
        // For today 20250815 the year starts in 2025, so the last one is 20240401 to 20250331.
        const int s = getFyStartYmd(today).left(4).toInt();
        return RavOzeWindow{_ymd(s - 1, 4, 1), _ymd(s, 3, 31)};
    }
    return std::nullopt;
}

QString RavOzeAnswerPeriods::periodLabel(const QString &period)
{
    static const QHash<QString, QString> labels{{"this_month", "This month"},
                                                {"last_month", "Last month"},
                                                {"this_quarter", "This quarter"},
                                                {"this_fy", "This FY"},
                                                {"last_fy", "Last FY"}};
    // Unknown keys fall back to "Custom", matching the fallback of initialPeriod().
    return labels.value(period, QStringLiteral("Custom"));
}

QString RavOzeAnswerPeriods::periodPhrase(const QString &fromYmd, const QString &toYmd)
{
    return SqlFmt::date(fromYmd) + QStringLiteral(" to ") + SqlFmt::date(toYmd);
}

bool RavOzeAnswerPeriods::supportsBasis(const QString &reportKey)
{
    return reportKey == QLatin1String("customer_wise_sales") ||
           reportKey == QLatin1String("vendor_wise_purchase");
}

// Tries the most specific wording first: an "as on" date, then a written range, then a named
// period. At most one place in the title changes, and a title with none of them comes back as it
// was.
QString ravOzeRetitleForPeriod(const QString &title, const QString &periodPhrase, const QString &asOnText,
                               const QString &rangeText)
{
    const QString asOn = asOnText.trimmed();
    const QString range = rangeText.trimmed();
    if (!range.isEmpty() || !asOn.isEmpty()) {
        const QRegularExpressionMatch m = asOnPattern().match(title);
        // A range replaces the whole "as on" phrase, while a lone date keeps the words before it:
        // "Dues as on 31-Mar-2025" with 30-Jun-2025 becomes "Dues as on 30-Jun-2025".
        if (m.hasMatch())
            return replaceFirst(title, m, !range.isEmpty() ? range : m.captured(1) + asOn);
    }
    // The explicit range text takes precedence; the period phrase fills in when it is blank.
    const QString r = (!range.isEmpty() ? rangeText : periodPhrase).trimmed();
    if (!r.isEmpty()) {
        const QRegularExpressionMatch m = rangePattern().match(title);
        if (m.hasMatch())
            return replaceFirst(title, m, r);
    }
    if (periodPhrase.trimmed().isEmpty())
        return title;
    const QRegularExpressionMatch m = periodPattern().match(title);
    return m.hasMatch() ? replaceFirst(title, m, periodPhrase) : title;
}

// Tests named periods only; a title with just a written range or an "as on" date gives false.
bool ravOzeTitleHasPeriodPhrase(const QString &title)
{
    return periodPattern().match(title).hasMatch();
}

} // namespace zuvo
