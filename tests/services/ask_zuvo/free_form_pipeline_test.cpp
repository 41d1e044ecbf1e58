// One question's road against model-sim: what is sent (prompts, blocks, limits), how each reply is
// routed, the one self-correction repeat, the "Did you mean" offer and the console lines.

#include "free_form_pipeline_fixture.h"
#include "rav_oze/free_form/ask_zuvo_prompt_blocks.h"
#include "support/log_capture.h"

namespace zuvo::free_form::pipeline_test {
namespace {

class FreeFormPipeline : public FreeFormPipelineTest
{
};

TEST_F(FreeFormPipeline, AFirstQuestionSendsOnlyTheQuestionAndGetsAnAnswer)
{
    script({rule(kSqlPrompt, "top parties", queryReply("SELECT 1 AS n WHERE g = :company_guid"))});
    ask(QStringLiteral("top parties"));
    const std::vector<Json> sent = calls();
    ASSERT_EQ(sent.size(), 1u);
    // Equality, not a search: with no earlier turns there must be no conversation or
    // previous-answer block around the question.
    EXPECT_EQ(userText(sent[0]), QStringLiteral("top parties"));
    EXPECT_EQ(sent[0]["max_tokens"], 16384);
    EXPECT_DOUBLE_EQ(sent[0]["temperature"].get<double>(), 0.2);
    EXPECT_EQ(sent[0]["model"], "gemini-2.5-flash");
    const QString system = systemText(sent[0]);
    EXPECT_TRUE(system.startsWith(QString::fromUtf8(kSqlPrompt)));
    EXPECT_TRUE(system.contains(QLatin1String("- TODAY = 20250331\n")));
    // On 31 March 2025 the year that began on 1 April 2024 is still running, so the last completed
    // one ends in March 2024.
    EXPECT_TRUE(
        system.contains(QLatin1String("CURRENT (in-progress) FINANCIAL YEAR = 20240401 .. 20250331")));
    EXPECT_TRUE(system.contains(QLatin1String("LAST COMPLETED FINANCIAL YEAR = 20230401 .. 20240331")));

    // The user's own message and the answer. ASSERT, because the checks that follow read the last
    // message.
    ASSERT_EQ(sink.messages.size(), 2u);
    const AskZuvoMsg &answer = last();
    EXPECT_EQ(answer.role, AskZuvoRole::answer);
    EXPECT_EQ(answer.rows, books->rows);
    EXPECT_EQ(answer.ui->format, QStringLiteral("bar"));
    EXPECT_EQ(answer.assumptions, QStringList{QStringLiteral("Model default.")});
    EXPECT_EQ(answer.related, QStringList{QStringLiteral("Next question?")});
    EXPECT_EQ(answer.question, QStringLiteral("top parties"));
    ASSERT_EQ(books->calls.size(), 1u);
    // The named bind became one positional argument holding the pipeline's company, although the
    // reply said "PLACEHOLDER".
    EXPECT_EQ(books->calls[0].args, Json::array({"GUID-1"}));
}

TEST_F(FreeFormPipeline, OnTheFirstOfAprilTheNewYearHasBegun)
{
    // Moved after the pipeline was built, so the context has to read the clock each time. Five
    // minutes past midnight is enough to start the new year.
    clock->setNow(QDateTime(QDate(2025, 4, 1), QTime(0, 5)));
    EXPECT_TRUE(pipeline->_runtimeContext().contains(
        QLatin1String("CURRENT (in-progress) FINANCIAL YEAR = 20250401 .. 20260331")));
    // The leading blank line separates the block from the prompt it is appended to.
    EXPECT_TRUE(pipeline->_runtimeContext().startsWith(QLatin1String("\n\nRUNTIME CONTEXT")));
}

TEST_F(FreeFormPipeline, AFailedRunIsRepeatedOnceThenDidYouMeanIsOffered)
{
    // The offer's rule stands first because its text quotes the question, so "by region" would
    // match it as well.
    script({rule(kSqlPrompt, "^The user asked: ",
                 Json::parse(R"({"needs_clarification": true, "clarification": {"question": "Did you mean:",
                     "options": [{"id": "a", "label": "Top 10 debtors"}, {"id": "b", "label": "Top 10 expenses"}]}})")),
            rule(kSqlPrompt, "by region", queryReply("SELECT no_such_column FROM vouchers"))});
    ask(QStringLiteral("sales by region"));
    const std::vector<Json> sent = calls();
    // The question, one repeat after the failure, and the offer once the repeat has failed too.
    ASSERT_EQ(sent.size(), 3u);
    // The repeat keeps the question at the front and quotes the database error, so the model knows
    // what to avoid.
    EXPECT_TRUE(userText(sent[1]).startsWith(QStringLiteral(
        "sales by region\n\nSELF-CORRECTION: your previous SQL FAILED with this database error: "
        "Query failed: ApiException(400, query_failed, The query could not run (SQLSTATE "
        "42703).). Return corrected read-only PostgreSQL that avoids this exact error.")))
        << userText(sent[1]).toStdString();
    // The offer asks for a few short options and has a quarter of the 16384 tokens a query gets.
    EXPECT_EQ(sent[2]["max_tokens"], 4096);
    EXPECT_TRUE(userText(sent[2]).startsWith(
        QStringLiteral("The user asked: \"sales by region\". We could not run")));
    EXPECT_TRUE(systemText(sent[2]).startsWith(QString::fromUtf8(kSqlPrompt)));
    const AskZuvoMsg &offer = last();
    EXPECT_EQ(offer.role, AskZuvoRole::clarification);
    EXPECT_EQ(offer.text, QStringLiteral("Sorry, I could not answer that. Did you mean:"));
    // Set on an offer, so its labels are complete questions that can be asked as they stand; a
    // clarification from the model does not set it.
    EXPECT_TRUE(offer.sendDirect);
    EXPECT_EQ(offer.options,
              (std::vector<AskZuvoOption>{{QStringLiteral("a"), QStringLiteral("Top 10 debtors")},
                                          {QStringLiteral("b"), QStringLiteral("Top 10 expenses")}}));
}

TEST_F(FreeFormPipeline, AHealRuleOfTheStandInAnswersOnlyTheRepeat)
{
    // The rule with the heal text has to come before the plain one for the same question, or the
    // plain one would answer the repeat and fail again.
    script({rule(kSqlPrompt, "by region", queryReply("SELECT 'healed' AS x"), "SQLSTATE 42703"),
            rule(kSqlPrompt, "by region", queryReply("SELECT no_such_column FROM vouchers")),
            rule(kSqlPrompt, "^first$", queryReply("SELECT 1"))});
    // Asked first so that the next question has a conversation and a previous answer in front of
    // it.
    ask(QStringLiteral("first"));
    ask(QStringLiteral("sales by region"));
    const std::vector<Json> sent = calls();
    ASSERT_EQ(sent.size(), 3u);
    // The question paragraph comes after the conversation and previous-answer blocks.
    EXPECT_TRUE(userText(sent[1]).startsWith(QLatin1String("CONVERSATION SO FAR")));
    EXPECT_EQ(last().role, AskZuvoRole::answer);
    EXPECT_EQ(last().decoded->sql, QStringLiteral("SELECT 'healed' AS x"));
    const Json recorded = sim->requests();
    // Rules are numbered from 1 in script order. The first try of the second question gets the
    // plain rule, and its repeat gets the heal rule.
    EXPECT_EQ(recorded[1]["rule"], "#2");
    EXPECT_EQ(recorded[2]["rule"], "#1");
}

TEST_F(FreeFormPipeline, WithTheProviderDownAtTheOfferTheFixedSuggestionsCome)
{
    script({rule(kSqlPrompt, "by region", queryReply("SELECT no_such_column FROM vouchers"))});
    int failures = 0;
    books->onFailure = [&] {
        // The second failure is that of the repeat, so the fault hits the third call, the offer.
        // Set any earlier, it would stop the question itself.
        if (++failures == 2)
            sim->fault(Json{{"status", 503}});
    };
    ask(QStringLiteral("sales by region"));
    // The call that met the fault is recorded as well.
    EXPECT_EQ(calls().size(), 3u);
    const AskZuvoMsg &offer = last();
    EXPECT_EQ(offer.text, QStringLiteral("Sorry, I could not answer that. Try one of these:"));
    EXPECT_TRUE(offer.sendDirect);
    EXPECT_EQ(offer.options, AskZuvoPipeline::fixedSuggestions());
    EXPECT_EQ(offer.options.front().label, QStringLiteral("Show me the Profit & Loss"));
}

TEST_F(FreeFormPipeline, OptionsFromRelatedQuestionsWhenTheOfferHasNone)
{
    // The offer is answered with a query instead of options. Its related questions are then used,
    // each serving as both id and label.
    script({rule(kSqlPrompt,
                 "^The user asked: ", Json::parse(R"({"sql": "SELECT 1", "related": ["Total sales?"]})")),
            rule(kSqlPrompt, "gibberish", Json::parse(R"({"sql": "", "error": "Cannot map this."})"))});
    ask(QStringLiteral("gibberish"));
    EXPECT_EQ(last().options,
              (std::vector<AskZuvoOption>{{QStringLiteral("Total sales?"), QStringLiteral("Total sales?")}}));
}

TEST_F(FreeFormPipeline, RouteStockAsksAgainWithTheStockPromptOnly)
{
    const Json stockReply =
        Json::parse(R"({"stock": {"mode": "closing", "group_by": "godown", "title": "By godown"},
        "binds": {"company_guid": "PLACEHOLDER"}, "error": ""})");
    // The marker arrives as an error text with empty SQL, but it must send the question to the
    // stock prompt and not count as a failure.
    script({rule(kSqlPrompt, "closing stock", Json::parse(R"({"sql": "", "error": "__ROUTE_STOCK__"})")),
            rule(kStockPrompt, "closing stock", stockReply)});
    ask(QStringLiteral("godown wise closing stock"));
    const std::vector<Json> sent = calls();
    // One call for each prompt, with no repeat and no offer.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_TRUE(systemText(sent[1]).startsWith(QString::fromUtf8(kStockPrompt)));
    EXPECT_TRUE(systemText(sent[1]).contains(QLatin1String("RUNTIME CONTEXT")));
    ASSERT_EQ(stockRequests.size(), 1u);
    EXPECT_EQ(stockRequests[0].stock->groupBy, QStringLiteral("godown"));
    EXPECT_EQ(stockGuids[0], QStringLiteral("GUID-1"));
    EXPECT_EQ(last().role, AskZuvoRole::answer);
    // The stock run gets the request itself; the SQL read-query is not involved.
    EXPECT_TRUE(books->calls.empty());
}

