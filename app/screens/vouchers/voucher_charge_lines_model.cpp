/*
 * Presents a list held elsewhere as rows for a view. Reads go straight through the pointer with no
 * copy, so the list must outlive the model. Append and remove change the list themselves, while
 * touched and reset only announce changes already made to it; an edit that is not announced leaves
 * the view showing old values.
 */
#include "screens/vouchers/voucher_charge_lines_model.h"

namespace zuvo {

using voucher_entry::ChargeLine;

VoucherChargeLinesModel::VoucherChargeLinesModel(QList<ChargeLine> *lines, AddsToBill addsToBill,
                                                 QObject *parent)
    : QAbstractListModel(parent), m_lines(lines), m_addsToBill(std::move(addsToBill))
{
}

int VoucherChargeLinesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_lines->size());
}

QVariant VoucherChargeLinesModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ChargeLine &c = (*m_lines)[index.row()];
    switch (role) {
    case IsDebitRole:
        return c.isDebit;
    case LedgerNameRole:
        return c.ledger ? c.ledger->name : QString();
    case AmountTextRole:
        return c.amountText;
    case AddsToBillRole:
        // Asked afresh on each read, so nothing here notices when the answer changes; touched or
        // reset makes the view ask again. The callback must be set, since calling an empty
        // std::function throws.
        return m_addsToBill(c);
    case IncludeInTaxableRole:
        return c.includeInTaxable;
    default:
        return {};
    }
}

QHash<int, QByteArray> VoucherChargeLinesModel::roleNames() const
{
    return {{IsDebitRole, "isDebit"},
            {LedgerNameRole, "ledgerName"},
            {AmountTextRole, "amountText"},
            {AddsToBillRole, "addsToBill"},
            {IncludeInTaxableRole, "includeInTaxable"}};
}

void VoucherChargeLinesModel::append(bool isDebit)
{
    const int row = int(m_lines->size());
    // The begin call has to come before the list grows; with two lines present the new one is
    // announced as row 2.
    beginInsertRows({}, row, row);
    m_lines->append(ChargeLine(isDebit));
    endInsertRows();
}

void VoucherChargeLinesModel::remove(int row)
{
    if (row < 0 || row >= m_lines->size())
        return;
    beginRemoveRows({}, row, row);
    m_lines->removeAt(row);
    endRemoveRows();
}

void VoucherChargeLinesModel::touched(int row)
{
    if (row >= 0 && row < m_lines->size())
        emit dataChanged(index(row), index(row));
}

void VoucherChargeLinesModel::reset()
{
    beginResetModel();
    endResetModel();
}

} // namespace zuvo
