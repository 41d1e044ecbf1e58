/*
 * Shows the list's window and passes a picked range to the global one. Nothing here writes the
 * list's dates: rangePicked sets AppDateRange, and the list follows through its own listener.
 */
#include "screens/analysis/voucher_list_period_state.h"

#include "screens/analysis/voucher_list_screen_state.h"
#include "screens/main/app_date_range.h"
#include "utils/clock.h"
#include "utils/period_label.h"

#include <QDateTime>

namespace zuvo {

VoucherListPeriodState::VoucherListPeriodState(VoucherListScreenState &list) : m_list(list)
{
    connect(&list, &VoucherListScreenState::changed, this, &VoucherListPeriodState::changed);
}

QString VoucherListPeriodState::rangeText() const
{
    return formatPeriodLabel(fromYmd()) + QStringLiteral("  →  ") + formatPeriodLabel(toYmd());
}

QString VoucherListPeriodState::fromYmd() const
{
    return m_list.m_from.value_or(QString());
}

QString VoucherListPeriodState::toYmd() const
{
    return m_list.m_to.value_or(QString());
}

QDate VoucherListPeriodState::_parseWindowDate(const std::optional<QString> &text)
{
    // The dash test keeps text such as "2024-4-5", also eight characters long, from being sliced
    // as yyyymmdd. An impossible date such as 20240231 falls through to the ISO attempts.
    if (text && text->size() == 8 && !text->contains(QLatin1Char('-'))) {
        const QDate d(text->left(4).toInt(), text->mid(4, 2).toInt(), text->right(2).toInt());
        if (d.isValid())
            return d;
    }
    if (text) {
        const QDateTime iso = QDateTime::fromString(*text, Qt::ISODate);
        if (iso.isValid())
            return iso.date();
        const QDate day = QDate::fromString(*text, Qt::ISODate);
        if (day.isValid())
            return day;
    }
    // Reached for absent or unreadable text, so the dialog gets a valid date.
    return Clock::instance().now().date();
}

QDate VoucherListPeriodState::dialogFrom() const
{
    return _parseWindowDate(m_list.m_from);
}

QDate VoucherListPeriodState::dialogTo() const
{
    const QDate from = dialogFrom(), to = _parseWindowDate(m_list.m_to);
    return to < from ? from : to;
}

void VoucherListPeriodState::rangePicked(const QDate &from, const QDate &to)
{
    // An incomplete pick leaves the global window as it was.
    if (!from.isValid() || !to.isValid())
        return;
    // The listener moves the list, only when the global window really changes.
    AppDateRange::set(from, to);
}

} // namespace zuvo
