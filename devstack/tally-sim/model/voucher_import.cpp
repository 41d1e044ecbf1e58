/*
 * Parses an import request, turns its VOUCHER elements into the books' form and writes the reply.
 * answer() picks the target company, then gives each voucher a fresh VoucherReader, which resolves
 * names to indices into the company's masters, converts decimals to integers and returns a refusal
 * text or an empty string. Only an accepted voucher reaches importVoucher(); the values the
 * company holds for it are then read back, and record() keeps the result for accepted(). A refused
 * voucher counts as an error and the rest go on, so a request can be partly imported.
 */
#include "voucher_import.h"

#include "sim_dates.h"
#include "sim_text.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <pugixml.hpp>

namespace zuvo::sim {

namespace {

// Returns the position of the first entry whose name matches under sameName, or -1; callers treat
// a negative result as an unknown master and refuse the voucher.
template <typename List> int indexOf(const List &list, const std::string &name)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (sameName(list[i].name, name))
            return static_cast<int>(i);
    return -1;
}

std::string textOf(const pugi::xml_node &node, const char *tag)
{
    // An absent element reads as an empty string, because child_value gives "" for a missing
    // child.
    return trimmed(node.child_value(tag));
}

bool yes(const pugi::xml_node &node, const char *tag)
{
    return sameName(textOf(node, tag), "Yes");
}

// "2.500 Nos" and "120.00/Nos": the leading number, scaled.
int64_t scaled(const std::string &text, double factor)
{
    // strtod stops where the number ends, so the unit is dropped: "2.500 Nos" times 1000 gives
    // 2500, and text without a leading number gives 0. Rounding matters because 0.29 * 100 is
    // 28.999999999999996 in a double, which a plain cast would cut to 28.
    return std::llround(std::strtod(text.c_str(), nullptr) * factor);
}

// Reads one VOUCHER of the request into the books' form, or says why Tally would refuse it.
class VoucherReader
{
public:
    VoucherReader(const pugi::xml_node &voucher, const MasterData &m) : node(voucher), m(m) {}

    // Stops at the first refusal, so v and posted hold partial data when the returned text is not
    // empty. The header fields come first because ledgerLine() uses v.day and v.party. Call it
    // once per reader, as m_sum is not reset.
    std::string read(Voucher &v, ImportedVoucher &posted)
    {
        std::string type = textOf(node, "VOUCHERTYPENAME");
        if (type.empty())
            type = trimmed(node.attribute("VCHTYPE").value());
        const int typeIndex = indexOf(m.voucherTypes, type);
        if (typeIndex < 0)
            return "Voucher Type '" + type + "' does not exist!";
        setType(v, m.voucherTypes[typeIndex].name);
        const auto day = parseRequestDate(textOf(node, "DATE"));
        if (!day)
            return "Invalid date '" + textOf(node, "DATE") + "'";
        v.day = *day;
        v.number = textOf(node, "VOUCHERNUMBER");
        v.narration = textOf(node, "NARRATION");
        v.reference = textOf(node, "REFERENCE");
        v.invoiceView = sameName(trimmed(node.attribute("OBJVIEW").value()), "Invoice Voucher View");
        posted.voucherType = m.voucherTypes[typeIndex].name;
        posted.date = textOf(node, "DATE");
        posted.number = v.number;
        posted.party = textOf(node, "PARTYLEDGERNAME");
        if (!posted.party.empty()) {
            v.party = indexOf(m.ledgers, posted.party);
            if (v.party < 0)
                return "Ledger '" + posted.party + "' does not exist!";
        }
        // Both list names are read whatever OBJVIEW says, so a request may use either form.
        for (const char *list : {"ALLLEDGERENTRIES.LIST", "LEDGERENTRIES.LIST"})
            for (const pugi::xml_node line : node.children(list)) {
                LedgerLine l;
                if (std::string why = ledgerLine(line, v, l, posted); !why.empty())
                    return why;
                v.ledgers.push_back(std::move(l));
            }
        for (const char *list : {"ALLINVENTORYENTRIES.LIST", "INVENTORYENTRIES.LIST"})
            for (const pugi::xml_node line : node.children(list))
                if (std::string why = stockLine(line, v, posted); !why.empty())
                    return why;
        // Amounts are signed paise, so debits and credits cancel: -11800, 10000 and 1800 sum to 0.
        // Ledger lines and the accounting allocations of stock lines count here; a stock line's
        // own AMOUNT does not.
        if (m_sum != 0)
            return "Voucher totals do not match! Dr: " + std::to_string(m_sum) + " paise difference";
        return {};
    }

private:
    static void setType(Voucher &v, const std::string &name)
    {
        // The loop covers the built-in types; typeName is filled only when none of them matches,
        // and VoucherWriter then prefers it to the name of v.type.
        for (int t = 0; t < static_cast<int>(VType::Count); ++t)
            if (sameName(voucherTypeName(static_cast<VType>(t)), name)) {
                v.type = static_cast<VType>(t);
                return;
            }
        // A type the generator never writes: booked like a journal, exported under its own name.
        v.type = VType::Journal;
        v.typeName = name;
    }

