// The answer screen against the backend stand-in over the simulator's synced books: the run, its
// event as the stand-in stores it, and a party's bill drawer.
#include "screens/ask/answer_standin_support.h"
#include "screens/ask/rav_oze_answer_ageing.h"

#include <gtest/gtest.h>

namespace zuvo::test {

namespace answer_screen_standin_test {

class AnswerScreenStandinTest : public AnswerStandinBooks
{
protected:
    // The wait ends when loading drops or after two minutes, so callers check hasResult or the
    // message before they use the result.
    std::unique_ptr<RavOzeAnswerScreenState> run(AskZuvoDecoded d, const QString &eventUuid = {})
    {
        auto s = std::make_unique<RavOzeAnswerScreenState>();
        s->setCtx(ctx);
        s->setTitle(QStringLiteral("Receivables by party"));
        s->setDecoded(d);
        s->setEventUuid(eventUuid);
        s->start();
        spinUntil([&] { return !s->loading(); }, 120000);
        return s;
    }
    std::vector<Json> eventsOf(const QString &eventUuid)
    {
        // Telemetry is sent apart from the run itself. Reading the table before nothing is pending
        // could miss the event just logged.
        spinUntil([] { return AskTelemetry::pending() == 0; }, 60000);
        std::vector<Json> out;
        for (const Json &row :
             world().rows(QStringLiteral("SELECT payload::text AS payload FROM backend.ask_events "
                                         "WHERE user_email = $1 ORDER BY id"),
                          {world().member().toLower()})) {
            // The query returns all events of the member, oldest first, and the id picks out one
            // run's. An event without eventUuid reads as an empty id instead of throwing.
            const Json e = Json::parse(row["payload"].get<std::string>());
            if (e.value("eventUuid", std::string()) == eventUuid.toStdString())
                out.push_back(e);
        }
        return out;
    }
};

} // namespace answer_screen_standin_test

using namespace answer_screen_standin_test;

TEST_F(AnswerScreenStandinTest, PartyAgeingRunsAsTheFixedDecodedQuestionAndLogsOneEvent)
{
    auto s = run(receivables());
    ASSERT_TRUE(s->hasResult());
    ASSERT_TRUE(s->message().isEmpty()) << s->message().toStdString();
    const qint64 rows = qint64(s->run()->_result()->rows.size());
    ASSERT_GT(rows, 0);
    // No event id was handed in, so the run's own id has to be asked for after it ends.
    const std::vector<Json> events = eventsOf(s->run()->_eventUuid());
    ASSERT_EQ(events.size(), 1u);
    const Json &e = events.front();
    EXPECT_EQ(e["outcome"], "answered");
    EXPECT_EQ(e["surface"], "rav_oze");
    EXPECT_EQ(e["runSource"], "aws");
    EXPECT_EQ(e["questionId"], "ageing_1");
    EXPECT_EQ(e["capturedQuery"]["sql"], "AWS /v1/rpc/runRavOzeQuestion");
    // The request as sent: the fixed id, asked as a decoded question.
    EXPECT_EQ(e["capturedQuery"]["args"][0]["questionId"], "ageing_1");
    EXPECT_EQ(e["capturedQuery"]["args"][0]["decoded"], true);
    EXPECT_EQ(e["rowCount"], rows);
}

TEST_F(AnswerScreenStandinTest, InsideAnAskTurnTheEventCarriesTheTurnsId)
{
    // A fresh id cannot match events that other tests left for the same member.
    const QString turn = AskTelemetry::_uuid();
    auto s = run(receivables(), turn);
    ASSERT_TRUE(s->hasResult());
    const std::vector<Json> events = eventsOf(turn);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events.front()["surface"], "ask_zuvo");
}

TEST_F(AnswerScreenStandinTest, AQuestionWithoutAServerIdSendsNothingAndSaysSo)
{
    // Neither this report key nor the caller supplies an id, so the run ends before a request. It
    // still logs one event, with the reason in the place of the request's arguments.
    auto s = run(questionOf("pl_movement"));
    EXPECT_EQ(s->message(), RavOzeAnswerRunState::kNotReady);
    const std::vector<Json> events = eventsOf(s->run()->_eventUuid());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events.front()["outcome"], "sql_failed");
    EXPECT_EQ(events.front()["errorCode"], "report_error");
    EXPECT_EQ(events.front()["capturedQuery"]["args"][0]["reason"], "no question id for this action");
}

TEST_F(AnswerScreenStandinTest, APartysDrawerListsItsOpenBillsAndCountsTheRowsBills)
{
    auto s = run(receivables());
    ASSERT_TRUE(s->hasResult());
    ASSERT_TRUE(s->drawers()->drawerActive())
        << s->run()->answer().kind.toStdString() << " " << s->run()->_result()->rows.front().dump();
    QString party;
    qint64 bills = 0;
    for (const Json &row : s->body()->rows().json()) {
        const QString name = RavOzeAnswerAgeing::bindText(row, "Party").trimmed();
        const qint64 n = RavOzeAnswerAgeing::bindInt(row, "Bills");
        // A total row names no party, and a party with no bills would leave the drawer nothing to
        // list, so the first row past both tests is taken.
        if (!RavOzeAnswerRunState::_isTotalRow(Json(name.toStdString())) && n >= 1) {
            party = name;
            bills = n;
            break;
        }
    }
    ASSERT_FALSE(party.isEmpty()) << s->body()->rows().json().dump();
    s->drawers()->_toggleBillDrawer(party);
    // Opening the drawer starts its own load, separate from the screen's, so the panel's state is
    // what has to be waited for.
    spinUntil([&] { return s->drawers()->billDrawerPanel(party).value("state") != "loading"; }, 120000);
    const QVariantMap panel = s->drawers()->billDrawerPanel(party);
    ASSERT_EQ(panel.value("state").toString(), "bills") << panel.value("message").toString().toStdString();
    EXPECT_EQ(panel.value("header").toString(),
              QString::number(bills) + (bills == 1 ? " open bill" : " open bills"));
    // The header counts all the bills while the lines stop at eight: a party with 11 bills gives
    // "11 open bills" over 8 lines.
    EXPECT_EQ(panel.value("lines").toList().size(), std::min<qint64>(bills, 8));
}

} // namespace zuvo::test
