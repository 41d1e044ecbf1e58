#pragma once
// The KPI catalogue on the theme's icon tiles.

#include "models/kpi_metric.h"

namespace zuvo {

// Built on first use; the icon backgrounds keep the application brightness of that moment.
const QList<KpiMetric> &allKpiMetrics();
std::optional<KpiMetric> getMetricById(const QString &id);

} // namespace zuvo
