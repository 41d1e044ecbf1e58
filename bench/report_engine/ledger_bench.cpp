#include "ledger_bench.h"

#include "family_bench.h"
#include "rav_oze/rav_oze_db.h"
#include "reports/ask_zuvo_builtin_reports.h"
#include "services/exporters/pdf/voucher_ledger_pdf_service.h"
#include "utils/wait_for.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zuvo::bench {

namespace {

// Per ledger: its vouchers from $2 to $3 and its balance as on $3, over the vouchers that post (live,
// and not of an order, note or memorandum type). The busiest ledger first. A balance-sheet ledger
// carries its book opening and every line up to $3; an income or expense ledger (its group's revenue
// flag) opens $3's financial year at zero, as Tally closes each year's income into the Profit & Loss
// A/c, its book opening counting only when that year is the books' first.
const char kLedgerBalances[] =
    "WITH RECURSIVE walk(start_guid, cur_guid, reserved, depth) AS (SELECT voucher_type_guid, parent_guid, "
    "NULLIF(TRIM(COALESCE(reserved_name, '')), ''), 0 FROM voucher_types WHERE company_guid = $1 UNION ALL "
    "SELECT w.start_guid, p.parent_guid, NULLIF(TRIM(COALESCE(p.reserved_name, '')), ''), w.depth + 1 FROM "
    "walk w JOIN voucher_types p ON p.company_guid = $1 AND p.voucher_type_guid = w.cur_guid WHERE "
    "w.reserved "
    "IS NULL AND w.depth < 32), quiet AS (SELECT start_guid FROM walk WHERE reserved IN ('Sales Order', "
    "'Purchase Order', 'Delivery Note', 'Receipt Note', 'Rejections In', 'Rejections Out', 'Stock Journal', "
    "'Physical Stock', 'Material In', 'Material Out', 'Memorandum')), books AS (SELECT "
    "REGEXP_REPLACE(COALESCE(MIN(starting_from), ''), '[^0-9]', '', 'g') AS fy, REGEXP_REPLACE("
    "COALESCE(MIN(books_from), ''), '[^0-9]', '', 'g') AS first FROM companies WHERE company_guid = $1), "
    "year AS (SELECT CASE WHEN SUBSTR($3, 5, 4) >= md THEN SUBSTR($3, 1, 4) ELSE LPAD((SUBSTR($3, 1, "
    "4)::int - 1)::text, 4, '0') END || md AS start, first FROM (SELECT CASE WHEN LENGTH(fy) = 8 THEN "
    "SUBSTR(fy, 5, 4) ELSE '0401' END AS md, first FROM books) b), ledger AS (SELECT DISTINCT ON (l.name) "
    "l.name AS k, COALESCE(l.opening_balance, 0) AS ob, COALESCE(g.is_revenue, 0) = 1 AS pl FROM ledgers l "
    "LEFT JOIN groups g ON g.company_guid = l.company_guid AND g.group_guid = l.parent_guid WHERE "
    "l.company_guid = $1 AND COALESCE(l.is_deleted, 0) = 0 ORDER BY l.name), moves AS (SELECT e.ledger_name "
    "AS k, v.voucher_guid AS g, v.date AS d, e.amount AS a FROM vouchers v JOIN voucher_ledger_entries e ON "
    "e.company_guid = v.company_guid AND e.voucher_guid = v.voucher_guid WHERE v.company_guid = $1 AND "
    "COALESCE(v.is_deleted, 0) = 0 AND COALESCE(v.is_cancelled, 0) = 0 AND COALESCE(v.is_optional, 0) = 0 "
    "AND v.date <= $3 AND COALESCE(v.voucher_type_guid, '') NOT IN (SELECT start_guid FROM quiet)) "
    "SELECT m.k, COUNT(DISTINCT CASE WHEN m.d >= $2 THEN m.g END) AS n, SUM(CASE WHEN COALESCE(l.pl, "
    "false) AND m.d < y.start THEN 0 ELSE m.a END) + COALESCE(MIN(CASE WHEN l.pl AND y.first < y.start "
    "THEN 0 ELSE l.ob END), 0) AS v FROM moves m CROSS JOIN year y LEFT JOIN ledger l ON l.k = m.k GROUP "
    "BY m.k ORDER BY n DESC LIMIT 1";

double ledgerNumber(const Json &v)
{
    if (v.is_number())
        return v.get<double>();
    return v.is_string() ? QString::fromStdString(v.get<std::string>()).toDouble() : 0.0;
}

double timedRun(AskZuvoResult &out, const QString &key, const QString &ledger, const QString &guid,
                const QString &from, const QString &to)
{
    const AskZuvoDecoded d = VoucherLedgerPdf::_c15(key, ledger, from, to);
    AskZuvoBuiltinReports engine(RavOzeDb::instance());
    zuvo::waitFor(engine.run(d, guid, to, from)); // warms the file cache
    QElapsedTimer t;
    t.start();
    out = zuvo::waitFor(engine.run(d, guid, to, from));
    return t.nsecsElapsed() / 1e6;
}

struct LedgerPdfTiming
{
    double ms = 0;
    qsizetype pages = 0; // 0 when no document came
};

// The fastest of three builds: the machine's other work moves a single run by a third.
LedgerPdfTiming timedPdf(const QString &guid, const QString &from, const QString &ledger, const QString &to)
{
    LedgerPdfTiming out;
    for (int run = 0; run < 3; ++run) {
        VoucherLedgerPdf pdf(RavOzeDb::instance());
        QElapsedTimer d;
        d.start();
        const auto doc = zuvo::waitFor(pdf.ledgerStatementPdf(guid, from, ledger, to));
        const double ms = d.nsecsElapsed() / 1e6;
        if (!doc)
            return {};
        out.ms = run == 0 ? ms : std::min(out.ms, ms);
        static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
        out.pages = QString::fromLatin1(doc->bytes).count(page);
    }
    return out;
}

} // namespace

