#pragma once
// The answer screen: one catalogue question for the selected company over a window of dates. It
// runs the question on the backend, logs every run to the Ask telemetry, composes the answer and
// keeps a title that names the window shown; its controls move the window, the value basis and the
// ageing choices and run again; its drills open the next question on a new screen, and a party row
// of an ageing list opens that party's pending bills in place.
//
// The fields keep the names the answer bodies read (`_fromYmd`, `_ageingViewRows`, ...); "late"
// fields are set on their first read. QML binds the properties; every rule is here or in the
// pure helpers beside this file.

#include "rav_oze/ask_telemetry.h"
#include "rav_oze/composer/composed_answer.h"
#include "rav_oze/rav_oze_aws_runner.h"
#include "rav_oze/rav_oze_question.h"
#include "rav_oze/renderer/rav_oze_row_list.h"
#include "rav_oze/renderer/rav_oze_views.h"
#include "screens/ask/bodies/rav_oze_answer_bodies_state.h"
#include "screens/ask/panel/ask_session.h"
#include "screens/ask/rav_oze_answer_cards.h"
#include "screens/ask/rav_oze_answer_drills.h"
#include "screens/ask/rav_oze_answer_explain.h"
#include "screens/ask/rav_oze_answer_layout.h"
#include "screens/ask/rav_oze_answer_screen_parts.h"
#include "screens/ask/rav_oze_answer_share.h"
#include "screens/ask/rav_oze_bill_drawer.h"
#include "utils/ports_override.h"

#include <QDate>
#include <QElapsedTimer>
#include <QObject>
#include <QSet>
#include <QVariantList>
#include <functional>
#include <map>
#include <optional>
#include <qqmlintegration.h>
#include <set>

namespace zuvo {

using RavOzeQuestionList = std::vector<RavOzeQuestion>;

class RavOzeAnswerScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The nine inputs (the two callbacks are the signals `digested` and `retitled`).
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY inputsChanged)
    Q_PROPERTY(QVariant decoded READ decodedVariant WRITE setDecodedVariant NOTIFY inputsChanged)
    Q_PROPERTY(QVariantMap context READ context WRITE setContext NOTIFY inputsChanged)
    Q_PROPERTY(QString questionId READ questionIdText WRITE setQuestionIdText NOTIFY inputsChanged)
    Q_PROPERTY(QVariant related READ relatedVariant WRITE setRelatedVariant NOTIFY inputsChanged)
    Q_PROPERTY(bool embedded MEMBER m_embedded NOTIFY inputsChanged)
    Q_PROPERTY(QString eventUuid READ eventUuid WRITE setEventUuid NOTIFY inputsChanged)

    Q_PROPERTY(bool loading READ loading NOTIFY screenChanged)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY screenChanged)
    Q_PROPERTY(QString message READ message NOTIFY screenChanged)     // a failed run's
    Q_PROPERTY(QString crashText READ crashText NOTIFY screenChanged) // "The report threw: …"
    // The run, its telemetry and the composed answer.
    Q_PROPERTY(zuvo::RavOzeAnswerRunState *run READ run CONSTANT)
    // The window, its title and presets, the value basis.
    Q_PROPERTY(zuvo::RavOzeAnswerPeriodState *periods READ periods CONSTANT)
    // The days, amount, clock and view choices of an ageing answer.
    Q_PROPERTY(zuvo::RavOzeAnswerAgeingState *ageing READ ageing CONSTANT)
    // The month, item and party taps that open the next question.
    Q_PROPERTY(zuvo::RavOzeAnswerDrillState *drills READ drills CONSTANT)
    // The bill drawers under party rows.
    Q_PROPERTY(zuvo::RavOzeAnswerDrawerState *drawers READ drawers CONSTANT)
    // What the renderer draws, and the fields the answer bodies keep.
    Q_PROPERTY(zuvo::RavOzeAnswerBodyState *body READ body CONSTANT)
    // The headline, meaning, verdict, error and empty cards.
    Q_PROPERTY(zuvo::RavOzeAnswerCardsState *cards READ cards CONSTANT)
    // The app bar, the save star and the RELATED chips.
    Q_PROPERTY(zuvo::RavOzeAnswerLayoutState *layout READ layout CONSTANT)
    // The bespoke body, or a body rule's, that stands in for the generic renderer.
    Q_PROPERTY(zuvo::RavOzeAnswerBodiesState *bodies READ bodies CONSTANT)
    // How it is worked out, the basis line, the reconciliation and the follow-up chips.
    Q_PROPERTY(zuvo::RavOzeAnswerExplainState *explain READ explain CONSTANT)
    // "SHARE THIS LIST": the answer's PDF or workbook through the share sheet.
    Q_PROPERTY(zuvo::RavOzeAnswerShareState *share READ share CONSTANT)

