#pragma once
// Faults switched on by tests: each rule names a kind, which requests it hits (optionally only
// those whose label contains a text), how many to let pass first and how many to hit.

#include <cstdint>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace zuvo::sim {

struct FaultRule
{
    std::string kind;   // "slow", "drop", "cut", "status", "malformed", "ctrl4", "down", "company"
    std::string match;  // a text the request label must contain; empty matches every request
    int64_t skip = 0;   // matching requests let through first
    int64_t count = -1; // matching requests hit after that; -1 for all
    int status = 500;
    int delayMs = 0;   // slow: pause before the reply
    int trickleMs = 0; // slow: pause before every 4 KB of the body
    int64_t untilAnswered =
        0; // slow: the pause ends once this many requests of its match that came after it are answered
    bool untilGone = false;   // slow: the pause ends once the client has closed its connection
    uint64_t cutAfter = 0;    // cut: body bytes sent before the connection is reset
    double cutFraction = 0.5; // malformed: the share of the reply's text sent before it stops
    std::string company;      // company: the company whose books answer
    int64_t seen = 0, hit = 0;
};

// What the rules do to one request.
struct FaultDecision
{
    bool drop = false, down = false, malformed = false, noise = false, cut = false;
    int status = 200;
    int delayMs = 0, trickleMs = 0;
    int64_t untilAnswered = 0; // slow: as the rule's, for requests matching holdMatch
    bool untilGone = false;
    std::string holdMatch;
    uint64_t cutAfter = 0;
    double cutFraction = 0.5;
    std::string answeredBy; // company: whose books answer
};

class FaultPlan
{
public:
    // Replaces every rule; throws std::invalid_argument with a readable text on a bad rule.
    void set(const nlohmann::ordered_json &rules);
    // "kind=drop,skip=2,count=1" or one rule as JSON (command line).
    void addRule(const std::string &spec);
    FaultDecision decide(const std::string &label);
    nlohmann::ordered_json describe() const;

private:
    static FaultRule parse(const nlohmann::ordered_json &rule);

    mutable std::mutex m_mutex;
    std::vector<FaultRule> m_rules;
};

} // namespace zuvo::sim
