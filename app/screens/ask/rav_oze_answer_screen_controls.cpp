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
    const bool other = !presets.contains(current);
    out << QVariantMap{{"label", other ? otherLabel(current) : QStringLiteral("Custom…")},
                       {"value", current},
                       {"selected", other},
                       {"custom", true}};
    return out;
}

} // namespace

// ---- Period and basis ----

void RavOzeAnswerScreenState::_applyPeriod(const QString &key)
{
    if (const std::optional<RavOzeWindow> w = RavOzeAnswerPeriods::presetWindow(key, m_ctx.referenceYmd)) {
        _fromYmd() = w->fromYmd;
        _toYmd() = w->toYmd;
    }
}

void RavOzeAnswerScreenState::selectPreset(const QString &key)
{
    if (m_loading)
        return;
    _period() = key;
    _applyPeriod(key);
    if (key != QLatin1String("custom"))
        _run();
    else
        changed();
}

void RavOzeAnswerScreenState::selectBasis(const QString &basis)
{
    if (m_loading || basis == _basis())
        return;
    _basis() = basis;
    _run();
}

void RavOzeAnswerScreenState::runReport()
{
    if (!m_loading)
        _run();
}

QDate RavOzeAnswerScreenState::pickerDate(bool fromEnd)
{
    return ravOzePickerDate(fromEnd ? _fromYmd() : _toYmd());
}

void RavOzeAnswerScreenState::pickDate(bool fromEnd, const QDate &day)
{
    if (!day.isValid())
        return;
    (fromEnd ? _fromYmd() : _toYmd()) = day.toString(QStringLiteral("yyyyMMdd"));
    changed();
}

// ---- Ageing ----

QString RavOzeAnswerScreenState::_ageingAnalysis() const
{
    return Ageing::bindText(m_decoded.binds, "_c4x_analysis");
}

QString RavOzeAnswerScreenState::_ageingRule() const
{
    return Ageing::bindText(m_decoded.binds, "_ageing_rule");
}

int RavOzeAnswerScreenState::_ageingDays() const
{
    return m_ageingDaysChoice ? *m_ageingDaysChoice : int(Ageing::bindInt(m_decoded.binds, "_ageing_days"));
}

bool RavOzeAnswerScreenState::_askAnswerFirst() const
{
    const auto it = m_decoded.binds.find("_c4x_ask_first");
    return it != m_decoded.binds.end() &&
           (it->is_boolean() ? it->get<bool>()
                             : Ageing::bindText(m_decoded.binds, "_c4x_ask_first") == QLatin1String("true"));
}

bool RavOzeAnswerScreenState::_showDaysControl() const
{
    return Ageing::showDaysControl(_ageingRule(), _ageingAnalysis());
}

QString RavOzeAnswerScreenState::daysLabel() const
{
    return Ageing::daysControlLabel(_ageingRule(), _ageingAnalysis());
}

QVariantList RavOzeAnswerScreenState::daysChips() const
{
    QList<qint64> presets;
    for (int p : Ageing::daysPresets(_ageingRule(), _ageingAnalysis()))
        presets << p;
    return chipsOf(
        presets, _ageingDays(), [](qint64 d) { return QString::number(d); },
        [](qint64 d) { return QString::number(d) + QStringLiteral("d"); });
}

void RavOzeAnswerScreenState::selectDays(int days)
{
    if (m_loading)
        return;
    m_ageingDaysChoice = days;
    _run();
}

QString RavOzeAnswerScreenState::applyCustomDays(const QString &text)
{
    const std::optional<qint64> days = parseCustomAgeingDays(text);
    if (!days)
        return RavOzeAnswerAgeingState::kDaysError;
    m_ageingDaysChoice = int(*days);
    _run();
    return {};
}

bool RavOzeAnswerScreenState::_hasMinAmount() const
{
    return m_decoded.binds.contains("_ageing_min_amount");
}

qint64 RavOzeAnswerScreenState::_minAmount() const
{
    return m_minAmountChoice ? *m_minAmountChoice : Ageing::bindInt(m_decoded.binds, "_ageing_min_amount");
}

QVariantList RavOzeAnswerScreenState::amountChips() const
{
    return chipsOf(Ageing::kAmountPresets, _minAmount(), &Ageing::amountLabel, &Ageing::amountLabel);
}

void RavOzeAnswerScreenState::selectAmount(qint64 amount)
{
    if (m_loading)
        return;
    m_minAmountChoice = amount;
    _run();
}