public:
    // The backend run and the telemetry, replaceable by tests.
    struct Ports
    {
        std::function<QCoro::Task<RavOzeAwsAttempt>(RavOzeCtx, AskZuvoDecoded, bool, QString)> run;
        std::function<QString(const AskEvent &)> log;
        std::function<QString(const AskIncident &)> logIncident;
        // A new answer screen over the question; the server id is none for the screen to find.
        std::function<void(const QString &title, const AskZuvoDecoded &, const RavOzeCtx &,
                           const RavOzeQuestionList &, const OptionalText &questionId)>
            openAnswer;
        std::function<void(const QString &eventId, const QString &note, const QString &reason,
                           const QString &verdict)>
            logVerdict;
        std::function<void(const QVariantMap &request)> openDrill; // a drill-down request
        // The date of the last voucher of the company's synced books (yyyymmdd), which the answer's
        // workbook and PDF call "books synced till"; empty when unknown.
        std::function<QCoro::Task<QString>(QString companyGuid)> booksSyncedTill;
    };
    static Ports defaultPorts();
    using Override = PortsOverride<Ports>;

    explicit RavOzeAnswerScreenState(QObject *parent = nullptr);

    // Inputs.
    QString title() const { return m_title; }
    void setTitle(const QString &title);
    void setDecoded(const AskZuvoDecoded &decoded);
    const AskZuvoDecoded &decoded() const { return m_decoded; }
    QVariantMap context() const { return m_ctx.toVariant(); }
    void setContext(const QVariantMap &context);
    void setCtx(const RavOzeCtx &ctx);
    const RavOzeCtx &ctx() const { return m_ctx; }
    void setQuestionId(const OptionalText &id);
    void setRelatedVariant(const QVariant &related);
    void setEmbedded(bool embedded) { m_embedded = embedded; }
    QString eventUuid() const { return m_inputEventUuid; }
    void setEventUuid(const QString &id);

    Q_INVOKABLE void start(); // the first run, once the inputs are in
    bool loading() const { return m_loading; }
    bool hasResult() const { return m_result.has_value(); }
    QString message() const { return m_result && m_result->error ? *m_result->error : QString(); }
    QString crashText() const;

    RavOzeAnswerRunState *run() { return &m_runState; }
    RavOzeAnswerPeriodState *periods() { return &m_periodState; }
    RavOzeAnswerAgeingState *ageing() { return &m_ageingState; }
    RavOzeAnswerDrillState *drills() { return &m_drillState; }
    RavOzeAnswerDrawerState *drawers() { return &m_drawerState; }
    RavOzeAnswerBodyState *body() { return &m_bodyState; }
    RavOzeAnswerCardsState *cards() { return &m_cardsState; }
    RavOzeAnswerLayoutState *layout() { return &m_layoutState; }
    RavOzeAnswerBodiesState *bodies() { return &m_bodiesState; }
    RavOzeAnswerExplainState *explain() { return &m_explainState; }
    RavOzeAnswerShareState *share() { return &m_shareState; }