AgeingBenchResult runLedgerBench(const PgBooksSource &source, const QString &guid, const QString &from,
                                 const QString &to)
{
    AgeingBenchResult out;
    QElapsedTimer p;
    p.start();
    const Json ref = source.rows(QString::fromLatin1(kLedgerBalances), {guid, from, to});
    const double refMs = p.nsecsElapsed() / 1e6;
    if (ref.empty()) {
        std::printf("MISMATCH ledger lens: the company has no ledger lines\n");
        out.mismatch = true;
        return out;
    }
    const QString ledger = QString::fromStdString(ref[0]["k"].get<std::string>());
    const double balance = ledgerNumber(ref[0]["v"]);
    const qint64 vouchers = qint64(ledgerNumber(ref[0]["n"]));

    AskZuvoResult summary, statement;
    const double summaryMs = timedRun(summary, QStringLiteral("ledger_summary"), ledger, guid, from, to);
    const double statementMs =
        timedRun(statement, QStringLiteral("ledger_statement"), ledger, guid, from, to);
    for (const auto &[name, ms] :
         {std::pair{"ledger_summary", summaryMs}, {"ledger_statement", statementMs}}) {
        const double ratio = refMs > 0 ? ms / refMs : 0;
        std::printf("report %s (%s) %.1f ms reference %.1f ms ratio %.2f\n", name, qPrintable(ledger), ms,
                    refMs, ratio);
        printKeyPeak();
        if (ratio > out.worstRatio) {
            out.worstRatio = ratio;
            out.worstLine = QLatin1String(name);
        }
    }
    const double closing = summary.rows.empty() ? NAN : ledgerNumber(summary.rows[0]["closing"]);
    const qint64 counted = summary.rows.empty() ? -1 : qint64(ledgerNumber(summary.rows[0]["voucher_count"]));
    const double last = statement.rows.empty() ? NAN : ledgerNumber(statement.rows.back()["running_balance"]);
    if (!(std::abs(closing - balance) <= 0.05) || counted != vouchers ||
        qint64(statement.rows.size()) != vouchers || !(std::abs(last - closing) <= 0.005)) {
        std::printf("MISMATCH ledger lens %s: closing %.2f reference %.2f, vouchers %lld and %zu rows "
                    "reference %lld, last balance %.2f\n",
                    qPrintable(ledger), closing, balance, static_cast<long long>(counted),
                    statement.rows.size(), static_cast<long long>(vouchers), last);
        out.mismatch = true;
    }
    // Their rows are the ledger's every line: let go, so that the PDFs' peaks are the PDFs' own.
    summary = AskZuvoResult();
    statement = AskZuvoResult();

    // The statement PDF over the financial year that starts the books, and over the start of that year
    // up to the day of its 2,000th row, where the goal is read off.
    const QString fyEnd = QString::number(from.left(4).toInt() + 1) + QStringLiteral("0331");
    AskZuvoResult year;
    timedRun(year, QStringLiteral("ledger_statement"), ledger, guid, from, fyEnd);
    const size_t goalRows = 2000;
    const QString goalEnd = year.rows.size() > goalRows
                                ? QString::fromStdString(year.rows[goalRows - 1].value("date", std::string()))
                                : fyEnd;
    std::vector<std::pair<QString, qint64>> ends;
    for (const QString &to : {goalEnd, fyEnd})
        ends.emplace_back(to, std::count_if(year.rows.begin(), year.rows.end(), [&](const Json &r) {
                              return QString::fromStdString(r.value("date", std::string())) <= to;
                          }));
    year = AskZuvoResult();
    for (const auto &[to, rows] : ends) {
        const LedgerPdfTiming pdf = timedPdf(guid, from, ledger, to);
        const double perRow = rows > 0 ? pdf.ms / double(rows) : 0;
        std::printf("statement pdf %s %s to %s: %.1f ms, %lld pages, %lld rows, %.2f ms a row (best of 3; "
                    "goal: 2000 rows "
                    "under 3000 ms)\n",
                    qPrintable(ledger), qPrintable(from), qPrintable(to), pdf.ms,
                    static_cast<long long>(pdf.pages), static_cast<long long>(rows), perRow);
        printKeyPeak(); // its own peak, not the next family's first line's
        if (pdf.pages == 0) {
            std::printf("MISMATCH statement pdf: no document for %s\n", qPrintable(ledger));
            out.mismatch = true;
        }
    }
    return out;
}

} // namespace zuvo::bench
