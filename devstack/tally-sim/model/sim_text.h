#pragma once
// Small text helpers shared by the request reader, the importer and the dispatcher.

#include <string>
#include <string_view>

namespace zuvo::sim {

std::string trimmed(std::string_view text);
std::string upper(std::string text);
// Equal ignoring ASCII letter case, as Tally compares names.
bool sameName(std::string_view a, std::string_view b);

} // namespace zuvo::sim
