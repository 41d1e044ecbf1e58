// The answer screen's run: the id it runs under, the messages of a failed run, the telemetry of
// every run, the digest for the Ask turn and the late fields.
#include "config/deployment_settings.h"
#include "screens/ask/answer_screen_support.h"
#include "screens/ask/rav_oze_answer_periods.h"
#include "screens/ask/rav_oze_load_ctx.h"
#include "services/api/session_port.h"
#include "support/closed_port.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace zuvo::test {

namespace answer_screen_state_test {

// Fixture for runs against the scripted runner. screen only builds the state and run starts it, so
// that a test can attach a signal spy or change the script in between.
class AnswerScreenStateTest : public ::testing::Test
{
protected:
    // Everything is set before start. An empty eventUuid stands for a screen outside an Ask turn,
    // and an empty id leaves the run to find the one fixed for the question, if there is one.
    std::unique_ptr<RavOzeAnswerScreenState> screen(AskZuvoDecoded d, const QString &title = "Dues",
                                                    const QString &eventUuid = {}, OptionalText id = {})
    {
        auto s = std::make_unique<RavOzeAnswerScreenState>();
        s->setCtx(januaryCtx());
        s->setTitle(title);
        s->setDecoded(d);
        s->setQuestionId(id);
        s->setEventUuid(eventUuid);
        return s;
    }
    // spinUntil gives up silently at its cap, so the assertion is what turns a run that never ends
    // into a failure.
    void run(RavOzeAnswerScreenState &s)
    {
        s.start();
        spinUntil([&] { return !s.loading(); });
        ASSERT_FALSE(s.loading());
    }
    // The amounts rise with the number: parties(3) gives Party 1 with 1000, Party 2 with 2000 and
    // Party 3 with 3000, each with two bills.
    static Json parties(int n)
    {
        Json rows = Json::array();
        for (int i = 0; i < n; ++i)
            rows.push_back(
                {{"Party", "Party " + std::to_string(i + 1)}, {"Outstanding", 1000 * (i + 1)}, {"Bills", 2}});
        return rows;
    }

    // fakes must stay declared before ports: the ports keep its address, and members are destroyed
    // in reverse order, so the override is taken out before the object it points to goes.
    AnswerScreenFakes fakes;
    AnswerScreenPorts ports{fakes};
};

} // namespace answer_screen_state_test

using namespace answer_screen_state_test;

TEST_F(AnswerScreenStateTest, APartyAgeingAnswerWithoutAnIdRunsTheFixedIdAsADecodedRequest)
{
    fakes.attempts = {answered(parties(3))};
    auto s = screen(questionOf("party_ageing_outstanding", {{"_ageing_side", "receivables"}}));
    // The spy has to be connected before the run, since the signal is sent while the run ends.
    QSignalSpy digests(s.get(), &RavOzeAnswerScreenState::digested);
    run(*s);
    ASSERT_EQ(fakes.runs.size(), 1u);
    EXPECT_EQ(fakes.runs[0].id, "ageing_1");
    EXPECT_TRUE(fakes.runs[0].decodedRun);
    // The question names no dates, so the window is the context's: from the start of its financial
    // year to 15 January 2025.
    EXPECT_EQ(fakes.runs[0].decoded.builtin.fromDate, "20240401");
    EXPECT_EQ(fakes.runs[0].decoded.builtin.toDate, "20250115");
    ASSERT_EQ(fakes.events.size(), 1u);
    const AskEvent &e = fakes.events[0];
    EXPECT_EQ(e.outcome, "answered");
    EXPECT_EQ(e.surface, "rav_oze");
    EXPECT_EQ(e.runSource, "aws");
    EXPECT_EQ(e.questionId, "ageing_1");
    EXPECT_EQ(e.capabilityId, "party_ageing_outstanding");
    EXPECT_EQ(e.rowCount, 3);
    ASSERT_TRUE(e.capturedQuery);
    EXPECT_EQ((*e.capturedQuery)["sql"], "AWS /v1/rpc/runRavOzeQuestion");
    ASSERT_EQ(digests.size(), 1);
    EXPECT_EQ(digests[0][0].toString(), "1 Party 1 · 2 Party 2 · 3 Party 3");
    // The turn's later runs and verdict carry the id of the first event.
    EXPECT_EQ(s->run()->_eventUuid(), e.eventUuid);
}

