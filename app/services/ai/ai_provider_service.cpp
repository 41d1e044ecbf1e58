/*
 * Posts one chat-completion request and turns its outcome into a result map. generateText() copies
 * the client into call(), which awaits exchange() and converts what it throws into an error map.
 * exchange() returns a map itself for a status other than 200 and for a reply without text, and
 * throws on transport failures, the time limit and replies of the wrong shape. A good reply goes
 * through _extractTextFromResponse() and then cleanTextResponse(). All clients share one network
 * manager and one test limit.
 */
#include "services/ai/ai_provider_service.h"

#include "services/ai/ai_call_error.h"
#include "utils/log.h"
#include "utils/network_reply_wait.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QThread>
#include <memory>

namespace zuvo {

namespace {

// Zero means unset, and kTimeLimit then applies. The value is shared by the whole process and read
// when an exchange starts, so a call already waiting keeps the limit it began with.
std::chrono::milliseconds g_aiTestLimit{0};

// Created on first use as a child of the application object, which must therefore exist by then. A
// QNetworkAccessManager may be used only from the thread it lives in, so calls belong on the
// application's thread.
QNetworkAccessManager &aiNetwork()
{
    static QNetworkAccessManager *manager = [] {
        auto *m = new QNetworkAccessManager(QCoreApplication::instance());
        // Redirects are not followed: a 302 comes back as an ordinary reply and ends as
        // "provider_error", and the request with its key is not sent on to another address.
        m->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
        return m;
    }();
    return *manager;
}

bool aiNotBlank(const Json &value)
{
    return value.is_string() && !QString::fromStdString(value.get<std::string>()).trimmed().isEmpty();
}

// The value must be a string, which callers establish with aiNotBlank() first. The text is
// returned untrimmed.
QString aiTextOf(const Json &value)
{
    return QString::fromStdString(value.get<std::string>());
}

// The network layer's failure as a raised error; none when the reply got an HTTP status of its own.
std::optional<AiCallError> aiTransportError(const QNetworkReply &reply)
{
    const QNetworkReply::NetworkError code = reply.error();
    // 1-199: connection and proxy failures; the higher codes stand for HTTP statuses.
    if (code == QNetworkReply::NoError || int(code) >= 200)
        return std::nullopt;
    // Socket is the default for this range, so a refused connection or an unknown host counts as
    // offline. The codes singled out below would be misreported by it: a cancelled call, for one,
    // becomes Other and is then classified by its text.
    AiCallError::Type type = AiCallError::Type::Socket;
    if (code == QNetworkReply::SslHandshakeFailedError)
        type = AiCallError::Type::Tls;
    else if (code == QNetworkReply::TimeoutError)
        type = AiCallError::Type::Timeout;
    else if (code == QNetworkReply::OperationCanceledError || code == QNetworkReply::TooManyRedirectsError ||
             code == QNetworkReply::InsecureRedirectError)
        type = AiCallError::Type::Other;
    // This text ends up in the result's "error" member, so it is redacted before it leaves this
    // function.
    return AiCallError(type, log::redact(reply.errorString()));
}

// Exactly these four members, in this order.
Json aiRequestBody(const QString &model, int maxTokens, double temperature, const QString &systemPrompt,
                   const QString &userMessage)
{
    Json body = Json::object();
    body["model"] = json::str(model);
    body["messages"] = Json::array({Json{{"role", "system"}, {"content", json::str(systemPrompt)}},
                                    Json{{"role", "user"}, {"content", json::str(userMessage)}}});
    body["max_tokens"] = maxTokens;
    body["temperature"] = temperature;
    return body;
}

} // namespace

AiProviderService::AiProviderService(QString apiKey, QString baseUrl, QString model, QString providerName,
                                     double temperature, QMap<QString, QString> extraHeaders)
    : m_apiKey(std::move(apiKey)), m_baseUrl(std::move(baseUrl)), m_model(std::move(model)),
      m_providerName(std::move(providerName)), m_temperature(temperature),
      m_extraHeaders(std::move(extraHeaders))
{
}

// Strips all closing slashes, not just one: a base ending in "/v1//" gives "/v1/chat/completions",
// with no doubled slash in the path.
QUrl AiProviderService::_completionsUrl(const QString &baseUrl)
{
    QString base = baseUrl;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return QUrl(base + QStringLiteral("/chat/completions"));
}

void AiProviderService::setTimeLimitForTest(std::chrono::milliseconds limit)
{
    g_aiTestLimit = limit;
}

QCoro::Task<Json> AiProviderService::generateText(int maxTokens, QString systemPrompt,
                                                  QString userMessage) const
{
    return call(*this, maxTokens, std::move(systemPrompt), std::move(userMessage));
}

// Static, with its arguments taken by value, so that they live in the coroutine's own frame.
// exchange() gets references into that frame, which stays alive because this coroutine awaits it.
QCoro::Task<Json> AiProviderService::call(AiProviderService self, int maxTokens, QString systemPrompt,
                                          QString userMessage)
{
    try {
        co_return co_await self.exchange(maxTokens, systemPrompt, userMessage);
    } catch (...) {
        // Keeps the exception so that the printed text and the error kind are both taken from the
        // same failure.
        const std::exception_ptr error = std::current_exception();
        co_return self._textError(log::errorText(error), _kindForException(error));
    }
}

QCoro::Task<Json> AiProviderService::exchange(int maxTokens, const QString &systemPrompt,
                                              const QString &userMessage) const
{
    QNetworkRequest request{_completionsUrl(m_baseUrl)};
    request.setRawHeader("Authorization", "Bearer " + m_apiKey.toUtf8());
    request.setRawHeader("Content-Type", "application/json");
    for (auto it = m_extraHeaders.cbegin(); it != m_extraHeaders.cend(); ++it)
        request.setRawHeader(it.key().toUtf8(), it.value().toUtf8());
    // Keeps the request on HTTP/1.1, since Qt 6 would otherwise be free to negotiate HTTP/2.
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);

