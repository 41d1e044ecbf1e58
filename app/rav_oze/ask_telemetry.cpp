/*
 * Sends telemetry records through the installed sender and keeps undelivered events and incidents
 * in stored queues. Each record is tried directly first; a failure puts it in its queue, and a
 * success starts a flush of what waits there. A flush splits a queue into calls that fit the body
 * cap and removes entries only after their call went through. The in-flight count and the flushing
 * flag are shared by these coroutines, which run on after their callers have returned.
 */
#include "rav_oze/ask_telemetry.h"

#include "config/ask_telemetry_wiring.h"
#include "platform/preferences_store.h"
#include "rav_oze/ask_pref_json.h"
#include "rav_oze/ask_telemetry_pieces.h"

#include <QDebug>
#include <QRandomGenerator>
#include <set>

namespace zuvo {

namespace {

// Wraps the entries under the name the method expects, such as {"events": [...]}; direct sends and
// flushes both use it, so they produce the same shape.
Json telemetryBatch(const char *listKey, Json list)
{
    Json params = Json::object();
    params[listKey] = std::move(list);
    return params;
}

Json telemetryVerdictPayload(const QString &eventId, const QString &note, const QString &reason,
                             const QString &verdict)
{
    Json payload = Json::object();
    payload["eventUuid"] = json::str(eventId);
    payload["verdict"] = json::str(verdict);
    // Reason and note are left out when empty, so the receiver sees a missing key and not a blank
    // text.
    if (!reason.isEmpty())
        payload["reason"] = json::str(reason);
    if (!note.isEmpty())
        payload["note"] = json::str(note);
    return payload;
}

// How a queue entry is recognised after its send: its own id, else the whole entry.
std::string telemetryIdentity(const Json &entry)
{
    for (const char *key : {"eventUuid", "incidentUuid"})
        if (const auto it = entry.find(key); it != entry.end() && it->is_string() && !it->empty())
            return std::string(key) + ':' + it->get<std::string>();
    return entry.dump();
}

// Reads the queue afresh instead of writing back an earlier copy, since entries may have been
// added while the send was awaited. If A was sent and the queue now holds A, B and C, then B and C
// are kept.
void removeSentTelemetry(const QString &queueKey, const Json &sent)
{
    std::set<std::string> ids;
    for (const Json &entry : sent)
        ids.insert(telemetryIdentity(entry));
    Json kept = Json::array();
    for (const Json &entry : AskTelemetry::_readQueue(queueKey))
        if (!ids.count(telemetryIdentity(entry)))
            kept.push_back(entry);
    AskTelemetry::_writeQueue(queueKey, kept);
}

} // namespace

// Builds a random version 4 UUID: 36 characters with dashes at positions 8, 13, 18 and 23, and a
// fixed 4 at position 14.
QString AskTelemetry::_uuid()
{
    static const char kHex[] = "0123456789abcdef";
    QRandomGenerator *random = QRandomGenerator::system();
    QString id;
    id.reserve(36);
    const auto digit = [&](int bound) { return QLatin1Char(kHex[random->bounded(bound)]); };
    for (int i = 0; i < 36; ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23)
            id += QLatin1Char('-');
        else if (i == 14)
            id += QLatin1Char('4');
        else if (i == 19)
            id += QLatin1Char(kHex[8 + random->bounded(4)]);
        else
            id += digit(16);
    }
    return id;
}

QString AskTelemetry::log(const AskEvent &event)
{
    Json entry = event.toJson();
    // Both cuts are made before the send, so the copy that may be queued is as small as the one
    // sent.
    if (const auto rows = entry.find("answerRows");
        rows != entry.end() && rows->is_array() && rows->size() > size_t(kRowLimit))
        rows->erase(rows->begin() + kRowLimit, rows->end());
    AskTelemetryPieces::fitRows(entry, s_bodyBytes); // one too large even so is let go at the flush
    _send(QStringLiteral("logAskEvent"), telemetryBatch("events", Json::array({entry})), kEventQueue, entry);
    return event.eventUuid;
}

QString AskTelemetry::logIncident(const AskIncident &incident)
{
    const Json entry = incident.toJson();
    _send(QStringLiteral("logAskIncident"), telemetryBatch("incidents", Json::array({entry})), kIncidentQueue,
          entry);
    return incident.incidentUuid;
}

void AskTelemetry::logVerdict(const QString &eventId, const QString &note, const QString &reason,
                              const QString &verdict)
{
    // A verdict refers to an event by its id, so without one there is nothing to attach it to.
    if (eventId.isEmpty())
        return;
    _send(QStringLiteral("logAskVerdict"), telemetryVerdictPayload(eventId, note, reason, verdict), {},
          std::nullopt);
}

