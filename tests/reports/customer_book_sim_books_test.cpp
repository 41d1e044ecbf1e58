// The customer book over the simulator's synced books, read through the app's books copy: credit
// limits against the simulator's own Balance Sheet, the repeat share against the engine's sales
// figure, the other views against the test's own SQL on the synced cloud tables, and every view
// composed as the customer-book family's answer.
#include "rav_oze/composer/compose_answer.h"
#include "rav_oze/rav_oze_db.h"
#include "reports/ask_zuvo_builtin_reports.h"
#include "reports/sim_books_cells.h"
#include "support/sim_books_world.h"
#include "utils/wait_for.h"

#include <QSet>
#include <cmath>
#include <map>

namespace zuvo::test {

namespace {

// One sales year and the year before it, as yyyymmdd text, which sorts in date order. The first
// pair is the period of the question; the second pair is bound only by the test that compares two
// years.
struct CbYear
{
    QString from, to, lastFrom, lastTo;
};
// Order matters here: the tests take front() as the books' first year and back() as the year that
// must show declines and that the composer is asked about. The second entry's earlier window is
// the first entry's own year.
const std::vector<CbYear> kCbYears = {{QStringLiteral("20240401"), QStringLiteral("20250331"),
                                       QStringLiteral("20230401"), QStringLiteral("20240331")},
                                      {QStringLiteral("20250401"), QStringLiteral("20260331"),
                                       QStringLiteral("20240401"), QStringLiteral("20250331")}};

double cbMetaOf(const AskZuvoResult &r, const char *key)
{
    return cell(r.meta.value(key, Json()));
}

// A value that is not a JSON string, a missing one included, comes back as a null QString. The
// reference binds to the temporary that value() returns, which keeps it alive until the function
// ends.
QString cbTextOf(const Json &row, const char *key)
{
    const Json &v = row.value(key, Json());
    return v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString();
}

// Meant for cells that arrive as text, as the cloud rows are read here. A JSON number or a null
// has no text and so reads as 0, which is why report rows go through cell() instead.
double cbNumberOf(const Json &row, const char *key)
{
    return cbTextOf(row, key).toDouble();
}

// The live sales vouchers of the cloud books, each with its customer and party-line value.
const char *const kCloudSales =
    "s AS (SELECT v.voucher_guid, v.date, TRIM(v.party_ledger_name) AS c, ABS(COALESCE(SUM(CASE WHEN "
    "e.is_party_ledger = 1 THEN e.amount ELSE 0 END), 0)) AS val FROM {s}.vouchers v LEFT JOIN "
    "{s}.voucher_ledger_entries e ON e.voucher_guid = v.voucher_guid WHERE v.voucher_type = 'Sales' AND "
    "COALESCE(v.is_deleted, 0) = 0 AND COALESCE(v.is_cancelled, 0) = 0 AND COALESCE(v.is_optional, 0) = 0 "
    "GROUP BY v.voucher_guid, v.date, v.party_ledger_name)";

// The same three flags that kCloudSales spells out in its own text, for queries that know the
// vouchers as v. A null flag counts as not set. A change to what counts as live has to be made in
// both places.
const char *const kCloudLive =
    "COALESCE(v.is_deleted, 0) = 0 AND COALESCE(v.is_cancelled, 0) = 0 AND COALESCE(v.is_optional, 0) = 0";

} // namespace

class CustomerBookSimBooks : public SimBooksTest
{
protected:
    void SetUp() override
    {
        SimBooksTest::SetUp();
        // A skip or fatal failure in the base SetUp leaves only that function, so control still
        // arrives here. The copy is refreshed only when the base has set up its world.
        if (!IsSkipped() && !HasFatalFailure())
            world().refreshBooksCopy();
    }

