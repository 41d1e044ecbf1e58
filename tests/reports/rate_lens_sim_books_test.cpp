// The rate lens over the simulator's synced books, read through the app's books copy: each paired
// item's average rates, the items the pairing accounts for, the signed spread and the top item's
// months, each against the test's own SQL on the synced cloud tables.
#include "rav_oze/rav_oze_db.h"
#include "reports/ask_zuvo_builtin_reports.h"
#include "reports/rate_lens/rate_lens_report.h"
#include "reports/sim_books_cells.h"
#include "support/sim_books_world.h"
#include "utils/wait_for.h"

#include <QSet>
#include <cmath>
#include <map>

namespace zuvo::test {

namespace {

// Both bounds are inclusive yyyymmdd text, since the cloud SQL filters with BETWEEN $1 AND $2.
struct RateYear
{
    QString from, to;
};
// Two back-to-back April to March years; each test repeats its checks for both.
const std::vector<RateYear> kRateYears = {{QStringLiteral("20240401"), QStringLiteral("20250331")},
                                          {QStringLiteral("20250401"), QStringLiteral("20260331")}};

// One side's priced lines on the cloud tables by item and unit, purchases and debit notes (or sales
// and credit notes) netted, with the side's sign; orders and notes post nothing.
const char *const kCloudSide =
    "WITH RECURSIVE grp AS (SELECT group_guid FROM {s}.groups WHERE reserved_name = $3 AND "
    "COALESCE(is_deleted, 0) = 0 UNION SELECT g.group_guid FROM {s}.groups g JOIN grp ON g.parent_guid = "
    "grp.group_guid WHERE COALESCE(g.is_deleted, 0) = 0), scope AS (SELECT DISTINCT e.voucher_guid FROM "
    "{s}.voucher_ledger_entries e JOIN {s}.ledgers l ON l.name = e.ledger_name WHERE l.parent_guid IN "
    "(SELECT "
    "group_guid FROM grp)), lines AS (SELECT i.stock_item_name AS item, substring(ltrim(i.actual_qty) FROM "
    "position(' ' IN ltrim(i.actual_qty)) + 1) AS unit, i.amount::numeric AS amount, "
    "abs(COALESCE(substring(ltrim(i.actual_qty) FROM '^[-+]?[0-9]*\\.?[0-9]+')::numeric, 0)) * "
    "sign(i.amount::numeric) "
    "AS qty, substring(v.date::text FROM 1 FOR 6) AS ym FROM {s}.voucher_inventory_entries i JOIN "
    "{s}.vouchers v ON "
    "v.voucher_guid = i.voucher_guid WHERE i.voucher_guid IN (SELECT voucher_guid FROM scope) AND "
    "COALESCE(v.is_deleted, 0) = 0 AND COALESCE(v.is_cancelled, 0) = 0 AND COALESCE(v.is_optional, 0) = 0 "
    "AND "
    "v.voucher_type NOT IN ('Sales Order', 'Purchase Order', 'Delivery Note', 'Receipt Note', 'Rejections "
    "In', "
    "'Rejections Out', 'Stock Journal', 'Physical Stock', 'Material In', 'Material Out', 'Memorandum') AND "
    "v.date BETWEEN $1 AND $2 AND abs(i.amount::numeric) > 0.5 AND position(' ' IN ltrim(i.actual_qty)) > "
    "0) ";

// Net totals for one item in one unit. The SQL gives a line's quantity the sign of its amount, so
// a note takes away from both fields and value / qty stays a positive rate: an amount of -500 for
// 10 pieces is stored as -500 and -10, which is still 50 each.
struct Sums
{
    double value = 0, qty = 0;
};

// Accepts a number delivered either as text or as a JSON number. Text that doesn't parse gives 0,
// and a missing key reaches cell() as a null.
double num(const Json &row, const char *key)
{
    // value() returns a temporary; binding it to a const reference keeps it alive until the
    // function returns.
    const Json &v = row.value(key, Json());
    return v.is_string() ? QString::fromStdString(v.get<std::string>()).toDouble() : cell(v);
}

// Anything but a JSON string, a missing key or null included, comes back as an empty QString.
QString str(const Json &row, const char *key)
{
    const Json &v = row.value(key, Json());
    return v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString();
}

} // namespace

class RateLensSimBooks : public SimBooksTest
{
protected:
    void SetUp() override
    {
        SimBooksTest::SetUp();
        // A skip or fatal failure inside the base SetUp only leaves that function, so both states
        // are tested here before the copy is refreshed. The refresh has to come before any report
        // runs, because the reports read the copy while the expected figures come from the cloud
        // tables.
        if (!IsSkipped() && !HasFatalFailure())
            world().refreshBooksCopy();
    }

