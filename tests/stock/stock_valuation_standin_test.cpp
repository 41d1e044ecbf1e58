// The stock valuation service through the backend stand-in over small company schemas on the test
// cluster: the reads its context sends, the first bill date of a note, item names, the lines it
// counts, and the stock-in-hand ledger value.
#include "recording_read_query.h"
#include "reports/stock/stock_valuation_service.h"
#include "services/cloud/company_schema_ddl.h"
#include "support/standin_fixture.h"
#include "utils/wait_for.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <utility>

namespace zuvo::test {

namespace {

// Every read the service sends, with the rows the stand-in gave back.
struct Recorder
{
    std::vector<RecordedQuery> calls;
    std::vector<Json> replies;
    int reads(const char *fragment) const
    {
        int n = 0;
        for (const RecordedQuery &q : calls)
            n += q.sql.contains(QLatin1String(fragment)) ? 1 : 0;
        return n;
    }
};

QCoro::Task<Json> forward(std::shared_ptr<Recorder> recorder, QString companyGuid, QString sql, Json args)
{
    recorder->calls.push_back({companyGuid, sql, args});
    const StockReadQuery real = defaultStockReadQuery();
    Json rows = co_await real(companyGuid, sql, args);
    recorder->replies.push_back(rows);
    co_return rows;
}

StockReadQuery recording(std::shared_ptr<Recorder> recorder)
{
    return [recorder](QString companyGuid, QString sql, Json args) {
        return forward(recorder, std::move(companyGuid), std::move(sql), std::move(args));
    };
}

// The books of the first company: note types under Debit Note, items, movements, and a
// Stock-in-Hand tree. "{s}" is the schema, "{c}" the company GUID.
const char *kStockBooks[] = {
    "INSERT INTO {s}.voucher_types (voucher_type_guid, company_guid, name, reserved_name, parent_guid, "
    "alter_id, master_id, numbering_method, is_deleted) VALUES "
    "('t-dn', '{c}', 'Debit Note', 'Debit Note', NULL, 1, 1, 'Automatic', 0), "
    "('t-pr', '{c}', 'Purchase Return', NULL, 't-dn', 1, 2, 'Automatic', 0), "
    "('t-cn', '{c}', 'Credit Note', 'Credit Note', NULL, 1, 3, 'Automatic', 0), "
    "('t-old', '{c}', 'Old Return', NULL, 't-cn', 1, 4, 'Automatic', 1), "
    "('t-s', '{c}', 'Sales', 'Sales', NULL, 1, 5, 'Automatic', 0), "
    "('t-p', '{c}', 'Purchase', 'Purchase', NULL, 1, 6, 'Automatic', 0)",
    "INSERT INTO {s}.vouchers (voucher_guid, company_guid, master_id, voucher_key, date, voucher_type, "
    "voucher_type_guid, voucher_number) VALUES "
    "('sn-1', '{c}', 101, 9001, '20240520', 'Purchase Return', 't-pr', 'PR/1'), "
    "('ss-1', '{c}', 102, 9002, '20240521', 'Sales', 't-s', 'S/9'), "
    "('sp-1', '{c}', 103, 9003, '20240501', 'Purchase', 't-p', 'P/1'), "
    "('sp-2', '{c}', 104, 9004, '20240502', 'Purchase', 't-p', 'P/2'), "
    "('sp-3', '{c}', 105, 9005, '20240503', 'Purchase', 't-p', 'P/3'), "
    "('ss-2', '{c}', 106, 9006, '20240510', 'Sales', 't-s', 'S/10')",
    // The note's two party lines carry two bill dates; a line that is no party's carries a third.
    "INSERT INTO {s}.voucher_ledger_entries (voucher_guid, company_guid, ledger_name, amount, "
    "is_party_ledger, bill_date) VALUES "
    "('sn-1', '{c}', 'Acme Traders', 100, 1, '2024-05-01'), "
    "('sn-1', '{c}', 'Acme Traders', 20, 1, '2024-06-01'), "
    "('sn-1', '{c}', 'Purchases', -120, 0, '2023-01-01'), "
    "('ss-1', '{c}', 'Acme Traders', -50, 1, '2024-05-21')",
    "INSERT INTO {s}.stock_items (stock_item_guid, company_guid, name, base_units, costing_method) VALUES "
    "('si-rod', '{c}', 'Steel-Rod', 'Nos', 'FIFO'), ('si-wire', '{c}', 'Copper Wire', 'Mtr', NULL), "
    "('si-idle', '{c}', 'Idle Item', 'Nos', NULL)",
    "INSERT INTO {s}.stock_item_batch_allocation (company_guid, stock_item_guid, godown_name, batch_name, "
    "opening_balance, opening_value) VALUES ('{c}', 'si-rod', NULL, NULL, 10, 50)",
    "INSERT INTO {s}.voucher_inventory_entries (voucher_guid, company_guid, stock_item_name, "
    "stock_item_guid, amount) VALUES ('sp-1', '{c}', 'Copper Wire', 'si-wire', -100)",
    // Purchases without a tracking number (NULL, and empty text as the sync stores it) count; one
    // that tracks a receipt note does not.
    "INSERT INTO {s}.voucher_batch_allocations (voucher_guid, company_guid, godown_name, stock_item_name, "
    "stock_item_guid, batch_name, amount, actual_qty, tracking_number, is_deemed_positive) VALUES "
    "('sp-1', '{c}', 'Main Location', 'Copper Wire', 'si-wire', 'Primary Batch', -100, '5 Mtr', NULL, 1), "
    "('sp-2', '{c}', 'Main Location', 'Copper Wire', 'si-wire', 'Primary Batch', -60, '3 Mtr', '', 1), "
    "('sp-3', '{c}', 'Main Location', 'Copper Wire', 'si-wire', 'Primary Batch', -500, '25 Mtr', 'GRN-1', "
    "1), "
    "('ss-2', '{c}', 'Main Location', 'Copper Wire', 'si-wire', 'Primary Batch', 90, '2 Mtr', NULL, 0)",
    "INSERT INTO {s}.groups (group_guid, company_guid, name, reserved_name, parent_guid, is_deleted) VALUES "
    "('gs-1', '{c}', 'Stock-in-Hand', 'Stock-in-Hand', NULL, 0), "
    "('gs-2', '{c}', 'Finished Goods', NULL, 'gs-1', 0), ('gs-3', '{c}', 'Shop Stock', NULL, 'gs-2', 0), "
    "('gs-4', '{c}', 'Old Stock', NULL, 'gs-1', 1)",
    "INSERT INTO {s}.ledgers (ledger_guid, company_guid, name, parent, opening_balance, is_deleted) VALUES "
    "('ls-1', '{c}', 'Raw Stock', 'Stock-in-Hand', -1000, 0), "
    "('ls-2', '{c}', 'Goods', 'Finished Goods', -700, 0), ('ls-3', '{c}', 'Shop', 'Shop Stock', -300, 0), "
    "('ls-4', '{c}', 'Old', 'Old Stock', -5000, 0), ('ls-5', '{c}', 'Gone', 'Stock-in-Hand', -4000, 1)",
    "INSERT INTO {s}.ledger_closing_balances (ledger_guid, company_guid, closing_date, amount) VALUES "
    "('ls-1', '{c}', '20240930', -1200), ('ls-1', '{c}', '20250331', -1500), "
    "('ls-1', '{c}', '20250630', -1800), ('ls-3', '{c}', '20250701', -999)",
};

} // namespace

// The fixture's company holds the books above; a second company of the same workspace has Sales and
// Purchase types only and no Stock-in-Hand group.
class StockServiceStandinTest : public StandinTest
{
protected:
    static void SetUpTestSuite()
    {
        StandinTest::SetUpTestSuite();
        if (!skipReason.isEmpty() || !world)
            return;
        secondGuid = QString(world->companyGuid)
                         .replace(QStringLiteral("000000000001"), QStringLiteral("000000000002"));
        secondSchema = QStringLiteral("company_") + QString(secondGuid).replace('-', '_');
        sql(QStringLiteral("INSERT INTO user_data.companies (company_guid, master_id, company_name, "
                           "starting_from, ending_at, account_id, sync_process) VALUES ($1, 2, $2, "
                           "'20240401', '20250331', $3, 'complete')"),
            {secondGuid, QStringLiteral("Second Books ") + world->suffix, world->accountA});
        sql(QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(secondSchema));
        for (const QString &s : CompanySchemaDdl::tablesBeforeUdfDescriptions(secondSchema) +
                                    CompanySchemaDdl::tablesAfterUdfDescriptions(secondSchema) +
                                    CompanySchemaDdl::readerRole(secondSchema))
            sql(s);
        for (const char *s : kStockBooks)
            sql(QString::fromLatin1(s)
                    .replace(QStringLiteral("{s}"), world->schema)
                    .replace(QStringLiteral("{c}"), world->companyGuid));
        sql(QStringLiteral(
                "INSERT INTO %1.voucher_types (voucher_type_guid, company_guid, name, reserved_name, "
                "alter_id, master_id, numbering_method) VALUES ('t2-s', $1, 'Sales', 'Sales', 1, 1, "
                "'Automatic'), ('t2-p', $1, 'Purchase', 'Purchase', 1, 2, 'Automatic')")
                .arg(secondSchema),
            {secondGuid});
    }

