/*
 * Shows the draft's stock lines through a pointer and works out readiness, amount, godown position
 * and GST text on each read, the last through a callback. Append and remove change the list and
 * refresh removability; touched, touchedAll and reset report changes made elsewhere. Both lists
 * must outlive the model, and the callback must be set before GST text is read.
 */
#include "screens/vouchers/voucher_item_lines_model.h"

#include "services/voucher_entry/voucher_totals.h"

using namespace Qt::StringLiterals;

namespace zuvo {

using voucher_entry::ItemLine;

VoucherItemLinesModel::VoucherItemLinesModel(QList<ItemLine> *lines,
                                             const QList<voucher_entry::GodownRow> *godowns, LineRate rate,
                                             QObject *parent)
    : QAbstractListModel(parent), m_lines(lines), m_godowns(godowns), m_rate(std::move(rate))
{
}

int VoucherItemLinesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_lines->size());
}

QVariant VoucherItemLinesModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ItemLine &l = (*m_lines)[index.row()];
    // Ready takes all three: a stock item, a quantity above 0 and a rate above 0. An item with
    // quantity 2 and no rate is still pending.
    const bool ready = l.hasStockItem() && l.quantity() > 0 && l.rate() > 0;
    switch (role) {
    case StockItemNameRole:
        return l.stockItemName;
    case HasStockItemRole:
        return l.hasStockItem();
    case GodownIndexRole:
        // Turns the stored guid into a position for a selector. A line without a godown gives -1
        // even if some godown has an empty guid, and so does a guid no longer in the list.
        for (int i = 0; i < m_godowns->size(); ++i)
            if (!l.godownGuid.isEmpty() && (*m_godowns)[i].godownGuid == l.godownGuid)
                return i;
        return -1;
    case QuantityTextRole:
        return l.quantityText;
    case RateTextRole:
        return l.rateText;
    case GstTextRole:
        return QString::number(m_rate(l), 'f', 1) + u"%"_s;
    case AmountTextRole:
        // Shown as typed: quantity x rate, the payload rounds it to paise.
        return voucher_entry::plainMoney(l.quantity() * l.rate());
    case ReadyRole:
        return ready;
    case StatusTextRole:
        return ready ? u"Ready"_s : u"Pending"_s;
    case HsnRole:
        return l.hsn;
    case UnitRole:
        return l.unit;
    case RemovableRole:
        // False for a lone line, so a view following it keeps one; remove itself does not enforce
        // that.
        return m_lines->size() >= 2;
    default:
        return {};
    }
}

QHash<int, QByteArray> VoucherItemLinesModel::roleNames() const
{
    return {{StockItemNameRole, "stockItemName"},
            {HasStockItemRole, "hasStockItem"},
            {GodownIndexRole, "godownIndex"},
            {QuantityTextRole, "quantityText"},
            {RateTextRole, "rateText"},
            {GstTextRole, "gstText"},
            {AmountTextRole, "amountText"},
            {ReadyRole, "ready"},
            {StatusTextRole, "statusText"},
            {HsnRole, "hsn"},
            {UnitRole, "unit"},
            {RemovableRole, "removable"}};
}

void VoucherItemLinesModel::append(ItemLine line)
{
    const int row = int(m_lines->size());
    beginInsertRows({}, row, row);
    m_lines->append(std::move(line));
    endInsertRows();
    // Going from one line to two makes row 0 removable, so the earlier rows must be read again.
    // The new row is read in full by its insertion.
    if (row > 0)
        emit dataChanged(index(0), index(row - 1), {RemovableRole});
}

void VoucherItemLinesModel::remove(int row)
{
    if (row < 0 || row >= m_lines->size())
        return;
    beginRemoveRows({}, row, row);
    m_lines->removeAt(row);
    endRemoveRows();
    // Falling back to one line turns its removability off. After the last line goes there is no
    // index to send.
    if (!m_lines->isEmpty())
        emit dataChanged(index(0), index(int(m_lines->size()) - 1), {RemovableRole});
}

void VoucherItemLinesModel::touched(int row)
{
    if (row >= 0 && row < m_lines->size())
        emit dataChanged(index(row), index(row));
}

void VoucherItemLinesModel::touchedAll()
{
    // Keeps the rows and has every role read again, so a view need not rebuild its delegates as it
    // does after reset. An empty list has no index(0) to announce.
    if (!m_lines->isEmpty())
        emit dataChanged(index(0), index(int(m_lines->size()) - 1));
}

void VoucherItemLinesModel::reset()
{
    // The list has already been replaced by the time this runs; the pair makes views drop their
    // rows and read count and data anew.
    beginResetModel();
    endResetModel();
}

} // namespace zuvo
