/*
 * Runs the rate lens's views through the report engine and compares their figures with sums taken
 * from the cloud schema by SQL. The statement head kRlLines turns stock lines into rows with a
 * side, a unit and a signed value and quantity; rlGrouped adds a closing SELECT and times the
 * read, while rlRun times the engine. The last_rate run goes first, because the item it picks
 * becomes the fourth parameter of the item queries. The sums of both sides then pass through the
 * report's own pairing, which gives the expected figures for below_buy and spread_rank.
 */
#include "rate_lens_bench.h"

#include "family_bench.h"
#include "reports/rate_lens/rate_lens_report.h"

#include <QElapsedTimer>
#include <cmath>
#include <cstdio>

namespace zuvo::bench {

namespace {

// The priced stock lines of the window ($1 company, $2 from, $3 to) on either side, each with its
// side's reserved group, unit, signed value and quantity and month; orders and notes left out by
// their type's reserved root. A voucher's side comes from its lines' ledgers by GUID (the engine
// matches them by name), so the two meet only where the books agree.
const char kRlLines[] =
    "WITH RECURSIVE walk(start_guid, cur_guid, reserved, depth) AS (SELECT voucher_type_guid, parent_guid, "
    "NULLIF(TRIM(COALESCE(reserved_name, '')), ''), 0 FROM voucher_types WHERE company_guid = $1 UNION ALL "
    "SELECT w.start_guid, p.parent_guid, NULLIF(TRIM(COALESCE(p.reserved_name, '')), ''), w.depth + 1 FROM "
    "walk w JOIN voucher_types p ON p.company_guid = $1 AND p.voucher_type_guid = w.cur_guid WHERE "
    "w.reserved IS NULL AND w.depth < 32), "
    "quiet AS (SELECT start_guid FROM walk WHERE reserved IN ('Sales Order', 'Purchase Order', 'Delivery "
    "Note', 'Receipt Note', 'Rejections In', 'Rejections Out', 'Stock Journal', 'Physical Stock', 'Material "
    "In', 'Material Out', 'Memorandum')), "
    "tree(guid, root) AS (SELECT group_guid, reserved_name FROM groups WHERE company_guid = $1 AND "
    "COALESCE(is_deleted, 0) = 0 AND reserved_name IN ('Sales Accounts', 'Purchase Accounts') UNION SELECT "
    "g.group_guid, t.root FROM groups g JOIN tree t ON g.parent_guid = t.guid WHERE g.company_guid = $1 AND "
    "COALESCE(g.is_deleted, 0) = 0 AND g.group_guid <> t.guid), "
    "scope AS (SELECT DISTINCT e.voucher_guid, t.root FROM voucher_ledger_entries e JOIN ledgers l ON "
    "l.ledger_guid = e.ledger_guid JOIN tree t ON t.guid = l.parent_guid WHERE e.company_guid = $1 AND "
    "l.company_guid = $1), "
    "lines AS (SELECT s.root, i.stock_item_name AS item, substring(ltrim(i.actual_qty) FROM position(' ' IN "
    "ltrim(i.actual_qty)) + 1) AS unit, position(' ' IN ltrim(i.actual_qty)) > 0 AS has_unit, CASE WHEN "
    "s.root = 'Purchase Accounts' THEN -1 ELSE 1 END * i.amount AS value, CASE WHEN s.root = 'Purchase "
    "Accounts' THEN -1 ELSE 1 END * abs(COALESCE(substring(ltrim(i.actual_qty) FROM "
    "'^[-+]?[0-9]*\\.?[0-9]+')::numeric, 0)) * sign(i.amount) AS qty, substr(v.date, 1, 6) AS ym FROM "
    "voucher_inventory_entries i JOIN vouchers v ON v.company_guid = i.company_guid AND v.voucher_guid = "
    "i.voucher_guid JOIN scope s ON s.voucher_guid = i.voucher_guid WHERE i.company_guid = $1 AND "
    "COALESCE(v.is_deleted, 0) = 0 AND COALESCE(v.is_cancelled, 0) = 0 AND COALESCE(v.is_optional, 0) = 0 "
    "AND v.date BETWEEN $2 AND $3 AND abs(i.amount) > 0.5 AND COALESCE(v.voucher_type_guid, '') NOT IN "
    "(SELECT start_guid FROM quiet)) ";

struct RlGrouped
{
    Json rows;
    double ms = 0;
};

// `select` has to be a whole SELECT over `lines`, since kRlLines stops right after that list. A
// purchase of 10 Nos at amount -500 arrives there as value 500 and qty 10, and a sales line of 10
// Nos at -500 as value -500 and qty -10, so returns lower both sums. A voucher with ledgers on
// both sides gives its lines to both.
RlGrouped rlGrouped(const PgBooksSource &source, const char *select, std::vector<QString> params)
{
    QElapsedTimer t;
    t.start();
    // The clock is already running, so the reference time includes fetching the rows and turning
    // them into Json, not just the server's work.
    RlGrouped g{source.rows(QString::fromLatin1(kRlLines) + QString::fromLatin1(select), params), 0};
    g.ms = t.nsecsElapsed() / 1e6;
    return g;
}

KeyTimed rlRun(const QString &guid, const QString &from, const QString &to, Json binds)
{
    return timedKeyRun("rate_lens", guid, from, to, std::move(binds));
}

} // namespace

AgeingBenchResult runRateLensBench(const PgBooksSource &source, const QString &guid, const QString &from,
                                   const QString &to)
{
    AgeingBenchResult out;
    FamilyLines report("rate_lens", out);
    const auto check = [](const char *what, double mine, double expected, double tolerance = 0.05) {
        return FamilyLines::check(what, mine, expected, tolerance);
    };

    // The reference can't know which item the view will show, so it takes the engine's own choice
    // from rate_item. This run therefore has to come before the item queries below.
    const KeyTimed last = rlRun(guid, from, to, Json{{"_rate_view", "last_rate"}});
    const QString item = benchText(last.result.meta.value("rate_item", Json()));
    const std::vector<QString> ofItem{guid, from, to, item};
    const RlGrouped lines = rlGrouped(source,
                                      "SELECT COUNT(*) AS n, SUM(value) AS v FROM lines WHERE root = 'Sales "
                                      "Accounts' AND item = $4",
                                      ofItem);
    // The conditional yields a temporary in both cases, and binding it to a const reference keeps
    // it alive to the end of the function.
    const Json &sums = lines.rows.empty() ? Json::object() : lines.rows[0];
    const double linesN = benchNumber(sums.value("n", Json())),
                 linesValue = benchNumber(sums.value("v", Json()));
    // The view is expected to show at most 15 lines: with 40 lines in the books the expected count
    // is 15, with 7 it is 7.
    report.line("last_rate", last.ms, lines.ms,
                check("lines_shown", benchMeta(last.result, "lines_shown"), std::min(15.0, linesN)));
    const KeyTimed detail = rlRun(guid, from, to, Json{{"_rate_detail", "lines"}});
    // An empty text means the figures agree. The value is compared only once the count agrees, so
    // the first difference is the one reported.
    QString off = check("lines_n", benchMeta(detail.result, "lines_n"), linesN);
    if (off.isEmpty())
        off = check("lines_value", benchMeta(detail.result, "lines_value"), linesValue);
    report.line("lines", detail.ms, lines.ms, off);

    // Months whose quantity nets to nil are dropped, as they have no average rate. ORDER BY ym
    // makes the last row the latest month, which last_avg is compared with.
    const RlGrouped months = rlGrouped(source,
                                       "SELECT ym, SUM(value) AS v, SUM(qty) AS q FROM lines WHERE root = "
                                       "'Sales Accounts' AND item = $4 AND has_unit AND qty <> 0 GROUP BY ym "
                                       "HAVING abs(SUM(qty)) >= 0.000000001 ORDER BY ym",
                                       ofItem);
    const KeyTimed trend = rlRun(guid, from, to, Json{{"_rate_view", "rate_trend"}});
    const Json &lastMonth = months.rows.empty() ? Json::object() : months.rows.back();
    const double q = benchNumber(lastMonth.value("q", Json()));
    off = check("months_n", benchMeta(trend.result, "months_n"), static_cast<double>(months.rows.size()));
    // A month of value 12000 and quantity 100 expects an average of 120. The q != 0 test also
    // guards the lookup of "v": with no months lastMonth is an empty object, and a const lookup
    // needs the key to exist.
    if (off.isEmpty())
        off = check("last_avg", benchMeta(trend.result, "last_avg"),
                    q != 0 ? benchNumber(lastMonth["v"]) / q : 0);
    report.line("rate_trend", trend.ms, months.ms, off);

    const RlGrouped sides =
        rlGrouped(source,
                  "SELECT root, item, unit, SUM(value) AS value, SUM(qty) AS qty FROM lines "
                  "WHERE has_unit AND qty <> 0 GROUP BY 1, 2, 3 HAVING abs(SUM(value)) > 0.5",
                  {guid, from, to});
    Json sales = Json::array(), purchases = Json::array();
    // The recursive tree starts from the two reserved roots alone, so a row that is not Sales
    // Accounts belongs to Purchase Accounts.
    for (const Json &r : sides.rows)
        (benchText(r["root"]) == QLatin1String("Sales Accounts") ? sales : purchases)
            .push_back(Json{{"item", r["item"]},
                            {"unit", r["unit"]},
                            {"value", benchNumber(r["value"])},
                            {"qty", benchNumber(r["qty"])}});
    // The pairing rule is the report's own, so these two views are tested on the sums they feed
    // into it and not on the rule itself.
    const RatePairing pairing = RateLensReport::_ratePair(sales, purchases);
    double spread = 0;
    for (const RatePair &p : pairing.paired)
        spread += p.spreadRs;
    const double paired = static_cast<double>(pairing.paired.size());
    const KeyTimed below = rlRun(guid, from, to, Json{{"_rate_view", "below_buy"}});
    report.line("below_buy", below.ms, sides.ms, check("paired", benchMeta(below.result, "paired"), paired));
    const KeyTimed rank = rlRun(guid, from, to, Json{{"_rate_view", "spread_rank"}});
    off = check("item_count", benchMeta(rank.result, "item_count"), paired);
    // The tolerance grows by 0.01 a pair: 40 pairs allow 0.40, and with no pairs it stays at 0.01.
    if (off.isEmpty())
        off = check("total_spread", benchMeta(rank.result, "total_spread"), spread,
                    0.01 * std::max(1.0, paired));
    report.line("spread_rank", rank.ms, sides.ms, off);
    return out;
}

} // namespace zuvo::bench
