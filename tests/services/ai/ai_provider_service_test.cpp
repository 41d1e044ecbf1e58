/*
 * Sends real HTTP calls from the Gemini service to a simulated model running as a local process,
 * then checks both the JSON result and the request the simulator recorded. One simulator serves a
 * whole suite and is reset before each test. A test usually queues a fault, calls `ask`, and reads
 * the outcome, so the fault must be queued first. The text cleaning and the sorting of raised
 * errors are checked at the end by direct calls, without the simulator.
 */
#include "services/ai/ai_call_error.h"
#include "services/ai/gemini_service.h"
#include "support/closed_port.h"
#include "support/model_sim_process.h"
#include "utils/wait_for.h"

#include <gtest/gtest.h>
#include <httplib.h>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// The request test compares both texts with the recorded messages character by character, line
// breaks included.
const QString kAiSystem = QStringLiteral("Report family: Sales\nReturn one JSON object.");
const QString kAiUser = QStringLiteral("TODAY=20250615\nFY_START=20250401\nQuestion: top 10 customers");

class AiProviderServiceTest : public ::testing::Test
{
protected:
    // Runs once for each suite, so the parameterised suite derived from this fixture starts a
    // simulator of its own in the same static pointer. That works because suites run one after
    // another and each clears the pointer when it ends.
    static void SetUpTestSuite() { sim = std::make_unique<ModelSimProcess>(); }
    static void TearDownTestSuite() { sim.reset(); }
    void SetUp() override
    {
        ASSERT_TRUE(sim->running()) << sim->output().toStdString();
        // The process outlives a single test, so leftover faults and recorded requests are cleared
        // here. Tests that read `requests()[0]` or count the requests rely on it.
        sim->control("POST", "/_model/reset");
    }
    // The limit is static and would outlast the test that shortened it. Zero is put back after
    // every test, and the calls in the other tests complete under that setting.
    void TearDown() override { AiProviderService::setTimeLimitForTest(std::chrono::milliseconds(0)); }

    // The default arguments are evaluated at each call, so they read the simulator running at that
    // moment. The wait turns the asynchronous call into a plain result that a test can check on
    // the next line.
    static Json ask(const QString &key = sim->key(), const QString &baseUrl = sim->baseUrl())
    {
        const GeminiService service(key, baseUrl);
        return zuvo::waitFor(service.generateText(4096, kAiSystem, kAiUser));
    }
    static std::string rawBody(const Json &result) { return result.value("raw_body", std::string("<none>")); }

    static inline std::unique_ptr<ModelSimProcess> sim;
};

TEST_F(AiProviderServiceTest, AScriptedReplyComesBackAsCleanTextWithTheProvidersUsage)
{
    const Json result = ask();
    ASSERT_TRUE(result["success"].get<bool>()) << result.dump();
    const Json knobs = Json::parse(result["text"].get<std::string>());
    EXPECT_EQ(knobs["knobs"]["view"], "by_customer");
    EXPECT_EQ(knobs["knobs"]["top_n"], 10);
    EXPECT_TRUE(result["error"].is_null());
    EXPECT_GT(result["usage"]["prompt_tokens"].get<int>(), 0);
    // A success leaves these three members out altogether; they are not present as null or zero.
    EXPECT_FALSE(result.contains("status_code"));
    EXPECT_FALSE(result.contains("error_kind"));
    EXPECT_FALSE(result.contains("raw_body"));
}

