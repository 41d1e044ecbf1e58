#pragma once
// What a deck read costs: every "runReadQuery" a load sends, recorded with its reply's rows and
// bytes, and the same statements run again straight over libpq as the reference.

#include "services/api/api_client.h"
#include "utils/json.h"

#include <QString>
#include <functional>
#include <vector>

struct pg_conn;

namespace zuvo::bench {

struct SentStatement
{
    QString sql; // as sent, already in PostgreSQL's spelling
    Json args;
    qint64 rows = 0;
    qint64 bytes = 0; // the reply as JSON text
};

// Wraps the app's call function; the statements sent since the last take().
class DeckReadMeter
{
public:
    explicit DeckReadMeter(ApiClient::Rpc inner);
    ApiClient::Rpc call();
    std::vector<SentStatement> take();

private:
    ApiClient::Rpc m_inner;
    std::shared_ptr<std::vector<SentStatement>> m_sent;
};

// The same statements with "?" as $n and every argument bound as text, each in a read-only
// transaction with search_path set to the company's schema, every row fetched.
class ReferenceReader
{
public:
    ReferenceReader(const QString &dsn, QString schema);
    ~ReferenceReader();
    bool ok() const;
    // Milliseconds for all of them; a negative figure when one fails (printed). With `each`, a line
    // per statement.
    double run(const std::vector<SentStatement> &statements, bool each = false);
    // Rows of a plain statement with $n texts (the benchmark's own look-ups and clean-up).
    std::vector<std::vector<QString>> rows(const QString &sql, const std::vector<QString> &params = {});

private:
    pg_conn *m_conn = nullptr;
    QString m_schema;
};

// One measured read and its figures.
struct DeckReadFigure
{
    QString label;
    double ms = 0;
    double referenceMs = 0;
    size_t statements = 0;
    qint64 maxRows = 0;
    qint64 maxBytes = 0;
    bool failed = false;
};

// Runs `read` (which sends its statements through the meter), then the reference, and prints one
// block. The stand-in's caps: 200,000 rows and 32 MiB per reply.
DeckReadFigure measureRead(const QString &label, DeckReadMeter &meter, ReferenceReader &reference,
                           const std::function<void()> &read, bool eachStatement = false);

constexpr qint64 kCapRows = 200000;
constexpr qint64 kCapBytes = 32LL * 1024 * 1024;

} // namespace zuvo::bench