    const QByteArray payload =
        json::dump(aiRequestBody(m_model, maxTokens, m_temperature, systemPrompt, userMessage));

    const std::chrono::milliseconds limit = g_aiTestLimit.count() > 0 ? g_aiTestLimit : kTimeLimit;
    // The unique_ptr owns the reply across the wait and on each way out, including the throws;
    // destroying an unfinished reply also closes its connection.
    std::unique_ptr<QNetworkReply> reply(aiNetwork().post(request, payload));
    const bool finished = co_await finishWithin(reply.get(), limit);
    if (!finished)
        throw AiCallError(
            AiCallError::Type::Timeout,
            QStringLiteral("TimeoutException after %1 ms: the provider did not answer").arg(limit.count()));
    // Checked before the status because a failed connection has no status to read. HTTP error
    // replies give no error here and go on to the status check, which keeps their body.
    if (std::optional<AiCallError> error = aiTransportError(*reply))
        throw *error;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray raw = reply->readAll();
    if (status != 200)
        co_return statusError(status, QString::number(status), _kindForStatus(status), Json::object(), raw);

    const Json decoded = json::parse(raw);
    if (!decoded.is_object())
        throw AiCallError(AiCallError::Type::Other, QStringLiteral("the reply is not an object but ") +
                                                        QString::fromLatin1(decoded.type_name()));
    // A missing or null usage becomes an empty object, so readers of the result find an object in
    // either case. Another type throws and ends as "provider_error".
    Json usage = Json::object();
    if (const auto u = decoded.find("usage"); u != decoded.end() && !u->is_null()) {
        if (!u->is_object())
            throw AiCallError(AiCallError::Type::Other, QStringLiteral("the reply's usage is not an object"));
        usage = *u;
    }
    const std::optional<QString> text = _extractTextFromResponse(decoded);
    // The provider did answer, so this is reported with status 200 and its usage, under a kind of
    // its own, rather than as a failed call.
    if (!text || text->isEmpty())
        co_return statusError(200, QStringLiteral("no content in response"),
                              QStringLiteral("provider_empty_reply"), usage, raw);
    Json result = Json::object();
    result["text"] = json::str(cleanTextResponse(*text));
    result["success"] = true;
    result["error"] = nullptr;
    result["usage"] = usage;
    co_return result;
}

Json AiProviderService::statusError(int status, const QString &error, const QString &kind, const Json &usage,
                                    const QByteArray &body) const
{
    Json result = Json::object();
    result["text"] = "";
    result["success"] = false;
    result["error"] = json::str(m_providerName + QStringLiteral(" error: ") + error);
    result["usage"] = usage;
    result["status_code"] = status;
    result["error_kind"] = json::str(kind);
    // The limit counts UTF-16 units of the decoded text, not bytes, so cutting after decoding
    // cannot split a UTF-8 sequence.
    result["raw_body"] = json::str(QString::fromUtf8(body).left(kRawBodyLimit));
    return result;
}

// The map for failures without a usable reply: status_code is 0 and there is no raw_body, unlike
// the maps from statusError().
Json AiProviderService::_textError(const QString &errorText, const QString &kind) const
{
    Json result = Json::object();
    result["text"] = "";
    result["success"] = false;
    result["error"] = json::str(m_providerName + QStringLiteral(" error: ") + errorText);
    result["usage"] = Json::object();
    result["status_code"] = 0;
    result["error_kind"] = json::str(kind);
    return result;
}

