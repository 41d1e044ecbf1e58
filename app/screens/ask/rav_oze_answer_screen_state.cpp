#include "screens/ask/rav_oze_answer_screen_state.h"

#include "config/deployment_settings.h"
#include "rav_oze/ask_engine.h"
#include "rav_oze/catalog/rav_oze_aws_question_id.h"
#include "rav_oze/composer/compose_answer.h"
#include "reports/sql_fmt.h"
#include "screens/ask/rav_oze_answer_ageing.h"
#include "screens/ask/rav_oze_answer_opener.h"
#include "screens/ask/rav_oze_answer_periods.h"
#include "services/api/ask_zuvo_api.h"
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
    co_return digits.size() >= 8 ? digits.left(8) : QString();
}

} // namespace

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
                     ravOzeOpenAnswer(title, decoded, ctx, questionId, related);
                 },
                 [](const QString &eventId, const QString &note, const QString &reason,
                    const QString &verdict) { AskTelemetry::logVerdict(eventId, note, reason, verdict); },
                 [](const QVariantMap &request) { RavOzeDrillOpener::instance()->openRequest(request); },
                 [](QString companyGuid) { return lastVoucherYmd(std::move(companyGuid)); }};
}

RavOzeAnswerScreenState::RavOzeAnswerScreenState(QObject *parent)
    : QObject(parent), m_ports(Override::current(&RavOzeAnswerScreenState::defaultPorts))
{
}

// ---- Inputs ----

void RavOzeAnswerScreenState::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    emit inputsChanged();
}

QVariant RavOzeAnswerScreenState::decodedVariant() const
{
    return QVariant::fromValue(m_decoded);
}

void RavOzeAnswerScreenState::setDecodedVariant(const QVariant &decoded)
{
    if (decoded.canConvert<AskZuvoDecoded>())
        setDecoded(decoded.value<AskZuvoDecoded>());
}

void RavOzeAnswerScreenState::setDecoded(const AskZuvoDecoded &decoded)
{
    m_decoded = decoded;
    emit inputsChanged();
}

void RavOzeAnswerScreenState::setContext(const QVariantMap &context)
{
    setCtx(RavOzeCtx::fromVariant(context));
}

void RavOzeAnswerScreenState::setCtx(const RavOzeCtx &ctx)
{
    if (m_ctx == ctx)
        return;
    m_ctx = ctx;
    emit inputsChanged();
}

void RavOzeAnswerScreenState::setQuestionIdText(const QString &id)
{
    setQuestionId(id.trimmed().isEmpty() ? OptionalText() : OptionalText(id.trimmed()));
}

void RavOzeAnswerScreenState::setQuestionId(const OptionalText &id)
{
    m_questionId = id;
    emit inputsChanged();
}

void RavOzeAnswerScreenState::setRelatedVariant(const QVariant &related)
{
    if (related.canConvert<RavOzeQuestionList>())
        m_related = related.value<RavOzeQuestionList>();
}

void RavOzeAnswerScreenState::setEventUuid(const QString &id)
{
    if (m_inputEventUuid == id)
        return;
    m_inputEventUuid = id;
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
    QTimer::singleShot(0, this, [this] {
        const QString t = _liveTitle();
        if (t == m_bodyState._reportedTitle)
            return;
        m_bodyState._reportedTitle = t;
        emit retitled(t);
    });
}

// ---- Late fields ----

const QString &RavOzeAnswerScreenState::_eventUuid()
{
    if (!m_eventUuid)
        m_eventUuid = m_inputEventUuid;
    return *m_eventUuid;
}

QString &RavOzeAnswerScreenState::_fromYmd()
{
    if (!m_fromYmd)
        m_fromYmd = m_decoded.builtin.fromDate.value_or(m_ctx.fyStartYmd);
    return *m_fromYmd;
}

QString &RavOzeAnswerScreenState::_toYmd()
{
    if (!m_toYmd)
        m_toYmd = m_decoded.builtin.toDate.value_or(m_ctx.referenceYmd);
    return *m_toYmd;
}

