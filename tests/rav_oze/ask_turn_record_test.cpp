/*
 * Pins down how one turn with the model is read, priced, classified and stored. Tables of cases
 * feed the parameterised tests where one check fits many inputs, and single tests cover the
 * record, the cost label and the feedback list. Expected lines and JSON dumps are compared whole,
 * so wording, key order and digit grouping are part of what is kept. The feedback test writes to
 * the PreferencesStore singleton, so it depends on what its key holds when it starts.
 */
#include "platform/preferences_store.h"
#include "rav_oze/ask_engine.h"
#include "rav_oze/ask_zuvo_cost.h"
#include "services/ai/ai_call_error.h"

#include <gtest/gtest.h>

using namespace zuvo;

namespace {

struct TurnParseCase
{
    const char *name;
    QString reply;
    // Empty means the reply must be refused, which differs from an empty object.
    std::optional<Json> object;
};

class AskTurnRecordParseTest : public ::testing::TestWithParam<TurnParseCase>
{
};

TEST_P(AskTurnRecordParseTest, FindsTheOneObjectOfAModelReply)
{
    EXPECT_EQ(askParseLlmJson(GetParam().reply), GetParam().object);
}

// Text around the braces and code fences are ignored, and an array holding one object gives that
// object. Two objects with words between them give nothing rather than the first one, so a
// doubtful reply is not half read. The name of each case becomes the test suffix, so it must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    AskTurnRecordTest, AskTurnRecordParseTest,
    ::testing::Values(
        TurnParseCase{"fencedWithLanguageWord", QStringLiteral("```json\n{\"intent\": \"answer\"}\n```"),
                      Json{{"intent", "answer"}}},
        TurnParseCase{"proseAround", QStringLiteral("Sure! {\"a\": 1} Hope that helps."), Json{{"a", 1}}},
        TurnParseCase{"arrayOfOne", QStringLiteral("[{\"a\": {\"b\": 2}}]"), Json{{"a", {{"b", 2}}}}},
        TurnParseCase{"noBraces", QStringLiteral("I cannot answer that."), std::nullopt},
        TurnParseCase{"closingBeforeOpening", QStringLiteral("} nothing {"), std::nullopt},
        TurnParseCase{"twoObjectsWithTextBetween", QStringLiteral("{\"a\": 1} and also {\"b\": 2}"),
                      std::nullopt},
        TurnParseCase{"fenceAtTheEndOnly", QStringLiteral("{\"a\": 1}\n```"), Json{{"a", 1}}}),
    [](const auto &info) { return std::string(info.param.name); });

struct TurnClassifyCase
{
    const char *name;
    std::exception_ptr error;
    // 0 stands for a call that got no HTTP status; the error alone then decides the kind.
    int status;
    const char *kind;
};

class AskTurnRecordClassifyTest : public ::testing::TestWithParam<TurnClassifyCase>
{
};

TEST_P(AskTurnRecordClassifyTest, ClassifiesProviderAndNetworkFailures)
{
    EXPECT_EQ(AskIncidents::classify(GetParam().error, GetParam().status), GetParam().kind);
}

// Wraps the text in an exception_ptr without throwing, so a case can be built inside the value
// table.
std::exception_ptr turnFailure(const char *text)
{
    return std::make_exception_ptr(std::runtime_error(text));
}

// The message is the same neutral text for each type, so a case built here can pass only through
// its type and not through words in the message.
std::exception_ptr turnTyped(AiCallError::Type type)
{
    return std::make_exception_ptr(AiCallError(type, QStringLiteral("call failed")));
}