TEST_F(AnswerScreenStateTest, InsideAnAskTurnTheRunIsLoggedUnderTheTurnsEvent)
{
    fakes.attempts = {answered(parties(2))};
    // The id handed in does two things: the event is stored under it, and the surface changes from
    // rav_oze to ask_zuvo.
    auto s = screen(questionOf("party_ageing_outstanding"), "Dues", "turn-event-7");
    run(*s);
    ASSERT_EQ(fakes.events.size(), 1u);
    EXPECT_EQ(fakes.events[0].surface, "ask_zuvo");
    EXPECT_EQ(fakes.events[0].eventUuid, "turn-event-7");
}

TEST_F(AnswerScreenStateTest, FailedRunsShowTheirMessageAndLogTheirOutcome)
{
    // One failed run and what it must leave behind. The message is for the user; outcome, code and
    // reason go into the event, where the reason keeps the refusal's own text.
    struct Case
    {
        const char *name;
        AskZuvoDecoded question;
        OptionalText id;
        std::optional<RavOzeAwsAttempt> attempt; // none: no request may go out
        QString message;
        QString outcome;
        QString code;
        QString reason; // the captured query's
        bool incident = false;
    };
    const QString unreachable = "AWS RAV Oze was unavailable for sales_1.";
    // The refusals all come back the same way, and their text decides the case: "was unavailable"
    // is a network fault with an incident, "not_synced" and "not ported" are not. A question aged
    // by due date gets a message of its own, though its outcome and code are those of any other
    // question that is not ported.
    const Case cases[] = {
        {"no id", questionOf("pl_movement"), std::nullopt, std::nullopt, RavOzeAnswerRunState::kNotReady,
         "sql_failed", "report_error", "no question id for this action"},
        {"unreachable", questionOf("customer_wise_sales"), std::nullopt, refused(unreachable),
         RavOzeAnswerRunState::kFetchFailed, "aws_unavailable", "aws_unavailable", unreachable, true},
        // Books still syncing (the sample books being prepared) are no network fault.
        {"books not synced", questionOf("customer_wise_sales"), std::nullopt,
         refused("The cloud holds no books yet for sales_1 (not_synced)."), RavOzeAnswerRunState::kNotSynced,
         "sql_failed", "report_error", "The cloud holds no books yet for sales_1 (not_synced)."},
        {"not ported", questionOf("customer_wise_sales"), std::nullopt,
         refused("rav_oze_question_not_ported: not ported"), RavOzeAnswerRunState::kNotReady,
         "aws_not_ported", "rav_oze_question_not_ported", "rav_oze_question_not_ported: not ported"},
        {"due date refused", questionOf("party_ageing_outstanding", {{"_ageing_basis", "due_date"}}),
         std::nullopt, refused("not ported on the server"), RavOzeAnswerRunState::kDueDateRefused,
         "aws_not_ported", "rav_oze_question_not_ported", "not ported on the server"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder is emptied in place, so the counts below belong to this case alone and the
        // address held by the ports stays the same.
        fakes = {};
        fakes.attempts.clear();
        if (c.attempt)
            fakes.attempts.push_back(*c.attempt);
        RavOzeAnswerScreenState::Override::install(fakes.ports());
        auto s = screen(c.question, "Sales by customer", {}, c.id);
        QSignalSpy digests(s.get(), &RavOzeAnswerScreenState::digested);
        run(*s);
        // The case without an id must stop before the runner is called, so not even a refused
        // request is recorded.
        EXPECT_EQ(fakes.runs.size(), c.attempt ? 1u : 0u);
        EXPECT_EQ(s->message(), c.message);
        ASSERT_EQ(fakes.events.size(), 1u);
        const AskEvent &e = fakes.events[0];
        EXPECT_EQ(e.outcome, c.outcome);
        EXPECT_EQ(e.errorCode, c.code);
        EXPECT_EQ(e.runSource, "none");
        EXPECT_EQ(e.errorStage, "run");
        ASSERT_TRUE(e.capturedQuery);
        // A failed run logs a fixed text as its sql instead of the endpoint, and its first
        // argument holds the reason and the company.
        EXPECT_EQ((*e.capturedQuery)["sql"], RavOzeAnswerRunState::kAwsOnlySql.toStdString());
        EXPECT_EQ((*e.capturedQuery)["args"][0]["reason"], c.reason.toStdString());
        EXPECT_EQ((*e.capturedQuery)["args"][0]["companyGuid"], "co-1");
        ASSERT_EQ(fakes.incidents.size(), c.incident ? 1u : 0u);
        if (c.incident) {
            EXPECT_EQ(fakes.incidents[0].kind, "api_unreachable");
            EXPECT_EQ(fakes.incidents[0].component, "api");
        }
        EXPECT_EQ(digests.size(), 0); // no digest for a failed run
    }
}

// The real runner against a backend address where nothing listens any more: the request is refused.
TEST_F(AnswerScreenStateTest, AnUnreachableBackendShowsTheFetchMessageAndLogsTheIncident)
{
    const test::ClosedPort closed;
    // The address is kept so that it can be put back: the override is shared by the whole test
    // program.
    const QString backend = DeploymentSettings::value(settings::kBackendUrl);
    DeploymentSettings::setOverride(settings::kBackendUrl, closed.url());
    SessionPort::reset();
    // The real runner asks the session for a token. This gives it one without a sign-in, so that
    // the run gets as far as the connection.
    SessionPort::instance().freshAccessToken = []() -> QCoro::Task<std::optional<QString>> {
        co_return QStringLiteral("tok-1");
    };
    RavOzeAnswerScreenState::Ports ports = fakes.ports();
    // Only the runner is real. Events and incidents still go to the fakes, where the assertions
    // below find them.
    ports.run = RavOzeAnswerScreenState::defaultPorts().run;
    RavOzeAnswerScreenState::Override::install(ports);

    auto s = screen(questionOf("customer_wise_sales"), "Sales by customer");
    s->start();
    spinUntil([&] { return !s->loading(); }, 30000);
    // The settings are restored before the first assertion, because a failed ASSERT leaves the
    // test at once and later tests would then run against the closed port.
    DeploymentSettings::setOverride(settings::kBackendUrl, backend);
    SessionPort::reset();
    ASSERT_FALSE(s->loading());
    EXPECT_EQ(s->message(), RavOzeAnswerRunState::kFetchFailed);
    ASSERT_EQ(fakes.events.size(), 1u);
    EXPECT_EQ(fakes.events[0].outcome, "aws_unavailable");
    EXPECT_EQ(fakes.events[0].errorCode, "aws_unavailable");
    ASSERT_EQ(fakes.incidents.size(), 1u);
    EXPECT_EQ(fakes.incidents[0].kind, "api_unreachable");
    EXPECT_EQ(fakes.incidents[0].component, "api");
}

TEST_F(AnswerScreenStateTest, AStartAfterTheEndRunsFromTheEndsFinancialYear)
{
    fakes.attempts = {answered(parties(1))};
    // The start, 1 May 2025, lies one day after the end, 30 April 2025. The run keeps the end and
    // moves the start.
    auto s = screen(questionOf("customer_wise_sales", {}, QString("20250501"), QString("20250430")));
    EXPECT_EQ(s->periods()->period(), "custom");
    run(*s);
    // 30 April 2025 lies in the financial year that starts on 1 April 2025.
    EXPECT_EQ(fakes.runs.at(0).decoded.builtin.fromDate, "20250401");
    EXPECT_EQ(fakes.runs.at(0).decoded.builtin.toDate, "20250430");
    EXPECT_EQ(s->periods()->_fromYmd(), "20250401");
    EXPECT_EQ(s->periods()->period(), "custom"); // derived again: no preset of 15 January 2025
    // 31 March 2025 is the last day of the year that began on 1 April 2024, so the start goes back
    // to that day. A start that is not after the end, as in the next line, is kept.
    EXPECT_EQ(ravOzeCoherentFrom("20250501", "20250331"), "20240401");
    EXPECT_EQ(ravOzeCoherentFrom("20250401", "20250430"), "20250401");
}

TEST_F(AnswerScreenStateTest, OutcomesOfAnsweredRuns)
{
    // The context's books reach 15 January 2025. A window that ends on that day is answered, one
    // that ends on 31 January is answered from stale books, and no rows at all is an outcome of
    // its own.
    const struct
    {
        Json rows;
        QString to;
        QString outcome;
    } cases[] = {{parties(2), "20250115", "answered"},
                 {Json::array(), "20250115", "answered_empty"},
                 {parties(2), "20250131", "answered_stale_books"}};
    for (const auto &c : cases) {
        fakes = {};
        fakes.attempts = {answered(c.rows)};
        RavOzeAnswerScreenState::Override::install(fakes.ports());
        auto s = screen(questionOf("customer_wise_sales", {}, QString("20240401"), c.to));
        run(*s);
        ASSERT_EQ(fakes.events.size(), 1u);
        EXPECT_EQ(fakes.events[0].outcome, c.outcome) << c.to.toStdString();
    }
}

TEST_F(AnswerScreenStateTest, AScreenClosedWhileItsRequestIsOutLogsNothing)
{
    fakes.attempts = {answered(parties(2))};
    fakes.delayMs = 60;
    auto s = screen(questionOf("party_ageing_outstanding"));
    s->start();
    // The fake runner records the request before it waits, so the count is already 1 here and the
    // screen is closed with its reply still due.
    ASSERT_EQ(fakes.runs.size(), 1u);
    // Destroying the state is the step under test: the reply arrives when its owner is gone and
    // must not be logged.
    s.reset();
    spinUntil([] { return false; }, 200); // nothing to wait for: the 60 ms reply must go nowhere
    EXPECT_TRUE(fakes.events.empty());
}

TEST_F(AnswerScreenStateTest, TheDigestNumbersTwelvePartiesAndCountsTheRest)
{
    // Fourteen parties and three more rows make 17. The digest lists the first twelve and ends
    // with "12 of 15", so two of the rows are left out of its count.
    Json rows = parties(14);
    rows.push_back({{"Party", "Total Sales"}, {"Outstanding", 1}});
    rows.push_back({{"Party", "TOTAL"}, {"Outstanding", 5}});
    rows.push_back({{"Party", "  "}, {"Outstanding", 5}});
    AskZuvoResult r;
    r.rows = rows;
    const QString digest = RavOzeAnswerRunState::_answerDigest(r);
    EXPECT_TRUE(digest.startsWith("1 Party 1 · 2 Party 2"));
    EXPECT_TRUE(digest.endsWith("12 Party 12 … (12 of 15)")) << digest.toStdString();
    // A result without rows gives an empty digest, not a text that counts to zero.
    EXPECT_EQ(RavOzeAnswerRunState::_answerDigest(AskZuvoResult{}), "");
    EXPECT_TRUE(RavOzeAnswerRunState::_isTotalRow(Json("  Total Sales")));
    // A row without a name is not taken for a total.
    EXPECT_FALSE(RavOzeAnswerRunState::_isTotalRow(Json()));
}

TEST_F(AnswerScreenStateTest, LateFieldsTakeTheQuestionsWindowOrTheContexts)
{
    // Nothing is started in this test: the period fields must be right from the setters alone.
    // December 2024 reads as last_month because the context's day is 15 January 2025.
    auto own = screen(questionOf("customer_wise_sales", {}, QString("20241201"), QString("20241231")));
    EXPECT_EQ(own->periods()->_fromYmd(), "20241201");
    EXPECT_EQ(own->periods()->period(), "last_month");
    auto ctx = screen(questionOf("customer_wise_sales"));
    // Without dates of its own the question takes the context's, 1 April 2024 to 15 January 2025,
    // which is the preset this_fy.
    EXPECT_EQ(ctx->periods()->_fromYmd(), "20240401");
    EXPECT_EQ(ctx->periods()->_toYmd(), "20250115");
    EXPECT_EQ(ctx->periods()->period(), "this_fy");
    AskZuvoDecoded taxable = questionOf("customer_wise_sales");
    taxable.builtin.valueBasis = "taxable";
    // The value basis comes from the question when it names one; without one it is invoice.
    EXPECT_EQ(screen(taxable)->periods()->basisValue(), "taxable");
    EXPECT_EQ(ctx->periods()->basisValue(), "invoice");
}

TEST_F(AnswerScreenStateTest, TheRunContextOfTheSelectedCompanysRow)
{
    // Names are trimmed, and a blank one becomes "Selected company". The end date is the day as
    // written: 18:30 UTC on 14 January is already the 15th in India, yet 20250114 is expected. A
    // text without a day, such as "2025-01", gives no date.
    const struct
    {
        const char *name;
        QVariant endingAt;
        const char *companyName;
        const char *dataEnd;
    } cases[] = {{"  Navrang Traders ", "2025-01-14T18:30:00Z", "Navrang Traders", "20250114"},
                 {"   ", "20250114", "Selected company", "20250114"},
                 {"", "2025-01", "Selected company", ""},
                 {"Rao", QVariant(), "Rao", ""}};
    for (const auto &c : cases) {
        const SqlRow row{{"company_guid", "co-9"}, {"company_name", c.name}, {"ending_at", c.endingAt}};
        // The day is passed in, so the expected financial year does not depend on when the test
        // runs.
        const std::optional<RavOzeCtx> ctx = ravOzeCtxOfRow(row, QDate(2025, 2, 3));
        ASSERT_TRUE(ctx) << c.name;
        EXPECT_EQ(ctx->companyGuid, "co-9");
        EXPECT_EQ(ctx->companyName, c.companyName) << c.name;
        EXPECT_EQ(ctx->dataEndYmd, c.dataEnd) << c.endingAt.toString().toStdString();
        EXPECT_EQ(ctx->fyStartYmd, "20240401"); // February belongs to the year that began last April
        EXPECT_EQ(ctx->referenceYmd, "20250203");
    }
    // 1 April is the first day of the new year, so the start is that same day. The row also shows
    // that the name and the end date may be missing.
    EXPECT_EQ(ravOzeCtxOfRow({{"company_guid", "co-9"}}, QDate(2025, 4, 1))->fyStartYmd, "20250401");
    // Without a company id there is no context at all, even when the name is known.
    EXPECT_FALSE(ravOzeCtxOfRow({{"company_name", "Rao"}}, QDate(2025, 2, 3)));
}

// The files' "books synced till" is the day of the last sync; without one, the last voucher's date,
// never a post-dated voucher's day after today.
TEST(RavOzeLoadCtx, TheBooksAreSyncedTillTheDayOfTheLastSync)
{
    const QDate today(2026, 12, 18);
    const QDateTime syncedAt(QDate(2026, 12, 18), QTime(9, 30));
    // With a sync, its day wins both ways: over the later voucher of 31 December and over the
    // earlier one of 10 December, where a sync two days back gives the 16th. Without one, 31
    // December is cut to today, the 18th, and 30 November stays. An invalid sync time counts as
    // none, so with no voucher either the result is empty.
    const struct
    {
        const char *lastVoucher;
        std::optional<QDateTime> lastSync;
        const char *shown;
    } cases[] = {{"20261231", syncedAt, "20261218"},
                 {"20261210", syncedAt.addDays(-2), "20261216"},
                 {"20261231", std::nullopt, "20261218"},
                 {"20261130", std::nullopt, "20261130"},
                 {"", std::nullopt, ""},
                 {"", QDateTime(), ""}};
    for (const auto &c : cases)
        EXPECT_EQ(ravOzeBooksSyncedTill(QString::fromLatin1(c.lastVoucher), c.lastSync, today), c.shown)
            << c.lastVoucher;
}

} // namespace zuvo::test