QString &RavOzeAnswerScreenState::_period()
{
    if (!m_period)
        m_period = _initialPeriod();
    return *m_period;
}

QString &RavOzeAnswerScreenState::_basis()
{
    if (!m_basis)
        m_basis = m_decoded.builtin.valueBasis == QLatin1String("taxable") ? QStringLiteral("taxable")
                                                                           : QStringLiteral("invoice");
    return *m_basis;
}

int RavOzeAnswerScreenState::_aboveXShown()
{
    if (!m_aboveXShown)
        m_aboveXShown = m_decoded.builtin.topN ? int(*m_decoded.builtin.topN) : 10;
    return *m_aboveXShown;
}

QString RavOzeAnswerScreenState::_initialPeriod()
{
    return RavOzeAnswerPeriods::initialPeriod(_fromYmd(), _toYmd(), m_ctx.referenceYmd);
}

// ---- Titles ----

QString RavOzeAnswerScreenState::_periodPhrase()
{
    return RavOzeAnswerPeriods::periodPhrase(_fromYmd(), _toYmd());
}

bool RavOzeAnswerScreenState::_windowMoved()
{
    if (!m_arrivedPeriod)
        m_arrivedPeriod = _period();
    if (!m_arrivedFromYmd)
        m_arrivedFromYmd = _fromYmd();
    if (!m_arrivedToYmd)
        m_arrivedToYmd = _toYmd();
    return _period() != *m_arrivedPeriod || _fromYmd() != *m_arrivedFromYmd || _toYmd() != *m_arrivedToYmd;
}

QString RavOzeAnswerScreenState::_liveTitle()
{
    if (!m_originalTitle)
        m_originalTitle = m_title;
    const QString &original = *m_originalTitle;
    const QString t = ravOzeRetitleForPeriod(original, {}, SqlFmt::date(_toYmd()), _periodPhrase());
    if (t != original)
        return t;
    if (_windowMoved())
        return ravOzeRetitleForPeriod(original, _periodPhrase());
    return original;
}

QString RavOzeAnswerScreenState::fromLabel()
{
    return SqlFmt::date(_fromYmd());
}

QString RavOzeAnswerScreenState::toLabel()
{
    return SqlFmt::date(_toYmd());
}

QString RavOzeAnswerScreenState::_periodLabel()
{
    return RavOzeAnswerPeriods::periodLabel(_period());
}

bool RavOzeAnswerScreenState::_supportsBasis() const
{
    return RavOzeAnswerPeriods::supportsBasis(m_decoded.builtin.reportKey);
}

QVariantList RavOzeAnswerScreenState::presets()
{
    QVariantList out;
    for (const QString &key : RavOzeAnswerPeriods::kChipPresets)
        out << QVariantMap{
            {"key", key}, {"label", RavOzeAnswerPeriods::periodLabel(key)}, {"selected", _period() == key}};
    return out;
}

// ---- The question as it runs ----

AskZuvoDecoded RavOzeAnswerScreenState::_effectiveDecoded() const
{
    auto *self = const_cast<RavOzeAnswerScreenState *>(this); // the late fields settle on first read
    AskZuvoBuiltinSpec spec =
        m_decoded.builtin.copyWith({.fromDate = self->_fromYmd(), .toDate = self->_toYmd()});
    if (_supportsBasis())
        spec.valueBasis = self->_basis();
    Json binds = m_decoded.binds;
    const QString &key = m_decoded.builtin.reportKey;
    if (m_ageingDaysChoice && _showDaysControl())
        binds["_ageing_days"] = *m_ageingDaysChoice;
    if (m_minAmountChoice && m_decoded.binds.contains("_ageing_min_amount"))
        binds["_ageing_min_amount"] = *m_minAmountChoice;
    if (m_ageingBasisChoice && key == QLatin1String("party_ageing_outstanding"))
        binds["_ageing_basis"] = m_ageingBasisChoice->toStdString();
    if (m_bodyState._profileViewChoice && key == QLatin1String("customer_item_profile"))
        binds["_profile_view"] = m_bodyState._profileViewChoice->toStdString();
    return m_decoded.copyWith({.binds = std::move(binds), .builtin = std::move(spec)});
}

