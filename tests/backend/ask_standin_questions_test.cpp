// The stand-in's question methods through the app's own runner: ledgers for the pickers, and
// sales questions answered from the books, each figure checked against a sum written here.

#include "demo_books.h"
#include "rav_oze/rav_oze_aws_runner.h"
#include "rav_oze/rav_oze_question.h"
#include "support/standin_fixture.h"
#include "support/test_env.h"
#include "utils/wait_for.h"

#include <QProcess>

using namespace zuvo;
using namespace zuvo::test;

namespace {

const char *kExtraBooks[] = {
    "UPDATE {s}.voucher_ledger_entries SET is_party_ledger = 1 WHERE ledger_name = 'Acme Traders'",
    "INSERT INTO {s}.ledgers (ledger_guid, company_guid, name, parent, closing_balance) VALUES "
    "('l8', '{c}', 'Shah, Mehta & Co', 'Sundry Debtors', 1500), ('l9', '{c}', 'Bose Retail', 'Sundry "
    "Debtors', -20)",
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

class AskStandinQuestionsTest : public StandinTest
{
protected:
    static void SetUpTestSuite()
    {
        StandinTest::SetUpTestSuite();
        if (!skipReason.isEmpty())
            return;
        for (const char *s : kExtraBooks)
            sql(QString::fromLatin1(s)
                    .replace(QStringLiteral("{s}"), world->schema)
                    .replace(QStringLiteral("{c}"), world->companyGuid));
        // One sample company, synced through the app's own pipeline.
        QProcess seed;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZUVO_BACKEND_DSN"), pgDsn());
        seed.setProcessEnvironment(env);
        seed.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        seed.start(QStringLiteral(ZUVO_BIN_DIR "/zuvo-demo-seed"),
                   {QStringLiteral("--company"), QString::fromStdString(sample().key),
                    QStringLiteral("--force"), QStringLiteral("--demo-vouchers"), QStringLiteral("120")});
        if (!seed.waitForFinished(120000) || seed.exitCode() != 0)
            skipReason = QStringLiteral("the sample company could not be seeded");
    }

    static const backend::DemoBook &sample() { return backend::demoBooks().front(); }
    static QString sampleSchema()
    {
        return QStringLiteral("company_") + QString::fromStdString(sample().guid).replace('-', '_');
    }

    static RavOzeCtx ctxOf(const QString &guid) { return {guid, "Co", "20240401", "20250331", ""}; }

    RavOzeAwsAttempt run(const QString &guid, const AskZuvoDecoded &d, bool decodedRun, const QString &id)
    {
        actAs(world->owner, world->accountA);
        return zuvo::waitFor(RavOzeAwsRunner::instance().tryRun(ctxOf(guid), d, decodedRun, id));
    }

    AskZuvoResult answer(const QString &guid, const AskZuvoDecoded &d, bool decodedRun, const QString &id)
    {
        RavOzeAwsAttempt attempt = run(guid, d, decodedRun, id);
        EXPECT_TRUE(attempt.result) << attempt.reason.value_or("").toStdString();
        return attempt.result.value_or(AskZuvoResult());
    }

    static Json lastRow(const AskZuvoResult &r) { return r.rows.empty() ? Json::object() : r.rows.back(); }
    static qint64 paise(const Json &v)
    {
        return v.is_number() ? qint64(std::llround(v.get<double>() * 100)) : -1;
    }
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
    const Json receivables =
        call(w.viewer, w.accountA, "listRavOzeLedgers", company({{"scope", "receivables"}}))["ledgers"];
    EXPECT_EQ(
        receivables,
        Json::parse(R"([{"ledger_name":"Acme Traders","group_name":"Sundry Debtors","closing_balance":0.0},
        {"ledger_name":"Bose Retail","group_name":"Sundry Debtors","closing_balance":-20.0},
        {"ledger_name":"Shah, Mehta & Co","group_name":"Sundry Debtors","closing_balance":1500.0}])"));
    const Json some = call(w.owner, w.accountA, "listRavOzeLedgers",
                           company({{"scope", "all"}, {"query", "SH"}, {"limit", 5}}));
    EXPECT_EQ(some["ledgers"].size(), 2u); // Cash and "Shah, Mehta & Co"
    EXPECT_EQ(failCode(w.outsider, w.accountB, "listRavOzeLedgers", company({{"scope", "all"}})),
              "forbidden");
    for (const Json &bad : {Json{{"scope", "debtors"}}, Json{{"scope", "all"}, {"limit", 0}},
                            Json{{"scope", "all"}, {"limit", "5"}}, Json{{"scope", "all"}, {"limit", 1001}}})
        EXPECT_EQ(failCode(w.owner, w.accountA, "listRavOzeLedgers", company(bad)), "bad_request")
            << bad.dump();
    EXPECT_EQ(
        failCode(w.outsider, w.accountB, "runRavOzeQuestion",
                 company({{"questionId", "sales_1"}, {"fromDate", "20240401"}, {"toDate", "20250331"}})),
        "forbidden");
    EXPECT_EQ(
        failCode(w.owner, w.accountA, "runRavOzeQuestion",
                 company({{"questionId", "sales_1"}, {"fromDate", "2024-04-01"}, {"toDate", "20250331"}})),
        "bad_request");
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
    EXPECT_EQ(column(all, "Customer"), (QStringList{"Acme Traders", "Shah, Mehta & Co", "Bose Retail"}));
    EXPECT_EQ(lastRow(all)["Customer"], "TOTAL (3 customers, books)");
    EXPECT_EQ(paise(lastRow(all)["Sales Value"]), 2006000); // v1 + v7 + v8; the cancelled v6 never counts
    EXPECT_EQ(all.ui.format, "bar");
    EXPECT_EQ(all.ui.x, "Customer");
    EXPECT_EQ(all.ui.basis, "Invoice value · incl. GST");

    Json binds = Json::object();
    binds["_c1_exclude"] = Json::array({"shah, mehta & co ", "Bose Retail"});
    const AskZuvoResult kept = answer(guid, _b("customer_wise_sales", {.binds = binds}), true, "sales_1");
    EXPECT_EQ(column(kept, "Customer"), QStringList{"Acme Traders"});
    EXPECT_EQ(paise(lastRow(kept)["Sales Value"]), 1180000);

    const AskZuvoResult taxable = answer(guid, _b("customer_wise_sales"), false, "sales_3");
    EXPECT_EQ(paise(lastRow(taxable)["Sales Value"]), 1700000);
    EXPECT_EQ(taxable.ui.basis, "Taxable value · excl. GST");
}

TEST_F(AskStandinQuestionsTest, RefusesWhatIsNotPortedAndReadsHostileBindsAsNames)
{
    const QString guid = world->companyGuid;
    const RavOzeAwsAttempt ageing = run(guid, _b("party_ageing_outstanding"), false, "ageing_1");
    ASSERT_TRUE(ageing.reason);
    EXPECT_TRUE(ageing.reason->contains("not ported")) << ageing.reason->toStdString();
    const RavOzeAwsAttempt quiet = run(guid, _b("inactive_parties"), true, "sales_14");
    EXPECT_TRUE(quiet.reason && quiet.reason->contains("not ported"));

    Json binds = Json::object();
    binds["party"] = "x'; DROP TABLE vouchers; --";
    binds["_c1_exclude"] = Json::array({"a'); DELETE FROM ledgers; --"});
    const AskZuvoResult items = answer(guid, _b("item_wise_sales", {.binds = binds}), false, "sales_4");
    EXPECT_TRUE(items.rows.empty());
    EXPECT_EQ(answer(guid, _b("customer_wise_sales", {.binds = binds}), true, "sales_1").rows.size(), 4u);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1.vouchers").arg(world->schema)), 8);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1.ledgers").arg(world->schema)), 9);
}

