/*
 * Runs a test suite against a real backend process and a PostgreSQL database. The suite's set-up
 * connects to the database, starts two scripted HTTP servers and the backend that is pointed at
 * them, then writes two accounts, three members and one company with a small set of books. Each
 * test points the app's settings at that backend, and a call first takes on a user and workspace,
 * then sends the request through the app's own ApiClient. The connection, process and world are
 * shared by the suite's tests, so a row one test changes stays changed for the next.
 */
#include "support/standin_fixture.h"

#include "config/deployment_settings.h"
#include "platform/preferences_store.h"
#include "services/api/api_client.h"
#include "services/api/api_exception.h"
#include "services/api/session_port.h"
#include "services/cloud/company_schema_ddl.h"
#include "support/build_paths.h"
#include "support/child_process.h"
#include "support/test_env.h"
#include "utils/wait_for.h"

#include <QFile>
#include <QRandomGenerator>
#include <libpq-fe.h>

namespace zuvo::test {

namespace {

// Open from the suite's set-up to its tear-down, and null when set-up stops early for want of a
// database or binary. The SQL helpers use it unchecked.
PGconn *g_conn = nullptr;
QByteArray g_backendLog; // the stand-in's, with keepBackendLog

// The books, with {s} for the schema and {c} for the company guid. Debits are negative and the
// entries of each voucher add up to zero: v1 is -11800 + 10000 + 1800. April gives 10000 sales -
// 6000 purchases - 500 freight = 3500, and May's rent of 1000 leaves 2500. Bill INV-1 stays open
// at -11800 + 5000 = -6800. v6 is cancelled, so a report that counted it would show sales of
// 10999. Entries refer to ledgers by name, so a renamed ledger must be renamed in them too.
const char *kBooks[] = {
    // groups: name, parent
    "INSERT INTO {s}.groups (group_guid, company_guid, name, parent, parent_guid) VALUES "
    "('g1', '{c}', 'Sales Accounts', '', ''), ('g2', '{c}', 'Purchase Accounts', '', ''), ('g3', '{c}', "
    "'Current Assets', '', ''), "
    "('g4', '{c}', 'Sundry Debtors', 'Current Assets', 'g3'), ('g5', '{c}', 'Direct Expenses', '', ''), "
    "('g6', '{c}', 'Indirect Expenses', '', ''), ('g7', '{c}', 'Current Liabilities', '', ''), "
    "('g8', '{c}', 'Duties & Taxes', 'Current Liabilities', 'g7'), ('g9', '{c}', 'Cash-in-Hand', 'Current "
    "Assets', 'g3')",
    "INSERT INTO {s}.ledgers (ledger_guid, company_guid, name, parent, parent_guid, opening_balance) VALUES "
    "('l1', '{c}', 'Sales', 'Sales Accounts', 'g1', 0), ('l2', '{c}', 'Purchases', 'Purchase Accounts', "
    "'g2', "
    "0), ('l3', '{c}', 'Acme Traders', 'Sundry Debtors', 'g4', 0), ('l4', '{c}', 'Freight', 'Direct "
    "Expenses', 'g5', 0), ('l5', '{c}', 'Rent', 'Indirect Expenses', 'g6', 0), ('l6', '{c}', 'Output CGST', "
    "'Duties & Taxes', 'g8', 0), ('l7', '{c}', 'Cash', 'Cash-in-Hand', 'g9', 20000)",
    "INSERT INTO {s}.vouchers (voucher_guid, company_guid, master_id, date, voucher_type, voucher_type_guid, "
    "voucher_number, party_ledger_name, is_cancelled) VALUES "
    "('v1', '{c}', 1, '20240410', 'Sales', 'vt-s', '1', 'Acme Traders', 0), "
    "('v2', '{c}', 2, '20240415', 'Purchase', 'vt-p', '1', 'Cash', 0), "
    "('v3', '{c}', 3, '20240420', 'Payment', 'vt-pay', '1', 'Cash', 0), "
    "('v4', '{c}', 4, '20240505', 'Payment', 'vt-pay', '2', 'Cash', 0), "
    "('v5', '{c}', 5, '20240520', 'Receipt', 'vt-r', '1', 'Acme Traders', 0), "
    "('v6', '{c}', 6, '20240425', 'Sales', 'vt-s', '2', 'Acme Traders', 1)",
    "INSERT INTO {s}.voucher_ledger_entries (voucher_guid, company_guid, ledger_name, amount) VALUES "
    "('v1', '{c}', 'Acme Traders', -11800), ('v1', '{c}', 'Sales', 10000), ('v1', '{c}', 'Output CGST', "
    "1800), "
    "('v2', '{c}', 'Purchases', -6000), ('v2', '{c}', 'Cash', 6000), "
    "('v3', '{c}', 'Freight', -500), ('v3', '{c}', 'Cash', 500), "
    "('v4', '{c}', 'Rent', -1000), ('v4', '{c}', 'Cash', 1000), "
    "('v5', '{c}', 'Cash', -5000), ('v5', '{c}', 'Acme Traders', 5000), "
    "('v6', '{c}', 'Acme Traders', -999), ('v6', '{c}', 'Sales', 999)",
    "INSERT INTO {s}.voucher_bill_allocations (voucher_guid, company_guid, ledger_name, bill_name, "
    "bill_type, amount) "
    "VALUES ('v1', '{c}', 'Acme Traders', 'INV-1', 'New Ref', -11800), "
    "('v5', '{c}', 'Acme Traders', 'INV-1', 'Agst Ref', 5000), ('v6', '{c}', 'Acme Traders', 'INV-2', 'New "
    "Ref', -999)",
};

} // namespace

void StandinTest::sql(const QString &statement)
{
    // PQexec accepts several statements in one string, which the joined schema and books rely on.
    // They run as one transaction unless the text has its own transaction commands, so an error in
    // one undoes the others.
    PGresult *r = PQexec(g_conn, statement.toUtf8().constData());
    const auto status = PQresultStatus(r);
    // A failure is recorded without ending the test, and the message is read before PQclear
    // because it belongs to the result.
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        ADD_FAILURE() << PQresultErrorMessage(r) << " in " << statement.left(200).toStdString();
    PQclear(r);
}

// Binds $1, $2 and so on as text, with an empty optional sent as NULL. Unlike the overload without
// parameters, it takes a single statement, a limit of PQexecParams.
void StandinTest::sql(const QString &statement, const std::vector<std::optional<QString>> &params)
{
    std::vector<QByteArray> bytes;
    std::vector<const char *> values;
    // All texts are converted before any pointer is taken, so the pointers stay good until the
    // query returns. A missing value still gets an empty entry here, which keeps both lists on the
    // same index.
    for (const auto &p : params)
        bytes.push_back(p ? p->toUtf8() : QByteArray());
    for (size_t i = 0; i < params.size(); ++i)
        values.push_back(params[i] ? bytes[i].constData() : nullptr);
    PGresult *r = PQexecParams(g_conn, statement.toUtf8().constData(), int(values.size()), nullptr,
                               values.data(), nullptr, nullptr, 0);
    const auto status = PQresultStatus(r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        ADD_FAILURE() << PQresultErrorMessage(r) << " in " << statement.left(200).toStdString();
    PQclear(r);
}

// Reads the first column of the first row. A failed statement or one without rows gives -1,
// distinct from a real count of 0, and records no failure itself; a NULL reads as 0.
qint64 StandinTest::count(const QString &statement)
{
    PGresult *r = PQexec(g_conn, statement.toUtf8().constData());
    const qint64 n = PQntuples(r) > 0 ? QByteArray(PQgetvalue(r, 0, 0)).toLongLong() : -1;
    PQclear(r);
    return n;
}

void StandinTest::SetUpTestSuite()
{
    failReason.clear();
    const QString binary = test::binPath("backend");
    if (pgDsn().isEmpty()) {
        skipReason = QStringLiteral("no test database (ZUVO_TEST_PG_DSN)");
        return;
    }
    if (!QFile::exists(binary)) {
        skipReason = QStringLiteral("no backend binary");
        return;
    }
    g_conn = PQconnectdb(pgDsn().toUtf8().constData());
    // Without this, libpq prints server notices to stderr, such as those from IF EXISTS when there
    // is nothing to drop.
    PQsetNoticeProcessor(
        g_conn, [](void *, const char *) {}, nullptr);
    world = std::make_unique<StandinWorld>();
    StandinWorld &w = *world;
    // A random suffix in the emails, account ids and company guid keeps suites that share the
    // database apart.
    w.suffix = QString::number(QRandomGenerator::global()->generate64(), 16);
    w.owner = QStringLiteral("owner-%1@example.com").arg(w.suffix);
    w.viewer = QStringLiteral("viewer-%1@example.com").arg(w.suffix);
    w.outsider = QStringLiteral("outsider-%1@example.com").arg(w.suffix);
    w.accountA = QStringLiteral("acc-a-") + w.suffix;
    w.accountB = QStringLiteral("acc-b-") + w.suffix;
    // The hex number has no leading zeros, so a short one is padded to the eight digits a guid
    // starts with: "abc" becomes "00000abc".
    w.companyGuid =
        QStringLiteral("%1-0000-4000-8000-000000000001").arg(w.suffix.left(8).rightJustified(8, '0'));
    // Underscores let the name stand unquoted in SQL, as the statements here use it.
    w.schema = QStringLiteral("company_") + QString(w.companyGuid).replace('-', '_');

    // One signing key for the program: making an RSA key takes up to a second on a busy machine, and
    // each suite's stand-in fetches the key afresh from its own JWKS server anyway.
    if (!minter)
        minter = std::make_unique<TokenMinter>();
    // Both servers must be up before the arguments are built, since the backend is told their
    // origins.
    jwks = std::make_unique<ScriptedHttpServer>();
    jwks->reply({200, minter->jwks()});
    pool = std::make_unique<ScriptedHttpServer>();
    pool->reply({400, R"({"__type":"NotAuthorizedException","message":"Invalid Access Token"})",
                 "application/x-amz-json-1.1"});
    // Port 0 lets the system pick a free port, which is then read from the process's output.
    const QStringList args =
        QStringList{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--jwks-url"),
                    jwks->origin() + QStringLiteral("/.well-known/jwks.json"), QStringLiteral("--issuer"),
                    QString::fromLatin1(TokenMinter::kIssuer), QStringLiteral("--client-id"),
                    QString::fromLatin1(TokenMinter::kClientId), QStringLiteral("--pool-url"), pool->origin(),
                    QStringLiteral("--demo-vouchers"), QString::number(kDemoVouchers),
                    // The sample books keep fixed dates here: the tests ask for figures of dated periods.
                    QStringLiteral("--demo-books-from"), QString::fromLatin1(kDemoBooksFrom)} +
        backendArgs;
    process = std::make_unique<QProcess>();
    // Merged, stderr arrives in the pipe that backendLog() reads; otherwise it goes straight to
    // the test program's own stderr.
    process->setProcessChannelMode(keepBackendLog ? QProcess::MergedChannels
                                                  : QProcess::ForwardedErrorChannel);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZUVO_BACKEND_DSN"), pgDsn());
    process->setProcessEnvironment(env);
    test::endWithTest(*process);
    process->start(binary, args);
    QByteArray seen;
    const quint16 port =
        process->waitForStarted(int(kStartCeiling.count())) ? announcedPort(*process, seen) : 0;
    // Output already read while looking for the port is gone from the pipe, so it becomes the
    // start of the log.
    g_backendLog = keepBackendLog ? seen : QByteArray();
    if (port == 0) {
        skipReason = QStringLiteral("the stand-in did not start");
        return;
    }
    origin = QStringLiteral("http://127.0.0.1:%1").arg(port);

    // Fills in the placeholders, so it suits text that names the schema or company by them.
    auto q = [&](QString s) {
        sql(s.replace(QStringLiteral("{s}"), w.schema).replace(QStringLiteral("{c}"), w.companyGuid));
    };
    q(QStringLiteral(
          "INSERT INTO user_data.accounts (account_id, account_name, owner_email) VALUES ('%1', 'A', '%2'), "
          "('%3', 'B', '%4')")
          .arg(w.accountA, w.owner, w.accountB, w.outsider));
    q(QStringLiteral("INSERT INTO user_data.account_members (account_id, user_email, role, status) VALUES "
                     "('%1', '%2', 'owner', 'active'), ('%1', '%3', 'viewer', 'active'), ('%4', '%5', "
                     "'owner', 'active')")
          .arg(w.accountA, w.owner, w.viewer, w.accountB, w.outsider));
    q(QStringLiteral(
          "INSERT INTO user_data.companies (company_guid, master_id, company_name, starting_from, ending_at, "
          "account_id, sync_process) VALUES ('{c}', 1, 'Sample Books %1', '20240401', '20250331', '%2', "
          "'complete')")
          .arg(w.suffix, w.accountA));
    // The schema, its tables and its books in three round trips: a statement at a time took most of
    // a suite's set-up on a busy machine.
    q(QStringLiteral("CREATE SCHEMA IF NOT EXISTS {s}"));
    // The DDL already carries the schema's name, so it goes to sql() directly; the tables must
    // exist before the books are inserted.
    sql((CompanySchemaDdl::tablesBeforeUdfDescriptions(w.schema) +
         CompanySchemaDdl::tablesAfterUdfDescriptions(w.schema) + CompanySchemaDdl::companiesView(w.schema) +
         CompanySchemaDdl::readerRole(w.schema))
            .join(QStringLiteral(";\n")));
    QStringList books;
    for (const char *s : kBooks)
        books << QString::fromLatin1(s);
    q(books.join(QStringLiteral(";\n")));
}

QString StandinTest::backendLog()
{
    // A line logged before a reply is in the pipe once the reply has come.
    if (process && process->processChannelMode() == QProcess::MergedChannels) {
        // Fetches what is waiting in the pipe without blocking. The text is added to what earlier
        // calls read, so each call returns the whole log so far.
        process->waitForReadyRead(0);
        g_backendLog += process->readAll();
    }
    return QString::fromUtf8(g_backendLog);
}

void StandinTest::TearDownTestSuite()
{
    // The backend ends first, so that it is not using the schema while it is dropped, nor the two
    // HTTP servers when they go.
    if (process) {
        process->terminate();
        process->waitForFinished(5000);
    }
    if (g_conn && world) {
        // The schema goes before its role, because PostgreSQL refuses to drop a role that still
        // holds privileges on objects.
        sql(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(world->schema));
        for (const QString &s : CompanySchemaDdl::dropReaderRole(world->schema))
            sql(s);
        sql(QStringLiteral("DELETE FROM user_data.companies WHERE company_guid = '%1'")
                .arg(world->companyGuid));
    }
    if (g_conn)
        PQfinish(g_conn);
    g_conn = nullptr;
    process.reset();
    jwks.reset();
    pool.reset();
}

void StandinTest::SetUp()
{
    // Both macros return from here, so a suite that could not start leaves the session and the
    // backend address untouched.
    if (!skipReason.isEmpty())
        GTEST_SKIP() << skipReason.toStdString();
    if (!failReason.isEmpty())
        FAIL() << failReason.toStdString();
    SessionPort::reset();
    DeploymentSettings::setOverride(settings::kBackendUrl, origin);
}

void StandinTest::TearDown()
{
    SessionPort::reset();
}

// Makes later requests come from this user and workspace. The email is placed in the JSON as it
// is, so it must hold no quotes or backslashes.
void StandinTest::actAs(const QString &email, const QString &account)
{
    PreferencesStore::instance().setValue(QStringLiteral("user_data"),
                                          QStringLiteral("{\"email\":\"%1\"}").arg(email));
    // An empty account removes the setting instead of storing an empty id, so a test can call with
    // no workspace selected.
    if (account.isEmpty())
        PreferencesStore::instance().remove(QStringLiteral("selected_account_id"));
    else
        PreferencesStore::instance().setValue(QStringLiteral("selected_account_id"), account);
    // An override replaces the token for whichever user is named, while the stored email stays the
    // one given. The lambda keeps its own copy because it is called after this method has
    // returned.
    const QString token = tokenOverride.isEmpty() ? minter->token(email) : tokenOverride;
    SessionPort::instance().freshAccessToken = [token]() -> QCoro::Task<std::optional<QString>> {
        co_return token;
    };
}

// Blocks until the reply is in. An ApiException passes through to the test, and the user stays set
// for later requests.
Json StandinTest::call(const QString &email, const QString &account, const QString &method, Json params)
{
    actAs(email, account);
    return zuvo::waitFor(ApiClient::instance().rpc(method, std::move(params)));
}

// Catches ApiException alone; other exceptions reach the test. A call that goes through gives a
// marker text, so comparing it with an expected code fails readably.
QString StandinTest::failCode(const QString &email, const QString &account, const QString &method,
                              Json params)
{
    try {
        call(email, account, method, std::move(params));
    } catch (const ApiException &e) {
        return e.code();
    }
    return QStringLiteral("<succeeded>");
}

// Keys in extra win over the default, so passing companyGuid there asks for another company.
Json StandinTest::company(Json extra) const
{
    Json p = {{"companyGuid", world->companyGuid.toStdString()}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        p[it.key()] = it.value();
    return p;
}

} // namespace zuvo::test