// Takes the first non-blank string in this order: the first choice's message content, its
// reasoning_content, the choice's own text, then a top-level text. A null, blank or non-string
// value is passed over, so an empty content still lets reasoning_content answer. Only the first
// choice is looked at.
std::optional<QString> AiProviderService::_extractTextFromResponse(const Json &reply)
{
    if (!reply.is_object())
        return std::nullopt;
    const auto choices = reply.find("choices");
    const Json *first =
        choices != reply.end() && choices->is_array() && !choices->empty() && (*choices)[0].is_object()
            ? &(*choices)[0]
            : nullptr;
    if (first) {
        if (const auto message = first->find("message"); message != first->end() && message->is_object()) {
            for (const char *key : {"content", "reasoning_content"})
                if (const auto t = message->find(key); t != message->end() && aiNotBlank(*t))
                    return aiTextOf(*t);
        }
        if (const auto t = first->find("text"); t != first->end() && aiNotBlank(*t))
            return aiTextOf(*t);
    }
    if (const auto t = reply.find("text"); t != reply.end() && aiNotBlank(*t))
        return aiTextOf(*t);
    return std::nullopt;
}

// The single codes must come before the ranges: 504 would otherwise be a server error and 429 a
// bad request. Of the rest, 503 gives "provider_server_error", 422 "provider_bad_request" and 302
// "provider_error".
QString AiProviderService::_kindForStatus(int status)
{
    if (status == 401 || status == 403)
        return QStringLiteral("provider_auth");
    if (status == 429)
        return QStringLiteral("provider_rate_limit");
    if (status == 402)
        return QStringLiteral("provider_quota");
    if (status == 408 || status == 504)
        return QStringLiteral("provider_timeout");
    if (status >= 500)
        return QStringLiteral("provider_server_error");
    if (status >= 400)
        return QStringLiteral("provider_bad_request");
    return QStringLiteral("provider_error");
}

QString AiProviderService::_kindForException(std::exception_ptr error)
{
    QString printed;
    try {
        std::rethrow_exception(error);
    } catch (const AiCallError &e) {
        // A specific type decides at once, whatever the text says. Other leaves the switch and is
        // judged by its text, like a foreign exception.
        switch (e.type()) {
        case AiCallError::Type::Socket:
            return QStringLiteral("network_offline");
        case AiCallError::Type::Timeout:
            return QStringLiteral("provider_timeout");
        case AiCallError::Type::Tls:
            return QStringLiteral("network_tls");
        case AiCallError::Type::Other:
            break;
        }
        printed = e.text();
    } catch (const std::exception &e) {
        printed = QString::fromUtf8(e.what());
    } catch (...) {
        printed.clear(); // an error without a text: only the last rule can apply
    }
    // The outage phrases are tried first, so a text that names both an outage and a timeout counts
    // as offline.
    if (namesNetworkOutage(printed))
        return QStringLiteral("network_offline");
    if (printed.contains(QLatin1String("TimeoutException")) || printed.contains(QLatin1String("timed out")))
        return QStringLiteral("provider_timeout");
    return QStringLiteral("provider_error");
}

QString AiProviderService::cleanTextResponse(const QString &input)
{
    QString text = input.trimmed();
    // The match is lazy, so each block ends at its own closing tag and the answer between two
    // blocks survives; the option lets a block span several lines.
    static const QRegularExpression think(QStringLiteral("<think>.*?</think>"),
                                          QRegularExpression::DotMatchesEverythingOption);
    text = text.remove(think).trimmed();
    text = text.remove(QStringLiteral("<|begin_of_box|>")).trimmed();
    text = text.remove(QStringLiteral("<|end_of_box|>")).trimmed();
    const QString fence = QStringLiteral("```");
    if (text.startsWith(fence)) {
        const qsizetype newline = text.indexOf(QLatin1Char('\n'));
        // Drops the whole opening line with its language tag: a fence line "json", then {"a":1},
        // then a closing fence leaves {"a":1}.
        if (newline >= 0)
            text = text.mid(newline + 1);
        if (text.endsWith(fence))
            text.chop(fence.size());
        text = text.trimmed();
    }
    // Removes a language tag left on a line of its own without a fence. The case is ignored, but
    // the line break must follow directly, so text that merely starts with the word is kept.
    if (text.left(5).toLower() == QLatin1String("json\n"))
        text = text.mid(5).trimmed();
    return text;
}

} // namespace zuvo
