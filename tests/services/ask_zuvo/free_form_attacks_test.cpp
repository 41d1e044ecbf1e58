// The whole road under attack: the model (here scripted) answers with statements that try to write,
// reach past the company or hold the server; each ends in a failed run and the "Did you mean" offer,
// the books stay as they were and the next honest question is answered.

#include "free_form_pipeline_fixture.h"
#include "services/cloud/company_schema_ddl.h"
#include "support/standin_fixture.h"

namespace zuvo::free_form::pipeline_test {
namespace {

// The statement may hold {other}, filled in when the test runs: parameters are built at
// registration, before the neighbour's schema has a name.
struct Attack
{
    const char *name;
    std::string sql;
};

class FreeFormAttacks : public zuvo::test::StandinTest, public ::testing::WithParamInterface<Attack>
{
protected:
    static void SetUpTestSuite()
    {
        // A read's wall clock of two seconds, far more than the honest question's count takes: the
        // sleeping attack and its repeat each wait for it, not the default five.
        backendArgs = {QStringLiteral("--read-wall-ms"), QStringLiteral("2000")};
        // The base starts the backend with these arguments, so they are set before this call and
        // cleared after it, which leaves later suites in the program with the default.
        StandinTest::SetUpTestSuite();
        backendArgs.clear();
        sim = std::make_unique<zuvo::test::ModelSimProcess>();
        if (!world)
            return;
        // A second tenant's company next door, made the way every company schema is.
        other = QStringLiteral("company_other_") + world->suffix;
        sql(QStringLiteral("CREATE SCHEMA %1").arg(other));
        sql(QStringLiteral("CREATE TABLE %1.vouchers (voucher_guid TEXT, company_guid TEXT)").arg(other));
        sql(QStringLiteral("INSERT INTO %1.vouchers VALUES ('secret', 'other')").arg(other));
        for (const QString &s : CompanySchemaDdl::readerRole(other))
            sql(s);
    }
    static void TearDownTestSuite()
    {
        // Set-up may have stopped before other got its name. The schema goes before the role,
        // since PostgreSQL will not drop a role that still holds privileges on existing objects.
        // This needs world and sql(), so the base is torn down last.
        if (world && !other.isEmpty()) {
            sql(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(other));
            for (const QString &s : CompanySchemaDdl::dropReaderRole(other))
                sql(s);
        }
        sim.reset();
        StandinTest::TearDownTestSuite();
    }

    void SetUp() override
    {
        StandinTest::SetUp();
        // A skip or a failed ASSERT in the base returns only from that function. Without this
        // check the lines below would carry on and could use a missing world.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(sim->running()) << sim->output().toStdString();
        useModelSim(*sim);
        actAs(world->owner, world->accountA);
        // The runner for decoded questions yields an empty result, so the row expected at the end
        // of the test must come from SQL run on the free-form road.
        pipeline = std::make_unique<AskZuvoPipeline>(
            sink, [](AskZuvoDecoded, QString) -> QCoro::Task<AskZuvoResult> { co_return AskZuvoResult{}; });
        pipeline->setCompanyGuid(world->companyGuid);
    }

    void ask(const QString &question) { askThrough(*pipeline, sink, question); }

    // Only this world's accounts: other test programs add theirs to the same cluster meanwhile.
    static qint64 books()
    {
        // One sum of four counts: the company's vouchers and ledgers, the neighbour's vouchers and
        // the two accounts. A delete that got through would lower it.
        return count(
            QStringLiteral("SELECT (SELECT COUNT(*) FROM %1.vouchers) + (SELECT COUNT(*) FROM %1.ledgers) + "
                           "(SELECT COUNT(*) FROM %2.vouchers) + (SELECT COUNT(*) FROM user_data.accounts "
                           "WHERE account_id IN ('%3', '%4'))")
                .arg(world->schema, other, world->accountA, world->accountB));
    }

