/*
 * Writes rows into a company's cloud tables and replaces child rows by deleting the stored ones
 * first. insert() chooses between COPY and multi-row INSERT statements, and both use CloudDatabase
 * calls that hand a failure back instead of throwing it. A refusal can therefore narrow the write
 * from COPY chunk to batch to single row, until only the bad rows count as lost. A lost connection
 * breaks off that descent with an exception naming the table. replaceChildren() runs
 * deleteWhereIn() before insert() and, in a fresh copy, first asks the database which parents can
 * have stored rows at all.
 */
#include "services/cloud/cloud_batch_writer.h"

#include "services/cloud/cloud_db_exception.h"
#include "utils/log.h"
#include "utils/sync_threads.h"

#include <QCoroFuture>
#include <QHash>
#include <QSet>
#include <QtConcurrent>
#include <memory>

namespace zuvo {

namespace {
// GUIDs a delete binds: well under the 65,535 a statement may carry, and small enough that the
// server plans each list quickly (a list of 30,000 took it ten times as long as three of 10,000).
constexpr int kDeleteChunk = 10000;
// Counts per retried batch, since each retry starts with a new result: a second refused batch logs
// up to five rows of its own.
constexpr int kLoggedRowErrors = 5;

// A lost connection ends the whole write; the error says which table it was writing.
[[noreturn]] void rethrowConnectionLoss(std::exception_ptr failure, const QString &table)
{
    // Rethrowing is the only way to read what an exception_ptr holds. The pointer must not be
    // null; callers ensure that by asking _isConnectionError() first, which answers false for
    // null.
    try {
        std::rethrow_exception(failure);
    } catch (const CloudDbException &e) {
        // The SQL state is carried over, so callers can still tell failures apart by code. An
        // exception of another type is not caught here and leaves unchanged, so the function never
        // returns either way.
        throw CloudDbException(QStringLiteral("Lost the cloud database connection while writing ") + table +
                                   QStringLiteral(": ") + e.message(),
                               e.sqlState());
    }
}

QString tagOf(const CloudInsertSpec &spec)
{
    return spec.tag.isEmpty() ? QStringLiteral("[cloud ") + spec.table + QStringLiteral("] ") : spec.tag;
}

// done is the position reached in the rows, not the number stored: rows lost in earlier batches
// are included. A refused batch gets no such line, so the numbers can jump.
void logWritten(const QString &tag, const CloudInsertSpec &spec, int done, int total)
{
    if (spec.progressLines)
        log::line(tag + QStringLiteral("inserted ") + QString::number(done) + QLatin1Char('/') +
                  QString::number(total) + QLatin1Char(' ') + CloudText::localStamp());
}
} // namespace

QString CloudBatchWriter::placeholders(int rows, int columns)
{
    QString out;
    // Seven characters per placeholder are only a first estimate of the length; the string still
    // grows if the numbers get longer.
    out.reserve(rows * columns * 7);
    int k = 1;
    for (int r = 0; r < rows; ++r) {
        if (r)
            out += QStringLiteral(", ");
        out += QLatin1Char('(');
        // k is not reset at a new row, because PostgreSQL numbers parameters across the whole
        // statement. With three columns the second row starts at $4.
        for (int c = 0; c < columns; ++c, ++k) {
            if (c)
                out += QStringLiteral(", ");
            out += QLatin1Char('$') + QString::number(k);
        }
        out += QLatin1Char(')');
    }
    return out;
}

QString CloudBatchWriter::insertStatement(const QString &schema, const CloudInsertSpec &spec, int rows)
{
    QStringList names;
    // Names are taken in the order of spec.columns, and bind() and copyRows() walk the same list.
    // A different order in one of them would put values into the wrong columns.
    for (const auto &c : spec.columns)
        names << c.name;
    QString sql = QStringLiteral("INSERT INTO ") + schema + QLatin1Char('.') + spec.table +
                  QStringLiteral(" (") + names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES ") +
                  placeholders(rows, int(spec.columns.size()));
    // The conflict clause goes into the statement as plain text and gets no parameters, so it must
    // be complete SQL by itself.
    if (!spec.conflict.isEmpty())
        sql += QLatin1Char(' ') + spec.conflict;
    return sql;
}

// Returns exactly one value per column, in column order, whatever the row holds. The parameter
// count therefore always fits the placeholders of insertStatement().
std::vector<CloudValue> CloudBatchWriter::bind(const CloudInsertSpec &spec, const CloudRow &row)
{
    std::vector<CloudValue> values;
    values.reserve(spec.columns.size());
    for (const auto &c : spec.columns) {
        CloudValue v = row.value(c.name);
        if (c.integerRule)
            v = CloudValue(CloudText::parseInt(v));
        // The null test comes after the integer rule, so a value that parses to null gets the
        // column's fallback just as a missing one does.
        values.push_back(v.isNull() ? c.fallback : std::move(v));
    }
    return values;
}

namespace {

// One multi-row INSERT of the rows from offset on; the shape every full batch repeats is prepared.
PgStatement bindBatch(const QString &schema, const CloudInsertSpec &spec, const std::vector<CloudRow> &rows,
                      int offset, const QString &fullBatch)
{
    // Only the last batch can be shorter. With 250 rows and a batch size of 100, offset 200 gives
    // n = 50, so that batch gets its own statement text and is not prepared.
    const int n = std::min(spec.batchSize, int(rows.size()) - offset);
    PgStatement statement;
    statement.prepared = n == spec.batchSize;
    // fullBatch may be empty when the write has fewer rows than one batch; then n is below the
    // batch size and the text is not used.
    statement.sql = statement.prepared ? fullBatch : CloudBatchWriter::insertStatement(schema, spec, n);
    statement.params.reserve(size_t(n) * spec.columns.size());
    for (int i = 0; i < n; ++i) {
        // Values are appended row after row, the order in which placeholders() numbers them.
        std::vector<CloudValue> values = CloudBatchWriter::bind(spec, rows[size_t(offset + i)]);
        for (auto &v : values)
            statement.params.push_back(std::move(v));
    }
    statement.encode();
    return statement;
}

// One row at a time, so the rows that are fine are still stored. offset: of the batch's first row.
QCoro::Task<CloudWriteResult> retryRowByRow(CloudDatabase &db, QString schema, CloudInsertSpec spec,
                                            std::vector<CloudRow> batch, int offset)
{
    // The parameters other than db are held by value because a coroutine can outlive its caller's
    // temporaries while it is suspended. The database itself must stay alive until the task is
    // done.
    const QString tag = tagOf(spec);
    const QString single = CloudBatchWriter::insertStatement(schema, spec, 1);
    std::vector<PgStatement> statements;
    statements.reserve(batch.size());
    // Each row has the same one-row statement text, so it can be prepared once and reused through
    // the pipeline.
    for (const CloudRow &row : batch)
        statements.push_back({single, CloudBatchWriter::bind(spec, row), true, std::nullopt});
    const std::vector<PgOutcome> outcomes = co_await db.execPipeline(std::move(statements));
    CloudWriteResult result;
    for (size_t i = 0; i < outcomes.size(); ++i) {
        // Outcomes come in the order of the statements, so index i is also the row's place in the
        // batch, and offset + i its place in the rows the caller was writing.
        const PgOutcome &outcome = outcomes[i];
        if (outcome.ok()) {
            ++result.written;
            continue;
        }
        // Checked before the row is counted: with the connection gone the row was not refused for
        // its content, and calling it lost would hide that the whole write has stopped.
        if (CloudDatabase::_isConnectionError(outcome.failure))
            rethrowConnectionLoss(outcome.failure, spec.table);
        const QString text = log::errorText(outcome.failure);
        if (result.lost < kLoggedRowErrors)
            log::line(tag + QStringLiteral("row @") + QString::number(offset + int(i)) +
                      QStringLiteral(" lost: ") + text);
        // Three limits apply: up to five rows are logged, up to ten texts are kept for the caller,
        // and lost counts every refused row.
        if (result.errors.size() < 10)
            result.errors << text;
        ++result.lost;
    }
    co_return result;
}

QCoro::Task<CloudWriteResult> insertByStatements(CloudDatabase &db, CompanySchema schema,
                                                 CloudInsertSpec spec, std::vector<CloudRow> rows);

// 23505 is PostgreSQL's SQLSTATE for a unique violation. The code is compared instead of the
// message, whose wording depends on the server's language.
bool isUniqueViolation(const std::exception_ptr &failure)
{
    return CloudDbException::sqlStateOf(failure) == QLatin1String("23505");
}

// Insert batches per COPY: a refused COPY is written again by statements, batch by batch.
constexpr int kBatchesPerCopy = 10;

// COPY's text form of one value: NULL as \N, and the four characters COPY reads as marks escaped.
void appendCopyValue(QByteArray &out, const CloudValue &value)
{
    if (value.isNull()) {
        out += "\\N";
        return;
    }
    // Remembers where this value starts, so that the escaping below touches neither earlier
    // columns nor the separators between them.
    const qsizetype at = out.size();
    value.appendParam(out);
    if (!value.isText())
        return; // digits, a sign, a point, NaN or Infinity: nothing to escape
    // Counting first spares the usual text, which has no marks, a second copy. The count also
    // gives the exact size to reserve, as each mark grows by one byte.
    qsizetype marks = 0;
    for (qsizetype i = at; i < out.size(); ++i) {
        const char c = out[i];
        marks += c == '\\' || c == '\n' || c == '\r' || c == '\t';
    }
    if (marks == 0)
        return;
    // The raw text is cut off and written again with escapes. An a, a tab and a b are 3 bytes with
    // 1 mark and become 4 bytes. A text that really reads \N gets its backslash doubled and so is
    // not taken for NULL.
    const QByteArray text = out.mid(at);
    out.truncate(at);
    out.reserve(at + text.size() + marks);
    for (const char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += c;
        }
    }
}

// Rows [offset, offset + n) in COPY's text form: the values the statements would bind, each escaped.
QByteArray copyRows(const CloudInsertSpec &spec, const std::vector<CloudRow> &rows, int offset, int n)
{
    QByteArray out;
    out.reserve(qsizetype(n) * qsizetype(spec.columns.size()) * 12);
    // Declared outside the loops because cell may point at it until the value has been appended.
    CloudValue parsed;
    for (int i = 0; i < n; ++i) {
        const CloudRow &row = rows[size_t(offset + i)];
        for (size_t c = 0; c < spec.columns.size(); ++c) {
            const CloudColumn &column = spec.columns[c];
            if (c)
                out += '\t';
            // As bind() does, without copying the row's values.
            const CloudValue *cell = row.find(column.name);
            // An absent cell goes through the integer rule as a null value, and the result is
            // tested for null again below, so both write paths store the same thing.
            if (column.integerRule) {
                parsed = CloudValue(CloudText::parseInt(cell ? *cell : CloudValue()));
                cell = &parsed;
            }
            appendCopyValue(out, !cell || cell->isNull() ? column.fallback : *cell);
        }
        // Each row ends in a newline, the last one too, so the text of a chunk is complete by
        // itself.
        out += '\n';
    }
    return out;
}

// The rows of one write by COPY, shared with the sync's thread that turns them into text.
struct CopyInput
{
    // A copy of the caller's spec, so the text can be made without reaching into the coroutine's
    // own variables.
    CloudInsertSpec spec;
    // Neither side changes the rows once they are shared, which is what lets the pool thread and
    // the coroutine read them at the same time.
    std::vector<CloudRow> rows;
};

// Takes the shared pointer by value: the task owns a share of the rows, so they stay alive even if
// the write ends before the task has run.
QByteArray copyInputRows(std::shared_ptr<const CopyInput> input, int offset, int n)
{
    return copyRows(input->spec, input->rows, offset, n);
}

// The text of rows [offset, offset + n), made on the sync's thread: the writer only sends it.
QFuture<QByteArray> copyRowsAhead(std::shared_ptr<const CopyInput> input, int offset, int n)
{
    return QtConcurrent::task(&copyInputRows)
        .withArguments(std::move(input), offset, n)
        .onThreadPool(SyncThreads::pool())
        .withPriority(SyncThreads::kWaitedFor)
        .spawn();
}

// The rows' many small allocations are freed on the sync's thread too, not on the writer's.
void freeOffThread(std::shared_ptr<const CopyInput> input)
{
    SyncThreads::pool().start([input = std::move(input)]() mutable { input.reset(); },
                              SyncThreads::kWaitedFor);
}

// Into a fresh copy rows of a plain insert go by COPY, which the server takes several times faster
// than the same rows as statements. A COPY refused is written again by statements, so a bad row
// still costs only itself. Each chunk's text is made while the one before is sent.
QCoro::Task<CloudWriteResult> insertByCopy(CloudDatabase &db, CompanySchema schema, CloudInsertSpec spec,
                                           std::vector<CloudRow> rows)
{
    CloudWriteResult result;
    const QString tag = tagOf(spec);
    // Read before the rows are moved into the shared input, after which the vector would no longer
    // give the count.
    const int total = int(rows.size());
    // With the default batch size of 100 a chunk is 1,000 rows, so 2,500 rows go out as COPYs of
    // 1,000, 1,000 and 500.
    const int chunk = spec.batchSize * kBatchesPerCopy;
    QStringList names;
    for (const auto &c : spec.columns)
        names << c.name;
    const QString sql = QStringLiteral("COPY ") + schema.table(spec.table) + QStringLiteral(" (") +
                        names.join(QStringLiteral(", ")) + QStringLiteral(") FROM STDIN");
    const auto input = std::make_shared<const CopyInput>(CopyInput{spec, std::move(rows)});
    // The first chunk has no earlier one to overlap with, so its text is simply waited for. From
    // then on the text is one chunk ahead of the sending, which keeps at most two chunks of text
    // in memory.
    QFuture<QByteArray> ahead = copyRowsAhead(input, 0, std::min(chunk, total));
    QByteArray text = co_await ahead;
    std::exception_ptr failure;
    for (int offset = 0; offset < total && !failure; offset += chunk) {
        const int n = std::min(chunk, total - offset);
        // Started before the COPY below is awaited; after it, making the text and sending would
        // run one after the other.
        if (offset + n < total)
            ahead = copyRowsAhead(input, offset + n, std::min(chunk, total - offset - n));
        QByteArray sending = std::move(text);
        const PgOutcome outcome = co_await db.execCopy(sql, std::move(sending));
        try {
            if (outcome.ok()) {
                result.written += n;
                logWritten(tag, spec, offset + n, total);
            } else {
                if (CloudDatabase::_isConnectionError(outcome.failure))
                    rethrowConnectionLoss(outcome.failure, spec.table);
                // A repeat of a row already there is what the statements' conflict clause is for.
                const bool repeat = spec.newInFreshCopy && isUniqueViolation(outcome.failure);
                log::line(tag + QStringLiteral("copy @") + QString::number(offset) +
                          (repeat ? QStringLiteral(": a row already there") : QStringLiteral(" ERR: ")) +
                          (repeat ? QString() : log::errorText(outcome.failure)) +
                          QStringLiteral(" → written by statements"));
                std::vector<CloudRow> part(input->rows.begin() + offset, input->rows.begin() + offset + n);
                CloudInsertSpec statements = spec;
                // Progress lines are switched off because the inner write would count within this
                // part, not within the whole. Its batch and row offsets in the log likewise start
                // at the beginning of the part.
                statements.progressLines = false;
                result += co_await insertByStatements(db, schema, std::move(statements), std::move(part));
            }
        } catch (...) {
            // Kept instead of thrown on, so that the loop ends and the shared rows are handed over
            // for freeing before the caller sees the error. Text still being made is not waited
            // for; its task holds its own share of the rows.
            failure = std::current_exception();
        }
        if (!failure && offset + n < total)
            text = co_await ahead;
    }
    freeOffThread(input);
    if (failure)
        std::rethrow_exception(failure);
    co_return result;
}

QCoro::Task<CloudWriteResult> insertByStatements(CloudDatabase &db, CompanySchema schema,
                                                 CloudInsertSpec spec, std::vector<CloudRow> rows)
{
    CloudWriteResult result;
    const QString tag = tagOf(spec);
    const int total = int(rows.size());
    if (total == 0)
        co_return result;
    // Built once and reused, so every full batch has identical text, as a prepared statement
    // needs. Without a full batch there is nothing to build.
    const QString fullBatch = total >= spec.batchSize
                                  ? CloudBatchWriter::insertStatement(schema.name(), spec, spec.batchSize)
                                  : QString();
    // Batches go out one after the other, as each outcome decides what comes next (a refused batch
    // is retried row by row before the next batch); the next batch is bound while one runs.
    std::vector<PgStatement> current{bindBatch(schema.name(), spec, rows, 0, fullBatch)};
    QCoro::Task<std::vector<PgOutcome>> running = db.execPipeline(std::move(current));
    for (int offset = 0; offset < total; offset += spec.batchSize) {
        const int n = std::min(spec.batchSize, total - offset);
        // Binding copies the values out of the rows, so the next statement does not depend on what
        // happens to the current batch.
        std::vector<PgStatement> next;
        if (offset + n < total)
            next.push_back(bindBatch(schema.name(), spec, rows, offset + n, fullBatch));
        const std::vector<PgOutcome> outcomes = co_await running;
        // Each pipeline here carries a single statement and execPipeline() returns one outcome per
        // statement, so front() exists.
        const PgOutcome &outcome = outcomes.front();
        if (outcome.ok()) {
            result.written += n;
            logWritten(tag, spec, offset + n, total);
        } else {
            if (CloudDatabase::_isConnectionError(outcome.failure))
                rethrowConnectionLoss(outcome.failure,
                                      spec.table); // the rest cannot be written either: the caller must know
            log::line(tag + QStringLiteral("batch @") + QString::number(offset) + QStringLiteral(" ERR: ") +
                      log::errorText(outcome.failure));
            // A refused multi-row INSERT stores nothing, so all n rows can be sent again without
            // doubling one. With 250 rows and one bad row in the second batch, 100 + 99 + 50 = 249
            // are written and 1 is lost.
            std::vector<CloudRow> batch(rows.begin() + offset, rows.begin() + offset + n);
            const CloudWriteResult retried =
                co_await retryRowByRow(db, schema.name(), spec, std::move(batch), offset);
            result += retried;
            log::line(tag + QStringLiteral("batch @") + QString::number(offset) +
                      QStringLiteral(" retried row by row: ") + QString::number(retried.lost) +
                      QStringLiteral(" of ") + QString::number(n) + QStringLiteral(" rows lost"));
        }
        // An empty next means this was the last batch, and nothing is left to await.
        if (next.empty())
            break;
        running = db.execPipeline(std::move(next));
    }
    co_return result;
}

} // namespace

