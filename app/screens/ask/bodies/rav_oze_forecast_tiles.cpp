/*
 * Turns the position block of a "forecast" answer into two labelled amounts, overdue now and
 * overdue later. The small readers replace missing or wrongly typed values with 0 or an empty
 * text, so a sparse block still gives both tiles.
 */
#include "screens/ask/bodies/rav_oze_forecast_tiles.h"

#include "reports/sql_fmt.h"

#include <cmath>

namespace zuvo {

namespace {

double positionNumber(const Json &block, const char *key)
{
    const auto it = block.find(key);
    return it != block.end() && it->is_number() ? it->get<double>() : 0.0;
}

QString positionText(const Json &block, const char *key)
{
    const auto it = block.find(key);
    return it != block.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

QVariantMap forecastTile(const QString &label, double value)
{
    return {{QStringLiteral("label"), label}, {QStringLiteral("value"), SqlFmt::money(value)}};
}

} // namespace

// An answer with another `body` gives an empty map, which is how the caller knows there is nothing
// to draw.
QVariantMap RavOzeForecastTiles::_forecastTiles(const ComposedAnswer &answer)
{
    if (answer.body != QLatin1String("forecast"))
        return {};
    // The conditional yields a temporary, either a copy of the position or an empty object, and
    // the const reference keeps it alive to the end of the method.
    const Json &p = answer.position.is_object() ? answer.position : Json::object();
    // `tipping` only chooses the label. At 0.004 with `n` at 29.6 it reads "Nothing tips over in
    // 30 days"; at 0.01 it names the future date. The amount is `overdue_future` in both cases.
    const QString future = positionNumber(p, "tipping") > 0.005
                               ? QStringLiteral("Overdue by ") + positionText(p, "future_date") +
                                     QStringLiteral(" (if nothing collected)")
                               : QStringLiteral("Nothing tips over in ") +
                                     QString::number(std::llround(positionNumber(p, "n"))) +
                                     QStringLiteral(" days");
    return {{QStringLiteral("now"), forecastTile(QStringLiteral("Overdue today (as on ") +
                                                     positionText(p, "as_on") + QStringLiteral(")"),
                                                 positionNumber(p, "overdue_now"))},
            {QStringLiteral("future"), forecastTile(future, positionNumber(p, "overdue_future"))}};
}

} // namespace zuvo
