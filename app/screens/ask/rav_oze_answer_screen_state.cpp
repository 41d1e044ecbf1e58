/*
 * Carries a question from the screen's inputs through a run to a composed answer, with its title,
 * digest and telemetry. Setters write into one core, m_c, which the parts share through pointers
 * set in the constructor. start() settles the lazily read fields and calls _run(), which lays the
 * user's choices over the question, picks what to run and awaits the run port. Control comes back
 * in finishRun() or crashRun(), which update the core, rebuild the body, signal the change and
 * then log. Signals follow the state they announce, so listeners read finished values.
 */
#include "screens/ask/rav_oze_answer_screen_state.h"

#include "config/deployment_settings.h"
#include "rav_oze/ask_engine.h"
#include "rav_oze/catalog/rav_oze_aws_question_id.h"
#include "rav_oze/composer/compose_answer.h"
#include "reports/sql_fmt.h"
#include "screens/ask/rav_oze_answer_ageing.h"
#include "screens/ask/rav_oze_answer_opener.h"
#include "screens/ask/rav_oze_answer_periods.h"
#include "screens/ask/rav_oze_load_ctx.h"
#include "services/api/ask_zuvo_api.h"
#include "services/sync/sync_logger.h"
#include "state/app_state.h"
#include "utils/clock.h"
#include "utils/log.h"
#include "utils/screen_task.h"
#include "utils/user_messages.h"
#include "widgets/rav_oze_drills/rav_oze_drill_opener.h"

#include <QTimer>

