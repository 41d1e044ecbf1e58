#pragma once
// The answer screen's parts that bind on their own (state.run, state.periods, state.ageing,
// state.drills, state.drawers, state.body). Each keeps its own fields and rules and shares the
// inputs and the run through the core the screen owns; each part's `changed` follows the screen's.

#include "rav_oze/composer/composed_answer.h"
#include "rav_oze/rav_oze_question.h"
#include "rav_oze/renderer/rav_oze_row_list.h"
#include "rav_oze/renderer/rav_oze_views.h"
#include "screens/ask/rav_oze_answer_core.h"
#include "screens/ask/rav_oze_answer_drills.h"
#include "screens/ask/rav_oze_bill_drawer.h"

#include <QDate>
#include <QObject>
#include <QSet>
#include <QVariantList>
#include <functional>
#include <map>
#include <optional>
#include <qqmlintegration.h>
#include <set>

namespace zuvo {

// The run: the question as it runs now, its outcome, the telemetry's event id and the composed
// answer.
class RavOzeAnswerRunState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The answer screen owns its run.")

public:
    explicit RavOzeAnswerRunState(RavOzeAnswerCore &core);

    void _run();
    AskZuvoDecoded _effectiveDecoded() const;
    bool _hasIdOverridingBind() const;
    ComposedAnswer _compose(const AskZuvoResult &result);
    static QString _answerDigest(const AskZuvoResult &result);
    bool _booksEndBefore(const AskZuvoDecoded &decoded);
    bool _ageingClockRefusal() const;
    AskZuvoResult _awsOnlyErrorResult(const QString &message);
    static bool _isTotalRow(const Json &value);
    const std::optional<AskZuvoResult> &_result() const;
    const ComposedAnswer &answer() const;
    void setLoading(bool loading);
    const QString &_eventUuid();
    QString crashText() const { return m_c.crashText(); }
    // Tests reshape the composed answer of an answered run; the page follows.
    void setAnswerForTest(const std::function<void(ComposedAnswer &)> &edit);

    static inline const QString kFetchFailed =
        QStringLiteral("We could not fetch this answer just now. Check your internet and try again.");
    static inline const QString kNotSynced =
        QStringLiteral("These books are not in the cloud yet. Ask again once their sync has finished.");
    static inline const QString kNotReady =
        QStringLiteral("This view is not ready yet. Pick another question from the list — the rest of the "
                       "report still works.");
    static inline const QString kDueDateRefused = QStringLiteral(
        "Ageing by due date is not available from the server yet — it still ages from the bill "
        "date. Switch \"Age by\" to Bill date to run this now.");
    static inline const QString kAwsOnlySql =
        QStringLiteral("AWS-only RAV Oze: local SQL execution is disabled.");
    static inline const QString kNoIdReason = QStringLiteral("no question id for this action");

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

    RavOzeAnswerCore &m_c;
};

// The window and the title that names it, the preset chips, the custom dates and the value basis.
class RavOzeAnswerPeriodState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The answer screen owns its period controls.")
    Q_PROPERTY(QString liveTitle READ _liveTitle NOTIFY changed)
    Q_PROPERTY(QString period READ period NOTIFY changed)
    Q_PROPERTY(QString fromYmd READ fromYmdValue NOTIFY changed)
    Q_PROPERTY(QString toYmd READ toYmdValue NOTIFY changed)
    Q_PROPERTY(QString fromLabel READ fromLabel NOTIFY changed) // 01-Apr-2025
    Q_PROPERTY(QString toLabel READ toLabel NOTIFY changed)
    Q_PROPERTY(QVariantList presets READ presets NOTIFY changed) // [{key, label, selected}]
    Q_PROPERTY(bool supportsBasis READ _supportsBasis NOTIFY changed)
    Q_PROPERTY(QString basis READ basisValue NOTIFY changed)

