#pragma once
// A voucher as a phone hands it to the cloud queue, and a queue row as the reads return it.

#include "models/voucher_queue/voucher_queue_payload.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace zuvo {

struct PendingVoucher
{
    QString remote_id; // a random version-4 UUID chosen by the phone
    QString user_id;
    QString company_guid;
    VoucherQueuePayload payload;
};

struct PendingVoucherRow
{
    QString remote_id;
    QString user_id;
    QString company_guid;
    VoucherQueuePayload payload;
    QString status; // "queued", "fetched", "posted", "failed", "cancelled" (other writers: "posting")
    std::optional<QString> tally_voucher_id;
    std::optional<QString> error_message;
    QDateTime created_at; // UTC

    bool operator==(const PendingVoucherRow &) const = default;
};

} // namespace zuvo
