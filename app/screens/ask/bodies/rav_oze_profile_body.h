#pragma once
// The customer and item profile: the items a party bought with their share of its spend, or its
// bills one by one with the items on each; a segment switches between the two by asking again.

#include "screens/ask/bodies/rav_oze_custom_bodies.h"

namespace zuvo {

class RavOzeProfileBody
{
public:
    // Item view: {view: "item", segment, title, note, explanation, items: [{name, value, detail,
    // fill, share}], footer, barColor}. Bill view: {view: "bill", segment, title, note,
    // explanation, bills: [{day, month, year, number, guid, amount, lines: [{item, qty, value}]}],
    // footer, button}. segment: {show, chosen}.
    static std::optional<RavOzeCustomBody> _profileDrillBody(const RavOzeBodyInputs &in);

    static QString qtyText(double qty);
    // The date tile of a yyyymmdd text: day, month upper-cased and year; blanks for any other.
    static QVariantMap dateTile(const QString &ymd, bool atLeast);
    // A row whose first column reads as a total.
    static bool firstColumnTotal(const Json &row);

    static constexpr int kBillsShown = 6;
};

} // namespace zuvo
