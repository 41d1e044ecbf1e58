/*
 * Turns JSON fault descriptions into switches and hands them out, at most one per call. parse
 * checks a single description and touches no shared state; add, clear, take and describe share the
 * list under one mutex, so calls on different threads see it whole. The order of the list is the
 * priority: take picks the earliest switch with calls left.
 */
#include "fault_switches.h"

#include <stdexcept>

namespace modelsim {

FaultSwitch FaultSwitches::parse(const Json &body)
{
    if (!body.is_object())
        throw std::invalid_argument("a fault is a JSON object");
    static const char *const kShapes[] = {"reasoning_only", "empty_choices", "text_only", "non_json"};
    FaultSwitch f;
    for (const auto &[key, value] : body.items()) {
        // A known member with a wrong type or range fails its branch and falls to the last else,
        // so a status of 99 is refused just like an unknown name.
        if (key == "status" && value.is_number_integer() && value.get<int>() >= 100 &&
            value.get<int>() < 600) {
            f.status = value.get<int>();
        } else if (key == "body" && value.is_string()) {
            f.body = value.get<std::string>();
        } else if (key == "body_length" && value.is_number_unsigned() && value.get<size_t>() <= 1000000) {
            // A body of that many characters, for the limits on what a client keeps of it.
            std::string text = "{\"error\":{\"message\":\"";
            // The opening has 21 characters and the closing 3, so a length of 100 is padded to 97
            // and then closed. Below 24 the cut leaves incomplete JSON of exactly the length asked
            // for.
            while (text.size() + 3 < value.get<size_t>())
                text += 'x';
            f.body = (text + "\"}}").substr(0, value.get<size_t>());
        } else if (key == "delay_ms" && value.is_number_unsigned() && value.get<int>() <= 600000) {
            f.delayMs = value.get<int>();
        } else if (key == "drop" && value.is_boolean()) {
            f.drop = value.get<bool>();
        } else if (key == "shape" && value.is_string()) {
            f.shape = value.get<std::string>();
            bool known = false;
            for (const char *s : kShapes)
                known = known || f.shape == s;
            if (!known)
                throw std::invalid_argument("unknown shape " + f.shape);
        } else if (key == "count" && value.is_number_integer() && value.get<long long>() >= -1) {
            f.count = value.get<long long>();
        } else {
            throw std::invalid_argument("unknown or mistyped fault member " + key);
        }
    }
    return f;
}

void FaultSwitches::add(FaultSwitch fault)
{
    std::lock_guard lock(m_mutex);
    m_switches.push_back(std::move(fault));
}

void FaultSwitches::clear()
{
    std::lock_guard lock(m_mutex);
    m_switches.clear();
}

std::optional<FaultSwitch> FaultSwitches::take()
{
    std::lock_guard lock(m_mutex);
    for (FaultSwitch &f : m_switches) {
        // A spent switch stays in the list at 0 and is passed over; one at -1 is never counted
        // down, so it hides those after it until clear.
        if (f.count == 0)
            continue;
        if (f.count > 0)
            --f.count;
        return f;
    }
    return std::nullopt;
}

Json FaultSwitches::describe() const
{
    std::lock_guard lock(m_mutex);
    Json out = Json::array();
    for (const FaultSwitch &f : m_switches)
        out.push_back(Json{{"status", f.status},
                           {"body_bytes", f.body.size()},
                           {"delay_ms", f.delayMs},
                           {"drop", f.drop},
                           {"shape", f.shape},
                           {"count", f.count}});
    return out;
}

} // namespace modelsim
