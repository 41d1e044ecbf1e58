/*
 * Reads the outflow snapshot from the backend's JSON and derives its figures by week and by class.
 * The overall total is the sum of weekTotals, not of the items; what the named items leave over is
 * the unnamed rest, which totalFor adds to the suppliers.
 */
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
    // Any other value counts as vendors, so an unknown class still lands in a total.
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
        // Leaving the switch here lets the last return also cover a value outside the enum.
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
    // No default is given: an empty habitDays is what onbRunwayLineBasis shows as a new party.
    item.habitDays = onb::wholeNumber(json, "habitDays");
    item.askOwner = onb::trueOnly(json, "askOwner");
    return item;
}

double OnbRunwaySnapshot::namedIn(const QList<OnbRunwayItem> &items)
{
    double sum = 0.0;
    for (const OnbRunwayItem &item : items)
        sum += item.amount;
    return sum;
}

// Fixed 24-hour days from the asOf instant, not calendar days.
constexpr qint64 kRunwayDayMs = 24LL * 60 * 60 * 1000;

// Week 0 spans days 1 to 7 after asOf and week 1 days 8 to 14, so the asOf day itself belongs to
// no week.
QDateTime OnbRunwaySnapshot::weekStart(int week) const
{
    return asOf.addMSecs((7LL * week + 1) * kRunwayDayMs);
}

QDateTime OnbRunwaySnapshot::weekEnd(int week) const
{
    return asOf.addMSecs((7LL * week + 7) * kRunwayDayMs);
}

QList<OnbRunwayItem> OnbRunwaySnapshot::itemsInWeek(int week) const
{
    const QDateTime start = weekStart(week);
    const QDateTime end = weekEnd(week);
    QList<OnbRunwayItem> out;
    for (const OnbRunwayItem &item : items) {
        // Both ends count, so items exactly 1 and 7 days after asOf are both in week 0.
        if (item.date >= start && item.date <= end)
            out.append(item);
    }
    return out;
}

double OnbRunwaySnapshot::total() const
{
    double sum = 0.0;
    for (double week : weekTotals)
        sum += week;
    return sum;
}

double OnbRunwaySnapshot::unnamed() const
{
    const double rest = total() - namedIn(items);
    // A total of 1000 with 700 named leaves 300; if the named items exceed the total, the rest is
    // 0 and not negative.
    return rest > 0 ? rest : 0.0;
}

double OnbRunwaySnapshot::totalFor(OnbRunwayClass cls) const
{
    double sum = 0.0;
    for (const OnbRunwayItem &item : items) {
        if (item.cls == cls)
            sum += item.amount;
    }
    // Carrying the rest here makes the three classes add up to total() as long as the named items
    // do not exceed it. With a total of 1000 and items of 200 locked, 300 people and 200 vendors,
    // vendors come to 500.
    return cls == OnbRunwayClass::vendors ? sum + unnamed() : sum;
}

bool OnbRunwaySnapshot::isEmpty() const
{
    // Written as a negation so that a spread that is not a number counts as none.
    return items.isEmpty() && !(spread > 0);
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
