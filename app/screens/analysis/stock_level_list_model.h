#pragma once
// One level of the stock summary's tree: its sub-groups first (largest subtree value first), then
// its items in the backend's order. Each row carries the texts and marks of both the wide and the
// narrow form, worked out when the row is asked for.

#include "screens/analysis/stock_group_tree.h"

#include <QAbstractListModel>
#include <qqmlintegration.h>

namespace zuvo {

class StockLevelListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The stock summary's state holds the level")

public:
    enum Role
    {
        IsGroupRole = Qt::UserRole + 1,
        NameRole,
        HasSubGroupsRole,
        CountTextRole,   // "12 items • has sub-groups" (groups)
        UnitRole,        // the item's unit (items)
        QtyTextRole,     // wide quantity cell: a number, "⚠ mixed" or "mixed"
        QtyNegativeRole, // the wide quantity cell is red
        QtyMixedRole,    // the wide quantity cell is a mixed marker
        RateTextRole,    // items only
        ValueTextRole,
        ValueZeroRole,
        NarrowLineRole,     // the narrow form's second line
        NarrowNegativeRole, // that line is red
    };

    explicit StockLevelListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setLevel(const StockGroupTree *tree, QList<StockGroupRecord> groups, QList<StockItemInfo> items);
    int groupCount() const { return int(m_groups.size()); }
    int itemCount() const { return int(m_items.size()); }

    // "1 item", "0 items", "12 items • has sub-groups".
    static QString countText(int n, bool hasSubGroups);

private:
    QVariant groupData(const QString &name, int role) const;
    QVariant itemData(const StockItemInfo &item, int role) const;

    const StockGroupTree *m_tree = nullptr;
    QList<StockGroupRecord> m_groups;
    QList<StockItemInfo> m_items;
};

} // namespace zuvo
