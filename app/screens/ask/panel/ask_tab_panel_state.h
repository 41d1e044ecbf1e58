#pragma once
// The ask panel: a conversation in which the user asks one report family questions in their own
// words. Each question goes with the conversation so far and the answer on screen to the model;
// the family adapter turns the reply into an answer, a question back with choices, an out-of-scope
// notice (perhaps a move to another family) or an error. Every turn is stored and logged; work the
// user stopped or superseded adds nothing when it comes back (the generation number).

#include "rav_oze/adapters/ask_family_adapter.h"
#include "rav_oze/router/ask_router.h"
#include "screens/ask/panel/ask_entry_list_model.h"
#include "screens/ask/panel/ask_history_list_model.h"
#include "screens/ask/panel/ask_tab_panel_parts.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace zuvo {

// What the panel reaches outside itself; tests replace the model call and the key.
struct AskPanelPorts
{
    std::function<QString()> apiKey;
    std::function<QCoro::Task<Json>(int maxTokens, QString system, QString user)> generate;
    // Where an error that cannot reach a turn ends up (the start-up's zone error hook).
    std::function<void(std::exception_ptr)> uncaught;

    static AskPanelPorts &current();
    static AskPanelPorts standard();
};

class AskTabPanelState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString capabilityId READ capabilityId WRITE setCapabilityId NOTIFY capabilityIdChanged)
    Q_PROPERTY(QVariantMap context READ context WRITE setContext NOTIFY contextChanged)
    Q_PROPERTY(QString seedQuestion READ seedQuestion WRITE setSeedQuestion NOTIFY seedQuestionChanged)
    Q_PROPERTY(QVariantMap routeInfo READ routeInfo WRITE setRouteInfo NOTIFY routeInfoChanged)
    Q_PROPERTY(AskEntryListModel *entries READ entries CONSTANT)
    // The history page: the past questions, opened, replayed or cleared.
    Q_PROPERTY(zuvo::AskHistoryPageState *historyPage READ historyPage CONSTANT)
    // What each row of the thread offers: options, verdicts, drift answers, the full answer.
    Q_PROPERTY(zuvo::AskRowActionsState *rowActions READ rowActions CONSTANT)
    // The input box and its send button.
    Q_PROPERTY(zuvo::AskComposerState *composer READ composer CONSTANT)
    // Where the thread scrolls.
    Q_PROPERTY(zuvo::AskThreadScrollState *scroll READ scroll CONSTANT)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY busyChanged)
    Q_PROPERTY(bool hasEntries READ hasEntries NOTIFY threadChanged)
    Q_PROPERTY(int rememberedQuestions READ rememberedQuestions NOTIFY threadChanged)
    Q_PROPERTY(QString hint READ hint NOTIFY capabilityIdChanged)
    Q_PROPERTY(QString introText READ introText NOTIFY capabilityIdChanged)
    Q_PROPERTY(QStringList suggestions READ suggestions NOTIFY capabilityIdChanged)

public:
    explicit AskTabPanelState(QObject *parent = nullptr);

    QString capabilityId() const { return m_capabilityId; }
    void setCapabilityId(const QString &id);
    QVariantMap context() const;
    void setContext(const QVariantMap &context);
    void setCtx(const RavOzeCtx &ctx);
    QString seedQuestion() const { return m_seed; }
    void setSeedQuestion(const QString &seed);
    QVariantMap routeInfo() const;
    void setRouteInfo(const QVariantMap &info);
    // Tests give the family's adapter with fakes in it.
    void setAdapter(const AskFamilyAdapter &adapter);
    const AskFamilyAdapter *adapter() const { return m_adapter ? &*m_adapter : nullptr; }

    AskEntryListModel *entries() { return &m_entries; }
    AskHistoryPageState *historyPage() { return &m_historyPage; }
    AskRowActionsState *rowActions() { return &m_rowActions; }
    AskComposerState *composer() { return &m_composer; }
    AskThreadScrollState *scroll() { return &m_scroll; }
    bool busy() const { return m_busy; }
    QString statusText() const { return m_statusText; }
    bool hasEntries() const { return m_session && !m_session->entries.empty(); }
    int rememberedQuestions() const;
    QString hint() const;
    QString introText() const;
    QStringList suggestions() const;
    const AskSession &session() const { return *m_session; }

    // The panel's start: takes the conversation, then asks the seed question once.
    Q_INVOKABLE void start();
    Q_INVOKABLE void ask(const QString &text);
    Q_INVOKABLE void retry() { ask(m_session->lastQuestion); }
    Q_INVOKABLE void stop();
    Q_INVOKABLE void newChat();

    static inline const QString kNoKeyText = QStringLiteral(
        "Ask Zuvo is not switched on for this device yet. Use the ready questions below in the meantime.");