    static void TearDownTestSuite()
    {
        if (!secondSchema.isEmpty()) {
            sql(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(secondSchema));
            for (const QString &s : CompanySchemaDdl::dropReaderRole(secondSchema))
                sql(s);
            sql(QStringLiteral("DELETE FROM user_data.companies WHERE company_guid = $1"), {secondGuid});
        }
        StandinTest::TearDownTestSuite();
    }

    void SetUp() override
    {
        StandinTest::SetUp();
        if (IsSkipped())
            return;
        actAs(world->owner, world->accountA);
    }

    static inline QString secondGuid, secondSchema;
};

TEST_F(StockServiceStandinTest, ContextIsReadOncePerCompanyAndKeepsTheFirstBillDate)
{
    auto recorder = std::make_shared<Recorder>();
    StockValuationService service(recording(recorder));
    const QString first = world->companyGuid;
    zuvo::waitFor(service.ensureLoaded(first));
    zuvo::waitFor(service.ensureLoaded(first));
    ASSERT_EQ(recorder->calls.size(), 8u) << "seven families and one bill-date read";
    EXPECT_EQ(recorder->reads("voucher_type_tree"), 7);
    EXPECT_EQ(service.debitNoteTypes,
              QStringList({QStringLiteral("Debit Note"), QStringLiteral("Purchase Return")}));
    EXPECT_EQ(service.creditNoteTypes, QStringList{QStringLiteral("Credit Note")})
        << "a deleted child is no type";

    const RecordedQuery &billRead = recorder->calls.back();
    EXPECT_EQ(billRead.args,
              Json::array({first.toStdString(), "Debit Note", "Purchase Return", "Credit Note"}));
    std::vector<std::string> returned;
    for (const Json &row : recorder->replies.back())
        if (row["vg"] == "sn-1")
            returned.push_back(row["bd"].get<std::string>());
    ASSERT_EQ(returned.size(), 2u) << "both party lines come back; the other line does not";
    QString expected = QString::fromStdString(returned.front());
    expected.remove(QLatin1Char('-'));
    EXPECT_EQ(service.noteBillDates.value(QStringLiteral("sn-1")), expected) << "the first row returned wins";
    if (returned.front() == "2024-05-01")
        EXPECT_EQ(service.noteBillDates.value(QStringLiteral("sn-1")), "20240501");
    EXPECT_EQ(service.noteBillDates.size(), 1) << "a sales voucher's bill date is no note's";

    zuvo::waitFor(service.ensureLoaded(secondGuid));
    EXPECT_EQ(recorder->calls.size(), 15u) << "no note types: no bill-date read";
    EXPECT_TRUE(service.noteBillDates.isEmpty());
    zuvo::waitFor(service.ensureLoaded(first));
    EXPECT_EQ(recorder->calls.size(), 23u);

    for (const RecordedQuery &q : recorder->calls) {
        EXPECT_FALSE(q.sql.contains(QLatin1String("Debit Note"))) << q.sql.toStdString();
        EXPECT_FALSE(q.sql.contains(first)) << q.sql.toStdString();
        EXPECT_FALSE(q.sql.contains(secondGuid)) << q.sql.toStdString();
    }
}

TEST_F(StockServiceStandinTest, ItemNamesChooseWhatIsValuedAndReadPerItem)
{
    auto recorder = std::make_shared<Recorder>();
    StockValuationService service(recording(recorder));
    const QString c = world->companyGuid, asOn = QStringLiteral("20250331");
    zuvo::waitFor(service.ensureLoaded(c));
    const size_t context = recorder->calls.size();

    const QList<AverageCostResult> all =
        zuvo::waitFor(service.calculateAllAverageCost(c, asOn, QStringList{}, asOn));
    ASSERT_EQ(all.size(), 2) << "an item with neither an opening nor a line is not listed";
    EXPECT_EQ(recorder->calls.size() - context, 5u)
        << "two item reads, the day plan (the vouchers of each day, the lines in all) and one page of "
           "transactions";
    for (const AverageCostResult &r : all) {
        if (r.itemName == QLatin1String("Steel-Rod")) {
            EXPECT_DOUBLE_EQ(r.closingQty(), 10);
            EXPECT_DOUBLE_EQ(r.closingValue(), 50);
            EXPECT_TRUE(r.godowns.contains(QStringLiteral("Main Location")));
        } else {
            EXPECT_EQ(r.itemName, "Copper Wire");
            // 5 for 100 and 3 for 60 in (the 25 that track a receipt note stay out), 2 out.
            EXPECT_DOUBLE_EQ(r.closingQty(), 6);
            EXPECT_DOUBLE_EQ(r.closingValue(), 120);
        }
    }

    const size_t before = recorder->calls.size();
    EXPECT_TRUE(zuvo::waitFor(
                    service.calculateAllAverageCost(c, asOn, QStringList{QStringLiteral("Brass Nut")}, asOn))
                    .isEmpty());
    EXPECT_EQ(recorder->calls.size() - before, 2u) << "no item matched: no transaction read";

    const size_t named = recorder->calls.size();
    const QList<AverageCostResult> rod = zuvo::waitFor(
        service.calculateAllAverageCost(c, asOn, QStringList{QStringLiteral("steel rod")}, asOn));
    ASSERT_EQ(rod.size(), 1);
    EXPECT_EQ(rod[0].itemName, "Steel-Rod");
    EXPECT_EQ(recorder->calls.size() - named, 3u);
    EXPECT_EQ(recorder->calls.back().args, Json::array({"si-rod", c.toStdString(), asOn.toStdString()}));
}

struct StockInHandCase
{
    const char *name;
    bool secondCompany;
    const char *asOn;
    double value;
};

void PrintTo(const StockInHandCase &c, std::ostream *os)
{
    *os << c.name;
}

class StockInHandStandinTest : public StockServiceStandinTest,
                               public ::testing::WithParamInterface<StockInHandCase>
{
};

// Raw Stock closes -1200, -1500 and -1800 at three dates; Goods has no closing (opening -700); Shop
// closes only after the dates asked (opening -300); a deleted group and a deleted ledger stay out.
TEST_P(StockInHandStandinTest, LatestClosingElseOpeningNegatedOverTheTree)
{
    const StockInHandCase &row = GetParam();
    StockValuationService service;
    const QString company = row.secondCompany ? secondGuid : world->companyGuid;
    EXPECT_DOUBLE_EQ(
        zuvo::waitFor(service.stockInHandLedgerValueAsOn(company, QString::fromLatin1(row.asOn))), row.value);
}

INSTANTIATE_TEST_SUITE_P(Ledgers, StockInHandStandinTest,
                         ::testing::Values(StockInHandCase{"BeforeAnyClosing", false, "20240401", 2000},
                                           StockInHandCase{"OnAClosingDate", false, "20240930", 2200},
                                           StockInHandCase{"BetweenClosings", false, "20250601", 2500},
                                           StockInHandCase{"AfterTheLast", false, "20260331",
                                                           1800 + 700 + 999},
                                           StockInHandCase{"NoStockInHandGroup", true, "20250601", 0}),
                         [](const auto &info) { return std::string(info.param.name); });

// The backend's pass over every item answers a member of the company's workspace with the paged
// read's figures, and refuses an outsider and a company whose books have not reached the cloud.
TEST_F(StockServiceStandinTest, TheBackendsPassAnswersMembersOfSyncedBooksOnly)
{
    const Json params = company(Json{{"asOnDate", "20250331"}});
    const Json valued = call(world->viewer, world->accountA, QStringLiteral("getStockValuation"), params);
    actAs(world->viewer, world->accountA);
    StockValuationService paged(defaultStockReadQuery());
    const QList<AverageCostResult> reference = zuvo::waitFor(paged.calculateAllAverageCost(
        world->companyGuid, QStringLiteral("20250331"), std::nullopt, QStringLiteral("20250331")));
    ASSERT_TRUE(valued.contains("items"));
    ASSERT_EQ(valued["items"].size(), size_t(reference.size()));
    for (qsizetype i = 0; i < reference.size(); ++i) {
        const Json &item = valued["items"][size_t(i)];
        EXPECT_EQ(item["stock_item_guid"], reference[i].stockItemGuid.toStdString());
        double qty = 0, value = 0;
        for (const Json &g : item["godowns"]) {
            qty += g["qty"].get<double>();
            value += g["value"].get<double>();
        }
        EXPECT_EQ(qty, reference[i].closingQty()) << reference[i].itemName.toStdString();
        EXPECT_EQ(value, reference[i].closingValue()) << reference[i].itemName.toStdString();
    }

    EXPECT_EQ(failCode(world->outsider, world->accountB, QStringLiteral("getStockValuation"), params),
              QStringLiteral("forbidden"));
    // A company of the workspace whose first sync has not written its books yet.
    const QString unsynced =
        QString(world->companyGuid).replace(QStringLiteral("000000000001"), QStringLiteral("000000000003"));
    sql(QStringLiteral(
            "INSERT INTO user_data.companies (company_guid, master_id, company_name, starting_from, "
            "ending_at, account_id, sync_process) VALUES ($1, 3, $2, '20240401', '20250331', $3, "
            "'running')"),
        {unsynced, QStringLiteral("Unsynced Books ") + world->suffix, world->accountA});
    EXPECT_EQ(failCode(world->owner, world->accountA, QStringLiteral("getStockValuation"),
                       Json{{"companyGuid", unsynced.toStdString()}, {"asOnDate", "20250331"}}),
              QStringLiteral("not_synced"));
    sql(QStringLiteral("DELETE FROM user_data.companies WHERE company_guid = $1"), {unsynced});
}

} // namespace zuvo::test

