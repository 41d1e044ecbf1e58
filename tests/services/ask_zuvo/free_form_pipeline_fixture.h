/*
 * Lets a test script the model's replies, ask a question and then check both what was sent and
 * what was shown. The simulator matches each call to a rule and records it; the pipeline's
 * statements end in fakeReadQuery, its stock requests in stockRun and its messages in the sink.
 * The simulator process is shared by a whole suite, while the sink, books and pipeline are new for
 * each test, so SetUp clears the simulator first. Rules have to be scripted before the question is
 * asked.
 */
#pragma once
// The free-form pipeline against model-sim with a script per test, over a recording sink, a fake clock
// and a read-query of small fake books (or the backend stand-in's own).

#include "config/ask_zuvo_settings.h"
#include "config/deployment_settings.h"
#include "rav_oze/free_form/ask_zuvo_pipeline.h"
#include "services/api/api_exception.h"
#include "support/fake_clock.h"
#include "support/model_sim_process.h"
#include "utils/wait_for.h"

#include <gtest/gtest.h>
#include <memory>

namespace zuvo::free_form::pipeline_test {

// Opening words of the system prompt. They select the lane in a rule and identify it in a recorded
// call, so they must follow any change to the prompt; the dot is not ASCII, hence fromUtf8 in the
// tests.
inline const char *kSqlPrompt = "ASK ZUVO FREE-FORM · SQL AND VISUALISATION ENGINE";
inline const char *kStockPrompt = "ASK ZUVO FREE-FORM · STOCK INTENT CLASSIFIER";

class RecordingSink : public AskZuvoSink
{
public:
    void append(const AskZuvoMsg &message) override { messages.push_back(message); }
    std::vector<AskZuvoMsg> messages;
};

// What the fake books answer and what they were asked.
struct FakeBooks
{
    struct Call
    {
        QString sql;
        Json args;
    };
    std::vector<Call> calls;
    std::map<QString, QStringList> catalogs; // catalogue table to names
    // The second row has an empty party, as real books may.
    Json rows = Json::parse(
        R"([{"Party": "Acme", "Amount": 10}, {"Party": "", "Amount": 5}, {"Party": "Zed", "Amount": 1}])");
    std::function<void()> onFailure; // runs as a statement fails
};

inline AskZuvoReadQuery fakeReadQuery(std::shared_ptr<FakeBooks> books)
{
    return [books](QString, QString sql, Json args) -> QCoro::Task<Json> {
        // Recorded before anything is answered or thrown, so failed statements and catalogue reads
        // appear in calls too.
        books->calls.push_back({sql, args});
        // The blank after the table name keeps a table from answering for another whose name
        // merely begins the same.
        for (const auto &[table, names] : books->catalogs)
            if (sql.startsWith(QStringLiteral("SELECT DISTINCT name FROM ") + table + QLatin1Char(' '))) {
                Json rows = Json::array();
                for (const QString &n : names)
                    rows.push_back(Json{{"name", n.toStdString()}});
                co_return rows;
            }
        // A catalogue the test did not fill is empty, not an error.
        if (sql.startsWith(QStringLiteral("SELECT DISTINCT name FROM ")))
            co_return Json::array();
        // This text anywhere in the SQL is how a test asks for a failing statement.
        if (sql.contains(QLatin1String("no_such_column"))) {
            // Runs before the throw, so a test can change the simulator before the pipeline makes
            // its next model call.
            if (books->onFailure)
                books->onFailure();
            throw ApiException(400, QStringLiteral("query_failed"),
                               QStringLiteral("The query could not run (SQLSTATE 42703)."));
        }
        co_return Json(books->rows); // a copy: co_return moves from a member (utils/coro.h)
    };
}

inline Json queryReply(const std::string &sql, Json binds = Json::object(), Json entities = Json::array(),
                       const std::string &title = "Answer")
{
    // Set here so that callers list just their own binds. Tests check that the placeholder never
    // reaches the books as an argument.
    binds["company_guid"] = "PLACEHOLDER";
    return Json{{"needs_clarification", false},
                {"sql", sql},
                {"binds", binds},
                {"entities", entities},
                {"ui",
                 {{"format", "bar"},
                  {"title", title},
                  {"x", "Party"},
                  {"y", {"Amount"}},
                  {"value_columns", {"Amount"}}}},
                {"assumptions", {"Model default."}},
                {"related", {"Next question?"}},
                {"error", ""}};
}

// The question is a pattern, so callers may anchor it, as in "^first$". A rule with a heal text
// answers a call that carries that text, which a self-correction repeat does.
inline Json rule(const char *system, const std::string &question, Json reply, const std::string &heal = {})
{
    Json r{{"system", system}, {"question", question}, {"reply", std::move(reply)}};
    if (!heal.empty())
        r["heal"] = heal;
    return r;
}

// Points the model client at this model-sim, its recorded requests and faults cleared.
inline void useModelSim(const zuvo::test::ModelSimProcess &sim)
{
    sim.control("POST", "/_model/reset");
    AskZuvoSettings::setProviderApiKey(sim.key());
    DeploymentSettings::setOverride(settings::kModelBaseUrl, sim.baseUrl());
}

// The rules, then a fallback that no test should reach.
inline void scriptModel(const zuvo::test::ModelSimProcess &sim, Json rules)
{
    const Json body{{"rules", std::move(rules)},
                    {"fallback", {{"reply", {{"needs_clarification", false}, {"error", "unscripted"}}}}}};
    // ASSERT needs a void function and leaves this one only; the calling test goes on.
    ASSERT_FALSE(sim.control("POST", "/_model/script", body).is_null());
}

// Asks as the chat screen does: the question becomes the last one and the user's message first.
inline const AskZuvoMsg &askThrough(AskZuvoPipeline &pipeline, const RecordingSink &sink,
                                    const QString &question)
{
    pipeline.setLastQuestion(question);
    pipeline.add(AskZuvoMsg::user(question));
    zuvo::waitFor(pipeline._runPipeline(question));
    // Refers into the sink's vector, so it may dangle once another message is appended. Copy the
    // message to keep it across a further question.
    return sink.messages.back();
}

class FreeFormPipelineTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { sim = std::make_unique<zuvo::test::ModelSimProcess>(); }
    static void TearDownTestSuite() { sim.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(sim->running()) << sim->output().toStdString();
        useModelSim(*sim);
        // The last evening of a financial year that starts on 1 April, so a date slip of one day
        // shows.
        clock = &zuvo::test::installFakeClock(QDateTime(QDate(2025, 3, 31), QTime(18, 0)));
        pipeline = std::make_unique<AskZuvoPipeline>(sink, stockRun(), fakeReadQuery(books));
        pipeline->setCompanyGuid(QStringLiteral("GUID-1"));
    }

