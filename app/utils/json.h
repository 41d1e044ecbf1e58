#pragma once
// Reading backend and file JSON: lenient about absence, strict about type.
// A missing member reads as empty/0/false; a member of the wrong JSON type throws JsonTypeError.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>

namespace zuvo {

using Json = nlohmann::ordered_json;

class JsonTypeError : public std::runtime_error
{
public:
    JsonTypeError(std::string_view member, std::string_view expected, std::string_view found);
};

namespace json {

// Members that are absent or null read as their empty value.
QString text(const Json &object, std::string_view key);
double number(const Json &object, std::string_view key);
qint64 integer(const Json &object, std::string_view key);
bool flag(const Json &object, std::string_view key);
Json list(const Json &object, std::string_view key);   // always an array
Json object(const Json &object, std::string_view key); // always an object
QStringList textList(const Json &object, std::string_view key);

// Numbers or numeric texts (Tally and some backend columns send "12.5"); wrong types still fail.
double numberOrNumericText(const Json &object, std::string_view key);

// The one lenient reader of a number (report rows, backend replies, Tally's texts): a number is
// itself, a numeric text its value with the grouping commas dropped ("1,23,456.50"); null, any
// other type and a text that is no finite number read as 0.
double numberOf(const Json &value);

bool has(const Json &object, std::string_view key);

// The text form of a value, as answers and wire rules quote it: a text is itself, an integer its
// digits, a real the shortest text that reads back to it (with ".0" when whole: 25.0 gives "25.0"),
// true/false, "null", a list "[a, b]" and an object "{key: value, ...}" in its order.
QString textForm(const Json &value);
std::string textFormUtf8(const Json &value);

Json parse(const QByteArray &bytes); // throws nlohmann::json::parse_error
QByteArray dump(const Json &value);
inline std::string str(const QString &s)
{
    return s.toStdString();
}
inline QString qstr(const std::string &s)
{
    return QString::fromStdString(s);
}

// QML boundary only.
QVariant toVariant(const Json &value);
Json fromVariant(const QVariant &value);

} // namespace json
} // namespace zuvo
