// From each door of the assistant to an answer over the simulator's synced books: the ageing card
// with its defaults, a Question Bank search, and a question the router sends straight to Sales,
// asked once by that page's panel through the model stand-in.
#include "config/ask_telemetry_wiring.h"
#include "config/ask_zuvo_settings.h"
#include "rav_oze/ask_telemetry.h"
#include "screens/ask/answer_screen_support.h"
#include "screens/ask/ask_zuvo_router_screen_state.h"
#include "screens/ask/c4_input_card_state.h"
#include "screens/ask/panel/ask_session.h"
#include "screens/ask/panel/ask_tab_panel_state.h"
#include "screens/ask/rav_oze_screen_state.h"
#include "screens/main/app_navigator.h"
#include "services/api/api_client.h"
#include "support/model_sim_process.h"
#include "support/sim_books_world.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace zuvo::test {

namespace ask_entry_sim_books_test {

// Takes a question from one of the assistant's entry points to a finished answer over the
// simulator's books. Each test lets its entry state (the card, the bank, or the router followed by
// a panel) produce the decoded question, and answer() then opens it in an answer screen state from
// the same kind of map the navigator passes. The telemetry, the provider key and the ask sessions
// are shared by the whole process, so TearDown resets them once pending telemetry has drained.
class AskEntrySimBooks : public SimBooksTest
{
protected:
    void SetUp() override
    {
        SimBooksTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        installAskTelemetry(ApiClient::instance().callable());
        // The simulator's books run to 31 March 2026.
        ctx = RavOzeCtx{world().companyGuid(), world().companyName(), QStringLiteral("20250401"),
                        QStringLiteral("20260331"), QStringLiteral("20260331")};
    }
    void TearDown() override
    {
        // Has to come first: telemetry still on its way needs the wiring that the next line clears
        // and the books world that the base class then tears down. The wait is bounded, so a stuck
        // upload cannot hang the run.
        spinUntil([] { return AskTelemetry::pending() == 0; }, 60000);
        AskTelemetryWiring::current() = AskTelemetryWiring{};
        AskZuvoSettings::setProviderApiKey({});
        AskSessions::resetForTest();
        SimBooksTest::TearDown();
    }
    // Reads title, decoded, context and questionId from the map; a key that is absent, as
    // questionId is for the card and the panel, becomes an empty string. It returns when loading
    // ends or the wait runs out, so callers check hasResult() themselves.
    std::unique_ptr<RavOzeAnswerScreenState> answer(const QVariantMap &opened)
    {
        auto s = std::make_unique<RavOzeAnswerScreenState>();
        s->setCtx(RavOzeCtx::fromVariant(opened.value("context").toMap()));
        s->setTitle(opened.value("title").toString());
        // As the navigator sets them: through the screen's properties.
        s->setProperty("decoded", opened.value("decoded"));
        s->setProperty("questionId", opened.value("questionId").toString());
        s->start();
        spinUntil([&] { return !s->loading(); }, 120000);
        return s;
    }
    RavOzeCtx ctx;
};

} // namespace ask_entry_sim_books_test

using namespace ask_entry_sim_books_test;

TEST_F(AskEntrySimBooks, TheAgeingCardsDefaultsRunAsTheFixedAgeingQuestion)
{
    C4InputCardState card;
    card.setCtx(ctx);
    card.start();
    // The party rows are read only after loading has ended; before that the count below could be
    // zero simply because the card is not ready.
    spinUntil([&] { return !card.loading(); }, 60000);
    ASSERT_GT(card.partyRows().size(), 0) << "the simulator's debtors";
    EXPECT_TRUE(card.partySecondLine().endsWith("debtors · tap to scope to one"));
    auto s = answer({{"title", card.decoded().builtin.title},
                     {"decoded", QVariant::fromValue(card.decoded())},
                     {"context", ctx.toVariant()}});
    // A result alone is not enough: the message must be empty and there must be rows, or an answer
    // with nothing in it would pass.
    ASSERT_TRUE(s->hasResult()) << s->message().toStdString();
    EXPECT_TRUE(s->message().isEmpty()) << s->message().toStdString();
    EXPECT_GT(s->run()->_result()->rows.size(), 0u);
}

