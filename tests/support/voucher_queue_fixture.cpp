/*
 * Runs voucher queue tests against a real PostgreSQL. start() points the settings at the cluster,
 * resets the service's instance and opens a separate connection, m_admin, which query() and the
 * helpers built on it use. enqueue() goes through the service instead, so a test can write by one
 * path and check by the other. The schema of each GUID handed out is kept in m_schemas for
 * finish() to drop. Nothing that reaches query() may run before start() has returned true.
 */
#include "support/voucher_queue_fixture.h"

#include "services/cloud/cloud_db_settings.h"
#include "services/vouchers/cloud_voucher_queue_service.h"
#include "support/pg_test_settings.h"
#include "support/test_env.h"
#include "utils/log.h"
#include "utils/wait_for.h"

#include <QRandomGenerator>
#include <QUuid>

namespace zuvo::test {

bool VoucherQueueFixture::start()
{
    if (pgDsn().isEmpty())
        return false;
    useDsn(pgDsn());
    zuvo::waitFor(CloudVoucherQueueService::instance().resetForTest());
    m_admin = zuvo::waitFor(PgConnection::open(CloudDbSettings::fromDeployment()));
    return true;
}

void VoucherQueueFixture::finish()
{
    // Without a connection there is nothing to drop, so finish() may follow a start() that
    // returned false; a second finish() also ends here, since the first one resets m_admin.
    if (!m_admin)
        return;
    for (const QString &schema : m_schemas) {
        // Each drop is tried on its own, so one failure is logged and the remaining schemas are
        // still dropped.
        try {
            query(QStringLiteral("DROP SCHEMA IF EXISTS ") + schema + QStringLiteral(" CASCADE"));
        } catch (const std::exception &e) {
            log::line("[TEST] ",
                      QStringLiteral("could not drop ") + schema + QStringLiteral(": ") + e.what());
        }
    }
    m_schemas.clear();
    zuvo::waitFor(CloudVoucherQueueService::instance().resetForTest());
    zuvo::waitFor(m_admin->close());
    m_admin.reset();
}

QString VoucherQueueFixture::newCompanyGuid(bool upperCase)
{
    QString guid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    guid = upperCase ? guid.toUpper() : guid.toLower();
    // The schema is noted as soon as the GUID is handed out, so finish() drops it even if the test
    // stops midway.
    m_schemas << *CloudVoucherQueueService::_schemaForCompanyOrNull(guid);
    return guid;
}

QString VoucherQueueFixture::newUserId()
{
    // bounded() gives 0 to 999,999,999, so the id runs from 1,000,000,000 to 1,999,999,999: ten
    // digits, and within a signed 32-bit integer.
    return QString::number(QRandomGenerator::global()->bounded(1'000'000'000) + 1'000'000'000LL);
}

VoucherQueuePayload VoucherQueueFixture::journal(double amount, const QString &narration)
{
    VoucherQueuePayload p;
    p.voucher_type_guid = QStringLiteral("vt-journal");
    p.date = QStringLiteral("20250405");
    if (!narration.isEmpty())
        p.narration = narration;
    // Both lines carry the same unsigned amount and the flag tells the sides apart: journal(100)
    // gives led-a 100 with true and led-b 100 with false.
    p.entries = {{QStringLiteral("led-a"), true, amount, {}}, {QStringLiteral("led-b"), false, amount, {}}};
    return p;
}

VoucherQueuePayload VoucherQueueFixture::itemsOnlyInvoice()
{
    VoucherQueuePayload p;
    p.voucher_type_guid = QStringLiteral("vt-sales");
    p.date = QStringLiteral("20250406");
    p.sales_ledger_guid = QStringLiteral("led-sales");
    p.items = {{QStringLiteral("item-1"), QString(), 2.0, 125.0}};
    return p;
}

QString VoucherQueueFixture::enqueue(const QString &companyGuid, const QString &userId,
                                     const VoucherQueuePayload &payload)
{
    PendingVoucher v{QUuid::createUuid().toString(QUuid::WithoutBraces), userId, companyGuid, payload};
    return zuvo::waitFor(CloudVoucherQueueService::instance().enqueue(v));
}

std::vector<QStringList> VoucherQueueFixture::query(const QString &sql, std::vector<CloudValue> params)
{
    const PgResult r = zuvo::waitFor(m_admin->exec(sql, std::move(params)));
    std::vector<QStringList> rows;
    for (size_t i = 0; i < r.rows.size(); ++i) {
        QStringList row;
        // A NULL becomes the text "<null>", which keeps it apart from an empty string.
        for (int c = 0; c < r.columns.size(); ++c)
            row << (r.isNull(i, c) ? QStringLiteral("<null>") : r.text(i, c));
        rows.push_back(row);
    }
    return rows;
}

QString VoucherQueueFixture::scalar(const QString &sql, std::vector<CloudValue> params)
{
    const auto rows = query(sql, std::move(params));
    // No row gives an empty string, as an empty value does, while a NULL column gives "<null>".
    return rows.empty() || rows.front().isEmpty() ? QString() : rows.front().front();
}

QString VoucherQueueFixture::column(const QString &companyGuid, const QString &remoteId,
                                    const QString &column)
{
    // Schema and column names are joined into the text because a placeholder can stand only for a
    // value; the remote id is bound.
    return scalar(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") +
                      CloudVoucherQueueService::_schemaForCompany(companyGuid) +
                      QStringLiteral(".pending_vouchers WHERE remote_id = $1"),
                  {remoteId});
}

void VoucherQueueFixture::setStatus(const QString &companyGuid, const QString &remoteId,
                                    const QString &status, const QString &extraAssignments)
{
    // Extra assignments go in as raw SQL after the status: "a = 1" gives "SET status = $1, a = 1
    // WHERE ...". An unknown remote id updates no row and raises no error.
    query(QStringLiteral("UPDATE ") + CloudVoucherQueueService::_schemaForCompany(companyGuid) +
              QStringLiteral(".pending_vouchers SET status = $1") +
              (extraAssignments.isEmpty() ? QString() : QStringLiteral(", ") + extraAssignments) +
              QStringLiteral(" WHERE remote_id = $2"),
          {status, remoteId});
}

} // namespace zuvo::test
