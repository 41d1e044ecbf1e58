/*
 * Cuts one list of answer rows down to the page a table shows, and words the controls that widen
 * it. New rows or columns are split into data and total rows by their key cell, then the page is
 * rebuilt and pageChanged goes out; loadMore and select only move the shown count before the same
 * rebuild. The control texts are not stored but worked out on each read from the shown count and
 * the data row count.
 */
#include "rav_oze/renderer/rav_oze_row_pager.h"

#include "rav_oze/composer/compose_helpers.h"
#include "rav_oze/renderer/rav_oze_renderer.h"

#include <QVariantMap>
#include <algorithm>

namespace zuvo {

RavOzePagerFooter RavOzeRowPager::loadMore(int shown, int total)
{
    if (shown < total) {
        // With 23 rows, a tap at 10 goes to 20 ("Load next 10") and a tap at 20 goes to 23 ("Load
        // next 3").
        const int next = std::min(shown + 10, total);
        return {true, next, QStringLiteral("Load next ") + QString::number(next - shown)};
    }
    return {false, total, QStringLiteral("Showing all ") + QString::number(total) + QLatin1Char('.')};
}

RavOzePagerMenu RavOzeRowPager::selector(int shown, int total)
{
    const bool all = shown >= total;
    RavOzePagerMenu menu;
    menu.label = all ? QStringLiteral("All") : QStringLiteral("Top ") + QString::number(shown);
    // Counts that reach the total are left out, since All covers them: 23 rows offer 10, 15 and
    // "All (23)". At 20 shown the label is "Top 20" and no option is marked current.
    for (const int count : RavOzePagedRows::kCounts)
        if (count < total)
            menu.options.push_back({count, QString::number(count), !all && count == shown});
    menu.options.push_back({-1, QStringLiteral("All (") + QString::number(total) + QLatin1Char(')'), all});
    return menu;
}

QVariantList RavOzeRowPager::optionsAsVariant(const RavOzePagerMenu &menu)
{
    QVariantList out;
    for (const RavOzePagerOption &o : menu.options)
        out << QVariantMap{{"value", o.value}, {"label", o.label}, {"current", o.current}};
    return out;
}

RavOzePagedRows::RavOzePagedRows(QObject *parent) : QObject(parent)
{
    m_page = RavOzeRowList::of(Json::array(), 0);
}

void RavOzePagedRows::setRowsVariant(const QVariant &rows)
{
    if (rows.canConvert<RavOzeRowList>())
        setRows(rows.value<RavOzeRowList>());
}

void RavOzePagedRows::setRows(const RavOzeRowList &rows)
{
    if (m_hasRows && rows == m_rows)
        return;
    // A list of another result starts its count afresh; the same result rebuilt (a drawer, a resize)
    // keeps every choice, even as a new list object.
    const bool newResult = m_hasRows && rows.generation != m_rows.generation;
    // m_data and m_totals point into the list that m_rows keeps alive, so split() must run after
    // this before either is read again.
    m_rows = rows;
    m_hasRows = true;
    split();
    if (newResult) {
        const int n = dataCount();
        // A pick outlives its result, held between 1 and the new data row count, and All becomes
        // that count. A pick of 50 shows 23 of 23 rows, yet m_chosen still holds 50 for a longer
        // result later.
        m_shown = m_userPicked ? std::clamp(m_chosen.value_or(n), 1, std::max(n, 1)) : 10;
    }
    rebuildPage();
}

void RavOzePagedRows::setColumns(const QStringList &columns)
{
    if (m_columns == columns)
        return;
    m_columns = columns;
    split();
    rebuildPage();
}

QString RavOzePagedRows::keyColumn() const
{
    const QStringList columns = m_columns.isEmpty() ? RavOzeRenderer::_columns(m_rows.json()) : m_columns;
    return columns.isEmpty() ? QString() : columns.front();
}

void RavOzePagedRows::split()
{
    m_data.clear();
    m_totals.clear();
    const QString key = keyColumn();
    for (const Json &row : m_rows.json())
        (_isTotalLabel(cell(row, key)) ? m_totals : m_data).push_back(&row);
}

int RavOzePagedRows::visible() const
{
    // m_shown may be larger than the list, as with the starting ten over seven rows, so this bound
    // keeps the page loop inside m_data.
    return std::min(m_shown, dataCount());
}

void RavOzePagedRows::rebuildPage()
{
    if (!paged()) {
        // A short list passes through uncopied with its total rows where they stood; a longer one
        // is copied with the totals moved to the end.
        m_page = m_rows;
    } else {
        Json page = Json::array();
        for (int i = 0; i < visible(); ++i)
            page.push_back(*m_data[size_t(i)]);
        for (const Json *total : m_totals)
            page.push_back(*total);
        m_page = RavOzeRowList::of(std::move(page), m_rows.generation);
    }
    emit pageChanged();
}

QString RavOzePagedRows::showingText() const
{
    if (!paged())
        return {};
    return QStringLiteral("Showing ") + QString::number(visible()) + QStringLiteral(" of ") +
           QString::number(dataCount());
}

QString RavOzePagedRows::menuLabel() const
{
    return paged() ? RavOzeRowPager::selector(m_shown, dataCount()).label : QString();
}

QVariantList RavOzePagedRows::menuOptions() const
{
    return paged() ? RavOzeRowPager::optionsAsVariant(RavOzeRowPager::selector(m_shown, dataCount()))
                   : QVariantList();
}

bool RavOzePagedRows::canLoadMore() const
{
    return paged() && RavOzeRowPager::loadMore(visible(), dataCount()).more;
}

QString RavOzePagedRows::footerText() const
{
    return paged() ? RavOzeRowPager::loadMore(visible(), dataCount()).text : QString();
}

void RavOzePagedRows::loadMore()
{
    const RavOzePagerFooter footer = RavOzeRowPager::loadMore(visible(), dataCount());
    if (!footer.more)
        return;
    m_shown = footer.next; // not a pick: a new result starts at ten again
    rebuildPage();
}

void RavOzePagedRows::select(int value)
{
    m_userPicked = true;
    // All is kept as no count, so the next result shows all of its own rows, not this one's
    // number.
    m_chosen = value == -1 ? std::nullopt : std::optional<int>(value);
    m_shown = value == -1 ? dataCount() : value;
    rebuildPage();
}

} // namespace zuvo
