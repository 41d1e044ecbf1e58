// The report engine over a large synced simulator company: the books copy filled from the cloud
// schema (rows and rows per second), each main report's time against one PostgreSQL statement with
// a GROUP BY over the same rows (their totals must agree), the refresh after an incremental sync of
// changed vouchers, and an unchanged stamp check; the busiest ledger's summary and statement, and its
// statement PDF over a financial year.
//
//   bench_report_engine [--dsn "host=... user=... password=..."] [--vouchers 50000] [--months 24]
//                       [--company-guid GUID] [--tally-sim PATH] [--keep] [--key-peaks]
//                       [--only FAMILY]...
// Without a database (no --dsn and no ZUVO_TEST_PG_DSN) it says so and exits 0.

#include "ageing_bench.h"
#include "bench_stack.h"
#include "cash_flow_bench.h"
#include "config/app_config.h"
#include "config/deployment_settings.h"
#include "customer_bench.h"
#include "database/database_helper.h"
#include "database/local_books_copy.h"
#include "day_bench.h"
#include "family_bench.h"
#include "ledger_bench.h"
#include "models/account/account_membership.h"
#include "pg_books_source.h"
#include "platform/credential_store.h"
#include "platform/preferences_store.h"
#include "rate_lens_bench.h"
#include "rav_oze/rav_oze_db.h"
#include "reports/ask_zuvo_builtin_reports.h"
#include "services/cloud/aws_sync_service.h"
#include "services/session/secure_storage.h"
#include "services/sync/sync_ports.h"
#include "services/sync/sync_service.h"
#include "services/tally/preflight/tally_sync_preflight_service.h"
#include "sim_company_sync.h"
#include "statements_bench.h"
#include "tax_bench.h"
#include "utils/log.h"
#include "utils/wait_for.h"
#include "valuer_bench.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QUuid>
#include <cmath>
#include <cstdio>

using namespace zuvo;
using namespace zuvo::bench;

