#pragma once
// What bounds a full sync from below, measured beside it in the same run: fetching exactly the
// replies it asked Tally for, from the same simulator, with nothing done with them; and a COPY of
// the rows it wrote into an empty schema of the same tables (no indexes, one COPY per table).

#include "services/tally/tally_http_client.h"

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

namespace zuvo::bench {

// The requests of a run as they began, and how many were under way at once at most.
class RequestRecorder
{
public:
    struct Request
    {
        QString url;
        QByteArray body;
        TallyHttpClient::Headers headers;
    };
    void start();
    void stop();
    // Drops what was recorded (a large company's requests are tens of megabytes).
    void clear() { std::vector<Request>().swap(m_requests); }
    const std::vector<Request> &requests() const { return m_requests; }
    int mostInFlight() const { return m_most; }

private:
    std::vector<Request> m_requests;
    int m_inFlight = 0, m_most = 0;
};

struct LimitTime
{
    double seconds = -1;
    long long count = 0;                            // replies fetched, or rows copied
    QString error;                                  // empty when done
    std::vector<std::pair<QString, double>> tables; // a COPY's seconds per table
};

// The requests again, at most `inFlight` at once as the run had them, each reply read to its end and
// dropped.
LimitTime fetchRepliesAlone(const std::vector<RequestRecorder::Request> &requests, int inFlight);
// The same requests as the sync must make them: each voucher batch alone, and after every tenth
// batch since the month's GUID list the pause Tally is given; nothing done with the replies. No sync
// that keeps Tally's pacing can come nearer than this.
LimitTime fetchRepliesPaced(const std::vector<RequestRecorder::Request> &requests, int inFlight);
// Every table of the schema copied with COPY into a fresh schema made LIKE it, then dropped.
LimitTime copyRowsIntoEmptySchema(const QString &dsn, const QString &schema);

// CPU seconds used so far by what a sync keeps busy: this process's main thread and its other
// threads, the simulator, the backend stand-in and the PostgreSQL server (every process of it, those
// ended too). On two cores a run whose CPU adds up to twice its wall waits on the cores.
struct SyncCpu
{
    double main = 0, otherThreads = 0, simulator = 0, backend = 0, postgres = 0;

    SyncCpu operator-(const SyncCpu &before) const;
    double total() const { return main + otherThreads + simulator + backend + postgres; }
};
// The server process of the database, found from a connection's backend; 0 when not readable.
qint64 postmasterPid(const QString &dsn);
SyncCpu syncCpuNow(qint64 simulatorPid, qint64 backendPid, qint64 postmaster);

} // namespace zuvo::bench
