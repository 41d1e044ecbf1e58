#pragma once
// The reading and writing rules of the voucher queue's JSON: a required member must be present with
// its type; any other member may be absent or null and takes its default; a member of another type
// throws JsonTypeError, so no partial record is ever built.

#include "utils/json.h"

#include <QString>
#include <optional>
#include <string_view>
#include <vector>

namespace zuvo::queue_json {

// The value itself must be an object (a document, a nested record, an array element).
const Json &asObject(const Json &value, std::string_view what);

QString requiredText(const Json &object, std::string_view key);
double requiredNumber(const Json &object, std::string_view key);
bool requiredFlag(const Json &object, std::string_view key);
std::optional<QString> optionalText(const Json &object, std::string_view key);
bool flagOr(const Json &object, std::string_view key, bool fallback);
// The member as an array; absent or null reads as empty unless it is required.
Json array(const Json &object, std::string_view key, bool required);
// The member as an object, or nothing when absent or null.
const Json *optionalObject(const Json &object, std::string_view key);

template <typename Record>
std::vector<Record> records(const Json &object, std::string_view key, bool required)
{
    std::vector<Record> out;
    for (const Json &element : array(object, key, required))
        out.push_back(Record::fromJson(asObject(element, key)));
    return out;
}

template <typename Record> std::optional<Record> optionalRecord(const Json &object, std::string_view key)
{
    if (const Json *nested = optionalObject(object, key))
        return Record::fromJson(*nested);
    return std::nullopt;
}

inline void putIfSet(Json &map, const char *key, const std::optional<QString> &value)
{
    if (value)
        map[key] = value->toStdString();
}

template <typename Record> Json list(const std::vector<Record> &values)
{
    Json out = Json::array();
    for (const Record &r : values)
        out.push_back(r.toJson());
    return out;
}

} // namespace zuvo::queue_json