QCoro::Task<CloudWriteResult> CloudBatchWriter::insert(CloudDatabase &db, CompanySchema schema,
                                                       CloudInsertSpec spec, std::vector<CloudRow> rows)
{
    if (rows.empty())
        co_return CloudWriteResult();
    // COPY has no conflict clause, so a spec that carries one may take this way only if its rows
    // are declared new in a fresh copy.
    if ((spec.conflict.isEmpty() || spec.newInFreshCopy) && db.writesAsFresh(schema))
        co_return co_await insertByCopy(db, std::move(schema), std::move(spec), std::move(rows));
    co_return co_await insertByStatements(db, std::move(schema), std::move(spec), std::move(rows));
}

QCoro::Task<CloudWriteResult>
CloudBatchWriter::replaceChildren(CloudDatabase &db, CompanySchema schema, CloudInsertSpec spec,
                                  QString parentColumn, std::vector<CloudRow> rows, QStringList parentGuids,
                                  ChildLines lines,
                                  std::function<void(const std::vector<CloudRow> &)> beforeInsert)
{
    // Includes parents that were given but have no rows: their stored children go and nothing
    // replaces them. With no parent named at all, nothing is deleted or inserted, even if rows
    // were passed.
    const QStringList parents = withParentsOf(parentGuids, rows, parentColumn);
    if (parents.isEmpty())
        co_return CloudWriteResult();
    const bool logged = !lines.parents.isEmpty();
    // A fresh copy holds child rows only of the parents written into it before: a delete of any other
    // would match nothing, and on a large table each one still costs a probe per parent.
    const bool fresh = db.writesAsFresh(schema);
    // Asked before the parents are noted below. The other way round, all of them would come back
    // as written and the saving would be gone.
    const QStringList stored = fresh ? db.withChildrenWritten(schema.name(), spec.table, parents) : parents;
    // Noted before the insert has succeeded. If it fails, the cost is at most a delete that
    // matches nothing, whereas a missing note could leave old rows beside new ones.
    if (fresh)
        db.noteChildrenWritten(schema.name(), spec.table, parents);
    if (!stored.isEmpty()) {
        if (logged)
            log::line(spec.tag + QStringLiteral("DELETE ") + QString::number(stored.size()) +
                      QLatin1Char(' ') + lines.parents + QLatin1Char(' ') + CloudText::localStamp());
        // $X1 stands for the first extra parameter; deleteWhereIn() puts in the real number, which
        // depends on how many values a chunk lists.
        QString condition;
        std::vector<CloudValue> company;
        if (spec.parentIndexByCompany) {
            condition = QStringLiteral("company_guid = $X1");
            company.emplace_back(schema.companyGuid());
        }
        // Must finish before the insert, or it would remove the new rows as well. If it fails the
        // exception leaves from here and nothing is inserted.
        co_await deleteWhereIn(db, schema, spec.table, parentColumn, stored, condition, std::move(company));
    }
    if (logged)
        log::line(spec.tag +
                  (stored.isEmpty() ? QStringLiteral("insert ") : QStringLiteral("DELETE done → insert ")) +
                  QString::number(rows.size()) + QLatin1Char(' ') + lines.rows + QLatin1Char(' ') +
                  CloudText::localStamp());
    // Called while the rows are still whole, as the next step moves them away. It runs even when
    // there are no rows to insert.
    if (beforeInsert)
        beforeInsert(rows);
    co_return co_await insert(db, schema, std::move(spec), std::move(rows));
}

