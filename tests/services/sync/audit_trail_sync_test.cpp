// The audit trail the sync records, through the Tally simulator and the test cluster: the full
// run's baseline, an incremental run's events for vouchers altered, added, deleted (gone from the
// exports, or left in them as tombstones), cancelled and restored in Tally, the deleted vouchers'
// before-images, a run over a cloud copy with no vouchers, and a run that fails part-way.

#include "services/cloud/audit_trail_writer.h"
#include "services/cloud/aws_sync_service.h"
#include "services/sync/sync_service.h"
#include "sync_fixture.h"
#include "utils/wait_for.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace zuvo;

namespace {

class AuditTrailSync : public test::SyncFixture
{
protected:
    AuditTrailSync() { m_ownSharedBooks = true; } // the tests change the books they start from

    Json change(const char *what, Json body)
    {
        body["company"] = m_company.toStdString();
        return control("POST", std::string("/_sim/") + what, body.dump());
    }

    static QStringList guidsOf(const Json &list)
    {
        QStringList out;
        for (const Json &v : list)
            out << QString::fromStdString(v["guid"].get<std::string>());
        return out;
    }

    QString schema() const { return AwsSyncService::_getSchemaName(m_guid); }
    QString table(const char *name) const { return schema() + QLatin1Char('.') + QLatin1String(name); }

    void fullSync()
    {
        selectCompany();
        SyncService sync;
        zuvo::waitFor(sync.syncAllData({}));
        ASSERT_FALSE(m_log.empty());
        ASSERT_EQ(m_log.back().status, "OK") << m_log.back().notes.toStdString();
        m_log.clear();
    }

    // The books in the cloud as a full sync of them leaves it: the program's first such test syncs
    // them, the others start from the cloud it kept.
    void syncedBooks()
    {
        selectCompany();
        if (restoreKeptCloud())
            return;
        fullSync();
        keepCloud();
    }

    // The newest run's events, voucher GUID to event.
    QMap<QString, QString> newestRunEvents()
    {
        const PgResult r =
            exec(QStringLiteral("SELECT voucher_guid, event FROM %1 WHERE sync_run_id = (SELECT "
                                "max(id) FROM %2) ORDER BY id")
                     .arg(table("voucher_audit_events"), table("sync_runs")));
        QMap<QString, QString> out;
        for (size_t i = 0; i < r.rows.size(); ++i) {
            EXPECT_FALSE(out.contains(r.text(i, 0))) << "two events for " << r.text(i, 0).toStdString();
            out.insert(r.text(i, 0), r.text(i, 1));
        }
        return out;
    }

    // Posting vouchers of the cloud that none of `taken` names, oldest first.
    QStringList otherVouchers(int n, const QStringList &taken)
    {
        const PgResult r =
            exec(QStringLiteral("SELECT v.voucher_guid FROM %1 v WHERE EXISTS (SELECT 1 FROM %2 l "
                                "WHERE l.voucher_guid = v.voucher_guid) AND v.is_cancelled = 0 "
                                "ORDER BY v.id")
                     .arg(table("vouchers"), table("voucher_ledger_entries")));
        QStringList out;
        for (size_t i = 0; i < r.rows.size() && out.size() < n; ++i)
            if (!taken.contains(r.text(i, 0)))
                out << r.text(i, 0);
        return out;
    }

