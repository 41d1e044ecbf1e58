/*
 * Keeps a chat thread as a JSON array in the preferences store and turns it into prompt text. An
 * append loads the thread, adds the turn and saves the whole array again, so trimming to the turn
 * limit happens in one place, the save. Store failures are swallowed on both sides: reading falls
 * back to an empty thread and writing leaves the old copy. The prompt builders work on turns
 * handed to them and never touch the store, while drift and subject names come from the router's
 * capability list.
 */
#include "rav_oze/ask_history.h"

#include "platform/preferences_store.h"
#include "rav_oze/ask_pref_json.h"
#include "rav_oze/router/ask_router.h"

#include <algorithm>

namespace zuvo {

namespace {

// Shared by the prompt block and askRememberedQuestions, so the count reported there agrees with
// the number of questions the prompt holds.
constexpr int kThreadQuestionLimit = 10;
constexpr int kThreadLineLimit = 160;

QString threadPromptLine(QString text)
{
    // The pair goes first, so a Windows line break becomes one space; replacing the single
    // characters first would leave two. One turn must stay on one line, because the block
    // separates turns by line breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text = text.trimmed();
    // The ellipsis counts towards the limit: a line of 200 characters keeps its first 159 and ends
    // at exactly 160. The "Q: " or "A: " lead is already in the text and is counted too.
    if (text.size() > kThreadLineLimit)
        text = text.left(kThreadLineLimit - 1) + QStringLiteral("…");
    return text;
}

} // namespace

QString AskDriftTarget::shortTitle() const
{
    return askSubjectName(id, title);
}

// Returned by reference to a static that lives until exit, so a caller may hold on to it.
const AskDriftTarget &AskDriftTarget::empty()
{
    static const AskDriftTarget none;
    return none;
}

// The key is the thread's only link to its company and capability, so a change to its format makes
// threads already stored unreachable.
QString AskThreadStore::_key(const QString &companyGuid, const QString &capabilityId)
{
    return QStringLiteral("rav_oze_ask_thread_v1|") + companyGuid + QStringLiteral("|") + capabilityId;
}

std::vector<AskTurnRecord> AskThreadStore::load(const QString &companyGuid, const QString &capabilityId)
{
    std::vector<AskTurnRecord> turns;
    try {
        const std::optional<Json> stored = askReadPrefJson(_key(companyGuid, capabilityId));
        if (!stored || !stored->is_array())
            return turns;
        // An entry that fromJson rejects is skipped alone and the rest of the thread still loads.
        for (const Json &entry : *stored)
            if (auto turn = AskTurnRecord::fromJson(entry))
                turns.push_back(std::move(*turn));
    } catch (const std::exception &) {
        turns.clear(); // an unreadable thread counts as empty
    }
    return turns;
}

void AskThreadStore::save(const QString &companyGuid, const QString &capabilityId,
                          std::vector<AskTurnRecord> turns)
{
    // The oldest turns go first: with 83 turns, the first three are erased and 80 remain.
    if (turns.size() > size_t(kTurnLimit))
        turns.erase(turns.begin(), turns.begin() + std::ptrdiff_t(turns.size() - kTurnLimit));
    Json out = Json::array();
    for (const AskTurnRecord &turn : turns)
        out.push_back(turn.toJson());
    try {
        askWritePrefJson(_key(companyGuid, capabilityId), out);
    } catch (const std::exception &) {
        // the thread on screen stays whole; only its stored copy misses this turn
    }
}

void AskThreadStore::append(const QString &companyGuid, const QString &capabilityId,
                            const AskTurnRecord &turn)
{
    std::vector<AskTurnRecord> turns = load(companyGuid, capabilityId);
    turns.push_back(turn);
    save(companyGuid, capabilityId, std::move(turns));
}

void AskThreadStore::clear(const QString &companyGuid, const QString &capabilityId)
{
    try {
        PreferencesStore::instance().remove(_key(companyGuid, capabilityId));
    } catch (const std::exception &) {
        // a thread that could not be removed is shown again next time; nothing else depends on it
    }
}

QString askConversationContext(const std::vector<AskTurnRecord> &turns)
{
    QStringList lines; // newest first
    int questions = 0;
    // Walks back from the newest turn so that the limit keeps the latest questions. Kinds other
    // than "user" and "answer" add no line and do not count.
    for (auto it = turns.rbegin(); it != turns.rend(); ++it) {
        if (it->kind == QLatin1String("user")) {
            if (questions >= kThreadQuestionLimit)
                break;
            lines << threadPromptLine(QStringLiteral("Q: ") + it->text);
            ++questions;
        } else if (it->kind == QLatin1String("answer")) {
            // Going backwards, an answer comes before its own question, so the limit is tested
            // here as well. With 12 answered questions the walk stops at the answer to the second
            // one, leaving ten questions and their ten answers; without this test that answer
            // would appear without its question.
            if (questions >= kThreadQuestionLimit)
                break;
            const QString title = it->title.isEmpty() ? it->text : it->title;
            lines << threadPromptLine(QStringLiteral("A: answered with \"") + title + QStringLiteral("\""));
        }
    }
    if (lines.isEmpty())
        return {};
    QString block = QStringLiteral("CONVERSATION SO FAR (the last ") + QString::number(questions) +
                    (questions == 1 ? QStringLiteral(" question") : QStringLiteral(" questions")) +
                    QStringLiteral(" on this chat, oldest first, for resolving references like \"what about "
                                   "last month\" or a bare party name; the NEW question below is the only "
                                   "ask):\n");
    // The lines were gathered newest first, so a second reversal gives the oldest-first order the
    // heading promises.
    for (auto it = lines.crbegin(); it != lines.crend(); ++it)
        block += *it + QLatin1Char('\n');
    return block;
}

QString askPreviousAnswerBlock(const QString &title, const Json &knobs, const QString &rows)
{
    // Accepts the knobs either bare or wrapped: {"knobs": {"days": 90}} is printed as {"days":
    // 90}. Only one level is unwrapped, and an inner value that is not an object leaves the outer
    // one in use.
    const Json *shown = &knobs;
    if (knobs.is_object())
        if (const auto inner = knobs.find("knobs"); inner != knobs.end() && inner->is_object())
            shown = &*inner;
    QString block = QStringLiteral(
        "PREVIOUS ANSWER (already on the user's screen; use ONLY when the new question modifies it):\n");
    block += QStringLiteral("title: ") + title + QLatin1Char('\n');
    block += QStringLiteral("knobs: ") + QString::fromUtf8(json::dump(*shown)) + QLatin1Char('\n');
    if (!rows.isEmpty())
        block += QStringLiteral("rows: ") + rows + QLatin1Char('\n');
    return block;
}

int askRememberedQuestions(const std::vector<AskTurnRecord> &turns)
{
    const auto users = std::count_if(turns.begin(), turns.end(),
                                     [](const AskTurnRecord &t) { return t.kind == QLatin1String("user"); });
    return int(std::min<std::ptrdiff_t>(users, kThreadQuestionLimit));
}

AskDriftTarget askDriftTarget(const QString &question, const QString &currentCapabilityId)
{
    try {
        const AskRouteDecision decision = AskRouter::route(question);
        const AskRouteCandidate *top = decision.top();
        // Drift is offered only for a direct decision whose top candidate is another capability; a
        // less certain route, or the family already open, gives the empty target.
        if (decision.kind != AskRouteKind::direct || !top || top->capabilityId == currentCapabilityId)
            return AskDriftTarget::empty();
        const RavOzeCapability *capability = AskRouter::capabilityById(top->capabilityId);
        if (!capability)
            return AskDriftTarget::empty();
        return AskDriftTarget{capability->id, capability->title,
                              capability->id == QLatin1String("C1") || capability->id == QLatin1String("C4")};
    } catch (const std::exception &) {
        return AskDriftTarget::empty(); // no drift offered is the safe answer to a router failure
    }
}

QString askSubjectName(const QString &capabilityId, const QString &fallback)
{
    const RavOzeCapability *capability = AskRouter::capabilityById(capabilityId);
    const QString text = capability ? capability->title : fallback;
    // Cuts the title at its first spaced dot, so "Sales · by month" gives "Sales". A title without
    // the separator, or starting with it, is kept whole, so the cut never produces an empty name.
    const qsizetype cut = text.indexOf(QStringLiteral(" · "));
    return cut > 0 ? text.left(cut) : text;
}

} // namespace zuvo
