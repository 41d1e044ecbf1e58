#include "services/cloud/cloud_test_support.h"

#include "config/deployment_settings.h"
#include "support/test_env.h"
#include "utils/log.h"
#include "utils/wait_for.h"

#include <QRegularExpression>
#include <QUuid>

namespace zuvo::test {

CloudDbSettings settingsFromDsn(const QString &dsn)
{
    CloudDbSettings s;
    static const QRegularExpression pair(QStringLiteral(R"((\w+)=('[^']*'|\S+))"));
    for (auto it = pair.globalMatch(dsn); it.hasNext();) {
        const auto m = it.next();
        QString v = m.captured(2);
        if (v.startsWith(QLatin1Char('\'')))
            v = v.mid(1, v.size() - 2);
        const QString k = m.captured(1);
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
    const QString ca = qEnvironmentVariable("ZUVO_TEST_PG_CA");
    DeploymentSettings::setOverride(settings::kPgCa, ca.isEmpty() ? s.caFile : ca);
}

void CloudDbTest::SetUp()
{
    if (pgDsn().isEmpty())
        GTEST_SKIP() << "no test PostgreSQL (ZUVO_TEST_PG_DSN)";
    useDsn(pgDsn());
    const QString uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    companyGuid = uuid + QStringLiteral("-00000abc");
    schema = AwsSyncService::_getSchemaName(companyGuid);
    service = std::make_unique<AwsSyncService>();
    service->setStatementObserver([this](const QString &sql) { statements << sql; });
    log::setSink([this](const QString &l) { logLines << l; });
}

void CloudDbTest::TearDown()
{
    if (!service)
        return;
    try {
        if (service->hasConnection()) {
            zuvo::waitFor(service->exec(QStringLiteral("DROP SCHEMA IF EXISTS ") + schema + QStringLiteral(" CASCADE")));
            zuvo::waitFor(service->_closeExisting());
        }
    } catch (...) {
    }
    service.reset();
}

std::vector<QStringList> CloudDbTest::query(const QString &sql, std::vector<CloudValue> params)
{
    const PgResult r = zuvo::waitFor(service->exec(sql, std::move(params)));
    std::vector<QStringList> rows;
    for (size_t i = 0; i < r.rows.size(); ++i) {
        QStringList row;
        for (int c = 0; c < r.columns.size(); ++c)
            row << (r.isNull(i, c) ? QStringLiteral("<null>") : r.text(i, c));
        rows.push_back(row);
    }
    return rows;
}

QString CloudDbTest::scalar(const QString &sql, std::vector<CloudValue> params)
{
    const auto rows = query(sql, std::move(params));
    return rows.empty() || rows.front().isEmpty() ? QString() : rows.front().front();
}

} // namespace zuvo::test
