/*
 * Runs the schema set-up of AwsSyncService against a real PostgreSQL server and checks what it
 * builds, when it sends nothing and which names it refuses. The company tests prepare a schema,
 * alter or drop parts of it with plain SQL, and prepare it again. A service object remembers what
 * it has prepared, so a repeat needs forgetSchema or a new object to reach the server. Tests clear
 * the recorded statements just before the call they measure. The shared-schema tests each work in
 * a database of their own, where a new connection triggers the set-up.
 */
#include "services/cloud/cloud_test_support.h"
#include "services/cloud/company_schema_ddl.h"
#include "services/cloud/pg_connection.h"
#include "support/test_env.h"
#include "utils/wait_for.h"

#include <QFile>
#include <QUuid>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// Adds a text form of the database catalogue to the fixture, so that two states of a schema can be
// compared as one string.
class CloudSchema : public CloudDbTest
{
protected:
    // Columns, indexes and rules of the company schema, with the schema name taken out.
    QString dump()
    {
        QStringList lines;
        // The schema name is unique per test and also occurs inside index definitions, so it is
        // replaced in the joined row; otherwise no dump could equal the stored one.
        const auto add = [&](const std::vector<QStringList> &rows) {
            for (const auto &r : rows)
                lines << r.join(QStringLiteral(" | ")).replace(schema, QStringLiteral("SCHEMA"));
        };
        // Each of the three queries has an explicit order, since the dump is compared as plain
        // text. The column position is part of the row, so a column that moves changes the dump
        // even if its type stays the same.
        add(query(QStringLiteral(
                      "SELECT table_name, lpad(ordinal_position::text, 2, '0'), column_name, data_type, "
                      "is_nullable, "
                      "COALESCE(column_default, '') FROM information_schema.columns WHERE table_schema = $1 "
                      "ORDER BY table_name, ordinal_position"),
                  {schema}));
        // This view also lists the indexes behind primary keys and unique constraints, so those
        // appear here and again as rules below.
        add(query(
            QStringLiteral("SELECT tablename, indexname, indexdef FROM pg_indexes WHERE schemaname = $1 "
                           "ORDER BY tablename, indexname"),
            {schema}));
        add(query(QStringLiteral(
                      "SELECT c.relname, k.conname, pg_get_constraintdef(k.oid) FROM pg_constraint k "
                      "JOIN pg_class c ON c.oid = k.conrelid JOIN pg_namespace n ON n.oid = c.relnamespace "
                      "WHERE n.nspname = $1 ORDER BY c.relname, k.conname"),
                  {schema}));
        return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }
};

TEST_F(CloudSchema, ACompanySchemaMatchesItsGoldenDumpAndASecondRunChangesNothing)
{
    // Connecting sends the statements of the shared schema. Doing it first and then clearing the
    // list leaves only those of the company schema for the count below.
    zuvo::waitFor(service->_ensureConnection());
    statements.clear();
    zuvo::waitFor(service->checkSchemaExists(schema));
    const QString first = dump();
    const QString golden = fixturePath(QStringLiteral("cloud/company_schema.golden"));
    // Setting the variable, even to an empty value, rewrites the stored dump. The file object ends
    // with this block, which flushes it before the comparison reads it back, so such a run
    // compares the dump with itself.
    if (qEnvironmentVariableIsSet("ZUVO_UPDATE_GOLDEN")) {
        QFile f(golden);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(first.toUtf8());
    }
    EXPECT_EQ(first.toStdString(), readFixture(QStringLiteral("cloud/company_schema.golden")).toStdString());

    // The statements of a full preparation: 138 in the table sequence (the audit trail's three
    // tables, five indexes and the baseline mark among them), 14 for udf_descriptions and the books
    // stamp's table, and the trail's table of grosses before a push.
    int ddl = 0;
    // Only these three beginnings count; a statement such as CREATE UNIQUE INDEX is left out.
    // Adding a table, a plain index or an ALTER TABLE to the set-up therefore changes the expected
    // number.
    for (const QString &s : statements)
        ddl += (s.startsWith(QLatin1String("CREATE TABLE")) || s.startsWith(QLatin1String("CREATE INDEX")) ||
                s.startsWith(QLatin1String("ALTER TABLE")))
                   ? 1
                   : 0;
    EXPECT_EQ(ddl, 155);

    // Repeats the set-up in two ways: the table sequence called directly, then the whole
    // preparation. The second needs forgetSchema, or the service would take the schema as ready
    // and send nothing.
    zuvo::waitFor(service->_createTablesInSchema(schema));
    service->forgetSchema(schema);
    zuvo::waitFor(service->checkSchemaExists(schema));
    EXPECT_EQ(dump().toStdString(), first.toStdString());
}

