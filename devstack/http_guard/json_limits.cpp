#include "json_limits.h"

#include <vector>

namespace standin {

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
    size_t values = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (int(levels.size()) >= limits.maxDepth)
                return "the body is nested deeper than " + std::to_string(limits.maxDepth) + " levels";
            levels.push_back({c == '{', 0});
            if (++values > limits.maxValues)
                return "the body holds more than " + std::to_string(limits.maxValues) + " values";
        } else if (c == ']' || c == '}') {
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
            if (!level.object && ++level.commas >= limits.maxElements)
                return "a list has more than " + std::to_string(limits.maxElements) + " items";
        }
    }
    return {};
}

} // namespace standin
