// zuvo-sync over books that run three months past today: the full sync holds every voucher the
// simulator lists, post-dated ones too; an incremental run catches every kind of change, a voucher
// an earlier full sync left out whatever its alteration number, and moves a re-dated voucher in place;
// a run with nothing changed fetches nothing; a run into a copy with no vouchers is no baseline.

#include "services/cloud/aws_sync_service.h"
#include "sync_cli_fixture.h"
#include "utils/clock.h"
#include "utils/wait_for.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace zuvo;

namespace {

class BooksAheadCli : public test::SyncCliFixture
{
protected:
    void SetUp() override
    {
        m_simArgs = QStringList{"--months-ahead", "3"};
        m_vouchers = 400;
        SyncCliFixture::SetUp();
    }

    QString table(const char *name) const
    {
        return AwsSyncService::_getSchemaName(m_guid) + QLatin1Char('.') + QLatin1String(name);
    }

    static QString ymd(const QDate &d) { return d.toString(QStringLiteral("yyyyMMdd")); }
    static QDate firstOfThisMonth()
    {
        const QDate today = QDate::currentDate();
        return QDate(today.year(), today.month(), 1);
    }
    // Vouchers of the cloud dated after the current month.
    qint64 postDated()
    {
        return scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE date > '%2'")
                          .arg(table("vouchers"), ymd(firstOfThisMonth().addMonths(1).addDays(-1))))
            .toLongLong();
    }
    // The cloud's first voucher dated in [from, to], as (GUID, row id).
    std::pair<QString, QString> voucherIn(const QDate &from, const QDate &to, const QStringList &taken)
    {
        const PgResult r =
            exec(QStringLiteral("SELECT voucher_guid, id FROM %1 WHERE date BETWEEN '%2' AND '%3' "
                                "AND is_cancelled = 0 ORDER BY id")
                     .arg(table("vouchers"), ymd(from), ymd(to)));
        for (size_t i = 0; i < r.rows.size(); ++i)
            if (!taken.contains(r.text(i, 0)))
                return {r.text(i, 0), r.text(i, 1)};
        ADD_FAILURE() << "no voucher from " << ymd(from).toStdString() << " to " << ymd(to).toStdString();
        return {};
    }
    void run(const QStringList &extra)
    {
        const test::CliRun r = runCli(kPassword, extra);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString() << r.out.right(3000).toStdString();
    }
    void incremental() { run({"--incremental", "--company", m_company}); }
    // The voucher fetches (by GUID) Tally served since the log was cleared.
    int voucherBatches()
    {
        int n = 0;
        for (const Json &r : control("GET", "/_sim/requests")["requests"])
            n += r["label"].get<std::string>() == "VoucherBatch" ? 1 : 0;
        return n;
    }
    QString digest(const char *name)
    {
        return scalar(
            QStringLiteral("SELECT count(*) || ':' || COALESCE(md5(string_agg(t::text, '|' ORDER BY "
                           "t::text)), '') FROM %1 t")
                .arg(table(name)));
    }
    // An incremental run with nothing changed in Tally fetches no voucher and changes no row.
    void expectQuietIncremental()
    {
        const QString vouchers = digest("vouchers"), lines = digest("voucher_ledger_entries");
        control("DELETE", "/_sim/requests");
        incremental();
        EXPECT_EQ(voucherBatches(), 0);
        EXPECT_EQ(digest("vouchers"), vouchers);
        EXPECT_EQ(digest("voucher_ledger_entries"), lines);
    }
};

TEST_F(BooksAheadCli, AFullSyncHoldsEveryVoucherThroughTheBooksEndAndANextRunFetchesNothing)
{
    run({"--company", m_company});
    expectCloudEqualsBooks();
    EXPECT_GT(postDated(), 0) << "the books run three months past today";
    expectQuietIncremental();
    expectCloudEqualsBooks();
}

