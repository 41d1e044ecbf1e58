/*
 * Turns plain numbers and "yyyymmdd" text into display strings. The amount formatters answer a
 * missing or non-finite value with a dash, then format the size alone and put the sign on last, as
 * " Dr" or as a leading minus. A set of values can share one scale: unitFor picks the unit and
 * inUnit writes each value in it. unbroken works on finished text and changes only how it wraps.
 */
#include "decks/onb_fmt.h"

#include "utils/amount_formatter.h"
#include "utils/tally_dates.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace zuvo {

namespace {

const QString kDash = QStringLiteral("—");
const QString kRupee = QStringLiteral("₹");

bool missing(std::optional<double> value)
{
    return !value || !std::isfinite(*value);
}

QString withDr(QString text, double amount)
{
    if (amount < 0)
        text += QStringLiteral(" Dr");
    return text;
}

// The amount's size in `format`, a minus before it when it is below zero and does not read as nought.
QString withMinus(double amount, QString (*format)(std::optional<double>))
{
    // The size goes in without its sign, so `format` cannot add " Dr" of its own. Comparing with
    // format(0) catches what rounds away: −0.3 through compact reads "₹0" and gets no minus.
    const QString text = format(std::fabs(amount));
    return amount < 0 && text != format(0) ? QStringLiteral("−") + text : text;
}

// The month of characters 5–6, or 0 when they are no month.
int monthOf(const QString &text)
{
    bool ok = false;
    const int month = text.mid(4, 2).toInt(&ok);
    return ok && month >= 1 && month <= 12 ? month : 0;
}

} // namespace

QString OnbFmt::dayMonth(const QDate &date)
{
    return QString::number(date.day()) + QLatin1Char(' ') + monthName(date.month());
}

QString OnbFmt::monthName(int month)
{
    return tally_dates::monthAbbreviation(month);
}

QString OnbFmt::_inr2(double magnitude)
{
    // Rounding comes before the split, so a carry reaches the whole part before it is grouped:
    // 999.996 becomes "1000.00", then "1,000.00". asprintf writes a "." whatever the locale, so
    // the point is found.
    const QString fixed = QString::asprintf("%.2f", std::fabs(magnitude));
    const qsizetype point = fixed.indexOf(u'.');
    return AmountFormatter::groupIndianWhole(fixed.left(point)) + fixed.mid(point);
}

QString OnbFmt::_inr0(double magnitude)
{
    // std::round settles halves away from zero, so 2.5 gives "3" and "%.0f" has nothing left to
    // round.
    return AmountFormatter::groupIndianWhole(QString::asprintf("%.0f", std::round(std::fabs(magnitude))));
}

QString OnbFmt::unbroken(const QString &text)
{
    static const QString months = QStringLiteral("(?:Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec)");
    // Each space or hyphen that a line may break at inside a date or beside a unit, and between an
    // age band and its share ("90+ 91.5%").
    static const QRegularExpression spaces(
        QStringLiteral("(?<=\\d) (?=%1\\b|(?:L|K|Cr|Dr|d|days?)\\b)|"
                       "(?<=\\b%1) (?=\\d{4}\\b)|(?<=\\bL|\\bK|\\bCr) (?=Dr\\b)|"
                       "(?<=<) (?=₹)|(?<=[\\d+]) (?=\\d[\\d.]*%)")
            .arg(months));
    // Only the hyphen between day and month is matched; the one before the year stays as it is.
    static const QRegularExpression hyphens(QStringLiteral("(?<=\\d)-(?=%1\\b)").arg(months));
    // The patterns look around the separator without consuming its neighbours, so only the space
    // or hyphen itself is replaced.
    QString out = text;
    out.replace(spaces, QStringLiteral("\u00A0"));
    out.replace(hyphens, QStringLiteral("-\u2060"));
    return out;
}

QString OnbFmt::money(std::optional<double> amount)
{
    if (missing(amount))
        return kDash;
    return withDr(kRupee + _inr2(std::fabs(*amount)), *amount);
}

QString OnbFmt::count(std::optional<double> value)
{
    if (missing(value))
        return kDash;
    // The fraction is cut before _inr0 could round it up, and the sign is dropped: −12.9 reads
    // "12".
    return _inr0(std::trunc(std::fabs(*value)));
}

QString OnbFmt::_trim(double value)
{
    QString text = QString::asprintf("%.2f", value);
    if (text.endsWith(QStringLiteral(".00")))
        text.chop(3);
    return text;
}

