#include "support/sim_books_world.h"

#include "config/app_config.h"
#include "config/deployment_settings.h"
#include "database/database_helper.h"
#include "database/local_database.h"
#include "database/sqlite_connection.h"
#include "models/account/account_membership.h"
#include "platform/preferences_store.h"
#include "services/api/companies_api.h"
#include "services/api/session_port.h"
#include "services/cloud/aws_sync_service.h"
#include "services/cloud/company_schema_ddl.h"
#include "services/session/secure_storage.h"
#include "services/sync/default_sync_ports.h"
#include "services/sync/sync_ports.h"
#include "services/sync/sync_service.h"
#include "services/tally/parser/tally_xml_parser.h"
#include "services/tally/preflight/tally_sync_preflight_service.h"
#include "services/tally/tally_service.h"
#include "services/tally/tally_voucher_requests.h"
#include "state/app_state.h"
#include "support/backend_process.h"
#include "support/build_paths.h"
#include "support/child_process.h"
#include "support/pg_test_settings.h"
#include "support/scripted_http_server.h"
#include "support/test_env.h"
#include "support/token_minter.h"
#include "utils/log.h"
#include "utils/wait_for.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QUrl>
#include <array>
#include <dlfcn.h>
#include <functional>
#include <httplib.h>
#include <libpq-fe.h>
#include <map>
#include <sys/stat.h>

namespace zuvo::test {

struct SimBooksWorld::State
{
    bool costingMix = false;
    QString suffix; // what sets the world's names apart from another program's
    QString companyName, companyGuid, member, account;
    QProcess sim;
    QString simUrl;
    TokenMinter minter;
    ScriptedHttpServer jwks;
    std::unique_ptr<BackendProcess> backend;
    PGconn *conn = nullptr;
    // The app's books copy of the company as the world's sync left it, which a test's first refresh
    // starts from instead of copying every row again.
    QTemporaryDir keptCopyDir;
    QString keptCopy;
    // A world of the same books whose cloud company, stand-in and books copy this one uses, with a
    // simulator of its own that answers in another form; null for a world that made its own.
    State *books = nullptr;
    // Writes a kept world's copy under this world's names; called on the first refresh, since most
    // worlds' tests read their books through the stand-in only. False when it could not.
    std::function<bool(const QString &path)> writeKeptCopy;

    State &cloud() { return books ? *books : *this; }
    const State &cloud() const { return books ? *books : *this; }

