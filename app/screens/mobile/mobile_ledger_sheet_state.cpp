/*
 * Keeps the full ledger list given at opening and refills the one shown model from it, so each
 * search starts from the whole list and shortening the text brings rows back.
 */
#include "screens/mobile/mobile_ledger_sheet_state.h"

namespace zuvo {

using namespace voucher_entry;

MobileLedgerSheetState::MobileLedgerSheetState(QObject *parent) : QObject(parent), m_shown(this) {}

void MobileLedgerSheetState::open(const QString &title, const QString &slot, QList<LedgerRow> ledgers)
{
    m_title = title;
    m_slot = slot;
    m_search.clear();
    m_all = std::move(ledgers);
    m_shown.setRows(m_all);
    emit changed();
}

// Empty text is contained in every name, so it returns all rows in their given order.
QList<LedgerRow> MobileLedgerSheetState::matching(const QList<LedgerRow> &ledgers, const QString &text)
{
    const QString wanted = text.toLower();
    QList<LedgerRow> out;
    for (const LedgerRow &row : ledgers)
        if (row.name.toLower().contains(wanted) || row.parent.toLower().contains(wanted))
            out << row;
    return out;
}

void MobileLedgerSheetState::filter(const QString &text)
{
    m_search = text;
    m_shown.setRows(matching(m_all, text));
    emit changed();
}

} // namespace zuvo
