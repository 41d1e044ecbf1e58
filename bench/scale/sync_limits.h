#pragma once
// What bounds a full sync from below, measured beside it in the same run: fetching exactly the
// replies it asked Tally for, from the same simulator, with nothing done with them; and a COPY of
// the rows it wrote into an empty schema of the same tables (no indexes, one COPY per table).

#include "services/tally/tally_http_client.h"

#include <QByteArray>
#include <QString>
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
    const std::vector<Request> &requests() const { return m_requests; }
    int mostInFlight() const { return m_most; }

private:
    std::vector<Request> m_requests;
    int m_inFlight = 0, m_most = 0;
};

struct LimitTime
{
    double seconds = -1;
    long long count = 0; // replies fetched, or rows copied
    QString error;       // empty when done
};

// The requests again, at most `inFlight` at once as the run had them, each reply read to its end and
// dropped.
LimitTime fetchRepliesAlone(const std::vector<RequestRecorder::Request> &requests, int inFlight);
// Every table of the schema copied with COPY into a fresh schema made LIKE it, then dropped.
LimitTime copyRowsIntoEmptySchema(const QString &dsn, const QString &schema);

} // namespace zuvo::bench
