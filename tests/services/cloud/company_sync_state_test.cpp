/*
 * Drives the reading and writing of a company's sync state against a test database and a scripted
 * HTTP backend. Reads come from the sync_process column. Writes go to the backend first and reach
 * the table by direct SQL when the backend can't be reached or gives no proper answer. A refusal,
 * or a missing access token, throws and leaves the row alone. The tests tell these paths apart by
 * the recorded SQL statements, the stored value and the log.
 */
#include "cloud_test_support.h"
#include "config/deployment_settings.h"
#include "services/api/api_exception.h"
#include "services/api/session_port.h"
#include "support/closed_port.h"
#include "support/scripted_http_server.h"
#include "utils/wait_for.h"

using namespace zuvo;
using namespace zuvo::test;

namespace {

class CompanySyncStateTest : public CloudDbTest
{
protected:
    void SetUp() override
    {
        // A skip in the base fixture ends that function alone, so it has to be checked here before
        // the connection is used.
        CloudDbTest::SetUp();
        if (IsSkipped())
            return;
        SessionPort::reset();
        SessionPort::instance().freshAccessToken = []() -> QCoro::Task<std::optional<QString>> {
            co_return QStringLiteral("tok");
        };
        DeploymentSettings::setOverride(settings::kBackendUrl, backend.origin());
        zuvo::waitFor(service->_ensureConnection());
        query(QStringLiteral(
                  "INSERT INTO user_data.companies (company_guid, master_id, company_name, starting_from, "
                  "ending_at) VALUES ($1, 1, 'Sync State', '20240401', '20250331')"),
              {companyGuid});
    }
    void TearDown() override
    {
        // SetUp may have stopped at a skip, with no connection to delete the row through.
        if (service && service->hasConnection())
            query(QStringLiteral("DELETE FROM user_data.companies WHERE company_guid = $1"), {companyGuid});
        SessionPort::reset();
        CloudDbTest::TearDown();
    }
    QString stored()
    {
        return scalar(QStringLiteral("SELECT sync_process FROM user_data.companies WHERE company_guid = $1"),
                      {companyGuid});
    }
    int updates() const
    {
        // Counts from the last statements.clear(), so a test clears just before the call it
        // measures. The SELECT in stored() does not match.
        return int(statements.filter(QStringLiteral("UPDATE user_data.companies")).size());
    }

    ScriptedHttpServer backend;
};

TEST_F(CompanySyncStateTest, StoredValuesAreTrimmedAndBlankReadsNotStart)
{
    const struct
    {
        const char *stored;
        const char *read;
    } cases[] = {{"  ", "not_start"}, {" complete ", "complete"}, {"in_progress", "in_progress"}};
    for (const auto &c : cases) {
        query(QStringLiteral("UPDATE user_data.companies SET sync_process = $1 WHERE company_guid = $2"),
              {QString::fromLatin1(c.stored), companyGuid});
        EXPECT_EQ(zuvo::waitFor(service->getCompanySyncProcess(companyGuid)), QString::fromLatin1(c.read));
    }
    EXPECT_EQ(zuvo::waitFor(service->getCompanySyncProcess(QStringLiteral("no-such-company"))), "not_start");
}

TEST_F(CompanySyncStateTest, BackendAnswerWritesNothingDirectly)
{
    backend.replyOk("{}");
    statements.clear();
    zuvo::waitFor(service->setCompanySyncProcess(companyGuid, QStringLiteral("in_progress")));
    // The request shows that the write was handed over; without it, zero updates could also mean
    // that nothing was tried.
    EXPECT_EQ(backend.requests().size(), 1);
    EXPECT_EQ(updates(), 0);
}

TEST_F(CompanySyncStateTest, TransportFailuresFallBackToTheTable)
{
    // The 502 is an HTTP answer, but its HTML body is not the JSON error that the refusals below
    // carry; the closed port gives no answer at all. Both must end in the table, with one log line
    // each.
    backend.reply({502, "<html>Bad gateway</html>", "text/html"});
    statements.clear();
    zuvo::waitFor(service->setCompanySyncProcess(companyGuid, QStringLiteral("complete")));
    EXPECT_EQ(updates(), 1);
    EXPECT_EQ(stored(), "complete");
    const test::ClosedPort down;
    DeploymentSettings::setOverride(settings::kBackendUrl, down.url());
    zuvo::waitFor(service->setCompanySyncProcess(companyGuid, QStringLiteral("in_progress")));
    EXPECT_EQ(stored(), "in_progress");
    EXPECT_TRUE(logLines.filter(QStringLiteral("falling back to direct SQL")).size() == 2);
}

TEST_F(CompanySyncStateTest, RefusalsAreNotBypassed)
{
    const ScriptedReply refusals[] = {
        {403, R"({"ok":false,"error":{"code":"forbidden","message":"No"}})"},
        {403, R"({"ok":false,"error":{"code":"role_restricted","message":"No"}})"},
        {401, R"({"ok":false,"error":{"code":"unauthenticated","message":"No"}})"}};
    for (const ScriptedReply &r : refusals) {
        backend.reply(r);
        statements.clear();
        EXPECT_THROW(zuvo::waitFor(service->setCompanySyncProcess(companyGuid, QStringLiteral("complete"))),
                     ApiException);
        EXPECT_EQ(updates(), 0);
    }
    SessionPort::instance().freshAccessToken = []() -> QCoro::Task<std::optional<QString>> {
        co_return std::nullopt;
    };
    EXPECT_THROW(zuvo::waitFor(service->setCompanySyncProcess(companyGuid, QStringLiteral("complete"))),
                 ApiException);
    // SetUp's INSERT leaves sync_process out, so this is still the row's starting value after four
    // refused writes.
    EXPECT_EQ(stored(), "not_start");
}

} // namespace