    // Runs the report through the engine, as opposed to calling its helpers directly; the binds
    // choose the view through _rate_view.
    AskZuvoResult lens(const RateYear &y, Json binds) const
    {
        AskZuvoDecoded d;
        d.builtin.reportKey = QStringLiteral("rate_lens");
        d.builtin.fromDate = y.from;
        d.builtin.toDate = y.to;
        d.binds = std::move(binds);
        AskZuvoBuiltinReports engine(RavOzeDb::instance());
        // The engine takes the end date before the start date, the reverse of the order used for
        // the SQL binds.
        AskZuvoResult r = zuvo::waitFor(engine.run(d, world().companyGuid(), y.to, y.from));
        EXPECT_FALSE(r.error) << r.error.value_or(QString()).toStdString();
        return r;
    }

    // The side's item and unit sums on the cloud tables, signed so that the side counts positive.
    std::map<std::pair<QString, QString>, Sums> cloudSide(const RateYear &y, bool purchase) const
    {
        // $3 names the reserved group at the root of the recursive group walk. Lines without a
        // quantity are left out, and so is an item and unit whose net value is within 0.5 of zero.
        const Json rows =
            world().rows(QString::fromLatin1(kCloudSide) +
                             QStringLiteral("SELECT item, unit, SUM(amount) AS value, SUM(qty) AS "
                                            "qty FROM lines WHERE qty <> 0 GROUP BY item, unit "
                                            "HAVING abs(SUM(amount)) > 0.5"),
                         {y.from, y.to,
                          purchase ? QStringLiteral("Purchase Accounts") : QStringLiteral("Sales Accounts")});
        std::map<std::pair<QString, QString>, Sums> out;
        // Purchases carry negative amounts on the cloud tables. A purchase of -1000 for 10 and a
        // debit note of 200 for 2 sum to -800 and -8, and the flip makes that 800 and 8, a rate of
        // 100.
        const double sign = purchase ? -1 : 1;
        for (const Json &row : rows)
            out[{str(row, "item"), str(row, "unit")}] = {sign * num(row, "value"), sign * num(row, "qty")};
        return out;
    }
};

TEST_F(RateLensSimBooks, PairedItemsTieToTheCloudsSalesAndPurchases)
{
    for (const RateYear &y : kRateYears) {
        SCOPED_TRACE(y.from.toStdString());
        const auto sales = cloudSide(y, false), purchases = cloudSide(y, true);
        ReportContext context(RavOzeDb::instance());
        zuvo::RateLensReport report(context);
        auto db = zuvo::waitFor(context.books().database());
        const Json localSales = zuvo::waitFor(report._rateSideAgg(
            db, world().companyGuid(), QStringLiteral("Sales Accounts"), QString(), y.from, y.to));
        // The "-" argument is the counterpart of the -1 that cloudSide applies to purchases; sales
        // pass an empty string.
        const Json localPurchases =
            zuvo::waitFor(report._rateSideAgg(db, world().companyGuid(), QStringLiteral("Purchase Accounts"),
                                              QStringLiteral("-"), y.from, y.to));
        const RatePairing pairing = zuvo::RateLensReport::_ratePair(localSales, localPurchases);
        // With no pairs the loop below would check nothing and still pass, so this stops the test.
        ASSERT_FALSE(pairing.paired.empty());

        // Names only, without units: an item traded in two units, or on both sides, counts once.
        // Paired, one-sided and mixed must therefore add up to the distinct items, with none lost
        // or counted twice.
        QSet<QString> items;
        for (const auto &[key, sums] : sales)
            items.insert(key.first);
        for (const auto &[key, sums] : purchases)
            items.insert(key.first);
        EXPECT_EQ(static_cast<qsizetype>(pairing.paired.size()) + pairing.oneSided + pairing.mixed,
                  items.size());

        double spread = 0;
        qint64 belowBuy = 0, thinSpread = 0; // the books buy some items dearer than they sell them
        for (const RatePair &p : pairing.paired) {
            // at() throws when the cloud has no such item and unit, so a pair the report made up
            // fails the test.
            const Sums sell = sales.at({p.item, p.unit}), buy = purchases.at({p.item, p.unit});
            EXPECT_NEAR(p.avgSell, sell.value / sell.qty, 0.005) << p.item.toStdString();
            EXPECT_NEAR(p.avgBuy, buy.value / buy.qty, 0.005) << p.item.toStdString();
            // Sales value less the quantity sold priced at the average buying rate, not the whole
            // purchase value. With 10 bought for 1000 and 8 sold for 960, the spread is 960 - 8 *
            // 100 = 160.
            spread += sell.value - std::fabs(sell.qty) * (buy.value / buy.qty);
            const double unitSpread = sell.value / sell.qty - buy.value / buy.qty;
            // Against a buying rate of 100, selling at 94 is below buy, 103 is thin (3 is under 5)
            // and 105 is neither. A shortfall of up to 0.005 counts as thin, not as below.
            if (unitSpread < -0.005)
                ++belowBuy;
            else if (unitSpread < 0.05 * (buy.value / buy.qty))
                ++thinSpread;
        }
        const AskZuvoResult rank = lens(y, Json{{"_rate_view", "spread_rank"}});
        // The tolerance grows by 0.01 for each paired item, to absorb rounding item by item: 50
        // pairs allow 0.51.
        EXPECT_NEAR(cell(rank.meta["total_spread"]), spread,
                    0.01 * static_cast<double>(pairing.paired.size()) + 0.01);
        EXPECT_EQ(rank.meta["item_count"], static_cast<qint64>(pairing.paired.size()));

        const AskZuvoResult below = lens(y, Json{{"_rate_view", "below_buy"}});
        EXPECT_EQ(below.meta["below_count"], belowBuy);
        EXPECT_EQ(below.meta["thin_count"], thinSpread);
        EXPECT_EQ(below.meta["paired"], static_cast<qint64>(pairing.paired.size()));
    }
}

TEST_F(RateLensSimBooks, TheTopItemsTrendHasTheMonthsItSoldIn)
{
    for (const RateYear &y : kRateYears) {
        SCOPED_TRACE(y.from.toStdString());
        // No item is bound, so the report picks one itself; its name is read back from rate_item
        // and used in the cloud query.
        const AskZuvoResult trend = lens(y, Json{{"_rate_view", "rate_trend"}});
        const QString item = QString::fromStdString(trend.meta.value("rate_item", std::string()));
        ASSERT_FALSE(item.isEmpty());
        if (trend.meta.value("rate_state", std::string()) == "mixed_unit")
            continue; // a split per unit has no months
        // Months whose sales and credit notes cancel out in quantity are dropped, as they leave
        // nothing to divide by: 5 sold and 5 returned in a month means no row for it.
        const Json months =
            world().rows(QString::fromLatin1(kCloudSide) +
                             QStringLiteral("SELECT ym FROM lines WHERE item = $4 GROUP BY ym "
                                            "HAVING abs(SUM(qty)) > 0.000000001 ORDER BY ym"),
                         {y.from, y.to, QStringLiteral("Sales Accounts"), item});
        QStringList expected, shown;
        // Labels come from the report's own helper, so the comparison tests which months appear
        // and in what order, not how they are worded.
        for (const Json &row : months)
            expected << zuvo::RateLensReport::_rateMonthLabel(str(row, "ym"));
        for (const Json &row : trend.rows)
            shown << str(row, "Month");
        // Two empty lists would compare equal, so at least one month is required.
        EXPECT_FALSE(expected.isEmpty());
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(trend.meta["months_n"], static_cast<qint64>(expected.size()));
    }
}

} // namespace zuvo::test
