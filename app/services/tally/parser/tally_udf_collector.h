#pragma once
// Finds user-defined field lists ("UDF:...LIST") inside nested lists at any depth, names the table
// and the line each value belongs to, and drops repeats.
//
// In a voucher, a value of a ledger, stock or batch line points at the row the line is stored as:
// the voucher parser hands over the stored position of each line element (counted over the whole
// voucher, as the rows are written). A line element it did not store has no row, and its values are
// left out. Bill lines keep their place among their siblings.

#include "models/tally/udf_value.h"

#include <QHash>
#include <QString>
#include <pugixml.hpp>
#include <vector>

namespace zuvo {

class TallyUdfCollector
{
public:
    // rootTag "VOUCHER" maps line lists to their own tables; any other root keeps every value on the
    // record itself (table as given, line 0).
    // Stored position by line element (its internal_object()).
    using LineSeqs = QHash<const void *, qint64>;

    static std::vector<UdfValue> collect(const pugi::xml_node &element, const QString &table,
                                         const QString &rootTag, const LineSeqs *lineSeqs = nullptr);

private:
    static void walk(const pugi::xml_node &element, const QString &table, const QString &rootTag, qint64 seq,
                     const LineSeqs *lineSeqs, std::vector<UdfValue> &out);
    static void emitUdf(const pugi::xml_node &list, const QString &table, qint64 seq,
                        std::vector<UdfValue> &out);
    static std::vector<UdfValue> dedup(std::vector<UdfValue> values);
};

} // namespace zuvo
