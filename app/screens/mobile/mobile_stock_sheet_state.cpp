#include "screens/mobile/mobile_stock_sheet_state.h"

namespace zuvo {

using namespace voucher_entry;

MobileStockSheetState::MobileStockSheetState(QObject *parent) : QObject(parent), m_shown(this) {}

void MobileStockSheetState::open(int line, QList<StockRow> items)
{
    m_line = line;
    m_search.clear();
    m_all = std::move(items);
    m_shown.setRows(m_all);
    emit changed();
}

QList<StockRow> MobileStockSheetState::matching(const QList<StockRow> &items, const QString &text)
{
    const QString wanted = text.toLower();
    QList<StockRow> out;
    for (const StockRow &row : items)
        if (row.name.toLower().contains(wanted) || row.hsn.value_or(QString()).toLower().contains(wanted))
            out << row;
    return out;
}

void MobileStockSheetState::filter(const QString &text)
{
    m_search = text;
    m_shown.setRows(matching(m_all, text));
    emit changed();
}

} // namespace zuvo