    QString stamp(const char *name)
    {
        return scalar(QStringLiteral("SELECT writes FROM %1.books_stamp WHERE table_name = '%2'")
                          .arg(schema(), QLatin1String(name)));
    }
};

TEST_F(AuditTrailSync, AFullSyncWritesOneBaselineRunWithOneNewEventPerVoucher)
{
    fullSync();
    const PgResult runs =
        exec(QStringLiteral("SELECT from_alter_id, status, vouchers_new, vouchers_edited, vouchers_deleted, "
                            "length(started_at) FROM %1")
                 .arg(table("sync_runs")));
    ASSERT_EQ(runs.rows.size(), 1u);
    const QString vouchers = QString::number(count(QStringLiteral("vouchers")));
    EXPECT_EQ(runs.text(0, 0), "0");
    EXPECT_EQ(runs.text(0, 1), "completed");
    EXPECT_EQ(runs.text(0, 2), vouchers);
    EXPECT_EQ(runs.text(0, 3) + runs.text(0, 4), "00");
    EXPECT_EQ(runs.text(0, 5), "19"); // "YYYY-MM-DD HH:MM:SS", the device's wall clock
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(DISTINCT voucher_guid) FROM %1 WHERE event = 'NEW'")
                         .arg(table("voucher_audit_events"))),
              vouchers);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table("voucher_audit_events"))), vouchers);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM %1 e JOIN %2 v ON v.voucher_guid = e.voucher_guid "
                                    "WHERE e.voucher_date = v.date")
                         .arg(table("voucher_audit_events"), table("vouchers"))),
              vouchers);
    // Tally gives a voucher no amount of its own: the trail's is the gross of its lines.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM %1 e WHERE e.amount_after > 0")
                         .arg(table("voucher_audit_events"))),
              scalar(QStringLiteral("SELECT count(DISTINCT voucher_guid) FROM %1 WHERE amount <> 0")
                         .arg(table("voucher_ledger_entries"))));
}

