/*
 * Owns the app's single local database handle and the companies table in it. Callers go through
 * database(), which opens the file on first use, lets concurrent callers share one running open,
 * and makes them wait while a close or reset holds opens back. A generation number, raised by
 * closeHandle, tells an open that was overtaken to close its own handle instead of publishing it.
 * The company methods read, replace and purge rows on that handle, using the selected account and
 * company that the app supplies through the selection readers.
 */
#include "database/database_helper.h"

#include "database/books_copy_store.h"
#include "database/local_schema.h"
#include "database/sqlite_exception.h"
#include "platform/app_directories.h"
#include "utils/local_time.h"
#include "utils/log.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSet>
#include <sqlite3.h>

namespace zuvo {

namespace {

// The main file and the companions SQLite may keep beside it. The empty suffix comes first, so
// loops over this list handle the main file before the others. Copying and deleting both have to
// cover the whole set, since a -wal file can hold committed rows the main file lacks.
const QStringList kFileSuffixes = {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"),
                                   QStringLiteral("-journal")};

std::optional<SqlRow> firstRow(const SqlRows &rows)
{
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

using books_copy_store::toSqlValue;

// A cloud member's text form; absent and null give none.
std::optional<QString> cloudText(const Json &map, const char *member)
{
    auto it = map.find(member);
    if (it == map.end() || it->is_null())
        return std::nullopt;
    if (it->is_string())
        return json::qstr(it->get<std::string>());
    // Other values keep their JSON spelling: 1 becomes "1" and true becomes "true", which is why
    // the inventory flag below is compared with both.
    return QString::fromUtf8(json::dump(*it));
}

// Keeps a missing text apart from an empty one: none gives an invalid QVariant, "" gives an empty
// string.
QVariant textOrNull(const std::optional<QString> &text)
{
    return text ? QVariant(*text) : QVariant();
}

} // namespace

DatabaseHelper &DatabaseHelper::instance()
{
    static DatabaseHelper helper;
    return helper;
}

// A function-local static, so the readers can be set before the helper itself is first used.
DatabaseHelper::SelectionReaders &DatabaseHelper::selectionReaders()
{
    static SelectionReaders readers;
    return readers;
}

void DatabaseHelper::setSelectionReaders(SelectionReaders readers)
{
    selectionReaders() = std::move(readers);
}

// An empty result covers both cases, no reader set and nothing selected; callers treat them alike.
QCoro::Task<QString> DatabaseHelper::selectedAccountId()
{
    const auto &read = selectionReaders().accountId;
    if (!read)
        co_return QString();
    const std::optional<QString> id = co_await read();
    co_return id.value_or(QString());
}

QCoro::Task<QString> DatabaseHelper::selectedCompanyGuid()
{
    const auto &read = selectionReaders().companyGuid;
    if (!read)
        co_return QString();
    const std::optional<QString> guid = co_await read();
    co_return guid.value_or(QString());
}

QCoro::Task<QString> DatabaseHelper::databaseFilePath()
{
    const QString folder = co_await AppDirectories::applicationSupport();
    co_return QDir(folder).filePath(kFileName);
}

// Gives the open handle, joins an open that is already running, or starts one. Two callers
// arriving together get the same future and so the same handle, or the same exception.
QCoro::Task<std::shared_ptr<LocalDatabase>> DatabaseHelper::database()
{
    // A loop, not a single test: a second close may have put its own hold in place by the time the
    // first one lets this caller go on.
    while (m_closing) {
        // Taken before the wait, because releaseOpens resets m_closing while callers are still
        // waiting on it.
        const QFuture<void> closing = m_closing->future();
        co_await closing;
    }
    if (m_db)
        co_return std::shared_ptr(m_db); // a copy: see utils/coro.h
    // Keep our own copy of the future: an open that fails before its first suspension clears
    // m_opening inside openInto, before we get here again.
    std::optional<QFuture<std::shared_ptr<LocalDatabase>>> opening = m_opening;
    if (!opening) {
        auto promise = std::make_shared<OpenPromise>();
        promise->start();
        // Must be set before openInto starts. openInto may finish without suspending and reset
        // m_opening, and an assignment after that would leave a finished open behind for later
        // callers.
        m_opening = promise->future();
        opening = m_opening;
        openInto(promise, m_generation); // runs on; its outcome arrives through the future
    }
    const auto future = *opening;
    co_return co_await future;
}

// Runs one open and reports through the promise, so a failure reaches the waiting callers and not
// the place that started it. The generation is the one current at the start: if it was 4 and
// closeHandle has since made it 5, the new handle is closed and the callers get SQLITE_ABORT.
QCoro::Task<> DatabaseHelper::openInto(std::shared_ptr<OpenPromise> promise, quint64 generation)
{
    try {
        auto db = co_await _initDB();
        if (generation != m_generation) {
            // A reset came while this open ran: its handle must not outlive the deleted file.
            co_await db->close();
            throw SqliteException(SQLITE_ABORT, QStringLiteral("the local database was reset"));
        }
        // The handle is published before m_opening is cleared and before the waiters are told, so
        // a call to database() at any of these points finds one or the other and starts no second
        // open.
        m_db = db;
        m_opening.reset();
        promise->addResult(db);
    } catch (...) {
        // After a raised generation m_opening is no longer this open's to clear; closeHandle has
        // already taken it.
        if (generation == m_generation)
            m_opening.reset(); // the next call tries again
        promise->setException(std::current_exception());
    }
    // Needed on both paths: the callers awaiting the future go on only once the promise is
    // finished.
    promise->finish();
}

QCoro::Task<std::shared_ptr<LocalDatabase>> DatabaseHelper::_initDB()
{
    // Has to come before the open. Opening would create the file in the new folder, and the
    // carry-over leaves an existing target alone, so the old data would stay behind.
    co_await _useAppSupportDirectory();
    const QString path = co_await databaseFilePath();
    co_return co_await LocalDatabase::open(path, 1, &DatabaseHelper::_createDB, &DatabaseHelper::_onOpen);
}

QCoro::Task<> DatabaseHelper::_useAppSupportDirectory()
{
    // Both paths are cleaned first, so that a trailing slash or a ".." does not pass for a
    // different folder. Once the path has been set, later opens return at the comparison.
    const QString current = QDir::cleanPath(LocalDatabase::databasesPath());
    const QString support = QDir::cleanPath(co_await AppDirectories::applicationSupport());
    if (current == support)
        co_return;
    LocalDatabase::setDatabasesPath(support);
    co_await _carryOverLegacyDb(current, support);
}

// Copies the old folder's database, companions included, when the new folder has none. The old
// files are left in place. A failure is logged and not passed on, so the open continues with
// whatever the new folder holds.
QCoro::Task<> DatabaseHelper::_carryOverLegacyDb(QString oldFolder, QString newFolder)
{
    try {
        auto job = SqliteWorker::instance().run([oldFolder, newFolder]() {
            const QString target = QDir(newFolder).filePath(kFileName);
            const QString source = QDir(oldFolder).filePath(kFileName);
            // An existing target wins, since it may already hold newer rows than the old folder's
            // file.
            if (QFile::exists(target) || !QFile::exists(source))
                return;
            QStringList copied;
            for (const QString &suffix : kFileSuffixes) {
                if (!QFile::exists(source + suffix))
                    continue;
                // A companion left without its main file would be applied to the copy.
                QFile::remove(target + suffix);
                if (!QFile::copy(source + suffix, target + suffix)) {
                    for (const QString &done : copied)
                        QFile::remove(done); // start fresh rather than from half a copy
                    throw SqliteException(SQLITE_IOERR, QStringLiteral("cannot copy ") + source + suffix);
                }
                // Listed only after a successful copy, so the clean-up above removes just what
                // this run wrote.
                copied << target + suffix;
            }
        });
        co_await job;
    } catch (const std::exception &e) {
        log::line(QStringLiteral("Local database carry-over skipped: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<> DatabaseHelper::_createDB(std::shared_ptr<LocalDatabase> db)
{
    co_await db->execute(QString::fromLatin1(local_schema::kCreateCompanies));
    for (const QString &index : local_schema::kCompanyIndexes)
        co_await db->execute(index);
}

// Every statement behind this can be repeated on a file that is already up to date.
QCoro::Task<> DatabaseHelper::_onOpen(std::shared_ptr<LocalDatabase> db)
{
    co_await _dropObsoleteLocalTables(db);
    co_await _ensureLocalAccountColumns(db);
}

QCoro::Task<> DatabaseHelper::_dropObsoleteLocalTables(std::shared_ptr<LocalDatabase> db)
{
    for (const QString &view : local_schema::kObsoleteViews)
        co_await db->execute(QString::fromUtf8("DROP VIEW IF EXISTS ") + view);
    for (const QString &table : local_schema::kObsoleteTables)
        co_await db->execute(QString::fromUtf8("DROP TABLE IF EXISTS ") + table);
}

QCoro::Task<> DatabaseHelper::_ensureLocalAccountColumns(std::shared_ptr<LocalDatabase> db)
{
    try {
        // SQLite has no "IF NOT EXISTS" for adding a column, so the error for a duplicate column
        // is the expected outcome on all but older files.
        co_await db->execute(QString::fromUtf8("ALTER TABLE companies ADD COLUMN account_id TEXT"));
    } catch (const SqliteException &) {
        // A current file has the column already.
    }
    // Comes after the column, which the index needs. If the column is missing for some other
    // reason, this statement fails and the open with it.
    co_await db->execute(
        QString::fromUtf8("CREATE INDEX IF NOT EXISTS idx_companies_account ON companies(account_id)"));
}

// Without a selected account it lists the companies of all accounts. rowid settles ties in
// created_at, which are common because a cloud refresh gives all its rows the same stamp.
QCoro::Task<SqlRows> DatabaseHelper::getAllCompanies()
{
    auto db = co_await database();
    const QString accountId = co_await selectedAccountId();
    if (!accountId.isEmpty())
        co_return co_await db->query(QString::fromUtf8("SELECT * FROM companies WHERE account_id = ? "
                                                       "ORDER BY created_at DESC, rowid DESC"),
                                     sqlValues(accountId));
    co_return co_await db->query(
        QString::fromUtf8("SELECT * FROM companies ORDER BY created_at DESC, rowid DESC"));
}

QCoro::Task<std::optional<SqlRow>> DatabaseHelper::getCompanyByGuid(QString guid)
{
    auto db = co_await database();
    co_return firstRow(co_await db->query(
        QString::fromUtf8("SELECT * FROM companies WHERE company_guid = ? LIMIT 1"), sqlValues(guid)));
}

QCoro::Task<std::optional<SqlRow>> DatabaseHelper::getSelectedCompanyByGuid()
{
    const QString guid = co_await selectedCompanyGuid();
    if (guid.isEmpty())
        co_return std::nullopt;
    co_return co_await getCompanyByGuid(guid);
}

// The flag is cleared on every row, whatever its account, and then set on one. The order matters,
// as the reverse would clear the new choice too. A guid that matches no row leaves no company
// flagged.
QCoro::Task<> DatabaseHelper::setSelectedCompany(QString guid)
{
    auto db = co_await database();
    QList<SqlStatement> statements;
    statements.append({QStringLiteral("UPDATE companies SET is_selected = 0"), QVariantList()});
    statements.append(
        {QStringLiteral("UPDATE companies SET is_selected = 1, updated_at = ? WHERE company_guid = ?"),
         QVariantList{local_time::nowIso(), guid}});
    co_await db->batch(statements);
}

QCoro::Task<> DatabaseHelper::saveCompanyBatch(std::vector<tally::Company> companies)
{
    auto db = co_await database();
    const QString accountId = co_await selectedAccountId();
    QList<SqlStatement> inserts;
    for (const tally::Company &company : companies) {
        Json map = company.toMap();
        // The selected account replaces an account_id the record brought along; with none selected
        // the record's own value stays.
        if (!accountId.isEmpty())
            map["account_id"] = accountId.toStdString();
        QStringList columns;
        QVariantList values;
        for (auto it = map.begin(); it != map.end(); ++it) {
            columns << json::qstr(it.key()); // the record's own fixed keys
            values << toSqlValue(it.value());
        }
        // Columns and values were gathered in the same pass, so the placeholders line up: three
        // members give "?, ?, ?". REPLACE deletes a conflicting row and inserts a new one, so
        // columns the record does not name fall back to their defaults.
        inserts.append({QStringLiteral("INSERT OR REPLACE INTO companies (%1) VALUES (%2)")
                            .arg(columns.join(QStringLiteral(", ")),
                                 QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                        values});
    }
    co_await db->batch(inserts);
}

// Rewrites the account's companies from the cloud's list and gives the guids that are no longer in
// it. With A, B and C stored and a list holding A and a nameless B, A is rewritten, B loses its
// row but is not reported, and C is returned. Rows of the returned companies in other tables are
// untouched here; purgeCompanyRows is the method that deletes those.
QCoro::Task<QStringList> DatabaseHelper::replaceCompaniesForSelectedAccountFromCloud(Json cloudCompanies)
{
    const QString accountId = co_await selectedAccountId();
    if (accountId.isEmpty())
        co_return QStringList();
    auto db = co_await database();
    const QString selectedGuid = co_await selectedCompanyGuid();
    const QString stamp = local_time::nowIso();

    QStringList local;
    // Read before the batch below, whose first statement deletes these rows.
    const SqlRows localRows = co_await db->query(
        QString::fromUtf8("SELECT company_guid FROM companies WHERE account_id = ?"), sqlValues(accountId));
    for (const SqlRow &row : localRows) {
        const QString guid = row.value(QStringLiteral("company_guid")).toString();
        if (!guid.isEmpty())
            local << guid;
    }

    QSet<QString> cloud;
    QList<SqlStatement> statements;
    statements.append(
        {QStringLiteral("DELETE FROM companies WHERE account_id = ?"), QVariantList{accountId}});
    const Json list = cloudCompanies.is_array() ? cloudCompanies : Json::array();
    for (const Json &map : list) {
        if (!map.is_object())
            continue;
        const QString guid = cloudText(map, "company_guid").value_or(QString());
        if (guid.isEmpty())
            continue;
        cloud.insert(guid); // present in the cloud even when the row is unusable
        const QString name = cloudText(map, "company_name").value_or(QString());
        if (name.isEmpty())
            continue;
        // The member "gsttin" is preferred, and "gstin" is used only when that one is absent or
        // null; an empty "gsttin" still counts as present.
        const QString gsttin = cloudText(map, "gsttin").value_or(cloudText(map, "gstin").value_or(QString()));
        // The stock valuation decides on this flag; the cloud writes it as 1/0 or true/false.
        const QString inventory =
            cloudText(map, "maintain_inventory").value_or(QString()).trimmed().toLower();
        // " True " and 1 both give 1; an absent member or another word gives 0.
        const qint64 maintainsInventory =
            inventory == QLatin1String("1") || inventory == QLatin1String("true");
        // The selection is worked out again from the selected guid, because the delete above took
        // the old flag with the row. created_at and updated_at share one stamp, so created_at
        // tells when the row was last written from the cloud.
        statements.append(
            {QStringLiteral("INSERT OR REPLACE INTO companies (company_guid, account_id, master_id, "
                            "alter_id, company_name, starting_from, ending_at, books_from, state, "
                            "country, gsttin, maintain_inventory, is_deleted, is_selected, created_at, "
                            "updated_at) VALUES (?, ?, 0, 0, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?)"),
             QVariantList{guid, cloudText(map, "account_id").value_or(accountId), name,
                          cloudText(map, "starting_from").value_or(QString()),
                          cloudText(map, "ending_at").value_or(QString()),
                          textOrNull(cloudText(map, "books_from")), textOrNull(cloudText(map, "state")),
                          textOrNull(cloudText(map, "country")), gsttin, maintainsInventory,
                          qint64(guid == selectedGuid ? 1 : 0), stamp, stamp}});
    }
    co_await db->batch(statements);

    QStringList gone;
    for (const QString &guid : local)
        if (!cloud.contains(guid))
            gone << guid;
    co_return gone;
}

// Deletes the company's rows from each table that has a company_guid column, found by looking at
// the file itself, so a new table needs no entry here. The companies table is among them. The
// result names only tables that lost rows, for example "vouchers×12".
QCoro::Task<QStringList> DatabaseHelper::purgeCompanyRows(QString guid)
{
    if (guid.trimmed().isEmpty())
        co_return QStringList();
    auto db = co_await database();
    QStringList result;
    const SqlRows tables = co_await db->query(QString::fromUtf8(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"));
    for (const SqlRow &table : tables) {
        const QString name = table.value(QStringLiteral("name")).toString();
        if (name.isEmpty())
            continue;
        // Names come from the file itself, so they are quoted, never trusted as plain text.
        const QString quoted = LocalDatabase::quoteIdentifier(name);
        bool hasGuid = false;
        const SqlRows columns = co_await db->query(QString::fromUtf8("PRAGMA table_info(%1)").arg(quoted));
        for (const SqlRow &column : columns)
            hasGuid = hasGuid ||
                      column.value(QString::fromUtf8("name")).toString() == QLatin1String("company_guid");
        if (!hasGuid)
            continue;
        const qint64 deleted = co_await db->execute(
            QString::fromUtf8("DELETE FROM %1 WHERE company_guid = ?").arg(quoted), sqlValues(guid));
        if (deleted > 0)
            result << name + QStringLiteral("×") + QString::number(deleted);
    }
    co_return result;
}

// Claims only the companies with no account yet; those that belong to another account keep it.
QCoro::Task<> DatabaseHelper::attachLegacyCompaniesToAccount(QString accountId)
{
    if (accountId.isEmpty())
        co_return;
    auto db = co_await database();
    co_await db->execute(QString::fromUtf8("UPDATE companies SET account_id = ? "
                                           "WHERE account_id IS NULL OR account_id = ''"),
                         sqlValues(accountId));
}

// The promise is started but not finished, which is what keeps callers of database() waiting. Each
// call must be paired with releaseOpens, or those callers wait forever.
std::shared_ptr<QPromise<void>> DatabaseHelper::holdOpens()
{
    auto hold = std::make_shared<QPromise<void>>();
    hold->start();
    m_closing = hold;
    return hold;
}

void DatabaseHelper::releaseOpens(const std::shared_ptr<QPromise<void>> &hold)
{
    // Cleared before finish(), so a caller woken by it finds no hold and leaves its loop. The
    // comparison keeps an earlier close from removing the hold of a later one.
    if (m_closing == hold)
        m_closing.reset();
    hold->finish();
}

QCoro::Task<> DatabaseHelper::closeDatabase()
{
    const auto hold = holdOpens();
    // A guard, so that opens are released even when closing the handle throws.
    const auto release = qScopeGuard([this, hold] { releaseOpens(hold); });
    co_await closeHandle();
}

QCoro::Task<> DatabaseHelper::closeHandle()
{
    ++m_generation; // an open still running closes its own handle when it ends
    // Taken out of the member before the first wait, so an overlapping close finds null and does
    // not close the same handle twice.
    auto db = std::exchange(m_db, nullptr);
    if (m_opening) {
        const auto opening = *m_opening;
        m_opening.reset();
        try {
            // Waits for the running open to notice the raised generation and close its handle. Its
            // exception is the expected answer here and is meant for the callers of database().
            co_await opening;
        } catch (const std::exception &) {
        }
    }
    if (db)
        co_await db->close();
}

// Closes the handle and deletes the database files; the next database() call creates a fresh one.
// It uses closeHandle and not closeDatabase, whose own hold would end before the files are gone
// and let a caller open a file about to be deleted.
QCoro::Task<> DatabaseHelper::resetLocalData()
{
    const auto hold = holdOpens();
    const auto release = qScopeGuard([this, hold] { releaseOpens(hold); });
    co_await closeHandle();
    const QString path = co_await databaseFilePath();
    auto job = SqliteWorker::instance().run([path]() {
        for (const QString &suffix : kFileSuffixes) {
            QFile file(path + suffix);
            // A companion that does not exist is passed over. The first file that cannot be
            // deleted ends the loop, and the exception reaches the caller through the wait below.
            if (file.exists() && !file.remove())
                throw SqliteException(
                    SQLITE_IOERR,
                    QStringLiteral("cannot delete %1: %2").arg(path + suffix, file.errorString()));
        }
    });
    co_await job;
}

} // namespace zuvo
