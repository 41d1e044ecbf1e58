#pragma once
// A sign-in request that never got an answer: no connection, no answer in time, or no secure
// channel. The kind decides the sentence the user sees.

#include <stdexcept>
#include <string>

namespace zuvo {

class AuthNetworkException : public std::runtime_error
{
public:
    enum class Kind
    {
        Socket,
        Timeout,
        Tls,
        Http
    };

    AuthNetworkException(Kind kind, const std::string &message) : std::runtime_error(message), m_kind(kind) {}
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

} // namespace zuvo