TEST_F(AuditTrailSync, AnIncrementalRunRecordsOneEventPerChangedVoucherOfTheRightKind)
{
    // Cancelled before the first sync, so that it can be restored after it.
    const QString restored = guidsOf(change("cancel", {{"count", 1}, {"salt", 21}})["cancelled"]).value(0);
    ASSERT_FALSE(restored.isEmpty());
    fullSync();
    const QString fromAlterId = scalar(QStringLiteral("SELECT max(alter_id) FROM %1").arg(table("vouchers")));
    const QString eventStamp = stamp("voucher_audit_events"), runStamp = stamp("sync_runs");

    const QStringList altered = guidsOf(change("alter", {{"count", 4}, {"salt", 3}})["altered"]);
    const QStringList added = guidsOf(change("add", {{"count", 3}, {"salt", 5}})["added"]);
    const QStringList taken = altered + added + QStringList{restored};
    const QStringList deleted = otherVouchers(2, taken);
    const QStringList cancelled = otherVouchers(4, taken + deleted).mid(2);
    const QStringList unchanged = otherVouchers(5, taken + deleted + cancelled).mid(4);
    ASSERT_EQ(deleted.size() + cancelled.size() + unchanged.size(), 5);
    change("delete",
           {{"guids", Json(std::vector<std::string>{deleted[0].toStdString(), deleted[1].toStdString()})}});
    change(
        "cancel",
        {{"guids", Json(std::vector<std::string>{cancelled[0].toStdString(), cancelled[1].toStdString()})}});
    change("restore", {{"guids", Json::array({restored.toStdString()})}});
    // Cancelled and restored again before the sync: it comes back with a new alteration number and
    // nothing else changed.
    change("cancel", {{"guids", Json::array({unchanged[0].toStdString()})}});
    change("restore", {{"guids", Json::array({unchanged[0].toStdString()})}});

    SyncService sync;
    zuvo::waitFor(sync.syncIncrementalData({}));
    ASSERT_EQ(m_log.size(), 1u);
    ASSERT_EQ(m_log[0].status, "OK") << m_log[0].notes.toStdString();

    QMap<QString, QString> expected;
    for (const QString &g : altered)
        expected[g] = "EDITED";
    for (const QString &g : added)
        expected[g] = "NEW";
    for (const QString &g : deleted)
        expected[g] = "DELETED";
    for (const QString &g : cancelled)
        expected[g] = "CANCELLED";
    expected[restored] = "RESTORED";
    EXPECT_EQ(newestRunEvents(), expected);

    const PgResult run = exec(QStringLiteral("SELECT from_alter_id, status, vouchers_new, vouchers_edited, "
                                             "vouchers_deleted FROM %1 ORDER BY id DESC LIMIT 1")
                                  .arg(table("sync_runs")));
    EXPECT_EQ(run.text(0, 0), fromAlterId);
    EXPECT_EQ(run.text(0, 1), "completed");
    EXPECT_EQ(run.text(0, 2), "3");
    EXPECT_EQ(run.text(0, 3), "7"); // 4 edited, 2 cancelled, 1 restored
    EXPECT_EQ(run.text(0, 4), "2");

    // An alteration carries the old and the new amount and narration.
    const PgResult edit =
        exec(QStringLiteral("SELECT changed_fields::jsonb->'gross_amount'->>'old', amount_before, "
                            "changed_fields::jsonb->'gross_amount'->>'new', amount_after, "
                            "changed_fields::jsonb->'narration'->>'new', backdated_days >= 0 FROM %1 WHERE "
                            "voucher_guid = '%2' AND event = 'EDITED'")
                 .arg(table("voucher_audit_events"), altered[0]));
    ASSERT_EQ(edit.rows.size(), 1u);
    EXPECT_EQ(edit.text(0, 0).toDouble(), edit.text(0, 1).toDouble());
    EXPECT_EQ(edit.text(0, 2).toDouble(), edit.text(0, 3).toDouble());
    EXPECT_NE(edit.text(0, 1), edit.text(0, 3));
    EXPECT_TRUE(edit.text(0, 4).endsWith(QLatin1String("(revised 1)"))) << edit.text(0, 4).toStdString();
    EXPECT_EQ(edit.text(0, 5), "t");

    // Each deleted voucher's image keeps its row and all its lines, as the cloud held them.
    const PgResult images = exec(
        QStringLiteral("SELECT e.voucher_guid, s.voucher_json::jsonb->>'voucher_guid', "
                       "jsonb_array_length(s.voucher_json::jsonb->'ledger_entries'), "
                       "s.voucher_json::jsonb ? 'narration', e.amount_before IS NOT NULL FROM %1 e JOIN %2 s "
                       "ON s.event_id = e.id WHERE e.event = 'DELETED' ORDER BY e.voucher_guid")
            .arg(table("voucher_audit_events"), table("voucher_snapshots")));
    ASSERT_EQ(images.rows.size(), 2u);
    for (size_t i = 0; i < images.rows.size(); ++i) {
        EXPECT_EQ(images.text(i, 0), images.text(i, 1));
        EXPECT_GE(images.text(i, 2).toInt(), 2);
        EXPECT_EQ(images.text(i, 3), "t");
        EXPECT_EQ(images.text(i, 4), "t");
    }
    EXPECT_NE(stamp("voucher_audit_events"), eventStamp);
    EXPECT_NE(stamp("sync_runs"), runStamp);

    // Nothing changed since: the next run records no event and still logs its run.
    zuvo::waitFor(sync.syncIncrementalData({}));
    EXPECT_TRUE(newestRunEvents().isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table("sync_runs"))), "3");
}

