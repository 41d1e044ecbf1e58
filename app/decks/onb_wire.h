#pragma once
// Lenient readers of the insight decks' backend replies: they never fail, a value of the wrong kind
// takes the empty default. The whole-number and text readers the records share sit beside them.

#include "utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace zuvo {

// The elements that are objects, copied, in order; anything but a list gives an empty list.
QList<Json> onbList(const Json &value);
// A number, or a trimmed numeric text; anything else 0.
double onbNum(const Json &value);
// Eight digits yyyymmdd (a number reads as its digits) at local midnight; a day past its month's end
// carries over as a calendar does. Anything else is absent.
std::optional<QDateTime> onbYmd(const Json &value);
// One onbNum per element; anything but a list gives an empty list.
QList<double> onbNums(const Json &value);

namespace onb {
// The member, or null when absent or when `object` is no object.
const Json &member(const Json &object, const char *key);
// Record::fromJson over every object of the list member `key`.
template <typename Record> QList<Record> records(const Json &object, const char *key)
{
    QList<Record> out;
    for (const Json &element : onbList(member(object, key)))
        out.append(Record::fromJson(element));
    return out;
}
// Absent or null is the empty text; any other value its text form.
QString asText(const Json &object, const char *key);
// True only for the JSON value true.
bool trueOnly(const Json &object, const char *key);
// The integer part of a number; absent or null gives `fallback`; anything else throws JsonTypeError.
std::optional<qint64> wholeNumber(const Json &object, const char *key);
qint64 wholeNumber(const Json &object, const char *key, qint64 fallback);
// onbYmd, or now when it gives nothing.
QDateTime ymdOrNow(const Json &object, const char *key);
} // namespace onb

} // namespace zuvo
