#pragma once
// Finds user-defined field lists ("UDF:...LIST") inside nested lists at any depth, names the table
// and the line each value belongs to, and drops repeats.

#include "models/tally/udf_value.h"

#include <QString>
#include <pugixml.hpp>
#include <vector>

namespace zuvo {

class TallyUdfCollector
{
public:
    // rootTag "VOUCHER" maps line lists to their own tables; any other root keeps every value on the
    // record itself (table as given, line 0).
    static std::vector<UdfValue> collect(const pugi::xml_node &element, const QString &table,
                                         const QString &rootTag);

private:
    static void walk(const pugi::xml_node &element, const QString &table, const QString &rootTag, qint64 seq,
                     std::vector<UdfValue> &out);
    static void emitUdf(const pugi::xml_node &list, const QString &table, qint64 seq,
                        std::vector<UdfValue> &out);
    static std::vector<UdfValue> dedup(std::vector<UdfValue> values);
};

} // namespace zuvo
