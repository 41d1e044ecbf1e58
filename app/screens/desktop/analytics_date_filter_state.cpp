/*
 * Computes the named date ranges and keeps the From/To pair being edited in the dialog. open()
 * turns stored texts into dates and looks for a preset that matches them; choosing a preset or
 * picking a date then changes the pair, and apply() emits it as texts if the order is right. Today
 * is read once, at construction, and the presets and the financial year line both rest on it.
 */
#include "screens/desktop/analytics_date_filter_state.h"

#include "utils/clock.h"
#include "utils/date_utils.h"
#include "utils/period_label.h"
#include "widgets/message_helper.h"

using namespace Qt::StringLiterals;

namespace zuvo {

namespace {

// Month m of year y, where m may run below 1 or above 12; day 0 is the last day of the month before.
QDate monthDay(int y, int m, int d)
{
    // Starting from 1 January lets the date arithmetic carry across years: for 2024, month 13 is
    // January 2025 and month 0 is December 2023. Days roll over too, so 30 February 2024 becomes 1
    // March.
    const QDate first = QDate(y, 1, 1).addMonths(m - 1);
    return first.addDays(d - 1);
}

} // namespace

QList<DatePreset> analyticsDatePresets(QDate today)
{
    const int y = today.year(), m = today.month();
    // The months before the current quarter, 0, 3, 6 or 9. In May q is 3, so this quarter runs
    // from month 4 to day 0 of month 7, 30 June. In February q is 0, and the last quarter starts
    // at month -2, October of the year before.
    const int q = ((m - 1) / 3) * 3;
    const QDate fyStart = getFyStartDate(today);
    // The year in which the financial year starts, not today's year: with a start of 1 April 2024,
    // f stays 2024 in February 2025 and the range ends on 31 March 2025.
    const int f = fyStart.year();
    return {
        {u"Today"_s, today, today},
        {u"This Month"_s, monthDay(y, m, 1), monthDay(y, m + 1, 0)},
        {u"Last Month"_s, monthDay(y, m - 1, 1), monthDay(y, m, 0)},
        {u"This Quarter"_s, monthDay(y, q + 1, 1), monthDay(y, q + 4, 0)},
        {u"Last Quarter"_s, monthDay(y, q - 2, 1), monthDay(y, q + 1, 0)},
        {u"This Year"_s, QDate(y, 1, 1), QDate(y, 12, 31)},
        {u"Last Year"_s, QDate(y - 1, 1, 1), QDate(y - 1, 12, 31)},
        {u"Financial Year"_s, QDate(f, 4, 1), QDate(f + 1, 3, 31)},
        {u"Last Financial Year"_s, QDate(f - 1, 4, 1), QDate(f, 3, 31)},
    };
}

QDateTime _parseTallyDate(const QString &text)
{
    if (text.size() == 8 && !text.contains(u'-')) {
        bool okY = false, okM = false, okD = false;
        const int year = text.left(4).toInt(&okY);
        const int month = text.mid(4, 2).toInt(&okM);
        const int day = text.mid(6, 2).toInt(&okD);
        // toInt() alone would accept a sign or a space, as in "+1", so each character must be a
        // digit as well. Eight characters that fail here give the current time without trying the
        // ISO forms.
        const bool digits = std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
        if (digits && okY && okM && okD)
            return QDateTime(monthDay(year, month, day), QTime(0, 0));
        return Clock::instance().now();
    }
    QDateTime parsed = QDateTime::fromString(text, Qt::ISODate);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    // Only the calendar date written in the text counts; the time is dropped and the date is not
    // moved to the local zone.
    if (parsed.isValid())
        return QDateTime(parsed.date(), QTime(0, 0));
    const QDate date = QDate::fromString(text, Qt::ISODate);
    if (date.isValid())
        return QDateTime(date, QTime(0, 0));
    return Clock::instance().now();
}

QString _formatToTallyDate(const QDate &date)
{
    return dateToString(date);
}

bool _sameDay(const QDate &a, const QDate &b)
{
    return a.year() == b.year() && a.month() == b.month() && a.day() == b.day();
}

// m_presets is built from m_today, so m_today must stay declared before it: members are
// initialised in the order of declaration.
AnalyticsDateFilterState::AnalyticsDateFilterState(QObject *parent)
    : QObject(parent), m_today(Clock::instance().now().date()), m_presets(analyticsDatePresets(m_today)),
      m_from(m_today), m_to(m_today)
{
}

void AnalyticsDateFilterState::open(const QString &fromDate, const QString &toDate,
                                    const QString &startingFrom, const QString &endingAt)
{
    // With neither a chosen range nor the company's dates both ends open on today.
    const QString from = !fromDate.isEmpty() ? fromDate : startingFrom;
    // Each end falls back by itself, so a chosen From can stand beside the company's ending date.
    const QString to = !toDate.isEmpty() ? toDate : endingAt;
    m_from = from.isEmpty() ? m_today : _parseTallyDate(from).date();
    m_to = to.isEmpty() ? m_today : _parseTallyDate(to).date();
    m_selected.clear();
    for (const DatePreset &preset : m_presets)
        if (_sameDay(preset.from, m_from) && _sameDay(preset.to, m_to))
            m_selected = preset.name;
    emit changed();
}

QVariantList AnalyticsDateFilterState::presets() const
{
    QVariantList out;
    for (const DatePreset &preset : m_presets)
        out.append(QVariantMap{{u"name"_s, preset.name}});
    return out;
}

QString AnalyticsDateFilterState::fromText() const
{
    return formatDisplayDate(QDateTime(m_from, QTime(0, 0)));
}

QString AnalyticsDateFilterState::toText() const
{
    return formatDisplayDate(QDateTime(m_to, QTime(0, 0)));
}

QString AnalyticsDateFilterState::fyLine() const
{
    const QDate start = getFyStartDate(m_today);
    return u"FY: "_s + formatDisplayDate(QDateTime(start, QTime(0, 0))) + u" → "_s +
           formatDisplayDate(QDateTime(getFyEndDate(m_today), QTime(0, 0)));
}

void AnalyticsDateFilterState::choosePreset(const QString &name)
{
    // An unknown name changes nothing and emits nothing.
    for (const DatePreset &preset : m_presets)
        if (preset.name == name) {
            m_from = preset.from;
            m_to = preset.to;
            m_selected = name;
            emit changed();
            return;
        }
}

void AnalyticsDateFilterState::pickFrom(const QDate &date)
{
    if (!date.isValid())
        return;
    m_from = date;
    // A date picked by hand drops the preset mark, even if the pair happens to equal a preset;
    // only open() matches dates to names. The order of the two ends is left to apply(), so the
    // user may pass through a reversed pair while editing.
    m_selected.clear();
    emit changed();
}

void AnalyticsDateFilterState::pickTo(const QDate &date)
{
    if (!date.isValid())
        return;
    m_to = date;
    m_selected.clear();
    emit changed();
}

bool AnalyticsDateFilterState::apply()
{
    // Equal dates pass, as the one-day "Today" range needs.
    if (m_from > m_to) {
        MessageHelper::showError(kOrderMessage);
        return false;
    }
    emit applied(_formatToTallyDate(m_from), _formatToTallyDate(m_to));
    return true;
}

} // namespace zuvo
