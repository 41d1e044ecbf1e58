#pragma once
// What happens to one free-form question: the model is asked with the SQL or the stock prompt, its
// reply decoded and routed (run, clarify, re-route to the stock lane, offer "Did you mean"
// questions), names checked against the books, the request run, and a failed run repeated once with
// the error. The chat screen keeps the busy flag and its guard; the messages it shows arrive
// through the sink.

#include "rav_oze/free_form/ask_zuvo_message.h"
#include "services/ask_zuvo/ask_zuvo_entity_resolver.h"
#include "services/ask_zuvo/ask_zuvo_sql_runner.h"

#include <QCoroTask>
#include <functional>
#include <optional>

namespace zuvo::free_form {

class AskZuvoSink
{
public:
    virtual ~AskZuvoSink() = default;
    virtual void append(const AskZuvoMsg &message) = 0;
};

// The stock lane: a decoded stock request and the company GUID give the result.
using AskZuvoStockRun =
    std::function<QCoro::Task<AskZuvoResult>(AskZuvoDecoded decoded, QString companyGuid)>;

class AskZuvoPipeline
{
public:
    AskZuvoPipeline(AskZuvoSink &sink, AskZuvoStockRun stockRun,
                    AskZuvoReadQuery readQuery = defaultAskZuvoReadQuery());

    void setCompanyGuid(std::optional<QString> guid) { m_companyGuid = std::move(guid); }
    const std::optional<QString> &companyGuid() const { return m_companyGuid; }
    void setLastQuestion(QString question) { m_lastQuestion = std::move(question); }
    const QString &lastQuestion() const { return m_lastQuestion; }
    const std::optional<AskZuvoDecoded> &pendingEntityQuestion() const { return m_pending; }
    const std::vector<AskZuvoMsg> &messages() const { return m_messages; }

    // The screen's own messages (the user's words, its errors) go through here too, so the prompt
    // blocks see the whole conversation.
    void add(AskZuvoMsg message);

    QCoro::Task<> _runPipeline(QString question, bool forceStock = false,
                               std::optional<QString> healContext = std::nullopt, bool repeat = false);
    QCoro::Task<> _resolveAndRun(AskZuvoDecoded decoded, std::optional<QString> question = std::nullopt,
                                 bool healed = false, QString settledBind = {});
    QCoro::Task<> _offerOptions(QString question);
    // An option of an entity clarification was picked: its message's bind, catalogue and raw name,
    // and the option's id. Does nothing when no entity question is pending.
    QCoro::Task<> _onEntityPick(QString bindName, QString catalog, QString rawName, QString optionId);

    QString _runtimeContext() const;

    static constexpr int kQuestionTokens = 16384;
    static constexpr int kOptionsTokens = 4096;
    static std::vector<AskZuvoOption> fixedSuggestions();

private:
    QCoro::Task<Json> askModel(int maxTokens, QString system, QString user) const;
    void logRunFailure(const AskZuvoDecoded &decoded, const QString &error) const;

    AskZuvoSink &m_sink;
    AskZuvoStockRun m_stockRun;
    AskZuvoSqlRunner m_runner;
    AskZuvoEntityResolver m_resolver;
    std::vector<AskZuvoMsg> m_messages;
    std::optional<QString> m_companyGuid;
    QString m_lastQuestion;
    std::optional<AskZuvoDecoded> m_pending;
};

} // namespace zuvo::free_form
