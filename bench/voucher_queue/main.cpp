// The cloud voucher queue over many company schemas: the phone's listing (one statement per queue
// schema), two desktops claiming at once, and a cancel. The reference is one UNION ALL statement
// that lists the same rows.
//
//   bench_voucher_queue --dsn "host=... user=... password=... sslrootcert=..." [--schemas 200] [--vouchers
//   10]

#include "services/cloud/cloud_db_settings.h"
#include "services/vouchers/cloud_voucher_queue_service.h"
#include "support/pg_test_settings.h"
#include "utils/log.h"
#include "utils/wait_for.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSet>
#include <QUuid>
#include <algorithm>
#include <cstdio>

using namespace zuvo;

namespace {

// The two entries carry the same amount with opposite flags, so the journal balances. For n = 7
// both are 107.0.
VoucherQueuePayload journal(int n)
{
    VoucherQueuePayload p;
    p.voucher_type_guid = QStringLiteral("vt-journal");
    p.date = QStringLiteral("20250405");
    p.narration = QStringLiteral("bench voucher %1").arg(n);
    p.entries = {{QStringLiteral("led-a"), true, 100.0 + n, {}},
                 {QStringLiteral("led-b"), false, 100.0 + n, {}}};
    return p;
}

// The median of `runs` timings of `step`, in milliseconds.
template <typename Step> double medianMs(int runs, Step step)
{
    // The step has to block until its work is done, which is why the callers wrap their calls in
    // waitFor; otherwise only the start of the call would be timed.
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        step();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// Sets let main compare the two claims by union and intersection, whatever order the rows came in.
QSet<QString> ids(const std::vector<PendingVoucherRow> &rows)
{
    QSet<QString> out;
    for (const PendingVoucherRow &r : rows)
        out.insert(r.remote_id);
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("Cloud voucher queue benchmark: list, claim and cancel"));
    cli.addHelpOption();
    // The environment variable is the default, so the option can be left out where it is set.
    cli.addOption({QStringLiteral("dsn"), QStringLiteral("libpq connection text of the database"),
                   QStringLiteral("dsn"), qEnvironmentVariable("ZUVO_TEST_PG_DSN")});
    cli.addOption({QStringLiteral("schemas"), QStringLiteral("company schemas with a queue (200)"),
                   QStringLiteral("n"), QStringLiteral("200")});
    cli.addOption({QStringLiteral("vouchers"), QStringLiteral("vouchers per schema, over three users (10)"),
                   QStringLiteral("n"), QStringLiteral("10")});
    cli.process(app);
    const QString dsn = cli.value(QStringLiteral("dsn"));
    const int schemas = cli.value(QStringLiteral("schemas")).toInt();
    const int perSchema = cli.value(QStringLiteral("vouchers")).toInt();
    // Text that is not a number becomes 0 in toInt() and is refused here. Exit code 2 marks bad
    // arguments; 1 is kept for a failed claim check.
    if (dsn.isEmpty() || schemas < 1 || perSchema < 1) {
        std::fprintf(stderr, "--dsn is required; --schemas and --vouchers must be positive\n");
        return 2;
    }
    // Has to come before the first queue call and before fromDeployment() below, as neither is
    // handed the DSN.
    test::useDsn(dsn);
    log::setSink([](const QString &) {});

    CloudVoucherQueueService &queue = CloudVoucherQueueService::instance();
    // Eight hex digits fit a 32-bit unsigned number, so toUInt() cannot overflow. Run "0000002a"
    // is 42 and gives the users 142, 242 and 342. New users for each run keep rows left by others
    // out of the counts, and being digits only they match the LOWER(user_id) comparison below
    // unchanged.
    const QString run = QUuid::createUuid().toString(QUuid::Id128).left(8);
    const QStringList users = {QStringLiteral("1") + QString::number(run.toUInt(nullptr, 16)),
                               QStringLiteral("2") + QString::number(run.toUInt(nullptr, 16)),
                               QStringLiteral("3") + QString::number(run.toUInt(nullptr, 16))};
    // claimer holds the ids of the second user's vouchers, which the two desktops together must
    // claim.
    QStringList guids, claimer;
    QElapsedTimer fill;
    fill.start();
    int n = 0;
    for (int s = 0; s < schemas; ++s) {
        const QString guid = QUuid::createUuid().toString(QUuid::WithoutBraces);
        guids << guid;
        // n runs on across schemas, so the users keep taking turns. With the defaults, 2000
        // vouchers split into 667, 667 and 666.
        for (int v = 0; v < perSchema; ++v, ++n) {
            PendingVoucher voucher{QUuid::createUuid().toString(QUuid::WithoutBraces), users[n % 3], guid,
                                   journal(n)};
            zuvo::waitFor(queue.enqueue(voucher));
            if (n % 3 == 1)
                claimer << voucher.remote_id;
        }
    }
    // Asks the service itself for the schema names, so the reference query and the clean-up at the
    // end address the same schemas that enqueue filled.
    const QStringList queueSchemas = [&] {
        QStringList out;
        for (const QString &g : guids)
            out << CloudVoucherQueueService::_schemaForCompany(g);
        return out;
    }();
    std::printf("filled %d schemas with %d vouchers in %.1f s\n", schemas, n, fill.elapsed() / 1000.0);

    // Listing, as the phone's page does every 5 seconds.
    std::vector<PendingVoucherRow> listed;
    // The counter's growth around a single call gives the statements of one listing; the five
    // timed calls below stay out of it.
    const qint64 before = queue.statementCount();
    zuvo::waitFor(queue.listForUser(users[0])); // the connection and the legacy check are paid once
    const qint64 perList = queue.statementCount() - before;
    // The rows of the last run stay in listed, and the cancel step further down picks from them.
    const double listMs = medianMs(5, [&] { listed = zuvo::waitFor(queue.listForUser(users[0])); });
    std::printf("listForUser: %.1f ms, %lld statements (%zu rows; median of 5)\n", listMs,
                static_cast<long long>(perList), listed.size());

    // Reference: the same rows read by one statement over every queue schema.
    auto admin = zuvo::waitFor(PgConnection::open(CloudDbSettings::fromDeployment()));
    // A schema name cannot be a bound parameter, so it goes into the text, while all the branches
    // share $1. The limit inside each branch loses nothing: a row among the newest 100 overall is
    // also among the newest 100 of its own schema. The parentheses let each branch have its own
    // ORDER BY and LIMIT.
    QStringList parts;
    for (const QString &schema : queueSchemas)
        parts << QStringLiteral(
                     "(SELECT remote_id, payload_json, status, created_at FROM %1.pending_vouchers "
                     "WHERE LOWER(user_id) = $1 ORDER BY created_at DESC LIMIT 100)")
                     .arg(schema);
    const QString unionSql =
        parts.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY created_at DESC LIMIT 100");
    const double unionMs = medianMs(5, [&] { zuvo::waitFor(admin->exec(unionSql, {users[0]})); });
    std::printf("reference, one UNION ALL statement: %.1f ms\n", unionMs);

    // Two desktops claiming the same user's vouchers at once, each on its own connection.
    CloudVoucherQueueService one, two;
    zuvo::waitFor(one.listForUser(users[2])); // both connections open before the race
    zuvo::waitFor(two.listForUser(users[2]));
    QElapsedTimer claimTimer;
    claimTimer.start();
    // Both claims are started before either is waited for, which is what lets them overlap.
    // Waiting for the first before starting the second would leave nothing to race for.
    auto claimOne = one.fetchQueuedAndMarkFetched(QStringLiteral("win-bench-1"), users[1]);
    auto claimTwo = two.fetchQueuedAndMarkFetched(QStringLiteral("win-bench-2"), users[1]);
    const QSet<QString> gotOne = ids(zuvo::waitFor(std::move(claimOne)));
    const QSet<QString> gotTwo = ids(zuvo::waitFor(std::move(claimTwo)));
    const double claimMs = double(claimTimer.nsecsElapsed()) / 1e6;
    // The union counts each voucher once, even if both desktops got it. The overlap is printed
    // separately, from a copy, because intersect() changes the set it is called on.
    const QSet<QString> both = gotOne + gotTwo;
    std::printf("claim: %.1f ms, claimed %lld of %lld, claimed twice %lld\n", claimMs,
                static_cast<long long>(both.size()), static_cast<long long>(claimer.size()),
                static_cast<long long>(QSet<QString>(gotOne).intersect(gotTwo).size()));

    // Cancelling still-queued vouchers of the listing user, one at a time.
    size_t at = 0;
    // These vouchers belong to the first user, so the claims above, made for the second, did not
    // ask for them. The index wraps: with one schema of ten vouchers the user has four rows, and
    // the fifth step takes the first row again.
    const double cancelMs = medianMs(5, [&] {
        const PendingVoucherRow &row = listed[at++ % listed.size()];
        zuvo::waitFor(queue.cancelQueued(row.remote_id, users[0], row.company_guid));
    });
    std::printf("cancel: %.1f ms\n", cancelMs);

    // Runs after the last measurement and while admin is still open. CASCADE removes the tables
    // along with each schema.
    for (const QString &schema : queueSchemas)
        zuvo::waitFor(
            admin->exec(QStringLiteral("DROP SCHEMA IF EXISTS ") + schema + QStringLiteral(" CASCADE"), {}));
    zuvo::waitFor(admin->close());
    zuvo::waitFor(one.resetForTest());
    zuvo::waitFor(two.resetForTest());
    zuvo::waitFor(queue.resetForTest());
    // Succeeds only if every voucher of the second user was claimed and none was claimed twice.
    // Comparing sizes is enough for the first part, as each voucher has a UUID of its own.
    return both.size() == claimer.size() && (gotOne & gotTwo).isEmpty() ? 0 : 1;
}
