/*
 * Builds the two Ask telemetry records, an event for a question and an incident for a failure, and
 * turns them into JSON. Construction fixes the record's own id and its clock time; fields the
 * constructor does not take are read when toJson runs, so they must be set before that. An
 * incident carries an event's id beside its own, which ties the two together.
 */
#include "rav_oze/ask_telemetry.h"
#include "utils/clock.h"

namespace zuvo {

// An empty eventUuid gets a fresh id, while a given one is kept, so a caller can choose the id
// beforehand and use it elsewhere. Inside the initialisers the names mean the parameters, not the
// members; a parameter that has been moved from must not be read again there.
AskEvent::AskEvent(QString outcome, QString surface, QString questionText, QString companyGuid,
                   QString companyName, QString referenceYmd, QString dataEndYmd, QString eventUuid)
    : eventUuid(eventUuid.isEmpty() ? AskTelemetry::_uuid() : std::move(eventUuid)),
      askedAtMs(Clock::instance().nowMs()), outcome(std::move(outcome)), surface(std::move(surface)),
      questionText(std::move(questionText)), companyGuid(std::move(companyGuid)),
      companyName(std::move(companyName)), referenceYmd(std::move(referenceYmd)),
      dataEndYmd(std::move(dataEndYmd))
{
}

// Most keys are written even when their value is empty or zero. The knobs, raw model text, answer
// rows, captured query and route are left out when unset, so a missing key means "not recorded"
// rather than "empty".
Json AskEvent::toJson() const
{
    using json::str;
    Json o = Json::object();
    o["eventUuid"] = str(eventUuid);
    o["askedAtMs"] = askedAtMs;
    o["outcome"] = str(outcome);
    o["surface"] = str(surface);
    o["capabilityId"] = str(capabilityId);
    o["questionId"] = str(questionId);
    o["questionText"] = str(questionText);
    o["threadId"] = str(threadId);
    o["turnIndex"] = turnIndex;
    o["companyGuid"] = str(companyGuid);
    o["companyName"] = str(companyName);
    o["fyStartYmd"] = str(fyStartYmd);
    o["referenceYmd"] = str(referenceYmd);
    o["dataEndYmd"] = str(dataEndYmd);
    o["runSource"] = str(runSource);
    // Written as a constant, like costUsdEst below; neither comes from a field of the event.
    o["trustTier"] = "";
    o["llmProvider"] = str(llmProvider);
    o["llmModel"] = str(llmModel);
    o["promptTokens"] = promptTokens;
    o["completionTokens"] = completionTokens;
    o["cachedTokens"] = cachedTokens;
    o["costUsdEst"] = 0.0;
    if (knobsJson)
        o["knobsJson"] = *knobsJson;
    if (rawLlmText)
        o["rawLlmText"] = str(*rawLlmText);
    o["answerTitle"] = str(answerTitle);
    o["answerAssumptions"] = str(answerAssumptions);
    o["answerMetaLine"] = str(answerMetaLine);
    o["answerShape"] = str(answerShape);
    o["rowCount"] = rowCount;
    // AskTelemetryPieces::fitRows finds the rows under this exact key. Renaming it here alone
    // would stop large entries from being shortened, and they would be dropped whole.
    if (answerRows)
        o["answerRows"] = *answerRows;
    if (capturedQuery)
        o["capturedQuery"] = *capturedQuery;
    o["errorCode"] = str(errorCode);
    o["errorStage"] = str(errorStage);
    o["errorMessage"] = str(errorMessage);
    o["totalMs"] = totalMs;
    o["llmMs"] = llmMs;
    o["sqlMs"] = sqlMs;
    // The five route keys appear together or not at all; a route with an empty decision counts as
    // no route.
    if (route && !route->decision.isEmpty()) {
        o["routeDecision"] = str(route->decision);
        o["routeConfidence"] = route->confidence;
        o["routeMargin"] = route->margin;
        o["routeCandidates"] = str(route->candidates);
        o["routeViaChip"] = route->viaChip;
    }
    return o;
}

// The incident's own id is always new, while eventUuid is kept as passed, even when empty.
AskIncident::AskIncident(QString eventUuid, QString component, QString kind, QString provider,
                         QString errorCode, QString errorMessage, QString companyGuid, QString companyName,
                         QString surface, QString questionText, qint64 latencyMs)
    : incidentUuid(AskTelemetry::_uuid()), eventUuid(std::move(eventUuid)),
      occurredAtMs(Clock::instance().nowMs()), component(std::move(component)), kind(std::move(kind)),
      provider(std::move(provider)), errorCode(std::move(errorCode)), errorMessage(std::move(errorMessage)),
      companyGuid(std::move(companyGuid)), companyName(std::move(companyName)), surface(std::move(surface)),
      questionText(std::move(questionText)), latencyMs(latencyMs)
{
}

Json AskIncident::toJson() const
{
    using json::str;
    Json o = Json::object();
    o["incidentUuid"] = str(incidentUuid);
    o["eventUuid"] = str(eventUuid);
    o["occurredAtMs"] = occurredAtMs;
    o["component"] = str(component);
    o["kind"] = str(kind);
    o["provider"] = str(provider);
    o["statusCode"] = statusCode;
    o["errorCode"] = str(errorCode);
    o["errorMessage"] = str(errorMessage);
    o["rawBody"] = str(rawBody);
    o["companyGuid"] = str(companyGuid);
    o["companyName"] = str(companyName);
    o["surface"] = str(surface);
    o["capabilityId"] = str(capabilityId);
    o["questionText"] = str(questionText);
    o["latencyMs"] = latencyMs;
    o["retried"] = retried;
    o["recovered"] = recovered;
    return o;
}

} // namespace zuvo