public:
    explicit RavOzeAnswerPeriodState(RavOzeAnswerCore &core);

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
    // QML sets the inputs one by one and in no fixed order: the late fields are read again.
    void _resetLateFields();
    QString fromYmdValue() { return _fromYmd(); }
    QString toYmdValue() { return _toYmd(); }
    QString fromLabel();
    QString toLabel();
    QString period() { return _period(); }
    QString basisValue() { return _basis(); }
    QVariantList presets();

    void _applyPeriod(const QString &key);
    Q_INVOKABLE void selectPreset(const QString &key);
    Q_INVOKABLE void selectBasis(const QString &basis);
    Q_INVOKABLE void runReport();
    // The picker's first day: the end's date, kept inside 1 January 2000 to 1 January 2100.
    Q_INVOKABLE QDate pickerDate(bool fromEnd);
    Q_INVOKABLE void pickDate(bool fromEnd, const QDate &day);

signals:
    void changed();

private:
    RavOzeAnswerCore &m_c;
    std::optional<QString> m_fromYmd;
    std::optional<QString> m_toYmd;
    std::optional<QString> m_period;
    std::optional<QString> m_arrivedPeriod;
    std::optional<QString> m_arrivedFromYmd;
    std::optional<QString> m_arrivedToYmd;
    std::optional<QString> m_basis;
};

// The ageing answer's days threshold, minimum amount, ageing clock and the two ageing views.
class RavOzeAnswerAgeingState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The answer screen owns its ageing controls.")
    Q_PROPERTY(bool askAnswerFirst READ _askAnswerFirst NOTIFY changed) // "_c4x_ask_first"
    Q_PROPERTY(bool showDaysControl READ _showDaysControl NOTIFY changed)
    Q_PROPERTY(QString daysLabel READ daysLabel NOTIFY changed)
    Q_PROPERTY(QVariantList daysChips READ daysChips NOTIFY changed) // [{label, value, selected, custom}]
    Q_PROPERTY(int ageingDays READ _ageingDays NOTIFY changed)
    Q_PROPERTY(bool hasMinAmount READ _hasMinAmount NOTIFY changed)
    Q_PROPERTY(QVariantList amountChips READ amountChips NOTIFY changed)
    Q_PROPERTY(qint64 minAmount READ _minAmount NOTIFY changed)
    Q_PROPERTY(QString clock READ clock NOTIFY changed) // "" when the clock control is hidden
    Q_PROPERTY(bool showViewSelector READ showViewSelector NOTIFY changed)
    Q_PROPERTY(QVariantList viewCards READ viewCards NOTIFY changed)
    Q_PROPERTY(QString viewExplainer READ viewExplainer NOTIFY changed)

public:
    explicit RavOzeAnswerAgeingState(RavOzeAnswerCore &core);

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
    bool showViewSelector() const;
    QVariantList viewCards() const;
    QString viewExplainer() const;
    Q_INVOKABLE void selectView(const QString &view);
    const QString &_ageingView() const { return m_view; }
    // The binds the chosen days, amount and clock put over the question's own.
    void _chosenBinds(Json &binds) const;
    bool _hasChosenBind() const;
    static QString _controlLabel(const QString &text) { return text; } // drawn by the QML label style

    static inline const QString kDaysError = QStringLiteral("Enter a whole number, 1 to 3650");
    static inline const QString kAmountError = QStringLiteral("Enter ₹1 lakh to ₹10 crore (digits only)");

signals:
    void changed();

private:
    RavOzeAnswerCore &m_c;
    QString m_view = QStringLiteral("Payment-adjusted FIFO");
    std::optional<int> m_daysChoice;
    std::optional<qint64> m_minAmountChoice;
    std::optional<QString> m_basisChoice;
};

// The taps on a month, an item or a party, each opening the next question on a new screen, and
// the ledger cells.
class RavOzeAnswerDrillState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The answer screen owns its drills.")
    Q_PROPERTY(bool partyDrill READ partyDrill NOTIFY changed)
    Q_PROPERTY(bool itemDrill READ itemDrill NOTIFY changed)
    Q_PROPERTY(bool monthDrill READ monthDrill NOTIFY changed)

