/*
 * Records the read statements that pass through an RPC function and replays them over a direct
 * libpq connection, so a load's time can be set against that of its bare queries. measureRead()
 * empties the meter, times the callback, takes what was recorded and hands it to the reference
 * reader. The wrapped function and the meter share one vector, which is how calls made deep inside
 * a load reach the figures. The callback must therefore send its calls through the function from
 * call() and finish them before it returns.
 */
#include "deck_read_meter.h"

#include "read_query_placeholders.h"
#include "services/cloud/cloud_text.h"

#include <QElapsedTimer>
#include <cstdio>
#include <libpq-fe.h>

namespace zuvo::bench {

namespace {

// Parameters are taken by value so that the coroutine frame owns them while the inner call is
// suspended.
QCoro::Task<Json> recorded(ApiClient::Rpc inner, std::shared_ptr<std::vector<SentStatement>> sent,
                           QString method, Json params)
{
    // Recorded before the reply, so a statement the backend refuses is in the reference too.
    const size_t at = sent->size();
    if (method == QLatin1String("runReadQuery"))
        sent->push_back({QString::fromStdString(params.value("sql", std::string())),
                         params.value("args", Json::array())});
    Json reply = co_await inner(std::move(method), std::move(params));
    // An index is kept across the co_await instead of a reference, because another call may grow
    // the vector and move its elements. The check also covers a take() that emptied the list
    // meanwhile.
    if (at < sent->size()) {
        SentStatement &s = (*sent)[at];
        const auto rows = reply.is_object() ? reply.find("rows") : reply.end();
        s.rows = rows != reply.end() && rows->is_array() ? qint64(rows->size()) : 0;
        // Counts the reply written out again as compact JSON. The replace handler substitutes
        // invalid UTF-8, where the default one would throw.
        s.bytes = qint64(reply.dump(-1, ' ', false, Json::error_handler_t::replace).size());
    }
    co_return reply;
}

// For text with several commands PQexec stops at the first failure and returns the last result, so
// one check covers both BEGIN and SET LOCAL.
bool commandOk(pg_conn *conn, const char *sql)
{
    PGresult *r = PQexec(conn, sql);
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    if (!ok)
        std::fprintf(stderr, "bench_deck_reads: %s", PQresultErrorMessage(r));
    PQclear(r);
    return ok;
}

} // namespace

DeckReadMeter::DeckReadMeter(ApiClient::Rpc inner)
    : m_inner(std::move(inner)), m_sent(std::make_shared<std::vector<SentStatement>>())
{
}

ApiClient::Rpc DeckReadMeter::call()
{
    // Captures copies and not the meter itself, so the function stays valid after the meter is
    // gone.
    return [inner = m_inner, sent = m_sent](QString method, Json params) {
        return recorded(inner, sent, std::move(method), std::move(params));
    };
}

std::vector<SentStatement> DeckReadMeter::take()
{
    std::vector<SentStatement> out = std::move(*m_sent);
    // A moved-from vector has no guaranteed content, so it is cleared explicitly. The vector
    // object stays the same one, and functions already handed out keep recording into it.
    m_sent->clear();
    return out;
}

ReferenceReader::ReferenceReader(const QString &dsn, QString schema)
    : m_conn(PQconnectdb(dsn.toUtf8().constData())), m_schema(std::move(schema))
{
    PQsetNoticeProcessor(
        m_conn, [](void *, const char *) {}, nullptr);
}

ReferenceReader::~ReferenceReader()
{
    PQfinish(m_conn);
}

bool ReferenceReader::ok() const
{
    // The schema name becomes part of the SQL text in run(), where it cannot be a bound parameter.
    // run() does not repeat the check, so ask this first.
    return PQstatus(m_conn) == CONNECTION_OK && CloudText::isSafeIdentifier(m_schema);
}

// Stops at the first failure with -1, leaving the remaining statements unrun. An empty list is no
// failure and gives a time near zero.
double ReferenceReader::run(const std::vector<SentStatement> &statements, bool each)
{
    // As the stand-in begins: the schema is a checked name, made from the company's GUID.
    const QByteArray begin = "BEGIN TRANSACTION READ ONLY; SET LOCAL search_path = " + m_schema.toUtf8();
    QElapsedTimer t;
    t.start();
    for (const SentStatement &s : statements) {
        const backend::PositionalStatement positional =
            backend::positionalStatement(s.sql.toStdString(), s.args.size());
        if (!positional.error.empty()) {
            std::fprintf(stderr, "bench_deck_reads: %s\n", positional.error.c_str());
            return -1;
        }
        std::vector<std::string> texts;
        std::vector<const char *> values;
        for (const Json &a : s.args)
            texts.push_back(a.is_string() ? a.get<std::string>() : a.dump());
        // Pointers are collected only once texts is complete, since growing it could move the
        // strings. A JSON null is sent as SQL NULL, while its entry in texts keeps the indexes
        // aligned; the number 5 goes as the text 5.
        for (size_t i = 0; i < texts.size(); ++i)
            values.push_back(s.args[i].is_null() ? nullptr : texts[i].c_str());
        if (!commandOk(m_conn, begin.constData()))
            return -1;
        PGresult *r = PQexecParams(m_conn, positional.sql.c_str(), int(values.size()), nullptr, values.data(),
                                   nullptr, nullptr, 0);
        const bool ok = PQresultStatus(r) == PGRES_TUPLES_OK;
        if (!ok)
            std::fprintf(stderr, "bench_deck_reads: reference: %s", PQresultErrorMessage(r));
        // Every cell is touched, as a reader of the rows would.
        size_t cells = 0;
        for (int row = 0; ok && row < PQntuples(r); ++row)
            for (int c = 0; c < PQnfields(r); ++c)
                cells += size_t(PQgetlength(r, row, c)) + 1;
        (void)cells;
        PQclear(r);
        // The rollback comes before the test of ok, so it also runs after a failed statement and
        // ends the transaction. It undoes SET LOCAL too, which is why each statement begins anew.
        if (!commandOk(m_conn, "ROLLBACK") || !ok)
            return -1;
        if (each)
            std::printf("    statement %lld rows, reference so far %.1f ms: %s\n",
                        static_cast<long long>(s.rows), t.nsecsElapsed() / 1e6,
                        qPrintable(s.sql.simplified().right(90)));
    }
    return t.nsecsElapsed() / 1e6;
}

// Opens no transaction and sets no search_path, so writes take effect and table names need their
// schema. A command without rows and a failed one both return an empty list, the latter after
// printing the error. A NULL cell reads as an empty string.
std::vector<std::vector<QString>> ReferenceReader::rows(const QString &sql,
                                                        const std::vector<QString> &params)
{
    std::vector<QByteArray> bytes;
    std::vector<const char *> values;
    for (const QString &p : params)
        bytes.push_back(p.toUtf8());
    for (const QByteArray &b : bytes)
        values.push_back(b.constData());
    PGresult *r = PQexecParams(m_conn, sql.toUtf8().constData(), int(values.size()), nullptr, values.data(),
                               nullptr, nullptr, 0);
    std::vector<std::vector<QString>> out;
    if (PQresultStatus(r) == PGRES_TUPLES_OK || PQresultStatus(r) == PGRES_COMMAND_OK) {
        for (int row = 0; row < PQntuples(r); ++row) {
            std::vector<QString> cells;
            for (int c = 0; c < PQnfields(r); ++c)
                cells.push_back(QString::fromUtf8(PQgetvalue(r, row, c)));
            out.push_back(std::move(cells));
        }
    } else {
        std::fprintf(stderr, "bench_deck_reads: %s", PQresultErrorMessage(r));
    }
    PQclear(r);
    return out;
}

DeckReadFigure measureRead(const QString &label, DeckReadMeter &meter, ReferenceReader &reference,
                           const std::function<void()> &read, bool eachStatement)
{
    DeckReadFigure f;
    f.label = label;
    // Drops statements left over from earlier calls, so that only this read's are counted.
    meter.take();
    QElapsedTimer t;
    t.start();
    try {
        read();
    } catch (const std::exception &e) {
        std::printf("%-34s FAILED: %s\n", qPrintable(label), e.what());
        // After an exception the statements sent so far are still measured and replayed.
        f.failed = true;
    }
    f.ms = t.nsecsElapsed() / 1e6;
    const std::vector<SentStatement> sent = meter.take();
    f.statements = sent.size();
    for (const SentStatement &s : sent) {
        f.maxRows = std::max(f.maxRows, s.rows);
        f.maxBytes = std::max(f.maxBytes, s.bytes);
    }
    f.referenceMs = reference.run(sent, eachStatement);
    if (f.referenceMs < 0)
        f.failed = true;
    // The two maxima may come from different replies. Exactly 200,000 rows still passes and
    // 200,001 does not; 50,000 prints as 25.0%.
    const bool overCaps = f.maxRows > kCapRows || f.maxBytes > kCapBytes;
    std::printf("%-34s %9.1f ms  %2zu statements  largest reply %7lld rows %9.1f KiB (%.1f%% of the "
                "rows cap, %.1f%% of the bytes cap)%s  reference %8.1f ms\n",
                qPrintable(label), f.ms, f.statements, static_cast<long long>(f.maxRows), f.maxBytes / 1024.0,
                100.0 * f.maxRows / kCapRows, 100.0 * f.maxBytes / kCapBytes,
                overCaps ? "  OVER THE CAPS" : "", f.referenceMs);
    f.failed = f.failed || overCaps;
    return f;
}

} // namespace zuvo::bench