    ~State()
    {
        if (conn)
            PQfinish(conn);
        if (sim.state() != QProcess::NotRunning) {
            sim.kill();
            sim.waitForFinished(5000);
        }
    }
};

namespace {

struct Slot
{
    std::unique_ptr<SimBooksWorld> world;
    SimBooksWorld::Problem problem;
    bool tried = false;
};

std::map<QString, Slot> &worldSlots()
{
    static std::map<QString, Slot> all;
    return all;
}

QStringList costingFlags(bool costingMix)
{
    return costingMix ? QStringList{QStringLiteral("--costing-mix")} : QStringList{};
}

// Drops the synced companies while the application object and its event loop still exist.
class WorldCleanup : public ::testing::EmptyTestEventListener
{
public:
    void OnTestProgramEnd(const ::testing::UnitTest &) override
    {
        for (auto &[flags, slot] : worldSlots())
            slot.world.reset();
    }
};

bool startSimulator(QProcess &sim, const QStringList &args)
{
    sim.setProcessChannelMode(QProcess::MergedChannels);
    test::endWithTest(sim);
    sim.start(test::binPath("tally-sim"), args);
    return sim.waitForStarted(int(test::kStartCeiling.count()));
}

// The started simulator's address once it listens, which it does when it has made its company.
QString simulatorUrl(QProcess &sim)
{
    QByteArray seen;
    const quint16 port = test::announcedPort(sim, seen);
    return port == 0 ? QString() : QStringLiteral("http://127.0.0.1:%1").arg(port);
}

void pointAppAtSimulator(const QString &url)
{
    PreferencesStore::instance().setValue(AppConfig::kTallyUrlKey, url);
    zuvo::waitFor(AppConfig::load());
}

void installSyncPorts(const AccountMembership &member)
{
    auto &ports = SyncPorts::instance();
    ports = SyncPorts{};
    installDefaultSyncPorts(ports);
    // The world seeds sample books as the backend does, so a sample company's GUID must sync.
    ports.isDemoGuid = nullptr;
    ports.confirmedMembership = [member]() -> QCoro::Task<std::optional<AccountMembership>> {
        co_return member;
    };
    ports.backendAllowsCompanyAccess = [](QString, QString) -> QCoro::Task<bool> { co_return false; };
    ports.logSync = [](std::optional<QString>, QString, QString, QString) -> QCoro::Task<> { co_return; };
    TallySyncPreflightService::instance().setSelectedCompanyReader(
        []() -> QCoro::Task<std::optional<QVariantMap>> {
            co_return co_await DatabaseHelper::instance().getSelectedCompanyByGuid();
        });
}

// The GUID the simulator gives the company, from its company list as the app reads it.
QString companyGuidOf(const QString &name)
{
    TallyService tally;
    const QString reply = zuvo::waitFor(tally.getCompanies());
    for (const tally::Company &company : TallyXmlParser::parseCompanies(reply))
        if (company.company_name == name)
            return company.company_guid;
    return {};
}

// The worlds the test cluster keeps. The first program to need a world syncs it and keeps what the
// sync left in the cloud; every other program restores a copy of its own under names of its own,
// so no test sees another program's writes, and a sync of a few thousand vouchers runs once per
// cluster rather than once per program. A key over what makes the books and runs the sync (the
// simulator and the App library) leaves a world that another build kept alone.
struct KeptWorld
{
    QString suffix, companyGuid;
    QByteArray schemaDump; // the company's schema as pg_dump writes it, without owners or grants
    QByteArray userRows;   // its rows in user_data: [{"table": T, "rows": [...]}], referenced tables first
    QByteArray booksCopy;  // the app's books copy made from it (a SQLite file); empty: make one
};

// Bump when the world's own set-up changes what it leaves in the cloud.
constexpr const char *kWorldFormat = "sim books world 1";
// A kept world older than this is made again: its sync times would read as days old.
constexpr const char *kKeptFor = "12 hours";

QString schemaOf(const QString &guid)
{
    return AwsSyncService::_getSchemaName(guid).toLower();
}

QString quotedName(QString name)
{
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// What makes a world's books apart from the build: the simulator's flags and the company's seed.
QString booksOf(const QStringList &simFlags, quint64 seed)
{
    return QStringLiteral("seed %1 %2").arg(seed).arg(simFlags.join(QLatin1Char(' ')));
}

// The flags without those that change only how the simulator answers (the encoding of its replies,
// the form of its import replies): worlds that differ in those hold the same books, so the cloud
// company one of them synced serves all of them, kept across programs and shared within one. Each
// world still runs its own simulator, which answers the tests in its own form.
QStringList booksFlagsOf(QStringList simFlags)
{
    simFlags.removeAll(QStringLiteral("--utf16"));
    simFlags.removeAll(QStringLiteral("--import-envelope"));
    return simFlags;
}

QString keptBooksOf(const QStringList &simFlags, quint64 seed)
{
    return booksOf(booksFlagsOf(simFlags), seed);
}

QStringList simulatorArgs(const QString &companyName, quint64 seed, const QStringList &simFlags)
{
    QStringList args{QStringLiteral("--port"),
                     QStringLiteral("0"),
                     QStringLiteral("--company"),
                     companyName + QStringLiteral(":%1:%2").arg(seed).arg(SimBooksWorld::kVouchers),
                     QStringLiteral("--books-from"),
                     QString::fromLatin1(SimBooksWorld::kBooksFrom),
                     QStringLiteral("--months"),
                     QStringLiteral("24")};
    return args << simFlags;
}

// Empty when a file that makes the world cannot be read: the program then syncs its own.
QString worldKey(const QString &books)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArray(kWorldFormat));
    hash.addData(
        QStringLiteral("|%1|%2|%3|%4")
            .arg(SimBooksWorld::kVouchers)
            .arg(QLatin1String(SimBooksWorld::kBooksFrom), QLatin1String(SimBooksWorld::kBooksTo), books)
            .toUtf8());
    // The library that holds the sync (and the schema it writes), wherever the program loaded it from.
    Dl_info app{};
    if (!dladdr(reinterpret_cast<const void *>(&AwsSyncService::instance), &app) || !app.dli_fname)
        return {};
    // Each file by what a build changes in it (its size and the time it was written), not by its
    // bytes, which took some 400 ms of every world.
    for (const QString &path :
         {QString::fromLocal8Bit(app.dli_fname), test::binPath("tally-sim"), test::binPath("backend")}) {
        struct stat st = {};
        if (::stat(QFile::encodeName(path).constData(), &st) != 0)
            return {};
        hash.addData(QStringLiteral("|%1|%2|%3|%4.%5")
                         .arg(path)
                         .arg(qint64(st.st_ino))
                         .arg(qint64(st.st_size))
                         .arg(qint64(st.st_mtim.tv_sec))
                         .arg(qint64(st.st_mtim.tv_nsec))
                         .toUtf8());
    }
    return QString::fromLatin1(hash.result().toHex());
}

using PgReply = std::unique_ptr<PGresult, decltype(&PQclear)>;

// The reply, or null when the statement failed. The values go as they are (binary, so a dump or a
// file needs no quoting), and with `binary` the reply's values come so too.
PgReply runSql(PGconn *conn, const char *sql, const std::vector<QByteArray> &params = {}, bool binary = false)
{
    std::vector<const char *> values;
    std::vector<int> lengths, formats;
    for (const QByteArray &p : params) {
        values.push_back(p.constData());
        lengths.push_back(int(p.size()));
        formats.push_back(1);
    }
    PgReply reply(PQexecParams(conn, sql, int(values.size()), nullptr, values.data(), lengths.data(),
                               formats.data(), binary ? 1 : 0),
                  &PQclear);
    const auto status = PQresultStatus(reply.get());
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
        return PgReply(nullptr, &PQclear);
    return reply;
}

// The cluster's kept worlds, under the lock of one key: a program that finds its world being made
// waits for it rather than syncing a second one beside it. The lock is the connection's, so it goes
// with a program that dies while making the world, and the next program makes it instead.
class WorldStore
{
public:
    explicit WorldStore(const QString &key) : m_key(key.toUtf8())
    {
        if (m_key.isEmpty())
            return;
        m_conn = PQconnectdb(pgDsn().toUtf8().constData());
        PQsetNoticeProcessor(
            m_conn, [](void *, const char *) {}, nullptr);
        // Programs that start at once make the table once.
        const bool ready =
            PQstatus(m_conn) == CONNECTION_OK && runSql(m_conn, "BEGIN") &&
            runSql(m_conn, "SELECT pg_advisory_xact_lock(hashtextextended('zuvo sim books worlds', 0))") &&
            runSql(m_conn, "CREATE SCHEMA IF NOT EXISTS zuvo_test_worlds") && makeTable() &&
            runSql(m_conn, "COMMIT") &&
            runSql(m_conn, "SELECT pg_advisory_lock(hashtextextended($1, 0))", {m_key});
        if (!ready)
            release();
    }
    ~WorldStore() { release(); }
    WorldStore(const WorldStore &) = delete;
    WorldStore &operator=(const WorldStore &) = delete;

