// The backend stand-in's limits under attack: large cells, slow senders, piles of workspaces,
// telemetry floods and dates it cannot read are each refused at their limit, and the honest call
// beside them is still answered.

#include "backend_attacks_fixture.h"
#include "support/loopback_socket.h"
#include "support/test_env.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QThread>
#include <atomic>
#include <future>
#include <thread>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// The stand-in's resident memory in MB, from the kernel's own count.
qint64 residentMb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() / 1024;
    return -1;
}

// A head with the given header lines.
std::string requestHead(const std::string &extra)
{
    return "POST /v1/rpc/listMyAccounts HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
           "Content-Type: application/json\r\n" +
           extra + "\r\n";
}

class BackendLimitAttacks : public BackendAttacks
{
protected:
    static int port() { return origin.section(QLatin1Char(':'), -1).toInt(); }

    // A request head that never ends, from `from`.
    static std::unique_ptr<LoopbackSocket> slowHead(const std::string &from)
    {
        auto s = std::make_unique<LoopbackSocket>(from, port());
        s->send("POST /v1/rpc/listMyAccounts HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ");
        return s;
    }

    // A whole head whose body of `length` bytes stops after its first few, from `from`.
    static std::unique_ptr<LoopbackSocket> slowBody(const std::string &from, size_t length = 1000)
    {
        auto s = std::make_unique<LoopbackSocket>(from, port());
        s->send(
            "POST /v1/rpc/listMyAccounts HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
            "Content-Length: " +
            std::to_string(length) + "\r\n\r\n{\"a\":");
        return s;
    }
};

// Large cells, one and four at once from one caller (all its places): a row past the row cap is
// refused before the backend holds it, and four rows just under it fit in the memory too.
struct LargeCells
{
    const char *name;
    const char *sql;
    int atOnce;
    const char *answer;
};

class BackendLargeCells : public BackendLimitAttacks, public ::testing::WithParamInterface<LargeCells>
{
protected:
    // Four cells of 60 MB at once take seconds on a busy machine; the refusal asked for here is the
    // row cap's.
    static void SetUpTestSuite() { setUpSuiteWithLongReads(); }
};

