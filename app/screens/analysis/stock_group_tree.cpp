#include "screens/analysis/stock_group_tree.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace zuvo {

namespace {

const QString kGroupNameKey = QStringLiteral("name");
const QString kGroupParentKey = QStringLiteral("parent");

} // namespace

void StockGroupTree::rebuild(const QList<StockGroupRecord> &groups, const QList<StockItemInfo> &items,
                             QStringList &path)
{
    m_groupNames.clear();
    for (const StockGroupRecord &g : groups)
        if (!g.value(kGroupNameKey).isEmpty())
            m_groupNames.insert(g.value(kGroupNameKey));
    m_childGroups.clear();
    m_itemsByGroup.clear();
    m_valueCache.clear();
    m_qtyCache.clear();
    m_countCache.clear();
    m_unitsCache.clear();
    m_negativeCache.clear();

    QList<StockGroupRecord> top;
    for (const StockGroupRecord &g : groups) {
        if (g.value(kGroupNameKey).isEmpty())
            continue;
        const QString parent = g.value(kGroupParentKey);
        if (!parent.isEmpty() && parent != QLatin1String("Primary") && m_groupNames.contains(parent))
            m_childGroups[parent].append(g);
        else
            top.append(g);
    }
    m_ungroupedItems.clear();
    m_shownItems.clear();
    for (const StockItemInfo &item : items) {
        if (std::abs(item.closingQty) < 0.005 && std::abs(item.closingValue) < 0.005)
            continue;
        m_shownItems.append(item);
        if (!item.parentName.isEmpty() && m_groupNames.contains(item.parentName))
            m_itemsByGroup[item.parentName].append(item);
        else
            m_ungroupedItems.append(item);
    }
    const auto byValue = [this](const StockGroupRecord &a, const StockGroupRecord &b) {
        return _subtreeValue(a.value(kGroupNameKey)) > _subtreeValue(b.value(kGroupNameKey));
    };
    for (auto it = m_childGroups.begin(); it != m_childGroups.end(); ++it)
        std::stable_sort(it->begin(), it->end(), byValue);
    std::stable_sort(top.begin(), top.end(), byValue);
    m_topGroups = top;

    while (!path.isEmpty() && !m_groupNames.contains(path.last()))
        path.removeLast();
}

template <typename T, typename Own, typename Combine>
T StockGroupTree::subtree(const QString &name, QSet<QString> *visited, QHash<QString, T> &memo, Own own,
                          Combine combine,
                          T (StockGroupTree::*self)(const QString &, QSet<QString> *) const) const
{
    const auto cached = memo.constFind(name);
    if (cached != memo.constEnd())
        return *cached;
    QSet<QString> fresh;
    QSet<QString> &seen = visited ? *visited : fresh;
    if (seen.contains(name))
        return T{};
    seen.insert(name);
    T result = own(m_itemsByGroup.value(name));
    for (const StockGroupRecord &child : m_childGroups.value(name)) {
        if constexpr (std::is_same_v<T, bool>) {
            if (result)
                break; // the answer is in: no further sub-group is visited
        }
        combine(result, (this->*self)(child.value(kGroupNameKey), &seen));
    }
    memo.insert(name, result);
    return result;
}

double StockGroupTree::_subtreeValue(const QString &name, QSet<QString> *visited) const
{
    return subtree<double>(
        name, visited, m_valueCache,
        [](const QList<StockItemInfo> &items) {
            double sum = 0;
            for (const StockItemInfo &i : items)
                sum += i.closingValue;
            return sum;
        },
        [](double &acc, double part) { acc += part; }, &StockGroupTree::_subtreeValue);
}

double StockGroupTree::_subtreeQty(const QString &name, QSet<QString> *visited) const
{
    return subtree<double>(
        name, visited, m_qtyCache,
        [](const QList<StockItemInfo> &items) {
            double sum = 0;
            for (const StockItemInfo &i : items)
                sum += i.closingQty;
            return sum;
        },
        [](double &acc, double part) { acc += part; }, &StockGroupTree::_subtreeQty);
}

int StockGroupTree::_subtreeItemCount(const QString &name, QSet<QString> *visited) const
{
    return subtree<int>(
        name, visited, m_countCache, [](const QList<StockItemInfo> &items) { return int(items.size()); },
        [](int &acc, int part) { acc += part; }, &StockGroupTree::_subtreeItemCount);
}

QSet<QString> StockGroupTree::_subtreeUnits(const QString &name, QSet<QString> *visited) const
{
    return subtree<QSet<QString>>(
        name, visited, m_unitsCache, &StockGroupTree::unitsOf,
        [](QSet<QString> &acc, const QSet<QString> &part) { acc.unite(part); },
        &StockGroupTree::_subtreeUnits);
}

bool StockGroupTree::_subtreeHasNegativeQty(const QString &name, QSet<QString> *visited) const
{
    return subtree<bool>(
        name, visited, m_negativeCache,
        [](const QList<StockItemInfo> &items) {
            return std::any_of(items.begin(), items.end(),
                               [](const StockItemInfo &i) { return i.closingQty < 0; });
        },
        [](bool &acc, bool part) { acc = acc || part; }, &StockGroupTree::_subtreeHasNegativeQty);
}

QSet<QString> StockGroupTree::unitsOf(const QList<StockItemInfo> &items)
{
    QSet<QString> units;
    for (const StockItemInfo &i : items) {
        const QString unit = i.unit.trimmed();
        if (!unit.isEmpty())
            units.insert(unit);
    }
    return units;
}

} // namespace zuvo
