/*
 * Gives QML the table's four drill switches and its cell taps, keeping no drill state of its own.
 * A setter writes through to the table, which rebuilds its cells if the switch changed, and the
 * table's tableChanged then comes back out as changed.
 */
#include "rav_oze/renderer/rav_oze_table_taps.h"

#include "rav_oze/renderer/rav_oze_table_model.h"
#include "rav_oze/renderer/rav_oze_tap_dispatch.h"

namespace zuvo {

RavOzeTableTaps::RavOzeTableTaps(RavOzeTableModel &table) : m_table(table)
{
    // This runs while the table is still being built, as it owns this object as a member;
    // connecting needs only its QObject base, which exists by then.
    connect(&table, &RavOzeTableModel::tableChanged, this, &RavOzeTableTaps::changed);
}

bool RavOzeTableTaps::partyDrill() const
{
    return m_table.m_drills.party;
}
void RavOzeTableTaps::setPartyDrill(bool on)
{
    m_table.setDrill(&RavOzeDrillSet::party, on);
}
bool RavOzeTableTaps::groupDrill() const
{
    return m_table.m_drills.group;
}
void RavOzeTableTaps::setGroupDrill(bool on)
{
    m_table.setDrill(&RavOzeDrillSet::group, on);
}
bool RavOzeTableTaps::itemDrill() const
{
    return m_table.m_drills.item;
}
void RavOzeTableTaps::setItemDrill(bool on)
{
    m_table.setDrill(&RavOzeDrillSet::item, on);
}
bool RavOzeTableTaps::monthDrill() const
{
    return m_table.m_drills.month;
}
void RavOzeTableTaps::setMonthDrill(bool on)
{
    m_table.setDrill(&RavOzeDrillSet::month, on);
}

QVariantMap RavOzeTableTaps::tap(int bodyRow, int column)
{
    const RavOzeCell *c = m_table.cellAt(bodyRow, column);
    // A copy: the drill a signal starts may rebuild the table.
    return c ? ravOzeDispatchTap(*this, m_table.ctx(), c->tap) : QVariantMap();
}

} // namespace zuvo