TEST_F(CloudSchema, ASecondPushInTheSameProcessSendsNoStatement)
{
    zuvo::waitFor(service->checkSchemaExists(schema));
    // The first call has done the real work; whatever is recorded from here on was sent by the
    // second one.
    statements.clear();
    zuvo::waitFor(service->checkSchemaExists(schema));
    EXPECT_TRUE(statements.isEmpty()) << statements.join(QLatin1Char('\n')).toStdString();
}

TEST_F(CloudSchema, AfterItsSchemaIsDroppedTheNextPushCreatesItAgain)
{
    zuvo::waitFor(service->checkSchemaExists(schema));
    query(QStringLiteral("DROP SCHEMA ") + schema + QStringLiteral(" CASCADE"));
    // The drop went past the service's own bookkeeping, so without this call it would still take
    // the schema as prepared and create nothing.
    service->forgetSchema(schema);
    zuvo::waitFor(service->checkSchemaExists(schema));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM information_schema.tables WHERE table_schema = $1"),
                     {schema}),
              QStringLiteral("30")); // 29 tables and the companies view
}

TEST_F(CloudSchema, ASchemaFromAnOlderBuildGainsWhatItLacksInANewProcess)
{
    zuvo::waitFor(service->checkSchemaExists(schema));
    // Each text completes one ALTER TABLE, for example "ALTER TABLE <schema>.groups DROP COLUMN
    // parent". Together they take away six columns and one constraint.
    for (const char *drop :
         {"groups DROP COLUMN parent", "vouchers DROP COLUMN e_way_bill_no",
          "vouchers DROP COLUMN e_way_bill_date", "voucher_batch_allocations DROP COLUMN order_number",
          "voucher_batch_allocations DROP COLUMN order_due_date",
          "udf_descriptions DROP COLUMN display_label", "udf_descriptions DROP CONSTRAINT uq_udf_desc"})
        query(QStringLiteral("ALTER TABLE %1.%2").arg(schema, QLatin1String(drop)));
    AwsSyncService fresh; // a new process knows no schema yet
    // The fixture's own service has already prepared this schema and would skip it, so the repair
    // is run through the second object.
    zuvo::waitFor(fresh._ensureConnection());
    zuvo::waitFor(fresh.checkSchemaExists(schema));
    zuvo::waitFor(fresh._ensureSyncMigrations(schema)); // as the first voucher push does
    const QString cols =
        QStringLiteral("SELECT count(*) FROM information_schema.columns WHERE table_schema = $1 AND "
                       "column_name IN ('parent', 'e_way_bill_no', 'e_way_bill_date', 'order_number', "
                       "'order_due_date', 'display_label') AND table_name IN ('groups', 'vouchers', "
                       "'voucher_batch_allocations', 'udf_descriptions')");
    EXPECT_EQ(scalar(cols, {schema}), QStringLiteral("6"));
    // Constraint names may repeat across company schemas on the same server, so the search is
    // limited to this one.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM pg_constraint WHERE conname = 'uq_udf_desc' AND "
                                    "connamespace = $1::regnamespace"),
                     {schema}),
              QStringLiteral("1"));
    // TearDown closes only the fixture's service, so this extra connection is closed here.
    zuvo::waitFor(fresh._closeExisting());
}

