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

// Whether an error's printed form names a network outage (the texts of the platform's network layer).
inline bool namesNetworkOutage(const QString &printed)
{
    static const char *const kPhrases[] = {"Failed host lookup", "No address associated",
                                           "Network is unreachable", "Connection refused",
                                           "Connection closed"};
    for (const char *phrase : kPhrases)
        if (printed.contains(QLatin1String(phrase)))
            return true;
    return false;
}

} // namespace zuvo
