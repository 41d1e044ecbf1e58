/*
 * Splits a DSN into its key=value pairs and writes them over the deployment settings one by one.
 * Every override is set on each call, so a key the DSN lacks gets the default of the settings
 * struct and not the value of an earlier call.
 */
#include "support/pg_test_settings.h"

#include "config/deployment_settings.h"

#include <QRegularExpression>

namespace zuvo::test {

CloudDbSettings settingsFromDsn(const QString &dsn)
{
    CloudDbSettings s;
    // A value is either quoted, and may then hold spaces, or runs to the next space: password='a
    // b' is captured with its quotes and stripped to a b below.
    static const QRegularExpression pair(QStringLiteral(R"((\w+)=('[^']*'|\S+))"));
    for (auto it = pair.globalMatch(dsn); it.hasNext();) {
        const auto m = it.next();
        QString v = m.captured(2);
        if (v.startsWith(QLatin1Char('\'')))
            v = v.mid(1, v.size() - 2);
        const QString k = m.captured(1);
        // Other keys are skipped, and a repeated key keeps its last value.
        if (k == QLatin1String("host"))
            s.host = v;
        else if (k == QLatin1String("port"))
            s.port = v;
        else if (k == QLatin1String("dbname"))
            s.database = v;
        else if (k == QLatin1String("user"))
            s.user = v;
        else if (k == QLatin1String("password"))
            s.password = v;
        else if (k == QLatin1String("sslrootcert"))
            s.caFile = v;
    }
    return s;
}

void useDsn(const QString &dsn, const QString &database)
{
    const CloudDbSettings s = settingsFromDsn(dsn);
    DeploymentSettings::setOverride(settings::kPgHost, s.host);
    DeploymentSettings::setOverride(settings::kPgPort, s.port);
    DeploymentSettings::setOverride(settings::kPgDatabase, database.isEmpty() ? s.database : database);
    DeploymentSettings::setOverride(settings::kPgUser, s.user);
    DeploymentSettings::setOverride(settings::kPgPassword, s.password);
    // The variable wins over the DSN's sslrootcert, which serves only when it is unset or empty.
    const QString ca = qEnvironmentVariable("ZUVO_TEST_PG_CA");
    DeploymentSettings::setOverride(settings::kPgCa, ca.isEmpty() ? s.caFile : ca);
}

} // namespace zuvo::test
