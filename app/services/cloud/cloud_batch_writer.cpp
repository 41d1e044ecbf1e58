#include "services/cloud/cloud_batch_writer.h"

#include "services/cloud/cloud_db_exception.h"
#include "utils/log.h"

#include <QHash>
#include <QSet>

namespace zuvo {

namespace {
constexpr int kDeleteChunk = 30000;
constexpr int kLoggedRowErrors = 5;

// A lost connection ends the whole write; the error says which table it was writing.
[[noreturn]] void rethrowConnectionLoss(std::exception_ptr failure, const QString &table)
{
    try {
        std::rethrow_exception(failure);
    } catch (const CloudDbException &e) {
        throw CloudDbException(QStringLiteral("Lost the cloud database connection while writing ") + table +
                                   QStringLiteral(": ") + e.message(),
                               e.sqlState());
    }
}

QString tagOf(const CloudInsertSpec &spec)
{
    return spec.tag.isEmpty() ? QStringLiteral("[cloud ") + spec.table + QStringLiteral("] ") : spec.tag;
}
} // namespace

QString CloudBatchWriter::placeholders(int rows, int columns)
{
    QString out;
    out.reserve(rows * columns * 7);
    int k = 1;
    for (int r = 0; r < rows; ++r) {
        if (r)
            out += QStringLiteral(", ");
        out += QLatin1Char('(');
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
    for (const auto &c : spec.columns)
        names << c.name;
    QString sql = QStringLiteral("INSERT INTO ") + schema + QLatin1Char('.') + spec.table + QStringLiteral(" (")
                  + names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES ")
                  + placeholders(rows, int(spec.columns.size()));
    if (!spec.conflict.isEmpty())
        sql += QLatin1Char(' ') + spec.conflict;
    return sql;
}

std::vector<CloudValue> CloudBatchWriter::bind(const CloudInsertSpec &spec, const CloudRow &row)
{
    std::vector<CloudValue> values;
    values.reserve(spec.columns.size());
    for (const auto &c : spec.columns) {
        CloudValue v = row.value(c.name);
        if (c.integerRule)
            v = CloudValue(AwsSyncService::parseInt(v));
        values.push_back(v.isNull() ? c.fallback : std::move(v));
    }
    return values;
}

QCoro::Task<CloudWriteResult> CloudBatchWriter::insert(AwsSyncService &service, QString schema, CloudInsertSpec spec,
                                                       std::vector<CloudRow> rows)
{
    CloudWriteResult result;
    const QString tag = tagOf(spec);
    const int total = int(rows.size());
    for (int offset = 0; offset < total; offset += spec.batchSize) {
        const int n = std::min(spec.batchSize, total - offset);
        std::vector<CloudValue> params;
        params.reserve(size_t(n) * spec.columns.size());
        for (int i = 0; i < n; ++i) {
            std::vector<CloudValue> values = bind(spec, rows[size_t(offset + i)]);
            for (auto &v : values)
                params.push_back(std::move(v));
        }
        std::exception_ptr failure;
        try {
            co_await service.exec(insertStatement(schema, spec, n), std::move(params));
        } catch (...) {
            failure = std::current_exception();
        }
        if (!failure) {
            result.written += n;
            if (spec.progressLines)
                log::line(tag + QStringLiteral("inserted ") + QString::number(offset + n) + QLatin1Char('/')
                          + QString::number(total) + QLatin1Char(' ') + CloudText::localStamp());
            continue;
        }
        if (AwsSyncService::_isConnectionError(failure))
            rethrowConnectionLoss(failure, spec.table); // the rest cannot be written either: the caller must know
        log::line(tag + QStringLiteral("batch @") + QString::number(offset) + QStringLiteral(" ERR: ") + log::errorText(failure));
        // One row at a time, so the rows that are fine are still stored.
        const QString single = insertStatement(schema, spec, 1);
        qint64 lostHere = 0;
        for (int i = 0; i < n; ++i) {
            std::exception_ptr rowFailure;
            try {
                std::vector<CloudValue> values = bind(spec, rows[size_t(offset + i)]);
                co_await service.exec(single, std::move(values));
            } catch (...) {
                rowFailure = std::current_exception();
            }
            if (!rowFailure) {
                ++result.written;
                continue;
            }
            if (AwsSyncService::_isConnectionError(rowFailure))
                rethrowConnectionLoss(rowFailure, spec.table);
            const QString text = log::errorText(rowFailure);
            if (lostHere < kLoggedRowErrors)
                log::line(tag + QStringLiteral("row @") + QString::number(offset + i) + QStringLiteral(" lost: ") + text);
            if (result.errors.size() < 10)
                result.errors << text;
            ++lostHere;
        }
        result.lost += lostHere;
        log::line(tag + QStringLiteral("batch @") + QString::number(offset) + QStringLiteral(" retried row by row: ")
                  + QString::number(lostHere) + QStringLiteral(" of ") + QString::number(n) + QStringLiteral(" rows lost"));
    }
    co_return result;
}

std::vector<CloudRow> CloudBatchWriter::dedupeBy(std::vector<CloudRow> rows, const QString &keyColumn)
{
    std::vector<CloudRow> out;
    out.reserve(rows.size());
    QHash<QString, size_t> seen;
    for (auto &row : rows) {
        const CloudValue key = row.value(keyColumn);
        if (key.isNull()) {
            out.push_back(std::move(row));
            continue;
        }
        const QString k = key.toText();
        if (auto it = seen.constFind(k); it != seen.constEnd()) {
            out[*it] = std::move(row);
        } else {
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

QStringList CloudBatchWriter::withParentsOf(QStringList given, const std::vector<CloudRow> &rows, const QString &column)
{
    QSet<QString> seen;
    QStringList first;
    for (const QString &g : given)
        if (!g.isEmpty() && !seen.contains(g)) {
            seen.insert(g);
            first << g;
        }
    for (const auto &row : rows) {
        const QString v = row.value(column).toText();
        if (!v.isEmpty() && !seen.contains(v)) {
            seen.insert(v);
            first << v;
        }
    }
    return first;
}

QCoro::Task<> CloudBatchWriter::deleteWhereIn(AwsSyncService &service, QString schema, QString table, QString column,
                                              QStringList values, QString extraCondition,
                                              std::vector<CloudValue> extraParams)
{
    for (qsizetype start = 0; start < values.size(); start += kDeleteChunk) {
        const qsizetype n = std::min<qsizetype>(kDeleteChunk, values.size() - start);
        std::vector<CloudValue> params;
        params.reserve(size_t(n) + extraParams.size());
        QStringList marks;
        for (qsizetype i = 0; i < n; ++i) {
            params.emplace_back(values[start + i]);
            marks << QLatin1Char('$') + QString::number(i + 1);
        }
        QString sql = QStringLiteral("DELETE FROM %1.%2 WHERE %3 IN (%4)").arg(schema, table, column, marks.join(QStringLiteral(", ")));
        if (!extraCondition.isEmpty()) {
            QString condition = extraCondition;
            for (size_t e = extraParams.size(); e-- > 0;) // from the last, so $X1 never eats $X10
                condition.replace(QStringLiteral("$X%1").arg(e + 1), QLatin1Char('$') + QString::number(n + qsizetype(e) + 1));
            for (const auto &p : extraParams)
                params.push_back(p);
            sql += QStringLiteral(" AND ") + condition;
        }
        std::exception_ptr failure;
        try {
            co_await service.exec(sql, std::move(params));
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure && AwsSyncService::_isConnectionError(failure))
            rethrowConnectionLoss(failure, table);
        if (failure)
            std::rethrow_exception(failure);
    }
}

} // namespace zuvo