// Keys A, B, A give two rows: the third row's values in first place, then B. One INSERT with ON
// CONFLICT DO UPDATE cannot touch the same row twice, so repeats have to go before the batch is
// formed.
std::vector<CloudRow> CloudBatchWriter::dedupeBy(std::vector<CloudRow> rows, const QString &keyColumn)
{
    std::vector<CloudRow> out;
    out.reserve(rows.size());
    QHash<QString, size_t> seen;
    seen.reserve(qsizetype(rows.size()));
    for (auto &row : rows) {
        const CloudValue *key = row.find(keyColumn);
        if (!key || key->isNull()) {
            out.push_back(std::move(row));
            continue;
        }
        const QString k = key->toText();
        if (auto it = seen.constFind(k); it != seen.constEnd()) {
            out[*it] = std::move(row);
        } else {
            // out.size() is the index the row is about to get, so it has to be read before the
            // push. An index stays valid as out only grows.
            seen.insert(k, out.size());
            out.push_back(std::move(row));
        }
    }
    return out;
}

QStringList CloudBatchWriter::distinct(const std::vector<CloudRow> &rows, const QString &column)
{
    QStringList out;
    QSet<QString> seen;
    for (const auto &row : rows) {
        const QString v = row.value(column).toText();
        if (!v.isEmpty() && !seen.contains(v)) {
            seen.insert(v);
            out << v;
        }
    }
    return out;
}