TEST_F(CloudSchema, AFailingMigrationIsTriedAgainOnTheNextCall)
{
    zuvo::waitFor(service->_ensureConnection());
    zuvo::waitFor(service->_ensureSyncMigrations(schema)); // no schema yet: the first step fails, quietly
    // The failed attempt above must not be remembered as done; if it were, the migration call
    // below would send nothing and the filter would find one statement, not two.
    statements.clear();
    zuvo::waitFor(service->checkSchemaExists(schema));
    zuvo::waitFor(service->_ensureSyncMigrations(schema));
    EXPECT_EQ(statements.filter(QStringLiteral("e_way_bill_date")).size(),
              2); // table statement and migration
    statements.clear();
    // After a success the opposite holds: the migration is remembered and a further call stays off
    // the server.
    zuvo::waitFor(service->_ensureSyncMigrations(schema));
    EXPECT_TRUE(statements.isEmpty());
}

class UnsafeSchemaNames : public CloudDbTest, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(UnsafeSchemaNames, AreRefusedBeforeAnyStatementNamesThem)
{
    const QString guid = QString::fromUtf8(GetParam());
    // Building the name does not check it. The refusal comes later, from the call that is given
    // the name or the GUID, and its message carries the built name.
    const QString name = AwsSyncService::_getSchemaName(guid);
    const QString expected = QStringLiteral("Unsafe company schema name: ") + name;
    // Takes a function that makes the task, not the task itself, so an exception is caught whether
    // it is thrown while the task is created or while it runs. An exception of another type
    // escapes and fails the test.
    auto refused = [&](auto makeTask) {
        statements.clear();
        try {
            zuvo::waitFor(makeTask());
            ADD_FAILURE() << "not refused: " << name.toStdString();
        } catch (const std::invalid_argument &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), expected);
        }
        // The list need not be empty, as opening the connection sends statements of its own; what
        // matters is that none of them carries the GUID text.
        for (const QString &s : statements)
            EXPECT_FALSE(s.contains(guid)) << s.toStdString();
    };
    refused([&] { return service->checkSchemaExists(name); });
    refused([&] { return service->createCompanySchema(name); });
    refused([&] { return service->resolveForeignKeys(guid); });
    refused([&] { return service->syncUdfs({}, guid); });
    // These two reads do not throw for a refused name: they answer 0 and an empty result, as if
    // nothing were stored.
    EXPECT_EQ(zuvo::waitFor(service->getMaxAlterId(guid, QStringLiteral("vouchers"))), 0);
    EXPECT_TRUE(zuvo::waitFor(service->getVoucherGuidsMissingEntries(guid)).isEmpty());
}

// Each value holds at least one character outside letters, digits and hyphens: a semicolon, a
// space, an apostrophe, a double quote or a dot.
INSTANTIATE_TEST_SUITE_P(Cloud, UnsafeSchemaNames,
                         ::testing::Values("abc;DROP SCHEMA user_data", "a b", "it's", "x\"y", "1a.b"));

TEST(CloudSchemaNames, AreTheGuidWithUnderscoresAndMayStartWithADigit)
{
    EXPECT_EQ(AwsSyncService::_getSchemaName(QStringLiteral("9f1c2d3e-aaaa-4bbb-8ccc-0123456789ab-00000001")),
              QStringLiteral("company_9f1c2d3e_aaaa_4bbb_8ccc_0123456789ab_00000001"));
    // The prefix is what lets a GUID begin with a digit: "company_9f1c" passes while the bare
    // "9f1c" does not. An empty name is refused too.
    EXPECT_TRUE(CloudText::isSafeIdentifier(QStringLiteral("company_9f1c")));
    EXPECT_FALSE(CloudText::isSafeIdentifier(QStringLiteral("9f1c")));
    EXPECT_FALSE(CloudText::isSafeIdentifier(QString()));
}

// The server folds an unquoted name to lower case, so each spelling of a GUID must give the one
// name its rows compare by, and a name that is not lower case never enters a statement.
TEST(CloudSchemaNames, EverySpellingOfAGuidGivesOneLowerCaseName)
{
    const QString name = QStringLiteral("company_9f1c2d3e_aaaa_4bbb_8ccc_0123456789ab");
    for (const char *guid :
         {"9f1c2d3e-aaaa-4bbb-8ccc-0123456789ab", "9F1C2D3E-AAAA-4BBB-8CCC-0123456789AB",
          "9f1C2d3E-aAaA-4bBb-8CcC-0123456789aB", "{9F1C2D3E-AAAA-4BBB-8CCC-0123456789AB}"})
        EXPECT_EQ(CloudText::schemaName(QString::fromLatin1(guid)), name) << guid;
    // The check refuses capitals instead of folding them, so lower case has to be made earlier,
    // when the name is built.
    for (const char *unsafe : {"company_9F1C", "Company_9f1c", "COMPANY"})
        EXPECT_FALSE(CloudText::isSafeIdentifier(QString::fromLatin1(unsafe))) << unsafe;
    // Folding the case does not remove the quote, so the name is still refused here.
    EXPECT_THROW(CompanySchema::forCompany(QStringLiteral("A\"B")), std::invalid_argument);
}

