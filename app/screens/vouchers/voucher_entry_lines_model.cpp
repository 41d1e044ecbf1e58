/*
 * Shows the draft's ledger lines through a pointer and derives side, label, bill count and
 * removability on each read. Append and remove wrap their change in the begin and end calls, then
 * announce the roles of other rows that the new count alters. Changes made directly to the list
 * need touched or reset before the view sees them.
 */
#include "screens/vouchers/voucher_entry_lines_model.h"

using namespace Qt::StringLiterals;

namespace zuvo {

using voucher_entry::EntryModel;

VoucherEntryLinesModel::VoucherEntryLinesModel(QList<EntryModel> *entries,
                                               const QList<voucher_entry::LedgerRow> *ledgers,
                                               QObject *parent)
    : QAbstractListModel(parent), m_entries(entries), m_ledgers(ledgers)
{
}

int VoucherEntryLinesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries->size());
}

bool VoucherEntryLinesModel::isBillWise(int row) const
{
    if (row < 0 || row >= m_entries->size())
        return false;
    // Looked up by guid on each call rather than stored in the line, so replaced masters count at
    // once. A line with no matching ledger is not bill-wise.
    const auto ledger = voucher_entry::ledgerByGuid(*m_ledgers, (*m_entries)[row].ledgerGuid);
    return ledger && ledger->billWise;
}

QVariant VoucherEntryLinesModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const EntryModel &e = (*m_entries)[index.row()];
    switch (role) {
    case IsDebitRole:
        return e.isDebit;
    case SideRole:
        return e.isDebit ? u"DR"_s : u"CR"_s;
    case LabelRole:
        return u"L"_s + QString::number(index.row() + 1);
    case LedgerNameRole:
        return e.ledgerName;
    case AmountTextRole:
        return e.amountText;
    case BillWiseRole:
        return isBillWise(index.row());
    case BillsTextRole:
        return u"Bills ("_s + QString::number(e.bills.size()) + u")"_s;
    case RemovableRole:
        // True from three lines up, so a view following it keeps at least two. The remove method
        // does not check this itself and takes a row in range whatever the count.
        return m_entries->size() >= 3;
    default:
        return {};
    }
}

QHash<int, QByteArray> VoucherEntryLinesModel::roleNames() const
{
    return {{IsDebitRole, "isDebit"},       {SideRole, "side"},
            {LabelRole, "label"},           {LedgerNameRole, "ledgerName"},
            {AmountTextRole, "amountText"}, {BillWiseRole, "billWise"},
            {BillsTextRole, "billsText"},   {RemovableRole, "removable"}};
}

void VoucherEntryLinesModel::append(bool isDebit)
{
    const int row = int(m_entries->size());
    beginInsertRows({}, row, row);
    m_entries->append(EntryModel(isDebit));
    endInsertRows();
    // Removability and labels of the others follow the count.
    if (row > 0)
        emit dataChanged(index(0), index(row - 1), {RemovableRole});
}

void VoucherEntryLinesModel::remove(int row)
{
    if (row < 0 || row >= m_entries->size())
        return;
    beginRemoveRows({}, row, row);
    m_entries->removeAt(row);
    endRemoveRows();
    // Later rows move up and take new labels: removing row 0 of three turns L2 and L3 into L1 and
    // L2, and both stop being removable. The empty check avoids sending invalid indexes.
    if (!m_entries->isEmpty())
        emit dataChanged(index(0), index(int(m_entries->size()) - 1), {LabelRole, RemovableRole});
}

void VoucherEntryLinesModel::touched(int row)
{
    if (row >= 0 && row < m_entries->size())
        emit dataChanged(index(row), index(row));
}

void VoucherEntryLinesModel::reset()
{
    beginResetModel();
    endResetModel();
}

} // namespace zuvo
