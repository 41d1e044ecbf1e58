#pragma once
// The reading rules of backend replies: lenient about absence, strict about type, plus the lenient
// number of the ageing and stock replies.

#include "utils/json.h"

#include <QString>
#include <QStringList>

namespace zuvo::api {

// The member as a list of objects (copies); absent or null gives an empty list; any other shape
// throws JsonTypeError.
Json listOfMaps(const Json &data, std::string_view key);
// The same, moved out of a reply that is no longer needed (a large read's rows are not copied).
Json listOfMaps(Json &&data, std::string_view key);
QStringList listOfTexts(const Json &data, std::string_view key);
// Number or null; anything else throws.
double strictNumber(const Json &data, std::string_view key);
qint64 strictInteger(const Json &data, std::string_view key);
// Number, or any other value's text parsed as a decimal; 0 when absent or unparsable.
double _num(const Json &value);
double lenientNumber(const Json &data, std::string_view key);
// Any value as text; "" when absent or null.
QString textOf(const Json &value);
QString text(const Json &data, std::string_view key);
// The first of the keys that is present and not null, else null.
Json firstOf(const Json &data, std::initializer_list<const char *> keys);

} // namespace zuvo::api
