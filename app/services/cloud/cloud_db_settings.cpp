/*
 * Builds the connection settings from the deployment configuration and masks private details in
 * client error texts. fromDeployment reads the mandatory values through required, which throws at
 * the first empty one, and looks for a system certificate bundle when none is configured. sanitize
 * then works from the filled struct, since it masks the very host, user and password held there.
 */
#include "services/cloud/cloud_db_settings.h"

#include "config/deployment_settings.h"
#include "services/cloud/cloud_db_exception.h"
#include "utils/log.h"

#include <QFile>
#include <QRegularExpression>

namespace zuvo {

namespace {
QString required(const char *key)
{
    const QString v = DeploymentSettings::value(key);
    if (v.isEmpty())
        throw CloudDbException(QStringLiteral("Cloud database is not configured: ") +
                               QString::fromLatin1(key) + QStringLiteral(" is not set"));
    return v;
}

QString systemAuthorities()
{
    // The first bundle that exists wins; with neither present the result is empty and caFile stays
    // empty.
    for (const char *path : {"/etc/ssl/certs/ca-certificates.crt", "/etc/pki/tls/certs/ca-bundle.crt"})
        if (QFile::exists(QString::fromLatin1(path)))
            return QString::fromLatin1(path);
    return QString();
}
} // namespace

CloudDbSettings CloudDbSettings::fromDeployment()
{
    CloudDbSettings s;
    s.host = required(settings::kPgHost);
    s.user = required(settings::kPgUser);
    s.password = required(settings::kPgPassword);
    if (const QString p = DeploymentSettings::value(settings::kPgPort); !p.isEmpty())
        s.port = p;
    if (const QString d = DeploymentSettings::value(settings::kPgDatabase); !d.isEmpty())
        s.database = d;
    s.caFile = DeploymentSettings::value(settings::kPgCa);
    if (s.caFile.isEmpty())
        s.caFile = systemAuthorities();
    return s;
}

QString CloudDbSettings::sanitize(const QString &clientText) const
{
    QString out = log::redact(clientText);
    // An empty search text would match at every position and scatter asterisks through the
    // message, hence the guards.
    if (!host.isEmpty())
        out.replace(host, QStringLiteral("***"), Qt::CaseInsensitive);
    // Only the quoted form is masked: with user postgres, 'user "postgres"' becomes 'user "***"'
    // and the bare word stays readable.
    if (!user.isEmpty())
        out.replace(QLatin1Char('"') + user + QLatin1Char('"'), QStringLiteral("\"***\""));
    if (!password.isEmpty())
        out.replace(password, QStringLiteral("***"));
    // libpq names the resolved address next to the host: 'server at "h" (10.0.0.5), port 5432'.
    static const QRegularExpression address(
        QStringLiteral(R"(\(([0-9]{1,3}(\.[0-9]{1,3}){3}|[0-9A-Fa-f:]*:[0-9A-Fa-f:.]+)\))"));
    out.replace(address, QStringLiteral("(***)"));
    return out.trimmed();
}

} // namespace zuvo
