/*
 * Runs the telemetry client against an in-process recorder in place of the backend, so a test can
 * make calls fail or wait and then look at what was sent and what stayed queued. An event or
 * incident goes from the log call through the installed sender to the recorder; a failed one is
 * put in a queue in the preferences, and a later flush sends it on. The sender, the body cap and
 * the queues are static state, so tests install the sender before logging and let deliveries
 * settle before reading a queue or ending. The last test checks the packing of entries into calls
 * by itself.
 */
#include "config/ask_telemetry_wiring.h"
#include "platform/preferences_store.h"
#include "rav_oze/ask_telemetry.h"
#include "rav_oze/ask_telemetry_pieces.h"
#include "telemetry_queue.h"
#include "utils/clock.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

using namespace zuvo;

namespace {

// A backend call that records what it was given; it fails when told, and the call numbered `held`
// waits until the test clears it, so a test can act while that call is under way.
struct TelemetryRecordingRpc
{
    std::vector<std::pair<QString, Json>> calls;
    bool failing = false;
    std::optional<size_t> failFrom; // calls numbered from it fail
    // Setting this to any number also makes the other successful calls take one turn of the event
    // loop; leaving it unset lets them finish at once.
    std::optional<size_t> held;
};

// The task starts running when called, so the call is recorded before the caller gets control
// back. The recorder is held by pointer and must outlive each call; method and params are taken by
// value, so they last across the waits.
QCoro::Task<Json> telemetryRecordCall(TelemetryRecordingRpc *rpc, QString method, Json params)
{
    // The number is read before the call is added, so the first is 0. Clearing the list starts the
    // numbering again.
    const size_t index = rpc->calls.size();
    rpc->calls.emplace_back(method, params);
    // Failure is decided once, on entry and before any wait. A call already being held is
    // therefore not affected when a test turns failing on, while a new one throws at once.
    if (rpc->failing || (rpc->failFrom && index >= *rpc->failFrom))
        throw std::runtime_error("ClientException: Connection refused");
    if (rpc->held)
        co_await Clock::instance().sleep(std::chrono::milliseconds(1)); // a turn of the event loop
    // The field is read again on each turn, so resetting it from the test lets the call go.
    while (rpc->held == index)
        co_await Clock::instance().sleep(std::chrono::milliseconds(1));
    co_return Json::object();
}

AskEvent telemetryEvent(const QString &question = QStringLiteral("top 10 customers"))
{
    return AskEvent(QStringLiteral("answered"), QStringLiteral("ask_zuvo"), question,
                    QStringLiteral("guid-1"), QStringLiteral("Sharma Traders"), QStringLiteral("20250615"),
                    QStringLiteral("20250331"));
}

class AskTelemetryTest : public ::testing::Test
{
protected:
    void SetUp() override { AskTelemetryWiring::current() = AskTelemetryWiring{}; }
    void TearDown() override
    {
        // The sender points at this fixture's recorder, so deliveries have to end before the
        // fixture is destroyed.
        settle();
        AskTelemetryWiring::current() = AskTelemetryWiring{};
        // The cap is static, and a small one left by a test would change how later tests split
        // their queues.
        AskTelemetry::_setBodyBytes(AskTelemetryPieces::kBodyBytes);
    }
    void install()
    {
        installAskTelemetry(
            [this](QString method, Json params) { return telemetryRecordCall(&rpc, method, params); });
    }
    // Runs the event loop until no delivery or flush is under way.
    static void settle()
    {
        QDeadlineTimer cap(30000);
        while (AskTelemetry::pending() > 0 && !cap.hasExpired()) {
            QEventLoop loop;
            QTimer::singleShot(5, &loop, &QEventLoop::quit);
            loop.exec();
        }
        ASSERT_EQ(AskTelemetry::pending(), 0);
    }
    // Ids come back in queue order, oldest first, so tests can check order as well as content.
    static std::vector<std::string> uuids(const QString &queue, const char *key = "eventUuid")
    {
        std::vector<std::string> out;
        for (const Json &entry : AskTelemetry::_readQueue(queue))
            out.push_back(entry[key].get<std::string>());
        return out;
    }

