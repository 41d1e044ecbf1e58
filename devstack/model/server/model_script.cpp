/*
 * Turns a JSON script into reply rules and answers chat requests from them. Parsing checks each
 * rule and compiles its patterns up front, so answering only reads the finished object. An answer
 * first cuts the question, the listed names and the self-correction paragraph out of the user
 * message, then takes the first rule whose conditions all hold, or the fallback. The chosen reply
 * is a template: its placeholders are filled from the regex captures and the names, and the result
 * is sent as text with token counts.
 */
#include "model_script.h"

#include <algorithm>
#include <stdexcept>

namespace modelsim {

namespace {

std::string trim(const std::string &s)
{
    const size_t a = s.find_first_not_of(" \t\r\n");
    // A text of whitespace alone has no position to cut from and comes back empty.
    if (a == std::string::npos)
        return {};
    return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

// "$1", "$2" … (or "${1}" before more digits) stand for the question's captures; "{entities}" alone for
// the names found.
Json fill(const Json &value, const std::smatch &captures, const std::vector<std::string> &entities)
{
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        if (text == "{entities}")
            return Json(entities);
        // A text that is one capture of digits alone becomes that number.
        if (text.size() >= 2 && text[0] == '$' &&
            text.find_first_not_of("0123456789", 1) == std::string::npos) {
            // A number past the last capture gives empty digits, so the text goes on to the loop
            // below and ends up empty.
            const size_t n = std::stoul(text.substr(1));
            const std::string digits = n < captures.size() ? captures[n].str() : std::string();
            // Fewer than 16 digits fit a long long. Leading zeros are lost: for the capture 0401,
            // "$1" gives the number 401, while "${1}" misses this branch and gives the text
            // "0401".
            if (!digits.empty() && digits.size() < 16 &&
                digits.find_first_not_of("0123456789") == std::string::npos)
                return Json(std::stoll(digits));
        }
        std::string out;
        for (size_t i = 0; i < text.size(); ++i) {
            // "${1}" where digits follow the capture ("${1}0401").
            if (text[i] == '$' && i + 2 < text.size() && text[i + 1] == '{') {
                const size_t close = text.find('}', i + 2);
                const std::string digits =
                    close == std::string::npos ? "" : text.substr(i + 2, close - i - 2);
                // One to three digits make a placeholder. Anything else in braces, such as
                // "${name}", falls through and is copied as it stands.
                if (!digits.empty() && digits.size() < 4 &&
                    digits.find_first_not_of("0123456789") == std::string::npos) {
                    const size_t n = std::stoul(digits);
                    if (n < captures.size())
                        out += captures[n].str();
                    // Lands on the closing brace; the loop's own step moves past it.
                    i = close;
                    continue;
                }
            }
            if (text[i] == '$' && i + 1 < text.size() &&
                std::isdigit(static_cast<unsigned char>(text[i + 1]))) {
                // Takes as many digits as follow: "$12" is capture 12, not capture 1 before a 2.
                size_t n = 0, j = i + 1;
                while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])))
                    n = n * 10 + size_t(text[j++] - '0');
                if (n < captures.size())
                    out += captures[n].str();
                i = j - 1;
            } else {
                out += text[i];
            }
        }
        return out;
    }
    if (value.is_array() || value.is_object()) {
        // Works on a copy, because the rule's template must stay unfilled for the next request.
        // Only values are filled; object keys stay as written.
        Json out = value;
        for (auto it = out.begin(); it != out.end(); ++it)
            *it = fill(*it, captures, entities);
        return out;
    }
    return value;
}

// The message's paragraphs, split at blank lines, each trimmed.
std::vector<std::string> paragraphsOf(const std::string &text)
{
    std::vector<std::string> out;
    std::string current;
    size_t pos = 0;
    // For "a\n\nb" the lines are "a", "" and "b": the empty one closes the paragraph "a", and the
    // push after the loop adds "b", which no blank line follows.
    while (pos <= text.size()) {
        const size_t end = std::min(text.find('\n', pos), text.size());
        const std::string line = text.substr(pos, end - pos);
        if (trim(line).empty()) {
            if (!trim(current).empty())
                out.push_back(trim(current));
            current.clear();
        } else {
            current += current.empty() ? line : "\n" + line;
        }
        pos = end + 1;
    }
    if (!trim(current).empty())
        out.push_back(trim(current));
    return out;
}

