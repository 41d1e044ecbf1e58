/*
 * Holds the From/To pair of a date-range dialog and derives the preset lists, marks and texts from
 * it. Hand-picked dates lie over the initial ones, so a later change of an initial date does not
 * move a date already chosen. Selecting a preset just writes both dates; its mark then follows
 * from comparing them.
 */
#include "screens/analysis/app_date_range_dialog_state.h"

#include "utils/clock.h"
#include "utils/date_utils.h"

namespace zuvo {

AppDateRangeDialogState::AppDateRangeDialogState(QObject *parent) : QObject(parent)
{
    // Starting with today on both sides gives a valid pair before QML sets its own.
    m_initialFrom = m_initialTo = today();
}

QDate AppDateRangeDialogState::today()
{
    return Clock::instance().now().date();
}

void AppDateRangeDialogState::setInitialFrom(QDate date)
{
    if (date == m_initialFrom)
        return;
    m_initialFrom = date;
    emit changed();
}

void AppDateRangeDialogState::setInitialTo(QDate date)
{
    if (date == m_initialTo)
        return;
    m_initialTo = date;
    emit changed();
}

void AppDateRangeDialogState::setWindowWidth(int width)
{
    if (width == m_windowWidth)
        return;
    m_windowWidth = width;
    emit changed();
}

QList<DateRangePreset> AppDateRangeDialogState::_buildPresets(QDate today)
{
    // The phone's table, with the financial year taken from today: its last preset then ends today.
    return AuditDateRangeState::presets(today, getFyEndDate(today));
}

QString AppDateRangeDialogState::dialogDate(QDate date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

QString AppDateRangeDialogState::selectedPreset() const
{
    // If two presets cover the same dates, the first in table order gives the label.
    for (const DateRangePreset &p : _buildPresets(today()))
        if (p.from == from() && p.to == to())
            return p.label;
    return {};
}

QString AppDateRangeDialogState::fyText() const
{
    // The day is read once, so both ends belong to the same year even around midnight.
    const QDate t = today();
    return QStringLiteral("FY: ") + dialogDate(getFyStartDate(t)) + QStringLiteral(" → ") +
           dialogDate(getFyEndDate(t));
}

QVariantList AppDateRangeDialogState::presetsForQml() const
{
    const QString selected = selectedPreset();
    QVariantList out;
    for (const DateRangePreset &p : _buildPresets(today()))
        out.append(QVariantMap{{QStringLiteral("label"), p.label},
                               {QStringLiteral("selected"), p.label == selected}});
    return out;
}

QVariantList AppDateRangeDialogState::presetRows() const
{
    QVariantList all = presetsForQml();
    // widePreset() shows the last entry, so it is dropped here; the list must not be empty. Ten
    // presets leave nine: four rows of two and one single.
    all.removeLast();
    QVariantList rows;
    for (qsizetype i = 0; i < all.size(); i += 2)
        rows.append(QVariant(all.mid(i, 2)));
    return rows;
}

QVariantMap AppDateRangeDialogState::widePreset() const
{
    return presetsForQml().constLast().toMap();
}

void AppDateRangeDialogState::selectPreset(const QString &label)
{
    for (const DateRangePreset &p : _buildPresets(today()))
        if (p.label == label) {
            m_from = p.from;
            m_to = p.to;
            emit changed();
            return;
        }
}

void AppDateRangeDialogState::pickFrom(const QDate &date)
{
    if (!date.isValid())
        return;
    // The other date is not adjusted, so the pair may be out of order until apply() checks it.
    m_from = date;
    emit changed();
}

void AppDateRangeDialogState::pickTo(const QDate &date)
{
    if (!date.isValid())
        return;
    m_to = date;
    emit changed();
}

QString AppDateRangeDialogState::apply() const
{
    // Equal dates pass, giving a one-day range.
    return from() > to() ? AuditDateRangeState::kOrderError : QString();
}

} // namespace zuvo
