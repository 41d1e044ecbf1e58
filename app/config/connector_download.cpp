/*
 * Offers the configured installer address only after checking its form, and otherwise logs whether
 * it was missing or refused, without writing the refused text.
 */
#include "config/connector_download.h"

#include "config/deployment_settings.h"
#include "utils/log.h"

#include <QUrl>

namespace zuvo {

// Only the end of the path is compared, so "/eu" before kInstallerPath passes, while a query, a
// fragment or a user name refuses it.
bool ConnectorDownload::acceptable(const QString &value)
{
    const QUrl url(value, QUrl::StrictMode);
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty() &&
           url.userInfo().isEmpty() && !url.hasQuery() && !url.hasFragment() &&
           url.path().endsWith(QLatin1String(kInstallerPath));
}

std::optional<QString> ConnectorDownload::url()
{
    // Trimmed first, so a value of blanks counts as not set.
    const QString value = DeploymentSettings::value(settings::kConnectorDownloadUrl).trimmed();
    if (acceptable(value))
        return value;
    log::line(
        value.isEmpty()
            ? QStringLiteral("[ONBOARDING] No connector download address is set (%1).")
                  .arg(QLatin1String(settings::kConnectorDownloadUrl))
            : QStringLiteral("[ONBOARDING] Connector download address refused: it must be https and end "
                             "in %1.")
                  .arg(QLatin1String(kInstallerPath)));
    return std::nullopt;
}

} // namespace zuvo
