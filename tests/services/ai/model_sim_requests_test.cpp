// The model stand-in takes every request a chat-completions provider takes and answers each as the
// provider would (a streamed one as server-sent events), refusing only what a provider refuses; and
// the app's client reaches it whether or not its base address ends in "/".
#include "services/ai/gemini_service.h"
#include "support/model_sim_process.h"
#include "utils/wait_for.h"

#include <gtest/gtest.h>
#include <httplib.h>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// The contentParts case splits this text at its newline into two text parts, and
// severalSystemAndUserMessages into a system and a developer message. Both expect the answer given
// to the joined text, so an edit here has to be repeated in msCases().
const std::string kMsSystem = "Report family: Sales\nReturn one JSON object.";
const std::string kMsUser = "TODAY=20250615\nFY_START=20250401\nQuestion: top 10 customers";

// Selects the branch of the test that reads the reply body. The HTTP status is compared
// separately, which lets 400 and 401 share the refused branch.
enum class MsAnswer
{
    completion, // a chat.completion object with the scripted content
    stream,     // server-sent events whose deltas join to the scripted content
    refused,    // a provider's error object
};

struct MsCase
{
    const char *name;
    std::string body;
    int status;
    MsAnswer answer;
    // Last and defaulted, so a row names it just when it wants a bad key; wrongKey does, with a
    // body that would otherwise be answered with 200.
    bool rightKey = true;
};

Json msTwoMessages()
{
    return Json::array(
        {Json{{"role", "system"}, {"content", kMsSystem}}, Json{{"role", "user"}, {"content", kMsUser}}});
}

// Starts from a valid body and lays the members of extra over it. With withMessages false the
// messages member is absent altogether, which is a different request from the empty array that
// emptyMessages sends.
std::string msBody(Json extra, bool withMessages = true)
{
    Json body{{"model", "gemini-2.5-flash"}};
    if (withMessages)
        body["messages"] = msTwoMessages();
    // Assigning by key replaces what is there: {"messages", []} overwrites the two messages set
    // above, while {"max_tokens", 0} is added beside them.
    for (auto &[key, value] : extra.items())
        body[key] = value;
    return body.dump();
}

std::vector<MsCase> msCases()
{
    // The lists here are built with Json::array because a plain brace list of string-first pairs
    // would be read as an object.
    const Json tools = Json::array(
        {Json{{"type", "function"},
              {"function", Json{{"name", "run_report"}, {"parameters", Json{{"type", "object"}}}}}}});
    // The same two messages as msTwoMessages(), with content given as typed parts. The image part
    // next to the question must neither cause a refusal nor change the answer.
    const Json parts = Json::array(
        {Json{{"role", "system"},
              {"content", Json::array({Json{{"type", "text"}, {"text", "Report family: Sales"}},
                                       Json{{"type", "text"}, {"text", "Return one JSON object."}}})}},
         Json{{"role", "user"},
              {"content", Json::array({Json{{"type", "text"}, {"text", kMsUser}},
                                       Json{{"type", "image_url"},
                                            {"image_url", Json{{"url", "data:image/png;base64,AAAA"}}}}})}}});
    // Holds an earlier question and an assistant turn before kMsUser. The row expects the usual
    // scripted content, so the older "sales last month" must not decide the answer.
    const Json conversation = Json::array(
        {Json{{"role", "system"}, {"content", "Report family: Sales"}},
         Json{{"role", "developer"}, {"content", "Return one JSON object."}},
         Json{{"role", "user"}, {"content", "Question: sales last month"}},
         Json{{"role", "assistant"}, {"content", "{}"}}, Json{{"role", "user"}, {"content", kMsUser}}});
    // Each row gives a name, a body, the expected status and the kind of answer. The names become
    // parts of the test names, so they must be unique and hold just letters, digits and
    // underscores.
    return {
        {"todaysRequest", msBody({{"max_tokens", 4096}, {"temperature", 0.2}}), 200, MsAnswer::completion},
        {"noMaxTokens", msBody(Json::object()), 200, MsAnswer::completion},
        {"maxCompletionTokens", msBody({{"max_completion_tokens", 2048}}), 200, MsAnswer::completion},
        {"responseFormatAndTools",
         msBody({{"response_format", Json{{"type", "json_object"}}},
                 {"tools", tools},
                 {"tool_choice", "auto"},
                 {"top_p", 1},
                 {"seed", 7},
                 {"n", 1},
                 {"stop", Json::array({"\n\n"})},
                 {"user", "u-1"}}),
         200, MsAnswer::completion},
        {"jsonSchema",
         msBody({{"response_format",
                  Json{{"type", "json_schema"},
                       {"json_schema", Json{{"name", "knobs"}, {"schema", Json::object()}}}}}}),
         200, MsAnswer::completion},
        {"contentParts", Json{{"model", "m"}, {"messages", parts}}.dump(), 200, MsAnswer::completion},
        {"severalSystemAndUserMessages", Json{{"model", "m"}, {"messages", conversation}}.dump(), 200,
         MsAnswer::completion},
        {"stream",
         msBody({{"stream", true}, {"response_format", Json{{"type", "json_object"}}}, {"tools", tools}}),
         200, MsAnswer::stream},
        {"streamWithUsage", msBody({{"stream", true}, {"stream_options", Json{{"include_usage", true}}}}),
         200, MsAnswer::stream},
        {"badJson", "{\"model\": \"m\", \"messages\": [", 400, MsAnswer::refused},
        {"noMessages", msBody(Json::object(), false), 400, MsAnswer::refused},
        {"emptyMessages", msBody({{"messages", Json::array()}}), 400, MsAnswer::refused},
        {"noModel", Json{{"messages", msTwoMessages()}}.dump(), 400, MsAnswer::refused},
        {"unknownRole", msBody({{"messages", Json::array({Json{{"role", "narrator"}, {"content", "x"}}})}}),
         400, MsAnswer::refused},
        {"unknownMember", msBody({{"max_tokenz", 10}}), 400, MsAnswer::refused},
        {"unknownResponseFormat", msBody({{"response_format", Json{{"type", "yaml"}}}}), 400,
         MsAnswer::refused},
        {"zeroMaxTokens", msBody({{"max_tokens", 0}}), 400, MsAnswer::refused},
        {"wrongKey", msBody(Json::object()), 401, MsAnswer::refused, false},
    };
}

