#pragma once
// The audit trail the sync keeps in each company's schema: one sync_runs row per run, and one
// voucher_audit_events row per voucher a run found new, edited, cancelled, restored or deleted,
// with the before-image of each deleted voucher in voucher_snapshots.
//
// An incremental run's row stays "running" while it pushes. The schema's statement triggers on
// vouchers compare each pushed row with the row it replaces and write the events in the same
// statement, so no pushed change goes unrecorded, even when the run fails later; the deletion
// sweep writes its events and snapshots in the transaction that removes the rows. A full run
// writes its baseline at the end, in one INSERT … SELECT.

#include "services/cloud/cloud_database.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace zuvo {

class AuditTrailWriter
{
public:
    // The device's local wall-clock time, "YYYY-MM-DD HH:MM:SS", from Clock::instance().
    static QString arrivalTime();

    // Opens an incremental run starting after `fromAlterId`; an earlier run still "running" was cut
    // off and is closed "failed" first. Gives the run's id.
    static QCoro::Task<qint64> beginRun(CloudDatabase &db, CompanySchema schema, qint64 fromAlterId);
    // Closes the run with its status and its counts from its events; bumps its alter_id, so the
    // books copy's refresh picks the row up again.
    static QCoro::Task<> completeRun(CloudDatabase &db, CompanySchema schema, qint64 runId, QString status);
    // The full run's baseline: the run (is_baseline 1, from_alter_id 0, completed) and one "NEW" per
    // voucher. Every incremental run is written is_baseline 0.
    static QCoro::Task<> recordBaseline(CloudDatabase &db, CompanySchema schema, QString startedAt);

    // The statement that records the vouchers named by $1 (a text array) as deleted, with their
    // before-images, when a run is open; placed before the rows go, in their transaction.
    static QString deletionStatement(const CompanySchema &schema);
    // The schema's trigger function and triggers on vouchers (idempotent).
    static QStringList triggerStatements(const QString &schema);
};

} // namespace zuvo