namespace zuvo {

namespace {

// The cloud's last voucher date of the company, its first eight digits.
QCoro::Task<QString> lastVoucherYmd(QString companyGuid)
{
    const Json meta = co_await AskZuvoApi::instance().getCompanyMeta(companyGuid);
    const auto it = meta.find("last_voucher_date");
    QString digits;
    if (it != meta.end() && it->is_string())
        for (const QChar c : QString::fromStdString(it->get<std::string>()))
            if (c.isDigit())
                digits.append(c);
    // Separators are dropped, so "2025-03-31T10:15" yields "20250331". A missing field, a non-text
    // field and one with fewer than eight digits all give an empty string.
    co_return digits.size() >= 8 ? digits.left(8) : QString();
}

// When the selected company was last synced: the cloud's record of it, else this device's last sync.
QCoro::Task<std::optional<QDateTime>> lastSyncOf(QString companyGuid)
{
    // This reference is read only before the co_await below, so a change of selection during the
    // wait cannot alter what is being read. The guid check matters because the company asked for
    // need not be the selected one.
    const std::optional<Company> &company = AppState::selectedCompany();
    if (company && company->company_guid == companyGuid && company->last_synced_at) {
        const QDateTime at = QDateTime::fromString(company->last_synced_at->trimmed(), Qt::ISODateWithMs);
        // A timestamp that does not parse falls through to the device's last sync instead of
        // returning an invalid date.
        if (at.isValid())
            co_return at;
    }
    const std::optional<QDateTime> here = co_await SyncLogger::lastSuccessfulSync();
    co_return here;
}

QCoro::Task<QString> booksSyncedTillYmd(QString companyGuid)
{
    const std::optional<QDateTime> synced = co_await lastSyncOf(companyGuid);
    const QString lastVoucher = co_await lastVoucherYmd(companyGuid);
    co_return ravOzeBooksSyncedTill(lastVoucher, synced, Clock::instance().now().date());
}

} // namespace

// Binds the run, telemetry and navigation calls to their real services. The run code reaches them
// through m_c.ports and does not name them directly.
RavOzeAnswerScreenState::Ports RavOzeAnswerScreenState::defaultPorts()
{
    return Ports{[](RavOzeCtx ctx, AskZuvoDecoded decoded, bool decodedRun, QString id) {
                     return RavOzeAwsRunner::instance().tryRun(std::move(ctx), std::move(decoded), decodedRun,
                                                               std::move(id));
                 },
                 [](const AskEvent &event) { return AskTelemetry::log(event); },
                 [](const AskIncident &incident) { return AskTelemetry::logIncident(incident); },
                 [](const QString &title, const AskZuvoDecoded &decoded, const RavOzeCtx &ctx,
                    const RavOzeQuestionList &related, const OptionalText &questionId) {
                     // The argument order differs here: the port takes related before questionId,
                     // ravOzeOpenAnswer takes questionId before related.
                     ravOzeOpenAnswer(title, decoded, ctx, questionId, related);
                 },
                 [](const QString &eventId, const QString &note, const QString &reason,
                    const QString &verdict) { AskTelemetry::logVerdict(eventId, note, reason, verdict); },
                 [](const QVariantMap &request) { RavOzeDrillOpener::instance()->openRequest(request); },
                 [](QString companyGuid) { return booksSyncedTillYmd(std::move(companyGuid)); }};
}

// Empty while no error is stored. _run() clears the pointer, so the text lasts from a crash until
// the next run begins.
QString RavOzeAnswerCore::crashText() const
{
    return error ? QStringLiteral("The report threw: ") + UserMessages::errorText(error) : QString();
}

namespace {

// A part's properties follow the screen's inputs and state.
template <typename Part> void followScreen(RavOzeAnswerScreenState &screen, Part &part, void (Part::*slot)())
{
    // A part's values derive both from the inputs and from the run's outcome, so both signals
    // drive the same slot. With the part as receiver, Qt drops the connections when the part is
    // destroyed.
    QObject::connect(&screen, &RavOzeAnswerScreenState::inputsChanged, &part, slot);
    QObject::connect(&screen, &RavOzeAnswerScreenState::screenChanged, &part, slot);
}

} // namespace

RavOzeAnswerScreenState::RavOzeAnswerScreenState(QObject *parent)
    : QObject(parent), m_c(Override::current(&RavOzeAnswerScreenState::defaultPorts))
{
    // The parts hold the core and not the screen, so these callbacks are how they raise the
    // screen's signals.
    m_c.changed = [this] { changed(); };
    m_c.drawersChanged = [this] { emit drawersChanged(); };
    m_c.digested = [this](const QString &digest) { emit digested(digest); };
    // _run() and its helpers dereference these pointers without a check, so they must be set
    // before start().
    m_c.run = &m_runState;
    m_c.periods = &m_periodState;
    m_c.ageing = &m_ageingState;
    m_c.drills = &m_drillState;
    m_c.drawers = &m_drawerState;
    m_c.body = &m_bodyState;
    m_c.bodies = &m_bodiesState;
    followScreen(*this, m_periodState, &RavOzeAnswerPeriodState::changed);
    followScreen(*this, m_ageingState, &RavOzeAnswerAgeingState::changed);
    followScreen(*this, m_drillState, &RavOzeAnswerDrillState::changed);
    followScreen(*this, m_drawerState, &RavOzeAnswerDrawerState::changed);
    // Drawers have a third trigger, because their contents can change without a change to the
    // screen as a whole.
    connect(this, &RavOzeAnswerScreenState::drawersChanged, &m_drawerState,
            &RavOzeAnswerDrawerState::changed);
    followScreen(*this, m_bodyState, &RavOzeAnswerBodyState::changed);
    followScreen(*this, m_cardsState, &RavOzeAnswerCardsState::changed);
    followScreen(*this, m_layoutState, &RavOzeAnswerLayoutState::changed);
    followScreen(*this, m_bodiesState, &RavOzeAnswerBodiesState::refresh);
    followScreen(*this, m_explainState, &RavOzeAnswerExplainState::changed);
    followScreen(*this, m_shareState, &RavOzeAnswerShareState::changed);
}

// ---- Inputs ----

void RavOzeAnswerScreenState::setTitle(const QString &title)
{
    // Setting an equal value stays silent, which spares every connected part a needless refresh.
    if (m_c.title == title)
        return;
    m_c.title = title;
    emit inputsChanged();
}

QVariant RavOzeAnswerScreenState::decodedVariant() const
{
    return QVariant::fromValue(m_c.decoded);
}

// A variant of another type is ignored: the previous question stays and nothing is signalled.
void RavOzeAnswerScreenState::setDecodedVariant(const QVariant &decoded)
{
    if (decoded.canConvert<AskZuvoDecoded>())
        setDecoded(decoded.value<AskZuvoDecoded>());
}

// There is no equality check, so setting the same question again still signals.
void RavOzeAnswerScreenState::setDecoded(const AskZuvoDecoded &decoded)
{
    m_c.decoded = decoded;
    emit inputsChanged();
}

void RavOzeAnswerScreenState::setContext(const QVariantMap &context)
{
    setCtx(RavOzeCtx::fromVariant(context));
}

void RavOzeAnswerScreenState::setCtx(const RavOzeCtx &ctx)
{
    if (m_c.ctx == ctx)
        return;
    m_c.ctx = ctx;
    emit inputsChanged();
}

void RavOzeAnswerScreenState::setQuestionIdText(const QString &id)
{
    // A blank id becomes no id at all, which _run() and finishRun() treat differently from a
    // present one. " q7 " is stored as "q7", and "  " as absent.
    setQuestionId(id.trimmed().isEmpty() ? OptionalText() : OptionalText(id.trimmed()));
}

void RavOzeAnswerScreenState::setQuestionId(const OptionalText &id)
{
    m_c.questionId = id;
    emit inputsChanged();
}

void RavOzeAnswerScreenState::setRelatedVariant(const QVariant &related)
{
    if (related.canConvert<RavOzeQuestionList>())
        m_c.related = related.value<RavOzeQuestionList>();
}

// This id seeds _eventUuid() and also decides surface(). Once _eventUuid() has been read, a new
// value here takes effect there only after start() has reset the field.
void RavOzeAnswerScreenState::setEventUuid(const QString &id)
{
    if (m_c.inputEventUuid == id)
        return;
    m_c.inputEventUuid = id;
    emit inputsChanged();
}

void RavOzeAnswerScreenState::setEmbeddedProperty(bool embedded)
{
    if (m_c.embedded == embedded)
        return;
    m_c.embedded = embedded;
    emit inputsChanged();
}

void RavOzeAnswerScreenState::changed()
{
    emit screenChanged();
    reportTitle();
}

// The live title goes to the turn after the frame in which it changed.
void RavOzeAnswerScreenState::reportTitle()
{
    // The title is worked out when the timer fires, not when it is set. Several changes in one
    // turn therefore give at most one retitled signal for the same title: the first timer records
    // it and the others find it equal. Passing this as context cancels the call if the screen is
    // destroyed first.
    QTimer::singleShot(0, this, [this] {
        const QString t = m_periodState._liveTitle();
        if (t == m_bodyState._reportedTitle)
            return;
        m_bodyState._reportedTitle = t;
        emit retitled(t);
    });
}

// ---- Late fields ----

const QString &RavOzeAnswerRunState::_eventUuid()
{
    // The first read copies the input id. Each logged event then replaces it with the id the port
    // returns, so a later log carries that one.
    if (!m_c.eventUuid)
        m_c.eventUuid = m_c.inputEventUuid;
    return *m_c.eventUuid;
}

// Settles on first read: the question's own start date if it has one, else the context's
// fyStartYmd. It returns a mutable reference, which lets _run() correct the date in place.
QString &RavOzeAnswerPeriodState::_fromYmd()
{
    if (!m_fromYmd)
        m_fromYmd = m_c.decoded.builtin.fromDate.value_or(m_c.ctx.fyStartYmd);
    return *m_fromYmd;
}

QString &RavOzeAnswerPeriodState::_toYmd()
{
    if (!m_toYmd)
        m_toYmd = m_c.decoded.builtin.toDate.value_or(m_c.ctx.referenceYmd);
    return *m_toYmd;
}

QString &RavOzeAnswerPeriodState::_period()
{
    // Derived from both dates, so the first read of the period settles those as well.
    if (!m_period)
        m_period = _initialPeriod();
    return *m_period;
}

QString &RavOzeAnswerPeriodState::_basis()
{
    // Any value other than "taxable", an absent one included, counts as "invoice".
    if (!m_basis)
        m_basis = m_c.decoded.builtin.valueBasis == QLatin1String("taxable") ? QStringLiteral("taxable")
                                                                             : QStringLiteral("invoice");
    return *m_basis;
}

int RavOzeAnswerBodyState::_aboveXShown()
{
    // The question's topN sets the starting count, and 10 applies when it has none.
    if (!m_aboveXShown)
        m_aboveXShown = m_c.decoded.builtin.topN ? int(*m_c.decoded.builtin.topN) : 10;
    return *m_aboveXShown;
}

QString RavOzeAnswerPeriodState::_initialPeriod()
{
    return RavOzeAnswerPeriods::initialPeriod(_fromYmd(), _toYmd(), m_c.ctx.referenceYmd);
}

// ---- Titles ----

QString RavOzeAnswerPeriodState::_periodPhrase()
{
    return RavOzeAnswerPeriods::periodPhrase(_fromYmd(), _toYmd());
}

// The first call records the current window as the arrived one and so returns false. Later calls
// compare against that record. The period key is compared too, so a different key over identical
// dates counts as a move.
bool RavOzeAnswerPeriodState::_windowMoved()
{
    if (!m_arrivedPeriod)
        m_arrivedPeriod = _period();
    if (!m_arrivedFromYmd)
        m_arrivedFromYmd = _fromYmd();
    if (!m_arrivedToYmd)
        m_arrivedToYmd = _toYmd();
    return _period() != *m_arrivedPeriod || _fromYmd() != *m_arrivedFromYmd || _toYmd() != *m_arrivedToYmd;
}

// The title is rewritten from the pinned original each time and not from the last result, so
// repeated period changes do not pile up in the text. The second form is tried only when the first
// left the title unchanged and the window has moved.
QString RavOzeAnswerPeriodState::_liveTitle()
{
    if (!m_c.originalTitle)
        m_c.originalTitle = m_c.title;
    const QString &original = *m_c.originalTitle;
    const QString t = ravOzeRetitleForPeriod(original, {}, SqlFmt::date(_toYmd()), _periodPhrase());
    if (t != original)
        return t;
    if (_windowMoved())
        return ravOzeRetitleForPeriod(original, _periodPhrase());
    return original;
}

QString RavOzeAnswerPeriodState::fromLabel()
{
    return SqlFmt::date(_fromYmd());
}

QString RavOzeAnswerPeriodState::toLabel()
{
    return SqlFmt::date(_toYmd());
}

QString RavOzeAnswerPeriodState::_periodLabel()
{
    return RavOzeAnswerPeriods::periodLabel(_period());
}

bool RavOzeAnswerPeriodState::_supportsBasis() const
{
    return RavOzeAnswerPeriods::supportsBasis(m_c.decoded.builtin.reportKey);
}

// The selected flag is computed on each call from _period(). A period that is not among the chips
// leaves none selected.
QVariantList RavOzeAnswerPeriodState::presets()
{
    QVariantList out;
    for (const QString &key : RavOzeAnswerPeriods::kChipPresets)
        out << QVariantMap{
            {"key", key}, {"label", RavOzeAnswerPeriods::periodLabel(key)}, {"selected", _period() == key}};
    return out;
}

// ---- The question as it runs ----

AskZuvoDecoded RavOzeAnswerRunState::_effectiveDecoded() const
{
    RavOzeAnswerPeriodState &periods = *m_c.periods; // the late fields settle on first read
    // Works on copies, so m_c.decoded keeps the question as it arrived and each run lays the
    // current choices over it afresh.
    AskZuvoBuiltinSpec spec =
        m_c.decoded.builtin.copyWith({.fromDate = periods._fromYmd(), .toDate = periods._toYmd()});
    // For a report without a basis choice, the spec keeps the valueBasis it arrived with.
    if (periods._supportsBasis())
        spec.valueBasis = periods._basis();
    Json binds = m_c.decoded.binds;
    m_c.ageing->_chosenBinds(binds);
    // The view choice is added for this one report key, so it does not reach the binds of other
    // reports.
    if (m_c.body->_profileViewChoice &&
        m_c.decoded.builtin.reportKey == QLatin1String("customer_item_profile"))
        binds["_profile_view"] = m_c.body->_profileViewChoice->toStdString();
    return m_c.decoded.copyWith({.binds = std::move(binds), .builtin = std::move(spec)});
}

// Only ageing choices count here. A chosen profile view is also a bind but does not make this
// true.
bool RavOzeAnswerRunState::_hasIdOverridingBind() const
{
    return m_c.ageing->_hasChosenBind();
}

// True for the ageing report when its basis is neither blank nor "bill_date": "due_date" gives
// true, an empty basis gives false. finishRun() uses it only to pick the message when nothing came
// back.
bool RavOzeAnswerRunState::_ageingClockRefusal() const
{
    const AskZuvoDecoded d = _effectiveDecoded();
    const QString basis = RavOzeAnswerAgeing::bindText(d.binds, "_ageing_basis").trimmed();
    return d.builtin.reportKey == QLatin1String("party_ageing_outstanding") && !basis.isEmpty() &&
           basis != QLatin1String("bill_date");
}

bool RavOzeAnswerRunState::_booksEndBefore(const AskZuvoDecoded &decoded)
{
    const QString to = decoded.builtin.toDate.value_or(m_c.periods->_toYmd());
    // Eight-digit year-month-day strings sort like the dates they hold, so text comparison is
    // enough: "20250331" < "20250415" is true, and equal days give false. The length checks make
    // an unknown date count as not ending early.
    return m_c.ctx.dataEndYmd.size() == 8 && to.size() == 8 && m_c.ctx.dataEndYmd < to;
}

bool RavOzeAnswerRunState::_isTotalRow(const Json &value)
{
    // bindText reads a value by key, hence the one-entry object. The test is on the start of the
    // text, so " Total sales " matches, while null gives false.
    const QString t = value.is_null() ? QString() : RavOzeAnswerAgeing::bindText(Json{{"v", value}}, "v");
    return t.trimmed().toUpper().startsWith(QLatin1String("TOTAL"));
}

// An error takes the form of a result with a title and a format, so finishRun() and _logRun() can
// handle it along the same path as an answer.
AskZuvoResult RavOzeAnswerRunState::_awsOnlyErrorResult(const QString &message)
{
    AskZuvoResult r;
    r.error = message;
    r.ui.format = QStringLiteral("table");
    r.ui.title = m_c.periods->_liveTitle();
    return r;
}

// ---- The run ----

void RavOzeAnswerScreenState::start()
{
    // Only the first call runs the question; the resets below would otherwise discard a period
    // chosen since.
    if (m_started)
        return;
    m_started = true;
    // QML sets the inputs one by one and in no fixed order; a late field read before the last one
    // arrived is read again from the inputs as they now stand.
    m_periodState._resetLateFields();
    m_c.originalTitle.reset();
    m_c.eventUuid.reset();
    m_runState._run();
}

void RavOzeAnswerRunState::_run()
{
    const QString from = ravOzeCoherentFrom(m_c.periods->_fromYmd(), m_c.periods->_toYmd());
    // The corrected start has to be in place before _effectiveDecoded() reads it. The period key
    // was derived from the old pair of dates, so it is worked out again.
    if (from != m_c.periods->_fromYmd()) {
        m_c.periods->_fromYmd() = from;
        m_c.periods->_period() = m_c.periods->_initialPeriod();
    }
    m_c.loading = true;
    m_c.result.reset();
    m_c.error = nullptr;
    ++m_c.runGeneration;
    // A drawer shows the bills of the answer above it: what was loaded for the last one goes.
    m_c.drawers->_forgetLoaded();
    // The body is rebuilt before the signals go out, so listeners find it matching the loading
    // state. finishRun() and crashRun() keep the same order.
    m_c.body->refreshBody();
    m_c.changed();
    m_c.drawersChanged();

    // Started after the signals, so the time spent in their slots is not counted. The callbacks
    // hold copies, which keep the same starting point.
    QElapsedTimer watch;
    watch.start();
    try {
        const AskZuvoDecoded decoded = _effectiveDecoded();
        // An id derived from the question with its current choices wins over the id given as
        // input, which serves only as a fallback.
        OptionalText id = ravOzeAwsQuestionIdForDecoded(decoded);
        if (!id)
            id = m_c.questionId;
        const std::optional<RavOzeAwsRun> choice = ravOzeAwsRunChoice(decoded, id, _hasIdOverridingBind());
        // The lambda captures nothing and takes its arguments by value. They are copied into the
        // coroutine's frame, so they outlive both the lambda and this call, and inputs set during
        // the wait do not alter a run in progress. Captures would be gone once the lambda object
        // was destroyed.
        const auto work = [](RavOzeAnswerPorts ports, RavOzeCtx ctx, AskZuvoDecoded decoded,
                             std::optional<RavOzeAwsRun> choice) -> QCoro::Task<RunOutcome> {
            RunOutcome out{{}, decoded, choice ? OptionalText(choice->id) : OptionalText()};
            // With no choice nothing is sent. The outcome then has neither an id nor a result, and
            // finishRun() turns that into a message.
            if (!choice)
                co_return out;
            RavOzeAwsAttempt attempt = co_await ports.run(ctx, decoded, choice->decodedRun, choice->id);
            out.attempt = std::move(attempt);
            co_return out;
        };
        runScreenTask<RavOzeAnswerRunState, RunOutcome>(
            this, nullptr, work(m_c.ports, m_c.ctx, decoded, choice),
            [watch](RavOzeAnswerRunState &s, RunOutcome outcome) {
                s.finishRun(std::move(outcome), watch.elapsed());
            },
            [watch](RavOzeAnswerRunState &s, ScreenTaskError e) { s.crashRun(e, watch.elapsed()); });
    } catch (...) {
        // Catches what is thrown while the run is being prepared; errors from the awaited task
        // arrive through the callback above.
        crashRun(std::current_exception(), watch.elapsed());
    }
}

void RavOzeAnswerRunState::finishRun(RunOutcome outcome, qint64 ms)
{
    try {
        RavOzeAwsAttempt &attempt = outcome.attempt;
        AskZuvoResult shown;
        std::optional<AskZuvoCapturedQuery> captured;
        if (!attempt.result) {
            const QString reason = attempt.reason.value_or(QString());
            log::line(QStringLiteral("RAV Oze · run failed · questionId=") + outcome.id.value_or(QString()) +
                      QStringLiteral(" · reason=") + reason);
            // The order of these tests decides the message. The not-synced code wins over
            // everything. Next, a run that had an id reads as a failed fetch, unless its reason
            // says "not ported". Only then is the ageing basis looked at. So an id with the reason
            // "timeout" gives kFetchFailed, while no id and the basis "due_date" gives
            // kDueDateRefused.
            QString text = RavOzeAnswerRunState::kNotReady;
            if (reason.contains(u'(' + RavOzeAwsRunner::kNotSyncedCode + u')'))
                text =
                    RavOzeAnswerRunState::kNotSynced; // not a network fault: the books are still on their way
            else if (outcome.id && !reason.contains(QLatin1String("not ported")))
                text = RavOzeAnswerRunState::kFetchFailed;
            else if (_ageingClockRefusal())
                text = RavOzeAnswerRunState::kDueDateRefused;
            shown = _awsOnlyErrorResult(text);
            const AskZuvoBuiltinSpec &spec = outcome.decoded.builtin;
            // Records what was asked even though there is no result, so the log entry still has a
            // query and arguments. A missing id is stored as JSON null, and missing dates take the
            // same fallbacks as the period fields.
            Json arg{{"questionId", outcome.id ? Json(outcome.id->toStdString()) : Json()},
                     {"companyGuid", m_c.ctx.companyGuid.toStdString()},
                     {"fromDate", spec.fromDate.value_or(m_c.ctx.fyStartYmd).toStdString()},
                     {"toDate", spec.toDate.value_or(m_c.ctx.referenceYmd).toStdString()},
                     {"reason", attempt.reason.value_or(RavOzeAnswerRunState::kNoIdReason).toStdString()}};
            captured = AskZuvoCapturedQuery{RavOzeAnswerRunState::kAwsOnlySql, Json::array({arg})};
        } else {
            shown = *attempt.result;
            captured = attempt.captured;
        }
        m_c.result = shown;
        m_c.loading = false;
        // An error result gets an empty answer, so nothing composed for an earlier run remains
        // beside the error.
        m_c.answer = shown.error ? ComposedAnswer() : _compose(shown);
        m_c.body->refreshBody();
        m_c.changed();
        _logRun(captured, ms, attempt.reason, outcome.id, attempt.result.has_value(), shown);
        if (!shown.error)
            m_c.digested(_answerDigest(shown));
        // _run() dropped what the drawers had loaded, so those still open are filled again once
        // the new result is in place.
        m_c.drawers->reloadOpenDrawers();
    } catch (...) {
        // A throw while composing or redrawing ends like a failed run: the result is dropped and
        // the error shown.
        crashRun(std::current_exception(), ms);
    }
}

// Clears the result along with storing the error, so the two are not held at once, and ends the
// loading state whichever path led here.
void RavOzeAnswerRunState::crashRun(std::exception_ptr error, qint64 ms)
{
    m_c.error = error;
    m_c.result.reset();
    m_c.loading = false;
    m_c.body->refreshBody();
    m_c.changed();
    _logCrash(error, ms);
}

ComposedAnswer RavOzeAnswerRunState::_compose(const AskZuvoResult &result)
{
    QString basis = result.ui.basis.trimmed();
    // The report's own basis text takes precedence. The wording from the chosen basis fills in
    // only where the report supports that choice; otherwise the basis stays empty.
    if (basis.isEmpty() && m_c.periods->_supportsBasis())
        basis = m_c.periods->_basis() == QLatin1String("taxable")
                    ? QStringLiteral("Taxable value · excl. GST")
                    : QStringLiteral("Invoice value · incl. GST");
    return composeAnswer(result, _effectiveDecoded(),
                         ComposeContext{m_c.periods->_fromYmd(), m_c.periods->_toYmd(), m_c.ctx.referenceYmd,
                                        m_c.ctx.dataEndYmd, m_c.periods->_liveTitle(), basis});
}

QString RavOzeAnswerRunState::_answerDigest(const AskZuvoResult &result)
{
    if (result.rows.empty() || !result.rows.front().is_object() || result.rows.front().empty())
        return {};
    // The first key of the first row serves as the label column for all rows.
    const std::string label = result.rows.front().begin().key();
    QStringList taken;
    int counted = 0;
    for (const Json &row : result.rows) {
        const auto it = row.find(label);
        const QString text = it == row.end() || it->is_null()
                                 ? QString()
                                 : RavOzeAnswerAgeing::bindText(row, label.c_str()).trimmed();
        // Here the whole text must equal "TOTAL", unlike the prefix test in _isTotalRow(), so a
        // party called "Total Traders" stays in the digest.
        if (text.isEmpty() || text.toUpper() == QLatin1String("TOTAL"))
            continue;
        ++counted;
        // Counting goes on after twelve labels are taken. Fourteen named rows and a total row give
        // labels numbered 1 to 12, followed by " … (12 of 14)".
        if (taken.size() < 12)
            taken << QString::number(taken.size() + 1) + QStringLiteral(" ") + text;
    }
    if (taken.isEmpty())
        return {};
    QString out = taken.join(QStringLiteral(" · "));
    if (counted > taken.size())
        out += QStringLiteral(" … (%1 of %2)").arg(taken.size()).arg(counted);
    return out;
}

// ---- Telemetry ----

QString RavOzeAnswerRunState::surface() const
{
    // An event id handed in as input marks the question as coming from ask_zuvo.
    return m_c.inputEventUuid.isEmpty() ? QStringLiteral("rav_oze") : QStringLiteral("ask_zuvo");
}

void RavOzeAnswerRunState::_logRun(const std::optional<AskZuvoCapturedQuery> &captured, qint64 ms,
                                   const OptionalText &reason, const OptionalText &id, bool hadResult,
                                   const AskZuvoResult &shown)
{
    try {
        // originalTitle is dereferenced below, so this call has to come first.
        m_c.openingTitle();
        const AskZuvoDecoded effective = _effectiveDecoded();
        QString outcome;
        QString code;
        QString message;
        if (!shown.error) {
            // Emptiness is tested before staleness. Books ending 20250331 under a question up to
            // 20250415 give "answered_stale_books" if there are rows, but "answered_empty" if
            // there are none.
            outcome = shown.rows.empty()           ? QStringLiteral("answered_empty")
                      : _booksEndBefore(effective) ? QStringLiteral("answered_stale_books")
                                                   : QStringLiteral("answered");
        } else {
            // The run's raw reason is preferred to the text shown on screen, because the tests
            // below look for words in it.
            message = reason.value_or(*shown.error);
            if (message.contains(QLatin1String("not ported"))) {
                code = RavOzeAwsRunner::kNotPortedCode;
                outcome = QStringLiteral("aws_not_ported");
            } else if (message.contains(QLatin1String("unavailable"))) {
                _logRunIncident(ms, QStringLiteral("api_unreachable"), message);
                code = outcome = QStringLiteral("aws_unavailable");
            } else {
                code = QStringLiteral("report_error");
                outcome = QStringLiteral("sql_failed");
            }
        }
        AskEvent e(outcome, surface(), *m_c.originalTitle, m_c.ctx.companyGuid, m_c.ctx.companyName,
                   m_c.ctx.referenceYmd, m_c.ctx.dataEndYmd, _eventUuid());
        e.fyStartYmd = m_c.ctx.fyStartYmd;
        e.questionId = id.value_or(QString());
        e.capabilityId = effective.builtin.reportKey;
        // Tells whether a result came back, not whether it succeeded: a returned result that
        // carries an error still counts as "aws".
        e.runSource = hadResult ? QStringLiteral("aws") : QStringLiteral("none");
        e.answerTitle = m_c.periods->_liveTitle();
        e.answerAssumptions = shown.assumptions.join(QStringLiteral("\n"));
        e.answerShape = shown.ui.format;
        e.rowCount = qint64(shown.rows.size());
        e.answerRows = shown.rows;
        if (captured)
            e.capturedQuery = Json{{"sql", captured->sql.toStdString()}, {"args", captured->args}};
        e.errorCode = code;
        e.errorMessage = message;
        e.errorStage = shown.error ? QStringLiteral("run") : QString();
        e.totalMs = e.sqlMs = ms;
        // The returned id is kept, so what is logged later refers to this event.
        m_c.eventUuid = m_c.ports.log(e);
    } catch (...) {
        // Swallowed on purpose: finishRun() calls this inside its own try, and an escaping error
        // would replace an answer already shown with a crash.
        log::line(QStringLiteral("RAV Oze · run log failed: ") + log::errorText(std::current_exception()));
    }
}

void RavOzeAnswerRunState::_logCrash(std::exception_ptr error, qint64 ms)
{
    try {
        const QString code = AskIncidents::classify(error);
        const bool network = code == QLatin1String("network_offline") || code == QLatin1String("network_tls");
        m_c.openingTitle();
        AskEvent e(network ? QStringLiteral("aws_unavailable") : QStringLiteral("sql_failed"), surface(),
                   *m_c.originalTitle, m_c.ctx.companyGuid, m_c.ctx.companyName, m_c.ctx.referenceYmd,
                   m_c.ctx.dataEndYmd, _eventUuid());
        // The id the run settled on is not available after a throw, so the input id is logged.
        e.questionId = m_c.questionId.value_or(QString());
        e.answerTitle = m_c.periods->_liveTitle();
        e.errorCode = code;
        e.errorStage = QStringLiteral("run");
        e.errorMessage = UserMessages::errorText(error);
        e.totalMs = e.sqlMs = ms;
        m_c.eventUuid = m_c.ports.log(e);
        // Comes after the event is logged, so the incident carries the id the port returned for
        // it.
        if (network)
            _logRunIncident(ms, code, e.errorMessage);
    } catch (...) {
        // crashRun() can be running inside a catch block with no further handler around it, so a
        // logging error must stop here.
        log::line(QStringLiteral("RAV Oze · crash log failed: ") + log::errorText(std::current_exception()));
    }
}

void RavOzeAnswerRunState::_logRunIncident(qint64 ms, const QString &code, const QString &message)
{
    try {
        // "api_unreachable" from _logRun() is filed under "api"; the two network codes from
        // _logCrash() go under "network".
        const bool network = code == QLatin1String("network_offline") || code == QLatin1String("network_tls");
        m_c.openingTitle();
        m_c.ports.logIncident(
            AskIncident(_eventUuid(), network ? QStringLiteral("network") : QStringLiteral("api"), code,
                        DeploymentSettings::value(settings::kAskBackendTag), code, message,
                        m_c.ctx.companyGuid, m_c.ctx.companyName, surface(), *m_c.originalTitle, ms));
    } catch (...) {
        // Caught here so that a failed incident does not keep _logRun() from going on to log its
        // event.
        log::line(QStringLiteral("RAV Oze · incident log failed: ") +
                  log::errorText(std::current_exception()));
    }
}

} // namespace zuvo
