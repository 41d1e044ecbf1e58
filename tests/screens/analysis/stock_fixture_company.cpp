#include "stock_fixture_company.h"

#include "services/api/api_exception.h"
#include "support/wait_until.h"

#include <QQuickWindow>
#include <QTest>

namespace zuvo::test {

namespace {

// "{s}" is the schema, "{c}" the company GUID.
const char *kStockCompany[] = {
    "INSERT INTO {s}.voucher_types (voucher_type_guid, company_guid, name, reserved_name, parent_guid, "
    "alter_id, master_id, numbering_method, is_deleted) VALUES "
    "('st-s', '{c}', 'Sales', 'Sales', NULL, 1, 1, 'Automatic', 0), "
    "('st-p', '{c}', 'Purchase', 'Purchase', NULL, 1, 2, 'Automatic', 0), "
    "('st-cash', '{c}', 'Cash Sale', NULL, 'st-s', 1, 3, 'Automatic', 0), "
    "('st-dn', '{c}', 'Debit Note', 'Debit Note', NULL, 1, 4, 'Automatic', 0), "
    "('st-cn', '{c}', 'Credit Note', 'Credit Note', NULL, 1, 5, 'Automatic', 0), "
    "('st-so', '{c}', 'Sales Order', 'Sales Order', NULL, 1, 6, 'Automatic', 0)",
    "INSERT INTO {s}.stock_groups (stock_group_guid, company_guid, name, parent) VALUES "
    "('sg-rm', '{c}', 'Raw Material', 'Primary'), ('sg-met', '{c}', 'Metals', 'Raw Material'), "
    "('sg-dup', '{c}', 'Raw Material', 'Metals'), ('sg-fg', '{c}', 'Finished Goods', NULL)",
    "INSERT INTO {s}.stock_items (stock_item_guid, company_guid, name, parent, base_units, costing_method) "
    "VALUES ('si-a', '{c}', 'Alpha', 'Metals', 'Nos', 'Avg. Cost'), "
    "('si-a2', '{c}', 'alpha2', 'Raw Material', 'Kg', 'FIFO'), "
    "('si-b', '{c}', 'beta', 'Metals', 'Nos ', 'LIFO'), ('si-t', '{c}', 'Tiny', NULL, 'Nos', NULL)",
    "INSERT INTO {s}.stock_item_batch_allocation (company_guid, stock_item_guid, godown_name, batch_name, "
    "opening_balance, opening_value) VALUES ('{c}', 'si-a', 'Main', 'Primary Batch', 10, 1000), "
    "('{c}', 'si-a2', 'Main', 'Primary Batch', 4, 200), ('{c}', 'si-b', 'Main', 'Primary Batch', 2, 100), "
    "('{c}', 'si-t', 'Main', 'Primary Batch', 10, 0.004)",
    "INSERT INTO {s}.vouchers (voucher_guid, company_guid, master_id, voucher_key, date, voucher_type, "
    "voucher_type_guid, voucher_number) VALUES "
    "('sv-p1', '{c}', 201, 9101, '20240510', 'Purchase', 'st-p', 'P/1'), "
    "('sv-s1', '{c}', 202, 9102, '20250310', 'Cash Sale', 'st-cash', 'S/1'), "
    "('sv-p2', '{c}', 203, 9103, '20250315', 'Purchase', 'st-p', 'P/2'), "
    "('sv-so', '{c}', 204, 9104, '20250312', 'Sales Order', 'st-so', 'SO/1')",
    "INSERT INTO {s}.voucher_inventory_entries (voucher_guid, company_guid, stock_item_name, "
    "stock_item_guid, amount) VALUES ('sv-p1', '{c}', 'Alpha', 'si-a', -600)",
    "INSERT INTO {s}.voucher_batch_allocations (voucher_guid, company_guid, godown_name, stock_item_name, "
    "stock_item_guid, batch_name, amount, actual_qty, tracking_number, is_deemed_positive) VALUES "
    "('sv-p1', '{c}', 'Main', 'Alpha', 'si-a', 'Primary Batch', -600, '5 Nos', NULL, 1), "
    "('sv-p1', '{c}', 'Main', 'alpha2', 'si-a2', 'Primary Batch', -360, '6 Kg', NULL, 1), "
    "('sv-p1', '{c}', 'Main', 'beta', 'si-b', 'Primary Batch', -60, '1 Nos', NULL, 1), "
    "('sv-s1', '{c}', 'Main', 'Alpha', 'si-a', 'Primary Batch', 450, '3 Nos', NULL, 0), "
    "('sv-s1', '{c}', 'Main', 'beta', 'si-b', 'Primary Batch', 500, '6 Nos', NULL, 0), "
    "('sv-p2', '{c}', 'Main', 'alpha2', 'si-a2', 'Primary Batch', -130, '2 Kg', NULL, 1), "
    "('sv-so', '{c}', 'Main', 'Alpha', 'si-a', 'Primary Batch', 9999, '50 Nos', NULL, 0)",
    "INSERT INTO {s}.stock_item_closing_balance (company_guid, stock_item_guid, closing_balance, "
    "closing_value, closing_rate, closing_date) VALUES "
    "('{c}', 'si-a', 12, 1320, 110, '20250331'), ('{c}', 'si-a2', 12, 690, 57.5, '20250331'), "
    "('{c}', 'si-b', -3, 0, 55, '20250331'), ('{c}', 'si-t', 10, 0.004, 0, '20250331'), "
    "('{c}', 'si-a', 15, 1600, 106.6667, '20241231'), ('{c}', 'si-a', 10, 1000, 100, '20231231'), "
    "('{c}', 'si-a', 10, 1000, 100, '20230331')",
    "INSERT INTO {s}.godown_stock_closing (company_guid, stock_item_name, stock_item_guid, godown_name, "
    "batch_name, quantity, rate, amount, as_on_date) VALUES "
    "('{c}', 'alpha2', 'si-a2', 'Main', 'Primary Batch', 4, 50, 200, '20240331'), "
    "('{c}', 'beta', 'si-b', 'Main', 'Primary Batch', 2, 50, 100, '20240331'), "
    "('{c}', 'Alpha', 'si-a', 'Main', NULL, 15, 110, 1650, '20250228')",
};

// A free coroutine whose arguments are all taken by value: they live in its own frame across the
// co_await, so a read under way does not depend on the reader or the fixture that started it.
QCoro::Task<Json> forward(std::shared_ptr<std::vector<SentQuery>> queries,
                          std::shared_ptr<std::function<bool(const QString &)>> fail,
                          std::shared_ptr<int> answered, QString companyGuid, QString sql, Json args)
{
    // Noted before anything can fail, so a read that is made to fail still counts in sent().
    queries->push_back({sql, args});
    // The pointer is shared but the function in it may be empty, in which case no read is failed.
    // The rule sees the SQL text and can pick out a single read.
    if (*fail && (*fail)(sql))
        throw ApiException(500, QStringLiteral("query_failed"), QStringLiteral("The read failed"));
    const StockReadQuery real = defaultStockReadQuery();
    Json rows = co_await real(companyGuid, sql, args);
    // Reached after the rows have come back. A failed read is noted but not counted here, so the
    // count equals the number of queries when all have been answered, and stays behind it once one
    // has failed.
    ++*answered;
    co_return rows;
}

} // namespace

void StockStandinTest::SetUpTestSuite()
{
    StandinTest::SetUpTestSuite();
    // Without a world there is no schema to fill, and the base's skip reason is left for the tests
    // to report.
    if (!skipReason.isEmpty() || !world)
        return;
    // The statements run in the order of the array. Both marks are replaced as plain text, so the
    // quotes around the GUID stand in the statements themselves.
    for (const char *s : kStockCompany)
        sql(QString::fromLatin1(s)
                .replace(QStringLiteral("{s}"), world->schema)
                .replace(QStringLiteral("{c}"), world->companyGuid));
}

void StockStandinTest::SetUp()
{
    StandinTest::SetUp();
    // A skipped test has no world to take an owner from.
    if (IsSkipped())
        return;
    actAs(world->owner, world->accountA);
}

StockReadQuery StockStandinTest::recordingReadQuery()
{
    // The lambda copies the shared pointers, so the reader can be kept in ports after this call. A
    // test changes the failure rule by assigning to what `fail` points at; a new pointer would not
    // reach readers already handed out.
    return
        [queries = queries, fail = fail, answered = answered](QString companyGuid, QString sql, Json args) {
            return forward(queries, fail, answered, std::move(companyGuid), std::move(sql), std::move(args));
        };
}

// Counts the noted reads whose SQL contains the fragment, in exact case. One read adds one however
// often the fragment occurs in it, so an alias such as "vba" can tell two reads of a table apart.
int StockStandinTest::sent(const char *fragment) const
{
    int n = 0;
    for (const SentQuery &q : *queries)
        n += q.sql.contains(QLatin1String(fragment)) ? 1 : 0;
    return n;
}

// Gives the condition up to 60 seconds; callers have to check the result, since running out of
// time is reported through it.
bool settleUntil(const std::function<bool()> &done)
{
    return waitUntil(done, std::chrono::seconds(60));
}

void resizeScreen(QQuickItem *root, int width, int height)
{
    // An item need not be in a window. Where it is, the window is resized first and the root then
    // gets the same size explicitly, so both cases end with the root at the size asked for.
    if (QQuickWindow *window = root->window())
        window->resize(width, height);
    root->setSize(QSizeF(width, height));
}

} // namespace zuvo::test