    // One engine per question, as the app and the stand-in make them.
    AskZuvoResult view(const char *v, const QString &from, const QString &to,
                       const QString &basis = QString(), const char *key = "customer_book") const
    {
        AskZuvoDecoded d;
        d.builtin.reportKey = QLatin1String(key);
        d.builtin.fromDate = from;
        d.builtin.toDate = to;
        d.builtin.valueBasis = basis;
        // A null view sends no view bind, which lets the helper also ask a report outside the
        // customer book, as the repeat share test does with returns_summary.
        if (v)
            d.binds = Json{{"_cb_view", v}};
        AskZuvoBuiltinReports engine(RavOzeDb::instance());
        // The period goes in twice, as the question's own dates and as the run's, and run() takes
        // the end date before the start date.
        AskZuvoResult r = zuvo::waitFor(engine.run(d, world().companyGuid(), to, from));
        // A fatal assertion cannot stand in a function that returns a value, so an error is
        // recorded here and the test goes on with the result.
        EXPECT_FALSE(r.error) << (v ? v : key) << ": " << r.error.value_or(QString()).toStdString();
        return r;
    }
};

TEST_F(CustomerBookSimBooks, CreditLimitsStandWhereTheBalanceSheetStands)
{
    const Json limits = world().rows(
        QStringLiteral("SELECT name, credit_limit FROM {s}.ledgers WHERE COALESCE(is_deleted, 0) = 0 AND "
                       "ABS(COALESCE(credit_limit, 0)) > 0"));
    ASSERT_FALSE(limits.empty()) << "the simulator gives its debtors limits";
    std::map<QString, double> limitOf;
    qint64 breaches = 0;
    // The sign of the stored limit is dropped, so the side on which the books keep it makes no
    // difference.
    for (const Json &l : limits)
        limitOf[cbTextOf(l, "name")] = std::fabs(cbNumberOf(l, "credit_limit"));
    for (const CbYear &y : kCbYears) {
        SCOPED_TRACE(y.to.toStdString());
        const AskZuvoResult r = view("credit_limit", y.from, y.to);
        EXPECT_EQ(r.meta["limits_set_count"].get<qint64>(), qint64(limits.size()));
        std::map<QString, double> balance;
        // Just the sub lines named after a ledger with a limit are taken. Amounts are added, so a
        // name found on several lines still ends as one balance.
        for (const TallyReportLine &line : world().statement(
                 QStringLiteral("BalanceSheet"), QString::fromLatin1(SimBooksWorld::kBooksFrom), y.to))
            if (line.isSub && limitOf.count(line.name))
                balance[line.name] += line.amount;
        QSet<QString> expected, shown;
        for (const auto &[name, limit] : limitOf) {
            const auto b = balance.find(name);
            // The sheet carries what a customer owes as a negative amount, hence the change of
            // sign: a line of -62000 against a limit of 50000 is 12000 over. A ledger without a
            // line owes 0 and cannot pass its limit.
            const double outstanding = b == balance.end() ? 0.0 : -b->second;
            // Rounding to six decimals first removes the noise of the subtraction. A difference of
            // 0.004 that comes out a hair larger is brought back to 0.004 and stays no breach,
            // while 0.01 is one.
            if (std::round((outstanding - limit) * 1e6) / 1e6 > 0.004)
                expected.insert(name);
        }
        for (const Json &row : r.rows) {
            const QString party = cbTextOf(row, "Party");
            // The total row names no ledger, so it would fail the balance lookup below and spoil
            // the set of parties.
            if (party.startsWith(QLatin1String("TOTAL (")))
                continue;
            shown.insert(party);
            const auto b = balance.find(party);
            ASSERT_NE(b, balance.end()) << party.toStdString();
            EXPECT_NEAR(cell(row["Outstanding"]), -b->second, 0.005) << party.toStdString();
            EXPECT_NEAR(cell(row["Credit Limit"]), limitOf[party], 0.005) << party.toStdString();
        }
        // The loop above checks only the parties the report shows; comparing the sets also catches
        // a breach it left out.
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(r.meta["breach_count"].get<qint64>(), qint64(expected.size()));
        breaches += qint64(expected.size());
    }
    // Counted over both years, since one year alone may have no breach. Without this check, empty
    // lists on both sides would pass.
    EXPECT_GT(breaches, 0) << "some debtor passes its limit in the simulator's books";
}

TEST_F(CustomerBookSimBooks, RepeatShareOnTheTaxableBasisIsTheYearsSalesGross)
{
    for (const CbYear &y : kCbYears) {
        SCOPED_TRACE(y.from.toStdString());
        const AskZuvoResult share = view("repeat_share", y.from, y.to, QStringLiteral("taxable"));
        const AskZuvoResult returns = view(nullptr, y.from, y.to, QString(), "returns_summary");
        // NaN lies within no tolerance, so a returns summary without a Sales row fails the
        // comparison below instead of passing for zero.
        double gross = NAN;
        for (const Json &row : returns.rows)
            if (row.value("Direction", Json()) == "Sales")
                gross = cell(row["Gross"]);
        EXPECT_NEAR(cbMetaOf(share, "total_value"), gross, 0.01);
        EXPECT_GT(cbMetaOf(share, "total_value"), 0);
        // Repeat and one-time buyers must split the customers between them, with nobody in both
        // groups or in neither.
        EXPECT_EQ(share.meta["repeat_count"].get<qint64>() + share.meta["onetime_count"].get<qint64>(),
                  share.meta["total_customers"].get<qint64>());
    }
}

TEST_F(CustomerBookSimBooks, NewCustomersAreTheFirstSalesOfTheCloudBooks)
{
    for (const CbYear &y : kCbYears) {
        SCOPED_TRACE(y.from.toStdString());
        // The first sale is sought over the whole books and only then held against the window. A
        // customer who first bought in May 2024 and again in June 2025 is new in the first year
        // alone, with the value of that year's sales only.
        const Json expected = world().rows(
            QStringLiteral("WITH ") + QLatin1String(kCloudSales) +
                QStringLiteral(
                    ", f AS (SELECT c, MIN(date) AS first FROM s GROUP BY c) SELECT COUNT(*) AS n, "
                    "COALESCE(SUM((SELECT SUM(s.val) FROM s WHERE s.c = f.c AND s.date BETWEEN $1 "
                    "AND $2)), 0) AS value FROM f WHERE f.first BETWEEN $1 AND $2"),
            {y.from, y.to});
        ASSERT_EQ(expected.size(), 1u);
        const AskZuvoResult r = view("new_customers", y.from, y.to);
        EXPECT_EQ(r.meta["new_count"].get<qint64>(), qint64(cbNumberOf(expected[0], "n")));
        EXPECT_NEAR(cbMetaOf(r, "new_value"), cbNumberOf(expected[0], "value"), 0.01);
        EXPECT_EQ(r.meta["window_has_sales"], true);
        if (y.from == kCbYears.front().from) {
            EXPECT_GT(r.meta["new_count"].get<qint64>(), 0)
                << "every customer is new in the books' first year";
        }
    }
}

TEST_F(CustomerBookSimBooks, DaysToPayPairsTheCloudBillsWithTheirReceipts)
{
    for (const CbYear &y : kCbYears) {
        SCOPED_TRACE(y.from.toStdString());
        // Each receipt line against a bill makes one pair, capped at the bill by itself: receipts
        // of 7000 and 5000 on a bill of 10000 give two pairs and 12000 matched. The bill's first
        // date, not the receipt's, decides the year.
        const Json perParty = world().rows(
            QStringLiteral(
                "WITH b AS (SELECT a.ledger_name, a.bill_name, MIN(v.date) AS bd, ABS(SUM(a.amount)) AS amt "
                "FROM "
                "{s}.voucher_bill_allocations a JOIN {s}.vouchers v ON v.voucher_guid = a.voucher_guid WHERE "
                "a.bill_type = 'New Ref' AND v.voucher_type = 'Sales' AND ") +
                QLatin1String(kCloudLive) +
                QStringLiteral(
                    " GROUP BY a.ledger_name, a.bill_name), r AS (SELECT a.ledger_name, a.bill_name, "
                    "ABS(a.amount) AS amt FROM {s}.voucher_bill_allocations a JOIN {s}.vouchers v ON "
                    "v.voucher_guid = a.voucher_guid WHERE a.bill_type = 'Agst Ref' AND v.voucher_type = "
                    "'Receipt' AND ") +
                QLatin1String(kCloudLive) +
                QStringLiteral(
                    ") SELECT b.ledger_name, COUNT(*) AS n, SUM(LEAST(b.amt, r.amt)) AS w FROM b JOIN r "
                    "ON r.ledger_name = b.ledger_name AND r.bill_name = b.bill_name WHERE b.bd "
                    "BETWEEN $1 AND $2 GROUP BY b.ledger_name"),
            {y.from, y.to});
        qint64 all = 0, shown = 0;
        double matched = 0;
        for (const Json &p : perParty) {
            const qint64 n = qint64(cbNumberOf(p, "n"));
            all += n;
            // A customer needs three pairs to be shown. One with two pairs adds 2 to all_pairs and
            // nothing to pairs_shown or the matched total.
            if (n >= 3) {
                shown += n;
                matched += cbNumberOf(p, "w");
            }
        }
        ASSERT_GT(all, 0) << "the simulator settles its sales bills by reference";
        const AskZuvoResult r = view("days_to_pay", y.from, y.to);
        EXPECT_EQ(r.meta["all_pairs"].get<qint64>(), all);
        EXPECT_EQ(r.meta["pairs_shown"].get<qint64>(), shown);
        // The tolerance allows a paisa for each pair shown, since rounding can add up over them;
        // max() keeps it at one paisa when no customer is shown.
        EXPECT_NEAR(cbMetaOf(r, "total_matched"), matched, 0.01 * std::max<qint64>(1, shown));
        EXPECT_EQ(r.meta["billwise_off"], false);
    }
}

TEST_F(CustomerBookSimBooks, DecliningComparesTheCloudSalesOfBothWindows)
{
    for (const CbYear &y : kCbYears) {
        SCOPED_TRACE(y.from.toStdString());
        // Both years are rounded to paise before they are compared, and a customer without sales
        // last year cannot decline. With 500 last year and 300 now, the customer counts once, adds
        // 200 to the fall and is one of last year's buyers.
        const Json expected = world().rows(
            QStringLiteral("WITH ") + QLatin1String(kCloudSales) +
                QStringLiteral(
                    ", c AS (SELECT c, ROUND(SUM(CASE WHEN date BETWEEN $1 AND $2 THEN val ELSE 0 "
                    "END)::numeric, 2) AS ty, ROUND(SUM(CASE WHEN date BETWEEN $3 AND $4 THEN val "
                    "ELSE 0 END)::numeric, 2) AS ly FROM s GROUP BY c) SELECT COUNT(*) AS n, "
                    "COALESCE(SUM(ly - ty), 0) AS down, (SELECT COUNT(*) FROM c WHERE ly > 0.004) AS "
                    "buyers FROM c WHERE ly > 0.004 AND ty - ly < -0.004"),
            {y.from, y.to, y.lastFrom, y.lastTo});
        ASSERT_EQ(expected.size(), 1u);
        const AskZuvoResult r = view("declining", y.from, y.to);
        EXPECT_EQ(r.meta["decline_count"].get<qint64>(), qint64(cbNumberOf(expected[0], "n")));
        EXPECT_NEAR(cbMetaOf(r, "decline_total"), cbNumberOf(expected[0], "down"), 0.01);
        EXPECT_EQ(r.meta["last_year_buyers"].get<qint64>(), qint64(cbNumberOf(expected[0], "buyers")));
        // Only the later year has to show a decline, because its earlier window is a year in which
        // the books do have sales.
        if (y.from == kCbYears.back().from) {
            EXPECT_GT(r.meta["decline_count"].get<qint64>(), 0);
        }
    }
}

TEST_F(CustomerBookSimBooks, EveryViewComposesAsTheCustomerBookFamily)
{
    const CbYear &y = kCbYears.back();
    const ComposeContext ctx{y.from, y.to, y.to, y.to, QString(), QString()};
    // Two captions are accepted where the wording may differ with the figures, such as one new
    // customer or several.
    const std::map<QString, QStringList> captions = {
        {QStringLiteral("new_customers"), {QStringLiteral("New customer"), QStringLiteral("New customers")}},
        {QStringLiteral("days_to_pay"), {QStringLiteral("Days to pay")}},
        {QStringLiteral("credit_limit"), {QStringLiteral("Credit limits")}},
        {QStringLiteral("repeat_share"), {QStringLiteral("Repeat vs one-time")}},
        {QStringLiteral("declining"),
         {QStringLiteral("Customers buying less"), QStringLiteral("Year-on-year")}}};
    for (const auto &[v, accepted] : captions) {
        const QByteArray name = v.toLatin1();
        // view() hands back only the result, so the question is built again for the composer, with
        // the same report key and view bind.
        AskZuvoDecoded d;
        d.builtin.reportKey = QStringLiteral("customer_book");
        d.binds = Json{{"_cb_view", name.constData()}};
        const AskZuvoResult r = view(name.constData(), y.from, y.to);
        const ComposedAnswer a = composeAnswer(r, d, ctx);
        EXPECT_TRUE(accepted.contains(a.caption)) << name.constData() << ": " << a.caption.toStdString();
        EXPECT_FALSE(a.hero.isEmpty()) << name.constData();
    }
}

} // namespace zuvo::test