    std::string ledgerLine(const pugi::xml_node &line, const Voucher &v, LedgerLine &l,
                           ImportedVoucher &posted)
    {
        const std::string name = textOf(line, "LEDGERNAME");
        l.ledger = indexOf(m.ledgers, name);
        if (l.ledger < 0)
            return "Ledger '" + name + "' does not exist!";
        l.amount = scaled(textOf(line, "AMOUNT"), 100);
        l.party = yes(line, "ISPARTYLEDGER") || (v.party >= 0 && l.ledger == v.party);
        m_sum += l.amount;
        // The name shown is the master's spelling, while the amount stays the request's text:
        // "118.00" here, 11800 in the books.
        ImportedVoucher::Ledger shown{m.ledgers[l.ledger].name, textOf(line, "AMOUNT"), l.party, {}};
        for (const pugi::xml_node bill : line.children("BILLALLOCATIONS.LIST")) {
            BillRef b;
            b.name = textOf(bill, "NAME");
            b.type = textOf(bill, "BILLTYPE");
            b.day = v.day;
            b.amount = scaled(textOf(bill, "AMOUNT"), 100);
            l.bills.push_back(b);
            shown.bills.emplace_back(b.name, textOf(bill, "AMOUNT"));
        }
        posted.ledgers.push_back(std::move(shown));
        return {};
    }

    std::string stockLine(const pugi::xml_node &line, Voucher &v, ImportedVoucher &posted)
    {
        const std::string name = textOf(line, "STOCKITEMNAME");
        InventoryLine inv;
        inv.item = indexOf(m.items, name);
        if (inv.item < 0)
            return "Stock Item '" + name + "' does not exist!";
        const ItemM &item = m.items[inv.item];
        inv.qty = scaled(textOf(line, "ACTUALQTY"), 1000);
        inv.rate = scaled(textOf(line, "RATE"), 100);
        inv.amount = scaled(textOf(line, "AMOUNT"), 100);
        inv.inward = yes(line, "ISDEEMEDPOSITIVE");
        ImportedVoucher::Stock shown{
            item.name, "", textOf(line, "ACTUALQTY"), textOf(line, "RATE"), textOf(line, "AMOUNT"), ""};
        for (const pugi::xml_node batch : line.children("BATCHALLOCATIONS.LIST")) {
            const std::string godown = textOf(batch, "GODOWNNAME");
            BatchLine b;
            // A batch without a godown name gets index 0, the first in the master list; a name
            // that matches none refuses the voucher.
            b.godown = godown.empty() ? 0 : indexOf(m.godowns, godown);
            if (b.godown < 0)
                return "Godown '" + godown + "' does not exist!";
            const std::string batchName = textOf(batch, "BATCHNAME");
            for (size_t i = 0; i < item.batches.size(); ++i)
                if (sameName(item.batches[i], batchName))
                    b.batch = static_cast<int>(i);
            b.qty = scaled(textOf(batch, "ACTUALQTY"), 1000);
            b.amount = scaled(textOf(batch, "AMOUNT"), 100);
            inv.batches.push_back(b);
            if (shown.godown.empty())
                shown.godown = m.godowns[b.godown].name;
        }
        // The added batch carries the line's whole quantity and amount, so a stored stock line has
        // at least one batch.
        if (inv.batches.empty()) // Tally puts an unallocated line in the main location
            inv.batches.push_back(BatchLine{0, -1, -1, inv.qty, inv.amount, {}, -1, {}});
        for (const pugi::xml_node alloc : line.children("ACCOUNTINGALLOCATIONS.LIST")) {
            const std::string ledger = textOf(alloc, "LEDGERNAME");
            LedgerLine l;
            l.ledger = indexOf(m.ledgers, ledger);
            if (l.ledger < 0)
                return "Ledger '" + ledger + "' does not exist!";
            l.amount = scaled(textOf(alloc, "AMOUNT"), 100);
            // Each allocation enters the balance before the merge below: 6000 and 4000 add 10000
            // to m_sum and end as one allocation of 10000 on the first one's ledger.
            m_sum += l.amount;
            if (shown.ledger.empty())
                shown.ledger = m.ledgers[l.ledger].name;
            if (inv.allocation) // the books keep one allocation per line: the rest join it
                inv.allocation->amount += l.amount;
            else
                inv.allocation = l;
        }
        v.inventory.push_back(std::move(inv));
        posted.stock.push_back(std::move(shown));
        return {};
    }

    // A pugixml node is only a handle into its document, so the document must outlive the reader;
    // answer() keeps doc alive until its reply is written.
    const pugi::xml_node node;
    const MasterData &m;
    Paise m_sum = 0;
};

// Shared by all VoucherImport objects, not held per object. It is taken before m_mutex; accepted()
// and forget() take only m_mutex and so need not wait for a whole import.
std::mutex g_importOne; // one import at a time, as in Tally

} // namespace

