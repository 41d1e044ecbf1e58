#pragma once
// The desktop's local inbox: the vouchers this machine claimed from the cloud queue, kept in
// tally_clone.db until they are posted into Tally. Every read is limited to one user's rows, so a
// machine shared by several users shows and posts each one only their own vouchers.

#include "database/local_database.h"
#include "models/voucher_queue/pending_voucher.h"

#include <QCoroTask>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace zuvo {

struct LocalInboxVoucher
{
    QString remote_id;
    QString company_guid;
    double total_amount = 0.0;
    std::optional<QString> voucher_date;
    QString local_status; // "pending", "success" or "failed"
    std::optional<QString> tally_voucher_id;
    std::optional<QString> error_message;
    QString fetched_at;
    std::optional<QString> written_at;
    VoucherQueuePayload payload;
};

struct InboxCounts
{
    int pending = 0;
    int success = 0;
    int failed = 0;

    int total() const { return pending + success + failed; }
    bool operator==(const InboxCounts &) const = default;
};

class LocalVoucherInboxService
{
public:
    static LocalVoucherInboxService &instance();

    QCoro::Task<> ensureTable();
    // Stores a claimed row as "pending"; a remote id already stored is left exactly as it is.
    QCoro::Task<> saveFetched(PendingVoucherRow row);
    // The user's rows, newest fetched first.
    QCoro::Task<std::vector<LocalInboxVoucher>> listAll(QString userId);
    // The user's "pending" and "failed" rows, oldest fetched first.
    QCoro::Task<std::vector<LocalInboxVoucher>> listPending(QString userId);
    QCoro::Task<InboxCounts> counts(QString userId);
    QCoro::Task<> markSuccess(QString remoteId, std::optional<QString> tallyVoucherId);
    QCoro::Task<> markFailed(QString remoteId, QString errorMessage);

    // The sum of the debit lines' amounts.
    static double totalAmount(const VoucherQueuePayload &payload);
    // Local wall-clock time, ISO-8601 without a zone; text order is time order.
    static QString timestamp();

private:
    LocalVoucherInboxService() = default;
    QCoro::Task<std::shared_ptr<LocalDatabase>> _ready();
    QCoro::Task<std::vector<LocalInboxVoucher>> _list(QString sql, QString userId);
    static LocalInboxVoucher _mapRow(const QVariantMap &row);

    // The open database the table was made in: a reset of the local store opens a new one.
    std::weak_ptr<LocalDatabase> m_tableReadyIn;
};

} // namespace zuvo
