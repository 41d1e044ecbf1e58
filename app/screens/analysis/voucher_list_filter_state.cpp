/*
 * Exposes the filter stored in the list's m_filter to QML without keeping a copy. Writes emit the
 * list's changed, which the constructor forwards as this object's own, so both refresh together.
 */
#include "screens/analysis/voucher_list_filter_state.h"

#include "screens/analysis/voucher_list_screen_state.h"

namespace zuvo {

VoucherListFilterState::VoucherListFilterState(VoucherListScreenState &list) : m_list(list)
{
    connect(&list, &VoucherListScreenState::changed, this, &VoucherListFilterState::changed);
}

QString VoucherListFilterState::searchText() const
{
    return m_list.m_filter.search;
}

void VoucherListFilterState::setSearchText(const QString &text)
{
    if (m_list.m_filter.search == text)
        return;
    m_list.m_filter.search = text;
    emit m_list.changed();
}

bool VoucherListFilterState::boundsSet() const
{
    // Tests presence, not value: a bound of 0 counts as set.
    return m_list.m_filter.min || m_list.m_filter.max;
}

QString VoucherListFilterState::minText() const
{
    return voucher_list::boundText(m_list.m_filter.min);
}

QString VoucherListFilterState::maxText() const
{
    return voucher_list::boundText(m_list.m_filter.max);
}

void VoucherListFilterState::applyBounds(const QString &minText, const QString &maxText)
{
    // Both bounds are replaced before the single signal, and an emptied box removes its earlier
    // bound.
    m_list.m_filter.min = voucher_list::parseBound(minText);
    m_list.m_filter.max = voucher_list::parseBound(maxText);
    emit m_list.changed();
}

void VoucherListFilterState::clearBounds()
{
    m_list.m_filter.min.reset();
    m_list.m_filter.max.reset();
    emit m_list.changed();
}

} // namespace zuvo