namespace zuvo::test {

namespace {

// One item's seven lines over pages of three (a backend that hands over three lines at a time), the
// last page short: a day and a voucher whose lines cross a page's end, a godown issued below nil,
// and a cancelled and an optional voucher that move nothing.
const char *kPassBooks[] = {
    "INSERT INTO {s}.voucher_types (voucher_type_guid, company_guid, name, reserved_name, parent_guid, "
    "alter_id, master_id, numbering_method, is_deleted) VALUES "
    "('t-s', '{c}', 'Sales', 'Sales', NULL, 1, 1, 'Automatic', 0), "
    "('t-p', '{c}', 'Purchase', 'Purchase', NULL, 1, 2, 'Automatic', 0)",
    "INSERT INTO {s}.vouchers (voucher_guid, company_guid, master_id, voucher_key, date, voucher_type, "
    "voucher_type_guid, voucher_number, is_cancelled, is_optional) VALUES "
    "('bp-1', '{c}', 201, 9101, '20240501', 'Purchase', 't-p', 'P/1', 0, 0), "
    "('bp-2', '{c}', 202, 9102, '20240502', 'Purchase', 't-p', 'P/2', 0, 0), "
    "('bp-3', '{c}', 203, 9103, '20240502', 'Purchase', 't-p', 'P/3', 0, 0), "
    "('bx-1', '{c}', 204, 9104, '20240503', 'Purchase', 't-p', 'P/4', 1, 0), "
    "('bo-1', '{c}', 205, 9105, '20240503', 'Purchase', 't-p', 'P/5', 0, 1), "
    "('bs-1', '{c}', 206, 9106, '20240504', 'Sales', 't-s', 'S/1', 0, 0), "
    "('bs-2', '{c}', 207, 9107, '20240505', 'Sales', 't-s', 'S/2', 0, 0), "
    "('bs-3', '{c}', 208, 9108, '20240506', 'Sales', 't-s', 'S/3', 0, 0)",
    "INSERT INTO {s}.stock_items (stock_item_guid, company_guid, name, base_units, costing_method) VALUES "
    "('si-brass', '{c}', 'Brass Sheet', 'Nos', NULL)",
    "INSERT INTO {s}.voucher_inventory_entries (voucher_guid, company_guid, stock_item_name, "
    "stock_item_guid, amount) VALUES ('bp-1', '{c}', 'Brass Sheet', 'si-brass', -100)",
    "INSERT INTO {s}.voucher_batch_allocations (voucher_guid, company_guid, godown_name, stock_item_name, "
    "stock_item_guid, batch_name, amount, actual_qty, is_deemed_positive) VALUES "
    "('bp-1', '{c}', 'Main Location', 'Brass Sheet', 'si-brass', '', -100, '10 Nos', 1), "
    "('bp-2', '{c}', 'Main Location', 'Brass Sheet', 'si-brass', '', -300, '10 Nos', 1), "
    "('bp-3', '{c}', 'Main Location', 'Brass Sheet', 'si-brass', '', -90, '3 Nos', 1), "
    "('bp-3', '{c}', 'Back Store', 'Brass Sheet', 'si-brass', '', -60, '2 Nos', 1), "
    "('bx-1', '{c}', 'Main Location', 'Brass Sheet', 'si-brass', '', -100000, '100 Nos', 1), "
    "('bo-1', '{c}', 'Back Store', 'Brass Sheet', 'si-brass', '', -5000, '50 Nos', 1), "
    "('bs-1', '{c}', 'Back Store', 'Brass Sheet', 'si-brass', '', 200, '4 Nos', 0), "
    "('bs-2', '{c}', 'Main Location', 'Brass Sheet', 'si-brass', '', 100, '2 Nos', 0), "
    "('bs-3', '{c}', 'Main Location', 'Brass Sheet', 'si-brass', '', 50, '1 Nos', 0)",
};

} // namespace

class StockPassStandinTest : public StandinTest
{
protected:
    static void SetUpTestSuite()
    {
        backendArgs = {QStringLiteral("--stream-page-rows"), QStringLiteral("3")};
        StandinTest::SetUpTestSuite();
        backendArgs.clear();
        if (!skipReason.isEmpty() || !world)
            return;
        for (const char *s : kPassBooks)
            sql(QString::fromLatin1(s)
                    .replace(QStringLiteral("{s}"), world->schema)
                    .replace(QStringLiteral("{c}"), world->companyGuid));
        // After the books' last valued day: a voucher whose date is no date, then five pages more of
        // lines, so a pass that far fails while lines are still coming.
        sql(QStringLiteral(
                "INSERT INTO %1.vouchers (voucher_guid, company_guid, master_id, voucher_key, date, "
                "voucher_type, voucher_type_guid, voucher_number) VALUES ('bz-0', $1, 300, 9300, "
                "'2026ab01', 'Sales', 't-s', 'S/0')")
                .arg(world->schema),
            {world->companyGuid});
        for (int i = 1; i <= 15; ++i)
            sql(QStringLiteral("INSERT INTO %1.vouchers (voucher_guid, company_guid, master_id, voucher_key, "
                               "date, voucher_type, voucher_type_guid, voucher_number) VALUES ('bl-%2', $1, "
                               "%3, %4, '202701%5', 'Purchase', 't-p', 'P/L%2')")
                    .arg(world->schema)
                    .arg(i)
                    .arg(300 + i)
                    .arg(9300 + i)
                    .arg(i, 2, 10, QLatin1Char('0')),
                {world->companyGuid});
        sql(QStringLiteral(
                "INSERT INTO %1.voucher_batch_allocations (voucher_guid, company_guid, godown_name, "
                "stock_item_name, stock_item_guid, batch_name, amount, actual_qty, "
                "is_deemed_positive) SELECT voucher_guid, company_guid, 'Main Location', 'Brass "
                "Sheet', 'si-brass', '', 10, '1 Nos', CASE WHEN voucher_type = 'Sales' THEN 0 "
                "ELSE 1 END FROM %1.vouchers WHERE voucher_guid = 'bz-0' OR voucher_guid LIKE "
                "'bl-%'")
                .arg(world->schema));
    }

