// The stand-in's question methods through the app's own runner: ledgers for the pickers, and
// sales questions answered from the books, each figure checked against a sum written here.

#include "rav_oze/rav_oze_aws_runner.h"
#include "rav_oze/rav_oze_question.h"
#include "sample_company.h"
#include "support/standin_fixture.h"
#include "support/test_env.h"
#include "utils/wait_for.h"

using namespace zuvo;
using namespace zuvo::test;

namespace {

// SQL templates added to the small company's books, with {s} standing for the schema and {c} for
// the company guid. Later figures are worked out from these rows. Each voucher's lines sum to
// zero, the customer's side negative: v7 is -5900 + 5000 + 900 and v8 is -2360 + 2000 + 360.
// Changing an amount or adding a row also changes the expected totals, months, silent days and row
// counts in the tests below.
const char *kExtraBooks[] = {
    "UPDATE {s}.voucher_ledger_entries SET is_party_ledger = 1 WHERE ledger_name = 'Acme Traders'",
    "INSERT INTO {s}.ledgers (ledger_guid, company_guid, name, parent, parent_guid, closing_balance) VALUES "
    "('l8', '{c}', 'Shah, Mehta & Co', 'Sundry Debtors', 'g4', 1500), ('l9', '{c}', 'Bose Retail', 'Sundry "
    "Debtors', 'g4', -20)",
    "INSERT INTO {s}.vouchers (voucher_guid, company_guid, master_id, date, voucher_type, voucher_type_guid, "
    "voucher_number, party_ledger_name) VALUES ('v7', '{c}', 7, '20240601', 'Sales', 'vt-s', '3', 'Shah, "
    "Mehta & Co'), "
    "('v8', '{c}', 8, '20240602', 'Sales', 'vt-s', '4', 'Bose Retail')",
    "INSERT INTO {s}.voucher_ledger_entries (voucher_guid, company_guid, ledger_name, amount, "
    "is_party_ledger) VALUES "
    "('v7', '{c}', 'Shah, Mehta & Co', -5900, 1), ('v7', '{c}', 'Sales', 5000, 0), ('v7', '{c}', 'Output "
    "CGST', 900, 0), "
    "('v8', '{c}', 'Bose Retail', -2360, 1), ('v8', '{c}', 'Sales', 2000, 0), ('v8', '{c}', 'Output CGST', "
    "360, 0)",
};

// Runs questions over two sets of books: the small company in world, whose figures are simple
// enough to write out by hand, and the larger sample company, whose figures are compared with SQL
// sums. Tests build a question with _b, send it through answer() or sampleAgeing(), and read the
// rows with the helpers here. The extra rows and the sample books are put in place once for the
// suite, so a test must leave both as it found them.
class AskStandinQuestionsTest : public SampleCompanyTest
{
protected:
    static void SetUpTestSuite()
    {
        // Must come first: skipReason is read, and world is used, only after the base setup has
        // run.
        StandinTest::SetUpTestSuite();
        // With a skip reason set, neither the extra rows nor the sample books are touched, and
        // sampleLock stays null.
        if (!skipReason.isEmpty())
            return;
        // The placeholders are replaced as plain text before the statement runs, so the schema
        // name can stand where SQL takes no bound parameter.
        for (const char *s : kExtraBooks)
            sql(QString::fromLatin1(s)
                    .replace(QStringLiteral("{s}"), world->schema)
                    .replace(QStringLiteral("{c}"), world->companyGuid));
        // The lock is taken before seeding and kept in a static member until teardown, so it
        // covers the tests as well as the seeding. If it is not held, seeding is not attempted and
        // failReason says why.
        sampleLock = std::make_unique<SampleBooksLock>();
        failReason =
            sampleLock->held() ? seedSampleCompany() : QStringLiteral("the sample books stay locked");
    }
    static void TearDownTestSuite()
    {
        // Gives up the sample books before the base class tears down. After a skipped setup the
        // pointer is null and reset() does nothing.
        sampleLock.reset();
        StandinTest::TearDownTestSuite();
    }
    // Static because the suite setup and teardown that fill and clear it are static, and because
    // it has to outlive the fixture object made for each test.
    static inline std::unique_ptr<SampleBooksLock> sampleLock;

    static const backend::DemoBook &sample() { return sampleBook(); }

    // Gives the questions the year 20240401 to 20250331, the same range the hand-written sales
    // sums filter on. Moving one without the other breaks those comparisons.
    static RavOzeCtx ctxOf(const QString &guid) { return {guid, "Co", "20240401", "20250331", ""}; }

    // Hands back the attempt unjudged, so a test can also look at the reason of a refusal. It sets
    // the caller to the owner in account A on each call, since a test may have acted as someone
    // else just before, and then waits for the asynchronous result.
    RavOzeAwsAttempt run(const QString &guid, const AskZuvoDecoded &d, bool decodedRun, const QString &id)
    {
        actAs(world->owner, world->accountA);
        return zuvo::waitFor(RavOzeAwsRunner::instance().tryRun(ctxOf(guid), d, decodedRun, id));
    }

    // For questions that must be answered: a missing result is recorded as a failure together with
    // the runner's reason. EXPECT is used because a gtest ASSERT cannot return from a function
    // that has a return value.
    AskZuvoResult answer(const QString &guid, const AskZuvoDecoded &d, bool decodedRun, const QString &id)
    {
        RavOzeAwsAttempt attempt = run(guid, d, decodedRun, id);
        EXPECT_TRUE(attempt.result) << attempt.reason.value_or("").toStdString();
        // After a failure the caller still gets an empty result and carries on, so a test that
        // indexes rows should first assert how many there are.
        return attempt.result.value_or(AskZuvoResult());
    }

    // A party ageing question over the sample company as on its last voucher date.
    AskZuvoResult sampleAgeing(const Json &binds, const QString &id = QStringLiteral("ageing_1"),
                               bool decodedRun = true)
    {
        // The period ends on the last voucher date and starts with the financial year holding that
        // date, so ages depend on the seeded books and not on the day the test runs.
        const QString to = sampleLastDate();
        return answer(
            QString::fromStdString(sample().guid),
            _b("party_ageing_outstanding", {.binds = binds, .fromDate = fyStartOf(to), .toDate = to}),
            decodedRun, id);
    }

