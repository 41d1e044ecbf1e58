#pragma once
// A draft as the voucher writer takes it: an accounting voucher of the form's ledger lines, or an
// invoice with its stock lines, party, dispatch and e-way blocks. Every amount is rounded to paise
// here, so the balance check and the writer see the same figures. The form and the wizard build the
// invoice alike; their policies say where they differ.

#include "services/voucher_entry/voucher_draft.h"
#include "services/voucher_entry/voucher_entry_policy.h"
#include "services/voucher_entry/voucher_master_rows.h"
#include "services/vouchers/tally_invoice_records.h"

#include <QDate>
#include <QStringList>
#include <optional>

namespace zuvo::voucher_entry {

class VoucherPayloads
{
public:
    VoucherPayloads(const VoucherFields &draft, const VoucherMasterSet &masters,
                    const VoucherEntryPolicy &policy);

    voucher_writer::VoucherPayload _buildGenericPayload(const QList<EntryModel> &entries) const;
    voucher_writer::SalesVoucherPayload _buildInventoryPayload() const;
    std::optional<voucher_writer::EwayBillDetails> _buildEwayBillDetails() const;
    bool _hasEwayBillInput() const;

    // The name of the first line whose ledger is bill-wise.
    OptText _guessPartyLedger(const QList<EntryModel> &entries) const;
    std::optional<LedgerRow> _ledgerByGuid(const OptText &guid) const;
    std::optional<LedgerRow> _ledgerForEntry(const EntryModel &entry) const
    {
        return _ledgerByGuid(entry.ledgerGuid);
    }
    std::optional<GodownRow> _godownByGuid(const OptText &guid) const;
    QString _defaultBillRefName() const;

    // Trimmed, none when that leaves nothing.
    static OptText _t(const QString &text);
    // Trimmed lines, blank ones dropped.
    static QStringList _splitLines(const QString &text);
    // Trimmed and upper-cased, none when blank.
    static OptText _gstinText(const QString &text);
    static QString yyyymmdd(const QDate &date);

private:
    QList<voucher_writer::InventoryItem> stockLines() const;
    QList<voucher_writer::LedgerEntry>
    invoiceEntries(const QList<voucher_writer::InventoryItem> &stock) const;
    voucher_writer::PartyDetails partyDetails() const;
    voucher_writer::DispatchDetails dispatchDetails() const;

    const VoucherFields &m_draft;
    const VoucherMasterSet &m_masters;
    const VoucherEntryPolicy &m_policy;
};

} // namespace zuvo::voucher_entry
