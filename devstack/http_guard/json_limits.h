#pragma once
// A check of a JSON text's shape before it is parsed: size, nesting depth and member counts, so
// that no body can make the parser, the ordered object's key lookup or a later dump run away.

#include <cstddef>
#include <string>
#include <string_view>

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

} // namespace standin
