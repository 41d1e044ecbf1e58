// Opening a file left by an older release: the old copy of the books goes, companies stay.

#include "database/local_schema.h"
#include "local_store_fixture.h"

#include <QFile>

namespace zuvo::test {
namespace {

// An older release's file: the books tables and views, a companies table without account_id,
// and the voucher inbox. `version` is the schema version that release stored.
void writeLegacyFile(const QString &path, int version)
{
    // The companies table lacks account_id, so opening the file has to add the column to a table
    // that already holds rows.
    QStringList sql = {
        QStringLiteral("CREATE TABLE companies (id INTEGER, company_guid TEXT PRIMARY KEY, "
                       "master_id INTEGER NOT NULL, alter_id INTEGER, company_name TEXT NOT NULL, "
                       "starting_from TEXT NOT NULL, ending_at TEXT NOT NULL, is_selected INTEGER "
                       "DEFAULT 0, is_deleted INTEGER DEFAULT 0, created_at TEXT DEFAULT "
                       "CURRENT_TIMESTAMP, updated_at TEXT DEFAULT CURRENT_TIMESTAMP)"),
        QStringLiteral("INSERT INTO companies (company_guid, master_id, company_name, starting_from, "
                       "ending_at) VALUES ('g-1', 7, 'Acme Traders', '20240401', '20250331'), "
                       "('g-2', 8, 'Bharat Steel', '20240401', '20250331')"),
        QStringLiteral("CREATE TABLE cloud_fetched_vouchers (remote_id TEXT PRIMARY KEY, user_id TEXT "
                       "NOT NULL, company_guid TEXT NOT NULL, payload_json TEXT NOT NULL)"),
        QStringLiteral("INSERT INTO cloud_fetched_vouchers VALUES ('r-1', '42', 'g-1', '{}')"),
    };
    // Each table gets a row and an index, so the clean-up is tried on filled tables; SQLite drops
    // a table's indexes along with it.
    for (const QString &table : local_schema::kObsoleteTables)
        sql << QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY, company_guid TEXT, note TEXT)")
                   .arg(table)
            << QStringLiteral("INSERT INTO %1 (company_guid, note) VALUES ('g-1', 'old')").arg(table)
            << QStringLiteral("CREATE INDEX idx_old_%1 ON %1(company_guid)").arg(table);
    // SQLite stores a view without looking up its tables, so these statements do not depend on
    // which tables were made above.
    for (const QString &view : local_schema::kObsoleteViews)
        sql << QStringLiteral("CREATE VIEW %1 AS SELECT * FROM ledgers JOIN vouchers USING (company_guid)")
                   .arg(view);
    sql << QStringLiteral("PRAGMA user_version = %1").arg(version);
    rawExec(path, sql);
}

// In sorted order, since catalogue() sorts and the lists are compared item by item. An old file
// gains the account index alone; a new file has four more.
const QStringList kCurrentCatalogue = {
    QStringLiteral("index:idx_companies_account"),
    QStringLiteral("table:cloud_fetched_vouchers"),
    QStringLiteral("table:companies"),
};

// WithParamInterface adds the parameter to a class that is already a test fixture, so plain TEST_F
// tests can share it. Those must not call GetParam(), as they have no parameter.
class LegacyCleanupTest : public LocalStoreTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(LegacyCleanupTest, OldBooksDroppedCompaniesKeptAndSecondOpenChangesNothing)
{
    // The file has to be in place before the first query, because that query opens it and the
    // opening does the clean-up.
    writeLegacyFile(dbPath(), GetParam());

    EXPECT_EQ(catalogue(), kCurrentCatalogue);
    EXPECT_TRUE(columnsOf("companies").contains("account_id"));
    const SqlRows rows = query("SELECT company_guid, company_name, account_id FROM companies "
                               "ORDER BY company_guid");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].value("company_name").toString(), "Acme Traders");
    // Old rows get null in the added column, the state that attachLegacyCompaniesToAccount()
    // fills.
    EXPECT_TRUE(rows[0].value("account_id").isNull());
    EXPECT_EQ(query("SELECT * FROM cloud_fetched_vouchers").size(), 1);
    EXPECT_EQ(query("PRAGMA user_version").first().value("user_version").toInt(), 1);

    // A new process opens the same file: nothing left to change.
    const QStringList before = catalogue();
    // Closing the handle makes the next query open the file anew and go through the opening steps
    // again.
    forget();
    EXPECT_EQ(catalogue(), before);
    EXPECT_EQ(query("SELECT * FROM companies").size(), 2);

    // Local readers of the old books find nothing.
    EXPECT_THROW(query("SELECT * FROM vouchers"), SqliteException);
}

// Version 1 is also what an opened file ends with, so the clean-up has to run without a version
// change; 4 covers a file that starts above it and is set back to 1.
INSTANTIATE_TEST_SUITE_P(StoredVersions, LegacyCleanupTest, ::testing::Values(1, 4));

TEST_F(LegacyCleanupTest, NewFileIsCreatedThenCleanedAndTheAlterFailsQuietly)
{
    // Asked before columnsOf(), whose query opens the file and so creates it.
    EXPECT_FALSE(QFile::exists(dbPath()));
    const QStringList columns = columnsOf("companies");
    // Places are checked as well as names: with 61 columns, mid(58) is the last three, 58 to 60.
    ASSERT_EQ(columns.size(), 61);
    EXPECT_EQ(columns.mid(0, 4), (QStringList{"id", "company_guid", "account_id", "master_id"}));
    EXPECT_EQ(columns[23], "gsttin");
    EXPECT_EQ(columns.mid(58), (QStringList{"is_selected", "created_at", "updated_at"}));
    EXPECT_EQ(catalogue(), (QStringList{"index:idx_companies_account", "index:idx_companies_deleted",
                                        "index:idx_companies_guid", "index:idx_companies_name",
                                        "index:idx_companies_selected", "table:companies"}));
    EXPECT_TRUE(query("SELECT 1 FROM companies LIMIT 1").isEmpty());
}

// IF EXISTS excuses a missing name only; SQLite still reports an error when the name belongs to a
// table.
TEST_F(LegacyCleanupTest, AFailingDropFailsTheOpenAndNoHandleIsKept)
{
    // A table where a view is expected makes "DROP VIEW IF EXISTS" fail.
    rawExec(dbPath(), {QStringLiteral("CREATE TABLE v_tds_register_enriched (x)"),
                       QStringLiteral("PRAGMA user_version = 1")});
    EXPECT_THROW(db(), SqliteException);
    EXPECT_THROW(db(), SqliteException); // tried again, not a kept broken handle
}

} // namespace
} // namespace zuvo::test
