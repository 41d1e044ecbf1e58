#pragma once
// What the desktop's payload builder (masters by name, for the voucher writer) and the phone's
// (masters by Tally GUID, for the cloud queue) read alike from a draft. The records they fill
// differ, so each fills its own; these are the readings both must agree on.

#include "services/voucher_entry/voucher_draft.h"
#include "services/voucher_entry/voucher_master_rows.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace zuvo::voucher_entry {

// Trimmed; none when that leaves nothing.
OptText payloadText(const QString &text);
// Eight digits, year-month-day.
QString payloadDate(const QDate &date);

// The party line's bill of an invoice: the typed name, else the default bill reference name.
QString partyBillName(const VoucherFields &draft);
// A bill of the desktop form's line as typed: an unnamed on-account bill is named "On Account".
QString formBillName(const BillModel &bill);
// Whether an item line goes as a stock line: a taxable line with a base unit (one without rides
// on the sales line).
bool goesAsStock(const ItemLine &line);

// The ledger of the first line whose ledger is bill-wise: the party an accounting voucher names.
template <class Entry>
std::optional<LedgerRow> firstBillWiseLedger(const QList<Entry> &entries, const QList<LedgerRow> &ledgers)
{
    for (const Entry &entry : entries)
        if (auto ledger = ledgerByGuid(ledgers, entry.ledgerGuid); ledger && ledger->billWise)
            return ledger;
    return std::nullopt;
}

} // namespace zuvo::voucher_entry