TEST_F(AiProviderServiceTest, TheRequestHoldsExactlyTheFourMembersInOrderAndTheKeyOnlyInItsHeader)
{
    ask();
    const Json requests = sim->requests();
    ASSERT_EQ(requests.size(), 1u);
    const Json &recorded = requests[0];
    EXPECT_EQ(recorded["path"], "/v1beta/openai/chat/completions");
    EXPECT_TRUE(recorded["key_matched"].get<bool>());
    const Json body = Json::parse(recorded["body"].get<std::string>());
    std::vector<std::string> members;
    // Relies on `Json` keeping the order in which members were written. A map sorted by name would
    // put "max_tokens" first and hide a change of order.
    for (const auto &[key, value] : body.items())
        members.push_back(key);
    EXPECT_EQ(members, (std::vector<std::string>{"model", "messages", "max_tokens", "temperature"}));
    EXPECT_EQ(body["model"], "gemini-2.5-flash");
    EXPECT_EQ(body["max_tokens"], 4096);
    EXPECT_TRUE(body["temperature"].is_number_float());
    EXPECT_DOUBLE_EQ(body["temperature"].get<double>(), 0.2);
    EXPECT_EQ(body["messages"][0], (Json{{"role", "system"}, {"content", kAiSystem.toStdString()}}));
    EXPECT_EQ(body["messages"][1], (Json{{"role", "user"}, {"content", kAiUser.toStdString()}}));
    // Searches the whole record, path and body included. That the key did arrive is known from the
    // simulator's `key_matched` flag alone.
    EXPECT_EQ(requests.dump().find(sim->key().toStdString()), std::string::npos);
}

TEST_F(AiProviderServiceTest, AWrongKeyIsAnAuthFailureWhoseBodyDoesNotRepeatEitherKey)
{
    const Json result = ask(QStringLiteral("not-the-key-0042"));
    EXPECT_FALSE(result["success"].get<bool>());
    EXPECT_EQ(result["status_code"], 401);
    EXPECT_EQ(result["error_kind"], "provider_auth");
    EXPECT_EQ(result["error"], "Gemini error: 401");
    EXPECT_EQ(rawBody(result).find("not-the-key-0042"), std::string::npos);
    EXPECT_EQ(rawBody(result).find(sim->key().toStdString()), std::string::npos);
    EXPECT_FALSE(sim->requests()[0]["key_matched"].get<bool>());
}

TEST_F(AiProviderServiceTest, TheControlCallsNeedTheKey)
{
    // Puts one request on record, so that a refused listing has something it could have shown and
    // a refused reset something it could have erased.
    ask();
    httplib::Client client("127.0.0.1", sim->port());
    const httplib::Headers wrong{{"Authorization", "Bearer not-the-key-0042"}};
    for (const httplib::Headers &headers : {httplib::Headers{}, wrong}) {
        for (const char *path : {"/_model/requests", "/_model/faults"}) {
            const auto res = client.Get(path, headers);
            ASSERT_TRUE(res) << path;
            EXPECT_EQ(res->status, 401) << path;
            EXPECT_EQ(res->body.find("chat/completions"), std::string::npos) << path;
        }
        for (const char *path : {"/_model/reset", "/_model/fault", "/_model/script"}) {
            // The body asks for status 500. Had the fault call been accepted, the `ask` after the
            // loops would fail.
            const auto res = client.Post(path, headers, R"({"status":500})", "application/json");
            ASSERT_TRUE(res) << path;
            EXPECT_EQ(res->status, 401) << path;
        }
    }
    // Nothing refused took effect: the request is still recorded and the next call is answered.
    EXPECT_EQ(sim->requests().size(), 1u);
    // Comes after the count, because this call adds a second request to the record. The health
    // path below is asked without headers and still answers 200.
    EXPECT_TRUE(ask()["success"].get<bool>());
    EXPECT_EQ(client.Get("/_model/health")->status, 200);
}

struct AiStatusCase
{
    int status;
    const char *kind;
};

class AiProviderStatusTest : public AiProviderServiceTest, public ::testing::WithParamInterface<AiStatusCase>
{
};

TEST_P(AiProviderStatusTest, AStatusOtherThan200IsClassifiedAndCarriesTheBody)
{
    const std::string body = R"({"error":{"message":"simulated"}})";
    // The body is fixed so that it can be compared whole: at 33 characters or so it is far below
    // the length at which a raw body is cut.
    sim->fault(Json{{"status", GetParam().status}, {"body", body}});
    const Json result = ask();
    EXPECT_FALSE(result["success"].get<bool>());
    EXPECT_EQ(result["text"], "");
    EXPECT_EQ(result["status_code"], GetParam().status);
    EXPECT_EQ(result["error_kind"], GetParam().kind);
    EXPECT_EQ(result["error"], "Gemini error: " + std::to_string(GetParam().status));
    EXPECT_EQ(result["usage"], Json::object());
    EXPECT_EQ(rawBody(result), body);
}

