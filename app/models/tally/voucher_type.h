#pragma once
// One voucher type.

#include "utils/json.h"

#include <QString>
#include <optional>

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

    bool operator==(const VoucherType &) const = default;
};

} // namespace zuvo
