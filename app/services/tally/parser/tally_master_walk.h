#pragma once
// The common walk of the master parsers: every element of the master's name in the reply's data, in
// document order, one record each; one without a GUID is dropped, counted and logged. A reply that
// is not one whole document throws TallyXmlParseException naming `what`: a cut list is never fewer
// masters.

#include "services/tally/parser/tally_drop_log.h"
#include "services/tally/parser/tally_xml_values.h"

#include <functional>
#include <optional>
#include <vector>

namespace zuvo::tally_parse {

template <typename Record>
std::vector<Record> walkMasters(QByteArrayView reply, const char *element, const char *what,
                                const std::function<std::optional<Record>(const pugi::xml_node &)> &build)
{
    std::vector<Record> out;
    pugi::xml_document document;
    TallyXmlValues::loadOrThrow(document, reply, QString::fromLatin1(what));
    DropLog drops{QString::fromLatin1(what)};
    for (const pugi::xml_node &node : TallyXmlValues::allInData(document, element)) {
        if (TallyXmlValues::getElementText(node, "GUID").isEmpty()) {
            if (!DropLog::isScaffold(node))
                drops.dropped(QStringLiteral("no GUID"), QStringLiteral("a master without GUID"));
            continue;
        }
        if (auto record = build(node)) {
            out.push_back(std::move(*record));
            drops.parsed();
        }
    }
    drops.report();
    return out;
}

// Builds a sub-list item by item; build gives nothing for an item to leave out.
template <typename Item>
std::vector<Item> subList(const std::vector<pugi::xml_node> &nodes,
                          const std::function<std::optional<Item>(const pugi::xml_node &)> &build)
{
    std::vector<Item> out;
    out.reserve(nodes.size());
    for (const pugi::xml_node &node : nodes)
        if (auto item = build(node))
            out.push_back(std::move(*item));
    return out;
}

} // namespace zuvo::tally_parse
