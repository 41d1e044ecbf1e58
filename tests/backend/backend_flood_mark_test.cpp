// A workspace is known to flood from its first burst: once one call of it is one that only a flood
// sends (a list bind past its bound), its reads are a flood's from their start, instead of holding
// quick places until one of them has run for seconds.

#include "backend_attacks_fixture.h"

#include <QCoreApplication>
#include <QTest>
#include <array>
#include <future>
#include <libpq-fe.h>

using namespace zuvo;
using namespace zuvo::test;

namespace {

class BackendFloodMark : public BackendAttacks
{
protected:
    // Three reading places: one for the flooding workspaces, two quick ones; reads held by the test
    // never meet their wall clock.
    static void SetUpTestSuite()
    {
        backendArgs = {QStringLiteral("--reads-at-once"), QStringLiteral("3"),
                       QStringLiteral("--read-wall-ms"), QStringLiteral("120000")};
        StandinTest::SetUpTestSuite();
        backendArgs.clear();
    }

    // Seen by the cluster's administrator: another login is not shown what a session is doing.
    qint64 heldReads() const
    {
        PGconn *admin = PQconnectdb(qEnvironmentVariable("ZUVO_TEST_PG_ADMIN_DSN").toUtf8().constData());
        PGresult *r = PQexecParams(
            admin,
            "SELECT COUNT(*) FROM pg_stat_activity WHERE usename = $1 AND state = 'active' AND query LIKE "
            "'%zuvo_held()%'",
            1, nullptr, std::array{readerOf().toUtf8().constData()}.data(), nullptr, nullptr, 0);
        const qint64 n =
            PQresultStatus(r) == PGRES_TUPLES_OK ? QByteArray(PQgetvalue(r, 0, 0)).toLongLong() : -1;
        PQclear(r);
        PQfinish(admin);
        return n;
    }
};

std::string answerOf(std::future<httplib::Result> &f)
{
    const httplib::Result r = f.get();
    if (!r)
        return "<no answer>";
    if (r->status == 200)
        return "200 ok";
    try {
        return std::to_string(r->status) + " " + Json::parse(r->body)["error"]["code"].get<std::string>();
    } catch (const std::exception &) {
        return std::to_string(r->status) + " <not JSON>";
    }
}

bool ready(std::future<httplib::Result> &f)
{
    return f.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready;
}

TEST_F(BackendFloodMark, AListPastItsBoundSendsTheWorkspacesReadsToTheHeavyLaneFromTheirStart)
{
    const QString x = QStringLiteral("acc-flood-") + world->suffix;
    const auto member = [&](int n) { return QStringLiteral("%1-%2@example.com").arg(x).arg(n); };
    sql(QStringLiteral("INSERT INTO user_data.accounts (account_id, account_name, owner_email) VALUES ($1, "
                       "'Flood', $2)"),
        {x, member(1)});
    for (int n = 1; n <= 3; ++n)
        sql(QStringLiteral("INSERT INTO user_data.account_members (account_id, user_email, role, status) "
                           "VALUES ($1, $2, 'viewer', 'active')"),
            {x, member(n)});
    sql(QStringLiteral("INSERT INTO user_data.company_access (company_guid, account_id) VALUES ($1, $2)"),
        {world->companyGuid, x});
    const auto post = [&](int n, const std::string &method, Json body) {
        body["companyGuid"] = world->companyGuid.toStdString();
        const std::string token = minter->token(member(n)).toStdString(), account = x.toStdString();
        return std::async(std::launch::async, [=] {
            httplib::Client client(origin.toStdString());
            client.set_read_timeout(120);
            return client.Post(("/v1/rpc/" + method).c_str(),
                               {{"authorization", "Bearer " + token}, {"x-account-id", account}}, body.dump(),
                               "application/json");
        });
    };
    const auto read = [&](int n, const std::string &sql) {
        return post(n, "runReadQuery", Json{{"sql", sql}, {"args", Json::array()}});
    };
    const auto answered = [](std::future<httplib::Result> &f) {
        while (!ready(f))
            QCoreApplication::processEvents();
        return answerOf(f);
    };
    auto warm = read(1, "SELECT 1 AS one"); // the keys fetched and the reading login ready
    ASSERT_EQ(answered(warm), "200 ok");

    std::future<httplib::Result> held; // let go before it is waited for, whatever fails
    HeldReads release(world->schema.toLower(), readerOf());
    std::string names = "[";
    for (int i = 0; i < 50000; ++i)
        names += (i ? ", P" : "P") + std::to_string(i);
    auto past = post(3, "runRavOzeQuestion",
                     Json{{"questionId", "sales_1"},
                          {"fromDate", "20240401"},
                          {"toDate", "20250331"},
                          {"binds", {{"party_1", names + "]"}}}});
    EXPECT_EQ(answered(past), "400 bad_request");

    // The workspace's next read is a flood's from its start: it takes the one heavy place, so
    // another of its reads, however quick, finds none; the quick places stay the others'.
    held = read(1, "SELECT zuvo_held() AS held");
    QTest::qWaitFor([&] { return heldReads() == 1 || ready(held); }, 60000);
    ASSERT_FALSE(ready(held)) << answerOf(held);
    ASSERT_EQ(heldReads(), 1);
    auto quick = read(2, "SELECT 1 AS one");
    EXPECT_EQ(answered(quick), "429 busy");
    expectHonestCallAnswered();
    release();
    EXPECT_EQ(answered(held), "200 ok");
}

} // namespace
