/*
 * Keeps the ledger picker's title, slot and rows, and leaves the searching to MobileSheetRows;
 * open and filter emit changed last, so bound properties are read again after the rows are
 * settled.
 */
#include "screens/vouchers/mobile/mobile_ledger_sheet_state.h"

namespace zuvo {

using namespace voucher_entry;

namespace {

QStringList searchedTexts(const LedgerRow &row)
{
    return {row.name, row.parent};
}

} // namespace

MobileLedgerSheetState::MobileLedgerSheetState(QObject *parent)
    : QObject(parent), m_rows(this, &searchedTexts)
{
}

void MobileLedgerSheetState::open(const QString &title, const QString &slot, QList<LedgerRow> ledgers)
{
    m_title = title;
    m_slot = slot;
    m_rows.open(std::move(ledgers));
    emit changed();
}

void MobileLedgerSheetState::filter(const QString &text)
{
    m_rows.filter(text);
    emit changed();
}

} // namespace zuvo
