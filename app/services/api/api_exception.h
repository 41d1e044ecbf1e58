#pragma once
// A backend call refused or answered badly: the HTTP status (401 when no token was at hand), the
// backend's error code and its message.

#include <QString>
#include <stdexcept>

namespace zuvo {

class ApiException : public std::runtime_error
{
public:
    ApiException(int status, QString code, QString message)
        : std::runtime_error(text(status, code, message).toStdString()), m_status(status),
          m_code(std::move(code)), m_message(std::move(message))
    {
    }

    int status() const { return m_status; }
    const QString &code() const { return m_code; }
    const QString &message() const { return m_message; }
    QString toString() const { return text(m_status, m_code, m_message); }

private:
    static QString text(int status, const QString &code, const QString &message)
    {
        return QStringLiteral("ApiException(%1, %2, %3)").arg(status).arg(code, message);
    }

    int m_status;
    QString m_code;
    QString m_message;
};

} // namespace zuvo
