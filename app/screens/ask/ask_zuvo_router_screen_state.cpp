/*
 * Routes a typed question to a capability page and keeps what the screen shows meanwhile. start
 * loads the saved questions and the company context; until a context is there, _submit refuses
 * every question. _submit asks AskRouter for a decision and then opens the page, keeps the
 * decision for the user to pick from, or marks the question as declined. pickCandidate and a
 * direct decision meet in _open, which records the turn and pushes the page through m_ports.
 * m_decision and m_declined together determine the visible block, and each change to them is
 * followed by stateChanged.
 */
#include "screens/ask/ask_zuvo_router_screen_state.h"

#include "rav_oze/ask_history.h"
#include "rav_oze/ask_saved.h"
#include "rav_oze/ask_telemetry.h"
#include "screens/ask/rav_oze_load_ctx.h"
#include "screens/main/app_navigator.h"
#include "utils/log.h"
#include "utils/screen_task.h"

#include <QDateTime>

namespace zuvo {

AskZuvoRouterScreenState::Ports AskZuvoRouterScreenState::defaultPorts()
{
    // The page arguments travel as a variant map, so the context and the route info are flattened
    // here; a route field added later reaches the page only if it is added to this map too.
    return {[] { return ravOzeLoadCtx(); }, [](const AskEvent &event) { AskTelemetry::log(event); },
            [](QString guid, QString capabilityId, AskTurnRecord turn) {
                AskThreadStore::append(guid, capabilityId, turn);
            },
            [](QString capabilityId, RavOzeCtx ctx, QString seed, AskRouteInfo route) {
                AppNavigator::instance()->push(QStringLiteral("ravOzeCapability"),
                                               {{QStringLiteral("capabilityId"), capabilityId},
                                                {QStringLiteral("context"), ctx.toVariant()},
                                                {QStringLiteral("seedQuestion"), seed},
                                                {QStringLiteral("askOpen"), true},
                                                {QStringLiteral("routeInfo"),
                                                 QVariantMap{{QStringLiteral("decision"), route.decision},
                                                             {QStringLiteral("confidence"), route.confidence},
                                                             {QStringLiteral("margin"), route.margin},
                                                             {QStringLiteral("candidates"), route.candidates},
                                                             {QStringLiteral("viaChip"), route.viaChip}}}});
            },
            [] { AppNavigator::instance()->push(QStringLiteral("questionBank")); }};
}

AskZuvoRouterScreenState::AskZuvoRouterScreenState(QObject *parent)
    : QObject(parent), m_ports(Override::current(&AskZuvoRouterScreenState::defaultPorts))
{
    // The saved questions are shared static state, so a change made elsewhere refreshes this intro
    // as well. With this as the context object, the connection ends when the screen state is
    // destroyed.
    connect(&AskSavedStore::askFavourites(), &ValueNotifierBase::changed, this,
            &AskZuvoRouterScreenState::introChanged);
    connect(&AskSavedStore::askOrderRevision(), &ValueNotifierBase::changed, this,
            &AskZuvoRouterScreenState::introChanged);
}

void AskZuvoRouterScreenState::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit stateChanged();
}

void AskZuvoRouterScreenState::setCtx(std::optional<RavOzeCtx> ctx)
{
    m_ctx = std::move(ctx);
    // Loading ends together with the context change, under one signal, so a view never sees the
    // new context with the spinner still on. None is a valid outcome and means no company.
    m_loading = false;
    emit stateChanged();
}

QString AskZuvoRouterScreenState::block() const
{
    // The decision is tested first, but the two never compete: _submit clears both and then sets
    // at most one.
    if (m_decision)
        return QStringLiteral("ambiguous");
    if (!m_declined.isEmpty())
        return QStringLiteral("declined");
    return QStringLiteral("intro");
}

QVariantList AskZuvoRouterScreenState::candidates() const
{
    QVariantList out;
    if (m_decision)
        for (const AskRouteCandidate &c : m_decision->candidates)
            out.append(QVariantMap{{QStringLiteral("id"), c.capabilityId},
                                   {QStringLiteral("label"), c.label},
                                   {QStringLiteral("hasAdapter"), c.hasAdapter()}});
    return out;
}

QStringList AskZuvoRouterScreenState::favourites() const
{
    QStringList out;
    for (const AskSavedQuestion &q : AskSavedStore::askFavourites().value())
        out << q.text;
    return out;
}

QStringList AskZuvoRouterScreenState::suggestions() const
{
    QStringList out;
    for (const AskSuggestion &s : AskSavedStore::ranked())
        out << s.text;
    return out;
}

void AskZuvoRouterScreenState::start()
{
    // The saved questions are read before the context task starts, so the intro can be announced
    // without waiting for the company.
    AskSavedStore::load();
    emit introChanged();
    runScreenTask<AskZuvoRouterScreenState, std::optional<RavOzeCtx>>(
        this, m_ports.loadCtx(),
        [](AskZuvoRouterScreenState &s, std::optional<RavOzeCtx> ctx) { s.setCtx(std::move(ctx)); },
        [](AskZuvoRouterScreenState &s, ScreenTaskError error) {
            // The router reads any failure as no company selected.
            log::line(QStringLiteral("The router's company did not load: ") + log::errorText(error));
            s.setCtx(std::nullopt);
        });
}

