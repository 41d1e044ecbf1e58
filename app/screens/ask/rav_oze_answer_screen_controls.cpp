// The answer screen's controls, drills, bill drawers and body: the period and basis chips, the
// ageing controls, the follow-up questions and each party's pending bills in place.
#include "rav_oze/catalog/rav_oze_aws_question_id.h"
#include "rav_oze/composer/age_buckets.h"
#include "rav_oze/openability/rav_oze_openability.h"
#include "rav_oze/renderer/rav_oze_renderer.h"
#include "screens/ask/bodies/rav_oze_ageing_density.h"
#include "screens/ask/rav_oze_answer_ageing.h"
#include "screens/ask/rav_oze_answer_periods.h"
#include "screens/ask/rav_oze_answer_screen_state.h"
#include "screens/ask/rav_oze_card_kit.h"
#include "utils/log.h"
#include "utils/screen_task.h"
#include "widgets/rav_oze_drills/rav_oze_drill_opener.h"

namespace zuvo {

using Ageing = RavOzeAnswerAgeing;

namespace {

// One chip per preset, selected at the current value, then the last chip: the current value when it
// is no preset (selected), else "Custom…".
QVariantList chipsOf(const QList<qint64> &presets, qint64 current,
                     const std::function<QString(qint64)> &label,
                     const std::function<QString(qint64)> &otherLabel)
{
    QVariantList out;
    for (qint64 p : presets)
        out << QVariantMap{{"label", label(p)}, {"value", p}, {"selected", current == p}, {"custom", false}};
    // A current value outside the presets is shown by the last chip. With presets 30 and 60, a
    // current 45 leaves both unselected and adds a selected chip labelled by otherLabel(45); a
    // current 60 selects the second and the last chip reads "Custom…", still carrying the value
    // 60.
    const bool other = !presets.contains(current);
    out << QVariantMap{{"label", other ? otherLabel(current) : QStringLiteral("Custom…")},
                       {"value", current},
                       {"selected", other},
                       {"custom", true}};
    return out;
}

} // namespace

// ---- Period and basis ----

void RavOzeAnswerPeriodState::_resetLateFields()
{
    // All seven go together: one left set would mix a value read from the earlier inputs with
    // values read from the new ones.
    m_fromYmd.reset();
    m_toYmd.reset();
    m_period.reset();
    m_basis.reset();
    m_arrivedPeriod.reset();
    m_arrivedFromYmd.reset();
    m_arrivedToYmd.reset();
}

// Moves both ends of the window or neither. For "custom", an unknown key or a reference day that
// is no date, presetWindow gives nothing and the dates on screen stay.
void RavOzeAnswerPeriodState::_applyPeriod(const QString &key)
{
    if (const std::optional<RavOzeWindow> w = RavOzeAnswerPeriods::presetWindow(key, m_c.ctx.referenceYmd)) {
        _fromYmd() = w->fromYmd;
        _toYmd() = w->toYmd;
    }
}

void RavOzeAnswerPeriodState::selectPreset(const QString &key)
{
    if (m_c.loading)
        return;
    // The key is stored before the window moves, and "custom" moves nothing: it only notifies, so
    // the current dates become the starting point for the pickers and the run waits for runReport.
    // Picking the preset already selected runs again, unlike selectBasis, which ignores an
    // unchanged value.
    _period() = key;
    _applyPeriod(key);
    if (key != QLatin1String("custom"))
        m_c.run->_run();
    else
        m_c.changed();
}

void RavOzeAnswerPeriodState::selectBasis(const QString &basis)
{
    if (m_c.loading || basis == _basis())
        return;
    _basis() = basis;
    m_c.run->_run();
}

// Starts the run that pickDate leaves out, so both ends of a custom window can be changed before
// one fetch.
void RavOzeAnswerPeriodState::runReport()
{
    if (!m_c.loading)
        m_c.run->_run();
}

QDate RavOzeAnswerPeriodState::pickerDate(bool fromEnd)
{
    return ravOzePickerDate(fromEnd ? _fromYmd() : _toYmd());
}

void RavOzeAnswerPeriodState::pickDate(bool fromEnd, const QDate &day)
{
    // An invalid QDate formats to an empty text, which would wipe that end of the window.
    if (!day.isValid())
        return;
    (fromEnd ? _fromYmd() : _toYmd()) = day.toString(QStringLiteral("yyyyMMdd"));
    // Only the bindings are told; the shown answer still belongs to the earlier window until a
    // run.
    m_c.changed();
}

// ---- Ageing ----

QString RavOzeAnswerAgeingState::_ageingAnalysis() const
{
    return Ageing::bindText(m_c.decoded.binds, "_c4x_analysis");
}

QString RavOzeAnswerAgeingState::_ageingRule() const
{
    return Ageing::bindText(m_c.decoded.binds, "_ageing_rule");
}

int RavOzeAnswerAgeingState::_ageingDays() const
{
    // The user's choice wins over the question's own bind and stays in force across later runs,
    // since nothing here clears it.
    return m_daysChoice ? *m_daysChoice : int(Ageing::bindInt(m_c.decoded.binds, "_ageing_days"));
}

bool RavOzeAnswerAgeingState::_askAnswerFirst() const
{
    // The bind may be a JSON boolean or a text. The type is tested first because get<bool>()
    // throws on a text; a missing bind, or a text other than "true", reads as false.
    const auto it = m_c.decoded.binds.find("_c4x_ask_first");
    return it != m_c.decoded.binds.end() &&
           (it->is_boolean()
                ? it->get<bool>()
                : Ageing::bindText(m_c.decoded.binds, "_c4x_ask_first") == QLatin1String("true"));
}

bool RavOzeAnswerAgeingState::_showDaysControl() const
{
    return Ageing::showDaysControl(_ageingRule(), _ageingAnalysis());
}

QString RavOzeAnswerAgeingState::daysLabel() const
{
    return Ageing::daysControlLabel(_ageingRule(), _ageingAnalysis());
}

QVariantList RavOzeAnswerAgeingState::daysChips() const
{
    // Widened from int because chipsOf serves both the days and the rupee amounts.
    QList<qint64> presets;
    for (int p : Ageing::daysPresets(_ageingRule(), _ageingAnalysis()))
        presets << p;
    // The unit appears on the custom chip only: a preset of 45 reads "45", while 45 as a custom
    // value reads "45d".
    return chipsOf(
        presets, _ageingDays(), [](qint64 d) { return QString::number(d); },
        [](qint64 d) { return QString::number(d) + QStringLiteral("d"); });
}

void RavOzeAnswerAgeingState::selectDays(int days)
{
    if (m_c.loading)
        return;
    // Stored as a choice rather than written into the decoded question; _chosenBinds later puts it
    // over the question's own bind.
    m_daysChoice = days;
    m_c.run->_run();
}

QString RavOzeAnswerAgeingState::applyCustomDays(const QString &text)
{
    // Text that does not parse returns the error and leaves the earlier choice and the shown
    // answer as they were. An empty return tells QML that the value was taken and the run started.
    const std::optional<qint64> days = parseCustomAgeingDays(text);
    if (!days)
        return RavOzeAnswerAgeingState::kDaysError;
    m_daysChoice = int(*days);
    m_c.run->_run();
    return {};
}

// Writes a choice only where the question has the matching control, so a stored choice never adds
// a bind the report does not use. For example, a chosen amount is left out when the question came
// without "_ageing_min_amount".
void RavOzeAnswerAgeingState::_chosenBinds(Json &binds) const
{
    if (m_daysChoice && _showDaysControl())
        binds["_ageing_days"] = *m_daysChoice;
    if (m_minAmountChoice && _hasMinAmount())
        binds["_ageing_min_amount"] = *m_minAmountChoice;
    if (m_basisChoice && m_c.decoded.builtin.reportKey == QLatin1String("party_ageing_outstanding"))
        binds["_ageing_basis"] = m_basisChoice->toStdString();
}

bool RavOzeAnswerAgeingState::_hasChosenBind() const
{
    return (m_daysChoice && _showDaysControl()) || (m_minAmountChoice && _hasMinAmount()) ||
           m_basisChoice.has_value();
}

bool RavOzeAnswerAgeingState::_hasMinAmount() const
{
    // Presence decides, not the value: a question that arrives with a minimum of 0 still gets the
    // amount control.
    return m_c.decoded.binds.contains("_ageing_min_amount");
}

qint64 RavOzeAnswerAgeingState::_minAmount() const
{
    return m_minAmountChoice ? *m_minAmountChoice : Ageing::bindInt(m_c.decoded.binds, "_ageing_min_amount");
}

QVariantList RavOzeAnswerAgeingState::amountChips() const
{
    // Presets and a custom amount share one label function, so unlike days they are written the
    // same way.
    return chipsOf(Ageing::kAmountPresets, _minAmount(), &Ageing::amountLabel, &Ageing::amountLabel);
}

void RavOzeAnswerAgeingState::selectAmount(qint64 amount)
{
    if (m_c.loading)
        return;
    m_minAmountChoice = amount;
    m_c.run->_run();
}

QString RavOzeAnswerAgeingState::applyCustomAmount(const QString &text)
{
    const std::optional<qint64> amount = parseCustomMinAmount(text);
    if (!amount)
        return RavOzeAnswerAgeingState::kAmountError;
    m_minAmountChoice = *amount;
    m_c.run->_run();
    return {};
}

bool RavOzeAnswerAgeingState::_hasAgeingToggle(const AskZuvoResult &result) const
{
    return Ageing::hasAgeingToggle(result.rows);
}

Json RavOzeAnswerAgeingState::_ageingViewRows(const AskZuvoResult &result) const
{
    return Ageing::ageingViewRows(result.rows, m_view);
}

double RavOzeAnswerAgeingState::_ageingViewTotal(const AskZuvoResult &result, const QString &view) const
{
    // The view is a parameter rather than m_view, so a caller can ask for the total of the view
    // that is not selected.
    return Ageing::ageingViewTotal(result, view);
}

bool RavOzeAnswerAgeingState::_ageingDensityActive(const AskZuvoResult &result) const
{
    // A "reco" object in the meta rules the density layout out; a missing "reco", or one that is
    // not an object, does not. The "due_soon" rule and every report but party_ageing_outstanding
    // also keep the plain rows.
    const auto reco = result.meta.find("reco");
    return _hasAgeingToggle(result) && (reco == result.meta.end() || !reco->is_object()) &&
           _ageingRule() != QLatin1String("due_soon") &&
           m_c.decoded.builtin.reportKey == QLatin1String("party_ageing_outstanding");
}

Json RavOzeAnswerBodyState::_bodyRows(const AskZuvoResult &result, const ComposedAnswer *answer) const
{
    // The selected view is applied first and the forecast is built from its rows, so switching
    // views changes the forecast too. The answer may be null, in which case the view's rows are
    // returned unchanged.
    const Json rows = m_c.ageing->_ageingViewRows(result);
    if (answer && answer->body == QLatin1String("forecast"))
        return Ageing::forecastRows(rows, m_c.ageing->_ageingDays());
    return rows;
}

// The clock control: shown for a result aged on a clock, under the conditions of its two layouts.
QString RavOzeAnswerAgeingState::clock() const
{
    if (!m_c.result || m_c.result->error || m_c.loading)
        return {};
    const AskZuvoResult &r = *m_c.result;
    const QString basis = Ageing::resultBasis(r);
    if (basis.isEmpty())
        return {};
    const auto reco = r.meta.find("reco");
    const bool recoMap = reco != r.meta.end() && reco->is_object();
    const auto bands = r.meta.find("age_bands");
    const bool hasBands = bands != r.meta.end() && bands->is_object();
    // The density layout needs age bands and a body other than "pareto"; otherwise the result
    // needs both ageing views and a "reco" object. The two cases cannot overlap, because a "reco"
    // object already turns density off.
    const bool shows = _ageingDensityActive(r) ? hasBands && m_c.answer.body != QLatin1String("pareto")
                                               : _hasAgeingToggle(r) && recoMap;
    if (!shows)
        return {};
    // Any basis other than "bill_date" is reported as "due_date", so QML has just two values to
    // handle besides the empty one.
    return basis == QLatin1String("bill_date") ? QStringLiteral("bill_date") : QStringLiteral("due_date");
}

void RavOzeAnswerAgeingState::selectClock(const QString &clock)
{
    // The parameter hides the method of the same name, hence this->. The comparison is with the
    // clock the result was aged on, not with the last choice, so a clock can be picked again if
    // the answer came back on the other one.
    if (m_c.loading || clock == this->clock())
        return;
    m_basisChoice = clock;
    m_c.run->_run();
}

bool RavOzeAnswerAgeingState::showViewSelector() const
{
    return m_c.result && !m_c.loading && _hasAgeingToggle(*m_c.result) &&
           m_c.answer.body != QLatin1String("spotlight");
}

QVariantList RavOzeAnswerAgeingState::viewCards() const
{
    QVariantList out;
    if (!m_c.result)
        return out;
    const bool payables = Ageing::bindText(m_c.decoded.binds, "_ageing_side") == QLatin1String("payables");
    // Paired with the cards by position: Ageing::viewCards must give the FIFO card first, then the
    // bill-wise one, and no more than two, or views[i++] runs past the list.
    const QStringList views{Ageing::kFifo, Ageing::kBillWise};
    int i = 0;
    for (const RavOzeViewCard &c : Ageing::viewCards(*m_c.result, m_view, payables))
        out << QVariantMap{{"label", c.label},
                           {"subline", c.subline},
                           {"amount", c.amount},
                           {"selected", c.selected},
                           {"view", views[i++]}};
    return out;
}

QString RavOzeAnswerAgeingState::viewExplainer() const
{
    return Ageing::viewExplainer(m_view, Ageing::bindText(m_c.decoded.binds, "_ageing_side") ==
                                             QLatin1String("payables"));
}

// Switches views without a fetch, as both are worked out from the rows of the same result. m_view
// has to change first, because refreshBody and the drawer panels read it while they redraw.
void RavOzeAnswerAgeingState::selectView(const QString &view)
{
    if (view == m_view)
        return;
    m_view = view;
    m_c.body->refreshBody();
    m_c.changed();
    m_c.drawers->_redraw(); // open drawers redraw from the rows already loaded
}

// ---- Drills ----

RavOzeDrillBase RavOzeAnswerDrillState::drillBase()
{
    // Carries both the question as it arrived and the question as it runs now, with the current
    // window, so a drill can follow what the user has since changed.
    return {m_c.decoded, m_c.run->_effectiveDecoded(), m_c.periods->_fromYmd(), m_c.periods->_toYmd(),
            m_c.ctx};
}

void RavOzeAnswerDrillState::_openRelatedDecoded(const QString &title, const AskZuvoDecoded &decoded)
{
    m_c.ports.openAnswer(title, decoded, m_c.ctx, m_c.related, std::nullopt);
}

std::function<void(const QString &)> RavOzeAnswerDrillState::_monthTapHandler()
{
    // An empty function means there is no drill; tapMonth tests for that before calling.
    if (!RavOzeAnswerDrills::hasMonthDrill(m_c.decoded))
        return {};
    // drillBase is read at the tap, not when the handler is made, so a window moved in between is
    // used. A text that gives no follow-up opens nothing.
    return [this](const QString &text) {
        if (const std::optional<RavOzeFollowUp> f = RavOzeAnswerDrills::month(drillBase(), text))
            _openRelatedDecoded(f->title, f->decoded);
    };
}

std::function<void(const QString &)> RavOzeAnswerDrillState::_itemTapHandler()
{
    // Follows the month handler: empty without a drill, and an item with no follow-up is ignored.
    if (!RavOzeAnswerDrills::hasItemDrill(m_c.decoded))
        return {};
    return [this](const QString &item) {
        if (const std::optional<RavOzeFollowUp> f = RavOzeAnswerDrills::item(drillBase(), item))
            _openRelatedDecoded(f->title, f->decoded);
    };
}

std::function<void(const QString &)> RavOzeAnswerDrillState::_partyTapHandler(const AskZuvoResult *result,
                                                                              const ComposedAnswer *answer)
{
    const RavOzePartyDrill drill = RavOzeAnswerDrills::partyDrill(m_c.decoded, result, answer);
    if (drill == RavOzePartyDrill::none)
        return {};
    // The kind of drill is fixed when the handler is made, while the base is read at the tap.
    // Unlike the month and item drills, a party always yields a follow-up.
    return [this, drill](const QString &party) {
        const RavOzeFollowUp f = RavOzeAnswerDrills::party(drillBase(), drill, party);
        _openRelatedDecoded(f.title, f.decoded);
    };
}

AskZuvoDecoded RavOzeAnswerDrillState::_pendingBillsDecoded(const QString &party)
{
    return RavOzeAnswerDrills::pendingBills(drillBase(), party);
}

void RavOzeAnswerDrillState::tapMonth(const QString &text)
{
    if (auto h = _monthTapHandler())
        h(text.trimmed());
}

void RavOzeAnswerDrillState::tapItem(const QString &text)
{
    if (auto h = _itemTapHandler())
        h(text.trimmed());
}

void RavOzeAnswerDrillState::tapParty(const QString &text)
{
    if (auto h = _partyTapHandler(m_c.result ? &*m_c.result : nullptr, &m_c.answer))
        h(text.trimmed());
}

void RavOzeAnswerDrillState::openLedger(const QString &name)
{
    // A blank cell would ask for a ledger with no name, so it is ignored.
    if (!name.trimmed().isEmpty())
        openDrill(RavOzeRenderer::openLedgerByName(m_c.ctx, name.trimmed()));
}

void RavOzeAnswerDrillState::openDrill(const QVariantMap &request)
{
    // The port may be unset, and then the request is dropped.
    if (m_c.ports.openDrill)
        m_c.ports.openDrill(request);
}

// ---- The bill drawer ----

bool RavOzeAnswerDrawerState::_billDrawerActive(const AskZuvoResult *result,
                                                const ComposedAnswer *answer) const
{
    // Drawers belong to the list over parties, so a question already bound to one party has none.
    // The first row stands for all when looking for "Bills", and the empty test must come before
    // front().
    return result && answer && answer->kind == QLatin1String("ageing") &&
           m_c.decoded.builtin.reportKey == QLatin1String("party_ageing_outstanding") &&
           RavOzeAnswerDrills::bindEmpty(m_c.decoded.binds, "party") && !result->rows.empty() &&
           result->rows.front().is_object() && result->rows.front().contains("Bills");
}

std::optional<RavOzeRowExpansion> RavOzeAnswerDrawerState::_billDrawerExpansion(const AskZuvoResult *result,
                                                                                const ComposedAnswer *answer)
{
    if (!_billDrawerActive(result, answer))
        return std::nullopt;
    // The row key is the trimmed party name, the same form _toggleBillDrawer stores; any other
    // form would never match an open drawer. The second function reads m_open at each call, so
    // this object must outlive the expansion.
    return RavOzeRowExpansion{[](const Json &row) { return Ageing::bindText(row, "Party").trimmed(); },
                              [this](const QString &key) { return m_open.contains(key); }};
}

void RavOzeAnswerDrawerState::_toggleBillDrawer(const QString &raw)
{
    const QString key = raw.trimmed();
    if (key.isEmpty())
        return;
    if (m_open.contains(key))
        m_open.remove(key);
    else
        m_open.insert(key);
    ++m_revision;
    m_c.drawersChanged();
    // An entry in any state, even loading or failed, counts as loaded, so closing and reopening a
    // drawer does not fetch again. A failed one is fetched again through retryBillDrawer or after
    // the next run.
    if (m_open.contains(key) && !m_loaded.count(key))
        _loadBillDrawer(key);
}

void RavOzeAnswerDrawerState::_loadBillDrawer(const QString &key)
{
    // Stored before the task starts, so the drawer shows its loading state at once and a quick
    // close and reopen finds an entry instead of starting a second load.
    m_loaded[key] = RavOzeBillDrawer::loadingState();
    ++m_loads;
    ++m_revision;
    m_c.drawersChanged();
    // The one way a load ends: it replaces the loading entry and bumps the revision so that
    // bindings read the panel again.
    const auto settle = [this, key](RavOzeBillDrawer entry) {
        m_loaded[key] = std::move(entry);
        ++m_revision;
        m_c.drawersChanged();
    };
    try {
        const AskZuvoDecoded question = m_c.drills->_pendingBillsDecoded(key);
        OptionalText id = ravOzeAwsFixedQuestionId(question.builtin.reportKey);
        // Taken before the fallback below fills id, since it records whether the report key had a
        // fixed question id of its own.
        const bool decodedRun = id.has_value();
        if (!id)
            id = ravOzeAwsQuestionIdForDecoded(question);
        // Without an id there is nothing to send, so the drawer fails at once and offers no
        // endless loading state.
        if (!id) {
            settle(RavOzeBillDrawer::failedState());
            return;
        }
        // Remembers which run the load belongs to. If it starts at generation 4 and a new run
        // makes it 5, the late reply is dropped instead of overwriting the entry of the newer
        // answer.
        const quint64 generation = m_c.runGeneration;
        runScreenTask<RavOzeAnswerDrawerState, RavOzeAwsAttempt>(
            this, nullptr, m_c.ports.run(m_c.ctx, question, decodedRun, *id),
            [key, generation, settle](RavOzeAnswerDrawerState &s, RavOzeAwsAttempt attempt) {
                if (s.m_c.runGeneration != generation)
                    return; // a later run reloads the drawers it keeps open
                // A missing result and a result carrying an error both fail the drawer. The log
                // prefers the attempt's reason, then the result's error, then an empty text.
                if (!attempt.result || attempt.result->error) {
                    log::line(QStringLiteral("RAV Oze · bill drawer failed · party=") + key +
                              QStringLiteral(" · reason=") +
                              attempt.reason.value_or(
                                  attempt.result ? attempt.result->error.value_or(QString()) : QString()));
                    settle(RavOzeBillDrawer::failedState());
                    return;
                }
                settle(RavOzeBillDrawer::loaded(std::move(*attempt.result)));
            },
            [key, generation, settle](RavOzeAnswerDrawerState &s, ScreenTaskError e) {
                // The crash is logged even for an outdated load; only the drawer's state is
                // guarded by the generation.
                log::line(QStringLiteral("RAV Oze · bill drawer crashed · party=") + key +
                          QStringLiteral(" · ") + log::errorText(e));
                if (s.m_c.runGeneration == generation)
                    settle(RavOzeBillDrawer::failedState());
            });
    } catch (...) {
        // Catches what is thrown while the question is built or the task is started. Without it
        // the entry stored above would stay in its loading state.
        log::line(QStringLiteral("RAV Oze · bill drawer crashed · party=") + key + QStringLiteral(" · ") +
                  log::errorText(std::current_exception()));
        settle(RavOzeBillDrawer::failedState());
    }
}

RavOzeBillDrawerPanel RavOzeAnswerDrawerState::_billDrawerPanel(const QString &key) const
{
    // A key with no entry is passed on as a null pointer, and the current view goes along so the
    // panel matches the list.
    const auto it = m_loaded.find(key.trimmed());
    return RavOzeBillDrawers::panel(it == m_loaded.end() ? nullptr : &it->second, m_c.ageing->_ageingView());
}

void RavOzeAnswerDrawerState::_forgetLoaded()
{
    // The open keys are kept on purpose: reloadOpenDrawers needs them after the run to decide
    // which drawers stay open.
    m_loaded.clear();
    ++m_revision;
}

void RavOzeAnswerDrawerState::_redraw()
{
    ++m_revision;
    m_c.drawersChanged();
}

// After a run: drawers whose party row is still there stay open and load for the new answer.
void RavOzeAnswerDrawerState::reloadOpenDrawers()
{
    // Stays empty when the new answer has no drawers, which closes every open one. With A and B
    // open and new rows for A and C, B closes and A loads again.
    QSet<QString> present;
    if (m_c.result && _billDrawerActive(&*m_c.result, &m_c.answer))
        for (const Json &row : m_c.result->rows)
            present.insert(Ageing::bindText(row, "Party").trimmed());
    // The loop runs over a copy because m_open loses keys inside it.
    const QSet<QString> open = m_open;
    for (const QString &key : open)
        if (!present.contains(key))
            m_open.remove(key);
    ++m_revision;
    m_c.drawersChanged();
    // Loads without looking at m_loaded, since anything held there may belong to the previous
    // answer.
    for (const QString &key : m_open)
        _loadBillDrawer(key);
}

// ---- The body ----

void RavOzeAnswerBodyState::refreshBody()
{
    // With no result or a failed one the body becomes an empty list, so rows of an earlier answer
    // do not linger.
    if (!m_c.result || m_c.result->error) {
        m_body = RavOzeRowList::of(Json::array(), m_c.runGeneration * 2);
        return;
    }
    Json rows = _bodyRows(*m_c.result, &m_c.answer);
    if (m_c.ageing->_ageingDensityActive(*m_c.result)) {
        // Density mode hands the renderer the capped parties, as the matrix shows them.
        const std::vector<Json> parties =
            RavOzeAgeingDensity::_ageingPartyRows(m_c.ageing->_ageingViewRows(*m_c.result));
        // The cap is worked out from the party rows and the result's outstanding column, with
        // _partyCap as the user's own setting, then applied to the rows the body would otherwise
        // show in full.
        rows = RavOzeAgeingDensity::_ageingCappedRows(
            rows,
            RavOzeAgeingDensity::capOf(parties, RavOzeScreenReaders::_ageingOutCol(*m_c.result), _partyCap));
    }
    // Doubling the generation leaves room for the view in the last digit: generation 3 gives 6 for
    // FIFO and 7 for the other view, and generation 4 starts at 8, so no run and view share a
    // number.
    m_body =
        RavOzeRowList::of(rows, m_c.runGeneration * 2 + (m_c.ageing->_ageingView() == Ageing::kFifo ? 0 : 1));
}

QVariantMap RavOzeAnswerBodyState::bodySpec() const
{
    if (!m_c.result)
        return {};
    const AskZuvoUiSpec &u = m_c.result->ui;
    QVariantMap m{{"format", u.format},
                  {"title", u.title},
                  {"basis", u.basis},
                  {"rowNoun", u.rowNoun},
                  {"family", u.family},
                  {"y", u.y},
                  {"valueColumns", u.valueColumns},
                  {"kpiColumns", u.kpiColumns}};
    // Optional fields are left out when unset, so QML sees a missing key rather than a made-up
    // value.
    if (u.x)
        m.insert("x", *u.x);
    if (u.initialRows)
        m.insert("initialRows", qint64(*u.initialRows));
    return m;
}

QVariantMap RavOzeAnswerBodyState::bodyMeta() const
{
    // An error result still gives its meta here, unlike heroCalcSheet, which returns an empty map
    // for it.
    return m_c.result ? json::toVariant(m_c.result->meta).toMap() : QVariantMap();
}

QVariantMap RavOzeAnswerBodyState::heroCalcSheet()
{
    if (!m_c.result || m_c.result->error)
        return {};
    // Built through _bodyRows so that the sheet follows the selected view and, for a forecast, the
    // chosen days.
    const Json rows = _bodyRows(*m_c.result, &m_c.answer);
    const std::optional<RavOzeCalcSheet> sheet =
        RavOzeOpenability::showHeroCalcSheet(m_c.answer, m_c.ctx, *m_c.result, rows);
    return sheet ? sheet->toVariant(m_c.ctx) : QVariantMap();
}

} // namespace zuvo
