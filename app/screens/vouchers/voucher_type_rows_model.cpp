/*
 * Lists voucher types in sorted order and marks the chosen one. Rows and selection are set
 * independently: setRows() keeps the selection, and data() compares it with each row when asked,
 * so either may be set first. Row numbers given to at() refer to the sorted order, not the
 * caller's.
 */
#include "screens/vouchers/voucher_type_rows_model.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace zuvo {

using voucher_entry::VoucherTypeRow;

VoucherTypeRowsModel::VoucherTypeRowsModel(QObject *parent) : QAbstractListModel(parent) {}

int VoucherTypeRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QString VoucherTypeRowsModel::subtitle(const VoucherTypeRow &row)
{
    // A type named like its primary type shows only the numbering method, so "Sales" is not
    // repeated; a type "Export" under "Sales" gets "Sales - " in front.
    if (row.primaryType == row.name)
        return row.numberingMethod;
    return row.primaryType + u" - "_s + row.numberingMethod;
}

bool VoucherTypeRowsModel::matches(const VoucherTypeRow &selected, const VoucherTypeRow &row)
{
    if (!selected.voucherTypeGuid.isEmpty())
        return row.voucherTypeGuid == selected.voucherTypeGuid;
    return row.name == selected.name && row.primaryType == selected.primaryType;
}

QVariant VoucherTypeRowsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const VoucherTypeRow &row = m_rows[index.row()];
    switch (role) {
    case NameRole:
        return row.name;
    case SubtitleRole:
        return subtitle(row);
    case SelectedRole:
        return m_selected && matches(*m_selected, row);
    default:
        return {};
    }
}

QHash<int, QByteArray> VoucherTypeRowsModel::roleNames() const
{
    return {{NameRole, "name"}, {SubtitleRole, "subtitle"}, {SelectedRole, "selected"}};
}

void VoucherTypeRowsModel::setRows(const QList<VoucherTypeRow> &rows)
{
    beginResetModel();
    m_rows = rows;
    // Sorting works on the model's own copy and leaves the caller's list alone. Types equal in
    // both keys keep their incoming order.
    std::stable_sort(m_rows.begin(), m_rows.end(), [](const VoucherTypeRow &a, const VoucherTypeRow &b) {
        if (a.primaryType != b.primaryType)
            return a.primaryType < b.primaryType;
        return a.name < b.name;
    });
    endResetModel();
}

void VoucherTypeRowsModel::setSelected(const std::optional<VoucherTypeRow> &selected)
{
    m_selected = selected;
    // Every row is refreshed because the old choice must lose its mark as well as the new one gain
    // it. With no rows there is no valid index range to report.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1), {SelectedRole});
}

const VoucherTypeRow *VoucherTypeRowsModel::at(int row) const
{
    return row >= 0 && row < m_rows.size() ? &m_rows[row] : nullptr;
}

} // namespace zuvo
