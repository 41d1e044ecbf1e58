// The ask panel's flows on its state class with a scripted model and a recording telemetry sender:
// asking, the failures, stopping, clarification rounds, drift, replay, verdicts and the stored thread.
#include "ask_panel_fixture.h"
#include "platform/preferences_store.h"
#include "rav_oze/ask_history.h"

#include <QAbstractItemModelTester>
#include <QEventLoop>
#include <QTimer>

namespace zuvo::test {

namespace {

Json answer(const Json &knobs = Json::object())
{
    return Json{{"intent", "answer"}, {"knobs", knobs}};
}

// The options carry no knobs, so a choice among them cannot be run locally and goes back to the
// model as a longer question.
Json freeClarify()
{
    return Json{{"intent", "clarify"},
                {"clarify", {{"question", "Which month?"}, {"options", {"June", "July"}}}}};
}

QStringList kinds(const AskTabPanelState &p)
{
    QStringList out;
    for (const AskEntry &e : p.session().entries)
        out << nameOf(e.kind);
    return out;
}

QStringList outcomes(const std::vector<Json> &events)
{
    QStringList out;
    for (const Json &e : events)
        out << QString::fromStdString(e.value("outcome", std::string()));
    return out;
}

} // namespace

class AskTabPanelStateTest : public AskPanelTest
{
};

TEST_F(AskTabPanelStateTest, AnAnswerIsShownStoredAndLogged)
{
    // The 50 ms delay keeps the panel busy long enough for the checks right after submit to see
    // the state in between.
    model.push(modelOk(answer({{"view", "by_customer"}, {"top_n", 10}})), 50);
    auto p = panel();
    // Watches the list model through the whole test and aborts on a row change that breaks the
    // item model rules.
    QAbstractItemModelTester tester(p->entries(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The spaces around the question are dropped on the way: the request checked below ends in the
    // bare words.
    p->composer()->setInputText(QStringLiteral("  top 10 customers "));
    p->composer()->submit();
    EXPECT_TRUE(p->busy());
    EXPECT_EQ(p->statusText(), QStringLiteral("Reading your question…"));
    EXPECT_TRUE(p->composer()->inputText().isEmpty());
    idle(*p);
    ASSERT_EQ(kinds(*p), (QStringList{"user", "answer"}));
    const AskEntry &a = p->session().entries[1];
    // No period was asked for, so the title runs from the start of the financial year to the
    // reference day, 16 July 2025.
    EXPECT_EQ(a.title, QStringLiteral("Sales by customer · top 10 · 01 Apr 2025 to 16 Jul 2025"));
    EXPECT_EQ(a.decoded->builtin.reportKey, QStringLiteral("customer_wise_sales"));
    // Just the first 12 characters are compared, because the time that follows differs from run to
    // run.
    EXPECT_EQ(a.meta->line().left(12), QStringLiteral("Answered in "));
    EXPECT_FALSE(p->busy());

    // The model got the system prompt and the question under TODAY and FY_START.
    ASSERT_EQ(model.calls(), 1);
    EXPECT_TRUE(model.requests()[0].first.startsWith(QStringLiteral("Report family: Sales")));
    EXPECT_EQ(model.requests()[0].second,
              QStringLiteral("TODAY=20250716\nFY_START=20250401\nQuestion: top 10 customers"));

    const std::vector<Json> logged = events();
    ASSERT_EQ(outcomes(logged), QStringList{"answered"});
    EXPECT_EQ(logged[0]["capabilityId"], "C1");
    EXPECT_EQ(logged[0]["threadId"], "guid-sample|C1");
    EXPECT_EQ(logged[0]["promptTokens"], 900);
    EXPECT_EQ(logged[0]["knobsJson"]["knobs"]["top_n"], 10);
    // The logged event and the entry on screen share one id, which lets a later verdict or
    // incident be tied to this turn.
    EXPECT_EQ(QString::fromStdString(logged[0]["eventUuid"]), a.eventUuid);

    const std::vector<AskTurnRecord> stored = AskThreadStore::load("guid-sample", "C1");
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1].kind, QStringLiteral("answer"));
    // The knobs are stored with the answer; without them the history could not rerun it.
    EXPECT_TRUE(stored[1].knobs.has_value());

    // The next question carries the conversation and the answer on screen; the family is loaded once.
    p->rowActions()->setDigest(1, QStringLiteral("Mehta Textiles, Shah Traders"));
    // Nothing is scripted for this question, so the model gives its default answer.
    p->ask(QStringLiteral("same without gst"));
    idle(*p);
    const QString second = model.requests()[1].second;
    EXPECT_TRUE(second.startsWith(QStringLiteral("CONVERSATION SO FAR")));
    EXPECT_TRUE(second.contains(QStringLiteral("PREVIOUS ANSWER")));
    EXPECT_TRUE(second.contains(QStringLiteral("rows: Mehta Textiles, Shah Traders")));
    EXPECT_EQ(familyLoads, 1);
    // The entries are now question, answer, question, answer: the new answer at 3 is open and the
    // earlier one at 1 has been folded.
    EXPECT_FALSE(p->session().entries[1].expanded);
    EXPECT_TRUE(p->session().entries[3].expanded);
}

TEST_F(AskTabPanelStateTest, BlankAndBusyQuestionsAreNotSent)
{
    // The reply takes 200 ms, so the second question is typed while the first is still being
    // worked on.
    model.push(modelOk(answer()), 200);
    auto p = panel();
    p->ask(QStringLiteral("   "));
    EXPECT_TRUE(p->session().entries.empty());
    p->ask(QStringLiteral("first"));
    p->composer()->setInputText(QStringLiteral("second"));
    EXPECT_FALSE(p->composer()->canSend());
    p->composer()->submit();
    // A refused submit must leave the text in the box, or the user would lose the question.
    EXPECT_EQ(p->composer()->inputText(), QStringLiteral("second"));
    idle(*p);
    EXPECT_EQ(model.calls(), 1);
    // The kept text can be sent as soon as the panel is idle again.
    EXPECT_TRUE(p->composer()->canSend());
}

TEST_F(AskTabPanelStateTest, WithoutAKeyTheAssistantIsOff)
{
    // Installs the model again with an empty key, replacing the one from SetUp.
    model.install(QString());
    auto p = panel();
    p->ask(QStringLiteral("top 10 customers"));
    idle(*p);
    ASSERT_EQ(kinds(*p), (QStringList{"user", "error"}));
    EXPECT_EQ(p->session().entries[1].text, AskTabPanelState::kNoKeyText);
    // No retry is offered, since without a key another try would end the same way. The entry's
    // flag and the role the view reads are checked separately.
    EXPECT_FALSE(p->session().entries[1].canRetry);
    const auto showRetry = p->entries()->data(p->entries()->index(1), AskEntryListModel::ShowRetryRole);
    EXPECT_FALSE(showRetry.toBool());
    EXPECT_EQ(model.calls(), 0);
    const std::vector<Json> logged = events();
    ASSERT_EQ(outcomes(logged), QStringList{"decoder_no_key"});
    EXPECT_EQ(logged[0]["errorMessage"], "No model-provider key on this device");
    // The turn ends before the model is called, yet it is still logged, with the stage that
    // stopped it.
    EXPECT_EQ(logged[0]["errorStage"], "preflight");
    EXPECT_FALSE(p->busy());
}

TEST_F(AskTabPanelStateTest, StopDropsTheLateReply)
{
    // The delay leaves time to stop the question while its reply is still on the way.
    model.push(modelOk(answer()), 300);
    auto p = panel();
    p->ask(QStringLiteral("top 10 customers"));
    ASSERT_TRUE(p->busy());
    p->stop();
    EXPECT_FALSE(p->busy());
    ASSERT_EQ(kinds(*p), (QStringList{"user", "info"}));
    EXPECT_EQ(p->session().entries[1].text, QStringLiteral("Stopped. Ask again whenever you are ready."));
    EXPECT_TRUE(p->entries()->data(p->entries()->index(1), AskEntryListModel::ShowRetryRole).toBool());
    // The reply comes back later and adds nothing.
    QEventLoop loop;
    // Waits 500 ms, longer than the 300 ms of the reply, so the late reply has really arrived
    // before the entries are compared again.
    QTimer::singleShot(500, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(kinds(*p), (QStringList{"user", "info"}));
    // One event stands for the turn: the reply that came after the stop is not logged as an
    // answer.
    EXPECT_EQ(outcomes(events()), QStringList{"stopped"});
}

// The script is a function and not a ready reply because the cases are built when the tests are
// registered, before any fixture or model exists; the test body runs it on its own model.
struct FailureCase
{
    // Becomes the last part of the test's name, where GoogleTest accepts letters, digits and
    // underscores, and must be unique among the cases.
    const char *name;
    std::function<void(ScriptedModel &)> script;
    QString text;
    QString outcome;
    QString incidentComponent; // empty: none
};

class AskPanelFailures : public AskPanelTest, public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(AskPanelFailures, ShowTheirTextAndLogTheirTurn)
{
    const FailureCase &c = GetParam();
    c.script(model);
    auto p = panel();
    p->ask(QStringLiteral("top customers"));
    idle(*p);
    ASSERT_EQ(kinds(*p), (QStringList{"user", "error"}));
    EXPECT_EQ(p->session().entries[1].text, c.text);
    // Unlike the missing key, each of these failures can be tried again.
    EXPECT_TRUE(p->session().entries[1].canRetry);
    EXPECT_EQ(outcomes(events()), QStringList{c.outcome});
    const std::vector<Json> raised = incidents();
    if (c.incidentComponent.isEmpty()) {
        EXPECT_TRUE(raised.empty());
    } else {
        ASSERT_EQ(raised.size(), 1u);
        EXPECT_EQ(QString::fromStdString(raised[0]["component"]), c.incidentComponent);
        // An incident carries the id of the turn that caused it, so the two records can be joined.
        EXPECT_EQ(raised[0]["eventUuid"], events()[0]["eventUuid"]);
    }
}

// The cases separate failures that look alike. A timeout reported by the client gets its own text
// and counts as decoder_unreachable, while a raised "operation timed out" ends as crashed. A
// raised "Connection refused" is treated like being offline, with a network incident. Status 418
// without an error kind falls to the general text. The last two cases raise no incident.
INSTANTIATE_TEST_SUITE_P(
    AskTabPanelStateTest, AskPanelFailures,
    ::testing::Values(
        FailureCase{
            "SignInRefused", [](ScriptedModel &m) { m.push(modelFailed(403, "provider_auth")); },
            "Ask Zuvo could not sign in to its language service. This has been logged for us to fix — "
            "premade questions still work.",
            "decoder_unreachable", "ai"},
        FailureCase{
            "TeapotIsABadRequest", [](ScriptedModel &m) { m.push(modelFailed(418, "")); },
            "Ask Zuvo could not read your question just now. Try again, or use a premade question — this has "
            "been logged.",
            "decoder_unreachable", "ai"},
        FailureCase{"ClientTimeout", [](ScriptedModel &m) { m.push(modelFailed(0, "provider_timeout")); },
                    "That took too long to come back. Try again, or ask it in a shorter way.",
                    "decoder_unreachable", "ai"},
        FailureCase{
            "Offline", [](ScriptedModel &m) { m.push(modelFailed(0, "network_offline")); },
            "No internet connection right now. Ask again once you are back online — your question is saved.",
            "decoder_unreachable", "network"},
        FailureCase{"NoObject", [](ScriptedModel &m) { m.push(modelText("I think you mean June.")); },
                    "Sorry, I could not follow that. Try asking it another way.", "decoder_unparseable",
                    "ai"},
        FailureCase{"RaisedTimeout", [](ScriptedModel &m) { m.raise("operation timed out"); },
                    "Something went wrong working that out. Try again — this has been logged.", "crashed",
                    "ai"},
        FailureCase{
            "RaisedRefused", [](ScriptedModel &m) { m.raise("Connection refused"); },
            "No internet connection right now. Ask again once you are back online — your question is saved.",
            "decoder_unreachable", "network"},
        FailureCase{"TypeErrorInTheReply",
                    [](ScriptedModel &m) {
                        // The intent is a known one, but `assumptions` holds plain text. That ends
                        // as crashed, not as validation_failed, and without an incident.
                        m.push(modelOk(Json{{"intent", "answer"}, {"assumptions", "one"}}));
                    },
                    "Something went wrong working that out. Try again — this has been logged.", "crashed",
                    ""},
        FailureCase{"ValidationFailed",
                    [](ScriptedModel &m) {
                        // The reply is well-formed JSON, unlike the NoObject case; it is the
                        // unknown intent that is turned down, hence a different outcome with the
                        // same text.
                        m.push(modelOk(Json{{"intent", "maybe"}}));
                    },
                    "Sorry, I could not follow that. Try asking it another way.", "validation_failed", ""}),
    [](const ::testing::TestParamInfo<FailureCase> &info) { return std::string(info.param.name); });

// The model is asked three times. Its first two clarifications are shown as cards; the third is
// replaced by a notice asking the user to stop going round, and the counter returns to 0 so the
// next question starts afresh.
TEST_F(AskTabPanelStateTest, ThreeFreeTextClarificationsExhaust)
{
    for (int i = 0; i < 3; ++i)
        model.push(modelOk(freeClarify()));
    auto p = panel();
    p->ask(QStringLiteral("sales"));
    idle(*p);
    // Entry 1 is the clarification and option 0 is June. The tap adds two user entries, the choice
    // itself and the full question with the clarification attached, and the second one is what the
    // model gets.
    p->rowActions()->tapOption(1, 0);
    idle(*p);
    EXPECT_TRUE(p->session().entries[1].resolved);
    ASSERT_EQ(kinds(*p), (QStringList{"user", "clarify", "user", "user", "clarify"}));
    EXPECT_EQ(p->session().entries[2].text, QStringLiteral("June"));
    EXPECT_EQ(p->session().entries[3].text, QStringLiteral("sales\nClarification: June"));
    // The second card is at index 4, after the two entries the first tap added; option 1 is July.
    p->rowActions()->tapOption(4, 1);
    idle(*p);
    ASSERT_EQ(kinds(*p), (QStringList{"user", "clarify", "user", "user", "clarify", "user", "user", "info"}));
    EXPECT_TRUE(p->session().entries.back().text.startsWith(QStringLiteral("I keep needing clarification")));
    EXPECT_EQ(p->session().clarifyRounds, 0);
    EXPECT_EQ(outcomes(events()), (QStringList{"clarify", "clarify", "clarify_exhausted"}));
    // A resolved clarification takes no second choice.
    p->rowActions()->tapOption(1, 1);
    // Still the eight entries from before the tap.
    EXPECT_EQ(p->session().entries.size(), 8u);
}

TEST_F(AskTabPanelStateTest, ChoicesWithKnobsRunLocallyAndNeverCount)
{
    // The model answers with two parties, and the panel turns that into a card asking which one.
    // Its options carry knobs, so picking one needs no further model call and does not count as a
    // clarification round.
    model.push(modelOk(answer({{"parties", {"Mehta Textiles", "Shah Traders"}}})));
    auto p = panel();
    p->ask(QStringLiteral("mehta and shah"));
    idle(*p);
    ASSERT_EQ(kinds(*p), (QStringList{"user", "clarify"}));
    EXPECT_EQ(p->session().clarifyRounds, 0);
    QStringList shown;
    // Notes the status text each time the panel becomes busy. Seeing "Working it out…" alone shows
    // that the choice never passed through the step of reading a question.
    QObject::connect(p.get(), &AskTabPanelState::busyChanged, [&] {
        if (p->busy())
            shown << p->statusText();
    });
    p->rowActions()->tapOption(1, 1);
    idle(*p);
    EXPECT_EQ(shown, QStringList{QStringLiteral("Working it out…")});
    ASSERT_EQ(kinds(*p), (QStringList{"user", "clarify", "user", "answer"}));
    const AskEntry &a = p->session().entries[3];
    EXPECT_TRUE(a.meta->local);
    // The answer keeps no model reply of its own, and this is why the next question goes out
    // without a previous-answer block.
    EXPECT_FALSE(a.knobJson);
    EXPECT_EQ(a.decoded->binds["party"], "Shah Traders");
    EXPECT_EQ(model.calls(), 1);
    // An answer reached through knobs carries no previous-answer block.
    p->ask(QStringLiteral("and last month?"));
    idle(*p);
    // Request 1 is the follow-up question: the tap in between made no request.
    EXPECT_FALSE(model.requests()[1].second.contains(QStringLiteral("PREVIOUS ANSWER")));
}

TEST_F(AskTabPanelStateTest, AnErrorOfRunKnobsGoesToTheHook)
{
    std::vector<std::exception_ptr> heard;
    // Replaces the silent hook from SetUp, so errors that leave the panel's own handling can be
    // counted.
    AskPanelPorts::current().uncaught = [&heard](std::exception_ptr e) { heard.push_back(e); };
    auto p = panel();
    AskFamilyAdapter broken = *p->adapter();
    // The first question does not go through runKnobs and still gets its card; the error appears
    // when the option is tapped.
    broken.runKnobs = [](const AskKnobs &, const RavOzeCtx &, const C4PartyUniverse &) -> AskOutcome {
        throw std::runtime_error("knobs broke");
    };
    p->setAdapter(broken);
    model.push(modelOk(answer({{"parties", {"Mehta Textiles", "Shah Traders"}}})));
    p->ask(QStringLiteral("mehta and shah"));
    idle(*p);
    p->rowActions()->tapOption(1, 0);
    idle(*p);
    EXPECT_FALSE(p->busy());
    // The error is handed over once, the panel is idle again, and no entry is added after the
    // user's choice.
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(kinds(*p), (QStringList{"user", "clarify", "user"}));
}

TEST_F(AskTabPanelStateTest, OutOfScopeFirstNamesTheFamilyThatAnswersLaterADrift)
{
    const Json outside{{"intent", "out_of_scope"}, {"out_of_scope_reason", "That is about dues."}};
    model.push(modelOk(outside));
    auto p = panel();
    p->ask(QStringLiteral("Mehta ka kitna outstanding baki hai"));
    idle(*p);
    // Nothing answered yet: the card names the family that answers it, with nothing to carry on.
    ASSERT_EQ(kinds(*p), (QStringList{"user", "drift"}));
    // The model's reply names no family. C4 is found from the words of the question, so a question
    // with no such words, as the next one, gets a notice instead.
    EXPECT_EQ(p->session().entries[1].driftTarget.id, QStringLiteral("C4"));
    EXPECT_TRUE(p->session().entries[1].driftFresh);
    EXPECT_EQ(p->entries()->data(p->entries()->index(1), AskEntryListModel::DriftFreshRole), QVariant(true));

    // A question the router cannot place stays a notice.
    model.push(modelOk(outside));
    p->ask(QStringLiteral("xyzzy plugh"));
    idle(*p);
    ASSERT_EQ(kinds(*p).last(), QStringLiteral("info"));

    model.push(modelOk(answer()));
    // Two replies are queued at once, the answer for the first question below and the refusal for
    // the second.
    model.push(modelOk(outside));
    p->ask(QStringLiteral("top customers"));
    idle(*p);
    p->ask(QStringLiteral("which debtors are overdue outstanding ageing"));
    idle(*p);
    ASSERT_EQ(kinds(*p).last(), QStringLiteral("drift"));
    const int drift = int(p->session().entries.size()) - 1;
    EXPECT_EQ(p->session().entries[size_t(drift)].driftTarget.id, QStringLiteral("C4"));
    // An answer now stands in the conversation, so this card offers to carry on here or to move,
    // where the fresh one had nothing to continue.
    EXPECT_FALSE(p->session().entries[size_t(drift)].driftFresh);

    // Continue here: nothing so far is remembered, and the notice is not stored.
    const size_t storedBefore = AskThreadStore::load("guid-sample", "C1").size();
    p->rowActions()->driftContinue(drift);
    // The entries stay on screen, but none of them goes to the model with the next question.
    EXPECT_EQ(p->rememberedQuestions(), 0);
    EXPECT_EQ(AskThreadStore::load("guid-sample", "C1").size(), storedBefore);
    model.push(modelOk(answer()));
    p->ask(QStringLiteral("top items"));
    idle(*p);
    // The whole request is compared, which rules out a conversation or previous-answer block in
    // front of it.
    EXPECT_EQ(model.requests().back().second,
              QStringLiteral("TODAY=20250716\nFY_START=20250401\nQuestion: top items"));
}

TEST_F(AskTabPanelStateTest, DriftToANewChatOpensTheOtherFamily)
{
    const Json outside{{"intent", "out_of_scope"}, {"out_of_scope_reason", "That is about dues."}};
    model.push(modelOk(answer()));
    model.push(modelOk(outside));
    auto p = panel();
    QString target, question;
    // The panel does not open the other family itself; it emits the target and the question, and
    // the listener has to do the rest.
    QObject::connect(p.get(), &AskTabPanelState::drift, [&](const QString &id, const QString &q) {
        target = id;
        question = q;
    });
    p->ask(QStringLiteral("top customers"));
    idle(*p);
    p->ask(QStringLiteral("which debtors are overdue outstanding ageing"));
    idle(*p);
    ASSERT_EQ(kinds(*p).last(), QStringLiteral("drift"));
    // The entries are question, answer, question, drift, so the card is at index 3.
    p->rowActions()->driftNewChat(3);
    EXPECT_EQ(target, QStringLiteral("C4"));
    EXPECT_EQ(question, QStringLiteral("which debtors are overdue outstanding ageing"));
    // Moving on leaves this conversation empty, with the last question forgotten too.
    EXPECT_TRUE(p->session().entries.empty());
    EXPECT_TRUE(p->session().lastQuestion.isEmpty());
}

TEST_F(AskTabPanelStateTest, ReplayRerunsWithoutTheModel)
{
    auto p = panel();
    QStringList shown;
    QObject::connect(p.get(), &AskTabPanelState::busyChanged, [&] {
        if (p->busy())
            shown << p->statusText();
    });
    // Takes the saved reply in the model's own format, so the rerun starts where the model would
    // have handed over its answer.
    p->historyPage()->replayFromHistory(QStringLiteral("top 10 customers"), answer({{"top_n", 10}}));
    idle(*p);
    EXPECT_EQ(shown, QStringList{QStringLiteral("Working it out…")});
    ASSERT_EQ(kinds(*p), (QStringList{"user", "answer"}));
    EXPECT_EQ(model.calls(), 0);
    EXPECT_TRUE(p->session().entries[1].meta->local);
    // The rerun keeps the saved reply on its entry, unlike an answer reached by tapping an option.
    EXPECT_EQ(p->session().entries[1].knobJson, answer({{"top_n", 10}}));

    // Here `items` is a bare number, which the rerun cannot use. The failure shows as an entry
    // with its reason and a retry.
    p->historyPage()->replayFromHistory(QStringLiteral("bad"),
                                        Json{{"intent", "answer"}, {"knobs", {{"items", 3}}}});
    idle(*p);
    EXPECT_TRUE(p->session().entries.back().text.startsWith(QStringLiteral("Could not rerun this one: ")));
    EXPECT_TRUE(p->session().entries.back().canRetry);
}

TEST_F(AskTabPanelStateTest, ASecondVerdictChangesNothing)
{
    model.push(modelOk(answer()));
    auto p = panel();
    p->ask(QStringLiteral("top customers"));
    idle(*p);
    // One tap is kept in two wordings: the entry and the feedback on the device hold "down", while
    // the telemetry call carries "inaccurate".
    p->rowActions()->recordVerdict(1, QStringLiteral("n"), QStringLiteral("wrong_number"),
                                   QStringLiteral("inaccurate"));
    // The second verdict is the opposite one, so if it were accepted the entry, the sent calls and
    // the stored feedback would all show it.
    p->rowActions()->recordVerdict(1, QString(), QString(), QStringLiteral("helpful"));
    EXPECT_EQ(p->session().entries[1].verdict, QStringLiteral("down"));
    ASSERT_EQ(verdicts().size(), 1u);
    EXPECT_EQ(verdicts()[0]["verdict"], "inaccurate");
    // The feedback is a JSON array held as text in the preferences, with short field names for
    // question and verdict.
    const Json feedback =
        Json::parse(PreferencesStore::instance().text(AskFeedbackStore::kKey).toStdString());
    ASSERT_EQ(feedback.size(), 1u);
    EXPECT_EQ(feedback[0]["q"], "top customers");
    EXPECT_EQ(feedback[0]["v"], "down");
}

TEST_F(AskTabPanelStateTest, TheConversationOutlivesThePanelAndTheSeedIsAskedOnce)
{
    model.push(modelOk(answer()));
    int consumed = 0;
    {
        auto p = std::make_unique<AskTabPanelState>();
        p->setCtx(sampleCtx());
        // The panel is built by hand because the fixture's helper starts it at once, and the seed
        // question has to be set before start.
        AskFamilyAdapter adapter = c1AskAdapter();
        adapter.loadContext = [](RavOzeCtx) -> QCoro::Task<C4PartyUniverse> { co_return sampleUniverse(); };
        p->setAdapter(adapter);
        p->setSeedQuestion(QStringLiteral("top 10 customers"));
        QObject::connect(p.get(), &AskTabPanelState::seedConsumed, [&consumed] { ++consumed; });
        p->start();
        // A second start must not ask the seed again; the count of seedConsumed and the single
        // pair of entries both show that.
        p->start();
        idle(*p);
        EXPECT_EQ(kinds(*p), (QStringList{"user", "answer"}));
    }
    EXPECT_EQ(consumed, 1);
    // The first panel is gone. The conversation belongs to the session kept under company and
    // capability, so a new panel with the same two finds it.
    auto again = panel();
    EXPECT_EQ(kinds(*again), (QStringList{"user", "answer"}));
    askStartFreshThread(QStringLiteral("guid-sample"), QStringLiteral("C1"));
    EXPECT_TRUE(AskSessions::of(askThreadKey("guid-sample", "C1"))->entries.empty());
}

TEST_F(AskTabPanelStateTest, HistoryPairsQuestionsWithReplies)
{
    // The turns share one timestamp, so their order in the history comes from their place in the
    // stored list.
    const auto turn = [](const char *kind, const char *text, const char *title = "", bool knobs = false) {
        AskTurnRecord r;
        r.kind = QLatin1String(kind);
        r.text = QString::fromUtf8(text);
        r.title = QString::fromUtf8(title);
        if (knobs)
            r.knobs = answer();
        r.ts = 1752600000000;
        return r;
    };
    // Five turns make three questions: "first" with a clarification as its reply, "second" with an
    // answer, and "third" with none.
    AskThreadStore::save("guid-sample", "C1",
                         {turn("user", "first"), turn("clarify", "Which?"), turn("user", "second"),
                          turn("answer", "", "Sales by customer · top 10", true), turn("user", "third")});
    auto p = panel();
    QAbstractItemModelTester tester(p->historyPage()->history(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    p->historyPage()->loadHistory();
    // One row for each question, newest first: "third" is row 0 and "first" is row 2.
    ASSERT_EQ(p->historyPage()->history()->rowCount(), 3);
    const auto cell = [&](int row, int role) {
        return p->historyPage()->history()->data(p->historyPage()->history()->index(row), role);
    };
    EXPECT_EQ(cell(0, AskHistoryListModel::QuestionRole).toString(), QStringLiteral("third"));
    EXPECT_EQ(cell(0, AskHistoryListModel::SummaryRole).toString(), QStringLiteral("no reply recorded"));
    EXPECT_EQ(cell(1, AskHistoryListModel::SummaryRole).toString(),
              QStringLiteral("Sales by customer · top 10"));
    // Row 1 can be replayed because its answer was stored with knobs; the clarification in row 2
    // has none.
    EXPECT_TRUE(cell(1, AskHistoryListModel::ReplayableRole).toBool());
    EXPECT_EQ(cell(2, AskHistoryListModel::SummaryRole).toString(), QStringLiteral("needed a clarification"));
    EXPECT_FALSE(cell(2, AskHistoryListModel::ReplayableRole).toBool());

    // A row that cannot be replayed fills the input box; a replayable one reruns.
    p->historyPage()->openHistoryRow(2);
    EXPECT_EQ(p->composer()->inputText(), QStringLiteral("first"));
    p->historyPage()->openHistoryRow(1);
    idle(*p);
    // The conversation holds just the rerun question and its answer; the five stored turns were
    // not added to it.
    EXPECT_EQ(kinds(*p), (QStringList{"user", "answer"}));
    EXPECT_EQ(model.calls(), 0);

    // Clearing the history also empties the conversation on screen.
    p->historyPage()->clearAllHistory();
    EXPECT_EQ(p->historyPage()->history()->rowCount(), 0);
    EXPECT_TRUE(p->session().entries.empty());
}

TEST(AskDayLabel, CountsCalendarDays)
{
    // Builds the moment in local time, because the labels follow the calendar of the device.
    const auto at = [](int y, int m, int d, int h) {
        return QDateTime(QDate(y, m, d), QTime(h, 0)).toMSecsSinceEpoch();
    };
    // Now is midnight, the hardest moment for day counting: 23:00 on 9 March is one hour ago and
    // still Yesterday. Noon on 3 March is six and a half days back but seven calendar days, and
    // gets a written date.
    const qint64 now = at(2026, 3, 10, 0);
    EXPECT_EQ(askDayLabel(at(2026, 3, 10, 0), now), QStringLiteral("Today"));
    EXPECT_EQ(askDayLabel(at(2026, 3, 9, 23), now), QStringLiteral("Yesterday"));
    EXPECT_EQ(askDayLabel(at(2026, 3, 3, 12), now), QStringLiteral("3 Mar 2026"));
}

} // namespace zuvo::test