// 201 is in the list because 200 alone counts as success. 402 and 429 are kept apart as quota and
// rate limit, while 408 and 504 both count as timeouts.
INSTANTIATE_TEST_SUITE_P(
    Statuses, AiProviderStatusTest,
    ::testing::Values(AiStatusCase{504, "provider_timeout"}, AiStatusCase{201, "provider_error"},
                      AiStatusCase{404, "provider_bad_request"}, AiStatusCase{503, "provider_server_error"},
                      AiStatusCase{429, "provider_rate_limit"}, AiStatusCase{402, "provider_quota"},
                      AiStatusCase{403, "provider_auth"}, AiStatusCase{408, "provider_timeout"}));

TEST_F(AiProviderServiceTest, ARawBodyIsCutTo2048CharactersAndOneOfExactly2048IsKeptWhole)
{
    // The two faults are used up in the order they were queued, one call each: the 5000-character
    // body goes to `cut` and the 2048-character one to `whole`.
    sim->fault(Json{{"status", 500}, {"body_length", 5000}, {"count", 1}});
    sim->fault(Json{{"status", 500}, {"body_length", 2048}, {"count", 1}});
    const Json cut = ask();
    EXPECT_EQ(rawBody(cut).size(), 2048u);
    EXPECT_EQ(rawBody(cut).substr(0, 20), R"({"error":{"message":)");
    const Json whole = ask();
    EXPECT_EQ(rawBody(whole).size(), 2048u);
    // Positions 2045 to 2047 are the last three of 2048, so finding the closing quote and braces
    // there shows that nothing was dropped.
    EXPECT_EQ(rawBody(whole).substr(2045), "\"}}");
}

TEST_F(AiProviderServiceTest, ReplyShapesAreReadAsTheProvidersWriteThem)
{
    sim->fault(Json{{"shape", "reasoning_only"}, {"count", 1}});
    const Json reasoning = ask();
    EXPECT_TRUE(reasoning["success"].get<bool>()) << reasoning.dump();
    EXPECT_EQ(Json::parse(reasoning["text"].get<std::string>())["intent"], "answer");

    sim->fault(Json{{"shape", "text_only"}, {"count", 1}});
    const Json textOnly = ask();
    EXPECT_TRUE(textOnly["success"].get<bool>()) << textOnly.dump();

    // The provider did answer, so the status stays 200 and the usage is still reported, although
    // there is no text to return.
    sim->fault(Json{{"shape", "empty_choices"}, {"count", 1}});
    const Json empty = ask();
    EXPECT_FALSE(empty["success"].get<bool>());
    EXPECT_EQ(empty["error_kind"], "provider_empty_reply");
    EXPECT_EQ(empty["status_code"], 200);
    EXPECT_EQ(empty["error"], "Gemini error: no content in response");
    EXPECT_EQ(Json::parse(rawBody(empty))["choices"], Json::array());
    EXPECT_GT(empty["usage"]["completion_tokens"].get<int>(), 0);

    sim->fault(Json{{"shape", "non_json"}, {"count", 1}});
    const Json notJson = ask();
    EXPECT_FALSE(notJson["success"].get<bool>());
    // A body that can't be parsed ends as a raised error, not as a provider reply, so the status
    // is 0 and no raw body is kept. The `rfind` from position 0 is a starts-with test that leaves
    // out the parser's error number.
    EXPECT_EQ(notJson["status_code"], 0);
    EXPECT_EQ(notJson["error_kind"], "provider_error");
    EXPECT_EQ(notJson["error"].get<std::string>().rfind("Gemini error: [json.exception.parse_error", 0), 0u)
        << notJson.dump();
    EXPECT_FALSE(notJson.contains("raw_body"));
}

