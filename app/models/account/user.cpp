#include "models/account/user.h"

#include <stdexcept>

namespace zuvo {

namespace {

const Json &required(const Json &json, const char *key)
{
    const auto it = json.find(key);
    if (it == json.end() || it->is_null())
        throw JsonTypeError(key, "present", "absent");
    return *it;
}

QDateTime isoDate(const Json &value, const char *key)
{
    if (!value.is_string())
        throw JsonTypeError(key, "a string", value.type_name());
    const QDateTime d =
        QDateTime::fromString(QString::fromStdString(value.get<std::string>()), Qt::ISODateWithMs);
    if (!d.isValid())
        throw std::invalid_argument(std::string("\"") + key + "\" is not an ISO-8601 date-time");
    return d;
}

} // namespace

User User::fromJson(const Json &json)
{
    if (!json.is_object())
        throw JsonTypeError("user", "an object", json.type_name());
    User u;
    const Json &id = required(json, "user_id");
    if (!id.is_number_integer())
        throw JsonTypeError("user_id", "an integer", id.type_name());
    u.userId = id.get<qint64>();
    const Json &email = required(json, "email");
    if (!email.is_string())
        throw JsonTypeError("email", "a string", email.type_name());
    u.email = QString::fromStdString(email.get<std::string>());
    const Json &name = required(json, "full_name");
    if (!name.is_string())
        throw JsonTypeError("full_name", "a string", name.type_name());
    u.fullName = QString::fromStdString(name.get<std::string>());
    if (json::has(json, "phone"))
        u.phone = json::text(json, "phone");
    u.isVerified = json::flag(json, "is_verified");
    u.createdAt = isoDate(required(json, "created_at"), "created_at");
    if (json::has(json, "last_login"))
        u.lastLogin = isoDate(json.at("last_login"), "last_login");
    return u;
}

Json User::toJson() const
{
    return Json{{"user_id", userId},
                {"email", email.toStdString()},
                {"full_name", fullName.toStdString()},
                {"phone", phone ? Json(phone->toStdString()) : Json(nullptr)},
                {"is_verified", isVerified},
                {"created_at", createdAt.toString(Qt::ISODateWithMs).toStdString()},
                {"last_login",
                 lastLogin ? Json(lastLogin->toString(Qt::ISODateWithMs).toStdString()) : Json(nullptr)}};
}

} // namespace zuvo