    void SetUp() override
    {
        StandinTest::SetUp();
        if (IsSkipped())
            return;
        actAs(world->owner, world->accountA);
    }

    // Every item valued as on one day by the paged read and by the backend's pass.
    static std::pair<QList<AverageCostResult>, QList<AverageCostResult>> valuedBothWays(const QString &asOn)
    {
        StockValuationService paged(defaultStockReadQuery());
        StockValuationService viaPass(backendValuedStockReadQuery());
        const QString c = world->companyGuid;
        return {zuvo::waitFor(paged.calculateAllAverageCost(c, asOn, std::nullopt, asOn)),
                zuvo::waitFor(viaPass.calculateAllAverageCost(c, asOn, std::nullopt, asOn))};
    }
};

// 25 in for 550 (the cancelled and the optional purchase left out), 7 out: 18 at 22 each, the
// Back Store 2 below nil at the same rate; the backend's pass over pages of three gives the paged
// read's cells, its godowns in the order the lines met them.
TEST_F(StockPassStandinTest, TheBackendsPassValuesLinesAcrossItsPagesAsOneWalk)
{
    const QString asOn = QStringLiteral("20250331");
    const auto [reference, valued] = valuedBothWays(asOn);
    ASSERT_EQ(reference.size(), 1);
    ASSERT_EQ(valued.size(), 1);
    EXPECT_NEAR(reference[0].closingQty(), 18, 1e-9);
    EXPECT_NEAR(reference[0].closingValue(), 396, 1e-9);
    QStringList order;
    for (const auto &[godown, g] : valued[0].godowns)
        order << godown;
    EXPECT_EQ(order, QStringList({QStringLiteral("Main Location"), QStringLiteral("Back Store")}));
    const GodownAverageCost *back = valued[0].godowns.find(QStringLiteral("Back Store"));
    ASSERT_NE(back, nullptr);
    EXPECT_NEAR(back->closingQty, -2, 1e-9);
    EXPECT_NEAR(back->closingValue, -44, 1e-9);
    ASSERT_EQ(valued[0].godowns.size(), reference[0].godowns.size());
    for (const auto &[godown, g] : reference[0].godowns) {
        const GodownAverageCost *v = valued[0].godowns.find(godown);
        ASSERT_NE(v, nullptr) << godown.toStdString();
        EXPECT_EQ(v->closingQty, g.closingQty) << godown.toStdString();
        EXPECT_EQ(v->closingValue, g.closingValue) << godown.toStdString();
    }
}

// A pass that fails on a line while more are still coming answers the failure, and the next pass
// over the same books is answered whole: the stopped read leaves nothing behind.
TEST_F(StockPassStandinTest, APassThatFailsMidwayLeavesTheNextOneWhole)
{
    const Json failing = company(Json{{"asOnDate", "99991231"}});
    EXPECT_EQ(failCode(world->owner, world->accountA, QStringLiteral("getStockValuation"), failing),
              QStringLiteral("internal"));
    for (int i = 0; i < 2; ++i) {
        const Json valued = call(world->owner, world->accountA, QStringLiteral("getStockValuation"),
                                 company(Json{{"asOnDate", "20250331"}}));
        ASSERT_EQ(valued["items"].size(), 1u);
        double qty = 0;
        for (const Json &g : valued["items"][0]["godowns"])
            qty += g["qty"].get<double>();
        EXPECT_NEAR(qty, 18, 1e-9);
    }
}

} // namespace zuvo::test

