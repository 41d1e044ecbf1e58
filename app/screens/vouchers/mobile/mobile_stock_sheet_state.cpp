/*
 * Remembers which item line the stock picker was opened for, and passes rows and searches on to
 * MobileSheetRows.
 */
#include "screens/vouchers/mobile/mobile_stock_sheet_state.h"

namespace zuvo {

using namespace voucher_entry;

namespace {

QStringList searchedTexts(const StockRow &row)
{
    // An item without an HSN code can match typed text only by its name.
    return {row.name, row.hsn.value_or(QString())};
}

} // namespace

MobileStockSheetState::MobileStockSheetState(QObject *parent) : QObject(parent), m_rows(this, &searchedTexts)
{
}

void MobileStockSheetState::open(int line, QList<StockRow> items)
{
    m_line = line;
    m_rows.open(std::move(items));
    emit changed();
}

void MobileStockSheetState::filter(const QString &text)
{
    m_rows.filter(text);
    emit changed();
}

} // namespace zuvo
