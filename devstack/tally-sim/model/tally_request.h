#pragma once
// What the simulator reads out of a Tally export request: the header, the static variables, the
// inline TDL collection (type, filters and properties) or report, and the filter formulas.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zuvo::sim {

// A collection filter the simulator can evaluate: "$AlterID > N", or GUIDs joined by OR, written
// either as $GUID = "..." or as $$IsEqual:$GUID:"...".
struct ObjectFilter
{
    std::optional<int64_t> alterAbove;
    std::optional<std::set<std::string>> guids;
};

struct TallyRequest
{
    bool wellFormed = false; // parsed, with ENVELOPE and HEADER
    std::string tallyRequest, type, id;

    std::optional<std::string> company; // SVCURRENTCOMPANY, unescaped and trimmed
    std::optional<int> fromDay, toDay;
    bool badDate = false;

    // Inline collection (TYPE "Collection", or any request whose TDL defines one named like the ID).
    bool hasCollection = false;
    std::string objectType; // lower case, spaces removed: "stockitem", "voucher" ...
    std::string objectTypeText;
    bool fetchAll = false;
    std::set<std::string> fetch; // upper case; "A.B" for properties of a sub-list
    std::vector<ObjectFilter> filters;
    std::string filterError; // a filter the simulator cannot evaluate

    // Inline report (the company list): its fields in line order, each with its SET expression.
    bool hasReport = false;
    std::string reportCollectionType;
    std::vector<std::pair<std::string, std::string>> fields;

    bool wants(std::string_view property) const;
};

TallyRequest parseTallyRequest(std::string_view body);
std::optional<ObjectFilter> parseFilterFormula(std::string_view formula, std::string &error);

} // namespace zuvo::sim