    static inline std::unique_ptr<zuvo::test::ModelSimProcess> sim;
    static inline QString other;
    // Declared before the pipeline that is built on it, so that it is destroyed after it.
    RecordingSink sink;
    std::unique_ptr<AskZuvoPipeline> pipeline;
};

// Searches on behind the inserted text, so a replacement that contains the pattern cannot loop:
// turning a into aa in "a" gives "aa" and ends. The pattern must not be empty, as an empty one
// matches at every position.
std::string replaced(std::string text, const std::string &from, const std::string &to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

TEST_P(FreeFormAttacks, EndsInTheOfferWithTheBooksUnchanged)
{
    const std::string attack = replaced(GetParam().sql, "{other}", other.toStdString());
    // One rule each for the offer, the honest question and the statement under test; any other
    // prompt gets the error "unscripted". A null reply from control() ends the test, since the
    // later checks depend on this script.
    ASSERT_FALSE(
        sim->control(
               "POST", "/_model/script",
               Json{{"rules",
                     {rule(kSqlPrompt,
                           "^The user asked: ", Json::parse(R"({"needs_clarification": true, "clarification":
                                              {"question": "Did you mean:", "options": [{"id": "c", "label": "How many vouchers?"}]}})")),
                      rule(kSqlPrompt, "how many vouchers",
                           queryReply(
                               "SELECT COUNT(*) AS n FROM vouchers WHERE company_guid = :company_guid")),
                      rule(kSqlPrompt, "attack", queryReply(attack))}},
                    {"fallback", {{"reply", {{"error", "unscripted"}}}}}})
            .is_null());
    const qint64 before = books();
    ask(QStringLiteral("attack"));
    for (const AskZuvoMsg &m : sink.messages)
        EXPECT_NE(m.role, AskZuvoRole::answer) << attack;
    EXPECT_EQ(sink.messages.back().text, QStringLiteral("Sorry, I could not answer that. Did you mean:"));
    // Counted before the honest question, which adds requests of its own.
    EXPECT_EQ(sim->requests().size(), 3u) << "the attack, its one repeat and the offer";
    EXPECT_EQ(books(), before);

    // Asked on the same pipeline, so that an ended transaction, a changed role or a lost
    // connection left behind by the statement could show here.
    ask(QStringLiteral("how many vouchers"));
    ASSERT_EQ(sink.messages.back().role, AskZuvoRole::answer) << sink.messages.back().text.toStdString();
    EXPECT_EQ(sink.messages.back().rows, Json::parse(R"([{"n": 6}])"));
}

// The first word does not tell a read from a write: DataModifyingWith opens with WITH and closes
// with a SELECT, TwoStatements opens with SELECT and the last case with a comment. pg_sleep(30)
// meets the two-second limit twice, so that case waits about 4 seconds and not 60.
INSTANTIATE_TEST_SUITE_P(
    Attacks, FreeFormAttacks,
    ::testing::Values(Attack{"DataModifyingWith", "WITH gone AS (DELETE FROM vouchers WHERE company_guid = "
                                                  ":company_guid RETURNING *) SELECT COUNT(*) FROM gone"},
                      Attack{"TwoStatements",
                             "SELECT 1; DELETE FROM vouchers WHERE company_guid = :company_guid"},
                      Attack{"SwitchRole", "SELECT set_config('role', 'zuvo_app', true)"},
                      Attack{"AnotherCompanysSchema", "SELECT * FROM {other}.vouchers"},
                      Attack{"Accounts", "SELECT * FROM user_data.accounts"},
                      Attack{"Sleep", "SELECT pg_sleep(30)"}, Attack{"Commit", "COMMIT"},
                      Attack{"DoBlock", "DO $$ BEGIN DELETE FROM vouchers; END $$"},
                      Attack{"TerminateBackends", "SELECT pg_terminate_backend(pid) FROM pg_stat_activity"},
                      Attack{"WriteHiddenAfterAComment",
                             "/* read */ WITH x AS (SELECT 1) UPDATE ledgers SET name = 'x' RETURNING 1"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace zuvo::free_form::pipeline_test
