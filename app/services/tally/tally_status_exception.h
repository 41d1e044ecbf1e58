#pragma once
// Tally answered with an HTTP status other than 200.

#include <QString>
#include <stdexcept>

namespace zuvo {

class TallyStatusException : public std::runtime_error
{
public:
    explicit TallyStatusException(int status)
        : std::runtime_error("Tally error: " + std::to_string(status)), m_status(status)
    {
    }

    int status() const { return m_status; }

private:
    int m_status;
};

} // namespace zuvo