TEST_P(BackendLargeCells, StayFarBelowTheirSizeInTheBackend)
{
    const LargeCells &c = GetParam();
    const qint64 pid = process->processId();
    std::atomic<bool> done = false;
    std::atomic<qint64> peak = residentMb(pid);
    std::thread sampler([&] {
        while (!done) {
            peak = std::max(peak.load(), residentMb(pid));
            QThread::msleep(5);
        }
    });
    const std::string body = company(Json{{"sql", c.sql}, {"args", Json::array()}}).dump();
    std::vector<std::future<httplib::Result>> reads;
    for (int i = 0; i < c.atOnce; ++i)
        reads.push_back(std::async(std::launch::async, [&] {
            httplib::Client client(origin.toStdString());
            client.set_read_timeout(60);
            return client.Post("/v1/rpc/runReadQuery",
                               {{"authorization", "Bearer " + minter->token(world->owner).toStdString()},
                                {"x-account-id", world->accountA.toStdString()}},
                               body, "application/json");
        }));
    std::vector<std::string> answers;
    for (auto &r : reads) {
        while (r.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
            QCoreApplication::processEvents();
        const httplib::Result answer = r.get();
        answers.push_back(!answer                 ? std::string("no answer")
                          : answer->status == 200 ? std::string("200 ok")
                                                  : std::to_string(answer->status) + " " + errorCode(answer));
    }
    done = true;
    sampler.join();
    for (const std::string &a : answers)
        EXPECT_EQ(a, c.answer);
    std::printf("%s: peak resident memory %lld MB\n", c.name, peak.load());
    EXPECT_LT(peak.load(), 200) << "MB resident while the cells were read";
    expectHonestCallAnswered();
}

INSTANTIATE_TEST_SUITE_P(
    Cells, BackendLargeCells,
    ::testing::Values(
        LargeCells{"OneHuge", "SELECT repeat(chr(1), 60000000) AS wide", 1, "413 result_too_large"},
        LargeCells{"FourHuge", "SELECT repeat(chr(1), 60000000) AS wide", 4, "413 result_too_large"},
        LargeCells{"FourHugeRowsOfSmallCells",
                   "SELECT repeat('x', 3000000) AS a, repeat('y', 3000000) AS b, repeat('z', "
                   "3000000) AS c",
                   4, "413 result_too_large"},
        LargeCells{"FourBesideACellNamedAfterTheRow", "SELECT 1 AS q, repeat(chr(1), 60000000) AS wide", 4,
                   "413 result_too_large"},
        LargeCells{"FourJustUnderTheRowCap", "SELECT repeat('x', 8000000) AS wide", 4, "200 ok"},
        // Its text half the row cap, stored in four times that: the row's stored size, asked first,
        // refuses only what its text could never pass.
        LargeCells{"ACellStoredInFourTimesItsText", "SELECT array_fill(0::bigint, ARRAY[2000000]) AS zeros",
                   1, "200 ok"}),
    [](const auto &info) { return std::string(info.param.name); });

// The row guard wraps every query; each form a read may take still answers as it did.
struct GuardedQuery
{
    const char *name;
    const char *sql;
    const char *rows;
};

class BackendRowGuard : public BackendLimitAttacks, public ::testing::WithParamInterface<GuardedQuery>
{
};

TEST_P(BackendRowGuard, LeavesTheAnswerAsItWas)
{
    EXPECT_EQ(rows(GetParam().sql), Json::parse(GetParam().rows));
}

INSTANTIATE_TEST_SUITE_P(
    Forms, BackendRowGuard,
    ::testing::Values(
        GuardedQuery{"TrailingSemicolons", "SELECT 1 AS n; ;\n", R"([{"n":1}])"},
        GuardedQuery{"TrailingLineComment", "SELECT 1 AS n -- the last word", R"([{"n":1}])"},
        GuardedQuery{"OrderKept", "SELECT g FROM generate_series(1, 4) g ORDER BY g DESC",
                     R"([{"g":4},{"g":3},{"g":2},{"g":1}])"},
        GuardedQuery{"With", "WITH t AS (SELECT 2 AS n) SELECT n FROM t", R"([{"n":2}])"},
        GuardedQuery{"Values", "VALUES (1, 'a')", R"([{"column1":1,"column2":"a"}])"},
        GuardedQuery{"ParenthesisedUnion", "(SELECT 1 AS n) UNION ALL (SELECT 2)", R"([{"n":1},{"n":2}])"},
        GuardedQuery{"AColumnNamedLikeTheRow", "SELECT 5 AS q, 'x' AS w", R"([{"q":5,"w":"x"}])"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(BackendLimitAttacks, CellsThatEscapeLargeAreMeasuredAsTheirJson)
{
    // 6 MB of control characters is 36 MB of JSON, past the cap; the same in letters passes.
    EXPECT_EQ(query("SELECT repeat(chr(1), 6000000) AS wide").code, "result_too_large");
    EXPECT_EQ(rows("SELECT length(repeat('x', 6000000)) AS n"), Json::parse(R"([{"n":6000000}])"));
    const Json wide = rows("SELECT repeat('x', 6000000) AS wide");
    ASSERT_EQ(wide.size(), 1u);
    EXPECT_EQ(wide[0]["wide"].get_ref<const std::string &>().size(), 6000000u);
}

TEST_F(BackendLimitAttacks, AThousandNamesInOneListBindAreAnswered)
{
    // The most a list may name for a company of a few ledgers.
    std::string names = "[";
    for (int i = 0; i < 999; ++i)
        names += (i ? ", " : "") + std::string("Party ") + std::to_string(i);
    names += ", Acme Traders]";
    const Json answer = call(world->owner, world->accountA, QStringLiteral("runRavOzeQuestion"),
                             company({{"questionId", "sales_1"},
                                      {"fromDate", "20240401"},
                                      {"toDate", "20250331"},
                                      {"binds", {{"party_1", names}}}}));
    EXPECT_TRUE(answer["rows"].is_array()) << answer.dump().substr(0, 300);
    expectHonestCallAnswered();
}

TEST_F(BackendLimitAttacks, OneAddressHoldsAtMostItsShareOfConnections)
{
    std::vector<std::unique_ptr<LoopbackSocket>> slow;
    for (int i = 0; i < 64; ++i)
        slow.push_back(slowHead("127.0.0.17"));
    // Counted at once: the next one from there is told "busy" before it sends a byte.
    LoopbackSocket over("127.0.0.17", port());
    const std::string answer = over.readUntilClosed(std::chrono::seconds(10));
    EXPECT_EQ(answer.rfind("HTTP/1.1 503", 0), 0u) << answer;
    EXPECT_NE(answer.find("\"busy\""), std::string::npos) << answer;
    expectHonestCallAnswered();
    // Once those are gone the address is served again.
    slow.clear();
    LoopbackReply again;
    QTest::qWaitFor(
        [&] {
            again = postFrom("127.0.0.17", port(), "/v1/rpc/listMyAccounts", "{}");
            return again.status == 401;
        },
        60000);
    EXPECT_EQ(again.status, 401) << again.body; // no token: past the guard, refused by the method
}

TEST_F(BackendLimitAttacks, CallersRefusedAtTheDoorAreEachAnsweredWhileTheyGoOnSending)
{
    std::vector<std::unique_ptr<LoopbackSocket>> held;
    for (int i = 0; i < 64; ++i)
        held.push_back(slowHead("127.0.0.31"));
    // Each refused caller goes on sending after its refusal: the door that waited for one to stop
    // left the others unanswered until the held heads' deadline let them in instead.
    std::vector<std::unique_ptr<LoopbackSocket>> refused;
    for (int i = 0; i < 20; ++i) {
        refused.push_back(std::make_unique<LoopbackSocket>("127.0.0.31", port()));
        refused.back()->send("x");
    }
    // Every refused caller sends again before each read of the one awaited, so all of them go on
    // sending while each answer is waited for.
    const auto keepSending = [&refused] {
        for (const auto &s : refused)
            s->send("x");
    };
    for (const auto &s : refused) {
        std::string answer;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (answer.find("\"busy\"") == std::string::npos &&
               !s->closedWithin(std::chrono::milliseconds(0)) && std::chrono::steady_clock::now() < until) {
            keepSending();
            answer += s->readUntilClosed(std::chrono::milliseconds(20));
        }
        EXPECT_EQ(answer.rfind("HTTP/1.1 503", 0), 0u) << answer;
    }
    expectHonestCallAnswered();
}

// The head's and the body's deadlines cut short, so a test of them does not wait the default five
// seconds each; the suites that send honest calls beside slow senders keep the defaults.
class BackendShortDeadlines : public BackendLimitAttacks
{
protected:
    static constexpr int kHeadMs = 500;
    static constexpr int kBodyMs = 1000;
    static void SetUpTestSuite()
    {
        backendArgs = {QStringLiteral("--head-ms"), QString::number(kHeadMs), QStringLiteral("--body-ms"),
                       QString::number(kBodyMs)};
        BackendLimitAttacks::SetUpTestSuite();
        backendArgs.clear();
    }
};

TEST_F(BackendShortDeadlines, UnfinishedHeadIsClosedAtItsDeadline)
{
    const auto s = slowHead("127.0.0.18");
    // A worker would have answered 408 or 400; the head reader just lets go.
    EXPECT_TRUE(s->closedWithin(std::chrono::seconds(30)));
}

// Eight addresses with 50 slow senders each: more than the most workers and queue places a server
// has, whether their heads never end or their bodies stop after the first bytes.
struct SlowSenders
{
    const char *name;
    int firstAddress;
    bool bodies; // else heads
};

class BackendSlowSenders : public BackendLimitAttacks, public ::testing::WithParamInterface<SlowSenders>
{
};

TEST_P(BackendSlowSenders, HoldNoWorker)
{
    std::vector<std::unique_ptr<LoopbackSocket>> slow;
    for (int a = GetParam().firstAddress; a < GetParam().firstAddress + 8; ++a)
        for (int i = 0; i < 50; ++i)
            slow.push_back(GetParam().bodies ? slowBody("127.0.0." + std::to_string(a))
                                             : slowHead("127.0.0." + std::to_string(a)));
    for (const auto &s : slow)
        ASSERT_TRUE(s->connected());
    for (int i = 0; i < 3; ++i)
        expectHonestCallAnswered();
}

INSTANTIATE_TEST_SUITE_P(Senders, BackendSlowSenders,
                         ::testing::Values(SlowSenders{"Heads", 2, false}, SlowSenders{"Bodies", 20, true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(BackendShortDeadlines, BodySlowerThanItsRateIsClosedAtItsDeadline)
{
    // 100 kB at 10 bytes a second: its deadline is the body's own second and one more for its
    // size, far less than the ten thousand seconds it would take.
    const auto s = slowBody("127.0.0.28", 100000);
    QElapsedTimer watch;
    watch.start();
    bool closed = false;
    while (!closed && watch.elapsed() < 30000) {
        closed = s->closedWithin(std::chrono::milliseconds(100));
        s->send("1");
    }
    EXPECT_TRUE(closed);
    EXPECT_LT(watch.elapsed(), kBodyMs + 1000 + 2000);
}

// Bodies that arrive whole in every framing reach the method (which answers 401: no token), and a
// declared length past the limit is refused without the body.
struct BodyFraming
{
    const char *name;
    std::vector<std::string> pieces; // sent one after the other
    const char *status;
};

class BackendBodyFraming : public BackendLimitAttacks, public ::testing::WithParamInterface<BodyFraming>
{
};

TEST_P(BackendBodyFraming, IsReadWholeBeforeAWorkerSeesIt)
{
    LoopbackSocket s("127.0.0.29", port());
    std::string answer;
    for (const std::string &piece : GetParam().pieces) {
        s.send(piece);
        answer += s.readUntilClosed(std::chrono::milliseconds(200));
    }
    answer += s.readUntilClosed(std::chrono::seconds(10));
    const size_t last = answer.rfind("HTTP/1.1 ");
    ASSERT_NE(last, std::string::npos) << answer;
    EXPECT_EQ(answer.substr(last, 12), std::string("HTTP/1.1 ") + GetParam().status) << answer;
    const bool continued = answer.rfind("HTTP/1.1 100 Continue\r\n\r\n", 0) == 0;
    EXPECT_EQ(continued, std::string(GetParam().name) == "ExpectContinue") << answer;
    EXPECT_EQ(answer.find("HTTP/1.1 100"), answer.rfind("HTTP/1.1 100")) << "told to continue twice";
}

INSTANTIATE_TEST_SUITE_P(
    Framings, BackendBodyFraming,
    ::testing::Values(
        BodyFraming{"LengthInPieces", {requestHead("Content-Length: 2\r\n"), "{", "}"}, "401"},
        BodyFraming{
            "Chunked",
            {requestHead("Transfer-Encoding: chunked\r\n"), "1\r\n{\r\n", "1;x=y\r\n}\r\n", "0\r\n\r\n"},
            "401"},
        BodyFraming{
            "ExpectContinue", {requestHead("Expect: 100-continue\r\nContent-Length: 2\r\n"), "{}"}, "401"},
        BodyFraming{"NoBody", {requestHead("")}, "401"},
        BodyFraming{"PastTheLimit", {requestHead("Content-Length: 100000000\r\n"), "{}"}, "413"},
        BodyFraming{"LengthNotANumber", {requestHead("Content-Length: 12x\r\n"), "{}"}, "400"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(BackendLimitAttacks, WorkspacesOwnedAreCapped)
{
    const QString me = QStringLiteral("many-%1@example.com").arg(world->suffix);
    std::string last;
    for (int i = 0; i < 20; ++i)
        last = call(me, {}, QStringLiteral("createAccount"),
                    Json{{"accountName", "Mine " + std::to_string(i)}})["account"]["account_id"];
    const Refusal over = refusal(me, {}, QStringLiteral("createAccount"), Json{{"accountName", "One more"}});
    EXPECT_EQ(over.status, 409);
    EXPECT_EQ(over.code, "workspace_limit");
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM user_data.accounts WHERE owner_email = '%1'").arg(me)),
        20);
    // Deleting one makes room again.
    call(me, QString::fromStdString(last), QStringLiteral("deleteAccount"), Json{{"accountId", last}});
    EXPECT_EQ(refusal(me, {}, QStringLiteral("createAccount"), Json{{"accountName", "Again"}}).code,
              "<succeeded>");
}

// Dates the server cannot read, in every method that computes with them.
struct BadDate
{
    const char *name;
    const char *method;
    Json params;
    const char *key;
};

class BackendLimitAttacksDate : public BackendLimitAttacks, public ::testing::WithParamInterface<BadDate>
{
};

TEST_P(BackendLimitAttacksDate, IsBadRequestNamingTheParameter)
{
    const Refusal r = refusal(world->owner, world->accountA, QString::fromLatin1(GetParam().method),
                              company(GetParam().params));
    EXPECT_EQ(r.status, 400);
    EXPECT_EQ(r.code, "bad_request");
    EXPECT_TRUE(r.message.contains(QLatin1String(GetParam().key))) << r.message.toStdString();
    expectHonestCallAnswered();
}

INSTANTIATE_TEST_SUITE_P(
    Dates, BackendLimitAttacksDate,
    ::testing::Values(BadDate{"AgeingMonth13", "getDebtorsAgeing", {{"asOfDate", "20241301"}}, "asOfDate"},
                      BadDate{"AgeingDashes", "getCreditorsAgeing", {{"asOfDate", "2024-12-01"}}, "asOfDate"},
                      BadDate{"AgeingWord", "getDebtorsAgeing", {{"asOfDate", "yesterday"}}, "asOfDate"},
                      BadDate{"BillsFebruary31",
                              "getBillWiseOutstandingLedgers",
                              {{"groupName", "Sundry Debtors"}, {"toDate", "20240231"}},
                              "toDate"},
                      BadDate{"BillDetailMonthZero",
                              "getBillWiseDetail",
                              {{"ledgerName", "Acme Traders"}, {"toDate", "20240001"}},
                              "toDate"},
                      BadDate{"PeriodStart",
                              "getLedgersForGroup",
                              {{"groupName", "Sundry Debtors"}, {"fromDate", "2024"}},
                              "fromDate"},
                      BadDate{"TaxEmpty", "getTaxLedgers", {{"asOfDate", ""}}, "asOfDate"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(BackendLimitAttacks, BillsWithAnOpenEndAreAnswered)
{
    for (const Json &end : {Json::object(), Json{{"toDate", "99999999"}}}) {
        Json params = end;
        params["groupName"] = "Sundry Debtors";
        const Json ledgers =
            call(world->owner, world->accountA, QStringLiteral("getBillWiseOutstandingLedgers"),
                 company(params))["ledgers"];
        ASSERT_EQ(ledgers.size(), 1u) << end.dump();
        EXPECT_EQ(ledgers[0]["ledger_name"], "Acme Traders");
        EXPECT_EQ(ledgers[0]["open_bills_count"], 1); // INV-1 part paid; INV-2 was cancelled
    }
}

class BackendTelemetryAttacks : public BackendLimitAttacks
{
protected:
    QString fresh(const char *who) const
    {
        return QStringLiteral("%1-%2@example.com").arg(who, world->suffix);
    }

    static Json event(const std::string &uuid, Json extra = Json::object())
    {
        Json e = {{"eventUuid", uuid}, {"outcome", "answered"}, {"surface", "rav_oze"}, {"companyGuid", ""}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            e[it.key()] = it.value();
        return e;
    }

    static qint64 stored(const QString &sql, const QString &email) { return count(QString(sql).arg(email)); }
};

TEST_F(BackendTelemetryAttacks, OnlyKnownFieldsAreKeptEachCapped)
{
    const QString me = fresh("fields");
    const Json reply =
        call(me, {}, QStringLiteral("logAskEvent"),
             Json{{"events", Json::array({event("e-fields", {{"questionText", std::string(10000, 'q')},
                                                             {"junk", std::string(1000000, 'j')},
                                                             {"knobsJson", {{"k", std::string(20000, 'k')}}},
                                                             {"turnIndex", 3}})})}});
    EXPECT_EQ(reply["stored"], 1);
    const QString of = QStringLiteral("FROM backend.ask_events WHERE user_email = '%1'");
    EXPECT_EQ(stored("SELECT COUNT(*) " + of + " AND payload::jsonb ? 'junk'", me), 0);
    EXPECT_EQ(stored("SELECT COUNT(*) " + of + " AND payload::jsonb ? 'knobsJson'", me), 0);
    EXPECT_EQ(stored("SELECT length(payload::jsonb->>'questionText') " + of, me), 4096);
    EXPECT_EQ(stored("SELECT (payload::jsonb->>'turnIndex')::int " + of, me), 3);
    // A verdict keeps its four fields and nothing else.
    EXPECT_EQ(call(me, {}, QStringLiteral("logAskVerdict"),
                   Json{{"eventUuid", "e-fields"},
                        {"verdict", "up"},
                        {"extra", std::string(2000000, 'x')}})["stored"],
              1);
    EXPECT_EQ(
        stored("SELECT MAX(octet_length(payload)) FROM backend.ask_verdicts WHERE user_email = '%1'", me),
        qint64(Json{{"eventUuid", "e-fields"}, {"verdict", "up"}}.dump().size()));
}

TEST_F(BackendTelemetryAttacks, EntriesAMinutePerCallerAreCapped)
{
    const QString me = fresh("rate"), other = fresh("rate-other");
    for (int batch = 0; batch < 3; ++batch) {
        Json events = Json::array();
        for (int i = 0; i < 200; ++i)
            events.push_back(event("r-" + std::to_string(batch) + "-" + std::to_string(i)));
        EXPECT_EQ(call(me, {}, QStringLiteral("logAskEvent"), Json{{"events", events}})["stored"], 200);
    }
    const Refusal over =
        refusal(me, {}, QStringLiteral("logAskEvent"), Json{{"events", Json::array({event("r-over")})}});
    EXPECT_EQ(over.status, 429);
    EXPECT_EQ(over.code, "quota_exceeded");
    // Refused before its batch is read: what it sends is never parsed.
    const httplib::Result unread =
        raw("logAskEvent", "{\"events\":[" + event("r-unread").dump() + ", not JSON",
            {{"authorization", "Bearer " + minter->token(me).toStdString()}});
    EXPECT_EQ(errorCode(unread), "quota_exceeded");
    // Another caller has a quota of its own.
    EXPECT_EQ(call(other, {}, QStringLiteral("logAskEvent"),
                   Json{{"events", Json::array({event("o-1")})}})["stored"],
              1);
}

TEST_F(BackendTelemetryAttacks, BytesADayPerCallerAreCapped)
{
    const QString me = fresh("volume");
    // Earlier today: 32 MB in events without a company, past the minute's count.
    sql(QStringLiteral(
            "INSERT INTO backend.ask_events (user_email, event_uuid, company_guid, received_at, payload) "
            "SELECT $1, 'old-' || g, '', now() - interval '2 hours', repeat('x', 1048576) FROM "
            "generate_series(1, 32) g"),
        {me});
    const Refusal over =
        refusal(me, {}, QStringLiteral("logAskIncident"),
                Json{{"incidents", Json::array({{{"incidentUuid", "i-1"}, {"companyGuid", ""}}})}});
    EXPECT_EQ(over.code, "quota_exceeded");
    sql(QStringLiteral(
            "UPDATE backend.ask_events SET received_at = now() - interval '25 hours' WHERE user_email = $1"),
        {me});
    EXPECT_EQ(
        call(me, {}, QStringLiteral("logAskIncident"),
             Json{{"incidents", Json::array({{{"incidentUuid", "i-2"}, {"companyGuid", ""}}})}})["stored"],
        1);
}

// A second stand-in with limits set, so each is reached quickly and alike on every machine.
class BackendSetLimits : public BackendAttacks
{
protected:
    // Long enough for an honest question (the engine's copy built first) on a loaded machine, well
    // short of the stalled read's 30 s and inside a read's own minute, so a question past its time
    // is the question's deadline's doing; the reads held below wait for the test, not for a clock.
    static constexpr int kQuestionMs = 8000;
    static void SetUpTestSuite() { setUpWithQuestionMs(kQuestionMs); }
    static void setUpWithQuestionMs(int questionMs)
    {
        backendArgs = {QStringLiteral("--reader-idle-seconds"), QStringLiteral("2"),
                       QStringLiteral("--read-memory-mb"),      QStringLiteral("4"),
                       QStringLiteral("--reads-at-once"),       QStringLiteral("32"),
                       QStringLiteral("--question-ms"),         QString::number(questionMs),
                       QStringLiteral("--read-wall-ms"),        QStringLiteral("60000")};
        BackendAttacks::SetUpTestSuite();
        backendArgs.clear();
    }

    qint64 readerSessions() const
    {
        return count(
            QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE usename = '%1'").arg(readerOf()));
    }
};

TEST_F(BackendSetLimits, IdleReadingConnectionsClose)
{
    expectHonestCallAnswered();
    EXPECT_GT(readerSessions(), 0); // kept for the next read
    qint64 open = -1;
    QTest::qWaitFor(
        [&] {
            open = readerSessions();
            return open == 0;
        },
        60000);
    EXPECT_EQ(open, 0);
    expectHonestCallAnswered();
}

TEST_F(BackendSetLimits, ResultsPastTheMemoryBudgetAnswerBusy)
{
    const Refusal r = query("SELECT repeat('x', 100000) AS wide FROM generate_series(1, 60)");
    EXPECT_EQ(r.status, 503);
    EXPECT_EQ(r.code, "busy");
    // The budget is given back: a read within it runs.
    EXPECT_EQ(rows("SELECT length(repeat('x', 100000)) AS n FROM generate_series(1, 2)").size(), 2u);
    expectHonestCallAnswered();
}

// Reads of one company from two workspaces: one workspace's reads fill its own places only.
TEST_F(BackendSetLimits, OneWorkspaceCannotTakeAnothersReadsOfTheSameCompany)
{
    const QString x = QStringLiteral("acc-x-") + world->suffix, y = QStringLiteral("acc-y-") + world->suffix;
    const auto member = [&](const QString &account, int n) {
        return QStringLiteral("%1-%2@example.com").arg(account).arg(n);
    };
    for (const QString &account : {x, y}) {
        sql(QStringLiteral(
                "INSERT INTO user_data.accounts (account_id, account_name, owner_email) VALUES ($1, "
                "'Reader', $2)"),
            {account, member(account, 1)});
        for (int n = 1; n <= 3; ++n)
            sql(QStringLiteral("INSERT INTO user_data.account_members (account_id, user_email, role, status) "
                               "VALUES ($1, $2, 'viewer', 'active')"),
                {account, member(account, n)});
        sql(QStringLiteral("INSERT INTO user_data.company_access (company_guid, account_id) VALUES ($1, $2)"),
            {world->companyGuid, account});
    }
    const auto post = [&](const QString &email, const QString &account, const std::string &method,
                          Json body) {
        body["companyGuid"] = world->companyGuid.toStdString();
        return std::async(std::launch::async, [=] {
            httplib::Client client(origin.toStdString());
            client.set_read_timeout(60);
            return client.Post(("/v1/rpc/" + method).c_str(),
                               {{"authorization", "Bearer " + minter->token(email).toStdString()},
                                {"x-account-id", account.toStdString()}},
                               body.dump(), "application/json");
        });
    };
    const auto read = [&](const QString &email, const QString &account, const std::string &sql) {
        return post(email, account, "runReadQuery", Json{{"sql", sql}, {"args", Json::array()}});
    };
    // A question the report engine answers from the company's copy, which it reads first.
    const auto question = [&](const QString &email, const QString &account) {
        return post(email, account, "runRavOzeQuestion",
                    Json{{"questionId", "sales_4"}, {"fromDate", "20240401"}, {"toDate", "20250331"}});
    };
    const auto answered = [](std::future<httplib::Result> &f) {
        while (f.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
            QCoreApplication::processEvents();
        const httplib::Result r = f.get();
        if (!r)
            return std::string("<no answer>");
        return std::to_string(r->status) + " " + (r->status == 200 ? std::string("ok") : errorCode(r));
    };
    // Keys fetched and the reading login ready, so the slow reads below start at once.
    for (int n = 1; n <= 2; ++n) {
        auto warm = read(member(x, n), x, "SELECT 1 AS one");
        ASSERT_EQ(answered(warm), "200 ok");
    }
    // Two members of X hold the workspace's eight places, each read on a reading connection of
    // its own (the pooled ones are taken first, so eight sessions are eight reads under way). The
    // reads run until this test lets them go, after its checks, however long a busy machine takes
    // over them (a lock would not do: the reading login gives up waiting on one).
    std::vector<std::future<httplib::Result>> slow; // answered once let go, below
    HeldReads release(world->schema.toLower(), readerOf());
    for (int i = 0; i < 8; ++i)
        slow.push_back(read(member(x, 1 + i / 4), x, "SELECT zuvo_held() AS held"));
    qint64 sessions = 0;
    QTest::qWaitFor(
        [&] {
            sessions = readerSessions();
            return sessions >= 8;
        },
        60000);
    ASSERT_EQ(sessions, 8);
    auto ninth = read(member(x, 3), x, "SELECT 1 AS one");
    EXPECT_EQ(answered(ninth), "429 busy");
    // A question's reads count against its workspace too, not against the company.
    auto asked = question(member(x, 3), x);
    EXPECT_EQ(answered(asked), "429 busy");
    // The same company read from workspace Y still runs, and so do its questions.
    auto other = read(member(y, 1), y, "SELECT 1 AS one");
    EXPECT_EQ(answered(other), "200 ok");
    auto otherAsked = question(member(y, 1), y);
    EXPECT_EQ(answered(otherAsked), "200 ok");
    release();
    for (auto &f : slow)
        EXPECT_EQ(answered(f), "200 ok");
    slow.clear();
}

// A question's deadline holds over every read it makes: a read that stalls (a table that takes 30 s
// to read) is cancelled where it runs when the question's time is up, long before its own limit.
struct StuckQuestion
{
    const char *name;
    const char *table; // the first table the run reads
    Json params;
};

class BackendQuestionDeadline : public BackendSetLimits, public ::testing::WithParamInterface<StuckQuestion>
{
protected:
    // Three seconds, as the engine stall's suite gives: an honest question ends within them (its
    // engine's copy made first), the stalled read's 30 s never would.
    static constexpr int kQuestionMs = 3000;
    static void SetUpTestSuite() { setUpWithQuestionMs(kQuestionMs); }

    qint64 activeReads() const
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE usename = '%1' AND state = "
                                    "'active'")
                         .arg(readerOf()));
    }

    // The company's `table` behind a view that sleeps for each row it reads, and back.
    void stall(const QString &table)
    {
        const QString s = world->schema.toLower();
        sql(QStringLiteral("ALTER TABLE %1.%2 RENAME TO %2_held").arg(s, table));
        sql(QStringLiteral("CREATE FUNCTION %1.zuvo_stall() RETURNS boolean LANGUAGE plpgsql AS $f$ BEGIN "
                           "PERFORM pg_sleep(30); RETURN true; END $f$")
                .arg(s));
        sql(QStringLiteral("CREATE VIEW %1.%2 AS SELECT * FROM %1.%2_held WHERE %1.zuvo_stall()")
                .arg(s, table));
        sql(QStringLiteral("GRANT SELECT ON %1.%2 TO %3").arg(s, table, readerOf()));
    }
    void unstall(const QString &table)
    {
        const QString s = world->schema.toLower();
        sql(QStringLiteral("DROP VIEW %1.%2").arg(s, table));
        sql(QStringLiteral("DROP FUNCTION %1.zuvo_stall()").arg(s));
        sql(QStringLiteral("ALTER TABLE %1.%2_held RENAME TO %2").arg(s, table));
    }
};

TEST_P(BackendQuestionDeadline, IsCancelledAndAnswersBusy)
{
    const Json params = company(GetParam().params);
    const QString table = QString::fromLatin1(GetParam().table);
    // Warm: the engine's copy and the reading login exist, so only the stalled table stands in the way.
    call(world->owner, world->accountA, QStringLiteral("runRavOzeQuestion"), params);
    stall(table);
    QElapsedTimer watch;
    watch.start();
    const Refusal r = refusal(world->owner, world->accountA, QStringLiteral("runRavOzeQuestion"), params);
    const qint64 took = watch.elapsed();
    qint64 active = -1;
    QTest::qWaitFor(
        [&] {
            active = activeReads();
            return active == 0;
        },
        30000);
    unstall(table);
    EXPECT_EQ(r.status, 503);
    EXPECT_EQ(r.code, "busy") << r.message.toStdString();
    EXPECT_GE(took, kQuestionMs - 100);
    // The stalled read would take 30 s: up to ten seconds over is a busy machine, not a missed deadline.
    EXPECT_LT(took, kQuestionMs + 10000) << "ms: the read ran on past the question's deadline";
    EXPECT_EQ(active, 0) << "a read of the question still runs";
    EXPECT_TRUE(
        call(world->owner, world->accountA, QStringLiteral("runRavOzeQuestion"), params)["rows"].is_array());
    expectHonestCallAnswered();
}

INSTANTIATE_TEST_SUITE_P(
    Reads, BackendQuestionDeadline,
    ::testing::Values(
        StuckQuestion{"TheEnginesCopy",
                      "books_stamp",
                      {{"questionId", "sales_4"}, {"fromDate", "20240401"}, {"toDate", "20250331"}}},
        StuckQuestion{"TheNamesOfAListBind",
                      "ledgers",
                      {{"questionId", "sales_1"},
                       {"fromDate", "20240401"},
                       {"toDate", "20250331"},
                       {"binds", {{"party_1", "[Acme Traders, Beta Stores]"}}}}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
