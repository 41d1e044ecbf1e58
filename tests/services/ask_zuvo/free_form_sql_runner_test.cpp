// The runner's text steps (comments, the first-word filter, named binds outside quoted text) and its
// outcomes, over a recording read-query; and a database error through the backend stand-in.

#include "services/api/api_exception.h"
#include "services/ask_zuvo/ask_zuvo_sql_runner.h"
#include "support/log_capture.h"
#include "support/standin_fixture.h"
#include "utils/wait_for.h"

#include <gtest/gtest.h>

namespace zuvo::free_form {
namespace {

// One row of the comment-stripping table. The result must equal `stripped` character for
// character, so blanks and line breaks count. `name` becomes part of the test's name, where gtest
// takes letters, digits and underscores.
struct StripCase
{
    const char *name;
    QString sql, stripped;
};

class FreeFormSqlRunnerStrip : public ::testing::TestWithParam<StripCase>
{
};

TEST_P(FreeFormSqlRunnerStrip, RemovesCommentsOutsideQuotedText)
{
    EXPECT_EQ(AskZuvoSqlRunner::_stripSqlComments(GetParam().sql), GetParam().stripped);
}

INSTANTIATE_TEST_SUITE_P(
    Comments, FreeFormSqlRunnerStrip,
    ::testing::Values(
        StripCase{"LineCommentKeepsItsLineBreak", QStringLiteral("-- note\nSELECT 1"),
                  QStringLiteral("\nSELECT 1")},
        StripCase{"LineCommentAtTheEnd", QStringLiteral("SELECT 1 -- done"), QStringLiteral("SELECT 1 ")},
        StripCase{"BlockCommentLeavesOneSpace", QStringLiteral("SELECT/* x */1"), QStringLiteral("SELECT 1")},
        StripCase{"UnterminatedBlockTakesTheRest", QStringLiteral("SELECT 1 /* and more"),
                  QStringLiteral("SELECT 1  ")},
        StripCase{"DoubledQuoteAndHyphensInALiteral", QStringLiteral("SELECT 'it''s -- fine' AS a"),
                  QStringLiteral("SELECT 'it''s -- fine' AS a")},
        StripCase{"HyphensInAQuotedName", QStringLiteral("SELECT 1 AS \"Dr--Cr\""),
                  QStringLiteral("SELECT 1 AS \"Dr--Cr\"")},
        StripCase{"DollarQuoted", QStringLiteral("SELECT $q$ /* kept */ $q$"),
                  QStringLiteral("SELECT $q$ /* kept */ $q$")},
        StripCase{"UnterminatedLiteral", QStringLiteral("SELECT 'a -- b"), QStringLiteral("SELECT 'a -- b")}),
    [](const auto &info) { return std::string(info.param.name); });

// `binds` and `args` are JSON texts: an object of values by name goes in, and an array in the
// order of the placeholders comes out.
struct BindCase
{
    const char *name;
    QString sql;
    const char *binds;
    QString prepared;
    const char *args;
};

class FreeFormSqlRunnerBinds : public ::testing::TestWithParam<BindCase>
{
};

TEST_P(FreeFormSqlRunnerBinds, NamedBindsBecomePositional)
{
    const _PreparedSql p = AskZuvoSqlRunner::_bindNamedParams(GetParam().sql, Json::parse(GetParam().binds));
    EXPECT_EQ(p.sql, GetParam().prepared);
    EXPECT_EQ(p.args, Json::parse(GetParam().args));
}

// The scan has to tell a bind from other colons: the cast ::numeric, the slice a[1:2], a colon
// before a space and colons in quoted text all stay. Arguments follow the placeholders, so `:a,
// :a` with a = 1 gives two marks and [1, 1]. A name missing from the object sends null, which
// keeps marks and arguments equal in number.
INSTANTIATE_TEST_SUITE_P(
    Binds, FreeFormSqlRunnerBinds,
    ::testing::Values(
        BindCase{"CastStaysBindGoes", QStringLiteral("SELECT SUM(a)::numeric FROM l WHERE name = :ledger_1"),
                 R"({"ledger_1": "Mehta"})", QStringLiteral("SELECT SUM(a)::numeric FROM l WHERE name = ?"),
                 R"(["Mehta"])"},
        BindCase{"UsedTwiceSentTwice", QStringLiteral("SELECT :a, :a"), R"({"a": 1})",
                 QStringLiteral("SELECT ?, ?"), "[1, 1]"},
        BindCase{"AbsentBindSendsNull", QStringLiteral("SELECT :missing"), R"({"other": "x"})",
                 QStringLiteral("SELECT ?"), "[null]"},
        BindCase{"InsideALiteralStays", QStringLiteral("SELECT 'a:x', :x"), R"({"x": "v"})",
                 QStringLiteral("SELECT 'a:x', ?"), R"(["v"])"},
        BindCase{"InsideIlikeStays", QStringLiteral("SELECT 1 WHERE n ILIKE '%Dr:Cr%' AND g = :company_guid"),
                 R"({"company_guid": "G"})", QStringLiteral("SELECT 1 WHERE n ILIKE '%Dr:Cr%' AND g = ?"),
                 R"(["G"])"},
        BindCase{"InsideAQuotedNameStays", QStringLiteral("SELECT 1 AS \"a:b\""), R"({"b": 1})",
                 QStringLiteral("SELECT 1 AS \"a:b\""), "[]"},
        BindCase{"InsideDollarQuotesStays", QStringLiteral("SELECT $$:x$$, :x"), R"({"x": 2})",
                 QStringLiteral("SELECT $$:x$$, ?"), "[2]"},
        BindCase{"ColonWithoutName", QStringLiteral("SELECT a[1:2], : x"), R"({})",
                 QStringLiteral("SELECT a[1:2], : x"), "[]"},
        BindCase{"TimeLiteralInText", QStringLiteral("SELECT '10:30', :t"), R"({"t": "x"})",
                 QStringLiteral("SELECT '10:30', ?"), R"(["x"])"}),
    [](const auto &info) { return std::string(info.param.name); });

// Records each statement and answers with fixed rows, or fails as told.
struct RecordingQuery
{
    struct Call
    {
        QString guid, sql;
        Json args;
    };
    // Shared, because port() copies the pointer into the lambda it returns: calls made through the
    // runner's copy still show up in the test's recorder.
    std::shared_ptr<std::vector<Call>> calls = std::make_shared<std::vector<Call>>();
    // Read at the time of the call, so a test may set it after port() as long as the run has not
    // started.
    std::shared_ptr<std::optional<ApiException>> failure = std::make_shared<std::optional<ApiException>>();

