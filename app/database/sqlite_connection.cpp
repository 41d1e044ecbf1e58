/*
 * Runs SQL on one SQLite handle and turns every failed prepare, bind or step into a
 * SqliteException. Reads and single statements go through forEachRow, which prepares, checks the
 * number of values, binds, steps and hands each row to a callback; query, queryJson,
 * forEachJsonRow and execute are built on it. Bulk writes take a second path, executeForEachRow,
 * which prepares once and steps once for each row of a page. The handle m_db is shared by all of
 * them and is null after close, which both paths check first. Statements are finalized by a scope
 * object, so an exception from a callback leaks nothing.
 */
#include "database/sqlite_connection.h"

#include "database/sqlite_exception.h"

#include <algorithm>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <vector>

namespace zuvo {

namespace {

// Owns one prepared statement for a scope. A failed prepare leaves the pointer null, and
// sqlite3_finalize accepts null, so the destructor needs no check. The constructor keeps the code
// instead of throwing, so that the caller can report it with the SQL.
class Statement
{
public:
    Statement(sqlite3 *db, const QString &sql)
    {
        const QByteArray text = sql.toUtf8();
        m_code = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &m_stmt, nullptr);
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    sqlite3_stmt *get() const { return m_stmt; }
    int prepareCode() const { return m_code; }

private:
    sqlite3_stmt *m_stmt = nullptr;
    int m_code = SQLITE_OK;
};

// Binds by the variant's stored type, without guessing from its content: the text "12" stays text.
// In Qt 6 a variant holding a null QString is not itself null, so it is bound as an empty text;
// pass an empty QVariant to store NULL.
int bindValue(sqlite3_stmt *stmt, int index, const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return sqlite3_bind_null(stmt, index);
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
        return sqlite3_bind_int64(stmt, index, value.toLongLong());
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        // SQLite integers are signed 64-bit, so a value above 9223372036854775807 is stored as the
        // negative number with the same bits: 18446744073709551615 becomes -1.
        return sqlite3_bind_int64(stmt, index, qint64(value.toULongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(stmt, index, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes during the call. The local array is gone
        // before the statement is stepped, so a static binding would leave a dangling pointer.
        return sqlite3_bind_blob64(stmt, index, bytes.constData(), sqlite3_uint64(bytes.size()),
                                   SQLITE_TRANSIENT);
    }
    case QMetaType::QString: {
        const QByteArray text = value.toString().toUtf8();
        return sqlite3_bind_text64(stmt, index, text.constData(), sqlite3_uint64(text.size()),
                                   SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    default:
        return SQLITE_MISMATCH;
    }
}

QVariant columnValue(sqlite3_stmt *stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant::fromValue<qint64>(sqlite3_column_int64(stmt, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt, column);
    case SQLITE_TEXT:
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, column)),
                                 sqlite3_column_bytes(stmt, column));
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, column)),
                          sqlite3_column_bytes(stmt, column));
    default:
        return QVariant();
    }
}

Json columnJson(sqlite3_stmt *stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return std::int64_t(sqlite3_column_int64(stmt, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt, column);
    case SQLITE_NULL:
        return nullptr;
    default: // text, and a blob as its bytes
        return std::string(reinterpret_cast<const char *>(sqlite3_column_text(stmt, column)),
                           size_t(sqlite3_column_bytes(stmt, column)));
    }
}

} // namespace

SqliteConnection::SqliteConnection(const QString &path) : m_path(path)
{
    const QByteArray file = path.toUtf8();
    // A connection is used by one thread at a time (its worker's), so SQLite's lock around every
    // call, taken for each bound value and step of a large fill, guards nothing.
    const int code = sqlite3_open_v2(
        file.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // SQLite usually hands back a handle even when the open fails, and it holds the message. The
    // text is copied out first and the handle closed here, because the destructor does not run for
    // an object whose constructor throws.
    if (code != SQLITE_OK) {
        const QString message =
            m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(code));
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        throw SqliteException(code, QStringLiteral("open failed: ") + message);
    }
    // From here on codes carry their detail: a broken UNIQUE rule gives 2067 instead of 19. Code
    // that tests for the general kind must mask the low byte, as 2067 & 0xff is 19.
    sqlite3_extended_result_codes(m_db, 1);
    // A lock held by another connection is waited for up to 5000 ms before the call fails as busy.
    sqlite3_busy_timeout(m_db, 5000);
}

SqliteConnection::~SqliteConnection()
{
    close();
}

