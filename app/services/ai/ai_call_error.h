#pragma once
// A failure raised while one model call runs (no reply, the time limit, a reply that cannot be
// read), with the class of failure that the error kinds are chosen by.

#include <QString>
#include <stdexcept>

namespace zuvo {

class AiCallError : public std::runtime_error
{
public:
    enum class Type
    {
        Other,
        Socket,  // the network layer could not reach or keep the provider
        Timeout, // the call's time limit passed
        Tls,     // the TLS handshake failed
    };

    AiCallError(Type type, const QString &text) : std::runtime_error(text.toStdString()), m_type(type) {}
    Type type() const { return m_type; }
    QString text() const { return QString::fromStdString(what()); }

private:
    Type m_type;
};

} // namespace zuvo
