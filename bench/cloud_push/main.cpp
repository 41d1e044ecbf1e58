// Writes generated vouchers with their lines into a fresh company schema and prints rows/s per table;
// then COPYs the same rows into an identical schema and prints that rate and the ratio.
//
//   bench_cloud_push --dsn "host=... user=... password=... sslrootcert=..." [--vouchers 100000] [--rounds 3]

#include "config/deployment_settings.h"
#include "services/cloud/cloud_database.h"
#include "services/cloud/voucher_writer.h"
#include "utils/log.h"
#include "utils/wait_for.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QUuid>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <libpq-fe.h>

using namespace zuvo;

namespace {

// Everything follows from n alone, so two runs with the same count write the same rows. Each
// voucher carries three ledger entries, one bill, and one stock line with one batch, and its
// ledger amounts cancel out: -1180 for the party against 1000 of sales and 180 of tax.
Voucher generated(int n)
{
    Voucher v;
    v.voucher_guid = QStringLiteral("bench-%1").arg(n);
    v.master_id = n;
    v.alter_id = n;
    // Months run from 04 to 12 and days from 01 to 28, so each combination is a real date. Voucher
    // 0 gets 20240401 and voucher 10 gets 20240511.
    v.date = QStringLiteral("2024%1%2")
                 .arg(4 + n % 9, 2, 10, QLatin1Char('0'))
                 .arg(1 + n % 28, 2, 10, QLatin1Char('0'));
    v.voucher_type = QStringLiteral("Sales");
    v.voucher_number = QString::number(n);
    // Names repeat on purpose of the modulus: vouchers 3 and 503 share Party 3, and stock items
    // repeat after 200. The ledger entry below must use the same expression to name the same
    // party.
    v.party_ledger_name = QStringLiteral("Party %1").arg(n % 500);
    LedgerEntry party{QStringLiteral("Party %1").arg(n % 500), -1180.0, true};
    party.bill_allocations.push_back(
        {QStringLiteral("INV-%1").arg(n), -1180.0, v.date, QStringLiteral("New Ref"), {}});
    LedgerEntry sales{QStringLiteral("Sales"), 1000.0};
    LedgerEntry tax{QStringLiteral("Output IGST"), 180.0};
    v.ledger_entries = {party, sales, tax};
    InventoryEntry line;
    line.stock_item_name = QStringLiteral("Item %1").arg(n % 200);
    line.rate = QStringLiteral("100.00/Nos");
    line.amount = 1000.0;
    line.actual_qty = line.billed_qty = QStringLiteral("10 Nos");
    BatchAllocation batch;
    batch.godown_name = QStringLiteral("Main Location");
    batch.batch_name = QStringLiteral("Primary Batch");
    batch.amount = 1000.0;
    line.batch_allocations.push_back(batch);
    v.inventory_entries.push_back(line);
    return v;
}

// Takes one key's value out of the connection text, without its quotes: for password='a b' it
// returns a b. A key that is absent gives an empty string.
QString pair(const QString &dsn, const char *key)
{
    // The key has to stand at the start or after white space, so a longer key that ends in the
    // same letters does not match. The quoted form is tried first, because \S+ alone would stop at
    // the first space inside the quotes.
    const QRegularExpression re(QStringLiteral(R"((?:^|\s)%1=('[^']*'|\S+))").arg(QLatin1String(key)));
    QString v = re.match(dsn).captured(1);
    return v.startsWith(QLatin1Char('\'')) ? v.mid(1, v.size() - 2) : v;
}

// Encodes one value for COPY's text format, where \N means NULL and an empty field is an empty
// string, so the two stay distinct.
QByteArray copyField(const CloudValue &v)
{
    if (v.isNull())
        return "\\N";
    QByteArray t = v.toText().toUtf8();
    // Backslashes are doubled first. Done later, the step would also double the ones that the tab
    // and line break replacements add, and the server would read literal text instead of the
    // control character.
    t.replace('\\', "\\\\").replace('\t', "\\t").replace('\n', "\\n").replace('\r', "\\r");
    return t;
}

// COPY of the rows into schema.table; returns the seconds taken.
double copyRows(PGconn *conn, const QString &schema, const CloudInsertSpec &spec,
                const std::vector<CloudRow> &rows)
{
    // The column list follows the spec's order, and the values from bind() must come in that same
    // order, since COPY matches them by position alone.
    QStringList cols;
    for (const auto &c : spec.columns)
        cols << c.name;
    QElapsedTimer t;
    // The clock covers binding and escaping the rows as well as sending them, so the COPY figure
    // includes the client's work.
    t.start();
    const QByteArray sql = QStringLiteral("COPY %1.%2 (%3) FROM STDIN")
                               .arg(schema, spec.table, cols.join(QStringLiteral(", ")))
                               .toUtf8();
    PQclear(PQexec(conn, sql.constData()));
    QByteArray buf;
    for (const CloudRow &row : rows) {
        const std::vector<CloudValue> values = CloudBatchWriter::bind(spec, row);
        for (size_t i = 0; i < values.size(); ++i) {
            if (i)
                buf += '\t';
            buf += copyField(values[i]);
        }
        buf += '\n';
        // The size is checked only after a whole row, so a chunk goes out once it passes 1 MiB and
        // the buffer stays small however many rows there are.
        if (buf.size() > (1 << 20)) {
            PQputCopyData(conn, buf.constData(), int(buf.size()));
            buf.clear();
        }
    }
    // Sends what is left below the chunk size. The null message ends the COPY normally, and the
    // server's verdict on the rows arrives only with the result fetched next.
    PQputCopyData(conn, buf.constData(), int(buf.size()));
    PQputCopyEnd(conn, nullptr);
    PGresult *res = PQgetResult(conn);
    if (PQresultStatus(res) != PGRES_COMMAND_OK)
        std::fprintf(stderr, "COPY %s failed: %s\n", qPrintable(spec.table),
                     PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY));
    PQclear(res);
    return t.elapsed() / 1000.0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("Cloud push benchmark: batched INSERTs against COPY"));
    cli.addHelpOption();
    cli.addOption({QStringLiteral("dsn"), QStringLiteral("libpq connection text of the database"),
                   QStringLiteral("dsn"), qEnvironmentVariable("ZUVO_TEST_PG_DSN")});
    cli.addOption({QStringLiteral("vouchers"), QStringLiteral("number of vouchers (100000)"),
                   QStringLiteral("n"), QStringLiteral("100000")});
    cli.addOption({QStringLiteral("rounds"),
                   QStringLiteral("rounds of both writes; each table's best counts (3)"), QStringLiteral("n"),
                   QStringLiteral("3")});
    cli.process(app);
    const QString dsn = cli.value(QStringLiteral("dsn"));
    if (dsn.isEmpty()) {
        std::fprintf(stderr, "--dsn is required\n");
        return 2;
    }
    // CloudDatabase is built without arguments further down, so the parts of the DSN are handed
    // over as settings. The COPY connection uses the full text itself.
    DeploymentSettings::setOverride(settings::kPgHost, pair(dsn, "host"));
    DeploymentSettings::setOverride(settings::kPgPort, pair(dsn, "port"));
    DeploymentSettings::setOverride(settings::kPgDatabase, pair(dsn, "dbname"));
    DeploymentSettings::setOverride(settings::kPgUser, pair(dsn, "user"));
    DeploymentSettings::setOverride(settings::kPgPassword, pair(dsn, "password"));
    DeploymentSettings::setOverride(settings::kPgCa, pair(dsn, "sslrootcert"));
    log::setSink([](const QString &) {}); // progress lines would swamp the figures

    const int count = cli.value(QStringLiteral("vouchers")).toInt();
    // Zero, a negative number or text that is not a number becomes one round, so the best times
    // are always replaced by measured ones.
    const int rounds = std::max(1, cli.value(QStringLiteral("rounds")).toInt());
    std::vector<VoucherPayload> payloads;
    payloads.reserve(size_t(count));
    // A new GUID for each run gives a schema name of its own, so the drops below touch only what
    // this run made.
    const QString company = QUuid::createUuid().toString(QUuid::WithoutBraces);
    for (int i = 0; i < count; ++i)
        payloads.push_back(VoucherWriter::_voucherToPayload(generated(i), company));
    // Index 0 holds the voucher headers, then come ledger, inventory, batch and bill rows. The
    // specs array and the Lines(t - 1) cast below depend on this order.
    std::vector<CloudRow> tables[5];
    QStringList guids;
    for (auto &p : payloads) {
        guids << p.voucher.value(QStringLiteral("voucher_guid")).toText();
        tables[0].push_back(p.voucher);
        // The address of the source list picks the table: batchAllocations gives 1 + 2 = 3, and
        // ledgerEntries falls through to 1 + 0.
        for (auto *src : {&p.ledgerEntries, &p.inventoryEntries, &p.batchAllocations, &p.billAllocations})
            for (auto &r : *src)
                tables[1 + (src == &p.inventoryEntries   ? 1
                            : src == &p.batchAllocations ? 2
                            : src == &p.billAllocations  ? 3
                                                         : 0)]
                    .push_back(r);
    }

    // A connection of its own each round, as the writers get, so no one server process decides COPY's
    // figures.
    auto connect = [&]() -> PGconn * {
        PGconn *conn = PQconnectdb(dsn.toUtf8().constData());
        if (PQstatus(conn) != CONNECTION_OK) {
            std::fprintf(stderr, "COPY connection failed: %s\n", PQerrorMessage(conn));
            std::exit(1);
        }
        // libpq prints notices to stderr by default, and DROP SCHEMA IF EXISTS raises one for each
        // schema that is not there.
        PQsetNoticeProcessor(
            conn, [](void *, const char *) {}, nullptr);
        return conn;
    };
    const QString schema = CloudText::schemaName(company);
    const QString copySchema = schema + QStringLiteral("_copy");
    auto dropSchemas = [&](PGconn *conn) {
        for (const QString &s : {schema, copySchema})
            PQclear(PQexec(conn, ("DROP SCHEMA IF EXISTS " + s + " CASCADE").toUtf8().constData()));
    };
    const CloudInsertSpec *specs[5] = {&VoucherWriter::headerSpec(),
                                       &VoucherWriter::lineSpec(VoucherWriter::Lines::Ledger),
                                       &VoucherWriter::lineSpec(VoucherWriter::Lines::Inventory),
                                       &VoucherWriter::lineSpec(VoucherWriter::Lines::Batch),
                                       &VoucherWriter::lineSpec(VoucherWriter::Lines::Bill)};
    // Each round writes both ways into fresh schemas, the writers first in one round and COPY first
    // in the next; each table keeps its best time of each way, so a checkpoint or a vacuum that
    // lands in one round does not decide the figures.
    std::vector<double> insertSeconds(5, 1e9), copySeconds(5, 1e9);
    for (int round = 0; round < rounds; ++round) {
        PGconn *conn = connect();
        dropSchemas(conn);
        CloudDatabase service;
        // Both schemas were dropped just above and copyAll() goes straight to COPY, so these calls
        // have to leave the tables in place. They run before any timer starts.
        zuvo::waitFor(service.checkSchemaExists(schema));
        zuvo::waitFor(service.checkSchemaExists(copySchema));
        auto insertAll = [&] {
            for (int t = 0; t < 5; ++t) {
                std::vector<CloudRow> rows = tables[t]; // the sync hands its rows over; the copy is not timed
                QElapsedTimer timer;
                timer.start();
                if (t == 0)
                    zuvo::waitFor(VoucherWriter::syncVouchers(service, std::move(rows), company));
                else
                    zuvo::waitFor(VoucherWriter::syncLines(service, VoucherWriter::Lines(t - 1),
                                                           std::move(rows), company, guids));
                // The start value of 1e9 seconds gives way to the first measurement. After that
                // only a faster round counts: 12.0 and then 9.5 leaves 9.5.
                insertSeconds[size_t(t)] = std::min(insertSeconds[size_t(t)], timer.elapsed() / 1000.0);
            }
        };
        auto copyAll = [&] {
            for (int t = 0; t < 5; ++t)
                copySeconds[size_t(t)] =
                    std::min(copySeconds[size_t(t)], copyRows(conn, copySchema, *specs[t], tables[t]));
        };
        // With the default of three rounds the writers go first in rounds 0 and 2, and COPY goes
        // first in round 1.
        if (round % 2 == 0) {
            insertAll();
            copyAll();
        } else {
            copyAll();
            insertAll();
        }
        zuvo::waitFor(service._closeExisting());
        // Earlier rounds leave their schemas to the drop at the start of the next one, so only the
        // last has to clean up here.
        if (round == rounds - 1)
            dropSchemas(conn);
        PQfinish(conn);
    }

    std::printf("best of %d rounds\n", rounds);
    std::printf("%-28s %10s %14s %14s %8s\n", "table", "rows", "insert rows/s", "copy rows/s", "ratio");
    double insertTotal = 0, copyTotal = 0;
    qint64 rowsAll = 0;
    for (int t = 0; t < 5; ++t) {
        const double n = double(tables[t].size());
        // The ratio is insert time over COPY time: 10 s against 4 s prints 2.50, meaning COPY was
        // two and a half times as fast.
        const double in = insertSeconds[size_t(t)], copy = copySeconds[size_t(t)];
        std::printf("%-28s %10.0f %14.0f %14.0f %8.2f\n", qPrintable(specs[t]->table), n, n / in, n / copy,
                    in / copy);
        insertTotal += in;
        copyTotal += copy;
        rowsAll += qint64(n);
    }
    // The total rate divides all rows by the sum of the best times, so slow tables weigh more than
    // in an average of the rates. Those best times may come from different rounds.
    std::printf("%-28s %10lld %14.0f %14.0f %8.2f\n", "all", (long long)rowsAll, rowsAll / insertTotal,
                rowsAll / copyTotal, insertTotal / copyTotal);
    return 0;
}