signals:
    void inputsChanged();
    void screenChanged();
    void drawersChanged();
    void digested(const QString &digest);
    void retitled(const QString &title);

private:
    // QML's side of the inputs.
    QVariant decodedVariant() const;
    void setDecodedVariant(const QVariant &decoded);
    QString questionIdText() const { return m_questionId.value_or(QString()); }
    void setQuestionIdText(const QString &id);
    QVariant relatedVariant() const { return QVariant::fromValue(m_related); }

    friend class RavOzeAnswerRunState;
    friend class RavOzeAnswerPeriodState;
    friend class RavOzeAnswerAgeingState;
    friend class RavOzeAnswerDrillState;
    friend class RavOzeAnswerDrawerState;
    friend class RavOzeAnswerBodyState;
    friend class RavOzeAnswerCardsState;
    friend class RavOzeAnswerLayoutState;
    friend class RavOzeAnswerBodiesState;
    friend class RavOzeAnswerExplainState;
    friend class RavOzeAnswerShareState;

    // The run (state.run).
    void _run();
    AskZuvoDecoded _effectiveDecoded() const;
    bool _hasIdOverridingBind() const;
    ComposedAnswer _compose(const AskZuvoResult &result);
    static QString _answerDigest(const AskZuvoResult &result);
    bool _booksEndBefore(const AskZuvoDecoded &decoded);
    bool _ageingClockRefusal() const;
    AskZuvoResult _awsOnlyErrorResult(const QString &message);
    static bool _isTotalRow(const Json &value);
    const QString &_eventUuid();

    // Titles and periods, the period and basis controls (state.periods).
    QString _initialPeriod();
    QString _liveTitle();
    QString _periodPhrase();
    bool _windowMoved();
    QString _periodLabel();
    bool _supportsBasis() const;
    QString &_fromYmd();
    QString &_toYmd();
    QString &_period();
    QString &_basis();
    QString fromLabel();
    QString toLabel();
    QVariantList presets();
    void _applyPeriod(const QString &key);
    void selectPreset(const QString &key);
    void selectBasis(const QString &basis);
    void runReport();
    QDate pickerDate(bool fromEnd);
    void pickDate(bool fromEnd, const QDate &day);

    // Ageing controls (state.ageing).
    QString _ageingAnalysis() const;
    QString _ageingRule() const;
    int _ageingDays() const;
    bool _askAnswerFirst() const;
    bool _showDaysControl() const;
    QString daysLabel() const;
    QVariantList daysChips() const;
    void selectDays(int days);
    QString applyCustomDays(const QString &text);
    bool _hasMinAmount() const;
    qint64 _minAmount() const;
    QVariantList amountChips() const;
    void selectAmount(qint64 amount);
    QString applyCustomAmount(const QString &text);
    QString clock() const;
    void selectClock(const QString &clock);
    bool _hasAgeingToggle(const AskZuvoResult &result) const;
    Json _ageingViewRows(const AskZuvoResult &result) const;
    double _ageingViewTotal(const AskZuvoResult &result, const QString &view) const;
    bool _ageingDensityActive(const AskZuvoResult &result) const;
    bool showViewSelector() const;
    QVariantList viewCards() const;
    QString viewExplainer() const;
    void selectView(const QString &view);

    // Drills (state.drills).
    void _openRelatedDecoded(const QString &title, const AskZuvoDecoded &decoded);
    std::function<void(const QString &)> _monthTapHandler();
    std::function<void(const QString &)> _itemTapHandler();
    std::function<void(const QString &)> _partyTapHandler(const AskZuvoResult *result,
                                                          const ComposedAnswer *answer);
    AskZuvoDecoded _pendingBillsDecoded(const QString &party);
    void tapMonth(const QString &text);
    void tapItem(const QString &text);
    void tapParty(const QString &text);
    void openLedger(const QString &name);
    void openDrill(const QVariantMap &request);
    RavOzeDrillBase drillBase();

    // The bill drawer (state.drawers).
    bool _billDrawerActive(const AskZuvoResult *result, const ComposedAnswer *answer) const;
    std::optional<RavOzeRowExpansion> _billDrawerExpansion(const AskZuvoResult *result,
                                                           const ComposedAnswer *answer);
    void _toggleBillDrawer(const QString &key);
    void _loadBillDrawer(const QString &key);
    RavOzeBillDrawerPanel _billDrawerPanel(const QString &key) const;
    void reloadOpenDrawers();

    // The body (state.body).
    Json _bodyRows(const AskZuvoResult &result, const ComposedAnswer *answer) const;
    QVariantMap bodySpec() const;
    QVariantMap bodyMeta() const;
    QVariantMap heroCalcSheet();
    int _aboveXShown();

    struct RunOutcome
    {
        RavOzeAwsAttempt attempt;
        AskZuvoDecoded decoded;
        OptionalText id;
    };
    void finishRun(RunOutcome outcome, qint64 elapsedMs);
    void crashRun(std::exception_ptr error, qint64 elapsedMs);
    void _logRun(const std::optional<AskZuvoCapturedQuery> &captured, qint64 ms, const OptionalText &reason,
                 const OptionalText &id, bool hadResult, const AskZuvoResult &shown);
    void _logCrash(std::exception_ptr error, qint64 ms);
    void _logRunIncident(qint64 ms, const QString &code, const QString &message);
    QString surface() const;
    void refreshBody();
    void changed();
    void reportTitle();

    Ports m_ports;
    // Inputs.
    QString m_title;
    AskZuvoDecoded m_decoded;
    RavOzeCtx m_ctx;
    OptionalText m_questionId;
    RavOzeQuestionList m_related;
    bool m_embedded = false;
    QString m_inputEventUuid;
    bool m_started = false;

    // The fields, in their order.
    std::optional<AskZuvoResult> m_result;
    bool m_loading = true;
    std::exception_ptr m_error;
    std::optional<QString> m_eventUuid;
    std::optional<QString> m_fromYmd;
    std::optional<QString> m_toYmd;
    std::optional<QString> m_period;
    std::optional<QString> m_arrivedPeriod;
    std::optional<QString> m_arrivedFromYmd;
    std::optional<QString> m_arrivedToYmd;
    std::optional<QString> m_basis;
    QString m_ageingView = QStringLiteral("Payment-adjusted FIFO");
    std::optional<int> m_ageingDaysChoice;
    std::optional<qint64> m_minAmountChoice;
    std::optional<QString> m_originalTitle;
    std::optional<QString> m_ageingBasisChoice;
    QSet<QString> m_openBillDrawers;
    std::map<QString, RavOzeBillDrawer> m_billDrawers;
    std::optional<int> m_aboveXShown;

    ComposedAnswer m_answer;
    RavOzeRowList m_body;
    quint64 m_runGeneration = 0;
    int m_drawerRevision = 0;
    int m_billDrawerLoads = 0;

    RavOzeAnswerRunState m_runState{*this};
    RavOzeAnswerPeriodState m_periodState{*this};
    RavOzeAnswerAgeingState m_ageingState{*this};
    RavOzeAnswerDrillState m_drillState{*this};
    RavOzeAnswerDrawerState m_drawerState{*this};
    RavOzeAnswerBodyState m_bodyState{*this};
    RavOzeAnswerCardsState m_cardsState{*this};
    RavOzeAnswerLayoutState m_layoutState{*this};
    RavOzeAnswerBodiesState m_bodiesState{*this};
    RavOzeAnswerExplainState m_explainState{*this};
    RavOzeAnswerShareState m_shareState{*this};
};

} // namespace zuvo

Q_DECLARE_METATYPE(zuvo::RavOzeQuestionList)
