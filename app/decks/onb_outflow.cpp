/*
 * Parses the outflow forecast from JSON and answers questions about it by week and by class. The
 * week totals are the full expected sum, while the items are the part that has a name; the
 * difference between them is reported as unnamed and counted under vendors. The sums are worked
 * out from the parsed fields at each call.
 */
#include "decks/onb_outflow.h"

#include "decks/onb_wire.h"

namespace zuvo {

namespace {

OnbOutflowClass classOf(const Json &value)
{
    if (value == "locked")
        return OnbOutflowClass::locked;
    if (value == "people")
        return OnbOutflowClass::people;
    // Any other value falls to vendors, as does a missing one.
    return OnbOutflowClass::vendors;
}

} // namespace

QString onbRunwayClassText(OnbOutflowClass cls)
{
    switch (cls) {
    case OnbOutflowClass::locked:
        return QStringLiteral("OnbOutflowClass.locked");
    case OnbOutflowClass::people:
        return QStringLiteral("OnbOutflowClass.people");
    case OnbOutflowClass::vendors:
        break;
    }
    return QStringLiteral("OnbOutflowClass.vendors");
}

QString onbRunwayClassLabel(OnbOutflowClass cls)
{
    switch (cls) {
    case OnbOutflowClass::locked:
        return QStringLiteral("Loans, card & statutory dues");
    case OnbOutflowClass::people:
        return QStringLiteral("Salary, wages, rent & regulars");
    case OnbOutflowClass::vendors:
        break;
    }
    return QStringLiteral("Suppliers");
}

OnbOutflowItem OnbOutflowItem::fromJson(const Json &json)
{
    OnbOutflowItem item;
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

double OnbOutflowSnapshot::namedIn(const QList<OnbOutflowItem> &items)
{
    double sum = 0.0;
    for (const OnbOutflowItem &item : items)
        sum += item.amount;
    return sum;
}

// Fixed 24-hour days from the asOf instant, not calendar days.
constexpr qint64 kRunwayDayMs = 24LL * 60 * 60 * 1000;

QDateTime OnbOutflowSnapshot::weekStart(int week) const
{
    // Week 0 runs from day 1 to day 7 after asOf, and week 3 from 7 × 3 + 1 = 22 to 7 × 3 + 7 =
    // 28. The long factor keeps the product in 64 bits.
    return asOf.addMSecs((7LL * week + 1) * kRunwayDayMs);
}

QDateTime OnbOutflowSnapshot::weekEnd(int week) const
{
    return asOf.addMSecs((7LL * week + 7) * kRunwayDayMs);
}

QList<OnbOutflowItem> OnbOutflowSnapshot::itemsInWeek(int week) const
{
    const QDateTime start = weekStart(week);
    const QDateTime end = weekEnd(week);
    QList<OnbOutflowItem> out;
    for (const OnbOutflowItem &item : items) {
        // Both bounds are inclusive and are compared as instants, time of day included.
        if (item.date >= start && item.date <= end)
            out.append(item);
    }
    return out;
}

double OnbOutflowSnapshot::total() const
{
    double sum = 0.0;
    for (double week : weekTotals)
        sum += week;
    return sum;
}

double OnbOutflowSnapshot::unnamed() const
{
    const double rest = total() - namedIn(items);
    // With totals of 100000 and named items of 70000 the rest is 30000. Items that add up to more
    // than the totals give 0, not a negative rest.
    return rest > 0 ? rest : 0.0;
}

double OnbOutflowSnapshot::totalFor(OnbOutflowClass cls) const
{
    double sum = 0.0;
    for (const OnbOutflowItem &item : items) {
        if (item.cls == cls)
            sum += item.amount;
    }
    // Adding the unnamed rest here makes the three classes add up to total(), as long as the named
    // items do not exceed it.
    return cls == OnbOutflowClass::vendors ? sum + unnamed() : sum;
}

bool OnbOutflowSnapshot::isEmpty() const
{
    // Written as a negated comparison so that a NaN spread also counts as nothing to show.
    return items.isEmpty() && !(spread > 0);
}

OnbOutflowSnapshot OnbOutflowSnapshot::fromJson(const Json &json)
{
    // Rejected before any field is read, so a wrong payload raises an error and does not pass for
    // an empty forecast.
    if (!json.is_object())
        throw JsonTypeError("data", "object", json.type_name());
    OnbOutflowSnapshot s;
    s.asOf = onb::ymdOrNow(json, "asOf");
    s.days = onb::wholeNumber(json, "days", 28);
    s.items = onb::records<OnbOutflowItem>(json, "items");
    s.weekTotals = onbNums(onb::member(json, "weekTotals"));
    s.spread = onbNum(onb::member(json, "spread"));
    s.tradeParties = onb::wholeNumber(json, "tradeParties", 0);
    return s;
}

} // namespace zuvo
