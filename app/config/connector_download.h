#pragma once
// The connector_download_url setting: the https address of the Windows connector's installer,
// which the phone shows, copies and shares. Only an https address whose path ends in the
// installer's file is taken; anything else is refused with a log line, and no address is offered.

#include <QString>
#include <optional>

namespace zuvo {

class ConnectorDownload
{
public:
    static constexpr const char *kInstallerPath = "/downloads/ZuvoLink-Setup-1.0.0.exe";

    // The setting when it is such an address; none (and a log line) otherwise.
    static std::optional<QString> url();
    static bool acceptable(const QString &value);
};

} // namespace zuvo
