#pragma once
// The small records every ask-panel turn uses: the stored turn, the usage of one model call with its
// two display lines, the reader of the one JSON object in a model reply, the error kinds of provider
// and network failures, and the local store of thumbs verdicts.

#include "utils/json.h"

#include <QString>
#include <exception>
#include <optional>

namespace zuvo {

struct AskTurnRecord
{
    QString kind; // "user", "info", "answer", "clarify" or "error"
    QString text;
    QString title;
    std::optional<Json> knobs; // an object when present
    QString metaLine;
    QString feedback;
    qint64 ts = 0; // milliseconds since the epoch

    Json toJson() const;
    static std::optional<AskTurnRecord> fromJson(const Json &value);
    bool operator==(const AskTurnRecord &) const = default;
};

struct AskUsageMeta
{
    qint64 cacheHitTokens = 0;
    qint64 cacheMissTokens = 0;
    qint64 completionTokens = 0;
    qint64 elapsedMs = 0;
    QString provider; // "Gemini" for a model call, "" for a local run
    bool local = false;

    static AskUsageMeta fromUsage(const Json &usage, qint64 elapsedMs, const QString &provider);
    QString line() const;           // "Answered in 2.4s"
    QString diagnosticLine() const; // tokens, cost and time
    bool operator==(const AskUsageMeta &) const = default;
};

// The one JSON object of a model reply: fences and prose around it are dropped.
std::optional<Json> askParseLlmJson(const QString &reply);

class AskIncidents
{
public:
    AskIncidents() = delete;

    static bool isNetwork(const QString &kind);
    // error: absent (null), an AiCallError, or any other error, classified by its text.
    static QString classify(std::exception_ptr error, int statusCode = 0);
    // An error known only by its printed form.
    static QString classify(const QString &printed, int statusCode = 0);
    // The kind of a reply status, when it decides one; empty otherwise.
    static QString kindOfStatus(int statusCode);
};

class AskFeedbackStore
{
public:
    AskFeedbackStore() = delete;
    static inline const QString kKey = QStringLiteral("rav_oze_ask_feedback_v1");
    static constexpr int kLimit = 400;

    // Appends one verdict record; a failure leaves the stored list as it was.
    static void add(const QString &answerTitle, const QString &familyId, const QString &companyGuid,
                    const QString &question, qint64 timeMs, bool up);
};

} // namespace zuvo
