/*
 * Scans JSON text one character at a time, without building a tree, either to hold it to size and
 * shape limits or to find where one member's value lies. Each scan passes every character through
 * its own Strings first, so brackets and commas inside quotes don't count as structure. The limit
 * check gives a message, empty when no limit is passed; the lookup gives offsets into the caller's
 * text.
 */
#include "json_limits.h"

#include <vector>

namespace standin {

namespace {

// The text's strings, seen a character at a time, their escapes followed.
struct Strings
{
    // State carried between characters, so a scan must start outside a string and feed them in
    // order.
    bool in = false, escaped = false;
    // Whether `c` belongs to a string, its quotes included; `closed` when it ended one.
    bool take(char c, bool &closed)
    {
        closed = false;
        if (!in) {
            in = c == '"';
            return in;
        }
        if (escaped)
            escaped = false;
        else if (c == '\\')
            escaped = true;
        else if (c == '"') {
            in = false;
            closed = true;
        }
        return true;
    }
};

} // namespace

std::string jsonLimitBreach(std::string_view text, const JsonLimits &limits)
{
    if (text.size() > limits.maxBytes)
        return "the body is larger than " + std::to_string(limits.maxBytes) + " bytes";
    struct Level
    {
        bool object;
        size_t commas;
    };
    std::vector<Level> levels;
    // Counts openings and commas, not scalars: [1,[2,3]] comes to 4.
    size_t values = 0;
    Strings strings;
    bool closed = false;
    for (const char c : text) {
        if (strings.take(c, closed))
            continue;
        if (c == '[' || c == '{') {
            // Tested before the push, so with maxDepth 2, [[1]] passes and a third opening is
            // refused.
            if (int(levels.size()) >= limits.maxDepth)
                return "the body is nested deeper than " + std::to_string(limits.maxDepth) + " levels";
            levels.push_back({c == '{', 0});
            if (++values > limits.maxValues)
                return "the body holds more than " + std::to_string(limits.maxValues) + " values";
        } else if (c == ']' || c == '}') {
            // A closer with nothing open is passed over, as pop_back on an empty vector is
            // undefined.
            if (!levels.empty())
                levels.pop_back();
        } else if (c == ',') {
            if (++values > limits.maxValues)
                return "the body holds more than " + std::to_string(limits.maxValues) + " values";
            if (levels.empty())
                continue;
            Level &level = levels.back();
            // n separators make n + 1 items
            if (level.object && ++level.commas >= limits.maxMembers)
                return "an object has more than " + std::to_string(limits.maxMembers) + " members";
            // With maxElements 3, [1,2,3] has two commas and passes; a third comma is refused.
            if (!level.object && ++level.commas >= limits.maxElements)
                return "a list has more than " + std::to_string(limits.maxElements) + " items";
        }
    }
    return {};
}

namespace {

bool blank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Past the end of the value that starts at `at`: a string, an object or list with all it holds, or
// a bare word.
size_t valueEnd(std::string_view text, size_t at)
{
    int depth = 0;
    Strings strings;
    bool closed = false;
    for (size_t i = at; i < text.size(); ++i) {
        const char c = text[i];
        if (strings.take(c, closed)) {
            if (closed && depth == 0)
                return i + 1;
            continue;
        }
        // A closer bringing depth to 0 is part of the value; one bringing it to -1 belongs to the
        // enclosing container and is left out.
        if (c == '{' || c == '[')
            ++depth;
        else if ((c == '}' || c == ']') && --depth <= 0)
            return depth == 0 ? i + 1 : i;
        else if (depth == 0 && (c == ',' || blank(c)))
            return i;
    }
    return text.size();
}

} // namespace

// The pair is start and end, not a length: key a in {"a":1} gives 5 and 6. The first match wins,
// compared as spelled, with escapes not decoded.
std::optional<std::pair<size_t, size_t>> topLevelMember(std::string_view text, std::string_view key)
{
    size_t i = 0;
    while (i < text.size() && blank(text[i]))
        ++i;
    if (i == text.size() || text[i] != '{')
        return std::nullopt;
    int depth = 0;
    Strings strings;
    bool closed = false, expectKey = false, isKey = false;
    size_t keyStart = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        // Read before take, which changes it on the opening quote.
        const bool opening = !strings.in;
        if (strings.take(c, closed)) {
            if (opening) {
                isKey = depth == 1 && expectKey;
                // Cleared so the string after the colon isn't taken for a key; a comma at depth 1
                // sets it again.
                expectKey = false;
                keyStart = i + 1;
            } else if (closed && isKey && text.substr(keyStart, i - keyStart) == key) {
                size_t at = i + 1;
                while (at < text.size() && blank(text[at]))
                    ++at;
                if (at == text.size() || text[at] != ':')
                    return std::nullopt;
                ++at;
                while (at < text.size() && blank(text[at]))
                    ++at;
                return std::make_pair(at, valueEnd(text, at));
            }
            continue;
        }
        if (c == '{' || c == '[') {
            expectKey = ++depth == 1;
        } else if (c == '}' || c == ']') {
            if (--depth <= 0)
                return std::nullopt;
        } else if (c == ',') {
            expectKey = depth == 1;
        }
    }
    return std::nullopt;
}

} // namespace standin