namespace {

// Each entry of the table built by reports() is asked of a fresh AskZuvoBuiltinReports over the
// local books copy, then answered again in SQL over the same company and dates. The engine's rows
// are reduced to one figure by engineTotal, the grouped SQL values are summed, and the two are
// compared within a small tolerance. The steps in main depend on their order: the copy is
// registered and filled before a report runs, and the changed vouchers come after the timed
// reports because they alter the totals. Mismatches and caught exceptions set the exit status
// while later clean-up still runs.
const char kFrom[] = "20240401";

// The counted vouchers of a kind on the cloud schema: $1 company, $2 main group, $3 from, $4 to.
const char kCounted[] =
    "WITH RECURSIVE main_tree(guid) AS (SELECT group_guid FROM groups WHERE company_guid = $1 AND "
    "COALESCE(is_deleted, 0) = 0 AND (name = $2 OR reserved_name = $2) UNION SELECT g.group_guid FROM groups "
    "g "
    "JOIN main_tree t ON g.parent_guid = t.guid WHERE g.company_guid = $1 AND COALESCE(g.is_deleted, 0) = "
    "0), "
    "main_ledgers AS (SELECT name FROM ledgers WHERE company_guid = $1 AND parent_guid IN (SELECT guid FROM "
    "main_tree)), "
    "walk(start_guid, cur_guid, reserved, depth) AS (SELECT voucher_type_guid, parent_guid, "
    "NULLIF(TRIM(COALESCE(reserved_name, '')), ''), 0 FROM voucher_types WHERE company_guid = $1 UNION ALL "
    "SELECT w.start_guid, p.parent_guid, NULLIF(TRIM(COALESCE(p.reserved_name, '')), ''), w.depth + 1 FROM "
    "walk w JOIN voucher_types p ON p.company_guid = $1 AND p.voucher_type_guid = w.cur_guid WHERE "
    "w.reserved "
    "IS NULL AND w.depth < 32), "
    "quiet AS (SELECT start_guid FROM walk WHERE reserved IN ('Sales Order', 'Purchase Order', 'Delivery "
    "Note', 'Receipt Note', 'Rejections In', 'Rejections Out', 'Stock Journal', 'Physical Stock', 'Material "
    "In', 'Material Out', 'Memorandum')), "
    "counted AS (SELECT v.voucher_guid, v.date, v.party_ledger_name FROM vouchers v WHERE v.company_guid = "
    "$1 "
    "AND COALESCE(v.is_deleted, 0) = 0 AND COALESCE(v.is_cancelled, 0) = 0 AND COALESCE(v.is_optional, 0) = "
    "0 "
    "AND v.date BETWEEN $3 AND $4 AND COALESCE(v.voucher_type_guid, '') NOT IN (SELECT start_guid FROM "
    "quiet) "
    "AND EXISTS (SELECT 1 FROM voucher_ledger_entries e WHERE e.company_guid = $1 AND e.voucher_guid = "
    "v.voucher_guid AND e.ledger_name IN (SELECT name FROM main_ledgers))) ";

// The dates a report runs over: the bench's year so far, the last month of the books, or all of them.
enum class BenchWindow
{
    // The question itself carries no dates for this window. The SQL side runs from kFrom to the
    // newest voucher date, and the engine gets those same two dates as the last arguments of run.
    year,
    // The dates go to both sides: a last voucher on 20260320 gives 20260301 to 20260320, set on
    // the question and bound to the SQL.
    lastMonth,
    // Only the SQL side gets bounds here, 00000000 and 99999999. Dates are compared as eight-digit
    // text, so these enclose every ordinary date.
    allTime
};

// One comparison: what to ask the engine, how to reduce its rows to a figure, and the SQL that
// must give the same figure. The text pointers own nothing, so whatever they point at has to
// outlive the table.
struct BenchReport
{
    // Not unique in the table: a key may appear again with another label, window or shape.
    const char *key;
    // Chooses the main group bound as $2, Purchase Accounts or Sales Accounts, and makes main flip
    // the sign of the SQL sum.
    bool purchase;
    // How the engine's rows give the total: "component", "sum", "total" (the TOTAL row) or
    // "row:<label>" (the row whose first cell is the label).
    const char *reading;
    // Must match a column name in the engine's rows exactly, since the cell is looked up by this
    // text.
    const char *column;
    // The reference: grouped figures whose sum is the total.
    const char *reference;
    const char *label = nullptr; // the printed name; the key when none
    BenchWindow window = BenchWindow::year;
    // Binds and request of the question beyond its key.
    void (*shape)(AskZuvoDecoded &) = nullptr;
};

// A fragment that goes between a SELECT list and a GROUP BY. It relies on the counted and
// main_ledgers tables that kCounted defines, and its trailing space keeps the next keyword apart.
// Only lines on the main group's ledgers are kept, so a voucher with 1000 of sales and 180 of tax
// contributes 1000.
const char kMainLines[] =
    "FROM voucher_ledger_entries e JOIN counted c ON c.voucher_guid = e.voucher_guid WHERE "
    "e.company_guid = $1 AND e.ledger_name IN (SELECT name FROM main_ledgers) ";

// Sales and tax lines of the counted vouchers: a sale's invoice value.
const char kMainAndTaxLines[] =
    "FROM voucher_ledger_entries e JOIN counted c ON c.voucher_guid = e.voucher_guid WHERE e.company_guid = "
    "$1 "
    "AND (e.ledger_name IN (SELECT name FROM main_ledgers) OR e.ledger_name IN (WITH RECURSIVE "
    "tax_tree(guid) AS "
    "(SELECT group_guid FROM groups WHERE company_guid = $1 AND COALESCE(is_deleted, 0) = 0 AND (name = "
    "'Duties & "
    "Taxes' OR reserved_name = 'Duties & Taxes') UNION SELECT g.group_guid FROM groups g JOIN tax_tree t ON "
    "g.parent_guid = t.guid WHERE g.company_guid = $1 AND COALESCE(g.is_deleted, 0) = 0) SELECT name FROM "
    "ledgers "
    "WHERE company_guid = $1 AND parent_guid IN (SELECT guid FROM tax_tree))) ";

// Receipts less payments on the party side of the Payment and Receipt vouchers, by month: the lines
// whose ledger's nearest reserved group is not a bank, cash or OD group.
const char kMoneyByMonth[] =
    "SELECT k, v FROM (WITH RECURSIVE pr(guid, t) AS (SELECT voucher_type_guid, reserved_name FROM "
    "voucher_types "
    "WHERE company_guid = $1 AND COALESCE(is_deleted, 0) = 0 AND reserved_name IN ('Payment', 'Receipt') "
    "UNION "
    "SELECT c.voucher_type_guid, pr.t FROM voucher_types c JOIN pr ON c.parent_guid = pr.guid WHERE "
    "c.company_guid "
    "= $1 AND COALESCE(c.is_deleted, 0) = 0 AND c.voucher_type_guid <> pr.guid), gw(start, parent, reserved, "
    "depth) AS (SELECT group_guid, parent_guid, reserved_name, 0 FROM groups WHERE company_guid = $1 AND "
    "COALESCE(is_deleted, 0) = 0 UNION ALL SELECT gw.start, g.parent_guid, g.reserved_name, gw.depth + 1 "
    "FROM gw "
    "JOIN groups g ON g.company_guid = $1 AND g.group_guid = gw.parent AND COALESCE(g.is_deleted, 0) = 0 "
    "WHERE "
    "gw.depth < 25), cls AS (SELECT DISTINCT ON (start) start, reserved FROM gw WHERE "
    "TRIM(COALESCE(reserved, "
    "'')) <> '' ORDER BY start, depth), cb AS (SELECT l.ledger_guid FROM ledgers l JOIN cls ON cls.start = "
    "l.parent_guid WHERE l.company_guid = $1 AND COALESCE(l.is_deleted, 0) = 0 AND cls.reserved IN ('Bank "
    "Accounts', 'Cash-in-Hand', 'Bank OD A/c')) SELECT substr(v.date, 1, 6) AS k, SUM(CASE WHEN pr.t = "
    "'Receipt' "
    "THEN GREATEST(e.amount, 0) ELSE -GREATEST(-e.amount, 0) END) AS v FROM vouchers v JOIN pr ON pr.guid = "
    "v.voucher_type_guid JOIN voucher_ledger_entries e ON e.company_guid = $1 AND e.voucher_guid = "
    "v.voucher_guid "
    "WHERE v.company_guid = $1 AND COALESCE(v.is_deleted, 0) = 0 AND COALESCE(v.is_cancelled, 0) = 0 AND "
    "COALESCE(v.is_optional, 0) = 0 AND v.date BETWEEN $3 AND $4 AND COALESCE(e.ledger_guid, '') NOT IN "
    "(SELECT "
    "ledger_guid FROM cb) GROUP BY 1) money";

// Asks for the same net inflow split by month. Its entry shares a reference with the plain
// summary, so the split must leave the total unchanged.
void monthWise(AskZuvoDecoded &d)
{
    AskZuvoPaymentReceiptSpec pr;
    pr.type = QStringLiteral("all");
    pr.view = QStringLiteral("summary");
    pr.groupBy = QStringLiteral("month");
    d.builtin.paymentReceipt = pr;
}

// Switches business_pulse to its records view through a bind, since the report key is the same as
// for the daily view. The figure is then read from the row labelled "Best month".
void records(AskZuvoDecoded &d)
{
    d.binds["_pulse_view"] = "records";
}

// The composed statements are static because the returned entries hold only their c_str()
// pointers; local strings would leave those dangling once the function returns. Each statement is
// a tail that main appends to kCounted, with the same four parameters.
std::vector<BenchReport> reports()
{
    // Shared by several entries. Only the sum over the groups is compared, so a report that groups
    // in another way can still use it.
    static const std::string byLedger =
        std::string("SELECT e.ledger_name AS k, SUM(e.amount) AS v ") + kMainLines + "GROUP BY e.ledger_name";
    // The first six digits of the date are the month: 20240415 falls under 202404.
    static const std::string byMonth =
        std::string("SELECT substr(c.date, 1, 6) AS k, SUM(e.amount) AS v ") + kMainLines + "GROUP BY 1";
    // Stands in for the state-wise report: regrouping the same lines by party gives the same grand
    // total as grouping them by state.
    static const std::string byParty =
        std::string("SELECT c.party_ledger_name AS k, SUM(e.amount) AS v ") + kMainLines + "GROUP BY 1";
    // Takes the 200 largest vouchers by the size of their party amount, so the engine's listed
    // rows must add up to those 200 and not to the whole period. Values are made negative here and
    // turned back in main: a party sum of -1180 or 1180 gives -1180, then 1180.
    static const std::string byVoucher = "SELECT k, v FROM (SELECT c.voucher_guid AS k, -ABS(SUM(e.amount)) "
                                         "AS v FROM voucher_ledger_entries e "
                                         "JOIN counted c ON c.voucher_guid = e.voucher_guid WHERE "
                                         "e.company_guid = $1 AND e.is_party_ledger = 1 "
                                         "GROUP BY 1 ORDER BY ABS(SUM(e.amount)) DESC LIMIT 200) top";
    // Items that net to 0.5 or less either way are dropped. The 200 kept are ordered by signed
    // amount, not by size, so when there are more items the negative ones are the first to fall
    // outside.
    static const std::string byItem =
        "SELECT k, v FROM (SELECT i.stock_item_name AS k, SUM(i.amount) AS v FROM voucher_inventory_entries "
        "i "
        "JOIN counted c ON c.voucher_guid = i.voucher_guid WHERE i.company_guid = $1 GROUP BY 1 HAVING "
        "ABS(SUM(i.amount)) > 0.5 ORDER BY SUM(i.amount) DESC LIMIT 200) top";
    // Adds the tax lines to the sales lines, so a sale of 1000 with 180 of tax counts as 1180 on
    // its day.
    static const std::string byDay =
        std::string("SELECT c.date AS k, SUM(e.amount) AS v ") + kMainAndTaxLines + "GROUP BY 1";
    // Leaves a single group, the month with the highest invoice value, so the sum main takes is
    // that month's figure. Two months tied for the top give the same value whichever is picked.
    static const std::string bestMonth = std::string("SELECT k, v FROM (SELECT substr(c.date, 1, 6) AS k, "
                                                     "SUM(e.amount) AS v ") +
                                         kMainAndTaxLines + "GROUP BY 1 ORDER BY 2 DESC LIMIT 1) best";
    // Party lines are netted within a voucher first, and the absolute value is taken per voucher
    // before summing per vendor. Vouchers of 1180 and -180 therefore give -1360, which main turns
    // into 1360, where a plain sum would give 1000. Vouchers with no party line drop out in the
    // join, and vendors at 0.5 or less are left out.
    static const std::string byVendor =
        "SELECT k, v FROM (SELECT COALESCE(NULLIF(c.party_ledger_name, ''), '(no party)') AS k, "
        "SUM(-ABS(p.amount)) AS v FROM counted c JOIN (SELECT voucher_guid, SUM(amount) AS amount FROM "
        "voucher_ledger_entries WHERE company_guid = $1 AND is_party_ledger = 1 GROUP BY 1) p ON "
        "p.voucher_guid "
        "= c.voucher_guid GROUP BY 1) per WHERE ABS(v) > 0.5";
    // The kMoneyByMonth entries use none of the kCounted tables but still run behind that prefix.
    // It is the only place they mention $2, and PostgreSQL refuses a statement when it cannot
    // determine the type of a numbered parameter.
    return {
        {"sales_value", false, "component", "Amount", byLedger.c_str()},
        {"sales_trend", false, "sum", "Taxable Value", byMonth.c_str()},
        {"ledger_wise_sales", false, "total", "Sales Value", byLedger.c_str()},
        {"state_wise_sales", false, "total", "Sales Value", byParty.c_str()},
        {"voucher_wise_sales", false, "sum", "Invoice Value", byVoucher.c_str()},
        {"item_wise_sales", false, "sum", "Taxable Value", byItem.c_str()},
        {"purchase_value", true, "component", "Amount", byLedger.c_str()},
        {"vendor_wise_purchase", true, "total", "Purchase Value", byVendor.c_str()},
        {"compare_periods_sales", false, "component", "This", byMonth.c_str()},
        {"returns_summary", false, "row:Sales", "Net Value", byLedger.c_str()},
        {"payment_receipt_line_fact", false, "sum", "Net Inflow", kMoneyByMonth,
         "payment_receipt_line_fact summary"},
        {"payment_receipt_line_fact", false, "sum", "Net Inflow", kMoneyByMonth,
         "payment_receipt_line_fact month-wise", BenchWindow::year, monthWise},
        {"business_pulse", false, "total", "Sales", byDay.c_str(), "business_pulse daily last month",
         BenchWindow::lastMonth},
        {"business_pulse", false, "row:Best month", "Value", bestMonth.c_str(), "business_pulse records",
         BenchWindow::allTime, records},
    };
}

// Anything that is not a JSON number counts as zero, including the null that SUM gives when a
// group has no values.
double number(const Json &v)
{
    return v.is_number() ? v.get<double>() : 0.0;
}

// Walks the rows once in the way r.reading asks. The named-row readings return at the first match,
// while "sum" has to see every row. An unrecognised reading is treated as "sum".
double engineTotal(const BenchReport &r, const AskZuvoResult &result)
{
    double total = 0;
    for (const Json &row : result.rows) {
        // The first cell serves as the row's label, which relies on the row object keeping its
        // columns in order. An empty row or a first cell that is not text gets an empty label,
        // which matches no named row.
        const std::string label =
            row.empty() || !row.begin()->is_string() ? std::string() : row.begin()->get<std::string>();
        // rfind with position 0 tests only the start of the label, so "TOTAL (12 rows)" counts as
        // well as "TOTAL".
        const bool isTotal = label.rfind("TOTAL", 0) == 0;
        if (QLatin1String(r.reading).startsWith(QLatin1String("row:"))) {
            // Skips the four characters of "row:", so "row:Best month" is compared as "Best
            // month".
            if (label == r.reading + 4)
                return number(row[r.column]);
        } else if (QLatin1String(r.reading) == QLatin1String("component")) {
            // Only the taxable component is read; the reference for these entries holds main
            // ledger lines without tax.
            if (label == "Taxable Value")
                return number(row[r.column]);
        } else if (QLatin1String(r.reading) == QLatin1String("total")) {
            if (isTotal)
                return number(row[r.column]);
        } else if (!isTotal) {
            // The TOTAL row is left out, otherwise rows of 100 and 200 with a TOTAL of 300 would
            // add up to 600.
            total += number(row[r.column]);
        }
    }
    // Also reached when a named row is absent. The result is then 0, which shows as a mismatch
    // unless the reference is near zero too.
    return total;
}

// Uses nanoseconds because elapsed() gives whole milliseconds, which would turn a 0.4 ms query
// into 0 and spoil its ratio.
double msSince(const QElapsedTimer &t)
{
    return t.nsecsElapsed() / 1e6;
}

} // namespace

