#pragma once
// Faults switched on by tests through POST /_model/fault, each for every call or for "count" calls:
// a reply status with an optional body, a delay, a dropped connection, or an odd reply shape.

#include "model_script.h"

#include <mutex>
#include <optional>
#include <vector>

namespace modelsim {

struct FaultSwitch
{
    int status = 0;       // 0: the scripted status (200)
    std::string body;     // the body sent with "status"
    int delayMs = 0;      // wait before answering
    bool drop = false;    // close the connection instead of answering
    std::string shape;    // "reasoning_only", "empty_choices", "text_only" or "non_json"
    long long count = -1; // calls it still hits; -1 for all
};

class FaultSwitches
{
public:
    // Throws std::invalid_argument on a switch it does not know.
    static FaultSwitch parse(const Json &body);
    void add(FaultSwitch fault);
    void clear();
    // The switch that hits this call, used up by one.
    std::optional<FaultSwitch> take();
    Json describe() const;

private:
    mutable std::mutex m_mutex;
    std::vector<FaultSwitch> m_switches;
};

} // namespace modelsim
