/*
 * Keeps a row as a flat list of column and value pairs that is searched linearly. set overwrites a
 * column already present and appends a new one, while value and contains rely on find, whose
 * remembered position makes reads in column order take about one comparison each.
 */
#include "services/cloud/cloud_row.h"

namespace zuvo {

CloudRow::CloudRow(std::initializer_list<std::pair<QString, CloudValue>> cells)
{
    for (const auto &c : cells)
        set(c.first, c.second);
}

CloudRow CloudRow::fromJson(const Json &map)
{
    CloudRow row;
    row.m_cells.reserve(map.size());
    for (auto it = map.begin(); it != map.end(); ++it) {
        const Json &v = it.value();
        CloudValue value;
        if (v.is_boolean())
            value = CloudValue::flag(v.get<bool>());
        else if (v.is_number_integer())
            value = CloudValue(v.get<qint64>());
        else if (v.is_number_float())
            value = CloudValue(v.get<double>());
        else if (v.is_string())
            value = CloudValue(QString::fromStdString(v.get<std::string>()));
        else if (!v.is_null())
            value = CloudValue(QString::fromStdString(v.dump()));
        // A JSON null gets here as a default CloudValue, so the column is still present. Keys of a
        // JSON object are unique, so set's duplicate search can be skipped.
        row.m_cells.emplace_back(QString::fromStdString(it.key()), std::move(value));
    }
    return row;
}

void CloudRow::set(const QString &column, CloudValue value)
{
    for (auto &cell : m_cells) {
        if (cell.first == column) {
            cell.second = std::move(value);
            return;
        }
    }
    m_cells.emplace_back(column, std::move(value));
}

const CloudValue *CloudRow::find(const QString &column) const
{
    const size_t n = m_cells.size();
    for (size_t k = 0; k < n; ++k) {
        // With three columns and a hint of 3 after the last one, the search wraps to index 0. An
        // empty row never enters the loop, so the modulo never sees zero.
        const size_t i = (m_hint + k) % n;
        if (m_cells[i].first == column) {
            m_hint = i + 1;
            return &m_cells[i].second;
        }
    }
    return nullptr;
}

CloudValue CloudRow::value(const QString &column) const
{
    const CloudValue *v = find(column);
    return v ? *v : CloudValue();
}

} // namespace zuvo
