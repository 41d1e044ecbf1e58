// The ask panel's actions other than asking, and how a turn is appended, stored and logged.
#include "rav_oze/ask_telemetry.h"
#include "screens/ask/panel/ask_tab_panel_state.h"
#include "utils/clock.h"

namespace zuvo {

void AskTabPanelState::tapOption(int row, int optionIndex)
{
    AskEntry *entry = m_entries.entryAt(row);
    if (!entry || entry->kind != AskEntryKind::clarify || entry->resolved || m_busy || optionIndex < 0 ||
        optionIndex >= int(entry->options.size()))
        return;
    const AskOption option = entry->options[size_t(optionIndex)];
    entry->resolved = true;
    m_entries.entryChanged(row);
    append(AskEntry(AskEntryKind::user, option.label), true);
    if (option.knobs) {
        const int g = beginWork(QStringLiteral("Working it out…"));
        knobsFlow(QPointer<AskTabPanelState>(this), *option.knobs, g);
        return;
    }
    if (option.clarification && !m_session->lastQuestion.isEmpty())
        ask(m_session->lastQuestion + QStringLiteral("\nClarification: ") + *option.clarification);
}

QCoro::Task<> AskTabPanelState::knobsFlow(QPointer<AskTabPanelState> self, AskKnobs knobs, int g)
{
    std::exception_ptr raised;
    try {
        const std::optional<C4PartyUniverse> family = co_await loadFamilyCtx(self);
        if (!self || self->m_generation != g)
            co_return;
        const AskOutcome outcome = self->m_adapter->runKnobs(knobs, self->m_ctx, *family);
        self->handleOutcome(outcome, self->localMeta(), std::nullopt);
    } catch (...) {
        raised = std::current_exception();
    }
    if (!self || self->m_generation != g)
        co_return;
    self->endWork(g);
    if (raised) // no turn to show it in: the application's own hook hears it
        AskPanelPorts::current().uncaught(raised);
}

void AskTabPanelState::replayFromHistory(const QString &question, const Json &storedJson)
{
    if (m_busy || !m_adapter)
        return;
    m_session->lastQuestion = question;
    append(AskEntry(AskEntryKind::user, question), true);
    const int g = beginWork(QStringLiteral("Working it out…"));
    replayFlow(QPointer<AskTabPanelState>(this), storedJson, g);
}

QCoro::Task<> AskTabPanelState::replayFlow(QPointer<AskTabPanelState> self, Json stored, int g)
{
    std::exception_ptr raised;
    try {
        const std::optional<C4PartyUniverse> family = co_await loadFamilyCtx(self);
        if (!self || self->m_generation != g)
            co_return;
        const AskOutcome outcome = self->m_adapter->decodeLlm(stored, self->m_ctx, *family);
        self->handleOutcome(outcome, self->localMeta(), stored);
    } catch (...) {
        raised = std::current_exception();
    }
    if (!self || self->m_generation != g)
        co_return;
    if (raised) {
        QString what = QStringLiteral("unknown error");
        try {
            std::rethrow_exception(raised);
        } catch (const std::exception &e) {
            what = QString::fromUtf8(e.what());
        } catch (...) {
            // the fixed text above stands for an error without a message
        }
        AskEntry entry(AskEntryKind::error, QStringLiteral("Could not rerun this one: ") + what);
        entry.canRetry = true;
        self->append(std::move(entry));
    }
    self->endWork(g);
}

void AskTabPanelState::stop()
{
    if (!m_busy)
        return;
    ++m_generation;
    logTurn(QStringLiteral("stopped"), {.errorStage = QStringLiteral("user_stop")});
    setBusy(false);
    AskEntry entry(AskEntryKind::info, kStoppedText);
    entry.canRetry = true;
    append(std::move(entry), true);
}

void AskTabPanelState::newChat()
{
    m_entries.clearEntries();
    m_session->lastQuestion.clear();
    m_session->clarifyRounds = 0;
    m_session->foldOffset = 0;
    refreshRetry();
    emit threadChanged();
}

void AskTabPanelState::driftContinue(int row)
{
    AskEntry *entry = m_entries.entryAt(row);
    if (!entry || entry->kind != AskEntryKind::drift || entry->resolved || m_busy)
        return;
    entry->resolved = true;
    m_entries.entryChanged(row);
    m_session->foldOffset = int(m_session->entries.size());
    append(AskEntry(AskEntryKind::info,
                    QStringLiteral(
                        "Context cleared — this chat carries on from here. The earlier questions stay on "
                        "screen but are no longer used to read the next one.")),
           false, false);
}

void AskTabPanelState::driftNewChat(int row)
{
    AskEntry *entry = m_entries.entryAt(row);
    if (!entry || entry->kind != AskEntryKind::drift || entry->resolved || m_busy)
        return;
    entry->resolved = true;
    const QString target = entry->driftTarget.id;
    const QString question = entry->driftQuestion;
    newChat();
    emit drift(target, question);
}

void AskTabPanelState::recordVerdict(int row, const QString &note, const QString &reason,
                                     const QString &verdict)
{
    AskEntry *entry = m_entries.entryAt(row);
    if (!entry || entry->kind != AskEntryKind::answer || !entry->verdict.isEmpty())
        return;
    const bool up = verdict == QLatin1String("helpful");
    entry->verdict = up ? QStringLiteral("up") : QStringLiteral("down");
    m_entries.entryChanged(row);
    QString question;
    for (int i = row - 1; i >= 0 && question.isEmpty(); --i)
        if (m_session->entries[size_t(i)].kind == AskEntryKind::user)
            question = m_session->entries[size_t(i)].text;
    AskFeedbackStore::add(entry->title, m_capabilityId, m_ctx.companyGuid, question,
                          Clock::instance().nowMs(), up);
    if (!entry->eventUuid.isEmpty())
        AskTelemetry::logVerdict(entry->eventUuid, note, reason, verdict);
}

void AskTabPanelState::expand(int row)
{
    AskEntry *entry = m_entries.entryAt(row);
    if (!entry || entry->kind != AskEntryKind::answer || entry->expanded)
        return;
    entry->expanded = true;
    m_entries.entryChanged(row);
}

void AskTabPanelState::setDigest(int row, const QString &digest)
{
    if (AskEntry *entry = m_entries.entryAt(row))
        entry->answerDigest = digest;
}

void AskTabPanelState::answerShown(int row)
{
    AskEntry *entry = m_entries.entryAt(row);
    if (!entry || entry->kind != AskEntryKind::answer || entry->answerShown)
        return;
    entry->answerShown = true;
    // The answer took the question's reading and then the report's run behind the ring.
    if (entry->meta)
        entry->meta->elapsedMs += std::max<qint64>(0, Clock::instance().nowMs() - entry->createdAtMs);
    m_entries.entryChanged(row);
}

void AskTabPanelState::retitle(int row, const QString &title)
{
    AskEntry *entry = m_entries.entryAt(row);
    if (!entry || title.isEmpty() || entry->title == title)
        return;
    entry->title = title;
    m_entries.entryChanged(row);
}

bool AskTabPanelState::canOpenFull(int row) const
{
    const AskEntry *entry = const_cast<AskEntryListModel &>(m_entries).entryAt(row);
    return entry && entry->decoded.has_value();
}

void AskTabPanelState::loadHistory()
{
    m_history.setLoading(true);
    m_history.setItems(askHistoryItems(AskThreadStore::load(m_ctx.companyGuid, m_capabilityId)));
    m_history.setLoading(false);
}

void AskTabPanelState::openHistoryRow(int row)
{
    const AskHistoryItem *item = m_history.itemAt(row);
    if (!item)
        return;
    if (item->replayable()) {
        const AskHistoryItem copy = *item;
        replayFromHistory(copy.question.text, *copy.reply->knobs);
        return;
    }
    setInputText(item->question.text);
    emit m_composer.inputCursorToEnd();
}

void AskTabPanelState::clearAllHistory()
{
    AskThreadStore::clear(m_ctx.companyGuid, m_capabilityId);
    newChat();
    loadHistory();
}

// ---- turns ----

void AskTabPanelState::append(AskEntry entry, bool forceScroll, bool persist)
{
    const bool answer = entry.kind == AskEntryKind::answer;
    if (answer) {
        entry.anchorKey = ++m_nextAnchor;
        for (size_t i = 0; i < m_session->entries.size(); ++i) {
            AskEntry &earlier = m_session->entries[i];
            if (earlier.kind == AskEntryKind::answer && earlier.expanded) {
                earlier.expanded = false;
                m_entries.entryChanged(int(i));
            }
        }
    }
    if (persist)
        persistTurn(entry);
    m_entries.appendEntry(std::move(entry));
    refreshRetry();
    emit threadChanged();
    if (!forceScroll && !m_scroll.followBottom())
        return;
    if (answer)
        emit m_scroll.scrollToAnswer(m_entries.rowCount() - 1);
    else
        emit m_scroll.scrollToEnd(true);
}

void AskTabPanelState::persistTurn(const AskEntry &entry)
{
    AskTurnRecord record;
    record.kind = entry.kind == AskEntryKind::drift ? QStringLiteral("info") : nameOf(entry.kind);
    record.text = entry.text;
    record.title = entry.title;
    record.knobs = entry.knobJson;
    record.metaLine = entry.meta ? entry.meta->line() : QString();
    record.ts = entry.createdAtMs;
    AskThreadStore::append(m_ctx.companyGuid, m_capabilityId, record);
}

QString AskTabPanelState::logTurn(const QString &code, const LogFields &f)
{
    try {
        const QString question = f.questionText.isEmpty() ? m_session->lastQuestion : f.questionText;
        AskEvent event(code, QStringLiteral("ask_zuvo"), question, m_ctx.companyGuid, m_ctx.companyName,
                       m_ctx.referenceYmd, m_ctx.dataEndYmd);
        event.capabilityId = m_capabilityId;
        event.threadId = askThreadKey(m_ctx.companyGuid, m_capabilityId);
        event.turnIndex = qint64(m_session->entries.size());
        event.fyStartYmd = m_ctx.fyStartYmd;
        event.runSource = QStringLiteral("aws");
        if (f.meta) {
            event.llmProvider = f.meta->provider;
            event.llmModel = f.meta->provider;
            event.promptTokens = f.meta->cacheHitTokens + f.meta->cacheMissTokens;
            event.completionTokens = f.meta->completionTokens;
            event.cachedTokens = f.meta->cacheHitTokens;
            event.answerMetaLine = f.meta->diagnosticLine();
            event.totalMs = f.meta->elapsedMs;
        }
        event.knobsJson = f.knobJson;
        event.rawLlmText = f.rawLlmText;
        event.answerTitle = f.title;
        event.answerAssumptions = f.assumptions;
        event.errorCode = f.errorCode;
        event.errorStage = f.errorStage;
        event.errorMessage = f.errorMessage;
        event.llmMs = f.llmMs >= 1 ? f.llmMs : (f.meta ? f.meta->elapsedMs : 0);
        event.route = m_routeInfo;
        return AskTelemetry::log(event);
    } catch (const std::exception &) {
        return {}; // a turn that cannot be logged still shows; its answer just has no event id
    }
}

void AskTabPanelState::logIncident(const IncidentFields &f)
{
    try {
        AskIncident incident(f.eventId, f.component, f.kind, f.provider, f.kind, f.message, m_ctx.companyGuid,
                             m_ctx.companyName, QStringLiteral("ask_zuvo"), f.question, f.latencyMs);
        incident.statusCode = f.statusCode;
        incident.rawBody = f.rawBody;
        incident.capabilityId = m_capabilityId;
        AskTelemetry::logIncident(incident);
    } catch (const std::exception &) {
        // the incident is lost, the turn it belongs to is already on screen and logged
    }
}

std::vector<AskTurnRecord> AskTabPanelState::rememberedTurns() const
{
    std::vector<AskTurnRecord> turns;
    for (const AskEntry *e : m_session->remembered()) {
        if (e->kind != AskEntryKind::user && e->kind != AskEntryKind::answer)
            continue;
        AskTurnRecord record;
        record.kind = nameOf(e->kind);
        record.text = e->text;
        record.title = e->kind == AskEntryKind::answer ? e->title : QString();
        record.ts = e->createdAtMs;
        turns.push_back(std::move(record));
    }
    return turns;
}

QString AskTabPanelState::conversationContext() const
{
    return askConversationContext(rememberedTurns());
}

QString AskTabPanelState::previousAnswerBlock() const
{
    const std::vector<const AskEntry *> remembered = m_session->remembered();
    for (auto it = remembered.rbegin(); it != remembered.rend(); ++it) {
        if ((*it)->kind != AskEntryKind::answer)
            continue;
        if (!(*it)->knobJson)
            return {}; // an answer reached through an option's knobs has nothing to carry over
        return askPreviousAnswerBlock((*it)->title, *(*it)->knobJson, (*it)->answerDigest);
    }
    return {};
}

int AskTabPanelState::answeredQuestions() const
{
    int n = 0;
    for (const AskEntry *e : m_session->remembered())
        n += e->kind == AskEntryKind::answer ? 1 : 0;
    return n;
}

} // namespace zuvo
