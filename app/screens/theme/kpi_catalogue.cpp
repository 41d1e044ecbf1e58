/*
 * Builds the list of KPI metrics once from five theme icon colours and answers lookups by id from
 * that same list.
 */
#include "screens/theme/kpi_catalogue.h"

#include "screens/theme/app_colors.h"

namespace zuvo {

const QList<KpiMetric> &allKpiMetrics()
{
    static const QList<KpiMetric> metrics =
        buildKpiMetrics({AppColors::iconBgBlue(), AppColors::iconBgAmber(), AppColors::iconBgGreen(),
                         AppColors::iconBgRed(), AppColors::iconBgPurple()});
    return metrics;
}

std::optional<KpiMetric> getMetricById(const QString &id)
{
    return findMetricById(allKpiMetrics(), id);
}

} // namespace zuvo
