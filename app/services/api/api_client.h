#pragma once
// The one door to the backend's JSON-RPC service: POST origin + "/v1/rpc/" + method with the
// bearer token, the user's e-mail and the selected workspace; the reply's "data" object on success,
// ApiException when the backend refuses or answers badly. Connection failures and the time-out come
// through as ApiTransportException and are never retried.

#include "utils/json.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

class QNetworkAccessManager;

namespace zuvo {

class ApiClient
{
public:
    using Rpc = std::function<QCoro::Task<Json>(QString, Json)>;

    struct HttpReply
    {
        int status = 0;
        QByteArray body;
        QByteArray contentType;
    };

    static ApiClient &instance();

    // params: a JSON object, or null for none (sent as "{}").
    QCoro::Task<Json> rpc(QString method, Json params = nullptr);
    // The call's reply as it came (after the one retry with a fresh token), for a reader that parses
    // a large reply its own way and hands any other to readReply.
    QCoro::Task<HttpReply> rpcReply(QString method, Json params = nullptr);
    // The call as a value, for code that is handed "something that runs a backend method".
    Rpc callable();

    QCoro::Task<HttpReply> _send(QString method, QByteArray body, QString token,
                                 std::optional<QString> email);
    QCoro::Task<std::optional<QString>> _resolveToken();

    // Reads a reply as the call does (exposed so the decoding rules are tested on their own).
    static Json readReply(const HttpReply &reply);
    static QString decodeBody(const QByteArray &body, const QByteArray &contentType);
    // Runs read over a reply, on a worker thread when the reply is large.
    static QCoro::Task<> readSized(HttpReply reply, std::function<void(const HttpReply &)> read);
    // A successful reply whose body the decoder would read as UTF-8 as it came.
    static bool isPlainSuccess(const HttpReply &reply);

    void setTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }

private:
    ApiClient();

    QNetworkAccessManager *m_http;
    std::chrono::milliseconds m_timeout{60000};
};

} // namespace zuvo
