/*
 * Presents one level of a stock group tree to QML as a flat list, with sub-group rows first and
 * item rows after them. The level arrives through setLevel, which swaps the tree pointer and both
 * lists inside one model reset. data then uses the row number to choose between groupData, which
 * asks the tree for subtree figures by group name, and itemData, which reads the item's own
 * closing fields. Texts are built on request and not cached, so the tree must stay alive and in
 * step with the lists while views read the model.
 */
#include "screens/analysis/stock_level_list_model.h"

#include "screens/analysis/stock_screen_texts.h"

namespace zuvo {

using stock_texts::_formatAmount;

StockLevelListModel::StockLevelListModel(QObject *parent) : QAbstractListModel(parent) {}

int StockLevelListModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent gets 0 because rows of a flat list have no children. With 3 groups and 5
    // items the count is 8, rows 0 to 2 being groups.
    return parent.isValid() ? 0 : int(m_groups.size() + m_items.size());
}

QHash<int, QByteArray> StockLevelListModel::roleNames() const
{
    return {{IsGroupRole, "isGroup"},
            {NameRole, "name"},
            {HasSubGroupsRole, "hasSubGroups"},
            {CountTextRole, "countText"},
            {UnitRole, "unit"},
            {QtyTextRole, "qtyText"},
            {QtyNegativeRole, "qtyNegative"},
            {QtyMixedRole, "qtyMixed"},
            {RateTextRole, "rateText"},
            {ValueTextRole, "valueText"},
            {ValueZeroRole, "valueZero"},
            {NarrowLineRole, "narrowLine"},
            {NarrowNegativeRole, "narrowNegative"}};
}

// The tree is borrowed, not copied, so it has to outlive its use here. The lists are taken by
// value and moved in, and the reset around the swap makes views drop what they read from the
// former level.
void StockLevelListModel::setLevel(const StockGroupTree *tree, QList<StockGroupRecord> groups,
                                   QList<StockItemInfo> items)
{
    beginResetModel();
    m_tree = tree;
    m_groups = std::move(groups);
    m_items = std::move(items);
    endResetModel();
}

QString StockLevelListModel::countText(int n, bool hasSubGroups)
{
    // Singular for exactly 1, so 0 gives "0 items".
    QString text = QString::number(n) + QStringLiteral(" item") + (n == 1 ? QString() : QStringLiteral("s"));
    if (hasSubGroups)
        text += QStringLiteral(" • has sub-groups");
    return text;
}

QVariant StockLevelListModel::data(const QModelIndex &index, int role) const
{
    // Until the first setLevel there is no tree, and a request then yields an empty QVariant, as
    // does an index outside the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) || !m_tree)
        return {};
    const int row = index.row();
    if (row < m_groups.size())
        return groupData(m_groups[row].value(QStringLiteral("name")), role);
    // Item rows start after the groups: with 3 groups, row 4 is m_items[1].
    return itemData(m_items[row - m_groups.size()], role);
}

// Figures cover the group's whole subtree and are looked up by name. Roles without a case here,
// such as UnitRole and RateTextRole, give an empty QVariant.
QVariant StockLevelListModel::groupData(const QString &name, int role) const
{
    const auto units = [&] { return m_tree->_subtreeUnits(name); };
    switch (role) {
    case IsGroupRole:
        return true;
    case NameRole:
        return name;
    case HasSubGroupsRole:
        return m_tree->hasSubGroups(name);
    case CountTextRole:
        return countText(m_tree->_subtreeItemCount(name), m_tree->hasSubGroups(name));
    case QtyMixedRole:
        return units().size() > 1;
    case QtyTextRole:
        // A sum over different units, say kg and pcs, means nothing, so a marker replaces the
        // number, and the warning sign tells that a negative quantity lies somewhere below.
        if (units().size() > 1)
            return m_tree->_subtreeHasNegativeQty(name) ? QStringLiteral("⚠ mixed") : QStringLiteral("mixed");
        return _formatAmount(m_tree->_subtreeQty(name));
    case QtyNegativeRole:
    case NarrowNegativeRole:
        // With mixed units the sign of the sum says nothing either, so the mark follows the
        // presence of a negative quantity instead.
        return units().size() > 1 ? m_tree->_subtreeHasNegativeQty(name) : m_tree->_subtreeQty(name) < 0;
    case ValueTextRole:
        return _formatAmount(m_tree->_subtreeValue(name));
    case ValueZeroRole:
        return m_tree->_subtreeValue(name) == 0;
    case NarrowLineRole: {
        const QSet<QString> u = units();
        QString qty;
        // Three outcomes: several units give the marker, a single unit gives the amount followed
        // by it, and no unit gives the bare amount.
        if (u.size() > 1)
            qty = m_tree->_subtreeHasNegativeQty(name) ? QStringLiteral("⚠ mixed units")
                                                       : QStringLiteral("mixed units");
        else
            qty = _formatAmount(m_tree->_subtreeQty(name)) +
                  (u.size() == 1 ? QLatin1Char(' ') + *u.begin() : QString());
        return countText(m_tree->_subtreeItemCount(name), false) + QStringLiteral(" • ") + qty;
    }
    default:
        return {};
    }
}

// Reads the item alone and never the tree. The group-only flags are plainly false and the count
// text empty, so a delegate shared by both kinds of row gets usable values.
QVariant StockLevelListModel::itemData(const StockItemInfo &item, int role) const
{
    switch (role) {
    case IsGroupRole:
    case HasSubGroupsRole:
    case QtyMixedRole:
        return false;
    case NameRole:
        return item.itemName;
    case CountTextRole:
        return QString();
    case UnitRole:
        return item.unit;
    case QtyTextRole:
        return _formatAmount(item.closingQty);
    case QtyNegativeRole:
    case NarrowNegativeRole:
        return item.closingQty < 0;
    case RateTextRole:
        return _formatAmount(item.closingRate);
    case ValueTextRole:
        return _formatAmount(item.closingValue);
    case ValueZeroRole:
        return item.closingValue == 0;
    case NarrowLineRole:
        return _formatAmount(item.closingQty) +
               (item.unit.isEmpty() ? QString() : QLatin1Char(' ') + item.unit);
    default:
        return {};
    }
}

} // namespace zuvo
