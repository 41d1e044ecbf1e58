/*
 * Reads typed members from JSON objects, and converts JSON to and from bytes, display text and
 * QVariant. The typed readers share one lookup, member(), which treats an absent member and a null
 * one alike: they return an empty default for both and throw JsonTypeError when a present value
 * has the wrong type. numberOf() is the lenient exception and falls back to zero. The conversions
 * for text and QVariant call themselves for nested arrays and objects.
 */
#include "utils/json.h"

#include <QVariantList>
#include <QVariantMap>
#include <charconv>
#include <cmath>

namespace zuvo {

namespace {

std::string typeName(const Json &v)
{
    return std::string(v.type_name());
}

// Returns a pointer into the given object, valid only while that object lives unchanged. A value
// that isn't an object counts as having no members, so the readers give their defaults for it
// instead of throwing.
const Json *member(const Json &object, std::string_view key)
{
    if (!object.is_object())
        return nullptr;
    auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

} // namespace

// The message names the member and both types but not the value found, so the data itself doesn't
// reach logs through it.
JsonTypeError::JsonTypeError(std::string_view memberName, std::string_view expected, std::string_view found)
    : std::runtime_error("JSON member \"" + std::string(memberName) + "\" should be " +
                         std::string(expected) + " but is " + std::string(found))
{
}

namespace json {

QString text(const Json &object, std::string_view key)
{
    const Json *v = member(object, key);
    if (!v)
        return {};
    if (!v->is_string())
        throw JsonTypeError(key, "a string", typeName(*v));
    return QString::fromStdString(v->get<std::string>());
}

double number(const Json &object, std::string_view key)
{
    const Json *v = member(object, key);
    if (!v)
        return 0.0;
    if (!v->is_number())
        throw JsonTypeError(key, "a number", typeName(*v));
    return v->get<double>();
}

qint64 integer(const Json &object, std::string_view key)
{
    const Json *v = member(object, key);
    if (!v)
        return 0;
    if (v->is_number_integer())
        return v->get<qint64>();
    // Accepts a whole number written with a fraction, such as 3.0, which the parser stores as a
    // float. 3.5 falls through to the throw.
    if (v->is_number_float()) {
        const double d = v->get<double>();
        if (std::isfinite(d) && d == std::trunc(d))
            return static_cast<qint64>(d);
    }
    throw JsonTypeError(key, "an integer", typeName(*v));
}

bool flag(const Json &object, std::string_view key)
{
    const Json *v = member(object, key);
    if (!v)
        return false;
    // No conversion takes place: the number 1 or the text "true" throws.
    if (!v->is_boolean())
        throw JsonTypeError(key, "a boolean", typeName(*v));
    return v->get<bool>();
}

Json list(const Json &object, std::string_view key)
{
    const Json *v = member(object, key);
    // An empty array lets callers loop without testing for absence first. The result is a copy, so
    // changing it leaves the source object alone.
    if (!v)
        return Json::array();
    if (!v->is_array())
        throw JsonTypeError(key, "an array", typeName(*v));
    return *v;
}

Json object(const Json &objectValue, std::string_view key)
{
    const Json *v = member(objectValue, key);
    if (!v)
        return Json::object();
    if (!v->is_object())
        throw JsonTypeError(key, "an object", typeName(*v));
    return *v;
}

QStringList textList(const Json &objectValue, std::string_view key)
{
    QStringList out;
    for (const Json &item : list(objectValue, key)) {
        // One item of another type, null included, rejects the entire list rather than being
        // skipped.
        if (!item.is_string())
            throw JsonTypeError(key, "an array of strings", typeName(item));
        out << QString::fromStdString(item.get<std::string>());
    }
    return out;
}

double numberOrNumericText(const Json &objectValue, std::string_view key)
{
    const Json *v = member(objectValue, key);
    if (!v)
        return 0.0;
    if (v->is_number())
        return v->get<double>();
    // Text that can't be read as a number gives 0 through numberOf(), whereas a boolean, array or
    // object throws below.
    if (v->is_string())
        return numberOf(*v);
    throw JsonTypeError(key, "a number", typeName(*v));
}

double numberOf(const Json &value)
{
    if (value.is_number())
        return value.get<double>();
    if (!value.is_string())
        return 0.0;
    QString text = QString::fromStdString(value.get_ref<const std::string &>());
    // Commas are removed wherever they stand, so both Indian and western grouping can be read:
    // "12,34,567.89" gives 1234567.89.
    text.remove(QLatin1Char(','));
    bool ok = false;
    const double parsed = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(parsed) ? parsed : 0.0;
}

// Produces readable text, not JSON: strings and keys get no quotes, so it can't be parsed back
// reliably. An object with a holding the list 1, "x" becomes {a: [1, x]}.
std::string textFormUtf8(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::string:
        return value.get<std::string>();
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return value.get<bool>() ? "true" : "false";
    case Json::value_t::number_integer:
        return std::to_string(value.get<std::int64_t>());
    case Json::value_t::number_unsigned:
        return std::to_string(value.get<std::uint64_t>());
    case Json::value_t::number_float: {
        const double d = value.get<double>();
        if (std::isnan(d))
            return "NaN";
        if (std::isinf(d))
            return d > 0 ? "Infinity" : "-Infinity";
        char buffer[64];
        // Without a precision, to_chars() writes the shortest text that reads back as the same
        // double, and 64 characters are enough for that.
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, d).ptr;
        std::string out(buffer, end);
        // Keeps floats distinct from integers: 5.0 is printed as "5" and becomes "5.0", while
        // 1e+22 already shows an exponent and stays.
        if (out.find_first_of(".e") == std::string::npos)
            out += ".0";
        return out;
    }
    case Json::value_t::array: {
        std::string out = "[";
        for (size_t i = 0; i < value.size(); ++i)
            out += (i ? ", " : "") + textFormUtf8(value[i]);
        return out + "]";
    }
    case Json::value_t::object: {
        std::string out = "{";
        bool first = true;
        // The flag is cleared in the loop's step, after the body, so the first member gets no
        // comma.
        for (auto it = value.begin(); it != value.end(); ++it, first = false)
            out += (first ? "" : ", ") + it.key() + ": " + textFormUtf8(it.value());
        return out + "}";
    }
    default:
        return value.dump();
    }
}

QString textForm(const Json &value)
{
    return QString::fromStdString(textFormUtf8(value));
}

bool has(const Json &objectValue, std::string_view key)
{
    return member(objectValue, key) != nullptr;
}

Json parse(const QByteArray &bytes)
{
    // Malformed input throws the library's parse error, which callers have to handle.
    return Json::parse(bytes.constBegin(), bytes.constEnd());
}

QByteArray dump(const Json &value)
{
    // The indent of -1 gives a single line. The replace handler puts U+FFFD in place of invalid
    // UTF-8, where the default handler would throw.
    const std::string s = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return QByteArray(s.data(), qsizetype(s.size()));
}

QVariant toVariant(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded:
        return {};
    case Json::value_t::boolean:
        return value.get<bool>();
    case Json::value_t::number_integer:
        // Keeps the full 64-bit integer; going through double would lose exactness above 2^53.
        return QVariant::fromValue(value.get<qint64>());
    case Json::value_t::number_unsigned:
        return QVariant::fromValue(value.get<quint64>());
    case Json::value_t::number_float:
        return value.get<double>();
    case Json::value_t::string:
        return QString::fromStdString(value.get<std::string>());
    case Json::value_t::array: {
        QVariantList out;
        out.reserve(qsizetype(value.size()));
        for (const Json &item : value)
            out << toVariant(item);
        return out;
    }
    case Json::value_t::object: {
        // QVariantMap sorts by key, so any other member order in the JSON is not kept.
        QVariantMap out;
        for (auto it = value.begin(); it != value.end(); ++it)
            out.insert(QString::fromStdString(it.key()), toVariant(it.value()));
        return out;
    }
    case Json::value_t::binary:
        return {};
    }
    return {};
}

Json fromVariant(const QVariant &value)
{
    // Must come before the type switch, or an invalid value would reach the default branch and
    // turn into an empty string instead of JSON null.
    if (!value.isValid() || value.isNull())
        return nullptr;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Long:
        return value.toLongLong();
    // Unsigned types have their own branch because values above the signed 64-bit maximum don't
    // fit toLongLong().
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toULongLong();
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    case QMetaType::QString:
        return value.toString().toStdString();
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        Json out = Json::array();
        for (const QVariant &item : value.toList())
            out.push_back(fromVariant(item));
        return out;
    }
    case QMetaType::QVariantMap: {
        Json out = Json::object();
        const QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            out[it.key().toStdString()] = fromVariant(it.value());
        return out;
    }
    default:
        // Catches other list types that Qt can convert, such as QList<int>, which would otherwise
        // lose their items in toString(). What remains is stored as text, so a QDate becomes an
        // ISO date string.
        if (value.canConvert<QVariantList>() && value.typeId() != QMetaType::QString) {
            Json out = Json::array();
            for (const QVariant &item : value.value<QVariantList>())
                out.push_back(fromVariant(item));
            return out;
        }
        return value.toString().toStdString();
    }
}

} // namespace json
} // namespace zuvo
