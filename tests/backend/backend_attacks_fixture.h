#pragma once
// The backend stand-in under attack: what every attack suite calls, and the honest call that must
// still be answered after each attack.

#include "services/api/api_exception.h"
#include "support/standin_fixture.h"

#include <QCoreApplication>
#include <future>
#include <httplib.h>
#include <utility>

namespace zuvo::test {

struct Refusal
{
    int status = 0;
    QString code, message;
};

class BackendAttacks : public StandinTest
{
protected:
    Refusal refusal(const QString &email, const QString &account, const QString &method, Json params)
    {
        try {
            call(email, account, method, std::move(params));
        } catch (const ApiException &e) {
            return {e.status(), e.code(), e.message()};
        }
        return {200, QStringLiteral("<succeeded>"), {}};
    }

    Refusal query(const std::string &sql, Json args = Json::array())
    {
        return refusal(world->owner, world->accountA, QStringLiteral("runReadQuery"),
                       company(Json{{"sql", sql}, {"args", std::move(args)}}));
    }

    Json rows(const std::string &sql)
    {
        return call(world->owner, world->accountA, QStringLiteral("runReadQuery"),
                    company(Json{{"sql", sql}, {"args", Json::array()}}))["rows"];
    }

    // An honest caller's read after the attack.
    void expectHonestCallAnswered()
    {
        const Json ok = call(world->viewer, world->accountA, QStringLiteral("runReadQuery"),
                             company(Json{{"sql", "SELECT COUNT(*) AS n FROM vouchers WHERE date >= $1"},
                                          {"args", Json::array({"20240501"})}}));
        EXPECT_EQ(ok["rows"], Json::parse(R"([{"n":2}])"));
        EXPECT_EQ(
            call(world->viewer, world->accountA, QStringLiteral("listAccountMembers"))["members"].size(), 2u);
    }

    // A request as the app would not send it: the raw body and headers given here (the owner's
    // token unless one is given). It runs on its own thread while this one serves the signing keys
    // the server may fetch meanwhile.
    static httplib::Result raw(const std::string &method, const std::string &body,
                               httplib::Headers headers = {})
    {
        if (!headers.count("authorization"))
            headers.emplace("authorization", "Bearer " + minter->token(world->owner).toStdString());
        if (!headers.count("x-account-id"))
            headers.emplace("x-account-id", world->accountA.toStdString());
        auto answer = std::async(std::launch::async, [&] {
            httplib::Client client(origin.toStdString());
            client.set_read_timeout(30);
            return client.Post(("/v1/rpc/" + method).c_str(), headers, body, "application/json");
        });
        while (answer.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
            QCoreApplication::processEvents();
        return answer.get();
    }

    static std::string errorCode(const httplib::Result &r)
    {
        if (!r)
            return "<no answer>";
        try {
            return Json::parse(r->body)["error"]["code"].get<std::string>();
        } catch (const std::exception &) {
            return "<not JSON: " + r->body.substr(0, 60) + ">";
        }
    }

    QString readerOf() const { return world->schema.toLower() + QStringLiteral("_reader"); }

    // While it lives, "SELECT zuvo_held() AS held" in the company's schema runs until it is called (or
    // it ends), however long a busy machine takes over the reads: a lock would not do, the reading
    // login gives up waiting on one.
    class HeldReads
    {
    public:
        HeldReads(QString schema, const QString &reader) : m_schema(std::move(schema))
        {
            sql(QStringLiteral("CREATE TABLE %1.held_reads (released BOOLEAN NOT NULL)").arg(m_schema));
            sql(QStringLiteral("INSERT INTO %1.held_reads VALUES (false)").arg(m_schema));
            sql(QStringLiteral("GRANT SELECT ON %1.held_reads TO %2").arg(m_schema, reader));
            sql(QStringLiteral(
                    "CREATE FUNCTION %1.zuvo_held() RETURNS boolean LANGUAGE plpgsql VOLATILE AS $f$ "
                    "BEGIN WHILE NOT (SELECT released FROM %1.held_reads) LOOP PERFORM "
                    "pg_sleep(0.05); END LOOP; RETURN true; END $f$")
                    .arg(m_schema));
        }
        ~HeldReads()
        {
            (*this)();
            sql(QStringLiteral("DROP FUNCTION %1.zuvo_held()").arg(m_schema));
            sql(QStringLiteral("DROP TABLE %1.held_reads").arg(m_schema));
        }
        HeldReads(const HeldReads &) = delete;
        HeldReads &operator=(const HeldReads &) = delete;
        // Lets every held read end.
        void operator()()
        {
            if (!std::exchange(m_released, true))
                sql(QStringLiteral("UPDATE %1.held_reads SET released = true").arg(m_schema));
        }

    private:
        QString m_schema;
        bool m_released = false;
    };

    // A stand-in of the suite's own whose reads may run for a minute, for a suite whose refusals must
    // come from a size cap: on a busy machine a large read passes the default wall clock first and
    // is answered as a timeout.
    static void setUpSuiteWithLongReads()
    {
        backendArgs = {QStringLiteral("--read-wall-ms"), QStringLiteral("60000")};
        StandinTest::SetUpTestSuite();
        backendArgs.clear();
    }
};

// The attacks whose refusal is a size cap, over a stand-in with a long read wall clock.
class BackendAttacksLongReads : public BackendAttacks
{
protected:
    static void SetUpTestSuite() { setUpSuiteWithLongReads(); }
};

} // namespace zuvo::test