// Some Tally releases keep a deleted voucher in every export, ISDELETED Yes and no postings, and go
// on listing its GUID: the sync takes the tombstone as the deletion it is.
TEST_F(AuditTrailSync, ATombstoneInTallysExportIsADeletionWithItsBeforeImage)
{
    // One deleted before the first sync: the full copy never takes it in.
    const Json before = change("delete", {{"count", 1}, {"salt", 41}, {"tombstone", true}});
    const QString neverStored = guidsOf(before["deleted"]).value(0);
    ASSERT_FALSE(neverStored.isEmpty());
    fullSync();
    EXPECT_EQ(count(QStringLiteral("vouchers")), before["vouchers"].get<qint64>());
    const auto held = [this](const QStringList &guids) {
        return scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE voucher_guid IN ('%2')")
                          .arg(table("vouchers"), guids.join(QStringLiteral("', '"))));
    };
    EXPECT_EQ(held({neverStored}), "0");

    const QStringList tombstoned = otherVouchers(2, {});
    ASSERT_EQ(tombstoned.size(), 2);
    change(
        "delete",
        {{"guids", Json(std::vector<std::string>{tombstoned[0].toStdString(), tombstoned[1].toStdString()})},
         {"tombstone", true}});
    const QStringList gone = otherVouchers(1, tombstoned);
    change("delete", {{"guids", Json::array({gone[0].toStdString()})}});

    SyncService sync;
    zuvo::waitFor(sync.syncIncrementalData({}));
    ASSERT_EQ(m_log.size(), 1u);
    ASSERT_EQ(m_log[0].status, "OK") << m_log[0].notes.toStdString();
    QMap<QString, QString> expected{{gone[0], "DELETED"}};
    for (const QString &g : tombstoned)
        expected[g] = "DELETED";
    EXPECT_EQ(newestRunEvents(), expected);
    EXPECT_EQ(held(tombstoned + gone), "0");
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE voucher_guid IN ('%2')")
                         .arg(table("voucher_ledger_entries"), tombstoned.join(QStringLiteral("', '")))),
              "0");
    // The before-image is the voucher as the cloud held it, lines and all, not the bare tombstone.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM %1 e JOIN %2 s ON s.event_id = e.id WHERE "
                                    "e.voucher_guid IN ('%3') AND "
                                    "jsonb_array_length(s.voucher_json::jsonb->'ledger_entries') >= 2 AND "
                                    "e.amount_before > 0")
                         .arg(table("voucher_audit_events"), table("voucher_snapshots"),
                              tombstoned.join(QStringLiteral("', '")))),
              "2");
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT vouchers_deleted || ' ' || status FROM %1 ORDER BY id DESC LIMIT 1")
                   .arg(table("sync_runs"))),
        "3 completed");

    // The tombstones come again with the next run's changes; there is nothing left to remove.
    zuvo::waitFor(sync.syncIncrementalData({}));
    EXPECT_TRUE(newestRunEvents().isEmpty());
    EXPECT_EQ(count(QStringLiteral("vouchers")), before["vouchers"].get<qint64>() - 3);
}

// A company whose cloud copy holds no voucher (its books were empty when first synced) starts its
// next run from alteration 0; that run is no baseline and records what it brings.
TEST_F(AuditTrailSync, ARunFromAnEmptyCopyRecordsEveryVoucherItBrings)
{
    syncedBooks();
    for (const char *name : {"voucher_ledger_entries", "voucher_inventory_entries",
                             "voucher_batch_allocations", "voucher_bill_allocations", "vouchers"})
        exec(QStringLiteral("DELETE FROM %1").arg(table(name)));
    const QString baselineEvents =
        scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table("voucher_audit_events")));

    SyncService sync;
    zuvo::waitFor(sync.syncIncrementalData({}));
    ASSERT_EQ(m_log.size(), 1u);
    ASSERT_EQ(m_log[0].status, "OK") << m_log[0].notes.toStdString();
    const QString vouchers = QString::number(count(QStringLiteral("vouchers")));
    ASSERT_NE(vouchers, "0");
    EXPECT_EQ(scalar(QStringLiteral("SELECT from_alter_id || ' ' || status || ' ' || vouchers_new FROM %1 "
                                    "ORDER BY id DESC LIMIT 1")
                         .arg(table("sync_runs"))),
              "0 completed " + vouchers);
    const QMap<QString, QString> events = newestRunEvents();
    EXPECT_EQ(QString::number(events.size()), vouchers);
    EXPECT_EQ(events.values().count(QStringLiteral("NEW")), events.size());
    // The baseline's own events stay with the baseline.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE sync_run_id = (SELECT min(id) FROM %2)")
                         .arg(table("voucher_audit_events"), table("sync_runs"))),
              baselineEvents);
}

