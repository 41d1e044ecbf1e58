/*
 * Looks up members of a JSON object and converts them, or throws JsonTypeError with the key, the
 * expected type and what was found instead. Member lookups go through present, which treats an
 * absent member and a null one alike; the required readers report that as "missing", the others
 * return a default. The optional readers hand a member that is there to the same type checks, so a
 * wrong type throws and never falls back to the default.
 */
#include "models/voucher_queue/queue_json.h"

namespace zuvo::queue_json {

namespace {

// The pointer leads into the object passed in, so it must not outlive that object or a change to
// it.
const Json *present(const Json &object, std::string_view key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

const Json &required(const Json &object, std::string_view key, std::string_view expected)
{
    const Json *v = present(object, key);
    if (!v)
        throw JsonTypeError(key, expected, "missing");
    return *v;
}

} // namespace

const Json &asObject(const Json &value, std::string_view what)
{
    if (!value.is_object())
        throw JsonTypeError(what, "an object", value.type_name());
    return value;
}

QString requiredText(const Json &object, std::string_view key)
{
    const Json &v = required(object, key, "a string");
    if (!v.is_string())
        throw JsonTypeError(key, "a string", v.type_name());
    return QString::fromStdString(v.get<std::string>());
}

double requiredNumber(const Json &object, std::string_view key)
{
    const Json &v = required(object, key, "a number");
    if (!v.is_number())
        throw JsonTypeError(key, "a number", v.type_name());
    return v.get<double>();
}

bool requiredFlag(const Json &object, std::string_view key)
{
    const Json &v = required(object, key, "a boolean");
    if (!v.is_boolean())
        throw JsonTypeError(key, "a boolean", v.type_name());
    return v.get<bool>();
}

std::optional<QString> optionalText(const Json &object, std::string_view key)
{
    if (!present(object, key))
        return std::nullopt;
    return requiredText(object, key);
}

// With fallback true, an absent or null member gives true, false gives false, and the number 0
// throws.
bool flagOr(const Json &object, std::string_view key, bool fallback)
{
    return present(object, key) ? requiredFlag(object, key) : fallback;
}

// Returned by value, because an absent member leaves no array to refer to.
Json array(const Json &object, std::string_view key, bool isRequired)
{
    const Json *v = isRequired ? &required(object, key, "an array") : present(object, key);
    if (!v)
        return Json::array();
    if (!v->is_array())
        throw JsonTypeError(key, "an array", v->type_name());
    return *v;
}

const Json *optionalObject(const Json &object, std::string_view key)
{
    const Json *v = present(object, key);
    if (v && !v->is_object())
        throw JsonTypeError(key, "an object", v->type_name());
    return v;
}

} // namespace zuvo::queue_json
