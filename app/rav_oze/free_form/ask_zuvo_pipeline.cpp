/*
 * Runs a free-form question from model prompt to chat message. _runPipeline asks the model and
 * decodes its reply, then _resolveAndRun settles names and runs the query or the stock
 * computation. A failed run goes back to the model once with the error, and a second failure ends
 * in _offerOptions. When a name is unclear, the request waits in m_pending until _onEntityPick
 * resumes it. Every message goes through add, and that history feeds the later prompts.
 */
#include "rav_oze/free_form/ask_zuvo_pipeline.h"

#include "rav_oze/free_form/ask_zuvo_prompt_blocks.h"
#include "services/ai/gemini_service.h"
#include "services/ask_zuvo/ask_zuvo_response_decoder.h"
#include "utils/clock.h"
#include "utils/log.h"

namespace zuvo::free_form {

namespace {

void line(const QString &text)
{
    log::line(QStringLiteral("[ASK ZUVO]") + text);
}

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// The replace handler matters: with the default one, dump throws on invalid UTF-8, and a log line
// would then break the answer.
QString compact(const Json &value)
{
    return QString::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

} // namespace

// The runner and the resolver are given the same read function, so names are looked up through the
// same route as the queries.
AskZuvoPipeline::AskZuvoPipeline(AskZuvoSink &sink, AskZuvoStockRun stockRun, AskZuvoReadQuery readQuery)
    : m_sink(sink), m_stockRun(std::move(stockRun)), m_runner(readQuery), m_resolver(readQuery)
{
}

// The last resort when the model offers nothing. Each label must make sense as a full question,
// since these are shown with sendDirect on.
std::vector<AskZuvoOption> AskZuvoPipeline::fixedSuggestions()
{
    return {{QStringLiteral("pl"), QStringLiteral("Show me the Profit & Loss")},
            {QStringLiteral("sales"), QStringLiteral("Total sales this financial year")},
            {QStringLiteral("debtors"), QStringLiteral("Top 10 debtors")},
            {QStringLiteral("exp"), QStringLiteral("Top 10 expenses")}};
}

// The message is stored before the sink hears of it, so the history already holds whatever the
// sink is showing.
void AskZuvoPipeline::add(AskZuvoMsg message)
{
    m_messages.push_back(message);
    m_sink.append(m_messages.back());
}

QString AskZuvoPipeline::_runtimeContext() const
{
    return AskZuvoPromptBlocks::_runtimeContext(Clock::instance().now());
}

QCoro::Task<Json> AskZuvoPipeline::askModel(int maxTokens, QString system, QString user) const
{
    // Made afresh for each call, so a key or address changed meanwhile is the one used.
    const GeminiService client = GeminiService::fromSettings();
    // The client is a local of this coroutine and so stays alive until the awaited call has
    // finished.
    auto call = client.generateText(maxTokens, std::move(system), std::move(user));
    Json result = co_await std::move(call);
    co_return result;
}

// One round with the model. forceStock selects the stock prompt and decoder, healContext carries
// the error of a failed run, and repeat records that the one correction has been used.
QCoro::Task<> AskZuvoPipeline::_runPipeline(QString question, bool forceStock,
                                            std::optional<QString> healContext, bool repeat)
{
    // A correction round counts as a repeat by itself. The flag is passed on as healed, which is
    // what stops a query that keeps failing from going round for ever.
    repeat = repeat || healContext.has_value();
    const std::vector<AskZuvoMsg> prior = AskZuvoPromptBlocks::_priorTurns(m_messages);
    const QString conversation = AskZuvoPromptBlocks::_conversationBlock(prior);
    // The stock prompt goes without the previous answer, though it still gets the conversation.
    const QString previous = forceStock ? QString() : AskZuvoPromptBlocks::_previousAnswerBlock(prior);
    const QString system =
        (forceStock ? AskZuvoPromptBlocks::stockPrompt() : AskZuvoPromptBlocks::sqlPrompt()) +
        _runtimeContext();
    QStringList parts;
    if (!conversation.isEmpty())
        parts << conversation;
    if (!previous.isEmpty())
        parts << previous;
    // The question follows its context, and the error text comes last, so the model reads what to
    // correct after what was asked.
    parts << question;
    if (healContext)
        parts << QLatin1Char('\n') + *healContext;
    auto asking = askModel(kQuestionTokens, system, parts.join(QLatin1Char('\n')));
    const Json result = co_await std::move(asking);
    // A missing success field counts as failure. The user gets a plain sentence and the details go
    // to the log; no correction is tried, as there is no query to correct.
    if (!result.value("success", false)) {
        line(QStringLiteral("[MODEL FAIL] question=") + quoted(question) + QStringLiteral(" stock=") +
             boolText(forceStock));
        line(QStringLiteral("[MODEL FAIL] result=") + compact(result));
        add(AskZuvoMsg::error(
            QStringLiteral("Sorry, I couldn\u2019t get an answer right now. Please try again.")));
        co_return;
    }
    const QString text = textOf(result, "text");
    line(QStringLiteral("[RAW] question=") + quoted(question) + QStringLiteral(" stock=") +
         boolText(forceStock));
    line(QStringLiteral("[RAW] modelText=") + text);
    const AskZuvoDecoded decoded =
        forceStock ? AskZuvoResponseDecoder::decodeStock(text) : AskZuvoResponseDecoder::decode(text);
    switch (decoded.kind) {
    case AskZuvoKind::query:
    case AskZuvoKind::stock: {
        auto running = _resolveAndRun(decoded, question, repeat);
        co_await std::move(running);
        co_return;
    }
    case AskZuvoKind::error:
        // The SQL prompt can answer with this marker to hand the question to the stock prompt. The
        // rerun sets forceStock, which makes this test false, so the handover happens once at
        // most. repeat is carried along so that it doesn't earn a fresh correction.
        if (!forceStock && decoded.error.contains(QLatin1String("__ROUTE_STOCK__"))) {
            auto rerouted = _runPipeline(question, true, std::nullopt, repeat);
            co_await std::move(rerouted);
            co_return;
        }
        line(QStringLiteral("[MODEL ERROR] question=") + quoted(question));
        line(QStringLiteral("[MODEL ERROR] reason=") + decoded.error);
        {
            auto offering = _offerOptions(question);
            co_await std::move(offering);
        }
        co_return;
    case AskZuvoKind::clarification:
        add(AskZuvoMsg::clarification(decoded.clarificationQuestion, decoded.options));
        co_return;
    }
}

// Settles the names in a decoded request, runs it and adds the answer. healed says that a failure
// should now lead to suggestions instead of another correction.
QCoro::Task<> AskZuvoPipeline::_resolveAndRun(AskZuvoDecoded decoded, std::optional<QString> question,
                                              bool healed, QString settledBind)
{
    const QString asked = question.value_or(m_lastQuestion);
    const QString guid = m_companyGuid.value_or(QString());
    auto resolving = m_resolver.resolve(std::move(decoded), guid, settledBind);
    EntityResolution resolution = co_await std::move(resolving);
    if (resolution.kind == EntityResolutionKind::clarify) {
        // The half-settled request must be kept before the question is shown, because
        // _onEntityPick does nothing without it.
        m_pending = resolution.decoded;
        add(AskZuvoMsg::entityClarification(resolution.question, resolution.options, resolution.bindName,
                                            resolution.catalogKey, resolution.rawName));
        co_return;
    }
    const AskZuvoDecoded &request = resolution.decoded;
    AskZuvoResult result;
    // Stock figures come from the supplied callback; other requests go to the query runner. Both
    // return the same result type, so the handling below is shared.
    if (request.kind == AskZuvoKind::stock) {
        auto computing = m_stockRun(request, guid);
        result = co_await std::move(computing);
    } else {
        auto running = m_runner.run(request, guid);
        result = co_await std::move(running);
    }
    if (!result.error) {
        // Assumptions reported by the run take the place of the model's own, which are used if the
        // run gives none.
        const QStringList assumptions =
            result.assumptions.isEmpty() ? request.assumptions : result.assumptions;
        add(AskZuvoMsg::answer(result.rows, result.ui, assumptions, request, m_lastQuestion,
                               request.related));
        co_return;
    }
    logRunFailure(request, *result.error);
    if (healed) {
        auto offering = _offerOptions(asked);
        co_await std::move(offering);
        co_return;
    }
    // The retry starts from the SQL prompt even after a failed stock run; the model may route it
    // to stock again. Passing the error sets repeat, so a second failure takes the branch above.
    auto repeating = _runPipeline(asked, false, AskZuvoPromptBlocks::selfCorrection(*result.error));
    co_await std::move(repeating);
}

void AskZuvoPipeline::logRunFailure(const AskZuvoDecoded &decoded, const QString &error) const
{
    line(QStringLiteral("[RUN FAIL] question=") + quoted(m_lastQuestion));
    line(QStringLiteral("[RUN FAIL] kind=") + kindName(decoded.kind));
    line(QStringLiteral("[RUN FAIL] sql=") + decoded.sql);
    line(QStringLiteral("[RUN FAIL] binds=") + compact(decoded.binds));
    line(QStringLiteral("[RUN FAIL] error=") + error);
}

// Asks the model for nearby questions and always ends with a clarification, from the model if
// possible and otherwise from the fixed list.
QCoro::Task<> AskZuvoPipeline::_offerOptions(QString question)
{
    std::vector<AskZuvoOption> suggestions;
    try {
        const QString system = AskZuvoPromptBlocks::sqlPrompt() + _runtimeContext();
        auto asking = askModel(kOptionsTokens, system, AskZuvoPromptBlocks::optionsRequest(question));
        const Json result = co_await std::move(asking);
        if (result.value("success", false)) {
            const AskZuvoDecoded decoded = AskZuvoResponseDecoder::decode(textOf(result, "text"));
            // Ready-made options win; without them, each related question serves as both id and
            // label.
            if (!decoded.options.empty())
                suggestions = decoded.options;
            else
                for (const QString &related : decoded.related)
                    suggestions.push_back({related, related});
        } else {
            line(QStringLiteral("[MODEL FAIL] question=") + quoted(question) +
                 QStringLiteral(" stock=false"));
            line(QStringLiteral("[MODEL FAIL] result=") + compact(result));
        }
    } catch (const std::exception &e) {
        line(QStringLiteral("[MODEL FAIL] options request: ") + log::redactedWhat(e));
        // A failure partway must not leave half a list, and an empty one leads to the fixed
        // suggestions below. Standard exceptions stop here, so a failed request still gives the
        // user something to choose.
        suggestions.clear();
    }
    if (!suggestions.empty()) {
        add(AskZuvoMsg::clarification(QStringLiteral("Sorry, I could not answer that. Did you mean:"),
                                      suggestions, true));
        co_return;
    }
    add(AskZuvoMsg::clarification(QStringLiteral("Sorry, I could not answer that. Try one of these:"),
                                  fixedSuggestions(), true));
}

QCoro::Task<> AskZuvoPipeline::_onEntityPick(QString bindName, QString catalog, QString rawName,
                                             QString optionId)
{
    // With nothing waiting, a pick is ignored, for example a second tap on an option already used.
    if (!m_pending)
        co_return;
    // Copied out before the reset, which frees the slot for a new clarification that the resumed
    // run may raise.
    const AskZuvoDecoded pending = *m_pending;
    m_pending.reset();
    // An option id may be a catalog and a name joined by the separator. The split is at the first
    // one, so later ones stay in the name. Without a separator the whole id is the name, in the
    // catalog that was asked about.
    const qsizetype separator = optionId.indexOf(QChar(AskZuvoEntityResolver::kIdSeparator));
    const QString pickedCatalog = separator < 0 ? catalog : optionId.left(separator);
    const QString pickedName = separator < 0 ? optionId : optionId.mid(separator + 1);
    add(AskZuvoMsg::user(pickedName));
    if (pickedCatalog == catalog) {
        // Same catalog: the waiting query still fits, so the picked name replaces the bind and the
        // request runs without asking the model again. The bind is passed on as settled, and
        // healed is false, so one correction remains available.
        Json binds = pending.binds.is_object() ? pending.binds : Json::object();
        binds[bindName.toStdString()] = pickedName.toStdString();
        auto running = _resolveAndRun(pending.copyWith(binds), m_lastQuestion, false, bindName);
        co_await std::move(running);
        co_return;
    }
    // Another catalog means the query was built around the wrong sort of name, so the model is
    // asked afresh with a note. The note travels in the question, so a correction round keeps it,
    // while m_lastQuestion still holds the user's own words for the answer message.
    const QString note = m_lastQuestion + QStringLiteral("\n(Note: \"") + rawName +
                         QStringLiteral("\" is the ") + AskZuvoEntityResolver::_prettyCatalog(pickedCatalog) +
                         QStringLiteral(" named \"") + pickedName +
                         QStringLiteral("\". Build the query for that.)");
    auto asking = _runPipeline(note);
    co_await std::move(asking);
}

} // namespace zuvo::free_form
