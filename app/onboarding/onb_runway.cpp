#include "onboarding/onb_runway.h"

#include "onboarding/onb_wire.h"

namespace zuvo {

namespace {

OnbRunwayClass classOf(const Json &value)
{
    if (value == "locked")
        return OnbRunwayClass::locked;
    if (value == "people")
        return OnbRunwayClass::people;
    return OnbRunwayClass::vendors;
}

} // namespace

QString onbRunwayClassText(OnbRunwayClass cls)
{
    switch (cls) {
    case OnbRunwayClass::locked:
        return QStringLiteral("OnbRunwayClass.locked");
    case OnbRunwayClass::people:
        return QStringLiteral("OnbRunwayClass.people");
    case OnbRunwayClass::vendors:
        break;
    }
    return QStringLiteral("OnbRunwayClass.vendors");
}

QString onbRunwayClassLabel(OnbRunwayClass cls)
{
    switch (cls) {
    case OnbRunwayClass::locked:
        return QStringLiteral("Loans, card & statutory dues");
    case OnbRunwayClass::people:
        return QStringLiteral("Salary, wages, rent & regulars");
    case OnbRunwayClass::vendors:
        break;
    }
    return QStringLiteral("Suppliers");
}

OnbRunwayItem OnbRunwayItem::fromJson(const Json &json)
{
    OnbRunwayItem item;
    item.name = onb::asText(json, "name");
    item.amount = onbNum(onb::member(json, "amount"));
    item.date = onb::ymdOrNow(json, "date");
    item.cls = classOf(onb::member(json, "cls"));
    item.head = onb::asText(json, "head");
    item.basis = onb::asText(json, "basis");
    item.habitDays = onb::wholeNumber(json, "habitDays");
    item.askOwner = onb::trueOnly(json, "askOwner");
    return item;
}

OnbRunwaySnapshot OnbRunwaySnapshot::fromJson(const Json &json)
{
    if (!json.is_object())
        throw JsonTypeError("data", "object", json.type_name());
    OnbRunwaySnapshot s;
    s.asOf = onb::ymdOrNow(json, "asOf");
    s.days = onb::wholeNumber(json, "days", 28);
    s.items = onb::records<OnbRunwayItem>(json, "items");
    s.weekTotals = onbNums(onb::member(json, "weekTotals"));
    s.spread = onbNum(onb::member(json, "spread"));
    s.tradeParties = onb::wholeNumber(json, "tradeParties", 0);
    return s;
}

} // namespace zuvo