bool RavOzeAnswerScreenState::_hasIdOverridingBind() const
{
    return (m_ageingDaysChoice && _showDaysControl()) ||
           (m_minAmountChoice && m_decoded.binds.contains("_ageing_min_amount")) ||
           m_ageingBasisChoice.has_value();
}

bool RavOzeAnswerScreenState::_ageingClockRefusal() const
{
    const AskZuvoDecoded d = _effectiveDecoded();
    const QString basis = RavOzeAnswerAgeing::bindText(d.binds, "_ageing_basis").trimmed();
    return d.builtin.reportKey == QLatin1String("party_ageing_outstanding") && !basis.isEmpty() &&
           basis != QLatin1String("bill_date");
}

bool RavOzeAnswerScreenState::_booksEndBefore(const AskZuvoDecoded &decoded)
{
    const QString to = decoded.builtin.toDate.value_or(_toYmd());
    return m_ctx.dataEndYmd.size() == 8 && to.size() == 8 && m_ctx.dataEndYmd < to;
}

bool RavOzeAnswerScreenState::_isTotalRow(const Json &value)
{
    const QString t = value.is_null() ? QString() : RavOzeAnswerAgeing::bindText(Json{{"v", value}}, "v");
    return t.trimmed().toUpper().startsWith(QLatin1String("TOTAL"));
}

AskZuvoResult RavOzeAnswerScreenState::_awsOnlyErrorResult(const QString &message)
{
    AskZuvoResult r;
    r.error = message;
    r.ui.format = QStringLiteral("table");
    r.ui.title = _liveTitle();
    return r;
}

QString RavOzeAnswerScreenState::crashText() const
{
    return m_error ? QStringLiteral("The report threw: ") + UserMessages::errorText(m_error) : QString();
}

// ---- The run ----

void RavOzeAnswerScreenState::start()
{
    if (m_started)
        return;
    m_started = true;
    // QML sets the inputs one by one and in no fixed order; a late field read before the last one
    // arrived is read again from the inputs as they now stand.
    m_fromYmd.reset();
    m_toYmd.reset();
    m_period.reset();
    m_basis.reset();
    m_originalTitle.reset();
    m_arrivedPeriod.reset();
    m_arrivedFromYmd.reset();
    m_arrivedToYmd.reset();
    m_eventUuid.reset();
    _run();
}

void RavOzeAnswerScreenState::_run()
{
    const QString from = ravOzeCoherentFrom(_fromYmd(), _toYmd());
    if (from != _fromYmd()) {
        _fromYmd() = from;
        _period() = _initialPeriod();
    }
    m_loading = true;
    m_result.reset();
    m_error = nullptr;
    ++m_runGeneration;
    // A drawer shows the bills of the answer above it: what was loaded for the last one goes.
    m_billDrawers.clear();
    ++m_drawerRevision;
    refreshBody();
    changed();
    emit drawersChanged();

    QElapsedTimer watch;
    watch.start();
    try {
        const AskZuvoDecoded decoded = _effectiveDecoded();
        OptionalText id = ravOzeAwsQuestionIdForDecoded(decoded);
        if (!id)
            id = m_questionId;
        const std::optional<RavOzeAwsRun> choice = ravOzeAwsRunChoice(decoded, id, _hasIdOverridingBind());
        const auto work = [](Ports ports, RavOzeCtx ctx, AskZuvoDecoded decoded,
                             std::optional<RavOzeAwsRun> choice) -> QCoro::Task<RunOutcome> {
            RunOutcome out{{}, decoded, choice ? OptionalText(choice->id) : OptionalText()};
            if (!choice)
                co_return out;
            RavOzeAwsAttempt attempt = co_await ports.run(ctx, decoded, choice->decodedRun, choice->id);
            out.attempt = std::move(attempt);
            co_return out;
        };
        runScreenTask<RavOzeAnswerScreenState, RunOutcome>(
            this, nullptr, work(m_ports, m_ctx, decoded, choice),
            [watch](RavOzeAnswerScreenState &s, RunOutcome outcome) {
                s.finishRun(std::move(outcome), watch.elapsed());
            },
            [watch](RavOzeAnswerScreenState &s, ScreenTaskError e) { s.crashRun(e, watch.elapsed()); });
    } catch (...) {
        crashRun(std::current_exception(), watch.elapsed());
    }
}