signals:
    void capabilityIdChanged();
    void contextChanged();
    void seedQuestionChanged();
    void routeInfoChanged();
    void busyChanged();
    void threadChanged();
    // The host's two operations.
    void drift(const QString &capabilityId, const QString &question);
    void seedConsumed();

private:
    friend class AskHistoryPageState;
    friend class AskRowActionsState;
    friend class AskComposerState;

    const RavOzeCtx &ctx() const { return m_ctx; }
    int generation() const { return m_generation; }
    static QString decoderFailureMessage(const QString &kind);
    static inline const QString kStoppedText = QStringLiteral("Stopped. Ask again whenever you are ready.");
    static inline const QString kCrashedText =
        QStringLiteral("Something went wrong working that out. Try again — this has been logged.");

    // The history page (AskHistoryPageState).
    void loadHistory();
    // Closes nothing itself: a replayable row reruns its answer, any other fills the input box.
    void openHistoryRow(int row);
    void clearAllHistory();
    void replayFromHistory(const QString &question, const Json &storedJson);

    // The rows' actions (AskRowActionsState).
    void tapOption(int row, int option);
    void driftContinue(int row);
    void driftNewChat(int row);
    void recordVerdict(int row, const QString &note, const QString &reason, const QString &verdict);
    void expand(int row);
    void setDigest(int row, const QString &digest);
    void answerShown(int row);
    void retitle(int row, const QString &title);
    bool canOpenFull(int row) const;

    // The input box (AskComposerState).
    QString inputText() const { return m_inputText; }
    void setInputText(const QString &text);
    bool canSend() const { return !m_busy && !m_inputText.trimmed().isEmpty(); }
    void submit() { ask(m_inputText); }

    struct LogFields
    {
        QString assumptions{};
        QString errorCode{};
        QString errorMessage{};
        QString errorStage{};
        std::optional<Json> knobJson{};
        qint64 llmMs = 0;
        std::optional<AskUsageMeta> meta{};
        QString questionText{};
        std::optional<QString> rawLlmText{};
        QString title{};
    };
    struct IncidentFields
    {
        QString component{};
        QString message{};
        QString eventId{};
        QString kind{};
        qint64 latencyMs = 0;
        QString question{};
        QString provider{};
        int statusCode = 0;
        QString rawBody{};
    };

    static QCoro::Task<> askFlow(QPointer<AskTabPanelState> self, QString text, int generation,
                                 QString conversation, QString previous);
    static QCoro::Task<> knobsFlow(QPointer<AskTabPanelState> self, AskKnobs knobs, int generation);
    static QCoro::Task<> replayFlow(QPointer<AskTabPanelState> self, Json stored, int generation);
    static QCoro::Task<std::optional<C4PartyUniverse>> loadFamilyCtx(QPointer<AskTabPanelState> self);

    void handleReply(const Json &result, const QString &question, qint64 elapsedMs);
    void handleRaised(std::exception_ptr error, const QString &question, qint64 elapsedMs);
    void handleOutcome(const AskOutcome &outcome, const std::optional<AskUsageMeta> &meta,
                       const std::optional<Json> &knobJson);
    void append(AskEntry entry, bool forceScroll = false, bool persist = true);
    void persistTurn(const AskEntry &entry);
    QString logTurn(const QString &code, const LogFields &fields);
    void logIncident(const IncidentFields &fields);
    void setBusy(bool busy, const QString &status = {});
    int beginWork(const QString &status);
    void endWork(int generation);
    std::vector<AskTurnRecord> rememberedTurns() const;
    QString conversationContext() const;
    QString previousAnswerBlock() const;
    int answeredQuestions() const;
    AskUsageMeta localMeta() const;
    void refreshRetry();

    QString m_capabilityId;
    RavOzeCtx m_ctx;
    QString m_seed;
    std::optional<AskRouteInfo> m_routeInfo;
    std::optional<AskFamilyAdapter> m_adapter;
    std::shared_ptr<AskSession> m_session;
    AskEntryListModel m_entries;
    AskHistoryListModel m_history;
    bool m_busy = false;
    QString m_statusText;
    int m_generation = 0;
    bool m_started = false;
    QString m_inputText;
    QElapsedTimer m_stopwatch;
    qint64 m_nextAnchor = 0;
    AskHistoryPageState m_historyPage{*this};
    AskRowActionsState m_rowActions{*this};
    AskComposerState m_composer{*this};
    AskThreadScrollState m_scroll;
};

} // namespace zuvo
