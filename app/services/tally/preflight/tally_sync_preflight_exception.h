#pragma once
// Raised by the sync gate when Tally is not ready; the text is the status message.

#include "services/tally/preflight/tally_sync_preflight_status.h"

#include <stdexcept>

namespace zuvo {

class TallySyncPreflightException : public std::runtime_error
{
public:
    explicit TallySyncPreflightException(TallySyncPreflightStatus status)
        : std::runtime_error(status.message.toStdString()), m_status(std::move(status))
    {
    }

    const TallySyncPreflightStatus &status() const { return m_status; }

private:
    TallySyncPreflightStatus m_status;
};

} // namespace zuvo
