#pragma once
// Sales against purchases over the same periods: bar pairs, two lines, two areas, a pie of the two
// totals or horizontal bar pairs; every other kind draws bar pairs. All values as magnitudes.

#include "models/api/chart_records.h"
#include "widgets/charts/chart_scene.h"

namespace zuvo {

class SalesPurchaseComboModel
{
public:
    static ChartScene build(const SalesPurchaseChartData &series, double height, ReportChartType type,
                            bool dark);
};

} // namespace zuvo
