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

#include "rav_oze/ask_panel/ask_session.h"
#include "rav_oze/ask_telemetry.h"
#include "rav_oze/composer/composed_answer.h"
#include "rav_oze/rav_oze_aws_runner.h"
#include "rav_oze/rav_oze_question.h"
#include "rav_oze/renderer/rav_oze_row_list.h"
#include "rav_oze/renderer/rav_oze_views.h"
#include "screens/ask/rav_oze_answer_drills.h"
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
    Q_PROPERTY(QString liveTitle READ _liveTitle NOTIFY screenChanged)
    // Period and basis.
    Q_PROPERTY(QString period READ period NOTIFY screenChanged)
    Q_PROPERTY(QString fromYmd READ fromYmdValue NOTIFY screenChanged)
    Q_PROPERTY(QString toYmd READ toYmdValue NOTIFY screenChanged)
    Q_PROPERTY(QString fromLabel READ fromLabel NOTIFY screenChanged) // 01-Apr-2025
    Q_PROPERTY(QString toLabel READ toLabel NOTIFY screenChanged)
    Q_PROPERTY(QVariantList presets READ presets NOTIFY screenChanged) // [{key, label, selected}]
    Q_PROPERTY(bool supportsBasis READ _supportsBasis NOTIFY inputsChanged)
    Q_PROPERTY(QString basis READ basisValue NOTIFY screenChanged)
    // Ageing.
    Q_PROPERTY(bool showDaysControl READ _showDaysControl NOTIFY screenChanged)
    Q_PROPERTY(QString daysLabel READ daysLabel NOTIFY screenChanged)
    Q_PROPERTY(
        QVariantList daysChips READ daysChips NOTIFY screenChanged) // [{label, value, selected, custom}]
    Q_PROPERTY(int ageingDays READ _ageingDays NOTIFY screenChanged)
    Q_PROPERTY(bool hasMinAmount READ _hasMinAmount NOTIFY screenChanged)
    Q_PROPERTY(QVariantList amountChips READ amountChips NOTIFY screenChanged)
    Q_PROPERTY(qint64 minAmount READ _minAmount NOTIFY screenChanged)
    Q_PROPERTY(QString clock READ clock NOTIFY screenChanged) // "" when the clock control is hidden
    Q_PROPERTY(bool showViewSelector READ showViewSelector NOTIFY screenChanged)
    Q_PROPERTY(QVariantList viewCards READ viewCards NOTIFY screenChanged)
    Q_PROPERTY(QString viewExplainer READ viewExplainer NOTIFY screenChanged)
    // The body for the renderer.
    Q_PROPERTY(QVariant bodyRows READ bodyRowsVariant NOTIFY screenChanged)
    Q_PROPERTY(QVariantMap bodySpec READ bodySpec NOTIFY screenChanged)
    Q_PROPERTY(QVariantMap bodyMeta READ bodyMeta NOTIFY screenChanged)
    Q_PROPERTY(bool partyDrill READ partyDrill NOTIFY screenChanged)
    Q_PROPERTY(bool itemDrill READ itemDrill NOTIFY screenChanged)
    Q_PROPERTY(bool monthDrill READ monthDrill NOTIFY screenChanged)
    Q_PROPERTY(bool drawerActive READ drawerActive NOTIFY screenChanged)
    Q_PROPERTY(QStringList openDrawerKeys READ openDrawerKeys NOTIFY drawersChanged)
    Q_PROPERTY(int drawerRevision READ drawerRevision NOTIFY drawersChanged)