QString RavOzeAnswerScreenState::applyCustomAmount(const QString &text)
{
    const std::optional<qint64> amount = parseCustomMinAmount(text);
    if (!amount)
        return RavOzeAnswerAgeingState::kAmountError;
    m_minAmountChoice = *amount;
    _run();
    return {};
}

bool RavOzeAnswerScreenState::_hasAgeingToggle(const AskZuvoResult &result) const
{
    return Ageing::hasAgeingToggle(result.rows);
}

Json RavOzeAnswerScreenState::_ageingViewRows(const AskZuvoResult &result) const
{
    return Ageing::ageingViewRows(result.rows, m_ageingView);
}

double RavOzeAnswerScreenState::_ageingViewTotal(const AskZuvoResult &result, const QString &view) const
{
    return Ageing::ageingViewTotal(result, view);
}

bool RavOzeAnswerScreenState::_ageingDensityActive(const AskZuvoResult &result) const
{
    const auto reco = result.meta.find("reco");
    return _hasAgeingToggle(result) && (reco == result.meta.end() || !reco->is_object()) &&
           _ageingRule() != QLatin1String("due_soon") &&
           m_decoded.builtin.reportKey == QLatin1String("party_ageing_outstanding");
}

Json RavOzeAnswerScreenState::_bodyRows(const AskZuvoResult &result, const ComposedAnswer *answer) const
{
    const Json rows = _ageingViewRows(result);
    if (answer && answer->body == QLatin1String("forecast"))
        return Ageing::forecastRows(rows, _ageingDays());
    return rows;
}

// The clock control: shown for a result aged on a clock, under the conditions of its two layouts.
QString RavOzeAnswerScreenState::clock() const
{
    if (!m_result || m_result->error || m_loading)
        return {};
    const AskZuvoResult &r = *m_result;
    const QString basis = Ageing::resultBasis(r);
    if (basis.isEmpty())
        return {};
    const auto reco = r.meta.find("reco");
    const bool recoMap = reco != r.meta.end() && reco->is_object();
    const auto bands = r.meta.find("age_bands");
    const bool hasBands = bands != r.meta.end() && bands->is_object();
    const bool shows = _ageingDensityActive(r) ? hasBands && m_answer.body != QLatin1String("pareto")
                                               : _hasAgeingToggle(r) && recoMap;
    if (!shows)
        return {};
    return basis == QLatin1String("bill_date") ? QStringLiteral("bill_date") : QStringLiteral("due_date");
}

void RavOzeAnswerScreenState::selectClock(const QString &clock)
{
    if (m_loading || clock == this->clock())
        return;
    m_ageingBasisChoice = clock;
    _run();
}

bool RavOzeAnswerScreenState::showViewSelector() const
{
    return m_result && !m_loading && _hasAgeingToggle(*m_result) &&
           m_answer.body != QLatin1String("spotlight");
}

QVariantList RavOzeAnswerScreenState::viewCards() const
{
    QVariantList out;
    if (!m_result)
        return out;
    const bool payables = Ageing::bindText(m_decoded.binds, "_ageing_side") == QLatin1String("payables");
    const QStringList views{Ageing::kFifo, Ageing::kBillWise};
    int i = 0;
    for (const RavOzeViewCard &c : Ageing::viewCards(*m_result, m_ageingView, payables))
        out << QVariantMap{{"label", c.label},
                           {"subline", c.subline},
                           {"amount", c.amount},
                           {"selected", c.selected},
                           {"view", views[i++]}};
    return out;
}

QString RavOzeAnswerScreenState::viewExplainer() const
{
    return Ageing::viewExplainer(m_ageingView, Ageing::bindText(m_decoded.binds, "_ageing_side") ==
                                                   QLatin1String("payables"));
}

void RavOzeAnswerScreenState::selectView(const QString &view)
{
    if (view == m_ageingView)
        return;
    m_ageingView = view;
    refreshBody();
    changed();
    ++m_drawerRevision; // open drawers redraw from the rows already loaded
    emit drawersChanged();
}

// ---- Drills ----

RavOzeDrillBase RavOzeAnswerScreenState::drillBase()
{
    return {m_decoded, _effectiveDecoded(), _fromYmd(), _toYmd(), m_ctx};
}

void RavOzeAnswerScreenState::_openRelatedDecoded(const QString &title, const AskZuvoDecoded &decoded)
{
    m_ports.openAnswer(title, decoded, m_ctx, m_related, std::nullopt);
}

