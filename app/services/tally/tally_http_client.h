#pragma once
// The HTTP exchange with Tally's XML server: one POST, bounded as a whole by a time limit.
// Failures come back as TallyHttpError of three kinds so callers can tell "nothing listens" from
// "too slow" and "answered badly".

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QString>
#include <chrono>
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
        Protocol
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

    // Any status is a reply; only a failed exchange throws.
    static QCoro::Task<TallyHttpReply> post(QString url, QByteArray body, Headers headers,
                                            std::chrono::milliseconds timeout);
};

} // namespace zuvo
