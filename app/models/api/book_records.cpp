#include "models/api/book_records.h"

#include "models/api/api_reading.h"

namespace zuvo {

namespace {

AgeingBuckets readBuckets(const Json &data)
{
    AgeingBuckets out;
    const Json b = json::object(data, "buckets");
    for (auto it = b.begin(); it != b.end(); ++it)
        out.append({QString::fromStdString(it.key()), api::_num(it.value())});
    return out;
}

} // namespace

Json VoucherMasters::_map(const Json &data, std::string_view key)
{
    const auto it = data.find(key);
    return it != data.end() && it->is_object() ? *it : Json::object();
}

Json VoucherMasters::_list(const Json &data, std::string_view key)
{
    return api::listOfMaps(data, key);
}

VoucherMasters VoucherMasters::fromJson(const Json &data)
{
    VoucherMasters m;
    m.company = _map(data, "company");
    m.voucherTypes = _list(data, "voucher_types");
    m.ledgers = _list(data, "ledgers");
    m.groups = _list(data, "groups");
    m.stockItems = _list(data, "stock_items");
    m.godowns = _list(data, "godowns");
    return m;
}

DebtorsAgeing DebtorsAgeing::fromJson(const Json &data)
{
    return {readBuckets(data)};
}

CreditorsAgeing CreditorsAgeing::fromJson(const Json &data)
{
    return {readBuckets(data)};
}

TaxLedger TaxLedger::fromJson(const Json &row)
{
    TaxLedger t;
    t.ledgerGuid = api::text(row, "ledger_guid");
    t.name = api::text(row, "name");
    t.parent = api::text(row, "parent");
    t.gstType = api::text(row, "gst_type");
    t.category = json::has(row, "category") ? api::text(row, "category") : QStringLiteral("other");
    t.openingBalance = api::lenientNumber(row, "opening_balance");
    t.netMovement = api::lenientNumber(row, "net_movement");
    t.signedBalance = api::lenientNumber(row, "signed_balance");
    return t;
}

TaxLedgers TaxLedgers::fromJson(const Json &data)
{
    json::object(data, "by_category"); // must be an object or null
    for (const Json &row : json::list(data, "ledgers"))
        if (row.is_object())
            TaxLedger::fromJson(row);
    return {api::lenientNumber(data, "net_gst_payable")};
}

} // namespace zuvo