TEST_F(FreeFormPipeline, TheStockLaneNeverRoutesAgain)
{
    script({rule(kSqlPrompt, "^The user asked: ", Json::parse(R"({"needs_clarification": true,
                 "clarification": {"question": "Did you mean:", "options": [{"id": "x", "label": "Closing stock"}]}})")),
            rule(kSqlPrompt, "stock", Json::parse(R"({"error": "__ROUTE_STOCK__"})")),
            rule(kStockPrompt, "stock", Json::parse(R"({"error": "__ROUTE_STOCK__"})"))});
    ask(QStringLiteral("stock value"));
    const std::vector<Json> sent = calls();
    // The SQL prompt, the stock prompt and then straight to the offer, without a self-correction
    // repeat.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_TRUE(userText(sent[2]).startsWith(QLatin1String("The user asked: ")));
    EXPECT_EQ(last().text, QStringLiteral("Sorry, I could not answer that. Did you mean:"));
}

TEST_F(FreeFormPipeline, AFailingStockRunEndsInTheFifthCall)
{
    stockError = QStringLiteral("Stock valuation failed: no items");
    // The offer's reply has options but no question, which shows that "Did you mean:" in the
    // message does not depend on the model.
    script({rule(kSqlPrompt, "^The user asked: ", Json::parse(R"({"needs_clarification": true,
                 "clarification": {"options": [{"id": "x", "label": "Total sales"}]}})")),
            rule(kSqlPrompt, "stock", Json::parse(R"({"error": "__ROUTE_STOCK__"})")),
            rule(kStockPrompt, "stock", Json::parse(R"({"stock": {"mode": "closing"}})"))});
    ask(QStringLiteral("stock value"));
    const std::vector<Json> sent = calls();
    // SQL prompt and stock prompt, both again after the stock run failed, then the offer. This is
    // the longest road in these tests.
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_TRUE(systemText(sent[2]).startsWith(QString::fromUtf8(kSqlPrompt)));
    // The repeat starts over at the SQL prompt, with the stock run's error in the place of a
    // database error.
    EXPECT_TRUE(
        userText(sent[2]).contains(QLatin1String("SELF-CORRECTION: your previous SQL FAILED with this "
                                                 "database error: Stock valuation failed: no items.")));
    EXPECT_TRUE(systemText(sent[3]).startsWith(QString::fromUtf8(kStockPrompt)));
    // The stock prompt gets the question without the correction, even on the repeat.
    EXPECT_FALSE(userText(sent[3]).contains(QLatin1String("SELF-CORRECTION")));
    EXPECT_EQ(sent[4]["max_tokens"], 4096);
    // Routed afresh on the repeat, so the stock run was tried twice.
    EXPECT_EQ(stockRequests.size(), 2u);
    EXPECT_EQ(last().text, QStringLiteral("Sorry, I could not answer that. Did you mean:"));
}

