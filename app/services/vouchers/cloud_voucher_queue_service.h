#pragma once
// The cloud end of the phone-to-desktop voucher path: one pending_vouchers table per company
// schema, which phones fill, list and cancel and desktops claim and mark. The service holds its
// own connection, apart from the sync's. Every user id comes from the signed-in session's user
// record; an empty one is refused, and every statement that changes a row is limited to that
// user's rows.

#include "models/voucher_queue/pending_voucher.h"
#include "services/cloud/cloud_value.h"
#include "services/cloud/pg_connection.h"

#include <QCoroTask>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace zuvo {

class CloudVoucherQueueService
{
public:
    // A service with its own connection (the benchmark and tests claim from two at once).
    CloudVoucherQueueService() = default;
    static CloudVoucherQueueService &instance();

    QCoro::Task<QString> enqueue(PendingVoucher voucher);
    QCoro::Task<> ensureSchema(QString companyGuid);
    // The user's queued vouchers of every company, now "fetched" by the device; oldest first.
    QCoro::Task<std::vector<PendingVoucherRow>> fetchQueuedAndMarkFetched(QString deviceId, QString userId);
    // At most 100 of the user's vouchers of every status, newest first.
    QCoro::Task<std::vector<PendingVoucherRow>> listForUser(QString userId);
    // True when the user's still-queued voucher was cancelled.
    QCoro::Task<bool> cancelQueued(QString remoteId, QString userId, QString companyGuid);
    QCoro::Task<> markPosted(QString remoteId, QString companyGuid, std::optional<QString> tallyVoucherId,
                             QString userId);
    QCoro::Task<> markFailed(QString remoteId, QString errorMessage, QString companyGuid, QString userId);
    // Gives back what the device claimed for the user and could not keep: "fetched" rows become
    // "queued" again. Returns how many did.
    QCoro::Task<qint64> returnToQueue(QStringList remoteIds, QString deviceId, QString userId);

    // Statements sent so far (the benchmark's figure).
    qint64 statementCount() const { return m_statements; }
    // Forgets the connection and the legacy flag (tests point the settings elsewhere).
    QCoro::Task<> resetForTest();

    static std::optional<QString> _schemaForCompanyOrNull(const QString &companyGuid);
    // Fails with std::invalid_argument "companyGuid is malformed: " + the text.
    static QString _schemaForCompany(const QString &companyGuid);

private:
    QCoro::Task<std::shared_ptr<PgConnection>> _open();
    QCoro::Task<> _closeQuietly();
    QCoro::Task<PgResult> _exec(std::shared_ptr<PgConnection> connection, QString sql,
                                QHash<QString, CloudValue> values = {});
    QCoro::Task<> _ensurePendingVoucherTable(std::shared_ptr<PgConnection> connection, QString schema);
    QCoro::Task<> _migrateLegacyUserDataQueue(std::shared_ptr<PgConnection> connection);
    QCoro::Task<QStringList> _pendingVoucherSchemas(std::shared_ptr<PgConnection> connection);
    QCoro::Task<std::vector<PendingVoucherRow>>
    _fetchQueuedFromSchema(std::shared_ptr<PgConnection> connection, QString schema, QString deviceId,
                           QString userId);
    QCoro::Task<std::vector<PendingVoucherRow>> _listForUserInSchema(std::shared_ptr<PgConnection> connection,
                                                                     QString schema, QString userId);
    QCoro::Task<> _markInSchema(QString remoteId, QString companyGuid, QString userId, QString assignments,
                                QHash<QString, CloudValue> values);

    std::shared_ptr<PgConnection> m_connection;
    bool m_legacyMoved = false;
    qint64 m_statements = 0;
};

} // namespace zuvo
