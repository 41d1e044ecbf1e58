#pragma once
// The cloud voucher queue over the test cluster: fresh company GUIDs and a user of its own per
// test (other test programs use the same cluster at the same time), sample payloads, and direct
// statements for what a test sets up or checks behind the service's back.

#include "models/voucher_queue/pending_voucher.h"
#include "services/cloud/pg_connection.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace zuvo::test {

class VoucherQueueFixture
{
public:
    // Points the deployment settings at the test cluster; false when none runs.
    bool start();
    // Drops every company schema handed out.
    void finish();

    QString newCompanyGuid(bool upperCase = false);
    // A decimal user id no other test uses.
    static QString newUserId();

    // A balanced journal of the amount (debit first), or an invoice of one item and no entries.
    static VoucherQueuePayload journal(double amount, const QString &narration = QString());
    static VoucherQueuePayload itemsOnlyInvoice();

    // Queues through the service (the instance), returning the remote id.
    QString enqueue(const QString &companyGuid, const QString &userId, const VoucherQueuePayload &payload);

    std::vector<QStringList> query(const QString &sql, std::vector<CloudValue> params = {});
    QString scalar(const QString &sql, std::vector<CloudValue> params = {});
    // A column of the row with that remote id, in the company's queue.
    QString column(const QString &companyGuid, const QString &remoteId, const QString &column);
    // Sets a row's status behind the service (the desktop's claim, another writer's "posting").
    void setStatus(const QString &companyGuid, const QString &remoteId, const QString &status,
                   const QString &extraAssignments = QString());

private:
    std::shared_ptr<PgConnection> m_admin;
    QStringList m_schemas;
};

} // namespace zuvo::test
