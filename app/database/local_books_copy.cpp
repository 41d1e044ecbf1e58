#include "database/local_books_copy.h"

#include "database/books_copy_store.h"
#include "database/books_copy_tables.h"
#include "database/sqlite_exception.h"
#include "utils/log.h"

#include <QCoroFuture>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <deque>
#include <map>
#include <sqlite3.h>

namespace zuvo {

namespace {

const char *const kTag = "[BOOKS] ";
// How a generation read from the cloud's stamp table begins; one read from the counts does not.
const char *const kStampGeneration = "stamp|";
// Pages queued on the worker ahead of the reads: the reads wait for a write only past this many.
constexpr size_t kWritesAhead = 4;
// Copies made, one after another, of books that changed while each was being read; past them the
// old copy stands.
constexpr int kCopyAttempts = 3;

// The cloud's stamp moved between the first read of a copy and its last: the copy would hold the
// books in part as they were and in part as they are.
class BooksMovedDuringCopy : public BooksSourceUnavailable
{
public:
    BooksMovedDuringCopy() : BooksSourceUnavailable("the books changed while they were copied") {}
};

std::function<std::shared_ptr<BooksRowSource>()> &defaultSourceMaker()
{
    static std::function<std::shared_ptr<BooksRowSource>()> make;
    return make;
}

void restrictToOwner(const QString &path)
{
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        const QString file = path + suffix;
        if (QFileInfo::exists(file))
            QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

// Opens the copy's file with its settings and schema.
QCoro::Task<std::shared_ptr<LocalDatabase>> openCopy(QString path, SqliteWorker *worker)
{
    const LocalDatabase::Hook none;
    auto opening = LocalDatabase::open(path, 1, none, none, worker);
    auto db = co_await opening;
    auto prepare = db->withConnection<int>([](SqliteConnection &c) {
        c.query(QStringLiteral("PRAGMA journal_mode=WAL")); // readers keep the last copy while a refresh runs
        // The copy can be fetched again: a commit need not wait for the disk, and the log stays
        // whole through a power cut all the same.
        c.execute(QStringLiteral("PRAGMA synchronous = NORMAL"));
        books_copy_store::ensureSchema(c);
        return 0;
    });
    std::exception_ptr failure;
    try {
        co_await prepare;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        co_await db->close();
        std::rethrow_exception(failure);
    }
    co_return db;
}

bool isTornFile(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const SqliteException &e) {
        const int primary = e.code() & 0xff;
        return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
    } catch (...) {
        return false;
    }
}

qint64 intOf(const Json &row, const char *key)
{
    const auto it = row.find(key);
    if (it == row.end() || it->is_null())
        return 0;
    if (it->is_number())
        return it->get<qint64>();
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>()).toLongLong();
    return 0;
}

} // namespace

struct LocalBooksCopy::Run
{
    QString companyGuid;
    std::shared_ptr<LocalDatabase> db;
    Json counts; // one row per table: t, n, max_id, max_alter, since
    // Per table, from the cloud's stamp table: its writes and deletes now and at the last refresh
    // (none before the first refresh that read that table).
    std::vector<std::pair<qint64, qint64>> marks;
    std::vector<std::optional<std::pair<qint64, qint64>>> marksBefore;
    bool counted = false; // no stamp table: the counts are the stamp
    bool full = false;
    // A full copy into the fill tables, committed in pieces: the file holds no other company.
    bool staged = false;
    // Staged over empty books tables: each fill table takes its indexes once its rows are in.
    bool overEmpty = false;
    bool inTransaction = false; // in place: the refresh's one transaction is open
    // Page writes queued on the worker ahead of the reads, oldest first.
    std::deque<QCoro::Task<qint64>> writes;
    // In place, the tables whose indexes were dropped for the fill: made once every row is in.
    std::vector<size_t> reindex;
    // Touched only on the worker: a staged copy's open piece and its rows so far.
    struct Piece
    {
        bool open = false;
        qint64 rows = 0;
    };
    std::shared_ptr<Piece> piece = std::make_shared<Piece>();
    qint64 moved = 0;
    qint64 done = 0, total = 0;
    int queries = 0;
    int lastPercent = -1;
};

