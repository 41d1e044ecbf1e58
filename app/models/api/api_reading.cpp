#include "models/api/api_reading.h"

#include "utils/json.h"

#include <cmath>

namespace zuvo::api {

Json listOfMaps(const Json &data, std::string_view key)
{
    Json out = Json::array();
    for (const Json &item : json::list(data, key)) {
        if (!item.is_object())
            throw JsonTypeError(key, "an array of objects", item.type_name());
        out.push_back(item);
    }
    return out;
}

Json listOfMaps(Json &&data, std::string_view key)
{
    if (!data.is_object())
        return Json::array();
    const auto it = data.find(key);
    if (it == data.end() || it->is_null())
        return Json::array();
    if (!it->is_array())
        throw JsonTypeError(key, "an array", it->type_name());
    for (const Json &item : *it)
        if (!item.is_object())
            throw JsonTypeError(key, "an array of objects", item.type_name());
    return std::move(*it);
}

QStringList listOfTexts(const Json &data, std::string_view key)
{
    QStringList out;
    for (const Json &item : json::list(data, key))
        out << textOf(item);
    return out;
}

double strictNumber(const Json &data, std::string_view key)
{
    return json::number(data, key);
}

qint64 strictInteger(const Json &data, std::string_view key)
{
    const double d = json::number(data, key);
    return std::isfinite(d) ? qint64(std::trunc(d)) : 0;
}

double _num(const Json &value)
{
    return json::numberOf(value);
}

double lenientNumber(const Json &data, std::string_view key)
{
    const auto it = data.find(key);
    return it == data.end() ? 0.0 : _num(*it);
}

QString textOf(const Json &value)
{
    if (value.is_null())
        return {};
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump());
}

QString text(const Json &data, std::string_view key)
{
    const auto it = data.find(key);
    return it == data.end() ? QString() : textOf(*it);
}

Json firstOf(const Json &data, std::initializer_list<const char *> keys)
{
    for (const char *k : keys) {
        const auto it = data.find(k);
        if (it != data.end() && !it->is_null())
            return *it;
    }
    return nullptr;
}

} // namespace zuvo::api