TEST_F(AskEntrySimBooks, AQuestionBankSearchOpensAnAgeingQuestionThatAnswers)
{
    RavOzeScreenState bank;
    bank.setProperty("companyGuid", ctx.companyGuid);
    bank.setProperty("companyName", ctx.companyName);
    bank.setProperty("fyStartYmd", ctx.fyStartYmd);
    bank.setProperty("todayYmd", ctx.referenceYmd);
    bank.setProperty("booksSyncedTillYmd", ctx.dataEndYmd);
    // Called by hand after the properties are set, since no QML engine is here to complete the
    // object; the context is built from those five values.
    bank._load();
    ASSERT_TRUE(bank.hasContext());
    bank.setQuery(QStringLiteral("who owes"));
    QVariantMap hit;
    // Keeps the first question row of C4. The isEmpty() test stops later matches from replacing
    // it, and the kind test passes over other rows that carry the same id.
    for (const QVariant &row : bank.results())
        if (hit.isEmpty() && row.toMap().value("kind") == "question" && row.toMap().value("id") == "C4")
            hit = row.toMap();
    ASSERT_FALSE(hit.isEmpty()) << "no ageing question for \"who owes\"";
    // A spy records only what is emitted after it is made, so it must exist before openHit().
    QSignalSpy pushed(AppNavigator::instance(), &AppNavigator::pushRequested);
    bank.openHit(hit.value("id").toString(), hit.value("index").toInt());
    ASSERT_EQ(pushed.size(), 1);
    // The second argument of the signal is the property map for the pushed screen, handed on
    // unchanged.
    auto s = answer(pushed.at(0).at(1).toMap());
    ASSERT_TRUE(s->hasResult()) << hit.value("label").toString().toStdString() << ": "
                                << s->message().toStdString();
    EXPECT_TRUE(s->message().isEmpty()) << s->message().toStdString();
}

TEST_F(AskEntrySimBooks, TheRouterSendsASalesQuestionToItsPageWhichAsksItOnce)
{
    ModelSimProcess sim{QStringLiteral("entry-model-key")};
    ASSERT_TRUE(sim.running()) << sim.output().toStdString();
    sim.serveAskPanels();
    struct Opened
    {
        QString id, seed;
        AskRouteInfo route;
    };
    std::vector<Opened> opened;
    AskZuvoRouterScreenState::Ports ports = AskZuvoRouterScreenState::defaultPorts();
    const RavOzeCtx books = ctx;
    ports.loadCtx = [books]() -> QCoro::Task<std::optional<RavOzeCtx>> { co_return books; };
    // Records the opening instead of navigating. It holds a reference to opened, which is declared
    // earlier and so outlives the ports and the router.
    ports.openCapability = [&opened](QString id, RavOzeCtx, QString seed, AskRouteInfo route) {
        opened.push_back({id, seed, route});
    };
    AskZuvoRouterScreenState::Override::install(ports);
    AskZuvoRouterScreenState router;
    router.start();
    spinUntil([&] { return !router.loading(); });
    const bool direct = router._submit(QStringLiteral("top 10 customers"));
    // Removed before the assertions, since a failed ASSERT leaves the test at once and would keep
    // the override installed.
    AskZuvoRouterScreenState::Override::install(std::nullopt);
    ASSERT_TRUE(direct);
    ASSERT_EQ(opened.size(), 1u);
    ASSERT_EQ(opened[0].id, "C1");
    EXPECT_EQ(opened[0].route.decision, "direct");

    // The page's panel, as the page builds it: the seed asked once, on the synced books.
    AskTabPanelState panel;
    panel.setCtx(ctx);
    panel.setCapabilityId(opened[0].id);
    panel.setSeedQuestion(opened[0].seed);
    int taken = 0;
    // Connected before start(), so a seed consumed early is still counted.
    QObject::connect(&panel, &AskTabPanelState::seedConsumed, [&] { ++taken; });
    panel.start();
    // Both conditions matter: the panel may be idle before it has taken the seed, and taking the
    // seed does not mean the answer is there. If the seed were taken twice, the wait would run out
    // and the check below would fail.
    spinUntil([&] { return taken == 1 && !panel.busy(); }, 120000);
    EXPECT_EQ(taken, 1);
    int asked = 0;
    const AskEntry *answerEntry = nullptr;
    // Counts the entries that repeat the question's text, to show it was asked once, and keeps the
    // last answer entry. The pointer goes into the session's own list, so the panel must not ask
    // anything more while it is in use.
    for (const AskEntry &e : panel.session().entries) {
        asked += e.text == "top 10 customers" ? 1 : 0;
        if (e.kind == AskEntryKind::answer)
            answerEntry = &e;
    }
    EXPECT_EQ(asked, 1);
    ASSERT_NE(answerEntry, nullptr);
    auto s = answer({{"title", answerEntry->title},
                     {"decoded", QVariant::fromValue(*answerEntry->decoded)},
                     {"context", ctx.toVariant()}});
    EXPECT_TRUE(s->hasResult()) << s->message().toStdString();
}

} // namespace zuvo::test
