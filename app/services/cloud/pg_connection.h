#pragma once
// One libpq connection. libpq blocks, so every call runs on the connection's own worker thread, in
// the order issued; the caller awaits the result on its own thread. SSL is always required and the
// server certificate verified (sslmode=verify-full).

#include "services/cloud/cloud_db_settings.h"
#include "services/cloud/cloud_value.h"

#include <QByteArray>
#include <QCoroTask>
#include <QStringList>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

namespace zuvo {

struct PgResult
{
    QStringList columns;
    std::vector<std::vector<std::optional<QByteArray>>> rows;
    qint64 affectedRows = 0;

    // The text of a cell, empty when NULL or out of range.
    QString text(size_t row, int column) const;
    bool isNull(size_t row, int column) const;
};

// One statement of a pipeline. A prepared statement is parsed once per connection and then only
// bound, which pays off for the batch shapes a writer sends again and again.
struct PgStatement
{
    QString sql;
    std::vector<CloudValue> params;
    bool prepared = false;
    // The params already in their bound form (see encode); used instead of params when set.
    std::optional<std::vector<std::optional<QByteArray>>> encoded;

    // Binds the values now, so the caller can do it while an earlier statement runs.
    void encode();
};

// What one statement of a pipeline came to: its affected rows, or the failure it would have thrown.
struct PgOutcome
{
    std::exception_ptr failure;
    qint64 affectedRows = 0;
    bool ok() const { return !failure; }
};

class PgConnection
{
public:
    ~PgConnection();
    PgConnection(const PgConnection &) = delete;
    PgConnection &operator=(const PgConnection &) = delete;

    // Fails with CloudDbException carrying the client's (sanitised) text.
    static QCoro::Task<std::shared_ptr<PgConnection>> open(CloudDbSettings settings);

    // The caller keeps the connection alive (a shared_ptr in its frame) until the call returns.
    QCoro::Task<PgResult> exec(QString sql, std::vector<CloudValue> params);
    // The statements in libpq's pipeline mode, each behind its own sync point: one round trip for
    // all of them, and a statement the server refuses fails alone. Results are not kept (writes).
    QCoro::Task<std::vector<PgOutcome>> pipeline(std::vector<PgStatement> statements);
    // COPY ... FROM STDIN with the rows given, already in COPY's text form; the outcome counts the
    // rows stored, or says why none were.
    QCoro::Task<PgOutcome> copyIn(QString sql, QByteArray rows);
    QCoro::Task<> close();
    bool isClosed() const;

    struct Worker;

private:
    explicit PgConnection(CloudDbSettings settings);
    std::unique_ptr<Worker> m_worker;
    CloudDbSettings m_settings;
};

} // namespace zuvo