std::function<void(const QString &)> RavOzeAnswerScreenState::_monthTapHandler()
{
    if (!RavOzeAnswerDrills::hasMonthDrill(m_decoded))
        return {};
    return [this](const QString &text) {
        if (const std::optional<RavOzeFollowUp> f = RavOzeAnswerDrills::month(drillBase(), text))
            _openRelatedDecoded(f->title, f->decoded);
    };
}

std::function<void(const QString &)> RavOzeAnswerScreenState::_itemTapHandler()
{
    if (!RavOzeAnswerDrills::hasItemDrill(m_decoded))
        return {};
    return [this](const QString &item) {
        if (const std::optional<RavOzeFollowUp> f = RavOzeAnswerDrills::item(drillBase(), item))
            _openRelatedDecoded(f->title, f->decoded);
    };
}

std::function<void(const QString &)> RavOzeAnswerScreenState::_partyTapHandler(const AskZuvoResult *result,
                                                                               const ComposedAnswer *answer)
{
    const RavOzePartyDrill drill = RavOzeAnswerDrills::partyDrill(m_decoded, result, answer);
    if (drill == RavOzePartyDrill::none)
        return {};
    return [this, drill](const QString &party) {
        const RavOzeFollowUp f = RavOzeAnswerDrills::party(drillBase(), drill, party);
        _openRelatedDecoded(f.title, f.decoded);
    };
}

AskZuvoDecoded RavOzeAnswerScreenState::_pendingBillsDecoded(const QString &party)
{
    return RavOzeAnswerDrills::pendingBills(drillBase(), party);
}

void RavOzeAnswerScreenState::tapMonth(const QString &text)
{
    if (auto h = _monthTapHandler())
        h(text.trimmed());
}

void RavOzeAnswerScreenState::tapItem(const QString &text)
{
    if (auto h = _itemTapHandler())
        h(text.trimmed());
}

void RavOzeAnswerScreenState::tapParty(const QString &text)
{
    if (auto h = _partyTapHandler(m_result ? &*m_result : nullptr, &m_answer))
        h(text.trimmed());
}

void RavOzeAnswerScreenState::openLedger(const QString &name)
{
    if (!name.trimmed().isEmpty())
        openDrill(RavOzeRenderer::openLedgerByName(m_ctx, name.trimmed()));
}

void RavOzeAnswerScreenState::openDrill(const QVariantMap &request)
{
    if (m_ports.openDrill)
        m_ports.openDrill(request);
}

// ---- The bill drawer ----

bool RavOzeAnswerScreenState::_billDrawerActive(const AskZuvoResult *result,
                                                const ComposedAnswer *answer) const
{
    return result && answer && answer->kind == QLatin1String("ageing") &&
           m_decoded.builtin.reportKey == QLatin1String("party_ageing_outstanding") &&
           RavOzeAnswerDrills::bindEmpty(m_decoded.binds, "party") && !result->rows.empty() &&
           result->rows.front().is_object() && result->rows.front().contains("Bills");
}

std::optional<RavOzeRowExpansion> RavOzeAnswerScreenState::_billDrawerExpansion(const AskZuvoResult *result,
                                                                                const ComposedAnswer *answer)
{
    if (!_billDrawerActive(result, answer))
        return std::nullopt;
    return RavOzeRowExpansion{[](const Json &row) { return Ageing::bindText(row, "Party").trimmed(); },
                              [this](const QString &key) { return m_openBillDrawers.contains(key); }};
}

void RavOzeAnswerScreenState::_toggleBillDrawer(const QString &raw)
{
    const QString key = raw.trimmed();
    if (key.isEmpty())
        return;
    if (m_openBillDrawers.contains(key))
        m_openBillDrawers.remove(key);
    else
        m_openBillDrawers.insert(key);
    ++m_drawerRevision;
    emit drawersChanged();
    if (m_openBillDrawers.contains(key) && !m_billDrawers.count(key))
        _loadBillDrawer(key);
}

