#pragma once
// The scripted replies: a list of rules, each matched on a text the system message contains and a
// regular expression over the question (the text after the last "Question: " of the user message, or,
// in a message without one, its question paragraph); the first rule that matches answers, else the
// fallback. A rule with "heal" answers only a repeat whose self-correction paragraph it matches.
// Deterministic: one request, one reply.

#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

namespace modelsim {

using Json = nlohmann::ordered_json;

struct ScriptRule
{
    std::string name;
    std::string system; // empty: any system message
    bool hasQuestion = false;
    std::string questionPattern;
    std::regex question;
    bool hasHeal = false;
    std::regex heal; // over the self-correction paragraph
    bool hasText = false;
    std::string text; // a raw reply text
    Json reply;       // a JSON value, sent serialised, when there is no text
    Json usage;       // null: counted from the texts
};

struct ScriptAnswer
{
    std::string rule;    // the rule's name, for the log
    std::string content; // the message content
    Json usage;
};

class ModelScript
{
public:
    // Throws std::invalid_argument with a readable text on a malformed script.
    static ModelScript parse(const Json &script);

    ScriptAnswer answer(const std::string &system, const std::string &user) const;

    static std::string questionOf(const std::string &user);
    // The paragraph that begins "SELF-CORRECTION:", or empty.
    static std::string selfCorrectionOf(const std::string &user);
    static std::vector<std::string> entitiesOf(const std::string &user);

private:
    static ScriptRule rule(const Json &entry, const std::string &fallbackName);
    std::vector<ScriptRule> m_rules;
    ScriptRule m_fallback;
};

} // namespace modelsim
