/*
 * Keeps a queue of ready-made replies that tests load and import requests use up. queue checks a
 * whole request through parse and appends it, take hands out the oldest entry once, and an empty
 * result tells the caller that nothing is scripted. Each entry is stored beside its original JSON,
 * so that describe can show it as it was given. One mutex guards the queue.
 */
#include "import_replies.h"

#include <stdexcept>

namespace zuvo::sim {

namespace {

using Json = nlohmann::ordered_json;

// A counter or id as Tally writes it: a number, or a text written unchanged.
std::optional<std::string> textValue(const Json &entry, const char *key)
{
    if (!entry.contains(key))
        return std::nullopt;
    const Json &v = entry[key];
    if (v.is_string())
        return v.get<std::string>();
    // 3 becomes "3" and the text "007" stays "007"; a null member is present but neither of the
    // two, so it throws instead of counting as left out.
    if (v.is_number_integer())
        return std::to_string(v.get<int64_t>());
    throw std::invalid_argument(std::string("\"") + key + "\" must be a number or a text");
}

std::string count(const Json &entry, const char *key)
{
    return textValue(entry, key).value_or("0");
}

} // namespace

ScriptedImportReply ImportReplies::parse(const Json &entry)
{
    if (!entry.is_object())
        throw std::invalid_argument("each reply must be an object");
    // A new member must be entered here as well, or it is refused as unknown before the code below
    // reads it.
    static const char *const kKeys[] = {"body",      "status",  "created",    "imported",
                                        "altered",   "errors",  "exceptions", "lineerror",
                                        "lastvchid", "lastmid", "form"};
    for (const auto &[key, value] : entry.items()) {
        bool known = false;
        for (const char *k : kKeys)
            known = known || key == k;
        if (!known)
            throw std::invalid_argument("unknown reply member \"" + key + "\"");
    }
    ScriptedImportReply r;
    if (entry.contains("body")) {
        if (!entry["body"].is_string())
            throw std::invalid_argument("\"body\" must be a text");
        r.body = entry["body"].get<std::string>();
        // Checked first because value() would turn 200.5 into 200 without a word.
        if (entry.contains("status") && !entry["status"].is_number_integer())
            throw std::invalid_argument("\"status\" must be a whole number");
        r.status = entry.value("status", 200);
        if (r.status < 100 || r.status > 599)
            throw std::invalid_argument("\"status\" must be an HTTP status");
        return r;
    }
    if (entry.contains("created") && entry.contains("imported"))
        throw std::invalid_argument("a reply counts \"created\" or \"imported\", not both");
    ImportCounters &c = r.counters;
    // Which key is present sets the flag, and its number goes into created either way:
    // {"imported":3} gives created "3" with imported set. With neither key, created is "0".
    c.imported = entry.contains("imported");
    c.created = count(entry, c.imported ? "imported" : "created");
    c.altered = count(entry, "altered");
    c.errors = count(entry, "errors");
    c.exceptions = count(entry, "exceptions");
    // Left empty when absent, unlike the counters above, which fall back to "0".
    c.lineError = textValue(entry, "lineerror");
    c.lastVchId = textValue(entry, "lastvchid");
    c.lastMid = textValue(entry, "lastmid");
    const std::string form = entry.value("form", std::string("response"));
    if (form != "response" && form != "envelope")
        throw std::invalid_argument("\"form\" must be \"response\" or \"envelope\"");
    c.envelope = form == "envelope";
    return r;
}

void ImportReplies::queue(const Json &request)
{
    if (!request.contains("replies") || !request["replies"].is_array())
        throw std::invalid_argument("\"replies\" must be a list of replies");
    // Filled first, without the lock, so that an exception from one entry leaves the queue as it
    // was.
    std::vector<std::pair<Json, ScriptedImportReply>> parsed;
    for (const Json &entry : request["replies"])
        parsed.emplace_back(entry, parse(entry));
    std::lock_guard lock(m_mutex);
    for (auto &p : parsed)
        m_queue.push_back(std::move(p));
}

std::optional<ScriptedImportReply> ImportReplies::take()
{
    // Test and removal share one lock, so two imports arriving together cannot get the same reply.
    std::lock_guard lock(m_mutex);
    if (m_queue.empty())
        return std::nullopt;
    ScriptedImportReply r = std::move(m_queue.front().second);
    m_queue.pop_front();
    return r;
}

Json ImportReplies::describe() const
{
    std::lock_guard lock(m_mutex);
    Json list = Json::array();
    for (const auto &[entry, parsed] : m_queue)
        list.push_back(entry);
    return {{"replies", list}};
}

void ImportReplies::clear()
{
    std::lock_guard lock(m_mutex);
    m_queue.clear();
}

} // namespace zuvo::sim