TEST_F(FreeFormPipeline, TheNextQuestionCarriesTheConversationAndTheAnswerOnScreen)
{
    // A pattern is held against the question paragraph alone. "first" also occurs in the
    // conversation block of the later calls, and must not bring back the first reply.
    script(
        {rule(kSqlPrompt, "first",
              queryReply("SELECT 1 WHERE g = :company_guid", Json::object(), Json::array(), "Top")),
         rule(kSqlPrompt, "second", queryReply("SELECT 2 WHERE l = :ledger_1", Json{{"ledger_1", "Acme"}})),
         rule(kSqlPrompt, "third", queryReply("SELECT 3"))});
    // The amount column sorts before the party, one party has outer blanks and one is empty, all
    // of which the row digest has to cope with.
    books->rows = Json::parse(
        R"([{"Amount": 1, "Party": " Acme "}, {"Amount": 2, "Party": ""}, {"Amount": 3, "Party": "Zed"}])");
    ask(QStringLiteral("first"));
    ask(QStringLiteral("second"));
    ask(QStringLiteral("third"));
    const std::vector<Json> sent = calls();
    ASSERT_EQ(sent.size(), 3u);
    // Compared in full, since the model depends on this wording and order. Row 2 has no label and
    // is left out, but Zed keeps number 3, so a reference to "the third" still fits the screen.
    // There is no binds line, as the company was the sole bind.
    EXPECT_EQ(
        userText(sent[1]),
        QStringLiteral("CONVERSATION SO FAR (the last 1 question on this chat, oldest first, for resolving "
                       "references like \"what about last month\" or a bare party name; the NEW question "
                       "below is the only ask):\nQ: first\nA: answered with \"Top\"\n\n"
                       "PREVIOUS ANSWER (already on the user's screen; use ONLY when the new question "
                       "modifies it):\ntitle: Top\nsql: SELECT 1 WHERE g = :company_guid\n"
                       "rows: 1 Acme · 3 Zed\n\nsecond"));
    // The company's bind is left out here, so neither its guid nor the placeholder goes back to
    // the model.
    EXPECT_TRUE(userText(sent[2]).contains(QLatin1String("binds: {\"ledger_1\":\"Acme\"}\n")));
    EXPECT_TRUE(userText(sent[2]).contains(QLatin1String("the last 2 questions")));
}

