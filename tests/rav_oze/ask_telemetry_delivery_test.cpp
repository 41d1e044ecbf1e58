// The Ask telemetry against the backend stand-in and a refused port, and the provider key's path
// through an ask: it reaches the provider's Authorization header and nothing else.
#include "config/ask_telemetry_wiring.h"
#include "config/ask_zuvo_dev_defaults.h"
#include "config/ask_zuvo_settings.h"
#include "config/deployment_settings.h"
#include "platform/preferences_store.h"
#include "rav_oze/ask_engine.h"
#include "rav_oze/ask_telemetry.h"
#include "services/ai/gemini_service.h"
#include "services/api/api_client.h"
#include "support/closed_port.h"
#include "support/log_capture.h"
#include "support/model_sim_process.h"
#include "support/standin_fixture.h"
#include "support/test_env.h"
#include "telemetry_queue.h"
#include "utils/wait_for.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <libpq-fe.h>

using namespace zuvo;
using namespace zuvo::test;

namespace {

class AskTelemetryDeliveryTest : public StandinTest
{
protected:
    void SetUp() override
    {
        StandinTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function. Without this
        // check the lines below would go on to use a world and a database that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The program's stand-in keeps what earlier tests logged: each test counts only its own.
        for (const char *table : {"ask_events", "ask_incidents", "ask_verdicts"})
            sql(QStringLiteral("DELETE FROM backend.%1 WHERE user_email = lower($1)")
                    .arg(QLatin1String(table)),
                {world->owner});
        // The wiring is reset before the install, so nothing an earlier test put there, such as a
        // counting sender, carries over.
        AskTelemetryWiring::current() = AskTelemetryWiring{};
        installAskTelemetry(ApiClient::instance().callable());
    }
    void TearDown() override
    {
        settle();
        AskTelemetryWiring::current() = AskTelemetryWiring{};
        AskZuvoSettings::setProviderApiKey({});
        StandinTest::TearDown();
    }
    // Deliveries finish on the event loop, so a plain sleep would never let them end. The loop is
    // turned for 5 ms at a time until nothing is pending or 60 seconds have gone. A fatal failure
    // here returns only from this helper, and the calling test goes on.
    static void settle()
    {
        QDeadlineTimer cap(60000);
        while (AskTelemetry::pending() > 0 && !cap.hasExpired()) {
            QEventLoop loop;
            QTimer::singleShot(5, &loop, &QEventLoop::quit);
            loop.exec();
        }
        ASSERT_EQ(AskTelemetry::pending(), 0);
    }
    AskEvent event(const QString &question) const
    {
        return AskEvent(QStringLiteral("answered"), QStringLiteral("ask_zuvo"), question, world->companyGuid,
                        QStringLiteral("Sample Books"), QStringLiteral("20250615"),
                        QStringLiteral("20250331"));
    }
    AskIncident incident(const QString &eventId) const
    {
        return AskIncident(
            eventId, QStringLiteral("llm"), QStringLiteral("network_offline"), QStringLiteral("Gemini"),
            QStringLiteral("network_offline"), QStringLiteral("Connection refused"), world->companyGuid,
            QStringLiteral("Sample Books"), QStringLiteral("ask_zuvo"), QStringLiteral("q"), 10);
    }
    // What the stand-in stored for a caller, oldest first.
    static std::vector<Json> stored(const char *table, const QString &email)
    {
        std::vector<Json> out;
        PGconn *conn = PQconnectdb(pgDsn().toUtf8().constData());
        const QByteArray who = email.toLower().toUtf8();
        const char *values[] = {who.constData()};
        // A table name cannot be a bound parameter, so it is joined into the text and has to be
        // one of the literals used here. The email is bound, in lower case to match the stored
        // form.
        const QByteArray sql =
            QByteArray("SELECT payload FROM backend.") + table + " WHERE user_email = $1 ORDER BY id";
        PGresult *r = PQexecParams(conn, sql.constData(), 1, nullptr, values, nullptr, nullptr, 0);
        for (int i = 0; i < PQntuples(r); ++i)
            out.push_back(Json::parse(PQgetvalue(r, i, 0)));
        PQclear(r);
        PQfinish(conn);
        return out;
    }
};

TEST_F(AskTelemetryDeliveryTest, QueuedWhileTheBackendIsAwayAndDrainedByTheNextLiveEvent)
{
    actAs(world->owner, world->accountA);
    // The port object stays in scope while its address is the backend, so each call is refused and
    // goes to the queue.
    const test::ClosedPort refused;
    DeploymentSettings::setOverride(settings::kBackendUrl, refused.url());
    std::vector<QString> ids;
    // One at a time, so that they queue in the order logged.
    for (int i = 0; i < 3; ++i) {
        ids.push_back(AskTelemetry::log(event(QStringLiteral("offline %1").arg(i))));
        settle();
    }
    const QString incidentId = AskTelemetry::logIncident(incident(ids[0]));
    settle();
    EXPECT_EQ(AskTelemetry::_readQueue(AskTelemetry::kEventQueue).size(), 3u);
    EXPECT_EQ(AskTelemetry::_readQueue(AskTelemetry::kIncidentQueue).size(), 1u);

    // Only the address changes. The queued entries stay where they are until a live event gets
    // through and sets off a flush.
    DeploymentSettings::setOverride(settings::kBackendUrl, origin);
    const QString live = AskTelemetry::log(event(QStringLiteral("online")));
    settle();
    // A drained queue loses its preference key altogether; it is not left behind as an empty list.
    EXPECT_FALSE(PreferencesStore::instance().contains(AskTelemetry::kEventQueue));
    EXPECT_FALSE(PreferencesStore::instance().contains(AskTelemetry::kIncidentQueue));

    const std::vector<Json> events = stored("ask_events", world->owner);
    ASSERT_EQ(events.size(), 4u);
    // The live event is stored first, since the flush starts only after it has been delivered. The
    // three queued ones follow in the order logged, so ids[0] is at events[1] and ids[2] at
    // events[3].
    EXPECT_EQ(events[0]["eventUuid"], live.toStdString());
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(events[i + 1]["eventUuid"], ids[i].toStdString());
    // This row came out of the queue, which shows that drained events carry the platform and
    // version too.
    EXPECT_EQ(events[1]["platform"], "linux");
    EXPECT_EQ(events[1]["appVersion"], "1.0.11");
    const std::vector<Json> incidents = stored("ask_incidents", world->owner);
    ASSERT_EQ(incidents.size(), 1u);
    EXPECT_EQ(incidents[0]["incidentUuid"], incidentId.toStdString());

    AskTelemetry::logVerdict(live, {}, QStringLiteral("dates"), QStringLiteral("inaccurate"));
    settle();
    const std::vector<Json> verdicts = stored("ask_verdicts", world->owner);
    ASSERT_EQ(verdicts.size(), 1u);
    // The whole text is compared, so the order of keys counts, and the empty note must leave no
    // key at all.
    EXPECT_EQ(verdicts[0].dump(), "{\"eventUuid\":\"" + live.toStdString() +
                                      "\",\"verdict\":\"inaccurate\",\"reason\":\"dates\"}");
}

TEST_F(AskTelemetryDeliveryTest, TheStandInSkipsCompaniesTheCallerCannotSeeAndVerdictsOnOthersEvents)
{
    const Json mine = event(QStringLiteral("mine")).toJson();
    Json foreign = event(QStringLiteral("foreign")).toJson();
    foreign["companyGuid"] = "00000000-0000-4000-8000-00000000dead";
    const Json reply = call(world->owner, world->accountA, QStringLiteral("logAskEvent"),
                            Json{{"events", Json::array({mine, foreign})}});
    // A batch is judged entry by entry: the unseen company costs its own event and not the one
    // beside it. The call still succeeds, so the client has no reason to keep the skipped entry
    // queued.
    EXPECT_EQ(reply, (Json{{"stored", 1}, {"skipped", 1}}));
    // The outsider's workspace cannot see the company: a queue filled there still drains.
    const Json outsider = call(world->outsider, world->accountB, QStringLiteral("logAskEvent"),
                               Json{{"events", Json::array({mine})}});
    EXPECT_EQ(outsider, (Json{{"stored", 0}, {"skipped", 1}}));
    // The viewer calls through the same account as the owner, and the event was stored above. What
    // makes the verdict skipped is that the event was logged by someone else.
    const Json verdict = call(world->viewer, world->accountA, QStringLiteral("logAskVerdict"),
                              Json{{"eventUuid", mine["eventUuid"]}, {"verdict", "helpful"}});
    EXPECT_EQ(verdict, (Json{{"stored", 0}, {"skipped", 1}}));
    EXPECT_TRUE(stored("ask_verdicts", world->viewer).empty());
}

TEST_F(AskTelemetryDeliveryTest, TheStandInRefusesMalformedAndOversizedBatches)
{
    Json tooMany = Json::array();
    // This is one entry more than the 200 the client's own queue keeps.
    for (int i = 0; i < 201; ++i)
        tooMany.push_back(Json{{"eventUuid", std::to_string(i)}});
    EXPECT_EQ(
        failCode(world->owner, world->accountA, QStringLiteral("logAskEvent"), Json{{"events", tooMany}}),
        "bad_request");
    // One entry that is not an object has the whole batch refused, unlike an unseen company, which
    // is merely skipped.
    EXPECT_EQ(failCode(world->owner, world->accountA, QStringLiteral("logAskIncident"),
                       Json{{"incidents", Json::array({Json::object(), 7})}}),
              "bad_request");
    Json big = event(QStringLiteral("big")).toJson();
    // A single 9 MB field puts the body over the 8 MB a call may carry, with only one event in the
    // batch.
    big["rawLlmText"] = std::string(9 * 1024 * 1024, 'x');
    EXPECT_EQ(failCode(world->owner, world->accountA, QStringLiteral("logAskEvent"),
                       Json{{"events", Json::array({big})}}),
              "payload_too_large");
}

TEST_F(AskTelemetryDeliveryTest, AFullQueueOfLongAnswersReachesTheStandInWholeInSeveralCalls)
{
    actAs(world->owner, world->accountA);
    int calls = 0;
    const AskTelemetryRpc api = ApiClient::instance().callable();
    installAskTelemetry([api, &calls](QString method, Json params) {
        ++calls;
        return api(std::move(method), std::move(params));
    });
    const size_t before = stored("ask_events", world->owner).size(); // earlier tests' events
    AskEvent e = event(QStringLiteral("sales by party"));
    e.answerRows = Json::array();
    // A row is about 110 bytes of JSON, so 500 rows make some 55 KB an event, and a little over
    // 150 such events pass 8 MB.
    for (int i = 0; i < AskTelemetry::kRowLimit; ++i)
        e.answerRows->push_back(Json{{"party", "Sharma Traders, Karol Bagh, New Delhi"},
                                     {"invoices", i},
                                     {"amount", 125000.75 + i},
                                     {"note", std::string(16, 'n')}});
    const std::vector<std::string> ids = writeFullTelemetryQueue(e);
    AskTelemetry::flush();
    settle();
    EXPECT_GT(calls, 1); // the queue passes the 8 MB a call may carry
    EXPECT_FALSE(PreferencesStore::instance().contains(AskTelemetry::kEventQueue));
    const std::vector<Json> events = stored("ask_events", world->owner);
    ASSERT_EQ(events.size(), before + ids.size());
    // Matching ids by position across the call boundaries shows that splitting the queue neither
    // loses, repeats nor reorders an event.
    for (size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(events[before + i]["eventUuid"], ids[i]);
        EXPECT_EQ(events[before + i]["answerRows"].size(), 500u);
    }
}

// Output to the console through Qt's handler, kept for the scan.
QStringList g_deliveryConsole;
// Qt takes a plain function pointer as its handler, which cannot capture, hence the list at
// namespace level.
void keepDeliveryConsole(QtMsgType, const QMessageLogContext &, const QString &text)
{
    g_deliveryConsole << text;
}

TEST_F(AskTelemetryDeliveryTest, TheProviderKeyReachesOnlyTheProvidersAuthorizationHeader)
{
    const QString key = QStringLiteral("zk-known-provider-key-5d1e");
    ModelSimProcess sim(key);
    ASSERT_TRUE(sim.running());
    LogCapture log;
    g_deliveryConsole.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepDeliveryConsole);
    DeploymentSettings::setOverride(settings::kModelApiKey, key);
    DeploymentSettings::setOverride(settings::kModelBaseUrl, sim.baseUrl());
    // The saved key is emptied first, so the check below proves that applyTo carried the key over
    // from the deployment settings.
    AskZuvoSettings::setProviderApiKey({});
    _AskZuvoDevDefaults::applyTo();
    ASSERT_EQ(AskZuvoSettings::providerApiKey(), key);

