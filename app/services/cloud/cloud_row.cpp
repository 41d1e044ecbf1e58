#include "services/cloud/cloud_row.h"

namespace zuvo {

CloudRow::CloudRow(std::initializer_list<std::pair<QString, CloudValue>> cells)
{
    for (const auto &c : cells)
        set(c.first, c.second);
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