TEST_F(FreeFormPipeline, AfterAStockAnswerNoPreviousAnswerIsSent)
{
    script({rule(kSqlPrompt, "stock", Json::parse(R"({"error": "__ROUTE_STOCK__"})")),
            rule(kStockPrompt, "stock", Json::parse(R"({"stock": {"title": "Stock"}})")),
            rule(kSqlPrompt, "sales", queryReply("SELECT 1"))});
    ask(QStringLiteral("stock value"));
    ask(QStringLiteral("sales"));
    const QString sent = userText(calls().back());
    EXPECT_TRUE(sent.contains(QLatin1String("CONVERSATION SO FAR")));
    EXPECT_FALSE(sent.contains(QLatin1String("PREVIOUS ANSWER")));
}

TEST_F(FreeFormPipeline, AClarificationAndAModelFailureAreMessages)
{
    script({rule(kSqlPrompt, "outstanding", Json::parse(R"({"needs_clarification": true, "clarification":
                 {"question": "Did you mean:", "options": [{"id": "d", "label": "Debtors outstanding"}]}})"))});
    ask(QStringLiteral("outstanding"));
    EXPECT_EQ(last().role, AskZuvoRole::clarification);
    // The model's own question is about what the user meant, so a pick is not marked to be sent as
    // a question by itself.
    EXPECT_FALSE(last().sendDirect);
    EXPECT_EQ(last().options.size(), 1u);

    // Applied after the first question, so the same text now meets a refused call. The user sees a
    // general sentence, and the status is not shown.
    sim->fault(Json{{"status", 429}});
    ask(QStringLiteral("outstanding"));
    EXPECT_EQ(last().role, AskZuvoRole::error);
    EXPECT_EQ(last().text,
              QStringLiteral("Sorry, I couldn\u2019t get an answer right now. Please try again."));
}

TEST_F(FreeFormPipeline, AnEntityPickRunsWithoutAskingAgainOrAsksTheModelForAnotherTable)
{
    // The same name in two tables makes the resolver ask. Option 0 is then the ledger and option 1
    // the voucher type.
    books->catalogs = {{QStringLiteral("ledgers"), {QStringLiteral("Sales")}},
                       {QStringLiteral("voucher_types"), {QStringLiteral("Sales")}}};
    // The rule for the note comes first, as the text sent after a pick still contains "total of
    // sales".
    script({rule(kSqlPrompt, "Note: \"sales\" is the voucher type", queryReply("SELECT 9")),
            rule(kSqlPrompt, "total of sales",
                 queryReply("SELECT SUM(x) FROM l WHERE name = :ledger_1", Json{{"ledger_1", "sales"}},
                            Json::parse(R"([{"type": "ledger", "raw": "sales", "bind": "ledger_1"}])")))});
    ask(QStringLiteral("total of sales"));
    // A copy, because the messages appended by the pick could move the vector that last() refers
    // into.
    const AskZuvoMsg asked = last();
    ASSERT_TRUE(asked.bindName);
    EXPECT_EQ(asked.text,
              QStringLiteral("I found a few possible matches for \"sales\". Which one did you mean?"));
    ASSERT_TRUE(pipeline->pendingEntityQuestion());

    zuvo::waitFor(
        pipeline->_onEntityPick(*asked.bindName, asked.catalog, asked.rawName, asked.options[0].id));
    // The pick uses up the pending question, so it can be answered once.
    EXPECT_FALSE(pipeline->pendingEntityQuestion());
    // The pick is shown as the user's own message, just before the answer.
    EXPECT_EQ(sink.messages[sink.messages.size() - 2].text, QStringLiteral("Sales"));
    EXPECT_EQ(last().role, AskZuvoRole::answer);
    // The SQL names just :ledger_1, so the company's bind is not passed, and "sales" has become
    // the stored "Sales".
    EXPECT_EQ(books->calls.back().args, Json::array({"Sales"}));
    EXPECT_EQ(calls().size(), 1u) << "a pick in the same catalogue asks the model nothing";

    ask(QStringLiteral("total of sales"));
    const AskZuvoMsg again = last();
    // The query was written for ledgers, so naming a voucher type cannot be cured by another bind
    // value; the model has to build a new query.
    zuvo::waitFor(
        pipeline->_onEntityPick(*again.bindName, again.catalog, again.rawName, again.options[1].id));
    const std::vector<Json> sent = calls();
    // One call for each of the two questions and one for the second pick.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_TRUE(userText(sent[2]).endsWith(QStringLiteral(
        "total of sales\n(Note: \"sales\" is the voucher type named \"Sales\". Build the query for that.)")));
    EXPECT_EQ(last().role, AskZuvoRole::answer);
    // Without a pending question a pick does nothing.
    const size_t before = sink.messages.size();
    // The same option as the first pick, but nothing is pending any more: no message and no run
    // may follow.
    zuvo::waitFor(
        pipeline->_onEntityPick(*again.bindName, again.catalog, again.rawName, again.options[0].id));
    EXPECT_EQ(sink.messages.size(), before);
}

