#pragma once
// Whether a sync may start, as one code with a title and a message for the user.

#include <QString>
#include <exception>
#include <optional>

namespace zuvo {

enum class TallySyncPreflightCode
{
    ok,
    replayMode,
    noSelectedCompany,
    tallyNotOpen,
    companyNotOpen,
    error
};

struct TallySyncPreflightStatus
{
    TallySyncPreflightCode code = TallySyncPreflightCode::ok;
    QString title;
    QString message;
    std::optional<QString> companyGuid;
    std::optional<QString> companyName;
    std::exception_ptr cause; // only with the code error

    bool allowsSync() const
    {
        return code == TallySyncPreflightCode::ok || code == TallySyncPreflightCode::replayMode;
    }

    bool operator==(const TallySyncPreflightStatus &) const = default;
};

} // namespace zuvo
