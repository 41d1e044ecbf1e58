/*
 * Turns JSON or command-line text into fault rules and decides, request by request, which of them
 * apply. Both ways in, set and addRule, go through parse, so a rule gets the same defaults and
 * checks whichever way it came. decide walks the stored rules for a label, moves their counters
 * and merges the hits into one FaultDecision, which the caller has to act on. A single mutex
 * guards the list and its counters; parsing is done before it is taken, so a bad rule throws with
 * the stored list unchanged.
 */
#include "fault_plan.h"

#include <set>
#include <stdexcept>

namespace zuvo::sim {

namespace {
const std::set<std::string> kKinds = {"slow",      "drop",  "cut",  "status",
                                      "malformed", "ctrl4", "down", "company"};

// An absent member gives the fallback, while one of the wrong type throws instead of being
// defaulted. JSON 2.0 is refused as well, since the library holds it as a floating-point number.
int64_t integer(const nlohmann::ordered_json &rule, const char *key, int64_t fallback)
{
    if (!rule.contains(key))
        return fallback;
    if (!rule[key].is_number_integer())
        throw std::invalid_argument(std::string("fault member \"") + key + "\" must be a whole number");
    return rule[key].get<int64_t>();
}
} // namespace

FaultRule FaultPlan::parse(const nlohmann::ordered_json &rule)
{
    if (!rule.is_object() || !rule.contains("kind") || !rule["kind"].is_string())
        throw std::invalid_argument("every fault needs a \"kind\"");
    FaultRule f;
    f.kind = rule["kind"].get<std::string>();
    if (!kKinds.count(f.kind))
        throw std::invalid_argument("unknown fault kind \"" + f.kind + "\"");
    if (rule.contains("match")) {
        if (!rule["match"].is_string())
            throw std::invalid_argument("fault member \"match\" must be a text");
        f.match = rule["match"].get<std::string>();
    }
    f.skip = integer(rule, "skip", 0);
    f.count = integer(rule, "count", -1);
    f.status = static_cast<int>(integer(rule, "status", 500));
    // The default depends on the kind: {"kind":"slow"} alone waits 2000 ms, while the field stays
    // 0 for the other kinds.
    f.delayMs = static_cast<int>(integer(rule, "delay_ms", f.kind == "slow" ? 2000 : 0));
    f.trickleMs = static_cast<int>(integer(rule, "trickle_ms", 0));
    f.untilAnswered = integer(rule, "until_answered", 0);
    if (f.untilAnswered < 0)
        throw std::invalid_argument("fault member \"until_answered\" must not be negative");
    if (rule.contains("until_gone")) {
        if (!rule["until_gone"].is_boolean())
            throw std::invalid_argument("fault member \"until_gone\" must be true or false");
        f.untilGone = rule["until_gone"].get<bool>();
    }
    f.cutAfter = static_cast<uint64_t>(integer(rule, "cut_after", 64));
    if (rule.contains("cut_fraction")) {
        if (!rule["cut_fraction"].is_number())
            throw std::invalid_argument("fault member \"cut_fraction\" must be a number");
        f.cutFraction = rule["cut_fraction"].get<double>();
        // Written as a negated range test so that NaN, which std::stod accepts as text, is refused
        // too: both comparisons with NaN are false.
        if (!(f.cutFraction >= 0.0 && f.cutFraction <= 1.0))
            throw std::invalid_argument("fault member \"cut_fraction\" must lie between 0 and 1");
    }
    if (rule.contains("company")) {
        if (!rule["company"].is_string())
            throw std::invalid_argument("fault member \"company\" must be a text");
        f.company = rule["company"].get<std::string>();
    }
    if (f.kind == "company" && f.company.empty())
        throw std::invalid_argument("a \"company\" fault names the company that answers");
    if (f.status < 100 || f.status > 599)
        throw std::invalid_argument("fault status must be an HTTP status");
    return f;
}

void FaultPlan::set(const nlohmann::ordered_json &rules)
{
    if (!rules.is_array())
        throw std::invalid_argument("\"faults\" must be a list");
    // The new rules start with seen and hit at 0, so skip and count begin afresh even when the
    // same list is set again.
    std::vector<FaultRule> parsed;
    for (const auto &rule : rules)
        parsed.push_back(parse(rule));
    std::lock_guard lock(m_mutex);
    m_rules = std::move(parsed);
}

void FaultPlan::addRule(const std::string &spec)
{
    if (!spec.empty() && spec.front() == '{') {
        const nlohmann::ordered_json rule = nlohmann::ordered_json::parse(spec, nullptr, false);
        if (rule.is_discarded())
            throw std::invalid_argument("fault rule \"" + spec + "\" is not JSON");
        FaultRule parsed = parse(rule);
        std::lock_guard lock(m_mutex);
        m_rules.push_back(std::move(parsed));
        return;
    }
    // The key=value form is first built up as a JSON object, so that parse can check it like any
    // other rule. A key given twice keeps its last value, and an empty spec yields an empty
    // object, which parse refuses for want of a kind.
    nlohmann::ordered_json rule = nlohmann::ordered_json::object();
    size_t start = 0;
    while (start <= spec.size()) {
        // For "kind=drop,skip=2" the first comma is at 9 and start moves to 10; the next find
        // gives npos, cut down to the size 16, and start becomes 17, which ends the loop.
        const size_t comma = std::min(spec.find(',', start), spec.size());
        const std::string pair = spec.substr(start, comma - start);
        start = comma + 1;
        const size_t eq = pair.find('=');
        if (pair.empty())
            continue;
        if (eq == std::string::npos)
            throw std::invalid_argument("fault piece \"" + pair + "\" is not key=value");
        const std::string key = pair.substr(0, eq), value = pair.substr(eq + 1);
        if (key == "kind" || key == "match" || key == "company") {
            rule[key] = value;
        } else if (key == "cut_fraction") {
            try {
                size_t used = 0;
                rule[key] = std::stod(value, &used);
                if (used != value.size())
                    throw std::invalid_argument(value);
            } catch (const std::exception &) {
                throw std::invalid_argument("fault value \"" + value + "\" is not a number");
            }
        } else {
            // Every remaining key is stored as a whole number, so until_gone, which parse wants as
            // a boolean, can only be given in the JSON form.
            try {
                size_t used = 0;
                rule[key] = std::stoll(value, &used);
                if (used != value.size())
                    throw std::invalid_argument(value);
            } catch (const std::exception &) {
                throw std::invalid_argument("fault value \"" + value + "\" is not a whole number");
            }
        }
    }
    FaultRule parsed = parse(rule);
    std::lock_guard lock(m_mutex);
    m_rules.push_back(std::move(parsed));
}

// Holds the mutex throughout because it changes the counters, so concurrent requests get distinct
// places in each rule. Rules are not exclusive: every one that hits adds to the decision, and
// where two set the same plain value, such as status, the later rule wins.
FaultDecision FaultPlan::decide(const std::string &label)
{
    std::lock_guard lock(m_mutex);
    FaultDecision d;
    for (FaultRule &f : m_rules) {
        if (!f.match.empty() && label.find(f.match) == std::string::npos)
            continue;
        // seen moves for every label match, also outside the window, and its value before the
        // increment is this request's place. With skip=2 and count=1, places 0 and 1 pass, place 2
        // is hit and place 3 onwards passes; count=-1 has no upper end.
        const int64_t position = f.seen++;
        if (position < f.skip || (f.count >= 0 && position >= f.skip + f.count))
            continue;
        ++f.hit;
        if (f.kind == "drop")
            d.drop = true;
        else if (f.kind == "down")
            d.down = true;
        else if (f.kind == "cut") {
            d.cut = true;
            d.cutAfter = f.cutAfter;
        } else if (f.kind == "status")
            d.status = f.status;
        else if (f.kind == "malformed") {
            d.malformed = true;
            d.cutFraction = f.cutFraction;
        } else if (f.kind == "ctrl4")
            d.noise = true;
        else if (f.kind == "company")
            d.answeredBy = f.company;
        else if (f.kind == "slow") {
            // Several slow rules combine: 300 ms and 200 ms give 500 ms, while for the trickle the
            // longest counts. The answered count and its match text are set together, so they come
            // from the same rule.
            d.delayMs += f.delayMs;
            d.trickleMs = std::max(d.trickleMs, f.trickleMs);
            d.untilGone = d.untilGone || f.untilGone;
            if (f.untilAnswered > 0) {
                d.untilAnswered = f.untilAnswered;
                d.holdMatch = f.match;
            }
        }
    }
    return d;
}

nlohmann::ordered_json FaultPlan::describe() const
{
    std::lock_guard lock(m_mutex);
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const FaultRule &f : m_rules)
        list.push_back({{"kind", f.kind},
                        {"match", f.match},
                        {"skip", f.skip},
                        {"count", f.count},
                        {"status", f.status},
                        {"delay_ms", f.delayMs},
                        {"trickle_ms", f.trickleMs},
                        {"until_answered", f.untilAnswered},
                        {"until_gone", f.untilGone},
                        {"cut_after", f.cutAfter},
                        {"cut_fraction", f.cutFraction},
                        {"company", f.company},
                        {"seen", f.seen},
                        {"hit", f.hit}});
    return {{"faults", list}};
}

} // namespace zuvo::sim