    actAs(world->owner, world->accountA);
    const GeminiService service = GeminiService::fromSettings();
    const Json answer = zuvo::waitFor(service.generateText(4096, QStringLiteral("Report family: Sales"),
                                                           QStringLiteral("Question: top 5 customers")));
    ASSERT_TRUE(answer["success"].get<bool>()) << answer.dump();
    // The fault covers one call: the next request gets a 401 even with the right key, giving an
    // error text to scan.
    sim.fault(Json{{"status", 401}, {"count", 1}});
    const Json refused =
        zuvo::waitFor(service.generateText(4096, QStringLiteral("s"), QStringLiteral("Question: x")));
    const GeminiService wrong(QStringLiteral("zk-wrong"), sim.baseUrl());
    const Json wrongKey =
        zuvo::waitFor(wrong.generateText(64, QStringLiteral("s"), QStringLiteral("Question: y")));

    // The answer, the refusal and the wrong-key reply are all copied into telemetry, so anything
    // the provider echoed would end up in the stored rows.
    AskEvent e = event(QStringLiteral("top 5 customers"));
    e.rawLlmText = QString::fromStdString(answer["text"].get<std::string>());
    e.errorMessage = QString::fromStdString(refused["error"].get<std::string>());
    const QString id = AskTelemetry::log(e);
    AskIncident failure = incident(id);
    failure.rawBody = QString::fromStdString(wrongKey.value("raw_body", ""));
    failure.errorMessage = QString::fromStdString(wrongKey["error"].get<std::string>());
    AskTelemetry::logIncident(failure);
    // Deliveries finish while the handler is still in place, so what they print is scanned as
    // well.
    settle();
    qInstallMessageHandler(previous);

