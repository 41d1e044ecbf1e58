// Customer-wise sales, the drills of its biggest customer, the item profile and the inactive list
// over the simulator's synced books, for each financial year: tied to the engine's other views of the
// same sales, to the simulator's own Balance Sheet and to the test's own SQL on the cloud tables.
#include "rav_oze/composer/compose_answer.h"
#include "rav_oze/rav_oze_db.h"
#include "reports/ask_zuvo_builtin_reports.h"
#include "reports/sim_books_cells.h"
#include "support/sim_books_world.h"
#include "utils/wait_for.h"

#include <QSet>
#include <cmath>

namespace zuvo::test {

namespace {

// Both ends are inclusive yyyymmdd strings. They go unchanged to the engine and into SQL BETWEEN,
// where fixed width makes text order equal date order.
struct CpYear
{
    QString from, to;
};
// Order matters: two tests take back() as the current year, and the inactive test's SQL has the
// dates of the first entry written in as the year before. Adding a later year here means changing
// that SQL too.
const std::vector<CpYear> kCpYears = {{QStringLiteral("20240401"), QStringLiteral("20250331")},
                                      {QStringLiteral("20250401"), QStringLiteral("20260331")}};

// Gives an empty string when the key is missing or its value is not a string, so callers can
// compare names without checking first. The reference is sound because value() returns a temporary
// whose life it extends.
QString cpText(const Json &row, const char *key)
{
    const Json &v = row.value(key, Json());
    return v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString();
}

// Matches a prefix rather than the whole word because the inactive list puts counts in its label,
// as in "TOTAL (12 of ".
bool isTotalRow(const Json &row, const char *key)
{
    return cpText(row, key).startsWith(QLatin1String("TOTAL"));
}

} // namespace

class CustomerProfileSimBooks : public SimBooksTest
{
protected:
    void SetUp() override
    {
        // A skip or fatal failure in the base SetUp returns only from that function, so control
        // still comes back here. The check keeps the books copy from being refreshed in a world
        // that was not set up.
        SimBooksTest::SetUp();
        if (!IsSkipped() && !HasFatalFailure())
            world().refreshBooksCopy();
    }

