#include "screens/vouchers/voucher_bill_rows_model.h"

using namespace Qt::StringLiterals;

namespace zuvo {

using voucher_entry::BillModel;

VoucherBillRowsModel::VoucherBillRowsModel(QList<voucher_entry::EntryModel> *entries, QObject *parent)
    : QAbstractListModel(parent), m_entries(entries)
{
}

QList<BillModel> *VoucherBillRowsModel::bills() const
{
    if (m_line < 0 || m_line >= m_entries->size())
        return nullptr;
    return &(*m_entries)[m_line].bills;
}

int VoucherBillRowsModel::rowCount(const QModelIndex &parent) const
{
    const QList<BillModel> *list = bills();
    return parent.isValid() || !list ? 0 : int(list->size());
}

QVariant VoucherBillRowsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const BillModel &b = (*bills())[index.row()];
    switch (role) {
    case BillTypeRole:
        return b.billType;
    case NameRole:
        return b.name;
    case AmountTextRole:
        return b.amountText;
    default:
        return {};
    }
}

QHash<int, QByteArray> VoucherBillRowsModel::roleNames() const
{
    return {{BillTypeRole, "billType"}, {NameRole, "name"}, {AmountTextRole, "amountText"}};
}

void VoucherBillRowsModel::showLine(int line)
{
    beginResetModel();
    m_line = line;
    endResetModel();
}

void VoucherBillRowsModel::append(BillModel bill)
{
    QList<BillModel> *list = bills();
    if (!list)
        return;
    beginInsertRows({}, int(list->size()), int(list->size()));
    list->append(std::move(bill));
    endInsertRows();
}

void VoucherBillRowsModel::remove(int row)
{
    QList<BillModel> *list = bills();
    if (!list || row < 0 || row >= list->size())
        return;
    beginRemoveRows({}, row, row);
    list->removeAt(row);
    endRemoveRows();
}

void VoucherBillRowsModel::touched(int row)
{
    const QList<BillModel> *list = bills();
    if (list && row >= 0 && row < list->size())
        emit dataChanged(index(row), index(row));
}

} // namespace zuvo
