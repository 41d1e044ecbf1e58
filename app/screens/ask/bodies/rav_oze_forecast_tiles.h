#pragma once
// The overdue forecast's two figures side by side, today's overdue money and what is overdue n days
// from now if nothing is collected; drawn above the headline of a "forecast" answer.

#include "rav_oze/composer/composed_answer.h"

#include <QVariantMap>

namespace zuvo {

class RavOzeForecastTiles
{
public:
    // {now: {label, value}, future: {label, value}}; empty for an answer of another kind.
    static QVariantMap _forecastTiles(const ComposedAnswer &answer);
};

} // namespace zuvo
