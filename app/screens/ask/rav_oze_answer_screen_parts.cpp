/*
 * Ties each part of the answer screen to one shared RavOzeAnswerCore and supplies the short
 * readers behind their properties. The result, the composed answer and the loading flag live in
 * the core, so a change made through one part is seen by the others; the core must outlive them
 * all. The drawer readers answer from that part's own open set and counters, and the body readers
 * from the list refreshBody last built.
 */
#include "screens/ask/rav_oze_answer_screen_parts.h"

namespace zuvo {

// ---- state.run ----

RavOzeAnswerRunState::RavOzeAnswerRunState(RavOzeAnswerCore &core) : m_c(core) {}

const std::optional<AskZuvoResult> &RavOzeAnswerRunState::_result() const
{
    return m_c.result;
}
const ComposedAnswer &RavOzeAnswerRunState::answer() const
{
    return m_c.answer;
}
void RavOzeAnswerRunState::setLoading(bool loading)
{
    // Sets the flag alone; no binding is notified.
    m_c.loading = loading;
}
void RavOzeAnswerRunState::setAnswerForTest(const std::function<void(ComposedAnswer &)> &edit)
{
    edit(m_c.answer);
    // The rows derive from the answer, so they are rebuilt before bindings are told to read them.
    m_c.body->refreshBody();
    m_c.changed();
}

// ---- state.periods ----

RavOzeAnswerPeriodState::RavOzeAnswerPeriodState(RavOzeAnswerCore &core) : m_c(core) {}

// ---- state.ageing ----

RavOzeAnswerAgeingState::RavOzeAnswerAgeingState(RavOzeAnswerCore &core) : m_c(core) {}

// ---- state.drills ----

RavOzeAnswerDrillState::RavOzeAnswerDrillState(RavOzeAnswerCore &core) : m_c(core) {}

bool RavOzeAnswerDrillState::partyDrill()
{
    // Builds the tap handler just to see whether it is empty, so the property and the tap share
    // one rule.
    return bool(_partyTapHandler(m_c.shownResult(), &m_c.answer));
}
bool RavOzeAnswerDrillState::itemDrill() const
{
    return RavOzeAnswerDrills::hasItemDrill(m_c.decoded);
}
bool RavOzeAnswerDrillState::monthDrill() const
{
    return RavOzeAnswerDrills::hasMonthDrill(m_c.decoded);
}

// ---- state.drawers ----

RavOzeAnswerDrawerState::RavOzeAnswerDrawerState(RavOzeAnswerCore &core) : m_c(core) {}

bool RavOzeAnswerDrawerState::drawerActive() const
{
    return _billDrawerActive(m_c.shownResult(), &m_c.answer);
}
void RavOzeAnswerDrawerState::retryBillDrawer(const QString &key)
{
    // Skips the check for an existing entry that a toggle makes, so a failed drawer loads again.
    _loadBillDrawer(key.trimmed());
}
QVariantMap RavOzeAnswerDrawerState::billDrawerPanel(const QString &key) const
{
    return _billDrawerPanel(key).toVariant();
}
QStringList RavOzeAnswerDrawerState::openDrawerKeys() const
{
    // Taken from a QSet, so the order of the keys is not fixed.
    return QStringList(m_open.begin(), m_open.end());
}
int RavOzeAnswerDrawerState::drawerRevision() const
{
    return m_revision;
}
int RavOzeAnswerDrawerState::billDrawerLoads() const
{
    return m_loads;
}

// ---- state.body ----

RavOzeAnswerBodyState::RavOzeAnswerBodyState(RavOzeAnswerCore &core) : m_c(core) {}

QVariant RavOzeAnswerBodyState::rowsVariant() const
{
    return QVariant::fromValue(m_body);
}
const RavOzeRowList &RavOzeAnswerBodyState::rows() const
{
    return m_body;
}

} // namespace zuvo