bool AskZuvoRouterScreenState::_submit(const QString &text)
{
    const QString question = text.trimmed();
    // A blank question or a missing context returns before anything is cleared, so a block already
    // on screen stays.
    if (question.isEmpty() || !m_ctx)
        return false;
    try {
        // The tally counts the question before it is routed, so a declined or ambiguous one counts
        // too. A failure here is logged and the routing goes on.
        AskSavedStore::recordAsked(question);
    } catch (const std::exception &e) {
        log::line(QStringLiteral("The ask tally was not updated: ") + QString::fromUtf8(e.what()));
    }
    // The previous outcome goes first; otherwise an old decision would hide a new decline, since
    // block prefers the decision.
    m_decision.reset();
    m_asked.clear();
    m_declined.clear();
    const AskRouteDecision decision = AskRouter::route(question);
    switch (decision.kind) {
    case AskRouteKind::unplaceable:
        _logRoute(decision, QStringLiteral("route_unplaceable"), question);
        m_declined = question;
        emit stateChanged();
        return false;
    case AskRouteKind::ambiguous:
        _logRoute(decision, QStringLiteral("route_ambiguous"), question);
        m_decision = decision;
        m_asked = question;
        emit stateChanged();
        emit dropFocus();
        return false;
    case AskRouteKind::direct:
        break;
    }
    // _open can return false without emitting, so the cleared block is announced here rather than
    // left to it.
    emit stateChanged();
    return _open(question, decision, *decision.top(), false);
}

void AskZuvoRouterScreenState::textChanged()
{
    // Typing calls this often; with no block to remove there is nothing to signal.
    if (!m_decision && m_declined.isEmpty())
        return;
    m_decision.reset();
    m_declined.clear();
    emit stateChanged();
}

void AskZuvoRouterScreenState::pickCandidate(int index)
{
    // With three candidates the indexes 0 to 2 pass; a tap that arrives after the decision was
    // cleared is ignored.
    if (!m_decision || index < 0 || index >= int(m_decision->candidates.size()))
        return;
    // _open takes the decision and the candidate by reference and resets m_decision before its
    // last use of them, so both have to live in this local copy.
    const AskRouteDecision decision = *m_decision;
    _open(m_asked, decision, decision.candidates[size_t(index)], true);
}

void AskZuvoRouterScreenState::toggleFavourite(const QString &text)
{
    AskSavedStore::toggleFavourite(text);
}

void AskZuvoRouterScreenState::_openQuestionBank()
{
    m_ports.openQuestionBank();
}

void AskZuvoRouterScreenState::_logRoute(const AskRouteDecision &decision, const QString &outcome,
                                         const QString &question, const QString &capabilityId)
{
    try {
        // An empty context stands in when none is loaded, so building the event never reads an
        // empty optional.
        const RavOzeCtx ctx = m_ctx.value_or(RavOzeCtx{});
        AskEvent event(outcome, QStringLiteral("ask_router"), question, ctx.companyGuid, ctx.companyName,
                       ctx.referenceYmd, ctx.dataEndYmd);
        event.capabilityId = capabilityId;
        event.fyStartYmd = ctx.fyStartYmd;
        event.route = AskRouteInfo{askRouteKindName(decision.kind), decision.confidence, decision.margin,
                                   decision.candidatesLabel(), false};
        m_ports.log(event);
    } catch (const std::exception &e) {
        // Telemetry never stops the routing.
        log::line(QStringLiteral("A routing event was not logged: ") + QString::fromUtf8(e.what()));
    }
}

bool AskZuvoRouterScreenState::_open(const QString &question, const AskRouteDecision &decision,
                                     const AskRouteCandidate &candidate, bool viaChip)
{
    // Returning false here leaves the state untouched, and through _submit it also tells the
    // composer to keep its text.
    if (!m_ctx || !AskRouter::capabilityById(candidate.capabilityId))
        return false;
    // A missing adapter is only logged; the page opens all the same.
    if (!candidate.hasAdapter())
        _logRoute(decision, QStringLiteral("route_no_adapter"), question, candidate.capabilityId);
    try {
        AskTurnRecord turn;
        turn.kind = QStringLiteral("user");
        turn.text = question;
        turn.ts = QDateTime::currentMSecsSinceEpoch();
        // The turn is stored under the company and the capability before the page is pushed, so
        // the thread already holds it when the page opens. If storing fails, the page still opens.
        m_ports.appendTurn(m_ctx->companyGuid, candidate.capabilityId, turn);
    } catch (const std::exception &e) {
        log::line(QStringLiteral("The question was not kept in its thread: ") + QString::fromUtf8(e.what()));
    }
    // The block is cleared before the push, so a user who comes back finds the intro instead of
    // the old choice.
    m_decision.reset();
    m_asked.clear();
    emit stateChanged();
    // A report without an ask panel takes the question too: its page lists the ready questions
    // that answer it.
    m_ports.openCapability(candidate.capabilityId, *m_ctx, question,
                           AskRouteInfo{askRouteKindName(decision.kind), candidate.score, decision.margin,
                                        decision.candidatesLabel(), viaChip});
    return true;
}

} // namespace zuvo