void RavOzeAnswerScreenState::finishRun(RunOutcome outcome, qint64 ms)
{
    try {
        RavOzeAwsAttempt &attempt = outcome.attempt;
        AskZuvoResult shown;
        std::optional<AskZuvoCapturedQuery> captured;
        if (!attempt.result) {
            const QString reason = attempt.reason.value_or(QString());
            log::line(QStringLiteral("RAV Oze · run failed · questionId=") + outcome.id.value_or(QString()) +
                      QStringLiteral(" · reason=") + reason);
            QString text = RavOzeAnswerRunState::kNotReady;
            if (outcome.id && !reason.contains(QLatin1String("not ported")))
                text = RavOzeAnswerRunState::kFetchFailed;
            else if (_ageingClockRefusal())
                text = RavOzeAnswerRunState::kDueDateRefused;
            shown = _awsOnlyErrorResult(text);
            const AskZuvoBuiltinSpec &spec = outcome.decoded.builtin;
            Json arg{{"questionId", outcome.id ? Json(outcome.id->toStdString()) : Json()},
                     {"companyGuid", m_ctx.companyGuid.toStdString()},
                     {"fromDate", spec.fromDate.value_or(m_ctx.fyStartYmd).toStdString()},
                     {"toDate", spec.toDate.value_or(m_ctx.referenceYmd).toStdString()},
                     {"reason", attempt.reason.value_or(RavOzeAnswerRunState::kNoIdReason).toStdString()}};
            captured = AskZuvoCapturedQuery{RavOzeAnswerRunState::kAwsOnlySql, Json::array({arg})};
        } else {
            shown = *attempt.result;
            captured = attempt.captured;
        }
        m_result = shown;
        m_loading = false;
        m_answer = shown.error ? ComposedAnswer() : _compose(shown);
        refreshBody();
        changed();
        _logRun(captured, ms, attempt.reason, outcome.id, attempt.result.has_value(), shown);
        if (!shown.error)
            emit digested(_answerDigest(shown));
        reloadOpenDrawers();
    } catch (...) {
        crashRun(std::current_exception(), ms);
    }
}

void RavOzeAnswerScreenState::crashRun(std::exception_ptr error, qint64 ms)
{
    m_error = error;
    m_result.reset();
    m_loading = false;
    refreshBody();
    changed();
    _logCrash(error, ms);
}

ComposedAnswer RavOzeAnswerScreenState::_compose(const AskZuvoResult &result)
{
    QString basis = result.ui.basis.trimmed();
    if (basis.isEmpty() && _supportsBasis())
        basis = _basis() == QLatin1String("taxable") ? QStringLiteral("Taxable value · excl. GST")
                                                     : QStringLiteral("Invoice value · incl. GST");
    return composeAnswer(
        result, _effectiveDecoded(),
        ComposeContext{_fromYmd(), _toYmd(), m_ctx.referenceYmd, m_ctx.dataEndYmd, _liveTitle(), basis});
}

