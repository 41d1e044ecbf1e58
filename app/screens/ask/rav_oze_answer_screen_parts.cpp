#include "screens/ask/rav_oze_answer_screen_parts.h"

#include "screens/ask/rav_oze_answer_screen_state.h"

namespace zuvo {

namespace {

// A part's properties follow the screen's inputs and state.
template <typename Part> void follow(RavOzeAnswerScreenState &screen, Part *part)
{
    QObject::connect(&screen, &RavOzeAnswerScreenState::inputsChanged, part, &Part::changed);
    QObject::connect(&screen, &RavOzeAnswerScreenState::screenChanged, part, &Part::changed);
}

} // namespace

// ---- state.run ----

RavOzeAnswerRunState::RavOzeAnswerRunState(RavOzeAnswerScreenState &screen) : m_s(screen) {}

void RavOzeAnswerRunState::_run()
{
    m_s._run();
}
AskZuvoDecoded RavOzeAnswerRunState::_effectiveDecoded() const
{
    return m_s._effectiveDecoded();
}
bool RavOzeAnswerRunState::_hasIdOverridingBind() const
{
    return m_s._hasIdOverridingBind();
}
ComposedAnswer RavOzeAnswerRunState::_compose(const AskZuvoResult &result)
{
    return m_s._compose(result);
}
QString RavOzeAnswerRunState::_answerDigest(const AskZuvoResult &result)
{
    return RavOzeAnswerScreenState::_answerDigest(result);
}
bool RavOzeAnswerRunState::_booksEndBefore(const AskZuvoDecoded &decoded)
{
    return m_s._booksEndBefore(decoded);
}
bool RavOzeAnswerRunState::_ageingClockRefusal() const
{
    return m_s._ageingClockRefusal();
}
AskZuvoResult RavOzeAnswerRunState::_awsOnlyErrorResult(const QString &message)
{
    return m_s._awsOnlyErrorResult(message);
}
bool RavOzeAnswerRunState::_isTotalRow(const Json &value)
{
    return RavOzeAnswerScreenState::_isTotalRow(value);
}
const std::optional<AskZuvoResult> &RavOzeAnswerRunState::_result() const
{
    return m_s.m_result;
}
const ComposedAnswer &RavOzeAnswerRunState::answer() const
{
    return m_s.m_answer;
}
void RavOzeAnswerRunState::setLoading(bool loading)
{
    m_s.m_loading = loading;
}
const QString &RavOzeAnswerRunState::_eventUuid()
{
    return m_s._eventUuid();
}
void RavOzeAnswerRunState::setAnswerForTest(const std::function<void(ComposedAnswer &)> &edit)
{
    edit(m_s.m_answer);
    m_s.refreshBody();
    m_s.changed();
}

// ---- state.periods ----

RavOzeAnswerPeriodState::RavOzeAnswerPeriodState(RavOzeAnswerScreenState &screen) : m_s(screen)
{
    follow(screen, this);
}

QString RavOzeAnswerPeriodState::_initialPeriod()
{
    return m_s._initialPeriod();
}
QString RavOzeAnswerPeriodState::_liveTitle()
{
    return m_s._liveTitle();
}
QString RavOzeAnswerPeriodState::_periodPhrase()
{
    return m_s._periodPhrase();
}
bool RavOzeAnswerPeriodState::_windowMoved()
{
    return m_s._windowMoved();
}
QString RavOzeAnswerPeriodState::_periodLabel()
{
    return m_s._periodLabel();
}
bool RavOzeAnswerPeriodState::_supportsBasis() const
{
    return m_s._supportsBasis();
}
QString &RavOzeAnswerPeriodState::_fromYmd()
{
    return m_s._fromYmd();
}
QString &RavOzeAnswerPeriodState::_toYmd()
{
    return m_s._toYmd();
}
QString &RavOzeAnswerPeriodState::_period()
{
    return m_s._period();
}
QString &RavOzeAnswerPeriodState::_basis()
{
    return m_s._basis();
}
QString RavOzeAnswerPeriodState::fromLabel()
{
    return m_s.fromLabel();
}
QString RavOzeAnswerPeriodState::toLabel()
{
    return m_s.toLabel();
}
QVariantList RavOzeAnswerPeriodState::presets()
{
    return m_s.presets();
}
void RavOzeAnswerPeriodState::_applyPeriod(const QString &key)
{
    m_s._applyPeriod(key);
}
void RavOzeAnswerPeriodState::selectPreset(const QString &key)
{
    m_s.selectPreset(key);
}
void RavOzeAnswerPeriodState::selectBasis(const QString &basis)
{
    m_s.selectBasis(basis);
}
void RavOzeAnswerPeriodState::runReport()
{
    m_s.runReport();
}
QDate RavOzeAnswerPeriodState::pickerDate(bool fromEnd)
{
    return m_s.pickerDate(fromEnd);
}
void RavOzeAnswerPeriodState::pickDate(bool fromEnd, const QDate &day)
{
    m_s.pickDate(fromEnd, day);
}

// ---- state.ageing ----

RavOzeAnswerAgeingState::RavOzeAnswerAgeingState(RavOzeAnswerScreenState &screen) : m_s(screen)
{
    follow(screen, this);
}

QString RavOzeAnswerAgeingState::_ageingAnalysis() const
{
    return m_s._ageingAnalysis();
}
QString RavOzeAnswerAgeingState::_ageingRule() const
{
    return m_s._ageingRule();
}
int RavOzeAnswerAgeingState::_ageingDays() const
{
    return m_s._ageingDays();
}
bool RavOzeAnswerAgeingState::_askAnswerFirst() const
{
    return m_s._askAnswerFirst();
}
bool RavOzeAnswerAgeingState::_showDaysControl() const
{
    return m_s._showDaysControl();
}
QString RavOzeAnswerAgeingState::daysLabel() const
{
    return m_s.daysLabel();
}
QVariantList RavOzeAnswerAgeingState::daysChips() const
{
    return m_s.daysChips();
}
void RavOzeAnswerAgeingState::selectDays(int days)
{
    m_s.selectDays(days);
}
QString RavOzeAnswerAgeingState::applyCustomDays(const QString &text)
{
    return m_s.applyCustomDays(text);
}
bool RavOzeAnswerAgeingState::_hasMinAmount() const
{
    return m_s._hasMinAmount();
}
qint64 RavOzeAnswerAgeingState::_minAmount() const
{
    return m_s._minAmount();
}
QVariantList RavOzeAnswerAgeingState::amountChips() const
{
    return m_s.amountChips();
}
void RavOzeAnswerAgeingState::selectAmount(qint64 amount)
{
    m_s.selectAmount(amount);
}
QString RavOzeAnswerAgeingState::applyCustomAmount(const QString &text)
{
    return m_s.applyCustomAmount(text);
}
QString RavOzeAnswerAgeingState::clock() const
{
    return m_s.clock();
}
void RavOzeAnswerAgeingState::selectClock(const QString &clock)
{
    m_s.selectClock(clock);
}
bool RavOzeAnswerAgeingState::_hasAgeingToggle(const AskZuvoResult &result) const
{
    return m_s._hasAgeingToggle(result);
}
Json RavOzeAnswerAgeingState::_ageingViewRows(const AskZuvoResult &result) const
{
    return m_s._ageingViewRows(result);
}
double RavOzeAnswerAgeingState::_ageingViewTotal(const AskZuvoResult &result, const QString &view) const
{
    return m_s._ageingViewTotal(result, view);
}
bool RavOzeAnswerAgeingState::_ageingDensityActive(const AskZuvoResult &result) const
{
    return m_s._ageingDensityActive(result);
}
bool RavOzeAnswerAgeingState::showViewSelector() const
{
    return m_s.showViewSelector();
}
QVariantList RavOzeAnswerAgeingState::viewCards() const
{
    return m_s.viewCards();
}
QString RavOzeAnswerAgeingState::viewExplainer() const
{
    return m_s.viewExplainer();
}
void RavOzeAnswerAgeingState::selectView(const QString &view)
{
    m_s.selectView(view);
}

// ---- state.drills ----

RavOzeAnswerDrillState::RavOzeAnswerDrillState(RavOzeAnswerScreenState &screen) : m_s(screen)
{
    follow(screen, this);
}

void RavOzeAnswerDrillState::_openRelatedDecoded(const QString &title, const AskZuvoDecoded &decoded)
{
    m_s._openRelatedDecoded(title, decoded);
}
std::function<void(const QString &)> RavOzeAnswerDrillState::_monthTapHandler()
{
    return m_s._monthTapHandler();
}
std::function<void(const QString &)> RavOzeAnswerDrillState::_itemTapHandler()
{
    return m_s._itemTapHandler();
}
std::function<void(const QString &)> RavOzeAnswerDrillState::_partyTapHandler(const AskZuvoResult *result,
                                                                              const ComposedAnswer *answer)
{
    return m_s._partyTapHandler(result, answer);
}
AskZuvoDecoded RavOzeAnswerDrillState::_pendingBillsDecoded(const QString &party)
{
    return m_s._pendingBillsDecoded(party);
}
bool RavOzeAnswerDrillState::partyDrill()
{
    return bool(m_s._partyTapHandler(m_s.m_result ? &*m_s.m_result : nullptr, &m_s.m_answer));
}
bool RavOzeAnswerDrillState::itemDrill() const
{
    return RavOzeAnswerDrills::hasItemDrill(m_s.m_decoded);
}
bool RavOzeAnswerDrillState::monthDrill() const
{
    return RavOzeAnswerDrills::hasMonthDrill(m_s.m_decoded);
}
void RavOzeAnswerDrillState::tapMonth(const QString &text)
{
    m_s.tapMonth(text);
}
void RavOzeAnswerDrillState::tapItem(const QString &text)
{
    m_s.tapItem(text);
}
void RavOzeAnswerDrillState::tapParty(const QString &text)
{
    m_s.tapParty(text);
}
void RavOzeAnswerDrillState::openLedger(const QString &name)
{
    m_s.openLedger(name);
}

// ---- state.drawers ----

RavOzeAnswerDrawerState::RavOzeAnswerDrawerState(RavOzeAnswerScreenState &screen) : m_s(screen)
{
    follow(screen, this);
    connect(&screen, &RavOzeAnswerScreenState::drawersChanged, this, &RavOzeAnswerDrawerState::changed);
}

bool RavOzeAnswerDrawerState::_billDrawerActive(const AskZuvoResult *result,
                                                const ComposedAnswer *answer) const
{
    return m_s._billDrawerActive(result, answer);
}
std::optional<RavOzeRowExpansion> RavOzeAnswerDrawerState::_billDrawerExpansion(const AskZuvoResult *result,
                                                                                const ComposedAnswer *answer)
{
    return m_s._billDrawerExpansion(result, answer);
}
bool RavOzeAnswerDrawerState::drawerActive() const
{
    return m_s._billDrawerActive(m_s.m_result ? &*m_s.m_result : nullptr, &m_s.m_answer);
}
void RavOzeAnswerDrawerState::_toggleBillDrawer(const QString &key)
{
    m_s._toggleBillDrawer(key);
}
void RavOzeAnswerDrawerState::_loadBillDrawer(const QString &key)
{
    m_s._loadBillDrawer(key);
}
void RavOzeAnswerDrawerState::retryBillDrawer(const QString &key)
{
    m_s._loadBillDrawer(key.trimmed());
}
RavOzeBillDrawerPanel RavOzeAnswerDrawerState::_billDrawerPanel(const QString &key) const
{
    return m_s._billDrawerPanel(key);
}
QVariantMap RavOzeAnswerDrawerState::billDrawerPanel(const QString &key) const
{
    return m_s._billDrawerPanel(key).toVariant();
}
QStringList RavOzeAnswerDrawerState::openDrawerKeys() const
{
    return QStringList(m_s.m_openBillDrawers.begin(), m_s.m_openBillDrawers.end());
}
int RavOzeAnswerDrawerState::drawerRevision() const
{
    return m_s.m_drawerRevision;
}
int RavOzeAnswerDrawerState::billDrawerLoads() const
{
    return m_s.m_billDrawerLoads;
}

// ---- state.body ----

RavOzeAnswerBodyState::RavOzeAnswerBodyState(RavOzeAnswerScreenState &screen) : m_s(screen)
{
    follow(screen, this);
}

QVariant RavOzeAnswerBodyState::rowsVariant() const
{
    return QVariant::fromValue(m_s.m_body);
}
const RavOzeRowList &RavOzeAnswerBodyState::rows() const
{
    return m_s.m_body;
}
QVariantMap RavOzeAnswerBodyState::bodySpec() const
{
    return m_s.bodySpec();
}
QVariantMap RavOzeAnswerBodyState::bodyMeta() const
{
    return m_s.bodyMeta();
}
Json RavOzeAnswerBodyState::_bodyRows(const AskZuvoResult &result, const ComposedAnswer *answer) const
{
    return m_s._bodyRows(result, answer);
}
QVariantMap RavOzeAnswerBodyState::heroCalcSheet()
{
    return m_s.heroCalcSheet();
}
int RavOzeAnswerBodyState::_aboveXShown()
{
    return m_s._aboveXShown();
}

} // namespace zuvo