TEST_F(FreeFormPipeline, NoConsoleLineHoldsTheKey)
{
    script({rule(kSqlPrompt, "works", queryReply("SELECT 1")),
            rule(kSqlPrompt, "fails", queryReply("SELECT no_such_column"))});
    // Must exist before the first question, or the lines of that question would be missed.
    zuvo::test::LogCapture log;
    ask(QStringLiteral("works"));
    ask(QStringLiteral("fails"));
    // A refused key is the likeliest moment for the key to end up in a log line, so that road is
    // covered too.
    sim->fault(Json{{"status", 401}});
    ask(QStringLiteral("works"));
    // These three make sure that the lines were captured at all; over an empty log the loop below
    // would pass without checking anything.
    ASSERT_TRUE(log.lines.filter(QStringLiteral("[ASK ZUVO][MODEL FAIL] result=")).size() >= 1);
    ASSERT_TRUE(log.lines.filter(QStringLiteral("[ASK ZUVO][RUN FAIL] error=")).size() >= 1);
    ASSERT_TRUE(log.lines.filter(QStringLiteral("[ASK ZUVO][RAW] modelText=")).size() >= 1);
    for (const QString &line : log.lines)
        EXPECT_FALSE(line.contains(sim->key())) << line.toStdString();
}

} // namespace
} // namespace zuvo::free_form::pipeline_test

