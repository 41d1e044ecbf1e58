/*
 * Converts the invoice parts of a queued voucher to JSON and back: tax ledgers, dispatch, e-way,
 * party and party bill. Records of optional texts share two templates driven by a table of key and
 * member pairs, so one table entry serves both directions. Values that are not optional texts,
 * such as the party's flag and the bill reference, are handled by hand beside them.
 */
#include "models/voucher_queue/queue_invoice_details.h"

#include "models/voucher_queue/queue_json.h"

#include <utility>

namespace zuvo {

using namespace queue_json;

namespace {

// Records made only of optional texts are written and read from their key table, in its order.
template <typename Record> using TextKeys = std::pair<const char *, std::optional<QString> Record::*>;

// The table is taken by reference to an array, so N is deduced and the loop covers each entry
// without a count to maintain. The member pointer in an entry picks the field of this record.
template <typename Record, size_t N> Json writeTexts(const Record &r, const TextKeys<Record> (&keys)[N])
{
    Json m = Json::object();
    for (const auto &[key, member] : keys)
        putIfSet(m, key, r.*member);
    return m;
}

// Assigns each member named in the table, so whatever the record held there before is replaced.
// Members outside the table keep their values.
template <typename Record, size_t N>
void readTexts(Record &r, const Json &m, const TextKeys<Record> (&keys)[N])
{
    for (const auto &[key, member] : keys)
        r.*member = optionalText(m, key);
}

// A new optional text needs an entry here as well as a member in the struct; without it the field
// is neither written nor read, and nothing reports it. The same holds for the tables below.
const TextKeys<QueueTaxLedgers> kTaxKeys[] = {
    {"cgst_ledger_guid", &QueueTaxLedgers::cgst_ledger_guid},
    {"sgst_ledger_guid", &QueueTaxLedgers::sgst_ledger_guid},
    {"igst_ledger_guid", &QueueTaxLedgers::igst_ledger_guid},
    {"round_off_ledger_guid", &QueueTaxLedgers::round_off_ledger_guid},
};

const TextKeys<QueueDispatch> kDispatchKeys[] = {
    {"delivery_note_no", &QueueDispatch::delivery_note_no},
    {"dispatch_doc_no", &QueueDispatch::dispatch_doc_no},
    {"dispatched_through", &QueueDispatch::dispatched_through},
    {"destination", &QueueDispatch::destination},
    {"carrier_name", &QueueDispatch::carrier_name},
    {"bill_of_lading_no", &QueueDispatch::bill_of_lading_no},
    {"bill_of_lading_date", &QueueDispatch::bill_of_lading_date},
    {"motor_vehicle_no", &QueueDispatch::motor_vehicle_no},
};

// This table also decides what QueueEway::hasAny looks at, so an entry added here counts there
// too. The distance is kept as text like the rest.
const TextKeys<QueueEway> kEwayKeys[] = {
    {"document_type", &QueueEway::document_type},
    {"sub_type", &QueueEway::sub_type},
    {"company_gstin", &QueueEway::company_gstin},
    {"consignor_address", &QueueEway::consignor_address},
    {"consignor_place", &QueueEway::consignor_place},
    {"consignor_pincode", &QueueEway::consignor_pincode},
    {"shipped_from_state", &QueueEway::shipped_from_state},
    {"consignee_address", &QueueEway::consignee_address},
    {"consignee_place", &QueueEway::consignee_place},
    {"consignee_pincode", &QueueEway::consignee_pincode},
    {"shipped_to_state", &QueueEway::shipped_to_state},
    {"transporter_id", &QueueEway::transporter_id},
    {"distance", &QueueEway::distance},
};

const TextKeys<QueueParty> kPartyKeys[] = {
    {"buyer_name", &QueueParty::buyer_name},
    {"buyer_address", &QueueParty::buyer_address},
    {"buyer_gstin", &QueueParty::buyer_gstin},
    {"consignee_name", &QueueParty::consignee_name},
    {"consignee_address", &QueueParty::consignee_address},
    {"consignee_gstin", &QueueParty::consignee_gstin},
    {"place_of_supply", &QueueParty::place_of_supply},
    {"gst_registration_type", &QueueParty::gst_registration_type},
};

} // namespace

Json QueueTaxLedgers::toJson() const
{
    return writeTexts(*this, kTaxKeys);
}

QueueTaxLedgers QueueTaxLedgers::fromJson(const Json &map)
{
    QueueTaxLedgers t;
    readTexts(t, asObject(map, "tax_ledgers"), kTaxKeys);
    return t;
}

Json QueueDispatch::toJson() const
{
    return writeTexts(*this, kDispatchKeys);
}

QueueDispatch QueueDispatch::fromJson(const Json &map)
{
    QueueDispatch d;
    readTexts(d, asObject(map, "dispatch"), kDispatchKeys);
    return d;
}

Json QueueEway::toJson() const
{
    return writeTexts(*this, kEwayKeys);
}

QueueEway QueueEway::fromJson(const Json &map)
{
    QueueEway e;
    readTexts(e, asObject(map, "eway"), kEwayKeys);
    return e;
}

// Tests whether a value is set, not what it holds, so a set but empty text counts as well. With
// only distance set, the loop passes twelve unset entries and returns true on the thirteenth.
bool QueueEway::hasAny() const
{
    for (const auto &entry : kEwayKeys)
        if ((this->*entry.second).has_value())
            return true;
    return false;
}

Json QueueParty::toJson() const
{
    Json m = writeTexts(*this, kPartyKeys);
    // Written for both true and false: the reader falls back to true, so leaving out a false would
    // turn it into true on the way back.
    m["ship_same_as_bill"] = ship_same_as_bill;
    return m;
}

QueueParty QueueParty::fromJson(const Json &map)
{
    // The checked object is kept in a variable because both the text table and the separate flag
    // read from it.
    const Json &m = asObject(map, "party");
    QueueParty p;
    readTexts(p, m, kPartyKeys);
    p.ship_same_as_bill = flagOr(m, "ship_same_as_bill", true);
    return p;
}

Json QueuePartyBill::toJson() const
{
    Json m = Json::object();
    m["bill_type"] = bill_type.toStdString();
    m["bill_name"] = bill_name.toStdString();
    return m;
}

// Both texts are plain strings rather than optional ones, so they are read as required and do not
// go through a key table.
QueuePartyBill QueuePartyBill::fromJson(const Json &map)
{
    const Json &m = asObject(map, "party_bill");
    QueuePartyBill b;
    b.bill_type = requiredText(m, "bill_type");
    b.bill_name = requiredText(m, "bill_name");
    return b;
}

} // namespace zuvo