void SqliteConnection::close()
{
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

// The message belongs to the handle's latest call, so it is read here before unwinding finalizes
// the statement. The context passed in is the SQL with its placeholders, not the bound values.
void SqliteConnection::fail(int code, const QString &context) const
{
    const QString message =
        m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(code));
    throw SqliteException(code, message + QStringLiteral(" (") + context + QLatin1Char(')'));
}

void SqliteConnection::forEachRow(const QString &sql, const QVariantList &params,
                                  const std::function<void(sqlite3_stmt *, int)> &onRow)
{
    if (!m_db)
        throw SqliteException(SQLITE_MISUSE, QStringLiteral("database is closed"));
    Statement stmt(m_db, sql);
    if (stmt.prepareCode() != SQLITE_OK)
        fail(stmt.prepareCode(), sql);
    if (!stmt.get())
        return; // only white space or a comment
    // SQLite reads an unbound parameter as NULL, so a list that is too short would otherwise run
    // with wrong data. The count is the highest parameter index: a statement using ?1 twice needs
    // one value.
    if (sqlite3_bind_parameter_count(stmt.get()) != params.size())
        throw SqliteException(SQLITE_RANGE, QStringLiteral("wrong number of bound values (%1)").arg(sql));
    for (int i = 0; i < params.size(); ++i) {
        // Parameters are numbered from 1, the list from 0.
        const int code = bindValue(stmt.get(), i + 1, params.at(i));
        if (code != SQLITE_OK)
            fail(code, sql);
    }
    const int columns = sqlite3_column_count(stmt.get());
    for (;;) {
        const int code = sqlite3_step(stmt.get());
        if (code == SQLITE_DONE)
            break;
        if (code != SQLITE_ROW)
            fail(code, sql);
        onRow(stmt.get(), columns);
    }
}

// Rows are maps sorted by column name, so the statement's column order is lost; use queryJson
// where it matters. Of two columns with one name the later value stays.
SqlRows SqliteConnection::query(const QString &sql, const QVariantList &params)
{
    SqlRows rows;
    forEachRow(sql, params, [&](sqlite3_stmt *stmt, int columns) {
        SqlRow row;
        for (int c = 0; c < columns; ++c)
            row.insert(QString::fromUtf8(sqlite3_column_name(stmt, c)), columnValue(stmt, c));
        rows.append(std::move(row));
    });
    return rows;
}

Json SqliteConnection::queryJson(const QString &sql, const QVariantList &params)
{
    Json rows = Json::array();
    forEachJsonRow(sql, params, [&rows](Json &&row) { rows.push_back(std::move(row)); });
    return rows;
}

void SqliteConnection::forEachJsonRow(const QString &sql, const QVariantList &params,
                                      const std::function<void(Json &&)> &onRow)
{
    // Column names are read once per statement; a repeated name is one member, holding the last
    // column's value in the first one's place, as assigning by name would leave it.
    std::vector<std::string> names;
    // Maps a column to its member. Columns id, name, id give names {id, name} and memberOf {0, 1,
    // 0}; a row 5, x, 7 then becomes id 7, name x.
    std::vector<size_t> memberOf;
    forEachRow(sql, params, [&](sqlite3_stmt *stmt, int columns) {
        // True on the first row only, when memberOf is still empty; a result without rows never
        // reads the names.
        if (memberOf.size() != size_t(columns)) {
            for (int c = 0; c < columns; ++c) {
                const std::string name = sqlite3_column_name(stmt, c);
                const auto seen = std::find(names.begin(), names.end(), name);
                memberOf.push_back(size_t(seen - names.begin()));
                if (seen == names.end())
                    names.push_back(name);
            }
        }
        Json row = Json::object();
        auto &members = row.get_ref<Json::object_t &>();
        members.reserve(names.size());
        for (int c = 0; c < columns; ++c) {
            const size_t member = memberOf[size_t(c)];
            // New members are numbered in column order, so a name's first appearance is exactly
            // the next free place; a lower number means a repeat, which overwrites.
            if (member == members.size())
                members.emplace_back(names[member], columnJson(stmt, c));
            else
                (members.begin() + std::ptrdiff_t(member))->second = columnJson(stmt, c);
        }
        onRow(std::move(row));
    });
}

qint64 SqliteConnection::execute(const QString &sql, const QVariantList &params)
{
    // Throws on a closed connection, so the line below gets an open handle. Its count is that of
    // the latest completed INSERT, UPDATE or DELETE, and has meaning after those.
    query(sql, params);
    return sqlite3_changes64(m_db);
}

