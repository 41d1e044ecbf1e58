#pragma once
// Reads a pending_vouchers result row, all thirteen columns in table order, strictly: a column of
// the wrong shape or a payload that does not read fails the row alone.

#include "models/voucher_queue/pending_voucher.h"
#include "services/cloud/pg_connection.h"

#include <QDateTime>
#include <QString>

namespace zuvo {

// The column list every read selects, in table order.
extern const char *const kPendingVoucherColumns;

// Fails with std::invalid_argument (a column) or JsonTypeError / a parse error (the payload).
PendingVoucherRow _rowToPendingVoucherRow(const PgResult &result, size_t row);

// A TIMESTAMP column's text ("2025-04-05 10:11:12.345678"), as UTC; invalid when it is not one.
QDateTime parsePgTimestamp(const QString &text);

} // namespace zuvo
