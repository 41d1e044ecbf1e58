#pragma once
// One libpq connection. libpq blocks, so every call runs on the connection's own worker thread, in
// the order issued; the caller awaits the result on its own thread. SSL is always required and the
// server certificate verified (sslmode=verify-full).

#include "services/cloud/cloud_db_settings.h"
#include "services/cloud/cloud_value.h"

#include <QByteArray>
#include <QCoroTask>
#include <QStringList>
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
    QCoro::Task<> close();
    bool isClosed() const;

    struct Worker;

private:
    explicit PgConnection(CloudDbSettings settings);
    std::unique_ptr<Worker> m_worker;
    CloudDbSettings m_settings;
};

} // namespace zuvo