    // Used to reach the total row, which the sales reports put last. With no rows it gives an
    // empty object, where a lookup yields null and paise() turns that into -1, so the comparison
    // fails without a crash.
    static Json lastRow(const AskZuvoResult &r) { return r.rows.empty() ? Json::object() : r.rows.back(); }
    // A row without a Party key reads as an empty name and so counts as an ordinary row.
    static bool isTotal(const Json &row)
    {
        return QString::fromStdString(row.value("Party", "")).startsWith(QLatin1String("TOTAL"));
    }
    // The rows of one view ("Payment-adjusted FIFO" or "Tally bill-wise"), totals apart.
    static std::vector<Json> viewRows(const AskZuvoResult &r, const char *view, bool totals = false)
    {
        // Rows keep the report's order. With totals set, only the total rows of the view come
        // back, which lets a test count them.
        std::vector<Json> out;
        for (const Json &row : r.rows)
            if (row.value("View", "") == view && isTotal(row) == totals)
                out.push_back(row);
        return out;
    }
    // A missing or non-numeric field reads as 0.0, so this cannot show that a column is present;
    // tests check that with contains(). The contains() here also has to come first, because
    // indexing a const object by an absent key is undefined.
    static double num(const Json &row, const char *key)
    {
        return row.contains(key) && row[key].is_number() ? row[key].get<double>() : 0.0;
    }
    // Turns an amount into whole hundredths so that totals compare as integers: 20060.0 becomes
    // 2006000. Rounding matters because 0.29 * 100 is slightly under 29 in a double and would be
    // cut to 28. Anything but a number gives -1, which no correct total here equals.
    static qint64 paise(const Json &v)
    {
        return v.is_number() ? qint64(std::llround(v.get<double>() * 100)) : -1;
    }
    // One column as text, in row order; a row without the key adds an empty string. Passing
    // skipTotal as false keeps total rows in the list, so an exact comparison then also shows that
    // the report has none.
    static QStringList column(const AskZuvoResult &r, const char *key, bool skipTotal = true)
    {
        QStringList out;
        for (const Json &row : r.rows)
            if (!skipTotal || !QString::fromStdString(row.value(key, "")).startsWith("TOTAL"))
                out << QString::fromStdString(row.value(key, ""));
        return out;
    }
};

TEST_F(AskStandinQuestionsTest, ListsLedgersByScopeAndGuardsTheCompany)
{
    const StandinWorld &w = *world;
    // A viewer is enough to list ledgers; the owner's role is not needed.
    const Json receivables =
        call(w.viewer, w.accountA, "listRavOzeLedgers", company({{"scope", "receivables"}}))["ledgers"];
    // Comparing the whole array fixes the name order, the exact set of keys and the sign of the
    // balance: Bose stays at -20, and Acme is listed although its balance is zero.
    EXPECT_EQ(
        receivables,
        Json::parse(R"([{"ledger_name":"Acme Traders","group_name":"Sundry Debtors","closing_balance":0.0},
        {"ledger_name":"Bose Retail","group_name":"Sundry Debtors","closing_balance":-20.0},
        {"ledger_name":"Shah, Mehta & Co","group_name":"Sundry Debtors","closing_balance":1500.0}])"));
    // The query ignores case and matches inside a name, so "SH" finds the end of Cash as well as
    // the start of Shah. The limit of 5 is above the two matches and cuts nothing.
    const Json some = call(w.owner, w.accountA, "listRavOzeLedgers",
                           company({{"scope", "all"}, {"query", "SH"}, {"limit", 5}}));
    EXPECT_EQ(some["ledgers"].size(), 2u); // Cash and "Shah, Mehta & Co"
    // The arguments are valid, so the refusal can only come from who is asking and from which
    // account.
    EXPECT_EQ(failCode(w.outsider, w.accountB, "listRavOzeLedgers", company({{"scope", "all"}})),
              "forbidden");
    // One fault per request: an unknown scope word, a limit below one, a limit sent as text, and a
    // limit that is too high.
    for (const Json &bad : {Json{{"scope", "debtors"}}, Json{{"scope", "all"}, {"limit", 0}},
                            Json{{"scope", "all"}, {"limit", "5"}}, Json{{"scope", "all"}, {"limit", 1001}}})
        EXPECT_EQ(failCode(w.owner, w.accountA, "listRavOzeLedgers", company(bad)), "bad_request")
            << bad.dump();
    // Running a question is guarded like listing ledgers: the request is well formed, yet a caller
    // from the other account gets "forbidden".
    EXPECT_EQ(
        failCode(w.outsider, w.accountB, "runRavOzeQuestion",
                 company({{"questionId", "sales_1"}, {"fromDate", "20240401"}, {"toDate", "20250331"}})),
        "forbidden");
    // Dates have to be eight digits without dashes. Only fromDate is malformed here, so it alone
    // causes the refusal.
    EXPECT_EQ(
        failCode(w.owner, w.accountA, "runRavOzeQuestion",
                 company({{"questionId", "sales_1"}, {"fromDate", "2024-04-01"}, {"toDate", "20250331"}})),
        "bad_request");
    // The dates are good this time; what is refused is a party given as a list instead of a single
    // name.
    EXPECT_EQ(failCode(w.owner, w.accountA, "runRavOzeQuestion",
                       company({{"questionId", "sales_1"},
                                {"fromDate", "20240401"},
                                {"toDate", "20250331"},
                                {"binds", {{"party", Json::array({"A"})}}}})),
              "bad_request");
}

TEST_F(AskStandinQuestionsTest, RanksCustomersAndKeepsExcludedNamesWhole)
{
    const QString guid = world->companyGuid;
    const AskZuvoResult all = answer(guid, _b("customer_wise_sales", {.topN = 10}), false, "sales_1");
    // Ranked by invoice value, largest first: 11800, 5900, 2360. This is neither name order nor
    // date order, so a lost sort shows up.
    EXPECT_EQ(column(all, "Customer"), (QStringList{"Acme Traders", "Shah, Mehta & Co", "Bose Retail"}));
    EXPECT_EQ(lastRow(all)["Customer"], "TOTAL (3 customers, books)");
    // 11800 + 5900 + 2360 = 20060.00, which is 2006000 in hundredths.
    EXPECT_EQ(paise(lastRow(all)["Sales Value"]), 2006000); // v1 + v7 + v8; the cancelled v6 never counts
    EXPECT_EQ(all.ui.format, "bar");
    EXPECT_EQ(all.ui.x, "Customer");
    EXPECT_EQ(all.ui.basis, "Invoice value · incl. GST");

    Json binds = Json::object();
    // Exclusions travel as an array because a ledger name can itself contain a comma; splitting on
    // commas would turn "Shah, Mehta & Co" into two names that match nobody. The lower case and
    // the trailing space check that names are compared without regard to either.
    binds["_c1_exclude"] = Json::array({"shah, mehta & co ", "Bose Retail"});
    const AskZuvoResult kept = answer(guid, _b("customer_wise_sales", {.binds = binds}), true, "sales_1");
    EXPECT_EQ(column(kept, "Customer"), QStringList{"Acme Traders"});
    // With Shah's 5900 and Bose's 2360 gone from the total too, only Acme's 11800.00 is left.
    EXPECT_EQ(paise(lastRow(kept)["Sales Value"]), 1180000);

    // The same report key under another id answers on another basis: sales_1 gives invoice value
    // and sales_3 taxable value, here 10000 + 5000 + 2000 = 17000.00.
    const AskZuvoResult taxable = answer(guid, _b("customer_wise_sales"), false, "sales_3");
    EXPECT_EQ(paise(lastRow(taxable)["Sales Value"]), 1700000);
    EXPECT_EQ(taxable.ui.basis, "Taxable value · excl. GST");
}

TEST_F(AskStandinQuestionsTest, RefusesWhatIsNotPortedAndReadsHostileBindsAsNames)
{
    const QString guid = world->companyGuid;
    const AskZuvoResult churn = answer(guid, _b("inactive_customers"), false, "ageing_25");
    EXPECT_EQ(churn.ui.title, "Inactive customers \u00B7 bought last FY, silent this FY");
    // Every report key of the engine answers now; a key it does not know is not ported.
    const RavOzeAwsAttempt unknown = run(guid, _b("no_such_report"), true, "daybook_1");
    // The presence check guards the dereference, so an attempt that comes back without a reason
    // fails the test instead of crashing it.
    EXPECT_TRUE(unknown.reason && unknown.reason->contains("not ported"));

    Json binds = Json::object();
    // Quotes, semicolons and SQL words in a bind are only characters of a name. Such a name
    // matches no ledger, so it has to select nothing as a party and remove nothing as an
    // exclusion.
    binds["party"] = "x'; DROP TABLE vouchers; --";
    binds["_c1_exclude"] = Json::array({"a'); DELETE FROM ledgers; --"});
    // No customer has this name, so the report is empty, without even a total row.
    const AskZuvoResult items = answer(guid, _b("item_wise_sales", {.binds = binds}), false, "sales_4");
    EXPECT_TRUE(items.rows.empty());
    // Four rows are the three customers and the total: the unknown exclusion drops nobody, and
    // this report is not narrowed by the party bind.
    EXPECT_EQ(answer(guid, _b("customer_wise_sales", {.binds = binds}), true, "sales_1").rows.size(), 4u);
    // Ageing and quiet parties read names as names too.
    const qint64 sampleVouchers =
        count(QStringLiteral("SELECT COUNT(*) FROM %1.vouchers").arg(sampleSchema()));
    // A copy, so it still carries the party name and the _c1_exclude list from above.
    Json ageingBinds = binds;
    ageingBinds["_ageing_detail"] = "bill";
    ageingBinds["_ageing_exclude"] = Json::array({"a'); DELETE FROM ledgers; --", "Acme; DROP SCHEMA x"});
    EXPECT_TRUE(sampleAgeing(ageingBinds).rows.empty());
    // Without the party bind only exclusions that match nobody remain, so rows must come back.
    // This shows that the empty answer just before was due to the party name.
    ageingBinds.erase("party");
    EXPECT_FALSE(sampleAgeing(ageingBinds).rows.empty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1.vouchers").arg(sampleSchema())), sampleVouchers);
    // These totals include v7 and v8, and l8 and l9 below, so they have to be raised when
    // kExtraBooks gains a voucher or a ledger.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1.vouchers").arg(world->schema)), 8);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1.ledgers").arg(world->schema)), 9);
}

// The answer screen sends some reports under another key's id: the report the request names answers.
TEST_F(AskStandinQuestionsTest, AnswersTheReportARequestNamesUnderAnotherId)
{
    const QString guid = world->companyGuid;
    Json binds = Json::object();
    binds["party"] = "Acme Traders";
    binds["_profile_view"] = "period";
    // The id says sales_1 but the report key says customer_item_profile, and the key wins: the
    // rows are months of one customer instead of a ranking.
    const AskZuvoResult profile =
        answer(guid, _b("customer_item_profile", {.binds = binds}), false, "sales_1");
    // Sales here include tax, so Acme's only counted bill shows 11800 and not the taxable 10000.
    // The total row carries null for Bills.
    EXPECT_EQ(profile.rows, Json::parse(R"([{"Month":"202404","Sales":11800.0,"Bills":1},
        {"Month":"TOTAL","Sales":11800.0,"Bills":null}])"));
    EXPECT_EQ(profile.meta.value("profile_view", ""), "period");
    // The same question with another view; the meta has to echo the view that was asked for, not a
    // fixed word.
    binds["_profile_view"] = "item";
    EXPECT_EQ(answer(guid, _b("customer_item_profile", {.binds = binds}), false, "sales_1")
                  .meta.value("profile_view", ""),
              "item");
    // An id alone still names its report and its basis.
    AskZuvoDecoded bare = _b("customer_wise_sales");
    // With no report key, the id has to supply both the report and its basis, so the figures must
    // equal those of sales_3 asked with its key.
    bare.builtin.reportKey.clear();
    const AskZuvoResult taxable = answer(guid, bare, false, "sales_3");
    EXPECT_EQ(taxable.ui.basis, "Taxable value \u00B7 excl. GST");
    EXPECT_EQ(paise(lastRow(taxable)["Sales Value"]), 1700000);
}

TEST_F(AskStandinQuestionsTest, AnswersTheValueTrendAndComparison)
{
    const QString guid = world->companyGuid;
    const AskZuvoResult value = answer(guid, _b("sales_value"), false, "sales_13");
    // Taxable value is 10000 + 5000 + 2000 and GST is 1800 + 900 + 360; together they make the
    // 20060 of the invoice total.
    EXPECT_EQ(value.rows,
              Json::parse(
                  R"([{"Component":"Taxable Value","Amount":17000.0},{"Component":"GST","Amount":3060.0}])"));
    const AskZuvoResult trend = answer(guid, _b("sales_trend"), false, "sales_11");
    // June joins the two added bills: 5000 + 2000 taxable and 900 + 360 tax. May has no sales and
    // gets no row, so a reader of the trend cannot count on consecutive months.
    EXPECT_EQ(trend.rows, Json::parse(R"([{"Month":"202404","Taxable Value":10000.0,"GST":1800.0,"Bills":1},
        {"Month":"202406","Taxable Value":7000.0,"GST":1260.0,"Bills":2}])"));
    EXPECT_EQ(trend.ui.format, "line");
    const AskZuvoResult purchase = answer(guid, _b("purchase_value"), false, "purchases_11");
    // A line that is neither goods value nor tax appears under its ledger's own name with its own
    // sign, so the components of this purchase cancel out.
    EXPECT_EQ(
        purchase.rows,
        Json::parse(
            R"([{"Component":"Taxable Value","Amount":6000.0},{"Component":"Cash","Amount":-6000.0}])"));

    // Both periods are named outright: June 2024 is compared with April 2024, not with the month
    // just before it or the same month a year earlier.
    const AskZuvoResult compare = answer(guid,
                                         _b("compare_periods_sales", {.fromDate = "20240601",
                                                                      .toDate = "20240630",
                                                                      .compareFromDate = "20240401",
                                                                      .compareToDate = "20240430"}),
                                         true, "sales_12");
    // Asserted before the rows are indexed, since a failed answer() gives an empty result.
    ASSERT_EQ(compare.rows.size(), 3u);
    // Delta is This minus Prior, 7000 - 10000 = -3000, and the change is measured against Prior:
    // -3000 / 10000 = -30 %.
    EXPECT_EQ(
        compare.rows[0],
        Json::parse(
            R"({"Component":"Taxable Value","This":7000.0,"Prior":10000.0,"Delta":-3000.0,"Change %":-30.0})"));
    // "Change %" is a column of the rows but not one of the value columns.
    EXPECT_EQ(compare.ui.valueColumns, (QStringList{"This", "Prior", "Delta"}));
}

TEST_F(AskStandinQuestionsTest, SampleCompanyFiguresTieToTheBooks)
{
    const QString guid = QString::fromStdString(sample().guid);
    const QString s = sampleSchema();
    // The Sundry Debtors tree, walked here by group names.
    const QString debtors = QStringLiteral("WITH RECURSIVE g AS (SELECT name FROM %1.groups WHERE name = "
                                           "'Sundry Debtors' UNION SELECT c.name FROM "
                                           "%1.groups c JOIN g ON c.parent = g.name) SELECT COUNT(*) FROM "
                                           "%1.ledgers WHERE parent IN (SELECT name FROM g) "
                                           "AND COALESCE(is_deleted, 0) = 0")
                                .arg(s);
    // The outsider in account B, refused for the small company, may read the sample company's
    // ledgers.
    const Json ledgers = call(world->outsider, world->accountB, "listRavOzeLedgers",
                              Json{{"companyGuid", guid.toStdString()}, {"scope", "receivables"}})["ledgers"];
    EXPECT_GT(ledgers.size(), 0u);
    EXPECT_EQ(qint64(ledgers.size()), count(debtors));
    for (const Json &l : ledgers)
        EXPECT_TRUE(l["closing_balance"].is_number()) << l.dump();

    // Adds up the party lines of each voucher first and takes the absolute value of that sum,
    // leaving out vouchers that come to practically nothing. Only the schema is filled in here; %2
    // stays open, so the same text serves with and without an extra condition.
    const QString salesSum =
        QStringLiteral(
            "SELECT COALESCE(round(SUM(x) * 100), 0)::bigint FROM (SELECT abs(SUM(e.amount)) AS x FROM "
            "%1.vouchers v JOIN "
            "%1.voucher_ledger_entries e ON e.voucher_guid = v.voucher_guid AND e.is_party_ledger = 1 JOIN "
            "%1.voucher_types t ON t.voucher_type_guid = v.voucher_type_guid WHERE (t.name = 'Sales' OR "
            "t.reserved_name = "
            "'Sales') AND COALESCE(v.is_deleted, 0) = 0 AND COALESCE(v.is_cancelled, 0) = 0 AND "
            "COALESCE(v.is_optional, "
            "0) = 0 AND v.date BETWEEN '20240401' AND '20250331' %2 GROUP BY v.voucher_guid HAVING "
            "abs(SUM(e.amount)) > "
            "0.004) s")
            .arg(s);
    // topN limits the customers listed, while the total row is compared with the sum over all
    // customers in the books.
    const AskZuvoResult all = answer(guid, _b("customer_wise_sales", {.topN = 10}), false, "sales_1");
    // Two customers and the total are the least that works, because the first two names are
    // indexed below.
    ASSERT_GE(all.rows.size(), 3u);
    EXPECT_EQ(paise(lastRow(all)["Sales Value"]), count(salesSum.arg("")));

    const QStringList customers = column(all, "Customer");
    Json binds = Json::object();
    binds["_c1_exclude"] = Json::array({customers[0].toStdString(), customers[1].toStdString()});
    const AskZuvoResult rest = answer(guid, _b("customer_wise_sales", {.binds = binds}), true, "sales_1");
    EXPECT_FALSE(column(rest, "Customer").contains(customers[0]));
    EXPECT_FALSE(column(rest, "Customer").contains(customers[1]));
    // Single quotes in names are doubled for the SQL literal. Both names go in through one arg()
    // call, so a percent sign followed by a digit in the first name is not taken for a
    // placeholder.
    const QString without =
        QStringLiteral("AND COALESCE(NULLIF(trim(v.party_ledger_name), ''), '') NOT IN ('%1', '%2')")
            .arg(QString(customers[0]).replace("'", "''"), QString(customers[1]).replace("'", "''"));
    // The total has to shrink with the exclusions; hiding the two rows while keeping the full
    // total would fail here.
    EXPECT_EQ(paise(lastRow(rest)["Sales Value"]), count(salesSum.arg(without)));

    // Items of one customer only, their value tied to that customer's item lines on sales bills.
    Json party = Json::object();
    party["party"] = customers[0].toStdString();
    const AskZuvoResult items = answer(guid, _b("item_wise_sales", {.binds = party}), false, "sales_4");
    ASSERT_FALSE(items.rows.empty());
    // All rows are added, so the comparison below also fails if this report ever gains a total
    // row, which would double the sum.
    qint64 shown = 0;
    for (const Json &row : items.rows)
        shown += paise(row["Taxable Value"]);
    const QString itemSum =
        QStringLiteral(
            "SELECT COALESCE(round(SUM(i.amount) * 100), 0)::bigint FROM %1.voucher_inventory_entries i JOIN "
            "%1.vouchers v "
            "ON v.voucher_guid = i.voucher_guid JOIN %1.voucher_types t ON t.voucher_type_guid = "
            "v.voucher_type_guid WHERE "
            "t.name = 'Sales' AND v.party_ledger_name = '%2' AND COALESCE(v.is_deleted, 0) = 0 AND "
            "COALESCE(v.is_cancelled, "
            "0) = 0 AND COALESCE(v.is_optional, 0) = 0 AND v.date BETWEEN '20240401' AND '20250331'")
            .arg(s, QString(customers[0]).replace("'", "''"));
    // Each row is rounded to hundredths by itself while the SQL rounds once at the end, so one
    // hundredth of drift is allowed per row; with 12 items, that is 0.12.
    EXPECT_NEAR(double(shown), double(count(itemSum)), double(items.rows.size()));
    const AskZuvoResult everyone = answer(guid, _b("item_wise_sales"), false, "sales_4");
    qint64 everyoneTotal = 0;
    for (const Json &row : everyone.rows)
        everyoneTotal += paise(row["Taxable Value"]);
    // Shows that the party bind really narrowed the report: the items of one customer must come to
    // less than the items of all of them.
    EXPECT_LT(shown, everyoneTotal);
}

// The debit balances of the Sundry Debtors tree as on a date, from opening balances and the ledger
// lines of vouchers that post to the books (order and note vouchers never do).
QString debtorsOwedSql(const QString &schema, const QString &asOn)
{
    // Each voucher type climbs its parents until it meets a reserved name, so a type with a blank
    // one under 'Sales Order' counts as an order. The depth limit of 32 ends a circular chain.
    // Debits are negative: an opening of -1000 and lines of +400 leave -600, which adds 60000
    // hundredths to the result. Ledgers in credit are left out, not set off against the others.
    return QStringLiteral(
               "WITH RECURSIVE tree AS (SELECT group_guid FROM %1.groups WHERE (name = 'Sundry Debtors' OR "
               "reserved_name = 'Sundry Debtors') AND COALESCE(is_deleted, 0) = 0 UNION SELECT g.group_guid "
               "FROM "
               "%1.groups g JOIN tree t ON g.parent_guid = t.group_guid WHERE COALESCE(g.is_deleted, 0) = "
               "0), "
               "walk(start_guid, cur_guid, reserved, depth) AS (SELECT voucher_type_guid, parent_guid, "
               "NULLIF(trim(COALESCE(reserved_name, '')), ''), 0 FROM %1.voucher_types UNION ALL SELECT "
               "w.start_guid, p.parent_guid, NULLIF(trim(COALESCE(p.reserved_name, '')), ''), w.depth + 1 "
               "FROM "
               "walk w JOIN %1.voucher_types p ON p.voucher_type_guid = w.cur_guid WHERE w.reserved IS NULL "
               "AND "
               "w.depth < 32), off_books AS (SELECT start_guid FROM walk WHERE reserved IN ('Sales Order', "
               "'Purchase Order', 'Delivery Note', 'Receipt Note', 'Rejections In', 'Rejections Out', 'Stock "
               "Journal', 'Physical Stock', 'Material In', 'Material Out', 'Memorandum')), "
               "bal AS (SELECT l.name, COALESCE(l.opening_balance, 0) + COALESCE((SELECT SUM(e.amount) FROM "
               "%1.voucher_ledger_entries e JOIN %1.vouchers v ON v.voucher_guid = e.voucher_guid WHERE "
               "e.ledger_name = l.name AND v.date <= '%2' AND COALESCE(v.is_deleted, 0) = 0 AND "
               "COALESCE(v.is_cancelled, 0) = 0 AND COALESCE(v.is_optional, 0) = 0 AND COALESCE("
               "v.voucher_type_guid, '') NOT IN (SELECT start_guid FROM off_books)), 0) AS b FROM %1.ledgers "
               "l "
               "WHERE l.parent_guid IN (SELECT group_guid FROM tree) AND COALESCE(l.is_deleted, 0) = 0) "
               "SELECT COALESCE(round(SUM(-b) * 100), 0)::bigint FROM bal WHERE b < 0")
        .arg(schema, asOn);
}

TEST_F(AskStandinQuestionsTest, AgeingByPartyTiesToTheDebtorsBooks)
{
    const Json binds = {{"_ageing_side", "receivables"}, {"_ageing_detail", "party"}};
    const AskZuvoResult r = sampleAgeing(binds);
    const char *fifo = "Payment-adjusted FIFO", *billwise = "Tally bill-wise";
    ASSERT_FALSE(viewRows(r, fifo).empty()) << r.rows.dump();
    EXPECT_FALSE(viewRows(r, billwise).empty());
    // Each view brings its own total row. Both views describe the same debts, so adding up the
    // whole report would count them twice.
    EXPECT_EQ(viewRows(r, fifo, true).size(), 1u);
    EXPECT_EQ(viewRows(r, billwise, true).size(), 1u);
    for (const Json &row : viewRows(r, fifo))
        EXPECT_TRUE(row.contains("Receivable Outstanding")) << row.dump();

    const Json &meta = r.meta;
    ASSERT_TRUE(meta.contains("fifo_total")) << meta.dump();
    // The independent figure comes from balances and not from bills, so this ties the
    // payments-applied view to the ledgers. The 2.0 is in hundredths and leaves room for rounding.
    EXPECT_NEAR(double(paise(meta["fifo_total"])),
                double(count(debtorsOwedSql(sampleSchema(), sampleLastDate()))), 2.0);
    // Only presence and type are checked for these two; no independent sum for them is worked out
    // here.
    for (const char *key : {"tally_total", "on_account"})
        EXPECT_TRUE(meta.contains(key) && meta[key].is_number()) << key;
    ASSERT_TRUE(meta.contains("age_bands")) << meta.dump();
    // Each of these maps is keyed by view name first, so both views must be present in all three.
    for (const char *key : {"buckets", "counts", "party_buckets"}) {
        ASSERT_TRUE(meta["age_bands"].contains(key)) << key << meta["age_bands"].dump();
        const Json &views = meta["age_bands"][key];
        EXPECT_TRUE(views.contains(fifo) && views.contains(billwise)) << key << views.dump();
    }
    // The fixed id alone asks the same question.
    const AskZuvoResult fixed = sampleAgeing(Json::object(), "ageing_1", false);
    EXPECT_EQ(fixed.rows, r.rows);
}

TEST_F(AskStandinQuestionsTest, AgeingOfOnePartyReconcilesAndAutoFindsTheSide)
{
    const AskZuvoResult all = sampleAgeing({{"_ageing_side", "receivables"}, {"_ageing_detail", "party"}});
    std::vector<Json> parties = viewRows(all, "Payment-adjusted FIFO");
    ASSERT_FALSE(parties.empty());
    // The party is picked from the report itself, so the test does not depend on a particular name
    // in the sample books.
    const std::string party = parties.front()["Party"];

    const AskZuvoResult bills = sampleAgeing({{"party", party}, {"_ageing_detail", "bill"}});
    ASSERT_FALSE(bills.rows.empty());
    // The bill columns are required on the total rows too; only the party name check leaves those
    // out.
    for (const Json &row : bills.rows) {
        for (const char *key : {"Bill No.", "Bill Date", "Due Date", "Age Days"})
            EXPECT_TRUE(row.contains(key)) << key << row.dump();
        if (!isTotal(row))
            EXPECT_EQ(row["Party"], party);
    }
    EXPECT_EQ(viewRows(bills, "Payment-adjusted FIFO", true).size(), 1u);
    EXPECT_EQ(viewRows(bills, "Tally bill-wise", true).size(), 1u);
    const Json &reco = bills.meta["reco"];
    for (const char *key : {"party", "from", "as_on", "window_opening", "movement", "closing"})
        EXPECT_TRUE(reco.contains(key)) << key << bills.meta.dump();
    EXPECT_EQ(reco["party"], party);
    // The flag is recomputed instead of being expected true. Debit balances can be negative, hence
    // the absolute value: a closing of -1500.00 against a total of 1500.00 ties, while 1500.02
    // does not. What the report claims has to agree with its own figures either way.
    const bool ties = std::abs(std::abs(num(reco, "closing")) - num(bills.meta, "fifo_total")) <= 0.01;
    EXPECT_EQ(bills.meta["reco_ties"], ties);

    const Json suppliers = call(world->owner, world->accountA, "listRavOzeLedgers",
                                Json{{"companyGuid", sample().guid}, {"scope", "payables"}})["ledgers"];
    ASSERT_FALSE(suppliers.empty());
    const std::string supplier = suppliers.front()["ledger_name"];
    // With the side on "auto" nothing in the request says that the party is a supplier; the report
    // has to find that out from the books and name its value column to match.
    const AskZuvoResult owed =
        sampleAgeing({{"party", supplier}, {"_ageing_side", "auto"}, {"_ageing_detail", "bill"}});
    EXPECT_EQ(owed.ui.valueColumns, QStringList{"Payable Outstanding"});
    for (const Json &row : owed.rows)
        EXPECT_TRUE(row.contains("Payable Outstanding") && !row.contains("Receivable Outstanding"))
            << row.dump();
}

TEST_F(AskStandinQuestionsTest, AgeingOfSeveralPartiesExclusionsAndAgeRules)
{
    const Json byParty = {{"_ageing_side", "receivables"}, {"_ageing_detail", "party"}};
    const AskZuvoResult all = sampleAgeing(byParty);
    std::vector<Json> parties = viewRows(all, "Payment-adjusted FIFO");
    ASSERT_GE(parties.size(), 2u);
    // Largest debt first, so a owes at least as much as b; the minimum-amount check below relies
    // on that order.
    std::sort(parties.begin(), parties.end(), [](const Json &a, const Json &b) {
        return num(a, "Receivable Outstanding") > num(b, "Receivable Outstanding");
    });
    const std::string a = parties[0]["Party"], b = parties[1]["Party"];
    const double owedA = num(parties[0], "Receivable Outstanding"),
                 owedB = num(parties[1], "Receivable Outstanding");

    // Named parties: one bucket row per party and view, in the binds' number order.
    if (parties.size() >= 3) {
        const std::string c = parties[2]["Party"];
        Json three = byParty;
        // Added out of order on purpose. Sorted as text, party_10 comes before party_2 and the
        // answer would read a, c, b; by number it reads a, b, c.
        three["party_10"] = c;
        three["party_2"] = b;
        three["party_1"] = a;
        QStringList named;
        for (const Json &row : sampleAgeing(three).rows)
            named << QString::fromStdString(row.value("Scope", ""));
        const QStringList once = {QString::fromStdString(a), QString::fromStdString(b),
                                  QString::fromStdString(c)};
        // The full list of parties appears once for each of the two views, and without total rows.
        EXPECT_EQ(named, once + once);
    }
    Json two = byParty;
    two["party_1"] = a;
    two["party_2"] = b;
    const AskZuvoResult pair = sampleAgeing(two);
    QStringList named;
    for (const Json &row : pair.rows) {
        named << QString::fromStdString(row.value("Scope", ""));
        EXPECT_TRUE(row.contains("Total")) << row.dump();
    }
    EXPECT_EQ(named, (QStringList{QString::fromStdString(a), QString::fromStdString(b),
                                  QString::fromStdString(a), QString::fromStdString(b)}));
    // With a minimum between the two, the smaller party's rows go.
    two["_ageing_min_amount"] = qint64(std::floor((owedA + owedB) / 2));
    // A gap over 2 puts the midpoint more than 1 above the smaller debt, so it stays above that
    // debt even after rounding down. With a smaller gap the limit might not separate the two, and
    // the check is left out.
    if (owedA - owedB > 2) {
        const AskZuvoResult big = sampleAgeing(two);
        for (const Json &row : big.rows)
            EXPECT_GE(std::abs(num(row, "Total")), std::floor((owedA + owedB) / 2)) << row.dump();
        EXPECT_TRUE(std::any_of(big.rows.begin(), big.rows.end(),
                                [&](const Json &row) { return row["Scope"] == a; }));
        // Looks at one view only, because owedB was read from that view and the bill-wise figure
        // for the same party can differ.
        EXPECT_FALSE(std::any_of(big.rows.begin(), big.rows.end(), [&](const Json &row) {
            return row["Scope"] == b && row["View"] == "Payment-adjusted FIFO";
        }));
    }

    Json without = byParty;
    without["_ageing_exclude"] = Json::array({a, b});
    const AskZuvoResult rest = sampleAgeing(without);
    for (const Json &row : rest.rows)
        EXPECT_TRUE(row["Party"] != a && row["Party"] != b) << row.dump();
    // The total must fall by exactly the two debts taken out, which catches exclusions applied to
    // the rows but not to the meta.
    EXPECT_NEAR(num(rest.meta, "fifo_total"), num(all.meta, "fifo_total") - owedA - owedB, 0.02);

    // "over" N keeps an age of N + 1 and drops an age of N.
    const Json billBinds = {
        {"_ageing_side", "receivables"}, {"_ageing_detail", "bill"}, {"_ageing_basis", "bill_date"}};
    // Ages are counted from the bill date here, and the same binds are reused below, so an age
    // read from this list can be compared with the rule's days.
    const AskZuvoResult bills = sampleAgeing(billBinds);
    std::optional<Json> aged;
    for (const Json &row : viewRows(bills, "Payment-adjusted FIFO"))
        if (num(row, "Receivable Outstanding") > 0 && num(row, "Age Days") >= 2)
            aged = row;
    ASSERT_TRUE(aged);
    // Asks the bill report again with the "over" rule and tells whether the chosen bill is still
    // in it, known by party and bill number together.
    const auto listed = [&](qint64 days) {
        Json over = billBinds;
        over["_ageing_rule"] = "over";
        over["_ageing_days"] = days;
        for (const Json &row : viewRows(sampleAgeing(over), "Payment-adjusted FIFO"))
            if (row["Party"] == (*aged)["Party"] && row["Bill No."] == (*aged)["Bill No."])
                return true;
        return false;
    };
    const qint64 age = qint64(num(*aged, "Age Days"));
    // With an age of 45, over 44 must list the bill and over 45 must not.
    EXPECT_TRUE(listed(age - 1));
    EXPECT_FALSE(listed(age));

    // The drills carry the meta their answers are told by.
    const struct
    {
        const char *detail, *meta;
        // True when the meta entry is an object, false when it is a plain total.
        bool isMap;
    } drills[] = {{"on_account", "onacc_total", false},
                  {"advances", "advances_total", false},
                  {"position", "position", true}};
    for (const auto &drill : drills) {
        const AskZuvoResult r =
            sampleAgeing({{"_ageing_side", "receivables"}, {"_ageing_detail", drill.detail}});
        // Has to be an ASSERT: the next line indexes a const object, which is undefined for an
        // absent key.
        ASSERT_TRUE(r.meta.contains(drill.meta)) << drill.detail << r.meta.dump();
        EXPECT_EQ(r.meta[drill.meta].is_object(), drill.isMap) << drill.detail;
    }
}

TEST_F(AskStandinQuestionsTest, QuietCustomersByTheirOwnLastBill)
{
    const QString guid = world->companyGuid;
    // Acme's last bill is 10 Apr 2024 (its 25 Apr bill is cancelled), Shah's 1 Jun, Bose's 2 Jun.
    const struct
    {
        Json binds;
        const char *to;
        // The expected Party column in report order, by sales value downwards. An empty list means
        // no rows at all.
        QStringList parties;
    } cases[] = {
        {Json::object(), "20250331", {"Acme Traders", "Shah, Mehta & Co", "Bose Retail"}},
        {Json::object(), "20240709", {}}, // Acme 90 days silent
        {Json::object(), "20240710", {"Acme Traders"}},
        {{{"_quiet_band", "just_stopped"}}, "20240801", {"Shah, Mehta & Co", "Bose Retail"}},
        {{{"_quiet_band", "silent_6m"}}, "20241007", {"Acme Traders"}}, // 180 days
        {{{"_quiet_band", "silent_6m"}}, "20241006", {}},
        {{{"_quiet_band", "silent_1y"}}, "20250411", {"Acme Traders"}}, // 366 days
        {{{"_quiet_band", "silent_1y"}}, "20250410", {}},
        {{{"_inactive_with_balance", true}}, "20250331", {"Shah, Mehta & Co", "Bose Retail"}},
        {{{"_quiet_band", "never"}}, "20250331", {}},
        {{{"_inactive_side", "suppliers"}}, "20250331", {}},
    };
    // The dates sit on the edges of the bands. From 10 April, 9 July is day 90 and not yet quiet,
    // while 10 July is day 91. The six-month band takes in day 180, but the one-year band starts
    // only after day 365. On 1 August Shah is at 61 days and Bose at 60, both just stopped, and
    // Acme at 113 is past that band. The balance filter drops Acme's zero and keeps Bose's -20.
    for (const auto &c : cases) {
        // The question's own toDate decides the day silence is counted to; the year in the context
        // stays the same for all cases.
        const AskZuvoResult r =
            answer(guid, _b("inactive_parties", {.binds = c.binds, .toDate = QString::fromLatin1(c.to)}),
                   true, "sales_14");
        // Total rows are kept in the comparison, so a total row would fail these cases.
        EXPECT_EQ(column(r, "Party", false), c.parties) << c.binds.dump() << " " << c.to;
    }
    const AskZuvoResult quiet = answer(guid, _b("inactive_parties"), false, "sales_14");
    ASSERT_EQ(quiet.rows.size(), 3u);
    // From 10 April 2024 to 31 March 2025 is 355 days. The cancelled bill of 25 April counts
    // neither as the last bill nor in Bills.
    EXPECT_EQ(quiet.rows[0], Json::parse(R"({"Party":"Acme Traders","Last Bill":"20240410","Days Silent":355,
        "Bills":1,"Sales Value":11800.0,"Balance Now":0.0})"));
    EXPECT_EQ(quiet.ui.format, "bar");
    EXPECT_EQ(quiet.ui.x, "Party");
    EXPECT_EQ(quiet.ui.valueColumns, QStringList{"Sales Value"});
    // The id alone switches the side to suppliers, and with it the name of the value column.
    const AskZuvoResult suppliers = answer(guid, _b("inactive_parties"), false, "purchases_12");
    EXPECT_EQ(suppliers.ui.valueColumns, QStringList{"Purchase Value"});
}

TEST_F(AskStandinQuestionsTest, QuietPartiesOfTheSampleCompanyTieToTheirLastBills)
{
    const QString s = sampleSchema(), to = sampleLastDate();
    const QString guid = QString::fromStdString(sample().guid);
    // Each customer's last sales bill up to the date, and whether it is silent past the days.
    const auto silent = [&](int days, bool strictlyMore) {
        const QString sql =
            QStringLiteral(
                "WITH RECURSIVE tree AS (SELECT group_guid FROM %1.groups WHERE name = 'Sundry Debtors' "
                "UNION "
                "SELECT g.group_guid FROM %1.groups g JOIN tree t ON g.parent_guid = t.group_guid), sales AS "
                "(SELECT voucher_type_guid FROM %1.voucher_types WHERE reserved_name = 'Sales' OR name = "
                "'Sales' "
                "UNION SELECT c.voucher_type_guid FROM %1.voucher_types c JOIN sales s ON c.parent_guid = "
                "s.voucher_type_guid), last AS (SELECT l.name, MAX(v.date) AS d FROM %1.ledgers l JOIN "
                "%1.voucher_ledger_entries e ON e.ledger_name = l.name AND e.is_party_ledger = 1 JOIN "
                "%1.vouchers v "
                "ON v.voucher_guid = e.voucher_guid WHERE l.parent_guid IN (SELECT group_guid FROM tree) AND "
                "v.voucher_type_guid IN (SELECT voucher_type_guid FROM sales) AND COALESCE(v.is_deleted, 0) "
                "= 0 "
                "AND COALESCE(v.is_cancelled, 0) = 0 AND COALESCE(v.is_optional, 0) = 0 AND v.date <= '%2' "
                "GROUP "
                "BY l.name) SELECT COUNT(*) FROM last WHERE to_date('%2', 'YYYYMMDD') - to_date(d, "
                "'YYYYMMDD') %3 %4")
                .arg(s, to, strictlyMore ? QStringLiteral(">") : QStringLiteral(">="), QString::number(days));
        return count(sql);
    };
    const AskZuvoResult quiet = answer(guid, _b("inactive_parties", {.toDate = to}), false, "sales_14");
    // The report has one row per quiet customer, so its size must equal the count; a cut-off list
    // or an added total row would break this.
    EXPECT_EQ(qint64(quiet.rows.size()), silent(90, true));
    // Starts above any real sales value, so the first row passes and each later one is held
    // against the row before it.
    double previous = 1e18;
    for (const Json &row : quiet.rows) {
        EXPECT_GT(row["Days Silent"].get<qint64>(), 90) << row.dump();
        EXPECT_LE(num(row, "Sales Value"), previous) << "most valuable first";
        previous = num(row, "Sales Value");
    }
    const AskZuvoResult year =
        answer(guid,
               _b("inactive_parties",
                  {.binds = {{"_inactive_side", "customers"}, {"_quiet_band", "silent_1y"}}, .toDate = to}),
               true, "sales_14");
    // The one-year band is strict: a customer silent for exactly 365 days belongs neither in the
    // count nor in the rows.
    EXPECT_EQ(qint64(year.rows.size()), silent(365, true));
    for (const Json &row : year.rows)
        EXPECT_GT(row["Days Silent"].get<qint64>(), 365) << row.dump();
}

} // namespace
