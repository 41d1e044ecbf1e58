#pragma once
// A full Ask telemetry event queue as the app leaves it after a day offline: the event given, under
// fresh ids, as many times as the queue keeps, written to the store at once.

#include "rav_oze/ask_telemetry.h"

#include <string>
#include <vector>

namespace zuvo::test {

// The ids in queue order.
inline std::vector<std::string> writeFullTelemetryQueue(AskEvent event)
{
    Json queue = Json::array();
    std::vector<std::string> ids;
    for (int i = 0; i < AskTelemetry::kQueueLimit; ++i) {
        event.eventUuid = AskTelemetry::_uuid();
        ids.push_back(event.eventUuid.toStdString());
        queue.push_back(event.toJson());
    }
    AskTelemetry::_writeQueue(AskTelemetry::kEventQueue, queue);
    return ids;
}

} // namespace zuvo::test