// All cases of the suite talk to one simulator process, held in the static sim. It exists between
// SetUpTestSuite() and TearDownTestSuite(), and both post() and scripted() dereference it, so
// neither may be called outside that span.
class ModelSimRequests : public ::testing::TestWithParam<MsCase>
{
protected:
    static void SetUpTestSuite() { sim = std::make_unique<ModelSimProcess>(); }
    // Ends the process object with the suite instead of leaving it to the destruction of statics
    // at program exit.
    static void TearDownTestSuite() { sim.reset(); }

    // Opens a fresh client for each call, so no connection state passes from one case to the next.
    // The result is false when no HTTP response arrived, and callers test it before reading a
    // status or body.
    static httplib::Result post(const std::string &body, bool rightKey = true)
    {
        httplib::Client client("127.0.0.1", sim->port());
        const httplib::Headers headers{
            {"Authorization",
             "Bearer " + (rightKey ? sim->key().toStdString() : std::string("not-the-key"))}};
        return client.Post("/v1beta/openai/chat/completions", headers, body, "application/json");
    }
    // What the script answers the two messages of today's request.
    static std::string scripted()
    {
        // Asks the simulator itself instead of repeating the scripted text here, so the test
        // survives a change of script. If the call fails, the placeholder text is returned and the
        // content comparisons fail on it, with no crash here.
        const auto res = post(msBody({{"max_tokens", 4096}, {"temperature", 0.2}}));
        return res && res->status == 200
                   ? Json::parse(res->body)["choices"][0]["message"]["content"].get<std::string>()
                   : std::string("<no answer>");
    }

    static inline std::unique_ptr<ModelSimProcess> sim;
};

