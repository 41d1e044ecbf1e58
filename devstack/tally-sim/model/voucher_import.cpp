#include "voucher_import.h"

#include "sim_dates.h"
#include "sim_text.h"

#include <cctype>
#include <cmath>
#include <pugixml.hpp>

namespace zuvo::sim {

namespace {

template <typename List> bool named(const List &list, const std::string &name)
{
    for (const auto &m : list)
        if (sameName(m.name, name))
            return true;
    return false;
}

// The first reason Tally would refuse the voucher, or empty.
std::string refusal(const pugi::xml_node &voucher, const MasterData &m)
{
    std::string type = trimmed(voucher.child_value("VOUCHERTYPENAME"));
    if (type.empty())
        type = trimmed(voucher.attribute("VCHTYPE").value());
    if (!named(m.voucherTypes, type))
        return "Voucher Type '" + type + "' does not exist!";
    if (!parseRequestDate(trimmed(voucher.child_value("DATE"))))
        return "Invalid date '" + trimmed(voucher.child_value("DATE")) + "'";
    long long sum = 0;
    for (const pugi::xml_node line : voucher.children("ALLLEDGERENTRIES.LIST")) {
        const std::string ledger = trimmed(line.child_value("LEDGERNAME"));
        if (!named(m.ledgers, ledger))
            return "Ledger '" + ledger + "' does not exist!";
        sum += std::llround(std::strtod(line.child_value("AMOUNT"), nullptr) * 100);
    }
    for (const pugi::xml_node line : voucher.children("ALLINVENTORYENTRIES.LIST")) {
        const std::string item = trimmed(line.child_value("STOCKITEMNAME"));
        if (!named(m.items, item))
            return "Stock Item '" + item + "' does not exist!";
        for (const pugi::xml_node alloc : line.children("ACCOUNTINGALLOCATIONS.LIST")) {
            const std::string ledger = trimmed(alloc.child_value("LEDGERNAME"));
            if (!named(m.ledgers, ledger))
                return "Ledger '" + ledger + "' does not exist!";
            sum += std::llround(std::strtod(alloc.child_value("AMOUNT"), nullptr) * 100);
        }
    }
    if (sum != 0)
        return "Voucher totals do not match! Dr: " + std::to_string(sum) + " paise difference";
    return {};
}

void counters(XmlWriter &xml, int created, int errors, int64_t lastId, const std::string &lineError)
{
    xml.open("RESPONSE");
    xml.leaf("CREATED", std::to_string(created));
    xml.leaf("ALTERED", "0");
    xml.leaf("DELETED", "0");
    xml.leaf("LASTVCHID", std::to_string(lastId));
    xml.leaf("LASTMID", "0");
    xml.leaf("COMBINED", "0");
    xml.leaf("IGNORED", "0");
    xml.leaf("ERRORS", std::to_string(errors));
    xml.leaf("CANCELLED", "0");
    xml.leaf("EXCEPTIONS", "0");
    if (!lineError.empty())
        xml.leaf("LINEERROR", lineError);
    xml.close("RESPONSE");
}

} // namespace

void VoucherImport::answer(std::string_view body, const std::vector<std::shared_ptr<SampleCompany>> &loaded,
                           XmlWriter &xml)
{
    pugi::xml_document doc;
    doc.load_buffer(body.data(), body.size());
    const pugi::xml_node data = doc.child("ENVELOPE").child("BODY").child("IMPORTDATA");
    const std::string company =
        trimmed(data.child("REQUESTDESC").child("STATICVARIABLES").child_value("SVCURRENTCOMPANY"));
    const SampleCompany *target = nullptr;
    for (const auto &c : loaded)
        if (company.empty() ? target == nullptr : sameName(c->name(), company))
            target = c.get();
    if (!target) {
        counters(xml, 0, 1, 0, "Could not set 'SVCurrentCompany' to '" + company + "'");
        return;
    }
    if (m_lastId == 0) {
        int64_t expected = 0;
        m_lastId.compare_exchange_strong(expected,
                                         target->masters().lastMasterId + target->slotCount() + 1000);
    }
    int created = 0, errors = 0;
    int64_t lastId = 0;
    std::string firstError;
    for (const auto &found : data.child("REQUESTDATA").select_nodes("TALLYMESSAGE/VOUCHER")) {
        const std::string why = refusal(found.node(), target->masters());
        if (why.empty()) {
            ++created;
            lastId = ++m_lastId;
        } else {
            ++errors;
            if (firstError.empty())
                firstError = why;
        }
    }
    counters(xml, created, errors, lastId, firstError);
}

} // namespace zuvo::sim
