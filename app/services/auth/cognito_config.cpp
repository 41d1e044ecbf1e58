#include "services/auth/cognito_config.h"

#include "config/deployment_settings.h"

namespace zuvo {

QString CognitoConfig::origin()
{
    QString domain = DeploymentSettings::value(settings::kHostedUiDomain).trimmed();
    while (domain.endsWith(QLatin1Char('/')))
        domain.chop(1);
    if (domain.startsWith(QLatin1String("http://")) || domain.startsWith(QLatin1String("https://")))
        return domain;
    return QStringLiteral("https://") + domain;
}

QUrl CognitoConfig::authorizeUrl()
{
    return QUrl(origin() + QStringLiteral("/oauth2/authorize"));
}

QUrl CognitoConfig::tokenUrl()
{
    return QUrl(origin() + QStringLiteral("/oauth2/token"));
}

QString CognitoConfig::clientId()
{
    return DeploymentSettings::value(settings::kUserPoolClientId);
}

} // namespace zuvo
