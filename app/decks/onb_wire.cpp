#include "decks/onb_wire.h"

#include "utils/clock.h"
#include "utils/json.h"

#include <cmath>

namespace zuvo {

QList<Json> onbList(const Json &value)
{
    QList<Json> out;
    if (!value.is_array())
        return out;
    for (const Json &element : value)
        if (element.is_object())
            out.append(element);
    return out;
}

double onbNum(const Json &value)
{
    return json::numberOf(value);
}

std::optional<QDateTime> onbYmd(const Json &value)
{
    QString text;
    if (value.is_string())
        text = QString::fromStdString(value.get<std::string>());
    else if (value.is_number_integer())
        text = QString::number(value.get<qint64>());
    else if (value.is_number_float())
        text = QString::fromStdString(value.dump()); // "20250305.0" is no date
    if (text.size() != 8)
        return std::nullopt;
    bool okYear = false, okMonth = false, okDay = false;
    const int year = text.left(4).toInt(&okYear);
    const int month = text.mid(4, 2).toInt(&okMonth);
    const int day = text.mid(6, 2).toInt(&okDay);
    if (!okYear || !okMonth || !okDay || month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    const QDate date = QDate(year, month, 1).addDays(day - 1);
    return QDateTime(date, QTime(0, 0));
}

QList<double> onbNums(const Json &value)
{
    QList<double> out;
    if (!value.is_array())
        return out;
    for (const Json &element : value)
        out.append(onbNum(element));
    return out;
}

namespace onb {

const Json &member(const Json &object, const char *key)
{
    static const Json kNull;
    if (!object.is_object())
        return kNull;
    const auto it = object.find(key);
    return it == object.end() ? kNull : *it;
}

QString asText(const Json &object, const char *key)
{
    const Json &value = member(object, key);
    if (value.is_null())
        return {};
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump());
}

bool trueOnly(const Json &object, const char *key)
{
    const Json &value = member(object, key);
    return value.is_boolean() && value.get<bool>();
}

std::optional<qint64> wholeNumber(const Json &object, const char *key)
{
    const Json &value = member(object, key);
    if (value.is_null())
        return std::nullopt;
    if (value.is_number_integer())
        return value.get<qint64>();
    if (value.is_number_float())
        return static_cast<qint64>(std::trunc(value.get<double>()));
    throw JsonTypeError(key, "number", value.type_name());
}

qint64 wholeNumber(const Json &object, const char *key, qint64 fallback)
{
    return wholeNumber(object, key).value_or(fallback);
}

QDateTime ymdOrNow(const Json &object, const char *key)
{
    const std::optional<QDateTime> date = onbYmd(member(object, key));
    return date ? *date : Clock::instance().now();
}

} // namespace onb

} // namespace zuvo
