/*
 * Holds the sample companies and turns one request text into one reply, written through an
 * XmlWriter. The answer path parses the body, takes a copy of the loaded companies, then works
 * down a fixed order: imports, requests that are not exports, company lists, and last the requests
 * that read one company's books. Two lookup functions map a collection type or a report ID to the
 * function that writes its content. Companies and their loaded flags sit in two parallel vectors
 * under one mutex, which is not held while a reply is written.
 */
#include "sim_books.h"

#include "reply_writers.h"
#include "sim_text.h"
#include "tally_request.h"

#include <cctype>

namespace zuvo::sim {

namespace {

void unknownRequest(XmlWriter &xml)
{
    xml.leaf("RESPONSE", "Unknown Request, cannot be processed");
}

using CollectionWriter = void (*)(const ReplyContext &);

// Compares exactly, so the type must already be lower case without spaces, as the request parser
// leaves it. Null means that no writer exists, and the caller answers with an error line.
CollectionWriter collectionWriter(const std::string &type)
{
    if (type == "group")
        return writeGroups;
    if (type == "ledger")
        return writeLedgers;
    if (type == "stockitem")
        return writeStockItems;
    if (type == "stockgroup")
        return writeStockGroups;
    if (type == "godown")
        return writeGodowns;
    if (type == "vouchertype")
        return writeVoucherTypes;
    if (type == "voucher")
        return writeVouchers;
    if (type == "unit")
        return writeUnits;
    return nullptr;
}

// Unlike collection types, report IDs keep their spaces and are matched in any letter case; null
// again means there is no writer.
CollectionWriter reportWriter(const std::string &id)
{
    if (sameName(id, "Trial Balance"))
        return writeTrialBalance;
    if (sameName(id, "Profit and Loss") || sameName(id, "Profit & Loss A/c"))
        return writeProfitAndLoss;
    if (sameName(id, "Balance Sheet"))
        return writeBalanceSheet;
    if (sameName(id, "Stock Summary"))
        return writeStockSummary;
    return nullptr;
}

} // namespace

void SimBooks::add(std::shared_ptr<SampleCompany> company, bool loaded)
{
    std::lock_guard lock(m_mutex);
    // Both vectors grow under the same lock, so index i means the same company in each.
    m_companies.push_back(std::move(company));
    m_loaded.push_back(loaded);
}

std::vector<std::shared_ptr<SampleCompany>> SimBooks::all() const
{
    std::lock_guard lock(m_mutex);
    return m_companies;
}

std::vector<std::shared_ptr<SampleCompany>> SimBooks::loaded() const
{
    std::lock_guard lock(m_mutex);
    std::vector<std::shared_ptr<SampleCompany>> out;
    // Keeps the order in which companies were added, which decides the "first loaded one" that
    // answer() falls back to.
    for (size_t i = 0; i < m_companies.size(); ++i)
        if (m_loaded[i])
            out.push_back(m_companies[i]);
    return out;
}

std::shared_ptr<SampleCompany> SimBooks::find(std::string_view name) const
{
    std::lock_guard lock(m_mutex);
    for (const auto &c : m_companies)
        if (sameName(c->name(), name))
            return c;
    return nullptr;
}

bool SimBooks::setLoaded(const std::vector<std::string> &names, std::string &unknown)
{
    std::lock_guard lock(m_mutex);
    // The new flags are built aside and stored only after every name was found. With A and B
    // loaded, the names {A, X} put X in `unknown`, return false and leave both loaded. An empty
    // list unloads everything.
    std::vector<bool> next(m_companies.size(), false);
    for (const std::string &name : names) {
        bool found = false;
        for (size_t i = 0; i < m_companies.size(); ++i) {
            if (sameName(m_companies[i]->name(), name)) {
                next[i] = true;
                found = true;
            }
        }
        if (!found) {
            unknown = name;
            return false;
        }
    }
    m_loaded = next;
    return true;
}

std::string SimBooks::answer(std::string_view body, ReplySink &sink, bool noise,
                             const std::string &answeredBy) const
{
    const TallyRequest request = parseTallyRequest(body);
    XmlWriter xml(sink, noise);
    const std::string label = !request.id.empty() ? request.id : !request.type.empty() ? request.type : "?";
    // The copied shared pointers keep these companies alive, and the raw pointers in `plain`
    // valid, even if setLoaded() runs during the reply.
    const auto companies = loaded();
    if (request.wellFormed &&
        (sameName(request.tallyRequest, "Import Data") || sameName(request.tallyRequest, "Import"))) {
        m_import.answer(body, companies, xml);
        return label;
    }
    if (!request.wellFormed || !sameName(request.tallyRequest, "Export")) {
        unknownRequest(xml);
        return label;
    }
    std::vector<const SampleCompany *> plain;
    for (const auto &c : companies)
        plain.push_back(c.get());

    // These two replies deal with the companies as a list, so they come before one is chosen and
    // are reached even when none is loaded.
    if (request.hasCollection && request.objectType == "company") {
        writeCompanyCollection(plain, request, xml);
        return label;
    }
    if (request.hasReport) {
        writeCompanyReport(plain, request, xml);
        return label;
    }

    // Everything else reads one company's books: the one named, or the first loaded one.
    std::shared_ptr<SampleCompany> company;
    if (request.company) {
        for (const auto &c : companies)
            if (sameName(c->name(), *request.company))
                company = c;
        // A named company that is not loaded is an error; the first loaded one steps in only when
        // the request has no SVCURRENTCOMPANY.
        if (!company) {
            writeLineError(xml, "Could not set 'SVCurrentCompany' to '" + *request.company + "'");
            return label;
        }
    } else if (!companies.empty()) {
        company = companies.front();
    } else {
        writeLineError(xml, "No company is open");
        return label;
    }
    // Checked after the company, so a request wrong in both gets the company error.
    if (request.badDate) {
        writeLineError(xml, "Invalid date in the request");
        return label;
    }
    // The swap comes after the checks, so the request must still pass them with its own company.
    // find() also sees companies that are not loaded, and an unknown name leaves the choice as it
    // was.
    if (!answeredBy.empty())
        if (auto other = find(answeredBy))
            company = other;

    if (request.hasCollection) {
        const CollectionWriter write = collectionWriter(request.objectType);
        // A filter error wins over an unknown type, and both are settled before the collection
        // reply is opened, so an error line never lands inside one.
        if (!request.filterError.empty()) {
            writeLineError(xml, request.filterError);
        } else if (!write) {
            writeLineError(xml, "Could not find the object type '" + request.objectTypeText + "'");
        } else {
            openCollectionReply(xml, company.get(), label);
            write(ReplyContext{*company, request, xml});
            closeCollectionReply(xml, company.get());
        }
        return label;
    }
    if (sameName(request.type, "Data")) {
        if (const CollectionWriter write = reportWriter(request.id))
            write(ReplyContext{*company, request, xml});
        else
            writeLineError(xml, "Could not find Report '" + request.id + "'!");
        return label;
    }
    if (sameName(request.type, "Collection"))
        writeLineError(xml, "Could not find Collection '" + request.id + "'");
    else
        unknownRequest(xml);
    return label;
}

} // namespace zuvo::sim
