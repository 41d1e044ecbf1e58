/*
 * Turns a voucher type into a JSON row and a one-line text, and decides whether a type name stands
 * for orders. The first two read a single record, while the order test walks the caller's list
 * from each type to its parent by name and changes nothing.
 */
#include "models/tally/voucher_type.h"

#include "models/tally/record_json.h"

#include <algorithm>

namespace zuvo {

using namespace record_json;

Json VoucherType::toMap(const QString &companyGuid) const
{
    Json m = Json::object();
    m["company_guid"] = text(companyGuid);
    m["name"] = text(name);
    m["reserved_name"] = text(reserved_name);
    m["voucher_type_guid"] = text(voucher_type_guid);
    m["parent_guid"] = optional(parent_guid);
    m["alter_id"] = alter_id;
    m["master_id"] = master_id;
    m["is_deemed_positive"] = is_deemed_positive;
    m["affects_stock"] = affects_stock;
    m["is_optional"] = is_optional;
    m["is_active"] = is_active;
    m["is_deleted"] = is_deleted;
    m["numbering_method"] = text(numbering_method);
    m["prevent_duplicates"] = prevent_duplicates;
    m["current_prefix"] = optional(current_prefix);
    m["current_suffix"] = optional(current_suffix);
    m["restart_period"] = optional(restart_period);
    m["is_tax_invoice"] = is_tax_invoice;
    m["print_after_save"] = print_after_save;
    // Stamped anew on each call, so maps of an unchanged record can differ here; compare records
    // with operator== instead.
    m["updated_at"] = text(localTimestamp());
    return m;
}

// Prefix "INV/" and suffix "/A" give "INV/1/A"; with neither set the result is just "1".
QString VoucherType::getCurrentFormat() const
{
    return current_prefix.value_or(QString()) + QLatin1Char('1') + current_suffix.value_or(QString());
}

QString VoucherType::toString() const
{
    return QStringLiteral("VoucherType(name: ") + name + QStringLiteral(", affects_stock: ") +
           (affects_stock ? QStringLiteral("true") : QStringLiteral("false")) + QStringLiteral(", format: ") +
           getCurrentFormat() + QLatin1Char(')');
}

bool VoucherType::isOrderType(const QString &typeName, const std::vector<VoucherType> &types)
{
    const auto isOrder = [](const QString &name) {
        return name == QLatin1String("Sales Order") || name == QLatin1String("Purchase Order");
    };
    QString name = typeName;
    // One pass more than there are types, because the last parent may be an order name that is not
    // in the list itself: with the single type "Web" under "Sales Order", pass 0 moves to the
    // parent and pass 1 matches it. The bound also stops a looping chain, and an empty parent ends
    // the walk with false.
    for (size_t step = 0; step <= types.size() && !name.isEmpty(); ++step) {
        if (isOrder(name))
            return true;
        const auto type =
            std::find_if(types.begin(), types.end(), [&](const VoucherType &t) { return t.name == name; });
        if (type == types.end())
            return false;
        if (isOrder(type->reserved_name))
            return true;
        name = type->parent;
    }
    return false;
}

} // namespace zuvo
