/*
 * Offers a view the stock rows last given to setRows() and builds each detail line when it is
 * asked for. A picked row number is turned back into its stock row by at(), so it is valid only
 * until the next setRows().
 */
#include "screens/vouchers/voucher_stock_matches_model.h"

using namespace Qt::StringLiterals;

namespace zuvo {

VoucherStockMatchesModel::VoucherStockMatchesModel(QObject *parent) : QAbstractListModel(parent) {}

int VoucherStockMatchesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant VoucherStockMatchesModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const voucher_entry::StockRow &row = m_rows[index.row()];
    switch (role) {
    case NameRole:
        return row.name;
    case DetailRole: {
        // A missing HSN and an empty one both show as a dash.
        const QString hsn = row.hsn.value_or(QString());
        // The GST figure is the sum of the two halves: CGST 9 and SGST 9 show as "GST 18.0%".
        return u"HSN "_s + (hsn.isEmpty() ? u"—"_s : hsn) + u" • "_s +
               (row.unit.isEmpty() ? u"no unit"_s : row.unit) + u" • GST "_s +
               QString::number(row.cgstRate + row.sgstRate, 'f', 1) + u"% / IGST "_s +
               QString::number(row.igstRate, 'f', 1) + u"%"_s;
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> VoucherStockMatchesModel::roleNames() const
{
    return {{NameRole, "name"}, {DetailRole, "detail"}};
}

void VoucherStockMatchesModel::setRows(QList<voucher_entry::StockRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    // Sent after the reset has ended, so a reader of count sees the new rows.
    emit countChanged();
}

const voucher_entry::StockRow *VoucherStockMatchesModel::at(int row) const
{
    // The pointer leads into the model's own list and must not be kept past the next setRows().
    // Out of range gives null.
    return row >= 0 && row < m_rows.size() ? &m_rows[row] : nullptr;
}

} // namespace zuvo