public:
    explicit RavOzeAnswerDrillState(RavOzeAnswerCore &core);

    void _openRelatedDecoded(const QString &title, const AskZuvoDecoded &decoded);
    std::function<void(const QString &)> _monthTapHandler();
    std::function<void(const QString &)> _itemTapHandler();
    std::function<void(const QString &)> _partyTapHandler(const AskZuvoResult *result,
                                                          const ComposedAnswer *answer);
    AskZuvoDecoded _pendingBillsDecoded(const QString &party);
    bool partyDrill();
    bool itemDrill() const;
    bool monthDrill() const;
    Q_INVOKABLE void tapMonth(const QString &text);
    Q_INVOKABLE void tapItem(const QString &text);
    Q_INVOKABLE void tapParty(const QString &text);
    Q_INVOKABLE void openLedger(const QString &name);
    void openDrill(const QVariantMap &request);

signals:
    void changed();

private:
    RavOzeDrillBase drillBase();

    RavOzeAnswerCore &m_c;
};

// The bill drawers that open under a party row of an ageing list.
class RavOzeAnswerDrawerState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The answer screen owns its bill drawers.")
    Q_PROPERTY(bool active READ drawerActive NOTIFY changed)
    Q_PROPERTY(QStringList openKeys READ openDrawerKeys NOTIFY changed)
    Q_PROPERTY(int revision READ drawerRevision NOTIFY changed)

public:
    explicit RavOzeAnswerDrawerState(RavOzeAnswerCore &core);

    bool _billDrawerActive(const AskZuvoResult *result, const ComposedAnswer *answer) const;
    std::optional<RavOzeRowExpansion> _billDrawerExpansion(const AskZuvoResult *result,
                                                           const ComposedAnswer *answer);
    bool drawerActive() const;
    Q_INVOKABLE void _toggleBillDrawer(const QString &key);
    void _loadBillDrawer(const QString &key);
    Q_INVOKABLE void retryBillDrawer(const QString &key);
    RavOzeBillDrawerPanel _billDrawerPanel(const QString &key) const;
    Q_INVOKABLE QVariantMap billDrawerPanel(const QString &key) const;
    QStringList openDrawerKeys() const;
    int drawerRevision() const;
    int billDrawerLoads() const;
    // A new run: what was loaded for the last answer goes.
    void _forgetLoaded();
    // The open drawers redraw from the rows already loaded.
    void _redraw();
    // After a run: drawers whose party row is still there stay open and load for the new answer.
    void reloadOpenDrawers();

signals:
    void changed();

private:
    RavOzeAnswerCore &m_c;
    QSet<QString> m_open;
    std::map<QString, RavOzeBillDrawer> m_loaded;
    int m_revision = 0;
    int m_loads = 0;
};

// What the renderer draws (the rows the body shows, the view's layout, the meta), the headline's
// calculation sheet, and the fields only the answer bodies use, which live as long as the screen.
class RavOzeAnswerBodyState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The answer screen owns its body.")
    Q_PROPERTY(QVariant rows READ rowsVariant NOTIFY changed)
    Q_PROPERTY(QVariantMap spec READ bodySpec NOTIFY changed)
    Q_PROPERTY(QVariantMap meta READ bodyMeta NOTIFY changed)

public:
    explicit RavOzeAnswerBodyState(RavOzeAnswerCore &core);

    QVariant rowsVariant() const;
    const RavOzeRowList &rows() const;
    QVariantMap bodySpec() const;
    QVariantMap bodyMeta() const;
    Json _bodyRows(const AskZuvoResult &result, const ComposedAnswer *answer) const;
    // The headline's calculation sheet over the rows the body shows; empty when nothing adds up.
    Q_INVOKABLE QVariantMap heroCalcSheet();
    void refreshBody();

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
    void _showMoreAboveX(int step) { m_aboveXShown = _aboveXShown() + step; }

signals:
    void changed();

private:
    RavOzeAnswerCore &m_c;
    RavOzeRowList m_body;
    std::optional<int> m_aboveXShown;
};

} // namespace zuvo