TEST_F(AuditTrailSync, ARunThatFailsAfterItsVouchersKeepsTheirEventsAndIsMarkedFailed)
{
    syncedBooks();
    const QStringList added = guidsOf(change("add", {{"count", 2}, {"salt", 9}})["added"]);
    // The deletion check's list comes after the changed vouchers are written.
    control(
        "POST", "/_sim/faults",
        Json{{"faults", Json::array({Json{{"kind", "status"}, {"match", "VoucherGUIDs"}, {"count", 20}}})}}
            .dump());
    SyncService sync;
    EXPECT_ANY_THROW(zuvo::waitFor(sync.syncIncrementalData({})));
    control("DELETE", "/_sim/faults");

    EXPECT_EQ(scalar(QStringLiteral("SELECT status || ' ' || vouchers_new FROM %1 ORDER BY id DESC LIMIT 1")
                         .arg(table("sync_runs"))),
              "failed 2");
    const QMap<QString, QString> events = newestRunEvents();
    EXPECT_EQ(QStringList(events.keys()), [&] {
        QStringList sorted = added;
        sorted.sort();
        return sorted;
    }());
    // The next run starts after the vouchers that reached the cloud: it records them no second time.
    zuvo::waitFor(sync.syncIncrementalData({}));
    EXPECT_TRUE(newestRunEvents().isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE event = 'NEW' AND sync_run_id > (SELECT "
                                    "min(id) FROM %2)")
                         .arg(table("voucher_audit_events"), table("sync_runs"))),
              "2");
}

// Tally moves a voucher to another date in an alteration; the simulator keeps its vouchers on their
// days, so the row is written here as the voucher writer writes it, inside an open run.
TEST_F(AuditTrailSync, AMovedDateKeepsTheDateBeforeAndALinkingUpdateRecordsNothing)
{
    syncedBooks();
    auto &cloud = AwsSyncService::instance();
    const CompanySchema target = zuvo::waitFor(cloud.readyCompanySchema(m_guid));
    const qint64 run = zuvo::waitFor(AuditTrailWriter::beginRun(cloud, target, 1));
    const QString guid = otherVouchers(1, {}).value(0);
    const QString was =
        scalar(QStringLiteral("SELECT date FROM %1 WHERE voucher_guid = '%2'").arg(table("vouchers"), guid));
    exec(QStringLiteral("UPDATE %1 SET date = '20240101' WHERE voucher_guid = '%2'")
             .arg(table("vouchers"), guid));
    // A reference linking pass rewrites rows without changing what the trail compares.
    exec(QStringLiteral("UPDATE %1 SET party_ledger_guid = party_ledger_guid").arg(table("vouchers")));
    zuvo::waitFor(AuditTrailWriter::completeRun(cloud, target, run, QStringLiteral("completed")));

    const PgResult e =
        exec(QStringLiteral("SELECT voucher_guid, event, voucher_date, voucher_date_before, "
                            "changed_fields::jsonb->'date'->>'old', changed_fields::jsonb->'date'->>'new' "
                            "FROM %1 WHERE sync_run_id = %2")
                 .arg(table("voucher_audit_events"))
                 .arg(run));
    ASSERT_EQ(e.rows.size(), 1u);
    EXPECT_EQ(e.text(0, 0), guid);
    EXPECT_EQ(e.text(0, 1), "EDITED");
    EXPECT_EQ(e.text(0, 2), "20240101");
    EXPECT_EQ(e.text(0, 3), was);
    EXPECT_EQ(e.text(0, 4), was);
    EXPECT_EQ(e.text(0, 5), "20240101");
    EXPECT_EQ(scalar(QStringLiteral("SELECT vouchers_edited || ' ' || status FROM %1 WHERE id = %2")
                         .arg(table("sync_runs"))
                         .arg(run)),
              "1 completed");
}

} // namespace
