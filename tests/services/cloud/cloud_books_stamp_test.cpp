// The stamp table of a company schema: every statement that changes rows bumps its table's writes
// (and deletes, when rows went), a statement that matches nothing leaves it alone, and a schema
// rebuilt aside by a fresh full sync and renamed into place starts with a new "since" and goes on
// stamping under its new name.
#include "services/cloud/cloud_test_support.h"
#include "utils/wait_for.h"

#include <map>

using namespace zuvo;
using namespace zuvo::test;

namespace {

class CloudBooksStamp : public CloudDbTest
{
protected:
    // Table name to "writes/deletes".
    std::map<QString, QString> stamp()
    {
        std::map<QString, QString> out;
        for (const QStringList &r :
             query(QStringLiteral("SELECT table_name, writes, deletes FROM %1.books_stamp").arg(schema)))
            out[r[0]] = r[1] + QLatin1Char('/') + r[2];
        return out;
    }
};

struct StampCase
{
    const char *what;
    const char *sql; // "{s}" stands for the schema
    const char *table;
    const char *after; // that table's "writes/deletes" after the statement; the others unchanged
};

TEST_F(CloudBooksStamp, EveryWriteThatChangesRowsBumpsItsOwnTableOnly)
{
    zuvo::waitFor(service->checkSchemaExists(schema));
    const std::map<QString, QString> start = stamp();
    for (const char *table : {"groups", "ledgers", "vouchers", "voucher_ledger_entries",
                              "ledger_closing_balances", "stock_item_closing_balance"})
        EXPECT_EQ(start.count(QLatin1String(table)), 1u) << table;

    const StampCase cases[] = {
        {"an insert",
         "INSERT INTO {s}.vouchers (voucher_guid, company_guid, master_id, alter_id, date, voucher_type, "
         "voucher_type_guid, voucher_number) VALUES ('v1', 'c', 1, 1, '20240401', 'Sales', 'vt', "
         "'S/1'), ('v2', 'c', 2, 1, '20240402', 'Sales', 'vt', 'S/2')",
         "vouchers", "1/0"},
        {"an upsert that alters a row",
         "INSERT INTO {s}.vouchers (voucher_guid, company_guid, master_id, alter_id, date, voucher_type, "
         "voucher_type_guid, voucher_number) VALUES ('v1', 'c', 1, 2, '20240401', 'Sales', 'vt', 'S/1') "
         "ON CONFLICT (voucher_guid) DO UPDATE SET alter_id = EXCLUDED.alter_id",
         "vouchers", "2/0"},
        {"an update that matches nothing",
         "UPDATE {s}.vouchers SET narration = 'x' WHERE voucher_guid = 'none'", "vouchers", "2/0"},
        {"an update in place", "UPDATE {s}.vouchers SET narration = 'x' WHERE voucher_guid = 'v2'",
         "vouchers", "3/0"},
        {"a delete that matches nothing", "DELETE FROM {s}.vouchers WHERE voucher_guid = 'none'", "vouchers",
         "3/0"},
        {"a delete", "DELETE FROM {s}.vouchers WHERE voucher_guid = 'v1'", "vouchers", "4/1"},
        {"an insert into a table keyed by id",
         "INSERT INTO {s}.voucher_ledger_entries (voucher_guid, company_guid, ledger_name, amount) VALUES "
         "('v2', 'c', 'Cash', 10)",
         "voucher_ledger_entries", "1/0"},
        {"a truncate", "TRUNCATE {s}.voucher_ledger_entries", "voucher_ledger_entries", "2/1"},
    };
    std::map<QString, QString> expected = start;
    for (const StampCase &c : cases) {
        query(QString::fromLatin1(c.sql).replace(QLatin1String("{s}"), schema));
        expected[QLatin1String(c.table)] = QLatin1String(c.after);
        EXPECT_EQ(stamp(), expected) << c.what;
    }

    // A second preparation in a new process keeps the stamp and makes no second trigger.
    AwsSyncService again;
    zuvo::waitFor(again._ensureConnection());
    zuvo::waitFor(again.checkSchemaExists(schema));
    zuvo::waitFor(again._closeExisting());
    EXPECT_EQ(stamp(), expected);
    query(QStringLiteral("DELETE FROM %1.vouchers").arg(schema));
    EXPECT_EQ(stamp()[QStringLiteral("vouchers")], QStringLiteral("5/2"));
}

TEST_F(CloudBooksStamp, ASchemaRebuiltAsideStartsWithANewSinceAndStampsUnderItsNewName)
{
    zuvo::waitFor(service->checkSchemaExists(schema));
    const QString sinceSql =
        QStringLiteral("SELECT since FROM %1.books_stamp WHERE table_name = 'groups'").arg(schema);
    const QString first = scalar(sinceSql);
    ASSERT_FALSE(first.isEmpty());
    zuvo::waitFor(service->startFreshCopy(companyGuid));
    zuvo::waitFor(service->readyCompanySchema(companyGuid));
    zuvo::waitFor(service->publishFreshCopy(companyGuid));
    const QString second = scalar(sinceSql);
    EXPECT_GT(second, first);
    EXPECT_EQ(stamp()[QStringLiteral("vouchers")], QStringLiteral("0/0"));
    // The trigger function was made naming the schema aside, which is gone now.
    query(QStringLiteral("INSERT INTO %1.vouchers (voucher_guid, company_guid, master_id, alter_id, date, "
                         "voucher_type, voucher_type_guid, voucher_number) VALUES ('v1', 'c', 1, 1, "
                         "'20240401', 'Sales', 'vt', 'S/1')")
              .arg(schema));
    EXPECT_EQ(stamp()[QStringLiteral("vouchers")], QStringLiteral("1/0"));
}

} // namespace