void RavOzeAnswerScreenState::_loadBillDrawer(const QString &key)
{
    m_billDrawers[key] = RavOzeBillDrawer::loadingState();
    ++m_billDrawerLoads;
    ++m_drawerRevision;
    emit drawersChanged();
    const auto settle = [this, key](RavOzeBillDrawer entry) {
        m_billDrawers[key] = std::move(entry);
        ++m_drawerRevision;
        emit drawersChanged();
    };
    try {
        const AskZuvoDecoded question = _pendingBillsDecoded(key);
        OptionalText id = ravOzeAwsFixedQuestionId(question.builtin.reportKey);
        const bool decodedRun = id.has_value();
        if (!id)
            id = ravOzeAwsQuestionIdForDecoded(question);
        if (!id) {
            settle(RavOzeBillDrawer::failedState());
            return;
        }
        const quint64 generation = m_runGeneration;
        runScreenTask<RavOzeAnswerScreenState, RavOzeAwsAttempt>(
            this, nullptr, m_ports.run(m_ctx, question, decodedRun, *id),
            [key, generation, settle](RavOzeAnswerScreenState &s, RavOzeAwsAttempt attempt) {
                if (s.m_runGeneration != generation)
                    return; // a later run reloads the drawers it keeps open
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
            [key, generation, settle](RavOzeAnswerScreenState &s, ScreenTaskError e) {
                log::line(QStringLiteral("RAV Oze · bill drawer crashed · party=") + key +
                          QStringLiteral(" · ") + log::errorText(e));
                if (s.m_runGeneration == generation)
                    settle(RavOzeBillDrawer::failedState());
            });
    } catch (...) {
        log::line(QStringLiteral("RAV Oze · bill drawer crashed · party=") + key + QStringLiteral(" · ") +
                  log::errorText(std::current_exception()));
        settle(RavOzeBillDrawer::failedState());
    }
}

RavOzeBillDrawerPanel RavOzeAnswerScreenState::_billDrawerPanel(const QString &key) const
{
    const auto it = m_billDrawers.find(key.trimmed());
    return RavOzeBillDrawers::panel(it == m_billDrawers.end() ? nullptr : &it->second, m_ageingView);
}

// After a run: drawers whose party row is still there stay open and load for the new answer.
void RavOzeAnswerScreenState::reloadOpenDrawers()
{
    QSet<QString> present;
    if (m_result && _billDrawerActive(&*m_result, &m_answer))
        for (const Json &row : m_result->rows)
            present.insert(Ageing::bindText(row, "Party").trimmed());
    const QSet<QString> open = m_openBillDrawers;
    for (const QString &key : open)
        if (!present.contains(key))
            m_openBillDrawers.remove(key);
    ++m_drawerRevision;
    emit drawersChanged();
    for (const QString &key : m_openBillDrawers)
        _loadBillDrawer(key);
}

// ---- The body ----

void RavOzeAnswerScreenState::refreshBody()
{
    if (!m_result || m_result->error) {
        m_body = RavOzeRowList::of(Json::array(), m_runGeneration * 2);
        return;
    }
    Json rows = _bodyRows(*m_result, &m_answer);
    if (_ageingDensityActive(*m_result)) {
        // Density mode hands the renderer the capped parties, as the matrix shows them.
        const std::vector<Json> parties = RavOzeAgeingDensity::_ageingPartyRows(_ageingViewRows(*m_result));
        rows = RavOzeAgeingDensity::_ageingCappedRows(
            rows, RavOzeAgeingDensity::capOf(parties, RavOzeScreenReaders::_ageingOutCol(*m_result),
                                             m_bodyState._partyCap));
    }
    m_body = RavOzeRowList::of(rows, m_runGeneration * 2 + (m_ageingView == Ageing::kFifo ? 0 : 1));
}

QVariantMap RavOzeAnswerScreenState::bodySpec() const
{
    if (!m_result)
        return {};
    const AskZuvoUiSpec &u = m_result->ui;
    QVariantMap m{{"format", u.format},
                  {"title", u.title},
                  {"basis", u.basis},
                  {"rowNoun", u.rowNoun},
                  {"family", u.family},
                  {"y", u.y},
                  {"valueColumns", u.valueColumns},
                  {"kpiColumns", u.kpiColumns}};
    if (u.x)
        m.insert("x", *u.x);
    if (u.initialRows)
        m.insert("initialRows", qint64(*u.initialRows));
    return m;
}

QVariantMap RavOzeAnswerScreenState::bodyMeta() const
{
    return m_result ? json::toVariant(m_result->meta).toMap() : QVariantMap();
}

QVariantMap RavOzeAnswerScreenState::heroCalcSheet()
{
    if (!m_result || m_result->error)
        return {};
    const Json rows = _bodyRows(*m_result, &m_answer);
    const std::optional<RavOzeCalcSheet> sheet =
        RavOzeOpenability::showHeroCalcSheet(m_answer, m_ctx, *m_result, rows);
    return sheet ? sheet->toVariant(m_ctx) : QVariantMap();
}

} // namespace zuvo
