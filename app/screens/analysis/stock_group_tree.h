#pragma once
// The stock summary's tree of stock groups over one month's items: which groups sit where, which
// items are shown and under which group, and each group's subtree figures, worked out once per
// group and rebuild. Duplicate group names can make the parent links loop; a name met twice in one
// computation adds nothing the second time.

#include "models/stock/stock_item_info.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QStringList>

namespace zuvo {

using StockGroupRecord = QMap<QString, QString>; // "name", "parent", "guid"

class StockGroupTree
{
public:
    // Rebuilds everything from the groups and items, in the backend's order; trims the path's tail
    // of names that no longer name a group.
    void rebuild(const QList<StockGroupRecord> &groups, const QList<StockItemInfo> &items, QStringList &path);

    const QSet<QString> &groupNames() const { return m_groupNames; }
    const QList<StockGroupRecord> &topGroups() const { return m_topGroups; }
    const QList<StockItemInfo> &ungroupedItems() const { return m_ungroupedItems; }
    const QList<StockItemInfo> &shownItems() const { return m_shownItems; }
    QList<StockGroupRecord> childGroups(const QString &name) const { return m_childGroups.value(name); }
    QList<StockItemInfo> itemsOf(const QString &name) const { return m_itemsByGroup.value(name); }
    bool hasSubGroups(const QString &name) const { return !m_childGroups.value(name).isEmpty(); }

    double _subtreeValue(const QString &name, QSet<QString> *visited = nullptr) const;
    double _subtreeQty(const QString &name, QSet<QString> *visited = nullptr) const;
    int _subtreeItemCount(const QString &name, QSet<QString> *visited = nullptr) const;
    QSet<QString> _subtreeUnits(const QString &name, QSet<QString> *visited = nullptr) const;
    bool _subtreeHasNegativeQty(const QString &name, QSet<QString> *visited = nullptr) const;

    // The trimmed, non-empty units of a list of items.
    static QSet<QString> unitsOf(const QList<StockItemInfo> &items);

private:
    template <typename T, typename Own, typename Combine>
    T subtree(const QString &name, QSet<QString> *visited, QHash<QString, T> &memo, Own own, Combine combine,
              T (StockGroupTree::*self)(const QString &, QSet<QString> *) const) const;

    QSet<QString> m_groupNames;
    QHash<QString, QList<StockGroupRecord>> m_childGroups;
    QHash<QString, QList<StockItemInfo>> m_itemsByGroup;
    QList<StockGroupRecord> m_topGroups;
    QList<StockItemInfo> m_ungroupedItems;
    QList<StockItemInfo> m_shownItems;
    mutable QHash<QString, double> m_valueCache, m_qtyCache;
    mutable QHash<QString, int> m_countCache;
    mutable QHash<QString, QSet<QString>> m_unitsCache;
    mutable QHash<QString, bool> m_negativeCache;
};

} // namespace zuvo