    bool open() const { return m_conn != nullptr; }

    std::optional<KeptWorld> find() const
    {
        if (!m_conn)
            return std::nullopt;
        const QByteArray sql =
            QStringLiteral("SELECT suffix, company_guid, schema_dump, user_rows, books_copy FROM "
                           "zuvo_test_worlds.sim_books WHERE key = $1 AND made_at > "
                           "now() - interval '%1'")
                .arg(QLatin1String(kKeptFor))
                .toUtf8();
        const PgReply r = runSql(m_conn, sql.constData(), {m_key}, true);
        if (!r || PQntuples(r.get()) != 1)
            return std::nullopt;
        const auto value = [&r](int column) {
            return QByteArray(PQgetvalue(r.get(), 0, column), PQgetlength(r.get(), 0, column));
        };
        return KeptWorld{QString::fromUtf8(value(0)), QString::fromUtf8(value(1)), value(2), value(3),
                         value(4)};
    }

    // Replaces what an older build kept for these flags.
    bool keep(const QString &flags, const KeptWorld &world) const
    {
        const QByteArray drop =
            QStringLiteral("DELETE FROM zuvo_test_worlds.sim_books WHERE key = $1 OR flags = "
                           "$2 OR made_at <= now() - interval '%1'")
                .arg(QLatin1String(kKeptFor))
                .toUtf8();
        return m_conn && runSql(m_conn, drop.constData(), {m_key, flags.toUtf8()}) &&
               runSql(
                   m_conn,
                   "INSERT INTO zuvo_test_worlds.sim_books (key, flags, suffix, company_guid, schema_dump, "
                   "user_rows, books_copy) VALUES ($1, $2, $3, $4, $5, $6, $7)",
                   {m_key, flags.toUtf8(), world.suffix.toUtf8(), world.companyGuid.toUtf8(),
                    world.schemaDump, world.userRows, world.booksCopy});
    }

    // Lets the programs waiting for the key go on.
    void release()
    {
        if (m_conn)
            PQfinish(m_conn);
        m_conn = nullptr;
    }

private:
    bool makeTable() const
    {
        const PgReply made = runSql(m_conn, "SELECT to_regclass('zuvo_test_worlds.sim_books') IS NOT NULL");
        if (!made)
            return false;
        if (PQgetvalue(made.get(), 0, 0)[0] == 't')
            return true;
        // Stored as they are: a program reads a world in a moment rather than unpacking it.
        return runSql(m_conn, "CREATE TABLE zuvo_test_worlds.sim_books (key TEXT PRIMARY KEY, flags TEXT NOT "
                              "NULL, suffix TEXT NOT NULL, company_guid TEXT NOT NULL, schema_dump TEXT NOT "
                              "NULL, user_rows TEXT NOT NULL, books_copy BYTEA NOT NULL, made_at TIMESTAMPTZ "
                              "NOT NULL DEFAULT now())") &&
               runSql(m_conn,
                      "ALTER TABLE zuvo_test_worlds.sim_books ALTER COLUMN schema_dump SET STORAGE "
                      "EXTERNAL, ALTER COLUMN user_rows SET STORAGE EXTERNAL, ALTER COLUMN books_copy "
                      "SET STORAGE EXTERNAL");
    }

