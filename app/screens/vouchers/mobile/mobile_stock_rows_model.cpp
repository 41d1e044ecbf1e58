/*
 * Serves stock items as a name and a ready-made detail line, built from the row whenever a view
 * asks. The rows are the model's own and change only as a whole, through setRows.
 */
#include "screens/vouchers/mobile/mobile_stock_rows_model.h"

using namespace Qt::StringLiterals;

namespace zuvo {

using namespace voucher_entry;

MobileStockRowsModel::MobileStockRowsModel(QObject *parent) : QAbstractListModel(parent) {}

int MobileStockRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

// The first percentage is CGST plus SGST, the second IGST: 9 and 9 beside 18 give "18.0% / 18.0%".
// A missing or empty HSN code shows as a dash.
QString MobileStockRowsModel::detailOf(const StockRow &row)
{
    const QString hsn = row.hsn.value_or(QString());
    return u"HSN "_s + (hsn.isEmpty() ? u"—"_s : hsn) + u" · "_s +
           (row.unit.isEmpty() ? u"no unit"_s : row.unit) + u" · "_s +
           QString::number(row.cgstRate + row.sgstRate, 'f', 1) + u"% / "_s +
           QString::number(row.igstRate, 'f', 1) + u'%';
}

QVariant MobileStockRowsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const StockRow &row = m_rows.at(index.row());
    if (role == NameRole)
        return row.name;
    if (role == DetailRole)
        return detailOf(row);
    return {};
}

QHash<int, QByteArray> MobileStockRowsModel::roleNames() const
{
    return {{NameRole, "name"}, {DetailRole, "detail"}};
}

void MobileStockRowsModel::setRows(QList<StockRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

const StockRow *MobileStockRowsModel::at(int row) const
{
    // A row out of range gives null, so callers must check before reading.
    return row >= 0 && row < m_rows.size() ? &m_rows.at(row) : nullptr;
}

} // namespace zuvo
