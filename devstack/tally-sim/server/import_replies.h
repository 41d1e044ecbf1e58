#pragma once
// Replies queued by tests for the next import requests, one per request, in order; once the queue
// is empty the simulator's own import rules answer again. An entry is a body sent as it stands
// ({"body", "status"}) or Tally's counters ({"created" or "imported", "altered", "errors",
// "exceptions", "lineerror", "lastvchid", "lastmid", "form"}).

#include "voucher_import.h"

#include <deque>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace zuvo::sim {

struct ScriptedImportReply
{
    std::optional<std::string> body; // sent as it stands
    int status = 200;
    ImportCounters counters; // when there is no body
};

class ImportReplies
{
public:
    // Appends the entries of {"replies":[..]}; throws std::invalid_argument (and queues none) on a bad one.
    void queue(const nlohmann::ordered_json &request);
    std::optional<ScriptedImportReply> take();
    nlohmann::ordered_json describe() const;
    void clear();

private:
    static ScriptedImportReply parse(const nlohmann::ordered_json &entry);

    mutable std::mutex m_mutex;
    std::deque<std::pair<nlohmann::ordered_json, ScriptedImportReply>> m_queue;
};

} // namespace zuvo::sim