TEST_F(AskStandinQuestionsTest, AnswersTheValueTrendAndComparison)
{
    const QString guid = world->companyGuid;
    const AskZuvoResult value = answer(guid, _b("sales_value"), false, "sales_13");
    EXPECT_EQ(value.rows,
              Json::parse(
                  R"([{"Component":"Taxable Value","Amount":17000.0},{"Component":"GST","Amount":3060.0}])"));
    const AskZuvoResult trend = answer(guid, _b("sales_trend"), false, "sales_11");
    EXPECT_EQ(trend.rows, Json::parse(R"([{"Month":"202404","Taxable Value":10000.0,"GST":1800.0,"Bills":1},
        {"Month":"202406","Taxable Value":7000.0,"GST":1260.0,"Bills":2}])"));
    EXPECT_EQ(trend.ui.format, "line");
    const AskZuvoResult purchase = answer(guid, _b("purchase_value"), false, "purchases_11");
    EXPECT_EQ(
        purchase.rows,
        Json::parse(
            R"([{"Component":"Taxable Value","Amount":6000.0},{"Component":"Cash","Amount":-6000.0}])"));

    const AskZuvoResult compare = answer(guid,
                                         _b("compare_periods_sales", {.fromDate = "20240601",
                                                                      .toDate = "20240630",
                                                                      .compareFromDate = "20240401",
                                                                      .compareToDate = "20240430"}),
                                         true, "sales_12");
    ASSERT_EQ(compare.rows.size(), 3u);
    EXPECT_EQ(
        compare.rows[0],
        Json::parse(
            R"({"Component":"Taxable Value","This":7000.0,"Prior":10000.0,"Delta":-3000.0,"Change %":-30.0})"));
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
    const Json ledgers = call(world->outsider, world->accountB, "listRavOzeLedgers",
                              Json{{"companyGuid", guid.toStdString()}, {"scope", "receivables"}})["ledgers"];
    EXPECT_GT(ledgers.size(), 0u);
    EXPECT_EQ(qint64(ledgers.size()), count(debtors));
    for (const Json &l : ledgers)
        EXPECT_TRUE(l["closing_balance"].is_number()) << l.dump();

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
    const AskZuvoResult all = answer(guid, _b("customer_wise_sales", {.topN = 10}), false, "sales_1");
    ASSERT_GE(all.rows.size(), 3u);
    EXPECT_EQ(paise(lastRow(all)["Sales Value"]), count(salesSum.arg("")));

    const QStringList customers = column(all, "Customer");
    Json binds = Json::object();
    binds["_c1_exclude"] = Json::array({customers[0].toStdString(), customers[1].toStdString()});
    const AskZuvoResult rest = answer(guid, _b("customer_wise_sales", {.binds = binds}), true, "sales_1");
    EXPECT_FALSE(column(rest, "Customer").contains(customers[0]));
    EXPECT_FALSE(column(rest, "Customer").contains(customers[1]));
    const QString without =
        QStringLiteral("AND COALESCE(NULLIF(trim(v.party_ledger_name), ''), '') NOT IN ('%1', '%2')")
            .arg(QString(customers[0]).replace("'", "''"), QString(customers[1]).replace("'", "''"));
    EXPECT_EQ(paise(lastRow(rest)["Sales Value"]), count(salesSum.arg(without)));

    // Items of one customer only, their value tied to that customer's item lines on sales bills.
    Json party = Json::object();
    party["party"] = customers[0].toStdString();
    const AskZuvoResult items = answer(guid, _b("item_wise_sales", {.binds = party}), false, "sales_4");
    ASSERT_FALSE(items.rows.empty());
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
    EXPECT_NEAR(double(shown), double(count(itemSum)), double(items.rows.size()));
    const AskZuvoResult everyone = answer(guid, _b("item_wise_sales"), false, "sales_4");
    qint64 everyoneTotal = 0;
    for (const Json &row : everyone.rows)
        everyoneTotal += paise(row["Taxable Value"]);
    EXPECT_LT(shown, everyoneTotal);
}

} // namespace
