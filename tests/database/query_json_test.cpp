// Rows as JSON objects: the reports read members by name and show them in the statement's order.

#include "database/local_database.h"
#include "utils/wait_for.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zuvo::test {
namespace {

// Opens its own file in a temporary folder, without the helper, so no companies table or stored
// handle plays a part.
class QueryJsonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_db = zuvo::waitFor(LocalDatabase::open(m_dir.filePath(QStringLiteral("rows.db")), 1));
        zuvo::waitFor(m_db->execute(QStringLiteral("CREATE TABLE t (id INTEGER, name TEXT, amount REAL)")));
        zuvo::waitFor(m_db->execute(
            QStringLiteral("INSERT INTO t VALUES (1, 'Cash', 10.5), (2, NULL, 3), (3, 'Bank', NULL)")));
    }
    void TearDown() override
    {
        // TearDown() runs even when an assertion ended SetUp() early, so the handle may still be
        // null.
        if (m_db)
            zuvo::waitFor(m_db->close());
    }

    // Declared before the handle and so destroyed after it: the folder is removed once the
    // database is let go.
    QTemporaryDir m_dir;
    std::shared_ptr<LocalDatabase> m_db;
};

TEST_F(QueryJsonTest, RowsKeepTheColumnsOrderTypesAndNulls)
{
    struct Case
    {
        const char *label, *sql, *expected;
    };
    // The REAL column turns the inserted 3 into 3.0. The blob x'4142' holds the bytes 41 and 42,
    // which read as AB. For the repeated name, a is first 1 and ends as 3 but stays ahead of b.
    const Case cases[] = {
        {"the statement's order, not the alphabet", "SELECT 2 AS zeta, 1 AS alpha",
         R"([{"zeta":2,"alpha":1}])"},
        {"each storage class; a blob as its bytes",
         "SELECT 7 AS i, 2.5 AS r, 1500.0 AS whole, 'caf\xc3\xa9' AS t, NULL AS n, x'4142' AS b",
         "[{\"i\":7,\"r\":2.5,\"whole\":1500.0,\"t\":\"caf\xc3\xa9\",\"n\":null,\"b\":\"AB\"}]"},
        {"a repeated name keeps its first place and takes the last value", "SELECT 1 AS a, 2 AS b, 3 AS a",
         R"([{"a":3,"b":2}])"},
        {"every row has every member, whatever the row before held",
         "SELECT name, id, amount FROM t ORDER BY id",
         R"([{"name":"Cash","id":1,"amount":10.5},{"name":null,"id":2,"amount":3.0},)"
         R"({"name":"Bank","id":3,"amount":null}])"},
        {"no rows", "SELECT id FROM t WHERE id > 9", "[]"},
    };
    for (const Case &c : cases) {
        const Json rows = zuvo::waitFor(m_db->queryJson(QString::fromUtf8(c.sql)));
        // dump() keeps the member order and tells 3.0 from 3.
        EXPECT_EQ(rows.dump(), Json::parse(c.expected).dump()) << c.label;
    }
}

TEST_F(QueryJsonTest, BoundValuesAndRepeatedRuns)
{
    const QString sql = QStringLiteral("SELECT id, name FROM t WHERE amount > ? ORDER BY id");
    // The same statement runs twice, so a value bound in the first run must not stay for the
    // second. The amounts are 10.5, 3.0 and NULL: 3.5 lets the first row through and 1 the first
    // two, while NULL compares as true with neither.
    EXPECT_EQ(zuvo::waitFor(m_db->queryJson(sql, {3.5})).dump(), R"([{"id":1,"name":"Cash"}])");
    EXPECT_EQ(zuvo::waitFor(m_db->queryJson(sql, {1})).dump(),
              R"([{"id":1,"name":"Cash"},{"id":2,"name":null}])");
}

} // namespace
} // namespace zuvo::test
