#pragma once
// A check of a JSON text's shape before it is parsed: size, nesting depth and member counts, so
// that no body can make the parser, the ordered object's key lookup or a later dump run away.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace standin {

struct JsonLimits
{
    size_t maxBytes = 1024 * 1024;
    int maxDepth = 64;
    size_t maxMembers = 1000;   // keys of one object
    size_t maxElements = 10000; // items of one array
    size_t maxValues = 100000;  // values in the whole text
};

// Empty when the text stays within the limits; otherwise which limit it passed. The text need not
// be valid JSON: the parser still decides that.
std::string jsonLimitBreach(std::string_view text, const JsonLimits &limits = {});

// Where the value of the top-level object's member `key` (written without escapes) lies in the
// text, from its first character to past its last; none when the text has no such member or is
// not an object. The text need not be valid JSON: the parser still decides that.
std::optional<std::pair<size_t, size_t>> topLevelMember(std::string_view text, std::string_view key);

} // namespace standin
