#pragma once
// The document a phone queues for the desktop: one voucher that names every master by its Tally
// GUID. Its stored form is the compact JSON text of toJson; reading then writing normalises it.

#include "models/voucher_queue/queue_entry.h"
#include "models/voucher_queue/queue_invoice_details.h"
#include "models/voucher_queue/queue_line_items.h"
#include "utils/json.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace zuvo {

struct QueuePostedLine
{
    bool is_debit = false;
    double amount = 0.0;
};

struct VoucherQueuePayload
{
    QString voucher_type_guid;
    QString date; // YYYYMMDD
    std::optional<QString> effective_date;
    std::optional<QString> voucher_number;
    std::optional<QString> narration;
    std::optional<QString> reference;
    std::optional<QString> party_ledger_guid;
    std::optional<QString> place_of_supply;
    std::vector<QueueEntry> entries;
    std::optional<QString> sales_ledger_guid; // the sales or purchase ledger of the item lines
    std::vector<QueueItem> items;
    std::vector<QueueCharge> charges;
    std::optional<QueueTaxLedgers> tax_ledgers;
    std::optional<QueueDispatch> dispatch;
    std::optional<QueueEway> eway;
    std::optional<QueueParty> party;
    std::optional<QueuePartyBill> party_bill;
    bool apply_round_off = true;

    // The ledger lines Tally books: the entries and, for an invoice, the one line of the sales or
    // purchase ledger that carries the stock lines' value (each to paise), opposite the party's line.
    std::vector<QueuePostedLine> postedLines() const;
    // The debit side of postedLines: the voucher's amount.
    double debitTotal() const;

    Json toJson() const;
    // Fails with JsonTypeError (or a parse error for the text form); nothing partial comes back.
    static VoucherQueuePayload fromJson(const Json &map);

    QByteArray toText() const;
    static VoucherQueuePayload fromText(const QByteArray &text);

    bool operator==(const VoucherQueuePayload &) const = default;
};

} // namespace zuvo
