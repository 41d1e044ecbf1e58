#pragma once
// A failure of the cloud database: the client's text with the host and user name taken out, and
// the server's SQLSTATE when the server answered.

#include <QString>
#include <exception>
#include <stdexcept>

namespace zuvo {

class CloudDbException : public std::runtime_error
{
public:
    explicit CloudDbException(const QString &message, QString sqlState = QString())
        : std::runtime_error(message.toStdString()), m_message(message), m_sqlState(std::move(sqlState))
    {
    }

    const QString &message() const { return m_message; }
    const QString &sqlState() const { return m_sqlState; }

    // The SQLSTATE of a failure caught as it came: empty unless the server answered it.
    static QString sqlStateOf(const std::exception_ptr &failure)
    {
        try {
            std::rethrow_exception(failure);
        } catch (const CloudDbException &e) {
            return e.sqlState();
        } catch (...) {
            return QString();
        }
    }

private:
    QString m_message;
    QString m_sqlState;
};

} // namespace zuvo
