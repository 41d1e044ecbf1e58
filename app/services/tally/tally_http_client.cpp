#include "services/tally/tally_http_client.h"

#include "services/tally/tally_reply_cap.h"
#include "utils/network_reply_wait.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <algorithm>
#include <memory>

namespace zuvo {

namespace {

QNetworkAccessManager &manager()
{
    // Tally lives on this machine: never route it through a proxy.
    static QNetworkAccessManager *nam = [] {
        auto *m = new QNetworkAccessManager(QCoreApplication::instance());
        m->setProxy(QNetworkProxy::NoProxy);
        m->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
        return m;
    }();
    return *nam;
}

// A length the server announces is trusted for the room it reserves only up to this.
constexpr qlonglong kMaxReservedBody = qlonglong(1) << 30;
// How far the network thread reads ahead of the event loop.
constexpr qint64 kReadAhead = 4 * 1024 * 1024;

bool isSocketLevel(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError: // reset before any reply: nothing is serving
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
        return true;
    default:
        return false;
    }
}

TallyHttpClient::RequestObserver &requestObserver()
{
    static TallyHttpClient::RequestObserver observer;
    return observer;
}

// Tells the observer of the exchange's end when the exchange is left, however it is left.
struct ExchangeSeen
{
    const QString &url;
    const QByteArray &body;
    const TallyHttpClient::Headers &headers;
    ExchangeSeen(const QString &u, const QByteArray &b, const TallyHttpClient::Headers &h)
        : url(u), body(b), headers(h)
    {
        if (requestObserver())
            requestObserver()(url, body, headers, true);
    }
    ~ExchangeSeen()
    {
        if (requestObserver())
            requestObserver()(url, body, headers, false);
    }
    ExchangeSeen(const ExchangeSeen &) = delete;
    ExchangeSeen &operator=(const ExchangeSeen &) = delete;
};

} // namespace

void TallyHttpClient::setRequestObserver(RequestObserver observer)
{
    requestObserver() = std::move(observer);
}

QCoro::Task<TallyHttpReply> TallyHttpClient::post(QString url, QByteArray body, Headers headers,
                                                  std::chrono::milliseconds timeout, BodySink sink)
{
    const ExchangeSeen seen(url, body, headers);
    QNetworkRequest request{QUrl(url)};
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);

    // The body is taken as it arrives, into room for all of it: a reply of many megabytes joined
    // only at the end would be copied into fresh memory after the last byte came. Past the cap of
    // the request's kind the exchange is dropped before the bytes are kept.
    const TallyReplyCap::Kind kind = TallyReplyCap::kindOf(body);
    const qint64 cap = TallyReplyCap::bytesFor(kind);
    QByteArray data;
    qint64 received = 0; // the body so far, whether kept or handed to the sink
    bool tooLarge = false;
    // Keeps the head of a streamed body and hands all of it on.
    const auto take = [&data, &received, &sink](QNetworkReply *from) {
        QByteArray chunk = from->readAll();
        received += chunk.size();
        if (!sink) {
            data += chunk;
            return;
        }
        if (data.size() < kStreamedHead)
            data += QByteArrayView(chunk).first(std::min(chunk.size(), kStreamedHead - data.size()));
        sink(chunk, from->rawHeader(QByteArrayLiteral("Content-Type")));
    };
    std::unique_ptr<QNetworkReply> reply(manager().post(request, body));
    QNetworkReply *const incoming = reply.get();
    // The network thread reads no further ahead than this while the event loop is busy elsewhere,
    // so the cap is met before a reply piles up in memory. Qt passes the limit to that thread only
    // once the request is handed to it, which post() leaves to the event loop: set now, the limit
    // would be lost and the thread would read as fast as Tally sends. Queued behind the hand-over,
    // it arrives there before the request's body, which also passes through this thread.
    QMetaObject::invokeMethod(
        incoming, [incoming] { incoming->setReadBufferSize(kReadAhead); }, Qt::QueuedConnection);
    QObject::connect(incoming, &QNetworkReply::readyRead, incoming,
                     [incoming, &data, &received, &tooLarge, &take, &sink, cap]() {
                         if (tooLarge)
                             return;
                         bool known = false;
                         const qlonglong length =
                             incoming->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
                         if ((known && length > cap) || received + incoming->bytesAvailable() > cap) {
                             tooLarge = true;
                             data.clear();
                             data.squeeze();
                             incoming->abort();
                             return;
                         }
                         if (!sink && data.isEmpty() && known && length > 0 && length <= kMaxReservedBody)
                             data.reserve(qsizetype(length));
                         take(incoming);
                     });
    const bool finished = co_await finishWithin(reply.get(), timeout);
    if (tooLarge)
        throw TallyHttpError(TallyHttpError::Kind::TooLarge, TallyReplyCap::refusal(kind));
    if (!finished)
        throw TallyHttpError(
            TallyHttpError::Kind::Timeout,
            QStringLiteral("TimeoutException after %1 ms: the request timed out").arg(timeout.count()));
    const QVariant statusAttr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError error = reply->error();
    if (statusAttr.isValid()) {
        const int status = statusAttr.toInt();
        if (received + reply->bytesAvailable() > cap)
            throw TallyHttpError(TallyHttpError::Kind::TooLarge, TallyReplyCap::refusal(kind));
        take(reply.get());
        // A reply whose body broke off half-way is not a reply.
        if (status == 200 && error != QNetworkReply::NoError)
            throw TallyHttpError(TallyHttpError::Kind::Protocol, reply->errorString());
        co_return TallyHttpReply{status, std::move(data),
                                 reply->rawHeader(QByteArrayLiteral("Content-Type"))};
    }
    if (isSocketLevel(error))
        throw TallyHttpError(TallyHttpError::Kind::Socket, reply->errorString());
    throw TallyHttpError(TallyHttpError::Kind::Protocol, reply->errorString());
}

} // namespace zuvo