    void script(Json rules) { scriptModel(*sim, std::move(rules)); }

    void ask(const QString &question) { askThrough(*pipeline, sink, question); }

    // Each recorded call's body.
    static std::vector<Json> calls()
    {
        std::vector<Json> out;
        // The simulator records the body as text, hence the second parse.
        for (const Json &r : sim->requests())
            out.push_back(Json::parse(r["body"].get<std::string>()));
        return out;
    }
    static QString userText(const Json &body)
    {
        return QString::fromStdString(body["messages"][1]["content"]);
    }
    static QString systemText(const Json &body)
    {
        return QString::fromStdString(body["messages"][0]["content"]);
    }

    const AskZuvoMsg &last() const { return sink.messages.back(); }

    AskZuvoStockRun stockRun()
    {
        // Reads stockError when it runs, not when SetUp builds the pipeline, so a test can still
        // set it afterwards.
        return [this](AskZuvoDecoded decoded, QString guid) -> QCoro::Task<AskZuvoResult> {
            stockRequests.push_back(decoded);
            stockGuids.push_back(guid);
            AskZuvoResult r;
            if (stockError)
                r.error = *stockError;
            else
                r.rows = Json::parse(R"([{"Item": "Rod", "Value": 100}])");
            co_return r;
        };
    }

    static inline std::unique_ptr<zuvo::test::ModelSimProcess> sim;
    zuvo::test::FakeClock *clock = nullptr;
    RecordingSink sink;
    std::shared_ptr<FakeBooks> books = std::make_shared<FakeBooks>();
    std::vector<AskZuvoDecoded> stockRequests;
    std::vector<QString> stockGuids;
    std::optional<QString> stockError;
    // Declared last and so destroyed first, while the sink and the members its callbacks use still
    // exist.
    std::unique_ptr<AskZuvoPipeline> pipeline;
};

} // namespace zuvo::free_form::pipeline_test
