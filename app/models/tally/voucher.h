#pragma once
// One voucher with its ledger and inventory lines and its user-defined field values.

#include "models/tally/inventory_entry.h"
#include "models/tally/ledger_entry.h"
#include "models/tally/udf_value.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <vector>

namespace zuvo {

struct Voucher
{
    QString voucher_guid;
    qint64 master_id = 0;
    qint64 alter_id = 0;
    std::optional<qint64> voucher_key;
    std::optional<qint64> voucher_retain_key;
    QString date;
    std::optional<QString> effective_date;
    QString voucher_type;
    QString voucher_number;
    std::optional<QString> voucher_number_series;
    std::optional<QString> persisted_view;
    std::optional<QString> party_ledger_name;
    std::optional<QString> party_pincode;
    std::optional<QString> party_gstin;
    std::optional<QString> consignee_ledger_name;
    std::optional<QString> consignee_pincode;
    std::optional<QString> consignee_gstin;
    std::optional<bool> is_delivery_same_consignee;
    std::optional<bool> is_dispatch_same_consignor;
    std::optional<double> amount;
    std::optional<double> total_amount;
    std::optional<double> discount;
    std::optional<QString> gst_registration_type;
    std::optional<QString> place_of_supply;
    std::optional<QString> state_name;
    std::optional<QString> country_of_residence;
    std::optional<QString> e_way_bill_no;
    std::optional<QString> e_way_bill_date;
    std::optional<QString> narration;
    std::optional<QString> reference;
    bool is_deleted = false;
    bool is_cancelled = false;
    bool is_invoice = false;
    std::optional<bool> is_optional;
    std::optional<bool> has_discounts;
    std::optional<bool> is_deemed_positive;
    std::vector<LedgerEntry> ledger_entries;
    std::vector<InventoryEntry> inventory_entries;
    std::vector<UdfValue> udf_values;

    bool operator==(const Voucher &) const = default;
};

// Some Tally releases keep a deleted voucher in their exports as a tombstone (ISDELETED Yes, no
// postings). Takes those out of `vouchers` and gives their GUIDs, in the order they came.
inline QStringList takeDeletedVouchers(std::vector<Voucher> &vouchers)
{
    QStringList guids;
    for (const Voucher &v : vouchers)
        if (v.is_deleted && !v.voucher_guid.isEmpty())
            guids << v.voucher_guid;
    std::erase_if(vouchers, [](const Voucher &v) { return v.is_deleted; });
    return guids;
}

} // namespace zuvo
