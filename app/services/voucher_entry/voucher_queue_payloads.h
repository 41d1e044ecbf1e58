#pragma once
// A draft as the cloud voucher queue takes it from a phone: every master named by its Tally GUID,
// the desktop inbox maps them back to names before posting. Amounts follow the paisa rule of the
// totals, so the party line always equals the lines it balances; `check` refuses one that does not.
// The phone's wizard and its one-page form share these builders; their policies say where they
// differ.

#include "models/voucher_queue/voucher_queue_payload.h"
#include "services/voucher_entry/voucher_draft.h"
#include "services/voucher_entry/voucher_entry_policy.h"
#include "services/voucher_entry/voucher_master_rows.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zuvo::voucher_entry {

class VoucherQueuePayloads
{
public:
    VoucherQueuePayloads(const VoucherFields &draft, const VoucherMasterSet &masters,
                         const VoucherEntryPolicy &policy);

    // A sales or purchase invoice: party, stock, sales, charge, tax and round-off lines with the
    // party, dispatch, e-way and party-bill blocks. Expects the step checks to have passed.
    VoucherQueuePayload _buildInvoicePayload() const;
    // Any other voucher, from the wizard's lines (one bill reference per bill-wise ledger).
    VoucherQueuePayload _buildGenericPayload(const QList<SingleBillEntryModel> &entries) const;
    // Any other voucher, from the form's lines (every bill line as typed).
    VoucherQueuePayload _buildGenericPayload(const QList<EntryModel> &entries) const;

    // Throws UnbalancedVoucherError unless the payload's sides meet once every amount, each stock
    // line's round(qty x rate) included, is taken to paise as the desktop inbox will post it.
    static void check(const QString &remoteId, const VoucherQueuePayload &payload);

    // The console copy written before queueing: a header, the mode and line counts, whether an
    // e-way block goes, the JSON indented, an end line.
    static QStringList debugDump(const QString &remoteId, const VoucherQueuePayload &payload, bool invoice);

private:
    VoucherQueuePayload header() const;
    std::optional<LedgerRow> ledgerFor(const QString &guid) const;
    template <class Entry> OptText guessPartyLedger(const QList<Entry> &entries) const;
    template <class Entry> VoucherQueuePayload genericPayload(const QList<Entry> &entries) const;
    void addBills(const SingleBillEntryModel &entry, QueueEntry &line) const;
    void addBills(const EntryModel &entry, QueueEntry &line) const;
    std::vector<QueueItem> stockLines() const;
    std::vector<QueueEntry> invoiceEntries(const std::vector<QueueItem> &stock) const;
    QueueParty party() const;
    QueueDispatch dispatch() const;
    std::optional<QueueEway> eway() const;

    const VoucherFields &m_draft;
    const VoucherMasterSet &m_masters;
    const VoucherEntryPolicy &m_policy;
};

} // namespace zuvo::voucher_entry
