/*
 * Shows voucher lines to the phone form without holding them: the lines, their open flags and the
 * ledgers are reached through pointers, and data reads them afresh on each call. append and remove
 * change the lines and flags themselves, between the begin and end calls that views need. After a
 * change made elsewhere, touched announces one row and reset the whole list.
 */
#include "screens/vouchers/mobile/mobile_form_lines_model.h"

#include "services/voucher_entry/voucher_totals.h"

using namespace Qt::StringLiterals;

namespace zuvo {

using namespace voucher_entry;

MobileFormLinesModel::MobileFormLinesModel(QList<EntryModel> *entries, QList<bool> *open,
                                           const QList<LedgerRow> *ledgers, QObject *parent)
    : QAbstractListModel(parent), m_entries(entries), m_open(open), m_ledgers(ledgers)
{
}

int MobileFormLinesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries->size());
}

QVariant MobileFormLinesModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const EntryModel &line = m_entries->at(index.row());
    // The lookup goes by GUID in the ledger list, not by the name kept in the line. A GUID the
    // list lacks therefore counts as no ledger for the name, hasLedger and billWise alike.
    const std::optional<LedgerRow> ledger = ledgerByGuid(*m_ledgers, line.ledgerGuid);
    switch (role) {
    case IsDebitRole:
        return line.isDebit;
    case LedgerNameRole:
        return ledger ? ledger->name : u"Tap to pick ledger"_s;
    case HasLedgerRole:
        return ledger.has_value();
    case AmountTextRole:
        return line.amountText;
    case AmountLabelRole:
        return line.amount() > 0 ? rupeeText(groupedMoney(line.amount())) : u"No amount"_s;
    case BillWiseRole:
        return ledger && ledger->billWise;
    case BillsTextRole:
        return u"Bills ("_s + QString::number(line.bills.size()) + u')';
    case RemovableRole:
        // The answer is the same for each row: with two lines none is removable, with three all
        // are. That is why append and remove announce this role for the other rows too.
        return m_entries->size() > 2;
    case OpenRole:
        // There may be fewer flags than lines; a row without a flag reads as closed.
        return index.row() < m_open->size() && m_open->at(index.row());
    default:
        return {};
    }
}

QHash<int, QByteArray> MobileFormLinesModel::roleNames() const
{
    return {{IsDebitRole, "isDebit"},       {LedgerNameRole, "ledgerName"},   {HasLedgerRole, "hasLedger"},
            {AmountTextRole, "amountText"}, {AmountLabelRole, "amountLabel"}, {BillWiseRole, "billWise"},
            {BillsTextRole, "billsText"},   {RemovableRole, "removable"},     {OpenRole, "open"}};
}

void MobileFormLinesModel::append(bool isDebit)
{
    const int row = int(m_entries->size());
    beginInsertRows({}, row, row);
    m_entries->append(EntryModel(isDebit));
    m_open->append(true);
    endInsertRows();
    // Every row's remove button follows the count.
    if (row > 0)
        emit dataChanged(index(0), index(row - 1), {RemovableRole});
}

void MobileFormLinesModel::remove(int row)
{
    if (row < 0 || row >= m_entries->size())
        return;
    beginRemoveRows({}, row, row);
    m_entries->removeAt(row);
    if (row < m_open->size())
        m_open->removeAt(row);
    endRemoveRows();
    if (!m_entries->isEmpty())
        emit dataChanged(index(0), index(int(m_entries->size()) - 1), {RemovableRole});
}

void MobileFormLinesModel::touched(int row)
{
    if (row >= 0 && row < m_entries->size())
        emit dataChanged(index(row), index(row));
}

void MobileFormLinesModel::reset()
{
    beginResetModel();
    // Pads with closed flags and leaves existing ones alone: one open flag and three lines give
    // open, closed, closed.
    while (m_open->size() < m_entries->size())
        m_open->append(false);
    endResetModel();
}

} // namespace zuvo