bool startsWith(const std::string &text, const char *prefix)
{
    // A backward search from position 0 can match only there, so the rest of the text is not
    // scanned.
    return text.rfind(prefix, 0) == 0;
}

long long tokensOf(const std::string &text)
{
    // An estimate of four bytes a token, rounded up: 5 bytes count as 2 tokens, an empty text as
    // 0.
    return static_cast<long long>((text.size() + 3) / 4);
}

} // namespace

// Reads a rule of the list or the fallback and throws at a field of the wrong type, so parse never
// returns a half-read rule. A null "system", "question", "heal" or "usage" counts as left out.
ScriptRule ModelScript::rule(const Json &entry, const std::string &fallbackName)
{
    if (!entry.is_object())
        throw std::invalid_argument("every rule must be an object");
    ScriptRule r;
    r.name = entry.value("name", fallbackName);
    if (const auto s = entry.find("system"); s != entry.end() && !s->is_null()) {
        if (!s->is_string())
            throw std::invalid_argument("\"system\" must be a text in rule " + r.name);
        r.system = s->get<std::string>();
    }
    if (const auto q = entry.find("question"); q != entry.end() && !q->is_null()) {
        if (!q->is_string())
            throw std::invalid_argument("\"question\" must be a text in rule " + r.name);
        r.hasQuestion = true;
        r.questionPattern = q->get<std::string>();
        try {
            // Compiled here so that a bad pattern stops the load and names its rule, instead of
            // failing a request later. Matching ignores case, unlike the search for the "system"
            // text.
            r.question = std::regex(r.questionPattern, std::regex::ECMAScript | std::regex::icase);
        } catch (const std::regex_error &e) {
            throw std::invalid_argument("rule " + r.name + ": bad \"question\" pattern: " + e.what());
        }
    }
    if (const auto h = entry.find("heal"); h != entry.end() && !h->is_null()) {
        if (!h->is_string())
            throw std::invalid_argument("\"heal\" must be a text in rule " + r.name);
        r.hasHeal = true;
        try {
            r.heal = std::regex(h->get<std::string>(), std::regex::ECMAScript | std::regex::icase);
        } catch (const std::regex_error &e) {
            throw std::invalid_argument("rule " + r.name + ": bad \"heal\" pattern: " + e.what());
        }
    }
    // "text" wins when both are present; the "reply" beside it is then not read.
    if (const auto t = entry.find("text"); t != entry.end()) {
        if (!t->is_string())
            throw std::invalid_argument("\"text\" must be a text in rule " + r.name);
        r.hasText = true;
        r.text = t->get<std::string>();
    } else if (const auto rep = entry.find("reply"); rep != entry.end()) {
        r.reply = *rep;
    } else {
        throw std::invalid_argument("rule " + r.name + " has neither \"reply\" nor \"text\"");
    }
    if (const auto u = entry.find("usage"); u != entry.end() && !u->is_null()) {
        if (!u->is_object())
            throw std::invalid_argument("\"usage\" must be an object in rule " + r.name);
        // Stays null unless given, which tells answer to count the tokens itself.
        r.usage = *u;
    }
    return r;
}

ModelScript ModelScript::parse(const Json &script)
{
    if (!script.is_object())
        throw std::invalid_argument("the script must be an object with \"rules\" and \"fallback\"");
    ModelScript out;
    // A missing list counts as an empty one; the fallback then answers every request.
    const Json rules = script.value("rules", Json::array());
    if (!rules.is_array())
        throw std::invalid_argument("\"rules\" must be a list");
    // Unnamed rules are called by their position, counted from 1: the first is "#1" in errors and
    // answers.
    for (size_t i = 0; i < rules.size(); ++i)
        out.m_rules.push_back(rule(rules[i], "#" + std::to_string(i + 1)));
    const auto fallback = script.find("fallback");
    if (fallback == script.end())
        throw std::invalid_argument("the script needs a \"fallback\"");
    // A fallback is a rule without conditions, or the reply value itself.
    const bool ruleShaped =
        fallback->is_object() && (fallback->contains("reply") || fallback->contains("text"));
    // An object with neither key is the reply itself: {"answer": 1} becomes {"reply": {"answer":
    // 1}}. A reply that has a "text" or "reply" key of its own must therefore be wrapped in
    // "reply".
    out.m_fallback = rule(ruleShaped ? *fallback : Json{{"reply", *fallback}}, "fallback");
    // The name is fixed whatever the script says, and answer takes the fallback without testing
    // conditions.
    out.m_fallback.name = "fallback";
    out.m_fallback.system.clear();
    out.m_fallback.hasQuestion = false;
    return out;
}