QString OnbFmt::compact(std::optional<double> amount)
{
    if (missing(amount))
        return kDash;
    // The unit is chosen from the unrounded size, largest threshold first: 757000 misses the crore
    // test, passes the lakh test and reads "₹7.57 L".
    const double m = std::fabs(*amount);
    QString text;
    if (m >= 10000000)
        text = kRupee + _trim(m / 10000000) + QStringLiteral(" Cr");
    else if (m >= 100000)
        text = kRupee + _trim(m / 100000) + QStringLiteral(" L");
    else if (m >= 1000)
        text = kRupee + _trim(m / 1000) + QStringLiteral(" K");
    else
        text = kRupee + _inr0(std::round(m)); // std::round takes halves away from zero
    return withDr(text, *amount);
}

QString OnbFmt::flow(std::optional<double> amount)
{
    return missing(amount) ? kDash : withMinus(*amount, &OnbFmt::compact);
}

QString OnbFmt::flowExact(std::optional<double> amount)
{
    return missing(amount) ? kDash : withMinus(*amount, &OnbFmt::money);
}

QString OnbFmt::pct(double value)
{
    if (!std::isfinite(value))
        return kDash;
    return QString::asprintf("%.1f", value) + u'%';
}

QString OnbFmt::pctSigned(double value)
{
    if (!std::isfinite(value))
        return kDash;
    // Only the plus is added here: a negative value already carries its minus from pct, and zero
    // gets no sign.
    return (value > 0 ? QStringLiteral("+") : QString()) + pct(value);
}

QString OnbFmt::date(const QString &ymd)
{
    // "20261219" becomes "19-Dec-2026". Text of another length or without a valid month comes back
    // unchanged; the day and year are copied unchecked.
    if (ymd.size() != 8)
        return ymd;
    const int m = monthOf(ymd);
    if (m == 0)
        return ymd;
    return ymd.mid(6, 2) + u'-' + monthName(m) + u'-' + ymd.left(4);
}

QString OnbFmt::window(const QString &fromYmd, const QString &toYmd)
{
    return date(fromYmd) + QStringLiteral(" to ") + date(toYmd);
}

QString OnbFmt::month(const QString &ym)
{
    // The month needs six characters; longer text works too, so "202612" and "20261219" both give
    // "Dec 2026".
    if (ym.size() <= 5)
        return ym;
    const int m = monthOf(ym);
    return m == 0 ? ym : monthName(m) + u' ' + ym.left(4);
}

QString OnbFmt::monthShort(const QString &ym)
{
    if (ym.size() <= 5)
        return ym;
    const int m = monthOf(ym);
    return m == 0 ? ym : monthName(m);
}

OnbUnit OnbFmt::unitFor(const QList<double> &values)
{
    if (values.isEmpty())
        return OnbUnit::rupee;
    QList<double> sorted;
    sorted.reserve(values.size());
    for (double v : values)
        sorted.append(std::fabs(v));
    std::sort(sorted.begin(), sorted.end());
    const qsizetype n = sorted.size();
    // The median keeps one outlier from setting the scale: 50000, 200000 and 30000000 give 200000,
    // hence lakh, although the mean is above a crore. An even count averages the two middle
    // values.
    const double median = n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    if (median >= 10000000)
        return OnbUnit::crore;
    if (median >= 100000)
        return OnbUnit::lakh;
    return OnbUnit::rupee;
}

QString OnbFmt::inUnit(OnbUnit unit, double amount)
{
    if (!std::isfinite(amount))
        return kDash;
    const double m = std::fabs(amount);
    QString text;
    switch (unit) {
    case OnbUnit::rupee:
        text = kRupee + _inr0(std::round(m));
        break;
    case OnbUnit::lakh:
    case OnbUnit::crore: {
        const bool lakh = unit == OnbUnit::lakh;
        const double scale = lakh ? 100000 : 10000000;
        const QString suffix = lakh ? QStringLiteral(" L") : QStringLiteral(" Cr");
        // A non-zero amount that would print as 0.00 is shown as below the smallest step instead:
        // 400 in lakh is 0.004 and reads "< ₹0.01 L". This return bypasses withDr; an exact zero
        // goes on and reads "₹0.00 L".
        if (m > 0 && m / scale < 0.005)
            return QStringLiteral("< ₹0.01") + suffix;
        text = kRupee + QString::asprintf("%.2f", m / scale) + suffix;
        break;
    }
    }
    return withDr(text, amount);
}

} // namespace zuvo