    QByteArray m_key;
    PGconn *m_conn = nullptr;
};

// A kept world's text under another world's names: its GUID (so its schema's and its records'), and
// the suffix of its company's name, its owner and its workspace.
std::vector<std::pair<QString, QString>> renames(const KeptWorld &from, const QString &suffix,
                                                 const QString &guid)
{
    return {{from.companyGuid, guid},
            {from.companyGuid.toUpper(), guid.toUpper()},
            {schemaOf(from.companyGuid), schemaOf(guid)},
            {from.suffix, suffix}};
}

QByteArray renamed(QByteArray text, const KeptWorld &from, const QString &suffix, const QString &guid)
{
    for (const auto &[was, is] : renames(from, suffix, guid))
        text.replace(was.toUtf8(), is.toUtf8());
    return text;
}

// The kept books copy written to `path` under this world's names, as its own sync's copy would be;
// false when it could not be.
bool writeBooksCopy(const QString &path, const KeptWorld &from, const QString &suffix, const QString &guid)
{
    QFile file(path);
    if (from.booksCopy.isEmpty() || !file.open(QIODevice::WriteOnly) ||
        file.write(from.booksCopy) != from.booksCopy.size())
        return false;
    file.close();
    try {
        SqliteConnection db(path);
        // The names as ?1/?2, ?3/?4, ...: each table is read and written once, every column of a row
        // that holds an old name renamed together; a value without one is left as it was (a real
        // would not come back from text the same).
        const QString at = QStringLiteral("{c}");
        QVariantList params;
        QStringList held;
        QString renamed = at;
        for (const auto &[was, is] : renames(from, suffix, guid)) {
            const QString wasAt = QStringLiteral("?") + QString::number(params.size() + 1);
            const QString isAt = QStringLiteral("?") + QString::number(params.size() + 2);
            params << was << is;
            held << QStringLiteral("instr(") + at + QStringLiteral(", ") + wasAt + QStringLiteral(") > 0");
            renamed = QStringLiteral("replace(") + renamed + QStringLiteral(", ") + wasAt +
                      QStringLiteral(", ") + isAt + QStringLiteral(")");
        }
        const QString holds = held.join(QStringLiteral(" OR "));
        db.transaction([&] {
            const SqlRows tables = db.query(QStringLiteral(
                "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"));
            for (const SqlRow &t : tables) {
                const QString table = t.value(QStringLiteral("name")).toString();
                QStringList sets, where;
                for (const SqlRow &c :
                     db.query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table})) {
                    const QString column =
                        LocalDatabase::quoteIdentifier(c.value(QStringLiteral("name")).toString());
                    const QString found = QString(holds).replace(at, column);
                    sets << column + QStringLiteral(" = CASE WHEN ") + found + QStringLiteral(" THEN ") +
                                QString(renamed).replace(at, column) + QStringLiteral(" ELSE ") + column +
                                QStringLiteral(" END");
                    where << found;
                }
                if (!sets.isEmpty())
                    db.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                   .arg(LocalDatabase::quoteIdentifier(table),
                                        sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" OR "))),
                               params);
            }
        });
    } catch (const std::exception &) {
        return false;
    }
    return true;
}

// What the world's sync left in the cloud, to keep; an empty dump when pg_dump failed (why says how).
KeptWorld keptOf(const SimBooksWorld &w, const QString &suffix, QString &why)
{
    KeptWorld kept{suffix, w.companyGuid(), {}, {}, {}};
    QProcess dump;
    dump.start(QStringLiteral("pg_dump"),
               {QStringLiteral("--schema=") + w.schema().toLower(), QStringLiteral("--no-owner"),
                QStringLiteral("--no-privileges"), QStringLiteral("--dbname=") + pgDsn()});
    if (!dump.waitForFinished(120000) || dump.exitStatus() != QProcess::NormalExit || dump.exitCode() != 0) {
        why =
            QStringLiteral("pg_dump: ") + QString::fromUtf8(dump.readAllStandardError()) + dump.errorString();
        return kept;
    }
    kept.schemaDump = dump.readAllStandardOutput();
    // Every row of the shared tables that names the company, its workspace or its owner; tables that
    // others reference first, so the rows go back in an order their references accept.
    Json rows = Json::array();
    const Json tables = w.rows(QStringLiteral(
        "SELECT c.relname AS name FROM pg_class c WHERE c.relnamespace = 'user_data'::regnamespace AND "
        "c.relkind = 'r' ORDER BY (SELECT count(*) FROM pg_constraint k WHERE k.conrelid = c.oid AND "
        "k.contype = 'f'), c.relname"));
    for (const Json &table : tables) {
        const QString name = QString::fromStdString(table["name"].get<std::string>());
        const Json found = w.rows(QStringLiteral("SELECT json_agg(t)::text AS rows FROM user_data.%1 t WHERE "
                                                 "strpos(t::text, $1) > 0 OR strpos(t::text, $2) > 0 OR "
                                                 "strpos(t::text, $3) > 0")
                                      .arg(quotedName(name)),
                                  {w.companyGuid(), w.account(), w.member()});
        if (found.size() == 1 && found[0]["rows"].is_string())
            rows.push_back(
                {{"table", name.toStdString()}, {"rows", Json::parse(found[0]["rows"].get<std::string>())}});
    }
    kept.userRows = QByteArray::fromStdString(rows.dump());
    return kept;
}

// Puts a kept world back as this world's: its schema, its reading login and its shared rows (their
// serial ids fresh). Gives why it failed, empty when it did not.
QString restoreKept(const SimBooksWorld &w, const KeptWorld &kept, const QString &suffix)
{
    QProcess psql;
    psql.start(QStringLiteral("psql"),
               {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"),
                QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("--single-transaction"),
                QStringLiteral("--dbname=") + pgDsn()});
    psql.write(renamed(kept.schemaDump, kept, suffix, w.companyGuid()));
    psql.closeWriteChannel();
    if (!psql.waitForFinished(120000) || psql.exitStatus() != QProcess::NormalExit || psql.exitCode() != 0)
        return QStringLiteral("psql: ") + QString::fromUtf8(psql.readAllStandardError()) + psql.errorString();
    for (const QString &sql : CompanySchemaDdl::readerRole(w.schema()))
        w.rows(sql);
    // A dump carries no planner statistics: as the sync does after its swap, or every join over the
    // restored books is planned blind (a second a statement where the synced world takes 10 ms).
    w.rows(CompanySchemaDdl::statistics(w.schema().toLower()));
    const Json tables = Json::parse(renamed(kept.userRows, kept, suffix, w.companyGuid()).toStdString());
    for (const Json &table : tables) {
        const QString name = QString::fromStdString(table["table"].get<std::string>());
        const Json columns =
            w.rows(QStringLiteral(
                       "SELECT string_agg(quote_ident(column_name), ', ' ORDER BY ordinal_position) AS names "
                       "FROM information_schema.columns WHERE table_schema = 'user_data' AND table_name = $1 "
                       "AND coalesce(column_default, '') NOT LIKE 'nextval(%'"),
                   {name});
        if (columns.size() != 1 || !columns[0]["names"].is_string())
            return QStringLiteral("no columns of user_data.") + name;
        const QString names = QString::fromStdString(columns[0]["names"].get<std::string>());
        w.rows(QStringLiteral(
                   "INSERT INTO user_data.%1 (%2) SELECT %2 FROM json_populate_recordset(NULL::user_data.%1, "
                   "$1::json) ON CONFLICT DO NOTHING")
                   .arg(quotedName(name), names),
               {QString::fromStdString(table["rows"].dump())});
    }
    return {};
}

} // namespace

