#pragma once
// A failed SQLite call: the library's result code and its message for the statement.

#include <QString>
#include <stdexcept>

namespace zuvo {

class SqliteException : public std::runtime_error
{
public:
    SqliteException(int code, const QString &message)
        : std::runtime_error(message.toStdString()), m_code(code)
    {
    }

    int code() const { return m_code; }

private:
    int m_code;
};

} // namespace zuvo
