#pragma once
// The invoice details of a queued voucher: tax and rounding ledgers, dispatch, e-way bill, buyer
// and consignee, and the party line's bill reference.

#include "utils/json.h"

#include <QString>
#include <optional>

namespace zuvo {

struct QueueTaxLedgers
{
    std::optional<QString> cgst_ledger_guid;
    std::optional<QString> sgst_ledger_guid;
    std::optional<QString> igst_ledger_guid;
    std::optional<QString> round_off_ledger_guid;

    Json toJson() const;
    static QueueTaxLedgers fromJson(const Json &map);

    bool operator==(const QueueTaxLedgers &) const = default;
};

struct QueueDispatch
{
    std::optional<QString> delivery_note_no;
    std::optional<QString> dispatch_doc_no;
    std::optional<QString> dispatched_through;
    std::optional<QString> destination;
    std::optional<QString> carrier_name;
    std::optional<QString> bill_of_lading_no;
    std::optional<QString> bill_of_lading_date; // eight digits, year-month-day
    std::optional<QString> motor_vehicle_no;

    Json toJson() const;
    static QueueDispatch fromJson(const Json &map);

    bool operator==(const QueueDispatch &) const = default;
};

// Addresses are multi-line text, lines separated by a line feed; the distance is text too.
struct QueueEway
{
    std::optional<QString> document_type;
    std::optional<QString> sub_type;
    std::optional<QString> company_gstin;
    std::optional<QString> consignor_address;
    std::optional<QString> consignor_place;
    std::optional<QString> consignor_pincode;
    std::optional<QString> shipped_from_state;
    std::optional<QString> consignee_address;
    std::optional<QString> consignee_place;
    std::optional<QString> consignee_pincode;
    std::optional<QString> shipped_to_state;
    std::optional<QString> transporter_id;
    std::optional<QString> distance;

    Json toJson() const;
    static QueueEway fromJson(const Json &map);
    // Whether any member has a value: only then are the details sent to Tally.
    bool hasAny() const;

    bool operator==(const QueueEway &) const = default;
};

struct QueueParty
{
    std::optional<QString> buyer_name;
    std::optional<QString> buyer_address;
    std::optional<QString> buyer_gstin;
    std::optional<QString> consignee_name;
    std::optional<QString> consignee_address;
    std::optional<QString> consignee_gstin;
    std::optional<QString> place_of_supply;
    std::optional<QString> gst_registration_type;
    bool ship_same_as_bill = true;

    Json toJson() const;
    static QueueParty fromJson(const Json &map);

    bool operator==(const QueueParty &) const = default;
};

struct QueuePartyBill
{
    QString bill_type;
    QString bill_name;

    Json toJson() const;
    static QueuePartyBill fromJson(const Json &map);

    bool operator==(const QueuePartyBill &) const = default;
};

} // namespace zuvo
