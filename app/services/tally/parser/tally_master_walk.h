#pragma once
// The common walk of the master parsers: every element of the master's name in document order,
// one record each; a record that fails to build is dropped, one without a GUID is not kept.

#include "services/tally/parser/tally_xml_values.h"

#include <functional>
#include <optional>
#include <vector>

namespace zuvo::tally_parse {

enum class Malformed
{
    GivesNothing,
    Throws
};

template <typename Record>
std::vector<Record> walkMasters(const QString &reply, const char *element,
                                const std::function<std::optional<Record>(const pugi::xml_node &)> &build,
                                Malformed malformed = Malformed::GivesNothing)
{
    std::vector<Record> out;
    pugi::xml_document document;
    if (malformed == Malformed::Throws)
        TallyXmlValues::loadOrThrow(document, reply);
    else if (!TallyXmlValues::load(document, reply))
        return out;
    for (const pugi::xml_node &node : TallyXmlValues::all(document, element)) {
        try {
            if (TallyXmlValues::getElementText(node, "GUID").isEmpty())
                continue;
            if (auto record = build(node))
                out.push_back(std::move(*record));
        } catch (...) {
            // one broken master does not cost the others
        }
    }
    return out;
}

// Builds a sub-list item by item; a failure ends the list with what was read so far.
template <typename Item>
std::vector<Item> subList(const std::vector<pugi::xml_node> &nodes,
                          const std::function<std::optional<Item>(const pugi::xml_node &)> &build)
{
    std::vector<Item> out;
    try {
        for (const pugi::xml_node &node : nodes)
            if (auto item = build(node))
                out.push_back(std::move(*item));
    } catch (...) {
    }
    return out;
}

} // namespace zuvo::tally_parse
