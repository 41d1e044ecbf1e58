#pragma once
// The exchange with the backend did not complete: nothing answered, the connection broke, or the
// 60-second limit passed. Distinct from ApiException, which is an answer.

#include <QString>
#include <stdexcept>

namespace zuvo {

class ApiTransportException : public std::runtime_error
{
public:
    enum class Kind
    {
        Connection,
        Timeout
    };

    ApiTransportException(Kind kind, const QString &text)
        : std::runtime_error(text.toStdString()), m_kind(kind)
    {
    }
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

} // namespace zuvo