// The shared schema on a database of its own, so "empty" really is empty.
class SharedSchema : public CloudDbTest
{
protected:
    void SetUp() override
    {
        // GTEST_SKIP in the base only returns from the base's function, so the skip has to be
        // asked for before going on.
        CloudDbTest::SetUp();
        if (IsSkipped())
            return;
        const QString adminDsn = qEnvironmentVariable("ZUVO_TEST_PG_ADMIN_DSN");
        if (adminDsn.isEmpty())
            GTEST_SKIP() << "no admin DSN to make a database";
        m_admin = settingsFromDsn(adminDsn);
        // The admin connection goes to the same test server, so it uses the certificate file given
        // for the ordinary test user.
        m_admin.caFile = settingsFromDsn(pgDsn()).caFile;
        // Twelve hex digits of a random UUID keep runs that share the server from meeting in one
        // database.
        m_db = QStringLiteral("zuvo_t_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
        admin(QStringLiteral("CREATE DATABASE ") + m_db);
        // The database belongs to the admin user. The service connects as the ordinary one, which
        // needs CREATE to make schemas in it.
        admin(QStringLiteral("GRANT CONNECT, CREATE ON DATABASE %1 TO %2")
                  .arg(m_db, settingsFromDsn(pgDsn()).user));
        // Replaces the settings chosen by the base set-up. This has to happen before the first
        // connection, which the tests open themselves.
        useDsn(pgDsn(), m_db);
    }
    // Replaces the base clean-up: dropping the database removes the schemas in it. The service is
    // closed and destroyed first, so its connection is gone by then.
    void TearDown() override
    {
        if (service && service->hasConnection())
            zuvo::waitFor(service->_closeExisting());
        service.reset();
        // The name is empty if SetUp skipped before making a database. IF EXISTS covers a creation
        // that failed, and FORCE ends sessions still connected.
        if (!m_db.isEmpty())
            admin(QStringLiteral("DROP DATABASE IF EXISTS ") + m_db + QStringLiteral(" WITH (FORCE)"));
    }
    void admin(const QString &sql)
    {
        // One short connection per statement, apart from the service's, because a database cannot
        // be dropped by a session that is using it.
        auto c = zuvo::waitFor(PgConnection::open(m_admin));
        zuvo::waitFor(c->exec(sql, {}));
        zuvo::waitFor(c->close());
    }
    CloudDbSettings m_admin;
    QString m_db;
};

TEST_F(SharedSchema, TheFirstConnectionCreatesItAndAnOlderCompaniesTableGainsSyncProcess)
{
    zuvo::waitFor(service->_ensureConnection());
    EXPECT_EQ(scalar(QStringLiteral(
                  "SELECT string_agg(table_name, ',' ORDER BY table_name) FROM information_schema.tables "
                  "WHERE table_schema = 'user_data'")),
              QStringLiteral("account_members,accounts,companies,company_access"));
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT string_agg(indexname, ',' ORDER BY indexname) FROM pg_indexes WHERE "
                              "schemaname = 'user_data' AND indexname LIKE 'idx_%'")),
        QStringLiteral(
            "idx_companies_account,idx_companies_deleted,idx_companies_guid,idx_companies_guid_lower,"
            "idx_companies_name,idx_companies_selected,idx_company_access_account,"
            "idx_company_access_guid"));
    EXPECT_EQ(scalar(QStringLiteral(
                  "SELECT count(*) FROM information_schema.columns WHERE table_schema = 'user_data' "
                  "AND table_name = 'companies'")),
              QStringLiteral("63"));

    // Puts the table back to a state without the column and adds a row, so the check below shows
    // that existing rows receive the default value as well.
    query(QStringLiteral("ALTER TABLE user_data.companies DROP COLUMN sync_process"));
    query(QStringLiteral(
        "INSERT INTO user_data.companies (company_guid, master_id, company_name, starting_from, ending_at) "
        "VALUES ('g1', 1, 'Acme', '20240401', '20250331')"));
    zuvo::waitFor(service->_closeExisting());
    zuvo::waitFor(service->_ensureConnection()); // a new connection runs the statements again
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT sync_process FROM user_data.companies WHERE company_guid = 'g1'")),
        QStringLiteral("not_start"));
    // A member row must refer to an existing account; the database refuses this one.
    EXPECT_ANY_THROW(
        query(QStringLiteral("INSERT INTO user_data.account_members (account_id, user_email, role) "
                             "VALUES ('no-such-account', 'a@b.in', 'admin')")));
}

