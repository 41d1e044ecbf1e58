#pragma once
// The one door through which sign-in talks to the user pool and its hosted sign-in page: a POST
// with a time limit, answering the status and body of any reply that came back, and raising
// AuthNetworkException when none did.

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QUrl>
#include <chrono>

namespace zuvo {

struct AuthHttpReply
{
    int status = 0;
    QByteArray body;
};

class AuthHttp
{
public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;
    using Form = QList<QPair<QString, QString>>;

    static QCoro::Task<AuthHttpReply> post(QUrl url, Headers headers, QByteArray body,
                                           std::chrono::milliseconds timeout);
    static QCoro::Task<AuthHttpReply> postForm(QUrl url, Form fields, std::chrono::milliseconds timeout);

    // Secrets travel only over TLS, except to a stand-in on this machine.
    static bool isSafeAddress(const QUrl &url);

    // For the logs: at most 200 characters, anything credential-like masked.
    static QString truncatedBody(const QByteArray &body);
};

} // namespace zuvo