TEST_P(ModelSimRequests, AnswersAsAProviderDoes)
{
    // Stops the case before the port is used if the process did not start, and prints what the
    // process wrote.
    ASSERT_TRUE(sim->running()) << sim->output().toStdString();
    const MsCase &c = GetParam();
    // Fetched before the case's own request, also for refusals, so every case sends two requests
    // to the shared process.
    const std::string expected = scripted();
    const auto res = post(c.body, c.rightKey);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, c.status) << res->body;
    switch (c.answer) {
    case MsAnswer::completion: {
        const Json reply = Json::parse(res->body);
        EXPECT_EQ(reply["object"], "chat.completion");
        EXPECT_EQ(reply["choices"][0]["message"]["content"], expected) << "the same rule answers";
        EXPECT_EQ(reply["choices"][0]["finish_reason"], "stop");
        break;
    }
    case MsAnswer::stream: {
        // rfind with position 0 is a prefix test, so a parameter such as a charset may follow the
        // media type.
        EXPECT_EQ(res->get_header_value("Content-Type").rfind("text/event-stream", 0), 0u);
        // "data: [DONE]" is 12 characters and the blank line adds 2, hence 14. The size is
        // asserted first because the subtraction below is unsigned and would wrap on a shorter
        // body.
        ASSERT_GE(res->body.size(), 14u);
        EXPECT_EQ(res->body.substr(res->body.size() - 14), "data: [DONE]\n\n");
        std::string content, finish;
        bool usage = false;
        size_t events = 0;
        // Walks the events, each ended by a blank line. For "data: x\n\n" at 0, end is 7, the
        // event is "data: x", and the next one starts at 9.
        for (size_t at = 0; at < res->body.size();) {
            const size_t end = res->body.find("\n\n", at);
            ASSERT_NE(end, std::string::npos);
            const std::string event = res->body.substr(at, end - at);
            at = end + 2;
            ASSERT_EQ(event.rfind("data: ", 0), 0u) << event;
            const std::string data = event.substr(6);
            // The end marker is not JSON, so the loop has to leave before the parse below. It is
            // also not counted in events.
            if (data == "[DONE]")
                break;
            ++events;
            const Json chunk = Json::parse(data);
            EXPECT_EQ(chunk["object"], "chat.completion.chunk");
            usage = usage || chunk.contains("usage");
            // An empty choices array adds nothing, and a delta without content adds an empty
            // string. A null finish_reason is skipped, so finish keeps the last string seen.
            for (const Json &choice : chunk["choices"]) {
                content += choice["delta"].value("content", std::string());
                if (choice["finish_reason"].is_string())
                    finish = choice["finish_reason"].get<std::string>();
            }
        }
        EXPECT_GT(events, 2u);
        // The joined deltas must equal the content of the unstreamed answer, so streaming may
        // change the framing but not the text.
        EXPECT_EQ(content, expected);
        EXPECT_EQ(finish, "stop");
        // Usage must appear exactly when the request asked for it. The body text is searched for
        // the option's name: streamWithUsage contains it, stream does not.
        EXPECT_EQ(usage, c.body.find("include_usage") != std::string::npos);
        break;
    }
    case MsAnswer::refused: {
        // Parsing without exceptions yields a discarded value on bad JSON. That is not an object,
        // so the assertion below fails and prints the raw body.
        const Json reply = Json::parse(res->body, nullptr, false);
        ASSERT_TRUE(reply.is_object()) << res->body;
        EXPECT_TRUE(reply["error"]["message"].is_string());
        break;
    }
    }
}

INSTANTIATE_TEST_SUITE_P(Requests, ModelSimRequests, ::testing::ValuesIn(msCases()),
                         [](const auto &info) { return std::string(info.param.name); });

// Covers none, one and two trailing slashes; all three bases must give the same address.
TEST(AiProviderUrl, TheBaseAndThePathAreJoinedByOneSlash)
{
    for (const char *base : {"https://api.example/v1beta/openai", "https://api.example/v1beta/openai/",
                             "https://api.example/v1beta/openai//"})
        EXPECT_EQ(AiProviderService::_completionsUrl(QString::fromLatin1(base)).toString(),
                  QStringLiteral("https://api.example/v1beta/openai/chat/completions"))
            << base;
}

TEST(AiProviderUrl, ABaseSettingEndingInASlashReachesTheProvider)
{
    // Uses a process of its own, not the suite's, so that requests() lists nothing but the call
    // made here and the count of one below is meaningful.
    ModelSimProcess sim;
    ASSERT_TRUE(sim.running()) << sim.output().toStdString();
    const GeminiService service(sim.key(), sim.baseUrl() + QLatin1Char('/'));
    const Json result = zuvo::waitFor(
        service.generateText(256, QString::fromStdString(kMsSystem), QString::fromStdString(kMsUser)));
    EXPECT_TRUE(result["success"].get<bool>()) << result.dump();
    const Json requests = sim.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["path"], "/v1beta/openai/chat/completions");
}

} // namespace