QString RavOzeAnswerScreenState::_answerDigest(const AskZuvoResult &result)
{
    if (result.rows.empty() || !result.rows.front().is_object() || result.rows.front().empty())
        return {};
    const std::string label = result.rows.front().begin().key();
    QStringList taken;
    int counted = 0;
    for (const Json &row : result.rows) {
        const auto it = row.find(label);
        const QString text = it == row.end() || it->is_null()
                                 ? QString()
                                 : RavOzeAnswerAgeing::bindText(row, label.c_str()).trimmed();
        if (text.isEmpty() || text.toUpper() == QLatin1String("TOTAL"))
            continue;
        ++counted;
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

QString RavOzeAnswerScreenState::surface() const
{
    return m_inputEventUuid.isEmpty() ? QStringLiteral("rav_oze") : QStringLiteral("ask_zuvo");
}

void RavOzeAnswerScreenState::_logRun(const std::optional<AskZuvoCapturedQuery> &captured, qint64 ms,
                                      const OptionalText &reason, const OptionalText &id, bool hadResult,
                                      const AskZuvoResult &shown)
{
    try {
        if (!m_originalTitle)
            m_originalTitle = m_title;
        const AskZuvoDecoded effective = _effectiveDecoded();
        QString outcome;
        QString code;
        QString message;
        if (!shown.error) {
            outcome = shown.rows.empty()           ? QStringLiteral("answered_empty")
                      : _booksEndBefore(effective) ? QStringLiteral("answered_stale_books")
                                                   : QStringLiteral("answered");
        } else {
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
        AskEvent e(outcome, surface(), *m_originalTitle, m_ctx.companyGuid, m_ctx.companyName,
                   m_ctx.referenceYmd, m_ctx.dataEndYmd, _eventUuid());
        e.fyStartYmd = m_ctx.fyStartYmd;
        e.questionId = id.value_or(QString());
        e.capabilityId = effective.builtin.reportKey;
        e.runSource = hadResult ? QStringLiteral("aws") : QStringLiteral("none");
        e.answerTitle = _liveTitle();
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
        m_eventUuid = m_ports.log(e);
    } catch (...) {
        log::line(QStringLiteral("RAV Oze · run log failed: ") + log::errorText(std::current_exception()));
    }
}

void RavOzeAnswerScreenState::_logCrash(std::exception_ptr error, qint64 ms)
{
    try {
        const QString code = AskIncidents::classify(error);
        const bool network = code == QLatin1String("network_offline") || code == QLatin1String("network_tls");
        if (!m_originalTitle)
            m_originalTitle = m_title;
        AskEvent e(network ? QStringLiteral("aws_unavailable") : QStringLiteral("sql_failed"), surface(),
                   *m_originalTitle, m_ctx.companyGuid, m_ctx.companyName, m_ctx.referenceYmd,
                   m_ctx.dataEndYmd, _eventUuid());
        e.questionId = m_questionId.value_or(QString());
        e.answerTitle = _liveTitle();
        e.errorCode = code;
        e.errorStage = QStringLiteral("run");
        e.errorMessage = UserMessages::errorText(error);
        e.totalMs = e.sqlMs = ms;
        m_eventUuid = m_ports.log(e);
        if (network)
            _logRunIncident(ms, code, e.errorMessage);
    } catch (...) {
        log::line(QStringLiteral("RAV Oze · crash log failed: ") + log::errorText(std::current_exception()));
    }
}

void RavOzeAnswerScreenState::_logRunIncident(qint64 ms, const QString &code, const QString &message)
{
    try {
        const bool network = code == QLatin1String("network_offline") || code == QLatin1String("network_tls");
        if (!m_originalTitle)
            m_originalTitle = m_title;
        m_ports.logIncident(
            AskIncident(_eventUuid(), network ? QStringLiteral("network") : QStringLiteral("api"), code,
                        DeploymentSettings::value(settings::kAskBackendTag), code, message, m_ctx.companyGuid,
                        m_ctx.companyName, surface(), *m_originalTitle, ms));
    } catch (...) {
        log::line(QStringLiteral("RAV Oze · incident log failed: ") +
                  log::errorText(std::current_exception()));
    }
}

} // namespace zuvo
