/*
 * Holds what the capability page binds to: the chosen capability, the company context, the seed
 * question and where the ask panel sits. The capability id is the root: titles, adapter and
 * question list are looked up from it on demand, while seed matches are recomputed when it or the
 * seed changes. The context comes either from setContext or from load, which does nothing once one
 * is present. The question list is a child object that reads capability and context back through
 * callbacks, so it holds no copy of either.
 */
#include "screens/ask/rav_oze_capability_page_state.h"

#include "rav_oze/adapters/ask_family_adapter.h"
#include "rav_oze/router/ask_router.h"
#include "rav_oze/search/rav_oze_search.h"
#include "screens/ask/panel/ask_session.h"
#include "screens/ask/panel/ask_tab_panel_state.h"
#include "screens/ask/rav_oze_load_ctx.h"
#include "screens/main/app_navigator.h"
#include "screens/main/app_startup.h"
#include "utils/screen_task.h"

#include <QSet>
#include <algorithm>
#include <vector>

namespace zuvo {

namespace {

// The panel's errors that reach no turn go where every escaped error goes.
void routePanelErrorsToStartup()
{
    // A function-local static runs its initialiser once, so building further pages does not
    // install the handler again.
    static const bool installed = [] {
        AskPanelPorts::current().uncaught = [](std::exception_ptr error) {
            AppStartup::instance()->zoneError(error);
        };
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

// The callbacks read the members when they are called, so the question list follows later changes.
// Until a context exists it receives a default RavOzeCtx rather than nothing.
RavOzeCapabilityPageState::RavOzeCapabilityPageState(QObject *parent)
    : QObject(parent),
      m_questions(new RavOzeCapabilityQuestions([this] { return AskRouter::capabilityById(m_capabilityId); },
                                                [this] { return m_ctx.value_or(RavOzeCtx{}); }, this))
{
    routePanelErrorsToStartup();
}

void RavOzeCapabilityPageState::setBodyWidth(double width)
{
    if (m_bodyWidth == width)
        return;
    m_bodyWidth = width;
    // askPlacement depends on the width and on the open flag, so both changes share this one
    // signal.
    emit askOpenChanged();
}

QString RavOzeCapabilityPageState::askWrap(double width) const
{
    if (!m_askOpen)
        return QStringLiteral("list");
    // The limit itself belongs to the split: 719 gives "panel", 720 gives "split". The initial
    // width of 0 therefore gives "panel" until the body reports its size.
    return width < kSplitWidth ? QStringLiteral("panel") : QStringLiteral("split");
}

void RavOzeCapabilityPageState::setCapabilityId(const QString &id)
{
    if (m_capabilityId == id)
        return;
    // The id must be stored before the signals go out, because their listeners look the capability
    // up through it. The question list has a signal of its own and would keep showing the previous
    // capability's tiles if it were not told here.
    m_capabilityId = id;
    emit capabilityChanged();
    m_questions->notifyCapabilityChanged();
    updateSeedMatches();
}

QString RavOzeCapabilityPageState::capabilityTitle() const
{
    // An unknown or still empty id yields no capability, and the text is then empty. The three
    // getters below follow the same rule.
    const RavOzeCapability *c = AskRouter::capabilityById(m_capabilityId);
    return c ? c->title : QString();
}

QString RavOzeCapabilityPageState::description() const
{
    const RavOzeCapability *c = AskRouter::capabilityById(m_capabilityId);
    return c ? c->description : QString();
}

QString RavOzeCapabilityPageState::measure() const
{
    const RavOzeCapability *c = AskRouter::capabilityById(m_capabilityId);
    return c ? c->measure : QString();
}

QString RavOzeCapabilityPageState::dimensions() const
{
    const RavOzeCapability *c = AskRouter::capabilityById(m_capabilityId);
    return c ? c->dimensions.join(QStringLiteral(" · ")) : QString();
}

bool RavOzeCapabilityPageState::hasAdapter() const
{
    return askAdapterFor(m_capabilityId) != nullptr;
}

QVariantMap RavOzeCapabilityPageState::context() const
{
    if (!m_ctx)
        return {};
    return m_ctx->toVariant();
}

void RavOzeCapabilityPageState::setContext(const QVariantMap &c)
{
    // The company guid decides whether a context counts as given. A map without one, such as the
    // empty map context() returns when nothing is loaded, clears the context instead of storing a
    // half-filled one.
    if (c.value("companyGuid").toString().isEmpty())
        m_ctx.reset();
    else
        m_ctx = RavOzeCtx::fromVariant(c);
    emit contextChanged();
}

void RavOzeCapabilityPageState::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit loadingChanged();
}

void RavOzeCapabilityPageState::setSeedQuestion(const QString &seed)
{
    if (m_seed == seed)
        return;
    m_seed = seed;
    emit seedChanged();
    updateSeedMatches();
}

// Kept, not computed on each read: the page's bindings read it several times, and QML sets the
// capability and the seed in either order.
void RavOzeCapabilityPageState::updateSeedMatches()
{
    QVariantList out;
    // With an adapter or a blank seed the search is skipped and the list stays empty, which also
    // clears matches left from an earlier capability or seed.
    if (!hasAdapter() && !m_seed.trimmed().isEmpty()) {
        // The bank's search wants every word found: the question's own words first, then its
        // words without the asking ones ("what is my closing stock value" finds "closing stock
        // value").
        static const QSet<QString> asking = {
            "what", "whats", "is",   "are",  "was",  "my",     "me",    "show", "give",  "tell",
            "the",  "how",   "much", "many", "list", "please", "which", "do",   "does",  "i",
            "we",   "our",   "a",    "an",   "of",   "for",    "kya",   "hai",  "batao", "dikhao"};
        QStringList kept;
        for (const QString &word : ravOzeNormalize(m_seed).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (!asking.contains(word))
                kept << word;
        // The second query is reached only when the first finds nothing for this capability, so
        // filler words are dropped only when they stand in the way.
        for (const QString &query : {m_seed, kept.join(QLatin1Char(' '))}) {
            if (query.trimmed().isEmpty())
                continue;
            std::vector<RavOzeHit> hits;
            // The search covers other capabilities too. Hits are narrowed to this page's one, and
            // the index is kept because the page needs it to open the question.
            for (const RavOzeHit &hit : ravOzeSearch(query).questions)
                if (hit.capability && hit.capability->id == m_capabilityId && hit.question)
                    hits.push_back(hit);
            // Equally good questions keep the report's own order, where the plain one comes
            // before its breakdowns ("closing stock value" before "top 10 items by it").
            std::stable_sort(hits.begin(), hits.end(), [](const RavOzeHit &a, const RavOzeHit &b) {
                return a.score != b.score ? a.score > b.score : a.index < b.index;
            });
            for (const RavOzeHit &hit : hits)
                if (out.size() < kSeedMatches)
                    out.append(QVariantMap{{"index", hit.index}, {"label", hit.question->label}});
            if (!out.isEmpty())
                break;
        }
    }
    // Capability and seed are often set one after the other; comparing first spares the bindings a
    // signal when the result is the same.
    if (out == m_seedMatches)
        return;
    m_seedMatches = out;
    emit seedMatchesChanged();
}

void RavOzeCapabilityPageState::setAskOpen(bool open)
{
    if (m_askOpen == open)
        return;
    m_askOpen = open;
    emit askOpenChanged();
}

void RavOzeCapabilityPageState::load()
{
    // A given context wins over the selected company's, and the loading flag stops a second call
    // from starting another load.
    if (m_ctx || m_loading)
        return;
    setLoading(true);
    runScreenTask(
        this, &RavOzeCapabilityPageState::setLoading, ravOzeLoadCtx(),
        [](RavOzeCapabilityPageState &s, std::optional<RavOzeCtx> ctx) {
            // An empty result is not an error of the task: it means no company is available, and
            // gets the same text as a failure. The context and the error share contextChanged, so
            // both are set before it is emitted.
            s.m_ctx = ctx;
            s.m_error = ctx ? QString() : kNoCompanyText;
            emit s.contextChanged();
        },
        [](RavOzeCapabilityPageState &s, ScreenTaskError) {
            // The context stays empty here, so a later load is not turned away for already having
            // one.
            s.m_error = kNoCompanyText;
            emit s.contextChanged();
        });
}

bool RavOzeCapabilityPageState::drift(const QString &capabilityId, const QString &question)
{
    // Both are checked before anything happens, so a false return leaves threads and navigation
    // untouched. It also covers a page whose context has not loaded, since the new page is opened
    // over that context.
    if (!AskRouter::capabilityById(capabilityId) || !m_ctx)
        return false;
    openWithQuestion(capabilityId, context(), question);
    return true;
}

void RavOzeCapabilityPageState::openWithQuestion(const QString &capabilityId, const QVariantMap &context,
                                                 const QString &question)
{
    // The thread is reset before the page is pushed, so that the new page does not open on the
    // family's earlier conversation. The thread is keyed by company and capability; other
    // families' threads are not named here.
    askStartFreshThread(context.value("companyGuid").toString(), capabilityId);
    AppNavigator::instance()->push(QStringLiteral("ravOzeCapability"), {{"capabilityId", capabilityId},
                                                                        {"context", context},
                                                                        {"seedQuestion", question},
                                                                        {"askOpen", true}});
}

} // namespace zuvo
