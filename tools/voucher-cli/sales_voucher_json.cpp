/*
 * Turns a parsed JSON object into the payload that the voucher writer posts.
 * salesVoucherFromJson() first makes sure the top value is an object, then fills the payload
 * member by member, handing lists and nested objects to one helper for each kind of record.
 * Optional members go through optionalText() or optionalObject(), which keep an absent key apart
 * from a value. The helpers share no state and catch nothing, so an exception from any depth
 * reaches the caller and no half-filled payload is returned.
 */
#include "sales_voucher_json.h"

namespace zuvo::vouchercli {

// The writer's own records, not the synced ones of the same names.
using voucher_writer::BillAllocation;
using voucher_writer::InventoryItem;
using voucher_writer::LedgerEntry;
using namespace voucher_writer;

namespace {

// Used where the record's member is a std::optional: a key that is not there gives nullopt, where
// a plain json::text() would give an empty string.
std::optional<QString> optionalText(const Json &o, std::string_view key)
{
    if (!json::has(o, key))
        return std::nullopt;
    return json::text(o, key);
}

QList<BillAllocation> bills(const Json &list)
{
    QList<BillAllocation> out;
    // The braces fill the record by position, so the order here must follow the order in which
    // BillAllocation declares its members. Swapping the two texts would still compile and put each
    // in the other's place.
    for (const Json &b : list)
        out.append({json::text(b, "name"), json::text(b, "billType"), json::number(b, "amount")});
    return out;
}

QList<LedgerEntry> ledgerEntries(const Json &list)
{
    QList<LedgerEntry> out;
    // Each entry reads its own list of bill allocations through bills(); an entry without one gets
    // an empty list. The side is carried by isDebit, apart from the amount.
    for (const Json &e : list)
        out.append({json::text(e, "ledgerName"), json::flag(e, "isDebit"), json::number(e, "amount"),
                    bills(json::list(e, "billAllocations")), json::flag(e, "isPartyLedger"),
                    json::flag(e, "isGstTaxLedger")});
    return out;
}

QList<InventoryItem> items(const Json &list)
{
    QList<InventoryItem> out;
    // The amount is read as given and not worked out: quantity 2 and rate 50 with amount 90 stays
    // 90. The HSN code is the one member that may be absent rather than empty.
    for (const Json &i : list)
        out.append({json::text(i, "stockItemName"), json::text(i, "ledgerName"), json::text(i, "godownName"),
                    json::number(i, "quantity"), json::number(i, "rate"), json::number(i, "amount"),
                    json::text(i, "unit"), optionalText(i, "hsnCode")});
    return out;
}

PartyDetails party(const Json &o)
{
    // Also filled by position. The two addresses are lists of lines, and the registration type is
    // plain text, so it comes out empty rather than absent.
    return {optionalText(o, "buyerName"),          json::textList(o, "buyerAddress"),
            optionalText(o, "buyerGstin"),         optionalText(o, "consigneeName"),
            json::textList(o, "consigneeAddress"), optionalText(o, "consigneeGstin"),
            optionalText(o, "consigneeState"),     optionalText(o, "placeOfSupply"),
            json::text(o, "gstRegistrationType")};
}

DispatchDetails dispatch(const Json &o)
{
    // All eight values have the same type, so the compiler cannot notice two that trade places; a
    // change to DispatchDetails has to be matched here.
    return {optionalText(o, "deliveryNoteNo"),    optionalText(o, "dispatchDocNo"),
            optionalText(o, "dispatchedThrough"), optionalText(o, "destination"),
            optionalText(o, "carrierName"),       optionalText(o, "billOfLadingNo"),
            optionalText(o, "billOfLadingDate"),  optionalText(o, "motorVehicleNo")};
}

EwayBillDetails eway(const Json &o)
{
    EwayBillDetails e;
    e.consignorAddress = json::textList(o, "consignorAddress");
    e.consigneeAddress = json::textList(o, "consigneeAddress");
    // Pairs each JSON key with a pointer to the member it fills, so the rows may stand in any
    // order. An optional text member added to EwayBillDetails needs a row here, or it is never
    // read from the file. The distance is kept as text too.
    const std::pair<const char *, std::optional<QString> EwayBillDetails::*> texts[] = {
        {"documentType", &EwayBillDetails::documentType},
        {"consigneePincode", &EwayBillDetails::consigneePincode},
        {"ewayBillNumber", &EwayBillDetails::ewayBillNumber},
        {"subType", &EwayBillDetails::subType},
        {"consignorPlace", &EwayBillDetails::consignorPlace},
        {"consignorPincode", &EwayBillDetails::consignorPincode},
        {"consigneePlace", &EwayBillDetails::consigneePlace},
        {"shippedFromState", &EwayBillDetails::shippedFromState},
        {"shippedToState", &EwayBillDetails::shippedToState},
        {"documentDate", &EwayBillDetails::documentDate},
        {"transporterId", &EwayBillDetails::transporterId},
        {"transporterName", &EwayBillDetails::transporterName},
        {"transportMode", &EwayBillDetails::transportMode},
        {"vehicleNumber", &EwayBillDetails::vehicleNumber},
        {"vehicleType", &EwayBillDetails::vehicleType},
        {"distance", &EwayBillDetails::distance}};
    for (const auto &[key, member] : texts)
        e.*member = optionalText(o, key);
    return e;
}

// T is deduced from the reader passed in, so &party gives an optional PartyDetails. An absent key
// gives nullopt and the reader is not called, which keeps "no party" apart from a party whose
// members are all empty.
template <typename T>
std::optional<T> optionalObject(const Json &o, std::string_view key, T (*read)(const Json &))
{
    if (!json::has(o, key))
        return std::nullopt;
    return read(json::object(o, key));
}

} // namespace

SalesVoucherPayload salesVoucherFromJson(const Json &o)
{
    // The members are looked up by key, which needs an object. A file that holds a list at the top
    // is refused here with "array" as the type found.
    if (!o.is_object())
        throw JsonTypeError("voucher", "object", o.type_name());
    SalesVoucherPayload p;
    p.companyName = json::text(o, "companyName");
    p.companyState = optionalText(o, "companyState");
    p.companyGstin = optionalText(o, "companyGstin");
    p.voucherType = json::text(o, "voucherType");
    // A file that leaves isSales out counts as a sale; the flags of the ledger entries have no
    // such default here.
    p.isSales = json::has(o, "isSales") ? json::flag(o, "isSales") : true;
    p.date = json::text(o, "date");
    p.voucherNumber = optionalText(o, "voucherNumber");
    p.narration = optionalText(o, "narration");
    p.reference = optionalText(o, "reference");
    p.partyLedgerName = json::text(o, "partyLedgerName");
    p.partyGstin = optionalText(o, "partyGstin");
    // Left empty when absent, which runPost() takes as the sign to make an id.
    p.remoteId = json::text(o, "remoteId");
    p.ledgerEntries = ledgerEntries(json::list(o, "ledgerEntries"));
    p.items = items(json::list(o, "items"));
    // In these three calls the & takes the reader function above, not the payload member of the
    // same name.
    p.party = optionalObject(o, "party", &party);
    p.dispatch = optionalObject(o, "dispatch", &dispatch);
    p.eway = optionalObject(o, "eway", &eway);
    return p;
}

} // namespace zuvo::vouchercli