    // One engine per question, as the app and the stand-in make them.
    AskZuvoResult ask(const QString &key, const CpYear &y, Json binds = Json::object(),
                      const QString &basis = QString()) const
    {
        AskZuvoDecoded d;
        d.builtin.reportKey = key;
        d.builtin.fromDate = y.from;
        d.builtin.toDate = y.to;
        d.builtin.valueBasis = basis;
        d.binds = std::move(binds);
        // Reads d.binds, not the parameter, which was moved from on the line above.
        if (d.binds.contains("party"))
            d.builtin.entityKey = QStringLiteral("party");
        AskZuvoBuiltinReports engine(RavOzeDb::instance());
        AskZuvoResult r = zuvo::waitFor(engine.run(d, world().companyGuid(), y.to, y.from));
        // An ASSERT cannot be used in a function that returns a value, so a failed run is recorded
        // and its result still handed back. Callers therefore assert that rows exist before they
        // call back() or index into them.
        EXPECT_FALSE(r.error) << key.toStdString() << ": " << r.error.value_or(QString()).toStdString();
        return r;
    }
};

TEST_F(CustomerProfileSimBooks, CustomerWiseTotalIsTheYearsSalesOnBothBases)
{
    for (const CpYear &y : kCpYears) {
        SCOPED_TRACE(y.from.toStdString());
        for (const QString &basis : {QString(), QStringLiteral("taxable")}) {
            const AskZuvoResult wise = ask(QStringLiteral("customer_wise_sales"), y, Json::object(), basis);
            ASSERT_FALSE(wise.rows.empty());
            // The total is read from the last row, so its label is checked first; otherwise one
            // customer's sales could be compared with the year's.
            ASSERT_TRUE(isTotalRow(wise.rows.back(), "Customer"));
            const double total = cell(wise.rows.back()["Sales Value"]);
            const AskZuvoResult share =
                ask(QStringLiteral("customer_book"), y, Json{{"_cb_view", "repeat_share"}}, basis);
            EXPECT_NEAR(total, cell(share.meta["total_value"]), 0.01) << basis.toStdString();
            // Gross in the returns summary is tied to the taxable total only, so the other basis
            // stops after the repeat_share check.
            if (basis.isEmpty())
                continue;
            const AskZuvoResult returns = ask(QStringLiteral("returns_summary"), y);
            for (const Json &row : returns.rows)
                if (row.value("Direction", Json()) == "Sales")
                    EXPECT_NEAR(total, cell(row["Gross"]), 0.01);
        }
    }
}

TEST_F(CustomerProfileSimBooks, TheBiggestCustomersDrillsTieToItsRow)
{
    for (const CpYear &y : kCpYears) {
        SCOPED_TRACE(y.from.toStdString());
        const AskZuvoResult wise = ask(QStringLiteral("customer_wise_sales"), y);
        // Two rows mean at least one customer above the total, so rows[0] names a party. A failed
        // ASSERT leaves the whole test, and the later year is then not run.
        ASSERT_GE(wise.rows.size(), 2u);
        const QString party = cpText(wise.rows[0], "Customer");
        const double sales = cell(wise.rows[0]["Sales Value"]);
        const Json binds{{"party", party.toStdString()}};

        // A copy, so that binds keeps the party alone for the item reports below; _cb_detail is
        // overwritten for the second drill.
        Json drill = binds;
        drill["_cb_detail"] = "vouchers";
        const AskZuvoResult bills = ask(QStringLiteral("customer_book"), y, drill);
        ASSERT_FALSE(bills.rows.empty());
        EXPECT_NEAR(cell(bills.rows.back()["Amount"]), sales, 0.01);
        EXPECT_NEAR(cell(bills.meta["detail_total"]), sales, 0.01);

        drill["_cb_detail"] = "months";
        const AskZuvoResult months = ask(QStringLiteral("customer_book"), y, drill);
        EXPECT_NEAR(cell(months.meta["this_total"]), sales, 0.01);
        // The statement runs from the start of the books, not of the year, so dues carried over
        // from earlier years count. The sheet's sign is opposite to the drill's: a line of -1500
        // must match an outstanding of 1500. A party with no line leaves 0, and the drill must
        // then show 0 as well.
        double balance = 0;
        for (const TallyReportLine &line : world().statement(
                 QStringLiteral("BalanceSheet"), QString::fromLatin1(SimBooksWorld::kBooksFrom), y.to))
            if (line.isSub && line.name == party)
                balance += line.amount;
        EXPECT_NEAR(cell(months.meta["outstanding"]), -balance, 0.01);

        const AskZuvoResult items = ask(QStringLiteral("customer_item_profile"), y, binds);
        ASSERT_FALSE(items.rows.empty());
        ASSERT_TRUE(isTotalRow(items.rows.back(), "Item"));
        const AskZuvoResult pairs = ask(QStringLiteral("party_item_sales"), y, binds);
        double paired = 0;
        for (const Json &row : pairs.rows)
            if (cpText(row, "Party") == party)
                paired += cell(row["Taxable Value"]);
        // Without this, a party name that matched no row would leave 0 here, and an item total of
        // 0 would pass the comparison below.
        EXPECT_GT(paired, 0);
        EXPECT_NEAR(cell(items.rows.back()["Taxable Value"]), paired, 0.01);
    }
}

// Silent is no sale at all, or with a percentage, below that share of last year's sales.
TEST_F(CustomerProfileSimBooks, InactiveAreTheFirstYearsBuyersSilentInTheSecond)
{
    const CpYear &y = kCpYears.back();
    for (const int pct : {0, 50}) {
        SCOPED_TRACE(pct);
        // At 50 the condition reads ty < 0.5 * ly: after 1000 last year, 499 is silent and 500 is
        // not. At 0 the small allowance treats rounding dust as no sale.
        const QString silence =
            pct ? QStringLiteral("ty < %1 * ly").arg(pct / 100.0) : QStringLiteral("ty <= 0.004");
        // Each voucher's party entries are summed before ABS, so -1000 and -180 count as 1180
        // whatever the sign convention. The LEFT JOIN keeps a voucher without entries at 0.
        // Grouping again by the trimmed name merges spellings that differ only in outer spaces.
        // Buyers with nothing last year drop out through ly > 0.004.
        const Json expected = world().rows(
            QStringLiteral(
                "WITH s AS (SELECT v.voucher_guid, v.date, TRIM(v.party_ledger_name) AS c, "
                "ABS(COALESCE(SUM(CASE "
                "WHEN e.is_party_ledger = 1 THEN e.amount ELSE 0 END), 0)) AS val FROM {s}.vouchers v LEFT "
                "JOIN "
                "{s}.voucher_ledger_entries e ON e.voucher_guid = v.voucher_guid WHERE v.voucher_type = "
                "'Sales' "
                "AND COALESCE(v.is_deleted, 0) = 0 AND COALESCE(v.is_cancelled, 0) = 0 AND "
                "COALESCE(v.is_optional, 0) = 0 GROUP BY v.voucher_guid, v.date, v.party_ledger_name), t AS "
                "(SELECT c, SUM(CASE WHEN date BETWEEN '20240401' AND '20250331' THEN val ELSE 0 END) AS ly, "
                "SUM(CASE WHEN date BETWEEN $1 AND $2 THEN val ELSE 0 END) AS ty FROM s GROUP BY c) SELECT c "
                "FROM t "
                "WHERE ly > 0.004 AND ") +
                silence,
            {y.from, y.to});
        QSet<QString> silent;
        for (const Json &row : expected)
            silent.insert(cpText(row, "c"));
        // Only the percentage pass must find someone; at 0 an empty set is a valid outcome and the
        // list must then be empty too.
        if (pct) {
            EXPECT_FALSE(silent.isEmpty()) << "some customer of the simulator buys less than half as much";
        }
        const AskZuvoResult r =
            ask(QStringLiteral("inactive_customers"), y, Json{{"_inactive_max_pct", pct}});
        QSet<QString> listed;
        for (const Json &row : r.rows)
            if (!isTotalRow(row, "Party"))
                listed.insert(cpText(row, "Party"));
        // The report lists at most 50 customers. Up to that the sets must be equal; beyond it, 50
        // distinct names must all be silent ones, and which 50 were chosen is not checked.
        if (silent.size() <= 50) {
            EXPECT_EQ(listed, silent);
        } else {
            EXPECT_EQ(listed.size(), 50);
            EXPECT_TRUE(silent.contains(listed));
        }
        // The label counts every silent customer, not just those listed: with 63 silent and 50
        // shown it must still start "TOTAL (63 of ".
        if (!silent.isEmpty()) {
            ASSERT_FALSE(r.rows.empty());
            EXPECT_TRUE(
                cpText(r.rows.back(), "Party").startsWith(QStringLiteral("TOTAL (%1 of ").arg(silent.size())))
                << cpText(r.rows.back(), "Party").toStdString();
        }
    }
}

TEST_F(CustomerProfileSimBooks, EveryViewComposesWithAHeadline)
{
    const CpYear &y = kCpYears.back();
    const AskZuvoResult wise = ask(QStringLiteral("customer_wise_sales"), y);
    ASSERT_FALSE(wise.rows.empty());
    const std::string party = cpText(wise.rows[0], "Customer").toStdString();
    const ComposeContext ctx{y.from, y.to, y.to, y.to, QString(), QString()};
    const std::vector<std::pair<QString, Json>> asks = {
        {QStringLiteral("customer_wise_sales"), Json::object()},
        {QStringLiteral("customer_book"), Json{{"_cb_detail", "vouchers"}, {"party", party}}},
        {QStringLiteral("customer_book"), Json{{"_cb_detail", "settlements"}, {"party", party}}},
        {QStringLiteral("customer_book"), Json{{"_cb_detail", "section_parties"}, {"_cb_section", "repeat"}}},
        {QStringLiteral("customer_book"), Json{{"_cb_detail", "months"}, {"party", party}}},
        {QStringLiteral("customer_item_profile"), Json{{"party", party}}},
        {QStringLiteral("customer_item_profile"), Json{{"party", party}, {"_profile_view", "bill"}}},
        {QStringLiteral("customer_item_profile"), Json{{"party", party}, {"_profile_view", "period"}}},
        {QStringLiteral("inactive_customers"), Json{{"_inactive_max_pct", 50}}}};
    for (const auto &[key, binds] : asks) {
        SCOPED_TRACE(key.toStdString() + " " + binds.dump());
        // ask() keeps its decoded question to itself, so the composer gets one rebuilt with the
        // same key, binds and entity. The dates reach it through ctx.
        AskZuvoDecoded d;
        d.builtin.reportKey = key;
        d.binds = binds;
        if (binds.contains("party"))
            d.builtin.entityKey = QStringLiteral("party");
        const AskZuvoResult r = ask(key, y, binds);
        const ComposedAnswer a = composeAnswer(r, d, ctx);
        EXPECT_NE(a.kind, QStringLiteral("empty"));
        // Either a headline or a hero is enough in general; customer_book is held to a headline
        // further down.
        EXPECT_FALSE(a.headline.isEmpty() && a.hero.isEmpty()) << a.kind.toStdString();
        if (key == QLatin1String("customer_wise_sales"))
            EXPECT_EQ(a.kind, QStringLiteral("ranked"));
        if (key == QLatin1String("inactive_customers"))
            EXPECT_TRUE(a.headline.contains(QLatin1String("gone quiet this FY"))) << a.headline.toStdString();
        if (key == QLatin1String("customer_book"))
            EXPECT_FALSE(a.headline.isEmpty());
    }
}

} // namespace zuvo::test
