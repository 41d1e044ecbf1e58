/*
 * Holds its own list of ledger rows, replaced as a whole by setRows, and serves them to a view and
 * to callers that pick one by position. Each replacement resets the model and then signals the
 * count.
 */
#include "screens/vouchers/voucher_ledger_matches_model.h"

using namespace Qt::StringLiterals;

namespace zuvo {

VoucherLedgerMatchesModel::VoucherLedgerMatchesModel(QObject *parent) : QAbstractListModel(parent) {}

int VoucherLedgerMatchesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant VoucherLedgerMatchesModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const voucher_entry::LedgerRow &row = m_rows[index.row()];
    switch (role) {
    case GuidRole:
        return row.ledgerGuid;
    case NameRole:
        return row.name;
    case ParentRole:
        return row.parent;
    case BillWiseRole:
        return row.billWise;
    default:
        return {};
    }
}

QHash<int, QByteArray> VoucherLedgerMatchesModel::roleNames() const
{
    return {{GuidRole, "guid"}, {NameRole, "name"}, {ParentRole, "parentGroup"}, {BillWiseRole, "billWise"}};
}

void VoucherLedgerMatchesModel::setRows(QList<voucher_entry::LedgerRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    // Sent after the reset so that a binding on count reads the new size; it is sent even when the
    // size is unchanged.
    emit countChanged();
}

const voucher_entry::LedgerRow *VoucherLedgerMatchesModel::at(int row) const
{
    // A row out of range gives null. The pointer leads into m_rows, so copy the ledger before
    // calling setRows again.
    return row >= 0 && row < m_rows.size() ? &m_rows[row] : nullptr;
}

} // namespace zuvo
