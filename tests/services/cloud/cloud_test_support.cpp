/*
 * Gives each database test an AwsSyncService on the test PostgreSQL server and a random company,
 * and drops that company's schema afterwards. SetUp also hooks up the recorders for statements and
 * log lines, while query and scalar run SQL over the service's own connection. Without a
 * configured server the test is skipped.
 */
#include "services/cloud/cloud_test_support.h"

#include "config/deployment_settings.h"
#include "support/test_env.h"
#include "utils/log.h"
#include "utils/wait_for.h"

#include <QRegularExpression>
#include <QUuid>

namespace zuvo::test {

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
    // No service exists when SetUp skipped, so there is nothing to clean up.
    if (!service)
        return;
    // Errors while cleaning up are swallowed, so the service is still released below.
    try {
        if (service->hasConnection()) {
            zuvo::waitFor(service->exec(QStringLiteral("DROP SCHEMA IF EXISTS ") + schema +
                                        QStringLiteral(" CASCADE")));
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
        // NULL gets a visible mark, so a test can tell it from an empty text.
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