namespace {
BackendProcess::Trust trustOf(const SimBooksWorld::State &s)
{
    return {s.jwks.origin() + QStringLiteral("/.well-known/jwks.json"),
            QString::fromLatin1(TokenMinter::kIssuer), QString::fromLatin1(TokenMinter::kClientId)};
}
} // namespace

SimBooksWorld *SimBooksWorld::get(bool costingMix)
{
    return get(costingFlags(costingMix));
}

SimBooksWorld *SimBooksWorld::get(const QStringList &simFlags, quint64 seed)
{
    const bool costingMix = simFlags.contains(QStringLiteral("--costing-mix"));
    const QString books = booksOf(simFlags, seed);
    Slot &slot = worldSlots()[books];
    if (slot.tried)
        return slot.world.get();
    slot.tried = true;
    if (pgDsn().isEmpty()) {
        slot.problem = {QStringLiteral("no test database (ZUVO_TEST_PG_DSN)"), true};
        return nullptr;
    }
    for (const char *binary : {"tally-sim", "backend"})
        if (!QFile::exists(test::binPath(binary))) {
            slot.problem = {QStringLiteral("no %1 binary").arg(QLatin1String(binary)), true};
            return nullptr;
        }
    static bool listening = false;
    if (!listening) {
        ::testing::UnitTest::GetInstance()->listeners().Append(new WorldCleanup);
        listening = true;
    }

    // A world of the same books as another, its simulator answering in another form, shares that
    // world's cloud company, stand-in and books copy and starts only a simulator of its own.
    if (const QStringList same = booksFlagsOf(simFlags); same != simFlags) {
        SimBooksWorld *books = get(same, seed);
        if (!books) {
            slot.problem = problem(same, seed);
            return nullptr;
        }
        State &b = *books->m_state;
        auto state = std::make_unique<State>();
        State &s = *state;
        s.books = &b;
        s.suffix = b.suffix;
        s.costingMix = b.costingMix;
        s.companyName = b.companyName;
        s.member = b.member;
        s.account = b.account;
        s.simUrl = startSimulator(s.sim, simulatorArgs(s.companyName, seed, simFlags)) ? simulatorUrl(s.sim)
                                                                                       : QString();
        if (s.simUrl.isEmpty()) {
            slot.problem = {QStringLiteral("the simulator did not start")};
            return nullptr;
        }
        slot.world.reset(new SimBooksWorld(std::move(state)));
        slot.world->signIn();
        const QString guid = companyGuidOf(b.companyName);
        if (guid != b.companyGuid) {
            slot.problem = {QStringLiteral("the simulator in another form gives the company the GUID ") +
                            guid};
            slot.world.reset();
            return nullptr;
        }
        slot.world->m_state->companyGuid = guid;
        return slot.world.get();
    }

    auto state = std::make_unique<State>();
    State &s = *state;
    const QString suffix = QString::number(QRandomGenerator::global()->generate64(), 36);
    s.suffix = suffix;
    s.costingMix = costingMix;
    s.companyName = QStringLiteral("Sim Books %1 %2").arg(costingMix ? "Mix" : "Plain", suffix);
    s.member = QStringLiteral("books-%1@example.com").arg(suffix);
    s.account = QStringLiteral("acc-books-") + suffix;
    // The simulator makes its company while the stand-in starts and the kept world is looked up.
    if (!startSimulator(s.sim, simulatorArgs(s.companyName, seed, simFlags))) {
        slot.problem = {QStringLiteral("the simulator did not start")};
        return nullptr;
    }

    s.jwks.reply({200, s.minter.jwks()});
    s.backend = std::make_unique<BackendProcess>(trustOf(s));
    if (!s.backend->running()) {
        slot.problem = {QStringLiteral("the backend stand-in did not start")};
        return nullptr;
    }
    s.conn = PQconnectdb(pgDsn().toUtf8().constData());
    PQsetNoticeProcessor(
        s.conn, [](void *, const char *) {}, nullptr);

    // The first program to ask syncs the world; the others wait for it and restore it.
    const QString keptBooks = keptBooksOf(simFlags, seed);
    WorldStore store(worldKey(keptBooks));
    const std::optional<KeptWorld> kept = store.find();
    if (kept)
        store.release(); // a kept world never changes: the others may read it at once

    s.simUrl = simulatorUrl(s.sim);
    if (s.simUrl.isEmpty()) {
        slot.problem = {QStringLiteral("the simulator did not start")};
        return nullptr;
    }

    // The app's own full sync, as the signed-in owner runs it.
    useDsn(pgDsn());
    const AccountMembership member = AccountMembership::fromJson(
        Json{{"account_id", s.account.toStdString()}, {"account_name", "Sim Books"}, {"role", "owner"}});
    slot.world.reset(new SimBooksWorld(std::move(state)));
    SimBooksWorld &w = *slot.world;
    w.signIn();
    // The workspace and its owner, as the backend knows them before the first sync.
    w.rows(QStringLiteral("INSERT INTO user_data.accounts (account_id, account_name, owner_email) "
                          "VALUES ($1, 'Sim Books', $2) ON CONFLICT (account_id) DO NOTHING"),
           {w.account(), w.member()});
    w.rows(QStringLiteral("INSERT INTO user_data.account_members (account_id, user_email, role, "
                          "status) VALUES ($1, $2, 'owner', 'active') ON CONFLICT DO NOTHING"),
           {w.account(), w.member()});
    installSyncPorts(member);
    try {
        w.m_state->companyGuid = companyGuidOf(w.companyName());
        if (w.companyGuid().isEmpty())
            throw std::runtime_error("the simulator does not list its company");
        if (kept) {
            if (const QString why = restoreKept(w, *kept, suffix); !why.isEmpty())
                throw std::runtime_error(why.toStdString());
            zuvo::waitFor(SecureStorage::saveCompanyGuid(w.companyGuid()));
        } else {
            SyncService sync;
            zuvo::waitFor(sync.syncCompany());
            zuvo::waitFor(SecureStorage::saveCompanyGuid(w.companyGuid()));
            zuvo::waitFor(sync.syncAllData({}));
        }
    } catch (const std::exception &e) {
        slot.problem = {(kept ? QStringLiteral("the kept world was not restored: ")
                              : QStringLiteral("the sync failed: ")) +
                        QString::fromUtf8(e.what())};
    }
    SyncPorts::instance() = SyncPorts{};
    if (!slot.problem.reason.isEmpty()) {
        slot.world.reset(); // drops what the sync wrote
        return nullptr;
    }
    const Json done = slot.world->rows(
        QStringLiteral("SELECT sync_process FROM user_data.companies WHERE company_guid = $1"),
        {slot.world->companyGuid()});
    if (done.size() != 1 || done[0]["sync_process"] != "complete") {
        slot.problem = {QStringLiteral("the sync did not complete: ") + QString::fromStdString(done.dump())};
        slot.world.reset();
        return nullptr;
    }
    State &kepts = *slot.world->m_state;
    if (kept)
        kepts.writeKeptCopy = [from = KeptWorld{kept->suffix, kept->companyGuid, {}, {}, kept->booksCopy},
                               suffix, guid = kepts.companyGuid](const QString &path) {
            return writeBooksCopy(path, from, suffix, guid);
        };
    else
        slot.world->keepBooksCopy();
    if (!kept && store.open()) {
        QString why;
        KeptWorld made = keptOf(*slot.world, suffix, why);
        if (QFile copy(kepts.keptCopy); !kepts.keptCopy.isEmpty() && copy.open(QIODevice::ReadOnly))
            made.booksCopy = copy.readAll();
        EXPECT_TRUE(why.isEmpty() && store.keep(keptBooks, made))
            << "the synced world was not kept for the other programs: " << why.toStdString();
    }
    store.release();
    return slot.world.get();
}