namespace zuvo::free_form::pipeline_test {
namespace {

// Builds an answer message without a pipeline. It has SQL by default, so a test for a stock answer
// has to clear it.
AskZuvoMsg answerOf(const char *rows, std::optional<QString> x, QStringList valueColumns)
{
    AskZuvoUiSpec ui;
    ui.x = std::move(x);
    ui.valueColumns = std::move(valueColumns);
    AskZuvoDecoded d;
    d.sql = QStringLiteral("SELECT 1");
    return AskZuvoMsg::answer(Json::parse(rows), ui, {}, d, QStringLiteral("q"), {});
}

TEST(FreeFormPipelineBlocks, RowDigestLabelsAndNumbering)
{
    // The x column when the rows have it.
    EXPECT_EQ(
        AskZuvoPromptBlocks::_rowDigest(answerOf(
            R"([{"Amount": 1, "Party": "A"}, {"Amount": 2, "Party": " "}, {"Amount": 3, "Party": "C"}])",
            QStringLiteral("Party"), {QStringLiteral("Amount")})),
        QStringLiteral("1 A · 3 C"));
    // An x the rows lack: the first column that is not a value column.
    EXPECT_EQ(AskZuvoPromptBlocks::_rowDigest(answerOf(R"([{"Amount": 1, "Ledger": "L", "Group": "G"}])",
                                                       QStringLiteral("Month"), {QStringLiteral("Amount")})),
              QStringLiteral("1 L"));
    // Every column a value column: the first one.
    EXPECT_EQ(AskZuvoPromptBlocks::_rowDigest(
                  answerOf(R"([{"Amount": 7}])", std::nullopt, {QStringLiteral("Amount")})),
              QStringLiteral("1 7"));
    // A row without columns has no label to offer, so the digest is empty and does not hold a bare
    // number.
    EXPECT_EQ(AskZuvoPromptBlocks::_rowDigest(answerOf(R"([{}])", std::nullopt, {})), QString());
    EXPECT_EQ(AskZuvoPromptBlocks::_rowDigest(answerOf(R"([])", std::nullopt, {})), QString());
    // Only the first twelve rows count.
    Json many = Json::array();
    // Fourteen rows, two over the limit. With no x and no value columns the label is the first
    // column, P.
    for (int i = 1; i <= 14; ++i)
        many.push_back(Json{{"P", "p" + std::to_string(i)}});
    EXPECT_TRUE(AskZuvoPromptBlocks::_rowDigest(answerOf(many.dump().c_str(), std::nullopt, {}))
                    .endsWith(QLatin1String("12 p12")));
}

TEST(FreeFormPipelineBlocks, PriorTurnsLeaveOutTheQuestionBeingAsked)
{
    std::vector<AskZuvoMsg> messages = {AskZuvoMsg::user(QStringLiteral("a")),
                                        AskZuvoMsg::error(QStringLiteral("e")),
                                        AskZuvoMsg::user(QStringLiteral("b"))};
    // The last message is the user's, so it is the question being asked and is left out: "a" and
    // the error remain.
    EXPECT_EQ(AskZuvoPromptBlocks::_priorTurns(messages).size(), 2u);
    EXPECT_TRUE(AskZuvoPromptBlocks::_priorTurns({AskZuvoMsg::user(QStringLiteral("a"))}).empty());
    messages.pop_back();
    // With the last message an error, there is no open question and both messages count as earlier
    // turns.
    EXPECT_EQ(AskZuvoPromptBlocks::_priorTurns(messages).size(), 2u);
    // A stock answer carries no SQL, so no previous-answer block.
    AskZuvoMsg stock = answerOf(R"([{"Item": "Rod"}])", std::nullopt, {});
    // Turns the ordinary answer into what a stock run leaves behind: rows on screen and an empty
    // SQL.
    stock.decoded->sql.clear();
    EXPECT_EQ(AskZuvoPromptBlocks::_previousAnswerBlock({AskZuvoMsg::user(QStringLiteral("s")), stock}),
              QString());
}

} // namespace
} // namespace zuvo::free_form::pipeline_test
