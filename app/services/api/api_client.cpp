/*
 * Sends one backend call over HTTP and turns its reply into JSON data or an exception. rpc goes
 * through rpcReply, which finds the e-mail and token, lets _send post the request, and repeats it
 * once after a 401 if a different token turns up; readSized then runs readReply in place or on a
 * worker thread. Any HTTP status counts as a reply at the sending stage, and readReply alone
 * judges success. readReply and its helpers touch no client state, which is what lets them run off
 * the UI thread.
 */
#include "services/api/api_client.h"

#include "config/deployment_settings.h"
#include "services/api/api_exception.h"
#include "services/api/api_transport_exception.h"
#include "services/api/session_port.h"
#include "utils/log.h"
#include "utils/network_reply_wait.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QtConcurrent>
#include <memory>

namespace zuvo {

namespace {

// Strings are taken without JSON quotes and other values as their JSON text, so an error code sent
// as the number 42 becomes "42".
QString textOf(const Json &value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump());
}

bool isPresent(const std::optional<QString> &text)
{
    return text && !text->isEmpty();
}

// The charset the decoder would read as UTF-8: named so, or none on a JSON body.
bool isUtf8(const QByteArray &contentType)
{
    // Parameters follow the media type, so the search starts at the second part. The header
    // application/json; charset="UTF-8" is lowered and unquoted to utf-8 and matches; text/plain
    // with no charset does not.
    const QList<QByteArray> parts = contentType.split(';');
    QByteArray charset;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray p = parts[i].trimmed().toLower();
        if (p.startsWith("charset="))
            charset = p.mid(8).trimmed().replace('"', "");
    }
    if (charset.isEmpty())
        return parts.value(0).trimmed().toLower() == "application/json";
    return charset == "utf-8" || charset == "utf8";
}

// Past this size a reply is read on a worker thread.
constexpr qsizetype kReadOnThreadBytes = 1 << 20;

} // namespace

// The network manager belongs to the application object and is destroyed with it, so that object
// has to exist before the first call to instance().
ApiClient::ApiClient() : m_http(new QNetworkAccessManager(QCoreApplication::instance()))
{
    // Redirects are not followed: a 302 comes back as an ordinary reply with that status, and the
    // bearer token is not sent on to the address it names.
    m_http->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

ApiClient &ApiClient::instance()
{
    // Created on first use and never deleted, so the pointer captured by callable() stays valid
    // for the rest of the process.
    static ApiClient *client = new ApiClient();
    return *client;
}

ApiClient::Rpc ApiClient::callable()
{
    return [this](QString method, Json params) { return rpc(std::move(method), std::move(params)); };
}

// Prefers a fresh token and falls back to the stored one, which may be missing; the caller has to
// check for an empty result.
QCoro::Task<std::optional<QString>> ApiClient::_resolveToken()
{
    SessionPort &session = SessionPort::instance();
    std::optional<QString> fresh;
    try {
        fresh = co_await session.freshAccessToken();
    } catch (const std::exception &) {
        fresh.reset(); // the stored token is the fall-back; sign-in trouble is not this call's error
    }
    if (isPresent(fresh)) {
        // Saved at once, so that a later call whose refresh fails can still fall back to this
        // token.
        co_await session.saveToken(*fresh);
        co_return fresh;
    }
    co_return co_await session.getToken();
}

// Posts one request and returns whatever HTTP reply arrives, error statuses included. It throws
// only when there is no address, no answer in time, or no HTTP status.
QCoro::Task<ApiClient::HttpReply> ApiClient::_send(QString method, QByteArray body, QString token,
                                                   std::optional<QString> email)
{
    const QString origin = DeploymentSettings::value(settings::kBackendUrl);
    if (origin.isEmpty())
        throw ApiTransportException(ApiTransportException::Kind::Connection,
                                    QStringLiteral("The backend address is not configured"));
    QNetworkRequest request{QUrl(origin + QStringLiteral("/v1/rpc/") + method)};
    request.setRawHeader("authorization", "Bearer " + token.toUtf8());
    request.setRawHeader("content-type", "application/json; charset=utf-8");
    if (isPresent(email))
        request.setRawHeader("x-user-email", email->toUtf8());
    // Read on each send, so a call made after switching workspaces carries the new id; without a
    // selection the header is left out.
    const std::optional<QString> accountId = co_await SessionPort::instance().getSelectedAccountId();
    if (isPresent(accountId))
        request.setRawHeader("x-account-id", accountId->toUtf8());
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);

    // The unique_ptr deletes the reply on every way out, including the throws below.
    std::unique_ptr<QNetworkReply> reply(m_http->post(request, body));
    const bool finished = co_await finishWithin(reply.get(), m_timeout);
    if (!finished)
        throw ApiTransportException(ApiTransportException::Kind::Timeout,
                                    QStringLiteral("TimeoutException after %1 ms: %2 did not answer")
                                        .arg(m_timeout.count())
                                        .arg(method));
    // No status means no HTTP response came, as when the host cannot be reached. A 500 does have a
    // status and goes on to readReply.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        throw ApiTransportException(ApiTransportException::Kind::Connection,
                                    QStringLiteral("ClientException: ") + log::redact(reply->errorString()));
    co_return HttpReply{status.toInt(), reply->readAll(), reply->rawHeader("content-type")};
}

QCoro::Task<Json> ApiClient::rpc(QString method, Json params)
{
    HttpReply reply = co_await rpcReply(std::move(method), std::move(params));
    Json data;
    // The reader writes into this coroutine's local, perhaps from another thread. That holds
    // because rpc stays suspended until readSized is done, and reads data only afterwards.
    const std::function<void(const HttpReply &)> read = [&data](const HttpReply &r) { data = readReply(r); };
    co_await readSized(std::move(reply), read);
    co_return data;
}