// Rows written under other spellings of one GUID (by an older connector, or one that passed the
// text as Tally wrote it) are merged by the next connection's set-up, keeping the owner's row; an
// access row granted under a spelling whose row went goes too, and no second spelling is written.
QString mixedCase(QString text)
{
    // Changes every second character, starting with the first: "c2a9b61d" becomes "C2A9B61d". The
    // last d stays small, so the result differs from both the lower-case and the upper-case
    // spelling.
    for (qsizetype i = 0; i < text.size(); i += 2)
        text[i] = text[i].toUpper();
    return text;
}

TEST_F(SharedSchema, RowsThatDifferOnlyByCaseAreMergedKeepingTheOwners)
{
    zuvo::waitFor(service->_ensureConnection());
    const QString guid = QStringLiteral("c2a9b61d-4e7f-4a10-8b2c-0123456789ab");
    const QString other = QStringLiteral("d3b0c72e-5f80-4b21-9c3d-1234567890bc");
    // A null account is stored as NULL, which stands for a company row without an owner.
    const auto insert = [&](const QString &g, const char *account, const char *name) {
        query(QStringLiteral(
                  "INSERT INTO user_data.companies (company_guid, account_id, master_id, company_name, "
                  "starting_from, ending_at) VALUES ($1, $2, 1, $3, '20240401', '20250331')"),
              {g, account ? std::optional<QString>(QString::fromLatin1(account)) : std::nullopt,
               QString::fromLatin1(name)});
    };
    // This has to go before the inserts, because the index would refuse the second spelling of the
    // same GUID.
    query(QStringLiteral("DROP INDEX user_data.idx_companies_guid_lower")); // as an older database
    insert(guid, "victim", "Victim Books");
    insert(guid.toUpper(), "mallory", "Mallory Traders");
    insert(mixedCase(guid), nullptr, "Nobody");
    insert(other.toUpper(), "owner-b", "Only Spelling");
    // One grant for each outcome: mallory's under a spelling whose company row is dropped, shared
    // under the spelling that stays, and friend under an upper-case one that has no rival and is
    // only rewritten.
    for (const auto &[g, account] : {std::pair{guid.toUpper(), "mallory"}, std::pair{guid, "shared"},
                                     std::pair{other.toUpper(), "friend"}})
        query(
            QStringLiteral("INSERT INTO user_data.company_access (company_guid, account_id) VALUES ($1, $2)"),
            {g, QString::fromLatin1(account)});
    zuvo::waitFor(service->_closeExisting());
    zuvo::waitFor(service->_ensureConnection());
    // Three rows of the first GUID become one. The second GUID had a single upper-case row, which
    // is kept and now reads in lower case.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT string_agg(company_guid || ' ' || COALESCE(account_id, '-') || ' ' || "
                              "company_name, ',' ORDER BY company_guid) FROM user_data.companies")),
        guid + QStringLiteral(" victim Victim Books,") + other + QStringLiteral(" owner-b Only Spelling"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(company_guid || ' ' || account_id, ',' ORDER BY "
                                    "company_guid) FROM user_data.company_access")),
              guid + QStringLiteral(" shared,") + other + QStringLiteral(" friend"));
    // The new connection also restored the protection dropped above, so a second spelling can no
    // longer be inserted.
    EXPECT_ANY_THROW(insert(other.toUpper(), "mallory", "Second Spelling"));
}

} // namespace
