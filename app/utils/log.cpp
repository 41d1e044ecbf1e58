/*
 * Sends log lines, one at a time under a mutex, to the installed sink or else to stdout, and masks
 * credential-like pieces of texts. Only redact() and redactedWhat() mask; line() and errorText()
 * pass their text on as it is, so a caller has to redact before logging.
 */
#include "utils/log.h"

#include <QMutex>
#include <QRegularExpression>
#include <cstdio>

namespace zuvo::log {

namespace {
QMutex g_mutex;
Sink g_sink;
} // namespace

QString syncTag(int percent)
{
    return QStringLiteral("[SYNC %1%] ").arg(percent);
}

void line(const char *tag, const QString &text)
{
    line(QString::fromUtf8(tag) + text);
}

void line(const QString &tagAndText)
{
    // The lock is held while the sink runs, and QMutex is not recursive, so a sink must not call
    // line() or setSink() itself.
    QMutexLocker lock(&g_mutex);
    if (g_sink) {
        g_sink(tagAndText);
        return;
    }
    const QByteArray bytes = tagAndText.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void setSink(Sink sink)
{
    QMutexLocker lock(&g_mutex);
    g_sink = std::move(sink);
}

QString errorText(std::exception_ptr error)
{
    try {
        // The pointer must hold an exception: rethrowing a null one is undefined.
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error"); // the line still says that something failed
    }
}

QString redactedWhat(const std::exception &error)
{
    return redact(QString::fromUtf8(error.what()));
}

QString redact(const QString &text)
{
    // The name and separator are kept and the value is replaced: "token=abc&x=1" becomes
    // "token=***&x=1", as an unquoted value ends at a space, "&", "," or ";".
    static const QRegularExpression keyValue(
        QStringLiteral(
            R"(\b(password|passwd|pwd|secret|token|access_token|id_token|refresh_token|)"
            R"(code|code_verifier|client_secret|api_key|apikey|key)\s*([=:])\s*("[^"]*"|'[^']*'|[^\s&,;]+))"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression bearer(QStringLiteral(R"(\bBearer\s+[A-Za-z0-9._~+/=-]+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression jwt(
        QStringLiteral(R"(\beyJ[A-Za-z0-9_-]{5,}\.[A-Za-z0-9_-]{5,}\.[A-Za-z0-9_-]*)"));
    // Keeps the name but drops spaces and quotes: "host = db1" becomes "host=***".
    static const QRegularExpression userAt(QStringLiteral(R"(\b(user|host|hostaddr)\s*=\s*"?[^\s"]+"?)"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression quotedUser(QStringLiteral(R"(for user "[^"]*")"));
    static const QRegularExpression serverAt(QStringLiteral(R"(server at "[^"]*")"));

    QString out = text;
    out.replace(keyValue, QStringLiteral("\\1\\2***"));
    out.replace(bearer, QStringLiteral("Bearer ***"));
    out.replace(jwt, QStringLiteral("***"));
    out.replace(userAt, QStringLiteral("\\1=***"));
    out.replace(quotedUser, QStringLiteral("for user \"***\""));
    out.replace(serverAt, QStringLiteral("server at \"***\""));
    return out;
}

} // namespace zuvo::log
