#pragma once
// One voucher type.

#include "utils/json.h"

#include <QString>
#include <optional>
#include <vector>

namespace zuvo {

struct VoucherType
{
    QString name;
    QString reserved_name;
    QString voucher_type_guid;
    QString parent;
    std::optional<QString> parent_guid;
    qint64 alter_id = 0;
    qint64 master_id = 0;
    bool is_deemed_positive = false;
    bool affects_stock = false;
    bool is_optional = false;
    bool is_active = false;
    bool is_deleted = false;
    QString numbering_method;
    bool prevent_duplicates = false;
    std::optional<QString> current_prefix;
    std::optional<QString> current_suffix;
    std::optional<QString> restart_period;
    bool is_tax_invoice = false;
    bool print_after_save = false;

    // The record carries no company; the caller names it. updated_at is the local time of the call.
    Json toMap(const QString &companyGuid) const;

    // How the first number of the type looks: prefix, "1", suffix.
    QString getCurrentFormat() const;
    QString toString() const;

    // Whether vouchers of that type are orders: the type, or a type up its parent chain, is
    // "Sales Order" or "Purchase Order" (by name or reserved name), so a user's own order types
    // count too. A chain that loops or names an unknown parent ends the walk.
    static bool isOrderType(const QString &typeName, const std::vector<VoucherType> &types);

    bool operator==(const VoucherType &) const = default;
};

} // namespace zuvo