TEST_F(AiProviderServiceTest, AReplyPastTheTimeLimitIsATimeoutWithoutStatus)
{
    AiProviderService::setTimeLimitForTest(std::chrono::milliseconds(300));
    // The delay is ten times the limit, so the call gives up well before a reply could arrive.
    // With no response there is no status to report, hence 0.
    sim->fault(Json{{"delay_ms", 3000}, {"count", 1}});
    const Json result = ask();
    EXPECT_FALSE(result["success"].get<bool>());
    EXPECT_EQ(result["status_code"], 0);
    EXPECT_EQ(result["error_kind"], "provider_timeout");
    EXPECT_EQ(result["usage"], Json::object());
}

TEST_F(AiProviderServiceTest, NoProviderListeningOrAConnectionDroppedMidReplyIsOffline)
{
    const test::ClosedPort closed;
    const Json refused = ask(sim->key(), closed.url() + QStringLiteral("/v1beta/openai"));
    EXPECT_EQ(refused["error_kind"], "network_offline") << refused.dump();
    EXPECT_EQ(refused["status_code"], 0);
    EXPECT_NE(refused["error"].get<std::string>().find("Connection refused"), std::string::npos);

    // Here the connection is made and then cut, unlike the refusal above, yet both give the same
    // kind and a status of 0.
    sim->fault(Json{{"drop", true}});
    const Json dropped = ask();
    EXPECT_EQ(dropped["error_kind"], "network_offline") << dropped.dump();
    EXPECT_EQ(dropped["status_code"], 0);
}

struct AiCleanCase
{
    // Becomes the end of the test's name, so it must be unique and made of letters and digits.
    const char *name;
    QString in;
    QString out;
};

class AiProviderCleanTest : public ::testing::TestWithParam<AiCleanCase>
{
};

TEST_P(AiProviderCleanTest, CleansTheWrappingModelsPutAroundTheirReply)
{
    EXPECT_EQ(AiProviderService::cleanTextResponse(GetParam().in), GetParam().out);
}

// The last case is the limit of the rule: a fence with no line break after it is left as it
// stands.
INSTANTIATE_TEST_SUITE_P(
    Texts, AiProviderCleanTest,
    ::testing::Values(AiCleanCase{"fenced", QStringLiteral("```json\n{}\n```"), QStringLiteral("{}")},
                      AiCleanCase{"thinking", QStringLiteral("<think>the user\nwants sales</think>\n{}"),
                                  QStringLiteral("{}")},
                      AiCleanCase{"jsonLine", QStringLiteral("JSON\n{}"), QStringLiteral("{}")},
                      AiCleanCase{"boxed", QStringLiteral("<|begin_of_box|>{\"a\":1}<|end_of_box|>"),
                                  QStringLiteral("{\"a\":1}")},
                      AiCleanCase{"fenceWithoutLineBreak", QStringLiteral("```{}"), QStringLiteral("```{}")}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(AiProviderErrorKindTest, RaisedErrorsAreClassifiedByTypeThenByText)
{
    // Takes the error by value with its own type, so the pointer holds an `AiCallError` or a
    // `runtime_error` and not a sliced base.
    const auto kind = [](auto error) {
        return AiProviderService::_kindForException(std::make_exception_ptr(error));
    };
    // The text "x" gives no hint, so the type alone decides these three. The plain errors after
    // them are told apart by phrases found in their text, and one with no known phrase falls back
    // to "provider_error".
    EXPECT_EQ(kind(AiCallError(AiCallError::Type::Socket, QStringLiteral("x"))), "network_offline");
    EXPECT_EQ(kind(AiCallError(AiCallError::Type::Timeout, QStringLiteral("x"))), "provider_timeout");
    EXPECT_EQ(kind(AiCallError(AiCallError::Type::Tls, QStringLiteral("x"))), "network_tls");
    EXPECT_EQ(kind(std::runtime_error("Failed host lookup: api.example")), "network_offline");
    EXPECT_EQ(kind(std::runtime_error("wrapped: TimeoutException after 5 s")), "provider_timeout");
    EXPECT_EQ(kind(std::runtime_error("something else")), "provider_error");
}

} // namespace
