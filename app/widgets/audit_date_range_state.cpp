/*
 * Keeps a from/to pair together with the label of the preset it came from. The preset table is
 * never kept: it is rebuilt from the clock's date and the financial-year end on each use, and a
 * choice travels back from QML as its label. When the QML component completes, reset() fills the
 * pair, and later picks replace it. Every change ends in the one changed signal, on which bindings
 * re-read their properties.
 */
#include "widgets/audit_date_range_state.h"

#include "utils/clock.h"
#include "utils/date_utils.h"

#include <QLocale>

namespace zuvo {

AuditDateRangeState::AuditDateRangeState(QObject *parent) : QObject(parent)
{
    m_fyEnd = getFyEndDate(today());
}

QDate AuditDateRangeState::today() const
{
    return Clock::instance().now().date();
}

void AuditDateRangeState::setFyEnd(QDate end)
{
    if (end == m_fyEnd)
        return;
    m_fyEnd = end;
    emit changed();
}

QDate AuditDateRangeState::fyStart() const
{
    return getFyStartDate(m_fyEnd);
}

// The C locale keeps the month names English whatever the device language is. An invalid date
// gives an empty text.
QString AuditDateRangeState::dialogDate(QDate date)
{
    if (!date.isValid())
        return {};
    return QString::number(date.day()) + QLatin1Char(' ') +
           QLocale::c().monthName(date.month(), QLocale::ShortFormat) + QLatin1Char(' ') +
           QString::number(date.year());
}

QString AuditDateRangeState::fyText() const
{
    return QStringLiteral("FY: ") + dialogDate(fyStart()) + QStringLiteral(" → ") + dialogDate(m_fyEnd);
}

QList<DateRangePreset> AuditDateRangeState::presets(QDate today, QDate fyEnd)
{
    const QDate fyStart = getFyStartDate(fyEnd);
    const QDate monthStart(today.year(), today.month(), 1);
    // Whole division finds the quarter's first month: for August (8 - 1) / 3 is 2, and 2 * 3 + 1
    // is 7, July.
    const QDate quarterStart(today.year(), ((today.month() - 1) / 3) * 3 + 1, 1);
    const QDate lastFyStart(fyStart.year() - 1, 4, 1);
    // Period ends are the next period's first day less one, so month lengths and leap years need
    // no table: 1 Feb 2024 goes to 1 Mar and back to 29 Feb. Because each start is the first of a
    // month, addMonths never has to clamp a day. The last row stops at the year end once today is
    // past it.
    return {
        {QStringLiteral("Today"), today, today},
        {QStringLiteral("This Month"), monthStart, monthStart.addMonths(1).addDays(-1)},
        {QStringLiteral("Last Month"), monthStart.addMonths(-1), monthStart.addDays(-1)},
        {QStringLiteral("This Quarter"), quarterStart, quarterStart.addMonths(3).addDays(-1)},
        {QStringLiteral("Last Quarter"), quarterStart.addMonths(-3), quarterStart.addDays(-1)},
        {QStringLiteral("This Year"), QDate(today.year(), 1, 1), QDate(today.year(), 12, 31)},
        {QStringLiteral("Last Year"), QDate(today.year() - 1, 1, 1), QDate(today.year() - 1, 12, 31)},
        {QStringLiteral("Financial Year"), fyStart, fyEnd},
        {QStringLiteral("Last Financial Year"), lastFyStart, QDate(fyEnd.year() - 1, 3, 31)},
        {QStringLiteral("Last FY + This FY till date"), lastFyStart, today < fyEnd ? today : fyEnd},
    };
}

QVariantList AuditDateRangeState::presetsForQml() const
{
    QVariantList out;
    // Only label and flag go to QML, so labels must stay unique for selectPreset() to find the
    // right row.
    for (const DateRangePreset &p : presets(today(), m_fyEnd))
        out.append(QVariantMap{{QStringLiteral("label"), p.label},
                               {QStringLiteral("selected"), p.label == m_selected}});
    return out;
}

void AuditDateRangeState::reset()
{
    // Each end falls back to today on its own; with neither set, the pair matches "Today". If
    // several presets fit, the first in table order is marked.
    m_from = m_initialFrom.isValid() ? m_initialFrom : today();
    m_to = m_initialTo.isValid() ? m_initialTo : today();
    m_selected.clear();
    for (const DateRangePreset &p : presets(today(), m_fyEnd))
        if (p.from == m_from && p.to == m_to) {
            m_selected = p.label;
            break;
        }
    emit changed();
}

void AuditDateRangeState::selectPreset(const QString &label)
{
    // An unknown label changes nothing and sends no signal.
    for (const DateRangePreset &p : presets(today(), m_fyEnd))
        if (p.label == label) {
            m_from = p.from;
            m_to = p.to;
            m_selected = label;
            emit changed();
            return;
        }
}

void AuditDateRangeState::pickFrom(const QDate &date)
{
    if (!date.isValid())
        return;
    m_from = date;
    // A date picked by hand drops the preset mark, even if the new pair happens to equal a preset.
    m_selected.clear();
    emit changed();
}

void AuditDateRangeState::pickTo(const QDate &date)
{
    if (!date.isValid())
        return;
    m_to = date;
    m_selected.clear();
    emit changed();
}

QString AuditDateRangeState::check() const
{
    // Equal dates pass, giving a range of a single day.
    return m_from > m_to ? kOrderError : QString();
}

} // namespace zuvo
