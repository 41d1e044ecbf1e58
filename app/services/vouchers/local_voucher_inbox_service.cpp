#include "services/vouchers/local_voucher_inbox_service.h"

#include "database/database_helper.h"
#include "utils/clock.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace zuvo {

namespace {

const QString kCreateInboxTable = u"CREATE TABLE IF NOT EXISTS cloud_fetched_vouchers ("
                                  "remote_id TEXT PRIMARY KEY, "
                                  "user_id TEXT NOT NULL, "
                                  "company_guid TEXT NOT NULL, "
                                  "payload_json TEXT NOT NULL, "
                                  "total_amount REAL NOT NULL DEFAULT 0, "
                                  "voucher_date TEXT, "
                                  "local_status TEXT NOT NULL DEFAULT 'pending', "
                                  "tally_voucher_id TEXT, "
                                  "error_message TEXT, "
                                  "fetched_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP, "
                                  "written_at TEXT)"_s;

// Rows fetched in the same millisecond keep the order they were stored in.
const QString kInboxColumns = u"SELECT remote_id, user_id, company_guid, payload_json, total_amount, "
                              "voucher_date, local_status, tally_voucher_id, error_message, fetched_at, "
                              "written_at FROM cloud_fetched_vouchers "_s;

std::optional<QString> inboxOptionalText(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    return value.toString();
}

QString inboxRequiredText(const QVariantMap &row, const char *column)
{
    const QVariant value = row.value(QString::fromLatin1(column));
    if (value.typeId() != QMetaType::QString)
        throw std::runtime_error(std::string("cloud_fetched_vouchers.") + column + " is not text");
    return value.toString();
}

} // namespace

LocalVoucherInboxService &LocalVoucherInboxService::instance()
{
    static LocalVoucherInboxService service;
    return service;
}

QCoro::Task<std::shared_ptr<LocalDatabase>> LocalVoucherInboxService::_ready()
{
    std::shared_ptr<LocalDatabase> db = co_await DatabaseHelper::instance().database();
    if (m_tableReadyIn.lock() == db)
        co_return db;
    co_await db->execute(kCreateInboxTable);
    co_await db->execute(
        u"CREATE INDEX IF NOT EXISTS idx_cfv_status ON cloud_fetched_vouchers(local_status)"_s);
    co_await db->execute(u"CREATE INDEX IF NOT EXISTS idx_cfv_user ON cloud_fetched_vouchers(user_id)"_s);
    m_tableReadyIn = db;
    co_return db;
}

QCoro::Task<> LocalVoucherInboxService::ensureTable()
{
    co_await _ready();
}

double LocalVoucherInboxService::totalAmount(const VoucherQueuePayload &payload)
{
    return payload.debitTotal();
}

QString LocalVoucherInboxService::timestamp()
{
    // Clock times carry milliseconds only, so the microsecond digits never apply.
    return Clock::instance().now().toLocalTime().toString(u"yyyy-MM-ddTHH:mm:ss.zzz"_s);
}

QCoro::Task<> LocalVoucherInboxService::saveFetched(PendingVoucherRow row)
{
    std::shared_ptr<LocalDatabase> db = co_await _ready();
    const QString payloadText = QString::fromUtf8(row.payload.toText());
    const QVariantList values = sqlValues(row.remote_id, row.user_id, row.company_guid, payloadText,
                                          totalAmount(row.payload), row.payload.date, timestamp());
    co_await db->execute(
        u"INSERT INTO cloud_fetched_vouchers (remote_id, user_id, company_guid, payload_json, "
        "total_amount, voucher_date, local_status, fetched_at) VALUES (?, ?, ?, ?, ?, ?, "
        "'pending', ?) ON CONFLICT(remote_id) DO NOTHING"_s,
        values);
}

