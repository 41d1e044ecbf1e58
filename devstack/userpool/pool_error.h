#pragma once
// A refusal in the pool's own terms: its error code and message, sent as {"__type", "message"}.

#include <stdexcept>
#include <string>

namespace zuvo::userpool {

class PoolError : public std::runtime_error
{
public:
    PoolError(std::string code, const std::string &message, int status = 400)
        : std::runtime_error(message), code(std::move(code)), status(status)
    {
    }
    std::string code;
    int status;
};

} // namespace zuvo::userpool
