#include "services/auth/auth_http.h"

#include "services/auth/auth_network_exception.h"
#include "utils/log.h"

#include <QCoroNetworkReply>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>
#include <memory>

namespace zuvo {

namespace {
QNetworkAccessManager &manager()
{
    static QNetworkAccessManager *nam = new QNetworkAccessManager; // lives as long as the process
    return *nam;
}

AuthNetworkException::Kind kindOf(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::SslHandshakeFailedError:
        return AuthNetworkException::Kind::Tls;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
        return AuthNetworkException::Kind::Socket;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
        return AuthNetworkException::Kind::Timeout;
    default:
        return AuthNetworkException::Kind::Http;
    }
}
} // namespace

QCoro::Task<AuthHttpReply> AuthHttp::post(QUrl url, Headers headers, QByteArray body,
                                          std::chrono::milliseconds timeout)
{
    if (!url.isValid() || url.host().isEmpty())
        throw AuthNetworkException(AuthNetworkException::Kind::Socket,
                                   "Failed host lookup: no sign-in address set");
    if (!isSafeAddress(url))
        throw AuthNetworkException(AuthNetworkException::Kind::Tls,
                                   "The sign-in address is not a secure address");

    QNetworkRequest request(url);
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    std::unique_ptr<QNetworkReply> reply(manager().post(request, body));
    bool timedOut = false;
    QTimer timer;
    timer.setSingleShot(true);
    QPointer<QNetworkReply> guard(reply.get());
    QObject::connect(&timer, &QTimer::timeout, [&timedOut, guard] {
        timedOut = true;
        if (guard)
            guard->abort();
    });
    timer.start(timeout);
    co_await reply.get();
    timer.stop();

    if (timedOut)
        throw AuthNetworkException(AuthNetworkException::Kind::Timeout,
                                   "TimeoutException: no answer in time");
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        throw AuthNetworkException(kindOf(reply->error()), log::redact(reply->errorString()).toStdString());
    co_return AuthHttpReply{status.toInt(), reply->readAll()};
}

QCoro::Task<AuthHttpReply> AuthHttp::postForm(QUrl url, Form fields, std::chrono::milliseconds timeout)
{
    QByteArray body;
    for (const auto &[name, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return post(std::move(url), {{"Content-Type", "application/x-www-form-urlencoded"}}, body, timeout);
}

bool AuthHttp::isSafeAddress(const QUrl &url)
{
    if (url.scheme() == QLatin1String("https"))
        return true;
    if (url.scheme() != QLatin1String("http"))
        return false;
    const QHostAddress host(url.host());
    return url.host() == QLatin1String("localhost") || (!host.isNull() && host.isLoopback());
}

QString AuthHttp::truncatedBody(const QByteArray &body)
{
    QString text = log::redact(QString::fromUtf8(body));
    if (text.size() > 200)
        text = text.left(200) + QStringLiteral("…");
    return text;
}

} // namespace zuvo