QCoro::Task<> ApiClient::readSized(HttpReply reply, std::function<void(const HttpReply &)> read)
{
    // The limit is 1,048,576 bytes: a body one byte shorter is read right here on the caller's
    // thread, one of exactly that size goes to a worker. A reader passed in must therefore work on
    // either.
    if (reply.body.size() < kReadOnThreadBytes) {
        read(reply);
        co_return;
    }
    // A large reply (a read's rows run to tens of megabytes) is read off the UI thread; what reading
    // it throws is rethrown here with its own type.
    const auto onThread = [](HttpReply r, std::function<void(const HttpReply &)> f) -> std::exception_ptr {
        try {
            f(r);
        } catch (...) {
            // The exception is carried back as a value, so callers catch ApiException or
            // JsonTypeError just as they would from a small reply.
            return std::current_exception();
        }
        return nullptr;
    };
    QFuture<std::exception_ptr> reading = QtConcurrent::run(onThread, std::move(reply), std::move(read));
    const std::exception_ptr failure = co_await reading;
    if (failure)
        std::rethrow_exception(failure);
}

bool ApiClient::isPlainSuccess(const HttpReply &reply)
{
    return reply.status >= 200 && reply.status < 300 && isUtf8(reply.contentType);
}

// Does everything up to the raw reply. Without any token it throws a 401 "unauthenticated" itself
// and sends nothing; other statuses are returned for the reader to judge.
QCoro::Task<ApiClient::HttpReply> ApiClient::rpcReply(QString method, Json params)
{
    SessionPort &session = SessionPort::instance();
    const std::optional<QString> email = co_await session.getUserEmail();
    const std::optional<QString> token = co_await _resolveToken();
    if (!isPresent(token))
        throw ApiException(401, QStringLiteral("unauthenticated"),
                           QStringLiteral("No auth token — sign in first"));

    const QByteArray body = params.is_null() ? QByteArrayLiteral("{}") : json::dump(params);
    HttpReply reply = co_await _send(method, body, *token, email);
    if (reply.status == 401) {
        const std::optional<QString> again = co_await _resolveToken();
        // Repeats only when the token has changed, since the same one would just be refused again.
        // The second reply stands even if it is another 401, so a call is sent at most twice.
        if (isPresent(again) && *again != *token)
            reply = co_await _send(method, body, *again, email);
    }
    co_return reply;
}

// Turns a body into text by the charset in its content type. With none named, JSON is read as
// UTF-8 and anything else as Latin-1.
QString ApiClient::decodeBody(const QByteArray &body, const QByteArray &contentType)
{
    const QList<QByteArray> parts = contentType.split(';');
    const QByteArray mime = parts.value(0).trimmed().toLower();
    QByteArray charset;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray p = parts[i].trimmed();
        if (p.toLower().startsWith("charset="))
            charset = p.mid(8).trimmed().replace('"', "");
    }
    if (charset.isEmpty())
        return mime == "application/json" ? QString::fromUtf8(body) : QString::fromLatin1(body);
    QStringDecoder decoder(charset.constData());
    // An unknown charset name falls back to Latin-1, which gives every byte some character, so
    // there is always text to show in the error message.
    if (!decoder.isValid())
        return QString::fromLatin1(body);
    return decoder.decode(body);
}

// Returns the "data" object of a successful reply and throws for everything else. Success needs
// both a 2xx status and "ok" being the boolean true; a 200 with "ok" false, absent or the string
// "true" ends in the ApiException at the bottom.
Json ApiClient::readReply(const HttpReply &reply)
{
    Json object;
    bool parsed = false;
    // A UTF-8 body is read as it came (a large read's rows are tens of megabytes); one that is not
    // valid UTF-8 goes through the decoder below, which replaces what it cannot read.
    if (isUtf8(reply.contentType)) {
        try {
            object = json::parse(reply.body);
            parsed = true;
        } catch (const Json::parse_error &) {
            parsed = false;
        }
    }
    if (!parsed) {
        const QString text = decodeBody(reply.body, reply.contentType);
        try {
            object = json::parse(text.toUtf8());
        } catch (const Json::parse_error &) {
            // The real status is kept, so an HTML page from a 502 is reported as 502
            // malformed_response with its text.
            throw ApiException(reply.status, QStringLiteral("malformed_response"),
                               QStringLiteral("Server returned non-JSON: ") + text);
        }
    }
    if (!object.is_object())
        throw JsonTypeError("reply", "an object", object.type_name());
    const bool success = reply.status >= 200 && reply.status < 300;
    const auto ok = object.find("ok");
    if (success && ok != object.end() && ok->is_boolean() && ok->get<bool>()) {
        const auto data = object.find("data");
        // Methods with nothing to return may leave out "data" or send null; callers get an empty
        // object and can look up keys without a check of their own.
        if (data == object.end() || data->is_null())
            return Json::object();
        if (!data->is_object())
            throw JsonTypeError("data", "an object", data->type_name());
        // Moves the data out of the parsed reply, which is about to be discarded, sparing a copy
        // of what may be many megabytes.
        return std::move(*data);
    }
    const Json error = json::object(object, "error");
    const auto code = error.find("code");
    const auto message = error.find("message");
    // A missing or null code becomes "unknown" and a missing or null message "Request failed", so
    // callers get text in both fields unless the backend sent an empty string.
    throw ApiException(
        reply.status, code == error.end() || code->is_null() ? QStringLiteral("unknown") : textOf(*code),
        message == error.end() || message->is_null() ? QStringLiteral("Request failed") : textOf(*message));
}

} // namespace zuvo