std::string ModelScript::questionOf(const std::string &user)
{
    // The last marker wins, so one quoted earlier in the message does not count. Everything after
    // it belongs to the question, further paragraphs included.
    const std::string marker = "Question: ";
    if (const size_t at = user.rfind(marker); at != std::string::npos)
        return trim(user.substr(at + marker.size()));
    // The free-form blocks: the question is the last paragraph that is none of them.
    const std::vector<std::string> paragraphs = paragraphsOf(user);
    for (auto it = paragraphs.rbegin(); it != paragraphs.rend(); ++it)
        if (!startsWith(*it, "CONVERSATION SO FAR") && !startsWith(*it, "PREVIOUS ANSWER") &&
            !startsWith(*it, "SELF-CORRECTION:"))
            return *it;
    // Reached when the message has no paragraphs or only the blocks skipped above.
    return trim(user);
}

std::string ModelScript::selfCorrectionOf(const std::string &user)
{
    // The last such paragraph counts, and it ends at the first blank line.
    const std::vector<std::string> paragraphs = paragraphsOf(user);
    for (auto it = paragraphs.rbegin(); it != paragraphs.rend(); ++it)
        if (startsWith(*it, "SELF-CORRECTION:"))
            return *it;
    return {};
}

std::vector<std::string> ModelScript::entitiesOf(const std::string &user)
{
    const std::string header = "Entities identified in this question:";
    std::vector<std::string> names;
    const size_t at = user.find(header);
    if (at == std::string::npos)
        return names;
    // pos stands on the newline before the line to read. The list ends with the text or at the
    // first line that is not a "- " item, a blank one included.
    size_t pos = user.find('\n', at);
    while (pos != std::string::npos) {
        const size_t end = user.find('\n', pos + 1);
        const std::string line =
            trim(user.substr(pos + 1, end == std::string::npos ? std::string::npos : end - pos - 1));
        if (line.rfind("- ", 0) != 0)
            break;
        std::string name = line.substr(2);
        // "- Rent — an expense" gives "Rent"; without a spaced dash the whole item is the name.
        if (const size_t dash = name.find(" \u2014 "); dash != std::string::npos)
            name = name.substr(0, dash);
        names.push_back(trim(name));
        pos = end;
    }
    return names;
}

ScriptAnswer ModelScript::answer(const std::string &system, const std::string &user) const
{
    // The captures hold iterators into this string, so it must live until fill has run.
    const std::string question = questionOf(user);
    const std::vector<std::string> entities = entitiesOf(user);
    const std::string healing = selfCorrectionOf(user);
    std::smatch captures;
    const ScriptRule *chosen = &m_fallback;
    // Order decides: a rule with "heal" must stand before a more general one that would also take
    // the repeat.
    for (const ScriptRule &r : m_rules) {
        if (!r.system.empty() && system.find(r.system) == std::string::npos)
            continue;
        // Without the test for an empty paragraph, a pattern such as ".*" would also take first
        // attempts.
        if (r.hasHeal && (healing.empty() || !std::regex_search(healing, r.heal)))
            continue;
        if (r.hasQuestion && !std::regex_search(question, captures, r.question))
            continue;
        // Without captures, "$1" and its like are filled with nothing.
        if (!r.hasQuestion)
            captures = std::smatch();
        chosen = &r;
        break;
    }
    if (chosen == &m_fallback)
        captures = std::smatch();
    ScriptAnswer out;
    out.rule = chosen->name;
    if (chosen->hasText) {
        // fill can turn the whole text into a number or a list ("$1", "{entities}"); dump makes
        // that a text again.
        const Json filled = fill(Json(chosen->text), captures, entities);
        out.content = filled.is_string() ? filled.get<std::string>() : filled.dump();
    } else {
        // Serialised even when it is a plain string, which then goes out with its JSON quotes.
        out.content = fill(chosen->reply, captures, entities).dump();
    }
    if (chosen->usage.is_object()) {
        out.usage = chosen->usage;
    } else {
        // With 10 bytes of system, 5 of user and 9 of content: 3 + 2 = 5 prompt, 3 completion and
        // 8 total tokens.
        const long long in = tokensOf(system) + tokensOf(user), done = tokensOf(out.content);
        out.usage = Json{{"prompt_tokens", in}, {"completion_tokens", done}, {"total_tokens", in + done}};
    }
    return out;
}

} // namespace modelsim
