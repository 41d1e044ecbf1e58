#pragma once
// Balanced sample vouchers built from a company's masters, the way a phone's form fills them: a
// journal between two ledgers, and a one-item sales invoice where the company has a stock item, a
// godown and a sales ledger.

#include "models/api/book_records.h"
#include "models/voucher_queue/voucher_queue_payload.h"

#include <QString>
#include <optional>

namespace zuvo::vouchercli {

// The journal of sample `n` (amounts vary with n), or none when the company has fewer than two
// ledgers or no voucher type.
std::optional<VoucherQueuePayload> sampleJournal(const VoucherMasters &masters, int n, const QString &date);
// The sales invoice of sample `n`: the party line on the debit side carries the item amount.
std::optional<VoucherQueuePayload> sampleInvoice(const VoucherMasters &masters, int n, const QString &date);

} // namespace zuvo::vouchercli