void writeImportReply(XmlWriter &xml, const ImportCounters &c)
{
    const auto counters = [&] {
        xml.leaf(c.imported ? "IMPORTED" : "CREATED", c.created);
        xml.leaf("ALTERED", c.altered);
        xml.leaf("DELETED", "0");
        if (c.lastVchId)
            xml.leaf("LASTVCHID", *c.lastVchId);
        if (c.lastMid)
            xml.leaf("LASTMID", *c.lastMid);
        xml.leaf("COMBINED", "0");
        xml.leaf("IGNORED", "0");
        xml.leaf("ERRORS", c.errors);
        xml.leaf("CANCELLED", "0");
        xml.leaf("EXCEPTIONS", c.exceptions);
    };
    if (!c.envelope) {
        xml.open("RESPONSE");
        counters();
        if (c.lineError)
            xml.leaf("LINEERROR", *c.lineError);
        xml.close("RESPONSE");
        return;
    }
    xml.open("ENVELOPE");
    xml.open("HEADER");
    xml.leaf("VERSION", "1");
    // One refused voucher is enough for status 0: errors "1" beside created "2" still gives 0.
    xml.leaf("STATUS", c.errors == "0" && !c.lineError ? "1" : "0");
    xml.close("HEADER");
    xml.open("BODY");
    xml.scaffold("DESC");
    xml.open("DATA");
    if (c.lineError)
        xml.leaf("LINEERROR", *c.lineError);
    xml.open("IMPORTRESULT");
    counters();
    xml.close("IMPORTRESULT");
    xml.close("DATA");
    xml.close("BODY");
    xml.close("ENVELOPE");
}

void VoucherImport::answer(std::string_view body, const std::vector<std::shared_ptr<SampleCompany>> &loaded,
                           XmlWriter &xml)
{
    std::lock_guard one(g_importOne);
    ImportCounters reply;
    int64_t created = 0, altered = 0, errors = 0;
    // Read once, so a call of setEnvelopeForm() during this import cannot mix the two forms.
    reply.envelope = m_envelope;
    reply.lastMid = "0";
    pugi::xml_document doc;
    doc.load_buffer(body.data(), body.size());
    const pugi::xml_node data = doc.child("ENVELOPE").child("BODY").child("IMPORTDATA");
    const std::string company =
        trimmed(data.child("REQUESTDESC").child("STATICVARIABLES").child_value("SVCURRENTCOMPANY"));
    SampleCompany *target = nullptr;
    // Without a company name the first loaded company is taken; a name that matches none ends the
    // import with one error before a voucher is read.
    for (const auto &c : loaded)
        if (company.empty() ? target == nullptr : sameName(c->name(), company))
            target = c.get();
    if (!target) {
        reply.errors = "1";
        reply.lastVchId = "0";
        reply.lineError = "Could not set 'SVCurrentCompany' to '" + company + "'";
        writeImportReply(xml, reply);
        return;
    }
    int64_t lastId = 0;
    for (const auto &found : data.child("REQUESTDATA").select_nodes("TALLYMESSAGE/VOUCHER")) {
        Voucher v;
        ImportedVoucher posted;
        const std::string why = VoucherReader(found.node(), target->masters()).read(v, posted);
        if (!why.empty()) {
            ++errors;
            // The reply has room for one LINEERROR, so the first refusal is kept while errors
            // counts them all.
            if (!reply.lineError)
                reply.lineError = why;
            continue;
        }
        posted.company = target->name();
        posted.remoteId = textOf(found.node(), "REMOTEID");
        const SampleCompany::ImportOutcome outcome = target->importVoucher(std::move(v), posted.remoteId);
        ++(outcome.altered ? altered : created);
        lastId = outcome.masterId;
        posted.action = outcome.altered ? "altered" : "created";
        posted.tallyId = outcome.masterId;
        // These lookups go by slot, not by master id. The number read back replaces the one first
        // taken from VOUCHERNUMBER.
        posted.guid = target->voucherGuid(outcome.slot);
        posted.alterId = target->voucherAlterId(outcome.slot);
        posted.number = target->voucherNumber(outcome.slot);
        record(std::move(posted));
    }
    reply.created = std::to_string(created);
    reply.altered = std::to_string(altered);
    reply.errors = std::to_string(errors);
    reply.lastVchId = std::to_string(lastId);
    writeImportReply(xml, reply);
}

void VoucherImport::record(ImportedVoucher voucher)
{
    std::lock_guard lock(m_mutex);
    // Company and remote id together are the key, compared exactly. A voucher without a remote id
    // cannot be matched and is appended as a new entry.
    for (ImportedVoucher &known : m_accepted)
        if (!voucher.remoteId.empty() && known.company == voucher.company &&
            known.remoteId == voucher.remoteId) {
            known = std::move(voucher);
            return;
        }
    m_accepted.push_back(std::move(voucher));
}

std::vector<ImportedVoucher> VoucherImport::accepted(std::string_view company) const
{
    std::lock_guard lock(m_mutex);
    std::vector<ImportedVoucher> out;
    for (const ImportedVoucher &v : m_accepted)
        if (company.empty() || sameName(v.company, company))
            out.push_back(v);
    return out;
}

void VoucherImport::forget()
{
    std::lock_guard lock(m_mutex);
    // Empties only this list; vouchers already entered stay in the companies' books.
    m_accepted.clear();
}

} // namespace zuvo::sim