TEST_F(BooksAheadCli, AnIncrementalRunCatchesEveryKindOfChange)
{
    run({"--company", m_company});
    const QDate month = firstOfThisMonth();
    const QString company = m_company;

    // A post-dated voucher with a low alteration number that an earlier full sync left out: the
    // cloud lacks it, and nothing altered it since.
    QStringList taken;
    const auto [leftOut, leftOutId] = voucherIn(month.addMonths(2), month.addMonths(3).addDays(-1), taken);
    taken << leftOut;
    zuvo::waitFor(AwsSyncService::instance().deleteVoucherModels({leftOut}, m_guid));
    ASSERT_EQ(scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE voucher_guid = '%2'")
                         .arg(table("vouchers"), leftOut)),
              "0");

    struct Redate
    {
        const char *what;
        QDate from, to; // where the voucher is picked
        int days;
    };
    const Redate redates[] = {
        {"into the next month", month.addMonths(-6), month.addMonths(-5).addDays(-1), 35},
        {"from the past to after today", month.addMonths(-2), month.addMonths(-1).addDays(-1), 100},
        {"from ahead into the past", month.addMonths(1), month.addMonths(2).addDays(-1), -200},
        {"back a year", month.addMonths(-10), month.addMonths(-9).addDays(-1), -365},
    };
    struct Moved
    {
        const char *what;
        QString guid, id, date;
    };
    std::vector<Moved> moved;
    for (const Redate &r : redates) {
        const auto [guid, id] = voucherIn(r.from, r.to, taken);
        taken << guid;
        const Json answer = control("POST", "/_sim/redate",
                                    Json{{"company", company.toStdString()},
                                         {"guids", Json::array({guid.toStdString()})},
                                         {"days", r.days}}
                                        .dump());
        moved.push_back(
            {r.what, guid, id, QString::fromStdString(answer["redated"][0]["date"].get<std::string>())});
    }
    const auto [deleted, deletedId] = voucherIn(month.addMonths(-4), month.addMonths(-3).addDays(-1), taken);
    control("POST", "/_sim/delete",
            Json{{"company", company.toStdString()}, {"guids", Json::array({deleted.toStdString()})}}.dump());
    control("POST", "/_sim/delete",
            Json{{"company", company.toStdString()}, {"count", 2}, {"salt", 5}}.dump());
    control("POST", "/_sim/add", Json{{"company", company.toStdString()}, {"count", 3}, {"salt", 7}}.dump());
    control("POST", "/_sim/alter",
            Json{{"company", company.toStdString()}, {"count", 4}, {"salt", 11}}.dump());

    incremental();
    expectCloudEqualsBooks();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE voucher_guid = '%2'")
                         .arg(table("vouchers"), leftOut)),
              "1")
        << "the voucher the full sync left out";
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE voucher_guid = '%2'")
                         .arg(table("vouchers"), deleted)),
              "0");
    // A re-dated voucher is the same row with its new date, never a deletion and a new row.
    for (const Moved &m : moved) {
        SCOPED_TRACE(m.what);
        EXPECT_EQ(scalar(QStringLiteral("SELECT id || ' ' || date FROM %1 WHERE voucher_guid = '%2'")
                             .arg(table("vouchers"), m.guid)),
                  m.id + QLatin1Char(' ') + m.date);
        EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(event, ',') FROM %1 WHERE voucher_guid = '%2' AND "
                                        "sync_run_id = (SELECT max(id) FROM %3)")
                             .arg(table("voucher_audit_events"), m.guid, table("sync_runs"))),
                  "EDITED");
    }
    expectQuietIncremental();
}

// A copy with no vouchers (its books were empty when first synced): the run that brings them is an
// incremental run, no baseline, so its events are the audit log's to show.
TEST_F(BooksAheadCli, AnIncrementalRunIntoAnEmptyCopyIsNoBaseline)
{
    run({"--company", m_company});
    for (const char *name : {"voucher_ledger_entries", "voucher_inventory_entries",
                             "voucher_batch_allocations", "voucher_bill_allocations", "vouchers"})
        exec(QStringLiteral("DELETE FROM %1").arg(table(name)));
    incremental();
    expectCloudEqualsBooks();
    const qint64 vouchers = count(QStringLiteral("vouchers"));
    EXPECT_EQ(scalar(QStringLiteral(
                         "SELECT string_agg(is_baseline || ' ' || from_alter_id || ' ' || status || ' ' || "
                         "vouchers_new, ',' ORDER BY id) FROM %1")
                         .arg(table("sync_runs"))),
              QStringLiteral("1 0 completed %1,0 0 completed %1").arg(vouchers));
}

} // namespace
