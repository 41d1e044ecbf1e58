#pragma once
// Raised when nothing answers at Tally's address (refused, reset, unknown host, any socket failure).

#include <QString>
#include <stdexcept>

namespace zuvo {

class TallyUnreachableException : public std::runtime_error
{
public:
    explicit TallyUnreachableException(const QString &url)
        : std::runtime_error(message(url).toStdString()), m_url(url)
    {
    }

    const QString &url() const { return m_url; }

    static QString message(const QString &url)
    {
        return QStringLiteral("Tally is not responding at ") + url +
               QStringLiteral(". Make sure Tally is running and the ODBC / XML port (default 9000) is open.");
    }

private:
    QString m_url;
};

} // namespace zuvo