SimBooksWorld::Problem SimBooksWorld::problem(bool costingMix)
{
    return problem(costingFlags(costingMix));
}

SimBooksWorld::Problem SimBooksWorld::problem(const QStringList &simFlags, quint64 seed)
{
    return worldSlots()[booksOf(simFlags, seed)].problem;
}

SimBooksWorld::SimBooksWorld(std::unique_ptr<State> state) : m_state(std::move(state)) {}

SimBooksWorld::~SimBooksWorld()
{
    State &s = *m_state;
    if (s.conn && !s.companyGuid.isEmpty()) {
        useDsn(pgDsn());
        try {
            zuvo::waitFor(AwsSyncService::instance().deleteCompanyCloudData(s.companyGuid));
        } catch (const std::exception &e) {
            ADD_FAILURE() << "the synced company was not dropped: " << e.what();
        }
        for (const char *sql : {"DELETE FROM user_data.company_access WHERE account_id = $1",
                                "DELETE FROM user_data.account_members WHERE account_id = $1",
                                "DELETE FROM user_data.accounts WHERE account_id = $1"})
            rows(QString::fromLatin1(sql), {s.account});
    }
}

const QString &SimBooksWorld::companyName() const
{
    return m_state->companyName;
}
const QString &SimBooksWorld::companyGuid() const
{
    return m_state->companyGuid;
}
QString SimBooksWorld::schema() const
{
    return AwsSyncService::_getSchemaName(m_state->companyGuid);
}
const QString &SimBooksWorld::member() const
{
    return m_state->member;
}
const QString &SimBooksWorld::account() const
{
    return m_state->account;
}
bool SimBooksWorld::costingMix() const
{
    return m_state->costingMix;
}
BackendProcess::Trust SimBooksWorld::backendTrust() const
{
    return trustOf(m_state->cloud());
}

void SimBooksWorld::signIn() const
{
    const State &s = *m_state;
    s.cloud().backend->useForApp();
    PreferencesStore::instance().setValue(QStringLiteral("user_data"),
                                          QStringLiteral("{\"email\":\"%1\"}").arg(s.member));
    PreferencesStore::instance().setValue(QStringLiteral("selected_account_id"), s.account);
    const QString token = s.cloud().minter.token(s.member);
    SessionPort::instance().freshAccessToken = [token]() -> QCoro::Task<std::optional<QString>> {
        co_return token;
    };
    // Worlds of other flags select their own company; signing in to this one selects its company.
    if (!s.companyGuid.isEmpty())
        zuvo::waitFor(SecureStorage::saveCompanyGuid(s.companyGuid));
    pointAppAtSimulator(s.simUrl);
}