// Returns 0 when the figures agree or no database is given, and 1 when the sync or connection
// fails, a total differs or an exception is caught.
int main(int argc, char **argv)
{
    // A line at a time: a run stopped part-way still shows the figures it reached.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // A home of our own: the local store and the books copy stay out of the user's.
    QTemporaryDir home;
    // The directory object is declared before the others in main, so it is destroyed, and its
    // files removed, after the books copy inside it has gone.
    useOwnHome(home.path());
    // The statement PDF lays out text: a GUI application, on no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser cli;
    cli.setApplicationDescription(
        QStringLiteral("The report engine over the books copy of a synced company"));
    cli.addHelpOption();
    cli.addOption({QStringLiteral("dsn"), QStringLiteral("libpq connection text of the database"),
                   QStringLiteral("dsn"), qEnvironmentVariable("ZUVO_TEST_PG_DSN")});
    cli.addOption({QStringLiteral("vouchers"), QStringLiteral("vouchers in the company (50000)"),
                   QStringLiteral("n"), QStringLiteral("50000")});
    cli.addOption({QStringLiteral("months"), QStringLiteral("months of books (24)"), QStringLiteral("n"),
                   QStringLiteral("24")});
    cli.addOption({QStringLiteral("company-guid"),
                   QStringLiteral("a company already synced into the database (no sync, no incremental run)"),
                   QStringLiteral("guid")});
    cli.addOption({QStringLiteral("tally-sim"), QStringLiteral("the simulator program"),
                   QStringLiteral("path"),
                   QCoreApplication::applicationDirPath() + QStringLiteral("/tally-sim")});
    cli.addOption({QStringLiteral("keep"),
                   QStringLiteral("leave the company it synced in the database, for --company-guid runs")});
    cli.addOption({QStringLiteral("key-peaks"),
                   QStringLiteral("follow each report line with the peak memory since the line before")});
    cli.addOption({QStringLiteral("only"),
                   QStringLiteral("run only this family of keys (main, valuer, ageing, ledger, cash-flow, "
                                  "customer, statement, rate-lens, tax, day); repeatable"),
                   QStringLiteral("family")});
    cli.process(app);
    const QStringList only = cli.values(QStringLiteral("only"));
    // With no --only given, every family runs. The main reports are a family too, so "--only tax"
    // leaves them out.
    const auto runs = [&only](const char *family) {
        return only.isEmpty() || only.contains(QLatin1String(family));
    };
    const QString dsn = cli.value(QStringLiteral("dsn"));
    if (dsn.isEmpty()) {
        std::printf("bench_report_engine: no database (pass --dsn or set ZUVO_TEST_PG_DSN); skipped\n");
        return 0;
    }
    useBenchDatabase(dsn);
    log::setSink([](const QString &) {});

    const int vouchers = cli.value(QStringLiteral("vouchers")).toInt();
    const int months = cli.value(QStringLiteral("months")).toInt();
    QString guid = cli.value(QStringLiteral("company-guid"));
    // Decides more than the sync: only a company made by this run gets the changed vouchers and is
    // dropped at the end. One passed by guid is left in the database.
    const bool ours = guid.isEmpty();
    // The random suffix of ten hex digits keeps runs against one database apart. The same name
    // later tells the simulator which company to change.
    const QString company =
        QStringLiteral("BenchReport Bench ") + QUuid::createUuid().toString(QUuid::Id128).left(10);
    StandInProcess sim;
    SyncService sync;
    if (ours) {
        const SimCompanySync synced = syncSimCompany(sim, sync, cli.value(QStringLiteral("tally-sim")),
                                                     company, vouchers, months, QString::fromLatin1(kFrom));
        if (!synced.error.isEmpty()) {
            std::fprintf(stderr, "bench_report_engine: %s\n", qPrintable(synced.error));
            return 1;
        }
        guid = synced.guid;
        std::printf("synced %d vouchers over %d months in %.1f s: company %s\n", vouchers, months,
                    synced.seconds, qPrintable(guid));
    }
    // Derived from the guid alone, so an already synced company is found the same way. It is used
    // as the search path of the source and as the schema to drop.
    const QString schema = AwsSyncService::_getSchemaName(guid);
    // Shared with the books copy, so the copy's reads and the timed reference statements go over
    // one connection.
    auto source = std::make_shared<PgBooksSource>(dsn, schema);
    // The constructor does not throw when the connection fails, so this has to be asked before the
    // first query.
    if (!source->ok()) {
        std::fprintf(stderr, "bench_report_engine: cannot connect to the database\n");
        return 1;
    }
    LocalBooksCopy copy(QDir(home.path()).filePath(LocalBooksCopy::kFileName), source);
    // Hands over a plain pointer to a local object. The database singleton outlives main's locals,
    // which is why it is reset before the copy is closed.
    RavOzeDb::instance().setBooksCopy(&copy);
    storeCompanyLocally(*source, guid);
    int status = 0;
    try {
        QElapsedTimer t;
        t.start();
        // The copy's file is new in the temporary home, so this first call moves the whole
        // company. Later calls have only differences to fetch.
        const BooksRefreshResult full = zuvo::waitFor(copy.ensureFresh(guid));
        const double s = t.elapsed() / 1000.0;
        std::printf("copy %lld rows in %.2f s: %.0f rows/s (goal 20000) in %d queries\n",
                    static_cast<long long>(full.rowsMoved), s, full.rowsMoved / s, full.queries);
        std::printf("memory after the copy: peak %.0f MB\n", peakRssMb());
        useKeyPeaks(cli.isSet(QStringLiteral("key-peaks")));

        // Serves as the current day for the reports. MAX without GROUP BY gives exactly one row
        // even for an empty table, and COALESCE turns its null into kFrom, so reading element 0 as
        // text holds for a company with no vouchers.
        const QString lastDay = QString::fromStdString(
            source
                ->rows(QStringLiteral(
                           "SELECT COALESCE(MAX(date), $2) AS d FROM vouchers WHERE company_guid = $1"),
                       {guid, QString::fromLatin1(kFrom)})[0]["d"]
                .get<std::string>());
        double worst = 0;
        QString worstKey;
        // When the main family is not wanted the loop runs over an empty list, and worst stays 0
        // for the other families to raise.
        for (const BenchReport &r : runs("main") ? reports() : std::vector<BenchReport>()) {
            AskZuvoDecoded d;
            d.builtin.reportKey = QLatin1String(r.key);
            if (r.shape)
                r.shape(d);
            QString from = QString::fromLatin1(kFrom), to = lastDay;
            if (r.window == BenchWindow::lastMonth) {
                from = lastDay.left(6) + QStringLiteral("01");
                d.builtin.fromDate = from;
                d.builtin.toDate = to;
            } else if (r.window == BenchWindow::allTime) {
                from = QStringLiteral("00000000");
                to = QStringLiteral("99999999");
            }
            const char *name = r.label ? r.label : r.key;
            // Built anew for each report, so the warm-up and the timed run share an engine but no
            // two reports do.
            AskZuvoBuiltinReports engine(RavOzeDb::instance());
            zuvo::waitFor(engine.run(d, guid, lastDay, QString::fromLatin1(kFrom))); // warms the file cache
            QElapsedTimer e;
            e.start();
            const AskZuvoResult result =
                zuvo::waitFor(engine.run(d, guid, lastDay, QString::fromLatin1(kFrom)));
            const double engineMs = msSince(e);
            QElapsedTimer p;
            p.start();
            // The purchase flag picks the main group here. The fetch into JSON is part of the
            // reference time, as building the result is part of the engine's.
            const Json grouped = source->rows(
                QString::fromLatin1(kCounted) + QString::fromLatin1(r.reference),
                {guid, r.purchase ? QStringLiteral("Purchase Accounts") : QStringLiteral("Sales Accounts"),
                 from, to});
            const double refMs = msSince(p);
            double reference = 0;
            for (const Json &g : grouped)
                reference += number(g["v"]);
            // The purchase sums and the voucher-wise figures come out negative in SQL while the
            // reports show them as positive: -5000 becomes 5000.
            if (r.purchase || QLatin1String(r.key) == QLatin1String("voucher_wise_sales"))
                reference = -reference;
            const double mine = engineTotal(r, result);
            // Above 1 means the engine took longer than PostgreSQL: 30 ms against 20 ms gives
            // 1.50.
            const double ratio = refMs > 0 ? engineMs / refMs : 0;
            std::printf("report %s %.1f ms reference %.1f ms ratio %.2f\n", name, engineMs, refMs, ratio);
            printKeyPeak();
            // The fixed 0.05 absorbs paise rounding and the relative part covers floating-point
            // drift in large sums. A reference of 1,000,000 allows 0.051, and one of 2,000,000,000
            // allows 2.05. A report that returns an error fails even if the totals happen to
            // agree.
            if (result.error || std::abs(mine - reference) > 0.05 + 1e-9 * std::abs(reference)) {
                std::printf("MISMATCH %s engine %.2f reference %.2f%s%s\n", name, mine, reference,
                            result.error ? " notice: " : "", qPrintable(result.error.value_or(QString())));
                // Only the exit status changes; the remaining reports still run and print.
                status = 1;
            }
            if (ratio > worst) {
                worst = ratio;
                worstKey = QLatin1String(name);
            }
        }
        // Each family's lines are printed as it runs; the run keeps its worst ratio and any mismatch.
        // The process's peak so far after each family: where the report run's memory rose.
        std::printf("memory after the main keys: peak %.0f MB\n", runPeakMb());
        // The family is an argument of the call, so it has finished before the body starts and the
        // printed peak includes it. Only a strictly higher ratio replaces the worst one, so the
        // earlier line keeps a tie.
        const auto take = [&](const char *name, const AgeingBenchResult &family) {
            std::printf("memory after the %s keys: peak %.0f MB\n", name, runPeakMb());
            if (family.mismatch)
                status = 1;
            if (family.worstRatio > worst) {
                worst = family.worstRatio;
                worstKey = family.worstLine;
            }
        };
        if (runs("valuer"))
            take("valuer", runValuerBench(*source, guid, lastDay));
        if (runs("ageing"))
            take("ageing", runAgeingBench(*source, guid, lastDay));
        if (runs("ledger"))
            take("ledger", runLedgerBench(*source, guid, QString::fromLatin1(kFrom), lastDay));
        if (runs("cash-flow"))
            take("cash-flow", runCashFlowBench(*source, guid, QString::fromLatin1(kFrom), lastDay));
        if (runs("customer"))
            take("customer", runCustomerBench(*source, guid, QString::fromLatin1(kFrom), lastDay));
        if (runs("statement"))
            take("statement", runStatementsBench(*source, guid, lastDay));
        if (runs("rate-lens"))
            take("rate-lens", runRateLensBench(*source, guid, QString::fromLatin1(kFrom), lastDay));
        if (runs("tax"))
            take("tax", runTaxBench(*source, guid, lastDay));
        std::printf("worst ratio %.2f (%s)\n", worst, qPrintable(worstKey));

        QElapsedTimer stamp;
        stamp.start();
        // Nothing has been synced since the first call, so this times only the check that finds
        // the copy current. "CHANGED" in the output means it found a difference all the same.
        const BooksRefreshResult same = zuvo::waitFor(copy.ensureFresh(guid));
        std::printf("unchanged stamp check %.1f ms in %d query (goal under 50 ms)%s\n", msSince(stamp),
                    same.queries, same.changed ? " CHANGED" : "");

        if (ours) {
            // Makes 40 + 30 + 30 = 100 changes in the simulator, with a different salt for each
            // kind. The counts are repeated in the printed text below, so the two must be changed
            // together.
            for (const auto &[what, salt] :
                 {std::pair{"alter", 21}, std::pair{"add", 22}, std::pair{"delete", 23}})
                sim.control("POST", std::string("/_sim/") + what,
                            Json{{"company", company.toStdString()},
                                 {"count", what == std::string("alter") ? 40 : 30},
                                 {"salt", salt}}
                                .dump());
            // The changes reach the cloud schema first, since that is where the copy reads from.
            // This step is finished before the timer starts, so the figure covers the refresh
            // alone.
            zuvo::waitFor(sync.syncIncrementalData({}));
            QElapsedTimer r;
            r.start();
            const BooksRefreshResult after = zuvo::waitFor(copy.ensureFresh(guid));
            std::printf(
                "refresh after 100 changed vouchers (40 altered, 30 added, 30 deleted): %.1f ms, %lld rows "
                "moved in %d queries (goal under 2000 ms)\n",
                msSince(r), static_cast<long long>(after.rowsMoved), after.queries);
        }
        // After the incremental run, so that the trail holds a run past the baseline.
        const AgeingBenchResult day = runs("day") ? runDayBench(*source, guid) : AgeingBenchResult();
        // Only a mismatch is carried over. The worst ratio was already printed above, so this
        // family reports its own.
        if (day.mismatch)
            status = 1;
        std::printf("day family worst ratio %.2f (%s)\n", day.worstRatio, qPrintable(day.worstLine));
        std::printf("memory over the run: peak %.0f MB\n", runPeakMb());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_report_engine: %s\n", e.what());
        // Control goes on to the teardown below, so a run that throws still closes the copy and
        // removes its company.
        status = 1;
    }
    // Must come before the copy is closed, because the singleton has been given a pointer to it.
    zuvo::waitFor(RavOzeDb::instance().resetForTest());
    zuvo::waitFor(copy.close());
    if (ours && !cli.isSet(QStringLiteral("keep"))) {
        auto &cloud = AwsSyncService::instance();
        try {
            zuvo::waitFor(cloud._ensureConnection());
            // An identifier cannot be a bound parameter in PostgreSQL, so the schema name is
            // joined into the text, while the guid in the deletes is bound.
            zuvo::waitFor(
                cloud.exec(QStringLiteral("DROP SCHEMA IF EXISTS ") + schema + QStringLiteral(" CASCADE")));
            // The access rows name the company by its guid and go before the company row itself.
            // Both tables are outside the dropped schema, so CASCADE does not reach their rows.
            for (const char *sql : {"DELETE FROM user_data.company_access WHERE company_guid = $1",
                                    "DELETE FROM user_data.companies WHERE company_guid = $1"}) {
                std::vector<CloudValue> params{CloudValue(guid)};
                zuvo::waitFor(cloud.exec(QString::fromLatin1(sql), params));
            }
        } catch (const std::exception &e) {
            // A failed clean-up is reported but leaves the exit status alone, so it is not
            // mistaken for a mismatch in the figures.
            std::fprintf(stderr, "bench_report_engine: clean-up failed: %s\n", e.what());
        }
    }
    return status;
}
