#pragma once
// The outflow insight as the backend sends it for "getOnbOutflow": the named payments expected in the
// weeks after a date and the week totals. Built once from the reply, never changed.

#include "utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace zuvo {

// Declaration order is each category's rank.
enum class OnbOutflowClass
{
    locked,
    people,
    vendors
};
QString onbRunwayClassText(OnbOutflowClass cls); // "OnbOutflowClass.people"
QString onbRunwayClassLabel(OnbOutflowClass cls);

struct OnbOutflowItem
{
    QString name;
    double amount = 0;
    QDateTime date;
    OnbOutflowClass cls = OnbOutflowClass::vendors;
    QString head;
    QString basis;
    std::optional<qint64> habitDays;
    bool askOwner = false;

    static OnbOutflowItem fromJson(const Json &json);
};

struct OnbOutflowSnapshot
{
    QDateTime asOf;
    qint64 days = 28;
    QList<OnbOutflowItem> items;
    QList<double> weekTotals;
    double spread = 0;
    qint64 tradeParties = 0;

    // Always the reply's own amounts, never a figure the owner typed in.
    static double namedIn(const QList<OnbOutflowItem> &items);
    // Week w holds the items dated asOf + 7w + 1 to asOf + 7w + 7 days, both ends included.
    QList<OnbOutflowItem> itemsInWeek(int week) const;
    QDateTime weekStart(int week) const;
    QDateTime weekEnd(int week) const;
    double total() const;
    // What the week totals carry beyond the named items; never below 0.
    double unnamed() const;
    // Suppliers also take the unnamed money.
    double totalFor(OnbOutflowClass cls) const;
    bool isEmpty() const;

    // Throws JsonTypeError when the reply is no object or a whole-number member holds something
    // other than a number; every other member falls back to its default.
    static OnbOutflowSnapshot fromJson(const Json &json);
};

} // namespace zuvo