void LocalBooksCopy::setDefaultSource(std::function<std::shared_ptr<BooksRowSource>()> make)
{
    defaultSourceMaker() = std::move(make);
}

LocalBooksCopy::LocalBooksCopy(QString path, std::shared_ptr<BooksRowSource> source, SqliteWorker *worker)
    : m_source(std::move(source)), m_worker(worker)
{
    if (!path.isEmpty())
        m_path = std::move(path);
}

QCoro::Task<QString> LocalBooksCopy::filePath()
{
    if (!m_path) {
        if (!m_locate)
            throw std::logic_error("the books copy has no file");
        m_path = co_await m_locate();
    }
    const QString path = *m_path; // co_return of a member lvalue would move out of it
    co_return path;
}

QString LocalBooksCopy::stampSql()
{
    return QStringLiteral("SELECT table_name AS t, writes AS w, deletes AS d, since FROM books_stamp");
}

QString LocalBooksCopy::countsSql()
{
    QStringList parts;
    for (const BooksCopyTable &t : booksCopyTables()) {
        const QString name = QLatin1String(t.name);
        // The first group's creation time changes only when the schema is rebuilt by a fresh sync.
        const QString since =
            name == QLatin1String("groups")
                ? QStringLiteral("(SELECT g.created_at FROM groups g WHERE g.company_guid = ? "
                                 "ORDER BY g.id LIMIT 1)")
                : QStringLiteral("NULL");
        parts << QStringLiteral("SELECT '%1' AS t, count(*) AS n, max(id) AS max_id, %2 AS max_alter, "
                                "%3 AS since FROM %1 WHERE company_guid = ?")
                     .arg(name, t.hasAlterId ? QStringLiteral("max(alter_id)") : QStringLiteral("NULL"),
                          since);
    }
    return parts.join(QStringLiteral(" UNION ALL "));
}

QCoro::Task<std::shared_ptr<LocalDatabase>> LocalBooksCopy::database()
{
    if (m_db) {
        std::shared_ptr<LocalDatabase> db = m_db; // co_return of a member lvalue would move out of it
        co_return db;
    }
    const QString path = co_await filePath();
    std::shared_ptr<LocalDatabase> db;
    std::exception_ptr failure;
    try {
        db = co_await openCopy(path, m_worker);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // The file holds only what the cloud holds, and a first fill writes without waiting for the
        // disk: a power cut in one can leave the file torn. It is made again, never read.
        if (!isTornFile(failure))
            std::rethrow_exception(failure);
        log::line(kTag, QStringLiteral("the copy's file is damaged and is made again: ") +
                            log::redact(log::errorText(failure)));
        for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(path + suffix);
        db = co_await openCopy(path, m_worker);
    }
    restrictToOwner(path);
    if (!m_db)
        m_db = db;
    std::shared_ptr<LocalDatabase> kept = m_db;
    co_return kept;
}

QCoro::Task<> LocalBooksCopy::close()
{
    if (!m_db)
        co_return;
    auto db = m_db;
    m_db.reset();
    co_await db->close();
}

QCoro::Task<> LocalBooksCopy::resetForTest()
{
    co_await waitTurn(); // a refresh in the background ends before its file is closed
    endTurn();
    co_await close();
    if (m_locate)
        m_path.reset();
    m_progress = {};
}

QCoro::Task<void> LocalBooksCopy::waitTurn()
{
    while (m_turn && !m_turn->isFinished()) {
        const QFuture<void> turn = *m_turn;
        co_await turn;
    }
    m_turnPromise = std::make_shared<QPromise<void>>();
    m_turnPromise->start();
    m_turn = m_turnPromise->future();
}