namespace zuvo::test {

namespace {

// Two items whose lines are stored in the reverse of their walk: out of date order, across two
// financial years, the second of two vouchers of one day (by Tally's order) stored before the
// first, and each item's lines between the other's.
const char *kStoredOrderBooks[] = {
    "INSERT INTO {s}.voucher_types (voucher_type_guid, company_guid, name, reserved_name, parent_guid, "
    "alter_id, master_id, numbering_method, is_deleted) VALUES "
    "('t-s', '{c}', 'Sales', 'Sales', NULL, 1, 1, 'Automatic', 0), "
    "('t-p', '{c}', 'Purchase', 'Purchase', NULL, 1, 2, 'Automatic', 0)",
    "INSERT INTO {s}.vouchers (voucher_guid, company_guid, master_id, voucher_key, date, voucher_type, "
    "voucher_type_guid, voucher_number, is_cancelled, is_optional) VALUES "
    "('vv-5', '{c}', 405, 9405, '20250601', 'Sales', 't-s', 'S/5', 0, 0), "
    "('vw-4', '{c}', 404, 9404, '20250501', 'Purchase', 't-p', 'P/4', 0, 0), "
    "('vx-3', '{c}', 403, 9403, '20240701', 'Sales', 't-s', 'S/3', 0, 0), "
    "('vy-2', '{c}', 402, 9402, '20240701', 'Purchase', 't-p', 'P/2', 0, 0), "
    "('vz-1', '{c}', 401, 9401, '20240601', 'Purchase', 't-p', 'P/1', 0, 0), "
    "('vo-3', '{c}', 503, NULL, '20240701', 'Sales', 't-s', 'S/13', 0, 0), "
    "('vp-2', '{c}', 502, NULL, '20240701', 'Purchase', 't-p', 'P/12', 0, 0), "
    "('vq-1', '{c}', 501, NULL, '20240601', 'Purchase', 't-p', 'P/11', 0, 0)",
    "INSERT INTO {s}.stock_items (stock_item_guid, company_guid, name, base_units, costing_method) VALUES "
    "('si-tin', '{c}', 'Tin Sheet', 'Nos', NULL), ('si-zinc', '{c}', 'Zinc Rod', 'Nos', 'FIFO'), "
    "('si-lead', '{c}', 'Lead Bar', 'Nos', NULL)",
    "INSERT INTO {s}.voucher_inventory_entries (voucher_guid, company_guid, stock_item_name, "
    "stock_item_guid, amount) VALUES ('vz-1', '{c}', 'Tin Sheet', 'si-tin', -100), "
    "('vz-1', '{c}', 'Zinc Rod', 'si-zinc', -40), ('vq-1', '{c}', 'Lead Bar', 'si-lead', -250)",
    "INSERT INTO {s}.voucher_batch_allocations (voucher_guid, company_guid, godown_name, stock_item_name, "
    "stock_item_guid, batch_name, amount, actual_qty, is_deemed_positive) VALUES "
    "('vo-3', '{c}', 'Shelf C', 'Lead Bar', 'si-lead', '', 60, '2 Nos', 0), "
    "('vv-5', '{c}', 'Shelf A', 'Tin Sheet', 'si-tin', '', 60, '2 Nos', 0), "
    "('vp-2', '{c}', 'Shelf A', 'Lead Bar', 'si-lead', '', -100, '5 Nos', 1), "
    "('vw-4', '{c}', 'Shelf C', 'Tin Sheet', 'si-tin', '', -300, '10 Nos', 1), "
    "('vx-3', '{c}', 'Main Location', 'Zinc Rod', 'si-zinc', '', 25, '1 Nos', 0), "
    "('vx-3', '{c}', 'Shelf C', 'Tin Sheet', 'si-tin', '', 80, '4 Nos', 0), "
    "('vy-2', '{c}', 'Shelf A', 'Tin Sheet', 'si-tin', '', -120, '6 Nos', 1), "
    "('vz-1', '{c}', 'Main Location', 'Zinc Rod', 'si-zinc', '', -40, '4 Nos', 1), "
    "('vz-1', '{c}', 'Shelf B', 'Tin Sheet', 'si-tin', '', -100, '10 Nos', 1), "
    "('vq-1', '{c}', 'Shelf B', 'Lead Bar', 'si-lead', '', -50, '5 Nos', 1)",
};

} // namespace

class StockStoredOrderStandinTest : public StockPassStandinTest
{
protected:
    static void SetUpTestSuite() { setUpWith({}); }
    // The books above, the backend handing over two lines at a time, with `args` too.
    static void setUpWith(const QStringList &args)
    {
        backendArgs = QStringList{QStringLiteral("--stream-page-rows"), QStringLiteral("2")} + args;
        keepBackendLog = true;
        StandinTest::SetUpTestSuite();
        backendArgs.clear();
        keepBackendLog = false;
        if (!skipReason.isEmpty() || !world)
            return;
        for (const char *s : kStoredOrderBooks)
            sql(QString::fromLatin1(s)
                    .replace(QStringLiteral("{s}"), world->schema)
                    .replace(QStringLiteral("{c}"), world->companyGuid));
    }
    // Values both ways and checks every cell, and how the backend split its pass as it logged it.
    static void expectWalkedAsThePagedRead(const QString &split);
};

namespace {

// "3 statements read on 3 connections" out of the stand-in's log since `from`, or empty.
QString streamSplit(const QString &log, qsizetype from)
{
    static const QRegularExpression line(
        QStringLiteral("stream: (\\d+ statements read on \\d+ connections?)"));
    const QRegularExpressionMatch m = line.match(log.mid(from));
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace

// A server that refuses the snapshot the pass's first connection shares: each item's range of lines
// is read on that connection, one after another in its one snapshot, and every cell is as before.
class StockStoredOrderRefusedSnapshotTest : public StockStoredOrderStandinTest
{
protected:
    static void SetUpTestSuite() { setUpWith({QStringLiteral("--stream-snapshot-refused")}); }
};

TEST_F(StockStoredOrderRefusedSnapshotTest, ThePassReadsEveryRangeOnItsFirstConnectionAlone)
{
    expectWalkedAsThePagedRead(QStringLiteral("3 statements read on 1 connection"));
}

// The backend reads the lines as stored and walks each item by date and Tally's voucher order:
// Tin's first year 16 in for 220 and 4 out leaves 12 at 13.75 (165), its second 10 in for 300 and
// 2 out leaves 20 at 465 / 22, over Shelf B 10, Shelf A 4 and Shelf C 6 in the order the walk meets
// them (stored, they come A, C, B); Zinc's FIFO keeps 3 of 4 at 10; Lead's 10 in for 150 and 2 out
// leave 8 at 15, its godowns B, A, C as the walk meets them (stored C, A, B; by date alone B, C, A).
// The three items' lines are read as three ranges, each on a connection of its own in one snapshot.
TEST_F(StockStoredOrderStandinTest, TheBackendsPassWalksLinesStoredOutOfOrderAsThePagedRead)
{
    expectWalkedAsThePagedRead(QStringLiteral("3 statements read on 3 connections"));
}

void StockStoredOrderStandinTest::expectWalkedAsThePagedRead(const QString &split)
{
    const QString asOn = QStringLiteral("20260331");
    const qsizetype logged = backendLog().size();
    const auto [reference, valued] = valuedBothWays(asOn);
    const QString log = backendLog();
    EXPECT_EQ(streamSplit(log, logged).toStdString(), split.toStdString()) << log.mid(logged).toStdString();
    ASSERT_EQ(reference.size(), 3);
    ASSERT_EQ(valued.size(), 3);
    QHash<QString, qsizetype> at;
    for (qsizetype i = 0; i < valued.size(); ++i)
        at.insert(valued[i].itemName, i);
    ASSERT_TRUE(at.contains(QStringLiteral("Tin Sheet")) && at.contains(QStringLiteral("Zinc Rod")) &&
                at.contains(QStringLiteral("Lead Bar")));
    const QStringList walked{QStringLiteral("Shelf B"), QStringLiteral("Shelf A"), QStringLiteral("Shelf C")};
    const AverageCostResult &tin = valued[at.value(QStringLiteral("Tin Sheet"))];
    EXPECT_NEAR(tin.closingQty(), 20, 1e-9);
    EXPECT_NEAR(tin.closingValue(), 20 * 465.0 / 22, 1e-9);
    const auto godownsOf = [](const AverageCostResult &r) {
        QStringList order;
        for (const auto &[godown, g] : r.godowns)
            order << godown;
        return order;
    };
    EXPECT_EQ(godownsOf(tin), walked);
    const GodownAverageCost *shelfA = tin.godowns.find(QStringLiteral("Shelf A"));
    ASSERT_NE(shelfA, nullptr);
    EXPECT_NEAR(shelfA->closingQty, 4, 1e-9);
    const AverageCostResult &zinc = valued[at.value(QStringLiteral("Zinc Rod"))];
    EXPECT_NEAR(zinc.closingQty(), 3, 1e-9);
    EXPECT_NEAR(zinc.closingValue(), 30, 1e-9);
    const AverageCostResult &lead = valued[at.value(QStringLiteral("Lead Bar"))];
    EXPECT_NEAR(lead.closingQty(), 8, 1e-9);
    EXPECT_NEAR(lead.closingValue(), 120, 1e-9);
    EXPECT_EQ(godownsOf(lead), walked);
    for (qsizetype i = 0; i < reference.size(); ++i) {
        ASSERT_EQ(valued[i].stockItemGuid, reference[i].stockItemGuid);
        ASSERT_EQ(valued[i].godowns.size(), reference[i].godowns.size())
            << reference[i].itemName.toStdString();
        auto v = valued[i].godowns.begin();
        for (const auto &[godown, g] : reference[i].godowns) {
            EXPECT_EQ(v->first, godown);
            EXPECT_EQ(v->second.closingQty, g.closingQty) << godown.toStdString();
            EXPECT_EQ(v->second.closingValue, g.closingValue) << godown.toStdString();
            ++v;
        }
    }
}

} // namespace zuvo::test
