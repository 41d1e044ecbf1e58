/*
 * Sorts a text into a colour family by keyword and reads numbers strictly from JSON values. The
 * JSON overload turns its value into text and hands it to the text overload, so both follow the
 * same keyword order.
 */
#include "rav_oze/fmt/rav_oze_fmt.h"

#include "utils/text_match.h"

namespace zuvo {

RavOzeFamily ravOzeFamilyFor(const QString &text)
{
    const QString l = text.toLower();
    // The order settles mixed texts: "Supplier receipt" is expense, although "receipt" is an
    // income word.
    if (containsAny(l, {"expense", "purchase", "payable", "payment", "creditor", "outflow", "spend",
                        "supplier", "vendor", "bought", "paid"}))
        return RavOzeFamily::expense;
    if (containsAny(l, {"stock", "inventory", "qty", "quantity", "closing"}))
        return RavOzeFamily::stock;
    if (!containsAny(l,
                     {"sale", "receivable", "receipt", "collect", "income", "revenue", "debtor", "inflow"}))
        return RavOzeFamily::neutral;
    return RavOzeFamily::income;
}

RavOzeFamily ravOzeFamilyFor(const Json &value)
{
    return ravOzeFamilyFor(value.is_string() ? QString::fromStdString(value.get<std::string>())
                                             : json::textForm(value));
}

double _n(const Json &value)
{
    if (value.is_number())
        return value.get<double>();
    // The one lenient reader drops grouping commas; this reader takes none.
    const QString text =
        value.is_string() ? QString::fromStdString(value.get<std::string>()) : json::textForm(value);
    if (text.contains(QLatin1Char(',')))
        return 0;
    // Wrapped as a JSON string again so that numberOf parses text, whatever type the value had.
    return json::numberOf(Json(text.toStdString()));
}

} // namespace zuvo
