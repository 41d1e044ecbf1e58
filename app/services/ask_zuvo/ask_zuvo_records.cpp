/*
 * Turns the model's loosely shaped JSON into typed records without trusting its types. The textOf
 * helpers reduce a value to text, the _as helpers build optional strings and lists on top of them,
 * and the fromJson functions combine these with fallbacks, so a missing or odd field gives a
 * default or an empty value. The text helpers also serve the entity resolver, which gets its
 * updated request through copyWith().
 */
#include "services/ask_zuvo/ask_zuvo_records.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace zuvo::free_form {

namespace {

QString lowerTrimmed(const Json &object, std::string_view key, const QString &missing)
{
    return (json::has(object, key) ? textOf(object, key) : missing).trimmed().toLower();
}

// Compares exactly, so callers lower-case and trim first. A value outside the list becomes the
// fallback: "weekly" as a stock mode ends up as closing.
QString oneOf(const QString &value, std::initializer_list<const char *> allowed, const char *otherwise)
{
    for (const char *a : allowed)
        if (value == QLatin1String(a))
            return value;
    return QString::fromLatin1(otherwise);
}

// Only a JSON boolean counts; the string "true" and the number 1 both read as false.
bool isTrue(const Json &object, std::string_view key)
{
    const auto it = object.find(key);
    return it != object.end() && it->is_boolean() && it->get<bool>();
}

// Accepts a number or numeric text: 5.9 is cut to 5 and "10" gives 10, while "ten" and null give
// nothing. Zero and negative values pass through, so the range is left to the caller.
std::optional<int> topNOf(const Json &object)
{
    const auto it = object.find("top_n");
    if (it == object.end())
        return std::nullopt;
    // Whole numbers beyond int are clamped to its limits, whereas fractional ones beyond it are
    // discarded below.
    if (it->is_number_integer())
        return int(std::clamp<long long>(it->get<long long>(), INT_MIN, INT_MAX));
    if (it->is_number_float()) {
        const double d = std::trunc(it->get<double>());
        // Must come before the cast, since converting an infinite, NaN or oversized double to int
        // is undefined.
        if (!std::isfinite(d) || std::abs(d) > INT_MAX)
            return std::nullopt;
        return int(d);
    }
    bool ok = false;
    const int n = textOfValue(*it).trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

} // namespace

QString kindName(AskZuvoKind kind)
{
    switch (kind) {
    case AskZuvoKind::clarification:
        return QStringLiteral("clarification");
    case AskZuvoKind::error:
        return QStringLiteral("error");
    case AskZuvoKind::query:
        return QStringLiteral("query");
    case AskZuvoKind::stock:
        return QStringLiteral("stock");
    }
    // Reached only by a value outside the enum; it gives an empty name.
    return {};
}

QString textOfValue(const Json &value)
{
    if (value.is_null())
        return {};
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    // The replace handler swaps invalid UTF-8 for a substitute character, where the default one
    // would throw.
    return QString::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

QString textOf(const Json &object, std::string_view key)
{
    if (!object.is_object())
        return {};
    const auto it = object.find(key);
    return it == object.end() ? QString() : textOfValue(*it);
}

std::optional<QString> _asNullableString(const Json &object, std::string_view key)
{
    const QString text = textOf(object, key).trimmed();
    // The word "null" in any case is treated like a real null, so " Null " yields nothing.
    if (text.isEmpty() || text.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0)
        return std::nullopt;
    return text;
}

QStringList _asStringList(const Json &object, std::string_view key)
{
    QStringList out;
    const auto it = object.is_object() ? object.find(key) : object.end();
    if (it != object.end() && it->is_array()) {
        for (const Json &item : *it) {
            const QString text = textOfValue(item).trimmed();
            if (!text.isEmpty() && text.compare(QLatin1String("null"), Qt::CaseInsensitive) != 0)
                out << text;
        }
        // Returns even when no entry was kept; going on would turn the array itself into a single
        // text such as "[]".
        return out;
    }
    // A bare value counts as a list of one: "amount" gives the same result as ["amount"].
    if (const auto one = _asNullableString(object, key))
        out << *one;
    return out;
}

AskZuvoUiSpec AskZuvoUiSpec::fromJson(const Json &value)
{
    AskZuvoUiSpec spec;
    if (!value.is_object())
        return spec;
    // Lower-cased but not checked against a list, unlike the stock modes, so an unknown format
    // reaches the caller.
    spec.format = lowerTrimmed(value, "format", QStringLiteral("table"));
    spec.title = textOf(value, "title");
    spec.x = _asNullableString(value, "x");
    spec.y = _asStringList(value, "y");
    spec.series = _asNullableString(value, "series");
    spec.valueColumns = _asStringList(value, "value_columns");
    spec.sort = _asNullableString(value, "sort");
    return spec;
}

AskZuvoOption AskZuvoOption::fromJson(const Json &value)
{
    return {textOf(value, "id"), textOf(value, "label")};
}

AskZuvoStockSpec AskZuvoStockSpec::fromJson(const Json &value)
{
    AskZuvoStockSpec spec;
    if (!value.is_object())
        return spec;
    spec.mode = oneOf(lowerTrimmed(value, "mode", QStringLiteral("closing")),
                      {"closing", "opening", "both", "as_on"}, "closing");
    spec.groupBy =
        oneOf(lowerTrimmed(value, "group_by", QStringLiteral("total")), {"total", "item", "godown"}, "total");
    // Anything but "asc" sorts descending, misspellings included.
    spec.rankOrder = lowerTrimmed(value, "rank_order", QStringLiteral("desc")) == QLatin1String("asc")
                         ? QStringLiteral("asc")
                         : QStringLiteral("desc");
    spec.topN = topNOf(value);
    spec.fromDate = _asNullableString(value, "from_date");
    spec.toDate = _asNullableString(value, "to_date");
    spec.ranking = isTrue(value, "ranking");
    spec.detail = isTrue(value, "detail");
    spec.withQuantity = isTrue(value, "with_qty");
    spec.withRate = isTrue(value, "with_rate");
    spec.nonZeroQuantityOnly = isTrue(value, "non_zero_qty");
    spec.itemBinds = _asStringList(value, "item_binds");
    spec.godownBinds = _asStringList(value, "godown_binds");
    spec.title = textOf(value, "title");
    return spec;
}

AskZuvoDecoded AskZuvoDecoded::copyWith(Json newBinds, std::optional<QStringList> newAssumptions) const
{
    AskZuvoDecoded copy = *this;
    // The binds are always replaced and always end up an object, which lets resolve() look keys up
    // in them.
    copy.binds = newBinds.is_object() ? std::move(newBinds) : Json::object();
    // No list keeps the present assumptions; an empty list clears them.
    if (newAssumptions)
        copy.assumptions = std::move(*newAssumptions);
    return copy;
}

} // namespace zuvo::free_form