public:
    // The backend run and the telemetry, replaceable by tests.
    struct Ports
    {
        std::function<QCoro::Task<RavOzeAwsAttempt>(RavOzeCtx, AskZuvoDecoded, bool, QString)> run;
        std::function<QString(const AskEvent &)> log;
        std::function<QString(const AskIncident &)> logIncident;
        std::function<void(const QString &title, const AskZuvoDecoded &, const RavOzeCtx &,
                           const RavOzeQuestionList &)>
            openAnswer;
    };
    static Ports defaultPorts();
    using Override = PortsOverride<Ports>;

    explicit RavOzeAnswerScreenState(QObject *parent = nullptr);

    // Inputs.
    QString title() const { return m_title; }
    void setTitle(const QString &title);
    QVariant decodedVariant() const;
    void setDecodedVariant(const QVariant &decoded);
    void setDecoded(const AskZuvoDecoded &decoded);
    const AskZuvoDecoded &decoded() const { return m_decoded; }
    QVariantMap context() const { return m_ctx.toVariant(); }
    void setContext(const QVariantMap &context);
    void setCtx(const RavOzeCtx &ctx);
    const RavOzeCtx &ctx() const { return m_ctx; }
    QString questionIdText() const { return m_questionId.value_or(QString()); }
    void setQuestionIdText(const QString &id);
    void setQuestionId(const OptionalText &id);
    QVariant relatedVariant() const { return QVariant::fromValue(m_related); }
    void setRelatedVariant(const QVariant &related);
    void setEmbedded(bool embedded) { m_embedded = embedded; }
    QString eventUuid() const { return m_inputEventUuid; }
    void setEventUuid(const QString &id);

    // Run and state (what the bodies read).
    Q_INVOKABLE void start(); // the first run, once the inputs are in
    void _run();
    AskZuvoDecoded _effectiveDecoded() const;
    bool _hasIdOverridingBind() const;
    QString _initialPeriod();
    ComposedAnswer _compose(const AskZuvoResult &result);
    static QString _answerDigest(const AskZuvoResult &result);
    bool _booksEndBefore(const AskZuvoDecoded &decoded);
    bool _ageingClockRefusal() const;
    AskZuvoResult _awsOnlyErrorResult(const QString &message);
    static bool _isTotalRow(const Json &value);
    const std::optional<AskZuvoResult> &_result() const { return m_result; }
    const ComposedAnswer &answer() const { return m_answer; }
    bool loading() const { return m_loading; }
    void setLoading(bool loading);
    bool hasResult() const { return m_result.has_value(); }
    QString message() const { return m_result && m_result->error ? *m_result->error : QString(); }
    QString crashText() const;
    const QString &_eventUuid();

    // Titles and periods.
    QString _liveTitle();
    QString _periodPhrase();
    bool _windowMoved();
    QString _periodLabel();
    bool _supportsBasis() const;
    QString &_fromYmd();
    QString &_toYmd();
    QString &_period();
    QString &_basis();
    QString fromYmdValue() { return _fromYmd(); }
    QString toYmdValue() { return _toYmd(); }
    QString fromLabel();
    QString toLabel();
    QString period() { return _period(); }
    QString basisValue() { return _basis(); }
    QVariantList presets();

    // Period and basis controls.
    void _applyPeriod(const QString &key);
    Q_INVOKABLE void selectPreset(const QString &key);
    Q_INVOKABLE void selectBasis(const QString &basis);
    Q_INVOKABLE void runReport();
    // The picker's first day: the end's date, kept inside 1 January 2000 to 1 January 2100.
    Q_INVOKABLE QDate pickerDate(bool fromEnd);
    Q_INVOKABLE void pickDate(bool fromEnd, const QDate &day);

    // Ageing controls.
    QString _ageingAnalysis() const;
    QString _ageingRule() const;
    int _ageingDays() const;
    bool _askAnswerFirst() const;
    bool _showDaysControl() const;
    QString daysLabel() const;
    QVariantList daysChips() const;
    Q_INVOKABLE void selectDays(int days);
    // The custom days or amount: "" when taken (and the run started), else the error to show.
    Q_INVOKABLE QString applyCustomDays(const QString &text);
    bool _hasMinAmount() const;
    qint64 _minAmount() const;
    QVariantList amountChips() const;
    Q_INVOKABLE void selectAmount(qint64 amount);
    Q_INVOKABLE QString applyCustomAmount(const QString &text);
    QString clock() const;
    Q_INVOKABLE void selectClock(const QString &clock);
    bool _hasAgeingToggle(const AskZuvoResult &result) const;
    Json _ageingViewRows(const AskZuvoResult &result) const;
    double _ageingViewTotal(const AskZuvoResult &result, const QString &view) const;
    bool _ageingDensityActive(const AskZuvoResult &result) const;
    Json _bodyRows(const AskZuvoResult &result, const ComposedAnswer *answer) const;
    bool showViewSelector() const;
    QVariantList viewCards() const;
    QString viewExplainer() const;
    Q_INVOKABLE void selectView(const QString &view);
    static QString _controlLabel(const QString &text) { return text; } // drawn by the QML label style

    // Drills.
    void _openRelatedDecoded(const QString &title, const AskZuvoDecoded &decoded);
    std::function<void(const QString &)> _monthTapHandler();
    std::function<void(const QString &)> _itemTapHandler();
    std::function<void(const QString &)> _partyTapHandler(const AskZuvoResult *result,
                                                          const ComposedAnswer *answer);
    AskZuvoDecoded _pendingBillsDecoded(const QString &party);
    bool partyDrill() { return bool(_partyTapHandler(m_result ? &*m_result : nullptr, &m_answer)); }
    bool itemDrill() const { return RavOzeAnswerDrills::hasItemDrill(m_decoded); }
    bool monthDrill() const { return RavOzeAnswerDrills::hasMonthDrill(m_decoded); }
    Q_INVOKABLE void tapMonth(const QString &text);
    Q_INVOKABLE void tapItem(const QString &text);
    Q_INVOKABLE void tapParty(const QString &text);
    Q_INVOKABLE void openLedger(const QString &name);

    // The bill drawer.
    bool _billDrawerActive(const AskZuvoResult *result, const ComposedAnswer *answer) const;
    std::optional<RavOzeRowExpansion> _billDrawerExpansion(const AskZuvoResult *result,
                                                           const ComposedAnswer *answer);
    bool drawerActive() const { return _billDrawerActive(m_result ? &*m_result : nullptr, &m_answer); }
    Q_INVOKABLE void _toggleBillDrawer(const QString &key);
    void _loadBillDrawer(const QString &key);
    Q_INVOKABLE void retryBillDrawer(const QString &key) { _loadBillDrawer(key.trimmed()); }
    RavOzeBillDrawerPanel _billDrawerPanel(const QString &key) const;
    Q_INVOKABLE QVariantMap billDrawerPanel(const QString &key) const
    {
        return _billDrawerPanel(key).toVariant();
    }
    QStringList openDrawerKeys() const
    {
        return QStringList(m_openBillDrawers.begin(), m_openBillDrawers.end());
    }
    int drawerRevision() const { return m_drawerRevision; }
    int billDrawerLoads() const { return m_billDrawerLoads; }

    // The headline's calculation sheet over the rows the body shows; empty when nothing adds up.
    Q_INVOKABLE QVariantMap heroCalcSheet();

    // The body.
    QVariant bodyRowsVariant() const { return QVariant::fromValue(m_body); }
    const RavOzeRowList &body() const { return m_body; }
    QVariantMap bodySpec() const;
    QVariantMap bodyMeta() const;

    // Fields only the answer bodies use; they live as long as the screen.
    QString _verdict;
    bool _relatedExpanded = false;
    std::optional<QString> _profileViewChoice;
    bool _prShowAll = false;
    QString _reportedTitle;
    std::optional<int> _partyCap;
    std::optional<std::set<int>> _openBands;
    std::set<int> _bandsShowingAll;
    std::set<int> _dayBucketsShowingAll;
    bool _paretoShowAll = false;
    int _oldestShown = 8;
    bool _onAccountShowAll = false;
    bool _recoUnsetOpen = false;
    bool _recoBillsOpen = false;
    bool _inactiveShowAll = false;
    bool _profileShowAll = false;
    int _heatmapShown = 15;
    QString _busyShare;
    int _aboveXShown();

    static inline const QString kFetchFailed =
        QStringLiteral("We could not fetch this answer just now. Check your internet and try again.");
    static inline const QString kNotReady =
        QStringLiteral("This view is not ready yet. Pick another question from the list — the rest of the "
                       "report still works.");
    static inline const QString kDueDateRefused = QStringLiteral(
        "Ageing by due date is not available from the server yet — it still ages from the bill "
        "date. Switch \"Age by\" to Bill date to run this now.");
    static inline const QString kAwsOnlySql =
        QStringLiteral("AWS-only RAV Oze: local SQL execution is disabled.");
    static inline const QString kNoIdReason = QStringLiteral("no question id for this action");
    static inline const QString kDaysError = QStringLiteral("Enter a whole number, 1 to 3650");
    static inline const QString kAmountError = QStringLiteral("Enter ₹1 lakh to ₹10 crore (digits only)");

signals:
    void inputsChanged();
    void screenChanged();
    void drawersChanged();
    void digested(const QString &digest);
    void retitled(const QString &title);

private:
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
    RavOzeDrillBase drillBase();
    void reloadOpenDrawers();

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
};

} // namespace zuvo

Q_DECLARE_METATYPE(zuvo::RavOzeQuestionList)