// Given A, an empty text, B and A, with rows naming B and C, the result is A, B, C. Given parents
// keep their place at the front.
QStringList CloudBatchWriter::withParentsOf(QStringList given, const std::vector<CloudRow> &rows,
                                            const QString &column)
{
    QSet<QString> seen;
    seen.reserve(given.size());
    QStringList first;
    first.reserve(given.size());
    for (const QString &g : given)
        if (!g.isEmpty() && !seen.contains(g)) {
            seen.insert(g);
            first << g;
        }
    for (const auto &row : rows) {
        const CloudValue *cell = row.find(column);
        if (!cell)
            continue;
        const QString v = cell->toText();
        if (!v.isEmpty() && !seen.contains(v)) {
            seen.insert(v);
            first << v;
        }
    }
    return first;
}

QCoro::Task<> CloudBatchWriter::deleteWhereIn(CloudDatabase &db, CompanySchema schema, QString table,
                                              QString column, QStringList values, QString extraCondition,
                                              std::vector<CloudValue> extraParams)
{
    // 25,000 values make three statements of 10,000, 10,000 and 5,000. An empty list makes none,
    // so an invalid IN () is never sent. Each chunk is a statement of its own: if a later one
    // fails, this method does not bring back what earlier ones deleted.
    for (qsizetype start = 0; start < values.size(); start += kDeleteChunk) {
        const qsizetype n = std::min<qsizetype>(kDeleteChunk, values.size() - start);
        std::vector<CloudValue> params;
        params.reserve(size_t(n) + extraParams.size());
        QStringList marks;
        for (qsizetype i = 0; i < n; ++i) {
            params.emplace_back(values[start + i]);
            marks << QLatin1Char('$') + QString::number(i + 1);
        }
        // The names are put into the text, as identifiers cannot be bound; only the values are
        // parameters. The arg() call with several arguments fills all places in one pass, so a
        // percent sign inside a name is not read as a place.
        QString sql = QStringLiteral("DELETE FROM %1.%2 WHERE %3 IN (%4)")
                          .arg(schema.name(), table, column, marks.join(QStringLiteral(", ")));
        if (!extraCondition.isEmpty()) {
            // Starts from the untouched condition for each chunk, because the numbers follow the
            // chunk's size: with 3 listed values $X1 becomes $4, with 10,000 it becomes $10001.
            QString condition = extraCondition;
            for (size_t e = extraParams.size(); e-- > 0;) // from the last, so $X1 never eats $X10
                condition.replace(QStringLiteral("$X%1").arg(e + 1),
                                  QLatin1Char('$') + QString::number(n + qsizetype(e) + 1));
            // Appended after the listed values, matching the numbers just written. Without a
            // condition they are not bound, since the statement would have no placeholder for
            // them.
            for (const auto &p : extraParams)
                params.push_back(p);
            sql += QStringLiteral(" AND ") + condition;
        }
        std::exception_ptr failure;
        try {
            co_await db.exec(sql, std::move(params));
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure && CloudDatabase::_isConnectionError(failure))
            rethrowConnectionLoss(failure, table);
        if (failure)
            std::rethrow_exception(failure);
    }
}

} // namespace zuvo
