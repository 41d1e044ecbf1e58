/*
 * Runs a question from the input box to an entry in the thread. start joins the shared session of
 * the company and capability; ask records the question, marks the panel busy and launches askFlow,
 * which awaits the family context and then the model. The reply goes through handleReply and
 * handleOutcome, an exception through handleRaised, and both end in a logged turn and an appended
 * entry. The generation number ties this together: each piece of work remembers its own, and a
 * result whose number is no longer current is dropped.
 */
#include "screens/ask/panel/ask_tab_panel_state.h"

#include "config/ask_zuvo_settings.h"
#include "rav_oze/adapters/ask_question_period.h"
#include "rav_oze/ask_telemetry.h"
#include "services/ai/gemini_service.h"
#include "utils/clock.h"
#include "utils/log.h"

namespace zuvo {

namespace {

// Rethrowing is the way to reach the message inside an exception_ptr. The pointer must not be
// null, since rethrowing a null one is undefined.
QString printed(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

// A line of the intro in straight double quotes is an example question.
bool isSuggestion(const QString &line)
{
    const QChar quote(0x22);
    // A lone quote mark both starts and ends the line, so the length check makes sure there are
    // two separate marks to strip.
    return line.size() >= 2 && line.startsWith(quote) && line.endsWith(quote);
}

QString text(const Json &map, const char *key)
{
    const auto it = map.find(key);
    // A missing key and a JSON null both come back as an empty string, so callers need a single
    // isEmpty() test.
    return it == map.end() || it->is_null() ? QString() : json::textForm(*it);
}

} // namespace

AskPanelPorts AskPanelPorts::standard()
{
    AskPanelPorts ports;
    ports.apiKey = [] { return AskZuvoSettings::providerApiKey(); };
    ports.generate = [](int maxTokens, QString system, QString user) -> QCoro::Task<Json> {
        // The key is read afresh for every question: the settings page may have changed it.
        const GeminiService service = GeminiService::fromSettings();
        // The service is a local of the coroutine, so it stays alive in the frame until the
        // awaited reply is in.
        co_return co_await service.generateText(maxTokens, std::move(system), std::move(user));
    };
    ports.uncaught = [](std::exception_ptr error) {
        log::line(QStringLiteral("[ASK] Uncaught panel error: ") + log::errorText(error));
    };
    return ports;
}

AskPanelPorts &AskPanelPorts::current()
{
    // Built on first use and returned by reference: assigning to it changes the ports for
    // questions asked afterwards.
    static AskPanelPorts ports = standard();
    return ports;
}

AskTabPanelState::AskTabPanelState(QObject *parent)
    : QObject(parent), m_session(std::make_shared<AskSession>())
{
    m_entries.setSession(m_session);
}

void AskTabPanelState::setCapabilityId(const QString &id)
{
    if (m_capabilityId == id)
        return;
    m_capabilityId = id;
    if (const AskFamilyAdapter *adapter = askAdapterFor(id))
        m_adapter = *adapter;
    m_entries.setCapabilityId(id);
    emit capabilityIdChanged();
}

void AskTabPanelState::setAdapter(const AskFamilyAdapter &adapter)
{
    // The adapter is taken as given, with no lookup by id, and the signal goes out even when the
    // id is unchanged. The entry list gets the id too, so that it stays in step with the panel.
    m_adapter = adapter;
    m_capabilityId = adapter.id;
    m_entries.setCapabilityId(adapter.id);
    emit capabilityIdChanged();
}

QVariantMap AskTabPanelState::context() const
{
    return m_ctx.toVariant();
}

void AskTabPanelState::setContext(const QVariantMap &c)
{
    setCtx(RavOzeCtx::fromVariant(c));
}

void AskTabPanelState::setCtx(const RavOzeCtx &ctx)
{
    if (m_ctx == ctx)
        return;
    m_ctx = ctx;
    emit contextChanged();
}

void AskTabPanelState::setSeedQuestion(const QString &seed)
{
    if (m_seed == seed)
        return;
    m_seed = seed;
    emit seedQuestionChanged();
}

QVariantMap AskTabPanelState::routeInfo() const
{
    if (!m_routeInfo)
        return {};
    return {{"decision", m_routeInfo->decision},
            {"confidence", m_routeInfo->confidence},
            {"margin", m_routeInfo->margin},
            {"candidates", m_routeInfo->candidates},
            {"viaChip", m_routeInfo->viaChip}};
}

void AskTabPanelState::setRouteInfo(const QVariantMap &info)
{
    // An empty map stands for "no route info", the same form that routeInfo() gives back for it.
    if (info.isEmpty())
        m_routeInfo.reset();
    else
        m_routeInfo = AskRouteInfo{info.value("decision").toString(), info.value("confidence").toDouble(),
                                   info.value("margin").toDouble(), info.value("candidates").toString(),
                                   info.value("viaChip").toBool()};
    emit routeInfoChanged();
}

void AskTabPanelState::setInputText(const QString &text)
{
    if (m_inputText == text)
        return;
    m_inputText = text;
    emit m_composer.changed();
}

int AskTabPanelState::rememberedQuestions() const
{
    return askRememberedQuestions(rememberedTurns());
}

QString AskTabPanelState::hint() const
{
    return m_adapter ? m_adapter->hint : QString();
}

// The intro's lines are shared out between this and suggestions(). An intro of Ask about dues,
// then "Who owes most?" in quotes, gives the first line here and the second, without its quotes,
// there. Blank lines are dropped.
QString AskTabPanelState::introText() const
{
    QStringList lines;
    if (m_adapter)
        for (const QString &raw : m_adapter->intro.split(QLatin1Char('\n'))) {
            const QString line = raw.trimmed();
            if (!line.isEmpty() && !isSuggestion(line))
                lines << line;
        }
    return lines.join(QLatin1Char('\n'));
}

QStringList AskTabPanelState::suggestions() const
{
    QStringList out;
    if (m_adapter)
        for (const QString &raw : m_adapter->intro.split(QLatin1Char('\n'))) {
            const QString line = raw.trimmed();
            if (isSuggestion(line))
                out << line.mid(1, line.size() - 2);
        }
    return out;
}

void AskTabPanelState::start()
{
    // Runs once. The company and capability have to be set beforehand, because the thread key is
    // built from them here; changing them later does not make this method join another thread.
    if (m_started)
        return;
    m_started = true;
    m_session = AskSessions::of(askThreadKey(m_ctx.companyGuid, m_capabilityId));
    m_entries.setSession(m_session);
    refreshRetry();
    emit threadChanged();
    // A thread with earlier entries opens at its end, without animation.
    if (!m_session->entries.empty())
        emit m_scroll.scrollToEnd(false);
    if (!m_seed.trimmed().isEmpty()) {
        // Copied first, because a handler of seedConsumed may clear the seed before ask() gets to
        // read it.
        const QString seed = m_seed;
        emit seedConsumed();
        ask(seed);
    }
}

void AskTabPanelState::setBusy(bool busy, const QString &status)
{
    // The status counts as well as the flag, so a new status text during the same work still
    // reaches the views.
    if (m_busy == busy && m_statusText == status)
        return;
    m_busy = busy;
    m_statusText = status;
    refreshRetry();
    emit busyChanged();
    emit m_composer.changed(); // the send button follows busy
}

void AskTabPanelState::refreshRetry()
{
    // Depends on both the busy flag and the session's last question, so it is called again when
    // the busy state changes and when start() swaps the session.
    m_entries.setRetryAllowed(!m_busy && !m_session->lastQuestion.isEmpty());
}

int AskTabPanelState::beginWork(const QString &status)
{
    // The returned number is the caller's claim on the panel. If one piece of work holds 5 and
    // another begins with 6, endWork(5) does nothing and the panel stays busy for 6. The stopwatch
    // restarts too, so elapsed times belong to the newest work.
    const int g = ++m_generation;
    setBusy(true, status);
    m_stopwatch.start();
    return g;
}

void AskTabPanelState::endWork(int generation)
{
    if (m_generation == generation)
        setBusy(false);
}

AskUsageMeta AskTabPanelState::localMeta() const
{
    AskUsageMeta meta;
    // A timer that was never started has no meaningful elapsed time, so 0 is used until the first
    // beginWork.
    meta.elapsedMs = m_stopwatch.isValid() ? m_stopwatch.elapsed() : 0;
    meta.local = true;
    return meta;
}

// ---- asking ----

void AskTabPanelState::ask(const QString &raw)
{
    const QString question = raw.trimmed();
    // Returning before the input is cleared keeps the typed text when the panel is busy or has no
    // adapter.
    if (question.isEmpty() || m_busy || !m_adapter)
        return;
    setInputText(QString());
    // A question carrying this marker continues a clarification, so its rounds keep adding up. Any
    // other question starts the count again.
    if (!question.contains(QLatin1String("\nClarification:")))
        m_session->clarifyRounds = 0;
    m_session->lastQuestion = question;
    // Both are taken before the question is appended, so they describe the thread as it stood
    // without it; the question itself goes into the message separately.
    const QString conversation = conversationContext();
    const QString previous = previousAnswerBlock();
    append(AskEntry(AskEntryKind::user, question), true);
    const int g = beginWork(QStringLiteral("Reading your question…"));
    // Checked after the question is in the thread, so the user sees what the error refers to. The
    // panel is already busy here, hence the endWork before returning.
    if (AskPanelPorts::current().apiKey().isEmpty()) {
        logTurn(QStringLiteral("decoder_no_key"),
                {.errorMessage = QStringLiteral("No model-provider key on this device"),
                 .errorStage = QStringLiteral("preflight")});
        append(AskEntry(AskEntryKind::error, kNoKeyText));
        endWork(g);
        return;
    }
    // Not awaited: the flow runs up to its first suspension and carries on after ask() has
    // returned. The panel may be destroyed meanwhile, so it is passed as a QPointer.
    askFlow(QPointer<AskTabPanelState>(this), question, g, conversation, previous);
}

QCoro::Task<std::optional<C4PartyUniverse>> AskTabPanelState::loadFamilyCtx(QPointer<AskTabPanelState> self)
{
    if (self->m_session->familyCtx)
        co_return std::optional<C4PartyUniverse>(self->m_session->familyCtx);
    // The session, loader and context are copied before the await, and self is not touched after
    // it, since the panel may be gone by then. The result is still stored in the session, so a
    // later question in the same thread need not load it again.
    const std::shared_ptr<AskSession> session = self->m_session;
    const auto load = self->m_adapter->loadContext;
    const RavOzeCtx ctx = self->m_ctx;
    C4PartyUniverse universe = co_await load(ctx);
    session->familyCtx = universe;
    co_return std::optional<C4PartyUniverse>(std::move(universe));
}

QCoro::Task<> AskTabPanelState::askFlow(QPointer<AskTabPanelState> self, QString question, int g,
                                        QString conversation, QString previous)
{
    // The exception is only stored in the catch and handled further down, so that the check for a
    // dropped flow comes first. Errors thrown by handleReply take this path too.
    std::exception_ptr raised;
    try {
        const std::optional<C4PartyUniverse> family = co_await loadFamilyCtx(self);
        // Repeated after each await, because the panel may have been destroyed or moved on to
        // other work while this was suspended.
        if (!self || self->m_generation != g)
            co_return;
        QStringList pieces;
        if (!conversation.isEmpty())
            pieces << conversation;
        if (!previous.isEmpty())
            pieces << previous;
        // Dereferencing family is fine: loadFamilyCtx either returns a value or throws. The
        // question comes last, after the conversation and the previous answer.
        pieces << self->m_adapter->buildUserMessage(question, self->m_ctx, *family);
        const QString system = self->m_adapter->systemPrompt;
        const QString message = pieces.join(QLatin1Char('\n'));
        // A copy, so the function outlives the await even if the current ports are replaced
        // meanwhile.
        const auto generate = AskPanelPorts::current().generate;
        const Json result = co_await generate(4096, system, message);
        if (!self || self->m_generation != g)
            co_return;
        self->handleReply(result, question, self->m_stopwatch.elapsed());
    } catch (...) {
        raised = std::current_exception();
    }
    if (!self || self->m_generation != g)
        co_return; // stopped or superseded: what it raised no longer matters
    if (raised)
        self->handleRaised(raised, question, self->m_stopwatch.elapsed());
    // Comes after the entry is appended, so the panel stays busy until the outcome is in the
    // thread.
    self->endWork(g);
}

void AskTabPanelState::handleReply(const Json &result, const QString &question, qint64 elapsedMs)
{
    // Only a JSON true counts. A missing flag, null or the string "true" leads to the failure
    // branch below.
    const bool success = result.value("success", Json()) == Json(true);
    if (success) {
        const Json usageValue = result.value("usage", Json());
        const Json usage = usageValue.is_object() ? usageValue : Json::object();
        // A lambda, so the time is read when the meta is built and includes the parsing and
        // decoding done up to then. elapsedMs, by contrast, was measured when the reply arrived.
        const auto meta = [&] {
            return AskUsageMeta::fromUsage(usage, m_stopwatch.elapsed(), GeminiService::kProviderName);
        };
        const QString reply = text(result, "text");
        if (const std::optional<Json> object = askParseLlmJson(reply)) {
            // A period the question names and the model left out still sets the answer's window.
            const Json shaped = askReplyWithQuestionPeriod(*object, m_capabilityId, question, m_ctx);
            // familyCtx is set by now, because askFlow loads it before it asks the model. The
            // shaped object, with any period filled in, is also what gets stored and logged as the
            // knobs.
            const AskOutcome outcome = m_adapter->decodeLlm(shaped, m_ctx, *m_session->familyCtx);
            handleOutcome(outcome, meta(), shaped);
            return;
        }
        const QString message = QStringLiteral("Reply was not one JSON object");
        const QString eventId =
            logTurn(QStringLiteral("decoder_unparseable"), {.errorCode = QStringLiteral("provider_bad_json"),
                                                            .errorMessage = message,
                                                            .errorStage = QStringLiteral("parse"),
                                                            .meta = meta(),
                                                            .questionText = question,
                                                            .rawLlmText = reply});
        // The event id returned by logTurn links the incident to its turn, so the turn has to be
        // logged first.
        logIncident({QStringLiteral("ai"), message, eventId, QStringLiteral("provider_bad_json"), elapsedMs,
                     question, GeminiService::kProviderName, 200, reply});
        AskEntry entry(AskEntryKind::error, AskOutcome::kFailureText);
        entry.canRetry = true;
        append(std::move(entry));
        return;
    }
    const Json status = result.value("status_code", Json());
    // A status that is missing or not an integer becomes 0.
    const int statusCode = status.is_number_integer() ? status.get<int>() : 0;
    // A kind named in the result wins; the error text and status are classified only when there is
    // none.
    QString kind = text(result, "error_kind");
    if (kind.isEmpty())
        kind = AskIncidents::classify(text(result, "error"), statusCode);
    const QString error = result.contains("error") && !result["error"].is_null()
                              ? text(result, "error")
                              : QStringLiteral("unknown error");
    const QString eventId =
        logTurn(QStringLiteral("decoder_unreachable"), {.errorCode = kind,
                                                        .errorMessage = error,
                                                        .errorStage = QStringLiteral("decoder"),
                                                        .llmMs = elapsedMs,
                                                        .questionText = question});
    logIncident({AskIncidents::isNetwork(kind) ? QStringLiteral("network") : QStringLiteral("ai"), error,
                 eventId, kind, elapsedMs, question, GeminiService::kProviderName, statusCode,
                 text(result, "raw_body")});
    AskEntry entry(AskEntryKind::error, decoderFailureMessage(kind));
    entry.canRetry = true;
    append(std::move(entry));
}

// Takes exceptions from the whole flow. Network kinds are logged as "decoder_unreachable" and
// shown with the message for their kind; the others are logged as "crashed" and shown with the
// general text. Besides network kinds, only "provider_timeout" also leaves an incident.
void AskTabPanelState::handleRaised(std::exception_ptr error, const QString &question, qint64 elapsedMs)
{
    const QString kind = AskIncidents::classify(error);
    const bool network = AskIncidents::isNetwork(kind);
    const QString message = printed(error);
    const QString eventId =
        logTurn(network ? QStringLiteral("decoder_unreachable") : QStringLiteral("crashed"),
                {.errorCode = kind,
                 .errorMessage = message,
                 .errorStage = QStringLiteral("ask"),
                 .llmMs = elapsedMs,
                 .questionText = question});
    if (network || kind == QLatin1String("provider_timeout"))
        logIncident({network ? QStringLiteral("network") : QStringLiteral("ai"), message, eventId, kind,
                     elapsedMs, question});
    AskEntry entry(AskEntryKind::error, network ? decoderFailureMessage(kind) : kCrashedText);
    entry.canRetry = true;
    append(std::move(entry));
}

void AskTabPanelState::handleOutcome(const AskOutcome &outcome, const std::optional<AskUsageMeta> &meta,
                                     const std::optional<Json> &knobJson)
{
    switch (outcome.kind) {
    case AskOutcomeKind::run: {
        // An answer settles the matter, so the next clarification counts as the first again.
        m_session->clarifyRounds = 0;
        AskEntry entry(AskEntryKind::answer, outcome.assumptions.join(QLatin1Char('\n')));
        entry.title = outcome.title;
        entry.decoded = outcome.decoded;
        entry.meta = meta;
        entry.knobJson = knobJson;
        // The id is put on the entry before it is moved into the thread, so the row can later be
        // matched to its logged turn.
        entry.eventUuid =
            logTurn(QStringLiteral("answered"),
                    {.assumptions = entry.text, .knobJson = knobJson, .meta = meta, .title = outcome.title});
        append(std::move(entry));
        return;
    }
    case AskOutcomeKind::clarify: {
        // A round counts when there are no options, or when at least one option carries a
        // clarification. A card whose options all lack one leaves the count alone.
        const bool counts = outcome.options.empty() ||
                            std::any_of(outcome.options.begin(), outcome.options.end(),
                                        [](const AskOption &o) { return o.clarification.has_value(); });
        // The count goes up only when the first test holds. Rounds one and two show a card; the
        // third reaches 3, resets the count to 0 and ends with an info entry, so the user is not
        // asked without end.
        if (counts && ++m_session->clarifyRounds >= 3) {
            m_session->clarifyRounds = 0;
            logTurn(QStringLiteral("clarify_exhausted"),
                    {.errorMessage = QStringLiteral("Three clarify rounds without resolving"),
                     .errorStage = QStringLiteral("clarify_loop"),
                     .meta = meta});
            AskEntry entry(
                AskEntryKind::info,
                QStringLiteral("I keep needing clarification on this one, which means this exact slice is "
                               "not on this tab's menu yet. Try asking it a different way, or use a "
                               "premade question — and this miss is noted for the next build."));
            entry.meta = meta;
            append(std::move(entry));
            return;
        }
        logTurn(QStringLiteral("clarify"), {.knobJson = knobJson, .meta = meta, .title = outcome.message});
        AskEntry entry(AskEntryKind::clarify, outcome.message);
        entry.options = outcome.options;
        entry.meta = meta;
        append(std::move(entry));
        return;
    }
    case AskOutcomeKind::outOfScope: {
        logTurn(QStringLiteral("out_of_scope"),
                {.knobJson = knobJson, .meta = meta, .title = outcome.message});
        // Even the chat's first question is pointed at the family that answers it; with nothing
        // answered yet the card only offers to open it.
        const AskDriftTarget target = askDriftTarget(m_session->lastQuestion, m_capabilityId);
        // An empty target id means no other family was found for the question, and the message is
        // shown as a plain info entry.
        AskEntry entry(target.id.isEmpty() ? AskEntryKind::info : AskEntryKind::drift, outcome.message);
        entry.meta = meta;
        if (!target.id.isEmpty()) {
            // The question is copied onto the entry, because lastQuestion will have changed if the
            // user asks something else before using the card.
            entry.driftQuestion = m_session->lastQuestion;
            entry.driftTarget = target;
            entry.driftFresh = answeredQuestions() == 0;
        }
        append(std::move(entry));
        return;
    }
    case AskOutcomeKind::failure: {
        logTurn(QStringLiteral("validation_failed"), {.errorMessage = outcome.message,
                                                      .errorStage = QStringLiteral("validate"),
                                                      .knobJson = knobJson,
                                                      .meta = meta});
        AskEntry entry(AskEntryKind::error, outcome.message);
        entry.meta = meta;
        // The outcome's own message is shown, and the question may be asked again, unlike the
        // out-of-scope case, which sets no retry.
        entry.canRetry = true;
        append(std::move(entry));
        return;
    }
    }
}

// Maps an error kind to the text the user reads. Related kinds share a text, for example rate
// limit and quota, and a kind not listed, or an empty one, falls through to the general message at
// the end.
QString AskTabPanelState::decoderFailureMessage(const QString &kind)
{
    if (kind == QLatin1String("network_offline") || kind == QLatin1String("network_tls"))
        return QStringLiteral(
            "No internet connection right now. Ask again once you are back online — your question is saved.");
    if (kind == QLatin1String("provider_timeout"))
        return QStringLiteral("That took too long to come back. Try again, or ask it in a shorter way.");
    if (kind == QLatin1String("provider_rate_limit") || kind == QLatin1String("provider_quota"))
        return QStringLiteral("Ask Zuvo is over its limit for the moment. Give it a minute and try again — "
                              "this has been logged.");
    if (kind == QLatin1String("provider_auth"))
        return QStringLiteral(
            "Ask Zuvo could not sign in to its language service. This has been logged for us to "
            "fix — premade questions still work.");
    if (kind == QLatin1String("provider_server_error") || kind == QLatin1String("provider_empty_reply"))
        return QStringLiteral(
            "The language service is having trouble at its end. Try again shortly — this has been logged.");
    return QStringLiteral(
        "Ask Zuvo could not read your question just now. Try again, or use a premade question — "
        "this has been logged.");
}

} // namespace zuvo
