#pragma once
// The Ask telemetry: one event per ask or run, one incident per failure of an outside service, one
// verdict per thumbs answer. Every call returns at once; delivery runs in the background through the
// installed sender, and events and incidents that cannot be delivered wait in two capped queues in
// the preferences store until a later delivery succeeds. Nothing here throws to its caller.

#include "rav_oze/ask_telemetry_pieces.h"
#include "rav_oze/router/ask_router.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QString>
#include <optional>

namespace zuvo {

struct AskEvent
{
    // The required facts; a fresh id when `eventUuid` is empty, and the time of construction.
    AskEvent(QString outcome, QString surface, QString questionText, QString companyGuid, QString companyName,
             QString referenceYmd, QString dataEndYmd, QString eventUuid = {});

    QString eventUuid;
    qint64 askedAtMs = 0;
    QString outcome;
    QString surface; // "ask_zuvo", "ask_router" or "rav_oze"
    QString capabilityId;
    QString questionId;
    QString questionText;
    QString threadId;
    qint64 turnIndex = 0;
    QString companyGuid;
    QString companyName;
    QString fyStartYmd;
    QString referenceYmd;
    QString dataEndYmd;
    QString runSource;
    QString llmProvider;
    QString llmModel;
    qint64 promptTokens = 0;
    qint64 completionTokens = 0;
    qint64 cachedTokens = 0;
    std::optional<Json> knobsJson;
    std::optional<QString> rawLlmText;
    QString answerTitle;
    QString answerAssumptions;
    QString answerMetaLine;
    QString answerShape;
    qint64 rowCount = 0;
    std::optional<Json> answerRows; // a list
    std::optional<Json> capturedQuery;
    QString errorCode;
    QString errorStage;
    QString errorMessage;
    qint64 totalMs = 0;
    qint64 llmMs = 0;
    qint64 sqlMs = 0;
    // How the router opened the page asked on; its five keys are written only when it has a decision.
    std::optional<AskRouteInfo> route;

    Json toJson() const;
};

struct AskIncident
{
    AskIncident(QString eventUuid, QString component, QString kind, QString provider, QString errorCode,
                QString errorMessage, QString companyGuid, QString companyName, QString surface,
                QString questionText, qint64 latencyMs);

    QString incidentUuid;
    QString eventUuid;
    qint64 occurredAtMs = 0;
    QString component;
    QString kind;
    QString provider;
    int statusCode = 0;
    QString errorCode;
    QString errorMessage;
    QString rawBody;
    QString companyGuid;
    QString companyName;
    QString surface;
    QString capabilityId;
    QString questionText;
    qint64 latencyMs = 0;
    bool retried = false;
    bool recovered = false;

    Json toJson() const;
};

class AskTelemetry
{
public:
    AskTelemetry() = delete;

    static inline const QString kEventQueue = QStringLiteral("rav_oze_ask_telemetry_queue_v1");
    static inline const QString kIncidentQueue = QStringLiteral("rav_oze_ask_incident_queue_v1");
    static constexpr int kQueueLimit = 200;
    static constexpr int kRowLimit = 500;

    static QString log(const AskEvent &event);
    static QString logIncident(const AskIncident &incident);
    static void logVerdict(const QString &eventId, const QString &note, const QString &reason,
                           const QString &verdict);
    // Sends the queued events, then the queued incidents, each in calls under the body cap.
    static QCoro::Task<> flush();
    // The body cap the calls keep under (tests set a small one).
    static void _setBodyBytes(std::size_t bytes) { s_bodyBytes = bytes; }

    static bool flushing() { return s_flushing; }
    // Deliveries and flushes under way (tools and tests wait for none).
    static int pending() { return s_inFlight + (s_flushing ? 1 : 0); }
    static QString _uuid();
    static Json _readQueue(const QString &queueKey);
    static void _writeQueue(const QString &queueKey, const Json &list);
    static void _enqueue(const QString &queueKey, const Json &entry);

private:
    static QCoro::Task<> _send(QString method, Json params, QString queueKey,
                               std::optional<Json> queueOnFailure);
    static QCoro::Task<bool> flushQueue(QString queueKey, QString method, QString listKey);
    static inline bool s_flushing = false;
    static inline std::size_t s_bodyBytes = AskTelemetryPieces::kBodyBytes;
    static inline int s_inFlight = 0;
};

} // namespace zuvo