namespace {

// A page's cell bound as the books copy stores it; a text is bound in place, so the page must
// outlive the step.
int bindCell(sqlite3_stmt *stmt, int index, const BooksPage &page, const BooksPage::Cell &cell)
{
    switch (cell.kind) {
    case BooksPage::Kind::integer:
        return sqlite3_bind_int64(stmt, index, cell.integer);
    case BooksPage::Kind::real:
        return sqlite3_bind_double(stmt, index, cell.real);
    case BooksPage::Kind::text: {
        const std::string_view text = page.text(cell);
        return sqlite3_bind_text64(stmt, index, text.data(), sqlite3_uint64(text.size()), SQLITE_STATIC,
                                   SQLITE_UTF8);
    }
    case BooksPage::Kind::null:
        break;
    }
    return sqlite3_bind_null(stmt, index);
}

} // namespace

// Opens no transaction itself. If a row fails, the rows before it stay written unless the caller
// wrapped the call in transaction(), which also spares a commit for each row.
qint64 SqliteConnection::executeForEachRow(const QString &sql, const BooksPage &page,
                                           const std::vector<int> &columns, const std::vector<qint64> *last)
{
    if (!m_db)
        throw SqliteException(SQLITE_MISUSE, QStringLiteral("database is closed"));
    Statement stmt(m_db, sql);
    if (stmt.prepareCode() != SQLITE_OK)
        fail(stmt.prepareCode(), sql);
    // Also the index of the extra parameter: columns {2, -1, 0} with `last` make 4, filled from
    // cell 2, NULL, cell 0 and the row's entry of `last`.
    const int bound = int(columns.size()) + (last ? 1 : 0);
    if (!stmt.get() || sqlite3_bind_parameter_count(stmt.get()) != bound ||
        (last && last->size() != page.rowCount()))
        throw SqliteException(SQLITE_RANGE, QStringLiteral("wrong number of bound values (%1)").arg(sql));
    qint64 changed = 0;
    const size_t rows = page.rowCount();
    for (size_t row = 0; row < rows; ++row) {
        for (size_t c = 0; c < columns.size(); ++c) {
            const int code = columns[c] < 0
                                 ? sqlite3_bind_null(stmt.get(), int(c) + 1)
                                 : bindCell(stmt.get(), int(c) + 1, page, page.cell(row, size_t(columns[c])));
            if (code != SQLITE_OK)
                fail(code, sql);
        }
        if (last) {
            const int code = sqlite3_bind_int64(stmt.get(), bound, (*last)[row]);
            if (code != SQLITE_OK)
                fail(code, sql);
        }
        const int code = sqlite3_step(stmt.get());
        if (code != SQLITE_DONE && code != SQLITE_ROW)
            fail(code, sql);
        changed += sqlite3_changes64(m_db);
        // A stepped statement must be reset before it can be bound again. Reset keeps the old
        // bindings, which is why the loop binds each parameter anew, NULLs included.
        sqlite3_reset(stmt.get());
    }
    return changed;
}

void SqliteConnection::setStopCheck(std::function<bool()> stop)
{
    m_stop = std::move(stop);
    if (!m_db)
        return;
    const auto ask = [](void *self) -> int {
        return static_cast<SqliteConnection *>(self)->m_stop() ? 1 : 0;
    };
    // SQLite calls back about every 1000 virtual machine instructions, and a non-zero answer ends
    // the statement as interrupted. No handler is set for an empty check, since calling an empty
    // std::function throws. The plus turns the lambda into the plain function pointer that C
    // needs.
    sqlite3_progress_handler(m_db, 1000, m_stop ? +ask : nullptr, this);
}

int SqliteConnection::userVersion()
{
    const SqlRows rows = query(QStringLiteral("PRAGMA user_version"));
    // A new file reports 0, so 0 also means that no version was stored yet.
    return rows.isEmpty() ? 0 : rows.first().value(QStringLiteral("user_version")).toInt();
}

void SqliteConnection::setUserVersion(int version)
{
    // PRAGMA takes no bound values; the version is an integer of ours.
    execute(QStringLiteral("PRAGMA user_version = %1").arg(version));
}

void SqliteConnection::rollbackQuietly()
{
    // SQLite may already have rolled back by itself, after a full disk for example; autocommit is
    // then on again and ROLLBACK would fail. The result is ignored so that transaction() rethrows
    // the first error.
    if (m_db && !sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

} // namespace zuvo