    AskZuvoReadQuery port() const
    {
        return [calls = calls, failure = failure](QString guid, QString sql, Json args) -> QCoro::Task<Json> {
            // Recorded before the failure check, so a call that fails is counted too.
            calls->push_back({guid, sql, args});
            if (*failure)
                throw **failure;
            co_return Json::parse(R"([{"n": 1}])");
        };
    }
};

// The title is there to be found again in the result, which shows that the runner carries it over.
AskZuvoDecoded query(const QString &sql, Json binds = Json::object())
{
    AskZuvoDecoded d;
    d.kind = AskZuvoKind::query;
    d.sql = sql;
    d.binds = std::move(binds);
    d.ui.title = QStringLiteral("T");
    return d;
}

struct OutcomeCase
{
    const char *name;
    AskZuvoKind kind;
    QString sql;
    const char *binds;
    std::optional<QString> error; // none: sent
};

class FreeFormSqlRunner : public ::testing::TestWithParam<OutcomeCase>
{
};

// An expected error also means that nothing was sent: the refusal comes before the read-query, and
// it still keeps the title.
TEST_P(FreeFormSqlRunner, RefusesBeforeSendingOrSends)
{
    const OutcomeCase &c = GetParam();
    RecordingQuery recorder;
    AskZuvoDecoded d = query(c.sql, Json::parse(c.binds));
    d.kind = c.kind;
    // The runner is a temporary, but it lives to the end of this full expression and so stays
    // alive while waitFor runs the task.
    const AskZuvoResult r = zuvo::waitFor(AskZuvoSqlRunner(recorder.port()).run(d, QStringLiteral("GUID-1")));
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(r.ui.title, QStringLiteral("T"));
    EXPECT_TRUE(r.assumptions.isEmpty());
    EXPECT_EQ(recorder.calls->size(), c.error ? 0u : 1u);
    EXPECT_EQ(r.rows.size(), c.error ? 0u : 1u);
}

// The text for SQL refused by its first word. NotAQuery has another one, since its SQL would pass
// and its kind alone stops it.
const QString kReadOnly = QStringLiteral("Only read-only queries are allowed.");

INSTANTIATE_TEST_SUITE_P(
    Outcomes, FreeFormSqlRunner,
    ::testing::Values(
        OutcomeCase{"NotAQuery", AskZuvoKind::clarification, QStringLiteral("SELECT 1"), "{}",
                    QStringLiteral("No query to run.")},
        OutcomeCase{"CommentThenSelect", AskZuvoKind::query, QStringLiteral("-- note\nSELECT 1"), "{}",
                    std::nullopt},
        OutcomeCase{"CapitalSelect", AskZuvoKind::query, QStringLiteral("\n\n  SELECT 1"), "{}",
                    std::nullopt},
        OutcomeCase{"LowerWith", AskZuvoKind::query, QStringLiteral("with a as (select 1) select * from a"),
                    "{}", std::nullopt},
        OutcomeCase{"Parenthesis", AskZuvoKind::query, QStringLiteral("(SELECT 1)"), "{}", kReadOnly},
        OutcomeCase{"Explain", AskZuvoKind::query, QStringLiteral("EXPLAIN SELECT 1"), "{}", kReadOnly},
        OutcomeCase{"Delete", AskZuvoKind::query, QStringLiteral("DELETE FROM vouchers"), "{}", kReadOnly},
        OutcomeCase{"CommentHidesADelete", AskZuvoKind::query,
                    QStringLiteral("/* SELECT */ DELETE FROM vouchers"), "{}", kReadOnly},
        OutcomeCase{"ModelsGuidPlaceholderRuns", AskZuvoKind::query,
                    QStringLiteral("SELECT 1 WHERE g = :company_guid"), R"({"company_guid": "PLACEHOLDER"})",
                    std::nullopt},
        OutcomeCase{"UnfilledFromDate", AskZuvoKind::query, QStringLiteral("SELECT 1 WHERE d >= :from_date"),
                    R"({"company_guid": "PLACEHOLDER", "from_date": "PLACEHOLDER"})",
                    QStringLiteral(
                        "The query needed values that were not provided (:from_date). Try rephrasing with a "
                        "clearer period.")},
        OutcomeCase{
            "UnfilledInBindOrder", AskZuvoKind::query, QStringLiteral("SELECT 1 WHERE d >= :from_date"),
            R"({"company_guid": "PLACEHOLDER", "from_date": "PLACEHOLDER", "x": 1, "to_date": "PLACEHOLDER"})",
            QStringLiteral("The query needed values that were not provided (:from_date, :to_date). Try "
                           "rephrasing with a clearer period.")}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FreeFormSqlRunnerSend, SendsTheSelectedCompanyAndTheBindsInOrder)
{
    RecordingQuery recorder;
    const AskZuvoDecoded d = query(
        QStringLiteral(
            "-- top\nSELECT :ledger_1, :unused_in_map WHERE g = :company_guid AND x::text = ':company_guid'"),
        Json::parse(R"({"company_guid": "OTHER-COMPANY", "ledger_1": "Mehta", "spare": 3})"));
    const AskZuvoResult r = zuvo::waitFor(AskZuvoSqlRunner(recorder.port()).run(d, QStringLiteral("GUID-1")));
    ASSERT_FALSE(r.error);
    ASSERT_EQ(recorder.calls->size(), 1u);
    const auto &call = recorder.calls->front();
    EXPECT_EQ(call.guid, QStringLiteral("GUID-1"));
    // Three marks, not four: the guid name in quotes stays text. The comment is gone, but its line
    // break remains.
    EXPECT_EQ(call.sql, QStringLiteral("\nSELECT ?, ? WHERE g = ? AND x::text = ':company_guid'"));
    // The guid given to run replaces OTHER-COMPANY, so the binds cannot choose the company.
    // `unused_in_map` has no value and becomes null; `spare` is left out because no placeholder
    // asks for it.
    EXPECT_EQ(call.args, Json::parse(R"(["Mehta", null, "GUID-1"])"));
    EXPECT_EQ(r.rows, Json::parse(R"([{"n": 1}])"));
}

TEST(FreeFormSqlRunnerSend, AFailedCallBecomesItsText)
{
    RecordingQuery recorder;
    *recorder.failure =
        ApiException(400, QStringLiteral("query_failed"), QStringLiteral("The query could not run."));
    // Opened before the run, as the failure is logged during it.
    zuvo::test::LogCapture log;
    const AskZuvoResult r = zuvo::waitFor(
        AskZuvoSqlRunner(recorder.port()).run(query(QStringLiteral("SELECT 1")), QStringLiteral("G")));
    // run gives the failure back as a result and does not throw; status, code and message all
    // stand in the text.
    EXPECT_EQ(r.error,
              QStringLiteral("Query failed: ApiException(400, query_failed, The query could not run.)"));
    EXPECT_TRUE(r.rows.empty());
    EXPECT_TRUE(log.lines.contains(QStringLiteral("[ASK ZUVO][SQL FAIL] preparedSql=SELECT 1")));
}

// Through the backend stand-in: the database's error reaches the runner as its SQLSTATE only.
class FreeFormSqlRunnerStandin : public zuvo::test::StandinTest
{
};

TEST_F(FreeFormSqlRunnerStandin, AWrongColumnGivesItsSqlState)
{
    actAs(world->owner, world->accountA);
    // Made without a port, the runner uses its default read-query, so the statement goes all the
    // way to the database.
    const AskZuvoResult r = zuvo::waitFor(AskZuvoSqlRunner().run(
        query(QStringLiteral("SELECT no_such_column FROM vouchers WHERE company_guid = :company_guid")),
        world->companyGuid));
    // 42703 is PostgreSQL's code for an undefined column; the column's name does not appear in the
    // text.
    EXPECT_EQ(r.error, QStringLiteral("Query failed: ApiException(400, query_failed, The query could not run "
                                      "(SQLSTATE 42703).)"));
    // The colon in '%Dr:Cr%' must survive this path as well: taken as a bind, it would add an
    // argument that has no placeholder. COUNT without GROUP BY gives one row even when nothing
    // matches, so the check does not depend on the data.
    const AskZuvoResult ok = zuvo::waitFor(AskZuvoSqlRunner().run(
        query(QStringLiteral("SELECT COUNT(*) AS n FROM vouchers WHERE company_guid = :company_guid AND "
                             "narration NOT ILIKE '%Dr:Cr%'")),
        world->companyGuid));
    EXPECT_EQ(ok.error, std::nullopt);
    ASSERT_EQ(ok.rows.size(), 1u);
}

} // namespace
} // namespace zuvo::free_form