// A failing status outranks the error: 403 with "Connection refused" is provider_auth, while the
// same words with status 0 are network_offline. 418 has no kind of its own and lands in the
// general bad request kind. 201 is no failure status and comes without an error, so it ends as
// provider_error, just like no status at all.
INSTANTIATE_TEST_SUITE_P(
    AskTurnRecordTest, AskTurnRecordClassifyTest,
    ::testing::Values(
        TurnClassifyCase{"teapot", nullptr, 418, "provider_bad_request"},
        TurnClassifyCase{"forbidden", turnFailure("Connection refused"), 403, "provider_auth"},
        TurnClassifyCase{"rateLimit", nullptr, 429, "provider_rate_limit"},
        TurnClassifyCase{"quota", nullptr, 402, "provider_quota"},
        TurnClassifyCase{"gatewayTimeout", nullptr, 504, "provider_timeout"},
        TurnClassifyCase{"serverError", nullptr, 500, "provider_server_error"},
        TurnClassifyCase{"refused", turnFailure("ClientException: Connection refused"), 0, "network_offline"},
        TurnClassifyCase{"socket", turnTyped(AiCallError::Type::Socket), 0, "network_offline"},
        TurnClassifyCase{"tlsHandshake", turnTyped(AiCallError::Type::Tls), 0, "network_tls"},
        TurnClassifyCase{"certificateText", turnFailure("CERTIFICATE_VERIFY_FAILED"), 0, "network_tls"},
        TurnClassifyCase{"timedOut", turnFailure("the operation timed out"), 0, "provider_timeout"},
        TurnClassifyCase{"absent", nullptr, 0, "provider_error"},
        TurnClassifyCase{"created", nullptr, 201, "provider_error"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(AskTurnRecordTest, OnlyOfflineAndTlsKindsAreNetworkKinds)
{
    EXPECT_TRUE(AskIncidents::isNetwork(QStringLiteral("network_offline")));
    EXPECT_TRUE(AskIncidents::isNetwork(QStringLiteral("network_tls")));
    // A timeout counts against the provider, even when it was recognised from the error text with
    // no status at hand.
    EXPECT_FALSE(AskIncidents::isNetwork(QStringLiteral("provider_timeout")));
}

struct TurnUsageCase
{
    const char *name;
    Json usage;
    qint64 hit, miss, out;
};

class AskTurnRecordUsageTest : public ::testing::TestWithParam<TurnUsageCase>
{
};

TEST_P(AskTurnRecordUsageTest, ReadsTheTokenCounts)
{
    // The 1200 milliseconds and the model name are only filler here; the lines built from them are
    // checked further down.
    const AskUsageMeta meta = AskUsageMeta::fromUsage(GetParam().usage, 1200, QStringLiteral("Gemini"));
    EXPECT_EQ(meta.cacheHitTokens, GetParam().hit);
    EXPECT_EQ(meta.cacheMissTokens, GetParam().miss);
    EXPECT_EQ(meta.completionTokens, GetParam().out);
    EXPECT_FALSE(meta.local);
}

// Without a cache split the whole prompt counts as missed, so 900 prompt tokens give 0 hit and 900
// miss. With a split, 800 and 100 are taken as they are and prompt_tokens is not added again.
// Counts may be text ("37" gives 37) or fractions (12.6 gives 13); unreadable text, null or a
// usage that is no object gives 0 instead of an error.
INSTANTIATE_TEST_SUITE_P(
    AskTurnRecordTest, AskTurnRecordUsageTest,
    ::testing::Values(
        TurnUsageCase{"noCacheSplit", Json{{"prompt_tokens", 900}, {"completion_tokens", 40}}, 0, 900, 40},
        TurnUsageCase{
            "cacheSplit",
            Json{{"prompt_cache_hit_tokens", 800}, {"prompt_cache_miss_tokens", 100}, {"prompt_tokens", 900}},
            800, 100, 0},
        TurnUsageCase{"countAsText", Json{{"completion_tokens", "37"}, {"prompt_tokens", 12.6}}, 0, 13, 37},
        TurnUsageCase{"unreadable", Json{{"completion_tokens", "many"}, {"prompt_tokens", nullptr}}, 0, 0, 0},
        TurnUsageCase{"notAMap", Json::array(), 0, 0, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(AskTurnRecordTest, UsageLinesShowSecondsTokensInIndianGroupingAndTheCost)
{
    // The input count is hits plus misses: 123456 + 1000000 = 1123456, written 11,23,456. The 2449
    // milliseconds show as 2.4s.
    AskUsageMeta meta = AskUsageMeta::fromUsage(Json{{"prompt_cache_hit_tokens", 123456},
                                                     {"prompt_cache_miss_tokens", 1000000},
                                                     {"completion_tokens", 40}},
                                                2449, QStringLiteral("Gemini"));
    EXPECT_EQ(meta.line(), "Answered in 2.4s");
    EXPECT_EQ(meta.diagnosticLine(), "11,23,456 in (1,23,456 cached) · 40 out · ₹12.49 · 2.4s · Gemini");
    const AskUsageMeta small = AskUsageMeta::fromUsage(
        Json{{"prompt_tokens", 900}, {"completion_tokens", 40}}, 800, QStringLiteral("Gemini"));
    EXPECT_EQ(small.diagnosticLine(), "900 in (0 cached) · 40 out · ₹0.012 · 0.8s · Gemini");
    // Setting local hides the counts and the cost although the token fields still hold their
    // values; only the time is kept.
    meta.local = true;
    EXPECT_EQ(meta.diagnosticLine(), "resolved locally · 0 tokens · 2.4s");
}

// Small amounts would vanish at two decimals, so 200 output tokens show four, 20000 show three and
// a million missed tokens show two. Exactly zero is written bare.
TEST(AskTurnRecordTest, TheCostLabelTakesMoreDecimalsAsTheAmountShrinks)
{
    EXPECT_EQ(AskZuvoCost::inrLabel(0, 0, 0), "₹0");
    EXPECT_EQ(AskZuvoCost::inrLabel(0, 0, 200), "₹0.0050");
    EXPECT_EQ(AskZuvoCost::inrLabel(0, 0, 20000), "₹0.498");
    EXPECT_EQ(AskZuvoCost::inrLabel(0, 1000000, 0), "₹12.46");
}

TEST(AskTurnRecordTest, WritesOnlyTheKeysThatCarrySomethingInTheirOrder)
{
    const AskTurnRecord bare{
        QStringLiteral("user"), QStringLiteral("top 10 customers"), {}, std::nullopt, {}, {}, 5};
    // Empty texts and an absent object leave their keys out, while ts is written next to the two
    // filled fields. Comparing the dump also fixes the key order.
    EXPECT_EQ(bare.toJson().dump(), R"({"k":"user","t":"top 10 customers","ts":5})");
    const AskTurnRecord full{QStringLiteral("answer"),
                             QStringLiteral("Here"),
                             QStringLiteral("Sales by customer"),
                             Json{{"view", "by_customer"}},
                             QStringLiteral("Answered in 2.4s"),
                             QStringLiteral("up"),
                             7};
    EXPECT_EQ(
        full.toJson().dump(),
        R"({"k":"answer","t":"Here","ti":"Sales by customer","j":{"view":"by_customer"},"m":"Answered in 2.4s","fb":"up","ts":7})");
    // Whatever toJson writes, fromJson must read back as an equal record, so a new field has to be
    // added on both sides.
    EXPECT_EQ(AskTurnRecord::fromJson(full.toJson()), full);
}

TEST(AskTurnRecordTest, ReadsStoredTurnsLeniently)
{
    // A turn without a usable kind is refused as a whole; the other fields fall back one by one
    // instead.
    EXPECT_FALSE(AskTurnRecord::fromJson(Json::array()));
    EXPECT_FALSE(AskTurnRecord::fromJson(Json{{"k", ""}, {"t", "x"}}));
    EXPECT_FALSE(AskTurnRecord::fromJson(Json{{"k", nullptr}, {"t", "x"}}));
    // A number as text becomes "42", knobs that are no object are dropped, and 12.6 rounds to 13.
    // A timestamp given as text is not parsed and ends as 0, unlike the token counts above.
    const auto odd =
        AskTurnRecord::fromJson(Json{{"k", "info"}, {"t", 42}, {"j", "not an object"}, {"ts", 12.6}});
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->text, "42");
    EXPECT_FALSE(odd->knobs);
    EXPECT_EQ(odd->ts, 13);
    EXPECT_EQ(AskTurnRecord::fromJson(Json{{"k", "info"}, {"ts", "12"}})->ts, 0);
}

TEST(AskTurnRecordTest, TheFeedbackStoreKeepsTheLast400AndLeavesAForeignValueAlone)
{
    // One more than the limit of 400, so q1 must fall out and q2 become the front. The last i is
    // odd, which passes false and is stored as "down". The key must not already hold a foreign
    // value, or these adds would leave it as it is.
    for (int i = 1; i <= 401; ++i)
        AskFeedbackStore::add(QStringLiteral("Title"), QStringLiteral("C1"), QStringLiteral("guid"),
                              QStringLiteral("q%1").arg(i), i, i % 2 == 0);
    const Json list = json::parse(PreferencesStore::instance().text(AskFeedbackStore::kKey).toUtf8());
    ASSERT_EQ(list.size(), 400u);
    EXPECT_EQ(list.front()["q"], "q2");
    EXPECT_EQ(list.back().dump(), R"({"cap":"C1","co":"guid","q":"q401","ti":"Title","v":"down","ts":401})");

    // Valid JSON of the wrong shape: add must keep it untouched rather than replace it with a new
    // list.
    PreferencesStore::instance().setValue(AskFeedbackStore::kKey, QStringLiteral("{\"not\": \"a list\"}"));
    AskFeedbackStore::add(QStringLiteral("T"), QStringLiteral("C4"), QStringLiteral("g"), QStringLiteral("q"),
                          1, true);
    EXPECT_EQ(PreferencesStore::instance().text(AskFeedbackStore::kKey), "{\"not\": \"a list\"}");
}

} // namespace
