/*
 * Values a company's stock items twice through the engine's valuer, with only the second pass
 * timed, then times the reference query and compares the two quantity totals. The valuer side
 * waits on asynchronous calls one after another, so the engine and PostgreSQL timings never
 * overlap. Only quantities are compared; the money side of a valuation is not looked at. The
 * result carries the time ratio and a mismatch flag, while the figures themselves go to stdout.
 */
#include "valuer_bench.h"

#include "family_bench.h"
#include "rav_oze/rav_oze_db.h"
#include "reports/ask_zuvo_builtin_reports.h"
#include "reports/stock/rav_oze_stock_valuation.h"
#include "utils/wait_for.h"

#include <QElapsedTimer>
#include <cmath>
#include <cstdio>

namespace zuvo::bench {

// Each valued item's quantity as on $2: its opening plus its batch rows in and out, with the valuer's
// rules for orders, physical stock and rows that track another voucher (a blank tracking number
// tracks none). Items without a unit are left out, as the valuer gives them no quantity.
const char kValuerItemQuantities[] =
    "WITH RECURSIVE fam(guid, name) AS (SELECT voucher_type_guid, name FROM voucher_types WHERE company_guid "
    "= $1 "
    "AND COALESCE(is_deleted, 0) = 0 AND (name IN ('Credit Note', 'Debit Note', 'Purchase', 'Sales') OR "
    "reserved_name IN ('Credit Note', 'Debit Note', 'Purchase', 'Sales')) UNION SELECT t.voucher_type_guid, "
    "t.name FROM voucher_types t JOIN fam f ON t.parent_guid = f.guid WHERE t.company_guid = $1 AND "
    "COALESCE(t.is_deleted, 0) = 0 AND t.voucher_type_guid <> COALESCE(t.parent_guid, '')), "
    "items AS (SELECT stock_item_guid FROM stock_items WHERE company_guid = $1 AND COALESCE(is_deleted, 0) = "
    "0 AND "
    "COALESCE(base_units, '') NOT ILIKE '%not "
    "applicable%'), "
    "moves AS (SELECT b.stock_item_guid AS k, CASE WHEN b.is_deemed_positive::text IN ('1', 'true', 't') "
    "THEN 1 "
    "ELSE -1 END * COALESCE(NULLIF(substring(trim(b.actual_qty::text) from '^-?[0-9]*\\.?[0-9]+'), "
    "'')::numeric, "
    "0) AS q FROM voucher_batch_allocations b JOIN vouchers v ON v.company_guid = b.company_guid AND "
    "v.voucher_guid = b.voucher_guid WHERE v.company_guid = $1 AND v.date <= $2 AND COALESCE(v.is_deleted, "
    "0) = 0 "
    "AND COALESCE(v.is_cancelled, 0) = 0 AND COALESCE(v.is_optional, 0) = 0 AND lower(v.voucher_type) NOT "
    "LIKE "
    "'%purchase order%' AND lower(v.voucher_type) NOT LIKE '%sales order%' AND v.voucher_type <> 'Physical "
    "Stock' AND (lower(COALESCE(NULLIF(trim(b.tracking_number), ''), 'Not Applicable')) LIKE '%not "
    "applicable%' OR "
    "v.voucher_type "
    "NOT IN (SELECT name FROM fam))) "
    "SELECT k, SUM(q) AS v FROM (SELECT k, q FROM moves UNION ALL SELECT stock_item_guid, opening_balance "
    "FROM "
    "stock_item_batch_allocation WHERE company_guid = $1) x WHERE k IN (SELECT stock_item_guid FROM items) "
    "GROUP "
    "BY k";

namespace {

// Reads a sum that may arrive as a JSON number or as text, such as "12.500" giving 12.5. Null,
// other types and text that is no number count as 0.
double valuerNumber(const Json &v)
{
    if (v.is_number())
        return v.get<double>();
    return v.is_string() ? QString::fromStdString(v.get<std::string>()).toDouble() : 0.0;
}

} // namespace

AgeingBenchResult runValuerBench(const PgBooksSource &source, const QString &companyGuid, const QString &asOn)
{
    AgeingBenchResult out;
    auto db = zuvo::waitFor(RavOzeDb::instance().database());
    AskZuvoBuiltinReports engine(RavOzeDb::instance()); // keeps the valuer's queries, as a run does
    // The callback holds a reference to `engine`, so `engine` must be declared first: locals are
    // destroyed in reverse order, and the valuer goes before it.
    RavOzeStockValuation valuer(
        db, [&engine](const QString &sql, const Json &args) { engine.captureQuery(sql, args); });
    zuvo::waitFor(valuer.valueAllAsOn(companyGuid, asOn)); // warms the file cache
    QElapsedTimer e;
    e.start();
    const std::vector<RavOzeStockItemValue> items = zuvo::waitFor(valuer.valueAllAsOn(companyGuid, asOn));
    const double engineMs = e.nsecsElapsed() / 1e6;
    double mine = 0;
    // Added up after the clock was read, so the summing is not charged to the engine; the
    // reference total below is treated alike.
    for (const RavOzeStockItemValue &item : items)
        mine += item.quantity;
    QElapsedTimer p;
    p.start();
    const Json grouped = source.rows(QString::fromLatin1(kValuerItemQuantities), {companyGuid, asOn});
    const double refMs = p.nsecsElapsed() / 1e6;
    double reference = 0;
    for (const Json &g : grouped)
        reference += valuerNumber(g["v"]);
    // A reference time of zero gives ratio 0 rather than a division by zero. For example, 30 ms
    // against 20 ms gives 1.50, and above 1 the engine is the slower.
    const double ratio = refMs > 0 ? engineMs / refMs : 0;
    std::printf("report valueAllAsOn %.1f ms reference %.1f ms ratio %.2f (%zu items)\n", engineMs, refMs,
                ratio, items.size());
    printKeyPeak();
    // The allowance grows with the total because sums of doubles round: a reference of 5,000,000
    // allows 0.001 + 0.005 = 0.006, while one near zero still allows 0.001.
    if (std::abs(mine - reference) > 0.001 + 1e-9 * std::abs(reference)) {
        std::printf("MISMATCH valueAllAsOn engine %.3f reference %.3f\n", mine, reference);
        out.mismatch = true;
    }
    // Set on a mismatch too, so the caller gets the timing either way and must check the flag
    // separately.
    out.worstRatio = ratio;
    out.worstLine = QStringLiteral("valueAllAsOn");
    return out;
}

} // namespace zuvo::bench