QCoro::Task<std::vector<LocalInboxVoucher>> LocalVoucherInboxService::_list(QString sql, QString userId)
{
    std::shared_ptr<LocalDatabase> db = co_await _ready();
    const QVariantList values = sqlValues(userId);
    const SqlRows rows = co_await db->query(sql, values);
    std::vector<LocalInboxVoucher> out;
    out.reserve(size_t(rows.size()));
    for (const SqlRow &row : rows)
        out.push_back(_mapRow(row));
    co_return out;
}

QCoro::Task<std::vector<LocalInboxVoucher>> LocalVoucherInboxService::listAll(QString userId)
{
    return _list(kInboxColumns + u"WHERE user_id = ? ORDER BY fetched_at DESC, rowid DESC"_s, userId);
}

QCoro::Task<std::vector<LocalInboxVoucher>> LocalVoucherInboxService::listPending(QString userId)
{
    return _list(kInboxColumns +
                     u"WHERE user_id = ? AND local_status IN ('pending', 'failed') ORDER BY fetched_at ASC, "
                     "rowid ASC"_s,
                 userId);
}

QCoro::Task<InboxCounts> LocalVoucherInboxService::counts(QString userId)
{
    std::shared_ptr<LocalDatabase> db = co_await _ready();
    const QVariantList values = sqlValues(userId);
    const SqlRows rows = co_await db->query(u"SELECT local_status, COUNT(*) AS n FROM cloud_fetched_vouchers "
                                            "WHERE user_id = ? GROUP BY local_status"_s,
                                            values);
    InboxCounts counts;
    for (const SqlRow &row : rows) {
        const QString status = row.value(u"local_status"_s).toString();
        const int n = row.value(u"n"_s).toInt();
        if (status == u"pending"_s)
            counts.pending = n;
        else if (status == u"success"_s)
            counts.success = n;
        else if (status == u"failed"_s)
            counts.failed = n;
    }
    co_return counts;
}

QCoro::Task<> LocalVoucherInboxService::markSuccess(QString remoteId, std::optional<QString> tallyVoucherId)
{
    std::shared_ptr<LocalDatabase> db = co_await _ready();
    const QVariant tallyId = tallyVoucherId ? QVariant(*tallyVoucherId) : QVariant();
    const QVariantList values = sqlValues(tallyId, timestamp(), remoteId);
    co_await db->execute(u"UPDATE cloud_fetched_vouchers SET local_status = 'success', tally_voucher_id = ?, "
                         "error_message = NULL, written_at = ? WHERE remote_id = ?"_s,
                         values);
}

QCoro::Task<> LocalVoucherInboxService::markFailed(QString remoteId, QString errorMessage)
{
    std::shared_ptr<LocalDatabase> db = co_await _ready();
    const QVariantList values = sqlValues(errorMessage, timestamp(), remoteId);
    co_await db->execute(u"UPDATE cloud_fetched_vouchers SET local_status = 'failed', error_message = ?, "
                         "written_at = ? WHERE remote_id = ?"_s,
                         values);
}

LocalInboxVoucher LocalVoucherInboxService::_mapRow(const QVariantMap &row)
{
    LocalInboxVoucher v;
    v.remote_id = inboxRequiredText(row, "remote_id");
    inboxRequiredText(row, "user_id");
    v.company_guid = inboxRequiredText(row, "company_guid");
    const QVariant total = row.value(u"total_amount"_s);
    v.total_amount = total.isNull() ? 0.0 : total.toDouble();
    v.voucher_date = inboxOptionalText(row.value(u"voucher_date"_s));
    v.local_status = inboxRequiredText(row, "local_status");
    v.tally_voucher_id = inboxOptionalText(row.value(u"tally_voucher_id"_s));
    v.error_message = inboxOptionalText(row.value(u"error_message"_s));
    v.fetched_at = inboxRequiredText(row, "fetched_at");
    v.written_at = inboxOptionalText(row.value(u"written_at"_s));
    v.payload = VoucherQueuePayload::fromText(inboxRequiredText(row, "payload_json").toUtf8());
    return v;
}

} // namespace zuvo
