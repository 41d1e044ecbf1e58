#pragma once
// The HTTP exchange with Tally's XML server: one POST, bounded as a whole by a time limit.
// Failures come back as TallyHttpError of four kinds so callers can tell "nothing listens" from
// "too slow", "answered badly" and "answered too much".

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QString>
#include <chrono>
#include <functional>
#include <stdexcept>

namespace zuvo {

struct TallyHttpReply
{
    int status = 0;
    QByteArray body;
    QByteArray contentType; // the Content-Type header, which may name the charset
};

class TallyHttpError : public std::runtime_error
{
public:
    enum class Kind
    {
        Socket,
        Timeout,
        Protocol,
        TooLarge // past the reply cap of the request's kind (TallyReplyCap)
    };

    TallyHttpError(Kind kind, const QString &text) : std::runtime_error(text.toStdString()), m_kind(kind) {}
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

class TallyHttpClient
{
public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;
    // Takes a reply's body as it arrives, with the reply's Content-Type.
    using BodySink = std::function<void(QByteArrayView chunk, QByteArrayView contentType)>;
    // With a sink, how much of the body the reply keeps: what a status or company check reads.
    static constexpr qsizetype kStreamedHead = 64 * 1024;

    // Any status is a reply; only a failed exchange throws, and a reply past the cap of its kind.
    // With a sink every byte of the body goes to it as it comes and the reply keeps only its head.
    static QCoro::Task<TallyHttpReply> post(QString url, QByteArray body, Headers headers,
                                            std::chrono::milliseconds timeout, BodySink sink = {});

    // Told of each exchange as it begins and as it ends, whatever its outcome (benchmarks replay
    // the requests of a run); none by default.
    using RequestObserver =
        std::function<void(const QString &url, const QByteArray &body, const Headers &headers, bool begins)>;
    static void setRequestObserver(RequestObserver observer);
};

} // namespace zuvo