// The parameters are taken by value because the caller does not wait: references could dangle once
// the coroutine is suspended in the send.
QCoro::Task<> AskTelemetry::_send(QString method, Json params, QString queueKey,
                                  std::optional<Json> queueOnFailure)
{
    // With no sender installed the record is neither sent nor queued.
    const AskTelemetrySender sender = AskTelemetryWiring::current().sender;
    if (!sender)
        co_return;
    ++s_inFlight;
    bool delivered = false;
    try {
        co_await sender(method, params);
        delivered = true;
    } catch (...) {
        delivered = false; // queued below when it has a queue; a verdict is let go
    }
    // A delivery that worked suggests the queued entries can go too. This flush is not awaited;
    // pending() still counts it through the flushing flag. A verdict, having no queue entry, takes
    // neither branch.
    if (queueOnFailure && delivered)
        flush();
    else if (queueOnFailure)
        _enqueue(queueKey, *queueOnFailure);
    --s_inFlight;
}

Json AskTelemetry::_readQueue(const QString &queueKey)
{
    Json out = Json::array();
    try {
        const std::optional<Json> stored = askReadPrefJson(queueKey);
        if (!stored || !stored->is_array())
            return out;
        for (const Json &entry : *stored)
            if (entry.is_object())
                out.push_back(entry);
    } catch (const std::exception &) {
        out = Json::array(); // an unreadable queue counts as empty and is replaced at the next write
    }
    return out;
}

void AskTelemetry::_writeQueue(const QString &queueKey, const Json &list)
{
    try {
        // An emptied queue removes its key, so no "[]" text is left behind.
        if (list.empty())
            PreferencesStore::instance().remove(queueKey);
        else
            askWritePrefJson(queueKey, list);
    } catch (const std::exception &) {
        // telemetry never fails the feature; the entries are lost with the store
    }
}

void AskTelemetry::_enqueue(const QString &queueKey, const Json &entry)
{
    Json list = _readQueue(queueKey);
    list.push_back(entry);
    // At the limit the oldest entries make room: appending to a full queue of 200 drops its first
    // one.
    if (list.size() > size_t(kQueueLimit))
        list.erase(list.begin(), list.begin() + std::ptrdiff_t(list.size() - kQueueLimit));
    _writeQueue(queueKey, list);
}

QCoro::Task<bool> AskTelemetry::flushQueue(QString queueKey, QString method, QString listKey)
{
    // A snapshot: entries queued while the calls below are awaited are left for a later flush.
    const Json queued = _readQueue(queueKey);
    if (queued.empty())
        co_return true;
    const AskTelemetryPieces pieces = AskTelemetryPieces::of(queued, s_bodyBytes);
    if (!pieces.dropped.empty()) {
        for (const Json &entry : pieces.dropped)
            qWarning().noquote() << "[ASK] telemetry entry"
                                 << QString::fromStdString(telemetryIdentity(entry))
                                 << "left out: larger than a call can carry even without its rows";
        // Entries too large to send leave the queue at once; kept, they would be met and reported
        // again at each flush.
        removeSentTelemetry(queueKey, pieces.dropped);
    }
    const AskTelemetrySender sender = AskTelemetryWiring::current().sender;
    for (const Json &call : pieces.calls) {
        const Json params = telemetryBatch(listKey.toUtf8().constData(), call);
        bool sent = false;
        try {
            co_await sender(method, params);
            sent = true;
        } catch (...) {
            sent = false; // this call and the rest stay queued, for the next delivery
        }
        if (!sent)
            co_return false;
        // Removed call by call, so progress survives a later failure: if the second of three calls
        // fails, the entries of the first are gone and those of the other two still wait.
        removeSentTelemetry(queueKey, call);
    }
    co_return true;
}

QCoro::Task<> AskTelemetry::flush()
{
    // Only one flush runs at a time; a second would read the same queue and send its entries
    // twice.
    if (!AskTelemetryWiring::current().sender || s_flushing)
        co_return;
    s_flushing = true;
    const bool events =
        co_await flushQueue(kEventQueue, QStringLiteral("logAskEvent"), QStringLiteral("events"));
    // Incidents wait when an event call failed, as they use the same sender. An empty event queue
    // counts as success.
    if (events)
        co_await flushQueue(kIncidentQueue, QStringLiteral("logAskIncident"), QStringLiteral("incidents"));
    // While the flag is set no other flush can start. Exceptions from the sender are caught in
    // flushQueue, so a failed delivery still gets here.
    s_flushing = false;
}

} // namespace zuvo