void SimBooksWorld::storeCompaniesLocally() const
{
    const Json cloud = zuvo::waitFor(CompaniesApi::instance().listMyCompanies());
    zuvo::waitFor(DatabaseHelper::instance().replaceCompaniesForSelectedAccountFromCloud(cloud));
}

std::vector<TallyReportLine> SimBooksWorld::statement(const QString &type, const QString &from,
                                                      const QString &to) const
{
    pointAppAtSimulator(m_state->simUrl);
    TallyService tally;
    QString reply;
    if (type == QLatin1String("BalanceSheet"))
        reply = zuvo::waitFor(tally.getBalanceSheet(m_state->companyName, from, to));
    else if (type == QLatin1String("ProfitLoss"))
        reply = zuvo::waitFor(tally.getProfitAndLoss(m_state->companyName, from, to));
    else
        reply = zuvo::waitFor(tally.getTrialBalance(m_state->companyName, from, to));
    return TallyXmlParser::parseReport(reply, type);
}

std::vector<GodownStockClosing> SimBooksWorld::closingStock(const QString &asOn) const
{
    pointAppAtSimulator(m_state->simUrl);
    const int year = asOn.left(4).toInt();
    const int fyStart = asOn.mid(4, 2).toInt() >= 4 ? year : year - 1;
    const MonthEntry month{QString::number(fyStart) + QStringLiteral("0401"), asOn};
    TallyService tally;
    const QString reply = zuvo::waitFor(tally.getTallyData(
        TallyVoucherRequests::stockSummary(m_state->companyName, month), TallyService::kLongTimeout));
    std::vector<GodownStockClosing> rows;
    for (const GodownStockClosing &row : TallyXmlParser::parseGodownStockClosing(reply))
        rows.push_back(row.withDate(asOn));
    return rows;
}

Json SimBooksWorld::tallyReports(const QString &date, const QString &from) const
{
    std::string path = "/_sim/reports?company=" +
                       QString::fromLatin1(QUrl::toPercentEncoding(m_state->companyName)).toStdString() +
                       "&date=" + date.toStdString();
    if (!from.isEmpty())
        path += "&from=" + from.toStdString();
    return simControl("GET", path);
}

Json SimBooksWorld::tallyRegister(const QString &type, const QString &from, const QString &to) const
{
    const auto query = [](const QString &text) {
        return QString::fromLatin1(QUrl::toPercentEncoding(text)).toStdString();
    };
    return simControl("GET", "/_sim/register?company=" + query(m_state->companyName) + "&type=" +
                                 query(type) + "&from=" + from.toStdString() + "&to=" + to.toStdString());
}

std::map<QString, double> SimBooksWorld::tallyGroupBalances(const QString &group, const QString &date) const
{
    std::map<QString, double> out;
    for (const Json &r :
         rows("WITH RECURSIVE g AS (SELECT name FROM {s}.groups WHERE name = $1 UNION SELECT c.name FROM "
              "{s}.groups c JOIN g ON c.parent = g.name) SELECT name FROM {s}.ledgers WHERE parent IN "
              "(SELECT name FROM g) AND COALESCE(is_deleted, 0) = 0",
              {group}))
        out[QString::fromStdString(r["name"].get<std::string>())] = 0;
    const Json reports = tallyReports(date);
    EXPECT_TRUE(reports.contains("trial_balance")) << reports.dump();
    for (const Json &l : reports.value("trial_balance", Json::object()).value("ledgers", Json::array()))
        if (const auto it = out.find(QString::fromStdString(l["name"].get<std::string>())); it != out.end())
            it->second = l["closing_paise"].get<int64_t>() / 100.0;
    return out;
}

double SimBooksWorld::closingStockValue(const QString &asOn) const
{
    const Json reports = tallyReports(asOn);
    EXPECT_TRUE(reports.contains("stock")) << reports.dump();
    return reports.contains("stock") ? reports["stock"].value("value_paise", int64_t(0)) / 100.0 : 0.0;
}

void SimBooksWorld::clearVoucherQueue() const
{
    rows(QStringLiteral("DO $$ BEGIN IF to_regclass('{s}.pending_vouchers') IS NOT NULL THEN DELETE FROM "
                        "{s}.pending_vouchers; END IF; END $$"));
}

Json SimBooksWorld::voucherQueueRow(const QString &remoteId, const QString &columns) const
{
    const Json made = rows(QStringLiteral("SELECT to_regclass('{s}.pending_vouchers') IS NOT NULL AS made"));
    if (made.empty() || made[0]["made"] != "t")
        return Json();
    const Json found = rows(
        QStringLiteral("SELECT %1 FROM {s}.pending_vouchers WHERE remote_id = $1").arg(columns), {remoteId});
    return found.empty() ? Json() : found[0];
}

