#pragma once
// A map keyed by text that keeps its keys in the order they were first inserted; the stock
// directory and the valuations report godowns and batches in the order they were met.

#include <QHash>
#include <QString>
#include <utility>
#include <vector>

namespace zuvo {

template <typename V> class OrderedTextMap
{
public:
    using Entry = std::pair<QString, V>;

    // The value under the key, made (default-constructed, at the end) when absent.
    V &operator[](const QString &key)
    {
        const auto it = m_index.constFind(key);
        if (it != m_index.constEnd())
            return m_entries[*it].second;
        m_index.insert(key, m_entries.size());
        m_entries.emplace_back(key, V());
        return m_entries.back().second;
    }
    const V *find(const QString &key) const
    {
        const auto it = m_index.constFind(key);
        return it == m_index.constEnd() ? nullptr : &m_entries[*it].second;
    }
    V *find(const QString &key)
    {
        const auto it = m_index.constFind(key);
        return it == m_index.constEnd() ? nullptr : &m_entries[*it].second;
    }
    bool contains(const QString &key) const { return m_index.contains(key); }
    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }

    auto begin() { return m_entries.begin(); }
    auto end() { return m_entries.end(); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

private:
    std::vector<Entry> m_entries;
    QHash<QString, size_t> m_index;
};

} // namespace zuvo
