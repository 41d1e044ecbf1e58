#pragma once
// The nine dashboard metrics in list order, with their fixed presentation: label, the metric key the
// metrics service takes, the key of their explanation in the metric catalogue, accent colour, icon
// and the tinted tile behind the icon.

#include "models/api/chart_records.h"

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

namespace zuvo {

struct ReportMetricInfo
{
    QString name;         // "sales", as routes and tests name it
    QString label;        // "Net Sales"
    QString backendKey;   // empty for the metrics read through other services
    QString catalogueKey; // "net_sales"
    QColor accent;
    QString iconSvg; // 24-unit outline drawing
};

const QList<ReportMetric> &allReportMetrics();
const ReportMetricInfo &reportMetricInfo(ReportMetric metric);
// The icon tile for the brightness in force at the moment of the call.
QColor reportMetricIconBg(ReportMetric metric);
std::optional<ReportMetric> reportMetricByName(const QString &name);
// An SVG document as an image address QML can show.
QString svgImageAddress(const QString &svg);

} // namespace zuvo
