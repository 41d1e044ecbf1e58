#pragma once
// A row map: columns in insertion order, each with a value. A column the row lacks reads as NULL.
// Writers read columns in the order the row was built, so lookups start where the last one ended.

#include "services/cloud/cloud_value.h"
#include "utils/json.h"

#include <QString>
#include <utility>
#include <vector>

namespace zuvo {

class CloudRow
{
public:
    CloudRow() = default;
    CloudRow(std::initializer_list<std::pair<QString, CloudValue>> cells);

    // From a record's map form: flags become 1 or 0, lists and objects their JSON text.
    static CloudRow fromJson(const Json &map);

    void set(const QString &column, CloudValue value);
    bool contains(const QString &column) const { return find(column) != nullptr; }
    // NULL when the column is missing.
    CloudValue value(const QString &column) const;
    const CloudValue *find(const QString &column) const;

    const std::vector<std::pair<QString, CloudValue>> &cells() const { return m_cells; }
    bool operator==(const CloudRow &other) const { return m_cells == other.m_cells; }

private:
    std::vector<std::pair<QString, CloudValue>> m_cells;
    mutable size_t m_hint = 0;
};

} // namespace zuvo
