#pragma once
// One value of a user-defined field of a master, a voucher or one of its lines.

#include <QString>
#include <optional>

namespace zuvo {

struct UdfValue
{
    QString parent_table;
    QString udf_name;
    QString udf_value;
    std::optional<qint64> udf_index;
    qint64 value_seq = 0; // 0 on the record itself, else the line's position among its siblings

    bool operator==(const UdfValue &) const = default;
};

} // namespace zuvo
