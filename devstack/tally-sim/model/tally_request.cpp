/*
 * Turns a request's XML into a TallyRequest and filter formulas into ObjectFilter values.
 * parseTallyRequest reads the header and static variables, then collects the formulas before it
 * looks at inline definitions, because a collection's filters refer to formulas by name. An inline
 * collection or report counts only when its name equals the request ID in any letter case. Trouble
 * with the envelope, a date or a filter is recorded in the result, and the caller decides which
 * error to answer.
 */
#include "tally_request.h"

#include "sim_dates.h"
#include "sim_text.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <pugixml.hpp>

namespace zuvo::sim {

namespace {

std::string typeKey(std::string_view s)
{
    std::string out;
    for (char c : s)
        if (!std::isspace(static_cast<unsigned char>(c)))
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// "A, B,C" -> {"A", "B", "C"}, blanks around the names dropped.
std::vector<std::string> splitList(std::string_view list)
{
    std::vector<std::string> items;
    size_t start = 0;
    while (start <= list.size()) {
        // Without a further comma, npos is cut to the list's length, so the last item is taken and
        // `start` then passes the end. "A,,B" gives A and B, and an empty list gives nothing.
        const size_t comma = std::min(list.find(',', start), list.size());
        std::string item = trimmed(list.substr(start, comma - start));
        if (!item.empty())
            items.push_back(std::move(item));
        start = comma + 1;
    }
    return items;
}

std::string text(const pugi::xml_node &node)
{
    return trimmed(node.text().get());
}

// `name` must be given in upper case, as only the element's name is converted. A miss returns a
// null node, on which pugixml lookups yield null nodes and empty text, so calls can be chained.
pugi::xml_node childNoCase(const pugi::xml_node &parent, std::string_view name)
{
    for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && upper(c.name()) == name)
            return c;
    return {};
}

// Splits at " OR " (any letter case) outside double quotes.
std::vector<std::string> orTerms(std::string_view formula)
{
    std::vector<std::string> terms;
    std::string current;
    bool quoted = false;
    for (size_t i = 0; i < formula.size(); ++i) {
        const char c = formula[i];
        if (c == '"')
            quoted = !quoted;
        // Four characters are matched and three skipped here; the loop's own increment takes the
        // fourth. An " OR " between quotes stays part of its term.
        if (!quoted && i + 4 <= formula.size() && upper(std::string(formula.substr(i, 4))) == " OR ") {
            terms.push_back(trimmed(current));
            current.clear();
            i += 3;
            continue;
        }
        current += c;
    }
    terms.push_back(trimmed(current));
    return terms;
}

bool startsNoCase(std::string_view s, std::string_view prefix)
{
    return s.size() >= prefix.size() &&
           upper(std::string(s.substr(0, prefix.size()))) == upper(std::string(prefix));
}

std::optional<std::string> quotedTail(std::string_view s)
{
    if (s.size() < 2 || s.front() != '"' || s.back() != '"')
        return std::nullopt;
    const std::string_view inner = s.substr(1, s.size() - 2);
    // A further quote inside means the text is more than one quoted value, such as "a" x "b", so
    // it is refused.
    if (inner.find('"') != std::string_view::npos)
        return std::nullopt;
    return std::string(inner);
}

void readCollection(TallyRequest &r, const pugi::xml_node &collection,
                    const std::map<std::string, std::string> &formulas)
{
    r.hasCollection = true;
    r.objectTypeText = text(childNoCase(collection, "TYPE"));
    // Both spellings are kept: the key picks the writer, the text as sent goes into the error
    // message.
    r.objectType = typeKey(r.objectTypeText);
    for (pugi::xml_node c = collection.first_child(); c; c = c.next_sibling()) {
        const std::string name = upper(c.name());
        if (name == "FETCH" || name == "NATIVEMETHOD") {
            for (const std::string &item : splitList(c.text().get())) {
                if (item == "*")
                    r.fetchAll = true;
                else
                    r.fetch.insert(upper(item));
            }
        } else if (name == "FILTER" || name == "FILTERS") {
            for (const std::string &filterName : splitList(c.text().get())) {
                const auto f = formulas.find(upper(filterName));
                // Reading goes on after a bad filter, and the last error found is the one kept.
                // Good filters are still added, so `filterError` has to be checked before
                // `filters` is used.
                if (f == formulas.end()) {
                    r.filterError = "Could not find Filter '" + filterName + "'";
                    continue;
                }
                std::string error;
                if (auto parsed = parseFilterFormula(f->second, error))
                    r.filters.push_back(std::move(*parsed));
                else
                    r.filterError = error;
            }
        }
    }
}

void readReport(TallyRequest &r, const pugi::xml_node &tdl)
{
    // The definitions are gathered first, since a LINE may name a FIELD that is defined after it.
    std::map<std::string, std::string> sets;
    pugi::xml_node line;
    for (pugi::xml_node c = tdl.first_child(); c; c = c.next_sibling()) {
        const std::string name = upper(c.name());
        if (name == "FIELD")
            sets[upper(trimmed(c.attribute("NAME").value()))] = text(childNoCase(c, "SET"));
        else if (name == "LINE" && !line)
            line = c;
        else if (name == "COLLECTION")
            r.reportCollectionType = typeKey(text(childNoCase(c, "TYPE")));
    }
    r.hasReport = true;
    // Without a LINE this is a null node and the report simply has no fields.
    for (pugi::xml_node f = line.first_child(); f; f = f.next_sibling()) {
        if (upper(f.name()) != "FIELDS")
            continue;
        for (const std::string &field : splitList(f.text().get())) {
            const auto set = sets.find(upper(field));
            // A field with no definition keeps its place in the line, with an empty expression.
            r.fields.emplace_back(field, set == sets.end() ? std::string() : set->second);
        }
    }
}

} // namespace

bool TallyRequest::wants(std::string_view property) const
{
    // The set holds upper-case names, so `property` must be passed in upper case.
    return fetchAll || fetch.count(std::string(property)) > 0;
}

std::optional<ObjectFilter> parseFilterFormula(std::string_view formula, std::string &error)
{
    ObjectFilter filter;
    const std::vector<std::string> terms = orTerms(formula);
    for (const std::string &term : terms) {
        // Spaces are dropped for the AlterID test only, so "$AlterID > 5" and "$AlterID>5" read
        // alike. The GUID forms use the original term, which keeps any spaces inside the quotes.
        std::string compact;
        for (char c : term)
            if (!std::isspace(static_cast<unsigned char>(c)))
                compact += c;
        std::optional<std::string> guid;
        // Accepted only as the sole term. Joined by OR with anything else, it yields no GUID and
        // the whole formula is refused.
        if (startsNoCase(compact, "$AlterID>") && terms.size() == 1) {
            const std::string n = compact.substr(9);
            // One leading minus is stepped over, so "-1" passes. A lone "-" would leave all_of an
            // empty range, which counts as true, hence the extra test.
            const bool digits = !n.empty() && std::all_of(n.begin() + (n[0] == '-'), n.end(), [](char c) {
                return std::isdigit(static_cast<unsigned char>(c));
            }) && n != "-";
            if (digits) {
                filter.alterAbove = std::stoll(n);
                continue;
            }
        } else if (startsNoCase(term, "$GUID")) {
            const std::string rest = trimmed(std::string_view(term).substr(5));
            if (!rest.empty() && rest[0] == '=')
                guid = quotedTail(trimmed(std::string_view(rest).substr(1)));
        } else if (startsNoCase(term, "$$IsEqual:$GUID:")) {
            guid = quotedTail(trimmed(std::string_view(term).substr(16)));
        }
        // One unreadable term fails the whole formula, as dropping it would silently change which
        // objects match. An empty formula arrives as one empty term and fails here too.
        if (!guid) {
            error = "Could not evaluate the formula '" + std::string(formula) + "'";
            return std::nullopt;
        }
        // The set is created with the first GUID, so an absent set means no restriction by GUID.
        if (!filter.guids)
            filter.guids.emplace();
        filter.guids->insert(*guid);
    }
    return filter;
}

TallyRequest parseTallyRequest(std::string_view body)
{
    TallyRequest r;
    pugi::xml_document doc;
    // Text that does not parse, or lacks the header, returns with `wellFormed` still false and the
    // other members at their defaults.
    if (!doc.load_buffer(body.data(), body.size(), pugi::parse_default, pugi::encoding_utf8))
        return r;
    const pugi::xml_node envelope = childNoCase(doc, "ENVELOPE");
    const pugi::xml_node header = childNoCase(envelope, "HEADER");
    if (!header)
        return r;
    r.wellFormed = true;
    r.tallyRequest = text(childNoCase(header, "TALLYREQUEST"));
    r.type = text(childNoCase(header, "TYPE"));
    r.id = text(childNoCase(header, "ID"));

    const pugi::xml_node desc = childNoCase(childNoCase(envelope, "BODY"), "DESC");
    const pugi::xml_node statics = childNoCase(desc, "STATICVARIABLES");
    for (pugi::xml_node v = statics.first_child(); v; v = v.next_sibling()) {
        const std::string name = upper(v.name());
        if (name == "SVCURRENTCOMPANY")
            r.company = text(v);
        else if (name == "SVFROMDATE" || name == "SVTODATE") {
            const auto day = parseRequestDate(text(v));
            // The flag sticks: a good date after a bad one does not clear it. An empty date
            // element counts as bad as well.
            r.badDate = r.badDate || !day;
            (name == "SVFROMDATE" ? r.fromDay : r.toDay) = day;
        }
    }

    const pugi::xml_node tdl = childNoCase(childNoCase(desc, "TDL"), "TDLMESSAGE");
    std::map<std::string, std::string> formulas;
    for (pugi::xml_node s = tdl.first_child(); s; s = s.next_sibling())
        if (upper(s.name()) == "SYSTEM" && upper(s.attribute("TYPE").value()) == "FORMULAE")
            formulas[upper(trimmed(s.attribute("NAME").value()))] = s.text().get();
    for (pugi::xml_node c = tdl.first_child(); c; c = c.next_sibling()) {
        // Only the first collection with the request's name is read; its siblings are left alone.
        if (upper(c.name()) == "COLLECTION" && upper(trimmed(c.attribute("NAME").value())) == upper(r.id)) {
            readCollection(r, c, formulas);
            break;
        }
    }
    for (pugi::xml_node c = tdl.first_child(); c; c = c.next_sibling()) {
        if (upper(c.name()) == "REPORT" && upper(trimmed(c.attribute("NAME").value())) == upper(r.id)) {
            // The whole message is passed, not the REPORT element, because the FIELD and LINE
            // definitions are read from among its siblings.
            readReport(r, tdl);
            break;
        }
    }
    return r;
}

} // namespace zuvo::sim