void LocalBooksCopy::endTurn()
{
    if (m_turnPromise) {
        auto promise = std::move(m_turnPromise);
        promise->finish();
    }
}

QCoro::Task<std::optional<QString>> LocalBooksCopy::asOn(QString companyGuid)
{
    auto db = co_await database();
    auto job = db->withConnection<std::optional<books_copy_store::CompanyState>>(
        [companyGuid](SqliteConnection &c) { return books_copy_store::readState(c, companyGuid); });
    const auto state = co_await job;
    co_return state ? std::optional<QString>(state->asOn) : std::nullopt;
}

QCoro::Task<> LocalBooksCopy::purgeCompany(QString companyGuid)
{
    co_await waitTurn();
    std::exception_ptr failure;
    try {
        auto db = co_await database();
        auto job = db->transaction<qint64>(
            [companyGuid](SqliteConnection &c) { return books_copy_store::deleteCompany(c, companyGuid); });
        const qint64 removed = co_await job;
        log::line(kTag, companyGuid + QStringLiteral(": %1 copied rows removed").arg(removed));
    } catch (...) {
        failure = std::current_exception();
    }
    endTurn();
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<BooksRefreshResult> LocalBooksCopy::ensureFresh(QString companyGuid)
{
    co_await waitTurn();
    std::exception_ptr failure;
    BooksRefreshResult result;
    try {
        result = co_await refresh(companyGuid);
    } catch (...) {
        failure = std::current_exception();
    }
    endTurn();
    if (failure)
        std::rethrow_exception(failure);
    co_return result;
}

std::shared_ptr<BooksRowSource> LocalBooksCopy::sourceFor(Run &run)
{
    if (!m_source && defaultSourceMaker())
        m_source = defaultSourceMaker()();
    if (!m_source)
        throw BooksSourceUnavailable("no source for the books copy");
    ++run.queries;
    return m_source;
}

QCoro::Task<Json> LocalBooksCopy::read(std::shared_ptr<Run> run, QString sql, Json args)
{
    const std::shared_ptr<BooksRowSource> source = sourceFor(*run);
    Json rows = co_await source->read(run->companyGuid, sql, args);
    if (!rows.is_array())
        throw std::runtime_error("the books source answered without a row list");
    co_return rows;
}

QCoro::Task<BooksPage> LocalBooksCopy::readPage(std::shared_ptr<Run> run, QString sql, Json args)
{
    const std::shared_ptr<BooksRowSource> source = sourceFor(*run);
    BooksPage page = co_await source->readPage(run->companyGuid, sql, args);
    co_return page;
}

void LocalBooksCopy::publish(const Run &run)
{
    m_progress = {run.done, run.total};
    const int percent = run.total > 0 ? int(std::min<qint64>(100, run.done * 100 / run.total)) : 100;
    if (percent / 10 != run.lastPercent / 10 || percent == 100) {
        const_cast<Run &>(run).lastPercent = percent;
        log::line(QStringLiteral("[BOOKS %1%] ").arg(percent, 2, 10, QLatin1Char('0')) + run.companyGuid +
                  QStringLiteral(": %1 of %2").arg(run.done).arg(run.total));
    }
}

QCoro::Task<void> LocalBooksCopy::queueWrite(std::shared_ptr<Run> run, QCoro::Task<qint64> write)
{
    run->writes.push_back(std::move(write));
    co_await settleWrites(run, kWritesAhead);
}

QCoro::Task<void> LocalBooksCopy::settleWrites(std::shared_ptr<Run> run, size_t keep)
{
    while (run->writes.size() > keep) {
        QCoro::Task<qint64> write = std::move(run->writes.front());
        run->writes.pop_front();
        const qint64 written = co_await write;
        run->moved += written;
        run->done += written;
        publish(*run);
    }
}

QCoro::Task<void> LocalBooksCopy::copyTable(std::shared_ptr<Run> run, size_t tableIndex)
{
    const BooksCopyTable &table = booksCopyTables()[tableIndex];
    const QString guid = run->companyGuid;
    auto db = run->db;
    const QString into = run->staged ? books_copy_store::fillName(table) : QString();

    qint64 maxId = 0, maxAlter = 0;
    if (run->full && !run->staged) {
        qint64 incoming = 0;
        for (const Json &row : run->counts)
            if (row.value("t", Json()) == table.name)
                incoming = intOf(row, "n");
        auto clearJob = db->withConnection<bool>([&table, guid, incoming](SqliteConnection &c) {
            return books_copy_store::clearForFill(c, table, guid, incoming);
        });
        const bool dropped = co_await clearJob;
        if (dropped)
            run->reindex.push_back(tableIndex);
    } else if (!run->full) {
        auto startJob = db->withConnection<std::pair<qint64, qint64>>([&table, guid](SqliteConnection &c) {
            return std::pair(books_copy_store::highest(c, table, "id", guid),
                             table.hasAlterId ? books_copy_store::highest(c, table, "alter_id", guid) : 0);
        });
        const std::pair<qint64, qint64> start = co_await startJob;
        maxId = start.first;
        maxAlter = start.second;
    }

    // A full copy writes each voucher with its posting flag, from the voucher types queued before
    // it (they come first in the table list).
    std::shared_ptr<books_copy_store::PostingTypes> flags;
    if (run->full && QLatin1String(table.name) == QLatin1String("vouchers")) {
        flags = std::make_shared<books_copy_store::PostingTypes>();
        const QString types =
            run->staged ? QStringLiteral("books_fill_voucher_types") : QStringLiteral("voucher_types");
        auto typesJob = db->withConnection<qint64>([flags, guid, types](SqliteConnection &c) -> qint64 {
            *flags = books_copy_store::PostingTypes::read(c, guid, types);
            return 0;
        });
        co_await queueWrite(run, std::move(typesJob));
    }

    const QString base = QStringLiteral("SELECT %1 FROM %2 WHERE company_guid = ? AND id > ?")
                             .arg(table.cloudSelectList(), QLatin1String(table.name));
    const bool changedOnly = !run->full && table.hasAlterId;
    const QString pageSql = base +
                            (changedOnly ? QStringLiteral(" AND (id > ? OR alter_id > ?)") : QString()) +
                            QStringLiteral(" ORDER BY id LIMIT ?");
    qint64 cursor = changedOnly ? 0 : maxId;
    auto pageArgs = [&](qint64 after) {
        Json args = Json::array({guid.toStdString(), after});
        if (changedOnly) {
            args.push_back(maxId);
            args.push_back(maxAlter);
        }
        args.push_back(m_pageSize);
        return args;
    };
    const std::shared_ptr<Run::Piece> piece = run->staged ? run->piece : nullptr;
    const qint64 pieceRows = m_pieceRows;
    QCoro::Task<BooksPage> reading = readPage(run, pageSql, pageArgs(cursor));
    for (;;) {
        BooksPage rows = co_await reading;
        if (rows.empty())
            break;
        const bool last = qint64(rows.rowCount()) < m_pageSize;
        cursor = rows.integerAt(rows.rowCount() - 1, rows.column("id"));
        // The page goes to the writer and the next one is read while the writes queued before it
        // go in. Shared, so the writer's job does not copy it.
        auto page = std::make_shared<BooksPage>(std::move(rows));
        auto writeJob =
            db->withConnection<qint64>([&table, page, into, flags, piece, pieceRows](SqliteConnection &c) {
                if (piece && !piece->open) {
                    c.execute(QStringLiteral("BEGIN IMMEDIATE"));
                    piece->open = true;
                }
                const qint64 written = books_copy_store::writePage(c, table, *page, into, flags.get());
                if (piece && (piece->rows += written) >= pieceRows) {
                    c.execute(QStringLiteral("COMMIT"));
                    piece->open = false;
                    piece->rows = 0;
                }
                return written;
            });
        if (!last)
            reading = readPage(run, pageSql, pageArgs(cursor));
        co_await queueWrite(run, std::move(writeJob));
        if (last)
            break;
    }
    if (run->overEmpty) {
        // Sorted on the worker while the next tables are read, not all at the end.
        auto indexJob = db->withConnection<qint64>([&table, piece](SqliteConnection &c) -> qint64 {
            if (piece->open) {
                c.execute(QStringLiteral("COMMIT"));
                piece->open = false;
                piece->rows = 0;
            }
            books_copy_store::createFillIndexes(c, table);
            return 0;
        });
        co_await queueWrite(run, std::move(indexJob));
    }
    if (run->full)
        co_return;

    // Rows that left the cloud: asked for only when the stamp's deletes, or the counts, say some did.
    if (run->counted) {
        auto countJob = db->withConnection<qint64>(
            [&table, guid](SqliteConnection &c) { return books_copy_store::rowCount(c, table, guid); });
        const qint64 copyCount = co_await countJob;
        if (copyCount == intOf(run->counts[tableIndex], "n"))
            co_return;
    } else {
        const auto &before = run->marksBefore[tableIndex];
        if (before && before->second == run->marks[tableIndex].second)
            co_return;
    }
    const QString rangesSql =
        QStringLiteral(
            "SELECT min(id) AS lo, max(id) AS hi FROM (SELECT id, id - ROW_NUMBER() OVER (ORDER BY id) "
            "AS grp FROM %1 WHERE company_guid = ?) r GROUP BY grp ORDER BY lo")
            .arg(QLatin1String(table.name));
    Json rangeArgs = Json::array();
    rangeArgs.push_back(guid.toStdString());
    const Json ranges = co_await read(run, rangesSql, rangeArgs);
    auto deleteJob = db->withConnection<qint64>([&table, guid, ranges](SqliteConnection &c) {
        return books_copy_store::deleteOutside(c, table, guid, std::numeric_limits<qint64>::max(), ranges);
    });
    run->moved += co_await deleteJob;
}

QCoro::Task<void> LocalBooksCopy::commitCopy(std::shared_ptr<Run> run, books_copy_store::CompanyState state)
{
    co_await settleWrites(run, 0);
    const QString guid = run->companyGuid;
    const bool staged = run->staged, full = run->full, unsynced = run->overEmpty;
    const std::vector<size_t> reindex = run->reindex;
    const std::shared_ptr<Run::Piece> piece = run->piece;
    auto commit = run->db->withConnection<int>(
        [guid, state, staged, full, unsynced, reindex, piece](SqliteConnection &c) {
            if (unsynced) {
                // The fill tables are no reader's: their last piece may end apart from the swap,
                // which waits for the disk again.
                if (piece->open) {
                    c.execute(QStringLiteral("COMMIT"));
                    piece->open = false;
                }
                c.execute(QStringLiteral("PRAGMA synchronous = NORMAL"));
            }
            if (staged) {
                // The last piece and the swap are one transaction: readers go from the old copy to
                // the new one whole, indexes and all.
                if (!piece->open) {
                    c.execute(QStringLiteral("BEGIN IMMEDIATE"));
                    piece->open = true;
                }
                books_copy_store::swapInFillTables(c);
            } else {
                for (const size_t i : reindex)
                    books_copy_store::createIndexes(c, booksCopyTables()[i]);
                // A full copy wrote each voucher's flag with it; a refresh's changes may move any.
                if (!full)
                    books_copy_store::markPostingVouchers(c, guid);
            }
            books_copy_store::writeState(c, guid, state);
            c.execute(QStringLiteral("COMMIT"));
            piece->open = false;
            // Folding the log in waits for the disk, and so for the pages the fill wrote without.
            if (unsynced)
                c.query(QStringLiteral("PRAGMA wal_checkpoint"));
            return 0;
        });
    co_await commit;
}

QCoro::Task<Json> LocalBooksCopy::readCounts(std::shared_ptr<Run> run)
{
    Json args = Json::array();
    for (size_t i = 0; i <= booksCopyTables().size(); ++i) // the groups row binds it twice
        args.push_back(run->companyGuid.toStdString());
    const QString sql = countsSql(); // named: GCC 12 mishandles temporaries in co_await
    Json rows = co_await read(run, sql, args);
    if (rows.size() != booksCopyTables().size())
        throw std::runtime_error("the books counts have the wrong number of rows");
    co_return rows;
}

QCoro::Task<std::pair<QString, QString>>
LocalBooksCopy::readStamp(std::shared_ptr<Run> run, std::optional<std::pair<QString, QString>> previous)
{
    const auto countedStamp = [&run] {
        return std::pair<QString, QString>{
            QString::fromUtf8(json::dump(run->counts)),
            QString::fromUtf8(json::dump(run->counts[0].value("since", Json()))) + QLatin1Char('|') +
                books_copy_store::layoutSignature()};
    };
    // A company last stamped by its counts is checked by them first: until its writers make the
    // stamp table, asking for that table first would cost every check a second query.
    if (previous && !previous->second.startsWith(QLatin1String(kStampGeneration))) {
        run->counts = co_await readCounts(run);
        const std::pair<QString, QString> counted = countedStamp();
        if (counted == *previous) {
            run->counted = true;
            co_return counted;
        }
    }
    std::optional<Json> rows;
    const QString sql = stampSql();
    const Json noArgs = Json::array();
    try {
        rows = co_await read(run, sql, noArgs);
    } catch (const BooksSourceRefused &) {
        throw;
    } catch (const BooksSourceUnavailable &) {
        throw;
    } catch (const std::exception &e) {
        // A schema that no writer of this version has prepared yet has no stamp table.
        log::line(kTag, run->companyGuid + QStringLiteral(": no stamp table, the counts stand in: ") +
                            log::redactedWhat(e));
    }
    if (rows) {
        std::map<std::string, const Json *> byTable;
        for (const Json &row : *rows)
            if (row.contains("t") && row["t"].is_string())
                byTable[row["t"].get<std::string>()] = &row;
        Json kept = Json::object();
        std::vector<std::pair<qint64, qint64>> marks;
        for (const BooksCopyTable &t : booksCopyTables()) {
            const auto it = byTable.find(t.name);
            if (it == byTable.end())
                break;
            marks.emplace_back(intOf(*it->second, "w"), intOf(*it->second, "d"));
            kept[t.name] = Json::array({marks.back().first, marks.back().second});
        }
        if (marks.size() == booksCopyTables().size()) {
            run->marks = std::move(marks);
            // The first table's row was made with the schema: a rebuilt schema has a new one.
            const Json since = byTable.at(booksCopyTables().front().name)->value("since", Json());
            std::pair<QString, QString> out{QString::fromUtf8(json::dump(kept)),
                                            QLatin1String(kStampGeneration) +
                                                QString::fromUtf8(json::dump(since)) + QLatin1Char('|') +
                                                books_copy_store::layoutSignature()};
            co_return out;
        }
        log::line(kTag,
                  run->companyGuid + QStringLiteral(": the stamp table lacks a table, the counts stand in"));
    }
    run->counted = true;
    if (run->counts.is_null())
        run->counts = co_await readCounts(run);
    co_return countedStamp();
}

QCoro::Task<BooksRefreshResult> LocalBooksCopy::refresh(QString companyGuid, int attempt)
{
    auto run = std::make_shared<Run>();
    run->companyGuid = companyGuid;
    run->db = co_await database();
    auto db = run->db;

    auto stateJob = db->withConnection<std::optional<books_copy_store::CompanyState>>(
        [companyGuid](SqliteConnection &c) { return books_copy_store::readState(c, companyGuid); });
    const std::optional<books_copy_store::CompanyState> previous = co_await stateJob;

    BooksRefreshResult result;
    std::exception_ptr failure;
    try {
        std::optional<std::pair<QString, QString>> stored; // named: GCC 12 mishandles temporaries in co_await
        if (previous)
            stored = std::pair(previous->stamp, previous->generation);
        const std::pair<QString, QString> stamped = co_await readStamp(run, stored);
        const QString stamp = stamped.first, generation = stamped.second;
        result.queries = run->queries;
        if (previous && previous->stamp == stamp && previous->generation == generation) {
            result.asOn = previous->asOn;
            co_return result;
        }
        run->full = !previous || previous->generation != generation;
        if (run->full && run->counts.is_null())
            run->counts = co_await readCounts(run); // the totals of the progress
        if (!run->full && !run->counted) {
            const Json before = json::parse(previous->stamp.toUtf8());
            for (const BooksCopyTable &t : booksCopyTables()) {
                const Json mark = before.is_object() ? before.value(t.name, Json()) : Json();
                run->marksBefore.push_back(
                    mark.is_array() && mark.size() == 2 && mark[0].is_number() && mark[1].is_number()
                        ? std::optional(std::pair(mark[0].get<qint64>(), mark[1].get<qint64>()))
                        : std::nullopt);
            }
        }
        if (run->full)
            for (const Json &row : run->counts)
                run->total += intOf(row, "n");
        else
            run->total = qint64(booksCopyTables().size());

        if (run->full) {
            auto othersJob = db->withConnection<bool>([companyGuid](SqliteConnection &c) {
                return books_copy_store::holdsOtherCompanies(c, companyGuid);
            });
            const bool others = co_await othersJob;
            run->staged = !others;
        }
        if (run->staged) {
            auto prepare = db->transaction<bool>([](SqliteConnection &c) {
                books_copy_store::createFillTables(c);
                if (!books_copy_store::booksTablesEmpty(c))
                    return false;
                for (const BooksCopyTable &t : booksCopyTables())
                    books_copy_store::dropIndexes(c, t);
                return true;
            });
            run->overEmpty = co_await prepare;
            if (run->overEmpty) {
                // No reader sees the fill of an empty copy before its swap, and a fill cut short is
                // dropped at the next open (a file a power cut tore, made again): until the swap its
                // writes need not wait for the disk, a third of a large fill's time on a busy machine.
                auto unsynced = db->withConnection<int>([](SqliteConnection &c) {
                    c.execute(QStringLiteral("PRAGMA synchronous = OFF"));
                    return 0;
                });
                co_await unsynced;
            }
        } else {
            auto begin = db->withConnection<int>([](SqliteConnection &c) {
                c.execute(QStringLiteral("BEGIN IMMEDIATE"));
                return 0;
            });
            co_await begin;
            run->inTransaction = true;
        }
        for (size_t i = 0; i < booksCopyTables().size(); ++i) {
            // A table whose writes the stamp shows unchanged has nothing to fetch.
            const bool untouched =
                !run->full && !run->counted && run->marksBefore[i] == std::optional(run->marks[i]);
            if (!untouched)
                co_await copyTable(run, i);
            if (!run->full) {
                co_await settleWrites(run, 0);
                ++run->done;
                publish(*run);
            }
        }
        // The copy took many reads: books written or replaced meanwhile (a batch of a sync, a fresh
        // copy swapped in) show in the stamp, read again now, and such a copy is never committed.
        auto check = std::make_shared<Run>();
        check->companyGuid = companyGuid;
        const std::optional<std::pair<QString, QString>> copied = stamped;
        const std::pair<QString, QString> after = co_await readStamp(check, copied);
        run->queries += check->queries;
        if (after != stamped)
            throw BooksMovedDuringCopy();
        const books_copy_store::CompanyState state{stamp, generation,
                                                   QDateTime::currentDateTimeUtc().toString(Qt::ISODate)};
        const QString asOn = state.asOn;
        co_await commitCopy(run, state);
        run->inTransaction = false;
        // Without table statistics the planner joins the materialised lists of the ageing and
        // balance reports by nested scans, hours on a large company; a sampled ANALYZE takes
        // milliseconds. The copy is committed already, so a failure here costs only speed.
        auto analyze = db->withConnection<int>([](SqliteConnection &c) {
            books_copy_store::analyzeSampled(c);
            return 0;
        });
        try {
            co_await analyze;
        } catch (const std::exception &e) {
            log::line(kTag,
                      companyGuid + QStringLiteral(": statistics not refreshed: ") + log::redactedWhat(e));
        }
        run->done = run->total;
        publish(*run);
        result.changed = true;
        result.full = run->full;
        result.rowsMoved = run->moved;
        result.queries = run->queries;
        result.asOn = asOn;
        log::line(kTag, companyGuid +
                            (run->full ? QStringLiteral(": full copy, ") : QStringLiteral(": refreshed, ")) +
                            QStringLiteral("%1 rows moved in %2 queries").arg(run->moved).arg(run->queries));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return result;

    // Writes still queued run before the roll-back; their tasks end on their own.
    run->writes.clear();
    if (run->inTransaction) {
        auto rollback = db->withConnection<int>([](SqliteConnection &c) {
            c.execute(QStringLiteral("ROLLBACK"));
            return 0;
        });
        co_await rollback;
    } else if (run->staged) {
        auto drop =
            db->withConnection<int>([piece = run->piece, overEmpty = run->overEmpty](SqliteConnection &c) {
                if (piece->open) {
                    c.execute(QStringLiteral("ROLLBACK"));
                    piece->open = false;
                }
                books_copy_store::dropFillTables(c);
                if (overEmpty) {
                    for (const BooksCopyTable &t : booksCopyTables())
                        books_copy_store::createIndexes(c, t);
                    c.execute(QStringLiteral("PRAGMA synchronous = NORMAL"));
                }
                return 0;
            });
        co_await drop;
    }
    enum class Kind
    {
        refused,
        unavailable,
        other
    } kind = Kind::other;
    bool moved = false;
    try {
        std::rethrow_exception(failure);
    } catch (const BooksSourceRefused &) {
        kind = Kind::refused;
    } catch (const BooksMovedDuringCopy &) {
        kind = Kind::unavailable; // once no attempt is left
        moved = true;
    } catch (const BooksSourceUnavailable &) {
        kind = Kind::unavailable;
    } catch (...) {
    }
    const QString why = log::redact(log::errorText(failure));
    if (moved && attempt < kCopyAttempts) {
        log::line(kTag,
                  companyGuid + QStringLiteral(": the books changed while they were copied; copied again"));
        const int next = attempt + 1;
        BooksRefreshResult again = co_await refresh(companyGuid, next);
        again.queries += run->queries;
        co_return again;
    }
    if (kind == Kind::refused) {
        log::line(kTag, companyGuid + QStringLiteral(": refused, the copy is removed: ") + why);
        auto purge = db->transaction<qint64>(
            [companyGuid](SqliteConnection &c) { return books_copy_store::deleteCompany(c, companyGuid); });
        co_await purge;
    } else if (kind == Kind::unavailable && previous) {
        log::line(kTag, companyGuid + QStringLiteral(": source unavailable, the copy of ") + previous->asOn +
                            QStringLiteral(" stands: ") + why);
        BooksRefreshResult stale;
        stale.stale = true;
        stale.queries = run->queries;
        stale.asOn = previous->asOn;
        co_return stale;
    } else {
        log::line(kTag, companyGuid + QStringLiteral(": refresh failed, nothing changed: ") + why);
    }
    std::rethrow_exception(failure);
}

} // namespace zuvo