    TelemetryRecordingRpc rpc;
};

TEST_F(AskTelemetryTest, WithNoSenderALogReturnsItsIdAndNothingIsSentOrQueued)
{
    const AskEvent e = telemetryEvent();
    // The id comes back whether or not anything can be sent, so a caller can still attach a
    // verdict or incident to it.
    EXPECT_EQ(AskTelemetry::log(e), e.eventUuid);
    AskTelemetry::logVerdict(e.eventUuid, {}, {}, QStringLiteral("helpful"));
    settle();
    EXPECT_FALSE(PreferencesStore::instance().contains(AskTelemetry::kEventQueue));
    EXPECT_TRUE(rpc.calls.empty());
}

TEST_F(AskTelemetryTest, EveryIdIsAVersion4UuidFromTheSecureSource)
{
    static const QRegularExpression form(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    QSet<QString> seen;
    for (int i = 0; i < 64; ++i) {
        // Ids alternate between the generator and the event's constructor, so both sources are
        // checked and must not collide with each other.
        const QString id = i % 2 ? AskTelemetry::_uuid() : telemetryEvent().eventUuid;
        EXPECT_TRUE(form.match(id).hasMatch()) << id.toStdString();
        EXPECT_EQ(id.size(), 36);
        // Position 14 opens the third group (8 + 1 + 4 + 1) and holds the version; position 19
        // opens the fourth and holds the variant.
        EXPECT_EQ(id[14], QLatin1Char('4'));
        EXPECT_TRUE(QStringLiteral("89ab").contains(id[19]));
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 64) << "ids repeat";
    EXPECT_EQ(telemetryEvent().eventUuid.size(), 36);
    // An id passed in is kept as it stands, whatever its form.
    EXPECT_EQ(AskEvent(QStringLiteral("o"), QStringLiteral("s"), {}, {}, {}, {}, {}, QStringLiteral("given"))
                  .eventUuid,
              "given");
}

TEST_F(AskTelemetryTest, AnEventWritesItsKeysInOrderAndTheRouteKeysOnlyWithADecision)
{
    AskEvent plain = telemetryEvent();
    const Json json = plain.toJson();
    std::vector<std::string> keys;
    for (const auto &[key, value] : json.items())
        keys.push_back(key);
    EXPECT_EQ(keys.front(), "eventUuid");
    EXPECT_EQ(keys.back(), "sqlMs");
    for (const char *route :
         {"routeDecision", "routeConfidence", "routeMargin", "routeCandidates", "routeViaChip"})
        EXPECT_FALSE(json.contains(route)) << route;
    // Optional parts that were never set leave no key, whereas an unset trust tier below is still
    // written, as an empty string.
    for (const char *absent : {"knobsJson", "rawLlmText", "answerRows", "capturedQuery"})
        EXPECT_FALSE(json.contains(absent)) << absent;
    EXPECT_EQ(json["trustTier"], "");
    EXPECT_TRUE(json["costUsdEst"].is_number_float());

    AskEvent routed = telemetryEvent();
    // Margin and the chip flag are left unset on purpose: once there is a decision, all five route
    // keys are written, including those at their defaults.
    routed.route = AskRouteInfo{.decision = QStringLiteral("direct"),
                                .confidence = 0.72,
                                .candidates = QStringLiteral("C4:0.72|C9:0.20")};
    routed.knobsJson = Json{{"view", "by_customer"}};
    const Json r = routed.toJson();
    std::vector<std::string> tail;
    for (const auto &[key, value] : r.items())
        tail.push_back(key);
    tail.erase(tail.begin(), tail.end() - 5);
    EXPECT_EQ(tail, (std::vector<std::string>{"routeDecision", "routeConfidence", "routeMargin",
                                              "routeCandidates", "routeViaChip"}));
    EXPECT_EQ(r["knobsJson"]["view"], "by_customer");
}

TEST_F(AskTelemetryTest, AnEventIsSentAndQueuedWithAtMost500Rows)
{
    install();
    rpc.failing = true;
    // One row over the limit, then exactly at it: the first is cut by one and the second must pass
    // untouched.
    for (int rows : {501, 500}) {
        AskEvent e = telemetryEvent();
        e.answerRows = Json::array();
        for (int i = 0; i < rows; ++i)
            e.answerRows->push_back(Json{{"party", i}});
        AskTelemetry::log(e);
    }
    settle();
    ASSERT_EQ(rpc.calls.size(), 2u);
    EXPECT_EQ(rpc.calls[0].first, "logAskEvent");
    EXPECT_EQ(rpc.calls[0].second["events"][0]["answerRows"].size(), 500u);
    const Json queue = AskTelemetry::_readQueue(AskTelemetry::kEventQueue);
    ASSERT_EQ(queue.size(), 2u);
    EXPECT_EQ(queue[0]["answerRows"].size(), 500u);
    // The last row kept is number 499, so the cut takes rows from the end. The limit holds in the
    // sent copy and in the queued one.
    EXPECT_EQ(queue[0]["answerRows"].back()["party"], 499);
    EXPECT_EQ(queue[1]["answerRows"].size(), 500u);
}

TEST_F(AskTelemetryTest, TheSenderAddsPlatformAndVersionOnlyWhereMissing)
{
    install();
    // Four cases in one call: an entry with neither field, one with its own platform, one that is
    // not an object, and a list under a key other than events. Only the first two may be touched.
    Json params{{"events", Json::array({Json{{"a", 1}}, Json{{"platform", "macos"}}, 5})},
                {"other", Json::array({Json::object()})}};
    // The sender is called directly rather than through a log, and the recorder notes the call
    // before any wait, so there is nothing to settle first.
    auto sent = AskTelemetryWiring::current().sender(QStringLiteral("logAskEvent"), params);
    ASSERT_EQ(rpc.calls.size(), 1u);
    const Json &events = rpc.calls[0].second["events"];
    EXPECT_EQ(events[0]["platform"], "linux");
    EXPECT_EQ(events[0]["appVersion"], "1.0.11");
    EXPECT_EQ(events[1]["platform"], "macos");
    EXPECT_EQ(events[2], 5);
    EXPECT_EQ(rpc.calls[0].second["other"][0], Json::object());
}

TEST_F(AskTelemetryTest, AVerdictNeedsAnEventIdAndSendsOnlyTheTextsItHas)
{
    install();
    // With no event id there is nothing to judge, so this verdict is dropped, and only two calls
    // are expected below. The arguments run note, reason, verdict, while the JSON puts the verdict
    // first and the note last.
    AskTelemetry::logVerdict({}, QStringLiteral("n"), QStringLiteral("r"), QStringLiteral("inaccurate"));
    AskTelemetry::logVerdict(QStringLiteral("ev-1"), {}, {}, QStringLiteral("helpful"));
    AskTelemetry::logVerdict(QStringLiteral("ev-2"), QStringLiteral("wrong month"), QStringLiteral("dates"),
                             QStringLiteral("inaccurate"));
    settle();
    ASSERT_EQ(rpc.calls.size(), 2u);
    EXPECT_EQ(rpc.calls[0].first, "logAskVerdict");
    EXPECT_EQ(rpc.calls[0].second.dump(), R"({"eventUuid":"ev-1","verdict":"helpful"})");
    EXPECT_EQ(rpc.calls[1].second.dump(),
              R"({"eventUuid":"ev-2","verdict":"inaccurate","reason":"dates","note":"wrong month"})");
    rpc.failing = true;
    AskTelemetry::logVerdict(QStringLiteral("ev-3"), {}, {}, QStringLiteral("helpful"));
    settle();
    // A failed verdict is let go: unlike events and incidents, it has no queue to wait in.
    EXPECT_TRUE(PreferencesStore::instance().keys().filter(QStringLiteral("queue")).isEmpty());
}

TEST_F(AskTelemetryTest, TheQueueKeepsTheLatest200)
{
    install();
    rpc.failing = true;
    std::vector<std::string> ids;
    // The 201st failure pushes out the oldest entry, so the queue runs from ids[1] to ids[200].
    for (int i = 0; i < 201; ++i)
        ids.push_back(AskTelemetry::log(telemetryEvent()).toStdString());
    settle();
    const std::vector<std::string> queued = uuids(AskTelemetry::kEventQueue);
    ASSERT_EQ(queued.size(), 200u);
    EXPECT_EQ(queued.front(), ids[1]);
    EXPECT_EQ(queued.back(), ids[200]);
}

TEST_F(AskTelemetryTest, ALiveDeliveryFlushesEventsThenIncidentsAndKeepsWhatArrivedMeanwhile)
{
    install();
    rpc.failing = true;
    const QString e1 = AskTelemetry::log(telemetryEvent());
    const QString e2 = AskTelemetry::log(telemetryEvent());
    const AskIncident incident(
        e1, QStringLiteral("llm"), QStringLiteral("network_offline"), QStringLiteral("Gemini"),
        QStringLiteral("network_offline"), QStringLiteral("Connection refused"), QStringLiteral("guid-1"),
        QStringLiteral("Sharma Traders"), QStringLiteral("ask_zuvo"), QStringLiteral("q"), 120);
    const QString i1 = AskTelemetry::logIncident(incident);
    settle();
    // Clearing the record restarts the numbering, so the live event below is call 0 and the
    // flush's first call is number 1, the one held.
    rpc.calls.clear();

    rpc.failing = false;
    rpc.held = 1; // the flush's first call
    const QString live = AskTelemetry::log(telemetryEvent());
    // While the live call waits, nothing is flushed; once it is through, the queued events go out.
    while (rpc.calls.size() < 2) {
        QEventLoop loop;
        QTimer::singleShot(1, &loop, &QEventLoop::quit);
        loop.exec();
    }
    ASSERT_TRUE(AskTelemetry::flushing());
    rpc.failing = true;
    // This is call 2. It throws before reaching the hold, so failing can be turned off again
    // straight away and the flush's later calls succeed.
    const QString e3 = AskTelemetry::log(telemetryEvent()); // fails at once and joins the queue mid-flush
    rpc.failing = false;
    rpc.held.reset();
    settle();

    // In order: the live event, the flush of e1 and e2, the failed e3, then the incident.
    // Incidents wait until the queued events are through.
    ASSERT_EQ(rpc.calls.size(), 4u);
    EXPECT_EQ(rpc.calls[0].second["events"][0]["eventUuid"], live.toStdString());
    EXPECT_EQ(rpc.calls[1].first, "logAskEvent");
    EXPECT_EQ(rpc.calls[1].second["events"].size(), 2u);
    EXPECT_EQ(rpc.calls[1].second["events"][1]["eventUuid"], e2.toStdString());
    EXPECT_EQ(rpc.calls[3].first, "logAskIncident");
    EXPECT_EQ(rpc.calls[3].second["incidents"][0]["incidentUuid"], i1.toStdString());
    // The flush removes just the entries it sent. Writing back an empty queue at its end would
    // have lost e3, which joined while the call was held.
    EXPECT_EQ(uuids(AskTelemetry::kEventQueue), std::vector<std::string>{e3.toStdString()});
    EXPECT_FALSE(PreferencesStore::instance().contains(AskTelemetry::kIncidentQueue));
}

TEST_F(AskTelemetryTest, AFailedEventFlushLeavesBothQueuesAsTheyWere)
{
    install();
    rpc.failing = true;
    AskTelemetry::log(telemetryEvent());
    AskTelemetry::logIncident(AskIncident({}, QStringLiteral("run"), QStringLiteral("sql_failed"),
                                          QStringLiteral("aws"), {}, {}, {}, {}, QStringLiteral("rav_oze"),
                                          {}, 0));
    settle();
    const QString events = PreferencesStore::instance().text(AskTelemetry::kEventQueue);
    const QString incidents = PreferencesStore::instance().text(AskTelemetry::kIncidentQueue);
    AskTelemetry::flush();
    settle();
    // The stored text is compared, not just the entries, so a failed flush may not even rewrite
    // them differently.
    EXPECT_EQ(PreferencesStore::instance().text(AskTelemetry::kEventQueue), events);
    EXPECT_EQ(PreferencesStore::instance().text(AskTelemetry::kIncidentQueue), incidents);
    // Had the flush gone on to incidents after the failed events, the last call would be
    // logAskIncident.
    EXPECT_EQ(rpc.calls.back().first, "logAskEvent");
}

AskEvent eventWithRows(int rows, const std::string &text = "Sharma Traders, Karol Bagh")
{
    AskEvent e = telemetryEvent();
    e.answerRows = Json::array();
    for (int i = 0; i < rows; ++i)
        e.answerRows->push_back(Json{{"party", text}, {"amount", 1000.5 + i}});
    return e;
}

// Queues events while the backend is away, then lets one flush send them.
std::vector<std::string> queueWhileAway(TelemetryRecordingRpc &rpc, const std::vector<AskEvent> &events)
{
    rpc.failing = true;
    std::vector<std::string> ids;
    for (const AskEvent &e : events)
        ids.push_back(AskTelemetry::log(e).toStdString());
    return ids;
}

TEST_F(AskTelemetryTest, AFullQueueGoesOutInCallsUnderTheBodyCapWithEveryRow)
{
    install();
    // Each event is about 27 KB with its 500 rows, so fewer than twenty fit in a call and the
    // queue needs several.
    const size_t cap = 512 * 1024;
    AskTelemetry::_setBodyBytes(cap);
    const std::vector<std::string> ids =
        test::writeFullTelemetryQueue(eventWithRows(AskTelemetry::kRowLimit));
    AskTelemetry::flush();
    settle();

    ASSERT_GT(rpc.calls.size(), 2u);
    std::vector<std::string> sent;
    for (const auto &[method, params] : rpc.calls) {
        EXPECT_EQ(method, "logAskEvent");
        // The size is taken after the sender has added platform and version, so the packing has to
        // leave room for them and for the list around the events.
        EXPECT_LE(params.dump().size(), cap);
        for (const Json &e : params["events"]) {
            sent.push_back(e["eventUuid"].get<std::string>());
            EXPECT_EQ(e["answerRows"].size(), 500u);
            EXPECT_FALSE(e.contains("answerRowsOmitted"));
        }
    }
    EXPECT_EQ(sent, ids);
    EXPECT_FALSE(PreferencesStore::instance().contains(AskTelemetry::kEventQueue));
}

// A flush that fails part way keeps only the calls not yet taken; the next one sends them, so every
// event arrives once and in order.
TEST_F(AskTelemetryTest, AFlushCutShortPartWaySendsTheRestNextTimeAndNothingTwice)
{
    const size_t cap = 64 * 1024;
    // The failure falls on the first call, after one call was taken, and after three, so the queue
    // is left whole or partly sent.
    for (const size_t failFrom : {size_t(0), size_t(1), size_t(3)}) {
        SCOPED_TRACE(failFrom);
        // Each round starts with a new sender and an empty record, as call numbers are compared
        // with failFrom.
        AskTelemetryWiring::current() = AskTelemetryWiring{};
        rpc = TelemetryRecordingRpc{};
        install();
        AskTelemetry::_setBodyBytes(cap);
        const std::vector<std::string> ids = test::writeFullTelemetryQueue(eventWithRows(50));
        rpc.failFrom = failFrom;
        AskTelemetry::flush();
        settle();
        // The flush stops at its first failure. With failFrom 1, call 0 is taken and call 1 fails;
        // the next flush starts at call 2 with what call 1 carried.
        ASSERT_EQ(rpc.calls.size(), failFrom + 1);
        rpc.failFrom.reset();
        AskTelemetry::flush();
        settle();
        EXPECT_GT(rpc.calls.size(), failFrom + 2) << "the rest went in more than one call";

        std::vector<std::string> sent;
        for (size_t i = 0; i < rpc.calls.size(); ++i) {
            if (i == failFrom)
                continue; // the call that failed
            for (const Json &e : rpc.calls[i].second["events"])
                sent.push_back(e["eventUuid"].get<std::string>());
        }
        EXPECT_EQ(sent, ids);
        EXPECT_FALSE(PreferencesStore::instance().contains(AskTelemetry::kEventQueue));
    }
}

TEST_F(AskTelemetryTest, AnEventPastTheCapKeepsTheRowsThatFitAndSaysHowManyItLeftOut)
{
    install();
    const size_t cap = 8 * 1024;
    AskTelemetry::_setBodyBytes(cap);
    AskEvent hopeless = telemetryEvent(QString(20000, QLatin1Char('q'))); // too large even without rows
    // The event that cannot fit is put between two that can, to show that it does not block the
    // one behind it.
    const std::vector<std::string> ids =
        queueWhileAway(rpc, {eventWithRows(500), hopeless, eventWithRows(3)});
    settle();
    rpc.calls.clear();
    rpc.failing = false;
    AskTelemetry::flush();
    settle();

    std::vector<Json> sent;
    for (const auto &[method, params] : rpc.calls) {
        EXPECT_LE(params.dump().size(), cap);
        for (const Json &e : params["events"])
            sent.push_back(e);
    }
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0]["eventUuid"], ids[0]);
    const size_t kept = sent[0]["answerRows"].size();
    EXPECT_GT(kept, 10u);
    EXPECT_LT(kept, 500u);
    // Rows kept and rows omitted add up to 500. A row is about 55 bytes, so fewer than 150 fit in
    // 8 KB, and they are the first ones, starting at amount 1000.5.
    EXPECT_EQ(sent[0]["answerRowsOmitted"], 500 - kept);
    EXPECT_EQ(sent[0]["answerRows"][0]["amount"], 1000.5);
    // Trimming the rows leaves the event's own row count alone; here it was never set, so it stays
    // 0.
    EXPECT_EQ(sent[0]["rowCount"], 0);
    EXPECT_EQ(sent[1]["eventUuid"], ids[2]);
    EXPECT_EQ(sent[1]["answerRows"].size(), 3u);
    EXPECT_FALSE(sent[1].contains("answerRowsOmitted"));
    // The one that fits no call is let go, not held at the head of the queue.
    EXPECT_FALSE(PreferencesStore::instance().contains(AskTelemetry::kEventQueue));
}

TEST(AskTelemetryPieces, EntriesArePackedInQueueOrderUpToTheCap)
{
    Json queue = Json::array();
    for (int i = 0; i < 5; ++i)
        queue.push_back(Json{{"eventUuid", std::to_string(i)}, {"questionText", std::string(300, 'x')}});
    // An entry is 335 bytes of JSON: two make 670, while three make 1005 and pass the cap of 1000.
    // Five entries therefore go as 2, 2 and 1.
    const AskTelemetryPieces pieces = AskTelemetryPieces::of(queue, 1000);
    ASSERT_EQ(pieces.calls.size(), 3u);
    EXPECT_EQ(pieces.calls[0].size(), 2u);
    EXPECT_EQ(pieces.calls[2].size(), 1u);
    EXPECT_TRUE(pieces.dropped.empty());
}

} // namespace