    const std::vector<Json> events = stored("ask_events", world->owner);
    // Without this the scan of stored rows could pass simply because nothing had arrived.
    ASSERT_TRUE(std::any_of(events.begin(), events.end(),
                            [&id](const Json &row) { return row["eventUuid"] == id.toStdString(); }));
    const std::string needle = key.toStdString();
    const auto clean = [&needle](const std::string &where, const std::string &text) {
        EXPECT_EQ(text.find(needle), std::string::npos) << "the key shows in " << where;
    };
    clean("the console", (log.lines + g_deliveryConsole).join('\n').toStdString());
    clean("the results", answer.dump() + refused.dump() + wrongKey.dump());
    for (const char *table : {"ask_events", "ask_incidents"})
        for (const Json &row : stored(table, world->owner))
            clean(table, row.dump());
    clean("the stand-in's recordings", sim.requests().dump());
    clean("the stand-in's log", sim.output().toStdString());
    // The key is now held by AskZuvoSettings, so this checks that it did not land among the
    // preferences, where the telemetry queues also live.
    for (const QString &k : PreferencesStore::instance().keys())
        clean("the preferences", PreferencesStore::instance().text(k).toStdString());
    // The other half of the proof: the first request did carry the right key. The simulator
    // records only that it matched, which is why its recordings can be scanned above.
    EXPECT_EQ(sim.requests()[0]["key_matched"], true);
    // The overrides are shared by the whole process, so they are cleared for the tests that
    // follow.
    DeploymentSettings::setOverride(settings::kModelApiKey, {});
    DeploymentSettings::setOverride(settings::kModelBaseUrl, {});
}

} // namespace