Json SimBooksWorld::rows(const QString &sql, const std::vector<QString> &params) const
{
    const QByteArray text = QString(sql).replace(QStringLiteral("{s}"), schema()).toUtf8();
    std::vector<QByteArray> bytes;
    std::vector<const char *> values;
    for (const QString &p : params)
        bytes.push_back(p.toUtf8());
    for (const QByteArray &b : bytes)
        values.push_back(b.constData());
    PGresult *r = PQexecParams(m_state->cloud().conn, text.constData(), int(values.size()), nullptr,
                               values.data(), nullptr, nullptr, 0);
    Json out = Json::array();
    const auto status = PQresultStatus(r);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        ADD_FAILURE() << PQresultErrorMessage(r) << " in " << text.left(200).toStdString();
    } else {
        for (int row = 0; row < PQntuples(r); ++row) {
            Json map = Json::object();
            for (int col = 0; col < PQnfields(r); ++col)
                map[PQfname(r, col)] = PQgetisnull(r, row, col) ? Json() : Json(PQgetvalue(r, row, col));
            out.push_back(std::move(map));
        }
    }
    PQclear(r);
    return out;
}

void SimBooksWorld::keepBooksCopy() const
{
    State &s = m_state->cloud();
    try {
        zuvo::waitFor(LocalBooksCopy::instance().ensureFresh(s.companyGuid));
        auto db = zuvo::waitFor(LocalBooksCopy::instance().database());
        const QString kept = QDir(s.keptCopyDir.path()).filePath(LocalBooksCopy::kFileName);
        zuvo::waitFor(db->withConnection<int>([kept](SqliteConnection &c) {
            c.execute(
                QStringLiteral("VACUUM INTO '%1'").arg(QString(kept).replace('\'', QStringLiteral("''"))));
            return 0;
        }));
        s.keptCopy = kept;
    } catch (const std::exception &e) {
        ADD_FAILURE() << "the world's books copy was not made: " << e.what();
    }
}

const QString &SimBooksWorld::keptCopy() const
{
    State &s = m_state->cloud(); // a world sharing another's books shares its copy too
    if (s.writeKeptCopy) {
        const auto write = std::move(s.writeKeptCopy);
        s.writeKeptCopy = nullptr;
        const QString path = QDir(s.keptCopyDir.path()).filePath(LocalBooksCopy::kFileName);
        if (write(path))
            s.keptCopy = path;
        else
            keepBooksCopy();
    }
    return s.keptCopy;
}

BooksRefreshResult SimBooksWorld::refreshBooksCopy() const
{
    signIn();
    // A test's HOME without a copy yet starts from the world's: the refresh then moves only what
    // changed since, as it does on a device that synced before.
    const QString path = zuvo::waitFor(LocalBooksCopy::instance().filePath());
    const QString &kept = keptCopy();
    if (!kept.isEmpty() && !QFileInfo::exists(path) && QFile::copy(kept, path))
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return zuvo::waitFor(LocalBooksCopy::instance().ensureFresh(m_state->companyGuid));
}

Json SimBooksWorld::changeBooks(const char *what, Json body) const
{
    body["company"] = m_state->companyName.toStdString();
    httplib::Client client(m_state->simUrl.toStdString());
    auto res = client.Post((std::string("/_sim/") + what).c_str(), body.dump(), "application/json");
    EXPECT_TRUE(res && res->status == 200) << what;
    return res ? Json::parse(res->body, nullptr, false) : Json();
}

void SimBooksWorld::syncIncremental() const
{
    signIn();
    useDsn(pgDsn());
    installSyncPorts(AccountMembership::fromJson(Json{
        {"account_id", m_state->account.toStdString()}, {"account_name", "Sim Books"}, {"role", "owner"}}));
    try {
        SyncService sync;
        zuvo::waitFor(sync.syncCompany());
        zuvo::waitFor(SecureStorage::saveCompanyGuid(m_state->companyGuid));
        zuvo::waitFor(sync.syncIncrementalData({}));
    } catch (const std::exception &e) {
        ADD_FAILURE() << "the incremental sync failed: " << e.what();
    }
    SyncPorts::instance() = SyncPorts{};
}

const QString &SimBooksWorld::simUrl() const
{
    return m_state->simUrl;
}

Json SimBooksWorld::simControl(const std::string &method, const std::string &path, const Json &body) const
{
    httplib::Client client(m_state->simUrl.toStdString());
    client.set_read_timeout(30, 0);
    httplib::Result res =
        method == "GET" ? client.Get(path.c_str())
        : method == "DELETE"
            ? client.Delete(path.c_str())
            : client.Post(path.c_str(), body.is_null() ? std::string("{}") : body.dump(), "application/json");
    if (!res || res->status != 200)
        return nullptr;
    return Json::parse(res->body, nullptr, false);
}

QStringList SimBooksTest::simFlags() const
{
    return costingFlags(costingMix());
}

void SimBooksTest::SetUp()
{
    m_world = SimBooksWorld::get(simFlags(), companySeed());
    if (!m_world) {
        const SimBooksWorld::Problem p = SimBooksWorld::problem(simFlags(), companySeed());
        if (p.skip)
            GTEST_SKIP() << p.reason.toStdString();
        FAIL() << p.reason.toStdString();
    }
    m_world->signIn();
}

void SelectedSimBooksTest::SetUp()
{
    SimBooksTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    Company c;
    c.company_guid = world().companyGuid();
    c.company_name = world().companyName();
    AppState::setCompanies({c});
    AppState::setSelectedCompany(c);
}

void SelectedSimBooksTest::TearDown()
{
    AppState::setSelectedCompany(std::nullopt);
    AppState::setCompanies({});
}

} // namespace zuvo::test
